// The tank dips driven as a user: a loss and then a gain against the book
// stock, the later-dip rule, a refused ledger write that saves nothing, and
// the heights looked up in the strapping table.
#include "CadastroTeste.h"

#include "core/EstoqueMvGeral.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "fuel/shifts/MedicaoFisica.h"
#include "core/ui/FormRegistry.h"
#include "fuel/reports/RegistroFuelReports.h"
#include "fuel/shifts/DigitaData.h"
#include "printing/RegistroPrinting.h"

#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QPushButton>

using TelaMedicao = TTelaTeste<TFMedicaoFisica>;

// Each test starts from one tank, '01/01', holding product 000010, with a 10,000 L purchase dated
// 01/03/2026. So on the 10/03/2026 movement date the book stock the dips are measured against is
// 10,000 L.
class MedicaoFisica : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // The dips keyed by Chave default to this same day, so they fall after the purchase and on
        // the open movement date.
        LoginContext().DataMovimento = QStringLiteral("10/03/2026");
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('02', 'TARDE')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000010', 'GASOLINA', '001')"));
        // Chave types the digits "0101" and the screen finds this tank by them. The capacity,
        // diameter and length here are the same geometry the strapping-table rows use in
        // AlturaPelaTabelaDeMedicao, so the height lookup can match the tank.
        Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, NUMBICOS, CODPROD, CAPACIDADE, DIAMETRO, "
                               "COMPRIMENTO) values ('01', '01/01', 'TANQUE UM', 2, '000010', 15000, 2.54, 6.12)"));
        // Dips are set to generate stock movements and the other two switches are cleared.
        // AlturaPelaTabelaDeMedicao sets PESQUISATAB to 'S' itself before opening the form.
        Executa(QStringLiteral("update PARAPOSTO set GERAESTOQUEMEDFIS = 'S', FAZUMAMEDFIS = '', PESQUISATAB = ''"));
        // 10.000 L bought on 01/03/2026.
        TStoredProcBdeDbExpress sp(ZeZidivud.get());
        // The purchase goes through the same stored procedure the ledger uses, so it shows up in
        // the book stock the form reads.
        sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        TMvGeral mv;
        mv.CodEmpresa = QStringLiteral("01");
        mv.CodProd = QStringLiteral("000010");
        mv.CodGrade = QStringLiteral("0101");
        mv.Dt_Movimento = QStringLiteral("01/03/2026");
        // The agent here is 'F', so Ajustes, which keeps only agent 'A', never lists this
        // purchase.
        mv.TipoAgente = QStringLiteral("F");
        mv.TipoMov = QStringLiteral("01");
        mv.Documento = QStringLiteral("NF1");
        mv.Quantidade = 10000;
        // A failed write stops the test here, before any dip is compared against a stock that was
        // never recorded.
        ASSERT_TRUE(FGrava_MvGeral(&sp, mv));
    }
    // Keys the dip as a user would: the tank, then the date as bare digits, then the shift, each
    // followed by Enter. The shift typed as "2" is stored as '02', as the MEDFISICA query in
    // PerdaGanhoEMedicaoPosterior expects.
    static void Chave(TelaMedicao& t, const char* data = "10032026")
    {
        t.Preenche("CodTanque", QStringLiteral("0101"));
        t.Enter();
        t.Preenche("DtMedicao", QString::fromLatin1(data));
        t.Enter();
        t.Preenche("CodTurno", QStringLiteral("2"));
        t.Enter();
    }
    // Lists the adjustments the dips wrote as "TIPOMOV QUANTIDADE DOCUMENTO", in SEQUENCIA order
    // and joined by '|', and returns an empty string when there are none. For example, a 200 L
    // loss reads "95 200 2026031002", where the document is the dip date 2026-03-10 followed by
    // shift 02.
    QString Ajustes()
    {
        QStringList r;
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select TIPOMOV, QUANTIDADE, TIPOAGENTE, DOCUMENTO from MVGERAL where TIPOAGENTE = 'A' "
                                       "order by SEQUENCIA"));
        q.Open();
        for (; !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("TIPOMOV")).AsString() + QLatin1Char(' ')
                     + QString::number(q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()) + QLatin1Char(' ')
                     + q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed();
        return r.join(QLatin1Char('|'));
    }
};

