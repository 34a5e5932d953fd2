/*
 * Builds a supplier history view as tabs. A summary tab holds read-only panels for purchase orders
 * and entry invoices, and further tabs hold grids of open documents, movements, orders and
 * invoices, each with an items grid. The constructor builds every grid from the kGradesHistFornec
 * table, storing each query and grid in the page member that entry points to. PMostraHistorico
 * clears the page, binds the supplier code to the order, invoice, document and movement queries,
 * opens them and fills both summaries. Item queries open only when the "Itens" tab of the orders
 * or invoices sheet is chosen, for the row currently selected in the parent grid.
 */
#include "registers/suppliers/HistoricoFornecedor.h"
#include "registers/suppliers/ConsultasHistoricoFornecedor.h"

#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>
#include <span>

namespace {

// Amounts as "#,##0.00" shows them.
QString Moeda(double valor) { return FFormataValorMascara(QStringLiteral("#,##0.00"), valor).trimmed(); }

// Shows one column of a grid through a text function (coded columns).
class TTextoColuna : public QIdentityProxyModel
{
public:
    TTextoColuna(int coluna, std::function<QString(const QString&)> textoHistoricoFornecedor, QObject* pai)
        : QIdentityProxyModel(pai), m_coluna(coluna), m_texto(std::move(textoHistoricoFornecedor))
    {
    }
    // Only the display text of the chosen column goes through the function; every other role and
    // column, edit role included, returns the source value unchanged.
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (papel == Qt::DisplayRole && i.column() == m_coluna)
            return m_texto(QIdentityProxyModel::data(i, papel).toString());
        return QIdentityProxyModel::data(i, papel);
    }

private:
    // Index in the source model; an identity proxy keeps rows and columns one-to-one, so the same
    // index addresses the proxy.
    int m_coluna;
    std::function<QString(const QString&)> m_texto;
};

using TColunas = QVector<TDataSetModel::Coluna>;

// Makes a read-only grid that selects one whole row at a time. The model and any proxy are
// parented to the view, so they are deleted with it. The text function is used only when
// colunaCodificada is zero or more. For example, kGradesHistFornec passes 11 for documents, which
// is DESCSITU, the twelfth entry of kColunasDocs.
QTableView* NovaGradeHistoricoFornecedor(QWidget* pai, const char* nome, TQuery* q, const TColunas& colunas, int colunaCodificada = -1,
                      std::function<QString(const QString&)> textoHistoricoFornecedor = {})
{
    auto* v = new QTableView(pai);
    v->setObjectName(QString::fromLatin1(nome));
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* modelo = new TDataSetModel(q, v);
    modelo->SetColunas(colunas);
    if (colunaCodificada >= 0) {
        // The proxy sits between the model and the view, so only the displayed text of that column
        // changes.
        auto* proxy = new TTextoColuna(colunaCodificada, std::move(textoHistoricoFornecedor), v);
        proxy->setSourceModel(modelo);
        v->setModel(proxy);
    } else {
        v->setModel(modelo);
    }
    return v;
}

