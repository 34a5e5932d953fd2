/*
 * Edits one print layout: the NF, the sales document (pdv) or the services block, chosen by the
 * constructor flags. The window has three pages. Campos holds two lists, the printed fields in
 * order and the available ones. Tabulação holds one row of spin boxes per printed field, 30 to a
 * sheet, plus the settings panel of the chosen layout. Cadastro de Campos registers the fields.
 * CarregaLayout builds the TArquivoTabulacaoNF and fills the lists, PGeraTabulacao copies each
 * printed field's row into its slot, and BtAceitaClick reads slots and settings back into the
 * matching PGravaTabulacao* call. The static tables pair each control with its setting row and
 * struct field, so showing and reading walk the same entries, while m_gerado tells the Campos page
 * when the lists must be refreshed.
 */
#include "invoicing/layouts/FTabNF.h"

#include "core/ui/AreaRolagem.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include "core/Acessos.h"
#include "core/ui/AcessosTela.h"
#include "core/Catalogo.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Setting row name: electronic branches write it as chosen on opening, and it feeds the
// single-invoice mark.
const QString kGeraNotaUnica = QStringLiteral("Gera Nota Unica");
// Setting row whose column fills the subtotal column box when the subtotal mark is ticked.
const QString kSubtotal = QStringLiteral("SubTotalizar ICMS");

// The name lets AtribuiDeclarados and the slot lookups find the box. The size and decimals boxes
// pass -9999, so a negative value can be typed and is then caught by NumeroExit2.
QSpinBox* NumeroFTabNF(QWidget* pai, const QString& nome, int minimo = 0)
{
    auto* s = new QSpinBox(pai);
    s->setObjectName(nome);
    s->setRange(minimo, 9999);
    return s;
}

// Marks of which at most one is ticked: ticking one unticks the others.
void MarcasExclusivasTabNF(const QList<QCheckBox*>& marcas)
{
    // The lambda copies the list and uses the mark itself as context, so each connection lasts as
    // long as its mark.
    for (QCheckBox* ck : marcas)
        QObject::connect(ck, &QCheckBox::toggled, ck, [marcas, ck](bool marcado) {
            // Unticking touches no other mark, so all of them may end up unticked, which the
            // readers turn into order 0.
            if (!marcado)
                return;
            for (QCheckBox* outro : marcas)
                if (outro != ck)
                    outro->setChecked(false);
        });
}

// Not auto-default, so giving it the focus does not make it the button that Enter presses.
QPushButton* Botao(QWidget* pai, const QString& nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}


// The "Campos" page: the two lists (printed, in order, and not printed)
// with the buttons that move fields between them.
const TItemPagina kCamposTabNF[] = {
    {TDefBotao(QStringLiteral("<"), QStringLiteral("BtEsq")), {1, 1}},
    {TDefBotao(QStringLiteral(">"), QStringLiteral("BtDir")), {2, 1}},
    {TDefBotao(QStringLiteral("<<"), QStringLiteral("BtIncluiTodos")).Dica(QStringLiteral("Inclui Todos")), {3, 1}},
    {TDefBotao(QStringLiteral(">>"), QStringLiteral("BtExcluiTodos")).Dica(QStringLiteral("Exclui Todos")), {4, 1}},
    {TDefBotao(QStringLiteral("▲"), QStringLiteral("SpinButton1Up")), {5, 1}},
    {TDefBotao(QStringLiteral("▼"), QStringLiteral("SpinButton1Down")), {6, 1}},
    {TDefBotao(QStringLiteral("Gera Tabulação"), QStringLiteral("BtGerarTab")), {7, 0}},
    {TDefRotulo(QStringLiteral("LbImpressos"), QStringLiteral("Campos que serão Impressos na Ordem Correta")), {0, 0}},
    {TDefRotulo(QStringLiteral("LbNaoImpressos"), QStringLiteral("Campos que não serão Impressos")), {0, 2}},
};


// The "Cadastro de Campos" page: each field's label before it, the size and
// the decimals (made apart) in rows 2 and 3, the kind in row 6.
TDefCampo CampoCadastroTabNF(const char* rotulo, const char* nome, int tamanho)
{
    // The label is decoded as UTF-8 because it carries accents; object names are plain Latin-1.
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Tamanho(tamanho);
}
// Name and label go in rows 0 and 1, and the key and source table in rows 7 to 10. The size box
// and the decimals box are added apart in MontaCadastro, next to their marks in column 2.
const TItemPagina kCadastroTabNF[] = {
    {CampoCadastroTabNF("Nome", "Nome", 20), {0, 0}},
    {CampoCadastroTabNF("Rótulo", "Rotulo", 160), {1, 0}},
    {CampoCadastroTabNF("Tabela da Chave", "TabelaChave", 20), {7, 0}},
    {CampoCadastroTabNF("Campo da Chave", "CampoChave", 20), {8, 0}},
    {CampoCadastroTabNF("Tabela", "Tabela", 20), {9, 0}},
    {CampoCadastroTabNF("Campo", "Campo", 20), {10, 0}},
    {TDefCaixa(QStringLiteral("Importa Tamanho"), QStringLiteral("CheckTamanho")), {2, 2}},
};
// CarregaLayout hides the two page flags outside the sales document and shows the asterisks mark
// only where a single invoice applies.
const TItemPagina kMarcasCadastroTabNF[] = {
    {TDefCaixa(QStringLiteral("É um Dado do Produto"), QStringLiteral("CheckDadoProduto")), {4, 1}},
    {TDefCaixa(QStringLiteral("Preenche c/Asteriscos"), QStringLiteral("ckPreencheComAsteriscos")), {4, 2}},
    {TDefCaixa(QStringLiteral("Imprimir apenas na primeira página."), QStringLiteral("SoImprimeNaPrimeira")), {5, 1}},
    {TDefCaixa(QStringLiteral("Imprimir apenas na última página."), QStringLiteral("DadoUltimaPagina")), {5, 2}},
};
// The memory fields to pick a name from (over the name's row) and the
// registered fields' grid.
const TItemPagina kListasCadastroTabNF[] = {
    {TDefCombo(QString(), QStringLiteral("MostraCamposMemoria"), {}, {}), {0, 2}},
    {TDefGrade(QStringLiteral("GridCampos"), {QStringLiteral("Nome"), QStringLiteral("Tamanho"),
                                              QStringLiteral("Casas Decimais"), QStringLiteral("Tabela"),
                                              QStringLiteral("Campo")}),
     {11, 0, 1, 3}},
};
// No grid place is given; these buttons are declared into their own row widget in MontaCadastro.
TItemPagina BotaoCadastroTabNF(const char* texto, const char* nome, const char* dica = "")
{
    return {TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome)).Dica(QString::fromUtf8(dica))};
}
// The F-key hints match what TeclaFuncao presses on the register page: F2, F3, F4 and F8.
const TItemPagina kBotoesCadastroTabNF[] = {
    BotaoCadastroTabNF("Incluir", "BtInc", "Incluir (F2)"),
    BotaoCadastroTabNF("Alterar", "BtAlt", "Alterar (F3)"),
    BotaoCadastroTabNF("Excluir", "BtExc", "Excluir (F4)"),
    BotaoCadastroTabNF("Pesquisar", "BtPesq", "Pesquisar Campos (F8)"),
    BotaoCadastroTabNF("OK", "BtOk"),
    BotaoCadastroTabNF("Cancelar", "BtCancelar"),
    BotaoCadastroTabNF("Anterior", "BtAnterior"),
    BotaoCadastroTabNF("Próximo", "BtProximo"),
};


// The settings of the sales-document layout below its sizes: the marks and
// the print order (one of five).
TItemPagina MarcaTabNF(const char* texto, const char* nome, int linha, int coluna)
{
    return {TDefCaixa(QString::fromUtf8(texto), QString::fromLatin1(nome)), {linha, coluna}};
}
// Order matters: entries 3 to 7 are taken by marcas.mid(3, 5) in MontaAjustesPdv, so the first
// order mark stands for OrdemImpressao 1 and the fifth for 5.
const TItemPagina kMarcasPdvTabNF[] = {
    MarcaTabNF("Valor Unitário sem desconto", "CheckDescontoPdv", 2, 0),
    MarcaTabNF("Imprimir Produtos de Troca", "CkImpProdTroca", 2, 2),
    MarcaTabNF("Avançar Página ao Terminar um Pedido", "CkPularPagina", 3, 0),
    MarcaTabNF("Codigo", "CkCodigoPdv", 5, 0),
    MarcaTabNF("Alfabética", "CkAlfaPdv", 5, 1),
    MarcaTabNF("Referência", "CkRef", 5, 2),
    MarcaTabNF("Localização (código)", "CkLocalizacao", 6, 0),
    MarcaTabNF("Localização (descrição)", "CkLocalizacaoDesc", 6, 1),
    {TDefRotulo(QStringLiteral("LbOrdemPdv"), QStringLiteral("Ordem de Impressão do PDV")), {4, 0}},
};

