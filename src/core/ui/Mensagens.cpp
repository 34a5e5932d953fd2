#include "core/ui/Mensagens.h"

#include <QApplication>
#include <QMessageBox>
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
    case TTipoMensagem::Pergunta:
        return QMessageBox::question(nullptr, caption, texto, QMessageBox::Yes | QMessageBox::No,
                                     padraoSim ? QMessageBox::Yes : QMessageBox::No)
            == QMessageBox::Yes;
    }
    return padraoSim;
}

TTratadorMensagens& Tratador()
{
    static TTratadorMensagens t = TratadorPadrao;
    return t;
}

bool Mostra(TTipoMensagem tipo, const QString& texto, const QString& titulo, bool padraoSim)
{
    return Tratador()(tipo, titulo, texto, padraoSim);
}

} // namespace

TTratadorMensagens DefineTratadorMensagens(TTratadorMensagens tratador)
{
    TTratadorMensagens anterior = Tratador();
    Tratador() = tratador ? std::move(tratador) : TTratadorMensagens(TratadorPadrao);
    return anterior;
}

void MsgInformacao(const QString& texto, const QString& titulo) { Mostra(TTipoMensagem::Informacao, texto, titulo, true); }
void MsgAviso(const QString& texto, const QString& titulo) { Mostra(TTipoMensagem::Aviso, texto, titulo, true); }
void MsgAlerta(const QString& texto, const QString& titulo) { Mostra(TTipoMensagem::Alerta, texto, titulo, true); }
void MsgErro(const QString& texto, const QString& titulo) { Mostra(TTipoMensagem::Erro, texto, titulo, true); }
bool MsgPergunta(const QString& texto, const QString& titulo, bool padraoSim)
{
    return Mostra(TTipoMensagem::Pergunta, texto, titulo, padraoSim);
}

TGravadorMensagens::TGravadorMensagens()
{
    m_anterior = DefineTratadorMensagens(
        [this](TTipoMensagem tipo, const QString& titulo, const QString& texto, bool padraoSim) {
            registros.append({tipo, titulo, texto});
            if (tipo == TTipoMensagem::Pergunta && !respostas.isEmpty())
                return respostas.takeFirst();
            return padraoSim;
        });
}

TGravadorMensagens::~TGravadorMensagens()
{
    DefineTratadorMensagens(m_anterior);
}

QStringList TGravadorMensagens::Textos() const
{
    QStringList t;
    for (const Registro& r : registros)
        t << r.texto;
    return t;
}
