#pragma once

#include "core/MaquinaOpcao.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/FrmBasico.h"
#include "printing/labels/ComponentesEtiqueta.h"

#include <QList>
#include <QPair>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TConexao;
class TEditNumerico;
struct TDefinicaoEtiqueta;

// The option skeleton of the label definition editors (product and
// salesperson labels, customer and supplier labels): the operation row and
// its state, the code asked for, the search, the write of Ok, the deletion
// and the end of an option. Each editor builds its own fields and says how
// its form is cleared and whether the table has rows.
class TFOpcoesEtiqueta : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFOpcoesEtiqueta(QWidget* pai = nullptr) : TFrmBasico(pai) {}

    // The connection of the label tables (the main one unless set).
    void DefineConexao(TConexao* conexao) { m_conexao = conexao; }
    // The option's letter ("I", "A", "E", "C"; empty at rest).
    QString Operacao() const { return m_operacao.Letra(); }

    QLineEdit* EdCodigo = nullptr;
    QLineEdit* EdNome = nullptr;
    // The columns printed, in order.
    QListWidget* LbImpressos = nullptr;
    // The statement built by the last OK.
    QString Comando() const { return m_comando; }
    // The sheet settings panel both editors have.
    QGroupBox* PnlConfig = nullptr;
    TEditNumerico *EdMargemLateral = nullptr, *EdMargemSuperior = nullptr, *EdLargura = nullptr, *EdAltura = nullptr;
    TEditNumerico *EdLinhas = nullptr, *EdColunas = nullptr, *EdFonte = nullptr, *EdTamanhoTexto = nullptr;
    QLineEdit* EdMascara = nullptr;
    TEditNumerico *EdLarguraCodBarra = nullptr, *EdAlturaCodBarra = nullptr;
    QCheckBox* CkUsaCodBarra = nullptr;
    QComboBox *CbCampoCodBarra = nullptr, *CbModelo = nullptr;
    QPushButton* BtOkPainel = nullptr;

protected:
    bool TeclaFuncao(int numero) override;
    TConexao* Conexao() const;
    void DefineBotoes(bool inc, bool alt, bool exc, bool cons, bool pesq, bool ok, bool cancelar);

    // The form emptied for a new option.
    virtual void LimpaForm() = 0;
    // False (with the message shown) when there is nothing to alter, delete
    // or consult.
    virtual bool ExisteRegistro() = 0;
    // The fields of the definition open to editing, or closed.
    virtual void HabilitaEdicao(bool sim) = 0;
    // The definition as the form shows it.
    virtual TDefinicaoEtiqueta LeForm() const = 0;
    // False while no stored label is loaded (an editor that keeps no
    // loaded code always answers true).
    virtual bool EtiquetaCarregada() const { return true; }
    // What an editor adds when a consulted label opens for alteration.
    virtual void AposAlterarConsultada() {}

    // The messages of Ok, in each editor's own punctuation.
    struct TTextosOk
    {
        QString SemCampos, Comando, Nome;
    };

    // Alterar: the consulted label opens for alteration, else the code is
    // asked for.
    void Alterar();
    void Consultar();
    // Ok: an exclusion closes the editor; an inclusion or alteration with
    // printed fields is written.
    void Ok();

    // Alteração, Exclusão or Consulta of a code still to be typed: the form
    // emptied and the code open (Ok only for Alteração and Exclusão). False
    // when the table is empty.
    bool PedeCodigo(TOpcao opcao);
    // The label search of a family: the chosen code, or empty.
    QString PesquisaCodigo(const QString& familia);
    // The Ok of an inclusion or alteration: the definition stored, its code
    // shown and the editor closed. False (message shown) when it was refused
    // (`msgComando`, `msgNome`) or the write failed.
    bool GravaDefinicao(TDefinicaoEtiqueta& d, const QString& msgComando, const QString& msgNome);
    // Asks `pergunta` and deletes the definition with its column settings;
    // false when not confirmed or when it failed (message shown).
    bool ExcluiDefinicao(const QString& codigo, const QString& tabela, const QString& pergunta);
    // Cancelar: an inclusion's pending column settings go; back to rest.
    void EncerraOpcao();
    // Escape: the settings panel closes, else the option under way is
    // cancelled; false when there is neither.
    bool FechaComEscape();

    // The settings panel, hidden and empty, its controls declared by each
    // editor in the grid answered.
    TDeclaraPagina CriaPainelMedidas();
    // The sheet settings fields in the panel's first five rows, two a row;
    // `limitado`: the lengths the product editor allows.
    void DeclaraMedidas(TDeclaraPagina& painel, bool limitado);
    // The sheet settings of a definition shown, its bar-code column chosen
    // among the printed ones; and read back.
    void MostraMedidas(const TDefinicaoEtiqueta& d, const QStringList& impressos);
    void LeMedidas(TDefinicaoEtiqueta& d) const;
    // The panel's Ok on a stored label: its settings written at once.
    void GravaMedidas(const QString& codigo, const QString& tabela, const TDefinicaoEtiqueta& d);

    TConexao* m_conexao = nullptr;
    etiquetas::TBarraOperacao m_barra{};
    TMaquinaOpcao m_operacao;
    bool m_consultado = false;
    TTextosOk m_textosOk;
    QString m_comando;
};
