#pragma once

// The reads of the shift opening screen ("Abertura de Turno"): the station
// parameters it looks at, the shifts and attendants, the rows of an opening,
// the checks of a new one and the list of open shifts.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

// One MVTURNO row of an opening: NUMORD, CONTROLE, CODVENDEDOR, CODTURNO,
// STATUS and the window, dates as dd/MM/yyyy.
struct TLinhaAbreTurno {
    QString numOrd, controle, codVendedor, codTurno, status, dataIni, horaIni, dataFim, horaFim;
};

class TConsultasAbreTurno
{
public:
    explicit TConsultasAbreTurno(TConexao* conexao) : m_con(conexao) {}

    // PARAPOSTO's rounding mode and closing lock, as stored.
    QString FTipoArredondamento() const;
    QString FBloqCaixaDia() const;
    // The shifts (CODTURNO, DESCRICAO) and the attendants (CODVENDEDOR,
    // NOME), opened in code order.
    std::unique_ptr<TQueryBdeDbExpress> FAbreTurnos() const;
    std::unique_ptr<TQueryBdeDbExpress> FAbreFrentistas() const;
    bool FTurnoCadastrado(const QString& codTurno) const;
    // The MVTURNO rows matching the conditions (" (COLUNA = :Pn)", joined by
    // AND; none = every row), by attendant.
    QList<TLinhaAbreTurno> FLinhas(const QStringList& condicoes, const QVariantList& parametros) const;
    // Whether the branch has that shift on a day of the period; an opening
    // number given is left out.
    bool FTurnoNoPeriodo(const QString& empresa, const QVariant& ini, const QVariant& fim, const QString& codTurno,
                         const QString& numOrdFora) const;
    // The MVTURNO rows of the branch with the given window (dates as
    // dd/MM/yyyy, hours as typed) and the other filters; an empty filter or
    // an invalid date adds no condition.
    QList<TLinhaAbreTurno> FLinhasDaJanela(const QString& codEmpresa, const QString& dataIni, const QString& horaIni,
                                           const QString& dataFim, const QString& horaFim, const QString& codTurno,
                                           const QString& codVendedor, const QString& numOrd, const QString& controle,
                                           const QString& status) const;
    // An open window of the branch that ends at or after the moment.
    bool FAbertoAte(const QString& empresa, const QDateTime& inicio) const;
    // The refusal of a new opening's window (empty: accepted), in the order
    // checked: an opening already in the window (its rows go to `linhas`),
    // one open up to or after its start, and, with the closing lock, the
    // shift already closed on its first day (`doTurno` then set).
    QString FRecusaNovaJanela(const QString& empresa, const QString& dataIni, const QString& horaIni,
                              const QString& dataFim, const QString& horaFim, const QString& codTurno,
                              QList<TLinhaAbreTurno>& linhas, bool& doTurno) const;
    // Whether the opening is closed or anything (coupons, cash records, pump
    // supplies and readings, orders) was recorded under its control numbers.
    bool FAberturaUsada(const QList<TLinhaAbreTurno>& linhas, const QStringList& controles) const;
    // Whether the table has a row under the condition.
    bool FTemMovimento(const QString& tabela, const QString& condicao, const QVariantList& parametros) const;
    // The branch's open windows with the shift's name, opened, for the search.
    std::unique_ptr<TQueryBdeDbExpress> FAbrePesquisa(const QString& empresa) const;
    // The rows of the search grid: start date and time, end date and time, shift.
    QList<QStringList> FLinhasPesquisa(const QString& empresa) const;

private:
    TConexao* m_con;
};
