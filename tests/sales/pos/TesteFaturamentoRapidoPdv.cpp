// F11 fast invoicing: the sale saved and invoiced at once, with its
// settlement, receivables or cash entry in the save's one transaction.
#include "PdvTeste.h"
#include "ExemplosBase.h"

#include "sales/pos/InterfacesPdv.h"

#include "core/Excecoes.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

using namespace pdv;

class FaturamentoRapidoPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Produto(QStringLiteral("000456"), QStringLiteral("PORCA"), 5);
        Estoque(QStringLiteral("000456"), 10);
        // Operation 001 moves stock, generates receivables and takes part in the cash integration,
        // which the invoiced-sale expectations below depend on.
        Executa(QStringLiteral("update CDOPERC set ATUALEST = 'S', GERAREC = 'S', INTCXA = '2' where CODOPER = '001'"));
        Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO, DESCPERC) values ('0001', 'BALCAO', "
                               "1, 10)"));
        // F11 invoicing is switched on here, and sales paid at once go to cash account 1010001,
        // which the MOVIMEN row later shows as CONTACX.
        Executa(QStringLiteral("update PARAFAT set FATURARPDVNOF11 = 'S', CTACXAVDVISTA = '1010001', TPDOCPDVN = 'DP'"));
        Executa(QStringLiteral("update PARAPDV set FINANCEIROSEMCAIXACHECKOUT = 'N'"));
        Executa(QStringLiteral("update PARACAD set LIQUIDARDOCAVISTAREC = '2'"));
        // The cash period runs from 30 days before today to 30 days after, and the cash balance
        // restarts at zero 30 days back, so an entry dated today falls inside both.
        Executa(QStringLiteral("insert into PERICXA (CODEMPRESA, DATAINI, DATAFIM) values ('01', current_date - 30, "
                               "current_date + 30)"));
        Executa(QStringLiteral("delete from SALDOST where CODEMPRESA = '01'"));
        Executa(QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO, SALDOINICIAL) values ('01', current_date "
                               "- 30, 0, 0)"));
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CONDPAG")});
        // Three payment terms are defined: 000 pays at once, 030 in 30 days, and 004 in three
        // installments.
        Executa(QStringLiteral("update or insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('000', "
                               "'A VISTA', 0, 0) matching (CODPRAZO)"));
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('030', '30 DIAS', 0, "
                               "30)"));
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('004', '3 X', 3)"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000012', 'MARIA')"));
        // The counter starts at 43, so the first saved order gets code 00000044. NadaGravado
        // checks that a failed save leaves it at 43.
        Executa(QStringLiteral("update or insert into NPDV (CODEMPRESA, NUMEROPDV) values ('01', 43) matching (CODEMPRESA)"));
    }
    void TearDown() override
    {
        // The save hook is cleared after every test so the throwing hook of
        // FalhaDepoisDoFaturamentoDesfazTudo cannot reach the next one.
        DefineGanchoPdv(QStringLiteral("Gravacao:complemento"), {});
        PdvTeste::TearDown();
    }
    // The example sale: 000123 x 2 at 10,00 and 000456 x 1 at 5,00 with 10 % off.
    void Venda(const QString& cliente, const QString& prazo)
    {
        Abre();
        t.Tecla(Qt::Key_F2);
        // An empty client leaves the field untouched, which the consumer test relies on to get
        // 00000000.
        if (!cliente.isEmpty())
            Campo("CodCliente2", cliente);
        Campo("CodTVenda", QStringLiteral("0001"));
        Campo("CodPrazo", prazo);
        Grade();
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("2"));
        Digita(QStringLiteral("456"));
        Digita(QStringLiteral(""));
        // The total follows from the sale: 2 × 10 + 5 = 25, less the 10 % of sale type 0001, gives
        // 22,50.
        ASSERT_EQ(Total(), QStringLiteral("22,50"));
    }
    int Conta(const char* tabela) { return Valor(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela))).toInt(); }
    // Amounts are compared in whole cents after rounding, so a double such as 22.499999 still
    // counts as 2250.
    int Centavos(const QString& sql) { return qRound(Valor(sql).toDouble() * 100); }
    void NadaGravado()
    {
        // Every table a save or invoice writes must be empty, which proves that the refused save
        // was rolled back as a whole.
        for (const char* tabela : {"PEDIDOC", "PEDIDOI", "MVGERAL", "ENCEFAT", "DOCUREC", "MOVIREC", "MOVIMEN"})
            EXPECT_EQ(Conta(tabela), 0) << tabela;
        EXPECT_EQ(Valor(QStringLiteral("select NUMEROPDV from NPDV")).toInt(), 43);
    }
};

