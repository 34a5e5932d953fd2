// Payables of a purchase entry typed through its screen: the term's
// instalments written with the header, rebuilt on request at a new save,
// and the alteration refused once one of them is settled.
#include "EntProdTeste.h"

#include "core/Acessos.h"
#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Transacao.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/GravaEntProd.h"

#include <QTabWidget>
#include <QTest>

// Drives the purchase entry screen, and in places the entry writer directly, then reads the
// database to check the payables, cash movements, stock and audit rows that the financial step
// leaves. Each test calls Abre first, types a header with DigitaCabecalho or its own keys, and
// saves. It then returns to the same invoice through Consulta or Altera to delete, refuse or
// rebuild. m_msgs carries state between steps: answers queued in respostas meet the questions in
// order, registros is cleared before the step whose messages are checked, and aoAbrirDialogo fills
// a dialog when one opens. Parcelas turns the invoice's payables into one string, so a rebuild
// compares equal only when code, value, due date, type and movement count all match.
class EntProdFinanceiro : public EntProdCompraAPrazo
{
protected:
    // Consultation of 4711 (from the idle form).
    void Consulta()
    {
        // Repeats the invoice number and supplier that DigitaCabecalho types, so the consultation
        // reaches the invoice the test saved.
        t.Clica("BtCons");
        t.Preenche(QStringLiteral("4711"));
        t.Preenche(QStringLiteral("11.222.333/0001-81"));
    }
    // Header of invoice 4711 under operation 102, term 003, 60,00 outside the NF.
    void DigitaCabecalho()
    {
        // Values go in the order the screen asks for them: operation, invoice number, supplier,
        // issue date; the named fields follow.
        t.Tecla(Qt::Key_F2);
        t.Preenche(QStringLiteral("102"));
        t.Preenche(QStringLiteral("4711"));
        t.Preenche(QStringLiteral("11.222.333/0001-81"));
        t.Preenche(QStringLiteral("03/03/2025"));
        t.Preenche("TotalNf", QStringLiteral("2.160,00"));
        t.Preenche("DescBoleta", QStringLiteral("60,00"));
        // TotalNf 2.160,00 less DescBoleta 60,00 leaves 2.100,00 for the term. The tests expect
        // three instalments of 700,00 due 02/04, 02/05 and 01/06/2025, that is 30, 60 and 90 days
        // after the 03/03 issue date.
        t.Preenche("CodPrazo", QStringLiteral("3"));
        t.Clica("BtOk");
    }
    // Consultation of 4711, then Alteração.
    void Altera()
    {
        // Cancels any open operation first, so the consultation starts from the idle form as
        // Consulta does. BtAlt then opens the alteration, and the BtOk the tests click next saves
        // it.
        t.Clica("BtCancelar");
        t.Clica("BtCons");
        t.Preenche(QStringLiteral("4711"));
        t.Preenche(QStringLiteral("11.222.333/0001-81"));
        t.Clica("BtAlt");
    }
    // Lists each payable joined to an NFENTRC header, ordered by document code, as code, value
    // with two decimals, due date dd/MM/yyyy, type and count of MOVIPAG rows, joined by '|'. With
    // no payable the result is an empty string.
    QString Parcelas()
    {
        QStringList r;
        // The correlated subquery counts movements that match both CODDOCTO and NUMORD, so a
        // payable with the same code under another NUMORD does not add to the count.
        TQueryTeste q(ZeZidivud.get(), QStringLiteral("select D.CODDOCTO, D.VALORDOCTO, cast(D.DT_VENCIMENTO as date), "
                                                      "D.TIPODOCTO, (select count(*) from MOVIPAG M where M.CODDOCTO "
                                                      "= D.CODDOCTO and M.NUMORD = D.NUMORD) from DOCUPAG D join NFENTRC "
                                                      "N on N.NUMORD = D.NUMORD order by D.CODDOCTO"));
        // A value of 700 prints as 700.00 through 'f' with 2 decimals, whatever scale the column
        // has.
        while (q.Proxima())
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(q.Texto(0), QString::number(q.Valor(1).toDouble(), 'f', 2), q.Valor(2).toDate().toString(
                                                                                           QStringLiteral("dd/MM/yyyy")),
                          q.Texto(3), q.Texto(4));
        return r.join(QLatin1Char('|'));
    }
    // A tiny reader over a statement of the test.
    struct TQueryTeste {
        // Forward only, so each row is read once, in order, through Proxima.
        QSqlQuery q;
        TQueryTeste(TConexao* c, const QString& sql) : q(c->Db())
        {
            // Set before exec, because a forward-only mode set after execution would not apply to
            // this run.
            q.setForwardOnly(true);
            q.exec(sql);
        }
        bool Proxima() { return q.next(); }
        QVariant Valor(int i) const { return q.value(i); }
        // Trimmed, so any trailing blanks a column carries do not reach the compared text.
        QString Texto(int i) const { return q.value(i).toString().trimmed(); }
    };
};

