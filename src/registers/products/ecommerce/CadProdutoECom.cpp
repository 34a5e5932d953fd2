/*
 * The register of a product's e-commerce data. Its main tab set holds "Dados Iniciais" and an
 * "E-Commerce" page, which has its own tabs for presentation, HTML texts, group characteristics
 * and SKUs. Fields are declared from TItemPagina tables and bound to members. MostraDados and
 * ColetaDados then copy them to and from the shared record m_registro through pointer-to-member
 * tables. The checks in m_verificacoes run one at a time when Enter is pressed in their field, and
 * all together in PodeConfirmar. AntesGravar collects the screen and saves it with
 * TGravacaoProdutoECom. FCadProdutoECom points to the single open instance, and search results
 * live in m_listagem, mirrored into a memory table for the grid.
 */
#include "registers/products/ecommerce/CadProdutoECom.h"
#include "registers/products/ecommerce/ConsultasCadProdutoECom.h"
#include "registers/products/ecommerce/GravacaoProdutoECom.h"
#include "registers/products/ecommerce/ImpressaoListagemECom.h"
#include "registers/products/ControleDoMembro.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "registers/products/ParteDeclarada.h"

#include "core/Acessos.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/MemTable.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "printing/TelaImp.h"
#include "registers/products/ecommerce/EdicaoHtml.h"
#include "registers/products/ecommerce/GridCaracteGrupo.h"
#include "registers/products/ecommerce/GridSKU.h"
#include "registers/products/ecommerce/ParamECommerce.h"
#include "registers/products/ecommerce/VerificacoesProdutoECom.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>

// A QPointer, so it becomes null by itself when the screen is destroyed. AbreProduto uses it to
// reuse the open instance.
QPointer<TFCadProdutoECom> FCadProdutoECom;

namespace {

TDefCampo CampoTextoECom(const char* rotulo, const char* nome, int tamanho)
{
    // Text fields are upper-cased and limited to tamanho characters.
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Tamanho(tamanho).Maiusculas();
}

TDefCampo CampoNumeroECom(const char* rotulo, const char* nome)
{
    // Numeric with two decimals.
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Numerico(2);
}

// A whole number that may be typed negative (the check says why it may not).
TDefCampo CampoInteiroECom(const char* rotulo, const char* nome)
{
    // It gets no numeric format here. MontaApresentacao gives it a QIntValidator from -999999 to
    // 999999, so a negative can be typed and then refused by its check with a message.
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome));
}

// A description shown beside its code, never typed in.
TDefCampo CampoDescricaoECom(const char* nome)
{
    // Sixty characters wide and read-only.
    return TDefCampo(QString(), QString::fromLatin1(nome)).Tamanho(60).SoLeitura();
}

// A list that mirrors a typed code, picked with the mouse.
TDefCombo ListaECom(const char* nome, const QStringList& itens = {})
{
    // Declared with no item data. The subgroup list is filled with codes as item data in
    // CarregaSubGrupos.
    return TDefCombo(QString(), QString::fromLatin1(nome), itens, {});
}

TDefBotao BotaoECom(const char* texto, const char* nome)
{
    return TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome));
}

// The first page: the code, group, manufacturer and prices
// (in the box "Preços", row 6).
const TItemPagina kDadosIniciaisECom[] = {
    {CampoTextoECom("Código", "CodProd", 6), {0, 0}},
    {CampoTextoECom("Grupo", "CodGrupo", 3), {1, 0}},
    {CampoDescricaoECom("MostraGrupo"), {1, 2}},
    {BotaoECom("Inclui Grupo", "btIncluiGrupo"), {1, 3}},
    {CampoTextoECom("Subgrupo", "CodSubGrupo", 3), {2, 0}},
    {ListaECom("MostraSubGrupo"), {2, 2}},
    {BotaoECom("Inclui Sub-Grupo", "btIncluiSubGrupo"), {2, 3}},
    {TDefCaixa(QStringLiteral("Desativado"), QStringLiteral("Desativado")), {3, 1}},
    {CampoTextoECom("Ref. Fabricante", "RefFabricante", 20), {4, 0}},
    {CampoTextoECom("Fabricante", "CodFabric", 5), {5, 0}},
    {CampoDescricaoECom("MostraFabricante"), {5, 2}},
    {BotaoECom("Inclui Fabricante", "btIncluiFabricante"), {5, 3}},
};
// These items have no grid positions of their own. MontaDadosIniciais places them inside the
// "Preços" group box.
const TItemPagina kPrecosECom[] = {
    {CampoNumeroECom("Preço Por", "PrecoPor")},
    {CampoNumeroECom("Preço Cheio", "PrecoCheio")},
};
const TItemPagina kDesativadoECom[] = {
    {TDefCaixa(QStringLiteral("Desativado E-Commerce"), QStringLiteral("DesativadoEcom")), {7, 1}},
};

// The presentation page: title, model, the sizes of the product and of
// its package (boxes in rows 3 and 4) and the sale limits.
const TItemPagina kApresentacaoECom[] = {
    {CampoTextoECom("Título", "TituloProd", 128), {0, 0, 1, 3}},
    {CampoTextoECom("Modelo", "Modelo", 50), {1, 0, 1, 3}},
    {TDefCampo(QStringLiteral("URL Vídeo"), QStringLiteral("URLVideo")).Tamanho(400), {2, 0, 1, 3}},
};
// Positioned by the "Produto" group box at row 3, like the package sizes in the "Embalagem" box at
// row 4.
const TItemPagina kMedidasProdutoECom[] = {
    {CampoNumeroECom("Peso", "PesoProd")},
    {CampoNumeroECom("Altura", "AlturaProd")},
    {CampoNumeroECom("Largura", "LarguraProd")},
    {CampoNumeroECom("Profundidade", "ProfundidadeProd")},
};
const TItemPagina kMedidasEmbalagemECom[] = {
    {CampoNumeroECom("Peso", "PesoEmbalagemProd")},
    {CampoNumeroECom("Altura", "AlturaEmbalagemProd")},
    {CampoNumeroECom("Largura", "LarguraEmbalagemProd")},
    {CampoNumeroECom("Profundidade", "ProfundidadeEmbalagemProd")},
};
// The kind and gift fields are 1-based numbers for their lists: "1" is "Produto", and for the gift
// field "2" is "Não". The constructor keeps number and list in step.
const TItemPagina kLimitesECom[] = {
    {CampoInteiroECom("Tipo de produto e-commerce", "TipoProdWeb"), {5, 0}},
    {ListaECom("MostraTipoProdWeb", {QStringLiteral("Produto"), QStringLiteral("Brinde"),
                                     QStringLiteral("Produto Grátis"), QStringLiteral("Vale Presente")}),
     {5, 2}},
    {CampoInteiroECom("Produto para presente", "Presente"), {6, 0}},
    {ListaECom("MostraPresente", {QStringLiteral("Sim"), QStringLiteral("Não")}), {6, 2}},
    {CampoInteiroECom("Quantidade de dias para entrega", "DiasEntregaProd"), {7, 0}},
    {CampoInteiroECom("Quantidade máxima para venda por pedido", "QtdeMaxPorVenda"), {8, 0}},
    {BotaoECom("Excluir Produto no E-Commerce", "btExcluiNoECommerce"), {9, 1}},
};

