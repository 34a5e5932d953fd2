/*
 * Reads sales orders, settlements, credits, checks and settings from the database and returns them
 * as open queries, lists or single values. Abre gives the caller a fresh query it owns through a
 * unique_ptr. Preparada reuses a numbered statement held by m_preparadas and hands back only a
 * reference that m_preparadas keeps. Most list queries take a condicoes fragment and a value list
 * from the caller; the fragment is appended to the base SQL, and the values follow the
 * placeholders in the order they appear. The scalar helpers answer 0, -1, an empty string or false
 * when there is no row or the value is null.
 */
#include "sales/printing/daytotals/ConsultasPdvToDia.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/Dicionario.h"
#include "core/entidades/Parametros.h"

#include <exception>

namespace {

// The six sums of the grouped liquidation headers (H).
QString SomasCabecalhosLiq()
{
    // The SQL is left open on purpose: both header queries append their own where clause. The six
    // columns are read by name, so the aliases must stay as they are.
    return QStringLiteral("select sum(H.VALORDINHEIRO) as DINHEIRO, sum(H.VALORCONVENIO) as CONVENIO, sum(H.VALORCHEQUE) "
                          "as CHEQUE, sum(H.VALORCREDGERADO) as CREDGERADO, sum(H.VALORCREDAPROVT) as CREDAPROVT, "
                          "sum(H.VALORTROCO) as TROCO from LIQRECEBERCHEQUEPRECABEC H");
}

// An order number as a number; -1 when missing or not a number.
qint64 NumeroPedidoConsultaPdv(const QVariant& v)
{
    // An invalid QVariant turns into an empty string, which fails the parse. For example, " 123 "
    // gives 123, while null or "A12" gives -1. Callers can therefore treat any negative result as
    // "no order".
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return v.isValid() && ok ? n : -1;
}

} // namespace

// m_preparadas receives the same connection, so keyed and one-off queries run against the same
// database.
TConsultasPdvToDia::TConsultasPdvToDia(TConexao* conexao) : m_conexao(conexao), m_preparadas(conexao) {}

TConsultasPdvToDia::~TConsultasPdvToDia() = default;

// Every call opens a new query, and the caller owns it; it is closed when the returned pointer
// goes out of scope.
std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::Abre(const QString& sql, const QVariantList& valores) const
{
    return FAbreConsulta(m_conexao, sql, valores);
}

QVariant TConsultasPdvToDia::Primeiro(const QString& sql, const QVariantList& valores) const
{
    // The answer is an invalid QVariant when there is no row or the first column is null.
    // FVendedorCadastrado and FUsuarioCadastrado test for existence by calling isValid on it.
    auto q = Abre(sql, valores);
    return q->IsEmpty() || q->DataSet()->Fields(0).IsNull() ? QVariant() : q->DataSet()->Fields(0).Value();
}

// The returned query belongs to m_preparadas, and a later call with the same key reopens that same
// object. Each key in this file goes with exactly one SQL text (0 client, 1 seller, 2 receipts, 3
// used credit, 4 generated credit), so a new statement needs an unused key.
TQueryBdeDbExpress& TConsultasPdvToDia::Preparada(int chave, const QString& sql, const QVariantList& valores)
{
    return m_preparadas.Abre(chave, sql, valores);
}

