/*
 * Provides search dialogs for products, customers, suppliers, groups, manufacturers and
 * municipalities on one base, TFPesquisaBase. A combo picks the order field, a text box filters,
 * and a TSQLQuery bound to the grid shows the rows FSqlPesquisa selects. Each subclass calls
 * Configura with its table, code and description fields, columns and orders, and overrides
 * GravaResultado to copy the chosen row into its own static result. With m_incremental set the
 * search reruns on every edit; otherwise it runs on Enter. The order and window size are kept per
 * dialog in the preferences file.
 */
#include "core/pesquisa/Pesquisas.h"

#include "core/GravadorRegistro.h"
#include "core/db/Dicionario.h"
#include "core/ui/HistoricoCliente.h"

#include "core/LoginContext.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/pesquisa/ConfPesquisa.h"
#include "core/pesquisa/ConsultasPesquisa.h"
#include "core/ui/Componentes.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

// Open instance of each dialog, turning null once it is destroyed.
QPointer<TFPesqProduto> FPesqProduto;
QPointer<TFPesqCliente> FPesqCliente;
QPointer<TFPesqFornece> FPesqFornece;
QPointer<TFFiltroGr> FFiltroGr;
QPointer<TFFiltroFabr> FFiltroFabr;
QPointer<TFPesqMunicipio> FPesqMunicipio;

// Each expansion defines a function with its own static result, so every dialog keeps a separate
// result for the life of the program.
#define RESULTADO(nome)               \
    TResultadoPesquisa& nome()        \
    {                                 \
        static TResultadoPesquisa r;  \
        return r;                     \
    }
RESULTADO(ResultadoPesqProduto)
RESULTADO(ResultadoPesqCliente)
RESULTADO(ResultadoPesqFornece)
RESULTADO(ResultadoFiltroGr)
RESULTADO(ResultadoFiltroFabr)
RESULTADO(ResultadoPesqMunicipio)
#undef RESULTADO

// ---- TFPesquisaBase -------------------------------------------------------

