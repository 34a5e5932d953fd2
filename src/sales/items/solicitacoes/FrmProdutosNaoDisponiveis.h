/*
 * Declares the form that records requests for products a customer asked for that were not in
 * stock. The header holds the request number, date, salesperson, customer and contacts. The item
 * panel holds the product, grade, requested quantity, current price and unit, plus a grid listing
 * the items. Two option machines track the request's operation and the item's operation
 * separately, and each level has its own buttons. Items gather in m_edicao until Ok, and the form
 * owns its DAO and m_atual through unique_ptr.
 */
#pragma once

#include "core/ui/LigaMembros.h"
#include "core/MaquinaOpcao.h"
#include "core/ui/FrmBasico.h"
#include "sales/items/solicitacoes/SolProdNaoDisp.h"
#include "sales/items/solicitacoes/SolicitacaoEmEdicao.h"

#include <QPointer>
#include <QVector>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TEditData;
class TEditNumerico;

// "Cadastro de Solicitação de Produtos não Disponíveis": the requests of
// products a customer asked for that were not in stock.
class TfrmProdutosNaoDisponiveis : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TfrmProdutosNaoDisponiveis(QWidget* pai = nullptr);
    ~TfrmProdutosNaoDisponiveis() override;

    TMaquinaOpcao Operacao;     // the request's option
    TMaquinaOpcao OperacaoItem; // the item's (Inclusão, Alteração, Exclusão)

    // Header
    QLineEdit* EdtSolicitacao = nullptr;
    TEditData* MaskData = nullptr;
    QLineEdit* CodVendedor = nullptr;
    QComboBox* MostraVendedor = nullptr;
    QLineEdit* Observacao = nullptr;
    QLineEdit* CodCliente = nullptr;
    QLineEdit* MostraCliente = nullptr;
    QLineEdit* Fone = nullptr;
    QLineEdit* celular = nullptr;
    QLineEdit* email = nullptr;
    // Item
    QLineEdit* CodProd = nullptr;
    QLineEdit* MostraProduto = nullptr;
    QLineEdit* CodGrade = nullptr;
    QComboBox* MostraGrade = nullptr;
    TEditNumerico* QtdSolicitada = nullptr;
    TEditNumerico* PrecoAtual = nullptr;
    QLineEdit* EdtUnidSaida = nullptr;
    QTableWidget* GridItens = nullptr;
    // Buttons
    QPushButton *BtInc = nullptr, *BtAlt = nullptr, *BtExc = nullptr, *BtCons = nullptr, *BtLista = nullptr,
                *BtPesq = nullptr, *BtOk = nullptr, *BtCancelar = nullptr, *BtSair = nullptr;
    // Item-level buttons; they act on the item panel and grid, apart from the request-level
    // buttons above.
    QPushButton *BtIncItem = nullptr, *BtAltItem = nullptr, *BtExItem = nullptr, *BtSalvarItem = nullptr,
                *BtCanItem = nullptr;
    QLabel* Status = nullptr;

    using TItemTela = TItemSolicitacaoTela;

protected:
    // Overrides of the key hooks of TFrmChildBasico: general keys and numbered function keys.
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    void CriaTela();
    void PPreparaOperacao(TOpcao operacao);
    void PModoRepouso();
    bool FCarregaNaTela();
    bool FValidaCabecalho();
    void PMontaCabecalho();
    bool FValidaCliente();
    bool PBuscaProduto();
    bool FValidaData();
    void HabilitaCabecalho(bool habilita);
    void HabilitaItem(bool habilita);
    void LimpaCabecalho();
    void LimpaItem();
    void BotoesItem(bool ligados);
    void MostraItens();
    void MostraItemAtual();
    void CarregaVendedores();
    void BtOkClick();
    void BtCancelarClick();
    void BtSalvarItemClick();
    void Exclui(int numero);
    void ConfirmaExclusao(int numero);
    // The request's items dropped, the grid emptied.
    void ZeraItens();
    bool RegraDeSaida(QWidget* campo);

    // The request's items held until Ok.
    TSolicitacaoEmEdicao m_edicao;
    // Owned by the form and released with it.
    std::unique_ptr<TClassSolProdNaoDispDAO> m_dao;
    std::unique_ptr<TClassSolicitacaoProduto> m_atual;
    bool m_mostrada = false;
    int m_tipoGrade = 0;

private:
    // Pairs each button member with the member function it runs, the same shape as the tables the
    // search screens hand to FLigaCliques.
    static const TCliqueMembro<TfrmProdutosNaoDisponiveis> kCliques[];
};
// A QPointer reads as null once the form is destroyed, so it must be checked before each use.
extern QPointer<TfrmProdutosNaoDisponiveis> frmProdutosNaoDisponiveis;
