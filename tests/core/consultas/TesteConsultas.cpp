// Open, lookup and check helpers over business tables, the catalogue probes
// and the reversible code of non-secret values.
#include "BaseTeste.h"

#include "core/Catalogo.h"
#include "core/CodificaSenha.h"
#include "core/Consultas.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"

#include <QLineEdit>
#include <functional>

#include "ConsultasTeste.h"

// ---------------------------------------------------------------- lookups

class ConsultasAbertura : public ConsultasBase
{
protected:
    // Seeds one small set of rows that every lookup case reads. Each row differs from its
    // neighbours in one key part, so each filter can be shown to keep some rows and drop others.
    // The seed holds two customers, four order headers, two items of one order, four receivable
    // titles, three movements of one title, and three lots, each lot with a matching write-off.
    void SetUp() override
    {
        // The base set-up runs first. It puts user JOANA, branch 01 and the movement date into the
        // login context, which several lookups read. TearDown restores the previous context
        // afterwards.
        ConsultasBase::SetUp();
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'ANA')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000002', 'BRUNO')"));
        // All four headers derive from 01/55/00000010. Number 00000011 changes the number and the
        // customer, type 01 changes the type, and branch 02 changes the branch. A lookup for
        // branch "01", type "55" must therefore return exactly 00000010 and 00000011.
        for (const auto& p : QList<QStringList>{{"01", "55", "00000010", "00000001"},
                                                {"01", "55", "00000011", "00000002"},
                                                {"01", "01", "00000010", "00000001"},
                                                {"02", "55", "00000010", "00000001"}})
            Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values (?, ?, ?, ?)"),
                    {p[0], p[1], p[2], p[3]});
        // Items 1 and 2 of the same order carry different products and grids. This lets the grid
        // filter (0001 → 000002) and the product filter (000001 → item 1) each pick a single item.
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE) "
                               "values ('01', '55', '00000010', 1, '00000001', '000001', '0000')"));
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE) "
                               "values ('01', '55', '00000010', 2, '00000001', '000002', '0001')"));
        // Document 000123 exists in branches 01 and 02 with different NOSSONUMERO values. Looking
        // up NN4 alone therefore proves the search reaches branch 02. Emission dates are bound as
        // midnight date-times parsed from ISO text.
        for (const auto& d : QList<QStringList>{{"01", "DP", "000123", "00000001", "NN1", "2026-01-10", "NF9"},
                                                {"01", "DP", "000124", "00000001", "NN2", "2026-01-11", "NF9"},
                                                {"01", "CH", "000200", "00000002", "NN3", "2026-01-10", "NF7"},
                                                {"02", "DP", "000123", "00000001", "NN4", "2026-01-10", "NF9"}})
            Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NOSSONUMERO, "
                                   "DT_EMISSAO, NUMDOCORIG) values (?, ?, ?, ?, ?, ?, ?)"),
                    {d[0], d[1], d[2], d[3], d[4], QDateTime(QDate::fromString(d[5], Qt::ISODate), QTime(0, 0)), d[6]});
        // The three movements all belong to title 01/DP/000123 and are stamped at 10:30, not
        // midnight. The date case "12/01/2026" must still find order 2, so the day comparison has
        // to cover the whole day. The types are 01, 05, 05, giving two rows for the type filter.
        for (const auto& m : QList<QStringList>{{"000000000001", "01", "2026-01-10"},
                                                {"000000000002", "05", "2026-01-12"},
                                                {"000000000003", "05", "2026-01-13"}})
            Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, "
                                   "DT_MOVIMENTO) values ('01', 'DP', '000123', '00000001', ?, ?, ?)"),
                    {m[0], m[1], QDateTime(QDate::fromString(m[2], Qt::ISODate), QTime(10, 30))});
        // Lots L1 and L2 of product 000001 arrive on document NF1, and lot L1 of product 000002
        // arrives on NF2. Two of the three lots enter on the 10th.
        for (const auto& l : QList<QStringList>{{"01", "01", "00000005", "NF1", "000001", "L1", "2026-01-10"},
                                                {"01", "01", "00000005", "NF1", "000001", "L2", "2026-01-11"},
                                                {"01", "01", "00000006", "NF2", "000002", "L1", "2026-01-10"}}) {
            const QDateTime dt(QDate::fromString(l[6], Qt::ISODate), QTime(0, 0));
            Executa(QStringLiteral("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, "
                                   "DT_ENTRADA) values (?, ?, ?, ?, ?, ?, ?)"),
                    {l[0], l[1], l[2], l[3], l[4], l[5], dt});
            // Every write-off is written with movement type '51'. A write-off lookup asking for
            // type "01" must therefore find nothing, and one asking for "51" finds both NF1 lots.
            Executa(QStringLiteral("insert into LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, "
                                   "DT_MOVIMENTO) values (?, '51', ?, ?, ?, ?)"),
                    {l[0], l[3], l[4], l[5], dt});
        }
    }
};

