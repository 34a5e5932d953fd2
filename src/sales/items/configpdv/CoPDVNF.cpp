/*
 * Shows and saves the point-of-sale settings of the logged-in branch in a tabbed dialog. Each
 * catalogue setting gets its control, and fixed sections are added after them: kit price,
 * passwords, user lists, profit coding, stock-exempt groups, instalment accounts and scale
 * exports. The constructor creates every control and fills m_controles and m_grades, then wires
 * the lookups and click locks, then Carrega reads the stored rows. m_carregando is the guard every
 * handler and AplicaTravas check, so that changes made by the code itself do not set off side
 * effects. Grava runs the rule checks, asks the parameter password, runs Checa and turns each
 * control back into its stored value before TConsultasConfigPdv::Grava writes everything.
 */
#include "sales/items/configpdv/CoPDVNF.h"
#include "sales/items/configpdv/CoPDVNFComum.h"

#include "core/Encerramento.h"
#include "core/ui/ListaSuspensa.h"

#include "sales/items/balanca/Balanca.h"
#include "sales/items/configpdv/ConsultasConfigPdv.h"
#include "sales/items/configpdv/SenhaLParam.h"
#include "sales/items/configpdv/TeclasConfigPdv.h"
#include "sales/items/configpdv/TravasConfigPdv.h"
#include "sales/items/configpdv/ValoresConfigPdv.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/PastaPrograma.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"

#include <cmath>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QResizeEvent>
#include <QStyle>
#include <QTableWidget>
#include <QListWidgetItem>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One observer shared by every instance of the dialog, created on first use.
// DefineObservadorGravacao replaces it, and each Grava passes it to the save.
TFCoPDVNF::TObservadorGravacao& Observador()
{
    static TFCoPDVNF::TObservadorGravacao o;
    return o;
}


// An entry of a check list, checked or not.
QListWidgetItem* ItemMarcavel(QListWidget* lista, const QString& texto, bool marcado)
{
    // Passing the list to the constructor appends the entry to it, and the list then owns the
    // item. The user-checkable flag is what makes the check state editable by a click.
    auto* i = new QListWidgetItem(texto, lista);
    i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
    i->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    return i;
}

// A check list laid out in two columns of equal width: the entries run
// across both and the list scrolls down when they do not fit.
class TListaDuasColunas : public QListWidget
{
public:
    // Left-to-right flow with wrapping turns the list into a grid. Uniform sizes spare the view
    // from measuring each entry. With the horizontal bar off, entries wrap to new rows instead of
    // scrolling sideways.
    TListaDuasColunas()
    {
        setFlow(QListView::LeftToRight);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
        setUniformItemSizes(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    // The cell width depends on the viewport, so it is worked out again after every resize and
    // when the list is first shown, once the viewport has its real width.
    void resizeEvent(QResizeEvent* e) override
    {
        QListWidget::resizeEvent(e);
        AjustaColunas();
    }
    void showEvent(QShowEvent* e) override
    {
        QListWidget::showEvent(e);
        AjustaColunas();
    }

private:
    // Each cell takes half the width, so two fit side by side.
    void AjustaColunas()
    {
        // Row height is the first entry's hint, but never less than one line of the font. An empty
        // list uses the font height alone.
        const int altura = count() > 0 ? qMax(sizeHintForRow(0), fontMetrics().height()) : fontMetrics().height();
        // Two cells must stay under the width the view lays out in (it keeps
        // room for a scroll bar), or the second wraps below.
        const int largura = viewport()->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // Example: a viewport of 400 with a scroll bar extent of 17 gives largura 383 and cells of
        // (383-1)/2 = 191. Two cells take 382, which stays under 383. qMax keeps the grid size at
        // least 1 on a tiny viewport.
        const QSize celula(qMax(1, (largura - 1) / 2), altura);
        // Setting the same grid again would lay the items out again for nothing.
        if (gridSize() == celula)
            return;
        setGridSize(celula);
        // Places the entries under the new grid at once, rather than at the next delayed layout.
        doItemsLayout();
    }
};

// "Pesquisa": picks users among CADUSUA's; answers them as "/A/B/" or the
// list as it was when cancelled.
class TFDlgSelUsu : public TFrmBasico
{
public:
    // Each user from FUsuarios becomes an entry. It is checked when "/name/" occurs in marcados,
    // and the slashes on both sides stop "ANA" from matching inside "/MARIANA/".
    TFDlgSelUsu(TConexao* c, const QString& titulo, const QString& marcados, QWidget* pai) : TFrmBasico(pai)
    {
        setObjectName(QStringLiteral("FDlgSelUsu"));
        setWindowTitle(titulo.isEmpty() ? QStringLiteral("Pesquisa") : titulo);
        // The dialog is not destroyed when it closes, so the caller can still read Escolhidos
        // after the modal run. SelecionaUsuarios deletes it itself.
        setAttribute(Qt::WA_DeleteOnClose, false);
        Lista = new TListaDuasColunas;
        Lista->setParent(this);
        Lista->setObjectName(QStringLiteral("Lista"));
        for (const QString& u : TConsultasConfigPdv(c).FUsuarios())
            ItemMarcavel(Lista, u, marcados.contains(QLatin1Char('/') + u + QLatin1Char('/')));
        auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
        ok->setObjectName(QStringLiteral("btOk"));
        auto* cancela = new QPushButton(QStringLiteral("&Cancelar"), this);
        cancela->setObjectName(QStringLiteral("btCancela"));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
        auto* v = new QVBoxLayout(this);
        v->addWidget(Lista);
        auto* h = new QHBoxLayout;
        h->addStretch();
        h->addWidget(ok);
        h->addWidget(cancela);
        v->addLayout(h);
    }
    // "/" and then each checked name followed by "/" ("/" alone: nobody).
    QString Escolhidos() const
    {
        // Example: ANA and JOSE checked give "/ANA/JOSE/". This is the same form the constructor
        // searches, so feeding the result back checks the same entries.
        QString r = QStringLiteral("/");
        for (int i = 0; i < Lista->count(); ++i)
            if (Lista->item(i)->checkState() == Qt::Checked)
                r += Lista->item(i)->text() + QLatin1Char('/');
        return r;
    }
    QListWidget* Lista;
};

} // namespace

// Every later save, in this dialog or one opened later, reports to the new observer.
void TFCoPDVNF::DefineObservadorGravacao(TObservadorGravacao observador) { Observador() = std::move(observador); }

// The order matters. The pages and their controls must exist before the lookups and click locks
// refer to them, and Carrega fills all of them.
TFCoPDVNF::TFCoPDVNF(TConexao* conexao, QWidget* pai) : TFrmBasico(pai), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FCoPDVNF"));
    setWindowTitle(QStringLiteral("Configurações do PDV"));
    CriaPaginas();
    CriaLookups();
    LigaTravasDeClique();
    Carrega();
}

TFCoPDVNF::~TFCoPDVNF() = default;

// Gives null for a name that is not a catalogued control. Callers that cast the result assume the
// name is one.
QWidget* TFCoPDVNF::Controle(const QString& nome) const { return m_controles.value(nome); }

namespace {
// The layout that receives the list becomes its owner. Two-column lists get TListaDuasColunas,
// which sizes its own cells.
QListWidget* ListaMarcavel(const char* nome, bool duasColunas = false)
{
    QListWidget* l = duasColunas ? new TListaDuasColunas : new QListWidget;
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}
} // namespace

