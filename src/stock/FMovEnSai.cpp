/*
 * Records, alters, removes and looks up stock movement documents: a header of date, kind and
 * document number, then an item grid of product, grade, quantity and price, with side lists for
 * grades and serial numbers. The mode in m_modo drives the flow: EstadoOcioso is the idle state,
 * EntraModo opens a mode, DocumentoExit checks the header and loads a stored document, the Enter
 * steps (code, grade, quantity, value) check each cell, and BtOkClick checks every row again
 * through FValidaGravacao before TGravacaoMovEnSai saves. m_revalidando marks replays of those
 * steps, which then skip dialogs and cursor moves. m_series and m_lotes hold per-product serial
 * numbers and lots and are emptied with the screen.
 */
#include "stock/FMovEnSai.h"
#include "stock/FMovEnSaiComum.h"
#include "core/ui/AbreLista.h"
#include "core/pesquisa/EscolhePesquisa.h"
#include "stock/ConsultasMovEnSai.h"
#include "core/FormataNumero.h"
#include "stock/ComponentesEstoque.h"
#include "stock/FConfMovEnSai.h"
#include "stock/FDigLotes.h"
#include "stock/FPesqReferencia.h"
#include "stock/GradesMovEnSai.h"
#include "stock/RegrasMovEnSai.h"

#include "core/Acessos.h"
#include "core/ui/AcessosTela.h"
#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/ConsultasCadastros.h"
#include "core/consultas/ConsultasEstoque.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/LocalizaProduto.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtivacaoMdi.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using estoque::Nomeia;

namespace {

// Uses the connection found by that name when it exists, else the form's main connection; saves,
// removals of stored items and the average price all go through it.
TConexao* Livro()
{
    TConexao* c = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    return c ? c : PrincipalFMovEnSai();
}

// Header captions in column order; the Col* constants index into this list, and LimpaTela swaps
// the caption at ColValor.
const QStringList kTitulos{QStringLiteral("Sel"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                           QStringLiteral("Und."), QStringLiteral("Grade"), QStringLiteral("Qtde"),
                           QStringLiteral("Pr. Custo"), QStringLiteral("Total Prod."), QStringLiteral("Referência")};

// The header: date, kind of movement and document, each label left of its field.
const TItemPagina kCabecalhoMovEnSai[] = {
    {TDefCampo(QStringLiteral("Data"), QStringLiteral("Dt_Movimento")).Data(), {0, 0}},
    {TDefCampo(QStringLiteral("Movimento"), QStringLiteral("TipoMov")).Tamanho(1), {0, 2}},
    {TDefCombo(QString(), QStringLiteral("MostraMovimento"), {QStringLiteral("ENTRADA"), QStringLiteral("SAÍDA")},
               {QStringLiteral("E"), QStringLiteral("S")}),
     {0, 4}},
    {TDefCampo(QStringLiteral("Documento"), QStringLiteral("Documento")).Tamanho(10), {0, 5}},
};

// The option buttons in a row, made in the order Tab visits them; Enter on
// one presses it (the cursor ends on Ok).
const TItemPagina kBotoesMovEnSai[] = {
    {TDefBotao(QStringLiteral("F2 - Inclui"), QStringLiteral("BtInc")).ClicaComEnter(), {0, 0}},
    {TDefBotao(QStringLiteral("F3 - Altera"), QStringLiteral("BtAlt")).ClicaComEnter(), {0, 1}},
    {TDefBotao(QStringLiteral("F4 - Exclui"), QStringLiteral("BtExc")).ClicaComEnter(), {0, 2}},
    {TDefBotao(QStringLiteral("F5 - Consulta"), QStringLiteral("BtCons")).ClicaComEnter(), {0, 3}},
    {TDefBotao(QStringLiteral("F6 - Lista"), QStringLiteral("BtImprime")).ClicaComEnter(), {0, 4}},
    {TDefBotao(QStringLiteral("F8 - Pesquisa"), QStringLiteral("BtPesq")).ClicaComEnter(), {0, 5}},
    {TDefBotao(QStringLiteral("Sair"), QStringLiteral("BtSair")).ClicaComEnter().Dica(QStringLiteral("<ESC> - Sair")), {0, 10}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOK")).ClicaComEnter(), {0, 6}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar"))
         .ClicaComEnter()
         .Dica(QStringLiteral("Aborta inclusão/alteração itens")),
     {0, 7}},
    {TDefBotao(QStringLiteral("Voltar da Pesquisa"), QStringLiteral("BtVoltar")).ClicaComEnter().Oculto(), {0, 8}},
    {TDefBotao(QStringLiteral("Configura"), QStringLiteral("btConf")).ClicaComEnter(), {0, 9}},
};

// The status line and, at its right, the movement's total.
const TItemPagina kTotalMovEnSai[] = {
    {TDefRotulo(QStringLiteral("Status")), {0, 0}},
    {TDefCampo(QStringLiteral("Total"), QStringLiteral("TotalGeral")).SoLeitura(), {0, 1}},
};

// The F-keys of the option buttons (each clicks its button while enabled and shown).
const std::pair<int, QPushButton* TFMovEnSai::*> kTeclasMovEnSai[] = {
    {2, &TFMovEnSai::BtInc}, {3, &TFMovEnSai::BtAlt},     {4, &TFMovEnSai::BtExc},
    {5, &TFMovEnSai::BtCons}, {6, &TFMovEnSai::BtImprime}, {8, &TFMovEnSai::BtPesq},
};

// The hints under the grids (shown while they apply) and, at the right,
// the stock of the row's product.
const TItemPagina kDicasMovEnSai[] = {
    {TDefRotulo(QStringLiteral("LbAlternaListas"), QStringLiteral("Para alternar entre as listas tecle  <End> ")).Oculto(), {0, 0}},
    {TDefRotulo(QStringLiteral("LbSerieAuto"), QStringLiteral("Para incluir o nº de série automático tecle F5.")).Oculto(), {0, 1}},
    {TDefRotulo(QStringLiteral("LbLoteF5"), QStringLiteral("Para abrir os dados do lote tecle F5.")).Oculto(), {0, 2}},
    {TDefRotulo(QStringLiteral("LbEstoqProd")), {0, 4}},
    {TDefRotulo(QStringLiteral("LbEstoqAtProd")), {0, 5}},
    {TDefRotulo(QStringLiteral("LbPrecoCusto")), {0, 6}},
};

} // namespace

// Each button's click action; the constructor connects every pair. Cancel and Back both return to
// the idle state, and the bool that BtOkClick returns is dropped here.
const std::pair<QPushButton* TFMovEnSai::*, std::function<void(TFMovEnSai&)>> TFMovEnSai::kCliques[] = {
    {&TFMovEnSai::BtInc, [](TFMovEnSai& t) { t.EntraModo(TOpcao::Inclusao); }},
    {&TFMovEnSai::BtAlt, [](TFMovEnSai& t) { t.EntraModo(TOpcao::Alteracao); }},
    {&TFMovEnSai::BtExc, [](TFMovEnSai& t) { t.EntraModo(TOpcao::Exclusao); }},
    {&TFMovEnSai::BtCons, [](TFMovEnSai& t) { t.EntraModo(TOpcao::Consulta); }},
    {&TFMovEnSai::BtOK, &TFMovEnSai::BtOkClick},
    {&TFMovEnSai::BtCancelar, &TFMovEnSai::EstadoOcioso},
    {&TFMovEnSai::BtPesq, &TFMovEnSai::BtPesqClick},
    {&TFMovEnSai::BtVoltar, &TFMovEnSai::EstadoOcioso},
    {&TFMovEnSai::BtSair, &QWidget::close},
};

