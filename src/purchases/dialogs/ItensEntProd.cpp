#include "purchases/dialogs/ItensEntProd.h"
#include "purchases/dialogs/ConsultasItensEntProd.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"
#include "core/pesquisa/ConfPesquisa.h"
#include "purchases/entry/GravaEntProd.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

const QLocale kBr(QLocale::Portuguese, QLocale::Brazil);

QString Numero(double v, int casas) { return kBr.toString(v, 'f', casas); }

int Casas(TConexao* c, const QString& coluna)
{
    // The column name is one of this file's fixed names.
    return TConsultasItensEntProd(c).Casas(coluna);
}

void PreparaGrade(QTableWidget* g)
{
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
}

} // namespace

// ------------------------------------------------------------ item summary

TFItensEntProd::TFItensEntProd(QWidget* pai, TConexao* conexao)
    : TFrmBasico(pai), m_conexao(conexao ? conexao : ConexaoPrincipal())
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FItensEntProd"));
    setWindowTitle(QStringLiteral("Itens da Nota Fiscal"));
    QSettings ini(ArquivoPreferencias(), QSettings::IniFormat);
    resize(ini.value(QStringLiteral("FItensEntProd/Width"), 800).toInt(),
           ini.value(QStringLiteral("FItensEntProd/Height"), 446).toInt());
    auto* v = new QVBoxLayout(this);
    auto* ordem = new QGroupBox(QStringLiteral("Ordenar itens por:"), this);
    auto* h = new QHBoxLayout(ordem);
    RbDigitacao = new QRadioButton(QStringLiteral("Digitação"), ordem);
    RbDigitacao->setObjectName(QStringLiteral("RbDigitacao"));
    RbCodigo = new QRadioButton(QStringLiteral("Código"), ordem);
    RbCodigo->setObjectName(QStringLiteral("RbCodigo"));
    RbDescricao = new QRadioButton(QStringLiteral("Descrição"), ordem);
    RbDescricao->setObjectName(QStringLiteral("RbDescricao"));
    RbDigitacao->setChecked(true);
    for (QRadioButton* r : {RbDigitacao, RbCodigo, RbDescricao}) {
        h->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] { PCarregaItens(); });
    }
    v->addWidget(ordem);
    GridNfEntrI = new QTableWidget(0, 13, this);
    GridNfEntrI->setObjectName(QStringLiteral("GridNfEntrI"));
    GridNfEntrI->setHorizontalHeaderLabels(
        {QStringLiteral("Cod. Prod."), QStringLiteral("Referência"), QStringLiteral("Produto"),
         QStringLiteral("Quantidade"), QStringLiteral("Preço Unit."), QStringLiteral("Total Item"),
         QStringLiteral("Desc. Vlr."), QStringLiteral("Aliq. IPI"), QStringLiteral("Total IPI"),
         QStringLiteral("Aliq. ICM"), QStringLiteral("Base ICM"), QStringLiteral("Tipo Fisc."),
         QStringLiteral("Lucro ST %")});
    PreparaGrade(GridNfEntrI);
    v->addWidget(GridNfEntrI, 1);
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    BtSair->setAutoDefault(false);
    v->addWidget(BtSair, 0, Qt::AlignRight);
    connect(BtSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(GridNfEntrI, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });
}

TFItensEntProd::~TFItensEntProd()
{
    QSettings ini(ArquivoPreferencias(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("FItensEntProd/Width"), width());
    ini.setValue(QStringLiteral("FItensEntProd/Height"), height());
}

int TFItensEntProd::PCarregaItens()
{
    const QString ordem = RbCodigo->isChecked()      ? QStringLiteral("I.CODPROD")
                          : RbDescricao->isChecked() ? QStringLiteral("P.DESCRICAO")
                                                     : QStringLiteral("I.SEQUENCIADIGITACAO");
    const TConsultasItensEntProd consultas(m_conexao);
    const QList<TLinhaItensEntProd> linhas = consultas.Itens(m_empresa, m_fornec, m_numeroNf, ordem);
    const int casasQtde = Casas(m_conexao, QStringLiteral("DECIMAISQTDEENT"));
    const int casasVlr = Casas(m_conexao, QStringLiteral("DECIMAISVLRENT"));
    const bool descontoIpi = consultas.ConsideraDescontoIpi();
    GridNfEntrI->setRowCount(0);
    for (const TLinhaItensEntProd& linha : linhas) {
        TItemEntProd item;
        item.CodProd = linha.CodProd;
        item.PrecoNf = linha.PrecoNf;
        item.DescVlr = linha.DescVlr;
        item.AliqIpi = linha.AliqIpi;
        item.Quantidade = linha.Quantidade;
        // The same IPI the entry screen gives the item.
        const double ipi = FIpiItem(item, linha.DescPerc, descontoIpi);
        const QStringList celulas{item.CodProd,
                                  linha.Referencia,
                                  linha.Descricao,
                                  Numero(item.Quantidade, casasQtde),
                                  Numero(item.PrecoNf, casasVlr),
                                  Numero(item.Quantidade * item.PrecoNf, casasVlr),
                                  Numero(item.DescVlr, casasVlr),
                                  Numero(item.AliqIpi, 2),
                                  Numero(ipi, 6),
                                  Numero(linha.AliqIcm, 6),
                                  Numero(linha.BaseIcm, 6),
                                  linha.TipoFisc,
                                  Numero(linha.LucroSubstrib, 2)};
        const int l = GridNfEntrI->rowCount();
        GridNfEntrI->insertRow(l);
        for (int c = 0; c < celulas.size(); ++c)
            GridNfEntrI->setItem(l, c, new QTableWidgetItem(celulas[c]));
    }
    if (GridNfEntrI->rowCount() > 0)
        GridNfEntrI->setCurrentCell(0, 0);
    return GridNfEntrI->rowCount();
}

void TFItensEntProd::Escolhe()
{
    const int l = GridNfEntrI->currentRow();
    if (l < 0)
        return;
    m_escolhido = GridNfEntrI->item(l, 0)->text();
    accept();
}

bool TFItensEntProd::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    if (tecla == Qt::Key_Escape) {
        m_escolhido.clear();
        reject();
        return true;
    }
    if (ControleDaTecla() == GridNfEntrI) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Escolhe();
            return true;
        }
        if (tecla == Qt::Key_Delete && (evento->modifiers() & Qt::ControlModifier))
            return true;
    }
    return TFrmBasico::TrataTecla(evento);
}

