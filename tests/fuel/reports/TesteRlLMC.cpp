// The fuel movement book of one worked day: two tanks of GASOLINA, one
// invoice, two closings of three nozzles and the dips of both days.
#include "CadastroTeste.h"
#include "ExemplosBase.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "fuel/reports/RegistroFuelReports.h"
#include "fuel/reports/RlLMC.h"
#include "printing/RegistroPrinting.h"

#include <QDialog>
#include <QPushButton>

using TelaLmc = TTelaTeste<TFRlLMC>;

// Fixture for the fuel movement book of 2026-03-10 for product 000010. Branch 01 has two tanks;
// three nozzles have two shift closings each; one invoice brings 5000; and there are dips of the
// 9th and the 10th. Branch 02's tank 01/01 is inserted too and must not enter the book.
class LivroLmc : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        FormRegistry registro;
        registerPrintingForms(registro);
        registerFuelReportsForms(registro);
        LoginContext().GrupoCombustivel = QStringLiteral("001");
        // The branch name is set before any book screen is built.
        LoginContext().NomeFilial = QStringLiteral("POSTO CENTRAL");
        // Sends the FRlLmc listing to a file, read back by Listagem().
        ListagemEmArquivo(QStringLiteral("FRlLmc"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000010', 'GASOLINA', '001')"));
        for (const char* t : {"01|01/01", "01|01/02", "02|01/01"}) {
            const QStringList p = QString::fromLatin1(t).split(QLatin1Char('|'));
            Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, NUMBICOS, CODPROD) values "
                                   "(:P1, :P2, 'TANQUE', 5, '000010')"),
                    {p[0], p[1]});
        }
        // Nozzles 01/01 and 01/02 draw from tank 01/01, and nozzle 01/03 from tank 01/02.
        for (const char* b : {"01/01|01/01", "01/02|01/01", "01/03|01/02"}) {
            const QStringList p = QString::fromLatin1(b).split(QLatin1Char('|'));
            Executa(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO) values ('01', :P1, :P2, 'BICO')"),
                    {p[0], p[1]});
        }
        // Dips: the evening before and the evening of the day.
        for (const char* m : {"01/01|2026-03-09|12500", "01/02|2026-03-09|8300", "01/01|2026-03-10|8930",
                              "01/02|2026-03-10|10950"}) {
            // Opening stock comes from the dips of the 9th: 12500 + 8300 = 20800. The closing
            // stock is 8930 + 10950 = 19880.
            const QStringList p = QString::fromLatin1(m).split(QLatin1Char('|'));
            Executa(QStringLiteral("insert into MEDFISICA (CODEMPRESA, CODTANQUE, DTMEDICAO, CODTURNO, HRMEDICAO, LTMEDICAO) "
                                   "values ('01', :P1, :P2, '00', '22:00', :P3)"),
                    {p[0], p[1], p[2].toDouble()});
        }
        // The CDOPERC examples are cleared before inserting operation 001, which the invoice below
        // uses.
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, ATUALEST) values ('001', 'COMPRA', 'S')"));
        Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_ENTRADA, CODOPER) values "
                               "('01', '000001', '0004567', '2026-03-10', '001')"));
        // Grade 0102 is printed as tank 01/02 on the invoice line. Available volume is 20800 +
        // 5000 = 25800.
        Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, QUANTIDADE) values "
                               "('01', '0004567', '000001', '000010', '0102', 5000)"));
        // ++n numbers the two closings 1 and 2, so NUMORD and CODFECHAMENTO come out as 0000000001
        // and 0000000002.
        int n = 0;
        for (const char* turno : {"01", "02"})
            Executa(QStringLiteral("insert into FECHAMC (CODEMPRESA, DTENCERRA, CODTURNO, NUMORD, CODFECHAMENTO) values "
                                   "('01', '2026-03-10', :P1, :P2, :P3)"),
                    {QString::fromLatin1(turno), QStringLiteral("000000000%1").arg(++n), QStringLiteral("000000000%1").arg(n)});
        // One nozzle reading per shift; saida is final - inicial - afericao, as in 151200 - 150000
        // - 20 = 1180.
        struct Leitura {
            const char* turno;
            const char* bico;
            double inicial, final_, afericao, saida;
        };
        // Over the day: nozzle 01/01 gives 152000 - 150000 - 20 = 1980, 01/02 gives 1600, and
        // 01/03 gives 2300, for 5880 sold.
        for (const Leitura& l : {Leitura{"01", "01/01", 150000, 151200, 20, 1180}, Leitura{"02", "01/01", 151200, 152000, 0, 800},
                                 Leitura{"01", "01/02", 80000, 80950, 0, 950}, Leitura{"02", "01/02", 80950, 81600, 0, 650},
                                 Leitura{"01", "01/03", 40000, 41500, 0, 1500}, Leitura{"02", "01/03", 41500, 42300, 0, 800}})
            Executa(QStringLiteral("insert into FECHAMI (CODEMPRESA, DTENCERRA, CODTURNO, CODBICO, INICIAL, FINAL, AFERICAO, SAIDA, "
                                   "PRECOBOMBA, VLRDESC) values ('01', '2026-03-10', :P1, :P2, :P3, :P4, :P5, :P6, 5.89, 0)"),
                    {QString::fromLatin1(l.turno), QString::fromLatin1(l.bico), l.inicial, l.final_, l.afericao, l.saida});
    }
    // Prints the book of the 10th for product 10, starting at sheet 1, and returns the listing.
    // Every dialog is answered with BtImprimir, and the screen is closed before the file is read.
    QByteArray Imprime(TGravadorMensagens& mensagens)
    {
        mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
        TelaLmc t;
        t.f = new TFRlLMC;
        t.f->show();
        t.Preenche("DataIni", QStringLiteral("10032026"));
        t.Enter();
        // Typed as 10 for product 000010.
        t.Preenche("CodProd", QStringLiteral("10"));
        t.Enter();
        t.Preenche("FolhaInicial", QStringLiteral("1"));
        t.Clica("BtImprimir");
        t.f->close();
        return Listagem();
    }
};