// The settings of the NF layout below its fields: the numbers (made apart,
// with their labels) and the marks.
const TItemPagina kMarcasAjustesNF[] = {
    MarcaTabNF("Formulário Contínuo", "CheckFormCont", 2, 2),
    MarcaTabNF("Valor Unitário sem desconto", "CheckDesconto", 3, 0),
    MarcaTabNF("Total Item sem Desconto", "CheckTotItemDesconto", 3, 2),
    MarcaTabNF("Agrupar Grades na NF Normal", "ckAgrupGrade", 4, 0),
    MarcaTabNF("Subtotalizar itens por aliq. icms", "CbSubtotalICMS", 4, 2),
    MarcaTabNF("Nota Única p/Todos os Campos", "ckNotaUnica", 5, 0),
    MarcaTabNF("Codigo", "CkCodigo", 6, 1),
    MarcaTabNF("Alfabética", "CkAlfa", 6, 2),
    {TDefRotulo(QStringLiteral("LbOrdemNF"), QStringLiteral("Ordem de Impressão do Pedido")), {6, 0}},
};

} // namespace

// The numbers of the NF settings, each with its label before it (the
// column of the subtotal without one).
const TFTabNF::TNumeroAjuste TFTabNF::kNumerosAjustesNF[] = {
    {"Qtd. De Itens", "QtdItens", &TFTabNF::m_qtdItens, {0, 0}},
    {"Linhas Entre NF", "LinhasEntreNF", &TFTabNF::m_linhasEntreNF, {0, 2}},
    {"Qtd. Linhas Adic.", "QtdLinhasAdic", &TFTabNF::m_qtdLinhasAdic, {1, 0}},
    {"Qtd. Colunas Adic.", "QtdColunasAdic", &TFTabNF::m_qtdColunasAdic, {1, 2}},
    {"Linha Peso/Adic.", "LinhasPesoAdic", &TFTabNF::m_linhasPesoAdic, {2, 0}},
    {"", "ColunaSubTotal", &TFTabNF::m_colunaSubTotal, {4, 3}},
};
// Each entry holds the legend, the spin box's object name, the member that receives the box and
// its grid place, all consumed by DeclaraNumeros.
const TFTabNF::TNumeroAjuste TFTabNF::kNumerosAjustesPdv[] = {
    {"Qtd. De Itens", "PdvQtdItens", &TFTabNF::m_pdvQtdItens, {0, 0}},
    {"Qtd. De Itens cabeçalho", "QtdItensCabec", &TFTabNF::m_qtdItensCabec, {0, 2}},
    {"Qtd. De Itens rodapé", "QtdItensRodape", &TFTabNF::m_qtdItensRodape, {1, 0}},
    {"Tamanho da linha", "TamanhoLinha", &TFTabNF::m_tamanhoLinha, {1, 2}},
};
// The services panel holds only these two numbers and no marks.
const TFTabNF::TNumeroAjuste TFTabNF::kNumerosAjustesServ[] = {
    {"Quantidade de itens", "QtdItensServico", &TFTabNF::m_servQtdItens, {0, 0}},
    {"Linha inicial dos itens", "LinhaInicial", &TFTabNF::m_linhaInicial, {0, 2}},
};

// Must run before any MostraNumeros or LeControles that reaches the same members, since it is what
// creates the boxes.
void TFTabNF::DeclaraNumeros(TDeclaraPagina& pagina, std::span<const TNumeroAjuste> numeros)
{
    for (const auto& [legenda, nome, caixa, lugar] : numeros) {
        // The member pointer stores the new box in the form, so the setting tables below can reach
        // it later.
        this->*caixa = NumeroFTabNF(pagina.pagina, QString::fromLatin1(nome));
        pagina.Em(this->*caixa, QString::fromUtf8(legenda), lugar);
    }
}

// The setting rows of each layout and the controls of its Tabulação page.
const TFTabNF::TNumeroFixo<TAjustesTabulacaoNF> TFTabNF::kNumerosNF[] = {
    {"Qtd. De Itens", &TFTabNF::m_qtdItens, &TAjustesTabulacaoNF::QtdItens},
    {"Linhas Entre NF", &TFTabNF::m_linhasEntreNF, &TAjustesTabulacaoNF::LinhasEntreNF},
    {"Qtd. Linhas Adic.", &TFTabNF::m_qtdLinhasAdic, &TAjustesTabulacaoNF::QtdLinhasAdic},
    {"Qtd. Colunas Adic.", &TFTabNF::m_qtdColunasAdic, &TAjustesTabulacaoNF::QtdColunasAdic},
    {"Linha Peso/Adic.", &TFTabNF::m_linhasPesoAdic, &TAjustesTabulacaoNF::LinhaPesoAdic},
};
// The names are setting rows read and written by FLeCampoBooleanoFixo and the PGrava* calls. The
// print order is not here: it comes from the Codigo and Alfabética marks.
const TFTabNF::TMarcaFixa<TAjustesTabulacaoNF> TFTabNF::kMarcasNF[] = {
    {"Formulario Continuo", &TFTabNF::m_formCont, &TAjustesTabulacaoNF::FormularioContinuo},
    {"Agrupa Grades", &TFTabNF::m_agrupGrade, &TAjustesTabulacaoNF::AgrupaGrades},
    {"SubTotalizar ICMS", &TFTabNF::m_subtotalIcms, &TAjustesTabulacaoNF::SubtotalIcms},
    {"Gera Nota Unica", &TFTabNF::m_notaUnica, &TAjustesTabulacaoNF::NotaUnica},
    {"Valor Unitario Desc", &TFTabNF::m_desconto, &TAjustesTabulacaoNF::ValorUnitarioDesc},
    {"Total Item Desc", &TFTabNF::m_totItemDesconto, &TAjustesTabulacaoNF::TotalItemDesc},
};
// These names are setting rows, which differ from the object names in kNumerosAjustesPdv.
const TFTabNF::TNumeroFixo<TAjustesTabulacaoPdv> TFTabNF::kNumerosPdv[] = {
    {"Qtd. De Itens", &TFTabNF::m_pdvQtdItens, &TAjustesTabulacaoPdv::QtdItens},
    {"Qtd. De Itens Cabec", &TFTabNF::m_qtdItensCabec, &TAjustesTabulacaoPdv::QtdItensCabec},
    {"Qtd. De Itens Rodape", &TFTabNF::m_qtdItensRodape, &TAjustesTabulacaoPdv::QtdItensRodape},
    {"Tamanho da Linha", &TFTabNF::m_tamanhoLinha, &TAjustesTabulacaoPdv::TamanhoLinha},
};
// Setting rows of the services layout, read by MostraNumeros and written through
// PGravaTabulacaoServ.
const TFTabNF::TNumeroFixo<TAjustesTabulacaoServ> TFTabNF::kNumerosServ[] = {
    {"QuantidadeItens", &TFTabNF::m_servQtdItens, &TAjustesTabulacaoServ::QuantidadeItens},
    {"LinhaInicialItens", &TFTabNF::m_linhaInicial, &TAjustesTabulacaoServ::LinhaInicialItens},
};
// The five print-order marks are not listed here; BtAceitaClick and CarregaLayout handle them
// through m_ordemPdv.
const TFTabNF::TMarcaFixa<TAjustesTabulacaoPdv> TFTabNF::kMarcasPdv[] = {
    {"Valor Unitario Desc", &TFTabNF::m_pdvDesconto, &TAjustesTabulacaoPdv::ValorUnitarioDesc},
    {"ImpProdTroca", &TFTabNF::m_impProdTroca, &TAjustesTabulacaoPdv::ImpProdTroca},
    {"Pular Pagina", &TFTabNF::m_pularPagina, &TAjustesTabulacaoPdv::PularPagina},
};

