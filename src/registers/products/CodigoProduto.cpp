#include "registers/products/CodigoProduto.h"

#include "core/FuncoesTexto.h"
#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

QString FModoCodigoProduto(TConexao* conexao)
{
    if (!FCampoExiste(conexao, QStringLiteral("PARACAD"), QStringLiteral("CODEMPRESAPROD")))
        return QString();
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select CODEMPRESAPROD from PARACAD"));
    q.Open();
    const QString modo = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODEMPRESAPROD")).AsString().trimmed();
    if (modo == QLatin1String("S") || modo == QLatin1String("E") || modo == QLatin1String("M"))
        return modo;
    return QString();
}

QString FGeraCodigoProduto(TConexao* conexao, const QString& codEmpresa)
{
    const QString modo = FModoCodigoProduto(conexao);
    if (modo == QLatin1String("S") || modo == QLatin1String("E")) {
        TTransacao transacao(conexao);
        int numero = 1;
        {
            TQueryBdeDbExpress q(conexao);
            q.SQL().SetText(QStringLiteral("Select * From NProdutos Where CodEmpresa = :PCodEmpresa"));
            q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
            q.Open();
            if (!q.IsEmpty())
                numero = q.FieldByName(QStringLiteral("NUMEROPRODUTOS")).AsInteger() + 1;
        }
        TQueryBdeDbExpress g(conexao);
        g.SQL().SetText(QStringLiteral("update or insert into NPRODUTOS (CODEMPRESA, NUMEROPRODUTOS) "
                                       "values (:PCodEmpresa, :PNumero) matching (CODEMPRESA)"));
        g.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
        g.ParamByName(QStringLiteral("PNumero")).SetAsInteger(numero);
        g.ExecSQL();
        transacao.Confirma();
        if (modo == QLatin1String("S"))
            return codEmpresa.left(2) + ZeroEsquerda(QString::number(numero), 4);
        return codEmpresa.mid(1, 1) + ZeroEsquerda(QString::number(numero), 5);
    }
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select max(cast(trim(CODPROD) as bigint)) as MAIOR from PRODUTO "
                                   "where trim(CODPROD) similar to '[0-9]+'"));
    q.Open();
    const qint64 maior = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("MAIOR")).AsString().toLongLong();
    return ZeroEsquerda(QString::number(maior + 1), 6);
}
