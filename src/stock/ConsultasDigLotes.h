#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

class TConexao;

// What the branch holds of a lot of a product.
struct TSaldoLoteDig {
    bool Existe = false;
    QDate Fabricacao, Validade; // null when not stored
    double Resta = 0;
};

// Reads of the lot dialog of the stock movements, for one branch.
class TConsultasDigLotes
{
public:
    TConsultasDigLotes(TConexao* conexao, QString codEmpresa);

    // Lots of the product with a balance, by code (trimmed).
    QStringList LotesComSaldo(const QString& codProd) const;
    TSaldoLoteDig Saldo(const QString& codProd, const QString& lote) const;
    // The manufacturers for the look-up: code and description, by description.
    QList<QPair<QString, QString>> Fabricantes() const;
    // The manufacturer's description (null when not registered).
    QVariant DescricaoFabricante(const QString& codFabric) const;
    // PARATLM.OBRIGAFABRICANTELOTE.
    QString ObrigaFabricanteLote() const;
    // The lot already entered (with a balance) for the product in the document.
    bool LoteLancado(const QString& codProd, const QString& tipoMov, const QString& documento, const QString& lote) const;

private:
    TConexao* m_conexao;
    QString m_codEmpresa;
};
