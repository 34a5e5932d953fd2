#pragma once

#include "core/ui/FrmBasico.h"
#include "purchases/dialogs/EstadoEntProd.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexao;

// "Controle de Série (Entradas)": one serial number per unit of the item
// being entered. Insert adds a row and a unit, Delete removes both; Ok checks
// the serials against the stock and rebuilds the item's serial buffer;
// Cancelar leaves the buffer as it was when the dialog opened.
class TFContSer : public TFrmBasico
{
    Q_OBJECT
public:
    TFContSer(IEntProdTela& tela, TEstadoEntProd& estado, TConexao* conexao, QWidget* pai = nullptr);

    // Shows the dialog for the current item; true when it was confirmed.
    static bool FMostra(IEntProdTela& tela, TEstadoEntProd& estado, TConexao* conexao);

    bool Confirmado() const { return m_confirmado; }
    QLineEdit *CodFornec, *NomeFornecedor, *NumeroNf, *CodProd, *Descricao, *EdtNumIni, *EdtNumFim;
    QTableWidget* SgItens;
    QPushButton *BtNumSerie, *BtOk, *BtLimpar, *BtSair;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void FCarregaItens();
    QString Serie(int linha) const;
    QStringList Series() const;
    bool FBloqueado(const QString& serie) const;
    bool FValidaNumSer(int linha);
    bool FExisteSerieDigitada() const;
    void PHabilitaNumeracao(bool habilita);
    void PInsere();
    void PExclui();
    void BtNumSerieClick();
    void BtOkClick();
    void BtLimparClick();
    void BtSairClick();

    IEntProdTela& m_tela;
    TEstadoEntProd& m_estado;
    TConexao* m_conexao;
    // The buffer as it was at the opening: Cancelar puts it back.
    QList<TSerieEntrada> m_copia;
    int m_tamanho = 20;
    bool m_confirmado = false;
};
