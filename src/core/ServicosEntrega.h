#pragma once

// The delivery-control routines other libraries call without linking the
// sales printing library that owns them (the invoice cancellation, for
// one): that library installs them when the program registers its screens.
// Before that every entry is empty; FServicosEntregaInstalados tells.

#include <QString>
#include <functional>

class QObject;

struct TServicosEntrega {
    // PARAFAT.UtilizaControleEntrega is "S".
    std::function<bool()> UtilizaControleEntrega;
    // Releases the delivery of a document unless some row is already in
    // delivery (then false and nothing written); runs on the connection.
    std::function<bool(const QString& documento, const QString& tipo, const QString& codEmpresa, QObject* conexao)>
        BuscaIdEntregaC;
    // False when a delivery row of the invoice's orders is in a status other
    // than "03" and "05".
    std::function<bool(const QString& numNf, const QString& codEmpresa)> BuscaItensEntregaNF;
    // Clears the invoice number of the branch's delivery rows.
    std::function<void(const QString& numNf, const QString& codEmpresa, QObject* conexao)> LimpaNFEntrega;
};

void DefineServicosEntrega(const TServicosEntrega& servicos);
const TServicosEntrega& ServicosEntrega();
bool FServicosEntregaInstalados();
