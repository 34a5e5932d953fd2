// The shift register driven through its keys: the code proposals, the
// zero fill, the integration and audit rows, the in-use refusal of a
// deletion and the listing.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/FormRegistry.h"
#include "fuel/shifts/CadTurnos.h"
#include "printing/RegistroPrinting.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

using TelaTurnos = TTelaTeste<TCadTurnos>;

// Fixture for the shift register: it runs the base CadastroTeste setup and adds helpers that read
// query results back as a single string, so a whole table state can be compared in one
// expectation.
class CadastroTurnos : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Runs after the base SetUp, so every test starts from the base fixture's state with
        // access level "3" on top.
        NivelDeAcesso(QStringLiteral("3"));
    }
    // Each row becomes "CODTURNO:DESCRICAO" in code order, e.g. rows 07/TARDE and 99/NOITE give
    // "07:TARDE;99:NOITE"; an empty table gives an empty string.
    QString Turnos() { return Lista(QStringLiteral("select CODTURNO || ':' || DESCRICAO as V from TURNOS order by CODTURNO")); }
    QString Lista(const QString& sql)
    {
        QStringList r;
        for (const QVariant& v : Valores(sql))
            r << v.toString();
        // The separator goes only between values, so a single row has no ';' at all and no rows
        // give an empty string.
        return r.join(QLatin1Char(';'));
    }
    // The query must name its column V, because only the field V is read from each row; every
    // value is taken as text.
    QVariantList Valores(const QString& sql)
    {
        QVariantList r;
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(sql);
        q.Open();
        // One entry per row, in the order the query returns them.
        for (; !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("V")).AsString();
        return r;
    }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
};

// Inclusion on an empty table, with and without the integration and the
// audit switched on.
TEST_F(CadastroTurnos, InclusaoComIntegracaoELogConformeParametros)
{
    struct Caso {
        bool integracao, log;
    };
    // The four pairs cover every combination of the integration and audit switches.
    for (const Caso c : {Caso{false, false}, Caso{true, false}, Caso{false, true}, Caso{true, true}}) {
        SCOPED_TRACE(testing::Message() << "integ " << c.integracao << " log " << c.log);
        // All three tables are emptied on each pass, so "01" is proposed again and the counts only
        // see the row made in this pass.
        Executa(QStringLiteral("delete from TURNOS"));
        Executa(QStringLiteral("delete from MVINTEG"));
        Executa(QStringLiteral("delete from MOVLOG"));
        // The switches are set before the screen is created, so the inclusion below runs under
        // them.
        LoginContext().UsarInteg = c.integracao;
        LoginContext().UsarLog = c.log;
        TGravadorMensagens mensagens;
        TelaTurnos t;
        t.f = new TCadTurnos;
        t.f->show();
        // On an empty table, F2 proposes "01".
        t.Tecla(Qt::Key_F2);
        EXPECT_EQ(t.Campo("CodTurno")->text(), QStringLiteral("01"));
        // The description is typed lower case, yet it is stored upper case as "MANHA".
        t.Enter();
        t.Digita(QStringLiteral("manha"));
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), QStringList());
        EXPECT_EQ(Turnos(), QStringLiteral("01:MANHA"));
        // The integration row carries action 'I' and appears only when UsarInteg is on.
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from MVINTEG where TABELA = 'TURNOS' and CHAVE = '01' and ACAO = 'I'")),
                  c.integracao ? 1 : 0);
        // The audit table names the table "Turnos" in mixed case, unlike the "TURNOS" in MVINTEG.
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from MOVLOG where NOMETAB = 'Turnos' and CHAVE = '01'")),
                  c.log ? 1 : 0);
        // The next proposal follows.
        EXPECT_EQ(t.Campo("CodTurno")->text(), QStringLiteral("02"));
        t.f->close();
    }
}

// With 99 as the highest code, the proposal is "00", not "100", and a typed single digit is padded
// to two.
TEST_F(CadastroTurnos, Apos99ProponZeroZeroECodigoDigitadoEhPreenchido)
{
    Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('99', 'NOITE')"));
    TGravadorMensagens mensagens;
    TelaTurnos t;
    t.f = new TCadTurnos;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.Campo("CodTurno")->text(), QStringLiteral("00"));
    // The typed "7" is stored as "07", as the final listing shows.
    t.Preenche("CodTurno", QStringLiteral("7"));
    t.Enter();
    t.Digita(QStringLiteral("tarde"));
    t.Clica("BtOk");
    // A blank description is refused.
    t.Preenche("CodTurno", QStringLiteral("8"));
    t.Enter();
    t.Clica("BtOk");
    // Exactly one message is expected, so the save of 07 raised none.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O campo Descricao não pode ficar em branco !")});
    t.f->close();
    // Code 08 is absent because its save was refused.
    EXPECT_EQ(Turnos(), QStringLiteral("07:TARDE;99:NOITE"));
}

