// Taxes of a sale line: the rule by operation kind, region, customer kind
// and product, and the values saved with the items of a sale.
#include "PdvTeste.h"

#include "sales/pos/ImpostosPdv.h"

#include <gtest/gtest.h>

namespace {

// The four regional entries differ in rate, base and tax code, so each case's expected triple
// shows which region was picked. TipoDiversos "AB" lists the customer kinds that take the Diversos
// entry (2, 50, "090"), and AliqIss 5 appears only when the product is a service.
TProdutoImpostos ProdutoBase()
{
    TProdutoImpostos p;
    p.TipoProd = QStringLiteral("P");
    p.AliqIss = 5;
    p.TipoDiversos = QStringLiteral("AB");
    p.Regiao[0] = {18, 100, QStringLiteral("000")};
    p.Regiao[1] = {12, 100, QStringLiteral("010")};
    p.Regiao[2] = {7, 100, QStringLiteral("020")};
    p.Regiao[3] = {4, 80, QStringLiteral("030")};
    p.Diversos = {2, 50, QStringLiteral("090")};
    return p;
}

// Builds a customer with the leading flag true, unlike the default-constructed TClienteImpostos
// used in the no-customer case. The IE and customer kind default to empty.
TClienteImpostos Cliente(const char* estado, const char* pessoa, const char* inscEst = "", const char* tipo = "")
{
    return {true, QLatin1String(estado), QLatin1String(pessoa), QLatin1String(inscEst), QLatin1String(tipo)};
}

} // namespace

