#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "core/Excecoes.h"

class TStoredProcBdeDbExpress;
class TQueryBdeDbExpress;
class TConexao;

// Stock ledger (MVGERAL). The database keeps the balances: stock before each
// movement, average cost before and after, cost, the order within the day
// and the per-branch balance in COMPPROD. The application only writes
// movements through the procedure PGRAVA_MVGERAL.

// Name of a movement type ("01" "Entrada", "55" "Saída PDV", ...); empty
// for a code without a name. Exact comparison, no trimming.
QString MvGeralTipoMovNames(const QString& tipoMov);

// One movement as the writer hands it to PGRAVA_MVGERAL: each field is the
// procedure parameter of the same name with the prefix "p". Dt_Movimento is
// a date as text "dd/mm/yyyy"; CodGrade "0000" for a product without grade;
// Quantidade positive (the type gives the direction); PrecoCusto the unit
// cost of the movement, kept on its row (0 when there is none).
struct TMvGeral {
    QString CodEmpresa;
    QString CodProd;
    QString CodGrade = QStringLiteral("0000");
    QString Dt_Movimento;
    QString TipoAgente;
    QString CodigoAgente = QStringLiteral("0000000000");
    QString TipoMov;
    QString Documento;
    double Quantidade = 0;
    double PrecoCusto = 0;
    double PrecoVenda = 0;
    double PrecoEntrada = 0;
    QString Turno;
    QString UnidadeSaida;
    QString Converter_Quant_Preco = QStringLiteral("N");
    QString Baixar_Outro_Produto = QStringLiteral("N");
    QString Operacao = QStringLiteral("I");
};

// Writes ("I"), alters ("A") or removes ("E") one movement through the
// procedure object PGRAVA_MVGERAL, on the object's own connection and inside
// that connection's transaction (the caller's). True when done. On any
// failure the user has been told and the result is false; the caller raises
// its own exception so that its transaction is rolled back.
// A lock conflict with another transaction is never retried here (the
// statement would meet the same lock, and waiting would freeze the screen):
// inside ExecutaTransacaoEstoque it raises EConflitoEstoque, so that the
// whole transaction is rolled back and run again; elsewhere the user is told
// that another terminal holds the rows and the result is false.
bool FGrava_MvGeral(TStoredProcBdeDbExpress* procedimento, const TMvGeral& movimento);

// The same, named for a procedure object on a dbExpress connection.
bool FGrava_MvGeralDbx(TStoredProcBdeDbExpress* procedimento, const TMvGeral& movimento);

// A lock conflict on the stock rows, raised by the ledger writer inside
// ExecutaTransacaoEstoque, and by it when it gives up.
class EConflitoEstoque : public Exception
{
public:
    // transacaoOutra: the engine's number of the transaction holding the
    // rows, when it told it (0 otherwise); detentorEncerrou: the write
    // found, when refused, that the holder had let the rows go
    // (FDetentorEncerrou), so the work may run again at once.
    explicit EConflitoEstoque(const QString& mensagem, qint64 transacaoOutra = 0, bool detentorEncerrou = false)
        : Exception(mensagem), m_transacaoOutra(transacaoOutra), m_detentorEncerrou(detentorEncerrou)
    {
    }
    qint64 TransacaoOutra() const { return m_transacaoOutra; }
    bool DetentorEncerrou() const { return m_detentorEncerrou; }

private:
    qint64 m_transacaoOutra;
    bool m_detentorEncerrou;
};

// True when the error is a lock conflict with another transaction
// (Firebird's "deadlock", "lock conflict", "update conflicts" or "lock
// time-out"), or the writer's EConflitoEstoque.
bool FConflitoDeBloqueio(const Exception& erro);

// The number of the transaction that holds the rows of a lock conflict, as
// the engine tells it ("concurrent transaction number is N"); 0 when it
// does not.
qint64 FTransacaoConcorrente(const Exception& erro);

// After a lock conflict: true when the transaction that held the rows has
// ended (committed or rolled back), so that running the work again does not
// wait for it once more, or when the one the engine named began after the
// write started waiting (`esperouMs` before now): the rows changed hands to a
// third save and can be waited for again. The monitoring tables tell, when
// the engine named the holder; otherwise only the engine's "update
// conflicts" (no lock time-out, no conflict of a no-wait transaction) well
// within the lock wait (at least one second short of it) is taken for a
// commit. A refusal of the ledger writer (EConflitoEstoque) carries what was
// found when it happened. One rule for every writer that waits for a row:
// wait once, and run again only when the holder is gone.
bool FDetentorEncerrou(TConexao* conexao, const Exception& erro, qint64 esperouMs);

// While one lives (on this thread), a ledger write refused because the
// stock row it waited for was let go by another terminal's save that has
// ended (FDetentorEncerrou) raises EConflitoEstoque instead of telling the user,
// for a writer that owns its transaction and runs it again. Any other
// conflict is told as before.
class TRepeteConflitoEstoque
{
public:
    TRepeteConflitoEstoque();
    ~TRepeteConflitoEstoque();
    TRepeteConflitoEstoque(const TRepeteConflitoEstoque&) = delete;
    TRepeteConflitoEstoque& operator=(const TRepeteConflitoEstoque&) = delete;
    static bool Ativo();
};

