#include "sales/items/solicitacoes/PesqSolProdNaoDisp.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/MemTable.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "sales/items/solicitacoes/RelatorioSolicitacoes.h"
#include "sales/items/solicitacoes/SolProdNaoDisp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHash>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QLineEdit* Edit(QWidget* pai, const char* nome, int tamanho)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    return e;
}

QPushButton* BotaoPesqSolProdNaoDisp(QWidget* pai, QHBoxLayout* l, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    l->addWidget(b);
    return b;
}

void MaiusculasPesqSolProdNaoDisp(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper())
            e->setText(t.toUpper());
    });
}

QDate DataPesqSolProdNaoDisp(const TEditData* e)
{
    return FTextoParaData(e->text());
}

} // namespace

// ---------------------------------------------------------------- filters

TFiltroSolicitacoes::TFiltroSolicitacoes(QWidget* pai) : TFrmBasico(pai)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_dao = std::make_unique<TClassSolProdNaoDispDAO>(TFrmBasico::ConexaoPrincipal());
    CodVendedor = Edit(this, "CodVendedor", 4);
    MostraVendedor = new QComboBox(this);
    MostraVendedor->setObjectName(QStringLiteral("MostraVendedor"));
    auto vendedores = m_dao->FListaVendedores();
    for (int i = 0; i < vendedores->Count(); ++i)
        MostraVendedor->addItem(vendedores->GetItem(i).Nome, vendedores->GetItem(i).CodVendedor);
    MostraVendedor->setCurrentIndex(-1);
    connect(CodVendedor, &QLineEdit::textEdited, this,
            [this](const QString& t) { MostraVendedor->setCurrentIndex(MostraVendedor->findData(t.trimmed())); });
    connect(MostraVendedor, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { CodVendedor->setText(MostraVendedor->itemData(i).toString()); });
    CodProd = Edit(this, "CodProd", 6);
    MaiusculasPesqSolProdNaoDisp(CodProd);
    MostraProduto = Edit(this, "MostraProduto", 50);
    MostraProduto->setEnabled(false);
}

TFiltroSolicitacoes::~TFiltroSolicitacoes() = default;

