/*
 * Reads a fuel shift's closing data from the database and fills one TDadosEncerrante. A new
 * closing is built from the shift's open opening (MVTURNO rows with STATUS 'N'): its active
 * nozzles with their sales and test dispenses, each attendant's cash totals and the other products
 * sold. A stored closing is reloaded from FECHAMC and its item tables. Most queries go through
 * Abre, which binds a list of values to P1, P2 and so on in order, and the conditions over the
 * shift's control numbers come from FCondicaoControles, which appends its values to that same
 * list. FRecusaNovoFechamento or FRecusaFechamentoGuardado load the opening or closing first, and
 * the control numbers found there drive FMostraBombas, PMostraFrentistas and PMontaProdutos.
 */
#include "fuel/shifts/LeitorEncerrante.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "fuel/shifts/GradeTanque.h"
#include "fuel/shifts/ListaControles.h"
#include "core/entidades/CustoFilial.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace {
// The shift's day as a date-time at midnight, the form bound to the date columns (DTENCERRA,
// DTMOVIMENTO) that are compared for equality.
QVariant DiaLeitorEncerrante(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
double Num(TQueryBdeDbExpress& q, const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsFloat(); }
// Values are trimmed at both ends, so codes read here compare equal to codes read by other queries
// regardless of padding.
QString Txt(TQueryBdeDbExpress& q, const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); }
} // namespace

// Binds the values in list order: the first to :P1, the second to :P2. For example, {empresa,
// date, turno} fills P1, P2 and P3. The SQL text must therefore number its placeholders in the
// same order the values were appended.
void TLeitorEncerrante::Abre(TQueryBdeDbExpress& q, const QString& sql, const QVariantList& parametros) const
{
    q.SQL().SetText(sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(parametros.at(i));
    q.Open();
}

bool TLeitorEncerrante::FExisteFechamento(const QString& empresa, const QDate& dtEncerra, const QString& codTurno) const
{
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from FECHAMC where CODEMPRESA = :P1 and DTENCERRA = :P2 and CODTURNO = :P3"),
                        {empresa, DiaLeitorEncerrante(dtEncerra), codTurno});
}

// Clears the control numbers and attendants before the empty check, so a false return (no open
// opening that day) leaves both lists empty.
bool TLeitorEncerrante::FAbreAbertura(TDadosEncerrante& d) const
{
    TQueryBdeDbExpress q(m_conexao);
    Abre(q,
         QStringLiteral("select m.CODVENDEDOR, m.CONTROLE, m.HRABERTURA, v.NOME from MVTURNO m "
                        "left join VENDEND v on v.CODVENDEDOR = m.CODVENDEDOR "
                        "where m.CODEMPRESA = :P1 and m.DTMOVIMENTO = :P2 and m.CODTURNO = :P3 and m.STATUS = 'N' "
                        "order by m.CODVENDEDOR"),
         {d.CodEmpresa, DiaLeitorEncerrante(d.DtAbertura), d.CodTurno});
    d.Controles.clear();
    d.Frentistas.clear();
    if (q.IsEmpty())
        return false;
    // The hour comes from the first row, which is the lowest attendant code.
    d.HrAbertura = Txt(q, "HRABERTURA");
    for (; !q.Eof(); q.Next()) {
        // A control number is kept for every row, including rows without an attendant, because
        // later sums over the shift must include all of them.
        d.Controles << Txt(q, "CONTROLE");
        if (Txt(q, "CODVENDEDOR").isEmpty())
            continue;
        TFrentistaCaixa f;
        f.CodVendedor = Txt(q, "CODVENDEDOR");
        f.Nome = Txt(q, "NOME");
        f.Controle = Txt(q, "CONTROLE");
        d.Frentistas.push_back(f);
    }
    return true;
}

// Looks for any other opening still open (STATUS 'N') in the branch that started before this one.
// The opening being checked is among the rows read, but it compares equal to itself and so is not
// counted.
bool TLeitorEncerrante::FTurnoAnteriorAberto(const TDadosEncerrante& d) const
{
    // The start moment as one value: an opening of an earlier day with a
    // later hour started before this one too.
    const QDateTime inicio(d.DtAbertura, QTime::fromString(d.HrAbertura, QStringLiteral("HH:mm:ss")));
    // The date condition only narrows the rows. The full comparison of date and hour happens in
    // the loop. For example, for an opening on day 10 at 06:00:00, one on day 9 at 22:00:00
    // counts, and so does one on day 10 at 05:00:00.
    TQueryBdeDbExpress q(m_conexao);
    Abre(q,
         QStringLiteral("select DTMOVIMENTO, HRABERTURA from MVTURNO where CODEMPRESA = :P1 and STATUS = 'N' "
                        "and DTMOVIMENTO <= :P2"),
         {d.CodEmpresa, DiaLeitorEncerrante(d.DtAbertura)});
    for (; !q.Eof(); q.Next()) {
        const QDateTime outro(q.FieldByName(QStringLiteral("DTMOVIMENTO")).AsDateTime().date(),
                              QTime::fromString(Txt(q, "HRABERTURA"), QStringLiteral("HH:mm:ss")));
        if (outro < inicio)
            return true;
    }
    return false;
}

// Sums the test dispenses (EMITIDO = 'A') of one nozzle over the given control numbers. coalesce
// turns "no rows" into 0.
double TLeitorEncerrante::FBuscaAfericao(const QStringList& controles, const QString& codBico) const
{
    // The nozzle takes P1, so the control numbers' placeholders start at P2.
    QVariantList p{codBico};
    const QString cond = FCondicaoControles(QStringLiteral("CONTROLE"), controles, p);
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select coalesce(sum(LITRAGEM), 0) from MVABAST where CODBICO = :P1 and EMITIDO = 'A' and ")
                              + cond,
                          p)
        .toDouble();
}

