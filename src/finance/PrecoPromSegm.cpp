/*
 * Keeps promotional prices per market segment. A segment is chosen by code or from a combo, then
 * its product codes and prices are edited in a grid and saved as one list. Include, change,
 * delete, consult, search-and-step and a printed listing run through the base register form's
 * buttons and m_operacao. Code writes to cells go through DefineCelula, which raises m_preenchendo
 * so they do not reach CelulaAlterada. User edits are checked there, and the next cell is queued
 * in m_moverPara until the editor closes. VerificaSegmento gates the move from segment to grid,
 * and Confirma validates every price before Grava.
 */
#include "finance/PrecoPromSegm.h"

#include "core/ui/DeclaraPagina.h"
#include "finance/ConsultasPrecoPromSegm.h"
#include "finance/RegrasPrecoPromSegm.h"

#include "core/ParamEcf.h"
#include "core/ui/BotoesOpcao.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/pesquisa/LocalizaProduto.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AbreTela.h"
#include "printing/EscritorPrintFast.h"
#include "printing/PrintFast.h"
#include "finance/ImpressaoFinance.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

// Set to the form at the end of its constructor. QPointer turns null when the form is destroyed.
QPointer<TFPrecoPromSegm> FPrecoPromSegm;

namespace {
const QString kMascaraPreco = QStringLiteral("###,##0.000");
const QString kSemPrecos = QStringLiteral("Não há registro de preços promocionais cadastrados !");

QPushButton* BotaoPorNome(QWidget* painel, const char* nome)
{
    return painel->findChild<QPushButton*>(QString::fromLatin1(nome));
}

// The mask output is trimmed so prices are stored without padding.
QString FormataPreco(double valor) { return FFormataValorMascara(kMascaraPreco, valor).trimmed(); }

// The buttons of the pattern, and those each state shows.
const char* const kTodosBotoes[] = {"BtInc", "BtAlt",      "BtExc",      "BtCons",    "BtLista",   "BtPesq",
                                    "BtOk",  "BtCancelar", "BtAnterior", "BtProximo", "BtVoltar",  "BtSair"};
// kTodosBotoes is every button MostraBotoes shows or hides. A name not in the given list is
// hidden. The idle list leaves out Anterior, Próximo and Voltar; the displaying list adds Anterior
// and Próximo back.
const QByteArrayList kBotoesOciosos = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq", "BtOk", "BtCancelar", "BtSair"};
const QByteArrayList kBotoesExibindo = {"BtInc", "BtAlt",      "BtExc",      "BtCons",    "BtLista", "BtPesq",
                                        "BtOk",  "BtCancelar", "BtAnterior", "BtProximo", "BtSair"};
const std::pair<const char*, QString> kBotoesComAtalho[] = {
    {"BtInc", QStringLiteral("&Inclusão")},   {"BtAlt", QStringLiteral("&Alteração")},
    {"BtExc", QStringLiteral("&Exclusão")},   {"BtCons", QStringLiteral("&Consulta")},
    {"BtLista", QStringLiteral("&Lista")},    {"BtPesq", QStringLiteral("&Pesquisa")},
    {"BtOk", QStringLiteral("&Ok")},          {"BtCancelar", QStringLiteral("&Cancelar")},
    {"BtAnterior", QStringLiteral("A&nterior")}, {"BtProximo", QStringLiteral("&Próximo")},
    {"BtVoltar", QStringLiteral("&Voltar")},  {"BtSair", QStringLiteral("&Sair")}};

}

