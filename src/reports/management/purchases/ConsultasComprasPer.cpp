/*
 * Builds and opens the queries of the purchases-by-period report over entry invoice items joined
 * to their invoice headers and products. The analytic listing keeps each invoice item, and the
 * synthetic one totals by product. Both take their value columns from ColunasValor and their
 * joins, filter and parameters from CorpoComprasPer, whose parameter list must follow the order of
 * the placeholders it adds. The remaining functions read the entry decimal settings, look up
 * suppliers and give the SQL of the group and supplier lists.
 */
#include "reports/management/purchases/ConsultasComprasPer.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"
#include "core/entidades/Fornecedor.h"

namespace ConsultasComprasPer
{
namespace {

// DESCVLR is the unit discount: the line's discount is the unit one times
// the quantity.
const char* const kColunasValor =
    "%1(NFENTRI.QUANTIDADE)%2 AS QUANTIDADE, %3(NFENTRI.PRECONF)%2 AS VLRUNIT, "
    "%1(NFENTRI.DESCVLR * NFENTRI.QUANTIDADE)%2 AS VLRDESC, "
    "%1(NFENTRI.QUANTIDADE * (NFENTRI.PRECONF - NFENTRI.DESCVLR))%2 AS TOTALITEM, ";

QString ColunasValor(bool agrupa)
{
    // With agrupa, quantity, discount and total are summed and the unit price is averaged. Without
    // it the function names are empty and each column is the plain expression. %2 is empty in both
    // cases.
    return agrupa ? QString::fromLatin1(kColunasValor).arg(QStringLiteral("SUM"), QString(), QStringLiteral("AVG"))
                  : QString::fromLatin1(kColunasValor).arg(QString(), QString(), QString());
}

} // namespace

void PDecimaisEntrada(TConexao* conexao, int& decQtde, int& decValor)
{
    // decQtde and decValor keep whatever the caller passed when PARAFAT has no row; only the first
    // row is read.
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("Select PARAFAT.DECIMAISQTDEENT, PARAFAT.DECIMAISVLRENT From PARAFAT"));
    q.Open();
    if (!q.Eof()) {
        decQtde = q.FieldByName(QStringLiteral("DECIMAISQTDEENT")).AsInteger();
        decValor = q.FieldByName(QStringLiteral("DECIMAISVLRENT")).AsInteger();
    }
}

bool FFornecedorExiste(TConexao* conexao, const QString& codigo)
{
    return Entidades::Fornecedor::Existe(conexao, codigo);
}

QString FNomeFornecedor(TConexao* conexao, const QString& codigo)
{
    return Entidades::Fornecedor::Nome(conexao, codigo);
}

// The last columns, the joins and the filter both listings share; the
// filter's values go to p, in the order of their parameters.
QString CorpoComprasPer(const TFiltroComprasPer& f, QVariantList& p)
{
    // The caller's select list must end just before this text, so callers leave a trailing ", "
    // after their last column.
    QString sql = QStringLiteral("PRODUTO.UNIDADEENT, NFENTRI.ALIQICM FROM NFENTRI INNER JOIN NFENTRC ON "
                                 "NFENTRC.CODEMPRESA = NFENTRI.CODEMPRESA AND NFENTRC.NUMERONF = NFENTRI.NUMERONF AND "
                                 "NFENTRC.CODFORNEC = NFENTRI.CODFORNEC LEFT JOIN PRODUTO ON PRODUTO.CODPROD = "
                                 "NFENTRI.CODPROD ");
    // The grade join is needed only when rows are split by grade; grouped queries select no grade
    // columns.
    if (!f.AgrupaGrade)
        sql += QStringLiteral("LEFT JOIN GRADE ON GRADE.CODGRADE = NFENTRI.CODGRADE ");
    sql += QStringLiteral("WHERE NFENTRC.CODEMPRESA = :PCODEMPRESA AND NFENTRC.DT_ENTRADA BETWEEN :PDATAINI AND "
                          ":PDATAFIM ");
    // p is replaced here, not appended to. The three fixed values come first, then supplier and
    // group only when their filters are set, so a supplier filter without a group gives four
    // values.
    p = {f.Empresa, FDataParam(f.DataIni), FDataParam(f.DataFim)};
    if (!f.Fornecedor.isEmpty()) {
        sql += QStringLiteral("AND NFENTRC.CODFORNEC = :PCODFORNEC ");
        p << f.Fornecedor;
    }
    if (!f.Grupo.isEmpty()) {
        sql += QStringLiteral("AND PRODUTO.CODGRUPO = :PCODGRUPO ");
        p << f.Grupo;
    }
    return sql;
}

