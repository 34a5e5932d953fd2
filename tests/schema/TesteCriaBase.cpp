// Database creation: the first rows, refusal of an existing file, and
// nothing left behind when creation fails.
#include "BaseTeste.h"

#include "core/Excecoes.h"
#include "core/Senhas.h"
#include "core/db/QueryBdeDbExpress.h"
#include "schema/SubstituiPasso.h"
#include "schema/CarregaBase.h"
#include "schema/CriaBase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <QThread>
#include <unistd.h>

class CriaBase : public BaseTeste
{
};

TEST_F(CriaBase, PrimeirasLinhas)
{
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from SCRIPTS where SCRIPT = 'ATUALIZANDO BANCO 9.03A'")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select NOMEEMPRESA from FILIAIS where CODEMPRESA = '01'")).toString(), QStringLiteral("MATRIZ"));
    const QString senha = Valor(QStringLiteral("select SENHA from CADUSUA where USUARIO = 'ADMIN'")).toString();
    EXPECT_TRUE(FVerificaSenha(SenhaAdmin(), senha));
    EXPECT_FALSE(senha.contains(SenhaAdmin()));
    for (const char* t : {"PARACAD", "PARAFAT", "PARAPESQ", "PARAPOSTO"})
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).toInt(), 1) << t;
    EXPECT_EQ(Valor(QStringLiteral("select ANOBASE from PARACAD")).toInt(), 50);
    EXPECT_EQ(Valor(QStringLiteral("select USARLOG from PARACAD")).toString(), QStringLiteral("N"));
    // Dialect 3, UTF8 text.
    EXPECT_EQ(Valor(QStringLiteral("select mon$sql_dialect from mon$database")).toInt(), 3);
    EXPECT_EQ(Valor(QStringLiteral("select trim(rdb$character_set_name) from rdb$database")).toString(), QStringLiteral("UTF8"));
    EXPECT_EQ(Valor(QStringLiteral("select SUBSTR('ABCDEF', 2, 4) from rdb$database")).toString(), QStringLiteral("BCD"));
}

// What a station needs to register and sell without touching the database
// by hand.
TEST_F(CriaBase, BaseNovaProntaParaUso)
{
    EXPECT_EQ(Valor(QStringLiteral("select DECIMAISPRECOSPRODUTO from PARAFAT")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select NUMERARPDVAUTO from PARAFAT")).toString(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select DECIMAISPRECOCUSTO from PARACAD")).toInt(), 2);
    // Origins 0 to 8 with the eleven taxations each.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CST")).toInt(), 99);
    for (const char* cst : {"000", "010", "020", "030", "040", "041", "050", "051", "060", "070", "090", "260", "860"})
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from CST where CODTRIBUT = :P1"), {QString::fromLatin1(cst)}).toInt(), 1) << cst;
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from CST where CODTRIBUT = '060'")).toString(),
              QStringLiteral("ICMS COBRADO ANTERIORMENTE POR SUBSTITUICAO TRIBUTARIA - NACIONAL"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ESTADOS")).toInt(), 27);
    EXPECT_EQ(Valor(QStringLiteral("select list(ESTADO, '') from (select ESTADO from ESTADOS where ESTADO in "
                                   "('SP', 'DF', 'TO', 'AC') order by ESTADO)")).toString(),
              QStringLiteral("ACDFSPTO"));
    EXPECT_EQ(Valor(QStringLiteral("select CHAVE1 || '|' || CHAVE2 || '|' || CHAVE3 from PARAPESQ")).toString(),
              QStringLiteral("Código Produto|Referência|Referência Fabricante"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PARAPESQ")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select list(CODEMPRESA || ':' || coalesce(GRUPOCOMBUSTIVEL, '') || ':' || IMPORTAPEDIDO "
                                   "|| USAPREVENDA || IMPORTAORCAMENTO) from PARAMECF")).toString(),
              QStringLiteral("01::NNN"));
}

