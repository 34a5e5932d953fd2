// Product register: the page "Dados Iniciais".
#include "registers/products/FCdProd.h"
#include "registers/products/ConsultasCdProd.h"
#include "registers/products/FCdProdMontagem.h"

#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/AbreTela.h"
#include "registers/products/FGradeBaixar.h"
#include "registers/products/ProdutoTexto.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QTabWidget>

void TFCdProd::CriaPaginaIniciais()
{
    DadosIniciais = new QWidget;
    DadosIniciais->setObjectName(QStringLiteral("DadosIniciais"));
    PageProdutos->addTab(DadosIniciais, QStringLiteral("Dados &Iniciais"));
    TMontaPagina m(DadosIniciais);
    DeclaraIdentificacaoIniciais(m);
    DeclaraEstoqueIniciais(m);
    DeclaraControlesIniciais(m);
    LigaSaidasIniciais(m);
    LigaSinaisIniciais();
}

// Code, kind, group and sub-group, descriptions, references and family.
void TFCdProd::DeclaraIdentificacaoIniciais(TMontaPagina& m)
{
    CodProd = m.Texto(QStringLiteral("Código"), "CodProd", 6);
    TipoProd = m.Texto(QStringLiteral("Tipo"), "TipoProd", 1);
    MostraTipoProd = m.Poe(new QComboBox(DadosIniciais), QString(), "MostraTipoProd");
    MostraTipoProd->addItems({QStringLiteral("<T>erceiros"), QStringLiteral("<P>rópria"),
                              QStringLiteral("<I>mportado"), QStringLiteral("<S>erviço")});
    MostraTipoProd->setFocusPolicy(Qt::ClickFocus);
    Desativado = m.Marca(QStringLiteral("Desativado"), "Desativado");
    m.NovaLinha();
    CodGrupo = m.Texto(QStringLiteral("Grupo"), "CodGrupo", 3);
    MostraGrupo = m.SoLeitura("MostraGrupo");
    BtIncluiGrupo = m.Botao(QStringLiteral("+"), "BtIncluiGrupo");
    CodSubGrupo = m.Texto(QStringLiteral("Subgrupo"), "CodSubGrupo", 3);
    MostraSubGrupo = m.Poe(new QComboBox(DadosIniciais), QString(), "MostraSubGrupo");
    MostraSubGrupo->setFocusPolicy(Qt::ClickFocus);
    BtIncluiSubGrupo = m.Botao(QStringLiteral("+"), "BtIncluiSubGrupo");
    m.NovaLinha();
    Descricao = m.Texto(QStringLiteral("Descrição"), "Descricao", 50);
    Referencia = m.Texto(QStringLiteral("Referência"), "Referencia", 20);
    CalculaReferencia = m.Botao(QStringLiteral("="), "CalculaReferencia");
    CalculaReferencia->setToolTip(QStringLiteral("Calcula Referência para o Código de Barras"));
    RefFabricante = m.Texto(QStringLiteral("Ref. Fabricante"), "RefFabricante", 20);
    m.NovaLinha();
    Descricao2 = m.Texto(QStringLiteral("Descrição 2"), "Descricao2", 50);
    Descricao3 = m.Texto(QStringLiteral("Descrição 3"), "Descricao3", 50);
    CodFamilia = m.Texto(QStringLiteral("Família"), "CodFamilia", 8);
    MostraFamilia = m.SoLeitura("MostraFamilia");
    btIncluiFamilia = m.Botao(QStringLiteral("+"), "btIncluiFamilia");
    btIncluiFamilia->setToolTip(QStringLiteral("Inclui Família"));
    m.NovaLinha();
}

