#pragma once

#include "core/ui/FrmBasico.h"
#include "sales/items/configpdv/CatalogoConfigPdv.h"
#include "sales/items/configpdv/ConsultasConfigPdv.h"
#include "sales/items/balanca/ExportaBalanca.h"

#include <QMap>
#include <QPointer>
#include <functional>
#include <memory>
#include <span>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TEditNumerico;
class TConexao;
class TGrupoRadio;
struct TItemPagina;
class TQuery;

// "Configurações do PDV": the sales screen's parameters on twelve pages,
// built, loaded and saved from the settings catalogue. Opened by the sales
// screen's configure button; the whole save is one transaction.
class TFCoPDVNF : public TFrmBasico
{
    Q_OBJECT
public:
    // conexao: the sales screen's connection, where its parameters are kept.
    explicit TFCoPDVNF(TConexao* conexao, QWidget* pai = nullptr);
    ~TFCoPDVNF() override;

    QTabWidget* PageControl1;
    // The inner pages of "&Balança".
    QTabWidget* PageControl2;
    QLabel* LbExplicacaoComissao;
    QPushButton *BtOk, *BtPermissoesF11, *BtPermissoesF12;
    QLineEdit *SenhaParaTroca, *SenhaProposta, *ConfirmaSenhaProposta;
    QPushButton *BtApagaSenhaTroca, *BtApagaSenhaProposta;
    QPushButton *BtnConfiguraBalanca, *BtnExportaFilizola, *btnExportaToledo;
    QProgressBar* Gauge;
    QListWidget *ListaUsuarios, *CheckUsuarioSomatoria, *ListaGruposProd, *ClbGrupo, *ClbSubGrupo;
    // "Lista de Usuarios": shown by the price-change choices that allow it.
    QWidget* GbUsuarios;
    QWidget* GbGrupos;
    // Page "Contabilidade": 0 cheques, 1 receivables.
    struct TContasParcela {
        TEditNumerico* Parcela;
        QLineEdit* ContaRedu;
        QComboBox* MostraConta; // MostraContaCtChe / MostraContaCtRec
        QPushButton* BtInclui;
        QTableWidget* Grade;
    } Contas[2];
    QPushButton* btCodificar;
    QLineEdit* CL[12];
    QPushButton* btCodificarOk;
    QCheckBox* PrecoKit;
    TGrupoRadio* rgpPrecoKit;

    // The control of a catalogue row (nullptr for an unknown name).
    QWidget* Controle(const QString& nome) const;

    // Called before each table is written, inside the save's transaction;
    // an exception thrown there fails the save like a database error.
    using TObservadorGravacao = std::function<void(const QString& tabela)>;
    static void DefineObservadorGravacao(TObservadorGravacao observador);

    // Opens the form modally over the sales screen; aoFechar then lets the
    // sales screen re-read and re-apply its parameters.
    static void BtConfigClick(QWidget* tela, TConexao* conexao, const std::function<void()>& aoFechar = {});

    // The lookup shown beside a code field (nullptr for an unknown name).
    QComboBox* Lookup(const QString& nome) const { return m_lookups.value(nome); }

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The pages: the catalogued settings, then the controls of their own.
    void CriaPaginas();
    void CriaBotaoCarneRave();
    void CriaPrecoKitESenhas();
    void CriaListasUsuarios();
    void CriaCodificacao();
    void CriaGruposIsentos();
    void CriaContabilidade();
    void CriaBalancas();
    void CriaBotoes();
    // The switches that set or check others.
    void LigaInterligacoes();
    QList<QGridLayout*> m_grades; // one a page, in page order
    // A declared table put below what the page already holds.
    QList<QWidget*> DeclaraAbaixo(int pagina, std::span<const TItemPagina> itens);
    void Carrega();
    void AplicaTravas();
    void PHabilitaTroca(bool ligado);
    bool Checa();
    bool Grava();
    bool FValidaPercentual(const QString& controle, const QString& nome);
    bool FContaCaixa(const QString& controle, const QString& dc, const QString& mensagem, int pagina);
    bool CodOperExit2();
    bool rgCxaChequeExit2();
    bool FValidaComissoes();
    bool FValidaComissao(int tier);
    // Code fields beside their lookups, and the checks run when a field is
    // left with Enter (the save runs most of them again).
    void CriaLookups();
    void CarregaLookups();
    bool TpLanDepExit2();
    bool TpDocExit2(const QString& controle);
    bool CartCartaoExit2();
    bool TpOpTrocaExit2();
    bool SaidaComEnter(QWidget* controle);
    bool FContaCaixaVenda(const QString& controle);
    // A field's check on leaving with Enter; soNoCampo: not from its lookup.
    struct TSaidaCampo {
        const char* nome;
        bool soNoCampo;
        bool (*valida)(TFCoPDVNF& tela, const QString& nome);
    };
    static const TSaidaCampo kSaidas[];
    void LigaTravasDeClique();
    // Shows the steps of the rule of a click on a box.
    void AplicaClique(const QString& caixa, bool marcado);
    void Foca(int pagina, QWidget* w);
    bool FRecusa(int pagina, QWidget* w, const QString& mensagem, bool limpa = true);
    void SelecionaUsuarios(bool f11);
    void CarregaListas();
    void PCarregaGrupos();
    void PCarregaSubGrupos(const QString& grupo);
    bool FValidaConta(int qual);
    void CarregaContasContabeis();
    void IncluiConta(int qual);
    void PoeConta(int qual, int linha, const TContaParcelaConfigPdv& conta);
    bool btCodificarOkClick();
    void CriaExplicacaoComissao();
    // The text under "Utilizar comissão do:" for the choice shown.
    void PMostraExplicacaoComissao();
    void PExportaFilizola();
    void PExportaToledo();
    bool PExportaArquivo(const QString& pasta, const QString& nome, TRegistroBalanca registro);

    QString Texto(const QString& controle) const;
    bool Marcado(const QString& controle) const;
    QVariant EstadoDoControle(const TDefConfig& d) const;
    void MostraEstado(const TDefConfig& d, const QVariant& estado);

    TConexao* m_conexao;
    QMap<QString, QWidget*> m_controles;
    QMap<QString, QLabel*> m_rotulos;
    QMap<QString, QComboBox*> m_lookups;      // by lookup name
    QMap<QString, QString> m_lookupDoCampo;   // code field -> lookup name
    // The parameter rows the settings are read from.
    TLinhasConfigPdv m_linhas;
    // What the rows hold beside the catalogued settings.
    TExtrasConfigPdv m_extras;
    QString m_usuariosF11, m_usuariosF12;
    QString m_codificacao[12];
    QList<QPair<QString, QString>> m_gruposIsentos;
    void PMostraListaUsuarios();
    bool m_carregando = false;
    bool m_saindoListaComEsc = false;
    bool m_reiniciar = false;
};
