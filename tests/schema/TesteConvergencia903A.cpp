// An installation still in the 9.03A layout passes through every update step
// and ends with the layout of a new database: the same objects, defined the
// same way. The old layout is built here from its description
// (dados/Layout903A.sql): the base domains, SCRIPTS with the base row, and
// the tables, keys and procedures the steps find in place and never create.
#include "BaseTeste.h"
#include "LayoutBanco.h"

#include "core/LoginContext.h"
#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "schema/AtualizaBaseDados.h"
#include "schema/CarregaBase.h"
#include "core/db/DriverFirebird.h"
#include "schema/CriaBase.h"
#include "schema/UtilsAtualizaBD.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QString LeArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The base-only list: objects of a new database that an old one never gets,
// because no step makes or names them (screen tables and their indexes).
// One name a line; a table name covers its columns, keys, indexes and
// triggers.
QSet<QString> ListaSoNaBase()
{
    QSet<QString> r;
    for (QString linha : LeArquivo(QStringLiteral(DUDORER_SO_NA_BASE)).split(QLatin1Char('\n'))) {
        linha = linha.section(QLatin1Char('#'), 0, 0).trimmed();
        if (!linha.isEmpty())
            r.insert(linha);
    }
    return r;
}

// The table an entry of the layout dump belongs to (empty for generators,
// exceptions, procedures and domains).
QString TabelaDoObjeto(const QString& chave, const QString& definicao)
{
    const QString tipo = chave.section(QLatin1Char(' '), 0, 0);
    const QString nome = chave.section(QLatin1Char(' '), 1);
    if (tipo == QLatin1String("TABELA"))
        return nome;
    if (tipo == QLatin1String("COLUNA"))
        return nome.section(QLatin1Char('.'), 0, 0);
    if (tipo == QLatin1String("CHAVE")) // "PRIMARY KEY T(...)", "UNIQUE T(...)"
        return definicao.left(definicao.indexOf(QLatin1Char('('))).section(QLatin1Char(' '), -1);
    if (tipo == QLatin1String("INDICE"))
        return definicao.section(QLatin1Char('('), 0, 0);
    if (tipo == QLatin1String("TRIGGER"))
        return definicao.section(QLatin1Char(' '), 0, 0);
    return QString();
}

// The statements of a script in isql's form: ";" ends a statement at a line
// end, and "SET TERM ^ ;" ... "SET TERM ; ^" encloses PSQL ended by "^".
QStringList ComandosDoScript(const QString& texto)
{
    QStringList r;
    QString fim = QStringLiteral(";");
    QString atual;
    for (const QString& linha : texto.split(QLatin1Char('\n'))) {
        const QString limpa = linha.trimmed();
        if (limpa.startsWith(QLatin1String("SET TERM"), Qt::CaseInsensitive)) {
            fim = limpa.section(QLatin1Char(' '), 2, 2);
            continue;
        }
        if (limpa == fim) {
            if (!atual.trimmed().isEmpty())
                r << atual.trimmed();
            atual.clear();
            continue;
        }
        if (limpa.endsWith(fim) && fim == QLatin1String(";")) {
            atual += linha.left(linha.lastIndexOf(fim));
            if (!atual.trimmed().isEmpty())
                r << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += linha + QLatin1Char('\n');
    }
    return r;
}

QString NomeDoObjeto(const QString& chave)
{
    return chave.section(QLatin1Char(' '), 1);
}

} // namespace

