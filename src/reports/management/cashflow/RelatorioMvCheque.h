#pragma once

#include "core/ConstrucaoRelatorio.h"
#include "reports/management/cashflow/ConsultasFluxo.h"

#include <QDate>
#include <QStringList>

// One cheque received as the movement report prints it.
struct TChequeMovimento {
    QString CodEmpresa, Lancado, NumCheque, CodBanco, Sacado, Historico, Marca;
    QDate Emissao, Entrada, Baixa;
    double Valor = 0;
};

// The lines of the cheque movement report (159 columns): the previous
// balance, a line (or two) per cheque in the credit column (not posted) or
// the debit column (posted), the totals and the current balance.
class TLinhasMvCheque
{
public:
    TLinhasMvCheque(bool historicoCompleto, double saldoAnterior, const QString& dataRelatorio);
    QStringList Abertura() const;
    QStringList Cheque(const TChequeMovimento& c);
    QStringList Fechamento() const;
    double Credito() const { return m_credito; }
    double Debito() const { return m_debito; }

private:
    bool m_completo;
    double m_saldoAnterior;
    QString m_data;
    double m_credito = 0, m_debito = 0;
};

// What the cheque movement report is asked for: the filter, the issue dates
// as typed (they head the report), whether the history goes on a line of its
// own and whether cheques already pre-settled are marked.
struct TOpcoesMvCheque {
    TFiltroCheques Filtro;
    QString EmissaoIniTexto, EmissaoFimTexto;
    bool HistoricoCompleto = false;
    bool MarcarPreLiquidados = false;
};

// "Relatório de Movimentação de Cheques": the previous balance, the cheques
// of the filter and the current balance.
class TRelatorioMvCheque
{
public:
    TRelatorioMvCheque(TConstrucaoRelatorio& relatorio, const TOpcoesMvCheque& opcoes);

    // False when no cheque fits the filter.
    bool PImprime();

private:
    TConstrucaoRelatorio& m_r;
    const TOpcoesMvCheque m_o;
};
