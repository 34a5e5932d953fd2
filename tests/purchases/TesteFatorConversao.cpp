// The unit conversion factor typed in its dialog: the answer confirmed, the
// refusals of Ok and the Escape ladder that hands the input back.
#include "CadastroTeste.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "purchases/dialogs/FatorConversao.h"

#include <QTest>

namespace {

// Fixture that answers the conversion-factor dialog from inside its open hook and records every
// message box shown meanwhile.
class FatorConversao : public CadastroTeste
{
protected:
    // Installs the open hook before calling FInformaFator, which returns only once the dialog
    // closes; the hook therefore runs synchronously inside that call, so capturing acao by
    // reference is sound. A failed ASSERT_NE only leaves the lambda, not the test.
    TFatorConversao Informa(const TFatorConversao& entrada, const std::function<void(TTelaTeste<TselFatorConversao>&)>& acao)
    {
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            TTelaTeste<TselFatorConversao> t;
            t.f = qobject_cast<TselFatorConversao*>(d);
            ASSERT_NE(t.f, nullptr);
            // Focus starts on the input unit so the Enter sequences in the tests walk unit,
            // factor, letter in that order.
            t.f->edUnEnt->setFocus();
            acao(t);
        };
        return TselFatorConversao::FInformaFator(entrada);
    }
    // Known starting answer (CX to UN, divide by 12); tests compare against it to prove a refused
    // or abandoned dialog hands the input back unchanged.
    static TFatorConversao Entrada()
    {
        TFatorConversao e;
        e.UnidadeEntrada = QStringLiteral("CX");
        e.UnidadeSaida = QStringLiteral("UN");
        e.Fator = 12;
        e.Operacao = TFatorConversao::Divide;
        return e;
    }
    TGravadorMensagens m_msgs;
};

TEST_F(FatorConversao, ConfirmadoDevolveOQueFoiDigitado)
{
    // Lower-case input must come back upper-cased, and "2,5" uses the decimal comma, giving 2.5.
    const struct {
        const char *unidade, *fator, *letra;
        TFatorConversao::TOperacao operacao;
        double esperado;
    } casos[] = {
        {"fd", "6", "m", TFatorConversao::Multiplica, 6},
        {"pct", "2,5", "d", TFatorConversao::Divide, 2.5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unidade);
        QString letraVista;
        const TFatorConversao r = Informa(Entrada(), [&](auto& t) {
            for (const char* v : {c.unidade, c.fator, c.letra}) {
                t.Substitui(QString::fromLatin1(v));
                t.Enter();
            }
            // Read before Ok, because the dialog is gone afterwards.
            letraVista = t.f->edMultDivide->text();
            t.Clica("BtOk");
        });
        EXPECT_EQ(letraVista, QString::fromLatin1(c.letra).toUpper());
        EXPECT_EQ(r.UnidadeEntrada, QString::fromLatin1(c.unidade).toUpper());
        EXPECT_EQ(r.UnidadeSaida, QStringLiteral("UN"));
        EXPECT_DOUBLE_EQ(r.Fator, c.esperado);
        EXPECT_EQ(r.Operacao, c.operacao);
        // A confirmed answer shows no message at all.
        EXPECT_TRUE(m_msgs.Textos().isEmpty());
    }
}

TEST_F(FatorConversao, OkRecusaEFocaOCampo)
{
    // A factor of 0 counts as blank; any letter other than M or D is refused. Each case names the
    // field that must get the focus back.
    const struct {
        const char *unidade, *fator, *letra;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"CX", "0", "M", "Fator de Conversão não pode ficar em branco!", "edFatorConv"},
        {"CX", "12", "X", "Digite M -> Multiplica pelo fator de conversão ou D -> Divide pelo fator de conversão!",
         "edMultDivide"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Messages accumulate on m_msgs, so each case starts empty.
        m_msgs.registros.clear();
        QString foco;
        const TFatorConversao r = Informa(Entrada(), [&](auto& t) {
            for (const char* v : {c.unidade, c.fator, c.letra}) {
                t.Substitui(QString::fromLatin1(v));
                t.Enter();
            }
            t.Clica("BtOk");
            foco = t.FocoNome();
            // Sair closes the refused dialog; the result must still be Entrada's 12 and Divide.
            t.Clica("BtSair");
        });
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(foco, QString::fromLatin1(c.foco));
        EXPECT_DOUBLE_EQ(r.Fator, 12);
        EXPECT_EQ(r.Operacao, TFatorConversao::Divide);
    }
}

TEST_F(FatorConversao, UnidadeEmBrancoRecusadaAoSairDelaComEnter)
{
    QString foco;
    Informa(Entrada(), [&](auto& t) {
        t.Substitui(QString());
        // Backspace on the already emptied field leaves the unit blank before Enter tries to leave
        // it.
        QTest::keyClick(t.Foco(), Qt::Key_Backspace);
        t.Enter();
        foco = t.FocoNome();
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Unidade de entrada não pode ficar em branco!")});
    EXPECT_EQ(foco, QStringLiteral("edUnEnt"));
}

TEST_F(FatorConversao, EscapeLimpaEDepoisFechaDevolvendoAEntrada)
{
    QStringList vistos;
    bool abertoAposPrimeiro = false;
    const TFatorConversao r = Informa(Entrada(), [&](auto& t) {
        // The first Escape only clears the three fields and keeps the dialog open; the second
        // closes it and returns the original input.
        t.Tecla(Qt::Key_Escape);
        abertoAposPrimeiro = t.f->isVisible();
        vistos << t.f->edUnEnt->text() << t.f->edFatorConv->text() << t.f->edMultDivide->text();
        t.Tecla(Qt::Key_Escape);
        vistos << (t.f->isVisible() ? QStringLiteral("aberto") : QStringLiteral("fechado"));
    });
    EXPECT_TRUE(abertoAposPrimeiro);
    EXPECT_EQ(vistos, (QStringList{QString(), QString(), QString(), QStringLiteral("fechado")}));
    EXPECT_EQ(r.UnidadeEntrada, QStringLiteral("CX"));
    EXPECT_DOUBLE_EQ(r.Fator, 12);
    EXPECT_EQ(r.Operacao, TFatorConversao::Divide);
}

} // namespace
