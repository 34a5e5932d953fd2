/*
 * Writes stock movements through the PGRAVA_MVGERAL procedure, tells lock conflicts apart from
 * other database errors, and reruns a whole stock transaction when the rows' holder has ended.
 * ExecutaTransacaoEstoque raises a per-thread depth counter while its body runs, and GravaMvGeral
 * reads it to raise EConflitoEstoque instead of showing a message, so the outer loop can roll back
 * and run the body again. A transaction-scoped context flag set by TCaminhadaAdiadaEstoque marks
 * the transaction so MVGERAL preprocessing can be run once, by Conclui, before commit. After
 * writing, VerificaQtdeMvGeral compares the saved quantities with the expected ones and logs each
 * mismatch to a daily file before raising it.
 */
#include "core/EstoqueMvGeral.h"

#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/FuncoesNumero.h"
#include "core/db/Conexao.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Produto.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <memory>

namespace {

// The single process-wide pause hook, built on first call and replaced through
// DefinePausaGravacaoEstoque.
TPausaEstoque& Pausa()
{
    static TPausaEstoque pausa;
    return pausa;
}

// The process-wide hook ExecutaTransacaoEstoque calls before each rerun; an empty function means
// none is called.
TAntesDeRepetirEstoque& AntesDeRepetir()
{
    static TAntesDeRepetirEstoque aviso;
    return aviso;
}

// Depth of ExecutaTransacaoEstoque on this thread: inside it the writer
// raises its conflicts instead of telling the user.
thread_local int t_transacaoEstoque = 0;


// The log folder set by DefinePastaLogErroEstoque; empty: the program's own.
QString& PastaLog()
{
    static QString pasta;
    return pasta;
}


// Every PGRAVA_MVGERAL input, added in this order to a procedure object that does not yet have
// pCodEmpresa.
const char* const kParametros[] = {"pCodEmpresa", "pCodProd", "pCodGrade", "pDt_Movimento", "pTipoAgente",
                                   "pCodigoAgente", "pTipoMov", "pDocumento", "pQuantidade", "pPrecoCusto",
                                   "pPrecoVenda", "pPrecoEntrada", "pTurno", "pUnidadeSaida",
                                   "pConverter_Quant_Preco", "pBaixar_Outro_Produto", "pOperacao"};

// Returns false, after showing a message, for a bad operation, a bad date, a missing procedure, a
// parameter error or a database error that is not a lock conflict. On a lock conflict it raises
// EConflitoEstoque when running inside ExecutaTransacaoEstoque, or when TRepeteConflitoEstoque is
// active and the holder has ended. Otherwise it shows the product's conflict text. `rotina` only
// names the public function in the invalid-operation message.
bool GravaMvGeral(const QString& rotina, TStoredProcBdeDbExpress* sp, const TMvGeral& mv)
{
    // The operation is compared trimmed and in upper case, so " i" counts as "I", and this
    // normalized letter is also what pOperacao receives.
    const QString op = mv.Operacao.trimmed().toUpper();
    QString verbo, substantivo;
    if (op == QLatin1String("I")) {
        verbo = QStringLiteral("incluir");
        substantivo = QStringLiteral("inclusão ");
    } else if (op == QLatin1String("A")) {
        verbo = QStringLiteral("alterar");
        substantivo = QStringLiteral("alteração");
    } else if (op == QLatin1String("E")) {
        verbo = QStringLiteral("excluir");
        substantivo = QStringLiteral("exclusão ");
    } else {
        MsgAviso(QStringLiteral("Foi passada uma operação inválida p/ a função \"%1\"!").arg(rotina));
        return false;
    }
    // The format must match exactly: a day or month written with one digit does not parse and is
    // refused here.
    const QDate data = QDate::fromString(mv.Dt_Movimento.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) {
        MsgErro(QStringLiteral("Erro ao tentar ") + verbo
                + QStringLiteral(" na MvGeral: \"A data do movimento é inválida!\""));
        return false;
    }
    // The type codes are compared as strings. "45" sorts below "50" and gets the advice for an
    // entry, while "51" gets the billing advice.
    const QString conselho = mv.TipoMov < QLatin1String("50")
                                 ? QStringLiteral("Exclua o produto e inclua novamente!")
                                 : QStringLiteral("Cancele o faturamento e fature novamente o pedido!");
    // Always returns false, so each failure path can `return falha(...)`.
    auto falha = [&](const QString& erro) {
        MsgErro(QStringLiteral("Ocorreu o seguinte erro durante a ") + substantivo
                + QStringLiteral(" no arquivo MvGeral:\r") + erro + QStringLiteral("\r") + conselho);
        return false;
    };
    if (!sp)
        return falha(QStringLiteral("Procedimento PGRAVA_MVGERAL não informado."));

    try {
        // A name the caller already set is kept; only an empty one is filled in.
        if (sp->StoredProcName().isEmpty())
            sp->SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        // Only pCodEmpresa is probed. Its presence is taken to mean the whole list was added on an
        // earlier call with the same object.
        if (!sp->Params().FindParam(QStringLiteral("pCodEmpresa")))
            for (const char* nome : kParametros)
                sp->AdicionaParametro(new TParam(QString::fromLatin1(nome)));
        sp->ParamByName(QStringLiteral("pCodEmpresa")).SetAsString(mv.CodEmpresa);
        sp->ParamByName(QStringLiteral("pCodProd")).SetAsString(mv.CodProd);
        sp->ParamByName(QStringLiteral("pCodGrade")).SetAsString(mv.CodGrade);
        // The date goes in as a QDate value, not as the text the caller passed.
        sp->ParamByName(QStringLiteral("pDt_Movimento")).SetValue(data);
        sp->ParamByName(QStringLiteral("pTipoAgente")).SetAsString(mv.TipoAgente);
        sp->ParamByName(QStringLiteral("pCodigoAgente")).SetAsString(mv.CodigoAgente);
        sp->ParamByName(QStringLiteral("pTipoMov")).SetAsString(mv.TipoMov);
        sp->ParamByName(QStringLiteral("pDocumento")).SetAsString(mv.Documento);
        sp->ParamByName(QStringLiteral("pQuantidade")).SetAsFloat(mv.Quantidade);
        sp->ParamByName(QStringLiteral("pPrecoCusto")).SetAsFloat(mv.PrecoCusto);
        sp->ParamByName(QStringLiteral("pPrecoVenda")).SetAsFloat(mv.PrecoVenda);
        sp->ParamByName(QStringLiteral("pPrecoEntrada")).SetAsFloat(mv.PrecoEntrada);
        sp->ParamByName(QStringLiteral("pTurno")).SetAsString(mv.Turno);
        sp->ParamByName(QStringLiteral("pUnidadeSaida")).SetAsString(mv.UnidadeSaida);
        sp->ParamByName(QStringLiteral("pConverter_Quant_Preco")).SetAsString(mv.Converter_Quant_Preco);
        sp->ParamByName(QStringLiteral("pBaixar_Outro_Produto")).SetAsString(mv.Baixar_Outro_Produto);
        sp->ParamByName(QStringLiteral("pOperacao")).SetAsString(op);
    } catch (const Exception& e) {
        return falha(e.Message());
    } catch (const std::exception& e) {
        return falha(QString::fromUtf8(e.what()));
    }

    // The timer starts just before ExecProc, so the elapsed time covers the engine's lock wait
    // that FDetentorEncerrou weighs.
    QElapsedTimer relogio;
    relogio.start();
    try {
        // The procedure object's own connection, in whatever transaction
        // its caller holds there.
        sp->ExecProc();
        return true;
    } catch (const EDatabaseError& e) {
        if (!FConflitoDeBloqueio(e))
            return falha(e.Message());
        // The rows are held by another transaction: the statement alone
        // cannot be repeated with any use, the caller's whole transaction
        // can (ExecutaTransacaoEstoque, or a save of its own that let go
        // by a commit runs again).
        const QString texto = FTextoConflitoProduto(sp->Connection(), mv.CodProd);
        const bool encerrou = FDetentorEncerrou(sp->Connection(), e, relogio.elapsed());
        // Two cases raise the conflict. Inside ExecutaTransacaoEstoque it is always raised. Under
        // a TRepeteConflitoEstoque guard it is raised only if the holder ended. Outside both, the
        // user sees the product text and gets false.
        if (t_transacaoEstoque > 0 || (TRepeteConflitoEstoque::Ativo() && encerrou))
            throw EConflitoEstoque(texto, FTransacaoConcorrente(e), encerrou);
        return falha(texto);
    } catch (const Exception& e) {
        return falha(e.Message());
    } catch (const std::exception& e) {
        return falha(QString::fromUtf8(e.what()));
    }
}

// The check's failure in the log; a log that cannot be written leaves the
// check's own message to the user.
void RegistraErroEstoque(const QString& mensagem)
{
    try {
        GravaLogErroEstoque(mensagem);
    } catch (const Exception&) {
    }
}

// Two decimals in Brazilian format: 1234.5 becomes "1.234,50".
QString Numero(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

} // namespace

namespace {
// Per-thread count of live TRepeteConflitoEstoque objects. Nested guards add up, and Ativo stays
// true until the last one is destroyed.
thread_local int g_repeteConflito = 0;
}

TRepeteConflitoEstoque::TRepeteConflitoEstoque() { ++g_repeteConflito; }
TRepeteConflitoEstoque::~TRepeteConflitoEstoque() { --g_repeteConflito; }
bool TRepeteConflitoEstoque::Ativo() { return g_repeteConflito > 0; }

// The key must match exactly, so "1" or an unlisted code returns an empty string.
QString MvGeralTipoMovNames(const QString& t)
{
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("01"), QStringLiteral("Entrada")},
        {QStringLiteral("02"), QStringLiteral("Ent. Invent.")},
        {QStringLiteral("04"), QStringLiteral("Inic. Est.")},
        {QStringLiteral("05"), QStringLiteral("Entradas")},
        {QStringLiteral("06"), QStringLiteral("Ent. propria")},
        {QStringLiteral("07"), QStringLiteral("Permuta")},
        {QStringLiteral("08"), QStringLiteral("Troca por Orçamento")},
        {QStringLiteral("09"), QStringLiteral("Ent. Troca")},
        {QStringLiteral("10"), QStringLiteral("Inic Estoq por Elim")},
        {QStringLiteral("11"), QStringLiteral("Entrada Acabados")},
        {QStringLiteral("12"), QStringLiteral("Ent. Tranf. Estoque")},
        {QStringLiteral("13"), QStringLiteral("Compra Usado")},
        {QStringLiteral("14"), QStringLiteral("Dev. Empr.")},
        {QStringLiteral("16"), QStringLiteral("Ent. Hortifruti.")},
        {QStringLiteral("45"), QStringLiteral("Ent. Medição Física")},
        {QStringLiteral("51"), QStringLiteral("Saida ")},
        {QStringLiteral("52"), QStringLiteral("Sd. Invent.")},
        {QStringLiteral("54"), QStringLiteral("Saida ")},
        {QStringLiteral("55"), QStringLiteral("Saída PDV")},
        {QStringLiteral("56"), QStringLiteral("Saída ECF")},
        {QStringLiteral("58"), QStringLiteral("Venda de Orçamento")},
        {QStringLiteral("59"), QStringLiteral("Venda Acum. ECF")},
        {QStringLiteral("61"), QStringLiteral("Saída Material")},
        {QStringLiteral("64"), QStringLiteral("Saída Transf. Estoque")},
        {QStringLiteral("65"), QStringLiteral("Saída OS")},
        {QStringLiteral("67"), QStringLiteral("Emprestimo")},
        {QStringLiteral("69"), QStringLiteral("Venda de Papel")},
        {QStringLiteral("95"), QStringLiteral("Saída Medição Física")},
        {QStringLiteral("96"), QStringLiteral("Saída Encerrante")},
    };
    return nomes.value(t);
}

