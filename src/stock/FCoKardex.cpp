/*
 * Shows a product's stock card: the header takes a product, grade, branch and period, and Ok
 * validates them, locks the filter and has TKardex load the movements, whose header values and
 * lines then fill the labels and the grid. Anterior and Próximo step to the neighbouring product
 * by code or by description, as the settings say, and rerun the query; Limpar unlocks everything
 * and restores the default branch and period. Field exits run through TBarraOpcoes on Enter and
 * are repeated by Ok, while TrataTecla handles the grid, the dropped-down lists and the details
 * panel. TFConfigKardex edits the day count and the order; after it closes the card rereads both.
 */
#include "stock/FCoKardex.h"
#include "stock/ComponentesEstoque.h"
#include "stock/ConsultasCoKardex.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/LocalizaProduto.h"
#include "core/db/DataSetModel.h"
#include "core/ui/AbreLista.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"

#include <QCheckBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using estoque::Botao;
using estoque::Nomeia;

namespace {

// Used as the period when the day-count setting is 0 and as the default of a blank date field,
// wide enough to take the whole history.
const QDate kInicioPadrao(1901, 1, 1);
const QDate kFimPadrao(2999, 1, 1);

// Always Brazilian Portuguese formatting whatever the system locale: 1234.5 with 2 decimals gives
// "1.234,50".
QString Numero(double v, int decimais)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', decimais);
}

