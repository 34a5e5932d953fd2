#include "core/db/Query.h"

#include "core/Excecoes.h"
#include "core/db/Comando.h"
#include "core/db/LinhasCompactas.h"

#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <optional>

namespace {

constexpr int kSqlText = 452; // Firebird's type code of CHAR columns

TFieldType TipoDoQt(const QSqlField& campo)
{
    switch (campo.metaType().id()) {
    case QMetaType::QString:
        return TFieldType::String;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
        return TFieldType::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TFieldType::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return TFieldType::Float;
    case QMetaType::QDate:
        return TFieldType::Date;
    case QMetaType::QTime:
        return TFieldType::Time;
    case QMetaType::QDateTime:
        return TFieldType::DateTime;
    case QMetaType::Bool:
        return TFieldType::Boolean;
    case QMetaType::QByteArray:
        return TFieldType::Blob;
    default:
        return TFieldType::Unknown;
    }
}

} // namespace

// ---------------------------------------------------------------- TQuery

TQuery::TQuery(QObject* dono) : TDataSet(dono)
{
    m_sql.AoMudar = [this] {
        if (Active())
            Close();
        ReconstroiParametros();
    };
}

void TQuery::ReconstroiParametros()
{
    // New list from the text; values of names kept are carried over.
    QStringList nomes;
    const QString texto = TextoSelect();
    m_sqlPosicional = ParamCheck ? FConverteParametros(texto, nomes) : texto;
    TParams novos;
    QSet<QString> copiados;
    for (const QString& n : std::as_const(nomes)) {
        auto p = std::make_unique<TParam>(n);
        const QString chave = n.toUpper();
        if (!copiados.contains(chave)) {
            if (TParam* velho = m_params.FindParam(n))
                p->SetValue(velho->Value());
            copiados.insert(chave);
        }
        novos.Add(std::move(p));
    }
    m_params = std::move(novos);
}

TParam& TQuery::ParamByName(const QString& nome)
{
    return m_params.ParamByName(nome);
}

TConexao* TQuery::ConexaoAtiva() const
{
    TConexao* c = Connection();
    if (!c)
        throw Exception(QStringLiteral("Conexão não informada para o conjunto de dados %1").arg(objectName()));
    if (!c->Connected())
        c->AbreSeFechada();
    return c;
}

void TQuery::AbreDados(QVector<DefCampo>& campos, QList<QVector<QVariant>>& linhas)
{
    TConexao* c = ConexaoAtiva();
    const QString texto = TextoSelect();
    QString posicional = texto;
    if (ParamCheck) {
        QStringList nomes;
        posicional = FConverteParametros(texto, nomes);
        if (nomes.size() != m_params.Count())
            ReconstroiParametros();
    }
    std::optional<QSqlQuery> aberto;
    // A buffered read with parameters runs the statement this dataset keeps
    // prepared; a forward-only read keeps its statement as the open cursor:
    // inside a transaction, with parameters, the one the connection keeps
    // for the text (a look-up repeated for each item of a document is
    // prepared once), held until the cursor closes.
    const bool comParametros = ParamCheck && m_params.Count() > 0;
    const bool reusa = !Unidirecional && comParametros;
    std::shared_ptr<QSqlQuery> guardado = Unidirecional && comParametros ? c->ComandoPreparado(posicional) : nullptr;
    if (guardado)
        PExecutaComando(*guardado, m_params.Valores());
    QSqlQuery& q = guardado ? *guardado
                   : reusa  ? ExecutaPreparado(c, posicional)
                            : FExecutaNaConexao(c, posicional, m_params.Valores(), aberto);
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    campos.reserve(n);
    m_colunasChar.assign(size_t(n), false);
    for (int i = 0; i < n; ++i) {
        const QSqlField f = rec.field(i);
        campos.append({f.name(), TipoDoQt(f), f.length() > 0 ? f.length() : 0});
        m_colunasChar[size_t(i)] = f.typeID() == kSqlText;
    }
    m_linhasAfetadas = 0;
    if (Unidirecional) {
        // Only the first row now; the statement stays open for Next.
        QVector<QVariant> linha(n);
        if (guardado) {
            // The connection's statement, held: letting it go closes the
            // cursor, and the connection hands it out again.
            QSqlQuery* comando = guardado.get();
            m_cursorVivo = std::shared_ptr<QSqlQuery>(comando, [dono = std::move(guardado)](QSqlQuery* cursor) {
                if (cursor->isActive())
                    cursor->finish();
            });
        } else {
            m_cursorVivo = std::make_shared<QSqlQuery>(std::move(q));
        }
        if (BuscaProxima(linha))
            linhas.append(std::move(linha));
        return;
    }
    // Our driver hands the rows over packed, read into values only as the
    // fields are read; another driver fills the list value by value.
    std::optional<TLinhasCompactas> compactas = FLeLinhasCompactas(q);
    if (!compactas) {
        while (q.next()) {
            QVector<QVariant> linha(n);
            for (int i = 0; i < n; ++i)
                linha[i] = LeValor(q, i);
            linhas.append(std::move(linha));
        }
    }
    const QSqlError erro = q.lastError();
    if (reusa)
        q.finish();
    if (erro.isValid())
        PLancaErroBanco(erro);
    if (compactas && compactas->Quantidade() > 0) {
        const int quantidade = compactas->Quantidade();
        const QVector<QVariant> marcador =
            FMarcadorCompacto(std::make_shared<const TLinhasCompactas>(std::move(*compactas)));
        linhas = QList<QVector<QVariant>>(quantidade, marcador);
    }
}