namespace {
// A catalogued setting as a page item: boxes and radio groups across the
// row, the others after their label.
TItemPagina FItemConfig(const TDefConfig& d)
{
    // Check boxes and radio groups span two columns because they carry their own caption. Combos
    // and edits take one cell and are placed after their label.
    switch (d.Tipo) {
    case TTipoCfg::SN:
    case TTipoCfg::SVazio:
    case TTipoCfg::Um0:
        return {TDefCaixa(d.Rotulo, d.Controle), {0, 0, 1, 2}};
    case TTipoCfg::Radio:
        return {TDefRadio(d.Rotulo, d.Controle, d.Itens, d.Codigos), {0, 0, 1, 2}};
    case TTipoCfg::Combo:
        // A combo's values are its own texts and it starts on the first item. The stored codes go
        // through the item index instead: EstadoDoControle reads currentIndex and MostraEstado
        // sets it.
        return {TDefCombo(d.Rotulo, d.Controle, d.Itens, d.Itens).Padrao(d.Itens.value(0)), {0, 0}};
    case TTipoCfg::Texto:
        return {TDefCampo(d.Rotulo, d.Controle).Tamanho(d.Tamanho), {0, 0}};
    case TTipoCfg::Inteiro:
        return {TDefCampo(d.Rotulo, d.Controle).Numerico(0), {0, 0}};
    case TTipoCfg::Valor:
    case TTipoCfg::Fracao:
        break;
    }
    // Valor and Fracao both end here, as a numeric edit with two decimals. Any enum value the
    // switch does not name gets the same edit.
    return {TDefCampo(d.Rotulo, d.Controle).Numerico(2), {0, 0}};
}

// The kit check box on top and the four price choices coded "1" to "4" below it. These match the
// integer read into m_extras.PrecoKit and rebuilt in Grava with toInt.
const TItemPagina kPrecoKit[] = {
    {TDefCaixa(QStringLiteral("Preço do kit igual a soma dos componentes"), QStringLiteral("PrecoKit")), {0, 0, 1, 2}},
    {TDefRadio(QStringLiteral("Tipo preço kit"), QStringLiteral("rgpPrecoKit"),
               {QStringLiteral("Preço 1"), QStringLiteral("Preço 2"), QStringLiteral("Preço 3"), QStringLiteral("Preço 4")},
               {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}),
     {1, 0, 1, 2}},
};
// Passwords: typed masked; a blank edit keeps the stored one, the button
// pressed erases it.
TDefCampo SenhaConfig(const char* rotulo, const char* nome)
{
    // Eight characters at most, masked as they are typed.
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Tamanho(8).Senha();
}
// The proposal password is typed twice, one edit above the other, with the erase button beside the
// first. Checa compares the two whenever the first is not blank.
const TItemPagina kSenhaProposta[] = {
    {SenhaConfig("Senha proposta:", "SenhaProposta"), {0, 0}},
    {SenhaConfig("Confirma senha:", "ConfirmaSenhaProposta"), {1, 0}},
    {TDefBotao(QStringLiteral("Apagar senha"), QStringLiteral("BtApagaSenhaProposta")).Marcavel(), {0, 2}},
};
// The exchange password is typed once. Arriving at the page "Senhas" puts the cursor in it.
const TItemPagina kSenhaTroca[] = {
    {SenhaConfig("Senha p/ liberar troca no PDV :", "SenhaParaTroca"), {0, 0}},
    {TDefBotao(QStringLiteral("Apagar senha"), QStringLiteral("BtApagaSenhaTroca")).Marcavel(), {0, 2}},
};

// Page "Contabilidade": the accounting account of each instalment, cheques
// from row 0, receivables from row 4; the chart of accounts beside the code.
const TItemPagina kContasParcela[2][8] = {
    {{TDefRotulo(QStringLiteral("LbContasCheque"), QStringLiteral("Contas Contabeis Cheque")), {0, 0}},
     {TDefCampo(QStringLiteral("Parcela(s)"), QStringLiteral("ParcCheque")).Numerico(0), {1, 0}},
     {TDefCampo(QStringLiteral("C. Contábil"), QStringLiteral("ContaReduChe")).Tamanho(7).Maiusculas(), {1, 2}},
     {TDefCombo(QString(), QStringLiteral("MostraContaCtChe"), {}, {}), {1, 4}},
     {TDefBotao(QStringLiteral("Incluir"), QStringLiteral("BtIncluiCheque")), {1, 5}},
     {TDefGrade(QStringLiteral("DbgContasCheque"),
                {QStringLiteral("Parcela"), QStringLiteral("Conta Ct"), QStringLiteral("Descrição")}),
      {2, 0, 1, 6}},
     {TDefRotulo(QStringLiteral("LbExcluiContaCheque"), QStringLiteral("[DELETE] - Excluir Conta")), {3, 0}},
     {TDefBotao(QStringLiteral("Inclui Conta Contábil"), QStringLiteral("BtIncCtContabil")), {3, 5}}},
    {{TDefRotulo(QStringLiteral("LbContasReceber"), QStringLiteral("Contas Contabeis Receber")), {4, 0}},
     {TDefCampo(QStringLiteral("Parcela(s)"), QStringLiteral("ParcReceber")).Numerico(0), {5, 0}},
     {TDefCampo(QStringLiteral("C. Contábil"), QStringLiteral("ContaReduRec")).Tamanho(7).Maiusculas(), {5, 2}},
     {TDefCombo(QString(), QStringLiteral("MostraContaCtRec"), {}, {}), {5, 4}},
     {TDefBotao(QStringLiteral("Incluir"), QStringLiteral("BtIncluiReceber")), {5, 5}},
     {TDefGrade(QStringLiteral("DbgContasReceber"),
                {QStringLiteral("Parcela"), QStringLiteral("Conta Ct"), QStringLiteral("Descrição")}),
      {6, 0, 1, 6}},
     {TDefRotulo(QStringLiteral("LbExcluiContaReceber"), QStringLiteral("[DELETE] - Excluir Conta")), {7, 0}},
     {TDefBotao(QStringLiteral("Inclui Conta Contábil"), QStringLiteral("BtIncCtContabil2")), {7, 5}}},
};

// Profit coding: the code of each digit, of the comma and of the minus
// sign, in two columns of six, and the panel's buttons below.
TDefCampo CodigoLucro(const char* rotulo, int k)
{
    // The field is named CL<k>, and the same k indexes CL and m_codificacao. That ties each edit
    // to one character of the stored coding string.
    return TDefCampo(QString::fromLatin1(rotulo), QStringLiteral("CL%1").arg(k)).Tamanho(1);
}
TDefBotao BotaoCodificacao(const char* texto, const char* nome)
{
    return TDefBotao(QString::fromLatin1(texto), QString::fromLatin1(nome)).ClicaComEnter();
}
// The codes of digits 0 to 5 go down column 0. Those of 6 to 9, the comma and the minus sign go
// down column 2. The three buttons sit on row 6.
const TItemPagina kCodificacao[] = {
    {CodigoLucro("0", 0), {0, 0}},  {CodigoLucro("1", 1), {1, 0}},  {CodigoLucro("2", 2), {2, 0}},
    {CodigoLucro("3", 3), {3, 0}},  {CodigoLucro("4", 4), {4, 0}},  {CodigoLucro("5", 5), {5, 0}},
    {CodigoLucro("6", 6), {0, 2}},  {CodigoLucro("7", 7), {1, 2}},  {CodigoLucro("8", 8), {2, 2}},
    {CodigoLucro("9", 9), {3, 2}},  {CodigoLucro("Virgula(,)", 10), {4, 2}}, {CodigoLucro("Negativo(-)", 11), {5, 2}},
    {BotaoCodificacao("Ok", "btCodificarOk"), {6, 0}},
    {BotaoCodificacao("Limpar", "btCodificarLimpar"), {6, 1}},
    {BotaoCodificacao("Cancelar", "btCodificarCancel"), {6, 2}},
};

// Scales: the check-out set-up and the item files of the label scales.
const TItemPagina kConfiguraBalanca[] = {
    {TDefBotao(QStringLiteral("Configurar Filizola"), QStringLiteral("BtnConfiguraBalanca")), {0, 0}},
};
// Each button writes the item file of one label scale through PExportaArquivo.
const TItemPagina kExportaBalancas[] = {
    {TDefBotao(QStringLiteral("Exportar Filizola"), QStringLiteral("BtnExportaFilizola")), {0, 0}},
    {TDefBotao(QStringLiteral("Exportar Toledo"), QStringLiteral("btnExportaToledo")), {0, 1}},
};

// Below the pages: the warning, the permission buttons (shown once the
// settings are loaded), Ok and Cancelar; none takes the focus.
const TItemPagina kBotoesConfig[] = {
    {TDefRotulo(QStringLiteral("LbAvisoReiniciar"),
                QStringLiteral("ATENÇÃO: É recomendável reiniciar o sistema para atualizar as configurações."))},
    {TDefBotao(QStringLiteral("Permissões F11"), QStringLiteral("BtPermissoesF11"))
         .Dica(QStringLiteral("Tecle F11 para configurar"))
         .SemFoco()
         .Oculto()},
    {TDefBotao(QStringLiteral("Permissões F12"), QStringLiteral("BtPermissoesF12"))
         .Dica(QStringLiteral("Tecle F12 para configurar"))
         .SemFoco()
         .Oculto()},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")).SemFoco()},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")).SemFoco()},
};
} // namespace

// Starts the items at the first row the page does not use yet, so they sit below the catalogued
// settings. Returns the created widgets in declaration order, as ATRIBUI_DECLARADOS expects.
QList<QWidget*> TFCoPDVNF::DeclaraAbaixo(int pagina, std::span<const TItemPagina> itens)
{
    TDeclaraPagina p(m_grades[pagina]);
    p.linhaInicial = m_grades[pagina]->rowCount();
    return p.Declara(itens);
}

void TFCoPDVNF::CriaPaginas()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // One scrolling tab per caption of PaginasConfigPdv. Each page's grid is appended to m_grades
    // in the same order, so m_grades[PgX] is the grid of page PgX.
    for (const QString& titulo : PaginasConfigPdv()) {
        auto* area = new QScrollArea(PageControl1);
        auto* pagina = new QWidget;
        m_grades << TDeclaraPagina(pagina).grade;
        // A page never gets smaller than what it holds: the area scrolls
        // instead of squeezing its rows.
        m_grades.last()->setSizeConstraint(QLayout::SetMinimumSize);
        // With setWidgetResizable the page widens along with the area. The minimum-size constraint
        // set just above keeps it from shrinking below its content.
        area->setWidget(pagina);
        area->setWidgetResizable(true);
        PageControl1->addTab(area, titulo);
    }
    // The scale page holds a page control of its own.
    PageControl2 = new QTabWidget;
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // The inner page control fills the top row of the scale page, three columns wide.
    m_grades[PgBalanca]->addWidget(PageControl2, 0, 0, 1, 3);
    for (const QString& titulo : {QStringLiteral("Código de Barra&s"), QStringLiteral("Chec&k Out")}) {
        auto* pagina = new QWidget;
        // These grids are appended after the twelve page grids. That gives index PgTotal to the
        // bar-code page and PgTotal + 1 to the check-out page, as TPaginaCfg numbers them.
        m_grades << TDeclaraPagina(pagina).grade;
        PageControl2->addTab(pagina, titulo);
    }
    // Arriving at a page: the labels' list or the exchange password takes
    // the cursor; the scale page starts at its first inner page.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
        // ListaGruposProd and SenhaParaTroca are created later, in CriaListasUsuarios and
        // CriaPrecoKitESenhas. This slot only runs when the tab changes, by which time both exist.
        if (pagina == PgEtiquetas)
            ListaGruposProd->setFocus();
        else if (pagina == PgSenhas)
            SenhaParaTroca->setFocus();
        else if (pagina == PgBalanca)
            PageControl2->setCurrentIndex(0);
    });
    // Each catalogued setting on its page, below the ones before it, under
    // the caption of its group and with the texts around it.
    QVector<QString> grupos(m_grades.size());
    // grupos[p] holds the caption of the last setting placed on page p. A heading is added only
    // when the caption changes, so a run of settings sharing a group gets one heading. An empty
    // caption resets it, so the same caption after a gap is shown again.
    for (const TDefConfig& d : CatalogoConfigPdv()) {
        QGridLayout* g = m_grades[d.Pagina];
        if (!d.Grupo.isEmpty() && d.Grupo != grupos[d.Pagina])
            g->addWidget(new QLabel(d.Grupo), g->rowCount(), 0, 1, 3);
        grupos[d.Pagina] = d.Grupo;
        TDeclaraPagina p(g);
        p.linhaInicial = g->rowCount();
        // One item is declared, and its first widget is the control itself. It is registered by
        // name so that Controle, Carrega and Grava can find it.
        QWidget* w = p.Declara({FItemConfig(d)}).constFirst();
        m_controles.insert(d.Controle, w);
        if (!d.Dica.isEmpty())
            w->setToolTip(d.Dica);
        // The control's label is kept so that Carrega, AplicaTravas and PHabilitaTroca can hide or
        // show it along with the control.
        if (p.ultimoRotulo)
            m_rotulos.insert(d.Controle, p.ultimoRotulo);
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        // The control's cell and span are read back from the grid. The trailing text then goes
        // right after its last column, and the note on the row after its last row.
        g->getItemPosition(g->indexOf(w), &linha, &coluna, &linhas, &colunas);
        if (!d.Depois.isEmpty())
            g->addWidget(new QLabel(d.Depois), linha, coluna + colunas);
        if (!d.Nota.isEmpty())
            g->addWidget(new QLabel(d.Nota), linha + linhas, 0, 1, 3);
    }
    // These sections look up catalogued controls such as RgComissao, CaminhoCarneRave, AlteraPreco
    // and CbValidaEstGrupo by name, so they must run after the loop.
    CriaExplicacaoComissao();
    CriaBotaoCarneRave();
    CriaPrecoKitESenhas();
    CriaListasUsuarios();
    CriaCodificacao();
    CriaGruposIsentos();
    CriaContabilidade();
    CriaBalancas();
    // An empty stretching row after each grid's last row keeps the content at the top. It is added
    // after every section so that it lands below all of them.
    for (QGridLayout* g : std::as_const(m_grades))
        g->setRowStretch(g->rowCount(), 1);
    // CriaBotoes puts PageControl1 into the dialog's layout. LigaInterligacoes connects PrecoKit,
    // which CriaPrecoKitESenhas created, so both come last.
    CriaBotoes();
    LigaInterligacoes();
}

