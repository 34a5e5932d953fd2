#pragma once

// What every register-screen test shares: the copy of the template database
// with the screens' main connection on it, a signed-on user of branch "01",
// and the program-wide settings a test may change (access levels, the
// listing's executor, the login context) put back as they were at the end.
#include "BaseTeste.h"
#include "TelaTeste.h"

#include "core/LoginContext.h"
#include "core/ui/FrmBasico.h"
#include "core/ui/FrmCadastroBasico.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

class CadastroTeste : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        m_login = LoginContext();
        TFrmBasico::DefineConexaoPrincipal(ZeZidivud.get());
        LoginContext().Usuario = QStringLiteral("ADMIN");
        LoginContext().CodEmpresa = QStringLiteral("01");
    }
    void TearDown() override
    {
        DefineFuncaoNivelAcesso(nullptr);
        TFrmCadastroBasico::DefineExecutorLista(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LoginContext() = m_login;
        TFrmBasico::DefineConexaoPrincipal(nullptr);
        BaseTeste::TearDown();
    }
    // Every form answers this access level until the test ends.
    static void NivelDeAcesso(const QString& nivel)
    {
        DefineFuncaoNivelAcesso([nivel](const QString&) { return nivel; });
    }

    // The listing of the report saved under this name goes, 60 lines a page,
    // to a file of the test's folder (read back by Listagem).
    void ListagemEmArquivo(const QString& nomeRelatorio)
    {
        Executa(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, NUMERORELATORIO, TAMANHOFORM, "
                               "LINHASCABECALHO, LINHASRODAPE, PORTA, IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, "
                               "ESTILOWINDOWS, PAISAGEM, TAMFONTEWIN, ZOOM) values ('ZUZ', :P1, '*DEFAULT*', '0', 60, "
                               "0, 0, :P2, 'pfEpson9pinos', '', 'F', 'F', 'F', 'F', 'F', 0, 0)"),
                {nomeRelatorio, ArquivoListagem()});
    }
    QString ArquivoListagem() const { return QDir(PastaTemporaria()).filePath(QStringLiteral("listagem.prn")); }
    QByteArray Listagem() const
    {
        QFile arquivo(ArquivoListagem());
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

private:
    TLoginContext m_login;
};
