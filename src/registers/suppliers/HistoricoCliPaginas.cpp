// The detail pages of the customer history: due dates with interest,
// receivable movements, sold items, quotes, invoices, cheques, credits,
// exchanges, the remark, photos, loans, card and agreement sales and service
// orders. Every page only reads, and every value goes as a parameter.
#include "registers/suppliers/HistoricoCli.h"
#include "registers/suppliers/ContasHistoricoCli.h"
#include "registers/suppliers/LinhasHistoricoCli.h"

#include "core/FuncoesData.h"
#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/Dialogos.h"
#include "core/ui/GrupoRadio.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");

// The pages' grids: their names and column titles.
const TDefGrade kHcGrVencimentos(QStringLiteral("GrVencimentos"),
                                 {QStringLiteral("Emp"), QStringLiteral("Vencimento"), QStringLiteral("TD."),
                                  QStringLiteral("Documento"), QStringLiteral("Valor"),
                                  QStringLiteral("Vlr C/Juros-Multa"), QStringLiteral("Emissão"),
                                  QStringLiteral("Banco"), QStringLiteral("Carteira")});
// Columns 0, 3 and 4 (company, document type, document code) are read by the activation handler
// set in CriaPaginas.
const TDefGrade kHcGrMovimentos(QStringLiteral("GrMovimentos"),
                                {QStringLiteral("Emp."), QStringLiteral("Data Movimento"),
                                 QStringLiteral("Data Vencimento"), QStringLiteral("TD."),
                                 QStringLiteral("Cod. Documento."), QStringLiteral("Tipo Movimento"),
                                 QStringLiteral("D/C"), QStringLiteral("Valor Movimento"),
                                 QStringLiteral("Forma de Pagamento")});
// Column 6, "Grade", is shown or hidden by PMontaVendas according to FMostraGrade.
const TDefGrade kHcGrVendas(QStringLiteral("GrVendas"),
                            {QStringLiteral("Emp"), QStringLiteral("Data Pedido"), QStringLiteral("Pedido"),
                             QStringLiteral("Fat."), QStringLiteral("Produto"), QStringLiteral("Descrição"),
                             QStringLiteral("Grade"), QStringLiteral("Unidade"), QStringLiteral("Quantidade"),
                             QStringLiteral("Preço Venda"), QStringLiteral("IPI"), QStringLiteral("Total"),
                             QStringLiteral("Prazo"), QStringLiteral("Observação")});
// The six instalments of a quote, each its due date and value.
QStringList TitulosParcelasOrcamento()
{
    // Twelve titles, two per instalment: p = 1 gives "Venc. 1ª Parc." then "Vlr. 1ª Parc.", and so
    // on up to p = 6.
    QStringList t;
    for (int p = 1; p <= 6; ++p)
        t << QStringLiteral("Venc. %1ª Parc.").arg(p) << QStringLiteral("Vlr. %1ª Parc.").arg(p);
    return t;
}
// Seven leading titles, the twelve instalment titles, then eight more, for 27 columns in all.
// Columns 0 (company) and 1 (quote number) identify the quote when its items are loaded.
const TDefGrade kHcGrOrcamentos(QStringLiteral("GrOrcamentos"),
                                QStringList{QStringLiteral("EMP"), QStringLiteral("Orçamento"),
                                            QStringLiteral("Data Orc."), QStringLiteral("Prazo 1"),
                                            QStringLiteral("Nº de Parcelas do Financ."),
                                            QStringLiteral("Venc. 1ª Parc do Financiamento"),
                                            QStringLiteral("Vlr da 1ª parc do Financiamento")}
                                    + TitulosParcelasOrcamento()
                                    + QStringList{QStringLiteral("Prazo 2"), QStringLiteral("Valor 2º Prazo"),
                                                  QStringLiteral("Venc. 2º Prazo"), QStringLiteral("Tipo Docto."),
                                                  QStringLiteral("Documento"), QStringLiteral("Total Orc."),
                                                  QStringLiteral("Cod. Vend."), QStringLiteral("Nome Vendedor")});
const TDefGrade kHcGrItensOrc(QStringLiteral("GrItensOrc"),
                              {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantidade"),
                               QStringLiteral("Preço Unit."), QStringLiteral("Valor")});
// Eight columns; the three footer totals come from the row list's Totais, not from summing these
// columns.
const TDefGrade kHcGrCreditos(QStringLiteral("GrCreditos"),
                              {QStringLiteral("Filial"), QStringLiteral("Data"), QStringLiteral("Tipo"),
                               QStringLiteral("Documento"), QStringLiteral("T.R."), QStringLiteral("Doc. Baixa"),
                               QStringLiteral("Gerado"), QStringLiteral("Aproveitado")});
const TDefGrade kHcGrTrocas(QStringLiteral("GrTrocas"),
                            {QStringLiteral("Tipo"), QStringLiteral("Data"), QStringLiteral("Original"),
                             QStringLiteral("Vl. Original"), QStringLiteral("Venda"), QStringLiteral("Vl. Venda"),
                             QStringLiteral("Troca"), QStringLiteral("Vl. Troca")});
// Company, number and series in columns 0 to 2 identify a note for its items and its remarks.
const TDefGrade kHcGrNotas(QStringLiteral("GrNotas"),
                           {QStringLiteral("Cod. Empresa"), QStringLiteral("Nº NF"), QStringLiteral("Série"),
                            QStringLiteral("Data Emissão"), QStringLiteral("Descrição"),
                            QStringLiteral("Desconto Perc."), QStringLiteral("Desconto Vlr."),
                            QStringLiteral("Total ICM"), QStringLiteral("Total Nf"), QStringLiteral("Cancelado")});
const TDefGrade kHcGrItensNF(QStringLiteral("GrItensNF"),
                             {QStringLiteral("Cod. Empresa"), QStringLiteral("Nº NF"), QStringLiteral("Série"),
                              QStringLiteral("Cod. Prod."), QStringLiteral("Descrição"), QStringLiteral("Cod. Grade"),
                              QStringLiteral("Unid. Saida"), QStringLiteral("Quantidade"),
                              QStringLiteral("Vlr. Unitário"), QStringLiteral("Desconto Vlr."),
                              QStringLiteral("Base ICM"), QStringLiteral("Aliq. ICM")});
const TDefGrade kHcGrEmprestimos(QStringLiteral("GrEmprestimos"),
                                 {QStringLiteral("Empréstimo"), QStringLiteral("Devolução"), QStringLiteral("Tipo"),
                                  QStringLiteral("Data"), QStringLiteral("Cód Prod."), QStringLiteral("Produto"),
                                  QStringLiteral("Preço"), QStringLiteral("Quantidade "), QStringLiteral("Total ")});
