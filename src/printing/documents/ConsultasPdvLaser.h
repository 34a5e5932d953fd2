#pragma once

// The reads of the order printed on the laser form: the order with its
// customer, terms and salesperson, its items, the receivables, the branch,
// and the settings the form obeys. Each opens the query given, its values
// bound in the order they appear in the statement.
#include <QString>
#include <QVariantList>

class TConexao;
class TQuery;

class TConsultasPdvLaser
{
public:
    explicit TConsultasPdvLaser(TConexao* conexao) : m_conexao(conexao) {}

    // The header; of that customer only when one is given.
    void AbrePedido(TQuery& q, const QString& codEmpresa, const QString& codPedido, const QString& tipoPedido,
                    const QString& codCliente) const;
    // One line per PEDIDOI row, by description.
    void AbreItens(TQuery& q, const QString& codEmpresa, const QString& codPedido, const QString& tipoPedido) const;
    // "Qtd. De Itens" of the sales-document layout.
    void AbreItensPorPagina(TQuery& q) const;
    void AbreDocumentos(TQuery& q, const QString& codEmpresa, const QString& codCliente, const QString& numDocOrig) const;
    void AbreFilial(TQuery& q, const QString& codEmpresa) const;
    void AbreMascaraTelefone(TQuery& q) const;
    void AbreValidade(TQuery& q, const QString& codPedido, const QString& tipoPedido, const QString& codEmpresa,
                      const QString& codCliente) const;
    // The credit the order's change became.
    void AbreCreditoTroco(TQuery& q, const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido,
                          const QString& codCliente) const;

    // PARAFAT.AltNumCop: whether the number of copies may be changed (so
    // too when the setting is missing or cannot be read).
    bool AlteraNumeroCopias() const;

private:
    void Abre(TQuery& q, const QString& sql, const QVariantList& valores) const;
    TConexao* m_conexao;
};
