/*
 * Reads and writes the two invoice texts kept for a company code. Reading takes them from the
 * matching FILIAIS row. Writing updates that row and then every PARAFAT row inside one TTransacao,
 * which is confirmed only after both updates have run. The optional callback is told each table's
 * name just before that table is written.
 */
#include "sales/printing/orderprint/ObservacoesNf.h"

#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

TObservacoesNf FLeObservacoesNf(TConexao* conexao, const QString& codEmpresa)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("Select ObservacaoNf, DadosAdicNf From Filiais Where CodEmpresa = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    q.Open();
    if (q.IsEmpty())
        return {};
    return {q.FieldByName(QStringLiteral("OBSERVACAONF")).AsString(), q.FieldByName(QStringLiteral("DADOSADICNF")).AsString()};
}

void GravaObservacoesNf(TConexao* conexao, const QString& codEmpresa, const TObservacoesNf& textos,
                        const std::function<void(const QString& tabela)>& antes)
{
    // The transaction opens before the first callback, so antes runs inside it. If antes or either
    // ExecSQL throws, Confirma is never reached.
    TTransacao t(conexao);
    if (antes)
        antes(QStringLiteral("FILIAIS"));
    TQueryBdeDbExpress f(conexao);
    f.SQL().SetText(QStringLiteral("Update Filiais Set ObservacaoNf = :ObservacaoNf, DadosAdicNf = :DadosAdicNf "
                                   "Where CodEmpresa = :PCodEmpresa"));
    f.ParamByName(QStringLiteral("ObservacaoNf")).SetAsString(textos.Observacao);
    f.ParamByName(QStringLiteral("DadosAdicNf")).SetAsString(textos.DadosAdic);
    f.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    f.ExecSQL();
    if (antes)
        antes(QStringLiteral("PARAFAT"));
    TQueryBdeDbExpress p(conexao);
    // There is no Where clause, so every PARAFAT row gets the same texts whatever codEmpresa is.
    p.SQL().SetText(QStringLiteral("Update ParaFat Set ObservacaoNf = :ObservacaoNf, DadosAdicNf = :DadosAdicNf"));
    p.ParamByName(QStringLiteral("ObservacaoNf")).SetAsString(textos.Observacao);
    p.ParamByName(QStringLiteral("DadosAdicNf")).SetAsString(textos.DadosAdic);
    p.ExecSQL();
    t.Confirma();
}
