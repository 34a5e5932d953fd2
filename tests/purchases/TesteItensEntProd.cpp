// The item summary of an entered invoice (values, the entry screen's IPI,
// order, choice, size kept) and the items of a sale invoice goods come back
// from.
#include "CadastroTeste.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "core/pesquisa/ConfPesquisa.h"
#include "purchases/dialogs/ItensEntProd.h"
#include "purchases/entry/GravaEntProd.h"

#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>

namespace {

// Fixture that fills one entered invoice (company 01, invoice 4711, supplier 000012) with three
// item rows for two products, so the item summary has rows to merge, format and sort.
class ItensEntProd : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Preferences go to the temporary folder, so the window width saved by the first test is
        // read back from there; TearDown clears the path again.
        PastaPreferencias() = PastaTemporaria();
        // Quantities show with 3 decimals and values with 4, which gives the "5,000" and "10,0000"
        // texts expected in the grid; the price decimals of 1 drive the rounding in the
        // origin-document test.
        Executa(QStringLiteral("update PARAFAT set DECIMAISQTDEENT = 3, DECIMAISVLRENT = 4, DECIMAISPRECODIGNF = 1"));
        for (const char* p : {"'000101', 'PARAFUSO', 'R-1'", "'000202', 'ARRUELA', 'R-2'"})
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, REFERENCIA) values (%1)")
                        .arg(QLatin1String(p)));
        // 000202 typed first; 000101 in two grade rows of one line.
        const struct {
            const char* prod;
            const char* grade;
            double qtde;
            int seq;
        } itens[] = {{"000202", "0000", 5, 1}, {"000101", "0001", 2, 2}, {"000101", "0002", 3, 2}};
        for (const auto& i : itens)
            Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, "
                                   "QUANTIDADE, PRECONF, DESCVLR, DESCPERC, ALIQIPI, ALIQICM, BASEICM, TIPOFISC, "
                                   "LUCROSUBSTRIB, SEQUENCIADIGITACAO) values ('01', '4711', '000012', :P1, :P2, :P3, "
                                   "10, 0.5, 10, 10, 18, 100, '1', 40, :P4)"),
                    {QString::fromLatin1(i.prod), QString::fromLatin1(i.grade), i.qtde, i.seq});
    }
    void TearDown() override
    {
        PastaPreferencias().clear();
        CadastroTeste::TearDown();
    }
    // Shows the summary for the given invoice and returns the code it hands back; the action runs
    // inside the recorder's hook while the dialog is open, and it is the action that closes it. An
    // ASSERT inside the hook leaves only the lambda, not the test.
    QString Mostra(const std::function<void(TTelaTeste<TFItensEntProd>&)>& acao, const char* nf = "4711")
    {
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            TTelaTeste<TFItensEntProd> t;
            t.f = qobject_cast<TFItensEntProd*>(d);
            ASSERT_NE(t.f, nullptr);
            acao(t);
        };
        return TFItensEntProd::PMostraItens(QStringLiteral("01"), QStringLiteral("000012"), QString::fromLatin1(nf),
                                            ZeZidivud.get());
    }
    // Reads every column of one grid row as text; each cell must exist, since item() is
    // dereferenced without a check.
    static QStringList Linha(TTelaTeste<TFItensEntProd>& t, int l)
    {
        QStringList r;
        for (int c = 0; c < t.f->GridNfEntrI->columnCount(); ++c)
            r << t.f->GridNfEntrI->item(l, c)->text();
        return r;
    }
    // Records message boxes and opened dialogs; its aoAbrirDialogo hook is how each test drives
    // the modal windows.
    TGravadorMensagens m_msgs;
};

