#include "fiscal/sintegra/ConsultaSintegra.h"

#include "core/db/Query.h"

#include <QDateTime>
#include <QHash>

namespace Sintegra {

std::unique_ptr<TQuery> Abre(TConexao* conexao, const QString& sql, const QVariantList& valores, bool unidirecional)
{
    auto q = std::make_unique<TQuery>();
    q->SetConnection(conexao);
    q->Unidirecional = unidirecional;
    q->SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q->Params().Items(i).SetValue(valores[i]);
    q->Open();
    return q;
}

struct TConsultasPreparadas::TDados {
    QHash<QString, std::shared_ptr<TQuery>> consultas;
};

TConsultasPreparadas::TConsultasPreparadas() : m_d(std::make_unique<TDados>()) {}

TConsultasPreparadas::~TConsultasPreparadas() = default;

TQuery* TConsultasPreparadas::Abre(TConexao* conexao, const QString& sql, const QVariantList& valores, bool unidirecional)
{
    const QString chave = QString::number(quintptr(conexao)) + QLatin1Char('|') + sql;
    std::shared_ptr<TQuery>& q = m_d->consultas[chave];
    if (!q) {
        q = std::make_shared<TQuery>();
        q->SetConnection(conexao);
        q->SQL().SetText(sql);
    } else {
        q->Close();
    }
    q->Unidirecional = unidirecional;
    for (int i = 0; i < valores.size(); ++i)
        q->Params().Items(i).SetValue(valores[i]);
    q->Open();
    return q.get();
}

void TConsultasPreparadas::Limpa()
{
    for (const std::shared_ptr<TQuery>& q : std::as_const(m_d->consultas))
        q->Close();
    m_d->consultas.clear();
}

TField& TCampos::operator()(const char* nome)
{
    TField*& f = m_campos[nome];
    if (!f)
        f = &m_q.FieldByName(QLatin1String(nome));
    return *f;
}

QVariant DataParam(const QDate& data) { return QDateTime(data, QTime(0, 0)); }

QDate Data(const QString& ddmmaaaa) { return QDate::fromString(ddmmaaaa.trimmed(), QStringLiteral("dd/MM/yyyy")); }

} // namespace Sintegra