TEST(ImpostosPdv, RegrasDaLinha)
{
    TParamImpostos par;
    // Region lists are space-separated state codes, so SC and RS both fall in region 01.
    par.Regiao[0] = QStringLiteral("PR");
    par.Regiao[1] = QStringLiteral("SC RS");
    par.Regiao[2] = QStringLiteral("SP");
    par.Regiao[3] = QStringLiteral("AM");
    // This copy differs only in IcmsPorRegiao, to show that the switch overrides state, person
    // kind and customer kind alike.
    TParamImpostos porRegiaoN = par;
    porRegiaoN.IcmsPorRegiao = false;
    TProdutoImpostos servico = ProdutoBase();
    servico.TipoProd = QStringLiteral("S");

    struct Caso {
        const char* nome;
        TProdutoImpostos produto;
        TClienteImpostos cliente;
        const char* tpOperacao;
        TParamImpostos par;
        double aliq, base, iss;
        const char* cod;
    };
    // Traced examples: an SP customer under operation kind 1 still gets region 00 (18, 100,
    // "000"), while under kind 2 it gets region 02 (7, 100, "020"). A natural person in SC without
    // a PR IE drops to region 03 (4, 80, "030"), but with "PR123" stays in region 01 (12, 100,
    // "010"). A BA customer matches no list, so every value comes back zero with an empty code.
    const std::vector<Caso> casos = {
        {"operacao que nao e venda fica na regiao 00", ProdutoBase(), Cliente("SP", "J"), "1", par, 18, 100, 0, "000"},
        {"estado na regiao 01", ProdutoBase(), Cliente("SC", "J"), "2", par, 12, 100, 0, "010"},
        {"estado na regiao 03", ProdutoBase(), Cliente("AM", "J"), "3", par, 4, 80, 0, "030"},
        {"pessoa fisica sem IE do PR vai para a regiao 03", ProdutoBase(), Cliente("SC", "F"), "2", par, 4, 80, 0, "030"},
        {"pessoa fisica com IE do PR segue o estado", ProdutoBase(), Cliente("SC", "F", "PR123"), "2", par, 12, 100, 0, "010"},
        {"tipo de cliente listado no produto usa Diversos", ProdutoBase(), Cliente("SC", "J", "", "B"), "4", par, 2, 50, 0,
         "090"},
        {"tipo de cliente fora da lista segue o estado", ProdutoBase(), Cliente("SC", "J", "", "C"), "4", par, 12, 100, 0,
         "010"},
        {"estado fora das regioes zera", ProdutoBase(), Cliente("BA", "J"), "A", par, 0, 0, 0, ""},
        {"sem cliente fica na regiao 00", ProdutoBase(), TClienteImpostos(), "2", par, 18, 100, 0, "000"},
        {"ICMS por regiao N usa sempre a regiao 00", ProdutoBase(), Cliente("SC", "F", "", "B"), "2", porRegiaoN, 18, 100, 0,
         "000"},
        {"servico leva o ISS com o ICMS da regiao", servico, Cliente("SP", "J"), "2", par, 7, 100, 5, "020"},
        {"produto nao leva ISS", ProdutoBase(), Cliente("SP", "J"), "2", par, 7, 100, 0, "020"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TImpostosItem i = FCalculaImpostos(c.produto, c.cliente, QLatin1String(c.tpOperacao), c.par);
        EXPECT_DOUBLE_EQ(i.AliqIcms, c.aliq);
        EXPECT_DOUBLE_EQ(i.BaseIcms, c.base);
        EXPECT_DOUBLE_EQ(i.AliqIss, c.iss);
        EXPECT_EQ(i.CodTribut, QLatin1String(c.cod));
    }
    // Without a customer and with region 00 empty, the first non-empty list
    // holds the empty state.
    TParamImpostos sem00 = par;
    sem00.Regiao[0].clear();
    EXPECT_EQ(FRegiaoEstado(QString(), sem00), 1);
    // A state found in no list yields -1, the case that zeroes the rates in the BA case above.
    EXPECT_EQ(FRegiaoEstado(QStringLiteral("BA"), par), -1);
}

class ImpostosGravadosPdv : public PdvTeste
{
};

TEST_F(ImpostosGravadosPdv, F11GravaOsImpostosDeCadaItem)
{
    // SP is listed in region 01, so the SP customer inserted below takes the products' REG01
    // columns.
    Executa(QStringLiteral("update PARAFAT set REGIAO00 = 'PR', REGIAO01 = 'SC SP'"));
    Executa(QStringLiteral("update PARACAD set ICMSPORREGIAO = 'S'"));
    // A service needs an operation of kind 1, 4 or A.
    Executa(QStringLiteral("update CDOPERC set TPOPERACAO = '4' where CODOPER = '001'"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, PESSOA_FJ) values ('00000021', 'LOJA SP', 'SP', "
                           "'J')"));
    // Region 01 of 000123 is 12% on a 61.11% base with code 020, which the saved line must show as
    // 1200 and 6111.
    Executa(QStringLiteral("update PRODUTO set ALIQICMSREG00 = 18, BASEICMSREG00 = 100, CODTRIBUT00 = '000', ALIQICMSREG01 = "
                           "12, BASEICMSREG01 = 61.11, CODTRIBUT01 = '020' where CODPROD = '000123'"));
    Produto(QStringLiteral("000789"), QStringLiteral("MAO DE OBRA"), 30);
    Estoque(QStringLiteral("000789"), 100);
    // In region 01 the service has ICMS 0 and code 041 and adds ISS 5, saved as 500.
    Executa(QStringLiteral("update PRODUTO set TIPOPROD = 'S', ALIQISS = 5, ALIQICMSREG01 = 0, CODTRIBUT01 = '041' where "
                           "CODPROD = '000789'"));
    Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO, DESCPERC) values ('0001', 'BALCAO', "
                           "1, 0)"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Campo("CodTVenda", QStringLiteral("0001"));
    Campo("CodCliente2", QStringLiteral("21"));
    Grade();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral("2"));
    Digita(QStringLiteral("789"));
    // An empty entry leaves the quantity at 1: 2 × 10,00 + 30,00 gives the 50,00 asserted next.
    Digita(QStringLiteral(""));
    ASSERT_EQ(Total(), QStringLiteral("50,00")) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    t.Tecla(Qt::Key_F11);
    // F11 must save the sale without showing any message.
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CODCLIENTE from PEDIDOC")).toString(), QStringLiteral("00000021"));
    // Rates and bases are multiplied by 100 and cast to integers so the text comparison is exact.
    // A null code shows as "-", and the inner order by CODPROD fixes the list order.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(ALIQICM * 100 as integer) || ':' || cast(BASEICM * 100 "
                                   "as integer) || ':' || cast(ALIQISS * 100 as integer) || ':' || coalesce(CODTRIBUT, '-'), "
                                   "' ') from (select * from PEDIDOI order by CODPROD)"))
                  .toString(),
              QStringLiteral("000123:1200:6111:0:020 000789:0:0:500:041"));
}

