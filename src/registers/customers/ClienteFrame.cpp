// The customer register's frame: creation, activation, the operation model
// of the option buttons and keys, the alternative keys and closing.
#include "registers/customers/Cliente.h"
#include "registers/customers/RegrasCliente.h"
#include "registers/customers/ClienteOftalmologico.h"
#include "registers/customers/ConsultasCadClie.h"

#include "core/Catalogo.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AbreTela.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/GravadorRegistro.h"
#include "registers/customers/ClienteGravacao.h"
#include "registers/customers/FiltroCl.h"
#include "registers/customers/HistoricoCliente.h"
#include <QVBoxLayout>
#include "registers/customers/ClienteFotos.h"
#include "registers/customers/ImportaFornecedor.h"
#include "core/ui/MascaraEdit.h"
#include "registers/customers/FichaCadastral.h"
#include "registers/customers/FichaCadastralGravacao.h"
#include "core/Acessos.h"
#include "core/ui/AcessosTela.h"
#include "registers/customers/Seletores.h"
#include "core/ui/LigaMembros.h"

#include <QApplication>
#include <memory>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

// Set at the end of the constructor; QPointer turns null when the form is destroyed.
QPointer<TFCadClie> FCadClie;

namespace {

// F2 on a code opens the register of its kind.
const std::pair<QLineEdit* TFCadClie::*, const char*> kRegistrosF2[] = {
    {&TFCadClie::CodClasCli, "TFCdClCli"}, {&TFCadClie::CodSegmento, "TCdSegm"}, {&TFCadClie::CodVendend1, "TFCdVende"},
    {&TFCadClie::CodTranspt, "TFCadTrans"}, {&TFCadClie::CodPrazo, "TCadCdPra"},  {&TFCadClie::CodCidade, "TCadCid"},
    {&TFCadClie::CodOpCel, "TFCdOpCel"}};

// Searches the panel's descendants by object name and returns null when there is no match; the
// callers use the result at once, so the name must exist.
QPushButton* BotaoOpcao(QWidget* painel, const char* nome)
{
    return painel->findChild<QPushButton*>(QString::fromLatin1(nome));
}

} // namespace

// One static list shared by every instance, starting empty; it is matched against the upper-cased
// first word of the company name, so only upper-case entries can match.
QStringList& TFCadClie::EmpresasRestritas()
{
    static QStringList palavras;
    return palavras;
}

// What the register's own buttons run.
const TCliqueMembro<TFCadClie> TFCadClie::kCliques[] = {
    {&TFCadClie::BtFichaCadastral, &TFCadClie::AbreFichaCadastral},
    {&TFCadClie::btCopiaDados, &TFCadClie::CopiaDadosCliente},
    {&TFCadClie::BtImprimir, &TFCadClie::BtImprimirClick},
    {&TFCadClie::btExportar, &TFCadClie::BtExportarClick},
    {&TFCadClie::btListarContas, &TFCadClie::AbreListaContas},
    {&TFCadClie::BtFecharContas, &TFCadClie::FechaListaContas},
    {&TFCadClie::BtIncPrazoForma, &TFCadClie::AbrePainelPrazoForma},
    {&TFCadClie::BtLocalizar, &TFCadClie::Pesquisa},
};

// Builds the controls, the Enter checks and the status hints, in that order, before any handler is
// connected; Inicializa runs before FCadClie points at the form.
TFCadClie::TFCadClie(QWidget* pai) : TFrmCadastroBasico(pai)
{
    setObjectName(QStringLiteral("FCadClie"));
    setWindowTitle(QStringLiteral("Cadastro de Clientes"));
    resize(662, 490);
    CriaControles();
    LigaVerificacoes();
    LigaDicas();
    ControleChave = CodCliente;
    // The history tab opens only under Alteração, Consulta or Pesquisa; otherwise the first page
    // comes back. Entering CobEnt during Inclusão copies the main address into any blank blocks.
    connect(PageCliente, &QTabWidget::currentChanged, this, [this](int) {
        QWidget* p = PageCliente->currentWidget();
        if (p == Historico && Opcao != TOpcao::Alteracao && Opcao != TOpcao::Consulta && Opcao != TOpcao::Pesquisa) {
            MostraPagina(DadInic);
            return;
        }
        if (p == Historico)
            PMostraHistorico();
        if (p == DadInic) {
            Dica(TRegrasCliente::DicaDadosIniciais(Opcao == TOpcao::Inclusao, Opcao == TOpcao::Pesquisa));
        } else {
            Dica(QString());
            if (p == CobEnt && Opcao == TOpcao::Inclusao)
                PCopiaEndereco();
        }
    });
    connect(BtProcura, &QPushButton::clicked, this, [this] { AbreSelecao(TFFiltroCl::Procura); });
    connect(BtEtiqueta, &QPushButton::clicked, this, [this] { AbreSelecao(TFFiltroCl::Etiquetas); });
    FLigaCliques(this, kCliques);
    // The customer's prescriptions (as patient), read-only.
    connect(BtReceitas, &QPushButton::clicked, this, [this] {
        const QString codigo = CodCliente->text().trimmed();
        const int receitas = Consultas().Receitas(codigo);
        // A count of zero or less only informs; the form is opened only when there is at least one
        // prescription.
        if (receitas <= 0) {
            MsgInformacao(QStringLiteral("Este cliente não possui receitas."));
            return;
        }
        // PreparaConsultaCliente is called by name through Qt's meta-object system, so the opened
        // form must declare it invokable.
        AbreTelaModal(QStringLiteral("TFormReceitas"), [codigo](QWidget* w) {
            QMetaObject::invokeMethod(w, "PreparaConsultaCliente", Q_ARG(QString, codigo));
        });
    });
    connect(BtImportar, &QPushButton::clicked, this, [this] {
        // The form frees itself when closed.
        QPointer<TFImportFornec> importa = new TFImportFornec(this, this);
        ExecutaDialogo(importa);
        // If the form already freed itself the QPointer is null, and deleting a null pointer does
        // nothing.
        delete importa.data();
    });
    connect(BtIncluirFoto, &QPushButton::clicked, this, [this] {
        // The photo dialog receives the code, the name, the current option and the form's level,
        // and it is deleted after its modal run.
        QPointer<TFCadClieFoto> fotos = new TFCadClieFoto(this);
        fotos->Prepara(CodCliente->text().trimmed(), Nome->text().trimmed(), Opcao, NivelForm());
        ExecutaDialogo(fotos);
        delete fotos.data();
    });
    // The selection returns the whole new group list, which replaces the old one.
    connect(btGruProd, &QPushButton::clicked, this, [this] { GruposProduto = SelecionarGruposProduto(GruposProduto); });
    Inicializa();
    FCadClie = this;
}

