// The project search: the branch's projects within the period, the filters
// and their refusals, and the code handed back.
#include "CadastroTeste.h"
#include "TelaTeste.h"

#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "purchases/dialogs/PesqProjeto.h"

#include <QTableWidget>
#include <QTest>

namespace {

// Each test opens the search through Pesquisa and reads every message the screen raises from
// m_msgs; only projects of branch 01 are expected back, which shows the search is limited to that
// branch.
class PesqProjeto : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Customer 00000001 is the only one registered, so project 4, whose customer is 00000099,
        // has no customer row to join with.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'JOAO')"));
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, ATIVO, TIPOVENDEDOR) values ('0001', 'ANA', "
                               "'S', 'V')"));
        // Rows for PROJETOC; a null vendedor is written as a null QVariant, so projects 2 to 5
        // have no seller, while 1 and 5 share seller 0001 and differ only by branch.
        const struct {
            const char* empresa;
            int codigo;
            const char* nome;
            const char* cliente;
            const char* vendedor;
            QDate inicio, fim;
        } projetos[] = {
            {"01", 1, "OBRA A", "00000001", "0001", {2026, 1, 1}, {2026, 6, 30}},
            {"01", 2, "OBRA B", "00000001", nullptr, {2026, 2, 1}, {3000, 1, 1}},
            {"01", 3, "OBRA C", "00000001", nullptr, {2026, 3, 1}, {2026, 12, 31}},
            {"01", 4, "SEM CLIENTE", "00000099", nullptr, {2026, 3, 1}, {2026, 12, 31}},
            {"02", 5, "OBRA A", "00000001", "0001", {2026, 1, 1}, {2026, 6, 30}},
        };
        for (const auto& p : projetos)
            Executa(QStringLiteral("insert into PROJETOC (CODEMPRESA, CODPROJ, NOME, CODCLIENTE, CODVENDEDOR, "
                                   "DATAINICIO, DATAFIM) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7)"),
                    {QString::fromLatin1(p.empresa), p.codigo, QString::fromLatin1(p.nome),
                     QString::fromLatin1(p.cliente), p.vendedor ? QVariant(QString::fromLatin1(p.vendedor)) : QVariant(),
                     p.inicio, p.fim});
    }
    // The hook on m_msgs runs while the dialog is shown, casts it and hands it to acao; it
    // captures acao by reference, so it must fire before Pesquisa returns the code from
    // FPesquisaProjeto. A failed cast ends only the hook, and acao is then skipped.
    int Pesquisa(const std::function<void(TTelaTeste<TFPesqProjeto>&)>& acao)
    {
        m_msgs.aoAbrirDialogo = [&](QDialog* d) {
            TTelaTeste<TFPesqProjeto> t;
            t.f = qobject_cast<TFPesqProjeto*>(d);
            ASSERT_NE(t.f, nullptr);
            acao(t);
        };
        return TFPesqProjeto::FPesquisaProjeto(ZeZidivud.get());
    }
    // Reads column 1 of every result row in grid order, so the expected lists are compared
    // including their order.
    static QStringList Codigos(TTelaTeste<TFPesqProjeto>& t)
    {
        QStringList r;
        for (int i = 0; i < t.f->DbgResultado->rowCount(); ++i)
            r << t.f->DbgResultado->item(i, 1)->text();
        return r;
    }
    TGravadorMensagens m_msgs;
};

TEST_F(PesqProjeto, FiltrosPeriodoEEscolha)
{
    const struct {
        const char* nome;
        const char* apelido;
        const char* cliente;
        const char* vendedor;
        const char* inicio;
        const char* fim;
        QStringList codigos;
    } casos[] = {
        // Blank period: 01/01/1950 to 01/01/2999 (project 2 ends later;
        // project 4's customer is missing; project 5 is another branch's).
        {"tudo em branco", "", "", "", "", "", {QStringLiteral("1"), QStringLiteral("3")}},
        {"nome", "obra c", "", "", "", "", {QStringLiteral("3")}},
        {"cliente e vendedor", "", "1", "1", "", "", {QStringLiteral("1")}},
        {"periodo", "", "", "", "01022026", "31122026", {QStringLiteral("3")}},
    };
    // Each case fills every filter, searches, checks the codes and chooses the first row with
    // Enter, so the returned code must equal the first expected one (for example "3" gives 3).
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cleared per case so that a message left by the previous case is not counted against this
        // one.
        m_msgs.registros.clear();
        const int codigo = Pesquisa([&](TTelaTeste<TFPesqProjeto>& t) {
            EXPECT_EQ(t.FocoNome(), QStringLiteral("Apelido"));
            t.Preenche(QString::fromLatin1(c.apelido));
            // With no customer, the field is emptied by name instead of typed into.
            if (*c.cliente)
                t.Preenche(QString::fromLatin1(c.cliente));
            else
                t.Preenche("CodCliente", QString());
            // Focus is set by hand before the seller and the start date so that the typing lands
            // in those fields.
            t.f->CodVendedor->setFocus();
            t.Preenche(QString::fromLatin1(c.vendedor));
            t.f->DataInicio->setFocus();
            // Preenche leaves the start date, which moves the focus to DataFim for the end date.
            // For "periodo" the window is 01/02/2026 to 31/12/2026: project 1 starts on 01/01 and
            // project 2 ends in 3000, so only 3 lies wholly inside.
            t.Preenche(QString::fromLatin1(c.inicio));
            t.Preenche(QString::fromLatin1(c.fim));
            t.Clica("BtPesq");
            EXPECT_EQ(Codigos(t), c.codigos);
            EXPECT_EQ(t.FocoNome(), QStringLiteral("DbgResultado"));
            t.Enter();
        });
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(codigo, c.codigos.first().toInt());
    }
}

