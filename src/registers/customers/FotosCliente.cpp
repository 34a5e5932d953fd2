/*
 * Stores and reads a customer's pictures in FOTOCLIENTE, keyed by customer code and a sequence
 * number. Inclui and Exclui each open a TTransacao and reach Confirma only after their statement
 * has run, so a driver exception leaves the transaction unconfirmed. Fotos reads without a
 * transaction and returns the pictures in sequence order. BotoesDoNivel is a pure mapping from an
 * access level to the buttons the picture screen may enable.
 */
#include "registers/customers/FotosCliente.h"

#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

void TFotosCliente::Inclui(const QString& codCliente, const QByteArray& foto) const
{
    // The MAX read and the INSERT run on the same connection inside this one transaction.
    TTransacao transacao(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT MAX(SEQUENCIA) AS MAXIMO FROM FOTOCLIENTE WHERE (CODCLIENTE = :PCODCLIENTE)"));
    q.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(codCliente);
    q.Open();
    // The new picture's sequence is one past the highest one stored for this customer, so
    // sequences keep growing even after pictures in the middle are deleted.
    const int proxima = q.FieldByName(QStringLiteral("MAXIMO")).AsInteger() + 1;
    TQueryBdeDbExpress i(m_conexao);
    i.SQL().SetText(QStringLiteral("INSERT INTO FOTOCLIENTE (CODCLIENTE, SEQUENCIA, FOTO) VALUES (:PCODCLIENTE, :PSEQUENCIA, :PFOTO)"));
    i.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(codCliente);
    i.ParamByName(QStringLiteral("PSEQUENCIA")).SetAsInteger(proxima);
    i.ParamByName(QStringLiteral("PFOTO")).SetValue(foto);
    i.ExecSQL();
    // Reached only when ExecSQL did not throw, so a failed insert is never confirmed.
    transacao.Confirma();
}

QList<QPair<int, QByteArray>> TFotosCliente::Fotos(const QString& codCliente) const
{
    QList<QPair<int, QByteArray>> fotos;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT SEQUENCIA, FOTO FROM FOTOCLIENTE WHERE (CODCLIENTE = :PCODCLIENTE) ORDER BY SEQUENCIA"));
    q.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(codCliente);
    q.Open();
    // Each row becomes a (SEQUENCIA, FOTO) pair, with the picture's bytes taken from the field's
    // variant.
    for (q.First(); !q.Eof(); q.Next())
        fotos.append({q.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), q.FieldByName(QStringLiteral("FOTO")).Value().toByteArray()});
    return fotos;
}

void TFotosCliente::Exclui(const QString& codCliente, int sequencia) const
{
    TTransacao transacao(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("DELETE FROM FOTOCLIENTE WHERE (CODCLIENTE = :PCODCLIENTE) AND (SEQUENCIA = :PSEQUENCIA)"));
    q.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(codCliente);
    q.ParamByName(QStringLiteral("PSEQUENCIA")).SetAsInteger(sequencia);
    q.ExecSQL();
    // As in Inclui, confirmation happens only after the DELETE succeeded. Deleting a sequence that
    // does not exist still confirms.
    transacao.Confirma();
}

// Level "3" sets all three flags, "2" sets Conhecido and Inclui, and "1" sets only Conhecido. Any
// other text, including an empty one, sets none, which tells the caller to leave the buttons
// alone.
TFotosCliente::TBotoesNivel TFotosCliente::BotoesDoNivel(const QString& nivel)
{
    const bool n3 = nivel == QLatin1String("3"), n2 = nivel == QLatin1String("2");
    return {n3 || n2 || nivel == QLatin1String("1"), n3 || n2, n3};
}
