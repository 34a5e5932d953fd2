/*
 * Deletes, deactivates and mirrors products. TExclusaoProduto works on one connection: Movimentado
 * is the test a caller runs before choosing between Exclui and Desativa. Each writing method opens
 * a TTransacao and confirms it only after its last statement, so a throw in between leaves nothing
 * confirmed. The free functions copy or remove the PRODUTO row on a separate fiscal database.
 * FReplicaProdutoRemoto runs them and turns a std::exception into a warning text instead of
 * throwing.
 */
#include "registers/products/ProdutoExclusao.h"

#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/ConexaoFiscal.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

TExclusaoProduto::TExclusaoProduto(TConexao* conexao) : m_conexao(conexao) {}

bool TExclusaoProduto::Movimentado(const QString& codProd, bool documentos) const
{
    // The stock ledger is checked before the documentos switch, so ledger rows mark the product as
    // moved in both modes.
    if (FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from MVGERAL where CODPROD = :P1"), {codProd}))
        return true;
    if (!documentos)
        return false;
    // Order, quote and invoice items, kit items of quotes, serial numbers
    // and lots: a product they name is not deleted.
    static const char* const tabelas[] = {"PEDIDOI", "ORCITEM", "ORCITENSKIT", "NFSAIDI", "NFENTRI",
                                          "CONTSER", "LOTES",   "MVLOTES"};
    for (const char* t : tabelas) {
        const QString tabela = QString::fromLatin1(t);
        // A table where FCampoExiste does not find CODPROD is skipped rather than queried, and the
        // loop stops at the first table naming the product.
        if (FCampoExiste(m_conexao, tabela, QStringLiteral("CODPROD"))
            && FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from %1 where CODPROD = :P1").arg(tabela),
                            {codProd}))
            return true;
    }
    return false;
}

void TExclusaoProduto::Desativa(const QString& codProd)
{
    TTransacao transacao(m_conexao);
    TGravadorRegistro g(m_conexao, QStringLiteral("PRODUTO"), {QStringLiteral("CODPROD")});
    g.NomeIntegracao = QStringLiteral("Produto");
    g.Altera({{QStringLiteral("CODPROD"), codProd}}, {{QStringLiteral("ATIVO"), QStringLiteral("N")}});
    // The audit row, code "D", is written only when logging is on, inside the same transaction as
    // the change.
    if (LoginContext().UsarLog)
        GravaMovLog(m_conexao, QStringLiteral("Produto"), codProd, QStringLiteral("D"));
    transacao.Confirma();
}

void TExclusaoProduto::Exclui(const QString& codProd)
{
    TTransacao transacao(m_conexao);
    TGravadorRegistro g(m_conexao, QStringLiteral("PRODUTO"), {QStringLiteral("CODPROD")});
    g.NomeIntegracao = QStringLiteral("Produto");
    // Child rows are deleted before the PRODUTO row. KITPADRAO is matched on CODKIT, so kits this
    // product heads are removed. These deletes are plain statements, so only the PRODUTO row goes
    // through the gravador's integration. Exclui does not call Movimentado itself.
    static const char* const filhos[][2] = {
        {"PRODUNID", "CODPROD"},       {"TIPOSERVICOPRODUTO", "CODPROD"}, {"PRECOFILIAL", "CODPROD"},
        {"TRIBUTACAOICMSEMPRESA", "CODPROD"}, {"PRODAPLIC", "CODPROD"},  {"KITPADRAO", "CODKIT"},
        {"PRODUTODETALHE", "CODPROD"}, {"COMPPROD", "CODPROD"},           {"PRODGRADE", "CODPROD"},
        {"RELPRFO", "CODPROD"},
    };
    for (const auto& f : filhos) {
        const QString tabela = QString::fromLatin1(f[0]);
        // A table the database lacks is skipped, so the list may name optional tables.
        if (!FTabelaExiste(m_conexao, tabela))
            continue;
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("delete from %1 where %2 = :PCodProd").arg(tabela, QString::fromLatin1(f[1])));
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
        q.ExecSQL();
    }
    g.Exclui({{QStringLiteral("CODPROD"), codProd}});
    if (LoginContext().UsarLog)
        GravaMovLog(m_conexao, QStringLiteral("Produto"), codProd, QStringLiteral("E"));
    transacao.Confirma();
}

TConexao* FConexaoFiscalProduto(TConexao* principal)
{
    TConexao* remota = FAbreConexaoFiscal();
    // Also null when the fiscal connection is the main one or FIdentidadeBanco reports the same
    // database for both, so the product is never copied onto itself.
    if (!remota || !principal || remota == principal)
        return nullptr;
    return FIdentidadeBanco(remota->Banco()) != FIdentidadeBanco(principal->Banco()) ? remota : nullptr;
}

void PCopiaParaRemoto(TConexao* principal, TConexao* remota, const QString& codProd)
{
    // A code of only spaces is refused before any row is read.
    if (codProd.trimmed().isEmpty())
        throw Exception(QStringLiteral("Código do produto não pode ficar em branco."));
    PCopiaLinhaParaBanco(principal, remota, QStringLiteral("PRODUTO"), QStringLiteral("CODPROD"), codProd,
                         QStringLiteral("Código de produto não encontrado."));
}

void PApagaRemoto(TConexao* principal, TConexao* remota, const QString& codProd)
{
    if (codProd.trimmed().isEmpty())
        throw Exception(QStringLiteral("Código do produto não pode ficar em branco."));
    PApagaLinhaNoBanco(principal, remota, QStringLiteral("PRODUTO"), QStringLiteral("CODPROD"), codProd,
                       QStringLiteral("Produto original não foi apagado."));
}

QString FReplicaProdutoRemoto(TConexao* principal, const QString& codProd, bool apaga)
{
    TConexao* remota = FConexaoFiscalProduto(principal);
    if (!remota)
        return QString();
    try {
        if (apaga)
            PApagaRemoto(principal, remota, codProd);
        else
            PCopiaParaRemoto(principal, remota, codProd);
    } catch (const std::exception& e) {
        // Only std::exception is caught. The delete or copy prefix is joined to the error text by
        // a carriage return.
        return (apaga ? QStringLiteral("Ocorreu um erro durante a exclusão do produto no banco de dados secundário:\r")
                      : QStringLiteral("Ocorreu um erro durante a cópia do produto para o banco de dados secundário:\r"))
               + QString::fromUtf8(e.what());
    }
    return QString();
}
