/*
 * Runs the sales closing report window, which takes a period, a branch range (or the only branch)
 * and an optional user, validates them, asks how to output, and prints. BtImprimirClick fixes the
 * branch range into m_empresaIni/m_empresaFim before calling PImprime. PImprime opens one read
 * transaction, runs the order query built by TPedidosFechamento and walks it twice: once to size
 * the progress bar, then again to feed each order to TCorpoRelFechaVd. That object prints each
 * order and keeps running sums across orders; Totais and FormasPagamento print those sums after
 * the last order, followed by the unbilled orders and the group and service sums. Windows opened
 * through Abre share one static guarded pointer.
 */
#include "sales/printing/closing/RelFechaVd.h"
#include "sales/printing/closing/ConsultasRelFechaVd.h"
#include "sales/printing/closing/PedidosFechamento.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/Componentes.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "printing/TelaImp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// A function-local static QPointer: it reads null once the window is deleted, so Abre can tell
// whether one still exists.
QPointer<TFRelFechaVd>& Global()
{
    static QPointer<TFRelFechaVd> janela;
    return janela;
}

TConexao* Conexao() { return TFrmBasico::ConexaoPrincipal(); }

// Num gives the fixed-width figure used in columns; Curto trims it for use inside running text
// such as the payment line.
QString Num(double v) { return TPrintFast::FFormataNumero(QStringLiteral("##,###,##0.00"), v); }
QString Curto(double v) { return TPrintFast::FFormataNumero(QStringLiteral("#,##0.00"), v).trimmed(); }

// A null field counts as 0, so sums and formatted figures never meet a null.
double Val(TQueryBdeDbExpress& q, const char* c)
{
    TField& f = q.FieldByName(QString::fromLatin1(c));
    return f.IsNull() ? 0 : f.AsFloat();
}

// Fields are read as trimmed text, so a blank code compares equal to an empty string.
QString Txt(TQueryBdeDbExpress& q, const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); }


// The period, the branch range and the user; a single branch shows its
// label instead of the range.
const TItemPagina kFiltrosRelFechaVd[] = {
    {TDefRotulo(QStringLiteral("LbEmpresa")).Oculto(), {0, 0, 1, 4}},
    {TDefCampo(QStringLiteral("Período"), QStringLiteral("DataIni")).Data(), {1, 0}},
    {TDefCampo(QString(), QStringLiteral("DataFim")).Data(), {1, 2}},
    {TDefRotulo(QStringLiteral("LbFaixaEmpresas"), QStringLiteral("Empresa")), {2, 0}},
    {TDefCampo(QString(), QStringLiteral("CodEmpresa1")).Tamanho(2), {2, 1}},
    {TDefCombo(QString(), QStringLiteral("MostraCodEmpresa1"), {}, {}), {2, 2}},
    {TDefCampo(QString(), QStringLiteral("CodEmpresa2")).Tamanho(2), {3, 1}},
    {TDefCombo(QString(), QStringLiteral("MostraCodEmpresa2"), {}, {}), {3, 2}},
    {TDefCampo(QStringLiteral("Usuário"), QStringLiteral("Usuario")), {4, 0, 1, 2}},
};
// Column 0 is left empty and stretched in the constructor, which pushes the three buttons to the
// right.
const TItemPagina kBotoesRelFechaVd[] = {
    {TDefBotao(QStringLiteral("&Imprimir"), QStringLiteral("BtImprimir")).SemFoco(), {0, 1}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")).SemFoco(), {0, 2}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")).SemFoco(), {0, 3}},
};
} // namespace