// The order is fixed: generation, rebuild with Yes, then settlement of 4711-B. The settlement
// comes last so the rebuild still runs on open payables.
TEST_F(EntProdFinanceiro, PrazoGeraParcelasRegravadasAPedidoERecusaAlteracaoLiquidada)
{
    Abre();
    DigitaCabecalho();
    // Any message here means the header save was refused, and the messages are printed with the
    // failure.
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Each instalment is 2.100,00 / 3 = 700,00, of type NF, with one MOVIPAG row each.
    const QString esperado = QStringLiteral("4711-A 700.00 02/04/2025 NF 1|4711-B 700.00 02/05/2025 NF 1|4711-C 700.00 "
                                            "01/06/2025 NF 1");
    EXPECT_EQ(Parcelas(), esperado);

    // Saving the header again, with Yes to the question, leaves the same three.
    Altera();
    // One Yes queued for the financial question. The unchanged string afterwards shows the save
    // leaves the same three payables instead of adding more.
    m_msgs.respostas = {true};
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja alterar o financeiro?")});
    EXPECT_EQ(Parcelas(), esperado);

    // With 4711-B settled the alteration is refused and nothing changes.
    Executa(QStringLiteral("update DOCUPAG set SITUACAO = '2', VALORPAGO = 700 where CODDOCTO = '4711-B'"));
    // Clears earlier messages so Textos holds only what the refused alteration shows.
    m_msgs.registros.clear();
    Altera();
    // The refusal comes at BtAlt itself, inside Altera, before any save is tried.
    EXPECT_EQ(m_msgs.Textos(), QStringList{TGravaEntProd::MensagemPagarLiquidado()});
    // Operacao still reads "C", so the alteration never opened.
    EXPECT_EQ(t.f->Operacao(), QStringLiteral("C"));
    // Still three payables, so the refusal wrote nothing.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCUPAG")).toInt(), 3);
}

TEST_F(EntProdFinanceiro, ExclusaoDesfazPagarEstoqueXmlEItensNumaTransacao)
{
    Abre();
    DigitaCabecalho();
    t.Preenche(QStringLiteral("202"));
    // Item values in screen order after product 202. The 43 is what the stock of 000202 reads
    // afterwards.
    for (const char* v : {"43", "21,00", "0", "0", "18", "100", "2"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtOkItens");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // An imported-XML row for this company, supplier and number, so the deletion can be seen
    // removing it too.
    Executa(QStringLiteral("insert into NFEIMPORTADAS (CODEMPRESA, CODFORNEC, NUMERONF, XMLIMPORTADO) values ('01', "
                           "'000012', '4711', 'x')"));
    // Six counts in one string: headers, items, payables, payment movements, imported XML, and
    // general movements of document 4711.
    auto linhas = [this] {
        QStringList r;
        for (const char* sql :
             {"select count(*) from NFENTRC", "select count(*) from NFENTRI", "select count(*) from DOCUPAG",
              "select count(*) from MOVIPAG", "select count(*) from NFEIMPORTADAS",
              "select count(*) from MVGERAL where DOCUMENTO = '4711'"})
            r << Valor(QString::fromLatin1(sql)).toString();
        return r.join(QLatin1Char(' '));
    };
    // One header, one item, three instalments each with one movement, one XML row and one stock
    // movement.
    const QString antes = QStringLiteral("1 1 3 3 1 1");
    ASSERT_EQ(linhas(), antes);
    const double estoque = Valor(QStringLiteral("select ESTOQUE from COMPPROD where CODPROD = '000202'")).toDouble();
    // The 43 units entered, checked again after the deletion, when they must be back to 0.
    EXPECT_NEAR(estoque, 43, 1e-9);

    struct Caso {
        const char* nome;
        bool liquidado;
        bool confirma;
        QStringList mensagens;
        QString linhas;
    };
    // The order matters. The settled and unconfirmed cases must leave everything as it was,
    // because the last case deletes the invoice and no later case could consult it.
    const Caso casos[] = {
        {"pagar liquidado", true, true, {TGravaEntProd::MensagemPagarLiquidado()}, antes},
        {"nao confirmada", false, false, {QStringLiteral("Confirma exclusão desta NF?")}, antes},
        {"excluida", false, true, {QStringLiteral("Confirma exclusão desta NF?")}, QStringLiteral("0 0 0 0 0 0")},
    };
    // Leaves the inclusion so that the first Consulta starts from the idle form.
    t.Clica("BtCancelar");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case rewrites 4711-B's SITUACAO, so the '2' of the first case is reset to '1'
        // before the deletions that should pass.
        Executa(QStringLiteral("update DOCUPAG set SITUACAO = :P1 where CODDOCTO = '4711-B'"),
                {c.liquidado ? QStringLiteral("2") : QStringLiteral("1")});
        Consulta();
        m_msgs.registros.clear();
        // One answer for the confirmation. The settled case is refused before the question, so its
        // answer goes unused.
        m_msgs.respostas = {c.confirma};
        t.Clica("BtExc");
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(linhas(), c.linhas);
        // Cancels only while an operation is still open, so the next Consulta starts from the idle
        // form.
        if (!t.f->Operacao().isEmpty())
            t.Clica("BtCancelar");
    }
    // After the deletion, the 43 units received are gone from stock.
    EXPECT_NEAR(Valor(QStringLiteral("select ESTOQUE from COMPPROD where CODPROD = '000202'")).toDouble(), 0, 1e-9);
}

// Tests a cash-term entry whose cash movement is asked for: the failure without a branch balance,
// the generation, its replacement on alteration, and its reversal, which depends on the cash
// period.
TEST_F(EntProdFinanceiro, PrazoAVistaGeraUmCaixaPerguntadoEOSaldoFaltanteDesfazTudo)
{
    // With INTCXA '3' on operation 102, the saves below show the cash question first.
    Executa(QStringLiteral("update CDOPERC set INTCXA = '3' where CODOPER = '102'"));
    Executa(QStringLiteral("update PARACAD set LIQUIDARDOCAVISTAPAGAR = 'N'"));
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CONDPAG")});
    // Term 000 has NUMPARCELAS 0 and PRAZO1 0. Typed as CodPrazo 0, it makes this a cash-term
    // entry.
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('000', 'A VISTA', 0, "
                           "0)"));
    // Types and saves the header with one Yes queued, clearing messages first so each call's
    // Textos starts empty.
    auto cabecalho = [this] {
        t.Tecla(Qt::Key_F2);
        t.Preenche(QStringLiteral("102"));
        t.Preenche(QStringLiteral("4711"));
        t.Preenche(QStringLiteral("11.222.333/0001-81"));
        t.Preenche(QStringLiteral("03/03/2025"));
        t.Preenche("TotalNf", QStringLiteral("2.160,00"));
        t.Preenche("DescBoleta", QStringLiteral("60,00"));
        t.Preenche("CodPrazo", QStringLiteral("0"));
        // 1101001 comes back as MOVIMEN.CONTACX in the movement string below.
        t.Preenche("ContaCxa", QStringLiteral("1101001"));
        m_msgs.registros.clear();
        m_msgs.respostas = {true};
        t.Clica("BtOk");
    };
    // All MOVIMEN rows in one list of kind, value, account, origin document and date, so a second
    // row would show as a longer string.
    auto caixa = [this] {
        return Valor(QStringLiteral("select list(DC || ':' || cast(VALORMOV as numeric(15,2)) || ':' || CONTACX || ':' || "
                                    "NUMDOCORIG || ':' || cast(DT_MOVIMENTO as date)) from MOVIMEN"))
            .toString();
    };
    // A new database starts the branch's balance; here it is gone.
    Executa(QStringLiteral("delete from SALDOST"));
    Abre();
    // Without a balance row for the branch the save is rolled back whole.
    cabecalho();
    // At least two messages: the cash question, then the balance refusal. ASSERT stops the test
    // before at() could read past the end.
    ASSERT_GE(m_msgs.Textos().size(), 2);
    EXPECT_EQ(m_msgs.Textos().at(0), QStringLiteral("Deseja gerar movimentação de caixa para esta entrada?"));
    EXPECT_EQ(m_msgs.Textos().at(1),
              QStringLiteral("Saldo desta empresa não foi inicializado!\rO movimento de caixa não será realizado!"));
    // Neither header nor payables remain, so the whole save was undone and not only the cash part.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCUPAG")).toInt(), 0);
    t.Clica("BtCancelar");

    // A balance row dated 2025-03-01, before the movement of 2025-03-05, lets the next save pass.
    Executa(QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO) values ('01', "
                           "'2025-03-01', 0)"));
    cabecalho();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja gerar movimentação de caixa para esta entrada?")});
    // 2100.00 is the 2.160,00 total less the 60,00 outside the NF. The movement is on account
    // 1101001, dated 2025-03-05.
    const QString esperado = QStringLiteral("D:2100.00:1101001:010000124711:2025-03-05");
    EXPECT_EQ(caixa(), esperado);

    // A second generation replaces the movement instead of adding one.
    Altera();
    // Two Yes answers, one for each question this save may show. The unchanged list proves the old
    // movement was replaced and not joined by a second one.
    m_msgs.respostas = {true, true};
    t.Clica("BtOk");
    EXPECT_EQ(caixa(), esperado);

    // Deleting the invoice reverses the movement, unless its cash period is closed.
    struct Caso {
        const char* nome;
        const char* fimPeriodo;
        const char* linhas;
        QStringList mensagens;
    };
    const QString confirma = QStringLiteral("Confirma exclusão desta NF?");
    // The closed case must run first, because the open case deletes the invoice and leaves nothing
    // to consult.
    const Caso casos[] = {
        {"periodo fechado", "2025-03-04", "1 1",
         {confirma, QStringLiteral("Erro ao gravar a nota fiscal.\rAtenção: não será possível realizar o estorno!\rExistem "
                                   "lançamentos integrados deste documento no caixa, e o\rperíodo em que estes foram "
                                   "lançados já foi fechado.")}},
        {"periodo aberto", "2025-03-31", "0 0", {confirma}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Firebird's update or insert keeps one PERICXA row per company. A period ending
        // 2025-03-04 closes before the 2025-03-05 movement; one ending 2025-03-31 covers it.
        Executa(QStringLiteral("update or insert into PERICXA (CODEMPRESA, DATAINI, DATAFIM) values ('01', "
                               "'2025-01-01', :P1) matching (CODEMPRESA)"),
                {QString::fromLatin1(c.fimPeriodo)});
        // Leaves the previous operation so each Consulta starts from the idle form.
        t.Clica("BtCancelar");
        Consulta();
        m_msgs.registros.clear();
        m_msgs.respostas = {true};
        t.Clica("BtExc");
        // Two counts in one row read from RDB$DATABASE, Firebird's one-row table. "1 1" means the
        // refusal kept header and movement; "0 0" means both were removed.
        EXPECT_EQ(Valor(QStringLiteral("select (select count(*) from NFENTRC) || ' ' || (select count(*) from MOVIMEN) "
                                       "from RDB$DATABASE"))
                      .toString(),
                  QString::fromLatin1(c.linhas));
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
    }
}

