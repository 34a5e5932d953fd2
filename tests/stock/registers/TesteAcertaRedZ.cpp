// Coupon re-dating: the cells' checks and normal forms, and the run that
// re-dates the branch's coupon closings and their orders in one transaction.
#include "CadastroTeste.h"

#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "stock/registers/AcertaRedZ.h"
#include "stock/registers/FAcertaRedZ.h"

#include <QPushButton>
#include <QTableWidget>

// Each case runs FFormataCelulaRedZ on a copy of the typed text. The call returns the message to
// show, empty when the entry is accepted, and can rewrite the text it is given into its normal
// form.
TEST(AcertaRedZ, CelulasConferidasENormalizadas)
{
    // Only the end-coupon case reads inicial, the start coupon already on the row. It is needed
    // both to refuse a blank start and to compare the two numbers.
    struct Caso {
        int coluna;
        const char* digitado;
        const char* inicial;
        const char* fica;     // normal form when accepted
        const char* mensagem; // empty: accepted
    };
    // Worked forms: PDV "12" is padded to four digits as "0012", and coupons are padded to six, so
    // "4711" becomes "004711". A date "150326" with a two-digit year reads the same as "15032026",
    // giving "15/03/2026".
    const Caso casos[] = {
        {ColPdv, "12", "", "0012", ""},
        {ColPdv, "", "", "", "O Nº do PDV não pode ficar em braco!"},
        {ColPdv, "12345", "", "", "O Nº do PDV não pode ter mais que quatro dígitos!"},
        {ColPdv, "1a", "", "", "Nº do Pdv inválido!"},
        {ColCupomIni, "4711", "", "004711", ""},
        {ColCupomIni, "1234567", "", "", "O Nº do Cupom Inicial não pode ter mais que seis dígitos!"},
        {ColCupomFim, "4720", "004711", "004720", ""},
        {ColCupomFim, "4720", "", "", "O Nº do Cupom Inicial não pode ficar em braco!"},
        {ColCupomFim, "", "004711", "", "O Nº do Cupom final não pode ficar em braco!"},
        {ColCupomFim, "4700", "004711", "", "O Nº do Cupom final não pode ser menor que o Nº do Cupom Inicial!"},
        {ColData, "15032026", "", "15/03/2026", ""},
        {ColData, "150326", "", "15/03/2026", ""},
        {ColData, "", "", "", "A data do movimento não pode ficar em branco!"},
        {ColData, "32132026", "", "", "Data inválida!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        QString texto = QString::fromUtf8(c.digitado);
        // The text is a local QString so that its rewritten form can be read after the call.
        EXPECT_EQ(FFormataCelulaRedZ(c.coluna, texto, QString::fromLatin1(c.inicial)), QString::fromUtf8(c.mensagem));
        // The normal form is compared only for accepted entries. What a refused entry leaves in
        // the text is not checked.
        if (!*c.mensagem)
            EXPECT_EQ(texto, QString::fromLatin1(c.fica));
    }
    // PDV "0123" yields "23" ahead of the six-digit coupon, so PDV 0012 with coupon 004711 gives
    // the order codes "12004711" seeded by the fixture.
    EXPECT_EQ(FCodPedidoCupom(QStringLiteral("0123"), QStringLiteral("000001")), QStringLiteral("23000001"));
}

class AcertaRedZTela : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Both branches get coupons 004709 to 004722 on PDV 0012, dated 2026-03-01. A run over
        // 4711–4720 therefore leaves two coupons untouched at each end, plus all of branch 02.
        for (const char* empresa : {"01", "02"})
            for (int cupom = 4709; cupom <= 4722; ++cupom)
                Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO) values (:P1, '0012', "
                                       ":P2, '2026-03-01')"),
                        {QString::fromLatin1(empresa), QStringLiteral("%1").arg(cupom, 6, 10, QLatin1Char('0'))});
        // Orders of type 56 exist only for branch 01. Their codes are "12" plus the six-digit
        // coupon, the same code FCodPedidoCupom builds for PDV 0012.
        for (int cupom = 4709; cupom <= 4722; ++cupom)
            Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO) values ('01', '56', "
                                   ":P1, '2026-03-01')"),
                    {QStringLiteral("12%1").arg(cupom, 6, 10, QLatin1Char('0'))});
    }
    void TearDown() override
    {
        // The form is closed before the base teardown, and pending deferred deletions are run so
        // that widgets scheduled for deletion go first.
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    // Enter commits the typed cell, so each call fills one column and moves the cursor on.
    void Digita(const QString& texto)
    {
        t.Digita(texto);
        t.Enter();
    }
    // Counts the branch's rows already moved to 2026-03-15. ENCERRA holds its date in DT_MOVIMENTO
    // and PEDIDOC holds it in DATAPEDIDO.
    int Redatados(const char* tabela, const char* empresa = "01")
    {
        const QString coluna = QString::fromLatin1(tabela) == QLatin1String("ENCERRA") ? QStringLiteral("DT_MOVIMENTO")
                                                                                       : QStringLiteral("DATAPEDIDO");
        return Valor(QStringLiteral("select count(*) from %1 where CODEMPRESA = :P1 and %2 = '2026-03-15'")
                         .arg(QString::fromLatin1(tabela), coluna),
                     {QString::fromLatin1(empresa)})
            .toInt();
    }
    TTelaTeste<TFAcertaRedZ> t;
    TGravadorMensagens m_msgs;
};

