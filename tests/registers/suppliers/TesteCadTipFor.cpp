// The supplier type register driven as a user drives it: the proposed codes,
// the code rules, the empty-table warnings and the deletion from the grid.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "registers/suppliers/CadTipFor.h"

#include <QAbstractItemView>
#include <QTest>

namespace {

using TelaCadTipFor = TTelaTeste<TCadTipFor>;

class CadastroTiposFornecedor : public CadastroTeste
{
protected:
    QString Tipos()
    {
        // Joins every row as CODTIPO:DESCTIPO, separated by ';' and ordered by code, so one string
        // comparison checks both the table contents and their order, e.g.
        // "001:ATACADO;009:VAREJO".
        return Valor(QStringLiteral("select list(T, ';') from (select CODTIPO || ':' || DESCTIPO as T from TIPOFOR "
                                    "order by CODTIPO)"))
            .toString();
    }
    void InsereTipo(const QString& codigo, const QString& descricao)
    {
        // The values bind to :P1 and :P2 in list order.
        Executa(QStringLiteral("insert into TIPOFOR (CODTIPO, DESCTIPO) values (:P1, :P2)"), {codigo, descricao});
    }
};

TEST_F(CadastroTiposFornecedor, CodigosPropostosEDigitados)
{
    // Level "3" is the access level this test runs the whole register under.
    NivelDeAcesso(QStringLiteral("3"));
    TGravadorMensagens mensagens;
    TelaCadTipFor t;
    t.f = new TCadTipFor;
    t.f->show();
    // On the empty table F3 and then F5 each raise one warning; they are the first two entries of
    // the expected message list, in that order, and differ only in the space before "!".
    t.Tecla(Qt::Key_F3); // empty table: Alteração has its own wording
    t.Tecla(Qt::Key_F5);
    // F2 starts an inclusion and proposes the first code, 001.
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.Campo("CodTipo")->text(), QStringLiteral("001"));
    t.Enter();
    // The description is typed in lower case; the stored row holds it upper-cased (ATACADO).
    t.Digita(QStringLiteral("atacado"));
    t.Clica("BtOk");
    // After a successful Ok the register stays in inclusion and proposes the next code.
    EXPECT_EQ(t.Campo("CodTipo")->text(), QStringLiteral("002"));
    // A typed code replaces the proposal; a code that is not a number is refused.
    t.Substitui(QStringLiteral("A1"));
    t.Enter();
    // A single typed digit is padded to three digits on Enter: "9" becomes "009".
    t.Preenche("CodTipo", QStringLiteral("9"));
    t.Enter();
    EXPECT_EQ(t.Campo("CodTipo")->text(), QStringLiteral("009"));
    // Refused with the blank-description message, so 009 is not saved yet.
    t.Clica("BtOk"); // description still empty
    t.Preenche("DescTipo", QStringLiteral("varejo"));
    t.Clica("BtOk");
    // The proposal follows the highest saved code (009 gives 010); the unused 002 is not reused.
    EXPECT_EQ(t.Campo("CodTipo")->text(), QStringLiteral("010"));
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Não existe nenhum tipo de fornecedor cadastrado!"),
                                               QStringLiteral("Não existe nenhum tipo de fornecedor cadastrado !"),
                                               QStringLiteral("Código inválido !"),
                                               QStringLiteral("Descrição não pode ficar em branco !")}));
    EXPECT_EQ(Tipos(), QStringLiteral("001:ATACADO;009:VAREJO"));
    t.Clica("BtCancelar");
    t.f->close();
}

TEST_F(CadastroTiposFornecedor, ExclusaoNaGradeSoNoNivel3EMesmoEmUso)
{
    InsereTipo(QStringLiteral("001"), QStringLiteral("ATACADO"));
    InsereTipo(QStringLiteral("002"), QStringLiteral("BANCO"));
    // A supplier uses type 001, so the level-3 pass shows that deletion still goes through while
    // the type is in use.
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CODTIPO) values ('000001', 'X', '001')"));
    // Level 3 comes last because it is the only pass that deletes; the earlier passes must still
    // find both rows.
    for (const char* nivel : {"2", "1", "3"}) {
        SCOPED_TRACE(nivel);
        NivelDeAcesso(QString::fromLatin1(nivel));
        TGravadorMensagens mensagens;
        // Answers yes to the deletion confirmation.
        mensagens.respostas = {true};
        TelaCadTipFor t;
        t.f = new TCadTipFor;
        t.f->show();
        t.Tecla(Qt::Key_F8);
        auto* grade = t.f->findChild<QAbstractItemView*>(QStringLiteral("GridTipoFor"));
        ASSERT_NE(grade, nullptr);
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Delete); // first row by description: ATACADO
        t.f->close();
        // Only at level 3 does ATACADO disappear; at levels 2 and 1 the table is unchanged.
        EXPECT_EQ(Tipos(), QString::fromLatin1(nivel) == QLatin1String("3") ? QStringLiteral("002:BANCO")
                                                                              : QStringLiteral("001:ATACADO;002:BANCO"));
    }
}

} // namespace
