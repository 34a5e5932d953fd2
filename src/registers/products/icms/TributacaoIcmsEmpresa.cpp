/*
 * Storage of the per-branch ICMS rows in TRIBUTACAOICMSEMPRESA, plus the look-ups of the editing
 * screen. TTributIcmsEmpresaDao reads a product's rows joined with the branch name and NBM, and
 * writes by deleting every row of the product and inserting the list again. TColTributIcmsEmpresa
 * converts to and from maps keyed by column name, which carry neither name nor NBM.
 */
#include "registers/products/icms/TributacaoIcmsEmpresa.h"

#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/ClassificacaoFiscal.h"
#include "core/entidades/Filial.h"

TTributIcmsEmpresaDao::TTributIcmsEmpresaDao(TConexao* conexao)
    : m_conexao(conexao), m_query(std::make_unique<TQueryBdeDbExpress>(conexao))
{
}

TTributIcmsEmpresaDao::~TTributIcmsEmpresaDao() = default;

TColTributIcmsEmpresa TColTributIcmsEmpresa::DeLinhas(const QList<QVariantMap>& linhas, const QString& codProd)
{
    TColTributIcmsEmpresa lista;
    for (const QVariantMap& l : linhas) {
        TIcmsPorEmpresa& i = lista.Adiciona();
        i.SetCodEmpresa(l.value(QStringLiteral("CODEMPRESA")).toString());
        i.SetCodProd(codProd);
        i.SetAliqIcms(l.value(QStringLiteral("ALIQICMS")).toDouble());
        i.SetBaseIcms(l.value(QStringLiteral("BASEICMS")).toDouble());
        i.SetAliqIcmsEcf(l.value(QStringLiteral("ALIQICMSECF")).toDouble());
        i.SetSubstrib(l.value(QStringLiteral("SUBSTRIB")).toString());
        i.SetCodClasFis(l.value(QStringLiteral("CODCLASFIS")).toString());
    }
    return lista;
}

QList<QVariantMap> TColTributIcmsEmpresa::Linhas() const
{
    QList<QVariantMap> linhas;
    for (const TIcmsPorEmpresa& i : m_itens)
        linhas << QVariantMap{{QStringLiteral("CODEMPRESA"), i.CodEmpresa},
                              {QStringLiteral("ALIQICMS"), i.AliqIcms},
                              {QStringLiteral("BASEICMS"), i.BaseIcms},
                              {QStringLiteral("ALIQICMSECF"), i.AliqIcmsEcf},
                              {QStringLiteral("SUBSTRIB"), i.Substrib},
                              {QStringLiteral("CODCLASFIS"), i.CodClasFis}};
    return linhas;
}

std::unique_ptr<TColTributIcmsEmpresa> TTributIcmsEmpresaDao::FCarrega(const QString& codProd)
{
    auto lista = std::make_unique<TColTributIcmsEmpresa>();
    // Loading uses its own query and leaves m_query as it was.
    TQueryBdeDbExpress q(m_conexao);
    // The inner join drops rows whose branch is no longer in Filiais; the left join keeps rows
    // without a classification, with no NBM.
    q.SQL().SetText(QStringLiteral(
        "select T.*, Filiais.NomeEmpresa, ClasFisc.CodNbm from TributacaoIcmsEmpresa T inner join Filiais on "
        "(Filiais.CodEmpresa = T.CodEmpresa) left join ClasFisc on (ClasFisc.CodClasFis = T.CodClasFis) "
        "Where T.CodProd = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        TIcmsPorEmpresa& i = lista->Adiciona();
        i.SetCodEmpresa(q.FieldByName(QStringLiteral("CODEMPRESA")).AsString());
        i.SetCodProd(codProd);
        i.SetAliqIcms(q.FieldByName(QStringLiteral("ALIQICMS")).AsFloat());
        i.SetBaseIcms(q.FieldByName(QStringLiteral("BASEICMS")).AsFloat());
        i.SetAliqIcmsEcf(q.FieldByName(QStringLiteral("ALIQICMSECF")).AsFloat());
        i.SetSubstrib(q.FieldByName(QStringLiteral("SUBSTRIB")).AsString());
        i.SetCodClasFis(q.FieldByName(QStringLiteral("CODCLASFIS")).AsString());
        i.SetNomeEmpresa(q.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString());
        i.SetCodNbm(q.FieldByName(QStringLiteral("CODNBM")).AsString());
    }
    return lista;
}

void TTributIcmsEmpresaDao::PExclui(const QString& codProd)
{
    m_query->SQL().SetText(QStringLiteral("delete from TributacaoIcmsEmpresa Where CodProd = :PCodProd"));
    m_query->ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    m_query->ExecSQL();
}

void TTributIcmsEmpresaDao::PGrava(const TColTributIcmsEmpresa& lista, const QString& codProd)
{
    // Delete then insert: an empty list leaves the product with no rows, and only the caller's
    // transaction ties the delete to the inserts.
    PExclui(codProd);
    m_query->SQL().SetText(QStringLiteral(
        "insert into tributacaoicmsempresa (CODEMPRESA, CODPROD, ALIQICMS, BASEICMS, ALIQICMSECF, SUBSTRIB, "
        "CODCLASFIS) values (:CODEMPRESA, :CODPROD, :ALIQICMS, :BASEICMS, :ALIQICMSECF, :SUBSTRIB, :CODCLASFIS)"));
    // The statement is set once and only the parameters change per row; every row is written under
    // codProd, not the item's CodProd.
    for (int n = 0; n < lista.Count(); ++n) {
        const TIcmsPorEmpresa& i = lista.Items(n);
        m_query->ParamByName(QStringLiteral("CODEMPRESA")).SetAsString(i.CodEmpresa);
        m_query->ParamByName(QStringLiteral("CODPROD")).SetAsString(codProd);
        m_query->ParamByName(QStringLiteral("ALIQICMS")).SetAsFloat(i.AliqIcms);
        m_query->ParamByName(QStringLiteral("BASEICMS")).SetAsFloat(i.BaseIcms);
        m_query->ParamByName(QStringLiteral("ALIQICMSECF")).SetAsFloat(i.AliqIcmsEcf);
        m_query->ParamByName(QStringLiteral("SUBSTRIB")).SetAsString(i.Substrib);
        m_query->ParamByName(QStringLiteral("CODCLASFIS")).SetAsString(i.CodClasFis);
        m_query->ExecSQL();
    }
}

// Leaves q open for the caller, which reads its rows.
void TConsultasIcmsProdutoEmpresa::AbreFiliais(TQueryBdeDbExpress& q) const
{
    q.SQL().SetText(QStringLiteral("Select CodEmpresa, NomeEmpresa from Filiais"));
    q.Open();
}

void TConsultasIcmsProdutoEmpresa::AbreClassificacoes(TQueryBdeDbExpress& q) const
{
    q.SQL().SetText(QStringLiteral("select CodClasFis, codnbm from ClasFisc"));
    q.Open();
}

bool TConsultasIcmsProdutoEmpresa::ExisteFilial(const QString& codEmpresa) const
{
    return Entidades::Filial::Existe(m_conexao, codEmpresa);
}

bool TConsultasIcmsProdutoEmpresa::ExisteClassificacao(const QString& codClasFis) const
{
    return Entidades::ClassificacaoFiscal::Existe(m_conexao, codClasFis);
}
