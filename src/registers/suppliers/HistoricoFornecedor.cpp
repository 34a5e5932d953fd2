#include "registers/suppliers/HistoricoFornecedor.h"
#include "registers/suppliers/ConsultasHistoricoFornecedor.h"

#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"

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
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (papel == Qt::DisplayRole && i.column() == m_coluna)
            return m_texto(QIdentityProxyModel::data(i, papel).toString());
        return QIdentityProxyModel::data(i, papel);
    }

private:
    int m_coluna;
    std::function<QString(const QString&)> m_texto;
};

using TColunas = QVector<TDataSetModel::Coluna>;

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
        auto* proxy = new TTextoColuna(colunaCodificada, std::move(textoHistoricoFornecedor), v);
        proxy->setSourceModel(modelo);
        v->setModel(proxy);
    } else {
        v->setModel(modelo);
    }
    return v;
}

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
QString SituacaoDocHistFornec(const QString& s) { return FSituacaoTitulo(QStringLiteral("R"), s); }
QString TipoMovHistFornec(const QString& s) { return FDescMovTitulo(s); }
struct TGradeHistFornec {
    const char* nome;
    int folha;
    const char* aba;
    QTableView* TPagina::*grade;
    TQuery* TPagina::*consulta;
    QString (*sql)();
    std::span<const TColunaHist> colunas;
    int codificada = -1;
    QString (*texto)(const QString&) = nullptr;
};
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
    auto painel = [&](const QString& titulo, const QString& sufixo, const QString& numero, const QString& media,
                      TResumo& r) {
        auto* gb = new QGroupBox(titulo, resumo);
        auto* g = new QGridLayout(gb);
        auto caixa = [&](const QString& nome, int linha, int coluna) {
            auto* e = new QLineEdit(gb);
            e->setObjectName(nome);
            e->setReadOnly(true);
            g->addWidget(e, linha, coluna);
            return e;
        };
        g->addWidget(new QLabel(numero, gb), 0, 2);
        g->addWidget(new QLabel(QStringLiteral("Valor"), gb), 0, 3);
        const QString nomes[] = {QStringLiteral("Primeira"), QStringLiteral("Ultima"), QStringLiteral("Maior")};
        const QString rotulos[] = {QStringLiteral("Primeira ") + sufixo, QStringLiteral("Última ") + sufixo,
                                   QStringLiteral("Maior ") + sufixo};
        QLineEdit** campos[3][3] = {{&r.dtPrimeira, &r.primeira, &r.vlPrimeira},
                                    {&r.dtUltima, &r.ultima, &r.vlUltima},
                                    {&r.dtMaior, &r.maior, &r.vlMaior}};
        for (int i = 0; i < 3; ++i) {
            g->addWidget(new QLabel(rotulos[i], gb), i + 1, 0);
            *campos[i][0] = caixa(QStringLiteral("edDt") + nomes[i] + sufixo, i + 1, 1);
            *campos[i][1] = caixa(QStringLiteral("ed") + nomes[i] + sufixo, i + 1, 2);
            *campos[i][2] = caixa(QStringLiteral("edVl") + nomes[i] + sufixo, i + 1, 3);
        }
        g->addWidget(new QLabel(QStringLiteral("Total ") + sufixo + QLatin1Char('s'), gb), 4, 0);
        r.total = caixa(QStringLiteral("edTotal") + sufixo, 4, 3);
        g->addWidget(new QLabel(QStringLiteral("Nº de ") + sufixo + QLatin1Char('s'), gb), 5, 0);
        r.numero = caixa(QStringLiteral("edNum") + sufixo, 5, 1);
        g->addWidget(new QLabel(media, gb), 5, 2);
        r.media = caixa(QStringLiteral("edMedia") + sufixo, 5, 3);
        v->addWidget(gb);
    };
    painel(QStringLiteral("Ordens de Compra"), QStringLiteral("OC"), QStringLiteral("OC"),
           QStringLiteral("Média das OCs:"), ResumoOC);
    painel(QStringLiteral("Notas Fiscais de Entrada"), QStringLiteral("NF"), QStringLiteral("Nota"),
           QStringLiteral("Média das Notas:"), ResumoNF);
    addTab(resumo, QStringLiteral("Histórico"));

    // ---- the grids, each over its query
    PageOC = new QTabWidget(this);
    PageOC->setObjectName(QStringLiteral("PageOC"));
    PageNF = new QTabWidget(this);
    PageNF->setObjectName(QStringLiteral("PageNF"));
    QTabWidget* folhas[] = {this, PageOC, PageNF};
    for (const TGradeHistFornec& g : kGradesHistFornec) {
        TQuery* q = this->*g.consulta = new TQuery(this);
        q->SetConnection(m_conexao);
        q->SQL().SetText(g.sql());
        QTabWidget* folha = folhas[g.folha];
        this->*g.grade = NovaGradeHistoricoFornecedor(folha, g.nome, q, TColunas(g.colunas.begin(), g.colunas.end()),
                                                      g.codificada, g.texto);
        folha->addTab(this->*g.grade, QString::fromUtf8(g.aba));
    }
    addTab(PageOC, QStringLiteral("Ordens de Compra"));
    addTab(PageNF, QStringLiteral("NFs de Entrada"));

    connect(PageOC, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            PageOCChange();
    });
    connect(PageNF, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            PageNFChange();
    });
}

