/*
 * Fills the bank, agency and account lookup lists from parameterised queries and checks whether a
 * code exists, padding bank and agency codes before each query. Each loader builds its SQL and
 * parameter list and hands them to PCarregaListaCodigo. The existence checks look up the bank
 * before the agency.
 */
#include "core/ui/ListasBancarias.h"
#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "core/entidades/Agencia.h"
#include "core/entidades/Banco.h"
#include <QLineEdit>
#include <QSignalBlocker>

void PCarregaListaCodigo(TCodigoDescricao* caixa, TConexao* conexao, const QString& sql,
                         const QVariantList& parametros)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    // The first value goes to :P1, the second to :P2, and so on.
    for (int i = 0; i < parametros.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(parametros.at(i));
    q.Open();
    // The typed code is saved before the reload and written back afterwards. Signals are blocked
    // meanwhile, so listeners do not see the reload as a change.
    const QString codigo = caixa->Codigo()->text();
    const QSignalBlocker bloqueio(caixa);
    caixa->Carrega(*q.DataSet(), QStringLiteral("CODIGO"), QStringLiteral("MOSTRA"));
    caixa->Codigo()->setText(codigo);
}

QString FCodigoBanco(const QString& banco)
{
    // The code is trimmed and zero-filled on the left to 4 places: " 41 " gives "0041". Longer
    // codes are kept whole.
    return banco.trimmed().rightJustified(4, QLatin1Char('0'));
}

QString FCodigoAgencia(const QString& agencia)
{
    // Same rule, to 5 places: "123" gives "00123".
    return agencia.trimmed().rightJustified(5, QLatin1Char('0'));
}

void PCarregaBancos(TCodigoDescricao* caixa, TConexao* conexao)
{
    PCarregaListaCodigo(caixa, conexao,
                        QStringLiteral("select CODBANCO as CODIGO, NOMEBANCO || ' - ' || CODBANCO as MOSTRA from BANCOS "
                                       "order by NOMEBANCO, CODBANCO"));
}

void PCarregaAgencias(TCodigoDescricao* caixa, TConexao* conexao, const QString& banco)
{
    PCarregaListaCodigo(caixa, conexao,
                        QStringLiteral("select CODAGEN as CODIGO, NOMEAGEN || ' - ' || CODAGEN as MOSTRA from AGENCIA "
                                       "where CODBANCO = :P1 order by NOMEAGEN, CODAGEN"),
                        {FCodigoBanco(banco)});
}

void PCarregaContasBancarias(TCodigoDescricao* caixa, TConexao* conexao, const QString& banco,
                             const QString& agencia)
{
    PCarregaListaCodigo(caixa, conexao,
                        QStringLiteral("select CONTA as CODIGO, CONTA as MOSTRA from CONTAS "
                                       "where CODBANCO = :P1 and CODAGEN = :P2 order by CONTA"),
                        {FCodigoBanco(banco), FCodigoAgencia(agencia)});
}

bool FBancoExiste(TConexao* conexao, const QString& banco)
{
    // An empty or blank code is not looked up and counts as absent.
    return !banco.trimmed().isEmpty()
           && Entidades::Banco::Existe(conexao, FCodigoBanco(banco));
}

bool FAgenciaExiste(TConexao* conexao, const QString& banco, const QString& agencia)
{
    // The agency needs its bank to exist first, so an empty bank makes every agency absent.
    return FBancoExiste(conexao, banco) && !agencia.trimmed().isEmpty()
           && Entidades::Agencia::Existe(conexao, FCodigoBanco(banco), FCodigoAgencia(agencia));
}

bool FContaBancariaExiste(TConexao* conexao, const QString& banco, const QString& agencia, const QString& conta)
{
    // Only the account is checked for blank. Bank and agency are padded but not checked for
    // existence, and the account is trimmed but not padded.
    return !conta.trimmed().isEmpty()
           && FExisteLinha(conexao,
                           QStringLiteral("select 1 from CONTAS where CODBANCO = :P1 and CODAGEN = :P2 and CONTA = :P3"),
                           {FCodigoBanco(banco), FCodigoAgencia(agencia), conta.trimmed()});
}
