/*
 * Reads optional configuration from the database, checking first that the table or column exists,
 * so an older database answers "not set" instead of failing a query. The NF-e and NFS-e probes
 * share TemAmbiente. FUtilizaREDF and FNomeCertificadoNFe each run their own statements through a
 * TQueryBdeDbExpress on the given connection.
 */
#include "core/Catalogo.h"

#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"

namespace {

// The branch's TIPOAMBIENTE in a parameter table keyed by CODEMPRESA.
bool TemAmbiente(TConexao* conexao, const QString& tabela)
{
    // Both columns are checked before the statement is built, so a table without them yields false
    // rather than a query error.
    if (!FCampoExiste(conexao, tabela, QStringLiteral("CODEMPRESA"))
        || !FCampoExiste(conexao, tabela, QStringLiteral("TIPOAMBIENTE")))
        return false;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT TIPOAMBIENTE FROM %1 WHERE CODEMPRESA = :PCodEmpresa").arg(tabela));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(LoginContext().CodEmpresa);
    q.Open();
    // No row for the branch and a blank TIPOAMBIENTE both count as not set.
    return !q.IsEmpty() && !q.FieldByName(QStringLiteral("TIPOAMBIENTE")).AsString().trimmed().isEmpty();
}

} // namespace

bool FTipoAmbienteNFe(TConexao* conexao)
{
    return TemAmbiente(conexao, QStringLiteral("PARANFE"));
}

bool FTipoAmbienteNFSe(TConexao* conexao)
{
    return TemAmbiente(conexao, QStringLiteral("PARANFSE"));
}

bool FUtilizaREDF(TConexao* conexao)
{
    if (!FCampoExiste(conexao, QStringLiteral("PARANF"), QStringLiteral("UTILIZAREDF")))
        return false;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT FIRST 1 UTILIZAREDF FROM PARANF"));
    q.Open();
    // Any value other than "S" after trimming stops here, without reading FILIAIS.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("UTILIZAREDF")).AsString().trimmed() != QLatin1String("S"))
        return false;
    // The same query object is reused with new text to read the branch's state.
    q.SQL().SetText(QStringLiteral("SELECT ESTADO FROM FILIAIS WHERE CODEMPRESA = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(LoginContext().CodEmpresa);
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("ESTADO")).AsString().trimmed() == QLatin1String("SP");
}

void FNomeCertificadoNFe(TConexao* conexao, const QString& CodEmpresa, QString& nome)
{
    if (!FTabelaExiste(conexao, QStringLiteral("NFECERT")))
        return;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT TEXTOCERTIFICADO FROM NFECERT WHERE CODEMPRESA = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(CodEmpresa);
    q.Open();
    if (q.IsEmpty())
        return;
    const QString texto = q.FieldByName(QStringLiteral("TEXTOCERTIFICADO")).AsString();
    static const QString inicio = QStringLiteral("nomeCertificado=");
    static const QString fim = QStringLiteral("nomeCSP=");
    // Both markers are matched ignoring case, and the end marker is searched for only after the
    // start marker. When either is missing, the caller's name is left as it was.
    const int i = texto.indexOf(inicio, 0, Qt::CaseInsensitive);
    if (i < 0)
        return;
    const int f = texto.indexOf(fim, i + inicio.size(), Qt::CaseInsensitive);
    if (f < 0)
        return;
    // Example: for the text nomeCertificado= "ABC" nomeCSP=..., trimming gives "ABC" with its
    // quotes, and removing the quotes leaves ABC.
    QString r = texto.mid(i + inicio.size(), f - i - inicio.size()).trimmed();
    r.remove(QLatin1Char('"'));
    nome = r;
}
