// The goal register driven as a user drives it: proposed codes, the value
// checks at OK, alteration, deletion and a goal picked from the consultation.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "registers/commercial/FCadMeta.h"

#include <QCoreApplication>

namespace {

using TelaFCadMeta = TTelaTeste<TFCadMeta>;

class CadastroMetas : public CadastroTeste
{
protected:
    QString Metas()
    {
        // Lists the goals as code:value with two decimals, ordered by code; an empty table
        // compares equal to an empty string.
        return Valor(QStringLiteral("select list(S, ';') from (select CODMETA || ':' || cast(VALORMAX as varchar(20)) as S "
                                    "from META order by CODMETA)"))
            .toString();
    }
};

TEST_F(CadastroMetas, InclusaoAlteracaoEExclusao)
{
    // Any access level may use it: the dialog has none of its own.
    NivelDeAcesso(QStringLiteral("1"));
    // Each case gives the goals stored first, the option key, the code and value typed, the
    // messages expected and the goals afterwards.
    const struct {
        const char* nome;
        const char* existentes; // "code:value;..." already stored
        int tecla;              // option key
        const char* codigo;     // typed code (alteration, deletion), empty for none
        const char* valor;      // typed value, empty for none
        QStringList mensagens;
        const char* depois;
    } casos[] = {
        {"primeira meta", "", Qt::Key_F2, "", "1500,5", {}, "1:1500.50"},
        {"depois da 9", "9:100", Qt::Key_F2, "", "200", {}, "9:100.00;10:200.00"},
        {"valor zero", "", Qt::Key_F2, "", "0", {QStringLiteral("Valor máximo não pode ser menor ou igual a zero.")}, ""},
        {"valor repetido",
         "1:100;2:300",
         Qt::Key_F2,
         "",
         "300",
         {QStringLiteral("Já existe a meta 2 cadastrada com o Valor Máximo informado.")},
         "1:100.00;2:300.00"},
        {"altera o valor", "1:100;2:300", Qt::Key_F3, "2", "250", {}, "1:100.00;2:250.00"},
        {"altera sem mudar o valor", "1:100;2:300", Qt::Key_F3, "2", "300", {}, "1:100.00;2:300.00"},
        {"altera para o valor de outra",
         "1:100;2:300",
         Qt::Key_F3,
         "2",
         "100",
         {QStringLiteral("Já existe a meta 1 cadastrada com o Valor Máximo informado.")},
         "1:100.00;2:300.00"},
        {"altera codigo inexistente", "1:100", Qt::Key_F3, "7", "", {QStringLiteral("Código não cadastrado.")}, "1:100.00"},
        {"altera em tabela vazia", "", Qt::Key_F3, "1", "", {QStringLiteral("Código não cadastrado.")}, ""},
        {"exclui", "1:100;2:300", Qt::Key_F4, "1", "", {QStringLiteral("Confirma exclusão desta meta?")}, "2:300.00"},
    };
    // Each case rebuilds the table from existentes: "9:100" stores goal 9 with 100; SkipEmptyParts
    // makes an empty string store nothing.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from META"));
        for (const QString& m : QString::fromLatin1(c.existentes).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            Executa(QStringLiteral("insert into META (CODMETA, VALORMAX) values (:P1, :P2)"),
                    {m.section(QLatin1Char(':'), 0, 0).toInt(), m.section(QLatin1Char(':'), 1, 1).toDouble()});
        TGravadorMensagens mensagens;
        // The single Yes answers the deletion confirmation; the other cases ask nothing.
        mensagens.respostas = {true};
        TelaFCadMeta t;
        t.f = new TFCadMeta;
        t.f->show();
        // With no option chosen, both fields are disabled.
        EXPECT_FALSE(t.Campo("CodMeta")->isEnabled());
        EXPECT_FALSE(t.Campo("ValorMaximo")->isEnabled());
        t.Tecla(c.tecla);
        // On inclusion the code is proposed in a field that stays disabled, and focus goes to the
        // value.
        if (c.tecla == Qt::Key_F2) {
            EXPECT_FALSE(t.Campo("CodMeta")->isEnabled());
            EXPECT_EQ(t.FocoNome(), QStringLiteral("ValorMaximo"));
        }
        // On alteration and deletion the code is asked for first; Enter loads it, deletes it or
        // refuses it.
        if (*c.codigo) {
            EXPECT_EQ(t.FocoNome(), QStringLiteral("CodMeta"));
            t.Digita(QString::fromLatin1(c.codigo));
            t.Enter();
        }
        if (*c.valor) {
            EXPECT_EQ(t.FocoNome(), QStringLiteral("ValorMaximo"));
            // Enter after the value moves focus to BtOk before OK is clicked.
            t.Substitui(QString::fromLatin1(c.valor));
            t.Enter();
            EXPECT_EQ(t.FocoNome(), QStringLiteral("BtOk"));
            t.Clica("BtOk");
        }
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        EXPECT_EQ(Metas(), QString::fromLatin1(c.depois));
        // A deletion shows its confirmation message and still ends idle, hence the check on the F4
        // key.
        if (c.mensagens.isEmpty() || c.tecla == Qt::Key_F4) {
            // Stored or deleted: the dialog is idle again.
            EXPECT_EQ(t.f->Opcao, TOpcao::Nenhuma);
            EXPECT_EQ(t.Campo("CodMeta")->text(), QString());
            EXPECT_FALSE(t.Campo("ValorMaximo")->isEnabled());
        } else if (*c.valor) {
            // A refusal keeps the option and the typed value.
            EXPECT_NE(t.f->Opcao, TOpcao::Nenhuma);
            EXPECT_EQ(t.FocoNome(), QStringLiteral("ValorMaximo"));
        }
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The minus key is ignored in the value, also in an emptied field.
TEST_F(CadastroMetas, SinalDeMenosIgnoradoNoValor)
{
    TGravadorMensagens mensagens;
    TelaFCadMeta t;
    t.f = new TFCadMeta;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Preenche("ValorMaximo", QStringLiteral("-250"));
    // The field already holds 250 right after typing, before Enter.
    EXPECT_EQ(t.Campo("ValorMaximo")->text(), QStringLiteral("250"));
    t.Enter();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Metas(), QStringLiteral("1:250.00"));
    t.f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CadastroMetas, ConsultaLevaAAlteracao)
{
    Executa(QStringLiteral("insert into META (CODMETA, VALORMAX) values (1, 100)"));
    Executa(QStringLiteral("insert into META (CODMETA, VALORMAX) values (2, 300)"));
    TGravadorMensagens mensagens;
    TelaFCadMeta t;
    t.f = new TFCadMeta;
    t.f->show();
    t.Tecla(Qt::Key_F5);
    t.Digita(QStringLiteral("1"));
    t.Enter();
    // The value is shown with a comma and two decimals.
    EXPECT_EQ(t.Campo("ValorMaximo")->text(), QStringLiteral("100,00"));
    // BtProximo moves from goal 1 to goal 2.
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("CodMeta")->text(), QStringLiteral("2"));
    // The goal shown is altered at once, without asking for its code.
    t.Clica("BtAlt");
    EXPECT_EQ(t.FocoNome(), QStringLiteral("ValorMaximo"));
    t.Substitui(QStringLiteral("350"));
    t.Enter();
    t.Clica("BtOk");
    EXPECT_TRUE(mensagens.Textos().isEmpty()) << mensagens.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Metas(), QStringLiteral("1:100.00;2:350.00"));
    // After the change the dialog is idle: Alteração asks for a code again.
    t.Tecla(Qt::Key_F3);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodMeta"));
    EXPECT_TRUE(t.Campo("CodMeta")->isEnabled());
    t.f->close();
}

