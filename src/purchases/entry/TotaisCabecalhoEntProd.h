#pragma once

#include <QString>

class TConexao;

// Amount fields of the purchase-entry header checked one by one: when the
// field is left with Enter and, in this order, by the header's Ok.
enum class TCampoTotalEntProd {
    IcmSubstit,
    Encargos,
    IpiEncargos,
    AliqIcmsEncargos,
    EncNaoTribut,
    DescPerc,
    DescVlrNf,
    DescBoleta,
    EncForaNf,
    TotalIss,
    IcmsStRepassar,
    IcmsStComplementar,
};

// The title of the field in the messages of its checks.
QString FTituloTotalEntProd(TCampoTotalEntProd campo);

// A number read from a field of the entry by the program's rule for typed
// values (FLeValorDigitado, any number of decimals); a text that is no
// number reads as 0. The fields' own checks refuse such a text before
// anything is written (FValorDigitadoAceitoEntProd).
double FValorDigitadoEntProd(const QString& texto);
// Empty when the text is a value of a field of two decimals; otherwise the
// refusal naming the field.
QString FValorDigitadoAceitoEntProd(const QString& texto, const QString& titulo);

// The check of one header amount against the invoice total: the warning to
// show (the field is then emptied and focused), empty when it is accepted.
QString FConfereTotalCabecalhoEntProd(TCampoTotalEntProd campo, double valor, double totalNf);

// The discount check boxes of the header: "Desc. abate ICMS" is open only
// with a value discount; "Desc. Faz Parte Base ICMS ST" only with an ICMS-ST
// total and "Desconto Faz Parte Base de ICMS ST Fora NF" only without one.
// A box left closed is ticked.
bool FDescAbateIcmsAberto(double descVlrNf);
bool FDescBaseIcmsStAberto(double icmSubstit);
bool FDescBaseIcmsStForaNfAberto(double icmSubstit);

// The invoice total ("Total NF") as the header gives it to its check.
struct TTotalNfEntProd {
    double TotalNf = 0;
    // A sale return that names its origin document, and that document's value.
    bool Devolucao = false;
    double ValorOrigem = 0;
    // The check run by the header's Ok without a payment term: the sum of
    // the instalments typed (F12) must close with the total.
    bool DoOk = false;
    bool SemPrazo = false;
    double SomaParcelas = 0, EncForaNf = 0, DescForaNf = 0;
};
// What a refused total asks of the screen: the total focused (and emptied),
// or the payment term focused when it is open (the total otherwise).
enum class TRecusaTotalNfEntProd { Nenhuma, TotalNf, TotalNfLimpo, Prazo };
struct TConferenciaTotalNfEntProd {
    TRecusaTotalNfEntProd Recusa = TRecusaTotalNfEntProd::Nenhuma;
    QString Erro;
};
// Negative, zero, above the origin document of a sale return, and (under an
// operation that writes payables, unless the payables wait for the
// finalisation of a CFOP-based receivable) instalments that close neither
// with the total nor with the total plus the charges outside the invoice,
// both less the discount outside it, within 0,02.
TConferenciaTotalNfEntProd FConfereTotalNfEntProd(TConexao* conexao, const QString& codOper, const TTotalNfEntProd& t);
// "Total IPI" and "Total ICMS": not negative and not above the invoice total.
QString FConfereTotalIpiEntProd(double totalIpi, double totalNf);
QString FConfereTotalIcmsEntProd(double totalIcms, double totalNf);
// The notice of an ICMS typed over a zero ICMS base (empty otherwise); the
// ICMS is then emptied.
QString FAvisoIcmsSemBaseEntProd(double totalIcms, double baseIcm);
