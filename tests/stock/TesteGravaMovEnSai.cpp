// Saving and removing manual stock movement documents: MVENTSAI, the ledger
// rows written for them and the stock they leave, all in one transaction.
#include "BaseTeste.h"

#include "core/EstoqueMvGeral.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "stock/GravaMovEnSai.h"

#include <QDir>

// Fixture for the writer of manual stock movements. Each test starts from BaseTeste's database
// with two products added. The messages shown during the test are read back through m_msgs.
class GravaMovEnSai : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // Bought in boxes of 12, kept in units.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, MULTDIVIDE, "
                               "FATORCONVERSAO) values ('000001', 'OLEO', 'P', 'CX', 'UN', 'M', 12)"));
        // Sold as its own code, lowers 000001.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, CODPRODBAIXA) "
                               "values ('000002', 'OLEO AVULSO', 'P', '000001')"));
        // Turns on the check that DiferencaNoLivroDesfazTudoERegistraNoLog depends on: after a
        // save, the ledger is compared with what the document moved.
        Executa(QStringLiteral("update PARAFAT set CHECAGRVESTENTSAI = 'S'"));
    }

    // A document for branch "01" dated 10/03/2026. Tests that need another date change Data on the
    // result, as CustoInformadoEntraNoMedio does.
    static TDocMovEnSai Doc(const QString& tipo, const QString& documento, QVector<TItemMovEnSai> itens)
    {
        TDocMovEnSai d;
        d.CodEmpresa = QStringLiteral("01");
        d.Data = QDate(2026, 3, 10);
        d.TipoMov = tipo;
        d.Documento = documento;
        d.Itens = std::move(itens);
        return d;
    }
    static TItemMovEnSai Item(const QString& prod, double qtd, double valor)
    {
        TItemMovEnSai i;
        i.CodProd = prod;
        i.Quantidade = qtd;
        i.ValorUnit = valor;
        return i;
    }
    // Sums ESTOQUE over every COMPPROD row of the product, across branches and grades, and gives 0
    // when the product has no row.
    double Estoque(const QString& prod)
    {
        return Valor(QStringLiteral("select coalesce(sum(ESTOQUE), 0) from COMPPROD where CODPROD = :P1"), {prod}).toDouble();
    }
    // The argument is pasted into the SQL as it stands, so a caller can add a where clause after
    // the table name, as IntegracaoDasLinhasGravadas does with "MVINTEG where ...".
    int Conta(const QString& tabela)
    {
        return Valor(QStringLiteral("select count(*) from %1").arg(tabela)).toInt();
    }

    // Holds the messages shown during the test; Textos() and registros are compared with the
    // expected texts.
    TGravadorMensagens m_msgs;
};

// Product 000001 has MULTDIVIDE 'M' and FATORCONVERSAO 12, so an entry of 2 boxes becomes 2 × 12 =
// 24 units in the ledger and in stock. MVENTSAI keeps the 2 as typed.
TEST_F(GravaMovEnSai, EntradaEmCaixasGravaUnidadesNoLivroEExclusaoDoItemDevolveOEstoque)
{
    TGravacaoMovEnSai g(RoDuduriv.get());
    TDocMovEnSai d = Doc(QStringLiteral("E"), QStringLiteral("NF100"), {Item(QStringLiteral("000001"), 2, 30)});
    ASSERT_TRUE(g.Grava(d, QStringLiteral("I"))) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVENTSAI where DOCUMENTO = 'NF100' and TIPOMOV = 'E'")).toDouble(), 2);
    // A manual entry goes to the ledger as TIPOMOV '05', with agent type 'A' and code
    // '0000000000'.
    EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVGERAL where DOCUMENTO = 'NF100' and TIPOMOV = '05' "
                                   "and TIPOAGENTE = 'A' and CODIGOAGENTE = '0000000000' and CODPROD = '000001'")).toDouble(), 24);
    // Without InfPCustoEntSai the writer gets no cost.
    EXPECT_EQ(Valor(QStringLiteral("select PRECOCUSTO from MVGERAL where DOCUMENTO = 'NF100'")).toDouble(), 0);
    EXPECT_EQ(Estoque(QStringLiteral("000001")), 24);

    // Removing the only item deletes its MVENTSAI row and its ledger row, brings the stock back
    // from 24 to 0 and shows no message.
    ASSERT_TRUE(g.ExcluiItem(d, d.Itens[0])) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("MVGERAL")), 0);
    EXPECT_EQ(Conta(QStringLiteral("MVENTSAI")), 0);
    EXPECT_EQ(Estoque(QStringLiteral("000001")), 0);
    EXPECT_TRUE(m_msgs.Textos().isEmpty());
}

