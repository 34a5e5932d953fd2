#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "shell/ConfigConexao.h"
#include "shell/TelaSenha.h"

class FormRegistry;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QWidget;
class TDatabase;
class TProgramaFiscal;
class TSQLConnection;
class TTable;
class TQueryBde;

struct TItemMenu;

// The main window: owns the connections and the shared parameter tables,
// builds the menu from the menu table (only items whose screen exists),
// signs the user on at its first showing and opens each screen once.
class TMenuPrin : public QMainWindow
{
    Q_OBJECT
public:
    TMenuPrin(const FormRegistry& registro, const TConfigConexao& config, QWidget* pai = nullptr);
    ~TMenuPrin() override;

    static QString VersaoSistema() { return QStringLiteral(" DudorerPosto v15.04b"); }

    // Connects the database and opens the shared tables (start-up order).
    // When the database of Caminho.Dir fails, says why and asks before
    // moving to the previous configuration; false when the user declines
    // (start-up ends). Raises Exception when no database can be reached.
    bool Conecta();

    TDatabase* RoDuduriv() const { return m_roDuduriv.get(); }
    TSQLConnection* ZeZidivud() const { return m_zeZidivud.get(); }
    TSQLConnection* ZeZidivudLocal() const { return m_zeZidivudLocal.get(); }
    TSQLConnection* zeZidivudFinanceiro() const { return m_zeZidivudFinanceiro.get(); }
    TTable* ParaCad() const { return m_paraCad; }
    TTable* ParaFat() const { return m_paraFat; }
    TTable* ParaPesq() const { return m_paraPesq; }
    TTable* ParaPosto() const { return m_paraPosto; }
    TTable* Empresa() const { return m_empresa; }
    TTable* Filiais() const { return m_filiais; }
    TTable* CadUsua() const { return m_cadUsua; }
    TTable* RlPadrao() const { return m_rlPadrao; }
    TQueryBde* RelatorP() const { return m_relatorP; }
    QMdiArea* AreaMdi() const { return m_mdi; }
    QToolBar* ToolBar1() const { return m_toolBar; }
    QMenu* MenuFiliais() const { return m_menuFiliais; }
    // Price mask of nozzle prices (fiscal front-end settings, DIVERSOS/MascPreco).
    QString MascaraPreco() const { return m_mascaraPreco; }

    // Opens (once) the screen of a class and shows it; answers it.
    QWidget* AbreFormulario(const QString& classe);
    // The menu action of an item (by its object name), or null.
    QAction* AcaoMenu(const QString& objeto) const;
    // Re-reads every open shared table (also asked by the updater window's
    // "&Sair", by name).
    Q_INVOKABLE void ReabreTabelas();

    // Shows the sign-on dialog (not blocking); the first showing calls it.
    void Login();
    TTelaSenha* TelaSenha() const { return m_telaSenha; }
    // After a successful sign-on: context, rights, menu, fiscal parameters.
    void AposLogin();
    // The signed-on user, the branch and the movement date in the status bar.
    void AtualizaBarraStatus();

    // Ends the program (replaceable in tests).
    std::function<void()> FinalizaPrograma;
    // Called when the sign-on dialog is on screen (start-up measurement).
    std::function<void()> AoMostrarTelaSenha;

protected:
    void showEvent(QShowEvent* evento) override;
    // Sair and the window's close button: each open screen with an option
    // in progress asks what its Escape asks; a No keeps the program open.
    void closeEvent(QCloseEvent* evento) override;

private:
    // The shared tables of RoDuduriv, opened on connecting.
    struct TTabelaCompartilhada;
    static const TTabelaCompartilhada kTabelasCompartilhadas[];
    void CriaMenus();
    void AbreTabelasCompartilhadas();
    void PreencheMenuFiliais();
    void DefineContextoInicial();
    void CarregaContextoLogin();
    void LeParametrosFiscais();
    void AplicaAcessos();
    void GaranteConfiguracaoRelatorios();
    void PreparaPdvLocal();
    void AbreProgramaFiscal(const QString& modo);

    const FormRegistry& m_registro;
    std::function<QWidget*(const QString&)> m_abridorAnterior;
    TConfigConexao m_config;
    std::unique_ptr<TDatabase> m_roDuduriv;
    std::unique_ptr<TSQLConnection> m_zeZidivud;
    std::unique_ptr<TSQLConnection> m_zeZidivudLocal;
    std::unique_ptr<TSQLConnection> m_zeZidivudFinanceiro;
    TTable* m_paraCad = nullptr;
    TTable* m_paraFat = nullptr;
    TTable* m_paraPesq = nullptr;
    TTable* m_paraPosto = nullptr;
    TTable* m_empresa = nullptr;
    TTable* m_filiais = nullptr;
    TTable* m_acessos = nullptr;
    TTable* m_cadUsua = nullptr;
    TTable* m_rlPadrao = nullptr;
    TQueryBde* m_relatorP = nullptr;
    QMdiArea* m_mdi = nullptr;
    QToolBar* m_toolBar = nullptr;
    QMenu* m_menuFiliais = nullptr;
    QHash<QString, QAction*> m_acoes;              // object name -> action
    QHash<QString, const TItemMenu*> m_itemDaAcao; // object name -> row
    QHash<QString, QPointer<QWidget>> m_abertos;   // class -> open screen
    QPointer<TTelaSenha> m_telaSenha;
    TProgramaFiscal* m_programaFiscal = nullptr;
    QString m_mascaraPreco;
    bool m_loginFeito = false;
    QLabel* m_painelUsuario = nullptr;
    QLabel* m_painelFilial = nullptr;
    QLabel* m_painelData = nullptr;
};

// The one main window (null before it exists).
TMenuPrin* MenuPrin();