TEST_F(FaturamentoRapidoPdv, AVistaLiquidadaEmDinheiro)
{
    Venda(QStringLiteral("00000012"), QStringLiteral("000"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // FATURADO S with a DATAFATURA set shows the F11 save invoiced the order, and 00000044 is the
    // next number after 43.
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO || ':' || iif(DATAFATURA is null, 'sem', 'com') || ':' || CODPEDIDO "
                                   "from PEDIDOC"))
                  .toString(),
              QStringLiteral("S:com:00000044"));
    EXPECT_EQ(Centavos(QStringLiteral("select TOTALPEDIDO from PEDIDOC")), 2250);
    // A sale paid at once is settled entirely in cash: 2250 cents in money, nothing left to
    // receive, on term 000.
    EXPECT_EQ(Valor(QStringLiteral("select cast(VLRDINHEIRO * 100 as integer) || ':' || cast(VLRRECEBER * 100 as integer) "
                                   "|| ':' || OBSERVACAO || ':' || CODCLIENTE || ':' || CODPRAZO from ENCEFAT"))
                  .toString(),
              QStringLiteral("2250:0:Liquidação automática:00000012:000"));
    // The single cash entry is a credit of the full 22,50 to the account set in SetUp. Its
    // NUMDOCORIG ends in the order code and its NUMORD is 12 characters long.
    EXPECT_EQ(Valor(QStringLiteral("select DC || ':' || cast(VALORMOV * 100 as integer) || ':' || trim(CONTACX) || ':' || "
                                   "NUMDOCORIG || ':' || LANCAVULSO || ':' || char_length(trim(NUMORD)) from MOVIMEN"))
                  .toString(),
              QStringLiteral("C:2250:1010001:5500000044:S:12"));
    EXPECT_EQ(Conta("MOVIMEN"), 1);
    EXPECT_TRUE(Valor(QStringLiteral("select HISTORICO from MOVIMEN")).toString().startsWith(
        QStringLiteral("Ref.PDV: 0000000044 de ")));
    // No receivable document is left for a sale paid at once.
    EXPECT_EQ(Conta("DOCUREC"), 0);
    // The stock moved as an invoiced sale.
    EXPECT_EQ(Conta("MVGERAL"), 2);
    // The screen is clear for the next sale.
    EXPECT_EQ(Total(), QStringLiteral("0,00"));
}

TEST_F(FaturamentoRapidoPdv, APrazoGeraContasAReceberSemCaixa)
{
    Venda(QStringLiteral("00000012"), QStringLiteral("030"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // On term 030 nothing is paid in cash, so the whole 22,50 goes to receivables: one document,
    // and no cash entry.
    EXPECT_EQ(Valor(QStringLiteral("select cast(VLRDINHEIRO * 100 as integer) || ':' || cast(VLRRECEBER * 100 as integer) "
                                   "from ENCEFAT"))
                  .toString(),
              QStringLiteral("0:2250"));
    EXPECT_EQ(Centavos(QStringLiteral("select sum(VALORDOCTO) from DOCUREC where NUMDOCORIG = '5500000044'")), 2250);
    EXPECT_EQ(Conta("DOCUREC"), 1);
    EXPECT_EQ(Conta("MOVIMEN"), 0);
    EXPECT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC")).toString(), QStringLiteral("S"));
}

TEST_F(FaturamentoRapidoPdv, ConsumidorSemConfirmacaoNaoFaturaNada)
{
    // The one scripted answer refuses the receivables confirmation asked for the consumer client
    // 00000000, and that refusal aborts the invoicing.
    m_msgs.respostas = {false};
    Venda(QString(), QStringLiteral("030"));
    t.Tecla(Qt::Key_F11);
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("Você confirma o faturamento e a geração do contas a receber \rpara o cliente "
                                          "'00000000'?"),
                           QStringLiteral("Não conformidade durante a inclusão do pedido:\rErro ao tentar realizar o "
                                          "faturamento automático:\rVocê optou por não gerar Contas a Receber.\rO pedido "
                                          "'0000000044' não foi faturado.")}));
    NadaGravado();
    // The sale stays on screen, ready to be saved again.
    EXPECT_EQ(Total(), QStringLiteral("22,50"));
    // The save button stays enabled after the refusal, so the same sale can be saved again.
    EXPECT_TRUE(t.f->BtGravar->isEnabled());
}

