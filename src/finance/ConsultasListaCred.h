#pragma once

#include <QDate>
#include <QString>

class TConexao;
class TQueryBdeDbExpress;

// What the customer-credit listing reads: the branches and customer typed,
// the credits of the chosen range, the balance before it and the items of
// each credit's order and of its exchange.
class TConsultasListaCred
{
public:
    explicit TConsultasListaCred(TConexao* conexao) : m_conexao(conexao) {}

    // The branch list (CODIGO, MOSTRA) for the code-and-name fields.
    static QString SqlFiliais();
    // PARACAD.ABRIRCOMBOFILIAIS is "S" (false where the column is missing).
    bool AbreListasDeFiliais() const;
    bool FilialExiste(const QString& empresa) const;
    QString PrimeiraFilial() const;
    QString UltimaFilial() const;
    bool ClienteExiste(const QString& cliente) const;
    QString NomeCliente(const QString& cliente) const;

    // The filter of the listing. Situacao: 0 paid off, 1 open, 2 both;
    // Ordem: 0 code, 1 name, 2 date, 3 document.
    struct TFiltro {
        QString Empresa1, Empresa2, Cliente;
        QDate Inicio, Fim;
        int Situacao = 2;
        int Ordem = 3;
        bool Sintetico = false;
    };
    // Opens the credits of the filter on q; true when there is any.
    bool AbreCreditos(TQueryBdeDbExpress& q, const TFiltro& filtro) const;
    // The customer's credits less write-offs before the start date.
    double SaldoAnterior(const QString& cliente, const QString& empresa1, const QString& empresa2,
                         const QDate& inicio) const;
    // Opens the items of the credit's order (by customer) on q.
    void AbreItensPedido(TQueryBdeDbExpress& q, const QString& empresa, const QString& tipo,
                         const QString& documento, const QString& cliente) const;
    // The exchange order of that order (empty without one).
    QString PedidoTroca(const QString& empresa, const QString& tipo, const QString& documento) const;
    // Opens the items of an exchange order on q.
    void AbreItensTroca(TQueryBdeDbExpress& q, const QString& empresa, const QString& tipo,
                        const QString& troca) const;

private:
    TConexao* m_conexao;
};