// An issue date typed after the first instalment typed by hand falls due
// is refused on the issue date.
TEST_F(EntProdFinanceiro, EmissaoDepoisDaPrimeiraParcelaAvulsaRecusada)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    t.Preenche(QStringLiteral("102"));
    t.Preenche(QStringLiteral("4711"));
    t.Preenche(QStringLiteral("11.222.333/0001-81"));
    t.Preenche(QStringLiteral("03/03/2025"));
    t.Preenche("TotalNf", QStringLiteral("1.000,00"));
    // Fills the dialog F12 opens: due 03/03/2025, 500 and NF1, then due 10/04/2025, 500 and NF2.
    // The two add up to the 1.000,00 total.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        TTelaTeste<QDialog> p;
        p.f = d;
        for (const char* v : {"03032025", "500", "NF1", "10042025", "500", "NF2"})
            p.Preenche(QString::fromLatin1(v));
        p.Clica("BtOk");
    };
    t.Tecla(Qt::Key_F12);
    // Cleared right after F12 so no later dialog is filled with these values.
    m_msgs.aoAbrirDialogo = nullptr;
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // 04/03 falls after the first due date of 03/03, so this issue date is refused on Enter.
    t.Preenche("DtEmissao", QStringLiteral("04/03/2025"));
    t.Enter();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Data de vencimento da primeira parcela menor que a data de "
                                                          "emissão!\rVerificar a data de emissao ou a data da primeira "
                                                          "parcela com F12.")});
    // Focus stays on DtEmissao so the date can be typed again.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("DtEmissao"));
    m_msgs.registros.clear();
    // 03/03 equals the first due date and is accepted, so only a later issue date is refused.
    t.Preenche("DtEmissao", QStringLiteral("03/03/2025"));
    t.Enter();
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(EntProdFinanceiro, ParcelasAvulsasDigitadasNoF12ViramOPagarEVoltamNaConsulta)
{
    Abre();
    t.Tecla(Qt::Key_F2);
    t.Preenche(QStringLiteral("102"));
    t.Preenche(QStringLiteral("4711"));
    t.Preenche(QStringLiteral("11.222.333/0001-81"));
    t.Preenche(QStringLiteral("03/03/2025"));
    // Refused while there is no total, and with a payment term.
    t.Tecla(Qt::Key_F12);
    // Total, amount outside the NF and term are typed after the first F12. That earlier refusal,
    // for the missing total, is the first message expected below.
    t.Preenche("TotalNf", QStringLiteral("1.000,00"));
    t.Preenche("DescBoleta", QStringLiteral("10,00"));
    t.Preenche("CodPrazo", QStringLiteral("3"));
    // The second F12, with term 3 set, is refused for the term. Neither attempt opens a dialog.
    t.Tecla(Qt::Key_F12);
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("É necessário informar o valor total da nota."),
                                            QStringLiteral("Código do prazo informado! \rVocê não pode informar "
                                                           "parcelas avulsas.")}));
    EXPECT_TRUE(m_msgs.dialogos.isEmpty());
    // Clearing the term lets the next F12 open the instalment dialog.
    t.Preenche("CodPrazo", QString());
    m_msgs.registros.clear();
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        TTelaTeste<QDialog> p;
        p.f = d;
        // 500 + 490 = 990, which is the 1.000,00 total less the 10,00 outside the NF.
        for (const char* v : {"10032025", "500", "NF1", "10042025", "490", "NF2"})
            p.Preenche(QString::fromLatin1(v));
        p.Clica("BtOk");
    };
    t.Tecla(Qt::Key_F12);
    m_msgs.aoAbrirDialogo = nullptr;
    // Exactly one dialog was opened, and it is FParcelasPagar.
    EXPECT_EQ(m_msgs.dialogos, QStringList{QStringLiteral("FParcelasPagar")});
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Codes still take the -A and -B suffixes with type NF. NF1 and NF2 go to the header's slots,
    // checked next.
    EXPECT_EQ(Parcelas(), QStringLiteral("4711-A 500.00 10/03/2025 NF 1|4711-B 490.00 10/04/2025 NF 1"));
    // Slot 01 holds 500.00 and NF1, slot 02 holds due 2025-04-10 and NF2, and the unused slot 03
    // holds 0.00.
    EXPECT_EQ(Valor(QStringLiteral("select cast(VLRPARC01 as numeric(15, 2)) || ' ' || DOCTOFORNEC01 || ' ' || "
                                   "cast(VENCPARC02 as date) || ' ' || DOCTOFORNEC02 || ' ' || cast(VLRPARC03 as "
                                   "numeric(15, 2)) from NFENTRC"))
                  .toString(),
              QStringLiteral("500.00 NF1 2025-04-10 NF2 0.00"));

    // Shown again, the dialog comes with the stored instalments; an
    // alteration that rebuilds the payables keeps them.
    t.Clica("BtCancelar");
    Altera();
    QStringList vistos;
    // Reads four fields of the reopened dialog and leaves through BtSair.
    m_msgs.aoAbrirDialogo = [&vistos](QDialog* d) {
        TTelaTeste<QDialog> p;
        p.f = d;
        for (const char* n : {"VencParc01", "VlrParc01", "DoctoFornec02", "VencParc03"})
            vistos << p.Campo(n)->text();
        p.Clica("BtSair");
    };
    t.Tecla(Qt::Key_F12);
    m_msgs.aoAbrirDialogo = nullptr;
    // Slot 03 is empty, so its date edit shows only the separators "//".
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("10/03/2025"), QStringLiteral("500,00"), QStringLiteral("NF2"),
                                   QStringLiteral("//")}));
    m_msgs.registros.clear();
    // Yes to the financial question. The rebuild from the stored slots gives back the same two
    // payables.
    m_msgs.respostas = {true};
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja alterar o financeiro?")});
    EXPECT_EQ(Parcelas(), QStringLiteral("4711-A 500.00 10/03/2025 NF 1|4711-B 490.00 10/04/2025 NF 1"));
}