// The buttons below the SKU grid.
const TItemPagina kBotoesSkuECom[] = {
    {BotaoECom("Inclusão SKU", "btIncSku")}, {BotaoECom("Alteração SKU", "btAltSku")},
    {BotaoECom("Exclusão SKU", "btExcSku")}, {BotaoECom("O&k", "btOkSku")},
    {BotaoECom("C&ancelar", "btCancelaSku")},
};

// A trimmed field read as int. Empty or non-numeric text gives 0.
int Inteiro(const QLineEdit* e) { return e->text().trimmed().toInt(); }

} // namespace

// Each entry pairs a field with the check run when Enter leaves it. The constructor appends these
// ten first, so PodeConfirmar runs them in this order, before the non-negative size and quantity
// checks.
const TFCadProdutoECom::TVerificacaoTela TFCadProdutoECom::Verificacoes[10] = {
    {&TFCadProdutoECom::CodProd, &TFCadProdutoECom::CodProdExit2},
    {&TFCadProdutoECom::RefFabricante, &TFCadProdutoECom::RefFabricanteExit2},
    {&TFCadProdutoECom::CodGrupo, &TFCadProdutoECom::CodGrupoExit2},
    {&TFCadProdutoECom::CodSubGrupo, &TFCadProdutoECom::CodSubGrupoExit2},
    {&TFCadProdutoECom::CodFabric, &TFCadProdutoECom::CodFabricExit2},
    {&TFCadProdutoECom::PrecoCheio, &TFCadProdutoECom::PrecoCheioExit2},
    {&TFCadProdutoECom::PrecoPor, &TFCadProdutoECom::PrecoPorExit2},
    {&TFCadProdutoECom::TipoProdWeb, &TFCadProdutoECom::TipoProdWebExit2},
    {&TFCadProdutoECom::Presente, &TFCadProdutoECom::PresenteExit2},
    {&TFCadProdutoECom::PesoProd, &TFCadProdutoECom::PesoProdExit2},
};

