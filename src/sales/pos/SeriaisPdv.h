#pragma once

// The serial numbers a sale or an order may take from the branch's stock
// (CONTSER): the free ones of a product and whether one typed is free.

#include <QDate>
#include <QList>
#include <QString>

class TConexao;

// The serial numbers of the product free in the branch's stock for the
// document (type and number), oldest entry first.
struct TSerialLivre {
    QString NumSerie;
    QDate Entrada;
};
QList<TSerialLivre> FSeriaisLivres(TConexao* conexao, const QString& codEmpresa, const QString& codProd,
                                   const QString& tipoPedido, const QString& pedido);
// The serial number is in the branch's stock, not blocked, and free or held
// for the document (type and number).
bool FSerialDisponivelPdv(TConexao* conexao, const QString& codEmpresa, const QString& codProd, const QString& tipoPedido,
                          const QString& pedido, const QString& serial);
// The product is registered and controls serial numbers (ControleSerie "S").
bool FControlaSeriePdv(TConexao* conexao, const QString& codProd);
// Why the serial numbers of the product cannot be chosen for the document
// (no quantity, no serial control, none or too few free); empty when they can.
QString FRecusaEscolhaSeriaisPdv(TConexao* conexao, const QString& codEmpresa, const QString& codProd,
                                 const QString& tipoPedido, const QString& pedido, int quantidade);
