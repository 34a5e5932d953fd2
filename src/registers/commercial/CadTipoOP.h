/*
 * Declares the operation-type register screen, a TCadastroPadrao whose public pointers reach the
 * controls of its five tab pages. Beside them sit public state flags, the exit checks of the coded
 * fields and overrides of the base register's open, show, save, confirm, delete and print hooks.
 * Private helpers build each page through a TDeclaraPagina and keep controls by object name for
 * the kind rules; private members also hold the secondary connection and a few flags. The global
 * CadTipoOP points at an instance and reads null once that widget is destroyed.
 */
#pragma once

#include "core/ui/CadastroPadrao.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/GrupoRadio.h"

#include <QGroupBox>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>

// Forward declarations are enough here because the header only holds pointers to these classes.
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TCodigoDescricao;

// Operation types (table CDOPERC): five pages of switches, the kind rules,
// the CFOP checks and the release password that guards the switches.
class TConsultasTipoOP;

class TCadTipoOP : public TCadastroPadrao
{
    Q_OBJECT
public:
    explicit TCadTipoOP(QWidget* pai = nullptr);

    // ---- Unit state
    bool SenhaLiberada = false;
    bool UsaNFe = false;
    bool UsaNFSe = false;
    bool TemUsaSus = false;
    bool TemGravaCusto = false;

    QTabWidget* PageControl1 = nullptr;
    QWidget *TabDadInic = nullptr, *TabComp = nullptr, *TabInt = nullptr, *TabLanc = nullptr, *TabNfe = nullptr;
    QLineEdit *CodOper = nullptr, *Descricao = nullptr, *NOP = nullptr, *NOP2 = nullptr;
    QLabel* lbNOP2 = nullptr;
    QToolButton* IncCfop = nullptr;
    QPlainTextEdit* Observacao = nullptr;
    // Each group's choice is read as a string through Valor(); the integration code tests GeraCtb
    // against "S" and OpcaoIntegracaoFinanceiraAdmCart against "1".
    TGrupoRadio *TpOperacao = nullptr, *GeraRec = nullptr, *GeraCtb = nullptr, *GeraLivros = nullptr,
                *GeraLivIPI = nullptr, *GeraPagar = nullptr, *InfContaCxa = nullptr, *ImprimeNf = nullptr;
    TGrupoRadio *EntConsig = nullptr, *ConsigNaoVd = nullptr, *FatMercConsig = nullptr, *SaidaConsig = nullptr,
                *DevolConsig = nullptr, *FatConsig = nullptr;
    TGrupoRadio *IntBan = nullptr, *IntCxa = nullptr, *IntPreData = nullptr, *OpcaoIntegracaoFinanceiraAdmCart = nullptr,
                *rdNfeComp = nullptr;
    QGroupBox *DadBan = nullptr, *GroupIntegFinancAdmCart = nullptr;
    // Bank, agency and account are checked in that order. Each exit loads its list filtered by the
    // codes before it, and an accepted bank or account moves the focus on.
    QLineEdit *CodBanco = nullptr, *CodAgen = nullptr, *Conta = nullptr, *CodFinanceiraAdmCart = nullptr;
    TCodigoDescricao *MostraBanco = nullptr, *MostraAgencia = nullptr, *MostraConta = nullptr,
                     *MostraFinanceiraAdmCart = nullptr;
    QLabel* RotuloFinanceiraAdmCart = nullptr;
    QCheckBox *ckAdmCart = nullptr, *ckFinanceira = nullptr, *EmiteCheque = nullptr;
    QPushButton* btExportar = nullptr;
    // "Lanc. Contábeis"
    QLineEdit *CodEmpresa = nullptr, *ContaDeb = nullptr, *ContaCred = nullptr, *CodigoHis = nullptr,
              *Formula = nullptr;
    // Zero-initialised. EscreveLinha, CopiaLinha and LimpaEditsPar touch all four, so each must be
    // created before the pairs grid is used.
    QLineEdit* FormulaHistPd[4] = {};
    QLabel *DescDebito = nullptr, *DescCredito = nullptr, *DescHistorico = nullptr;
    // Lookups of the pair edits (key in the item data).
    QComboBox *MostraEmpresa = nullptr, *MostraDebito = nullptr, *MostraCredito = nullptr, *MostraHistorico = nullptr;
    // One row per accounting pair. PMostraLancs and BtExcluiIntConClick leave it with at least one
    // row, which is blank when there are no pairs.
    QTableWidget* GridIntCon = nullptr;
    // Saved as "1" when nothing is chosen.
    TGrupoRadio* TpContabPosterior = nullptr;
    int TipoIntegracao = 0; // kept hidden: "0 - Nenhuma" unless a loaded pair says otherwise

