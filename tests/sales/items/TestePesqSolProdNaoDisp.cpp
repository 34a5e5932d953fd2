// The search and the report of the requests for unavailable products,
// driven through their fields and buttons; the report read from its file.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/MemTable.h"
#include "sales/items/solicitacoes/PesqSolProdNaoDisp.h"
#include "sales/items/solicitacoes/RelatorioSolicitacoes.h"

#include <QDateTime>
#include <QTableWidget>

namespace {

// Fixture for the request search and report. Only branches 02 and 05 get FILIAIS rows, and those
// are the codes the report test types into its branch fields. The requests themselves are added by
// each test.
class SolicitacoesPesquisa : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        FormRegistry registro;
        registerPrintingForms(registro);
        LoginContext().Usuario = QStringLiteral("ADMIN");
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('000123', 'CADERNO')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('001234', 'BORRACHA')"));
        for (const char* f : {"02", "05"})
            Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values (:P1, 'FILIAL')"), {QString::fromLatin1(f)});
    }
    // Writes one header with status 'I', seller '0000' and client '00000005'. The item is written
    // only when prod is not empty, so an empty prod gives a request with no items. The item
    // description is always 'CADERNO', whatever the product.
    void Solicitacao(int numero, const QString& empresa, const QString& data, const QString& prod, double qtde)
    {
        Executa(QStringLiteral("insert into SOL_PROD_IND_C (NUM_SOLICITACAO, DATA, CODEMPRESA, CODVENDEDOR, OBSERVACAO, "
                               "COD_CLIENTE, NOME_CLIENTE, TEL_CLIENTE, STATUS) values (:P1, :P2, :P3, '0000', '', "
                               "'00000005', 'CLIENTE', '', 'I')"),
                {numero, data, empresa});
        if (!prod.isEmpty())
            Executa(QStringLiteral("insert into SOL_PROD_IND_I (NUM_SOLICITACAO, CODPROD, DESCRICAO, CODGRADE, QTDE_SOL, "
                                   "PRECO_ATUAL) values (:P1, :P2, 'CADERNO', '0000', :P3, 1)"),
                    {numero, prod, qtde});
    }
    // Types the text and presses Return so that the field's own check on Enter runs, as it would
    // for a user.
    static void Campo(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
};

} // namespace

// The unfiltered search lists only 1 and 2. So request 3, which has no items, and request 4, from
// branch 02, are left out.
TEST_F(SolicitacoesPesquisa, PesquisaPorFilialEProduto)
{
    Solicitacao(1, QStringLiteral("01"), QStringLiteral("2026-03-10"), QStringLiteral("000123"), 2);
    Executa(QStringLiteral("insert into SOL_PROD_IND_I (NUM_SOLICITACAO, CODPROD, DESCRICAO, CODGRADE, QTDE_SOL, PRECO_ATUAL) "
                           "values (1, '001234', 'BORRACHA', '0000', 1, 1)"));
    Solicitacao(2, QStringLiteral("01"), QStringLiteral("2026-03-11"), QStringLiteral("001234"), 1);
    Solicitacao(3, QStringLiteral("01"), QStringLiteral("2026-03-11"), QString(), 0); // no items
    Solicitacao(4, QStringLiteral("02"), QStringLiteral("2026-03-11"), QStringLiteral("000123"), 1);
    // A typed product code is expected to be padded to six digits. "123" filters on 000123, which
    // only request 1 holds, and "1234" filters on 001234, which requests 1 and 2 hold. "999" has
    // no PRODUTO row.
    struct Caso {
        const char* produto;
        QStringList numeros;
        QStringList mensagens;
    } casos[] = {
        {"", {QStringLiteral("1"), QStringLiteral("2")}, {}},
        {"123", {QStringLiteral("1")}, {}},
        {"1234", {QStringLiteral("1"), QStringLiteral("2")}, {}},
        {"999", {QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("Código do produto inválido.")}}, // refused: no filter
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produto);
        TGravadorMensagens mensagens;
        TfrmPesqSolProdNaoDisp f;
        f.show();
        if (*c.produto)
            Campo(f.CodProd, QString::fromLatin1(c.produto));
        QTest::mouseClick(f.BtPesq, Qt::LeftButton);
        QStringList numeros;
        for (int r = 0; r < f.DbGridSolicitacoes->rowCount(); ++r)
            numeros << f.DbGridSolicitacoes->item(r, 0)->text();
        // Sorted because only the set of numbers is checked here, not the grid's row order.
        numeros.sort();
        EXPECT_EQ(numeros, c.numeros);
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
    }
    // Choosing a row leaves its number for the caller.
    TGravadorMensagens mensagens;
    TfrmPesqSolProdNaoDisp f;
    f.show();
    Campo(f.CodProd, QStringLiteral("1234"));
    QTest::mouseClick(f.BtPesq, Qt::LeftButton);
    // The row at index 1 is chosen. The check reads that row's own number, so it holds whichever
    // request ends up there.
    f.DbGridSolicitacoes->setCurrentCell(1, 0);
    QTest::mouseClick(f.BtOK, Qt::LeftButton);
    EXPECT_EQ(f.property("NumSolicitacao").toInt(), f.DbGridSolicitacoes->item(1, 0)->text().toInt());
}

