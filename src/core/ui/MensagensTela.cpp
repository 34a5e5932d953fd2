/*
 * Supplies the screen versions of the message service's handlers and installs them together
 * through DefineTratadoresPadrao. Messages become message boxes, dialogs run with exec(), and
 * requests open file, folder, colour or text choosers. A recorder's dialogs are shown without
 * modality so a test script can drive them. Without a QApplication, the message and request
 * handlers fall back to standard error, the default answer or a refusal.
 */
#include "core/ui/MensagensTela.h"

#include "core/Mensagens.h"

#include <QApplication>
#include <QDialog>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <cstdio>

namespace {

bool TratadorPadrao(TTipoMensagem tipo, const QString& titulo, const QString& texto, bool padraoSim)
{
    const QString caption = titulo.isEmpty() ? QCoreApplication::applicationName() : titulo;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
        return padraoSim;
    }
    switch (tipo) {
    case TTipoMensagem::Informacao:
        QMessageBox::information(nullptr, caption, texto);
        return true;
    case TTipoMensagem::Aviso:
    case TTipoMensagem::Alerta:
        QMessageBox::warning(nullptr, caption, texto);
        return true;
    case TTipoMensagem::Erro:
        QMessageBox::critical(nullptr, caption, texto);
        return true;
    case TTipoMensagem::Pergunta: {
        QMessageBox caixa(QMessageBox::Question, caption, texto, QMessageBox::Yes | QMessageBox::No);
        // The buttons are relabelled through button(), which returns them once the standard
        // buttons are set.
        caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        caixa.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        // padraoSim decides the default button, so a plain Enter answers as the caller expects.
        caixa.setDefaultButton(padraoSim ? QMessageBox::Yes : QMessageBox::No);
        return caixa.exec() == QMessageBox::Yes;
    }
    }
    return padraoSim;
}

int DialogoPadrao(QDialog* dialogo)
{
    return dialogo->exec();
}

bool PedidoPadrao(const TPedido& p, QString& resposta)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    switch (p.tipo) {
    case TTipoPedido::ArquivoAbrir:
        // For the file choosers, rotulo holds the filter and inicial the starting path; an empty
        // name means the chooser was cancelled.
        resposta = QFileDialog::getOpenFileName(nullptr, p.titulo, p.inicial, p.rotulo);
        return !resposta.isEmpty();
    case TTipoPedido::ArquivoSalvar:
        resposta = QFileDialog::getSaveFileName(nullptr, p.titulo, p.inicial, p.rotulo);
        return !resposta.isEmpty();
    case TTipoPedido::Pasta:
        resposta = QFileDialog::getExistingDirectory(nullptr, p.titulo, p.inicial);
        return !resposta.isEmpty();
    case TTipoPedido::Cor: {
        const QColor cor = QColorDialog::getColor(QColor(p.inicial), nullptr, p.titulo);
        if (!cor.isValid())
            return false;
        // Colours come back as upper-case #RRGGBB.
        resposta = cor.name(QColor::HexRgb).toUpper();
        return true;
    }
    case TTipoPedido::Valor:
    case TTipoPedido::Senha: {
        bool ok = false;
        const QString v = QInputDialog::getText(nullptr, p.titulo, p.rotulo,
                                                p.tipo == TTipoPedido::Senha ? QLineEdit::Password : QLineEdit::Normal,
                                                p.inicial, &ok);
        // An accepted empty text is still an answer, unlike a cancelled chooser.
        if (ok)
            resposta = v;
        return ok;
    }
    }
    return false;
}

// A recorder's modal dialog: recorded, then acted on by aoAbrirDialogo.
int DialogoGravado(TGravadorMensagens& gravador, QDialog* dialogo)
{
    // The dialog's object name is recorded before anything else, so even a dialog that frees
    // itself is listed.
    gravador.dialogos << dialogo->objectName();
    // The dialog is shown (not modally) so that focus and key handling
    // behave as on screen while the script acts on it. The result is
    // caught from finished(), since a dialog may free itself on closing.
    QPointer<QDialog> vivo(dialogo);
    // Closing clears the attribute (and defers the delete); exec() frees
    // such a dialog before it returns, and so does this.
    const bool apagaAoFechar = dialogo->testAttribute(Qt::WA_DeleteOnClose);
    // The result is Rejected unless finished reports otherwise, so a dialog that never finishes
    // still answers Rejected.
    int resultado = QDialog::Rejected;
    const QMetaObject::Connection ligacao =
        QObject::connect(dialogo, &QDialog::finished, dialogo, [&resultado](int r) { resultado = r; });
    dialogo->setResult(QDialog::Rejected);
    dialogo->show();
    dialogo->activateWindow();
    QCoreApplication::processEvents();
    // Both checks are needed: the script is optional, and the dialog may have freed itself while
    // events ran.
    if (gravador.aoAbrirDialogo && vivo)
        gravador.aoAbrirDialogo(dialogo);
    if (vivo && dialogo->isVisible())
        dialogo->reject();
    if (vivo) {
        // The slot writes to resultado by reference, so it is disconnected before this function
        // returns.
        QObject::disconnect(ligacao);
        if (apagaAoFechar)
            delete dialogo;
    }
    return resultado;
}

} // namespace

void InstalaMensagensTela()
{
    // The handlers are passed in the order message, plain dialog, request, recorder dialog.
    DefineTratadoresPadrao({TratadorPadrao, DialogoPadrao, PedidoPadrao, DialogoGravado});
}
