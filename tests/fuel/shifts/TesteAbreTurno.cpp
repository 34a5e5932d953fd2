// The shift opening worked through its screen: an inclusion of two
// attendants, the open-shift lookup of the point of sale, the window
// checks, the guard against movements and an alteration.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/ConsultasTurnos.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "fuel/shifts/AbreTurno.h"
#include "ProgramasExternos.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

using TelaAbre = TTelaTeste<TFAbreTurno>;

// Fixture for the shift-opening screen of branch 01 with the movement date 10/03/2026. It sets up
// three shifts and three attendants, 0001 to 0003, which show as rows 0 to 2 of the attendant
// list.
class AberturaTurno : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().DataMovimento = QStringLiteral("10/03/2026");
        for (const char* t : {"01", "02", "03"})
            Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values (:P1, :P2)"),
                    {QString::fromLatin1(t), QStringLiteral("TURNO ") + QString::fromLatin1(t)});
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0001', 'ANA')"));
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0002', 'BETO')"));
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0003', 'CAIO')"));
    }
    // The window typed field by field with Enter, as the user does.
    static void Janela(TelaAbre& t, const char* dataIni, const char* horaIni, const char* dataFim, const char* horaFim)
    {
        // Dates are typed as ddMMyyyy and times as HHmmss. Each Enter leaves a field, and the
        // checks of the window run as the fields are left, so a refusal can come before the shift
        // is typed.
        t.Preenche("DataIni", QString::fromLatin1(dataIni));
        t.Enter();
        t.Preenche("HoraIni", QString::fromLatin1(horaIni));
        t.Enter();
        t.Preenche("DataFim", QString::fromLatin1(dataFim));
        t.Enter();
        t.Preenche("HoraFim", QString::fromLatin1(horaFim));
        t.Enter();
    }
    static void Marca(TelaAbre& t, int linha)
    {
        // Space toggles the row's mark, so calling this on a marked row unmarks it.
        QListWidget* l = t.f->ListaFrentistas;
        l->setFocus();
        l->setCurrentRow(linha);
        QTest::keyClick(l, Qt::Key_Space);
    }
    // Includes an opening of the given attendants (rows of the list).
    static void Inclui(TelaAbre& t, const char* dataIni, const char* horaIni, const char* dataFim, const char* horaFim,
                       const char* turno, std::initializer_list<int> frentistas)
    {
        // F2 starts an inclusion and F9 saves it. The shift is typed as "1" and is stored as 01.
        t.Tecla(Qt::Key_F2);
        Janela(t, dataIni, horaIni, dataFim, horaFim);
        t.Preenche("CodTurno", QString::fromLatin1(turno));
        t.Enter();
        for (int i : frentistas)
            Marca(t, i);
        t.Tecla(Qt::Key_F9);
    }
    // Returns one string per MVTURNO row, ordered by attendant and then by control, from the SQL
    // expression given. It is used to compare several columns at once.
    QStringList Linhas(const QString& colunas)
    {
        QStringList r;
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select %1 as V from MVTURNO order by CODVENDEDOR, CONTROLE").arg(colunas));
        q.Open();
        for (; !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("V")).AsString();
        return r;
    }
};

