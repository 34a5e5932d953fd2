/*
 * Declares the customer register window as a TFrmCadastroBasico subclass whose widgets are public
 * members, so the page builders, the checks and the save all reach them by name. Each check
 * returns true to accept its field; a refusal goes through Recusa, which shows the message, brings
 * the page forward and puts the focus back. Checks are kept per widget in m_verificacoes, and the
 * lookup codes of the complements page share one table-driven check. The parameter rows m_paracad
 * and m_paratlm, read by upper-case column name, switch some checks between warning and refusal.
 * FCadClie is a guarded pointer to the window that becomes null once the window is destroyed.
 */
#pragma once

#include "core/ui/FrmCadastroBasico.h"
#include "registers/customers/ConsultasCadClie.h"
#include "registers/customers/ExportaClienteFiscal.h"
#include "registers/customers/SatelitesCliente.h"
#include "core/ui/LigaMembros.h"

#include <QHash>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

// Forward declarations are enough because every widget and the query are held through pointers;
// the full types are needed only where the members are used.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TCodigoDescricao;
class TConexao;
class TEditData;
class TEditNumerico;
class TGradeDados;
class TQuery;
class QListWidget;
class IHistoricoCliente;
class TDadosOftalmologicos;
// Used only by const reference in Aplica, so the header needs only its name.
struct TVereditoCliente;
// Defined beside the table of lookup codes it describes; VerificaLookup takes it by reference.
struct TCodigoComplemento;


// "Cadastro de Clientes": the customer register. Seven pages (main data,
// complements, billing/delivery/NF-e addresses, personal fields, contacts,
// optical data, history), the option buttons of the registers, the search
// grid, and the alternative keys (CPF/CNPJ, trade name, telephone) on F7.
// Each field check runs when its field is left with Enter and again, in a
// fixed order, on Ok; the save itself is TGravacaoCliente.
class TFCadClie : public TFrmCadastroBasico
{
    Q_OBJECT
public:
    // A null parent leaves the window without an owner.
    explicit TFCadClie(QWidget* pai = nullptr);
    ~TFCadClie() override;

    // ---- state
    bool VeioDaPesquisa = false;
    // While set, CGCCPFExit2 skips the duplicate-document test and, in Alteração, Consulta or
    // Exclusão, looks up the customer by document. CodClieExit2 clears this flag and the two
    // below, so a code typed directly ends any search by key.
    bool PesquisaPorCpf = false;
    bool PesquisaPorFantasia = false;
    bool PesquisaPorFone = false;
    QString PrimeiraPalavraEmpresa;
    bool BloqueiaAoCadastrar = false;
    QString SqlPesquisaBase;
    QString CodClienteExibir;
    // When set, EnderecoExit2 accepts any address, blank included.
    bool UsaDocumentoEletronico = false;
    // When set, a blank Bairro is refused with the notice box rather than the alert.
    bool UsaREDF = false;
    bool TemCartoes = false;

    // Company words whose installations let level-"2" users add customers
    // but not alter them, and ask for the e-mail of every customer (upper
    // case; none by default).
    static QStringList& EmpresasRestritas();

    // ---- frame
    void HabilitaOpcao();
    void PExecutaOpcao();
    void PTestaPermissao();
    // Opens or closes each button named as the list says.
    void AplicaBotoes(const QList<QPair<const char*, bool>>& botoes);
    void PCamposEnabled();
    void PCamposNaoEnabled();
    void PCamposLimpa();
    void PVoltaStatus();
    void Voltacons();
    void PMostraDados();
    // The history page for the customer on screen.
    void PMostraHistorico();
    // Returns the stored pointer as it is; it starts as null.
    IHistoricoCliente* HistoricoCli() const { return m_historico; }
    static bool FUsaDocumentoEletronico(TConexao* conexao);

    // ---- checks (true when the field is accepted)
    bool CodClieExit2();
    bool Dt_CadastroExit2();
    bool Dt_ValCadExit2();
    bool Dt_NascimentoExit2();
    bool NomeExit2();
    bool EnderecoExit2();
    bool FValidaBairro();
    bool EstadoExit2();
    bool CodCidadeExit2();
    bool CodTipoPesExit2();
    bool CGCCPFExit2();
    bool InscEstExit2();
    bool CelularExit2();
    bool CodOpCelExit2();
    bool FValidaLimiteCredito();
    bool CtCtBredExit2();
    bool CodFornecExit2();
    bool FValidaPais();
    bool FValidaEmail();
    bool EnderecoCobExit2();
    bool EnderecoEntExit2();
    bool EstadoCobExit2();
    bool EstadoEntExit2();
    bool CodCidadeCobExit2();
    bool CodCidadeEntExit2();
    bool FValidaEnderecoNfe();
    bool FValidaNumeroNfe();
    bool FValidaComplementoNfe();
    bool FValidaDados();