QSqlQuery& TQuery::ExecutaPreparado(TConexao* c, const QString& texto)
{
    const QList<QVariant> valores = m_params.Valores();
    if (m_preparado && m_textoPreparado == texto && m_conexaoPreparada == c
        && m_geracaoPreparada == c->GeracaoEsquema()) {
        // A statement the connection let go of (closed, reopened) fails
        // here: it is then prepared again below.
        for (int i = 0; i < valores.size(); ++i)
            m_preparado->bindValue(i, valores[i]);
        if (m_preparado->exec())
            return *m_preparado;
    }
    // Inside a transaction a dataset made for one read (a look-up per item
    // of a document) runs the statement the connection keeps for the text,
    // prepared by the first such read of the transaction. The rows are all
    // read before the statement can run again.
    if (const std::shared_ptr<QSqlQuery> guardado = c->ComandoPreparado(texto)) {
        PExecutaComando(*guardado, valores);
        return *guardado;
    }
    m_preparado.reset();
    auto q = std::make_unique<QSqlQuery>(c->Db());
    q->setForwardOnly(true);
    PExecutaPreparado(*q, texto, valores);
    m_preparado = std::move(q);
    m_textoPreparado = texto;
    m_conexaoPreparada = c;
    m_geracaoPreparada = c->GeracaoEsquema();
    return *m_preparado;
}

QVariant TQuery::LeValor(const QSqlQuery& q, int i) const
{
    QVariant v = q.value(i);
    // Fixed-width text comes back padded to its byte length by the driver
    // (four bytes a character in UTF8): trailing blanks of CHAR columns
    // carry no meaning in the database, so they are dropped.
    if (m_colunasChar[size_t(i)] && !v.isNull()) {
        QString t = v.toString();
        int fim = int(t.size());
        while (fim > 0 && t.at(fim - 1) == QLatin1Char(' '))
            --fim;
        if (fim != t.size()) {
            t.truncate(fim);
            v = t;
        }
    }
    return v;
}

bool TQuery::BuscaProxima(QVector<QVariant>& linha)
{
    if (!m_cursorVivo)
        return false;
    if (!m_cursorVivo->next()) {
        const QSqlError erro = m_cursorVivo->lastError();
        m_cursorVivo.reset();
        if (erro.isValid())
            PLancaErroBanco(erro);
        return false;
    }
    const int n = int(linha.size());
    for (int i = 0; i < n; ++i)
        linha[i] = LeValor(*m_cursorVivo, i);
    return true;
}

void TQuery::FechaDados()
{
    m_cursorVivo.reset();
}

void TQuery::ExecSQL()
{
    Close();
    TConexao* c = ConexaoAtiva();
    std::optional<QSqlQuery> avulso;
    QSqlQuery* executado = nullptr;
    if (ParamCheck) {
        // A statement with parameters is reused inside a transaction.
        executado = &FExecutaNaConexao(c, m_sqlPosicional, m_params.Valores(), avulso, m_params.Count() > 0);
    } else {
        c->MudouEsquema();
        avulso.emplace(c->Db());
        avulso->setForwardOnly(true);
        PExecutaDireto(*avulso, m_sql.Text());
        executado = &*avulso;
    }
    QSqlQuery& q = *executado;
    m_linhasAfetadas = q.numRowsAffected();
    // EXECUTE PROCEDURE and "RETURNING" give back one row: store it in the
    // output parameters of the same name, if any.
    if (q.isSelect() && q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            if (TParam* p = m_params.FindParam(rec.fieldName(i)))
                p->SetValue(q.value(i));
    }
}

TConexao* TQueryBde::Connection() const
{
    if (TConexao* c = TQuery::Connection())
        return c;
    return DatabaseName.isEmpty() ? nullptr : FLocalizaConexao(DatabaseName);
}

void TTable::SetWhere(const QString& condicao)
{
    if (Active())
        Close();
    m_where = condicao;
    ReconstroiParametros();
}

void TTable::SetOrderBy(const QString& ordem)
{
    if (Active())
        Close();
    m_orderBy = ordem;
}

QString TTable::TextoSelect() const
{
    QString t = QStringLiteral("select * from ") + TableName;
    if (!m_where.trimmed().isEmpty())
        t += QStringLiteral(" where ") + m_where;
    if (!m_orderBy.trimmed().isEmpty())
        t += QStringLiteral(" order by ") + m_orderBy;
    return t;
}
