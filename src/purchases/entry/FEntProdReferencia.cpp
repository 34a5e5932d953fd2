// The product lookup of the purchase entry's item panel: the search keys of
// PARAPESQ, the product search on an empty field, the kit, inactive and
// blocked refusals, and the reference grid that lists the products sharing
// a typed reference (PARAPESQ.GRIDREFREP "S").
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/ProdutoItemEntProd.h"

#include "core/Consultas.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/MemTable.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/LocalizaProduto.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "purchases/entry/FormularioDeclarado.h"

#include <QDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// A single read-only row for the product's second code, placed against the DescProd row.
const TItemInserido kSegundoCodEntProd[] = {
    {TDefCampo(QStringLiteral("2º Código"), QStringLiteral("SegundoCod")).SoLeitura(), "DescProd"},
};

} // namespace

// Adds the second-code row and the handler for an emptied product field, then creates the
// reference grid hidden.
void TFEntProd::PCriaGradeReferencia()
{
    // "2º Código": the product's other key, right under its description.
    if (auto* f = qobject_cast<QFormLayout*>(TabItens->layout()))
        ATRIBUI_DECLARADOS(FInsereNoFormulario(f, TabItens, kSegundoCodEntProd), SegundoCod);
    // An emptied product field takes the product's data away with it.
    connect(CodProd, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Text made only of spaces counts as empty too.
        if (!t.trimmed().isEmpty())
            return;
        DescProd->clear();
        SegundoCod->clear();
        // Without a product, the last-entry data can't be shown, and the IPI and ICMS rows come
        // back.
        btDadosUltEnt->setEnabled(false);
        PMostraCamposServico(false);
    });

    // The grid is a child of TabItens but sits outside its layout, so setGeometry can lay it over
    // the whole tab. Its column headers come from the reference data when it is shown.
    GridProdRef = new QTableWidget(0, 11, TabItens);
    GridProdRef->setObjectName(QStringLiteral("GridProdRef"));
    GridProdRef->setToolTip(QStringLiteral("Selecione e produto e precione ENTER"));
    // Read-only, with one whole row selected at a time, so the current row always names a single
    // product.
    GridProdRef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridProdRef->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridProdRef->setSelectionMode(QAbstractItemView::SingleSelection);
    GridProdRef->verticalHeader()->hide();
    GridProdRef->hide();
    // A double click picks the row just as Enter does.
    connect(GridProdRef, &QTableWidget::cellDoubleClicked, this, [this](int linha) { PEscolheReferencia(linha); });
}

// For a service, the four tax fields are set to 0,00 in Brazilian format and their rows are
// hidden. Otherwise the rows are shown and their values are left untouched.
void TFEntProd::PMostraCamposServico(bool servico)
{
    auto* f = qobject_cast<QFormLayout*>(TabItens->layout());
    for (QLineEdit* e : {AliqIpi, ValorIpi, AliqIcm, BaseIcm}) {
        if (servico)
            e->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(0.0, 'f', 2));
        if (f)
            f->setRowVisible(e, !servico);
    }
}

// Refreshes the second code, the service rows and the cost addition for an item's product. It does
// nothing when the product is not found.
void TFEntProd::PMostraProdutoDoItem(const QString& codProd)
{
    TQueryBdeDbExpress produto(Conexao());
    TConsultasEntProd(Conexao()).AbreProduto(produto, codProd);
    if (produto.IsEmpty())
        return;
    SegundoCod->setText(FSegundoCodigoEntProd(Conexao(), *produto.DataSet(), QStringLiteral("Código Produto")));
    PMostraCamposServico(produto.FieldByName(QStringLiteral("TIPOPROD")).AsString().trimmed() == QLatin1String("S"));
    // The cost addition follows whether the quantity is open.
    PHabilitaAcrescimoCusto(Quantidade->isEnabled());
}