const TDefGrade kHcGrCartao(QStringLiteral("GrCartao"),
                            {QStringLiteral("Empresa"), QStringLiteral("Tipo do Pedido"),
                             QStringLiteral("Código do Pedido"), QStringLiteral("Data do Pedido"),
                             QStringLiteral("Nome do Convênio"), QStringLiteral("Valor do Convênio")});
// Column 1 holds the order number, read as an integer; the item in column 0 carries the datum that
// selects how services are listed.
const TDefGrade kHcGrOrdens(QStringLiteral("GrOrdens"),
                            {QStringLiteral("Emp."), QStringLiteral("Nro. O.S."), QStringLiteral("Dt. Abertura"),
                             QStringLiteral("Status"), QStringLiteral("Total Peças"),
                             QStringLiteral("Total Serviços"), QStringLiteral("Vlr. Deslocamento"),
                             QStringLiteral("Vlr. Desconto"), QStringLiteral("Vlr. O.S."),
                             QStringLiteral("Nro. Pedido")});
const TDefGrade kHcGrServicosOS(QStringLiteral("GrServicosOS"),
                                {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtde."),
                                 QStringLiteral("Tempo"), QStringLiteral("Preço Unit."),
                                 QStringLiteral("Preço Total"), QStringLiteral("Vlr. Desconto"),
                                 QStringLiteral("Total")});
const TDefGrade kHcGrPecasOS(QStringLiteral("GrPecasOS"),
                             {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtde."),
                              QStringLiteral("Preço Unit."), QStringLiteral("Preço Total"),
                              QStringLiteral("Vlr. Desconto"), QStringLiteral("Total")});

// A grid that only shows rows, picked whole, without their numbers.
QTableWidget* NovaGrade(QWidget* pai, const TDefGrade& def)
{
    // Only the row numbers are dropped here; the rest of the grid's setup comes from CriaGrade.
    QTableWidget* g = TDeclaraPagina::CriaGrade(def, pai);
    g->verticalHeader()->hide();
    return g;
}

// Removes every row but keeps the columns and their titles.
void Limpa(QTableWidget* g) { g->setRowCount(0); }

// Appends one row at the end and returns its index. Texts beyond the column count are dropped, and
// columns beyond the texts get no item; e.g. 3 texts in a 9-column grid leave cells 3 to 8 without
// items.
int PoeLinha(QTableWidget* g, const QStringList& valores)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < valores.size() && c < g->columnCount(); ++c)
        g->setItem(r, c, new QTableWidgetItem(valores.at(c)));
    return r;
}

// An invalid colour leaves that role untouched, so the default fundo paints only the text; cells
// without an item are skipped.
void PintaLinha(QTableWidget* g, int linha, const QColor& texto, const QColor& fundo = QColor())
{
    for (int c = 0; c < g->columnCount(); ++c)
        if (QTableWidgetItem* it = g->item(linha, c)) {
            if (texto.isValid())
                it->setForeground(texto);
            if (fundo.isValid())
                it->setBackground(fundo);
        }
}

// The rows in the grid, each keeping its datum in the first cell and each
// marked one painted.
void PoeLinhas(QTableWidget* g, const TLinhasHistoricoCli& linhas, const QColor& texto = Qt::red,
               const QColor& fundo = QColor())
{
    // The datum goes into the Qt::UserRole of column 0, so a row carrying one needs at least one
    // text. Marked rows default to red text on the normal background.
    for (const TLinhasHistoricoCli::TLinha& l : linhas.Linhas) {
        const int r = PoeLinha(g, l.Textos);
        if (l.Dado.isValid())
            g->item(r, 0)->setData(Qt::UserRole, l.Dado);
        if (l.Marcada)
            PintaLinha(g, r, texto, fundo);
    }
}

// Typed-date edit of the loan period: runs the page's check after the edit
// completes the date.
class TEditDataPeriodo : public TEditData
{
public:
    using TEditData::TEditData;
    std::function<void()> AoSair;

protected:
    // The base handler runs first so the date is completed before AoSair checks it; with no AoSair
    // set, nothing more happens.
    void focusOutEvent(QFocusEvent* evento) override
    {
        TEditData::focusOutEvent(evento);
        if (AoSair)
            AoSair();
    }
};

// Remembers whether the mouse was pressed with Ctrl (and the left button
// alone) on the cheque grid's titles.
class TFiltroCtrl : public QObject
{
public:
    TFiltroCtrl(QObject* pai, bool* ctrl) : QObject(pai), m_ctrl(ctrl) {}
    // Sets the flag on every press, true only for Ctrl with the left button alone held. Returning
    // the base result lets the press through, so the header still emits sectionClicked afterwards
    // and POrdenaCheques reads the fresh flag.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            *m_ctrl = (m->modifiers() & Qt::ControlModifier) && m->buttons() == Qt::LeftButton;
        }
        return QObject::eventFilter(o, e);
    }

private:
    bool* m_ctrl;
};

// The cheque grid's columns: title and the select's column.
struct TColunaCheque {
    const char* titulo;
    const char* coluna;
};
// Twelve entries in grid order, so column c of GrCheques is kColunasCheque[c]; the second field is
// the name sent in the column lists and in the sort list.
const TColunaCheque kColunasCheque[] = {
    {"Empresa", "PRETERC.CODEMPRESA"},     {"Cód. Banco", "PRETERC.CODBANCO"},
    {"Cód Agência", "PRETERC.CODAGEN"},    {"Conta ", "PRETERC.CONTA"},
    {"Num. Cheque", "PRETERC.NUMCHEQUE"},  {"Dt. Emissão", "PRETERC.DT_EMISSAO"},
    {"Dt. Entrada", "PRETERC.DT_ENTRADA"}, {"Vlr. Cheque", "PRETERC.VLRCHEQUE"},
    {"Vendedor ", "PRETERC.VENDEDOR"},     {"Cpf/Cnpj", "PRETERC.CGCCPF"},
    {"Banco ", "BANCO"},                   {"Carteira ", "CARTEIRA"}};

} // namespace

QWidget* TFHistoricoCli::Pagina(const QString& titulo) const
{
    // The first tab whose text matches exactly; null when none does.
    for (int i = 0; i < HistoricoCli->count(); ++i)
        if (HistoricoCli->tabText(i) == titulo)
            return HistoricoCli->widget(i);
    return nullptr;
}