TFCadProdutoECom::TFCadProdutoECom(QWidget* pai) : TFrmCadastroBasico(pai)
{
    setObjectName(QStringLiteral("FCadProdutoECom"));
    setWindowTitle(QStringLiteral("Cadastro de Dados de Produtos para E-Commerce"));
    // The grid managers are made after MontaTela because they wrap the QTableWidgets that
    // MontaTela creates.
    MontaTela();
    ControleChave = CodProd;
    ChaveDigitada = true;
    TConexao* conexao = ConexaoPrincipal();
    m_dados.AtribuiConexao(conexao);
    m_dadosCaracte.AtribuiConexao(conexao);
    m_gridCaracte = new TGerenciadorGridCaracteGrupo(GridCaracteGrupo);
    m_gridSku = new TGerenciadorGridSKU(GridSKU);
    m_gridCaracte->ImagensMarca = m_gridSku->ImagensMarca = TGerenciadorStringGrid::ImagensMarcaPadrao();
    m_gridCaracte->Dados = &m_dadosCaracte;
    // When the ProdPaiFilho parameter is off, the SKU tab is hidden and every SKU sync, collection
    // and check below is skipped.
    m_skuVisivel = TDadosParamECommerce::CarregaOuPadrao(conexao)->ProdPaiFilho;
    m_paginasECom->setTabVisible(m_paginasECom->indexOf(m_pgSku), m_skuVisivel);
    PaginasIniciais();
    lblHintCaracteristica->clear();

    // Selecting a characteristics cell shows that column's hint. Changing the e-commerce tab
    // clears it.
    connect(m_gridCaracte, &TGerenciadorStringGrid::CelulaSelecionada, this, [this](int coluna, int) {
        lblHintCaracteristica->setText(TGerenciadorGridCaracteGrupo::DicaColuna(coluna));
    });
    connect(m_paginasECom, &QTabWidget::currentChanged, this, [this] { lblHintCaracteristica->clear(); });

    // The header and the product's own SKU row stay in step.
    connect(RefFabricante, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_skuVisivel)
            m_gridSku->DefineReferenciaProduto(t);
    });
    connect(PrecoPor, &QLineEdit::textEdited, this, [this] {
        if (m_skuVisivel)
            m_gridSku->DefinePrecoProduto(PrecoPor->Valor());
    });
    // The SKU row's status is the opposite of Desativado. The message about the child products
    // appears only for a product that already has e-commerce data.
    connect(Desativado, &QCheckBox::clicked, this, [this](bool marcado) {
        if (!m_skuVisivel)
            return;
        m_gridSku->DefineStatusProduto(!marcado);
        if (m_registro.TemDadosECommerce) {
            const QString m = m_dados.MensagemAtivacaoFilhos(CodProd->text().trimmed(), !marcado);
            if (!m.isEmpty())
                MsgInformacao(m);
        }
    });
    // The other direction: when focus leaves the SKU grid for a widget outside it, the header
    // takes the reference, price and status from the product's SKU row. Nothing is copied when the
    // grid has no product row (LinhaProduto below 0).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* depois) {
        // Counts the grid itself and anything inside it, such as cell editors, as inside.
        const auto dentro = [this](QWidget* w) { return w && (w == GridSKU || GridSKU->isAncestorOf(w)); };
        if (!m_skuVisivel || !dentro(antes) || dentro(depois) || m_gridSku->LinhaProduto() < 0)
            return;
        RefFabricante->setText(m_gridSku->ReferenciaProduto());
        PrecoPor->SetValor(m_gridSku->PrecoProduto());
        Desativado->setChecked(!m_gridSku->StatusProduto());
    });

    // Mirrors of the kind and gift numbers and their lists.
    for (auto [numero, lista] : {std::pair{TipoProdWeb, MostraTipoProdWeb}, std::pair{Presente, MostraPresente}}) {
        // Typing "2" selects list index 1, and picking index 0 writes "1". Empty, 0 or any number
        // with no item gives index -1, which leaves no selection.
        connect(numero, &QLineEdit::textChanged, this, [numero, lista] { lista->setCurrentIndex(Inteiro(numero) - 1); });
        connect(lista, &QComboBox::activated, this, [numero](int i) { numero->setText(QString::number(i + 1)); });
    }
    connect(CodGrupo, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Clearing the group code also clears its description and the subgroup code. The subgroup
        // list is refilled on the next group exit.
        if (t.isEmpty()) {
            MostraGrupo->clear();
            CodSubGrupo->clear();
        }
    });
    connect(CodFabric, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            MostraFabricante->clear();
    });
    connect(CodSubGrupo, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The typed subgroup code is padded to 3 digits before the lookup, so "7" selects the item
        // whose data is "007". An empty code clears the selection.
        MostraSubGrupo->setCurrentIndex(t.trimmed().isEmpty() ? -1 : MostraSubGrupo->findData(ZeroEsquerda(t.trimmed(), 3)));
    });
    connect(MostraSubGrupo, &QComboBox::activated, this,
            [this](int i) { CodSubGrupo->setText(MostraSubGrupo->itemData(i).toString()); });

    // These three buttons only open the other registers, looked up by their class names.
    connect(btIncluiGrupo, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCdGrupo")); });
    connect(btIncluiSubGrupo, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCdProSG")); });
    connect(btIncluiFabricante, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCdFabri")); });
    connect(btExcluiNoECommerce, &QPushButton::clicked, this, [this] { ExcluiNoECommerce(); });
    connect(btIncSku, &QPushButton::clicked, this, [this] { m_gridSku->IncluiLinha(); });
    connect(btAltSku, &QPushButton::clicked, this, [this] { m_gridSku->AlteraLinha(-1); });
    connect(btExcSku, &QPushButton::clicked, this, [this] { m_gridSku->ExcluiLinha(-1); });
    connect(btOkSku, &QPushButton::clicked, this, [this] { m_gridSku->ConfirmaLinha(); });
    connect(btCancelaSku, &QPushButton::clicked, this, [this] { m_gridSku->CancelaLinha(); });

    // The ten Exit2 checks are bound to the controls of their member fields. The size and quantity
    // entries that have a name add non-negative checks. Entries with a null name (weight, kind and
    // gift) are skipped because their own Exit2 checks cover them. c is captured by value, so each
    // check keeps its own entry.
    for (const TVerificacaoTela& v : Verificacoes)
        m_verificacoes.append({FControleDoMembro(this, v.campo), [this, f = v.verifica] { return (this->*f)(); }});
    for (const auto& c : CamposMedida)
        if (c.nome)
            m_verificacoes.append({this->*c.campo, [this, c] { return ValidaNaoNegativo(this->*c.campo, QString::fromUtf8(c.nome)); }});
    for (const auto& c : CamposInteiro)
        if (c.nome)
            m_verificacoes.append(
                {this->*c.campo, [this, c] { return ValidaNaoNegativoInteiro(this->*c.campo, QString::fromUtf8(c.nome)); }});

    // The search grid shows a memory table that FiltraListagem fills. Choosing a row loads that
    // product.
    m_cdsListagem = new TMemTable(this);
    m_cdsListagem->setObjectName(QStringLiteral("cdsListagem"));
    FCriaTabelaListagemECom(*m_cdsListagem);
    auto* grade = new TGradeDados(PainelCampos());
    grade->setObjectName(QStringLiteral("GridPesquisa"));
    grade->DefineDataSet(m_cdsListagem);
    PainelCampos()->layout()->addWidget(grade);
    DefineGradePesquisa(grade);
    connect(grade, &TGradeDados::Escolhido, this, [this] { SelecionaPesquisa(); });

    // The screen starts with no option chosen. The global pointer is set only once the screen is
    // fully built.
    ExecutaOpcao(TOpcao::Nenhuma);
    FCadProdutoECom = this;
}

TFCadProdutoECom::~TFCadProdutoECom()
{
    // The two grid managers are deleted here by hand.
    delete m_gridCaracte;
    delete m_gridSku;
    // The global is cleared only while it still points to this instance, so a newer instance is
    // not lost.
    if (FCadProdutoECom == this)
        FCadProdutoECom = nullptr;
}

void TFCadProdutoECom::MontaTela()
{
    auto* raiz = new QVBoxLayout(PainelCampos());
    raiz->setContentsMargins(0, 0, 0, 0);
    m_paginas = new QTabWidget(PainelCampos());
    m_paginas->setObjectName(QStringLiteral("PgPrincipal"));
    raiz->addWidget(m_paginas);
    // "Dados Iniciais" is added before "E-Commerce", so the E-Commerce page is index 1.
    // PrecoCheioExit2 relies on that index.
    MontaDadosIniciais();

    // ---- E-Commerce
    auto* pgECom = new QWidget;
    pgECom->setObjectName(QStringLiteral("PgECommerce"));
    m_paginas->addTab(pgECom, QStringLiteral("E-Commerce"));
    auto* le = new QVBoxLayout(pgECom);
    m_paginasECom = new QTabWidget(pgECom);
    m_paginasECom->setObjectName(QStringLiteral("PgECom"));
    le->addWidget(m_paginasECom);
    // The presentation page is the first nested tab, ahead of texts, characteristics and SKU.
    MontaApresentacao();

    TDeclaraPagina textos(m_paginasECom, QStringLiteral("Textos E-Commerce"), QStringLiteral("PgTextos"));
    textos.Rotulo(TDefRotulo(QStringLiteral("LbTextos"), QStringLiteral("Descrição / Características")), {0, 0});
    // A vertical splitter stacks the description editor above the characteristics editor.
    auto* divisor = new QSplitter(Qt::Vertical, textos.pagina);
    DescricaoECom = new TFrameEdicaoHtml(divisor);
    DescricaoECom->setObjectName(QStringLiteral("DescricaoECom"));
    CaracteECom = new TFrameEdicaoHtml(divisor);
    CaracteECom->setObjectName(QStringLiteral("CaracteECom"));
    textos.Em(divisor, {1, 0});

    TDeclaraPagina caracte(m_paginasECom, QStringLiteral("Características Grupo"), QStringLiteral("PgCaracteristicas"));
    m_pgCaracte = caracte.pagina;
    GridCaracteGrupo = new QTableWidget(m_pgCaracte);
    GridCaracteGrupo->setObjectName(QStringLiteral("GridCaracteGrupo"));
    caracte.Em(GridCaracteGrupo, {0, 0});
    lblHintCaracteristica = caracte.Rotulo(TDefRotulo(QStringLiteral("lblHintCaracteristica")), {1, 0});

    TDeclaraPagina sku(m_paginasECom, QStringLiteral("SKU"), QStringLiteral("PgSKU"));
    m_pgSku = sku.pagina;
    GridSKU = new QTableWidget(m_pgSku);
    GridSKU->setObjectName(QStringLiteral("GridSKU"));
    sku.Em(GridSKU, {0, 0});
    ATRIBUI_DECLARADOS(FParteEm(sku, {1, 0}, 5).Declara(kBotoesSkuECom), btIncSku, btAltSku, btExcSku, btOkSku, btCancelaSku);
    resize(860, 560);
}

// Page "Dados Iniciais": the product's code, group, manufacturer and prices.
void TFCadProdutoECom::MontaDadosIniciais()
{
    TDeclaraPagina m(m_paginas, QStringLiteral("Dados Iniciais"), QStringLiteral("PgDadosIniciais"));
    m_pgDadosIniciais = m.pagina;
    ATRIBUI_DECLARADOS(m.Declara(kDadosIniciaisECom), CodProd, CodGrupo, MostraGrupo, btIncluiGrupo, CodSubGrupo,
                      MostraSubGrupo, btIncluiSubGrupo, Desativado, RefFabricante, CodFabric, MostraFabricante,
                      btIncluiFabricante);
    ATRIBUI_DECLARADOS(m.Grupo(QStringLiteral("Preços"), QString(), {6, 0, 1, 4}).Declara(kPrecosECom), PrecoPor,
                      PrecoCheio);
    ATRIBUI_DECLARADOS(m.Declara(kDesativadoECom), DesativadoEcom);
    // Click focus keeps the subgroup list out of the tab chain. The code is typed in CodSubGrupo,
    // and the list follows it.
    MostraSubGrupo->setFocusPolicy(Qt::ClickFocus);
    // Stretching the row below the last field keeps the fields at the top of the page.
    m.grade->setRowStretch(8, 1);
}

// Page "Dados Apresentação": title, model, sizes and the sale limits.
void TFCadProdutoECom::MontaApresentacao()
{
    TDeclaraPagina m(m_paginasECom, QStringLiteral("Dados Apresentação"), QStringLiteral("PgApresentacao"));
    m_pgApresentacao = m.pagina;
    ATRIBUI_DECLARADOS(m.Declara(kApresentacaoECom), TituloProd, Modelo, URLVideo);
    ATRIBUI_DECLARADOS(m.Grupo(QStringLiteral("Produto"), QString(), {3, 0, 1, 4}).Declara(kMedidasProdutoECom),
                      PesoProd, AlturaProd, LarguraProd, ProfundidadeProd);
    ATRIBUI_DECLARADOS(m.Grupo(QStringLiteral("Embalagem"), QString(), {4, 0, 1, 4}).Declara(kMedidasEmbalagemECom),
                      PesoEmbalagemProd, AlturaEmbalagemProd, LarguraEmbalagemProd, ProfundidadeEmbalagemProd);
    ATRIBUI_DECLARADOS(m.Declara(kLimitesECom), TipoProdWeb, MostraTipoProdWeb, Presente, MostraPresente,
                      DiasEntregaProd, QtdeMaxPorVenda, btExcluiNoECommerce);
    // The validators allow negative numbers on purpose, so the checks can refuse them with a
    // message instead of blocking the keys.
    for (QLineEdit* e : {TipoProdWeb, Presente, DiasEntregaProd, QtdeMaxPorVenda})
        e->setValidator(new QIntValidator(-999999, 999999, e));
    for (QComboBox* c : {MostraTipoProdWeb, MostraPresente})
        c->setFocusPolicy(Qt::ClickFocus);
    m.grade->setRowStretch(10, 1);
}

// ---- entry ----------------------------------------------------------------

TFCadProdutoECom* TFCadProdutoECom::AbreProduto(const QString& codigo)
{
    // The constructor stores itself in FCadProdutoECom, so the instance is read from the global
    // after new.
    if (!FCadProdutoECom)
        new TFCadProdutoECom;
    TFCadProdutoECom* f = FCadProdutoECom;
    f->MostraFilho();
    f->MostraProduto(codigo);
    return f;
}

bool TFCadProdutoECom::FMostraBotaoECommerce(TConexao* conexao)
{
    if (!TDadosParamECommerce(conexao).Carrega()->UtilizaECom)
        return false;
    // The level is compared as a string, so any level above "0" shows the button. An internal user
    // always sees it while e-commerce is in use.
    return FUsuarioInterno(LoginContext().Usuario) || FNivelAcessoForm(QStringLiteral("FCADPRODUTOECOM")) > QLatin1String("0");
}

void TFCadProdutoECom::MostraProduto(const QString& codigo)
{
    // An inclusion or alteration whose key is already locked (CodProd disabled) is not replaced.
    if ((Opcao == TOpcao::Alteracao || Opcao == TOpcao::Inclusao) && !CodProd->isEnabled()) {
        MsgAviso(QStringLiteral("Já há um produto aberto no momento."));
        return;
    }
    Cancelar();
    const QString nivel = NivelAcesso();
    if (!codigo.trimmed().isEmpty()) {
        TProdutoECom r;
        m_dados.CarregaProduto(ZeroEsquerda(codigo.trimmed(), 6), r);
        // Consulta when alteration is not allowed. Otherwise Alteração for a product that already
        // has data, and Inclusão for one without. The record read into r only chooses the option;
        // CodProdExit2 loads m_registro again.
        const TOpcao opcao = !FOpcaoPermitida(TOpcao::Alteracao, nivel) ? TOpcao::Consulta
                             : r.TemDadosECommerce                      ? TOpcao::Alteracao
                                                                        : TOpcao::Inclusao;
        ExecutaOpcao(opcao);
        CodProd->setText(codigo.trimmed());
        CodProdExit2();
    } else if (FOpcaoPermitida(TOpcao::Inclusao, nivel)) {
        ExecutaOpcao(TOpcao::Inclusao);
    }
}

// ---- options --------------------------------------------------------------

void TFCadProdutoECom::PaginasIniciais()
{
    m_paginas->setCurrentWidget(m_pgDadosIniciais);
    m_paginasECom->setCurrentWidget(m_pgApresentacao);
}

void TFCadProdutoECom::EstadoInicial()
{
    TFrmCadastroBasico::EstadoInicial();
    btExcluiNoECommerce->setEnabled(false);
    // The record is reset as well, so nothing from the last product carries into the next option.
    m_registro = TProdutoECom();
}

void TFCadProdutoECom::AbreOpcao()
{
    PaginasIniciais();
    // Exclusion with a record on screen deletes it at once, after the confirmation inside
    // ExcluiRegistro, instead of opening fields.
    if (Opcao == TOpcao::Exclusao && RegistroExibido) {
        ExcluiRegistro();
        Cancelar();
        return;
    }
    TFrmCadastroBasico::AbreOpcao();
    // The reference is enabled along with the key field, because RefFabricanteExit2 can find the
    // product by reference while the key is open.
    RefFabricante->setEnabled(CodProd->isEnabled());
}

void TFCadProdutoECom::FocaAposChave()
{
    PaginasIniciais();
    RefFabricante->setFocus();
}

void TFCadProdutoECom::LimpaCampos()
{
    TFrmCadastroBasico::LimpaCampos();
    MostraSubGrupo->clear();
    DescricaoECom->DefineHTML(QString());
    CaracteECom->DefineHTML(QString());
    if (m_gridCaracte)
        m_gridCaracte->LimpaGrade();
    if (m_gridSku)
        m_gridSku->LimpaGrade();
    // Clearing m_grupoMostrado makes the next group exit reload the characteristics.
    m_grupoMostrado.clear();
}

void TFCadProdutoECom::HabilitaCampos(bool habilita)
{
    TFrmCadastroBasico::HabilitaCampos(habilita);
    for (QPushButton* b : {btIncluiGrupo, btIncluiSubGrupo, btIncluiFabricante})
        b->setEnabled(habilita);
    DescricaoECom->SetEnabled(habilita);
    CaracteECom->SetEnabled(habilita);
    if (m_gridCaracte)
        m_gridCaracte->DefineEdicao(habilita);
    if (m_gridSku)
        m_gridSku->DefineEdicao(habilita);
    // The descriptions are never editable. The delete-on-e-commerce button is turned off here, and
    // CodProdExit2 or MostraRegistro turn it on again for level "3".
    MostraGrupo->setEnabled(false);
    MostraFabricante->setEnabled(false);
    btExcluiNoECommerce->setEnabled(false);
    AtualizaBotoesSku();
}

void TFCadProdutoECom::AtualizaBotoesSku()
{
    // The SKU buttons work only while the SKU grid is editable and the SKU tab is visible.
    const bool ligado = m_gridSku && m_gridSku->EdicaoAtiva() && m_skuVisivel;
    for (QPushButton* b : {btIncSku, btAltSku, btExcSku, btOkSku, btCancelaSku})
        b->setEnabled(ligado);
}

bool TFCadProdutoECom::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    QWidget* foco = ControleDaTecla();
    // Escape inside a grid that has a list open or a cell being edited only leaves the edit, and
    // the key is consumed there.
    if (k == Qt::Key_Escape && foco) {
        for (TGerenciadorStringGrid* g : {static_cast<TGerenciadorStringGrid*>(m_gridCaracte),
                                          static_cast<TGerenciadorStringGrid*>(m_gridSku)})
            if (g && (foco == g->Grade || g->Grade->isAncestorOf(foco))
                && (g->ListaAberta() || g->EditandoCelula())) {
                g->SaiDaEdicao();
                return true;
            }
    }
    // Enter without Alt or Ctrl runs only the check of the focused field, and only its first
    // entry. A failed check, or one that moved focus, consumes the key so the base class does not
    // move on.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !(e->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        for (const auto& [campo, verifica] : m_verificacoes) {
            if (campo != foco)
                continue;
            QWidget* antes = focusWidget();
            // A check that moved the cursor itself leaves it where it put it.
            if (!verifica() || focusWidget() != antes)
                return true;
            break;
        }
    }
    return TFrmCadastroBasico::TrataTecla(e);
}

