/*
 * Runs the queries behind a shift closing report. Most of them work from a branch, a date range
 * and a shift code; the rest work from a list of control numbers or look up one document at a
 * time. Shift queries build their statement, bind :E, :I, :F and :T through AbreTurno, open it and
 * hand the open query to the caller, who walks and owns it. Control-number queries share one
 * builder that picks the table and filter per kind of movement and binds each number as its own
 * parameter. The document, cheque and freight-letter look-ups keep one query each in members and
 * reuse it through Busca, since they run once per coupon or record.
 */
#include "fuel/reports/ConsultasEncerrantes.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Filial.h"
#include "core/entidades/GrupoProduto.h"
#include "core/entidades/Turno.h"
#include "fuel/shifts/ListaControles.h"

#include <QDateTime>

namespace {

QVariant Dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// The query is only created and given its text: the caller binds its parameters and opens it.
std::unique_ptr<TQueryBdeDbExpress> Nova(TConexao* c, const QString& sql)
{
    auto q = std::make_unique<TQueryBdeDbExpress>(c);
    q->SQL().SetText(sql);
    return q;
}

// The branch, the period and the shift, as :E, :I, :F and :T.
std::unique_ptr<TQueryBdeDbExpress> AbreTurno(TConexao* c, const QString& sql, const TTurnoEncerrantes& t)
{
    auto q = Nova(c, sql);
    q->ParamByName(QStringLiteral("E")).SetAsString(t.Empresa);
    // Both ends are bound the same way, so a shift with Ini equal to Fim gives a one-day range.
    q->ParamByName(QStringLiteral("I")).SetValue(Dia(t.Ini));
    q->ParamByName(QStringLiteral("F")).SetValue(Dia(t.Fim));
    q->ParamByName(QStringLiteral("T")).SetAsString(t.Turno);
    return q;
}

} // namespace

// The branch code comes from the first row of the entity's statement, with spaces trimmed.
QString TConsultasEncerrantes::FPrimeiraFilial() const
{
    return FPrimeiroTexto(m_con, Entidades::Filial::SqlPrimeiroCodEmpresaOrdemCodEmpresa()).trimmed();
}