// Returns false when FReferenciasEntProd finds nothing to list, and the caller then goes on with
// the product found. When it returns true, the grid is filled, laid over the tab and given focus.
bool TFEntProd::FMostraGradeReferencia(TQueryBdeDbExpress& produto, const QString& chave)
{
    TReferenciasEntProd referencias;
    if (!FReferenciasEntProd(Conexao(), LoginContext().CodEmpresa, produto, chave, referencias))
        return false;
    GridProdRef->setHorizontalHeaderLabels(referencias.Titulos);
    GridProdRef->setRowCount(int(referencias.Linhas.size()));
    for (int r = 0; r < referencias.Linhas.size(); ++r)
        for (int c = 0; c < referencias.Titulos.size(); ++c) {
            auto* item = new QTableWidgetItem(referencias.Linhas[r][c]);
            // Price and stock are right-aligned, as numbers.
            if (c == TReferenciasEntProd::ColPreco || c == TReferenciasEntProd::ColEstoque)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridProdRef->setItem(r, c, item);
        }
    // The grid covers the whole tab and is raised above the form's widgets.
    GridProdRef->setGeometry(TabItens->rect());
    GridProdRef->raise();
    GridProdRef->show();
    // The first row is preselected so that Enter can pick at once.
    GridProdRef->setCurrentCell(0, 0);
    GridProdRef->setFocus();
    return true;
}

// A row outside the grid, such as -1 when nothing is current, is ignored.
void TFEntProd::PEscolheReferencia(int linha)
{
    if (linha < 0 || linha >= GridProdRef->rowCount())
        return;
    const QString codProd = GridProdRef->item(linha, TReferenciasEntProd::ColCodProd)->text();
    GridProdRef->hide();
    CodProd->setText(codProd);
    // m_codProdEncontrado holds the chosen code for the lookup that CodProdExit runs again.
    m_codProdEncontrado = codProd;
    CodProd->setFocus();
    // The full product check runs on the chosen code. Only when it passes does focus move on to
    // the quantity.
    if (CodProdExit() && Quantidade->isEnabled())
        Quantidade->setFocus();
}

// Returns true when the key was handled. Only Enter and Escape are taken, and only while the grid
// is shown and holds the key. Other keys, such as arrows, go on to normal handling.
bool TFEntProd::TrataTeclaReferencia(QKeyEvent* e)
{
    if (!GridProdRef->isVisible() || ControleDaTecla() != GridProdRef)
        return false;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        PEscolheReferencia(GridProdRef->currentRow());
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        GridProdRef->hide();
        // Emptying the product field also clears the description and the data tied to it, through
        // the textChanged handler.
        CodProd->clear();
        CodProd->setFocus();
        return true;
    }
    return false;
}

