// The Firebird driver: preparing and running a statement, and the rows it changed.
#include "core/db/FirebirdInterno.h"

#include <QSqlField>

bool TResultadoFirebird::prepare(const QString& sql)
{
    // Starting over commits and releases the previous statement, its cursor and this result's own
    // transaction, so a result can be prepared again with new text.
    Limpa();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    if (!m_drv || !m_drv->db)
        return false;
    // Preparing writes nothing, whatever the statement.
    isc_tr_handle* tr = Transacao(true);
    if (!tr)
        return false;
    // On any failed step, drops the half-built statement and both descriptors. This result's own
    // transaction is rolled back only when the connection has no transaction open.
    auto falha = [this](const char* etapa) {
        setLastError(ErroStatus(etapa, m_status, QSqlError::StatementError));
        if (m_stmt) {
            ISC_STATUS_ARRAY st;
            isc_dsql_free_statement(st, &m_stmt, DSQL_drop);
            m_stmt = 0;
        }
        m_entrada.Limpa();
        m_saida.Limpa();
        if (!m_drv->trans)
            EncerraLocal(false);
        return false;
    };
    isc_dsql_allocate_statement(m_status, &m_drv->db, &m_stmt);
    if (Falhou(m_status))
        return falha("Could not allocate statement");
    const QByteArray texto = sql.toUtf8();
    // The output descriptor starts with room for 32 columns. For a statement of 40 columns,
    // prepare reports sqld 40 above sqln 32, so Reserva(40) and a second describe fill it at the
    // exact size. Parameters follow the same steps, starting from 16.
    m_saida.Reserva(32);
    g_preparos.fetch_add(1, std::memory_order_relaxed);
    isc_dsql_prepare(m_status, tr, &m_stmt, 0, texto.constData(), kDialeto, m_saida.Da());
    if (Falhou(m_status))
        return falha("Could not prepare statement");
    if (!m_saida.Cabe()) {
        m_saida.Reserva(m_saida.Da()->sqld);
        isc_dsql_describe(m_status, &m_stmt, kDialeto, m_saida.Da());
        if (Falhou(m_status))
            return falha("Could not describe statement");
    }
    // Must follow the final describe, since Aloca sizes each buffer from the described types and
    // lengths.
    m_saida.Aloca();
    m_entrada.Reserva(16);
    isc_dsql_describe_bind(m_status, &m_stmt, kDialeto, m_entrada.Da());
    if (Falhou(m_status))
        return falha("Could not describe input statement");
    if (!m_entrada.Cabe()) {
        m_entrada.Reserva(m_entrada.Da()->sqld);
        isc_dsql_describe_bind(m_status, &m_stmt, kDialeto, m_entrada.Da());
        if (Falhou(m_status))
            return falha("Could not describe input statement");
    }
    m_entrada.Aloca();
    // One slot per parameter, kept beside the input descriptor for Vincula.
    m_textos.assign(size_t(m_entrada.Quantidade()), QByteArray());

    // The reply holds the item byte, then a two-byte little-endian length at info+1, then a value
    // of that length at info+3.
    char item = isc_info_sql_stmt_type;
    char info[16] = {};
    isc_dsql_sql_info(m_status, &m_stmt, 1, &item, sizeof info, info);
    if (Falhou(m_status))
        return falha("Could not get query info");
    const short n = short(isc_vax_integer(info + 1, 2));
    m_tipo = int(isc_vax_integer(info + 3, n));
    // EXECUTE PROCEDURE counts as a select, so record() returns its columns and fetch accepts it.
    setSelect(m_tipo == isc_info_sql_stmt_select || m_tipo == isc_info_sql_stmt_select_for_upd
              || m_tipo == isc_info_sql_stmt_exec_procedure);
    MontaRegistro();
    return true;
}

void TResultadoFirebird::MontaRegistro()
{
    m_registro.clear();
    const XSQLDA* x = m_saida.Da();
    for (int i = 0; i < x->sqld; ++i) {
        const XSQLVAR& v = x->sqlvar[i];
        QSqlField f(QString::fromUtf8(v.aliasname, v.aliasname_length).simplified(), QMetaType(TipoQt(v)),
                    QString::fromUtf8(v.relname, v.relname_length));
        f.setLength(v.sqllen);
        // A scaled numeric reports its decimal places as precision: scale -2 gives 2. A low bit of
        // 0 in sqltype marks a column that cannot hold null.
        f.setPrecision(v.sqlscale < 0 ? -v.sqlscale : 0);
        f.setRequiredStatus((v.sqltype & 1) == 0 ? QSqlField::Required : QSqlField::Optional);
        f.setSqlType(v.sqltype);
        m_registro.append(f);
    }
}

