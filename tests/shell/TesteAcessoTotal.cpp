// The full-access code comes from the settings, in one place: cleared there,
// no screen grants full access any more, neither to the old code nor to a
// user with no code at all.
#include "CadastroTeste.h"

#include "core/Acessos.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "shell/admin/CadUsua.h"

#include <QSettings>
#include <QTemporaryDir>

class AcessoTotal : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        LoginContext().Sistema = QStringLiteral("ZUZ");
        DefinePastaPrograma(m_programa.path());
        Executa(QStringLiteral("insert into CADUSUA (USUARIO, ALFA) values ('GERENTE1', '48736')"));
        Executa(QStringLiteral("insert into CADUSUA (USUARIO, ALFA) values ('CAIXA1', '')"));
    }
    void TearDown() override
    {
        DefinePastaPrograma(QString());
        CadastroTeste::TearDown();
    }
    // nullptr: the key is absent (the default code holds).
    void DefineCodigo(const char* codigo)
    {
        QSettings ini(m_programa.filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
        if (codigo)
            ini.setValue(QStringLiteral("Acesso/CodigoAcessoTotal"), QString::fromLatin1(codigo));
        else
            ini.remove(QStringLiteral("Acesso/CodigoAcessoTotal"));
        ini.sync();
    }
    QTemporaryDir m_programa;
};

TEST_F(AcessoTotal, CodigoApagadoNaConfiguracaoNaoDaAcessoEmLugarNenhum)
{
    struct Caso {
        const char* nome;
        const char* codigo;
        bool gerenteTotal;
    } casos[] = {
        {"código padrão", nullptr, true},
        {"código apagado", "", false},
        {"outro código", "999", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        DefineCodigo(c.codigo);
        EXPECT_EQ(FAlfaAcessoTotal(QStringLiteral("48736")), c.gerenteTotal);
        // A user with no code never has full access, whatever the setting.
        EXPECT_FALSE(FAlfaAcessoTotal(QString()));
        TAcessos acessos;
        acessos.Carrega(ZeZidivud.get(), QStringLiteral("GERENTE1"), QStringLiteral("48736"), {QStringLiteral("FCdProd")});
        EXPECT_EQ(acessos.Nivel(QStringLiteral("FCdProd")), c.gerenteTotal ? QStringLiteral("3") : QStringLiteral("0"));
        acessos.Carrega(ZeZidivud.get(), QStringLiteral("CAIXA1"), QString(), {QStringLiteral("FCdProd")});
        EXPECT_EQ(acessos.Nivel(QStringLiteral("FCdProd")), QStringLiteral("0"));

        // The users' register shows it as the sign-on takes it.
        TGravadorMensagens mensagens;
        TTelaTeste<TCadUsua> t;
        t.f = new TCadUsua;
        t.f->show();
        t.Tecla(Qt::Key_F3);
        t.Preenche("Usuario", QStringLiteral("gerente1"));
        t.Enter();
        EXPECT_EQ(t.Campo("AcessoTotal")->text(), c.gerenteTotal ? QStringLiteral("S") : QStringLiteral("N"));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