bool EhEnter(QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

TConexao* Principal() { return TFrmBasico::ConexaoPrincipal(); }

// Each call builds a new query object on the main connection; nothing is cached between calls.
TConsultasCoKardex ConsultasCoKardex() { return TConsultasCoKardex(Principal()); }

// Grid column indices; MostraLinhas right-aligns CEntrada through CVlrEstoque.
enum Coluna { CData, CDocumento, CTipo, CEntrada, CSaida, CPrecoMedio, CPrecoEntrada, CEstoque, CVlrEstoque, CAgente };

// The card's filter, each label left of its field.
const TItemPagina kFiltroKardex[] = {
    {TDefCampo(QStringLiteral("Produto"), QStringLiteral("CodProd")).Tamanho(20), {0, 0}},
    {TDefCampo(QString(), QStringLiteral("MostraProduto")).SoLeitura(), {0, 2, 1, 3}},
    {TDefCombo(QStringLiteral("Grade"), QStringLiteral("ComboGrade"), {}, {}), {1, 0, 1, 2}},
    {TDefCampo(QStringLiteral("Filial"), QStringLiteral("CodEmpresa")).Tamanho(2), {2, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraEmpresa"), {}, {}), {2, 2, 1, 3}},
    {TDefCampo(QStringLiteral("Período"), QStringLiteral("DataIni")).Data(), {3, 0}},
    {TDefCampo(QStringLiteral("a"), QStringLiteral("DataFim")).Data(), {3, 2}},
};

// The balances before the period, and the period's totals.
const TItemPagina kSaldosKardex[] = {
    {TDefRotulo(QStringLiteral("PrecoMedioAnt")), {0, 0}},
    {TDefRotulo(QStringLiteral("EstoqueAnt")), {0, 1}},
    {TDefRotulo(QStringLiteral("VlrEstoqueAnt")), {0, 2}},
    {TDefRotulo(QStringLiteral("Fabricante")), {0, 3}},
};
// The totals row, placed in its own widget below the grid.
const TItemPagina kTotaisKardex[] = {
    {TDefRotulo(QStringLiteral("TotEntrada")), {0, 0}},
    {TDefRotulo(QStringLiteral("TotSaida")), {0, 1}},
};

// The buttons in a row; Enter on one presses it.
const TItemPagina kBotoesKardex[] = {
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")).ClicaComEnter(), {0, 0}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("NovaConsulta")).ClicaComEnter(), {0, 1}},
    {TDefBotao(QStringLiteral("&Anterior"), QStringLiteral("BtAnterior")).ClicaComEnter(), {0, 2}},
    {TDefBotao(QStringLiteral("&Próximo"), QStringLiteral("BtProximo")).ClicaComEnter(), {0, 3}},
    {TDefBotao(QStringLiteral("&Configurar"), QStringLiteral("BtConfig")).ClicaComEnter().Dica(QStringLiteral("Configuração do Kardex.")),
     {0, 4}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")).ClicaComEnter(), {0, 5}},
};

// Refuses the date typed in the field: the message, then the field cleared
// and focused.
bool RecusaData(TEditData* campo, const QString& mensagem)
{
    // Returns false so an exit check can refuse with a single "return RecusaData(...)".
    MsgAviso(mensagem);
    campo->clear();
    campo->setFocus();
    return false;
}

// Completes the date typed in the field (day alone, day and month...), or
// gives it the default when blank; an impossible date is refused.
bool CompletaCampoData(TEditData* campo, const QDate& padrao)
{
    // A blank field, or one whose text CompletaData turns into an empty string, takes the default
    // instead of being refused.
    const QString texto = campo->Vazia() ? QString() : CompletaData(campo->text().trimmed());
    if (texto.isEmpty()) {
        campo->SetData(padrao);
        return true;
    }
    // A completed text naming an impossible day, such as day 31 of month 02, fails here and the
    // field is cleared.
    if (!QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid())
        return RecusaData(campo, QStringLiteral("Data inválida!"));
    campo->setText(texto);
    return true;
}

} // namespace

// Button-to-action table connected in the constructor; Navega is bound with false for Anterior and
// true for Próximo. BtConfig is connected on its own because it also rereads the settings.
const std::pair<QPushButton* TFCoKardex::*, std::function<void(TFCoKardex&)>> TFCoKardex::kCliques[] = {
    {&TFCoKardex::BtOk, &TFCoKardex::BtOkClick},
    {&TFCoKardex::NovaConsulta, &TFCoKardex::NovaConsultaClick},
    {&TFCoKardex::BtAnterior, FChamaCom(&TFCoKardex::Navega, false)},
    {&TFCoKardex::BtProximo, FChamaCom(&TFCoKardex::Navega, true)},
    {&TFCoKardex::BtSair, &QWidget::close},
};

TFCoKardex::TFCoKardex(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FCoKardex"));
    setWindowTitle(QStringLiteral("Movimento por Produto"));
    TConexao* livro = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    // When a connection registered under that name exists, the card reads through it; otherwise
    // through the main connection.
    m_kardex = std::make_unique<TKardex>(livro ? static_cast<QObject*>(livro) : Principal());

    auto* cabecalho = new QWidget(this);
    TDeclaraPagina p(cabecalho);
    ATRIBUI_DECLARADOS(p.Declara(kFiltroKardex), CodProd, MostraProduto, ComboGrade, CodEmpresa, MostraEmpresa, DataIni,
                      DataFim);
    // The grade box is enabled only when a product with grades is loaded (PMontaGrade).
    ComboGrade->setEnabled(false);
    // The balances before the period in a row of their own, each label as
    // wide as its text: in the grid's narrow columns they were cut.
    TDeclaraPagina anteriores(new QWidget(cabecalho));
    anteriores.grade->setContentsMargins(0, 0, 0, 0);
    anteriores.grade->setHorizontalSpacing(24);
    anteriores.grade->setColumnStretch(4, 1);
    ATRIBUI_DECLARADOS(anteriores.Declara(kSaldosKardex), PrecoMedioAnt, EstoqueAnt, VlrEstoqueAnt, Fabricante);
    p.Em(anteriores.pagina, {4, 0, 1, 5});
    auto* totais = new QWidget(this);
    ATRIBUI_DECLARADOS(TDeclaraPagina(totais).Declara(kTotaisKardex), TotEntrada, TotSaida);
    // Twelve columns, cut to ten below without prescription control, which drops the last two
    // titles.
    GridKardex = Nomeia(new QTableWidget(0, 12, this), "GridKardex");
    GridKardex->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Documento"), QStringLiteral("Tipo"),
                                           QStringLiteral("Entrada"), QStringLiteral("Saída"),
                                           QStringLiteral("Preço Médio"), QStringLiteral("Preço Entrada"),
                                           QStringLiteral("Estoque"), QStringLiteral("Vlr. Estoque"),
                                           QStringLiteral("Código/Descrição"), QStringLiteral("Receituário"),
                                           QStringLiteral("Cidade do Cliente")});
    // The two prescription columns only with prescription control.
    m_kardex->ControleReceituario = ConsultasCoKardex().ControleReceituario() == QLatin1String("S");
    // MostraLinhas writes only as many cells as there are columns, so with ten columns the values
    // of the last two are discarded.
    if (!m_kardex->ControleReceituario)
        GridKardex->setColumnCount(10);
    GridKardex->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridKardex->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridKardex->verticalHeader()->hide();
    // The details panel floats over the grid at a fixed position, hidden until a double click or
    // Enter on a row; Voltar or Escape hides it again.
    PanelDadosAdic = Nomeia(new QFrame(this), "PanelDadosAdic");
    PanelDadosAdic->setFrameShape(QFrame::Box);
    PanelDadosAdic->setAutoFillBackground(true);
    MemoDadosAdic = Nomeia(new QPlainTextEdit(PanelDadosAdic), "MemoDadosAdic");
    MemoDadosAdic->setReadOnly(true);
    BtVoltarDadosAdic = Botao(PanelDadosAdic, "BtVoltarDadosAdic", QStringLiteral("&Voltar"));
    auto* painel = new QVBoxLayout(PanelDadosAdic);
    painel->addWidget(MemoDadosAdic);
    painel->addWidget(BtVoltarDadosAdic);
    PanelDadosAdic->setGeometry(88, 88, 480, 220);
    PanelDadosAdic->hide();
    connect(BtVoltarDadosAdic, &QPushButton::clicked, this, [this] {
        PanelDadosAdic->hide();
        GridKardex->setFocus();
    });
    connect(GridKardex, &QTableWidget::cellDoubleClicked, this, [this] { GridKardexDblClick(); });
    auto* botoes = new QWidget(this);
    TDeclaraPagina pb(botoes);
    pb.grade->setContentsMargins(0, 0, 0, 0);
    ATRIBUI_DECLARADOS(pb.Declara(kBotoesKardex), BtOk, NovaConsulta, BtAnterior, BtProximo, BtConfig, BtSair);

    auto* v = new QVBoxLayout(this);
    v->addWidget(cabecalho);
    v->addWidget(GridKardex, 1);
    v->addWidget(totais);
    v->addWidget(botoes);
    GridKardex->horizontalHeader()->setStretchLastSection(true);
    GridKardex->resizeColumnsToContents();
    resize(1180, 600);

    // Each entry's member pointer is applied to this form, and its action is copied into the
    // lambda.
    for (const auto& [botao, acao] : kCliques)
        connect(this->*botao, &QPushButton::clicked, this, [this, acao] { acao(*this); });
    // Both reloads run however the dialog closed, so any period typed on the card is replaced by
    // the default.
    connect(BtConfig, &QPushButton::clicked, this, [this] {
        auto* d = new TFConfigKardex(this);
        d->ExecutaModal();
        LeOrdem();
        PCarregaPeriodoPadrao();
    });
    // The list's item data holds the branch code and its text the name, as filled below, so
    // choosing a name writes the code.
    connect(MostraEmpresa, &QComboBox::activated, this, [this](int i) {
        CodEmpresa->setText(MostraEmpresa->itemData(i).toString());
    });
    // Editing the code drops the loaded product; an empty MostraProduto is how BtOkClick and the
    // Tab handling tell that no product is loaded.
    connect(CodProd, &QLineEdit::textEdited, this, [this] {
        MostraProduto->clear();
        ComboGrade->clear();
        ComboGrade->setEnabled(false);
    });

    // If the branches cannot be listed, the error is shown and the list stays empty; PFilialPadrao
    // then sees a count other than 1 and leaves the branch fields enabled.
    try {
        for (const auto& [codigo, nome] : ConsultasCoKardex().Filiais())
            MostraEmpresa->addItem(nome, codigo);
    } catch (const Exception& e) {
        MsgErro(e.Message());
    }
    // The order is read before NovaConsultaClick, which needs the branch list already filled for
    // PFilialPadrao.
    LeOrdem();
    NovaConsultaClick();
    // Enter on a field runs its exit and moves on.
    m_barra = std::make_unique<TBarraOpcoes>(this);
    m_barra->EnterToma(CodProd, [this] { CodProdExit2(); });
    m_barra->EnterSegue(CodEmpresa, [this] { return CodEmpresaExit1(); }, DataIni);
    m_barra->EnterSegue(DataIni, [this] { return DataIniExit2(); }, DataFim);
    m_barra->EnterSegue(DataFim, [this] { return DataFimExit2(); }, BtOk);
}

void TFCoKardex::LeOrdem()
{
    m_ordemAlfabetica = ConsultasCoKardex().OrdemAlfabetica();
}

void TFCoKardex::PFilialPadrao()
{
    // With a single branch both fields are locked on the login branch; with several they start
    // blank and must be filled.
    const bool unica = MostraEmpresa->count() == 1;
    CodEmpresa->setEnabled(!unica);
    MostraEmpresa->setEnabled(!unica);
    const QString cod = unica ? LoginContext().CodEmpresa : QString();
    CodEmpresa->setText(cod);
    MostraEmpresa->setCurrentIndex(MostraEmpresa->findData(cod));
}

void TFCoKardex::PCarregaPeriodoPadrao()
{
    // E.g. 30 days: the end is today and the start 30 days earlier; 0 uses the full default span.
    const int dias = ConsultasCoKardex().DiasExibicao();
    if (dias != 0) {
        DataFim->SetData(QDate::currentDate());
        DataIni->SetData(QDate::currentDate().addDays(-dias));
    } else {
        DataIni->SetData(kInicioPadrao);
        DataFim->SetData(kFimPadrao);
    }
}

// The grade code is the first four characters of the chosen text: "0000 - GRADE PADRÃO" gives
// "0000".
QString TFCoKardex::CodGrade() const { return ZeroEsquerda(ComboGrade->currentText().left(4).trimmed(), 4); }

void TFCoKardex::PMontaGrade(const QString& codigo, int grade)
{
    ComboGrade->clear();
    ComboGrade->addItems(ConsultasCoKardex().TextosGrades(codigo, grade == 1));
    ComboGrade->setEnabled(true);
}

void TFCoKardex::PreencheProduto(const QString& codigo, const QString& descricao, int grade)
{
    CodProd->setText(codigo);
    MostraProduto->setText(descricao);
    m_gradeProduto = grade;
    // Grade types above 0, except 2, get the product's grade list; 0, 2 and negative types get the
    // single disabled default grade.
    if (grade > 0 && grade != 2) {
        PMontaGrade(codigo, grade);
        // Stepping onto a graded product shows its first grade.
        if (ComboGrade->count() > 0)
            ComboGrade->setCurrentIndex(0);
    } else {
        ComboGrade->clear();
        ComboGrade->addItem(QStringLiteral("0000 - GRADE PADRÃO"));
        ComboGrade->setCurrentIndex(0);
        ComboGrade->setEnabled(false);
    }
}

// A grade's bar code loads the product and selects the grade the code belongs to; focus then skips
// the grade box.
bool TFCoKardex::FLocalizaCodBarraGrade(const QString& texto)
{
    TProdutoCoKardex p;
    if (!ConsultasCoKardex().ProdutoPorCodBarraGrade(texto, p))
        return false;
    const QString grade = p.CodGrade;
    PreencheProduto(p.CodProd, p.Descricao, p.Grade);
    // Every item starting with the grade is selected in turn, so the last match stays; with none,
    // the first grade set by PreencheProduto stays.
    for (int i = 0; i < ComboGrade->count(); ++i)
        if (ComboGrade->itemText(i).startsWith(grade))
            ComboGrade->setCurrentIndex(i);
    (CodEmpresa->isEnabled() ? static_cast<QWidget*>(CodEmpresa) : DataIni)->setFocus();
    return true;
}

bool TFCoKardex::CodProdExit2()
{
    // The code is trimmed and upper-cased; a grade bar code is tried first, then the other product
    // keys.
    QString texto = CodProd->text().trimmed().toUpper();
    // Cleared at once so that a failed search leaves no grades of the previous product.
    ComboGrade->clear();
    if (texto.isEmpty()) {
        MsgAviso(QStringLiteral("Codigo não pode ficar em branco!"));
        CodProd->setFocus();
        return false;
    }
    try {
        if (FLocalizaCodBarraGrade(texto))
            return true;
        TProdutoCoKardex p;
        if (!ConsultasCoKardex().ProdutoPorChave(texto, p)) {
            MsgAviso(QStringLiteral("Código não cadastrado!"));
            CodProd->clear();
            MostraProduto->clear();
            CodProd->setFocus();
            return false;
        }
        PreencheProduto(p.CodProd, p.Descricao, p.Grade);
    } catch (const Exception& e) {
        MsgErro(e.Message());
        return false;
    }
    // Next stop: the grade list, dropped down, when the product has grades; else the branch when
    // editable; else the start date.
    if (ComboGrade->isEnabled()) {
        ComboGrade->setFocus();
        AbreGrade();
    } else if (CodEmpresa->isEnabled())
        CodEmpresa->setFocus();
    else
        DataIni->setFocus();
    return true;
}

bool TFCoKardex::CodEmpresaExit1()
{
    // A blank branch is accepted here; BtOkClick refuses it later.
    QString cod = CodEmpresa->text().trimmed();
    if (cod.isEmpty())
        return true;
    // ZeroEsquerda brings the code to width 2 before it is looked up in the list's item data, and
    // the shown code is replaced by that form.
    cod = ZeroEsquerda(cod, 2);
    const int i = MostraEmpresa->findData(cod);
    if (i < 0) {
        MsgAviso(QStringLiteral("Filial não cadastrada!"));
        CodEmpresa->clear();
        CodEmpresa->setFocus();
        return false;
    }
    CodEmpresa->setText(cod);
    MostraEmpresa->setCurrentIndex(i);
    return true;
}

bool TFCoKardex::DataIniExit2()
{
    // While a card is shown the dates are disabled and kept without checking.
    if (!DataIni->isEnabled())
        return true;
    if (!CompletaCampoData(DataIni, kInicioPadrao))
        return false;
    // Compared only when the end date is filled and valid; the start has just been completed, so
    // it is valid. A start after the end clears the start.
    if (!DataFim->Vazia() && DataFim->DataValor().isValid() && DataIni->DataValor() > DataFim->DataValor())
        return RecusaData(DataIni, QStringLiteral("A data Inicial não pode ser maior que a final!"));
    return true;
}

bool TFCoKardex::DataFimExit2()
{
    if (!DataFim->isEnabled())
        return true;
    if (!CompletaCampoData(DataFim, kFimPadrao))
        return false;
    if (!DataIni->Vazia() && DataIni->DataValor().isValid() && DataIni->DataValor() > DataFim->DataValor())
        return RecusaData(DataFim, QStringLiteral("Data final não pode ser menor que a inicial!"));
    return true;
}

void TFCoKardex::BtOkClick()
{
    // Both dates are checked and completed again, since Ok can be pressed without leaving either
    // field.
    if (!DataIniExit2() || !DataFimExit2())
        return;
    if (CodEmpresa->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("A filial não pode ficar em branco!"));
        CodEmpresa->setFocus();
        return;
    }
    // A code typed but never loaded leaves MostraProduto empty and is refused too.
    if (CodProd->text().trimmed().isEmpty() || MostraProduto->text().isEmpty()) {
        MsgInformacao(QStringLiteral("Selecione um produto para a consulta."));
        CodProd->setFocus();
        return;
    }
    // The filter stays locked while the card is shown and the product changes only through Navega;
    // the branch fields are not locked, so a new branch is read by the next Consulta. Limpar
    // unlocks them.
    for (QWidget* w : {static_cast<QWidget*>(CodProd), static_cast<QWidget*>(MostraProduto),
                       static_cast<QWidget*>(DataIni), static_cast<QWidget*>(DataFim), static_cast<QWidget*>(BtOk)})
        w->setEnabled(false);
    BtAnterior->show();
    BtProximo->show();
    Consulta();
}

