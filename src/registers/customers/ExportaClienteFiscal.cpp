/*
 * Copies one customer row from the main database to the fiscal one. FConexaoFiscalClientes finds
 * the fiscal connection. PExportaCliente, given both connections, reads the main row, fits it to
 * the fiscal table's columns and writes it there.
 */
#include "registers/customers/ExportaClienteFiscal.h"

#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Cliente.h"

#include <QVariantMap>

TConexao* FConexaoFiscalClientes()
{
    TConexao* principal = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    TConexao* fiscal = FLocalizaConexao(QStringLiteral("roZizavivAvedod"));
    // This gives none when either connection is missing or both name the same database, so a copy
    // never writes back into its own source.
    if (!principal || !fiscal || fiscal == principal)
        return nullptr;
    return fiscal->Banco().trimmed() != principal->Banco().trimmed() ? fiscal : nullptr;
}

void PExportaCliente(TConexao* principal, TConexao* fiscal, const QString& codigo)
{
    QVariantMap linha;
    {
        TQueryBdeDbExpress q(principal);
        q.SQL().SetText(Entidades::Cliente::SqlLinhaPorCodClienteNomeado());
        q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codigo);
        q.Open();
        if (q.IsEmpty())
            throw Exception(QStringLiteral("Cliente não cadastrado."));
        for (const QString& n : q.DataSet()->FieldNames())
            linha.insert(n.toUpper(), q.FieldByName(n).Value());
    }
    // Every column of the fiscal database's row takes the same column here.
    QVariantMap valores;
    {
        TQueryBdeDbExpress q(fiscal);
        // No rows are fetched; the query only supplies the fiscal table's column names.
        q.SQL().SetText(QStringLiteral("select first 0 * from Cliente"));
        q.Open();
        for (const QString& n : q.DataSet()->FieldNames()) {
            const QString c = n.toUpper();
            // This check runs before the transaction opens, so a missing column stops the copy
            // before any write. Columns that only the main row has are dropped.
            if (!linha.contains(c))
                throw Exception(QStringLiteral("Coluna %1 ausente no cadastro de clientes.").arg(c));
            valores.insert(c, linha.value(c));
        }
    }
    TTransacao transacao(fiscal);
    TGravadorRegistro gravador(fiscal, QStringLiteral("CLIENTE"), {QStringLiteral("CODCLIENTE")});
    if (Entidades::Cliente::Existe(fiscal, codigo)) {
        // An update finds the row by CODCLIENTE and keeps the key out of the values it sets.
        valores.remove(QStringLiteral("CODCLIENTE"));
        gravador.Altera({{QStringLiteral("CODCLIENTE"), codigo}}, valores);
    } else {
        gravador.Inclui(valores);
    }
    transacao.Confirma();
}
