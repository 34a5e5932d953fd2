/*
 * Reads for the search of products by reference in one branch: Produtos loads the matching active
 * products with the branch's summed stock for display, and Quantos counts the rows that carry
 * exactly a given reference. Both use the connection passed at construction and take the branch as
 * a parameter.
 */
#include "stock/ConsultasPesqReferencia.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"

QList<TProdutoReferencia> TConsultasPesqReferencia::Produtos(const QString& codEmpresa, const QString& referencia) const
{
    TQueryBdeDbExpress q(m_conexao);
    // The inner join on COMPPROD keeps only products with a row of the branch; sum(C.ESTOQUE) adds
    // all those rows, and grouping by every other selected column gives one row per product. The
    // reference is bound as is under like, so any wildcard must already be in the text passed in.
    q.SQL().SetText(QStringLiteral(
        "select P.REFERENCIA, F.CAMPOLIVRE1 as FORNE_CAMPOLIVRE1, P.DESCRICAO, P.UNIDADESAIDA, P.PRECO, "
        "P.CAMPOLIVRE1 as PROD_CAMPOLIVRE1, CF.DESCRICAO as DESC_CODFABRIC, P.REFFABRICANTE, P.CODPROD, "
        "sum(C.ESTOQUE) as ESTOQUE, P.CODLOCAL, P.GRADE from PRODUTO P "
        "join COMPPROD C on C.CODPROD = P.CODPROD and C.CODEMPRESA = :E "
        "left join FORNECE F on F.CODFORNEC = P.PRINCIPALFORNEC "
        "left join GRUPROD G on G.CODGRUPO = P.CODGRUPO "
        "left join CADFABR CF on CF.CODFABRIC = P.CODFABRIC "
        "where P.ATIVO = 'S' and P.REFERENCIA like :R "
        "group by P.REFERENCIA, F.CAMPOLIVRE1, P.DESCRICAO, P.UNIDADESAIDA, P.PRECO, P.CAMPOLIVRE1, CF.DESCRICAO, "
        "P.REFFABRICANTE, P.CODPROD, P.CODLOCAL, P.GRADE order by P.REFERENCIA"));
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("R")).SetAsString(referencia);
    q.Open();
    QList<TProdutoReferencia> r;
    for (q.First(); !q.Eof(); q.Next()) {
        // Every text column is trimmed as it is read; price and stock are read as floats without
        // trimming.
        auto campo = [&q](const char* n) { return q.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
        TProdutoReferencia p;
        p.Referencia = campo("REFERENCIA");
        p.Descricao = campo("DESCRICAO");
        p.UnidadeSaida = campo("UNIDADESAIDA");
        p.Preco = q.FieldByName(QStringLiteral("PRECO")).AsFloat();
        p.CampoLivre1 = campo("PROD_CAMPOLIVRE1");
        p.DescFabricante = campo("DESC_CODFABRIC");
        p.RefFabricante = campo("REFFABRICANTE");
        p.CodProd = campo("CODPROD");
        p.Estoque = q.FieldByName(QStringLiteral("ESTOQUE")).AsFloat();
        p.CodLocal = campo("CODLOCAL");
        p.Grade = campo("GRADE");
        r << p;
    }
    return r;
}

int TConsultasPesqReferencia::Quantos(const QString& codEmpresa, const QString& referencia) const
{
    // The filter on COMPPROD.CODEMPRESA keeps only products with a row of that branch, and
    // count(*) counts joined rows, so a product with several rows of the branch counts once for
    // each.
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select count(*) from PRODUTO left join COMPPROD on COMPPROD.CODPROD = "
                                         "PRODUTO.CODPROD where PRODUTO.REFERENCIA = :P1 and COMPPROD.CODEMPRESA = :P2"),
                          {referencia, codEmpresa})
        .toInt();
}