void TFCoKardex::GridKardexDblClick()
{
    // Grid row r was written from Linhas()[r], so the index maps straight back; the check covers
    // no row selected (-1) and an empty card.
    const int r = GridKardex->currentRow();
    if (r < 0 || r >= m_kardex->Linhas().size())
        return;
    QStringList linhas;
    try {
        // Details use the branch of the last query, not the field, which may have been edited
        // since.
        linhas = m_kardex->FDadosAdicionais(m_kardex->Linhas()[r], m_empresaConsulta);
    } catch (const Exception& e) {
        MsgErro(e.Message());
        return;
    }
    if (linhas.isEmpty())
        return;
    MemoDadosAdic->setPlainText(linhas.join(QLatin1Char('\n')));
    PanelDadosAdic->show();
    PanelDadosAdic->raise();
    BtVoltarDadosAdic->setFocus();
}

void TFCoKardex::Consulta()
{
    // Kept for GridKardexDblClick before the query runs.
    m_empresaConsulta = ZeroEsquerda(CodEmpresa->text().trimmed(), 2);
    m_kardex->FLocalizaMvGeral(ZeroEsquerda(CodEmpresa->text().trimmed(), 2), CodProd->text().trimmed(), CodGrade(),
                               DataIni->DataValor(), DataFim->DataValor());
    MostraCabecalho();
    MostraLinhas();
    GridKardex->setFocus();
}