// "O estoque do produto <código> - <descrição> está sendo gravado por outro
// terminal. Tente novamente." (the description read on the connection when
// it can be).
QString FTextoConflitoProduto(TConexao* conexao, const QString& codProd);

// How many times a stock transaction is run before giving up.
constexpr int kTentativasEstoque = 4;

// Runs corpo in a transaction of the connection and commits it. When a lock
// conflict (raised by the ledger writer or by any statement of corpo, the
// commit included) aborts it, the transaction is rolled back and corpo runs
// again from the start, without any pause, at most tentativas times in all;
// then EConflitoEstoque is raised with a message for the user. A lock wait
// that ran out (the rows still held by another terminal's save) is not run
// again: the user is told at once which product is held, after one wait. Inside a
// transaction the caller already holds, corpo runs once and a conflict
// passes to the caller, who owns the transaction. Any other exception rolls
// back and passes through. corpo must not keep state between two runs.
void ExecutaTransacaoEstoque(TConexao* conexao, const std::function<void()>& corpo,
                             int tentativas = kTentativasEstoque);

// Puts off the ledger's walks in the connection's current transaction (the
// caller's, already started): while it lives, a movement written before later
// ones only notes its product and day, and Conclui walks each product noted
// once, from its earliest day, so that every figure ends as a walk at each
// write would have left it. A writer of many ledger rows holds one around
// them and calls Conclui before the commit (ExecutaTransacaoEstoque holds one
// around its body). Inside another one it does nothing (the outer one
// walks). Left without Conclui (an exception), it only stops putting off: the
// caller rolls back.
class TCaminhadaAdiadaEstoque
{
public:
    explicit TCaminhadaAdiadaEstoque(TConexao* conexao);
    ~TCaminhadaAdiadaEstoque();
    TCaminhadaAdiadaEstoque(const TCaminhadaAdiadaEstoque&) = delete;
    TCaminhadaAdiadaEstoque& operator=(const TCaminhadaAdiadaEstoque&) = delete;
    void Conclui();

private:
    TConexao* m_conexao;
    bool m_propria = false;
};

// Called before each new run of a stock transaction with the number of the
// run about to start (2, 3, ...). Answers the previous one; empty: none.
using TAntesDeRepetirEstoque = std::function<void(int tentativa)>;
TAntesDeRepetirEstoque DefineAntesDeRepetirEstoque(TAntesDeRepetirEstoque aviso);

// Kept for older callers' tests: the writer no longer pauses, so the pause
// given here is never called. Answers the previous one.
using TPausaEstoque = std::function<void(int milissegundos)>;
TPausaEstoque DefinePausaGravacaoEstoque(TPausaEstoque pausa);

// Checks, inside the caller's transaction, that the ledger holds the
// quantity the caller meant to move for one product of one document (and
// as many serial numbers, when asked). The ledger's rows of every grade add
// up: a caller passes the whole quantity it wrote for the product in the
// document, not one line's. Quantities are compared at the decimals of the
// quantity mask (FCasasQuantidadeMvGeral). On a mismatch it appends to the
// daily stock error log and raises Exception. Services (PRODUTO.TIPOPROD
// "S") pass.
void VerificaQtdeMvGeral(const QString& CodEmpresa, const QString& TipoAgente, const QString& CodigoAgente,
                         const QString& CodProd, const QString& TipoMov, const QString& Documento,
                         double QuantidadeEsperada, bool VerificaSerie);
// The same read on the given connection (inside its transaction), so that
// rows that transaction removed are seen as gone.
void VerificaQtdeMvGeral(TConexao* conexao, const QString& CodEmpresa, const QString& TipoAgente,
                         const QString& CodigoAgente, const QString& CodProd, const QString& TipoMov,
                         const QString& Documento, double QuantidadeEsperada, bool VerificaSerie);

// Appends one entry to today's stock error log (ERRO_EST_yyyy_mm_dd.TXT in
// the log folder, made when missing). Raises Exception when the file cannot
// be written; VerificaQtdeMvGeral then still raises its own message.
void GravaLogErroEstoque(const QString& mensagem);
// Decimals quantities are kept with: those of PARAFAT.MASCQUANT (at most 6),
// 3 without a mask.
int FCasasQuantidadeMvGeral(TConexao* conexao);
// Folder of the stock error log: dados/HalvexCS in the program's folder
// (beside the database and the print spool), unless another one was set;
// an empty one restores it.
QString PastaLogErroEstoque();
void DefinePastaLogErroEstoque(const QString& pasta);

// Special price of a product and grade for a customer, customer class, sale
// type or everybody, in that order of preference; 0 when none applies.
// The query selects PRECOSESPECIAIS by :PCodProd, :PCodClienteStatus, :PData
// and :PCodGrade.
double FPrecoEspecial(TQueryBdeDbExpress& consulta, const QString& CodProd, const QString& CodCliente,
                      const QString& CodClasCli, const QString& CodTVenda, const QString& CodGrade,
                      const QDate& data);