// This and the Dbx variant differ only in the routine name shown for an invalid operation.
bool FGrava_MvGeral(TStoredProcBdeDbExpress* sp, const TMvGeral& movimento)
{
    return GravaMvGeral(QStringLiteral("FGrava_MvGeral"), sp, movimento);
}

bool FGrava_MvGeralDbx(TStoredProcBdeDbExpress* sp, const TMvGeral& movimento)
{
    return GravaMvGeral(QStringLiteral("FGrava_MvGeralDbx"), sp, movimento);
}

// An EConflitoEstoque always counts as a conflict. Another database error counts by its native
// code -913 or by a lowercase phrase: "Lock time-out on wait transaction" contains "lock time-out"
// and counts. Any other exception does not.
bool FConflitoDeBloqueio(const Exception& erro)
{
    if (dynamic_cast<const EConflitoEstoque*>(&erro))
        return true;
    const auto* banco = dynamic_cast<const EDatabaseError*>(&erro);
    if (!banco)
        return false;
    const QString t = banco->Message().toLower();
    return banco->CodigoNativo() == QLatin1String("-913") || t.contains(QLatin1String("deadlock"))
           || t.contains(QLatin1String("lock conflict")) || t.contains(QLatin1String("update conflicts"))
           || t.contains(QLatin1String("lock time-out"));
}

