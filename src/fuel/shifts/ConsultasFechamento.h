#pragma once

// The reads of the shift closing screen ("Fechamento de turno"): the station
// parameters it looks at, who may change a released field, the cash accounts
// still missing, the shifts, the closings of a period and the pump
// controller's readings of a shift.

#include "fuel/shifts/DadosEncerrante.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TConexao;
class TQueryBdeDbExpress;

// One reading of the pump controller: the nozzle, its name, the readings and
// the litres out, and when it was read.
struct TLeituraAutomatica {
    QString CodBico, Descricao, HoraLeitura;
    QDate DataLeitura;
    double Inicial = 0, Final = 0, Saida = 0;
};

class TConsultasFechamento
{
public:
    explicit TConsultasFechamento(TConexao* conexao) : m_con(conexao) {}

    // A PARAPOSTO column (a name written in the code), trimmed.
    QString FParametro(const QString& coluna) const;
    // Whether the user may change the field of that released-items index
    // (-1: read-only; -2: never released): everyone when the station does not
    // restrict the closing to ADMIN, else ADMIN and the items released to
    // the others.
    bool FPodeEditar(int item, const QString& usuario) const;
    // The captions of the cash accounts the station parameters leave empty,
    // each followed by '\r' (empty: none is missing).
    QString FContasSemCaixa() const;
    // The shifts (CODTURNO, DESCRICAO), opened in code order.
    std::unique_ptr<TQueryBdeDbExpress> FAbreTurnos() const;
    bool FTurnoCadastrado(const QString& codTurno) const;
    // The branch's closings of the period, newest first, as the search grid
    // shows them: opening date, closing date, closing hour, shift and its
    // name.
    QList<QStringList> FPesquisa(const QString& empresa, const QDate& ini, const QDate& fim) const;
    // The branch's open shift windows in the order they start, as the list
    // of open shifts shows them: start date and hour, end date and hour,
    // opening number, shift and its name.
    QList<QStringList> FTurnosEmAberto(const QString& empresa) const;
    // The controller's readings over the closed opening's control numbers,
    // by nozzle.
    std::vector<TLeituraAutomatica> FLeiturasAutomaticas(const TDadosEncerrante& d) const;

private:
    TConexao* m_con;
};