TEST_F(AberturaTurno, InclusaoDeDoisFrentistasEBuscaDoTurnoAberto)
{
    TGravadorMensagens mensagens;
    TelaAbre t;
    t.f = new TFAbreTurno;
    t.f->show();
    // One inclusion with two attendants writes one row for each.
    Inclui(t, "10032026", "060000", "10032026", "140000", "1", {0, 1});
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Linhas(QStringLiteral("CODEMPRESA || '|' || CODTURNO || '|' || CODVENDEDOR || '|' || STATUS || '|' || "
                                    "HRABERTURA || '|' || HRTERMINO")),
              (QStringList{"01|01|0001|N|06:00:00|14:00:00", "01|01|0002|N|06:00:00|14:00:00"}));
    // Both rows share one order number but get a control number each.
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct NUMORD) from MVTURNO")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct CONTROLE) from MVTURNO")).toInt(), 2);
    // Both numbers are 15 characters long, and the typed dates are stored as 2026-03-10.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVTURNO where char_length(NUMORD) = 15 and "
                                   "char_length(CONTROLE) = 15 and DTMOVIMENTO = '2026-03-10' and DTTERMINO = '2026-03-10'"))
                  .toInt(),
              2);

    // The point of sale finds the attendant's row by the moment.
    TQueryBdeDbExpress q(ZeZidivud.get());
    // 12:00 on the 10th falls inside the 06:00 to 14:00 window, so the opening is found and its
    // CONTROLE is set in LoginContext.
    EXPECT_TRUE(FBuscaTurnoAberto(q, QStringLiteral("0001"), QStringLiteral("10/03/2026"), QStringLiteral("12:00:00")));
    EXPECT_EQ(LoginContext().ControleTurno,
              Valor(QStringLiteral("select CONTROLE from MVTURNO where CODVENDEDOR = '0001'")).toString().trimmed());

    // The same window again.
    t.Tecla(Qt::Key_F2);
    // The identical window is refused on leaving the last field, and focus goes back to DataIni.
    Janela(t, "10032026", "060000", "10032026", "140000");
    EXPECT_EQ(mensagens.Textos().value(0), QStringLiteral("Já existe um turno aberto no período digitado!"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("DataIni"));
    t.f->close();
}

TEST_F(AberturaTurno, JanelaAbertaQueTerminaDepoisDoInicioBloqueia)
{
    TGravadorMensagens mensagens;
    TelaAbre t;
    t.f = new TFAbreTurno;
    t.f->show();
    // A night window runs from 22:00 on the 10th to 06:00 on the 11th.
    Inclui(t, "10032026", "220000", "11032026", "060000", "3", {0});
    ASSERT_EQ(mensagens.Textos(), QStringList());
    t.Tecla(Qt::Key_F2);
    // 23:00 falls inside the open window, so the new one is refused.
    Janela(t, "10032026", "230000", "11032026", "070000");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Já existe um turno aberto após ou no período digitado!")});
    // Neither an empty shift passes Ok.
    mensagens.registros.clear();
    // A window on the 12th passes, but no shift is typed, so Ok refuses it and nothing more is
    // saved.
    Janela(t, "12032026", "060000", "12032026", "140000");
    Marca(t, 1);
    t.Tecla(Qt::Key_F9);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O turno do movimento não pode ficar em branco!")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVTURNO")).toInt(), 1);
    t.f->close();
}

TEST_F(AberturaTurno, MovimentosImpedemAlteracaoEExclusao)
{
    TGravadorMensagens mensagens;
    TelaAbre t;
    t.f = new TFAbreTurno;
    t.f->show();
    // Rows 0 and 1 give attendants 0001 and 0002.
    Inclui(t, "10032026", "060000", "10032026", "140000", "1", {0, 1});
    const QString controle = Valor(QStringLiteral("select CONTROLE from MVTURNO where CODVENDEDOR = '0002'")).toString();
    // A coupon under 0002's control number is a movement of this opening.
    TProgramasExternos(ZeZidivud.get()).Cupom(QStringLiteral("0001"), QStringLiteral("000001"), controle,
                                              QStringLiteral("01"), QStringLiteral("0002"), QDate(2026, 3, 10));
    const QString msg =
        QStringLiteral("Esta abertura de turno não pode ser alterada ou excluída porque existem movimentos nela!");
    // Both alteration (F3) and deletion (F4) are refused. respostas answers yes to any
    // confirmation, and Escape leaves the previous mode before each key.
    for (int tecla : {Qt::Key_F3, Qt::Key_F4}) {
        mensagens.registros.clear();
        mensagens.respostas = {true};
        t.Tecla(Qt::Key_Escape);
        t.Tecla(tecla);
        Janela(t, "10032026", "060000", "10032026", "140000");
        EXPECT_EQ(mensagens.Textos(), QStringList{msg});
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVTURNO")).toInt(), 2);
    t.f->close();
}

TEST_F(AberturaTurno, AlteracaoQueMantemOTurnoRegravaAAbertura)
{
    TGravadorMensagens mensagens;
    TelaAbre t;
    t.f = new TFAbreTurno;
    t.f->show();
    // The opening starts with attendants 0001 and 0002.
    Inclui(t, "10032026", "060000", "10032026", "140000", "1", {0, 1});
    const QStringList antes = Linhas(QStringLiteral("NUMORD || CONTROLE"));
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F3);
    Janela(t, "10032026", "060000", "10032026", "140000");
    // Focus on CodTurno shows that the opening was found by its window and can be altered.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodTurno"));
    Marca(t, 1); // 0002 leaves
    Marca(t, 2); // 0003 joins
    t.Tecla(Qt::Key_F9);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // Attendant then shift: 0001 and 0003, both on shift 01.
    EXPECT_EQ(Linhas(QStringLiteral("CODVENDEDOR || CODTURNO")), (QStringList{"000101", "000301"}));
    const QStringList depois = Linhas(QStringLiteral("NUMORD || CONTROLE"));
    // No order/control pair from before survives, so the opening is written again with new
    // numbers.
    for (const QString& d : depois)
        EXPECT_FALSE(antes.contains(d));
    // The rewritten rows still share one order number.
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct NUMORD) from MVTURNO")).toInt(), 1);
    t.f->close();
}

