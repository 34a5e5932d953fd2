/*
 * Database reads for the product's supplier list and its repeated-reference chooser, bound to one
 * connection and one company code. The Abre methods fill a query the caller passes in, while the
 * other methods open their own query and return texts ready to show. The rows from
 * ReferenciasRepetidas line up cell by cell with the eleven titles from
 * TitulosReferenciasRepetidas. FFornecedoresDasLinhas turns grid texts into rows, and
 * FGravaRelacaoFornecedores replaces the stored list with them.
 */
#include "registers/products/satellites/ConsultasCdPrFor.h"

#include <QLocale>

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Fornecedor.h"

void TConsultasCdPrFor::AbreParametrosPesquisa(TQueryBdeDbExpress& q) const
{
    // No filter: callers look only at the row the query opens on.
    q.SQL().SetText(QStringLiteral("select GRIDREFREP, CHAVE1 from PARAPESQ"));
    q.Open();
}

void TConsultasCdPrFor::AbreReferenciasRepetidas(TQueryBdeDbExpress& q, const QString& referencia) const
{
    // A null ATIVO or PRODBLOQUEADO counts as active and unblocked. Stock comes from the company's
    // COMPPROD row with grid '0000', and is 0 when there is none. The left joins keep products
    // with no supplier or maker.
    q.SQL().SetText(QStringLiteral(
        "select P.REFERENCIA, F.CAMPOLIVRE1 as LIVREFORN, P.DESCRICAO, P.UNIDADESAIDA, P.PRECO, P.CAMPOLIVRE1, "
        "C.DESCRICAO as FABRICANTE, P.REFFABRICANTE, P.CODPROD, coalesce(E.ESTOQUE, 0) as ESTOQUE, P.CODLOCAL "
        "from PRODUTO P left join FORNECE F on F.CODFORNEC = P.PRINCIPALFORNEC left join CADFABR C on "
        "C.CODFABRIC = P.CODFABRIC left join COMPPROD E on E.CODPROD = P.CODPROD and E.CODEMPRESA = :PEmpresa "
        "and E.CODGRADE = '0000' where P.REFERENCIA = :PReferencia and coalesce(P.ATIVO, '') <> 'N' and "
        "coalesce(P.PRODBLOQUEADO, '') <> 'S' order by P.CODPROD"));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(m_codEmpresa);
    q.ParamByName(QStringLiteral("PReferencia")).SetAsString(referencia);
    q.Open();
}

QString TConsultasCdPrFor::CampoLivreFornecedor() const
{
    // Supplies the title of the supplier's free field in the list of repeated references.
    return FPrimeiroTexto(m_conexao, QStringLiteral("select CAMPOLIVREFORN1 from PARACAD"));
}

QString TConsultasCdPrFor::CampoLivreProduto() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select CAMPOLIVREPROD1 from PARACAD"));
}

bool TConsultasCdPrFor::ListaReferenciasRepetidas() const
{
    TQueryBdeDbExpress p(m_conexao);
    AbreParametrosPesquisa(p);
    // No settings row, or a GRIDREFREP other than "S" after trimming, means no list.
    if (p.IsEmpty() || p.FieldByName(QStringLiteral("GRIDREFREP")).AsString().trimmed() != QLatin1String("S"))
        return false;
    QString chave = p.FieldByName(QStringLiteral("CHAVE1")).AsString().trimmed().toUpper();
    // For example, "Referência" becomes "REFERÊNCIA" and then "REFERENCIA", which matches.
    chave.replace(QStringLiteral("Ê"), QStringLiteral("E"));
    return chave == QLatin1String("REFERENCIA");
}

QStringList TConsultasCdPrFor::TitulosReferenciasRepetidas() const
{
    // The order matches the cells of ReferenciasRepetidas. The two free-field titles are read from
    // PARACAD on every call.
    return {QStringLiteral("Referência"), CampoLivreFornecedor(), QStringLiteral("Descrição"),
            QStringLiteral("Unid. Saida"), QStringLiteral("Preco"), CampoLivreProduto(),
            QStringLiteral("Fabricante"), QStringLiteral("Ref. Fabricante"),
            QStringLiteral("Cod. Prod"), QStringLiteral("Estoque"),
            QStringLiteral("Cod. Local")};
}

