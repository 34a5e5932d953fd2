// The shift closing worked through its screen: the nozzle readings proposed
// from the coupons, the attendants' cash, one save in one transaction, a
// failure halfway, and the deletion that undoes it all.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "fuel/shifts/DigitaData.h"
#include "fuel/shifts/Encerrantes.h"
#include "fuel/shifts/LeitorEncerrante.h"
#include "core/ui/FormRegistry.h"
#include "fuel/reports/RegistroFuelReports.h"
#include "printing/RegistroPrinting.h"
#include "ProgramasExternos.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

using TelaEncerra = TTelaTeste<TFEncerrantes>;

namespace {
// The two shift control numbers. Each opening row in MVTURNO and each coupon below belongs to one
// of them, and an attendant's cash is read through its own number.
const QString kC1 = QStringLiteral("000000000000001");
const QString kC2 = QStringLiteral("000000000000002");
// The movement day of every opening, coupon and closing in these cases.
const QDate kDia(2026, 3, 10);
} // namespace

// Every case starts from the same proposed closing: shift 01 on 10/03/2026 opened by two
// attendants, two nozzles of one gasoline product, coupons, a pump record and cash movements.
class Encerrantes : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // The screen works on the logged-in movement date and fuel group. The gasoline below is in
        // group 001, so its coupon items count as fuel sales.
        LoginContext().DataMovimento = QStringLiteral("10/03/2026");
        LoginContext().GrupoCombustivel = QStringLiteral("001");
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('01', 'MANHA')"));
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0001', 'ANA')"));
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0002', 'BETO')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, UNIDADESAIDA) values "
                               "('000010', 'GASOLINA', '001', 'L')"));
        // Tank 01/01 exists in another branch too.
        for (const char* t : {"01|01/01", "01|01/02", "02|01/01"}) {
            // Each entry reads "branch|tank". The split gives the branch and the tank code, bound
            // to :P1 and :P2, and the description is built from the tank code.
            const QStringList p = QString::fromLatin1(t).split(QLatin1Char('|'));
            Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, NUMBICOS, CODPROD) values "
                                   "(:P1, :P2, :P3, 5, '000010')"),
                    {p[0], p[1], QStringLiteral("TANQUE ") + p[1]});
        }
        // Nozzle 01/01 starts at 99990 and turns at 100000, so 50 litres take it past the turn.
        // Nozzle 01/02 starts at 20000, far from its turn.
        Executa(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO, PRECOVENDA, PRECOPISTA, "
                               "VIRABOMBA, ENCERRANTEINI, CODCONCENTRADOR) values "
                               "('01', '01/01', '01/01', 'BICO 1', 5, 5, 100000, 99990, '001')"));
        Executa(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO, PRECOVENDA, PRECOPISTA, "
                               "VIRABOMBA, ENCERRANTEINI, CODCONCENTRADOR) values "
                               "('01', '01/02', '01/02', 'BICO 2', 5, 5, 100000, 20000, '002')"));
        // One open opening (STATUS 'N') per attendant: 0001 under kC1 and 0002 under kC2. The save
        // turns both to 'S'.
        int n = 0;
        for (const QString& c : {kC1, kC2})
            Executa(QStringLiteral("insert into MVTURNO (CODEMPRESA, DTMOVIMENTO, HRABERTURA, DTTERMINO, HRTERMINO, CODTURNO, "
                                   "CODVENDEDOR, NUMORD, CONTROLE, STATUS) values ('01', '2026-03-10', '06:00:00', "
                                   "'2026-03-10', '14:00:00', '01', :P1, '000000000000009', :P2, 'N')"),
                    {QStringLiteral("000%1").arg(++n), c});
        // Ana's coupon 000001 is 30 L at 5, paid 160 cash with 10 change, so 150 of cash. Her
        // 000002 is 20 L on a 100 card; its 4 L item is cancelled. Beto's 000003 is 10 L on 01/02,
        // paid with a 50 cheque. 000004 is cancelled whole. That leaves 50 L sold on 01/01.
        TProgramasExternos fora(ZeZidivud.get());
        fora.Cupom("001", "000001", kC1, "01", "0001", kDia, {{"VLRDINHEIRO", 160.0}, {"VLRTROCO", 10.0}});
        fora.ItemCupom("001", "000001", 1, "000010", "0101", "01/01", 30, 5);
        fora.Cupom("001", "000002", kC1, "01", "0001", kDia, {{"VLRCARTAO", 100.0}});
        fora.ItemCupom("001", "000002", 1, "000010", "0101", "01/01", 20, 5);
        fora.ItemCupom("001", "000002", 2, "000010", "0101", "01/01", 4, 5, {{"CANCELADO", "S"}});
        fora.Cupom("001", "000003", kC2, "01", "0002", kDia, {{"VLRCHEQUE", 50.0}});
        fora.ItemCupom("001", "000003", 1, "000010", "0102", "01/02", 10, 5);
        fora.Cupom("001", "000004", kC1, "01", "0001", kDia, {{"VLRDINHEIRO", 35.0}, {"CANCELADO", "S"}});
        fora.ItemCupom("001", "000004", 1, "000010", "0101", "01/01", 7, 5);
        // This 5-litre pump record of type "A" on 01/01 is what the grid proposes as calibration
        // for that nozzle.
        fora.Abastecimento(kDia, QStringLiteral("08:00:00"), QStringLiteral("01/01"), 5, kC1, QStringLiteral("A"));
        // Ana's cash movements: a 50 supply marked to count in the closing and a 120 withdrawal.
        // With her 150 of coupon cash they give the 80 of money the screen shows.
        fora.Caixa(QStringLiteral("MVSANGSUPR"), kC1, {{"TIPOMOV", "SU"}, {"VLRMOV", 50.0}, {"CONSIDERAR_NO_ENCERRANTE", "S"}});
        fora.Caixa(QStringLiteral("MVSANGSUPR"), kC1, {{"TIPOMOV", "SA"}, {"VLRMOV", 120.0}});
        // Every account filled, so that the screen opens without a warning.
        QStringList sets;
        // Every other cash-account column gets the same account. Only money, card and cheque get
        // distinct accounts, so their postings can be told apart in MOVIMEN.
        for (const char* c : {"CTACXENCCHEQUEPRE", "CTACXENCCONVENIO", "CTACXENCCREDITO", "CTACXENCRECEBER",
                              "CTACXENCTIQUETES", "CTACXENCCARTAFRETE", "CTACXSERDINHEIRO", "CTACXSERCHEQUE",
                              "CTACXSERCHEQUEPRE", "CTACXSERCARTAO", "CTACXSERCONVENIO", "CTACXSERCREDITO",
                              "CTACXSERRECEBER", "CTACXSERTIQUETES", "CTACXSERCARTAFRETE", "CTACXENCCTF",
                              "CTACXENCCHTROCO", "CTACXSERCTF", "CTACXSERCHTROCO"})
            sets << QString::fromLatin1(c) + QStringLiteral(" = '1109999'");
        // Supply and withdrawal count in the closing, and an order is generated for litres beyond
        // the coupons. PERMITEDIFENC is empty, so a cash difference is refused at Ok.
        Executa(QStringLiteral("update PARAPOSTO set CTACXENCDINHEIRO = '1101001', CTACXENCCARTAO = '1101002', "
                               "CTACXENCCHEQUE = '1101003', SUPENCERRANTE = 'S', SANENCERRANTE = 'S', GERAPEDDIFENC = 'S', "
                               "PERMITEDIFENC = '', ENCFINALMENOR = '', ")
                + sets.join(QStringLiteral(", ")));
        // Branch 01's cash balance row. Without it the save skips the cash postings, as
        // RecusasDoCabecalhoESemSaldoDeCaixa shows.
        Executa(QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO) values ('01', '2026-01-01', 0)"));
    }
    // Types the header as the user does, each field confirmed with Enter: shift "1", then the
    // opening date, then the movement date. Inclusion asks for the opening date. Alteration,
    // deletion, printing and comparison pass false and skip it.
    static void Cabecalho(TelaEncerra& t, bool abertura = true)
    {
        t.Preenche("CodTurno", QStringLiteral("1"));
        t.Enter();
        if (abertura) {
            t.Preenche("DtAbertura", QStringLiteral("10032026"));
            t.Enter();
        }
        t.Preenche("DtMovimento", QStringLiteral("10032026"));
        t.Enter();
    }
    // Types into a cell of the nozzle grid as the user does: a click on it,
    // the keys, Enter.
    static void Celula(TelaEncerra& t, int linha, int coluna, const QString& texto)
    {
        QTableWidget* g = t.f->GridBombas;
        // A click at the cell's centre opens the grid's editor there. The keys that follow go to
        // whatever holds focus, which is that editor.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(linha, coluna)).center());
        // Each character goes through toLatin1, which is enough for the digits and commas typed
        // here.
        for (const QChar ch : texto)
            QTest::keyClick(t.Foco(), ch.toLatin1());
        QTest::keyClick(t.Foco(), Qt::Key_Return);
        // The grid commits the typed value from the event loop.
        QCoreApplication::processEvents();
    }
    // Returns the cell as displayed, in Brazilian format: dot for thousands and comma for
    // decimals, e.g. "99.990,000".
    static QString Texto(TelaEncerra& t, int linha, int coluna) { return t.f->GridBombas->item(linha, coluna)->text(); }
    double Total(const char* campo, TelaEncerra& t)
    {
        // The named field is cast to TEditNumerico without a check, so the name must belong to a
        // numeric field.
        return static_cast<TEditNumerico*>(t.f->Campo(QString::fromLatin1(campo)))->Valor();
    }
    // Flattens a query into one string: fields joined by ';' and rows by '|'. Doubles use up to 15
    // significant digits, so 47.5 gives "47.5" and 80.0 gives "80"; other values are trimmed text.
    // An empty result gives "".
    QString Linhas(const QString& sql)
    {
        QStringList r;
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(sql);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            QStringList campos;
            for (int i = 0; i < q.DataSet()->FieldCount(); ++i) {
                const QVariant v = q.DataSet()->Fields(i).Value();
                campos << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString().trimmed());
            }
            r << campos.join(QLatin1Char(';'));
        }
        return r.join(QLatin1Char('|'));
    }
    // Row count of a table. The table name is pasted into the SQL as given.
    int Conta(const char* tabela) { return Valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt(); }
};