// ---- field checks ------------------------------------------------------

void TFCadProdutoECom::MostraPagina(QWidget* campo)
{
    // QTabWidget pages sit in an internal stacked widget, so a page's parent's parent is the tab
    // widget. Walking up from the field selects every enclosing tab, from the nested E-Commerce
    // tab out to the main one.
    for (QWidget* w = campo; w && w != this; w = w->parentWidget()) {
        QWidget* pilha = w->parentWidget();
        auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
        if (abas && abas->indexOf(w) >= 0)
            abas->setCurrentWidget(w);
    }
}

bool TFCadProdutoECom::Falha(QWidget* campo, const QString& mensagem)
{
    MsgAviso(mensagem);
    MostraPagina(campo);
    campo->setFocus();
    // Always false, so a check can end with return Falha(...).
    return false;
}

bool TFCadProdutoECom::CodProdExit2()
{
    QString codigo = CodProd->text().trimmed();
    // An empty key while it is still editable opens the product search instead of refusing right
    // away.
    if (codigo.isEmpty() && CodProd->isEnabled()) {
        codigo = FEscolheProdutoPesquisa(this).Codigo.trimmed();
    }
    if (codigo.isEmpty()) {
        // UltimaTecla is reset when the key is refused.
        UltimaTecla = 0;
        CodProd->clear();
        return Falha(CodProd, QStringLiteral("Código do produto não pode ficar em banco."));
    }
    // The code is padded to 6 digits, so "123" becomes "000123".
    codigo = ZeroEsquerda(codigo, 6);
    CodProd->setText(codigo);
    // Once the key is locked, the check only re-pads the code and passes. That is what happens
    // when PodeConfirmar runs it during an edit.
    if (!CodProd->isEnabled())
        return true;
    try {
        m_dados.CarregaProduto(codigo, m_registro);
    } catch (const std::exception& e) {
        CodProd->clear();
        return Falha(CodProd, QStringLiteral("Erro ao buscar o produto:\r%1").arg(QString::fromUtf8(e.what())));
    }
    // Inclusão of a product with data turns into Alteração, and the other way round.
    const bool tem = m_registro.TemDadosECommerce;
    // The option is switched, the code is put back because the switch may clear it, and the check
    // runs again. After the reload the option matches the data, so the second pass goes straight
    // on.
    if ((Opcao == TOpcao::Inclusao && tem) || (Opcao == TOpcao::Alteracao && !tem)) {
        MsgInformacao(tem ? QStringLiteral("Este produto já possui dados de E-Commerce. Será feita uma alteração.")
                          : QStringLiteral("Este produto não possui dados de E-Commerce. Será feita uma inclusão."));
        ExecutaOpcao(tem ? TOpcao::Alteracao : TOpcao::Inclusao);
        CodProd->setText(codigo);
        return CodProdExit2();
    }
    RegistroExibido = true;
    m_paginas->setCurrentWidget(m_pgDadosIniciais);
    MostraDados();
    const QString nivel = NivelAcesso();
    if (Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao) {
        HabilitaCampos(true);
        CodProd->setEnabled(false);
        btExcluiNoECommerce->setEnabled(nivel == QLatin1String("3"));
        RefFabricante->setFocus();
        // The edit paths return false after moving focus themselves, so TrataTecla consumes the
        // Enter.
        return false;
    }
    HabilitaCampos(false);
    CodProd->setEnabled(false);
    // In Consulta or Exclusão, a product without e-commerce data is refused and the screen is
    // cancelled.
    if (!m_registro.TemDadosECommerce) {
        MsgAviso(QStringLiteral("Este produto não possui dados de E-Commerce."));
        Cancelar();
        return false;
    }
    if (Opcao == TOpcao::Exclusao) {
        ExcluiRegistro();
        Cancelar();
        return false;
    }
    // Viewing: Alterar and Excluir follow the access level, and Ok stays off because there is
    // nothing to confirm.
    auto botao = [this](const char* nome) { return PainelBotoes()->findChild<QPushButton*>(QString::fromLatin1(nome)); };
    botao("BtAlt")->setEnabled(FOpcaoPermitida(TOpcao::Alteracao, nivel));
    botao("BtExc")->setEnabled(FOpcaoPermitida(TOpcao::Exclusao, nivel));
    botao("BtOk")->setEnabled(false);
    btExcluiNoECommerce->setEnabled(nivel == QLatin1String("3"));
    return false;
}

