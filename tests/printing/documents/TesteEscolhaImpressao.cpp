// "Impressão do PDV" driven as the user drives it: ticking the models, typing
// the validity date, Ok and Escape, and what PExecuta hands back.
#include "BaseTeste.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "printing/documents/EscolhaImpressao.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// These start from values the tests expect PExecuta to replace: -1 copies and both models ticked,
// so each check proves a value came back.
struct TResultado {
    int copias = -1;
    bool orcamento = true;
    bool contrato = true;
    QString validade;
};

class EscolhaImpressao : public BaseTeste
{
protected:
    // Opens the dialog through PExecuta for an order of dataPedido; passos
    // acts on it as the user would.
    TResultado Executa(const QString& validadeAtual, std::function<void(TFEscolhaImpressao&)> passos)
    {
        // PExecuta's dialog is handed to this handler. Making it the active window lets key clicks
        // reach its controls.
        mensagens.aoAbrirDialogo = [&](QDialog* d) {
            auto* f = qobject_cast<TFEscolhaImpressao*>(d);
            ASSERT_NE(f, nullptr);
            f->show();
            QApplication::setActiveWindow(f);
            passos(*f);
        };
        // The dialog is kept in the fixture so tests can still read the check boxes after PExecuta
        // returns.
        dlg = std::make_unique<TFEscolhaImpressao>(nullptr, ZeZidivud.get());
        TResultado r;
        r.validade = validadeAtual;
        // PExecuta writes its results back through these references, and the validity goes in as
        // validadeAtual.
        dlg->PExecuta(r.copias, r.orcamento, dataPedido, r.validade, r.contrato);
        // The handler is cleared because it captures passos and other locals of this call by
        // reference.
        mensagens.aoAbrirDialogo = nullptr;
        return r;
    }
    static void Clica(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2)); }
    // This clears the field, then types digits from the start; the field adds the slashes itself,
    // so "05032024" reads back as "05/03/2024".
    static void DigitaData(TFEscolhaImpressao& f, const QString& data)
    {
        f.DtValidade->setFocus();
        f.DtValidade->selectAll();
        QTest::keyClick(f.DtValidade, Qt::Key_Backspace);
        f.DtValidade->setCursorPosition(0);
        QTest::keyClicks(f.DtValidade, data);
    }

    TGravadorMensagens mensagens;
    std::unique_ptr<TFEscolhaImpressao> dlg;
    // The order date, 5 March 2024, is the earliest validity accepted.
    const QDate dataPedido{2024, 3, 5};
};

TEST_F(EscolhaImpressao, ModelosHabilitamOkEData)
{
    struct Caso {
        bool desmarcaOrcamento, desmarcaContrato;
        bool ok, data;
    };
    // ckModelo1 controls the date: unticking it disables the date and empties it. Ok is disabled
    // only when both models are unticked.
    const Caso casos[] = {
        {false, false, true, true},
        {true, false, true, false},
        {false, true, true, true},
        {true, true, false, false},
    };
    for (const Caso& c : casos) {
        bool ok = false, data = false;
        QString texto;
        Executa(QStringLiteral("10/03/2024"), [&](TFEscolhaImpressao& f) {
            if (c.desmarcaOrcamento)
                Clica(f.ckModelo1);
            if (c.desmarcaContrato)
                Clica(f.ckModelo2);
            ok = f.BtOk->isEnabled();
            data = f.DtValidade->isEnabled();
            texto = f.DtValidade->Data();
            // This closes the dialog without accepting, which ends PExecuta.
            f.reject();
        });
        SCOPED_TRACE(testing::Message() << c.desmarcaOrcamento << c.desmarcaContrato);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(data, c.data);
        EXPECT_EQ(texto, c.data ? QStringLiteral("10/03/2024") : QString());
    }
}