TEST_F(Encerrantes, LeiturasCaixaGravacaoEExclusao)
{
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    // With every cash account filled, opening the screen raises no message.
    ASSERT_EQ(mensagens.Textos(), QStringList());
    // F2 starts an inclusion.
    t.Tecla(Qt::Key_F2);
    Cabecalho(t);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    // One row per nozzle of branch 01.
    ASSERT_EQ(t.f->GridBombas->rowCount(), 2);
    // 99990 + 50 passes 100000: the totalizer turned; 5 L of calibration on top.
    EXPECT_EQ(QStringList({Texto(t, 0, 2), Texto(t, 0, 3), Texto(t, 0, 4), Texto(t, 0, 5)}),
              QStringList({"99.990,000", "45,000", "5,000", "50,000"}));
    // Nozzle 01/02: 20000 plus Beto's 10 L gives 20010, with 10 out and no calibration.
    EXPECT_EQ(QStringList({Texto(t, 1, 3), Texto(t, 1, 5)}), QStringList({"20.010,000", "10,000"}));
    // 100001 is above the turn value 100000, so it is refused and the cell keeps its proposal of
    // 45.
    Celula(t, 0, 3, QStringLiteral("100001"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O valor final da bomba 01/01 não pode ser maior que o valor da "
                                                             "virada bomba!\rValor da virada Bomba: 100000,000.")});
    EXPECT_EQ(Texto(t, 0, 3), QStringLiteral("45,000"));
    // Clears the recorded messages, so the next check sees only new ones.
    mensagens.registros.clear();
    // A final of 47.5 makes the exit 47.5 − 99990 + 100000 − 5 = 52.5.
    Celula(t, 0, 3, QStringLiteral("47,5"));
    EXPECT_EQ(Texto(t, 0, 5), QStringLiteral("52,500"));
    // Lowering calibration from 5 to 3 keeps the exit at 52.5 and moves the final instead: 47.5 −
    // 2 = 45.5.
    Celula(t, 0, 4, QStringLiteral("3"));
    EXPECT_EQ(QStringList({Texto(t, 0, 3), Texto(t, 0, 5)}), QStringList({"45,500", "52,500"}));
    // Calibration back at 5 brings the final back to 47.5, the value the save stores below.
    Celula(t, 0, 4, QStringLiteral("5"));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // The cash: Dinheiro 150 + 50 - 120, the card and the cheque.
    EXPECT_DOUBLE_EQ(Total("Dinheiro", t), 80);
    EXPECT_DOUBLE_EQ(Total("Cartao", t), 100);
    EXPECT_DOUBLE_EQ(Total("Cheque", t), 50);
    // Caixa is money + card + cheque: 80 + 100 + 50 = 230. It equals the movement, so Diferenca is
    // 0.
    EXPECT_DOUBLE_EQ(Total("Caixa", t), 230);
    EXPECT_DOUBLE_EQ(Total("Diferenca", t), 0);
    // 2.5 L without a coupon leave the movement 12.50 above the cash.
    EXPECT_DOUBLE_EQ(Total("Movimento", t), 230);
    // F9 saves. No message means the save went through.
    t.Tecla(Qt::Key_F9);
    ASSERT_EQ(mensagens.Textos(), QStringList());

    // The closing number is read back from FECHAMC and must have 10 characters. Every posting
    // checked below refers to it.
    const QString numOrd = Valor(QStringLiteral("select NUMORD from FECHAMC")).toString().trimmed();
    EXPECT_EQ(numOrd.size(), 10);
    // TOTVENDA is the coupons' 60 litres at 5 (300). The 2.5 litres typed beyond them go to the
    // order.
    EXPECT_EQ(Linhas(QStringLiteral("select DINHEIRO, CARTAO, CHEQUE, SUPRIMENTO, SANGRIA "
                                    ", TOTCAIXA, TOTMOVIMENTO, TOTVENDA, TIPOPEDIDO from FECHAMC")),
              QStringLiteral("80;100;50;50;120;230;230;300;55"));
    // 01/01 records its turn value 100000. 01/02 did not turn and records 0.
    EXPECT_EQ(Linhas(QStringLiteral("select CODBICO, INICIAL, FINAL, AFERICAO, SAIDA, " "FINALFIXO, VIRADABOMBA from FECHAMI order by CODBICO")),
              QStringLiteral("01/01;99990;47.5;5;52.5;40;100000|01/02;20000;20010;0;10;20010;0"));
    // One product row per grade, carrying the nozzle exits 52.5 and 10.
    EXPECT_EQ(Linhas(QStringLiteral("select CODGRADE, QUANTIDADE, FLAG from FECHAMP order by CODGRADE")),
              QStringLiteral("0101;52.5;*|0102;10;*"));
    EXPECT_EQ(Conta("FECHAMF"), 2);
    // Each stock exit in MVGERAL carries the closing number as its document.
    EXPECT_EQ(Linhas(QStringLiteral("select QUANTIDADE, TIPOMOV, TIPOAGENTE, CODIGOAGENTE, "
                                    "DOCUMENTO from MVGERAL order by QUANTIDADE")),
              QStringLiteral("10;96;E;0000000000;%1|52.5;96;E;0000000000;%1").arg(numOrd));
    // Cheque 50, money 80 and card 100 are posted as credits, each document being "01" followed by
    // the closing number.
    EXPECT_EQ(Linhas(QStringLiteral("select VALORMOV, DC, NUMDOCORIG from MOVIMEN order by VALORMOV")),
              QStringLiteral("50;C;01%1|80;C;01%1|100;C;01%1").arg(numOrd));
    EXPECT_EQ(Valor(QStringLiteral("select HISTORICO from MOVIMEN where VALORMOV = 80")).toString(),
              QStringLiteral("ENCERRANTE A DINHEIRO, TURNO 01 MANHA\\10/03/2026"));
    // The order holds the 2.5 litres beyond the coupons (52.5 − 50) at the price 5.
    EXPECT_EQ(Linhas(QStringLiteral("select QUANTIDADE, CODPROD, CODGRADE, PRECOUNIT from PEDIDOI")),
              QStringLiteral("2.5;000010;0101;5"));
    // Both openings are now closed. Each nozzle's initial reading becomes this closing's final,
    // ready for the next shift.
    EXPECT_EQ(Linhas(QStringLiteral("select STATUS from MVTURNO")), QStringLiteral("S|S"));
    EXPECT_EQ(Linhas(QStringLiteral("select ENCERRANTEINI from BOMBAS order by CODBICO")), QStringLiteral("47.5|20010"));

    // The same date and shift again.
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F2);
    Cabecalho(t);
    // Inclusion refuses a shift and date that already have a closing, at the header.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Já existe encerramento do turno na data digitada!")});
    mensagens.registros.clear();

    // Deleting the newest closing undoes everything.
    t.Tecla(Qt::Key_Escape);
    // Answers queued for confirmation questions. This true answers the deletion question.
    mensagens.respostas = {true};
    t.Tecla(Qt::Key_F4);
    // Deletion asks for no opening date.
    Cabecalho(t, false);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja excluir este encerramento?")});
    for (const char* tabela : {"FECHAMC", "FECHAMI", "FECHAMP", "FECHAMF", "MVGERAL", "MOVIMEN", "PEDIDOC", "PEDIDOI"})
        EXPECT_EQ(Conta(tabela), 0) << tabela;
    // The openings return to 'N' with no closing date, and the nozzles to 99990 and 20000.
    EXPECT_EQ(Linhas(QStringLiteral("select STATUS || coalesce(cast(DTFECHAMENTO as varchar(30)), 'nulo') from MVTURNO")), QStringLiteral("Nnulo|Nnulo"));
    EXPECT_EQ(Linhas(QStringLiteral("select ENCERRANTEINI from BOMBAS order by CODBICO")), QStringLiteral("99990|20000"));
    t.f->close();
}