void TFHistoricoCli::EscondeObservacao()
{
    // Hides every tab titled "Observação" without removing it, so tab indexes stay as they were.
    for (int i = 0; i < HistoricoCli->count(); ++i)
        if (HistoricoCli->tabText(i) == QStringLiteral("Observação"))
            HistoricoCli->setTabVisible(i, false);
}

QWidget* TFHistoricoCli::NovaPagina(const QString& nome, const QString& titulo)
{
    // Tabs are appended, so each page's index follows the order of the calls in CriaPaginas.
    auto* p = new QWidget(HistoricoCli);
    p->setObjectName(nome);
    HistoricoCli->addTab(p, titulo);
    return p;
}

// A row of totals below a page's grid: each title and its read-only box.
void TFHistoricoCli::Rodape(QWidget* pai, QGridLayout* l, int linha, const QList<std::pair<QString, QString>>& caixas)
{
    // Each box comes from NovaCaixa, so it is read-only, right-aligned and reachable by name; an
    // empty title still adds an empty label.
    auto* h = new QHBoxLayout;
    for (const auto& [titulo, nome] : caixas) {
        h->addWidget(new QLabel(titulo, pai));
        h->addWidget(NovaCaixa(pai, nome));
    }
    h->addStretch(1);
    // The row spans both columns of the page's grid, like the table placed above it.
    l->addLayout(h, linha, 0, 1, 2);
}

// A page that is a grid, with its row of totals when it has one.
QTableWidget* TFHistoricoCli::PaginaGrade(const QString& nome, const QString& titulo, const TDefGrade& def,
                                          const QList<std::pair<QString, QString>>& totais)
{
    // The table fills row 0 over two columns; the footer, if any, goes in row 1.
    QWidget* p = NovaPagina(nome, titulo);
    auto* l = new QGridLayout(p);
    QTableWidget* g = NovaGrade(p, def);
    l->addWidget(g, 0, 0, 1, 2);
    if (!totais.isEmpty())
        Rodape(p, l, 1, totais);
    return g;
}

void TFHistoricoCli::CriaPaginas()
{
    // The order here is the tab order after "Histórico": Vencimentos, Movimentos, Vendas,
    // Orçamentos, Cheques, Crédito, Trocas, NF's, Observação, Fotos, Empréstimo, Cartão/Convênio,
    // O.S's.
    CriaPaginaVencimentos();
    GrMovimentos = PaginaGrade(QStringLiteral("TsMovimentos"), QStringLiteral("Movimentos"), kHcGrMovimentos);
    // Activating a movement shows the remarks of its document, found by company (column 0), type
    // (3) and code (4) for the customer now loaded.
    connect(GrMovimentos, &QTableWidget::activated, this, [this](const QModelIndex& i) {
        PAnotacoesDocumento(GrMovimentos->item(i.row(), 0)->text(), Cliente(),
                            GrMovimentos->item(i.row(), 3)->text(), GrMovimentos->item(i.row(), 4)->text());
    });
    CriaPaginaVendas();
    CriaPaginaOrcamentos();
    CriaPaginaCheques();
    GrCreditos = PaginaGrade(QStringLiteral("TsCredito"), QStringLiteral("Crédito"), kHcGrCreditos,
                             {{QStringLiteral("Total Gerado"), QStringLiteral("TotalGerado")},
                              {QStringLiteral("Total Aproveitado"), QStringLiteral("TotalAproveitado")},
                              {QStringLiteral("Disponível"), QStringLiteral("Disponivel")}});
    GrCreditos->setToolTip(QStringLiteral("Os créditos de cor verde são da filial ativa no momento"));
    GrTrocas = PaginaGrade(QStringLiteral("TsTrocas"), QStringLiteral("Trocas"), kHcGrTrocas);
    CriaPaginaNotas();
    // The remark page has no entry in kAoAbrir; PMostraCliente fills MmObservacao.
    QWidget* observacao = NovaPagina(QStringLiteral("TsObservacao"), QStringLiteral("Observação"));
    MmObservacao = new QPlainTextEdit(observacao);
    MmObservacao->setObjectName(QStringLiteral("MmObservacao"));
    MmObservacao->setReadOnly(true);
    (new QVBoxLayout(observacao))->addWidget(MmObservacao);
    CriaPaginaFotos();
    CriaPaginaEmprestimo();
    GrCartao = PaginaGrade(QStringLiteral("TsCartao"), QStringLiteral("Cartão/Convênio"), kHcGrCartao);
    CriaPaginaOrdensServico();
}

// "Vencimentos"
void TFHistoricoCli::CriaPaginaVencimentos()
{
    // The two footer boxes get the plain total and the total with interest and fine.
    GrVencimentos = PaginaGrade(QStringLiteral("TsVencimentos"), QStringLiteral("Vencimentos"), kHcGrVencimentos,
                                {{QStringLiteral("Total Geral -->"), QStringLiteral("TotalGeral")},
                                 {QStringLiteral("Total Geral C/Juros-Multa -->"), QStringLiteral("TotalGeralJuros")}});
    connect(GrVencimentos, &QTableWidget::activated, this, [this](const QModelIndex& i) {
        // Due dates pass company, type and document from columns 0, 2 and 3 to the remarks query.
        PAnotacoesDocumento(GrVencimentos->item(i.row(), 0)->text(), Cliente(),
                            GrVencimentos->item(i.row(), 2)->text(), GrVencimentos->item(i.row(), 3)->text());
    });
    GrVencimentos->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* ac = new QAction(QStringLiteral("&Exibir Anotações"), GrVencimentos);
    ac->setObjectName(QStringLiteral("AcAnotacoesVenc"));
    GrVencimentos->addAction(ac);
    // Shows the remarks kept by PMontaVencimentos instead of querying again, using a key built the
    // same way; e.g. company 01, type DP and document 123 give "01|DP|123". A row with no stored
    // remark shows empty text, and nothing happens without a current row.
    connect(ac, &QAction::triggered, this, [this] {
        const int r = GrVencimentos->currentRow();
        if (r < 0)
            return;
        const QString chave = GrVencimentos->item(r, 0)->text() + QLatin1Char('|')
                              + GrVencimentos->item(r, 2)->text() + QLatin1Char('|')
                              + GrVencimentos->item(r, 3)->text();
        TFDlgMemo::PMostraTexto(QStringLiteral("Anotações"), m_anotacoesVenc.value(chave));
    });
}

