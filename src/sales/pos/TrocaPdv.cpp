/*
 * Runs the point-of-sale exchange dialog: the user types a source order (or, without one, gets
 * leave for a free exchange through serial control or a password), then keys returned goods line
 * by line in a grid and confirms. Each Enter or cell edit goes through PEnterCelula, which first
 * runs FGuardaGrade and then the handler of the column, and each handler moves the cursor to the
 * next column; PLinhaCompleta ends a line and opens the next. Order data, prices and checks come
 * from m_regras, which holds the loaded order, while m_trocaLivre and m_senhaInformada record the
 * mode. Confirma checks all lines and stores the result, and FInformaTroca is the entry point that
 * fills the form from earlier data, runs it modally and copies the result back. The m_preenchendo
 * flag keeps text written by the code from being taken as user edits.
 */
#include "sales/pos/TrocaPdv.h"

#include "core/FuncoesNumero.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/LoginContext.h"
#include "core/Senhas.h"
#include "core/consultas/ConsultasCadastros.h"
#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/db/DataSet.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Fmt(double v, int casas)
{
    // Brazilian grouping and decimal marks, e.g. 1234.5 with 2 places gives "1.234,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}
// A number as the grid holds it: thousands dots removed, decimal comma.
bool LeNumero(QString t, double& v)
{
    // Dots are dropped before the comma becomes a point, e.g. "1.234,50" becomes "1234,50", then
    // "1234.50", read as 1234.5.
    t.remove(QLatin1Char('.'));
    t = t.replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
    bool ok = false;
    v = t.toDouble(&ok);
    return ok;
}
// Any unreadable text, the empty string included, counts as 0.
double Le(const QString& t)
{
    double v = 0;
    return LeNumero(t, v) ? v : 0;
}
// Quantity and price cells take digits and one decimal comma; the code is
// typed in upper case.
class TDelegadoTroca : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
        auto* e = qobject_cast<QLineEdit*>(w);
        if (!e)
            return w;
        // The pattern takes digits with at most one comma, so "12,5", ",5" and an empty cell pass
        // while a point or a second comma is refused.
        if (indice.column() == TFTrocaPdvVenda::ColQtde || indice.column() == TFTrocaPdvVenda::ColPreco)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), e));
        else if (indice.column() == TFTrocaPdvVenda::ColCodigo)
            QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
                // textEdited fires only for typing, not for setText, so upper-casing here does not
                // call itself again; the cursor is put back because setText moves it to the end.
                if (t != t.toUpper()) {
                    const int p = e->cursorPosition();
                    e->setText(t.toUpper());
                    e->setCursorPosition(p);
                }
            });
        return w;
    }
};

// The exchange form: the source order, the goods brought back and the
// amounts, each at its place.
TDefCampo CampoTroca(const char* rotulo, const char* nome)
{
    // Labels are read as UTF-8 because some carry accents, as "Vlr. Líquido"; every field made
    // here is read-only.
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).SoLeitura();
}
// Row 3 is left empty here: the constructor puts the password panel there. Only the order code is
// typed; the grid starts with one line and takes edits.
const TItemPagina kPaginaTroca[] = {
    {TDefCampo(QStringLiteral("Pedido"), QStringLiteral("CodPedido")).Tamanho(8), {0, 0}},
    {CampoTroca("Data", "DataPedido"), {0, 2}},
    {CampoTroca("Cliente", "CodCliente"), {1, 0}},
    {CampoTroca("", "MostraCliente"), {1, 2, 1, 4}},
    {CampoTroca("Vendedor", "CodVendedor"), {2, 0}},
    {CampoTroca("", "MostraVendedor"), {2, 2, 1, 4}},
    {TDefGrade(QStringLiteral("StringTroca"), {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Grade"),
                                               QStringLiteral("Qtde"), QStringLiteral("Preço"), QStringLiteral("Nº Série")})
         .Larguras({64, 296, 147, 76, 84, 150})
         .Linhas(1)
         .Editavel(),
     {4, 0, 1, 6}},
    {CampoTroca("Vlr Pedido", "VlrPedido"), {5, 0}},
    {CampoTroca("Vlr. Troca", "VlrTroca"), {5, 2}},
    {CampoTroca("Vlr. Líquido", "VlrLiquido"), {5, 4}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")), {6, 3}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")), {6, 4}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtCancelar")), {6, 5}},
};
// The password is masked and typed in upper case; PSenhaExit upper-cases it again before the
// check.
const TItemPagina kSenhaTroca[] = {
    {TDefCampo(QStringLiteral("Senha"), QStringLiteral("Senha")).Senha().Maiusculas(), {0, 0}},
};
} // namespace

