// Inventory causes: the code proposed on inclusion, the zero-filled code,
// the access levels, and the listing.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "stock/registers/FCdCausa.h"

#include <QLineEdit>
#include <QPushButton>

// Fixture that opens the causes form on demand; t holds the screen under test and m_msgs records
// every message the form shows, so each test can compare them.
class CadastroCausas : public CadastroTeste
{
protected:
    // Creates and shows a new form on each call, so a test that reopens must first close the
    // previous form and flush deferred deletes, as the tests below do.
    void Abre()
    {
        t.f = new TFCdCausa;
        t.f->show();
    }
    // Closes any form still open and runs the pending DeferredDelete events, so the widget is gone
    // before the base class teardown runs.
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    TTelaTeste<TFCdCausa> t;
    TGravadorMensagens m_msgs;
};

TEST_F(CadastroCausas, CodigoPropostoEZerosAEsquerda)
{
    NivelDeAcesso(QStringLiteral("3"));
    Abre();
    // F2 starts an inclusion; with CAUSINV empty the proposed code is 001, zero-filled to three
    // digits.
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.Campo("CodCausa")->text(), QStringLiteral("001"));
    t.Enter();
    // Typed in lower case, the description is stored upper-cased, as the query below checks.
    t.Digita(QStringLiteral("quebra"));
    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from CAUSINV where CODCAUSA = '001'")).toString(),
              QStringLiteral("QUEBRA"));
    // 014 is inserted directly, skipping 002 to 013, so the proposal 015 shows it follows the
    // highest code plus one rather than the row count (003) or the first gap (002).
    Executa(QStringLiteral("insert into CAUSINV (CODCAUSA, DESCRICAO) values ('014', 'FURTO')"));
    // Reopening makes the form read the new row; the old form is destroyed by the flushed deferred
    // deletes before t.f is replaced.
    t.f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Abre();
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.Campo("CodCausa")->text(), QStringLiteral("015"));
    // A typed 7 is stored as 007; an existing code is refused.
    t.Campo("CodCausa")->clear();
    t.Digita(QStringLiteral("7"));
    t.Enter();
    EXPECT_EQ(t.Campo("CodCausa")->text(), QStringLiteral("007"));
    t.Digita(QStringLiteral("evaporacao"));
    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from CAUSINV where CODCAUSA = '007'")).toString(),
              QStringLiteral("EVAPORACAO"));
    // After the save the form is back in inclusion with a new proposal, still 015 because 007 is
    // below 014.
    EXPECT_EQ(t.Campo("CodCausa")->text(), QStringLiteral("015"));
    t.Campo("CodCausa")->setFocus();
    t.Campo("CodCausa")->clear();
    // "14" is zero-filled to 014, which exists, so the save is refused and the row keeps FURTO.
    t.Digita(QStringLiteral("14"));
    t.Campo("Descricao")->setText(QStringLiteral("OUTRA"));
    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from CAUSINV where CODCAUSA = '014'")).toString(), QStringLiteral("FURTO"));
    // m_msgs was never cleared, so this single entry also shows the two earlier saves raised no
    // message.
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Código já cadastrado !")});
}

TEST_F(CadastroCausas, NiveisDeAcesso)
{
    // Each case pairs an access level with the enabled state of six buttons, one character per
    // button in the order of the comment below: 1 enabled, 0 disabled.
    struct Caso {
        const char* nivel;
        const char* habilitados; // BtInc BtAlt BtExc BtCons BtLista BtPesq
    };
    // Level 2 loses only BtExc; level 1 keeps only BtCons and BtPesq.
    const Caso casos[] = {{"3", "111111"}, {"2", "110111"}, {"1", "000101"}};
    Executa(QStringLiteral("insert into CAUSINV (CODCAUSA, DESCRICAO) values ('001', 'QUEBRA')"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        NivelDeAcesso(QString::fromLatin1(c.nivel));
        Abre();
        QString estado;
        // Builds the state string in the same button order as habilitados, giving for example
        // "110111" at level 2.
        for (const char* b : {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq"})
            estado += t.Bt(b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(estado, QString::fromLatin1(c.habilitados));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Cleared so the next Abre and the TearDown never touch the closed form.
        t.f = nullptr;
    }
}