TEST_F(ItensEntProd, LinhasValoresIpiDaEntradaOrdemEEscolha)
{
    // The same screen is checked with the discount counted in the IPI and left out of it; only the
    // case without the discount pins the text, while both require the grid to match whatever
    // FIpiItem gives for the same values.
    for (bool descontoIpi : {false, true}) {
        SCOPED_TRACE(descontoIpi ? "desconto conta no IPI" : "desconto fora do IPI");
        Executa(QStringLiteral("update PARANF set CONSIDERADESCONTOIPI = :P1"),
                {descontoIpi ? QStringLiteral("S") : QStringLiteral("N")});
        TItemEntProd item;
        item.Quantidade = 5;
        item.PrecoNf = 10;
        item.DescVlr = 0.5;
        item.AliqIpi = 10;
        // The expected IPI cell is FIpiItem's result for row 0's values (quantity 5, price 10,
        // value discount 0.5, rate 10), written in Brazilian Portuguese with 6 decimals.
        const QString ipi = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(FIpiItem(item, 10, descontoIpi),
                                                                                   'f', 6);
        if (!descontoIpi)
            EXPECT_EQ(ipi, QStringLiteral("4,500000"));
        const QString codigo = Mostra([&](TTelaTeste<TFItensEntProd>& t) {
            ASSERT_EQ(t.f->GridNfEntrI->rowCount(), 2);
            EXPECT_EQ(Linha(t, 0), (QStringList{"000202", "R-2", "ARRUELA", "5,000", "10,0000", "50,0000", "0,5000",
                                                "10,00", ipi, "18,000000", "100,000000", "1", "40,00"}));
            // The two grade rows of 000101 make one line of 5.
            EXPECT_EQ(Linha(t, 1).mid(0, 4), (QStringList{"000101", "R-1", "PARAFUSO", "5,000"}));
            // Sorting by code puts 000101 first; sorting by description puts ARRUELA (000202)
            // before PARAFUSO.
            t.Escolhe("RbCodigo");
            EXPECT_EQ(t.f->GridNfEntrI->item(0, 0)->text(), QStringLiteral("000101"));
            t.Escolhe("RbDescricao");
            EXPECT_EQ(t.f->GridNfEntrI->item(0, 0)->text(), QStringLiteral("000202"));
            EXPECT_TRUE(t.f->isVisible());
            t.f->GridNfEntrI->setFocus();
            // After the description sort row 0 is 000202, so one Down moves to 000101 and Enter
            // hands back that code.
            QTest::keyClick(t.f->GridNfEntrI, Qt::Key_Down);
            t.Enter();
        });
        EXPECT_EQ(codigo, QStringLiteral("000101"));
    }
    // Escape and Sair leave without a code; the size is kept.
    EXPECT_TRUE(Mostra([](TTelaTeste<TFItensEntProd>& t) {
                    t.f->resize(900, 500);
                    t.Tecla(Qt::Key_Escape);
                }).isEmpty());
    EXPECT_TRUE(Mostra([](TTelaTeste<TFItensEntProd>& t) { t.Clica("BtSair"); }).isEmpty());
    // The width set before Escape is read back from the preferences file, so closing without a
    // choice still saves the size.
    QSettings ini(ArquivoPreferencias(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("FItensEntProd/Width")).toInt(), 900);
    // An invoice without items: the notice, no window.
    m_msgs.registros.clear();
    m_msgs.dialogos.clear();
    EXPECT_TRUE(Mostra([](TTelaTeste<TFItensEntProd>&) {}, "9999").isEmpty());
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não existem itens a serem exibidos nesta nota fiscal.")});
    EXPECT_TRUE(m_msgs.dialogos.isEmpty());
}

TEST_F(ItensEntProd, ItensDoDocumentoDeOrigemArredondadosComDuasCasas)
{
    // One sale item: 2.3456 rounds to 2.346 and shows as 2,35; 7.25 rounds to 7.3 under the price
    // decimals of 1 and shows as 7,30.
    Executa(QStringLiteral("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, QUANTIDADE, PRECOUNIT) values "
                           "('01', '00000123', '1', 1, '000101', 2.3456, 7.25)"));
    QStringList linha;
    QString rotulo;
    // The origin-document window is reached through findChild by object name, reading row 0 and
    // the label before closing it with Escape.
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* g = d->findChild<QTableWidget*>(QStringLiteral("GridItensDocOrigem"));
        for (int c = 0; c < g->columnCount(); ++c)
            linha << g->item(0, c)->text();
        rotulo = d->findChild<QLabel*>(QStringLiteral("LbItens"))->text();
        QTest::keyClick(d, Qt::Key_Escape);
    };
    TFItensDocOrigem::PMostraItens(QStringLiteral("01"), QStringLiteral("00000123"), ZeZidivud.get());
    // Quantity to 3 decimals, price to 1, both shown with 2.
    EXPECT_EQ(linha, (QStringList{"000101", "PARAFUSO", "2,35", "7,30"}));
    EXPECT_EQ(rotulo, QStringLiteral("Itens - Doc. Origem Nº 00000123"));
    m_msgs.dialogos.clear();
    // registros is not cleared here, so the single expected notice also shows that the first
    // showing recorded no message.
    TFItensDocOrigem::PMostraItens(QStringLiteral("01"), QStringLiteral("00000999"), ZeZidivud.get());
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O Documento escolhido não possui itens para ser listados.")});
    EXPECT_TRUE(m_msgs.dialogos.isEmpty());
}

} // namespace