TFCadClie::~TFCadClie() = default;

TConexao* TFCadClie::Conexao() const { return static_cast<TConexao*>(ConexaoPrincipal()); }

TConsultasCadClie TFCadClie::Consultas() const { return TConsultasCadClie(Conexao()); }

QString TFCadClie::NivelForm() const { return NivelAcesso(); }

// An empty first word is never restricted.
bool TFCadClie::EmpresaRestrita() const
{
    return !PrimeiraPalavraEmpresa.isEmpty() && EmpresasRestritas().contains(PrimeiraPalavraEmpresa.toUpper());
}

bool TFCadClie::FUsaDocumentoEletronico(TConexao* conexao)
{
    return TConsultasCadClie(conexao).UsaDocumentoEletronico();
}

// Without a connection nothing is set up. UsaDocumentoEletronico and PARATLM are read before
// Ativa, which uses both. The history widget is created and laid out only once.
void TFCadClie::Inicializa()
{
    TConexao* c = Conexao();
    if (!c)
        return;
    UsaDocumentoEletronico = FUsaDocumentoEletronico(c);
    if (!m_historico) {
        m_historico = CriaHistoricoCliente(Historico, c);
        auto* lh = new QVBoxLayout(Historico);
        lh->setContentsMargins(0, 0, 0, 0);
        lh->addWidget(m_historico->Widget());
        m_historico->PInicializa();
        m_historico->EscondeObservacao();
    }
    PesquisaPorCpf = false;
    SqlPesquisaBase = TConsultasCadClie::SqlPesquisaBase();
    const TConsultasCadClie consultas = Consultas();
    m_paracad = consultas.PrimeiraLinha(QStringLiteral("PARACAD"));
    m_paratlm = consultas.PrimeiraLinha(QStringLiteral("PARATLM"));
    m_bloqueiaCpfCgc = consultas.PrimeiraLinha(QStringLiteral("PARAFAT")).value(QStringLiteral("BLOQUEIACPFCGC")).toString().trimmed();
    btExportar->setVisible(FConexaoFiscalClientes() != nullptr);
    // "S" with "P" shows the prescriptions and copy buttons, while "S" with "C" inserts the
    // optical page below; the two never hold together.
    const bool receitasNoPedido =
        m_paracad.value(QStringLiteral("DADOSOFTALMOLOGICOSCLI")).toString() == QLatin1String("S")
        && m_paracad.value(QStringLiteral("GRAVARRECEITAS")).toString() == QLatin1String("P");
    BtReceitas->setVisible(receitasNoPedido && RegistroTelas() && RegistroTelas()->Existe(QStringLiteral("TFormReceitas")));
    btCopiaDados->setVisible(receitasNoPedido);
    CarenciaDebitoPDV->setVisible(m_paratlm.value(QStringLiteral("CARENCIADEBITOPDV")).toInt() != 0);
    // The supplier link only where an operation handles consignment.
    m_fornecedorVisivel = consultas.OperacaoDeConsignacao();
    for (QWidget* w : {static_cast<QWidget*>(lbFornecedor), static_cast<QWidget*>(CodFornec),
                       static_cast<QWidget*>(MostraFornecedor)})
        w->setVisible(m_fornecedorVisivel);
    m_autorizaLimite = consultas.AutorizaLimite(LoginContext().Usuario);
    PGaranteClienteAvulso(c);
    DespesasAcessorias->setVisible(m_paratlm.value(QStringLiteral("DESPACESSORIACLIENTE")).toString() == QLatin1String("S"));
    TemCartoes = FCampoExiste(c, QStringLiteral("CLIENTE"), QStringLiteral("CARTAO1"));
    GBCartao1->setVisible(TemCartoes);
    GBCartao2->setVisible(TemCartoes);
    UsaREDF = FUtilizaREDF(c);
    GroupBoxNFe->setTitle(UsaREDF ? QStringLiteral("Endereço Nota Fiscal Eletrônica/REDF")
                                  : QStringLiteral("Endereço Nota Fiscal Eletrônica"));
    // btPaises may be absent, so each widget is checked for null before it is shown or hidden.
    for (QWidget* w : {static_cast<QWidget*>(lblPais), static_cast<QWidget*>(ParPais),
                       findChild<QWidget*>(QStringLiteral("btPaises"))})
        if (w)
            w->setVisible(UsaDocumentoEletronico);
    // Optical consultations typed in the register only with "S" and "C".
    if (m_paracad.value(QStringLiteral("DADOSOFTALMOLOGICOSCLI")).toString() == QLatin1String("S")
        && m_paracad.value(QStringLiteral("GRAVARRECEITAS")).toString() == QLatin1String("C")) {
        // The page is inserted before the history tab only when it is not already in the tab
        // widget.
        if (PageCliente->indexOf(DadosOftalmologicos) < 0)
            PageCliente->insertTab(PageCliente->indexOf(Historico), DadosOftalmologicos,
                                   QStringLiteral("Dados Oftalmológicos"));
        DadosOftalmologicos->ConexaoBanco = c;
        DadosOftalmologicos->PMostraDadosOftalmologicos(c, QStringLiteral("00000000"));
    }
    MostraPagina(DadInic);
    Ativa();
    PCamposNaoEnabled();
}