TEST_F(AcertaRedZTela, RedataOsCuponsDaFilial)
{
    t.f = new TFAcertaRedZ;
    t.f->show();
    // The four entries fill PDV, start coupon, end coupon and date of row 0, in that order.
    Digita(QStringLiteral("12"));
    Digita(QStringLiteral("4711"));
    Digita(QStringLiteral("4720"));
    Digita(QStringLiteral("15032026"));
    auto* g = t.f->GridAcerta;
    EXPECT_EQ(g->item(0, 0)->text() + g->item(0, 1)->text() + g->item(0, 2)->text() + g->item(0, 3)->text(),
              QStringLiteral("001200471100472015/03/2026"));
    // Accepting the date opens a second row and puts the cursor on it.
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->currentRow(), 1);
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Operação concluída!")});
    // Coupons 4711 to 4720 inclusive are 10 closings, and they match 10 orders.
    EXPECT_EQ(Redatados("ENCERRA"), 10);
    EXPECT_EQ(Redatados("PEDIDOC"), 10);
    // Another branch's points of sale are its own.
    EXPECT_EQ(Redatados("ENCERRA", "02"), 0);
    // After a successful run the grid is left with a single row.
    EXPECT_EQ(g->rowCount(), 1);
}

TEST_F(AcertaRedZTela, CupomFinalMenorEFalhaNoMeioNaoGravamNada)
{
    t.f = new TFAcertaRedZ;
    t.f->show();
    Digita(QStringLiteral("12"));
    Digita(QStringLiteral("4711"));
    // Setting the cells directly skips the per-cell check on Enter, so the end-below-start error
    // first appears on BtOk.
    t.f->GridAcerta->item(0, 2)->setText(QStringLiteral("4700"));
    t.f->GridAcerta->item(0, 3)->setText(QStringLiteral("15032026"));
    t.Clica("BtOk");
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("O Nº do Cupom final não pode ser menor que o Nº do Cupom Inicial!")});
    EXPECT_EQ(Redatados("ENCERRA"), 0);

    // A failure after the first row undoes the whole run.
    const QVector<TLinhaRedZ> linhas{{"0012", "004711", "004712", QDate(2026, 3, 15)},
                                     {"0012", "004713", "004714", QDate(2026, 3, 15)}};
    // The callback gets the number of rows already done. Throwing after the first row must roll
    // back both tables, so the counts stay at zero.
    EXPECT_THROW(PAcertaRedZ(ZeZidivud.get(), QStringLiteral("01"), linhas,
                             [](int feitas) {
                                 if (feitas == 1)
                                     throw Exception(QStringLiteral("falha forçada"));
                             }),
                 Exception);
    EXPECT_EQ(Redatados("ENCERRA"), 0);
    EXPECT_EQ(Redatados("PEDIDOC"), 0);
    // The OK button must be enabled again after the failed run.
    EXPECT_TRUE(t.Bt("BtOk")->isEnabled());
}
