#pragma once

#include "core/ui/FrmBasico.h"
#include "purchases/dialogs/RegrasDevLotesConsig.h"
#include "purchases/entry/ConsignacaoEntProd.h"

class QLabel;
class QPushButton;
class QTableWidget;

// "Devolução de Lotes na Consignação": the lots the agent still holds on
// consignment of the item's product, with the quantity to take from each.
// Ok demands that the quantities add up to the item's and hands them back as
// MvLotesTmp rows; Sair and Escape leave the earlier choice as it was.
class TFDevLotesConsig : public TFrmBasico
{
    Q_OBJECT
public:
    using TItem = TItemDevLotesConsig;
    TFDevLotesConsig(const TItem& item, const QList<TLoteConsignado>& lotes, const QList<TMvLoteTmp>& escolhidos,
                     QWidget* pai = nullptr);

    // Shown modally; true with escolhidos replaced by the lines confirmed.
    bool FExecuta(QList<TMvLoteTmp>& escolhidos);

    QLabel* LProduto;
    QTableWidget* GridLotes;
    QPushButton *BtOkConsig, *btLimpar, *BtSairConsig;

    enum Coluna { ColLote, ColFabricacao, ColValidade, ColDocumento, ColConsig, ColBaixar };

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    bool FConfereLinha(int linha);
    void btLimparClick();
    void BtOkConsigClick();
    QString Celula(int linha, int coluna) const;
    // The quantities typed, one a lot.
    QStringList Digitadas() const;
    TRegrasDevLotesConsig m_regras;
    QList<TMvLoteTmp>* m_saida = nullptr;
};