// Example: a message ending in "concurrent transaction number is 4711" gives 4711. No match, or no
// number, gives 0.
qint64 FTransacaoConcorrente(const Exception& erro)
{
    if (const auto* conflito = dynamic_cast<const EConflitoEstoque*>(&erro))
        return conflito->TransacaoOutra();
    static const QRegularExpression numero(QStringLiteral("concurrent transaction number is (\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = numero.match(erro.Message());
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

namespace {

// Whether the transaction is still listed among the running ones, looked at
// from a connection of its own for about a tenth of a second: a save
// that is committing can still be listed at the moment the engine hands its
// rows to the next waiter, and a transaction's monitoring list is read once
// and kept until it ends, so the refused write's own cannot tell.
bool FTransacaoSegueAtiva(TConexao* conexao, qint64 transacao)
{
    // Gives each checking connection a distinct name across threads and calls.
    static QAtomicInt numero;
    TSQLConnection propria(QStringLiteral("ConfereDetentor%1").arg(numero.fetchAndAddRelaxed(1)));
    propria.Configura(conexao->Banco(), conexao->Usuario(), conexao->Senha());
    propria.TempoConexao = conexao->TempoConexao;
    propria.Open();
    // Up to five reads taken 25 ms apart. It returns false at the first read that misses the
    // transaction, and true only if all five list it.
    for (int vez = 0;; ++vez) {
        // Each read runs in a fresh transaction that is rolled back, which is what lets a later
        // read see the holder gone.
        propria.StartTransaction();
        const bool listada =
            FExisteLinha(&propria, QStringLiteral("select 1 from MON$TRANSACTIONS where MON$TRANSACTION_ID = :P1"), {transacao});
        propria.Rollback();
        if (!listada || vez >= 4)
            return listada;
        QThread::msleep(25);
    }
}

} // namespace

// True means the holder of the rows has ended, so a rerun can succeed. An answer already carried
// by an EConflitoEstoque is reused. Otherwise the holder is looked up in the monitoring table, and
// the engine's message and the time waited decide when that is not possible.
bool FDetentorEncerrou(TConexao* conexao, const Exception& erro, qint64 esperouMs)
{
    if (const auto* conflito = dynamic_cast<const EConflitoEstoque*>(&erro); conflito && conflito->DetentorEncerrou())
        return true;
    // The configured lock wait, in seconds.
    const int espera = EsperaTrava();
    const qint64 outra = FTransacaoConcorrente(erro);
    // The monitoring check needs a known transaction number and an open connection.
    if (outra > 0 && conexao && conexao->Connected()) {
        try {
            // Listed there until it commits or rolls back (idle or running a
            // statement alike), with the moment it began.
            const QVariant idade = FPrimeiroValor(
                conexao,
                QStringLiteral("select datediff(millisecond from MON$TIMESTAMP to cast('now' as timestamp)) from "
                               "MON$TRANSACTIONS where MON$TRANSACTION_ID = :P1"),
                {outra});
            // No row means the holder already committed or rolled back.
            if (!idade.isValid() || idade.isNull())
                return true;
            // Still running, but begun after this write started waiting: it
            // is not the save this one waited for (that one would have held
            // the rows the whole wait) but a third that took them when the
            // first let go. The engine refuses the write without waiting
            // for it; waiting again is what a write a moment earlier did.
            if (idade.toLongLong() < esperouMs)
                return true;
            // Refused before the whole wait ran out: the holder may be
            // committing (the engine's time-out, counted in whole seconds,
            // can also come up to a second early: a holder still there after
            // a short look is taken for a terminal that stopped).
            if (espera > 0 && esperouMs < qint64(espera) * 1000)
                return !FTransacaoSegueAtiva(conexao, outra);
            // The whole wait ran out and the holder is still listed, so another wait would be the
            // same.
            return false;
        } catch (const std::exception&) {
            // Unknown: the engine's text and the time waited decide below.
        }
    }
    // Only database errors can be judged by their text.
    if (!dynamic_cast<const EDatabaseError*>(&erro))
        return false;
    // The engine's own lock time-out comes a little before the whole wait,
    // and reads as any other conflict ("update conflicts with concurrent
    // update"): only one a second short of it is taken for a commit.
    const QString t = erro.Message().toLower();
    // Example with a 10 s wait: an "update conflicts" refusal after 8500 ms is below 9000 and
    // counts as ended, while one after 9500 ms does not.
    return espera > 0 && esperouMs < qint64(espera) * 1000 - 1000 && t.contains(QLatin1String("update conflicts"))
           && !t.contains(QLatin1String("lock conflict")) && !t.contains(QLatin1String("lock time-out"));
}

// The message names the trimmed code, followed by " - " and the description when one can be read.
QString FTextoConflitoProduto(TConexao* conexao, const QString& codProd)
{
    QString produto = codProd.trimmed();
    if (conexao && conexao->Connected()) {
        try {
            const QString descricao =
                Entidades::Produto::Descricao(conexao, codProd)
                    .trimmed();
            if (!descricao.isEmpty())
                produto += QStringLiteral(" - ") + descricao;
        } catch (const std::exception&) {
            // The code alone still tells the user which product it is.
        }
    }
    return QStringLiteral("O estoque do produto %1 está sendo gravado por outro terminal. Tente novamente.").arg(produto);
}

namespace {

// Read and set apart: a statement may be run more than once by the layer.
const QString kAdiando = QStringLiteral(
    "select rdb$get_context('USER_TRANSACTION', 'MVGERAL_ADIA') as ANTES from rdb$database");
// The flag lives in the transaction's own context, so it vanishes with the commit or rollback.
const QString kAdia = QStringLiteral(
    "select rdb$set_context('USER_TRANSACTION', 'MVGERAL_ADIA', 'S') as FEITO from rdb$database");
// Clears the flag within the same transaction.
const QString kNaoAdia = QStringLiteral(
    "select rdb$set_context('USER_TRANSACTION', 'MVGERAL_ADIA', NULL) as FEITO from rdb$database");

} // namespace

// Runs `corpo` inside one transaction and commits it. On a lock conflict in a transaction it began
// itself, it reruns the whole body, up to `tentativas` times, while the holder is found to have
// ended. Any other error is raised again after the rollback.
void ExecutaTransacaoEstoque(TConexao* conexao, const std::function<void()>& corpo, int tentativas)
{
    // The counter is lowered on every exit, including an exception, so GravaMvGeral behaves
    // normally again after this call.
    struct Profundidade {
        Profundidade() { ++t_transacaoEstoque; }
        ~Profundidade() { --t_transacaoEstoque; }
    } profundidade;
    for (int tentativa = 1;; ++tentativa) {
        QElapsedTimer relogio;
        relogio.start();
        // Propria tells whether this call began the transaction, or joined one its caller already
        // holds.
        TTransacao t(conexao);
        const bool propria = t.Propria();
        try {
            {
                // Deferred preprocessing is run by Conclui before the commit. If `corpo` throws,
                // the destructor clears the flag instead.
                TCaminhadaAdiadaEstoque adiada(conexao);
                corpo();
                adiada.Conclui();
            }
            // The commit comes after the inner scope, so the preprocessing procedure's work is
            // committed together with the body's.
            t.Confirma();
            return;
        } catch (const Exception& e) {
            // Each attempt rolls back everything before deciding whether to rerun.
            t.Cancela();
            // A commit that failed leaves its transaction open.
            if (propria && conexao->InTransaction()) {
                try {
                    conexao->Rollback();
                } catch (const Exception&) {
                }
            }
            // Only a transaction started here can be run again.
            if (!propria || !FConflitoDeBloqueio(e))
                throw;
            // The other terminal still holds the rows after the whole lock
            // wait: waiting again would only freeze the screen once more.
            if (EsperaTrava() > 0 && !FDetentorEncerrou(conexao, e, relogio.elapsed())) {
                // An existing conflict is raised unchanged, so its product text reaches the user.
                // Other conflicts get the general text plus the other transaction's number.
                if (dynamic_cast<const EConflitoEstoque*>(&e))
                    throw;
                throw EConflitoEstoque(QStringLiteral("Os registros desta gravação estão sendo gravados por outro "
                                                      "terminal. Tente novamente."),
                                       FTransacaoConcorrente(e));
            }
            // Example with tentativas = 3: failures on attempts 1 and 2 rerun, and a failure on
            // attempt 3 raises. With 1 or less, the first conflict raises.
            if (tentativa >= tentativas) {
                if (dynamic_cast<const EConflitoEstoque*>(&e))
                    throw;
                throw EConflitoEstoque(
                    QStringLiteral("Não foi possível gravar o estoque: outro terminal está gravando os mesmos "
                                   "produtos.\rA gravação foi tentada %1 vezes e desfeita; aguarde alguns instantes "
                                   "e grave novamente.")
                        .arg(tentativas));
            }
            // The hook receives the number of the attempt about to run, such as 2 after the first
            // failure; the loop then builds a new transaction and timer.
            if (AntesDeRepetir())
                AntesDeRepetir()(tentativa + 1);
        }
    }
}

// When the flag already reads "S", an outer object on the same transaction owns it, and this one
// does nothing at all. Only the outermost object clears it and runs the preprocessing.
TCaminhadaAdiadaEstoque::TCaminhadaAdiadaEstoque(TConexao* conexao) : m_conexao(conexao)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(kAdiando);
    q.Open();
    m_propria = q.FieldByName(QStringLiteral("ANTES")).AsString() != QLatin1String("S");
    if (!m_propria)
        return;
    q.SQL().SetText(kAdia);
    q.Open();
}

// Still owning the flag here means Conclui did not finish, so only the flag is cleared and the
// preprocessing is not run.
TCaminhadaAdiadaEstoque::~TCaminhadaAdiadaEstoque()
{
    if (!m_propria)
        return;
    try {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(kNaoAdia);
        q.Open();
    } catch (const Exception&) {
        // The transaction is going: nothing is left to put off.
    }
}

// The flag is cleared before the pending procedure runs.
void TCaminhadaAdiadaEstoque::Conclui()
{
    if (!m_propria)
        return;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(kNaoAdia);
    q.Open();
    // Dropping ownership before the procedure means a procedure failure leaves the destructor
    // nothing to clear.
    m_propria = false;
    q.SQL().SetText(QStringLiteral("execute procedure PREPROCESSA_MVGERAL_PENDENTES"));
    q.ExecSQL();
}

// Swaps the shared hook and returns the previous one, so the caller can put it back.
TAntesDeRepetirEstoque DefineAntesDeRepetirEstoque(TAntesDeRepetirEstoque aviso)
{
    TAntesDeRepetirEstoque anterior = AntesDeRepetir();
    AntesDeRepetir() = std::move(aviso);
    return anterior;
}

TPausaEstoque DefinePausaGravacaoEstoque(TPausaEstoque pausa)
{
    TPausaEstoque anterior = Pausa();
    Pausa() = std::move(pausa);
    return anterior;
}

// Passing an empty folder to DefinePastaLogErroEstoque restores this default under the program
// folder.
QString PastaLogErroEstoque()
{
    return PastaLog().isEmpty() ? QDir(PastaPrograma()).filePath(QStringLiteral("dados/HalvexCS")) : PastaLog();
}
void DefinePastaLogErroEstoque(const QString& pasta) { PastaLog() = pasta; }

// One file per day. A new file starts with a "Log iniciado às" line. Each entry is the hour and
// minute, then the message, with CRLF line breaks, in UTF-8. Raises Exception when the file cannot
// be opened or written.
void GravaLogErroEstoque(const QString& mensagem)
{
    const QDateTime agora = QDateTime::currentDateTime();
    const QString pasta = PastaLogErroEstoque();
    const QString nome = pasta + QStringLiteral("/ERRO_EST_") + agora.toString(QStringLiteral("yyyy_MM_dd"))
                         + QStringLiteral(".TXT");
    // Creates the whole folder chain; a folder that cannot be made shows up as the open failure
    // below.
    QDir().mkpath(pasta);
    QFile f(nome);
    // Checked before opening, because opening with Append creates the file.
    const bool nova = !f.exists();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw Exception(QStringLiteral("Erro de entrada/saída ao gravar o arquivo %1: %2").arg(nome, f.errorString()));
    QString texto;
    const QString hora = agora.toString(QStringLiteral("hh:mm"));
    if (nova)
        texto += QStringLiteral("Log iniciado às ") + hora + QStringLiteral("\r\n\r\n");
    texto += hora + QStringLiteral("\r\n") + mensagem + QStringLiteral("\r\n\r\n");
    if (f.write(texto.toUtf8()) < 0)
        throw Exception(QStringLiteral("Erro de entrada/saída ao gravar o arquivo %1: %2").arg(nome, f.errorString()));
}

// Counts the characters after the last dot of the first MASCQUANT. A mask ending in ".000" gives
// 3, and one ending in "." gives 0. No mask, or no dot, gives 3. The result is kept between 0 and
// 6.
int FCasasQuantidadeMvGeral(TConexao* c)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(Entidades::ParaFat::SqlPrimeiroMascQuant());
    q.Open();
    const QString mascara = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("MASCQUANT")).AsString().trimmed();
    const int ponto = mascara.lastIndexOf(QLatin1Char('.'));
    if (mascara.isEmpty() || ponto < 0)
        return 3;
    return qBound(0, static_cast<int>(mascara.size() - ponto - 1), 6);
}

