/*
 * Helpers for the screens' string grids and text prompts: finding a row by exact cell text, and a
 * modal password dialog built on the fly that keeps its text in upper case.
 */
#include "core/ui/FuncoesTextoUi.h"

#include "core/Mensagens.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QValidator>
#include <QVBoxLayout>

int FLocalizaNaGrid(const QTableWidget* grade, int coluna, int linhaIgnorada, const QString& texto)
{
    // A blank search text returns -1 without scanning any rows.
    if (!grade || texto.trimmed().isEmpty())
        return -1;
    for (int linha = 0; linha < grade->rowCount(); ++linha) {
        // Passing -1 as linhaIgnorada skips no row, so every row is searched.
        if (linha == linhaIgnorada)
            continue;
        const QTableWidgetItem* item = grade->item(linha, coluna);
        // The comparison is exact and case-sensitive; rows with no item in the column are passed
        // over.
        if (item && item->text() == texto)
            return linha;
    }
    return -1;
}

namespace {

// Turns every typed letter into upper case.
class TValidadorMaiusculasTextoUi : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& entrada, int&) const override
    {
        // Upper-cases the entry in place and accepts any text, so every character can be typed but
        // is kept in upper case.
        entrada = entrada.toUpper();
        return Acceptable;
    }
};

} // namespace

bool FInputSenha(const QString& titulo, const QString& rotulo, QString& texto, QWidget* pai)
{
    QDialog dlg(pai);
    dlg.setObjectName(QStringLiteral("FInputSenha"));
    dlg.setWindowTitle(titulo);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(new QLabel(rotulo, &dlg));
    auto* edit = new QLineEdit(&dlg);
    edit->setObjectName(QStringLiteral("EdSenha"));
    edit->setMaxLength(255);
    edit->setEchoMode(QLineEdit::Password);
    edit->setValidator(new TValidadorMaiusculasTextoUi(edit));
    // The current text is shown upper-cased and selected, so typing replaces it.
    edit->setText(texto.toUpper());
    edit->selectAll();
    layout->addWidget(edit);
    auto* botoes = new QDialogButtonBox(&dlg);
    QPushButton* ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    layout->addWidget(botoes);
    // The caller's texto is overwritten only when the dialog is accepted.
    if (ExecutaDialogo(&dlg) != QDialog::Accepted)
        return false;
    texto = edit->text();
    return true;
}
