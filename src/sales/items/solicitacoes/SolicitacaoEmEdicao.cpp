/*
 * Holds the items of a request while it is being edited, formats them for the grid, and writes or
 * deletes a request through the DAO inside one TTransacao. Any std::exception becomes a message
 * returned to the caller. FGrava reads only Itens and the header passed in, so every Guarda and
 * Remove must come before it. FBotoesSolicitacao maps an access level to the option buttons.
 */
#include "sales/items/solicitacoes/SolicitacaoEmEdicao.h"

#include "core/db/Transacao.h"

#include <QLocale>

namespace {
QString DuasCasasSolicitacao(double v)
{
    // The Brazilian locale is fixed, so 1234.5 shows as "1.234,50" whatever the machine's locale.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}
} // namespace

QStringList TSolicitacaoEmEdicao::FColunas(const TItemSolicitacaoTela& i)
{
    return {i.item.CodProd, i.item.Descricao, i.grade, DuasCasasSolicitacao(i.item.QtdeSol),
            DuasCasasSolicitacao(i.item.PrecoAtual)};
}

bool TSolicitacaoEmEdicao::FJaSolicitado(const QString& codProd, const QString& codGrade) const
{
    // A linear scan that matches code and grade together, so the same product in another grade
    // counts as a different item.
    for (const TItemSolicitacaoTela& i : Itens)
        if (i.item.CodProd == codProd && i.item.CodGrade == codGrade)
            return true;
    return false;
}

void TSolicitacaoEmEdicao::Guarda(const TItemSolicitacaoTela& item, bool alteracao, int linha)
{
    // An out-of-range row falls through to an append, even when altering.
    if (alteracao && linha >= 0 && linha < Itens.size())
        Itens[linha] = item;
    else
        Itens.append(item);
}

void TSolicitacaoEmEdicao::Remove(int linha)
{
    // The row is clamped: with 3 items, 7 removes index 2 and -1 removes index 0. An empty list is
    // left as it is.
    if (!Itens.isEmpty())
        Itens.removeAt(qBound(0, linha, int(Itens.size()) - 1));
}

QString TSolicitacaoEmEdicao::FGrava(TConexao* conexao, TClassSolProdNaoDispDAO& dao, TClassSolicitacaoProduto& s,
                                     bool inclusao) const
{
    try {
        TTransacao transacao(conexao);
        if (inclusao) {
            s.NumSolicitacao = dao.FProximaSolicitacao();
            s.Status = QStringLiteral("I");
        }
        // When altering, the stored items are deleted and all of Itens is inserted again, so
        // removed rows disappear and kept rows are not doubled.
        if (!inclusao)
            dao.PExcluiItens(s.NumSolicitacao);
        for (const TItemSolicitacaoTela& i : Itens) {
            TClassItensSolicitacao item = i.item;
            // Every item takes the header's number, which for a new request is known only after
            // FProximaSolicitacao.
            item.NumSolicitacao = s.NumSolicitacao;
            dao.PIncluiItem(item);
        }
        if (inclusao)
            dao.PIncluiSolicitacao(s);
        else
            dao.PAlteraSolicitacao(s);
        // Confirma is reached only when every step above completed without throwing.
        transacao.Confirma();
    } catch (const std::exception& e) {
        return QStringLiteral("Não foi possível gravar a solicitação.\r") + QString::fromUtf8(e.what());
    }
    return QString();
}

QString TSolicitacaoEmEdicao::FExclui(TConexao* conexao, TClassSolProdNaoDispDAO& dao, int numero, const QString& codEmpresa)
{
    try {
        TTransacao transacao(conexao);
        // Items are deleted before the header, in the same transaction.
        dao.PExcluiItens(numero);
        dao.PExcluiSolicitacao({numero, codEmpresa});
        transacao.Confirma();
    } catch (const std::exception& e) {
        return QStringLiteral("Não foi possível excluir a solicitação.\r") + QString::fromUtf8(e.what());
    }
    return QString();
}

TBotoesSolicitacao FBotoesSolicitacao(const QString& nivel)
{
    TBotoesSolicitacao b;
    // Only "1", "2" and "3" enable buttons. For example, "4" or an empty level leaves every flag
    // false.
    b.Ativos = nivel == QLatin1String("3") || nivel == QLatin1String("2") || nivel == QLatin1String("1");
    if (!b.Ativos)
        return b;
    b.Inclusao = b.Alteracao = nivel != QLatin1String("1");
    b.Exclusao = nivel == QLatin1String("3");
    b.FocoNaConsulta = nivel == QLatin1String("1");
    return b;
}