// A cash that does not match the movement is refused; a lock on the cash
// postings rolls the whole save back, and a second Ok saves.
TEST_F(Encerrantes, DiferencaDeCaixaEFalhaNoMeio)
{
    // Without Ana's 50 supply, cash is 150 − 120 + 100 + 50 = 180, the same as the movement.
    Executa(QStringLiteral("delete from MVSANGSUPR where TIPOMOV = 'SU'"));
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Cabecalho(t);
    EXPECT_DOUBLE_EQ(Total("Movimento", t), 180);
    EXPECT_DOUBLE_EQ(Total("Caixa", t), 180);
    // The attendant hands in 10.00 less.
    t.f->PCEncerra->setCurrentIndex(2);
    t.Preenche("DinheiroFrent", QStringLiteral("20"));
    t.Tecla(Qt::Key_F9);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O caixa do fechamento não confere com o total do movimento!\r"
                                                             "Para gravar com diferença, marque \"Permite Diferença no "
                                                             "Encerrante\" em Cadastros > Posto.")});
    EXPECT_EQ(Conta("FECHAMC"), 0);
    // 30 balances the cash again for the saves below.
    t.Preenche("DinheiroFrent", QStringLiteral("30"));
    mensagens.registros.clear();

    // Another station holds the branch's cash balance row: the save fails
    // at the cash postings and leaves nothing.
    const int espera = DefineEsperaTrava(0);
    // The finance connection's uncommitted insert stays in place until the rollback after F9, so
    // the save meets it.
    zeZidivudFinanceiro->StartTransaction();
    {
        TQueryBdeDbExpress q(zeZidivudFinanceiro.get());
        q.SQL().SetText(QStringLiteral("insert into MOVIMEN (CODEMPRESA, NUMORD) values ('01', '000000000001')"));
        q.ExecSQL();
    }
    t.Tecla(Qt::Key_F9);
    zeZidivudFinanceiro->Rollback();
    DefineEsperaTrava(espera);
    // The failure reaches the user as exactly one message with the error prefix.
    ASSERT_EQ(mensagens.Textos().size(), 1);
    EXPECT_TRUE(mensagens.Textos().at(0).startsWith(QStringLiteral("Erro na Gravação!!!\rMotivo: ")));
    // Every closing table is empty again: the whole save was undone, not only the cash postings.
    for (const char* tabela : {"FECHAMC", "FECHAMI", "FECHAMP", "FECHAMF", "MVGERAL", "MOVIMEN", "PEDIDOC", "PEDIDOI"})
        EXPECT_EQ(Conta(tabela), 0) << tabela;
    EXPECT_EQ(Linhas(QStringLiteral("select STATUS from MVTURNO")), QStringLiteral("N|N"));
    EXPECT_EQ(Linhas(QStringLiteral("select ENCERRANTEINI from BOMBAS order by CODBICO")), QStringLiteral("99990|20000"));
    mensagens.registros.clear();
    // Once the lock is released, the same screen saves with no retyping.
    t.Tecla(Qt::Key_F9);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Conta("FECHAMC"), 1);
    EXPECT_EQ(Linhas(QStringLiteral("select STATUS from MVTURNO")), QStringLiteral("S|S"));
    t.f->close();
}

// An alteration keeps the closing number and replaces the exits, the
// postings and the order; an older closing can no longer be changed.
TEST_F(Encerrantes, AlteracaoEUltimoFechamento)
{
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Cabecalho(t);
    // A final of 47.5 leaves 2.5 litres beyond the coupons, so this first save creates an order.
    Celula(t, 0, 3, QStringLiteral("47,5"));
    t.Tecla(Qt::Key_F9);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    const QString numOrd = Valor(QStringLiteral("select NUMORD from FECHAMC")).toString();
    // The order code is kept to prove below that the alteration is what removed the order.
    const QString pedido = Valor(QStringLiteral("select CODPEDIDO from FECHAMC")).toString();
    t.Tecla(Qt::Key_Escape);

    // Altered without litres beyond the coupons: no order any more.
    t.Tecla(Qt::Key_F3);
    Cabecalho(t, false);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Texto(t, 0, 3), QStringLiteral("47,500"));
    // A final of 45 gives an exit of 50, equal to the coupons, so no order is needed.
    Celula(t, 0, 3, QStringLiteral("45"));
    t.Tecla(Qt::Key_F9);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    // The closing number stays the same, while the order type and code are emptied.
    EXPECT_EQ(Linhas(QStringLiteral("select NUMORD, coalesce(TIPOPEDIDO, ''), coalesce(CODPEDIDO, '') from FECHAMC")),
              numOrd + QStringLiteral(";;"));
    EXPECT_FALSE(pedido.trimmed().isEmpty());
    EXPECT_EQ(Conta("PEDIDOC") + Conta("PEDIDOI"), 0);
    // The old exits are replaced, not added to: 10 and 50, both under the same closing number.
    EXPECT_EQ(Linhas(QStringLiteral("select QUANTIDADE, DOCUMENTO from MVGERAL order by QUANTIDADE")),
              QStringLiteral("10;%1|50;%1").arg(numOrd));
    EXPECT_EQ(Linhas(QStringLiteral("select VALORMOV from MOVIMEN order by VALORMOV")), QStringLiteral("50|80|100"));
    // JAENCERROU now holds the new exits, 50 and 10.
    EXPECT_EQ(Linhas(QStringLiteral("select ENCERRANTEINI, JAENCERROU from BOMBAS order by CODBICO")),
              QStringLiteral("45;50|20010;10"));

    t.Tecla(Qt::Key_Escape);
    // A later closing of another branch does not lock this branch's.
    Executa(QStringLiteral("insert into FECHAMC (CODEMPRESA, DTENCERRA, CODTURNO, NUMORD, CODFECHAMENTO, HRENCERRA) values "
                           "('02', '2026-03-11', '01', '0000000099', '0000000099', '06:00:00')"));
    mensagens.registros.clear();
    t.Tecla(Qt::Key_F3);
    Cabecalho(t, false);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Texto(t, 0, 3), QStringLiteral("45,000"));
    t.Tecla(Qt::Key_Escape);
    // A later closing of this branch, on another day, makes it untouchable.
    Executa(QStringLiteral("insert into FECHAMC (CODEMPRESA, DTENCERRA, CODTURNO, NUMORD, CODFECHAMENTO, HRENCERRA) values "
                           "('01', '2026-03-11', '01', '0000000098', '0000000098', '06:00:00')"));
    // F3 and F4 are both refused with the same message, and nothing is deleted: three closings
    // remain.
    for (int tecla : {Qt::Key_F3, Qt::Key_F4}) {
        mensagens.registros.clear();
        t.Tecla(tecla);
        Cabecalho(t, false);
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O sistema não pode alterar ou excluir um encerrante enquanto "
                                                                 "existir um outro lançado após a ele!")});
        t.Tecla(Qt::Key_Escape);
    }
    EXPECT_EQ(Conta("FECHAMC"), 3);
    t.f->close();
}