    void PBuscaEnderecoCep();
    void PFiltroCep();
    void PCopiaEndereco();
    void PConfereEnderecos();
    void PExclui();

    // ---- controls (object names as the field names)
    QTabWidget* PageCliente = nullptr;
    QWidget* DadInic = nullptr;
    QWidget* Complet = nullptr;
    QWidget* CobEnt = nullptr;
    QWidget* CampPes = nullptr;
    QWidget* Contatos = nullptr;
    // The optical data page has its own type, unlike the other pages, which are plain widgets.
    TDadosOftalmologicos* DadosOftalmologicos = nullptr;
    QWidget* Historico = nullptr;
    QLabel* PNomeCliente = nullptr;
    QStatusBar* BarraStatus = nullptr;
    QLabel* Painel0 = nullptr;
    QLabel* Painel1 = nullptr;

    // Zero-filled to 8 digits by CodClieExit2 and disabled once a customer is opened for
    // Alteração.
    QLineEdit* CodCliente = nullptr;
    QLabel* Ativo = nullptr;
    QCheckBox* CliBloqueado = nullptr;
    QCheckBox* Desativado = nullptr;
    TEditData* Dt_Cadastro = nullptr;
    TEditData* Dt_ValCad = nullptr;
    // Reset to 0 and refocused when FValidaLimiteCredito refuses it.
    TEditNumerico* LimiteCredito = nullptr;
    QLineEdit* Nome = nullptr;
    QLineEdit* NomeFantasia = nullptr;
    QLineEdit* Endereco = nullptr;
    QLineEdit* Bairro = nullptr;
    QLineEdit* Estado = nullptr;
    // Its list holds only the cities of the typed state; CarregaCidades reloads it and keeps the
    // code already typed.
    TCodigoDescricao* ParCidade = nullptr;
    QLineEdit* CodCidade = nullptr;
    QComboBox* MostraCidade = nullptr;
    QLineEdit* Cep = nullptr;
    QToolButton* btCep = nullptr;
    QLineEdit* Fone = nullptr;
    QLineEdit* Fax = nullptr;
    QLineEdit* PrefixCelular = nullptr;
    QLineEdit* Celular = nullptr;
    TCodigoDescricao* ParOpCel = nullptr;
    // Zero-filled to 3 digits and checked against the operator's prefix range.
    QLineEdit* CodOpCel = nullptr;
    QCheckBox* MalaDiretaEletr = nullptr;
    QLineEdit* Contato = nullptr;
    QLineEdit* CodTipoPes = nullptr;
    QComboBox* MostraTipoPes = nullptr;
    // Its maximum length follows the person type through AjustaTipoPessoa.
    QLineEdit* CGCCPF = nullptr;
    QLineEdit* InscEst = nullptr;
    QLineEdit* InscMun = nullptr;
    QLabel* lblPais = nullptr;
    TCodigoDescricao* ParPais = nullptr;
    // Zero-filled to 4 digits before the country lookup.
    QLineEdit* CodPais = nullptr;

    TCodigoDescricao* ParClasCli = nullptr;
    TCodigoDescricao* ParSegmento = nullptr;
    TCodigoDescricao* ParVendedor = nullptr;
    TCodigoDescricao* ParTranspt = nullptr;
    TCodigoDescricao* ParPrazo = nullptr;
    TCodigoDescricao* ParConta = nullptr;
    TCodigoDescricao* ParRota = nullptr;
    TCodigoDescricao* ParTVenda = nullptr;
    // Each of these codes is zero-filled to its width in the lookup table (3, 3, 4, 4, 3, then 5
    // for CodRota and 4 for CodTVenda).
    QLineEdit* CodClasCli = nullptr;
    QLineEdit* CodSegmento = nullptr;
    QLineEdit* CodVendend1 = nullptr;
    QLineEdit* CodTranspt = nullptr;
    QLineEdit* CodPrazo = nullptr;
    // Must be an integer and is looked up as one; unlike the codes above it is not zero-filled.
    QLineEdit* CtCtBred = nullptr;
    QLineEdit* CodRota = nullptr;
    QLineEdit* CodTVenda = nullptr;
    QLineEdit* TipoCliente = nullptr;
    QComboBox* MostraTipoCliente = nullptr;
    QLineEdit* EMail = nullptr;
    QLineEdit* HomePage = nullptr;
    TEditData* Dt_Nascimento = nullptr;
    QLabel* lbFornecedor = nullptr;
    // Zero-filled to 6 digits; left blank with Enter it opens the supplier search.
    QLineEdit* CodFornec = nullptr;
    QLineEdit* MostraFornecedor = nullptr;
    TEditNumerico* PrazoProtesto = nullptr;
    TEditNumerico* CarenciaDebitoPDV = nullptr;
    TEditNumerico* DespesasAcessorias = nullptr;
    QPlainTextEdit* Observacao = nullptr;
    QCheckBox* RetemPisConfis = nullptr;
    QCheckBox* RetemIss = nullptr;
    QCheckBox* ProtestarCliente = nullptr;
    QCheckBox* OptanteSimples = nullptr;