// Shows each setting row's size in its box. With soExistentes, a row missing from the
// sales-document table is skipped, and its box keeps whatever value it already holds.
template <class A>
void TFTabNF::MostraNumeros(std::span<const TNumeroFixo<A>> numeros, bool soExistentes)
{
    for (const TNumeroFixo<A>& n : numeros)
        if (!soExistentes || m_arquivo->FExisteCampoFixoPdv(QString::fromUtf8(n.nome)))
            (this->*n.caixa)->setValue(m_arquivo->FLeTamanhoCampoFixo(QString::fromUtf8(n.nome)));
}

// Reads each row's chosen flag into its mark, which fires the marks' toggled handlers.
template <class A>
void TFTabNF::MostraMarcas(std::span<const TMarcaFixa<A>> marcas)
{
    for (const TMarcaFixa<A>& m : marcas)
        (this->*m.caixa)->setChecked(m_arquivo->FLeCampoBooleanoFixo(QString::fromUtf8(m.nome)));
}

// The reverse of MostraNumeros and MostraMarcas over the same tables, so every control shown is
// also written.
template <class A>
void TFTabNF::LeControles(A& ajustes, std::span<const TNumeroFixo<A>> numeros,
                          std::span<const TMarcaFixa<A>> marcas) const
{
    for (const TNumeroFixo<A>& n : numeros)
        ajustes.*n.campo = (this->*n.caixa)->value();
    for (const TMarcaFixa<A>& m : marcas)
        ajustes.*m.campo = (this->*m.caixa)->isChecked();
}

// FBotoesCadastroTabNF decides which buttons are enabled from the state, the form's permission
// level and the operation. This method only applies its answer, in an order chosen per state.
void TFTabNF::MostraBotoesCadastro(TEstadoCadastroTabNF estado, TOpcao operacao)
{
    const TBotoesOpcao b = FBotoesCadastroTabNF(estado, NivelPermissaoForm(this), operacao);
    const std::pair<QPushButton*, bool> botoes[] = {{m_btInc, b.inclusao},   {m_btAlt, b.alteracao},
                                                    {m_btExc, b.exclusao},   {m_btPesq, b.pesquisa},
                                                    {m_btOk, b.ok},          {m_btCancel, b.cancelar},
                                                    {m_btAnterior, b.anterior}, {m_btProximo, b.proximo}};
    // Each state sets them in its own order: a focused button disabled hands
    // the focus to the next enabled one, and the page scrolls to it.
    static const int kOrdem[][8] = {{4, 5, 6, 7, 0, 1, 2, 3},  // Ocioso
                                    {5, 0, 1, 2, 3, 6, 7, 4},  // Editando
                                    {0, 1, 2, 3, 4, 5, 6, 7},  // Pesquisando
                                    {0, 3, 4, 5, 6, 7, 1, 2}}; // Exibindo
    // int(estado) indexes kOrdem, so the states must keep the order Ocioso, Editando, Pesquisando,
    // Exibindo. The kOrdem rows list the button indices in the order the setEnabled calls are made
    // for each state.
    for (int i : kOrdem[int(estado)])
        botoes[i].first->setEnabled(botoes[i].second);
}

// With no flags, the NF layout is edited.
TFTabNF::TFTabNF(QWidget* pai) : TFTabNF(pai, false) {}

