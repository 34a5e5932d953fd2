// The product register settings: the PARAFAT and PARACAD columns read and
// written together, the decimals limit and the ISS rate of service products.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/products/settings/FConfProd.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QTest>

namespace {
// Finds check boxes and radio buttons by object name. findChild returns null when no child of that
// name and type exists.
struct TelaConfProd : TTelaTeste<TFConfProd> {
    QCheckBox* Caixa(const char* nome) const { return f->findChild<QCheckBox*>(QString::fromLatin1(nome)); }
    QRadioButton* Radio(const char* nome) const { return f->findChild<QRadioButton*>(QString::fromLatin1(nome)); }
};
}

class ConfProd : public CadastroTeste
{
protected:
    // The dialog is created with WA_DeleteOnClose, so closing it schedules its own deletion.
    void Abre(TelaConfProd& t)
    {
        t.f = new TFConfProd;
        t.f->setAttribute(Qt::WA_DeleteOnClose);
        t.f->show();
        t.f->activateWindow();
    }
    // close() only posts the deletion. Sending the DeferredDelete events runs it now, before the
    // next case opens a new dialog. When t.f is null, no close is attempted.
    void Fecha(TelaConfProd& t)
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Reads two PARACAD columns and one PARAFAT column as one string, with nulls shown as empty.
    // The cross join of two single-row tables gives one row.
    QString Parametros()
    {
        return Valor(QStringLiteral("select coalesce(C.CALCPVMEDIOCUSTO, '') || '/' || coalesce(C.CODMOEDADOLAR, '') "
                                    "|| '/' || coalesce(F.REPETIRREF, '') from PARACAD C cross join PARAFAT F"))
            .toString();
    }
};