// The rules object is bound to the connection and to the company of the login, and every order,
// price and grade question goes to it.
TFTrocaPdvVenda::TFTrocaPdvVenda(TConexao* conexao, double vlrPedido, QWidget* pai)
    : TFrmBasico(pai), m_conexao(conexao), m_vlrPedido(vlrPedido), m_regras(conexao, LoginContext().CodEmpresa)
{
    setObjectName(QStringLiteral("FTrocaPdvVenda"));
    setWindowTitle(QStringLiteral("Formulário de Troca"));
    // The parameters are copied before any cell is made, because Texto reads m_precoEditavel when
    // it sets a cell's flags.
    const TParametrosTrocaPdv parametros = FParametrosTrocaPdv(m_conexao);
    m_precoEditavel = parametros.PrecoEditavel;
    m_controleSerie = parametros.ControleSerie;
    m_mascQuant = parametros.MascQuant;
    m_mascPreco = parametros.MascPreco;
    m_precoAtual = parametros.PrecoAtual;
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kPaginaTroca), CodPedido, DataPedido, CodCliente, MostraCliente, CodVendedor, MostraVendedor,
                      StringTroca, VlrPedido, VlrTroca, VlrLiquido, BtOk, BtLimpar, BtCancelar);
    for (QLineEdit* e : {VlrPedido, VlrTroca, VlrLiquido})
        e->setAlignment(Qt::AlignRight);
    StringTroca->verticalHeader()->hide();
    StringTroca->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::DoubleClicked);
    // Every cell of the first line is created through Texto so that each gets its flags and
    // alignment before the user reaches it.
    for (int c = 0; c < NumColunas; ++c)
        Texto(0, c, QString());
    StringTroca->setItemDelegate(new TDelegadoTroca(StringTroca));
    // Only user edits reach CelulaAlterada: Texto raises m_preenchendo while it writes.
    connect(StringTroca, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { CelulaAlterada(i); });

    // The password that allows an exchange without a source order.
    PanelSenha = new QWidget(this);
    PanelSenha->setObjectName(QStringLiteral("PanelSenha"));
    ATRIBUI_DECLARADOS(TDeclaraPagina(PanelSenha).Declara(kSenhaTroca), Senha);
    p.Em(PanelSenha, {3, 0, 1, 6});
    PanelSenha->hide();

    // The grades of a product, floating over the grid.
    ListaGrade = new QListWidget(this);
    ListaGrade->setObjectName(QStringLiteral("ListaGrade"));
    ListaGrade->setSortingEnabled(true);
    ListaGrade->setFixedWidth(129);
    ListaGrade->hide();
    // Keys pressed in the list reach TrataTecla, where Enter picks the grade.
    ListaGrade->installEventFilter(this);
    connect(ListaGrade, &QListWidget::itemDoubleClicked, this, [this] { PEscolheGrade(); });

    // The dialog closes with Accepted only when Confirma accepts every line.
    connect(BtOk, &QPushButton::clicked, this, [this] {
        if (Confirma())
            accept();
    });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { PLimpar(); });
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);

    resize(760, 420);
    // Shows the order value with a zero exchange value before any line exists.
    AtualizaTotais();
}

// The masks come from the exchange parameters; the padding they may add is trimmed so the cells
// hold bare numbers.
QString TFTrocaPdvVenda::FmtQtde(double v) const { return FFormataValorMascara(m_mascQuant, v).trimmed(); }
QString TFTrocaPdvVenda::FmtPreco(double v) const { return FFormataValorMascara(m_mascPreco, v).trimmed(); }

// The earlier value of m_preenchendo is put back rather than cleared, so a Texto call nested
// inside another keeps the guard up until the outer one ends.
void TFTrocaPdvVenda::Texto(int linha, int coluna, const QString& t)
{
    const bool antes = m_preenchendo;
    m_preenchendo = true;
    QTableWidgetItem* i = StringTroca->item(linha, coluna);
    if (!i) {
        i = new QTableWidgetItem;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Flags are set only when a cell is first created: the description is never editable, and
        // the price only when the parameters allow it.
        if (coluna == ColCodigo || coluna == ColGrade || coluna == ColQtde || coluna == ColSerie ||
            (coluna == ColPreco && m_precoEditavel))
            f |= Qt::ItemIsEditable;
        i->setFlags(f);
        if (coluna == ColQtde || coluna == ColPreco)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StringTroca->setItem(linha, coluna, i);
    }
    i->setText(t);
    m_preenchendo = antes;
}

QString TFTrocaPdvVenda::Celula(int linha, int coluna) const
{
    const QTableWidgetItem* i = StringTroca->item(linha, coluna);
    // A cell that was never created reads as empty.
    return i ? i->text() : QString();
}