bool TFCadProdutoECom::RefFabricanteExit2()
{
    const QString ref = RefFabricante->text().trimmed();
    RefFabricante->setText(ref);
    if (ref.isEmpty())
        return Falha(RefFabricante, QStringLiteral("Referência de fabricante não pode ficar em branco."));
    // While the key is open, the reference finds the product's code and continues as if the code
    // had been typed. After that, the reference only has to be non-empty.
    if (CodProd->isEnabled()) {
        const QString codigo = m_dados.CodigoPorRefFabricante(ref);
        if (codigo.isEmpty()) {
            RefFabricante->clear();
            return Falha(RefFabricante,
                         QStringLiteral("Não foi encontrado nenhum produto com esta Referência de Fabricante."));
        }
        CodProd->setText(codigo);
        return CodProdExit2();
    }
    return true;
}

void TFCadProdutoECom::CarregaSubGrupos()
{
    MostraSubGrupo->clear();
    // Each item shows the subgroup's description and carries its code as data. The current code is
    // then selected, or -1 when the group has no such subgroup.
    for (const auto& [codigo, descricao] : TConsultasCadProdutoECom(ConexaoPrincipal()).SubGrupos(CodGrupo->text().trimmed()))
        MostraSubGrupo->addItem(descricao, codigo);
    MostraSubGrupo->setCurrentIndex(MostraSubGrupo->findData(CodSubGrupo->text().trimmed()));
}

