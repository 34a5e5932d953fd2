#pragma once

#include "core/ui/FrmBasico.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "Alteração de Preços Promocionais dos Contratos de Abastecimentos dos
// Clientes": new promotional prices of fuels for contract customers, in bulk.
class TFAlteraPrecoProm : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFAlteraPrecoProm(QWidget* pai = nullptr);

    QGroupBox *TipoAtualizacao, *FormaAtualizacao; // buttons TipoAtualizacao0/1, FormaAtualizacao0/1
    QTableWidget *GridProdutos, *GridClientes;
    QPushButton *BtLimpaProdutos, *BtLimpaClientes;
    QCheckBox *CkTodosProdutos, *CkTodosClientes;
    QPushButton *BtAtualizar, *BtLimpar, *BtSair;
    QProgressBar *BarraProdutos, *BarraClientes;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool PorPreco() const;
    void LimpaGrade(QTableWidget* g);
    void NovaLinha(QTableWidget* g);
    bool ValidaCelula(QTableWidget* g, int linha, int coluna);
    QStringList Codigos(QTableWidget* g, int exceto) const;
    void EnterGrade(QTableWidget* g);
    // Every product of the fuel group, or every authorised customer, listed
    // in its grid while its box is checked.
    void Todos(bool produtos);
    void BtAtualizarClick();
    void BtLimparClick();
    void Habilita(bool sim);

    QButtonGroup *m_tipo, *m_forma;
    bool m_substitui = true;
};
