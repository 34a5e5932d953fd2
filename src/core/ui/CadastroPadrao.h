#pragma once

#include "core/ui/ConfigCadastro.h"
#include "core/ui/DefCampos.h"
#include "core/ui/FrmCadastroBasico.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class TConexao;
class TDataSet;
class TGradeDados;
class TGravadorRegistro;
class TTable;
class TEditNumerico;
class TGrupoRadio;
class QCheckBox;
class QGridLayout;
class QTabWidget;
class QTableWidget;

// Where a register listing writes: the text-report printer in the program
// (set up by the printing library), a plain recorder in tests.
class TEscritorLista
{
public:
    virtual ~TEscritorLista() = default;
    // Page header (title, its heading lines, each "Title,col;Title,col", and
    // the page width) and start.
    virtual void Inicia(const QString& titulo, const QStringList& cabecalhos, int larguraPagina) = 0;
    // One column of the current line; fimLinha ends the line.
    virtual void Coluna(const QString& texto, int coluna, bool fimLinha) = 0;
    // Last page and end of the report.
    virtual void Finaliza() = 0;
    // Number of the first page in the page header (given before Inicia).
    virtual void PrimeiraPagina(int pagina) { (void)pagina; }
    // Bold type on or off from the next column on, through the control
    // codes of the printer's model.
    virtual void Negrito(bool liga) { (void)liga; }
};

// One field of a register: its edit, its column (empty: not stored by the
// pattern) and its check (empty: always valid). Key fields are written on
// inclusion only and are the ones open while a key is asked for.
struct TCampoCadastro {
    QWidget* edit = nullptr;
    QString coluna;
    bool chave = false;
    std::function<bool()> valida;
    bool validaNoEnter = true; // false: checked by Ok only
};

// The register screen: one record of one table in edit fields, the option
// buttons (Inclusão F2, Alteração F3, Exclusão F4, Consulta F5, Lista F6,
// Pesquisa F8), Ok, Cancelar, Voltar, Sair, Anterior and Próximo, the
// consultation display stepping with wrap-around, the search grid with
// type-ahead, the listing and the integration rows. A register declares its
// fields with Campo (key first; or creates an edit in PainelCampos() and
// declares it with AdicionaCampo), fills its settings (TConfigCadastro, one
// by one or with Configura) in its constructor and then calls Prepara(). Its own rules go in the base's hooks
// (EstadoInicial, AbreOpcao, HabilitaCampos, LimpaCampos, MostraRegistro,
// ExcluiRegistro, AntesGravar...), each calling the pattern's first. Rows are
// written through Gravador().
class TCadastroPadrao : public TFrmCadastroBasico, public TConfigCadastro
{
    Q_OBJECT
public:
    explicit TCadastroPadrao(QWidget* pai = nullptr);
    ~TCadastroPadrao() override;

    // The register's settings (TConfigCadastro) all at once, from a table
    // the register declares; set before Prepara and before any single one.
    void Configura(const TConfigCadastro& config) { static_cast<TConfigCadastro&>(*this) = config; }

    void AdicionaCampo(QWidget* edit, const QString& coluna, bool chave = false, std::function<bool()> valida = {});
    // Creates the label and edit of a declared field in the field panel and
    // adds it (AdicionaCampo) with its checks. Answers the edit.
    QLineEdit* Campo(const TDefCampo& def);
    // A check box, a radio group and a grid declared as Campo declares an
    // edit: made, placed and (the first two) added with AdicionaCampo.
    QCheckBox* Caixa(const TDefCaixa& def);
    TGrupoRadio* Radio(const TDefRadio& def);
    QTableWidget* GradeLinhas(const TDefGrade& def);
    // The same controls made on a parent of the register's own layout, not
    // placed nor added.
    static QCheckBox* CriaCaixa(const TDefCaixa& def, QWidget* pai);
    static TGrupoRadio* CriaRadio(const TDefRadio& def, QWidget* pai);
    static QTableWidget* CriaGrade(const TDefGrade& def, QWidget* pai);
    // A page of the register: the declarations that follow go on it, row by
    // row, until the next page or FimPaginas. Without pages given, the first
    // page makes them (object name "PageControl1") in a row of the panel.
    QWidget* Pagina(const QString& titulo, const QString& nome);
    QWidget* Pagina(QTabWidget* paginas, const QString& titulo, const QString& nome);
    QTabWidget* Paginas() const { return m_paginas; }
    // The declarations that follow go in the field panel again, on a new row.
    void FimPaginas();
    // Puts a control (and its label, when given) in the next place of the
    // field panel (or the current page), as Campo does; novaLinha starts a
    // new row.
    void Coloca(QWidget* rotulo, QWidget* controle, bool novaLinha = false);
    // The edit of a field by object name.
    QLineEdit* Edit(const QString& nome) const;
    TEditNumerico* EditNumerico(const QString& nome) const;
    const QList<TCampoCadastro>& Campos() const { return m_campos; }
    // A field whose check runs at Ok only, not when it is left with Enter.
    void DefineValidaNoEnter(QWidget* edit, bool valida);
    // Opens the register's table on RoDuduriv, sets up its writer, builds the
    // grid and sets the idle state.
    void Prepara();

    // ---- Unit state ----
    bool EmConsulta = false;
    QString TextoPesquisa;