// The summary panels: the first, the last and the largest order (or
// invoice) with their dates and values, the total, the count and the average.
TItemPagina RotuloHistFornec(const char* texto, int linha, int coluna)
{
    // Label text is read as UTF-8 so accented captions such as "Última" keep their letters; field
    // names below are plain Latin-1 object names.
    return {TDefRotulo(QString(), QString::fromUtf8(texto)), {linha, coluna}};
}
TItemPagina CaixaHistFornec(const char* nome, int linha, int coluna)
{
    return {TDefCampo(QString(), QString::fromLatin1(nome)), {linha, coluna}};
}
// Row 0 holds the column captions. In rows 1 to 3, column 1 is the date, column 2 the number and
// column 3 the value. The total sits in row 4, column 3, and the count and average share row 5.
// The object names must match those the constructor builds from the suffix "OC".
const TItemPagina kResumoOC[] = {
    RotuloHistFornec("OC", 0, 2),
    RotuloHistFornec("Valor", 0, 3),
    RotuloHistFornec("Primeira OC", 1, 0),
    CaixaHistFornec("edDtPrimeiraOC", 1, 1),
    CaixaHistFornec("edPrimeiraOC", 1, 2),
    CaixaHistFornec("edVlPrimeiraOC", 1, 3),
    RotuloHistFornec("Última OC", 2, 0),
    CaixaHistFornec("edDtUltimaOC", 2, 1),
    CaixaHistFornec("edUltimaOC", 2, 2),
    CaixaHistFornec("edVlUltimaOC", 2, 3),
    RotuloHistFornec("Maior OC", 3, 0),
    CaixaHistFornec("edDtMaiorOC", 3, 1),
    CaixaHistFornec("edMaiorOC", 3, 2),
    CaixaHistFornec("edVlMaiorOC", 3, 3),
    RotuloHistFornec("Total OCs", 4, 0),
    CaixaHistFornec("edTotalOC", 4, 3),
    RotuloHistFornec("Nº de OCs", 5, 0),
    CaixaHistFornec("edNumOC", 5, 1),
    RotuloHistFornec("Média das OCs:", 5, 2),
    CaixaHistFornec("edMediaOC", 5, 3),
};
// Same grid as kResumoOC, with names ending in "NF" to match the constructor's second panel.
const TItemPagina kResumoNF[] = {
    RotuloHistFornec("Nota", 0, 2),
    RotuloHistFornec("Valor", 0, 3),
    RotuloHistFornec("Primeira NF", 1, 0),
    CaixaHistFornec("edDtPrimeiraNF", 1, 1),
    CaixaHistFornec("edPrimeiraNF", 1, 2),
    CaixaHistFornec("edVlPrimeiraNF", 1, 3),
    RotuloHistFornec("Última NF", 2, 0),
    CaixaHistFornec("edDtUltimaNF", 2, 1),
    CaixaHistFornec("edUltimaNF", 2, 2),
    CaixaHistFornec("edVlUltimaNF", 2, 3),
    RotuloHistFornec("Maior NF", 3, 0),
    CaixaHistFornec("edDtMaiorNF", 3, 1),
    CaixaHistFornec("edMaiorNF", 3, 2),
    CaixaHistFornec("edVlMaiorNF", 3, 3),
    RotuloHistFornec("Total NFs", 4, 0),
    CaixaHistFornec("edTotalNF", 4, 3),
    RotuloHistFornec("Nº de NFs", 5, 0),
    CaixaHistFornec("edNumNF", 5, 1),
    RotuloHistFornec("Média das Notas:", 5, 2),
    CaixaHistFornec("edMediaNF", 5, 3),
};

using TColunaHist = TDataSetModel::Coluna;

