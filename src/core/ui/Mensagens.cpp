/*
 * Routes every message, modal dialog and prompt of the program through three replaceable handlers
 * kept in function-local statics, each starting as a GUI default. The Define functions swap a
 * handler and return the previous one; passing an empty handler brings back the default. The Msg,
 * Escolhe and Pergunta helpers only shape arguments for these handlers. TGravadorMensagens
 * installs recording handlers in its constructor and puts the previous ones back in its
 * destructor.
 */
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
    // An empty title becomes the application's name.
    const QString caption = titulo.isEmpty() ? QCoreApplication::applicationName() : titulo;
    // Without a QApplication (a console or test run), the text goes to standard error and the
    // default answer is returned.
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
    // Yes and No are relabelled Sim and Não, and padraoSim picks which of them is the default
    // button.
    case TTipoMensagem::Pergunta: {
        QMessageBox caixa(QMessageBox::Question, caption, texto, QMessageBox::Yes | QMessageBox::No);
        caixa.setButtonText(QMessageBox::Yes, QStringLiteral("&Sim"));
        caixa.setButtonText(QMessageBox::No, QStringLiteral("&Não"));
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
        // For the file choosers, rotulo carries the filter and inicial the starting folder or
        // file. A cancelled chooser gives an empty name, which is read as a refusal.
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
        // A colour answer is upper-case #RRGGBB, such as #FF8000.
        resposta = cor.name(QColor::HexRgb).toUpper();
        return true;
    }
    case TTipoPedido::Valor:
    case TTipoPedido::Senha: {
        bool ok = false;
        const QString v = QInputDialog::getText(nullptr, p.titulo, p.rotulo,
                                                p.tipo == TTipoPedido::Senha ? QLineEdit::Password : QLineEdit::Normal,
                                                p.inicial, &ok);
        // Unlike the choosers, an accepted empty text still counts as an answer.
        if (ok)
            resposta = v;
        return ok;
    }
    }
    return false;
}

TTratadorDialogo& TratadorDialogo()
{
    // The statics are made on first use, so the default is in place before any Define call.
    static TTratadorDialogo t = DialogoPadrao;
    return t;
}

TTratadorPedidos& TratadorPedidos()
{
    static TTratadorPedidos t = PedidoPadrao;
    return t;
}

QString Pede(TTipoPedido tipo, const QString& titulo, const QString& rotulo, const QString& inicial)
{
    QString resposta;
    // A refusal and an empty answer both come back as an empty string.
    if (!TratadorPedidos()({tipo, titulo, rotulo, inicial}, resposta))
        return QString();
    return resposta;
}

TTratadorMensagens& Tratador()
{
    static TTratadorMensagens t = TratadorPadrao;
    return t;
}

bool Mostra(TTipoMensagem tipo, const QString& texto, const QString& titulo, bool padraoSim)
{
    // Mostra takes the text before the title; the handler takes them the other way round.
    return Tratador()(tipo, titulo, texto, padraoSim);
}

} // namespace

TTratadorMensagens DefineTratadorMensagens(TTratadorMensagens tratador)
{
    TTratadorMensagens anterior = Tratador();
    // An empty handler puts the default back rather than leaving no handler at all.
    Tratador() = tratador ? std::move(tratador) : TTratadorMensagens(TratadorPadrao);
    return anterior;
}

void MsgInformacao(const QString& texto, const QString& titulo) { Mostra(TTipoMensagem::Informacao, texto, titulo, true); }
void MsgAviso(const QString& texto, const QString& titulo)
{
    // Warnings and alerts get a fixed title when none is given; information and errors fall back
    // to the handler's default title.
    Mostra(TTipoMensagem::Aviso, texto, titulo.isEmpty() ? QStringLiteral("Aviso") : titulo, true);
}
void MsgAlerta(const QString& texto, const QString& titulo)
{
    Mostra(TTipoMensagem::Alerta, texto, titulo.isEmpty() ? QStringLiteral("Alerta") : titulo, true);
}
void MsgErro(const QString& texto, const QString& titulo) { Mostra(TTipoMensagem::Erro, texto, titulo, true); }
bool MsgPergunta(const QString& texto, const QString& titulo, bool padraoSim)
{
    return Mostra(TTipoMensagem::Pergunta, texto, titulo, padraoSim);
}

TTratadorDialogo DefineTratadorDialogos(TTratadorDialogo tratador)
{
    TTratadorDialogo anterior = TratadorDialogo();
    TratadorDialogo() = tratador ? std::move(tratador) : TTratadorDialogo(DialogoPadrao);
    return anterior;
}

