#pragma once

// The reads and writes of the optical consultations of a customer
// (CLIENTEOFTALMOLOGICO), the manufacturers of the lenses and the branch's
// logo printed on a consultation. Values are always bound.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TConexao;

class TConsultasOftalmologicas
{
public:
    explicit TConsultasOftalmologicas(TConexao* conexao) : m_conexao(conexao) {}

    // The measures (far and near, each eye) with VALOR and PRISMA; the text columns.
    static QStringList ColunasNumericas();
    static QStringList ColunasTexto();

    // The customer's consultations by date and patient: the columns above,
    // PACIENTE, TIPOPRISMA and DATACONS (a date).
    QList<QVariantMap> Consultas(const QString& codCliente) const;
    // Replaces the stored consultations of the customer by the list; runs in
    // the caller's transaction.
    void Grava(const QString& codCliente, const QList<QVariantMap>& consultas) const;

    // The manufacturer's description; empty when not registered.
    QString DescricaoFabricante(const QString& codFabric) const;

    // The branch's logo as stored (empty when none).
    QByteArray LogoFilial(const QString& codEmpresa) const;
    // Writes the logo in its own transaction.
    void GravaLogoFilial(const QString& codEmpresa, const QByteArray& imagem) const;
    // The branch's name and logo; false when the branch is missing.
    bool Filial(const QString& codEmpresa, QString& nome, QByteArray& logo) const;

private:
    TConexao* m_conexao;
};
