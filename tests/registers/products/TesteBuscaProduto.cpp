// The product picker dialog: codes completed and looked up by the search
// keys, the product search on a blank code, and the answer on Ok.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "registers/products/settings/FBuscaProduto.h"
#include "registers/products/settings/FrameProduto.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

class BuscaProduto : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Emptying PARAPESQ first leaves the one row inserted next as the only search-key setting,
        // so no earlier configuration changes how a typed code is completed.
        Executa(QStringLiteral("delete from PARAPESQ"));
        Executa(QStringLiteral("insert into PARAPESQ (CHAVE1) values ('Código Produto')"));
        // The only product has code P00012 and description PNEU, which is what the first case must
        // reach from the three characters it types.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('P00012', 'PNEU')"));
    }
};

TEST_F(BuscaProduto, CodigoCompletadoPesquisaEResposta)
{
    struct Caso {
        const char* nome;
        std::function<void(QDialog*)> passos;
        const char* resposta;
        QStringList dialogos; // modal dialogs opened, the picker first
        QStringList mensagens;
    };
    const auto campo = [](QDialog* d) { return d->findChild<QLineEdit*>(QStringLiteral("edCodProd")); };
    const auto clica = [](QDialog* d, const char* nome) {
        QTest::mouseClick(d->findChild<QPushButton*>(QString::fromLatin1(nome)), Qt::LeftButton);
    };
    const Caso casos[] = {
        {"P12 completado",
         [&](QDialog* d) {
             campo(d)->setFocus();
             QTest::keyClicks(campo(d), QStringLiteral("P12"));
             QTest::keyClick(campo(d), Qt::Key_Return);
             // The typed "P12" must come back as the stored "P00012", and the description field
             // beside it must show PNEU from the same row.
             EXPECT_EQ(campo(d)->text(), QStringLiteral("P00012"));
             EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("edMostraProd"))->text(), QStringLiteral("PNEU"));
             clica(d, "BtOk");
         },
         "P00012", {QStringLiteral("FBuscaProduto")}, {}},
        {"branco com Enter abre a pesquisa",
         [&](QDialog* d) {
             campo(d)->setFocus();
             // Enter on an empty code opens the product search, recorded as the second dialog;
             // nothing is chosen there, so the picker answers an empty code.
             QTest::keyClick(campo(d), Qt::Key_Return);
             clica(d, "BtOk");
         },
         "", {QStringLiteral("FBuscaProduto"), QStringLiteral("FPesqProduto")}, {}},
        {"saindo para Cancelar nao abre",
         [&](QDialog* d) {
             campo(d)->setFocus();
             // The focus goes to the empty code field and straight to Cancelar, so no Enter is
             // pressed and the search is not opened: only the picker is recorded.
             clica(d, "BtCancelar");
         },
         "", {QStringLiteral("FBuscaProduto")}, {}},
        {"codigo desconhecido",
         [&](QDialog* d) {
             campo(d)->setFocus();
             QTest::keyClicks(campo(d), QStringLiteral("999"));
             QTest::keyClick(campo(d), Qt::Key_Return);
             // An unknown code is emptied and the one recorded message is the refusal, so Ok then
             // returns an empty code.
             EXPECT_EQ(campo(d)->text(), QString());
             clica(d, "BtOk");
         },
         "", {QStringLiteral("FBuscaProduto")}, {QStringLiteral("Produto não cadastrado!")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens mensagens;
        // The picker is the first modal dialog each case opens; later dialogs opened from inside
        // it reach the same hook and must not run the case's steps again.
        bool primeiro = true;
        mensagens.aoAbrirDialogo = [&](QDialog* d) {
            if (!primeiro)
                return; // the product search closes without a choice
            primeiro = false;
            // The steps run while the picker is modal, so every key and click in them is handled
            // inside the dialog's own event loop.
            c.passos(d);
        };
        // The static call blocks until the picker closes and returns the code confirmed with Ok; a
        // case ended by Cancelar or with an emptied code expects an empty string.
        EXPECT_EQ(TFBuscaProduto::FBuscaProduto(ZeZidivud.get()), QString::fromLatin1(c.resposta));
        EXPECT_EQ(mensagens.dialogos, c.dialogos);
        // Each case gets a fresh TGravadorMensagens, so the messages compared here are only those
        // raised by this one run of the picker.
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        // Widgets closed in this case and posted for deferred deletion are destroyed here, before
        // the next case opens a new picker and searches its children by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