// Real pumps turn at 1,000,000. A final typed a digit short (2001 for
// 20010) is no rollover: refused, the proposal restored, the save keeps the
// real litres. The genuine rollover of the other nozzle still closes.
TEST_F(Encerrantes, LeituraFinalDigitadaEmBombaReal)
{
    // All pumps now turn at 1,000,000. 01/01 starts at 999950, so 50 L plus 5 of calibration reach
    // 1000005, shown as 5.
    Executa(QStringLiteral("update BOMBAS set VIRABOMBA = 1000000"));
    Executa(QStringLiteral("update BOMBAS set ENCERRANTEINI = 999950 where CODBICO = '01/01'"));
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Cabecalho(t);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    // 999950 + 50 L + 5 L of calibration turned the totalizer.
    EXPECT_EQ(QStringList({Texto(t, 0, 3), Texto(t, 0, 5)}), QStringList({"5,000", "50,000"}));
    EXPECT_EQ(QStringList({Texto(t, 1, 3), Texto(t, 1, 5)}), QStringList({"20.010,000", "10,000"}));
    // 2001 is below 01/02's proposed 20010. It is refused, and both final and exit are put back.
    Celula(t, 1, 3, QStringLiteral("2001"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O valor final bomba 01/02 não pode ser menor que o valor "
                                                             "original do encerrante!\rEncerrante original: 20010,000.")});
    EXPECT_EQ(QStringList({Texto(t, 1, 3), Texto(t, 1, 5)}), QStringList({"20.010,000", "10,000"}));
    mensagens.registros.clear();
    // The real reading past zero on the turned nozzle is taken.
    Celula(t, 0, 3, QStringLiteral("7"));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Texto(t, 0, 5), QStringLiteral("52,000"));
    t.Tecla(Qt::Key_F9);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    // The saved row keeps the turn value and the real 52 litres.
    EXPECT_EQ(Linhas(QStringLiteral("select CODBICO, FINAL, SAIDA, VIRADABOMBA from FECHAMI order by CODBICO")),
              QStringLiteral("01/01;7;52;1000000|01/02;20010;10;0"));
    EXPECT_EQ(Linhas(QStringLiteral("select QUANTIDADE from MVGERAL order by QUANTIDADE")), QStringLiteral("10|52"));
    EXPECT_EQ(Linhas(QStringLiteral("select ENCERRANTEINI from BOMBAS order by CODBICO")), QStringLiteral("7|20010"));
    t.f->close();
}

// Ok never saves litres out that no nozzle can give: here the coupons
// alone claim more than the tank holds.
// Litres out above the tank's capacity (a tank refilled during the shift)
// are asked about at Ok, naming the nozzle, the litres and the capacity:
// No writes nothing, Yes saves the closing as it stands.
TEST_F(Encerrantes, OkPedeConfirmacaoDaSaidaAcimaDoTanque)
{
    // A capacity of 8 is below 01/02's exit of 10, so Ok asks before saving.
    Executa(QStringLiteral("update TANQUES set CAPACIDADE = 8 where CODEMPRESA = '01' and CODTANQUE = '01/02'"));
    const QString pergunta = QStringLiteral("A saída do bico 01/02 (10,000 litros) é maior que a capacidade do tanque (8,000 "
                                            "litros).\rO tanque pode ter sido reabastecido durante o turno.\rConfirma esta "
                                            "saída?");
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Cabecalho(t);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    // The first answer is No.
    mensagens.respostas = {false};
    t.Tecla(Qt::Key_F9);
    EXPECT_EQ(mensagens.Textos(), QStringList{pergunta});
    // After the No, nothing is written and the nozzles and openings are untouched.
    for (const char* tabela : {"FECHAMC", "FECHAMI", "MVGERAL", "MOVIMEN", "PEDIDOC"})
        EXPECT_EQ(Conta(tabela), 0) << tabela;
    EXPECT_EQ(Linhas(QStringLiteral("select ENCERRANTEINI from BOMBAS order by CODBICO")), QStringLiteral("99990|20000"));
    EXPECT_EQ(Linhas(QStringLiteral("select STATUS from MVTURNO")), QStringLiteral("N|N"));
    mensagens.registros.clear();
    // Yes saves the closing as it stands, and the nozzles take the new finals.
    mensagens.respostas = {true};
    t.Tecla(Qt::Key_F9);
    EXPECT_EQ(mensagens.Textos(), QStringList{pergunta});
    EXPECT_EQ(Conta("FECHAMC"), 1);
    EXPECT_EQ(Linhas(QStringLiteral("select CODBICO, SAIDA from FECHAMI order by CODBICO")),
              QStringLiteral("01/01;50|01/02;10"));
    EXPECT_EQ(Linhas(QStringLiteral("select ENCERRANTEINI from BOMBAS order by CODBICO")), QStringLiteral("45|20010"));
    t.f->close();
}

// The header's refusal of a date without an opening; a branch without a
// cash balance row gets its closing saved without the cash postings, and
// the user is told so.
TEST_F(Encerrantes, RecusasDoCabecalhoESemSaldoDeCaixa)
{
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Preenche("CodTurno", QStringLiteral("1"));
    t.Enter();
    // No opening of shift 01 exists on 11/03; every opening is on 10/03.
    t.Preenche("DtAbertura", QStringLiteral("11032026"));
    t.Enter();
    t.Preenche("DtMovimento", QStringLiteral("11032026"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Não houve abertura do turno data digitada!")});
    // After the refusal, focus goes back to the shift code so the header can be retyped.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodTurno"));
    mensagens.registros.clear();
    // With the cash balance row gone, the save has nowhere to post the cash.
    Executa(QStringLiteral("delete from SALDOST"));
    Cabecalho(t);
    t.Tecla(Qt::Key_F9);
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Saldo desta empresa não foi inicializado!\rO movimento de caixa não será realizado!\r"
                                         "O encerrante será gravado sem os lançamentos no caixa.")});
    // The closing and its details are saved, but not its cash postings in MOVIMEN.
    EXPECT_EQ(Conta("FECHAMC"), 1);
    EXPECT_EQ(Conta("FECHAMI"), 2);
    EXPECT_EQ(Conta("FECHAMP"), 2);
    EXPECT_EQ(Conta("FECHAMF"), 2);
    EXPECT_EQ(Conta("MVGERAL"), 2);
    EXPECT_EQ(Conta("MOVIMEN"), 0);
    EXPECT_EQ(Linhas(QStringLiteral("select STATUS from MVTURNO")), QStringLiteral("S|S"));
    // The screen left the saved closing: the same shift again is refused.
    mensagens.registros.clear();
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F2);
    Cabecalho(t);
    // The screen keeps the saved closing, so a new inclusion of the same shift is refused.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Já existe encerramento do turno na data digitada!")});
    t.f->close();
}

// F8 asks a period, lists its closings and shows the chosen one; F4 then
// deletes it.
TEST_F(Encerrantes, PesquisaPorPeriodoEExclusaoDoEscolhido)
{
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Cabecalho(t);
    t.Tecla(Qt::Key_F9);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    t.Tecla(Qt::Key_Escape);
    // Called with each dialog the screen opens. Here it types March into the period dialog and
    // presses Ok.
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        TTelaTeste<TFDigitaData> p;
        p.f = static_cast<TFDigitaData*>(d);
        p.f->show();
        p.Preenche("DataIni", QStringLiteral("01032026"));
        p.Enter();
        p.Preenche("DataFim", QStringLiteral("31032026"));
        p.Clica("BtOK");
    };
    t.Tecla(Qt::Key_F8);
    // The recorder keeps each opened dialog's object name.
    EXPECT_EQ(mensagens.dialogos, QStringList{QStringLiteral("FDigitaData")});
    ASSERT_TRUE(t.f->PPesq->isVisible());
    EXPECT_EQ(t.f->PDesc->text(), QStringLiteral("  Pesquisa de Encerrantes - Total de Registros Filtrados: 1"));
    // Enter on the search list shows the chosen closing and hides the list.
    t.Enter();
    EXPECT_FALSE(t.f->PPesq->isVisible());
    EXPECT_EQ(t.Campo("CodTurno")->text(), QStringLiteral("01"));
    EXPECT_EQ(Texto(t, 0, 3), QStringLiteral("45,000"));
    EXPECT_DOUBLE_EQ(Total("Caixa", t), 230);
    // One entry per attendant of the shift.
    EXPECT_EQ(t.f->MostraFrentistas->count(), 2);
    mensagens.respostas = {true};
    t.Tecla(Qt::Key_F4);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja excluir este encerramento?")});
    EXPECT_EQ(Conta("FECHAMC"), 0);
    EXPECT_EQ(Linhas(QStringLiteral("select STATUS from MVTURNO")), QStringLiteral("N|N"));
    t.f->close();
}

// F12 lists the open openings; the chosen one fills the header and goes
// straight to the nozzles.
TEST_F(Encerrantes, ListaDeTurnosAbertosPreencheOCabecalho)
{
    TGravadorMensagens mensagens;
    QStringList linhas;
    // Collects the date (column 0) and shift (column 5) of each listed opening, then Return picks
    // the current row.
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        auto* l = d->findChild<QTableWidget*>(QStringLiteral("GridTurnos"));
        for (int r = 0; r < l->rowCount(); ++r)
            linhas << l->item(r, 0)->text() + QLatin1Char(' ') + l->item(r, 5)->text();
        d->show();
        QTest::keyClick(l, Qt::Key_Return);
    };
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    // F12 is pressed during an inclusion, with an empty header.
    t.Tecla(Qt::Key_F12);
    EXPECT_EQ(linhas, QStringList{QStringLiteral("10/03/2026 01")});
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(t.Campo("CodTurno")->text(), QStringLiteral("01"));
    EXPECT_EQ(t.Campo("DtMovimento")->text(), QStringLiteral("10/03/2026"));
    EXPECT_EQ(t.f->GridBombas->rowCount(), 2);
    // The header is complete, so Ok is available at once.
    EXPECT_TRUE(t.f->BtOk->isEnabled());
    t.f->close();
}

