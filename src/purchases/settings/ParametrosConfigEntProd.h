#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariantMap>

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
    TLinhaParametrosEntProd ParaFat() const;
    TLinhaParametrosEntProd ParaNf() const;
    TLinhaParametrosEntProd ParaTlm() const;
    TLinhaParametrosEntProd ParaCad() const;
    // PARAFAT.TIPOCONTROLESUBST, trimmed.
    QString TipoControleSubst() const;
    // PARACAD.SOLICITASENHAALCADAPARAMETROS, trimmed.
    QString SolicitaSenhaAlcada() const;

    void GravaParaFat(const QVariantMap& valores) const;
    void GravaParaCad(const QVariantMap& valores) const;
    void GravaParaNf(const QVariantMap& valores) const;
    void GravaParaTlm(const QVariantMap& valores) const;

private:
    TLinhaParametrosEntProd Linha(const QString& sql) const;
    TConexao* m_conexao;
};