// m_lotes and m_series are built on the main connection before the body runs, since the
// EstadoOcioso call at the end empties them through LimpaTela.
TFMovEnSai::TFMovEnSai(QWidget* pai) : TFrmChildBasico(pai), m_lotes(PrincipalFMovEnSai()), m_series(PrincipalFMovEnSai())
{
    setObjectName(QStringLiteral("FMovEnSai"));
    setWindowTitle(QStringLiteral("Entradas/Saídas"));
    auto* cabecalho = new QWidget(this);
    TDeclaraPagina cab(cabecalho);
    ATRIBUI_DECLARADOS(cab.Declara(kCabecalhoMovEnSai), Dt_Movimento, TipoMov, MostraMovimento, Documento);
    GridEntSai = Nomeia(new QTableWidget(0, kTitulos.size(), this), "GridEntSai");
    GridEntSai->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridEntSai->verticalHeader()->hide();
    // The viewport filter lets eventFilter check the current row before a click moves the cursor
    // off it.
    GridEntSai->viewport()->installEventFilter(this);
    GridNumSer = Nomeia(new QTableWidget(0, 2, this), "GridNumSer");
    GridNumSer->setHorizontalHeaderLabels({QString(), QStringLiteral("Nºs Série")});
    GridNumSer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridNumSer->verticalHeader()->hide();
    GridNumSer->setColumnWidth(0, 2);
    GridNumSer->setFixedWidth(170);
    GridNumSer->hide();
    auto* dicas = new QWidget(this);
    TDeclaraPagina pd(dicas);
    pd.grade->setContentsMargins(0, 0, 0, 0);
    pd.grade->setColumnStretch(3, 1);
    ATRIBUI_DECLARADOS(pd.Declara(kDicasMovEnSai), LbAlternaListas, LbSerieAuto, LbLoteF5, LbEstoqProd, LbEstoqAtProd,
                      LbPrecoCusto);
    for (QLabel* l : {LbAlternaListas, LbSerieAuto, LbLoteF5})
        l->setStyleSheet(l == LbSerieAuto ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
    // Decimal places come from a parameter, clamped to 0..6; text that is not a number gives 0.
    // For example " 3 " gives 3 and "9" gives 6.
    const auto casas = [this](const char* coluna) {
        bool ok = false;
        const int n = ParametroFat(QString::fromLatin1(coluna)).trimmed().toInt(&ok);
        return ok ? qBound(0, n, 6) : 0;
    };
    // The delegate shows an empty quantity, price or total cell as zero with these places.
    DelegateNumeros = new TDelegateNumerosMovEnSai(casas("DECIMAISQTDEENT"), casas("DECIMAISVLRENT"), GridEntSai);
    GridEntSai->setItemDelegate(DelegateNumeros);
    // A description longer than its column shows in full as the hint.
    connect(GridEntSai, &QTableWidget::itemChanged, this, [](QTableWidgetItem* item) {
        if (item->column() == ColDescricao && item->toolTip() != item->text())
            item->setToolTip(item->text());
    });
    // m_revalidando blocks these updates while FRevalidaLinha moves the cursor along one row, so a
    // replay does not reload the serials, lot hint and stock for each cell.
    connect(GridEntSai, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (linha != anterior && !m_revalidando) {
            MostraSeriesDaLinha(linha);
            MostraDicaLote(linha);
            MostraEstoqueLinha(linha);
        }
    });
    ListaGrade = Nomeia(new QListWidget(this), "ListaGrade");
    ListaGrade->setFixedSize(160, 157);
    ListaGrade->hide();
    // A double-click picks without the duplicate check that Enter runs through EscolheGrade(true).
    connect(ListaGrade, &QListWidget::itemDoubleClicked, this, [this] { EscolheGrade(false); });
    connect(GridEntSai, &QTableWidget::cellDoubleClicked, this, [this](int linha, int coluna) {
        // The grade list opens on a double-click only while the document is being typed or
        // altered.
        if (coluna == ColGrade && (m_modo == TOpcao::Inclusao || m_modo == TOpcao::Alteracao))
            PListaGrade(linha);
    });
    auto* total = new QWidget(this);
    TDeclaraPagina pt(total);
    pt.grade->setContentsMargins(0, 0, 0, 0);
    pt.grade->setColumnStretch(0, 1);
    ATRIBUI_DECLARADOS(pt.Declara(kTotalMovEnSai), Status, TotalGeral);
    auto* botoes = new QWidget(this);
    TDeclaraPagina pb(botoes);
    pb.grade->setContentsMargins(0, 0, 0, 0);
    const QList<QWidget*> opcoes = pb.Declara(kBotoesMovEnSai);
    ATRIBUI_DECLARADOS(opcoes, BtInc, BtAlt, BtExc, BtCons, BtImprime, BtPesq, BtSair, BtOK, BtCancelar, BtVoltar, btConf);
    // Only these two user names see the configuration button.
    btConf->setVisible(LoginContext().Usuario == QLatin1String("ADMIN") || LoginContext().Usuario == QLatin1String("MESTRE"));
    // After configuration an idle screen is redrawn, so changed parameters such as the price
    // caption take effect at once.
    connect(btConf, &QPushButton::clicked, this, [this] {
        auto* d = new TFConfMovEnSai(this);
        d->ExecutaModal();
        if (m_modo.Ociosa())
            LimpaTela();
    });
    GridPesquisa = Nomeia(new QTableWidget(0, 4, this), "GridPesquisa");
    GridPesquisa->setHorizontalHeaderLabels({QStringLiteral("Filial"), QStringLiteral("Data"), QStringLiteral("Movimento"),
                                             QStringLiteral("Documento")});
    GridPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridPesquisa->verticalHeader()->hide();
    GridPesquisa->hide();
    connect(GridPesquisa, &QTableWidget::cellDoubleClicked, this, [this] { AbreDocumentoPesquisado(); });
    connect(BtImprime, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFImpEntSai")); });

    // Serial control adds the purchase kind; ValidaTipo accepts a letter only when the combo holds
    // it as data.
    const bool serie = ParametroFat(QStringLiteral("CONTROLESERIE")) == QLatin1String("S");
    if (serie)
        MostraMovimento->addItem(QStringLiteral("COMPRA"), QStringLiteral("C"));
    connect(MostraMovimento, &QComboBox::activated, this,
            [this](int i) { TipoMov->setText(MostraMovimento->itemData(i).toString()); });
    MarcaAbreListaComEnter(MostraMovimento, TipoMov);
    // Typed letters are upper-cased and the combo follows; an unknown letter clears the combo's
    // selection, as findData gives -1.
    connect(TipoMov, &QLineEdit::textEdited, this, [this](const QString& t) {
        TipoMov->setText(t.toUpper());
        MostraMovimento->setCurrentIndex(MostraMovimento->findData(t.toUpper()));
    });

    auto* v = new QVBoxLayout(this);
    v->addWidget(botoes);
    v->addWidget(cabecalho);
    auto* grades = new QHBoxLayout;
    grades->addWidget(GridEntSai, 1);
    grades->addWidget(GridNumSer);
    v->addLayout(grades, 1);
    v->addWidget(dicas);
    v->addWidget(GridPesquisa, 1);
    v->addWidget(total);
    resize(800, 480);

    // Each table action is captured by value into its own connection.
    for (const auto& [botao, acao] : kCliques)
        connect(this->*botao, &QPushButton::clicked, this, [this, acao] { acao(*this); });
    // The window starts idle, with header and grid locked.
    EstadoOcioso();
}

// Every parameter is read again at each call, so rules that depend on one follow a change without
// reopening the window.
QString TFMovEnSai::ParametroFat(const QString& coluna) const
{
    return FParametroFat(PrincipalFMovEnSai(), coluna);
}

// Empties header, items, serials and lots and zeroes the total; the date comes from the login's
// movement date, or today when that is invalid. Clearing m_carregado makes a following mode treat
// the screen as a new document. The price caption becomes "Pr. Médio" unless costs are informed on
// movements.
void TFMovEnSai::LimpaTela()
{
    const QDate data = LoginContext().DataMovimentoData();
    Dt_Movimento->SetData(data.isValid() ? data : QDate::currentDate());
    TipoMov->clear();
    MostraMovimento->setCurrentIndex(-1);
    Documento->clear();
    EscondeSeries();
    m_series.Limpa();
    m_lotes.Limpa();
    LbLoteF5->hide();
    GridEntSai->setRowCount(0);
    MostraEstoqueLinha(-1);
    TotalGeral->setText(FFormataNumero(0, 2));
    m_carregado = false;
    QStringList titulos = kTitulos;
    if (ParametroFat(QStringLiteral("INFPCUSTOENTSAI")) != QLatin1String("S"))
        titulos[ColValor] = QStringLiteral("Pr. Médio");
    GridEntSai->setHorizontalHeaderLabels(titulos);
}

void TFMovEnSai::HabilitaCabecalho(bool habilita)
{
    for (QWidget* w : {static_cast<QWidget*>(Dt_Movimento), static_cast<QWidget*>(TipoMov),
                       static_cast<QWidget*>(MostraMovimento), static_cast<QWidget*>(Documento)})
        w->setEnabled(habilita);
}

// Cancels the mode, hides the search and clears the screen, then enables buttons by permission
// level: "3" allows include, alter and delete, "2" include and alter, any other level only consult
// and search. Header and grid stay locked until a mode opens them; the cursor lands on Include
// when allowed, else on Consult.
void TFMovEnSai::EstadoOcioso()
{
    m_modo.Cancela();
    MostraPesquisa(false);
    LimpaTela();
    const QString nivel = NivelPermissaoForm(this);
    BtCons->setEnabled(true);
    BtPesq->setEnabled(true);
    BtInc->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2"));
    BtAlt->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2"));
    BtExc->setEnabled(nivel == QLatin1String("3"));
    BtOK->setEnabled(false);
    BtCancelar->setEnabled(false);
    HabilitaCabecalho(false);
    GridEntSai->setEnabled(false);
    Status->clear();
    (BtInc->isEnabled() ? BtInc : BtCons)->setFocus();
}

// conta is false when the mode is re-entered after a save or a removal, which skips the count
// query. Any mode but inclusion needs at least one stored movement, else the screen goes back to
// idle.
void TFMovEnSai::EntraModo(TOpcao modo, bool conta)
{
    if (conta && modo != TOpcao::Inclusao &&
        ConsultasFMovEnSai().QuantosMovimentos() == 0) {
        MsgAviso(modo == TOpcao::Exclusao ? QStringLiteral("Não existe nenhum movimento cadastrado!")
                                            : QStringLiteral("Não existem movimentos cadastrados!"));
        EstadoOcioso();
        return;
    }
    Status->setText(FTituloOpcao(modo) +
                    (modo == TOpcao::Inclusao || modo == TOpcao::Alteracao ? QStringLiteral("   <DEL> Exclui um Item.")
                                                                                : QString()));
    // A loaded document entering alteration is refused at once when one of its products is
    // blocked; the mode and screen stay as they were.
    if (m_carregado && modo == TOpcao::Alteracao) {
        const QString bloqueado = FProdutoBloqueadoMovEnSai(PrincipalFMovEnSai(), DocumentoDaTela());
        if (!bloqueado.isEmpty()) {
            MsgAviso(bloqueado);
            return;
        }
    }
    // A document picked in the search is altered or removed as it stands.
    const bool mostrado = m_carregado && (modo == TOpcao::Alteracao || modo == TOpcao::Exclusao);
    // The new mode is recorded before LimpaTela, which clears m_carregado; mostrado was computed
    // first, so a loaded document keeps its rows.
    m_modo.Inicia(modo);
    if (!mostrado)
        LimpaTela();
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq})
        b->setEnabled(false);
    BtCancelar->setEnabled(true);
    // A loaded document in deletion goes straight to the removal confirmation.
    if (mostrado && modo == TOpcao::Exclusao) {
        ExcluiDocumento();
        return;
    }
    // Ok is enabled only for a loaded document; a new header waits for DocumentoExit to enable it.
    BtOK->setEnabled(mostrado);
    if (mostrado) {
        GridEntSai->setEnabled(true);
        GridEntSai->setFocus();
        GridEntSai->setCurrentCell(0, ColCodigo);
        m_substituiCelula = true;
        return;
    }
    // When the parameter lets the date change, the cursor starts on it; otherwise the date stays
    // disabled and the cursor starts on the kind.
    const bool mudaData = ParametroFat(QStringLiteral("MUDADATAES")) == QLatin1String("S");
    HabilitaCabecalho(true);
    Dt_Movimento->setEnabled(mudaData);
    (mudaData ? static_cast<QWidget*>(Dt_Movimento) : TipoMov)->setFocus();
}