const TColunaHist kColunasDocs[] = {
    {QStringLiteral("CODEMPRESA"), QStringLiteral("Filial")},
    {QStringLiteral("TIPODOCTO"), QStringLiteral("Tipo Doc.")},
    {QStringLiteral("DESCTIPO"), QStringLiteral("Desc. Tipo")},
    {QStringLiteral("CODDOCTO"), QStringLiteral("Cód. Docto.")},
    {QStringLiteral("DT_EMISSAO"), QStringLiteral("Emissão")},
    {QStringLiteral("DT_VENCIMENTO"), QStringLiteral("Vencimento")},
    {QStringLiteral("VALORDOCTO"), QStringLiteral("Valor"), 2},
    {QStringLiteral("VALORDESC"), QStringLiteral("Desconto"), 2},
    {QStringLiteral("VALORPAGO"), QStringLiteral("Pago"), 2},
    {QStringLiteral("JUROSMULTA"), QStringLiteral("Multa"), 2},
    {QStringLiteral("VALORRESTANTE"), QStringLiteral("Restante"), 2},
    {QStringLiteral("DESCSITU"), QStringLiteral("Situação")},
    {QStringLiteral("HISTORICO"), QStringLiteral("Histórico")},
};
const TColunaHist kColunasMov[] = {
    {QStringLiteral("CODEMPRESA"), QStringLiteral("Filial")},
    {QStringLiteral("TIPODOCTO"), QStringLiteral("Tipo Doc.")},
    {QStringLiteral("DESCTIPO"), QStringLiteral("Desc. Tipo")},
    {QStringLiteral("CODDOCTO"), QStringLiteral("Cód. Docto")},
    {QStringLiteral("NUMORD"), QStringLiteral("Nº Ordem")},
    {QStringLiteral("DESCMOV"), QStringLiteral("Tipo Mov.")},
    {QStringLiteral("DT_MOVIMENTO"), QStringLiteral("Data Mov.")},
    {QStringLiteral("DT_VENCIMENTO"), QStringLiteral("Vencimento")},
    {QStringLiteral("VALORDESC"), QStringLiteral("Desconto"), 2},
    {QStringLiteral("VALORMOV"), QStringLiteral("Valor"), 2},
    {QStringLiteral("JUROSMULTA"), QStringLiteral("Juros/Multa"), 2},
    {QStringLiteral("OBSERVACAO"), QStringLiteral("Observação")},
};
const TColunaHist kColunasOC[] = {
    {QStringLiteral("NUMEROOC"), QStringLiteral("Número OC")},
    {QStringLiteral("CODCOMPRADOR"), QStringLiteral("Cód. Cprd.")},
    {QStringLiteral("NOMECOMPRADOR"), QStringLiteral("Comprador")},
    {QStringLiteral("DT_EMISSAO"), QStringLiteral("Dt. Emissão")},
    {QStringLiteral("CODPRAZO"), QStringLiteral("Cód. Prazo")},
    {QStringLiteral("DESCPRAZO"), QStringLiteral("Prazo")},
    {QStringLiteral("FECHADO"), QStringLiteral("Fechado")},
    {QStringLiteral("AUTORIZADO"), QStringLiteral("Autoriz.")},
    {QStringLiteral("VALOR"), QStringLiteral("Valor"), 2},
};
const TColunaHist kColunasOCItens[] = {
    {QStringLiteral("CODEMPRESA"), QStringLiteral("Filial")},
    {QStringLiteral("CODITEM"), QStringLiteral("Código")},
    {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
    {QStringLiteral("CODGRADE"), QStringLiteral("Grade")},
    {QStringLiteral("DT_ENTREGA"), QStringLiteral("Entrega")},
    {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 3},
    {QStringLiteral("PRECOUNIT"), QStringLiteral("Preço"), 2},
    {QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), 2},
    {QStringLiteral("QUANTENTREGUE"), QStringLiteral("Qt. Entregue"), 3},
    {QStringLiteral("ALIQIPI"), QStringLiteral("Aliq. IPI"), 2},
    {QStringLiteral("ALIQICMS"), QStringLiteral("Aliq. ICM"), 2},
};
const TColunaHist kColunasNF[] = {
    {QStringLiteral("CODEMPRESA"), QStringLiteral("Filial")},
    {QStringLiteral("NUMERONF"), QStringLiteral("Nº NF")},
    {QStringLiteral("DT_EMISSAO"), QStringLiteral("Emissão")},
    {QStringLiteral("DT_ENTRADA"), QStringLiteral("Entrada")},
    {QStringLiteral("CODOPER"), QStringLiteral("Cód. Opr.")},
    {QStringLiteral("OPERACAO"), QStringLiteral("Operação")},
    {QStringLiteral("NUMEROOC"), QStringLiteral("Nº OC")},
    {QStringLiteral("NOP"), QStringLiteral("CFOP")},
    {QStringLiteral("TOTALNF"), QStringLiteral("Total NF"), 2},
    {QStringLiteral("DESCPERC"), QStringLiteral("Desc %"), 2},
    {QStringLiteral("TOTALIPI"), QStringLiteral("Total IPI"), 2},
    {QStringLiteral("ENCARGOS"), QStringLiteral("Encargos"), 2},
    {QStringLiteral("TOTALICM"), QStringLiteral("Total ICM"), 2},
    {QStringLiteral("ICMSUBSTIT"), QStringLiteral("ICM Subst."), 2},
    {QStringLiteral("CODPRAZO"), QStringLiteral("Cód. Prz.")},
    {QStringLiteral("PRAZO"), QStringLiteral("Prazo")},
};
const TColunaHist kColunasNFItens[] = {
    {QStringLiteral("CODPROD"), QStringLiteral("Código")},
    {QStringLiteral("CODGRADE"), QStringLiteral("Grade")},
    {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
    {QStringLiteral("CFOP"), QStringLiteral("CFOP")},
    {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 3},
    {QStringLiteral("PRECONF"), QStringLiteral("PrecoNF"), 2},
    {QStringLiteral("DESCVLR"), QStringLiteral("Desc. Vlr"), 2},
    {QStringLiteral("ALIQIPI"), QStringLiteral("Aliq. IPI"), 2},
    {QStringLiteral("ALIQICM"), QStringLiteral("Aliq. ICM"), 2},
    {QStringLiteral("BASEICM"), QStringLiteral("Base ICM"), 2},
};

// Each grid of the page: its name, the sheet it goes on (0: the page itself,
// 1: the orders, 2: the invoices) and its tab there, the query it shows and
// its text, its columns and the coded column with how it is shown.
using TPagina = TPaginaHistoricoFornecedor;
// Fixes the first argument so the function fits the plain function pointer that
// TGradeHistFornec::texto takes.
QString SituacaoDocHistFornec(const QString& s) { return FSituacaoTitulo(QStringLiteral("R"), s); }
QString TipoMovHistFornec(const QString& s) { return FDescMovTitulo(s); }
struct TGradeHistFornec {
    const char* nome;
    int folha;
    const char* aba;
    // Pointer to the page member that receives the new grid; the constructor writes it through
    // this->*.
    QTableView* TPagina::*grade;
    TQuery* TPagina::*consulta;
    // Returns the SQL text; the query is only prepared with it, not opened.
    QString (*sql)();
    std::span<const TColunaHist> colunas;
    // -1 means no column goes through texto.
    int codificada = -1;
    QString (*texto)(const QString&) = nullptr;
};
// Order matters because tabs are added in this order. On sheets 1 and 2, "Itens" comes second, at
// index 1, which the currentChanged handlers in the constructor test for. On the page itself, the
// two grids follow the summary tab at index 0.
const TGradeHistFornec kGradesHistFornec[] = {
    {"GridDocs", 0, "Docs. Em Aberto", &TPagina::GridDocs, &TPagina::QDocs, &TConsultasHistoricoFornecedor::Documentos,
     kColunasDocs, 11, SituacaoDocHistFornec},
    {"GridMov", 0, "Movimentação", &TPagina::GridMov, &TPagina::QMov, &TConsultasHistoricoFornecedor::Movimentos,
     kColunasMov, 5, TipoMovHistFornec},
    {"GridOC", 1, "OCs", &TPagina::GridOC, &TPagina::QOC, &TConsultasHistoricoFornecedor::Ordens, kColunasOC},
    {"GridOCItens", 1, "Itens", &TPagina::GridOCItens, &TPagina::QOCItens, &TConsultasHistoricoFornecedor::ItensOrdem,
     kColunasOCItens},
    {"GridNF", 2, "NFs", &TPagina::GridNF, &TPagina::QNF, &TConsultasHistoricoFornecedor::Notas, kColunasNF},
    {"GridNFItens", 2, "Itens", &TPagina::GridNFItens, &TPagina::QNFItens, &TConsultasHistoricoFornecedor::ItensNota,
     kColunasNFItens},
};

} // namespace

