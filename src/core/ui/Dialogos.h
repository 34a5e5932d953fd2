#pragma once

#include "core/ui/FrmBasico.h"

#include <QPointer>
#include <functional>

class QPlainTextEdit;
class QLabel;
class QComboBox;

// The Escape routine of data-entry dialogs: nothing while a progress bar of
// the form shows progress; otherwise the first control (tag -1 skipped) that
// holds something (an edit with text, a masked edit whose text differs from
// its empty mask, a combo box with text, an open list, a grid with rows)
// makes it call the handler (when usaTratador) or clear the form, and stop.
// When none holds anything the form is closed.
void PFechaOuLimpaForm(QWidget* form, bool usaTratador = false, const std::function<void()>& tratador = {});

// The Up-arrow routine of dialogs: when no list is dropped down and no grid
// has the focus, moves to the previous control and answers the Clear key
// (12); otherwise answers the key unchanged.
int FTeclaAcimaCampoAnterior(QWidget* form, int tecla);

// When the lookup list has a value, writes it into the edit of the form
// named by the list's property "campoDestino" (the help keyword).
void PPreencheCampoVariant(QWidget* form, QComboBox* lista);

// The memo dialog: "Ok" (BtOk) and, when editing, "Cancelar" (BtCancelar).
class TFDlgMemo : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFDlgMemo(QWidget* pai = nullptr);
    // Shows the text read-only with its line count (" Linha(s)").
    static void PMostraTexto(const QString& titulo, const QString& texto);
    // Edits the text (limits of lines and characters per line; 0 = none).
    // True and the edited text when confirmed; false leaves it unchanged.
    static bool FEditaTexto(const QString& titulo, QString& texto, int maxLinhas = 0, int maxColunas = 0);

    QPlainTextEdit* Memo() const { return m_memo; }

private:
    void Limita();
    QPlainTextEdit* m_memo;
    QLabel* m_linhas;
    class QPushButton* m_btCancelar;
    int m_maxLinhas = 0;
    int m_maxColunas = 0;
};

extern QPointer<TFDlgMemo> FDlgMemo;
