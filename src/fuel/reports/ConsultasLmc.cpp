/*
 * Reads one branch's fuel book from the database: the sheet counter kept in FILIAIS, product
 * look-ups, and the day of a fuel assembled into a TDadosLmc. Dados calls Tanques first and stops
 * when no active tank comes back. Otherwise Recebidos and Bicos add into the struct passed to
 * them, TotalVendas runs once for the day and once for the month range, and Valores adds the
 * per-nozzle value lines. Every query binds the company from m_empresa and every date through
 * DiaConsultaLmc. The class keeps only the connection and the company.
 */
#include "fuel/reports/ConsultasLmc.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Every date parameter is bound as a QDateTime at 00:00 of the day, so the equality and between
// filters compare against that instant.
QVariant DiaConsultaLmc(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

} // namespace

int FProximaFolhaLmc(TConexao* conexao, const QString& codEmpresa)
{
    // Without a connection the book starts at sheet 1.
    if (!conexao)
        return 1;
    try {
        const QVariant ultima = FPrimeiroValor(
            conexao, QStringLiteral("select ULTFOLHALMC from FILIAIS where CODEMPRESA = :P1"), {codEmpresa});
        // A null, non-numeric or negative stored count gives 0, so the next sheet is 1. A stored
        // 57 gives 58.
        return qMax(0, ultima.toInt()) + 1;
    } catch (const std::exception&) {
        // A database the updater has not reached yet has no sheet count.
        return 1;
    }
}

// The update runs in its own transaction, and Confirma is reached only when ExecSQL returns
// without throwing.
void PGravaUltimaFolhaLmc(TConexao* conexao, const QString& codEmpresa, int folha)
{
    TTransacao transacao(conexao);
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("update FILIAIS set ULTFOLHALMC = :F where CODEMPRESA = :E"));
    q.ParamByName(QStringLiteral("F")).SetAsInteger(folha);
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.ExecSQL();
    transacao.Confirma();
}

bool TConsultasLmc::Produto(const QString& codigo, QString& descricao, QString& grupo) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select DESCRICAO, CODGRUPO from PRODUTO where CODPROD = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsString(codigo);
    q.Open();
    // No row means the code is not registered; descricao and grupo are then left as they were.
    if (q.IsEmpty())
        return false;
    descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    grupo = q.FieldByName(QStringLiteral("CODGRUPO")).AsString();
    return true;
}