// Under "Utilizar comissão do:", what the chosen commission means.
void TFCoPDVNF::CriaExplicacaoComissao()
{
    // The explanation goes on the row just below the commission radio group, across three columns.
    auto* comissao = qobject_cast<TGrupoRadio*>(Controle(QStringLiteral("RgComissao")));
    QGridLayout* g = m_grades[PgRentabilidade];
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    g->getItemPosition(g->indexOf(comissao), &linha, &coluna, &linhas, &colunas);
    LbExplicacaoComissao = new QLabel;
    LbExplicacaoComissao->setObjectName(QStringLiteral("LbExplicacaoComissao"));
    LbExplicacaoComissao->setWordWrap(true);
    g->addWidget(LbExplicacaoComissao, linha + linhas, 0, 1, 3);
    // Each new choice rewrites the text. Carrega also calls PMostraExplicacaoComissao after
    // loading, so the text matches the stored choice.
    connect(comissao, &TGrupoRadio::Escolhido, this, [this] { PMostraExplicacaoComissao(); });
}

void TFCoPDVNF::PMostraExplicacaoComissao()
{
    // Valor gives the chosen code, "1", "2", "3" or empty, and FExplicacaoComissaoCfg turns it
    // into the text.
    LbExplicacaoComissao->setText(
        FExplicacaoComissaoCfg(qobject_cast<TGrupoRadio*>(Controle(QStringLiteral("RgComissao")))->Valor()));
}

// The Rave carnê's file, chosen beside its path.
void TFCoPDVNF::CriaBotaoCarneRave()
{
    auto* caminho = qobject_cast<QLineEdit*>(Controle(QStringLiteral("CaminhoCarneRave")));
    QGridLayout* g = m_grades[PgPagamento];
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    g->getItemPosition(g->indexOf(caminho), &linha, &coluna, &linhas, &colunas);
    // The button sits in the column right after the path edit. It takes no focus, so tabbing
    // through the page skips it.
    auto* botao = new QPushButton(QStringLiteral("..."));
    botao->setObjectName(QStringLiteral("btCaminhoCarneRave"));
    botao->setFocusPolicy(Qt::NoFocus);
    g->addWidget(botao, linha, coluna + colunas);
    connect(botao, &QPushButton::clicked, this, [caminho] {
        const QString arquivo =
            EscolheArquivoAbrir(QStringLiteral("Caminho do carnê Rave"), QString(), QStringLiteral("Arquivos rave (*.rav)"));
        // An empty answer, when the file dialog is cancelled, keeps the path already typed.
        if (!arquivo.isEmpty())
            caminho->setText(arquivo);
    });
}

void TFCoPDVNF::CriaPrecoKitESenhas()
{
    // Each call declares one block below what its page already holds and binds the named widgets
    // to members, in the order they were declared.
    ATRIBUI_DECLARADOS(DeclaraAbaixo(PgProdutos, kPrecoKit), PrecoKit, rgpPrecoKit);
    ATRIBUI_DECLARADOS(DeclaraAbaixo(PgPreco, kSenhaProposta), SenhaProposta, ConfirmaSenhaProposta, BtApagaSenhaProposta);
    ATRIBUI_DECLARADOS(DeclaraAbaixo(PgSenhas, kSenhaTroca), SenhaParaTroca, BtApagaSenhaTroca);
}

void TFCoPDVNF::CriaListasUsuarios()
{
    QGridLayout* gp = m_grades[PgPreco];
    QGridLayout* gs = m_grades[PgSenhas];
    // Lists: users who change prices, users of the summation, label groups.
    ListaUsuarios = ListaMarcavel("ListaUsuarios", true);
    GbUsuarios = new QWidget;
    GbUsuarios->setObjectName(QStringLiteral("GbUsuarios"));
    {
        auto* v = new QVBoxLayout(GbUsuarios);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(new QLabel(QStringLiteral("Lista de Usuarios")));
        v->addWidget(ListaUsuarios);
    }
    // Hidden until a choice that changes prices is clicked or entered, as PMostraListaUsuarios
    // decides.
    GbUsuarios->hide();
    gp->addWidget(GbUsuarios, gp->rowCount(), 0, 1, 3);
    // The list shows after a click on a choice that changes prices and hides
    // on "Não altera"; entering the choices applies the same rule; leaving
    // the list hides it, unless it was left with Escape.
    for (int i = 0; i < 4; ++i)
        if (auto* b = Controle(QStringLiteral("AlteraPreco"))->findChild<QRadioButton*>(QStringLiteral("AlteraPreco%1").arg(i))) {
            connect(b, &QRadioButton::clicked, this, [this] { PMostraListaUsuarios(); });
            b->installEventFilter(this);
        }
    ListaUsuarios->installEventFilter(this);
    CheckUsuarioSomatoria = ListaMarcavel("CheckUsuarioSomatoria", true);
    // The caption goes on one row and the summation list on the next, three columns wide.
    const int l = gs->rowCount();
    gs->addWidget(new QLabel(QStringLiteral("Usuários autorizados a acessar a Somatória")), l, 0);
    gs->addWidget(CheckUsuarioSomatoria, l + 1, 0, 1, 3);
    ListaGruposProd = ListaMarcavel("ListaGruposProd");
    QGridLayout* ge = m_grades[PgEtiquetas];
    // The label-groups list fills the "Etiquetas" page, with its caption above it and a note
    // below.
    ge->addWidget(new QLabel(QStringLiteral("Selecione os grupos de produto para impressão")), 0, 0);
    ge->addWidget(ListaGruposProd, 1, 0);
    ge->addWidget(new QLabel(QStringLiteral("  Este grupo de produtos só será usado para a tabulação 2 do PDV")), 2, 0);
}

void TFCoPDVNF::CriaCodificacao()
{
    QGridLayout* gp = m_grades[PgPreco];
    // Profit coding: the codes of the digits, the comma and the minus sign.
    btCodificar = new QPushButton(QStringLiteral("Codificar"));
    btCodificar->setObjectName(QStringLiteral("btCodificar"));
    // A push button in a dialog can become the default when it gets focus, and this one should not
    // answer Enter pressed elsewhere on the form.
    btCodificar->setAutoDefault(false);
    auto* painel = new QWidget;
    painel->setObjectName(QStringLiteral("PnCodificacao"));
    QPushButton *btCodificarLimpar, *btCodificarCancel;
    TDeclaraPagina declaraPainel(painel);
    declaraPainel.grade->addWidget(new QLabel(QStringLiteral("Codificação do lucro")), 0, 0, 1, 3);
    // The declared codes start on row 1, under the caption placed on row 0.
    declaraPainel.linhaInicial = 1;
    const QList<QWidget*> codificacao = declaraPainel.Declara(kCodificacao);
    for (int k = 0; k < 12; ++k)
        AtribuiDeclarados(codificacao, {QStringLiteral("CL%1").arg(k)}, CL[k]);
    ATRIBUI_DECLARADOS(codificacao, btCodificarOk, btCodificarLimpar, btCodificarCancel);
    painel->hide();
    const int l = gp->rowCount();
    gp->addWidget(btCodificar, l, 0);
    gp->addWidget(painel, l + 1, 0, 1, 3);
    // Opening the panel copies the kept codes into the edits. Edits left with Cancelar therefore
    // never reach m_codificacao, and the next opening shows the kept codes again. The cursor
    // starts on CL[1].
    connect(btCodificar, &QPushButton::clicked, this, [this, painel] {
        for (int k = 0; k < 12; ++k)
            CL[k]->setText(m_codificacao[k]);
        painel->show();
        // The page is laid out again at once, so the panel's buttons have
        // their place before anything else happens on the form.
        m_grades[PgPreco]->activate();
        CL[1]->setFocus();
    });
    // Limpar empties both the edits and the kept codes at once. A later Grava then stores an empty
    // coding even if Ok was never pressed.
    connect(btCodificarLimpar, &QPushButton::clicked, this, [this] {
        for (int k = 0; k < 12; ++k) {
            m_codificacao[k].clear();
            CL[k]->clear();
        }
    });
    // Focus goes back to Codificar only when it is visible, since a hidden button cannot take it.
    connect(btCodificarCancel, &QPushButton::clicked, this, [this, painel] {
        painel->hide();
        if (btCodificar->isVisible())
            btCodificar->setFocus();
    });
    connect(btCodificarOk, &QPushButton::clicked, this, [this, btCodificarCancel] {
        // Passing all checks closes the panel as Cancel does.
        if (btCodificarOkClick())
            btCodificarCancel->click();
    });
}