TEST_F(AberturaTurno, ExclusaoConfirmadaApagaTodosOsFrentistas)
{
    TGravadorMensagens mensagens;
    TelaAbre t;
    t.f = new TFAbreTurno;
    t.f->show();
    Inclui(t, "10032026", "060000", "10032026", "140000", "1", {0, 1});
    t.Tecla(Qt::Key_Escape);
    // No keeps the opening and says nothing more; Yes deletes it and says so.
    const QString pergunta = QStringLiteral("Deseja excluir esta abertura de turno?");
    struct Caso {
        bool resposta;
        int restam;
        QStringList textos;
    };
    // Answering No leaves both rows and only the question is recorded. Answering Yes deletes both
    // and reports success.
    for (const Caso& c : {Caso{false, 2, {pergunta}},
                          Caso{true, 0, {pergunta, QStringLiteral("Abertura de turno excluída com sucesso.")}}}) {
        mensagens.registros.clear();
        mensagens.respostas = {c.resposta};
        t.Tecla(Qt::Key_F4);
        Janela(t, "10032026", "060000", "10032026", "140000");
        EXPECT_EQ(mensagens.Textos(), c.textos);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVTURNO")).toInt(), c.restam);
        // Escape leaves the deletion mode so the next round starts with F4 from the idle screen.
        t.Tecla(Qt::Key_Escape);
    }
    t.f->close();
}

// Supplies of the pump controller under a control number guard it too.
TEST_F(AberturaTurno, AbastecimentoDaBombaTambemImpedeExclusao)
{
    // A pump supply under the opening's control number is also a movement, so deletion is refused.
    TGravadorMensagens mensagens;
    TelaAbre t;
    t.f = new TFAbreTurno;
    t.f->show();
    Inclui(t, "10032026", "060000", "10032026", "140000", "1", {0});
    const QString controle = Valor(QStringLiteral("select CONTROLE from MVTURNO")).toString();
    TProgramasExternos(ZeZidivud.get()).Abastecimento(QDate(2026, 3, 10), QStringLiteral("07:00:00"), QStringLiteral("01"),
                                                      20.0, controle);
    t.Tecla(Qt::Key_Escape);
    mensagens.respostas = {true};
    t.Tecla(Qt::Key_F4);
    Janela(t, "10032026", "060000", "10032026", "140000");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral(
                                      "Esta abertura de turno não pode ser alterada ou excluída porque existem movimentos nela!")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVTURNO")).toInt(), 1);
    t.f->close();
}