bool TFCadProdutoECom::CodGrupoExit2()
{
    QString codigo = CodGrupo->text().trimmed();
    if (codigo.isEmpty()) {
        // An empty group with Enter opens the group search and keeps focus here. An empty group
        // left any other way passes.
        if (UltimaTecla == Tecla::Enter && CodGrupo->isEnabled()) {
            const TResultadoPesquisa r = FEscolhePesquisa<TFFiltroGr>(this, ResultadoFiltroGr());
            CodGrupo->setText(r.Codigo);
            MostraGrupo->setText(r.Descricao);
            CodGrupo->setFocus();
            return false;
        }
        return true;
    }
    // Padded to 3 digits, as subgroup codes are.
    codigo = ZeroEsquerda(codigo, 3);
    CodGrupo->setText(codigo);
    const auto descricao = TConsultasCadProdutoECom(ConexaoPrincipal()).DescricaoGrupo(codigo);
    if (!descricao)
        return Falha(CodGrupo, QStringLiteral("Não existem grupos cadastrados com esse código."));
    MostraGrupo->setText(*descricao);
    CarregaSubGrupos();
    // The characteristics are reloaded only when the group differs from the one shown. Leaving the
    // same group again keeps the edits made in the characteristics grid.
    if (codigo != m_grupoMostrado) {
        m_grupoMostrado = codigo;
        m_dadosCaracte.ListaPorGrupoProduto(codigo, CodProd->text().trimmed(), false, m_caracteristicas);
        m_gridCaracte->CodGrupo = codigo;
        m_gridCaracte->MostraCaracteristicas(m_caracteristicas);
    }
    return true;
}

bool TFCadProdutoECom::CodSubGrupoExit2()
{
    // The subgroup is optional. Once given, it must be one of the subgroups of the current group.
    if (!CodSubGrupo->isEnabled() || CodSubGrupo->text().trimmed().isEmpty())
        return true;
    const QString codigo = ZeroEsquerda(CodSubGrupo->text().trimmed(), 3);
    CodSubGrupo->setText(codigo);
    CarregaSubGrupos();
    if (MostraSubGrupo->findData(codigo) < 0) {
        CodSubGrupo->clear();
        return Falha(CodSubGrupo, QStringLiteral("Subgrupo não cadastrado para grupo."));
    }
    return true;
}

bool TFCadProdutoECom::CodFabricExit2()
{
    if (!CodFabric->isEnabled())
        return true;
    QString codigo = CodFabric->text().trimmed();
    // The manufacturer is required. Enter on an empty code opens the search instead of refusing.
    if (codigo.isEmpty()) {
        if (UltimaTecla == Tecla::Enter) {
            const TResultadoPesquisa r = FEscolhePesquisa<TFFiltroFabr>(this, ResultadoFiltroFabr());
            CodFabric->setText(r.Codigo);
            MostraFabricante->setText(r.Descricao);
            CodFabric->setFocus();
            return false;
        }
        return Falha(CodFabric, QStringLiteral("Fabricante não pode ficar em branco!"));
    }
    // Padded to 5 digits.
    codigo = ZeroEsquerda(codigo, 5);
    CodFabric->setText(codigo);
    const auto descricao = TConsultasCadProdutoECom(ConexaoPrincipal()).DescricaoFabricante(codigo);
    if (!descricao) {
        CodFabric->clear();
        MostraFabricante->clear();
        return Falha(CodFabric, QStringLiteral("Fabricante não cadastrado!"));
    }
    MostraFabricante->setText(*descricao);
    return true;
}

bool TFCadProdutoECom::PrecoCheioExit2()
{
    const QString falha = VerificacoesProdutoECom::PrecoCheio(PrecoCheio->Valor());
    if (!falha.isEmpty()) {
        // A refused full price is reset to the sale price before the message.
        PrecoCheio->SetValor(PrecoPor->Valor());
        return Falha(PrecoCheio, falha);
    }
    // Enter on a valid full price jumps to the presentation page's title. TrataTecla sees the
    // focus moved and skips the base handling.
    if (UltimaTecla == Tecla::Enter && focusWidget() == PrecoCheio) {
        m_paginas->setCurrentIndex(1);
        m_paginasECom->setCurrentWidget(m_pgApresentacao);
        TituloProd->setFocus();
    }
    return true;
}

bool TFCadProdutoECom::PrecoPorExit2()
{
    return Recusa(PrecoPor, VerificacoesProdutoECom::PrecoPor(PrecoPor->Valor(), PrecoCheio->Valor()));
}

bool TFCadProdutoECom::TipoProdWebExit2()
{
    // A refused kind falls back to "1", which the mirror shows as "Produto".
    return Recusa(TipoProdWeb, VerificacoesProdutoECom::TipoProduto(Inteiro(TipoProdWeb), MostraTipoProdWeb->count()),
                  QStringLiteral("1"));
}

bool TFCadProdutoECom::PresenteExit2()
{
    // A refused gift value falls back to "2", which the mirror shows as "Não".
    return Recusa(Presente, VerificacoesProdutoECom::Presente(Inteiro(Presente)), QStringLiteral("2"));
}

bool TFCadProdutoECom::PesoProdExit2() { return Recusa(PesoProd, VerificacoesProdutoECom::Peso(PesoProd->Valor())); }

bool TFCadProdutoECom::ValidaNaoNegativo(TEditNumerico* campo, const QString& nome)
{
    return Recusa(campo, VerificacoesProdutoECom::NaoNegativo(campo->Valor(), nome));
}

bool TFCadProdutoECom::ValidaNaoNegativoInteiro(QLineEdit* campo, const QString& nome)
{
    return Recusa(campo, VerificacoesProdutoECom::NaoNegativo(Inteiro(campo), nome));
}

// A value refused: the field shows `texto` (empty: cleared) and keeps the focus.
bool TFCadProdutoECom::Recusa(QLineEdit* campo, const QString& falha, const QString& texto)
{
    // An empty message means the value is accepted.
    if (falha.isEmpty())
        return true;
    campo->setText(texto);
    return Falha(campo, falha);
}