// The branch's cash balance is started at creation (0 on the creation day):
// the first shift closing has a balance to post its cash to.
TEST_F(CriaBase, SaldoDeCaixaDaFilialIniciado)
{
    EXPECT_EQ(Valor(QStringLiteral("select list(CODEMPRESA || ':' || cast(SALDO as integer) || ':' || "
                                   "cast(SALDOINICIAL as integer)) from SALDOST")).toString(),
              QStringLiteral("01:0:0"));
    EXPECT_TRUE(Valor(QStringLiteral("select count(*) from SALDOST where cast(DATASALDO as date) <= current_date")).toInt() == 1);
}

// The branch's invoice counter is there from creation, at 0: the invoice
// emission of a new station has a number to draw, and its first is 00000001.
TEST_F(CriaBase, NumeracaoDeNotaDaFilialIniciada)
{
    EXPECT_EQ(Valor(QStringLiteral("select list(CODEMPRESA || ':' || NUMNF) from NUMERNF")).toString(),
              QStringLiteral("01:00000000"));
}

// A new station does not start from empty payment terms and operation types:
// the at-sight term, and one sale, one purchase and one type for the NF of
// goods already sold on coupon, marked as examples, with their CFOPs (within
// and outside the state), ready for the sales screen, the purchase entry and
// the invoice.
TEST_F(CriaBase, PrazoATiposDeOperacaoDeExemplo)
{
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPRAZO || '|' || DESCRICAO || '|' || NUMPARCELAS || '|' || PRAZO1 || '|' "
                                   "|| cast(PERCENT1 as integer) || '|' || TIPOVENDA) from CONDPAG")).toString(),
              QStringLiteral("000|À VISTA|0|0|0|0"));
    const QString colunas = QStringLiteral(
        "CODOPER || '|' || DESCRICAO || '|' || TPOPERACAO || '|' || ATIVO || '|' || NOP || '|' || NOP2 || '|' || "
        "ATUALEST || GERAREC || GERAPAGAR || MAPAVENDA || MAPACOMPRAS || DEVVENDA || DEVCMP || GERACTB || '|' || "
        "GERALIVROS || GERALIVROIPI || '|' || INTBAN || INTCXA || INTPREDATA");
    EXPECT_EQ(Valor(QStringLiteral("select list(%1, ';') from (select * from CDOPERC order by CODOPER)").arg(colunas))
                  .toString(),
              QStringLiteral("001|VENDA (EXEMPLO)|2|S|5102/6102|    /    |SSNSNNNN|12|111;"
                             "002|COMPRA (EXEMPLO)|9|S|1102/2102|    /    |SNSNSNNN|12|111;"
                             "003|NF DE CUPOM (EXEMPLO)|2|S|5929/6929|    /    |NNNNNNNN|22|111"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CFOP || ':' || ENTRADASAIDA || PROCEDENCIA, ' ') from "
                                   "(select * from CFOP order by CFOP)")).toString(),
              QStringLiteral("1102:00 2102:01 5102:10 5929:10 6102:11 6929:11"));
}

// The two example operations are operations with ICMS (the box "ICMS" of
// the operation-type register checked), with the base as the products
// give it ("Altera Base ICMS" unchecked).
TEST_F(CriaBase, TiposDeOperacaoDeExemploComIcms)
{
    EXPECT_EQ(Valor(QStringLiteral("select list(CODOPER || ':' || ICMS || BASEICM, ' ') from "
                                   "(select * from CDOPERC order by CODOPER)")).toString(),
              QStringLiteral("001:SN 002:SN 003:SN"));
}

