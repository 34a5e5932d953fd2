// The purchase-entry settings read and written by column, without their
// window: the four tables in their order, the columns kept as numbers and
// the freight account typed with its dots.
#include "BaseTeste.h"

#include "core/db/Transacao.h"
#include "purchases/settings/ParametrosConfigEntProd.h"

#include <gtest/gtest.h>

class ParametrosConfigEntProd : public BaseTeste
{
};

TEST_F(ParametrosConfigEntProd, GravaPorColunaNasQuatroTabelasELeDeVolta)
{
    const TConsultasConfigEntProd consultas(ZeZidivud.get());
    QVariantMap valores = consultas.Valores();
    // Every column the window keeps is read, each once.
    for (const char* coluna : {"IMPORTAROC", "CONTACXAFRETEENTRADA", "VLRTOLPRODOC", "DIFNFENTRADAPROD"})
        EXPECT_TRUE(valores.contains(QString::fromLatin1(coluna))) << coluna;

    // A radio group with nothing chosen and a box stored as 1/0 write
    // numbers; the account typed with its mask's dots is stored without them.
    valores[QStringLiteral("TIPOCONTROLESUBST")] = QString();
    valores[QStringLiteral("PRODNAOCADOC")] = QStringLiteral("2");
    valores[QStringLiteral("ALTERARUNIDENTR")] = QStringLiteral("1");
    valores[QStringLiteral("CONTACXAFRETEENTRADA")] = QStringLiteral("10.10.001");
    valores[QStringLiteral("TIPODOCPAGARFRETE")] = QStringLiteral("FR");
    valores[QStringLiteral("VLRTOLPRODOC")] = 2.5;
    valores[QStringLiteral("TOLDIFNFENTRADA")] = 0.75;
    QStringList ordem;
    {
        TTransacao t(ZeZidivud.get());
        consultas.Grava(valores, [&ordem](const QString& tabela) { ordem << tabela; });
        t.Confirma();
    }
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("PARAFAT"), QStringLiteral("PARACAD"), QStringLiteral("PARANF"),
                                  QStringLiteral("PARATLM")}));
    EXPECT_EQ(Valor(QStringLiteral("select TIPOCONTROLESUBST from PARAFAT")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select PRODNAOCADOC from PARAFAT")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select TIPODOCPAGARFRETE from PARAFAT")).toString().trimmed(), QStringLiteral("FR"));
    EXPECT_EQ(Valor(QStringLiteral("select ALTERARUNIDENTR from PARANF")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select CONTACXAFRETEENTRADA from PARANF")).toString().trimmed(),
              QStringLiteral("1010001"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VLRTOLPRODOC from PARATLM")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select TOLDIFNFENTRADA from PARACAD")).toDouble(), 0.75);

    const QVariantMap lidos = consultas.Valores();
    EXPECT_EQ(lidos.value(QStringLiteral("CONTACXAFRETEENTRADA")).toString(), QStringLiteral("1010001"));
    EXPECT_EQ(lidos.value(QStringLiteral("TIPODOCPAGARFRETE")).toString(), QStringLiteral("FR"));
    EXPECT_DOUBLE_EQ(lidos.value(QStringLiteral("VLRTOLPRODOC")).toDouble(), 2.5);
}

TEST_F(ParametrosConfigEntProd, TabelaSemLinhaLeColunasNulas)
{
    Executa(QStringLiteral("delete from PARATLM"));
    const QVariantMap valores = TConsultasConfigEntProd(ZeZidivud.get()).Valores();
    ASSERT_TRUE(valores.contains(QStringLiteral("PEGAPRECOULTIMAENTRADA")));
    EXPECT_TRUE(valores.value(QStringLiteral("PEGAPRECOULTIMAENTRADA")).isNull());
    EXPECT_TRUE(valores.value(QStringLiteral("VLRTOLPRODOC")).isNull());
}