// FRecusaTipoMovEnSai returns an empty message to accept; a refusal clears both kind controls and
// puts the cursor back in the field.
bool TFMovEnSai::ValidaTipo()
{
    const QString t = TipoMov->text().trimmed();
    const QString msg = FRecusaTipoMovEnSai(t, MostraMovimento->findData(t) >= 0,
                                            ParametroFat(QStringLiteral("ENTSAISOCOMPRAS")) == QLatin1String("S"));
    if (msg.isEmpty())
        return true;
    MsgAviso(msg);
    TipoMov->clear();
    MostraMovimento->setCurrentIndex(-1);
    TipoMov->setFocus();
    return false;
}

TDocMovEnSai TFMovEnSai::DocumentoDaTela() const
{
    TDocMovEnSai d;
    d.CodEmpresa = LoginContext().CodEmpresa;
    d.Data = Dt_Movimento->DataValor();
    d.TipoMov = TipoMov->text().trimmed();
    d.Documento = Documento->text().trimmed();
    d.Itens = FItensMovEnSai(FTextosGrade(GridEntSai));
    d.Series = const_cast<TSeriesMovEnSai&>(m_series).Todos();
    d.Lotes = const_cast<TLotesMovEnSai&>(m_lotes).Todos();
    return d;
}

// Runs when the document is left by Enter or Tab, or on a click on the locked grid. Order: kind,
// date, a non-empty number, then a lookup by kind, number and date; FRecusaDocumentoMovEnSai
// decides from the mode and whether the document exists. A found document takes its stored date
// and is loaded before the mode branches below.
bool TFMovEnSai::DocumentoExit()
{
    if (!ValidaTipo())
        return false;
    if (!Dt_Movimento->DataValor().isValid()) {
        MsgAviso(QStringLiteral("Data de movimento inválida."));
        Dt_Movimento->setFocus();
        return false;
    }
    const QString doc = Documento->text().trimmed();
    if (doc.isEmpty()) {
        MsgAviso(QStringLiteral("Documento não pode ficar em branco!"));
        Documento->setFocus();
        return false;
    }
    const bool serie = ParametroFat(QStringLiteral("CONTROLESERIE")) == QLatin1String("S");
    const QVariant achado = ConsultasFMovEnSai().DataDocumento(TipoMov->text(), doc, serie, Dt_Movimento->DataValor());
    if (const QString recusa = FRecusaDocumentoMovEnSai(m_modo.Opcao(), !achado.isNull()); !recusa.isEmpty()) {
        MsgAviso(recusa);
        Documento->clear();
        Documento->setFocus();
        return false;
    }
    if (!achado.isNull()) {
        Dt_Movimento->SetData(achado.toDateTime().date());
        CarregaDocumento();
    }
    // Deletion goes to the removal confirmation at once.
    if (m_modo == TOpcao::Exclusao)
        return ExcluiDocumento();
    if (m_modo == TOpcao::Consulta) {
        GridEntSai->setEnabled(true);
        GridEntSai->setFocus();
        return true;
    }
    // A purchase is never altered, nor a movement with a product blocked.
    if (m_modo == TOpcao::Alteracao)
        if (const QString recusa = TipoMov->text() == QLatin1String("C")
                                       ? QStringLiteral("Não é permitido alterar documentos de compra!")
                                       : FProdutoBloqueadoMovEnSai(PrincipalFMovEnSai(), DocumentoDaTela());
            !recusa.isEmpty()) {
            MsgAviso(recusa);
            // A refused alteration clears the screen but stays in the alteration mode, with the
            // header still open for another document.
            LimpaTela();
            return false;
        }
    // Editing opens: header locked, Ok enabled, an empty first row when the document had none, the
    // cursor on its code.
    HabilitaCabecalho(false);
    BtOK->setEnabled(true);
    GridEntSai->setEnabled(true);
    if (GridEntSai->rowCount() == 0)
        NovaLinha();
    GridEntSai->setFocus();
    GridEntSai->setCurrentCell(0, ColCodigo);
    MostraSeriesDaLinha(0);
    m_substituiCelula = true;
    return true;
}

// Fills the grid from the stored items. The price shown is the average at the movement date unless
// costs are informed or the kind is "C", where the stored unit value is kept. Serials and lots are
// then reloaded per product, and m_carregado marks the grid as holding stored data.
void TFMovEnSai::CarregaDocumento()
{
    const QList<TItemGuardadoMovEnSai> itens =
        ConsultasFMovEnSai().ItensDocumento(Dt_Movimento->DataValor(), TipoMov->text(), Documento->text().trimmed());
    const bool medio = ParametroFat(QStringLiteral("INFPCUSTOENTSAI")) != QLatin1String("S") &&
                       TipoMov->text() != QLatin1String("C");
    QList<QStringList> linhas;
    for (const TItemGuardadoMovEnSai& item : itens)
        linhas.append(FCelulasItemMovEnSai(item, medio ? PrecoMedioNaData(item.CodProd, item.CodGrade) : item.ValorUnit));
    PPreencheLinhas(GridEntSai, linhas);
    EscondeSeries();
    m_series.Limpa();
    m_lotes.Limpa();
    for (int r = 0; r < GridEntSai->rowCount(); ++r)
        if (m_lotes.ControlaLote(CodigoDaLinha(r)))
            m_lotes.Carrega(LoginContext().CodEmpresa, TipoMov->text().trimmed(), Documento->text().trimmed(),
                            Dt_Movimento->DataValor(), CodigoDaLinha(r));
    if (ControlaSerie())
        for (int r = 0; r < GridEntSai->rowCount(); ++r)
            if (ProdutoComSerie(CodigoDaLinha(r)))
                m_series.Carrega(ContextoSerie(), CodigoDaLinha(r));
    m_carregado = true;
    SomaTotal();
}

// Reads the stock position at the header date through Livro; with costs informed it returns the
// cost, else the average.
double TFMovEnSai::PrecoMedioNaData(const QString& codProd, const QString& codGrade)
{
    double qtd = 0, medio = 0, custo = 0;
    PPosicaoEstoqueData(Livro(), LoginContext().CodEmpresa, codProd, codGrade, Dt_Movimento->DataValor(), qtd, medio,
                        custo);
    if (ParametroFat(QStringLiteral("INFPCUSTOENTSAI")) == QLatin1String("S"))
        return custo;
    return medio;
}

// Every cell gets an item, so the Enter steps can call item() on any column of the row.
void TFMovEnSai::NovaLinha()
{
    const int r = GridEntSai->rowCount();
    GridEntSai->insertRow(r);
    for (int c = 0; c < GridEntSai->columnCount(); ++c)
        GridEntSai->setItem(r, c, new QTableWidgetItem);
}

void TFMovEnSai::SomaTotal()
{
    TotalGeral->setText(FFormataNumero(FTotalMovEnSai(FTextosGrade(GridEntSai)), 2));
}