TFPrecoPromSegm::TFPrecoPromSegm(QWidget* pai) : TFrmCadastroBasico(pai)
{
    setObjectName(QStringLiteral("FPrecoPromSegm"));
    setWindowTitle(QStringLiteral("Preços Promocionais por Segmento de Mercado"));
    m_conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    // Writes made by the base form use the same connection as the reads here.
    ConexaoGravacao = m_conexao;

    auto* campos = new QVBoxLayout(PainelCampos());
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Segmento:"), PainelCampos()));
    CodSegmento =
        TDeclaraPagina::CriaEdit(TDefCampo(QString(), QStringLiteral("CodSegmento")).Tamanho(3).Largura(50), PainelCampos());
    linha->addWidget(CodSegmento);
    MostraSegmento = new QComboBox(PainelCampos());
    MostraSegmento->setObjectName(QStringLiteral("MostraSegmento"));
    MostraSegmento->setMinimumWidth(220);
    linha->addWidget(MostraSegmento, 1);
    BtIncSegm = TDeclaraPagina::CriaBotao(
        TDefBotao(QStringLiteral("+"), QStringLiteral("BtIncSegm")).Dica(QStringLiteral("Inclui Segmento")), PainelCampos());
    BtIncSegm->setFixedWidth(24);
    BtIncSegm->setProperty(PropriedadeTag, 99);
    linha->addWidget(BtIncSegm);
    campos->addLayout(linha);

    GridProd = TDeclaraPagina::CriaGrade(TDefGrade(QStringLiteral("GridProd"), {QStringLiteral("Código"),
                                                    QStringLiteral("Produto"), QStringLiteral("Preço Prom.")})
                                             .Larguras({59, 275, 81}).Linhas(1).Editavel(),
                                         PainelCampos());
    GridProd->setProperty(PropriedadeTag, 99);
    GridProd->verticalHeader()->hide();
    GridProd->setSelectionMode(QAbstractItemView::SingleSelection);
    // With Tab navigation off, Tab leaves the grid instead of stepping through its cells.
    GridProd->setTabKeyNavigation(false);
    GridProd->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                              | QAbstractItemView::EditKeyPressed);
    campos->addWidget(GridProd, 1);

    // The search panel, over the fields while a search is open.
    GridSegmProm = TDeclaraPagina::CriaGrade(
        TDefGrade(QStringLiteral("GridSegmProm"), {QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO")}).Larguras({66, 357}),
        this);
    GridSegmProm->verticalHeader()->hide();
    // The panel is a direct child of the form, pinned at its top-left. It is hidden until
    // OpcaoPesquisa raises it over the fields.
    GridSegmProm->setGeometry(0, 0, 457, 225);
    DefineGradePesquisa(GridSegmProm);

    Status = new QStatusBar(this);
    Status->setObjectName(QStringLiteral("StatusBar1"));
    layout()->addWidget(Status);
    resize(560, 380);

    connect(CodSegmento, &QLineEdit::textEdited, this, [this] { SincronizaLookup(); });
    // activated fires only on a user choice, so SincronizaLookup setting the index does not come
    // back here.
    connect(MostraSegmento, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        CodSegmento->setText(MostraSegmento->itemData(i).toString());
        // A choice in the list is checked at once.
        if (VerificaSegmento() && GridProd->isEnabled())
            GridProd->setFocus();
    });
    connect(BtIncSegm, &QPushButton::clicked, this, [this] { AbreCadastroSegmento(); });
    connect(GridProd, &QTableWidget::cellChanged, this, [this](int r, int c) { CelulaAlterada(r, c); });
    // cellChanged has already run CelulaAlterada and queued a cell. The move is applied once the
    // editor has closed. (-1,-1) means nothing is queued, and it is reset before the move so the
    // move happens once.
    connect(GridProd->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        if (m_moverPara.x() < 0)
            return;
        const QPoint destino = m_moverPara;
        m_moverPara = QPoint(-1, -1);
        GridProd->setCurrentCell(destino.x(), destino.y());
    });
    // Leaving the product list drops an empty last row; entering it goes to
    // the price of a row that has a product, else to its code.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        // Counts the cell editor inside the grid as the grid.
        const auto naGrade = [this](QWidget* w) { return w && (w == GridProd || GridProd->isAncestorOf(w)); };
        // A message or a search over the form is not a move out of the list.
        if (!antes || !agora || antes->window() != window() || agora->window() != window()
            || naGrade(antes) == naGrade(agora))
            return;
        if (naGrade(antes)) {
            RemoveUltimaVazia();
            return;
        }
        // qMax turns "no current row" (-1) into row 0.
        const int r = qMax(0, GridProd->currentRow());
        GridProd->setCurrentCell(r, Celula(r, ColCodigo).trimmed().isEmpty() ? ColCodigo : ColPreco);
    });
    connect(GridSegmProm, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        m_atual = r;
        MostraSegmentoPesquisado();
    });
    // The pattern's buttons with this screen's shortcut letters.
    for (const auto& [nome, texto] : kBotoesComAtalho)
        PainelBotoes()->findChild<QPushButton*>(QLatin1String(nome))->setText(texto);
    // EstadoInicial is not called here. It waits for the first show.
    CarregaSegmentos();
    EsvaziaGrade();
    FPrecoPromSegm = this;
}

// ---------------------------------------------------------------- grid cells

QString TFPrecoPromSegm::Celula(int linha, int coluna) const
{
    // Returns empty text for a cell with no item yet.
    const QTableWidgetItem* i = GridProd->item(linha, coluna);
    return i ? i->text() : QString();
}

void TFPrecoPromSegm::DefineCelula(int linha, int coluna, const QString& texto)
{
    // The old value is saved and restored, so nested calls such as EsvaziaLinha→DefineCelula leave
    // m_preenchendo as they found it.
    const bool antes = m_preenchendo;
    m_preenchendo = true;
    QTableWidgetItem* i = GridProd->item(linha, coluna);
    // Items are created on first write. Product cells are read-only and price cells are
    // right-aligned.
    if (!i) {
        i = new QTableWidgetItem;
        if (coluna == ColProduto)
            i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        if (coluna == ColPreco)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridProd->setItem(linha, coluna, i);
    }
    i->setText(texto);
    m_preenchendo = antes;
}