TEST_F(MedicaoFisica, PerdaGanhoEMedicaoPosterior)
{
    TGravadorMensagens mensagens;
    TelaMedicao t;
    t.f = new TFMedicaoFisica;
    t.f->show();
    // F2 starts a new dip. F3 (alter) and F4 (delete) are used on the same key later on.
    t.Tecla(Qt::Key_F2);
    Chave(t);
    // No message after Chave means the key was accepted. The ASSERT stops the test before it types
    // litres into a form that refused the key.
    ASSERT_EQ(mensagens.Textos(), QStringList());
    EXPECT_DOUBLE_EQ(t.f->Estoque->Valor(), 10000);
    // Measuring 9,800 L against 10,000 L gives a 200 L loss, which Ajustes shows as type 95.
    t.Preenche("LtMedicao", QStringLiteral("9800"));
    t.Enter();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Estoque atualizado !")});
    EXPECT_EQ(Ajustes(), QStringLiteral("95 200 2026031002"));
    // The dip keeps the 10,000 L book stock it was compared with, and the shift padded to '02'.
    EXPECT_EQ(Valor(QStringLiteral("select TIPOMOV || ' ' || cast(ESTOQUEANT as integer) || ' ' || CODTURNO from MEDFISICA")).toString(),
              QStringLiteral("95 10000 02"));

    // Altered to 10.300: the loss goes, a gain of 300 comes.
    t.Tecla(Qt::Key_Escape);
    // The messages are cleared so that each step checks only what it raised itself.
    mensagens.registros.clear();
    t.Tecla(Qt::Key_F3);
    Chave(t);
    t.Preenche("LtMedicao", QStringLiteral("10300"));
    t.Enter();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Estoque atualizado !")});
    // The altered dip replaces its adjustment rather than adding one. The 95 loss is gone, and the
    // gain is 10,300 − 10,000 = 300 L, still measured against the 10,000 L held before the dip and
    // not against 9,800.
    EXPECT_EQ(Ajustes(), QStringLiteral("45 300 2026031002"));
    EXPECT_EQ(Valor(QStringLiteral("select TIPOMOV || ' ' || cast(ESTOQUEANT as integer) from MEDFISICA")).toString(),
              QStringLiteral("45 10000"));

    // A dip of a later day keeps this one as it is.
    Executa(QStringLiteral("insert into MEDFISICA (CODEMPRESA, CODTANQUE, DTMEDICAO, CODTURNO, HRMEDICAO, LTMEDICAO) values "
                           "('01', '01/01', '2026-03-11', '02', '08:00', 10000)"));
    t.Tecla(Qt::Key_Escape);
    mensagens.registros.clear();
    t.Tecla(Qt::Key_F3);
    Chave(t);
    // With a later dip present, the alteration is refused as soon as the key is entered.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Já existe(m) medição(ões) física(s) lançada(s) apos os dados "
                                                             "digitados!\rPara alterar ou excluir esta medição fisica você terá "
                                                             "que excluir as medições físicas posteriores.")});
    t.f->close();
}

// With integration and audit on, every stock adjustment of a dip is recorded
// as written and, when an alteration or a deletion takes it away, as removed.
TEST_F(MedicaoFisica, AjustesDeEstoqueNaIntegracaoENoLog)
{
    // Integration and audit are both switched on before the form is built, so every adjustment
    // write is mirrored in MVINTEG and MOVLOG.
    LoginContext().UsarInteg = true;
    LoginContext().UsarLog = true;
    TGravadorMensagens mensagens;
    // One affirmative answer is queued for the question box that this flow raises.
    mensagens.respostas = {true};
    TelaMedicao t;
    t.f = new TFMedicaoFisica;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Chave(t);
    t.Preenche("LtMedicao", QStringLiteral("9800"));
    t.Enter();
    t.Clica("BtOk");
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F3);
    Chave(t);
    t.Preenche("LtMedicao", QStringLiteral("10300"));
    t.Enter();
    t.Clica("BtOk");
    t.Tecla(Qt::Key_Escape);
    // F4 on the same key deletes the dip. It leaves no dip and no adjustment behind.
    t.Tecla(Qt::Key_F4);
    Chave(t);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MEDFISICA")).toInt(), 0);
    EXPECT_EQ(Ajustes(), QString());

    // These are the ledger keys of the loss (type 95) and the gain (type 45) adjustments, both
    // tied to the dip's document.
    const QString perda = QStringLiteral("01;000010;0101;10/03/2026;A;0000000000;95;2026031002");
    const QString ganho = QStringLiteral("01;000010;0101;10/03/2026;A;0000000000;45;2026031002");
    // Ordered by CHAVE then ACAO, the gain's key sorts first because 45 < 95, and 'E' sorts before
    // 'I'. So each adjustment is shown inserted once and removed once: the loss by the alteration,
    // the gain by the deletion.
    EXPECT_EQ(Valor(QStringLiteral("select list(ACAO || ':' || CHAVE, '|') from (select * from MVINTEG where TABELA = "
                                   "'MVGERAL' order by CHAVE, ACAO)"))
                  .toString(),
              QStringLiteral("E:") + ganho + QStringLiteral("|I:") + ganho + QStringLiteral("|E:") + perda
                  + QStringLiteral("|I:") + perda);
    // MOVLOG keeps the same keys without their ';' separators, with the actions spelled out.
    // "Exclusão" still sorts before "Inclusão".
    const auto semSeparador = [](QString c) { return c.remove(QLatin1Char(';')); };
    EXPECT_EQ(Valor(QStringLiteral("select list(ACAO || ':' || CHAVE, '|') from (select * from MOVLOG where NOMETAB = "
                                   "'MVGERAL' order by CHAVE, ACAO)"))
                  .toString(),
              QStringLiteral("Exclusão:") + semSeparador(ganho) + QStringLiteral("|Inclusão:") + semSeparador(ganho)
                  + QStringLiteral("|Exclusão:") + semSeparador(perda) + QStringLiteral("|Inclusão:") + semSeparador(perda));
    t.f->close();
}