// r = -1 or an empty code shows zeros, and codes of seven or more characters are not looked up.
// The grade is the cell's first four characters, or "0000" for an empty cell or grade types 0 and
// 2, then padded: "3" becomes "0003".
void TFMovEnSai::MostraEstoqueLinha(int r)
{
    const QString cod = CodigoDaLinha(r);
    TEstoqueItemMovEnSai e;
    if (!cod.isEmpty() && cod.size() < 7) {
        QString grade = GridEntSai->item(r, ColGrade) ? GridEntSai->item(r, ColGrade)->text().left(4).trimmed() : QString();
        if (grade.isEmpty() || TipoGrade(cod) == 0 || TipoGrade(cod) == 2)
            grade = QStringLiteral("0000");
        e = FEstoqueItemMovEnSai(PrincipalFMovEnSai(), LoginContext().CodEmpresa, cod, grade.rightJustified(4, QLatin1Char('0')),
                                 m_estoqueEmTransito);
    }
    LbEstoqProd->setText(QStringLiteral("Estoque Disponível: ") + FFormataNumero(e.Disponivel, 2));
    LbEstoqAtProd->setText(QStringLiteral("Estoque Atual: ") + FFormataNumero(e.Atual, 2));
    LbPrecoCusto->setText(QStringLiteral("Preço de Custo:") + FFormataNumero(e.PrecoCusto, 2));
}

// Filled cells keep their text; an empty number cell shows zero with the configured places, so
// with 3 quantity places an empty quantity reads "0,000".
QString TDelegateNumerosMovEnSai::TextoExibido(const QModelIndex& indice) const
{
    const QString texto = indice.data(Qt::DisplayRole).toString();
    const int c = indice.column();
    if (!texto.isEmpty() || (c != TFMovEnSai::ColQtde && c != TFMovEnSai::ColValor && c != TFMovEnSai::ColTotal))
        return texto;
    return QStringLiteral("0,") + QString(c == TFMovEnSai::ColQtde ? m_casasQtde : m_casasValor, QLatin1Char('0'));
}

Qt::Alignment TDelegateNumerosMovEnSai::Alinhamento(const QModelIndex& indice) const
{
    const int c = indice.column();
    if (c == TFMovEnSai::ColQtde || c == TFMovEnSai::ColValor || c == TFMovEnSai::ColTotal)
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Only the three number columns get the right alignment and the zero text; the others keep the
// default style.
void TDelegateNumerosMovEnSai::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const int c = indice.column();
    if (c != TFMovEnSai::ColQtde && c != TFMovEnSai::ColValor && c != TFMovEnSai::ColTotal)
        return;
    opcao->displayAlignment = Alinhamento(indice);
    opcao->text = TextoExibido(indice);
    opcao->features |= QStyleOptionViewItem::HasDisplay;
}

// Checks the code cell and fills the row from the product. Each refusal empties the code and
// returns false. In a replay (m_revalidando) no search or reference choice opens, and the step
// returns once the row is filled and found unique, keeping its grade and the cursor.
bool TFMovEnSai::EnterCodigo(int r)
{
    QString texto = GridEntSai->item(r, ColCodigo)->text().trimmed().toUpper();
    // An empty code cell opens the product search; its choice is typed in.
    if (texto.isEmpty() && !m_revalidando) {
        texto = FEscolheProdutoPesquisa(this).Codigo.trimmed();
        GridEntSai->setFocus();
        if (texto.isEmpty())
            return false;
        GridEntSai->item(r, ColCodigo)->setText(texto);
    }
    if (texto.isEmpty())
        return false;
    // FLocalizaProduto fills this query and names in chave the key that matched the typed text.
    TQueryBdeDbExpress produto(PrincipalFMovEnSai());
    const QString digitado = texto;
    QString chave;
    if (!ConsultasFMovEnSai().FLocalizaProduto(texto, produto, chave)) {
        MsgAviso(QStringLiteral("Código não cadastrado!"));
        GridEntSai->item(r, ColCodigo)->setText(QString());
        return false;
    }
    // Several products under one reference: the user picks one.
    if (chave == QStringLiteral("Referência") && !BtOK->hasFocus() && !m_revalidando &&
        ConsultasFMovEnSai().GridReferenciaRepetida() == QLatin1String("S")) {
        QString referencia = digitado;
        if (!PPesquisaReferencia(PrincipalFMovEnSai(), LoginContext().CodEmpresa, referencia, nullptr, this) ||
            !FAbreProduto(produto, referencia)) {
            GridEntSai->item(r, ColCodigo)->setText(QString());
            return false;
        }
    }
    const QString descricao = produto.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    const QString cod = produto.FieldByName(QStringLiteral("CODPROD")).AsString();
    if (const QString recusa = ConsultasFMovEnSai().FRecusaProduto(produto, m_revalidando); !recusa.isEmpty()) {
        MsgAviso(recusa);
        GridEntSai->item(r, ColCodigo)->setText(QString());
        return false;
    }
    // For an entry, the product notice is shown only on an interactive Enter and when the
    // parameter is not "S".
    if (TipoMov->text() == QLatin1String("E") && !BtOK->hasFocus() && !m_revalidando &&
        ParametroFat(QStringLiteral("BAIXAENTRADAPRODBAIXA")) != QLatin1String("S"))
        if (const QString aviso = ConsultasFMovEnSai().FAvisoProdutoBaixa(cod); !aviso.isEmpty())
            MsgInformacao(aviso);
    // The stored code replaces the typed text, which may have been another key such as a
    // reference.
    GridEntSai->item(r, ColCodigo)->setText(cod);
    GridEntSai->item(r, ColDescricao)->setText(descricao);
    GridEntSai->item(r, ColUnd)->setText(produto.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString());
    GridEntSai->item(r, ColReferencia)->setText(produto.FieldByName(QStringLiteral("REFERENCIA")).AsString());
    // A repeated product refuses the row; FProdutoRepetido may have emptied it already.
    if (FProdutoRepetido(r, cod))
        return false;
    // Checked again: the row keeps its grade and the cursor stays.
    if (m_revalidando)
        return true;
    MostraDicaLote(r);
    MostraEstoqueLinha(r);
    // A lot-controlled product with no lot yet opens lot entry right away.
    if (m_lotes.ControlaLote(cod) && !m_lotes.Lote(cod))
        PDigitaLoteItem(r);
    const int grade = produto.FieldByName(QStringLiteral("GRADE")).AsInteger();
    if (grade == 1 || grade == 3) {
        // The grade is proposed: the product's grades (a fuel's tanks) are
        // listed to pick from.
        GridEntSai->item(r, ColGrade)->setText(QString());
        GridEntSai->setCurrentCell(r, ColGrade);
        PListaGrade(r);
    } else {
        // Other grade types take the default grade and the cursor moves to the quantity.
        GridEntSai->item(r, ColGrade)->setText(QStringLiteral("0000 - GRADE PADRÃO"));
        GridEntSai->setCurrentCell(r, ColQtde);
    }
    return true;
}

// Types other than 1 and 3 take the default grade. An empty grade opens the list, or fails in a
// replay. A typed grade is padded ("7" becomes "0007"), checked against the product, and the cell
// is rewritten with FTextoGrade. A product-grade pair already on another row empties this row and
// returns false.
bool TFMovEnSai::EnterGrade(int r)
{
    const QString cod = GridEntSai->item(r, ColCodigo)->text().trimmed();
    if (cod.isEmpty())
        return false;
    const int tipo = TipoGrade(cod);
    if (tipo != 1 && tipo != 3) {
        GridEntSai->item(r, ColGrade)->setText(QStringLiteral("0000 - GRADE PADRÃO"));
        if (!m_revalidando)
            GridEntSai->setCurrentCell(r, ColQtde);
        return true;
    }
    QString grade = GridEntSai->item(r, ColGrade)->text().left(4).trimmed();
    if (grade.isEmpty()) {
        if (m_revalidando) {
            MsgAviso(QStringLiteral("Produto ") + cod + QStringLiteral(" está sem Grade Selecionada!"));
            return false;
        }
        PListaGrade(r);
        return false;
    }
    grade = grade.rightJustified(4, QLatin1Char('0'));
    if (!FGradeDoProduto(PrincipalFMovEnSai(), cod, grade, LoginContext().CodEmpresa)) {
        MsgAviso(QStringLiteral("Grade não cadastrada para este produto!"));
        GridEntSai->item(r, ColGrade)->setText(QString());
        // The product's own grades (a fuel's tanks) are offered to pick from.
        if (!m_revalidando)
            PListaGrade(r);
        return false;
    }
    GridEntSai->item(r, ColGrade)->setText(FTextoGrade(PrincipalFMovEnSai(), cod, tipo, grade, LoginContext().CodEmpresa));
    if (!m_revalidando)
        GridEntSai->setCurrentCell(r, ColQtde);
    return !FGradeRepetida(r, cod, grade);
}

int TFMovEnSai::TipoGrade(const QString& codProd) const
{
    return ConsultasFMovEnSai().TipoGrade(codProd);
}

