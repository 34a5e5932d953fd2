/*
 * Builds the customer history frame and fills its summary page "Histórico" with purchase figures
 * from orders or closed quotes, arrears, protest and notary counts and the cheque summary. The
 * constructor declares the summary page's boxes and registers each read-only box by object name in
 * m_caixas. CriaPaginas adds the detail tabs, and FHistoricoCliChange loads a tab when it is
 * opened. The host sets the code with DefineCodigoCliente. PMostraCliente then loads the name,
 * remark and registration date, and PMontaHistorico fills the figures, bounded by that date. Every
 * figure comes from TContasHistoricoCli or TConsultasHistoricoCli built on m_conexao.
 */
#include "registers/suppliers/HistoricoCli.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/GrupoRadio.h"
#include "registers/suppliers/ConsultasHistoricoCli.h"
#include "registers/suppliers/ContasHistoricoCli.h"
#include "registers/suppliers/EstatisticaCompras.h"
#include "registers/suppliers/LinhasHistoricoCli.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Formats with the two-decimal mask and trims surrounding blanks, so every money box of the
// summary has the same shape; Valor2(0) is what the protest and notary value boxes hold before the
// arrears arrive.
QString Valor2(double v) { return FFormataValorMascara(QStringLiteral("###,###,##0.00"), v).trimmed(); }

// The purchase figures and the arrears of the "Histórico" page, each shown
// (read only) at its place with its label before it.
TItemPagina CaixaHistCli(const char* rotulo, const char* nome, int linha, int coluna)
{
    // Builds one read-only field item at grid cell (linha, coluna); the object name given here is
    // the key by which Caixa later finds the box.
    return {TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).SoLeitura(), {linha, coluna}};
}
// Columns 0, 2 and 4 hold the three fields of each row; the names Dt/Ped/Vlr plus PrimeiraCompra,
// UltimaCompra or MaiorCompra must match those MostraResumo builds, e.g. "Dt" + "UltimaCompra"
// gives DtUltimaCompra.
const TItemPagina kComprasHistCli[] = {
    CaixaHistCli("Primeira compra", "DtPrimeiraCompra", 0, 0),
    CaixaHistCli("Pedido", "PedPrimeiraCompra", 0, 2),
    CaixaHistCli("Valor", "VlrPrimeiraCompra", 0, 4),
    CaixaHistCli("Última compra", "DtUltimaCompra", 1, 0),
    CaixaHistCli("Pedido", "PedUltimaCompra", 1, 2),
    CaixaHistCli("Valor", "VlrUltimaCompra", 1, 4),
    CaixaHistCli("Maior compra", "DtMaiorCompra", 2, 0),
    CaixaHistCli("Pedido", "PedMaiorCompra", 2, 2),
    CaixaHistCli("Valor", "VlrMaiorCompra", 2, 4),
    CaixaHistCli("Total compra", "TotalCompra", 3, 0),
    CaixaHistCli("Total pedidos", "TotalPedidos", 3, 2),
    CaixaHistCli("Média pedidos:", "MediaPedidos", 4, 0),
    {TDefRotulo(QStringLiteral("LbMedia"), QStringLiteral("Média Mensal")), {4, 2}},
    CaixaHistCli("", "MediaMensal", 4, 3),
};
// Rows 2 to 8 pair a count box with a value box under the Qtde and Valor headings of row 1;
// LbAguarde starts hidden and is shown only while btAtrasosClick loads.
const TItemPagina kAtrasosHistCli[] = {
    CaixaHistCli("Média de Atraso", "MediaAtraso", 0, 0),
    CaixaHistCli("Maior Atraso", "MaiorAtraso", 0, 2),
    CaixaHistCli("Documento", "Documento", 0, 4),
    {TDefRotulo(QStringLiteral("LbQtdeAtrasos"), QStringLiteral("Qtde")), {1, 1}},
    {TDefRotulo(QStringLiteral("LbValorAtrasos"), QStringLiteral("Valor")), {1, 2}},
    CaixaHistCli("Protesto", "ProtestoQtde", 2, 0),
    CaixaHistCli("", "ProtestoValor", 2, 2),
    CaixaHistCli("Cartório", "CartorioQtde", 3, 0),
    CaixaHistCli("", "CartorioValor", 3, 2),
    CaixaHistCli("Devolvidos", "ChDevolvidosQtde", 4, 0),
    CaixaHistCli("", "ChDevolvidosValor", 4, 2),
    CaixaHistCli("Em aberto", "ChEmAbertoQtde", 5, 0),
    CaixaHistCli("", "ChEmAbertoValor", 5, 2),
    CaixaHistCli("Descontados não baixados", "ChDescNaoBaixadosQtde", 6, 0),
    CaixaHistCli("", "ChDescNaoBaixadosValor", 6, 2),
    CaixaHistCli("Descontados já baixados", "ChDescBaixadosQtde", 7, 0),
    CaixaHistCli("", "ChDescBaixadosValor", 7, 2),
    CaixaHistCli("Baixados não descontados", "ChBaixadosNaoDescQtde", 8, 0),
    CaixaHistCli("", "ChBaixadosNaoDescValor", 8, 2),
    {TDefBotao(QStringLiteral("Atualizar"), QStringLiteral("btAtrasos")), {9, 0}},
    {TDefRotulo(QStringLiteral("LbAguarde"), QStringLiteral("Aguarde...")).Oculto(), {9, 1}},
};
}

