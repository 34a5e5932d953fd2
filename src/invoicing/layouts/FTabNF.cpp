#include "invoicing/layouts/FTabNF.h"

#include "core/ui/AreaRolagem.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include "core/Acessos.h"
#include "core/Catalogo.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kGeraNotaUnica = QStringLiteral("Gera Nota Unica");
const QString kSubtotal = QStringLiteral("SubTotalizar ICMS");

QSpinBox* NumeroFTabNF(QWidget* pai, const QString& nome, int minimo = 0)
{
    auto* s = new QSpinBox(pai);
    s->setObjectName(nome);
    s->setRange(minimo, 9999);
    return s;
}

QCheckBox* Marca(QWidget* pai, const QString& nome, const QString& legenda)
{
    auto* c = new QCheckBox(legenda, pai);
    c->setObjectName(nome);
    return c;
}

QPushButton* Botao(QWidget* pai, const QString& nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}


// The "Campos" page: the two lists (printed, in order, and not printed)
// with the buttons that move fields between them.
const TItemPagina kCamposTabNF[] = {
    {TDefBotao(QStringLiteral("<"), QStringLiteral("BtEsq")), {1, 1}},
    {TDefBotao(QStringLiteral(">"), QStringLiteral("BtDir")), {2, 1}},
    {TDefBotao(QStringLiteral("<<"), QStringLiteral("BtIncluiTodos")).Dica(QStringLiteral("Inclui Todos")), {3, 1}},
    {TDefBotao(QStringLiteral(">>"), QStringLiteral("BtExcluiTodos")).Dica(QStringLiteral("Exclui Todos")), {4, 1}},
    {TDefBotao(QStringLiteral("▲"), QStringLiteral("SpinButton1Up")), {5, 1}},
    {TDefBotao(QStringLiteral("▼"), QStringLiteral("SpinButton1Down")), {6, 1}},
    {TDefBotao(QStringLiteral("Gera Tabulação"), QStringLiteral("BtGerarTab")), {7, 0}},
    {TDefRotulo(QStringLiteral("LbImpressos"), QStringLiteral("Campos que serão Impressos na Ordem Correta")), {0, 0}},
    {TDefRotulo(QStringLiteral("LbNaoImpressos"), QStringLiteral("Campos que não serão Impressos")), {0, 2}},
};


// The "Cadastro de Campos" page: each field's label before it, the size and
// the decimals (made apart) in rows 2 and 3, the kind in row 6.
TDefCampo CampoCadastroTabNF(const char* rotulo, const char* nome, int tamanho)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Tamanho(tamanho);
}
const TItemPagina kCadastroTabNF[] = {
    {CampoCadastroTabNF("Nome", "Nome", 20), {0, 0}},
    {CampoCadastroTabNF("Rótulo", "Rotulo", 160), {1, 0}},
    {CampoCadastroTabNF("Tabela da Chave", "TabelaChave", 20), {7, 0}},
    {CampoCadastroTabNF("Campo da Chave", "CampoChave", 20), {8, 0}},
    {CampoCadastroTabNF("Tabela", "Tabela", 20), {9, 0}},
    {CampoCadastroTabNF("Campo", "Campo", 20), {10, 0}},
    {TDefCaixa(QStringLiteral("Importa Tamanho"), QStringLiteral("CheckTamanho")), {2, 2}},
};
const TItemPagina kMarcasCadastroTabNF[] = {
    {TDefCaixa(QStringLiteral("É um Dado do Produto"), QStringLiteral("CheckDadoProduto")), {4, 1}},
    {TDefCaixa(QStringLiteral("Preenche c/Asteriscos"), QStringLiteral("ckPreencheComAsteriscos")), {4, 2}},
    {TDefCaixa(QStringLiteral("Imprimir apenas na primeira página."), QStringLiteral("SoImprimeNaPrimeira")), {5, 1}},
    {TDefCaixa(QStringLiteral("Imprimir apenas na última página."), QStringLiteral("DadoUltimaPagina")), {5, 2}},
};
// The memory fields to pick a name from (over the name's row) and the
// registered fields' grid.
const TItemPagina kListasCadastroTabNF[] = {
    {TDefCombo(QString(), QStringLiteral("MostraCamposMemoria"), {}, {}), {0, 2}},
    {TDefGrade(QStringLiteral("GridCampos"), {QStringLiteral("Nome"), QStringLiteral("Tamanho"),
                                              QStringLiteral("Casas Decimais"), QStringLiteral("Tabela"),
                                              QStringLiteral("Campo")}),
     {11, 0, 1, 3}},
};
TItemPagina BotaoCadastroTabNF(const char* texto, const char* nome, const char* dica = "")
{
    return {TDefBotao(QString::fromUtf8(texto), QString::fromLatin1(nome)).Dica(QString::fromUtf8(dica))};
}
const TItemPagina kBotoesCadastroTabNF[] = {
    BotaoCadastroTabNF("Incluir", "BtInc", "Incluir (F2)"),
    BotaoCadastroTabNF("Alterar", "BtAlt", "Alterar (F3)"),
    BotaoCadastroTabNF("Excluir", "BtExc", "Excluir (F4)"),
    BotaoCadastroTabNF("Pesquisar", "BtPesq", "Pesquisar Campos (F8)"),
    BotaoCadastroTabNF("OK", "BtOk"),
    BotaoCadastroTabNF("Cancelar", "BtCancelar"),
    BotaoCadastroTabNF("Anterior", "BtAnterior"),
    BotaoCadastroTabNF("Próximo", "BtProximo"),
};


// The settings of the sales-document layout below its sizes: the marks and
// the print order (one of five).
TItemPagina MarcaTabNF(const char* texto, const char* nome, int linha, int coluna)
{
    return {TDefCaixa(QString::fromUtf8(texto), QString::fromLatin1(nome)), {linha, coluna}};
}
const TItemPagina kMarcasPdvTabNF[] = {
    MarcaTabNF("Valor Unitário sem desconto", "CheckDescontoPdv", 2, 0),
    MarcaTabNF("Imprimir Produtos de Troca", "CkImpProdTroca", 2, 2),
    MarcaTabNF("Avançar Página ao Terminar um Pedido", "CkPularPagina", 3, 0),
    MarcaTabNF("Codigo", "CkCodigoPdv", 5, 0),
    MarcaTabNF("Alfabética", "CkAlfaPdv", 5, 1),
    MarcaTabNF("Referência", "CkRef", 5, 2),
    MarcaTabNF("Localização (código)", "CkLocalizacao", 6, 0),
    MarcaTabNF("Localização (descrição)", "CkLocalizacaoDesc", 6, 1),
    {TDefRotulo(QStringLiteral("LbOrdemPdv"), QStringLiteral("Ordem de Impressão do PDV")), {4, 0}},
};

} // namespace

TFTabNF::TFTabNF(QWidget* pai) : TFTabNF(pai, false) {}