// 000002 has CODPRODBAIXA '000001' and no conversion factor. An exit of 5 of it is therefore
// written to the ledger as TIPOMOV '54' under 000001 with quantity 5.
TEST_F(GravaMovEnSai, SaidaDeProdutoQueBaixaOutroPassaNaConferencia)
{
    TGravacaoMovEnSai g(RoDuduriv.get());
    TDocMovEnSai d = Doc(QStringLiteral("S"), QStringLiteral("S1"), {Item(QStringLiteral("000002"), 5, 0)});
    ASSERT_TRUE(g.Grava(d, QStringLiteral("I"))) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVGERAL where DOCUMENTO = 'S1' and TIPOMOV = '54' "
                                   "and CODPROD = '000001'")).toDouble(), 5);
    // No stock existed for 000001, so the exit leaves it at -5.
    EXPECT_EQ(Estoque(QStringLiteral("000001")), -5);
    // MVENTSAI keeps the product as typed, not the product whose stock was lowered.
    EXPECT_EQ(Valor(QStringLiteral("select CODPROD from MVENTSAI where DOCUMENTO = 'S1'")).toString(), QStringLiteral("000002"));
    // The removal finds the row under the product written.
    ASSERT_TRUE(g.ExcluiItem(d, d.Itens[0])) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("MVGERAL")), 0);
    EXPECT_EQ(Estoque(QStringLiteral("000001")), 0);
}

// Both passes write a first entry of 100 at cost 5, so the average starts at 5. The second entry
// is 50 at 8. With INFPCUSTOENTSAI 'S' the average becomes (100×5 + 50×8)/150 = 900/150 = 6. With
// 'N' the writer gets cost 0 and the average stays 5, so a zero-cost entry does not pull it down
// to 500/150.
TEST_F(GravaMovEnSai, CustoInformadoEntraNoMedio)
{
    struct Caso {
        const char* informa;
        double medio;
    };
    for (const Caso& c : {Caso{"S", 6}, Caso{"N", 5}}) {
        SCOPED_TRACE(c.informa);
        // Each pass clears the movements, ledger and stock, so the second pass does not start from
        // the first pass's average.
        Executa(QStringLiteral("delete from MVENTSAI"));
        Executa(QStringLiteral("delete from MVGERAL"));
        Executa(QStringLiteral("delete from COMPPROD"));
        // The first entry of each pass is always saved with its cost informed; only the second
        // entry depends on the case.
        Executa(QStringLiteral("update PARAFAT set INFPCUSTOENTSAI = 'S'"));
        // The product is deleted again at the end of the pass, so the next pass can insert it
        // anew.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000003', 'P', 'P')"));
        TGravacaoMovEnSai g(RoDuduriv.get());
        ASSERT_TRUE(g.Grava(Doc(QStringLiteral("E"), QStringLiteral("A1"), {Item(QStringLiteral("000003"), 100, 5)}),
                            QStringLiteral("I")));
        Executa(QStringLiteral("update PARAFAT set INFPCUSTOENTSAI = :P1"), {QString::fromLatin1(c.informa)});
        TDocMovEnSai d = Doc(QStringLiteral("E"), QStringLiteral("A2"), {Item(QStringLiteral("000003"), 50, 8)});
        // Dated the day after the first entry, so it follows it in the ledger.
        d.Data = QDate(2026, 3, 11);
        ASSERT_TRUE(g.Grava(d, QStringLiteral("I")));
        // The ledger's PRECOCUSTO is 8 only when the cost is informed, and 0 otherwise.
        EXPECT_NEAR(Valor(QStringLiteral("select PRECOCUSTO from MVGERAL where DOCUMENTO = 'A2'")).toDouble(),
                    c.informa[0] == 'S' ? 8 : 0, 1e-9);
        EXPECT_NEAR(Valor(QStringLiteral("select PRECOMEDIO from MVGERAL where DOCUMENTO = 'A2'")).toDouble(), c.medio, 1e-9);
        Executa(QStringLiteral("delete from PRODUTO where CODPROD = '000003'"));
    }
}

