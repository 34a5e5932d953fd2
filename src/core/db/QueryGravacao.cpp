// TQuery's write-back: a posted or deleted row becomes an insert, update
// or delete on its table by key, at once or kept until ApplyUpdates.
#include "core/db/Query.h"

#include "core/Excecoes.h"
#include "core/db/Comando.h"
#include "core/db/ErrosBanco.h"

#include <optional>

using namespace ValoresDb;

// The table's column names in catalogue order. They are read once and then served from
// m_colunasTabela; a table with no columns in the catalogue raises Exception. The name is trimmed
// and upper-cased to match how the catalogue query compares it.
QStringList TQuery::ColunasDaTabela()
{
    if (m_colunasTabela.isEmpty()) {
        std::optional<QSqlQuery> consulta;
        QSqlQuery& q = FExecutaNaConexao(ConexaoAtiva(),
                                         QStringLiteral("select trim(rdb$field_name) from rdb$relation_fields "
                                                        "where rdb$relation_name = ? order by rdb$field_position"),
                                         {TableName.trimmed().toUpper()}, consulta);
        while (q.next())
            m_colunasTabela << q.value(0).toString();
        if (m_colunasTabela.isEmpty())
            throw Exception(QStringLiteral("Tabela '%1' não encontrada").arg(TableName));
    }
    return m_colunasTabela;
}

QStringList TQuery::CamposChave()
{
    // A non-empty KeyFields always wins and is split on each call. Otherwise the primary key
    // columns are read once, in index order, and kept in m_chave. A table without a primary key
    // raises Exception.
    if (!KeyFields.trimmed().isEmpty())
        return SeparaCampos(KeyFields);
    if (m_chave.isEmpty()) {
        std::optional<QSqlQuery> consulta;
        QSqlQuery& q = FExecutaNaConexao(
            ConexaoAtiva(),
            QStringLiteral("select trim(s.rdb$field_name) from rdb$relation_constraints c "
                           "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
                           "where c.rdb$relation_name = ? and c.rdb$constraint_type = 'PRIMARY KEY' "
                           "order by s.rdb$field_position"),
            {TableName.trimmed().toUpper()}, consulta);
        while (q.next())
            m_chave << q.value(0).toString();
        if (m_chave.isEmpty())
            throw Exception(QStringLiteral("A tabela '%1' não tem chave para gravação").arg(TableName));
    }
    return m_chave;
}