TPaginaHistoricoFornecedor::TPaginaHistoricoFornecedor(TConexao* conexao, QWidget* pai)
    : QTabWidget(pai), m_conexao(conexao)
{
    setObjectName(QStringLiteral("PageHistorico"));
    // ---- "Histórico": the two summary panels
    auto* resumo = new QWidget(this);
    auto* v = new QVBoxLayout(resumo);
    // Declares the panel's items inside a group box and keeps only the line edits, in declared
    // order. The twelve names are built by appending s, so "OC" gives "edDtPrimeiraOC". They line
    // up, in order, with the twelve TResumo fields listed after them and with the names in
    // kResumoOC or kResumoNF. Changing one side alone breaks that pairing.
    auto painel = [&](const QString& titulo, std::span<const TItemPagina> itens, TResumo& r, const QString& s) {
        auto* gb = new QGroupBox(titulo, resumo);
        v->addWidget(gb);
        QList<QWidget*> caixas;
        for (QWidget* w : TDeclaraPagina(gb).Declara(itens))
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                e->setReadOnly(true);
                caixas << e;
            }
        AtribuiDeclarados(caixas,
                          {"edDtPrimeira" + s, "edPrimeira" + s, "edVlPrimeira" + s, "edDtUltima" + s, "edUltima" + s,
                           "edVlUltima" + s, "edDtMaior" + s, "edMaior" + s, "edVlMaior" + s, "edTotal" + s, "edNum" + s,
                           "edMedia" + s},
                          r.dtPrimeira, r.primeira, r.vlPrimeira, r.dtUltima, r.ultima, r.vlUltima, r.dtMaior,
                          r.maior, r.vlMaior, r.total, r.numero, r.media);
    };
    painel(QStringLiteral("Ordens de Compra"), kResumoOC, ResumoOC, QStringLiteral("OC"));
    painel(QStringLiteral("Notas Fiscais de Entrada"), kResumoNF, ResumoNF, QStringLiteral("NF"));
    addTab(resumo, QStringLiteral("Histórico"));

    // ---- the grids, each over its query
    PageOC = new QTabWidget(this);
    PageOC->setObjectName(QStringLiteral("PageOC"));
    PageNF = new QTabWidget(this);
    PageNF->setObjectName(QStringLiteral("PageNF"));
    QTabWidget* folhas[] = {this, PageOC, PageNF};
    for (const TGradeHistFornec& g : kGradesHistFornec) {
        // Stores the new query in the member named by the entry and keeps a local pointer to it.
        // The query is parented to the page.
        TQuery* q = this->*g.consulta = new TQuery(this);
        q->SetConnection(m_conexao);
        q->SQL().SetText(g.sql());
        QTabWidget* folha = folhas[g.folha];
        // The columns are copied out of the static array. A null texto becomes an empty function,
        // which is only stored when codificada is -1.
        this->*g.grade = NovaGradeHistoricoFornecedor(folha, g.nome, q, TColunas(g.colunas.begin(), g.colunas.end()),
                                                      g.codificada, g.texto);
        folha->addTab(this->*g.grade, QString::fromUtf8(g.aba));
    }
    // Tabs on the page end up in this order: Histórico 0, Docs. Em Aberto 1, Movimentação 2,
    // Ordens de Compra 3, NFs de Entrada 4.
    addTab(PageOC, QStringLiteral("Ordens de Compra"));
    addTab(PageNF, QStringLiteral("NFs de Entrada"));

    // Only index 1 ("Itens") loads items; returning to the list tab leaves the last items query as
    // it was.
    connect(PageOC, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            PageOCChange();
    });
    connect(PageNF, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            PageNFChange();
    });
}