// The operation buttons follow the user's access level, at rest and on a
// dip shown by Consulta.
TEST_F(MedicaoFisica, BotoesPeloNivelDeAcesso)
{
    // An existing 9,000 L dip on the key that Chave types, so Consulta has something to show.
    Executa(QStringLiteral("insert into MEDFISICA (CODEMPRESA, CODTANQUE, DTMEDICAO, CODTURNO, HRMEDICAO, LTMEDICAO, DOCUMENTO) "
                           "values ('01', '01/01', '2026-03-10', '02', '08:00', 9000, '2026031002')"));
    // Each case pairs an access level with the buttons expected to be enabled at rest and after
    // Consulta. The button names are comma-separated, in the order Habilitados reports them.
    struct Caso {
        const char* nivel;
        const char* ociosos;
        const char* naConsulta;
    };
    // Level 3 gets every operation, level 2 loses Exc, and level 1 keeps only Cons and Pesq, both
    // at rest and on a dip being viewed.
    const Caso casos[] = {
        {"3", "Inc,Alt,Exc,Cons,Lista,Pesq,Sair", "Alt,Exc,Cancelar,Sair"},
        {"2", "Inc,Alt,Cons,Lista,Pesq,Sair", "Alt,Cancelar,Sair"},
        {"1", "Cons,Pesq,Sair", "Cancelar,Sair"},
    };
    for (const Caso& c : casos) {
        // Failures are labelled with the level of the pass that produced them.
        SCOPED_TRACE(c.nivel);
        // The level is set before the form of this pass is built.
        NivelDeAcesso(QString::fromLatin1(c.nivel));
        TGravadorMensagens mensagens;
        TelaMedicao t;
        t.f = new TFMedicaoFisica;
        t.f->show();
        EXPECT_EQ(t.Habilitados(), QString::fromLatin1(c.ociosos));
        // Consulta followed by the key loads the stored dip, which shows its 9,000 L.
        t.Clica("BtCons");
        Chave(t);
        EXPECT_EQ(mensagens.Textos(), QStringList());
        EXPECT_DOUBLE_EQ(t.f->LtMedicao->Valor(), 9000);
        EXPECT_EQ(t.Habilitados(), QString::fromLatin1(c.naConsulta));
        t.f->close();
    }
}

