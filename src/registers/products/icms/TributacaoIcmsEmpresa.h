#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

class TConexao;
class TQueryBdeDbExpress;

// A product's ICMS data in one branch (TRIBUTACAOICMSEMPRESA), with the
// branch name and the classification's NBM for display.
class TIcmsPorEmpresa
{
public:
    QString CodEmpresa;
    QString CodProd;
    double AliqIcms = 0;
    double BaseIcms = 0;
    double AliqIcmsEcf = 0;
    QString Substrib; // "S" or "N"
    QString CodClasFis;
    QString NomeEmpresa;
    QString CodNbm;

    void SetCodEmpresa(const QString& v) { CodEmpresa = v; }
    void SetCodProd(const QString& v) { CodProd = v; }
    void SetAliqIcms(double v) { AliqIcms = v; }
    void SetBaseIcms(double v) { BaseIcms = v; }
    void SetAliqIcmsEcf(double v) { AliqIcmsEcf = v; }
    void SetSubstrib(const QString& v) { Substrib = v; }
    void SetCodClasFis(const QString& v) { CodClasFis = v; }
    void SetNomeEmpresa(const QString& v) { NomeEmpresa = v; }
    void SetCodNbm(const QString& v) { CodNbm = v; }
};

// The per-branch rows of one product; the list owns its items.
class TColTributIcmsEmpresa
{
public:
    int Count() const { return int(m_itens.size()); }
    TIcmsPorEmpresa& Items(int i) { return m_itens.at(size_t(i)); }
    const TIcmsPorEmpresa& Items(int i) const { return m_itens.at(size_t(i)); }
    TIcmsPorEmpresa& Adiciona() { return m_itens.emplace_back(); }
    void PLimpa() { m_itens.clear(); }
    // The rows kept by the product register, one map of CODEMPRESA,
    // ALIQICMS, BASEICMS, ALIQICMSECF, SUBSTRIB and CODCLASFIS a branch,
    // as a list of the product codProd, and back.
    static TColTributIcmsEmpresa DeLinhas(const QList<QVariantMap>& linhas, const QString& codProd);
    QList<QVariantMap> Linhas() const;

private:
    std::vector<TIcmsPorEmpresa> m_itens;
};

// Reads and writes a product's per-branch rows on the connection given. It
// starts no transaction: the caller's covers its statements.
class TTributIcmsEmpresaDao
{
public:
    explicit TTributIcmsEmpresaDao(TConexao* conexao);
    ~TTributIcmsEmpresaDao();

    // The product's rows (an empty list when it has none); the caller owns it.
    std::unique_ptr<TColTributIcmsEmpresa> FCarrega(const QString& codProd);
    void PExclui(const QString& codProd);
    // Replaces the product's rows by the list, every row under codProd.
    void PGrava(const TColTributIcmsEmpresa& lista, const QString& codProd);

private:
    TConexao* m_conexao;
    std::unique_ptr<TQueryBdeDbExpress> m_query;
};

// The look-ups of the per-branch ICMS screen: the branches and the fiscal
// classifications offered, and their checks.
class TConsultasIcmsProdutoEmpresa
{
public:
    explicit TConsultasIcmsProdutoEmpresa(TConexao* conexao) : m_conexao(conexao) {}

    void AbreFiliais(TQueryBdeDbExpress& q) const;
    void AbreClassificacoes(TQueryBdeDbExpress& q) const;
    bool ExisteFilial(const QString& codEmpresa) const;
    bool ExisteClassificacao(const QString& codClasFis) const;

private:
    TConexao* m_conexao;
};