// The shift of a day is checked within the branch only.
TEST_F(AberturaTurno, TurnoDoDiaSoNaFilial)
{
    // Branch 02 already has shift 01 on the 10th; branch 01's first inclusion of shift 01 must
    // still pass.
    Executa(QStringLiteral("insert into MVTURNO (CODEMPRESA, CONTROLE, NUMORD, CODTURNO, CODVENDEDOR, STATUS, DTMOVIMENTO, "
                           "HRABERTURA, DTTERMINO, HRTERMINO) values ('02', '000000000000900', '000000000000900', '01', "
                           "'0003', 'N', '2026-03-10', '06:00:00', '2026-03-10', '14:00:00')"));
    TGravadorMensagens mensagens;
    TelaAbre t;
    t.f = new TFAbreTurno;
    t.f->show();
    Inclui(t, "10032026", "060000", "10032026", "140000", "1", {0});
    EXPECT_EQ(mensagens.Textos(), QStringList());
    Inclui(t, "10032026", "150000", "10032026", "160000", "1", {1});
    // The refused code is cleared, and Ok then refuses the empty shift.
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Turno já está cadastrado para a data informada!"),
                                               QStringLiteral("O turno do movimento não pode ficar em branco!")}));
    // The second inclusion of shift 1 on the same day in branch 01 is refused, so only one row of
    // branch 01 exists.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVTURNO where CODEMPRESA = '01'")).toInt(), 1);
    t.f->close();
}

TEST_F(AberturaTurno, PesquisaComAnteriorEProximoCircular)
{
    TGravadorMensagens mensagens;
    TelaAbre t;
    t.f = new TFAbreTurno;
    t.f->show();
    // With no openings, F8 only reports that there are none.
    t.Tecla(Qt::Key_F8);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Não há turnos abertos!")});
    mensagens.registros.clear();
    Inclui(t, "10032026", "060000", "10032026", "140000", "1", {0});
    Inclui(t, "11032026", "060000", "11032026", "140000", "2", {1});
    ASSERT_EQ(mensagens.Textos(), QStringList());
    t.Tecla(Qt::Key_Escape);
    // F8 now lists both openings in GridTurnos, and Enter loads the first one, shift 01 of the
    // 10th.
    t.Tecla(Qt::Key_F8);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("GridTurnos"));
    EXPECT_EQ(t.f->GridTurnos->rowCount(), 2);
    t.Enter();
    EXPECT_EQ(t.Campo("CodTurno")->text(), QStringLiteral("01"));
    EXPECT_EQ(t.Campo("DataIni")->text(), QStringLiteral("10/03/2026"));
    // BtProximo goes from the last opening back to the first, and BtAnterior from the first to the
    // last.
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("CodTurno")->text(), QStringLiteral("02"));
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("CodTurno")->text(), QStringLiteral("01"));
    t.Clica("BtAnterior");
    EXPECT_EQ(t.Campo("CodTurno")->text(), QStringLiteral("02"));
    // The loaded opening of shift 02 shows its own attendant marked, 0002 on row 1, and 0001
    // unmarked.
    EXPECT_EQ(t.f->ListaFrentistas->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(t.f->ListaFrentistas->item(0)->checkState(), Qt::Unchecked);
    t.f->close();
}

// A closed opening found by its typed window is not altered under its closing.
TEST_F(AberturaTurno, AberturaFechadaNaoEhAlterada)
{
    // A closed opening (STATUS 'S') on the 9th, inserted directly.
    Executa(QStringLiteral("insert into MVTURNO (CODEMPRESA, CONTROLE, NUMORD, CODTURNO, CODVENDEDOR, STATUS, DTMOVIMENTO, "
                           "HRABERTURA, DTTERMINO, HRTERMINO) values ('01', '000000000000901', '000000000000901', '01', "
                           "'0001', 'S', '2026-03-09', '06:00:00', '2026-03-09', '14:00:00')"));
    TGravadorMensagens mensagens;
    TelaAbre t;
    t.f = new TFAbreTurno;
    t.f->show();
    t.Tecla(Qt::Key_F3);
    Janela(t, "09032026", "060000", "09032026", "140000");
    // Typing the closed opening's window under F3 gives the same refusal as an opening with
    // movements, and its status stays 'S'.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral(
                                      "Esta abertura de turno não pode ser alterada ou excluída porque existem movimentos nela!")});
    EXPECT_EQ(Valor(QStringLiteral("select STATUS from MVTURNO")).toString(), QStringLiteral("S"));
    t.f->close();
}

