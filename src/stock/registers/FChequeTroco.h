#pragma once

#include "core/ui/FrmBasico.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TEditData;

// "Cadastro de Cheque Troco": the station's own blank cheques available to
// be given out as change. An emitted cheque can only be consulted.
class TFChequeTroco : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFChequeTroco(QWidget* pai = nullptr);

    QLineEdit *CodBanco, *CodAgencia, *CodConta, *NumCheque;
    TEditData* DtCadastro;
    QLabel *LbEmitido, *Status;
    QTableWidget* GridCheque;
    QPushButton *BtInc, *BtAlt, *BtExc, *BtCons, *BtLista, *BtPesq, *BtOk, *BtCancelar, *BtSair, *BtVoltar;

    QString Opcao() const { return m_opcao; }

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    void PHabilitaOpcao();
    void PExecutaOpcao(const QString& opcao);
    void Cancelar();
    void HabilitaCampos(bool sim);
    void LimpaCampos();
    bool CodBancoExit2();
    bool CodAgenExit2();
    bool ContaExit2();
    bool NumChequeExit2();
    bool DtCadastroExit2();
    void BtOkClick();
    void PExclui();
    void BtPesqClick();
    void PVoltaCons(int linha);
    void BtListaClick();
    bool Emitido();
    QVariantList Chave() const;

    QString m_opcao;
    bool m_daPesquisa = false;
    bool m_talao = false;
    QList<QVariantList> m_lista; // key rows of the search list
};
