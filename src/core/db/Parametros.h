#pragma once

#include "core/db/Valores.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

// A parameter of a statement or stored procedure.
class TParam
{
public:
    enum class Direcao { Entrada, Saida };

    explicit TParam(const QString& nome = QString(), Direcao direcao = Direcao::Entrada);

    const QString& Name() const { return m_nome; }
    Direcao ParamType() const { return m_direcao; }
    void SetParamType(Direcao d) { m_direcao = d; }

    QVariant Value() const { return m_valor; }
    bool IsNull() const { return m_valor.isNull(); }
    QString AsString() const { return FValorParaTexto(m_valor); }
    double AsFloat() const;
    int AsInteger() const;
    QDateTime AsDateTime() const;

    void SetValue(const QVariant& valor) { m_valor = valor; }
    void SetAsString(const QString& valor) { m_valor = valor; }
    void SetAsFloat(double valor) { m_valor = valor; }
    void SetAsInteger(int valor) { m_valor = valor; }
    void SetAsLargeInt(qint64 valor) { m_valor = valor; }
    void SetAsDate(const QDate& valor) { m_valor = QDateTime(valor, QTime(0, 0)); }
    void SetAsDateTime(const QDateTime& valor) { m_valor = valor; }
    void Clear() { m_valor = QVariant(); }

private:
    QString m_nome;
    Direcao m_direcao;
    QVariant m_valor;
};

// Ordered parameter list. A name used twice in a statement gives two
// entries; ParamByName finds the first.
class TParams
{
public:
    int Count() const { return int(m_itens.size()); }
    TParam& Items(int i) { return *m_itens.at(size_t(i)); }
    TParam* FindParam(const QString& nome);
    TParam& ParamByName(const QString& nome);
    void Add(std::unique_ptr<TParam> p)
    {
        m_itens.push_back(std::move(p));
        m_indice.clear();
    }
    void Clear()
    {
        m_itens.clear();
        m_indice.clear();
    }
    // The values in order, to bind by position.
    QList<QVariant> Valores() const;

private:
    std::vector<std::unique_ptr<TParam>> m_itens;
    // Position of the first entry of each name (case folded), built on the
    // first search of a long list: a procedure's twenty parameters are set
    // by name for every row a writer sends.
    QHash<QString, int> m_indice;
};

// Statement text as a list of lines (set whole or line by line).
class TStrings
{
public:
    void Add(const QString& linha);
    void Clear();
    void SetText(const QString& texto);
    QString Text() const { return m_linhas.join(QLatin1Char('\n')); }
    int Count() const { return int(m_linhas.size()); }
    const QStringList& Linhas() const { return m_linhas; }
    std::function<void()> AoMudar;

private:
    QStringList m_linhas;
};

// Converts a named-parameter statement to positional form: every ":name"
// outside quotes and comments becomes "?" and its name is listed in order.
QString FConverteParametros(const QString& sql, QStringList& nomes);
