#pragma once

#include "core/ui/FrmBasico.h"
#include "purchases/dialogs/EstadoEntProd.h"

class QLineEdit;
class QPushButton;
class TConexao;

// "Troca Série": replaces one serial number of the item being entered by
// another, in the item's serial buffer.
class TFTrocaSerieEntProd : public TFrmBasico
{
    Q_OBJECT
public:
    TFTrocaSerieEntProd(IEntProdTela& tela, TEstadoEntProd& estado, TConexao* conexao, QWidget* pai = nullptr);

    // Shows the dialog modally; true when a serial was replaced.
    static bool FMostra(IEntProdTela& tela, TEstadoEntProd& estado, TConexao* conexao);

    QLineEdit *CodProd, *MostraProduto, *NumeroNf, *SerieOrigem, *SerieDestino;
    QPushButton *BtOkItens, *BtCancelarItens;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // The buffer's row of the origin serial (-1 when refused).
    int SerieOrigemExit2();
    bool SerieDestinoExit2();
    bool Recusa(QLineEdit* campo, const QString& texto);
    void BtOkItensClick();

    IEntProdTela& m_tela;
    TEstadoEntProd& m_estado;
    TConexao* m_conexao;
    int m_tamanho = 20;
    bool m_trocou = false;
};