TEST_F(FaturamentoRapidoPdv, ParcelaAbaixoDoMinimoRecusaSemPrefixo)
{
    // The minimum installment is 10. On term 004 the 22,50 is split into 3 × 7,50, which is below
    // it. The message is checked only at its start and end because the due date in between depends
    // on today.
    Executa(QStringLiteral("update or insert into PARAMPDV (CODEMPRESA, VALORMINIMOPARCELA) values ('01', 10) matching "
                           "(CODEMPRESA)"));
    Venda(QStringLiteral("00000012"), QStringLiteral("004"));
    t.Tecla(Qt::Key_F11);
    ASSERT_EQ(m_msgs.Textos().size(), 1) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    const QString m = m_msgs.Textos().first();
    EXPECT_TRUE(m.startsWith(QStringLiteral("O sistema está configurado para não aceitar parcelas com valor inferior a "
                                            "10,00.\rParcela encontrada com valor inferior:\r- Vencimento : ")))
        << m.toStdString();
    EXPECT_TRUE(m.endsWith(QStringLiteral(";\r- Valor : 7,50;"))) << m.toStdString();
    NadaGravado();
    EXPECT_TRUE(t.f->BtGravar->isEnabled());
}

TEST_F(FaturamentoRapidoPdv, FalhaDepoisDoFaturamentoDesfazTudo)
{
    // The hook throws after the invoicing has run, so the whole transaction, including the number
    // counter, must be undone. Only the exception text follows the nonconformity prefix.
    DefineGanchoPdv(QStringLiteral("Gravacao:complemento"), [](QObject*) { throw Exception(QStringLiteral("falha simulada")); });
    Venda(QStringLiteral("00000012"), QStringLiteral("000"));
    t.Tecla(Qt::Key_F11);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não conformidade durante a inclusão do pedido:\rfalha simulada")});
    NadaGravado();
}