TFPesquisaBase::TFPesquisaBase(const QString& nome, const QString& titulo, QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    resize(640, 420);
    auto* layout = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Pesquisar por:"), this);
    m_cbOrdem = new QComboBox(this);
    m_cbOrdem->setObjectName(QStringLiteral("CbOrdem"));
    m_edPesquisa = new QLineEdit(this);
    m_edPesquisa->setObjectName(QStringLiteral("EdPesquisa"));
    linha->addWidget(rotulo);
    linha->addWidget(m_cbOrdem);
    linha->addWidget(m_edPesquisa, 1);
    layout->addLayout(linha);
    // The grid reads straight from m_consulta, so reopening the query refreshes what it shows.
    m_grade = new TGradeDados(this);
    m_grade->setObjectName(QStringLiteral("GridPesquisa"));
    layout->addWidget(m_grade, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    m_btOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_btOk->setObjectName(QStringLiteral("BtOk"));
    m_btSair = new QPushButton(QStringLiteral("&Sair"), this);
    m_btSair->setObjectName(QStringLiteral("BtSair"));
    for (QPushButton* b : {m_btOk, m_btSair}) {
        // With autoDefault off, Enter does not press Ok and is left to TrataTecla.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    m_consulta = new TSQLQuery(this);
    m_consulta->setObjectName(QStringLiteral("QPesquisa"));
    m_grade->DefineDataSet(m_consulta);

    connect(m_btOk, &QPushButton::clicked, this, &TFPesquisaBase::Escolhe);
    connect(m_btSair, &QPushButton::clicked, this, &QWidget::close);
    connect(m_grade, &TGradeDados::Escolhido, this, [this] { Escolhe(); });
    // In incremental mode each keystroke the user makes runs the query again.
    connect(m_edPesquisa, &QLineEdit::textEdited, this, [this] {
        if (m_incremental)
            Pesquisa();
    });
    // Picking another order reruns an incremental search and gives focus back to the text box.
    connect(m_cbOrdem, qOverload<int>(&QComboBox::activated), this, [this] {
        if (m_incremental)
            Pesquisa();
        m_edPesquisa->setFocus();
    });
}

void TFPesquisaBase::Configura(const QString& tabela, const QString& chaveConf, const QString& campoCodigo,
                               const QString& campoDescricao, const QVector<Coluna>& colunas,
                               const QVector<Ordem>& ordens, const QString& filtroFixo)
{
    m_tabela = tabela;
    m_chaveConf = chaveConf;
    m_campoCodigo = campoCodigo;
    m_campoDescricao = campoDescricao;
    m_colunas = colunas;
    m_ordens = ordens;
    m_filtroFixo = filtroFixo;
    // Combo items follow the order list one for one, so a combo index is an index into m_ordens.
    m_cbOrdem->clear();
    for (const Ordem& o : ordens)
        m_cbOrdem->addItem(o.titulo);
}

void TFPesquisaBase::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    // Preferences are applied only on the first showing; later showings keep whatever order and
    // size the user left.
    if (!m_primeiraVez)
        return;
    m_primeiraVez = false;
    QSettings ini(ArquivoPreferencias(), QSettings::IniFormat);
    ini.beginGroup(objectName());
    // A stored index outside the combo falls back to 0; for example, 5 with two orders gives 0.
    const int ordem = ini.value(QStringLiteral("Ordenar"), 0).toInt();
    m_cbOrdem->setCurrentIndex(ordem >= 0 && ordem < m_cbOrdem->count() ? ordem : 0);
    const int largura = ini.value(QStringLiteral("Width"), 0).toInt();
    const int altura = ini.value(QStringLiteral("Height"), 0).toInt();
    // Size applies only when both values exceed 100, so a missing or zero entry keeps the 640x420
    // default.
    if (largura > 100 && altura > 100)
        resize(largura, altura);
    ini.endGroup();
    // Incremental dialogs list rows right away, filtered by whatever text is already in the box.
    if (m_incremental)
        Pesquisa();
    m_edPesquisa->setFocus();
}

void TFPesquisaBase::done(int resultado)
{
    QSettings ini(ArquivoPreferencias(), QSettings::IniFormat);
    ini.beginGroup(objectName());
    // qMax turns the -1 of an empty combo into 0, so the file never holds a negative order.
    ini.setValue(QStringLiteral("Ordenar"), QString::number(qMax(0, m_cbOrdem->currentIndex())));
    ini.setValue(QStringLiteral("Width"), width());
    ini.setValue(QStringLiteral("Height"), height());
    ini.endGroup();
    TFrmBasico::done(resultado);
}

void TFPesquisaBase::Pesquisa()
{
    // The connection is attached on the first search rather than at construction.
    if (!m_consulta->Connection())
        AtribuiConexao();
    TConexao* conexao = m_consulta->Connection();
    // With no connection, or no order to sort by, the search quietly does nothing.
    if (!conexao || m_ordens.isEmpty())
        return;
    // The column list is worked out once per dialog and reused on every later search.
    if (m_camposSelect.isEmpty()) {
        // Columns: the configured ones (checked against the table) or ours.
        QVector<TDataSetModel::Coluna> proprias;
        for (const Coluna& k : m_colunas)
            proprias.append({k.campo, k.titulo, -1});
        // Code, description and every order field are passed as extras; Preenche reads the code
        // and description back from the row.
        QStringList extras{m_campoCodigo, m_campoDescricao};
        for (const Ordem& o : m_ordens)
            extras << o.campo;
        // Without chaveConf no stored configuration is read, and m_decimais keeps its earlier
        // value.
        const TColunasPesquisa colunas = FColunasPesquisa(
            m_chaveConf.isEmpty() ? QStringList() : FCamposPesquisa(conexao, m_chaveConf, m_tabela, &m_decimais), proprias,
            extras);
        m_camposSelect = colunas.Campos;
        m_pendenteColunas = colunas.Grade;
    }
    // m_ordens is known to be non-empty here, and an index of -1 maps to the first order.
    const Ordem& ordem = m_ordens.at(qMax(0, m_cbOrdem->currentIndex()));
    // The text is trimmed and upper-cased. An empty text asks FSqlPesquisa for no text filter, and
    // PTexto is then not bound.
    const QString texto = m_edPesquisa->text().trimmed().toUpper();
    const QString sql =
        FSqlPesquisa(LimiteLinhas, m_camposSelect, m_tabela, m_filtroFixo, ordem.campo, m_ordemExtra, !texto.isEmpty());
    m_consulta->Close();
    m_consulta->SQL().SetText(sql);
    if (!texto.isEmpty())
        m_consulta->ParamByName(QStringLiteral("PTexto")).SetAsString(texto);
    // Fixed parameters, such as PEstado from PPesquisa, are bound again on every search.
    for (auto it = m_parametrosFixos.cbegin(); it != m_parametrosFixos.cend(); ++it)
        m_consulta->ParamByName(it.key()).SetValue(it.value());
    m_consulta->Open();
    // Decimals can only be set after the first open, when field types are known. The pending list
    // is then cleared so this runs once.
    if (!m_pendenteColunas.isEmpty()) {
        // Decimals of the configuration on the number columns.
        for (auto& c : m_pendenteColunas) {
            TField* f = m_consulta->FindField(c.campo);
            if (f && f->DataType() == TFieldType::Float)
                c.decimais = m_decimais >= 0 ? m_decimais : 2;
        }
        m_grade->Modelo()->SetColunas(m_pendenteColunas);
        m_pendenteColunas.clear();
    }
    // Set even when nothing is found; TFFiltroGr's closeEvent reads it.
    m_pesquisou = true;
    if (m_consulta->IsEmpty()) {
        // Virtual hook; TFFiltroGr shows a message here.
        SemResultado();
        return;
    }
    // Highlights the first row, so Ok or Enter picks it without moving.
    m_grade->setCurrentIndex(m_grade->Modelo()->index(0, 0));
}

QVariantMap TFPesquisaBase::LinhaAtual() const
{
    QVariantMap r;
    if (!m_consulta->Active() || m_consulta->IsEmpty())
        return r;
    // With no current grid cell, row 0 is used.
    const int linha = m_grade->currentIndex().isValid() ? m_grade->currentIndex().row() : 0;
    for (int c = 0; c < m_consulta->FieldCount(); ++c) {
        QVariant v = m_consulta->Valor(linha, c);
        if (v.typeId() == QMetaType::QString)
            v = v.toString().trimmed(); // fixed-width codes come padded
        // Keys are upper-cased field names, which is why the dialogs look fields up as "CODPROD",
        // "NOME" and so on.
        r.insert(m_consulta->Fields(c).FieldName().toUpper(), v);
    }
    return r;
}

void TFPesquisaBase::Escolhe()
{
    // The map is empty when the query is closed or has no rows, and then Ok or Enter does nothing.
    const QVariantMap linha = LinhaAtual();
    if (linha.isEmpty())
        return;
    // The flag is set before the result is written and the dialog accepted, so closeEvent and done
    // see that a choice was made.
    m_escolheu = true;
    GravaResultado(linha);
    accept();
}

bool TFPesquisaBase::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = ControleDaTecla();
    const int k = e->key();
    // Navigation keys typed in the text box move the grid without leaving the box. With any
    // modifier they go to the base form.
    if (foco == m_edPesquisa && e->modifiers() == Qt::NoModifier) {
        int passo = 0;
        if (k == Qt::Key_Down)
            passo = 1;
        else if (k == Qt::Key_Up)
            passo = -1;
        else if (k == Qt::Key_PageDown)
            passo = 10;
        else if (k == Qt::Key_PageUp)
            passo = -10;
        if (passo != 0) {
            const int n = m_grade->Modelo() ? m_grade->Modelo()->rowCount() : 0;
            if (n > 0) {
                const int atual = m_grade->currentIndex().isValid() ? m_grade->currentIndex().row() : 0;
                // Clamped to the rows: at row 20 of 25, PageDown gives qBound(0, 30, 24) = 24.
                const int nova = qBound(0, atual + passo, n - 1);
                m_grade->setCurrentIndex(m_grade->Modelo()->index(nova, 0));
            }
            // The key is consumed even when the grid is empty.
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // In incremental mode the rows already match the text, so Enter chooses; otherwise
            // Enter is what runs the search.
            if (m_incremental) {
                Escolhe();
            } else {
                Pesquisa();
                if (!m_consulta->IsEmpty())
                    m_grade->setFocus();
            }
            return true;
        }
    }
    return TFrmBasico::TrataTecla(e);
}

