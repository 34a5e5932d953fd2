#pragma once

#include "core/ui/RelatorioPosto.h"

#include <QPointer>

class QButtonGroup;
class QCheckBox;
struct TTurnoEncerrantes;

// "Fechamento de Caixa": per shift with closings in the period, the nozzle
// totalizers, the fuel and other products sold, the sales totals and the
// payment totals, and optionally the attendants of the shift.
class TFRlEncerrantes : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlEncerrantes(QWidget* pai = nullptr);

    QCheckBox *CkVendas = nullptr, *ChkVendedores = nullptr, *CkGrupos = nullptr, *CkDetalharFormasPagto = nullptr,
              *CkAcrescimos = nullptr, *ChkVendaPrazos = nullptr;
    QButtonGroup* Agrupar = nullptr; // 0 "Analítico", 1 "Sintético"

    void PLimpaCampos() override;

    void PImprime() override;

private:
    bool PImprimeEncerrantes(const QString& empresa, const QString& turno, const QString& descricao);
    bool m_iniciada = false;
    void PImprimeSubGrupos(TSaidaRelatorio& saida, const QString& empresa, const QString& turno);
    void PImprimeTickets(TSaidaRelatorio& saida, const QStringList& controles);
    void PImprimeCartoes(TSaidaRelatorio& saida, const QStringList& controles);
    void PImprimeVendaPrazos(TSaidaRelatorio& saida, const QString& empresa, const QString& turno);
    void PImprimeCartaFrete(TSaidaRelatorio& saida, const QStringList& controles);
    void PImprimeChequeVista(TSaidaRelatorio& saida, const QStringList& controles);
    void PImprimeCheqPreDatados(TSaidaRelatorio& saida, const QStringList& controles);
    void PImprimeCTF(TSaidaRelatorio& saida, const QStringList& controles);
    void PImprimeAcrescimos(TSaidaRelatorio& saida, const QString& empresa, const QString& turno);
    // The branch and shift over the period typed (open ends: 1950 and 2999).
    TTurnoEncerrantes PeriodoTurno(const QString& empresa, const QString& turno) const;
};

extern QPointer<TFRlEncerrantes> FRlEncerrantes;