// True means the key was handled here; other keys go to the base form.
bool TFTrocaPdvVenda::TrataTecla(QKeyEvent* evento)
{
    const int k = evento->key();
    QWidget* foco = ControleDaTecla();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    // While the grade list has focus only Enter is handled; other keys are passed on so the arrows
    // still move through the list.
    if (foco == ListaGrade) {
        if (enter) {
            PEscolheGrade();
            return true;
        }
        return false;
    }
    // Enter on an empty order code applies the rule of an exchange without order; on a typed code
    // it loads that order, and either way the grid gets focus only on success.
    if (enter && foco == CodPedido) {
        if (CodPedido->text().trimmed().isEmpty()) {
            if (FRegraSemPedido()) {
                StringTroca->setFocus();
                StringTroca->setCurrentCell(qMax(0, StringTroca->currentRow()), ColCodigo);
            }
            return true;
        }
        if (FCarregaPedido()) {
            StringTroca->setFocus();
            StringTroca->setCurrentCell(0, ColCodigo);
        }
        return true;
    }
    if (enter && foco == Senha) {
        PSenhaExit();
        return true;
    }
    // Keys of the grid itself: a key an open cell editor passed on is not one.
    if (foco == StringTroca && focusWidget() == StringTroca) {
        if (enter) {
            EnterNaGrade();
            return true;
        }
        if (k == Qt::Key_Delete) {
            PExcluiLinha();
            return true;
        }
    }
    // Escape on a form with an order typed clears it for a new exchange; on an empty form it
    // cancels the dialog.
    if (k == Qt::Key_Escape) {
        ListaGrade->hide();
        if (!CodPedido->text().trimmed().isEmpty()) {
            PLimpar();
            StringTroca->setFocus();
            StringTroca->setCurrentCell(0, ColCodigo);
        } else {
            BtCancelar->click();
        }
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}

void TFTrocaPdvVenda::PExcluiPedidoTroca(TConexao* conexao, const QString& empresa, const QString& pedidoVenda)
{
    PExcluiPedidoTrocaPdv(conexao, empresa, pedidoVenda);
}

// When the context says an exchange order was already recorded and the dialog was not accepted,
// closing asks whether to delete it; "No" or a failed deletion keeps the dialog open, and only a
// successful deletion sets TrocaExcluida.
void TFTrocaPdvVenda::reject()
{
    if (m_contexto && m_contexto->TrocaInformada && !m_contexto->PedidoAlterado.isEmpty() && result() != Accepted) {
        if (!MsgPergunta(QStringLiteral("Deseja excluir o pedido de troca?")))
            return;
        try {
            PExcluiPedidoTroca(m_conexao, LoginContext().CodEmpresa, m_contexto->PedidoAlterado);
        } catch (const std::exception& e) {
            MsgAviso(QString::fromUtf8(e.what()));
            return;
        }
        m_contexto->TrocaExcluida = true;
    }
    TFrmBasico::reject();
}

bool TFTrocaPdvVenda::FPedidoJaTrocado(TConexao* conexao, const QString& empresa, const QString& pedido)
{
    return FPedidoJaTrocadoPdv(conexao, empresa, pedido);
}

QString TFTrocaPdvVenda::FValidaSerieCONTSER(TConexao* conexao, const QString& empresa, const QString& pedido,
                                            const QString& produto, const QString& serie)
{
    return FValidaSerieTrocaPdv(conexao, empresa, pedido, produto, serie);
}

// The code is normalised first, and the rules are cleared even when loading fails, so lines are
// never checked against an order no longer shown.
bool TFTrocaPdvVenda::FCarregaPedido()
{
    const QString pedido = TRegrasTrocaPdv::FCodigoPedido(CodPedido->text());
    m_regras.Limpa();
    if (pedido.isEmpty())
        return true;
    CodPedido->setText(pedido);
    TPedidoOrigemTrocaPdv c;
    // m_recarregando tells the rules that the load comes from earlier data; the sale's client from
    // the context is passed when there is one.
    const TRecusaPedidoTrocaPdv recusa =
        m_regras.FCarrega(pedido, m_recarregando, m_contexto ? &m_contexto->ClienteVenda : nullptr, c);
    if (!recusa.Aceito()) {
        if (recusa.Informacao)
            MsgInformacao(recusa.Mensagem);
        else
            MsgAviso(recusa.Mensagem);
        // The refusal decides whether the typed code is wiped; either way the code is selected so
        // it can be retyped at once.
        if (recusa.LimpaPedido)
            CodPedido->clear();
        CodPedido->setFocus();
        CodPedido->selectAll();
        return false;
    }
    DataPedido->setText(c.Data.toString(QStringLiteral("dd/MM/yyyy")));
    CodCliente->setText(c.CodCliente);
    MostraCliente->setText(c.NomeCliente);
    CodVendedor->setText(c.CodVendedor);
    MostraVendedor->setText(c.NomeVendedor);
    // A loaded order always ends the free mode, so later lines are checked against it.
    m_trocaLivre = false;
    return true;
}

// Summed from the grid text, so it follows what the cells show, even before Confirma.
double TFTrocaPdvVenda::FTotalTroca() const { return TRegrasTrocaPdv::FTotalLinhas(Linhas()); }

QVector<TCelulasTrocaPdv> TFTrocaPdvVenda::Linhas() const
{
    QVector<TCelulasTrocaPdv> linhas;
    for (int r = 0; r < StringTroca->rowCount(); ++r)
        linhas << TCelulasTrocaPdv{Celula(r, ColCodigo), Celula(r, ColGrade), Celula(r, ColQtde), Celula(r, ColPreco),
                                   Celula(r, ColSerie)};
    return linhas;
}

// E.g. an order of 150 with 40 returned shows "150,00", "40,00" and "110,00"; the net value goes
// negative when more is returned than was ordered.
void TFTrocaPdvVenda::AtualizaTotais()
{
    VlrPedido->setText(Fmt(m_vlrPedido, 2));
    VlrTroca->setText(Fmt(FTotalTroca(), 2));
    VlrLiquido->setText(Fmt(m_vlrPedido - FTotalTroca(), 2));
}

bool TFTrocaPdvVenda::Confirma()
{
    TDadosTroca d;
    d.CodPedidoOriginal = CodPedido->text().trimmed();
    d.CodCliente = CodCliente->text().trimmed();
    d.CodVendedor = CodVendedor->text().trimmed();
    d.DataPedido = QDate::fromString(DataPedido->text(), QStringLiteral("dd/MM/yyyy"));
    d.Comissao = m_regras.Comissao();
    // The guard may reload a changed order code or ask for the password; a refusal stops the
    // confirmation before any line is checked.
    if (!FGuardaGrade())
        return false;
    const TRegrasTrocaPdv::TLinhasChecadasPdv checadas =
        m_regras.FChecaLinhas(Linhas(), d.CodPedidoOriginal, m_trocaLivre,
                              [this](const QString& prod, const QString& qtde) { return FValidaFracionado(m_conexao, prod, qtde); });
    // Lines the rules set to a quantity of 1 are written back before a refusal is handled, so the
    // grid shows them even when confirmation fails.
    for (int r : checadas.QtdeUnitaria)
        Texto(r, ColQtde, FmtQtde(1));
    if (checadas.LinhaRecusada >= 0) {
        PRecusaLinha(checadas.LinhaRecusada, checadas.Recusa);
        return false;
    }
    d.Linhas = checadas.Linhas;
    if (d.Linhas.isEmpty()) {
        MsgAviso(QStringLiteral("Nenhum produto foi informado para a troca."));
        return false;
    }
    AtualizaTotais();
    d.Valor = d.FTotalTroca();
    // m_dados is kept only when every step passed, so a refused confirmation leaves the earlier
    // result as it was.
    m_dados = d;
    return true;
}

void TFTrocaPdvVenda::PRecusaLinha(int r, const TLinhaTrocaChecadaPdv& l)
{
    using L = TLinhaTrocaChecadaPdv;
    // Maps the rules' field index to a grid column: 0 code, 1 grade, 2 quantity, 3 price, 4
    // serial.
    static const int colunas[] = {ColCodigo, ColGrade, ColQtde, ColPreco, ColSerie};
    switch (l.Acao) {
    case L::Aceita: return;
    case L::Recusa:
        MsgAviso(l.Mensagem);
        StringTroca->setFocus();
        break;
    // The list takes focus, so this case returns without moving the grid cursor.
    case L::EscolheGrade:
        StringTroca->setCurrentCell(r, ColGrade);
        PMostraListaGrade(r);
        MsgAviso(l.Mensagem);
        return;
    case L::Descarta:
        MsgInformacao(l.Mensagem);
        LimpaLinha(r);
        return;
    case L::JaAvisada: break;
    // The quantity is cut down to what the order sold and the totals are refreshed before the
    // cursor goes to the field.
    case L::AcimaDaVendida:
        MsgInformacao(l.Mensagem);
        Texto(r, ColQtde, FmtQtde(l.Vendida));
        AtualizaTotais();
        break;
    }
    StringTroca->setCurrentCell(r, colunas[l.Campo]);
}

void TFTrocaPdvVenda::PreencheDe(const TDadosTroca& d)
{
    // Empty earlier data leaves the blank form from the constructor.
    if (d.Vazia())
        return;
    CodPedido->setText(d.CodPedidoOriginal);
    // Reloading with m_recarregando raised lets the rules treat the order as one already in this
    // exchange.
    m_recarregando = true;
    FCarregaPedido();
    m_recarregando = false;
    // An informed exchange without source order was a free one.
    m_trocaLivre = d.CodPedidoOriginal.trimmed().isEmpty();
    // A free exchange without serial control must have had the password, so it is not asked for
    // again.
    m_senhaInformada = m_trocaLivre && !m_controleSerie;
    StringTroca->setRowCount(0);
    for (const TLinhaTroca& l : d.Linhas) {
        const int r = StringTroca->rowCount();
        StringTroca->insertRow(r);
        for (int c = 0; c < NumColunas; ++c)
            Texto(r, c, QString());
        const TProdutoTroca p = FLeProduto(l.CodProd);
        bool existe = false;
        Texto(r, ColCodigo, l.CodProd);
        Texto(r, ColDescricao, p.Descricao);
        // The grade shows as its description when the product has it, otherwise as the stored
        // code.
        const QString grade = m_regras.FDescricaoGrade(p, l.CodGrade, existe);
        Texto(r, ColGrade, existe ? grade : l.CodGrade);
        Texto(r, ColQtde, FmtQtde(l.Quantidade));
        Texto(r, ColPreco, FmtPreco(l.PrecoUnit));
        Texto(r, ColSerie, l.Serie);
    }
    // A blank line is added after the loaded ones so the next item can be keyed.
    StringTroca->insertRow(StringTroca->rowCount());
    for (int c = 0; c < NumColunas; ++c)
        Texto(StringTroca->rowCount() - 1, c, QString());
    PHabilitaPedido();
    AtualizaTotais();
}

bool TFTrocaPdvVenda::FInformaTroca(TConexao* conexao, double vlrPedido, TDadosTroca& dados, QWidget* pai,
                                    TContextoTroca* contexto)
{
    auto* f = new TFTrocaPdvVenda(conexao, vlrPedido, pai);
    // The form is read after the modal run, so it must not delete itself on close; it is deleted
    // here on every path.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->m_contexto = contexto;
    try {
        // If filling fails the user sees the error and dados is left unchanged.
        f->PreencheDe(dados);
    } catch (const std::exception& e) {
        delete f;
        MsgErro(QStringLiteral("Ocorreu um erro ao carregar os dados da troca:\r") + QString::fromUtf8(e.what()));
        return false;
    }
    const bool ok = f->ExecutaModal() == QDialog::Accepted;
    // dados is replaced only when the user confirmed.
    if (ok)
        dados = f->Dados();
    delete f;
    return ok;
}

// ---- Source order, password, clearing -----------------------------------------

// No source order: with PARAFAT.ControleSerie the lines may be keyed
// freely; otherwise the exchange password must be given (once per
// opening). True when lines may be keyed now.
bool TFTrocaPdvVenda::FRegraSemPedido()
{
    // Serial control, or a password already given since the last clearing, allows the lines at
    // once.
    m_trocaLivre = m_controleSerie || m_senhaInformada;
    if (m_trocaLivre)
        return true;
    // "Yes" opens the password panel, but lines are allowed only after PSenhaExit accepts it, so
    // this still returns false.
    if (MsgPergunta(QStringLiteral("Atenção: nenhum pedido selecionado.\rtrocar mesmo assim?"))) {
        Senha->clear();
        PanelSenha->show();
        Senha->setFocus();
    } else {
        CodPedido->setFocus();
    }
    return false;
}

void TFTrocaPdvVenda::PSenhaExit()
{
    // The panel is hidden and the field cleared on both outcomes, so a wrong password must be
    // asked for again from the order code.
    PanelSenha->hide();
    const QString digitada = Senha->text().toUpper();
    Senha->clear();
    if (!m_regras.FSenhaConfere(digitada)) {
        MsgAviso(QStringLiteral("Senha inválida!"));
        CodPedido->setFocus();
        return;
    }
    // Both flags are kept until PLimpar, so the password is not asked for again while the form
    // stays open.
    m_trocaLivre = true;
    m_senhaInformada = true;
    StringTroca->setFocus();
    const int r = qMax(0, StringTroca->currentRow());
    // The cursor goes to the code only on a line without a product, so a line already keyed is not
    // disturbed.
    if (Celula(r, ColCodigo).trimmed().isEmpty())
        StringTroca->setCurrentCell(r, ColCodigo);
}

// Guard of the grid: the source order typed must still be the one loaded;
// without one, the rule of an exchange without order.
bool TFTrocaPdvVenda::FGuardaGrade()
{
    // If the order code was edited after loading, the new code is loaded before any cell is
    // accepted, e.g. another order typed while lines exist.
    const QString pedido = TRegrasTrocaPdv::FCodigoPedido(CodPedido->text());
    if (!pedido.isEmpty())
        return pedido == m_regras.PedidoCarregado() || FCarregaPedido();
    if (m_trocaLivre)
        return true;
    return FRegraSemPedido();
}

void TFTrocaPdvVenda::PLimpar()
{
    // Clearing returns to one blank line with no order loaded and no password, and the order code
    // can be typed again.
    for (QLineEdit* e : {CodPedido, CodCliente, MostraCliente, CodVendedor, MostraVendedor, DataPedido})
        e->clear();
    m_regras.Limpa();
    m_senhaInformada = false;
    m_trocaLivre = false;
    PanelSenha->hide();
    ListaGrade->hide();
    StringTroca->setRowCount(1);
    for (int c = 0; c < NumColunas; ++c)
        Texto(0, c, QString());
    AtualizaTotais();
    CodPedido->setEnabled(true);
    CodPedido->setFocus();
}

// The order code can change only while no line has a product.
void TFTrocaPdvVenda::PHabilitaPedido()
{
    // Once any line has a product, the order can no longer be swapped under it.
    CodPedido->setEnabled(!TRegrasTrocaPdv::FAlgumProduto(Linhas()));
}

// ---- Lines ----------------------------------------------------------------------

TFTrocaPdvVenda::TProdutoTroca TFTrocaPdvVenda::FLeProduto(const QString& codProd) const
{
    return FProdutoTrocaPdv(m_conexao, codProd);
}

void TFTrocaPdvVenda::LimpaLinha(int linha, int ateColuna)
{
    // A negative ateColuna clears the whole line; otherwise columns 0 up to ateColuna are cleared
    // and later ones kept.
    const int ultima = ateColuna < 0 ? NumColunas - 1 : ateColuna;
    for (int c = 0; c <= ultima; ++c)
        Texto(linha, c, QString());
    StringTroca->setCurrentCell(linha, ColCodigo);
    AtualizaTotais();
}

bool TFTrocaPdvVenda::FLinhaDuplicada(int linha, const QString& prod, const QString& grade) const
{
    return TRegrasTrocaPdv::FLinhaDuplicada(Linhas(), linha, prod, grade);
}

// The item of a line (product and grade) typed twice (when checked) or not
// sold by the source order: told, and the line cleared up to ateColuna.
bool TFTrocaPdvVenda::FItemRecusado(int linha, const TProdutoTroca& p, const QString& grade, bool checaDuplicado,
                                    const QString& duplicado, int ateColuna)
{
    QString recusa;
    // PProdutoEnter passes checaDuplicado as !p.Serie, so a serial-controlled product may sit on
    // several lines, one per serial.
    if (checaDuplicado && FLinhaDuplicada(linha, p.CodProd, grade))
        recusa = duplicado;
    else if (!m_trocaLivre && !CodPedido->text().trimmed().isEmpty() && !m_regras.FItemNoPedido(p.CodProd, grade))
        recusa = QStringLiteral("Este produto não existe neste pedido.");
    if (recusa.isEmpty())
        return false;
    MsgInformacao(recusa);
    LimpaLinha(linha, ateColuna);
    return true;
}

void TFTrocaPdvVenda::PDefineValorEQtde(int linha, const TProdutoTroca& p, const QString& grade)
{
    Texto(linha, ColPreco, FmtPreco(m_regras.FPrecoTroca(p.CodProd, grade, m_trocaLivre, m_precoAtual)));
    const bool temPedido = !CodPedido->text().trimmed().isEmpty();
    // The quantity starts at what the order sold for a product without serial control in an
    // exchange tied to an order, e.g. 3 sold gives 3; otherwise it starts at 1.
    Texto(linha, ColQtde, FmtQtde(!m_trocaLivre && temPedido && !p.Serie ? m_regras.QtdeVendida(p.CodProd, grade) : 1));
    AtualizaTotais();
}

// After the grade: the quantity, or for a serial-controlled product the
// price (when it may change) or the serial number.
void TFTrocaPdvVenda::PProximaColuna(int linha, const TProdutoTroca& p)
{
    if (!p.Serie)
        StringTroca->setCurrentCell(linha, ColQtde);
    else
        StringTroca->setCurrentCell(linha, m_precoEditavel ? ColPreco : ColSerie);
}

void TFTrocaPdvVenda::PLinhaCompleta(int linha)
{
    // A line is added only when the last line has a code, so Enter on an earlier completed line
    // adds no second blank line.
    const int ultima = StringTroca->rowCount() - 1;
    if (!Celula(ultima, ColCodigo).trimmed().isEmpty()) {
        // MatrizTroca holds 99 returned items.
        if (StringTroca->rowCount() >= TDadosTroca::MaxLinhas) {
            MsgAviso(QStringLiteral("A troca comporta no máximo %1 produtos.").arg(TDadosTroca::MaxLinhas));
        } else {
            StringTroca->insertRow(StringTroca->rowCount());
            for (int c = 0; c < NumColunas; ++c)
                Texto(StringTroca->rowCount() - 1, c, QString());
        }
    }
    AtualizaTotais();
    // The cursor moves down only when a next line exists, which is not so at the limit.
    if (linha + 1 < StringTroca->rowCount())
        StringTroca->setCurrentCell(linha + 1, ColCodigo);
    PHabilitaPedido();
}

void TFTrocaPdvVenda::PProdutoEnter(int linha)
{
    // An empty code opens the product search; the shared search result is cleared before and after
    // so an earlier search cannot supply the code.
    QString texto = Celula(linha, ColCodigo).trimmed().toUpper();
    if (texto.isEmpty()) {
        ResultadoPesqProduto().Limpa();
        auto* pesquisa = new TFPesqProduto(this);
        pesquisa->setAttribute(Qt::WA_DeleteOnClose);
        ExecutaDialogo(pesquisa);
        texto = ResultadoPesqProduto().Codigo;
        ResultadoPesqProduto().Limpa();
        if (texto.isEmpty()) {
            LimpaLinha(linha);
            return;
        }
    }
    // The typed text is resolved to a registered product code; an empty answer means no product
    // matched.
    const QString codigo = FLocalizaProdutoTrocaPdv(m_conexao, texto);
    if (codigo.isEmpty()) {
        MsgAviso(QStringLiteral("Código não cadastrado !"));
        LimpaLinha(linha);
        return;
    }
    const TProdutoTroca p = FLeProduto(codigo);
    Texto(linha, ColCodigo, p.CodProd);
    Texto(linha, ColDescricao, p.Descricao);
    const TRecusaPedidoTrocaPdv recusa = m_regras.FRecusaProduto(p, !CodPedido->text().trimmed().isEmpty());
    if (!recusa.Aceito()) {
        if (recusa.Informacao)
            MsgInformacao(recusa.Mensagem);
        else
            MsgAviso(recusa.Mensagem);
        LimpaLinha(linha);
        return;
    }
    // A product without grades gets the default grade at once.
    if (p.Grade <= 0)
        Texto(linha, ColGrade, TRegrasTrocaPdv::GradePadrao());
    // The grade code is the first four characters of the cell, which may also hold the
    // description.
    const QString grade = Celula(linha, ColGrade).left(4).trimmed();
    if (grade.isEmpty()) {
        // A product with grades: the grade is chosen from the list.
        StringTroca->setCurrentCell(linha, ColGrade);
        PMostraListaGrade(linha);
        return;
    }
    if (FItemRecusado(linha, p, grade, !p.Serie, QStringLiteral("Este produto já foi digitado na relação de Troca.")))
        return;
    PDefineValorEQtde(linha, p, grade);
    PHabilitaPedido();
    PProximaColuna(linha, p);
}

void TFTrocaPdvVenda::PGradeEnter(int linha)
{
    // A cell whose code names no product is left as it is.
    const TProdutoTroca p = FLeProduto(Celula(linha, ColCodigo).trimmed());
    if (!p.Encontrado)
        return;
    if (Celula(linha, ColGrade).trimmed().isEmpty()) {
        PMostraListaGrade(linha);
        return;
    }
    bool existe = false;
    // A valid grade is written back as its description; an invalid one is cleared and the cursor
    // stays on it.
    const QString texto = m_regras.FDescricaoGrade(p, Celula(linha, ColGrade), existe);
    if (!existe) {
        MsgInformacao(QStringLiteral("Grade não cadastrada para este produto!"));
        Texto(linha, ColGrade, QString());
        StringTroca->setCurrentCell(linha, ColGrade);
        return;
    }
    Texto(linha, ColGrade, texto);
    const QString grade = texto.left(4);
    if (FItemRecusado(linha, p, grade, true,
                      QStringLiteral("Esta Grade já foi digitada para este produto na relação de Troca.")))
        return;
    if (!m_trocaLivre && !m_regras.FItemNoPedido(p.CodProd, grade)) {
        PProximaColuna(linha, p);
        return;
    }
    Texto(linha, ColDescricao, p.Descricao);
    PDefineValorEQtde(linha, p, grade);
    PProximaColuna(linha, p);
}

void TFTrocaPdvVenda::PQtdeEnter(int linha)
{
    const QString prod = Celula(linha, ColCodigo).trimmed();
    const TProdutoTroca p = FLeProduto(prod);
    // A serial-controlled item is always one unit per line, so any typed quantity is replaced by
    // 1.
    if (p.Serie) {
        Texto(linha, ColQtde, FmtQtde(1));
        AtualizaTotais();
        StringTroca->setCurrentCell(linha, ColSerie);
        return;
    }
    const QString texto = Celula(linha, ColQtde).trimmed();
    // A quantity the product may not take as a fraction, or an empty one, keeps the cursor on the
    // cell.
    if (!FValidaFracionado(m_conexao, prod, texto) || texto.isEmpty()) {
        StringTroca->setCurrentCell(linha, ColQtde);
        return;
    }
    const QString grade = Celula(linha, ColGrade).left(4);
    const QString pedido = CodPedido->text().trimmed();
    // In an exchange tied to an order, more than was sold is cut down, e.g. 5 typed with 2 sold
    // leaves 2.
    if (!m_trocaLivre && !pedido.isEmpty() && m_regras.FAcimaDaVendida(Le(texto), prod, grade)) {
        MsgInformacao(QStringLiteral("Atenção esta sendo digitada uma quantidade maior \rque a vendida no Pedido...:  ") +
                      pedido + QLatin1Char('.'));
        Texto(linha, ColQtde, FmtQtde(m_regras.QtdeVendida(prod, grade)));
        AtualizaTotais();
        StringTroca->setCurrentCell(linha, ColQtde);
        return;
    }
    Texto(linha, ColQtde, FmtQtde(Le(texto)));
    // Reads back the formatted value, so a quantity that the mask turns into zero is refused too.
    if (Le(Celula(linha, ColQtde)) == 0) {
        MsgAviso(QStringLiteral("A quantidade não pode ser zero!"));
        StringTroca->setCurrentCell(linha, ColQtde);
        return;
    }
    AtualizaTotais();
    if (m_precoEditavel)
        StringTroca->setCurrentCell(linha, ColPreco);
    else
        PLinhaCompleta(linha);
}

void TFTrocaPdvVenda::PPrecoEnter(int linha)
{
    // With a fixed price the cell cannot be edited, so there is nothing to check.
    if (!m_precoEditavel)
        return;
    // Under serial control the cursor moves to the serial number and the price is not reformatted.
    if (m_controleSerie) {
        StringTroca->setCurrentCell(linha, ColSerie);
        return;
    }
    double v = 0;
    // An unreadable price is warned about and stored as 0, and the line still ends; e.g. "12,5" is
    // read as 12.5 and written with the price mask.
    if (!LeNumero(Celula(linha, ColPreco), v)) {
        MsgAviso(QStringLiteral("Preço inválido!"));
        v = 0;
    }
    Texto(linha, ColPreco, FmtPreco(v));
    PLinhaCompleta(linha);
}

void TFTrocaPdvVenda::PSerieEnter(int linha)
{
    // The serial number itself is checked with the confirmation.
    if (!FLeProduto(Celula(linha, ColCodigo).trimmed()).Serie)
        Texto(linha, ColSerie, QString());
    PLinhaCompleta(linha);
}

void TFTrocaPdvVenda::CelulaAlterada(QTableWidgetItem* item)
{
    // Text written by Texto is skipped; only the user's edits move the line on.
    if (!m_preenchendo)
        PEnterCelula(item->row(), item->column(), true);
}

// Enter on a cell that is not being edited.
void TFTrocaPdvVenda::EnterNaGrade()
{
    // No current line, no action.
    if (StringTroca->currentRow() >= 0)
        PEnterCelula(StringTroca->currentRow(), StringTroca->currentColumn(), false);
}

// A cell confirmed: typed into (editada) or entered. A typed code the grid's
// guard refuses is cleared; cells after the code wait for a product.
void TFTrocaPdvVenda::PEnterCelula(int r, int c, bool editada)
{
    // A cell after the code of a line without product: an edit there is ignored, and Enter passes
    // the guard but reaches no handler (case -1).
    const bool semProduto = c != ColCodigo && Celula(r, ColCodigo).trimmed().isEmpty();
    if (editada && semProduto)
        return;
    if (!FGuardaGrade()) {
        // A code typed while the guard refuses is wiped so the line does not keep an unchecked
        // product.
        if (editada && c == ColCodigo)
            Texto(r, ColCodigo, QString());
        return;
    }
    switch (semProduto ? -1 : c) {
    case ColCodigo: PProdutoEnter(r); break;
    case ColGrade: PGradeEnter(r); break;
    case ColQtde: PQtdeEnter(r); break;
    case ColPreco: PPrecoEnter(r); break;
    case ColSerie: PSerieEnter(r); break;
    default: break;
    }
}

// ---- The grade list -------------------------------------------------------------

void TFTrocaPdvVenda::PMostraListaGrade(int linha)
{
    const TProdutoTroca p = FLeProduto(Celula(linha, ColCodigo).trimmed());
    // Without grades, the default grade is set and checked through PGradeEnter instead of showing
    // a list.
    if (p.Grade <= 0) {
        Texto(linha, ColGrade, TRegrasTrocaPdv::GradePadrao());
        PGradeEnter(linha);
        return;
    }
    // A grade already in the cell is kept and no list is shown.
    if (!Celula(linha, ColGrade).trimmed().isEmpty())
        return;
    ListaGrade->clear();
    ListaGrade->addItems(m_regras.FGradesParaEscolha(p, !CodPedido->text().trimmed().isEmpty()));
    // When the rules offer no grade, nothing is shown and the cursor stays on the grade cell.
    if (ListaGrade->count() == 0)
        return;
    if (!ListaGrade->currentItem())
        ListaGrade->setCurrentRow(0);
    // Stored so PEscolheGrade knows which line the choice belongs to.
    m_linhaGrade = linha;
    const QRect celula = StringTroca->visualItemRect(StringTroca->item(linha, ColGrade));
    const QPoint topo = StringTroca->mapTo(this, QPoint(celula.left(), 0));
    ListaGrade->setFixedWidth(200);
    ListaGrade->move(topo.x(), topo.y() + qMin(linha, 7) * 20);
    ListaGrade->resize(ListaGrade->width(), 120);
    ListaGrade->show();
    ListaGrade->raise();
    ListaGrade->setFocus();
}

void TFTrocaPdvVenda::PEscolheGrade()
{
    // The list is closed and the line reset before checking, so a refusal leaves no open choice
    // behind; the width goes back to 129.
    const int linha = m_linhaGrade;
    QListWidgetItem* escolhida = ListaGrade->currentItem();
    ListaGrade->hide();
    ListaGrade->setFixedWidth(129);
    m_linhaGrade = -1;
    StringTroca->setFocus();
    if (linha < 0 || !escolhida)
        return;
    Texto(linha, ColGrade, escolhida->text());
    const TProdutoTroca p = FLeProduto(Celula(linha, ColCodigo).trimmed());
    const QString grade = escolhida->text().left(4);
    // A duplicate clears the line up to the price, leaving the later columns as they were.
    if (FItemRecusado(linha, p, grade, true, QStringLiteral("Este produto já foi digitado na relação de Troca."), ColPreco))
        return;
    PDefineValorEQtde(linha, p, grade);
    PHabilitaPedido();
    // After a grade picked from the list the cursor always goes to the quantity, whether or not
    // the product has serial control.
    StringTroca->setCurrentCell(linha, ColQtde);
}

// ---- Deleting a line ------------------------------------------------------------

void TFTrocaPdvVenda::PExcluiLinha()
{
    const int r = StringTroca->currentRow();
    if (r < 0 || !MsgPergunta(QStringLiteral("Você deseja excluir este produto da lista de troca?")))
        return;
    // The only line left is blanked rather than removed, so the grid always keeps one line to type
    // in.
    if (StringTroca->rowCount() < 2) {
        for (int c = 0; c < NumColunas; ++c)
            Texto(0, c, QString());
    } else {
        StringTroca->removeRow(r);
    }
    AtualizaTotais();
    PHabilitaPedido();
    StringTroca->setFocus();
    // The cursor stays at the same index, or moves to the new last line when the last one was
    // removed.
    StringTroca->setCurrentCell(qMin(r, StringTroca->rowCount() - 1), ColCodigo);
}
