#pragma once

#include "core/ui/CadastroPadrao.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TCamposCidade;
class TDeclaraPagina;
class TEditNumerico;
class TFFiltroFo;
class TPaginaHistoricoFornecedor;
struct TAvisoFornecedor;

// The supplier register (table FORNECE) with its satellites: the contacts
// (FORNECCONTATOS), the product lines (LINHASFORNEC) and the accounting
// account per branch (COMPFORNECE), all written in the transaction of Ok.
class TFCdForne : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TFCdForne(QWidget* pai = nullptr);

    QTabWidget* PanFornec = nullptr;
    QLineEdit *CodFornec = nullptr, *Nome = nullptr, *NomeFantasia = nullptr, *CodTipo = nullptr;
    QComboBox* MostraTipoFor = nullptr;
    QToolButton *BtIncTipoFor = nullptr, *BtIncCtContabil = nullptr, *BtIncContaCx = nullptr;
    QLineEdit *Endereco = nullptr, *Bairro = nullptr;
    TCamposCidade* Cidade = nullptr;
    QLineEdit *Fone = nullptr, *Fax = nullptr, *Celular = nullptr, *InscMun = nullptr, *Contato = nullptr;
    QLineEdit *HomePage = nullptr, *EMail = nullptr, *CampoLivre1 = nullptr, *CampoLivre2 = nullptr;
    QLabel *lbCampoLivre1 = nullptr, *lbCampoLivre2 = nullptr, *lbComissao = nullptr, *lbDesativado = nullptr;
    QLineEdit *ContaRedu = nullptr, *ContaCx = nullptr, *TipoFornec = nullptr;
    QComboBox *MostraCtCtBred = nullptr, *MostraCx = nullptr, *MostraTipoFornec = nullptr;
    TEditNumerico* ComissaoPerc = nullptr;
    QCheckBox* Desativado = nullptr;
    QPlainTextEdit* Observacao = nullptr;
    // The customer the supplier also is (shown only where consignment or
    // serial control is in use).
    QLineEdit* CodCliente = nullptr;
    QLabel *lbCliente = nullptr, *MostraCliente = nullptr;
    // "Para sair" / "Tecle <TAB>." beside the memo while it has the focus.
    QLabel* lbSairMemo = nullptr;
    QToolButton* BtIncluirCliente = nullptr;
    QPushButton* BtImportar = nullptr;
    bool MostraVinculoCliente = false;
    TPaginaHistoricoFornecedor* Historico = nullptr;
    QTableWidget* GridContatos = nullptr;
    QListWidget* clbLinhas = nullptr;
    QGroupBox* gbContas = nullptr;
    QTableWidget* GridContas = nullptr, *ListaContas = nullptr;
    QToolButton* BtListarContas = nullptr;
    QPushButton *BtLimparLista = nullptr, *BtFecharLista = nullptr;
    QPushButton* BtSelecao = nullptr;
    // The search line above the grid.
    QWidget* PainelPesquisa = nullptr;
    QComboBox* CbCampoPesquisa = nullptr;
    QLineEdit* EdPesquisa = nullptr;
    QCheckBox* CbContendo = nullptr;
    QPushButton* BtLocalizar = nullptr;
    QPushButton* BtEtiquetas = nullptr;

    // Search keys of Alteração, Exclusão and Consulta (F5 cycles them).
    bool PesquisaPorCnpj = false;
    bool PesquisaPorFantasia = false;
    // The code the next display reads (set by Anterior and Próximo).
    QString CodFornecMostrar;

    // ---- Field checks: true when accepted (or the field is disabled)
    bool NomeExit2();
    bool CodTipoExit2();
    // F11: the address picked in the postal-code filter.
    // The pick list of accounts for the per-branch list.
    void MostraListaContas();
    void EscolheListaContas(bool escolhe);
    void PBuscaEnderecoCep();
    bool EnderecoExit2();
    bool CodTipoPesExit2();
    bool CodCidadeExit2();
    bool CGCCPFExit2();
    bool InscEstExit2();
    // The messages of a check, in order.
    void MostraAvisos(const QList<TAvisoFornecedor>& avisos);
    bool ContaReduExit2();
    bool ContaCxExit2();
    bool FTipoFornecExit2();
    bool CodClienteExit2();
    // The copy dialog's Ok: a customer's row into the fields.
    void CopiaCliente(const QString& codigo);

    // True when the supplier has payables, payable movements, purchase
    // invoices or purchase orders.
    bool FLocalizaMov(const QString& codigo) const;

    // ---- The pattern's steps
    void EstadoInicial() override;
    void AbreOpcao() override;
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    void AntesGravar() override;
    void AposFalhaGravacao() override;
    void AvisaFalhaGravacao(const QString& erro) override;
    void ExcluiRegistro(bool daGrade = false) override;
    void ProximoRegistro() override;
    void RegistroAnterior() override;
    void Cancelar() override;
    void Confirma() override;
    void AvisoRecusa(const QString& mensagem) override;
    bool NormalizaChave(QString& chave) override;
    // Listagem and Seleção: the selection screen in its listing (modal) or
    // on-screen mode.
    void OpcaoLista() override;
    void IniciaOpcao(TOpcao opcao) override;
    void BtSelecaoClick();
    void BtEtiquetaClick();
    TFFiltroFo* Selecao(int modo);
    void MostraPainelPesquisa(bool mostra);
    void OpcaoPesquisa() override;
    void Voltar() override;
    void VoltaCons() override;
    void BtLocalizarClick();
    void PesquisaClick();

    // ---- Satellites
    void PCarregaContatos(const QString& codigo);
    void PCarregaLinhas();
    void PMostraLinhas(const QString& codigo);
    void CarregaContas(const QString& codigo);
    void btListarContasClick();
    void FechaListaContas();
    void LimpaListaContas();

    bool PodeAbandonar() override;