// F7 with "Relatório por caixa": one page per attendant, none of the
// general report; the general report carries the readings and the cash.
TEST_F(Encerrantes, ImpressaoPorCaixaEGeral)
{
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Cabecalho(t);
    t.Tecla(Qt::Key_F9);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    t.Tecla(Qt::Key_Escape);
    // Registers the print and report forms that F7 opens.
    FormRegistry registro;
    registerPrintingForms(registro);
    registerFuelReportsForms(registro);
    // The listing goes to a file, which Listagem() reads back.
    ListagemEmArquivo(QStringLiteral("FEncerra"));
    // The radio index chosen in the options: 1 prints per attendant, 0 prints the general report.
    for (int tipo : {1, 0}) {
        SCOPED_TRACE(tipo);
        // Each pass removes the file first, so it reads only its own output.
        QFile::remove(ArquivoListagem());
        // The options dialog gets the chosen radio and is confirmed. Any other dialog is printed.
        mensagens.aoAbrirDialogo = [tipo](QDialog* d) {
            if (d->objectName() == QLatin1String("FOpcoesImpEncerrante")) {
                d->show();
                d->findChildren<QRadioButton*>().at(tipo)->click();
                d->findChild<QPushButton*>(QStringLiteral("BtConfirmar"))->click();
            } else {
                d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click();
            }
        };
        t.Tecla(Qt::Key_F7);
        Cabecalho(t, false);
        const QByteArray saida = Listagem();
        // Count of attendant headers: two per-attendant pages, or none in the general report.
        EXPECT_EQ(saida.count("FRENTISTA/VENDEDOR: "), tipo == 1 ? 2 : 0) << saida.toStdString();
        EXPECT_EQ(saida.contains("BOMBAS/BICOS"), tipo == 0) << saida.toStdString();
        if (tipo == 1) {
            EXPECT_TRUE(saida.contains("FRENTISTA/VENDEDOR: 0001 ANA"));
            // Ana: 80,00 cash and 100,00 card.
            EXPECT_TRUE(saida.contains("(-)TOTAL DO CAIXA..........:     180,00")) << saida.toStdString();
            EXPECT_TRUE(saida.contains("\f")) << "one page per attendant";
        } else {
            EXPECT_TRUE(saida.contains("(-)TOTAL DO CAIXA.............:       230,00")) << saida.toStdString();
            EXPECT_TRUE(saida.contains("01/01   GASOLINA - TANQUE 01/01")) << saida.toStdString();
        }
        t.Tecla(Qt::Key_Escape);
    }
    // The pump controller's readings of the shift, printed as they are.
    TProgramasExternos(ZeZidivud.get()).Encerrante(kC1, QStringLiteral("01/01"), 99990, 45, kDia, QStringLiteral("14:00:00"));
    QFile::remove(ArquivoListagem());
    t.Tecla(Qt::Key_F5);
    Cabecalho(t, false);
    // F5 shows the closing, and BtEncAutomatico prints the controller's readings.
    t.Clica("BtEncAutomatico");
    const QByteArray saida = Listagem();
    EXPECT_TRUE(saida.contains("DATA/HORA DE LEITURA DOS ENCERRANTES: 10/03/2026 14:00:00h")) << saida.toStdString();
    // Layout of the line: nozzle code and three spaces, the description padded to 27, then each
    // reading right-aligned in 15.
    const QByteArray linha = QByteArray("01/01   ") + QByteArray("BICO 1").leftJustified(27) + QByteArray("99990,000").rightJustified(15)
                             + QByteArray("45,000").rightJustified(15);
    EXPECT_TRUE(saida.contains(linha)) << saida.toStdString();
    t.f->close();
}

// The analytic listings after the general report: the card coupon with its
// receivable, two cheques at sight of one coupon summed, a post-dated one
// left to its own listing, the shift's change cheque once, and a voucher.
// "Ambos" without the analytic box prints none of them.
TEST_F(Encerrantes, ImpressaoAnalitica)
{
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Cabecalho(t);
    t.Tecla(Qt::Key_F9);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    t.Tecla(Qt::Key_Escape);
    // The reports read the logged-in branch.
    LoginContext().CodEmpresa = QStringLiteral("01");
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('000123', 'TRANSPORTES SILVA')"));
    // Coupon 001/000002 (card) and 001/000003 (cheques): origin documents "561" + coupon.
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, VALORDOCTO) values "
                           "('01', 'CC', 'CC000777', '000123', '561000002', 100)"));
    // Two cheques dated 10/03 and one dated 10/04; only the one dated 10/04 is expected in the
    // post-dated listing.
    const char* cheques[][5] = {{"000101", "BANCO DO BRASIL", "JOSE", "2026-03-10", "30.25"},
                                {"000102", "CAIXA", "MARIA", "2026-03-10", "19.75"},
                                {"000103", "ITAU", "PEDRO", "2026-04-10", "12.50"}};
    for (const auto& c : cheques)
        Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NOMEBANCO, SACADO, DT_EMISSAO, "
                               "DT_ENTRADA, VLRCHEQUE, NUMDOCORIG) values ('01', '001', '1234', '55555', :P1, :P2, :P3, "
                               "'2026-03-10', :P4, :P5, '561000003')"),
                {QString::fromLatin1(c[0]), QString::fromLatin1(c[1]), QString::fromLatin1(c[2]), QString::fromLatin1(c[3]),
                 QString::fromLatin1(c[4]).toDouble()});
    // Two coupons of the same shift declare change paid by cheque, and the listing must show that
    // cheque once.
    Executa(QStringLiteral("update ENCERRA set VLRCHTROCO = 15 where CUPOM in ('000001', '000002')"));
    Executa(QStringLiteral("update ENCERRA set VLRCHPREDATADO = 12.5 where CUPOM = '000003'"));
    Executa(QStringLiteral("insert into CHEQUETROCO (CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, VENCIMENTO, VLRCHEQUE, "
                           "CONTROLE) values ('01', '237', '0001', '998877', '000900', '2026-03-20', 1234.56, :P1)"),
            {kC1});
    Executa(QStringLiteral("insert into MVLANCVALE (CODEMPRESA, CONTROLE, CODCLIENTE, CODVENDEDOR, CODDOCTO, VALOR) values "
                           "('01', :P1, '000123', '0001', 'V1', 42.10)"),
            {kC2});
    FormRegistry registro;
    registerPrintingForms(registro);
    registerFuelReportsForms(registro);
    ListagemEmArquivo(QStringLiteral("FEncerra"));
    // true picks radio 0, the general report with its analytic listings. false picks radio 2 and
    // clicks CkAnalitico, after which no analytic listing is expected.
    for (const bool analitico : {true, false}) {
        SCOPED_TRACE(analitico);
        QFile::remove(ArquivoListagem());
        mensagens.aoAbrirDialogo = [analitico](QDialog* d) {
            if (d->objectName() == QLatin1String("FOpcoesImpEncerrante")) {
                d->show();
                d->findChildren<QRadioButton*>().at(analitico ? 0 : 2)->click();
                if (!analitico)
                    d->findChild<QCheckBox*>(QStringLiteral("CkAnalitico"))->click();
                d->findChild<QPushButton*>(QStringLiteral("BtConfirmar"))->click();
            } else {
                d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click();
            }
        };
        t.Tecla(Qt::Key_F7);
        Cabecalho(t, false);
        const QByteArray saida = Listagem();
        const std::string texto = saida.toStdString();
        ASSERT_TRUE(saida.contains("BOMBAS/BICOS")) << texto;
        if (!analitico) {
            EXPECT_FALSE(saida.contains("RECEBIMENTOS EM")) << texto;
            EXPECT_FALSE(saida.contains("LANCAMENTO DE VALE")) << texto;
            EXPECT_EQ(saida.count("FRENTISTA/VENDEDOR: "), 2) << texto;
            t.Tecla(Qt::Key_Escape);
            continue;
        }
        // The general report carries no attendant pages.
        EXPECT_EQ(saida.count("FRENTISTA/VENDEDOR: "), 0) << texto;
        // Totals are "TOTAL R$" right-aligned to 59, then the amount right-aligned to 16.
        const QByteArray total = QByteArray("TOTAL R$").rightJustified(59);
        const QByteArray esperadas[] = {
            "RECEBIMENTOS EM CARTAO(TEF)",
            "000002      " + QByteArray("000123-TRANSPORTES SILVA").leftJustified(37) + QByteArray("CC000777").leftJustified(16)
                + "    100,00",
            total + QByteArray("100,00").rightJustified(16),
            "RECEBIMENTOS EM CHEQUES PRE-DATADOS",
            QByteArray("000103").leftJustified(10) + " " + QByteArray("ITAU").leftJustified(15) + " 10/04/2026 "
                + QByteArray("PEDRO").leftJustified(25) + "  " + "     12,50",
            total + QByteArray("12,50").rightJustified(16),
            "RECEBIMENTOS EM CHEQUES",
            QByteArray("000101").leftJustified(10) + " " + QByteArray("BANCO DO BRASIL") + "  " + QByteArray("JOSE").leftJustified(36)
                + " " + "     30,25",
            QByteArray("000102").leftJustified(10) + " " + QByteArray("CAIXA").leftJustified(15) + "  "
                + QByteArray("MARIA").leftJustified(36) + " " + "     19,75",
            total + QByteArray("50,00").rightJustified(16),
            "CHEQUES TROCO EMITIDOS",
            "237    0001     998877           000900      20/03/2026    " + QByteArray("1.234,56").rightJustified(16),
            "LANCAMENTO DE VALE(s)",
            QByteArray("000123-TRANSPORTES SILVA").leftJustified(36) + " " + QByteArray("0001-ANA").leftJustified(25) + "   42,10",
            "Total (R$) ==> " + QByteArray("42,10").rightJustified(55),
        };
        // Each expected line must appear at or after the previous match, which checks both
        // presence and order. A miss (−1) fails the check and leaves the position where it was, so
        // the rest are still searched from there.
        qsizetype depois = 0;
        for (const QByteArray& e : esperadas) {
            const qsizetype i = saida.indexOf(e, depois);
            EXPECT_GE(i, depois) << e.toStdString() << "\n" << texto;
            if (i >= 0)
                depois = i;
        }
        // The change cheque is listed once though two coupons gave change; the
        // post-dated cheque is not among the cheques at sight.
        EXPECT_EQ(saida.count("998877"), 1) << texto;
        EXPECT_EQ(saida.count("PEDRO"), 1) << texto;
        // Nothing paid by agreement, credit, freight letter, ticket or CTF.
        for (const char* titulo : {"RECEBIMENTOS EM CONVENIOS", "RECEBIMENTOS A PRAZO", "RECEBIMENTOS EM CARTAS FRETE",
                                   "RECEBIMENTOS EM TICKET", "PLACA     DOCUMENTO", "RECEBIMENTO DE TITULO"})
            EXPECT_FALSE(saida.contains(titulo)) << titulo;
        t.Tecla(Qt::Key_Escape);
    }
    t.f->close();
}