TEST_F(GravaMovEnSai, DataBloqueadaRecusaGravacaoEExclusao)
{
    TGravacaoMovEnSai g(RoDuduriv.get());
    TDocMovEnSai d = Doc(QStringLiteral("E"), QStringLiteral("B1"), {Item(QStringLiteral("000001"), 1, 1)});
    ASSERT_TRUE(g.Grava(d, QStringLiteral("I")));
    // The block date is set equal to the saved document's date. Both a new save on that date and
    // the removal of the saved document are refused, so a date equal to the block date counts as
    // blocked.
    Executa(QStringLiteral("update PARAFAT set DT_MOVBLOQUEIO = '2026-03-10'"));
    EXPECT_FALSE(g.Grava(Doc(QStringLiteral("E"), QStringLiteral("B2"), {Item(QStringLiteral("000001"), 1, 1)}),
                         QStringLiteral("I")));
    EXPECT_FALSE(g.Exclui(d));
    // One message for the refused save, then one for the refused removal, in that order; they
    // differ only in "gravar" and "excluir".
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("Atenção!\rA data da movimentação atual está inferior a data do fechamento "
                                          "de estoque.\rO sistema não irá gravar esta movimentação."),
                           QStringLiteral("Atenção!\rA data da movimentação atual está inferior a data do fechamento "
                                          "de estoque.\rO sistema não irá excluir esta movimentação.")}));
    // The document saved before the block is still there, with its ledger row.
    EXPECT_EQ(Conta(QStringLiteral("MVENTSAI")), 1);
    EXPECT_EQ(Conta(QStringLiteral("MVGERAL")), 1);

    // With the block moved to the day before the document, the same removal goes through and the
    // stock returns to 0.
    Executa(QStringLiteral("update PARAFAT set DT_MOVBLOQUEIO = '2026-03-09'"));
    ASSERT_TRUE(g.Exclui(d));
    EXPECT_EQ(Conta(QStringLiteral("MVENTSAI")), 0);
    EXPECT_EQ(Conta(QStringLiteral("MVGERAL")), 0);
    EXPECT_EQ(Estoque(QStringLiteral("000001")), 0);
}

TEST_F(GravaMovEnSai, DiferencaNoLivroDesfazTudoERegistraNoLog)
{
    // The error log folder is pointed at the temporary folder so the ERRO_EST file can be counted
    // at the end. It is set back before the asserts, because an ASSERT that fails returns from the
    // test at once.
    const QString pastaAnterior = PastaLogErroEstoque();
    DefinePastaLogErroEstoque(PastaTemporaria());
    // A ledger row already on the same key: the writer adds to it and the
    // check finds more than the document moved.
    TGravacaoMovEnSai g(RoDuduriv.get());
    // The first save leaves a ledger row of 1 under 000002 on document X1; the last check still
    // finds that row.
    ASSERT_TRUE(g.Grava(Doc(QStringLiteral("E"), QStringLiteral("X1"), {Item(QStringLiteral("000002"), 1, 0)}),
                        QStringLiteral("I")));
    // Only the movement rows are removed; the ledger row stays on the same key that the next save
    // uses.
    Executa(QStringLiteral("delete from MVENTSAI"));
    const int antes = Conta(QStringLiteral("MVGERAL"));
    // With entries not redirected and CODPRODBAIXA cleared, the second save writes 000002 under
    // its own code. Its 3 units are added to the existing row, giving 4, which is more than the
    // document moved.
    Executa(QStringLiteral("update PARAFAT set BAIXAENTRADAPRODBAIXA = 'N'"));
    Executa(QStringLiteral("update PRODUTO set CODPRODBAIXA = null where CODPROD = '000002'"));
    // The save fails. The row for 000001 written before 000002 is undone as well, since the ledger
    // count stays as before.
    EXPECT_FALSE(g.Grava(Doc(QStringLiteral("E"), QStringLiteral("X1"),
                             {Item(QStringLiteral("000001"), 1, 0), Item(QStringLiteral("000002"), 3, 0)}),
                         QStringLiteral("I")));
    DefinePastaLogErroEstoque(pastaAnterior);
    // A single message, with the database error between the fixed opening and closing texts.
    ASSERT_EQ(m_msgs.registros.size(), 1);
    EXPECT_TRUE(m_msgs.registros[0].texto.startsWith(
        QStringLiteral("Atenção: Ocorreu o seguinte erro no banco de dados durante a inclusão:\r")));
    EXPECT_TRUE(m_msgs.registros[0].texto.endsWith(QStringLiteral("\rToda gravação será cancelada!")));
    EXPECT_EQ(Conta(QStringLiteral("MVENTSAI")), 0);
    EXPECT_EQ(Conta(QStringLiteral("MVGERAL")), antes);
    // The row that was already there keeps its 1, so the 3 added by the failed save were rolled
    // back.
    EXPECT_EQ(Valor(QStringLiteral("select QUANTIDADE from MVGERAL where DOCUMENTO = 'X1' and CODPROD = '000002'")).toDouble(), 1);
    // The discrepancy writes exactly one ERRO_EST file to the log folder.
    EXPECT_EQ(QDir(PastaTemporaria()).entryList({QStringLiteral("ERRO_EST*")}).size(), 1);
}

