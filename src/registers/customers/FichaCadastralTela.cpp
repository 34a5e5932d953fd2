#include "registers/customers/FichaCadastral.h"

#include "core/FuncoesDocumento.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "registers/customers/FichaCadastralGravacao.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<TFFichaCadastral> FFichaCadastral;

namespace {

// "#,##0.00"
QString FormataValor(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

QDate LeData(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TFFichaCadastral::TFFichaCadastral(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FFichaCadastral"));
    setWindowTitle(QStringLiteral("Ficha Cadastral"));
    FFichaCadastral = this;
    auto* raiz = new QHBoxLayout(this);
    auto* grade = new QGridLayout;
    int linha = 0;
    auto campo = [&](QLineEdit*& e, const char* nome, const QString& rotulo, int tamanho) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        grade->addWidget(new QLabel(rotulo, this), linha, 0);
        grade->addWidget(e, linha++, 1);
        m_campos << e;
    };
    campo(CodCliente, "CodCliente", QStringLiteral("Cliente"), 8);
    campo(NomeCli, "NomeCli", QStringLiteral("Nome"), 60);
    campo(CGCCPFCLI, "CGCCPFCLI", QStringLiteral("CPF/CNPJ"), 18);
    campo(Dt_Nascimento, "Dt_Nascimento", QStringLiteral("Data de Nasc"), 10);
    campo(ENDERECORESCLI, "ENDERECORESCLI", QStringLiteral("Endereço:"), 59);
    campo(BAIRRORESCLI, "BAIRRORESCLI", QStringLiteral("Bairro:"), 30);
    campo(UFRESCLI, "UFRESCLI", QStringLiteral("Estado"), 2);
    campo(CODCIDADERESCLI, "CODCIDADERESCLI", QStringLiteral("Cidade"), 5);
    campo(CEPRESCLI, "CEPRESCLI", QStringLiteral("Cep:"), 8);
    campo(ANORESCLI, "ANORESCLI", QStringLiteral("Tempo de resid Anos"), 3);
    campo(MESRESCLI, "MESRESCLI", QStringLiteral("Meses"), 2);
    campo(TELEFONECLI, "TELEFONECLI", QStringLiteral("Telefone"), 10);
    campo(CELULARCLI, "CELULARCLI", QStringLiteral("Celular"), 10);
    campo(EMAILCLI, "EMAILCLI", QStringLiteral("E-Mail"), 60);
    campo(DataAdmissao, "DataAdmissao", QStringLiteral("Admissão"), 7);
    CriaPaginas(grade);
    CodCliente->setReadOnly(true);
    for (QLineEdit* e : {NomeCli, ENDERECORESCLI, BAIRRORESCLI, UFRESCLI, NOMEDEV})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int p = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(p);
        });
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(PageFicha, 1);
    Painel0 = new QLabel(this);
    Painel0->setObjectName(QStringLiteral("Painel0"));
    esquerda->addWidget(Painel0);
    raiz->addLayout(esquerda, 1);
    auto* botoes = new QVBoxLayout;
    auto botao = [&](QPushButton*& b, const char* nome, const QString& texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
    };
    botao(BtInc, "BtInc", QStringLiteral("&Inclusão"));
    botao(BtAlt, "BtAlt", QStringLiteral("&Alteração"));
    botao(BtExc, "BtExc", QStringLiteral("&Exclusão"));
    botao(BtPesq, "BtPesq", QStringLiteral("&Pesquisa"));
    botao(BtOk, "BtOk", QStringLiteral("&Ok"));
    botao(BtCancelar, "BtCancelar", QStringLiteral("&Cancelar"));
    botao(BtImprimir, "BtImprimir", QStringLiteral("&Imprimir"));
    botao(BtSair, "BtSair", QStringLiteral("&Sair"));
    botao(BtEtapaAnterior, "BtEtapaAnterior", QStringLiteral("<< Etapa &anterior"));
    botao(BtProximaEtapa, "BtProximaEtapa", QStringLiteral("Próxima &etapa >>"));
    connect(BtEtapaAnterior, &QPushButton::clicked, this, [this] { MostraEtapa(EtapaAtual() - 1); });
    connect(BtProximaEtapa, &QPushButton::clicked, this, [this] { MostraEtapa(EtapaAtual() + 1); });
    for (QTabWidget* abas : {PageFicha, PageReferencias, PageDevedor})
        connect(abas, &QTabWidget::currentChanged, this, [this] { AtualizaEtapas(); });
    AtualizaEtapas();
    botoes->addStretch(1);
    raiz->addLayout(botoes);
    connect(BtInc, &QPushButton::clicked, this, [this] { Incluir(); });
    connect(BtAlt, &QPushButton::clicked, this, [this] { Alterar(); });
    connect(BtPesq, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(BtExc, &QPushButton::clicked, this, [this] { Excluir(); });
    PainelPesquisa = new QWidget(this);
    PainelPesquisa->setObjectName(QStringLiteral("PainelPesquisa"));
    auto* vp = new QVBoxLayout(PainelPesquisa);
    auto* hp = new QHBoxLayout;
    hp->addWidget(new QLabel(QStringLiteral("Pesquisa por nome:"), PainelPesquisa));
    EdPesquisaNome = new QLineEdit(PainelPesquisa);
    EdPesquisaNome->setObjectName(QStringLiteral("EdPesquisaNome"));
    hp->addWidget(EdPesquisaNome, 1);
    auto* localizar = new QPushButton(QStringLiteral("&Localizar"), PainelPesquisa);
    localizar->setObjectName(QStringLiteral("BtLocalizar"));
    localizar->setAutoDefault(false);
    hp->addWidget(localizar);
    vp->addLayout(hp);
    GridPesquisa = new QTableWidget(0, 0, PainelPesquisa);
    GridPesquisa->setObjectName(QStringLiteral("GridPesquisa"));
    {
        QStringList titulos;
        for (const auto& c : TGravacaoFichaCadastral::ColunasPesquisa())
            titulos << c.second;
        GridPesquisa->setColumnCount(titulos.size());
        GridPesquisa->setHorizontalHeaderLabels(titulos);
    }
    GridPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    vp->addWidget(GridPesquisa);
    esquerda->addWidget(PainelPesquisa);
    PainelPesquisa->hide();
    connect(localizar, &QPushButton::clicked, this, [this] { Localizar(); });
    connect(GridPesquisa, &QTableWidget::cellDoubleClicked, this, [this] { EscolheDaPesquisa(); });
    EdCodigo = new QLineEdit(this);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdCodigo->setMaxLength(8);
    EdCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), EdCodigo));
    grade->addWidget(EdCodigo, 0, 2);
    EdCodigo->hide();
    connect(BtOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
    // "&Imprimir" previews the sheets of the customer shown.
    connect(BtImprimir, &QPushButton::clicked, this, [this] {
        const QString codigo = CodCliente->text().trimmed();
        if (codigo.isEmpty()) {
            MsgInformacao(QStringLiteral("É necessário que uma ficha esteja sendo visualizada!"), QStringLiteral("Atenção"));
            return;
        }
        SaidaFicha()(QStringLiteral("V"), PaginasFicha(codigo));
    });

    const TGravacaoFichaCadastral fichas(ConexaoPrincipal());
    m_bloqCgcInvCli = fichas.BloqCgcInvCli();
    m_bloqueiaCpfCgc = fichas.BloqueiaCpfCgc();
    PreparaCampos();
    PLimpaCampos();
    Habilita(false);
    BtOk->setEnabled(false);
    BtCancelar->setEnabled(false);
}

