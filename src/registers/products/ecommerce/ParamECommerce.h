#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TConexao;
class TQueryBdeDbExpress;

// Card agreements per operator and payment form: names "operator;form",
// values the agreement codes.
class TConveniosParamECommerce
{
public:
    QStringList Itens;  // "op;forma=convenio"
    int QtdeOperadoras = 0;
    int QtdeFormas = 0;
    void DefineConvenio(int operadora, int forma, const QString& convenio);
    QString Convenio(int operadora, int forma) const;
    void Limpa();
};

struct TFormaParamECommerce {
    int FormaPgto = 0;
    QString CodOperDentroEstado;
    QString CodOperForaEstado;
};

class TListaFormaParamECommerce
{
public:
    void AdicionaForma(int forma, const QString& dentro, const QString& fora);
    void Limpa() { m_itens.clear(); }
    int Count() const { return int(m_itens.size()); }
    const TFormaParamECommerce& Items(int i) const { return *m_itens.at(size_t(i)); }
    // The entry of a payment form, or nullptr.
    const TFormaParamECommerce* Forma(int forma) const;

private:
    std::vector<std::unique_ptr<TFormaParamECommerce>> m_itens;
};

// Delivery services, "code=description"; codes 0, 1 and 2 are fixed.
class TServicosEntregaParamECommerce
{
public:
    TServicosEntregaParamECommerce() { Limpa(); }
    QStringList Itens;
    // Raises Exception for a fixed code (below 3).
    void DefineServico(int codigo, const QString& descricao);
    void Limpa();
};

class TParamECommerce
{
public:
    bool ProdPaiFilho = false;
    bool UtilizaECom = false;
    QString FilialSincronizacao = QStringLiteral("00");
    QString CodOperDentroEstado;
    QString CodOperForaEstado;
    QString CaminhoRavePedido;
    TConveniosParamECommerce Convenios;
    TListaFormaParamECommerce Formas;
    TServicosEntregaParamECommerce ServicosEntrega;
    QStringList GruposNaoSincronizar;
};

// Reads the e-commerce settings (PARAECOM and its three lists).
class TDadosParamECommerce
{
public:
    explicit TDadosParamECommerce(TConexao* conexao) : m_conexao(conexao) {}
    std::unique_ptr<TParamECommerce> Carrega();
    // The settings, or the defaults (e-commerce unused) where they cannot
    // be read: no connection, or an installation without the tables.
    static std::unique_ptr<TParamECommerce> CarregaOuPadrao(TConexao* conexao);
    std::unique_ptr<TQueryBdeDbExpress> CriaConsulta(const QString& sql);

private:
    TConexao* m_conexao;
};