// Resolves the named main connection and raises Exception when it is not registered.
void VerificaQtdeMvGeral(const QString& CodEmpresa, const QString& TipoAgente, const QString& CodigoAgente,
                         const QString& CodProd, const QString& TipoMov, const QString& Documento,
                         double esperada, bool VerificaSerie)
{
    TConexao* c = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    if (!c)
        throw Exception(QStringLiteral("Conexão RoDuduriv não encontrada."));
    VerificaQtdeMvGeral(c, CodEmpresa, TipoAgente, CodigoAgente, CodProd, TipoMov, Documento, esperada, VerificaSerie);
}

// Products whose TIPOPROD is "S" are skipped. For any other product, including one not found, the
// document's MVGERAL quantity must equal `esperada`. When VerificaSerie is set, the serial-number
// count must also equal that quantity. A mismatch is logged and raised as Exception.
void VerificaQtdeMvGeral(TConexao* c, const QString& CodEmpresa, const QString& TipoAgente, const QString& CodigoAgente,
                         const QString& CodProd, const QString& TipoMov, const QString& Documento, double esperada,
                         bool VerificaSerie)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select TIPOPROD from PRODUTO where CODPROD = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(CodProd);
    q.Open();
    if (!q.IsEmpty() && q.FieldByName(QStringLiteral("TIPOPROD")).AsString().trimmed() == QLatin1String("S"))
        return;

    // Every grade of the product in the document adds up.
    q.SQL().SetText(QStringLiteral("select sum(QUANTIDADE) as QUANTIDADE from MVGERAL where CODEMPRESA = :PCodEmpresa "
                                   "and TIPOAGENTE = :PTipoAgente and CODIGOAGENTE = :PCodigoAgente "
                                   "and CODPROD = :PCodProd and TIPOMOV = :PTipoMov and DOCUMENTO = :PDocumento"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(CodEmpresa);
    q.ParamByName(QStringLiteral("PTipoAgente")).SetAsString(TipoAgente);
    q.ParamByName(QStringLiteral("PCodigoAgente")).SetAsString(CodigoAgente);
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(CodProd);
    q.ParamByName(QStringLiteral("PTipoMov")).SetAsString(TipoMov);
    q.ParamByName(QStringLiteral("PDocumento")).SetAsString(Documento);
    q.Open();
    const double achada = q.IsEmpty() ? 0.0 : q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();

    double series = 0;
    if (VerificaSerie) {
        q.SQL().SetText(QStringLiteral("select count(NUMSERIE) as QUANTIDADE from CONTSER where CODEMPRESA = :PCodEmpresa "
                                       "and CODPROD = :PCodProd and TIPOMOV = :PTipoMov and DOCUMENTO = :PDocumento"));
        q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(CodEmpresa);
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(CodProd);
        q.ParamByName(QStringLiteral("PTipoMov")).SetAsString(TipoMov);
        q.ParamByName(QStringLiteral("PDocumento")).SetAsString(Documento);
        q.Open();
        // count(NUMSERIE) counts only rows whose serial number is not null.
        series = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    }
    // Sums of doubles taken in another order differ in their last bits: the
    // quantities are compared at the decimals they are kept with.
    const int casas = FCasasQuantidadeMvGeral(c);
    // With 3 decimals, 1.9999999999 and 2.0000000001 both become 2000 and compare equal.
    const auto emCasas = [casas](double v) { return qRound64(ArredondaCasas(casas, v) * std::pow(10.0, casas)); };
    const bool falhou = emCasas(achada) != emCasas(esperada) || (VerificaSerie && emCasas(series) != emCasas(achada));
    if (!falhou)
        return;
    const QString cabecalho = QStringLiteral("Erro gravando movimentação do produto ") + CodProd
                              + QStringLiteral(" do documento ") + Documento + QStringLiteral(" do tipo ") + TipoMov
                              + QStringLiteral("\r\nda filial ") + CodEmpresa + QStringLiteral(", agente ")
                              + TipoAgente + QStringLiteral(" ") + CodigoAgente + QStringLiteral("\r\n");
    const QString inicio = QStringLiteral("A quantidade gravada no movimento de estoque do produto ") + CodProd
                           + QStringLiteral("\rdo documento ") + Documento + QStringLiteral(" na filial ")
                           + CodEmpresa;
    if (!VerificaSerie) {
        const QString valores = QStringLiteral("esperado: ") + Numero(esperada) + QStringLiteral("  encontrado: ")
                                + Numero(achada);
        // The log line adds the agent, which the user's message leaves out. A log that cannot be
        // written still lets the exception below be raised.
        RegistraErroEstoque(cabecalho + valores);
        throw Exception(inicio + QStringLiteral(" não confere com a quantidade esperada.\r") + valores);
    }
    const QString valores = QStringLiteral("esperado: ") + Numero(esperada) + QStringLiteral("  mov. estoque: ")
                            + Numero(achada) + QStringLiteral("  séries: ") + Numero(series);
    RegistraErroEstoque(cabecalho + valores);
    throw Exception(inicio + QStringLiteral(" não confere com a quantidade esperada,\rou com os números de série gravados.\r")
                    + valores);
}

// `q` must already hold a statement taking PCodProd, PCodClienteStatus, PData and PCodGrade and
// returning PRECO. The keys are tried in order: the customer, "CLCLI" plus the class, "TVEN" plus
// the sale type, then the catch-all. The first key that finds a row gives the price, and 0.0 means
// none did.
double FPrecoEspecial(TQueryBdeDbExpress& q, const QString& CodProd, const QString& CodCliente,
                      const QString& CodClasCli, const QString& CodTVenda, const QString& CodGrade, const QDate& data)
{
    QString grade = CodGrade;
    // A grade shorter than four characters must be a number and is zero-padded: "7" and " 12"
    // become "0007" and "0012", while "A" raises. An empty grade, or one of four or more
    // characters, is used as is.
    if (!grade.isEmpty() && grade.size() < 4) {
        bool ok = false;
        const int n = grade.trimmed().toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(grade));
        grade = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    }
    const QStringList chaves = {CodCliente, QStringLiteral("CLCLI") + CodClasCli, QStringLiteral("TVEN") + CodTVenda,
                                QStringLiteral("ZZZZZZZZ")};
    for (const QString& chave : chaves) {
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(CodProd);
        q.ParamByName(QStringLiteral("PCodClienteStatus")).SetAsString(chave);
        q.ParamByName(QStringLiteral("PData")).SetAsDate(data);
        q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(grade);
        q.Open();
        if (!q.IsEmpty())
            return q.FieldByName(QStringLiteral("PRECO")).AsFloat();
    }
    return 0.0;
}