TEST_F(ConfProd, LeEGravaOsParametros)
{
    // Starting state: null price base, dollar code 01, REPETIRREF N, and a non-number 'X' in
    // PRECOPRODUTO2.
    Executa(QStringLiteral("update PARACAD set CALCPVMEDIOCUSTO = null, CODMOEDADOLAR = '01'"));
    Executa(QStringLiteral("update PARAFAT set REPETIRREF = 'N', PRECOPRODUTO2 = 'X'"));
    TGravadorMensagens mensagens;
    TelaConfProd t;
    Abre(t);
    EXPECT_TRUE(t.Radio("RbCalcPV2")->isChecked()) << "an empty base opens as the suggested price";
    EXPECT_TRUE(t.Radio("RbPrecoProduto2_2")->isChecked()) << "a non-number opens as accept silently";
    // These clicks flip the dollar code from 01 to 02 and REPETIRREF from N to S.
    t.Caixa("CkMoedaDolar")->click();
    t.Caixa("CkRepetirRef")->click();
    // Ticking one of the two price computations disables the other.
    t.Caixa("CkCalcPrecoVenda")->click();
    EXPECT_FALSE(t.Caixa("CkCalcTxLucro")->isEnabled());
    // The price-base group is enabled while the sale-price computation is ticked. Unticking it
    // re-enables the profit-rate box.
    EXPECT_TRUE(t.f->findChild<QWidget*>(QStringLiteral("RgCalcPVMedioCusto"))->isEnabled());
    t.Caixa("CkCalcPrecoVenda")->click();
    EXPECT_TRUE(t.Caixa("CkCalcTxLucro")->isEnabled());

    // 7 exceeds the limit of 5 decimals. The field is set back to 5 and exactly one message is
    // shown.
    t.Preenche("EdDecimaisPrecosProduto", QStringLiteral("7"));
    EXPECT_EQ(t.Campo("EdDecimaisPrecosProduto")->text(), QStringLiteral("5"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Número de casas decimais não pode ser superior a 5.")});
    t.Clica("BtOk");
    // The null base is written back as U, the dollar as 02 and REPETIRREF as S. The decimals
    // become 5 and PRECOPRODUTO2 becomes 2, from the RbPrecoProduto2_2 button it opened with.
    EXPECT_EQ(Parametros(), QStringLiteral("U/02/S"));
    EXPECT_EQ(Valor(QStringLiteral("select DECIMAISPRECOSPRODUTO || '/' || PRECOPRODUTO2 from PARAFAT")).toString(),
              QStringLiteral("5/2"));
    Fecha(t);
}

TEST_F(ConfProd, FalhaNoParacadDesfazOParafat)
{
    // Before the save attempt, REPETIRREF is N and the dollar code is 01. Both must survive the
    // failed save.
    Executa(QStringLiteral("update PARAFAT set REPETIRREF = 'N'"));
    Executa(QStringLiteral("update PARACAD set CODMOEDADOLAR = '01'"));
    TGravadorMensagens mensagens;
    TelaConfProd t;
    Abre(t);
    t.Caixa("CkRepetirRef")->click();
    // Another station holds the PARACAD row changed and not committed.
    const int espera = DefineEsperaTrava(0);
    RoDuduriv->StartTransaction();
    {
        TQueryBdeDbExpress q(RoDuduriv.get());
        // Setting USARLOG to itself changes nothing but still holds the row inside RoDuduriv's
        // open transaction.
        q.SQL().SetText(QStringLiteral("update PARACAD set USARLOG = USARLOG"));
        q.ExecSQL();
    }
    // The save fails on PARACAD. One error message is shown, the dialog stays open, and REPETIRREF
    // stays N, so the PARAFAT change is undone too.
    t.Clica("BtOk");
    RoDuduriv->Rollback();
    DefineEsperaTrava(espera);
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros.at(0).tipo, TTipoMensagem::Erro);
    EXPECT_TRUE(t.f->isVisible()) << "the dialog stays open";
    // The current CALCPVMEDIOCUSTO is prepended, so only the dollar code 01 and REPETIRREF N are
    // checked.
    EXPECT_EQ(Parametros(), QStringLiteral("/01/N").prepend(
                                Valor(QStringLiteral("select coalesce(CALCPVMEDIOCUSTO, '') from PARACAD")).toString()));
    Fecha(t);
}

TEST_F(ConfProd, AlteraAliquotaDeIssDosServicosDoGrupo)
{
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'SERVICOS')"));
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'OUTROS')"));
    // 000001 is a service in group 001, 000002 has type P in group 001, and 000003 is a service in
    // group 002. All start with ISS 2.
    const char* produtos[][3] = {{"000001", "001", "S"}, {"000002", "001", "P"}, {"000003", "002", "S"}};
    for (const auto& p : produtos)
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, TIPOPROD, ALIQISS) values "
                               "(:P1, 'X', :P2, :P3, 2)"),
                {QString::fromLatin1(p[0]), QString::fromLatin1(p[1]), QString::fromLatin1(p[2])});
    struct Caso {
        bool resposta;
        const char* aliquotas;
    };
    // The refusal runs first, so nothing has changed yet when the acceptance runs. Declining keeps
    // every rate at 2 and clears AliquotaISS to "0,00". Accepting sets only 000001, the group's
    // service, to 5.
    for (const Caso& c : {Caso{false, "000001:2;000002:2;000003:2"}, Caso{true, "000001:5;000002:2;000003:2"}}) {
        SCOPED_TRACE(c.resposta);
        TGravadorMensagens mensagens;
        mensagens.respostas = {c.resposta};
        TelaConfProd t;
        Abre(t);
        t.Preenche("AliquotaISS", QStringLiteral("5"));
        t.Preenche("CodGrupo", QStringLiteral("1"));
        t.Enter();
        // The typed group "1" is padded to "001" on Enter.
        EXPECT_EQ(t.Campo("CodGrupo")->text(), QStringLiteral("001"));
        t.Clica("BtAlteraAliquota");
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Alterar a alíquota de ISS de todos os serviços?")});
        EXPECT_EQ(Valor(QStringLiteral("select list(L, ';') from (select CODPROD || ':' || cast(ALIQISS as integer) "
                                       "as L from PRODUTO order by CODPROD)"))
                      .toString(),
                  QString::fromLatin1(c.aliquotas));
        if (!c.resposta)
            EXPECT_EQ(t.Campo("AliquotaISS")->text(), QStringLiteral("0,00"));
        Fecha(t);
    }
}

