/*
 * Opens the database reads behind the laser order form. Every read except the copies setting goes
 * through Abre, which closes the caller's query, attaches this object's connection, sets the SQL,
 * binds the values by position and opens it, leaving the rows for the caller to walk. The order
 * header, its items, receivables, branch, validity and change credit are read with the order's key
 * values. Some statements come from entity helpers. AlteraNumeroCopias uses a query of its own and
 * turns any failure into permission.
 */
#include "printing/documents/ConsultasPdvLaser.h"

#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Creditos.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/TabelaPdv.h"

// Values are bound by position: valores[0] goes to the first parameter, and so on. The list must
// follow the order the placeholders appear in the statement. Closing first lets one query be
// reused for different reads.
void TConsultasPdvLaser::Abre(TQuery& q, const QString& sql, const QVariantList& valores) const
{
    q.Close();
    q.SetConnection(m_conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.Params().Items(i).SetValue(valores[i]);
    q.Open();
}

// Left joins keep the header row even when terms, salesperson, customer, city or the closing row
// (ENCEFAT) are missing; their columns then come back null. VLRTOTCHEQUE adds cheque and
// post-dated cheque through coalesce, so 100 and null give 100 rather than null. A null TIPOFRETE
// counts as '0' and shows as "Remetente".
void TConsultasPdvLaser::AbrePedido(TQuery& q, const QString& codEmpresa, const QString& codPedido,
                                    const QString& tipoPedido, const QString& codCliente) const
{
    // The same columns whatever the customer register holds.
    QString sql = QStringLiteral(
        "select PEDIDOC.*, cast(PEDIDOC.CODPEDIDO as varchar(12)) as CODPEDIDOTXT, E.VLRRECEBER, E.VLRDINHEIRO, "
        "E.VLRCHEQUE, E.VLRCONVENIO, E.VLRCHPREDATADO, coalesce(E.VLRCHEQUE, 0) + coalesce(E.VLRCHPREDATADO, 0) as "
        "VLRTOTCHEQUE, E.VLRFINANC, E.VLRTROCO, case when PEDIDOC.FATURADO = 'S' then 'Faturado' else 'Não Faturado' end "
        "as FATURADOTXT, case when coalesce(PEDIDOC.TIPOFRETE, '0') > '0' then 'Destinatário' else 'Remetente' end as "
        "TIPOFRETETXT, CP.CODPRAZO || ' -- ' || CP.DESCRICAO as PRAZO, CP.DESCRICAO as DESCPRAZO, V.CODVENDEDOR || ' -- ' "
        "|| V.NOME as VENDEDOR, V.NOME as NOMEVENDEDOR, C.CODCLIENTE || ' -- ' || C.NOME as CLIENTE, CI.CODCIDADE || ' -- "
        "' || CI.CIDADE as CIDADE, CI.CIDADE as NOMECIDADECLI, C.NOME as NOMECLIENTE, C.NOMEFANTASIA, C.ENDERECO, "
        "C.BAIRRO, C.ESTADO, C.PESSOA_FJ, C.HOMEPAGE, C.INSCEST, C.CEP, C.FONE, C.CGCCPF, C.CODCLASCLI, C.CELULAR, "
        "C.PREFIXCELULAR, C.EMAIL as EMAILCLIENTE, C2.NOME as NOMECLIENTE2, C2.CGCCPF as CGCCPFCLIENTE2 from PEDIDOC left "
        "join CONDPAG CP on CP.CODPRAZO = PEDIDOC.CODPRAZO left join VENDEND V on V.CODVENDEDOR = PEDIDOC.CODVENDEDOR left "
        "join CLIENTE C on C.CODCLIENTE = PEDIDOC.CODCLIENTE left join CIDADES CI on CI.CODCIDADE = C.CODCIDADE left join "
        "ENCEFAT E on E.CODEMPRESA = PEDIDOC.CODEMPRESA and E.TIPOPEDIDO = PEDIDOC.TIPOPEDIDO and E.CODPEDIDO = "
        "PEDIDOC.CODPEDIDO left join CLIENTE C2 on C2.CODCLIENTE = PEDIDOC.CODCLIENTE2 where PEDIDOC.CODEMPRESA = :E and "
        "PEDIDOC.CODPEDIDO = :P and PEDIDOC.TIPOPEDIDO = :T");
    // Bound in the placeholder order :E, :P, :T.
    QVariantList chave{codEmpresa, codPedido, tipoPedido};
    // The customer filter is added only for a non-blank code, and its trimmed value is bound
    // fourth, after :T; " 123 " binds "123".
    if (!codCliente.trimmed().isEmpty()) {
        sql += QStringLiteral(" and PEDIDOC.CODCLIENTE = :C");
        chave << codCliente.trimmed();
    }
    Abre(q, sql, chave);
}

// TOTAL is quantity × unit price, so 3 × 2.50 gives 7.50; PESO treats a missing product weight as
// 0. Codes starting with 'P' take their descriptions from PRDNCAD, the others from PRODUTO. "order
// by 8" is the eighth column, DESCRICAO, and ITEM breaks ties.
void TConsultasPdvLaser::AbreItens(TQuery& q, const QString& codEmpresa, const QString& codPedido,
                                   const QString& tipoPedido) const
{
    Abre(q, QStringLiteral(
        "select I.ITEM, I.CODPROD, I.CODGRADE, I.QUANTIDADE, I.PRECOUNIT, I.QUANTIDADE * I.PRECOUNIT as TOTAL, "
        "I.QUANTIDADE * coalesce(P.PESO, 0) as PESO, case when I.CODPROD starting with 'P' then N.LINHA1 else P.DESCRICAO "
        "end as DESCRICAO, case when I.CODPROD starting with 'P' then N.LINHA2 else P.DESCRICAO2 end as DESCRICAO2, "
        "P.CODCLASFIS, P.REFERENCIA, P.UNIDADESAIDA, case when P.TIPOPROD = 'S' then 'S' else 'P' end as TIPOPRODUTO, "
        "F.NOME as FORNECEDOR, S.DESCRICAO as SUBGRUPO, (select DESCRICAOGRADE from PDESCRICAOGRADE(I.CODPROD, "
        "I.CODGRADE)) as DESCRICAOGRADE from PEDIDOI I left join PRODUTO P on P.CODPROD = I.CODPROD left join FORNECE F "
        "on F.CODFORNEC = P.PRINCIPALFORNEC left join SUBGRUP S on S.CODGRUPO = P.CODGRUPO and S.CODSUBGRUPO = "
        "P.CODSUBGRUPO left join PRDNCAD N on N.CODEMPRESA = I.CODEMPRESA and N.TIPOPEDIDO = I.TIPOPEDIDO and N.CODPEDIDO "
        "= I.CODPEDIDO and N.CODPROD = I.CODPROD where I.CODEMPRESA = :E and I.CODPEDIDO = :P and I.TIPOPEDIDO = :T order "
        "by 8, I.ITEM"),
         {codEmpresa, codPedido, tipoPedido});
}

void TConsultasPdvLaser::AbreItensPorPagina(TQuery& q) const
{
    // The statement has no placeholders, so nothing is bound.
    Abre(q, Entidades::TabelaPdv::SqlTamanhoQtdItens(), {});
}

void TConsultasPdvLaser::AbreDocumentos(TQuery& q, const QString& codEmpresa, const QString& codCliente,
                                        const QString& numDocOrig) const
{
    Abre(q, QStringLiteral("select * from DOCUREC where CODEMPRESA = :E and CODCLIENTE = :C and NUMDOCORIG = :D"),
         {codEmpresa, codCliente, numDocOrig});
}

void TConsultasPdvLaser::AbreFilial(TQuery& q, const QString& codEmpresa) const
{
    Abre(q, QStringLiteral("select F.*, C.CIDADE as NOMECIDADE from FILIAIS F left join CIDADES C on C.CODCIDADE = "
                           "F.CODCIDADE where F.CODEMPRESA = :E"),
         {codEmpresa});
}

void TConsultasPdvLaser::AbreMascaraTelefone(TQuery& q) const
{
    Abre(q, Entidades::ParaCad::SqlPrimeiroMascaraTelefone(), {});
}

void TConsultasPdvLaser::AbreValidade(TQuery& q, const QString& codPedido, const QString& tipoPedido,
                                      const QString& codEmpresa, const QString& codCliente) const
{
    Abre(q, QStringLiteral("select DATAVALIDADE from COMPPEDIDOC where CODPEDIDO = :P and TIPOPEDIDO = :T and "
                           "CODEMPRESA = :E and CODCLIENTE = :C"),
         {codPedido, tipoPedido, codEmpresa, codCliente});
}

void TConsultasPdvLaser::AbreCreditoTroco(TQuery& q, const QString& codEmpresa, const QString& tipoPedido,
                                          const QString& codPedido, const QString& codCliente) const
{
    // Four values bound in this order; the statement from SqlSomaCreditosDoDocumento must use its
    // placeholders in the same order.
    Abre(q, Entidades::Creditos::SqlSomaCreditosDoDocumento(),
         {codEmpresa, tipoPedido, codPedido, codCliente});
}

// True only when the stored flag, trimmed, is "S" is false; "N" gives false. An empty table or any
// exception while reading falls through to true.
bool TConsultasPdvLaser::AlteraNumeroCopias() const
{
    try {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral(" select ParaFat.AltNumCop from ParaFat"));
        q.Open();
        if (!q.IsEmpty())
            return q.FieldByName(QStringLiteral("AltNumCop")).AsString().trimmed() == QLatin1String("S");
    } catch (...) {
    }
    return true;
}