// Units, location, stock limits, service kind, the NFS-e activity and the
// stock figures shown.
void TFCdProd::DeclaraEstoqueIniciais(TMontaPagina& m)
{
    UnidadeEnt = m.Texto(QStringLiteral("Unid. Entrada"), "UnidadeEnt", 6);
    UnidadeSaida = m.Texto(QStringLiteral("Unid. Saída"), "UnidadeSaida", 6);
    BtUnidSaida = m.Botao(QStringLiteral("Unidades"), "BtUnidSaida");
    BtUnidSaida->setToolTip(QStringLiteral("Disponibiliza outras unidades de venda p/ o produto na Nota Fiscal"));
    FatorConversao = m.Numero(QStringLiteral("Fator Conversão"), "FatorConversao", 5);
    MultDivide = m.Texto(QStringLiteral("M/D"), "MultDivide", 1);
    m.NovaLinha();
    CodLocal = m.Texto(QStringLiteral("Localização"), "CodLocal", 8);
    MostraLocalizacao = m.SoLeitura("MostraLocalizacao");
    BtIncluiLocal = m.Botao(QStringLiteral("+"), "BtIncluiLocal");
    BtIncluiLocal->setToolTip(QStringLiteral("Inclui Localização"));
    connect(BtIncluiLocal, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TCdLocProd")); });
    connect(CodLocal, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            MostraLocalizacao->clear();
    });
    CodLocal->installEventFilter(this);
    EstMinimo = m.Numero(QStringLiteral("Est. Mínimo"), "EstMinimo", 2);
    EstMaximo = m.Numero(QStringLiteral("Est. Máximo"), "EstMaximo", 2);
    CodTipoServico = m.Texto(QStringLiteral("Tipo Serviço"), "CodTipoServico", 6);
    MostraTipoSevico = m.SoLeitura("MostraTipoSevico");
    m.NovaLinha();
    GroupBoxAtividadeNfse = new QWidget(DadosIniciais);
    GroupBoxAtividadeNfse->setObjectName(QStringLiteral("GroupBoxAtividadeNfse"));
    m.grade->addWidget(GroupBoxAtividadeNfse, m.linha, 0, 1, 10);
    {
        TMontaPagina g(GroupBoxAtividadeNfse);
        CodigoAtividadeNFSe = g.Texto(QStringLiteral("CNAE"), "CodigoAtividadeNFSe", 15);
        MostraAtividadeNfse = g.SoLeitura("MostraAtividadeNfse");
        BtPesqAtividadeNFSe = g.Botao(QStringLiteral("Pesquisar"), "BtPesqAtividadeNFSe");
        BtPesqAtividadeNFSe->setToolTip(QStringLiteral("Pesquisar Atividade para NFS-e"));
        CodigoListaServicoNFSe = g.Texto(QStringLiteral("Lista Serv."), "CodigoListaServicoNFSe", 6);
        MostraListaServicosNfse = g.SoLeitura("MostraListaServicosNfse");
    }
    GroupBoxAtividadeNfse->hide();
    m.NovaLinha();
    Estoque = m.Numero(QStringLiteral("Estoque"), "Estoque", 2);
    QuantBloqueada = m.Numero(QStringLiteral("Bloqueada"), "QuantBloqueada", 2);
    Disponivel = m.Numero(QStringLiteral("Disponível"), "Disponivel", 2);
    for (TEditNumerico* e : {Estoque, QuantBloqueada, Disponivel}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setProperty("tag", 99);
    }
    m.NovaLinha();
}

