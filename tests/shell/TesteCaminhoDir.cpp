// Caminho.Dir holding something that is no database path (random bytes,
// control characters, a "host" that is no host name) is reported as such,
// and the user decides on the previous database, as for a path that fails.
#include "BaseTeste.h"

#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/ui/FormRegistry.h"
#include "shell/ConfigConexao.h"
#include "shell/MenuPrin.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

// FMotivoCaminhoInvalido returns an empty reason for a usable line and a non-empty one otherwise.
// Local, relative, server, server with port and drive-letter paths pass, and the three malformed
// lines fail.
TEST(CaminhoDir, ConteudoQueNaoEhCaminho)
{
    QByteArray aleatorio(64, '\0');
    // The fixed seed 7 gives the same 64 bytes on every run.
    QRandomGenerator gerador(7);
    for (char& c : aleatorio)
        c = char(gerador.bounded(256));
    // Replacing newlines keeps the random bytes as one line.
    aleatorio.replace('\n', 'x');
    struct Caso {
        const char* nome;
        QByteArray linha;
        bool valido;
    } casos[] = {
        {"arquivo local", "/var/db/LOJA.FDB", true},
        {"relativo", "base/LOJA.FDB", true},
        {"servidor", "servidor:/srv/DUDORER.FDB", true},
        {"servidor e porta", "servidor.local/3050:/srv/DUDORER.FDB", true},
        {"unidade", "C:/dados/DUDORER.FDB", true},
        {"bytes aleatórios", aleatorio, false},
        {"caractere de controle", QByteArray("/var/db/\x01LOJA.FDB"), false},
        {"servidor inválido", "lixo @#$:/srv/x.fdb", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TConfigConexao::FMotivoCaminhoInvalido(c.linha).isEmpty(), c.valido);
    }
}

class CaminhoDirInvalido : public BaseTeste
{
};

// A Caminho.Dir holding bytes that are no path is read, marked invalid with its reason, and that
// reason then reaches the user's question.
TEST_F(CaminhoDirInvalido, UsuarioSabeQueOArquivoNaoTemUmCaminho)
{
    QTemporaryDir programa;
    DefinePastaPrograma(programa.path());
    {
        QFile f(programa.filePath(QStringLiteral("Caminho.Dir")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The explicit length writes all ten bytes of the literal, instead of stopping at the
        // first zero byte.
        f.write(QByteArray("\xF3\x9A\x00\x11\xFF:\x80\x81zz", 10));
    }
    TConfigConexao cfg = TConfigConexao::Le();
    // The program folder is reset right after reading, so nothing later reads the temporary one.
    DefinePastaPrograma(QString());
    EXPECT_TRUE(cfg.caminhoDirInformado);
    EXPECT_TRUE(cfg.caminhoDirInvalido.contains(QStringLiteral("não contém um caminho de banco de dados válido")))
        << cfg.caminhoDirInvalido.toStdString();
    // The alternative is the working test database, so the only way out is the fallback question.
    cfg.alternativa = {Banco(), UsuarioBanco(), SenhaBanco()};

    FormRegistry registro;
    TGravadorMensagens mensagens;
    // Answering No to the fallback question makes Conecta return false.
    mensagens.respostas = {false};
    {
        TMenuPrin menu(registro, cfg);
        EXPECT_FALSE(menu.Conecta());
    }
    // Exactly one message is expected. It carries "Motivo: O arquivo" with the invalid-path
    // reason, and does not contain "perdida".
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_TRUE(mensagens.registros[0].texto.contains(QStringLiteral("Motivo: O arquivo ")))
        << mensagens.registros[0].texto.toStdString();
    EXPECT_TRUE(mensagens.registros[0].texto.contains(QStringLiteral("não contém um caminho de banco de dados válido")));
    EXPECT_FALSE(mensagens.registros[0].texto.contains(QStringLiteral("perdida")));
}