TFFichaCadastral::~TFFichaCadastral() = default;

QLineEdit* TFFichaCadastral::NovoCampo(QGridLayout* grade, int& linha, int coluna, const char* nome, const QString& rotulo,
                                       int tamanho, const QString& colunaTabela, TTipoCampo tipo)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    grade->addWidget(new QLabel(rotulo, this), linha, coluna);
    grade->addWidget(e, linha++, coluna + 1);
    m_campos << e;
    if (!colunaTabela.isEmpty())
        m_extras.append({e, colunaTabela, tipo});
    if (tipo == TTipoCampo::Maiusculo)
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int p = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(p);
        });
    return e;
}

// The fields beyond the customer's identity and home: document and employer
// beside them on "Cliente", references and spouse, the joint debtor and the
// retirement benefit on pages of their own.
void TFFichaCadastral::CriaPaginas(QGridLayout* cliente)
{
    using T = TTipoCampo;
    PageFicha = new QTabWidget(this);
    PageFicha->setObjectName(QStringLiteral("PageFicha"));
    auto* paginaCliente = new QWidget;
    paginaCliente->setObjectName(QStringLiteral("Cliente"));
    paginaCliente->setLayout(cliente);
    PageFicha->addTab(paginaCliente, QStringLiteral("Cliente"));
    int l = 1;
    const int c = 3;
    NovoCampo(cliente, l, c, "RgCli", QStringLiteral("RG"), 18, QStringLiteral("RGCLI"), T::Maiusculo);
    NovoCampo(cliente, l, c, "ORGAOEMISSORCLI", QStringLiteral("Órgão Emissor"), 8, QStringLiteral("ORGAOEMISSORCLI"), T::Maiusculo);
    NovoCampo(cliente, l, c, "UFCLI", QStringLiteral("UF"), 2, QStringLiteral("UFCLI"), T::Maiusculo);
    NovoCampo(cliente, l, c, "DtExpDocCli", QStringLiteral("Data de Expedição"), 10, QStringLiteral("DTEXPDOCCLI"), T::Data);
    NovoCampo(cliente, l, c, "NOMEMAECLI", QStringLiteral("Nome da Mãe"), 60, QStringLiteral("NOMEMAECLI"), T::Maiusculo);
    NovoCampo(cliente, l, c, "NOMEPAICLI", QStringLiteral("Nome do Pai"), 60, QStringLiteral("NOMEPAICLI"), T::Maiusculo);
    NovoCampo(cliente, l, c, "Naturalidade", QStringLiteral("Naturalidade"), 30, QStringLiteral("NATURALIDADE"), T::Maiusculo);
    NovoCampo(cliente, l, c, "NOMEEMP", QStringLiteral("Empresa"), 60, QStringLiteral("NOMEEMP"), T::Maiusculo);
    NovoCampo(cliente, l, c, "CNPJEMP", QStringLiteral("CNPJ"), 18, QStringLiteral("CNPJEMP"), T::Digitos);
    NovoCampo(cliente, l, c, "ENDERECOEMP", QStringLiteral("Endereço"), 60, QStringLiteral("ENDERECOEMP"), T::Maiusculo);
    NovoCampo(cliente, l, c, "BAIRROEMP", QStringLiteral("Bairro"), 30, QStringLiteral("BAIRROEMP"), T::Maiusculo);
    NovoCampo(cliente, l, c, "CEPEMP", QStringLiteral("Cep"), 8, QStringLiteral("CEPEMP"), T::Digitos);
    NovoCampo(cliente, l, c, "UFEMP", QStringLiteral("Estado"), 2, QStringLiteral("UFEMP"), T::Maiusculo);
    NovoCampo(cliente, l, c, "CodCidadeEmp", QStringLiteral("Cidade"), 5, QStringLiteral("CODCIDADEEMP"), T::Texto);
    NovoCampo(cliente, l, c, "TELEFONEEMP", QStringLiteral("Telefone"), 10, QStringLiteral("TELEFONEEMP"), T::Digitos);
    NovoCampo(cliente, l, c, "RAMALEMP", QStringLiteral("Ramal"), 5, QStringLiteral("RAMALEMP"), T::Digitos);
    NovoCampo(cliente, l, c, "CARGOFUNCAOCLI", QStringLiteral("Cargo/Função"), 40, QStringLiteral("CARGOFUNCAOCLI"), T::Maiusculo);
    NovoCampo(cliente, l, c, "RENDACLI", QStringLiteral("Renda (9999,99)"), 15, QStringLiteral("RENDACLI"), T::Valor);
    NovoCampo(cliente, l, c, "OUTRASRENDASCLI", QStringLiteral("Outras Rendas"), 15, QStringLiteral("OUTRASRENDASCLI"), T::Valor);

    auto pagina = [](QTabWidget* abas, const char* nome, const QString& titulo) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(nome));
        auto* g = new QGridLayout(w);
        abas->addTab(w, titulo);
        return g;
    };
    PageReferencias = new QTabWidget;
    PageReferencias->setObjectName(QStringLiteral("PageReferencias"));
    PageFicha->addTab(PageReferencias, QStringLiteral("Referência / Cônjuge"));
    QGridLayout* g = pagina(PageReferencias, "Referencias", QStringLiteral("Referências"));
    l = 0;
    NovoCampo(g, l, 0, "NOMEREF1", QStringLiteral("Referência 1"), 60, QStringLiteral("NOMEREF1"), T::Maiusculo);
    NovoCampo(g, l, 0, "TELEFONEREF1", QStringLiteral("Telefone"), 10, QStringLiteral("TELEFONEREF1"), T::Digitos);
    NovoCampo(g, l, 0, "NOMEREF2", QStringLiteral("Referência 2"), 60, QStringLiteral("NOMEREF2"), T::Maiusculo);
    NovoCampo(g, l, 0, "TELEFONEREF2", QStringLiteral("Telefone"), 10, QStringLiteral("TELEFONEREF2"), T::Digitos);
    NovoCampo(g, l, 0, "RefComercial1", QStringLiteral("Ref. Comercial 1"), 80, QStringLiteral("REFCOMERCIAL1"), T::Maiusculo);
    NovoCampo(g, l, 0, "RefComercial2", QStringLiteral("Ref. Comercial 2"), 80, QStringLiteral("REFCOMERCIAL2"), T::Maiusculo);
    NovoCampo(g, l, 0, "RefComercial3", QStringLiteral("Ref. Comercial 3"), 80, QStringLiteral("REFCOMERCIAL3"), T::Maiusculo);
    l = 0;
    NovoCampo(g, l, 2, "NUMBANCOCLI", QStringLiteral("Banco"), 10, QStringLiteral("NUMBANCOCLI"), T::Texto);
    NovoCampo(g, l, 2, "NOMEBANCOCLI", QStringLiteral("Nome do Banco"), 40, QStringLiteral("NOMEBANCOCLI"), T::Maiusculo);
    NovoCampo(g, l, 2, "CODAGENCIACLI", QStringLiteral("Agência"), 10, QStringLiteral("CODAGENCIACLI"), T::Texto);
    NovoCampo(g, l, 2, "CONTACLI", QStringLiteral("Conta"), 10, QStringLiteral("CONTACLI"), T::Texto);
    NovoCampo(g, l, 2, "TIPOCONTACLI", QStringLiteral("Tipo de Conta"), 1, QStringLiteral("TIPOCONTACLI"), T::Maiusculo);
    NovoCampo(g, l, 2, "TempoContaCli", QStringLiteral("Cliente desde"), 7, QStringLiteral("TEMPOCONTACLI"), T::MesAno);
    NovoCampo(g, l, 2, "TELAGENCIACLI", QStringLiteral("Telefone da Agência"), 10, QStringLiteral("TELAGENCIACLI"), T::Digitos);
    g = pagina(PageReferencias, "Conjuge", QStringLiteral("Cônjuge do Cliente"));
    l = 0;
    NovoCampo(g, l, 0, "NOMECON", QStringLiteral("Nome"), 60, QStringLiteral("NOMECON"), T::Maiusculo);
    NovoCampo(g, l, 0, "CPFCON", QStringLiteral("CPF"), 14, QStringLiteral("CPFCON"), T::Digitos);
    NovoCampo(g, l, 0, "DataNascimentoCon", QStringLiteral("Data de Nasc"), 10, QStringLiteral("DATANASCIMENTOCON"), T::Data);
    NovoCampo(g, l, 0, "RGCON", QStringLiteral("RG"), 18, QStringLiteral("RGCON"), T::Maiusculo);
    NovoCampo(g, l, 0, "ORGAOEMISSORCON", QStringLiteral("Órgão Emissor"), 8, QStringLiteral("ORGAOEMISSORCON"), T::Maiusculo);
    NovoCampo(g, l, 0, "UFCON", QStringLiteral("UF"), 2, QStringLiteral("UFCON"), T::Maiusculo);
    NovoCampo(g, l, 0, "DtExpRgCon", QStringLiteral("Data de Expedição"), 10, QStringLiteral("DTEXPRGCON"), T::Data);
    l = 0;
    NovoCampo(g, l, 2, "NOMEEMPCON", QStringLiteral("Empresa"), 60, QStringLiteral("NOMEEMPCON"), T::Maiusculo);
    NovoCampo(g, l, 2, "CNPJEMPCON", QStringLiteral("CNPJ"), 18, QStringLiteral("CNPJEMPCON"), T::Digitos);
    NovoCampo(g, l, 2, "CARGOFUNCAOCON", QStringLiteral("Cargo/Função"), 40, QStringLiteral("CARGOFUNCAOCON"), T::Maiusculo);
    NovoCampo(g, l, 2, "RENDACON", QStringLiteral("Renda"), 15, QStringLiteral("RENDACON"), T::Valor);
    NovoCampo(g, l, 2, "TELEFONECON", QStringLiteral("Telefone"), 10, QStringLiteral("TELEFONECON"), T::Digitos);
    NovoCampo(g, l, 2, "RAMALCON", QStringLiteral("Ramal"), 5, QStringLiteral("RAMALCON"), T::Digitos);

    PageDevedor = new QTabWidget;
    PageDevedor->setObjectName(QStringLiteral("PageDevedor"));
    PageFicha->addTab(PageDevedor, QStringLiteral("Devedor Solidário/Aposentadoria"));
    g = pagina(PageDevedor, "Devedor", QStringLiteral("Devedor Solidário"));
    l = 0;
    NOMEDEV = NovoCampo(g, l, 0, "NOMEDEV", QStringLiteral("Devedor Solidário"), 60, QString(), T::Maiusculo);
    CPFDEV = NovoCampo(g, l, 0, "CPFDEV", QStringLiteral("CPF"), 14, QString(), T::Digitos);
    NovoCampo(g, l, 0, "DataNascDev", QStringLiteral("Data de Nasc"), 10, QStringLiteral("DATANASCIMENTODEV"), T::Data);
    NovoCampo(g, l, 0, "DOCUMENTODEV", QStringLiteral("Documento"), 18, QStringLiteral("DOCUMENTODEV"), T::Digitos);
    NovoCampo(g, l, 0, "ORGAOEMISSORDEV", QStringLiteral("Órgão Emissor"), 8, QStringLiteral("ORGAOEMISSORDEV"), T::Maiusculo);
    NovoCampo(g, l, 0, "UFDEV", QStringLiteral("UF"), 2, QStringLiteral("UFDEV"), T::Maiusculo);
    NovoCampo(g, l, 0, "DtExpDocDev", QStringLiteral("Data de Expedição"), 10, QStringLiteral("DTEXPDOCDEV"), T::Data);
    NovoCampo(g, l, 0, "NOMEMAEDEV", QStringLiteral("Nome da Mãe"), 60, QStringLiteral("NOMEMAEDEV"), T::Maiusculo);
    l = 0;
    NovoCampo(g, l, 2, "ENDERECORESDEV", QStringLiteral("Endereço"), 60, QStringLiteral("ENDERECORESDEV"), T::Maiusculo);
    NovoCampo(g, l, 2, "BAIRRORESDEV", QStringLiteral("Bairro"), 30, QStringLiteral("BAIRRORESDEV"), T::Maiusculo);
    NovoCampo(g, l, 2, "CEPRESDEV", QStringLiteral("Cep"), 8, QStringLiteral("CEPRESDEV"), T::Digitos);
    NovoCampo(g, l, 2, "UFRESDEV", QStringLiteral("Estado"), 2, QStringLiteral("UFRESDEV"), T::Maiusculo);
    NovoCampo(g, l, 2, "CODCIDADEDEV", QStringLiteral("Cidade"), 5, QStringLiteral("CODCIDADEDEV"), T::Texto);
    NovoCampo(g, l, 2, "ANORESDEV", QStringLiteral("Tempo de resid Anos"), 3, QStringLiteral("ANORESDEV"), T::Inteiro);
    NovoCampo(g, l, 2, "MESRESDEV", QStringLiteral("Meses"), 2, QStringLiteral("MESRESDEV"), T::Inteiro);
    NovoCampo(g, l, 2, "TELEFONERESDEV", QStringLiteral("Telefone"), 10, QStringLiteral("TELEFONERESDEV"), T::Digitos);
    NovoCampo(g, l, 2, "CELULARDEV", QStringLiteral("Celular"), 10, QStringLiteral("CELULARDEV"), T::Digitos);
    NovoCampo(g, l, 2, "NumeroBeneficio", QStringLiteral("Numero Beneficio"), 20, QStringLiteral("NOBENEFICIO"), T::Digitos);
    NovoCampo(g, l, 2, "bancobeneficio", QStringLiteral("Banco Beneficio"), 20, QStringLiteral("BANCOBENEFICIO"), T::Maiusculo);
    NovoCampo(g, l, 2, "numerocartao", QStringLiteral("Numero Cartao"), 20, QStringLiteral("NOCARTAO"), T::Digitos);
    g = pagina(PageDevedor, "ReferenciaBancariaDev", QStringLiteral("Referência Bancária"));
    l = 0;
    NovoCampo(g, l, 0, "NUMBANCODEV", QStringLiteral("Banco"), 10, QStringLiteral("NUMBANCODEV"), T::Texto);
    NovoCampo(g, l, 0, "NOMEBANCODEV", QStringLiteral("Nome do Banco"), 40, QStringLiteral("NOMEBANCODEV"), T::Texto);
    NovoCampo(g, l, 0, "CODAGENCIADEV", QStringLiteral("Agência"), 10, QStringLiteral("CODAGENCIADEV"), T::Digitos);
    NovoCampo(g, l, 0, "CONTADEV", QStringLiteral("Conta"), 10, QStringLiteral("CONTADEV"), T::Digitos);
    NovoCampo(g, l, 0, "TIPOCONTADEV", QStringLiteral("Tipo de Conta"), 1, QStringLiteral("TIPOCONTADEV"), T::Maiusculo);
    NovoCampo(g, l, 0, "TempoContaDev", QStringLiteral("Cliente desde"), 7, QStringLiteral("TEMPOCONTADEV"), T::MesAno);
    NovoCampo(g, l, 0, "TELAGENCIADEV", QStringLiteral("Telefone da Agência"), 10, QStringLiteral("TELAGENCIADEV"), T::Texto);

    // The coded columns, each chosen from its list.
    const QStringList numeros = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                 QStringLiteral("5"), QStringLiteral("6")};
    const QStringList civis = {QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("V"), QStringLiteral("D"),
                               QStringLiteral("O")};
    const QStringList residencia = {QStringLiteral("P"), QStringLiteral("A")};
    const QStringList servico = {QStringLiteral("P"), QStringLiteral("R")};
    NovaOpcao(cliente, l, c, "DOCUMENTOCLI", QStringLiteral("Tipo Doc"), QStringLiteral("DOCUMENTOCLI"),
              {QStringLiteral("(H) CARTEIRA DE HABILITAÇÃO"), QStringLiteral("(I ) CARTEIRA DE IDENTIDADE"),
               QStringLiteral("(C) CARTEIRA PROFISSIONAL"), QStringLiteral("(P) PASSAPORTE"),
               QStringLiteral("(R) REGISTRO CONSELHO CLASSE"), QStringLiteral("(E) REGISTRO DE ESTRANGEIRO")},
              numeros);
    NovaOpcao(cliente, l, c, "EstadoCivilCli", QStringLiteral("Estado civil"), QStringLiteral("ESTADOCIVILCLI"),
              {QStringLiteral("(S) SOLTEIRO"), QStringLiteral("(C) CASADO"), QStringLiteral("(V) VIÚVO"),
               QStringLiteral("(D) DISQUITADO"), QStringLiteral("(O) OUTROS")},
              civis);
    NovaOpcao(cliente, l, c, "TipoResCli", QStringLiteral("Tipo de Residência"), QStringLiteral("TIPORESIDENCIARESCLI"),
              {QStringLiteral("Própria"), QStringLiteral("Alugada")}, residencia);
    NovaOpcao(cliente, l, c, "TIPOTELCLI", QStringLiteral("Tipo de telefone"), QStringLiteral("TIPOTELCLI"),
              {QStringLiteral("Comercial"), QStringLiteral("Residencial"), QStringLiteral("Recado")},
              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    NovaOpcao(cliente, l, c, "TIPOSERVICOCLI", QStringLiteral("Serviço"), QStringLiteral("TIPOSERVICOCLI"),
              {QStringLiteral("Pública"), QStringLiteral("Privada")}, servico);
    QGridLayout* conjuge = qobject_cast<QGridLayout*>(PageReferencias->widget(1)->layout());
    l = conjuge->rowCount();
    NovaOpcao(conjuge, l, 2, "TipoServicoCon", QStringLiteral("Serviço"), QStringLiteral("TIPOSERVICOCON"),
              {QStringLiteral("Publica"), QStringLiteral("Privada")}, servico);
    QGridLayout* devedor = qobject_cast<QGridLayout*>(PageDevedor->widget(0)->layout());
    l = devedor->rowCount();
    NovaOpcao(devedor, l, 0, "TIPODOCUMENTODEV", QStringLiteral("Tipo Doc"), QStringLiteral("TIPODOCUMENTODEV"),
              {QStringLiteral("Cart. de identidade"), QStringLiteral("Reg.de estrangeiro"), QStringLiteral("Passaporte"),
               QStringLiteral("Cart. profissional"), QStringLiteral("Cart.de habilitação"),
               QStringLiteral("Regi.conselho classe")},
              numeros);
    NovaOpcao(devedor, l, 0, "EstadoCivilDev", QStringLiteral("Estado civil"), QStringLiteral("ESTADOCIVILDEV"),
              {QStringLiteral("Solteiro"), QStringLiteral("Casado"), QStringLiteral("Viúvo"), QStringLiteral("Desquitado"),
               QStringLiteral("Outros")},
              civis);
    NovaOpcao(devedor, l, 0, "TipoResDev", QStringLiteral("Tipo de Residência"), QStringLiteral("TIPORESIDENCIARESDEV"),
              {QStringLiteral("Própria"), QStringLiteral("Alugada")}, residencia);
    NovaOpcao(devedor, l, 0, "TIPOTELRESDEV", QStringLiteral("Tipo de telefone"), QStringLiteral("TIPOTELRESDEV"),
              {QStringLiteral("Comercial"), QStringLiteral("Residencial"), QStringLiteral("Recado")},
              {QStringLiteral("P"), QStringLiteral("A"), QString()});

    // The joint debtor's two sub-pages are reached by the step buttons only.
    PageDevedor->tabBar()->hide();

    auto* paginaObs = new QWidget;
    paginaObs->setObjectName(QStringLiteral("PaginaObservacao"));
    auto* lo = new QVBoxLayout(paginaObs);
    Observacao = new QPlainTextEdit(paginaObs);
    Observacao->setObjectName(QStringLiteral("Observacao"));
    lo->addWidget(Observacao);
    PageFicha->addTab(paginaObs, QStringLiteral("Observação"));
}