QList<QStringList> TConsultasCdPrFor::ReferenciasRepetidas(const QString& texto) const
{
    TQueryBdeDbExpress q(m_conexao);
    // The reference is upper-cased and cut to its first 20 characters before the query.
    AbreReferenciasRepetidas(q, texto.toUpper().left(20));
    QList<QStringList> linhas;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (; !q.Eof(); q.Next()) {
        QStringList l;
        for (const char* c : {"REFERENCIA", "LIVREFORN", "DESCRICAO", "UNIDADESAIDA"})
            l << q.FieldByName(QString::fromLatin1(c)).AsString();
        // Price in the Brazilian format with two decimals, so 1234.5 shows as "1.234,50".
        l << br.toString(q.FieldByName(QStringLiteral("PRECO")).AsFloat(), 'f', 2);
        for (const char* c : {"CAMPOLIVRE1", "FABRICANTE", "REFFABRICANTE", "CODPROD"})
            l << q.FieldByName(QString::fromLatin1(c)).AsString();
        // Stock uses up to 12 significant digits with a dot, so 3.0 shows as "3" and 2.5 as "2.5".
        l << QString::number(q.FieldByName(QStringLiteral("ESTOQUE")).AsFloat(), 'g', 12)
          << q.FieldByName(QStringLiteral("CODLOCAL")).AsString();
        linhas << l;
    }
    // A single match, or none, gives no rows, so a choice is offered only when at least two
    // products share the reference.
    if (linhas.size() < 2)
        linhas.clear();
    return linhas;
}

void TConsultasCdPrFor::AbreRelacao(TQueryBdeDbExpress& q, const QString& codProd) const
{
    // A supplier code with no FORNECE row still gives a row, with a null NOME.
    q.SQL().SetText(QStringLiteral("Select R.*, F.NOME From RELPRFO R left join FORNECE F on F.CODFORNEC = "
                                   "R.CODFORNEC Where R.codprod = :PCodprod"));
    q.ParamByName(QStringLiteral("PCodprod")).SetAsString(codProd);
    q.Open();
}

QList<QStringList> TConsultasCdPrFor::Relacao(const QString& codProd) const
{
    QList<QStringList> linhas;
    TQueryBdeDbExpress q(m_conexao);
    AbreRelacao(q, codProd);
    for (; !q.Eof(); q.Next())
        linhas << QStringList{q.FieldByName(QStringLiteral("PRINCIPAL")).AsString(),
                              q.FieldByName(QStringLiteral("CODFORNEC")).AsString(),
                              q.FieldByName(QStringLiteral("NOME")).AsString(),
                              q.FieldByName(QStringLiteral("CODPRODFORNEC")).AsString()};
    return linhas;
}

bool TConsultasCdPrFor::TemProdutos() const
{
    // True as soon as one PRODUTO row exists.
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from PRODUTO"));
}

void TConsultasCdPrFor::AbreFornecedor(TQueryBdeDbExpress& q, const QString& codFornec) const
{
    // The SQL comes from the supplier entity and must take the PCodFornec parameter.
    q.SQL().SetText(Entidades::Fornecedor::SqlLinhaPorCodFornecNomeado());
    q.ParamByName(QStringLiteral("PCodFornec")).SetAsString(codFornec);
    q.Open();
}

bool TConsultasCdPrFor::EhPrincipalFornecedor(const QString& codProd, const QString& codFornec) const
{
    // True only when the product's PRINCIPALFORNEC equals this supplier code.
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from PRODUTO where CODPROD = :P1 and PRINCIPALFORNEC = :P2"),
                        {codProd, codFornec});
}

void FGravaRelacaoFornecedores(TConexao* conexao, const QString& codProd, const QList<TFornecedorProduto>& linhas)
{
    TTransacao transacao(conexao);
    TQueryBdeDbExpress q(conexao);
    // Every stored row for the product is deleted first, so an empty list leaves the product with
    // no suppliers.
    q.SQL().SetText(QStringLiteral("Delete From RelPrFo Where CodProd = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.ExecSQL();
    q.SQL().SetText(QStringLiteral("insert into RelPrFo (CODPROD, CODFORNEC, PRINCIPAL, CODPRODFORNEC) values "
                                   "(:CODPROD, :CODFORNEC, :PRINCIPAL, :CODPRODFORNEC)"));
    // The same prepared insert is reused, and all four parameters are set again for each row.
    for (const TFornecedorProduto& l : linhas) {
        q.ParamByName(QStringLiteral("CODPROD")).SetAsString(codProd);
        q.ParamByName(QStringLiteral("CODFORNEC")).SetAsString(l.codFornec);
        q.ParamByName(QStringLiteral("PRINCIPAL")).SetAsString(l.principal);
        q.ParamByName(QStringLiteral("CODPRODFORNEC")).SetAsString(l.codProdFornec);
        q.ExecSQL();
    }
    // Confirmed only after the delete and every insert have run.
    transacao.Confirma();
}

QList<TFornecedorProduto> FFornecedoresDasLinhas(const QList<QStringList>& linhas)
{
    QList<TFornecedorProduto> fornecedores;
    // value() gives an empty string for a missing cell, so short rows do not fail. Rows with a
    // blank supplier are dropped, and the name in cell 2 is not saved.
    for (const QStringList& l : linhas)
        if (!l.value(1).trimmed().isEmpty())
            fornecedores << TFornecedorProduto{l.value(1).trimmed(), l.value(0), l.value(3)};
    return fornecedores;
}