// With the payables left for the finalisation the header save writes none;
// "&Finaliza NF" writes them in a transaction of their own.
TEST_F(EntProdFinanceiro, PagarDeixadoParaAFinalizacaoGeradoPeloFinalizaNf)
{
    // GERACONTASPAGARFINAL 'S' moves the payables from the header save to BtFinalizaNf.
    Executa(QStringLiteral("update PARAFAT set GERACONTASPAGARFINAL = 'S', ATUALIZARPV = '0'"));
    Executa(QStringLiteral("update PARATLM set IMPRIMEAUTORIZENTPROD = 'N'"));
    Abre();
    DigitaCabecalho();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // After the header save there is no payable yet and FINALIZADO is 'N'.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCUPAG")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select FINALIZADO from NFENTRC")).toString(), QStringLiteral("N"));

    // Yes to finishing an invoice without items, the only question this finalisation shows.
    m_msgs.respostas = {true};
    t.Clica("BtFinalizaNf");
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Esta nota fiscal não possui itens, deseja realmente finalizá-la?")});
    // The same three instalments as a generation at the header save: only the moment of writing
    // changes.
    EXPECT_EQ(Parcelas(), QStringLiteral("4711-A 700.00 02/04/2025 NF 1|4711-B 700.00 02/05/2025 NF 1|4711-C 700.00 "
                                         "01/06/2025 NF 1"));
    EXPECT_EQ(Valor(QStringLiteral("select FINALIZADO from NFENTRC")).toString(), QStringLiteral("S"));
}

