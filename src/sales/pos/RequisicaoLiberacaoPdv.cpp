/*
 * Writes and reads release requests in LIBERAPEDIDO under kind '55'. FGravaRequisicaoLiberacao
 * draws a number through FProximoCodLiberacao inside a transaction of its own, inserts the row
 * with status 'R' and the caller's text, and returns the number. The screen shows that number with
 * FTextoCodigoLiberacaoPdv and later reads the answer with FStatusRequisicaoLiberacao or
 * FRequisicaoAprovada. Every query finds the row by the number padded to eight digits, so the
 * stored code and every lookup must use the same format.
 */
#include "sales/pos/RequisicaoLiberacaoPdv.h"

#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

#include <QDateTime>

namespace {
// Pads to at least eight digits and does not cut longer numbers: 42 gives "00000042", while
// 123456789 stays nine digits.
QString Numero8(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }
} // namespace

int FProximoCodLiberacao(TConexao* c)
{
    // The number the generator answers: a number already in LIBERAPEDIDO
    // is skipped by advancing the generator, and the value that advance
    // answers is taken only when it is the free candidate (another station
    // may have drawn meanwhile).
    const auto gen = [c](qint64 n) {
        return FPrimeiroValor(c, QStringLiteral("select gen_id(G_CODLIBERACAO, %1) from RDB$DATABASE").arg(n)).toLongLong();
    };
    const auto usado = [c](qint64 n) {
        return FExisteLinha(c, QStringLiteral("select 1 from LIBERAPEDIDO where CODLIBERACAO = :P1"),
                            {QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'))});
    };
    qint64 sorteado = gen(1);
    for (;;) {
        qint64 candidato = sorteado;
        // Worked case: the generator answers 42, 42 and 43 are in use and 44 is free, so candidato
        // ends at 44 and the generator is advanced by 2.
        while (candidato <= 0 || usado(candidato))
            ++candidato;
        if (candidato == sorteado)
            return int(sorteado);
        // If no other station drew in between, this answers 44 and 44 is taken. If one did, it
        // answers 45 and the loop checks 45 from scratch.
        const qint64 avancado = gen(candidato - sorteado);
        if (avancado == candidato)
            return int(avancado);
        sorteado = avancado;
    }
}

int FGravaRequisicaoLiberacao(TConexao* c, const QString& codSenha, const std::function<QString(int)>& dados)
{
    // The request is committed at once; a transaction someone else holds
    // open is never ended here.
    if (c->InTransaction())
        throw Exception(QStringLiteral("Ocorreu um erro durante a gravação da requisição de autorização de venda:\r"
                                       "Há uma transação em aberto."));
    int numero = -1;
    try {
        // The number is drawn inside the same transaction as the insert, and the work is confirmed
        // only after ExecSQL succeeds.
        TTransacao t(c);
        numero = FProximoCodLiberacao(c);
        TQueryBdeDbExpress q(c);
        q.SQL().SetText(QStringLiteral("insert into LIBERAPEDIDO (CODLIBERACAO, CODSENHA, CODEMPRESA, TIPOPEDIDO, DATAREQ, "
                                       "STATUS, DADOS) values (:P1, :P2, :P3, '55', :P4, 'R', :P5)"));
        // Values bind by position to :P1..:P5. DATAREQ is today at midnight, and dados is called
        // only after the number is known, so its text can quote that number.
        const QVariantList p = {Numero8(numero), codSenha, LoginContext().CodEmpresa,
                                QDateTime(QDate::currentDate(), QTime(0, 0)), dados(numero)};
        for (int i = 0; i < p.size(); ++i)
            q.Params().Items(i).SetValue(p[i]);
        q.ExecSQL();
        t.Confirma();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Ocorreu um erro durante a gravação da requisição de autorização de venda:\r") +
                        QString::fromUtf8(e.what()));
    }
    return numero;
}

int FGravaRequisicaoLiberacao(TConexao* c, const QString& codSenha, const std::function<QString(const QString&)>& dados)
{
    // Adapts the string form to the int form. dados is captured by reference, which holds because
    // the call ends before this function returns.
    return FGravaRequisicaoLiberacao(c, codSenha, std::function<QString(int)>([&dados](int n) { return dados(Numero8(n)); }));
}

bool FRequisicaoAprovada(TConexao* c, int numero, const QString& codSenha)
{
    // A negative number answers false without querying.
    if (numero < 0)
        return false;
    // The branch and the kind are part of the approval: the same number
    // approved elsewhere releases nothing here.
    return FExisteLinha(c,
                        QStringLiteral("Select 1 From LiberaPedido Where CodLiberacao = :P1 And TipoPedido = '55' And "
                                       "Status = 'A' And CodEmpresa = :P2 And CodSenha = :P3"),
                        {Numero8(numero), LoginContext().CodEmpresa, codSenha});
}

QChar FStatusRequisicaoLiberacao(TConexao* c, int numero)
{
    const QString status = FPrimeiroTexto(c, QStringLiteral("select STATUS from LIBERAPEDIDO where CODLIBERACAO = :P1 "
                                                            "and TIPOPEDIDO = '55'"),
                                          {Numero8(numero)})
                               .trimmed();
    // A missing row or a blank status both give a null QChar.
    return status.isEmpty() ? QChar() : status.at(0);
}

QString FTextoCodigoLiberacaoPdv(int numero)
{
    return QStringLiteral("Código de liberação : ") + QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')) +
           QStringLiteral("\nInforme ao gerente");
}