void TQuery::AplicaPendente(const Pendente& p)
{
    const QStringList colunas = ColunasDaTabela();
    // Columns of the dataset that belong to the table, by position in the row.
    QVector<QPair<QString, int>> mapeadas;
    // Dataset fields that are not table columns (computed or joined ones) are left out, so they
    // never reach the statement.
    for (const QString& col : colunas)
        if (TField* f = FindField(col))
            mapeadas.append({col, f->Index()});
    if (mapeadas.isEmpty())
        throw Exception(QStringLiteral("Nenhum campo do conjunto de dados pertence à tabela '%1'").arg(TableName));

    QStringList condicoes;
    QVariantList valoresChave;
    // Key conditions use the row as it was before the edit. A null key value becomes "is null" and
    // takes no parameter. Example: key A;B with original A=5 and B null gives "A = ? and B is
    // null" with key values [5].
    if (p.tipo != Pendente::Inclusao) {
        for (const QString& k : CamposChave()) {
            TField& f = FieldByName(k);
            const QVariant v = p.original.value(f.Index());
            if (v.isNull()) {
                condicoes << k + QStringLiteral(" is null");
            } else {
                condicoes << k + QStringLiteral(" = ?");
                valoresChave << v;
            }
        }
    }

    QString texto;
    QVariantList valores;
    QStringList colunasValores; // the column of each value written, in order
    switch (p.tipo) {
    case Pendente::Inclusao: {
        QStringList cols, marcas;
        for (const auto& [col, idx] : mapeadas) {
            // Null values are left out of the insert, so their columns take the table default.
            if (p.nova.value(idx).isNull())
                continue; // let the column default apply
            cols << col;
            colunasValores << col;
            marcas << QStringLiteral("?");
            valores << p.nova.value(idx);
        }
        // When every mapped value is null, the first mapped column gets an explicit null so that
        // the insert still names a column.
        if (cols.isEmpty()) {
            cols << mapeadas.first().first;
            marcas << QStringLiteral("?");
            valores << QVariant();
        }
        texto = QStringLiteral("insert into %1 (%2) values (%3)").arg(TableName, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        break;
    }
    case Pendente::Alteracao: {
        QStringList sets;
        for (const auto& [col, idx] : mapeadas) {
            const QVariant a = p.original.value(idx), b = p.nova.value(idx);
            // Skipped when both values are null, or when both are non-null and equal; only changed
            // columns are written. With no change at all, no statement is sent.
            if (a.isNull() == b.isNull() && (a.isNull() || a == b))
                continue;
            sets << col + QStringLiteral(" = ?");
            colunasValores << col;
            valores << b;
        }
        if (sets.isEmpty())
            return;
        texto = QStringLiteral("update %1 set %2 where %3").arg(TableName, sets.join(QStringLiteral(", ")), condicoes.join(QStringLiteral(" and ")));
        // Key values go after the SET values, matching the order of the "?" markers in "set ...
        // where ...".
        valores << valoresChave;
        break;
    }
    case Pendente::Exclusao:
        texto = QStringLiteral("delete from %1 where %2").arg(TableName, condicoes.join(QStringLiteral(" and ")));
        valores = valoresChave;
        break;
    }
    std::optional<QSqlQuery> comando;
    QSqlQuery* executado = nullptr;
    try {
        // A database error is rethrown through FErroComColuna, given the written columns with
        // their values in matching order.
        executado = &FExecutaNaConexao(ConexaoAtiva(), texto, valores, comando);
    } catch (const EDatabaseError& e) {
        // The engine does not say which column was too short.
        throw FErroComColuna(e, ConexaoAtiva(), TableName, colunasValores, valores);
    }
    QSqlQuery& q = *executado;
    // For an update or delete, zero affected rows means no row still carries the original key
    // values; this raises EDatabaseError.
    if (p.tipo != Pendente::Inclusao && q.numRowsAffected() == 0)
        throw EDatabaseError(QStringLiteral("Registro não encontrado ou alterado por outro usuário (tabela %1)").arg(TableName));
}

void TQuery::GravaLinha(bool inclusao, const QVector<QVariant>& original, const QVector<QVariant>& nova)
{
    // Without TableName nothing reaches the database. With CachedUpdates the change is queued;
    // otherwise it is written now, and any error reaches the caller of Post.
    if (TableName.trimmed().isEmpty())
        return; // a plain query keeps edits in memory only
    Pendente p{inclusao ? Pendente::Inclusao : Pendente::Alteracao, original, nova};
    if (CachedUpdates)
        m_pendentes.append(p);
    else
        AplicaPendente(p);
}

void TQuery::ApagaLinha(const QVector<QVariant>& original)
{
    // Same rule as GravaLinha: an empty TableName writes nothing. The deletion carries only the
    // original row, which is needed for its key.
    if (TableName.trimmed().isEmpty())
        return;
    Pendente p{Pendente::Exclusao, original, {}};
    if (CachedUpdates)
        m_pendentes.append(p);
    else
        AplicaPendente(p);
}

void TQuery::ApplyUpdates()
{
    // Posts the row being edited first, so that it joins the queue.
    if (GetState() == State::Edit || GetState() == State::Insert)
        Post();
    // Changes are applied in the order they were made. Each is removed only after it succeeds, so
    // on an error the failed change and the ones after it stay queued, and a later ApplyUpdates
    // resumes there.
    while (!m_pendentes.isEmpty()) {
        AplicaPendente(m_pendentes.first());
        m_pendentes.removeFirst();
    }
}

void TQuery::CancelUpdates()
{
    // The edit in progress is dropped, then the queue. An open dataset is closed and reopened so
    // that its rows are read again from the server, without the dropped changes.
    if (GetState() == State::Edit || GetState() == State::Insert)
        Cancel();
    const bool estavaAberto = Active();
    m_pendentes.clear();
    if (estavaAberto) {
        Close();
        Open();
    }
}
