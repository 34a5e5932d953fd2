// The Firebird driver: reading a result's rows, one by one or packed, and its blobs.
#include "core/db/FirebirdInterno.h"

// Reads the whole blob named by id, within transaction tr, into a QByteArray. Any failure records
// the error and returns an invalid QVariant. An empty blob still returns a valid empty array, so
// callers can tell the two apart.
QVariant TResultadoFirebird::LeBlob(ISC_QUAD id, isc_tr_handle* tr)
{
    isc_blob_handle blob = 0;
    isc_open_blob2(m_status, &m_drv->db, tr, &blob, &id, 0, nullptr);
    if (Falhou(m_status)) {
        setLastError(ErroStatus("Unable to open BLOB", m_status, QSqlError::StatementError));
        return QVariant();
    }
    QByteArray dados;
    // Size known beforehand: one allocation.
    char item = isc_info_blob_total_length;
    char info[32] = {};
    // The info reply holds the item code, a two-byte little-endian length, then a value of that
    // length. The size is used only when the reply echoes the requested item; otherwise reading
    // goes on without a reservation.
    if (isc_blob_info(m_status, &blob, 1, &item, sizeof info, info) == 0 && info[0] == item) {
        const short n = short(isc_vax_integer(info + 1, 2));
        const ISC_LONG total = isc_vax_integer(info + 3, n);
        if (total > 0)
            dados.reserve(total);
    }
    qsizetype lido = 0;
    // The buffer grows one chunk at a time ahead of the write position, so each segment lands
    // directly at dados.data() + lido; the final resize drops the unused tail.
    for (;;) {
        if (dados.size() < lido + kTrechoBlob)
            dados.resize(lido + kTrechoBlob);
        unsigned short n = 0;
        const ISC_STATUS r = isc_get_segment(m_status, &blob, &n, kTrechoBlob - 1, dados.data() + lido);
        // isc_segment means only part of a segment fit in the buffer. It is counted like a full
        // segment because the next call returns the rest.
        if (r == 0 || m_status[1] == isc_segment) {
            lido += n;
            continue;
        }
        // Reaching the end of the blob's segments is the only way out of the loop that keeps the
        // data.
        if (m_status[1] == isc_segstr_eof)
            break;
        setLastError(ErroStatus("Unable to read BLOB", m_status, QSqlError::StatementError));
        // A scratch status array for the close keeps the read error in m_status.
        ISC_STATUS_ARRAY st;
        isc_close_blob(st, &blob);
        return QVariant();
    }
    dados.resize(lido);
    isc_close_blob(m_status, &blob);
    return dados;
}