bool TFCadProdutoECom::PodeConfirmar()
{
    // The fields' checks in the order they were declared.
    for (const auto& [campo, verifica] : m_verificacoes)
        if (!verifica())
            return false;
    // The characteristics grid is checked after every field check, and the SKU grid only when its
    // tab is visible. The grid's page is shown before focusing it.
    if (!m_gridCaracte->ValidaGrade()) {
        MostraPagina(GridCaracteGrupo);
        GridCaracteGrupo->setFocus();
        return false;
    }
    if (m_skuVisivel && !m_gridSku->ValidaGrade()) {
        MostraPagina(GridSKU);
        GridSKU->setFocus();
        return false;
    }
    return true;
}

// ---- record and screen ------------------------------------------------

const TFCadProdutoECom::TCampoRegistro<QLineEdit, TProdutoEComReferencia, QString>
    TFCadProdutoECom::CamposReferencia[5] = {
        {&TFCadProdutoECom::CodProd, &TProdutoEComReferencia::CodProd, nullptr},
        {&TFCadProdutoECom::RefFabricante, &TProdutoEComReferencia::RefFabricante, nullptr},
        {&TFCadProdutoECom::CodGrupo, &TProdutoEComReferencia::CodGrupo, nullptr},
        {&TFCadProdutoECom::CodSubGrupo, &TProdutoEComReferencia::CodSubGrupo, nullptr},
        {&TFCadProdutoECom::CodFabric, &TProdutoEComReferencia::CodFabricante, nullptr},
};
// No entry here has a check, so every name is null.
const TFCadProdutoECom::TCampoRegistro<QLineEdit, TProdutoECom, QString> TFCadProdutoECom::CamposTexto[3] = {
    {&TFCadProdutoECom::TituloProd, &TProdutoECom::TituloProd, nullptr},
    {&TFCadProdutoECom::Modelo, &TProdutoECom::Modelo, nullptr},
    {&TFCadProdutoECom::URLVideo, &TProdutoECom::URLVideo, nullptr},
};
// Entries with a name get the non-negative check in the constructor. Weight has a null name
// because PesoProdExit2 checks it.
const TFCadProdutoECom::TCampoRegistro<TEditNumerico, TProdutoECom, double> TFCadProdutoECom::CamposMedida[8] = {
    {&TFCadProdutoECom::PesoProd, &TProdutoECom::PesoProd, nullptr},
    {&TFCadProdutoECom::AlturaProd, &TProdutoECom::AlturaProd, "Altura do produto"},
    {&TFCadProdutoECom::LarguraProd, &TProdutoECom::LarguraProd, "Largura do produto"},
    {&TFCadProdutoECom::ProfundidadeProd, &TProdutoECom::ProfundidadeProd, "Profundidade do produto"},
    {&TFCadProdutoECom::PesoEmbalagemProd, &TProdutoECom::PesoEmbalagemProd, "Peso da embalagem"},
    {&TFCadProdutoECom::AlturaEmbalagemProd, &TProdutoECom::AlturaEmbalagemProd, "Altura da embalagem"},
    {&TFCadProdutoECom::LarguraEmbalagemProd, &TProdutoECom::LarguraEmbalagemProd, "Largura da embalagem"},
    {&TFCadProdutoECom::ProfundidadeEmbalagemProd, &TProdutoECom::ProfundidadeEmbalagemProd,
     "Profundidade da embalagem"},
};
// Kind and gift have null names because their own Exit2 checks cover them. The named two get the
// whole-number non-negative check.
const TFCadProdutoECom::TCampoRegistro<QLineEdit, TProdutoECom, int> TFCadProdutoECom::CamposInteiro[4] = {
    {&TFCadProdutoECom::TipoProdWeb, &TProdutoECom::TipoProdWeb, nullptr},
    {&TFCadProdutoECom::Presente, &TProdutoECom::Presente, nullptr},
    {&TFCadProdutoECom::DiasEntregaProd, &TProdutoECom::DiasEntregaProd, "Quantidade de dias para entrega"},
    {&TFCadProdutoECom::QtdeMaxPorVenda, &TProdutoECom::QtdeMaxPorVenda, "Quantidade máxima para venda por pedido"},
};

void TFCadProdutoECom::MostraDados()
{
    const TProdutoEComReferencia& ref = m_registro.Referencia;
    for (const auto& c : CamposReferencia)
        (this->*c.campo)->setText((ref.*c.valor).trimmed());
    // The record keeps Ativo flags, and the boxes show their opposite, "Desativado".
    Desativado->setChecked(!ref.Ativo);
    DesativadoEcom->setChecked(!ref.AtivoECom);
    // The shown group is remembered, so CodGrupoExit2 reloads characteristics only after a real
    // change. A code with no description shows an empty one.
    m_grupoMostrado = CodGrupo->text();
    const TConsultasCadProdutoECom consultas(ConexaoPrincipal());
    MostraGrupo->setText(consultas.DescricaoGrupo(m_grupoMostrado).value_or(QString()));
    CarregaSubGrupos();
    MostraFabricante->setText(consultas.DescricaoFabricante(CodFabric->text()).value_or(QString()));
    PrecoPor->SetValor(ref.PrecoPor);
    PrecoCheio->SetValor(ref.PrecoCheio);
    for (const auto& c : CamposTexto)
        (this->*c.campo)->setText(m_registro.*c.valor);
    for (const auto& c : CamposMedida)
        (this->*c.campo)->SetValor(m_registro.*c.valor);
    for (const auto& c : CamposInteiro)
        (this->*c.campo)->setText(QString::number(m_registro.*c.valor));
    DescricaoECom->DefineHTML(m_registro.DescricaoECom);
    CaracteECom->DefineHTML(m_registro.CaracteECom);

    // The characteristics come by product here, while a group change lists them by group.
    m_dadosCaracte.ListaPorProduto(ref.CodProd, m_caracteristicas, false);
    m_gridCaracte->CodProd = ref.CodProd;
    m_gridCaracte->CodGrupo = m_grupoMostrado;
    m_gridCaracte->MostraCaracteristicas(m_caracteristicas);
    if (m_skuVisivel) {
        m_dados.CarregaSKUsDaFamilia(m_registro, m_skus);
        m_gridSku->CodProd = ref.CodProd;
        m_gridSku->MostraSKUs(m_skus);
    }
}

void TFCadProdutoECom::ColetaDados()
{
    TProdutoEComReferencia& ref = m_registro.Referencia;
    for (const auto& c : CamposReferencia)
        ref.*c.valor = (this->*c.campo)->text().trimmed();
    // The Ativo flags are stored as the opposite of the boxes, as MostraDados reads them.
    ref.Ativo = !Desativado->isChecked();
    ref.AtivoECom = !DesativadoEcom->isChecked();
    ref.PrecoPor = PrecoPor->Valor();
    ref.PrecoCheio = PrecoCheio->Valor();
    for (const auto& c : CamposTexto)
        m_registro.*c.valor = (this->*c.campo)->text().trimmed();
    for (const auto& c : CamposMedida)
        m_registro.*c.valor = (this->*c.campo)->Valor();
    for (const auto& c : CamposInteiro)
        m_registro.*c.valor = Inteiro(this->*c.campo);
    m_registro.DescricaoECom = DescricaoECom->LeHTML();
    m_registro.CaracteECom = CaracteECom->LeHTML();
    m_gridCaracte->CodProd = ref.CodProd;
    m_gridCaracte->CodGrupo = ref.CodGrupo;
    m_gridCaracte->ColetaCaracteristicas(m_caracteristicas);
    // The SKUs are emptied and, when the tab is visible, the family is reloaded from the database
    // before the grid's edits are applied over it. With the tab hidden, an empty SKU list is
    // saved.
    m_skus.Limpa();
    if (m_skuVisivel) {
        m_dados.CarregaSKUsDaFamilia(m_registro, m_skus);
        m_gridSku->ColetaSKUs(m_skus);
    }
}