void TFCoPDVNF::CriaGruposIsentos()
{
    // Groups and subgroups whose stock the sales screen does not check.
    GbGrupos = new QWidget;
    GbGrupos->setObjectName(QStringLiteral("GbGrupos"));
    ClbGrupo = ListaMarcavel("ClbGrupo");
    ClbSubGrupo = ListaMarcavel("ClbSubGrupo");
    auto* gg = new QGridLayout(GbGrupos);
    gg->addWidget(new QLabel(QStringLiteral("Grupo")), 0, 0);
    gg->addWidget(new QLabel(QStringLiteral("SubGrupo")), 0, 1);
    gg->addWidget(ClbGrupo, 1, 0);
    gg->addWidget(ClbSubGrupo, 1, 1);
    GbGrupos->hide();
    QGridLayout* gpr = m_grades[PgProdutos];
    gpr->addWidget(GbGrupos, gpr->rowCount(), 0, 1, 2);
    // A group is known by the first three characters of "code - description", trimmed. Checking it
    // updates m_gruposIsentos, makes it the current entry and lists its subgroups. The guard
    // ignores the changes made while the lists are being filled.
    connect(ClbGrupo, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
        if (m_carregando)
            return;
        const QString g = i->text().left(3).trimmed();
        PMarcaGrupoIsentoCfg(m_gruposIsentos, g, i->checkState() == Qt::Checked);
        ClbGrupo->setCurrentItem(i);
        PCarregaSubGrupos(g);
    });
    // Moving to another group lists its subgroups. A null current item, which happens while the
    // list is cleared, is ignored.
    connect(ClbGrupo, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* i) {
        if (i && !m_carregando)
            PCarregaSubGrupos(i->text().left(3).trimmed());
    });
    // A subgroup change needs a current group. Checking a subgroup also checks its group. The
    // guard is raised so that the group's own handler returns early: m_gruposIsentos is then
    // changed only by PMarcaSubgrupoIsentoCfg, and the subgroup list is not rebuilt while it is
    // being handled.
    connect(ClbSubGrupo, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
        if (m_carregando || !ClbGrupo->currentItem())
            return;
        const bool marcado = i->checkState() == Qt::Checked;
        PMarcaSubgrupoIsentoCfg(m_gruposIsentos, ClbGrupo->currentItem()->text().left(3).trimmed(),
                                i->text().left(3).trimmed(), marcado);
        if (!marcado)
            return;
        m_carregando = true;
        ClbGrupo->currentItem()->setCheckState(Qt::Checked);
        m_carregando = false;
    });
    // Turning the box on shows and refills the group list, and empties the subgroups until a group
    // is chosen. Turning it off by hand forgets every exemption. During loading the exemptions are
    // kept.
    connect(qobject_cast<QCheckBox*>(Controle(QStringLiteral("CbValidaEstGrupo"))), &QCheckBox::toggled, this,
            [this](bool marcado) {
                GbGrupos->setVisible(marcado);
                if (marcado) {
                    PCarregaGrupos();
                    ClbSubGrupo->clear();
                } else if (!m_carregando) {
                    m_gruposIsentos.clear();
                }
            });
}

void TFCoPDVNF::CriaContabilidade()
{
    // One declarer serves both blocks. Their rows are fixed in kContasParcela: cheques use rows 0
    // to 3 and receivables rows 4 to 7.
    TDeclaraPagina p(m_grades[PgContabilidade]);
    for (int q = 0; q < 2; ++q) {
        TContasParcela& c = Contas[q];
        QPushButton* inclui;
        // The names and the output pointers are in the same order, and q chooses the receivables
        // names when it is 1.
        AtribuiDeclarados(p.Declara(kContasParcela[q]),
                          {q ? "ParcReceber" : "ParcCheque", q ? "ContaReduRec" : "ContaReduChe",
                           q ? "MostraContaCtRec" : "MostraContaCtChe", q ? "BtIncluiReceber" : "BtIncluiCheque",
                           q ? "DbgContasReceber" : "DbgContasCheque", q ? "BtIncCtContabil2" : "BtIncCtContabil"},
                          c.Parcela, c.ContaRedu, c.MostraConta, c.BtInclui, c.Grade, inclui);
        // Several rows can be selected, but the Delete key handled in eventFilter removes only the
        // current row.
        c.Grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
        c.MostraConta->setMinimumContentsLength(30);
        c.MostraConta->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The code moves the chart of accounts, a choice in it fills the code.
        connect(c.ContaRedu, &QLineEdit::textChanged, c.MostraConta,
                [m = c.MostraConta](const QString& t) { m->setCurrentIndex(m->findData(t.trimmed())); });
        // activated is emitted only for a choice the user makes. The setCurrentIndex above
        // therefore does not write back into the edit, and the two signals cannot loop.
        connect(c.MostraConta, &QComboBox::activated, c.ContaRedu, [m = c.MostraConta, e = c.ContaRedu](int i) {
            if (i >= 0)
                e->setText(m->itemData(i).toString());
        });
        // The chart of accounts opens beside, without waiting.
        connect(inclui, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TCadCtCtb")); });
        connect(c.BtInclui, &QPushButton::clicked, this, [this, q] { IncluiConta(q); });
        // Delete pressed on the grid is handled in eventFilter.
        c.Grade->installEventFilter(this);
    }
}

void TFCoPDVNF::CriaBalancas()
{
    ATRIBUI_DECLARADOS(DeclaraAbaixo(PgBalancaCheckOut, kConfiguraBalanca), BtnConfiguraBalanca);
    ATRIBUI_DECLARADOS(DeclaraAbaixo(PgBalancaCodBarras, kExportaBalancas), BtnExportaFilizola, btnExportaToledo);
    Gauge = new QProgressBar;
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->hide();
    // The progress bar goes below the export buttons, two columns wide, and stays hidden until an
    // export starts.
    m_grades[PgBalancaCodBarras]->addWidget(Gauge, m_grades[PgBalancaCodBarras]->rowCount(), 0, 1, 2);
    connect(BtnConfiguraBalanca, &QPushButton::clicked, this, [this] {
        // The configuration goes through TBalancaPcScale. A false result only shows the error.
        TBalancaPcScale balanca(this);
        if (!balanca.Configura())
            MsgErro(QStringLiteral("Erro ao configurar a balança.\rVerifique se a DLL PCSCALE.DLL está instalada"));
    });
    connect(BtnExportaFilizola, &QPushButton::clicked, this, [this] { PExportaFilizola(); });
    connect(btnExportaToledo, &QPushButton::clicked, this, [this] { PExportaToledo(); });
}

// Ok, the permission buttons, Cancelar and the warning below the pages.
void TFCoPDVNF::CriaBotoes()
{
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("PnBotoes"));
    TDeclaraPagina p(painel);
    QPushButton* btCancelar;
    // kBotoesConfig also declares the warning label, but its name is not in the list, so it is
    // left unbound.
    AtribuiDeclarados(p.Declara(kBotoesConfig), {"BtPermissoesF11", "BtPermissoesF12", "BtOk", "BtCancelar"},
                      BtPermissoesF11, BtPermissoesF12, BtOk, btCancelar);
    // Column 0 takes all the spare width.
    p.grade->setContentsMargins(0, 0, 0, 0);
    p.grade->setColumnStretch(0, 1);
    // Constructing the layout with this installs it on the dialog, with the pages above and the
    // button panel below.
    auto* v = new QVBoxLayout(this);
    v->addWidget(PageControl1);
    v->addWidget(painel);
    resize(820, 600);

    // Cancelar leaves without saving anything, as Escape does.
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Ok closes only when Grava succeeds. A refusal leaves the form open on the setting that
    // failed.
    connect(BtOk, &QPushButton::clicked, this, [this] {
        if (Grava())
            accept();
    });
    connect(BtPermissoesF11, &QPushButton::clicked, this, [this] { SelecionaUsuarios(true); });
    connect(BtPermissoesF12, &QPushButton::clicked, this, [this] { SelecionaUsuarios(false); });
}

void TFCoPDVNF::LigaInterligacoes()
{
    // Every check box, radio group and combo re-applies the interlocks.
    for (QWidget* w : m_controles) {
        if (auto* c = qobject_cast<QCheckBox*>(w))
            connect(c, &QCheckBox::toggled, this, [this] { AplicaTravas(); });
        else if (auto* r = qobject_cast<TGrupoRadio*>(w))
            connect(r, &TGrupoRadio::Escolhido, this, [this] { AplicaTravas(); });
    }
    connect(PrecoKit, &QCheckBox::toggled, this, [this] { AplicaTravas(); });
    // Customer credits need the CREDITOS table: a failed read only warns.
    connect(qobject_cast<TGrupoRadio*>(Controle(QStringLiteral("Credito"))), &TGrupoRadio::Escolhido, this,
            [this](const QString& v) {
                // Only choosing S sets off the table check, and never while loading.
                if (m_carregando || v != S)
                    return;
                try {
                    // Any exception from the check means the table is not available. The choice
                    // stays as it is, and only the warning is shown.
                    TConsultasConfigPdv(m_conexao).VerificaTabelaCreditos();
                } catch (const std::exception&) {
                    MsgAviso(QStringLiteral("Atenção você marcou a opção de usar Credito para Clientes,\rmas será necessário "
                                            "criação a tabela de Crédito ,\rEntre em contato com o suporte da KIV Informática "
                                            "para maiores informações."));
                }
            });
    connect(qobject_cast<TGrupoRadio*>(Controle(QStringLiteral("RdUsuarTroca"))), &TGrupoRadio::Escolhido, this,
            [this](const QString& v) {
                // Changing the exchange choice by hand shows or hides the exchange controls and
                // resets their values through PHabilitaTroca.
                if (!m_carregando)
                    PHabilitaTroca(v == S);
            });
    // The receivables are dated by the delivery or by the invoice, never both.
    auto* entrega = qobject_cast<QCheckBox*>(Controle(QStringLiteral("GerarRecDataEntrega")));
    auto* fatura = qobject_cast<QCheckBox*>(Controle(QStringLiteral("GerarrecDataFatura")));
    // Each box unchecks the other when it is checked. Example: checking "entrega" sets "fatura" to
    // false, and fatura's toggled(false) then does nothing. Unchecking has no effect, so both may
    // be off.
    for (auto [marcada, outra] : {std::pair{entrega, fatura}, std::pair{fatura, entrega}})
        connect(marcada, &QCheckBox::toggled, this, [this, outra](bool v) {
            if (v && !m_carregando)
                outra->setChecked(false);
        });
}