// One dialog session goes through the refusal of a customer, a seller and a date, then a search
// that finds nothing and an OK with no choice; Escape then leaves and the code is 0.
TEST_F(PesqProjeto, RecusasENenhumProjeto)
{
    const int codigo = Pesquisa([&](TTelaTeste<TFPesqProjeto>& t) {
        // OK before any search does nothing.
        EXPECT_FALSE(t.Bt("BtOk")->isEnabled());
        t.f->CodCliente->setFocus();
        // "99" names no registered customer, and the focus stays on the code.
        t.Preenche(QStringLiteral("99"));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Cliente não cadastrado.")});
        EXPECT_EQ(t.FocoNome(), QStringLiteral("CodCliente"));
        t.Preenche("CodCliente", QString());
        t.f->CodVendedor->setFocus();
        t.Preenche(QStringLiteral("9"));
        // The message list still holds the customer's message, so the seller's refusal is read at
        // index 1; the refused code is emptied.
        EXPECT_EQ(m_msgs.Textos().value(1), QStringLiteral("Vendedor não cadastrado!"));
        EXPECT_TRUE(t.f->CodVendedor->text().isEmpty());
        t.f->DataInicio->setFocus();
        // Day 99 makes the date invalid; its message is the third one recorded.
        t.Preenche(QStringLiteral("99992026"));
        EXPECT_EQ(m_msgs.Textos().value(2), QStringLiteral("Data inválida."));
        m_msgs.registros.clear();
        // A search that finds projects, then one that finds none.
        t.Clica("BtPesq");
        // The refused filters leave nothing behind, so a blank search returns projects 1 and 3.
        ASSERT_EQ(t.f->DbgResultado->rowCount(), 2);
        t.Preenche("Apelido", QStringLiteral("NADA"));
        t.Clica("BtPesq");
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Nenhum projeto encontrado.")});
        // A search that finds nothing empties the start date and returns the focus to Apelido.
        EXPECT_TRUE(t.f->DataInicio->Vazia());
        EXPECT_EQ(t.FocoNome(), QStringLiteral("Apelido"));
        t.Clica("BtOk");
        EXPECT_EQ(m_msgs.Textos().value(1), QStringLiteral("Nenhum projeto selecionado."));
        EXPECT_TRUE(t.f->isVisible());
        t.Tecla(Qt::Key_Escape);
    });
    EXPECT_EQ(codigo, 0);
}

// A date left blank with Enter takes the period's low or high bound at once.
TEST_F(PesqProjeto, DataEmBrancoPreenchidaAoSairComEnter)
{
    // Enter on a blank date fills in the bound at once and moves on, with no message raised.
    Pesquisa([&](TTelaTeste<TFPesqProjeto>& t) {
        t.f->DataInicio->setFocus();
        t.Enter();
        EXPECT_EQ(t.f->DataInicio->text(), QStringLiteral("01/01/1950"));
        EXPECT_EQ(t.FocoNome(), QStringLiteral("DataFim"));
        t.Enter();
        EXPECT_EQ(t.f->DataFim->text(), QStringLiteral("01/01/2999"));
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        t.Tecla(Qt::Key_Escape);
    });
}

// The period is checked as each date is left with Enter and again by the
// search: an end before the start is refused and nothing is searched.
TEST_F(PesqProjeto, PeriodoInvertidoRecusado)
{
    // The start date is accepted and moves the focus to the end date; an earlier end is refused on
    // leaving, emptied and kept focused.
    Pesquisa([&](TTelaTeste<TFPesqProjeto>& t) {
        t.f->DataInicio->setFocus();
        t.Preenche(QStringLiteral("31122026"));
        EXPECT_EQ(t.FocoNome(), QStringLiteral("DataFim"));
        t.Preenche(QStringLiteral("01012026"));
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Data final não pode ser menor que Data inicial!")});
        EXPECT_EQ(t.FocoNome(), QStringLiteral("DataFim"));
        EXPECT_TRUE(t.f->DataFim->Vazia());
        m_msgs.registros.clear();
        // Digita types without leaving the field, so only the search finds the inverted period; it
        // then refuses, focuses DataInicio and leaves both the grid and OK empty.
        t.Digita(QStringLiteral("01012026"));
        t.Clica("BtPesq");
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Data inicial não pode ser maior que Data final!")});
        EXPECT_EQ(t.FocoNome(), QStringLiteral("DataInicio"));
        EXPECT_EQ(t.f->DbgResultado->rowCount(), 0);
        EXPECT_FALSE(t.Bt("BtOk")->isEnabled());
        t.Tecla(Qt::Key_Escape);
    });
}

} // namespace