class Convergencia903A : public BaseTeste
{
protected:
    // Builds the old layout in a new file and answers a connection to it.
    std::unique_ptr<TSQLConnection> CriaBaseAntiga()
    {
        const QString arquivo = PastaTemporaria() + QStringLiteral("/layout-903a.fdb");
        CriaArquivoBanco(arquivo, UsuarioBanco(), SenhaBanco());
        DefineGravacaoForcada(arquivo, UsuarioBanco(), SenhaBanco(), false);
        auto c = std::make_unique<TSQLConnection>(QStringLiteral("Layout903A"));
        c->Configura(arquivo, UsuarioBanco(), SenhaBanco());
        c->Open();
        QStringList comandos =
            TCarregaBase::Comandos(QStringLiteral("domains.sql"), LeArquivo(QStringLiteral(":/schema/base/domains.sql")));
        comandos += ComandosDoScript(LeArquivo(QStringLiteral(DUDORER_LAYOUT_903A)));
        for (const QString& comando : std::as_const(comandos)) {
            IniciaTransacaoDbx(c.get());
            TQuery q;
            q.ParamCheck = false;
            q.SetConnection(c.get());
            q.SQL().SetText(comando);
            try {
                q.ExecSQL();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "descrição do layout 9.03A: " << comando.left(80).toStdString() << ": " << e.what();
            }
            ConfirmaTransacaoDbx(c.get());
        }
        return c;
    }
};

// The steps run over an old database without logging anything, and a second
// run finds everything in place.
TEST_F(Convergencia903A, AtualizacaoDaBaseAntigaSemErros)
{
    ASSERT_FALSE(LeArquivo(QStringLiteral(DUDORER_LAYOUT_903A)).isEmpty());
    auto antiga = CriaBaseAntiga();
    const QStringList erros = ExecutaAtualizacaoHeadless(antiga.get());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    const TLayoutBanco velho = LeLayoutBanco(antiga.get());
    const QStringList erros2 = ExecutaAtualizacaoHeadless(antiga.get());
    EXPECT_TRUE(erros2.isEmpty()) << erros2.join(QLatin1Char('\n')).toStdString();
    const QStringList mudancas = DiferencasLayout(velho, LeLayoutBanco(antiga.get()));
    EXPECT_TRUE(mudancas.isEmpty()) << mudancas.join(QLatin1Char('\n')).toStdString();
    antiga->Close();
}

TEST_F(Convergencia903A, BaseAntigaConvergeComABaseNova)
{
    ASSERT_FALSE(LeArquivo(QStringLiteral(DUDORER_LAYOUT_903A)).isEmpty());
    auto antiga = CriaBaseAntiga();
    const QStringList erros = ExecutaAtualizacaoHeadless(antiga.get());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    const TLayoutBanco velho = LeLayoutBanco(antiga.get());
    const TLayoutBanco novo = LeLayoutBanco(ZeZidivud.get());

    // Every object of the updated database as in a new one.
    const QStringList diferencas = DiferencasLayout(velho, novo);
    EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(QLatin1Char('\n')).toStdString();

    // Every object of a new database reached by the steps, or on the list.
    const QSet<QString> soNaBase = ListaSoNaBase();
    QStringList faltam;
    for (auto it = novo.cbegin(); it != novo.cend(); ++it) {
        if (velho.contains(it.key()))
            continue;
        if (soNaBase.contains(NomeDoObjeto(it.key())) || soNaBase.contains(TabelaDoObjeto(it.key(), it.value())))
            continue;
        faltam << it.key() + QStringLiteral(": ") + it.value().left(120);
    }
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join(QLatin1Char('\n')).toStdString();

    // The list names nothing that the old database holds after the steps.
    QSet<QString> nomesVelhos;
    for (auto it = velho.cbegin(); it != velho.cend(); ++it)
        nomesVelhos.insert(NomeDoObjeto(it.key()));
    QStringList aMais;
    for (const QString& nome : soNaBase)
        if (nomesVelhos.contains(nome))
            aMais << nome;
    aMais.sort();
    EXPECT_TRUE(aMais.isEmpty()) << "na lista e feitos pelos passos: " << aMais.join(QLatin1Char(' ')).toStdString();

    // A second run finds everything in place.
    const QStringList erros2 = ExecutaAtualizacaoHeadless(antiga.get());
    EXPECT_TRUE(erros2.isEmpty()) << erros2.join(QLatin1Char('\n')).toStdString();
    const QStringList mudancas = DiferencasLayout(velho, LeLayoutBanco(antiga.get()));
    EXPECT_TRUE(mudancas.isEmpty()) << mudancas.join(QLatin1Char('\n')).toStdString();

    // A column left on another domain and a trigger kept under another name
    // are named by the comparison.
    for (const char* comando :
         {"ALTER TABLE PEDIDOIRECEITUARIO ALTER NUMRECEITUARIO TYPE VARCHAR20", "DROP TRIGGER COMPCLIE_AI0",
          "CREATE TRIGGER COMPCLIE_AI0_ANTIGO FOR COMPCLIE ACTIVE AFTER INSERT POSITION 0 AS BEGIN END"}) {
        IniciaTransacaoDbx(antiga.get());
        TQuery q;
        q.ParamCheck = false;
        q.SetConnection(antiga.get());
        q.SQL().SetText(QString::fromLatin1(comando));
        q.ExecSQL();
        ConfirmaTransacaoDbx(antiga.get());
    }
    const QString plantadas = DiferencasLayout(LeLayoutBanco(antiga.get()), novo).join(QLatin1Char('\n'));
    EXPECT_TRUE(plantadas.contains(QLatin1String("COLUNA PEDIDOIRECEITUARIO.NUMRECEITUARIO: VARCHAR20")))
        << plantadas.toStdString();
    EXPECT_TRUE(plantadas.contains(QLatin1String("TRIGGER COMPCLIE_AI0_ANTIGO: ausente"))) << plantadas.toStdString();
    antiga->Close();
}