// notaUnica is the NF's single-invoice flag handed in by the caller. For the services layout it
// decides whether the asterisks mark applies.
TFTabNF::TFTabNF(QWidget* pai, bool pdv, bool servicos, bool notaUnica)
    : TFrmChildBasico(pai), m_pdv(pdv), m_serv(servicos), m_notaUnicaNF(notaUnica)
{
    setObjectName(Textos().Nome);
    setWindowTitle(Textos().Titulo);
    // The window frees itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    m_paginas = new QTabWidget;
    m_paginas->setObjectName(QStringLiteral("PageControl1"));
    // Taller than a 768-line screen: the pages scroll.
    layout->addWidget(new TAreaRolagem(m_paginas, this));
    // Page order is Campos, Tabulação, Cadastro. PageControl1Change tells them apart by widget,
    // not by index.
    m_tabCampos = new QWidget(m_paginas);
    m_tabCampos->setObjectName(QStringLiteral("TabCampos"));
    m_tabTab = new QWidget(m_paginas);
    m_tabTab->setObjectName(QStringLiteral("TabTab"));
    m_paginas->addTab(m_tabCampos, QStringLiteral("Campos"));
    m_paginas->addTab(m_tabTab, QStringLiteral("Tabulação"));
    m_tabCad = new QWidget(m_paginas);
    m_tabCad->setObjectName(QStringLiteral("TabCad"));
    m_paginas->addTab(m_tabCad, QStringLiteral("Cadastro de Campos"));
    // Order needed: MontaTabulacao creates m_notaUnica before MontaCadastro connects to it. All
    // three pages must exist before CarregaLayout touches m_asteriscos, m_soPrimeira and the
    // lists.
    MontaCampos(m_tabCampos);
    MontaTabulacao(m_tabTab);
    MontaCadastro(m_tabCad);
    connect(m_paginas, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    // The wait cursor covers the database reads done while loading.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CarregaLayout();
    QApplication::restoreOverrideCursor();
}

TConexao* TFTabNF::Conexao() const { return ConexaoPrincipal(); }

void TFTabNF::MontaCampos(QWidget* pagina)
{
    TDeclaraPagina p(pagina);
    QGridLayout* g = p.grade;
    m_mostraNota = new QListWidget(pagina);
    m_mostraNota->setObjectName(QStringLiteral("MostraNota"));
    m_mostraNomes = new QListWidget(pagina);
    m_mostraNomes->setObjectName(QStringLiteral("MostraNomes"));
    // Both lists span rows 1 to 6, with the move buttons between them in column 1.
    p.Em(m_mostraNota, {1, 0, 6, 1});
    p.Em(m_mostraNomes, {1, 2, 6, 1});
    QPushButton *esq, *dir, *todos, *nenhum, *sobe, *desce, *gera;
    // The names are matched to the declared widgets, which are assigned to the pointers in the
    // same order.
    AtribuiDeclarados(p.Declara(kCamposTabNF), {"BtEsq", "BtDir", "BtIncluiTodos", "BtExcluiTodos", "SpinButton1Up", "SpinButton1Down", "BtGerarTab"}, esq, dir, todos, nenhum, sobe, desce, gera);
    connect(esq, &QPushButton::clicked, this, [this] { BtEsqClick(); });
    // In the sales-document editor, fields move only through the buttons; double-clicking does
    // nothing there.
    connect(m_mostraNomes, &QListWidget::itemDoubleClicked, this, [this] {
        if (!m_pdv)
            BtEsqClick();
    });
    connect(dir, &QPushButton::clicked, this, [this] { BtDirClick(); });
    connect(m_mostraNota, &QListWidget::itemDoubleClicked, this, [this] {
        if (!m_pdv)
            BtDirClick();
    });
    if (m_pdv)
        g->addWidget(new QLabel(QStringLiteral("Obs. : Os campos que são dados de produto se movimentarão em bloco."),
                                pagina),
                     8, 0, 1, 3);
    connect(todos, &QPushButton::clicked, this, [this] { BtIncluiTodosClick(); });
    connect(nenhum, &QPushButton::clicked, this, [this] { BtExcluiTodosClick(); });
    // -1 moves the selected printed field up one place, +1 moves it down.
    connect(sobe, &QPushButton::clicked, this, [this] { MoveSelecionado(-1); });
    connect(desce, &QPushButton::clicked, this, [this] { MoveSelecionado(1); });
    connect(gera, &QPushButton::clicked, this, [this] { BtGerarTabClick(); });
}

void TFTabNF::MontaTabulacao(QWidget* pagina)
{
    auto* v = new QVBoxLayout(pagina);
    m_aviso = new QLabel(QStringLiteral("ATENÇÃO\nVocê não selecionou os campos a serem impressos na Nota Fiscal. "
                                        "Selecione-os na página CAMPOS e depois aperte o botão GERAR TABULAÇÃO"),
                         pagina);
    m_aviso->setObjectName(QStringLiteral("Aviso"));
    m_aviso->setWordWrap(true);
    v->addWidget(m_aviso);
    m_conteudoTab = new QWidget(pagina);
    v->addWidget(m_conteudoTab);
    auto* c = new QVBoxLayout(m_conteudoTab);

    m_pagCampos = new QTabWidget(m_conteudoTab);
    m_pagCampos->setObjectName(QStringLiteral("PagCampos"));
    c->addWidget(m_pagCampos);
    // One sheet per 30 slots, by integer division: a limit of 150 gives 5 sheets and 150 slots.
    for (int p = 0; p < Limite() / 30; ++p) {
        auto* folha = new QWidget(m_pagCampos);
        auto* g = new QGridLayout(folha);
        for (int k = 0; k < 30; ++k) {
            // Slot numbers are 1-based across sheets, so slot k = 0 on the second sheet (p = 1) is
            // number 31.
            const int n = p * 30 + k + 1;
            TSlot s;
            s.Label = new QLabel(folha);
            s.Label->setObjectName(QStringLiteral("Label%1").arg(n));
            s.Linha = NumeroFTabNF(folha, QStringLiteral("Linha%1").arg(n));
            s.Coluna = NumeroFTabNF(folha, QStringLiteral("Coluna%1").arg(n));
            // Size accepts negatives in the slot as well.
            s.Tamanho = NumeroFTabNF(folha, QStringLiteral("Tamanho%1").arg(n), -9999);
            s.Decimais = NumeroFTabNF(folha, QStringLiteral("Decimais%1").arg(n));
            // Two blocks of 15 rows per sheet. For example, k = 17 lands on row 2, columns 5 to 9.
            const int linha = k % 15, coluna = (k / 15) * 5;
            g->addWidget(s.Label, linha, coluna);
            g->addWidget(s.Linha, linha, coluna + 1);
            g->addWidget(s.Coluna, linha, coluna + 2);
            g->addWidget(s.Tamanho, linha, coluna + 3);
            g->addWidget(s.Decimais, linha, coluna + 4);
            // m_slots[i] pairs with row i of the printed list, in both PGeraTabulacao and
            // SlotsImpressos.
            m_slots << s;
        }
        m_pagCampos->addTab(folha, QStringLiteral("Página %1").arg(p + 1));
    }

    m_ajustesNF = new QWidget(m_conteudoTab);
    m_ajustesNF->setObjectName(QStringLiteral("AjustesNF"));
    c->addWidget(m_ajustesNF);
    m_ajustesPdv = new QWidget(m_conteudoTab);
    m_ajustesPdv->setObjectName(QStringLiteral("AjustesPdv"));
    c->addWidget(m_ajustesPdv);
    // All three settings panels are built, and only the one matching the layout is shown below.
    MontaAjustesPdv(m_ajustesPdv);
    m_ajustesServ = new QWidget(m_conteudoTab);
    m_ajustesServ->setObjectName(QStringLiteral("AjustesServ"));
    c->addWidget(m_ajustesServ);
    TDeclaraPagina servicos(m_ajustesServ);
    DeclaraNumeros(servicos, kNumerosAjustesServ);
    m_ajustesNF->setVisible(!m_pdv && !m_serv);
    m_ajustesPdv->setVisible(m_pdv);
    m_ajustesServ->setVisible(m_serv);
    // In the order Tab visits them: the numbers, the marks up to the
    // subtotal, its column, the other marks.
    TDeclaraPagina a(m_ajustesNF);
    // first(5) and subspan(5) rely on the table order: number 5 is ColunaSubTotal, and marks from
    // 5 on are the single-invoice and order marks.
    const std::span<const TNumeroAjuste> numeros(kNumerosAjustesNF);
    DeclaraNumeros(a, numeros.first(5));
    const std::span<const TItemPagina> marcas(kMarcasAjustesNF);
    AtribuiDeclarados(a.Declara(marcas.first(5)), {"CheckFormCont", "CheckDesconto", "CheckTotItemDesconto", "ckAgrupGrade", "CbSubtotalICMS"}, m_formCont, m_desconto, m_totItemDesconto, m_agrupGrade,
                      m_subtotalIcms);
    DeclaraNumeros(a, numeros.subspan(5));
    m_colunaSubTotal->setToolTip(QStringLiteral("Coluna para o texto \"Sub Total\""));
    // Starts disabled; the subtotal mark's handler enables it.
    m_colunaSubTotal->setEnabled(false);
    AtribuiDeclarados(a.Declara(marcas.subspan(5)), {"ckNotaUnica", "CkCodigo", "CkAlfa"}, m_notaUnica, m_codigo, m_alfa);
    connect(m_subtotalIcms, &QCheckBox::toggled, this, [this](bool marcado) {
        m_colunaSubTotal->setEnabled(marcado);
        // Unticking the subtotal also clears its column, so a stale column is not written.
        if (!marcado)
            m_colunaSubTotal->setValue(0);
    });
    // Ticking one order unticks the other.
    MarcasExclusivasTabNF({m_codigo, m_alfa});

    auto* botoes = new QHBoxLayout;
    c->addLayout(botoes);
    // Hidden until PGeraTabulacao finds a printed field named "Serviços" outside the sales
    // document.
    m_btTabServicos = Botao(m_conteudoTab, QStringLiteral("btTabServicos"), QStringLiteral("&Tabulação de Serviços"));
    m_btTabServicos->hide();
    connect(m_btTabServicos, &QPushButton::clicked, this, [this] { BtTabServicosClick(); });
    auto* aceita = Botao(m_conteudoTab, QStringLiteral("BtAceita"), QStringLiteral("&Aceita Modificações"));
    botoes->addWidget(m_btTabServicos);
    botoes->addStretch();
    botoes->addWidget(aceita);
    connect(aceita, &QPushButton::clicked, this, [this] { BtAceitaClick(); });
}

void TFTabNF::MontaAjustesPdv(QWidget* pai)
{
    TDeclaraPagina p(pai);
    DeclaraNumeros(p, kNumerosAjustesPdv);
    const QList<QWidget*> marcas = p.Declara(kMarcasPdvTabNF);
    AtribuiDeclarados(marcas, {"CheckDescontoPdv", "CkImpProdTroca", "CkPularPagina"}, m_pdvDesconto, m_impProdTroca, m_pularPagina);
    // Takes the five marks after the first three, so m_ordemPdv[i] stands for OrdemImpressao i + 1
    // when read back in BtAceitaClick and CarregaLayout.
    for (QWidget* ordem : marcas.mid(3, 5))
        m_ordemPdv << qobject_cast<QCheckBox*>(ordem);
    // Ticking one order unticks the other four.
    MarcasExclusivasTabNF(m_ordemPdv);
}

// Called both when the table is generated and each time the Tabulação page is shown.
void TFTabNF::LeAjustesPdv()
{
    // Each number is read only when its row exists.
    MostraNumeros<TAjustesTabulacaoPdv>(kNumerosPdv, true);
    MostraMarcas<TAjustesTabulacaoPdv>(kMarcasPdv);
}

// Opened with no parent, so it is a window of its own, and it receives the NF's current
// single-invoice choice.
void TFTabNF::BtTabServicosClick()
{
    // Modal in the screen's centre; it frees itself on closing.
    auto* servicos = new TFTabServ(nullptr, m_notaUnica->isChecked());
    servicos->setWindowModality(Qt::ApplicationModal);
    servicos->show();
}

// Can only run once MontaCadastro and MontaTabulacao have built the controls it touches.
void TFTabNF::CarregaLayout()
{
    // The sales-document and services layouts create no setting rows on
    // opening; a branch that issues electronic documents prints one NF for
    // all fields.
    m_arquivo = std::make_unique<TArquivoTabulacaoNF>(m_serv  ? TArquivoTabulacaoNF::Servicos(Conexao())
                                                      : m_pdv ? TArquivoTabulacaoNF::Pdv(Conexao())
                                                              : TArquivoTabulacaoNF(Conexao()));
    m_asteriscos->setVisible(m_serv && m_notaUnicaNF);
    if (!m_pdv) {
        m_soPrimeira->hide();
        m_ultimaPagina->hide();
    }
    const bool nf = !m_pdv && !m_serv;
    const bool eletronica = nf && (FTipoAmbienteNFe(Conexao()) || FTipoAmbienteNFSe(Conexao()));
    if (eletronica)
        m_arquivo->PGravaCampoFixo(kGeraNotaUnica, true, 0, 0);
    // Only the NF layout creates its missing setting rows on opening.
    if (nf)
        m_arquivo->ChecaCamposFixos();
    m_paginas->setCurrentWidget(m_tabCampos);
    QStringList impressos, disponiveis;
    m_arquivo->CarregaListas(impressos, disponiveis);
    // The printed list is capped at Limite() entries.
    m_mostraNota->addItems(impressos.mid(0, Limite()));
    m_mostraNomes->addItems(disponiveis);
    // The "Ordem de Impressão" row's size holds the order code; the services layout has none.
    const int ordem = m_serv ? 0 : m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("Ordem de Impressão"));
    // Only codes 1 to 5 tick a mark; 0 or anything else leaves all five unticked.
    if (m_pdv && ordem >= 1 && ordem <= m_ordemPdv.size())
        m_ordemPdv[ordem - 1]->setChecked(true);
    if (nf) {
        m_notaUnica->setChecked(m_arquivo->FLeCampoBooleanoFixo(kGeraNotaUnica));
        m_notaUnica->setEnabled(!eletronica);
        // Runs after setChecked, so it matches the loaded flag even though the toggled connection
        // does the same afterwards.
        m_asteriscos->setVisible(m_notaUnica->isChecked());
        m_agrupGrade->setVisible(m_arquivo->FControlaGrade());
        m_codigo->setChecked(ordem == 1);
        m_alfa->setChecked(ordem == 2);
    }
    // With fields to print the Tabulação page is built at once; with none
    // it shows its notice: "select at least one field" answers the user's
    // own Gerar Tabulação, not the opening of the window.
    m_gerado = m_mostraNota->count() > 0 && PGeraTabulacao();
    // Without a generated table, the Tabulação page shows the notice in place of its content.
    if (!m_gerado)
        MostraAviso(false);
}