// "Vendas"
void TFHistoricoCli::CriaPaginaVendas()
{
    QWidget* p = NovaPagina(QStringLiteral("TsVendas"), QStringLiteral("Vendas"));
    auto* l = new QGridLayout(p);
    // Hidden except while MostraVendas loads the grid.
    LbProcessando = new QLabel(QStringLiteral("Processando! Aguarde até os dados serem montados"), p);
    LbProcessando->setObjectName(QStringLiteral("LbProcessando"));
    LbProcessando->hide();
    l->addWidget(LbProcessando, 0, 0, 1, 2);
    GrVendas = NovaGrade(p, kHcGrVendas);
    l->addWidget(GrVendas, 1, 0, 1, 2);
    Rodape(p, l, 2,
           {{QStringLiteral("Total Faturado -->"), QStringLiteral("TotalFaturado")},
            {QStringLiteral("Total -->"), QStringLiteral("TotalVendas")}});
    // The note sits in row 3, under the footer.
    l->addWidget(new QLabel(QStringLiteral("<=(OBS: neste total não são considerados descontos em valor no pedido)"), p),
                 3, 0, 1, 2);
}

// "Orçamentos"
void TFHistoricoCli::CriaPaginaOrcamentos()
{
    QWidget* p = NovaPagina(QStringLiteral("TsOrcamentos"), QStringLiteral("Orçamentos"));
    auto* l = new QVBoxLayout(p);
    CkOrcBaixados = new QCheckBox(QStringLiteral("Listar Orçamentos já Baixados"), p);
    CkOrcBaixados->setObjectName(QStringLiteral("CkOrcBaixados"));
    l->addWidget(CkOrcBaixados);
    PcOrcamentos = new QTabWidget(p);
    PcOrcamentos->setObjectName(QStringLiteral("PcOrcamentos"));
    l->addWidget(PcOrcamentos, 1);
    // Page 0 lists the quotes and page 1 the items of the current one; MostraPaginaOrcamento and
    // the double click rely on these indexes.
    GrOrcamentos = NovaGrade(PcOrcamentos, kHcGrOrcamentos);
    PcOrcamentos->addTab(GrOrcamentos, QStringLiteral("Orçamentos"));
    auto* itens = new QWidget(PcOrcamentos);
    auto* li = new QGridLayout(itens);
    li->addWidget(new QLabel(QStringLiteral("Orçamento Nº"), itens), 0, 0);
    li->addWidget(NovaCaixa(itens, QStringLiteral("OrcamentoNo")), 0, 1);
    GrItensOrc = NovaGrade(itens, kHcGrItensOrc);
    li->addWidget(GrItensOrc, 1, 0, 1, 2);
    // The second box has no title and sits beside the quantity total.
    Rodape(itens, li, 2,
           {{QStringLiteral("Totais"), QStringLiteral("TotalQtdeOrc")}, {QString(), QStringLiteral("TotalValorOrc")}});
    PcOrcamentos->addTab(itens, QStringLiteral("Itens orçamentos"));
    // Switching page or ticking the box reloads whichever page is open.
    connect(PcOrcamentos, &QTabWidget::currentChanged, this, [this] { MostraPaginaOrcamento(); });
    connect(CkOrcBaixados, &QCheckBox::toggled, this, [this] { MostraPaginaOrcamento(); });
    // Double-clicking a quote opens the items page, whose currentChanged then loads that quote's
    // items.
    connect(GrOrcamentos, &QTableWidget::cellDoubleClicked, this, [this] {
        PcOrcamentos->setCurrentIndex(1);
    });
}

// "Cheques"
void TFHistoricoCli::CriaPaginaCheques()
{
    QWidget* p = NovaPagina(QStringLiteral("TsCheques"), QStringLiteral("Cheques"));
    auto* l = new QGridLayout(p);
    TbCheques = new QTabBar(p);
    TbCheques->setObjectName(QStringLiteral("TbCheques"));
    // The tab index goes to FCheques as the filter: 0 Ambos, 1 Baixados, 2 Não Baixados, 3
    // Devolvidos; MostraCheques may hide tab 3.
    for (const char* t : {"Ambos", "Baixados", "Não Baixados", "Devolvidos"})
        TbCheques->addTab(QString::fromUtf8(t));
    l->addWidget(TbCheques, 0, 0, 1, 2);
    QStringList titulos;
    for (const auto& c : kColunasCheque)
        titulos << QString::fromUtf8(c.titulo);
    GrCheques = NovaGrade(p, TDefGrade(QStringLiteral("GrCheques"), titulos));
    l->addWidget(GrCheques, 1, 0, 1, 2);
    Rodape(p, l, 2,
           {{QStringLiteral("Total >>"), QStringLiteral("TotalCheques")},
            {QStringLiteral("Qtde >>"), QStringLiteral("QtdeCheques")}});
    l->addWidget(new QLabel(QStringLiteral("Pressione \"Ctrl\" e clique sobre o título para ordenar múltiplas colunas"),
                            p),
                 3, 0, 1, 2);
    GrCheques->horizontalHeader()->setSectionsClickable(true);
    // The filter watches the header's viewport, where the mouse press lands; it is parented to the
    // frame.
    GrCheques->horizontalHeader()->viewport()->installEventFilter(new TFiltroCtrl(this, &m_ctrlCheques));
    // A header click sorts by that column, extending the list when Ctrl was held.
    connect(GrCheques->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { POrdenaCheques(c); });
    // Connected after the tabs are added, so building them loads nothing; a tab change drops the
    // sort and reloads the grid.
    connect(TbCheques, &QTabBar::currentChanged, this, [this] {
        m_ordemCheques.clear();
        PMontaCheques();
    });
}

// "NF's"
void TFHistoricoCli::CriaPaginaNotas()
{
    QWidget* p = NovaPagina(QStringLiteral("TsNotas"), QStringLiteral("NF's"));
    auto* l = new QVBoxLayout(p);
    CkNfCanceladas = new QCheckBox(QStringLiteral("Exibir Nf's Canceladas"), p);
    CkNfCanceladas->setObjectName(QStringLiteral("CkNfCanceladas"));
    l->addWidget(CkNfCanceladas);
    PcNotas = new QTabWidget(p);
    PcNotas->setObjectName(QStringLiteral("PcNotas"));
    l->addWidget(PcNotas, 1);
    GrNotas = NovaGrade(PcNotas, kHcGrNotas);
    PcNotas->addTab(GrNotas, QStringLiteral("Notas Fiscais"));
    GrItensNF = NovaGrade(PcNotas, kHcGrItensNF);
    PcNotas->addTab(GrItensNF, QStringLiteral("Itens"));
    // Ticking the box reloads the note list but not an open items page.
    connect(CkNfCanceladas, &QCheckBox::toggled, this, [this] { PMontaNotasFiscais(); });
    // Items load only when page 1 opens, for the current note.
    connect(PcNotas, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            PMontaItensNF();
    });
    connect(GrNotas, &QTableWidget::cellDoubleClicked, this, [this] { PcNotas->setCurrentIndex(1); });
    GrNotas->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* ac = new QAction(QStringLiteral("&Exibir Anotações"), GrNotas);
    ac->setObjectName(QStringLiteral("AcAnotacoesNF"));
    GrNotas->addAction(ac);
    // Remarks are read for the current note by company, number and series; nothing happens without
    // a current row.
    connect(ac, &QAction::triggered, this, [this] {
        const int r = GrNotas->currentRow();
        if (r < 0)
            return;
        TFDlgMemo::PMostraTexto(
            QStringLiteral("Anotações"),
            Consultas().AnotacoesNota(GrNotas->item(r, 0)->text(), GrNotas->item(r, 1)->text(),
                                      GrNotas->item(r, 2)->text()));
    });
}

