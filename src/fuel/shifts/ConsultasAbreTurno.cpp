/*
 * Runs the database reads behind the shift opening screen over one connection. It covers PARAPOSTO
 * lookups, the shifts and attendants as opened queries, MVTURNO rows of an opening, the checks
 * that refuse a new window, and the test of whether an opening was already used. FLinhasDaJanela
 * numbers its conditions as it builds them, and FLinhas binds the parameters as P1..Pn in that
 * same list order. FRecusaNovaJanela stops at the first refusal. FAberturaUsada probes the tables
 * of kMovimentosAbreTurno one by one for the opening's control numbers.
 */
#include "fuel/shifts/ConsultasAbreTurno.h"

#include "core/FuncoesData.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/consultas/ConsultasTurnos.h"
#include "core/db/Dicionario.h"
#include "fuel/shifts/ListaControles.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Turno.h"

namespace {

// Tables whose rows name an attendant's shift by its control number: the
// coupons, the cash records, the pump supplies and readings, and orders.
struct TTabelaControleAbreTurno {
    // Table to probe for rows of an opening.
    const char* tabela;
    // Column of that table holding the opening's control number; MVENCERRANTES keeps it in
    // CODTURNO, and ENCERRA is probed on two columns.
    const char* coluna;
};
// The scan in FAberturaUsada stops at the first table with a matching row, so order only affects
// how many queries run.
const TTabelaControleAbreTurno kMovimentosAbreTurno[] = {
    {"ENCERRA", "CONTROLE"},   {"ENCERRA", "CONTROLEANTERIOR"}, {"MVSANGSUPR", "CONTROLE"},
    {"MVLANCVALE", "CONTROLE"}, {"MVLANCDESP", "CONTROLE"},      {"MVLANCREC", "CONTROLE"},
    {"MVLANCTROCPGTO", "CONTROLE"}, {"MVABAST", "CONTROLE"},     {"MVENCERRANTES", "CODTURNO"},
    {"PEDIDOC", "CONTROLE"},   {"ENCEFAT", "CONTROLE"},
};


// Returns the query already opened; the caller owns it and reads from the first row.
std::unique_ptr<TQueryBdeDbExpress> AbreAbreTurno(TConexao* c, const QString& sql)
{
    auto q = std::make_unique<TQueryBdeDbExpress>(c);
    q->SQL().SetText(sql);
    q->Open();
    return q;
}

} // namespace

QString TConsultasAbreTurno::FTipoArredondamento() const
{
    return Entidades::ParaPosto::TipoArredondamento(m_con);
}