std::unique_ptr<TQueryBdeDbExpress> FAbreAnalitico(const TFiltroComprasPer& f)
{
    const bool agrupa = f.AgrupaGrade;
    // The supplier is part of an invoice's key: two suppliers' invoices of
    // the same number are two invoices.
    QString sql = QStringLiteral("SELECT NFENTRI.NUMERONF, NFENTRC.CODFORNEC, NFENTRC.DT_ENTRADA AS DATAMOV, "
                                 "NFENTRI.CODPROD, PRODUTO.DESCRICAO, ");
    if (!agrupa)
        sql += QStringLiteral("NFENTRI.CODGRADE, GRADE.DESCRICAO AS DESCRGRADE, ");
    sql += ColunasValor(agrupa);
    QVariantList p;
    sql += CorpoComprasPer(f, p);
    // GROUP BY repeats every non-aggregate selected column, including UNIDADEENT and ALIQICM from
    // CorpoComprasPer, while the grade is grouped away.
    if (agrupa)
        sql += QStringLiteral("GROUP BY NFENTRI.NUMERONF, NFENTRC.CODFORNEC, NFENTRC.DT_ENTRADA, NFENTRI.CODPROD, "
                              "PRODUTO.DESCRICAO, PRODUTO.UNIDADEENT, NFENTRI.ALIQICM ");
    // Orders by the select positions 3, 1, 2 and 4, which are entry date, invoice, supplier and
    // product, then by grade when it is kept.
    sql += QStringLiteral("ORDER BY 3, 1, 2, 4") + (agrupa ? QString() : QStringLiteral(", NFENTRI.CODGRADE"));
    return FAbreConsultaPosto(sql, p);
}

std::unique_ptr<TQueryBdeDbExpress> FAbreSintetico(const TFiltroComprasPer& f)
{
    const bool agrupa = f.AgrupaGrade;
    // The synthetic listing always sums, whatever AgrupaGrade says. AgrupaGrade only decides
    // whether the grade stays in the key, with its columns placed between the value columns and
    // UNIDADEENT.
    QString sql = QStringLiteral("SELECT NFENTRI.CODPROD, PRODUTO.DESCRICAO, ") + ColunasValor(true);
    if (!agrupa)
        sql += QStringLiteral("NFENTRI.CODGRADE, GRADE.DESCRICAO AS DESCRGRADE, ");
    QVariantList p;
    sql += CorpoComprasPer(f, p);
    // An item counts once however many ledger rows its entry left.
    if (f.SoNoEstoque)
        sql += QStringLiteral("AND EXISTS (SELECT 1 FROM MVGERAL WHERE MVGERAL.CODEMPRESA = NFENTRC.CODEMPRESA AND "
                              "MVGERAL.TIPOAGENTE = 'F' AND MVGERAL.CODIGOAGENTE = NFENTRC.CODFORNEC AND "
                              "MVGERAL.DOCUMENTO = NFENTRC.NUMERONF AND MVGERAL.CODPROD = NFENTRI.CODPROD AND "
                              "MVGERAL.CODGRADE = NFENTRI.CODGRADE) ");
    // Without AgrupaGrade each product is split by grade, so a product bought in two grades gives
    // two rows, ordered by product and then grade.
    sql += QStringLiteral("GROUP BY NFENTRI.CODPROD, PRODUTO.DESCRICAO, ") +
           (agrupa ? QString() : QStringLiteral("NFENTRI.CODGRADE, GRADE.DESCRICAO, ")) +
           QStringLiteral("PRODUTO.UNIDADEENT, NFENTRI.ALIQICM ORDER BY NFENTRI.CODPROD") +
           (agrupa ? QString() : QStringLiteral(", NFENTRI.CODGRADE"));
    return FAbreConsultaPosto(sql, p);
}

QString SqlListaGrupos()
{
    // Both lists return CODIGO and MOSTRA columns; groups are ordered by code and suppliers by
    // name.
    return QStringLiteral("select CODGRUPO as CODIGO, DESCRICAO as MOSTRA from GRUPROD order by CODGRUPO");
}

QString SqlListaFornecedores()
{
    return QStringLiteral("select FORNECE.CODFORNEC as CODIGO, FORNECE.NOME as MOSTRA from FORNECE order by FORNECE.NOME");
}

} // namespace ConsultasComprasPer
