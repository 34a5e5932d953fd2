#pragma once

// "Cancela Faturamento": the user names an invoiced order (type and code) or
// an NF (number and series), sees what the invoicing generated and undoes it
// with OK through TCancelaFatur.

#include "core/ui/FrmBasico.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TCancelaFatur;
class TConexao;

class TConsultasCancFat;
class TFCancFat : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFCancFat(QWidget* pai = nullptr);
    ~TFCancFat() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TConexao* Conexao() const;
    TConsultasCancFat Consultas() const;
    void TipoPedidoChange();
    bool TipoPedidoExit2();
    void MostraTipoPedidoClick(int indice);
    void CodPedidoChange();
    bool CodPedidoExit2();
    void NumNfChange();
    bool FValidaNotaFiscal();
    void PVerificaOperacaoNota();
    void PDadosNota(QString& numNF, QString& serie);
    bool FNFeSeAplica(const QString& serie) const;
    bool FNotaVariosPedidos();
    bool FPodeCancelar() const;
    bool FFaturamentoOS();
    bool FPedidoImportadoECF();
    bool FPedidoComDevolucao();
    bool FVerificaNFe(const QString& serie, const QString& numNF);
    bool FConfirmaDevolucaoCompra();
    bool FExisteNFe(const QString& serie, const QString& numNF);
    void PMostraCliente();
    void PMostraGerados();
    void PLimpaGerados();
    void PCamposLimpa();
    void PGravaLogEntrega();
    void BtOkClick();
    void BtDesistirClick();
    QString SerieInicial();
    // A new cancellation object; false (the user told why) when the NF
    // database of caminho.ini cannot be opened.
    bool NovoCancelamento(bool propria);

    QLineEdit *TipoPedido = nullptr, *CodPedido = nullptr, *NumNf = nullptr, *Serie = nullptr;
    QLineEdit *CodCliente = nullptr, *NomeCliente = nullptr, *Data = nullptr, *Motivo = nullptr;
    QComboBox* MostraTipoPedido = nullptr;
    QLabel *lbFinanciamento = nullptr, *LbEstoque = nullptr, *Memo1 = nullptr, *StatusBar1 = nullptr;
    QTableWidget *GridNotas = nullptr, *GridReceber = nullptr, *GridCaixa = nullptr, *GridCheques = nullptr;
    QTableWidget *GridCredito = nullptr, *GridCreditoA = nullptr, *GridPedidos = nullptr;
    QPushButton *BtOk = nullptr, *BtDesistir = nullptr, *BtSair = nullptr;

    std::unique_ptr<TCancelaFatur> m_cancela;
    bool m_usaNFe = false, m_usaNFSe = false, m_redf = false, m_notaServico = false;
    bool m_preenchendo = false;
};
