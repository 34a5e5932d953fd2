/*
 * Serves the operation-type register with SQL texts for its pickers, and with checks and deletions
 * run on the connection given at construction. The list statements are static texts whose CODIGO
 * and MOSTRA columns feed the look-ups. Before querying, the checks probe a table or column with
 * FTabelaExiste or FCampoExiste, so a database without it answers false instead of failing.
 * MotivoNaoExclui turns TemLiquidacoes and TemDocumentos into the message shown to the user.
 */
#include "registers/commercial/ConsultasTipoOP.h"
#include "registers/commercial/RegrasTipoOP.h"

#include "core/GravadorRegistro.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/CartaoConvenio.h"
#include "core/entidades/Cfop.h"
#include "core/entidades/Filial.h"

QString TConsultasTipoOP::ListaCartoes()
{
    return Entidades::CartaoConvenio::SqlCodigoMostraOrdemNome();
}

QString TConsultasTipoOP::ListaFinanceiras()
{
    return QStringLiteral("select CODFINANCEIRA as CODIGO, DESCRICAO as MOSTRA from FINANCEIRA "
                          "order by DESCRICAO");
}

QString TConsultasTipoOP::ListaFiliais()
{
    return Entidades::Filial::SqlCodigoMostraOrdemNomeEmpresa();
}

QString TConsultasTipoOP::ListaHistoricos()
{
    return QStringLiteral("select CODIGOHIS as CODIGO, DESCRICAO as MOSTRA from HISTCTB order by DESCRICAO");
}

QString TConsultasTipoOP::ListaContas()
{
    // coalesce stops a null CONTAANAL from making the whole concatenated MOSTRA null. Rows whose
    // NATLANCAMENTOS is 'I' are offered whatever :P2 holds.
    return QStringLiteral("select CONTAREDU as CODIGO, DESCRICAO || '  ' || CONTAREDU || '  ' || "
                          "coalesce(CONTAANAL, '') as MOSTRA from CONTACT where CODEMPRESA like :P1 and "
                          "ANALSINT = 'A' and NATLANCAMENTOS in (:P2, 'I') order by DESCRICAO");
}

bool TConsultasTipoOP::CfopExiste(const QString& cfop) const
{
    return Entidades::Cfop::Existe(m_conexao, cfop);
}

bool TConsultasTipoOP::FilialExiste(const QString& codEmpresa) const
{
    return Entidades::Filial::Existe(m_conexao, codEmpresa);
}

bool TConsultasTipoOP::GeraNotaUnica() const
{
    const QString tabela = QStringLiteral("select first 1 1 from %1 where upper(NOME) = 'GERA NOTA UNICA' "
                                          "and SELECIONADO_IMPRESSO = 'S'");
    // TABULANF is checked before TABULANFEMP, and the first row found ends the search. A table the
    // database lacks is skipped rather than queried.
    for (const QString& t : {QStringLiteral("TABULANF"), QStringLiteral("TABULANFEMP")})
        if (FTabelaExiste(m_conexao, t) && FExisteLinha(m_conexao, tabela.arg(t)))
            return true;
    return false;
}

QString TConsultasTipoOP::OperacaoTroca() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("SELECT TPOPTROCA FROM PARAFAT")).trimmed();
}

bool TConsultasTipoOP::TemLiquidacoes(const QString& tabela, const QString& codOper) const
{
    // The table name goes in through arg because a name cannot be bound. Checking that the table
    // exists first keeps the query from failing.
    if (!FTabelaExiste(m_conexao, tabela))
        return false;
    // The extra conditions stop an empty or null CODOPER from ever matching, so an empty codOper
    // gives false.
    return FExisteLinha(m_conexao,
                        QStringLiteral("select first 1 CODOPER from %1 where CODOPER = :P1 and CODOPER <> '' "
                                       "and CODOPER is not null")
                            .arg(tabela),
                        {codOper});
}

bool TConsultasTipoOP::TemDocumentos(const QString& codOper) const
{
    // A table without the CODOPER column cannot refer to a type, so it is skipped.
    for (const QString& tabela : {QStringLiteral("PEDIDOC"), QStringLiteral("NFENTRC")})
        if (FCampoExiste(m_conexao, tabela, QStringLiteral("CODOPER"))
            && FExisteLinha(m_conexao, QStringLiteral("select first 1 CODOPER from %1 where CODOPER = :P1").arg(tabela),
                            {codOper}))
            return true;
    return false;
}

void TConsultasTipoOP::ApagaVinculos(const QString& codOper) const
{
    // Each statement gets a fresh query. Nothing here commits, so the three deletions stand or
    // fall with the caller's transaction.
    for (const QString& sql : {QStringLiteral("delete from CDOPERC_CADUSUA where CODOPER = :P1"),
                               QStringLiteral("delete from INTCONTABILI where CODOPER = :P1"),
                               QStringLiteral("delete from INTCONTABILC where CODOPER = :P1")}) {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(sql);
        q.ParamByName(QStringLiteral("P1")).SetAsString(codOper);
        q.ExecSQL();
    }
}

QString TConsultasTipoOP::MotivoNaoExclui(const QString& tipo, const QString& codOper) const
{
    // An empty name means the kind has no settlements to check. Settlements are tested before
    // documents, so their message wins when both apply.
    const QString tabela = FTabelaLiquidacoes(tipo);
    if (!tabela.isEmpty() && TemLiquidacoes(tabela, codOper))
        return QStringLiteral("Tipo de operação não pode ser excluído pois houveram liquidações utilizando esse tipo de "
                              "operação.");
    if (TemDocumentos(codOper))
        return QStringLiteral("Tipo de operação não pode ser excluído pois existem documentos utilizando esse tipo de "
                              "operação.");
    return QString();
}