// Serial, batch and prescription controls, the consumed product and the
// grade with the page's buttons.
void TFCdProd::DeclaraControlesIniciais(TMontaPagina& m)
{
    ControleSerie = m.Texto(QStringLiteral("Controle de Série (S/N)"), "ControleSerie", 1);
    ControleLote = m.Texto(QStringLiteral("Controle de Lote (S/N)"), "ControleLote", 1);
    ControleReceituario = m.Texto(QStringLiteral("Controle de Receituário (S/N)"), "ControleReceituario", 1);
    m.NovaLinha();
    CodProdBaixa = m.Texto(QStringLiteral("Produto Baixar"), "CodProdBaixa", 6);
    MostraProdutoBaixa = m.SoLeitura("MostraProdutoBaixa");
    btProdBaixa = m.Botao(QStringLiteral("..."), "btProdBaixa");
    btProdBaixa->setToolTip(QStringLiteral("Disponibiliza outros produtos a baixar"));
    FatorConvBaixa = m.Numero(QStringLiteral("Fator Conversão"), "FatorConvBaixa", 5);
    MultDivBaixa = m.Texto(QStringLiteral("Multiplica/Divide"), "MultDivBaixa", 1);
    m.NovaLinha();
    ProdBloqueado = m.Marca(QStringLiteral("Bloqueado"), "ProdBloqueado");
    Fracionado = m.Marca(QStringLiteral("Controla Venda de Produto Fracionado"), "Fracionado");
    Grade = m.Poe(new QListWidget(DadosIniciais), QStringLiteral("Grade"), "Grade");
    for (const char* t : {"Comum", "Especial", "Composta"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(t), Grade);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    Grade->setMaximumHeight(60);
    Grade->setProperty("campoCadastro", true);
    btGrade = m.Botao(QStringLiteral("Grade"), "btGrade");
    btGradeBaixar = m.Botao(QStringLiteral("Grade Baixar"), "btGradeBaixar");
    btGradeBaixar->setToolTip(QStringLiteral("Criar relação de Grades x Grades a baixar"));
    BtRepetir = m.Botao(QStringLiteral("Copiar"), "BtRepetir");
    BtRepetir->setToolTip(QStringLiteral("Copia dados de um produto para o que esta sendo incluído"));
    BtIncluirFoto = m.Botao(QStringLiteral("Foto"), "BtIncluirFoto");
    BtIncluirFoto->setToolTip(QStringLiteral("Cadastrar uma foto(.BMP)."));
    BtIncluirFoto->setProperty("tag", 99);
}

// Exit checks (only when the field is left with Enter) and the delivery-batch
// limits.
void TFCdProd::LigaSaidasIniciais(TMontaPagina& m)
{
    AoSair(CodProd, [this] {
        CodProdMostrar = CodProd->text();
        const bool r = CodProdExit2();
        AtualizaTitulo();
        return r;
    });
    AoSair(TipoProd, [this] { return TipoProdExit2(); });
    AoSair(Referencia, [this] {
        if (OpcaoProd != TOpcao::Inclusao && CodProd->text().trimmed().isEmpty()) {
            FLocalizaPorReferencia();
            return true;
        }
        return ReferenciaExit2();
    });
    AoSair(RefFabricante, [this] { return RefFabricanteExit2(); });
    AoSair(CodLocal, [this] { return CodLocalExit2(); });
    AoSair(CodFamilia, [this] { return FValidaFamilia(); });
    AoSair(ControleSerie, [this] { return ControleSerieExit2(); });
    AoSair(ControleLote, [this] { return ControleLoteExit2(); });
    AoSair(ControleReceituario, [this] { return FValidaControleReceituario(); });
    m.NovaLinha();
    {
        // Delivery-batch limits, only with delivery control.
        auto* grupo = new QGroupBox(QStringLiteral("Limites - Lotes de entrega"), DadosIniciais);
        grupo->setObjectName(QStringLiteral("GrupoLoteEntrega"));
        m.grade->addWidget(grupo, m.linha, 0, 1, 4);
        TMontaPagina g(grupo);
        LimIniLoteEntrega = g.Numero(QString(), "LimIniLoteEntrega");
        LimFimLoteEntrega = g.Numero(QStringLiteral("a"), "LimFimLoteEntrega");
        for (TEditNumerico* e : {LimIniLoteEntrega, LimFimLoteEntrega})
            e->setMaxLength(10);
        grupo->setVisible(Param(QStringLiteral("PARAFAT"), QStringLiteral("UTILIZACONTROLEENTREGA")) == QLatin1String("S"));
        AoSair(LimFimLoteEntrega, [this] { return FValidaLimiteLoteEntrega(); });
    }
    connect(btProdBaixa, &QPushButton::clicked, this, [this] { btProdBaixaClick(); });
    AoSair(CodProdBaixa, [this] { return CodProdBaixaExit2(); });
    AoSair(FatorConvBaixa, [this] { return FatorConvBaixaExit2(); });
    AoSair(MultDivBaixa, [this] { return MultDivBaixaExit2(); });
    connect(CodProdBaixa, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty()) {
            MostraProdutoBaixa->clear();
            FatorConvBaixa->SetValor(0);
            MultDivBaixa->clear();
        }
        PHabilitaFatorBaixa();
    });
    AoSair(CodTipoServico, [this] { return CodTipoServico->text().trimmed().isEmpty() || FValidaTipoServico(); });
    AoSair(CodigoAtividadeNFSe, [this] { return FValidaCodigoAtividadeNFSe(); });
    AoSair(CodigoListaServicoNFSe, [this] { return FValidaListaServicoNFSe(); });
    connect(BtPesqAtividadeNFSe, &QPushButton::clicked, this, [this] { BtPesqAtividadeNFSeClick(); });
    connect(CodigoAtividadeNFSe, &QLineEdit::textChanged, this, [this] {
        MostraAtividadeNfse->setText(Consultas().DescricaoAtividadeNfse(CodigoAtividadeNFSe->text().trimmed()));
        // A new activity empties the service item.
        CodigoListaServicoNFSe->clear();
    });
    connect(CodigoListaServicoNFSe, &QLineEdit::textChanged, this, [this] {
        MostraListaServicosNfse->setText(Consultas().DescricaoListaServicoNfse(CodigoAtividadeNFSe->text().trimmed(),
                                                                              CodigoListaServicoNFSe->text().trimmed()));
    });
    connect(CodTipoServico, &QLineEdit::textChanged, this, [this] {
        MostraTipoSevico->setText(Consultas().DescricaoTipoServico(CodTipoServico->text().trimmed()));
    });
    connect(btIncluiFamilia, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFormFamiliasProdutos")); });
    connect(CodFamilia, &QLineEdit::textChanged, this, [this](const QString& t) {
        MostraFamilia->setText(t.trimmed().isEmpty() ? QString() : Consultas().DescricaoFamilia(t.trimmed()));
    });
    connect(CalculaReferencia, &QPushButton::clicked, this, [this] {
        if (CodProd->text().trimmed().isEmpty())
            MsgInformacao(QStringLiteral("Válido somente na alteração."));
        else
            Referencia->setText(FReferencia(CodProd->text()));
    });
    connect(CodProd, &QLineEdit::textChanged, this, [this] { m_recarregarAplicacoes = true; });
    AoSair(CodGrupo, [this] { return CodGrupoExit(false); });
    AoSair(CodSubGrupo, [this] { return CodSubGrupoExit2(); });
    AoSair(Descricao, [this] { return DescricaoExit2(); });
    AoSair(Descricao2, [this] {
        PValidaCaracteresDescricao(Descricao2, false);
        return true;
    });
    AoSair(Descricao3, [this] {
        PValidaCaracteresDescricao(Descricao3, false);
        return true;
    });
    AoSair(UnidadeEnt, [this] { return UnidadeEntExit2(); });
    AoSair(UnidadeSaida, [this] { return UnidadeSaidaExit2(); });
    AoSair(MultDivide, [this] { return MultDivideExit2(); });
}

