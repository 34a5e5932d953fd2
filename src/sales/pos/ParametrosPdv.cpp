/*
 * Builds one query per parameter table at construction, opens them in Abre and reopens ParaFat and
 * ParamEcf in ReabreAoMostrar, then serves columns of the current row as trimmed text through the
 * per-table readers. Parampdv and ParamEcf are filtered by the logged-in branch's code, bound each
 * time they are opened. Abre must run before any reader returns anything but empty. ParaInt stays
 * closed unless the integration log is on.
 */
#include "sales/pos/ParametrosPdv.h"

#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/entidades/Parametros.h"

namespace {

// A closed dataset, an empty one or a column the table lacks all read as an empty string rather
// than failing, so a blank value and a missing column look alike here; Tem tells them apart.
QString Coluna(TQuery& q, const QString& coluna)
{
    if (!q.Active() || q.IsEmpty())
        return QString();
    TField* f = q.FindField(coluna);
    return f ? f->AsString().trimmed() : QString();
}

// A closed query reports every column as absent, even one its table has.
bool Tem(TQuery& q, const QString& coluna) { return q.Active() && q.FindField(coluna) != nullptr; }

void Abre(TQuery& q)
{
    // Closing first makes Open run the query again, so a dataset that is already open picks up
    // rows changed since its last opening.
    q.Close();
    q.Open();
}

} // namespace

TParametrosPdv::TParametrosPdv(TConexao* conexao) : m_conexao(conexao)
{
    // Each query is only prepared here (named, bound to the shared connection, given its SQL);
    // nothing runs until Abre.
    auto cria = [conexao](const QString& nome, const QString& sql) {
        auto q = std::make_unique<TQuery>();
        q->setObjectName(nome);
        q->SetConnection(conexao);
        q->SQL().SetText(sql);
        return q;
    };
    m_paraFat = cria(QStringLiteral("ParaFat"), Entidades::ParaFat::SqlLinhas());
    m_paraCad = cria(QStringLiteral("ParaCad"), Entidades::ParaCad::SqlLinhas());
    m_paraPdv = cria(QStringLiteral("ParaPdv"), Entidades::ParaPdv::SqlLinhas());
    m_paraTlm = cria(QStringLiteral("ParaTlm"), Entidades::ParaTlm::SqlLinhas());
    m_parampdv = cria(QStringLiteral("Parampdv"), Entidades::ParaMPdv::SqlLinhaPorCodEmpresa());
    m_paramEcf = cria(QStringLiteral("ParamEcf"), QStringLiteral("SELECT * FROM PARAMECF WHERE CODEMPRESA =:PCODEMPRESA"));
    m_paraPesq = cria(QStringLiteral("ParaPesq"), Entidades::ParaPesq::SqlLinhas());
    m_paraInt = cria(QStringLiteral("ParaInt"), QStringLiteral("Select * From ParaInt"));
}

TParametrosPdv::~TParametrosPdv() = default;

void TParametrosPdv::Abre()
{
    ::Abre(*m_paraFat);
    ::Abre(*m_paraCad);
    ::Abre(*m_paraPdv);
    ::Abre(*m_paraTlm);
    // Opened by hand rather than through ::Abre because the branch code has to be bound between
    // Close and Open.
    m_parampdv->Close();
    m_parampdv->ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(LoginContext().CodEmpresa);
    m_parampdv->Open();
    ::Abre(*m_paraPesq);
    // Left closed otherwise, so every Int read returns empty.
    if (LoginContext().UsarInteg)
        ::Abre(*m_paraInt);
    // This also runs ParaFat a second time and is where ParamEcf is first opened.
    ReabreAoMostrar();
}

void TParametrosPdv::ReabreAoMostrar()
{
    ::Abre(*m_paraFat);
    m_paramEcf->Close();
    m_paramEcf->ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(LoginContext().CodEmpresa);
    m_paramEcf->Open();
}

// Every reader goes through Coluna, so each returns empty before Abre or when its table has no
// row.
QString TParametrosPdv::Fat(const QString& c) const { return Coluna(*m_paraFat, c); }
QString TParametrosPdv::Cad(const QString& c) const { return Coluna(*m_paraCad, c); }
QString TParametrosPdv::Pdv(const QString& c) const { return Coluna(*m_paraPdv, c); }
QString TParametrosPdv::Tlm(const QString& c) const { return Coluna(*m_paraTlm, c); }
QString TParametrosPdv::MPdv(const QString& c) const { return Coluna(*m_parampdv, c); }
QString TParametrosPdv::Ecf(const QString& c) const { return Coluna(*m_paramEcf, c); }
QString TParametrosPdv::Pesq(const QString& c) const { return Coluna(*m_paraPesq, c); }
QString TParametrosPdv::Int(const QString& c) const { return Coluna(*m_paraInt, c); }
bool TParametrosPdv::FatTem(const QString& c) const { return Tem(*m_paraFat, c); }
bool TParametrosPdv::TlmTem(const QString& c) const { return Tem(*m_paraTlm, c); }
bool TParametrosPdv::CadTem(const QString& c) const { return Tem(*m_paraCad, c); }
