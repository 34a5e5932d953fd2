#pragma once

// The reads of the shift opening screen ("Abertura de Turno"): the station
// parameters it looks at, the shifts and attendants, the rows of an opening,
// the checks of a new one and the list of open shifts.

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
    // Whether the table has a row under the condition.
    bool FTemMovimento(const QString& tabela, const QString& condicao, const QVariantList& parametros) const;
    // The branch's open windows with the shift's name, opened, for the search.
    std::unique_ptr<TQueryBdeDbExpress> FAbrePesquisa(const QString& empresa) const;

private:
    TConexao* m_con;
};
