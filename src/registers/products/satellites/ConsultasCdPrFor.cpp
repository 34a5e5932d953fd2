#include "registers/products/satellites/ConsultasCdPrFor.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

void TConsultasCdPrFor::AbreParametrosPesquisa(TQueryBdeDbExpress& q) const
{
    q.SQL().SetText(QStringLiteral("select GRIDREFREP, CHAVE1 from PARAPESQ"));
    q.Open();
}

void TConsultasCdPrFor::AbreReferenciasRepetidas(TQueryBdeDbExpress& q, const QString& referencia) const
{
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
    return FPrimeiroTexto(m_conexao, QStringLiteral("select CAMPOLIVREFORN1 from PARACAD"));
}

QString TConsultasCdPrFor::CampoLivreProduto() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select CAMPOLIVREPROD1 from PARACAD"));
}

void TConsultasCdPrFor::AbreRelacao(TQueryBdeDbExpress& q, const QString& codProd) const
{
    q.SQL().SetText(QStringLiteral("Select R.*, F.NOME From RELPRFO R left join FORNECE F on F.CODFORNEC = "
                                   "R.CODFORNEC Where R.codprod = :PCodprod"));
    q.ParamByName(QStringLiteral("PCodprod")).SetAsString(codProd);
    q.Open();
}

bool TConsultasCdPrFor::TemProdutos() const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from PRODUTO"));
}

void TConsultasCdPrFor::AbreFornecedor(TQueryBdeDbExpress& q, const QString& codFornec) const
{
    q.SQL().SetText(QStringLiteral("Select * From Fornece where CodFornec = :PCodFornec"));
    q.ParamByName(QStringLiteral("PCodFornec")).SetAsString(codFornec);
    q.Open();
}

bool TConsultasCdPrFor::EhPrincipalFornecedor(const QString& codProd, const QString& codFornec) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from PRODUTO where CODPROD = :P1 and PRINCIPALFORNEC = :P2"),
                        {codProd, codFornec});
}

void FGravaRelacaoFornecedores(TConexao* conexao, const QString& codProd, const QList<TFornecedorProduto>& linhas)
{
    TTransacao transacao(conexao);
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("Delete From RelPrFo Where CodProd = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.ExecSQL();
    q.SQL().SetText(QStringLiteral("insert into RelPrFo (CODPROD, CODFORNEC, PRINCIPAL, CODPRODFORNEC) values "
                                   "(:CODPROD, :CODFORNEC, :PRINCIPAL, :CODPRODFORNEC)"));
    for (const TFornecedorProduto& l : linhas) {
        q.ParamByName(QStringLiteral("CODPROD")).SetAsString(codProd);
        q.ParamByName(QStringLiteral("CODFORNEC")).SetAsString(l.codFornec);
        q.ParamByName(QStringLiteral("PRINCIPAL")).SetAsString(l.principal);
        q.ParamByName(QStringLiteral("CODPRODFORNEC")).SetAsString(l.codProdFornec);
        q.ExecSQL();
    }
    transacao.Confirma();
}