void TPaginaHistoricoFornecedor::LimpaResumo(TResumo& r)
{
    for (QLineEdit* e : {r.dtPrimeira, r.primeira, r.dtUltima, r.ultima, r.dtMaior, r.maior, r.numero})
        e->clear();
    for (QLineEdit* e : {r.vlPrimeira, r.vlUltima, r.vlMaior, r.total, r.media})
        e->setText(Moeda(0));
}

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

void TPaginaHistoricoFornecedor::PreencheResumo(TQuery& q, const QString& colunaNumero, const QString& colunaValor,
                                                TResumo& r)
{
    if (q.IsEmpty())
        return;
    auto data = [&q] { return q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")); };
    auto valor = [&] { return q.FieldByName(colunaValor).AsFloat(); };
    q.First();
    r.dtPrimeira->setText(data());
    r.primeira->setText(q.FieldByName(colunaNumero).AsString());
    r.vlPrimeira->setText(Moeda(valor()));
    // The earliest of equal values stays the greatest; none at or below zero.
    double maior = 0;
    double total = 0;
    int quantos = 0;
    for (; !q.Eof(); q.Next()) {
        const double v = valor();
        if (v > maior) {
            maior = v;
            r.dtMaior->setText(data());
            r.maior->setText(q.FieldByName(colunaNumero).AsString());
            r.vlMaior->setText(Moeda(v));
        }
        total += v;
        ++quantos;
    }
    q.Last();
    r.dtUltima->setText(data());
    r.ultima->setText(q.FieldByName(colunaNumero).AsString());
    r.vlUltima->setText(Moeda(valor()));
    r.total->setText(Moeda(total));
    r.numero->setText(QString::number(quantos));
    r.media->setText(Moeda(total / quantos));
    q.First();
}

void TPaginaHistoricoFornecedor::PMostraHistorico(const QString& codigo)
{
    PLimpaHistorico();
    m_codigo = codigo;
    if (codigo.isEmpty())
        return;
    for (TQuery* q : {QOC, QNF, QDocs, QMov}) {
        q->ParamByName(QStringLiteral("PCodFornec")).SetValue(codigo);
        q->Open();
    }
    PreencheResumo(*QOC, QStringLiteral("NUMEROOC"), QStringLiteral("VALOR"), ResumoOC);
    PreencheResumo(*QNF, QStringLiteral("NUMERONF"), QStringLiteral("TOTALNF"), ResumoNF);
}

void TPaginaHistoricoFornecedor::PageOCChange()
{
    QOCItens->Close();
    if (!QOC->Active() || QOC->IsEmpty())
        return;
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
    if (!QNF->Active() || QNF->IsEmpty() || (PermiteItensNF && !PermiteItensNF()))
        return;
    const int linha = GridNF->currentIndex().isValid() ? GridNF->currentIndex().row() : 0;
    QNF->First();
    for (int i = 0; i < linha && !QNF->Eof(); ++i)
        QNF->Next();
    QNFItens->ParamByName(QStringLiteral("PCodEmpresa")).SetValue(QNF->FieldByName(QStringLiteral("CODEMPRESA")).AsString());
    QNFItens->ParamByName(QStringLiteral("PNumeroNF")).SetValue(QNF->FieldByName(QStringLiteral("NUMERONF")).AsString());
    QNFItens->ParamByName(QStringLiteral("PCodFornec")).SetValue(m_codigo);
    QNFItens->Open();
}
