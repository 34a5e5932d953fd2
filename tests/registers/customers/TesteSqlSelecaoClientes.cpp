// The customer selection's statement: which customers each criterion
// keeps, run on the template database.
#include "CadastroTeste.h"

#include "core/db/QueryBdeDbExpress.h"
#include "registers/customers/SqlSelecaoClientes.h"

#include <functional>

// The fixture holds six customers with birth dates, active and blocked flags, state and city, and
// allowed payment forms. It also adds two cities, one per state.
class SqlSelecaoClientes : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("delete from CLIENTE"));
        Executa(QStringLiteral("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00123', 'BETIM', 'MG') "
                               "matching (CODCIDADE)"));
        Executa(QStringLiteral("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00200', 'SALVADOR', 'BA') "
                               "matching (CODCIDADE)"));
        struct Linha {
            const char* codigo;
            const char* nome;
            const char* nascimento;
            const char* ativo;
            const char* bloqueado;
            const char* estado;
            const char* cidade;
            const char* formas;
        };
        // BRUNO has an apostrophe, DORA's code starts with "01", EVA is inactive and born on
        // 29/02, and FABIO is blocked.
        const Linha linhas[] = {
            {"00000001", "ANA", "1980-12-25", "S", "N", "MG", "00123", "01/02/"},
            {"00000002", "BRUNO D'AVILA", "1975-01-05", "S", "N", "MG", "00123", ""},
            {"00000003", "CARLOS", "1990-06-15", "S", "N", "BA", "00200", "03/"},
            {"01000001", "DORA", "1985-03-25", "S", "N", "BA", "00200", ""},
            {"00000005", "EVA", "2000-02-29", "N", "N", "MG", "00123", ""},
            {"00000006", "FABIO", "1970-04-20", "S", "S", "MG", "00123", ""},
        };
        for (const Linha& l : linhas)
            Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, DT_NASCIMENTO, ATIVO, CLIBLOQUEADO, ESTADO, "
                                   "CODCIDADE, FORMAPGTOLIBERADO) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8)"),
                    {QString::fromLatin1(l.codigo), QString::fromLatin1(l.nome), QString::fromLatin1(l.nascimento),
                     QString::fromLatin1(l.ativo), QString::fromLatin1(l.bloqueado), QString::fromLatin1(l.estado),
                     QString::fromLatin1(l.cidade), QString::fromLatin1(l.formas)});
    }
    // One text per customer the statement selects, in its order.
    QStringList Linhas(const TCriteriosSelecao& c, const std::function<QString(TQueryBdeDbExpress&)>& texto)
    {
        // Monta returns the SQL text with named parameters, which are bound by name before the
        // query opens.
        const TSqlSelecao s = TSqlSelecaoClientes::Monta(c);
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(s.Sql);
        for (const auto& p : s.Parametros)
            q.ParamByName(p.first).SetValue(p.second);
        q.Open();
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << texto(q);
        return r;
    }
    QString Codigos(const TCriteriosSelecao& c)
    {
        // Only the last character of each code is kept, so "1,2,3,1" means ANA, BRUNO, CARLOS and
        // then DORA, whose code 01000001 also ends in 1.
        return Linhas(c, [](TQueryBdeDbExpress& q) { return q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().right(1); })
            .join(QLatin1Char(','));
    }
};

TEST_F(SqlSelecaoClientes, CadaCriterioSeleciona)
{
    struct Caso {
        const char* nome;
        std::function<void(TCriteriosSelecao&)> ajusta;
        const char* codigos; // last digit of each code, in order
    };
    // With no criterion, inactive EVA and blocked FABIO are dropped. DORA sorts last because her
    // code starts with "01".
    const Caso casos[] = {
        {"sem critério: ativos e não bloqueados por código", [](TCriteriosSelecao&) {}, "1,2,3,1"},
        {"aniversário na virada do ano",
         [](TCriteriosSelecao& c) {
             // The range crosses the year end: 20/12 to 10/01 keeps ANA (25/12) and BRUNO (05/01).
             c.MesIni = QStringLiteral("20/12");
             c.MesFim = QStringLiteral("10/01");
         },
         "1,2"},
        {"aniversário de 10/03 a 20/04",
         [](TCriteriosSelecao& c) {
             c.MesIni = QStringLiteral("10/03");
             c.MesFim = QStringLiteral("20/04");
             // Allowing both blocked states brings FABIO (20/04) in with DORA (25/03), listed in
             // code order.
             c.Bloqueio = TCriteriosSelecao::BloqueioAmbos;
         },
         "6,1"},
        {"29/02 aceito",
         [](TCriteriosSelecao& c) {
             c.MesIni = QStringLiteral("29/02");
             c.MesFim = QStringLiteral("29/02");
             // Both activity states are needed because EVA, the one born on 29/02, is inactive.
             c.Atividade = TCriteriosSelecao::AtividadeAmbos;
         },
         "5"},
        {"nomes invertidos em ordem alfabética",
         [](TCriteriosSelecao& c) {
             // The names are given in reverse, yet BRUNO and CARLOS are still selected.
             c.Ordem = TCriteriosSelecao::Alfabetica;
             c.NomeInicial = QStringLiteral("CARLOS");
             c.NomeFinal = QStringLiteral("BRUNO");
         },
         "2,3"},
        {"nome com apóstrofo",
         [](TCriteriosSelecao& c) {
             c.Ordem = TCriteriosSelecao::Alfabetica;
             // A name containing an apostrophe still matches its one customer.
             c.NomeInicial = QStringLiteral("BRUNO D'AVILA");
             c.NomeFinal = QStringLiteral("BRUNO D'AVILA");
         },
         "2"},
        {"filial pelo prefixo do código", [](TCriteriosSelecao& c) { c.CodEmpresa = QStringLiteral("01"); }, "1"},
        {"forma de pagamento contida", [](TCriteriosSelecao& c) { c.FormaPgto = QStringLiteral("02"); }, "1"},
        {"estado e cidade",
         [](TCriteriosSelecao& c) {
             // BA and city 00200 leave CARLOS and DORA, in code order.
             c.Estado = QStringLiteral("BA");
             c.CodCidade = QStringLiteral("00200");
         },
         "3,1"},
        {"inativos", [](TCriteriosSelecao& c) { c.Atividade = TCriteriosSelecao::Inativos; }, "5"},
        {"bloqueados", [](TCriteriosSelecao& c) { c.Bloqueio = TCriteriosSelecao::Bloqueados; }, "6"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TCriteriosSelecao criterios;
        c.ajusta(criterios);
        EXPECT_EQ(Codigos(criterios), QString::fromLatin1(c.codigos));
    }
}

TEST_F(SqlSelecaoClientes, CobrancasEmAbertoNoPeriodo)
{
    struct Titulo {
        const char* cliente;
        const char* situacao;
        const char* vencimento;
    };
    // ANA and BRUNO have titles due 05/01/2024 with situations 1 and 2, and CARLOS has one due
    // 05/01/2023 with situation 5.
    for (const Titulo& t : {Titulo{"00000001", "1", "2024-01-05"}, Titulo{"00000002", "2", "2024-01-05"},
                            Titulo{"00000003", "5", "2023-01-05"}}) {
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, DT_VENCIMENTO) "
                               "values ('01', 'DP', :P1, :P2, :P3, :P4)"),
                {QString::fromLatin1(t.cliente), QString::fromLatin1(t.cliente), QString::fromLatin1(t.situacao),
                 QString::fromLatin1(t.vencimento)});
    }
    TCriteriosSelecao c;
    c.Periodo = true;
    c.DataIni = QDate(2024, 1, 1);
    c.DataFim = QDate(2024, 1, 31);
    // Only ANA's title counts in January 2024, so situation 2 is not picked. Moving the start back
    // to 1950 adds CARLOS's 2023 title.
    EXPECT_EQ(Codigos(c), QStringLiteral("1"));
    c.DataIni = QDate(1950, 1, 1);
    EXPECT_EQ(Codigos(c), QStringLiteral("1,3"));
}

