#pragma once

#include "reports/management/cashflow/ConsultasFluxo.h"
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"
#include "reports/management/cashflow/FrmFiltroFluxo.h"

#include <QMap>

class QCheckBox;
class TGrupoRadio;

// One day of the synthetic cash flow.
struct TDiaFluxo {
    double Receber = 0, ChReceber = 0, Pagar = 0, ChPagar = 0;
};

// The day table: the analytic rows summed per day. Cheques received count
// only with preRecebidos, cheques issued only with preDatados.
QMap<QDate, TDiaFluxo> FDiasFluxo(TMemTable& fluxo, bool preRecebidos, bool preDatados);

// The lines of the synthetic cash flow (105 columns).
class TLinhasFluxoSintetico
{
public:
    void Abertura(const QString& texto, double receber, double pagar, bool comDocumentos, double saldo,
                  QStringList& linhas);
    void Estoque(const QString& preco, double valor, QStringList& linhas);
    QString Dia(const QDate& data, const TDiaFluxo& dia);
    QStringList Totais() const;
    double Acumulado() const { return m_acumulado; }

private:
    double m_acumulado = 0;
    TDiaFluxo m_total;
};

// "Relatório de Fluxo de Caixa Sintético".
class TFRlFluSi : public TFrmFiltroFluxo
{
    Q_OBJECT
public:
    explicit TFRlFluSi(QWidget* pai = nullptr);

    QCheckBox* CheckDblLine = nullptr;
    TGrupoRadio *ConsPreData = nullptr, *ChPreData = nullptr, *ConsSaldoAnt = nullptr, *ConsSaldoEst = nullptr,
                *ConsSaldoBan = nullptr, *ConsSaldoCxa = nullptr, *ConsPreco = nullptr;

    void PLimpaCampos() override;
    void PImprime() override;
};
