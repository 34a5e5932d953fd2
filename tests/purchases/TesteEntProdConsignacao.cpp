// Consigned goods typed on the purchase entry: a consignment entry, the
// invoicing of part of it, a customer's consignment return spread over its
// consignments, and the refusal to delete an entry already taken from.
#include "CadastroTeste.h"
#include "EntProdTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "purchases/entry/FEntProd.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// Fixture for consigned goods on the purchase entry screen. SetUp seeds a company in SP, three
// consignment operations, the plain supplier 000012, the supplier 000777 linked to customer
// 00000555, and product 000202. Each test drives TFEntProd through t and reads what the screen
// reported through m_msgs.
class EntProdConsignacao : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Fixes the login's movement date so the run does not depend on the day it runs; the
        // invoices below are all dated 03/03/2025.
        LoginContext().DataMovimento = QStringLiteral("05/03/2025");
        Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'"));
        // The "update or insert ... matching" form works whether or not SP is already present, and
        // leaves SP with an ICMS rate of 18.
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        // One row per operation: code, the CDOPERC flag column set to 'S' for it, ATUALEST, and
        // NOP. Only 202 (invoicing) has ATUALEST 'N'.
        const struct {
            const char *cod, *flag, *atualest, *nop;
        } operacoes[] = {{"201", "ENTCONSIG", "S", "1917/"}, {"202", "FATMERCCONSIG", "N", "1113/"},
                         {"203", "DEVCONSIG", "S", "1918/"}};
        for (const auto& o : operacoes) {
            // The flag is a column name, which cannot be a bound parameter, so it is spliced in
            // with arg(). The values go through :P1..:P3.
            Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                                   "NOP, %1) values (:P1, 'CONSIGNACAO', '9', :P2, 'N', '2', :P3, 'S')")
                        .arg(QString::fromLatin1(o.flag)),
                    {QString::fromLatin1(o.cod), QString::fromLatin1(o.atualest), QString::fromLatin1(o.nop)});
            // Each operation also needs its CFOP row, keyed on the first four characters of NOP;
            // for example, "1917/" gives "1917".
            Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values (:P1, 'CONSIGNACAO')"),
                    {QString::fromLatin1(o.nop).left(4)});
        }
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('000012', 'ATACADO SP', "
                               "'11222333000181', 'SP', 'J', 'ISENTO')"));
        // Unlike 000012, this supplier carries CODCLIENTE 00000555. That link is what lets it be
        // used with operation 203, and the customer consignments seeded in the return tests belong
        // to that customer.
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, CODCLIENTE, PESSOA_FJ, INSCEST) values ('000777', "
                               "'CLIENTE FORNECEDOR', '44555666000181', 'SP', '00000555', 'J', 'ISENTO')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                               "('000202', 'FILTRO', 'P', 'UN', 'UN')"));
        // PARAFAT's FORMULAPC and FORMULAPV are pointed at named formulas for every test of this
        // fixture.
        Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF', FORMULAPV = 'MF_PRECOCUSTO'"));
    }
    void TearDown() override
    {
        // The form exists only if the test opened it.
        if (t.f)
            t.f->close();
        // Delivers pending DeferredDelete events, so objects scheduled with deleteLater are
        // destroyed before the base fixture tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    // Header and one item of product 000202 at 10,00 typed and saved.
    void Nota(const char* oper, const char* numero, const char* fornec, const char* quantidade)
    {
        // The form is created on the first call only. A second Nota in the same test, such as the
        // invoicing after the entry, reuses the open screen.
        if (!t.f) {
            t.f = new TFEntProd;
            t.f->show();
            t.f->activateWindow();
        }
        // F2 starts a new invoice. The header fields then take the operation, number, supplier
        // code and date in that order.
        t.Tecla(Qt::Key_F2);
        t.Preenche(QString::fromLatin1(oper));
        t.Preenche(QString::fromLatin1(numero));
        t.Preenche(QString::fromLatin1(fornec));
        t.Preenche(QStringLiteral("03/03/2025"));
        // Focus is moved to TotalNf by hand before the total is typed.
        t.f->TotalNf->setFocus();
        t.Preenche(QStringLiteral("100,00"));
        t.Clica("BtOk");
        Item(quantidade);
    }
    void Item(const char* quantidade)
    {
        t.f->CodProd->setFocus();
        t.Preenche(QStringLiteral("202"));
        // After the product code, values are typed in the screen's order: the quantity, 10,00,
        // three zeros, 100 and 2.
        for (const char* v : {quantidade, "10,00", "0", "0", "0", "100", "2"})
            t.Preenche(QString::fromLatin1(v));
        // The item is confirmed through the shared helper. Messages the screen shows along the way
        // land in m_msgs.
        OkDoItemEIncluiOutro(t);
    }
    double Num(const QString& sql, const QVariantList& p = {}) { return Valor(sql, p).toDouble(); }
    QString Movimentos()
    {
        // Gives one "TIPOMOV:QUANTIDADE:DOCUMENTO" entry per MVCONSIGNACAO row, comma-joined in
        // the subquery's order (type, then id). For example, an entry of 8 on invoice 5001 reads
        // "05:8:5001".
        return Valor(QStringLiteral("select list(TIPOMOV || ':' || cast(QUANTIDADE as integer) || ':' || DOCUMENTO, ',') "
                                    "from (select * from MVCONSIGNACAO order by TIPOMOV, IDMVCONSIGNACAO)"))
            .toString();
    }
    QString Situacoes()
    {
        // Gives one "DOCUMENTO:SITUACAO" entry per consignment, in id order. For example,
        // "5001:0".
        return Valor(QStringLiteral("select list(DOCUMENTO || ':' || SITUACAO, ',') from (select * from CONSIGNACAO "
                                    "order by IDCONSIGNACAO)"))
            .toString();
    }
    // All recorded message texts joined by '|', used as the failure detail of the ASSERTs.
    QString Sem() { return m_msgs.Textos().join(QLatin1Char('|')); }
    TTelaTeste<TFEntProd> t;
    // Records the messages shown by the screen. Tests clear registros, queue answers in respostas,
    // hook opened dialogs with aoAbrirDialogo and read their names from dialogos.
    TGravadorMensagens m_msgs;
};