void TFCoKardex::MostraCabecalho()
{
    const TCabecalhoKardex& c = m_kardex->Cabecalho();
    // Prices and values show 2 decimals, stock quantities 3.
    PrecoMedioAnt->setText(QStringLiteral("Preço Médio Anterior: ") + Numero(c.precoMedioAnt, 2));
    EstoqueAnt->setText(QStringLiteral("Estoque Anterior: ") + Numero(c.estoqueAnt, 3));
    VlrEstoqueAnt->setText(QStringLiteral("Vlr. Estoque Anterior: ") + Numero(c.vlrEstoqueAnt, 2));
    Fabricante->setText(QStringLiteral("Fabricante: ") + c.fabricante);
    TotEntrada->setText(QStringLiteral("Total de Entradas: ") + Numero(c.totEntrada, 2));
    TotSaida->setText(QStringLiteral("Total de Saídas: ") + Numero(c.totSaida, 2));
}

void TFCoKardex::MostraLinhas()
{
    const QVector<TLinhaKardex>& linhas = m_kardex->Linhas();
    // Sized first; each cell of every row is replaced by a new item.
    GridKardex->setRowCount(linhas.size());
    for (int r = 0; r < linhas.size(); ++r) {
        const QStringList celulas = FCelulasLinhaKardex(linhas[r]);
        // qMin stops at the grid's column count, which is 10 without prescription control,
        // whatever FCelulasLinhaKardex returns.
        for (int c = 0; c < qMin(static_cast<int>(celulas.size()), GridKardex->columnCount()); ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            if (c >= CEntrada && c <= CVlrEstoque)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridKardex->setItem(r, c, item);
        }
    }
    // Each column as wide as its title and values, so the card reads
    // without scrolling sideways.
    GridKardex->resizeColumnsToContents();
    if (!linhas.isEmpty())
        GridKardex->setCurrentCell(0, 0);
}