// Each case opens a fresh query through one lookup function. It then checks two things: the
// returned flag, which is true only when rows came back, and one column of the result, read in the
// query's own order.
TEST_F(ConsultasAbertura, ClienteEPedidos)
{
    struct Caso {
        const char* nome;
        std::function<bool(TQueryBdeDbExpress&)> abre;
        QString campo;
        QStringList esperado;
    };
    // Case notes. "1" is padded to branch "01". An empty customer code lists every customer. Type
    // "ZZ" with number "ZZZZZZZZ" matches nothing, so the function returns false and the query is
    // empty. Quote-bearing values, cut to the column width, also match nothing.
    const QList<Caso> casos = {
        {"cliente pelo código", [](auto& q) { return FAbreCliente(q, QStringLiteral("00000002")); }, "NOME", {"BRUNO"}},
        {"cliente vazio: todos", [](auto& q) { return FAbreCliente(q, QString()); }, "CODCLIENTE", {"00000001", "00000002"}},
        {"cliente com aspas", [](auto& q) { return FAbreCliente(q, Aspas(8)); }, "NOME", {}},
        {"pedido: filial completada", [](auto& q) { return FAbrePedidoC(q, "1", "55"); }, "CODPEDIDO",
         {"00000010", "00000011"}},
        {"pedido: cliente", [](auto& q) { return FAbrePedidoC(q, "01", "", "", "00000002"); }, "CODPEDIDO", {"00000011"}},
        {"pedido: tipo e número", [](auto& q) { return FAbrePedidoC(q, "01", "01", "00000010"); }, "TIPOPEDIDO", {"01"}},
        {"pedido para inclusão", [](auto& q) { return FAbrePedidoC(q, "01", "ZZ", "ZZZZZZZZ"); }, "CODPEDIDO", {}},
        {"pedido com aspas", [](auto& q) { return FAbrePedidoC(q, "01", Aspas(2)); }, "CODPEDIDO", {}},
        {"itens do pedido", [](auto& q) { return FAbrePedidoI(q, "01", "55", "00000010"); }, "CODPROD",
         {"000001", "000002"}},
        {"item pela grade", [](auto& q) { return FAbrePedidoI(q, "01", "55", "00000010", "", "", "0001"); }, "CODPROD",
         {"000002"}},
        {"item pelo produto", [](auto& q) { return FAbrePedidoI(q, "01", "", "", "", "000001"); }, "ITEM", {"1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new query per case keeps one case's open result set from leaking into the next.
        TQueryBdeDbExpress q(RoDuduriv.get());
        EXPECT_EQ(c.abre(q), !c.esperado.isEmpty());
        // Coluna walks the result from First to Eof. The expected lists here are therefore ordered
        // as the lookup orders them, unlike the sorted comparisons in the next test.
        EXPECT_EQ(Coluna(q, c.campo), c.esperado);
    }
}

// Title and movement lookups. Document "0001" acts as a prefix and matches both 000123 and 000124
// of customer 00000001. The blank date mask "  /  /    " is dropped, leaving only the customer
// filter, which gives 000200. A date on the 10th in branch 01 returns 000200 and 000123 but not
// the branch-02 copy.
TEST_F(ConsultasAbertura, TitulosEMovimentos)
{
    struct Caso {
        const char* nome;
        std::function<bool(TQueryBdeDbExpress&)> abre;
        QString campo;
        QStringList esperado;
    };
    const QList<Caso> casos = {
        {"documento como prefixo", [](auto& q) { return FLocalizaDocuRec(q, "01", "00000001", "DP", "0001"); },
         "CODDOCTO", {"000123", "000124"}},
        {"documento inteiro", [](auto& q) { return FLocalizaDocuRec(q, "01", "", "", "000124"); }, "NOSSONUMERO", {"NN2"}},
        {"nosso número", [](auto& q) { return FLocalizaDocuRec(q, "", "", "", "", "NN4"); }, "CODEMPRESA", {"02"}},
        {"emissão", [](auto& q) { return FLocalizaDocuRec(q, "01", "", "", "", "", "10/01/2026"); }, "CODDOCTO",
         {"000200", "000123"}},
        {"emissão inválida é ignorada", [](auto& q) { return FLocalizaDocuRec(q, "01", "00000002", "", "", "", "  /  /    "); },
         "CODDOCTO", {"000200"}},
        {"documento de origem", [](auto& q) { return FLocalizaDocuRec(q, "", "", "", "", "", "", "NF7"); }, "CODDOCTO",
         {"000200"}},
        {"documento com aspas", [](auto& q) { return FLocalizaDocuRec(q, "01", "", "", Aspas(12)); }, "CODDOCTO", {}},
        {"movimentos do título", [](auto& q) { return FLocalizaMoviRec(q, "01", "00000001", "DP", "000123"); }, "NUMORD",
         {"000000000001", "000000000002", "000000000003"}},
        {"movimentos por tipo", [](auto& q) { return FLocalizaMoviRec(q, "01", "00000001", "DP", "000123", "05"); },
         "NUMORD", {"000000000002", "000000000003"}},
        {"movimento pela data (com hora)",
         [](auto& q) { return FLocalizaMoviRec(q, "01", "00000001", "DP", "000123", "", "12/01/2026"); }, "NUMORD",
         {"000000000002"}},
        {"movimento pela ordem",
         [](auto& q) { return FLocalizaMoviRec(q, "01", "00000001", "DP", "000123", "", "", "000000000003"); }, "TIPOMOV",
         {"05"}},
        {"movimento de outro título", [](auto& q) { return FLocalizaMoviRec(q, "01", "00000001", "DP", "000124"); },
         "NUMORD", {}},
    };
    // Movement and title lookups do not promise an order. Both lists are sorted before comparing,
    // so only the set of rows is checked.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TQueryBdeDbExpress q(RoDuduriv.get());
        EXPECT_EQ(c.abre(q), !c.esperado.isEmpty());
        QStringList obtido = Coluna(q, c.campo);
        QStringList esperado = c.esperado;
        obtido.sort();
        esperado.sort();
        EXPECT_EQ(obtido, esperado);
    }
}

// Lot and write-off lookups, compared as CODLOTE followed by CODPROD. For example, lot "L1" of
// product "000002" becomes "L1000002". A null QDate means no date filter.
TEST_F(ConsultasAbertura, Lotes)
{
    // d10 is captured by reference in the date cases. The 10th matches the entry of L1/000001 and
    // L1/000002, but only the write-off of L1/000001 when product 000001 is also given.
    const QDate d10(2026, 1, 10);
    struct Caso {
        const char* nome;
        std::function<bool(TQueryBdeDbExpress&)> abre;
        QStringList esperado; // CODLOTE + CODPROD
    };
    const QList<Caso> casos = {
        {"lotes do documento", [](auto& q) { return FAbreLotes(q, "01", "01", "00000005", "NF1", "", "", QDate()); },
         {"L1000001", "L2000001"}},
        {"lote pela entrada", [&](auto& q) { return FAbreLotes(q, "01", "", "", "", "", "", d10); },
         {"L1000001", "L1000002"}},
        {"lote pelo código", [](auto& q) { return FAbreLotes(q, "", "", "", "", "000002", "L1", QDate()); }, {"L1000002"}},
        {"lote com aspas", [](auto& q) { return FAbreLotes(q, "01", "", "", Aspas(10), "", "", QDate()); }, {}},
        {"baixas do documento", [](auto& q) { return FAbreLoteMovBaixa(q, "01", "51", "NF1", "", "", QDate()); },
         {"L1000001", "L2000001"}},
        {"baixa pela data", [&](auto& q) { return FAbreLoteMovBaixa(q, "01", "", "", "000001", "", d10); }, {"L1000001"}},
        {"baixa de outro tipo", [](auto& q) { return FAbreLoteMovBaixa(q, "01", "01", "", "", "", QDate()); }, {}},
        {"baixa com aspas", [](auto& q) { return FAbreLoteMovBaixa(q, "01", "", "", "", Aspas(20), QDate()); }, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TQueryBdeDbExpress q(RoDuduriv.get());
        EXPECT_EQ(c.abre(q), !c.esperado.isEmpty());
        QStringList obtido;
        // The two trimmed fields are joined into one key so a single sorted list can be compared.
        // The expected lists are written already in sorted order.
        for (q.First(); !q.Eof(); q.Next())
            obtido << q.FieldByName("CODLOTE").AsString().trimmed() + q.FieldByName("CODPROD").AsString().trimmed();
        obtido.sort();
        EXPECT_EQ(obtido, c.esperado);
    }
}

// ---------------------------------------------------------------- shifts

class ConsultasTurno : public ConsultasBase
{
protected:
    // The shift fixture holds shift codes 01 MANHA and 02 NOITE and attendant 0007 PEDRO. Six
    // MVTURNO rows each differ in one way: a normal day shift, a night shift running from the 15th
    // 22:00 to the 17th 06:00, a closed one (STATUS 'S'), one with no closing date, one in branch
    // 02, and one for attendant 0008.
    void SetUp() override
    {
        ConsultasBase::SetUp();
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('01', 'MANHA')"));
        Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('02', 'NOITE')"));
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0007', 'PEDRO')"));
        // controle, empresa, vendedor, turno, status, abertura, hora, fechamento, hora
        const QList<QVariantList> turnos = {
            {1, "01", "0007", "01", "N", QDate(2026, 1, 15), "06:00:00", QDate(2026, 1, 15), "14:00:00"},
            {2, "01", "0007", "02", "N", QDate(2026, 1, 15), "22:00:00", QDate(2026, 1, 17), "06:00:00"},
            {3, "01", "0007", "01", "S", QDate(2026, 1, 20), "06:00:00", QDate(2026, 1, 20), "14:00:00"},
            {4, "01", "0007", "01", "N", QDate(2026, 1, 21), "06:00:00", QVariant(), "14:00:00"},
            {5, "02", "0007", "01", "N", QDate(2026, 1, 22), "06:00:00", QDate(2026, 1, 22), "14:00:00"},
            {6, "01", "0008", "01", "N", QDate(2026, 1, 23), "06:00:00", QDate(2026, 1, 23), "14:00:00"},
        };
        // Dates become midnight date-times. A null closing date (row 4) is bound as null to both
        // DTTERMINO and DTFECHAMENTO; otherwise DTFECHAMENTO repeats DTTERMINO. The hours stay
        // text.
        for (const QVariantList& t : turnos)
            Executa(QStringLiteral("insert into MVTURNO (CONTROLE, CODEMPRESA, CODVENDEDOR, CODTURNO, STATUS, DTMOVIMENTO, "
                                   "HRABERTURA, DTTERMINO, HRTERMINO, DTFECHAMENTO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {t[0], t[1], t[2], t[3], t[4], QDateTime(t[5].toDate(), QTime(0, 0)),
                     t[6], t[7].isNull() ? QVariant() : QVariant(QDateTime(t[7].toDate(), QTime(0, 0))), t[8],
                     t[7].isNull() ? QVariant() : QVariant(QDateTime(t[7].toDate(), QTime(0, 0)))});
    }
};

TEST_F(ConsultasTurno, FiltrosDoMovimentoDeTurno)
{
    struct Caso {
        const char* nome;
        TFiltroMvTurno filtro;
        QStringList controles;
    };
    // f starts from a default filter and applies one lambda's changes. Each case therefore sets
    // only the fields it tests.
    auto f = [](std::function<void(TFiltroMvTurno&)> p) { TFiltroMvTurno x; p(x); return x; };
    // Branch "2" is padded to "02" and finds only row 5. An impossible date is dropped, so only
    // attendant 0008 filters and row 6 remains. A control value that is not a number returns no
    // rows and a false result instead of widening the search.
    const QList<Caso> casos = {
        {"sem filtro", {}, {"1", "2", "3", "4", "5", "6"}},
        {"filial", f([](auto& x) { x.CodEmpresa = "2"; }), {"5"}},
        {"data", f([](auto& x) { x.Dt_Movimento = "15/01/2026"; }), {"1", "2"}},
        {"data inválida ignorada", f([](auto& x) { x.Dt_Movimento = "99/99/2026"; x.CodVendedor = "0008"; }), {"6"}},
        {"turno e situação", f([](auto& x) { x.CodTurno = "01"; x.Status = "S"; }), {"3"}},
        {"fechamento", f([](auto& x) { x.Dt_Fechamento = "17/01/2026"; }), {"2"}},
        {"hora de término", f([](auto& x) { x.HrTermino = "06:00:00"; }), {"2"}},
        {"controle", f([](auto& x) { x.Controle = "4"; }), {"4"}},
        {"controle que não é número", f([](auto& x) { x.Controle = "4 or 1=1"; }), {}},
        {"atendente com aspas", f([](auto& x) { x.CodVendedor = Aspas(4); }), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TQueryBdeDbExpress q(ZeZidivud.get());
        EXPECT_EQ(FAbreMvTurno(q, c.filtro), !c.controles.isEmpty());
        EXPECT_EQ(Coluna(q, "CONTROLE"), c.controles);
    }
    // Opening by control 1 must also expose DESCRICAO from TURNOS and NOME from VENDEND, so the
    // shift lookup joins both tables.
    TQueryBdeDbExpress q(ZeZidivud.get());
    TFiltroMvTurno x;
    x.Controle = "1";
    ASSERT_TRUE(FAbreMvTurno(q, x));
    EXPECT_EQ(q.FieldByName("DESCRICAO").AsString().trimmed(), "MANHA");
    EXPECT_EQ(q.FieldByName("NOME").AsString().trimmed(), "PEDRO");
}

// Both the start and the end of a shift are included in its window. The night shift covers the
// whole middle day, and on its last day it ends at 06:00:00 sharp. A time given without seconds
// ("23:00") is accepted. Closed shifts, shifts with no closing date, and shifts of another branch
// never count.
TEST_F(ConsultasTurno, TurnoAbertoPeloMomento)
{
    struct Caso {
        const char* nome;
        QString vendedor, data, hora;
        QString controle; // empty: none
        // Most failure cases expect the default warning. Only the case where another attendant's
        // shift is open overrides it.
        QString aviso = QStringLiteral("Não há turno aberto para este usuário!");
    };
    const QList<Caso> casos = {
        {"início incluído", "0007", "15/01/2026", "06:00:00", "1"},
        {"fim incluído", "0007", "15/01/2026", "14:00:00", "1"},
        {"antes da abertura", "0007", "15/01/2026", "05:59:59", ""},
        {"entre turnos", "0007", "15/01/2026", "18:00:00", ""},
        {"primeiro dia da janela longa", "0007", "15/01/2026", "23:00", "2"},
        {"dia do meio inteiro", "0007", "16/01/2026", "03:00:00", "2"},
        {"último dia até o término", "0007", "17/01/2026", "06:00:00", "2"},
        {"último dia depois do término", "0007", "17/01/2026", "06:00:01", ""},
        {"turno já fechado", "0007", "20/01/2026", "10:00:00", ""},
        {"sem data de fechamento", "0007", "21/01/2026", "10:00:00", ""},
        {"de outra filial", "0007", "22/01/2026", "10:00:00", ""},
        // An open shift covers the moment, without this attendant: the
        // warning says so instead of "no open shift".
        {"de outro atendente", "0007", "23/01/2026", "10:00:00", "",
         "Há turno aberto (01 - MANHA), mas o vendedor 0007 deste usuário não é um dos frentistas dele!\r"
         "Inclua o vendedor no turno em Movimentos > Abertura de Turnos."},
        {"hora inválida", "0007", "15/01/2026", "xx", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A successful call writes CodTurno and ControleTurno into the login context. Both are
        // cleared before each case so that a failing case is checked against empty, not against
        // the previous case's value.
        LoginContext().CodTurno.clear();
        LoginContext().ControleTurno.clear();
        // A recorder is created per case, so Textos holds only what this call reported: exactly
        // one warning on failure, none on success.
        TGravadorMensagens msgs;
        TQueryBdeDbExpress q(ZeZidivud.get());
        EXPECT_EQ(FBuscaTurnoAberto(q, c.vendedor, c.data, c.hora), !c.controle.isEmpty());
        EXPECT_EQ(LoginContext().ControleTurno, c.controle);
        if (c.controle.isEmpty())
            EXPECT_EQ(msgs.Textos(), QStringList{c.aviso});
        else
            EXPECT_TRUE(msgs.Textos().isEmpty());
    }
    // Besides the control number, a successful find fills CodTurno. It also builds the legend from
    // the shift code, its description and the date that was asked for (16/01), not the shift's
    // opening date.
    TGravadorMensagens msgs;
    TQueryBdeDbExpress q(ZeZidivud.get());
    ASSERT_TRUE(FBuscaTurnoAberto(q, "0007", "16/01/2026", "12:00"));
    EXPECT_EQ(LoginContext().CodTurno, "02");
    EXPECT_EQ(LoginContext().LegendaTurno, "( TURNO: 02 - NOITE   16/01/2026 )");
}

// Four cash closings. Three are in branch 01, on the 15th and 16th, with turns 01 and 02; one is
// in branch 02. The order text is passed in by the caller.
TEST_F(ConsultasTurno, FechamentosDeCaixa)
{
    for (const QVariantList& r : QList<QVariantList>{{"01", "0000000001", QDate(2026, 1, 15), "01"},
                                                     {"01", "0000000002", QDate(2026, 1, 15), "02"},
                                                     {"01", "0000000003", QDate(2026, 1, 16), "01"},
                                                     {"02", "0000000004", QDate(2026, 1, 15), "01"}})
        Executa("insert into FECHAMC (CODEMPRESA, CODFECHAMENTO, DTENCERRA, CODTURNO) values (?, ?, ?, ?)",
                {r[0], r[1], QDateTime(r[2].toDate(), QTime(0, 0)), r[3]});
    struct Caso {
        const char* nome;
        QString empresa, data, turno, ordem;
        QStringList codigos;
    };
    // Branch "1" is padded and, with the 15th, returns closings 1 and 2. Turn 01 ordered by
    // DTENCERRA then CODFECHAMENTO returns 1 (15th) before 3 (16th).
    const QList<Caso> casos = {
        {"filial e data", "1", "15/01/2026", "", "FECHAMC.CODFECHAMENTO", {"0000000001", "0000000002"}},
        {"ordem decrescente", "01", "", "", "FECHAMC.CODFECHAMENTO DESC", {"0000000003", "0000000002", "0000000001"}},
        {"turno", "01", "", "01", "DTENCERRA, CODFECHAMENTO", {"0000000001", "0000000003"}},
        {"turno com aspas", "01", "", Aspas(2), "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TQueryBdeDbExpress q(RoDuduriv.get());
        EXPECT_EQ(FAbreFechamC(q, c.empresa, c.data, c.turno, c.ordem), !c.codigos.isEmpty());
        EXPECT_EQ(Coluna(q, "CODFECHAMENTO"), c.codigos);
    }
    // Only branch 02's closing, whose turn is 01, remains. Its DESCRICAO MANHA comes from the
    // TURNOS row seeded by the fixture.
    TQueryBdeDbExpress q(RoDuduriv.get());
    ASSERT_TRUE(FAbreFechamC(q, "02"));
    EXPECT_EQ(q.FieldByName("DESCRICAO").AsString().trimmed(), "MANHA");
    // An order text that is more than a list of columns and directions must make FAbreFechamC
    // throw before running anything.
    for (const QString ordem : {"1; delete from FECHAMC", "CODFECHAMENTO desc, (select 1 from rdb$database)"}) {
        SCOPED_TRACE(ordem.toStdString());
        EXPECT_ANY_THROW(FAbreFechamC(q, "01", "", "", ordem));
    }
    // The table still has 4 rows, so the delete inside the first order text was never executed.
    EXPECT_EQ(Valor("select count(*) from FECHAMC").toInt(), 4);
}