    QLineEdit* EnderecoCob = nullptr;
    QLineEdit* BairroCob = nullptr;
    QLineEdit* EstadoCob = nullptr;
    TCodigoDescricao* ParCidadeCob = nullptr;
    QLineEdit* CodCidadeCob = nullptr;
    QLineEdit* CepCob = nullptr;
    QLineEdit* EnderecoEnt = nullptr;
    QLineEdit* BairroEnt = nullptr;
    QLineEdit* EstadoEnt = nullptr;
    TCodigoDescricao* ParCidadeEnt = nullptr;
    QLineEdit* CodCidadeEnt = nullptr;
    QLineEdit* CepEnt = nullptr;
    QGroupBox* GroupBoxNFe = nullptr;
    QLineEdit* EnderecoNfe = nullptr;
    QLineEdit* NumeroNfe = nullptr;
    QLineEdit* ComplementoNfe = nullptr;
    QGroupBox* GBCartao1 = nullptr;
    QGroupBox* GBCartao2 = nullptr;
    QLineEdit* CartaoCredito1 = nullptr;
    QLineEdit* Bandeira1 = nullptr;
    QLineEdit* VencCartao1 = nullptr;
    TEditNumerico* LimiteCartao1 = nullptr;
    QLineEdit* CartaoCredito2 = nullptr;
    QLineEdit* Bandeira2 = nullptr;
    QLineEdit* VencCartao2 = nullptr;
    TEditNumerico* LimiteCartao2 = nullptr;
    // Ten pairs of label and edit, all null until the pages are built.
    QLabel* CampoLivre[10] = {};
    QLineEdit* EdCampoLivre[10] = {};
    QTableWidget* GridContatos = nullptr;
    QPushButton* BtIncPrazoForma = nullptr;
    QGroupBox* GbPrazoForma = nullptr;
    QListWidget* CheckListPr = nullptr;
    QListWidget* CheckListFr = nullptr;
    QPushButton* BtConfirmarPrazo = nullptr;
    QPushButton* BtLimparPrazo = nullptr;
    TContatosCliente ContatosTela() const;
    QPushButton* btListarContas = nullptr;
    QGroupBox* gbContas = nullptr;
    QTableWidget* GridContas = nullptr;
    QListWidget* ListaContas = nullptr;
    QPushButton* BtLimparContas = nullptr;
    QPushButton* BtFecharContas = nullptr;
    TContasFiliais ContasTela() const;
    void PMostraContas();
    void AbreListaContas();
    // "&Imprimir": the customer on screen as a text report.
    void BtImprimirClick();
    // "E&xportar": the customer on screen to the fiscal database.
    void BtExportarClick();
    void FechaListaContas();
    void PMostraDadosContatos();
    void AbrePainelPrazoForma();

    QLabel* LbPesquisa = nullptr;
    QComboBox* cbTipoFiltro = nullptr;
    QLineEdit* EdtPesquisa = nullptr;
    QPushButton* BtLocalizar = nullptr;
    TGradeDados* GridCliente = nullptr;

    QPushButton* BtReceitas = nullptr;
    QPushButton* btExportar = nullptr;
    QPushButton* BtImportar = nullptr;
    QPushButton* btGruProd = nullptr;
    QPushButton* BtImprimir = nullptr;
    QPushButton* BtIncluirFoto = nullptr;
    QPushButton* BtProcura = nullptr;
    QPushButton* BtEtiqueta = nullptr;
    QPushButton* BtFichaCadastral = nullptr;
    QPushButton* btCopiaDados = nullptr;

    // Working copies of the lists the satellites edit.
    QString PrazosLiberados, FormasLiberadas, GruposProduto;

