#pragma once

// What Ok checks of the instalments typed for the payables of a received
// NF-e, apart from the dialog.

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class TClassNFeImportaXML;
struct TParcelaGravadaNFe;

// An instalment as typed.
struct TParcelaDigitadaNFe {
    bool SemData = true; // no due date typed
    QDate Vencimento;
    double Valor = 0;
};

// Why Ok refuses the values: the message (a warning, else an information)
// and the instalment whose value takes the focus.
struct TRecusaParcelasNFe {
    QString Texto;
    bool Aviso = true;
    int Parcela = 0;
};

// None negative, the first (when dated) not zero, and their total that of
// the invoice, to the cent.
std::optional<TRecusaParcelasNFe> FConfereValoresParcelasNFe(const QList<TParcelaDigitadaNFe>& parcelas, double totalNf);
// Once put in order, the first falls before the second (or on the same day
// where the payables accept it); the message, empty when it does.
QString FConfereDuasPrimeirasParcelasNFe(const QList<TParcelaDigitadaNFe>& parcelas, bool datasIguais);

struct TParcelaNFe {
    QString Vencimento; // "dd/mm/yyyy" ou vazio
    double Valor = 0;
    QString Docto;
};

// Uma lista por importação, passada às duas telas e à cópia para a entrada.
struct TListaParcelasNFe {
    std::array<TParcelaNFe, 12> Parcelas;
    void Limpa() { Parcelas = {}; }
    bool TemPrimeira() const { return !Parcelas[0].Vencimento.trimmed().isEmpty(); }
};

// The first `quantas` instalments from the document's duplicates.
void PPoeDuplicatasNFe(TListaParcelasNFe& lista, TClassNFeImportaXML& leitor, int quantas);
// The instalments of the note already entered, in their order.
void PPoeParcelasGravadasNFe(TListaParcelasNFe& lista, const QList<TParcelaGravadaNFe>& gravadas);
