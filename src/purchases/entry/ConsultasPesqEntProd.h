#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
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
    // The cells of the invoices found, as the entry screen lists them:
    // supplier's name and code, number, branch, issue and entry dates.
    static QList<QStringList> Linhas(const QVector<QVariantMap>& notas);

private:
    TConexao* m_conexao;
};