// F10 compares the stored closing with the coupons: 01/02 matches them to
// the litre, and the sales side counts the cash paid, change included.
TEST_F(Encerrantes, ComparacaoComAsVendas)
{
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Cabecalho(t);
    t.Tecla(Qt::Key_F9);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F5);
    Cabecalho(t, false);
    QStringList visto;
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        d->show();
        auto* enc = d->findChild<QTableWidget*>(QStringLiteral("GridEncBB"));
        auto* venda = d->findChild<QTableWidget*>(QStringLiteral("GridVendBB"));
        // Clicking row 1 (nozzle 01/02) of the closing grid moves the sales grid to the same row.
        QTest::mouseClick(enc->viewport(), Qt::LeftButton, {}, enc->visualItemRect(enc->item(1, 0)).center());
        auto texto = [&](const char* nome) { return d->findChild<QLabel*>(QString::fromLatin1(nome))->text(); };
        auto campo = [&](const char* nome) { return d->findChild<QLineEdit*>(QString::fromLatin1(nome))->text(); };
        visto << venda->item(1, 0)->text() + QLatin1Char(' ') + QString::number(venda->currentRow()) << texto("DifFinal")
              << texto("DifSaida") << campo("Dinheiro") << campo("DinheiroEnc") << campo("DifDinheiro")
              << d->findChild<QTableWidget*>(QStringLiteral("GridVendTotProd"))->item(0, 2)->text();
        d->findChild<QPushButton*>(QStringLiteral("BtSair"))->click();
    };
    t.Tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens.dialogos, QStringList{QStringLiteral("FComparaEncerra")});
    // The sales side counts the 160 paid on coupon 000001, change included. The closing counts 80,
    // which leaves 80 of difference. 01/02's final and exit match the coupons exactly.
    EXPECT_EQ(visto, QStringList({"01/02 1", "0,000", "0,000", "160,00", "80,00", "80,00", "50,000"}));
    // After the comparison the screen is idle again, with no progress bar.
    EXPECT_FALSE(t.f->BarraProgress->isVisible());
    EXPECT_TRUE(t.f->BtIncluir->isEnabled()) << "back to idle";
    t.f->close();
}

// With only ADMIN allowed to change the closing, another user changes only
// what the station released: here the calibration, not the final reading
// nor the cash.
TEST_F(Encerrantes, SomenteOsItensLiberadosParaOutrosUsuarios)
{
    // Only ADMIN may alter the closing, apart from the items released in LISTAENCERRANTE.
    Executa(QStringLiteral("update PARAPOSTO set USUAADMINENC = 'S', LISTAENCERRANTE = '&10#'"));
    LoginContext().Usuario = QStringLiteral("JOAO");
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Cabecalho(t);
    // The final reading is not released, so the typed 47.5 is dropped without a message.
    Celula(t, 0, 3, QStringLiteral("47,5"));
    EXPECT_EQ(Texto(t, 0, 3), QStringLiteral("45,000"));
    // Calibration is released. Going from 5 to 3 moves the final to 43 and keeps the exit.
    Celula(t, 0, 4, QStringLiteral("3"));
    EXPECT_EQ(QStringList({Texto(t, 0, 3), Texto(t, 0, 4)}), QStringList({"43,000", "3,000"}));
    EXPECT_TRUE(t.Campo("DinheiroFrent")->isReadOnly());
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}

// Reading the shift's orders: a coupon order of oil adds a product row and
// its payment adds to the attendant's cash; only fuel leaves the stock.
TEST_F(Encerrantes, VendasDosPedidosDoTurno)
{
    // With LERVENDASENC on, the shift's orders are read as sales.
    Executa(QStringLiteral("update PARAPOSTO set LERVENDASENC = 'S'"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, TIPOPROD) values ('000050', 'OLEO', '002', 'P')"));
    // An order of 2 oil at 30, paid 60 cash by Ana under kC1.
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO, CONTROLE) values "
                           "('01', '56', '00000001', '99999999', 'S', :P1)"),
            {kC1});
    Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, ITEM, CODPROD, CODGRADE, "
                           "QUANTIDADE, PRECOUNIT, DESCONTOVLR, TOTALITEM) values ('01', '56', '00000001', '99999999', 1, "
                           "'000050', '0000', 2, 30, 0, 60)"));
    Executa(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODVENDEDOR, CONTROLE, VLRDINHEIRO) values "
                           "('01', '56', '00000001', '0001', :P1, 60)"),
            {kC1});
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Cabecalho(t);
    // Three product rows: the two fuel grades and the oil.
    EXPECT_EQ(t.f->GridProd->rowCount(), 3);
    // Every figure of the products' page with the decimal comma.
    for (int r = 0; r < t.f->GridProd->rowCount(); ++r)
        for (int c = 2; c <= 6; ++c)
            EXPECT_FALSE(t.f->GridProd->item(r, c)->text().contains(QLatin1Char('.')))
                << r << "," << c << ": " << t.f->GridProd->item(r, c)->text().toStdString();
    // Ana's money is 80 + 60 = 140, and both movement and cash rise to 290.
    EXPECT_DOUBLE_EQ(Total("Dinheiro", t), 140);
    EXPECT_DOUBLE_EQ(Total("Movimento", t), 290);
    EXPECT_DOUBLE_EQ(Total("Caixa", t), 290);
    t.Tecla(Qt::Key_F9);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Linhas(QStringLiteral("select CODPROD, QUANTIDADE, TOTALITEM, FLAG from FECHAMP order by CODPROD, CODGRADE")),
              QStringLiteral("000010;50;250;*|000010;10;50;*|000050;2;60;P"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where CODPROD = '000050'")).toInt(), 0);
    t.f->close();
}

// The accounts missing when the screen is shown: one line each, the CTF and
// cheque-troco ones too.
TEST_F(Encerrantes, ContasCaixaQueFaltamUmaPorLinha)
{
    // Four accounts emptied. The warning names each one on its own line.
    Executa(QStringLiteral("update PARAPOSTO set CTACXENCCHEQUEPRE = '', CTACXENCCTF = '', CTACXENCCHTROCO = '', "
                           "CTACXSERCTF = ''"));
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Atenção!\rNão foi encontrado conta caixa para:\rEncerrante em Pré-Datados\r"
                                         "Encerrante em CTF\rEncerrante em Cheque-Troco\rServiços em CTF\r"
                                         "O sistema não irá gerar conta caixa para os dados listados acima!")});
    t.f->close();
}

