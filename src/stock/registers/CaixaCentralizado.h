#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TConexao;

// The typed values of a day (MVCXCENTRALIZADO).
struct TValoresCxCentr {
    double DinhAbert = 0, CheqAbert = 0, DepCredito = 0, DepDebito = 0, DinhFech = 0, CheqFech = 0, ValFretes = 0;
};

// One assignment of a cash account to a heading (CXCENTRALIZADO).
struct TAtribuicaoCxCentr {
    QString CodEmpresa;
    int CodFunc = 0;     // 1 receipts, 2 payments
    int CodConteudo = 0; // heading within the function
    QString ContaCx;
    bool operator==(const TAtribuicaoCxCentr& o) const
    {
        return CodEmpresa == o.CodEmpresa && CodFunc == o.CodFunc && CodConteudo == o.CodConteudo && ContaCx == o.ContaCx;
    }
};

// Headings of a function, as the dialog lists them (position = stored code).
QStringList FConteudosCxCentr(int codFunc);

// The day's values; false when the day has no row (values all 0).
bool FLeValoresCxCentr(TConexao* conexao, const QDate& dia, TValoresCxCentr& valores);

// Amount of one heading on the day for the branch: the cash book of the
// accounts assigned to it, netted by side (receipts credits minus debits,
// payments debits minus credits); 0 without accounts.
double FPegaVlrConteudo(TConexao* conexao, const QString& codEmpresa, const QDate& dia, int codFunc, int codConteudo);

// The 44 lines of the statement of the day; empty when the day has no
// typed values.
QStringList FMontaCaixaCentralizado(TConexao* conexao, const QString& codEmpresa, const QDate& dia);

// Every assignment of the branch.
QList<TAtribuicaoCxCentr> FLeAtribuicoesCxCentr(TConexao* conexao, const QString& codEmpresa);

// Saves, in one transaction (rolled back whole on error): the day's values,
// the next day's opening (this day's closing) and the branch's assignments
// (only the branch's rows are replaced).
void PGravaConfigCxCentr(TConexao* conexao, const QString& codEmpresa, const QDate& dia, const TValoresCxCentr& valores,
                         const QList<TAtribuicaoCxCentr>& atribuicoes);

// The cash accounts of the last level (seven digits): code (trimmed) and
// description, by code.
QList<QPair<QString, QString>> FContasAnaliticasCxCentr(TConexao* conexao);
