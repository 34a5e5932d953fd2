#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/FrmBasico.h"
#include "purchases/dialogs/DocumentosRateio.h"
#include "purchases/dialogs/LancamentosRateio.h"
#include "purchases/dialogs/RateioCentroCusto.h"

#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexao;
class TEditNumerico;

// "Rateio por Centro de Custo": the instalments of a payable set and, for the
// selected one, its (cost centre, cash account, value) rows; Confirmar
// replaces the stored apportionment of every document shown in one
// transaction.
class TfrmRateio : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TfrmRateio(QWidget* pai = nullptr, TConexao* conexao = nullptr);
    ~TfrmRateio() override;

    // Loads the payables (type and document code may be empty; the order
    // number, when given, picks the documents).
    void PCarregaDocumentosPagar(const QString& codEmpresa, const QString& tipoDocto, const QString& documento,
                                 const QString& codFornec, const QString& numOrd);

    QTableWidget *GridDocumentos, *GridRateio;
    QLineEdit *CodFornec, *MostraFornec, *TipoDocto, *MostraTipoDoc, *CodCentroCusto, *CodContaCaixa;
    QComboBox *MostraDescricaoCC, *MostraDescricaoCx;
    TEditNumerico *VlrParcRateio, *vlrParcela, *vlrRateio;
    QPushButton *BtMostrarTodos, *BtIncluir, *BtAlterar, *BtExcluir, *BtOk, *BtCancelar, *BtConfirma, *BtCancel,
        *BtVoltar;
    QLabel *LbParcelamento, *LbRateio;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    TLancamentosRateio m_lancamentos;
    TDocumentosRateio m_documentos;
    QLabel* m_quadrado = nullptr; // the colour of an incomplete split
    void PCarregaListas();
    void PSelecionaDocumento(int linha);
    void PSelecionaRateio(int linha);
    void PMostraRateio();
    void PPintaDocumentos();
    void PHabilitaCampos(bool habilita);
    void PLimpaCampos();
    bool FValidaCentroCusto();
    bool FValidaContaCaixa();
    bool FValida();
    TDocumentoRateio DocumentoSelecionado() const;
    QString ContaDigitos() const;
    void BtIncluirClick();
    void BtAlterarClick();
    void BtExcluirClick();
    void BtOkClick();
    void BtCancelarClick();
    void BtConfirmaClick();
    void BtCancelClick();
    void BtMostrarTodosClick();

    TConexao* m_conexao;
    TMaquinaOpcao m_operacao;
    bool m_alterado = false;
    bool m_primeiroFiltro = false;
    QStringList m_filtro; // company, type, document, supplier, order number
    // The pair of the row being altered (before the change).
    QString m_centroAntes, m_contaAntes;
};