// A filled grade cell skips the list. The list is placed under the row's grade cell assuming
// 20-pixel rows, and rows past the ninth are placed as the ninth: row 3 sits header height plus 62
// pixels down, row 15 the same as row 9.
void TFMovEnSai::PListaGrade(int r)
{
    const QString cod = CodigoDaLinha(r);
    if (cod.isEmpty())
        return;
    const int tipo = TipoGrade(cod);
    if (tipo != 1 && tipo != 3) {
        GridEntSai->item(r, ColGrade)->setText(QStringLiteral("0000 - GRADE PADRÃO"));
        GridEntSai->setCurrentCell(r, ColQtde);
        return;
    }
    if (!GridEntSai->item(r, ColGrade)->text().trimmed().isEmpty()) {
        GridEntSai->setCurrentCell(r, ColQtde);
        return;
    }
    ListaGrade->clear();
    ListaGrade->addItems(FItensGrade(PrincipalFMovEnSai(), cod, tipo, LoginContext().CodEmpresa));
    ListaGrade->sortItems();
    if (ListaGrade->count() > 0)
        ListaGrade->setCurrentRow(0);
    const QRect celula = GridEntSai->visualRect(GridEntSai->model()->index(qMin(r, 9), ColGrade));
    ListaGrade->move(GridEntSai->mapTo(this, QPoint(celula.left(), GridEntSai->horizontalHeader()->height() + 20 * qMin(r, 9) + 2)));
    ListaGrade->raise();
    ListaGrade->show();
    ListaGrade->setFocus();
    // m_linhaGrade tells EscolheGrade which row the list serves.
    m_linhaGrade = r;
}

// The list is hidden first, so a stale row or an empty list just returns. With confere the
// duplicate check runs, and it may empty the row again.
void TFMovEnSai::EscolheGrade(bool confere)
{
    const int r = m_linhaGrade;
    ListaGrade->hide();
    GridEntSai->setFocus();
    if (r < 0 || r >= GridEntSai->rowCount() || !ListaGrade->currentItem())
        return;
    const QString texto = ListaGrade->currentItem()->text();
    GridEntSai->item(r, ColGrade)->setText(texto);
    GridEntSai->setCurrentCell(r, ColQtde);
    MostraEstoqueLinha(r);
    if (confere)
        FGradeRepetida(r, CodigoDaLinha(r), texto.left(4));
    m_substituiCelula = true;
}

// Clears the texts but keeps the items, so the Enter steps can still reach every cell.
void TFMovEnSai::EsvaziaLinha(int r)
{
    for (int c = 0; c < GridEntSai->columnCount(); ++c)
        if (GridEntSai->item(r, c))
            GridEntSai->item(r, c)->setText(QString());
    GridEntSai->setCurrentCell(r, ColCodigo);
    SomaTotal();
}

// One row cannot repeat; FLinhaComGradeMovEnSai returns -1 when no other row holds the same
// product and grade.
bool TFMovEnSai::FGradeRepetida(int r, const QString& codProd, const QString& codGrade)
{
    if (GridEntSai->rowCount() < 2 || codProd.isEmpty() ||
        FLinhaComGradeMovEnSai(FTextosGrade(GridEntSai), r, codProd, codGrade) < 0)
        return false;
    MsgAviso(QStringLiteral("Produto já registrado com a grade ") + codGrade + QStringLiteral(" para esta movimentação!"));
    EsvaziaLinha(r);
    return true;
}

// Repetido warns and empties the row; BaixaRepetida only warns and keeps it. Both count as a
// refusal for the caller.
bool TFMovEnSai::FProdutoRepetido(int r, const QString& codProd)
{
    if (GridEntSai->rowCount() < 2 || codProd.isEmpty())
        return false;
    QStringList codigos;
    for (int i = 0; i < GridEntSai->rowCount(); ++i)
        codigos << CodigoDaLinha(i);
    const auto repeticao = ConsultasFMovEnSai().FRepeticao(
        codigos, r, codProd, ParametroFat(QStringLiteral("BAIXAENTRADAPRODBAIXA")) == QLatin1String("S"));
    if (repeticao == TConsultasMovEnSai::Repetido) {
        MsgAviso(QStringLiteral("Produto já registrado para esta movimentação!"));
        EsvaziaLinha(r);
    } else if (repeticao == TConsultasMovEnSai::BaixaRepetida) {
        MsgAviso(QStringLiteral("Já existe produto que faz movimentação para o produto informado!"));
    }
    return repeticao != TConsultasMovEnSai::NaoRepete;
}

// Order of checks: lot balance, number parse, non-zero, fractional rule, serial count, stock for
// exits and altered entries; only then are price and total written.
bool TFMovEnSai::EnterQuantidade(int r)
{
    if (!ConfereSaldoLote(r))
        return false;
    double qtd = 0;
    if (const TNumeroCelula n = FLeNumeroCelula(GridEntSai->item(r, ColQtde)->text(), qtd); n != NumeroValido) {
        MsgAviso(FMensagemNumeroCelula(n));
        GridEntSai->item(r, ColQtde)->setText(QString());
        return false;
    }
    // A zero quantity is refused and the cell is set to "0,000" so the delegate shows it as typed.
    if (qtd == 0) {
        MsgAviso(QStringLiteral("Quantidade não pode ficar em branco!"));
        GridEntSai->item(r, ColQtde)->setText(FFormataNumero(0, 3));
        return false;
    }
    // The quantity as the cell reads it ("1.5" is one and a half).
    if (!FValidaFracionado(PrincipalFMovEnSai(), CodigoDaLinha(r), FFormataNumero(qtd, 3))) {
        GridEntSai->item(r, ColQtde)->setText(FFormataNumero(0, 3));
        return false;
    }
    const QString codSerie = CodigoDaLinha(r);
    if (ProdutoComSerie(codSerie)) {
        const int digitadas = FQtdeSeries(codSerie);
        // A quantity below the serials already typed is raised to their count: 3 serials and a
        // quantity of 2 set the cell to 3,000 and move the cursor to the serials.
        if (digitadas > qRound64(qtd)) {
            MsgAviso(FAvisoMinimoSeriesMovEnSai(digitadas));
            GridEntSai->item(r, ColQtde)->setText(FFormataNumero(digitadas, 3));
            FocaSeries(r);
            return false;
        }
    }
    const QString tipo = TipoMov->text();
    // Stock is checked for every exit, and for entries only in alteration; EstoqueSemEstoque
    // removes the row, leaving at least one and the cursor on the last.
    if (tipo == QLatin1String("S") || (tipo == QLatin1String("E") && m_modo == TOpcao::Alteracao)) {
        QString msg;
        const TVerificaEstoque v = FVerificaEstoque(
            PrincipalFMovEnSai(), DocumentoDaTela(), m_modo.Letra(), GridEntSai->item(r, ColCodigo)->text().trimmed(),
            GridEntSai->item(r, ColGrade)->text().left(4), qtd, GridEntSai->item(r, ColQtde)->text(), msg);
        if (v != EstoquePassa) {
            MsgAviso(msg);
            if (v == EstoqueSemEstoque) {
                GridEntSai->removeRow(r);
                if (GridEntSai->rowCount() == 0)
                    NovaLinha();
                GridEntSai->setCurrentCell(GridEntSai->rowCount() - 1, ColCodigo);
                SomaTotal();
            }
            return false;
        }
    }
    GridEntSai->item(r, ColQtde)->setText(FFormataNumero(qtd, 3));
    if (!PVerificaLoteItem(r, true))
        return false;
    const bool informa = ParametroFat(QStringLiteral("INFPCUSTOENTSAI")) == QLatin1String("S");
    const QString cod = GridEntSai->item(r, ColCodigo)->text();
    const QString grade = GridEntSai->item(r, ColGrade)->text().left(4);
    double valor = FNumeroCelulaMovEnSai(GridEntSai->item(r, ColValor)->text());
    // FUsaPrecoMedioMovEnSai decides whether the average replaces the cell's value; the total is
    // quantity times price, e.g. 2 at 10,50 gives 21,00.
    if (FUsaPrecoMedioMovEnSai(informa, tipo, valor))
        valor = PrecoMedioNaData(cod, grade);
    GridEntSai->item(r, ColValor)->setText(FFormataNumero(valor, 2));
    GridEntSai->item(r, ColTotal)->setText(FFormataNumero(qtd * valor, 2));
    SomaTotal();
    if (m_revalidando)
        return true;
    // Where the screen sets the price, the row is finished after the quantity; otherwise the
    // cursor goes to the price cell.
    if (!informa && tipo != QLatin1String("C"))
        SegueDepoisDoItem(r, qtd);
    else
        GridEntSai->setCurrentCell(r, ColValor);
    return true;
}

bool TFMovEnSai::EnterValor(int r)
{
    double valor = 0;
    if (const TNumeroCelula n = FLeNumeroCelula(GridEntSai->item(r, ColValor)->text(), valor); n != NumeroValido) {
        MsgAviso(FMensagemNumeroCelula(n));
        GridEntSai->item(r, ColValor)->setText(QString());
        return false;
    }
    // A zero price is refused only when FPrecoObrigatorioMovEnSai says the price must be typed for
    // this kind.
    if (valor == 0 &&
        FPrecoObrigatorioMovEnSai(ParametroFat(QStringLiteral("INFPCUSTOENTSAI")) == QLatin1String("S"), TipoMov->text())) {
        MsgAviso(QStringLiteral("Preço não pode ficar em branco!"));
        return false;
    }
    const double qtd = FNumeroCelulaMovEnSai(GridEntSai->item(r, ColQtde)->text());
    GridEntSai->item(r, ColValor)->setText(FFormataNumero(valor, 2));
    GridEntSai->item(r, ColTotal)->setText(FFormataNumero(qtd * valor, 2));
    SomaTotal();
    if (!m_revalidando)
        SegueDepoisDoItem(r, qtd);
    return true;
}

