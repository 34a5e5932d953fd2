// An installation still in the 9.03A layout passes through every update step
// and ends with the layout of a new database: the same objects, defined the
// same way. The old layout is built here from its description
// (dados/Layout903A.sql): the base domains, SCRIPTS with the base row, and
// the tables, keys and procedures the steps find in place and never create.
#include "BasePreparada.h"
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
    // A copy of the old layout in a new file and a connection to it. The
    // layout is built once (BasePreparada) and copied by every test.
    std::unique_ptr<TSQLConnection> CriaBaseAntiga()
    {
        const QByteArray chave = LeArquivo(QStringLiteral(DUDORER_LAYOUT_903A)).toUtf8()
                                 + LeArquivo(QStringLiteral(":/schema/base/domains.sql")).toUtf8();
        const QString preparada = BasePreparada(QStringLiteral("layout-903a"), chave, &MontaLayout903A);
        const QString arquivo = PastaTemporaria() + QStringLiteral("/layout-903a.fdb");
        EXPECT_TRUE(CopiaBasePreparada(preparada, arquivo)) << "layout 9.03A não preparado";
        auto c = std::make_unique<TSQLConnection>(QStringLiteral("Layout903A"));
        c->Configura(arquivo, UsuarioBanco(), SenhaBanco());
        c->Open();
        return c;
    }

    // Builds the old layout in a new file: the base domains, then its
    // description.
    static void MontaLayout903A(const QString& arquivo)
    {
        CriaArquivoBanco(arquivo, UsuarioBanco(), SenhaBanco());
        DefineGravacaoForcada(arquivo, UsuarioBanco(), SenhaBanco(), false);
        TSQLConnection c(QStringLiteral("MontaLayout903A"));
        c.Configura(arquivo, UsuarioBanco(), SenhaBanco());
        c.Open();
        QStringList comandos =
            TCarregaBase::Comandos(QStringLiteral("domains.sql"), LeArquivo(QStringLiteral(":/schema/base/domains.sql")));
        comandos += ComandosDoScript(LeArquivo(QStringLiteral(DUDORER_LAYOUT_903A)));
        for (const QString& comando : std::as_const(comandos)) {
            IniciaTransacaoDbx(&c);
            TQuery q;
            q.ParamCheck = false;
            q.SetConnection(&c);
            q.SQL().SetText(comando);
            try {
                q.ExecSQL();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "descrição do layout 9.03A: " << comando.left(80).toStdString() << ": " << e.what();
            }
            ConfirmaTransacaoDbx(&c);
        }
        c.Close();
    }

    // One statement on the old database, its values bound, in a
    // transaction of its own.
    static void Executa(TSQLConnection* c, const QString& sql, const QVariantList& valores = {})
    {
        IniciaTransacaoDbx(c);
        TQuery q;
        q.SetConnection(c);
        q.SQL().SetText(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.Params().Items(i).SetValue(valores[i]);
        q.ExecSQL();
        ConfirmaTransacaoDbx(c);
    }
    static QString Texto(TSQLConnection* c, const QString& sql)
    {
        IniciaTransacaoDbx(c);
        TQuery q;
        q.SetConnection(c);
        q.SQL().SetText(sql);
        q.Open();
        const QString r = q.IsEmpty() ? QString() : q.Fields(0).AsString();
        q.Close();
        ConfirmaTransacaoDbx(c);
        return r;
    }
};

// The steps run over an old database without logging anything, and a second
// run finds everything in place.
TEST_F(Convergencia903A, AtualizacaoDaBaseAntigaSemErros)
{
    ASSERT_FALSE(LeArquivo(QStringLiteral(DUDORER_LAYOUT_903A)).isEmpty());
    auto antiga = CriaBaseAntiga();
    // An entry of a seven-digit invoice, with its item and the product's
    // last entry, made before the update.
    Executa(antiga.get(), QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF) values ('01', '000001', "
                                         "'1234567')"));
    Executa(antiga.get(), QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD) values ('01', "
                                         "'1234567', '000001', '000101')"));
    Executa(antiga.get(), QStringLiteral("insert into PRODUTO (CODPROD, NOTA_ULT_ENT1) values ('000101', '1234567')"));
    const QStringList erros = ExecutaAtualizacaoHeadless(antiga.get());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    // The invoice number takes nine digits in every table keyed on it or
    // copying it; the rows made before are there as they were.
    EXPECT_EQ(Texto(antiga.get(), QStringLiteral("select list(trim(RDB$RELATION_NAME) || '.' || trim(RDB$FIELD_NAME) || "
                                                 "':' || trim(RDB$FIELD_SOURCE), ' ') from (select * from "
                                                 "RDB$RELATION_FIELDS where RDB$RELATION_NAME in ('NFENTRC', 'NFENTRI', "
                                                 "'NFENTRIICMSST', 'NFENTRCCOMPL', 'NFEIMPORTADAS', 'PRODUTO') and "
                                                 "(RDB$FIELD_NAME = 'NUMERONF' or RDB$FIELD_NAME starting with "
                                                 "'NOTA_ULT_ENT') order by RDB$RELATION_NAME, RDB$FIELD_NAME)")),
              QStringLiteral("NFEIMPORTADAS.NUMERONF:VARCHAR9 NFENTRC.NUMERONF:VARCHAR9 NFENTRCCOMPL.NUMERONF:VARCHAR9 "
                             "NFENTRI.NUMERONF:VARCHAR9 NFENTRIICMSST.NUMERONF:VARCHAR9 "
                             "PRODUTO.NOTA_ULT_ENT1:VARCHAR9 PRODUTO.NOTA_ULT_ENT2:VARCHAR9 "
                             "PRODUTO.NOTA_ULT_ENT3:VARCHAR9"));
    EXPECT_EQ(Texto(antiga.get(), QStringLiteral("select C.NUMERONF || '|' || I.CODPROD || '|' || P.NOTA_ULT_ENT1 from "
                                                 "NFENTRC C join NFENTRI I on I.NUMERONF = C.NUMERONF join PRODUTO P on "
                                                 "P.CODPROD = I.CODPROD")),
              QStringLiteral("1234567|000101|1234567"));
    for (const char* sql :
         {"insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF) values ('01', '000001', '123456789')",
          "insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD) values ('01', '123456789', '000001', '000101')",
          "insert into NFEIMPORTADAS (CODEMPRESA, CODFORNEC, NUMERONF) values ('01', '000001', '123456789')",
          "update PRODUTO set NOTA_ULT_ENT1 = '123456789' where CODPROD = '000101'"}) {
        try {
            Executa(antiga.get(), QString::fromLatin1(sql));
        } catch (const std::exception& e) {
            ADD_FAILURE() << sql << ": " << e.what();
            CancelaTransacaoDbx(antiga.get());
        }
    }
    // The keys are there again: the same entry twice is refused.
    EXPECT_THROW(Executa(antiga.get(), QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF) values "
                                                      "('01', '000001', '123456789')")),
                 std::exception);
    CancelaTransacaoDbx(antiga.get());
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
        // The tab-sale generators are made per registered branch, from the
        // data, not from the layout.
        if (it.key().contains(QStringLiteral("GEN_CODVENDACOMANDA")))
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
