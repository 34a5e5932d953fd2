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
struct TelaConfProd : TTelaTeste<TFConfProd> {
    QCheckBox* Caixa(const char* nome) const { return f->findChild<QCheckBox*>(QString::fromLatin1(nome)); }
    QRadioButton* Radio(const char* nome) const { return f->findChild<QRadioButton*>(QString::fromLatin1(nome)); }
};
}

class ConfProd : public CadastroTeste
{
protected:
    void Abre(TelaConfProd& t)
    {
        t.f = new TFConfProd;
        t.f->setAttribute(Qt::WA_DeleteOnClose);
        t.f->show();
        t.f->activateWindow();
    }
    void Fecha(TelaConfProd& t)
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString Parametros()
    {
        return Valor(QStringLiteral("select coalesce(C.CALCPVMEDIOCUSTO, '') || '/' || coalesce(C.CODMOEDADOLAR, '') "
                                    "|| '/' || coalesce(F.REPETIRREF, '') from PARACAD C cross join PARAFAT F"))
            .toString();
    }
};

TEST_F(ConfProd, LeEGravaOsParametros)
{
    Executa(QStringLiteral("update PARACAD set CALCPVMEDIOCUSTO = null, CODMOEDADOLAR = '01'"));
    Executa(QStringLiteral("update PARAFAT set REPETIRREF = 'N', PRECOPRODUTO2 = 'X'"));
    TGravadorMensagens mensagens;
    TelaConfProd t;
    Abre(t);
    EXPECT_TRUE(t.Radio("RbCalcPV2")->isChecked()) << "an empty base opens as the suggested price";
    EXPECT_TRUE(t.Radio("RbPrecoProduto2_2")->isChecked()) << "a non-number opens as accept silently";
    t.Caixa("CkMoedaDolar")->click();
    t.Caixa("CkRepetirRef")->click();
    // Ticking one of the two price computations disables the other.
    t.Caixa("CkCalcPrecoVenda")->click();
    EXPECT_FALSE(t.Caixa("CkCalcTxLucro")->isEnabled());
    EXPECT_TRUE(t.f->findChild<QWidget*>(QStringLiteral("RgCalcPVMedioCusto"))->isEnabled());
    t.Caixa("CkCalcPrecoVenda")->click();
    EXPECT_TRUE(t.Caixa("CkCalcTxLucro")->isEnabled());

    t.Preenche("EdDecimaisPrecosProduto", QStringLiteral("7"));
    EXPECT_EQ(t.Campo("EdDecimaisPrecosProduto")->text(), QStringLiteral("5"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Número de casas decimais não pode ser superior a 5.")});
    t.Clica("BtOk");
    EXPECT_EQ(Parametros(), QStringLiteral("U/02/S"));
    EXPECT_EQ(Valor(QStringLiteral("select DECIMAISPRECOSPRODUTO || '/' || PRECOPRODUTO2 from PARAFAT")).toString(),
              QStringLiteral("5/2"));
    Fecha(t);
}

TEST_F(ConfProd, FalhaNoParacadDesfazOParafat)
{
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
        q.SQL().SetText(QStringLiteral("update PARACAD set USARLOG = USARLOG"));
        q.ExecSQL();
    }
    t.Clica("BtOk");
    RoDuduriv->Rollback();
    DefineEsperaTrava(espera);
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros.at(0).tipo, TTipoMensagem::Erro);
    EXPECT_TRUE(t.f->isVisible()) << "the dialog stays open";
    EXPECT_EQ(Parametros(), QStringLiteral("/01/N").prepend(
                                Valor(QStringLiteral("select coalesce(CALCPVMEDIOCUSTO, '') from PARACAD")).toString()));
    Fecha(t);
}

TEST_F(ConfProd, AlteraAliquotaDeIssDosServicosDoGrupo)
{
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'SERVICOS')"));
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('002', 'OUTROS')"));
    const char* produtos[][3] = {{"000001", "001", "S"}, {"000002", "001", "P"}, {"000003", "002", "S"}};
    for (const auto& p : produtos)
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, TIPOPROD, ALIQISS) values "
                               "(:P1, 'X', :P2, :P3, 2)"),
                {QString::fromLatin1(p[0]), QString::fromLatin1(p[1]), QString::fromLatin1(p[2])});
    struct Caso {
        bool resposta;
        const char* aliquotas;
    };
    for (const Caso& c : {Caso{false, "000001:2;000002:2;000003:2"}, Caso{true, "000001:5;000002:2;000003:2"}}) {
        SCOPED_TRACE(c.resposta);
        TGravadorMensagens mensagens;
        mensagens.respostas = {c.resposta};
        TelaConfProd t;
        Abre(t);
        t.Preenche("AliquotaISS", QStringLiteral("5"));
        t.Preenche("CodGrupo", QStringLiteral("1"));
        t.Enter();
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