    TTable& Tabela() const { return *m_tabela; }
    // Writes the rows of the register (set up by Prepara).
    TGravadorRegistro& Gravador() const { return *m_gravador; }
    TTable* MvInteg() const;
    // The key columns, in declaration order.
    QStringList ColunasChave() const;
    TConexao* Conexao() const { return m_conexao; }
    TGradeDados* Grade() const { return m_gradeDados; }
    QPushButton* Botao(const char* nome) const;
    QStatusBar* BarraStatus() const { return m_barra; }
    // What the last Ok or deletion saved ("Registro incluído, código 004."),
    // on the status bar until the next option or Ok.
    QString TextoGravacao() const;
    void DefineTextoGravacao(const QString& texto);
    // The text for a saved option and the key written (the key values,
    // joined by " / ").
    virtual QString FTextoGravado(TOpcao opcao, const QString& chave) const;
    QString PalavraEstado() const;
    void DefinePalavraEstado(const QString& palavra);
    // The user's access level for this form ("0".."3").
    QString Nivel() const;

    // ---- The pattern's steps (the base's hooks, overridden) ----
    void IniciaOpcao(TOpcao opcao) override; // the option buttons and keys
    void Confirma() override;                // Ok
    void Cancelar() override;
    void Voltar() override;                  // leaves the search grid
    void EstadoInicial() override;           // idle: option buttons by access level
    void AbreOpcao() override;               // Inclusão, Alteração, Exclusão, Consulta begin
    void OpcaoPesquisa() override;
    void ProximoRegistro() override;         // with wrap-around
    void RegistroAnterior() override;
    void HabilitaCampos(bool habilita) override; // the declared fields
    void LimpaCampos() override;
    void MostraRegistro() override;          // the current row in the fields
    void ExcluiRegistro(bool daGrade = false) override;
    void AntesGravar() override;             // the row and its integration row
    bool PodeConfirmar() override;           // every field check
    void ImprimeRelatorio() override;

    // ---- The pattern's own steps ----
    virtual void PTestaPermissao();
    virtual void MostraCampos(bool mostra);  // the field panel
    virtual void MostraOpcoes(bool mostra);  // the option buttons
    virtual void PDesabOp();
    // Copies the edits into the current row (the key columns on inclusion only).
    virtual void PGravaCampos(bool inclusao);
    virtual void VoltaCons();
    // After Ok failed and its transaction rolled back: the pending row is
    // cancelled (a register re-reads what it needs to show again).
    virtual void AposFalhaGravacao();
    // The message of a failed Ok (the database's error in an error box).
    virtual void AvisaFalhaGravacao(const QString& erro);
    // Tells that a deletion failed (the row stays).
    virtual void AvisaFalhaExclusao(const QString& erro);
    virtual QString ProximoCod();
    // The key check that drives every option (found, not found, duplicate).
    virtual bool ValidaChave();
    // Zero-fills or checks the typed key; false (after no message) when invalid.
    virtual bool NormalizaChave(QString& chave);
    // In-use checks before a deletion; false after its own message.
    virtual bool PodeExcluir() { return true; }
    // What else goes with the shown row, in the deletion's transaction.
    virtual void AntesExcluir() {}
    // Refusals before an option (empty table); false after the warning.
    virtual bool PodeIniciarOpcao(TOpcao opcao);
    // Key text of the integration rows (one key column: its value; more:
    // each value followed by ";").
    virtual QString ChaveIntegracao();
    // Writes the listing: every row of the table in its current order.
    virtual void PGeraImpressao(TEscritorLista& escritor);

    // Runs every field check in screen order; false at the first failure.
    bool ValidaTodos();
    // Shows a check's warning, clears the edit and focuses it; answers false.
    bool Recusa(QWidget* edit, const QString& mensagem, bool limpa = true);
    // How a refusal of Recusa is told (a warning box here).
    virtual void AvisoRecusa(const QString& mensagem);
    // Focuses a control (remembered so that Enter does not move on).
    void Foca(QWidget* controle);
    // Text and value of an edit. An edit with an input mask and the property
    // "SemLiterais" answers the typed characters without the mask's literals.
    static QString TextoEdit(QWidget* edit);
    static void DefineTextoEdit(QWidget* edit, const QString& texto);
    // Letters typed in the edit turn to upper case as they are typed.
    static void ForcaMaiusculas(QLineEdit* edit);
    QWidget* EditChave() const;
    QList<QWidget*> EditsChave() const;
    QString ValorChaveDigitada() const;
    // Where the key edits are looked up: the key columns and their values.
    bool LocalizaChave();

Q_SIGNALS:
    void Bip();

protected:
    bool TrataTecla(QKeyEvent* evento) override;
    bool TeclaFuncao(int numero) override;
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool TeclaGrade(QKeyEvent* evento);
    void ReordenaTabela(const QString& ordem);
    // The form coming to the front among the main window's child windows.
    virtual void FormActivate();

private:
    QList<TCampoCadastro> m_campos;
    std::unique_ptr<TTable> m_tabela;
    std::unique_ptr<TGravadorRegistro> m_gravador;
    TConexao* m_conexao = nullptr;
    TGradeDados* m_gradeDados = nullptr;
    QStatusBar* m_barra = nullptr;
    QLabel* m_estado = nullptr;
    QLabel* m_gravacao = nullptr;
    // The key of the row just written: the key edits, else the key columns
    // of the current row. TAvisoExclusao reads it for the deletion routines
    // of their own.
    friend class TAvisoExclusao;
    QString ChaveGravada() const;
    void LigaAtivacaoMdi();
    bool m_ativacaoLigada = false;
    bool m_focoDefinido = false;
    bool m_preparado = false;
    QString m_ordemAtual;
    // Where declarations go: the field panel or a page, its rows and the
    // place of the next control; the panel's kept while a page is filled.
    QWidget* AreaCampos() const;
    QWidget* m_area = nullptr; // the current page (the panel when null)
    QGridLayout* m_gradeCampos = nullptr;
    int m_linhaCampo = 0;
    int m_colunaCampo = 0;
    QGridLayout* m_gradePainel = nullptr;
    int m_linhaPainel = 0;
    int m_colunaPainel = 0;
    QTabWidget* m_paginas = nullptr;
};