// Each attendant's cash comes from the records of its own control number
// (every table is read once for the whole shift and shared out).
TEST_F(Encerrantes, CaixaDeCadaFrentistaPeloSeuControle)
{
    Executa(QStringLiteral("update PARAPOSTO set LERVENDASENC = 'S'"));
    TProgramasExternos fora(ZeZidivud.get());
    // Only supplies marked "S" count: 7 for Beto, not the 900.
    fora.Caixa(QStringLiteral("MVSANGSUPR"), kC2, {{"TIPOMOV", "SU"}, {"VLRMOV", 7.0}, {"CONSIDERAR_NO_ENCERRANTE", "S"}});
    fora.Caixa(QStringLiteral("MVSANGSUPR"), kC2, {{"TIPOMOV", "SU"}, {"VLRMOV", 900.0}, {"CONSIDERAR_NO_ENCERRANTE", "N"}});
    fora.Caixa(QStringLiteral("MVSANGSUPR"), kC2, {{"TIPOMOV", "SA"}, {"VLRMOV", 3.0}});
    fora.Caixa(QStringLiteral("MVLANCVALE"), kC2,
               {{"CODCLIENTE", "000123"}, {"CODVENDEDOR", "0002"}, {"CODDOCTO", "V9"}, {"VALOR", 2.5}});
    fora.Caixa(QStringLiteral("MVLANCDESP"), kC1, {{"VLRDINHEIRO", 4.0}, {"VLRCHTROCO", 1.25}});
    fora.Caixa(QStringLiteral("MVLANCREC"), kC1,
               {{"CODVENDEDOR", "0001"}, {"CODDOCTO", "R1"}, {"VLRDINHEIRO", 11.0}, {"VLRCARTAO", 6.0}});
    fora.Caixa(QStringLiteral("MVLANCREC"), kC2,
               {{"CODVENDEDOR", "0002"}, {"CODDOCTO", "R2"}, {"VLRCHEQUE", 8.0}, {"VLRTROCO", 1.0}});
    fora.Caixa(QStringLiteral("MVLANCTROCPGTO"), kC2, {{"NUMORD", "T1"}, {"VLRCARTAO", 9.0}, {"VLRDINHEIRO", 2.0}});
    Executa(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODVENDEDOR, CONTROLE, VLRDINHEIRO) values "
                           "('01', '56', '00000001', '0002', :P1, 60)"),
            {kC2});
    // A coupon of attendant 0002 under the first attendant's control
    // number belongs to neither.
    fora.Cupom("001", "000009", kC1, "01", "0002", kDia, {{"VLRDINHEIRO", 500.0}});
    // The station's own consumption: not money, less its change.
    fora.Cupom("002", "000001", kC2, "01", "0002", kDia, {{"CONSUMOPROPRIO", 20.0}, {"VLRTROCO", 0.5}});

    // The reader is driven without the screen. FAbreAbertura loads the openings and attendants,
    // then PMostraFrentistas fills each attendant's cash.
    TLeitorEncerrante leitor(ZeZidivud.get());
    TDadosEncerrante d;
    d.CodEmpresa = QStringLiteral("01");
    d.DtAbertura = kDia;
    d.CodTurno = QStringLiteral("01");
    ASSERT_TRUE(leitor.FAbreAbertura(d));
    ASSERT_EQ(d.Frentistas.size(), 2u);
    leitor.PMostraFrentistas(d, QStringLiteral("S"), QStringLiteral("S"), true);
    const TFrentistaCaixa& ana = d.Frentistas[0];
    const TFrentistaCaixa& beto = d.Frentistas[1];
    ASSERT_EQ(ana.CodVendedor, QStringLiteral("0001"));
    // Ana: 160 - 10 of coupons, 50 supplied, 120 withdrawn, 4 of expenses,
    // 11 received; the card of a coupon and of a receipt.
    EXPECT_DOUBLE_EQ(ana.Dinheiro, 150 + 50 - 120 - 4 + 11);
    EXPECT_DOUBLE_EQ(ana.Cartao, 100 + 6);
    EXPECT_DOUBLE_EQ(ana.ChTroco, 1.25);
    EXPECT_DOUBLE_EQ(ana.Suprimento, 50);
    EXPECT_DOUBLE_EQ(ana.Sangria, 120);
    EXPECT_DOUBLE_EQ(ana.Vales, 0);
    // Beto: 7 supplied, 3 withdrawn, 2.50 of vouchers, 60 of an order, the
    // receipt's 1 of change and the exchange's 2 of money.
    EXPECT_DOUBLE_EQ(beto.Dinheiro, 60 + 7 - 3 - 2.5 - 1 - 2);
    // The 50 cheque of coupon 000003 plus the 8 of receipt R2.
    EXPECT_DOUBLE_EQ(beto.Cheque, 50 + 8);
    EXPECT_DOUBLE_EQ(beto.Cartao, 9);
    EXPECT_DOUBLE_EQ(beto.Suprimento, 7);
    EXPECT_DOUBLE_EQ(beto.Sangria, 3);
    EXPECT_DOUBLE_EQ(beto.Vales, 2.5);
    EXPECT_DOUBLE_EQ(beto.RecDinheiroTroco, 1);
    EXPECT_DOUBLE_EQ(beto.TrocaDinheiro, 2);
    // Own consumption of 20 less its 0.5 of change. Ana had none.
    EXPECT_DOUBLE_EQ(beto.ConsumoProprio, 19.5);
    EXPECT_DOUBLE_EQ(ana.ConsumoProprio, 0);
}

// The coupons' litres of every nozzle and the fuel products' costs: coupons
// moved into the shift count, coupons moved out of it, of another branch,
// cancelled ones and items of other groups do not; one nozzle alone gives
// the same sums as the whole shift.
TEST_F(Encerrantes, VendasECustosDosBicosDoTurno)
{
    const QString kOutro = QStringLiteral("000000000000077");
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO, UNIDADESAIDA) values "
                           "('000020', 'OLEO', '002', 'UN')"));
    TProgramasExternos fora(ZeZidivud.get());
    // Moved in from another shift: counts, with its discount.
    fora.Cupom("001", "000005", kOutro, "01", "0001", kDia, {{"CONTROLEANTERIOR", kC1}});
    fora.ItemCupom("001", "000005", 1, "000010", "0101", "01/01", 8, 5, {{"VLRDESC", 1.0}});
    // Moved out to another shift: does not count.
    fora.Cupom("001", "000006", kC1, "01", "0001", kDia, {{"CONTROLEANTERIOR", kOutro}});
    fora.ItemCupom("001", "000006", 1, "000010", "0101", "01/01", 100, 5);
    // Another branch's coupon with the same control number.
    fora.Cupom("001", "000007", kC1, "01", "0001", kDia, {}, QStringLiteral("02"));
    fora.ItemCupom("001", "000007", 1, "000010", "0101", "01/01", 50, 5, {}, QStringLiteral("02"));
    // A product of another group on the nozzle.
    fora.ItemCupom("001", "000001", 2, "000020", "0000", "01/01", 3, 9);
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) values ('01', '000010', '0101', 3.25)"));
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) values ('02', '000010', '0102', 9)"));

    TLeitorEncerrante leitor(ZeZidivud.get());
    TDadosEncerrante d;
    d.CodEmpresa = QStringLiteral("01");
    d.DtAbertura = kDia;
    d.CodTurno = QStringLiteral("01");
    ASSERT_TRUE(leitor.FAbreAbertura(d));
    ASSERT_TRUE(leitor.FMostraBombas(d, TRecalculaBico(false)));
    ASSERT_EQ(d.Bicos.size(), 2u);
    const TLinhaBico& b1 = d.Bicos[0];
    const TLinhaBico& b2 = d.Bicos[1];
    ASSERT_EQ(b1.CodBico, QStringLiteral("01/01"));
    // 30 + 20 of the shift's coupons and 8 moved in.
    EXPECT_DOUBLE_EQ(b1.LitrosVenda, 58);
    // 150 + 100 + 39 = 289. Coupons 000006, 000007 and the oil item add nothing.
    EXPECT_DOUBLE_EQ(b1.VlrVenda, 150 + 100 + 39);
    EXPECT_DOUBLE_EQ(b1.VlrDesc, 1);
    EXPECT_DOUBLE_EQ(b1.VlrBomba, 289);
    EXPECT_DOUBLE_EQ(b2.LitrosVenda, 10);
    EXPECT_DOUBLE_EQ(b2.VlrVenda, 50);
    for (const TLinhaBico& b : d.Bicos) {
        TLinhaBico so = b;
        // Summing one nozzle alone must give the same litres and values as the whole-shift read.
        leitor.FLitrosVendidosBico(d.CodEmpresa, b.CodBico, d.Controles, so);
        EXPECT_DOUBLE_EQ(so.LitrosVenda, b.LitrosVenda) << qPrintable(b.CodBico);
        EXPECT_DOUBLE_EQ(so.VlrVenda, b.VlrVenda) << qPrintable(b.CodBico);
        EXPECT_DOUBLE_EQ(so.VlrDesc, b.VlrDesc) << qPrintable(b.CodBico);
        EXPECT_DOUBLE_EQ(so.VlrBomba, b.VlrBomba) << qPrintable(b.CodBico);
    }
    // Both tanks' fuel with litres out: the branch's cost of each grade
    // (none for the second one here).
    for (TLinhaBico& b : d.Bicos)
        b.Saida = 10;
    leitor.PMontaProdutosCombustivel(d);
    ASSERT_EQ(d.Produtos.size(), 2u);
    EXPECT_EQ(d.Produtos[0].CodGrade, QStringLiteral("0101"));
    EXPECT_DOUBLE_EQ(d.Produtos[0].PrecoCusto, 3.25);
    EXPECT_EQ(d.Produtos[1].CodGrade, QStringLiteral("0102"));
    // 9 is branch 02's cost, so branch 01's second grade gets 0.
    EXPECT_DOUBLE_EQ(d.Produtos[1].PrecoCusto, 0);
}

