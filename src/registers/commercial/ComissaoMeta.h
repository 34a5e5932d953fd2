#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

#include "core/MaquinaOpcao.h"

class TConexao;
class TQueryBdeDbExpress;

// One band of a commission table: a goal and its commission percentage.
struct TFaixaComissao {
    qint64 codMeta = 0;
    double comissao = 0;
    bool operator==(const TFaixaComissao&) const = default;
};

// One commission table of a salesperson: the default one (no validity) or
// one valid for a month (the first day of that month).
struct TTabelaComissao {
    int codigo = 0; // 0: not stored yet
    QString vendedor;
    QDate validade; // null for the default table
    bool padrao = false;
    QList<TFaixaComissao> faixas;
};

// The goals' register (META): the next goal's code (the highest plus 1, 1
// for the first), and another goal with the same maximum value (null when
// there is none).
QString FProximaMeta(TConexao* conexao);
QVariant FMetaComValor(TConexao* conexao, qint64 exceto, double valorMax);
// Próximo and Anterior among the goals, wrapping once past an end: on the
// last goal Próximo only marks the end and the next one goes to the first
// (Anterior the same way at the start). The move to make and the end marks
// after it; `ultima` tells whether the goal shown is the last (Próximo) or
// the first (Anterior).
enum class TMovimentoMeta { Fica, Primeira, Ultima, Proxima, Anterior };
struct TPassoMeta {
    TMovimentoMeta movimento = TMovimentoMeta::Fica;
    bool noInicio = false, noFim = false;
};
TPassoMeta FPassoMeta(bool proximo, bool ponta, bool noInicio, bool noFim);
// The bands put in the order of their goals' values (equal ones keep their
// order), and their grid lines: "goal - value" and the commission.
QList<QStringList> FOrdenaFaixas(QList<TFaixaComissao>& faixas, const QMap<qint64, double>& metas);
// Every goal (code and maximum value), by maximum value.
QList<QPair<qint64, double>> FMetasPorValor(TConexao* conexao);

// What the month typed (blank: the default table) means for the option
// under way, and what the screen does next.
struct TVerificacaoMes {
    enum TAcao {
        Aceita,           // goes on
        Recusa,           // refused with the message (the month typed again)
        Carrega,          // the table found is shown
        SemPadrao,        // the message, the month kept as typed
        ConfirmaExclusao, // asks the message, then the table goes
    };
    TAcao acao = Aceita;
    QString mensagem;
    int tabela = 0;       // the table found (Carrega, ConfirmaExclusao)
    bool branco = false;  // no month typed
    QDate validade;       // the month's first day (invalid: none)
    bool padrao = false;  // the default table was found
    bool fechaPadrao = false; // "Comissão Padrão" closed
};

// The rules and writes of the salespeople's commission tables by goal
// (METAVENDEDOR and its bands in METACOMISSAO), apart from the screen.
class TComissaoMeta
{
public:
    TComissaoMeta(TConexao* conexao, const QString& vendedor);

    // The first day of the month typed as "mm/aaaa" (completed like any
    // date); an invalid date when it is no date.
    static QDate FValidadeDoMes(const QString& mes);
    // A commission rounded to 2 decimals out of 0..100: the refusal, or
    // empty when it may be stored.
    static QString FRecusaComissao(double comissao);
    // A band typed to be added (the goal's code as typed, `metas` the goals
    // registered): why it is refused, the commission's field at fault or the
    // goal's (emptied first when not registered); no message: it is added.
    struct TRecusaFaixa {
        QString mensagem;
        bool naComissao = false;
        bool limpaMeta = false;
    };
    static TRecusaFaixa FRecusaFaixa(const QString& codigo, const QMap<qint64, double>& metas, double comissao,
                                     const QList<TFaixaComissao>& faixas);
    // The checks of validity and default box before a write: the refusal,
    // or empty. mes is the typed month ("  /    " or empty: blank).
    static QString FRecusaValidade(const QString& mes, bool padrao);

    // The salesperson's table valid for that month (a null date: the
    // default table), leaving out the table "exceto"; 0 when there is none.
    int FTabelaDaValidade(const QDate& validade, int exceto = 0) const;
    // The month typed for an option: `carregada` is the table already shown
    // (0: none), `semFaixas` whether the screen's list of bands is empty.
    TVerificacaoMes FVerificaMes(TOpcao opcao, const QString& mes, int carregada, bool semFaixas) const;
    // The bands of a stored table, ordered by the goal's maximum value.
    QList<TFaixaComissao> FCarregaFaixas(int codigo) const;

    // Stores the table in one transaction: a new one gets the salesperson's
    // next number (answered); a stored one is rewritten, its bands inserted,
    // updated or deleted to match the list, the unchanged ones left alone.
    // Errors roll everything back and pass through.
    int FGrava(const TTabelaComissao& tabela);
    // Deletes a table and its bands in one transaction.
    void PExclui(int codigo);
    // The salesperson's tables, by validity.
    void AbreTabelas(TQueryBdeDbExpress& q) const;
    // The same as the search grid shows them: code, salesperson, validity
    // (dd/MM/yyyy, empty for the default table) and the default flag.
    QList<QStringList> LinhasTabelas() const;

private:
    TConexao* m_conexao;
    QString m_vendedor;
};
