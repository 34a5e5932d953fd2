/*
 * Keeps one process-wide set of current handlers for messages, modal dialogs and prompts, plus the
 * standard set an empty handler falls back to. Every public helper calls the current handler.
 * DefineTratadoresPadrao replaces both sets. Each DefineTratador* swaps one current handler and
 * answers the previous one; TGravadorMensagens uses that to install recording handlers in its
 * constructor and put the old ones back in its destructor. Until a program installs its own,
 * messages go to standard error and prompts and dialogs are refused.
 */
#include "core/Mensagens.h"

#include <QStringList>
#include <cstdio>

namespace {

// The plain handlers: no widget, nobody to ask.
bool MensagemSemTela(TTipoMensagem, const QString&, const QString& texto, bool padraoSim)
{
    // Kind and title are dropped; the reply is the default, so a question takes padraoSim.
    std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
    return padraoSim;
}

int DialogoSemTela(QDialog*)
{
    return 0; // QDialog::Rejected
}

bool PedidoSemTela(const TPedido&, QString&)
{
    return false;
}

// padrao is what an empty handler restores; the current three start equal to it.
struct TEstadoMensagens {
    TTratadoresMensagens padrao{MensagemSemTela, DialogoSemTela, PedidoSemTela, {}};
    TTratadorMensagens mensagens = MensagemSemTela;
    TTratadorDialogo dialogos = DialogoSemTela;
    TTratadorPedidos pedidos = PedidoSemTela;
};

TEstadoMensagens& EstadoMensagens()
{
    static TEstadoMensagens e;
    return e;
}

bool MostraMensagem(TTipoMensagem tipo, const QString& texto, const QString& titulo, bool padraoSim)
{
    // The public helpers take (texto, titulo), but a handler receives titulo before texto.
    return EstadoMensagens().mensagens(tipo, titulo, texto, padraoSim);
}

QString PedeAoUsuario(TTipoPedido tipo, const QString& titulo, const QString& rotulo, const QString& inicial)
{
    QString resposta;
    // A refused prompt answers empty text whatever the handler left in resposta.
    if (!EstadoMensagens().pedidos({tipo, titulo, rotulo, inicial}, resposta))
        return QString();
    return resposta;
}

} // namespace

void DefineTratadoresPadrao(const TTratadoresMensagens& tratadores)
{
    TEstadoMensagens& e = EstadoMensagens();
    // An empty member falls back to the plain handler, so neither the standard nor the current
    // handlers are ever empty.
    e.padrao.mensagens = tratadores.mensagens ? tratadores.mensagens : TTratadorMensagens(MensagemSemTela);
    e.padrao.dialogos = tratadores.dialogos ? tratadores.dialogos : TTratadorDialogo(DialogoSemTela);
    e.padrao.pedidos = tratadores.pedidos ? tratadores.pedidos : TTratadorPedidos(PedidoSemTela);
    // Copied as given and may stay empty; recorders then reject dialogs.
    e.padrao.dialogoGravado = tratadores.dialogoGravado;
    e.mensagens = e.padrao.mensagens;
    e.dialogos = e.padrao.dialogos;
    e.pedidos = e.padrao.pedidos;
}

TTratadorMensagens DefineTratadorMensagens(TTratadorMensagens tratador)
{
    TEstadoMensagens& e = EstadoMensagens();
    TTratadorMensagens anterior = e.mensagens;
    e.mensagens = tratador ? std::move(tratador) : e.padrao.mensagens;
    return anterior;
}

