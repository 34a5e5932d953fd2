/*
 * Holds the reads of the accounting-history register. These cover the user's access to it, and the
 * visibility, presence and navigation of HISTCTB rows under the filter kept in m_condicao with the
 * company in m_empresa. They also build the messages returned when an account is refused, and look
 * up chart accounts for debit and credit. m_condicao names its value :PEMPRESA: the methods using
 * the positional helpers rewrite that name to :P1 or :P2, while AbreLista binds it by name. The
 * message builders and the account look-ups are static and use no register state.
 */
#include "registers/commercial/ConsultasHistCtb.h"

#include "core/FuncoesContabil.h"
#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QVariantList>

bool FLeAcessoHistCtb(TConexao* conexao, const QString& usuario, QString& alfa, QString& nivel)
{
    TQueryBdeDbExpress q(conexao);
    // The left join keeps the user's row even when no ACESSOS entry exists for CDHISTCT in CTB, so
    // such a user still returns true, with NIVELACESS null. Only an unknown user returns false.
    q.SQL().SetText(QStringLiteral("select C.ALFA, A.NIVELACESS from CADUSUA C left join ACESSOS A on A.USUARIO = "
                                   "C.USUARIO and A.OPCAOMENU = 'CDHISTCT' and A.SISTEMAC = 'CTB' where C.USUARIO = :P1"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(usuario);
    q.Open();
    if (q.IsEmpty())
        return false;
    alfa = q.FieldByName(QStringLiteral("ALFA")).AsString();
    nivel = q.FieldByName(QStringLiteral("NIVELACESS")).AsString().trimmed();
    return true;
}

bool TConsultasHistCtb::Visivel(const QString& codigo) const
{
    // m_condicao is copied before replace, so the member keeps :PEMPRESA; here it becomes :P2
    // because the code already takes :P1.
    const QString sql = QStringLiteral("select 1 from HISTCTB where CODIGOHIS = :P1 and ")
                        + QString(m_condicao).replace(QStringLiteral(":PEMPRESA"), QStringLiteral(":P2"));
    return FExisteLinha(m_conexao, sql, {codigo, m_empresa});
}

bool TConsultasHistCtb::TemHistoricos() const
{
    QString sql = QStringLiteral("select first 1 CODIGOHIS from HISTCTB");
    // Without a filter the query has no where clause and no parameter; with one, :PEMPRESA becomes
    // :P1 and is bound to the company.
    if (!m_condicao.isEmpty())
        sql += QStringLiteral(" where ") + QString(m_condicao).replace(QStringLiteral(":PEMPRESA"), QStringLiteral(":P1"));
    return FExisteLinha(m_conexao, sql, m_condicao.isEmpty() ? QVariantList{} : QVariantList{m_empresa});
}

QString TConsultasHistCtb::Vizinho(const QString& codigo, bool proximo) const
{
    // The strict comparison and the sort direction pick the nearest code. For code 5 among 3, 5
    // and 8, the next is 8 and the previous is 3.
    QString sql = proximo ? QStringLiteral("select first 1 CODIGOHIS from HISTCTB where CODIGOHIS > :P1")
                          : QStringLiteral("select first 1 CODIGOHIS from HISTCTB where CODIGOHIS < :P1");
    // Navigation uses this fixed branch test instead of m_condicao: it takes rows for all branches
    // or for m_empresa.
    sql += QStringLiteral(" and (TODASFILIAIS = 'S' or CODEMPRESA = :P2)");
    const QVariantList p = {codigo, m_empresa};
    sql += proximo ? QStringLiteral(" order by CODIGOHIS") : QStringLiteral(" order by CODIGOHIS desc");
    return FPrimeiroTexto(m_conexao, sql, p);
}

void TConsultasHistCtb::AbreLista(TQueryBdeDbExpress& q) const
{
    QString sql = QStringLiteral("select * from HISTCTB");
    if (!m_condicao.isEmpty())
        sql += QStringLiteral(" where ") + m_condicao;
    q.SQL().SetText(sql + QStringLiteral(" order by DESCRICAO"));
    // Bound by name here because m_condicao goes into the SQL unchanged; with no filter there is
    // no parameter to bind.
    if (!m_condicao.isEmpty())
        q.ParamByName(QStringLiteral("PEMPRESA")).SetAsString(m_empresa);
    q.Open();
}

QString TConsultasHistCtb::MsgSemContas(bool debito, bool porFilial)
{
    // porFilial only changes the wording, naming the current company.
    if (debito)
        return porFilial ? QStringLiteral("Não encontrou nenhuma Conta que possa ser utilizada em Débitos na Empresa atual !")
                         : QStringLiteral("Não encontrou nenhuma Conta que possa ser utilizada em Débitos !");
    return porFilial ? QStringLiteral("Não encontrou nenhuma Conta que possa ser utilizada em Créditos nesta Empresa !")
                     : QStringLiteral("Não encontrou nenhuma Conta que possa ser utilizada em Créditos !");
}

QString TConsultasHistCtb::MsgContaNaoCadastrada(bool debito, bool porFilial)
{
    const QString lado = debito ? QStringLiteral("Débito") : QStringLiteral("Crédito");
    return porFilial ? QStringLiteral("Conta de %1 não Cadastrada para a Empresa atual !").arg(lado)
                     : QStringLiteral("Conta de %1 não Cadastrada !").arg(lado);
}

QString TConsultasHistCtb::MsgNaturezaRecusada(bool debito, const QString& natureza)
{
    // A refusal comes only for a credit account offered as debit or a debit account offered as
    // credit. Any other nature, blank included, returns an empty text.
    if (debito && natureza == QLatin1String("C"))
        return QStringLiteral("Esta Conta possui Natureza de Crédito e, por isso, não pode ser aceita como Conta de "
                              "Débito !");
    if (!debito && natureza == QLatin1String("D"))
        return QStringLiteral("Esta Conta possui Natureza de Débito e, por isso, não pode ser aceita como Conta de "
                              "Crédito !");
    return QString();
}

QString TConsultasHistCtb::DescricaoConta(TConexao* conexao, const QString& conta)
{
    // A blank account skips the search and gives an empty description.
    if (conta.trimmed().isEmpty())
        return QString();
    TQueryBdeDbExpress q(conexao);
    TFiltroConta f;
    f.Conta = conta;
    // The description is read from the query that FLocalizaContaContabil positioned; an account it
    // does not find gives an empty text.
    return FLocalizaContaContabil(q, f) ? q.FieldByName(QStringLiteral("DESCRICAO")).AsString() : QString();
}

QList<QStringList> TConsultasHistCtb::ContasDaNatureza(TConexao* conexao, bool debito)
{
    TQueryBdeDbExpress q(conexao);
    TFiltroConta f;
    // The filter asks for nature D when debit is set and C otherwise; the other TFiltroConta
    // fields keep their constructed values.
    f.NatLancamentos = debito ? QStringLiteral("D") : QStringLiteral("C");
    QList<QStringList> contas;
    if (!FLocalizaContaContabil(q, f))
        return contas;
    // Each entry holds CONTAANAL, CONTAREDU and DESCRICAO in that order, and no match gives an
    // empty list.
    for (; !q.Eof(); q.Next())
        contas.append({q.FieldByName(QStringLiteral("CONTAANAL")).AsString(),
                       q.FieldByName(QStringLiteral("CONTAREDU")).AsString(),
                       q.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return contas;
}