// Returns false only when the printed list is full, which is what stops BtIncluiTodosClick.
bool TFTabNF::IncluiNome(const QString& nome)
{
    if (m_mostraNota->count() >= Limite()) {
        MsgAviso(Textos().ListaCheia);
        return false;
    }
    int onde = m_mostraNota->count();
    // For example, in [A, P1, P2, B] with P1 and P2 as item fields, a new item field goes to index
    // 3, before B. With no item field printed yet, it goes at the end.
    if (m_pdv && m_arquivo->FDadoProduto(nome)) {
        // Item fields stay together: after the last item field of the run.
        for (int i = 0; i < m_mostraNota->count(); ++i)
            if (m_arquivo->FDadoProduto(m_mostraNota->item(i)->text()))
                onde = i + 1;
    }
    m_mostraNota->insertItem(onde, nome);
    // The field leaves the available list only if it was there; the names are matched exactly.
    const auto achados = m_mostraNomes->findItems(nome, Qt::MatchExactly);
    if (!achados.isEmpty())
        delete m_mostraNomes->takeItem(m_mostraNomes->row(achados.first()));
    return true;
}

void TFTabNF::BtEsqClick()
{
    // A current item that is not selected counts as no choice.
    QListWidgetItem* item = m_mostraNomes->currentItem();
    if (!item || !item->isSelected()) {
        MsgAviso(Textos().SelecioneInclusao);
        return;
    }
    IncluiNome(item->text());
}

void TFTabNF::BtDirClick()
{
    QListWidgetItem* item = m_mostraNota->currentItem();
    if (!item || !item->isSelected()) {
        MsgAviso(Textos().SelecioneExclusao);
        return;
    }
    // Returned fields go back into the sorted available list, with no block handling for item
    // fields.
    m_mostraNomes->addItem(m_mostraNota->takeItem(m_mostraNota->row(item)));
    m_mostraNomes->sortItems();
}

void TFTabNF::BtIncluiTodosClick()
{
    if (m_mostraNomes->count() == 0) {
        MsgAviso(Textos().NenhumDisponivel);
        return;
    }
    // Always takes item 0, because IncluiNome removes it from the available list; the loop stops
    // early when the limit is reached.
    while (m_mostraNomes->count() > 0)
        if (!IncluiNome(m_mostraNomes->item(0)->text()))
            break;
}

void TFTabNF::BtExcluiTodosClick()
{
    if (m_mostraNota->count() == 0) {
        MsgAviso(Textos().NenhumImpresso);
        return;
    }
    // Moves every printed field back and re-sorts the available list once at the end.
    while (m_mostraNota->count() > 0)
        m_mostraNomes->addItem(m_mostraNota->takeItem(0));
    m_mostraNomes->sortItems();
}

void TFTabNF::MoveSelecionado(int passo)
{
    QListWidgetItem* item = m_mostraNota->currentItem();
    if (!item || !item->isSelected()) {
        MsgAviso(Textos().SelecioneOrdem);
        return;
    }
    const int de = m_mostraNota->row(item), para = de + passo;
    // Moving past either end does nothing.
    if (para < 0 || para >= m_mostraNota->count())
        return;
    m_mostraNota->insertItem(para, m_mostraNota->takeItem(de));
    // Keeps the moved item current, so repeated clicks keep moving the same field.
    m_mostraNota->setCurrentRow(para);
}

// Returns false, with a message, when nothing is printed or the list is over the limit. Otherwise
// it fills the slots and the layout's settings.
bool TFTabNF::PGeraTabulacao()
{
    const int n = m_mostraNota->count();
    if (n == 0) {
        MsgAviso(Textos().NadaParaImprimir);
        return false;
    }
    if (n > Limite()) {
        MsgAviso(QStringLiteral("Sua tabulação já possui 150 campos. Não é possível gerar a tabulação.\nEntre em "
                                "contato com o suporte KIV."));
        return false;
    }
    // Sheet 0 always stays visible. Sheet p shows when n > p*30, so n = 31 shows the first two
    // sheets.
    for (int p = 1; p < m_pagCampos->count(); ++p)
        m_pagCampos->setTabVisible(p, n > p * 30);
    bool servicos = false;
    // Slots past the printed count are hidden, not cleared.
    for (int i = 0; i < m_slots.size(); ++i) {
        const TSlot& s = m_slots[i];
        const bool usado = i < n;
        for (QWidget* w : std::initializer_list<QWidget*>{s.Label, s.Linha, s.Coluna, s.Tamanho, s.Decimais})
            w->setVisible(usado);
        if (!usado)
            continue;
        TSlotTabulacao valores;
        valores.Nome = m_mostraNota->item(i)->text();
        // The stored line, column, size and decimals of the field fill the slot's boxes.
        m_arquivo->LeCampo(valores.Nome, valores);
        s.Label->setText(valores.Nome);
        s.Linha->setValue(valores.Linha);
        s.Coluna->setValue(valores.Coluna);
        s.Tamanho->setValue(valores.Tamanho);
        s.Decimais->setValue(valores.Decimais);
        servicos = servicos || valores.Nome == QStringLiteral("Serviços");
    }
    // The services button is offered only outside the sales document, and only when a field named
    // "Serviços" is printed.
    m_btTabServicos->setVisible(servicos && !m_pdv);
    m_gerado = true;
    MostraAviso(true);
    // The NF reads only its numbers and the continuous-form mark here. Its other marks are read
    // each time the Tabulação page is shown (PageControl1Change).
    if (m_pdv) {
        LeAjustesPdv();
        return true;
    }
    if (m_serv) {
        MostraNumeros<TAjustesTabulacaoServ>(kNumerosServ);
        return true;
    }
    MostraNumeros<TAjustesTabulacaoNF>(kNumerosNF);
    m_formCont->setChecked(m_arquivo->FLeCampoBooleanoFixo(QStringLiteral("Formulario Continuo")));
    return true;
}

void TFTabNF::BtGerarTabClick()
{
    if (!PGeraTabulacao())
        return;
    // Opens on the first sheet of the Tabulação page.
    m_pagCampos->setCurrentIndex(0);
    m_paginas->setCurrentWidget(m_tabTab);
}

void TFTabNF::MostraAviso(bool gerado)
{
    m_aviso->setVisible(!gerado);
    m_conteudoTab->setVisible(gerado);
}

// Handles three things: refreshing the lists after register changes, resetting the register
// buttons, and re-reading settings when Tabulação is shown.
void TFTabNF::PageControl1Change()
{
    // A false m_gerado on Campos means the register changed, so the lists are reconciled and the
    // flag set again.
    if (m_paginas->currentWidget() == m_tabCampos && !m_gerado) {
        AtualizaListas();
        m_gerado = true;
    }
    // Entering the register page while idle resets its buttons and focus.
    if (m_paginas->currentWidget() == m_tabCad && m_operacao.Ociosa())
        HabilitaOpcao();
    if (m_paginas->currentWidget() != m_tabTab)
        return;
    MostraAviso(m_gerado);
    if (!m_gerado)
        return;
    if (m_pdv) {
        LeAjustesPdv();
        return;
    }
    // The services settings were already read in PGeraTabulacao.
    if (m_serv)
        return;
    MostraMarcas<TAjustesTabulacaoNF>(kMarcasNF);
    // The marks are set first, so the subtotal handler has enabled or zeroed the box before this
    // value is written.
    m_colunaSubTotal->setValue(m_subtotalIcms->isChecked() ? m_arquivo->FLeColunaCampoFixo(kSubtotal) : 0);
}