TEST_F(GravaMovEnSai, DocumentoSemItensERecusado)
{
    TGravacaoMovEnSai g(RoDuduriv.get());
    // A default-constructed item, with no product, does not count as an item, so the document is
    // refused with the "at least one item" message.
    EXPECT_FALSE(g.Grava(Doc(QStringLiteral("E"), QStringLiteral("V1"), {TItemMovEnSai()}), QStringLiteral("I")));
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Atenção!\rÉ necessário ao menos um item selecionado para movimentação!")});
}

TEST_F(GravaMovEnSai, EstoqueDisponivelParaSaida)
{
    Executa(QStringLiteral("update PARAFAT set VALIDARESTOQUE = 'S'"));
    // 000004 lowers 000001 at factor 2 with MULTDIVBAIXA 'M', so each unit of 000004 needs 2 of
    // 000001.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, CODPRODBAIXA, FATORCONVBAIXA, MULTDIVBAIXA) "
                           "values ('000004', 'MEIO', 'P', '000001', 2, 'M')"));
    struct Caso {
        const char* produto;
        double estoque, bloqueada; // -1: no COMPPROD row
        double quantidade;
        TVerificaEstoque esperado;
        const char* mensagem;
    };
    // Available stock is ESTOQUE minus QUANTBLOQUEADA. For example 3.4 − 1 = 2.4, which is under
    // 3, so it is refused. With no COMPPROD row at all the result is EstoqueSemEstoque, not
    // EstoqueRecusa. For 000004, 5 × 2 = 10 are needed: 10 passes and 9 is refused. The message
    // names 000004 and shows 000001's 9,00 against the 5 typed.
    const Caso casos[] = {
        // Compared at the quantity's decimals: 2,6 does not cover 3.
        {"000001", 2.6, 0, 3, EstoqueRecusa,
         "Estoque do produto 000001 - OLEO não é suficiente para movimentação do documento.\rEstoque disponível: 2,60."
         "\rQuantidade informada na movimentação do documento: 3."},
        {"000001", 3, 0, 3, EstoquePassa, ""},
        {"000001", 3.4, 1, 3, EstoqueRecusa,
         "Estoque do produto 000001 - OLEO não é suficiente para movimentação do documento.\rEstoque disponível: 2,40."
         "\rQuantidade informada na movimentação do documento: 3."},
        {"000001", -1, 0, 3, EstoqueSemEstoque, "Não há estoque para este produto!"},
        // 5 of a product that lowers 000001 at factor 2 needs 10 of it.
        {"000004", 10, 0, 5, EstoquePassa, ""},
        {"000004", 9, 0, 5, EstoqueRecusa,
         "Estoque do produto 000004 - MEIO não é suficiente para movimentação do documento.\rEstoque disponível: 9,00."
         "\rQuantidade informada na movimentação do documento: 5."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.produto)).arg(c.estoque).toStdString());
        // The only stock row written is 000001's, branch 01, grade 0000, so the checks for 000004
        // read 000001's stock through CODPRODBAIXA.
        Executa(QStringLiteral("delete from COMPPROD"));
        if (c.estoque >= 0)
            Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, QUANTBLOQUEADA) "
                                   "values ('01', '000001', '0000', :P1, :P2)"),
                    {c.estoque, c.bloqueada});
        QString msg;
        // The document passed has no items. The quantity is given both as a number and as text;
        // the text, for example "3", is what the message echoes. msg stays empty when the stock
        // passes.
        EXPECT_EQ(FVerificaEstoque(RoDuduriv.get(), Doc(QStringLiteral("S"), QStringLiteral("S9"), {}), QStringLiteral("I"),
                                   QString::fromLatin1(c.produto), QStringLiteral("0000"), c.quantidade,
                                   QString::number(c.quantidade), msg),
                  c.esperado);
        EXPECT_EQ(msg, QString::fromUtf8(c.mensagem));
    }
}