// ---- the dialogs ----------------------------------------------------------

static void Preenche(TResultadoPesquisa& r, const QVariantMap& linha, const QString& codigo, const QString& descricao)
{
    // Both values are trimmed, and Campos keeps the whole row for callers that need other fields.
    r.Codigo = linha.value(codigo).toString().trimmed();
    r.Descricao = linha.value(descricao).toString().trimmed();
    r.Campos = linha;
}

TFPesqProduto::TFPesqProduto(QWidget* pai, bool somenteAtivos)
    : TFPesquisaBase(QStringLiteral("FPesqProduto"), QStringLiteral("Pesquisa de Produtos"), pai)
{
    // A new dialog begins with an empty result.
    ResultadoPesqProduto().Limpa();
    // Descrição comes first among the orders, so it is index 0 and the default when no preference
    // is stored. With somenteAtivos, the fixed filter also keeps products whose Ativo is null.
    Configura(QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO"), QStringLiteral("CODPROD"), QStringLiteral("DESCRICAO"),
              {{QStringLiteral("CODPROD"), QStringLiteral("Código")},
               {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
               {QStringLiteral("UNIDADE"), QStringLiteral("Un.")},
               {QStringLiteral("REFERENCIA"), QStringLiteral("Referência")},
               {QStringLiteral("REFFABRICANTE"), QStringLiteral("Ref. Fabricante")},
               {QStringLiteral("PRECO"), QStringLiteral("Preço")}},
              {{QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")},
               {QStringLiteral("Código"), QStringLiteral("CODPROD")},
               {QStringLiteral("Referência"), QStringLiteral("REFERENCIA")},
               {QStringLiteral("Referência Fabricante"), QStringLiteral("REFFABRICANTE")}},
              somenteAtivos ? QStringLiteral("Ativo Is Null Or Ativo <> 'N'") : QString());
}

void TFPesqProduto::GravaResultado(const QVariantMap& linha)
{
    Preenche(ResultadoPesqProduto(), linha, QStringLiteral("CODPROD"), QStringLiteral("DESCRICAO"));
    // Besides its own result, the chosen product's code and description are copied into
    // LoginContext.
    LoginContext().CodProdPesquisa = ResultadoPesqProduto().Codigo;
    LoginContext().DescricaoProdPesquisa = ResultadoPesqProduto().Descricao;
}

TFPesqCliente::TFPesqCliente(QWidget* pai)
    : TFPesquisaBase(QStringLiteral("FPesqCliente"), QStringLiteral("Pesquisa Cliente"), pai)
{
    ResultadoPesqCliente().Limpa();
    // Orders by name, code, trade name or CNPJ/CPF, with name as the default.
    Configura(QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), QStringLiteral("CODCLIENTE"), QStringLiteral("NOME"),
              {{QStringLiteral("CODCLIENTE"), QStringLiteral("Código")},
               {QStringLiteral("NOME"), QStringLiteral("Nome")},
               {QStringLiteral("NOMEFANTASIA"), QStringLiteral("Nome Fantasia")},
               {QStringLiteral("CGCCPF"), QStringLiteral("CNPJ/CPF")},
               {QStringLiteral("FONE"), QStringLiteral("Fone")}},
              {{QStringLiteral("Nome"), QStringLiteral("NOME")},
               {QStringLiteral("Código"), QStringLiteral("CODCLIENTE")},
               {QStringLiteral("Nome Fantasia"), QStringLiteral("NOMEFANTASIA")},
               {QStringLiteral("CNPJ/CPF"), QStringLiteral("CGCCPF")}});
    // The customer's history on a page of its own, when the quotes' settings ask for it.
    TConexao* conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    if (FHistoricoNaPesquisaCliente(conexao)) {
        // The grid is moved out of the main layout into the first page, and the page control takes
        // its place at index 1, between the search line and the buttons.
        auto* caixa = qobject_cast<QVBoxLayout*>(layout());
        auto* paginas = new QTabWidget(this);
        paginas->setObjectName(QStringLiteral("PageCliente"));
        auto* pesquisa = new QWidget(paginas);
        auto* lp = new QVBoxLayout(pesquisa);
        lp->setContentsMargins(0, 0, 0, 0);
        caixa->removeWidget(Grade());
        Grade()->setParent(pesquisa);
        lp->addWidget(Grade());
        paginas->addTab(pesquisa, QStringLiteral("&Pesquisa"));
        auto* historico = new QWidget(paginas);
        historico->setObjectName(QStringLiteral("TsHistorico"));
        new QVBoxLayout(historico);
        paginas->addTab(historico, QStringLiteral("&Histórico"));
        caixa->insertWidget(1, paginas, 1);
        // The history widget is built on the first visit to its page. If FCriaHistoricoInstalado
        // gives none, the page stays empty and creation is tried again on the next visit.
        connect(paginas, &QTabWidget::currentChanged, this, [this, paginas, historico, conexao](int i) {
            if (paginas->widget(i) != historico)
                return;
            if (!m_historico) {
                m_historico = FCriaHistoricoInstalado(historico, conexao);
                if (!m_historico)
                    return;
                historico->layout()->addWidget(m_historico->Widget());
                m_historico->PInicializa();
            }
            // Each visit reloads the history for the customer on the grid's current row.
            m_historico->DefineCodigoCliente(LinhaAtual().value(QStringLiteral("CODCLIENTE")).toString());
            m_historico->PMostraCliente();
            m_historico->PMontaHistorico();
        });
    }
}

void TFPesqCliente::GravaResultado(const QVariantMap& linha)
{
    Preenche(ResultadoPesqCliente(), linha, QStringLiteral("CODCLIENTE"), QStringLiteral("NOME"));
}

TFPesqFornece::TFPesqFornece(QWidget* pai)
    : TFPesquisaBase(QStringLiteral("FPesqFornece"), QStringLiteral("Pesquisa de Fornecedores"), pai)
{
    ResultadoPesqFornece().Limpa();
    Configura(QStringLiteral("FORNECE"), QStringLiteral("FORNECE"), QStringLiteral("CODFORNEC"), QStringLiteral("NOME"),
              {{QStringLiteral("CODFORNEC"), QStringLiteral("Código")},
               {QStringLiteral("NOME"), QStringLiteral("Nome")},
               {QStringLiteral("NOMEFANTASIA"), QStringLiteral("Nome Fantasia")},
               {QStringLiteral("CGCCPF"), QStringLiteral("CNPJ/CPF")}},
              {{QStringLiteral("Nome"), QStringLiteral("NOME")},
               {QStringLiteral("Código"), QStringLiteral("CODFORNEC")},
               {QStringLiteral("Nome Fantasia"), QStringLiteral("NOMEFANTASIA")},
               {QStringLiteral("CNPJ/CPF"), QStringLiteral("CGCCPF")}});
}

void TFPesqFornece::GravaResultado(const QVariantMap& linha)
{
    Preenche(ResultadoPesqFornece(), linha, QStringLiteral("CODFORNEC"), QStringLiteral("NOME"));
}

TFFiltroGr::TFFiltroGr(QWidget* pai) : TFPesquisaBase(QStringLiteral("FFiltroGr"), QStringLiteral("Localiza Grupo"), pai)
{
    ResultadoFiltroGr().Limpa();
    // Group search runs only on Enter or Pesquisar, not while typing.
    m_incremental = false;
    // With no configuration key only these two columns show, with one order by description.
    Configura(QStringLiteral("GRUPROD"), QString(), QStringLiteral("CODGRUPO"), QStringLiteral("DESCRICAO"),
              {{QStringLiteral("CODGRUPO"), QStringLiteral("Código")}, {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}},
              {{QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")}});
    m_btPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    m_btPesquisar->setObjectName(QStringLiteral("BtPesquisar"));
    m_btPesquisar->setAutoDefault(false);
    // EdPesquisa's parent is the dialog itself, so the button joins the dialog's main vertical
    // layout.
    EdPesquisa()->parentWidget()->layout()->addWidget(m_btPesquisar);
    connect(m_btPesquisar, &QPushButton::clicked, this, [this] {
        // Focus moves to the grid only when rows came back.
        Pesquisa();
        if (!Consulta()->IsEmpty())
            Grade()->setFocus();
    });
}

void TFFiltroGr::SemResultado()
{
    MsgAviso(QStringLiteral("Não existem Grupos cadastrados com essas iniciais"));
}

void TFFiltroGr::GravaResultado(const QVariantMap& linha)
{
    Preenche(ResultadoFiltroGr(), linha, QStringLiteral("CODGRUPO"), QStringLiteral("DESCRICAO"));
}

void TFFiltroGr::closeEvent(QCloseEvent* evento)
{
    // After a search the group under the cursor is left, however it closes.
    if (m_pesquisou && !m_escolheu) {
        // Runs when the dialog is closed through close(), as Sair does. A search with no rows
        // leaves LinhaAtual empty, so nothing is written.
        const QVariantMap linha = LinhaAtual();
        if (!linha.isEmpty())
            GravaResultado(linha);
    }
    TFPesquisaBase::closeEvent(evento);
}

TFFiltroFabr::TFFiltroFabr(QWidget* pai)
    : TFPesquisaBase(QStringLiteral("FFiltroFabr"), QStringLiteral("Localiza Fabricante"), pai)
{
    ResultadoFiltroFabr().Limpa();
    // No configuration key is used, and the orders are description or code.
    Configura(QStringLiteral("CADFABR"), QString(), QStringLiteral("CODFABRIC"), QStringLiteral("DESCRICAO"),
              {{QStringLiteral("CODFABRIC"), QStringLiteral("Código")}, {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}},
              {{QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")},
               {QStringLiteral("Código"), QStringLiteral("CODFABRIC")}});
}

void TFFiltroFabr::GravaResultado(const QVariantMap& linha)
{
    Preenche(ResultadoFiltroFabr(), linha, QStringLiteral("CODFABRIC"), QStringLiteral("DESCRICAO"));
}

TFPesqMunicipio::TFPesqMunicipio(QWidget* pai)
    : TFPesquisaBase(QStringLiteral("FPesqMunicipio"), QStringLiteral("Pesquisa de Municípios"), pai)
{
    ResultadoPesqMunicipio().Limpa();
    Configura(QStringLiteral("MUNICIPIOS"), QString(), QStringLiteral("CODMUNICIPIO"), QStringLiteral("CIDADE"),
              {{QStringLiteral("CODMUNICIPIO"), QStringLiteral("Código")},
               {QStringLiteral("CIDADE"), QStringLiteral("Município")},
               {QStringLiteral("ESTADO"), QStringLiteral("UF")}},
              {{QStringLiteral("Município"), QStringLiteral("CIDADE")},
               {QStringLiteral("Código"), QStringLiteral("CODMUNICIPIO")}});
    // Passed to FSqlPesquisa on each search as an extra sort field.
    m_ordemExtra = QStringLiteral("ESTADO");
}

void TFPesqMunicipio::GravaResultado(const QVariantMap& linha)
{
    Preenche(ResultadoPesqMunicipio(), linha, QStringLiteral("CODMUNICIPIO"), QStringLiteral("CIDADE"));
}

void TFPesqMunicipio::PPesquisa(const QString& cidade, const QString& estado, QString& codigo)
{
    // Reuses the open dialog when there is one.
    if (!FPesqMunicipio)
        FPesqMunicipio = new TFPesqMunicipio;
    TFPesqMunicipio* f = FPesqMunicipio;
    // The city is put in the box before showing, so it is the text the first search uses.
    f->EdPesquisa()->setText(cidade.trimmed());
    // With a state given, the dialog is reconfigured with a fixed state filter, and its PEstado,
    // trimmed and upper-cased, is bound by each Pesquisa.
    if (!estado.trimmed().isEmpty()) {
        f->Configura(QStringLiteral("MUNICIPIOS"), QString(), QStringLiteral("CODMUNICIPIO"), QStringLiteral("CIDADE"),
                     {{QStringLiteral("CODMUNICIPIO"), QStringLiteral("Código")},
                      {QStringLiteral("CIDADE"), QStringLiteral("Município")},
                      {QStringLiteral("ESTADO"), QStringLiteral("UF")}},
                     {{QStringLiteral("Município"), QStringLiteral("CIDADE")},
                      {QStringLiteral("Código"), QStringLiteral("CODMUNICIPIO")}},
                     QStringLiteral("Upper(Estado) Starting With :PEstado"));
        f->m_parametrosFixos.insert(QStringLiteral("PEstado"), estado.trimmed().toUpper());
    }
    // codigo stays as it was unless the dialog was accepted with a non-empty result.
    if (ExecutaDialogo(f) == QDialog::Accepted && !ResultadoPesqMunicipio().Vazio())
        codigo = ResultadoPesqMunicipio().Codigo;
}