// The hidden work files of creations whose process is gone are removed; one
// of a running process stays.
TEST_F(CriaBase, RemoveTemporariosDeCriacoesInterrompidas)
{
    if (ModoServidor())
        GTEST_SKIP() << "criação é testada no modo embutido";
    // A process that has ended: its id is free.
    QProcess p;
    p.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(p.waitForFinished());
    const qint64 morto = p.processId() > 0 ? p.processId() : 999999;
    const QString alvo = PastaTemporaria() + QStringLiteral("/restos/NOVA.FDB");
    QDir().mkpath(PastaTemporaria() + QStringLiteral("/restos"));
    const QString abandonado = PastaTemporaria() + QStringLiteral("/restos/.NOVA.FDB.criando-%1").arg(morto);
    const QString vivo = PastaTemporaria() + QStringLiteral("/restos/.NOVA.FDB.criando-%1").arg(getppid());
    const QString outro = PastaTemporaria() + QStringLiteral("/restos/.OUTRA.FDB.criando-%1").arg(morto);
    for (const QString& f : {abandonado, vivo, outro}) {
        QFile arq(f);
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
        arq.write("meio feito");
    }
    RegistraAtualizadorHeadless([](TSQLConnection*) { return QStringList(); });
    TOpcoesCriacao o;
    o.arquivo = alvo;
    o.senhaAdmin = QStringLiteral("abc");
    EXPECT_NO_THROW(CriaBaseDados(o));
    RegistraAtualizadorHeadless({});
    EXPECT_TRUE(QFile::exists(alvo));
    EXPECT_FALSE(QFile::exists(abandonado));
    EXPECT_TRUE(QFile::exists(vivo));
    EXPECT_TRUE(QFile::exists(outro));
}

TEST_F(CriaBase, RecusaArquivoExistenteSemTocarNele)
{
    const QString arquivo = PastaTemporaria() + QStringLiteral("/existente.fdb");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteudo antigo");
    }
    TOpcoesCriacao o;
    o.arquivo = arquivo;
    o.senhaAdmin = QStringLiteral("x");
    try {
        CriaBaseDados(o);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("já existe"))) << e.what();
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("conteudo antigo"));

    o.arquivo = PastaTemporaria() + QStringLiteral("/sem-senha.fdb");
    o.senhaAdmin.clear();
    EXPECT_THROW(CriaBaseDados(o), Exception);
    EXPECT_FALSE(QFile::exists(o.arquivo));
}

TEST_F(CriaBase, FalhaNaAtualizacaoNaoDeixaArquivo)
{
    if (ModoServidor())
        GTEST_SKIP() << "criação é testada no modo embutido";
    RegistraAtualizadorHeadless([](TSQLConnection*) { return QStringList{QStringLiteral("PASSO X: erro simulado")}; });
    TOpcoesCriacao o;
    o.arquivo = PastaTemporaria() + QStringLiteral("/nova.fdb");
    o.senhaAdmin = QStringLiteral("abc");
    try {
        CriaBaseDados(o);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("erro simulado"))) << e.what();
    }
    RegistraAtualizadorHeadless({});
    EXPECT_FALSE(QFile::exists(o.arquivo));
}

