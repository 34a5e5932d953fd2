// ICMS per branch: the list read and written by the data-access object, and
// the dialog's entry checks driven by keys and clicks.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "registers/products/icms/FCadIcmsProdutoEmpresa.h"
#include "registers/products/icms/TributacaoIcmsEmpresa.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

class IcmsPorEmpresa : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // "update or insert ... matching (CODEMPRESA)" writes branch '01' whether or not a row
        // with that code already exists, while the plain insert of '02' would fail on a duplicate.
        Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'MATRIZ') "
                               "matching (CODEMPRESA)"));
        Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL')"));
        // Links fiscal class '001' to NBM '2710', which the loaded and edited items are later
        // expected to carry as CodNbm.
        Executa(QStringLiteral("insert into CLASFISC (CODCLASFIS, CODNBM) values ('001', '2710')"));
    }
    // Flattens TRIBUTACAOICMSEMPRESA into one text, a row per
    // "empresa/produto/aliquota/substrib/clasfis" joined by ';' in branch then product order; the
    // integer cast prints 18 rather than a decimal, a null class prints empty, and an empty table
    // gives a null list that compares equal to QString().
    QString Linhas()
    {
        return Valor(QStringLiteral("select list(L, ';') from (select CODEMPRESA || '/' || CODPROD || '/' || "
                                    "cast(ALIQICMS as integer) || '/' || SUBSTRIB || '/' || coalesce(CODCLASFIS, '') as L from "
                                    "TRIBUTACAOICMSEMPRESA order by CODEMPRESA, CODPROD)"))
            .toString();
    }
};

TEST_F(IcmsPorEmpresa, DaoGravaOCodigoPassadoECarregaListaVazia)
{
    TTributIcmsEmpresaDao dao(ZeZidivud.get());
    // Loading a product with no rows still returns a list object, with Count 0, so callers need no
    // null check for that case.
    auto vazia = dao.FCarrega(QStringLiteral("000009"));
    ASSERT_NE(vazia, nullptr);
    EXPECT_EQ(vazia->Count(), 0);

    TColTributIcmsEmpresa lista;
    for (const char* empresa : {"01", "02"}) {
        TIcmsPorEmpresa& i = lista.Adiciona();
        i.SetCodEmpresa(QString::fromLatin1(empresa));
        i.SetCodProd(QStringLiteral("000001"));
        i.SetAliqIcms(18);
        i.SetSubstrib(QStringLiteral("N"));
        i.SetCodClasFis(QStringLiteral("001"));
    }
    dao.PGrava(lista, QStringLiteral("000002"));
    EXPECT_EQ(Linhas(), QStringLiteral("01/000002/18/N/001;02/000002/18/N/001"));
    // Reading back fills fields from other tables: NomeEmpresa comes from FILIAIS and CodNbm from
    // CLASFISC through CODCLASFIS; index 1 holds branch 02, so the load keeps branch order here.
    auto lida = dao.FCarrega(QStringLiteral("000002"));
    ASSERT_EQ(lida->Count(), 2);
    EXPECT_EQ(lida->Items(1).NomeEmpresa, QStringLiteral("FILIAL"));
    EXPECT_EQ(lida->Items(1).CodNbm, QStringLiteral("2710"));
    // PExclui removes every row of the product, so Linhas returns to empty.
    dao.PExclui(QStringLiteral("000002"));
    EXPECT_EQ(Linhas(), QString());
}

TEST_F(IcmsPorEmpresa, DialogoVerificaAsTaxasEAFilialRepetida)
{
    // The recorder captures each message shown, and aoAbrirDialogo runs the whole entry script
    // while FEditaIcmsEmpresa is still inside its dialog, before that call returns.
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        // Clears the field with select-all and Backspace, then types key by key, so the field's
        // own key handling and checks run as they would for a user.
        const auto digita = [d](const char* nome, const QString& texto) {
            auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(nome));
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, texto);
        };
        const auto clica = [d](const char* nome) {
            QTest::mouseClick(d->findChild<QPushButton*>(QString::fromLatin1(nome)), Qt::LeftButton);
        };
        // Traced by row: 1/0/100 is accepted at the low rate and high base limits; 2/100,01 is
        // refused for the rate; 2/100/-0,01 is refused for the base; 1/5/5 is refused as a
        // repeated branch; 2/100/100 is accepted at the high rate limit.
        struct Entrada {
            const char* empresa, *aliq, *base;
        };
        // Limits accepted, then each refusal.
        for (const Entrada& e : {Entrada{"1", "0", "100"}, Entrada{"2", "100,01", "0"}, Entrada{"2", "100", "-0,01"},
                                 Entrada{"1", "5", "5"}, Entrada{"2", "100", "100"}}) {
            digita("CodEmpresa", QString::fromLatin1(e.empresa));
            digita("AliqIcms", QString::fromLatin1(e.aliq));
            digita("BaseIcms", QString::fromLatin1(e.base));
            digita("CodClasFis", QStringLiteral("1"));
            // BtInclusao adds the typed row only when every check passes; a refusal records one
            // message and leaves the list unchanged.
            clica("BtInclusao");
        }
        // BtOk closes the dialog so FEditaIcmsEmpresa can return with the accepted rows.
        clica("BtOk");
    };
    TColTributIcmsEmpresa lista;
    {
        QPointer<TFCadIcmsProdutoEmpresa> d = new TFCadIcmsProdutoEmpresa;
        d->FEditaIcmsEmpresa(lista, QStringLiteral("000001"));
        // Deleting through the QPointer and then flushing DeferredDelete makes any deleteLater
        // queued by the dialog run before the recorded messages are checked.
        delete d.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Alíquota de ICMS não pode ser maior que 100."),
                                               QStringLiteral("Base de ICMS não pode ser menor que zero."),
                                               QStringLiteral("Já foi inserida a tributação para esta empresa.")}));
    // Only the two accepted rows are kept, with "1" and "2" padded to "01" and "02", class "1"
    // padded to "001", CodNbm filled from CLASFISC, CodProd taken from the argument 000001, and
    // Substrib "N" although it was never typed.
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.Items(0).CodEmpresa, QStringLiteral("01"));
    EXPECT_EQ(lista.Items(0).BaseIcms, 100.0);
    EXPECT_EQ(lista.Items(0).CodClasFis, QStringLiteral("001"));
    EXPECT_EQ(lista.Items(0).CodNbm, QStringLiteral("2710"));
    EXPECT_EQ(lista.Items(1).CodEmpresa, QStringLiteral("02"));
    EXPECT_EQ(lista.Items(1).AliqIcms, 100.0);
    EXPECT_EQ(lista.Items(1).Substrib, QStringLiteral("N"));
    EXPECT_EQ(lista.Items(1).CodProd, QStringLiteral("000001"));
}