namespace {
// The coupon items' sums over the control numbers (coupons moved in by
// CONTROLEANTERIOR count, cancelled coupons and items do not), grouped by
// product; porBico groups by nozzle first, otherwise the nozzle is the
// parameter P2. Each item's value is cut to cents before the sum (a hair
// added so that a product such as 30 x 5.879 is not cut a cent short).
// The shift's coupons come first, each set by its own index (its own
// control numbers without a previous one, and those moved in), and only
// their items are read.
QString SqlVendasBico(const QString& empresa, const QString& codBico, const QStringList& controles, bool porBico,
                      QVariantList& p)
{
    // Parameter order for one nozzle: P1 company, P2 nozzle, then the current control numbers,
    // then the company again, then the previous control numbers, then the fuel group if any. When
    // grouped by nozzle, the P2 nozzle value is left out and everything after it moves up by one.
    p = {empresa};
    if (!porBico)
        p << codBico;
    const QString atual = FCondicaoControles(QStringLiteral("CONTROLE"), controles, p);
    p << empresa;
    // The company's placeholder is numbered from the list's size at this point, so it stays
    // correct however many placeholders the control numbers took before it.
    const QString empresaAnterior = QStringLiteral(":P%1").arg(p.size());
    const QString anterior = FCondicaoControles(QStringLiteral("CONTROLEANTERIOR"), controles, p);
    QString grupo;
    // Without a fuel group in the login context, every product's items are summed.
    if (!LoginContext().GrupoCombustivel.isEmpty()) {
        p << LoginContext().GrupoCombustivel;
        grupo = QStringLiteral(" and p.CODGRUPO = :P%1").arg(p.size());
    }
    const QString chave = porBico ? QStringLiteral("i.CODBICO, i.CODPROD") : QStringLiteral("i.CODPROD");
    // TOTALBOMBA is not cut to cents, unlike TOTALITEM. When grouped by nozzle, rows are ordered
    // by nozzle and then product, which PLitrosVendidosBicos relies on.
    return QStringLiteral("select ") + chave
        + QStringLiteral(", sum(i.LITRAGEMBOMBA) as LITRAGEMBOMBA, sum(i.QUANTIDADE) as QUANTIDADE, "
                         "sum(coalesce(i.VLRDESC, 0)) as VLRDESC, "
                         "sum(floor(((i.QUANTIDADE * i.VLRUNIT) - coalesce(i.VLRDESC, 0)) * 100 + 0.000001) / 100) as TOTALITEM, "
                         "sum((i.LITRAGEMBOMBA * i.VLRUNIT) - coalesce(i.VLRDESC, 0)) as TOTALBOMBA "
                         "from (select CODEMPRESA, PDV, CUPOM from ENCERRA where CODEMPRESA = :P1 and ")
        + atual
        + QStringLiteral(" and CONTROLEANTERIOR is null and coalesce(CANCELADO, 'N') <> 'S' "
                         "union all select CODEMPRESA, PDV, CUPOM from ENCERRA where CODEMPRESA = ")
        + empresaAnterior + QStringLiteral(" and ") + anterior
        + QStringLiteral(" and coalesce(CANCELADO, 'N') <> 'S') e "
                         "join VENDPDV i on i.CODEMPRESA = e.CODEMPRESA and i.PDV = e.PDV and i.CUPOM = e.CUPOM "
                         "join PRODUTO p on p.CODPROD = i.CODPROD "
                         "where coalesce(i.CANCELADO, 'N') <> 'S'")
        + (porBico ? QString() : QStringLiteral(" and i.CODBICO = :P2")) + grupo + QStringLiteral(" group by ") + chave
        + (porBico ? QStringLiteral(" order by ") + chave : QString());
}

// A nozzle's sale from its first product row (or zeros without one).
void AplicaVenda(TQueryBdeDbExpress* q, TLinhaBico& l)
{
    l.LitrosVenda = q ? Arred3(Num(*q, "LITRAGEMBOMBA")) : 0;
    l.VlrVenda = q ? Num(*q, "TOTALITEM") : 0;
    l.VlrDesc = q ? Arred3(Num(*q, "VLRDESC")) : 0;
    l.VlrBomba = q ? ArredondaCasas(2, Num(*q, "TOTALBOMBA")) : 0;
    // VlrEcf is derived from the sale value just set, not from its own column.
    l.VlrEcf = FTruncaDecimais(3, l.VlrVenda);
}
} // namespace

// Reads one nozzle's sales grouped by product. Only the first product row is applied.
void TLeitorEncerrante::FLitrosVendidosBico(const QString& empresa, const QString& codBico, const QStringList& controles,
                                            TLinhaBico& l) const
{
    QVariantList p;
    const QString sql = SqlVendasBico(empresa, codBico, controles, false, p);
    TQueryBdeDbExpress q(m_conexao);
    Abre(q, sql, p);
    AplicaVenda(q.IsEmpty() ? nullptr : &q, l);
}

// Reads every nozzle's sales in one grouped query and applies each nozzle's first row to every
// entry of bicos with that nozzle code. The vector is changed in place, never reordered, so
// callers can match entries by index.
void TLeitorEncerrante::PLitrosVendidosBicos(const QString& empresa, const QStringList& controles,
                                             std::vector<TLinhaBico>& bicos) const
{
    QVariantList p;
    const QString sql = SqlVendasBico(empresa, QString(), controles, true, p);
    TQueryBdeDbExpress q(m_conexao);
    Abre(q, sql, p);
    // Holds the nozzles that already took a row. Later rows of the same nozzle (other products)
    // are ignored.
    QSet<QString> feitos;
    for (; !q.Eof(); q.Next()) {
        // Rows come by nozzle and product: a nozzle takes its first one.
        const QString bico = Txt(q, "CODBICO");
        if (feitos.contains(bico))
            continue;
        feitos.insert(bico);
        for (TLinhaBico& l : bicos)
            if (l.CodBico == bico)
                AplicaVenda(&q, l);
    }
    // Nozzles that got no row are reset to zero, so stale sales are not left behind.
    for (TLinhaBico& l : bicos)
        if (!feitos.contains(l.CodBico))
            AplicaVenda(nullptr, l);
}

// Sums the test dispenses per nozzle over the control numbers. A nozzle without rows has no entry,
// and value() turns that into 0.
QHash<QString, double> TLeitorEncerrante::FAfericoesBicos(const QStringList& controles) const
{
    QVariantList p;
    const QString cond = FCondicaoControles(QStringLiteral("CONTROLE"), controles, p);
    TQueryBdeDbExpress q(m_conexao);
    Abre(q,
         QStringLiteral("select CODBICO, sum(LITRAGEM) as LITRAGEM from MVABAST where EMITIDO = 'A' and ") + cond
             + QStringLiteral(" group by CODBICO"),
         p);
    QHash<QString, double> r;
    // += merges codes that differ only in padding, since the trimmed code is used as the key.
    for (; !q.Eof(); q.Next())
        r[Txt(q, "CODBICO")] += Num(q, "LITRAGEM");
    return r;
}

