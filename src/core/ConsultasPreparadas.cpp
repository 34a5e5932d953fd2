/*
 * Caches one query per caller key. The first Abre under a key creates the query and sets its SQL;
 * later calls keep that text and only rebind values by position and reopen.
 */
#include "core/ConsultasPreparadas.h"

#include "core/db/QueryBdeDbExpress.h"

TConsultasPreparadas::TConsultasPreparadas(TConexao* conexao) : m_conexao(conexao) {}
TConsultasPreparadas::~TConsultasPreparadas() = default;
TConsultasPreparadas::TConsultasPreparadas(TConsultasPreparadas&&) noexcept = default;
TConsultasPreparadas& TConsultasPreparadas::operator=(TConsultasPreparadas&&) noexcept = default;

TQueryBdeDbExpress& TConsultasPreparadas::Abre(int chave, const QString& sql, const QVariantList& valores)
{
    std::unique_ptr<TQueryBdeDbExpress>& q = m_consultas[chave];
    if (!q) {
        q = std::make_unique<TQueryBdeDbExpress>(m_conexao);
        q->SQL().SetText(sql);
    }
    // Closing first lets an already open query take the new values.
    q->Close();
    for (int i = 0; i < valores.size(); ++i)
        q->Params().Items(i).SetValue(valores[i]);
    q->Open();
    return *q;
}