TFTabNF::TFTabNF(QWidget* pai, bool pdv, bool servicos, bool notaUnica)
    : TFrmChildBasico(pai), m_pdv(pdv), m_serv(servicos), m_notaUnicaNF(notaUnica)
{
    setObjectName(Msg(QStringLiteral("FTabNF"), QStringLiteral("FTabPdv"), QStringLiteral("FTabServ")));
    setWindowTitle(Msg(QStringLiteral("Tabulação de Nota Fiscal"), QStringLiteral("Tabulação de PDV'S"),
                       QStringLiteral("Tabulação de Serviços")));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    m_paginas = new QTabWidget;
    m_paginas->setObjectName(QStringLiteral("PageControl1"));
    // Taller than a 768-line screen: the pages scroll.
    layout->addWidget(new TAreaRolagem(m_paginas, this));
    m_tabCampos = new QWidget(m_paginas);
    m_tabCampos->setObjectName(QStringLiteral("TabCampos"));
    m_tabTab = new QWidget(m_paginas);
    m_tabTab->setObjectName(QStringLiteral("TabTab"));
    m_paginas->addTab(m_tabCampos, QStringLiteral("Campos"));
    m_paginas->addTab(m_tabTab, QStringLiteral("Tabulação"));
    m_tabCad = new QWidget(m_paginas);
    m_tabCad->setObjectName(QStringLiteral("TabCad"));
    m_paginas->addTab(m_tabCad, QStringLiteral("Cadastro de Campos"));
    MontaCampos(m_tabCampos);
    MontaTabulacao(m_tabTab);
    MontaCadastro(m_tabCad);
    connect(m_paginas, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    QApplication::setOverrideCursor(Qt::WaitCursor);
    CarregaLayout();
    QApplication::restoreOverrideCursor();
}

TConexao* TFTabNF::Conexao() const { return ConexaoPrincipal(); }

void TFTabNF::MontaCampos(QWidget* pagina)
{
    TDeclaraPagina p(pagina);
    QGridLayout* g = p.grade;
    m_mostraNota = new QListWidget(pagina);
    m_mostraNota->setObjectName(QStringLiteral("MostraNota"));
    m_mostraNomes = new QListWidget(pagina);
    m_mostraNomes->setObjectName(QStringLiteral("MostraNomes"));
    p.Em(m_mostraNota, {1, 0, 6, 1});
    p.Em(m_mostraNomes, {1, 2, 6, 1});
    QPushButton *esq, *dir, *todos, *nenhum, *sobe, *desce, *gera;
    AtribuiDeclarados(p.Declara(kCamposTabNF), esq, dir, todos, nenhum, sobe, desce, gera);
    connect(esq, &QPushButton::clicked, this, [this] { BtEsqClick(); });
    connect(m_mostraNomes, &QListWidget::itemDoubleClicked, this, [this] {
        if (!m_pdv)
            BtEsqClick();
    });
    connect(dir, &QPushButton::clicked, this, [this] { BtDirClick(); });
    connect(m_mostraNota, &QListWidget::itemDoubleClicked, this, [this] {
        if (!m_pdv)
            BtDirClick();
    });
    if (m_pdv)
        g->addWidget(new QLabel(QStringLiteral("Obs. : Os campos que são dados de produto se movimentarão em bloco."),
                                pagina),
                     8, 0, 1, 3);
    connect(todos, &QPushButton::clicked, this, [this] { BtIncluiTodosClick(); });
    connect(nenhum, &QPushButton::clicked, this, [this] { BtExcluiTodosClick(); });
    connect(sobe, &QPushButton::clicked, this, [this] { MoveSelecionado(-1); });
    connect(desce, &QPushButton::clicked, this, [this] { MoveSelecionado(1); });
    connect(gera, &QPushButton::clicked, this, [this] { BtGerarTabClick(); });
}

void TFTabNF::MontaTabulacao(QWidget* pagina)
{
    auto* v = new QVBoxLayout(pagina);
    m_aviso = new QLabel(QStringLiteral("ATENÇÃO\nVocê não selecionou os campos a serem impressos na Nota Fiscal. "
                                        "Selecione-os na página CAMPOS e depois aperte o botão GERAR TABULAÇÃO"),
                         pagina);
    m_aviso->setObjectName(QStringLiteral("Aviso"));
    m_aviso->setWordWrap(true);
    v->addWidget(m_aviso);
    m_conteudoTab = new QWidget(pagina);
    v->addWidget(m_conteudoTab);
    auto* c = new QVBoxLayout(m_conteudoTab);

    m_pagCampos = new QTabWidget(m_conteudoTab);
    m_pagCampos->setObjectName(QStringLiteral("PagCampos"));
    c->addWidget(m_pagCampos);
    for (int p = 0; p < Limite() / 30; ++p) {
        auto* folha = new QWidget(m_pagCampos);
        auto* g = new QGridLayout(folha);
        for (int k = 0; k < 30; ++k) {
            const int n = p * 30 + k + 1;
            TSlot s;
            s.Label = new QLabel(folha);
            s.Label->setObjectName(QStringLiteral("Label%1").arg(n));
            s.Linha = NumeroFTabNF(folha, QStringLiteral("Linha%1").arg(n));
            s.Coluna = NumeroFTabNF(folha, QStringLiteral("Coluna%1").arg(n));
            s.Tamanho = NumeroFTabNF(folha, QStringLiteral("Tamanho%1").arg(n), -9999);
            s.Decimais = NumeroFTabNF(folha, QStringLiteral("Decimais%1").arg(n));
            const int linha = k % 15, coluna = (k / 15) * 5;
            g->addWidget(s.Label, linha, coluna);
            g->addWidget(s.Linha, linha, coluna + 1);
            g->addWidget(s.Coluna, linha, coluna + 2);
            g->addWidget(s.Tamanho, linha, coluna + 3);
            g->addWidget(s.Decimais, linha, coluna + 4);
            m_slots << s;
        }
        m_pagCampos->addTab(folha, QStringLiteral("Página %1").arg(p + 1));
    }

    m_ajustesNF = new QWidget(m_conteudoTab);
    m_ajustesNF->setObjectName(QStringLiteral("AjustesNF"));
    auto* ajustes = new QGridLayout(m_ajustesNF);
    c->addWidget(m_ajustesNF);
    m_ajustesPdv = new QWidget(m_conteudoTab);
    m_ajustesPdv->setObjectName(QStringLiteral("AjustesPdv"));
    c->addWidget(m_ajustesPdv);
    MontaAjustesPdv(m_ajustesPdv, new QGridLayout(m_ajustesPdv));
    m_ajustesServ = new QWidget(m_conteudoTab);
    m_ajustesServ->setObjectName(QStringLiteral("AjustesServ"));
    c->addWidget(m_ajustesServ);
    {
        auto* g = new QGridLayout(m_ajustesServ);
        m_servQtdItens = NumeroFTabNF(m_ajustesServ, QStringLiteral("QtdItensServico"));
        m_linhaInicial = NumeroFTabNF(m_ajustesServ, QStringLiteral("LinhaInicial"));
        g->addWidget(new QLabel(QStringLiteral("Quantidade de itens"), m_ajustesServ), 0, 0);
        g->addWidget(m_servQtdItens, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Linha inicial dos itens"), m_ajustesServ), 0, 2);
        g->addWidget(m_linhaInicial, 0, 3);
    }
    m_ajustesNF->setVisible(!m_pdv && !m_serv);
    m_ajustesPdv->setVisible(m_pdv);
    m_ajustesServ->setVisible(m_serv);
    const auto rotulado = [&](int l, int col, const QString& legenda, QWidget* w) {
        ajustes->addWidget(new QLabel(legenda, m_ajustesNF), l, col);
        ajustes->addWidget(w, l, col + 1);
    };
    m_qtdItens = NumeroFTabNF(m_conteudoTab, QStringLiteral("QtdItens"));
    m_linhasEntreNF = NumeroFTabNF(m_conteudoTab, QStringLiteral("LinhasEntreNF"));
    m_qtdLinhasAdic = NumeroFTabNF(m_conteudoTab, QStringLiteral("QtdLinhasAdic"));
    m_qtdColunasAdic = NumeroFTabNF(m_conteudoTab, QStringLiteral("QtdColunasAdic"));
    m_linhasPesoAdic = NumeroFTabNF(m_conteudoTab, QStringLiteral("LinhasPesoAdic"));
    rotulado(0, 0, QStringLiteral("Qtd. De Itens"), m_qtdItens);
    rotulado(0, 2, QStringLiteral("Linhas Entre NF"), m_linhasEntreNF);
    rotulado(1, 0, QStringLiteral("Qtd. Linhas Adic."), m_qtdLinhasAdic);
    rotulado(1, 2, QStringLiteral("Qtd. Colunas Adic."), m_qtdColunasAdic);
    rotulado(2, 0, QStringLiteral("Linha Peso/Adic."), m_linhasPesoAdic);
    m_formCont = Marca(m_conteudoTab, QStringLiteral("CheckFormCont"), QStringLiteral("Formulário Contínuo"));
    m_desconto = Marca(m_conteudoTab, QStringLiteral("CheckDesconto"), QStringLiteral("Valor Unitário sem desconto"));
    m_totItemDesconto =
        Marca(m_conteudoTab, QStringLiteral("CheckTotItemDesconto"), QStringLiteral("Total Item sem Desconto"));
    m_agrupGrade = Marca(m_conteudoTab, QStringLiteral("ckAgrupGrade"), QStringLiteral("Agrupar Grades na NF Normal"));
    m_subtotalIcms =
        Marca(m_conteudoTab, QStringLiteral("CbSubtotalICMS"), QStringLiteral("Subtotalizar itens por aliq. icms"));
    m_colunaSubTotal = NumeroFTabNF(m_conteudoTab, QStringLiteral("ColunaSubTotal"));
    m_colunaSubTotal->setToolTip(QStringLiteral("Coluna para o texto \"Sub Total\""));
    m_colunaSubTotal->setEnabled(false);
    m_notaUnica = Marca(m_conteudoTab, QStringLiteral("ckNotaUnica"), QStringLiteral("Nota Única p/Todos os Campos"));
    m_codigo = Marca(m_conteudoTab, QStringLiteral("CkCodigo"), QStringLiteral("Codigo"));
    m_alfa = Marca(m_conteudoTab, QStringLiteral("CkAlfa"), QStringLiteral("Alfabética"));
    ajustes->addWidget(m_formCont, 2, 2);
    ajustes->addWidget(m_desconto, 3, 0);
    ajustes->addWidget(m_totItemDesconto, 3, 2);
    ajustes->addWidget(m_agrupGrade, 4, 0);
    ajustes->addWidget(m_subtotalIcms, 4, 2);
    ajustes->addWidget(m_colunaSubTotal, 4, 3);
    ajustes->addWidget(m_notaUnica, 5, 0);
    ajustes->addWidget(new QLabel(QStringLiteral("Ordem de Impressão do Pedido"), m_conteudoTab), 6, 0);
    ajustes->addWidget(m_codigo, 6, 1);
    ajustes->addWidget(m_alfa, 6, 2);
    connect(m_subtotalIcms, &QCheckBox::toggled, this, [this](bool marcado) {
        m_colunaSubTotal->setEnabled(marcado);
        if (!marcado)
            m_colunaSubTotal->setValue(0);
    });
    // Ticking one order unticks the other.
    connect(m_codigo, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            m_alfa->setChecked(false);
    });
    connect(m_alfa, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            m_codigo->setChecked(false);
    });

    auto* botoes = new QHBoxLayout;
    c->addLayout(botoes);
    m_btTabServicos = Botao(m_conteudoTab, QStringLiteral("btTabServicos"), QStringLiteral("&Tabulação de Serviços"));
    m_btTabServicos->hide();
    connect(m_btTabServicos, &QPushButton::clicked, this, [this] { BtTabServicosClick(); });
    auto* aceita = Botao(m_conteudoTab, QStringLiteral("BtAceita"), QStringLiteral("&Aceita Modificações"));
    botoes->addWidget(m_btTabServicos);
    botoes->addStretch();
    botoes->addWidget(aceita);
    connect(aceita, &QPushButton::clicked, this, [this] { BtAceitaClick(); });
}