TEST_F(EntProdConsignacao, EntradaFaturamentoEExclusaoRecusada)
{
    // Entry of 8 units of 000202 under operation 201 from supplier 000012 (typed as "12").
    Nota("201", "5001", "12", "8");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    EXPECT_EQ(Situacoes(), QStringLiteral("5001:0"));
    EXPECT_EQ(Movimentos(), QStringLiteral("05:8:5001"));
    // The consignment's agent is the supplier: type F followed by its code.
    EXPECT_EQ(Valor(QStringLiteral("select TIPOAGENTE || CODIGOAGENTE from CONSIGNACAO")).toString(),
              QStringLiteral("F000012"));
    // Consigned stock of the product is the 8 just entered.
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select ESTOQUECONSIG from COMPPROD where CODPROD = '000202'")), 8);
    t.Clica("BtVoltarItens");

    // The invoicing may not take more than the supplier's balance.
    Nota("202", "5002", "12", "9");
    // The invoicing of 9 exceeds the supplier's balance of 8. The screen refuses it, names 8,00,
    // and resets the quantity to "0".
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A quantidade máxima deste produto que pode ser faturada para "
                                                          "este fornecedor é de 8,00 (na unidade de saída padrão).")});
    EXPECT_EQ(t.f->Quantidade->text(), QStringLiteral("0"));
    m_msgs.registros.clear();
    t.f->Quantidade->setFocus();
    // selectAll makes the typed 3 replace the "0" rather than append to it.
    t.f->Quantidade->selectAll();
    t.Preenche(QStringLiteral("3"));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    // The invoicing adds a movement of type 08 for 3 against document 5002, and the entry's
    // SITUACAO goes from 0 to 1.
    EXPECT_EQ(Movimentos(), QStringLiteral("05:8:5001,08:3:5002"));
    EXPECT_EQ(Situacoes(), QStringLiteral("5001:1"));
    // 8 entered less 3 invoiced leaves 5 in consigned stock.
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select ESTOQUECONSIG from COMPPROD where CODPROD = '000202'")), 5);
    t.Clica("BtVoltarItens");

    // The entry taken from cannot be deleted; nothing changes.
    t.Clica("BtCons");
    // BtCons loads an existing invoice by number and then supplier.
    t.Preenche(QStringLiteral("5001"));
    t.Preenche(QStringLiteral("12"));
    m_msgs.registros.clear();
    // The answers to the screen's questions are consumed in order, with the first one true.
    m_msgs.respostas = {true, false};
    t.Clica("BtExc");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Impossível excluír esta entrada de Consignação pois existem "
                                                          "Devoluções ou Faturamentos para a mesma.")});
    // The refusal leaves the entry and both movements as they were.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC where NUMERONF = '5001'")).toInt(), 1);
    EXPECT_EQ(Movimentos(), QStringLiteral("05:8:5001,08:3:5002"));
    t.Clica("BtCancelar");

    // Deleting the invoicing gives the consignment back whole.
    t.Clica("BtCons");
    // The invoicing 5002 has no later movements, so its deletion is allowed.
    t.Preenche(QStringLiteral("5002"));
    t.Preenche(QStringLiteral("12"));
    m_msgs.registros.clear();
    m_msgs.respostas = {true, false};
    t.Clica("BtExc");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC where NUMERONF = '5002'")).toInt(), 0);
    EXPECT_EQ(Movimentos(), QStringLiteral("05:8:5001"));
    EXPECT_EQ(Situacoes(), QStringLiteral("5001:0"));
    // The 08 movement is gone, SITUACAO is back to 0, and the stock is back to 5 + 3 = 8.
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select ESTOQUECONSIG from COMPPROD where CODPROD = '000202'")), 8);
}

