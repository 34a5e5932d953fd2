#pragma once

// The text of NFs of several orders on the station's pre-printed form, laid
// out by TABULANF: one block of lines per NF page, "Linhas Entre NF" blank
// lines after each.
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TConexao;

class TImprimeNotaVarios
{
public:
    explicit TImprimeNotaVarios(TConexao* conexao) : m_conexao(conexao) {}

    // Every NF of the list (numbers of this run), in number order.
    QStringList Linhas(const QString& CodEmpresa, const QStringList& numeros, const QString& serie,
                       const QString& observacao, bool pedidosNaObservacao);

private:
    QList<QVariantMap> Consulta(const QString& sql, const QVariantList& p = {});
    QString CampoTabela(const QString& tabela, const QString& campo, const QVariantMap& nf, const QVariantMap& item);

    TConexao* m_conexao;
};