void TFCoKardex::NovaConsultaClick()
{
    // The header labels then show what Limpa left in the header values, and Fabricante is reset to
    // its bare label.
    m_kardex->Limpa();
    GridKardex->setRowCount(0);
    CodProd->clear();
    MostraProduto->clear();
    ComboGrade->clear();
    ComboGrade->setEnabled(false);
    MostraCabecalho();
    Fabricante->setText(QStringLiteral("Fabricante:"));
    // The branch fields are left to PFilialPadrao, which enables them only when there is more than
    // one branch.
    for (QWidget* w : {static_cast<QWidget*>(CodProd), static_cast<QWidget*>(DataIni),
                       static_cast<QWidget*>(DataFim), static_cast<QWidget*>(BtOk)})
        w->setEnabled(true);
    BtAnterior->hide();
    BtProximo->hide();
    PFilialPadrao();
    PCarregaPeriodoPadrao();
    CodProd->setFocus();
}

void TFCoKardex::Navega(bool proximo)
{
    // "S" means description order, keyed on the shown description; otherwise the trimmed code.
    // With no neighbour nothing changes and no query runs.
    const bool alfabetica = m_ordemAlfabetica == QLatin1String("S");
    // By description or by code, as the settings say.
    const QVariant chave = alfabetica ? QVariant(MostraProduto->text()) : QVariant(CodProd->text().trimmed());
    try {
        TProdutoCoKardex p;
        if (!ConsultasCoKardex().ProdutoVizinho(alfabetica, proximo, chave, p))
            return;
        PreencheProduto(p.CodProd, p.Descricao, p.Grade);
    } catch (const Exception& e) {
        MsgErro(e.Message());
        return;
    }
    Consulta();
}