void TFCoPDVNF::Carrega()
{
    const QString filial = LoginContext().CodEmpresa;
    const TConsultasConfigPdv consultas(m_conexao);
    // m_linhas holds one query per TTabelaCfg for the branch. m_extras holds the values the
    // catalogue does not cover.
    m_linhas = consultas.FAbreLinhas(filial);
    m_extras = FExtrasConfigPdv(m_linhas);

    // The guard stays up for the whole load. The interlock, credit, exchange and date handlers
    // fired by the values set below therefore return early.
    m_carregando = true;
    for (const TDefConfig& d : CatalogoConfigPdv()) {
        TQuery* q = m_linhas.Linha(d.Tabela);
        QWidget* w = m_controles.value(d.Controle);
        // The column is searched in the query of the setting's own table.
        TField* f = q->FindField(d.Coluna);
        if (!f) {
            // An older database without the column: the setting is left out.
            w->hide();
            if (QLabel* r = m_rotulos.value(d.Controle))
                r->hide();
            continue;
        }
        // When the table has no row, the value is passed as empty text and 0 with vazio set.
        // FEstadoCarregadoCfg then picks the state to show.
        const bool vazio = q->IsEmpty();
        const bool numerico = d.Tipo == TTipoCfg::Inteiro || d.Tipo == TTipoCfg::Valor || d.Tipo == TTipoCfg::Fracao;
        // Only numeric settings read AsFloat, and only from an existing row. The others get the
        // trimmed text.
        MostraEstado(d, FEstadoCarregadoCfg(d, vazio ? QString() : f->AsString().trimmed(),
                                            numerico && !vazio ? f->AsFloat() : 0, vazio));
    }
    // The number of copies shows at least 1. Example: a stored 0 is shown as 1 and saved as 1
    // unless it is changed.
    if (auto* n = qobject_cast<TEditNumerico*>(Controle(QStringLiteral("NumCopPad"))); n->Valor() < 1)
        n->SetValor(1);
    // A branch without its row shows the design defaults: no password kind.
    if (!m_extras.TemMPdv)
        qobject_cast<TGrupoRadio*>(Controle(QStringLiteral("TipoSenhaAoCancelar")))->Limpa();
    const int precoKit = m_extras.PrecoKit;
    // Example: a stored 3 checks the box and selects "Preço 3", and 0 leaves both unset. A stored
    // 7 checks the box with no price chosen, which Checa refuses until a price is picked.
    PrecoKit->setChecked(precoKit > 0);
    rgpPrecoKit->Limpa();
    if (precoKit >= 1 && precoKit <= 4)
        rgpPrecoKit->DefineValor(QString::number(precoKit));
    Controle(QStringLiteral("TotaisPDVContSer"))->setVisible(m_extras.ControleSerie);
    // The delivery settings only where the delivery control is in use.
    for (const char* c : {"UtilizaEntregaPDV", "ImportaEntregaOrc"})
        Controle(QString::fromLatin1(c))->setVisible(m_extras.ControleEntrega);
    // A fiscal printer that imports the orders numbers them itself.
    const bool ecfImporta = consultas.FEcfImportaPedido(filial);
    for (const char* c : {"NumPdvIgualOrc", "GRNumerarPdv"})
        Controle(QString::fromLatin1(c))->setEnabled(!ecfImporta);
    // Exchanges: the group's own values come from PHabilitaTroca.
    const bool troca = qobject_cast<TGrupoRadio*>(Controle(QStringLiteral("RdUsuarTroca")))->Valor() == S;
    // Commission tiers open only where the branch prices specially by grade.
    for (const char* c : {"Comissao1", "Comissao2", "Comissao3"})
        Controle(QString::fromLatin1(c))->setEnabled(m_extras.PrecoEspecialComGrade);
    // The permission lists are kept as "/A/B/" strings. TFDlgSelUsu reads and answers them in that
    // form.
    m_usuariosF11 = m_extras.UsuariosF11;
    m_usuariosF12 = m_extras.UsuariosF12;
    // The rentabilidade page only when the cost analysis is active.
    PageControl1->setTabVisible(PgRentabilidade, m_extras.RentabilidadeAtiva);
    CarregaListas();
    {
        // Exemptions are read before the group list is filled, so the exempt groups come up
        // already checked.
        m_gruposIsentos.append(consultas.FGruposIsentos());
        // If the box was stored checked, its toggled handler already filled the groups during
        // MostraEstado, while m_gruposIsentos was still empty. Filling them again now checks the
        // exempt ones.
        if (Marcado(QStringLiteral("CbValidaEstGrupo"))) {
            GbGrupos->show();
            PCarregaGrupos();
        }
        // Rows are appended in the order the query returns them.
        for (int q = 0; q < 2; ++q)
            for (const TContaParcelaConfigPdv& c : consultas.FContasParcela(q, filial))
                PoeConta(q, Contas[q].Grade->rowCount(), c);
    }
    m_carregando = false;
    // PHabilitaTroca sets its own guard and fills the exchange values from m_extras.
    PHabilitaTroca(troca);
    // The last price needs automatic numbering: a stored choice without it
    // is taken back as the form opens.
    if (Marcado(QStringLiteral("MostraUltimoPreco")) && !Marcado(QStringLiteral("GRNumerarPdv"))) {
        MsgInformacao(QStringLiteral("Esta opção só poderá ser marcada caso o PDV esteja configurado para numeração "
                                     "automática!"));
        // Unchecking now sets off AplicaTravas through toggled, since the guard is already down.
        qobject_cast<QCheckBox*>(Controle(QStringLiteral("MostraUltimoPreco")))->setChecked(false);
    }
    // Applies the interlocks once to the whole loaded state, since they were skipped during the
    // load.
    AplicaTravas();
    PMostraExplicacaoComissao();
    CarregaLookups();
    CarregaContasContabeis();
    // The permission buttons appear only now. TeclaFuncao ignores hidden buttons, so F11 and F12
    // do nothing before the load has finished.
    BtPermissoesF11->show();
    BtPermissoesF12->show();
    PageControl1->setCurrentIndex(PgGerais);
}

void TFCoPDVNF::PHabilitaTroca(bool ligado)
{
    // The guard stops the value changes below from applying the interlocks or calling this method
    // again through the exchange handler.
    m_carregando = true;
    auto* tp = qobject_cast<QLineEdit*>(Controle(QStringLiteral("TpOpTroca")));
    auto* mexer = qobject_cast<TGrupoRadio*>(Controle(QStringLiteral("RadioMexerPreco")));
    auto* gera = qobject_cast<QCheckBox*>(Controle(QStringLiteral("cbGeraLancSaidaCxa")));
    auto* atual = qobject_cast<QCheckBox*>(Controle(QStringLiteral("CkPrecoTrocaAtual")));
    auto* conta = qobject_cast<QLineEdit*>(Controle(QStringLiteral("meContaCxaDev")));
    auto* troco = qobject_cast<TGrupoRadio*>(Controle(QStringLiteral("rgTrocoTrocaGeraCredito")));
    // Each exchange control is shown or hidden together with its label and with any lookup combo
    // tied to it by name through m_lookupDoCampo.
    for (QWidget* w : std::initializer_list<QWidget*>{tp, mexer, gera, atual, conta, troco}) {
        w->setVisible(ligado);
        if (QLabel* r = m_rotulos.value(w->objectName()))
            r->setVisible(ligado);
        if (QComboBox* c = m_lookups.value(m_lookupDoCampo.value(w->objectName())))
            c->setVisible(ligado);
    }
    // The values come from FTrocaConfigPdv for the given state. They replace whatever the controls
    // held, so every change of the exchange choice resets them.
    const TTrocaConfigPdv t = FTrocaConfigPdv(m_extras, ligado);
    tp->setText(t.Operacao);
    mexer->DefineValor(t.MexerPreco);
    gera->setChecked(t.GeraLancamento);
    atual->setChecked(t.PrecoAtual);
    conta->setText(t.Conta);
    troco->DefineValor(t.TrocoGeraCredito);
    // The guard is left down whatever it was before. The exchange handler calls this method only
    // outside loading, and Carrega only after lowering its own guard.
    m_carregando = false;
}

void TFCoPDVNF::AplicaTravas()
{
    // setChecked and the other changes below fire toggled, which calls this method again. The
    // guard makes those calls return at once.
    if (m_carregando)
        return;
    m_carregando = true;
    TTravasConfigPdv travas;
    // Takes a snapshot, by object name, of every catalogued check box state and radio group value.
    // Aplica works on that snapshot, and its results are pushed back below.
    for (QWidget* w : std::as_const(m_controles)) {
        if (auto* c = qobject_cast<QCheckBox*>(w))
            travas.Marcado.insert(w->objectName(), c->isChecked());
        else if (auto* r = qobject_cast<TGrupoRadio*>(w))
            travas.Valor.insert(w->objectName(), r->Valor());
    }
    travas.Marcado.insert(PrecoKit->objectName(), PrecoKit->isChecked());
    travas.UsaIntegracao = LoginContext().UsarInteg;
    travas.Aplica();
    // The controls of the catalogue, or those of the form's own.
    auto controle = [this](const QString& nome) { return m_controles.contains(nome) ? Controle(nome) : findChild<QWidget*>(nome); };
    for (auto it = travas.Marcado.cbegin(); it != travas.Marcado.cend(); ++it)
        if (auto* c = qobject_cast<QCheckBox*>(controle(it.key())); c && c->isChecked() != it.value())
            c->setChecked(it.value());
    for (const QString& nome : std::as_const(travas.Limpos)) {
        QWidget* w = controle(nome);
        // Cleared controls: numeric edits get 0, other edits lose their text and radio groups lose
        // their choice.
        if (auto* n = qobject_cast<TEditNumerico*>(w))
            n->SetValor(0);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* r = qobject_cast<TGrupoRadio*>(w))
            r->Limpa();
    }
    for (auto it = travas.Habilitado.cbegin(); it != travas.Habilitado.cend(); ++it)
        controle(it.key())->setEnabled(it.value());
    // A label follows its control's visibility.
    for (auto it = travas.Visivel.cbegin(); it != travas.Visivel.cend(); ++it) {
        controle(it.key())->setVisible(it.value());
        if (QLabel* r = m_rotulos.value(it.key()))
            r->setVisible(it.value());
    }
    m_carregando = false;
}

