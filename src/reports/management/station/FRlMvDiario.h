#pragma once

#include "core/ui/RelatorioPosto.h"

#include <QVector>

struct TNotaMvDiario;
struct TProdutoMvDiario;

// "Movimento Diário": one day of one branch on a single wide listing: the
// fuel receipts, the nozzle closings, the stock per fuel product, the sales
// and the cash movement per account.
class TFRlMvDiario : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlMvDiario(QWidget* pai = nullptr);
    bool ValidaFiltrosProprios() override;
    void PImprime() override;

private:
    void PImprimeNotas(TSaidaRelatorio& s, const QVector<TNotaMvDiario>& notas);
    bool PImprimeEncerrantes(TSaidaRelatorio& s, const QString& empresa, const QDate& dia,
                             QVector<TProdutoMvDiario>& produtos);
    void PImprimeEstoque(TSaidaRelatorio& s, const QVector<TProdutoMvDiario>& produtos);
    void PImprimeVendas(TSaidaRelatorio& s, const QVector<TProdutoMvDiario>& produtos);
    bool PImprimeFinanceiro(TSaidaRelatorio& s, const QString& empresa, const QDate& dia);
};