void MsgInformacao(const QString& texto, const QString& titulo)
{
    MostraMensagem(TTipoMensagem::Informacao, texto, titulo, true);
}
void MsgAviso(const QString& texto, const QString& titulo)
{
    MostraMensagem(TTipoMensagem::Aviso, texto, titulo.isEmpty() ? QStringLiteral("Aviso") : titulo, true);
}
void MsgAlerta(const QString& texto, const QString& titulo)
{
    MostraMensagem(TTipoMensagem::Alerta, texto, titulo.isEmpty() ? QStringLiteral("Alerta") : titulo, true);
}
// MsgInformacao and MsgErro pass the title on unchanged, even when empty.
void MsgErro(const QString& texto, const QString& titulo) { MostraMensagem(TTipoMensagem::Erro, texto, titulo, true); }
bool MsgPergunta(const QString& texto, const QString& titulo, bool padraoSim)
{
    return MostraMensagem(TTipoMensagem::Pergunta, texto, titulo, padraoSim);
}

TTratadorDialogo DefineTratadorDialogos(TTratadorDialogo tratador)
{
    TEstadoMensagens& e = EstadoMensagens();
    TTratadorDialogo anterior = e.dialogos;
    e.dialogos = tratador ? std::move(tratador) : e.padrao.dialogos;
    return anterior;
}

int ExecutaDialogo(QDialog* dialogo)
{
    return EstadoMensagens().dialogos(dialogo);
}

TTratadorPedidos DefineTratadorPedidos(TTratadorPedidos tratador)
{
    TEstadoMensagens& e = EstadoMensagens();
    TTratadorPedidos anterior = e.pedidos;
    e.pedidos = tratador ? std::move(tratador) : e.padrao.pedidos;
    return anterior;
}

QString EscolheArquivoAbrir(const QString& titulo, const QString& pasta, const QString& filtro)
{
    // The filter travels in rotulo and the starting folder in inicial.
    return PedeAoUsuario(TTipoPedido::ArquivoAbrir, titulo, filtro, pasta);
}

QString EscolheArquivoSalvar(const QString& titulo, const QString& arquivo, const QString& filtro)
{
    return PedeAoUsuario(TTipoPedido::ArquivoSalvar, titulo, filtro, arquivo);
}

QString EscolhePasta(const QString& titulo, const QString& pasta)
{
    return PedeAoUsuario(TTipoPedido::Pasta, titulo, QString(), pasta);
}

QString EscolheCor(const QString& titulo, const QString& inicial)
{
    return PedeAoUsuario(TTipoPedido::Cor, titulo, QString(), inicial);
}

bool PerguntaValor(const QString& titulo, const QString& rotulo, QString& valor, bool senha)
{
    QString resposta;
    // valor is shown as the initial text and is overwritten only on confirmation.
    if (!EstadoMensagens().pedidos({senha ? TTipoPedido::Senha : TTipoPedido::Valor, titulo, rotulo, valor}, resposta))
        return false;
    valor = resposta;
    return true;
}

TGravadorMensagens::TGravadorMensagens()
{
    // Looks up dialogoGravado at each call, so a later DefineTratadoresPadrao still applies;
    // without it the answer is 0.
    m_dialogoAnterior = DefineTratadorDialogos([this](QDialog* dialogo) {
        const auto& executa = EstadoMensagens().padrao.dialogoGravado;
        return executa ? executa(*this, dialogo) : 0;
    });
    // Every prompt is recorded before it is answered; an empty queue or a std::nullopt entry
    // cancels it.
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
            // Every message is recorded, but only questions consume scripted answers, one each,
            // then take their default.
            registros.append({tipo, titulo, texto});
            if (tipo == TTipoMensagem::Pergunta && !respostas.isEmpty())
                return respostas.takeFirst();
            return padraoSim;
        });
}

TGravadorMensagens::~TGravadorMensagens()
{
    // Restores in reverse order of installation; nested recorders come back right only when they
    // end in reverse order of creation.
    DefineTratadorPedidos(m_pedidoAnterior);
    DefineTratadorDialogos(m_dialogoAnterior);
    DefineTratadorMensagens(m_anterior);
}

QStringList TGravadorMensagens::Textos() const
{
    QStringList t;
    for (const Registro& r : registros)
        t << r.texto;
    return t;
}
