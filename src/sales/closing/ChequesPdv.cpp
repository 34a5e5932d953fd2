/*
 * Answers the cheque capture's questions about banks, users, the reader's configuration, stored
 * cheques and customer credit, and stores the reader's account position per bank. Each method runs
 * its own statement on the connection given at construction, and no other state is kept between
 * calls. Reads that find no row give an empty answer: no bank name, a configuration with
 * Encontrada false, or no excess notice. Only FInformaDadosAdicionais catches exceptions itself.
 */
#include "sales/closing/ChequesPdv.h"

#include "core/FuncoesDocumento.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/Usuario.h"

#include <exception>

std::optional<QString> TChequesPdv::FNomeBanco(const QString& codigo) const
{
    // A missing bank is recognised only by the variant being invalid; a name that was found is
    // returned trimmed.
    const QVariant nome =
        FPrimeiroValor(m_conexao, QStringLiteral("select NOMEBANCO from BANCOS where CODBANCO = :P1"), {codigo});
    if (!nome.isValid())
        return std::nullopt;
    return nome.toString().trimmed();
}

bool TChequesPdv::FUsuarioGerente(const QString& usuario) const
{
    // The stored value is trimmed before comparing, so a padded "S " still counts; any other
    // value, including empty, means not a manager.
    return Entidades::Usuario::Gerente(m_conexao, usuario)
               .trimmed() == QLatin1String("S");
}

bool TChequesPdv::FInformaDadosAdicionais() const
{
    TQueryBdeDbExpress q(m_conexao);
    // Every column is selected, so a table without INFDADOSADIC still opens; FindField then gives
    // null and the answer is false.
    q.SQL().SetText(QStringLiteral("select * from PARABAN"));
    try {
        q.Open();
        // Only the first row of PARABAN is looked at.
        if (!q.IsEmpty())
            if (TField* f = q.DataSet()->FindField(QStringLiteral("INFDADOSADIC")))
                return f->AsString().trimmed() == QLatin1String("S");
    } catch (const std::exception&) {
        // A failing open counts as the setting being off rather than reaching the caller.
        return false;
    }
    return false;
}

TConfLeitor TChequesPdv::FConfLeitor(const QString& banco) const
{
    TConfLeitor c;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select * from CONFLEITOR where BANCO = :PBanco"));
    // The only parameter is bound by position, so index 0 is :PBanco.
    q.Params().Items(0).SetValue(banco);
    q.Open();
    // No row: Encontrada stays false and both positions stay 0.
    if (q.IsEmpty())
        return c;
    c.Encontrada = true;
    c.InicioConta = q.FieldByName(QStringLiteral("INICIOCONTA")).AsInteger();
    c.NumDigConta = q.FieldByName(QStringLiteral("NUMDIGCONTA")).AsInteger();
    return c;
}

void TChequesPdv::PGravaConfLeitor(const QString& banco, int numDigConta, int inicioConta) const
{
    // Confirma runs only after ExecSQL returns, so an exception from the existence check or the
    // statement skips it.
    TTransacao t(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    // The existence check chooses update or insert. Both statements take digits, start and bank in
    // that order, so the three bindings below serve either one.
    const bool existe = FExisteLinha(m_conexao, QStringLiteral("select 1 from CONFLEITOR where BANCO = :P1"), {banco});
    q.SQL().SetText(existe ? QStringLiteral("update CONFLEITOR set NUMDIGCONTA = :P1, INICIOCONTA = :P2 where BANCO = :P3")
                           : QStringLiteral("insert into CONFLEITOR (NUMDIGCONTA, INICIOCONTA, BANCO) values (:P1, :P2, "
                                            ":P3)"));
    q.Params().Items(0).SetValue(numDigConta);
    q.Params().Items(1).SetValue(inicioConta);
    q.Params().Items(2).SetValue(banco);
    q.ExecSQL();
    t.Confirma();
}

bool TChequesPdv::FChequeCadastrado(const QString& empresa, const QString& banco, const QString& agencia,
                                    const QString& conta, const QString& numCheque) const
{
    // All five key parts must match as given; they are bound untrimmed.
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from PRETERC where CODEMPRESA = :P1 and CODBANCO = :P2 and CODAGEN = :P3 and "
                                       "CONTA = :P4 and NUMCHEQUE = :P5"),
                        {empresa, banco, agencia, conta, numCheque});
}

QString TChequesPdv::FExcessoLimiteCheques(const QString& empresa, const QString& cliente, double valor) const
{
    // The procedure runs in a statement of its own; nothing else is committed.
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::Cliente::SqlCreditoDisponivel());
    q.Params().Items(0).SetValue(empresa);
    q.Params().Items(1).SetValue(cliente);
    q.Open();
    // An empty result makes both amounts 0, and a zero limit gives no notice.
    const double limite = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("PLIMITE")).AsFloat();
    const double credito = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("PCREDITO")).AsFloat();
    // Example: limit 1000, credit 300 and a cheque of 500 produce the notice; with credit 600, or
    // with limit 0, the empty string comes back.
    if (limite <= 0 || credito >= valor)
        return QString();
    const QString nome =
        Entidades::Cliente::Nome(m_conexao, cliente).trimmed();
    // Lines are separated by carriage returns; amounts show two decimals with a dot.
    return QStringLiteral("O valor deste cheque ultrapassou o limite de crédito do cliente \"") + cliente +
           QStringLiteral(" - ") + nome + QStringLiteral("\".\rSeu limite total é de R$ ") + QString::number(limite, 'f', 2) +
           QStringLiteral("\rSeu limite disponivel é de R$ ") + QString::number(credito, 'f', 2) + QStringLiteral("\r");
}

bool FCnpjCpfChequeValido(const QString& texto)
{
    const QString t = texto.trimmed();
    // Blank text is accepted as no document at all.
    if (t.isEmpty())
        return true;
    bool digitos = true;
    for (const QChar c : t)
        digitos = digitos && c.isDigit();
    // Every character must be a digit and there must be at least 11 of them, then the text must
    // pass the company (J) or the person (F) check. Example: 11 digits that pass the F check are
    // accepted; any text with dots or dashes fails the digit test.
    return digitos && t.size() > 10 && (ValidaCpfCnpj(t, QStringLiteral("J")) || ValidaCpfCnpj(t, QStringLiteral("F")));
}
