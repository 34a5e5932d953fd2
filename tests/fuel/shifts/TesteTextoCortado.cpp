// A description typed or pasted past what its column holds: the edit keeps
// what fits and the user is told the text was cut, and to how much.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/ui/AvisoTextoCortado.h"
#include "fuel/shifts/CadTanques.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

class TextoCortado : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        LoginContext().CodEmpresa = QStringLiteral("01");
    }
};

TEST_F(TextoCortado, DescricaoDoTanqueDigitadaOuColadaAlemDoCampo)
{
    TTelaTeste<TFCadTanques> t;
    t.f = new TFCadTanques;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Digita(QStringLiteral("01/02"));
    t.Enter();
    QLineEdit* descricao = t.Campo("Descricao");
    ASSERT_NE(descricao, nullptr);
    const int maximo = descricao->maxLength();
    ASSERT_LT(maximo, 37);
    const QString longo = QStringLiteral("TANQUE DE GASOLINA ADITIVADA NUMERO 1").left(37);

    // Typed key by key.
    descricao->setFocus();
    descricao->clear();
    QTest::keyClicks(descricao, longo);
    EXPECT_EQ(descricao->text(), longo.left(maximo));
    EXPECT_EQ(FUltimoAvisoTextoCortado(),
              QStringLiteral("Texto cortado: este campo aceita no máximo %1 caracteres.").arg(maximo));

    // Pasted at once.
    descricao->clear();
    QGuiApplication::clipboard()->setText(longo);
    QTest::keySequence(descricao, QKeySequence::Paste);
    EXPECT_EQ(descricao->text(), longo.left(maximo));
    EXPECT_EQ(FUltimoAvisoTextoCortado(),
              QStringLiteral("Texto cortado: este campo aceita no máximo %1 caracteres; o texto colado tinha 37.")
                  .arg(maximo));
    t.f->close();
}