// A row emptied by "No" keeps the cursor for retyping. Otherwise a new row is added when this was
// the last one, and the cursor goes to the serials if some are missing, else to the next row's
// code.
void TFMovEnSai::SegueDepoisDoItem(int r, double qtd)
{
    if (FConfirmaItem(r, qtd) && CodigoDaLinha(r).isEmpty())
        return;
    if (r == GridEntSai->rowCount() - 1)
        NovaLinha();
    if (FaltamSeries(r))
        FocaSeries(r);
    else
        GridEntSai->setCurrentCell(r + 1, ColCodigo);
}

// Returns true when the question was asked. A row whose serial grid shows as many rows as units,
// with a first number typed, skips it. "No" empties the row and puts zeros in the three number
// cells.
bool TFMovEnSai::FConfirmaItem(int r, double qtd)
{
    if (m_revalidando)
        return false;
    // The serial grid holding every number of the row is its confirmation.
    const bool seriesCompletas = GridNumSer->isVisible() && GridNumSer->rowCount() == qRound64(qtd) &&
                                 GridNumSer->item(0, 1) && !GridNumSer->item(0, 1)->text().trimmed().isEmpty();
    if (seriesCompletas)
        return false;
    if (!MsgPergunta(QStringLiteral("Confirma este item?"))) {
        for (int c = 0; c < GridEntSai->columnCount(); ++c)
            if (auto* item = GridEntSai->item(r, c))
                item->setText(QString());
        for (int c : {int(ColQtde), int(ColValor), int(ColTotal)})
            if (auto* item = GridEntSai->item(r, c))
                item->setText(FFormataNumero(0, 3));
        // The cursor goes back without the row being checked again.
        m_revalidando = true;
        GridEntSai->setCurrentCell(r, ColCodigo);
        m_revalidando = false;
        SomaTotal();
    }
    return true;
}

void TFMovEnSai::ExcluiLinha(int r)
{
    // A row with no code, or no row, cannot be removed.
    if (r < 0 || !GridEntSai->item(r, ColCodigo) || GridEntSai->item(r, ColCodigo)->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Impossível excluir um ítem que não foi digitado."));
        return;
    }
    // Removing an entry may not take away stock that has left since; an
    // exit removed gives its stock back (its quantity counts as 0).
    if (m_modo != TOpcao::Inclusao) {
        const QString tipo = TipoMov->text().trimmed();
        const QString celula = GridEntSai->item(r, ColQtde)->text();
        QString msg;
        // An entry passes 0 as its quantity and an exit the cell's value, so the stock test sees
        // the movement as it would be without this item.
        if (FVerificaEstoque(PrincipalFMovEnSai(), DocumentoDaTela(), m_modo.Letra(), CodigoDaLinha(r),
                             GridEntSai->item(r, ColGrade)->text().left(4),
                             tipo == QLatin1String("E") ? 0.0 : FNumeroCelulaMovEnSai(celula), celula, msg) != EstoquePassa) {
            MsgAviso(msg);
            return;
        }
    }
    if (!MsgPergunta(QStringLiteral("Confirma exclusão deste item?")))
        return;
    // In alteration or deletion a loaded item is deleted from the database at once; if that fails
    // the row stays.
    if (m_modo != TOpcao::Inclusao && m_carregado &&
        !FExcluiItemGuardadoMovEnSai(PrincipalFMovEnSai(), Livro(), DocumentoDaTela(), CodigoDaLinha(r),
                                     GridEntSai->item(r, ColGrade)->text().left(4)))
        return;
    const QString cod = CodigoDaLinha(r);
    EscondeSeries();
    m_series.Remove(cod);
    m_lotes.Remove(cod);
    LbLoteF5->hide();
    GridEntSai->removeRow(r);
    if (GridEntSai->rowCount() == 0)
        NovaLinha();
    SomaTotal();
}

// Runs before every save: tidies rows, requires a grade on each product and at least one item,
// replays each row's Enter steps, checks stored items removed from the screen, the lots, and the
// serial counts; the first failure puts the cursor on the faulty row and returns false.
bool TFMovEnSai::FValidaGravacao()
{
    // Rows left without a code (the last one, one emptied by "No" to
    // "Confirma este item?") are dropped; one row always stays.
    for (int r = GridEntSai->rowCount() - 1; r >= 0 && GridEntSai->rowCount() > 1; --r)
        if (CodigoDaLinha(r).isEmpty())
            GridEntSai->removeRow(r);
    for (int r = 0; r < GridEntSai->rowCount(); ++r) {
        const QString cod = CodigoDaLinha(r);
        if (!cod.isEmpty() && GridEntSai->item(r, ColGrade)->text().trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("Produto ") + cod + QStringLiteral(" está sem Grade Selecionada!"));
            GridEntSai->setFocus();
            GridEntSai->setCurrentCell(r, ColGrade);
            return false;
        }
    }
    if (GridEntSai->rowCount() == 0 || CodigoDaLinha(0).isEmpty()) {
        MsgAviso(QStringLiteral("Atenção!\rÉ necessário ao menos um item selecionado para movimentação!"));
        GridEntSai->setFocus();
        return false;
    }
    // Every row is checked again as if Enter had been pressed on each of its
    // cells: a cell typed and left without Enter is never saved unchecked.
    if (m_modo == TOpcao::Inclusao || m_modo == TOpcao::Alteracao)
        for (int r = 0; r < GridEntSai->rowCount(); ++r)
            if (!FRevalidaLinha(r)) {
                if (!GridNumSer->hasFocus())
                    GridEntSai->setFocus();
                return false;
            }
    // Stored items no longer on the screen are removed by the save as Del
    // removes them: the same checks first.
    if (m_modo == TOpcao::Alteracao && m_carregado)
        if (const QString recusa = FRecusaRetiradosMovEnSai(PrincipalFMovEnSai(), Livro(), DocumentoDaTela(), m_modo.Letra());
            !recusa.isEmpty()) {
            MsgAviso(recusa);
            GridEntSai->setFocus();
            return false;
        }
    // Lots are checked again with false as the second argument, unlike the Enter on a quantity.
    for (int r = 0; r < GridEntSai->rowCount(); ++r)
        if (!CodigoDaLinha(r).isEmpty() && !PVerificaLoteItem(r, false)) {
            GridEntSai->setFocus();
            GridEntSai->setCurrentCell(r, ColCodigo);
            return false;
        }
    // Every serial-controlled item carries exactly as many numbers as units.
    if (ControlaSerie()) {
        // A visible serial grid is written back first, so its numbers count.
        if (GridNumSer->isVisible())
            PAtualizaSeries();
        for (int r = 0; r < GridEntSai->rowCount(); ++r) {
            const QString cod = CodigoDaLinha(r);
            if (!ProdutoComSerie(cod))
                continue;
            const double qtd = FNumeroCelulaMovEnSai(GridEntSai->item(r, ColQtde)->text());
            // The count is compared with the quantity as a double: 2 serials pass with 2,000 but
            // 1,500 can never pass.
            if (m_series.Quantidade(cod) != qtd) {
                MsgAviso(QStringLiteral("Números de série do produto ") + cod +
                         QStringLiteral(" não conferem com a quantidade informada."));
                GridEntSai->setFocus();
                GridEntSai->setCurrentCell(r, ColCodigo);
                FocaSeries(r);
                return false;
            }
        }
    }
    return true;
}

// Saves through Livro with the mode's letter, Ok disabled meanwhile. On success the same mode is
// entered again without counting, which clears a new document, and the saved message is written
// after EntraModo has rewritten Status.
bool TFMovEnSai::BtOkClick()
{
    // What the previous Ok wrote does not outlive this one.
    Status->setText(FTituloOpcao(m_modo.Opcao()) + QStringLiteral("   <DEL> Exclui um Item."));
    if (!FValidaGravacao())
        return false;
    BtOK->setEnabled(false);
    const TDocMovEnSai documento = DocumentoDaTela();
    const QString modo = m_modo.Letra();
    const bool gravou = TGravacaoMovEnSai(Livro()).Grava(documento, modo);
    BtOK->setEnabled(true);
    if (gravou) {
        EntraModo(m_modo, false);
        Status->setText(FTextoGravadoMovEnSai(modo, documento.Documento));
    }
    return gravou;
}

bool TFMovEnSai::event(QEvent* evento)
{
    // Inside the main window's area the activation is the area's change of
    // active child; a window on its own gets its own activation.
    if ((evento->type() == QEvent::ParentChange || evento->type() == QEvent::Show) && !m_ativacaoLigada)
        m_ativacaoLigada = FLigaAtivacaoMdi(this, [this] {
            m_erroTransitoAvisado = false;
            FormActivate();
        });
    // Outside an MDI sub-window, showing or activating the window reads the flag directly.
    if ((evento->type() == QEvent::Show || evento->type() == QEvent::WindowActivate) &&
        !qobject_cast<QMdiSubWindow*>(parentWidget()))
        FormActivate();
    return TFrmChildBasico::event(evento);
}

