#pragma once

#include <QDate>
#include <QString>

class TConexao;

// Currency conversion through the local currency "01", with the quote of
// each foreign currency (VLMOEDA, latest quote not after the date) and its
// multiply/divide flag (IDENMOE.MULTDIV). Same code on both sides or either
// code blank: the amount unchanged. A blank date means the movement date.
double FConverteMoeda(TConexao* conexao, const QString& de, const QString& para, const QString& data, double valor);
inline double FConverteMoedaValor(TConexao* conexao, const QString& de, const QString& para, const QString& data,
                                  double valor)
{
    return FConverteMoeda(conexao, de, para, data, valor);
}
inline double FConverteValorMoeda(TConexao* conexao, const QString& de, const QString& para, const QString& data,
                                  double valor)
{
    return FConverteMoeda(conexao, de, para, data, valor);
}

// Interest settings of receivables (PARAREC).
struct TParamJuros {
    QString TipoDiasJuros;
    double TaxaJuros = 0;      // monthly interest, per cent
    double CarenciaJuros = 0;  // grace days
    double JurosVmDolar = 0;   // fine, per cent
    QString TipoJuros;         // "C" compound, anything else simple
    QString UsarDtMov;
    QString SugereJuros;
};

// The program-wide interest settings. Callers may change a field for one
// computation and put it back afterwards.
TParamJuros& ParamJuros();

// Reads the PARAREC row (zeros and blanks without one), stores it in
// ParamJuros() and returns it.
TParamJuros PCarregaParamJuros(TConexao* conexao);

struct TJurosMulta {
    double Juros = 0;
    double Multa = 0;
    int DiasAtraso = 0;
};

// Interest, fine and days late of a receivable at the base date, with the
// program-wide interest settings. Weekends and FERIADOS days move the due
// date forward. Database errors propagate.
TJurosMulta PCalculaJurosMulta(const QString& situacao, const QString& codEmpresa, const QString& tipoDocto,
                               const QDate& vencimento, const QDate& dataBase, double valor,
                               const QString& codDocto, const QString& codCliente, TConexao* conexao);

// Description of a receivable's situation ("1" Aberto ... "7" Creditado); "" otherwise.
QString FSituacaoTitulo(const QString& tipo, const QString& situacao);
// 14-character description of a receivable movement type ("0" to "9").
QString FDescMovTitulo(const QString& tipoMov);
// The same for the two-digit type ("00" to "09").
QString FDescMovTitulo2(const QString& tipoMov);
// "C" for "00", "04", "05", "07"; "D" for "01", "06", "08"; " " otherwise.
QString FDebCredMovTitulo(const QString& tipoMov);

// Item value with IPI, less unit discount, less discount per cent.
double FValorItemIpi(double quantidade, double precoUnit, double descontoUnit, double percDesconto, double aliqIpi);
// ICMS of an item (fiscal type "1" adds the IPI to the base); not rounded.
double FValorIcmsItem(const QString& tipoFiscal, double quantidade, double precoUnit, double descontoUnit,
                      double percDesconto, double aliqIpi, double aliqIcms, double percBaseIcms);
