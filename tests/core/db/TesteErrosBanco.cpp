// What a user reads when the engine refuses a statement: one Portuguese
// sentence naming the field or the record, the engine's text only below it
// as a detail; and the column lengths the edits take their limits from.
#include "BaseTeste.h"

#include "core/Excecoes.h"
#include "core/db/DataSet.h"
#include "core/db/TamanhoColunas.h"
#include "core/db/DriverFirebird.h"
#include "core/db/ErrosBanco.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QFile>
#include <QProcess>
#include <functional>

class DbErrosBanco : public BaseTeste
{
protected:
    static void ExecutaEm(TConexao* c, const QString& sql)
    {
        TQueryBdeDbExpress q(c);
        q.SQL().SetText(sql);
        q.ExecSQL();
    }
    // The message of the error the action raises (empty when none).
    static QString Erro(const std::function<void()>& acao)
    {
        // Only EDatabaseError is caught; any other exception escapes and fails the test.
        try {
            acao();
        } catch (const EDatabaseError& e) {
            // The engine's own text is there, but only after the sentence.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("\n\nDetalhe: "))) << e.Message().toStdString();
            EXPECT_FALSE(FTextoServidor(e).isEmpty());
            // Keeps the part before the first "\n\nDetalhe: ", which is the Portuguese sentence
            // alone.
            return e.Message().section(QStringLiteral("\n\nDetalhe: "), 0, 0);
        }
        // When nothing is thrown the result is empty, so any comparison with an expected sentence
        // fails.
        return QString();
    }
};