// A step of the real update list whose body throws: the creation fails
// naming the step and the database's message, and leaves no database at
// the target nor a work file beside it.
TEST_F(CriaBase, PassoQueFalhaNaoDeixaBase)
{
    if (ModoServidor())
        GTEST_SKIP() << "criação é testada no modo embutido";
    const QString passo = QStringLiteral("ATUALIZANDO ECF 9.11c");
    SubstituiCorpoDoPasso(passo, [](TAtualizaBaseDados& a) {
        a.fbAtualizaEstruturaTabela(QStringLiteral("MEIO_FEITO"), QStringLiteral("CODIGO"), QStringLiteral("INTEGER"), QString());
        throw Exception(QStringLiteral("connection lost to database"));
    });
    RegistraAtualizadorNaCriacao();
    TOpcoesCriacao o;
    o.arquivo = PastaTemporaria() + QStringLiteral("/passo/nova.fdb");
    o.senhaAdmin = QStringLiteral("abc");
    QString mensagem;
    try {
        CriaBaseDados(o);
    } catch (const Exception& e) {
        mensagem = e.Message();
    }
    SubstituiCorpoDoPasso(passo, {});
    RegistraAtualizadorHeadless({});
    EXPECT_TRUE(mensagem.contains(passo)) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("connection lost to database"))) << mensagem.toStdString();
    EXPECT_FALSE(QFile::exists(o.arquivo));
    EXPECT_EQ(QDir(PastaTemporaria() + QStringLiteral("/passo")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(CriaBase, CriacaoInterrompidaNaoOcupaODestino)
{
    if (ModoServidor())
        GTEST_SKIP() << "criação é testada no modo embutido";
    // Half-way through (the update run), the target path is still free: a
    // creation killed there leaves nothing the program would take for a
    // database. Only the finished database takes the target's name.
    struct Caso {
        const char* nome;
        bool falha;
    };
    for (const Caso& c : {Caso{"interrompida", true}, Caso{"completa", false}}) {
        SCOPED_TRACE(c.nome);
        const QString alvo = PastaTemporaria() + QStringLiteral("/%1/DUDORER.FDB").arg(QLatin1String(c.nome));
        const QString temporario = ArquivoTemporarioCriacao(alvo);
        bool alvoNoMeio = true, temporarioNoMeio = false;
        RegistraAtualizadorHeadless([&](TSQLConnection*) {
            alvoNoMeio = QFile::exists(alvo);
            temporarioNoMeio = QFile::exists(temporario);
            return c.falha ? QStringList{QStringLiteral("PASSO X: interrompido")} : QStringList{};
        });
        TOpcoesCriacao o;
        o.arquivo = alvo;
        o.senhaAdmin = QStringLiteral("abc");
        if (c.falha)
            EXPECT_THROW(CriaBaseDados(o), Exception);
        else
            EXPECT_NO_THROW(CriaBaseDados(o));
        RegistraAtualizadorHeadless({});
        EXPECT_FALSE(alvoNoMeio);
        EXPECT_TRUE(temporarioNoMeio);
        EXPECT_FALSE(QFile::exists(temporario));
        EXPECT_EQ(QFile::exists(alvo), !c.falha);
        if (!c.falha) {
            // The synchronous writes the build switched off are back on.
            TSQLConnection criada(QStringLiteral("VerificaGravacao"));
            criada.Configura(alvo, UsuarioBanco(), SenhaBanco());
            criada.Open();
            TQueryBdeDbExpress q(&criada);
            q.SQL().SetText(QStringLiteral("select MON$FORCED_WRITES from MON$DATABASE"));
            q.Open();
            EXPECT_EQ(q.DataSet()->Fields(0).Value().toInt(), 1);
            q.Close();
            criada.Close();
        }
    }
}

// The program's own creation path, as run.sh and the test fixture use it.
class CriaBasePrograma : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        if (ModoServidor())
            GTEST_SKIP() << "criação é testada no modo embutido";
    }
    static QProcessEnvironment Ambiente(const QString& senha)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DUDORER_SENHA_ADMIN"));
        if (!senha.isEmpty())
            env.insert(QStringLiteral("DUDORER_SENHA_ADMIN"), senha);
        return env;
    }
    QString SenhaGravada(const QString& arquivo)
    {
        QString senha;
        {
            TSQLConnection c(QStringLiteral("VerificaCriada"));
            c.Configura(arquivo, UsuarioBanco(), SenhaBanco());
            c.Open();
            TQueryBdeDbExpress q(&c);
            q.SQL().SetText(QStringLiteral("select SENHA from CADUSUA where USUARIO = 'ADMIN'"));
            q.Open();
            senha = q.FieldByName(QStringLiteral("SENHA")).AsString();
            q.Close();
            c.Close();
        }
        return senha;
    }
};