// Payables left for the finalisation: when an alteration is finalised, a
// user of level "3" is asked before they are written again; No keeps them.
TEST_F(EntProdFinanceiro, FinalizacaoDeAlteracaoPerguntaAntesDeRefazerOPagar)
{
    Executa(QStringLiteral("update PARAFAT set GERACONTASPAGARFINAL = 'S', ATUALIZARPV = '0'"));
    Executa(QStringLiteral("update PARATLM set IMPRIMEAUTORIZENTPROD = 'N'"));
    Abre();
    DigitaCabecalho();
    m_msgs.respostas = {true};
    t.Clica("BtFinalizaNf");
    const QString gerado = QStringLiteral("4711-A 700.00 02/04/2025 NF 1|4711-B 700.00 02/05/2025 NF 1|4711-C 700.00 "
                                         "01/06/2025 NF 1");
    ASSERT_EQ(Parcelas(), gerado) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The first instalment's due date was agreed again with the supplier.
    Executa(QStringLiteral("update DOCUPAG set DT_VENCIMENTO = '2025-04-10' where CODDOCTO = '4711-A'"));
    // Differs from gerado only in 4711-A's due date, 10/04 instead of 02/04, so a rebuild shows as
    // a return to gerado.
    const QString combinado = QStringLiteral("4711-A 700.00 10/04/2025 NF 1|4711-B 700.00 02/05/2025 NF 1|4711-C "
                                             "700.00 01/06/2025 NF 1");
    const QStringList perguntas{QStringLiteral("Esta nota fiscal não possui itens, deseja realmente finalizá-la?"),
                                QStringLiteral("Deseja alterar o financeiro?")};
    struct Caso {
        const char* nome;
        bool altera;
        QString parcelas;
    };
    // No runs first, then Yes. The No case must still find 10/04, which the Yes case then replaces
    // with the term's 02/04.
    for (const Caso& c : {Caso{"Não mantém", false, combinado}, Caso{"Sim refaz", true, gerado}}) {
        SCOPED_TRACE(c.nome);
        Altera();
        m_msgs.registros.clear();
        // The alteration's header save asks nothing here; the question waits for the finalisation.
        t.Clica("BtOk");
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        // The first answer confirms finishing without items; the second answers the financial
        // question.
        m_msgs.respostas = {true, c.altera};
        t.Clica("BtFinalizaNf");
        EXPECT_EQ(m_msgs.Textos(), perguntas);
        EXPECT_EQ(Parcelas(), c.parcelas);
        EXPECT_EQ(Valor(QStringLiteral("select FINALIZADO from NFENTRC")).toString(), QStringLiteral("S"));
    }
}

// A failure of the payables at the finalisation rolls them back and leaves
// the invoice open.
TEST_F(EntProdFinanceiro, FalhaDoPagarNaFinalizacaoDeixaANotaAberta)
{
    Executa(QStringLiteral("update PARAFAT set GERACONTASPAGARFINAL = 'S', ATUALIZARPV = '0'"));
    Executa(QStringLiteral("update PARATLM set IMPRIMEAUTORIZENTPROD = 'N'"));
    // INTCXA '2' with cash term 000 makes the finalisation write a cash movement. This header
    // types no ContaCxa, so that movement fails.
    Executa(QStringLiteral("update CDOPERC set INTCXA = '2' where CODOPER = '102'"));
    Executa(QStringLiteral("update PARACAD set LIQUIDARDOCAVISTAPAGAR = 'N'"));
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CONDPAG")});
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('000', 'A VISTA', 0, "
                           "0)"));
    Abre();
    t.Tecla(Qt::Key_F2);
    t.Preenche(QStringLiteral("102"));
    t.Preenche(QStringLiteral("4711"));
    t.Preenche(QStringLiteral("11.222.333/0001-81"));
    t.Preenche(QStringLiteral("03/03/2025"));
    t.Preenche("TotalNf", QStringLiteral("2.160,00"));
    t.Preenche("CodPrazo", QStringLiteral("0"));
    // The header save passes, because the payables are left for BtFinalizaNf.
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();

    // No cash account for the cash movement of a cash-term entry.
    m_msgs.respostas = {true};
    t.Clica("BtFinalizaNf");
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("Esta nota fiscal não possui itens, deseja realmente finalizá-la?"),
                           QStringLiteral("Erro ao gerar o Contas a pagar.\rMotivo: Ocorreu um erro durante a gravação "
                                          "do caixa:\rVocê optou por gerar caixa e nenhuma conta caixa foi informada. "
                                          "Favor informar.")}));
    // The error is the second record, after the question, and is shown as information.
    EXPECT_EQ(m_msgs.registros.value(1).tipo, TTipoMensagem::Informacao);
    // No payable, no cash row, and FINALIZADO still 'N': nothing of the finalisation was kept.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCUPAG")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVIMEN")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select FINALIZADO from NFENTRC")).toString(), QStringLiteral("N"));
}