// Each list is reloaded and the code that was selected is selected again, so a refresh keeps the
// choice. The city lists are filtered by the state currently typed in each block.
void TFCadClie::CarregaListas()
{
    const TConsultasCadClie consultas = Consultas();
    using Lista = TConsultasCadClie::Lista;
    auto carrega = [&consultas](TCodigoDescricao* par, Lista lista) {
        TQuery q;
        try {
            consultas.AbreLista(q, lista);
            QString codigo, descricao;
            TConsultasCadClie::Colunas(lista, codigo, descricao);
            const QString atual = par->CodigoAtual();
            par->Carrega(q, codigo, descricao);
            par->SetCodigo(atual);
        } catch (const std::exception&) {
            // A register the database lacks leaves its list empty.
        }
    };
    carrega(ParClasCli, Lista::Classificacoes);
    carrega(ParSegmento, Lista::Segmentos);
    carrega(ParVendedor, Lista::Vendedores);
    carrega(ParTranspt, Lista::Transportadoras);
    carrega(ParPrazo, Lista::Prazos);
    carrega(ParConta, Lista::Contas);
    carrega(ParRota, Lista::Rotas);
    carrega(ParTVenda, Lista::TiposVenda);
    carrega(ParPais, Lista::Paises);
    carrega(ParOpCel, Lista::Operadoras);
    CarregaCidades(ParCidade, Estado->text().trimmed());
    CarregaCidades(ParCidadeCob, EstadoCob->text().trimmed());
    CarregaCidades(ParCidadeEnt, EstadoEnt->text().trimmed());
}

// Rereads PARACAD on every activation. A free field with an empty legend hides both its label and
// its edit.
void TFCadClie::Ativa()
{
    PrimeiraPalavraEmpresa = LoginContext().NomeEmpresa.section(QLatin1Char(' '), 0, 0);
    m_paracad = Consultas().PrimeiraLinha(QStringLiteral("PARACAD"));
    BloqueiaAoCadastrar = m_paracad.value(QStringLiteral("BLOQCLIAOCADASTRAR")).toString() == QLatin1String("S");
    for (int i = 0; i < 10; ++i) {
        const QString legenda = m_paracad.value(QStringLiteral("CAMPOLIVRECLIE%1").arg(i + 1)).toString().trimmed();
        CampoLivre[i]->setText(legenda);
        CampoLivre[i]->setVisible(!legenda.isEmpty());
        EdCampoLivre[i]->setVisible(!legenda.isEmpty());
    }
    // The telephones take the installation's mask.
    {
        bool semLiterais = true;
        const QString mascara = FMascaraEditQt(m_paracad.value(QStringLiteral("MASCARATELEFONE")).toString(), &semLiterais);
        for (QLineEdit* e : {Fone, Fax}) {
            e->setProperty("MascaraFone", mascara);
            e->setProperty("SemLiterais", semLiterais);
            // Fone is left without the mask while it is the search key, so the phone is typed
            // bare.
            if (!(e == Fone && PesquisaPorFone))
                e->setInputMask(mascara);
        }
    }
    BtFichaCadastral->setVisible(m_paratlm.value(QStringLiteral("EXIBEFICHACADASTRALCLIENTE")).toString() == QLatin1String("S")
                                 && RegistroTelas() && RegistroTelas()->Existe(QStringLiteral("TFFichaCadastral")));
    CarregaListas();
    // The buttons are reset only when no operation is running.
    if (Opcao == TOpcao::Nenhuma)
        HabilitaOpcao();
}

// Each window activation reloads the lists, except while the form is closing or while a modal
// window is active.
bool TFCadClie::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && Conexao() && !m_fechando && QApplication::activeModalWidget() == nullptr)
        CarregaListas();
    return TFrmCadastroBasico::event(e);
}

