#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/FrmBasico.h"
#include "stock/registers/AnaliseComb.h"

#include <QMap>

#include <memory>

class TConsultasRegAnaComb;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class TCodigoDescricao;
class TEditData;

// "Registro das Análises de Qualidade": the analyses of the fuel received,
// one receipt with one item per product.
class TFRegAnaComb : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFRegAnaComb(QWidget* pai = nullptr);

    QLineEdit* NFRecebe;
    TEditData* DataEmissao;
    QLineEdit *CodProd, *MostraProd, *NFProd, *Quantidade, *CodFornec, *CodTrans, *Placa;
    // The supplier and carrier lists beside their codes.
    QComboBox *MostraFornec, *MostraTrans;
    QWidget* PainelItem;
    QTableWidget* GridAnaComb;
    QTableWidget* GridRecebe;
    QPushButton *BtInc, *BtAlt, *BtExc, *BtCons, *BtImprimir, *BtPesq, *BtOk, *BtCancelar, *BtSair, *BtVoltar;
    QPushButton *BtIncItem, *BtAltItem, *BtExcItem, *BtOkItem, *BtCancItem, *BtIncluiFornec, *BtIncluiTransp;
    QLabel* Status;
    // The status bar's second panel: what to type next.
    QLabel* StatusDica;

    const TRecebimentoAnalise& Recebimento() const { return m_rec; }

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    // The option buttons, then the item's, in the rows' order.
    static const TBotaoBarra<TFRegAnaComb> kBotoes[];
    TConsultasRegAnaComb Consultas() const;
    void Ocioso();
    void Inclusao();
    void Opcao(TOpcao op);
    void Cancelar();
    void ItemInicia(TOpcao op);
    void ItemOk();
    void ItemFecha();
    void ItemExclui();
    void Preenche();
    bool ProdutoExit();
    bool NotaExit();
    // The supplier's or the carrier's code typed: blank, the list takes the
    // focus dropped down; a known code positions the list and focuses it; an
    // unknown one is cleared with the list.
    bool CadastroExit(bool transportadora);
    void CarregaListas();
    TCodigoDescricao *m_fornec = nullptr, *m_trans = nullptr;
    bool CarregaNumero();
    void BtOkClick();
    void Exclui();
    void Pesquisa();
    void AbreRecebimento(int linha);
    std::unique_ptr<TBarraOpcoes> m_barra;
    void BtImprimirClick();
    bool m_imprimeAposConsulta = false;
    void HabilitaCabecalho(bool sim);

    // The item's text fields, by column (NFPROD, COLETA, LACRE, MOTORISTA, ...).
    TColunasDeclaradas m_colunas;
    TMaquinaOpcao m_op, m_opItem; // the document's option and the item's
    TRecebimentoAnalise m_rec;
};
