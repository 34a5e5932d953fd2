#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;

// Every message box of the system goes through these functions, so that a
// test can record them and script the answers instead of showing a dialog.
// This is also how a rule reports or asks the user something without a
// widget: it calls MsgAviso, MsgPergunta, PerguntaValor... and whatever
// handler the program installed answers. The handlers start plain (defined
// here, in the rules): a message goes to standard error and a question takes
// its default answer; file choosers and value prompts are cancelled and
// modal dialogs rejected. A program with screens installs the message boxes
// and dialogs at start (InstalaMensagensTela, core/ui/MensagensTela.h).

enum class TTipoMensagem { Informacao, Aviso, Alerta, Erro, Pergunta };

// Shows one message; for a question answers true for "Sim". For the other
// kinds the answer is ignored.
using TTratadorMensagens =
    std::function<bool(TTipoMensagem tipo, const QString& titulo, const QString& texto, bool padraoSim)>;

// Replaces the handler; answers the previous one. An empty handler restores
// the standard one (DefineTratadoresPadrao).
TTratadorMensagens DefineTratadorMensagens(TTratadorMensagens tratador);

// Without a title MsgAviso is captioned "Aviso" and MsgAlerta "Alerta", as
// the screens show them; the others take the program's name.
void MsgInformacao(const QString& texto, const QString& titulo = QString());
void MsgAviso(const QString& texto, const QString& titulo = QString());
void MsgAlerta(const QString& texto, const QString& titulo = QString());
void MsgErro(const QString& texto, const QString& titulo = QString());
// Yes/no question; padraoSim chooses the default button ("Sim" or "Não").
bool MsgPergunta(const QString& texto, const QString& titulo = QString(), bool padraoSim = true);
// Yes/no question whose default button is "Não".
inline bool MsgPerguntaNao(const QString& texto, const QString& titulo = QString())
{
    return MsgPergunta(texto, titulo, false);
}

// ---- Modal dialogs -------------------------------------------------------
// Screens never call QDialog::exec themselves: ExecutaDialogo shows the
// dialog modally through the current handler. The standard handler runs
// exec(); a test installs one that acts on the dialog (types, clicks) and
// answers its result without blocking.
using TTratadorDialogo = std::function<int(QDialog* dialogo)>;
TTratadorDialogo DefineTratadorDialogos(TTratadorDialogo tratador);
int ExecutaDialogo(QDialog* dialogo);

// ---- File choosers and value prompts --------------------------------------
enum class TTipoPedido { ArquivoAbrir, ArquivoSalvar, Pasta, Valor, Senha, Cor };

struct TPedido {
    TTipoPedido tipo;
    QString titulo;
    QString rotulo;  // prompt text (value), or the file filter (files)
    QString inicial; // starting folder/file, or the value shown at first
};

// Answers the chosen file/folder/value in resposta; false when cancelled.
using TTratadorPedidos = std::function<bool(const TPedido& pedido, QString& resposta)>;
TTratadorPedidos DefineTratadorPedidos(TTratadorPedidos tratador);

// Empty text when the user cancels.
QString EscolheArquivoAbrir(const QString& titulo, const QString& pasta = QString(), const QString& filtro = QString());
QString EscolheArquivoSalvar(const QString& titulo, const QString& arquivo = QString(), const QString& filtro = QString());
QString EscolhePasta(const QString& titulo, const QString& pasta = QString());
// Asks for a value; true and the typed text in valor when confirmed, valor
// unchanged otherwise. senha hides what is typed.
bool PerguntaValor(const QString& titulo, const QString& rotulo, QString& valor, bool senha = false);
// Asks for a colour; the answer is "#RRGGBB", empty when cancelled.
QString EscolheCor(const QString& titulo, const QString& inicial = QString());

// Records every message while it lives (and restores the previous handlers
// when it ends). Questions take the next scripted answer, else the default.
// File choosers and value prompts take the next scripted text (an absent one
// cancels). Each modal dialog opened goes to aoAbrirDialogo, which acts on it
// (and may call accept()/reject()); the dialog's result is answered without
// blocking. Without aoAbrirDialogo the dialog is rejected.
class TGravadorMensagens
{
public:
    struct Registro {
        TTipoMensagem tipo;
        QString titulo;
        QString texto;
    };

    TGravadorMensagens();
    ~TGravadorMensagens();
    TGravadorMensagens(const TGravadorMensagens&) = delete;
    TGravadorMensagens& operator=(const TGravadorMensagens&) = delete;

    QList<Registro> registros;
    QList<bool> respostas;

    QList<TPedido> pedidos;
    QList<std::optional<QString>> respostasTexto;

    QStringList dialogos; // objectName of every modal dialog opened
    std::function<void(QDialog*)> aoAbrirDialogo;

    QStringList Textos() const;

private:
    TTratadorMensagens m_anterior;
    TTratadorDialogo m_dialogoAnterior;
    TTratadorPedidos m_pedidoAnterior;
};

// The standard handlers, the ones a program starts with and an empty handler
// restores; they also become the current ones. An empty member keeps the
// plain handler of the rules. dialogoGravado is how a TGravadorMensagens
// runs a modal dialog (records it, shows it, lets aoAbrirDialogo act on it);
// without it a recorder rejects every dialog.
struct TTratadoresMensagens {
    TTratadorMensagens mensagens;
    TTratadorDialogo dialogos;
    TTratadorPedidos pedidos;
    std::function<int(TGravadorMensagens& gravador, QDialog* dialogo)> dialogoGravado;
};
void DefineTratadoresPadrao(const TTratadoresMensagens& tratadores);
