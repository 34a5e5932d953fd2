#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

class TConexao;
class TQuery;
class TQueryBdeDbExpress;
class TTable;

// Columns and values that pick rows out ("CODEMPRESA" = '01' and ...).
using TFiltroColunas = QList<QPair<QString, QVariant>>;

// ---------------------------------------------------------------- codes
// Highest value of a code column among the rows the filter picks (and the
// extra condition, written with its own :params when given), as stored;
// empty when there is no row.
QString FMaiorCodigo(TConexao* conexao, const QString& tabela, const QString& coluna,
                     const TFiltroColunas& filtro = {}, const QString& condicao = QString(),
                     const QVariantMap& parametros = {});
// The next code of a register: the highest numeric code plus one,
// zero-filled to largura (no fill when 0); "1" (filled) when there is none.
// Codes with letters are passed over, so that one of them never sends the
// numbering back to a code in use; *numerico tells whether the highest code
// as stored is a number.
QString FProximoCodigo(TConexao* conexao, const QString& tabela, const QString& coluna, int largura,
                       const TFiltroColunas& filtro = {}, bool* numerico = nullptr);

// ---------------------------------------------------------------- queries
// First column of the first row of a query whose parameters are :P1, :P2...
// in the order given; empty when no row.
QVariant FPrimeiroValor(TConexao* conexao, const QString& sql, const QVariantList& parametros = {});
// The same as text.
QString FPrimeiroTexto(TConexao* conexao, const QString& sql, const QVariantList& parametros = {});
// Whether such a query returns a row.
bool FExisteLinha(TConexao* conexao, const QString& sql, const QVariantList& parametros = {});
// A query opened with its values bound in the order its parameters appear
// in the text, whatever their names.
std::unique_ptr<TQueryBdeDbExpress> FAbreConsulta(TConexao* conexao, const QString& sql,
                                                  const QVariantList& valores = {});
// Runs a statement with its values bound by parameter name; the rows it
// changed.
int FExecutaComando(TConexao* conexao, const QString& sql, const QVariantMap& valores);
// One PARAFAT switch or setting (a column name written in the code), trimmed;
// empty when the column cannot be read.
QString FParametroFat(TConexao* conexao, const QString& coluna);

// ---------------------------------------------------------------- rows
// Writes the rows of one register table by key: the row, then its
// integration row (MVINTEG, when the integration is on and NomeIntegracao is
// set), in one transaction (the caller's when one is open). Holds no
// widgets: the register screens and the grid editors hand it their rows.
class TGravadorRegistro
{
public:
    TGravadorRegistro(TConexao* conexao, const QString& tabela, const QStringList& chaves);
    ~TGravadorRegistro();

    QString NomeIntegracao; // table name of the integration rows ("Estados"); empty: none

    TConexao* Conexao() const { return m_conexao; }
    const QString& Tabela() const { return m_tabela; }
    const QStringList& Chaves() const { return m_chaves; }
    // The MVINTEG table component, made on the first integration row.
    TTable* MvInteg() const { return m_mvinteg.get(); }
    // Writes the integration row of the origin's current row (action "I",
    // "A" or "E") when the integration is on.
    void Integra(const QString& acao, TQuery& origem);

    // Next value of the first key column, among the rows of the filter.
    QString ProximoCodigo(int largura, const TFiltroColunas& filtro = {}) const;
    // Key text of an integration row: one key column gives its value; more
    // give each value followed by ";".
    QString ChaveIntegracao(const QVariantMap& linha) const;

    // ---- On a table component positioned on the row (register screens)
    // Appends (inclusao) or edits the current row, lets preenche fill the
    // fields, posts it and writes its integration row. A failure cancels the
    // pending row and reaches the caller.
    void Grava(TTable& tabela, bool inclusao, const std::function<void()>& preenche);
    // Writes the integration row, then deletes the current row. A failure
    // re-reads the table and reaches the caller.
    void Exclui(TTable& tabela);

    // ---- By values (grid editors)
    void Inclui(const QVariantMap& linha);
    // Changes the columns of valores in the row of the key.
    void Altera(const QVariantMap& chave, const QVariantMap& valores);
    // Deletes the rows the columns pick (the whole key: one row).
    void Exclui(const QVariantMap& chave);

private:
    void Integra(const QString& acao, TQuery& origem, const QString& chave);
    QString ChaveDe(TQuery& origem) const;
    void IntegraPorChave(const QString& acao, const QVariantMap& chave);
    TConexao* m_conexao;
    QString m_tabela;
    QStringList m_chaves;
    std::unique_ptr<TTable> m_mvinteg;
};