QString TFItensEntProd::PMostraItens(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                                     TConexao* conexao)
{
    TFItensEntProd f(nullptr, conexao);
    f.m_empresa = codEmpresa;
    f.m_fornec = codFornec;
    f.m_numeroNf = numeroNf;
    if (f.PCarregaItens() == 0) {
        MsgInformacao(QStringLiteral("Não existem itens a serem exibidos nesta nota fiscal."));
        return QString();
    }
    f.GridNfEntrI->setFocus();
    f.ExecutaModal();
    return f.m_escolhido;
}

// ------------------------------------------------------ origin-document items

TFItensDocOrigem::TFItensDocOrigem(QWidget* pai, TConexao* conexao)
    : TFrmBasico(pai), m_conexao(conexao ? conexao : ConexaoPrincipal())
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FItensDocOrigem"));
    setWindowTitle(QStringLiteral("Itens do Documento de Origem"));
    resize(560, 360);
    auto* v = new QVBoxLayout(this);
    LbItens = new QLabel(this);
    LbItens->setObjectName(QStringLiteral("LbItens"));
    v->addWidget(LbItens);
    GridItensDocOrigem = new QTableWidget(0, 4, this);
    GridItensDocOrigem->setObjectName(QStringLiteral("GridItensDocOrigem"));
    GridItensDocOrigem->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtde."), QStringLiteral("Preço Unit.")});
    PreparaGrade(GridItensDocOrigem);
    v->addWidget(GridItensDocOrigem, 1);
    BtOkDocOrigemItens = new QPushButton(QStringLiteral("Voltar - ESC"), this);
    BtOkDocOrigemItens->setObjectName(QStringLiteral("BtOkDocOrigemItens"));
    BtOkDocOrigemItens->setAutoDefault(false);
    v->addWidget(BtOkDocOrigemItens, 0, Qt::AlignRight);
    connect(BtOkDocOrigemItens, &QPushButton::clicked, this, [this] { reject(); });
}

int TFItensDocOrigem::PCarrega(const QString& codEmpresa, const QString& numNf)
{
    LbItens->setText(QStringLiteral("Itens - Doc. Origem Nº ") + numNf);
    const int casasQtde = Casas(m_conexao, QStringLiteral("DECIMAISQTDEENT"));
    const int casasPreco = Casas(m_conexao, QStringLiteral("DECIMAISPRECODIGNF"));
    GridItensDocOrigem->setRowCount(0);
    for (const TItemDocOrigemEntProd& i : TConsultasItensEntProd(m_conexao).ItensDocOrigem(codEmpresa, numNf)) {
        const int l = GridItensDocOrigem->rowCount();
        GridItensDocOrigem->insertRow(l);
        // Rounded to the settings' decimals, always shown with two.
        const QStringList celulas{i.CodProd, i.Descricao, Numero(ArredondaCasas(casasQtde, i.Quantidade), 2),
                                  Numero(ArredondaCasas(casasPreco, i.PrecoUnit), 2)};
        for (int c = 0; c < celulas.size(); ++c)
            GridItensDocOrigem->setItem(l, c, new QTableWidgetItem(celulas[c]));
    }
    return GridItensDocOrigem->rowCount();
}

void TFItensDocOrigem::PMostraItens(const QString& codEmpresa, const QString& numNf, TConexao* conexao)
{
    TFItensDocOrigem f(nullptr, conexao);
    if (f.PCarrega(codEmpresa, numNf) == 0) {
        MsgInformacao(QStringLiteral("O Documento escolhido não possui itens para ser listados."));
        return;
    }
    f.ExecutaModal();
}
