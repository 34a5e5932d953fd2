#pragma once

#include <QDate>
#include <QString>
#include <functional>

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
// failure the user has been told and the result is false; no exception
// leaves the routine, the caller raises its own so that its transaction is
// rolled back. A lock conflict is retried after a short random pause; every
// 32 failed attempts the user is asked whether to go on.
bool FGrava_MvGeral(TStoredProcBdeDbExpress* procedimento, const TMvGeral& movimento);

// The same, named for a procedure object on a dbExpress connection.
bool FGrava_MvGeralDbx(TStoredProcBdeDbExpress* procedimento, const TMvGeral& movimento);

// Pause between two attempts after a lock conflict (milliseconds). The
// standard one sleeps; answers the previous one. An empty one restores it.
using TPausaEstoque = std::function<void(int milissegundos)>;
TPausaEstoque DefinePausaGravacaoEstoque(TPausaEstoque pausa);

// Checks, inside the caller's transaction, that the ledger holds the
// quantity the caller meant to move for one product of one document (and
// as many serial numbers, when asked). On a mismatch it appends to the daily
// stock error log and raises Exception. Services (PRODUTO.TIPOPROD "S") pass.
void VerificaQtdeMvGeral(const QString& CodEmpresa, const QString& TipoAgente, const QString& CodigoAgente,
                         const QString& CodProd, const QString& TipoMov, const QString& Documento,
                         double QuantidadeEsperada, bool VerificaSerie);
// The same read on the given connection (inside its transaction), so that
// rows that transaction removed are seen as gone.
void VerificaQtdeMvGeral(TConexao* conexao, const QString& CodEmpresa, const QString& TipoAgente,
                         const QString& CodigoAgente, const QString& CodProd, const QString& TipoMov,
                         const QString& Documento, double QuantidadeEsperada, bool VerificaSerie);

// Appends one entry to today's stock error log (ERRO_EST_yyyy_mm_dd.TXT in
// the log folder). Raises Exception when the file cannot be opened.
void GravaLogErroEstoque(const QString& mensagem);
// Folder of the stock error log ("C:\HalvexCS" on Windows); never created here.
QString PastaLogErroEstoque();
void DefinePastaLogErroEstoque(const QString& pasta);

// Special price of a product and grade for a customer, customer class, sale
// type or everybody, in that order of preference; 0 when none applies.
// The query selects PRECOSESPECIAIS by :PCodProd, :PCodClienteStatus, :PData
// and :PCodGrade.
double FPrecoEspecial(TQueryBdeDbExpress& consulta, const QString& CodProd, const QString& CodCliente,
                      const QString& CodClasCli, const QString& CodTVenda, const QString& CodGrade,
                      const QDate& data);