// Reads whether stock in transit applies for MostraEstoqueLinha. A failure sets it false and warns
// only once, until a success or a new MDI activation resets the flag.
void TFMovEnSai::FormActivate()
{
    try {
        m_estoqueEmTransito = FEstoqueEmTransitoMovEnSai(FLocalizaConexao(QStringLiteral("ZeZidivud")));
        m_erroTransitoAvisado = false;
    } catch (const std::exception& e) {
        m_estoqueEmTransito = false;
        if (!m_erroTransitoAvisado) {
            m_erroTransitoAvisado = true;
            MsgAviso(FErroEstoqueEmTransitoMovEnSai(QString::fromUtf8(e.what())), QStringLiteral("Atenção! "));
        }
    }
}

// Replays the four Enter steps on row r with m_revalidando set, so they only check and fill.
// Returns true for a re-entrant call, a row out of range or an empty row. Success puts the cursor
// back where it was; a refusal leaves it on the refused cell.
bool TFMovEnSai::FRevalidaLinha(int r)
{
    if (m_revalidando || r < 0 || r >= GridEntSai->rowCount() || CodigoDaLinha(r).isEmpty())
        return true;
    const int linha = GridEntSai->currentRow();
    const int coluna = GridEntSai->currentColumn();
    m_revalidando = true;
    int recusada = -1;
    for (int c : {ColCodigo, ColGrade, ColQtde, ColValor}) {
        // A row removed by a step (an exit without stock) is a refusal too.
        if (r >= GridEntSai->rowCount() || CodigoDaLinha(r).isEmpty()) {
            recusada = ColCodigo;
            break;
        }
        GridEntSai->setCurrentCell(r, c);
        const bool passou = c == ColCodigo ? EnterCodigo(r)
                            : c == ColGrade ? EnterGrade(r)
                            : c == ColQtde  ? EnterQuantidade(r)
                                            : EnterValor(r);
        if (!passou) {
            recusada = c;
            break;
        }
    }
    m_revalidando = false;
    m_substituiCelula = true;
    if (recusada < 0) {
        GridEntSai->setCurrentCell(linha, coluna);
        return true;
    }
    if (r < GridEntSai->rowCount())
        GridEntSai->setCurrentCell(r, recusada);
    return false;
}

// Leaving a row is checked only while typing or altering, and only when the target row differs
// from the current one.
bool TFMovEnSai::PodeSairDaLinha(int novaLinha)
{
    const int atual = GridEntSai->currentRow();
    if (novaLinha == atual || (m_modo != TOpcao::Inclusao && m_modo != TOpcao::Alteracao))
        return true;
    return FRevalidaLinha(atual);
}

bool TFMovEnSai::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving the grade list hides it.
    if (evento->type() == QEvent::FocusOut && ListaGrade && objeto == ListaGrade && ListaGrade->isVisible()) {
        // Focus lost to another window or to a popup keeps the list open.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            ListaGrade->hide();
    }
    // A click on the item grid still locked behind the header leaves the
    // document: it is checked as Enter checks it, and a good one unlocks
    // the grid.
    if (evento->type() == QEvent::MouseButtonPress && GridEntSai && objeto == GridEntSai->viewport() &&
        !GridEntSai->isEnabled() && Documento->isEnabled() && Documento->hasFocus()) {
        DocumentoExit();
        return true;
    }
    // A click on another row leaves the current one: it is checked first,
    // and a refused row keeps the cursor.
    if ((evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick) &&
        GridEntSai && objeto == GridEntSai->viewport()) {
        // Returning true swallows the click, so the cursor stays on a row that failed.
        const QModelIndex alvo = GridEntSai->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
        if (alvo.isValid() && !PodeSairDaLinha(alvo.row()))
            return true;
    }
    return TFrmChildBasico::eventFilter(objeto, evento);
}

// An empty first row means nothing is lost. Inclusion asks whether to abort; alteration offers to
// save and allows leaving only if the save succeeds; other modes leave freely.
bool TFMovEnSai::PodeAbandonar()
{
    if (CodigoDaLinha(0).isEmpty())
        return true;
    if (m_modo == TOpcao::Inclusao)
        return MsgPergunta(QStringLiteral("Tem certeza de que deseja abortar esta movimentação?"));
    if (m_modo == TOpcao::Alteracao && MsgPergunta(QStringLiteral("Deseja gravar as alterações realizadas?")))
        return BtOkClick();
    return true;
}

// Escape on the grid during inclusion asks before dropping typed items; in alteration a failed
// save keeps the mode. Otherwise the screen goes back to idle.
void TFMovEnSai::TeclaEsc(bool naGrade)
{
    if (m_modo == TOpcao::Inclusao && naGrade && !CodigoDaLinha(0).isEmpty()) {
        if (!MsgPergunta(QStringLiteral("Tem certeza de que deseja abortar esta movimentação?")))
            return;
        m_series.Limpa();
    }
    // Changes typed in an alteration are never dropped without asking.
    if (m_modo == TOpcao::Alteracao && !CodigoDaLinha(0).isEmpty() &&
        MsgPergunta(QStringLiteral("Deseja gravar as alterações realizadas?")) && !BtOkClick())
        return;
    EstadoOcioso();
}

// Enter runs the step of the current column, Delete removes the row, and a printable key or
// Backspace edits the cell through FTextoAposTeclaMovEnSai. A missing item is created first so the
// steps can write to it.
void TFMovEnSai::TeclaGrade(QKeyEvent* e)
{
    const int r = GridEntSai->currentRow();
    const int c = GridEntSai->currentColumn();
    if (r < 0)
        return;
    auto* item = GridEntSai->item(r, c);
    if (!item) {
        item = new QTableWidgetItem;
        GridEntSai->setItem(r, c, item);
    }
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (c == ColCodigo)
            EnterCodigo(r);
        else if (c == ColGrade)
            EnterGrade(r);
        else if (c == ColQtde)
            EnterQuantidade(r);
        else if (c == ColValor)
            EnterValor(r);
        m_substituiCelula = true;
        return;
    }
    if (k == Qt::Key_Delete) {
        ExcluiLinha(r);
        return;
    }
    const QString t = e->text();
    const bool caractere = !t.isEmpty() && t.at(0).isPrint();
    if (!caractere && k != Qt::Key_Backspace)
        return;
    // In deletion typing is refused; a "." is dropped without a message.
    if (m_modo == TOpcao::Exclusao) {
        if (t != QLatin1String("."))
            MsgAviso(QStringLiteral("Não é possível realizar alterações no modo de exclusão.\rSomente é possível excluir "
                                    "os itens do movimento atual."));
        return;
    }
    const QString cod = CodigoDaLinha(r);
    if (c == ColCodigo && !cod.isEmpty() && ProdutoComSerie(cod) && FQtdeSeries(cod) > 0) {
        MsgInformacao(QStringLiteral("Não é possível modificar este produto, pois ele possui controle de série!"));
        return;
    }
    // Without the cost informed on the movements the screen puts the price;
    // only a purchase ("C") takes a typed one.
    if (c == ColValor && ParametroFat(QStringLiteral("INFPCUSTOENTSAI")) != QLatin1String("S")
        && TipoMov->text().trimmed().toUpper() != QLatin1String("C"))
        return;
    // A code or grade cell that holds text is not typed over: typing goes on
    // only in the cell whose typing started on an empty cell. To change the
    // product the row is removed.
    const bool continua = !m_substituiCelula && m_celulaEdicao == QPoint(c, r);
    if (!continua && c >= ColCodigo && c <= ColGrade && !item->text().trimmed().isEmpty())
        return;
    // Other keys edit only the four step columns; Backspace reaches the remaining columns too.
    if (k != Qt::Key_Backspace && c != ColCodigo && c != ColGrade && c != ColQtde && c != ColValor)
        return;
    item->setText(FTextoAposTeclaMovEnSai(item->text(), t, k == Qt::Key_Backspace, continua));
    m_substituiCelula = false;
    m_celulaEdicao = QPoint(c, r);
}

