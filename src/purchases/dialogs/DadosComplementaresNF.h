#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TConexao;

// An entered invoice as the complement dialog receives it.
struct TChaveNotaEntrada {
    QString NumeroNf;
    QString CodEmpresa;
    QString CodFornec;
};

// Key of a stored complement.
struct TChaveComplDadosNF {
    QString CodEmpresa;
    QString CodFornec;
    QString NumeroNf;
    QString ProdMat;
};

// Fiscal data of a utility invoice (energy, communication, gas, water,
// transport) that a goods invoice does not carry. The two integer columns
// are held as text.
class TCompDadosNF
{
public:
    QString CodEmpresa() const { return m_codEmpresa; }
    QString CodFornec() const { return m_codFornec; }
    QString NumeroNf() const { return m_numeroNf; }
    QString ProdMat() const { return m_prodMat; }
    double AliqIcms() const { return m_aliqIcms; }
    QString ClasseConsumo() const { return m_classeConsumo; }
    QString TipoLigacao() const { return m_tipoLigacao; }
    QString GrupoTensao() const { return m_grupoTensao; }
    QString TipoAssinante() const { return m_tipoAssinante; }

    void SetCodEmpresa(const QString& v) { m_codEmpresa = v; }
    void SetCodFornec(const QString& v) { m_codFornec = v; }
    void SetNumeroNf(const QString& v) { m_numeroNf = v; }
    void SetProdMat(const QString& v) { m_prodMat = v; }
    void SetAliqIcms(double v) { m_aliqIcms = v; }
    void SetClasseConsumo(const QString& v) { m_classeConsumo = v; }
    void SetTipoLigacao(const QString& v) { m_tipoLigacao = v; }
    void SetGrupoTensao(const QString& v) { m_grupoTensao = v; }
    void SetTipoAssinante(const QString& v) { m_tipoAssinante = v; }

    TChaveComplDadosNF Chave() const { return {m_codEmpresa, m_codFornec, m_numeroNf, m_prodMat}; }

private:
    QString m_codEmpresa, m_codFornec, m_numeroNf, m_prodMat;
    double m_aliqIcms = 0;
    QString m_classeConsumo, m_tipoLigacao, m_grupoTensao, m_tipoAssinante;
};

// The page of the complement dialog a model asks for: 0 energy ("06"),
// 1 and 2 communication ("21", "22"), 3 gas ("28"), 4 water ("29"), 5 the
// models with the ICMS rate alone; -1 for a model that needs no complement.
int FPaginaCompDadosNF(const QString& modelo);

// NFENTRCCOMPL rows. It opens no transaction: the caller's one covers it,
// and database errors go up to the caller.
class TCompDadosNFDAO
{
public:
    explicit TCompDadosNFDAO(TConexao* conexao) : m_conexao(conexao) {}
    void PExclui(const TChaveComplDadosNF& chave);
    void PInclui(const TCompDadosNF& dados);
    // No stored row: the object is left as it is.
    void PCarrega(TCompDadosNF& dados, const TChaveComplDadosNF& chave);
    // A SPED code table (its name fixed by the caller, never typed): code and
    // description, trimmed, by code.
    QList<QPair<QString, QString>> FCodigosSped(const QString& tabela) const;
    // The model stored in the invoice's header (NFENTRC for goods, NFENTRCMAT
    // for materials), trimmed; empty when none.
    QString FModeloGravado(const TChaveNotaEntrada& chave, bool produtos) const;
    // The complement stored for the invoice (`dados` gives its key) when its
    // header holds `modelo` (a base without the materials header holds
    // none); false, and `dados` as it was, otherwise.
    bool FCarregaDoModelo(TCompDadosNF& dados, const TChaveNotaEntrada& chave, bool produtos, const QString& modelo);

private:
    TConexao* m_conexao;
};