// Text boxes are emptied, while amount boxes show a formatted zero instead of staying blank.
void TPaginaHistoricoFornecedor::LimpaResumo(TResumo& r)
{
    for (QLineEdit* e : {r.dtPrimeira, r.primeira, r.dtUltima, r.ultima, r.dtMaior, r.maior, r.numero})
        e->clear();
    for (QLineEdit* e : {r.vlPrimeira, r.vlUltima, r.vlMaior, r.total, r.media})
        e->setText(Moeda(0));
}

// Closes all six queries and returns each tab widget to its first tab, so no data from a previous
// supplier stays visible.
void TPaginaHistoricoFornecedor::PLimpaHistorico()
{
    LimpaResumo(ResumoOC);
    LimpaResumo(ResumoNF);
    for (TQuery* q : {QOC, QOCItens, QNF, QNFItens, QDocs, QMov})
        q->Close();
    setCurrentIndex(0);
    PageOC->setCurrentIndex(0);
    PageNF->setCurrentIndex(0);
}

// An empty query leaves the cleared summary as it is. Resumo's texts are taken in the same order
// as caixas; value(i) yields an empty string for any missing entry, so a short list blanks the
// remaining boxes.
void TPaginaHistoricoFornecedor::PreencheResumo(TQuery& q, const QString& colunaNumero, const QString& colunaValor,
                                                TResumo& r)
{
    if (q.IsEmpty())
        return;
    const QStringList textos = TConsultasHistoricoFornecedor::Resumo(q, colunaNumero, colunaValor);
    QLineEdit* caixas[] = {r.dtPrimeira, r.primeira, r.vlPrimeira, r.dtUltima, r.ultima, r.vlUltima,
                           r.dtMaior,    r.maior,    r.vlMaior,    r.total,    r.numero, r.media};
    for (int i = 0; i < int(std::size(caixas)); ++i)
        caixas[i]->setText(textos.value(i));
}

