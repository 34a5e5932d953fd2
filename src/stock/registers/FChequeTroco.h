#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/FrmBasico.h"

#include <memory>

class TConsultasChequeTroco;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TCodigoDescricao;
class TEditData;

// "Cadastro de Cheque Troco": the station's own blank cheques available to
// be given out as change. An emitted cheque can only be consulted.
class TFChequeTroco : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFChequeTroco(QWidget* pai = nullptr);

    QLineEdit *CodBanco, *CodAgencia, *CodConta, *NumCheque;
    // The lists beside the typed codes, kept in step with them.
    QComboBox *MostraBanco, *MostraAgencia, *MostraConta;
    TEditData* DtCadastro;
    QLabel *LbEmitido, *Status;
    QTableWidget* GridCheque;
    QPushButton *BtInc, *BtAlt, *BtExc, *BtCons, *BtLista, *BtPesq, *BtOk, *BtCancelar, *BtSair, *BtVoltar, *BtAnterior, *BtProximo;

    // The option's letter ("I", "A", "E", "C", "P"; empty at rest).
    QString Opcao() const { return m_opcao.Letra(); }

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The option buttons after Inclusão, in the row's order.
    static const TBotaoBarra<TFChequeTroco> kBotoes[];
    std::unique_ptr<TBarraOpcoes> m_barra;
    void PHabilitaOpcao();
    void PExecutaOpcao(TOpcao opcao);
    void Cancelar();
    void HabilitaCampos(bool sim);
    void LimpaCampos();
    // The bank, agency or account typed, after the ones before it.
    enum { Banco, Agencia, Conta };
    bool CodigoExit2(int nivel);
    bool NumChequeExit2();
    bool DtCadastroExit2();
    void BtOkClick();
    void PExclui();
    bool FMontaSqlCheque();
    void BtPesqClick();
    void PVoltaCons(int linha);
    void BtListaClick();
    void Navega(int passo);
    void CarregaAgencias();
    void CarregaContas();
    bool Emitido();
    QVariantList Chave() const;
    TConsultasChequeTroco Consultas() const;

    TMaquinaOpcao m_opcao;
    bool m_daPesquisa = false;
    bool m_talao = false;
    int m_linha = -1; // row of the search list in consultation
    TCodigoDescricao *m_banco, *m_agencia, *m_conta;
    QList<QVariantList> m_lista; // key rows of the search list
    QString m_empresaLista;      // branch of the row opened from the search list
};