// "&Ficha Cadastral ": the customer's sheet, or a new one made from the
// customer after the question.
void TFCadClie::AbreFichaCadastral()
{
    const QString codigo = CodCliente->text().trimmed();
    if (codigo.isEmpty()) {
        MsgAlerta(QStringLiteral("O código do cliente não pode ser vazio."));
        return;
    }
    // The wait cursor is lifted for the question and set again afterwards, then restored at the
    // end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The sheet form is used right after it is created, so its constructor must set
    // FFichaCadastral.
    if (!FFichaCadastral)
        new TFFichaCadastral;
    FFichaCadastral->PLimpaCampos();
    QString nivel = NivelPermissaoForm(FFichaCadastral);
    if (nivel.trimmed().isEmpty())
        nivel = QStringLiteral("0");
    // An empty level counts as "0". Only a level above 1 looks up or creates a sheet; lower levels
    // just show the cleared form. The document is passed as digits only.
    if (nivel.toInt() > 1) {
        const QString documento = FSoNumeros(CGCCPF->text());
        TGravacaoFichaCadastral fichas(Conexao());
        if (fichas.FContaFichas(documento, codigo) > 0) {
            FFichaCadastral->PAbreFichaCliente(documento, codigo);
        } else {
            QApplication::restoreOverrideCursor();
            if (MsgPergunta(QStringLiteral("Não existe ficha cadastral para o cliente \"") + Nome->text().trimmed()
                                + QStringLiteral("\".\nDeseja que o sistema crie uma nova ficha com os dados do cliente?"),
                            QStringLiteral("Confirmação")))
                FFichaCadastral->PNovaFichaCliente(codigo, Nome->text().trimmed(), documento);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    FFichaCadastral->MostraFilho();
    QApplication::restoreOverrideCursor();
}

// Created on demand like the sheet form, so its constructor must set FFiltroCl.
void TFCadClie::AbreSelecao(int modo)
{
    if (!FFiltroCl)
        new TFFiltroCl;
    FFiltroCl->PAbreSelecao(modo);
}

// Order: code first, then the customer, the history and the delays.
void TFCadClie::PMostraHistorico()
{
    if (!m_historico)
        return;
    m_historico->DefineCodigoCliente(CodCliente->text().trimmed());
    m_historico->PMostraCliente();
    m_historico->PMontaHistorico();
    m_historico->Atrasos();
    Dica(QString());
}

void TFCadClie::Dica(const QString& texto)
{
    if (Painel1)
        Painel1->setText(texto);
}

// Status panel 1 while a field has the focus: the code fields point to
// their register, the street to the postal-code filter (the hint it covers
// comes back when the street is left) and, in a consultation by document,
// the CPF/CNPJ asks for it.
void TFCadClie::LigaDicas()
{
    // Holds the hint the street covers; it is put back when the focus leaves the street. The
    // handler sees every focus change in the application and ignores widgets outside this form.
    auto guardada = std::make_shared<QString>();
    connect(qApp, &QApplication::focusChanged, this, [this, guardada](QWidget* antes, QWidget* agora) {
        if (antes == Endereco && agora != Endereco)
            Dica(*guardada);
        if (!agora || !isAncestorOf(agora))
            return;
        // A city is the state's: its code and its list ask for a registered
        // state first (the main code lets "EX" pass).
        const QString naoCadastrado = QStringLiteral("O estado não está cadastrado.");
        if (agora == CodCidade && CodCidade->isEnabled() && !EstadoAntesDaCidade(Estado, naoCadastrado, false))
            return;
        if (agora == MostraCidade && MostraCidade->isEnabled() && !EstadoAntesDaCidade(Estado, naoCadastrado, true))
            return;
        // Billing and delivery cities, by code or by list, also ask for a registered state, each
        // with its own message.
        for (auto [par, estado] : {std::pair{ParCidadeCob, EstadoCob}, std::pair{ParCidadeEnt, EstadoEnt}})
            if ((agora == par->Codigo() || agora == par->Lista()) && agora->isEnabled()
                && !EstadoAntesDaCidade(estado, QStringLiteral("Estado não cadastrado."), true))
                return;
        if (agora == Endereco) {
            *guardada = Painel1->text();
            Dica(TRegrasCliente::DicaEndereco());
        } else if (agora == CGCCPF) {
            if (Opcao == TOpcao::Consulta && PesquisaPorCpf)
                Dica(QStringLiteral("Informe o CNPJ/CPF."));
        } else if (const QString d = TRegrasCliente::DicaDoCampo(agora->objectName()); !d.isEmpty()) {
            Dica(d);
        }
    });
}

// The flag is set even when the control cannot take the focus; TrataTecla uses it to tell that a
// check has already placed the focus.
void TFCadClie::Foca(QWidget* controle)
{
    m_focoDefinido = true;
    if (controle && controle->isEnabled() && controle->isVisible())
        controle->setFocus(Qt::OtherFocusReason);
}

void TFCadClie::MostraPagina(QWidget* pagina)
{
    if (PageCliente->currentWidget() != pagina)
        PageCliente->setCurrentWidget(pagina);
}

void TFCadClie::AtualizaNomeCliente()
{
    PNomeCliente->setText(CodCliente->text() + QStringLiteral(" - ") + Nome->text());
}

// While the search grid is shown during Pesquisa, this only refocuses the search field. Otherwise
// it returns to idle: it clears and locks the fields, applies the idle buttons and then the
// level's buttons over them. SoSair disables every button but Sair.
void TFCadClie::HabilitaOpcao()
{
    if (Painel0->text() == QLatin1String("Pesquisa") && GridCliente->isVisible()) {
        EdtPesquisa->setFocus();
        return;
    }
    Painel0->clear();
    Painel1->clear();
    Opcao = TOpcao::Nenhuma;
    VeioDaPesquisa = false;
    PesquisaPorCpf = PesquisaPorFantasia = PesquisaPorFone = false;
    PCamposLimpa();
    PCamposNaoEnabled();
    QWidget* b = PainelBotoes();
    AplicaBotoes(TRegrasCliente::BotoesDoMomento(TRegrasCliente::TMomento::Ocioso));
    BotaoOpcao(b, "BtVoltar")->hide();
    const TRegrasCliente::TBotoesNivel nivel = TRegrasCliente::BotoesDoNivel(NivelForm(), EmpresaRestrita());
    AplicaBotoes(nivel.Botoes);
    if (nivel.SoSair)
        for (QPushButton* p : b->findChildren<QPushButton*>())
            if (p->objectName() != QLatin1String("BtSair"))
                p->setEnabled(false);
    if (nivel.Foco)
        BotaoOpcao(b, nivel.Foco)->setFocus();
}

// Each name must belong to a button in the form, since the search result is used directly.
void TFCadClie::AplicaBotoes(const QList<QPair<const char*, bool>>& botoes)
{
    for (const auto& [nome, habilita] : botoes)
        findChild<QPushButton*>(QString::fromLatin1(nome))->setEnabled(habilita);
}

// Level "3" opens Alterar and Excluir, and level "2" opens Alterar unless the company is
// restricted; any other level changes nothing.
void TFCadClie::PTestaPermissao()
{
    const QString nivel = NivelForm();
    if (nivel == QLatin1String("3")) {
        BotaoOpcao(PainelBotoes(), "BtAlt")->setEnabled(true);
        BotaoOpcao(PainelBotoes(), "BtExc")->setEnabled(true);
    } else if (nivel == QLatin1String("2")) {
        BotaoOpcao(PainelBotoes(), "BtAlt")->setEnabled(!EmpresaRestrita());
    }
}

// Opens the four pages and the tool buttons, then narrows the exceptions. Desativado is open only
// for the MESTRE or ADMIN user (any case), the credit limit only with authorization, CliBloqueado
// only when blocking on registering is off, and the NF-e group with the NF-e or REDF.
void TFCadClie::PCamposEnabled()
{
    for (QWidget* pagina : {DadInic, Complet, CobEnt, CampPes})
        HabilitaControles(true, pagina);
    for (QToolButton* t : findChildren<QToolButton*>())
        t->setEnabled(true);
    CodCliente->setEnabled(true);
    CliBloqueado->setEnabled(!BloqueiaAoCadastrar);
    const QString usuario = LoginContext().Usuario.toUpper();
    Desativado->setEnabled(usuario == QLatin1String("MESTRE") || usuario == QLatin1String("ADMIN"));
    LimiteCredito->setEnabled(m_autorizaLimite);
    ParPais->setEnabled(UsaDocumentoEletronico);
    CodFornec->setEnabled(m_fornecedorVisivel);
    for (QGroupBox* cartao : {GBCartao1, GBCartao2})
        for (QLineEdit* e : cartao->findChildren<QLineEdit*>())
            e->setEnabled(TemCartoes);
    GroupBoxNFe->setEnabled(UsaDocumentoEletronico || UsaREDF);
    // With the NF-e in use the main street is made from the NF-e parts.
    Endereco->setReadOnly(UsaDocumentoEletronico);
    Endereco->setFocusPolicy(UsaDocumentoEletronico ? Qt::NoFocus : Qt::StrongFocus);
    Observacao->setReadOnly(false);
    GridContatos->setEditTriggers(QAbstractItemView::AllEditTriggers);
    GridContatos->setEnabled(true);
    btGruProd->setEnabled(true);
    btCopiaDados->setEnabled(true);
    DadosOftalmologicos->PHabilitaBotoes(true);
}

// Observacao stays enabled but read-only outside Inclusão and Alteração, and is disabled in them.
void TFCadClie::PCamposNaoEnabled()
{
    for (QWidget* pagina : {DadInic, Complet, CobEnt, CampPes})
        HabilitaControles(false, pagina);
    for (QToolButton* t : findChildren<QToolButton*>())
        t->setEnabled(false);
    CodCliente->setEnabled(false);
    const bool editando = Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao;
    Observacao->setEnabled(!editando);
    Observacao->setReadOnly(true);
    GridContatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btGruProd->setEnabled(false);
    btCopiaDados->setEnabled(false);
    DadosOftalmologicos->PHabilitaBotoes(false);
}

// Line edits inside combo boxes are skipped, since resetting each combo to index 0 sets them. In
// Inclusão CliBloqueado starts checked when blocking on registering is on. The contacts grid goes
// back to one empty row and gains the "Enviar Nfe" column only once, from 5 to 6 columns.
void TFCadClie::PCamposLimpa()
{
    for (QWidget* pagina : {DadInic, Complet, CobEnt, CampPes}) {
        for (QLineEdit* e : pagina->findChildren<QLineEdit*>())
            if (!qobject_cast<QComboBox*>(e->parentWidget()))
                e->clear();
        for (QCheckBox* c : pagina->findChildren<QCheckBox*>())
            c->setChecked(false);
        for (QComboBox* c : pagina->findChildren<QComboBox*>())
            c->setCurrentIndex(0);
    }
    Observacao->clear();
    CliBloqueado->setChecked(Opcao == TOpcao::Inclusao && BloqueiaAoCadastrar);
    Ativo->hide();
    m_cliente.clear();
    PrazosLiberados.clear();
    FormasLiberadas.clear();
    GruposProduto.clear();
    GridContatos->clearContents();
    GridContatos->setRowCount(1);
    if (UsaDocumentoEletronico && GridContatos->columnCount() == 5) {
        GridContatos->setColumnCount(6);
        GridContatos->setHorizontalHeaderItem(5, new QTableWidgetItem(QStringLiteral("Enviar Nfe")));
    }
    GbPrazoForma->hide();
    gbContas->hide();
    ListaContas->hide();
    GridContas->clearContents();
    GridContas->setRowCount(0);
    btListarContas->setVisible(true);
    BtFichaCadastral->setEnabled(false);
    PNomeCliente->clear();
    DadosOftalmologicos->PMostraDadosOftalmologicos(nullptr, QString());
}

// Permission comes first. Lista opens the selection and leaves Opcao alone, and Pesquisa goes to
// the search. After a Consulta that did not come from the search, the code to show is dropped.
void TFCadClie::IniciaOpcao(TOpcao opcao)
{
    if (!FOpcaoPermitida(opcao, NivelForm()))
        return;
    if (opcao == TOpcao::Lista) {
        AbreSelecao(TFFiltroCl::Lista);
        return;
    }
    if (opcao == TOpcao::Pesquisa) {
        Opcao = TOpcao::Pesquisa;
        OpcaoPesquisa();
        return;
    }
    Opcao = opcao;
    PExecutaOpcao();
    if (opcao == TOpcao::Consulta && Opcao == TOpcao::Consulta && !VeioDaPesquisa)
        CodClienteExibir.clear();
}

// PARATLM is reread so the validity days are current.
void TFCadClie::PExecutaOpcao()
{
    AplicaBotoes(TRegrasCliente::BotoesDoMomento(TRegrasCliente::TMomento::Opcao, Opcao == TOpcao::Consulta));
    m_paratlm = Consultas().PrimeiraLinha(QStringLiteral("PARATLM"));
    const int validade = m_paratlm.value(QStringLiteral("VALIDADECADASTRO")).toInt();
    const QDate movimento = LoginContext().DataMovimentoData();

    // Key entry: a cleared, locked screen with only the code and CPF/CNPJ open, the code as the
    // key and the focus on it.
    auto entradaChave = [&] {
        PCamposLimpa();
        PCamposNaoEnabled();
        BtImprimir->setEnabled(false);
        CodCliente->setEnabled(true);
        CGCCPF->setEnabled(true);
        PesquisaPorCpf = true;
        m_chaveAtual = QStringLiteral("CodCliente");
        MostraPagina(DadInic);
        Foca(CodCliente);
    };

    if (Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao || Opcao == TOpcao::Exclusao || Opcao == TOpcao::Consulta) {
        Painel0->setText(FTituloOpcao(Opcao));
        Dica(TRegrasCliente::DicaDadosIniciais(Opcao == TOpcao::Inclusao, false));
    }
    switch (Opcao) {
    case TOpcao::Inclusao:
        PCamposLimpa();
        PCamposEnabled();
        Desativado->setEnabled(false);
        Dt_Cadastro->SetData(movimento);
        BtImportar->setEnabled(true);
        BtImprimir->setEnabled(false);
        MostraPagina(DadInic);
        // The renewal date is filled only when RenovacaoInclusao gives a valid date, and the field
        // is editable only when the validity is 0 or less.
        if (const QDate renovacao = TRegrasCliente::RenovacaoInclusao(movimento, validade); renovacao.isValid())
            Dt_ValCad->SetData(renovacao);
        Dt_ValCad->setEnabled(validade <= 0);
        // CODCLIENTEEMP decides whether the code is typed; when it is not, the focus goes to
        // CliBloqueado if enabled, else to the registration date.
        if (TRegrasCliente::CodigoDigitado(m_paracad.value(QStringLiteral("CODCLIENTEEMP")).toString())) {
            CodCliente->setEnabled(true);
            Foca(CodCliente);
        } else {
            CodCliente->setEnabled(false);
            Foca(CliBloqueado->isEnabled() ? static_cast<QWidget*>(CliBloqueado) : Dt_Cadastro);
        }
        break;
    case TOpcao::Alteracao:
        // From the search, the customer already on screen is edited with the code locked, and the
        // validity date is locked when RenovacaoFixa holds.
        if (VeioDaPesquisa) {
            PCamposEnabled();
            CodCliente->setEnabled(false);
            BotaoOpcao(PainelBotoes(), "BtOk")->setEnabled(true);
            BtImprimir->setEnabled(true);
            MostraPagina(DadInic);
            Foca(CliBloqueado->isEnabled() ? static_cast<QWidget*>(CliBloqueado) : Dt_Cadastro);
            if (TRegrasCliente::RenovacaoFixa(Dt_ValCad->DataValor(), movimento, validade))
                Dt_ValCad->setEnabled(false);
        } else {
            entradaChave();
        }
        break;
    case TOpcao::Exclusao:
        // From the search, deletion starts at once; otherwise the key is asked first.
        if (VeioDaPesquisa)
            PExclui();
        else
            entradaChave();
        break;
    case TOpcao::Consulta:
        entradaChave();
        break;
    default:
        break;
    }
    GuardaFotoCampos();
}

// A customer on screen, read-only, that Alteração and Exclusão act on.
void TFCadClie::EstadoEscolhido(bool deCodigo)
{
    // deCodigo true enables the export and focuses Próximo; false disables the import and focuses
    // Cancelar. Setting m_focoDefinido keeps TrataTecla from moving the focus again.
    VeioDaPesquisa = true;
    PCamposNaoEnabled();
    AplicaBotoes(TRegrasCliente::BotoesDoMomento(TRegrasCliente::TMomento::Escolhido));
    PTestaPermissao();
    if (deCodigo) {
        btExportar->setEnabled(true);
        BotaoOpcao(PainelBotoes(), "BtProximo")->setFocus();
    } else {
        BtImportar->setEnabled(false);
        BotaoOpcao(PainelBotoes(), "BtCancelar")->setFocus();
    }
    m_focoDefinido = true;
}

// Back to idle: no option, no code to show, a cleared, locked screen on the first page.
void TFCadClie::PVoltaStatus()
{
    Opcao = TOpcao::Nenhuma;
    VeioDaPesquisa = false;
    CodClienteExibir.clear();
    PCamposLimpa();
    PCamposNaoEnabled();
    MostraPagina(DadInic);
    HabilitaOpcao();
}

bool TFCadClie::PodeAbandonar() { return PerguntaAbortar(Opcao); }

void TFCadClie::Cancelar()
{
    if (!PodeAbandonar())
        return;
    PVoltaStatus();
}

// F7 cycles the key, F9 focuses the postal code in Inclusão on the first page, F11 opens the
// postal-code filter when the street is enabled and F12 opens the accounts list; each is consumed.
bool TFCadClie::TeclaFuncao(int n)
{
    switch (n) {
    case 7:
        CicloChaves();
        return true;
    case 9:
        if (Opcao == TOpcao::Inclusao && PageCliente->currentWidget() == DadInic)
            Foca(Cep);
        return true;
    case 11:
        if (Endereco->isEnabled())
            PFiltroCep();
        return true;
    case 12:
        if (!btListarContas->isHidden() && btListarContas->isEnabled()) {
            MostraPagina(Complet);
            btListarContas->click();
        }
        return true;
    default:
        break;
    }
    if (n == 2) {
        QWidget* foco = ControleDaTecla();
        // The focused field is matched against the table of member pointers; for example, focus on
        // an enabled CodCidade opens "TCadCid". A disabled field falls through to the base class.
        for (const auto& [campo, classe] : kRegistrosF2)
            if (foco == this->*campo && foco->isEnabled()) {
                AbreTela(QString::fromLatin1(classe));
                return true;
            }
    }
    if (n == 9)
        return true; // no key presses Ok
    return TFrmCadastroBasico::TeclaFuncao(n);
}

// Keys with Alt or Ctrl go straight to the base class. For Esc, the first match wins: an open list
// lets the key through, then the search grid returns, then the term panel hides, then the accounts
// box takes it, then the contacts grid. After these comes the abandon question, then the return to
// idle, and when idle the form closes unless the customer came from the search.
bool TFCadClie::TrataTecla(QKeyEvent* e)
{
    if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return TFrmCadastroBasico::TrataTecla(e);
    QWidget* foco = ControleDaTecla();
    const int k = e->key();
    if (k == Qt::Key_Escape) {
        if (FListaAberta(this))
            return false;
        if (GridCliente->isVisible()) {
            Voltar();
            return true;
        }
        if (GbPrazoForma->isVisible()) {
            GbPrazoForma->hide();
            return true;
        }
        if (foco && gbContas->isVisible() && (foco == gbContas || gbContas->isAncestorOf(foco)))
            return TeclaContas(e);
        if ((Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao) && foco
            && (foco == GridContatos || GridContatos->isAncestorOf(foco))) {
            // In the contacts grid a row with a name goes straight back to idle.
            const QTableWidgetItem* nome = GridContatos->item(GridContatos->currentRow(), 0);
            if (nome && !nome->text().trimmed().isEmpty())
                PVoltaStatus();
            // A row without a name swallows Esc and keeps the operation.
            return true;
        }
        if (!PodeAbandonar())
            return true;
        if (Opcao != TOpcao::Nenhuma) {
            PVoltaStatus();
            return true;
        }
        if (!VeioDaPesquisa)
            close();
        return true;
    }
    if (foco && gbContas->isVisible() && (foco == gbContas || gbContas->isAncestorOf(foco)) && TeclaContas(e))
        return true;
    if (foco && (foco == GridContatos || GridContatos->isAncestorOf(foco)) && GridContatos->isEnabled()
        && (Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao) && TeclaContatos(e))
        return true;
    // On Enter, the search field runs the search, and Observacao is not consumed here.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && foco) {
        if (GridCliente->isVisible() && (foco == EdtPesquisa)) {
            Pesquisa();
            return true;
        }
        if (foco == Observacao)
            return false;
        // A field with a registered check runs it with the flag cleared. A refusal, or a check
        // that placed the focus itself, consumes the key; otherwise the base class handles it.
        if (const auto it = m_verificacoes.constFind(foco); it != m_verificacoes.cend() && foco->isEnabled()) {
            m_focoDefinido = false;
            if (!it.value()() || m_focoDefinido)
                return true;
        }
    }
    return TFrmCadastroBasico::TrataTecla(e);
}

// F7: the key entry moves between code, CPF/CNPJ, trade name and phone.
void TFCadClie::CicloChaves()
{
    // Works only during key entry in Alteração, Exclusão or Consulta: not from the search, and not
    // once Estado is open for editing. The option becomes Consulta, and only the chosen key field
    // is enabled.
    if (!(Opcao == TOpcao::Alteracao || Opcao == TOpcao::Exclusao || Opcao == TOpcao::Consulta) || VeioDaPesquisa
        || Estado->isEnabled())
        return;
    Opcao = TOpcao::Consulta;
    Painel0->setText(QStringLiteral("Consulta"));
    BotaoOpcao(PainelBotoes(), "BtOk")->setEnabled(false);
    MostraPagina(DadInic);
    const TRegrasCliente::TChaveBusca chave = TRegrasCliente::ProximaChave(m_chaveAtual);
    m_chaveAtual = QString::fromLatin1(chave.Campo);
    QLineEdit* proximo = nullptr;
    for (QLineEdit* e : {CodCliente, CGCCPF, NomeFantasia, Fone}) {
        e->setEnabled(e->objectName() == m_chaveAtual);
        proximo = e->objectName() == m_chaveAtual ? e : proximo;
    }
    // As a key the document is typed as 14 bare digits; PMostraDados sets 18 again for the
    // formatted display.
    if (proximo == CGCCPF)
        CGCCPF->setMaxLength(14);
    // The phone is typed without its mask while it is the key.
    if (proximo == Fone || proximo == CodCliente)
        Fone->setInputMask(proximo == Fone ? QString() : Fone->property("MascaraFone").toString());
    PesquisaPorCpf = chave.PorCpf;
    PesquisaPorFantasia = chave.PorFantasia;
    PesquisaPorFone = chave.PorFone;
    Foca(proximo);
    Dica(QString::fromUtf8(chave.Dica));
}

// Returns false on both paths; on a match the customer is shown read-only by code, and on a miss
// the field is cleared for another try.
bool TFCadClie::BuscaPorFantasia()
{
    QString codigo;
    if (!Consultas().CodigoPorFantasia(NomeFantasia->text().trimmed(), codigo)) {
        MsgAlerta(QStringLiteral("Cliente não cadastrado com este nome fantasia."));
        NomeFantasia->clear();
        Foca(NomeFantasia);
        return false;
    }
    PesquisaPorFantasia = false;
    CodClienteExibir = codigo;
    PMostraDados();
    EstadoEscolhido(false);
    return false;
}

// AbreCliente loads the row, and PMostraDados shows it because no code to show is set. The phone
// mask is restored once the customer is found.
bool TFCadClie::BuscaPorFone()
{
    const QString fone = Fone->text().trimmed();
    const QString codigo = Consultas().CodigoPorFone(fone);
    if (codigo.isEmpty() || !AbreCliente(codigo)) {
        MsgAviso(QStringLiteral("Cliente não cadastrado com este telefone."));
        Fone->clear();
        Foca(Fone);
        return false;
    }
    PesquisaPorFone = false;
    Fone->setInputMask(Fone->property("MascaraFone").toString());
    PMostraDados();
    EstadoEscolhido(false);
    return false;
}

// A refusal keeps the window open; m_fechando stops event() from reloading the lists during the
// close.
void TFCadClie::closeEvent(QCloseEvent* e)
{
    if (!PodeAbandonar()) {
        e->ignore();
        return;
    }
    m_fechando = true;
    TFrmCadastroBasico::closeEvent(e);
}

// "Copia dados do cliente": a new customer starts from another one's data;
// only the identity (code, name, trade name and CPF/CNPJ) is left to type.
void TFCadClie::CopiaDadosCliente()
{
    // Cleared before the search, so an empty result afterwards means it was cancelled.
    ResultadoPesqCliente().Limpa();
    {
        QPointer<TFPesqCliente> pesquisa = new TFPesqCliente(this);
        ExecutaDialogo(pesquisa);
        delete pesquisa.data();
    }
    if (ResultadoPesqCliente().Vazio())
        return;
    const QString codigo = ResultadoPesqCliente().Codigo;
    if (Opcao != TOpcao::Inclusao)
        IniciaOpcao(TOpcao::Inclusao);
    // Switching to Inclusão can be refused, for example by permission, and then nothing is copied.
    if (Opcao != TOpcao::Inclusao)
        return;
    // The new customer is registered today, whatever the other's date.
    const QString cadastro = Dt_Cadastro->text();
    // The other customer is shown through the code, and the code is dropped at once so later
    // displays do not reload it.
    CodClienteExibir = codigo;
    PMostraDados();
    CodClienteExibir.clear();
    Dt_Cadastro->setText(cadastro);
    for (QLineEdit* e : {Nome, NomeFantasia, CGCCPF, CodCliente})
        e->clear();
    CodCidade->setEnabled(true);
    AtualizaNomeCliente();
}