// Checks the typed product and fills the item fields from it. It returns true only when the
// product is accepted, and false when refused, when the user has to pick in the grid, or when an
// alteration takes over.
bool TFEntProd::CodProdExit(bool doCampo)
{
    QString texto = CodProd->text().trimmed();
    // An empty field left with Enter: the product search.
    if (texto.isEmpty() && doCampo) {
        // The search result is cleared before and after the dialog, so a stale code can never be
        // taken as this search's choice.
        ResultadoPesqProduto().Limpa();
        auto* pesquisa = new TFPesqProduto(this);
        pesquisa->setAttribute(Qt::WA_DeleteOnClose);
        ExecutaDialogo(pesquisa);
        texto = ResultadoPesqProduto().Codigo.trimmed();
        ResultadoPesqProduto().Limpa();
        // A cancelled search returns to the field.
        if (texto.isEmpty()) {
            CodProd->setFocus();
            return false;
        }
        CodProd->setText(texto);
        m_codProdEncontrado = texto;
    }
    // An empty field left other than with Enter is refused.
    if (texto.isEmpty()) {
        MsgAviso(QStringLiteral("Produto não pode ficar em branco."));
        CodProd->setFocus();
        return false;
    }
    // Each refusal clears the product and both descriptions, then refocuses the field. The lambda
    // always returns false.
    auto recusa = [this](const QString& mensagem) {
        MsgAviso(mensagem);
        CodProd->clear();
        DescProd->clear();
        PMostraDescricao2(QString());
        CodProd->setFocus();
        return false;
    };
    TQueryBdeDbExpress produto(Conexao());
    QString chave;
    // Resolves the text to a product row. chave holds the key it was found by, which the reference
    // grid and the second code use.
    if (!FLocalizaProdutoEntProd(Conexao(), texto, m_codProdEncontrado, produto, chave))
        return recusa(QStringLiteral("Código não cadastrado."));
    const QString cod = produto.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
    TGravaEntProd g(Conexao());
    // Kits are refused before the reference grid is considered.
    if (g.FProdutoKit(cod))
        return recusa(QStringLiteral("Este produto é um kit, não é possível fazer a entrada do mesmo."));
    // Several products under the typed reference: the user picks one in the grid.
    if (FMostraGradeReferencia(produto, chave))
        return false;
    // An inactive product is accepted when its code starts with "P". For example, "P00012" passes
    // and "000012" is refused.
    if (produto.FieldByName(QStringLiteral("ATIVO")).AsString().trimmed() == QLatin1String("N") &&
        !cod.startsWith(QLatin1Char('P')))
        return recusa(QStringLiteral("Produto desativado."));
    if (produto.FieldByName(QStringLiteral("PRODBLOQUEADO")).AsString().trimmed() == QLatin1String("S"))
        return recusa(QStringLiteral("Produto bloqueado para movimentação."));
    // Alteração with no item on show: the typed product's item comes up to
    // be altered; the lookup ends there and the user goes on in its fields.
    if (m_modelo.OperacaoItens == TOpcao::Alteracao) {
        // Returns false so the caller does not go on as it would for a new item.
        FAlteraProdutoDigitado(cod);
        return false;
    }
    // A product already stored on this invoice is refused, but the field keeps the code so that it
    // can be corrected.
    if (g.FMontaSqlNfEntrI(m_modelo.Cab.CodEmpresa, m_modelo.Cab.NumeroNf, m_modelo.Cab.CodFornec, cod, QString())) {
        MsgAviso(QStringLiteral("Item já cadastrado para este cabeçalho."));
        CodProd->setFocus();
        return false;
    }
    if (!FProdutoNaOrdem(cod))
        return false;
    // Typed in the field: the product lowering another one's stock is told,
    // and an inclusion takes the product's tax situation.
    if (doCampo) {
        // An empty notice shows nothing.
        if (const QString aviso = FAvisoBaixaEntProd(*produto.DataSet()); !aviso.isEmpty())
            MsgInformacao(aviso);
        if (m_modelo.OperacaoItens == TOpcao::Inclusao)
            CT->setText(produto.FieldByName(QStringLiteral("CODTRIBUT00")).AsString().trimmed());
    }
    // The field now shows the product's own code even when it was found by another key.
    m_codProdEncontrado = cod;
    CodProd->setText(cod);
    SegundoCod->setText(FSegundoCodigoEntProd(Conexao(), *produto.DataSet(), chave));
    // A service has no IPI or ICMS of its own.
    PMostraCamposServico(produto.FieldByName(QStringLiteral("TIPOPROD")).AsString().trimmed() == QLatin1String("S"));
    // These panels read the product just set, so they are updated after it.
    PHabilitaAcrescimoCusto(true);
    PHabilitaCfopItem(true);
    DescProd->setText(produto.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed());
    PMostraDescricao2(produto.FieldByName(QStringLiteral("DESCRICAO2")).AsString().trimmed());
    PMostraDadosUltEntrada(doCampo);
    PHabilitaSeries();
    PHabilitaGrade();
    PHabilitaLote();
    PHabilitaUnidadeEntrada();
    // Cost and order proposals apply only when the product was typed in the field.
    if (doCampo) {
        PPropoeCustoDevolucao(cod);
        PPropoeItemDaOrdem(cod, produto.FieldByName(QStringLiteral("CODTRIBUT00")).AsString().trimmed(),
                           produto.FieldByName(QStringLiteral("BASEICMSREG00")).AsFloat(),
                           produto.FieldByName(QStringLiteral("SUBSTRIB")).AsString().trimmed() == QLatin1String("S"));
    }
    return true;
}

// The authority password is required only when SOLICITASENHAALTERANF is "S". Any other value lets
// the alteration through.
bool TFEntProd::FSolicitaSenhaAlteracao()
{
    if (TConsultasEntProd(Conexao()).ParaFat("SOLICITASENHAALTERANF") != QLatin1String("S"))
        return true;
    return FLiberaSenhaAlcada();
}
