/*
 * Backs the physical tank dip register: tank data and dimensions, shifts, station parameters,
 * earlier and later dips, and the stored dip of a day and shift. It also covers the period search,
 * the printed listing, the stock on a date and the litres looked up from a measured height. The
 * period queries share AbrePeriodo, and FLeMedicao reads through FAbreMedicao, so it depends on
 * the :E, :T, :D and :U names used by the SQL from Entidades::Tanque::SqlMedicaoFisica.
 * FRecusaAltura needs FDimensoes to give all three dimensions as non-zero before it asks
 * FLitragemTabela for the litres. EscreveListagem consumes a query opened by FAbreListagem and
 * reads its TANQUE, CODPROD, PRODUTO and TURNO aliases.
 */
#include "fuel/shifts/ConsultasMedicao.h"

#include "fuel/shifts/ParametrosPosto.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "fuel/shifts/ConsultasTabelaMedicao.h"
#include "core/GravadorRegistro.h"
#include "fuel/shifts/GradeTanque.h"
#include "fuel/shifts/GravaMedicao.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Produto.h"
#include "core/entidades/Tanque.h"
#include "core/entidades/Turno.h"

#include <QDateTime>

namespace {

// Dates are bound as timestamps at midnight, so a day compares equal only to a value stored at
// midnight of that day.
QVariant Dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// The branch's dips of a period, :E, :I and :F bound.
std::unique_ptr<TQueryBdeDbExpress> AbrePeriodo(TConexao* c, const QString& sql, const QString& empresa, const QDate& ini,
                                                const QDate& fim)
{
    auto q = std::make_unique<TQueryBdeDbExpress>(c);
    q->SQL().SetText(sql);
    q->ParamByName(QStringLiteral("E")).SetAsString(empresa);
    q->ParamByName(QStringLiteral("I")).SetValue(Dia(ini));
    q->ParamByName(QStringLiteral("F")).SetValue(Dia(fim));
    q->Open();
    // The caller owns the opened query.
    return q;
}

} // namespace

QList<QPair<QString, QString>> TConsultasMedicao::FTanques(const QString& empresa) const
{
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("select CODTANQUE, DESCRICAO from TANQUES where CODEMPRESA = :E order by DESCRICAO"));
    q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    q.Open();
    // Codes are kept as stored and only descriptions are trimmed.
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODTANQUE")).AsString(),
                  q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    return r;
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasMedicao::FAbreTurnos() const
{
    auto t = std::make_unique<TQueryBdeDbExpress>(m_con);
    // Shift code and description in code order, the same SQL the closing screen uses for its shift
    // list.
    t->SQL().SetText(Entidades::Turno::SqlCodTurnoDescricaoOrdemCodTurno());
    t->Open();
    return t;
}

QString TConsultasMedicao::FParametro(const QString& coluna) const
{
    return FParametroPosto(m_con, coluna);
}

bool TConsultasMedicao::FTanqueCadastrado(const QString& empresa, const QString& codTanque) const
{
    return Entidades::Tanque::Existe(m_con, empresa, codTanque);
}

QString TConsultasMedicao::FProdutoTanque(const QString& empresa, const QString& codTanque) const
{
    // The stored CODPROD, trimmed; FEstoqueTanque passes it on as the product key.
    return Entidades::Tanque::CodProd(m_con, empresa, codTanque)
        .trimmed();
}

QString TConsultasMedicao::FDescricaoProduto(const QString& codProd) const
{
    return Entidades::Produto::Descricao(m_con, codProd).trimmed();
}

QString TConsultasMedicao::FCombustivelTanque(const QString& empresa, const QString& codTanque) const
{
    // Because of the inner join, a tank whose product is missing from PRODUTO yields no row, just
    // like an unregistered tank.
    return FPrimeiroTexto(m_con,
                          QStringLiteral("select p.DESCRICAO from TANQUES t join PRODUTO p on p.CODPROD = t.CODPROD "
                                         "where t.CODEMPRESA = :P1 and t.CODTANQUE = :P2"),
                          {empresa, codTanque})
        .trimmed();
}

TDimensoesTanque TConsultasMedicao::FDimensoes(const QString& empresa, const QString& codTanque) const
{
    TDimensoesTanque r;
    TQueryBdeDbExpress t(m_con);
    t.SQL().SetText(QStringLiteral("select CAPACIDADE, DIAMETRO, COMPRIMENTO from TANQUES where CODEMPRESA = :E and CODTANQUE = :T"));
    t.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    t.ParamByName(QStringLiteral("T")).SetAsString(codTanque);
    t.Open();
    // With no tank row, r is returned as TDimensoesTanque's defaults.
    if (t.IsEmpty())
        return r;
    r.Capacidade = t.FieldByName(QStringLiteral("CAPACIDADE")).AsFloat();
    r.Diametro = t.FieldByName(QStringLiteral("DIAMETRO")).AsFloat();
    r.Comprimento = t.FieldByName(QStringLiteral("COMPRIMENTO")).AsFloat();
    return r;
}