// Payables made at the finalisation leave out, with PARANF.GeraReceberBaseCfop,
// the items whose CFOP generates no receivable.
TEST_F(EntProdFinanceiro, TotalDoPagarSemOsItensDeCfopQueNaoGeraReceber)
{
    // CFOP 1949 is marked GERARECEBERCFOP 'N'; the gift item uses it.
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO, GERARECEBERCFOP) values ('1949', 'OUTRAS', 'N')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000203', 'BRINDE', 'P', 'UN', 'UN')"));
    struct Caso {
        const char* final;
        const char* baseCfop;
        double total;
    };
    // Items are 8 × 100 of 000202 and 2 × 100 of 000203 under 1949. With both settings 'S', 1.000
    // − 50 − 200 = 750. With either 'N', only the 50 is left out: 950.
    const Caso casos[] = {{"S", "S", 750}, {"S", "N", 950}, {"N", "S", 950}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.final) + c.baseCfop);
        Executa(QStringLiteral("update PARAFAT set GERACONTASPAGARFINAL = :P1"), {QString::fromLatin1(c.final)});
        Executa(QStringLiteral("update PARANF set GERARECEBERBASECFOP = :P1"), {QString::fromLatin1(c.baseCfop)});
        // Header built in code without the screen. Term 003 splits the payable total among the
        // rows summed below.
        TCabecalhoEntProd cab;
        cab.CodEmpresa = QStringLiteral("01");
        cab.CodFornec = QStringLiteral("000012");
        cab.NumeroNf = QStringLiteral("4711");
        cab.CodOper = QStringLiteral("102");
        cab.Nop = QStringLiteral("1102/");
        cab.DtEmissao = QDate(2025, 3, 3);
        cab.DtEntrada = QDate(2025, 3, 5);
        cab.TotalNf = 1000;
        cab.DescBoleta = 50;
        cab.CodPrazo = QStringLiteral("003");
        TItemEntProd venda;
        venda.CodProd = QStringLiteral("000202");
        venda.Quantidade = 8;
        venda.PrecoNf = 100;
        venda.TipoFisc = QStringLiteral("2");
        // A copy of the sale item that differs only in product, quantity 2 and CFOP 1949.
        TItemEntProd brinde = venda;
        brinde.CodProd = QStringLiteral("000203");
        brinde.Quantidade = 2;
        brinde.Cfop = QStringLiteral("1949");
        {
            // Header, items and payables are written under one transaction confirmed at the end.
            TGravaEntProd g(ZeZidivud.get());
            TTransacao tr(ZeZidivud.get());
            g.PGravaCabecalho(cab, true);
            g.FGravaItem(cab, venda);
            g.FGravaItem(cab, brinde);
            g.PGeraFinanceiro(cab, true, true);
            tr.Confirma();
        }
        // Sum of every DOCUPAG value, for this case's pair of settings.
        EXPECT_NEAR(Valor(QStringLiteral("select sum(VALORDOCTO) from DOCUPAG")).toDouble(), c.total, 1e-9);
        {
            // Deletes the invoice before the next case, so each sum starts from an empty DOCUPAG.
            TGravaEntProd g(ZeZidivud.get());
            TTransacao tr(ZeZidivud.get());
            g.PExcluiNota(QStringLiteral("01"), QStringLiteral("000012"), QStringLiteral("4711"));
            tr.Confirma();
        }
    }
}