TEST_F(DbErrosBanco, ErrosDoServidorEmPortugues)
{
    // A city '00001' with one client that uses it, so that deleting the city breaks a foreign key
    // and city '99999' is a reference to nothing.
    ExecutaEm(ZeZidivud.get(), QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE) values ('00001', 'X')"));
    ExecutaEm(ZeZidivud.get(), QStringLiteral("insert into CLIENTE (CODCLIENTE, CODCIDADE) values ('00000001', '00001')"));
    struct Caso {
        const char* sql;
        const char* mensagem;
    } casos[] = {
        {"insert into CADUSUA (USUARIO) values ('ADMIN')",
         "Já existe um registro com esta chave na tabela CADUSUA (USUARIO = 'ADMIN')."},
        {"delete from CIDADES where CODCIDADE = '00001'",
         "O registro (CODCIDADE = '00001') está em uso na tabela CLIENTE e não pode ser excluído nem ter a chave "
         "alterada."},
        {"insert into CLIENTE (CODCLIENTE, CODCIDADE) values ('00000002', '99999')",
         "O registro (CODCIDADE = '99999') da tabela CLIENTE refere-se a um cadastro que não existe."},
        {"insert into CADUSUA (USUARIO) values ('NOMEMUITOLONGO')",
         "O texto informado é maior do que o campo aceita (máximo de 10 caracteres, informados 14)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        // Each case must give exactly the sentence shown. For example, 'NOMEMUITOLONGO' has 14
        // characters against USUARIO's 10.
        EXPECT_EQ(Erro([&] { ExecutaEm(ZeZidivud.get(), QString::fromUtf8(c.sql)); }), QString::fromUtf8(c.mensagem));
    }
}

// A row written through a dataset or a writer: the too-long value's column
// is named (the engine does not name it).
TEST_F(DbErrosBanco, TextoLongoDemaisNomeiaOCampo)
{
    TTable t;
    t.SetConnection(ZeZidivud.get());
    t.TableName = QStringLiteral("CADUSUA");
    t.Open();
    t.Append();
    t.FieldByName(QStringLiteral("USUARIO")).SetAsString(QStringLiteral("NOVO"));
    t.FieldByName(QStringLiteral("ALFA")).SetAsString(QString(200, QLatin1Char('X')));
    // The limit is read from the schema rather than written into the test, so the expected
    // sentence follows the column's real length.
    const int tamanhoNome = FTamanhoColuna(ZeZidivud.get(), QStringLiteral("CADUSUA"), QStringLiteral("ALFA"));
    ASSERT_GT(tamanhoNome, 0);
    EXPECT_EQ(Erro([&] { t.Post(); }),
              QStringLiteral("O campo ALFA (tabela CADUSUA) aceita no máximo %1 caracteres; foram informados 200.")
                  .arg(tamanhoNome));
    // The failed Post must leave no row for 'NOVO'.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CADUSUA where USUARIO = 'NOVO'")).toInt(), 0);
}

// A long text bound as a parameter: the characters the user gave are
// counted (the engine reports a length of its own for long values).
TEST_F(DbErrosBanco, TextoLongoEmParametroContaOsCaracteres)
{
    const int maximo = FTamanhoColuna(ZeZidivud.get(), QStringLiteral("CADUSUA"), QStringLiteral("ALFA"));
    ASSERT_GT(maximo, 0);
    // Each character is ç (U+00E7), which takes two bytes in UTF-8. The sentence must report the
    // characters the user gave; for 300 of them that is "informados 300", not 600.
    for (int tamanho : {maximo + 1, 300, 10000}) {
        SCOPED_TRACE(tamanho);
        EXPECT_EQ(Erro([&] {
                      TQueryBdeDbExpress q(ZeZidivud.get());
                      q.SQL().SetText(QStringLiteral("update CADUSUA set ALFA = :PALFA where USUARIO = 'ADMIN'"));
                      q.ParamByName(QStringLiteral("PALFA")).SetAsString(QString(tamanho, QChar(0x00E7)));
                      q.ExecSQL();
                  }),
                  QStringLiteral("O texto informado é maior do que o campo aceita (máximo de %1 caracteres, informados %2).")
                      .arg(maximo)
                      .arg(tamanho));
    }
}

// Another terminal holds the row: the user is told so, not "deadlock".
TEST_F(DbErrosBanco, RegistroPresoPorOutroTerminal)
{
    const int espera = DefineEsperaTrava(0);
    zeZidivudFinanceiro->StartTransaction();
    ExecutaEm(zeZidivudFinanceiro.get(), QStringLiteral("update CADUSUA set ALFA = ALFA where USUARIO = 'ADMIN'"));
    const QString mensagem =
        Erro([&] { ExecutaEm(ZeZidivud.get(), QStringLiteral("update CADUSUA set ALFA = 'X' where USUARIO = 'ADMIN'")); });
    // The rollback and the restored wait come before the checks, so the row is free again whatever
    // the checks find.
    zeZidivudFinanceiro->Rollback();
    DefineEsperaTrava(espera);
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O registro"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("está sendo alterado por outro usuário ou terminal")))
        << mensagem.toStdString();
}

// A database marked read-only (as a copy from a backup medium may be): the
// refused write says why in Portuguese, not only in the engine's detail.
TEST_F(DbErrosBanco, BancoSomenteLeituraDizPorQue)
{
    const QString arquivo = PastaTemporaria() + QStringLiteral("/somente-leitura.fdb");
    ASSERT_TRUE(QFile::copy(CaminhoTemplate(), arquivo));
    QProcess gfix;
    // The template is copied and gfix marks the copy read-only, so the template itself is never
    // changed.
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-mode"), QStringLiteral("read_only"), QStringLiteral("-user"),
                                        QStringLiteral("SYSDBA"), arquivo});
    ASSERT_TRUE(gfix.waitForFinished(60000));
    // A non-zero exit stops the test and shows gfix's error output.
    ASSERT_EQ(gfix.exitCode(), 0) << gfix.readAllStandardError().toStdString();
    TSQLConnection leitura(QStringLiteral("ZeZidivudSomenteLeitura"));
    leitura.Configura(arquivo, UsuarioBanco(), SenhaBanco());
    leitura.Open();
    EXPECT_EQ(Erro([&] { ExecutaEm(&leitura, QStringLiteral("update CADUSUA set ALFA = 'X' where USUARIO = 'ADMIN'")); }),
              QStringLiteral("O banco de dados está marcado como somente leitura e não aceita gravações; o "
                             "responsável pelo banco deve liberá-lo para leitura e gravação."));
    leitura.Close();
}

