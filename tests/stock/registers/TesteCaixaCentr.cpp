// Central cash: the statement of the day from the typed values and the
// cash book of the assigned accounts, and the configuration dialog's save.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "stock/registers/CaixaCentralizado.h"
#include "stock/registers/FCaixaCentr.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

class CaixaCentr : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Without the station's cash accounts a new database brings.
        Executa(QStringLiteral("delete from PCONTAS where CONTACX starting with '05'"));
        LoginContext().DataMovimento = QStringLiteral("10/03/2026");
        Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1101001', 'VENDAS A VISTA', 'C')"));
        Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('2201001', 'NOTAS DIVERSAS', 'D')"));
        // Typed values for 2026-03-10: opening cash 100 and cheques 50, deposit debit 200, freight
        // 10, closing cash 150 and cheques 20.
        Executa(QStringLiteral("insert into MVCXCENTRALIZADO (DATAMOV, VLRDINHABERT, VLRCHEQABERT, VLRDEPDEBITO, "
                               "VLRVALFRETES, VLRDINHFECH, VLRCHEQFECH) values ('2026-03-10', 100, 50, 200, 10, 150, 20)"));
        // Assigns account 1101001 to function 1, content 1, for branch 01.
        Executa(QStringLiteral("insert into CXCENTRALIZADO (CODEMPRESA, CODFUNC, CODCONTEUDO, CONTACX) values "
                               "('01', 1, 1, '1101001')"));
        // Only the first two rows are branch 01 on 2026-03-10: a credit of 300 and a debit of 20.
        // The branch 02 row and the 2026-03-11 row, both 999, must be left out.
        const QList<QVariantList> movimen{{"01", "1", "2026-03-10", "C", 300.0},
                                          {"01", "2", "2026-03-10", "D", 20.0},
                                          {"02", "3", "2026-03-10", "C", 999.0},
                                          {"01", "4", "2026-03-11", "C", 999.0}};
        for (const QVariantList& m : movimen)
            Executa(QStringLiteral("insert into MOVIMEN (CODEMPRESA, NUMORD, DT_MOVIMENTO, DC, VALORMOV, CONTACX) values "
                                   "(:P1, :P2, :P3, :P4, :P5, '1101001')"),
                    m);
    }
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    TTelaTeste<TFCaixaCentr> t;
    TGravadorMensagens m_msgs;
};

TEST_F(CaixaCentr, DemonstrativoDoDia)
{
    const QStringList l = FMontaCaixaCentralizado(ZeZidivud.get(), QStringLiteral("01"), QDate(2026, 3, 10));
    ASSERT_EQ(l.size(), 44);
    EXPECT_EQ(l[0], QStringLiteral("CAIXA CENTRALIZADO                   DATA: 10/03/2026"));
    // These lines are padded to a fixed width of 53 characters.
    for (int i : {1, 2, 3, 5, 12, 43})
        EXPECT_EQ(l[i].size(), 53) << l[i].toStdString();
    // Receipts net the reversal: 300 credit less 20 debit.
    EXPECT_EQ(l[12], QStringLiteral("    Vendas a Vista na Pista...........:        280,00"));
    // The total of 150 is the opening 100 plus 50.
    EXPECT_EQ(l[8], QStringLiteral("    Total.............................:        150,00 (+)"));
    EXPECT_EQ(l[20], QStringLiteral("    Total.............................:        280,00 (+)"));
    // The total of 210 is the deposit 200 plus the freight 10.
    EXPECT_EQ(l[29], QStringLiteral("    Total.............................:        210,00 (-)"));
    // 220 is 150 + 280 − 210, the three totals with their signs.
    EXPECT_EQ(l[43], QStringLiteral("    Diferenca.........................:        220,00"));
    // Four spaces and 49 signs give the same 53-character width.
    EXPECT_EQ(l[7], QStringLiteral("    ") + QString(49, QLatin1Char('=')));
    // A day without typed values has no statement.
    EXPECT_TRUE(FMontaCaixaCentralizado(ZeZidivud.get(), QStringLiteral("01"), QDate(2026, 3, 9)).isEmpty());
}

TEST_F(CaixaCentr, ConfiguracaoGravaODiaOProximoEAsContasDaFilial)
{
    // The next day already holds opening values 7 and 8, which the save must replace.
    Executa(QStringLiteral("insert into MVCXCENTRALIZADO (DATAMOV, VLRDINHABERT, VLRCHEQABERT) values ('2026-03-11', 7, 8)"));
    // Branch 02's assignment must survive the save of branch 01's accounts.
    Executa(QStringLiteral("insert into CXCENTRALIZADO (CODEMPRESA, CODFUNC, CODCONTEUDO, CONTACX) values "
                           "('02', 1, 1, '1101001')"));
    // The handler types closing values, picks the third function and ticks the second account.
    // After the '05' accounts are deleted, the list holds exactly the two seeded ones, shown with
    // a dotted code.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        auto* fech = d->findChild<TEditNumerico*>(QStringLiteral("VlrDinhFech"));
        fech->SetValor(150);
        d->findChild<TEditNumerico*>(QStringLiteral("VlrCheqFech"))->SetValor(20);
        // Payments / Notas Diversas gets account 2201001.
        d->findChild<QComboBox*>(QStringLiteral("CbFuncoes"))->setCurrentIndex(2);
        auto* contas = d->findChild<QListWidget*>(QStringLiteral("ListaContaCx"));
        ASSERT_EQ(contas->count(), 2);
        EXPECT_EQ(contas->item(1)->text(), QStringLiteral("22.01.001 - NOTAS DIVERSAS"));
        contas->item(1)->setCheckState(Qt::Checked);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    t.f = new TFCaixaCentr;
    t.f->show();
    // The statement for the login date is built when the form is shown.
    ASSERT_EQ(t.f->Linhas.size(), 44);
    t.Clica("BtConfig");
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The day's closing values 150 and 20 become the opening values of 2026-03-11.
    EXPECT_EQ(Valor(QStringLiteral("select cast(VLRDINHABERT as integer) || '|' || cast(VLRCHEQABERT as integer) from MVCXCENTRALIZADO where DATAMOV = "
                                   "'2026-03-11'")).toString(),
              QStringLiteral("150|20"));
    // Branch 01 gains "01"+"2"+"1"+"2201001" next to its existing row, and the branch 02 row is
    // kept.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODEMPRESA || CODFUNC || CODCONTEUDO || CONTACX, ',') from (select * from "
                                   "CXCENTRALIZADO order by 1, 2, 3, 4)")).toString(),
              QStringLiteral("01111101001,01212201001,02111101001"));
    // The memo is rebuilt after the save, and the new account shows 0,00 because it has no
    // movements.
    EXPECT_TRUE(t.f->Memo->toPlainText().contains(QStringLiteral("Notas Diversas....................:          0,00")));

    // Saved as text with CR LF.
    const QString arquivo = QDir(PastaTemporaria()).filePath(QStringLiteral("caixa.txt"));
    // The recorder answers the file-name prompt with this path.
    m_msgs.respostasTexto = {arquivo};
    t.Clica("BtSalvar");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.startsWith("CAIXA CENTRALIZADO                   DATA: 10/03/2026\r\n"));
    // ç is written as the single byte 0xE7 in Latin-1, so the file is not UTF-8.
    EXPECT_TRUE(conteudo.contains("Servi\xe7os Diversos"));
    EXPECT_EQ(m_msgs.pedidos.first().titulo, QStringLiteral("Savar Caixa Centralizado"));
}
