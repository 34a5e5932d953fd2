// Checks of typed codes, order totals, product statements, serials,
// balances, catalogue probes and the reversible code.
#include "BaseTeste.h"

#include "core/Catalogo.h"
#include "core/CodificaSenha.h"
#include "core/Consultas.h"
#include "core/ui/VerificacoesCampo.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"

#include <QLineEdit>
#include <functional>

#include "ConsultasTeste.h"

using ConsultasVerifica = ConsultasBase;

// ---------------------------------------------------------------- customers

class ConsultasCliente : public ConsultasVerifica
{
protected:
    // Seven customers, each differing from customer 1 in one attribute. Customer 5's record
    // expired on the 14th, the day before the movement date 15/01/2026 set by ConsultasBase.
    // Customer 6's record expires on the 15th itself.
    void SetUp() override
    {
        ConsultasVerifica::SetUp();
        // codigo, bloqueado, ativo, limite, validade
        const QList<QVariantList> clientes = {
            {"00000001", "N", "S", 0.0, QVariant()},
            {"00000002", "S", "S", 0.0, QVariant()},
            {"00000003", "N", "N", 0.0, QVariant()},
            {"00000004", "N", "S", 1000.0, QVariant()},
            {"00000005", "N", "S", 0.0, Dia(2026, 1, 14)},
            {"00000006", "N", "S", 0.0, Dia(2026, 1, 15)},
            {"00000007", "N", "S", 0.0, QVariant()},
        };
        // Values are bound in column order: code, blocked, active, credit limit, validity. A
        // missing validity is bound as null.
        for (const QVariantList& c : clientes)
            Executa("insert into CLIENTE (CODCLIENTE, NOME, BLOQUEADO, ATIVO, LIMITECREDITO, DT_VALCAD) "
                    "values (?, 'X', ?, ?, ?, ?)",
                    {c[0], c[1], c[2], c[3], c[4]});
        // The receivables settings count the titles of every branch.
        Executa("update PARAREC set FINANCCLIENTETODASFILIAIS = 'S'");
        // Customer 4 owes 700 of 1000 (200 of them already paid on a partial title).
        Executa("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, SALDODOCTO, SITUACAO) "
                "values ('01', 'DP', '1', '00000004', ?, 500, '1')", {Dia(2026, 2, 1)});
        // This branch-02 title is counted only because PARAREC was switched to all branches. With
        // it, customer 4 owes 500 + 200 = 700. A sale of 300 reaches exactly the 1000 limit and is
        // accepted, while 300.01 crosses it and is refused.
        Executa("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, SALDODOCTO, SITUACAO) "
                "values ('02', 'DP', '2', '00000004', ?, 200, '3')", {Dia(2026, 2, 1)});
        // The 900 title has situation '2' and is left out of the 700 that the limit cases depend
        // on.
        Executa("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, SALDODOCTO, SITUACAO) "
                "values ('01', 'DP', '3', '00000004', ?, 900, '2')", {Dia(2026, 1, 1)});
        // Customer 7 has an overdue title.
        Executa("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, SALDODOCTO, SITUACAO) "
                "values ('01', 'DP', '4', '00000007', ?, 50, '1')", {Dia(2026, 1, 14)});
    }
};

