// A discount above PARAFAT.PercMaxDesc at saving: the "Senha" dialog with the
// supervisor password (a salted hash), three attempts and the remote release
// through LIBERAPEDIDO.
#include "PdvTeste.h"

#include "core/Senhas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace pdv;

namespace {
// The first message expected whenever a discount is over the limit; the tests compare the whole
// message list, so this text, including its \r, must match exactly.
const char* kAviso = "O percentual de desconto informado é superior ao percentual máximo de desconto permitido,\rdigite a "
                     "senha de liberação para aceitar o desconto concedido.";
}

class SenhasDescPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        // With a 10 % limit, the 15 % used by most tests opens the release dialog, while 100,04
        // over 1.000,00 rounds to 10,00 and does not.
        Executa(QStringLiteral("update PARAFAT set PERCMAXDESC = 10"));
        // The release password is stored only as a hash of "SEGREDO". LiberacaoRemota checks that
        // the plain text never shows in PARACAD, and SenhaCertaAceitaODesconto shows that the
        // lower-case "segredo" is still accepted.
        Executa(QStringLiteral("update PARACAD set SENHALIB = :P1"), {FGeraHashSenha(QStringLiteral("SEGREDO"), 1000)});
    }
    // A sale of 1.000,00 with a discount typed in F9.
    void Venda(const char* campo, const char* valor)
    {
        Abre();
        Inclui();
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("100"));
        // The hook is set before F9 so that it fills the discount dialog as soon as it opens.
        // selectAll makes the typed value replace what the field already holds.
        m_msgs.aoAbrirDialogo = [campo, valor](QDialog* d) {
            auto* e = d->findChild<QLineEdit*>(QLatin1String(campo));
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, QLatin1String(valor));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
        };
        t.Tecla(Qt::Key_F9);
        // Clearing the hook keeps later dialogs, such as the one opened by F11, from being filled
        // as a discount dialog.
        m_msgs.aoAbrirDialogo = {};
    }
    // F11 with the release dialog acted on by acao.
    void Grava(std::function<void(QDialog*)> acao = {})
    {
        // Only the FSenhasDesc dialog is handled, and every other dialog is left alone. The text
        // of each QLineEdit is recorded before acao runs, so a test can check that no field was
        // pre-filled with the plain password.
        m_msgs.aoAbrirDialogo = [acao, this](QDialog* d) {
            if (d->objectName() != QLatin1String("FSenhasDesc"))
                return;
            m_textosVistos.clear();
            for (QWidget* w : d->findChildren<QWidget*>())
                if (auto* e = qobject_cast<QLineEdit*>(w))
                    m_textosVistos << e->text();
            if (acao)
                acao(d);
        };
        // F11 saves the sale. The release dialog opens and is acted on inside this call, so
        // everything acao does is finished when Grava returns.
        t.Tecla(Qt::Key_F11);
        m_msgs.aoAbrirDialogo = {};
    }
    // Types into the "Password" field and presses OK. Each call is one attempt against the same
    // open dialog.
    static void Senha(QDialog* d, const QString& texto)
    {
        auto* e = d->findChild<QLineEdit*>(QStringLiteral("Password"));
        e->setFocus();
        QTest::keyClicks(e, texto);
        Clica(d, "BtOk");
    }
    static void Clica(QDialog* d, const char* botao)
    {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(botao)), Qt::LeftButton);
    }
    // Counts sale headers; 0 means the save was refused.
    int Pedidos() { return Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(); }
    QStringList m_textosVistos;
};

TEST_F(SenhasDescPdv, DentroDoLimiteGravaSemSenha)
{
    // 100,04 over 1.000,00 is 10,004 %: both round to 10,00.
    Venda("DescontoValor", "100,04");
    // A discount within the limit saves with no message at all, not even the warning.
    Grava();
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Pedidos(), 1);
}