void TFTabNF::BtAceitaClick()
{
    // Each layout reads its own controls and calls its own writer; nothing after the branch runs
    // for services or the sales document.
    if (m_serv) {
        TAjustesTabulacaoServ a;
        // Services have no marks, hence the empty span.
        LeControles<TAjustesTabulacaoServ>(a, kNumerosServ, {});
        GravaTabulacao([&] { m_arquivo->PGravaTabulacaoServ(SlotsImpressos(), a.QuantidadeItens, a.LinhaInicialItens); });
        return;
    }
    if (m_pdv) {
        TAjustesTabulacaoPdv a;
        LeControles<TAjustesTabulacaoPdv>(a, kNumerosPdv, kMarcasPdv);
        // The last ticked mark wins, but MarcasExclusivasTabNF keeps at most one ticked; none
        // ticked leaves 0.
        for (int i = 0; i < m_ordemPdv.size(); ++i)
            if (m_ordemPdv[i]->isChecked())
                a.OrdemImpressao = i + 1;
        GravaTabulacao([&] { m_arquivo->PGravaTabulacaoPdv(SlotsImpressos(), a); });
        return;
    }
    // Asks only when no single invoice is chosen and some operation gives the reduced-base
    // discount. Declining writes nothing.
    if (!m_notaUnica->isChecked() && m_arquivo->FExisteOperacaoBaseReduzida() &&
        !MsgPergunta(QStringLiteral("Existem operações com o parâmetro \"Gerar desconto na redução da base de ICMS\" "
                                    "habilitado.\nPara prosseguir com a alteração o sistema terá que  desabilitar "
                                    "este parâmetro em todas as operações.\nDeseja continuar?")))
        return;
    TAjustesTabulacaoNF a;
    LeControles<TAjustesTabulacaoNF>(a, kNumerosNF, kMarcasNF);
    a.ColunaSubTotal = m_colunaSubTotal->value();
    // Codigo gives 1, Alfabética 2, neither 0.
    a.OrdemImpressao = m_codigo->isChecked() ? 1 : m_alfa->isChecked() ? 2 : 0;
    GravaTabulacao([&] { m_arquivo->PGravaTabulacao(SlotsImpressos(), a); });
}

// Row i of the printed list pairs with slot i, stopping at the shorter of the two.
QList<TSlotTabulacao> TFTabNF::SlotsImpressos() const
{
    QList<TSlotTabulacao> impressos;
    for (int i = 0; i < m_mostraNota->count() && i < m_slots.size(); ++i) {
        const TSlot& s = m_slots[i];
        impressos << TSlotTabulacao{m_mostraNota->item(i)->text(), s.Linha->value(), s.Coluna->value(),
                                    s.Tamanho->value(), s.Decimais->value()};
    }
    return impressos;
}

// Any std::exception from the writer ends in an error message, and m_gerado and the sheet are left
// untouched.
void TFTabNF::GravaTabulacao(const std::function<void()>& grava)
{
    try {
        grava();
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Erro ao gravar a tabulação: \nMotivo:") + QString::fromUtf8(e.what()));
        return;
    }
    // Success marks the table as generated and returns to the first sheet.
    m_gerado = true;
    m_pagCampos->setCurrentIndex(0);
    MsgInformacao(QStringLiteral("As alterações foram gravadas com sucesso!"));
}

// ---------------------------------------------------------------- register

void TFTabNF::MontaCadastro(QWidget* pagina)
{
    // The size box and the decimals box are made apart, so they can accept negatives that
    // NumeroExit2 then refuses.
    TDeclaraPagina p(pagina);
    AtribuiDeclarados(p.Declara(kCadastroTabNF), {"Nome", "Rotulo", "TabelaChave", "CampoChave", "Tabela", "Campo", "CheckTamanho"}, m_nome, m_rotulo, m_tabelaChave, m_campoChave, m_tabela, m_campo,
                      m_checkTamanho);
    m_tamanho = NumeroFTabNF(pagina, QStringLiteral("Tamanho"), -9999);
    p.Em(m_tamanho, QStringLiteral("Tamanho"), {2, 0});
    m_checkDecimais = p.Caixa(TDefCaixa(QStringLiteral("Tem Casas Decimais"), QStringLiteral("CheckDecimais")), {3, 2});
    m_decimais = NumeroFTabNF(pagina, QStringLiteral("Decimais"), -9999);
    p.Em(m_decimais, QStringLiteral("Casas Decimais"), {3, 0});
    AtribuiDeclarados(p.Declara(kMarcasCadastroTabNF), {"CheckDadoProduto", "ckPreencheComAsteriscos", "SoImprimeNaPrimeira", "DadoUltimaPagina"}, m_dadoProduto, m_asteriscos, m_soPrimeira, m_ultimaPagina);
    // The two radios choose the field's Tipo: "A" for Arquivo, "M" for Memória.
    m_arquivoRadio = new QRadioButton(QStringLiteral("Arquivo"), pagina);
    m_arquivoRadio->setObjectName(QStringLiteral("TipoArquivo"));
    m_memoria = new QRadioButton(QStringLiteral("Memória"), pagina);
    m_memoria->setObjectName(QStringLiteral("TipoMemoria"));
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(m_arquivoRadio);
    tipo->addWidget(m_memoria);
    p.grade->addWidget(new QLabel(QStringLiteral("Tipo"), pagina), 6, 0);
    p.grade->addLayout(tipo, 6, 1);
    AtribuiDeclarados(p.Declara(kListasCadastroTabNF), {"MostraCamposMemoria", "GridCampos"}, m_catalogo, m_grid);
    // The memory-field combo stays hidden until AbreCatalogo, and the grid until a search.
    m_catalogo->hide();
    m_grid->verticalHeader()->hide();
    m_grid->hide();
    // Read-only notice that does not take the focus.
    auto* memo = new QPlainTextEdit(Textos().AvisoCadastro, pagina);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus);
    p.Em(memo, {12, 0, 1, 3});
    auto* botoes = new QWidget(pagina);
    p.Em(botoes, {13, 0, 1, 3});
    // The buttons are declared into their own row widget spanning the page.
    AtribuiDeclarados(TDeclaraPagina(botoes).Declara(kBotoesCadastroTabNF), {"BtInc", "BtAlt", "BtExc", "BtPesq", "BtOk", "BtCancelar", "BtAnterior", "BtProximo"}, m_btInc, m_btAlt, m_btExc, m_btPesq, m_btOk,
                      m_btCancel, m_btAnterior, m_btProximo);

    connect(m_btInc, &QPushButton::clicked, this, [this] { BtIncClick(); });
    connect(m_btAlt, &QPushButton::clicked, this, [this] { BtAltExcClick(TOpcao::Alteracao); });
    connect(m_btExc, &QPushButton::clicked, this, [this] { BtAltExcClick(TOpcao::Exclusao); });
    connect(m_btPesq, &QPushButton::clicked, this, [this] { BtPesqClick(); });
    connect(m_btOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(m_btCancel, &QPushButton::clicked, this, [this] { BtCancelClick(); });
    connect(m_btAnterior, &QPushButton::clicked, this, [this] { Passo(-1); });
    connect(m_btProximo, &QPushButton::clicked, this, [this] { Passo(1); });
    // Double-clicking a grid row shows that field, as Enter does.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { VoltaCons(); });
    connect(m_catalogo, &QComboBox::activated, this, [this](int i) { EscolheCatalogo(i); });
    // The handlers below act only while including or altering, so PMostraDados can set marks
    // without enabling boxes.
    const auto editando = [this] { return m_operacao == TOpcao::Inclusao || m_operacao == TOpcao::Alteracao; };
    // Each mark opens its number; unticked, the number goes back to zero.
    for (const auto& [marca, caixa] : {std::pair{m_checkTamanho, m_tamanho}, std::pair{m_checkDecimais, m_decimais}})
        connect(marca, &QCheckBox::toggled, this, [editando, caixa](bool marcado) {
            if (!editando())
                return;
            caixa->setEnabled(marcado);
            if (!marcado)
                caixa->setValue(0);
        });
    // Switching to Arquivo enables the four source fields and clears a name that was picked from
    // the memory catalog.
    connect(m_arquivoRadio, &QRadioButton::toggled, this, [this, editando](bool arquivo) {
        if (!editando())
            return;
        for (QLineEdit* e : {m_tabelaChave, m_campoChave, m_tabela, m_campo})
            e->setEnabled(arquivo);
        if (arquivo && m_nomeCatalogo) {
            m_nome->clear();
            m_nomeCatalogo = false;
        }
    });
    connect(m_nome, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            m_nomeCatalogo = false;
        // The sales-document editor labels a field by its name; a free text
        // field is a memory field.
        if (m_pdv && m_nome->isEnabled()) {
            m_rotulo->setText(t);
            // For example, "CampoLivre3" starts with "CAMPOLIVRE" ignoring case, so Memória is
            // ticked.
            if (t.left(10).compare(QLatin1String("CAMPOLIVRE"), Qt::CaseInsensitive) == 0)
                m_memoria->setChecked(true);
        }
    });
    // The asterisks only mean something on a single invoice.
    connect(m_notaUnica, &QCheckBox::toggled, m_asteriscos, &QWidget::setVisible);
    // The page starts empty and read-only, with only the four option buttons usable.
    PCamposLimpa();
    PCamposEnabled(false);
    for (QPushButton* b : {m_btOk, m_btCancel, m_btAnterior, m_btProximo})
        b->setEnabled(false);
}