// "Fotos"
void TFHistoricoCli::CriaPaginaFotos()
{
    QWidget* p = NovaPagina(QStringLiteral("TsFotos"), QStringLiteral("Fotos"));
    auto* l = new QGridLayout(p);
    // A black area of at least 200 by 150 into which PCarregaImagem scales the photo.
    LbFoto = new QLabel(p);
    LbFoto->setObjectName(QStringLiteral("LbFoto"));
    LbFoto->setAlignment(Qt::AlignCenter);
    LbFoto->setStyleSheet(QStringLiteral("background: black"));
    LbFoto->setMinimumSize(200, 150);
    l->addWidget(LbFoto, 0, 0, 1, 2);
    BtAnterior = new QPushButton(QStringLiteral("Anterior"), p);
    BtAnterior->setObjectName(QStringLiteral("BtAnterior"));
    BtProximo = new QPushButton(QStringLiteral("Próximo"), p);
    BtProximo->setObjectName(QStringLiteral("BtProximo"));
    l->addWidget(BtAnterior, 1, 0);
    l->addWidget(BtProximo, 1, 1);
    // Both buttons step round the list through PassoFoto.
    connect(BtAnterior, &QPushButton::clicked, this, [this] { PassoFoto(-1); });
    connect(BtProximo, &QPushButton::clicked, this, [this] { PassoFoto(1); });
}

// "Empréstimo"
void TFHistoricoCli::CriaPaginaEmprestimo()
{
    QWidget* p = NovaPagina(QStringLiteral("TsEmprestimo"), QStringLiteral("Empréstimo"));
    auto* l = new QGridLayout(p);
    l->addWidget(new QLabel(QStringLiteral("Período"), p), 0, 0);
    auto* ini = new TEditDataPeriodo(p);
    ini->setObjectName(QStringLiteral("EdDataIni"));
    auto* fim = new TEditDataPeriodo(p);
    fim->setObjectName(QStringLiteral("EdDataFim"));
    EdDataIni = ini;
    EdDataFim = fim;
    // Leaving either date runs DataSaiu, with the other edit as its bound; the result is not used
    // here.
    ini->AoSair = [this] { DataSaiu(EdDataIni, true); };
    fim->AoSair = [this] { DataSaiu(EdDataFim, false); };
    l->addWidget(ini, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("a"), p), 0, 2);
    l->addWidget(fim, 0, 3);
    // Three choices side by side; "T" starts selected, and Valor() passes the chosen letter to
    // FEmprestimos.
    RgTipoEmprestimo = new TGrupoRadio(QStringLiteral("RgTipoEmprestimo"), QStringLiteral("Tipo"),
                                       {QStringLiteral("Empréstimo"), QStringLiteral("Devolução"),
                                        QStringLiteral("Todos")},
                                       {QStringLiteral("E"), QStringLiteral("D"), QStringLiteral("T")}, p, 3);
    RgTipoEmprestimo->DefineValor(QStringLiteral("T"));
    l->addWidget(RgTipoEmprestimo, 1, 0, 1, 4);
    BtPesquisarEmp = new QPushButton(QStringLiteral("Pesquisar"), p);
    BtPesquisarEmp->setObjectName(QStringLiteral("BtPesquisarEmp"));
    BtPesquisarEmp->setAutoDefault(false);
    l->addWidget(BtPesquisarEmp, 1, 4);
    GrEmprestimos = NovaGrade(p, kHcGrEmprestimos);
    l->addWidget(GrEmprestimos, 2, 0, 1, 5);
    // Loans load on this click or when the tab opens; focus then moves to the results.
    connect(BtPesquisarEmp, &QPushButton::clicked, this, [this] {
        PMontaEmprestimos();
        GrEmprestimos->setFocus();
    });
}

// "O.S's"
void TFHistoricoCli::CriaPaginaOrdensServico()
{
    QWidget* p = NovaPagina(QStringLiteral("TsOS"), QStringLiteral("O.S's"));
    auto* l = new QGridLayout(p);
    CkOsCancelados = new QCheckBox(QStringLiteral("Exibir O.S.'s cancelados"), p);
    CkOsCancelados->setObjectName(QStringLiteral("CkOsCancelados"));
    CkOsVencidos = new QCheckBox(QStringLiteral("Exibir orçamentos com validade vencida"), p);
    CkOsVencidos->setObjectName(QStringLiteral("CkOsVencidos"));
    l->addWidget(CkOsCancelados, 0, 0);
    l->addWidget(CkOsVencidos, 0, 1);
    GrOrdens = NovaGrade(p, kHcGrOrdens);
    l->addWidget(GrOrdens, 1, 0, 1, 2);
    PcOS = new QTabWidget(p);
    PcOS->setObjectName(QStringLiteral("PcOS"));
    GrServicosOS = NovaGrade(PcOS, kHcGrServicosOS);
    PcOS->addTab(GrServicosOS, QStringLiteral("Serviços"));
    GrPecasOS = NovaGrade(PcOS, kHcGrPecasOS);
    PcOS->addTab(GrPecasOS, QStringLiteral("Peças"));
    l->addWidget(PcOS, 2, 0, 1, 2);
    // Both boxes reload the orders; the cancelled box also filters the parts.
    connect(CkOsCancelados, &QCheckBox::toggled, this, [this] { PMontaOrdensServico(); });
    connect(CkOsVencidos, &QCheckBox::toggled, this, [this] { PMontaOrdensServico(); });
    // Moving to another order reloads its services and parts.
    connect(GrOrdens, &QTableWidget::currentCellChanged, this, [this] {
        PMontaServicosOS();
        PMontaPecasOS();
    });
}