void TFTabNF::MontaAjustesPdv(QWidget* pai, QGridLayout* ajustes)
{
    TDeclaraPagina p(ajustes);
    m_pdvQtdItens = NumeroFTabNF(pai, QStringLiteral("PdvQtdItens"));
    m_qtdItensCabec = NumeroFTabNF(pai, QStringLiteral("QtdItensCabec"));
    m_qtdItensRodape = NumeroFTabNF(pai, QStringLiteral("QtdItensRodape"));
    m_tamanhoLinha = NumeroFTabNF(pai, QStringLiteral("TamanhoLinha"));
    p.Em(m_pdvQtdItens, QStringLiteral("Qtd. De Itens"), {0, 0});
    p.Em(m_qtdItensCabec, QStringLiteral("Qtd. De Itens cabeçalho"), {0, 2});
    p.Em(m_qtdItensRodape, QStringLiteral("Qtd. De Itens rodapé"), {1, 0});
    p.Em(m_tamanhoLinha, QStringLiteral("Tamanho da linha"), {1, 2});
    const QList<QWidget*> marcas = p.Declara(kMarcasPdvTabNF);
    AtribuiDeclarados(marcas, m_pdvDesconto, m_impProdTroca, m_pularPagina);
    for (QWidget* ordem : marcas.mid(3, 5))
        m_ordemPdv << qobject_cast<QCheckBox*>(ordem);
    // Ticking one order unticks the other four.
    for (QCheckBox* ck : m_ordemPdv)
        connect(ck, &QCheckBox::toggled, this, [this, ck](bool marcado) {
            if (!marcado)
                return;
            for (QCheckBox* outro : m_ordemPdv)
                if (outro != ck)
                    outro->setChecked(false);
        });
}