void TPaginaHistoricoFornecedor::PMostraHistorico(const QString& codigo)
{
    // Clearing comes first, so an empty code still leaves a blank, closed page.
    PLimpaHistorico();
    // Kept for PageNFChange, which binds it to the invoice items query.
    m_codigo = codigo;
    if (codigo.isEmpty())
        return;
    // Only these four queries depend on the supplier alone; the item queries need a selected row
    // and open later.
    for (TQuery* q : {QOC, QNF, QDocs, QMov}) {
        q->ParamByName(QStringLiteral("PCodFornec")).SetValue(codigo);
        q->Open();
    }
    PreencheResumo(*QOC, QStringLiteral("NUMEROOC"), QStringLiteral("VALOR"), ResumoOC);
    PreencheResumo(*QNF, QStringLiteral("NUMERONF"), QStringLiteral("TOTALNF"), ResumoNF);
}

void TPaginaHistoricoFornecedor::PageOCChange()
{
    // Closes first, so the previous order's items disappear even when the method returns early.
    QOCItens->Close();
    if (!QOC->Active() || QOC->IsEmpty())
        return;
    // Moves the query cursor to the grid's current row by stepping from the start; with no current
    // index it uses row 0. For example, row 2 means First and then Next twice. The Eof test stops
    // early if the row lies past the data.
    const int linha = GridOC->currentIndex().isValid() ? GridOC->currentIndex().row() : 0;
    QOC->First();
    for (int i = 0; i < linha && !QOC->Eof(); ++i)
        QOC->Next();
    QOCItens->ParamByName(QStringLiteral("PNumeroOC")).SetValue(QOC->FieldByName(QStringLiteral("NUMEROOC")).AsString());
    QOCItens->Open();
}

void TPaginaHistoricoFornecedor::PageNFChange()
{
    QNFItens->Close();
    // PermiteItensNF is optional; when it is set and returns false, the invoice items stay closed.
    if (!QNF->Active() || QNF->IsEmpty() || (PermiteItensNF && !PermiteItensNF()))
        return;
    const int linha = GridNF->currentIndex().isValid() ? GridNF->currentIndex().row() : 0;
    QNF->First();
    for (int i = 0; i < linha && !QNF->Eof(); ++i)
        QNF->Next();
    // Invoice items are selected by branch, invoice number and supplier together, unlike order
    // items, which use only the order number.
    QNFItens->ParamByName(QStringLiteral("PCodEmpresa")).SetValue(QNF->FieldByName(QStringLiteral("CODEMPRESA")).AsString());
    QNFItens->ParamByName(QStringLiteral("PNumeroNF")).SetValue(QNF->FieldByName(QStringLiteral("NUMERONF")).AsString());
    QNFItens->ParamByName(QStringLiteral("PCodFornec")).SetValue(m_codigo);
    QNFItens->Open();
}