void TFPrecoPromSegm::EsvaziaLinha(int linha)
{
    // 3 is the column count: code, product, price.
    for (int c = 0; c < 3; ++c)
        DefineCelula(linha, c, QString());
}

void TFPrecoPromSegm::EsvaziaGrade()
{
    // The grid never drops below one row; empty means one blank row.
    GridProd->setRowCount(1);
    EsvaziaLinha(0);
    GridProd->setCurrentCell(0, ColCodigo);
}

void TFPrecoPromSegm::AcrescentaLinha()
{
    const int n = GridProd->rowCount();
    GridProd->setRowCount(n + 1);
    EsvaziaLinha(n);
}

void TFPrecoPromSegm::RemoveLinha(int linha)
{
    // The last remaining row is blanked instead of removed, keeping the one-row minimum.
    if (GridProd->rowCount() > 1)
        GridProd->removeRow(linha);
    else
        EsvaziaLinha(linha);
}

void TFPrecoPromSegm::RemoveUltimaVazia()
{
    // Drops only a trailing row with no code, and never row 0.
    const int ultima = GridProd->rowCount() - 1;
    if (ultima > 0 && Celula(ultima, ColCodigo).trimmed().isEmpty())
        GridProd->removeRow(ultima);
}

bool TFPrecoPromSegm::Editando() const
{
    // True when a cell editor inside the viewport has focus. TrataTecla then leaves keys to the
    // editor.
    QWidget* w = focusWidget();
    return w && GridProd->viewport()->isAncestorOf(w);
}

bool TFPrecoPromSegm::ValidaCodigo(int linha, const QString& codigoEscolhido)
{
    // A code from the product search overrides the cell. An empty code is accepted as "no product
    // yet".
    QString texto = codigoEscolhido.isEmpty() ? Celula(linha, ColCodigo).trimmed() : codigoEscolhido;
    if (texto.isEmpty())
        return true;
    // The codes of the other rows go to FProdutoDaLista together with the fuel group. Any refusal
    // text is shown and blanks this row.
    QStringList naLista;
    for (int r = 0; r < GridProd->rowCount(); ++r)
        if (r != linha)
            naLista << Celula(r, ColCodigo).trimmed();
    TConsultasPrecoPromSegm::TProdutoLista produto;
    const QString recusa = Consultas().FProdutoDaLista(texto, LoginContext().GrupoCombustivel, naLista, produto);
    if (!recusa.isEmpty()) {
        MsgInformacao(recusa);
        EsvaziaLinha(linha);
        return false;
    }
    const QString codigo = produto.CodProd;
    // Already there with its own price: the price is kept.
    const bool mesmo = Celula(linha, ColCodigo).trimmed() == codigo && !Celula(linha, ColPreco).trimmed().isEmpty()
                       && !Celula(linha, ColProduto).isEmpty();
    DefineCelula(linha, ColCodigo, codigo);
    DefineCelula(linha, ColProduto, produto.Descricao);
    if (!mesmo)
        DefineCelula(linha, ColPreco, FormataPreco(produto.Preco));
    return true;
}

bool TFPrecoPromSegm::ValidaPreco(int linha)
{
    // The formatted text is written even when the price is refused. The refusal then puts back
    // preco.reposto and returns the cursor to the price.
    const TPrecoDigitado preco = FLePrecoPromocional(Celula(linha, ColPreco));
    if (!preco.formatado.isEmpty())
        DefineCelula(linha, ColPreco, preco.formatado);
    if (preco.recusa.isEmpty())
        return true;
    MsgInformacao(preco.recusa);
    DefineCelula(linha, ColPreco, preco.reposto);
    GridProd->setCurrentCell(linha, ColPreco);
    return false;
}

// The product column always passes; only code and price are checked.
bool TFPrecoPromSegm::ValidaCelula(int linha, int coluna)
{
    if (coluna == ColCodigo)
        return ValidaCodigo(linha);
    if (coluna == ColPreco)
        return ValidaPreco(linha);
    return true;
}

// A cell confirmed in its editor is checked at once, then the cursor goes on.
void TFPrecoPromSegm::CelulaAlterada(int linha, int coluna)
{
    // Code writes reach here too through cellChanged. This guard keeps them, including the
    // upper-case rewrite below, from being checked again.
    if (m_preenchendo)
        return;
    // Letters are kept in upper case and the decimal point is a comma.
    const QString ajustado = FTextoCelulaPromocao(Celula(linha, coluna));
    if (ajustado != Celula(linha, coluna))
        DefineCelula(linha, coluna, ajustado);
    if (coluna == ColCodigo) {
        // Clearing a code blanks the whole row and stays on the code.
        if (Celula(linha, ColCodigo).trimmed().isEmpty()) {
            EsvaziaLinha(linha);
            m_moverPara = QPoint(linha, ColCodigo);
        } else if (ValidaCodigo(linha)) {
            m_moverPara = QPoint(linha, ColPreco);
        } else {
            m_moverPara = QPoint(linha, ColCodigo);
        }
    } else if (coluna == ColPreco) {
        // A valid price on a row with a code moves to the next row's code, adding a row when on
        // the last one. A price on a row without a code queues no move.
        if (!ValidaPreco(linha)) {
            m_moverPara = QPoint(linha, ColPreco);
        } else if (!Celula(linha, ColCodigo).trimmed().isEmpty()) {
            if (linha == GridProd->rowCount() - 1)
                AcrescentaLinha();
            m_moverPara = QPoint(linha + 1, ColCodigo);
        }
    }
}

