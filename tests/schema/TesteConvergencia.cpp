// The update steps find the base layout in place: a database that only
// loaded the base and one that also ran every step hold every base object
// with the same definition.
#include "BasePreparada.h"
#include "BaseTeste.h"
#include "LayoutBanco.h"

#include "core/db/Conexao.h"
#include "schema/CarregaBase.h"
#include "core/db/DriverFirebird.h"
#include "schema/CriaBase.h"
#include "schema/AtualizaBaseDados.h"
#include "core/db/DataSet.h"

class Convergencia : public BaseTeste
{
};

TEST_F(Convergencia, PassosEncontramABaseNoLugar)
{
    // The database that loaded the base only (prepared once, shared with
    // the report-table tests).
    const QString arquivo = PastaTemporaria() + QStringLiteral("/so-base.fdb");
    ASSERT_TRUE(CopiaBasePreparada(BaseSoLayoutPreparada(UsuarioBanco(), SenhaBanco()), arquivo));
    TLayoutBanco base;
    {
        TSQLConnection c(QStringLiteral("SoBase"));
        c.Configura(arquivo, UsuarioBanco(), SenhaBanco());
        c.Open();
        base = LeLayoutBanco(&c);
        c.Close();
    }
    // The template went through the whole creation path.
    const TLayoutBanco completa = LeLayoutBanco(ZeZidivud.get());
    const QStringList diferencas = DiferencasLayout(base, completa);
    EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(QLatin1Char('\n')).toStdString();
}

namespace {

// A checksum of every row of every user table.
QMap<QString, QString> SomasDasTabelas(TConexao* c)
{
    QMap<QString, QString> r;
    QStringList tabelas;
    {
        TQuery q;
        q.SetConnection(c);
        q.SQL().SetText(QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                                       "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null"));
        q.Open();
        for (; !q.Eof(); q.Next())
            tabelas << q.Fields(0).AsString();
    }
    for (const QString& t : std::as_const(tabelas)) {
        TQuery q;
        q.SetConnection(c);
        q.SQL().SetText(QStringLiteral("select * from %1").arg(t));
        q.Open();
        QStringList linhas;
        for (; !q.Eof(); q.Next()) {
            QStringList campos;
            for (int i = 0; i < q.FieldCount(); ++i)
                campos << (q.Fields(i).IsNull() ? QStringLiteral("<nulo>") : q.Fields(i).AsString());
            linhas << campos.join(QLatin1Char('|'));
        }
        linhas.sort();
        r[t] = QString::number(qHash(linhas.join(QLatin1Char('\n'))));
    }
    return r;
}

} // namespace

TEST_F(Convergencia, SegundaExecucaoNaoMudaNada)
{
    const TLayoutBanco antes = LeLayoutBanco(ZeZidivud.get());
    const auto somasAntes = SomasDasTabelas(ZeZidivud.get());
    EXPECT_TRUE(ExecutaAtualizacaoHeadless(ZeZidivud.get()).isEmpty());
    const TLayoutBanco depois = LeLayoutBanco(ZeZidivud.get());
    EXPECT_EQ(DiferencasLayout(antes, depois), QStringList());
    EXPECT_EQ(DiferencasLayout(depois, antes), QStringList());
    const auto somasDepois = SomasDasTabelas(ZeZidivud.get());
    for (auto it = somasAntes.cbegin(); it != somasAntes.cend(); ++it)
        EXPECT_EQ(somasDepois.value(it.key()), it.value()) << it.key().toStdString();
}