QString TFCoPDVNF::Texto(const QString& controle) const
{
    // Gives empty text for an unknown name or a control that is not an edit.
    QWidget* w = Controle(controle);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return QString();
}

bool TFCoPDVNF::Marcado(const QString& controle) const
{
    // Gives false for an unknown name or a control that is not a check box.
    auto* c = qobject_cast<QCheckBox*>(Controle(controle));
    return c && c->isChecked();
}

// A setting refused: the warning, the edit emptied when asked, and the
// setting shown on its page with the cursor in it.
bool TFCoPDVNF::FRecusa(int pagina, QWidget* w, const QString& mensagem, bool limpa)
{
    // Always returns false, so callers can return its result directly.
    MsgAviso(mensagem);
    if (auto* e = qobject_cast<QLineEdit*>(w); e && limpa)
        e->clear();
    Foca(pagina, w);
    return false;
}

void TFCoPDVNF::Foca(int pagina, QWidget* w)
{
    // The page is switched first so that the widget is visible when it takes focus. A disabled
    // widget is not focused.
    PageControl1->setCurrentIndex(pagina);
    if (w && w->isEnabled())
        w->setFocus();
}

bool TFCoPDVNF::FValidaPercentual(const QString& controle, const QString& nome)
{
    auto* e = qobject_cast<TEditNumerico*>(Controle(controle));
    const QString erro = FErroPercentualCfg(e->Valor(), nome);
    if (erro.isEmpty())
        return true;
    // The numeric edit is emptied here, which is why FRecusa is told not to clear it.
    e->clear();
    return FRecusa(PgPreco, e, erro, false);
}

bool TFCoPDVNF::FContaCaixa(const QString& controle, const QString& dc, const QString& mensagem, int pagina)
{
    auto* e = qobject_cast<QLineEdit*>(Controle(controle));
    // The dots are removed before the lookup. Example: "1.01.001" is checked as "101001".
    const QString conta = e->text().remove(QLatin1Char('.')).trimmed();
    // A disabled or blank account passes. Only an account that is filled in must exist for the
    // given D/C kind.
    if (!e->isEnabled() || conta.isEmpty())
        return true;
    if (TConsultasConfigPdv(m_conexao).FContaCaixaCadastrada(conta, dc))
        return true;
    return FRecusa(pagina, e, mensagem);
}

bool TFCoPDVNF::CodOperExit2()
{
    auto* e = qobject_cast<QLineEdit*>(Controle(QStringLiteral("TpOpPad")));
    if (!e->isEnabled() || e->text().trimmed().isEmpty())
        return true;
    // The code is rewritten through ZeroEsquerda3 before the lookup, so the edit shows the form
    // that was checked.
    e->setText(ZeroEsquerda3(e->text()));
    const QString erro = FErroOperacaoVendaCfg(TConsultasConfigPdv(m_conexao).FTipoOperacaoAtiva(e->text()));
    if (erro.isEmpty())
        return true;
    return FRecusa(PgGerais, e, erro);
}

bool TFCoPDVNF::rgCxaChequeExit2()
{
    if (!CodOperExit2())
        return false;
    auto* e = qobject_cast<QLineEdit*>(Controle(QStringLiteral("TpOpPad")));
    if (e->text().trimmed().isEmpty()) {
        // Unlike CodOperExit2, which lets a blank code pass, this check refuses it.
        return FRecusa(PgGerais, e, QStringLiteral("Código da operação não pode ficar em branco!"), false);
    }
    // The message depends on the cash integration of the operation and on whether the cheque
    // choice is "X". It only informs, and never stops the save.
    const QString aviso = FAvisoCaixaChequesCfg(
        TConsultasConfigPdv(m_conexao).FIntegracaoCaixa(e->text()),
        qobject_cast<TGrupoRadio*>(Controle(QStringLiteral("rgCxaCheque")))->Valor() == QLatin1String("X"));
    if (!aviso.isEmpty())
        MsgInformacao(aviso);
    return true;
}

bool TFCoPDVNF::FValidaComissoes()
{
    // Checks the commission tiers from 3 down to 1 and stops at the first one refused.
    for (int i = 3; i >= 1; --i)
        if (!FValidaComissao(i))
            return false;
    return true;
}

bool TFCoPDVNF::Checa()
{
    // Checks run in a fixed order, and the first failure stops with its page shown. Nothing has
    // been written yet when any of them refuses.
    if (!CodOperExit2() ||
        !FContaCaixa(QStringLiteral("CtaCxaVdVista"), QStringLiteral("C"),
                     QStringLiteral("Conta caixa não cadastrada ou inválida!"), PgPagamento) ||
        !FContaCaixa(QStringLiteral("CtaCxaVdPre"), QStringLiteral("C"),
                     QStringLiteral("Conta caixa não cadastrada ou inválida!"), PgPagamento))
        return false;
    if (!CartCartaoExit2())
        return false;
    if (!rgCxaChequeExit2())
        return false;
    // A checked kit price needs one of the four price choices.
    if (PrecoKit->isChecked() && rgpPrecoKit->Valor().isEmpty()) {
        MsgAviso(QStringLiteral("Habilitando o parâmetro \"Preço do Kit igual a soma dos componentes\"\ré necessário "
                                "selecionar o tipo de preço do kit!"));
        PageControl1->setCurrentIndex(PgProdutos);
        return false;
    }
    if (!FContaCaixa(QStringLiteral("meContaCxaDev"), QStringLiteral("D"),
                     QStringLiteral("Conta caixa para lançamento de troco não cadastrada ou inválida!"), PgTroca))
        return false;
    const bool troca = qobject_cast<TGrupoRadio*>(Controle(QStringLiteral("RdUsuarTroca")))->Valor() == S;
    // Writing the change to the cash register needs an account, but only when exchanges are in
    // use.
    if (troca && Marcado(QStringLiteral("cbGeraLancSaidaCxa")) && Texto(QStringLiteral("meContaCxaDev")).trimmed().isEmpty()) {
        return FRecusa(PgTroca, Controle(QStringLiteral("meContaCxaDev")),
                       QStringLiteral("Habilitando o parâmetro \"Gera lançamento de troco no caixa. (Saída)\"\ré "
                                      "necessário selecionar a conta caixa!"),
                       false);
    }
    // A new proposal password must be typed twice alike.
    if (!SenhaProposta->text().trimmed().isEmpty() && SenhaProposta->text() != ConfirmaSenhaProposta->text()) {
        // Only the confirmation is cleared. The cursor goes back to the first edit so that both
        // can be typed again.
        MsgAviso(QStringLiteral("Senha proposta não confere."));
        ConfirmaSenhaProposta->clear();
        Foca(PgPreco, SenhaProposta);
        return false;
    }
    // The exchange operation is checked only when the exchange group can be seen on the form.
    if (troca && Controle(QStringLiteral("RdUsuarTroca"))->isVisibleTo(this) && !TpOpTrocaExit2())
        return false;
    if (!FValidaComissoes())
        return false;
    // The two stops that used to come halfway through the writes run here,
    // before anything is written.
    if (troca) {
        const QVariant tipo = TConsultasConfigPdv(m_conexao).FTipoOperacao(Texto(QStringLiteral("TpOpTroca")));
        // An invalid QVariant, meaning no such operation, passes this check. An existing operation
        // must be of kind "A".
        if (tipo.isValid() && tipo.toString().trimmed().toUpper() != QLatin1String("A")) {
            MsgInformacao(QStringLiteral("Atenção você deve configurar uma operação para a troca\rCom Tipo de Operação A "
                                         "Entrada Via Documento"));
            Foca(PgTroca, Controle(QStringLiteral("TpOpTroca")));
            return false;
        }
    }
    auto* lan = qobject_cast<QLineEdit*>(Controle(QStringLiteral("TpLanDep")));
    // A blank deposit entry type passes. One that is filled in must be registered.
    if (!lan->text().trimmed().isEmpty() &&
        !TConsultasConfigPdv(m_conexao).FTipoLancamentoCadastrado(lan->text().trimmed())) {
        return FRecusa(PgGerais, lan, QStringLiteral("Tipo de lançamento não cadastrado ou inválido!"));
    }
    return true;
}

// Returns a bool for boxes, the chosen index for radio groups and combos (-1 when none is chosen),
// the text for edits and the number for numeric edits. FValorGravadoCfg turns this into the stored
// value.
TEstadoControleCfg TFCoPDVNF::EstadoDoControle(const TDefConfig& d) const
{
    QWidget* w = Controle(d.Controle);
    switch (d.Tipo) {
    case TTipoCfg::SN:
    case TTipoCfg::SVazio:
    case TTipoCfg::Um0:
        return qobject_cast<QCheckBox*>(w)->isChecked();
    case TTipoCfg::Radio:
    case TTipoCfg::Combo:
        return qobject_cast<TGrupoRadio*>(w) ? qobject_cast<TGrupoRadio*>(w)->ItemIndex()
                                             : qobject_cast<QComboBox*>(w)->currentIndex();
    case TTipoCfg::Texto:
        return qobject_cast<QLineEdit*>(w)->text();
    case TTipoCfg::Inteiro:
    case TTipoCfg::Valor:
    case TTipoCfg::Fracao:
        return qobject_cast<TEditNumerico*>(w)->Valor();
    }
    return QVariant();
}