// A user of level "3" altering an invoice is asked before its financial
// records are written again, whether it has payables or not: here the
// operation writes none, only the cash movement of a cash-term entry, and
// No keeps that movement. A user of level "2" is not asked.
TEST_F(EntProdFinanceiro, AlteracaoPerguntaOFinanceiroMesmoSemPagar)
{
    // GERAPAGAR 'N' keeps DOCUPAG empty throughout. With INTCXA '2' the first save writes the cash
    // movement without a question.
    Executa(QStringLiteral("update CDOPERC set GERAPAGAR = 'N', INTCXA = '2' where CODOPER = '102'"));
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CONDPAG")});
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('000', 'A VISTA', 0, "
                           "0)"));
    // Gives JOSE level '2' on FENTPROD for the last case.
    Executa(QStringLiteral("insert into ACESSOS (SISTEMAC, USUARIO, OPCAOMENU, NIVELACESS) values ('ZUZ', 'JOSE', "
                           "'FENTPROD', '2')"));
    auto caixa = [this] {
        return Valor(QStringLiteral("select list(cast(VALORMOV as numeric(15,2))) from MOVIMEN")).toString();
    };
    Abre();
    t.Tecla(Qt::Key_F2);
    t.Preenche(QStringLiteral("102"));
    t.Preenche(QStringLiteral("4711"));
    t.Preenche(QStringLiteral("11.222.333/0001-81"));
    t.Preenche(QStringLiteral("03/03/2025"));
    t.Preenche("TotalNf", QStringLiteral("2.160,00"));
    t.Preenche("CodPrazo", QStringLiteral("0"));
    t.Preenche("ContaCxa", QStringLiteral("1101001"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from DOCUPAG")).toInt(), 0);
    // 2160.00 is the whole total, because no amount outside the NF was typed.
    ASSERT_EQ(caixa(), QStringLiteral("2160.00"));
    // The cash account stays with the invoice and comes back with it.
    EXPECT_EQ(Valor(QStringLiteral("select CONTACXA from NFENTRC")).toString(), QStringLiteral("1101001"));

    const QStringList pergunta{QStringLiteral("Deseja alterar o financeiro?")};
    struct Caso {
        const char* nome;
        const char* usuario;
        const char* total;
        QList<bool> respostas;
        QStringList mensagens;
        const char* caixa;
    };
    // Each case types its total over the previous state. No keeps 2160.00, Yes brings 2000.00, and
    // the level-2 case rewrites it to 1900.00 without a question.
    const Caso casos[] = {
        {"nível 3, Não mantém o caixa", "ADMIN", "2.000,00", {false}, pergunta, "2160.00"},
        {"nível 3, Sim refaz", "ADMIN", "2.000,00", {true}, pergunta, "2000.00"},
        {"nível 2 refaz sem perguntar", "JOSE", "1.900,00", {}, {}, "1900.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Switches user and reloads that user's access for FEntProd, which decides whether the
        // question is asked.
        LoginContext().Usuario = QString::fromLatin1(c.usuario);
        Acessos().Carrega(ZeZidivud.get(), LoginContext().Usuario, QString(), {QStringLiteral("FEntProd")});
        Altera();
        // The stored 1101001 comes back in the field as 11.01.001.
        EXPECT_EQ(t.f->ContaCxa->text(), QStringLiteral("11.01.001"));
        t.Preenche("TotalNf", QString::fromLatin1(c.total));
        m_msgs.registros.clear();
        m_msgs.respostas = c.respostas;
        t.Clica("BtOk");
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(caixa(), QString::fromLatin1(c.caixa));
        // No case creates a payable; only the cash movement changes.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCUPAG")).toInt(), 0);
    }
    // Acessos() keeps its state past this test, so it is cleared for the tests that follow.
    Acessos().Limpa();
}

// Payables left for the finalisation: finishing an alteration asks a user of
// level "3" even while the invoice has no payable yet; No writes none.
TEST_F(EntProdFinanceiro, FinalizacaoDeAlteracaoPerguntaAntesDoPrimeiroPagar)
{
    Executa(QStringLiteral("update PARAFAT set GERACONTASPAGARFINAL = 'S', ATUALIZARPV = '0'"));
    Executa(QStringLiteral("update PARATLM set IMPRIMEAUTORIZENTPROD = 'N'"));
    Abre();
    DigitaCabecalho();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    const QStringList perguntas{QStringLiteral("Esta nota fiscal não possui itens, deseja realmente finalizá-la?"),
                                QStringLiteral("Deseja alterar o financeiro?")};
    struct Caso {
        const char* nome;
        bool altera;
        QString parcelas;
    };
    // No leaves Parcelas as an empty string; Yes writes the three 700,00 instalments.
    const Caso casos[] = {
        {"Não deixa sem pagar", false, QString()},
        {"Sim gera", true,
         QStringLiteral("4711-A 700.00 02/04/2025 NF 1|4711-B 700.00 02/05/2025 NF 1|4711-C 700.00 01/06/2025 NF 1")},
    };
    // No runs first, while the invoice still has no payable to find.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Altera();
        // The alteration is saved before messages are cleared, so only the finalisation's messages
        // are checked.
        t.Clica("BtOk");
        m_msgs.registros.clear();
        m_msgs.respostas = {true, c.altera};
        t.Clica("BtFinalizaNf");
        EXPECT_EQ(m_msgs.Textos(), perguntas);
        EXPECT_EQ(Parcelas(), c.parcelas);
        EXPECT_EQ(Valor(QStringLiteral("select FINALIZADO from NFENTRC")).toString(), QStringLiteral("S"));
    }
}

// PARANF.GERARPAGARDTENTRADA counts the term from the entry date (05/03)
// instead of the issue date (03/03); PARAPAG.PEDDTENTRADA writes the entry
// date on the payables. Without them: from the issue date, no entry date.
TEST_F(EntProdFinanceiro, PrazoPelaDataDeEntradaEDataDeEntradaNoPagar)
{
    Executa(QStringLiteral("update PARANF set GERARPAGARDTENTRADA = 'S'"));
    Executa(QStringLiteral("update PARAPAG set PEDDTENTRADA = 'S'"));
    // Distinct emission/entry pairs of all payables, with '-' for a null date. A single pair means
    // every row agrees.
    auto datas = [this] {
        return Valor(QStringLiteral("select list(distinct coalesce(cast(cast(DT_EMISSAO as date) as varchar(10)), '-') "
                                    "|| '/' || coalesce(cast(cast(DT_ENTRADA as date) as varchar(10)), '-')) from "
                                    "DOCUPAG"))
            .toString();
    };
    Abre();
    DigitaCabecalho();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The term is counted from the entry date 05/03: 30, 60 and 90 days give 04/04, 04/05 and
    // 03/06.
    EXPECT_EQ(Parcelas(), QStringLiteral("4711-A 700.00 04/04/2025 NF 1|4711-B 700.00 04/05/2025 NF 1|4711-C 700.00 "
                                         "03/06/2025 NF 1"));
    // Both emission and entry date on the payables read 2025-03-05.
    EXPECT_EQ(datas(), QStringLiteral("2025-03-05/2025-03-05"));

    Executa(QStringLiteral("update PARANF set GERARPAGARDTENTRADA = 'N'"));
    Executa(QStringLiteral("update PARAPAG set PEDDTENTRADA = 'N'"));
    Altera();
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja alterar o financeiro?")});
    EXPECT_EQ(Parcelas(), QStringLiteral("4711-A 700.00 02/04/2025 NF 1|4711-B 700.00 02/05/2025 NF 1|4711-C 700.00 "
                                         "01/06/2025 NF 1"));
    // Emission is back to the 03/03 issue date, and no entry date is written.
    EXPECT_EQ(datas(), QStringLiteral("2025-03-03/-"));
}

// The FOB freight payable of the carrier's supplier follows the same dates
// and takes the freight's own cash account (PARANF.CONTACXAFRETEENTRADA);
// a document of the bill's first instalment already held by that supplier
// under another type refuses the whole generation.
TEST_F(EntProdFinanceiro, PagarDoFreteFobPelaDataDeEntradaNaContaDoFrete)
{
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000900', 'RAPIDOS')"));
    // Carrier 0001 points through CODEMFORNECE to supplier 000900, who receives the freight
    // payable.
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CODEMFORNECE) values ('0001', 'RAPIDOS', '000900')"));
    Executa(QStringLiteral("update PARAFAT set TIPODOCPAGARFRETE = 'CT'"));
    Executa(QStringLiteral("update PARANF set GERARPAGARDTENTRADA = 'S', CONTACXAFRETEENTRADA = '0102003'"));
    Executa(QStringLiteral("update PARAPAG set PEDDTENTRADA = 'S'"));
    TCabecalhoEntProd cab;
    cab.CodEmpresa = QStringLiteral("01");
    cab.CodFornec = QStringLiteral("000012");
    cab.NumeroNf = QStringLiteral("4711");
    cab.CodOper = QStringLiteral("102");
    cab.CodPrazo = QStringLiteral("003");
    cab.TotalNf = 300;
    cab.DtEmissao = QDate(2025, 3, 3);
    cab.DtEntrada = QDate(2025, 3, 5);
    cab.ContaCxa = QStringLiteral("0101001");
    cab.NumOrd = QStringLiteral("000000000077");
    // CifFob 'F' with carrier 0001 and bill 123 of 90,00, due 10/04, is what generates the freight
    // payable.
    cab.CifFob = QStringLiteral("F");
    cab.CodTranspt = QStringLiteral("0001");
    cab.NumeroConhec = QStringLiteral("123");
    cab.FreteConhec = 90;
    cab.VencFrete = QDate(2025, 4, 10);
    // Each call runs in its own transaction; an exception leaves it unconfirmed.
    auto gera = [this, &cab] {
        TTransacao tr(ZeZidivud.get());
        TGravaEntProd(ZeZidivud.get()).PGeraFinanceiro(cab, false);
        tr.Confirma();
    };
    gera();
    // Freight payable 123-A: type CT, value 90, emission and entry on 2025-03-05, due on
    // VencFrete, with account 0102003 rather than the header's 0101001.
    EXPECT_EQ(Valor(QStringLiteral("select CODDOCTO || ':' || TIPODOCTO || ':' || cast(VALORDOCTO as integer) || ':' || "
                                   "cast(cast(DT_EMISSAO as date) as varchar(10)) || ':' || cast(cast(DT_VENCIMENTO as "
                                   "date) as varchar(10)) || ':' || cast(cast(DT_ENTRADA as date) as varchar(10)) || ':' "
                                   "|| CONTACXA from DOCUPAG where CODFORNEC = '000900'"))
                  .toString(),
              QStringLiteral("123-A:CT:90:2025-03-05:2025-04-10:2025-03-05:0102003"));
    // The bill's own payables for supplier 000012 keep the header's account 0101001.
    EXPECT_EQ(Valor(QStringLiteral("select list(distinct CONTACXA) from DOCUPAG where CODFORNEC = '000012'")).toString(),
              QStringLiteral("0101001"));

    // Empties both tables so the row inserted next is the only payable.
    Executa(QStringLiteral("delete from MOVIPAG"));
    Executa(QStringLiteral("delete from DOCUPAG"));
    // Same code 123-A for supplier 000900 but of type NF, under another NUMORD. This is the
    // existing document the generation must refuse.
    Executa(QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, VALORDOCTO) values "
                           "('01', 'NF', '123-A', '000900', '000000000055', 40)"));
    try {
        gera();
        // Reached only if gera returns without throwing.
        ADD_FAILURE() << "a freight bill whose first document exists was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Já existe um contas a pagar com este número de documento \rpara o "
                                              "fornecedor relacionado a esta transportadora."));
    }
    // Only the inserted row is left, so none of the bill's payables were kept either.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCUPAG")).toInt(), 1);
}