QComboBox* TFFichaCadastral::NovaOpcao(QGridLayout* grade, int& linha, int coluna, const char* nome, const QString& rotulo,
                                       const QString& colunaTabela, const QStringList& itens, const QStringList& codigos)
{
    auto* lista = new QComboBox(this);
    lista->setObjectName(QString::fromLatin1(nome));
    lista->addItems(itens);
    lista->setCurrentIndex(-1);
    grade->addWidget(new QLabel(rotulo, this), linha, coluna);
    grade->addWidget(lista, linha++, coluna + 1);
    m_opcoes.append({lista, colunaTabela, codigos});
    return lista;
}

int TFFichaCadastral::EtapaAtual() const
{
    switch (PageFicha->currentIndex()) {
    case 0:
        return 0;
    case 1:
        return 1 + PageReferencias->currentIndex();
    case 2:
        return 3 + PageDevedor->currentIndex();
    default:
        return 5;
    }
}

void TFFichaCadastral::MostraEtapa(int etapa)
{
    etapa = qBound(0, etapa, 5);
    if (etapa == 1 || etapa == 2)
        PageReferencias->setCurrentIndex(etapa - 1);
    if (etapa == 3 || etapa == 4)
        PageDevedor->setCurrentIndex(etapa - 3);
    PageFicha->setCurrentIndex(etapa == 0 ? 0 : etapa <= 2 ? 1 : etapa <= 4 ? 2 : 3);
    AtualizaEtapas();
}