TFHistoricoCli::TFHistoricoCli(QWidget* pai, TConexao* conexao) : QWidget(pai), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FHistoricoCli"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    MostraNome = new QLabel(this);
    MostraNome->setObjectName(QStringLiteral("MostraNome"));
    l->addWidget(MostraNome);
    // The tab widget takes the stretch, so the name label above keeps its natural height.
    HistoricoCli = new QTabWidget(this);
    HistoricoCli->setObjectName(QStringLiteral("HistoricoCli"));
    l->addWidget(HistoricoCli, 1);

    auto* pagina = new QWidget(HistoricoCli);
    pagina->setObjectName(QStringLiteral("TsHistorico"));
    HistoricoCli->addTab(pagina, QStringLiteral("Histórico"));
    // AoDeclarar must be set before the first declaration, so that every line edit declared below
    // is right-aligned and lands in m_caixas.
    TDeclaraPagina p(pagina);
    // The figures, right-aligned, are found by name when filled.
    p.AoDeclarar = [this](QWidget* w) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setAlignment(Qt::AlignRight);
            m_caixas.insert(e->objectName(), e);
        }
    };
    // "P" totals orders and "O" closed quotes.
    rgVisualizar = p.Radio(TDefRadio(QStringLiteral("Visualizar"), QStringLiteral("rgVisualizar"),
                                     {QStringLiteral("Pedido"), QStringLiteral("Orçamento")},
                                     {QStringLiteral("P"), QStringLiteral("O")})
                               .Colunas(2),
                           {0, 0, 1, 2});
    // The default is set before Escolhido is connected, so choosing it here loads nothing; later
    // choices reload figures and arrears.
    rgVisualizar->DefineValor(QStringLiteral("P"));
    connect(rgVisualizar, &TGrupoRadio::Escolhido, this, [this] { MostraHistoricoEAtrasos(); });
    p.Grupo(QStringLiteral("Compras"), QStringLiteral("GbCompras"), {1, 0, 1, 2}).Declara(kComprasHistCli);
    p.Grupo(QStringLiteral("Atrasos"), QStringLiteral("PnAtrasos"), {2, 0, 1, 2}).Declara(kAtrasosHistCli);
    // Looked up by object name because TDeclaraPagina creates them; the names must match those in
    // kComprasHistCli and kAtrasosHistCli.
    LbMedia = pagina->findChild<QLabel*>(QStringLiteral("LbMedia"));
    btAtrasos = pagina->findChild<QPushButton*>(QStringLiteral("btAtrasos"));
    LbAguarde = pagina->findChild<QLabel*>(QStringLiteral("LbAguarde"));
    // Rows 0 to 2 hold the radio and the two groups; stretching the empty row 3 keeps them at the
    // top of the page.
    p.grade->setRowStretch(3, 1);
    connect(btAtrasos, &QPushButton::clicked, this, [this] { btAtrasosClick(); });

    // The page's pop-up menu switches the average for every user.
    pagina->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each action writes the shared setting and redraws: AcMediaGeral stores "N" and AcMedia3Meses
    // stores "S".
    AcMediaGeral = new QAction(QStringLiteral("Usa Média de Compra Geral"), pagina);
    AcMediaGeral->setObjectName(QStringLiteral("AcMediaGeral"));
    AcMedia3Meses = new QAction(QStringLiteral("Usa Média de Compra dos Últimos 3 Meses"), pagina);
    AcMedia3Meses->setObjectName(QStringLiteral("AcMedia3Meses"));
    pagina->addAction(AcMediaGeral);
    pagina->addAction(AcMedia3Meses);
    connect(AcMediaGeral, &QAction::triggered, this, [this] { MudaMedia(QStringLiteral("N")); });
    connect(AcMedia3Meses, &QAction::triggered, this, [this] { MudaMedia(QStringLiteral("S")); });
    // The other tabs follow "Histórico" in the order CriaPaginas adds them, so "Histórico" stays
    // at index 0, which PMostraCliente relies on.
    CriaPaginas();
    // Connected last because adding a first tab emits currentChanged; connecting earlier would run
    // a page load while the frame is still being built.
    connect(HistoricoCli, &QTabWidget::currentChanged, this, [this](int i) { FHistoricoCliChange(i); });
}