// An invoice of a consignment entry can be neither altered (F3) nor have
// an item altered: the invoice and its item stay as they were.
TEST_F(EntProdConsignacao, NotaDeConsignacaoNaoSeAltera)
{
    const QString mensagem = QStringLiteral("Esta nota não pode ser alterada, pois ela utiliza consignação.");
    // The form is opened here rather than through Nota, because the item is saved with BtOkItens.
    // That keeps it current on screen for BtAltItens.
    t.f = new TFEntProd;
    t.f->show();
    t.f->activateWindow();
    t.Tecla(Qt::Key_F2);
    for (const char* v : {"201", "5001", "12", "03/03/2025"})
        t.Preenche(QString::fromLatin1(v));
    t.f->TotalNf->setFocus();
    t.Preenche(QStringLiteral("100,00"));
    t.Clica("BtOk");
    t.f->CodProd->setFocus();
    t.Preenche(QStringLiteral("202"));
    for (const char* v : {"8", "10,00", "0", "0", "0", "100", "2"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOkItens");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    // The typed "202" comes back padded to six digits once the item is saved.
    ASSERT_EQ(t.f->CodProd->text(), QStringLiteral("000202"));
    ASSERT_TRUE(t.Bt("BtAltItens")->isEnabled());
    t.Clica("BtAltItens");
    EXPECT_EQ(m_msgs.Textos(), QStringList{mensagem});
    // The refused alteration leaves the quantity field disabled.
    EXPECT_FALSE(t.f->Quantidade->isEnabled());
    m_msgs.registros.clear();
    t.Clica("BtVoltarItens");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("5001"));
    t.Preenche(QStringLiteral("12"));
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    // F3 asks to alter the header of the consulted invoice. It gets the same refusal, and CodOper
    // stays disabled.
    t.Tecla(Qt::Key_F3);
    EXPECT_EQ(m_msgs.Textos(), QStringList{mensagem});
    EXPECT_FALSE(t.f->CodOper->isEnabled());
    // The query is unfiltered because this test writes only one NFENTRI row; its quantity is still
    // the 8 typed.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QUANTIDADE as integer) from NFENTRI")).toInt(), 8);
}

// A consignment return needs a supplier that stands for a customer.
TEST_F(EntProdConsignacao, DevolucaoDeConsignacaoSoComFornecedorDeCliente)
{
    t.f = new TFEntProd;
    t.f->show();
    t.f->activateWindow();
    t.Tecla(Qt::Key_F2);
    for (const char* v : {"203", "5003", "12"})
        t.Preenche(QString::fromLatin1(v));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Este fornecedor não pode ser utilizado em operações "
                                                          "\"Devolução de Consignação\", pois o mesmo não foi "
                                                          "associado a nenhum cliente.")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodFornec"));
    m_msgs.registros.clear();
    // Substitui replaces the refused code in the focused field. Enter then accepts 000777, padded
    // from "777".
    t.Substitui(QStringLiteral("777"));
    t.Enter();
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    EXPECT_EQ(t.f->CodFornec->text(), QStringLiteral("000777"));
}