void TFFichaCadastral::AtualizaEtapas()
{
    const int etapa = EtapaAtual();
    BtEtapaAnterior->setEnabled(etapa > 0);
    BtProximaEtapa->setEnabled(etapa < 5);
}

QComboBox* TFFichaCadastral::ListaDaColuna(const QString& coluna) const
{
    for (const TOpcaoFicha& o : m_opcoes)
        if (o.coluna == coluna)
            return o.lista;
    return nullptr;
}

QLineEdit* TFFichaCadastral::CampoDaColuna(const QString& coluna) const
{
    for (const TCampoFicha& c : m_extras)
        if (c.coluna == coluna)
            return c.campo;
    return nullptr;
}

void TFFichaCadastral::MostraPaginaDe(QWidget* campo)
{
    for (QWidget* filho = campo; filho && filho != this; filho = filho->parentWidget())
        if (auto* abas = qobject_cast<QTabWidget*>(filho->parentWidget() ? filho->parentWidget()->parentWidget() : nullptr))
            if (abas->indexOf(filho) >= 0)
                abas->setCurrentWidget(filho);
}

QVariant TFFichaCadastral::ValorExtra(const TCampoFicha& c) const
{
    const QString texto = c.campo->text().trimmed();
    if (texto.isEmpty())
        return QVariant();
    switch (c.tipo) {
    case TTipoCampo::Digitos:
    case TTipoCampo::MesAno: {
        const QString d = FSoNumeros(texto);
        return d.isEmpty() ? QVariant() : QVariant(d);
    }
    case TTipoCampo::Inteiro: {
        bool ok = false;
        const int n = texto.toInt(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    case TTipoCampo::Valor: {
        QString t = texto;
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case TTipoCampo::Data: {
        const QDate d = LeData(texto);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case TTipoCampo::Minusculo:
        return texto.toLower();
    default:
        return texto;
    }
}

void TFFichaCadastral::MostraExtra(const TCampoFicha& c, const QVariant& valor)
{
    QString texto;
    if (!valor.isNull()) {
        switch (c.tipo) {
        case TTipoCampo::Data:
            texto = valor.toDate().isValid() ? valor.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
            break;
        case TTipoCampo::Valor:
            texto = QString::number(valor.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
            break;
        case TTipoCampo::MesAno: {
            const QString t = valor.toString().trimmed();
            texto = t.size() == 6 ? t.left(2) + QLatin1Char('/') + t.mid(2) : t;
            break;
        }
        default:
            texto = valor.toString().trimmed();
        }
    }
    c.campo->setText(texto);
}

void TFFichaCadastral::PLimpaCampos()
{
    for (QLineEdit* e : std::as_const(m_campos))
        e->clear();
    for (const TOpcaoFicha& o : std::as_const(m_opcoes))
        o.lista->setCurrentIndex(-1);
    Observacao->clear();
    CodFicha = 0;
}

void TFFichaCadastral::Habilita(bool sim)
{
    for (QLineEdit* e : std::as_const(m_campos))
        if (e != CodCliente)
            e->setEnabled(sim);
    for (const TOpcaoFicha& o : std::as_const(m_opcoes))
        o.lista->setEnabled(sim);
    for (const TCidadeFicha& c : std::as_const(m_cidades))
        c.lista->setEnabled(sim);
    Observacao->setEnabled(sim);
}

void TFFichaCadastral::Incluir()
{
    Operacao.Inicia(TOpcao::Inclusao);
    Painel0->setText(QStringLiteral("Inclusão"));
    PLimpaCampos();
    FichaSelecionada = false;
    Habilita(true);
    BtInc->setEnabled(false);
    BtOk->setEnabled(true);
    BtCancelar->setEnabled(true);
    NomeCli->setFocus();
}

void TFFichaCadastral::Cancelar()
{
    PainelPesquisa->hide();
    EdCodigo->clear();
    EdCodigo->hide();
    Operacao.Cancela();
    Painel0->clear();
    PLimpaCampos();
    FichaSelecionada = false;
    Habilita(false);
    BtInc->setEnabled(true);
    BtAlt->setEnabled(true);
    BtOk->setEnabled(false);
    BtCancelar->setEnabled(false);
}

void TFFichaCadastral::PNovaFichaCliente(const QString& codigo, const QString& nome, const QString& documento)
{
    Incluir();
    CodCliente->setText(codigo);
    NomeCli->setText(nome);
    CGCCPFCLI->setText(FSoNumeros(documento));
}

bool TFFichaCadastral::PAbreFichaCliente(const QString& documento, const QString& codigo)
{
    const QString doc = FSoNumeros(documento);
    const QVariant numero = TGravacaoFichaCadastral(ConexaoPrincipal()).FPrimeiraFicha(doc, codigo);
    return !numero.isNull() && CarregaFicha(numero.toInt());
}

// Shows the sheet of that number, ready to be altered.
bool TFFichaCadastral::CarregaFicha(int codFicha)
{
    QStringList colunas;
    for (const char* c : {"CODCLIENTE", "NOMECLI", "CGCCPFCLI", "DATANASCIMENTOCLI", "ENDERECORESCLI",
                          "BAIRRORESCLI", "UFRESCLI", "CODCIDADERESCLI", "CEPRESCLI", "ANORESCLI",
                          "MESRESCLI", "TELEFONECLI", "CELULARCLI", "EMAILCLI", "DATAADMISSAOCLI",
                          "NOMEDEV", "CPFDEV", "CODFICHA"})
        colunas << QString::fromLatin1(c);
    for (const TCampoFicha& c : std::as_const(m_extras))
        colunas << c.coluna;
    for (const TOpcaoFicha& o : std::as_const(m_opcoes))
        colunas << o.coluna;
    colunas << QStringLiteral("OBSERVACAO");
    QVariantMap linha;
    if (!TGravacaoFichaCadastral(ConexaoPrincipal()).FLeFicha(codFicha, colunas, linha))
        return false;
    Mostra(linha);
    FichaSelecionada = true;
    Operacao.Inicia(TOpcao::Alteracao);
    Painel0->setText(QStringLiteral("Alteração"));
    Habilita(true);
    BtInc->setEnabled(false);
    BtOk->setEnabled(true);
    BtCancelar->setEnabled(true);
    EdCodigo->hide();
    return true;
}

// "&Exclusão": the sheet shown, or the one of the code typed, is deleted
// after the confirmation; its customer stays as it is.
void TFFichaCadastral::Excluir()
{
    if (FichaSelecionada) {
        PExcluiFicha();
        return;
    }
    Operacao.Inicia(TOpcao::Exclusao);
    Painel0->setText(QStringLiteral("Exclusão"));
    PLimpaCampos();
    Habilita(false);
    BtInc->setEnabled(false);
    BtOk->setEnabled(true);
    BtCancelar->setEnabled(true);
    EdCodigo->clear();
    EdCodigo->show();
    EdCodigo->setEnabled(true);
    EdCodigo->setFocus();
}

void TFFichaCadastral::PExcluiFicha()
{
    if (CodFicha == 0) {
        MsgInformacao(QStringLiteral("Não há cliente selecionado para exclusão."));
    } else if (MsgPergunta(QStringLiteral("Confirma a exclusão?"))) {
        try {
            TGravacaoFichaCadastral(ConexaoPrincipal()).Exclui(CodFicha);
        } catch (const std::exception& e) {
            MsgErro(QStringLiteral("Não foi possível excluir a ficha cadastral:\n") + QString::fromUtf8(e.what()));
        }
    }
    Cancelar();
    FichaSelecionada = false;
}

// "&Pesquisa": the name box and the grid of the sheets found.
void TFFichaCadastral::Pesquisar()
{
    Operacao.Inicia(TOpcao::Pesquisa);
    Painel0->setText(QStringLiteral("Pesquisa"));
    PLimpaCampos();
    Habilita(false);
    PainelPesquisa->show();
    GridPesquisa->setRowCount(0);
    EdPesquisaNome->clear();
    EdPesquisaNome->setFocus();
}

void TFFichaCadastral::Localizar()
{
    TQueryBdeDbExpress q(ConexaoPrincipal());
    q.SQL().SetText(TGravacaoFichaCadastral::SqlPesquisaNome());
    q.ParamByName(QStringLiteral("PNome")).SetAsString(EdPesquisaNome->text().trimmed().toUpper());
    q.Open();
    GridPesquisa->setRowCount(0);
    for (q.First(); !q.Eof(); q.Next()) {
        const int l = GridPesquisa->rowCount();
        GridPesquisa->insertRow(l);
        int c = 0;
        for (const auto& coluna : TGravacaoFichaCadastral::ColunasPesquisa()) {
            const TField& campo = q.FieldByName(coluna.first);
            const QVariant v = campo.IsNull() ? QVariant() : campo.Value();
            QString texto = v.toString().trimmed();
            if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                texto = (v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date()).toString(QStringLiteral("dd/MM/yyyy"));
            else if (coluna.first.startsWith(QLatin1String("RENDA")) || coluna.first == QLatin1String("OUTRASRENDASCLI"))
                texto = v.isNull() ? QString() : FormataValor(v.toDouble());
            GridPesquisa->setItem(l, c++, new QTableWidgetItem(texto));
        }
    }
    if (GridPesquisa->rowCount() == 0) {
        MsgInformacao(QStringLiteral("Não foi encontrada uma ficha para este cliente."));
        EdPesquisaNome->setFocus();
        return;
    }
    GridPesquisa->setCurrentCell(0, 0);
    GridPesquisa->setFocus();
}

void TFFichaCadastral::EscolheDaPesquisa()
{
    const int l = GridPesquisa->currentRow();
    if (l < 0 || !GridPesquisa->item(l, 1))
        return;
    const int numero = GridPesquisa->item(l, 1)->text().toInt();
    PainelPesquisa->hide();
    CarregaFicha(numero);
}

void TFFichaCadastral::Alterar()
{
    Operacao.Inicia(TOpcao::Alteracao);
    Painel0->setText(QStringLiteral("Alteração"));
    BtInc->setEnabled(false);
    BtOk->setEnabled(true);
    BtCancelar->setEnabled(true);
    if (!FichaSelecionada) {
        Habilita(false);
        EdCodigo->clear();
        EdCodigo->show();
        EdCodigo->setEnabled(true);
        EdCodigo->setFocus();
        return;
    }
    Habilita(true);
    NomeCli->setFocus();
}

// The code box left by Enter: the customer's sheet, its code zero-filled.
void TFFichaCadastral::CodigoDigitado()
{
    const QString codigo = ZeroEsquerda(EdCodigo->text().trimmed(), 8);
    EdCodigo->setText(codigo);
    const bool exclusao = Operacao == TOpcao::Exclusao;
    if (PAbreFichaCliente(QString(), codigo)) {
        if (exclusao) {
            PExcluiFicha();
            Excluir();
        }
    } else {
        FichaSelecionada = false;
        MsgAviso(QStringLiteral("Cliente não Cadastrado"));
        EdCodigo->clear();
        EdCodigo->setFocus();
    }
}

void TFFichaCadastral::Mostra(const QVariantMap& l)
{
    auto t = [&l](const char* c) { return l.value(QString::fromLatin1(c)).toString().trimmed(); };
    CodCliente->setText(t("CODCLIENTE"));
    NomeCli->setText(t("NOMECLI"));
    CGCCPFCLI->setText(ficha::FMascaraDocumento(FSoNumeros(t("CGCCPFCLI"))));
    const QDate nascimento = l.value(QStringLiteral("DATANASCIMENTOCLI")).toDate();
    Dt_Nascimento->setText(nascimento.isValid() ? nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    ENDERECORESCLI->setText(t("ENDERECORESCLI"));
    BAIRRORESCLI->setText(t("BAIRRORESCLI"));
    UFRESCLI->setText(t("UFRESCLI"));
    CODCIDADERESCLI->setText(t("CODCIDADERESCLI"));
    CEPRESCLI->setText(t("CEPRESCLI"));
    ANORESCLI->setText(t("ANORESCLI"));
    MESRESCLI->setText(t("MESRESCLI"));
    TELEFONECLI->setText(t("TELEFONECLI"));
    CELULARCLI->setText(t("CELULARCLI"));
    EMAILCLI->setText(t("EMAILCLI"));
    const QString admissao = t("DATAADMISSAOCLI");
    DataAdmissao->setText(admissao.size() == 6 ? admissao.left(2) + QLatin1Char('/') + admissao.mid(2) : admissao);
    NOMEDEV->setText(t("NOMEDEV"));
    CPFDEV->setText(t("CPFDEV"));
    for (const TCampoFicha& c : std::as_const(m_extras))
        MostraExtra(c, l.value(c.coluna));
    for (const TOpcaoFicha& o : std::as_const(m_opcoes)) {
        const QString codigo = l.value(o.coluna).toString().trimmed();
        o.lista->setCurrentIndex(codigo.isEmpty() ? -1 : o.codigos.indexOf(codigo));
    }
    Observacao->setPlainText(l.value(QStringLiteral("OBSERVACAO")).toString());
    CodFicha = l.value(QStringLiteral("CODFICHA")).toInt();
    CarregaTodasCidades();
}

bool TFFichaCadastral::Falha(QLineEdit* campo, const QString& mensagem, bool limpa)
{
    MsgAviso(mensagem);
    MostraPaginaDe(campo);
    if (limpa)
        campo->clear();
    campo->setFocus();
    campo->selectAll();
    return false;
}

bool TFFichaCadastral::FValidaDados()
{
    const QDate hoje = QDate::currentDate();
    if (Operacao == TOpcao::Alteracao && !FichaSelecionada) {
        MsgAviso(QStringLiteral("Pesquise o clinte que deseja alterar."));
        EdCodigo->setFocus();
        return false;
    }
    if (NomeCli->text().trimmed().isEmpty())
        return Falha(NomeCli, QStringLiteral("O nome do cliente não pode ficar em branco."));
    const bool bloqCgc = m_bloqCgcInvCli == QLatin1String("S");
    const QString doc = FSoNumeros(CGCCPFCLI->text());
    if (doc.isEmpty()) {
        MsgAviso(QStringLiteral("O Campo CPF/CNPJ não pode ficar em branco !"), QStringLiteral("Atenção"));
        if (bloqCgc) {
            CGCCPFCLI->setFocus();
            return false;
        }
    } else {
        const ficha::TEstadoDocumento estado = ficha::FEstadoDocumento(doc);
        if (estado == ficha::TEstadoDocumento::Incompleto)
            return Falha(CGCCPFCLI, QStringLiteral("CNPJ/CPF Incompleto!"));
        if (estado == ficha::TEstadoDocumento::Invalido) {
            MsgAviso(QStringLiteral("CNPJ/CPF inválido!"));
            if (bloqCgc) {
                CGCCPFCLI->setFocus();
                return false;
            }
        }
        TGravacaoFichaCadastral g(ConexaoPrincipal());
        if (g.FOutraFichaComDocumento(doc, Operacao == TOpcao::Inclusao ? QString() : CodCliente->text().trimmed())) {
            MsgAviso(QStringLiteral("Já existe uma ficha cadastral para este CPF/CNPJ"));
            if (m_bloqueiaCpfCgc == QLatin1String("0")) {
                CGCCPFCLI->setFocus();
                CGCCPFCLI->selectAll();
                return false;
            }
        }
    }
    if (!Dt_Nascimento->text().trimmed().isEmpty()) {
        const QDate d = LeData(Dt_Nascimento->text());
        if (!d.isValid())
            return Falha(Dt_Nascimento, QStringLiteral("Data Inválida!"));
        const QString m = ficha::FChecaDataNaoFutura(d, hoje);
        if (!m.isEmpty())
            return Falha(Dt_Nascimento, m, true);
    }
    if (const QString m = ficha::FChecaMesesResidencia(MESRESCLI->text()); !m.isEmpty())
        return Falha(MESRESCLI, m, true);
    if (const QString m = ficha::FChecaMesAno(DataAdmissao->text(), hoje, true); !m.isEmpty())
        return Falha(DataAdmissao, m, m.startsWith(QLatin1String("A Data")));
    if (!FChecaDatas() || !FChecaDocumentos())
        return false;
    const QString cpfDev = FSoNumeros(CPFDEV->text());
    if (!cpfDev.isEmpty()) {
        const ficha::TEstadoDocumento estado = ficha::FEstadoDocumento(cpfDev, QStringLiteral("F"));
        if (estado == ficha::TEstadoDocumento::Incompleto)
            return Falha(CPFDEV, QStringLiteral("CPF Incompleto!"));
        if (estado == ficha::TEstadoDocumento::Invalido) {
            MsgAviso(QStringLiteral("CPF Inválido!"));
            if (bloqCgc) {
                CPFDEV->setFocus();
                return false;
            }
        }
        TGravacaoFichaCadastral g(ConexaoPrincipal());
        if (g.FDevedorEmOutraFicha(cpfDev, CodFicha)) {
            MsgAviso(QStringLiteral("Já existe uma ficha cadastral para este CPF"));
            if (m_bloqueiaCpfCgc == QLatin1String("0")) {
                CPFDEV->setFocus();
                return false;
            }
        }
    }
    return true;
}

QVariantMap TFFichaCadastral::Valores() const
{
    auto t = [](const QLineEdit* e) -> QVariant {
        const QString s = e->text().trimmed();
        return s.isEmpty() ? QVariant() : QVariant(s);
    };
    auto inteiro = [](const QLineEdit* e) -> QVariant {
        bool ok = false;
        const int n = e->text().trimmed().toInt(&ok);
        return ok ? QVariant(n) : QVariant();
    };
    const QDate nascimento = LeData(Dt_Nascimento->text());
    QVariantMap valores{{QStringLiteral("NOMECLI"), NomeCli->text().trimmed()},
            {QStringLiteral("CGCCPFCLI"), FSoNumeros(CGCCPFCLI->text())},
            {QStringLiteral("DATANASCIMENTOCLI"), nascimento.isValid() ? QVariant(nascimento) : QVariant()},
            {QStringLiteral("ENDERECORESCLI"), t(ENDERECORESCLI)},
            {QStringLiteral("BAIRRORESCLI"), t(BAIRRORESCLI)},
            {QStringLiteral("UFRESCLI"), t(UFRESCLI)},
            {QStringLiteral("CODCIDADERESCLI"), t(CODCIDADERESCLI)},
            {QStringLiteral("CEPRESCLI"), t(CEPRESCLI)},
            {QStringLiteral("ANORESCLI"), inteiro(ANORESCLI)},
            {QStringLiteral("MESRESCLI"), inteiro(MESRESCLI)},
            {QStringLiteral("TELEFONECLI"), FSoNumeros(TELEFONECLI->text()).isEmpty() ? QVariant() : QVariant(FSoNumeros(TELEFONECLI->text()))},
            {QStringLiteral("CELULARCLI"), FSoNumeros(CELULARCLI->text()).isEmpty() ? QVariant() : QVariant(FSoNumeros(CELULARCLI->text()))},
            {QStringLiteral("EMAILCLI"), t(EMAILCLI)},
            {QStringLiteral("DATAADMISSAOCLI"), FSoNumeros(DataAdmissao->text()).isEmpty() ? QVariant()
                                                                                             : QVariant(FSoNumeros(DataAdmissao->text()))},
            {QStringLiteral("NOMEDEV"), t(NOMEDEV)},
            {QStringLiteral("CPFDEV"), FSoNumeros(CPFDEV->text()).isEmpty() ? QVariant() : QVariant(FSoNumeros(CPFDEV->text()))}};
    for (const TCampoFicha& c : m_extras)
        valores.insert(c.coluna, ValorExtra(c));
    for (const TOpcaoFicha& o : m_opcoes) {
        const QString codigo = o.codigos.value(o.lista->currentIndex());
        valores.insert(o.coluna, codigo.isEmpty() ? QVariant() : QVariant(codigo));
    }
    const QString observacao = Observacao->toPlainText().trimmed();
    valores.insert(QStringLiteral("OBSERVACAO"), observacao.isEmpty() ? QVariant() : QVariant(observacao));
    return valores;
}

void TFFichaCadastral::Ok()
{
    if (Operacao.Ociosa() || !FValidaDados())
        return;
    QVariantMap f = Valores();
    TGravacaoFichaCadastral g(ConexaoPrincipal());
    try {
        if (Operacao == TOpcao::Inclusao) {
            g.Inclui(f);
        } else {
            f.insert(QStringLiteral("CODCLIENTE"), CodCliente->text().trimmed());
            f.insert(QStringLiteral("CODFICHA"), CodFicha);
            if (!g.Altera(f))
                MsgAviso(QStringLiteral("Cliente não encontrado."));
        }
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Não foi possível gravar a ficha cadastral:\n") + QString::fromUtf8(e.what()));
        return;
    }
    const bool inclusao = Operacao == TOpcao::Inclusao;
    PImprimeFicha(f.value(QStringLiteral("CODCLIENTE")).toString());
    Cancelar();
    FichaSelecionada = false;
    if (inclusao)
        Incluir();
    else
        Alterar();
}

bool TFFichaCadastral::TeclaFuncao(int numero)
{
    if (numero == 2 && BtInc->isEnabled()) {
        BtInc->click();
        return true;
    }
    if (numero == 4 && BtExc->isEnabled()) {
        BtExc->click();
        return true;
    }
    if (numero == 8 && BtPesq->isEnabled()) {
        BtPesq->click();
        return true;
    }
    if (numero == 3 && BtAlt->isEnabled()) {
        BtAlt->click();
        return true;
    }
    return TFrmChildBasico::TeclaFuncao(numero);
}

bool TFFichaCadastral::TrataTecla(QKeyEvent* e)
{
    if (TeclaDosCampos(ControleDaTecla(), e))
        return true;
    // Up keeps its meaning in the joint debtor's phone-type list.
    if (e->key() == Qt::Key_Up && ControleDaTecla() && ControleDaTecla()->objectName() == QLatin1String("TIPOTELRESDEV"))
        return false;
    if (e->key() == Qt::Key_Escape) {
        if (PainelPesquisa->isVisible()) {
            PainelPesquisa->hide();
            Cancelar();
            return true;
        }
        if (BtCancelar->isEnabled())
            Cancelar();
        else
            close();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ControleDaTecla() == EdPesquisaNome) {
        Localizar();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ControleDaTecla() == GridPesquisa) {
        EscolheDaPesquisa();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ControleDaTecla() == EdCodigo) {
        CodigoDigitado();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && EnterNoCampo(ControleDaTecla()))
        return true;
    return TFrmChildBasico::TrataTecla(e);
}

bool TFFichaCadastral::FChecaEstado(QLineEdit* estado, const QString& mensagemBranco)
{
    const QString uf = estado->text().trimmed();
    if (uf.isEmpty()) {
        MsgAviso(mensagemBranco);
        estado->setFocus();
        return false;
    }
    if (!TGravacaoFichaCadastral(ConexaoPrincipal()).FEstadoExiste(uf)) {
        MsgAviso(QStringLiteral("Estado não cadastrado."));
        estado->clear();
        estado->setFocus();
        return false;
    }
    return true;
}

bool TFFichaCadastral::EnterNoCampo(QWidget* campo)
{
    auto coluna = [this](const char* c) { return CampoDaColuna(QString::fromLatin1(c)); };
    if (campo == CGCCPFCLI)
        return CpfDigitado();
    if (campo && EnterParaOpcao(campo))
        return true;
    // The states: the home and the employer's while their city is empty, the
    // joint debtor's always.
    if (campo == UFRESCLI && CODCIDADERESCLI->text().trimmed().isEmpty())
        return !FChecaEstado(UFRESCLI, QStringLiteral("O estado não pode ficar em branco.")) || AbreCidades(UFRESCLI);
    if (campo == coluna("UFEMP") && coluna("CODCIDADEEMP")->text().trimmed().isEmpty())
        return !FChecaEstado(coluna("UFEMP"), QStringLiteral("O Estado não pode ficar em branco.")) || AbreCidades(coluna("UFEMP"));
    if (campo == coluna("UFRESDEV"))
        return !FChecaEstado(coluna("UFRESDEV"), QStringLiteral("O Estado não pode ficar em branco.")) || AbreCidades(coluna("UFRESDEV"));
    // The last field of a step leads to the next step's first one.
    const struct {
        QWidget* ultimo;
        int etapa;
        QWidget* primeiro;
    } saltos[] = {
        {coluna("OUTRASRENDASCLI"), 1, coluna("NOMEREF1")},
        {coluna("REFCOMERCIAL3"), 2, coluna("NOMECON")},
        {coluna("RENDACON"), 3, NOMEDEV},
        {coluna("NOCARTAO"), 4, coluna("NUMBANCODEV")},
        {coluna("TELAGENCIADEV"), 5, Observacao},
    };
    for (const auto& s : saltos)
        if (campo == s.ultimo) {
            MostraEtapa(s.etapa);
            s.primeiro->setFocus();
            return true;
        }
    return false;
}