// What each page shows when it is opened, and whether only with a customer.
const TFHistoricoCli::TAoAbrirPagina TFHistoricoCli::kAoAbrir[] = {
    {"Histórico", true, &TFHistoricoCli::MostraHistoricoEAtrasos},
    {"Vencimentos", true, &TFHistoricoCli::PMontaVencimentos},
    {"Movimentos", true, &TFHistoricoCli::PMontaMovimentos},
    {"Vendas", true, &TFHistoricoCli::MostraVendas},
    {"Fotos", true, &TFHistoricoCli::PMostraFotos},
    {"Orçamentos", true, &TFHistoricoCli::MostraOrcamentos},
    {"NF's", true, &TFHistoricoCli::MostraNotas},
    {"Cheques", false, &TFHistoricoCli::MostraCheques},
    {"Crédito", false, &TFHistoricoCli::PMontaCreditos},
    {"Trocas", false, &TFHistoricoCli::PMontaTrocas},
    {"Empréstimo", false, &TFHistoricoCli::PMontaEmprestimos},
    {"Cartão/Convênio", false, &TFHistoricoCli::PMontaCartaoConvenio},
    {"O.S's", true, &TFHistoricoCli::PMontaOrdensServico},
};

void TFHistoricoCli::FHistoricoCliChange(int indice)
{
    // Compares the tab text with each title. Entries marked true run only with a customer; the
    // others always run and check the customer themselves, as MostraCheques does after setting its
    // tab. A tab without an entry, such as "Observação", loads nothing.
    const QString pagina = HistoricoCli->tabText(indice);
    for (const TAoAbrirPagina& a : kAoAbrir)
        if (pagina == QString::fromUtf8(a.titulo) && (!a.soComCliente || !Cliente().isEmpty()))
            (this->*a.mostra)();
}

void TFHistoricoCli::MostraVendas()
{
    // The grid is hidden and the notice painted at once with repaint, because PMontaVendas keeps
    // the event loop waiting until it ends.
    GrVendas->hide();
    LbProcessando->show();
    LbProcessando->repaint();
    PMontaVendas();
    LbProcessando->hide();
    GrVendas->show();
}

// The quotes and the invoices are shown from their first page.
void TFHistoricoCli::MostraOrcamentos()
{
    // Blocked so that returning from page 1 to page 0 does not fire MostraPaginaOrcamento and load
    // the quotes a second time.
    const QSignalBlocker b(PcOrcamentos);
    PcOrcamentos->setCurrentIndex(0);
    PMontaOrcamentos();
}

void TFHistoricoCli::MostraNotas()
{
    // The return to the list is silent; the list is then loaded once.
    const QSignalBlocker b(PcNotas);
    PcNotas->setCurrentIndex(0);
    PMontaNotasFiscais();
}

void TFHistoricoCli::MostraCheques()
{
    // "Devolvidos" needs the two columns of returned cheques.
    TbCheques->setTabVisible(3, Consultas().TemChequesDevolvidos());
    if (!Cliente().isEmpty())
        PMontaCheques();
}

// The page of quotes or of the chosen quote's items, whichever is open.
void TFHistoricoCli::MostraPaginaOrcamento()
{
    if (PcOrcamentos->currentIndex() == 0)
        PMontaOrcamentos();
    else
        PMontaItensOrcamento();
}

// ---------------------------------------------------------------- due dates

void TFHistoricoCli::PMontaVencimentos()
{
    // Grid, remarks and totals are emptied before the customer check, so a missing customer leaves
    // the page blank.
    Limpa(GrVencimentos);
    m_anotacoesVenc.clear();
    Caixa(QStringLiteral("TotalGeral"))->clear();
    Caixa(QStringLiteral("TotalGeralJuros"))->clear();
    if (Cliente().isEmpty())
        return;
    // Interest is reckoned to the login's movement date, or to today when it has none.
    QDate dataMov = LoginContext().DataMovimentoData();
    if (!dataMov.isValid())
        dataMov = QDate::currentDate();
    const TVencimentosHistoricoCli v = TContasHistoricoCli(m_conexao).FVencimentos(EmpresaEscopo(), Cliente(), dataMov);
    // Each row's remarks are stored under its key for the context menu, which reads them later
    // without a query.
    for (const TVencimentoHistoricoCli& l : v.Linhas)
        m_anotacoesVenc.insert(l.Empresa + QLatin1Char('|') + l.TipoDocto + QLatin1Char('|') + l.CodDocto, l.Anotacoes);
    const TLinhasHistoricoCli linhas = FLinhasVencimentosHistoricoCli(v);
    // Updates are off while filling, so the grid repaints once rather than once per row.
    GrVencimentos->setUpdatesEnabled(false);
    PoeLinhas(GrVencimentos, linhas);
    GrVencimentos->setUpdatesEnabled(true);
    // Totais.value gives an empty text when the list holds fewer totals.
    Caixa(QStringLiteral("TotalGeral"))->setText(linhas.Totais.value(0));
    Caixa(QStringLiteral("TotalGeralJuros"))->setText(linhas.Totais.value(1));
}

// ---------------------------------------------------------------- movements