TEST_F(LivroLmc, DiaTrabalhado)
{
    TGravadorMensagens mensagens;
    const QByteArray saida = Imprime(mensagens);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    auto contem = [&](const QByteArray& trecho) { EXPECT_TRUE(saida.contains(trecho)) << trecho.toStdString() << "\n" << saida.toStdString(); };
    contem("Fl.Nr.: 001        |");
    contem("|   01/01   |   01/02   |-----------");
    // Opening dips per tank, as they print in the header row of the tanks.
    contem("|  12500,000|   8300,000|-----------");
    contem("|    EST. ABERT     |");
    contem("|     20800,000     |");
    // The invoice line shows number, date, tank 01/02 and 5000 litres.
    contem("| NOTA FISCAL NR. 0004567  EM 10/03/2026                                  |  01/02                |    5000,000");
    contem("TOTAL RECEBIDO |    5000,000");
    contem("VOLUME DISPONIVEL |   25800,000");
    // Nozzle line: tank, nozzle, final reading, initial reading, gauge check, sales (152000 -
    // 150000 - 20 = 1980).
    contem("| |  01/01 |   01/01  |  152000,000              |  150000,000              |      20,000              |    1980,000");
    contem("| |  01/01 |   01/02  |   81600,000              |   80000,000              |       0,000              |    1600,000");
    contem("| |  01/02 |   01/03  |   42300,000              |   40000,000              |       0,000              |    2300,000");
    contem("VENDAS NO DIA....:    5880,000");
    // Book stock is 25800 available minus 5880 sold = 19920.
    contem("ESTQ. ESCRITUR...:   19920,000");
    contem("ESTQ. FECHAM.....:   19880,000");
    // Loss is closing minus book stock: 19880 - 19920 = -40.
    contem("PERDAS/SOBRAS....:     -40,000");
    contem("VALOR DAS VENDAS NO DIA...:    34633,20");
    // Value per nozzle is litres × 5.89, so 1980 × 5.89 = 11662.20. The three add up to 34633.20.
    contem("| |  01/01      1980,000         5,890                    11662,20        |");
    contem("| |  01/02      1600,000         5,890                     9424,00        |");
    contem("| |  01/03      2300,000         5,890                    13547,00        |");
    contem("VALOR TOTAL:    34633,20");
    contem("| | FISICO  |  8930,000| 10950,000|----------");
}

