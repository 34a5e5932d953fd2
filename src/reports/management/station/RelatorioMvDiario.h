#pragma once

#include "core/ConstrucaoRelatorio.h"

#include <QDate>
#include <QVector>

struct TNotaMvDiario;
struct TProdutoMvDiario;

// What the daily movement is asked for: the branch and the day (and its text).
struct TOpcoesMvDiario {
    QString Empresa, TextoDia;
    QDate Dia;
};

// "Movimento Diário": the fuel receipts, the nozzle closings, the stock per
// fuel product, the sales and the cash movement per account of one day.
class TRelatorioMvDiario
{
public:
    TRelatorioMvDiario(TConstrucaoRelatorio& relatorio, const TOpcoesMvDiario& opcoes);

    void PImprime();

private:
    void PImprimeNotas(TSaidaRelatorio& s, const QVector<TNotaMvDiario>& notas);
    bool PImprimeEncerrantes(TSaidaRelatorio& s, const QString& empresa, const QDate& dia,
                             QVector<TProdutoMvDiario>& produtos);
    void PImprimeEstoque(TSaidaRelatorio& s, const QVector<TProdutoMvDiario>& produtos);
    void PImprimeVendas(TSaidaRelatorio& s, const QVector<TProdutoMvDiario>& produtos);
    bool PImprimeFinanceiro(TSaidaRelatorio& s, const QString& empresa, const QDate& dia);

    TConstrucaoRelatorio& m_r;
    const TOpcoesMvDiario m_o;
};