// Cancels the current operation and restores the idle buttons. The focus goes to the first enabled
// option button, and only while the register page is shown.
void TFTabNF::HabilitaOpcao()
{
    m_operacao.Cancela();
    m_nomeCatalogo = false;
    MostraBotoesCadastro(TEstadoCadastroTabNF::Ocioso);
    for (QPushButton* b : {m_btInc, m_btAlt, m_btExc, m_btPesq})
        if (b->isEnabled() && m_paginas->currentWidget() == m_tabCad) {
            b->setFocus();
            break;
        }
}

// The number boxes follow their marks and the source fields follow Arquivo, so a disabled mark
// keeps its box shut.
void TFTabNF::PCamposEnabled(bool sim)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_nome, m_rotulo, m_checkTamanho, m_checkDecimais, m_dadoProduto,
                                                       m_asteriscos, m_soPrimeira, m_ultimaPagina, m_arquivoRadio,
                                                       m_memoria})
        w->setEnabled(sim);
    m_tamanho->setEnabled(sim && m_checkTamanho->isChecked());
    m_decimais->setEnabled(sim && m_checkDecimais->isChecked());
    for (QLineEdit* e : {m_tabelaChave, m_campoChave, m_tabela, m_campo})
        e->setEnabled(sim && m_arquivoRadio->isChecked());
}

// Leaves Arquivo ticked, so a new field defaults to a file field.
void TFTabNF::PCamposLimpa()
{
    for (QLineEdit* e : {m_nome, m_rotulo, m_tabelaChave, m_campoChave, m_tabela, m_campo})
        e->clear();
    for (QCheckBox* c : {m_checkTamanho, m_checkDecimais, m_dadoProduto, m_asteriscos, m_soPrimeira, m_ultimaPagina})
        c->setChecked(false);
    m_tamanho->setValue(0);
    m_decimais->setValue(0);
    m_arquivoRadio->setChecked(true);
}

// Any Tipo other than "A" is shown as Memória, with the four source fields blank.
void TFTabNF::PMostraDados(const TCampoTabulacao& c)
{
    m_nome->setText(c.Nome);
    m_rotulo->setText(c.Rotulo);
    m_checkTamanho->setChecked(c.Tamanho != 0);
    m_tamanho->setValue(c.Tamanho);
    m_checkDecimais->setChecked(c.Decimais != 0);
    m_decimais->setValue(c.Decimais);
    const bool arquivo = c.Tipo == QLatin1String("A");
    (arquivo ? m_arquivoRadio : m_memoria)->setChecked(true);
    m_tabelaChave->setText(arquivo ? c.TabelaChave : QString());
    m_campoChave->setText(arquivo ? c.CampoChave : QString());
    m_tabela->setText(arquivo ? c.Tabela : QString());
    m_campo->setText(arquivo ? c.Campo : QString());
    m_dadoProduto->setChecked(c.DadoProduto);
    m_asteriscos->setChecked(c.Asteriscos);
    m_soPrimeira->setChecked(c.SoPrimeira);
    m_ultimaPagina->setChecked(c.UltimaPagina);
}

// Inclusion clears and opens the fields, alteration opens the shown record, and exclusion asks for
// confirmation and deletes.
void TFTabNF::PExecutaOpcao(TOpcao operacao)
{
    m_operacao.Inicia(operacao);
    m_nomeCatalogo = false;
    MostraBotoesCadastro(TEstadoCadastroTabNF::Editando, operacao);
    if (operacao == TOpcao::Inclusao) {
        PCamposLimpa();
        PCamposEnabled(true);
        m_nome->setFocus();
    } else if (operacao == TOpcao::Alteracao) {
        // The old name lets AlteraCampo find the row even when the name is changed.
        m_nomeAntigo = m_nome->text();
        PCamposEnabled(true);
        m_nome->setFocus();
    } else if (operacao == TOpcao::Exclusao) {
        PExclui();
    }
}

void TFTabNF::BtIncClick() { PExecutaOpcao(TOpcao::Inclusao); }

// Until a field has been chosen through the grid, Alterar and Excluir open the search instead.
void TFTabNF::BtAltExcClick(TOpcao operacao)
{
    if (m_navegando) {
        PExecutaOpcao(operacao);
        return;
    }
    // A field is altered or deleted only once chosen through the search grid.
    BtPesqClick();
}

// Reloads the register each time. An empty register only warns and leaves the grid as it was.
void TFTabNF::BtPesqClick()
{
    m_cadastro = m_arquivo->CamposCadastrados();
    if (m_cadastro.isEmpty()) {
        MsgAviso(Textos().NenhumCadastrado);
        return;
    }
    m_operacao.Inicia(TOpcao::Alteracao);
    m_grid->setRowCount(int(m_cadastro.size()));
    for (int i = 0; i < m_cadastro.size(); ++i) {
        const TCampoTabulacao& c = m_cadastro[i];
        const QStringList valores{c.Nome, QString::number(c.Tamanho), QString::number(c.Decimais), c.Tabela, c.Campo};
        for (int k = 0; k < valores.size(); ++k)
            m_grid->setItem(i, k, new QTableWidgetItem(valores[k]));
    }
    // Keeps the last position, clamped to the list: with 3 fields and m_atual 5, row 2 is chosen.
    m_grid->setCurrentCell(qBound(0, m_atual, int(m_cadastro.size()) - 1), 0);
    MostraBotoesCadastro(TEstadoCadastroTabNF::Pesquisando);
    m_grid->show();
    m_grid->setFocus();
    m_navegando = true;
}

// Ignores a grid row outside the loaded register.
void TFTabNF::VoltaCons()
{
    if (m_grid->currentRow() < 0 || m_grid->currentRow() >= m_cadastro.size())
        return;
    m_atual = m_grid->currentRow();
    m_operacao.ExibeRegistro();
    PMostraDados(m_cadastro[m_atual]);
    PCamposEnabled(false);
    m_grid->hide();
    MostraBotoesCadastro(TEstadoCadastroTabNF::Exibindo);
    m_navegando = true;
    m_btProximo->setFocus();
}

// Wraps with a beep: +1 from the last field goes to the first, and -1 from the first goes to the
// last.
void TFTabNF::Passo(int passo)
{
    if (m_cadastro.isEmpty()) {
        MsgAviso(QStringLiteral("Não exitem campos cadastrados!"));
        return;
    }
    int novo = m_atual + passo;
    if (novo < 0 || novo >= m_cadastro.size()) {
        QApplication::beep();
        novo = novo < 0 ? int(m_cadastro.size()) - 1 : 0;
    }
    m_grid->setCurrentCell(novo, 0);
    VoltaCons();
}

// The register is reloaded even when deletion is declined; an empty result returns the page to
// idle.
void TFTabNF::PExclui()
{
    if (MsgPergunta(QStringLiteral("Confirma exclusão deste registro?"))) {
        m_arquivo->ExcluiCampo(m_nome->text());
        // The lists drop the field when the Campos page is shown again.
        m_gerado = false;
    }
    m_cadastro = m_arquivo->CamposCadastrados();
    if (m_cadastro.isEmpty()) {
        m_navegando = false;
        PCamposLimpa();
        HabilitaOpcao();
        return;
    }
    // Zeroing first drops the old items. Only the name column is refilled here, while BtPesqClick
    // fills all five.
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(m_cadastro.size()));
    for (int i = 0; i < m_cadastro.size(); ++i)
        m_grid->setItem(i, 0, new QTableWidgetItem(m_cadastro[i].Nome));
    m_grid->setCurrentCell(qBound(0, m_atual, int(m_cadastro.size()) - 1), 0);
    VoltaCons();
}