QList<QPair<QString, QString>> TConsultasEncerrantes::FTurnos(const QString& codTurno) const
{
    QList<QPair<QString, QString>> turnos;
    TQueryBdeDbExpress q(m_con);
    // An empty code lists every shift in code order; a given code lists that shift only, so an
    // unknown code gives an empty list.
    if (codTurno.isEmpty()) {
        q.SQL().SetText(Entidades::Turno::SqlCodTurnoDescricaoOrdemCodTurno());
    } else {
        q.SQL().SetText(QStringLiteral("select CODTURNO, DESCRICAO from TURNOS where CODTURNO = :T"));
        q.ParamByName(QStringLiteral("T")).SetAsString(codTurno);
    }
    q.Open();
    // Each shift becomes a pair of its trimmed code and trimmed description.
    for (; !q.Eof(); q.Next())
        turnos.append({q.FieldByName(QStringLiteral("CODTURNO")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    return turnos;
}

// ---- The closings of a shift ------------------------------------------------

std::unique_ptr<TQueryBdeDbExpress> TConsultasEncerrantes::FAbreBicos(const TTurnoEncerrantes& t) const
{
    // The nozzles, their tanks joined by branch too.
    auto b = AbreTurno(m_con,
                       QStringLiteral("select i.CODBICO, p.DESCRICAO, sum(i.INICIAL) as INICIAL, sum(i.FINAL) as FINAL, "
                                      "sum(i.AFERICAO) as AFERICAO, sum(i.SAIDA) as SAIDA, sum(coalesce(i.VLRDESC, 0)) as DESCONTO, "
                                      "avg(i.PRECOBOMBA) as PRECO, sum(i.PRECOBOMBA * i.SAIDA) as VENDA from FECHAMI i "
                                      "join BOMBAS b on b.CODEMPRESA = i.CODEMPRESA and b.CODBICO = i.CODBICO "
                                      "join TANQUES t on t.CODEMPRESA = b.CODEMPRESA and t.CODTANQUE = b.CODTANQUE "
                                      "join PRODUTO p on p.CODPROD = t.CODPROD where i.CODEMPRESA = :E and i.DTENCERRA between :I and :F "
                                      "and i.CODTURNO = :T group by i.CODBICO, p.DESCRICAO"),
                       t);
    // Readings are summed per nozzle and product. PRECO is the average pump price, while VENDA
    // sums price times output row by row. With rows priced 5.00 and 6.00 and outputs 10 and 20,
    // VENDA is 170 and PRECO is 5.50.
    b->Open();
    return b;
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasEncerrantes::FAbreCombustiveis(const TTurnoEncerrantes& t) const
{
    // Only FECHAMP rows flagged '*' are counted, grouped per product.
    auto p = AbreTurno(m_con,
                       QStringLiteral("select f.CODPROD, p.DESCRICAO, sum(f.QUANTIDADE) as QUANTIDADE, sum(coalesce(f.VLRDESC, 0)) "
                                      "as VLRDESC, sum(f.TOTALITEM) as TOTALITEM from FECHAMP f join PRODUTO p on "
                                      "p.CODPROD = f.CODPROD where f.CODEMPRESA = :E and f.DTENCERRA between :I and :F "
                                      "and f.CODTURNO = :T and f.FLAG = '*' group by f.CODPROD, p.DESCRICAO"),
                       t);
    p->Open();
    return p;
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasEncerrantes::FAbreOutrosProdutos(const TTurnoEncerrantes& t,
                                                                              const QString& grupoCombustivel) const
{
    // The null test keeps products with no group: "CODGRUPO <> :G" alone is not true for a null
    // group, so those products would drop out of the list.
    auto p = AbreTurno(m_con,
                       QStringLiteral("select f.CODPROD, p.DESCRICAO, sum(f.QUANTIDADE) as QUANTIDADE, sum(f.VLRUNIT) as VLRUNIT, "
                                      "sum(coalesce(f.VLRDESC, 0)) as VLRDESC, sum(f.TOTALITEM) as TOTALITEM from FECHAMP f join "
                                      "PRODUTO p on p.CODPROD = f.CODPROD where f.CODEMPRESA = :E and f.DTENCERRA between :I and :F "
                                      "and f.CODTURNO = :T and (p.CODGRUPO <> :G or p.CODGRUPO is null) group by f.CODPROD, p.DESCRICAO"),
                       t);
    // :G is bound here because AbreTurno binds only the four shift parameters.
    p->ParamByName(QStringLiteral("G")).SetAsString(grupoCombustivel);
    p->Open();
    return p;
}

// Returns one row holding every named column of FECHAMC summed over the shift. For {VLRCHEQUE,
// VLRCARTAO} the text is "select coalesce(sum(VLRCHEQUE), 0) as VLRCHEQUE,
// coalesce(sum(VLRCARTAO), 0) as VLRCARTAO from ...". The names are written into the text rather
// than bound, and a shift with no rows gives 0 rather than null.
std::unique_ptr<TQueryBdeDbExpress> TConsultasEncerrantes::FAbreTotaisPagamento(const TTurnoEncerrantes& t,
                                                                               const QStringList& colunas) const
{
    QStringList somas;
    for (const QString& col : colunas)
        somas << QStringLiteral("coalesce(sum(%1), 0) as %1").arg(col);
    auto f = AbreTurno(m_con,
                       QStringLiteral("select ") + somas.join(QStringLiteral(", "))
                           + QStringLiteral(" from FECHAMC where CODEMPRESA = :E and DTENCERRA between :I and :F and CODTURNO = :T"),
                       t);
    f->Open();
    return f;
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasEncerrantes::FAbreFrentistas(const TTurnoEncerrantes& t) const
{
    // Attendants with movement in the shift, grouped so each appears once. The left join keeps an
    // attendant with no VENDEND row, with a null name.
    auto a = AbreTurno(m_con,
                       QStringLiteral("select m.CODVENDEDOR, v.NOME from MVTURNO m left join VENDEND v on v.CODVENDEDOR = m.CODVENDEDOR "
                                      "where m.CODEMPRESA = :E and m.CODTURNO = :T and m.DTMOVIMENTO between :I and :F "
                                      "group by m.CODVENDEDOR, v.NOME"),
                       t);
    a->Open();
    return a;
}

QStringList TConsultasEncerrantes::FControles(const TTurnoEncerrantes& t) const
{
    // Of this branch only, by date.
    QStringList controles;
    // One trimmed CONTROLE per movement row of the shift, in the order the database returns them.
    auto m = AbreTurno(m_con,
                       QStringLiteral("select CONTROLE from MVTURNO where CODEMPRESA = :E and DTMOVIMENTO between :I and :F "
                                      "and CODTURNO = :T"),
                       t);
    m->Open();
    for (; !m->Eof(); m->Next())
        controles << m->FieldByName(QStringLiteral("CONTROLE")).AsString().trimmed();
    return controles;
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasEncerrantes::FAbreGrupos() const
{
    // The product groups, ordered by description.
    auto g = Nova(m_con, Entidades::GrupoProduto::SqlCodGrupoDescricaoOrdemDescricao());
    g->Open();
    return g;
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasEncerrantes::FAbreSubgrupos(const QString& grupo) const
{
    // The subgroups of one group, ordered by subgroup code.
    auto sg = Nova(m_con, QStringLiteral("select CODSUBGRUPO, DESCRICAO from SUBGRUP where CODGRUPO = :G order by CODSUBGRUPO"));
    sg->ParamByName(QStringLiteral("G")).SetAsString(grupo);
    sg->Open();
    return sg;
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasEncerrantes::FAbreVendasGrupo(const TTurnoEncerrantes& t, const QString& grupo,
                                                                           const QString* subgrupo) const
{
    // A null subgrupo selects the group's products with no subgroup, null or empty. Otherwise only
    // the products of the given subgroup are selected.
    auto q = AbreTurno(m_con,
                       QStringLiteral("select f.CODPROD, p.DESCRICAO, sum(f.QUANTIDADE) as QUANTIDADE, sum(f.VLRUNIT) as VLRUNIT, "
                                      "sum(coalesce(f.VLRDESC, 0)) as VLRDESC, sum(f.TOTALITEM) as TOTALITEM from FECHAMP f "
                                      "join PRODUTO p on p.CODPROD = f.CODPROD where f.CODEMPRESA = :E and f.DTENCERRA between :I "
                                      "and :F and f.CODTURNO = :T and p.CODGRUPO = :G and ")
                           + (subgrupo ? QStringLiteral("p.CODSUBGRUPO = :S") : QStringLiteral("coalesce(p.CODSUBGRUPO, '') = ''"))
                           + QStringLiteral(" group by f.CODPROD, p.DESCRICAO"),
                       t);
    // :S is bound only when subgrupo is given, since only that text names it.
    q->ParamByName(QStringLiteral("G")).SetAsString(grupo);
    if (subgrupo)
        q->ParamByName(QStringLiteral("S")).SetAsString(*subgrupo);
    q->Open();
    return q;
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasEncerrantes::FAbreVendasPrazo(const TTurnoEncerrantes& t, bool combustivel,
                                                                           const QString& grupoCombustivel) const
{
    // Selects the items of type '56' orders in the shift and matches each to its coupon in ENCERRA
    // by splitting CODPEDIDO. Its first two characters prefixed with "00" give the PDV, and
    // characters 3 to 10 give the coupon. For example, '0312345678' gives PDV '0003' and CUPOM
    // '12345678'. Only coupons with a nonzero agreement or receivable value are kept. combustivel
    // picks the fuel group's items or all the others, ordered by client name and order.
    auto q = AbreTurno(
        m_con,
        QStringLiteral("select c.CODPEDIDO, c.CODCLIENTE, l.NOME, i.CODPROD, i.QUANTIDADE, i.PRECOUNIT, i.TOTALRATEADO, "
                       "p.DESCRICAO, e.PLACA, e.KM from PEDIDOC c join PEDIDOI i on i.CODEMPRESA = c.CODEMPRESA and "
                       "i.TIPOPEDIDO = c.TIPOPEDIDO and i.CODPEDIDO = c.CODPEDIDO left join CLIENTE l on "
                       "l.CODCLIENTE = c.CODCLIENTE left join PRODUTO p on p.CODPROD = i.CODPROD join ENCERRA e on "
                       "e.CODEMPRESA = c.CODEMPRESA and e.PDV = '00' || SUBSTR(c.CODPEDIDO, 1, 2) and e.CUPOM = SUBSTR(c.CODPEDIDO, 3, 8) "
                       "where c.TIPOPEDIDO = '56' and c.CODEMPRESA = :E and c.TURNO = :T and c.DATAPEDIDO between :I and :F "
                       "and (coalesce(e.VLRCONVENIO, 0) <> 0 or coalesce(e.VLRRECEBER, 0) <> 0) and ")
            + (combustivel ? QStringLiteral("p.CODGRUPO = :G") : QStringLiteral("(p.CODGRUPO <> :G or p.CODGRUPO is null)"))
            + QStringLiteral(" order by l.NOME, c.CODPEDIDO"),
        t);
    // Both texts name :G, so it is bound whichever branch was taken.
    q->ParamByName(QStringLiteral("G")).SetAsString(grupoCombustivel);
    q->Open();
    return q;
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasEncerrantes::FAbreAcrescimos(const TTurnoEncerrantes& t,
                                                                          const QString& grupoCombustivel) const
{
    // Sums per product the items of type '56' orders in the shift that lie outside the fuel group,
    // counting a null TOTALRATEADO as 0. There is no join to ENCERRA, so every such order counts,
    // whatever its coupon's payment.
    auto q = AbreTurno(m_con,
                       QStringLiteral("select i.CODPROD, p.DESCRICAO, sum(i.QUANTIDADE) as QUANTIDADE, sum(coalesce(i.TOTALRATEADO, 0)) as VALOR "
                                      "from PEDIDOC c join PEDIDOI i on i.CODEMPRESA = c.CODEMPRESA and i.TIPOPEDIDO = c.TIPOPEDIDO "
                                      "and i.CODPEDIDO = c.CODPEDIDO join PRODUTO p on p.CODPROD = i.CODPROD where c.TIPOPEDIDO = '56' "
                                      "and c.CODEMPRESA = :E and c.TURNO = :T and c.DATAPEDIDO between :I and :F "
                                      "and (p.CODGRUPO <> :G or p.CODGRUPO is null) group by i.CODPROD, p.DESCRICAO"),
                       t);
    q->ParamByName(QStringLiteral("G")).SetAsString(grupoCombustivel);
    q->Open();
    return q;
}

// ---- By control number ------------------------------------------------------

std::unique_ptr<TQueryBdeDbExpress> TConsultasEncerrantes::FAbreMovimento(TMovimentoControles qual, const QStringList& controles,
                                                                         bool preDatados) const
{
    // CONTROLE serves the tables queried without an alias; the ENCERRA cases switch to e.CONTROLE.
    QString inicio, coluna = QStringLiteral("CONTROLE"), fim;
    const QString cupons = QStringLiteral("e.CONTROLE");
    // Each kind sets the head of the select and the tail after the control condition. The tail
    // usually keeps only rows with a positive value in the matching payment column.
    switch (qual) {
    case TMovimentoControles::ChequesCupons:
        inicio = QStringLiteral("select e.PDV, e.CUPOM, e.PLACA from ENCERRA e where ");
        coluna = cupons;
        // preDatados picks the column: true gives " and e.VLRCHPREDATADO > 0 order by e.CUPOM".
        fim = QStringLiteral(" and e.%1 > 0 order by e.CUPOM")
                  .arg(preDatados ? QStringLiteral("VLRCHPREDATADO") : QStringLiteral("VLRCHEQUE"));
        break;
    case TMovimentoControles::ChequesTrocas:
    case TMovimentoControles::ChequesTitulos:
        // Exchanges and titles share the cheque tail. For titles, the document number is the
        // document type joined to its code.
        inicio = qual == TMovimentoControles::ChequesTrocas
                     ? QStringLiteral("select NUMORD as NUMDOCORIG from MVLANCTROCPGTO where ")
                     : QStringLiteral("select TIPODOCTO || CODDOCTO as NUMDOCORIG from MVLANCREC where ");
        // These tables name the pre-dated column VLRCHEQUEPREDATADO, not the ENCERRA name used
        // above.
        fim = preDatados ? QStringLiteral(" and VLRCHEQUEPREDATADO > 0") : QStringLiteral(" and VLRCHEQUE > 0");
        break;
    case TMovimentoControles::CartoesCupons:
        inicio = QStringLiteral("select e.PDV, e.CUPOM, e.VLRCARTAO from ENCERRA e where ");
        coluna = cupons;
        fim = QStringLiteral(" and e.VLRCARTAO > 0 order by e.CUPOM");
        break;
    case TMovimentoControles::CartoesTrocas:
        inicio = QStringLiteral("select NUMORD, VLRCARTAO from MVLANCTROCPGTO where ");
        fim = QStringLiteral(" and VLRCARTAO > 0");
        break;
    case TMovimentoControles::CartoesTitulos:
        inicio = QStringLiteral("select TIPODOCTO, CODDOCTO, VLRCARTAO from MVLANCREC where ");
        fim = QStringLiteral(" and VLRCARTAO > 0");
        break;
    case TMovimentoControles::FretesCupons:
        inicio = QStringLiteral("select e.PDV, e.CUPOM, e.PLACA, e.VLRCARTAFRETE from ENCERRA e where ");
        coluna = cupons;
        fim = QStringLiteral(" and e.VLRCARTAFRETE > 0 order by e.CUPOM");
        break;
    case TMovimentoControles::FretesTrocas:
        inicio = QStringLiteral("select NUMORD, VLRCARTAFRETE from MVLANCTROCPGTO where ");
        fim = QStringLiteral(" and VLRCARTAFRETE > 0");
        break;
    case TMovimentoControles::FretesTitulos:
        inicio = QStringLiteral("select TIPODOCTO || CODDOCTO as NUMDOCORIG from MVLANCREC where ");
        fim = QStringLiteral(" and VLRCARTAFRETE > 0");
        break;
    case TMovimentoControles::CtfCupons:
        inicio = QStringLiteral("select e.PDV, e.CUPOM, e.PLACA from ENCERRA e where ");
        coluna = cupons;
        fim = QStringLiteral(" and e.VLRCTF > 0 order by e.CUPOM");
        break;
    case TMovimentoControles::ChequesTroco:
        // No tail is set, so every change cheque of the control numbers is returned.
        inicio = QStringLiteral("select CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, VENCIMENTO, VLRCHEQUE from CHEQUETROCO where ");
        break;
    case TMovimentoControles::Tickets:
        inicio = QStringLiteral("select e.CUPOM, e.VLRTICKET, l.NOME from ENCERRA e left join CLIENTE l on l.CODCLIENTE = e.CODCLIENTE "
                                "where ");
        coluna = cupons;
        fim = QStringLiteral(" and e.VLRTICKET > 0 order by e.CUPOM, l.NOME");
        break;
    }
    // The control numbers bound.
    QVariantList p;
    // FCondicaoControles builds the condition on coluna and fills p with the values it refers to.
    const QString cond = FCondicaoControles(coluna, controles, p);
    auto q = Nova(m_con, inicio + cond + fim);
    // Values are bound as P1, P2 and so on, in the order of p.
    for (int i = 0; i < p.size(); ++i)
        q->ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(p.at(i));
    q->Open();
    return q;
}

TConsultasEncerrantes::~TConsultasEncerrantes() = default;

// A look-up run once for each coupon or record of the shift: its statement
// is prepared on the first run and run again with the next values.
TQueryBdeDbExpress& TConsultasEncerrantes::Busca(std::unique_ptr<TQueryBdeDbExpress>& q, const QString& sql) const
{
    // The query is created on the first call and then kept in the member passed in, so later calls
    // reuse it.
    if (!q)
        q = std::make_unique<TQueryBdeDbExpress>(m_con);
    // The text is replaced only when it differs, so repeated calls with the same statement keep
    // the prepared one. The data set is set back to not unidirectional before each new text.
    if (q->SQL().Text() != sql) {
        q->DataSet()->Unidirecional = false;
        q->SQL().SetText(sql);
    }
    return *q;
}

QList<TDocumentoEncerrantes> TConsultasEncerrantes::FDocumentos(const QString& empresa, const QString& tipo,
                                                               const QString& origem, const QString& codigo) const
{
    // The origin and code filters are added only when given, so up to four texts share
    // m_documentos. Busca replaces the text when the combination changes. "starting with" matches
    // NUMDOCORIG by prefix.
    TQueryBdeDbExpress& q = Busca(m_documentos, QStringLiteral("select d.CODDOCTO, d.CODCLIENTE, d.VALORDOCTO, l.NOME from DOCUREC d left join CLIENTE l on "
                                   "l.CODCLIENTE = d.CODCLIENTE where d.CODEMPRESA = :E and d.TIPODOCTO = :T")
                    + (origem.isEmpty() ? QString() : QStringLiteral(" and d.NUMDOCORIG starting with :O"))
                    + (codigo.isEmpty() ? QString() : QStringLiteral(" and d.CODDOCTO = :C")) + QStringLiteral(" order by d.CODDOCTO"));
    q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("T")).SetAsString(tipo);
    // Each optional parameter is bound only when its filter is in the text, matching the choice
    // made above.
    if (!origem.isEmpty())
        q.ParamByName(QStringLiteral("O")).SetAsString(origem);
    if (!codigo.isEmpty())
        q.ParamByName(QStringLiteral("C")).SetAsString(codigo);
    q.Open();
    QList<TDocumentoEncerrantes> r;
    // Each row becomes a document of its trimmed code, client and name, and its value.
    for (; !q.Eof(); q.Next())
        r << TDocumentoEncerrantes{q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed(),
                                   q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed(),
                                   q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                                   q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat()};
    return r;
}

QString TConsultasEncerrantes::FTipoDocumento(const char* coluna) const
{
    // Reads the named column from the first PARAMECF row; the column name is written into the
    // statement text, not bound.
    return FPrimeiroTexto(m_con, QStringLiteral("select first 1 %1 from PARAMECF").arg(QLatin1String(coluna))).trimmed();
}

QList<TChequeEncerrantes> TConsultasEncerrantes::FCheques(const QString& empresa, const QString& documento,
                                                         bool preDatados) const
{
    TQueryBdeDbExpress& q = Busca(m_cheques, QStringLiteral("select NUMCHEQUE, NOMEBANCO, SACADO, VLRCHEQUE, DT_EMISSAO, DT_ENTRADA from PRETERC "
                                   "where CODEMPRESA = :E and NUMDOCORIG starting with :O order by SACADO, NUMCHEQUE"));
    q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    // Cheques are matched by prefix on the first 12 characters of the document, trimmed.
    q.ParamByName(QStringLiteral("O")).SetAsString(documento.left(12).trimmed());
    q.Open();
    QList<TChequeEncerrantes> r;
    for (; !q.Eof(); q.Next()) {
        // A cheque counts as paid on sight when its entry and issue fall on the same day.
        const bool vista = q.FieldByName(QStringLiteral("DT_ENTRADA")).AsDateTime().date()
                           == q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime().date();
        // preDatados true keeps only cheques whose dates differ, and false keeps only same-day
        // ones. A cheque issued on the 3rd and entered on the 10th is listed only when preDatados
        // is true.
        if (vista == preDatados)
            continue;
        r << TChequeEncerrantes{q.FieldByName(QStringLiteral("NUMCHEQUE")).AsString().trimmed(),
                                q.FieldByName(QStringLiteral("NOMEBANCO")).AsString().trimmed(),
                                q.FieldByName(QStringLiteral("SACADO")).AsString().trimmed(),
                                q.FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat()};
    }
    return r;
}

TDocumentoEncerrantes TConsultasEncerrantes::FCartaFrete(const QString& empresa, const QString& origem) const
{
    TQueryBdeDbExpress& q = Busca(m_cartas, QStringLiteral("select m.NUMDOCUMENTO, m.CODCLIENTE, m.VLRCARTAFRETE, l.NOME from MVCARTAFRETE m left join CLIENTE l "
                                   "on l.CODCLIENTE = m.CODCLIENTE where m.CODEMPRESA = :E and m.NUMDOCORIG = :O"));
    q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("O")).SetAsString(origem);
    q.Open();
    // With no matching row the answer is a default-built document. Otherwise it is built from the
    // first row only.
    if (q.IsEmpty())
        return {};
    return TDocumentoEncerrantes{q.FieldByName(QStringLiteral("NUMDOCUMENTO")).AsString().trimmed(),
                                 q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed(),
                                 q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                                 q.FieldByName(QStringLiteral("VLRCARTAFRETE")).AsFloat()};
}