// Turns the current fetched output row into one QVariant per output column. A blob read failure
// stops with false, leaving the columns already filled in linha.
bool TResultadoFirebird::Decodifica(QVector<QVariant>& linha, isc_tr_handle* tr)
{
    const XSQLDA* x = m_saida.Da();
    const int n = x->sqld;
    linha.resize(n);
    for (int i = 0; i < n; ++i) {
        const XSQLVAR& v = x->sqlvar[i];
        // Bit 0 of sqltype marks a nullable column, and a negative indicator means NULL. The value
        // is then a null of the column's Qt type rather than an invalid QVariant.
        if ((v.sqltype & 1) && *v.sqlind < 0) {
            linha[i] = QVariant(QMetaType(TipoQt(v)));
            continue;
        }
        const char* b = v.sqldata;
        switch (v.sqltype & ~1) {
        // A VARYING value is a native short byte length followed by that many UTF-8 bytes.
        case SQL_VARYING: {
            short tamanho;
            std::memcpy(&tamanho, b, sizeof tamanho);
            linha[i] = QString::fromUtf8(b + sizeof tamanho, tamanho);
            break;
        }
        case SQL_TEXT: {
            // CHAR comes padded to its size in bytes (four a character in
            // UTF8): the value keeps its declared number of characters.
            QString s = QString::fromUtf8(b, v.sqllen);
            const int conjunto = v.sqlsubtype & 0xFF;
            const int porCaractere = conjunto == 4 ? 4 : conjunto == 3 ? 3 : 1;
            // Example: a CHAR(3) with subtype 4 has sqllen 12, so "abc" plus nine pad blanks is
            // cut back to its three characters, while "a  " keeps its own two blanks because it is
            // already at three.
            const qsizetype caracteres = v.sqllen / porCaractere;
            qsizetype fim = s.size();
            while (fim > caracteres && s.at(fim - 1) == QLatin1Char(' '))
                --fim;
            if (fim != s.size())
                s.truncate(fim);
            linha[i] = std::move(s);
            break;
        }
        case SQL_SHORT: {
            short k;
            std::memcpy(&k, b, sizeof k);
            // Columns with a negative scale become doubles via Potencia10; unscaled ones stay
            // integers.
            linha[i] = v.sqlscale < 0 ? QVariant(double(k) / Potencia10(v.sqlscale)) : QVariant(int(k));
            break;
        }
        case SQL_LONG: {
            ISC_LONG k;
            std::memcpy(&k, b, sizeof k);
            linha[i] = v.sqlscale < 0 ? QVariant(double(k) / Potencia10(v.sqlscale)) : QVariant(int(k));
            break;
        }
        case SQL_INT64: {
            ISC_INT64 k;
            std::memcpy(&k, b, sizeof k);
            linha[i] = v.sqlscale < 0 ? QVariant(double(k) / Potencia10(v.sqlscale)) : QVariant(qint64(k));
            break;
        }
        case SQL_FLOAT: {
            float f;
            std::memcpy(&f, b, sizeof f);
            linha[i] = double(f);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double f;
            std::memcpy(&f, b, sizeof f);
            linha[i] = f;
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, b, sizeof ts);
            linha[i] = QDateTime(DataDoBanco(ts.timestamp_date), HoraDoBanco(ts.timestamp_time));
            break;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE d;
            std::memcpy(&d, b, sizeof d);
            linha[i] = DataDoBanco(d);
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME t;
            std::memcpy(&t, b, sizeof t);
            linha[i] = HoraDoBanco(t);
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, b, sizeof id);
            // tr must be the transaction the row was fetched in, since the blob id is opened
            // through it.
            QVariant blob = LeBlob(id, tr);
            if (!blob.isValid())
                return false;
            linha[i] = std::move(blob);
            break;
        }
        case SQL_BOOLEAN:
            linha[i] = bool(*b != 0);
            break;
        // Types without a case give an invalid QVariant.
        default:
            linha[i] = QVariant();
            break;
        }
    }
    return true;
}

// Gives the next row: first a row held in m_linha, delivered once, then rows fetched from the
// cursor. Returns false at the end of the rows or on an error; a decoding failure also closes the
// cursor.
bool TResultadoFirebird::LeProxima(QVector<QVariant>& linha)
{
    if (m_linhaProcedimento) {
        m_linhaProcedimento = false;
        // linha may be m_linha itself, in which case there is nothing to copy.
        if (&linha != &m_linha)
            linha = m_linha;
        return true;
    }
    if (!BuscaNoCursor())
        return false;
    if (!Decodifica(linha, m_transCursor)) {
        FechaCursor();
        return false;
    }
    return true;
}

// Drains every remaining row into destino, which must have been built with as many columns as the
// output. It ends positioned after the last row and returns false only when an error was recorded.
bool TResultadoFirebird::LeCompactas(TLinhasCompactas& destino)
{
    const XSQLDA* x = m_saida.Da();
    const int n = x->sqld;
    if (destino.Colunas() != n) {
        setLastError(QSqlError(QStringLiteral("Unable to fetch rows"), QStringLiteral("column count mismatch"),
                               QSqlError::StatementError));
        return false;
    }
    if (m_linhaProcedimento) {
        m_linhaProcedimento = false;
        destino.IniciaLinha();
        // Null columns are skipped so their presence bit stays clear, which is how the store reads
        // a null.
        for (int i = 0; i < n; ++i)
            if (!m_linha.at(i).isNull())
                destino.Variante(i, m_linha.at(i));
    }
    while (BuscaNoCursor()) {
        destino.IniciaLinha();
        if (!Compacta(destino, m_transCursor)) {
            FechaCursor();
            return false;
        }
    }
    setAt(QSql::AfterLastRow);
    // BuscaNoCursor returns false both at the end and on failure, so only the recorded error tells
    // them apart.
    return !lastError().isValid();
}

