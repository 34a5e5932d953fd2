#pragma once

#include "core/MaquinaOpcao.h"

#include <QPointer>
#include <QString>
#include <QTableWidget>
#include <QWidget>

class QPushButton;
class QStatusBar;
class TConexao;

// True when the text is empty or a well-formed e-mail address: one at sign,
// a dot somewhere, no blank, no punctuation outside ".", "_", "-" and "@",
// no accented letter, no ".." and no "." right after the at sign.
bool FValidaEmail(const QString& texto);

// The address grid (Enter on the Email column, also from its editor, reaches
// the screen's key filter on the grid).
class TGradeEmails : public QTableWidget
{
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
    bool Editando() const { return state() == EditingState; }
    // Writes the open editor's text into its cell and closes it.
    void ConfirmaEdicao();
};

// "Cadastro de emails para envio da Nfe": the addresses to which a branch's
// electronic invoices are also sent (table FILIAISEMAIL). Each operation is
// written at once, whatever the branch register does afterwards.
class TFCadEmailsNfe : public QWidget
{
    Q_OBJECT
public:
    explicit TFCadEmailsNfe(QWidget* pai = nullptr);

    // Level of the branch register for the current user ("1", "2" or "3").
    QString NivelAcesso = QStringLiteral("3");

    // Shows the branch's addresses; under the branch's Consulta or Pesquisa only shows them.
    void PCarregaEmails(const QString& codEmpresa, TOpcao opcao);
    // Deletes every address of the branch; errors are swallowed.
    static void PExcluiEmailsEmpresa(const QString& codEmpresa);

    void BtIncClick();
    void BtAltClick();
    void BtExcClick();
    void BtOkClick();
    void BtCancelarClick();
    void BtSairClick();

    // The option's letter ("I", "A", "E"; empty at rest).
    QString Opcao() const { return m_opcao.Letra(); }
    QString CodEmpresa() const { return m_codEmpresa; }
    int ProximoCodigo() const { return m_proximo; }
    TGradeEmails* Grade() const { return m_grade; }
    QString PalavraEstado() const;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void BotoesPorNivel();
    void AdicionaLinha();
    void FechaOpcoes(bool edita);
    bool ConfereMarcadas();
    void ExcluiSelecionado();
    void EnterNoEmail();
    void RemoveLinhasVazias();
    void DefineEstado(const QString& palavra);
    bool TemEmails() const { return m_linhasCarregadas > 0; }
    QString Celula(int linha, int coluna) const;
    void DefineCelula(int linha, int coluna, const QString& texto);
    // The buttons' clicks, each with the key that runs it (0: none).
    struct TCliqueEmails {
        QPushButton* TFCadEmailsNfe::*botao;
        int tecla;
        void (TFCadEmailsNfe::*acao)();
    };
    static const TCliqueEmails kCliquesEmails[];

    TGradeEmails* m_grade = nullptr;
    QStatusBar* m_barra = nullptr;
    QPushButton *m_inc = nullptr, *m_alt = nullptr, *m_exc = nullptr;
    QPushButton *m_ok = nullptr, *m_cancelar = nullptr, *m_sair = nullptr;
    TMaquinaOpcao m_opcao;
    QString m_codEmpresa;
    int m_proximo = 1;
    int m_maiorCarregado = 0;
    int m_linhasCarregadas = 0;
    bool m_carregando = false;
};

// The screen while it is open.
extern QPointer<TFCadEmailsNfe> FCadEmailsNfe;
