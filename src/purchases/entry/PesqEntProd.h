#pragma once

#include "core/ui/FrmBasico.h"

#include <QVariantMap>
#include <QVector>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TEditData;

// "Pesquisa de Entradas": the branch's entered invoices of a period of entry
// (or issue) dates, optionally of one supplier. On Ok with rows found it hands
// them to AoEncontrar and closes; it writes nothing.
class TFPesqEntProd : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFPesqEntProd(QWidget* pai = nullptr);

    QLineEdit *CodFornece, *MostraFornecedor;
    TEditData *DataIni, *DataFim;
    QCheckBox* CkDataEmissao;
    QPushButton *BtOk, *BtLimpar, *BtCancelar;

    // Receives the found invoices (NFENTRC columns and NOME), ordered by
    // supplier name and number.
    std::function<void(const QVector<QVariantMap>&)> AoEncontrar;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    bool CodForneceExit2();
    void BtOkClick();
    void BtLimparClick();
};
