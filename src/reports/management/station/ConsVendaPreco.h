#pragma once

#include "core/ui/RelatorioPosto.h"

class QComboBox;
class QTableWidget;
class TEditNumerico;

// "Consulta de Vendas por preço praticado": the fuel sold by one branch in a
// period (optionally one shift), one line per order item with the price
// charged, with the quantity and value totals; Consultar fills the grid,
// Imprimir prints it (80 columns), Nova Consulta starts again.
class TFConsVendaPreco : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFConsVendaPreco(QWidget* pai = nullptr);

    QLineEdit* CodEmpresa = nullptr;
    QComboBox* MostraEmpresa = nullptr;
    QTableWidget* GridPesquisa = nullptr;
    TEditNumerico *NeQuantidadeTotal = nullptr, *NeValorTotal = nullptr;
    QPushButton *BtConsultar = nullptr, *BtNovaConsulta = nullptr;

    // The branch check: modo "EDIT" (leaving the code), "LOOKUP" (leaving
    // the list) or empty (Consultar).
    bool CodEmpresaExit2(const QString& modo);
    void BtConsultarClick();
    void BtNovaConsultaClick();

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    bool PCarregaDados() override;
    void PImprime() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void Habilita(bool consultado);
    QString m_ultimaAcao; // "C" consulted, "L" printing, empty
    double m_totalQtde = 0, m_totalValor = 0;
};
