#pragma once

// The realised cash flow: the settlements of receivables and payables of a
// period and the lines that list them.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TConexao;

// One settlement of the realised cash flow.
struct TMovimentoRealizado {
    QString CodEmpresa, CliFor, CodDocto, TipoDocto, NumOrd, Nome, Historico;
    QDate Data;
    double Valor = 0;
};

// The lines of the realised cash flow (163 columns).
class TLinhasFluxoRealizado
{
public:
    QString Linha(const TMovimentoRealizado& m);
    QStringList Fechamento(bool vazio) const;

private:
    double m_recebido = 0, m_pago = 0;
};

// Rebuilds the connection's work rows (FLUXOCX_REALIZADO) with the
// settlements of receivables and payables of the branches and period, one row
// per distinct movement, and reads them back in print order. Runs inside the
// caller's transaction.
QList<TMovimentoRealizado> FMovimentosRealizados(TConexao* conexao, const QString& empresaIni,
                                                 const QString& empresaFim, const QDate& ini, const QDate& fim);
