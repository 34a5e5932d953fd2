/*
 * Wraps the database's number sources. Named procedures are run as selectable statements returning
 * NUM, and generators are advanced through Gen_ID. Every name is spliced into statement text, so
 * each is first checked against an identifier pattern and refused with an Exception otherwise. The
 * point-of-sale order number combines generator draws with lookups in PEDIDOC until the generator
 * itself hands out an unused number.
 */
#include "core/Procedimentos.h"

#include "core/Excecoes.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QRegularExpression>

int FExecutaNumerador(TConexao* conexao, const QString& procedimento)
{
    // The name is ours, never typed by a user; still, accept only a plain identifier.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    // Only letters, digits, underscore and '$' pass, starting with a letter or underscore.
    // Anything else raises before any statement is built.
    if (!nome.match(procedimento).hasMatch())
        throw Exception(QStringLiteral("Nome de procedimento inválido: ") + procedimento);
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select NUM from ") + procedimento.toUpper());
    q.Open();
    if (q.IsEmpty())
        throw EDatabaseError(QStringLiteral("O procedimento %1 não devolveu número.").arg(procedimento));
    return q.FieldByName(QStringLiteral("NUM")).AsInteger();
}

int FProximoNumOrd(TConexao* c) { return FExecutaNumerador(c, QStringLiteral("PGERANUMORD")); }

QString FProximoNumOrdTexto(TConexao* c)
{
    // The number is padded to 12 digits. For example, 42 becomes "000000000042".
    return QStringLiteral("%1").arg(FProximoNumOrd(c), 12, 10, QLatin1Char('0'));
}

int FProximoControleEncerrante(TConexao* c) { return FExecutaNumerador(c, QStringLiteral("P_CONTROLEENCERRANTE")); }
int FProximoNumOrdTurno(TConexao* c) { return FExecutaNumerador(c, QStringLiteral("PNUMORDTURNO")); }
int FProximoControleTurno(TConexao* c) { return FExecutaNumerador(c, QStringLiteral("PCONTROLETURNO")); }
int FProximoCodPedido(TConexao* c) { return FExecutaNumerador(c, QStringLiteral("GETCODPEDIDO")); }

bool FNomeGeneratorValido(const QString& nome)
{
    // The name must start with a letter and have at most 31 characters.
    static const QRegularExpression Identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,30}$"));
    return Identificador.match(nome).hasMatch();
}

void PValidaNomeGenerator(const QString& nome)
{
    if (!FNomeGeneratorValido(nome))
        throw Exception(QStringLiteral("Nome de generator inválido: \"%1\".").arg(nome));
}

qint64 FGenId(TConexao* conexao, const QString& nome, qint64 incremento)
{
    PValidaNomeGenerator(nome);
    TQueryBdeDbExpress q(conexao);
    // The increment is a BigInt parameter; only the validated name is formatted into the text.
    q.SQL().Add(QStringLiteral("Select Gen_ID(%1, Cast(:Incremento As BigInt)) as CodPedido from RDB$DATABASE").arg(nome));
    q.ParamByName(QStringLiteral("Incremento")).SetAsLargeInt(incremento);
    q.Open();
    return q.FieldByName(QStringLiteral("CodPedido")).AsLargeInt();
}

QString FNomeGenPDV(const QString& codEmpresa)
{
    return QStringLiteral("GENPDV") + codEmpresa;
}

int FProximoCodPedidoGenPDV(TConexao* conexao, const QString& codEmpresa)
{
    const QString gerador = FNomeGenPDV(codEmpresa);
    qint64 sorteado = FGenId(conexao, gerador, 1);

    TQueryBdeDbExpress q(conexao);
    q.SQL().Add(QStringLiteral("select CodPedido from PEDIDOC"));
    q.SQL().Add(QStringLiteral(" where CodEmpresa = :CodEmpresa and TipoPedido = :TipoPedido and CodPedido = :CodPedido"));
    auto usado = [&](qint64 numero) {
        q.ParamByName(QStringLiteral("CodEmpresa")).SetAsString(codEmpresa);
        q.ParamByName(QStringLiteral("TipoPedido")).SetAsString(QStringLiteral("55"));
        // Order codes are compared as 8-digit zero-filled text. For example, 123 becomes
        // "00000123".
        q.ParamByName(QStringLiteral("CodPedido")).SetAsString(QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')));
        q.Open();
        const bool achou = !q.IsEmpty();
        q.Close();
        return achou;
    };

    // Worked case: the draw gives 100 and 100 and 101 are taken, so the candidate is 102. Drawing
    // 2 more returns 102 when no other station drew in between, and that number is answered. If it
    // returns 105 instead, the search restarts from 105.
    for (;;) {
        qint64 candidato = sorteado;
        while (usado(candidato))
            ++candidato;
        // The first draw is free, so the generator's own value is answered without a second draw.
        if (candidato == sorteado)
            return int(sorteado);
        // Skip the used numbers in one draw. With no other station drawing
        // meanwhile the generator lands on the free candidate; otherwise it
        // lands higher, on a number no station got before but which may
        // already stand in PEDIDOC: that one is looked up in turn.
        const qint64 avancado = FGenId(conexao, gerador, candidato - sorteado);
        if (avancado == candidato)
            return int(avancado);
        sorteado = avancado;
    }
}
