#pragma once

// Stock reservations as the sales screen uses them: a reservation taken into
// a sale (marked with the sale's number, its items "BAIXADO"), released again
// when the sale is cancelled, and the reservation a quote made, deleted when
// a sale from that quote lowers the stock and rebuilt when that sale is
// cancelled. Every write runs inside the caller's transaction.

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <functional>

class TConexao;

struct TItemReservaPdv {
    QString CodProd;
    QString CodGrade = QStringLiteral("0000");
    double Quantidade = 0;
    double Preco = 0;
    bool Baixado = false;
};

struct TReservaPdv {
    QString CodEmpresa, CodReserva, CodOrc, CodCliente, NomeCliente, CodVendedor, Usuario, CodPedido;
    QDate DataReserva;
    QVector<TItemReservaPdv> Itens;
    bool FAlgumItemBaixado() const;
};

// A statement with its parameters, in the order of their markers.
struct TSqlReserva {
    QString Sql;
    QVariantList Parametros;
};

class TReservasPdv
{
public:
    explicit TReservasPdv(TConexao* conexao) : m_conexao(conexao) {}

    // "SELECT * FROM RESERVASC" with one condition per non-empty argument.
    static TSqlReserva FMontaSqlReservaC(const QString& empresa, const QString& reserva, const QString& pedido,
                                         const QString& orcamento);
    // "SELECT * FROM RESERVASI" with one condition per non-empty argument.
    static TSqlReserva FMontaSqlReservaI(const QString& reserva, const QString& produto, const QString& grade,
                                         const QString& empresa = QString());
    // The reservation code as kept: the digits typed, 8 characters.
    static QString FCodigoReserva(const QString& digitado);

    // The reservation of the branch with its customer's name and items;
    // false when it does not exist.
    bool FLocalizaReserva(const QString& empresa, const QString& codigo, TReservaPdv& reserva);

    // The reservation taken into the sale: header gets the sale's number,
    // every item BAIXADO "S".
    void PMarcaReservaImportada(const QString& empresa, const QString& codigo, const QString& pedido);
    // Cancelling the sale: the reservation it took goes back to open.
    void PLiberaReservaPedido(const QString& empresa, const QString& pedido);
    // Deletes every reservation the quote made in the branch (items, then header).
    void PExcluiReservaOrc(const QString& empresa, const QString& orcamento);
    // Cancelling a sale from a quote that reserves its goods (ORCCABE
    // GERARESERVA "S"): the quote's reservation is made again under a new
    // code. With disponivel set, an item the stock no longer covers raises.
    using TEstoqueDisponivel = std::function<double(const QString& produto, const QString& grade)>;
    void PRestauraReservaOrcamento(const QString& empresa, const QString& orcamento, const QString& usuario,
                                   const TEstoqueDisponivel& disponivel);
    // The reservations of the branch with an item not yet taken (code, day
    // and customer's name filled), by customer name.
    QVector<TReservaPdv> FReservasAbertas(const QString& empresa);
    // The next reservation code: the largest one plus 1 (1 when none).
    int FProximaReserva();

private:
    TConexao* m_conexao;
};