TEST_F(ImpostosGravadosPdv, VendedorComprandoParaSiGravaAOperacaoDeProntaEntrega)
{
    Executa(QStringLiteral("update PARAFAT set FATURARPDVNOF11 = 'S', INFVEND = 'S', PEDEVENDINICIOPDV = 'N'"));
    // Operation 002 is the one PARATLM names for ready delivery below. In the cases that do not
    // qualify, the sale keeps 001.
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values ('002', 'PRONTA ENTREGA', '2')"));
    Executa(QStringLiteral("update PARATLM set CODOPERPRONTAENTRE = '002'"));
    Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO, DESCPERC) values ('0001', 'BALCAO', "
                           "1, 0)"));
    struct Caso {
        const char* nome;
        const char* cliente;
        const char* docCliente;
        const char* docVendedor;
        const char* mudaPreco;
        const char* operacao;
    };
    // Only the first case records 002. The customer and seller documents must match once the mask
    // is ignored, must not be empty, and the seller must have MUDAPRECOPDV "S". Failing any of
    // these leaves operation 001.
    const Caso casos[] = {
        {"mesmo documento com e sem mascara", "00000031", "12345678909", "123.456.789-09", "S", "002"},
        {"dois documentos vazios nao sao a mesma pessoa", "00000032", "", "", "S", "001"},
        {"vendedor que nao muda preco", "00000033", "12345678909", "12345678909", "N", "001"},
        {"documentos diferentes", "00000034", "98765432100", "12345678909", "S", "001"},
    };
    Abre();
    t.Tecla(Qt::Key_F2);
    // One screen serves every case, and each case inserts its own customer so its saved order can
    // be found by CODCLIENTE.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF) values (:P1, 'CLIENTE', :P2)"),
                {QLatin1String(c.cliente), QLatin1String(c.docCliente)});
        Executa(QStringLiteral("update VENDEND set CGCCPF = :P1, MUDAPRECOPDV = :P2 where CODVENDEDOR = '0007'"),
                {QLatin1String(c.docVendedor), QLatin1String(c.mudaPreco)});
        // Each F10 must bring the screen back to insert mode for the next case.
        ASSERT_EQ(t.f->Opcao(), TOpcao::Inclusao);
        Campo("CodTVenda", QStringLiteral("0001"));
        Campo("CodVendedor", QStringLiteral("0007"));
        Campo("CodCliente2", QLatin1String(c.cliente));
        Grade();
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("1"));
        ASSERT_EQ(Total(), QStringLiteral("10,00")) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        t.Tecla(Qt::Key_F10);
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        // Cleared so the next case's empty-message check sees only its own messages.
        m_msgs.registros.clear();
        EXPECT_EQ(Valor(QStringLiteral("select CODOPER from PEDIDOC where CODCLIENTE = :P1"), {QLatin1String(c.cliente)})
                      .toString(),
                  QLatin1String(c.operacao));
    }
}

// ICMS by region is a switch the station turns on (PARACAD.IcmsPorRegiao
// "S"); left empty, as a new database has it, or "N", the product register
// offers only the home-state columns, and a sale takes those whatever the
// customer's state.
TEST_F(ImpostosGravadosPdv, IcmsPorRegiaoSoQuandoLigado)
{
    Executa(QStringLiteral("update PARAFAT set REGIAO00 = 'PR', REGIAO01 = 'SC SP'"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, PESSOA_FJ) values ('00000021', 'LOJA SP', 'SP', "
                           "'J')"));
    Executa(QStringLiteral("update PRODUTO set ALIQICMSREG00 = 18, BASEICMSREG00 = 100, CODTRIBUT00 = '000', ALIQICMSREG01 = "
                           "12, BASEICMSREG01 = 100, CODTRIBUT01 = '020' where CODPROD = '000123'"));
    struct Caso {
        const char* porRegiao; // nullptr: empty column
        const char* cliente;
        double aliq;
        const char* cod;
    };
    // Only "S" with the SP customer takes region 01 (12, "020"). An empty or "N" switch, or an
    // empty customer, keeps the home-state 18 and "000".
    for (const Caso& c : {Caso{nullptr, "00000021", 18, "000"}, Caso{"N", "00000021", 18, "000"},
                          Caso{"S", "00000021", 12, "020"}, Caso{nullptr, "", 18, "000"}, Caso{"S", "", 18, "000"}}) {
        SCOPED_TRACE(std::string(c.porRegiao ? c.porRegiao : "vazio") + " " + c.cliente);
        // A null QVariant typed as QString writes SQL null, the empty column the overview comment
        // refers to.
        Executa(QStringLiteral("update PARACAD set ICMSPORREGIAO = :P1"),
                {c.porRegiao ? QVariant(QString::fromLatin1(c.porRegiao)) : QVariant(QMetaType(QMetaType::QString))});
        // Built after the update in each pass, so the check sees that pass's switch.
        TImpostosPdv impostos(ZeZidivud.get(), QLatin1String(c.cliente), QStringLiteral("001"));
        const TImpostosItem i = impostos.Carrega(QStringLiteral("000123"));
        EXPECT_DOUBLE_EQ(i.AliqIcms, c.aliq);
        // Both regions have base 100, so the base cannot tell them apart and only the rate and
        // code do.
        EXPECT_DOUBLE_EQ(i.BaseIcms, 100);
        EXPECT_EQ(i.CodTribut, QLatin1String(c.cod));
    }
}
