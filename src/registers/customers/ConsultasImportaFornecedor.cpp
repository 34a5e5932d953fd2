/*
 * Reads a supplier by code for a customer being registered from it, either just the name or every
 * column as trimmed text keyed by upper-case name.
 */
#include "registers/customers/ConsultasImportaFornecedor.h"

#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Fornecedor.h"

bool TConsultasImportaFornecedor::NomeFornecedor(const QString& codFornec, QString& nome) const
{
    // Cleared first, so a false return leaves the name empty.
    nome.clear();
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::Fornecedor::SqlNomePorCodFornecNomeado());
    q.ParamByName(QStringLiteral("PCodFornec")).SetAsString(codFornec);
    q.Open();
    if (q.IsEmpty())
        return false;
    nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    return true;
}

QMap<QString, QString> TConsultasImportaFornecedor::Fornecedor(const QString& codFornec) const
{
    QMap<QString, QString> r;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::Fornecedor::SqlLinhaPorCodFornecNomeado());
    q.ParamByName(QStringLiteral("PCodFornec")).SetAsString(codFornec);
    q.Open();
    if (q.IsEmpty())
        return r;
    TQuery* d = q.DataSet();
    // Walks the data set's fields by index, so every column the statement returns is kept under
    // its upper-cased name.
    for (int i = 0; i < d->FieldCount(); ++i)
        r.insert(d->Fields(i).FieldName().toUpper(), d->Fields(i).AsString().trimmed());
    return r;
}
