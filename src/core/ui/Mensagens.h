#pragma once

#include <QList>
#include <QString>
#include <functional>

// Every message box of the system goes through these functions, so that a
// test can record them and script the answers instead of showing a dialog.

enum class TTipoMensagem { Informacao, Aviso, Alerta, Erro, Pergunta };

// Shows one message; for a question answers true for "Sim". For the other
// kinds the answer is ignored.
using TTratadorMensagens =
    std::function<bool(TTipoMensagem tipo, const QString& titulo, const QString& texto, bool padraoSim)>;

// Replaces the handler; answers the previous one. An empty handler restores
// the standard one (a message box, or standard error without a GUI).
TTratadorMensagens DefineTratadorMensagens(TTratadorMensagens tratador);

void MsgInformacao(const QString& texto, const QString& titulo = QString());
void MsgAviso(const QString& texto, const QString& titulo = QString());
void MsgAlerta(const QString& texto, const QString& titulo = QString());
void MsgErro(const QString& texto, const QString& titulo = QString());
bool MsgPergunta(const QString& texto, const QString& titulo = QString(), bool padraoSim = true);

// Records every message while it lives (and restores the previous handler
// when it ends). Questions take the next scripted answer, else the default.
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

    QStringList Textos() const;

private:
    TTratadorMensagens m_anterior;
};