// A shift in use anywhere is kept; one in use nowhere goes only on Yes.
TEST_F(CadastroTurnos, ExclusaoRecusadaComMovimentosEConfirmada)
{
    // Both switches are on, so the one deletion that goes through can be checked in MVINTEG and
    // MOVLOG at the end.
    LoginContext().UsarInteg = true;
    LoginContext().UsarLog = true;
    Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('01', 'MANHA')"));
    Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('02', 'TARDE')"));
    Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('03', 'NOITE')"));
    Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('04', 'MADRUGADA')"));
    // Code 01 is referenced from ENCERRA and 02 from MVTURNO, while 03 and 04 are in use nowhere.
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, CODTURNO) values ('01', '0001', '000001', '01')"));
    Executa(QStringLiteral("insert into MVTURNO (CODEMPRESA, CONTROLE, CODTURNO) values ('01', '000000000000001', '02')"));
    const QString emUso = QStringLiteral("O Turno não poder ser excluído porque já existem movimentos referentes a ele!");
    const QString confirma = QStringLiteral("Confirma Exclusão deste Turno ?");
    struct Caso {
        const char* codigo;
        bool resposta;
        QStringList mensagens;
        const char* restam;
    };
    // For 01 and 02 the in-use message replaces the question, so their queued answer is never
    // asked for; 03 answers No and keeps its row, and 04 answers Yes.
    const Caso casos[] = {
        {"01", true, {emUso}, "01:MANHA;02:TARDE;03:NOITE;04:MADRUGADA"},
        {"02", true, {emUso}, "01:MANHA;02:TARDE;03:NOITE;04:MADRUGADA"},
        {"03", false, {confirma}, "01:MANHA;02:TARDE;03:NOITE;04:MADRUGADA"},
        {"04", true, {confirma}, "01:MANHA;02:TARDE;03:NOITE"},
    };
    TelaTurnos t;
    t.f = new TCadTurnos;
    t.f->show();
    // One screen serves all four cases; Escape after each case comes before the next F4.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // A new recorder per case keeps each expectation to that case's own messages.
        TGravadorMensagens mensagens;
        mensagens.respostas = {c.resposta};
        t.Tecla(Qt::Key_F4);
        t.Preenche("CodTurno", QString::fromLatin1(c.codigo));
        t.Enter();
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        EXPECT_EQ(Turnos(), QString::fromLatin1(c.restam));
        t.Tecla(Qt::Key_Escape);
    }
    t.f->close();
    // Only the confirmed deletion left its integration and audit rows.
    EXPECT_EQ(Lista(QStringLiteral("select CHAVE || ACAO as V from MVINTEG where TABELA = 'TURNOS'")), QStringLiteral("04E"));
    EXPECT_EQ(Lista(QStringLiteral("select CHAVE as V from MOVLOG where NOMETAB = 'Turnos'")), QStringLiteral("04"));
}

TEST_F(CadastroTurnos, ListaEmOrdemDeCodigo)
{
    // Code 02 is inserted before 01, so the order checked below comes from the report's sort and
    // not from the insertion order.
    Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('02', 'ALVORADA')"));
    Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('01', 'MANHA')"));
    FormRegistry registro;
    registerPrintingForms(registro);
    // The listing goes to a file, which Listagem reads back below.
    ListagemEmArquivo(QStringLiteral("CadTurno"));
    TGravadorMensagens mensagens;
    mensagens.respostas = {false}; // not alphabetical: code order
    // When the report dialog opens, its BtImprimir button is clicked at once.
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaTurnos t;
    t.f = new TCadTurnos;
    t.f->show();
    t.Clica("BtLista");
    // The question is exactly 45 characters long, so only it is compared and any text after it is
    // ignored.
    EXPECT_EQ(mensagens.Textos().value(0).left(45), QStringLiteral("Deseja emitir relatório em ordem alfabética ?"));
    const QByteArray saida = Listagem();
    // The title is accepted in either case.
    EXPECT_TRUE(saida.contains("RELATORIO DE TURNOS") || saida.contains("Relatorio de Turnos")) << saida.toStdString();
    // The code is padded to 28 columns before the description, and the two lines must be adjacent
    // and joined by CRLF, with 01 first.
    const QByteArray l1 = QByteArray("01").leftJustified(28) + "MANHA";
    const QByteArray l2 = QByteArray("02").leftJustified(28) + "ALVORADA";
    EXPECT_TRUE(saida.contains(l1 + "\r\n" + l2)) << saida.toStdString();
    t.f->close();
}