QString TConsultasAbreTurno::FBloqCaixaDia() const
{
    return FPrimeiroTexto(m_con, QStringLiteral("select BLOQCAIXADIA from PARAPOSTO"));
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasAbreTurno::FAbreTurnos() const
{
    return AbreAbreTurno(m_con, Entidades::Turno::SqlCodTurnoDescricaoOrdemCodTurno());
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasAbreTurno::FAbreFrentistas() const
{
    return AbreAbreTurno(m_con, QStringLiteral("select CODVENDEDOR, NOME from VENDEND order by CODVENDEDOR"));
}

bool TConsultasAbreTurno::FTurnoCadastrado(const QString& codTurno) const
{
    return Entidades::Turno::Existe(m_con, codTurno);
}

// Each string column is trimmed, and each date is formatted dd/MM/yyyy or left empty when null.
QList<TLinhaAbreTurno> TConsultasAbreTurno::FLinhas(const QStringList& condicoes, const QVariantList& parametros) const
{
    QString sql = QStringLiteral("SELECT * FROM MVTURNO ");
    if (!condicoes.isEmpty())
        sql += QStringLiteral("WHERE") + condicoes.join(QStringLiteral(" AND"));
    sql += QStringLiteral(" ORDER BY CODVENDEDOR");
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(sql);
    // Parameters are bound as P1, P2... by list position, so they must be in the order the :Pn
    // names were numbered.
    for (int i = 0; i < parametros.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(parametros.at(i));
    q.Open();
    QList<TLinhaAbreTurno> linhas;
    for (; !q.Eof(); q.Next()) {
        auto dataTexto = [&](const char* c) {
            TField& f = q.FieldByName(QString::fromLatin1(c));
            return f.IsNull() ? QString() : f.AsDate().toString(QStringLiteral("dd/MM/yyyy"));
        };
        auto s = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        linhas << TLinhaAbreTurno{s("NUMORD"),    s("CONTROLE"),   s("CODVENDEDOR"),   s("CODTURNO"),   s("STATUS"),
                                  dataTexto("DTMOVIMENTO"), s("HRABERTURA"), dataTexto("DTTERMINO"), s("HRTERMINO")};
    }
    return linhas;
}

// The opening named by numOrdFora is excluded through an extra P5, so an edited opening does not
// collide with itself.
bool TConsultasAbreTurno::FTurnoNoPeriodo(const QString& empresa, const QVariant& ini, const QVariant& fim,
                                          const QString& codTurno, const QString& numOrdFora) const
{
    QString sql = QStringLiteral("select first 1 CODTURNO, DTMOVIMENTO from MVTURNO where CODEMPRESA = :P1 "
                                 "and DTMOVIMENTO between :P2 and :P3 and CODTURNO = :P4");
    QVariantList p = {empresa, ini, fim, codTurno};
    // An empty numOrdFora adds nothing and checks against all openings.
    if (!numOrdFora.isEmpty()) {
        sql += QStringLiteral(" and NUMORD <> :P5");
        p << numOrdFora;
    }
    return FExisteLinha(m_con, sql, p);
}

bool TConsultasAbreTurno::FTemMovimento(const QString& tabela, const QString& condicao,
                                        const QVariantList& parametros) const
{
    // The table name and condition are pasted into the SQL, and only the values go through
    // parameters.
    return FExisteLinha(m_con, QStringLiteral("select first 1 1 from %1 where %2").arg(tabela, condicao), parametros);
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasAbreTurno::FAbrePesquisa(const QString& empresa) const
{
    auto q = std::make_unique<TQueryBdeDbExpress>(m_con);
    // A null or empty STATUS counts as open, like 'N'. The group by merges rows repeating the same
    // window, number and shift name into one line of the search.
    q->SQL().SetText(QStringLiteral(
        "select M.DTMOVIMENTO, M.HRABERTURA, M.DTTERMINO, M.HRTERMINO, M.NUMORD, T.DESCRICAO from MVTURNO M "
        "left join TURNOS T on T.CODTURNO = M.CODTURNO where M.CODEMPRESA = :P1 "
        "and (M.STATUS = 'N' or M.STATUS is null or M.STATUS = '') "
        "group by M.DTMOVIMENTO, M.HRABERTURA, M.DTTERMINO, M.HRTERMINO, M.NUMORD, T.DESCRICAO "
        "order by M.DTMOVIMENTO, M.HRABERTURA"));
    q->ParamByName(QStringLiteral("P1")).SetAsString(empresa);
    q->Open();
    return q;
}

QList<TLinhaAbreTurno> TConsultasAbreTurno::FLinhasDaJanela(const QString& codEmpresa, const QString& dataIni,
                                                            const QString& horaIni, const QString& dataFim,
                                                            const QString& horaFim, const QString& codTurno,
                                                            const QString& codVendedor, const QString& numOrd,
                                                            const QString& controle, const QString& status) const
{
    QStringList condicoes;
    QVariantList parametros;
    // Blank values add no condition; otherwise the number given is the count after the append. For
    // example, only branch and shift filled give " (CODEMPRESA = :P1)" and " (CODTURNO = :P2)".
    auto texto = [&](const char* coluna, const QString& valor) {
        if (valor.trimmed().isEmpty())
            return;
        parametros << valor;
        condicoes << QStringLiteral(" (%1 = :P%2)").arg(QString::fromLatin1(coluna)).arg(parametros.size());
    };
    // Dates are parsed from the typed text and bound as that day at midnight; text that does not
    // parse drops the filter instead of failing.
    auto data = [&](const char* coluna, const QString& valor) {
        const QDate d = FTextoParaData(valor.trimmed());
        if (!d.isValid())
            return;
        parametros << QDateTime(d, QTime(0, 0));
        condicoes << QStringLiteral(" (%1 = :P%2)").arg(QString::fromLatin1(coluna)).arg(parametros.size());
    };
    texto("CODEMPRESA", codEmpresa);
    data("DTMOVIMENTO", dataIni);
    texto("HRABERTURA", horaIni);
    data("DTTERMINO", dataFim);
    texto("HRTERMINO", horaFim);
    texto("CODTURNO", codTurno);
    texto("CODVENDEDOR", codVendedor);
    texto("NUMORD", numOrd);
    texto("CONTROLE", controle);
    texto("STATUS", status);
    return FLinhas(condicoes, parametros);
}

// Only rows with STATUS 'N' from FAbreMvTurno are looked at; if that query cannot be opened, the
// answer is false.
bool TConsultasAbreTurno::FAbertoAte(const QString& empresa, const QDateTime& inicio) const
{
    TQueryBdeDbExpress q(m_con);
    TFiltroMvTurno f;
    f.CodEmpresa = empresa;
    f.Status = QStringLiteral("N");
    if (!FAbreMvTurno(q, f))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        TField& dt = q.FieldByName(QStringLiteral("DTTERMINO"));
        const QTime hr = QTime::fromString(q.FieldByName(QStringLiteral("HRTERMINO")).AsString().trimmed(),
                                           QStringLiteral("HH:mm:ss"));
        // Rows without an end date or with an end hour not in HH:mm:ss are skipped rather than
        // treated as open-ended.
        if (dt.IsNull() || !hr.isValid())
            continue;
        // The first window ending at or after the moment answers true; for example, an end of
        // 18:00:00 against a start of 18:00:00 refuses it.
        if (QDateTime(dt.AsDate(), hr) >= inicio)
            return true;
    }
    return false;
}

bool TConsultasAbreTurno::FAberturaUsada(const QList<TLinhaAbreTurno>& linhas, const QStringList& controles) const
{
    // Any row with status "S" marks the opening closed, and then no table is queried at all.
    bool fechada = false;
    for (const TLinhaAbreTurno& l : linhas)
        fechada = fechada || l.status == QLatin1String("S");
    bool usada = fechada;
    for (const TTabelaControleAbreTurno& t : kMovimentosAbreTurno) {
        if (usada)
            break;
        // Tables and columns this station's base does not hold have no rows.
        if (!FCampoExiste(m_con, QString::fromLatin1(t.tabela), QString::fromLatin1(t.coluna)))
            continue;
        QVariantList p;
        // FCondicaoControles fills p with the values its condition refers to, so p must be fresh
        // for each table.
        const QString condicao = FCondicaoControles(QString::fromLatin1(t.coluna), controles, p);
        usada = FTemMovimento(QString::fromLatin1(t.tabela), condicao, p);
    }
    return usada;
}

QString TConsultasAbreTurno::FRecusaNovaJanela(const QString& empresa, const QString& dataIni, const QString& horaIni,
                                               const QString& dataFim, const QString& horaFim, const QString& codTurno,
                                               QList<TLinhaAbreTurno>& linhas, bool& doTurno) const
{
    // doTurno is cleared first so that it is only true when the closing-lock check is what
    // refused.
    doTurno = false;
    // Only the branch and the window filter the rows, so any attendant or shift already using that
    // exact window refuses it.
    linhas = FLinhasDaJanela(empresa, dataIni, horaIni, dataFim, horaFim, QString(), QString(), QString(), QString(),
                             QString());
    if (!linhas.isEmpty())
        return QStringLiteral("Já existe um turno aberto no período digitado!");
    // The hour must be in HH:mm:ss; otherwise the time is invalid and the moment passed to
    // FAbertoAte is too.
    const QDateTime inicio(FTextoParaData(dataIni.trimmed()), QTime::fromString(horaIni, QStringLiteral("HH:mm:ss")));
    if (FAbertoAte(empresa, inicio))
        return QStringLiteral("Já existe um turno aberto após ou no período digitado!");
    // The closing check runs only when PARAPOSTO's lock is "S" and a shift code was typed. The
    // code is trimmed and given to ZeroEsquerda with width 2, the length the shift field allows.
    if (FBloqCaixaDia().trimmed() == QLatin1String("S") && !codTurno.trimmed().isEmpty()) {
        TQueryBdeDbExpress fc(m_con);
        if (FAbreFechamC(fc, empresa, dataIni, ZeroEsquerda(codTurno.trimmed(), 2))) {
            doTurno = true;
            return QStringLiteral("Já existe encerramento de turno na data digitada!");
        }
    }
    return QString();
}

QList<QStringList> TConsultasAbreTurno::FLinhasPesquisa(const QString& empresa) const
{
    // The owning pointer is kept for the whole loop, since q is only a reference into it.
    const auto consulta = FAbrePesquisa(empresa);
    TQueryBdeDbExpress& q = *consulta;
    QList<QStringList> linhas;
    const auto data = [&](const char* c) {
        TField& f = q.FieldByName(QString::fromLatin1(c));
        return f.IsNull() ? QString() : f.AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    // Each grid row is start date, start hour, end date, end hour and shift description, with
    // dates as dd/MM/yyyy or empty.
    for (; !q.Eof(); q.Next())
        linhas.append({data("DTMOVIMENTO"), q.FieldByName(QStringLiteral("HRABERTURA")).AsString().trimmed(), data("DTTERMINO"),
                       q.FieldByName(QStringLiteral("HRTERMINO")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    return linhas;
}