bool TFMovEnSai::TrataTecla(QKeyEvent* e)
{
    // Handlers run in this order: search grid, grade list, serial grid, item grid, then the header
    // fields and the base class.
    QWidget* c = ControleDaTecla();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (GridPesquisa->isVisible()) {
        if (enter && c == GridPesquisa) {
            AbreDocumentoPesquisado();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            EstadoOcioso();
            return true;
        }
    }
    if (c == ListaGrade && ListaGrade->isVisible()) {
        if (enter) {
            EscolheGrade(true);
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            ListaGrade->hide();
            GridEntSai->setFocus();
            return true;
        }
        return false;
    }
    if (c == GridNumSer && GridNumSer->isVisible()) {
        const int k = e->key();
        // F-keys other than F5 go to the base class so the option keys work from the serials; F5
        // and every other key go to the serial handling.
        if (k >= Qt::Key_F1 && k <= Qt::Key_F35 && k != Qt::Key_F5)
            return TFrmChildBasico::TrataTecla(e);
        TeclaSerie(e);
        return true;
    }
    if (c == GridEntSai && (m_modo == TOpcao::Inclusao || m_modo == TOpcao::Alteracao || m_modo == TOpcao::Exclusao)) {
        const int k = e->key();
        if (k == Qt::Key_End) {
            if (GridNumSer->isVisible() && GridNumSer->isEnabled())
                FocaSeries(GridEntSai->currentRow());
            return true;
        }
        if (k == Qt::Key_F5 && LbLoteF5->isVisible() && m_modo != TOpcao::Exclusao) {
            PDigitaLoteItem(GridEntSai->currentRow());
            return true;
        }
        if (k == Qt::Key_Escape) {
            TeclaEsc(true);
            return true;
        }
        if (k == Qt::Key_Up || k == Qt::Key_Down) {
            const int atual = GridEntSai->currentRow();
            // Returning false lets the grid move once the row passes; the target is clamped, so Up
            // on row 0 targets row 0, which always passes.
            const int nova = qBound(0, atual + (k == Qt::Key_Up ? -1 : 1), GridEntSai->rowCount() - 1);
            return !PodeSairDaLinha(nova);
        }
        // Tab on the last cell of a row leaves the row: it is checked as
        // Enter checks it; from the last row it goes on to the next control.
        if (k == Qt::Key_Tab && GridEntSai->currentColumn() == GridEntSai->columnCount() - 1) {
            const int atual = GridEntSai->currentRow();
            if (m_modo != TOpcao::Exclusao && !FRevalidaLinha(atual))
                return true;
            if (atual + 1 < GridEntSai->rowCount()) {
                GridEntSai->setCurrentCell(atual + 1, 0);
                return true;
            }
            focusNextChild();
            return true;
        }
        // Left, Right and Tab return false so the grid moves by itself; F-keys go to the base
        // class.
        if (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Tab || k >= Qt::Key_F1)
            return k >= Qt::Key_F1 ? TFrmChildBasico::TrataTecla(e) : false;
        TeclaGrade(e);
        return true;
    }
    if (enter && c == TipoMov) {
        if (ValidaTipo())
            Documento->setFocus();
        return true;
    }
    if (enter && c == Dt_Movimento) {
        // An empty date takes the login's movement date, or today; a typed date is completed
        // first.
        if (Dt_Movimento->Vazia())
            Dt_Movimento->SetData(LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData()
                                                                                : QDate::currentDate());
        else
            Dt_Movimento->setText(CompletaData(Dt_Movimento->text()));
        if (!Dt_Movimento->DataValor().isValid()) {
            MsgAviso(QStringLiteral("Data de movimento inválida."));
            return true;
        }
        TipoMov->setFocus();
        return true;
    }
    // Leaving the document with Tab checks it as Enter does.
    if ((enter || e->key() == Qt::Key_Tab) && c == Documento) {
        DocumentoExit();
        return true;
    }
    if (e->key() == Qt::Key_Escape && !m_modo.Ociosa()) {
        TeclaEsc(false);
        return true;
    }
    // A consulted document is only looked at.
    if (c == GridEntSai && m_modo == TOpcao::Consulta && !e->text().isEmpty() && e->text().at(0).isPrint() &&
        e->text() != QLatin1String(".")) {
        MsgAviso(QStringLiteral("Não é possível realizar alterações no modo de consulta.\rÉ possível somente a "
                                "visualização dos registros."));
        return true;
    }
    // Only the letters E, S and C reach the kind field; any other printable key is swallowed.
    if (c == TipoMov && !e->text().isEmpty() && e->text().at(0).isPrint()) {
        const QString l = e->text().toUpper();
        if (l != QLatin1String("E") && l != QLatin1String("S") && l != QLatin1String("C"))
            return true;
    }
    return TFrmChildBasico::TrataTecla(e);
}

// Clicks the button mapped to function key n when it is enabled and shown; F7 has no button and
// returns false.
bool TFMovEnSai::TeclaFuncao(int n)
{
    for (const auto& [tecla, membro] : kTeclasMovEnSai)
        if (tecla == n && (this->*membro)->isEnabled() && (this->*membro)->isVisible()) {
            (this->*membro)->click();
            return true;
        }
    return false;
}

bool TFMovEnSai::ExcluiDocumento()
{
    TGravacaoMovEnSai g(Livro());
    // A date before the stock closing refuses the whole removal and returns to idle.
    if (g.DataBloqueada(Dt_Movimento->DataValor())) {
        MsgAviso(QStringLiteral("Atenção!\rA data da movimentação atual está inferior a data do fechamento de "
                                "estoque.\rO sistema não irá excluir esta movimentação."));
        EstadoOcioso();
        return false;
    }
    // Removing an entry takes its stock away again: each item needs it in
    // stock, the first one short stops the removal.
    if (const QString recusa = FRecusaExclusaoMovEnSai(PrincipalFMovEnSai(), DocumentoDaTela()); !recusa.isEmpty()) {
        MsgAviso(recusa);
        EstadoOcioso();
        return false;
    }
    // "No" keeps the document open and unlocks the grid so single items can be removed with
    // Delete.
    if (!MsgPergunta(QStringLiteral("Confirma a exclusão deste movimento e de todos os seus itens?"))) {
        MsgInformacao(QStringLiteral("Para excluir um item pressione <DEL> sobre o mesmo."));
        GridEntSai->setEnabled(true);
        GridEntSai->setFocus();
        return true;
    }
    const TDocMovEnSai documento = DocumentoDaTela();
    // After the removal m_carregado is cleared, so the deletion mode re-entered without counting
    // starts on an empty screen.
    if (g.Exclui(documento)) {
        m_carregado = false;
        EntraModo(TOpcao::Exclusao, false);
        Status->setText(FTextoGravadoMovEnSai(QStringLiteral("E"), documento.Documento));
    } else {
        EstadoOcioso();
    }
    return true;
}

// The search grid and Back swap places with the header, the item grid, the total and the option
// buttons.
void TFMovEnSai::MostraPesquisa(bool mostra)
{
    GridPesquisa->setVisible(mostra);
    BtVoltar->setVisible(mostra);
    for (QWidget* w : {static_cast<QWidget*>(GridEntSai), static_cast<QWidget*>(Dt_Movimento),
                       static_cast<QWidget*>(TipoMov), static_cast<QWidget*>(MostraMovimento),
                       static_cast<QWidget*>(Documento), static_cast<QWidget*>(TotalGeral)})
        w->setVisible(!mostra);
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq, BtOK, BtCancelar})
        b->setVisible(!mostra);
}

void TFMovEnSai::BtPesqClick()
{
    if (ConsultasFMovEnSai().QuantosMovimentos() == 0) {
        MsgAviso(QStringLiteral("Não existem movimentos cadastrados!"));
        EstadoOcioso();
        return;
    }
    // The dialog fills Pesquisa; a cancel leaves the screen as it was.
    auto* d = new TFPesEnSa(&Pesquisa, ParametroFat(QStringLiteral("CONTROLESERIE")) == QLatin1String("S"), this);
    d->ExecutaModal();
    if (Pesquisa.CancelouPesq)
        return;
    // The found documents are kept in m_achados so AbreDocumentoPesquisado can map a grid row back
    // to one.
    m_achados = FPesquisaMovEnSai(PrincipalFMovEnSai(), LoginContext().CodEmpresa, Pesquisa);
    if (m_achados.isEmpty()) {
        MsgAviso(QStringLiteral("Não existem movimentos cadastrados que satisfaçam aos filtros informados!"));
        return;
    }
    PPreencheLinhas(GridPesquisa, FLinhasPesquisaMovEnSai(m_achados));
    MostraPesquisa(true);
    Status->setText(QStringLiteral("Pressione <ENTER> ou clique 2 vezes para consultar um Movimento"));
    GridPesquisa->setFocus();
    GridPesquisa->setCurrentCell(0, 0);
}

// A row beyond m_achados returns. The found document is copied before the screen is cleared, then
// loaded; CarregaDocumento sets m_carregado, which lets EntraModo alter or delete it as it stands.
// Alter and delete follow the same permission levels as the idle state.
void TFMovEnSai::AbreDocumentoPesquisado()
{
    const int r = GridPesquisa->currentRow();
    if (r < 0 || r >= m_achados.size())
        return;
    const TDocPesqEnSai a = m_achados[r];
    MostraPesquisa(false);
    m_modo.ExibeRegistro(TOpcao::Pesquisa);
    LimpaTela();
    Dt_Movimento->SetData(a.Dt_Movimento);
    TipoMov->setText(a.TipoMov);
    MostraMovimento->setCurrentIndex(MostraMovimento->findData(a.TipoMov));
    Documento->setText(a.Documento);
    CarregaDocumento();
    HabilitaCabecalho(false);
    for (QPushButton* b : {BtInc, BtCons, BtPesq, BtOK})
        b->setEnabled(false);
    const QString nivel = NivelPermissaoForm(this);
    BtAlt->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2"));
    BtExc->setEnabled(nivel == QLatin1String("3"));
    BtCancelar->setEnabled(true);
    GridEntSai->setEnabled(true);
    Status->setText(QStringLiteral("Consulta"));
    GridEntSai->setFocus();
}