TEditData* TFiltroSolicitacoes::NovaData(const char* nome)
{
    auto* e = new TEditData(this);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

bool TFiltroSolicitacoes::ValidaVendedor()
{
    const QString codigo = CodVendedor->text().trimmed();
    if (codigo.isEmpty())
        return true;
    CodVendedor->setText(ZeroEsquerda(codigo, 4));
    const int i = MostraVendedor->findData(CodVendedor->text());
    if (i < 0) {
        MsgAviso(QStringLiteral("Vendedor não cadastrado."));
        CodVendedor->clear();
        CodVendedor->setFocus();
        return false;
    }
    MostraVendedor->setCurrentIndex(i);
    return true;
}

bool TFiltroSolicitacoes::ValidaProduto(bool abrePesquisa)
{
    QString codigo = CodProd->text().trimmed();
    if (codigo.isEmpty()) {
        if (!abrePesquisa)
            return true;
        ResultadoPesqProduto().Limpa();
        auto* pesquisa = new TFPesqProduto(this);
        pesquisa->setAttribute(Qt::WA_DeleteOnClose);
        ExecutaDialogo(pesquisa);
        codigo = ResultadoPesqProduto().Codigo;
        ResultadoPesqProduto().Limpa();
        if (codigo.isEmpty())
            return true;
    }
    codigo = ZeroEsquerda(codigo, 6);
    const TDadosProdutoSolicitado p = m_dao->FDadosProduto(codigo);
    if (p.CodProd.isEmpty()) {
        MsgAviso(QStringLiteral("Código do produto inválido."));
        CodProd->clear();
        MostraProduto->clear();
        CodProd->setFocus();
        return false;
    }
    CodProd->setText(codigo);
    MostraProduto->setText(p.Descricao);
    return true;
}

bool TFiltroSolicitacoes::ValidaData(TEditData* inicio, TEditData* fim, bool inicial)
{
    TEditData* e = inicial ? inicio : fim;
    if (e->Vazia()) {
        e->setText(inicial ? QStringLiteral("01/01/1950") : QStringLiteral("01/01/2999"));
        return true;
    }
    return ValidaPeriodoMask(inicio, fim, QStringLiteral("Data inicial"),
                             inicial ? QStringLiteral("data final") : QStringLiteral("Data final"),
                             inicial ? QStringLiteral("Ini") : QStringLiteral("Fim"), false);
}

// ---------------------------------------------------------------- search

TfrmPesqSolProdNaoDisp::TfrmPesqSolProdNaoDisp(QWidget* pai) : TFiltroSolicitacoes(pai)
{
    setObjectName(QStringLiteral("frmPesqSolProdNaoDisp"));
    setWindowTitle(QStringLiteral("Pesquisa de Solicitações de Produtos não Disponíveis"));
    auto* layout = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    CodCliente = Edit(this, "CodCliente", 8);
    MaiusculasPesqSolProdNaoDisp(CodCliente);
    MostraCliente = Edit(this, "MostraCliente", 60);
    MostraCliente->setEnabled(false);
    DtInicial = NovaData("DtInicial");
    DtFim = NovaData("DtFim");
    g->addWidget(new QLabel(QStringLiteral("Vendedor"), this), 0, 0);
    g->addWidget(CodVendedor, 0, 1);
    g->addWidget(MostraVendedor, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), this), 1, 0);
    g->addWidget(CodCliente, 1, 1);
    g->addWidget(MostraCliente, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Produto"), this), 2, 0);
    g->addWidget(CodProd, 2, 1);
    g->addWidget(MostraProduto, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Período"), this), 3, 0);
    g->addWidget(DtInicial, 3, 1);
    g->addWidget(DtFim, 3, 2);
    layout->addLayout(g);
    DbGridSolicitacoes = new QTableWidget(0, 5, this);
    DbGridSolicitacoes->setObjectName(QStringLiteral("DbGridSolicitacoes"));
    DbGridSolicitacoes->setHorizontalHeaderLabels({QStringLiteral("COD.SOL"), QStringLiteral("CLIENTE"), QStringLiteral("NOME"),
                                                   QStringLiteral("E-MAIL"), QStringLiteral("TELEFONE")});
    DbGridSolicitacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridSolicitacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridSolicitacoes->verticalHeader()->hide();
    layout->addWidget(DbGridSolicitacoes);
    auto* botoes = new QHBoxLayout;
    BtPesq = BotaoPesqSolProdNaoDisp(this, botoes, "BtPesq", QStringLiteral("&Pesquisa"));
    BtLimpar = BotaoPesqSolProdNaoDisp(this, botoes, "BtLimpar", QStringLiteral("&Limpar"));
    BtVoltar = BotaoPesqSolProdNaoDisp(this, botoes, "BtVoltar", QStringLiteral("&Voltar"));
    BtOK = BotaoPesqSolProdNaoDisp(this, botoes, "BtOK", QStringLiteral("&OK"));
    layout->addLayout(botoes);
    connect(BtPesq, &QPushButton::clicked, this, [this] { PPesquisaSolicitacoes(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { Limpa(); });
    connect(BtVoltar, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtOK, &QPushButton::clicked, this, [this] { Escolhe(); });
    connect(DbGridSolicitacoes, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });
    setProperty("NumSolicitacao", 0);
    resize(720, 420);
}

bool TfrmPesqSolProdNaoDisp::ValidaCliente()
{
    QString codigo = CodCliente->text().trimmed();
    if (codigo.isEmpty()) {
        ResultadoPesqCliente().Limpa();
        auto* pesquisa = new TFPesqCliente(this);
        pesquisa->setAttribute(Qt::WA_DeleteOnClose);
        ExecutaDialogo(pesquisa);
        CodCliente->setText(ResultadoPesqCliente().Codigo);
        MostraCliente->setText(ResultadoPesqCliente().Descricao);
        ResultadoPesqCliente().Limpa();
        return true;
    }
    codigo = ZeroEsquerda(codigo, 8);
    CodCliente->setText(codigo);
    const TDadosCliente d = m_dao->FDadosCliente(codigo);
    if (d.Nome.isEmpty()) {
        MsgAviso(QStringLiteral("Cliente não cadastrado."));
        CodCliente->clear();
        MostraCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    MostraCliente->setText(d.Nome);
    return true;
}

void TfrmPesqSolProdNaoDisp::PPesquisaSolicitacoes()
{
    if (!ValidaData(DtInicial, DtFim, true) || !ValidaData(DtInicial, DtFim, false) || !ValidaProduto(false))
        return;
    const bool vendedor = !CodVendedor->text().trimmed().isEmpty();
    const bool cliente = !CodCliente->text().trimmed().isEmpty();
    const bool produto = !CodProd->text().trimmed().isEmpty();
    const QList<QStringList> linhas = FPesquisaSolicitacoes(
        TFrmBasico::ConexaoPrincipal(), LoginContext().CodEmpresa,
        vendedor ? ZeroEsquerda(CodVendedor->text().trimmed(), 4) : QString(),
        cliente ? ZeroEsquerda(CodCliente->text().trimmed(), 8) : QString(),
        produto ? ZeroEsquerda(CodProd->text().trimmed(), 6) : QString(), DataPesqSolProdNaoDisp(DtInicial),
        DataPesqSolProdNaoDisp(DtFim));
    DbGridSolicitacoes->setRowCount(0);
    for (const QStringList& linha : linhas) {
        const int r = DbGridSolicitacoes->rowCount();
        DbGridSolicitacoes->insertRow(r);
        for (int c = 0; c < linha.size(); ++c)
            DbGridSolicitacoes->setItem(r, c, new QTableWidgetItem(linha.at(c)));
    }
    if (DbGridSolicitacoes->rowCount() == 0) {
        MsgAviso(QStringLiteral("Não existem dados para esta pesquisa."));
        Limpa();
        return;
    }
    DbGridSolicitacoes->setCurrentCell(0, 0);
    DbGridSolicitacoes->setFocus();
}

void TfrmPesqSolProdNaoDisp::Limpa()
{
    for (QLineEdit* e : {CodVendedor, CodCliente, MostraCliente, CodProd, MostraProduto, static_cast<QLineEdit*>(DtInicial),
                         static_cast<QLineEdit*>(DtFim)})
        e->clear();
    MostraVendedor->setCurrentIndex(-1);
    DbGridSolicitacoes->setRowCount(0);
    CodVendedor->setFocus();
}

void TfrmPesqSolProdNaoDisp::Escolhe()
{
    const int r = DbGridSolicitacoes->currentRow();
    if (r >= 0 && r < DbGridSolicitacoes->rowCount()) {
        NumSolicitacao = DbGridSolicitacoes->item(r, 0)->text().toInt();
        setProperty("NumSolicitacao", NumSolicitacao);
    }
    accept();
}

bool TfrmPesqSolProdNaoDisp::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        QWidget* c = ControleDaTecla();
        bool passa = true;
        if (c == CodVendedor)
            passa = ValidaVendedor();
        else if (c == CodCliente)
            passa = ValidaCliente();
        else if (c == CodProd)
            passa = ValidaProduto(true);
        else if (c == DtInicial)
            passa = ValidaData(DtInicial, DtFim, true);
        else if (c == DtFim)
            passa = ValidaData(DtInicial, DtFim, false);
        if (!passa)
            return true;
    }
    return TFiltroSolicitacoes::TrataTecla(evento);
}

// ---------------------------------------------------------------- report

TRlSolProd::TRlSolProd(QWidget* pai) : TFiltroSolicitacoes(pai)
{
    setObjectName(QStringLiteral("RlSolProd"));
    setWindowTitle(QStringLiteral("Relatório de Solicitações de Produtos não Disponíveis"));
    auto* layout = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    DtInicio = NovaData("DtInicio");
    Dtfim = NovaData("Dtfim");
    CodEmpresa1 = Edit(this, "CodEmpresa1", 2);
    CodEmpresa2 = Edit(this, "CodEmpresa2", 2);
    MostraEmpresa1 = new QComboBox(this);
    MostraEmpresa1->setObjectName(QStringLiteral("MostraEmpresa1"));
    MostraEmpresa2 = new QComboBox(this);
    MostraEmpresa2->setObjectName(QStringLiteral("MostraEmpresa2"));
    for (const auto& filial : FFiliaisSolicitacoes(TFrmBasico::ConexaoPrincipal()))
        for (QComboBox* c : {MostraEmpresa1, MostraEmpresa2})
            c->addItem(filial.first, filial.second);
    for (auto [campo, lista] : {std::pair{CodEmpresa1, MostraEmpresa1}, std::pair{CodEmpresa2, MostraEmpresa2}}) {
        lista->setCurrentIndex(-1);
        MaiusculasPesqSolProdNaoDisp(campo);
        connect(campo, &QLineEdit::textEdited, this, [lista](const QString& t) { lista->setCurrentIndex(lista->findData(t.trimmed())); });
        connect(lista, qOverload<int>(&QComboBox::activated), this,
                [campo, lista](int i) { campo->setText(lista->itemData(i).toString()); });
    }
    RgOrdenar = new TGrupoRadio(QStringLiteral("RgOrdenar"), QStringLiteral("Ordenar relatório por:"),
                                {QStringLiteral("Data de Solicitação"), QStringLiteral("Produto"),
                                 QStringLiteral("Descrição do Produto"), QStringLiteral("Produtos mais solicitados")},
                                {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, this);
    RgOrdenar->DefineValor(QStringLiteral("3"));
    g->addWidget(new QLabel(QStringLiteral("Vendedor"), this), 0, 0);
    g->addWidget(CodVendedor, 0, 1);
    g->addWidget(MostraVendedor, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Período"), this), 1, 0);
    g->addWidget(DtInicio, 1, 1);
    g->addWidget(Dtfim, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Produto"), this), 2, 0);
    g->addWidget(CodProd, 2, 1);
    g->addWidget(MostraProduto, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Filial inicial"), this), 3, 0);
    g->addWidget(CodEmpresa1, 3, 1);
    g->addWidget(MostraEmpresa1, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Filial final"), this), 4, 0);
    g->addWidget(CodEmpresa2, 4, 1);
    g->addWidget(MostraEmpresa2, 4, 2);
    layout->addLayout(g);
    layout->addWidget(RgOrdenar);
    Barra = new QProgressBar(this);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->hide();
    layout->addWidget(Barra);
    auto* botoes = new QHBoxLayout;
    BtnImprimir = BotaoPesqSolProdNaoDisp(this, botoes, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnLimpar = BotaoPesqSolProdNaoDisp(this, botoes, "BtnLimpar", QStringLiteral("&Limpar"));
    BtnSair = BotaoPesqSolProdNaoDisp(this, botoes, "BtnSair", QStringLiteral("&Sair"));
    layout->addLayout(botoes);
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
    connect(BtnLimpar, &QPushButton::clicked, this, [this] { Limpa(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { reject(); });
}

bool TRlSolProd::ValidaFilial(QLineEdit* campo, QComboBox* lista)
{
    const QString codigo = campo->text().trimmed();
    if (codigo.isEmpty())
        return true;
    campo->setText(ZeroEsquerda(codigo, 2));
    const int i = lista->findData(campo->text());
    if (i < 0) {
        MsgAviso(QStringLiteral("Filial não cadastrada."));
        campo->clear();
        campo->setFocus();
        return false;
    }
    lista->setCurrentIndex(i);
    const QString a = CodEmpresa1->text().trimmed(), b = CodEmpresa2->text().trimmed();
    if (!a.isEmpty() && !b.isEmpty() && b < a) {
        MsgAviso(QStringLiteral("A segunda empresa ou filial não pode ser inferior a primeira."));
        campo->clear();
        campo->setFocus();
        return false;
    }
    return true;
}

void TRlSolProd::Limpa()
{
    for (QLineEdit* e : {CodVendedor, CodProd, MostraProduto, CodEmpresa1, CodEmpresa2, static_cast<QLineEdit*>(DtInicio),
                         static_cast<QLineEdit*>(Dtfim)})
        e->clear();
    for (QComboBox* c : {MostraVendedor, MostraEmpresa1, MostraEmpresa2})
        c->setCurrentIndex(-1);
    RgOrdenar->DefineValor(QStringLiteral("3"));
}

void TRlSolProd::BtnImprimirClick()
{
    ValidaVendedor();
    if (!ValidaData(DtInicio, Dtfim, true) || !ValidaData(DtInicio, Dtfim, false)
        || !ValidaFilial(CodEmpresa1, MostraEmpresa1) || !ValidaFilial(CodEmpresa2, MostraEmpresa2) || !ValidaProduto(false))
        return;
    TFiltroRelatorioSolicitacoes filtro;
    filtro.Inicio = DataPesqSolProdNaoDisp(DtInicio);
    filtro.Fim = DataPesqSolProdNaoDisp(Dtfim);
    if (!CodVendedor->text().trimmed().isEmpty())
        filtro.CodVendedor = ZeroEsquerda(CodVendedor->text().trimmed(), 4);
    if (!CodEmpresa1->text().trimmed().isEmpty() && !CodEmpresa2->text().trimmed().isEmpty()) {
        filtro.Filial1 = CodEmpresa1->text().trimmed();
        filtro.Filial2 = CodEmpresa2->text().trimmed();
    }
    if (!CodProd->text().trimmed().isEmpty())
        filtro.CodProd = ZeroEsquerda(CodProd->text().trimmed(), 6);
    filtro.Ordem = RgOrdenar->Valor().toInt();
    TMemTable q;
    PMontaRelatorioSolicitacoes(TFrmBasico::ConexaoPrincipal(), filtro, q);
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Não existem dados a serem impressos."));
        Limpa();
        return;
    }
    auto* conexao = TFrmBasico::ConexaoPrincipal();
    TTelaImp tela(this, conexao);
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = QStringLiteral("RlSolProd");
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (resposta == QLatin1String("C"))
        return;
    TPrintFast pf;
    pf.setObjectName(QStringLiteral("ptfImprime"));
    pf.PrinterName = TPrinterName::pfEpson9pinos;
    pf.QtLines = 60;
    pf.Preview = resposta == QLatin1String("V");
    pf.PageHeader = true;
    pf.HeaderData.Title1 = QStringLiteral("RELATORIO DE SOLICITACAO DE PRODUTOS NAO DISPONIVEIS");
    pf.HeaderData.Left2 = LoginContext().NomeSistema;
    pf.HeaderData.Left3 = LoginContext().NomeEmpresa;
    pf.HeaderData.Title3 = QStringLiteral("Período: ") + DtInicio->text() + QStringLiteral(" à ") + Dtfim->text();
    pf.HeaderData.Right3 = QStringLiteral("USUÁRIO: ") + LoginContext().Usuario;
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, conexao);
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, conexao);
    if (!ConfiguraPrintFast(pf, QStringLiteral("RlSolProd"), relatorP, rlPadrao))
        return;
    pf.PageWidth = 159;
    int linhas = 0;
    for (q.First(); !q.Eof(); q.Next())
        ++linhas;
    Barra->setMaximum(linhas);
    Barra->setValue(0);
    Barra->show();
    pf.PImprimeColuna(QString(), QStringLiteral("PRODUTO "), 0, false);
    pf.PImprimeColuna(QString(), QStringLiteral("DESCRICAO "), 10, false);
    pf.PImprimeColuna(QString(), QStringLiteral("GRADE "), 70, false);
    pf.PImprimeColuna(QString(), QStringLiteral("DESCRICAO "), 80, false);
    pf.PImprimeColuna(QString(), QStringLiteral("QTDE. SOLICITADA "), 120, true);
    pf.PImprimeColuna(QString(), QString(159, QLatin1Char('=')), 0, true);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The divisions' names of a grade without a description, looked up once
    // per grade.
    QHash<QString, QString> subgrades;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString grade = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
        QString descricaoGrade;
        if (grade == QLatin1String("0000"))
            descricaoGrade = QStringLiteral("GRADE PADRÃO");
        else if (!q.FieldByName(QStringLiteral("GRADE")).AsString().isEmpty())
            descricaoGrade = q.FieldByName(QStringLiteral("GRADE")).AsString();
        else if (const auto achada = subgrades.constFind(grade); achada != subgrades.cend())
            descricaoGrade = *achada;
        else {
            descricaoGrade = FDivisoesGradeSolicitacoes(conexao, grade);
            subgrades.insert(grade, descricaoGrade);
        }
        pf.PImprimeColuna(QString(), q.FieldByName(QStringLiteral("CODPROD")).AsString(), 0, false);
        pf.PImprimeColuna(QString(), q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 10, false);
        pf.PImprimeColuna(QString(), grade, 70, false);
        pf.PImprimeColuna(QString(), descricaoGrade, 80, false);
        pf.PImprimeColuna(QString(), br.toString(q.FieldByName(QStringLiteral("QTDE_SOL")).AsFloat(), 'f', 2).rightJustified(16),
                          120, true);
        Barra->setValue(Barra->value() + 1);
    }
    pf.PImprimeColuna(QString(), QString(159, QLatin1Char('=')), 0, true);
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
    Barra->hide();
    Limpa();
}

bool TRlSolProd::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        QWidget* c = ControleDaTecla();
        bool passa = true;
        if (c == CodVendedor)
            passa = ValidaVendedor();
        else if (c == CodProd)
            passa = ValidaProduto(true);
        else if (c == DtInicio)
            passa = ValidaData(DtInicio, Dtfim, true);
        else if (c == Dtfim)
            passa = ValidaData(DtInicio, Dtfim, false);
        else if (c == CodEmpresa1)
            passa = ValidaFilial(CodEmpresa1, MostraEmpresa1);
        else if (c == CodEmpresa2)
            passa = ValidaFilial(CodEmpresa2, MostraEmpresa2);
        if (!passa)
            return true;
    }
    return TFiltroSolicitacoes::TrataTecla(evento);
}
