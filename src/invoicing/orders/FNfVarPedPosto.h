/*
 * Declares the screen, its private steps and the widgets that ATRIBUI_DECLARADOS fills from the
 * declaration tables. Every widget pointer starts null and is set in the constructor.
 */
#pragma once

// "Nf de Vários Pedidos": the user picks the customer and a period, marks
// closed orders and invoices them on one NF (TFaturaVariosPedidos).

#include "core/ui/FrmBasico.h"
#include "invoicing/orders/ConsultasNfVarPedPosto.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TConexao;

class TFNfVarPedPosto : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFNfVarPedPosto(QWidget* pai = nullptr);

protected:
    // Takes over Enter on the checked fields and the grid's Space, Enter and Escape keys.
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TConexao* Conexao() const;
    TConsultasNfVarPedPosto Consultas() const;
    bool CodOperExit();
    bool CodClienteExit();
    bool CodPrazoExit();
    // Takes a member of TConsultasNfVarPedPosto as the existence check, so one routine serves
    // every zero-filled code field.
    bool CodigoCadastrado(QLineEdit* campo, int digitos, bool (TConsultasNfVarPedPosto::*existe)(const QString&) const,
                          const QString& recusa);
    void BtLocalizaClick();
    void AlternaMarca(int linha);
    void AtualizaTotal();
    void HabilitaFatura(bool sim);
    void BtFaturaClick();
    void PCamposLimpa();
    void EncerraSelecao();
    void MostraNumero();
    double Numero(QLineEdit* e) const;
    void PPedidosObs();
    void CarregaTextos();
    void BtLocClick();
    void BtLocalizaFaturaClick();
    void MostraPedidos();
    bool CodTransptExit();
    bool VencEspecificoExit();
    void Configurar();
    void ImprimeNota(const QStringList& numeros);

    QLineEdit *CodOper = nullptr, *CodCliente = nullptr, *DataIni = nullptr, *DataFim = nullptr;
    QLineEdit *CodPrazo = nullptr, *VencEspecifico = nullptr, *DescontoPerc = nullptr, *DescontoVlr = nullptr;
    QLineEdit *CodTranspt = nullptr, *NumerNf = nullptr, *Serie = nullptr, *Dt_Emissao = nullptr;
    QLabel *MostraCliente = nullptr, *lblTotSelecionados = nullptr;
    QPlainTextEdit *Observacao = nullptr, *DadosAdic = nullptr;
    QTableWidget* GridPedidos = nullptr;
    QCheckBox *IncluirFaturados = nullptr, *CkPedObs = nullptr, *CkPedDadosAd = nullptr;
    QPushButton *BtPrazo = nullptr, *BtTransp = nullptr, *BtImprimir = nullptr;
    QStringList m_ultimosNumeros; // NFs of the last run, whose print stays on offer
    // The observation and its flag from the last invoiced run, read by the reprint after the
    // fields are cleared.
    QString m_ultimaObservacao;
    bool m_ultimaPedidosObs = false;
    QPushButton *BtLoc = nullptr, *BtLocalizaFatura = nullptr, *BtLocaliza = nullptr, *BtEncerraSelecao = nullptr, *BtFatura = nullptr, *BtCancelar = nullptr,
                *BtSair = nullptr;
    // The orders found. The grid's rows follow its indices, and each mark lives in the order's
    // Marcado flag.
    QList<TPedidoFatura> m_pedidos;
};
