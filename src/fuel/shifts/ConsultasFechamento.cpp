/*
 * Answers the shift closing screen's questions from the station parameters and from the closing,
 * opening and controller tables. Parameter lookups go through FParametro, and both the edit
 * permission and the missing cash account check rely on it. The period search and the open shift
 * list are read row by row into text lists already formatted for their grids. The controller
 * readings become TLeituraAutomatica values. Every query is opened and consumed inside its method
 * except FAbreTurnos, whose opened query goes to the caller.
 */
#include "fuel/shifts/ConsultasFechamento.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "fuel/shifts/ListaControles.h"
#include "fuel/shifts/ParametrosPosto.h"
#include "core/entidades/Turno.h"

#include <QDateTime>

namespace {

// The station's cash accounts the closing posts to.
struct TContaCaixaEnc {
    // Name of the station parameter column that holds the account, read with fromLatin1.
    const char* coluna;
    // Caption shown when the account is missing; it holds accented text and is read with fromUtf8.
    const char* rotulo;
};
// FContasSemCaixa walks the entries in this order, so the warning lists missing accounts in the
// same order.
const TContaCaixaEnc kContasCaixaEnc[] = {
    {"CTACXENCDINHEIRO", "Encerrante em Dinheiro"},   {"CTACXENCCHEQUE", "Encerrante em Cheque"},
    {"CTACXENCCHEQUEPRE", "Encerrante em Pré-Datados"}, {"CTACXENCCARTAO", "Encerrante em Cartão"},
    {"CTACXENCCONVENIO", "Encerrante em Convênio"},   {"CTACXENCCREDITO", "Encerrante em Crédito"},
    {"CTACXENCRECEBER", "Encerrante em Contas a Receber"}, {"CTACXENCTIQUETES", "Encerrante em Tickets"},
    {"CTACXENCCARTAFRETE", "Encerrante em Carta Frete"}, {"CTACXSERDINHEIRO", "Serviços em Dinheiro"},
    {"CTACXSERCHEQUE", "Serviços em Cheque"},         {"CTACXSERCHEQUEPRE", "Serviços em Pré-Datados"},
    {"CTACXSERCARTAO", "Serviços em Cartão"},         {"CTACXSERCONVENIO", "Serviços em Convenio"},
    {"CTACXSERCREDITO", "Serviços em Crédito"},       {"CTACXSERRECEBER", "Serviços em Contas a Receber"},
    {"CTACXSERTIQUETES", "Serviços em Tickets"},      {"CTACXSERCARTAFRETE", "Serviços em Carta Frete"},
    // One line per account, the CTF and cheque-troco ones too.
    {"CTACXENCCTF", "Encerrante em CTF"},             {"CTACXENCCHTROCO", "Encerrante em Cheque-Troco"},
    {"CTACXSERCTF", "Serviços em CTF"},               {"CTACXSERCHTROCO", "Serviços em Cheque-Troco"},
};

// Formats the date part of the field as dd/MM/yyyy and drops any time.
QString DataEncerrantes(TField& f) { return f.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

QString TConsultasFechamento::FParametro(const QString& coluna) const
{
    return FParametroPosto(m_con, coluna);
}

bool TConsultasFechamento::FPodeEditar(int item, const QString& usuario) const
{
    // -1 marks a read-only field and refuses every user, ADMIN included.
    if (item == -1)
        return false;
    // When USUAADMINENC is anything but "S" the closing is open to all, and ADMIN is always
    // allowed. Both cases return before the index is looked at, so -2 also passes here.
    if (FParametro(QStringLiteral("USUAADMINENC")) != QLatin1String("S") || usuario == QLatin1String("ADMIN"))
        return true;
    // Other users only get non-negative indexes that FItemLiberado finds in the LISTAENCERRANTE
    // parameter, so -2 fails the first test.
    return item >= 0 && FItemLiberado(FParametro(QStringLiteral("LISTAENCERRANTE")), item);
}

QString TConsultasFechamento::FContasSemCaixa() const
{
    // Each empty parameter adds its caption and a '\r'. For example, with only the CTACXENCCHEQUE
    // and CTACXENCCTF parameters empty, the result is "Encerrante em Cheque\rEncerrante em CTF\r".
    QString faltam;
    for (const TContaCaixaEnc& c : kContasCaixaEnc)
        if (FParametro(QString::fromLatin1(c.coluna)).isEmpty())
            faltam += QString::fromUtf8(c.rotulo) + QLatin1Char('\r');
    return faltam;
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasFechamento::FAbreTurnos() const
{
    return FAbreConsulta(m_con, Entidades::Turno::SqlCodTurnoDescricaoOrdemCodTurno());
}

bool TConsultasFechamento::FTurnoCadastrado(const QString& codTurno) const
{
    return Entidades::Turno::Existe(m_con, codTurno);
}

QList<QStringList> TConsultasFechamento::FPesquisa(const QString& empresa, const QDate& ini, const QDate& fim) const
{
    TQueryBdeDbExpress q(m_con);
    // The left join keeps closings whose shift is not in TURNOS; their DESCRICAO is null.
    q.SQL().SetText(QStringLiteral("select f.DTABERTURA, f.DTENCERRA, f.HRENCERRA, f.CODTURNO, t.DESCRICAO from FECHAMC f "
                                   "left join TURNOS t on t.CODTURNO = f.CODTURNO where f.CODEMPRESA = :E and "
                                   "f.DTENCERRA between :I and :F order by f.DTENCERRA desc, f.HRENCERRA desc, f.CODTURNO desc"));
    q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    // Both bounds are midnight of their days, and between includes them.
    q.ParamByName(QStringLiteral("I")).SetValue(QDateTime(ini, QTime(0, 0)));
    q.ParamByName(QStringLiteral("F")).SetValue(QDateTime(fim, QTime(0, 0)));
    q.Open();
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next())
        linhas.append({DataEncerrantes(q.FieldByName(QStringLiteral("DTABERTURA"))),
                       DataEncerrantes(q.FieldByName(QStringLiteral("DTENCERRA"))),
                       q.FieldByName(QStringLiteral("HRENCERRA")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("CODTURNO")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    return linhas;
}

QList<QStringList> TConsultasFechamento::FTurnosEmAberto(const QString& empresa) const
{
    TQueryBdeDbExpress q(m_con);
    // A STATUS of 'N' or null marks an opening not yet closed. The group by over every selected
    // column merges identical rows into one line.
    q.SQL().SetText(QStringLiteral("select m.DTMOVIMENTO, m.HRABERTURA, m.DTTERMINO, m.HRTERMINO, m.NUMORD, m.CODTURNO, "
                                   "t.DESCRICAO from MVTURNO m left join TURNOS t on t.CODTURNO = m.CODTURNO "
                                   "where m.CODEMPRESA = :E and (m.STATUS = 'N' or m.STATUS is null) "
                                   "group by m.DTMOVIMENTO, m.HRABERTURA, m.DTTERMINO, m.HRTERMINO, m.NUMORD, m.CODTURNO, "
                                   "t.DESCRICAO order by m.DTMOVIMENTO, m.HRABERTURA"));
    q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    q.Open();
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next()) {
        // Trimmed text of a column of the current row.
        auto texto = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        linhas.append({DataEncerrantes(q.FieldByName(QStringLiteral("DTMOVIMENTO"))), texto("HRABERTURA"),
                       DataEncerrantes(q.FieldByName(QStringLiteral("DTTERMINO"))), texto("HRTERMINO"), texto("NUMORD"),
                       texto("CODTURNO"), texto("DESCRICAO")});
    }
    return linhas;
}

std::vector<TLeituraAutomatica> TConsultasFechamento::FLeiturasAutomaticas(const TDadosEncerrante& d) const
{
    // The branch is P1. The loop below binds every element of p, in order, as P1, P2 and so on, so
    // whatever FCondicaoControles leaves in p must match the placeholders in the condition it
    // returns.
    QVariantList p{d.CodEmpresa};
    const QString cond = FCondicaoControles(QStringLiteral("m.CODTURNO"), d.Controles, p);
    TQueryBdeDbExpress q(m_con);
    // The inner join drops readings whose nozzle is not in BOMBAS for the same branch.
    q.SQL().SetText(QStringLiteral("select m.CODBICO, m.ENCERRANTEINI, m.ENCERRANTEFIM, m.SAIDA, m.DATALEITURA, m.HORALEITURA, "
                                   "b.DESCRICAO from MVENCERRANTES m join BOMBAS b on b.CODEMPRESA = m.CODEMPRESA "
                                   "and b.CODBICO = m.CODBICO where m.CODEMPRESA = :P1 and ")
                    + cond + QStringLiteral(" order by m.CODBICO"));
    for (int i = 0; i < p.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(p.at(i));
    q.Open();
    std::vector<TLeituraAutomatica> leituras;
    for (; !q.Eof(); q.Next()) {
        TLeituraAutomatica l;
        l.CodBico = q.FieldByName(QStringLiteral("CODBICO")).AsString().trimmed();
        // The nozzle name is kept untrimmed, unlike the code and the hour.
        l.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        l.Inicial = q.FieldByName(QStringLiteral("ENCERRANTEINI")).AsFloat();
        l.Final = q.FieldByName(QStringLiteral("ENCERRANTEFIM")).AsFloat();
        l.Saida = q.FieldByName(QStringLiteral("SAIDA")).AsFloat();
        l.DataLeitura = q.FieldByName(QStringLiteral("DATALEITURA")).AsDateTime().date();
        l.HoraLeitura = q.FieldByName(QStringLiteral("HORALEITURA")).AsString().trimmed();
        leituras.push_back(l);
    }
    return leituras;
}
