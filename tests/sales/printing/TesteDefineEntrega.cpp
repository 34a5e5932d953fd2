// Building, reconciling and saving a document's delivery from the sale's
// products, checked on the in-memory rows and on the rows written.
#include "CadastroTeste.h"

#include "core/Excecoes.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/printing/delivery/DefineEntrega.h"

namespace {

// Every test starts from one delivery parameters row, five products, one route and one customer,
// so each expected row below follows from these seeds.
class DefineEntrega : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("15/03/2026");
        // PARAMENTREGA is emptied before its single row goes in, so the tests' later updates of
        // that table, which have no where clause, touch exactly this row.
        Executa(QStringLiteral("delete from PARAMENTREGA"));
        // The truck unit CM is the unit of product 000001.
        Executa(QStringLiteral("insert into PARAMENTREGA (UNIDADECAMINHAO) values ('CM')"));
        // code, description, unit, lower limit, lot size
        for (const auto& [cod, desc, un, ini, fim] :
             {std::tuple{"000001", "AREIA", "CM", 0, 0}, std::tuple{"000002", "TIJOLO", "MI", 10, 40},
              std::tuple{"000003", "CIMENTO", "SC", 0, 0}, std::tuple{"000004", "TELHA", "UN", 5, 0},
              std::tuple{"000005", "CAL", "SC", 0, 0}})
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, LIMINILOTEENTREGA, "
                                   "LIMFIMLOTEENTREGA) values (:P1, :P2, :P3, :P4, :P5)"),
                    {QString::fromLatin1(cod), QString::fromLatin1(desc), QString::fromLatin1(un), ini, fim});
        // The customer is on route 00001 and has an empty delivery address, which the last check
        // of ConstroiDosProdutosCaminhaoLotesETipoPadrao uses to expect the main address.
        Executa(QStringLiteral("insert into ROTAS (CODROTA, NOMEROTA) values ('00001', 'centro')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ENDERECO, BAIRRO, CODROTA, ENDERECOENT) values "
                               "('00000010', 'maria', 'RUA A', 'CENTRO', '00001', '')"));
    }
    // Builds the sale for document 00001234 of customer 00000010, one product per pair with the
    // given quantity; quantities get three decimals, as the expected '1,000' rows show, and the
    // planned date is the blank date mask.
    static TDadosEntrega Dados(const QList<std::pair<const char*, double>>& produtos)
    {
        TDadosEntrega d;
        d.Documento = QStringLiteral("00001234");
        d.Tipo = QStringLiteral("55");
        d.CodEmpresa = QStringLiteral("01");
        d.CodCliente = QStringLiteral("00000010");
        d.FormatoQuantidade = QStringLiteral("#,##0.000");
        d.DataPEntrega = QStringLiteral("  /  /    ");
        for (const auto& [cod, qtd] : produtos)
            d.Produtos.Adiciona(TProdutoEntrega{QString::fromLatin1(cod), QStringLiteral("X"), qtd});
        return d;
    }
    // Flattens the in-memory rows to 'code type quantity', keeping the quantity as the formatted
    // text the object holds.
    static QStringList Linhas(const TDefineEntrega& e)
    {
        QStringList r;
        for (const TItemEntrega& i : e.Itens)
            r << i.CodProd + QLatin1Char(' ') + i.TipoEntrega + QLatin1Char(' ') + i.Quantidade;
        return r;
    }
    // Reads back the document's written rows in id order, joined to their header on both id and
    // company. QString::number turns '2,000' into '2'. A null STATUS shows as '-', and
    // AUTORIZATIPOL follows it with no space, so '-*' is no status plus the '*' mark.
    QStringList Gravadas()
    {
        QStringList r;
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("select i.CODPROD, i.TIPOENTREGA, i.QUANTIDADE, coalesce(i.STATUS, '-') as S, "
                                       "i.AUTORIZATIPOL from ENTREGAI i join ENTREGAC c on c.IDENTREGAC = i.IDENTREGAC and "
                                       "c.CODEMPRESA = i.CODEMPRESA where c.DOCUMENTO = '00001234' order by i.IDENTREGAI"));
        for (q.Open(); !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("CODPROD")).AsString() + QLatin1Char(' ') +
                     q.FieldByName(QStringLiteral("TIPOENTREGA")).AsString() + QLatin1Char(' ') +
                     QString::number(q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()) + QLatin1Char(' ') +
                     q.FieldByName(QStringLiteral("S")).AsString() + q.FieldByName(QStringLiteral("AUTORIZATIPOL")).AsString();
        return r;
    }
};