// Enter on a cell that is not being edited.
void TFPrecoPromSegm::EnterNaGrade()
{
    // Enter on an empty code opens the product search modally. The shared ResultadoPesqProduto is
    // cleared before and after, so a code from an earlier search is never reused.
    const int r = GridProd->currentRow();
    const int c = GridProd->currentColumn();
    if (r < 0)
        return;
    if (c == ColCodigo) {
        if (Celula(r, ColCodigo).trimmed().isEmpty()) {
            ResultadoPesqProduto().Limpa();
            auto* pesquisa = new TFPesqProduto(this, true);
            pesquisa->setAttribute(Qt::WA_DeleteOnClose);
            ExecutaDialogo(pesquisa);
            const QString codigo = ResultadoPesqProduto().Codigo;
            ResultadoPesqProduto().Limpa();
            // A closed search with no choice leaves the row blank.
            if (codigo.isEmpty()) {
                EsvaziaLinha(r);
                return;
            }
            if (ValidaCodigo(r, codigo))
                GridProd->setCurrentCell(r, ColPreco);
            return;
        }
        if (ValidaCodigo(r))
            GridProd->setCurrentCell(r, ColPreco);
        return;
    }
    if (c == ColProduto) {
        GridProd->setCurrentCell(r, ColPreco);
        return;
    }
    // Price column: the same checks and the same move to the next row as CelulaAlterada.
    if (!ValidaPreco(r))
        return;
    if (Celula(r, ColCodigo).trimmed().isEmpty())
        return;
    if (r == GridProd->rowCount() - 1)
        AcrescentaLinha();
    GridProd->setCurrentCell(r + 1, ColCodigo);
}

// ---------------------------------------------------------------- segment

void TFPrecoPromSegm::CarregaSegmentos()
{
    MostraSegmento->clear();
    // Item 0 is the blank "no segment" entry. That is why lookups treat an index of 0 or less as
    // not found.
    MostraSegmento->addItem(QString(), QString());
    for (const auto& segmento : Consultas().Segmentos())
        MostraSegmento->addItem(segmento.first, segmento.second);
}

void TFPrecoPromSegm::SincronizaLookup()
{
    QString cod = CodSegmento->text().trimmed();
    if (!cod.isEmpty())
        cod = ZeroEsquerda(cod, 3);
    const int i = cod.isEmpty() ? -1 : MostraSegmento->findData(cod);
    // An empty or unknown code shows the blank item.
    MostraSegmento->setCurrentIndex(i > 0 ? i : 0);
}

QString TFPrecoPromSegm::CodigoDigitado() const
{
    const QString t = CodSegmento->text().trimmed();
    return t.isEmpty() ? t : ZeroEsquerda(t, 3);
}

void TFPrecoPromSegm::CamposSegmento(bool habilita)
{
    CodSegmento->setEnabled(habilita);
    MostraSegmento->setEnabled(habilita);
    BtIncSegm->setEnabled(habilita);
}

void TFPrecoPromSegm::LimpaSegmento()
{
    CodSegmento->clear();
    MostraSegmento->setCurrentIndex(0);
    EsvaziaGrade();
}

TConsultasPrecoPromSegm TFPrecoPromSegm::Consultas() const
{
    // Each call builds a new query helper over the form's connection.
    return TConsultasPrecoPromSegm(m_conexao);
}

bool TFPrecoPromSegm::SegmentoTemPrecos(const QString& codigo) const
{
    return Consultas().SegmentoTemPrecos(codigo);
}

void TFPrecoPromSegm::PreencheGrade(const QString& codigo)
{
    // Rebuilt from scratch. Each stored row fills columns 0 to 2, and a segment with no rows still
    // gets one blank row.
    GridProd->setRowCount(0);
    for (const QStringList& linha : Consultas().LinhasDoSegmento(codigo)) {
        AcrescentaLinha();
        for (int c = ColCodigo; c <= ColPreco; ++c)
            DefineCelula(GridProd->rowCount() - 1, c, linha.at(c));
    }
    if (GridProd->rowCount() == 0)
        AcrescentaLinha();
    GridProd->setCurrentCell(0, ColCodigo);
}

