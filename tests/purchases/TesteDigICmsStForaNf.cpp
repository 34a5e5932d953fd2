// The ICMS-ST paid outside the invoice typed in its dialog: the value worked
// from the item's figures, the refusals of Ok and what the caller gets back.
#include "CadastroTeste.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "purchases/dialogs/DigICmsStForaNf.h"

#include <QPushButton>
#include <QTest>

namespace {

// 10 x 10,00 with an own ICMS of 12,00.
TFigurasStForaNf FigurasSimples()
{
    // Fields not set here keep the struct's defaults. Each case of ValorCalculadoDasFiguras adds
    // one kind of figure on top of this base.
    TFigurasStForaNf f;
    f.Quantidade = 10;
    f.PrecoNf = 10;
    f.ValorIcms = 12;
    return f;
}

// Fixture that opens the ICMS-ST dialog through the recorder's hook and lets a test drive it with
// keys.
class DigICmsStForaNf : public CadastroTeste
{
protected:
    // Opens the dialog; acao drives it as the user would and the result is
    // FDigitaIcmsSt's answer.
    bool Digita(bool editavel, const TFigurasStForaNf& figuras, TValoresStForaNf& valores,
                const std::function<void(TTelaTeste<TFDigICmsStForaNf>&)>& acao)
    {
        // FDigitaIcmsSt runs the dialog modally, and this hook fires once it is open. Showing it,
        // activating it and putting focus on the margin field makes the Enter-driven typing land
        // in margin, base and rate, in that order.
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            TTelaTeste<TFDigICmsStForaNf> t;
            t.f = qobject_cast<TFDigICmsStForaNf*>(d);
            ASSERT_NE(t.f, nullptr);
            t.f->show();
            t.f->activateWindow();
            t.f->VlrLucroST->setFocus();
            acao(t);
        };
        // The caller's valores are written only when Ok is accepted. OkRecusaCadaZeroEFocaOCampo
        // relies on this when it checks them after Cancelar.
        return TFDigICmsStForaNf::FDigitaIcmsSt(editavel, figuras, valores);
    }
    // Types margin, base and rate from the first field, each left with Enter.
    static void DigitaTres(TTelaTeste<TFDigICmsStForaNf>& t, const char* lucro, const char* base, const char* aliq)
    {
        // Substitui replaces the whole text, so each value stands alone whatever the dialog had
        // proposed for that field.
        for (const char* v : {lucro, base, aliq}) {
            t.Substitui(QString::fromLatin1(v));
            t.Enter();
        }
    }
    TGravadorMensagens m_msgs;
};

