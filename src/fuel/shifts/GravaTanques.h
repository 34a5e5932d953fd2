#pragma once

#include <QString>

#include <functional>

class TConexao;
class TTable;

// The rules of the tanks' register that reach other tables: the tank's
// fuel, its movements, and the grade rows a tank is (GRADE, PRODGRADE and
// PRODUTO.GRADE), written with their integration and log rows inside the
// register's own transaction. Values are always bound.
class TGravaTanques
{
public:
    TGravaTanques(TConexao* conexao, const QString& codEmpresa, bool usarLog)
        : m_conexao(conexao), m_codEmpresa(codEmpresa), m_usarLog(usarLog)
    {
    }

    bool ProdutoExiste(const QString& codProd) const;
    QString GrupoProduto(const QString& codProd) const;
    QString DescricaoProduto(const QString& codProd) const;
    // Sales, the stock ledger, nozzles, dips and closings all name the tank.
    bool TemMovimentos(const QString& codProd, const QString& codTanque) const;

    // After the tank's row is written: its grade, the product's link to
    // it (the old fuel's link goes unless another branch's tank of that
    // code holds it) and the product's grade flag.
    void GravaGrade(bool inclusao, const QString& codTanque, const QString& descricao, const QString& codProd,
                    const QString& produtoAnterior) const;
    // Before the tank's row is deleted: the grade rows go while no tank of
    // another branch has that code.
    void ExcluiGrade(const QString& codTanque, const QString& codProd) const;
    void GravaLog(const QString& tabela, const QString& chave, const QString& acao) const;

    // The listing's lines, one per tank of the table (from its first row),
    // column by column: code, description, active, nozzles, capacity,
    // maximum and minimum litres, SEF code, product.
    using TColunaLista = std::function<void(const QString& texto, int coluna, bool fimLinha)>;
    void EscreveLista(TTable& t, const TColunaLista& coluna) const;

private:
    TConexao* m_conexao;
    QString m_codEmpresa;
    bool m_usarLog;
};
