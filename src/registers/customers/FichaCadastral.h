#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/FrmBasico.h"
#include "registers/customers/FichaCadastralDeclaracao.h"
#include "registers/customers/RelClientes.h"
#include "core/ui/LigaMembros.h"

#include <functional>

#include <QPointer>
#include <QVariantMap>

class QLineEdit;
class QPushButton;
class QLabel;
class QTabWidget;

// "Ficha Cadastral": the registration sheet of a customer, opened by the
// customer register's "&Ficha Cadastral " button. This first form carries
// the customer's identity, home, contact and joint-debtor fields with their
// checks, and saves through TGravacaoFichaCadastral.
class TFFichaCadastral : public TFrmChildBasico
{
    Q_OBJECT
public:
    explicit TFFichaCadastral(QWidget* pai = nullptr);
    ~TFFichaCadastral() override;

    // Empties every field.
    void PLimpaCampos();
    // Loads the customer's first sheet: by the CPF/CNPJ when given, else by
    // the customer code.
    bool PAbreFichaCliente(const QString& documento, const QString& codigo);
    // Starts a new sheet with the customer's code, name and CPF/CNPJ.
    void PNovaFichaCliente(const QString& codigo, const QString& nome, const QString& documento);

    // The printout's pages for the customer's sheets, and where they go
    // (replaced by tests).
    QVector<TPaginaRelCliente> PaginasFicha(const QString& codigo) const;
    using TSaidaFicha = std::function<void(const QString& resposta, const QVector<TPaginaRelCliente>& paginas)>;
    static TSaidaFicha& SaidaFicha();
    void PImprimeFicha(const QString& codigo);

    TMaquinaOpcao Operacao; // the option and its phase
    bool FichaSelecionada = false;
    int CodFicha = 0;

    QLineEdit *CodCliente, *NomeCli, *CGCCPFCLI, *Dt_Nascimento, *ENDERECORESCLI, *BAIRRORESCLI, *UFRESCLI,
        *CODCIDADERESCLI, *CEPRESCLI, *ANORESCLI, *MESRESCLI, *TELEFONECLI, *CELULARCLI, *EMAILCLI, *DataAdmissao,
        *NOMEDEV, *CPFDEV;
    QLineEdit* EdCodigo; // the code box of an alteration
    // The one-letter boxes beside the document-type and marital-status
    // lists.
    QLineEdit *EdTipoDoc, *EdEstadoCivil;
    // Pages "Cliente", "Referência / Cônjuge" (sub-pages "Referências" and
    // "Cônjuge do Cliente") and "Devedor Solidário/Aposentadoria" (two
    // sub-pages).
    QTabWidget* PageFicha;
    QTabWidget* PageReferencias;
    QTabWidget* PageDevedor;
    using TTipoCampo = ficha::TTipoCampo;
    struct TCampoFicha {
        QLineEdit* campo;
        QString coluna;
        TTipoCampo tipo;
    };
    // The field that edits a column of the sheet (null when none).
    QLineEdit* CampoDaColuna(const QString& coluna) const;
    // A coded column chosen from a list: the item's position gives the code.
    struct TOpcaoFicha {
        class QComboBox* lista;
        QString coluna;
        QStringList codigos;
    };
    class QComboBox* ListaDaColuna(const QString& coluna) const;
    class QPlainTextEdit* Observacao;
    QWidget* PainelPesquisa;
    QLineEdit* EdPesquisaNome;
    class QTableWidget* GridPesquisa;
    QPushButton *BtInc, *BtAlt, *BtExc, *BtPesq, *BtOk, *BtCancelar, *BtImprimir, *BtSair;
    // The step buttons walk "Cliente", "Referências", "Cônjuge do Cliente",
    // the joint debtor's data, the joint debtor's bank reference and
    // "Observação", and back.
    QPushButton *BtEtapaAnterior, *BtProximaEtapa;
    QLabel* Painel0;

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool TeclaFuncao(int numero) override;

private:
    // What each button runs.
    static const TCliqueMembro<TFFichaCadastral> kCliques[];
    void Incluir();
    void Alterar();
    void Excluir();
    void IniciaOperacao(TOpcao opcao, const QString& nome);
    void PedeCodigo();
    void PExcluiFicha();
    bool CarregaFicha(int codFicha);
    void Pesquisar();
    void EscondeBotoes(bool pesquisa);
    void Localizar();
    void EscolheDaPesquisa();
    void CodigoDigitado();
    void Ok();
    void Cancelar();
    bool FValidaDados();
    QVariantMap Valores() const;
    void Habilita(bool sim);
    // The user's access level for the sheet, and the buttons it opens while
    // no operation runs: "3" everything, "2" all but Exclusão, "1" only
    // Pesquisa; Imprimir at every level.
    QString Nivel() const;
    void PHabilitaBotoesNivel();
    void Mostra(const QVariantMap& linha);
    void CriaPaginas(class QGridLayout* cliente);
    QLineEdit* NovoCampo(class QGridLayout* grade, int& linha, int coluna, const ficha::TDeclCampoFicha& c);
    // Shows the pages that hold the field.
    void MostraPaginaDe(QWidget* campo);
    // The step shown (0 to 5), a move to another one, and the step buttons'
    // state.
    int EtapaAtual() const;
    void MostraEtapa(int etapa);
    void AtualizaEtapas();
    // Enter in a field: the state checks and the jump from a step's last
    // field to the next step's first one. True when the key was used.
    bool EnterNoCampo(QWidget* campo);
    bool FChecaEstado(QLineEdit* estado, const QString& mensagemBranco);

    QList<TCampoFicha> m_extras;
    QList<TOpcaoFicha> m_opcoes;
    class QComboBox* NovaOpcao(class QGridLayout* grade, const ficha::TDeclOpcaoFicha& o);

    // Field behaviour (FichaCadastralCampos.cpp): the letter boxes, the key
    // filters, the phone mask, the jumps into the option lists and back, and
    // the CPF/CNPJ left by Enter with the import from the customer register.
    void PreparaCampos();
    bool TeclaDosCampos(QWidget* foco, QKeyEvent* e);
    bool TeclaNaLetra(QLineEdit* caixa, QKeyEvent* e);
    void SaiDaLetra(QLineEdit* caixa, bool enter);
    bool EnterParaOpcao(QWidget* campo);
    bool CpfDigitado();
    void PPegaDadosCliente(const QVariantMap& dados);
    // The city lists beside the city codes of the home, the employer and the
    // joint debtor: the cities of the state typed, by name.
    struct TCidadeFicha {
        QLineEdit* estado;
        QLineEdit* codigo;
        class QComboBox* lista;
    };
    QList<TCidadeFicha> m_cidades;
    void PreparaCidades();
    void CarregaCidades(const TCidadeFicha& c);
    void CarregaTodasCidades();
    // After a valid state left by Enter: the list is reloaded and, where the
    // sheet asks for it, takes the focus (true).
    bool AbreCidades(QLineEdit* estado);
    QString m_mascaraTelefone;
    QList<QLineEdit*> m_telefones;
    bool m_importado = false;

    QList<QLineEdit*> m_campos;
    QString m_bloqCgcInvCli;
    QString m_bloqueiaCpfCgc;
};

extern QPointer<TFFichaCadastral> FFichaCadastral;