// Rebuilds the nozzle lines of the branch for a new closing and returns false when the branch has
// no nozzles. The shift's control numbers (from FAbreAbertura) must already be in d.Controles.
// Test dispenses and sales are both read before recalculo.Propoe sees each line.
bool TLeitorEncerrante::FMostraBombas(TDadosEncerrante& d, const TRecalculaBico& recalculo) const
{
    d.Bicos.clear();
    TQueryBdeDbExpress q(m_conexao);
    // Tanks of the same code exist in every branch: joined by branch too.
    Abre(q,
         QStringLiteral("select b.*, t.DESCRICAO as TANQUE, t.CODPROD as PRODTANQUE, t.CAPACIDADE as CAPACIDADETANQUE, "
                        "p.DESCRICAO as PRODUTO, "
                        "p.UNIDADESAIDA from BOMBAS b "
                        "left join TANQUES t on t.CODEMPRESA = b.CODEMPRESA and t.CODTANQUE = b.CODTANQUE "
                        "left join PRODUTO p on p.CODPROD = t.CODPROD "
                        "where b.CODEMPRESA = :P1 order by b.CODBICO"),
         {d.CodEmpresa});
    if (q.IsEmpty())
        return false;
    const QHash<QString, double> afericoes = FAfericoesBicos(d.Controles);
    for (; !q.Eof(); q.Next()) {
        // Only an explicit 'N' skips a nozzle. Any other value, including an empty one, keeps it.
        if (Txt(q, "ATIVO") == QLatin1String("N"))
            continue;
        TLinhaBico l;
        l.CodBico = Txt(q, "CODBICO");
        // For example, product "DIESEL" on tank "T1" gives "DIESEL - T1". With no tank or product
        // joined, the parts are empty.
        l.Descricao = Txt(q, "PRODUTO") + QStringLiteral(" - ") + Txt(q, "TANQUE");
        l.Unidade = Txt(q, "UNIDADESAIDA");
        l.Inicial = Arred3(Num(q, "ENCERRANTEINI"));
        l.ViraBomba = Arred3(Num(q, "VIRABOMBA"));
        l.Capacidade = Arred3(Num(q, "CAPACIDADETANQUE"));
        l.PrecoPista = Num(q, "PRECOPISTA");
        l.PrecoVenda = Num(q, "PRECOVENDA");
        l.CodProd = Txt(q, "PRODTANQUE");
        // The grade code comes from the tank's code, not from the nozzle.
        l.CodGrade = FCodGradeTanque(Txt(q, "CODTANQUE"));
        l.Afericao = Arred3(afericoes.value(l.CodBico));
        d.Bicos.push_back(l);
    }
    // One grouped query for the whole shift, shared out to the nozzles.
    PLitrosVendidosBicos(d.CodEmpresa, d.Controles, d.Bicos);
    for (TLinhaBico& l : d.Bicos)
        recalculo.Propoe(l);
    return true;
}