int ExecutaDialogo(QDialog* dialogo)
{
    return TratadorDialogo()(dialogo);
}

TTratadorPedidos DefineTratadorPedidos(TTratadorPedidos tratador)
{
    TTratadorPedidos anterior = TratadorPedidos();
    TratadorPedidos() = tratador ? std::move(tratador) : TTratadorPedidos(PedidoPadrao);
    return anterior;
}

QString EscolheArquivoAbrir(const QString& titulo, const QString& pasta, const QString& filtro)
{
    // The filter travels in the label slot and the folder in the initial value.
    return Pede(TTipoPedido::ArquivoAbrir, titulo, filtro, pasta);
}

QString EscolheArquivoSalvar(const QString& titulo, const QString& arquivo, const QString& filtro)
{
    return Pede(TTipoPedido::ArquivoSalvar, titulo, filtro, arquivo);
}

QString EscolhePasta(const QString& titulo, const QString& pasta)
{
    return Pede(TTipoPedido::Pasta, titulo, QString(), pasta);
}

QString EscolheCor(const QString& titulo, const QString& inicial)
{
    return Pede(TTipoPedido::Cor, titulo, QString(), inicial);
}

bool PerguntaValor(const QString& titulo, const QString& rotulo, QString& valor, bool senha)
{
    QString resposta;
    // valor is both the initial text and the result; it is left unchanged when the prompt is
    // refused.
    if (!TratadorPedidos()({senha ? TTipoPedido::Senha : TTipoPedido::Valor, titulo, rotulo, valor}, resposta))
        return false;
    valor = resposta;
    return true;
}

TGravadorMensagens::TGravadorMensagens()
{
    // The recorder's dialog handler notes each dialog's object name and runs the dialog without
    // exec().
    m_dialogoAnterior = DefineTratadorDialogos([this](QDialog* dialogo) {
        dialogos << dialogo->objectName();
        // The dialog is shown (not modally) so that focus and key handling
        // behave as on screen while the script acts on it. The result is
        // caught from finished(), since a dialog may free itself on closing.
        QPointer<QDialog> vivo(dialogo);
        // Closing clears the attribute (and defers the delete); exec() frees
        // such a dialog before it returns, and so does this.
        const bool apagaAoFechar = dialogo->testAttribute(Qt::WA_DeleteOnClose);
        int resultado = QDialog::Rejected;
        const QMetaObject::Connection ligacao =
            QObject::connect(dialogo, &QDialog::finished, dialogo, [&resultado](int r) { resultado = r; });
        // The dialog's own result starts as Rejected, as resultado does.
        dialogo->setResult(QDialog::Rejected);
        dialogo->show();
        dialogo->activateWindow();
        // This lets the show and activation events be delivered before the script acts.
        QCoreApplication::processEvents();
        if (aoAbrirDialogo && vivo)
            aoAbrirDialogo(dialogo);
        // A dialog the script left open is rejected, which also sets resultado through finished.
        if (vivo && dialogo->isVisible())
            dialogo->reject();
        if (vivo) {
            // The connection writes to a local by reference, so it is cut before the local goes
            // away.
            QObject::disconnect(ligacao);
            if (apagaAoFechar)
                delete dialogo;
        }
        return resultado;
    });
    // Each request is recorded. Scripted answers are used in order, and an empty list or an empty
    // optional counts as a cancel.
    m_pedidoAnterior = DefineTratadorPedidos([this](const TPedido& pedido, QString& resposta) {
        pedidos.append(pedido);
        if (respostasTexto.isEmpty())
            return false;
        const std::optional<QString> r = respostasTexto.takeFirst();
        if (!r)
            return false;
        resposta = *r;
        return true;
    });
    m_anterior = DefineTratadorMensagens(
        [this](TTipoMensagem tipo, const QString& titulo, const QString& texto, bool padraoSim) {
            // Every message is recorded. A question takes the next scripted answer if there is
            // one; otherwise, like every other kind, it gets padraoSim.
            registros.append({tipo, titulo, texto});
            if (tipo == TTipoMensagem::Pergunta && !respostas.isEmpty())
                return respostas.takeFirst();
            return padraoSim;
        });
}

TGravadorMensagens::~TGravadorMensagens()
{
    // The handlers are restored in the reverse order of installation.
    DefineTratadorPedidos(m_pedidoAnterior);
    DefineTratadorDialogos(m_dialogoAnterior);
    DefineTratadorMensagens(m_anterior);
}

QStringList TGravadorMensagens::Textos() const
{
    QStringList t;
    // Only the texts, in the order they were shown.
    for (const Registro& r : registros)
        t << r.texto;
    return t;
}