// A disabled or non-blank name passes.
bool TFTabNF::NomeExit2()
{
    if (!m_nome->isEnabled() || !m_nome->text().trimmed().isEmpty())
        return true;
    MsgAviso(QStringLiteral("Nome não pode ficar em branco!"));
    m_nome->setFocus();
    return false;
}

// A disabled box or any value from 0 up passes. A negative value is reset to 0 and keeps the
// focus.
bool TFTabNF::NumeroExit2(QSpinBox* caixa, QCheckBox* marca)
{
    Q_UNUSED(marca);
    if (!caixa->isEnabled() || caixa->value() >= 0)
        return true;
    MsgAviso(QStringLiteral("Tamanho não pode ser menor do que zero!"));
    caixa->setValue(0);
    caixa->setFocus();
    return false;
}

// Filled once, on first use, with the memory fields of the layout being edited.
void TFTabNF::AbreCatalogo()
{
    if (m_catalogo->count() == 0)
        m_catalogo->addItems(m_pdv ? CatalogoMemoriaPdv() : m_serv ? CatalogoMemoriaServicos() : CatalogoMemoriaNF());
    m_catalogo->show();
    m_catalogo->setFocus();
    m_catalogo->showPopup();
}

// FExtrai_CampoMemoria takes the field name from the chosen line; when it yields nothing, the
// trimmed line itself is used.
void TFTabNF::EscolheCatalogo(int indice)
{
    const QString linha = m_catalogo->itemText(indice);
    const QString nome = FExtrai_CampoMemoria(linha);
    m_nome->setText(nome.isEmpty() ? linha.trimmed() : nome);
    m_catalogo->hide();
    // A name from the catalog ticks Memória and sets m_nomeCatalogo, so a later switch to Arquivo
    // clears it.
    if (!m_nome->text().isEmpty()) {
        m_memoria->setChecked(true);
        m_nomeCatalogo = true;
    } else {
        m_arquivoRadio->setChecked(true);
    }
    m_rotulo->setFocus();
}

void TFTabNF::BtOkClick()
{
    if (!NomeExit2() || !NumeroExit2(m_tamanho, m_checkTamanho) || !NumeroExit2(m_decimais, m_checkDecimais))
        return;
    TCampoTabulacao c;
    c.Nome = m_nome->text().trimmed();
    c.Rotulo = m_rotulo->text();
    // An unticked mark writes 0, whatever the box holds.
    c.Tamanho = m_checkTamanho->isChecked() ? m_tamanho->value() : 0;
    c.Decimais = m_checkDecimais->isChecked() ? m_decimais->value() : 0;
    c.Tipo = m_memoria->isChecked() ? QStringLiteral("M") : QStringLiteral("A");
    c.Tabela = m_tabela->text();
    c.Campo = m_campo->text();
    c.TabelaChave = m_tabelaChave->text();
    c.CampoChave = m_campoChave->text();
    c.DadoProduto = m_dadoProduto->isChecked();
    // Asterisks are kept only in the NF, or in the services block under a single NF; the sales
    // document never keeps them.
    c.Asteriscos = m_asteriscos->isChecked() && !m_pdv && (!m_serv || m_notaUnicaNF);
    c.SoPrimeira = m_soPrimeira->isChecked();
    c.UltimaPagina = m_ultimaPagina->isChecked();
    try {
        if (m_operacao == TOpcao::Inclusao) {
            m_arquivo->IncluiCampo(c);
        } else if (m_operacao == TOpcao::Alteracao && !m_arquivo->AlteraCampo(m_nomeAntigo, c)) {
            MsgAviso(QStringLiteral("Não achou o registro!"));
            return;
        }
    } catch (const std::exception& e) {
        MsgErro(m_serv ? QStringLiteral("Ocorreu um erro durante a gravação do campo:\n") + QString::fromUtf8(e.what())
                       : QString::fromUtf8(e.what()));
        return;
    }
    // The Campos page refreshes its lists the next time it is shown.
    m_gerado = false;
    m_cadastro = m_arquivo->CamposCadastrados();
    // After an inclusion the form stays in inclusion, cleared for the next field.
    if (m_operacao == TOpcao::Inclusao) {
        // Ready for the next field.
        PExecutaOpcao(TOpcao::Inclusao);
        return;
    }
    // Finds the altered field's new place by its possibly new name; with duplicates, the last
    // match wins.
    for (int i = 0; i < m_cadastro.size(); ++i)
        if (m_cadastro[i].Nome == c.Nome)
            m_atual = i;
    m_grid->setRowCount(int(m_cadastro.size()));
    m_grid->setCurrentCell(qBound(0, m_atual, int(m_cadastro.size()) - 1), 0);
    VoltaCons();
}

// Leaves any operation, hides the grid and returns to an empty idle page.
void TFTabNF::BtCancelClick()
{
    m_navegando = false;
    m_grid->hide();
    PCamposLimpa();
    PCamposEnabled(false);
    HabilitaOpcao();
}

void TFTabNF::AtualizaListas()
{
    QStringList impressos, disponiveis;
    m_arquivo->CarregaListas(impressos, disponiveis);
    // Every field row in the database, printed or not, so that deleted names can be detected.
    QStringList existentes = impressos + disponiveis;
    // A deleted field leaves the printed list; the others keep their order.
    for (int i = m_mostraNota->count() - 1; i >= 0; --i)
        if (!existentes.contains(m_mostraNota->item(i)->text()))
            delete m_mostraNota->takeItem(i);
    QStringList nota;
    for (int i = 0; i < m_mostraNota->count(); ++i)
        nota << m_mostraNota->item(i)->text();
    // The available list is rebuilt in database order, minus every printed name.
    m_mostraNomes->clear();
    for (const QString& n : disponiveis)
        if (!nota.contains(n))
            m_mostraNomes->addItem(n);
}

// F2, F3, F4 and F8 act only on the register page. A disabled button still consumes the key.
bool TFTabNF::TeclaFuncao(int numero)
{
    if (m_paginas->currentWidget() != m_tabCad)
        return TFrmChildBasico::TeclaFuncao(numero);
    QPushButton* b = numero == 2 ? m_btInc : numero == 3 ? m_btAlt : numero == 4 ? m_btExc : numero == 8 ? m_btPesq : nullptr;
    if (!b)
        return TFrmChildBasico::TeclaFuncao(numero);
    if (b->isEnabled())
        b->click();
    return true;
}

// Escape closes the innermost open thing first: the catalog, then the grid, then an edit. Only
// then does it reach the base window.
bool TFTabNF::TrataTecla(QKeyEvent* evento)
{
    QWidget* controle = ControleDaTecla();
    const int tecla = evento->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (tecla == Qt::Key_Escape) {
        // Escape on the catalog also clears the name it may have set.
        if (m_catalogo->isVisible()) {
            m_catalogo->hidePopup();
            m_catalogo->hide();
            m_nome->clear();
            m_nome->setFocus();
            return true;
        }
        m_navegando = false;
        if (m_grid->isVisible()) {
            BtCancelClick();
            return true;
        }
        if (m_paginas->currentWidget() == m_tabCad && !m_operacao.Ociosa()) {
            BtCancelClick();
            return true;
        }
        // The sales-document editor stays open on its Tabulação page.
        if (m_pdv && m_paginas->currentWidget() == m_tabTab)
            return true;
        return TFrmChildBasico::TrataTecla(evento);
    }
    if (enter && controle == m_grid) {
        VoltaCons();
        return true;
    }
    // Enter on an empty, editable name opens the memory catalog instead of validating.
    if (enter && controle == m_nome && m_nome->text().trimmed().isEmpty() && m_nome->isEnabled()) {
        AbreCatalogo();
        return true;
    }
    // Enter on the name or the label checks that the name is not blank.
    if (enter && (controle == m_nome || controle == m_rotulo) && !NomeExit2())
        return true;
    if (enter && controle == m_tamanho && !NumeroExit2(m_tamanho, m_checkTamanho))
        return true;
    if (enter && controle == m_decimais && !NumeroExit2(m_decimais, m_checkDecimais))
        return true;
    return TFrmChildBasico::TrataTecla(evento);
}