TEST_F(DefineEntrega, ListaSomaLinhasDoMesmoProduto)
{
    TListaProdutosEntrega l;
    // Adiciona returns the index of the entry holding the product: a repeated code adds to that
    // entry, so 2 + 1.5 of 000001 leaves 3.5 at index 0 and two entries in all.
    EXPECT_EQ(l.Adiciona({QStringLiteral("000001"), QStringLiteral("A"), 2}), 0);
    EXPECT_EQ(l.Adiciona({QStringLiteral("000002"), QStringLiteral("B"), 1}), 1);
    EXPECT_EQ(l.Adiciona({QStringLiteral("000001"), QStringLiteral("A"), 1.5}), 0);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_DOUBLE_EQ(l.GetItem(0).Quantidade, 3.5);
    // Quantities also travel as integers of ten-thousandths: '1.234,5678' parses to 12345678, and
    // four decimals format it back to the same text.
    EXPECT_EQ(FQuantidadeDezMil(QStringLiteral("1.234,5678")), 12345678);
    EXPECT_EQ(FQuantidadeTexto(12345678, QStringLiteral("#,##0.0000")), QStringLiteral("1.234,5678"));
}

TEST_F(DefineEntrega, ConstroiDosProdutosCaminhaoLotesETipoPadrao)
{
    struct Caso {
        const char* nome;
        const char* produto;
        double quantidade;
        double frete;
        QStringList linhas;
    };
    // Worked splits: 3.5 of the truck-unit product becomes four rows of 1 typed E even without
    // freight. 95 of 000002 splits into lots of 40, 40 and 15, typed R without freight and E with
    // it. 8 is under its limit of 10 and stays one R row despite freight. 000004 has no lot size,
    // so 20 stays whole.
    const Caso casos[] = {
        {"caminhão", "000001", 3.5, 0, {"000001 E 1,000", "000001 E 1,000", "000001 E 1,000", "000001 E 1,000"}},
        {"lotes", "000002", 95, 0, {"000002 R 40,000", "000002 R 40,000", "000002 R 15,000"}},
        {"lotes com frete", "000002", 95, 10, {"000002 E 40,000", "000002 E 40,000", "000002 E 15,000"}},
        {"abaixo do limite", "000002", 8, 10, {"000002 R 8,000"}},
        {"lote sem tamanho", "000004", 20, 0, {"000004 R 20,000"}},
        {"comum sem frete", "000003", 2.5, 0, {"000003 R 2,500"}},
        {"comum com frete", "000003", 2.5, 1, {"000003 E 2,500"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDefineEntrega e(ZeZidivud.get());
        e.FreteTotal = c.frete;
        e.PCarregaEntrega(Dados({{c.produto, c.quantidade}}));
        EXPECT_EQ(Linhas(e), c.linhas);
        // Nothing has been saved for the document yet, so no case finds an existing delivery.
        EXPECT_FALSE(e.EntregaExistente);
    }
    // With UTILIZATIPOPRODUTO on, the product's own type wins over freight: 000003 comes out S
    // with freight 5, while 000005, with no type set, comes out R.
    Executa(QStringLiteral("update PARAMENTREGA set UTILIZATIPOPRODUTO = 'S'"));
    Executa(QStringLiteral("update PRODUTO set TIPOENTREGA = 'S' where CODPROD = '000003'"));
    TDefineEntrega e(ZeZidivud.get());
    e.FreteTotal = 5;
    e.PCarregaEntrega(Dados({{"000003", 1}, {"000005", 1}}));
    EXPECT_EQ(Linhas(e), (QStringList{"000003 S 1,000", "000005 R 1,000"}));
    EXPECT_EQ(e.Endereco, QStringLiteral("RUA A")) << "main address when the delivery one is empty";
    EXPECT_EQ(e.NomeCliente, QStringLiteral("MARIA"));
    EXPECT_EQ(e.NomeRota, QStringLiteral("CENTRO"));
}

TEST_F(DefineEntrega, AjustaLinhasGravadasAVendaAlterada)
{
    struct Caso {
        double vendido;
        QStringList linhas;
    };
    // Rows start as 6 + 4 of 000003 and one of 000005. A lower sale is taken from the first row
    // on, dropping rows that reach zero: 7 cuts 3 from the 6, and 2 cuts 8, emptying the 6 and
    // leaving 2 of the 4. A higher sale appends the difference (13 adds 3). 000005 is dropped each
    // time.
    const Caso casos[] = {
        {7, {"000003 R 3,000", "000003 R 4,000"}},
        {2, {"000003 R 2,000"}},
        {13, {"000003 R 6,000", "000003 R 4,000", "000003 R 3,000"}},
        {10, {"000003 R 6,000", "000003 R 4,000"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vendido);
        TDefineEntrega e(ZeZidivud.get());
        e.FormatoQuantidade = QStringLiteral("#,##0.000");
        e.Itens = {TItemEntrega{QStringLiteral("000003"), {}, QStringLiteral("R"), QStringLiteral("6,000")},
                   TItemEntrega{QStringLiteral("000003"), {}, QStringLiteral("R"), QStringLiteral("4,000")},
                   TItemEntrega{QStringLiteral("000005"), {}, QStringLiteral("E"), QStringLiteral("1,000")}};
        TDadosEntrega d = Dados({{"000003", c.vendido}});
        EXPECT_TRUE(e.FEntregaDivergente(d)) << "a product no longer sold";
        e.PAjustaItensVenda(d);
        EXPECT_EQ(Linhas(e), c.linhas);
        EXPECT_FALSE(e.FEntregaDivergente(d));
    }
    // A new product of the sale gets its rows by the default rules.
    TDefineEntrega e(ZeZidivud.get());
    e.Itens = {TItemEntrega{QStringLiteral("000003"), {}, QStringLiteral("R"), QStringLiteral("1,000")}};
    e.PAjustaItensVenda(Dados({{"000003", 1}, {"000001", 1.2}}));
    // 1.2 of the truck-unit product becomes two rows of 1 typed E, after the row kept for 000003.
    EXPECT_EQ(Linhas(e), (QStringList{"000003 R 1,000", "000001 E 1,000", "000001 E 1,000"}));
}

TEST_F(DefineEntrega, GravaRegravaERecusaComItemEmEntrega)
{
    TDefineEntrega e(ZeZidivud.get());
    e.FreteTotal = 12.5; // freight: the default type is "E"
    e.PCarregaEntrega(Dados({{"000003", 2}, {"000005", 1}}));
    // Row 1 becomes a pick-up at branch 02, and the log entry for that release is queued on the
    // object; the written row carries the '*' mark.
    e.Itens[1].TipoEntrega = QStringLiteral("L");
    e.Itens[1].FilialRetirada = QStringLiteral("02");
    e.Log << TLogEntrega{QDateTime(QDate(2026, 3, 15), QTime()), QStringLiteral("10:00"), QStringLiteral("SUPER"),
                         QStringLiteral("DefineEntrega"), QStringLiteral("00001234"), QStringLiteral("000005"),
                         QStringLiteral("Liberação item para retirada em outra filial")};
    e.PGravaEntrega();
    EXPECT_TRUE(e.Itens.isEmpty());
    EXPECT_EQ(Gravadas(), (QStringList{"000003 E 2 -", "000005 L 1 -*"}));
    EXPECT_EQ(Valor(QStringLiteral("select FRETETOTAL from ENTREGAC where DOCUMENTO = '00001234'")).toDouble(), 12.5);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LOGCE where DOCUMENTO = '00001234'")).toInt(), 1);
    const int id = Valor(QStringLiteral("select IDENTREGAC from ENTREGAC where DOCUMENTO = '00001234'")).toInt();

    // An exchange row is written only with its setting, and survives a re-save.
    e.PGravaItemTroca(id, QStringLiteral("000005"), 1);
    // Without INCLUIITEMDETROCA set, PGravaItemTroca adds no row.
    EXPECT_EQ(Gravadas().size(), 2);
    Executa(QStringLiteral("update PARAMENTREGA set INCLUIITEMDETROCA = 'S'"));
    e.PGravaItemTroca(id, QStringLiteral("000005"), 1);
    // With it set, a D row of 1 is added with status 13.
    EXPECT_EQ(Gravadas().last(), QStringLiteral("000005 D 1 13"));

    // Loaded again for a sale of 3 units of cement and no lime.
    e.PCarregaEntrega(Dados({{"000003", 3}}));
    // Loading again finds the saved header by document and reuses its id; the kept 2 stay one row,
    // the extra 1 comes as a row of its own, and lime is gone.
    EXPECT_TRUE(e.EntregaExistente);
    EXPECT_EQ(e.IdEntregaC, id);
    EXPECT_EQ(Linhas(e), (QStringList{"000003 E 2,000", "000003 E 1,000"}));
    e.PGravaEntrega();
    // The 000003 rows are written anew, so they follow the kept exchange row in id order, and the
    // pick-up row is gone; the header stays single and the earlier log entry is not inserted
    // again.
    EXPECT_EQ(Gravadas(), (QStringList{"000005 D 1 13", "000003 E 2 -", "000003 E 1 -"}));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ENTREGAC")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LOGCE")).toInt(), 1) << "each log row is written once";

    // A row in delivery refuses the rewrite and changes nothing.
    Executa(QStringLiteral("update ENTREGAI set STATUS = '14' where TIPOENTREGA = 'D'"));
    e.PCarregaEntrega(Dados({{"000003", 4}}));
    try {
        e.PGravaEntrega();
        ADD_FAILURE() << "rewrite accepted";
    } catch (const Exception& ex) {
        EXPECT_EQ(ex.Message(), QStringLiteral("Existem itens entregues neste documento."));
    }
    // The rows are those of before the attempt, with only the exchange row's status changed by the
    // update.
    EXPECT_EQ(Gravadas(), (QStringList{"000005 D 1 14", "000003 E 2 -", "000003 E 1 -"}));
}

} // namespace
