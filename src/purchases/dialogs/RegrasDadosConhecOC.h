#pragma once

#include "purchases/dialogs/ConsultasDadosConhecOC.h"

#include <QDate>
#include <QString>
#include <optional>

// The fields of the freight-bill window a refusal points at.
enum class TCampoConhecOC {
    CodTranspt, Nop, Frete, BaseIcm, AliqIcm, SitFrete, TotalNf, ST, Encargos, Desconto, CifFob, VencFrete, Placa
};

// A refused field: the text to show (as information instead of a warning
// when told) and whether the field is emptied before it takes the focus.
struct TRecusaConhecOC {
    TCampoConhecOC Campo = TCampoConhecOC::CodTranspt;
    QString Mensagem;
    bool Limpa = true;
    bool Informacao = false;
};

// The bill's values as typed, and which of their fields are open.
struct TValoresConhecOC {
    double Frete = 0, BaseIcm = 0, AliqIcm = 0, TotalNfConhec = 0, ST = 0, Encargos = 0, Desconto = 0;
    QString SitFrete, Nop;
    bool FreteAberto = true, BaseAberta = true, AliqAberta = true, SitAberta = true, TotalAberto = true,
         STAberto = true, EncargosAberto = true, DescontoAberto = true, NopAberto = true;
};

// The checks of the freight-bill window of a purchase order imported whole,
// against the invoice's total; none of them writes.
class TRegrasDadosConhecOC
{
public:
    TRegrasDadosConhecOC(TConexao* conexao, double totalNf) : m_consultas(conexao), m_totalNf(totalNf) {}

    // The carrier found: a FOB bill needs its supplier; its state, CNPJ/CPF
    // and (a company's) state registration must be valid.
    static std::optional<TRecusaConhecOC> ConfereTransportadora(const TTransportadoraConhecOC& t, const QString& cifFob);
    // The bill's CFOP, asked while there is freight: given and registered.
    std::optional<TRecusaConhecOC> ConfereNop(bool aberto, double frete, const QString& nop) const;
    // Every value in the window's order; `icms` gets the bill's ICMS once
    // the base and rate are accepted.
    std::optional<TRecusaConhecOC> ConfereValores(const TValoresConhecOC& v, std::optional<double>& icms) const;
    // "C", "F" or nothing.
    static std::optional<TRecusaConhecOC> ConfereCifFob(const QString& cifFob);
    // The FOB freight's due date: given, a date (`data`), not before the
    // invoice's issue (when known).
    static std::optional<TRecusaConhecOC> ConfereVencimento(const QString& texto, const QDate& emissao, QDate& data);
    // The vehicle's plate, when given, of seven characters.
    static std::optional<TRecusaConhecOC> ConferePlaca(const QString& placa);
    // A FOB bill has freight to pay.
    static std::optional<TRecusaConhecOC> ConfereFreteFob(const QString& cifFob, double frete);
    // The invoices that share the bill, one a line, for the warning.
    static QString ListaNotas(const QList<TNotaConhecOC>& notas);

private:
    TConsultasDadosConhecOC m_consultas;
    double m_totalNf;
};