TEST_F(DigICmsStForaNf, ValorCalculadoDasFiguras)
{
    // IPI of 10,00 and a freight base of 20,00 at 12 % on top of the 100,00 of goods. The 40 %
    // margin takes 130,00 to 182,00 before the 18 % rate.
    TFigurasStForaNf comIpiEFrete = FigurasSimples();
    comIpiEFrete.ValorIpi = 10;
    comIpiEFrete.BaseFrete = 20;
    comIpiEFrete.AliqFrete = 12;
    // Charges of 50,00, half of them in the base (BaseEncargos 50) at 12 %. The credit is 50 × 50
    // % × 12 % = 3,00. The goods plus charges, 150,00, give 150 × 1,40 × 18 % = 37,80.
    TFigurasStForaNf comEncargos = FigurasSimples();
    comEncargos.Encargos = 50;
    comEncargos.AliqEncargos = 12;
    comEncargos.BaseEncargos = 50;
    // A unit discount of 1,00 takes the goods to 10 × 9,00 = 90,00, so 90 × 1,40 × 18 % = 22,68.
    // The own ICMS of 12,00 is still credited, leaving 10,68.
    TFigurasStForaNf comDesconto = FigurasSimples();
    comDesconto.DescUnitario = 1;
    const struct {
        const char* nome;
        TFigurasStForaNf figuras;
        double esperado;
    } casos[] = {
        // 140 x 18 % - 12
        {"simples", FigurasSimples(), 13.20},
        // gross base 130,00: debit 32,76, credit 2,40 + 12,00
        {"IPI e frete", comIpiEFrete, 18.36},
        // gross base 150,00: debit 37,80, credit 12,00 + 3,00
        {"encargos", comEncargos, 22.80},
        // gross base 90,00: debit 22,68
        {"desconto", comDesconto, 10.68},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The free function and the dialog must give the same value from the same margin 40, base
        // percentage 100 and rate 18.
        EXPECT_NEAR(FCalculaIcmsStForaNf(c.figuras, 40, 100, 18), c.esperado, 1e-9);
        TValoresStForaNf v;
        QString mostrado;
        EXPECT_TRUE(Digita(true, c.figuras, v, [&](auto& t) {
            DigitaTres(t, "40", "100", "18");
            mostrado = t.f->ValorSt->text();
            t.Clica("BtOK");
        }));
        // The field shows two decimals with a decimal comma. The expected text is built from the
        // number, so 13.2 becomes "13,20".
        EXPECT_EQ(mostrado, QString::number(c.esperado, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
        EXPECT_NEAR(v.LucroSt, 40, 1e-9);
        EXPECT_NEAR(v.BaseSt, 100, 1e-9);
        EXPECT_NEAR(v.AliqSt, 18, 1e-9);
        EXPECT_NEAR(v.ValorSt, c.esperado, 1e-9);
    }
}

// Each case has exactly one zero among margin, base and rate. The message names that field, and
// the focus must be left on it.
TEST_F(DigICmsStForaNf, OkRecusaCadaZeroEFocaOCampo)
{
    const struct {
        const char *lucro, *base, *aliq;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"40", "0", "18", "Valor da base de substituição não pode ser zero, favor verificar", "VlrBaseSt"},
        {"40", "100", "0", "Valor da aliquota de substituição não pode ser zero, favor verificar", "VlrAliqSt"},
        {"0", "100", "18", "Valor do lucro de substituição não pode ser zero, favor verificar", "VlrLucroST"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        m_msgs.registros.clear();
        // Aggregate order: base, rate, margin, value. These numbers must come back unchanged after
        // Cancelar.
        TValoresStForaNf v{5, 6, 7, 8};
        QString foco;
        bool aberto = false;
        EXPECT_FALSE(Digita(true, FigurasSimples(), v, [&](auto& t) {
            DigitaTres(t, c.lucro, c.base, c.aliq);
            t.Clica("BtOK");
            // Read before Cancelar: a refused Ok keeps the dialog visible.
            aberto = t.f->isVisible();
            foco = t.FocoNome();
            t.Clica("BtCancelar");
        }));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(aberto);
        EXPECT_EQ(foco, QString::fromLatin1(c.foco));
        // Cancelled: the caller keeps its values.
        EXPECT_DOUBLE_EQ(v.BaseSt, 5);
        EXPECT_DOUBLE_EQ(v.ValorSt, 8);
    }
}

TEST_F(DigICmsStForaNf, LimparEOkDevolveQuatroZeros)
{
    // Base 100, rate 18, margin 40, value 13,20. Clearing the fields and pressing Ok is accepted
    // with all four at zero and no message, although a single zero is refused in
    // OkRecusaCadaZeroEFocaOCampo.
    TValoresStForaNf v{100, 18, 40, 13.2};
    EXPECT_TRUE(Digita(true, FigurasSimples(), v, [](auto& t) {
        t.Clica("btLimpar");
        t.Clica("BtOK");
    }));
    EXPECT_DOUBLE_EQ(v.BaseSt, 0);
    EXPECT_DOUBLE_EQ(v.AliqSt, 0);
    EXPECT_DOUBLE_EQ(v.LucroSt, 0);
    EXPECT_DOUBLE_EQ(v.ValorSt, 0);
    EXPECT_TRUE(m_msgs.Textos().isEmpty());
}

TEST_F(DigICmsStForaNf, ValorRecebidoSoERecalculadoQuandoZeroOuAoMudarUmaEntrada)
{
    QStringList vistos;
    // A value received as 0 is worked out on opening, giving 13,20. Escape then returns false and
    // leaves the caller's 0.
    TValoresStForaNf zero{100, 18, 40, 0};
    EXPECT_FALSE(Digita(true, FigurasSimples(), zero, [&](auto& t) {
        vistos << t.f->ValorSt->text();
        t.Tecla(Qt::Key_Escape);
    }));
    // A value received as 99 is shown as received. Only a change to an input (here the focused
    // margin, set to 50) recalculates it.
    TValoresStForaNf digitado{100, 18, 40, 99};
    EXPECT_TRUE(Digita(true, FigurasSimples(), digitado, [&](auto& t) {
        vistos << t.f->ValorSt->text();
        t.Substitui(QStringLiteral("50"));
        vistos << t.f->ValorSt->text();
        t.Clica("BtOK");
    }));
    // 150 x 18 % - 12 once the margin is 50.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("13,20"), QStringLiteral("99,00"), QStringLiteral("15,00")}));
    EXPECT_DOUBLE_EQ(zero.ValorSt, 0);
    EXPECT_NEAR(digitado.ValorSt, 15, 1e-9);
    EXPECT_NEAR(digitado.LucroSt, 50, 1e-9);
}

TEST_F(DigICmsStForaNf, SemEdicaoSoMostra)
{
    TValoresStForaNf v{100, 18, 40, 13.2};
    QStringList habilitados;
    // Opened without editing, the dialog answers false even when its one enabled button is
    // pressed.
    EXPECT_FALSE(Digita(false, FigurasSimples(), v, [&](auto& t) {
        for (const char* n : {"VlrLucroST", "VlrBaseSt", "VlrAliqSt", "ValorSt"})
            if (t.Campo(n)->isEnabled())
                habilitados << QString::fromLatin1(n);
        for (const char* n : {"BtOK", "btLimpar", "BtCancelar"})
            if (t.Bt(n)->isEnabled())
                habilitados << QString::fromLatin1(n);
        t.Clica("BtCancelar");
    }));
    EXPECT_EQ(habilitados, QStringList{QStringLiteral("BtCancelar")});
}

} // namespace