void TFTabNF::LeAjustesPdv()
{
    // Each number is read only when its row exists.
    const QList<QPair<QString, QSpinBox*>> numeros{{QStringLiteral("Qtd. De Itens"), m_pdvQtdItens},
                                                   {QStringLiteral("Qtd. De Itens Cabec"), m_qtdItensCabec},
                                                   {QStringLiteral("Qtd. De Itens Rodape"), m_qtdItensRodape},
                                                   {QStringLiteral("Tamanho da Linha"), m_tamanhoLinha}};
    for (const auto& [nome, caixa] : numeros)
        if (m_arquivo->FExisteCampoFixoPdv(nome))
            caixa->setValue(m_arquivo->FLeTamanhoCampoFixo(nome));
    m_pdvDesconto->setChecked(m_arquivo->FLeCampoBooleanoFixo(QStringLiteral("Valor Unitario Desc")));
    m_impProdTroca->setChecked(m_arquivo->FLeCampoBooleanoFixo(QStringLiteral("ImpProdTroca")));
    m_pularPagina->setChecked(m_arquivo->FLeCampoBooleanoFixo(QStringLiteral("Pular Pagina")));
}

void TFTabNF::BtTabServicosClick()
{
    // Modal in the screen's centre; it frees itself on closing.
    auto* servicos = new TFTabServ(nullptr, m_notaUnica->isChecked());
    servicos->setWindowModality(Qt::ApplicationModal);
    servicos->show();
}

void TFTabNF::CarregaLayout()
{
    if (m_serv) {
        // The services layout creates no setting rows on opening.
        m_arquivo = std::make_unique<TArquivoTabulacaoNF>(TArquivoTabulacaoNF::Servicos(Conexao()));
        m_asteriscos->setVisible(m_notaUnicaNF);
        m_soPrimeira->hide();
        m_ultimaPagina->hide();
        m_paginas->setCurrentWidget(m_tabCampos);
        QStringList impressos, disponiveis;
        m_arquivo->CarregaListas(impressos, disponiveis);
        m_mostraNota->addItems(impressos.mid(0, Limite()));
        m_mostraNomes->addItems(disponiveis);
        m_gerado = true;
        PGeraTabulacao();
        return;
    }
    if (m_pdv) {
        // The sales-document layout creates no setting rows on opening.
        m_arquivo = std::make_unique<TArquivoTabulacaoNF>(TArquivoTabulacaoNF::Pdv(Conexao()));
        m_asteriscos->hide();
        m_paginas->setCurrentWidget(m_tabCampos);
        QStringList impressos, disponiveis;
        m_arquivo->CarregaListas(impressos, disponiveis);
        m_mostraNota->addItems(impressos.mid(0, Limite()));
        m_mostraNomes->addItems(disponiveis);
        const int ordem = m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("Ordem de Impressão"));
        if (ordem >= 1 && ordem <= m_ordemPdv.size())
            m_ordemPdv[ordem - 1]->setChecked(true);
        m_gerado = true;
        PGeraTabulacao();
        return;
    }
    m_soPrimeira->hide();
    m_ultimaPagina->hide();
    m_arquivo = std::make_unique<TArquivoTabulacaoNF>(Conexao());
    // A branch that issues electronic documents prints one NF for all fields.
    const bool eletronica = FTipoAmbienteNFe(Conexao()) || FTipoAmbienteNFSe(Conexao());
    if (eletronica)
        m_arquivo->PGravaCampoFixo(kGeraNotaUnica, true, 0, 0);
    m_arquivo->ChecaCamposFixos();
    m_paginas->setCurrentWidget(m_tabCampos);
    QStringList impressos, disponiveis;
    m_arquivo->CarregaListas(impressos, disponiveis);
    m_mostraNota->addItems(impressos.mid(0, kSlots));
    m_mostraNomes->addItems(disponiveis);
    m_notaUnica->setChecked(m_arquivo->FLeCampoBooleanoFixo(kGeraNotaUnica));
    m_notaUnica->setEnabled(!eletronica);
    m_asteriscos->setVisible(m_notaUnica->isChecked());
    m_agrupGrade->setVisible(m_arquivo->FControlaGrade());
    const int ordem = m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("Ordem de Impressão"));
    m_codigo->setChecked(ordem == 1);
    m_alfa->setChecked(ordem == 2);
    m_gerado = true;
    PGeraTabulacao();
}

bool TFTabNF::IncluiNome(const QString& nome)
{
    if (m_mostraNota->count() >= Limite()) {
        MsgAviso(m_pdv ? QStringLiteral("Sua tabulação já possui 150 campos. Não é possível incluir.\nEntre em "
                                        "contato com o suporte KIV.")
                       : QStringLiteral("O limite máximo de campos para gerar a tabulação é de 120 campos."));
        return false;
    }
    int onde = m_mostraNota->count();
    if (m_pdv && m_arquivo->FDadoProduto(nome)) {
        // Item fields stay together: after the last item field of the run.
        for (int i = 0; i < m_mostraNota->count(); ++i)
            if (m_arquivo->FDadoProduto(m_mostraNota->item(i)->text()))
                onde = i + 1;
    }
    m_mostraNota->insertItem(onde, nome);
    const auto achados = m_mostraNomes->findItems(nome, Qt::MatchExactly);
    if (!achados.isEmpty())
        delete m_mostraNomes->takeItem(m_mostraNomes->row(achados.first()));
    return true;
}

void TFTabNF::BtEsqClick()
{
    QListWidgetItem* item = m_mostraNomes->currentItem();
    if (!item || !item->isSelected()) {
        MsgAviso(Msg(QStringLiteral("Favor selecionar um item para poder incluir na nota fiscal!"),
                     QStringLiteral("Favor selecionar um item para incluir na tabulação."),
                     QStringLiteral("Você tem de selecionar um item para poder incluir na nota fiscal!")));
        return;
    }
    IncluiNome(item->text());
}

void TFTabNF::BtDirClick()
{
    QListWidgetItem* item = m_mostraNota->currentItem();
    if (!item || !item->isSelected()) {
        MsgAviso(Msg(QStringLiteral("Favor selecionar um item para poder excluir da nota fiscal!"),
                     QStringLiteral("Favor selecionar um item para excluir da tabulação."),
                     QStringLiteral("Você tem de selecionar um item para poder excluir da nota fiscal!")));
        return;
    }
    m_mostraNomes->addItem(m_mostraNota->takeItem(m_mostraNota->row(item)));
    m_mostraNomes->sortItems();
}

void TFTabNF::BtIncluiTodosClick()
{
    if (m_mostraNomes->count() == 0) {
        MsgAviso(m_pdv || m_serv ? QStringLiteral("Não existe nenhum campo disponível!")
                                 : QStringLiteral("Nenhum campo disponível!"));
        return;
    }
    while (m_mostraNomes->count() > 0)
        if (!IncluiNome(m_mostraNomes->item(0)->text()))
            break;
}

void TFTabNF::BtExcluiTodosClick()
{
    if (m_mostraNota->count() == 0) {
        MsgAviso(m_pdv || m_serv ? QStringLiteral("Não existe nenhum campo selecionado para a nota fiscal!")
                                 : QStringLiteral("Nenhum campo selecionado para a nota fiscal!"));
        return;
    }
    while (m_mostraNota->count() > 0)
        m_mostraNomes->addItem(m_mostraNota->takeItem(0));
    m_mostraNomes->sortItems();
}