QList<QPair<QString, QString>> TConsultasLmc::Produtos(const QString& codProd, const QString& grupoCombustivel) const
{
    QList<QPair<QString, QString>> produtos;
    TQueryBdeDbExpress q(m_conexao);
    // A blank or whitespace-only code lists the whole fuel group in code order. Otherwise only the
    // given code is read, and the list is empty when that code is not registered.
    if (codProd.trimmed().isEmpty()) {
        q.SQL().SetText(QStringLiteral("select CODPROD, DESCRICAO from PRODUTO where CODGRUPO = :G order by CODPROD"));
        q.ParamByName(QStringLiteral("G")).SetAsString(grupoCombustivel);
    } else {
        q.SQL().SetText(QStringLiteral("select CODPROD, DESCRICAO from PRODUTO where CODPROD = :P"));
        q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    }
    q.Open();
    for (; !q.Eof(); q.Next())
        produtos.append({q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                         q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    return produtos;
}

TDadosLmc TConsultasLmc::Dados(const QString& prod, const QDate& dia, const QDate& inicioMes, const QDate& fimMes) const
{
    TDadosLmc dados;
    dados.tanques = Tanques(prod, dia);
    // With no active tank, nothing else is queried and every total stays 0, so Disponivel,
    // Escritural and Perdas are all 0.
    if (dados.tanques.empty())
        return dados;
    // The stocks cover every tank of the product; each sheet shows nine.
    for (const TTanqueLmc& k : dados.tanques) {
        dados.abertura += k.abertura;
        dados.fechamento += k.fechamento;
    }
    Recebidos(dados, prod, dia);
    Bicos(dados, prod, dia);
    // Sales values: of the day and of the month.
    dados.valorDia = TotalVendas(prod, dia, dia, dados.descontoDia);
    dados.valorMes = TotalVendas(prod, inicioMes, fimMes, dados.descontoMes);
    Valores(dados, prod, dia);
    return dados;
}

// The branch's active tanks of the product, with the last dip before the
// day and the last one of the day.
std::vector<TTanqueLmc> TConsultasLmc::Tanques(const QString& prod, const QDate& dia) const
{
    // Binds P1 to the company, P2 to the tank and P3 to the given day at midnight.
    auto dip = [&](const QString& tanque, const QString& sql, const QDate& d) {
        return FPrimeiroValor(m_conexao, sql, {m_empresa, tanque, DiaConsultaLmc(d)});
    };
    std::vector<TTanqueLmc> tanques;
    TQueryBdeDbExpress t(m_conexao);
    t.SQL().SetText(QStringLiteral("select CODTANQUE, ATIVO from TANQUES where CODEMPRESA = :E and CODPROD = :P order by CODTANQUE"));
    t.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    t.ParamByName(QStringLiteral("P")).SetAsString(prod);
    t.Open();
    for (; !t.Eof(); t.Next()) {
        // Only ATIVO = 'N' skips a tank; blank or any other value counts as active.
        if (t.FieldByName(QStringLiteral("ATIVO")).AsString().trimmed() == QLatin1String("N"))
            continue;
        TTanqueLmc k;
        k.codigo = t.FieldByName(QStringLiteral("CODTANQUE")).AsString().trimmed();
        // The opening is the latest dip on or before the previous day, latest date first and then
        // latest hour. When the tank has no such dip, the value converts to 0.
        k.abertura = dip(k.codigo,
                         QStringLiteral("select first 1 LTMEDICAO from MEDFISICA where CODEMPRESA = :P1 and CODTANQUE = :P2 "
                                        "and DTMEDICAO <= :P3 order by DTMEDICAO desc, HRMEDICAO desc"),
                         dia.addDays(-1))
                         .toDouble();
        const QVariant f = dip(k.codigo,
                               QStringLiteral("select first 1 LTMEDICAO from MEDFISICA where CODEMPRESA = :P1 and "
                                              "CODTANQUE = :P2 and DTMEDICAO = :P3 order by HRMEDICAO desc"),
                               dia);
        // When no dip row is found for the day itself, semMedicao is set and fechamento becomes 0.
        k.semMedicao = !f.isValid() || f.isNull();
        k.fechamento = f.toDouble();
        tanques.push_back(k);
    }
    return tanques;
}

// Receipts of the day.
void TConsultasLmc::Recebidos(TDadosLmc& dados, const QString& prod, const QDate& dia) const
{
    TQueryBdeDbExpress r(m_conexao);
    // The where filters on c and o drop rows whose joined header or operation is missing, so the
    // left joins act as inner ones. Only operations that update stock (ATUALEST = 'S') count.
    r.SQL().SetText(QStringLiteral("select c.NUMERONF, c.DT_ENTRADA, i.CODGRADE, i.QUANTIDADE from NFENTRI i "
                                   "left join NFENTRC c on c.CODEMPRESA = i.CODEMPRESA and c.NUMERONF = i.NUMERONF "
                                   "and c.CODFORNEC = i.CODFORNEC left join CDOPERC o on o.CODOPER = c.CODOPER "
                                   "where c.CODEMPRESA = :E and c.DT_ENTRADA = :D and i.CODPROD = :P and o.ATUALEST = 'S'"));
    r.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    r.ParamByName(QStringLiteral("D")).SetValue(DiaConsultaLmc(dia));
    r.ParamByName(QStringLiteral("P")).SetAsString(prod);
    r.Open();
    for (; !r.Eof(); r.Next()) {
        TRecebeLmc x{r.FieldByName(QStringLiteral("NUMERONF")).AsString().trimmed(),
                     r.FieldByName(QStringLiteral("DT_ENTRADA")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                     r.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed(),
                     r.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()};
        // recebido is the sum of every counted receipt line of the day.
        dados.recebido += x.quantidade;
        dados.recebidos << x;
    }
}

// Nozzle readings of the day, merged per tank and nozzle.
void TConsultasLmc::Bicos(TDadosLmc& dados, const QString& prod, const QDate& dia) const
{
    std::vector<TBicoLmc>& bicos = dados.bicos;
    TQueryBdeDbExpress b(m_conexao);
    // Lines with neither output nor calibration are left out. The order by tank, nozzle and then
    // f.NUMORD feeds each nozzle's shifts to the merge below in shift order.
    b.SQL().SetText(QStringLiteral("select b.CODTANQUE, i.CODBICO, i.INICIAL, i.FINAL, i.AFERICAO, i.SAIDA from FECHAMI i "
                                   "left join FECHAMC f on f.CODEMPRESA = i.CODEMPRESA and f.DTENCERRA = i.DTENCERRA "
                                   "and f.CODTURNO = i.CODTURNO left join BOMBAS b on b.CODEMPRESA = i.CODEMPRESA "
                                   "and b.CODBICO = i.CODBICO left join TANQUES t on t.CODEMPRESA = b.CODEMPRESA "
                                   "and t.CODTANQUE = b.CODTANQUE where i.CODEMPRESA = :E and i.DTENCERRA = :D "
                                   "and t.CODPROD = :P and (i.SAIDA > 0 or i.AFERICAO > 0) "
                                   "order by b.CODTANQUE, i.CODBICO, f.NUMORD"));
    b.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    b.ParamByName(QStringLiteral("D")).SetValue(DiaConsultaLmc(dia));
    b.ParamByName(QStringLiteral("P")).SetAsString(prod);
    b.Open();
    for (; !b.Eof(); b.Next()) {
        const QString tanque = b.FieldByName(QStringLiteral("CODTANQUE")).AsString().trimmed();
        const QString bico = b.FieldByName(QStringLiteral("CODBICO")).AsString().trimmed();
        // One entry per tank and nozzle pair, found by linear search over what is merged so far.
        auto it = std::find_if(bicos.begin(), bicos.end(),
                               [&](const TBicoLmc& x) { return x.tanque == tanque && x.bico == bico; });
        // The first shift of a pair sets inicial and each later shift overwrites final_. Shifts
        // 1000→1200 and 1200→1350 therefore merge into 1000→1350.
        if (it == bicos.end()) {
            TBicoLmc x;
            x.tanque = tanque;
            x.bico = bico;
            x.inicial = b.FieldByName(QStringLiteral("INICIAL")).AsFloat();
            bicos.push_back(x);
            // push_back may reallocate, so the iterator is taken again from the new last element.
            it = bicos.end() - 1;
        }
        it->final_ = b.FieldByName(QStringLiteral("FINAL")).AsFloat();
        it->afericao += b.FieldByName(QStringLiteral("AFERICAO")).AsFloat();
        it->saida += b.FieldByName(QStringLiteral("SAIDA")).AsFloat();
        // vendido sums SAIDA only; calibration is kept apart in afericao.
        dados.vendido += b.FieldByName(QStringLiteral("SAIDA")).AsFloat();
    }
}

namespace {

const QString& JuncaoVendasLmc()
{
    // The shared from and where of the sales queries. The inner joins drop nozzles whose pump or
    // tank is not found. Callers append their own "and ..." after the trailing space.
    static const QString juncao = QStringLiteral("from FECHAMI i join BOMBAS b on b.CODEMPRESA = i.CODEMPRESA and b.CODBICO = i.CODBICO "
                                                 "join TANQUES t on t.CODEMPRESA = b.CODEMPRESA and t.CODTANQUE = b.CODTANQUE "
                                                 "where i.CODEMPRESA = :E and t.CODPROD = :P ");
    return juncao;
}

} // namespace

double TConsultasLmc::TotalVendas(const QString& prod, const QDate& de, const QDate& ate, double& desconto) const
{
    TQueryBdeDbExpress q(m_conexao);
    // The 0.000001 added before truncating keeps a sum stored just below a cent from losing it.
    // For example, 123.4499999 becomes 123.45, not 123.44. An empty range gives 0 for both columns
    // through coalesce.
    q.SQL().SetText(QStringLiteral("select coalesce(sum(i.VLRDESC), 0) as VLRDESC, "
                                   "coalesce(trunc(sum(i.SAIDA * i.PRECOBOMBA) + 0.000001, 2), 0) as TOTALITEM ")
                    + JuncaoVendasLmc() + QStringLiteral("and i.DTENCERRA between :I and :F"));
    q.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(prod);
    q.ParamByName(QStringLiteral("I")).SetValue(DiaConsultaLmc(de));
    q.ParamByName(QStringLiteral("F")).SetValue(DiaConsultaLmc(ate));
    q.Open();
    desconto = q.FieldByName(QStringLiteral("VLRDESC")).AsFloat();
    return q.FieldByName(QStringLiteral("TOTALITEM")).AsFloat();
}

void TConsultasLmc::Valores(TDadosLmc& dados, const QString& prod, const QDate& dia) const
{
    TQueryBdeDbExpress q(m_conexao);
    // Grouping by nozzle and price gives a nozzle a separate line for each price it sold at on the
    // day.
    q.SQL().SetText(QStringLiteral("select i.CODBICO, i.PRECOBOMBA, sum(i.SAIDA) as QUANTIDADE, sum(coalesce(i.VLRDESC, 0)) "
                                   "as VLRDESC, sum(i.SAIDA * i.PRECOBOMBA) as TOTALITEM ")
                    + JuncaoVendasLmc() + QStringLiteral("and i.DTENCERRA = :D group by i.CODBICO, i.PRECOBOMBA order by i.CODBICO"));
    q.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(prod);
    q.ParamByName(QStringLiteral("D")).SetValue(DiaConsultaLmc(dia));
    q.Open();
    double total = 0;
    for (; !q.Eof(); q.Next()) {
        TValorLmc v{q.FieldByName(QStringLiteral("CODBICO")).AsString().trimmed(),
                    q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), q.FieldByName(QStringLiteral("VLRDESC")).AsFloat(),
                    q.FieldByName(QStringLiteral("PRECOBOMBA")).AsFloat(),
                    ArredondaCasas(2, q.FieldByName(QStringLiteral("TOTALITEM")).AsFloat())};
        total += v.total;
        dados.valores << v;
    }
    // The day's total is the sum of the rounded lines, truncated to two decimals after the same
    // small lift used in TotalVendas.
    dados.totalValores = FTruncaDecimais(2, total + 0.000001);
}