// Texts the engine gives where a test cannot bring the case about (a
// server gone, an exception of our own procedures).
TEST(ErrosBanco, TextosDoServidor)
{
    // texto is the engine's text, codigo its SQL code, and resumo the sentence that must come out
    // of it.
    struct Caso {
        const char* texto;
        const char* codigo;
        const char* resumo;
    } casos[] = {
        {"Error writing data to the connection.\nsend_packet/send", "-902",
         "A conexão com o banco de dados foi perdida. Verifique a rede ou o servidor e entre novamente no sistema."},
        {"connection shutdown", "-902",
         "A conexão com o banco de dados foi perdida. Verifique a rede ou o servidor e entre novamente no sistema."},
        {"Unable to complete network request to host \"srv\".", "-902",
         "A conexão com o banco de dados foi perdida. Verifique a rede ou o servidor e entre novamente no sistema."},
        {"lock time-out on wait transaction\ndeadlock\nupdate conflicts with concurrent update", "-901",
         "O registro está sendo alterado por outro usuário ou terminal. Tente novamente."},
        {"exception 3\nE_SALDO\nSaldo insuficiente para a baixa.\nAt procedure 'BAIXA' line: 10, col: 5", "-836",
         "Saldo insuficiente para a baixa."},
        {"validation error for column \"TANQUES\".\"CODPROD\", value \"*** null ***\"", "-625",
         "O campo CODPROD (tabela TANQUES) deve ser preenchido."},
        {"attempted update on read-only database", "-817",
         "O banco de dados está marcado como somente leitura e não aceita gravações; o responsável pelo banco deve "
         "liberá-lo para leitura e gravação."},
        {"I/O error during \"open O_RDWR\" operation for file \"/dados/DUDORER.FDB\"\nError while trying to open "
         "file\nRead-only file system", "-902",
         "Não foi possível abrir o banco de dados: o arquivo ou o disco em que ele está não permite gravação."},
        {"I/O error during \"open\" operation for file \"/dados/DUDORER.FDB\"\nError while trying to open file\n"
         "Permission denied", "-902",
         "Não foi possível abrir o banco de dados: o arquivo ou o disco em que ele está não permite gravação."},
        {"something the engine never said before", "-1", "O banco de dados recusou a operação."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // The three connection-loss texts give the same sentence. A procedure exception gives only
        // its own message line, without the "exception", name and "At procedure" lines. A text
        // that matches nothing gives the generic sentence.
        EXPECT_EQ(FResumoErroBanco(QString::fromUtf8(c.texto), QString::fromLatin1(c.codigo)), QString::fromUtf8(c.resumo));
        // The full message is the summary sentence, the "\n\nDetalhe: " separator, then the
        // engine's text unchanged. This is the shape that DbErrosBanco::Erro splits.
        EXPECT_EQ(FMensagemErroBanco(QString::fromUtf8(c.texto), QString::fromLatin1(c.codigo)),
                  QString::fromUtf8(c.resumo) + QStringLiteral("\n\nDetalhe: ") + QString::fromUtf8(c.texto));
    }
}

TEST_F(DbErrosBanco, TamanhoDasColunasDeTexto)
{
    // Lower-case table and column names still give 10, so the lookup does not depend on the case
    // of the names.
    EXPECT_EQ(FTamanhoColuna(ZeZidivud.get(), QStringLiteral("cadusua"), QStringLiteral("usuario")), 10);
    EXPECT_EQ(FTamanhoColuna(ZeZidivud.get(), QStringLiteral("TANQUES"), QStringLiteral("DESCRICAO")), 30);
    EXPECT_EQ(FTamanhoColuna(ZeZidivud.get(), QStringLiteral("GRADE"), QStringLiteral("DESCRICAO")), 15);
    // Both CAPACIDADE and a column that does not exist give 0 rather than an error. This is why
    // the tests above first require a length greater than 0.
    EXPECT_EQ(FTamanhoColuna(ZeZidivud.get(), QStringLiteral("TANQUES"), QStringLiteral("CAPACIDADE")), 0);
    EXPECT_EQ(FTamanhoColuna(ZeZidivud.get(), QStringLiteral("TANQUES"), QStringLiteral("NAOEXISTE")), 0);
}