TEST_F(EscolhaImpressao, DataDeValidadeNoOk)
{
    struct Caso {
        const char* digitada;
        const char* mensagem; // empty: accepted
        const char* campoDepois;
    };
    // Against the order date of 05/03/2024, the same day and a later one pass. The day before, an
    // empty field and 31/02 each give one warning and keep the dialog open, and the impossible
    // date stays as typed.
    const Caso casos[] = {
        {"05032024", "", "05/03/2024"},
        {"20122030", "", "20/12/2030"},
        {"04032024", "Data de validade não pode ser inferior à data do pedido.", ""},
        {"", "Informe a data de validade.", ""},
        {"31022024", "Data inválida.", "31/02/2024"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitada);
        mensagens.registros.clear();
        bool aberto = false;
        QString campo;
        const TResultado r = Executa(QString(), [&](TFEscolhaImpressao& f) {
            DigitaData(f, QString::fromUtf8(c.digitada));
            Clica(f.BtOk);
            // The dialog is still open if clicking Ok did not accept it.
            aberto = f.result() != QDialog::Accepted;
            campo = f.DtValidade->Data();
            if (aberto)
                f.reject();
        });
        const QString msg = QString::fromUtf8(c.mensagem);
        if (msg.isEmpty()) {
            EXPECT_TRUE(mensagens.Textos().isEmpty()) << mensagens.Textos().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(aberto);
            EXPECT_TRUE(r.orcamento);
            EXPECT_TRUE(r.contrato);
            EXPECT_EQ(r.validade, QString::fromUtf8(c.campoDepois));
        } else {
            ASSERT_EQ(mensagens.registros.size(), 1);
            EXPECT_EQ(mensagens.registros[0].texto, msg);
            EXPECT_EQ(mensagens.registros[0].tipo, TTipoMensagem::Aviso);
            EXPECT_TRUE(aberto);
            EXPECT_EQ(campo, QString::fromUtf8(c.campoDepois));
            // Closing by reject hands back an unticked ckModelo1 and no validity.
            EXPECT_FALSE(r.orcamento);
            EXPECT_TRUE(r.validade.isEmpty());
        }
    }
}

TEST_F(EscolhaImpressao, SemOrcamentoOkNaoPedeData)
{
    // 01/01/2020 is before the order date, yet with ckModelo1 unticked, Ok accepts without
    // checking it and hands back no validity.
    const TResultado r = Executa(QStringLiteral("01/01/2020"), [&](TFEscolhaImpressao& f) {
        Clica(f.ckModelo1);
        Clica(f.BtOk);
    });
    EXPECT_TRUE(mensagens.Textos().isEmpty());
    EXPECT_FALSE(r.orcamento);
    EXPECT_TRUE(r.contrato);
    EXPECT_TRUE(r.validade.isEmpty());
}

TEST_F(EscolhaImpressao, EnterNaDataValidaAntesDeAvancar)
{
    QString foco;
    Executa(QString(), [&](TFEscolhaImpressao& f) {
        // 01/03/2024 is four days before the order date.
        DigitaData(f, QStringLiteral("01032024"));
        // Enter checks the date at once and keeps focus on the field instead of moving on.
        QTest::keyClick(f.DtValidade, Qt::Key_Return);
        foco = f.focusWidget() ? f.focusWidget()->objectName() : QString();
        f.reject();
    });
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Data de validade não pode ser inferior à data do pedido.")});
    EXPECT_EQ(foco, QStringLiteral("DtValidade"));
}

TEST_F(EscolhaImpressao, EscapeDevolveModelosDesmarcados)
{
    const TResultado r = Executa(QStringLiteral("10/03/2024"), [&](TFEscolhaImpressao& f) {
        f.SpinEditNCopias->setFocus();
        // Escape from the copies box closes the dialog: both models come back unticked, in the
        // result and on the dialog, and copies come back as 1.
        QTest::keyClick(f.SpinEditNCopias, Qt::Key_Escape);
    });
    EXPECT_FALSE(r.orcamento);
    EXPECT_FALSE(r.contrato);
    EXPECT_TRUE(r.validade.isEmpty());
    EXPECT_EQ(r.copias, 1);
    EXPECT_FALSE(dlg->ckModelo1->isChecked());
    EXPECT_FALSE(dlg->ckModelo2->isChecked());
}

TEST_F(EscolhaImpressao, CopiasSeguemAltNumCop)
{
    struct Caso {
        const char* altNumCop;
        bool habilitado;
        int copias;
    };
    const Caso casos[] = {{"S", true, 3}, {"N", false, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.altNumCop);
        // ParaFat.AltNumCop decides whether the copies box can be changed.
        BaseTeste::Executa(QStringLiteral("update ParaFat set AltNumCop = :P1"), {QString::fromLatin1(c.altNumCop)});
        bool habilitado = false;
        const TResultado r = Executa(QStringLiteral("10/03/2024"), [&](TFEscolhaImpressao& f) {
            habilitado = f.SpinEditNCopias->isEnabled();
            if (habilitado) {
                f.SpinEditNCopias->setFocus();
                // Two steps up from 1 give 3 copies; with "N" the box is disabled and copies stay
                // at 1.
                QTest::keyClick(f.SpinEditNCopias, Qt::Key_Up);
                QTest::keyClick(f.SpinEditNCopias, Qt::Key_Up);
            }
            Clica(f.BtOk);
        });
        EXPECT_EQ(habilitado, c.habilitado);
        EXPECT_EQ(r.copias, c.copias);
        // A valid validity passes through Ok unchanged.
        EXPECT_EQ(r.validade, QStringLiteral("10/03/2024"));
    }
}

} // namespace
