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

bool TExclusaoProduto::Movimentado(const QString& codProd, bool pedidos) const
{
    if (FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from MVGERAL where CODPROD = :P1"), {codProd}))
        return true;
    return pedidos && FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from PEDIDOI where CODPROD = :P1"),
                                   {codProd});
}

void TExclusaoProduto::Desativa(const QString& codProd)
{
    TTransacao transacao(m_conexao);
    TGravadorRegistro g(m_conexao, QStringLiteral("PRODUTO"), {QStringLiteral("CODPROD")});
    g.NomeIntegracao = QStringLiteral("Produto");
    g.Altera({{QStringLiteral("CODPROD"), codProd}}, {{QStringLiteral("ATIVO"), QStringLiteral("N")}});
    if (LoginContext().UsarLog)
        GravaMovLog(m_conexao, QStringLiteral("Produto"), codProd, QStringLiteral("D"));
    transacao.Confirma();
}

void TExclusaoProduto::Exclui(const QString& codProd)
{
    TTransacao transacao(m_conexao);
    TGravadorRegistro g(m_conexao, QStringLiteral("PRODUTO"), {QStringLiteral("CODPROD")});
    g.NomeIntegracao = QStringLiteral("Produto");
    static const char* const filhos[][2] = {
        {"PRODUNID", "CODPROD"},       {"TIPOSERVICOPRODUTO", "CODPROD"}, {"PRECOFILIAL", "CODPROD"},
        {"TRIBUTACAOICMSEMPRESA", "CODPROD"}, {"PRODAPLIC", "CODPROD"},  {"KITPADRAO", "CODKIT"},
        {"PRODUTODETALHE", "CODPROD"}, {"COMPPROD", "CODPROD"},           {"PRODGRADE", "CODPROD"},
        {"RELPRFO", "CODPROD"},
    };
    for (const auto& f : filhos) {
        const QString tabela = QString::fromLatin1(f[0]);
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

namespace {

QStringList ColunasProduto(TConexao* c)
{
    QStringList r;
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select trim(RDB$FIELD_NAME) as NOME from RDB$RELATION_FIELDS where "
                                   "RDB$RELATION_NAME = 'PRODUTO' order by RDB$FIELD_POSITION"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    return r;
}

void Executa(TConexao* c, const QString& sql, const QVariantList& valores)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(valores.at(i));
    q.ExecSQL();
}

}

TConexao* FConexaoFiscalProduto(TConexao* principal)
{
    TConexao* remota = FAbreConexaoFiscal();
    if (!remota || !principal || remota == principal)
        return nullptr;
    return FIdentidadeBanco(remota->Banco()) != FIdentidadeBanco(principal->Banco()) ? remota : nullptr;
}

void PCopiaParaRemoto(TConexao* principal, TConexao* remota, const QString& codProd)
{
    if (codProd.trimmed().isEmpty())
        throw Exception(QStringLiteral("Código do produto não pode ficar em branco."));
    QVariantMap linha;
    {
        TQueryBdeDbExpress q(principal);
        q.SQL().SetText(QStringLiteral("select * from PRODUTO where CODPROD = :PCodProd"));
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
        q.Open();
        if (q.IsEmpty())
            throw Exception(QStringLiteral("Código de produto não encontrado."));
        for (const QString& c : ColunasProduto(principal))
            linha.insert(c, q.FieldByName(c).Value());
    }
    if (!remota->Connected())
        remota->Open();
    QStringList comuns;
    for (const QString& c : ColunasProduto(remota))
        if (linha.contains(c))
            comuns << c;
    QVariantList valores;
    QStringList marcas;
    for (int i = 0; i < comuns.size(); ++i) {
        valores << linha.value(comuns.at(i));
        marcas << QStringLiteral(":P%1").arg(i + 1);
    }
    IniciaTransacaoDbx(remota);
    try {
        Executa(remota,
                QStringLiteral("update or insert into PRODUTO (%1) values (%2) matching (CODPROD)")
                    .arg(comuns.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                valores);
        ConfirmaTransacaoDbx(remota);
    } catch (...) {
        CancelaTransacaoDbx(remota);
        throw;
    }
}

void PApagaRemoto(TConexao* principal, TConexao* remota, const QString& codProd)
{
    if (codProd.trimmed().isEmpty())
        throw Exception(QStringLiteral("Código do produto não pode ficar em branco."));
    if (FExisteLinha(principal, QStringLiteral("select 1 from PRODUTO where CODPROD = :P1"), {codProd}))
        throw Exception(QStringLiteral("Produto original não foi apagado."));
    if (!remota->Connected())
        remota->Open();
    IniciaTransacaoDbx(remota);
    try {
        Executa(remota, QStringLiteral("delete from PRODUTO where CODPROD = :P1"), {codProd});
        ConfirmaTransacaoDbx(remota);
    } catch (...) {
        CancelaTransacaoDbx(remota);
        throw;
    }
}