void TFCoPDVNF::MostraEstado(const TDefConfig& d, const TEstadoControleCfg& estado)
{
    QWidget* w = Controle(d.Controle);
    switch (d.Tipo) {
    case TTipoCfg::SN:
    case TTipoCfg::SVazio:
    case TTipoCfg::Um0:
        qobject_cast<QCheckBox*>(w)->setChecked(estado.toBool());
        break;
    case TTipoCfg::Radio:
    case TTipoCfg::Combo:
        if (auto* r = qobject_cast<TGrupoRadio*>(w)) {
            r->Limpa();
            // A non-negative index picks that code. A negative one leaves the group with no
            // choice.
            if (estado.toInt() >= 0)
                r->DefineValor(d.Codigos[estado.toInt()]);
        } else {
            // A combo shows the index directly, and -1 leaves it blank.
            qobject_cast<QComboBox*>(w)->setCurrentIndex(estado.toInt());
        }
        break;
    case TTipoCfg::Texto:
        qobject_cast<QLineEdit*>(w)->setText(estado.toString());
        break;
    case TTipoCfg::Inteiro:
    case TTipoCfg::Valor:
    case TTipoCfg::Fracao:
        qobject_cast<TEditNumerico*>(w)->SetValor(estado.toDouble());
        break;
    }
}

bool TFCoPDVNF::Grava()
{
    // Each pair is a control name and its caption. The first percentage refused stops the save.
    for (const auto& [controle, nome] : kPercentuais)
        if (!FValidaPercentual(QString::fromLatin1(controle), QString::fromUtf8(nome)))
            return false;
    auto valor = [this](const char* c) { return qobject_cast<TEditNumerico*>(Controle(QString::fromLatin1(c)))->Valor(); };
    // The discount rules come first. The carnê path is checked only when there is no discount
    // error and the carnê is enabled.
    QString erro = FErroAbatimentoCfg(Marcado(QStringLiteral("InfPraz")), valor("DescVendaVista"), valor("DescVendaPrazo"));
    if (erro.isEmpty() && Marcado(QStringLiteral("ImpCarneRave")))
        erro = FErroCarneCfg(Texto(QStringLiteral("CaminhoCarneRave")).trimmed());
    if (!erro.isEmpty()) {
        MsgAviso(erro);
        return false;
    }
    // Reset so that a refused save never reports that a restart is needed.
    m_reiniciar = false;
    // The parameter password is asked before Checa. Refusing it leaves everything unsaved.
    if (!TFSenhaLParam::FConfirmaSenhaParametro(QStringLiteral("FCoPDVNF"), true))
        return false;
    if (!Checa())
        return false;

    TEscolhasConfigPdv escolhas;
    // Only settings whose column exists are saved. These are the same ones Carrega left visible.
    for (const TDefConfig& d : CatalogoConfigPdv())
        if (m_linhas.Linha(d.Tabela)->FindField(d.Coluna))
            escolhas.Valores.append({&d, FValorGravadoCfg(d, EstadoDoControle(d))});
    escolhas.Balanca = Marcado(QStringLiteral("UsaBalancaCheckout"));
    const bool troca = qobject_cast<TGrupoRadio*>(Controle(QStringLiteral("RdUsuarTroca")))->Valor() == S;
    escolhas.Troca = troca;
    escolhas.GeraArqECF = Marcado(QStringLiteral("GeraArqECF"));
    escolhas.ControleSerie = m_extras.ControleSerie;
    // Set only when delivery is used and the telemarketing row has the column CONTROLEENTREGAORC.
    escolhas.EntregaSemControle =
        Marcado(QStringLiteral("UtilizaEntregaPDV")) && m_linhas.ParaTlm->FindField(QStringLiteral("CONTROLEENTREGAORC"));
    escolhas.FocoGravado = m_extras.FocoGravado;
    // 0 when the box is unchecked, otherwise the chosen code "1" to "4" as an integer.
    escolhas.PrecoKit = PrecoKit->isChecked() ? rgpPrecoKit->Valor().toInt() : 0;
    for (int i = 0; i < ListaUsuarios->count(); ++i)
        if (ListaUsuarios->item(i)->checkState() == Qt::Checked)
            escolhas.UsuariosAltPreco << ListaUsuarios->item(i)->text();
    for (int i = 0; i < ListaGruposProd->count(); ++i)
        if (ListaGruposProd->item(i)->checkState() == Qt::Checked)
            escolhas.GruposEtiqueta << ListaGruposProd->item(i)->text().left(3);
    // The twelve kept codes are joined in order. A blank code adds nothing, so the string is as
    // long as the number of codes filled in.
    for (const QString& c : m_codificacao)
        escolhas.Codificacao += c;
    escolhas.UsuariosF11 = m_usuariosF11;
    escolhas.UsuariosF12 = m_usuariosF12;
    escolhas.SenhaTroca = FSenhaEscolhidaCfg(SenhaParaTroca->text(), BtApagaSenhaTroca->isChecked());
    escolhas.SenhaProposta = FSenhaEscolhidaCfg(SenhaProposta->text(), BtApagaSenhaProposta->isChecked());
    TValoresConfigPdv valores;
    try {
        // Any exception here is reported and stops the save before anything is written.
        valores = FValoresConfigPdv(escolhas);
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro durante a gravação dos parâmetros:\r") + QString::fromUtf8(e.what()));
        return false;
    }
    m_reiniciar = valores.Reiniciar;

    TGravacaoConfigPdv g;
    g.Filial = LoginContext().CodEmpresa;
    g.Valores = valores.Valores;
    g.TemMPdv = m_extras.TemMPdv;
    // The turn's opening is zeroed when opening the register is not in use.
    g.ZeraAberturaTurno = !Marcado(QStringLiteral("ChbUsaAberturaCaixa"));
    g.Troca = troca;
    g.OperacaoPadrao = Texto(QStringLiteral("TpOpPad"));
    g.OperacaoTroca = Texto(QStringLiteral("TpOpTroca"));
    for (int q = 0; q < 2; ++q)
        for (int r = 0; r < Contas[q].Grade->rowCount(); ++r)
            g.Contas[q].append({Contas[q].Grade->item(r, 0)->text().toInt(), Contas[q].Grade->item(r, 0)->data(Qt::UserRole)});
    g.ValidaEstGrupo = Marcado(QStringLiteral("CbValidaEstGrupo"));
    g.GruposIsentos = m_gruposIsentos;
    for (int i = 0; i < CheckUsuarioSomatoria->count(); ++i)
        g.Somatoria.append({CheckUsuarioSomatoria->item(i)->text(), CheckUsuarioSomatoria->item(i)->checkState() == Qt::Checked});
    try {
        // The write reports to the shared observer. An exception is shown and the form stays open.
        TConsultasConfigPdv(m_conexao).Grava(g, Observador());
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro durante a gravação dos parâmetros:\r") + QString::fromUtf8(e.what()));
        return false;
    }
    // The restart warning tells the save too.
    if (m_reiniciar)
        MsgAviso(QStringLiteral("As alterações feitas nas configurações exigem que a tela do PDV seja reiniciada."));
    else
        MsgInformacao(QStringLiteral("Configurações do PDV gravadas com sucesso."));
    return true;
}

bool TFCoPDVNF::PExportaArquivo(const QString& pasta, const QString& nome, TRegistroBalanca registro)
{
    // The start folder for each scale is read from the section "Balanca" of Dudorer.ini in the
    // program folder, and is the home folder when none is stored.
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    const QString inicial = ini.value(QStringLiteral("Balanca/") + pasta, QDir::homePath()).toString();
    const QString arquivo = EscolheArquivoSalvar(QStringLiteral("Salvar"), QDir(inicial).filePath(nome),
                                                 QStringLiteral("Arquivos texto (*.TXT *.txt)"));
    if (arquivo.isEmpty())
        return false;
    const TParamBalanca par = TParamBalanca::Le(m_conexao, LoginContext().CodEmpresa);
    // The form is disabled while the file is written. processEvents excludes user input, so the
    // gauge repaints but clicks and keys are not delivered.
    setEnabled(false);
    Gauge->show();
    try {
        PGravaArquivoBalanca(m_conexao, par, arquivo, registro, [this](int feitos, int total) {
            // A negative feitos announces the total. The maximum is at least 1, because a bar
            // whose maximum and minimum are both 0 shows as busy rather than as progress.
            if (feitos < 0) {
                Gauge->setMaximum(qMax(total, 1));
                Gauge->setValue(0);
            } else {
                Gauge->setValue(feitos);
            }
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            PVerificaEncerramento();
        });
    } catch (const std::exception& e) {
        setEnabled(true);
        Gauge->hide();
        MsgErro(QString::fromUtf8(e.what()));
        return false;
    }
    // On success the gauge is reset but stays visible. The export methods hide it after their last
    // file.
    Gauge->setValue(0);
    setEnabled(true);
    return true;
}

void TFCoPDVNF::PExportaFilizola()
{
    // The two Filizola files are written in turn, and a cancelled or failed first file stops the
    // second.
    if (!PExportaArquivo(QStringLiteral("PastaFilizola"), QStringLiteral("CADTXT.TXT"), &FRegistroCadTxt))
        return;
    if (!PExportaArquivo(QStringLiteral("PastaFilizola"), QStringLiteral("SETORTXT.TXT"), &FRegistroSetorTxt))
        return;
    Gauge->hide();
    MsgInformacao(QStringLiteral("Arquivo gerado!"));
}

void TFCoPDVNF::PExportaToledo()
{
    if (!PExportaArquivo(QStringLiteral("PastaToledo"), QStringLiteral("TXITENS.TXT"), &FRegistroTxItens))
        return;
    Gauge->hide();
    MsgInformacao(QStringLiteral("Arquivo gerado!"));
}