TEST_F(EntProdConsignacao, DevolucaoDoClienteRepartidaPelasConsignacoes)
{
    // The customer holds two consignments of 6 and 8.
    int id = 1001;
    // Two consignments of customer 00000555, P0000001 for 6 and P0000002 for 8, with ids 1001 and
    // 1002. Each has a type 01 movement of its whole quantity, sharing the consignment's id.
    for (const auto& c : {std::pair{"P0000001", 6}, std::pair{"P0000002", 8}}) {
        Executa(QStringLiteral("insert into CONSIGNACAO (IDCONSIGNACAO, CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, "
                               "CODPROD, CODGRADE, QUANTIDADE, SITUACAO) values (:P1, '01', 'C', '00000555', :P2, "
                               "'000202', '0000', :P3, '0')"),
                {id, QString::fromLatin1(c.first), c.second});
        Executa(QStringLiteral("insert into MVCONSIGNACAO (IDMVCONSIGNACAO, IDCONSIGNACAO, TIPOMOV, DOCUMENTO, "
                               "TIPOAGENTE, CODIGOAGENTE, QUANTIDADE) values (:P1, :P2, '01', :P3, 'C', '00000555', :P4)"),
                {id, id, QString::fromLatin1(c.first), c.second});
        ++id;
    }
    // A return of 10 from supplier 000777, which stands for customer 00000555.
    Nota("203", "6001", "777", "10");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    // The 10 is taken in consignment order: all 6 of P0000001, then 4 of P0000002, as two type 02
    // movements on 6001.
    EXPECT_EQ(Movimentos(), QStringLiteral("01:6:P0000001,01:8:P0000002,02:6:6001,02:4:6001"));
    // P0000001, emptied, goes to 2; P0000002, with 4 of its 8 left, goes to 1.
    EXPECT_EQ(Situacoes(), QStringLiteral("P0000001:2,P0000002:1"));
    // ESTOQUEEMCONSIG drops by the 10 returned.
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select ESTOQUEEMCONSIG from COMPPROD where CODPROD = '000202'")), -10);

    // Deleting the item gives both consignments their balance back.
    t.f->CodProd->setFocus();
    // Retyping the product code selects the saved item for deletion.
    t.Preenche(QStringLiteral("202"));
    m_msgs.registros.clear();
    m_msgs.respostas = {true, false};
    t.Clica("BtExcItens");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI where NUMERONF = '6001'")).toInt(), 0);
    EXPECT_EQ(Movimentos(), QStringLiteral("01:6:P0000001,01:8:P0000002"));
    // Both type 02 movements are removed, so both consignments go back to SITUACAO 0 and the stock
    // goes back to 0.
    EXPECT_EQ(Situacoes(), QStringLiteral("P0000001:0,P0000002:0"));
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select ESTOQUEEMCONSIG from COMPPROD where CODPROD = '000202'")), 0);
}