TEST_F(CadastroMetas, MetaUsadaEmFaixaNaoSeExclui)
{
    // Goal 1 is used by a band of 0001.
    Executa(QStringLiteral("insert into META (CODMETA, VALORMAX) values (1, 100)"));
    Executa(QStringLiteral("insert into METAVENDEDOR (CODIGOCOMISSAO, CODVENDEDOR, PADRAO) values (1, '0001', '1')"));
    Executa(QStringLiteral("insert into METACOMISSAO (CODIGOCOMISSAO, CODVENDEDOR, CODMETA, COMISSAO) values (1, '0001', 1, 5)"));
    TGravadorMensagens mensagens;
    mensagens.respostas = {true};
    TelaFCadMeta t;
    t.f = new TFCadMeta;
    t.f->show();
    t.Tecla(Qt::Key_F4);
    t.Digita(QStringLiteral("1"));
    t.Enter();
    // The deletion is confirmed but fails with an error message; the goal and its band both
    // remain.
    ASSERT_EQ(mensagens.Textos().size(), 2);
    EXPECT_EQ(mensagens.Textos().at(0), QStringLiteral("Confirma exclusão desta meta?"));
    EXPECT_TRUE(mensagens.Textos().at(1).startsWith(QStringLiteral("Ocorreu um erro durante a exclusão:\n")));
    EXPECT_EQ(Metas(), QStringLiteral("1:100.00"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from METACOMISSAO")).toInt(), 1);
    t.f->close();
}

TEST_F(CadastroMetas, ProximoNaUltimaFicaUmaVezEDepoisVoltaAPrimeira)
{
    Executa(QStringLiteral("insert into META (CODMETA, VALORMAX) values (1, 100)"));
    Executa(QStringLiteral("insert into META (CODMETA, VALORMAX) values (2, 300)"));
    TGravadorMensagens mensagens;
    TelaFCadMeta t;
    t.f = new TFCadMeta;
    t.f->show();
    t.Tecla(Qt::Key_F5);
    t.Digita(QStringLiteral("2"));
    t.Enter();
    QStringList vistos;
    for (int i = 0; i < 3; ++i) {
        // Starting on goal 2, the last, the first click stays on 2, the second wraps to 1 and the
        // third goes back to 2.
        t.Clica("BtProximo");
        vistos << t.Campo("CodMeta")->text();
    }
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2")}));
    // Escape with the grid shown only hides the grid.
    t.Clica("BtCancelar");
    t.Tecla(Qt::Key_F8);
    t.Tecla(Qt::Key_Escape);
    EXPECT_TRUE(t.f->isVisible());
    t.f->close();
}

} // namespace