private:
    // The constructor's steps: the pages, the fields, the settings, the links.
    void CriaPaginaDados();
    // A control of a page by its name.
    template <class T>
    static T* Achado(const QWidget* pagina, const char* nome)
    {
        return pagina->findChild<T*>(QString::fromLatin1(nome));
    }
    void CriaListaContas(TDeclaraPagina& pagina);
    void CriaPaginasSatelites();
    void AplicaParametros();
    void LigaListasECodigos();
    void LigaBotoesEGrades();
    void CriaBotoesEPesquisa();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    // During Inclusão or Alteração the user confirms giving up the record.
    void closeEvent(QCloseEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    TConexao* Banco() const;
    QString Parametro(const QString& coluna) const;
    QString ParametroFat(const QString& coluna) const;
    bool Alerta(QWidget* campo, const QString& texto, bool limpa = true);
    void PreencheListas();
    void MostraDesativado(bool desativado);
    void AjustaMascaraDocumento(const QString& tipo, bool pontuacao);
    void LimpaContatos();
    void AcrescentaLinhaContato();
    void PGravaContatos(const QString& codigo);
    void PGravaLinhas(const QString& codigo);
    void PGravaContasCt(const QString& codigo);
    void ContaDigitadaNaLista(int linha);
    QString DescricaoConta(const QString& contaRedu) const;
    void PesquisaPorDocumento();
    void MostraCodigo(const QString& codigo);
    void Passo(bool proximo);
    bool OkComFoco() const;
    // The F9 hint of an inclusion, in the status bar.
    void MostraDicaCep();

    QString m_modoCodigo;
    TOpcao m_opcaoGravando = TOpcao::Nenhuma;
    QString m_codigoIncluido, m_nomeIncluido;
    bool m_pintou = false;
    bool m_preenchendo = false;
    bool m_alteracaoDoDisplay = false;
};
extern QPointer<TFCdForne> FCdForne;
