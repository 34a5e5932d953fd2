#pragma once

#include "core/ConstrucaoRelatorio.h"
#include "fuel/reports/ConsultasLmc.h"

#include <QDate>
#include <QStringList>
#include <functional>

class TConexao;

// What the fuel book is asked for: the day (and its text), the product
// (empty: every fuel), the first sheet number, whether the discounts are
// shown, whether the month's value runs to the month's end, and the notes.
struct TOpcoesLmc {
    QDate Dia;
    QString TextoDia, CodProd;
    int FolhaInicial = 1;
    bool Descontos = false, AcumulaMes = false;
    QStringList Observacoes;
};

// "Livro de Movimentação de Combustíveis - (LMC)": the daily sheet of each
// fuel of the branch; a printed book moves the branch's sheet count on.
class TRelatorioLmc
{
public:
    // aviso: shown for each tank with no dip on the day.
    TRelatorioLmc(TConexao* conexao, TConstrucaoRelatorio& relatorio, const TOpcoesLmc& opcoes,
                  std::function<void(const QString&)> aviso);

    void PImprime();

private:
    TConsultasLmc Consultas() const;
    // A notice for each tank with no dip on the day.
    void AvisaSemMedicao(const TDadosLmc& dados);
    // One sheet (the tanks from `inicio`, up to nine): stocks and receipts,
    // sales, notes and the closing dips.
    void ImprimeEstoques(TSaidaRelatorio& saida, const QString& descricao, const TDadosLmc& d, size_t inicio, int folha);
    void ImprimeVendas(TSaidaRelatorio& saida, const TDadosLmc& d);
    void ImprimeConciliacao(TSaidaRelatorio& saida, const TDadosLmc& d, size_t inicio);

    TConexao* m_conexao;
    TConstrucaoRelatorio& m_r;
    const TOpcoesLmc m_o;
    std::function<void(const QString&)> m_aviso;
};