void TFCadProdutoECom::AntesGravar()
{
    ColetaDados();
    // The save takes whether SKUs are used, whether the product is deactivated for e-commerce and
    // whether this is an alteration. Its message is kept for Confirma.
    m_mensagemSucesso = TGravacaoProdutoECom(m_dados, m_dadosCaracte)
                            .Grava(m_registro, m_caracteristicas, m_skus,
                                   {m_skuVisivel, DesativadoEcom->isChecked(), Opcao == TOpcao::Alteracao});
}

void TFCadProdutoECom::Confirma()
{
    // Cells being edited are ended first, so their values reach the grids before Ok runs.
    m_gridCaracte->SaiDaEdicao();
    m_gridSku->SaiDaEdicao();
    try {
        if (!Ok())
            return;
    } catch (const std::exception& e) {
        // An exception is shown and the screen stays as it is, with no success message.
        MsgAlerta(QString::fromUtf8(e.what()));
        return;
    }
    MsgInformacao(m_mensagemSucesso);
    RegistroExibido = false;
    // After a save, the same option starts over.
    ExecutaOpcao(Opcao);
}

// The flag is not used. An error is only shown.
void TFCadProdutoECom::ExcluiRegistro(bool)
{
    if (!MsgPergunta(QStringLiteral("Deseja excluir os dados de E-Commerce deste produto?")))
        return;
    try {
        TGravacaoProdutoECom(m_dados, m_dadosCaracte).Exclui(ConexaoPrincipal(), CodProd->text().trimmed());
    } catch (const std::exception& e) {
        MsgAlerta(QString::fromUtf8(e.what()));
    }
}

void TFCadProdutoECom::ExcluiNoECommerce()
{
    if (!MsgPergunta(QStringLiteral("Deseja excluir este produto do sistema de E-Commerce?")))
        return;
    try {
        TGravacaoProdutoECom(m_dados, m_dadosCaracte).MarcaExclusaoRemota(ConexaoPrincipal(), CodProd->text().trimmed());
    } catch (const std::exception& e) {
        MsgAlerta(QString::fromUtf8(e.what()));
    }
    // The screen is cancelled once the user agrees, even after an error.
    Cancelar();
}

// ---- listing and search ------------------------------------------------

bool TFCadProdutoECom::FiltraListagem()
{
    // The old listing is cleared first, so cancelling the prompt leaves it empty.
    m_cdsListagem->EmptyTable();
    m_listagem.clear();
    m_linhaListagem = -1;
    QString filtro;
    if (!PerguntaValor(QStringLiteral("Filtragem"),
                       QStringLiteral("Informe um trecho da descrição ou título do produto que deseja pesquisar."),
                       filtro))
        return false;
    // The typed text is trimmed and upper-cased before the search.
    m_listagem = m_dados.ListaProdutosECom(filtro.trimmed().toUpper());
    FPreencheListagemECom(*m_cdsListagem, m_listagem);
    m_cdsListagem->First();
    m_linhaListagem = m_listagem.isEmpty() ? -1 : 0;
    return true;
}

void TFCadProdutoECom::OpcaoPesquisa()
{
    // Cancelling the prompt, or a search that finds nothing, cancels the option.
    if (!FiltraListagem()) {
        Cancelar();
        return;
    }
    if (m_listagem.isEmpty()) {
        MsgAviso(QStringLiteral("Não há dados para serem listados."));
        Cancelar();
        return;
    }
    TFrmCadastroBasico::OpcaoPesquisa();
    if (QAbstractItemView* g = GradePesquisa())
        g->setCurrentIndex(g->model()->index(0, 0));
}

void TFCadProdutoECom::SelecionaPesquisa()
{
    TFrmCadastroBasico::SelecionaPesquisa();
    // The grid's current record number becomes the listing index.
    m_linhaListagem = m_cdsListagem->RecNo();
    MostraLinhaListagem();
}

void TFCadProdutoECom::MostraLinhaListagem()
{
    // An index outside the listing shows nothing.
    if (m_linhaListagem < 0 || m_linhaListagem >= m_listagem.size())
        return;
    CodProd->setText(m_listagem.at(m_linhaListagem).value(QStringLiteral("CODPROD")).toString().trimmed());
    MostraRegistro();
}

void TFCadProdutoECom::MostraRegistro()
{
    try {
        m_dados.CarregaProduto(CodProd->text().trimmed(), m_registro);
    } catch (const std::exception& e) {
        MsgAviso(QString::fromUtf8(e.what()));
        return;
    }
    // The option is set to Consulta directly, without ExecutaOpcao, so the listing stays.
    Opcao = TOpcao::Consulta;
    RegistroExibido = true;
    MostraDados();
    HabilitaCampos(false);
    CodProd->setEnabled(false);
    btExcluiNoECommerce->setEnabled(NivelAcesso() == QLatin1String("3"));
}

void TFCadProdutoECom::ProximoRegistro()
{
    if (m_listagem.isEmpty())
        return;
    // Moving forward wraps around: with three rows, index 2 goes to 0.
    m_linhaListagem = (m_linhaListagem + 1) % int(m_listagem.size());
    MostraLinhaListagem();
}

void TFCadProdutoECom::RegistroAnterior()
{
    if (m_listagem.isEmpty())
        return;
    // Moving back from the first row, or from no row (-1), goes to the last.
    m_linhaListagem = m_linhaListagem <= 0 ? int(m_listagem.size()) - 1 : m_linhaListagem - 1;
    MostraLinhaListagem();
}

void TFCadProdutoECom::ImprimeRelatorio()
{
    TConexao* conexao = ConexaoPrincipal();
    {
        // The print dialog lives only in this block, so it is gone before its answer is read.
        TTelaImp tela(this, conexao);
        tela.setObjectName(QStringLiteral("TelaImp"));
        tela.NomeRelatorio = objectName();
        ExecutaDialogo(&tela);
    }
    const TRespostaImpressao resposta = FRespostaImpressao();
    if (resposta == TRespostaImpressao::Cancela)
        return;
    // The listing to print comes from a new filter prompt. Cancelling it prints nothing.
    if (!FiltraListagem())
        return;
    PImprimeListagemECom(conexao, objectName(), resposta == TRespostaImpressao::Visualiza, m_listagem);
}