void TFTabNF::MoveSelecionado(int passo)
{
    QListWidgetItem* item = m_mostraNota->currentItem();
    if (!item || !item->isSelected()) {
        MsgAviso(m_serv ? QStringLiteral("Você tem de selecionar um item para poder modificar a ordem dos campos na nota "
                                         "fiscal!")
                        : QStringLiteral("Favor selecionar um item para poder modificar a ordem dos campos na nota fiscal!"));
        return;
    }
    const int de = m_mostraNota->row(item), para = de + passo;
    if (para < 0 || para >= m_mostraNota->count())
        return;
    m_mostraNota->insertItem(para, m_mostraNota->takeItem(de));
    m_mostraNota->setCurrentRow(para);
}

bool TFTabNF::PGeraTabulacao()
{
    const int n = m_mostraNota->count();
    if (n == 0) {
        MsgAviso(m_serv ? QStringLiteral("Você tem de selecionar pelo menos um campo para ser impresso!")
                        : QStringLiteral("Favor selecionar pelo menos um campo para ser impresso!"));
        return false;
    }
    if (n > Limite()) {
        MsgAviso(QStringLiteral("Sua tabulação já possui 150 campos. Não é possível gerar a tabulação.\nEntre em "
                                "contato com o suporte KIV."));
        return false;
    }
    for (int p = 1; p < m_pagCampos->count(); ++p)
        m_pagCampos->setTabVisible(p, n > p * 30);
    bool servicos = false;
    for (int i = 0; i < m_slots.size(); ++i) {
        const TSlot& s = m_slots[i];
        const bool usado = i < n;
        for (QWidget* w : std::initializer_list<QWidget*>{s.Label, s.Linha, s.Coluna, s.Tamanho, s.Decimais})
            w->setVisible(usado);
        if (!usado)
            continue;
        TSlotTabulacao valores;
        valores.Nome = m_mostraNota->item(i)->text();
        m_arquivo->LeCampo(valores.Nome, valores);
        s.Label->setText(valores.Nome);
        s.Linha->setValue(valores.Linha);
        s.Coluna->setValue(valores.Coluna);
        s.Tamanho->setValue(valores.Tamanho);
        s.Decimais->setValue(valores.Decimais);
        servicos = servicos || valores.Nome == QStringLiteral("Serviços");
    }
    m_btTabServicos->setVisible(servicos && !m_pdv);
    m_gerado = true;
    MostraAviso(true);
    if (m_pdv) {
        LeAjustesPdv();
        return true;
    }
    if (m_serv) {
        m_servQtdItens->setValue(m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("QuantidadeItens")));
        m_linhaInicial->setValue(m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("LinhaInicialItens")));
        return true;
    }
    m_qtdItens->setValue(m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("Qtd. De Itens")));
    m_linhasEntreNF->setValue(m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("Linhas Entre NF")));
    m_qtdLinhasAdic->setValue(m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("Qtd. Linhas Adic.")));
    m_qtdColunasAdic->setValue(m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("Qtd. Colunas Adic.")));
    m_linhasPesoAdic->setValue(m_arquivo->FLeTamanhoCampoFixo(QStringLiteral("Linha Peso/Adic.")));
    m_formCont->setChecked(m_arquivo->FLeCampoBooleanoFixo(QStringLiteral("Formulario Continuo")));
    m_gerado = true;
    MostraAviso(true);
    return true;
}

void TFTabNF::BtGerarTabClick()
{
    if (!PGeraTabulacao())
        return;
    m_pagCampos->setCurrentIndex(0);
    m_paginas->setCurrentWidget(m_tabTab);
}

void TFTabNF::MostraAviso(bool gerado)
{
    m_aviso->setVisible(!gerado);
    m_conteudoTab->setVisible(gerado);
}

void TFTabNF::PageControl1Change()
{
    if (m_paginas->currentWidget() == m_tabCampos && !m_gerado) {
        AtualizaListas();
        m_gerado = true;
    }
    if (m_paginas->currentWidget() == m_tabCad && m_operacao.Ociosa())
        HabilitaOpcao();
    if (m_paginas->currentWidget() != m_tabTab)
        return;
    MostraAviso(m_gerado);
    if (!m_gerado)
        return;
    if (m_pdv) {
        LeAjustesPdv();
        return;
    }
    if (m_serv)
        return;
    m_formCont->setChecked(m_arquivo->FLeCampoBooleanoFixo(QStringLiteral("Formulario Continuo")));
    m_agrupGrade->setChecked(m_arquivo->FLeCampoBooleanoFixo(QStringLiteral("Agrupa Grades")));
    m_subtotalIcms->setChecked(m_arquivo->FLeCampoBooleanoFixo(kSubtotal));
    m_colunaSubTotal->setValue(m_subtotalIcms->isChecked() ? m_arquivo->FLeColunaCampoFixo(kSubtotal) : 0);
    m_notaUnica->setChecked(m_arquivo->FLeCampoBooleanoFixo(kGeraNotaUnica));
    m_desconto->setChecked(m_arquivo->FLeCampoBooleanoFixo(QStringLiteral("Valor Unitario Desc")));
    m_totItemDesconto->setChecked(m_arquivo->FLeCampoBooleanoFixo(QStringLiteral("Total Item Desc")));
}

void TFTabNF::BtAceitaClick()
{
    if (m_serv) {
        GravaTabulacao([&] {
            m_arquivo->PGravaTabulacaoServ(SlotsImpressos(), m_servQtdItens->value(), m_linhaInicial->value());
        });
        return;
    }
    if (m_pdv) {
        TAjustesTabulacaoPdv a;
        a.QtdItens = m_pdvQtdItens->value();
        a.QtdItensCabec = m_qtdItensCabec->value();
        a.QtdItensRodape = m_qtdItensRodape->value();
        a.TamanhoLinha = m_tamanhoLinha->value();
        a.PularPagina = m_pularPagina->isChecked();
        a.ValorUnitarioDesc = m_pdvDesconto->isChecked();
        a.ImpProdTroca = m_impProdTroca->isChecked();
        for (int i = 0; i < m_ordemPdv.size(); ++i)
            if (m_ordemPdv[i]->isChecked())
                a.OrdemImpressao = i + 1;
        GravaTabulacao([&] { m_arquivo->PGravaTabulacaoPdv(SlotsImpressos(), a); });
        return;
    }
    if (!m_notaUnica->isChecked() && m_arquivo->FExisteOperacaoBaseReduzida() &&
        !MsgPergunta(QStringLiteral("Existem operações com o parâmetro \"Gerar desconto na redução da base de ICMS\" "
                                    "habilitado.\nPara prosseguir com a alteração o sistema terá que  desabilitar "
                                    "este parâmetro em todas as operações.\nDeseja continuar?")))
        return;
    TAjustesTabulacaoNF a;
    a.QtdItens = m_qtdItens->value();
    a.LinhasEntreNF = m_linhasEntreNF->value();
    a.QtdLinhasAdic = m_qtdLinhasAdic->value();
    a.QtdColunasAdic = m_qtdColunasAdic->value();
    a.LinhaPesoAdic = m_linhasPesoAdic->value();
    a.FormularioContinuo = m_formCont->isChecked();
    a.ValorUnitarioDesc = m_desconto->isChecked();
    a.TotalItemDesc = m_totItemDesconto->isChecked();
    a.AgrupaGrades = m_agrupGrade->isChecked();
    a.SubtotalIcms = m_subtotalIcms->isChecked();
    a.ColunaSubTotal = m_colunaSubTotal->value();
    a.NotaUnica = m_notaUnica->isChecked();
    a.OrdemImpressao = m_codigo->isChecked() ? 1 : m_alfa->isChecked() ? 2 : 0;
    GravaTabulacao([&] { m_arquivo->PGravaTabulacao(SlotsImpressos(), a); });
}