// Three requests share product 000123 and grade 0000. Requests 1 and 2 are in branch 01 on 10/03
// (2+3=5), and request 3 is in branch 02 on 12/03 (4). With the default filters the report sums
// per product, grade and day across both branches, and shows the default period from 01/01/1950 to
// 01/01/2999.
TEST_F(SolicitacoesPesquisa, RelatorioSomaPorProdutoGradeEDia)
{
    Solicitacao(1, QStringLiteral("01"), QStringLiteral("2026-03-10"), QStringLiteral("000123"), 2);
    Solicitacao(2, QStringLiteral("01"), QStringLiteral("2026-03-10"), QStringLiteral("000123"), 3);
    Solicitacao(3, QStringLiteral("02"), QStringLiteral("2026-03-12"), QStringLiteral("000123"), 4);
    ListagemEmArquivo(QStringLiteral("RlSolPro")); // the settings keep 8 characters of the name
    TGravadorMensagens mensagens;
    // Only the print preview is answered, by pressing its print button, so the listing gets
    // written. Any other dialog is left alone.
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        if (auto* t = qobject_cast<TTelaImp*>(d))
            t->BtImprimir->click();
    };
    TRlSolProd f;
    f.show();
    QTest::mouseClick(f.BtnImprimir, Qt::LeftButton);
    // An empty message list means the print went through without a warning.
    EXPECT_EQ(mensagens.Textos(), QStringList());
    const QString texto = QString::fromLatin1(Listagem());
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE SOLICITACAO DE PRODUTOS NAO DISPONIVEIS")));
    EXPECT_TRUE(texto.contains(QStringLiteral(": 01/01/1950 ")) && texto.contains(QStringLiteral(" 01/01/2999")))
        << texto.toStdString();
    QStringList linhas;
    // For each product line, only the first 80 characters and everything from column 120 on are
    // compared. The characters in between are left out, and the quantity at the end uses a decimal
    // comma.
    for (const QString& l : texto.split(QStringLiteral("\r\n")))
        if (l.startsWith(QLatin1String("000123")))
            linhas << l.left(80) + QLatin1Char('|') + l.mid(120);
    // Ordered by the most asked for: 5 on the same day, 4 on another.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("000123    CADERNO").leftJustified(70, QLatin1Char(' '))
                                       + QStringLiteral("0000      |            5,00"),
                                   QStringLiteral("000123    CADERNO").leftJustified(70, QLatin1Char(' '))
                                       + QStringLiteral("0000      |            4,00")}));
    // Grade 0000 has no GRADE row, yet a default grade text is still expected in the listing.
    EXPECT_TRUE(texto.contains(QStringLiteral("GRADE PADR")));

    // Branches the wrong way round; nothing found.
    TGravadorMensagens outra;
    // First branch 05 and second branch 02 trigger the order check first. The 2020 period then
    // holds no request, so the two messages come in that order.
    TRlSolProd g;
    g.show();
    Campo(g.CodEmpresa1, QStringLiteral("05"));
    Campo(g.CodEmpresa2, QStringLiteral("02"));
    // The dates are set directly, without Enter, so no field check runs on them.
    g.DtInicio->setText(QStringLiteral("01/01/2020"));
    g.Dtfim->setText(QStringLiteral("31/12/2020"));
    QTest::mouseClick(g.BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(outra.Textos(), (QStringList{QStringLiteral("A segunda empresa ou filial não pode ser inferior a primeira."),
                                           QStringLiteral("Não existem dados a serem impressos.")}));
}

