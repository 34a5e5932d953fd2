// Prescription numbers of controlled products: the list refreshed from the
// sale's rows, the dialog driven as the salesperson drives it, and the
// PEDIDOIRECEITUARIO rows written for the order.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "sales/items/receituario/ControleReceituario.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Each test starts from the base fixture's database plus four products. Only products with
// CONTROLERECEITUARIO 'S' are expected in the prescription list.
class ControleReceituario : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Products 000001 to 000003 get 'S' and 000004 gets 'N'. Every test below leans on this
        // split: 000004 never reaches the list.
        for (const char* p : {"000001", "000002", "000003", "000004"}) {
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values (:P1, :P2)"),
                    {QString::fromLatin1(p), QStringLiteral("REMEDIO ") + QString::fromLatin1(p)});
            // 000004 is sold freely.
            Executa(QStringLiteral("insert into PRODUTODETALHE (CODPROD, CONTROLERECEITUARIO) values (:P1, :P2)"),
                    {QString::fromLatin1(p), QString::fromLatin1(p) == QLatin1String("000004") ? QStringLiteral("N")
                                                                                            : QStringLiteral("S")});
        }
    }
    // Builds sale items from "code grade" strings. The first six characters are the product code,
    // and the text after position 7 is the grade, or "0000" when there is none. For example,
    // "000001 0002" gives code 000001 and grade 0002, while "000004" gives grade 0000. The
    // description matches the one SetUp stored.
    static QVector<TItemReceituario> Itens(std::initializer_list<const char*> produtos)
    {
        QVector<TItemReceituario> r;
        for (const char* p : produtos) {
            const QString s = QString::fromLatin1(p);
            r.append({s.left(6), s.size() > 7 ? s.mid(7) : QStringLiteral("0000"), QStringLiteral("REMEDIO ") + s.left(6)});
        }
        return r;
    }
    // Runs the dialog with passos acting in it; answers its result.
    bool Informa(TListaReceituarios& lista, const std::function<void(TFControleReceituario&)>& passos, int* aberturas = nullptr)
    {
        // The steps run from the hook called when a dialog opens. So they act while
        // FInformaReceituarios is still waiting for the dialog's answer.
        TGravadorMensagens mensagens;
        mensagens.aoAbrirDialogo = [&](QDialog* d) {
            auto* f = qobject_cast<TFControleReceituario*>(d);
            // A dialog of any other type stops the test here instead of running the steps on the
            // wrong form.
            ASSERT_NE(f, nullptr);
            // Counting openings lets a test prove the dialog never appeared, since the result
            // alone would not tell.
            if (aberturas)
                ++*aberturas;
            // The dialog is shown before the steps so that focus and simulated clicks reach
            // visible widgets.
            f->show();
            passos(*f);
        };
        TFControleReceituario dialogo;
        return dialogo.FInformaReceituarios(lista);
    }
    // Types into a number field and ends with Return, the key that makes the dialog act on the row
    // as the salesperson would.
    static void Digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Gives "code=number" pairs joined by ';' in list order. A row with no number shows as
    // "000001=", so blank rows stay visible in comparisons.
    static QString Numeros(const TListaReceituarios& l)
    {
        QStringList r;
        for (int i = 0; i < l.Count(); ++i)
            r << l.GetItem(i).CodProd + QLatin1Char('=') + l.GetItem(i).Receituario;
        return r.join(QLatin1Char(';'));
    }
};

} // namespace