// Each customer's last sale read with the selection: the latest invoiced
// order of an operation of the sales map, whether the operations are
// listed, too many to list (looked up per order) or none.
TEST_F(SqlSelecaoClientes, UltimaVendaDeCadaCliente)
{
    // Operation 001 belongs to the sales map and 002 does not.
    Executa(QStringLiteral("update or insert into CDOPERC (CODOPER, MAPAVENDA) values ('001', 'S') matching (CODOPER)"));
    Executa(QStringLiteral("update or insert into CDOPERC (CODOPER, MAPAVENDA) values ('002', 'N') matching (CODOPER)"));
    struct Pedido {
        const char *codigo, *cliente, *operacao, *faturado, *data;
    };
    // ANA's last sale is 10/01/2024. Order 2 is not invoiced, order 3 uses operation 002 and order
    // 4 is older. CARLOS only has operation 002, so his date stays blank.
    for (const Pedido& p : {Pedido{"1", "00000001", "001", "S", "2024-01-10"}, Pedido{"2", "00000001", "001", "N", "2024-03-01"},
                            Pedido{"3", "00000001", "002", "S", "2024-04-01"}, Pedido{"4", "00000001", "001", "S", "2023-05-05"},
                            Pedido{"5", "00000003", "002", "S", "2024-02-01"}, Pedido{"6", "01000001", "001", "S", "2022-07-31"}})
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODOPER, FATURADO, "
                               "DATAPEDIDO) values ('01', 'PV', :P1, :P2, :P3, :P4, :P5)"),
                {QString::fromLatin1(p.codigo), QString::fromLatin1(p.cliente), QString::fromLatin1(p.operacao),
                 QString::fromLatin1(p.faturado), QString::fromLatin1(p.data)});
    // Adds 200 more codes after "001" (900 to 999, then 9100 to 9199), giving 201 in all, with the
    // same expected result.
    QStringList muitas{QStringLiteral("001")};
    for (int i = 0; i < 200; ++i)
        muitas << QStringLiteral("9%1").arg(i, 2, 10, QLatin1Char('0'));
    struct Caso {
        const char* nome;
        QStringList operacoes;
        const char* esperado;
    };
    const Caso casos[] = {
        {"operações listadas", {QStringLiteral("001")}, "00000001 10/01/2024;00000002 ;00000003 ;01000001 31/07/2022"},
        {"operações demais para listar", muitas, "00000001 10/01/2024;00000002 ;00000003 ;01000001 31/07/2022"},
        {"nenhuma operação no mapa", {}, "00000001 ;00000002 ;00000003 ;01000001 "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TCriteriosSelecao c;
        c.UltimaVenda = true;
        c.OperacoesVenda = caso.operacoes;
        const QStringList r = Linhas(c, [](TQueryBdeDbExpress& q) {
            TField& data = q.FieldByName(QStringLiteral("ULTIMAVENDA"));
            // A null ULTIMAVENDA leaves just the code followed by a space.
            return q.FieldByName(QStringLiteral("CODCLIENTE")).AsString() + QLatin1Char(' ')
                   + (data.IsNull() ? QString() : data.AsDate().toString(QStringLiteral("dd/MM/yyyy")));
        });
        EXPECT_EQ(r.join(QLatin1Char(';')), QString::fromLatin1(caso.esperado));
    }
}