// Code validation. An empty or disabled field passes untouched. A registered code is padded with
// zeros to 8 digits ("1" → "00000001"). An unknown code keeps its padded text and gets one
// message. A blocked or inactive customer gets its message and has both the code and the name
// fields cleared.
TEST_F(ConsultasCliente, ValidaCodigoDoCliente)
{
    struct Caso {
        const char* nome;
        QString digitado;
        bool habilitado;
        bool resultado;
        QString editFinal;
        QStringList mensagens;
    };
    const QList<Caso> casos = {
        {"vazio", "", true, true, "", {}},
        {"desabilitado", "99", false, true, "99", {}},
        {"completa com zeros", "1", true, true, "00000001", {}},
        {"não cadastrado", "99", true, false, "00000099", {"Cliente não cadastrado!"}},
        {"com aspas", Aspas(8), true, false, Aspas(8), {"Cliente não cadastrado!"}},
        {"bloqueado", "2", true, false, "", {"Cliente bloqueado!"}},
        {"inativo", "3", true, false, "", {"Cliente inativo!"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The name field starts as "NOME" so that clearing it can be observed.
        QLineEdit codigo(c.digitado), nome(QStringLiteral("NOME"));
        codigo.setEnabled(c.habilitado);
        TGravadorMensagens msgs;
        TQueryBdeDbExpress q(RoDuduriv.get());
        EXPECT_EQ(FValidaCodCliente(codigo, q, &nome), c.resultado);
        EXPECT_EQ(codigo.text(), c.editFinal);
        // The name is expected to be empty only when a non-empty typed code ended up cleared,
        // which happens in the blocked and inactive cases. An unknown code leaves the name as it
        // was.
        EXPECT_EQ(nome.text().isEmpty(), c.editFinal.isEmpty() && !c.digitado.isEmpty());
        EXPECT_EQ(msgs.Textos(), c.mensagens);
    }
}

// Credit check against one PARACAD row per case. A zero limit means the limit is not checked at
// all: customer 1 takes 1e9. An overdue title blocks credit only when BLOQCLIDEBITO is 'S'. A
// record whose validity ended before the movement date blocks credit, but one ending on that date
// does not.
TEST_F(ConsultasCliente, CreditoDoCliente)
{
    const QString limite = "Atenção!\rO saldo deste cliente irá ultrapassar o limite de crédito do mesmo.\r"
                           "Esta venda será autorizada somente através da senha de liberação!";
    const QString debito = "Atenção: Este cliente possui título(s) em débito(s). Crédito bloqueado.";
    const QString validade = "Atenção: A data de validade do cadastro deste cliente acabou.\r"
                             "Para que o mesmo possa ter crédito é necessário renovar o cadastro!";
    struct Caso {
        const char* nome;
        QString codigo;
        double valor;
        QString bloqCliDebito;
        bool resultado;
        bool limpa;
        QStringList mensagens;
    };
    const QList<Caso> casos = {
        {"vazio", "", 10, "S", true, false, {}},
        {"sem limite", "1", 1e9, "S", true, false, {}},
        {"bloqueado", "2", 0, "N", false, true, {"Este cliente está bloqueado!"}},
        {"desativado", "3", 0, "N", false, true, {"Este cliente está desativado!"}},
        {"dentro do limite", "4", 300, "N", true, false, {}},
        {"ultrapassa o limite", "4", 300.01, "N", false, false, {limite}},
        {"título vencido bloqueia", "7", 1, "S", false, false, {debito}},
        {"título vencido sem o parâmetro", "7", 1, "N", true, false, {}},
        {"cadastro vencido", "5", 1, "N", false, false, {validade}},
        {"cadastro vence hoje", "6", 1, "N", true, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // PARACAD is emptied and refilled for each case so that exactly one settings row is read.
        Executa("delete from PARACAD");
        Executa("insert into PARACAD (BLOQCLIDEBITO) values (?)", {c.bloqCliDebito});
        QLineEdit codigo(c.codigo);
        TGravadorMensagens msgs;
        TQueryBdeDbExpress q(RoDuduriv.get());
        EXPECT_EQ(FVerificaCreditoCliente(q, codigo, c.valor), c.resultado);
        // Only the blocked and deactivated cases clear the code field. All other refusals leave
        // the typed code for the user to see.
        EXPECT_EQ(codigo.text().isEmpty(), c.limpa || c.codigo.isEmpty());
        EXPECT_EQ(msgs.Textos(), c.mensagens);
    }
}

TEST_F(ConsultasCliente, ValidaVendedor)
{
    Executa("insert into VENDEND (CODVENDEDOR, NOME) values ('0012', 'LUIZ')");
    // The sellers query is opened once before the loop, and every case checks its typed code
    // against that already open set.
    TQuery vendedores;
    vendedores.SetConnection(ZeZidivud.get());
    vendedores.SQL().SetText("select * from VENDEND");
    vendedores.Open();
    struct Caso {
        QString digitado;
        bool resultado;
        QString final;
    };
    for (const Caso& c : QList<Caso>{{"12", true, "0012"}, {"0012", true, "0012"}, {"13", false, "0013"}}) {
        SCOPED_TRACE(c.digitado.toStdString());
        QLineEdit codigo(c.digitado);
        TGravadorMensagens msgs;
        EXPECT_EQ(FValidaCodVendedor(codigo, vendedores), c.resultado);
        EXPECT_EQ(codigo.text(), c.final);
        // An unknown code is padded ("13" → "0013"), reported once, and fully selected so the next
        // keystroke replaces it.
        EXPECT_EQ(msgs.Textos(), c.resultado ? QStringList() : QStringList{"Vendedor não cadastrado!"});
        if (!c.resultado)
            EXPECT_EQ(codigo.selectedText(), c.final);
    }
}

// ---------------------------------------------------------------- products

TEST_F(ConsultasVerifica, ProdutoFracionado)
{
    // Product 000003 is not fractional but is written off as 000001, which is. Product 000004 is
    // fractional but is written off as 000002, which is not. The cases show that the rule follows
    // the write-off product when one exists.
    for (const QStringList& p : QList<QStringList>{{"000001", "S", ""}, {"000002", "N", ""},
                                                   {"000003", "N", "000001"}, {"000004", "S", "000002"}})
        Executa("insert into PRODUTO (CODPROD, DESCRICAO, FRACIONADO, CODPRODBAIXA) values (?, 'P', ?, ?)",
                {p[0], p[1], p[2].isEmpty() ? QVariant() : QVariant(p[2])});
    const QString msg = "Esse produto não pode ser fracionado.";
    struct Caso {
        const char* nome;
        QString controla, produto, quantidade;
        bool resultado;
    };
    // Quantities are in Brazilian format: "." groups thousands and "," marks decimals. So "1.000"
    // and "2,000" are whole numbers, while "1,5" and "1.000,25" are fractions. Without the PARAFAT
    // control, or for an unknown product, everything is accepted.
    const QList<Caso> casos = {
        {"inteiro", "S", "000002", "3", true},
        {"inteiro com milhar", "S", "000002", "1.000", true},
        {"inteiro com vírgula zero", "S", "000002", "2,000", true},
        {"fracionado permitido", "S", "000001", "1,5", true},
        {"fracionado proibido", "S", "000002", "1,5", false},
        {"milhar e decimais", "S", "000002", "1.000,25", false},
        {"baixa em produto fracionável", "S", "000003", "0,5", true},
        {"baixa em produto não fracionável", "S", "000004", "0,5", false},
        {"sem controle", "N", "000002", "1,5", true},
        {"produto inexistente", "S", Aspas(6), "1,5", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // PARAFAT holds exactly one row per case, carrying only the control flag under test.
        Executa("delete from PARAFAT");
        Executa("insert into PARAFAT (CONTROLAPRODUTOFRACIONADO) values (?)", {c.controla});
        TGravadorMensagens msgs;
        EXPECT_EQ(FValidaFracionado(ZeZidivud.get(), c.produto, c.quantidade), c.resultado);
        EXPECT_EQ(msgs.Textos(), c.resultado ? QStringList() : QStringList{msg});
    }
}

// With flag "N" the select reads prices from PRODUTO. With "S" it takes them from PRECOFILIAL for
// the signed-on branch, and a product with no branch row yields null price fields. Product '0'
// never appears in the results, so the built select excludes it itself.
TEST_F(ConsultasVerifica, SelectDeProdutoEPrecoPorFilial)
{
    Executa("insert into PRODUTO (CODPROD, DESCRICAO, PRECO, LUCRO2, DESCRICAOPRECO) values ('0', 'ZERO', 1, 1, 'Z')");
    Executa("insert into PRODUTO (CODPROD, DESCRICAO, PRECO, LUCRO2, DESCRICAOPRECO) values ('000001', 'A', 10, 5, 'BALCAO')");
    Executa("insert into PRODUTO (CODPROD, DESCRICAO, PRECO, LUCRO2, DESCRICAOPRECO) values ('000002', 'B', 20, 6, 'BALCAO')");
    Executa("insert into PRECOFILIAL (CODPROD, CODEMPRESA, PRECO, LUCRO2, DESCRICAOPRECO) values ('000001', '01', 11, 7, 'F1')");
    Executa("insert into PRECOFILIAL (CODPROD, CODEMPRESA, PRECO, LUCRO2, DESCRICAOPRECO) values ('000001', '02', 12, 8, 'F2')");
    struct Caso {
        const char* nome;
        QString flag, empresa;
        QList<QVariantList> linhas; // CODPROD, PRECO, LUCRO2, DESCRICAOPRECO
    };
    const QList<Caso> casos = {
        {"preços do produto", "N", "01", {{"000001", 10.0, 5.0, "BALCAO"}, {"000002", 20.0, 6.0, "BALCAO"}}},
        {"preços da filial", "S", "01", {{"000001", 11.0, 7.0, "F1"}, {"000002", QVariant(), QVariant(), QVariant()}}},
        {"preços de outra filial", "S", "2", {{"000001", 12.0, 8.0, "F2"}, {"000002", QVariant(), QVariant(), QVariant()}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LoginContext().CodEmpresa = c.empresa;
        QString sql;
        // The out-parameter and return-value forms of the builder must produce the same text.
        FMontaSelectProduto(c.flag, sql);
        EXPECT_EQ(sql, FMontaSelectProduto(c.flag));
        TQueryBdeDbExpress q(ZeZidivud.get());
        // The test appends " and ..." and an order by clause. The built select must therefore end
        // inside a where clause that accepts another condition. The bound value has a quote and
        // excludes no row.
        q.SQL().SetText(sql + " and PRODUTO.DESCRICAO <> :PDesc order by PRODUTO.CODPROD");
        q.ParamByName("PDesc").SetAsString(Aspas(12));
        q.Open();
        QList<QVariantList> obtido;
        for (q.First(); !q.Eof(); q.Next()) {
            QVariantList l;
            l << q.FieldByName("CODPROD").AsString().trimmed();
            // Values are normalised so they compare with the case literals: nulls become invalid
            // QVariants, the description is trimmed, and prices become doubles.
            for (const char* campo : {"PRECO", "LUCRO2", "DESCRICAOPRECO"})
                l << (q.FieldByName(campo).IsNull() ? QVariant() : q.FieldByName(campo).Value());
            l[3] = l[3].isNull() ? QVariant() : QVariant(l[3].toString().trimmed());
            if (!l[1].isNull()) l[1] = l[1].toDouble();
            if (!l[2].isNull()) l[2] = l[2].toDouble();
            obtido << l;
        }
        EXPECT_EQ(obtido, c.linhas);
    }
    // A branch code containing a quote makes the builder throw instead of returning text.
    LoginContext().CodEmpresa = "1' or '1'='1";
    EXPECT_ANY_THROW(FMontaSelectProduto("S"));

    struct Troca {
        QString antes, depois;
    };
    // Only columns written as PRODUTO.<price column> are moved to PRECOFILIAL, in any letter case,
    // and the column's own spelling is kept. PRECOCUSTO, DESCRICAO and the longer table name
    // XPRODUTO are left alone.
    for (const Troca& t : QList<Troca>{
             {"select PRODUTO.PRECO, produto.Preco4, PRODUTO.PRECOCUSTO from PRODUTO",
              "select PRECOFILIAL.PRECO, PRECOFILIAL.Preco4, PRODUTO.PRECOCUSTO from PRODUTO"},
             {"PRODUTO.LUCRO3, PRODUTO.DESCRICAOPRECO2, PRODUTO.PRECOPROMO, PRODUTO.DATAINIPROMO, PRODUTO.DATAFIMPROMO",
              "PRECOFILIAL.LUCRO3, PRECOFILIAL.DESCRICAOPRECO2, PRECOFILIAL.PRECOPROMO, PRECOFILIAL.DATAINIPROMO, "
              "PRECOFILIAL.DATAFIMPROMO"},
             {"PRODUTO.DESCRICAO, XPRODUTO.PRECO", "PRODUTO.DESCRICAO, XPRODUTO.PRECO"}}) {
        EXPECT_EQ(FTrocaPrecoProdutoPorFilial(t.antes), t.depois);
    }
}

// The branch-02 row already exists. Two calls for 000001 add a single branch-01 row at price 0,
// and one call for 000002 adds another. That makes 3 rows, two of them in 01 at 0, and the
// branch-02 price of 9 is untouched.
TEST_F(ConsultasVerifica, CriaPrecoFilialUmaVez)
{
    Executa("insert into PRECOFILIAL (CODPROD, CODEMPRESA, PRECO) values ('000001', '02', 9)");
    TQueryBdeDbExpress q(RoDuduriv.get());
    for (int vez = 0; vez < 2; ++vez) {
        PCriaPrecoFilial("000001", q);
        // The helper leaves the caller's query closed after each call.
        EXPECT_FALSE(q.DataSet()->Active());
    }
    PCriaPrecoFilial("000002", q);
    EXPECT_EQ(Valor("select count(*) from PRECOFILIAL").toInt(), 3);
    EXPECT_EQ(Valor("select count(*) from PRECOFILIAL where CODEMPRESA = '01' and PRECO = 0").toInt(), 2);
    EXPECT_EQ(Valor("select PRECO from PRECOFILIAL where CODEMPRESA = '02'").toDouble(), 9.0);
}

// The result is a ready-made SQL fragment. JOANA's codes come out sorted ('001','002') even though
// they were inserted in the other order, and an embedded quote is doubled ('0''1'). A user with no
// operations, or a name that matches no row, gives an empty string.
TEST_F(ConsultasVerifica, OperacoesDoUsuario)
{
    Executa("insert into CDOPERC_CADUSUA (CODOPER, USUARIO) values ('002', 'JOANA')");
    Executa("insert into CDOPERC_CADUSUA (CODOPER, USUARIO) values ('001', 'JOANA')");
    Executa("insert into CDOPERC_CADUSUA (CODOPER, USUARIO) values ('0''1', 'JOSE')");
    struct Caso {
        QString usuario, esperado;
    };
    for (const Caso& c : QList<Caso>{{"JOANA", " And CdOperC.CodOper In ('001','002')"},
                                     {"JOSE", " And CdOperC.CodOper In ('0''1')"},
                                     {"MARIA", ""},
                                     {"JOA' or '1", ""}}) {
        SCOPED_TRACE(c.usuario.toStdString());
        LoginContext().Usuario = c.usuario;
        EXPECT_EQ(FOperacoesUsuario(ZeZidivud.get()), c.esperado);
    }
}

// ---------------------------------------------------------------- orders

TEST_F(ConsultasVerifica, TotalDoPedido)
{
    // item 1: (10.005 - 0.005) * 3 = 30; item 2: (2.3333 - 0) * 3 = 6.9999; IPI 10% and 5%
    // Items belong to an order header of their customer.
    Executa("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values ('01', '55', '00000001', '00000001')");
    // A second order of the same customer with a single 1000 item. The "outro pedido" case reads
    // it, proving that the totals of other orders are kept apart.
    Executa("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values ('01', '55', '00000002', '00000001')");
    Executa("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, ITEM, QUANTIDADE, "
            "PRECOUNIT, DESCONTOVLR, IPI) values ('01', '55', '00000001', '00000001', '000001', '0000', 1, 3, 10.005, "
            "0.005, 10)");
    Executa("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, ITEM, QUANTIDADE, "
            "PRECOUNIT, DESCONTOVLR, IPI) values ('01', '55', '00000001', '00000001', '000002', '0000', 2, 3, 2.3333, 0, 5)");
    Executa("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, ITEM, QUANTIDADE, "
            "PRECOUNIT, DESCONTOVLR, IPI) values ('01', '55', '00000002', '00000001', '000001', '0000', 1, 1, 1000, 0, 0)");
    // The default arguments name branch "1" (padded to 01), type 55 and order 00000001. Each case
    // then changes only what it tests.
    auto a = [](std::function<void(TArgsTotalPedido&)> p) {
        TArgsTotalPedido x;
        x.CodEmpresa = "1";
        x.TipoPedido = "55";
        x.CodPedido = "00000001";
        p(x);
        return x;
    };
    struct Caso {
        const char* nome;
        QString decimaisParafat;
        TArgsTotalPedido args;
        double total;
    };
    // Item 2 (6.9999) rounds to 7.00 at two places, so the base is 37. With the discount applied:
    // 37 × 0.9 = 33.3, less 1 = 32.3, less 0.5 = 31.8. Freight with an empty or '3' type is added,
    // but type '1' adds only the insurance (38). IPI adds 3 + 0.35. A quoted order number totals
    // 0.
    const QList<Caso> casos = {
        {"duas casas", "", a([](auto& x) { x.Decimais = 2; }), 37.0},
        {"casas do parâmetro", "4", a([](auto&) {}), 36.9999},
        {"cinco casas sem parâmetro", "", a([](auto&) {}), 36.9999},
        {"desconto aplicado", "", a([](auto& x) { x.Decimais = 2; x.AplicaDesconto = true; x.PercDesconto = 10;
                                                    x.ValorDesconto = 1; x.OutraDeducao = 0.5; }), 31.80},
        {"desconto não aplicado", "", a([](auto& x) { x.Decimais = 2; x.PercDesconto = 10; x.ValorDesconto = 1; }), 37.0},
        {"frete CIF vazio soma", "", a([](auto& x) { x.Decimais = 2; x.Frete = 5; x.Seguro = 1; x.OutrasDespesas = 2; }),
         45.0},
        {"frete tipo 3 soma", "", a([](auto& x) { x.Decimais = 2; x.Frete = 5; x.TipoFrete = "3"; }), 42.0},
        {"frete tipo 1 não soma", "", a([](auto& x) { x.Decimais = 2; x.Frete = 5; x.TipoFrete = "1"; x.Seguro = 1; }),
         38.0},
        {"com IPI", "", a([](auto& x) { x.Decimais = 2; x.SomaIpi = true; }), 37.0 + 3.0 + 0.35},
        {"outro pedido", "", a([](auto& x) { x.CodPedido = "00000002"; x.Decimais = 2; }), 1000.0},
        {"pedido com aspas", "", a([](auto& x) { x.CodPedido = Aspas(8); x.Decimais = 2; }), 0.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa("delete from PARAFAT");
        // With no PARAFAT row the total uses five places, which keeps 36.9999. A row with 4 places
        // gives the same value.
        if (!c.decimaisParafat.isEmpty())
            Executa("insert into PARAFAT (DECIMAISPRECOSPRODUTO) values (?)", {c.decimaisParafat.toInt()});
        TQueryBdeDbExpress q(RoDuduriv.get());
        EXPECT_NEAR(FTotalPedido(q, c.args), c.total, 1e-9);
        // The total leaves the query open after computing.
        EXPECT_TRUE(q.DataSet()->Active());
    }
}

// Neither product has a UNIDADES row, and the substitute has no factor of its own. Every case must
// return true, change nothing and show no message.
TEST_F(ConsultasVerifica, ConverteUnidadeDoProduto)
{
    Executa("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADE, FATORCONVERSAO, CODPRODBAIXA) "
            "values ('000001', 'CAIXA', 'UN', 12, '000009')");
    Executa("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADE, FATORCONVERSAO) values ('000002', 'LITRO', 'LT', 0)");
    struct Caso {
        const char* nome;
        QString produto, unidade, converte, baixaOutro;
        QString produtoFinal, unidadeFinal;
        double quantidade, preco, desconto;
    };
    // An exit converts by the factor of the unit it was typed in (UNIDADES),
    // and a substitute product needs a factor and a flag of its own: "CX" is
    // not a registered unit here and the substitute has no factor, so both
    // movements keep their values.
    const QList<Caso> casos = {
        {"caixa sem unidade cadastrada", "000001", "CX", "S", "N", "000001", "CX", 2, 60, 6},
        {"sem converter", "000001", "CX", "N", "N", "000001", "CX", 2, 60, 6},
        {"mesma unidade", "000001", "UN", "S", "N", "000001", "UN", 2, 60, 6},
        {"substituto sem fator", "000001", "UN", "N", "S", "000001", "UN", 2, 60, 6},
        {"sem fator", "000002", "CX", "S", "S", "000002", "CX", 2, 60, 6},
    };
    // One stored-procedure object serves every case.
    TStoredProcBdeDbExpress sp(RoDuduriv.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString produto = c.produto, unidade = c.unidade;
        double quantidade = 2, preco = 60, desconto = 6;
        TGravadorMensagens msgs;
        ASSERT_TRUE(FConverteUnidadeProduto(sp, produto, quantidade, preco, desconto, unidade, "51", c.converte,
                                            c.baixaOutro));
        EXPECT_EQ(produto.trimmed(), c.produtoFinal);
        EXPECT_EQ(unidade.trimmed(), c.unidadeFinal);
        EXPECT_DOUBLE_EQ(quantidade, c.quantidade);
        EXPECT_DOUBLE_EQ(preco, c.preco);
        EXPECT_DOUBLE_EQ(desconto, c.desconto);
        EXPECT_TRUE(msgs.Textos().isEmpty());
    }
    // A code too long for the procedure: the error is shown, nothing changes.
    QString produto = "1234567890", unidade = "CX";
    double quantidade = 2, preco = 60, desconto = 6;
    TGravadorMensagens msgs;
    // When the procedure fails, the function returns false and leaves the product, unit and
    // quantity as they were. It shows exactly one message that names the product code.
    EXPECT_FALSE(FConverteUnidadeProduto(sp, produto, quantidade, preco, desconto, unidade, "51", "S", "S"));
    EXPECT_EQ(produto, "1234567890");
    EXPECT_EQ(unidade, "CX");
    EXPECT_EQ(quantidade, 2);
    ASSERT_EQ(msgs.Textos().size(), 1);
    EXPECT_TRUE(msgs.Textos().first().startsWith(
        "Ocorreu o seguinte erro ao tentar converter a quantidade do produto \"1234567890\":\n"));
}

// The stock-unit conversion of entries and exits, with the purchase loss and
// the substitute product: 10 units at 120 with a discount of 12.
TEST_F(ConsultasVerifica, ConverteUnidadeEntradasSaidasESubstituto)
{
    // CX converts by multiplying by 12. PC is registered with no factor, so an exit typed in PC
    // keeps its values.
    Executa("insert into UNIDADES (UNIDADE, DESCRICAO, FATORCONVERSAO, MULTDIVIDE) values ('CX', 'CAIXA', 12, 'M')");
    Executa("insert into UNIDADES (UNIDADE, DESCRICAO) values ('PC', 'PECA')");
    // Fields map to the columns as follows: tipo to TIPOPROD, baixa to CODPRODBAIXA, multBaixa to
    // MULTDIVBAIXA, mult to MULTDIVIDE, fator to FATORCONVERSAO, fatorBaixa to FATORCONVBAIXA,
    // perda to PERCPERDA. nullptr and an empty QVariant are bound as null.
    struct Produto {
        const char *cod, *tipo, *baixa, *multBaixa, *mult;
        QVariant fator, fatorBaixa, perda;
    };
    const QList<Produto> produtos = {
        {"000010", nullptr, nullptr, nullptr, "M", 12, {}, 5},
        {"000011", nullptr, nullptr, nullptr, "D", 4, {}, {}},
        {"000012", nullptr, "000013", "M", "M", 12, 0, {}},
        {"000013", nullptr, nullptr, nullptr, nullptr, {}, {}, {}},
        {"000014", nullptr, "000013", "D", nullptr, {}, 2, {}},
        {"000015", "S", nullptr, nullptr, "M", 12, {}, 5},
        {"S00001", nullptr, nullptr, nullptr, "M", 12, {}, 5},
    };
    // Every product enters in UN. The exit unit is UN except for 000013, whose exit unit LT
    // becomes the unit of any item converted to it as a substitute.
    for (const Produto& p : produtos)
        Executa("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADE, UNIDADESAIDA, TIPOPROD, FATORCONVERSAO, MULTDIVIDE, "
                "CODPRODBAIXA, FATORCONVBAIXA, MULTDIVBAIXA, PERCPERDA) values (?, 'PRODUTO', 'UN', ?, ?, ?, ?, ?, ?, ?, ?)",
                {QString::fromLatin1(p.cod), QString::fromLatin1(p.cod) == "000013" ? "LT" : "UN",
                 p.tipo ? QVariant(QString::fromLatin1(p.tipo)) : QVariant(), p.fator,
                 p.mult ? QVariant(QString::fromLatin1(p.mult)) : QVariant(),
                 p.baixa ? QVariant(QString::fromLatin1(p.baixa)) : QVariant(), p.fatorBaixa,
                 p.multBaixa ? QVariant(QString::fromLatin1(p.multBaixa)) : QVariant(), p.perda});
    struct Caso {
        const char* nome;
        QString produto, unidade, tipo, converte, baixaOutro;
        QString produtoFinal, unidadeFinal;
        double quantidade, preco, desconto;
    };
    // Entry type 01 with factor 12 and a 5% loss turns 10 into 120 − 5% = 114, and the price 120
    // and discount 12 are divided by 12. Type 02 skips the loss (120). Dividing by 4 gives 2.5 at
    // 480 and 48. Substitute 000013 with a divide factor of 2 gives 5 LT at 240 and 24. An empty
    // unit becomes the exit unit UN.
    const QList<Caso> casos = {
        {"compra com perda", "000010", "UN", "01", "S", "N", "000010", "UN", 114, 10, 1},
        {"outra entrada sem perda", "000010", "UN", "02", "S", "N", "000010", "UN", 120, 10, 1},
        {"entrada sem converter", "000010", "UN", "01", "N", "N", "000010", "UN", 10, 120, 12},
        {"entrada dividindo", "000011", "UN", "02", "S", "N", "000011", "UN", 2.5, 480, 48},
        {"tipo 06 é saída", "000010", "UN", "06", "S", "N", "000010", "UN", 10, 120, 12},
        {"saída em caixa", "000010", "CX", "51", "S", "N", "000010", "CX", 120, 10, 1},
        {"saída na unidade de saída", "000010", "UN", "51", "S", "N", "000010", "UN", 10, 120, 12},
        {"saída sem unidade", "000010", "", "51", "S", "N", "000010", "UN", 10, 120, 12},
        {"saída em unidade sem fator", "000010", "PC", "51", "S", "N", "000010", "PC", 10, 120, 12},
        {"saída em unidade não cadastrada", "000010", "GL", "51", "S", "N", "000010", "GL", 10, 120, 12},
        {"substituto de fator 0", "000012", "CX", "51", "S", "S", "000012", "CX", 120, 10, 1},
        {"substituto dividindo", "000014", "UN", "51", "S", "S", "000013", "LT", 5, 240, 24},
        {"substituto na entrada", "000014", "UN", "01", "S", "S", "000013", "LT", 5, 240, 24},
        {"serviço não converte", "000015", "UN", "01", "S", "N", "000015", "UN", 10, 120, 12},
        {"código de serviço não converte", "S00001", "UN", "01", "S", "N", "S00001", "UN", 10, 120, 12},
        {"sem tipo de movimento", "000010", "CX", "", "S", "S", "000010", "CX", 10, 120, 12},
    };
    TStoredProcBdeDbExpress sp(RoDuduriv.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString produto = c.produto, unidade = c.unidade;
        double quantidade = 10, preco = 120, desconto = 12;
        TGravadorMensagens msgs;
        // Each case starts from the same 10 units at 120 with a discount of 12.
        ASSERT_TRUE(FConverteUnidadeProduto(sp, produto, quantidade, preco, desconto, unidade, c.tipo, c.converte,
                                            c.baixaOutro));
        EXPECT_EQ(produto.trimmed(), c.produtoFinal);
        EXPECT_EQ(unidade.trimmed(), c.unidadeFinal);
        EXPECT_NEAR(quantidade, c.quantidade, 1e-9);
        EXPECT_NEAR(preco, c.preco, 1e-9);
        EXPECT_NEAR(desconto, c.desconto, 1e-9);
        EXPECT_TRUE(msgs.Textos().isEmpty());
    }
    // A product the register does not hold: the database refuses it and the
    // item keeps its values.
    QString produto = "000099", unidade = "UN";
    double quantidade = 10, preco = 120, desconto = 12;
    TGravadorMensagens msgs;
    // An unregistered product returns false, keeps its values, and reports one message carrying
    // the database's error name.
    EXPECT_FALSE(FConverteUnidadeProduto(sp, produto, quantidade, preco, desconto, unidade, "01", "S", "S"));
    EXPECT_EQ(produto, "000099");
    EXPECT_EQ(quantidade, 10);
    ASSERT_EQ(msgs.Textos().size(), 1);
    EXPECT_TRUE(msgs.Textos().first().contains("ENAO_ACHOU_CODPROD")) << msgs.Textos().first().toStdString();
}

// ---------------------------------------------------------------- serials

class ConsultasSerie : public ConsultasVerifica
{
protected:
    // Serial S1 of product 000001 appears twice in branch 01: under type 51 with last movement 7,
    // and under type 01 with last movement 3. S5 sits alone in branch 02 and is where the caller's
    // query is parked.
    void SetUp() override
    {
        ConsultasVerifica::SetUp();
        // empresa, tipo, agente, documento, produto, série, último mov., mov. atual
        const QList<QVariantList> series = {
            {"01", "51", "00000001", "NF1", "000001", "S1", 7, "S"},
            {"01", "01", "00000009", "NF0", "000001", "S1", 3, "S"},
            {"01", "51", "00000001", "NF1", "000001", "S2", 0, "S"},
            {"01", "51", "00000001", "NF1", "000002", "S3", 8, "N"},
            {"01", "51", "00000001", "NF2", "000002", "S4", 0, "N"},
            {"02", "51", "00000001", "NF1", "000001", "S5", 7, "S"},
        };
        for (const QVariantList& s : series)
            Executa("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, ULTIMOMOV, "
                    "MOVATUAL) values (?, ?, ?, ?, ?, ?, ?, ?)",
                    s);
    }
};

// The cases run in order on shared rows. S1 at 3 is refused while 7 is its latest movement, and a
// zero movement is never deleted. Deleting S1 at 7 leaves 5 rows, after which 3 has become the
// latest and its deletion leaves 4.
TEST_F(ConsultasSerie, ExcluiUltimoMovimento)
{
    struct Caso {
        const char* nome;
        QString serie, produto;
        int movimento;
        bool resultado;
        int restantes;
    };
    const QList<Caso> casos = {
        {"não é o último", "S1", "000001", 3, false, 6},
        {"zero", "S2", "000001", 0, false, 6},
        {"com aspas", Aspas(12), "000001", 7, false, 6},
        {"o último", "S1", "000001", 7, true, 5},
        {"agora o anterior é o último", "S1", "000001", 3, true, 4},
    };
    // The caller's query is opened on branch 02, positioned on S5, so the test can check that the
    // helper puts it back afterwards.
    TQueryBdeDbExpress q(RoDuduriv.get());
    q.SQL().SetText("select NUMSERIE from CONTSER where CODEMPRESA = :PEmp order by NUMSERIE");
    q.ParamByName("PEmp").SetAsString("02");
    q.Open();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(FExcluiUltimoMovSerie(q, c.serie, c.produto, c.movimento), c.resultado);
        EXPECT_EQ(Valor("select count(*) from CONTSER").toInt(), c.restantes);
        // The caller's query is back as it was.
        EXPECT_EQ(q.SQL().Text(), "select NUMSERIE from CONTSER where CODEMPRESA = :PEmp order by NUMSERIE");
        ASSERT_TRUE(q.DataSet()->Active());
        EXPECT_EQ(q.FieldByName("NUMSERIE").AsString().trimmed(), "S5");
    }
}

TEST_F(ConsultasSerie, ListaSeriesDoDocumento)
{
    struct Caso {
        const char* nome;
        QString documento;
        QStringList filtro;
        QStringList series, produtos;
        int quantidade;
    };
    const QList<Caso> casos = {
        {"todos os produtos", "NF1", {}, {"S2", "S3"}, {"000001", "000002"}, 3},
        {"um produto", "NF1", {"000001"}, {"S2"}, {"000001"}, 2},
        {"produto com aspas", "NF1", {Aspas(6)}, {}, {}, 0},
        {"outro documento", "NF2", {}, {"S4"}, {"000002"}, 1},
    };
    TQueryBdeDbExpress q(RoDuduriv.get());
    q.SQL().SetText("select * from CONTSER order by NUMSERIE");
    q.Open();
    q.Next(); // the second "S1" (another movement type): found again by its whole row
    q.Next();
    const QString atual = q.FieldByName("NUMSERIE").AsString().trimmed();
    ASSERT_EQ(atual, "S2");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The serials list is seeded with a stale value and the count with -1, to show the call
        // replaces both. The products list is an input filter and comes back holding the products
        // actually found.
        QStringList series = {"velha"}, produtos = c.filtro;
        int quantidade = -1;
        PListaSeriesDocumento(q, series, produtos, false, quantidade, "01", "51", "00000001", c.documento);
        EXPECT_EQ(series, c.series);
        EXPECT_EQ(produtos, c.produtos);
        // The count and the lists are checked separately. For NF1 the count is 3 while only S2 and
        // S3 are listed.
        EXPECT_EQ(quantidade, c.quantidade);
        EXPECT_EQ(q.SQL().Text(), "select * from CONTSER order by NUMSERIE");
        EXPECT_EQ(q.FieldByName("NUMSERIE").AsString().trimmed(), atual);
    }
    // A range: first number in characters 18-25, last in 28-35.
    const QString faixa = QStringLiteral("LACRE            00000100  00000149");
    // The range row is stored as one serial text of document NF3.
    Executa("insert into CONTSER (CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, ULTIMOMOV) "
            "values ('01', '51', '00000001', 'NF3', '000003', ?, 0)", {faixa});
    QStringList series, produtos;
    int quantidade = 0;
    // With the range flag set, the count comes from the numbers inside the text: 149 − 100 + 1 =
    // 50. The serial itself is listed once, as the whole text.
    PListaSeriesDocumento(q, series, produtos, true, quantidade, "01", "51", "00000001", "NF3");
    EXPECT_EQ(quantidade, 50);
    EXPECT_EQ(series, QStringList{faixa});
}

// ---------------------------------------------------------------- balances

TEST_F(ConsultasVerifica, SaldoDeCaixaNaData)
{
    // FSaldoCaixaData returns the branch's last balance on or before the date. The 15th gives 100
    // (from the 10th), and the 31st gives 200. A date before any balance, a branch whose only
    // balance is later, a blank date or a quoted branch all give 0.
    for (const QVariantList& s : QList<QVariantList>{{"01", Dia(2026, 1, 10), 100.0},
                                                     {"01", Dia(2026, 1, 20), 200.0},
                                                     {"02", Dia(2026, 1, 5), 900.0},
                                                     {"03", Dia(2026, 1, 25), 300.0}})
        Executa("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO) values (?, ?, ?)", s);
    struct Caso {
        const char* nome;
        QString empresa, data;
        double saldo;
    };
    const QList<Caso> casos = {
        {"no dia", "01", "10/01/2026", 100},
        {"entre dois saldos", "01", "15/01/2026", 100},
        {"depois do último", "01", "31/01/2026", 200},
        {"antes do primeiro", "01", "01/01/2026", 0},
        {"outra filial não conta", "02", "31/01/2026", 900},
        {"filial sem saldo anterior", "03", "20/01/2026", 0},
        {"data inválida", "01", "  /  /    ", 0},
        {"filial com aspas", Aspas(2), "31/01/2026", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(FSaldoCaixaData(RoDuduriv.get(), c.empresa, c.data), c.saldo);
    }
}

// The balance adds credits and subtracts debits up to the date, and stops at the given order
// number when one is supplied. At the end of the 12th: 1000 − 300 + 50 = 750. The reconciled
// figure counts only 'S' rows: 1000 + 50 = 1050. Up to order 2: 700 and 1000. Everything: 740 and
// 1040.
TEST_F(ConsultasVerifica, SaldoDeContaBancaria)
{
    // ordem, data, natureza, valor, conciliado
    for (const QVariantList& m : QList<QVariantList>{{"000000000001", Dia(2026, 1, 10), "C", 1000.0, "S"},
                                                     {"000000000002", Dia(2026, 1, 12), "D", 300.0, "N"},
                                                     {"000000000003", Dia(2026, 1, 12), "C", 50.0, "S"},
                                                     {"000000000004", Dia(2026, 1, 13), "D", 10.0, "S"}})
        Executa("insert into MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, DT_MOVIMENTO, NATUREZA, VALOR, "
                "CONCILIADO) values ('01', '001', '1234', '5555', ?, ?, ?, ?, ?)",
                m);
    struct Caso {
        const char* nome;
        QString conta, data, ordem;
        double saldo, conciliado;
    };
    const QList<Caso> casos = {
        {"fim do dia", "5555", "12/01/2026", "", 750, 1050},
        {"até a ordem", "5555", "12/01/2026", "000000000002", 700, 1000},
        {"dia anterior", "5555", "11/01/2026", "", 1000, 1000},
        {"tudo", "5555", "31/12/2026", "", 740, 1040},
        {"outra conta", "5556", "31/12/2026", "", 0, 0},
        {"data inválida", "5555", "31/02/2026", "", 0, 0},
        {"conta com aspas", "5555' or '1'='1", "31/12/2026", "", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both outputs start at -1. The zero expected for an unknown account, an impossible date
        // (31/02) or a quoted account therefore shows the procedure sets them itself.
        double saldo = -1, conciliado = -1;
        PSaldoContaBancaria(RoDuduriv.get(), "01", "001", "1234", c.conta.left(15), c.data, c.ordem, saldo, conciliado);
        EXPECT_DOUBLE_EQ(saldo, c.saldo);
        EXPECT_DOUBLE_EQ(conciliado, c.conciliado);
    }
}

// ---------------------------------------------------------------- catalogue

TEST_F(ConsultasVerifica, AmbientesNFeENFSe)
{
    // Each table holds one row with a value, one blank or null row, and nothing at all for branch
    // 04. The NF-e check is true only for branch 01 (value '2') and the NFS-e check only for
    // branch 03 (value '1').
    Executa("insert into PARANFE (CODEMPRESA, TIPOAMBIENTE) values ('01', '2')");
    Executa("insert into PARANFE (CODEMPRESA, TIPOAMBIENTE) values ('02', '')");
    Executa("insert into PARANFSE (CODEMPRESA, TIPOAMBIENTE) values ('03', '1')");
    Executa("insert into PARANFSE (CODEMPRESA) values ('02')");
    struct Caso {
        QString empresa;
        bool nfe, nfse;
    };
    for (const Caso& c : QList<Caso>{{"01", true, false}, {"02", false, false}, {"03", false, true},
                                     {"04", false, false}, {Aspas(2), false, false}}) {
        SCOPED_TRACE(c.empresa.toStdString());
        LoginContext().CodEmpresa = c.empresa;
        EXPECT_EQ(FTipoAmbienteNFe(ZeZidivud.get()), c.nfe);
        EXPECT_EQ(FTipoAmbienteNFSe(ZeZidivud.get()), c.nfse);
    }
}

// REDF is in use only when PARANF holds 'S' and the branch's state is SP. The state is stored as
// 'SP ' with a trailing blank, so it is compared trimmed. MG, an unknown branch and a missing
// PARANF row all give false.
TEST_F(ConsultasVerifica, UtilizaREDF)
{
    Executa("delete from FILIAIS");
    Executa("insert into FILIAIS (CODEMPRESA, ESTADO) values ('01', 'SP ')");
    Executa("insert into FILIAIS (CODEMPRESA, ESTADO) values ('02', 'MG')");
    struct Caso {
        QString valor, empresa;
        bool resultado;
    };
    for (const Caso& c : QList<Caso>{{"S", "01", true}, {"S", "02", false}, {"N", "01", false}, {"", "01", false},
                                     {"S", "09", false}}) {
        SCOPED_TRACE((c.valor + c.empresa).toStdString());
        Executa("delete from PARANF");
        if (!c.valor.isEmpty())
            Executa("insert into PARANF (UTILIZAREDF) values (?)", {c.valor});
        LoginContext().CodEmpresa = c.empresa;
        EXPECT_EQ(FUtilizaREDF(ZeZidivud.get()), c.resultado);
    }
}

// The name is the text between "nomeCertificado=" and "nomeCSP=", trimmed and with double quotes
// removed. If either marker is missing, or the branch has no certificate row, the caller's value
// stays "anterior".
TEST_F(ConsultasVerifica, NomeDoCertificado)
{
    struct Caso {
        const char* nome;
        QString texto;
        QString resultado;
    };
    const QList<Caso> casos = {
        {"entre as marcas", "tipo=A1\nnomeCertificado= EMPRESA LTDA:123 \nnomeCSP=Microsoft", "EMPRESA LTDA:123"},
        {"aspas retiradas", "nomeCertificado=A\"B\" & x nomeCSP=", "AB & x"},
        {"sem a marca final", "nomeCertificado=EMPRESA", "anterior"},
        {"sem a marca inicial", "nomeCSP=EMPRESA", "anterior"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa("delete from NFECERT");
        Executa("insert into NFECERT (CODEMPRESA, TEXTOCERTIFICADO) values ('01', ?)", {c.texto});
        QString nome = "anterior";
        FNomeCertificadoNFe(ZeZidivud.get(), "01", nome);
        EXPECT_EQ(nome, c.resultado);
        nome = "anterior";
        FNomeCertificadoNFe(ZeZidivud.get(), "02", nome);
        EXPECT_EQ(nome, "anterior");
    }
}

// ---------------------------------------------------------------- reversible code

TEST(ConsultasCodificaSenha, TresDigitosPorCaracterEmOrdemInversa)
{
    struct Caso {
        QString texto, codificado;
    };
    // Each character becomes its three-digit decimal code and the groups are written in reverse.
    // "AB" gives 066 (B) then 065 (A), and "Ç" gives 199.
    for (const Caso& c : QList<Caso>{{"AB", "066065"}, {"", ""}, {"a1 ", "032049097"}, {"Ç", "199"}}) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(FCodificaSenha(c.texto), c.codificado);
        // Decoding takes the number of groups, here the code length divided by 3, and must give
        // back the original text.
        EXPECT_EQ(FDecodificaSenha(c.codificado, int(c.codificado.size() / 3)), c.texto);
    }
    // Eight groups, padded with blanks, as the stored serial numbers are read.
    EXPECT_EQ(FDecodificaSenha(FCodificaSenha("   BEMA12"), 8).trimmed(), "BEMA12");
    // The groups are read from the front and the text is rebuilt in reverse. "066x65067" with 3
    // groups skips the unreadable "x65" and gives C then B. A missing group is simply left out,
    // and groups beyond N are ignored.
    EXPECT_EQ(FDecodificaSenha("066065", 3), "AB");        // missing group
    EXPECT_EQ(FDecodificaSenha("066x65067", 3), "CB");     // bad group
    EXPECT_EQ(FDecodificaSenha("066065067", 2), "AB");     // only the first N groups
}