TFRelFechaVd::TFRelFechaVd(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FRelFechaVd"));
    setWindowTitle(QStringLiteral("Relatório de Fechamento de Vendas"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    v->addLayout(g);
    QLabel* rotuloEmpresa = nullptr;
    // rotuloEmpresa receives the range label only so it can be hidden when there is a single
    // branch.
    AtribuiDeclarados(TDeclaraPagina(g).Declara(kFiltrosRelFechaVd), {"LbEmpresa", "DataIni", "DataFim", "LbFaixaEmpresas", "CodEmpresa1", "MostraCodEmpresa1", "CodEmpresa2", "MostraCodEmpresa2", "Usuario"}, LbEmpresa, DataIni, DataFim, rotuloEmpresa, CodEmpresa1,
                      MostraEmpresa1, CodEmpresa2, MostraEmpresa2, Usuario);
    auto* botoes = new QGridLayout;
    v->addLayout(botoes);
    ATRIBUI_DECLARADOS(TDeclaraPagina(botoes).Declara(kBotoesRelFechaVd), BtImprimir, BtLimpar, BtSair);
    botoes->setColumnStretch(0, 1);
    BarraStatus = new QStatusBar(this);
    BarraStatus->setSizeGripEnabled(false);
    BarraStatus->showMessage(QStringLiteral("Fechamento de Vendas"));
    Gauge = new QProgressBar(this);
    Gauge->setTextVisible(false);
    Gauge->setFixedHeight(15);
    BarraStatus->addPermanentWidget(Gauge, 1);
    v->addWidget(BarraStatus);
    connect(BtImprimir, &QPushButton::clicked, this, [this] { BtImprimirClick(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { BtLimparClick(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { close(); });

    int quantas = 0;
    QString unica, nomeUnica;
    // Each combo starts with an empty item whose data is empty, so a findData miss (-1) clamped by
    // qMax lands on it and shows no name.
    for (QComboBox* c : {MostraEmpresa1, MostraEmpresa2})
        c->addItem(QString(), QString());
    // Counts the branches while filling both combos. After the loop, unica and nomeUnica hold the
    // last branch, which is the only one when quantas is 1.
    for (const auto& [codigo, nome] : TConsultasRelFechaVd(Conexao()).FFiliais()) {
        ++quantas;
        unica = codigo;
        nomeUnica = nome;
        for (QComboBox* c : {MostraEmpresa1, MostraEmpresa2})
            c->addItem(nomeUnica, unica);
    }
    // Typing a code selects the matching combo item, or the empty one if there is no match.
    // Picking an item writes its code into the field, whose textChanged then selects the same item
    // again.
    for (auto [e, c] : {std::pair{CodEmpresa1, MostraEmpresa1}, std::pair{CodEmpresa2, MostraEmpresa2}}) {
        connect(e, &QLineEdit::textChanged, c, [c](const QString& t) { c->setCurrentIndex(qMax(0, c->findData(t.trimmed()))); });
        connect(c, &QComboBox::activated, e, [c, e](int i) { e->setText(c->itemData(i).toString()); });
    }
    // A single branch: its label instead of the range.
    m_umaFilial = quantas == 1;
    // With one branch the range widgets are hidden, and BtImprimirClick reads that branch's code
    // back from LbEmpresa.
    if (m_umaFilial) {
        LbEmpresa->setText(QStringLiteral("Empresa ") + unica + QStringLiteral(" - ") + nomeUnica);
        LbEmpresa->show();
        for (QWidget* w : {static_cast<QWidget*>(rotuloEmpresa), static_cast<QWidget*>(CodEmpresa1),
                           static_cast<QWidget*>(CodEmpresa2), static_cast<QWidget*>(MostraEmpresa1),
                           static_cast<QWidget*>(MostraEmpresa2)})
            w->hide();
    }
}

TFRelFechaVd::~TFRelFechaVd()
{
    // The static pointer is cleared only if it still points at this window, so it never dangles.
    if (Global() == this)
        Global() = nullptr;
}

TFRelFechaVd* TFRelFechaVd::Abre(QWidget* pai)
{
    // Only one window exists at a time. WA_DeleteOnClose deletes it on close, so the next Abre
    // builds a fresh one.
    if (!Global()) {
        Global() = new TFRelFechaVd(pai);
        Global()->setAttribute(Qt::WA_DeleteOnClose);
    }
    Global()->MostraFilho();
    Global()->raise();
    return Global();
}

TFRelFechaVd* TFRelFechaVd::Existente() { return Global(); }

void TFRelFechaVd::closeEvent(QCloseEvent* evento)
{
    // Cleared here as well as in the destructor, so Abre called before the deferred deletion
    // builds a new window.
    if (Global() == this)
        Global() = nullptr;
    TFrmChildBasico::closeEvent(evento);
}

bool TFRelFechaVd::TrataTecla(QKeyEvent* evento)
{
    QWidget* c = ControleDaTecla();
    const int k = evento->key();
    // Escape is left to an open drop-down list first. Otherwise it clears a filled form, or closes
    // the window if the first branch code is empty.
    if (k == Qt::Key_Escape) {
        if (FListaAberta(this))
            return false;
        if (!CodEmpresa1->text().trimmed().isEmpty())
            BtLimparClick();
        else
            close();
        return true;
    }
    // Enter on a branch field validates it first. A refusal consumes the key, so the base handling
    // does not run and the field keeps focus.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        bool passa = true;
        if (c == CodEmpresa1 || c == MostraEmpresa1)
            passa = FValidaEmpresa(CodEmpresa1, MostraEmpresa1, true);
        else if (c == CodEmpresa2 || c == MostraEmpresa2)
            passa = FValidaEmpresa(CodEmpresa2, MostraEmpresa2, false);
        else if (c == DataIni && !DataIni->text().trimmed().isEmpty() && DataIni->DataValor().isValid())
            passa = true;
        if (!passa)
            return true;
    }
    return TFrmChildBasico::TrataTecla(evento);
}

// An empty code is accepted here: BtImprimirClick later treats it as the open end of the range.
bool TFRelFechaVd::FValidaEmpresa(QLineEdit* campo, QComboBox* lista, bool primeira)
{
    if (campo->text().trimmed().isEmpty())
        return true;
    // The code is normalized to two characters before the lookup, and the normalized text is what
    // the combo and the range test see.
    campo->setText(ZeroEsquerda(campo->text().trimmed(), 2));
    if (TConsultasRelFechaVd(Conexao()).FFilialCadastrada(campo->text())) {
        lista->setCurrentIndex(qMax(0, lista->findData(campo->text())));
        // This is a string comparison, so it follows numeric order only when both codes have the
        // same width: "09" < "10", but "9" > "10".
        if (!CodEmpresa1->text().trimmed().isEmpty() && !CodEmpresa2->text().trimmed().isEmpty() &&
            CodEmpresa2->text() < CodEmpresa1->text()) {
            MsgInformacao(QStringLiteral("A 2ª empresa ou filial não pode ser inferior a 1ª!"), QStringLiteral("Informação"));
            campo->clear();
            campo->setFocus();
            return false;
        }
        return true;
    }
    // An unknown code is cleared and gets the focus back, so the refusal leaves nothing invalid in
    // the field.
    MsgInformacao(primeira ? QStringLiteral("Empresa não Cadastrada !") : QStringLiteral("Empresa não Cadastrada!"),
                  QStringLiteral("Informação"));
    campo->clear();
    campo->setFocus();
    return false;
}

bool TFRelFechaVd::FValidaDatas()
{
    // Both dates are checked, each in its turn; either refusal stops.
    if (DataIni->text().trimmed().isEmpty() || DataIni->text().trimmed() == QLatin1String("/  /"))
        DataIni->setText(QStringLiteral("01/01/1950"));
    // An empty or blank-mask date becomes a far bound (01/01/1950 for the start, 01/01/2999 for
    // the end), so a missing date leaves that end of the period open.
    if (DataFim->text().trimmed().isEmpty() || DataFim->text().trimmed() == QLatin1String("/  /"))
        DataFim->setText(QStringLiteral("01/01/2999"));
    // The && runs the "Fim" check only after the "Ini" check passes.
    return ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                             QStringLiteral("Ini"), true) &&
           ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                             QStringLiteral("Fim"), true);
}

void TFRelFechaVd::BtLimparClick()
{
    // Clears every filter and the progress bar. Focus goes to the first visible field, which is
    // the start date when the branch fields are hidden.
    CodEmpresa1->clear();
    CodEmpresa2->clear();
    MostraEmpresa1->setCurrentIndex(0);
    MostraEmpresa2->setCurrentIndex(0);
    DataIni->clear();
    DataFim->clear();
    Usuario->clear();
    Gauge->reset();
    (m_umaFilial ? static_cast<QWidget*>(DataIni) : static_cast<QWidget*>(CodEmpresa1))->setFocus();
}

void TFRelFechaVd::BtImprimirClick()
{
    // Dates are fixed first, because the later steps read DataIni and DataFim as already
    // defaulted.
    if (!FValidaDatas())
        return;
    if ((!CodEmpresa1->text().trimmed().isEmpty() && !FValidaEmpresa(CodEmpresa1, MostraEmpresa1, true)) ||
        (!CodEmpresa2->text().trimmed().isEmpty() && !FValidaEmpresa(CodEmpresa2, MostraEmpresa2, false)))
        return;
    // Cancelling here leaves the form untouched, so the user can change the filter and try again.
    const TRespostaImpressao resposta = FPerguntaImpressao(this, Conexao(), QStringLiteral("FRelFechaVd"));
    if (resposta == TRespostaImpressao::Cancela)
        return;
    TPrintFast pf;
    pf.setObjectName(QStringLiteral("PFRelFechaVd"));
    pf.Preview = resposta == TRespostaImpressao::Visualiza;
    pf.PageHeader = true;
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, Conexao());
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, Conexao());
    // When the configuration refuses, nothing is printed and the form keeps its values.
    if (!ConfiguraPrintFast(pf, QStringLiteral("FRelFechaVd"), relatorP, rlPadrao))
        return;
    // A saved page file asked for is printed again as it stands.
    if (pf.ReimprimeArquivo) {
        pf.PReimprimePaginas();
        return;
    }
    // The line width in characters; the dashed separators in the body are drawn this long.
    pf.PageWidth = 82;
    if (m_umaFilial) {
        // LbEmpresa reads "Empresa " plus the code plus " - " plus the name. The 8-character
        // prefix makes mid(8, 2) the code: "Empresa 03 - X" gives "03".
        m_empresaIni = m_empresaFim = LbEmpresa->text().mid(8, 2);
    } else {
        // An empty bound becomes "00" or "99", so a blank range covers every two-character code.
        // The defaults stay visible in the fields.
        if (CodEmpresa1->text().trimmed().isEmpty())
            CodEmpresa1->setText(QStringLiteral("00"));
        if (CodEmpresa2->text().trimmed().isEmpty())
            CodEmpresa2->setText(QStringLiteral("99"));
        m_empresaIni = CodEmpresa1->text();
        m_empresaFim = CodEmpresa2->text();
    }
    // Every return after this point restores the cursor: the no-data path, the catch and the
    // normal end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool iniciado = false;
    try {
        // An empty result stops here, with a message, before any report output has started.
        const bool ha = TConsultasRelFechaVd(Conexao()).FHaPedidos(m_empresaIni, m_empresaFim, FTextoParaData(DataIni->text()),
                                                                   FTextoParaData(DataFim->text()), Usuario->text());
        if (!ha) {
            QApplication::restoreOverrideCursor();
            MsgInformacao(QStringLiteral("Não foram encontrados dados para serem exibidos!"), QStringLiteral("Informação"));
            return;
        }
        iniciado = true;
        PImprime(pf);
    } catch (const std::exception& e) {
        // Output started only if PImprime was reached. A new page and a finish then close the
        // partial report before the error is shown.
        if (iniciado) {
            pf.PNovaPagina();
            pf.PFinalizaRelatorio();
        }
        QApplication::restoreOverrideCursor();
        MsgErro(QString::fromUtf8(e.what()));
        return;
    }
    QApplication::restoreOverrideCursor();
    // The form is cleared only after a finished report; errors and the no-data case keep the
    // filter.
    BtLimparClick();
}

namespace {

// The body of the closing report: one block per billed order, then the
// totals, the payment kinds, the unbilled orders and the group and service
// sums. Keeps the sums from order to order.
class TCorpoRelFechaVd
{
public:
    // Whether the FINANCIAMENTO table exists is checked once here. The login branch in empresa is
    // the one used for every serial-number lookup, not the order's own branch.
    TCorpoRelFechaVd(TPrintFast& pf, TConsultasRelFechaVd& consultas)
        : pf(pf), consultas(consultas), empresa(LoginContext().CodEmpresa),
          temFinanciamento(consultas.FExisteTabela(QStringLiteral("FINANCIAMENTO")))
    {
    }

    // One order of the list; unbilled orders and exchanges only add up.
    void Pedido(TQueryBdeDbExpress& q)
    {
        // Unbilled orders are left to NaoFaturados, which prints them from a query of its own.
        if (Txt(q, "FATURADO") == QLatin1String("N"))
            return;
        // An exchange tied to a sale is not printed: only its total is added to trocas, which
        // Totais prints.
        if (!Txt(q, "CODPEDIDOVENDA").isEmpty()) {
            trocas += Val(q, "TOTALPEDIDO");
            return;
        }
        const QString emp = Txt(q, "CODEMPRESA"), tipo = Txt(q, "TIPOPEDIDO"), pedido = Txt(q, "CODPEDIDO"),
                      cli = Txt(q, "CODCLIENTE");
        LinhaPedido(q);
        pf.PImprimeColuna(QString(), QString(), 0, true);
        // The payment of the order.
        TPagamento pg;
        // Financing runs first and assigns pg.Valor, while Fechamento only adds to or subtracts
        // from it; reversing the two would lose the closing amounts.
        if (temFinanciamento)
            Financiamento(emp, tipo, pedido, pg);
        // The closing row also supplies the discount and surcharge columns. Without it those two
        // columns stay blank and only the financed part (if any) is paid.
        TQueryBdeDbExpress& e = consultas.Encefat(emp, tipo, pedido);
        const bool temEncefat = !e.IsEmpty();
        if (temEncefat)
            Fechamento(e, emp, tipo, pedido, pg);
        // The order total feeds the "TOT. LIQUIDO" column (23), and the payment sum feeds "TOT.
        // BRUTO" (68), matching ColHeader2.
        const double totalPedido = Val(q, "TOTALPEDIDO");
        liquido += totalPedido;
        pf.PImprimeColuna(QString(), Num(totalPedido), 23, false);
        if (temEncefat) {
            pf.PImprimeColuna(QString(), Num(Val(e, "VLRDESCONTO")), 40, false);
            pf.PImprimeColuna(QString(), Num(Val(e, "VLRACRESCIMO")), 55, false);
        }
        pf.PImprimeColuna(QString(), Num(pg.Valor), 68, true);
        bruto += pg.Valor;
        // Serial numbers of the order's own items are looked up under the order's type.
        ListaItens(emp, tipo, pedido, cli, tipo, true, QString());
        pf.PImprimeColuna(QString(), QStringLiteral("FORMAS PGTO."), 0, false);
        pf.PImprimeColuna(QString(), pg.Texto, 20, true);
        const QString troca = Txt(q, "CODPEDIDOTROCA");
        if (!troca.isEmpty()) {
            // Exchange items come from order troca, and their serial numbers are looked up under
            // type "09".
            ListaItens(emp, tipo, troca, cli, QStringLiteral("09"), true, QStringLiteral("TROCA"));
            pf.PImprimeColuna(QString(), QStringLiteral("TOTAL TROCA"), 0, false);
            pf.PImprimeColuna(QString(), Num(Val(q, "DESCONTOTROCA")), 68, true);
        }
        // The instalment line appears only for a financed order with a positive count, e.g.
        // "Parcelas: 10 de 150,00".
        if (pg.NumParc > 0)
            pf.PImprimeColuna(QString(),
                              QStringLiteral("Parcelas: ") + QString::number(pg.NumParc) + QStringLiteral(" de ") +
                                  Curto(pg.Mensalidade),
                              0, true);
        // A dashed line of PageWidth characters closes each order's block.
        pf.PImprimeColuna(QString(), QString(pf.PageWidth, QLatin1Char('-')), 0, true);
        pf.PImprimeColuna(QString(), QString(), 0, true);
    }

    // The period's totals less its purchases.
    void Totais(double valorCompras)
    {
        // With no second value the amount ends the line; otherwise the second value, at colB, ends
        // it.
        auto totalLinha = [this](const QString& rotulo, double a, int colA, const QString& b = QString(), int colB = -1) {
            pf.PImprimeColuna(QString(), rotulo, 5, false);
            pf.PImprimeColuna(QString(), Num(a), colA, colB < 0);
            if (colB >= 0)
                pf.PImprimeColuna(QString(), b, colB, true);
        };
        totalLinha(QStringLiteral("Total"), liquido, 23, Num(bruto), 68);
        // The format puts a literal minus sign before the purchases figure, which is printed under
        // both the net and the gross columns.
        const QString menosCompras = TPrintFast::FFormataNumero(QStringLiteral("\"-\"#,###,##0.00"), valorCompras);
        pf.PImprimeColuna(QString(), QStringLiteral("Total de Compras"), 5, false);
        pf.PImprimeColuna(QString(), menosCompras, 21, false);
        pf.PImprimeColuna(QString(), menosCompras, 66, true);
        // Purchases come off both sums: net 1000 and gross 1050 with purchases 200 print a Total
        // Geral of 800 and 850.
        liquido -= valorCompras;
        bruto -= valorCompras;
        totalLinha(QStringLiteral("Total Geral"), liquido, 23, Num(bruto), 68);
        totalLinha(QStringLiteral("Total de Trocas"), trocas, 23);
        pf.PImprimeColuna(QString(), QString(20, QLatin1Char(' ')), 0, true);
    }

    // Payment kinds.
    void FormasPagamento()
    {
        // Card agreements come first in the order they were first met, then the four fixed kinds,
        // then the finance companies in first-met order. The QMaps alone would sort by code.
        QVector<QPair<QString, double>> formas;
        for (const QString& c : std::as_const(ordemCartoes))
            formas << porCartao.value(c);
        // Dinheiro is net of change, as accumulated in Fechamento.
        formas << qMakePair(QStringLiteral("Dinheiro"), dinheiro) << qMakePair(QStringLiteral("Receber"), receber)
               << qMakePair(QStringLiteral("Cheque"), cheques) << qMakePair(QStringLiteral("Cheque Pre"), pre);
        for (const QString& c : std::as_const(ordemFinanceiras))
            formas << porFinanceira.value(c);
        pf.PImprimeColuna(QString(), QStringLiteral("Total Formas PGTO"), 0, false);
        for (const auto& [descricao, valor] : std::as_const(formas)) {
            pf.PImprimeColuna(QString(), descricao, 20, false);
            pf.PImprimeColuna(QString(), Num(valor), 52, true);
        }
    }

    // Orders still unbilled (whatever the user filter).
    void NaoFaturados(TQueryBdeDbExpress& abertos)
    {
        // Without unbilled orders the whole section, header included, is left out.
        if (abertos.IsEmpty())
            return;
        pf.PImprimeColuna(QString(), QString(), 0, true);
        pf.PImprimeColuna(QString(), QStringLiteral("PEDIDOS NAO FATURADOS"), 0, true);
        pf.PImprimeColuna(QString(), QString(), 0, true);
        pf.PImprimeColuna(QString(), QStringLiteral("DATA PEDIDO TIPO       PEDIDO   CLIENTE                                      "
                                                    "TOTAL"),
                          0, true);
        pf.PImprimeColuna(QString(), QString(pf.PageWidth, QLatin1Char('-')), 0, true);
        double naoFaturados = 0;
        // The query is walked once to its end, printing each order with its total at column 72 and
        // its items without serial numbers.
        for (; !abertos.Eof(); abertos.Next()) {
            TQueryBdeDbExpress& q = abertos;
            LinhaPedido(q);
            pf.PImprimeColuna(QString(), Num(Val(q, "TOTALPEDIDO")), 72, true);
            naoFaturados += Val(q, "TOTALPEDIDO");
            ListaItens(Txt(q, "CODEMPRESA"), Txt(q, "TIPOPEDIDO"), Txt(q, "CODPEDIDO"), Txt(q, "CODCLIENTE"), QString(),
                       false, QString());
        }
        pf.PImprimeColuna(QString(), QString(), 0, true);
        pf.PImprimeColuna(QString(), QStringLiteral("TOTAL DE PEDIDOS NAO FATURADOS") + Num(naoFaturados), 0, true);
    }

    // Sales by product group and by service.
    void GruposServicos(TQueryBdeDbExpress& grupos, TQueryBdeDbExpress& servicos)
    {
        pf.PImprimeColuna(QString(), QString(20, QLatin1Char(' ')), 0, true);
        // The last argument ends the header line only when there are no rows; otherwise the first
        // row continues the same line from column 20.
        pf.PImprimeColuna(QString(), QStringLiteral("Vendas por grupo"), 0, grupos.IsEmpty());
        for (; !grupos.Eof(); grupos.Next()) {
            const QString codigo = Txt(grupos, "CODGRUPO");
            if (codigo.isEmpty()) {
                pf.PImprimeColuna(QString(), QStringLiteral("???"), 20, false);
            } else {
                pf.PImprimeColuna(QString(), codigo, 20, false);
                pf.PImprimeColuna(QString(), Txt(grupos, "DESCRICAO"), 25, false);
            }
            pf.PImprimeColuna(QString(), Num(Val(grupos, "SOMA")), 52, true);
        }
        pf.PImprimeColuna(QString(), QStringLiteral("Totais por serviço"), 0, servicos.IsEmpty());
        for (; !servicos.Eof(); servicos.Next()) {
            pf.PImprimeColuna(QString(), Txt(servicos, "CODPROD"), 20, false);
            pf.PImprimeColuna(QString(), Txt(servicos, "DESCRICAO"), 28, false);
            pf.PImprimeColuna(QString(), Num(Val(servicos, "SOMA")), 52, true);
        }
    }

private:
    // The payment of one order: the amount paid, the text of the "FORMAS PGTO." line, and the
    // instalment count and value when financed.
    struct TPagamento {
        double Valor = 0;
        QString Texto;
        int NumParc = 0;
        double Mensalidade = 0;
    };

    // A card's first sight records its label with a zero sum and its place in the printing order;
    // every call then adds v.
    void SomaCartao(const QString& codigo, const QString& nome, double v)
    {
        if (!porCartao.contains(codigo)) {
            porCartao.insert(codigo, {QStringLiteral("Convênio ") + nome, 0});
            ordemCartoes << codigo;
        }
        porCartao[codigo].second += v;
    }

    // Prints the start of an order line at the columns of ColHeader1. The client name is the first
    // field of the client lookup, cut to 30 characters, and left blank when no client is found.
    void LinhaPedido(TQueryBdeDbExpress& q)
    {
        pf.PImprimeColuna(QString(), q.FieldByName(QStringLiteral("DATAPEDIDO")).AsDateTime().date().toString(
                                         QStringLiteral("dd/MM/yyyy")),
                          0, false);
        pf.PImprimeColuna(QString(), Txt(q, "TIPOPEDIDO"), 12, false);
        pf.PImprimeColuna(QString(), Txt(q, "CODPEDIDO"), 23, false);
        pf.PImprimeColuna(QString(), Txt(q, "CODCLIENTE"), 32, false);
        TQueryBdeDbExpress& c = consultas.Cliente(Txt(q, "CODCLIENTE"));
        pf.PImprimeColuna(QString(), c.IsEmpty() ? QString() : c.DataSet()->Fields(0).AsString().left(30), 41, false);
    }

    // The items of an order, with their serial numbers of the movement type.
    bool ListaItens(const QString& emp, const QString& tipo, const QString& pedido, const QString& cli,
                    const QString& tipoSerie, bool comSeries, const QString& titulo)
    {
        TQueryBdeDbExpress& i = consultas.Itens(emp, tipo, pedido, cli);
        if (i.IsEmpty())
            return false;
        struct TItem {
            QString cod, desc;
            double qt, preco;
        };
        // All items are read before any is printed, so the serial-number lookups in the printing
        // loop run only after the item cursor has been fully walked.
        QVector<TItem> lista;
        for (; !i.Eof(); i.Next())
            lista.append({Txt(i, "CODPROD"), i.FieldByName(QStringLiteral("DESCRICAO")).AsString().left(50),
                          Val(i, "QTDEUNIDPADRAO"), Val(i, "PRECOUNIT")});
        pf.PImprimeColuna(QString(), QString(), 0, true);
        if (!titulo.isEmpty())
            pf.PImprimeColuna(QString(), titulo, 0, true);
        pf.PImprimeColuna(QString(), QStringLiteral("PRODUTO                                                QUANTIDADE    "
                                                    "PRECO UNIT."),
                          0, true);
        for (const TItem& it : lista) {
            pf.PImprimeColuna(QString(), it.cod + QStringLiteral(" - ") + it.desc, 0, false);
            pf.PImprimeColuna(QString(), Num(it.qt), 52, false);
            pf.PImprimeColuna(QString(), Num(it.preco), 66, true);
            if (comSeries)
                ListaSeries(it.cod, tipoSerie, pedido);
        }
        return true;
    }

    void ListaSeries(const QString& produto, const QString& tipoSerie, const QString& pedido)
    {
        // Serial numbers are found by the login branch, the product, the movement type and the
        // order number.
        TQueryBdeDbExpress& s = consultas.Series(empresa, produto, tipoSerie, pedido);
        QStringList numeros;
        for (; !s.Eof(); s.Next())
            numeros << Txt(s, "NUMSERIE");
        // Two numbers per line, at columns 36 and 60, with the label only on the first line. Three
        // numbers print as label, n0, n1, then a second line holding n2 alone, which ends it.
        for (int n = 0; n < numeros.size(); n += 2) {
            if (n == 0)
                pf.PImprimeColuna(QString(), QStringLiteral("SÉRIE(S)"), 12, false);
            pf.PImprimeColuna(QString(), numeros[n], 36, n + 1 >= numeros.size());
            if (n + 1 < numeros.size())
                pf.PImprimeColuna(QString(), numeros[n + 1], 60, true);
        }
    }

    // The financed part of the payment.
    void Financiamento(const QString& emp, const QString& tipo, const QString& pedido, TPagamento& pg)
    {
        // Without a financing row the order has no financed part, and the payment is left at zero.
        auto f = consultas.Financiamento(emp, pedido, tipo);
        if (f->IsEmpty())
            return;
        pg.NumParc = f->FieldByName(QStringLiteral("NUMPARC")).AsInteger();
        pg.Mensalidade = Val(*f, "VALORMENSALIDADE");
        // Instalments times value plus insurance: 10 × 150.00 + 30.00 gives 1530.00.
        const double v = pg.NumParc * pg.Mensalidade + Val(*f, "SEGUROFINANCIAMENTO");
        pg.Valor = v;
        const QString cod = Txt(*f, "CODFINANCEIRA");
        pg.Texto += Curto(v) + QStringLiteral(" Financ. ") + Txt(*f, "FINANCEIRA") + QStringLiteral(" - ") + Txt(*f, "CODPLANO");
        // A finance company is labelled and placed in the printing order on first sight; later
        // orders only add to its sum.
        if (!porFinanceira.contains(cod)) {
            porFinanceira.insert(cod, {QStringLiteral("Financeira ") + Txt(*f, "FINANCEIRA"), 0});
            ordemFinanceiras << cod;
        }
        porFinanceira[cod].second += v;
        financiado += v;
    }

    // The payment kinds of the order's closing.
    void Fechamento(TQueryBdeDbExpress& e, const QString& emp, const QString& tipo, const QString& pedido, TPagamento& pg)
    {
        // Each kind counts only when positive, except the agreement, which counts whenever
        // CONVENIO is set. Each kind adds to pg.Valor, to its running total and to the payment
        // text.
        const QString convenio = Txt(e, "CONVENIO");
        const double vlrConvenio = Val(e, "VLRCONVENIO"), vlrDinheiro = Val(e, "VLRDINHEIRO"), vlrTroco = Val(e, "VLRTROCO"),
                     vlrReceber = Val(e, "VLRRECEBER"), vlrCheque = Val(e, "VLRCHEQUE"), vlrPre = Val(e, "VLRCHPREDATADO");
        if (!convenio.isEmpty()) {
            pg.Valor += vlrConvenio;
            convenios += vlrConvenio;
            Convenios(convenio, vlrConvenio, emp, tipo, pedido, pg);
        }
        // Change is subtracted from the cash total: 100 in cash with 20 in change adds 80 to
        // dinheiro. The order's pg.Valor also ends 80 lower than the sum after the change step
        // below.
        if (vlrDinheiro > 0) {
            pg.Valor += vlrDinheiro;
            pg.Texto += Curto(vlrDinheiro) + QStringLiteral(" Dinheiro  ");
            dinheiro += vlrDinheiro - vlrTroco;
        }
        if (vlrReceber > 0) {
            pg.Valor += vlrReceber;
            receber += vlrReceber;
            pg.Texto += Curto(vlrReceber) + QStringLiteral(" Receber  ");
        }
        if (vlrCheque > 0) {
            pg.Valor += vlrCheque;
            cheques += vlrCheque;
            pg.Texto += Curto(vlrCheque) + QStringLiteral(" Cheque  ");
        }
        if (vlrPre > 0) {
            pg.Valor += vlrPre;
            pre += vlrPre;
            pg.Texto += Curto(vlrPre) + QStringLiteral(" Cheque Pre  ");
        }
        // Change comes off the amount paid, not off any single kind.
        if (vlrTroco > 0) {
            pg.Valor -= vlrTroco;
            pg.Texto += Curto(vlrTroco) + QStringLiteral(" Troco  ");
        }
    }

    // The agreement cards of the order: its own list, or the closing's card.
    void Convenios(const QString& convenio, double vlrConvenio, const QString& emp, const QString& tipo,
                   const QString& pedido, TPagamento& pg)
    {
        // Without a per-order card list, the whole vlrConvenio is booked to the closing's card,
        // named from the agreement lookup. Otherwise each listed card is booked with its own
        // VALOR, while pg.Valor has already received vlrConvenio in Fechamento.
        TQueryBdeDbExpress& ce = consultas.ConveniosEncefat(emp, tipo, pedido);
        if (ce.IsEmpty()) {
            TQueryBdeDbExpress& k = consultas.Convenio(convenio);
            const QString nome = k.IsEmpty() ? QString() : k.DataSet()->Fields(0).AsString().trimmed();
            SomaCartao(convenio, nome, vlrConvenio);
            pg.Texto += Curto(vlrConvenio) + QStringLiteral(" Convenio ") + nome + QStringLiteral("  ");
            return;
        }
        for (; !ce.Eof(); ce.Next()) {
            SomaCartao(Txt(ce, "CONVENIO"), Txt(ce, "NOME"), Val(ce, "VALOR"));
            pg.Texto += Curto(Val(ce, "VALOR")) + QStringLiteral(" Convenio ") + Txt(ce, "NOME") + QStringLiteral("  ");
        }
    }

    TPrintFast& pf;
    TConsultasRelFechaVd& consultas;
    const QString empresa;
    const bool temFinanciamento;
    // Running sums over every printed order, kept until Totais and FormasPagamento print them;
    // Totais changes liquido and bruto.
    double liquido = 0, bruto = 0, trocas = 0, financiado = 0, convenios = 0, dinheiro = 0, receber = 0, cheques = 0, pre = 0;
    // Sums per finance company and per card, keyed by code, each holding its printed label and its
    // amount.
    QMap<QString, QPair<QString, double>> porFinanceira, porCartao;
    QStringList ordemFinanceiras, ordemCartoes;
};

} // namespace

// Needs m_empresaIni/m_empresaFim set and the dates already defaulted, as BtImprimirClick does
// before calling it. The period is read back from the date fields.
void TFRelFechaVd::PImprime(TPrintFast& pf)
{
    const QDate ini = FTextoParaData(DataIni->text()), fim = FTextoParaData(DataFim->text());
    // One read transaction for the whole report: a statement of its own per
    // lookup would end (and write) a transaction for every order.
    TTransacao leitura(Conexao());
    pf.HeaderData.Title1 = QStringLiteral("RELATORIO DE FECHAMENTO DE VENDAS");
    pf.HeaderData.Title2 = QStringLiteral("PERIODO: ") + DataIni->text() + QStringLiteral(" A ") + DataFim->text();
    pf.HeaderData.Left2 = LoginContext().NomeFilial;
    pf.HeaderData.Left3 = LoginContext().NomeSistema;
    // Each entry is a title and its starting column, e.g. "TIPO,012"; the body prints at the same
    // columns.
    pf.HeaderData.ColHeader1 = QStringLiteral("DATA PEDIDO,000;TIPO,012;PEDIDO,023;CLIENTE,032");
    pf.HeaderData.ColHeader2 = QStringLiteral("TOT. LIQUIDO,023;    DESCONTO,040;   ACRESCIMO,055;  TOT. BRUTO,068");
    TConsultasRelFechaVd consultas(Conexao());
    // The same orders feed the list, the totals and the group and service lines.
    TPedidosFechamento filtro{m_empresaIni, m_empresaFim, ini, fim, Usuario->text()};
    // A fresh list for each statement, since each statement appends its own values.
    QVariantList p;
    const QString sql = filtro.SqlPedidos(p);
    auto pedidos = consultas.Abre(sql, p);
    // A first pass only counts the orders for the progress bar's maximum; the second pass starts
    // again from First.
    int total = 0;
    for (pedidos->First(); !pedidos->Eof(); pedidos->Next())
        ++total;
    Gauge->setMaximum(total);
    Gauge->setValue(0);

    TCorpoRelFechaVd corpo(pf, consultas);
    // The bar advances once per order, whether or not the order is printed.
    for (pedidos->First(); !pedidos->Eof(); pedidos->Next()) {
        Gauge->setValue(Gauge->value() + 1);
        corpo.Pedido(*pedidos);
    }
    // Purchases are fetched by branch range and period only, and subtracted inside Totais.
    corpo.Totais(consultas.FCompras(m_empresaIni, m_empresaFim, ini, fim));
    corpo.FormasPagamento();
    // Unbilled orders are fetched by branch range and period, with no user filter.
    corpo.NaoFaturados(*consultas.NaoFaturados(m_empresaIni, m_empresaFim, ini, fim));
    QVariantList pGrupos;
    const QString sqlGrupos = filtro.SqlGrupos(pGrupos);
    auto grupos = consultas.Abre(sqlGrupos, pGrupos);
    QVariantList pServicos;
    const QString sqlServicos = filtro.SqlServicos(pServicos);
    auto servicos = consultas.Abre(sqlServicos, pServicos);
    corpo.GruposServicos(*grupos, *servicos);
    // The report ends with a new page and a finish, the same pair the error path uses.
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
}
