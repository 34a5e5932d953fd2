// One copy of a 50-item order whose layout has the customer-balance rows,
// for a customer with 2,000 open receivables (half due before the order),
// printed through the text printer into a file. Goal: under 1 s.
#include "BaseBench.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "printing/PrintFast.h"
#include "sales/printing/orderprint/ImpressaoPedido.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>

int main(int argc, char** argv)
{
    // Offscreen is used only when the caller has not already chosen a Qt platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The benchmark exits with status 1 when the database cannot be opened.
    if (!AbreBanco())
        return 1;
    // Company "01" matches the CODEMPRESA of every row inserted below, and the movement date
    // equals the order's DATAPEDIDO.
    LoginContext().CodEmpresa = QStringLiteral("01");
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().DataMovimento = QStringLiteral("15/03/2026");
    TGravadorMensagens mensagens;
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000010', 'CLIENTE DE BANCADA')"));
    // The update has no where clause, so it sets the interest fields on every PARAREC row.
    Executa(QStringLiteral("update PARAREC set TAXAJUROS = 2, CARENCIAJUROS = 0, TIPOJUROS = 'S'"));
    // This inserts 2,000 open receivables of 100 each with nothing paid, all for customer
    // 00000010. For i = 10, the code is "D00000010", issued 10 days before the fixed reference
    // date and due 5 days before it, because :i / 2 is integer division.
    Executa(QStringLiteral(
        "execute block as declare variable i integer = 1; begin while (i <= 2000) do begin "
        "insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
        "VALORPAGO, VALORDESC, VALORDEVOL, SITUACAO) values ('01', '01', 'D' || lpad(:i, 8, '0'), '00000010', 'X' || :i, "
        "dateadd(-:i day to date '2026-06-01'), dateadd(-:i / 2 day to date '2026-06-01'), 100, 0, 0, 0, '1'); "
        "i = i + 1; end end"));
    // The order's company, type and code are the same values later passed to PImprimePedido.
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, FATURADO) values "
                           "('01', '55', '00000001', '00000010', '2026-03-15', 'S')"));
    // Each of the 50 items has quantity 2 and unit price 10. The product uses the six-digit padded
    // i as its code, and "update or insert" leaves one PRODUTO row per code even if it already
    // exists.
    Executa(QStringLiteral(
        "execute block as declare variable i integer = 1; begin while (i <= 50) do begin "
        "update or insert into PRODUTO (CODPROD, DESCRICAO) values (lpad(:i, 6, '0'), 'PRODUTO ' || :i) matching (CODPROD); "
        "insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT, "
        "DESCONTOVLR) values ('01', '55', '00000001', :i, '00000010', lpad(:i, 6, '0'), '0000', 2, 10, 0); "
        "i = i + 1; end end"));
    // The layout table is emptied so that only the rows inserted next define the layout.
    Executa(QStringLiteral("delete from TABPDV"));
    // Positions 2 to 4 are the customer-balance rows. Rows 5 to 7 have DADOPRODUTO 'S', row 8 has
    // DADOULTIMAPAGINA 'S', and positions 100 to 102 are the rows with FIXO 'S'.
    Executa(QStringLiteral(
        "insert into TABPDV (POSICAO, NOME, TIPO, LINHA, COLUNA, TAMANHO, DECIMAIS, TABELA, CAMPO, DADOPRODUTO, FIXO, "
        "SELECIONADO_IMPRESSO, DADOULTIMAPAGINA) "
        "select 1, 'Cliente', 'A', 0, 0, 30, 0, 'Cliente', 'NOME', 'N', 'N', 'S', 'N' from RDB$DATABASE union all "
        "select 2, 'TOTDEBITOANTESVENDA', 'M', 1, 0, 12, 2, '', '', 'N', 'N', 'S', 'N' from RDB$DATABASE union all "
        "select 3, 'TOTABERTOANTESVENDA', 'M', 0, 20, 12, 2, '', '', 'N', 'N', 'S', 'N' from RDB$DATABASE union all "
        "select 4, 'TOTABERTOAPOSVENDA', 'M', 0, 40, 12, 2, '', '', 'N', 'N', 'S', 'N' from RDB$DATABASE union all "
        "select 5, 'Codigo', 'A', 1, 0, 6, 0, 'PedidoI', 'CODPROD', 'S', 'N', 'S', 'N' from RDB$DATABASE union all "
        "select 6, 'Descricao', 'A', 0, 8, 20, 0, 'Produto', 'DESCRICAO', 'S', 'N', 'S', 'N' from RDB$DATABASE union all "
        "select 7, 'TOTAL ITEM', 'M', 0, 30, 10, 2, '', '', 'S', 'N', 'S', 'N' from RDB$DATABASE union all "
        "select 8, 'Total Pedido', 'M', 1, 30, 10, 2, '', '', 'N', 'N', 'S', 'S' from RDB$DATABASE union all "
        "select 100, 'Tamanho da Linha', 'M', 0, 0, 80, 0, '', '', 'N', 'S', 'N', 'N' from RDB$DATABASE union all "
        "select 101, 'Qtd. De Itens', 'M', 0, 0, 30, 0, '', '', 'N', 'S', 'N', 'N' from RDB$DATABASE union all "
        "select 102, 'Pular Pagina', 'M', 0, 0, 0, 0, '', '', 'N', 'S', 'S', 'N' from RDB$DATABASE"));
    QTemporaryDir saida;
    const QString anterior = QDir::currentPath();
    // The previous working directory is saved so it can be restored once the printouts have been
    // written into the temporary folder.
    QDir::setCurrent(saida.path());
    QList<double> tempos;
    // Seven runs are made, and only building TImpressaoPedido and printing the order are timed,
    // not opening or closing the report.
    for (int i = 0; i < 7; ++i) {
        TPrintFast pf;
        pf.PrinterPort = saida.filePath(QStringLiteral("LPT1"));
        pf.QtLines = 1000;
        pf.PIniciaRelatorio();
        QElapsedTimer t;
        t.start();
        TImpressaoPedido ip;
        ip.PImprimePedido(QStringLiteral("01"), QStringLiteral("00000001"), QStringLiteral("TabPDV"), 1, 1, pf, g_conexao.get());
        // Nanoseconds are converted to milliseconds.
        tempos << t.nsecsElapsed() / 1e6;
        pf.PFinalizaRelatorio();
    }
    QDir::setCurrent(anterior);
    // After sorting the seven times, index 3 is the median, and first and last are the minimum and
    // maximum.
    std::sort(tempos.begin(), tempos.end());
    std::printf("Impressão de pedido: 50 itens, 2.000 títulos em aberto do cliente: mediana %.1f ms (mín %.1f, máx %.1f; "
                "meta < 1000 ms)\n",
                tempos[tempos.size() / 2], tempos.first(), tempos.last());
    // The global connection is closed here, while the QApplication still exists, rather than at
    // static destruction after main returns.
    g_conexao.reset();
    return 0;
}
