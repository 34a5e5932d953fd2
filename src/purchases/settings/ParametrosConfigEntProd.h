#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <functional>

class TConexao;

// One row of a parameter table as the entry settings read it, by column
// name; empty when the table has no row (texts empty, numbers 0, switches off).
class TLinhaParametrosEntProd
{
public:
    // Column name in upper case -> the value as text and as a number.
    QMap<QString, QString> Textos;
    QMap<QString, double> Numeros;

    QString Texto(const char* coluna) const;
    double Numero(const char* coluna) const;
    // The stored "S".
    bool SimNao(const char* coluna) const;
};

// Reads and writes of the purchase-entry settings (PARAFAT, PARANF, PARATLM,
// PARACAD). The writes run in the caller's transaction; each takes its
// values by the statement's parameter names.
class TConsultasConfigEntProd
{
public:
    explicit TConsultasConfigEntProd(TConexao* conexao) : m_conexao(conexao) {}

    // Debit cash accounts of the last level: code (trimmed) and description, by description.
    QList<QPair<QString, QString>> ContasFrete() const;
    // PARAFAT.TIPOCONTROLESUBST, trimmed.
    QString TipoControleSubst() const;
    // PARACAD.SOLICITASENHAALCADAPARAMETROS, trimmed.
    QString SolicitaSenhaAlcada() const;

    // The settings the window shows, by column (the four tables' columns
    // have distinct names): each column's stored value, texts trimmed, null
    // where the column is null or the table has no row.
    QVariantMap Valores() const;
    // Writes the settings given by column (as Valores answers them) in the
    // four tables, in the caller's transaction; `antes` hears each table's
    // name before its update. A code typed with its dots is written without them.
    void Grava(const QVariantMap& valores, const std::function<void(const QString& tabela)>& antes = {}) const;
    // A cash-account code as typed ("10.10.001") as it is stored ("1010001").
    static QString CodigoConta(const QString& digitado);

    void GravaParaFat(const QVariantMap& valores) const;
    void GravaParaCad(const QVariantMap& valores) const;
    void GravaParaNf(const QVariantMap& valores) const;
    void GravaParaTlm(const QVariantMap& valores) const;

private:
    TLinhaParametrosEntProd Linha(const QString& sql) const;
    void Valores(const QString& sql, QVariantMap& valores) const;
    TConexao* m_conexao;
};