// A consignment entry of a lot-controlled product splits its consignment
// and its movement over the item's lots.
TEST_F(EntProdConsignacao, EntradaDeProdutoComLoteRepartePelosLotes)
{
    // Lot control must be on both in PARAFAT and on the product.
    Executa(QStringLiteral("update PARAFAT set CONTROLELOTE = 'S'"));
    Executa(QStringLiteral("update PRODUTO set CONTROLELOTE = 'S' where CODPROD = '000202'"));
    // Nota types and confirms the item. With lot control, the lots are still to be given below,
    // before the item is confirmed again.
    Nota("201", "5001", "12", "8");
    // The lots first: L1 of 5 and L2 of 3.
    m_msgs.registros.clear();
    t.Clica("btLote");
    // Fills row l cell by cell. For each cell it focuses the grid, selects the cell, types one
    // character at a time, then presses Enter; an empty cell gets only the Enter.
    auto linha = [&](int l, const QStringList& celulas) {
        for (int c = 0; c < celulas.size(); ++c) {
            t.f->GridLote->setFocus();
            t.f->GridLote->setCurrentCell(l, c);
            for (QChar ch : celulas[c])
                t.Digita(QString(ch));
            t.Enter();
        }
    };
    // Any dialog opened while the grid is typed is rejected.
    m_msgs.aoAbrirDialogo = [](QDialog* d) { d->reject(); };
    // Each row holds a lot code, its quantity, two dates typed as bare digits, and an empty last
    // cell; 5 + 3 matches the item's 8.
    linha(0, {QStringLiteral("L1"), QStringLiteral("5"), QStringLiteral("01032025"), QStringLiteral("31122026"), QString()});
    linha(1, {QStringLiteral("L2"), QStringLiteral("3"), QStringLiteral("01032025"), QStringLiteral("31122026"), QString()});
    t.Clica("btOkLote");
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    // The lots split neither the entry movement nor the consignment in MVCONSIGNACAO: there is
    // still one 05 movement of 8.
    EXPECT_EQ(Movimentos(), QStringLiteral("05:8:5001"));
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(CODLOTE) || ':' || cast(QUANTIDADE as integer), ',') from (select * "
                                   "from CONSIGNACAOLOTE order by CODLOTE)"))
                  .toString(),
              QStringLiteral("L1:5,L2:3"));
    // The lot split is attached to the single 05 movement through IDMVCONSIGNACAO.
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(l.CODLOTE) || ':' || cast(l.QUANTIDADE as integer), ',') from "
                                   "(select * from MVCONSIGNACAOLOTE order by CODLOTE) l join MVCONSIGNACAO m on "
                                   "m.IDMVCONSIGNACAO = l.IDMVCONSIGNACAO where m.TIPOMOV = '05'"))
                  .toString(),
              QStringLiteral("L1:5,L2:3"));
}