namespace {
// The report's statement as it first was (grouping the whole join with the
// grades), the reference for the rows of the report.
QString RelatorioDeReferencia(bool vendedor, bool filiais, bool produto, int ordem)
{
    // Builds the statement that the report's rows are compared against. The optional filters are
    // appended in the order seller, branches, product, before a grouping that includes C.DATA, so
    // sums are per day. For example, seller and product with ordem 3 give "... and C.codvendedor =
    // :PCODVENDEDOR and I.codprod = :PCODPROD group by ... ORDER BY qtde_sol DESC".
    QString sql = QStringLiteral(
        "select I.codprod, I.descricao, I.codgrade, GRADE.descricao AS GRADE, SUM(I.qtde_sol) AS qtde_sol, C.DATA "
        "from SOL_PROD_IND_I I inner join SOL_PROD_IND_C C on C.num_solicitacao = I.num_solicitacao "
        "left join GRADE on GRADE.codgrade = I.codgrade where C.data between :PDTINICIO and :PDTFIM");
    if (vendedor)
        sql += QStringLiteral(" and C.codvendedor = :PCODVENDEDOR");
    if (filiais)
        sql += QStringLiteral(" and C.codempresa between :PCODFILIAL1 and :PCODFILIAL2");
    if (produto)
        sql += QStringLiteral(" and I.codprod = :PCODPROD");
    sql += QStringLiteral(" group by I.codprod, I.descricao, I.codgrade, GRADE.descricao, C.DATA ");
    // ordem must be 0 to 3, because it indexes this array directly. Each entry matches the
    // filter's Ordem of the same number.
    static const char* const ordens[] = {"ORDER BY DATA DESC", "ORDER BY CODPROD", "ORDER BY descricao", "ORDER BY qtde_sol DESC"};
    return sql + QLatin1String(ordens[ordem]);
}
} // namespace