void TFHistoricoCli::PMontaMovimentos()
{
    Limpa(GrMovimentos);
    if (Cliente().isEmpty())
        return;
    GrMovimentos->setUpdatesEnabled(false);
    PoeLinhas(GrMovimentos, TPaginasHistoricoCli(m_conexao).FMovimentos(EmpresaEscopo(), Cliente()));
    GrMovimentos->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------- sold items

void TFHistoricoCli::PMontaVendas()
{
    Limpa(GrVendas);
    Caixa(QStringLiteral("TotalFaturado"))->clear();
    Caixa(QStringLiteral("TotalVendas"))->clear();
    const TPaginasHistoricoCli paginas(m_conexao);
    // Set before the customer check, from the setting alone.
    GrVendas->setColumnHidden(6, !paginas.FMostraGrade());
    if (Cliente().isEmpty())
        return;
    const TLinhasHistoricoCli vendas = paginas.FVendas(EmpresaEscopo(), Cliente());
    GrVendas->setUpdatesEnabled(false);
    // Returned sales on the info colour.
    PoeLinhas(GrVendas, vendas, Qt::black, QApplication::palette().color(QPalette::ToolTipBase));
    GrVendas->setUpdatesEnabled(true);
    Caixa(QStringLiteral("TotalFaturado"))->setText(vendas.Totais.value(0));
    Caixa(QStringLiteral("TotalVendas"))->setText(vendas.Totais.value(1));
}

// ---------------------------------------------------------------- quotes

void TFHistoricoCli::PMontaOrcamentos()
{
    Limpa(GrOrcamentos);
    if (Cliente().isEmpty())
        return;
    PoeLinhas(GrOrcamentos,
              TPaginasHistoricoCli(m_conexao).FOrcamentos(EmpresaEscopo(), Cliente(), CkOrcBaixados->isChecked()));
}

void TFHistoricoCli::PMontaItensOrcamento()
{
    Limpa(GrItensOrc);
    // The quote number and both totals go blank even when no quote is current.
    for (const char* n : {"OrcamentoNo", "TotalQtdeOrc", "TotalValorOrc"})
        Caixa(QString::fromLatin1(n))->clear();
    const int r = GrOrcamentos->currentRow();
    if (r < 0)
        return;
    // Company and number come from columns 0 and 1 of the current quote.
    const QString empresa = GrOrcamentos->item(r, 0)->text();
    const QString orcamento = GrOrcamentos->item(r, 1)->text();
    // With the box ticked only a quote already turned into an order shows items.
    if (CkOrcBaixados->isChecked() && GrOrcamentos->item(r, 0)->data(Qt::UserRole).toString().isEmpty())
        return;
    Caixa(QStringLiteral("OrcamentoNo"))->setText(orcamento);
    // Items are read by company and quote; the two totals are quantity and value.
    const TLinhasHistoricoCli itens = TPaginasHistoricoCli(m_conexao).FItensOrcamento(empresa, orcamento);
    PoeLinhas(GrItensOrc, itens);
    Caixa(QStringLiteral("TotalQtdeOrc"))->setText(itens.Totais.value(0));
    Caixa(QStringLiteral("TotalValorOrc"))->setText(itens.Totais.value(1));
}

// ---------------------------------------------------------------- invoices

void TFHistoricoCli::PMontaNotasFiscais()
{
    Limpa(GrNotas);
    if (Cliente().isEmpty())
        return;
    // The box decides whether cancelled notes are listed.
    PoeLinhas(GrNotas, TPaginasHistoricoCli(m_conexao).FNotas(EmpresaEscopo(), Cliente(), CkNfCanceladas->isChecked()));
}

void TFHistoricoCli::PMontaItensNF()
{
    Limpa(GrItensNF);
    const int r = GrNotas->currentRow();
    if (r < 0)
        return;
    // Items of the current note, by company, number and series from columns 0 to 2; with no
    // current note the grid stays empty.
    PoeLinhas(GrItensNF, TPaginasHistoricoCli(m_conexao).FItensNota(GrNotas->item(r, 0)->text(), GrNotas->item(r, 1)->text(),
                                                                    GrNotas->item(r, 2)->text()));
}

// ---------------------------------------------------------------- cheques

void TFHistoricoCli::POrdenaCheques(int coluna)
{
    // Column indexes outside the twelve entries are ignored.
    if (coluna < 0 || coluna >= int(std::size(kColunasCheque)))
        return;
    // FOrdemChequesHistoricoCli receives the current list, the clicked column's name and whether
    // Ctrl was held; the flag is then cleared so the next sort depends on a new press.
    m_ordemCheques = FOrdemChequesHistoricoCli(m_ordemCheques, QString::fromLatin1(kColunasCheque[coluna].coluna), m_ctrlCheques);
    m_ctrlCheques = false;
    PMontaCheques();
}

void TFHistoricoCli::PMontaCheques()
{
    // Grid and totals are cleared before the customer check.
    Limpa(GrCheques);
    Caixa(QStringLiteral("TotalCheques"))->clear();
    Caixa(QStringLiteral("QtdeCheques"))->clear();
    if (Cliente().isEmpty())
        return;
    const QString empresa = EmpresaEscopo();
    // The open tab filters the cheques.
    const int pagina = TbCheques->currentIndex();
    QStringList colunas, mostradas;
    for (const auto& c : kColunasCheque)
        mostradas << QString::fromLatin1(c.coluna);
    // FCheques receives the first ten column names in colunas and all twelve in mostradas, so
    // BANCO and CARTEIRA appear only in the latter.
    colunas = mostradas.mid(0, 10);
    // The sort list holds only the grid's own column names.
    const QString ordem = m_ordemCheques.isEmpty()
                              ? QStringLiteral("PRETERC.CODEMPRESA, PRETERC.CODBANCO, PRETERC.CODAGEN, PRETERC.CONTA")
                              : m_ordemCheques;
    // With no sort chosen, the query orders by company, bank, agency and account.
    const TChequesHistoricoCli cheques = TContasHistoricoCli(m_conexao).FCheques(empresa, Cliente(), pagina, colunas,
                                                                                  mostradas, ordem);
    for (const TChequesHistoricoCli::TLinha& linha : cheques.Linhas) {
        const int r = PoeLinha(GrCheques, linha.Textos);
        // Returned cheques are shown in red text.
        if (linha.Devolvido)
            PintaLinha(GrCheques, r, Qt::red);
    }
    // Columns of the sort list on the info colour.
    const QColor info = QApplication::palette().color(QPalette::ToolTipBase);
    // Columns in m_ordemCheques get the tooltip colour and the rest the base colour; the test uses
    // m_ordemCheques, not the default order passed to the query.
    const QColor janela = QApplication::palette().color(QPalette::Base);
    for (int c = 0; c < GrCheques->columnCount(); ++c) {
        const bool naOrdem = FColunaNaOrdemHistoricoCli(m_ordemCheques, QString::fromLatin1(kColunasCheque[c].coluna));
        for (int r = 0; r < GrCheques->rowCount(); ++r)
            GrCheques->item(r, c)->setBackground(naOrdem ? info : janela);
    }

    // Total and count come from FCheques as ready texts.
    Caixa(QStringLiteral("TotalCheques"))->setText(cheques.Total);
    Caixa(QStringLiteral("QtdeCheques"))->setText(cheques.Qtde);
}

// ---------------------------------------------------------------- credits, exchanges

void TFHistoricoCli::PMontaCreditos()
{
    Limpa(GrCreditos);
    for (const char* n : {"TotalGerado", "TotalAproveitado", "Disponivel"})
        Caixa(QString::fromLatin1(n))->clear();
    if (Cliente().isEmpty())
        return;
    // Credits are read with the login company rather than the branch scope, so that branch's rows
    // can be marked; the text colour of marked rows stays as it is.
    const TLinhasHistoricoCli creditos = TPaginasHistoricoCli(m_conexao).FCreditos(Cliente(), LoginContext().CodEmpresa);
    // Those of the branch on green.
    PoeLinhas(GrCreditos, creditos, QColor(), QColor(0xC0, 0xDC, 0xC0));
    Caixa(QStringLiteral("TotalGerado"))->setText(creditos.Totais.value(0));
    Caixa(QStringLiteral("TotalAproveitado"))->setText(creditos.Totais.value(1));
    Caixa(QStringLiteral("Disponivel"))->setText(creditos.Totais.value(2));
}

void TFHistoricoCli::PMontaTrocas()
{
    Limpa(GrTrocas);
    if (Cliente().isEmpty())
        return;
    // Exchanges use the login company rather than EmpresaEscopo.
    PoeLinhas(GrTrocas, TPaginasHistoricoCli(m_conexao).FTrocas(LoginContext().CodEmpresa, Cliente()));
}

// ---------------------------------------------------------------- photos

void TFHistoricoCli::PMostraFotos()
{
    // The state is reset first, so a customer without photos shows an empty frame.
    m_fotos.clear();
    m_foto = 0;
    LbFoto->clear();
    if (!Cliente().isEmpty())
        m_fotos = Consultas().Fotos(Cliente());
    // The step buttons show only with two or more photos.
    BtAnterior->setVisible(m_fotos.size() > 1);
    BtProximo->setVisible(m_fotos.size() > 1);
    if (!m_fotos.isEmpty())
        PCarregaImagem();
}

// The photos go round: before the first comes the last.
void TFHistoricoCli::PassoFoto(int passo)
{
    if (m_fotos.isEmpty())
        return;
    // Adding the size keeps the sum non-negative before the modulus: with 3 photos, -1 from index
    // 0 gives (0 - 1 + 3) % 3 = 2, and +1 from index 2 gives 0.
    m_foto = (m_foto + passo + int(m_fotos.size())) % int(m_fotos.size());
    PCarregaImagem();
}

void TFHistoricoCli::PCarregaImagem()
{
    LbFoto->clear();
    // An index out of range shows nothing.
    if (m_foto < 0 || m_foto >= m_fotos.size())
        return;
    QImage imagem;
    // Format detection is tried first, then a forced JPEG read; if both fail, the user is warned
    // and the frame stays empty.
    if (!imagem.loadFromData(m_fotos.at(m_foto)) && !imagem.loadFromData(m_fotos.at(m_foto), "JPEG")) {
        MsgAviso(QStringLiteral("Não foi possível carregar a imagem!"), QStringLiteral("Atenção"));
        return;
    }
    // Scaled to the label's current size, keeping the aspect ratio.
    LbFoto->setPixmap(QPixmap::fromImage(imagem).scaled(LbFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---------------------------------------------------------------- loans

bool TFHistoricoCli::DataSaiu(TEditData* ed, bool inicio)
{
    // An empty date is filled with the widest start or end bound and accepted without further
    // checks.
    if (ed->Vazia()) {
        ed->setText(inicio ? QStringLiteral("01/01/1901") : QStringLiteral("01/01/2999"));
        return true;
    }
    // The other edit gives the opposite bound; when it is empty, an invalid date is passed.
    TEditData* outro = inicio ? EdDataFim : EdDataIni;
    const QString recusa =
        FRecusaDataEmprestimoHistoricoCli(ed->DataValor(), outro->Vazia() ? QDate() : outro->DataValor(), inicio);
    // A refusal text is shown and the date cleared; true is returned only when the text is empty.
    if (!recusa.isEmpty()) {
        MsgAviso(recusa);
        ed->clear();
    }
    return recusa.isEmpty();
}

void TFHistoricoCli::PMontaEmprestimos()
{
    Limpa(GrEmprestimos);
    if (Cliente().isEmpty())
        return;
    // Empty edits become invalid dates for FEmprestimos.
    const QDate ini = EdDataIni->Vazia() ? QDate() : EdDataIni->DataValor();
    const QDate fim = EdDataFim->Vazia() ? QDate() : EdDataFim->DataValor();
    PoeLinhas(GrEmprestimos,
              TPaginasHistoricoCli(m_conexao).FEmprestimos(Cliente(), ini, fim, RgTipoEmprestimo->Valor()));
}

// ---------------------------------------------------------------- card and agreement sales

void TFHistoricoCli::PMontaCartaoConvenio()
{
    Limpa(GrCartao);
    if (Cliente().isEmpty())
        return;
    PoeLinhas(GrCartao, TPaginasHistoricoCli(m_conexao).FCartaoConvenio(EmpresaEscopo(), Cliente()));
}

// ---------------------------------------------------------------- service orders

void TFHistoricoCli::PMontaOrdensServico()
{
    // Blocked so that clearing and selecting the first row do not fire currentCellChanged;
    // services and parts are loaded once below.
    const QSignalBlocker b(GrOrdens);
    Limpa(GrOrdens);
    Limpa(GrServicosOS);
    Limpa(GrPecasOS);
    if (Cliente().isEmpty())
        return;
    PoeLinhas(GrOrdens, TPaginasHistoricoCli(m_conexao).FOrdensServico(LoginContext().CodEmpresa, Cliente(),
                                                                       CkOsCancelados->isChecked(),
                                                                       CkOsVencidos->isChecked()));
    // Selects the first order, if any, before its details load.
    if (GrOrdens->rowCount() > 0)
        GrOrdens->setCurrentCell(0, 0);
    // Also runs with no rows, where the missing current row leaves both grids empty.
    PMontaServicosOS();
    PMontaPecasOS();
}

void TFHistoricoCli::PMontaServicosOS()
{
    Limpa(GrServicosOS);
    const int r = GrOrdens->currentRow();
    if (r < 0)
        return;
    // By time when the order bills its services so.
    PoeLinhas(GrServicosOS, TPaginasHistoricoCli(m_conexao).FServicosOS(GrOrdens->item(r, 1)->text().toInt(),
                                                                        GrOrdens->item(r, 0)->data(Qt::UserRole).toInt()
                                                                            == 1));
}

void TFHistoricoCli::PMontaPecasOS()
{
    Limpa(GrPecasOS);
    const int r = GrOrdens->currentRow();
    if (r < 0)
        return;
    // Parts also follow the cancelled box.
    PoeLinhas(GrPecasOS,
              TPaginasHistoricoCli(m_conexao).FPecasOS(GrOrdens->item(r, 1)->text().toInt(), CkOsCancelados->isChecked()));
}

// ---------------------------------------------------------------- document notes

void TFHistoricoCli::PAnotacoesDocumento(const QString& empresa, const QString& cliente, const QString& tipo,
                                         const QString& docto)
{
    // Shows the document's remarks in the memo dialog titled "Anotações".
    TFDlgMemo::PMostraTexto(QStringLiteral("Anotações"),
                            TPaginasHistoricoCli(m_conexao).FAnotacoesDocumento(empresa, cliente, tipo, docto));
}
