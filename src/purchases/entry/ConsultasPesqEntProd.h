#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <QVector>

class TConexao;

// Reads of the vertical search of the entered invoices.
class TConsultasPesqEntProd
{
public:
    explicit TConsultasPesqEntProd(TConexao* conexao) : m_conexao(conexao) {}

    // The supplier's name (trimmed); false when the supplier does not exist.
    bool Fornecedor(const QString& codFornec, QString& nome) const;
    // The branch's invoices of the period (by issue or by entry date), of
    // one supplier when given, by supplier name and number: CODFORNEC,
    // NUMERONF, CODEMPRESA, DT_EMISSAO, DT_ENTRADA and NOME of each.
    QVector<QVariantMap> Notas(const QString& codEmpresa, bool porEmissao, const QDate& inicio, const QDate& fim,
                               const QString& codFornec) const;

private:
    TConexao* m_conexao;
};
