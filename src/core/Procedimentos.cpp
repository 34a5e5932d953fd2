#include "core/Procedimentos.h"

#include "core/Excecoes.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QRegularExpression>

int FExecutaNumerador(TConexao* conexao, const QString& procedimento)
{
    // The name is ours, never typed by a user; still, accept only a plain identifier.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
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
    return QStringLiteral("%1").arg(FProximoNumOrd(c), 12, 10, QLatin1Char('0'));
}

int FProximoControleEncerrante(TConexao* c) { return FExecutaNumerador(c, QStringLiteral("P_CONTROLEENCERRANTE")); }
int FProximoNumOrdTurno(TConexao* c) { return FExecutaNumerador(c, QStringLiteral("PNUMORDTURNO")); }
int FProximoControleTurno(TConexao* c) { return FExecutaNumerador(c, QStringLiteral("PCONTROLETURNO")); }
int FProximoCodPedido(TConexao* c) { return FExecutaNumerador(c, QStringLiteral("GETCODPEDIDO")); }