// A dip picked in the search and altered is shown again once saved, as the
// search shows it, with the new litres.
TEST_F(MedicaoFisica, AlteracaoDaPesquisaVoltaAMostrarAMedicao)
{
    // The single dip that the period search in this test finds.
    Executa(QStringLiteral("insert into MEDFISICA (CODEMPRESA, CODTANQUE, DTMEDICAO, CODTURNO, HRMEDICAO, LTMEDICAO, DOCUMENTO) "
                           "values ('01', '01/01', '2026-03-10', '02', '08:00', 9800, '2026031002')"));
    TGravadorMensagens mensagens;
    // F8 opens the date dialog. This handler keys 01/03/2026 to 31/03/2026 and confirms, so the
    // dip of 10/03 is listed.
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        TTelaTeste<TFDigitaData> p;
        p.f = static_cast<TFDigitaData*>(d);
        p.f->show();
        p.Preenche("DataIni", QStringLiteral("01032026"));
        p.Enter();
        p.Preenche("DataFim", QStringLiteral("31032026"));
        p.Clica("BtOK");
    };
    TelaMedicao t;
    t.f = new TFMedicaoFisica;
    t.f->show();
    t.Tecla(Qt::Key_F8);
    // The ASSERT stops the test if the search listed nothing to pick.
    ASSERT_EQ(t.f->GridMedFisica->rowCount(), 1);
    // Enter picks the listed dip, and F3 then alters it; the litres field must be editable for the
    // rest of the test to mean anything.
    t.Enter();
    t.Tecla(Qt::Key_F3);
    ASSERT_TRUE(t.f->LtMedicao->isEnabled());
    t.Preenche("LtMedicao", QStringLiteral("10300"));
    t.Enter();
    t.Clica("BtOk");
    // 10,300 against the 10,000 L book stock raises the usual stock message.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Estoque atualizado !")});
    EXPECT_EQ(Valor(QStringLiteral("select cast(LTMEDICAO as integer) from MEDFISICA")).toInt(), 10300);
    // After saving, the form goes back to Consulta on the same dip, as the search showed it: new
    // litres, fields and OK disabled, Alt available, and Próximo still enabled for the search
    // list.
    EXPECT_EQ(t.f->Status->text(), QStringLiteral("Consulta"));
    EXPECT_DOUBLE_EQ(t.f->LtMedicao->Valor(), 10300);
    EXPECT_FALSE(t.f->LtMedicao->isEnabled());
    EXPECT_FALSE(t.Bt("BtOk")->isEnabled());
    EXPECT_TRUE(t.Bt("BtAlt")->isEnabled());
    EXPECT_TRUE(t.Bt("BtProximo")->isEnabled());
    t.f->close();
}

// Another station holds the product's balance: the ledger gives up and
// neither the dip nor a movement stays.
TEST_F(MedicaoFisica, AcertoRecusadoNaoGravaAMedicao)
{
    // The stock-write pause is replaced by a hook that only counts its calls. The previous hook,
    // kept in anterior, is put back right after the click.
    int pausas = 0;
    const TPausaEstoque anterior = DefinePausaGravacaoEstoque([&](int) { ++pausas; });
    TGravadorMensagens mensagens;
    // One negative answer is queued for the question box raised during the failed save.
    mensagens.respostas = {false};
    TelaMedicao t;
    t.f = new TFMedicaoFisica;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Chave(t);
    t.Preenche("LtMedicao", QStringLiteral("9800"));
    t.Enter();
    // A lock wait of zero makes the blocked write fail at once instead of waiting; the previous
    // wait is restored after the rollback.
    const int espera = DefineEsperaTrava(0);
    // The second connection rewrites the product's COMPPROD row without changing it. Inside its
    // open transaction that holds the row against the ledger's stock write.
    zeZidivudFinanceiro->StartTransaction();
    {
        TQueryBdeDbExpress q(zeZidivudFinanceiro.get());
        q.SQL().SetText(QStringLiteral("update COMPPROD set ESTOQUE = ESTOQUE where CODPROD = '000010'"));
        q.ExecSQL();
    }
    // The click runs while the lock is held. The rollback right after releases it only once the
    // save has already failed.
    t.Clica("BtOk");
    zeZidivudFinanceiro->Rollback();
    DefineEsperaTrava(espera);
    DefinePausaGravacaoEstoque(anterior);
    // On failure, every message raised is printed, to show what came up instead.
    EXPECT_TRUE(mensagens.Textos().contains(
        QStringLiteral("O acerto desta Medição Física foi Cancelada, devido a ocorrência de um erro !")))
        << mensagens.Textos().join('|').toStdString();
    // Neither the dip nor any adjustment stays after the refused ledger write.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MEDFISICA")).toInt(), 0);
    EXPECT_EQ(Ajustes(), QString());
    t.f->close();
}

