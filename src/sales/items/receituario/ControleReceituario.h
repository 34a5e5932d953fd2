#pragma once

#include "core/ui/FrmBasico.h"
#include "sales/items/receituario/ListaReceituarios.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Controle de Receituário": the number of each controlled product.
class TFControleReceituario : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFControleReceituario(QWidget* pai = nullptr);

    // An empty list answers true without the dialog. Confirmed: the list is
    // replaced by the rows that have a number, and the answer is whether
    // every row had one. Not confirmed: false, the list unchanged.
    bool FInformaReceituarios(TListaReceituarios& lista);

    QTableWidget* GridProdutos = nullptr;
    QCheckBox* CbRepete = nullptr;
    QPushButton* BtLimpar = nullptr;
    QPushButton* BtOK = nullptr;
    QPushButton* BtSair = nullptr;
    // The number edit of a row.
    QLineEdit* Numero(int linha) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void EnterNoNumero(int linha);
};
