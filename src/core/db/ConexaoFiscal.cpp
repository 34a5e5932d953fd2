/*
 * Connects the program to the database named by kNomeFiscal and copies or deletes single rows
 * between the main database and another one. FAbreConexaoFiscal reuses a connection already
 * registered under that name, or builds one from Dudorer.ini in the program folder.
 * FIdentidadeBanco reduces a connection string to a form in which two spellings of one database
 * compare equal. PCopiaLinhaParaBanco reads the row from the main connection, keeps only the
 * columns the destination table also has, and writes them with Firebird's "update or insert ...
 * matching". PApagaLinhaNoBanco deletes from the destination only once the main database no longer
 * holds the key. Both writes go through ExecutaNaTransacao, which opens the destination when
 * needed and wraps the one statement in its own transaction.
 */
#include "core/db/ConexaoFiscal.h"

#include "core/PastaPrograma.h"
#include "core/db/Conexao.h"
#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
// Used both as the name the connection is looked up and created under, and as the INI section
// whose DataBase, User_Name and Password keys are read.
const char* const kNomeFiscal = "roZizavivAvedod";
}

TConexao* FAbreConexaoFiscal()
{
    const QString nome = QString::fromLatin1(kNomeFiscal);
    // A connection already registered under the name is returned as it is, without reading the INI
    // file.
    if (TConexao* c = FLocalizaConexao(nome))
        return c;
    // A missing file, section or key reads as an empty DataBase value, which leads to a null
    // result just below.
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    const QString banco = ini.value(nome + QStringLiteral("/DataBase")).toString().trimmed();
    // Without a database path no connection object is created, and the caller gets null.
    if (banco.isEmpty())
        return nullptr;
    // The application instance is the parent, so the new connection is deleted when the
    // application ends.
    auto* nova = new TSQLConnection(nome, QCoreApplication::instance());
    nova->Configura(banco, ini.value(nome + QStringLiteral("/User_Name")).toString(),
                    ini.value(nome + QStringLiteral("/Password")).toString());
    try {
        // Only exceptions derived from std::exception are swallowed here; any other kind
        // propagates out of this function.
        nova->Open();
    } catch (const std::exception&) {
        // Left closed: each caller decides what an unreachable database means.
    }
    return nova;
}

QString FIdentidadeBanco(const QString& banco)
{
    QString b = banco.trimmed();
    // "host:path" or "host/port:path"; a drive letter ("C:\...") is a path.
    const int dois = b.indexOf(QLatin1Char(':'));
    // A colon at index 1 is a drive letter. For "C:\dados\x.fdb" dois is 1, so the string is
    // treated as a local file. For "srv:/dados/x.fdb" dois is 3, so it takes the server form. A
    // colon at index 0 also falls through to the file branch.
    if (dois > 1) {
        const QString host = b.left(dois).toLower();
        // Example: "SRV/3050:/dados/../x.fdb" gives "srv/3050:/X.FDB". The host is lowercased, and
        // the path is cleaned and then uppercased, so case differences in the server path compare
        // equal.
        return host + QLatin1Char(':') + QDir::cleanPath(b.mid(dois + 1)).toUpper();
    }
    const QFileInfo f(b);
    // canonicalFilePath resolves links and ".." but is empty when the file does not exist. The
    // cleaned absolute path is then used instead, so a missing file still gets a stable identity.
    const QString canonico = f.canonicalFilePath();
    return (canonico.isEmpty() ? QDir::cleanPath(f.absoluteFilePath()) : canonico);
}

namespace {
// Reads the table's column names from RDB$RELATION_FIELDS in column order. Each name is trimmed
// and uppercased, so the names can serve as map keys shared by both databases. An unknown table
// gives an empty list.
QStringList ColunasDaTabela(TConexao* c, const QString& tabela)
{
    QStringList r;
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select trim(RDB$FIELD_NAME) as NOME from RDB$RELATION_FIELDS where "
                                   "RDB$RELATION_NAME = :P1 order by RDB$FIELD_POSITION"));
    // The table name is uppercased for the lookup, so a table passed in lower case is still found.
    q.ParamByName(QStringLiteral("P1")).SetAsString(tabela.trimmed().toUpper());
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("NOME")).AsString().trimmed().toUpper();
    return r;
}

// Runs one statement whose parameters are named P1, P2, ... in the order of valores, inside a
// transaction of destino. It commits on success; on any exception it rolls back and rethrows, so
// the destination never keeps a half-applied statement.
void ExecutaNaTransacao(TConexao* destino, const QString& sql, const QVariantList& valores)
{
    if (!destino->Connected())
        destino->Open();
    IniciaTransacaoDbx(destino);
    try {
        TQueryBdeDbExpress q(destino);
        q.SQL().SetText(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(valores.at(i));
        q.ExecSQL();
        ConfirmaTransacaoDbx(destino);
    } catch (...) {
        CancelaTransacaoDbx(destino);
        throw;
    }
}
} // namespace

void PCopiaLinhaParaBanco(TConexao* principal, TConexao* destino, const QString& tabela, const QString& colunaChave,
                          const QString& chave, const QString& naoEncontrado)
{
    QVariantMap linha;
    {
        TQueryBdeDbExpress q(principal);
        // tabela and colunaChave are pasted into the SQL text and must be plain identifiers; only
        // the key value is a parameter.
        q.SQL().SetText(QStringLiteral("select * from %1 where %2 = :P1").arg(tabela, colunaChave));
        q.ParamByName(QStringLiteral("P1")).SetAsString(chave);
        q.Open();
        if (q.IsEmpty())
            throw Exception(naoEncontrado);
        // Columns come from the system table rather than from the query, so the map keys are the
        // same uppercase names that are matched against the destination below.
        for (const QString& c : ColunasDaTabela(principal, tabela))
            linha.insert(c, q.FieldByName(c).Value());
    }
    if (!destino->Connected())
        destino->Open();
    QStringList comuns, marcas;
    QVariantList valores;
    // Walks the destination's columns in the destination's own order and keeps those the source
    // row has. A column found only in the destination is not written. Example: source A, B, C and
    // destination A, C, D give columns A, C with markers :P1, :P2.
    for (const QString& c : ColunasDaTabela(destino, tabela))
        if (linha.contains(c)) {
            comuns << c;
            valores << linha.value(c);
            marcas << QStringLiteral(":P%1").arg(valores.size());
        }
    // "update or insert ... matching (key)" updates the destination row with that key if there is
    // one, and inserts it otherwise.
    ExecutaNaTransacao(destino,
                       QStringLiteral("update or insert into %1 (%2) values (%3) matching (%4)")
                           .arg(tabela, comuns.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")),
                                colunaChave),
                       valores);
}

void PApagaLinhaNoBanco(TConexao* principal, TConexao* destino, const QString& tabela, const QString& colunaChave,
                        const QString& chave, const QString& naoApagado)
{
    // The main database is checked first. While it still holds the key, the delete is refused with
    // naoApagado, so only rows already gone from the main one are removed.
    if (FExisteLinha(principal, QStringLiteral("select 1 from %1 where %2 = :P1").arg(tabela, colunaChave), {chave}))
        throw Exception(naoApagado);
    // A key the destination does not have simply deletes nothing.
    ExecutaNaTransacao(destino, QStringLiteral("delete from %1 where %2 = :P1").arg(tabela, colunaChave), {chave});
}
