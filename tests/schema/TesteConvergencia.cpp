// The update steps find the base layout in place: a database that only
// loaded the base and one that also ran every step hold every base object
// with the same definition.
#include "BaseTeste.h"
#include "LayoutBanco.h"

#include "core/db/Conexao.h"
#include "schema/CarregaBase.h"
#include "schema/CriaBase.h"

class Convergencia : public BaseTeste
{
};

TEST_F(Convergencia, PassosEncontramABaseNoLugar)
{
    const QString arquivo = PastaTemporaria() + QStringLiteral("/so-base.fdb");
    CriaArquivoBanco(arquivo, UsuarioBanco(), SenhaBanco());
    TLayoutBanco base;
    {
        TSQLConnection c(QStringLiteral("SoBase"));
        c.Configura(arquivo, UsuarioBanco(), SenhaBanco());
        c.Open();
        TCarregaBase().Carrega(&c);
        base = LeLayoutBanco(&c);
        c.Close();
    }
    // The template went through the whole creation path.
    const TLayoutBanco completa = LeLayoutBanco(ZeZidivud.get());
    const QStringList diferencas = DiferencasLayout(base, completa);
    EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(QLatin1Char('\n')).toStdString();
}