void TFCoPDVNF::CarregaListas()
{
    // Price-change users: each stored name checks the first unchecked entry equal to it.
    const QString& alt = m_extras.UsuarioAltPreco;
    const TConsultasConfigPdv consultas(m_conexao);
    const QList<TUsuarioSomatoriaConfigPdv> usuarios = consultas.FUsuariosSomatoria();
    QStringList nomes;
    for (const TUsuarioSomatoriaConfigPdv& u : usuarios)
        nomes << u.Usuario;
    // alteram[k] tells whether usuarios[k] is checked in the price-change list.
    const QList<bool> alteram = FMarcadosPelaListaCfg(nomes, alt);
    for (int k = 0; k < usuarios.size(); ++k) {
        const QString& nome = usuarios.at(k).Usuario;
        ItemMarcavel(ListaUsuarios, nome, alteram.at(k));
        // ADMIN and MESTRE appear in the price-change list but are left out of the summation list.
        if (nome != QLatin1String("ADMIN") && nome != QLatin1String("MESTRE"))
            ItemMarcavel(CheckUsuarioSomatoria, nome, usuarios.at(k).Acessa);
    }
    const QString& etiquetas = m_extras.GrupoEtqProd;
    for (const auto& [codigo, descricao] : consultas.FGruposPorCodigo()) {
        const QString texto = codigo + QStringLiteral(" - ") + descricao;
        // An entry is checked when its three-character code occurs in the stored string. Example:
        // "001 - Bebidas" is checked if the string contains "001". A blank string checks nothing.
        ItemMarcavel(ListaGruposProd, texto, !etiquetas.trimmed().isEmpty() && etiquetas.contains(texto.left(3)));
    }
    const QString& cod = m_extras.CodificacaoLucro;
    // mid gives empty text past the end of the string, so a short or empty coding leaves the
    // remaining codes blank.
    for (int k = 0; k < 12; ++k)
        m_codificacao[k] = cod.mid(k, 1);
}

void TFCoPDVNF::PCarregaGrupos()
{
    // The guard is saved and restored, so a caller that is already loading stays in loading mode.
    const bool antes = m_carregando;
    m_carregando = true;
    ClbGrupo->clear();
    for (const auto& [cod, descricao] : TConsultasConfigPdv(m_conexao).FGruposPorDescricao()) {
        // A group comes up checked when FGrupoIsentoCfg finds it in m_gruposIsentos.
        QListWidgetItem* i = ItemMarcavel(ClbGrupo, cod + QStringLiteral(" - ") + descricao, FGrupoIsentoCfg(m_gruposIsentos, cod));
        i->setToolTip(i->text()); // the whole entry under the pointer
    }
    m_carregando = antes;
}

void TFCoPDVNF::PCarregaSubGrupos(const QString& grupo)
{
    const bool antes = m_carregando;
    m_carregando = true;
    ClbSubGrupo->clear();
    for (const auto& [cod, descricao] : TConsultasConfigPdv(m_conexao).FSubgrupos(grupo)) {
        // A subgroup comes up checked when its (group, subgroup) pair is among the exemptions.
        QListWidgetItem* i = ItemMarcavel(ClbSubGrupo, cod + QStringLiteral(" - ") + descricao, m_gruposIsentos.contains({grupo, cod}));
        i->setToolTip(i->text());
    }
    m_carregando = antes;
}

bool TFCoPDVNF::FValidaConta(int qual)
{
    QLineEdit* e = Contas[qual].ContaRedu;
    const QString t = e->text().trimmed();
    if (!e->isEnabled() || t.isEmpty())
        return true;
    bool numero = false;
    // The code must be a whole number, so "12A" is refused before the database is asked.
    const int conta = t.toInt(&numero);
    if (!numero) {
        MsgInformacao(QStringLiteral("Conta inválida (caracteres não numéricos)!"), QStringLiteral("Informação"));
    } else if (!TConsultasConfigPdv(m_conexao).FContaAnaliticaCadastrada(conta)) {
        MsgAviso(QStringLiteral("Conta não cadastrada!"), QStringLiteral("Aviso"));
    } else {
        Contas[qual].MostraConta->setCurrentIndex(Contas[qual].MostraConta->findData(t));
        return true;
    }
    // On any refusal the code and the combo are emptied, and the cursor goes back to the code on
    // the Contabilidade page.
    e->clear();
    Contas[qual].MostraConta->setCurrentIndex(-1);
    Foca(PgContabilidade, e);
    return false;
}

// The analytic accounts of the chart, by description, keyed by the reduced
// code and showing the description and the analytic code.
void TFCoPDVNF::CarregaContasContabeis()
{
    for (TContasParcela& c : Contas)
        c.MostraConta->clear();
    try {
        for (const QStringList& conta : TConsultasConfigPdv(m_conexao).FContasAnaliticas())
            for (TContasParcela& c : Contas)
                c.MostraConta->addItem(conta[1] + QStringLiteral("  ") + conta[2], conta[0]);
    } catch (const std::exception&) {
        // Without the chart the lists stay empty; the codes are still checked.
    }
    // Each combo then selects the account of the code already typed, if there is one.
    for (TContasParcela& c : Contas)
        c.MostraConta->setCurrentIndex(c.MostraConta->findData(c.ContaRedu->text().trimmed()));
}

void TFCoPDVNF::IncluiConta(int qual)
{
    TContasParcela& c = Contas[qual];
    // The instalment is truncated to a whole number, and 0 is refused.
    const int parcela = int(c.Parcela->Valor());
    if (parcela == 0) {
        MsgAviso(QStringLiteral("Informe a parcela!"));
        return;
    }
    if (c.ContaRedu->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Informa a conta contabil!"));
        return;
    }
    if (!FValidaConta(qual))
        return;
    // Each instalment may have only one account in a grid.
    for (int r = 0; r < c.Grade->rowCount(); ++r)
        if (c.Grade->item(r, 0)->text().toInt() == parcela) {
            MsgAviso(QStringLiteral("Conta já incluida para essa parcela!"));
            return;
        }
    TContaParcelaConfigPdv conta = TConsultasConfigPdv(m_conexao).FContaAnalitica(c.ContaRedu->text().trimmed().toInt());
    conta.Parcela = parcela;
    int r = 0;
    // The new row goes before the first larger instalment, so rows stay in ascending order.
    // Example: adding 4 to rows 1, 3 and 5 inserts it at index 2.
    while (r < c.Grade->rowCount() && c.Grade->item(r, 0)->text().toInt() < parcela)
        ++r;
    PoeConta(qual, r, conta);
    // The edits are emptied and the cursor goes back for the next instalment.
    c.Parcela->clear();
    c.ContaRedu->clear();
    c.Parcela->setFocus();
}

// An instalment's account as a row of its grid, the reduced code kept in the first cell.
void TFCoPDVNF::PoeConta(int qual, int linha, const TContaParcelaConfigPdv& conta)
{
    QTableWidget* gr = Contas[qual].Grade;
    gr->insertRow(linha);
    auto* item = new QTableWidgetItem(QString::number(conta.Parcela));
    // The reduced code is kept as the first cell's UserRole data, which is where Grava reads it
    // back.
    item->setData(Qt::UserRole, conta.ContaRedu);
    gr->setItem(linha, 0, item);
    gr->setItem(linha, 1, new QTableWidgetItem(conta.ContaAnal));
    gr->setItem(linha, 2, new QTableWidgetItem(conta.Descricao));
}

void TFCoPDVNF::PMostraListaUsuarios()
{
    auto* precos = qobject_cast<TGrupoRadio*>(Controle(QStringLiteral("AlteraPreco")));
    // With no choice made, the list keeps its current visibility.
    const int i = precos ? precos->ItemIndex() : -1;
    if (i < 0)
        return;
    // 0 "Altera preços", 1 "Não altera", 2 and 3 the arrow choices.
    GbUsuarios->setVisible(i != 1);
}

bool TFCoPDVNF::eventFilter(QObject* objeto, QEvent* evento)
{
    // Focus coming from window activation is ignored, so returning to the window does not reopen
    // the list.
    if (evento->type() == QEvent::FocusIn && objeto->objectName().startsWith(QLatin1String("AlteraPreco")) &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason)
        PMostraListaUsuarios();
    if (evento->type() == QEvent::FocusOut && objeto == ListaUsuarios) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
        // Losing focus to another window or to a popup keeps the list. It also stays when
        // m_saindoListaComEsc is set.
        if (!m_saindoListaComEsc && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            GbUsuarios->hide();
    }
    // Delete on an instalment grid removes its current row and consumes the key. Any other event
    // goes on to the base filter.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete)
        for (TContasParcela& c : Contas)
            if (objeto == c.Grade && c.Grade->currentRow() >= 0) {
                c.Grade->removeRow(c.Grade->currentRow());
                return true;
            }
    return TFrmBasico::eventFilter(objeto, evento);
}

bool TFCoPDVNF::btCodificarOkClick()
{
    QStringList codigos;
    for (QLineEdit* e : CL)
        codigos << e->text().trimmed();
    int posicao = 0;
    // posicao receives the index of the code that failed.
    const QString erro = FErroCodificacaoCfg(codigos, &posicao);
    // The codes before a blank one are kept.
    const int guardados = !erro.isEmpty() && codigos.at(posicao).isEmpty() ? posicao : 12;
    for (int k = 0; k < guardados; ++k)
        m_codificacao[k] = codigos.at(k);
    if (erro.isEmpty())
        return true;
    MsgAviso(erro);
    CL[posicao]->setFocus();
    return false;
}

void TFCoPDVNF::SelecionaUsuarios(bool f11)
{
    // The current list is passed in. Accepting replaces it with the dialog's answer, and
    // cancelling keeps it.
    auto* d = new TFDlgSelUsu(m_conexao, f11 ? QStringLiteral("Permissões F11") : QStringLiteral("Permissões F12"),
                              f11 ? m_usuariosF11 : m_usuariosF12, this);
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    if (d->ExecutaModal() == QDialog::Accepted)
        (f11 ? m_usuariosF11 : m_usuariosF12) = d->Escolhidos();
    delete d;
}

bool TFCoPDVNF::TeclaFuncao(int numero)
{
    // F11 and F12 press their buttons only when these are shown and enabled. Every other key goes
    // to the base form.
    QPushButton* b = numero == 11 ? BtPermissoesF11 : numero == 12 ? BtPermissoesF12 : nullptr;
    if (b && !b->isHidden() && b->isEnabled()) {
        b->click();
        return true;
    }
    return TFrmBasico::TeclaFuncao(numero);
}

void TFCoPDVNF::BtConfigClick(QWidget* tela, TConexao* conexao, const std::function<void()>& aoFechar)
{
    // Runs the dialog modally and deletes it afterwards. The callback runs whether the settings
    // were saved or not.
    auto* f = new TFCoPDVNF(conexao, tela);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->ExecutaModal();
    delete f;
    if (aoFechar)
        aoFechar();
}
