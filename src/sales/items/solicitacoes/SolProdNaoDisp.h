#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

class QObject;
class TConexao;
class TQueryBdeDbExpress;

// A request for a product that was not available (header).
class TClassSolicitacaoProduto
{
public:
    int NumSolicitacao = 0;
    QDate Data;
    QString CodEmpresa;
    QString CodVendedor;
    QString Observacao;
    QString CodCliente;
    QString NomeCliente;
    QString TelCliente;
    QString CelCliente;
    QString EmailCliente;
    QString Status;
};

// One product of a request.
class TClassItensSolicitacao
{
public:
    int NumSolicitacao = 0;
    QString CodProd;
    QString Descricao;
    QString CodGrade;
    double QtdeSol = 0;
    double PrecoAtual = 0;
    QString UnidadeSaida; // read from PRODUTO, not stored
};

class TClassVendedores
{
public:
    QString CodVendedor;
    QString Nome;
};

class TClassGrade
{
public:
    QString CodGrade;
    QString CodProd;
    QString Grade;
};

// Owning lists of the classes above.
template <class T>
class TColSolicitacao
{
public:
    int Count() const { return int(m_itens.size()); }
    T& GetItem(int indice) const { return *m_itens.at(size_t(indice)); }
    T& Add(std::unique_ptr<T> item)
    {
        m_itens.push_back(std::move(item));
        return *m_itens.back();
    }
    void Delete(int indice) { m_itens.erase(m_itens.begin() + indice); }
    void Clear() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<T>> m_itens;
};
using TColItens = TColSolicitacao<TClassItensSolicitacao>;
using TColVendedores = TColSolicitacao<TClassVendedores>;
using TColGrade = TColSolicitacao<TClassGrade>;

struct TChaveSolicitacaoProduto {
    int NumSolicitacao = 0;
    QString CodEmpresa;
};

struct TDadosCliente {
    QString Nome, Fone, Celular, Email, PrefixCelular;
};

struct TDadosProdutoSolicitado {
    QString CodProd;
    QString Descricao;
    int Grade = 0;
    double Preco = 0;
    QString UnidadeSaida;
};

// Reads and writes the requests (SOL_PROD_IND_C and SOL_PROD_IND_I) on the
// connection given. Every value is bound.
class TClassSolProdNaoDispDAO
{
public:
    explicit TClassSolProdNaoDispDAO(QObject* conexao);
    ~TClassSolProdNaoDispDAO();

    TDadosCliente FDadosCliente(const QString& codCliente);
    TDadosProdutoSolicitado FDadosProduto(const QString& codProd);
    // The next request number, from the request generator (never below the
    // highest number in the table), so that two stations never share one.
    int FProximaSolicitacao();
    void PIniciaTransacao();
    void PConfirmaTransacao();
    void PDesfazTransacao();
    void PIncluiSolicitacao(const TClassSolicitacaoProduto& s);
    // Changes the request of that number and branch.
    void PAlteraSolicitacao(const TClassSolicitacaoProduto& s);
    void PExcluiSolicitacao(const TChaveSolicitacaoProduto& chave);
    void PIncluiItem(const TClassItensSolicitacao& item);
    void PExcluiItens(int numSolicitacao);
    // Number 0 when the request is not in that branch.
    std::unique_ptr<TClassSolicitacaoProduto> FCarregaSolicitacao(const TChaveSolicitacaoProduto& chave);
    std::unique_ptr<TColItens> FCarregaItens(int numSolicitacao);
    QString FUnidadeSaida(const QString& codProd);
    std::unique_ptr<TColVendedores> FListaVendedores();
    std::unique_ptr<TColGrade> FListaGrades(const QString& codProd);

private:
    QObject* m_conexao;
    std::unique_ptr<TQueryBdeDbExpress> m_query;
};