TEST_F(CriaBasePrograma, SenhaDoAdminNuncaNaLinhaDeComando)
{
    struct Caso {
        const char* nome;
        QStringList extras;
        QString ambiente;
        QByteArray entrada;
        int saida;
        QString senha; // empty: nothing is created
    };
    const Caso casos[] = {
        {"argumento recusado", {QStringLiteral("--senha-admin"), QStringLiteral("x1")}, {}, {}, 2, {}},
        {"entrada padrão", {}, {}, "segredo-entrada\n", 0, QStringLiteral("segredo-entrada")},
        {"ambiente", {}, QStringLiteral("segredo-ambiente"), {}, 0, QStringLiteral("segredo-ambiente")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString alvo = PastaTemporaria() + QStringLiteral("/%1.fdb").arg(QString::fromUtf8(c.nome).replace(QLatin1Char(' '), QLatin1Char('_')));
        QProcess p;
        p.setProcessEnvironment(Ambiente(c.ambiente));
        p.start(QStringLiteral(DUDORER_PROGRAMA), QStringList{QStringLiteral("--criar-base"), alvo} + c.extras);
        ASSERT_TRUE(p.waitForStarted());
        p.write(c.entrada);
        p.closeWriteChannel();
        // Only a guard against a hung program: a new base runs every update
        // step and takes minutes on a loaded machine.
        ASSERT_TRUE(p.waitForFinished(600000));
        EXPECT_EQ(p.exitCode(), c.saida) << p.readAllStandardError().toStdString();
        EXPECT_EQ(QFile::exists(alvo), !c.senha.isEmpty());
        if (!c.senha.isEmpty())
            EXPECT_TRUE(FVerificaSenha(c.senha, SenhaGravada(alvo)));
    }
}

// A creation stopped by SIGTERM half-way ends by itself, says it was
// interrupted and leaves nothing at the target (nor its work file).
TEST_F(CriaBasePrograma, SinalNoMeioDaCriacaoDizQueFoiInterrompida)
{
    for (int espera : {1000, 3000}) {
        SCOPED_TRACE(espera);
        const QString pasta = PastaTemporaria() + QStringLiteral("/sinal%1").arg(espera);
        const QString alvo = pasta + QStringLiteral("/DUDORER.FDB");
        QProcess p;
        p.setProcessEnvironment(Ambiente(QStringLiteral("segredo")));
        p.start(QStringLiteral(DUDORER_PROGRAMA), {QStringLiteral("--criar-base"), alvo});
        ASSERT_TRUE(p.waitForStarted());
        p.closeWriteChannel();
        QThread::msleep(espera);
        ASSERT_EQ(::kill(pid_t(p.processId()), SIGTERM), 0);
        // Only a guard against a hung program.
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString erros = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 1) << erros.toStdString();
        EXPECT_TRUE(erros.contains(QStringLiteral("A criação do banco foi interrompida"))) << erros.toStdString();
        EXPECT_FALSE(erros.contains(QStringLiteral("conexão com o banco de dados foi perdida"))) << erros.toStdString();
        // Line by line on a terminal: no bare carriage return that writes a
        // line over the one before it.
        EXPECT_FALSE(erros.contains(QLatin1Char('\r'))) << erros.toStdString();
        EXPECT_FALSE(QFile::exists(alvo));
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

TEST(CarregaBase, DivideComandosEOrdenaFases)
{
    const QString tabela = QStringLiteral("-- comentário\nCREATE TABLE T (\n  A VARCHAR1\n);\n\nCREATE INDEX I ON T (A);\n");
    EXPECT_EQ(TCarregaBase::Comandos(QStringLiteral("TABLE_T.sql"), tabela),
              (QStringList{QStringLiteral("CREATE TABLE T (\n  A VARCHAR1\n)"), QStringLiteral("CREATE INDEX I ON T (A)")}));
    const QString proc = QStringLiteral("CREATE OR ALTER PROCEDURE P AS\nBEGIN\n  X = 1;\nEND\n");
    EXPECT_EQ(TCarregaBase::Comandos(QStringLiteral("PROC_P.sql"), proc), QStringList{proc.trimmed()});

    const QStringList ordem = TCarregaBase().ArquivosEmOrdem();
    ASSERT_FALSE(ordem.isEmpty());
    EXPECT_EQ(ordem.first(), QStringLiteral("domains.sql"));
    EXPECT_TRUE(ordem.last().startsWith(QStringLiteral("DATA_")));
    EXPECT_LT(ordem.indexOf(QStringLiteral("TABLE_FILIAIS.sql")), ordem.indexOf(QStringLiteral("PROC_PGERANUMORD.sql")));
}