double TConsultasPdvToDia::ValorPreparada(int chave, const QString& sql, const QVariantList& valores)
{
    TQueryBdeDbExpress& q = Preparada(chave, sql, valores);
    // An empty result or a null sum both count as 0, so a client with no credit rows adds nothing
    // to the totals.
    return q.IsEmpty() || q.DataSet()->Fields(0).IsNull() ? 0 : q.DataSet()->Fields(0).AsFloat();
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::Vendas(bool porDataFatura, const QString& condicoes,
                                                               const QVariantList& valores) const
{
    // The two texts differ only in which table leads the inner join, so both return the same rows.
    // condicoes is inserted after the company filter and before the order by, so it has to begin
    // with " and". valores starts with the company for :PEMPRESA.
    QString sql =
        porDataFatura
            ? QStringLiteral("select E.*, P.USUARIO, P.TOTALPEDIDO, P.CODOPER, P.DESCONTOTROCA, P.FRETE, P.CODORC from "
                             "PEDIDOC P inner join ENCEFAT E on E.CODEMPRESA = P.CODEMPRESA and E.TIPOPEDIDO = P.TIPOPEDIDO "
                             "and E.CODPEDIDO = P.CODPEDIDO")
            : QStringLiteral("select E.*, P.USUARIO, P.TOTALPEDIDO, P.CODOPER, P.DESCONTOTROCA, P.FRETE, P.CODORC from "
                             "ENCEFAT E inner join PEDIDOC P on P.CODEMPRESA = E.CODEMPRESA and P.TIPOPEDIDO = E.TIPOPEDIDO "
                             "and P.CODPEDIDO = E.CODPEDIDO");
    sql += QStringLiteral(" inner join CDOPERC O on O.CODOPER = P.CODOPER where O.MAPAVENDA = 'S' and P.TIPOPEDIDO = '55' "
                          "and P.CODEMPRESA = :PEMPRESA") +
           condicoes + QStringLiteral(" order by P.CODPEDIDO");
    return Abre(sql, valores);
}

TQueryBdeDbExpress& TConsultasPdvToDia::Cliente(const QString& codCliente)
{
    // The reference stays valid only until the next Cliente call, which reopens key 0 with the new
    // code.
    return Preparada(0, Entidades::Cliente::SqlNomePorCodClienteCurto(), {codCliente});
}

TQueryBdeDbExpress& TConsultasPdvToDia::Vendedor(const QString& codVendedor)
{
    return Preparada(1, QStringLiteral("select NOME from VENDEND where CODVENDEDOR = :P"), {codVendedor});
}

TQueryBdeDbExpress& TConsultasPdvToDia::Recebidos(const QString& codEmpresa, const QString& codCliente,
                                                  const QString& documento)
{
    // Returns one row holding the count and the sum of receipt movements of type '04' or '05' that
    // were not reversed. Only movements booked on the document's own emission day count, and the
    // document is found through its origin number.
    return Preparada(2,
                     QStringLiteral("select count(*), sum(M.VALORMOV) from MOVIREC M inner join DOCUREC D on D.CODEMPRESA "
                                    "= M.CODEMPRESA and D.CODCLIENTE = M.CODCLIENTE and D.TIPODOCTO = M.TIPODOCTO and "
                                    "D.CODDOCTO = M.CODDOCTO where M.CODEMPRESA = :PEMPRESA and M.CODCLIENTE = :PCLIENTE and "
                                    "D.NUMDOCORIG = :PDOC and M.ESTORNADO = 'N' and M.TIPOMOV in ('04', '05') and "
                                    "M.DT_MOVIMENTO = D.DT_EMISSAO"),
                     {codEmpresa, codCliente, documento});
}

// Used credit is stored as 'M' records keyed by the settling document. Note the parameter order
// here (company, client, type, order), which differs from FCreditoGerado.
double TConsultasPdvToDia::FCreditoAproveitado(const QString& codEmpresa, const QString& codCliente, const QString& tipo,
                                               const QString& pedido)
{
    return ValorPreparada(3,
                          QStringLiteral("select sum(VALORMOVIMENTO) from CREDITOS where CODEMPRESA = :PEMPRESA and "
                                         "CODCLIENTE = :PCLIENTE and TIPOREGISTRO = 'M' and TIPODOCUMENTOBAIXA = :PTIPO and "
                                         "DOCUMENTOBAIXA = :PPEDIDO"),
                          {codEmpresa, codCliente, tipo, pedido});
}

// Generated credit is stored as 'C' records keyed by the generating document. The parameters are
// taken in the order company, type, order, client.
double TConsultasPdvToDia::FCreditoGerado(const QString& codEmpresa, const QString& tipo, const QString& pedido,
                                          const QString& codCliente)
{
    return ValorPreparada(4,
                          QStringLiteral("select sum(VALORMOVIMENTO) from CREDITOS where CODEMPRESA = :PEMPRESA and "
                                         "TIPODOCUMENTO = :PTIPO and DOCUMENTO = :PPEDIDO and CODCLIENTE = :PCLIENTE and "
                                         "TIPOREGISTRO = 'C'"),
                          {codEmpresa, tipo, pedido, codCliente});
}

bool TConsultasPdvToDia::FNaoInsereFrete() const
{
    auto q = Abre(Entidades::ParaFat::SqlPrimeiroNaoInsereFrete());
    // Only a first row whose value trims to "S" gives true; an empty settings table gives false.
    return !q->IsEmpty() && q->DataSet()->Fields(0).AsString().trimmed() == QLatin1String("S");
}

double TConsultasPdvToDia::FFinanciado(const QString& codEmpresa, const QString& tipo, const QString& pedido) const
{
    // Any std::exception from the query turns into 0.0, so one failing read does not stop the
    // caller; the same holds for FDeposito.
    try {
        auto q = Abre(QStringLiteral("select first 1 VALORRECEBER from FINANCIAMENTO where CODEMPRESA = :PEMPRESA "
                                     "and TIPOVENDA = :PTIPO and CODVENDA = :PPEDIDO"),
                      {codEmpresa, tipo, pedido});
        return q->IsEmpty() ? 0.0 : q->DataSet()->Fields(0).AsFloat();
    } catch (const std::exception&) {
        return 0.0;
    }
}

double TConsultasPdvToDia::FDeposito(const QString& codEmpresa, const QString& documento, const QDate& data) const
{
    try {
        auto q = Abre(QStringLiteral("select first 1 VALORMOV from MOVIBAN where CODEMPRESA = :PEMPRESA and "
                                     "NUMDOCORIG = :PDOC and DATAMOV = :PDATA"),
                      {codEmpresa, documento, data});
        return q->IsEmpty() ? 0.0 : q->DataSet()->Fields(0).AsFloat();
    } catch (const std::exception&) {
        return 0.0;
    }
}

QString TConsultasPdvToDia::FOperProntaEntrega() const
{
    // Gives an empty string when the settings table has no row, so callers must allow for an empty
    // operation code.
    auto q = Abre(Entidades::ParaTlm::SqlPrimeiroCodOperProntaEntre());
    return q->IsEmpty() ? QString() : q->DataSet()->Fields(0).AsString().trimmed();
}

QList<QPair<QString, QString>> TConsultasPdvToDia::FFormasPagamento() const
{
    QList<QPair<QString, QString>> r;
    // Pairs are (code, description) in description order, each side trimmed of padding.
    auto q = Abre(QStringLiteral("select CODFORMA, DESCFORMA from FORPGTO order by DESCFORMA"));
    for (; !q->Eof(); q->Next())
        r << qMakePair(q->FieldByName(QStringLiteral("CODFORMA")).AsString().trimmed(),
                       q->FieldByName(QStringLiteral("DESCFORMA")).AsString().trimmed());
    return r;
}

bool TConsultasPdvToDia::FVendedorCadastrado(const QString& codVendedor) const
{
    // Only existence matters here; the selected code is never compared.
    return Primeiro(QStringLiteral("select CODVENDEDOR from VENDEND where CODVENDEDOR = :P"), {codVendedor}).isValid();
}

bool TConsultasPdvToDia::FUsuarioCadastrado(const QString& usuario) const
{
    return Primeiro(QStringLiteral("select USUARIO from CADUSUA where USUARIO = :P"), {usuario}).isValid();
}

// A missing row, a null value or a failing query all give false; only a value that trims to "S"
// enables import.
bool TConsultasPdvToDia::FImportaPedidoECF(const QString& codEmpresa) const
{
    try {
        return Primeiro(QStringLiteral("select first 1 IMPORTAPEDIDO from PARAMECF where CODEMPRESA = :P"), {codEmpresa})
                   .toString()
                   .trimmed() == QLatin1String("S");
    } catch (const std::exception&) {
        return false;
    }
}

qint64 TConsultasPdvToDia::FPedidoAnterior(const QString& codEmpresa, const QDate& ini) const
{
    // When no earlier order exists, max returns null, Primeiro gives an invalid value and the
    // result is -1.
    return NumeroPedidoConsultaPdv(
        Primeiro(QStringLiteral("select max(CODPEDIDO) from PEDIDOC where CODEMPRESA = :PEMPRESA and TIPOPEDIDO = '55' "
                                "and DATAPEDIDO < :PINI"),
                 {codEmpresa, ini}));
}

// Looks for the first order after the period in up to four steps. First comes the lowest order
// dated the day after fim. If there is none and NUMERARPDVAUTO is not "S", the highest order
// inside the period is used. With automatic numbering, the current generator value is used when
// the generator setting is "S". Otherwise the highest NPDV number plus one is used. For example, a
// highest NPDV of 340 gives 341, and no NPDV row gives -1.
qint64 TConsultasPdvToDia::FPedidoSeguinte(const QString& codEmpresa, const QDate& ini, const QDate& fim) const
{
    qint64 codSeguinte = NumeroPedidoConsultaPdv(
        Primeiro(QStringLiteral("select min(CODPEDIDO) from PEDIDOC where CODEMPRESA = :PEMPRESA and TIPOPEDIDO = '55' "
                                "and DATAPEDIDO = :PDIA"),
                 {codEmpresa, fim.addDays(1)}));
    // Zero counts as a real order number here, unlike the NPDV step, which needs a value above
    // zero.
    if (codSeguinte >= 0)
        return codSeguinte;
    const QString automatica = Primeiro(QStringLiteral("select first 1 NUMERARPDVAUTO from PARAFAT")).toString().trimmed();
    if (automatica != QLatin1String("S"))
        return NumeroPedidoConsultaPdv(Primeiro(QStringLiteral("select max(CODPEDIDO) from PEDIDOC where CODEMPRESA = "
                                                               ":PEMPRESA and TIPOPEDIDO = '55' and DATAPEDIDO between :PINI "
                                                               "and :PFIM"),
                                                {codEmpresa, ini, fim}));
    if (Primeiro(Entidades::ParaCad::SqlPrimeiroUsarGenPdv()).toString().trimmed() == QLatin1String("S"))
        return FUltimoGenPdv();
    const qint64 maior =
        NumeroPedidoConsultaPdv(Primeiro(QStringLiteral("select max(NUMEROPDV) from NPDV where CODEMPRESA = :P"), {codEmpresa}));
    return maior > 0 ? maior + 1 : -1;
}

qint64 TConsultasPdvToDia::FUltimoGenPdv() const
{
    // gen_id with a step of 0 reads the generator's current value without advancing it, and
    // RDB$DATABASE always has exactly one row.
    return NumeroPedidoConsultaPdv(Primeiro(QStringLiteral("select gen_id(G_CODPEDIDO_PDV, 0) from RDB$DATABASE")));
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::PedidoAusente(const QString& codEmpresa, const QString& tipoPedido,
                                                                      const QString& codigo) const
{
    // The left joins keep the order even when its client or seller is missing; the names then come
    // back null.
    return Abre(QStringLiteral("select P.CODPEDIDO, P.CODPEDIDOVENDA, P.TOTALPEDIDO, P.FATURADO, P.DATAPEDIDO, "
                               "P.CODVENDEDOR, P.USUARIO, P.CODORC, C.NOME, V.NOME as NOMEVENDEDOR from PEDIDOC P "
                               "left join CLIENTE C on C.CODCLIENTE = P.CODCLIENTE left join VENDEND V on "
                               "V.CODVENDEDOR = P.CODVENDEDOR where P.CODEMPRESA = :PEMPRESA and P.TIPOPEDIDO = "
                               ":PTIPO and P.CODPEDIDO = :PPEDIDO"),
                {codEmpresa, tipoPedido, codigo});
}

// Lists the codes of cancelled orders ('55' with FATURADO 'X') in the period as one
// comma-separated string; for example, orders 7 and 9 give "7, 9".
QString TConsultasPdvToDia::FPedidosExcluidos(const QString& codEmpresa, const QDate& ini, const QDate& fim) const
{
    auto q = Abre(QStringLiteral("select CODPEDIDO from PEDIDOC where CODEMPRESA = :PEMPRESA and TIPOPEDIDO = '55' and "
                                 "FATURADO = 'X' and DATAPEDIDO between :PINI and :PFIM order by CODPEDIDO"),
                  {codEmpresa, ini, fim});
    QString r;
    int n = 0;
    for (; !q->Eof(); q->Next()) {
        if (!r.isEmpty())
            r += QStringLiteral(", ");
        r += q->DataSet()->Fields(0).AsString().trimmed();
        // The carriage return is added once, right after the fifteenth code; every later code
        // stays on that same line.
        if (++n == 15)
            r += QLatin1Char('\r');
    }
    return r;
}

double TConsultasPdvToDia::FTotalOperacao(const QString& condicoes, const QVariantList& valores) const
{
    // condicoes follows the operation filter, so valores begins with the company and the operation
    // code.
    const QString sql = QStringLiteral("select sum(P.TOTALPEDIDO) from PEDIDOC P inner join ENCEFAT E on "
                                       "E.CODEMPRESA = P.CODEMPRESA and E.TIPOPEDIDO = P.TIPOPEDIDO and E.CODPEDIDO = "
                                       "P.CODPEDIDO inner join CDOPERC O on O.CODOPER = P.CODOPER where P.TIPOPEDIDO = "
                                       "'55' and P.CODEMPRESA = :PEMPRESA and P.CODOPER = :POPER and O.MAPAVENDA = 'S'") +
                        condicoes;
    return Primeiro(sql, valores).toDouble();
}

QList<QPair<QString, QString>> TConsultasPdvToDia::FVendedores() const
{
    QList<QPair<QString, QString>> r;
    // Pairs are (seller code, name) in name order.
    auto q = Abre(QStringLiteral("select CODVENDEDOR, NOME from VENDEND order by NOME"));
    for (; !q->Eof(); q->Next())
        r << qMakePair(q->FieldByName(QStringLiteral("CODVENDEDOR")).AsString().trimmed(),
                       q->FieldByName(QStringLiteral("NOME")).AsString().trimmed());
    return r;
}

bool TConsultasPdvToDia::FHaPlanosFinanciamento() const
{
    // An empty table gives 0 and so false.
    return Primeiro(QStringLiteral("select count(*) from PLANOSFINANC")).toInt() > 0;
}

bool TConsultasPdvToDia::FUsaFiliaisLiq() const
{
    // The column is looked up in the Firebird system catalog first, so databases without
    // USAFILIAISLIQCHEQUE answer false instead of running a select on a missing column.
    auto q = Abre(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PARAREC' and "
                                 "RDB$FIELD_NAME = 'USAFILIAISLIQCHEQUE'"),
                  {});
    if (q->DataSet()->Fields(0).AsInteger() == 0)
        return false;
    // A missing PARAREC row also gives false.
    auto p = Abre(QStringLiteral("select first 1 USAFILIAISLIQCHEQUE from PARAREC"), {});
    return !p->IsEmpty() && p->DataSet()->Fields(0).AsString().trimmed() == QLatin1String("S");
}

bool TConsultasPdvToDia::FExisteTabela(const QString& nome) const
{
    // The count query always returns one row, so the first field can be read without an emptiness
    // check.
    auto q = Abre(Entidades::Dicionario::SqlContaTabela(), {nome});
    return q->DataSet()->Fields(0).AsInteger() > 0;
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::MovimentosLiquidacao(const QString& condicoes,
                                                                             const QVariantList& valores) const
{
    // The SQL ends in "where", so condicoes must supply the whole predicate, starting with a space
    // and not with "and". The same holds for the settlement queries below.
    return Abre(QStringLiteral("select M.CODEMPRESA, M.TIPODOCTO, M.CODDOCTO, M.CODCLIENTE, M.TIPOMOV, M.VALORMOV as "
                               "VALORDOCTO, M.DT_MOVIMENTO, M.JUROSMULTA, M.VALORDESC, D.DT_EMISSAO, C.NOME from MOVIREC M "
                               "inner join DOCUREC D on D.CODCLIENTE = M.CODCLIENTE and D.CODEMPRESA = M.CODEMPRESA and "
                               "D.TIPODOCTO = M.TIPODOCTO and D.CODDOCTO = M.CODDOCTO inner join CLIENTE C on C.CODCLIENTE "
                               "= M.CODCLIENTE where") +
                    condicoes,
                valores);
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::LiquidacoesPorForma(const QString& condicoes,
                                                                            const QVariantList& valores) const
{
    // The form code and description are not summed, so condicoes has to end with a group by on
    // them for the statement to be valid.
    return Abre(QStringLiteral("select M.CODFORMAPGTO, F.DESCFORMA, sum(M.VALORMOV) as VALORTOTAL from MOVIREC M "
                               "left join FORPGTO F on F.CODFORMA = M.CODFORMAPGTO where") +
                    condicoes,
                valores);
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::LiquidacoesPorCliente(const QString& condicoes,
                                                                              const QVariantList& valores) const
{
    // The grouping by client and name is already appended here, so condicoes carries only the
    // filter.
    return Abre(QStringLiteral("select M.CODCLIENTE, C.NOME, sum(M.VALORMOV) as VALORTOTAL, sum(M.VALORDESC) as "
                               "DESCONTOTOTAL, sum(M.JUROSMULTA) as JUROSTOTAL from MOVIREC M left join CLIENTE C on "
                               "C.CODCLIENTE = M.CODCLIENTE where") +
                    condicoes + QStringLiteral(" group by M.CODCLIENTE, C.NOME"),
                valores);
}

double TConsultasPdvToDia::FTotalLiquidacoes(const QString& condicoes, const QVariantList& valores) const
{
    // A sum over no rows is null, and a null sum is reported as 0.
    auto q = Abre(QStringLiteral("select sum(M.VALORMOV) as VALORTOTAL from MOVIREC M where") + condicoes, valores);
    TField& f = q->FieldByName(QStringLiteral("VALORTOTAL"));
    return f.IsNull() ? 0 : f.AsFloat();
}

QVariantList TConsultasPdvToDia::FOrdensAgrupadas(const QString& condicoes, const QVariantList& valores) const
{
    // Each settlement order appears once. The list feeds CabecalhosAgrupados, which sums the
    // matching headers.
    auto ordens = Abre(QStringLiteral("select distinct M.ORDEMLIQRECEBER from MOVIREC M where") + condicoes, valores);
    QVariantList lista;
    for (; !ordens->Eof(); ordens->Next())
        lista << ordens->DataSet()->Fields(0).AsInteger();
    return lista;
}

// Builds one placeholder per order after the company. For example, orders {12, 15} give "in (:PO0,
// :PO1)" with the values [company, 12, 15]. The list must not be empty, or the in clause ends up
// with no items.
std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::CabecalhosAgrupados(const QString& codEmpresa,
                                                                            const QVariantList& ordens) const
{
    QStringList marcas;
    QVariantList ph{codEmpresa};
    for (int i = 0; i < ordens.size(); ++i) {
        marcas << QStringLiteral(":PO%1").arg(i);
        ph << ordens[i];
    }
    return Abre(SomasCabecalhosLiq() + QStringLiteral(" where H.CODEMPRESA = :PEMP and H.ORDEMLIQRECEBER in (") +
                    marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                ph);
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::CabecalhosAgrupadosDoPeriodo(const QString& codEmpresa,
                                                                                    const QDate& ini, const QDate& fim,
                                                                                    const QStringList& formas) const
{
    // With no payment forms, every header of the company in the period is summed. Otherwise the
    // filter below applies.
    QVariantList ph{codEmpresa, ini, fim};
    QString sql = SomasCabecalhosLiq() + QStringLiteral(" where H.CODEMPRESA = :PEMP and H.DT_MOVIMENTO between :PINI and :PFIM");
    if (!formas.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < formas.size(); ++i) {
            marcas << QStringLiteral(":PF%1").arg(i);
            ph << formas[i];
        }
        // A header qualifies when at least one of its movements uses one of the forms. The
        // movement must belong to the header's company, either through CODEMPRESAMOV or, when that
        // is null, through CODEMPRESA.
        sql += QStringLiteral(" and exists (select 1 from MOVIREC M where M.ORDEMLIQRECEBER = H.ORDEMLIQRECEBER and "
                              "((M.CODEMPRESAMOV is null and M.CODEMPRESA = H.CODEMPRESA) or M.CODEMPRESAMOV = "
                              "H.CODEMPRESA) and M.CODFORMAPGTO in (") +
               marcas.join(QStringLiteral(", ")) + QStringLiteral("))");
    }
    return Abre(sql, ph);
}

double TConsultasPdvToDia::FLiquidadoNoDiaDaVenda(const QString& codEmpresa, const QString& segundoTipo, const QDate& ini,
                                                  const QDate& fim, const QStringList& formas, const QString& usuario) const
{
    // Values follow the placeholders in order: company, "55%", segundoTipo, start and end, then
    // the forms and the user. segundoTipo is used as a like pattern exactly as passed, so it needs
    // its own wildcard to match more than one exact code.
    QVariantList pv{codEmpresa, QStringLiteral("55%"), segundoTipo, ini, fim};
    QString sqlVista = QStringLiteral(
        "select sum(M.VALORMOV) from MOVIREC M inner join DOCUREC D on D.CODEMPRESA = M.CODEMPRESA and D.CODCLIENTE = "
        "M.CODCLIENTE and D.TIPODOCTO = M.TIPODOCTO and D.CODDOCTO = M.CODDOCTO where M.CODEMPRESA = :PEMP and "
        "(D.NUMDOCORIG like :PT1 or D.NUMDOCORIG like :PT2) and M.ESTORNADO = 'N' and M.TIPOMOV in ('04', '05') and "
        "M.DT_MOVIMENTO = D.DT_EMISSAO and M.DT_MOVIMENTO between :PINI and :PFIM");
    // The first form opens the in list and each later one adds a comma. For example, forms {"01",
    // "03"} give " and M.CODFORMAPGTO in (:PF0, :PF1)".
    for (int i = 0; i < formas.size(); ++i) {
        sqlVista += (i == 0 ? QStringLiteral(" and M.CODFORMAPGTO in (") : QStringLiteral(", ")) +
                    QStringLiteral(":PF%1").arg(i);
        pv << formas[i];
    }
    if (!formas.isEmpty())
        sqlVista += QLatin1Char(')');
    if (!usuario.isEmpty()) {
        sqlVista += QStringLiteral(" and M.USUARIO = :PUSU");
        pv << usuario;
    }
    auto vista = Abre(sqlVista, pv);
    // A sum without group by always returns one row, so only the null case, meaning no movements,
    // needs handling; it is reported as 0.
    return vista->DataSet()->Fields(0).IsNull() ? 0 : vista->DataSet()->Fields(0).AsFloat();
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::TotaisFechamentos(const QString& condicoes,
                                                                          const QVariantList& valores) const
{
    // Gives one row of period totals. The values start with the two order types, then the company,
    // and condicoes adds the date or other filters.
    return Abre(QStringLiteral("select sum(P.TOTALPEDIDO) as TOTPEDIDOS, sum(P.DESCONTOTROCA) as TOTTROCA, sum(P.FRETE) as "
                               "TOTFRETE, sum(E.VLRCHEQUE) as TOTCHEQUE, sum(E.VLRCHPREDATADO) as TOTPREDATADO, "
                               "sum(E.VLRCONVENIO) as TOTCONVENIO, sum(E.VLRDINHEIRO) as TOTDINHEIRO, sum(E.VLRTROCO) as "
                               "TOTTROCO, sum(E.VLRRECEBER) as TOTRECEBER, sum(E.VLRCARTAO) as TOTCARTAO, sum(E.VLRFINANC) "
                               "as TOTFINANC from PEDIDOC P inner join ENCEFAT E on E.CODEMPRESA = P.CODEMPRESA and "
                               "E.TIPOPEDIDO = P.TIPOPEDIDO and E.CODPEDIDO = P.CODPEDIDO inner join CDOPERC O on "
                               "O.CODOPER = P.CODOPER where O.MAPAVENDA = 'S' and P.TIPOPEDIDO in (:PT1, :PT2) and "
                               "P.CODEMPRESA = :PEMPRESA") +
                    condicoes,
                valores);
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::CreditosVendas(const QString& condicoes,
                                                                       const QVariantList& valores) const
{
    // Each sale row carries its used (APROV) and generated (GER) credit from correlated
    // subqueries; either is null when the sale has none. The values are the two types, the
    // company, the start date and the end date, in that order.
    return Abre(QStringLiteral("select (select sum(R.VALORMOVIMENTO) from CREDITOS R where R.CODEMPRESA = E.CODEMPRESA "
                               "and R.TIPOREGISTRO = 'M' and R.TIPODOCUMENTOBAIXA = E.TIPOPEDIDO and R.DOCUMENTOBAIXA = "
                               "E.CODPEDIDO) as APROV, (select sum(R.VALORMOVIMENTO) from CREDITOS R where R.CODEMPRESA "
                               "= E.CODEMPRESA and R.TIPOREGISTRO = 'C' and R.TIPODOCUMENTO = E.TIPOPEDIDO and "
                               "R.DOCUMENTO = E.CODPEDIDO) as GER from ENCEFAT E inner join PEDIDOC P on P.CODEMPRESA = "
                               "E.CODEMPRESA and P.TIPOPEDIDO = E.TIPOPEDIDO and P.CODPEDIDO = E.CODPEDIDO inner join "
                               "CDOPERC O on O.CODOPER = P.CODOPER where O.MAPAVENDA = 'S' and E.TIPOPEDIDO in (:PT1, "
                               ":PT2) and E.CODEMPRESA = :PEMPRESA and E.DT_MOVIMENTO between :PINI and :PFIM") +
                    condicoes,
                valores);
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::Devolucoes(const QString& condicoes, const QVariantList& valores) const
{
    // Picks returns (type '51') of the given original order type made under an operation marked
    // DEVVENDA 'S'. The seller join is left, so condicoes may filter on V without dropping returns
    // that have no seller.
    return Abre(QStringLiteral("select P.CODPEDIDO, C.NOME, P.TOTALPEDIDO from PEDIDOC P inner join CLIENTE C on C.CODCLIENTE = "
                               "P.CODCLIENTE left join VENDEND V on V.CODVENDEDOR = P.CODVENDEDOR inner join CDOPERC O on O.CODOPER "
                               "= P.CODOPER where P.CODEMPRESA = :PEMPRESA and P.TIPOPEDIDO = '51' and P.TIPOPEDIDODEVOLUCAO = :PTIPO "
                               "and O.DEVVENDA = 'S' and P.DATAPEDIDO between :PINI and :PFIM") +
                    condicoes,
                valores);
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::VendasECF(bool porDataFatura, const QString& condicoes,
                                                                  const QVariantList& valores) const
{
    // %1 chooses whether the client name comes from the order or from the closing record. ENCERRA
    // is matched by splitting the order code; for example, "0312345678" gives PDV "0003" and
    // coupon "12345678".
    QString sql = QStringLiteral(
        "select E.*, P.USUARIO, R.CUPOM, C.NOME, R.VLRTICKET from PEDIDOC P inner join ENCEFAT E on E.CODEMPRESA = "
        "P.CODEMPRESA and E.TIPOPEDIDO = P.TIPOPEDIDO and E.CODPEDIDO = P.CODPEDIDO inner join CDOPERC O on O.CODOPER = "
        "P.CODOPER left join CLIENTE C on C.CODCLIENTE = %1 left join ENCERRA R on R.CODEMPRESA = E.CODEMPRESA and R.PDV = "
        "'00' || SUBSTR(E.CODPEDIDO, 1, 2) and R.CUPOM = SUBSTR(E.CODPEDIDO, 3, 8) where O.MAPAVENDA = 'S' and "
        "P.TIPOPEDIDO = '56' and P.CODEMPRESA = :PEMPRESA")
                      .arg(porDataFatura ? QStringLiteral("P.CODCLIENTE") : QStringLiteral("E.CODCLIENTE"));
    sql += condicoes;
    return Abre(sql, valores);
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::Convenios(const QString& condicoes, const QVariantList& valores) const
{
    // Covenant amounts come from two places: the closing's own covenant and the CONVENCEFAT rows.
    // The net value takes off the covenant's discount percent, so 200 at 5% gives 190. The
    // non-summed columns require condicoes to end with a matching group by.
    return Abre(QStringLiteral("select E.CONVENIO as CONVENIOEF, C1.NOME as NOMEEF, sum(E.VLRCONVENIO) as TOTCONVEF, "
                               "sum(E.VLRCONVENIO * (100 - coalesce(C1.PERCDESC, 0)) / 100) as TOTCONVLIQEF, CE.CONVENIO as "
                               "CONVENIOCE, C2.NOME as NOMECE, sum(CE.VALOR) as TOTCONVCE, sum(CE.VALOR * (100 - "
                               "coalesce(C2.PERCDESC, 0)) / 100) as TOTCONVLIQCE from PEDIDOC P inner join ENCEFAT E on "
                               "E.CODEMPRESA = P.CODEMPRESA and E.TIPOPEDIDO = P.TIPOPEDIDO and E.CODPEDIDO = P.CODPEDIDO inner "
                               "join CDOPERC O on O.CODOPER = P.CODOPER left join CARTCON C1 on C1.CODIGO = E.CONVENIO left join "
                               "CONVENCEFAT CE on CE.CODEMPRESA = E.CODEMPRESA and CE.TIPOPEDIDO = E.TIPOPEDIDO and CE.CODPEDIDO = "
                               "E.CODPEDIDO left join CARTCON C2 on C2.CODIGO = CE.CONVENIO where O.MAPAVENDA = 'S' and "
                               "P.TIPOPEDIDO in (:PT1, :PT2) and P.CODEMPRESA = :PEMPRESA") +
                    condicoes,
                valores);
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::Prazos(const QString& condicoes, const QVariantList& valores) const
{
    // CADASTRADO counts matches in CONDPAG, so 0 marks a payment term with no registered
    // description. condicoes must group by P.CODPRAZO.
    return Abre(QStringLiteral("select count(P.CODPEDIDO) as QTPEDIDO, P.CODPRAZO, sum(P.TOTALPEDIDO) as TOTALPAGAMENTOS, "
                               "max(CP.DESCRICAO) as DESCRICAO, count(CP.CODPRAZO) as CADASTRADO from PEDIDOC P inner join ENCEFAT "
                               "E on E.CODEMPRESA = P.CODEMPRESA and E.TIPOPEDIDO = P.TIPOPEDIDO and E.CODPEDIDO = P.CODPEDIDO "
                               "inner join CDOPERC O on O.CODOPER = P.CODOPER left join CONDPAG CP on CP.CODPRAZO = P.CODPRAZO "
                               "where O.MAPAVENDA = 'S' and P.TIPOPEDIDO in (:PT1, :PT2) and P.CODEMPRESA = :PEMPRESA") +
                    condicoes,
                valores);
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::ChequesTerceiros(const QString& codEmpresa, const QDate& ini,
                                                                         const QDate& fim, const QVariantList& tipos) const
{
    // tipos supplies the values for :PT1 and :PT2 after company and dates, so it is expected to
    // hold exactly two entries when not empty.
    QVariantList p{codEmpresa, ini, fim};
    QString sql = QStringLiteral("select * from PRETERC where CODEMPRESA = :PEMPRESA and DT_EMISSAO between :PINI and :PFIM");
    if (!tipos.isEmpty()) {
        sql += QStringLiteral(" and (NUMDOCORIG starting with :PT1 or NUMDOCORIG starting with :PT2)");
        p << tipos;
    }
    sql += QStringLiteral(" order by DT_EMISSAO, DT_ENTRADA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE");
    return Abre(sql, p);
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::DescontosAutorizados(bool porDataFatura, const QString& condicoes,
                                                                             const QVariantList& valores) const
{
    // The quote releases belong to the closing subsystem; without their table
    // no sale shows a releasing user.
    auto existe = Abre(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'LIBERAORC'"));
    // Without LIBERAORC, the user column is selected as a typed null so the row shape stays the
    // same, and the join is left out.
    const bool liberacoes = existe->DataSet()->Fields(0).AsInteger() > 0;
    const QString usuario = liberacoes ? QStringLiteral("L.USUARIO") : QStringLiteral("cast(null as varchar(20))");
    const QString juncao = liberacoes ? QStringLiteral(" left join LIBERAORC L on L.CODEMPRESA = E.CODEMPRESA and L.CODORC = "
                                                       "P.CODORC")
                                      : QString();
    // By invoice date, orders lead and only invoiced, non-return sales dated within the period
    // count. Otherwise closings lead and are filtered by their movement date. Both forms take the
    // two types, the company, the start date and the end date before any values of condicoes.
    QString sql;
    if (porDataFatura)
        sql = QStringLiteral("select E.CODEMPRESA, P.CODPEDIDO, P.TIPOPEDIDO, E.DT_MOVIMENTO, E.VLRDESCONTO, P.TOTALPEDIDO, "
                             "P.DESCONTOTROCA, P.DESCONTOVLR, %1 as USUARIO from PEDIDOC P inner join CDOPERC O on O.CODOPER "
                             "= P.CODOPER left join ENCEFAT E on E.CODEMPRESA = P.CODEMPRESA and E.TIPOPEDIDO = P.TIPOPEDIDO "
                             "and E.CODPEDIDO = P.CODPEDIDO%2 where O.DEVVENDA = 'N' and O.MAPAVENDA = 'S' and P.TIPOPEDIDO "
                             "in (:PT1, :PT2) and P.CODEMPRESA = :PEMPRESA and P.DATAFATURA is not null and P.DATAFATURA "
                             "between :PINI and :PFIM and P.FATURADO = 'S'")
                  .arg(usuario, juncao);
    else
        sql = QStringLiteral("select E.CODEMPRESA, E.CODPEDIDO, E.TIPOPEDIDO, E.DT_MOVIMENTO, E.VLRDESCONTO, P.TOTALPEDIDO, "
                             "P.DESCONTOTROCA, P.DESCONTOVLR, %1 as USUARIO from ENCEFAT E left join PEDIDOC P on "
                             "P.CODEMPRESA = E.CODEMPRESA and P.TIPOPEDIDO = E.TIPOPEDIDO and P.CODPEDIDO = E.CODPEDIDO "
                             "inner join CDOPERC O on O.CODOPER = P.CODOPER%2 where O.MAPAVENDA = 'S' and E.TIPOPEDIDO in "
                             "(:PT1, :PT2) and E.CODEMPRESA = :PEMPRESA and E.DT_MOVIMENTO between :PINI and :PFIM")
                  .arg(usuario, juncao);
    sql += condicoes;
    return Abre(sql, valores);
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasPdvToDia::PedidosPorUsuario(const QString& condicoes,
                                                                          const QVariantList& valores) const
{
    // Counts orders per user; condicoes must end with a group by on P.USUARIO for the statement to
    // be valid.
    return Abre(QStringLiteral("select P.USUARIO, count(P.CODPEDIDO) as PEDIDOS from PEDIDOC P inner join ENCEFAT E on "
                               "E.CODEMPRESA = P.CODEMPRESA and E.TIPOPEDIDO = P.TIPOPEDIDO and E.CODPEDIDO = P.CODPEDIDO inner "
                               "join CDOPERC O on O.CODOPER = P.CODOPER where O.MAPAVENDA = 'S' and P.TIPOPEDIDO in (:PT1, :PT2) "
                               "and P.CODEMPRESA = :PEMPRESA") +
                    condicoes,
                valores);
}
