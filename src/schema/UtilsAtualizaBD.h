#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class TConexao;
class TMemTable;
class TQuery;
class TSQLConnection;

// Width of the two columns of the error table.
constexpr int TamanhoCampoErro = 100;

// Gives the error table its two fields (Funcao, Descricao) and opens it empty.
void PreparaTabErro(TMemTable& tabErro);

// Workstations attached to the database right now (-1 when it cannot tell).
int FEstacoesConectadas(TConexao* conexao);

// Object kinds looked up by fbExisteObjeto.
enum TTipoObjeto : int {
    toDominio = 0,
    toTabela = 1,
    toCampo = 2,
    toIndice = 3,
    toConstraint = 4,
    toTrigger = 6,
    toGenerator = 7,
    toCampoNaoNulo = 8,
    toException = 9,
};

// The schema primitives the update steps are written with. Each looks in the
// system tables first and runs only the statements still missing; a failed
// statement is logged in the error table (fbRegistraErro) and answered with
// false, never raised. A failure of the look-ups themselves is raised.
class TUtilsAtualizaBD
{
public:
    TUtilsAtualizaBD(TSQLConnection* conexao, TMemTable* tabErro);
    virtual ~TUtilsAtualizaBD();
    TUtilsAtualizaBD(const TUtilsAtualizaBD&) = delete;
    TUtilsAtualizaBD& operator=(const TUtilsAtualizaBD&) = delete;

    TSQLConnection* Conexao() const { return m_conexao; }

    // Shows a text in a status panel (0: step, 1: object) and repaints.
    std::function<void(int painel, const QString& texto)> MostraStatus;

    // Run without a window (a new database): a box that a step shows is
    // also an error row, so that the creation fails instead of passing over it.
    bool SemJanela = false;
    // Warning box of a step, through the message service.
    void MostraAviso(const QString& texto, const QString& rotulo = QString());

    // Logger: rolls back the open transaction and appends a row to TabErro.
    bool fbRegistraErro(const QString& rotulo, const QString& texto);

    bool fbExisteObjeto(const QString& nome, const QString& tabela, int tipo);

    // Tables, columns, domains, generators, exceptions.
    // A table is made with its first column; that column keeps the default
    // it is declared with (a default with no non-blank character gives none),
    // as the columns added later do.
    bool fbAtualizaEstruturaTabela(const QString& tabela, const QString& campo, const QString& tipo,
                                   const QString& nulo, const QString& padrao = QString());
    bool fbAtualizaEstruturaCampo(const QString& tabela, const QString& campo, const QString& tipo,
                                  const QString& nulo, const QString& padrao);
    // Several columns of one table, in order, each as fbAtualizaEstruturaCampo
    // makes it. The columns still missing go in one ALTER TABLE with one ADD
    // each and a single commit (a table made by the steps has dozens of
    // them); if that statement fails, they are made one at a time, so the
    // failing one is named as before.
    struct TCampoNovo {
        QString campo, tipo, nulo, padrao;
    };
    void fbAtualizaEstruturaCampos(const QString& tabela, const QList<TCampoNovo>& campos);
    QString FDominioCampo(const QString& tabela, const QString& campo);
    bool fbAtualizaNuloCampo(const QString& tabela, const QString& campo, const QString& nulo);
    bool fbAtualizaDescricaoCampo(const QString& campo, const QString& tabela, const QString& descricao);
    bool fbAtualizaEstruturaDominio(const QString& nome, const QString& tipoSql, const QString& extra);
    bool fbAtualizaGenerator(const QString& nome, qint64 valor);
    bool fbAtualizaValorGenerator(const QString& nome, qint64 valor);
    bool fbAtualizaException(const QString& nome, const QString& mensagem);
    void PExecutaSQL(const QString& comando, const QString& rotulo);

    // Keys, indexes, triggers, data changes.
    bool fbAtualizaEstruturaIndex(const QString& indice, const QString& tabela, const QString& colunas, bool unico);
    bool fbAtualizaEstruturaConstraint(const QString& tipo, const QString& nome, const QString& colunas,
                                       const QString& tabela, const QString& colunasRef, const QString& tabelaRef);
    bool fbExcluiConstraint(const QString& nome, const QString& tabela);
    bool fbMesmasColunasConstraint(const QString& nome, const QString& colunas);
    bool fbMesmasColunasIndice(const QString& indice, const QString& colunas);
    bool fbAtualizaTrigger(const QString& tabela, const QString& nome, int evento, const QString& corpo);
    bool fbAtualizaDados(const QString& modo, const QString& tabela, const QString& primeiro, const QString& segundo);
    void PTrataIntegracao(int valor);
    void PAtivaTriggers(bool ativo);
    bool fbIncluiVarCoRel(const QString& tabela, const QString& campo, const QString& nomeForm,
                          const QString& descricao, int tamanho, const QString& mascara, bool calculado,
                          const QString& formula, bool total);

    // Statements executed so far (DDL and data changes, not the look-ups).
    const QStringList& ComandosExecutados() const { return m_comandos; }

    // A text between single quotes, inner quotes doubled.
    static QString Aspas(const QString& texto);

protected:
    // The shared statement object, on the connection, with parameter parsing off.
    void CriaComandoCompartilhado();
    void LiberaComandoCompartilhado();
    void Status(int painel, const QString& texto);
    bool PreencheNulos(const QString& tabela, const QString& preenchimento, const QString& soNulos);
    // The fills of several columns of one table (assignment, null condition),
    // in one round of the triggers and the integration flag.
    bool PreencheNulos(const QString& tabela, const QList<QPair<QString, QString>>& preenchimentos);

private:
    void Executa(const QString& comando);
    // Executes in its own transaction (start, execute, commit).
    void ExecutaTransacao(const QString& comando);
    int Conta(const QString& sql, const QVariantList& parametros);
    QStringList ColunasDoIndice(const QString& sqlIndice, const QString& nome);

    TSQLConnection* m_conexao;
    TMemTable* m_tabErro;
    std::unique_ptr<TQuery> m_comando;
    QString m_tabelaDados; // table of the running fbAtualizaDados, for its helpers
    QStringList m_comandos;
};
