#pragma once

#include "core/ui/FrmBasico.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TConexao;

// "Mostra Contas": picks one account of the chart of accounts under the
// caller's filters. The caller sets the filters, runs it modally and reads
// the chosen account (empty and 0 when the user gave up).
class TFMostraContas : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFMostraContas(QWidget* pai = nullptr);

    QString FiltroEmpresa;      // empty: the login's branch
    QString FiltroNatLancamento; // "C", "D", "I" or empty
    QString FiltroNatSaldo;      // "C", "D", "I" or empty
    bool MostraSinteticas = true;
    int Ordem = 0;               // 0 analytic code, 1 reduced code, 2 description

    QString ContaAnalEscolhida;
    int ContaReduEscolhida = 0;

    QTableWidget* GridContas = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancelar = nullptr;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    bool CarregaContas();
    void Escolhe();
    void Desiste();
    TConexao* m_conexao = nullptr;
    bool m_carregado = false;
};

// Installs the picker as the one the accounting-entry check asks with.
void PInstalaEscolhaConta();