// Describes each output column for a TLinhasCompactas: its storage kind, its Qt type for nulls
// and, for texts, the byte length that bounds the room IniciaLinha reserves per row. With no
// output descriptor the list is empty.
QVector<TLinhasCompactas::Coluna> TResultadoFirebird::ColunasCompactas() const
{
    using T = TLinhasCompactas::Tipo;
    QVector<TLinhasCompactas::Coluna> colunas;
    const XSQLDA* x = m_saida.Da();
    for (int i = 0; x && i < x->sqld; ++i) {
        const XSQLVAR& v = x->sqlvar[i];
        // Blobs and any unlisted type stay Variante and are kept as QVariant beside the packed
        // rows.
        T tipo = T::Variante;
        switch (v.sqltype & ~1) {
        case SQL_VARYING:
        case SQL_TEXT:
            tipo = T::Texto;
            break;
        case SQL_SHORT:
        case SQL_LONG:
            tipo = v.sqlscale < 0 ? T::Real : T::Inteiro;
            break;
        case SQL_INT64:
            tipo = v.sqlscale < 0 ? T::Real : T::Inteiro64;
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            tipo = T::Real;
            break;
        case SQL_TIMESTAMP:
            tipo = T::DataHora;
            break;
        case SQL_TYPE_DATE:
            tipo = T::Data;
            break;
        case SQL_TYPE_TIME:
            tipo = T::Hora;
            break;
        case SQL_BOOLEAN:
            tipo = T::Logico;
            break;
        default:
            break;
        }
        colunas.append({tipo, QMetaType(TipoQt(v)), tipo == T::Texto ? int(v.sqllen) : 0});
    }
    return colunas;
}

// Packs the current fetched row into the row that destino has just opened with IniciaLinha. Nulls
// are skipped, leaving their bit clear.
bool TResultadoFirebird::Compacta(TLinhasCompactas& destino, isc_tr_handle* tr)
{
    // The same values as Decodifica gives, except that CHAR loses all its
    // trailing blanks (the dataset drops them anyway).
    const XSQLDA* x = m_saida.Da();
    const int n = x->sqld;
    for (int i = 0; i < n; ++i) {
        const XSQLVAR& v = x->sqlvar[i];
        if ((v.sqltype & 1) && *v.sqlind < 0)
            continue;
        const char* b = v.sqldata;
        switch (v.sqltype & ~1) {
        case SQL_VARYING: {
            short tamanho;
            std::memcpy(&tamanho, b, sizeof tamanho);
            destino.Texto(i, b + sizeof tamanho, tamanho);
            break;
        }
        case SQL_TEXT: {
            // Example: a CHAR(5) holding "ab" followed by three blanks is stored as the two bytes
            // "ab".
            qsizetype fim = v.sqllen;
            while (fim > 0 && b[fim - 1] == ' ')
                --fim;
            destino.Texto(i, b, fim);
            break;
        }
        case SQL_SHORT:
            CompactaInteiro(destino, i, LeCru<short>(b), v.sqlscale);
            break;
        case SQL_LONG:
            CompactaInteiro(destino, i, LeCru<ISC_LONG>(b), v.sqlscale);
            break;
        case SQL_INT64:
            CompactaInteiro(destino, i, LeCru<ISC_INT64>(b), v.sqlscale);
            break;
        case SQL_FLOAT: {
            float f;
            std::memcpy(&f, b, sizeof f);
            destino.Real(i, double(f));
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double f;
            std::memcpy(&f, b, sizeof f);
            destino.Real(i, f);
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, b, sizeof ts);
            // ISC_TIME counts ten-thousandths of a second, so dividing by 10 gives milliseconds.
            // The day count is shifted by kDiaZero into the Julian day the store expects.
            destino.DataHora(i, qint64(ts.timestamp_date) + kDiaZero, int(ts.timestamp_time / 10));
            break;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE d;
            std::memcpy(&d, b, sizeof d);
            destino.Data(i, qint64(d) + kDiaZero);
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME t;
            std::memcpy(&t, b, sizeof t);
            destino.Hora(i, int(t / 10));
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, b, sizeof id);
            QVariant blob = LeBlob(id, tr);
            if (!blob.isValid())
                return false;
            destino.Variante(i, std::move(blob));
            break;
        }
        case SQL_BOOLEAN:
            destino.Logico(i, *b != 0);
            break;
        default:
            destino.Variante(i, QVariant());
            break;
        }
    }
    return true;
}