// The screen takes the rounding mode the station parameters hold when it opens.
TEST_F(AberturaTurno, ModoDeArredondamentoLidoAoAbrir)
{
    // The station parameter is 2 and the login value is 0 before the screen is built.
    Executa(QStringLiteral("update PARAPOSTO set TIPOARREDONDAMENTO = 2"));
    LoginContext().TipoArredondamento = 0;
    TelaAbre t;
    t.f = new TFAbreTurno;
    // Building the screen is enough to read the mode; it does not need to be shown.
    EXPECT_EQ(LoginContext().TipoArredondamento, 2);
    delete t.f;
    // LoginContext() is reset to 0 so the value set here does not reach later tests.
    LoginContext().TipoArredondamento = 0;
}

// F9 that saves says so on the screen's status line; a refused Ok does not.
TEST_F(AberturaTurno, F9QueGravaMostraTurnoAberto)
{
    TGravadorMensagens mensagens;
    TelaAbre t;
    t.f = new TFAbreTurno;
    t.f->show();
    Inclui(t, "10032026", "060000", "10032026", "140000", "1", {0});
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from MVTURNO")).toInt(), 1);
    // After a save by F9, the status line shows this text.
    EXPECT_EQ(t.f->Status->text(), QStringLiteral("Turno aberto."));
    // No attendant marked: nothing saved, no confirmation.
    Inclui(t, "11032026", "060000", "11032026", "140000", "1", {});
    // With no attendant marked, the inclusion is refused, nothing is saved and the status text
    // changes.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Nenhum frentista foi selecionado!")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVTURNO")).toInt(), 1);
    EXPECT_NE(t.f->Status->text(), QStringLiteral("Turno aberto."));
    t.f->close();
}

// An attendant registered while the window is open is there when the user
// comes back to it, and the marks already made stay.
TEST_F(AberturaTurno, FrentistaCadastradoDepoisApareceAoVoltarAJanela)
{
    // The screen runs inside an MDI area beside a second subwindow, so switching the active
    // subwindow leaves it and comes back to it.
    TGravadorMensagens mensagens;
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    TelaAbre t;
    t.f = new TFAbreTurno;
    QMdiSubWindow* sub = area.addSubWindow(t.f);
    sub->show();
    QMdiSubWindow* outra = area.addSubWindow(new QWidget);
    outra->show();
    area.setActiveSubWindow(sub);
    t.Tecla(Qt::Key_F2);
    // An inclusion is under way, with row 1 (0002) marked, before the new attendant is registered.
    Janela(t, "10032026", "060000", "10032026", "140000");
    t.Preenche("CodTurno", QStringLiteral("1"));
    t.Enter();
    Marca(t, 1);
    ASSERT_EQ(t.f->ListaFrentistas->count(), 3);

    area.setActiveSubWindow(outra);
    // The attendant is registered while the other subwindow is active.
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0004', 'DORA')"));
    area.setActiveSubWindow(sub);
    // Coming back refreshes the list: 0004 is added as row 3, shown as code, two spaces and name,
    // and the mark on row 1 is kept.
    ASSERT_EQ(t.f->ListaFrentistas->count(), 4);
    EXPECT_EQ(t.f->ListaFrentistas->item(3)->text(), QStringLiteral("0004  DORA"));
    EXPECT_EQ(t.f->ListaFrentistas->item(1)->checkState(), Qt::Checked);
    Marca(t, 3);
    t.Tecla(Qt::Key_F9);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // Saving stores only the marked attendants, 0002 and 0004.
    EXPECT_EQ(Linhas(QStringLiteral("CODVENDEDOR")), (QStringList{"0002", "0004"}));
}