QList<TSlotTabulacao> TFTabNF::SlotsImpressos() const
{
    QList<TSlotTabulacao> impressos;
    for (int i = 0; i < m_mostraNota->count() && i < m_slots.size(); ++i) {
        const TSlot& s = m_slots[i];
        impressos << TSlotTabulacao{m_mostraNota->item(i)->text(), s.Linha->value(), s.Coluna->value(),
                                    s.Tamanho->value(), s.Decimais->value()};
    }
    return impressos;
}

void TFTabNF::GravaTabulacao(const std::function<void()>& grava)
{
    try {
        grava();
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Erro ao gravar a tabulação: \nMotivo:") + QString::fromUtf8(e.what()));
        return;
    }
    m_gerado = true;
    m_pagCampos->setCurrentIndex(0);
    MsgInformacao(QStringLiteral("As alterações foram gravadas com sucesso!"));
}

// ---------------------------------------------------------------- register

void TFTabNF::MontaCadastro(QWidget* pagina)
{
    TDeclaraPagina p(pagina);
    AtribuiDeclarados(p.Declara(kCadastroTabNF), m_nome, m_rotulo, m_tabelaChave, m_campoChave, m_tabela, m_campo,
                      m_checkTamanho);
    m_tamanho = NumeroFTabNF(pagina, QStringLiteral("Tamanho"), -9999);
    p.Em(m_tamanho, QStringLiteral("Tamanho"), {2, 0});
    m_checkDecimais = p.Caixa(TDefCaixa(QStringLiteral("Tem Casas Decimais"), QStringLiteral("CheckDecimais")), {3, 2});
    m_decimais = NumeroFTabNF(pagina, QStringLiteral("Decimais"), -9999);
    p.Em(m_decimais, QStringLiteral("Casas Decimais"), {3, 0});
    AtribuiDeclarados(p.Declara(kMarcasCadastroTabNF), m_dadoProduto, m_asteriscos, m_soPrimeira, m_ultimaPagina);
    m_arquivoRadio = new QRadioButton(QStringLiteral("Arquivo"), pagina);
    m_arquivoRadio->setObjectName(QStringLiteral("TipoArquivo"));
    m_memoria = new QRadioButton(QStringLiteral("Memória"), pagina);
    m_memoria->setObjectName(QStringLiteral("TipoMemoria"));
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(m_arquivoRadio);
    tipo->addWidget(m_memoria);
    p.grade->addWidget(new QLabel(QStringLiteral("Tipo"), pagina), 6, 0);
    p.grade->addLayout(tipo, 6, 1);
    AtribuiDeclarados(p.Declara(kListasCadastroTabNF), m_catalogo, m_grid);
    m_catalogo->hide();
    m_grid->verticalHeader()->hide();
    m_grid->hide();
    auto* memo = new QPlainTextEdit(
        m_pdv ? QStringLiteral("Qualquer modificação nestes campos poderá gerar erros no PDV. Ë aconselhavel uma "
                               "nova montagem da nota na página CAMPOS.")
              : QStringLiteral("Qualquer modificação nestes campos poderá gerar erros na Nota Fiscal. Ë aconselhavel "
                               "uma nova montagem da nota na página CAMPOS."),
        pagina);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus);
    p.Em(memo, {12, 0, 1, 3});
    auto* botoes = new QWidget(pagina);
    p.Em(botoes, {13, 0, 1, 3});
    AtribuiDeclarados(TDeclaraPagina(botoes).Declara(kBotoesCadastroTabNF), m_btInc, m_btAlt, m_btExc, m_btPesq, m_btOk,
                      m_btCancel, m_btAnterior, m_btProximo);

    connect(m_btInc, &QPushButton::clicked, this, [this] { BtIncClick(); });
    connect(m_btAlt, &QPushButton::clicked, this, [this] { BtAltExcClick(TOpcao::Alteracao); });
    connect(m_btExc, &QPushButton::clicked, this, [this] { BtAltExcClick(TOpcao::Exclusao); });
    connect(m_btPesq, &QPushButton::clicked, this, [this] { BtPesqClick(); });
    connect(m_btOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(m_btCancel, &QPushButton::clicked, this, [this] { BtCancelClick(); });
    connect(m_btAnterior, &QPushButton::clicked, this, [this] { Passo(-1); });
    connect(m_btProximo, &QPushButton::clicked, this, [this] { Passo(1); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { VoltaCons(); });
    connect(m_catalogo, &QComboBox::activated, this, [this](int i) { EscolheCatalogo(i); });
    const auto editando = [this] { return m_operacao == TOpcao::Inclusao || m_operacao == TOpcao::Alteracao; };
    connect(m_checkTamanho, &QCheckBox::toggled, this, [this, editando](bool marcado) {
        if (!editando())
            return;
        m_tamanho->setEnabled(marcado);
        if (!marcado)
            m_tamanho->setValue(0);
    });
    connect(m_checkDecimais, &QCheckBox::toggled, this, [this, editando](bool marcado) {
        if (!editando())
            return;
        m_decimais->setEnabled(marcado);
        if (!marcado)
            m_decimais->setValue(0);
    });
    connect(m_arquivoRadio, &QRadioButton::toggled, this, [this, editando](bool arquivo) {
        if (!editando())
            return;
        for (QLineEdit* e : {m_tabelaChave, m_campoChave, m_tabela, m_campo})
            e->setEnabled(arquivo);
        if (arquivo && m_nomeCatalogo) {
            m_nome->clear();
            m_nomeCatalogo = false;
        }
    });
    connect(m_nome, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            m_nomeCatalogo = false;
        // The sales-document editor labels a field by its name; a free text
        // field is a memory field.
        if (m_pdv && m_nome->isEnabled()) {
            m_rotulo->setText(t);
            if (t.left(10).compare(QLatin1String("CAMPOLIVRE"), Qt::CaseInsensitive) == 0)
                m_memoria->setChecked(true);
        }
    });
    // The asterisks only mean something on a single invoice.
    connect(m_notaUnica, &QCheckBox::toggled, m_asteriscos, &QWidget::setVisible);
    PCamposLimpa();
    PCamposEnabled(false);
    m_btOk->setEnabled(false);
    m_btCancel->setEnabled(false);
    m_btAnterior->setEnabled(false);
    m_btProximo->setEnabled(false);
}