    // The kind shown ("1".."9", "A".."D").
    QString Tipo() const { return TpOperacao->Valor(); }

    // ---- Routines of the screen
    void PTestaopcao();
    void PHabilitaOpcao();
    void PMostraDados();
    bool NOPExit2();
    bool NOP2Exit2();
    bool FValidaOperacaoTroca();
    bool FGeraNotaUnica();
    // Returns true without checking while the accounting page is not current or the edit is
    // disabled or blank. Otherwise it pads the code, refuses an unknown branch and reloads the
    // account lists.
    bool CodEmpresaExit2();
    bool ContaDebExit2();
    // These three always call their check, whatever the edit holds, and keep the code as the check
    // rewrote it.
    bool ContaCredExit2();
    bool CodigoHisExit2();
    bool CodBancoExit2();
    void CarregaListasPar();
    void MostraVinculo();
    void CarregaListasContas();
    bool CodAgenExit2();
    bool ContaExit2();
    void PMostraLancs();
    void PGravaLancs();
    void BtIncluiIntConClick();
    void BtAlteraIntConClick();
    void BtExcluiIntConClick();
    void PHabilitaSTNaoDestaca();
    void IncCfopClick();

    void AbreOpcao() override;
    QString ProximoCod() override;
    void Confirma() override;
    void AposFalhaGravacao() override;
    // The secondary database (null: none; "E&xportar" hidden).
    TConexao* Secundaria() const { return m_secundaria; }
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override;
    void MostraRegistro() override;
    void PGravaCampos(bool inclusao) override;
    void AntesGravar() override;
    bool PodeConfirmar() override;
    void ExcluiRegistro(bool daGrade = false) override;
    void PGeraImpressao(TEscritorLista& escritor) override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    TConsultasTipoOP Consultas() const;
    // The pages, each declared on its own; the switches between them.
    TDeclaraPagina Declara(QWidget* pagina);
    void CriaPaginaDadosIniciais();
    void CriaPaginaComplementos();
    void CriaPaginaIntegracao();
    void CriaVinculoFinanceira(TDeclaraPagina& pagina);
    void EscolheVinculo(bool financeira);
    void CriaPaginaLancamentos();
    void CriaListasLancamentos(TDeclaraPagina& pagina);
    void CriaPaginaNfe();
    void LigaDependencias();
    QWidget* Controle(const QString& nome) const;
    bool Marcado(const char* nome) const;
    void Marca(const char* nome, bool marcado);
    void TpOperacaoClick();
    bool PedeSenha();
    void FechaProtegidos();
    bool Restrita() const;
    QString TextoNop(const QLineEdit* e) const;
    bool CfopExiste(const QString& cfop);
    void AplicaResultadoCfop(bool ok, const QString& msg, int campo, bool limpa);

    // Returns the grid as text: one list of exactly kColunas strings per row, with an empty string
    // for a cell that has no item.
    QList<QStringList> LinhasGrade() const;
    void EscreveLinha(int linha);
    void CopiaLinha(int linha);
    void LimpaEditsPar();
    // ignora is the row left out of the repeat search: -1 when including, the current row when
    // changing.
    bool ValidaPar(int ignora);
    // confere gets the code by reference and may rewrite it. It fills the description through the
    // pointer and returns an error message, which is empty when the code is accepted.
    bool ConfereCodigoPar(QLineEdit* edit, QLabel* descricao, const std::function<QString(QString&, QString*)>& confere);
    QHash<QString, QWidget*> m_controles; // by object name, for the kind rules
    QList<QWidget*> m_editaveis;          // every control opened by an option
    TColunasDeclaradas m_colunas;         // the boxes and groups stored as declared
    bool PodeConfirmarTipo();
    void CopiaParaSecundario(const QString& codigo);
    void MostraRegistroConsulta();
    TConexao* m_secundaria = nullptr;
    QString m_copiaPendente;
    bool m_noOk = false;
    bool m_reabrindo = false;
    bool m_mostrando = false;
    QString m_nfeAjusteGravado;
};
extern QPointer<TCadTipoOP> CadTipoOP;