bool TFCoKardex::TrataTecla(QKeyEvent* e)
{
    // The order matters: with the details panel open, Escape only closes it, before the grid's
    // Escape below could reset the whole card.
    QWidget* c = ControleDaTecla();
    if (PanelDadosAdic->isVisible() && e->key() == Qt::Key_Escape) {
        PanelDadosAdic->hide();
        GridKardex->setFocus();
        return true;
    }
    // Enter on the grid opens the row's details, as a double click does.
    if (EhEnter(e) && c == GridKardex) {
        GridKardexDblClick();
        return true;
    }
    // Tab out of a typed code loads the product as Enter does; an empty
    // code or a product already loaded lets Tab move on.
    if (e->key() == Qt::Key_Tab && e->modifiers() == Qt::NoModifier && c == CodProd
        && !CodProd->text().trimmed().isEmpty() && MostraProduto->text().isEmpty())
        return CodProdExit2(), true;
    // Entering the branch list with Enter while no branch is typed drops it down.
    if (EhEnter(e) && c == MostraEmpresa && !FListaAberta(this)
        && FAbreListaComEnter(MostraEmpresa, CodEmpresa->text().trimmed().isEmpty()))
        return true;
    // Runs after the special cases above, so they win over the field exits.
    if (m_barra->EnterNoCampo(e, c))
        return true;
    // Escape on the grid acts as Limpar.
    if (e->key() == Qt::Key_Escape && c == GridKardex) {
        NovaConsultaClick();
        return true;
    }
    // In the dropped-down grade list Escape empties the grade and goes back
    // to the product, Tab empties it and moves on; Escape in the dropped-down
    // branch list empties the branch and goes to the start date.
    if ((e->key() == Qt::Key_Escape || e->key() == Qt::Key_Tab) && FTeclaNaLista(c, ComboGrade)) {
        ComboGrade->hidePopup();
        ComboGrade->setCurrentIndex(-1);
        ComboGrade->setFocus();
        if (e->key() == Qt::Key_Tab)
            focusNextChild();
        else if (CodProd->isEnabled())
            CodProd->setFocus();
        return true;
    }
    // The branch is emptied, and BtOkClick will require one again.
    if (e->key() == Qt::Key_Escape && FTeclaNaLista(c, MostraEmpresa)) {
        MostraEmpresa->hidePopup();
        CodEmpresa->clear();
        MostraEmpresa->setCurrentIndex(-1);
        DataIni->setFocus();
        return true;
    }
    // Every other key goes to the base form.
    return TFrmChildBasico::TrataTecla(e);
}

