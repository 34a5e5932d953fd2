// The Firebird driver: binding the values of a statement's parameters, blobs included.
#include "core/db/FirebirdInterno.h"

// Fills the input descriptor from valores in order, parameter i taking valores[i], and missing
// values bind NULL. Blob parameters are written into tr, so the binding belongs to that
// transaction. Returns false, with the error set, at the first value that cannot be bound.
bool TResultadoFirebird::Vincula(const QList<QVariant>& valores, isc_tr_handle* tr)
{
    XSQLDA* x = m_entrada.Da();
    for (int i = 0; i < m_entrada.Quantidade(); ++i) {
        // The text case below rewrites sqltype, sqllen and sqldata, so this runs before any value
        // is written.
        m_entrada.Restaura(i);
        XSQLVAR& v = x->sqlvar[i];
        const QVariant* valor = i < valores.size() ? &valores[i] : nullptr;
        if (!valor || ValorNulo(*valor)) {
            v.sqltype |= 1;
            *v.sqlind = -1;
            continue;
        }
        *v.sqlind = 0;
        char* b = v.sqldata;
        switch (v.sqltype & ~1) {
        case SQL_TEXT:
        case SQL_VARYING: {
            // Sent as it is, whatever the size: the engine judges the length
            // against the column's and reports a string right truncation.
            const QByteArray utf8 = valor->toString().toUtf8();
            if (utf8.size() > 32765) {
                setLastError(QSqlError(QStringLiteral("Unable to execute query"),
                                       QStringLiteral("string right truncation - parameter %1 has %2 bytes")
                                           .arg(i + 1)
                                           .arg(utf8.size()),
                                       QSqlError::StatementError));
                return false;
            }
            // sqldata will point into m_textos[i], so these bytes must outlive the execution. They
            // are laid out as a native short length followed by the UTF-8 text.
            QByteArray& t = m_textos[size_t(i)];
            t.resize(utf8.size() + qsizetype(sizeof(short)));
            const short n = short(utf8.size());
            std::memcpy(t.data(), &n, sizeof n);
            std::memcpy(t.data() + sizeof n, utf8.constData(), size_t(utf8.size()));
            // The type becomes VARYING whatever it was declared as, keeping the nullable bit.
            v.sqltype = short(SQL_VARYING | (v.sqltype & 1));
            // An empty string still declares a length of 1 while its prefix says 0.
            v.sqllen = std::max<short>(n, 1);
            v.sqldata = t.data();
            break;
        }
        case SQL_SHORT: {
            const short n = short(Escalado(*valor, v.sqlscale));
            std::memcpy(b, &n, sizeof n);
            break;
        }
        case SQL_LONG: {
            const ISC_LONG n = ISC_LONG(Escalado(*valor, v.sqlscale));
            std::memcpy(b, &n, sizeof n);
            break;
        }
        case SQL_INT64: {
            const ISC_INT64 n = Escalado(*valor, v.sqlscale);
            std::memcpy(b, &n, sizeof n);
            break;
        }
        case SQL_FLOAT: {
            const float f = float(valor->toDouble());
            std::memcpy(b, &f, sizeof f);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            const double f = valor->toDouble();
            std::memcpy(b, &f, sizeof f);
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime dt = valor->toDateTime();
            ISC_TIMESTAMP ts;
            ts.timestamp_date = DataParaBanco(dt.date());
            ts.timestamp_time = HoraParaBanco(dt.time());
            std::memcpy(b, &ts, sizeof ts);
            break;
        }
        case SQL_TYPE_DATE: {
            const ISC_DATE d = DataParaBanco(valor->toDate());
            std::memcpy(b, &d, sizeof d);
            break;
        }
        case SQL_TYPE_TIME: {
            const ISC_TIME t = HoraParaBanco(valor->toTime());
            std::memcpy(b, &t, sizeof t);
            break;
        }
        // The blob is created and filled at once, and its id is written into the parameter's data.
        case SQL_BLOB:
            if (!GravaBlob(reinterpret_cast<ISC_QUAD*>(b), valor->toByteArray(), tr))
                return false;
            break;
        case SQL_BOOLEAN:
            *b = valor->toBool() ? 1 : 0;
            break;
        // Nothing to write; the indicator already says not null.
        case SQL_NULL:
            break;
        default:
            // A type we do not write (arrays): sent as NULL.
            v.sqltype |= 1;
            *v.sqlind = -1;
            break;
        }
    }
    return true;
}

// Creates a blob in tr, writes dados into it in pieces of at most kTrechoBlob bytes and leaves its
// id in *id. An empty array gives an empty blob, since the loop does not run.
bool TResultadoFirebird::GravaBlob(ISC_QUAD* id, const QByteArray& dados, isc_tr_handle* tr)
{
    isc_blob_handle blob = 0;
    isc_create_blob2(m_status, &m_drv->db, tr, &blob, id, 0, nullptr);
    if (Falhou(m_status)) {
        setLastError(ErroStatus("Unable to create BLOB", m_status, QSqlError::StatementError));
        return false;
    }
    for (qsizetype feito = 0; feito < dados.size();) {
        const unsigned short n = static_cast<unsigned short>(std::min<qsizetype>(dados.size() - feito, kTrechoBlob));
        isc_put_segment(m_status, &blob, n, dados.constData() + feito);
        if (Falhou(m_status)) {
            setLastError(ErroStatus("Unable to write BLOB", m_status, QSqlError::StatementError));
            ISC_STATUS_ARRAY st;
            // Cancelling with a scratch status discards the partial blob and keeps the write error
            // in m_status.
            isc_cancel_blob(st, &blob);
            return false;
        }
        feito += n;
    }
    // Closing can itself fail, so its status is checked like the writes.
    isc_close_blob(m_status, &blob);
    if (Falhou(m_status)) {
        setLastError(ErroStatus("Unable to write BLOB", m_status, QSqlError::StatementError));
        return false;
    }
    return true;
}