TEST_F(GravaMovEnSai, CompraDeUsadosLancaUmCaixaEEstornaNaExclusao)
{
    // The login context is copied here and put back at the end, because this test changes its
    // movement date and integration flag.
    const TLoginContext login = LoginContext();
    // This date is the one that appears in the cash history text, "do dia 10/03/2026".
    LoginContext().DataMovimento = QStringLiteral("10/03/2026");
    // The update changes nothing when PARACXA is empty, so a row with the account is inserted in
    // that case.
    Executa(QStringLiteral("update PARACXA set CONTACOMPRAUSADO = '1010001'"));
    if (Valor(QStringLiteral("select count(*) from PARACXA")).toInt() == 0)
        Executa(QStringLiteral("insert into PARACXA (CONTACOMPRAUSADO) values ('1010001')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000005', 'CELULAR', 'P')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000006', 'TABLET', 'P')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values ('000007', 'RADIO', 'P')"));
    TGravacaoMovEnSai g(RoDuduriv.get());
    // A purchase of used goods, type "C", with three items whose values sum to 100 + 200 + 50 =
    // 350.
    const TDocMovEnSai d = Doc(QStringLiteral("C"), QStringLiteral("U1"),
                               {Item(QStringLiteral("000005"), 1, 100), Item(QStringLiteral("000006"), 1, 200),
                                Item(QStringLiteral("000007"), 1, 50)});

    // Without the branch's cash balance (a new database starts one; here it
    // is gone) nothing is saved.
    Executa(QStringLiteral("delete from SALDOST"));
    // Without a SALDOST row the save is refused with one message, and neither the movement nor the
    // ledger gets a row.
    EXPECT_FALSE(g.Grava(d, QStringLiteral("I")));
    EXPECT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_EQ(Conta(QStringLiteral("MVENTSAI")), 0);
    EXPECT_EQ(Conta(QStringLiteral("MVGERAL")), 0);

    Executa(QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO) values ('01', '2026-01-01', 0)"));
    // With the integration on, each cash entry is integrated by its order number.
    LoginContext().UsarInteg = true;
    // Lists "ACAO:DC" for each MOVIMEN row in MVINTEG, matched by order number and ordered by DC
    // descending so the debit "D" comes before the credit "C".
    const auto integradas = [this] {
        return Valor(QStringLiteral("select list(R, ';') from (select I.ACAO || ':' || M.DC as R from MVINTEG I "
                                    "join MOVIMEN M on trim(M.NUMORD) = trim(I.CHAVE) where upper(I.TABELA) = 'MOVIMEN' "
                                    "order by M.DC desc)"))
            .toString();
    };
    ASSERT_TRUE(g.Grava(d, QStringLiteral("I"))) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(integradas(), QStringLiteral("I:D"));
    // One ledger row per item, with TIPOMOV '13'.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where TIPOMOV = '13'")).toInt(), 3);
    // The whole document makes a single cash entry, a debit of the 350 total to the account from
    // PARACXA. NUMDOCORIG is "C" followed by the document number.
    ASSERT_EQ(Conta(QStringLiteral("MOVIMEN")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select DC || '|' || HISTORICO || '|' || NUMDOCORIG || '|' || CONTACX from MOVIMEN")).toString(),
              QStringLiteral("D|Ref. Compra Usado: U1 do dia 10/03/2026|CU1|1010001"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALORMOV from MOVIMEN")).toDouble(), 350);

    // The removal leaves the debit in place and adds a credit of 350 as a reversal. Both entries
    // are then integrated, which gives "I:D;I:C" and two MVINTEG rows.
    ASSERT_TRUE(g.Exclui(d)) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("MVENTSAI")), 0);
    EXPECT_EQ(Conta(QStringLiteral("MVGERAL")), 0);
    EXPECT_EQ(Valor(QStringLiteral("select DC || '|' || HISTORICO || '|' || NUMDOCORIG from MOVIMEN where DC = 'C'")).toString(),
              QStringLiteral("C|Ref. Estorno Compra: U1 do dia 10/03/2026|CU1"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALORMOV from MOVIMEN where DC = 'C'")).toDouble(), 350);
    EXPECT_EQ(integradas(), QStringLiteral("I:D;I:C"));
    EXPECT_EQ(Conta(QStringLiteral("MVINTEG where upper(TABELA) = 'MOVIMEN'")), 2);
    LoginContext() = login;
}

// Every MVENTSAI row written is integrated when the integration is on and
// PARAINT asks for the entries and exits; every ledger row written, altered
// or removed is integrated whenever the integration is on.
TEST_F(GravaMovEnSai, IntegracaoDasLinhasGravadas)
{
    const TLoginContext login = LoginContext();
    struct Caso {
        const char* nome;
        bool integra;
        const char* paraint;
        int linhas, linhasLivro;
    };
    // Integration off writes nothing to MVINTEG. Integration on with IMPENTRADAS_SAIDAS 'N'
    // integrates only the ledger row. With 'S' it integrates both.
    const QList<Caso> casos = {
        {"integração desligada", false, "S", 0, 0},
        {"sem entradas e saídas no PARAINT", true, "N", 0, 1},
        {"integra", true, "S", 1, 1},
    };
    // One writer for all passes. Documents are numbered I1, I2 and I3, so each pass saves a new
    // document.
    TGravacaoMovEnSai g(RoDuduriv.get());
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // PARAINT is cleared and refilled, so it holds only this case's row.
        Executa(QStringLiteral("delete from PARAINT"));
        Executa(QStringLiteral("insert into PARAINT (IMPENTRADAS_SAIDAS) values (:P1)"), {QString::fromLatin1(c.paraint)});
        // MVINTEG is cleared on each pass, so the counts cover only this pass's save.
        Executa(QStringLiteral("delete from MVINTEG"));
        LoginContext().UsarInteg = c.integra;
        const QString doc = QStringLiteral("I%1").arg(++n);
        ASSERT_TRUE(g.Grava(Doc(QStringLiteral("E"), doc, {Item(QStringLiteral("000001"), 1, 3)}), QStringLiteral("I")))
            << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Conta(QStringLiteral("MVINTEG where TABELA = 'MVENTSAI'")), c.linhas);
        EXPECT_EQ(Conta(QStringLiteral("MVINTEG where TABELA = 'MVGERAL'")), c.linhasLivro);
        // Key of an MVENTSAI row: branch;date;type;document;product;grade;, ending in a separator.
        if (c.linhas)
            EXPECT_EQ(Valor(QStringLiteral("select ACAO || '|' || CHAVE from MVINTEG where TABELA = 'MVENTSAI'")).toString(),
                      QStringLiteral("I|01;10/03/2026;E;") + doc + QStringLiteral(";000001;0000;"));
        // Key of a ledger row: branch;product;grade;date;agent type;agent code;TIPOMOV;document.
        if (c.linhasLivro)
            EXPECT_EQ(Valor(QStringLiteral("select ACAO || '|' || CHAVE from MVINTEG where TABELA = 'MVGERAL'")).toString(),
                      QStringLiteral("I|01;000001;0000;10/03/2026;A;0000000000;05;") + doc);
    }
    // Altering writes the action of the stored row, for both tables.
    Executa(QStringLiteral("delete from MVINTEG"));
    // I3 was saved in the last pass with integration on, which is still in force here. It is saved
    // again with 2 boxes in mode "A".
    TDocMovEnSai alterado = Doc(QStringLiteral("E"), QStringLiteral("I3"), {Item(QStringLiteral("000001"), 2, 3)});
    ASSERT_TRUE(g.Grava(alterado, QStringLiteral("A")));
    EXPECT_EQ(Valor(QStringLiteral("select list(ACAO || '|' || TABELA, ',') from (select ACAO, TABELA from MVINTEG "
                                   "order by TABELA)")).toString(),
              QStringLiteral("A|MVENTSAI,A|MVGERAL"));
    // The ledger row as it stands after the change travels with it.
    EXPECT_TRUE(Valor(QStringLiteral("select CAMPO3 from MVINTEG where TABELA = 'MVGERAL'")).toString().contains(
        QStringLiteral("24")));
    // Removing the item integrates the removal of its ledger row.
    Executa(QStringLiteral("delete from MVINTEG"));
    // Removing the item integrates the ledger row's removal with action "E" under the same key.
    ASSERT_TRUE(g.ExcluiItem(alterado, alterado.Itens[0])) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select ACAO || '|' || CHAVE from MVINTEG where TABELA = 'MVGERAL'")).toString(),
              QStringLiteral("E|01;000001;0000;10/03/2026;A;0000000000;05;I3"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Restores the login context copied at the start.
    LoginContext() = login;
}
