// The strapping tables driven as a user: a geometry with three heights, the
// lookup the dips use, a repeated geometry, a failed save that keeps the
// stored rows, and the printout in four column pairs.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "fuel/reports/RegistroFuelReports.h"
#include "fuel/shifts/TabelaMedicao.h"
#include "printing/RegistroPrinting.h"

#include <QPushButton>
#include <QTableWidget>

using TelaTabela = TTelaTeste<TFTabelaMedicao>;

// Each test drives the strapping-table form over the same tank geometry used by the dips: 15,000 /
// 2.54 / 6.12.
class TabelaMedicao : public CadastroTeste
{
protected:
    // Keys capacity, diameter and length in that order, each followed by Enter, with comma
    // decimals as typed in the form.
    static void Geometria(TelaTabela& t, const char* capacidade = "15000")
    {
        t.Preenche("Capacidade", QString::fromLatin1(capacidade));
        t.Enter();
        t.Preenche("Diametro", QStringLiteral("2,54"));
        t.Enter();
        t.Preenche("Comprimento", QStringLiteral("6,12"));
        t.Enter();
    }
    // Types the litres of the current row and presses Enter, as the user does.
    static void Litros(TelaTabela& t, const QString& texto)
    {
        // Column 1 holds the litres: PesquisaDasGeometrias reads "100,000" from it.
        QTableWidget* g = t.f->GridTabela;
        const QModelIndex celula = g->model()->index(g->currentRow(), 1);
        // The click targets the current row's litres cell, and keys go to whatever widget then
        // holds the focus.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celula).center());
        for (const QChar ch : texto)
            QTest::keyClick(t.Foco(), ch.toLatin1());
        QTest::keyClick(t.Foco(), Qt::Key_Return);
        // Events are processed twice, so that events posted while the first pass is handled also
        // run before the caller checks the grid.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Returns every stored row as "capacity/diameter/length/height=litres", ordered by height and
    // joined by '|'. The result is empty when the table has no rows.
    QString Linhas()
    {
        QStringList r;
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select CAPACIDADE, DIAMETRO, COMPRIMENTO, ALTURA, LITRAGEM from TABELAMEDICAO order by ALTURA"));
        q.Open();
        for (; !q.Eof(); q.Next())
            r << QStringLiteral("%1/%2/%3/%4=%5")
                     .arg(q.FieldByName(QStringLiteral("CAPACIDADE")).AsFloat())
                     .arg(q.FieldByName(QStringLiteral("DIAMETRO")).AsFloat())
                     .arg(q.FieldByName(QStringLiteral("COMPRIMENTO")).AsFloat())
                     .arg(q.FieldByName(QStringLiteral("ALTURA")).AsString())
                     .arg(q.FieldByName(QStringLiteral("LITRAGEM")).AsFloat());
        return r.join(QLatin1Char('|'));
    }
};

TEST_F(TabelaMedicao, InclusaoConsultaDaLitragemERepeticao)
{
    TGravadorMensagens mensagens;
    TelaTabela t;
    t.f = new TFTabelaMedicao;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Geometria(t);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    // Comma, dot and whole-number input are all accepted. Each Return leaves a new empty row, so
    // three entries give four rows.
    for (const char* v : {"120,5", "340.25", "630"})
        Litros(t, QString::fromLatin1(v));
    EXPECT_EQ(t.f->GridTabela->rowCount(), 4);
    t.Tecla(Qt::Key_F9);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // The heights are stored as '001', '002', '003', numbered by row order.
    EXPECT_EQ(Linhas(), QStringLiteral("15000/2.54/6.12/001=120.5|15000/2.54/6.12/002=340.25|15000/2.54/6.12/003=630"));
    // The dips' lookup: exact heights of the exact geometry.
    struct Caso {
        double capacidade;
        const char* altura;
        double litros;
    };
    // "2" and "002" find the same row, so the height is padded before the lookup. Height 4 and a
    // capacity of 15000.5 find nothing, so only an exact geometry and height match. value_or(-1)
    // turns "not found" into -1 for the comparison.
    for (const Caso& c : {Caso{15000, "2", 340.25}, Caso{15000, "002", 340.25}, Caso{15000, "4", -1}, Caso{15000.5, "2", -1}}) {
        const auto v = FLitragemTabela(ZeZidivud.get(), c.capacidade, 2.54, 6.12, QString::fromLatin1(c.altura));
        EXPECT_EQ(v.value_or(-1), c.litros) << c.altura;
    }
    // The same geometry again.
    Geometria(t);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Já existe uma tabela cadastrada com estes dados !")});
    t.f->close();
}

// Another station holds a new height of the table: the altered save fails
// and the three stored heights stay.
TEST_F(TabelaMedicao, FalhaAoGravarMantemATabela)
{
    // The three stored heights, with 100, 200 and 300 L.
    for (int i = 1; i <= 3; ++i)
        Executa(QStringLiteral("insert into TABELAMEDICAO (CAPACIDADE, DIAMETRO, COMPRIMENTO, ALTURA, LITRAGEM) values "
                               "(15000, 2.54, 6.12, :P1, :P2)"),
                {QStringLiteral("00%1").arg(i), i * 100.0});
    TGravadorMensagens mensagens;
    TelaTabela t;
    t.f = new TFTabelaMedicao;
    t.f->show();
    // F3 with the geometry loads the three stored rows for alteration.
    t.Tecla(Qt::Key_F3);
    Geometria(t);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    ASSERT_EQ(t.f->GridTabela->rowCount(), 3);
    // A row is inserted after the third one and given 400 L, so the save must write a fourth
    // height.
    t.f->GridTabela->setCurrentCell(2, 1);
    QTest::keyClick(t.f->GridTabela, Qt::Key_Insert);
    QCoreApplication::processEvents();
    Litros(t, QStringLiteral("400"));
    // With zero lock wait, the other connection's uncommitted row at height '004' makes the save
    // fail at once. It is the height the new fourth row would take.
    const int espera = DefineEsperaTrava(0);
    zeZidivudFinanceiro->StartTransaction();
    {
        TQueryBdeDbExpress q(zeZidivudFinanceiro.get());
        q.SQL().SetText(QStringLiteral("insert into TABELAMEDICAO (CAPACIDADE, DIAMETRO, COMPRIMENTO, ALTURA, LITRAGEM) values "
                                       "(15000, 2.54, 6.12, '004', 1)"));
        q.ExecSQL();
    }
    t.Tecla(Qt::Key_F9);
    zeZidivudFinanceiro->Rollback();
    DefineEsperaTrava(espera);
    // The failure raises exactly one message, and it is an error.
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros.at(0).tipo, TTipoMensagem::Erro);
    // The stored rows are untouched: the failed save neither deleted them nor changed their
    // litres.
    EXPECT_EQ(Linhas(), QStringLiteral("15000/2.54/6.12/001=100|15000/2.54/6.12/002=200|15000/2.54/6.12/003=300"));
    t.f->close();
}