TEST_F(ControleReceituario, RepeteNumeroEConfirma)
{
    TListaReceituarios lista;
    // Four sale items go in, with 000003 after the uncontrolled 000004. The list keeps only the
    // three controlled products, with 000003 third.
    PAtualizaListaReceituarios(ZeZidivud.get(), lista, Itens({"000001", "000002", "000004", "000003"}), false,
                               QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000010"));
    ASSERT_EQ(Numeros(lista), QStringLiteral("000001=;000002=;000003="));
    // Row 2 is given a number beforehand to show that repeating does not overwrite a row that
    // already has one.
    lista.GetItem(2).Receituario = QStringLiteral("555");
    QString foco;
    const bool ok = Informa(lista, [&](TFControleReceituario& f) {
        // Clicks near the left edge of the repeat check box, vertically centred, to tick it.
        QTest::mouseClick(f.CbRepete, Qt::LeftButton, {}, QPoint(4, f.CbRepete->height() / 2));
        Digita(f.Numero(0), QStringLiteral("1234567890"));
        // Focus is read right after Return, before the click on OK can move it.
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        QTest::mouseClick(f.BtOK, Qt::LeftButton);
    });
    EXPECT_TRUE(ok);
    // With repeat on, the number typed in row 0 fills the blank row 1. Focus then ends on the
    // third row's field, whose 555 is kept.
    EXPECT_EQ(foco, QStringLiteral("Receituario2"));
    EXPECT_EQ(Numeros(lista), QStringLiteral("000001=1234567890;000002=1234567890;000003=555"));
}

TEST_F(ControleReceituario, LinhaEmBrancoSairELimpar)
{
    // Each case runs on a freshly refreshed three-product list. It holds the steps, the expected
    // answer of the dialog, and the list it must leave.
    struct Caso {
        const char* nome;
        std::function<void(TFControleReceituario&)> passos;
        bool resultado;
        const char* depois;
    } casos[] = {
        {"linha em branco",
         [](TFControleReceituario& f) {
             f.Numero(0)->setFocus();
             QTest::keyClicks(f.Numero(0), QStringLiteral("11"));
             f.Numero(1)->setFocus();
             QTest::keyClicks(f.Numero(1), QStringLiteral("22"));
             // OK is clicked with the third row blank and no Return typed. The dialog answers
             // false, yet the numbers 11 and 22 are kept in the list.
             QTest::mouseClick(f.BtOK, Qt::LeftButton);
         },
         false, "000001=11;000002=22"},
        {"sair",
         [](TFControleReceituario& f) {
             f.Numero(0)->setFocus();
             QTest::keyClicks(f.Numero(0), QStringLiteral("99"));
             // Sair answers false and discards the typed 99, so every row stays blank.
             QTest::mouseClick(f.BtSair, Qt::LeftButton);
         },
         false, "000001=;000002=;000003="},
        {"letras recusadas e limpar",
         [](TFControleReceituario& f) {
             f.Numero(0)->setFocus();
             // Letters are refused in the number field. Limpar then clears it before each row gets
             // 7, and OK answers true.
             QTest::keyClicks(f.Numero(0), QStringLiteral("a1b2"));
             QTest::mouseClick(f.BtLimpar, Qt::LeftButton);
             for (int r = 0; r < 3; ++r) {
                 f.Numero(r)->setFocus();
                 QTest::keyClicks(f.Numero(r), QStringLiteral("7"));
             }
             QTest::mouseClick(f.BtOK, Qt::LeftButton);
         },
         true, "000001=7;000002=7;000003=7"},
    };
    for (const Caso& c : casos) {
        // Names the case in any failure message, since all cases share the same assertions.
        SCOPED_TRACE(c.nome);
        TListaReceituarios lista;
        PAtualizaListaReceituarios(ZeZidivud.get(), lista, Itens({"000001", "000002", "000003"}), false,
                                   QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000010"));
        EXPECT_EQ(Informa(lista, c.passos), c.resultado);
        EXPECT_EQ(Numeros(lista), QString::fromLatin1(c.depois));
    }
    // After the blank row the next save shows it again with the kept numbers.
    TListaReceituarios lista;
    // The list starts as the blank-row case left it. The refresh keeps 11 and 22 and adds 000003
    // with no number.
    lista.Add(QStringLiteral("000001"), QStringLiteral("REMEDIO 000001"), QStringLiteral("11"));
    lista.Add(QStringLiteral("000002"), QStringLiteral("REMEDIO 000002"), QStringLiteral("22"));
    PAtualizaListaReceituarios(ZeZidivud.get(), lista, Itens({"000001", "000002", "000003"}), false, QStringLiteral("01"),
                               QStringLiteral("55"), QStringLiteral("00000010"));
    QStringList mostrados;
    Informa(lista, [&](TFControleReceituario& f) {
        // Reads column 0 of the grid (the product code) together with that row's number field.
        for (int r = 0; r < f.GridProdutos->rowCount(); ++r)
            mostrados << f.GridProdutos->item(r, 0)->text() + QLatin1Char('=') + f.Numero(r)->text();
        QTest::mouseClick(f.BtSair, Qt::LeftButton);
    });
    EXPECT_EQ(mostrados, (QStringList{QStringLiteral("000001=11"), QStringLiteral("000002=22"), QStringLiteral("000003=")}));
}

TEST_F(ControleReceituario, GradesDeUmProdutoEGravacao)
{
    // A sale without controlled products never shows the dialog.
    TListaReceituarios vazia;
    // The only item is uncontrolled, so the list stays empty. FInformaReceituarios then answers
    // true without opening the dialog, which the opening count of zero proves.
    PAtualizaListaReceituarios(ZeZidivud.get(), vazia, Itens({"000004"}), false, QStringLiteral("01"), QStringLiteral("55"),
                               QStringLiteral("00000010"));
    int aberturas = 0;
    EXPECT_TRUE(Informa(vazia, [](TFControleReceituario&) {}, &aberturas));
    EXPECT_EQ(aberturas, 0);

    // The same controlled product in two grades, plus an uncontrolled one. The dialog shows a
    // single row for 000001.
    const QVector<TItemReceituario> itens = Itens({"000001 0001", "000001 0002", "000004"});
    TListaReceituarios lista;
    PAtualizaListaReceituarios(ZeZidivud.get(), lista, itens, false, QStringLiteral("01"), QStringLiteral("55"),
                               QStringLiteral("00000010"));
    int linhas = 0;
    EXPECT_TRUE(Informa(lista, [&](TFControleReceituario& f) {
        linhas = f.GridProdutos->rowCount();
        Digita(f.Numero(0), QStringLiteral("4242"));
        QTest::mouseClick(f.BtOK, Qt::LeftButton);
    }));
    EXPECT_EQ(linhas, 1);
    // The test opens and commits the transaction around PGravaReceituarios.
    ZeZidivud->StartTransaction();
    // One PEDIDOIRECEITUARIO row is written per grade of the controlled product, each with the
    // product's number 4242.
    PGravaReceituarios(ZeZidivud.get(), lista, itens, QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000010"));
    ZeZidivud->Commit();
    EXPECT_EQ(Valor(QStringLiteral("select list(C, ';') from (select trim(CODPROD) || '/' || CODGRADE || '=' || NUMRECEITUARIO "
                                   "as C from PEDIDOIRECEITUARIO where CODPEDIDO = '00000010' order by 1)")).toString(),
              QStringLiteral("000001/0001=4242;000001/0002=4242"));

    // Altering the order: the stored number comes back; a product that left
    // the sale leaves the list.
    TListaReceituarios alteracao;
    // The flag set to true reads the stored numbers of order 00000010. So 000001 comes back with
    // 4242, and the new 000002 arrives blank.
    PAtualizaListaReceituarios(ZeZidivud.get(), alteracao, Itens({"000001 0002", "000002"}), true, QStringLiteral("01"),
                               QStringLiteral("55"), QStringLiteral("00000010"));
    EXPECT_EQ(Numeros(alteracao), QStringLiteral("000001=4242;000002="));
    // Refreshing the same list with 000001 gone from the sale removes its row.
    PAtualizaListaReceituarios(ZeZidivud.get(), alteracao, Itens({"000002"}), true, QStringLiteral("01"),
                               QStringLiteral("55"), QStringLiteral("00000010"));
    EXPECT_EQ(Numeros(alteracao), QStringLiteral("000002="));
}