namespace {
// A text as an equality in the database sees it: trailing blanks carry no meaning.
QString SemBrancosFinais(const QString& s)
{
    // Drops only spaces and only at the end. Leading blanks and other whitespace stay, so "A1  "
    // becomes "A1" but " A1" is unchanged.
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// Sums of cash tables per control number, for every attendant and every
// table in one statement (one grouped select per table, joined by union):
// the sums of table t and control c are Soma(t, c, column), zero for a
// control without rows.
class TSomasPorControle
{
public:
    // The order of calls is the table index later passed to Soma. Part 0 is the first Adiciona.
    // condicao is written straight after "where", so a non-empty one must end with "and ".
    void Adiciona(const QString& tabela, const QString& condicao, const QStringList& somas)
    {
        m_partes.push_back({tabela, condicao, somas});
    }
    // Every select of the union must have the same number of columns, so each part is padded with
    // literal zeros up to the widest part. For example, with parts of 1, 1, 1, 2, 7 and 6 sums,
    // each row carries PARTE, CONTROLE and seven values, and part 0 fills the last six with 0.
    void Le(TConexao* conexao, const QStringList& controles)
    {
        qsizetype colunas = 0;
        for (const Parte& p : m_partes)
            colunas = std::max(colunas, p.somas.size());
        // One parameter list is shared by all parts, so each part's control-number placeholders
        // are appended after those of the parts before it, and one binding loop serves the whole
        // union.
        QVariantList parametros;
        QStringList selects;
        for (int t = 0; t < int(m_partes.size()); ++t) {
            const Parte& p = m_partes[size_t(t)];
            QStringList lista{QString::number(t) + QStringLiteral(" as PARTE"), QStringLiteral("CONTROLE")};
            for (qsizetype i = 0; i < colunas; ++i)
                lista << (i < p.somas.size() ? QStringLiteral("coalesce(sum(%1), 0)").arg(p.somas.at(i)) : QStringLiteral("0"));
            selects << QStringLiteral("select ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" from ") + p.tabela
                           + QStringLiteral(" where ") + p.condicao
                           + FCondicaoControles(QStringLiteral("CONTROLE"), controles, parametros)
                           + QStringLiteral(" group by CONTROLE");
        }
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(selects.join(QStringLiteral(" union all ")));
        for (int i = 0; i < parametros.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(parametros.at(i));
        q.Open();
        TQuery& ds = *q.DataSet();
        for (; !q.Eof(); q.Next()) {
            // The first column is the part index written as a literal in that part's select, which
            // tells which table the row came from.
            const int t = ds.Fields(0).AsInteger();
            // Controls differing only in trailing blanks share one key, and += adds their rows
            // together.
            QVector<double>& v = m_somas[SemBrancosFinais(ds.Fields(1).AsString()) + QLatin1Char('|') + QString::number(t)];
            // The padding zeros beyond the part's own sums are not kept, so Soma's column must be
            // below the part's sum count.
            v.resize(m_partes[size_t(t)].somas.size());
            for (int i = 0; i < v.size(); ++i)
                v[i] += ds.Fields(i + 2).AsFloat();
        }
    }
    // A control or table with no rows gives 0 rather than an error.
    double Soma(int tabela, const QString& controle, int coluna) const
    {
        const auto it = m_somas.constFind(SemBrancosFinais(controle) + QLatin1Char('|') + QString::number(tabela));
        return it == m_somas.cend() ? 0.0 : it->at(coluna);
    }

private:
    struct Parte {
        QString tabela, condicao;
        QStringList somas;
    };
    std::vector<Parte> m_partes;
    QHash<QString, QVector<double>> m_somas;
};
} // namespace

void TLeitorEncerrante::PMostraFrentistas(TDadosEncerrante& d, const QString& supEncerrante,
                                          const QString& sanEncerrante, bool lerVendas) const
{
    // Every attendant's coupons, order payments and cash records come in one
    // statement per table (the same rows, in the same order per attendant,
    // as one statement per attendant would give).
    QStringList controles;
    // Several attendants can share the same key, so each key maps to every index it matches, and a
    // row is added to each of them.
    QHash<QString, QList<int>> porChave; // attendant and control number
    for (int i = 0; i < int(d.Frentistas.size()); ++i) {
        const TFrentistaCaixa& f = d.Frentistas[size_t(i)];
        if (!controles.contains(f.Controle))
            controles << f.Controle;
        porChave[SemBrancosFinais(f.CodVendedor) + QLatin1Char('|') + SemBrancosFinais(f.Controle)] << i;
    }
    // Only identity and control are copied over. Every money field is rebuilt from the database
    // and then written back over d.Frentistas at the end.
    std::vector<TFrentistaCaixa> novos(d.Frentistas.size());
    for (size_t i = 0; i < d.Frentistas.size(); ++i) {
        novos[i].CodVendedor = d.Frentistas[i].CodVendedor;
        novos[i].Nome = d.Frentistas[i].Nome;
        novos[i].Controle = d.Frentistas[i].Controle;
    }
    // Maps a row's attendant and control, with trailing blanks dropped, to the attendants it
    // feeds. Rows of unknown attendants map to nothing.
    auto destinos = [&](TQueryBdeDbExpress& q) {
        return porChave.value(SemBrancosFinais(q.FieldByName(QStringLiteral("CODVENDEDOR")).AsString()) + QLatin1Char('|')
                              + SemBrancosFinais(q.FieldByName(QStringLiteral("CONTROLE")).AsString()));
    };
    // Builds the query as the start text, the control-number condition, then the end text. The
    // start must therefore end with "where " or "and ".
    auto abrePorControle = [&](TQueryBdeDbExpress& q, const QString& inicio, const QString& fim) {
        QVariantList p;
        const QString cond = FCondicaoControles(QStringLiteral("CONTROLE"), controles, p);
        Abre(q, inicio + cond + fim, p);
    };
    {
        // The coupons are read in the engine's own order and summed by
        // coupon number (PDV, CUPOM) here: an ORDER BY would walk the whole
        // coupon index of every shift ever closed.
        TQueryBdeDbExpress q(m_conexao);
        abrePorControle(q,
                        QStringLiteral("select PDV, CUPOM, CODVENDEDOR, CONTROLE, CONSUMOPROPRIO, VLRDINHEIRO, VLRTROCO, "
                                       "VLRCARTAO, VLRCHEQUE, VLRTROCOCH, VLRCHPREDATADO, VLRTROCOCHPREDATADO, VLRRECEBER, "
                                       "VLRTICKET, VLRCONVENIO, VLRCARTAFRETE, VLRCTF, VLRCREDITO, VLRCHTROCO from ENCERRA "
                                       "where "),
                        QStringLiteral(" and coalesce(CANCELADO, 'N') <> 'S'"));
        // The enum gives each value's index in colunas and in TCupom::v, so both must list the
        // columns in the same order.
        enum {
            Consumo, Dinheiro, Troco, Cartao, Cheque, TrocoCh, PreDatado, TrocoPreDatado, Receber, Ticket, Convenio,
            CartaFrete, CTF, Credito, ChTroco, NValores
        };
        static const char* const colunas[NValores] = {
            "CONSUMOPROPRIO", "VLRDINHEIRO", "VLRTROCO",      "VLRCARTAO", "VLRCHEQUE",
            "VLRTROCOCH",     "VLRCHPREDATADO", "VLRTROCOCHPREDATADO", "VLRRECEBER", "VLRTICKET",
            "VLRCONVENIO",    "VLRCARTAFRETE",  "VLRCTF",        "VLRCREDITO", "VLRCHTROCO"};
        struct TCupom {
            QString pdv, cupom;
            QList<int> destinos;
            double v[NValores];
        };
        std::vector<TCupom> cupons;
        if (!q.Eof()) {
            // The fields are looked up once before the loop rather than by name on every coupon
            // row.
            TField* campos[NValores];
            for (int c = 0; c < NValores; ++c)
                campos[c] = &q.FieldByName(QString::fromLatin1(colunas[c]));
            TField& pdv = q.FieldByName(QStringLiteral("PDV"));
            TField& cupom = q.FieldByName(QStringLiteral("CUPOM"));
            TField& vendedor = q.FieldByName(QStringLiteral("CODVENDEDOR"));
            TField& controle = q.FieldByName(QStringLiteral("CONTROLE"));
            for (; !q.Eof(); q.Next()) {
                QList<int> destino = porChave.value(SemBrancosFinais(vendedor.AsString()) + QLatin1Char('|')
                                                    + SemBrancosFinais(controle.AsString()));
                // Coupons of attendants not in the list are dropped before sorting.
                if (destino.isEmpty())
                    continue;
                TCupom c{SemBrancosFinais(pdv.AsString()), SemBrancosFinais(cupom.AsString()), std::move(destino), {}};
                for (int k = 0; k < NValores; ++k)
                    c.v[k] = campos[k]->AsFloat();
                cupons.push_back(std::move(c));
            }
        }
        // Sorting by PDV and then coupon, as text, puts the sums in the same order an ORDER BY on
        // those columns would give. stable_sort keeps the engine's order between equal keys. The
        // order matters because floating-point sums depend on it.
        std::stable_sort(cupons.begin(), cupons.end(), [](const TCupom& a, const TCupom& b) {
            const int p = a.pdv.compare(b.pdv);
            return p != 0 ? p < 0 : a.cupom.compare(b.cupom) < 0;
        });
        for (const TCupom& c : cupons) {
            for (int i : c.destinos) {
                TFrentistaCaixa& n = novos[size_t(i)];
                const double consumo = c.v[Consumo];
                // A coupon with no own consumption counts as cash less change. A coupon with
                // positive consumption puts its consumption less change into ConsumoProprio
                // instead. A negative consumption adds to neither.
                if (consumo == 0)
                    n.Dinheiro += c.v[Dinheiro] - c.v[Troco];
                if (consumo > 0)
                    n.ConsumoProprio += consumo - c.v[Troco];
                n.Cartao += c.v[Cartao];
                n.Cheque += c.v[Cheque] - c.v[TrocoCh];
                n.PreDatado += c.v[PreDatado] - c.v[TrocoPreDatado];
                n.Receber += c.v[Receber];
                n.Tickets += c.v[Ticket];
                n.Convenio += c.v[Convenio];
                n.CartaFrete += c.v[CartaFrete];
                n.CTF += c.v[CTF];
                n.Credito += c.v[Credito];
                n.ChTroco += c.v[ChTroco];
            }
        }
    }
    // When sales are not read, order payments are left out, and attendants' values come only from
    // coupons and cash records.
    if (lerVendas) {
        // Order payments: agreement sales of orders count as card.
        TQueryBdeDbExpress e(m_conexao);
        abrePorControle(e,
                        QStringLiteral("select CODVENDEDOR, CONTROLE, VLRCHEQUE, VLRCHPREDATADO, VLRDINHEIRO, VLRTROCO, "
                                       "VLRCARTAO, VLRCONVENIO, VLRRECEBER, VLRCTF, VLRCHTROCO from ENCEFAT where "),
                        QStringLiteral(" order by CODEMPRESA, TIPOPEDIDO, CODPEDIDO"));
        for (; !e.Eof(); e.Next()) {
            for (int i : destinos(e)) {
                TFrentistaCaixa& n = novos[size_t(i)];
                n.Cheque += Num(e, "VLRCHEQUE");
                n.PreDatado += Num(e, "VLRCHPREDATADO");
                n.Dinheiro += Num(e, "VLRDINHEIRO") - Num(e, "VLRTROCO");
                // Card here includes the agreement (VLRCONVENIO) of orders, while coupons add
                // agreements to Convenio.
                n.Cartao += Num(e, "VLRCARTAO") + Num(e, "VLRCONVENIO");
                n.Receber += Num(e, "VLRRECEBER");
                n.CTF += Num(e, "VLRCTF");
                n.ChTroco += Num(e, "VLRCHTROCO");
            }
        }
    }
    // Supplies count when the setting is "S" or "I", and bleeds only when it is "S". Any other
    // setting gives zero for that part.
    const bool leSuprimento = supEncerrante == QLatin1String("S") || supEncerrante == QLatin1String("I");
    const bool leSangria = sanEncerrante == QLatin1String("S");
    enum { Suprimentos, Sangrias, Vales, Despesas, Recebimentos, Trocas };
    TSomasPorControle somas;
    // A part that is not wanted is kept with the condition "1 = 0" instead of being left out. This
    // keeps every later part at the index the enum gives it, and its sums come out as zero.
    somas.Adiciona(QStringLiteral("MVSANGSUPR"),
                   QStringLiteral("TIPOMOV = 'SU' and CONSIDERAR_NO_ENCERRANTE = 'S' and ")
                       + (leSuprimento ? QString() : QStringLiteral("1 = 0 and ")),
                   {QStringLiteral("VLRMOV")});
    somas.Adiciona(QStringLiteral("MVSANGSUPR"),
                   QStringLiteral("TIPOMOV = 'SA' and ") + (leSangria ? QString() : QStringLiteral("1 = 0 and ")),
                   {QStringLiteral("VLRMOV")});
    somas.Adiciona(QStringLiteral("MVLANCVALE"), QString(), {QStringLiteral("VALOR")});
    somas.Adiciona(QStringLiteral("MVLANCDESP"), QString(), {QStringLiteral("VLRDINHEIRO"), QStringLiteral("VLRCHTROCO")});
    somas.Adiciona(QStringLiteral("MVLANCREC"), QString(),
                   {QStringLiteral("VLRCHEQUE"), QStringLiteral("VLRCHEQUEPREDATADO"), QStringLiteral("VLRCARTAFRETE"),
                    QStringLiteral("VLRCARTAO"), QStringLiteral("VLRDINHEIRO"), QStringLiteral("VLRTROCO"),
                    QStringLiteral("VLRCHEQUETROCO")});
    somas.Adiciona(QStringLiteral("MVLANCTROCPGTO"), QString(),
                   {QStringLiteral("VLRCHEQUE"), QStringLiteral("VLRCHEQUEPREDATADO"), QStringLiteral("VLRCARTAO"),
                    QStringLiteral("VLRCARTAFRETE"), QStringLiteral("VLRDINHEIRO"), QStringLiteral("VLRCHEQUETROCO")});
    // One statement reads every part for all control numbers. The sums are per control, so
    // attendants sharing a control number all get the same cash records.
    somas.Le(m_conexao, controles);
    for (size_t i = 0; i < d.Frentistas.size(); ++i) {
        TFrentistaCaixa& n = novos[i];
        const QString c = n.Controle;
        n.Suprimento = somas.Soma(Suprimentos, c, 0);
        n.Sangria = somas.Soma(Sangrias, c, 0);
        n.Vales = somas.Soma(Vales, c, 0);
        n.DespDinheiro = somas.Soma(Despesas, c, 0);
        n.DespChequeTroco = somas.Soma(Despesas, c, 1);
        n.RecCheque = somas.Soma(Recebimentos, c, 0);
        n.RecPreDatado = somas.Soma(Recebimentos, c, 1);
        n.RecCartaFrete = somas.Soma(Recebimentos, c, 2);
        n.RecCartao = somas.Soma(Recebimentos, c, 3);
        n.RecDinheiro = somas.Soma(Recebimentos, c, 4);
        n.RecDinheiroTroco = somas.Soma(Recebimentos, c, 5);
        n.RecChequeTroco = somas.Soma(Recebimentos, c, 6);
        n.TrocaCheque = somas.Soma(Trocas, c, 0);
        n.TrocaPreDatado = somas.Soma(Trocas, c, 1);
        n.TrocaCartao = somas.Soma(Trocas, c, 2);
        n.TrocaCartaFrete = somas.Soma(Trocas, c, 3);
        n.TrocaDinheiro = somas.Soma(Trocas, c, 4);
        n.TrocaChequeTroco = somas.Soma(Trocas, c, 5);
        // The records combined into what the attendant hands in.
        n.Dinheiro = n.Dinheiro + n.RecDinheiro + n.Suprimento - n.RecDinheiroTroco - n.Sangria - n.Vales - n.DespDinheiro
                     - n.TrocaDinheiro;
        n.Cheque += n.TrocaCheque + n.RecCheque;
        n.PreDatado += n.TrocaPreDatado + n.RecPreDatado;
        n.Cartao += n.TrocaCartao + n.RecCartao;
        n.CartaFrete += n.TrocaCartaFrete + n.RecCartaFrete;
        n.ChTroco += n.TrocaChequeTroco + n.RecChequeTroco + n.DespChequeTroco;
        // Only the totals handed in are rounded to two places. The record sums (Suprimento,
        // Rec..., Troca..., Desp...) keep their read values.
        for (double* v : {&n.Dinheiro, &n.ConsumoProprio, &n.Cartao, &n.Cheque, &n.PreDatado, &n.Receber, &n.Tickets,
                          &n.Convenio, &n.CartaFrete, &n.CTF, &n.Credito, &n.ChTroco})
            *v = ArredondaCasas(2, *v);
        d.Frentistas[i] = n;
    }
}

// Adds the branch's non-fuel items of the shift's orders to d.Produtos, merging rows with the same
// product and grade. Parameters: P1 company, the control numbers, then the fuel group as the last
// placeholder, whose number is taken from the list's size.
void TLeitorEncerrante::POutrosProdutos(TDadosEncerrante& d) const
{
    QVariantList p{d.CodEmpresa};
    const QString cond = FCondicaoControles(QStringLiteral("c.CONTROLE"), d.Controles, p);
    p << LoginContext().GrupoCombustivel;
    const int grupo = int(p.size());
    TQueryBdeDbExpress q(m_conexao);
    Abre(q,
         QStringLiteral("select c.TIPOPEDIDO, c.CODPEDIDO, i.CODPROD, i.CODGRADE, r.DESCRICAO, r.TIPOPROD, "
                        "sum(i.QUANTIDADE) as QUANTIDADE, sum(coalesce(i.DESCONTOVLR, 0)) as DESCONTO, "
                        "sum(coalesce(i.TOTALRATEADO, 0)) as TOTALRATEADO, sum(coalesce(i.TOTALITEM, 0)) as TOTALITEM "
                        "from PEDIDOC c left join PEDIDOI i on i.CODEMPRESA = c.CODEMPRESA and i.TIPOPEDIDO = c.TIPOPEDIDO "
                        "and i.CODPEDIDO = c.CODPEDIDO left join PRODUTO r on r.CODPROD = i.CODPROD "
                        "where c.CODEMPRESA = :P1 and coalesce(c.FATURADO, '') <> 'X' and ")
             + cond
             + QStringLiteral(" and (r.CODGRUPO <> :P%1 or r.CODGRUPO is null) "
                              "group by c.TIPOPEDIDO, c.CODPEDIDO, i.CODPROD, i.CODGRADE, r.DESCRICAO, r.TIPOPROD")
                   .arg(grupo),
         p);
    for (; !q.Eof(); q.Next()) {
        const QString prod = Txt(q, "CODPROD");
        const QString grade = Txt(q, "CODGRADE");
        // An order without items comes from the left join with a null product and is skipped.
        if (prod.isEmpty())
            continue;
        // A linear search keeps the first-seen order of products. The cost is read only once, when
        // a product and grade are first added.
        auto it = std::find_if(d.Produtos.begin(), d.Produtos.end(),
                               [&](const TProdutoEncerrante& r) { return r.CodProd == prod && r.CodGrade == grade; });
        if (it == d.Produtos.end()) {
            TProdutoEncerrante r;
            r.CodProd = prod;
            r.CodGrade = grade;
            r.Descricao = Txt(q, "DESCRICAO");
            r.Flag = Txt(q, "TIPOPROD");
            r.PrecoCusto = Arred3(FPrecoCusto(d.CodEmpresa, prod, grade));
            d.Produtos.push_back(r);
            it = d.Produtos.end() - 1;
        }
        it->Quantidade = Arred3(it->Quantidade + Num(q, "QUANTIDADE"));
        // Coupon orders ("56") carry their discount and item value; other
        // orders add their apportioned value and no discount.
        if (Txt(q, "TIPOPEDIDO") == QLatin1String("56")) {
            // The grouped discount sum is multiplied by the grouped quantity. For example, a
            // discount sum of 0.10 over 3 units adds 0.30.
            it->VlrDesc = Arred3(it->VlrDesc + Num(q, "DESCONTO") * Num(q, "QUANTIDADE"));
            it->TotalItem += Num(q, "TOTALITEM");
        } else {
            it->TotalItem += Num(q, "TOTALRATEADO");
        }
    }
}

// Returns the branch's cost of a product and grade, as given by CustoFilial, as a double.
double TLeitorEncerrante::FPrecoCusto(const QString& empresa, const QString& codProd, const QString& codGrade) const
{
    return Entidades::CustoFilial::PrecoCusto(m_conexao, empresa, codProd, codGrade)
        .toDouble();
}

// Needs each nozzle's Saida already set. Only products of nozzles with a positive output are
// looked up, and each code is looked up once.
void TLeitorEncerrante::PMontaProdutosCombustivel(TDadosEncerrante& d) const
{
    // The costs of every product on a nozzle, keyed as the database compares
    // the codes (trailing blanks carry no meaning).
    QStringList produtos;
    for (const TLinhaBico& b : d.Bicos)
        if (b.Saida > 0 && !produtos.contains(SemBrancosFinais(b.CodProd)))
            produtos << SemBrancosFinais(b.CodProd);
    QHash<QString, double> custos;
    if (!produtos.isEmpty()) {
        QVariantList p{d.CodEmpresa};
        const QString cond = FCondicaoControles(QStringLiteral("CODPROD"), produtos, p);
        TQueryBdeDbExpress q(m_conexao);
        // The company is P1, and the product codes follow it in the condition.
        Abre(q, QStringLiteral("select CODPROD, CODGRADE, PRECOCUSTO from COMPPROD where CODEMPRESA = :P1 and ") + cond, p);
        for (; !q.Eof(); q.Next())
            custos.insert(SemBrancosFinais(q.FieldByName(QStringLiteral("CODPROD")).AsString()) + QLatin1Char('\n')
                              + SemBrancosFinais(q.FieldByName(QStringLiteral("CODGRADE")).AsString()),
                          Num(q, "PRECOCUSTO"));
    }
    // The callback gives 0 for a product and grade with no COMPPROD row.
    d.PMontaProdutosCombustivel([&](const QString& prod, const QString& grade) {
        return custos.value(SemBrancosFinais(prod) + QLatin1Char('\n') + SemBrancosFinais(grade));
    });
}

// Loads a stored closing: header, nozzles, products, attendants and control numbers. It returns
// false without touching d when FECHAMC has no row for the branch, date and shift.
bool TLeitorEncerrante::FCarregaFechamento(TDadosEncerrante& d) const
{
    TQueryBdeDbExpress c(m_conexao);
    Abre(c,
         QStringLiteral("select f.*, t.DESCRICAO as DESCTURNO from FECHAMC f left join TURNOS t on t.CODTURNO = f.CODTURNO "
                        "where f.CODEMPRESA = :P1 and f.DTENCERRA = :P2 and f.CODTURNO = :P3"),
         {d.CodEmpresa, DiaLeitorEncerrante(d.DtEncerra), d.CodTurno});
    if (c.IsEmpty())
        return false;
    d.DescricaoTurno = Txt(c, "DESCTURNO");
    d.DtAbertura = c.FieldByName(QStringLiteral("DTABERTURA")).AsDateTime().date();
    d.HrEncerra = Txt(c, "HRENCERRA");
    d.NumOrd = Txt(c, "NUMORD");
    d.TipoPedido = Txt(c, "TIPOPEDIDO");
    d.CodPedido = Txt(c, "CODPEDIDO");
    // The same three key values serve the item, product and attendant queries.
    const QVariantList chave{d.CodEmpresa, DiaLeitorEncerrante(d.DtEncerra), d.CodTurno};

    d.Bicos.clear();
    TQueryBdeDbExpress i(m_conexao);
    Abre(i,
         QStringLiteral("select i.*, b.CODTANQUE, b.VIRABOMBA as VIRABOMBABICO, t.DESCRICAO as TANQUE, t.CODPROD as PRODTANQUE, "
                        "t.CAPACIDADE as CAPACIDADETANQUE, "
                        "p.DESCRICAO as PRODUTO, p.UNIDADESAIDA from FECHAMI i "
                        "left join BOMBAS b on b.CODEMPRESA = i.CODEMPRESA and b.CODBICO = i.CODBICO "
                        "left join TANQUES t on t.CODEMPRESA = b.CODEMPRESA and t.CODTANQUE = b.CODTANQUE "
                        "left join PRODUTO p on p.CODPROD = t.CODPROD "
                        "where i.CODEMPRESA = :P1 and i.DTENCERRA = :P2 and i.CODTURNO = :P3 order by i.CODBICO"),
         chave);
    for (; !i.Eof(); i.Next()) {
        TLinhaBico l;
        l.CodBico = Txt(i, "CODBICO");
        l.Descricao = Txt(i, "PRODUTO") + QStringLiteral(" - ") + Txt(i, "TANQUE");
        l.Unidade = Txt(i, "UNIDADESAIDA");
        l.CodProd = Txt(i, "PRODTANQUE");
        l.CodGrade = FCodGradeTanque(Txt(i, "CODTANQUE"));
        l.Inicial = Arred3(Num(i, "INICIAL"));
        l.Final = Arred3(Num(i, "FINAL"));
        l.Afericao = Arred3(Num(i, "AFERICAO"));
        // A stored test dispense counts as already applied.
        l.AfericaoAplicada = l.Afericao;
        l.Saida = Arred3(Num(i, "SAIDA"));
        l.FinalFixo = Arred3(Num(i, "FINALFIXO"));
        l.Virada = Arred3(Num(i, "VIRADABOMBA"));
        l.ViraBomba = Arred3(Num(i, "VIRABOMBABICO"));
        l.Capacidade = Arred3(Num(i, "CAPACIDADETANQUE"));
        l.PrecoPista = Num(i, "PRECOPISTA");
        l.PrecoVenda = Num(i, "PRECOBOMBA");
        l.PrecoCusto = Num(i, "PRECOCUSTO");
        l.VlrDesc = Num(i, "VLRDESC");
        l.VlrEcf = Num(i, "SAIDAECF");
        // Unlike a new closing, the sale value here is derived from the stored ECF output, and the
        // pump value is rebuilt from the stored output, pump price and discount.
        l.VlrVenda = FTruncaDecimais(3, l.VlrEcf);
        l.VlrBomba = ArredondaCasas(2, FTruncaDecimais(3, l.Saida) * FTruncaDecimais(2, l.PrecoVenda)
                                           - FTruncaDecimais(2, l.VlrDesc));
        d.Bicos.push_back(l);
    }

    d.Produtos.clear();
    TQueryBdeDbExpress p(m_conexao);
    Abre(p,
         QStringLiteral("select f.*, p.DESCRICAO from FECHAMP f left join PRODUTO p on p.CODPROD = f.CODPROD "
                        "where f.CODEMPRESA = :P1 and f.DTENCERRA = :P2 and f.CODTURNO = :P3 "
                        "order by f.FLAG desc, f.CODPROD, f.CODGRADE"),
         chave);
    // Products come with the higher FLAG first, then by product and grade.
    for (; !p.Eof(); p.Next()) {
        TProdutoEncerrante r;
        r.CodProd = Txt(p, "CODPROD");
        r.CodGrade = Txt(p, "CODGRADE");
        r.Descricao = Txt(p, "DESCRICAO");
        r.Flag = Txt(p, "FLAG");
        r.Quantidade = Num(p, "QUANTIDADE");
        r.VlrUnit = Num(p, "VLRUNIT");
        r.VlrDesc = Num(p, "VLRDESC");
        r.TotalItem = Num(p, "TOTALITEM");
        r.TotalBomba = Num(p, "TOTALBOMBA");
        r.PrecoCusto = Num(p, "PRECOCUSTO");
        d.Produtos.push_back(r);
    }

    d.Frentistas.clear();
    TQueryBdeDbExpress f(m_conexao);
    Abre(f,
         QStringLiteral("select f.*, v.NOME from FECHAMF f left join VENDEND v on v.CODVENDEDOR = f.CODVENDEDOR "
                        "where f.CODEMPRESA = :P1 and f.DTENCERRA = :P2 and f.CODTURNO = :P3 and f.TIPOMOV = 'V' "
                        "order by f.CODVENDEDOR"),
         chave);
    for (; !f.Eof(); f.Next()) {
        TFrentistaCaixa r;
        r.CodVendedor = Txt(f, "CODVENDEDOR");
        r.Nome = Txt(f, "NOME");
        r.Dinheiro = Num(f, "DINHEIRO");
        r.Cheque = Num(f, "CHEQUE");
        r.PreDatado = Num(f, "PREDATADO");
        r.Cartao = Num(f, "CARTAO");
        r.Convenio = Num(f, "CONVENIO");
        r.Tickets = Num(f, "TICKETS");
        // The stored PRAZO column fills Receber.
        r.Receber = Num(f, "PRAZO");
        r.CartaFrete = Num(f, "CARTAFRETE");
        r.CTF = Num(f, "CTF");
        r.ChTroco = Num(f, "CHEQUETROCO");
        r.Suprimento = Num(f, "SUPRIMENTO");
        r.Sangria = Num(f, "SANGRIA");
        r.Vales = Num(f, "VALES");
        r.ConsumoProprio = Num(f, "CONSUMOPROPRIO");
        r.Credito = Num(f, "CREDITO");
        r.TrocaCheque = Num(f, "TROCACHEQUE");
        r.TrocaPreDatado = Num(f, "TROCAPREDATADO");
        r.TrocaCartaFrete = Num(f, "TROCACARTAFRETE");
        r.TrocaCartao = Num(f, "TROCACARTAO");
        r.TrocaDinheiro = Num(f, "TROCADINHEIRO");
        r.TrocaChequeTroco = Num(f, "TROCACHEQUETROCO");
        r.RecCheque = Num(f, "RECCHEQUE");
        r.RecPreDatado = Num(f, "RECPREDATADO");
        r.RecCartaFrete = Num(f, "RECCARTAFRETE");
        r.RecCartao = Num(f, "RECCARTAO");
        r.RecDinheiro = Num(f, "RECDINHEIRO");
        r.RecDinheiroTroco = Num(f, "RECDINHEIROTROCO");
        r.RecChequeTroco = Num(f, "RECCHEQUETROCO");
        r.DespDinheiro = Num(f, "DESPDINHEIRO");
        r.DespChequeTroco = Num(f, "DESPCHEQUETROCO");
        d.Frentistas.push_back(r);
    }

    // The closed opening's control numbers.
    d.Controles.clear();
    TQueryBdeDbExpress m(m_conexao);
    // Only the opening rows closed at this closing's hour (HRFECHAMENTO equal to HRENCERRA) belong
    // to it. HrAbertura ends up holding the last row's hour.
    Abre(m,
         QStringLiteral("select CONTROLE, CODVENDEDOR, HRABERTURA from MVTURNO where CODEMPRESA = :P1 and DTMOVIMENTO = :P2 "
                        "and CODTURNO = :P3 and STATUS = 'S' and HRFECHAMENTO = :P4 order by CODVENDEDOR"),
         {d.CodEmpresa, DiaLeitorEncerrante(d.DtAbertura), d.CodTurno, d.HrEncerra});
    for (; !m.Eof(); m.Next()) {
        d.Controles << Txt(m, "CONTROLE");
        d.HrAbertura = Txt(m, "HRABERTURA");
        // Each attendant gets the control number of its row. An attendant with no row keeps an
        // empty control.
        for (TFrentistaCaixa& r : d.Frentistas)
            if (r.CodVendedor == Txt(m, "CODVENDEDOR"))
                r.Controle = Txt(m, "CONTROLE");
    }
    // The coupons' litres again: an alteration measures the litres without
    // a coupon against them.
    std::vector<TLinhaBico> cupons = d.Bicos;
    PLitrosVendidosBicos(d.CodEmpresa, d.Controles, cupons);
    for (size_t i = 0; i < d.Bicos.size(); ++i)
        d.Bicos[i].LitrosVenda = cupons[i].LitrosVenda;
    return true;
}

// True when no later closing exists in the branch. The closing being checked compares equal to the
// latest one and so passes. Hours are compared as text, which orders them correctly when they are
// zero-padded, as in "09:00:00" < "10:00:00".
bool TLeitorEncerrante::FEhUltimoFechamento(const TDadosEncerrante& d) const
{
    TQueryBdeDbExpress q(m_conexao);
    // Each branch closes its own shifts: a later closing of another branch
    // does not lock this one.
    Abre(q,
         QStringLiteral("select first 1 DTENCERRA, HRENCERRA from FECHAMC where CODEMPRESA = :P1 "
                        "order by DTENCERRA desc, HRENCERRA desc"),
         {d.CodEmpresa});
    // A branch with no closings at all locks nothing.
    if (q.IsEmpty())
        return true;
    const QDate data = q.FieldByName(QStringLiteral("DTENCERRA")).AsDateTime().date();
    const QString hora = Txt(q, "HRENCERRA");
    // For example, the latest closing being day 10 at 18:00:00 refuses day 10 at 06:00:00 and any
    // earlier day, and allows day 10 at 18:00:00.
    return !(d.DtEncerra < data || (d.DtEncerra == data && d.HrEncerra < hora));
}

// Products are cleared first, so earlier rows never remain. Other products (when sales are read)
// come before the fuel products.
void TLeitorEncerrante::PMontaProdutos(TDadosEncerrante& d, bool lerVendas) const
{
    d.Produtos.clear();
    if (lerVendas)
        POutrosProdutos(d);
    PMontaProdutosCombustivel(d);
}

// An empty text means the closing may proceed. The order matters: FAbreAbertura loads the
// opening's hour and control numbers, which FTurnoAnteriorAberto and the later reads need.
QString TLeitorEncerrante::FRecusaNovoFechamento(TDadosEncerrante& d) const
{
    if (FExisteFechamento(d.CodEmpresa, d.DtEncerra, d.CodTurno))
        return QStringLiteral("Já existe encerramento do turno na data digitada!");
    if (!FAbreAbertura(d))
        return QStringLiteral("Não houve abertura do turno data digitada!");
    if (FTurnoAnteriorAberto(d))
        return QStringLiteral("Existe um turno aberto anterior ao turno digitado!");
    return QString();
}

// Loads the stored closing into d. When altera is set, it is also refused unless it is the
// branch's latest closing.
QString TLeitorEncerrante::FRecusaFechamentoGuardado(TDadosEncerrante& d, bool altera) const
{
    if (!FCarregaFechamento(d))
        return QStringLiteral("Não existe encerramento do turno na data digitada!");
    if (altera && !FEhUltimoFechamento(d))
        return QStringLiteral("O sistema não pode alterar ou excluir um encerrante enquanto existir um outro "
                              "lançado após a ele!");
    return QString();
}

// Reads the stored closing into a new object built only from d's key. When there is no stored
// closing, the result holds only company, closing date and shift.
TDadosEncerrante TLeitorEncerrante::FFechamentoGuardado(const TDadosEncerrante& d) const
{
    TDadosEncerrante guardado;
    guardado.CodEmpresa = d.CodEmpresa;
    guardado.DtEncerra = d.DtEncerra;
    guardado.CodTurno = d.CodTurno;
    FCarregaFechamento(guardado);
    return guardado;
}