// Used for the detail pages' footer boxes. They join m_caixas too, so LimpaCaixas clears them
// along with the summary figures. A second box with the same name would replace the first in the
// map.
QLineEdit* TFHistoricoCli::NovaCaixa(QWidget* pai, const QString& nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    m_caixas.insert(nome, e);
    return e;
}

void TFHistoricoCli::PInicializa()
{
    // Only raises the flag; nothing is loaded here.
    FInicializado = true;
}

// A new query helper on the frame's connection at each call.
TConsultasHistoricoCli TFHistoricoCli::Consultas() const { return TConsultasHistoricoCli(m_conexao); }

QString TFHistoricoCli::Cliente() const
{
    // A blank code gives an empty string, which every loader treats as no customer; otherwise the
    // trimmed code goes through ZeroEsquerda with width 8 before it reaches the queries.
    return FCodCliente.trimmed().isEmpty() ? QString() : ZeroEsquerda(FCodCliente.trimmed(), 8);
}

// Limited to the login branch unless the branch lists are open for all.
QString TFHistoricoCli::EmpresaEscopo() const
{
    // The answer is trimmed before comparing, so " S " also opens every branch; any other answer
    // limits the queries to LoginContext().CodEmpresa.
    const QString abre = Consultas().AbrirComboFiliais();
    return abre.trimmed() == QLatin1String("S") ? QString() : LoginContext().CodEmpresa;
}

void TFHistoricoCli::PMostraCliente()
{
    {
        // A customer is shown from the summary page.
        const QSignalBlocker b(HistoricoCli);
        // Blocked so the switch does not reach FHistoricoCliChange and reload the summary before
        // the customer's data is read.
        HistoricoCli->setCurrentIndex(0);
    }
    MostraNome->clear();
    MmObservacao->clear();
    // An invalid date marks that no customer is loaded; PMontaHistorico tests it to call this
    // method again.
    m_cadastro = QDate();
    if (Cliente().isEmpty())
        return;
    TQueryBdeDbExpress q(m_conexao);
    Consultas().AbreCliente(q, Cliente());
    // An unknown code leaves name, remark and date empty.
    if (q.IsEmpty())
        return;
    MostraNome->setText(q.FieldByName(QStringLiteral("NOME")).AsString());
    MmObservacao->setPlainText(q.FieldByName(QStringLiteral("OBSERVACAO")).AsString());
    // The registration date is the lower bound of the purchase periods used in MontaPedidos and
    // MontaOrcamentos.
    m_cadastro = q.FieldByName(QStringLiteral("DT_CADASTRO")).AsDate();
}

void TFHistoricoCli::LimpaCaixas()
{
    for (QLineEdit* e : std::as_const(m_caixas))
        e->clear();
}

void TFHistoricoCli::PMontaHistorico()
{
    // Clears every registered box, detail footers included, before any early return, so a missing
    // customer shows blanks.
    LimpaCaixas();
    if (Cliente().isEmpty())
        return;
    // Runs only when no registration date is held; it also moves back to tab 0 and refreshes the
    // name and remark.
    if (!m_cadastro.isValid())
        PMostraCliente();
    if (rgVisualizar->Valor() == QLatin1String("O")) {
        // Only the quote view catches std::exception, keeping whatever MostraResumo already wrote;
        // an exception from the order view reaches the caller.
        try {
            MontaOrcamentos();
        } catch (const std::exception&) {
            // The quote view keeps what it could show.
        }
    } else {
        MontaPedidos();
    }
}

// An empty summary writes nothing, so the boxes keep what LimpaCaixas left.
static void MostraResumo(TFHistoricoCli& f, const TResumoCompras& r)
{
    if (r.vazio)
        return;
    // Builds the three box names from one stem, e.g. "UltimaCompra" gives DtUltimaCompra,
    // PedUltimaCompra and VlrUltimaCompra; dates show as day/month/year.
    const auto mostra = [&](const QString& prefixo, const TCompraCliente& c) {
        f.Caixa(QStringLiteral("Dt") + prefixo)->setText(c.data.toString(QStringLiteral("dd/MM/yyyy")));
        f.Caixa(QStringLiteral("Ped") + prefixo)->setText(c.codigo);
        f.Caixa(QStringLiteral("Vlr") + prefixo)->setText(Valor2(c.valor));
    };
    mostra(QStringLiteral("UltimaCompra"), r.ultima);
    mostra(QStringLiteral("PrimeiraCompra"), r.primeira);
    // The largest purchase is shown only when it has an order code.
    if (!r.maior.codigo.isEmpty())
        mostra(QStringLiteral("MaiorCompra"), r.maior);
    f.Caixa(QStringLiteral("TotalCompra"))->setText(Valor2(r.total));
    f.Caixa(QStringLiteral("TotalPedidos"))->setText(QString::number(r.quantidade));
    f.Caixa(QStringLiteral("MediaPedidos"))->setText(Valor2(r.media));
}

