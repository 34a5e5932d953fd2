/*
 * Wraps every query of the change-cheque register behind one object that holds the connection and
 * the login branch. The lookups mostly go through the shared FExisteLinha/FPrimeiro* helpers. Le
 * and the writes bind the values of a key list by position rather than by name. Grava and Exclui
 * each run inside a TTransacao that is confirmed only after its statements return. FRecusaNumero
 * combines Le and PreDatadoExiste into the accept-or-refuse decision for a typed cheque number.
 */
#include "stock/registers/ConsultasChequeTroco.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Agencia.h"
#include "core/entidades/Banco.h"

#include <QDateTime>

namespace {

// Parameters are bound by index, so the order of the values in p must match the order in which the
// placeholders appear in sql. The placeholder names themselves are never looked at.
void ExecutaChequeTroco(TConexao* c, const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
}

} // namespace

TConsultasChequeTroco::TConsultasChequeTroco(TConexao* conexao, QString codEmpresa)
    : m_conexao(conexao), m_codEmpresa(std::move(codEmpresa))
{
}

// The statement is only returned here. The caller binds bank, agency and branch to :P1, :P2 and
// :P3.
QString TConsultasChequeTroco::SqlContas()
{
    return QStringLiteral("select CONTA as CODIGO, CONTA as MOSTRA from CONTAS where CODBANCO = :P1 and "
                          "CODAGEN = :P2 and CODEMPRESA = :P3 order by CONTA");
}

bool TConsultasChequeTroco::BancoExiste(const QString& codBanco) const
{
    return Entidades::Banco::Existe(m_conexao, codBanco);
}

bool TConsultasChequeTroco::AgenciaExiste(const QString& codBanco, const QString& codAgencia) const
{
    return Entidades::Agencia::Existe(m_conexao, codBanco, codAgencia);
}

bool TConsultasChequeTroco::ContaExiste(const QString& codBanco, const QString& codAgencia, const QString& conta) const
{
    // The branch comes from m_codEmpresa, not from the caller. An account of the same bank and
    // agency that belongs to another branch is therefore reported as absent.
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from CONTAS where CODBANCO = :P1 and CODAGEN = :P2 and CONTA = :P3 and "
                                       "CODEMPRESA = :P4"),
                        {codBanco, codAgencia, conta, m_codEmpresa});
}

bool TConsultasChequeTroco::PreDatadoExiste(const QVariantList& chave) const
{
    // The key's own order (branch, bank, agency, account, number) matches :P1 to :P5 of this
    // statement.
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from PREDATA where CODEMPRESA = :P1 and CODBANCO = :P2 and CODAGEN = :P3 "
                                       "and CONTA = :P4 and NUMCHEQUE = :P5"),
                        chave);
}

bool TConsultasChequeTroco::Le(const QVariantList& chave, TChequeTrocoLinha& cheque) const
{
    TQueryBdeDbExpress q(m_conexao);
    // Filled positionally as well, so :E :B :A :C :N take chave[0] to chave[4].
    q.SQL().SetText(QStringLiteral("select DTCADASTRO, EMITIDO from CHEQUETROCO where CODEMPRESA = :E and CODBANCO = :B "
                                   "and CODAGENCIA = :A and CONTA = :C and NUMCHEQUE = :N"));
    for (int i = 0; i < chave.size(); ++i)
        q.Params().Items(i).SetValue(chave[i]);
    q.Open();
    // On a miss the cheque argument is left untouched. On a hit only DtCadastro and Emitido are
    // overwritten, and the key fields keep whatever the caller had in them.
    if (q.IsEmpty())
        return false;
    cheque.DtCadastro = q.FieldByName(QStringLiteral("DTCADASTRO")).AsDateTime().date();
    cheque.Emitido = q.FieldByName(QStringLiteral("EMITIDO")).AsString();
    return true;
}

bool TConsultasChequeTroco::Emitido(const QVariantList& chave) const
{
    // The text is trimmed before the comparison, so a padded "S " also counts as issued. Any other
    // value counts as not issued.
    return FPrimeiroTexto(m_conexao,
                          QStringLiteral("select EMITIDO from CHEQUETROCO where CODEMPRESA = :P1 and CODBANCO = :P2 and "
                                         "CODAGENCIA = :P3 and CONTA = :P4 and NUMCHEQUE = :P5"),
                          chave)
               .trimmed() == QLatin1String("S");
}

QDate TConsultasChequeTroco::DtCadastro(const QVariantList& chave) const
{
    // Only the date part is kept; any time stored in DTCADASTRO is dropped.
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select DTCADASTRO from CHEQUETROCO where CODEMPRESA = :P1 and "
                                         "CODBANCO = :P2 and CODAGENCIA = :P3 and CONTA = :P4 and "
                                         "NUMCHEQUE = :P5"),
                          chave)
        .toDateTime()
        .date();
}

