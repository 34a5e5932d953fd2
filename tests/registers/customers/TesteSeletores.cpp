// The status and product-group pickers as the user clicks them.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "registers/customers/Seletores.h"

#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// The fixture adds statuses 001, 004 and 010 and product groups 01, 03 and 07, each described by a
// word plus its code.
class Seletores : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        for (const char* c : {"001", "004", "010"})
            Executa(QStringLiteral("insert into CLASCLI (CODCLASCLI, DESCRICAO) values (:P1, :P2)"),
                    {QString::fromLatin1(c), QStringLiteral("STATUS ") + QString::fromLatin1(c)});
        for (const char* c : {"01", "03", "07"})
            Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values (:P1, :P2)"),
                    {QString::fromLatin1(c), QStringLiteral("GRUPO ") + QString::fromLatin1(c)});
    }
    static void Marca(QListWidget* l, int linha)
    {
        // The click lands 10 pixels in from the item's left edge, at its vertical centre.
        const QRect r = l->visualItemRect(l->item(linha));
        // The check box sits at the left of the item.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
    }
};

TEST_F(Seletores, StatusOkDevolveMarcadosECancelaDevolveOQueRecebeu)
{
    // Each case gives the current selection as a quoted list and the rows to click. It then gives
    // OK or Cancel, the expected result and which rows should start checked.
    struct Caso {
        const char* atual;
        QList<int> clica;
        bool ok;
        const char* esperado;
        QList<bool> preMarcados;
    };
    // A click toggles a row, so clicking a pre-checked 004 unchecks it and OK returns an empty
    // text. Cancel returns the text received even after a click.
    const Caso casos[] = {
        {"", {0, 1}, true, "'001','004'", {false, false, false}},
        {"'010'", {}, true, "'010'", {false, false, true}},
        {"'010'", {0}, false, "'010'", {false, false, true}},
        {"'004'", {1}, true, "", {false, true, false}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.atual);
        TGravadorMensagens mensagens;
        QList<bool> preMarcados;
        // This runs when the dialog opens. It records the check states before any click, so the
        // pre-marking of the current selection can be checked.
        mensagens.aoAbrirDialogo = [&](QDialog* d) {
            auto* s = qobject_cast<TFSeleStatus*>(d);
            s->show();
            for (int i = 0; i < s->ListStatus->count(); ++i)
                preMarcados << (s->ListStatus->item(i)->checkState() == Qt::Checked);
            for (int linha : c.clica)
                Marca(s->ListStatus, linha);
            QTest::mouseClick(c.ok ? s->BtOk : s->BtCancela, Qt::LeftButton);
        };
        TFSeleStatus dlg;
        // The starting value "lixo" shows that every path overwrites the result.
        QString resultado = QStringLiteral("lixo");
        dlg.SelecionarStatus(FLocalizaConexao(QStringLiteral("ZeZidivud")), QString::fromLatin1(c.atual), resultado);
        EXPECT_EQ(resultado, QString::fromLatin1(c.esperado));
        EXPECT_EQ(preMarcados, c.preMarcados);
    }
}

TEST_F(Seletores, StatusSemLinhas)
{
    // With no statuses, the only message is the one shown and no dialog is opened. The result
    // comes back empty even though "'001'" was passed in.
    Executa(QStringLiteral("delete from CLASCLI"));
    TGravadorMensagens mensagens;
    TFSeleStatus dlg;
    QString resultado;
    dlg.SelecionarStatus(FLocalizaConexao(QStringLiteral("ZeZidivud")), QStringLiteral("'001'"), resultado);
    EXPECT_EQ(resultado, QString());
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Não existem status a selecionar !")});
    EXPECT_TRUE(mensagens.dialogos.isEmpty());
}

TEST_F(Seletores, GruposNaOrdemEscolhida)
{
    struct Caso {
        const char* atual;
        bool ok;
        const char* esperado;
    };
    // The result joins codes with "/" in the order they were chosen: the current "07", then 03 by
    // Space, then 01 by double-click. Cancel returns the current value, and an empty current value
    // gives "03/01".
    const Caso casos[] = {{"07", true, "07/03/01"}, {"07", false, "07"}, {"", true, "03/01"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ok);
        TGravadorMensagens mensagens;
        mensagens.aoAbrirDialogo = [&](QDialog* d) {
            auto* g = qobject_cast<TFDlgListaGruProd*>(d);
            g->show();
            QTableWidget* grade = g->GridGrupos;
            grade->setFocus();
            // Space on 03, then a double-click on 01.
            grade->setCurrentCell(1, 1);
            QTest::keyClick(grade, Qt::Key_Space);
            const QRect r = grade->visualItemRect(grade->item(0, 1));
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseClick(c.ok ? g->BtOk : g->BtCancela, Qt::LeftButton);
        };
        EXPECT_EQ(SelecionarGruposProduto(QString::fromLatin1(c.atual)), QString::fromLatin1(c.esperado));
    }
}