double TConsultasMedicao::FCapacidade(const QString& empresa, const QString& codTanque) const
{
    // Reads the capacity alone, without the other dimensions.
    return FPrimeiroValor(m_con, QStringLiteral("select CAPACIDADE from TANQUES where CODEMPRESA = :P1 and CODTANQUE = :P2"),
                          {empresa, codTanque})
        .toDouble();
}

bool TConsultasMedicao::FTurnoCadastrado(const QString& codTurno) const
{
    return Entidades::Turno::Existe(m_con, codTurno);
}

bool TConsultasMedicao::FExisteDepois(const QString& empresa, const QString& codTanque, const QDate& dia,
                                      const QString& hora) const
{
    // Only the first five characters of the hour count, so "14:30:59" is compared as "14:30". The
    // comparison is textual, so it follows clock order only for zero-padded HH:MM. The same day is
    // bound to P3 and P4.
    return FExisteLinha(m_con,
                        QStringLiteral("select first 1 1 from MEDFISICA where CODEMPRESA = :P1 and CODTANQUE = :P2 and "
                                       "(DTMEDICAO > :P3 or (DTMEDICAO = :P4 and substring(HRMEDICAO from 1 for 5) > :P5))"),
                        {empresa, codTanque, Dia(dia), Dia(dia), hora.left(5)});
}

TMedicaoAnterior TConsultasMedicao::FAnterior(const QString& empresa, const QString& codTanque, const QDate& dia,
                                              const QString& hora, bool umaPorDia) const
{
    TMedicaoAnterior r;
    TQueryBdeDbExpress q(m_con);
    // With one dip a day, only earlier days count. Otherwise, earlier hours of the same day count
    // too, again by their first five characters. Sorting newest first makes the first row the
    // latest dip before the given moment.
    q.SQL().SetText(umaPorDia ? QStringLiteral("select DTMEDICAO, HRMEDICAO, LTMEDICAO from MEDFISICA where CODEMPRESA = :E "
                                               "and CODTANQUE = :T and DTMEDICAO < :D order by DTMEDICAO desc, HRMEDICAO desc")
                              : QStringLiteral("select DTMEDICAO, HRMEDICAO, LTMEDICAO from MEDFISICA where CODEMPRESA = :E "
                                               "and CODTANQUE = :T and (DTMEDICAO < :D or (DTMEDICAO = :D2 and "
                                               "substring(HRMEDICAO from 1 for 5) < :H)) order by DTMEDICAO desc, HRMEDICAO desc"));
    q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("T")).SetAsString(codTanque);
    q.ParamByName(QStringLiteral("D")).SetValue(Dia(dia));
    // D2 and H appear only in the SQL for the per-shift case, so they are bound only then.
    if (!umaPorDia) {
        q.ParamByName(QStringLiteral("D2")).SetValue(Dia(dia));
        q.ParamByName(QStringLiteral("H")).SetAsString(hora.left(5));
    }
    q.Open();
    // With no earlier dip, r is returned untouched; only a found row sets Encontrada to true.
    if (q.IsEmpty())
        return r;
    r.Encontrada = true;
    r.Dia = q.FieldByName(QStringLiteral("DTMEDICAO")).AsDateTime().date();
    r.Hora = q.FieldByName(QStringLiteral("HRMEDICAO")).AsString().trimmed();
    r.Litros = q.FieldByName(QStringLiteral("LTMEDICAO")).AsFloat();
    return r;
}