// Payables of a project already concluded are not removed: the invoice's
// deletion is refused with the project's number and nothing is deleted.
TEST_F(EntProdFinanceiro, ExclusaoDePagarDeProjetoConcluidoRecusada)
{
    Abre();
    DigitaCabecalho();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Project 5 is concluded on 2025-03-04.
    Executa(QStringLiteral("insert into PROJETOC (CODEMPRESA, CODPROJ, NOME, DATACONCLUSAO) values ('01', 5, 'OBRA', "
                           "'2025-03-04')"));
    // Ties all three payables to project 5.
    Executa(QStringLiteral("update DOCUPAG set CODPROJ = 5"));
    t.Clica("BtCancelar");
    Consulta();
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Clica("BtExc");
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("Confirma exclusão desta NF?"),
                           QStringLiteral("Erro ao gravar a nota fiscal.\rEsta nota pertence ao projeto de número 5, e o "
                                          "mesmo se encontra concluído.\rNão será possível a exclusão desta nota "
                                          "fiscal.")}));
    // Header, payables and their movements all stay after the refusal.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCUPAG")).toInt(), 3);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVIPAG")).toInt(), 3);
}

// With the audit on, the payables removed with the invoice leave one
// deletion row each in the audit log, keyed like their inclusion.
TEST_F(EntProdFinanceiro, ExclusaoDoPagarRegistradaNoLog)
{
    Executa(QStringLiteral("update PARACAD set USARLOG = 'S'"));
    // Turned on in both PARACAD and LoginContext.
    LoginContext().UsarLog = true;
    Abre();
    DigitaCabecalho();
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    t.Clica("BtCancelar");
    Consulta();
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Clica("BtExc");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC")).toInt(), 0);
    // Deletion keys in order, each made of company 01, type NF, the code and supplier 000012.
    EXPECT_EQ(Valor(QStringLiteral("select list(CHAVE, ' ') from (select CHAVE from MOVLOG where NOMETAB = 'DOCUPAG' "
                                   "and ACAO = :P1 order by CHAVE)"),
                    {FAcaoMovLog(QStringLiteral("E"))})
                  .toString(),
              QStringLiteral("01NF4711-A000012 01NF4711-B000012 01NF4711-C000012"));
    // Reset because LoginContext keeps its state past this test.
    LoginContext().UsarLog = false;
}