void TFCdProd::LigaSinaisIniciais()
{
    connect(TipoProd, &QLineEdit::textChanged, this, [this] { TipoProdChange(); });
    connect(MostraTipoProd, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        TipoProd->setText(QStringLiteral("TPIS").mid(i, 1));
    });
    connect(CodGrupo, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty()) {
            MostraGrupo->clear();
            CodSubGrupo->clear();
        }
        CarregaSubGrupos();
    });
    connect(MostraSubGrupo, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        CodSubGrupo->setText(MostraSubGrupo->itemData(i).toString());
    });
    connect(CodSubGrupo, &QLineEdit::textChanged, this, [this](const QString& t) {
        MostraSubGrupo->setCurrentIndex(MostraSubGrupo->findData(t.trimmed()));
    });
    connect(BtIncluiGrupo, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCdGrupo")); });
    connect(BtIncluiSubGrupo, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCdProSG")); });
    connect(Grade, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { GradeClickCheck(item); });
    connect(btGrade, &QPushButton::clicked, this, [this] { btGradeClick(); });
    connect(BtUnidSaida, &QPushButton::clicked, this, [this] {
        if (!CodProdBaixa->text().trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("Este produto não pode ter mais de uma unidade de saída pois ele está\rconfigurado para "
                                    "baixar o estoque do produto : ")
                     + MostraProdutoBaixa->text());
            CodProdBaixa->setFocus();
            return;
        }
        AbreTela(QStringLiteral("TFUnidPro"));
    });
    connect(btGradeBaixar, &QPushButton::clicked, this, [this] {
        if (!CodProdBaixaExit2())
            return;
        QList<TRelacaoGradeBaixar> relacao;
        for (const auto& [grade, baixar] : m_gradesBaixar)
            relacao << TRelacaoGradeBaixar{CodProd->text().trimmed(), grade, baixar};
        relacao = (new TFGradeBaixar(this))
                      ->Relacionar(Conexao(), relacao, TipoGradeMarcado(), ListaGrades(), CodProdBaixa->text().trimmed(),
                                   CodProd->text().trimmed());
        m_gradesBaixar.clear();
        for (const TRelacaoGradeBaixar& r : relacao)
            m_gradesBaixar << qMakePair(r.codGrade, r.codGradeBaixar);
    });
    connect(BtRepetir, &QPushButton::clicked, this, [this] { BtRepetirClick(); });
    connect(BtIncluirFoto, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFProdFot")); });
    connect(Desativado, &QCheckBox::clicked, this, [this] { DesativadoClick(); });
    connect(Fracionado, &QCheckBox::clicked, this, [this] { DesativadoClick(); });
}