// With the strapping table in use the height gives the litres.
TEST_F(MedicaoFisica, AlturaPelaTabelaDeMedicao)
{
    Executa(QStringLiteral("update PARAPOSTO set PESQUISATAB = 'S'"));
    // Heights '001' to '003' with 120.5, 340.25 and 630 L, stored for the tank's own capacity,
    // diameter and length.
    for (int i = 1; i <= 3; ++i)
        Executa(QStringLiteral("insert into TABELAMEDICAO (CAPACIDADE, DIAMETRO, COMPRIMENTO, ALTURA, LITRAGEM) values "
                               "(15000, 2.54, 6.12, :P1, :P2)"),
                {QStringLiteral("00%1").arg(i), QList<double>{120.5, 340.25, 630}.at(i - 1)});
    TGravadorMensagens mensagens;
    TelaMedicao t;
    t.f = new TFMedicaoFisica;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Chave(t);
    // Height 4 has no row for this geometry, so the lookup reports that the table is not
    // registered.
    t.Preenche("Altura", QStringLiteral("4"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Tabela não cadastrada!")});
    mensagens.registros.clear();
    // The typed "2" is padded to "002" and finds the 340.25 L row.
    t.Preenche("Altura", QStringLiteral("2"));
    t.Enter();
    EXPECT_EQ(t.Campo("Altura")->text(), QStringLiteral("002"));
    EXPECT_DOUBLE_EQ(t.f->LtMedicao->Valor(), 340.25);
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Estoque atualizado !")});
    // The first ten characters hold the height and the litres; whatever the database appends after
    // them is ignored.
    EXPECT_EQ(Valor(QStringLiteral("select ALTURA || ' ' || LTMEDICAO from MEDFISICA")).toString().left(10), QStringLiteral("002 340.25"));
    t.f->close();
}

// The buttons beside the tank and the shift open their registers.
TEST_F(MedicaoFisica, BotoesAbremTanquesETurnos)
{
    QStringList abertas;
    // The screen opener is swapped for one that only records the class asked for and opens
    // nothing. The previous opener is restored before the checks.
    const TAbridorTelas anterior = DefineAbridorTelas([&](const QString& classe) -> QWidget* {
        abertas << classe;
        return nullptr;
    });
    TelaMedicao t;
    t.f = new TFMedicaoFisica;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Clica("BtIncTanque");
    t.Clica("btIncTurnos");
    DefineAbridorTelas(anterior);
    // The classes are listed in click order: the tank register first, then the shifts register.
    EXPECT_EQ(abertas, QStringList({QStringLiteral("TFCadTanques"), QStringLiteral("TCadTurnos")}));
    t.f->close();
}

// F8 lists the dips of a period and shows them one by one; F6 prints them
// by day, tank and shift.
TEST_F(MedicaoFisica, PesquisaEListaPorPeriodo)
{
    // Two dips on consecutive days, both inside the period the date dialog keys.
    for (const char* m : {"2026-03-10|08:00|9800", "2026-03-11|08:00|9500"}) {
        const QStringList p = QString::fromLatin1(m).split(QLatin1Char('|'));
        Executa(QStringLiteral("insert into MEDFISICA (CODEMPRESA, CODTANQUE, DTMEDICAO, CODTURNO, HRMEDICAO, LTMEDICAO) values "
                               "('01', '01/01', :P1, '02', :P2, :P3)"),
                {p[0], p[1], p[2].toDouble()});
    }
    // The printing and fuel-report forms are registered so F6 can build its report. The listing
    // named FMedicao goes where Listagem() reads it back.
    FormRegistry registro;
    registerPrintingForms(registro);
    registerFuelReportsForms(registro);
    ListagemEmArquivo(QStringLiteral("FMedicao"));
    TGravadorMensagens mensagens;
    // The date dialog is recognised by its object name. Any other dialog that opens has its
    // BtImprimir pressed.
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        if (d->objectName() == QLatin1String("FDigitaData")) {
            TTelaTeste<TFDigitaData> p;
            p.f = static_cast<TFDigitaData*>(d);
            p.f->show();
            p.Preenche("DataIni", QStringLiteral("01032026"));
            p.Enter();
            p.Preenche("DataFim", QStringLiteral("31032026"));
            p.Clica("BtOK");
        } else {
            d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click();
        }
    };
    TelaMedicao t;
    t.f = new TFMedicaoFisica;
    t.f->show();
    t.Tecla(Qt::Key_F8);
    ASSERT_EQ(t.f->GridMedFisica->rowCount(), 2);
    // Enter shows the first dip listed (10/03, 9,800 L), and Próximo then moves to the 11/03 dip.
    t.Enter();
    EXPECT_DOUBLE_EQ(t.f->LtMedicao->Valor(), 9800);
    EXPECT_EQ(t.Campo("DtMedicao")->text(), QStringLiteral("10/03/2026"));
    t.Clica("BtProximo");
    EXPECT_DOUBLE_EQ(t.f->LtMedicao->Valor(), 9500);
    // Voltar leaves the search before F6 prints.
    t.Clica("BtVoltar");
    t.Tecla(Qt::Key_F6);
    const QByteArray saida = Listagem();
    // Printed values use a comma decimal with three places. Each shift and tank is shown as its
    // code followed by its description.
    EXPECT_TRUE(saida.contains("02 - TARDE")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("9800,000")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("01/01 - TANQUE UM")) << saida.toStdString();
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}