// With the integration log on, the receivables and the cash entry of the
// invoiced sale leave their integration rows, in the save's transaction;
// without the receivables switch only the cash entry does.
TEST_F(FaturamentoRapidoPdv, LinhasDeIntegracaoDoReceberEDoCaixa)
{
    // One case per payment term and receivables switch, with the integration rows expected for the
    // receivables and cash tables.
    struct Caso {
        const char* prazo;
        const char* impReceber;
        QStringList tabelas; // TABELA:ACAO, in table order
    };
    const Caso casos[] = {
        {"030", "S", {QStringLiteral("DOCUREC:I"), QStringLiteral("MOVIREC:I")}},
        {"030", "N", {}},
        {"000", "S", {QStringLiteral("MOVIMEN:I")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.prazo) + " " + c.impReceber);
        // Each case empties the tables and resets the counter to 43, so every sale is again
        // 00000044 and the fixed ENCEFAT/PEDIDOC keys below still match.
        for (const char* tabela : {"MVINTEG", "MOVIMEN", "MOVIREC", "DOCUREC", "ENCEFAT", "MVGERAL", "PEDIDOI", "PEDIDOC"})
            Executa(QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
        Executa(QStringLiteral("update or insert into NPDV (CODEMPRESA, NUMEROPDV) values ('01', 43) matching (CODEMPRESA)"));
        Executa(QStringLiteral("delete from PARAINT"));
        Executa(QStringLiteral("insert into PARAINT (IMPPDVNAOFISCAL, IMPRECEBER) values ('S', :P1)"),
                {QString::fromLatin1(c.impReceber)});
        // The login context's integration flag must be on, together with PARAINT, before the sale
        // is saved.
        LoginContext().UsarInteg = true;
        m_msgs.registros.clear();
        Venda(QStringLiteral("00000012"), QString::fromLatin1(c.prazo));
        t.Tecla(Qt::Key_F11);
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(Conta("PEDIDOC"), 1);
        const QString lista =
            Valor(QStringLiteral("select list(trim(TABELA) || ':' || trim(ACAO), '|') from (select * from MVINTEG where "
                                 "TABELA in ('DOCUREC', 'MOVIREC', 'MOVIMEN') order by TABELA)"))
                .toString();
        // An empty list means no integration rows at all; splitting an empty string would give one
        // empty element instead.
        const QStringList tabelas = lista.isEmpty() ? QStringList() : lista.split(QLatin1Char('|'));
        const QString listaChaves =
            Valor(QStringLiteral("select list(trim(CHAVE), '|') from (select * from MVINTEG where TABELA in ('DOCUREC', "
                                 "'MOVIREC', 'MOVIMEN') order by TABELA)"))
                .toString();
        // The keys are sorted by table name like the list above, so index 0 is DOCUREC and index 1
        // is MOVIREC, or index 0 is MOVIMEN when the sale is paid at once.
        const QStringList chaves = listaChaves.split(QLatin1Char('|'));
        EXPECT_EQ(tabelas, c.tabelas);
        // The sale's own rows, with the settlement written by the invoicing.
        EXPECT_EQ(Valor(QStringLiteral("select list(trim(TABELA) || ':' || trim(ACAO) || ':' || trim(CHAVE), ' ') from "
                                       "(select * from MVINTEG where TABELA in ('PEDIDOC', 'ENCEFAT') order by TABELA)"))
                      .toString(),
                  QStringLiteral("ENCEFAT:I:01;55;00000044 PEDIDOC:I:01;55;00000044;00000012"));
        if (c.tabelas.value(0) == QLatin1String("DOCUREC:I")) {
            const QString doc = Valor(QStringLiteral("select CODDOCTO from DOCUREC")).toString().trimmed();
            const QString tipo = Valor(QStringLiteral("select TIPODOCTO from DOCUREC")).toString().trimmed();
            // The receivable's key is built from company, client, document type and document code,
            // each followed by a semicolon.
            EXPECT_EQ(chaves.value(0), QStringLiteral("01;00000012;") + tipo + QLatin1Char(';') + doc + QLatin1Char(';'));
            EXPECT_EQ(chaves.value(1), QStringLiteral("01;") + tipo + QLatin1Char(';') + doc + QStringLiteral(";00000012;") +
                                           Valor(QStringLiteral("select trim(TIPOMOV) || ';' || trim(NUMORD) from MOVIREC"))
                                               .toString() +
                                           QLatin1Char(';'));
        }
        if (c.tabelas.value(0) == QLatin1String("MOVIMEN:I")) {
            // The cash entry's key is just its NUMORD.
            EXPECT_EQ(chaves.value(0), Valor(QStringLiteral("select trim(NUMORD) from MOVIMEN")).toString());
        }
        // The window is closed and its pointer cleared so the next case starts on a new screen.
        t.f->close();
        t.f = nullptr;
    }
}

// With the totals check on, an F11 save compares, before its commit, the
// order it stored with what was paid. The stored item prices are made to
// differ from the screen's (as a repeated product at two prices would): a
// total 0,05 away goes through, 0,20 away undoes the whole save.
TEST_F(FaturamentoRapidoPdv, TotaisConferidosNoF11)
{
    // Repeated products are also allowed for this test, as the message names them as a likely
    // cause of a mismatch.
    Executa(QStringLiteral("update PARACAD set CHECATOTAISFINALPDV = 'S'"));
    Executa(QStringLiteral("update PARAFAT set ACEITARPRODUTOSREPETIDOS = 'S'"));
    struct Caso {
        const char* desconto; // taken off each unit of 000123 as it is stored
        QStringList mensagens;
        int pedidos;
    };
    const Caso casos[] = {
        {"0.025", {}, 1},
        {"0.1",
         {QStringLiteral("Não conformidade durante a inclusão do pedido:\rTotal do pedido (22,32) não confere com o total "
                         "pago (22,50)!\rVerifique se existe produtos repetidos com preços diferentes.")},
         0},
    };
    // Each case clears the saved rows and rewrites the trigger with its own amount. The trigger
    // lowers the stored unit price of 000123 only, so the stored total falls short of the 22,50
    // paid.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.desconto);
        for (const char* tabela : {"MOVIMEN", "ENCEFAT", "MVGERAL", "PEDIDOI", "PEDIDOC"})
            Executa(QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
        Executa(QStringLiteral("create or alter trigger TESTE_PRECO_GRAVADO for PEDIDOI active before insert position 99 as "
                               "begin if (new.CODPROD = '000123') then new.PRECOUNIT = new.PRECOUNIT - %1; end")
                    .arg(QLatin1String(c.desconto)));
        m_msgs.registros.clear();
        // The counter is read first so the test can check that it advances only when the save is
        // kept.
        const int numero = Valor(QStringLiteral("select NUMEROPDV from NPDV")).toInt();
        Venda(QStringLiteral("00000012"), QStringLiteral("000"));
        t.Tecla(Qt::Key_F11);
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(Conta("PEDIDOC"), c.pedidos);
        EXPECT_EQ(Conta("ENCEFAT"), c.pedidos);
        EXPECT_EQ(Conta("MOVIMEN"), c.pedidos);
        // MVGERAL gets one row per product, so twice the number of saved orders.
        EXPECT_EQ(Conta("MVGERAL"), c.pedidos * 2);
        EXPECT_EQ(Valor(QStringLiteral("select NUMEROPDV from NPDV")).toInt(), numero + c.pedidos);
        t.f->close();
        t.f = nullptr;
    }
    // The trigger would otherwise keep altering PEDIDOI prices for every later insert.
    Executa(QStringLiteral("drop trigger TESTE_PRECO_GRAVADO"));
}

// With F11 invoicing at once the save checks the header before anything is
// written: the fields PARATLM.ValidaCabec asks for, the salesman of an F11
// with PARAFAT.InfVend, the delivery date PARATLM.GerarRecDataEntrega needs;
// an operation that moves no stock refuses only the saves that do not
// invoice. The refused save leaves the field to fill under the cursor.
TEST_F(FaturamentoRapidoPdv, CabecalhoConferidoNaGravacao)
{
    // The shared middle of every missing-field message sits between the field's name and the
    // instruction that closes it.
    const QString falta = QStringLiteral("\" não pode ficar em branco. O pedido não poderá ser finalizado sem que todos os "
                                         "campos do cabeçalho estejam corretamente preenchidos.\rFavor informar ");
    const QString semEstoque = QStringLiteral("O Tipo de Operação utilizado no PDV não atualiza estoque,\rportanto não será "
                                              "possível baixar estoque ao gravar o PDV.\rVerifique o parâmetro \"Baixa "
                                              "estoque ao gravar PDV\".");
    struct Caso {
        const char* nome;
        const char* sql;
        int tecla;
        bool tipoVenda, limpaEntrega, limpaVendedor;
        QString mensagem;
        const char* foco;
    };
    const Caso casos[] = {
        {"tipo de venda", "update PARATLM set VALIDACABEC = 'S'", Qt::Key_F10, false, false, false,
         QStringLiteral("Atenção!\rO Campo \"Tipo de Venda") + falta + QStringLiteral("o Tipo de Venda do PDV."), "CodTVenda"},
        {"segundo número", "update PARATLM set VALIDACABEC = 'S'; update PARAFAT set PEDIRSEGNUMPDV = 'S'", Qt::Key_F11, true,
         false, false, QStringLiteral("Atenção!\rO Campo \"2º número de Venda") + falta + QStringLiteral("o 2º número do PDV."),
         "PedidoCliente"},
        {"cabeçalho completo",
         "update PARATLM set VALIDACABEC = 'S'; update PARAFAT set INFVEND = 'S', PEDEVENDINICIOPDV = 'N'", Qt::Key_F11,
         true, false, false, {}, nullptr},
        {"data de entrega", "update PARATLM set GERARRECDATAENTREGA = 'S'", Qt::Key_F10, true, true, false,
         QStringLiteral("Preencha o campo Data de Entrega."), nullptr},
        {"vendedor no F11", "update PARAFAT set INFVEND = 'S', PEDEVENDINICIOPDV = 'N'", Qt::Key_F11, true, false, true,
         QStringLiteral("Vendedor não pode ficar em branco."), "CodVendedor"},
        {"vendedor no F10", "update PARAFAT set INFVEND = 'S', PEDEVENDINICIOPDV = 'N'", Qt::Key_F10, true, false, true, {},
         nullptr},
        {"operação sem estoque no F10", "update CDOPERC set ATUALEST = 'N'; update PARATLM set BAIXAESTGRVPDV = 'S'",
         Qt::Key_F10, true, false, false, semEstoque, nullptr},
        {"operação sem estoque no F11", "update CDOPERC set ATUALEST = 'N'; update PARATLM set BAIXAESTGRVPDV = 'S'",
         Qt::Key_F11, true, false, false, {}, nullptr},
    };
    // Before each case all the parameters are reset to their relaxed values. The case's SQL is
    // then split on "; ", so the compound entries run as separate statements.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* tabela : {"MOVIMEN", "ENCEFAT", "MVGERAL", "PEDIDOI", "PEDIDOC"})
            Executa(QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
        Executa(QStringLiteral("update PARATLM set VALIDACABEC = 'N', GERARRECDATAENTREGA = 'N', BAIXAESTGRVPDV = 'N'"));
        Executa(QStringLiteral("update PARAFAT set PEDIRSEGNUMPDV = 'N', INFVEND = 'N'"));
        Executa(QStringLiteral("update CDOPERC set ATUALEST = 'S'"));
        for (const QString& sql : QString::fromLatin1(c.sql).split(QStringLiteral("; ")))
            Executa(sql);
        m_msgs.registros.clear();
        Abre();
        t.Tecla(Qt::Key_F2);
        Campo("CodCliente2", QStringLiteral("00000012"));
        // Each case leaves out only the field it tests; the salesman is filled with 0007 whenever
        // the field is enabled and the case does not blank it.
        if (c.tipoVenda)
            Campo("CodTVenda", QStringLiteral("0001"));
        Campo("CodPrazo", QStringLiteral("000"));
        if (c.limpaEntrega)
            Campo("DataEntrega", QString());
        if (c.limpaVendedor)
            Campo("CodVendedor", QString());
        else if (t.Campo("CodVendedor")->isEnabled())
            Campo("CodVendedor", QStringLiteral("0007"));
        Grade();
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("2"));
        Digita(QString());
        // F10 saves without invoicing and F11 saves and invoices. The salesman and no-stock cases
        // show each check applies to only one of the two keys.
        t.Tecla(c.tecla);
        EXPECT_EQ(m_msgs.Textos(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
        // The sale has one product line, so a successful save writes one header and one item, and
        // a refused save writes neither.
        EXPECT_EQ(Conta("PEDIDOC"), c.mensagem.isEmpty() ? 1 : 0);
        EXPECT_EQ(Conta("PEDIDOI"), c.mensagem.isEmpty() ? 1 : 0);
        // Only the cases that name a field check that the cursor was left on it.
        if (c.foco)
            EXPECT_EQ(t.FocoNome(), QLatin1String(c.foco));
        t.f->close();
        t.f = nullptr;
    }
}