bool TResultadoFirebird::exec()
{
    if (!m_stmt || !m_drv || !m_drv->db)
        return false;
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    FechaCursor();
    m_linhas.clear();
    // A scrollable result keeps every fetched row in m_linhas, so it can go back; a forward-only
    // one keeps just the current row.
    m_guardaLinhas = !isForwardOnly();

    const QList<QVariant>& valores = boundValues();
    // Only more values than parameters is refused here; fewer values pass this check.
    if (valores.size() > m_entrada.Quantidade()) {
        setLastError(QSqlError(QStringLiteral("Unable to execute query"),
                               QStringLiteral("Parameter count mismatch: expected %1, got %2")
                                   .arg(m_entrada.Quantidade())
                                   .arg(valores.size()),
                               QSqlError::StatementError));
        return false;
    }
    // A select without blob parameters may share the grouped reads' transaction; any other
    // statement gets the connection's transaction or this result's own.
    isc_tr_handle* tr = Transacao(SoLeitura());
    if (!tr)
        return false;
    const bool procedimento = m_tipo == isc_info_sql_stmt_exec_procedure;
    // Only a procedure with output columns gets an output area, which isc_dsql_execute2 fills in
    // the same call.
    XSQLDA* saida = procedimento && m_saida.Quantidade() > 0 ? m_saida.Da() : nullptr;
    // Each attempt binds again against tr, which may differ from the transaction of the attempt
    // before.
    for (int tentativa = 0;; ++tentativa) {
        if (!Vincula(valores, tr)) {
            if (tr == &m_local)
                EncerraLocal(false);
            return false;
        }
        const auto inicio = std::chrono::steady_clock::now();
        g_execucoes.fetch_add(1, std::memory_order_relaxed);
        if (procedimento)
            isc_dsql_execute2(m_status, tr, &m_stmt, kDialeto, m_entrada.Da(), saida);
        else
            isc_dsql_execute(m_status, tr, &m_stmt, kDialeto, m_entrada.Da());
        if (!Falhou(m_status))
            break;
        if (Reexecuta(tentativa, tr, inicio))
            continue;
        // A select that writes (through a procedure) runs again in a
        // transaction of its own.
        if (NaLeitura(tr) && EscritaEmLeitura(m_status)) {
            // After this switch, NaLeitura is false, so a second read-only error is not retried
            // this way.
            tr = Transacao(false);
            if (!tr)
                return false;
            continue;
        }
        setLastError(ErroStatus("Unable to execute query", m_status, QSqlError::UnknownError));
        // Only this result's own transaction is rolled back; the connection's transaction and the
        // grouped reads' one stay open.
        if (tr == &m_local)
            EncerraLocal(false);
        return false;
    }

    if (procedimento) {
        // The output row came with the execution: read it (blobs too) while
        // the transaction lives.
        if (saida) {
            if (!Decodifica(m_linha, tr)) {
                if (tr == &m_local)
                    EncerraLocal(false);
                return false;
            }
            m_linhaProcedimento = true;
        }
        // A statement that opens no cursor commits this result's own transaction at once. If that
        // commit fails, exec fails with the error set by EncerraLocal.
        if (tr == &m_local && !EncerraLocal(true))
            return false;
    } else if (isSelect()) {
        // The cursor's transaction stays open until FechaCursor. Counting the cursor in
        // cursoresLeitura keeps the grouped reads' transaction from ending under it.
        m_cursorAberto = true;
        m_transCursor = tr;
        m_lidas = 0;
        if (NaLeitura(tr))
            ++m_drv->cursoresLeitura;
    } else if (tr == &m_local && !EncerraLocal(true)) {
        return false;
    }
    setActive(true);
    return true;
}

int TResultadoFirebird::numRowsAffected()
{
    if (!m_stmt)
        return -1;
    char contador;
    bool soma = false;
    // Statement types not listed here, such as DDL, have no count and give -1.
    switch (m_tipo) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
        contador = isc_info_req_select_count;
        break;
    case isc_info_sql_stmt_update:
        contador = isc_info_req_update_count;
        break;
    case isc_info_sql_stmt_delete:
        contador = isc_info_req_delete_count;
        break;
    case isc_info_sql_stmt_insert:
        contador = isc_info_req_insert_count;
        break;
    case isc_info_sql_stmt_exec_procedure:
        contador = 0;
        soma = true;
        break;
    default:
        return -1;
    }
    char item = isc_info_sql_records;
    char info[64] = {};
    // A status array of its own, so a failure here leaves m_status as it was.
    ISC_STATUS_ARRAY st;
    isc_dsql_sql_info(st, &m_stmt, 1, &item, sizeof info, info);
    if (Falhou(st) || info[0] != isc_info_sql_records)
        return -1;
    int resultado = -1;
    // Items start at info+3, past the item byte and its two-byte length. Each item is a type byte,
    // a two-byte length and a value, read until isc_info_end or the end of the buffer.
    for (const char* p = info + 3; p < info + sizeof info && *p != isc_info_end;) {
        const char tipo = *p++;
        const short tamanho = short(isc_vax_integer(p, 2));
        p += 2;
        const int valor = int(isc_vax_integer(p, tamanho));
        p += tamanho;
        // A procedure's count is the sum of the rows inserted, updated and deleted: counts of 2, 3
        // and 0 give 5. resultado stays -1 when none of the three is reported. Any other statement
        // returns its own count at the first match.
        if (soma) {
            if (tipo == isc_info_req_insert_count || tipo == isc_info_req_update_count
                || tipo == isc_info_req_delete_count)
                resultado = std::max(resultado, 0) + valor;
        } else if (tipo == contador) {
            return valor;
        }
    }
    return resultado;
}