// Nine heights print ten lines, the heights in the first pair, zeros in the others.
TEST_F(TabelaMedicao, ImpressaoEmQuatroPares)
{
    // Nine heights, '001' to '009', with 10 to 90 L.
    for (int i = 1; i <= 9; ++i)
        Executa(QStringLiteral("insert into TABELAMEDICAO (CAPACIDADE, DIAMETRO, COMPRIMENTO, ALTURA, LITRAGEM) values "
                               "(15000, 2.54, 6.12, :P1, :P2)"),
                {QStringLiteral("00%1").arg(i), i * 10.0});
    FormRegistry registro;
    registerPrintingForms(registro);
    registerFuelReportsForms(registro);
    // Printing and fuel-report forms are registered, and the FTabelaM listing is sent where
    // Listagem() reads it back.
    ListagemEmArquivo(QStringLiteral("FTabelaM"));
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaTabela t;
    t.f = new TFTabelaMedicao;
    t.f->show();
    // F7 prints the table of the geometry keyed next. Every dialog that opens gets its BtImprimir
    // pressed.
    t.Tecla(Qt::Key_F7);
    Geometria(t);
    const QByteArray saida = Listagem();
    // One column pair as printed when both height and litres are 0: three decimals with a comma.
    const QByteArray zero = "     0,000          0,000";
    // The ninth line carries height 9 and 90 L in the first pair, with empty pairs in the other
    // three.
    const QByteArray nove = "     9,000         90,000  |   " + zero + "  |   " + zero + "  |   " + zero;
    const QByteArray dez = zero + "  |   " + zero + "  |   " + zero + "  |   " + zero;
    EXPECT_TRUE(saida.contains(nove)) << saida.toStdString();
    EXPECT_TRUE(saida.contains(dez)) << saida.toStdString();
    // Data lines are those with the pair separator, leaving out the header and the rule line.
    int linhas = 0;
    for (const QByteArray& l : saida.split('\n'))
        if (l.contains("  |   ") && !l.contains("ALTURA") && !l.contains("----"))
            ++linhas;
    EXPECT_EQ(linhas, 10);
    // The tank's measures head the table.
    for (const char* medida : {"CAPACIDADE........: ", "DIAMETRO..........: ", "COMPRIMENTO.......: "})
        EXPECT_TRUE(saida.contains(medida)) << medida;
    t.f->close();
}

// F8 lists the geometries; the chosen one is shown and Próximo wraps.
TEST_F(TabelaMedicao, PesquisaDasGeometrias)
{
    // Two geometries, capacity 15,000 and 20,000, each with a single height of 100 and 200 L.
    for (const char* g : {"15000|1", "20000|2"}) {
        const QStringList p = QString::fromLatin1(g).split(QLatin1Char('|'));
        Executa(QStringLiteral("insert into TABELAMEDICAO (CAPACIDADE, DIAMETRO, COMPRIMENTO, ALTURA, LITRAGEM) values "
                               "(:P1, 2.54, 6.12, '001', :P2)"),
                {p[0].toDouble(), p[1].toDouble() * 100});
    }
    TGravadorMensagens mensagens;
    TelaTabela t;
    t.f = new TFTabelaMedicao;
    t.f->show();
    t.Tecla(Qt::Key_F8);
    // One search row per geometry. Enter shows the first, 15,000, with its litres in the grid.
    ASSERT_EQ(t.f->GridPesq->rowCount(), 2);
    t.Enter();
    EXPECT_DOUBLE_EQ(t.f->Capacidade->Valor(), 15000);
    EXPECT_EQ(t.f->GridTabela->item(0, 1)->text(), QStringLiteral("100,000"));
    t.Clica("BtProx");
    EXPECT_DOUBLE_EQ(t.f->Capacidade->Valor(), 20000);
    // Próximo from the last geometry wraps back to the first.
    t.Clica("BtProx");
    EXPECT_DOUBLE_EQ(t.f->Capacidade->Valor(), 15000);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}