// Fetches the next row into the output buffers and returns true for a row. At the end or on
// failure it closes the cursor and returns false. m_lidas counts rows delivered, and recovery is
// attempted only before the first one.
bool TResultadoFirebird::BuscaNoCursor()
{
    if (!m_cursorAberto)
        return false;
    for (int tentativa = 0;; ++tentativa) {
        // Only a failure on the first row is retried: the clock is read for
        // that row alone.
        const auto inicio = m_lidas == 0 ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
        const ISC_STATUS r = isc_dsql_fetch(m_status, &m_stmt, kDialeto, m_saida.Da());
        // The code takes 100 as the end of rows.
        if (r == 100) {
            FechaCursor();
            return false;
        }
        if (!Falhou(m_status))
            break;
        // A selectable procedure that writes as it is read, met in the
        // grouped reads' transaction: before its first row nothing was
        // written, so it runs again in a transaction of its own.
        if (m_lidas == 0 && NaLeitura(m_transCursor) && EscritaEmLeitura(m_status)) {
            // The cursor is closed and removed from the grouped-read count before a transaction of
            // its own is requested. This lets the shared read transaction end if no other cursor
            // uses it.
            ISC_STATUS_ARRAY st;
            isc_dsql_free_statement(st, &m_stmt, DSQL_close);
            --m_drv->cursoresLeitura;
            m_transCursor = nullptr;
            m_drv->EncerraLeituraSeLivre();
            isc_tr_handle* tr = Transacao(false);
            // Parameters are bound again in the new transaction because blob parameters are
            // created inside the transaction they are bound in.
            if (tr && Vincula(boundValues(), tr)) {
                g_execucoes.fetch_add(1, std::memory_order_relaxed);
                isc_dsql_execute(m_status, tr, &m_stmt, kDialeto, m_entrada.Da());
                m_transCursor = tr;
                // On success the loop fetches again, now from the re-executed statement.
                if (!Falhou(m_status))
                    continue;
                setLastError(ErroStatus("Unable to execute query", m_status, QSqlError::UnknownError));
            }
            m_cursorAberto = false;
            if (m_local)
                EncerraLocal(false);
            FechaCursor();
            return false;
        }
        // A selectable procedure writes as it is read: a conflict before the
        // first row is handled as on execution (the failed fetch undid its work).
        if (m_lidas == 0 && Reexecuta(tentativa, m_transCursor, inicio)) {
            // Reexecuta decides from the attempt number, the transaction and the first fetch's
            // start time whether to retry. The statement is then re-executed in the same
            // transaction.
            ISC_STATUS_ARRAY st;
            isc_dsql_free_statement(st, &m_stmt, DSQL_close);
            if (Vincula(boundValues(), m_transCursor)) {
                isc_dsql_execute(m_status, m_transCursor, &m_stmt, kDialeto, m_entrada.Da());
                if (!Falhou(m_status))
                    continue;
                setLastError(ErroStatus("Unable to execute query", m_status, QSqlError::UnknownError));
            }
            m_cursorAberto = false;
        } else {
            setLastError(ErroStatus("Could not fetch next item", m_status, QSqlError::StatementError));
        }
        // A cursor running in the statement's local transaction ends that transaction before
        // closing.
        if (m_transCursor == &m_local)
            EncerraLocal(false);
        FechaCursor();
        return false;
    }
    // Counted only for a row actually fetched.
    ++m_lidas;
    return true;
}