void TFHistoricoCli::MontaPedidos()
{
    // The period runs from the registration date to today, within the branch scope.
    MostraCompras(TContasHistoricoCli(m_conexao).FPedidos(EmpresaEscopo(), Cliente(), m_cadastro, QDate::currentDate()));
}

void TFHistoricoCli::MontaOrcamentos()
{
    const TComprasHistoricoCli c =
        TContasHistoricoCli(m_conexao).FOrcamentosFechados(EmpresaEscopo(), Cliente(), m_cadastro, QDate::currentDate());
    // An empty quote summary leaves the figures blank and LbMedia's text unchanged.
    if (!c.Resumo.vazio)
        MostraCompras(c);
}

void TFHistoricoCli::MostraCompras(const TComprasHistoricoCli& c)
{
    MostraResumo(*this, c.Resumo);
    // The label names the average the query used, so the value beside it reads correctly.
    LbMedia->setText(c.Ultimos3Meses ? QStringLiteral("Média (3 meses)") : QStringLiteral("Média Mensal"));
    Caixa(QStringLiteral("MediaMensal"))->setText(Valor2(c.MediaMensal));
}

void TFHistoricoCli::MudaMedia(const QString& valor)
{
    // Writes the choice, then recomputes both the figures and the arrears so that the new average
    // shows at once.
    Consultas().GravaMedia3Meses(valor);
    MostraHistoricoEAtrasos();
}

void TFHistoricoCli::MostraHistoricoEAtrasos()
{
    PMontaHistorico();
    btAtrasosClick();
}

// ---------------------------------------------------------------- overdue

void TFHistoricoCli::btAtrasosClick()
{
    // The average, largest arrear and document go blank, while the protest and notary boxes are
    // reset to a zero count and a zero value.
    for (const QString& n : {QStringLiteral("MediaAtraso"), QStringLiteral("MaiorAtraso"), QStringLiteral("Documento")})
        Caixa(n)->clear();
    for (const QString& n : {QStringLiteral("Protesto"), QStringLiteral("Cartorio")}) {
        Caixa(n + QStringLiteral("Qtde"))->setText(QStringLiteral("0"));
        Caixa(n + QStringLiteral("Valor"))->setText(Valor2(0));
    }
    if (Cliente().isEmpty())
        return;
    LbAguarde->show();
    // repaint paints the notice at once, because the queries below run before control returns to
    // the event loop.
    LbAguarde->repaint();
    // Arrears first, then the cheque summary; both results are lists of box name and text that
    // MostraCaixas applies.
    MostraCaixas(FCaixasAtrasosHistoricoCli(TContasHistoricoCli(m_conexao).FAtrasos(Cliente())));
    PMontaResumoCheques();
    LbAguarde->hide();
}

QDate TFHistoricoCli::FDataReferenciaCheques() const
{
    // Falls back to today when the login has no valid movement date.
    QDate data = LoginContext().DataMovimentoData();
    if (!data.isValid())
        data = QDate::currentDate();
    const QVariant dias = Consultas().DiasSegurancaCheque();
    // A null setting adds nothing; e.g. a movement date on the 10th with 5 safety days gives the
    // 15th.
    return dias.isNull() ? data : data.addDays(dias.toInt());
}

void TFHistoricoCli::PMontaResumoCheques()
{
    MostraCaixas(FCaixasChequesHistoricoCli(
        TContasHistoricoCli(m_conexao).FResumoCheques(Cliente(), FDataReferenciaCheques())));
}

void TFHistoricoCli::MostraCaixas(const QList<std::pair<QString, QString>>& caixas)
{
    // Every name must be a box in m_caixas, because Caixa returns null for any other name.
    for (const auto& [nome, texto] : caixas)
        Caixa(nome)->setText(texto);
}

void PInstalaHistoricoCliente()
{
    // Each call of the factory builds a new frame under the given parent and connection.
    DefineFabricaHistoricoCliente(
        [](QWidget* pai, TConexao* conexao) -> IHistoricoCliente* { return new TFHistoricoCli(pai, conexao); });
}