// The report gives the rows of the reference statement, in the same
// order of the chosen key, for every filter and order: the same product and
// grade with two descriptions on one day, grades with and without a
// description or a row, one request number in two branches, requests out of
// the period and without items.
TEST_F(SolicitacoesPesquisa, RelatorioComAsLinhasDaConsultaDeReferencia)
{
    // Grade 0101 has a description and 0202 has a row without one. Grades 0000 and 0303 have no
    // row at all, so the left join gives them a null GRADE.
    Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0101', 'AZUL')"));
    Executa(QStringLiteral("insert into GRADE (CODGRADE) values ('0202')"));
    auto cabecalho = [&](int numero, const char* empresa, const char* data, const char* vendedor) {
        Executa(QStringLiteral("insert into SOL_PROD_IND_C (NUM_SOLICITACAO, DATA, CODEMPRESA, CODVENDEDOR, OBSERVACAO, "
                               "COD_CLIENTE, NOME_CLIENTE, TEL_CLIENTE, STATUS) values (:P1, :P2, :P3, :P4, '', "
                               "'00000005', 'CLIENTE', '', 'I')"),
                {numero, QString::fromLatin1(data), QString::fromLatin1(empresa), QString::fromLatin1(vendedor)});
    };
    auto item = [&](int numero, const char* prod, const char* descricao, const char* grade, double qtde) {
        Executa(QStringLiteral("insert into SOL_PROD_IND_I (NUM_SOLICITACAO, CODPROD, DESCRICAO, CODGRADE, QTDE_SOL, "
                               "PRECO_ATUAL) values (:P1, :P2, :P3, :P4, :P5, 1)"),
                {numero, QString::fromLatin1(prod), QString::fromUtf8(descricao), QString::fromLatin1(grade), qtde});
    };
    cabecalho(1, "01", "2026-03-10", "0001");
    item(1, "000123", "CADERNO", "0000", 2);
    item(1, "001234", "BORRACHA", "0101", 1);
    cabecalho(2, "01", "2026-03-10", "0002");
    item(2, "000123", "CADERNO", "0000", 3);
    item(2, "001234", "BORRACHA", "0202", 2.5);
    cabecalho(3, "02", "2026-03-10", "0001");
    item(3, "000123", "CADERNO ESPIRAL ÁGUA", "0000", 4);
    cabecalho(4, "02", "2026-03-12", "0002");
    item(4, "001234", "BORRACHA", "0202", 1.5);
    item(4, "000123", "CADERNO", "0303", 2);
    // Number 5 in two branches: its items meet both headers.
    cabecalho(5, "01", "2026-03-12", "0001");
    // Request 5's item joins both headers. Within branches 01–02 only the branch 01 header (12/03)
    // remains.
    cabecalho(5, "05", "2026-03-13", "0001");
    item(5, "001234", "BORRACHA", "0101", 7);
    // Request 6 lies before the 2020–2026 period, and request 7 has no items, so the inner join
    // drops both.
    cabecalho(6, "01", "2019-01-01", "0001");
    item(6, "000123", "CADERNO", "0000", 9);
    cabecalho(7, "01", "2026-03-10", "0001");

    // The rows as a sorted list (ties of the key come in any order) and the
    // key's values in the order they came.
    auto linhasDe = [](TDataSet& q, int chave) {
        QStringList todas, chaves;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList campos;
            for (int i = 0; i < q.FieldCount(); ++i)
                campos << q.Fields(i).FieldName() + QLatin1Char('=') + q.Fields(i).AsString();
            todas << campos.join(QLatin1Char(';'));
            chaves << campos.at(chave);
        }
        todas.sort();
        return std::make_pair(todas, chaves);
    };
    // Binds the period 2020–2026 and only the parameters the statement contains: seller 0001,
    // branches 01 to 02 and product 000123. These are the same values the report filter receives
    // below.
    auto linhas = [&](const QString& sql, int chave) {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(sql);
        q.ParamByName(QStringLiteral("PDTINICIO")).SetValue(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        q.ParamByName(QStringLiteral("PDTFIM")).SetValue(QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
        if (sql.contains(QLatin1String(":PCODVENDEDOR")))
            q.ParamByName(QStringLiteral("PCODVENDEDOR")).SetAsString(QStringLiteral("0001"));
        if (sql.contains(QLatin1String(":PCODFILIAL1"))) {
            q.ParamByName(QStringLiteral("PCODFILIAL1")).SetAsString(QStringLiteral("01"));
            q.ParamByName(QStringLiteral("PCODFILIAL2")).SetAsString(QStringLiteral("02"));
        }
        if (sql.contains(QLatin1String(":PCODPROD")))
            q.ParamByName(QStringLiteral("PCODPROD")).SetAsString(QStringLiteral("000123"));
        q.Open();
        return linhasDe(*q.DataSet(), chave);
    };
    // Each entry is the column position, in the reference select, of the key used by the ordem of
    // the same index. The report table needs its fields in that same order for the index to name
    // the same column.
    const int chaves[] = {5, 0, 1, 4}; // DATA, CODPROD, DESCRICAO, QTDE_SOL
    // Bit 1 is the seller filter, bit 2 the branches and bit 4 the product, which gives 8 × 4 = 32
    // runs. For example, filtros 5 means seller and product.
    for (int filtros = 0; filtros < 8; ++filtros)
        for (int ordem = 0; ordem < 4; ++ordem) {
            const bool vendedor = filtros & 1, filiais = filtros & 2, produto = filtros & 4;
            SCOPED_TRACE(QStringLiteral("filtros %1, ordem %2").arg(filtros).arg(ordem).toStdString());
            const auto esperado = linhas(RelatorioDeReferencia(vendedor, filiais, produto, ordem), chaves[ordem]);
            TFiltroRelatorioSolicitacoes f;
            f.Inicio = QDate(2020, 1, 1);
            f.Fim = QDate(2026, 12, 31);
            if (vendedor)
                f.CodVendedor = QStringLiteral("0001");
            if (filiais) {
                f.Filial1 = QStringLiteral("01");
                f.Filial2 = QStringLiteral("02");
            }
            if (produto)
                f.CodProd = QStringLiteral("000123");
            f.Ordem = ordem;
            TMemTable relatorio;
            PMontaRelatorioSolicitacoes(ZeZidivud.get(), f, relatorio);
            const auto obtido = linhasDe(relatorio, chaves[ordem]);
            // Every combination keeps request 1's CADERNO item, so an empty reference would mean
            // the comparison proves nothing.
            EXPECT_FALSE(esperado.first.isEmpty());
            EXPECT_EQ(obtido.first, esperado.first);
            // The key sequence checks the ordering, while the sorted full rows check the content.
            EXPECT_EQ(obtido.second, esperado.second);
        }
}

// The items of one group give one row whose description is the text the
// first of them was written with, blanks at its end included; the
// quantities are summed whatever the blanks.
TEST_F(SolicitacoesPesquisa, RelatorioComADescricaoDoPrimeiroItemDoGrupo)
{
    struct Caso {
        const char* primeira;
        const char* segunda;
        const char* mostrada;
    } casos[] = {
        {"CADERNO", "CADERNO", "CADERNO"},
        {"CADERNO  ", "CADERNO", "CADERNO  "},
        {"CADERNO", "CADERNO  ", "CADERNO"},
        {"", "", ""},
    };
    // Only the items are deleted between cases, so the headers stay. numero keeps rising so that
    // the new headers do not reuse an earlier number.
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("'") + c.primeira + "', '" + c.segunda + "'");
        Executa(QStringLiteral("delete from SOL_PROD_IND_I"));
        // Two requests on the same day, branch, product and grade, each asking for 2, so they must
        // fold into one row.
        for (const char* descricao : {c.primeira, c.segunda}) {
            ++numero;
            Executa(QStringLiteral("insert into SOL_PROD_IND_C (NUM_SOLICITACAO, DATA, CODEMPRESA, CODVENDEDOR, "
                                   "OBSERVACAO, COD_CLIENTE, NOME_CLIENTE, TEL_CLIENTE, STATUS) values (:P1, "
                                   "'2026-03-10', '01', '0001', '', '00000005', 'CLIENTE', '', 'I')"),
                    {numero});
            Executa(QStringLiteral("insert into SOL_PROD_IND_I (NUM_SOLICITACAO, CODPROD, DESCRICAO, CODGRADE, "
                                   "QTDE_SOL, PRECO_ATUAL) values (:P1, '000123', :P2, '0000', 2, 1)"),
                    {numero, QString::fromLatin1(descricao)});
        }
        // Only the period is set, and the other filters keep their defaults.
        TFiltroRelatorioSolicitacoes f;
        f.Inicio = QDate(2026, 1, 1);
        f.Fim = QDate(2026, 12, 31);
        TMemTable relatorio;
        PMontaRelatorioSolicitacoes(ZeZidivud.get(), f, relatorio);
        QStringList linhas;
        for (relatorio.First(); !relatorio.Eof(); relatorio.Next())
            linhas << relatorio.FieldByName(QStringLiteral("DESCRICAO")).AsString() + QLatin1Char('|')
                          + relatorio.FieldByName(QStringLiteral("QTDE_SOL")).AsString();
        // 2+2 is read back as "4". The case "CADERNO  " then "CADERNO" keeps the blanks of the
        // first item, and the reverse case shows "CADERNO".
        EXPECT_EQ(linhas, QStringList{QString::fromLatin1(c.mostrada) + QStringLiteral("|4")});
    }
}
