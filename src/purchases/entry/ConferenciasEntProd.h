#pragma once

#include <QDate>
#include <QString>

class TConexao;
struct TCabecalhoEntProd;

// Checks of the purchase entry that refuse an item before its save, and
// of the header's freight totals. Each returns the message to show, empty
// when the value is accepted; the screen shows it and focuses the field.

// With PARANF.SOLICITAVLRTOTALITEMNFENT "S" the item needs its unit value
// or its total.
QString FConfereValorItemEntProd(bool solicitaValorTotal, double precoNf, double precoTotal);

// The value fields of the item panel, checked when left with Enter and
// again before the item is saved.
enum class TCampoItemEntProd { PrecoNf, DescVlr, AliqIpi, AliqIcm, BaseIcm, TipoFisc, CodTribut };
// The field's value (`valor` as typed, `texto` its text; the tax code comes
// back zero-filled) against the unit price and the invoice total; `doCampo`
// when it was left with Enter. Answers the refusal (empty when accepted)
// and whether the field is emptied.
QString FConfereCampoItemEntProd(TConexao* conexao, TCampoItemEntProd campo, double valor, QString& texto,
                                 double precoNf, double totalNf, bool doCampo, bool& limpa);

// Every item carries its fiscal type.
QString FConfereTipoFiscalEntProd(const QString& tipoFisc);

// The item's total against its purchase order: refused when, rounded to 2
// decimals, it is above the order's value of the product (unit price times
// quantity) and also above that value plus the accepted tolerance
// (PARATLM.VLRTOLPRODOC; 0 checks nothing).
QString FConfereToleranciaOrdemEntProd(TConexao* conexao, const QString& codEmpresa, const QString& numeroOc,
                                       const QString& codProd, double precoTotal);

// The unit price of an item of an invoice from a purchase order, in the
// order's strict mode (PARAFAT.PRODNAOCADOC 2) with a price tolerance
// (PARAFAT.PERCTOLPRECOOC, a percentage; 0 checks nothing): refused when,
// rounded to the value decimals, it is above the order's unit price and above
// that price plus the tolerance.
QString FConferePrecoOrdemEntProd(TConexao* conexao, const TCabecalhoEntProd& cab, const QString& codProd,
                                  double precoNf);

// The item quantity against its purchase order. After the item the order's
// first line of the product would have delivered its delivered quantity
// plus the quantity (an alteration adds only what changes on the invoice's
// rows of the product); that is compared with what the order holds of the
// product: above it, refused when PARAFAT.BLOQUEIAENTQUANTMAIOROC is "S";
// and, in the strict mode with a quantity tolerance (PERCTOLQTDEOC), above
// or below it by more than the tolerance. A refused quantity stays, is
// emptied (inclusion) or goes back to the invoice's (alteration).
struct TQuantidadeOrdemEntProd {
    QString Erro;
    enum class TReposicao { Mantem, Limpa, Volta } Reposicao = TReposicao::Mantem;
    double Volta = 0;
};
TQuantidadeOrdemEntProd FConfereQuantidadeOrdemEntProd(TConexao* conexao, const TCabecalhoEntProd& cab,
                                                       const QString& codProd, double quantidade, bool alteracao);

// Header freight fields: not negative (the field's title in the message),
// the freight not above the invoice total, its ICMS base not above the
// freight and its rate not above 100 %.
QString FConfereNaoNegativoEntProd(double valor, const QString& titulo);
QString FConfereFreteNf(double freteNf, double totalNf);
QString FConfereBaseIcmFreteNf(double baseIcmFrete, double freteNf);
QString FConfereAliqIcmFreteNf(double aliquota);

// The freight's ICMS proposed when the freight is typed in an inclusion:
// the whole freight as base and the ICMS rate of the supplier's state (0
// when the state is not registered); no freight, no base and no rate.
void PIcmsFreteSugerido(TConexao* conexao, const QString& codFornec, double freteNf, double& baseIcmFrete,
                        double& aliqIcmFrete);

// The last checks of the header before its save, on what the other
// validators left: the cash period of an entry that makes cash, the freight
// bill's carrier and date, the FOB freight and its due date, the order's
// freight bill, the carrier of an entry on the fiscal books and the account
// of the carrier's supplier. Campo names the field the screen focuses.
struct TFimCabecalhoEntProd {
    bool Exclusao = false;
    QString ContaCxa, IntCxa;          // the operation's INTCXA
    QDate DtEntrada, InicioCaixa, FimCaixa; // the branch's open cash period (invalid: none)
    QString NumeroConhec, CodTranspt, DtConhec;
    QString CifFob;                   // empty is taken as "C"
    double FreteConhec = 0;
    QString VencFrete;                // the due date's text, blanks when none
    bool VencFreteAberto = false;
    bool PermiteVencBranco = false;   // PARANF.PermiteVenctoFreteEmBranco "S"
    QString NumeroOc;
    QString GeraLivros;               // the operation's GERALIVROS
    bool TransptComConta = true;      // the carrier's supplier has CtCtbRed
};
enum class TCampoFimCabecalhoEntProd { Nenhum, DtEntrada, CodTranspt, DtConhec, FreteConhec, VencFrete, CodOper };
struct TConferenciaFimCabecalhoEntProd {
    QString Erro;
    TCampoFimCabecalhoEntProd Campo = TCampoFimCabecalhoEntProd::Nenhum;
    bool Informacao = false; // an information box, not a warning
};
TConferenciaFimCabecalhoEntProd FConfereFimCabecalhoEntProd(const TFimCabecalhoEntProd& d);
