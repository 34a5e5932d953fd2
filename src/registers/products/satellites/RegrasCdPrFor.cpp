// The checks of the product's supplier list.
#include "registers/products/satellites/RegrasCdPrFor.h"
#include "registers/products/satellites/ConsultasCdPrFor.h"

#include "core/FuncoesTexto.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/LocalizaProduto.h"

// PARAPESQ is opened on each call and passed to LocalizaProdutoPorChave with the typed key, which
// fills the produto query. The checks run in order: not found (which also sets Limpa), ATIVO "N",
// then PRODBLOQUEADO "S". Codigo and Descricao are filled only when all three pass, so a refused
// product has an empty code.
TRegrasCdPrFor::TProduto TRegrasCdPrFor::Produto(const QString& texto) const
{
    TProduto r;
    TTable paraPesq;
    paraPesq.SetConnection(m_conexao);
    paraPesq.TableName = QStringLiteral("PARAPESQ");
    paraPesq.Open();
    TQueryBdeDbExpress produto(m_conexao);
    QString chave = texto;
    // Empty text is refused without a search.
    if (chave.isEmpty() || !LocalizaProdutoPorChave(chave, *produto.DataSet(), paraPesq, true)) {
        r.Erro = QStringLiteral("Código não cadastrado !");
        r.Limpa = true;
        return r;
    }
    if (produto.FieldByName(QStringLiteral("ATIVO")).AsString() == QLatin1String("N")) {
        r.Erro = QStringLiteral("Produto Desativado !");
        return r;
    }
    if (produto.FieldByName(QStringLiteral("PRODBLOQUEADO")).AsString() == QLatin1String("S")) {
        r.Erro = QStringLiteral("Produto Bloqueado Para Movimentação !");
        return r;
    }
    r.Codigo = produto.FieldByName(QStringLiteral("CODPROD")).AsString();
    r.Descricao = produto.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    return r;
}

TRegrasCdPrFor::TFornecedor TRegrasCdPrFor::Fornecedor(const QString& codProd, const QString& digitado,
                                                       const QStringList& outrasLinhas) const
{
    TFornecedor r;
    // The typed code is zero-filled before the duplicate check; the other rows' codes are only
    // trimmed.
    r.Codigo = ZeroEsquerda(digitado.trimmed(), 6);
    for (const QString& outra : outrasLinhas)
        if (outra.trimmed() == r.Codigo) {
            r.Erro = QStringLiteral("Fornecedor já cadastrado para este produto !");
            return r;
        }
    const TConsultasCdPrFor consultas(m_conexao, m_codEmpresa);
    TQueryBdeDbExpress q(m_conexao);
    consultas.AbreFornecedor(q, r.Codigo);
    // A supplier that is not found keeps its zero-filled Codigo along with the error.
    if (q.IsEmpty()) {
        r.Erro = QStringLiteral("Fornecedor não cadastrado !");
        return r;
    }
    // Principal is true when EhPrincipalFornecedor marks this supplier for the product.
    r.Principal = consultas.EhPrincipalFornecedor(codProd, r.Codigo);
    r.Nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    return r;
}

QString TRegrasCdPrFor::FornecedorEscolhido(const QString& codFornec) const
{
    TQueryBdeDbExpress q(m_conexao);
    // Here the code is only trimmed, not zero-filled.
    TConsultasCdPrFor(m_conexao, m_codEmpresa).AbreFornecedor(q, codFornec.trimmed());
    if (q.IsEmpty())
        return QStringLiteral("Fornecedor não cadastrado !");
    if (q.FieldByName(QStringLiteral("ATIVO")).AsString().trimmed() == QLatin1String("N"))
        return QStringLiteral("Fornecedor está desativado !");
    return QString();
}

TRegrasCdPrFor::TAcesso TRegrasCdPrFor::Acesso(const QString& nivel, bool soConsulta)
{
    TAcesso a;
    // Level "3" gives Inclui and LimpaStatus, "2" gives Inclui and FocoInclui, "0" and "1" give
    // SoLeitura, and any other value gives none. soConsulta turns off only Inclui and LimpaStatus.
    a.Inclui = !soConsulta && (nivel == QLatin1String("2") || nivel == QLatin1String("3"));
    a.LimpaStatus = !soConsulta && nivel == QLatin1String("3");
    a.SoLeitura = nivel == QLatin1String("1") || nivel == QLatin1String("0");
    a.FocoInclui = nivel == QLatin1String("2");
    return a;
}

bool TRegrasCdPrFor::FechaNoEsc(bool ociosa, bool naGrade, int linhas, const QString& codProd)
{
    // Outside the grid the screen closes only when idle. In the grid it closes with 0 or 1 rows
    // and a blank product; with 2 rows it starts over.
    if (!naGrade)
        return ociosa;
    return linhas <= 1 && codProd.trimmed().isEmpty();
}