void TFTabNF::HabilitaOpcao()
{
    m_operacao.Cancela();
    m_nomeCatalogo = false;
    m_btOk->setEnabled(false);
    m_btCancel->setEnabled(false);
    m_btAnterior->setEnabled(false);
    m_btProximo->setEnabled(false);
    const QString nivel = NivelPermissaoForm(this);
    m_btInc->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2"));
    m_btAlt->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2"));
    m_btExc->setEnabled(nivel == QLatin1String("3"));
    m_btPesq->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2") || nivel == QLatin1String("1"));
    for (QPushButton* b : {m_btInc, m_btAlt, m_btExc, m_btPesq})
        if (b->isEnabled() && m_paginas->currentWidget() == m_tabCad) {
            b->setFocus();
            break;
        }
}

void TFTabNF::PCamposEnabled(bool sim)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_nome, m_rotulo, m_checkTamanho, m_checkDecimais, m_dadoProduto,
                                                       m_asteriscos, m_soPrimeira, m_ultimaPagina, m_arquivoRadio,
                                                       m_memoria})
        w->setEnabled(sim);
    m_tamanho->setEnabled(sim && m_checkTamanho->isChecked());
    m_decimais->setEnabled(sim && m_checkDecimais->isChecked());
    for (QLineEdit* e : {m_tabelaChave, m_campoChave, m_tabela, m_campo})
        e->setEnabled(sim && m_arquivoRadio->isChecked());
}

void TFTabNF::PCamposLimpa()
{
    for (QLineEdit* e : {m_nome, m_rotulo, m_tabelaChave, m_campoChave, m_tabela, m_campo})
        e->clear();
    for (QCheckBox* c : {m_checkTamanho, m_checkDecimais, m_dadoProduto, m_asteriscos, m_soPrimeira, m_ultimaPagina})
        c->setChecked(false);
    m_tamanho->setValue(0);
    m_decimais->setValue(0);
    m_arquivoRadio->setChecked(true);
}

void TFTabNF::PMostraDados(const TCampoTabulacao& c)
{
    m_nome->setText(c.Nome);
    m_rotulo->setText(c.Rotulo);
    m_checkTamanho->setChecked(c.Tamanho != 0);
    m_tamanho->setValue(c.Tamanho);
    m_checkDecimais->setChecked(c.Decimais != 0);
    m_decimais->setValue(c.Decimais);
    const bool arquivo = c.Tipo == QLatin1String("A");
    (arquivo ? m_arquivoRadio : m_memoria)->setChecked(true);
    m_tabelaChave->setText(arquivo ? c.TabelaChave : QString());
    m_campoChave->setText(arquivo ? c.CampoChave : QString());
    m_tabela->setText(arquivo ? c.Tabela : QString());
    m_campo->setText(arquivo ? c.Campo : QString());
    m_dadoProduto->setChecked(c.DadoProduto);
    m_asteriscos->setChecked(c.Asteriscos);
    m_soPrimeira->setChecked(c.SoPrimeira);
    m_ultimaPagina->setChecked(c.UltimaPagina);
}

void TFTabNF::PExecutaOpcao(TOpcao operacao)
{
    m_operacao.Inicia(operacao);
    m_nomeCatalogo = false;
    m_btCancel->setEnabled(true);
    for (QPushButton* b : {m_btInc, m_btAlt, m_btExc, m_btPesq, m_btAnterior, m_btProximo})
        b->setEnabled(false);
    if (operacao == TOpcao::Inclusao) {
        m_btOk->setEnabled(true);
        PCamposLimpa();
        PCamposEnabled(true);
        m_nome->setFocus();
    } else if (operacao == TOpcao::Alteracao) {
        m_nomeAntigo = m_nome->text();
        PCamposEnabled(true);
        m_btOk->setEnabled(true);
        m_nome->setFocus();
    } else if (operacao == TOpcao::Exclusao) {
        PExclui();
    }
}

void TFTabNF::BtIncClick() { PExecutaOpcao(TOpcao::Inclusao); }

void TFTabNF::BtAltExcClick(TOpcao operacao)
{
    if (m_navegando) {
        PExecutaOpcao(operacao);
        return;
    }
    // A field is altered or deleted only once chosen through the search grid.
    BtPesqClick();
}

void TFTabNF::BtPesqClick()
{
    m_cadastro = m_arquivo->CamposCadastrados();
    if (m_cadastro.isEmpty()) {
        MsgAviso(m_pdv || m_serv ? QStringLiteral("Não há nenhum campo cadastrado!")
                                 : QStringLiteral("Nenhum campo cadastrado!"));
        return;
    }
    m_operacao.Inicia(TOpcao::Alteracao);
    m_grid->setRowCount(int(m_cadastro.size()));
    for (int i = 0; i < m_cadastro.size(); ++i) {
        const TCampoTabulacao& c = m_cadastro[i];
        const QStringList valores{c.Nome, QString::number(c.Tamanho), QString::number(c.Decimais), c.Tabela, c.Campo};
        for (int k = 0; k < valores.size(); ++k)
            m_grid->setItem(i, k, new QTableWidgetItem(valores[k]));
    }
    m_grid->setCurrentCell(qBound(0, m_atual, int(m_cadastro.size()) - 1), 0);
    for (QPushButton* b : {m_btInc, m_btAlt, m_btExc, m_btPesq, m_btOk, m_btCancel})
        b->setEnabled(false);
    m_grid->show();
    m_grid->setFocus();
    m_navegando = true;
}

void TFTabNF::VoltaCons()
{
    if (m_grid->currentRow() < 0 || m_grid->currentRow() >= m_cadastro.size())
        return;
    m_atual = m_grid->currentRow();
    m_operacao.ExibeRegistro();
    PMostraDados(m_cadastro[m_atual]);
    PCamposEnabled(false);
    m_grid->hide();
    for (QPushButton* b : {m_btInc, m_btPesq, m_btOk})
        b->setEnabled(false);
    for (QPushButton* b : {m_btCancel, m_btAnterior, m_btProximo})
        b->setEnabled(true);
    const QString nivel = NivelPermissaoForm(this);
    m_btAlt->setEnabled(nivel == QLatin1String("3") || nivel == QLatin1String("2"));
    m_btExc->setEnabled(nivel == QLatin1String("3"));
    m_navegando = true;
    m_btProximo->setFocus();
}

void TFTabNF::Passo(int passo)
{
    if (m_cadastro.isEmpty()) {
        MsgAviso(QStringLiteral("Não exitem campos cadastrados!"));
        return;
    }
    int novo = m_atual + passo;
    if (novo < 0 || novo >= m_cadastro.size()) {
        QApplication::beep();
        novo = novo < 0 ? int(m_cadastro.size()) - 1 : 0;
    }
    m_grid->setCurrentCell(novo, 0);
    VoltaCons();
}

void TFTabNF::PExclui()
{
    if (MsgPergunta(QStringLiteral("Confirma exclusão deste registro?"))) {
        m_arquivo->ExcluiCampo(m_nome->text());
        // The lists drop the field when the Campos page is shown again.
        m_gerado = false;
    }
    m_cadastro = m_arquivo->CamposCadastrados();
    if (m_cadastro.isEmpty()) {
        m_navegando = false;
        PCamposLimpa();
        HabilitaOpcao();
        return;
    }
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(m_cadastro.size()));
    for (int i = 0; i < m_cadastro.size(); ++i)
        m_grid->setItem(i, 0, new QTableWidgetItem(m_cadastro[i].Nome));
    m_grid->setCurrentCell(qBound(0, m_atual, int(m_cadastro.size()) - 1), 0);
    VoltaCons();
}