void TConsultasChequeTroco::Grava(const QVariantList& chave, const QDate& dtCadastro) const
{
    TTransacao t(m_conexao);
    // The existence check runs inside the same transaction as the write it selects.
    const bool existe = FExisteLinha(m_conexao,
                                     QStringLiteral("select 1 from CHEQUETROCO where CODEMPRESA = :P1 and "
                                                    "CODBANCO = :P2 and CODAGENCIA = :P3 and CONTA = :P4 and "
                                                    "NUMCHEQUE = :P5"),
                                     chave);
    // The date is stored at midnight. The update lists :D before the key placeholders, so the date
    // is prepended to the key. The insert lists :D after them, so the date is appended; reversing
    // either concatenation would shift every bound value by one.
    const QDateTime data(dtCadastro, QTime(0, 0));
    // A cheque gets its shift control when it is given out: a new one is
    // registered without it, and an alteration leaves it as it is.
    if (existe)
        ExecutaChequeTroco(m_conexao,
                           QStringLiteral("update CHEQUETROCO set DTCADASTRO = :D, EMITIDO = 'N' where CODEMPRESA = :E and "
                                          "CODBANCO = :B and CODAGENCIA = :A and CONTA = :C and NUMCHEQUE = :N"),
                           QVariantList{data} + chave);
    else
        ExecutaChequeTroco(m_conexao,
                           QStringLiteral("insert into CHEQUETROCO (CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, "
                                          "DTCADASTRO, EMITIDO, CONTROLE) values (:E, :B, :A, :C, :N, :D, 'N', '')"),
                           chave + QVariantList{data});
    // This line is reached only when the check and the write both returned without throwing.
    t.Confirma();
}

void TConsultasChequeTroco::Exclui(const QVariantList& chave) const
{
    TTransacao t(m_conexao);
    ExecutaChequeTroco(m_conexao,
                       QStringLiteral("delete from CHEQUETROCO where CODEMPRESA = :E and CODBANCO = :B and CODAGENCIA = :A and "
                                      "CONTA = :C and NUMCHEQUE = :N"),
                       chave);
    t.Confirma();
}

// By number, the rows are ordered by NUMCHEQUE alone. The same number in different accounts
// therefore comes out in whatever order the database gives for ties.
QList<TChequeTrocoLinha> TConsultasChequeTroco::Todos(bool porNumero) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(porNumero
                        ? QStringLiteral("select * from CHEQUETROCO order by NUMCHEQUE")
                        : QStringLiteral("select * from CHEQUETROCO order by CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE"));
    q.Open();
    QList<TChequeTrocoLinha> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TChequeTrocoLinha l;
        l.CodEmpresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString();
        l.CodBanco = q.FieldByName(QStringLiteral("CODBANCO")).AsString();
        l.CodAgencia = q.FieldByName(QStringLiteral("CODAGENCIA")).AsString();
        l.Conta = q.FieldByName(QStringLiteral("CONTA")).AsString();
        l.NumCheque = q.FieldByName(QStringLiteral("NUMCHEQUE")).AsString();
        l.Emitido = q.FieldByName(QStringLiteral("EMITIDO")).AsString();
        l.DtCadastro = q.FieldByName(QStringLiteral("DTCADASTRO")).AsDateTime().date();
        r << l;
    }
    return r;
}

void TConsultasChequeTroco::EscreveListagem(const TColunaListagem& coluna) const
{
    // Each row is emitted as six calls with fixed column positions 6, 12, 26, 40, 53 and 67. Only
    // the last call passes true, which closes the line.
    for (const TChequeTrocoLinha& ch : Todos(true)) {
        coluna(ch.CodBanco, 6, false);
        coluna(ch.NumCheque, 12, false);
        coluna(ch.CodAgencia, 26, false);
        coluna(ch.Conta, 40, false);
        coluna(ch.DtCadastro.toString(QStringLiteral("dd/MM/yyyy")), 53, false);
        // Only an exact "N" prints "Não". An empty or padded value prints "Sim".
        coluna(ch.Emitido == QLatin1String("N") ? QStringLiteral("Não") : QStringLiteral("Sim"), 67, true);
    }
}

bool TConsultasChequeTroco::CodigoExiste(int nivel, const QString& codBanco, const QString& codAgencia,
                                         const QString& codigo) const
{
    // Any nivel other than 0 or 1 checks an account. For example, nivel 2 and nivel 7 both call
    // ContaExiste(codBanco, codAgencia, codigo).
    return nivel == 0 ? BancoExiste(codigo) : nivel == 1 ? AgenciaExiste(codBanco, codigo) : ContaExiste(codBanco, codAgencia, codigo);
}

QString TConsultasChequeTroco::FRecusaNumero(const QVariantList& chave, bool inclusao, TChequeTrocoLinha& cheque) const
{
    // Le always runs first, so for an accepted alteration the cheque comes back already filled.
    const bool cadastrado = Le(chave, cheque);
    if (inclusao && cadastrado)
        return QStringLiteral("Cheque Troco já cadastrado.");
    // The post-dated table is consulted only for an inclusion, and only after the number proved
    // unknown. An existing change cheque is therefore refused with the first message even if a
    // post-dated cheque matches too.
    if (inclusao && PreDatadoExiste(chave))
        return QStringLiteral("Já existe um cheque pré-datado cadastrado com esses dados.");
    if (!inclusao && !cadastrado)
        return QStringLiteral("Cheque Troco não cadastrado.");
    return QString();
}
