#pragma once

#include <QString>
#include <QVariantMap>

class TConexao;
class TDataSet;
class TQuery;
class TTable;
class TQueryBdeDbExpress;
class TStoredProcBdeDbExpress;

// Writers shared by every subsystem: integration rows (MVINTEG), the audit
// trail (MOVLOG), cash movements (MOVIMEN) and the accounting balance.

// ---------------------------------------------------------------- MVINTEG
// One integration row for the current row of a replicated table. Written
// only while the integration is on (LoginContext().UsarInteg). The row's
// fields go, one per line, into CAMPO1 (names), CAMPO2 (types), CAMPO3
// (values, "\\" and line breaks escaped) and CAMPO4 ("S" for a null value,
// "N" otherwise); CAMPO5 holds the number of fields and CAMPO6 the whole
// row as "NAME=value" lines (UTF-8), when the insert names them. Secret
// columns (CADUSUA.SENHA and the fingerprints DIGITAL1..3, PARACAD.SENHALIB,
// SENHAPROPOSTA, SENHAPARATROCA) are never copied: they are found by the
// source's table (the integration name, the dataset's TableName and the
// tables its statement reads), whatever the integration row is called. Raises Exception for an empty source (action other than
// "E") and for a key with a blank ";"-separated part; nothing is written.

// Through the caller's insert query (parameters Data, Acao, Tabela, Alias,
// Chave, Campo1..Campo4 and optionally Campo5, Campo6).
void GravaMvInteg(const QString& tabela, const QString& chave, const QString& acao, TQuery& origem,
                  TQueryBdeDbExpress& insercao);
void GravaMvIntegDbx(const QString& tabela, const QString& chave, const QString& acao, TQuery& origem,
                     TQueryBdeDbExpress& insercao);
// Appends and posts one row on the MVINTEG table component.
void PGravaMvIntegTabela(const QString& tabela, const QString& chave, const QString& acao, TQuery& origem,
                         TTable& mvinteg);
// The same written through an insert query.
void PGravaMvIntegTabelaQuery(const QString& tabela, const QString& chave, const QString& acao, TQuery& origem,
                              TQueryBdeDbExpress& insercao);

// ---------------------------------------------------------------- MOVLOG
// Word of an action letter: "I" "Inclusão", "A" "Alteração", "E" "Exclusão",
// "D" "Desativou", "C" "Liberacao", "S" "Estorno", "L" "Liquidação",
// "P" "Protesto", "R" "Prorrogação", "F" "Transferência"; other letters as given.
QString FAcaoMovLog(const QString& acao);
// One audit row through the main database (RoDuduriv), dated by the server.
// Does not look at the audit setting: callers do.
void GravaMovLog(const QString& tabela, const QString& chave, const QString& acao,
                 const QString& observacao = QString());
// The same through the given connection.
void GravaMovLog(TConexao* conexao, const QString& tabela, const QString& chave, const QString& acao,
                 const QString& observacao = QString());
// The same in the name of the given user and system code.
void GravaMovLog(TConexao* conexao, const QString& tabela, const QString& chave, const QString& acao,
                 const QString& observacao, const QString& usuario, const QString& sistema);
// dbExpress twin: writes only while the audit is on (LoginContext().UsarLog).
void GravaMovLogDbx(const QString& tabela, const QString& chave, const QString& acao, const QString& observacao,
                    TConexao* conexao);

// ---------------------------------------------------------------- MOVIMEN
// A branch without SALDOST rows receives no cash entry. A screen that posts
// one runs this before its first write: false (after the writer's warning
// "Saldo desta empresa não foi inicializado!...") means it saves nothing.
bool FSaldoCaixaInicializado(TConexao* conexao, const QString& CodEmpresa);

// Appends one cash movement to the MOVIMEN dataset (opened when closed; its
// TableName says where it is written) and applies it at once. A blank date
// ("  /  /    " or empty) means the login movement date; an empty expense
// company means the company. Without a SALDOST row for the company it warns
// and writes nothing. Database errors reach the caller.
void PGravaMovCaixaTurno(const QString& CodEmpresa, const QString& Data, const QString& ContaCx,
                         const QString& Historico, const QString& NumOrd, const QString& DC,
                         const QString& NumDocOrig, const QString& LancAvulso, double Valor, TQuery& movimen,
                         TDataSet& saldost, const QString& CodEmpresaDespesa, const QString& Simulado,
                         const QString& CentroCusto, const QString& CodTurno);
void PGravaMovCaixa(const QString& CodEmpresa, const QString& Data, const QString& ContaCx, const QString& Historico,
                    const QString& NumOrd, const QString& DC, const QString& NumDocOrig, const QString& LancAvulso,
                    double Valor, TQuery& movimen, TDataSet& saldost, const QString& CodEmpresaDespesa,
                    const QString& Simulado, const QString& CentroCusto);

// ---------------------------------------------------------------- accounting
// Hands one LANCCTB row to the balance procedure (ATUALIZA_SALDOSCB): the key,
// the operation and the old values (unless "I") and new ones (unless "E").
// The old values come from `anteriores` (NATUREZA, DT_LANC, CONTAANAL,
// VALORLANC) or, when it is empty, from the dataset's current row.
void PAtualizaSaldoContabil(TStoredProcBdeDbExpress& procedimento, TDataSet& lancctb, const QString& operacao,
                            const QVariantMap& anteriores = {});
