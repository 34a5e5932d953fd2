// The reads of the closing window that its screen tests do not reach: the
// days a payment term spans, which decide whether the receivables page
// checks the customer's credit limit at all.
#include "BaseTeste.h"
#include "ExemplosBase.h"

#include "sales/closing/ConsultasFechamentoPdv.h"
#include "sales/closing/TotaisFechamentoPdv.h"
#include "sales/pos/ParametrosPdv.h"

#include <gtest/gtest.h>

namespace {
class ConsultasFechamentoPdv : public BaseTeste
{
};
} // namespace

TEST_F(ConsultasFechamentoPdv, DiasDoPrazoParaOLimiteDeCredito)
{
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CONDPAG")});
    Executa(QStringLiteral("update or insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('000', "
                           "'A VISTA', 0, 0)"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('004', '3 X', 3, 10)"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PRAZO2, PRAZO3) values ('123', '30/60/90', "
                           "30, 60, 90)"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1, PRAZO7) values ('017', "
                           "'1 E 7', 0, 1, 7)"));
    struct Caso {
        const char* prazo;
        int dias;
    };
    const Caso casos[] = {
        {"000", 0},   // at sight: no limit to check
        {"004", 90},  // 30 days per instalment; the day columns are not added
        {"123", 180}, // no instalment count: the day columns summed
        {"017", 8},   // to the last column
        {"999", 0},   // not registered
    };
    const TConsultasFechamentoPdv consultas(ZeZidivud.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.prazo);
        EXPECT_EQ(consultas.FDiasPrazo(QString::fromLatin1(c.prazo)), c.dias);
    }
}

// A customer keyed on the cheque page and on the receivables page: each
// page's own refusals; the consumer without register passes.
TEST_F(ConsultasFechamentoPdv, ClienteDoChequeEDoReceber)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CODPRAZO) values ('00000612', 'MARIA', '030')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CLIBLOQUEADO) values ('00000613', 'JOSE', 'S')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000614', 'ANA', 'N')"));
    Executa(QStringLiteral("delete from CLIENTE where CODCLIENTE = '00000000'"));
    struct Caso {
        const char* texto;
        const char *codigo, *recusaCheque, *recusaReceber;
        bool encontrado, limpaReceber;
    };
    const Caso casos[] = {
        {"612", "00000612", "", "", true, true},
        {"613", "00000613", "Cliente bloqueado!", "Cliente Bloqueado.", true, true},
        {"614", "00000614", "Cliente inativo!", "Cliente Inativo.", true, true},
        {"615", "00000615", "Cliente não cadastrado!", "Cliente não cadastrado.", false, false},
        {"0", "00000000", "", "", false, false},
    };
    const TConsultasFechamentoPdv consultas(ZeZidivud.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const TClienteChecadoFechamentoPdv ch = consultas.FChecaClienteCheque(QString::fromLatin1(c.texto));
        const TClienteChecadoFechamentoPdv rec = consultas.FChecaClienteReceber(QString::fromLatin1(c.texto));
        EXPECT_EQ(ch.Codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(rec.Codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(ch.Recusa, QString::fromUtf8(c.recusaCheque));
        EXPECT_EQ(rec.Recusa, QString::fromUtf8(c.recusaReceber));
        EXPECT_TRUE(ch.LimpaCampo);
        EXPECT_EQ(rec.LimpaCampo, c.limpaReceber);
        EXPECT_EQ(ch.Cliente.Encontrado, c.encontrado);
    }
    EXPECT_EQ(consultas.FChecaClienteReceber(QStringLiteral("612")).Cliente.CodPrazo, QStringLiteral("030"));
    EXPECT_EQ(consultas.FChecaClienteCheque(QStringLiteral("612")).Cliente.Nome, QStringLiteral("MARIA"));
}

// The totals' switches read from the parameter rows as they stand.
TEST_F(ConsultasFechamentoPdv, ParametrosDosTotais)
{
    Executa(QStringLiteral("update PARAFAT set GERACREDCHQ = 'S', GERALANTROCO = 'N', CONTACXTROCO = '1010001', "
                           "EXIBIRLUCROPDV = 2, CODIFICACAOLUCRO = 'ABCDEFGHIJ', NAOINSEREFRETE = 'S'"));
    Executa(QStringLiteral("update PARATLM set TROCOTROCAGERACREDITO = 'X'"));
    TParametrosPdv par(ZeZidivud.get());
    par.Abre();
    const TParametrosTotaisPdv p = FParametrosTotaisPdv(par, {QStringLiteral("1010002")});
    EXPECT_EQ(p.GeraCredChq, QStringLiteral("S"));
    EXPECT_EQ(p.GeraLanTroco, QStringLiteral("N"));
    EXPECT_EQ(p.ContaCxTroco, QStringLiteral("1010001"));
    EXPECT_EQ(p.ExibirLucro, 2);
    EXPECT_EQ(p.CodificacaoLucro, QStringLiteral("ABCDEFGHIJ"));
    EXPECT_TRUE(p.NaoInsereFrete);
    EXPECT_EQ(p.TrocoTrocaGeraCredito, QStringLiteral("X"));
    EXPECT_EQ(p.ContasDebito, QStringList{QStringLiteral("1010002")});
    Executa(QStringLiteral("update PARAFAT set NAOINSEREFRETE = 'N'"));
    par.Abre();
    EXPECT_FALSE(FParametrosTotaisPdv(par, {}).NaoInsereFrete);
}