bool TFPrecoPromSegm::VerificaSegmento()
{
    // Returns true with nothing to do when the segment is locked or empty, which is how Confirma
    // passes an already checked segment.
    if (!CodSegmento->isEnabled() || CodSegmento->text().trimmed().isEmpty())
        return true;
    // Every refusal warns, clears code, combo and grid, puts focus back on the code, and returns
    // false.
    const auto recusa = [this](const QString& aviso) {
        MsgAviso(aviso);
        LimpaSegmento();
        CodSegmento->setFocus();
        return false;
    };
    const QString codigo = CodigoDigitado();
    CodSegmento->setText(codigo);
    SincronizaLookup();
    // The database is asked only when the combo does not have the code.
    if (MostraSegmento->findData(codigo) <= 0 && !Consultas().SegmentoExiste(codigo))
        return recusa(QStringLiteral("Segmento não cadastrado !"));
    const bool temPrecos = SegmentoTemPrecos(codigo);
    // Every option but include needs stored prices and loads them. Delete goes straight to
    // Exclusao and returns false so the caller stops. Consult enables Alteração and Exclusão by
    // access level.
    if (m_operacao != TOpcao::Inclusao) {
        if (!temPrecos)
            return recusa(QStringLiteral("Não existem preços promocionais cadastrados para este segmento!"));
        PreencheGrade(codigo);
        CamposSegmento(false);
        if (m_operacao == TOpcao::Exclusao) {
            Exclusao();
            return false;
        }
        if (m_operacao == TOpcao::Consulta) {
            m_exibido = true;
            BotaoPorNome(PainelBotoes(), "BtExc")->setEnabled(FOpcaoPermitida(TOpcao::Exclusao, Nivel()));
            BotaoPorNome(PainelBotoes(), "BtAlt")->setEnabled(FOpcaoPermitida(TOpcao::Alteracao, Nivel()));
        }
    } else if (temPrecos) {
        return recusa(QStringLiteral("Já existem preços promocionais cadastrados para este segmento!"));
    }
    // Any accepted segment locks the segment fields. Only include and change then open the grid,
    // with the cursor on the price when the first row already has a product.
    CamposSegmento(false);
    if (m_operacao == TOpcao::Inclusao || m_operacao == TOpcao::Alteracao) {
        GridProd->setEnabled(true);
        GridProd->setFocus();
        GridProd->setCurrentCell(0, Celula(0, ColCodigo).trimmed().isEmpty() ? ColCodigo : ColPreco);
    }
    return true;
}

