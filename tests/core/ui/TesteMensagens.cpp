// The message service: captions, questions with their default, scripted
// dialogs, file choosers and value prompts.
#include "core/Mensagens.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Each message is logged by the recorder in scope; MsgAviso and MsgAlerta supply "Aviso" and
// "Alerta" when no caption is given, and a given caption replaces the default.
TEST(UiMensagens, TitulosPadraoDeAvisoEAlerta)
{
    struct Caso {
        std::function<void()> chama;
        TTipoMensagem tipo;
        QString titulo;
    };
    const std::vector<Caso> casos = {
        {[] { MsgAviso(QStringLiteral("a")); }, TTipoMensagem::Aviso, QStringLiteral("Aviso")},
        {[] { MsgAlerta(QStringLiteral("a")); }, TTipoMensagem::Alerta, QStringLiteral("Alerta")},
        {[] { MsgAlerta(QStringLiteral("a"), QStringLiteral("Atenção")); }, TTipoMensagem::Alerta, QStringLiteral("Atenção")},
        {[] { MsgInformacao(QStringLiteral("a"), QStringLiteral("Informação")); }, TTipoMensagem::Informacao,
         QStringLiteral("Informação")},
    };
    for (const Caso& c : casos) {
        // A new recorder per case, so each starts empty and must hold exactly one record.
        TGravadorMensagens g;
        c.chama();
        ASSERT_EQ(g.registros.size(), 1);
        EXPECT_EQ(g.registros[0].tipo, c.tipo);
        EXPECT_EQ(g.registros[0].titulo, c.titulo);
    }
}

// With no scripted answer MsgPergunta returns its default; a scripted answer overrides the default
// either way. MsgPerguntaNao with nothing scripted returns false.
TEST(UiMensagens, PerguntaUsaRespostaRoteirizadaOuOPadrao)
{
    struct Caso {
        QList<bool> respostas;
        bool padraoSim;
        bool esperado;
    };
    const std::vector<Caso> casos = {{{}, true, true}, {{}, false, false}, {{true}, false, true}, {{false}, true, false}};
    for (const Caso& c : casos) {
        TGravadorMensagens g;
        g.respostas = c.respostas;
        EXPECT_EQ(MsgPergunta(QStringLiteral("Confirma?"), QString(), c.padraoSim), c.esperado);
    }
    TGravadorMensagens g;
    EXPECT_FALSE(MsgPerguntaNao(QStringLiteral("Exclui?")));
}

TEST(UiMensagens, DialogoModalEhRoteirizadoSemBloquear)
{
    // While a recorder exists, ExecutaDialogo hands the dialog to aoAbrirDialogo instead of
    // blocking, and logs the dialog's object name.
    TGravadorMensagens g;
    auto* d = new QDialog;
    d->setObjectName(QStringLiteral("DlgTeste"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto* ed = new QLineEdit(d);
    ed->setObjectName(QStringLiteral("EdValor"));
    auto* ok = new QPushButton(QStringLiteral("Ok"), d);
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    QString lido;
    // The text is read on accepted, before the dialog frees itself on closing.
    QObject::connect(d, &QDialog::accepted, d, [&] { lido = ed->text(); });
    g.aoAbrirDialogo = [](QDialog* dlg) {
        QTest::keyClicks(dlg->findChild<QLineEdit*>(QStringLiteral("EdValor")), QStringLiteral("123"));
        // findChild without a name returns the first push button, here the only one, Ok.
        QTest::mouseClick(dlg->findChild<QPushButton*>(), Qt::LeftButton);
    };
    QPointer<QDialog> vivo(d);
    EXPECT_EQ(ExecutaDialogo(d), QDialog::Accepted);
    EXPECT_EQ(lido, QStringLiteral("123"));
    EXPECT_EQ(g.dialogos, QStringList{QStringLiteral("DlgTeste")});
    EXPECT_TRUE(vivo.isNull()); // freed on closing

    // Without a script the dialog is rejected.
    QDialog outro;
    g.aoAbrirDialogo = nullptr;
    // With no script set, the dialog comes back rejected.
    EXPECT_EQ(ExecutaDialogo(&outro), QDialog::Rejected);
}

TEST(UiMensagens, ArquivosEValoresPassamPeloMesmoRoteiro)
{
    TGravadorMensagens g;
    // Text answers are consumed in order by the file choosers and the value prompts alike; a
    // std::nullopt answer is a cancel and yields an empty path.
    g.respostasTexto = {QStringLiteral("/tmp/a.txt"), std::nullopt, QStringLiteral("42")};
    EXPECT_EQ(EscolheArquivoAbrir(QStringLiteral("Abrir"), QStringLiteral("/tmp"), QStringLiteral("*.txt")),
              QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(EscolheArquivoSalvar(QStringLiteral("Salvar")), QString()); // cancelled
    QString valor = QStringLiteral("1");
    // "42" replaces valor and the prompt returns true; the fourth request finds nothing left,
    // returns false and leaves valor unchanged.
    EXPECT_TRUE(PerguntaValor(QStringLiteral("Quantidade"), QStringLiteral("Informe:"), valor));
    EXPECT_EQ(valor, QStringLiteral("42"));
    EXPECT_FALSE(PerguntaValor(QStringLiteral("Senha"), QStringLiteral("Senha:"), valor, true)); // nothing scripted
    EXPECT_EQ(valor, QStringLiteral("42"));
    // All four requests are logged; the file-open request keeps its filter as rotulo, and the
    // prompt called with true is logged as Senha.
    ASSERT_EQ(g.pedidos.size(), 4);
    EXPECT_EQ(g.pedidos[0].tipo, TTipoPedido::ArquivoAbrir);
    EXPECT_EQ(g.pedidos[0].rotulo, QStringLiteral("*.txt"));
    EXPECT_EQ(g.pedidos[3].tipo, TTipoPedido::Senha);
}