// Each switch shows what its column holds and writes it back unchanged,
// whatever the column's own storage ("N" for a checked box, "02" for the
// dollar, a letter or a digit for a radio group).
TEST_F(ConfProd, CadaChaveVoltaComoEstavaGravada)
{
    struct Caso {
        const char* paraFat; // REPETIRREF, MENSPROD, PRECOPORFILIAL, PRECOPRODUTO1, DECIMAISPRECOSPRODUTO, NOMESEGUNDAMOEDA
        const char* paraCad; // CODMOEDADOLAR, CALCPVMEDIOCUSTO, DADOSESTATISTICOSIPINFENT, DECIMAISPRECOCUSTO
        const char* marcados; // CkRepetirRef, CkMensProd, CkMoedaDolar, CkAcrescentaIpi
        const char* radios;   // the checked button of each group
    };
    // The two cases give every switch opposite values, so each box and radio group is checked in
    // both states.
    const Caso casos[] = {
        {"S/N/S/0/3/US$", "02/N/S/4", "1111", "RbCalcPV0 RbPrecoProduto1_0 RbPrecoPorFilial0"},
        {"N/S/N/1/2/EURO", "01/S/N/2", "0000", "RbCalcPV1 RbPrecoProduto1_1 RbPrecoPorFilial1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.paraFat);
        // The fields follow the column order of the inline comments above.
        const QStringList f = QString::fromLatin1(c.paraFat).split(QLatin1Char('/'));
        const QStringList p = QString::fromLatin1(c.paraCad).split(QLatin1Char('/'));
        Executa(QStringLiteral("update PARAFAT set REPETIRREF = :P1, MENSPROD = :P2, PRECOPORFILIAL = :P3, "
                               "PRECOPRODUTO1 = :P4, DECIMAISPRECOSPRODUTO = :P5, NOMESEGUNDAMOEDA = :P6"),
                {f[0], f[1], f[2], f[3], f[4], f[5]});
        Executa(QStringLiteral("update PARACAD set CODMOEDADOLAR = :P1, CALCPVMEDIOCUSTO = :P2, "
                               "DADOSESTATISTICOSIPINFENT = :P3, DECIMAISPRECOCUSTO = :P4"),
                {p[0], p[1], p[2], p[3]});
        TGravadorMensagens mensagens;
        TelaConfProd t;
        Abre(t);
        QString marcados;
        for (const char* nome : {"CkRepetirRef", "CkMensProd", "CkMoedaDolar", "CkAcrescentaIpi"})
            marcados += t.Caixa(nome)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(marcados, QString::fromLatin1(c.marcados));
        for (const QString& radio : QString::fromLatin1(c.radios).split(QLatin1Char(' ')))
            EXPECT_TRUE(t.Radio(radio.toLatin1().constData())->isChecked()) << radio.toStdString();
        EXPECT_EQ(t.Campo("EdDecimaisPrecosProduto")->text(), f[4]);
        EXPECT_EQ(t.Campo("EdNomeSegundaMoeda")->text(), f[5]);
        // Saving with nothing changed must show no message and write every column back as read.
        // trim removes CHAR padding before comparing.
        t.Clica("BtOk");
        EXPECT_TRUE(mensagens.Textos().isEmpty());
        EXPECT_EQ(Valor(QStringLiteral("select trim(REPETIRREF) || '/' || trim(MENSPROD) || '/' || trim(PRECOPORFILIAL) "
                                       "|| '/' || trim(PRECOPRODUTO1) || '/' || DECIMAISPRECOSPRODUTO || '/' || "
                                       "trim(NOMESEGUNDAMOEDA) from PARAFAT"))
                      .toString(),
                  QString::fromLatin1(c.paraFat));
        EXPECT_EQ(Valor(QStringLiteral("select trim(CODMOEDADOLAR) || '/' || trim(CALCPVMEDIOCUSTO) || '/' || "
                                       "trim(DADOSESTATISTICOSIPINFENT) || '/' || DECIMAISPRECOCUSTO from PARACAD"))
                      .toString(),
                  QString::fromLatin1(c.paraCad));
        Fecha(t);
    }
}