void TFPrecoPromSegm::AbreCadastroSegmento()
{
    // The wait cursor covers only the opening of the segment register. The combo is not reloaded
    // here.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AbreTela(QStringLiteral("TCdSegm"));
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- states

void TFPrecoPromSegm::MostraBotoes(const QByteArrayList& visiveis)
{
    for (const char* nome : kTodosBotoes)
        BotaoPorNome(PainelBotoes(), nome)->setVisible(visiveis.contains(nome));
}

void TFPrecoPromSegm::BotoesOpcao(bool habilita)
{
    // Ok, Cancelar, Voltar and Sair are left as they are.
    for (const char* nome : {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista", "BtAnterior", "BtProximo"})
        BotaoPorNome(PainelBotoes(), nome)->setEnabled(habilita);
}

// The idle state under the user's access level.
void TFPrecoPromSegm::EstadoInicial()
{
    // Clears the option state, locks the fields and the grid, and shows the idle buttons enabled
    // by TMaquinaOpcao for the level. Focus goes to Inclusão for levels 3 and 2, to Consulta for
    // level 1, and is not set for any other level.
    m_operacao.Cancela();
    Opcao = TOpcao::Nenhuma;
    ChaveDigitada = false;
    RegistroExibido = false;
    CamposSegmento(false);
    GridProd->setEnabled(false);
    LimpaSegmento();
    GridSegmProm->hide();
    const QString nivel = Nivel();
    MostraBotoes(kBotoesOciosos);
    BotaoPorNome(PainelBotoes(), "BtSair")->setEnabled(true);
    FAplicaBotoesOpcao(TMaquinaOpcao::BotoesOciosos(nivel), PainelBotoes());
    if (nivel == QLatin1String("3") || nivel == QLatin1String("2")) {
        Status->clearMessage();
        BotaoPorNome(PainelBotoes(), "BtInc")->setFocus();
    } else if (nivel == QLatin1String("1")) {
        BotaoPorNome(PainelBotoes(), "BtCons")->setFocus();
    }
}

void TFPrecoPromSegm::AbreOpcao()
{
    BotaoPorNome(PainelBotoes(), "BtCancelar")->setEnabled(true);
    BotoesOpcao(false);
    CamposSegmento(false);
    // Only the four edit options go further. Any other option ends with the option buttons
    // disabled and Cancelar enabled.
    const TOpcao opcao = Opcao;
    if (opcao != TOpcao::Inclusao && opcao != TOpcao::Alteracao && opcao != TOpcao::Exclusao
        && opcao != TOpcao::Consulta)
        return;
    m_operacao.Inicia(opcao);
    Status->showMessage(FTituloOpcao(opcao));
    // Consult clears m_exibido so a new segment is asked for. Delete of a displayed segment runs
    // at once. Every other case enables Ok.
    if (opcao == TOpcao::Consulta)
        m_exibido = false;
    else if (m_exibido && opcao == TOpcao::Exclusao)
        return Exclusao();
    else
        BotaoPorNome(PainelBotoes(), "BtOk")->setEnabled(true);
    if (m_exibido && opcao == TOpcao::Alteracao) {
        // The segment on display is changed in its grid.
        BtIncSegm->setEnabled(true);
        GridProd->setEnabled(true);
        GridProd->setFocus();
        GridProd->setCurrentCell(0, Celula(0, ColCodigo).trimmed().isEmpty() ? ColCodigo : ColPreco);
        return;
    }
    // Otherwise the segment is asked for first.
    GridProd->setEnabled(false);
    LimpaSegmento();
    CamposSegmento(true);
    CodSegmento->setFocus();
}

void TFPrecoPromSegm::Cancelar()
{
    // Drops the search list and position before returning to idle.
    m_exibido = false;
    m_pesquisa.clear();
    m_atual = -1;
    EstadoInicial();
}

// Returning from a display or a search is the same as cancelling: the search list is discarded.
void TFPrecoPromSegm::Voltar() { Cancelar(); }

// ---------------------------------------------------------------- Ok

void TFPrecoPromSegm::Confirma()
{
    // On a refusal nothing is saved. For a segment already locked this returns true at once.
    if (!VerificaSegmento())
        return;
    if (m_operacao == TOpcao::Exclusao) {
        Exclusao();
        m_exibido = false;
        return;
    }
    // A single blank row counts as an empty list.
    if (GridProd->rowCount() == 1 && Celula(0, ColCodigo).trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Não há nenhum produto na lista!"));
        GridProd->setFocus();
        GridProd->setCurrentCell(0, ColCodigo);
        return;
    }
    // Rows without a code are skipped. The first refused price stops the save with focus in the
    // grid.
    for (int r = 0; r < GridProd->rowCount(); ++r) {
        if (Celula(r, ColCodigo).trimmed().isEmpty())
            continue;
        if (!ValidaPreco(r)) {
            GridProd->setFocus();
            return;
        }
    }
    if (!Grava())
        return;
    // After an include, ExecutaOpcao is called with Inclusão again.
    if (m_operacao == TOpcao::Inclusao) {
        ExecutaOpcao(TOpcao::Inclusao);
    } else if (m_operacao == TOpcao::Alteracao) {
        // After a change there are three paths. Opened from the search, the same entry is shown
        // again. Opened from a consult, the grid is reloaded read-only with the consult buttons,
        // Exclusão only at level 3. Otherwise ExecutaOpcao is called with Alteração again.
        if (m_exibido && m_atual >= 0) {
            MostraSegmentoPesquisado();
        } else if (m_exibido) {
            // Back to showing the consulted segment.
            const QString codigo = CodigoDigitado();
            m_operacao.ExibeRegistro();
            Status->showMessage(QStringLiteral("Consulta"));
            PreencheGrade(codigo);
            GridProd->setEnabled(false);
            CamposSegmento(false);
            BotaoPorNome(PainelBotoes(), "BtOk")->setEnabled(false);
            const QString nivel = Nivel();
            BotaoPorNome(PainelBotoes(), "BtExc")->setEnabled(nivel == QLatin1String("3"));
            BotaoPorNome(PainelBotoes(), "BtAlt")->setEnabled(true);
        } else {
            ExecutaOpcao(TOpcao::Alteracao);
        }
    }
}

bool TFPrecoPromSegm::Grava()
{
    // Rows with no code are left out, and price text becomes a number through FTextoParaValor.
    const QString codigo = CodigoDigitado();
    QList<TConsultasPrecoPromSegm::TPreco> precos;
    for (int r = 0; r < GridProd->rowCount(); ++r) {
        const QString prod = Celula(r, ColCodigo).trimmed();
        if (!prod.isEmpty())
            precos.append({prod, FTextoParaValor(Celula(r, ColPreco).trimmed())});
    }
    try {
        Consultas().GravaPrecos(codigo, precos);
    } catch (const std::exception& e) {
        // Rolled back whole: the stored list stays as it was, the grid keeps what was typed.
        MsgErro(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TFPrecoPromSegm::Exclusao()
{
    const QString codigo = CodigoDigitado();
    // An empty code or a segment without prices cancels back to idle.
    if (codigo.isEmpty() || !SegmentoTemPrecos(codigo)) {
        MsgAviso(QStringLiteral("Não há preços promocionais para excluir neste segmento!"));
        Cancelar();
        return;
    }
    if (MsgPergunta(QStringLiteral("Confirma a exclusão dos preços promocionais do segmento ") + codigo
                    + QStringLiteral("?"))) {
        try {
            Consultas().ExcluiPrecos(codigo);
        } catch (const std::exception& e) {
            MsgErro(QString::fromUtf8(e.what()));
            return;
        }
        // After a delete: opened from the search, the list is reloaded and a nearby entry shown;
        // opened from a consult, back to idle; otherwise delete starts again.
        if (m_exibido && m_atual >= 0) {
            // The search list loses the deleted segment.
            if (!RecarregaPesquisa())
                return;
            MostraSegmentoPesquisado();
        } else if (m_exibido) {
            Cancelar();
        } else {
            ExecutaOpcao(TOpcao::Exclusao);
        }
        return;
    }
    // On a "no": the search entry is shown again, or delete starts again when nothing is on
    // display. Nothing happens for a consulted segment.
    if (m_exibido && m_atual >= 0)
        MostraSegmentoPesquisado();
    else if (!m_exibido)
        ExecutaOpcao(TOpcao::Exclusao);
}

// ---------------------------------------------------------------- search

bool TFPrecoPromSegm::RecarregaPesquisa()
{
    // The code on display is kept so the same or a nearby entry can be found again by
    // FIndicePesquisaPromocao after the rebuild.
    const QString antes = m_atual >= 0 ? m_pesquisa.value(m_atual) : QString();
    m_pesquisa.clear();
    GridSegmProm->setRowCount(0);
    for (const auto& segmento : Consultas().SegmentosComPrecos()) {
        const int r = GridSegmProm->rowCount();
        GridSegmProm->setRowCount(r + 1);
        m_pesquisa << segmento.first;
        GridSegmProm->setItem(r, 0, new QTableWidgetItem(segmento.first));
        GridSegmProm->setItem(r, 1, new QTableWidgetItem(segmento.second));
    }
    // An empty list warns and cancels back to idle. The caller gets false and stops.
    if (m_pesquisa.isEmpty()) {
        MsgAviso(kSemPrecos);
        Cancelar();
        return false;
    }
    m_atual = FIndicePesquisaPromocao(m_pesquisa, antes);
    return true;
}

void TFPrecoPromSegm::OpcaoPesquisa()
{
    m_atual = -1;
    if (!RecarregaPesquisa())
        return;
    m_exibido = true;
    m_operacao.Inicia(TOpcao::Pesquisa);
    LimpaSegmento();
    CamposSegmento(false);
    Status->showMessage(QStringLiteral("Pesquisa"));
    // Only Voltar stays visible while the list is open.
    MostraBotoes({"BtVoltar"});
    BotaoPorNome(PainelBotoes(), "BtVoltar")->setEnabled(true);
    GridSegmProm->raise();
    GridSegmProm->show();
    GridSegmProm->setCurrentCell(0, 0);
    GridSegmProm->setFocus();
}

void TFPrecoPromSegm::MostraSegmentoPesquisado()
{
    // An index outside the list is ignored.
    if (m_atual < 0 || m_atual >= m_pesquisa.size())
        return;
    const QString codigo = m_pesquisa.at(m_atual);
    m_exibido = true;
    m_operacao.ExibeRegistro(TOpcao::Pesquisa);
    Opcao = TOpcao::Nenhuma;
    Status->showMessage(QStringLiteral("Consulta"));
    CodSegmento->setText(codigo);
    SincronizaLookup();
    PreencheGrade(codigo);
    CamposSegmento(false);
    GridProd->setEnabled(false);
    GridSegmProm->hide();
    MostraBotoes(kBotoesExibindo);
    // Shown from the search: changed or deleted as the level allows, or stepped through.
    TBotoesOpcao botoes;
    botoes.alteracao = FOpcaoPermitida(TOpcao::Alteracao, Nivel());
    botoes.exclusao = FOpcaoPermitida(TOpcao::Exclusao, Nivel());
    botoes.cancelar = botoes.anterior = botoes.proximo = true;
    FAplicaBotoesOpcao(botoes, PainelBotoes());
    BotaoPorNome(PainelBotoes(), "BtProximo")->setFocus();
}

void TFPrecoPromSegm::ProximoRegistro() { PassoPesquisa(1); }

void TFPrecoPromSegm::RegistroAnterior() { PassoPesquisa(-1); }

void TFPrecoPromSegm::PassoPesquisa(int passo)
{
    // FPassoPesquisaPromocao returns the new index and sets volta; a beep marks that case.
    if (m_pesquisa.isEmpty())
        return;
    bool volta = false;
    m_atual = FPassoPesquisaPromocao(m_atual, passo, int(m_pesquisa.size()), volta);
    if (volta)
        QApplication::beep();
    MostraSegmentoPesquisado();
}

// ---------------------------------------------------------------- listing

void TFPrecoPromSegm::ImprimeRelatorio()
{
    // The print prompt and the report writer use the other connection. The price data comes from
    // m_conexao.
    TConexao* conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    const TRespostaImpressao resposta = FPerguntaImpressao(this, conexao, objectName());
    if (resposta == TRespostaImpressao::Cancela)
        return;
    TQueryBdeDbExpress q(m_conexao);
    Consultas().AbrePrecos(q);
    // Nothing is printed when no segment has prices.
    if (q.IsEmpty()) {
        MsgAviso(kSemPrecos);
        return;
    }
    TPrintFast pf;
    FPreparaListagemFinance(pf, QStringLiteral("PFPrecoPromSegm"), resposta);
    TEscritorPrintFast escritor(pf, objectName(), conexao);
    try {
        escritor.Inicia(QStringLiteral("Relatorio de Preços Promocionais"), {}, 101);
        Consultas().EscreveListagem(q, [&escritor](const QString& texto, int coluna, bool fimLinha) {
            escritor.Coluna(texto, coluna, fimLinha);
        });
        escritor.Finaliza();
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------- keys

bool TFPrecoPromSegm::TrataTecla(QKeyEvent* e)
{
    // Order matters: F-keys go to the base form first, then the open search list, then Esc, then
    // any open cell editor, then the product grid, then Enter on the segment fields.
    const int k = e->key();
    QWidget* foco = ControleDaTecla();
    const bool naGrade = foco && (foco == GridProd || GridProd->isAncestorOf(foco));
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return TFrmCadastroBasico::TrataTecla(e);
    if (GridSegmProm->isVisible() && (foco == GridSegmProm || GridSegmProm->isAncestorOf(foco))) {
        if (enter) {
            m_atual = GridSegmProm->currentRow();
            MostraSegmentoPesquisado();
            return true;
        }
        if (k == Qt::Key_Escape) {
            Voltar();
            return true;
        }
        // Other keys in the search list keep their normal table behaviour.
        return false;
    }
    if (k == Qt::Key_Escape) {
        // With a combo popup open, Esc is passed on so it closes only the popup.
        if (FListaAberta(this))
            return false;
        // Esc leaves a display, cancels an option that is running, or otherwise closes the form.
        if (m_exibido)
            Voltar();
        else if (!BotaoPorNome(PainelBotoes(), "BtCons")->isEnabled() && !m_operacao.Ociosa())
            Cancelar();
        else
            close();
        return true;
    }
    if (Editando())
        return false;
    if (naGrade) {
        const int r = GridProd->currentRow();
        if (enter) {
            EnterNaGrade();
            return true;
        }
        // Insert adds a row only when the last one has a code. Either way the cursor lands on the
        // last row's code.
        if (k == Qt::Key_Insert) {
            const int ultima = GridProd->rowCount() - 1;
            if (!Celula(ultima, ColCodigo).trimmed().isEmpty())
                AcrescentaLinha();
            GridProd->setCurrentCell(GridProd->rowCount() - 1, ColCodigo);
            return true;
        }
        if (k == Qt::Key_Delete) {
            // The trailing blank row cannot be deleted, and every delete asks first.
            const bool ultimaVazia = r == GridProd->rowCount() - 1 && Celula(r, ColCodigo).trimmed().isEmpty();
            if (r >= 0 && !ultimaVazia
                && MsgPergunta(QStringLiteral("Deseja excluir o produto ") + Celula(r, ColCodigo).trimmed()
                               + QStringLiteral("?")))
                RemoveLinha(r);
            return true;
        }
        // Up and Down keep the table's own row movement.
        if (k == Qt::Key_Up || k == Qt::Key_Down)
            return false;
        // The description is never typed: a key there goes to the price.
        if (GridProd->currentColumn() == ColProduto && !e->text().isEmpty() && e->text().at(0).isPrint())
            GridProd->setCurrentCell(r, ColPreco);
        return false;
    }
    if (enter && (foco == CodSegmento || foco == MostraSegmento)) {
        // Enter on the combo with no code typed opens its list instead of checking.
        if (foco == MostraSegmento && CodSegmento->text().trimmed().isEmpty() && !FListaAberta(this)) {
            MostraSegmento->showPopup();
            return true;
        }
        if (FListaAberta(this))
            return false;
        // Enter on an empty code moves to the combo so a segment can be picked.
        if (foco == CodSegmento && CodSegmento->text().trimmed().isEmpty()) {
            MostraSegmento->setFocus();
            return true;
        }
        if (VerificaSegmento() && GridProd->isEnabled())
            GridProd->setFocus();
        return true;
    }
    return TFrmCadastroBasico::TrataTecla(e);
}

void TFPrecoPromSegm::showEvent(QShowEvent* e)
{
    TFrmCadastroBasico::showEvent(e);
    // m_mostrado makes this run once. Later shows keep whatever state the form is in.
    if (!m_mostrado) {
        m_mostrado = true;
        // The access level applies from the start.
        EstadoInicial();
    }
}