// The stock-unit conversion procedure: step 11.07a takes an old database to
// the form a new one has, except for the one installation named in
// Dudorer.ini (trimmed company name, exact case), which keeps its own.
TEST_F(Convergencia903A, ConversaoDeUnidadeNaFormaDaBase)
{
    const QString chave = QStringLiteral("PROCEDURE PCONV_BAIXA_QUANT_PRECO_DESC");
    const QString nova = LeLayoutBanco(ZeZidivud.get()).value(chave);
    ASSERT_FALSE(nova.isEmpty());
    auto antiga = CriaBaseAntiga();
    const QString velha = LeLayoutBanco(antiga.get()).value(chave);
    ASSERT_FALSE(velha.isEmpty());
    ASSERT_NE(velha, nova);

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    DefinePastaPrograma(pasta.path());
    const QString nomeAntes = LoginContext().NomeEmpresa;
    TMemTable tabErro;
    PreparaTabErro(tabErro);
    TAtualizaBaseDados atu(antiga.get(), &tabErro);
    const QString passo = QStringLiteral("ATUALIZANDO BANCO 11.07a");
    struct Caso {
        const char* configurado;
        const char* empresa;
        bool instala;
    };
    // In this order: once installed, the form stays.
    const QList<Caso> casos = {
        {"POSTO MODELO", "POSTO MODELO", false},
        {"POSTO MODELO", "  POSTO MODELO   ", false},
        {"POSTO MODELO", "Posto Modelo", true},
        {"", "POSTO MODELO", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.configurado) + " / " + c.empresa);
        {
            QSettings ini(QDir(pasta.path()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Atualizacao/ClienteConversaoUnidades"), QString::fromLatin1(c.configurado));
        }
        LoginContext().NomeEmpresa = QString::fromLatin1(c.empresa);
        atu.PExecutaPasso(passo, false, CorpoDoPasso(passo), FormaDoPasso(passo));
        EXPECT_EQ(LeLayoutBanco(antiga.get()).value(chave).toStdString(), (c.instala ? nova : velha).toStdString());
        // The step logs nothing on the old layout.
        for (tabErro.First(); !tabErro.Eof(); tabErro.Next())
            ADD_FAILURE() << tabErro.FieldByName(QStringLiteral("Funcao")).AsString().toStdString() << ": "
                          << tabErro.FieldByName(QStringLiteral("Descricao")).AsString().toStdString();
    }
    LoginContext().NomeEmpresa = nomeAntes;
    DefinePastaPrograma(QString());
    antiga->Close();
}