bool TFCoKardex::eventFilter(QObject* objeto, QEvent* evento)
{
    // Entering the grade box drops its list down, on the first grade when
    // none is chosen. Not when the list hands the focus back on closing, nor
    // on a click (which drops it by itself) or a return to the window.
    if (objeto == ComboGrade && evento->type() == QEvent::FocusIn) {
        // Only those three reasons are skipped; Tab, Shift+Tab or focus set by code drops the
        // list.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::MouseFocusReason && motivo != Qt::ActiveWindowFocusReason)
            AbreGrade();
    }
    return TFrmChildBasico::eventFilter(objeto, evento);
}

void TFCoKardex::AbreGrade()
{
    // No list when the box is disabled or empty, and no second drop while it is already visible.
    if (!ComboGrade->isEnabled() || ComboGrade->count() == 0 || ComboGrade->view()->isVisible())
        return;
    // With none chosen, the first grade is preselected before the list opens.
    if (ComboGrade->currentIndex() < 0)
        ComboGrade->setCurrentIndex(0);
    ComboGrade->showPopup();
}

TFConfigKardex::TFConfigKardex(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConfigKardex"));
    setWindowTitle(QStringLiteral("Configuração do Kardex"));
    auto* grupo = new QGroupBox(QStringLiteral(" Configurações "), this);
    EdNumDiasKardex = Nomeia(new TEditNumerico(grupo, 0), "EdNumDiasKardex");
    chkOrdemKardexAlfabetica =
        Nomeia(new QCheckBox(QStringLiteral("Navegação dos produtos pela descrição."), grupo), "chkOrdemKardexAlfabetica");
    auto* g = new QGridLayout(grupo);
    g->addWidget(new QLabel(QStringLiteral("Número de dias para visualização do Kardex:"), grupo), 0, 0);
    g->addWidget(EdNumDiasKardex, 0, 1);
    g->addWidget(chkOrdemKardexAlfabetica, 1, 0, 1, 2);
    BtOk = Botao(this, "BtOk", QStringLiteral("&Ok"));
    BtSair = Botao(this, "BtSair", QStringLiteral("&Sair"));
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BtOk);
    b->addWidget(BtSair);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grupo);
    v->addLayout(b);
    // Closes with accept even when Grava only showed a warning.
    connect(BtOk, &QPushButton::clicked, this, [this] {
        Grava();
        accept();
    });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    Le();
}