bool TFTabNF::NomeExit2()
{
    if (!m_nome->isEnabled() || !m_nome->text().trimmed().isEmpty())
        return true;
    MsgAviso(QStringLiteral("Nome não pode ficar em branco!"));
    m_nome->setFocus();
    return false;
}

bool TFTabNF::NumeroExit2(QSpinBox* caixa, QCheckBox* marca)
{
    Q_UNUSED(marca);
    if (!caixa->isEnabled() || caixa->value() >= 0)
        return true;
    MsgAviso(QStringLiteral("Tamanho não pode ser menor do que zero!"));
    caixa->setValue(0);
    caixa->setFocus();
    return false;
}

void TFTabNF::AbreCatalogo()
{
    if (m_catalogo->count() == 0)
        m_catalogo->addItems(m_pdv ? CatalogoMemoriaPdv() : m_serv ? CatalogoMemoriaServicos() : CatalogoMemoriaNF());
    m_catalogo->show();
    m_catalogo->setFocus();
    m_catalogo->showPopup();
}

void TFTabNF::EscolheCatalogo(int indice)
{
    const QString linha = m_catalogo->itemText(indice);
    const QString nome = FExtrai_CampoMemoria(linha);
    m_nome->setText(nome.isEmpty() ? linha.trimmed() : nome);
    m_catalogo->hide();
    if (!m_nome->text().isEmpty()) {
        m_memoria->setChecked(true);
        m_nomeCatalogo = true;
    } else {
        m_arquivoRadio->setChecked(true);
    }
    m_rotulo->setFocus();
}

void TFTabNF::BtOkClick()
{
    if (!NomeExit2() || !NumeroExit2(m_tamanho, m_checkTamanho) || !NumeroExit2(m_decimais, m_checkDecimais))
        return;
    TCampoTabulacao c;
    c.Nome = m_nome->text().trimmed();
    c.Rotulo = m_rotulo->text();
    c.Tamanho = m_checkTamanho->isChecked() ? m_tamanho->value() : 0;
    c.Decimais = m_checkDecimais->isChecked() ? m_decimais->value() : 0;
    c.Tipo = m_memoria->isChecked() ? QStringLiteral("M") : QStringLiteral("A");
    c.Tabela = m_tabela->text();
    c.Campo = m_campo->text();
    c.TabelaChave = m_tabelaChave->text();
    c.CampoChave = m_campoChave->text();
    c.DadoProduto = m_dadoProduto->isChecked();
    c.Asteriscos = m_asteriscos->isChecked() && !m_pdv && (!m_serv || m_notaUnicaNF);
    c.SoPrimeira = m_soPrimeira->isChecked();
    c.UltimaPagina = m_ultimaPagina->isChecked();
    try {
        if (m_operacao == TOpcao::Inclusao) {
            m_arquivo->IncluiCampo(c);
        } else if (m_operacao == TOpcao::Alteracao && !m_arquivo->AlteraCampo(m_nomeAntigo, c)) {
            MsgAviso(QStringLiteral("Não achou o registro!"));
            return;
        }
    } catch (const std::exception& e) {
        MsgErro(m_serv ? QStringLiteral("Ocorreu um erro durante a gravação do campo:\n") + QString::fromUtf8(e.what())
                       : QString::fromUtf8(e.what()));
        return;
    }
    m_gerado = false;
    m_cadastro = m_arquivo->CamposCadastrados();
    if (m_operacao == TOpcao::Inclusao) {
        // Ready for the next field.
        PExecutaOpcao(TOpcao::Inclusao);
        return;
    }
    for (int i = 0; i < m_cadastro.size(); ++i)
        if (m_cadastro[i].Nome == c.Nome)
            m_atual = i;
    m_grid->setRowCount(int(m_cadastro.size()));
    m_grid->setCurrentCell(qBound(0, m_atual, int(m_cadastro.size()) - 1), 0);
    VoltaCons();
}

void TFTabNF::BtCancelClick()
{
    m_navegando = false;
    m_grid->hide();
    PCamposLimpa();
    PCamposEnabled(false);
    HabilitaOpcao();
}

void TFTabNF::AtualizaListas()
{
    QStringList impressos, disponiveis;
    m_arquivo->CarregaListas(impressos, disponiveis);
    QStringList existentes = impressos + disponiveis;
    // A deleted field leaves the printed list; the others keep their order.
    for (int i = m_mostraNota->count() - 1; i >= 0; --i)
        if (!existentes.contains(m_mostraNota->item(i)->text()))
            delete m_mostraNota->takeItem(i);
    QStringList nota;
    for (int i = 0; i < m_mostraNota->count(); ++i)
        nota << m_mostraNota->item(i)->text();
    m_mostraNomes->clear();
    for (const QString& n : disponiveis)
        if (!nota.contains(n))
            m_mostraNomes->addItem(n);
}

bool TFTabNF::TeclaFuncao(int numero)
{
    if (m_paginas->currentWidget() != m_tabCad)
        return TFrmChildBasico::TeclaFuncao(numero);
    QPushButton* b = numero == 2 ? m_btInc : numero == 3 ? m_btAlt : numero == 4 ? m_btExc : numero == 8 ? m_btPesq : nullptr;
    if (!b)
        return TFrmChildBasico::TeclaFuncao(numero);
    if (b->isEnabled())
        b->click();
    return true;
}

bool TFTabNF::TrataTecla(QKeyEvent* evento)
{
    QWidget* controle = ControleDaTecla();
    const int tecla = evento->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (tecla == Qt::Key_Escape) {
        if (m_catalogo->isVisible()) {
            m_catalogo->hidePopup();
            m_catalogo->hide();
            m_nome->clear();
            m_nome->setFocus();
            return true;
        }
        m_navegando = false;
        if (m_grid->isVisible()) {
            BtCancelClick();
            return true;
        }
        if (m_paginas->currentWidget() == m_tabCad && !m_operacao.Ociosa()) {
            BtCancelClick();
            return true;
        }
        // The sales-document editor stays open on its Tabulação page.
        if (m_pdv && m_paginas->currentWidget() == m_tabTab)
            return true;
        return TFrmChildBasico::TrataTecla(evento);
    }
    if (enter && controle == m_grid) {
        VoltaCons();
        return true;
    }
    if (enter && controle == m_nome && m_nome->text().trimmed().isEmpty() && m_nome->isEnabled()) {
        AbreCatalogo();
        return true;
    }
    if (enter && (controle == m_nome || controle == m_rotulo) && !NomeExit2())
        return true;
    if (enter && controle == m_tamanho && !NumeroExit2(m_tamanho, m_checkTamanho))
        return true;
    if (enter && controle == m_decimais && !NumeroExit2(m_decimais, m_checkDecimais))
        return true;
    return TFrmChildBasico::TrataTecla(evento);
}