bool TConsultasMedicao::FExisteNoTurno(const QString& empresa, const QString& codTanque, const QDate& dia,
                                       const QString& turno) const
{
    // Matches on day and shift only, whatever the hour.
    return FExisteLinha(
        m_con,
        QStringLiteral("select 1 from MEDFISICA where CODEMPRESA = :P1 and CODTANQUE = :P2 and DTMEDICAO = :P3 and CODTURNO = :P4"),
        {empresa, codTanque, Dia(dia), turno});
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasMedicao::FAbreMedicao(const QString& empresa, const QString& codTanque,
                                                                   const QDate& dia, const QString& turno) const
{
    auto q = std::make_unique<TQueryBdeDbExpress>(m_con);
    // The SQL must use :E, :T, :D and :U, the four names bound below.
    q->SQL().SetText(
        Entidades::Tanque::SqlMedicaoFisica());
    q->ParamByName(QStringLiteral("E")).SetAsString(empresa);
    q->ParamByName(QStringLiteral("T")).SetAsString(codTanque);
    q->ParamByName(QStringLiteral("D")).SetValue(Dia(dia));
    q->ParamByName(QStringLiteral("U")).SetAsString(turno);
    q->Open();
    return q;
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasMedicao::FAbrePesquisa(const QString& empresa, const QDate& ini,
                                                                    const QDate& fim) const
{
    // The inner join to TANQUES leaves out dips of tanks not registered for the branch. Rows run
    // by day, tank and hour.
    return AbrePeriodo(m_con,
                       QStringLiteral("select m.DTMEDICAO, m.CODTANQUE, m.HRMEDICAO, m.LTMEDICAO, m.CODTURNO from MEDFISICA m "
                                      "join TANQUES t on t.CODEMPRESA = m.CODEMPRESA and t.CODTANQUE = m.CODTANQUE "
                                      "where m.CODEMPRESA = :E and m.DTMEDICAO between :I and :F order by m.DTMEDICAO, m.CODTANQUE, m.HRMEDICAO"),
                       empresa, ini, fim);
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasMedicao::FAbreListagem(const QString& empresa, const QDate& ini,
                                                                    const QDate& fim) const
{
    // Left joins keep dips whose product or shift is missing, with null names. EscreveListagem's
    // grouping by day and tank relies on the order by day, tank and hour.
    return AbrePeriodo(m_con,
                       QStringLiteral("select m.DTMEDICAO, m.CODTANQUE, m.HRMEDICAO, m.LTMEDICAO, m.CODTURNO, t.DESCRICAO as TANQUE, "
                                      "t.CODPROD, p.DESCRICAO as PRODUTO, u.DESCRICAO as TURNO from MEDFISICA m "
                                      "join TANQUES t on t.CODEMPRESA = m.CODEMPRESA and t.CODTANQUE = m.CODTANQUE "
                                      "left join PRODUTO p on p.CODPROD = t.CODPROD left join TURNOS u on u.CODTURNO = m.CODTURNO "
                                      "where m.CODEMPRESA = :E and m.DTMEDICAO between :I and :F order by m.DTMEDICAO, m.CODTANQUE, m.HRMEDICAO"),
                       empresa, ini, fim);
}

bool TConsultasMedicao::FLeMedicao(const QString& empresa, const QString& codTanque, const QDate& dia,
                                   const QString& turno, TMedicao& m) const
{
    // The query lives in medicao until the function returns; q only refers to it.
    auto medicao = FAbreMedicao(empresa, codTanque, dia, turno);
    TQueryBdeDbExpress& q = *medicao;
    if (q.IsEmpty())
        return false;
    // On success m is reset first, so fields this read does not fill go back to their defaults
    // instead of keeping an earlier dip's values. On false, m is left as it was.
    m = TMedicao();
    // The key fields come from the arguments, not from the row.
    m.CodEmpresa = empresa;
    m.CodTanque = codTanque;
    m.DtMedicao = dia;
    m.CodTurno = turno;
    m.HrMedicao = q.FieldByName(QStringLiteral("HRMEDICAO")).AsString().trimmed();
    m.Altura = q.FieldByName(QStringLiteral("ALTURA")).AsString().trimmed();
    m.LtMedicao = q.FieldByName(QStringLiteral("LTMEDICAO")).AsFloat();
    m.Documento = q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed();
    m.TipoMov = q.FieldByName(QStringLiteral("TIPOMOV")).AsString().trimmed();
    m.EstoqueAnt = q.FieldByName(QStringLiteral("ESTOQUEANT")).AsFloat();
    return true;
}

void TConsultasMedicao::EscreveListagem(TQueryBdeDbExpress& q, bool umaPorDia, const TColunaListagem& coluna)
{
    // dia and tanque hold the last printed day and tank. primeiro stays true until the first dip
    // in the by-shift layout is written, so no blank line comes before the first day.
    QString dia, tanque;
    bool primeiro = true;
    for (; !q.Eof(); q.Next()) {
        // Trimmed text of a column of the current row.
        auto txt = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        const QString d = q.FieldByName(QStringLiteral("DTMEDICAO")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        // The listing formats litres with the ###0.000 mask, while the search grid uses 0.000.
        const QString litros = FFormataValorMascara(QStringLiteral("###0.000"), q.FieldByName(QStringLiteral("LTMEDICAO")).AsFloat());
        const QString nomeTanque = txt("CODTANQUE") + QStringLiteral(" - ") + txt("TANQUE");
        const QString nomeProduto = txt("CODPROD") + QStringLiteral(" - ") + txt("PRODUTO");
        // The callback gets the text, its start column and whether it ends the line. Each dip is
        // one line: date at 0, tank at 15, product at 65, hour at 115 and litres at 130.
        if (umaPorDia) {
            coluna(d, 0, false);
            coluna(nomeTanque, 15, false);
            coluna(nomeProduto, 65, false);
            coluna(txt("HRMEDICAO"), 115, false);
            coluna(litros, 130, true);
            continue;
        }
        // By shift: the day and the tank once, then one line per dip.
        bool novoDia = false;
        // A new day ends the previous block with a blank line, except before the first day. It
        // then prints the date on its own line and clears the tank, so the tank heading repeats
        // under the new day.
        if (d != dia) {
            if (!primeiro)
                coluna(QString(), 0, true);
            coluna(d, 0, true);
            dia = d;
            tanque.clear();
            novoDia = true;
        }
        // A tank change within the same day gets a blank line first, but not right after a day
        // heading. For example, day 1 with tanks 01, 01, 02 and then day 2 with tank 01 prints:
        // day 1, tank 01 heading, two dips, blank, tank 02 heading, dip, blank, day 2, tank 01
        // heading, dip.
        if (txt("CODTANQUE") != tanque) {
            if (!novoDia)
                coluna(QString(), 0, true);
            coluna(nomeTanque, 15, false);
            coluna(nomeProduto, 65, true);
            tanque = txt("CODTANQUE");
        }
        // Each dip line has the shift code and name at 115, the hour at 135 and the litres at 151.
        coluna(txt("CODTURNO") + QStringLiteral(" - ") + txt("TURNO"), 115, false);
        coluna(txt("HRMEDICAO"), 135, false);
        coluna(litros, 151, true);
        primeiro = false;
    }
}

QList<QStringList> TConsultasMedicao::FLinhasPesquisa(const QString& empresa, const QDate& ini, const QDate& fim) const
{
    // Rows in the search order, as text for the grid: date, tank, hour, litres through the 0.000
    // mask, and shift.
    const auto pesquisa = FAbrePesquisa(empresa, ini, fim);
    TQueryBdeDbExpress& q = *pesquisa;
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next())
        linhas.append({q.FieldByName(QStringLiteral("DTMEDICAO")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                       q.FieldByName(QStringLiteral("CODTANQUE")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("HRMEDICAO")).AsString().trimmed(),
                       FFormataValorMascara(QStringLiteral("0.000"), q.FieldByName(QStringLiteral("LTMEDICAO")).AsFloat()),
                       q.FieldByName(QStringLiteral("CODTURNO")).AsString().trimmed()});
    return linhas;
}

double TConsultasMedicao::FEstoqueTanque(const QString& empresa, const QString& codTanque, const QDate& dia) const
{
    double estoque = 0;
    // Asks for the stock of the tank's trimmed product under the grade code that FCodGradeTanque
    // gives for the tank. estoque starts at 0 and is returned as FEstoqueNaData leaves it.
    FEstoqueNaData(m_con, empresa, FProdutoTanque(empresa, codTanque), FCodGradeTanque(codTanque), dia, estoque);
    return estoque;
}

QString TConsultasMedicao::FRecusaAltura(const QString& empresa, const QString& codTanque, QString& altura, double& litros,
                                         bool& limpa) const
{
    // Returns why the height is refused, or an empty string with litros set. limpa tells the
    // caller whether to clear the field; it is true for every outcome except a blank height.
    const TDimensoesTanque d = FDimensoes(empresa, codTanque);
    limpa = true;
    // The table lookup needs all three dimensions, so any one at zero refuses the height before
    // the height itself is checked.
    if (d.Capacidade == 0 || d.Diametro == 0 || d.Comprimento == 0)
        return QStringLiteral("O tanque está cadastrado sem os dados necessários para a consulta na tabela de medição física!");
    if (altura.trimmed().isEmpty()) {
        limpa = false;
        return QStringLiteral("A altura não pode ficar em branco!");
    }
    // The trimmed height is written back to the caller after ZeroEsquerda with 3, even when the
    // lookup then fails.
    altura = ZeroEsquerda(altura.trimmed(), 3);
    const auto lidos = FLitragemTabela(m_con, d.Capacidade, d.Diametro, d.Comprimento, altura);
    // With no table entry for these dimensions and height, litros keeps its value.
    if (!lidos)
        return QStringLiteral("Tabela não cadastrada!");
    litros = *lidos;
    return QString();
}