TEST_F(LivroLmc, TanqueSemMedicaoDoDia)
{
    // Without tank 01/02's dip of the 10th, the closing stock uses only tank 01/01's 8930, and a
    // warning names the tank.
    Executa(QStringLiteral("delete from MEDFISICA where CODTANQUE = '01/02' and DTMEDICAO = '2026-03-10'"));
    TGravadorMensagens mensagens;
    const QByteArray saida = Imprime(mensagens);
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Atenção!\rNão foi encontrado a medição física do tanque 01/02 desta data.")});
    EXPECT_TRUE(saida.contains("ESTQ. FECHAM.....:    8930,000")) << saida.toStdString();
}

// The first sheet is proposed: 1 for a branch that never printed its book,
// then the sheet after the last one printed. A typed 0 is still refused.
TEST_F(LivroLmc, FolhaInicialPropostaSegueAUltimaImpressa)
{
    // The book's sheet proposal is checked across two prints and a new screen.
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaLmc t;
    t.f = new TFRlLMC;
    t.f->show();
    EXPECT_EQ(t.f->FolhaInicial->Valor(), 1);
    // Each round prints without touching FolhaInicial, so the proposed sheet is used: 001, then
    // 002.
    for (const char* folha : {"001", "002"}) {
        t.Preenche("DataIni", QStringLiteral("10032026"));
        t.Enter();
        t.Preenche("CodProd", QStringLiteral("10"));
        t.Enter();
        t.Clica("BtImprimir");
        EXPECT_TRUE(Listagem().contains(QByteArray("Fl.Nr.: ") + folha)) << folha;
    }
    // The branch stores the last sheet printed, and the open screen then proposes the next one, 3.
    EXPECT_EQ(Valor(QStringLiteral("select ULTFOLHALMC from FILIAIS where CODEMPRESA = '01'")).toInt(), 2);
    EXPECT_EQ(t.f->FolhaInicial->Valor(), 3);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // Another screen of the same branch proposes the same sheet.
    t.f->close();
    // A fresh screen of the same branch reads the same stored sheet and proposes 3 as well.
    t.f = new TFRlLMC;
    t.f->show();
    EXPECT_EQ(t.f->FolhaInicial->Valor(), 3);
    // Zero is refused with a message as soon as Enter leaves the field.
    t.Preenche("FolhaInicial", QStringLiteral("0"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O folha inicial não pode ser menor ou igual a zero.")});
    t.f->close();
}

// Without printer settings for the book the message names the button where
// they are made: "Configurar" of the print dialog, not of the book's screen.
TEST_F(LivroLmc, SemConfiguracaoApontaOBotaoDaJanelaDeImpressao)
{
    // With no rows in RELATORP, the book has no print settings and the message is expected.
    Executa(QStringLiteral("delete from RELATORP"));
    TGravadorMensagens mensagens;
    // The print dialog is cancelled here, so only the settings message is recorded.
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtCancelar"))->click(); };
    TelaLmc t;
    t.f = new TFRlLMC;
    t.f->show();
    t.Preenche("DataIni", QStringLiteral("10032026"));
    t.Enter();
    t.Preenche("CodProd", QStringLiteral("10"));
    t.Enter();
    t.Clica("BtImprimir");
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Relatório não configurado.\rSerão usadas as configurações padrão. Para configurá-lo, "
                                         "clique no botão \"Configurar\" da janela de impressão \"Você Deseja?\".")});
    // The book's own screen has no BtConfigurar, which is why the message points to the print
    // dialog.
    EXPECT_TRUE(t.f->findChildren<QPushButton*>(QStringLiteral("BtConfigurar")).isEmpty());
    t.f->close();
}

// The window is as wide as its title needs: the book's name is not cut in
// the title bar.
TEST_F(LivroLmc, TituloCabeNaJanela)
{
    TelaLmc t;
    t.f = new TFRlLMC;
    t.f->show();
    // Pending events are processed so the window's width is final before it is measured.
    QCoreApplication::processEvents();
    // A margin of 100 pixels over the title text is required.
    EXPECT_GT(t.f->width(), t.f->fontMetrics().horizontalAdvance(t.f->windowTitle()) + 100);
    t.f->close();
}