// A customer gives back lots it held on consignment: "&Lote" lists the lots
// of its consignments with their balances, the quantities chosen must add up
// to the item, and the item is taken from the consignments its lots name. The
// chosen lots go with the item: the next item starts without them.
TEST_F(EntProdConsignacao, DevolucaoPorLotesDaConsignacao)
{
    Executa(QStringLiteral("update PARAFAT set CONTROLELOTE = 'S'"));
    // Two lot-controlled products. 000405 is used only to check that the lots chosen for 000404 do
    // not carry over.
    for (const char* prod : {"000404", "000405"})
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, "
                               "CONTROLELOTE) values (:P1, 'VACINA', 'P', 'UN', 'UN', 'S')"),
                {QString::fromLatin1(prod)});
    // 11 in consignment for 000404, which is the 5 of P1 plus the 4 and 2 of P2.
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUEEMCONSIG, QUANTBLOQUEADA) values "
                           "('01', '000404', '0000', 11, 0)"));
    // Consignment P1 holds L1 (5); P2 holds L2 (4) and L3 (2).
    const struct {
        // Used both as the consignment id and as its type 01 movement's id.
        int id;
        const char* doc;
        // Lot code and quantity. The consignment's QUANTIDADE is their sum: 5 for P1 and 6 for P2.
        QList<QPair<const char*, int>> lotes;
    } consignacoes[] = {{901, "P1", {{"L1", 5}}}, {902, "P2", {{"L2", 4}, {"L3", 2}}}};
    // Incremented before each use, so the lot rows get 901, 902 and 903.
    int idLote = 900;
    for (const auto& c : consignacoes) {
        int total = 0;
        for (const auto& l : c.lotes)
            total += l.second;
        Executa(QStringLiteral("insert into CONSIGNACAO (IDCONSIGNACAO, CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, "
                               "CODPROD, CODGRADE, QUANTIDADE, SITUACAO) values (:P1, '01', 'C', '00000555', :P2, '000404', "
                               "'0000', :P3, '0')"),
                {c.id, QString::fromLatin1(c.doc), total});
        Executa(QStringLiteral("insert into MVCONSIGNACAO (IDMVCONSIGNACAO, IDCONSIGNACAO, TIPOMOV, DATAMOVIMENTO, "
                               "DOCUMENTO, TIPOAGENTE, CODIGOAGENTE, QUANTIDADE) values (:P1, :P2, '01', '2025-02-01', "
                               ":P3, 'C', '00000555', :P4)"),
                {c.id, c.id, QString::fromLatin1(c.doc), total});
        for (const auto& l : c.lotes) {
            ++idLote;
            Executa(QStringLiteral("insert into CONSIGNACAOLOTE (IDCONSIGNACAOLOTE, IDCONSIGNACAO, CODLOTE, QUANTIDADE) "
                                   "values (:P1, :P2, :P3, :P4)"),
                    {idLote, c.id, QString::fromLatin1(l.first), l.second});
            // Each lot's movement row points at the consignment's movement, whose id equals c.id.
            Executa(QStringLiteral("insert into MVCONSIGNACAOLOTE (IDMVCONSIGNACAOLOTE, IDMVCONSIGNACAO, CODLOTE, "
                                   "QUANTIDADE) values (:P1, :P2, :P3, :P4)"),
                    {idLote, c.id, QString::fromLatin1(l.first), l.second});
        }
    }
    // Only L1 has a LOTES row. That is why only L1's line in the dialog shows the manufacturing
    // and expiry dates.
    Executa(QStringLiteral("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, QUANTIDADE, "
                           "QTDEBAIXADA, DT_FABRICACAO, DT_VALIDADE) values ('01', '01', '000012', '100', '000404', 'L1', "
                           "5, 5, '2025-01-10', '2026-01-10')"));

    t.f = new TFEntProd;
    t.f->show();
    t.f->activateWindow();
    t.Tecla(Qt::Key_F2);
    for (const char* v : {"203", "6001", "777", "03/03/2025"})
        t.Preenche(QString::fromLatin1(v));
    t.f->TotalNf->setFocus();
    t.Preenche(QStringLiteral("100,00"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    // Types an item of 7 units of the given product without confirming it.
    auto item = [this](const char* prod) {
        t.f->CodProd->setFocus();
        t.Preenche(QString::fromLatin1(prod));
        for (const char* v : {"7", "10,00", "0", "0", "0", "100", "2"})
            t.Preenche(QString::fromLatin1(v));
    };
    item("404");
    QStringList linhas, recusas;
    // Runs when the lot dialog opens. It copies every grid row into linhas as cells joined by ':',
    // then types the quantities.
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* g = d->findChild<QTableWidget*>(QStringLiteral("GridLotes"));
        for (int l = 0; l < g->rowCount(); ++l) {
            QStringList celulas;
            for (int c = 0; c < g->columnCount(); ++c)
                celulas << (g->item(l, c) ? g->item(l, c)->text() : QString());
            linhas << celulas.join(QLatin1Char(':'));
        }
        auto digita = [g](int linha, const QString& texto) {
            g->setFocus();
            // Column 5 is the one typed into. Each character goes to whatever widget holds focus,
            // which is the cell editor once typing starts.
            g->setCurrentCell(linha, 5);
            for (QChar ch : texto)
                QTest::keyClicks(QApplication::focusWidget(), QString(ch));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        // 6 exceeds L1's balance of 5 and is refused; 5 is then accepted.
        digita(0, QStringLiteral("6"));
        digita(0, QStringLiteral("5"));
        // 4 would bring the total to 5 + 4 = 9, over the item's 7, and is refused; 2 brings it to
        // exactly 7.
        digita(1, QStringLiteral("4"));
        digita(1, QStringLiteral("2"));
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("BtOkConsig"));
        // 5 + 2 + 1 passes the item's 7: refused on Enter, and by Ok.
        digita(2, QStringLiteral("1"));
        QTest::mouseClick(ok, Qt::LeftButton);
        // Four refusals are captured here: 6 on L1, 4 on L2, and the 1 on L3 refused both on Enter
        // and by Ok.
        recusas = m_msgs.Textos();
        // With L3 back at 0 the total is 7 again, and Ok is accepted.
        digita(2, QStringLiteral("0"));
        QTest::mouseClick(ok, Qt::LeftButton);
    };
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    ASSERT_TRUE(t.f->btLote->isEnabled());
    t.Clica("btLote");
    // The hook is cleared so that later dialogs are not driven by it.
    m_msgs.aoAbrirDialogo = nullptr;
    EXPECT_EQ(m_msgs.dialogos, QStringList{QStringLiteral("FDevLotesConsig")});
    // Each row reads lot, the two dates, consignment document, balance, and the empty column typed
    // into.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("L1:10/01/2025:10/01/2026:P1:5,00:"), QStringLiteral("L2:::P2:4,00:"),
                                   QStringLiteral("L3:::P2:2,00:")}));
    EXPECT_EQ(recusas, (QStringList{QStringLiteral("A quantidade informada não pode ser maior que a quantidade "
                                                   "disponível."),
                                    QStringLiteral("A quantidade de lotes não pode se superior à quantidade da venda!"),
                                    QStringLiteral("A quantidade de lotes não pode se superior à quantidade da venda!"),
                                    QStringLiteral("A quantidade informada para os lotes não pode ser maior que a "
                                                   "quantidade total do produto")}));
    m_msgs.registros.clear();
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    // Each lot leaves its MVLOTES row on 6001, with DOCTOORIG naming the consignment it came from.
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(CODLOTE) || ':' || cast(QUANTIDADE as integer) || ':' || "
                                   "trim(DOCTOORIG), ' ') from (select * from MVLOTES where DOCUMENTO = '6001' order by "
                                   "CODLOTE)"))
                  .toString(),
              QStringLiteral("L1:5:P1 L2:2:P2"));
    // The 7 is taken from the consignments the chosen lots name: 5 from 901 (P1) and 2 from 902
    // (P2).
    EXPECT_EQ(Valor(QStringLiteral("select list(IDCONSIGNACAO || ':' || cast(QUANTIDADE as integer), ' ') from (select * "
                                   "from MVCONSIGNACAO where TIPOMOV = '02' order by IDCONSIGNACAO)"))
                  .toString(),
              QStringLiteral("901:5 902:2"));
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(c.CODLOTE) || ':' || cast(c.QUANTIDADE as integer), ' ') from "
                                   "(select l.* from MVCONSIGNACAOLOTE l join MVCONSIGNACAO m on m.IDMVCONSIGNACAO = "
                                   "l.IDMVCONSIGNACAO where m.TIPOMOV = '02' order by l.CODLOTE) c"))
                  .toString(),
              QStringLiteral("L1:5 L2:2"));
    // P1, emptied, goes to 2; P2, with 4 of its 6 left, goes to 1.
    EXPECT_EQ(Situacoes(), QStringLiteral("P1:2,P2:1"));
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(CODLOTE) || ':' || cast(QUANTIDADE as integer), ' ') from (select * "
                                   "from LOTES where DOCUMENTO = '6001' order by CODLOTE)"))
                  .toString(),
              QStringLiteral("L1:5 L2:2"));

    // The next item does not take the lots chosen for the first one.
    item("405");
    m_msgs.registros.clear();
    // The second item has no lots of its own, so its confirmation is refused.
    OkDoItemEIncluiOutro(t);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O total de lote não confere com a quantidade digitada.")});
    // The refusal writes nothing: still the two lot rows and the one item of 000404.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVLOTES where DOCUMENTO = '6001'")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI where NUMERONF = '6001'")).toInt(), 1);
}