    // Overrides the base class's check before the window is left.
    bool PodeAbandonar() override;

protected:
    bool TeclaFuncao(int numero) override;
    bool TrataTecla(QKeyEvent* evento) override;
    void IniciaOpcao(TOpcao opcao) override;
    void CopiaDadosCliente();
    void Confirma() override;
    void Cancelar() override;
    void Voltar() override;
    void OpcaoPesquisa() override;
    void RegistroAnterior() override;
    void ProximoRegistro() override;
    void closeEvent(QCloseEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    // What each button runs.
    static const TCliqueMembro<TFCadClie> kCliques[];
    // ClientePaginas.cpp
    void CriaControles();
    void CriaPaginaDadosIniciais();
    void CriaPaginaComplementares();
    void CriaPaginaCobranca();
    void CriaPaginaCamposPessoais();
    void CriaPesquisa();
    void LigaVerificacoes();
    // ClienteContas.cpp
    void CriaContas();
    bool TeclaContas(QKeyEvent* evento);
    QString DescricaoConta(const QString& conta) const;
    // ClienteContatos.cpp
    void CriaPainelPrazoForma();
    bool TeclaContatos(QKeyEvent* evento);
    bool m_ajustandoListas = false;
    // ClienteFrame.cpp
    void Inicializa();
    void Ativa();
    void CarregaListas();
    QString NivelForm() const;
    // Gates the e-mail warnings of FValidaEmail.
    bool EmpresaRestrita() const;
    void Dica(const QString& texto);
    void LigaDicas();
    void AbreSelecao(int modo);
    void Foca(QWidget* controle);
    void MostraPagina(QWidget* pagina);
    void EstadoEscolhido(bool deCodigo);
    void CicloChaves();
    bool BuscaPorFantasia();
    bool BuscaPorFone();
    void AtualizaNomeCliente();
    // ClienteCampos.cpp
    bool Recusa(QWidget* pagina, QWidget* campo, const QString& texto, bool limpa, bool alerta = true);
    // Returns false only for a refusal; a warning is shown and the field accepted.
    bool Aplica(const TVereditoCliente& veredito, QWidget* pagina, QWidget* campo);
    void LigaCodigosComplemento();
    bool VerificaLookup(const TCodigoComplemento& codigo);
    // A blank code is refused only when obrigatoria is set; a code missing from the list is
    // accepted in Consulta and Pesquisa.
    bool VerificaCidade(QLineEdit* estado, TCodigoDescricao* par, QWidget* pagina, const QString& mensagem, bool obrigatoria);
    bool EstadoCadastrado(const QString& uf);
    // The state typed before its city: blank, or not registered (apart from
    // "EX", unless exterior), sends the user back to it.
    bool EstadoAntesDaCidade(QLineEdit* estado, const QString& naoCadastrado, bool exterior);
    // Reloads the pair with the state's cities without losing the code typed.
    void CarregaCidades(TCodigoDescricao* par, const QString& uf);
    void AjustaTipoPessoa();
    // True only when the panel's child named BtOk holds the focus, which is how a check tells a
    // confirmation run from leaving a field.
    bool OkComFoco() const;
    // ClienteConfirma.cpp
    QVariantMap ValoresTela() const;
    // ClienteColunas.cpp
    void MostraColunas();
    void LeColunas(QVariantMap& valores) const;
    void Grava();
    // ClienteExibicao.cpp
    bool AbreCliente(const QString& codigo);
    void MostraCodigoLookup(TCodigoDescricao* par, const QString& codigo);
    // ClientePesquisa.cpp
    void Pesquisa();
    void PesquisaClick();
    void AbreFichaCadastral();
    void Navega(bool proximo);
    void MostraPesquisa(bool mostra);

    TConexao* Conexao() const;
    TConsultasCadClie Consultas() const;
    // BLOQCGCINVCLI, BLOQIEINVCLI and OBRIGALIMITECREDITO are compared with "S" to turn on their
    // stricter checks.
    QVariantMap m_paracad;  // PARACAD, upper-case column names
    // DATANASCIMENTOOBRIGATORIO, together with the person type, decides whether a blank birth date
    // is refused.
    QVariantMap m_paratlm;  // PARATLM
    // Passed to DocumentoRepetido, whose verdict makes a repeated CPF/CNPJ a warning or a refusal.
    QString m_bloqueiaCpfCgc;
    bool m_autorizaLimite = false;
    bool m_fornecedorVisivel = false;
    QVariantMap m_cliente;  // the stored row of the customer on screen
    // Widget to its check; the lambdas capture this, so they are valid only while the window
    // exists.
    QHash<QWidget*, std::function<bool()>> m_verificacoes;
    // Set by CGCCPFExit2 after it opens the customer found by document.
    bool m_focoDefinido = false;
    bool m_fechando = false;
    std::unique_ptr<TQuery> m_consulta;  // the search grid's rows
    QString m_chaveAtual;                // the key field enabled in key entry
    IHistoricoCliente* m_historico = nullptr;
};

// Null while no register window exists, since QPointer clears itself when the object is destroyed.
extern QPointer<TFCadClie> FCadClie;