TEST_F(SenhasDescPdv, SenhaCertaAceitaODesconto)
{
    Venda("DescontoPerc", "15");
    Grava([](QDialog* d) {
        Senha(d, QStringLiteral("ERRADA"));
        // The wrong attempt adds "Senha inválida!" and leaves the dialog open, so the second,
        // correct attempt in lower case is accepted and the sale is saved with 15 %.
        Senha(d, QStringLiteral("segredo"));
    });
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QString::fromUtf8(kAviso), QStringLiteral("Senha inválida!")}));
    EXPECT_EQ(Pedidos(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select cast(DESCONTOPERC as integer) from PEDIDOC")).toInt(), 15);
}

TEST_F(SenhasDescPdv, TresTentativasFechamOCaminho)
{
    Venda("DescontoPerc", "15");
    Grava([](QDialog* d) {
        // After three wrong attempts the way is closed: the fourth attempt is refused with the
        // permission message even though its password is right, and nothing is saved.
        for (int i = 0; i < 3; ++i)
            Senha(d, QStringLiteral("X"));
        // Even the right one is refused now.
        Senha(d, QStringLiteral("SEGREDO"));
    });
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QString::fromUtf8(kAviso), QStringLiteral("Senha inválida!"), QStringLiteral("Senha inválida!"),
                           QStringLiteral("Senha inválida!"),
                           QStringLiteral("Você não tem permissão para realizar esta operação!")}));
    EXPECT_EQ(Pedidos(), 0);
    // The sale stays on screen, ready to be saved.
    EXPECT_TRUE(t.f->BtGravar->isEnabled());
    // 1.000,00 less 15 % is 850,00, so the discount is kept on screen even though the save was
    // refused.
    EXPECT_EQ(Total(), QStringLiteral("850,00"));
}

TEST_F(SenhasDescPdv, LiberacaoRemota)
{
    struct Caso {
        const char* status;
        const char* resposta;
        int pedidos;
    };
    // Status "A" approves the request and saves one sale; "N" refuses it and saves nothing.
    for (const Caso& c : {Caso{"A", "Desconto liberado.", 1}, Caso{"N", "Desconto recusado!", 0}}) {
        SCOPED_TRACE(c.status);
        // Each case starts with empty sale and release tables, so the counts below belong to that
        // case alone.
        Executa(QStringLiteral("delete from PEDIDOI"));
        Executa(QStringLiteral("delete from PEDIDOC"));
        Executa(QStringLiteral("delete from LIBERAPEDIDO"));
        m_msgs.registros.clear();
        Venda("DescontoPerc", "15");
        QString rotulo;
        int linhas = -1;
        Grava([&](QDialog* d) {
            // The first click creates the request and shows its code in LbSenha. The second click
            // only gives "Já foi solicitado...", and the count of 1 shows that it adds no second
            // row.
            Clica(d, "BtLiberacao");
            rotulo = d->findChild<QLabel*>(QStringLiteral("LbSenha"))->text();
            Clica(d, "BtLiberacao");
            linhas = Valor(QStringLiteral("select count(*) from LIBERAPEDIDO")).toInt();
            // The manager answers from another station.
            Executa(QStringLiteral("update LIBERAPEDIDO set STATUS = :P1"), {QLatin1String(c.status)});
            Clica(d, "BtOk");
            // When the release is refused the dialog stays open, so Cancel closes it and lets F11
            // return.
            if (d->isVisible())
                Clica(d, "BtCancelar");
        });
        EXPECT_EQ(linhas, 1);
        const QString numero = Valor(QStringLiteral("select CODLIBERACAO from LIBERAPEDIDO")).toString();
        EXPECT_EQ(numero.size(), 8);
        EXPECT_EQ(rotulo, QStringLiteral("Código de liberação : ") + numero + QStringLiteral("\nInforme ao gerente"));
        // CODSENHA and TIPOPEDIDO are checked against the values this request is expected to
        // carry.
        EXPECT_EQ(Valor(QStringLiteral("select CODSENHA || ':' || TIPOPEDIDO from LIBERAPEDIDO")).toString(),
                  QStringLiteral("03:55"));
        const QString dados = Valor(QStringLiteral("select DADOS from LIBERAPEDIDO")).toString();
        // DADOS carries a readable summary of the sale that includes the discount line but not the
        // release password.
        EXPECT_TRUE(dados.contains(QStringLiteral("% Desconto........:"))) << dados.toStdString();
        EXPECT_FALSE(dados.contains(QStringLiteral("SEGREDO")));
        EXPECT_EQ(m_msgs.Textos(), (QStringList{QString::fromUtf8(kAviso),
                                                QStringLiteral("Já foi solicitado uma senha de liberação."),
                                                QString::fromUtf8(c.resposta)}));
        EXPECT_EQ(Pedidos(), c.pedidos);
        // The password never reaches a field.
        EXPECT_FALSE(m_textosVistos.contains(QStringLiteral("SEGREDO")));
        EXPECT_NE(Valor(QStringLiteral("select SENHALIB from PARACAD")).toString(), QStringLiteral("SEGREDO"));
        // The screen is closed and t.f cleared, so the next case's Abre starts a fresh sale.
        t.f->close();
        t.f = nullptr;
    }
}