// Another branch's coupon with the same PDV and coupon number as one of
// this shift's: its items are that branch's sale, never this nozzle's.
TEST_F(Encerrantes, CupomDeMesmoNumeroEmOutraFilialNaoConta)
{
    TProgramasExternos fora(ZeZidivud.get());
    // Same PDV and coupon number as Ana's 000001, but in branch 02.
    fora.Cupom("001", "000001", kC1, "01", "0001", kDia, {}, QStringLiteral("02"));
    fora.ItemCupom("001", "000001", 1, "000010", "0101", "01/01", 50, 5, {}, QStringLiteral("02"));
    fora.ItemCupom("001", "000001", 2, "000010", "0101", "01/01", 7, 5, {}, QStringLiteral("02"));

    TLeitorEncerrante leitor(ZeZidivud.get());
    TDadosEncerrante d;
    d.CodEmpresa = QStringLiteral("01");
    d.DtAbertura = kDia;
    d.CodTurno = QStringLiteral("01");
    ASSERT_TRUE(leitor.FAbreAbertura(d));
    ASSERT_TRUE(leitor.FMostraBombas(d, TRecalculaBico(false)));
    ASSERT_EQ(d.Bicos.size(), 2u);
    // 30 + 20 of this branch's coupons 000001 and 000002.
    EXPECT_DOUBLE_EQ(d.Bicos[0].LitrosVenda, 50);
    EXPECT_DOUBLE_EQ(d.Bicos[0].VlrVenda, 250);
    TLinhaBico so = d.Bicos[0];
    leitor.FLitrosVendidosBico(d.CodEmpresa, so.CodBico, d.Controles, so);
    EXPECT_DOUBLE_EQ(so.LitrosVenda, 50);
}

// The per-attendant report sums the attendant's coupons of this branch: a
// coupon of another branch with the same PDV and number is not Ana's.
TEST_F(Encerrantes, RelatorioPorCaixaSoComOsCuponsDaFilial)
{
    TProgramasExternos fora(ZeZidivud.get());
    fora.Cupom("001", "000001", kC1, "01", "0001", kDia, {}, QStringLiteral("02"));
    fora.ItemCupom("001", "000001", 1, "000010", "0101", "01/01", 50, 5, {}, QStringLiteral("02"));
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    Cabecalho(t);
    t.Tecla(Qt::Key_F9);
    ASSERT_EQ(mensagens.Textos(), QStringList());
    t.Tecla(Qt::Key_Escape);
    FormRegistry registro;
    registerPrintingForms(registro);
    registerFuelReportsForms(registro);
    ListagemEmArquivo(QStringLiteral("FEncerra"));
    QFile::remove(ArquivoListagem());
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        if (d->objectName() == QLatin1String("FOpcoesImpEncerrante")) {
            d->show();
            d->findChildren<QRadioButton*>().at(1)->click();
            d->findChild<QPushButton*>(QStringLiteral("BtConfirmar"))->click();
        } else {
            d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click();
        }
    };
    t.Tecla(Qt::Key_F7);
    Cabecalho(t, false);
    const QString saida = QString::fromLatin1(Listagem());
    // Ana's fuel line: 30 + 20 litres of coupons 000001 and 000002.
    QStringList litros;
    // The listing is split into lines at CR, LF and form feed. Columns 50 to 61 of an oil-product
    // line hold its litres.
    for (const QString& l : saida.split(QRegularExpression(QStringLiteral("[\r\n\f]+"))))
        if (l.startsWith(QStringLiteral("000010")) && l.size() >= 62)
            litros << l.mid(50, 12).trimmed();
    ASSERT_FALSE(litros.isEmpty()) << saida.toStdString();
    EXPECT_EQ(litros.first(), QStringLiteral("50,000")) << saida.toStdString();
    t.f->close();
}

// Each save and deletion says on the status line what it wrote, as the
// shift opening says "Turno aberto."; starting another option clears it.
TEST_F(Encerrantes, GravacaoDizNaBarraOTurnoEncerrado)
{
    Executa(QStringLiteral("update PARAPOSTO set PERMITEDIFENC = 'S'"));
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    // The status line the save writes to.
    auto* status = t.f->findChild<QLabel*>(QStringLiteral("Status"));
    ASSERT_NE(status, nullptr);
    t.Tecla(Qt::Key_F2);
    Cabecalho(t);
    t.Tecla(Qt::Key_F9);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FECHAMC where CODTURNO = '01' and DTENCERRA = '2026-03-10'")).toInt(),
              1);
    EXPECT_EQ(status->text(), QStringLiteral("Turno 01 encerrado em 10/03/2026."));

    t.Tecla(Qt::Key_Escape);
    // Escape clears the status line.
    EXPECT_EQ(status->text(), QString());
    t.Tecla(Qt::Key_F3);
    Cabecalho(t, false);
    t.Tecla(Qt::Key_F9);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Conta("FECHAMC"), 1);
    EXPECT_EQ(status->text(), QStringLiteral("Encerramento do turno 01 em 10/03/2026 alterado."));

    t.Tecla(Qt::Key_Escape);
    mensagens.respostas = {true};
    t.Tecla(Qt::Key_F4);
    Cabecalho(t, false);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja excluir este encerramento?")});
    EXPECT_EQ(Conta("FECHAMC"), 0);
    EXPECT_EQ(status->text(), QStringLiteral("Encerramento do turno 01 em 10/03/2026 excluído."));
    t.f->close();
}

// A new database brings the cash accounts the closing posts to: the screen
// opens without the list of missing accounts, and every account the station
// parameters point at is an analytic cash account of the chart.
class EncerrantesBancoNovo : public CadastroTeste
{
};

// No setup rows: the screen and the accounts are those of a new database.
TEST_F(EncerrantesBancoNovo, AbreSemAvisoDeContasCaixa)
{
    TGravadorMensagens mensagens;
    TelaEncerra t;
    t.f = new TFEncerrantes;
    t.f->show();
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
    for (const char* coluna : {"CTACXENCDINHEIRO", "CTACXENCCHEQUE", "CTACXENCCHEQUEPRE", "CTACXENCCARTAO",
                               "CTACXENCCONVENIO", "CTACXENCCREDITO", "CTACXENCRECEBER", "CTACXENCTIQUETES",
                               "CTACXENCCARTAFRETE", "CTACXENCCTF", "CTACXENCCHTROCO", "CTACXSERDINHEIRO",
                               "CTACXSERCHEQUE", "CTACXSERCHEQUEPRE", "CTACXSERCARTAO", "CTACXSERCONVENIO",
                               "CTACXSERCREDITO", "CTACXSERRECEBER", "CTACXSERTIQUETES", "CTACXSERCARTAFRETE",
                               "CTACXSERCTF", "CTACXSERCHTROCO"}) {
        // Reads the account the first PARAPOSTO row points at for each column.
        const QString conta =
            Valor(QStringLiteral("select first 1 %1 from PARAPOSTO").arg(QString::fromLatin1(coluna))).toString().trimmed();
        EXPECT_EQ(conta.size(), 7) << coluna;
        // The account must exist in PCONTAS with DC 'C'.
        EXPECT_EQ(Valor(QStringLiteral("select DC from PCONTAS where CONTACX = :P1"), {conta}).toString(), QStringLiteral("C"))
            << coluna;
    }
}
