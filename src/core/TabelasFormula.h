#pragma once

#include "core/Formula.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <memory>

class TConexao;
class TDataSet;
class TField;
class TQueryBdeDbExpress;

// The queries an accounting formula may name as "TAB_<query>.<field>" (or
// without "TAB_"), kept open by upper-case name while the entries of one
// document are worked out.
class TTabelasFormula
{
public:
    explicit TTabelasFormula(TConexao* conexao);
    ~TTabelasFormula();
    TTabelasFormula(const TTabelasFormula&) = delete;
    TTabelasFormula& operator=(const TTabelasFormula&) = delete;

    // Opens (or reopens) the query under the name; values are bound.
    void Abre(const QString& nome, const QString& sql, const QVariantList& parametros);
    TDataSet* Acha(const QString& nome) const;
    // "TAB_EnceFat.VlrDinheiro" to its field; null when the query, its row or
    // the field is missing.
    TField* Campo(QString identificador) const;
    // The formula evaluator's identifier callback: numbers, and texts that
    // hold one.
    TValorIdentificador Identificador() const;
    // A history formula's text: a text or date field named alone gives its
    // text; anything else is evaluated (an unknown name raises).
    QString Historico(const QString& formula) const;

private:
    TConexao* m_con;
    std::map<QString, std::unique_ptr<TQueryBdeDbExpress>> m_tabelas;
};

// The markers of a history text: "*" and the word after it, closed by a
// blank . ! ? , or ; (a "*" inside a marker starts a new one).
QStringList FMarcadoresHistorico(const QString& texto);