void TFConfigKardex::Le()
{
    try {
        int dias = 0;
        bool alfabetica = false;
        ConsultasCoKardex().LeConfiguracao(dias, alfabetica);
        EdNumDiasKardex->SetValor(dias);
        chkOrdemKardexAlfabetica->setChecked(alfabetica);
    } catch (const Exception& e) {
        // A message containing "Column unknown" is taken as the parameter column missing from the
        // database and gets the update notice; the day count is reset to 0 so the dialog stays
        // usable.
        if (e.Message().contains(QLatin1String("Column unknown"), Qt::CaseInsensitive))
            MsgAviso(QStringLiteral("Paramêtro inexistente no banco, favor atualizar a base de dados."));
        else
            MsgAviso(QStringLiteral("Ocorreu um erro ao mostrar o paramêtro.\nMotivo: ") + e.Message());
        EdNumDiasKardex->SetValor(0);
    }
}

void TFConfigKardex::Grava()
{
    try {
        // Sends the field's value as an int and the box's state as the order flag.
        ConsultasCoKardex().GravaConfiguracao(int(EdNumDiasKardex->Valor()), chkOrdemKardexAlfabetica->isChecked());
    } catch (const Exception& e) {
        if (e.Message().contains(QLatin1String("Column unknown"), Qt::CaseInsensitive))
            MsgAviso(QStringLiteral("Paramêtro inexistente no banco, favor atualizar a base de dados."));
        else
            MsgAviso(QStringLiteral("Não foi possível gravar as configurações.\nMotivo: ") + e.Message());
    }
}

bool TFConfigKardex::TrataTecla(QKeyEvent* e)
{
    // Escape asks whether to save: yes saves and closes, no keeps the dialog open with the key
    // consumed.
    if (e->key() == Qt::Key_Escape) {
        if (MsgPergunta(QStringLiteral("Deseja Salvar as alterações?"))) {
            Grava();
            accept();
        }
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
