/*
 * Holds the reads behind a customer's history: settings from the parameter tables, and the
 * statements of its summary, overdue and detail pages. Most Abre methods set the statement on a
 * query the caller owns, bind it and open it; the caller then reads the rows. A few methods return
 * values or lists read through queries of their own. Optional filters such as the company add a
 * condition and bind its parameter under the same test, so the two must always change together.
 * Union statements repeat their conditions once per half, with parameter names suffixed by the
 * half's number, and bind every copy.
 */
#include "registers/suppliers/ConsultasHistoricoCli.h"

#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/MovimentoReceber.h"
#include "core/entidades/Parametros.h"

#include <utility>

namespace {

// Days between a date column and another date (both at midnight).
QString DiasEntreHistoricoCli(const QString& fim, const QString& inicio)
{
    // Subtracting two dates gives a whole number of days. Casting both to date first drops any
    // time of day. A document due three days before today gives 3 when fim is current_date.
    return QStringLiteral("(cast(%1 as date) - cast(%2 as date))").arg(fim, inicio);
}

// The company and customer conditions of one half of a union (sufixo names its parameters).
QString FiltrosAtrasoHistoricoCli(const QString& empresa, const QString& cliente, const QString& sufixo)
{
    // An empty company or customer adds no condition. The suffix makes each half's names distinct,
    // for example " and D.CODEMPRESA = :PEmpresa1" for the first half.
    QString f;
    if (!empresa.isEmpty())
        f += QStringLiteral(" and D.CODEMPRESA = :PEmpresa") + sufixo;
    if (!cliente.isEmpty())
        f += QStringLiteral(" and D.CODCLIENTE = :PCliente") + sufixo;
    return f;
}

// Binds PEmpresa and PCliente for both suffixes under the same emptiness tests as
// FiltrosAtrasoHistoricoCli. It must get the same company and customer as the statement was built
// with, or a placeholder goes unbound or a bind names a missing parameter.
void ParametrosAtrasoHistoricoCli(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente)
{
    for (const QString& s : {QStringLiteral("1"), QStringLiteral("2")}) {
        if (!empresa.isEmpty())
            q.ParamByName(QStringLiteral("PEmpresa") + s).SetAsString(empresa);
        if (!cliente.isEmpty())
            q.ParamByName(QStringLiteral("PCliente") + s).SetAsString(cliente);
    }
}

} // namespace

// ---------------------------------------------------------------- settings

QString TConsultasHistoricoCli::AbrirComboFiliais() const
{
    return Entidades::ParaCad::AbrirComboFiliais(m_conexao);
}

bool TConsultasHistoricoCli::UsaMedia3Meses() const
{
    // The trimmed value must be exactly "S". Any other value, an empty one included, means no
    // three-month average.
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 HISTMEDIA3MESES from PARACAD")).trimmed()
           == QLatin1String("S");
}

void TConsultasHistoricoCli::GravaMedia3Meses(const QString& valor) const
{
    TQueryBdeDbExpress q(m_conexao);
    // The update has no where clause, so it sets the column on every PARACAD row.
    q.SQL().SetText(QStringLiteral("update ParaCad set HistMedia3Meses = :PHistMedia3Meses"));
    q.ParamByName(QStringLiteral("PHistMedia3Meses")).SetAsString(valor);
    q.ExecSQL();
}

QString TConsultasHistoricoCli::FormaPgtoCartorio() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 FORMAPGTOCARTORIO from PARAREC")).trimmed();
}

QVariant TConsultasHistoricoCli::DiasSegurancaCheque() const
{
    // Returned as a QVariant so that the caller can tell an unset value from a number.
    return FPrimeiroValor(m_conexao, QStringLiteral("select first 1 DIASSEGURANCABLOQCHEQUE from PARAPDV"));
}

QString TConsultasHistoricoCli::OrdemVencimentos() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 ORDEMVCTOHISTORICOCLI from PARATLM")).trimmed();
}

QString TConsultasHistoricoCli::ControleGrade() const
{
    return Entidades::ParaFat::ControleGrade(m_conexao).trimmed();
}

QString TConsultasHistoricoCli::OperProntaEntrega() const
{
    return Entidades::ParaTlm::CodOperProntaEntre(m_conexao).trimmed();
}

QVariant TConsultasHistoricoCli::DecimaisQtdeEnt() const
{
    return Entidades::ParaFat::DecimaisQtdeEnt(m_conexao);
}

QVariant TConsultasHistoricoCli::DecimaisPrecoDigNF() const
{
    return Entidades::ParaFat::DecimaisPrecoDigNf(m_conexao);
}

bool TConsultasHistoricoCli::TemChequesDevolvidos() const
{
    // Checks the system catalogue for both CHDEVOLVIDO and CGCCPF in PRETERC. trim is needed
    // because catalogue field names are stored padded. The result is true only when both columns
    // exist.
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = "
                                                  "'PRETERC' and trim(RDB$FIELD_NAME) = 'CHDEVOLVIDO'"))
           && FExisteLinha(m_conexao, QStringLiteral("select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME "
                                                     "= 'PRETERC' and trim(RDB$FIELD_NAME) = 'CGCCPF'"));
}

// ---------------------------------------------------------------- summary page

void TConsultasHistoricoCli::AbreCliente(TQueryBdeDbExpress& q, const QString& cliente) const
{
    q.SQL().SetText(QStringLiteral("Select Nome, Observacao, Dt_Cadastro From Cliente Where CodCliente = :PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(cliente);
    q.Open();
}

void TConsultasHistoricoCli::AbrePedidos(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente) const
{
    // The filter text carries its own placeholder, so PEmpresa is bound only when the filter is
    // added.
    const QString filtroEmpresa = empresa.isEmpty() ? QString() : QStringLiteral(" And PedidoC.CodEmpresa = :PEmpresa ");
    // Lists only invoiced orders (Faturado 'S') whose operation has MapaVenda 'S'. TotalVenda adds
    // the freight to the order total, and rows come in date order, then by order code.
    q.SQL().SetText(QStringLiteral(" Select PedidoC.CodPedido, PedidoC.DataPedido, PedidoC.DescontoVlr, "
                                   "(PedidoC.TotalPedido + PedidoC.Frete) As TotalVenda From PedidoC Left Join CdOperC "
                                   "On PedidoC.CodOper = CdOperC.CodOper Where PedidoC.Faturado Is Not Null And "
                                   "PedidoC.Faturado = 'S' And CdOperC.MapaVenda = 'S' ")
                    + filtroEmpresa
                    + QStringLiteral(" And PedidoC.CodCliente = :PCliente Order By PedidoC.DataPedido, PedidoC.CodPedido "));
    if (!empresa.isEmpty())
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    q.Open();
}

double TConsultasHistoricoCli::SomaPedidos(const QString& empresa, const QString& cliente, const QDateTime& dataIni) const
{
    const QString filtroEmpresa = empresa.isEmpty() ? QString() : QStringLiteral(" And PedidoC.CodEmpresa = :PEmpresa ");
    // An invalid start date means no lower limit on the order date.
    const bool desde = dataIni.isValid();
    TQueryBdeDbExpress m(m_conexao);
    // Sums TotalPedido alone, without the freight that AbrePedidos adds. Having Count <> 0 makes
    // the statement return no row at all when no order matches.
    m.SQL().SetText(QStringLiteral(" Select Sum(PedidoC.TotalPedido) As Media From PedidoC Inner Join CdOperc On "
                                   "CdOperc.CodOper = PedidoC.CodOper Where PedidoC.Faturado Is Not Null And "
                                   "PedidoC.Faturado = 'S' And CdOperc.MapaVenda = 'S' ")
                    + filtroEmpresa + QStringLiteral(" And PedidoC.CodCliente = :PCliente ")
                    + (desde ? QStringLiteral(" And PedidoC.DataPedido >= :PDATAINI ") : QString())
                    + QStringLiteral(" Having Count(PedidoC.CodPedido) <> 0"));
    if (!empresa.isEmpty())
        m.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    m.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    if (desde)
        m.ParamByName(QStringLiteral("PDATAINI")).SetValue(dataIni);
    m.Open();
    // The no-row case gives 0, so a customer without orders has 0 rather than a null sum. The
    // total is read through the column MEDIA.
    return m.IsEmpty() ? 0 : m.FieldByName(QStringLiteral("MEDIA")).AsFloat();
}

void TConsultasHistoricoCli::AbreOrcamentosFechados(TQueryBdeDbExpress& q, const QString& empresa,
                                                    const QString& cliente) const
{
    // Only quotes with a CODIGOFEED count as closed. The company condition carries its own
    // trailing AND, so the customer condition follows it either way.
    q.SQL().SetText(QStringLiteral("SELECT CODORC, DATAORCAMENTO, TOTALORCAMENTO FROM ORCCABE WHERE ")
                    + (empresa.isEmpty() ? QString() : QStringLiteral("(CODEMPRESA = :PEmpresa) AND "))
                    + QStringLiteral("(CODCLIENTE = :PCliente) AND (CODIGOFEED IS NOT NULL) ORDER BY DATAORCAMENTO"));
    if (!empresa.isEmpty())
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    q.Open();
}

// ---------------------------------------------------------------- overdue

void TConsultasHistoricoCli::AbreMaiorAtraso(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente) const
{
    // aberto counts days from the due date to today for documents still open. pago counts days
    // from the due date to the payment movement for documents already settled.
    const QString aberto = DiasEntreHistoricoCli(QStringLiteral("current_date"), QStringLiteral("D.DT_VENCIMENTO"));
    const QString pago = DiasEntreHistoricoCli(QStringLiteral("M.DT_MOVIMENTO"), QStringLiteral("D.DT_VENCIMENTO"));
    // QString::arg replaces every %1, so one day expression fills the condition, the sum and the
    // max. The first half covers documents in situations 1, 3 or 5; the second covers the rest,
    // joined to their '04' movements. Only positive delays count. The caller gets two rows (count,
    // total days, largest delay) to combine.
    q.SQL().SetText(QStringLiteral("select count(D.CODDOCTO) as NUMEROATRASOS, sum(%1) as TOTALATRASO, max(%1) as "
                                   "MAIORATRASO from DOCUREC D where D.SITUACAO in ('1', '3', '5') and %1 > 0")
                        .arg(aberto)
                    + FiltrosAtrasoHistoricoCli(empresa, cliente, QStringLiteral("1"))
                    + QStringLiteral(" union all select count(D.CODDOCTO), sum(%1), max(%1) from DOCUREC D join MOVIREC M "
                                     "on M.CODEMPRESA = D.CODEMPRESA and M.TIPODOCTO = D.TIPODOCTO and M.CODDOCTO = "
                                     "D.CODDOCTO and M.CODCLIENTE = D.CODCLIENTE where D.SITUACAO not in ('1', '3', '5') "
                                     "and M.TIPOMOV = '04' and %1 > 0")
                          .arg(pago)
                    + FiltrosAtrasoHistoricoCli(empresa, cliente, QStringLiteral("2")));
    // Must come after SetText, since ParamByName finds the placeholders in the statement just set.
    ParametrosAtrasoHistoricoCli(q, empresa, cliente);
    q.Open();
}

void TConsultasHistoricoCli::AbreDocAtraso(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente,
                                           int dias) const
{
    const QString aberto = DiasEntreHistoricoCli(QStringLiteral("current_date"), QStringLiteral("D.DT_VENCIMENTO"));
    const QString pago = DiasEntreHistoricoCli(QStringLiteral("M.DT_MOVIMENTO"), QStringLiteral("D.DT_VENCIMENTO"));
    // Lists the documents whose delay equals dias exactly. ORDEM 1 marks open documents and 2
    // settled ones, and "order by 1" puts the open ones first.
    q.SQL().SetText(QStringLiteral("select 1 as ORDEM, D.TIPODOCTO, D.CODDOCTO from DOCUREC D where D.SITUACAO in "
                                   "('1', '3', '5') and %1 = :PDias1")
                        .arg(aberto)
                    + FiltrosAtrasoHistoricoCli(empresa, cliente, QStringLiteral("1"))
                    + QStringLiteral(" union all select 2, D.TIPODOCTO, D.CODDOCTO from DOCUREC D join MOVIREC M on "
                                     "M.CODEMPRESA = D.CODEMPRESA and M.TIPODOCTO = D.TIPODOCTO and M.CODDOCTO = D.CODDOCTO "
                                     "and M.CODCLIENTE = D.CODCLIENTE where D.SITUACAO not in ('1', '3', '5') and "
                                     "M.TIPOMOV = '04' and %1 = :PDias2")
                          .arg(pago)
                    + FiltrosAtrasoHistoricoCli(empresa, cliente, QStringLiteral("2")) + QStringLiteral(" order by 1"));
    // The day count is bound twice because each half of the union has its own placeholder.
    for (const QString& s : {QStringLiteral("1"), QStringLiteral("2")})
        q.ParamByName(QStringLiteral("PDias") + s).SetAsInteger(dias);
    ParametrosAtrasoHistoricoCli(q, empresa, cliente);
    q.Open();
}

bool TConsultasHistoricoCli::AbreMovimentosReceber(TQueryBdeDbExpress& q, const QString& empresa,
                                                   const QString& tipoDocto, const QString& codDocto,
                                                   const QString& cliente, const QString& tipoMov,
                                                   const QString& ordem) const
{
    // Each filter whose trimmed value is not blank adds "COLUMN = :PCOLUMN" and keeps the trimmed
    // value to bind. For example, company "01" and movement "04" give " WHERE CODEMPRESA =
    // :PCODEMPRESA AND TIPOMOV = :PTIPOMOV". With every filter blank, the statement has no WHERE
    // and reads every row.
    QStringList condicoes;
    QList<QPair<QString, QString>> valores;
    for (const auto& [coluna, valor] : {std::pair{QStringLiteral("CODEMPRESA"), empresa},
                                        std::pair{QStringLiteral("TIPODOCTO"), tipoDocto},
                                        std::pair{QStringLiteral("CODDOCTO"), codDocto},
                                        std::pair{QStringLiteral("CODCLIENTE"), cliente},
                                        std::pair{QStringLiteral("TIPOMOV"), tipoMov}})
        if (!valor.trimmed().isEmpty()) {
            condicoes << coluna + QStringLiteral(" = :P") + coluna;
            valores.append({coluna, valor.trimmed()});
        }
    QString sql = Entidades::MovimentoReceber::SqlLinhas();
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    // The order is the caller's own column list, never the user's text.
    if (!ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordem;
    q.SQL().SetText(sql);
    // Binds the values kept while building the conditions, so each bind matches a placeholder that
    // was actually added.
    for (const auto& [coluna, valor] : valores)
        q.ParamByName(QStringLiteral("P") + coluna).SetAsString(valor);
    q.Open();
    // True when at least one movement came back.
    return !q.IsEmpty();
}

bool TConsultasHistoricoCli::AbreDocumentosReceber(TQueryBdeDbExpress& q, const QString& empresa,
                                                   const QString& cliente) const
{
    // "WHERE 1 = 1" lets each optional condition start with AND, whichever of them are present.
    QString sql = QStringLiteral("SELECT DOCUREC.*, BANCOS.NOMEBANCO, CARTEIR.DESCRICAO FROM DOCUREC LEFT JOIN BANCOS ON "
                                 "BANCOS.CODBANCO = DOCUREC.CODBANCO LEFT JOIN CARTEIR ON CARTEIR.CODCART = "
                                 "DOCUREC.CODCART WHERE 1 = 1");
    if (!empresa.isEmpty())
        sql += QStringLiteral(" AND DOCUREC.CODEMPRESA = :PEmpresa");
    if (!cliente.isEmpty())
        sql += QStringLiteral(" AND DOCUREC.CODCLIENTE = :PCliente");
    // Rows are ordered by due date only when the PARATLM setting is "V". Otherwise no ORDER BY is
    // added. The setting is read again on every call.
    if (OrdemVencimentos() == QLatin1String("V"))
        sql += QStringLiteral(" ORDER BY DOCUREC.DT_VENCIMENTO, DOCUREC.TIPODOCTO, DOCUREC.CODDOCTO");
    q.SQL().SetText(sql);
    if (!empresa.isEmpty())
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    if (!cliente.isEmpty())
        q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    q.Open();
    return !q.IsEmpty();
}

void TConsultasHistoricoCli::AbreDocumentoProtestado(TQueryBdeDbExpress& q, const QString& empresa,
                                                     const QString& cliente, const QString& tipoDocto,
                                                     const QString& codDocto) const
{
    // Needs all four keys. Distinct leaves just one row when several rows carry the same three
    // values.
    q.SQL().SetText(QStringLiteral("Select Distinct Docurec.valordocto, Docurec.valordevol, Docurec.valordesc "
                                   "From Docurec Where Docurec.CodEmpresa = :P1 and Docurec.CodCliente = :P2 "
                                   "and Docurec.TipoDocto = :P3 and Docurec.CodDocto = :P4"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("P2")).SetAsString(cliente);
    q.ParamByName(QStringLiteral("P3")).SetAsString(tipoDocto);
    q.ParamByName(QStringLiteral("P4")).SetAsString(codDocto);
    q.Open();
}

void TConsultasHistoricoCli::AbreResumoCheques(TQueryBdeDbExpress& q, const QString& cliente,
                                               const QDate& referencia) const
{
    // The reference date goes as a parameter, never as text in the statement.
    const QString base = QStringLiteral("select %1 as REFERENCIA, sum(VLRCHEQUE) as TOTAL, count(*) as QUANT from "
                                        "PRETERC where CODCLIENTE = :PCliente%1 and CODEMPRESA is not null and %2");
    // There are five groups, numbered by REFERENCIA: returned cheques; cheques neither returned
    // nor posted and without a discount bank (null flags count as not 'S'); posted and discounted
    // with entry after the reference date; the same, on or before it; and posted without a
    // discount bank.
    const QStringList condicoes{
        QStringLiteral("CHDEVOLVIDO = 'S'"),
        QStringLiteral("coalesce(CHDEVOLVIDO, '') <> 'S' and coalesce(LANCADO, '') <> 'S' and CODBANCODESCONTO is null"),
        QStringLiteral("LANCADO = 'S' and CODBANCODESCONTO is not null and cast(DT_ENTRADA as date) > :PData3"),
        QStringLiteral("LANCADO = 'S' and CODBANCODESCONTO is not null and cast(DT_ENTRADA as date) <= :PData4"),
        QStringLiteral("LANCADO = 'S' and CODBANCODESCONTO is null")};
    QStringList partes;
    for (int i = 0; i < condicoes.size(); ++i)
        partes << base.arg(i + 1).arg(condicoes.at(i));
    q.SQL().SetText(partes.join(QStringLiteral(" union all ")));
    // Every group has its own customer placeholder, PCliente1 to PCliente5. Only groups 3 and 4
    // take the reference date, as PData3 and PData4.
    for (int i = 1; i <= 5; ++i)
        q.ParamByName(QStringLiteral("PCliente%1").arg(i)).SetAsString(cliente);
    q.ParamByName(QStringLiteral("PData3")).SetValue(referencia);
    q.ParamByName(QStringLiteral("PData4")).SetValue(referencia);
    q.Open();
}

// ---------------------------------------------------------------- detail pages

QMap<QString, QString> TConsultasHistoricoCli::FormasPagamento() const
{
    // Codes and descriptions are trimmed. If a code appears twice, the later row's description
    // replaces the earlier one.
    QMap<QString, QString> formas;
    TQueryBdeDbExpress f(m_conexao);
    f.SQL().SetText(QStringLiteral("select CODFORMA, DESCFORMA from FORPGTO"));
    f.Open();
    for (; !f.Eof(); f.Next())
        formas.insert(f.FieldByName(QStringLiteral("CODFORMA")).AsString().trimmed(),
                      f.FieldByName(QStringLiteral("DESCFORMA")).AsString().trimmed());
    return formas;
}

void TConsultasHistoricoCli::AbreVendas(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente,
                                        const QString& operPronta) const
{
    // Builds the where clause of one half of the union, with suffix n on every parameter. It keeps
    // orders whose operation counts for the sales map, is the ready-delivery operation, or is a
    // sale return, and drops orders with FATURADO 'X'.
    const auto condicoes = [&](int n) {
        QString c = QStringLiteral(" where (O.MAPAVENDA = 'S' or P.CODOPER = :POper%1 or O.DEVVENDA = 'S') and "
                                   "P.FATURADO <> 'X' and P.CODCLIENTE = :PCliente%1")
                        .arg(n);
        if (!empresa.isEmpty())
            c += QStringLiteral(" and P.CODEMPRESA = :PCodEmpresa%1").arg(n);
        return c;
    };
    // %1 and %2 are the description and grade columns, which differ between the halves. For a
    // return operation (DEVVENDA 'S'), quantity and total are negated, so a sum over the rows
    // subtracts returns.
    const QString comum = QStringLiteral(
        "P.CODEMPRESA, P.DATAPEDIDO, P.CODPEDIDO, P.FATURADO, I.CODPROD, %1 as DESCRICAO, %2 as GRADE, I.UNIDADESAIDA, "
        "case when O.DEVVENDA = 'S' then -I.QUANTIDADE else I.QUANTIDADE end as QUANTIDADE, I.PRECOUNIT, I.ALIQIPI, "
        "case when O.DEVVENDA = 'S' then -I.TOTALRATEADO else I.TOTALRATEADO end as TOTALVENDA, "
        "P.CODPRAZO || ' - ' || coalesce(C.DESCRICAO, '') as PRAZO, P.OBSERVACAO1, O.DEVVENDA "
        "from PEDIDOC P join PEDIDOI I on I.CODEMPRESA = P.CODEMPRESA and I.TIPOPEDIDO = P.TIPOPEDIDO and "
        "I.CODPEDIDO = P.CODPEDIDO join CDOPERC O on O.CODOPER = P.CODOPER join PRODUTO PR on PR.CODPROD = I.CODPROD ");
    // The first half covers items without a PRDNCAD row and shows the product's description and
    // its grade from PDESCRICAOGRADE. The second half covers items with such a row and shows the
    // first 50 characters of LINHA1 and an empty grade. "order by 2, 3" sorts by order date, then
    // order code.
    const QString sql =
        QStringLiteral("select ")
        + comum.arg(QStringLiteral("PR.DESCRICAO"),
                    QStringLiteral("(select DESCRICAOGRADE from PDESCRICAOGRADE(I.CODPROD, I.CODGRADE))"))
        + QStringLiteral("left join CONDPAG C on C.CODPRAZO = P.CODPRAZO") + condicoes(1)
        + QStringLiteral(" and not exists (select 1 from PRDNCAD N where N.CODEMPRESA = P.CODEMPRESA and N.TIPOPEDIDO = "
                         "P.TIPOPEDIDO and N.CODPEDIDO = P.CODPEDIDO and N.CODPROD = I.CODPROD)")
        + QStringLiteral(" union all select ")
        + comum.arg(QStringLiteral("substring(N.LINHA1 from 1 for 50)"), QStringLiteral("cast('' as varchar(60))"))
        + QStringLiteral("join PRDNCAD N on N.CODEMPRESA = P.CODEMPRESA and N.TIPOPEDIDO = P.TIPOPEDIDO and N.CODPEDIDO "
                         "= P.CODPEDIDO and N.CODPROD = I.CODPROD left join CONDPAG C on C.CODPRAZO = P.CODPRAZO")
        + condicoes(2) + QStringLiteral(" order by 2, 3");
    q.SQL().SetText(sql);
    // Binds the ready-delivery operation, the customer and, only when given, the company once per
    // half, matching the suffixes condicoes used.
    for (int n = 1; n <= 2; ++n) {
        q.ParamByName(QStringLiteral("POper%1").arg(n)).SetAsString(operPronta);
        q.ParamByName(QStringLiteral("PCliente%1").arg(n)).SetAsString(cliente);
        if (!empresa.isEmpty())
            q.ParamByName(QStringLiteral("PCodEmpresa%1").arg(n)).SetAsString(empresa);
    }
    q.Open();
}

void TConsultasHistoricoCli::AbreOrcamentos(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente,
                                            bool baixados) const
{
    QString sql = QStringLiteral(
        "SELECT ORCCABE.CODEMPRESA, ORCCABE.CODORC, ORCCABE.DATAORCAMENTO, ORCCABE.CODPRAZO, ORCCABE.NUMPARC, "
        "ORCCABE.VENC1PARC, ORCCABE.VLRPARC, ORCCABE.VENCPARC01, ORCCABE.VLRPARC01, ORCCABE.VENCPARC02, "
        "ORCCABE.VLRPARC02, ORCCABE.VENCPARC03, ORCCABE.VLRPARC03, ORCCABE.VENCPARC04, ORCCABE.VLRPARC04, "
        "ORCCABE.VENCPARC05, ORCCABE.VLRPARC05, ORCCABE.VENCPARC06, ORCCABE.VLRPARC06, ORCCABE.CODPRAZO2, "
        "ORCCABE.VLRPARC01_2, ORCCABE.VENCPARC01_2, ORCCABE.TIPOPEDIDOEXP, ORCCABE.CODPEDIDOEXP, "
        "ORCCABE.TOTALORCAMENTO, ORCCABE.CODVENDEDOR, ORCCABE.CODIGOFEED, CONDPAG.DESCRICAO, VENDEND.NOME FROM ORCCABE "
        "LEFT JOIN CONDPAG ON CONDPAG.CODPRAZO = ORCCABE.CODPRAZO LEFT JOIN VENDEND ON VENDEND.CODVENDEDOR = "
        "ORCCABE.CODVENDEDOR WHERE ORCCABE.CODCLIENTE = :PCliente");
    if (!empresa.isEmpty())
        sql += QStringLiteral(" AND ORCCABE.CODEMPRESA = :PEmpresa");
    // For baixados, only quotes whose CODIGOFEED is neither null nor empty are listed.
    if (baixados)
        sql += QStringLiteral(" AND ORCCABE.CODIGOFEED IS NOT NULL AND ORCCABE.CODIGOFEED <> ''");
    sql += QStringLiteral(" ORDER BY ORCCABE.DATAORCAMENTO, ORCCABE.CODEMPRESA, ORCCABE.CODORC");
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    if (!empresa.isEmpty())
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.Open();
}

void TConsultasHistoricoCli::AbreItensOrcamento(TQueryBdeDbExpress& q, const QString& empresa,
                                                const QString& orcamento) const
{
    q.SQL().SetText(QStringLiteral("SELECT ORCITEM.CODPROD, PRODUTO.DESCRICAO, ORCITEM.QUANTIDADE, ORCITEM.PRECOUNIT, "
                                   "ORCITEM.QUANTIDADE * (ORCITEM.PRECOUNIT - coalesce(ORCITEM.DESCONTOVLR, 0)) AS VALOR "
                                   "FROM ORCITEM LEFT JOIN PRODUTO ON PRODUTO.CODPROD = ORCITEM.CODPROD WHERE "
                                   "ORCITEM.CODEMPRESA = :PEmpresa AND ORCITEM.CODORC = :POrc ORDER BY ORCITEM.ORDEM"));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("POrc")).SetAsString(orcamento);
    q.Open();
}

void TConsultasHistoricoCli::AbreNotas(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente,
                                       bool canceladas) const
{
    // The payment term comes from the invoice's order.
    QString sql = QStringLiteral(
        "select NFSAIDC.CODEMPRESA, NFSAIDC.NUMNF, NFSAIDC.SERIE, NFSAIDC.DT_EMISSAO, CONDPAG.DESCRICAO, "
        "NFSAIDC.DESCONTOPERC, NFSAIDC.DESCONTOVLR, NFSAIDC.TOTALICM, NFSAIDC.TOTALNF, NFSAIDC.CANCELADO from NFSAIDC "
        "left join PEDIDOC on PEDIDOC.CODEMPRESA = NFSAIDC.CODEMPRESA and PEDIDOC.TIPOPEDIDO = NFSAIDC.TIPOPEDIDO and "
        "PEDIDOC.CODPEDIDO = NFSAIDC.CODPEDIDO left join CONDPAG on CONDPAG.CODPRAZO = PEDIDOC.CODPRAZO where "
        "NFSAIDC.CODCLIENTE = :PCliente");
    if (!empresa.isEmpty())
        sql += QStringLiteral(" and NFSAIDC.CODEMPRESA = :PEmpresa");
    // Only cancelled invoices are listed when canceladas is set. Otherwise every invoice is
    // listed, cancelled ones included.
    if (canceladas)
        sql += QStringLiteral(" and NFSAIDC.CANCELADO = 'S'");
    sql += QStringLiteral(" order by nfsaidc.dt_emissao ");
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    if (!empresa.isEmpty())
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.Open();
}

void TConsultasHistoricoCli::AbreItensNota(TQueryBdeDbExpress& q, const QString& empresa, const QString& numNF,
                                           const QString& serie) const
{
    q.SQL().SetText(QStringLiteral(
        "select NFSAIDI.CODEMPRESA, NFSAIDI.NUMNF, NFSAIDI.SERIE, NFSAIDI.CODPROD, PRODUTO.DESCRICAO, NFSAIDI.CODGRADE, "
        "PRODUTO.UNIDADESAIDA, NFSAIDI.QUANTIDADE, NFSAIDI.PRECOUNIT, NFSAIDI.DESCONTOVLR, NFSAIDI.BASEICM, "
        "NFSAIDI.ALIQICM from NFSAIDI left join PRODUTO on PRODUTO.CODPROD = NFSAIDI.CODPROD where NFSAIDI.CODEMPRESA = "
        ":PEmpresa and NFSAIDI.NUMNF = :PNumNF and NFSAIDI.SERIE = :PSerie order by NFSAIDI.ITEM"));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PNumNF")).SetAsString(numNF);
    q.ParamByName(QStringLiteral("PSerie")).SetAsString(serie);
    q.Open();
}

// The parameters are bound by position through FPrimeiroTexto, in the order company, number,
// series.
QString TConsultasHistoricoCli::AnotacoesNota(const QString& empresa, const QString& numNF, const QString& serie) const
{
    return FPrimeiroTexto(m_conexao,
                          QStringLiteral("select ANOTACOES from NFSAIDC where CODEMPRESA = :P1 and NUMNF = :P2 "
                                         "and SERIE = :P3"),
                          {empresa, numNF, serie});
}

// Shared by AbreCheques and AbreTotalCheques, so a page's list and its totals cover the same
// cheques. Page 1 is posted cheques, page 2 those not posted (null counted as not posted), page 3
// returned cheques, and any other page adds no extra condition.
QString TConsultasHistoricoCli::CondicaoCheques(const QString& empresa, int pagina)
{
    QString condicao = QStringLiteral(" where PRETERC.CODCLIENTE = :PCliente");
    if (!empresa.isEmpty())
        condicao += QStringLiteral(" and PRETERC.CODEMPRESA = :PEmpresa");
    switch (pagina) {
    case 1:
        condicao += QStringLiteral(" and PRETERC.LANCADO = 'S'");
        break;
    case 2:
        condicao += QStringLiteral(" and (PRETERC.LANCADO <> 'S' or PRETERC.LANCADO is null)");
        break;
    case 3:
        condicao += QStringLiteral(" and PRETERC.CHDEVOLVIDO = 'S'");
        break;
    default:
        break;
    }
    return condicao;
}

void TConsultasHistoricoCli::AbreCheques(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente,
                                         int pagina, const QStringList& colunas, const QString& ordem) const
{
    // colunas and ordem go into the statement as text, right after "select" and "order by", so
    // both must be non-empty. The statement adds CHDEVOLVIDO and the custody bank and portfolio
    // texts to the caller's columns.
    q.SQL().SetText(QStringLiteral("select ") + colunas.join(QStringLiteral(", "))
                    + QStringLiteral(", PRETERC.CHDEVOLVIDO, bancos.nomebanco || ' ' || coalesce(PRETERC.CODBANCOCUSTODIA, "
                                     "'') as BANCO, carteir.descricao || ' ' || coalesce(PRETERC.CODCARTCUSTODIA, '') as "
                                     "CARTEIRA from PRETERC left join BANCOS on BANCOS.CODBANCO = "
                                     "PRETERC.CODBANCOCUSTODIA left join CARTEIR on CARTEIR.CODCART = "
                                     "PRETERC.CODCARTCUSTODIA")
                    + CondicaoCheques(empresa, pagina) + QStringLiteral(" order by ") + ordem);
    q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    if (!empresa.isEmpty())
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.Open();
}

void TConsultasHistoricoCli::AbreTotalCheques(TQueryBdeDbExpress& t, const QString& empresa, const QString& cliente,
                                              int pagina) const
{
    // The sum and the count both come back in a single row per call.
    t.SQL().SetText(QStringLiteral(" Select Sum(VlrCheque) As Total, Count(*) As QtdeChqs From PreTerc")
                    + CondicaoCheques(empresa, pagina));
    t.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    if (!empresa.isEmpty())
        t.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    t.Open();
}

void TConsultasHistoricoCli::AbreCreditos(TQueryBdeDbExpress& q, const QString& cliente) const
{
    // Credit rows ('C') put their value in GERADO and 0 in APROVEITADO; use rows ('M') do the
    // reverse. Rows with a zero value are skipped. The cast gives the union's APROVEITADO column a
    // floating type in both halves.
    q.SQL().SetText(QStringLiteral(
        "select CODEMPRESA, DATAMOVIMENTO, TIPODOCUMENTO, DOCUMENTO, TIPOREGISTRO, DOCUMENTOBAIXA, VALORMOVIMENTO as "
        "GERADO, cast(0 as double precision) as APROVEITADO from CREDITOS where CODCLIENTE = :P1 and TIPOREGISTRO = 'C' "
        "and VALORMOVIMENTO <> 0 union all select CODEMPRESA, DATAMOVIMENTO, TIPODOCUMENTO, DOCUMENTO, TIPOREGISTRO, "
        "DOCUMENTOBAIXA, 0, VALORMOVIMENTO from CREDITOS where CODCLIENTE = :P2 and TIPOREGISTRO = 'M' and "
        "VALORMOVIMENTO <> 0 order by 2"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(cliente);
    q.ParamByName(QStringLiteral("P2")).SetAsString(cliente);
    q.Open();
}

void TConsultasHistoricoCli::AbreTrocas(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente) const
{
    // Lists exchange orders, those with a CODPEDIDOVENDA, with the totals of their original and
    // sale orders. The subqueries filter by company and code only, and "first 1" keeps each to a
    // single value. The company is always required here.
    q.SQL().SetText(QStringLiteral(
        "select P.TIPOPEDIDO, P.DATAPEDIDO, P.CODPEDIDOORIGINAL, (select first 1 O.TOTALPEDIDO from PEDIDOC O where "
        "O.CODEMPRESA = P.CODEMPRESA and O.CODPEDIDO = P.CODPEDIDOORIGINAL) as VLORIGINAL, P.CODPEDIDOVENDA, (select "
        "first 1 V.TOTALPEDIDO from PEDIDOC V where V.CODEMPRESA = P.CODEMPRESA and V.CODPEDIDO = P.CODPEDIDOVENDA) as "
        "VLVENDA, P.CODPEDIDO, P.TOTALPEDIDO from PEDIDOC P where P.CODEMPRESA = :PEmpresa and P.CODCLIENTE = :PCliente "
        "and P.CODPEDIDOVENDA is not null and P.CODPEDIDOVENDA <> '' order by P.DATAPEDIDO"));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    q.Open();
}

QList<QByteArray> TConsultasHistoricoCli::Fotos(const QString& cliente) const
{
    QList<QByteArray> fotos;
    TQueryBdeDbExpress q(m_conexao);
    // The rows come in SEQUENCIA order, and each one's FOTO column becomes one byte array.
    q.SQL().SetText(QStringLiteral(" SELECT * FROM FOTOCLIENTE WHERE (CODCLIENTE = :PCliente) ORDER BY SEQUENCIA"));
    q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    q.Open();
    for (; !q.Eof(); q.Next())
        fotos.append(q.FieldByName(QStringLiteral("FOTO")).Value().toByteArray());
    return fotos;
}

void TConsultasHistoricoCli::AbreEmprestimos(TQueryBdeDbExpress& q, const QString& cliente, const QDate& ini,
                                             const QDate& fim, const QString& tipo) const
{
    // The period applies only when both dates are valid.
    const bool periodo = ini.isValid() && fim.isValid();
    QString sql = QStringLiteral(
        "select EmprestimoC.CodEmprestimo, EmprestimoC.CodDevolucao, EmprestimoC.TipoEmprestimo, "
        "EmprestimoC.DT_Emprestimo, EmprestimoI.CodProd, Produto.Descricao, EmprestimoI.PrecoUnit, "
        "Sum(EmprestimoI.Quantidade) as Quantidade, Sum(EmprestimoI.Quantidade * EmprestimoI.PrecoUnit) as Total from "
        "EmprestimoC join EmprestimoI on EmprestimoI.CodEmpresa = EmprestimoC.CodEmpresa and "
        "EmprestimoI.CodEmprestimo = EmprestimoC.CodEmprestimo and EmprestimoI.TipoEmprestimo = "
        "EmprestimoC.TipoEmprestimo join Produto on Produto.CodProd = EmprestimoI.CodProd where EmprestimoC.CodCliente "
        "= :PCliente ");
    // The end is bound as 23:59:59 of the last day, so movements on that whole day fall inside the
    // period. The start stays at midnight of ini.
    if (periodo)
        sql += QStringLiteral("And EmprestimoC.DT_Emprestimo Between :PDataIni and :PDataFim ");
    // Only "E" or "D" filters by loan type. These also order by loan or return code, while any
    // other type lists both kinds in date order.
    if (tipo == QLatin1String("E") || tipo == QLatin1String("D"))
        sql += QStringLiteral("and EmprestimoC.TipoEmprestimo = :PTipo ");
    // Rows are grouped per loan, product and unit price, so quantity and total are summed over
    // items with the same price.
    sql += QStringLiteral("group by EmprestimoC.CodEmprestimo, EmprestimoC.CodDevolucao, EmprestimoC.TipoEmprestimo, "
                          "EmprestimoC.DT_Emprestimo, EmprestimoI.CodProd, Produto.Descricao, EmprestimoI.PrecoUnit ");
    sql += tipo == QLatin1String("E")   ? QStringLiteral("order by EmprestimoC.CodEmprestimo")
           : tipo == QLatin1String("D") ? QStringLiteral("order by EmprestimoC.CodDevolucao")
                                        : QStringLiteral("order by EmprestimoC.DT_Emprestimo");
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    if (periodo) {
        q.ParamByName(QStringLiteral("PDataIni")).SetValue(ini);
        q.ParamByName(QStringLiteral("PDataFim")).SetValue(QDateTime(fim, QTime(23, 59, 59)));
    }
    if (tipo == QLatin1String("E") || tipo == QLatin1String("D"))
        q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipo);
    q.Open();
}

void TConsultasHistoricoCli::AbreCartaoConvenio(TQueryBdeDbExpress& q, const QString& empresa,
                                                const QString& cliente) const
{
    QString sql = QStringLiteral(
        "select PedidoC.CodEmpresa, PedidoC.TipoPedido, PedidoC.CodPedido, PedidoC.DataPedido, CartCon.Nome, "
        "ConvenCefat.Valor from PedidoC join ConvenCefat on ConvenCefat.CodEmpresa = PedidoC.CodEmpresa and "
        "ConvenCefat.TipoPedido = PedidoC.TipoPedido and ConvenCefat.CodPedido = PedidoC.CodPedido join CartCon on "
        "CartCon.Codigo = ConvenCefat.Convenio where PedidoC.CodCliente = :PCodCliente ");
    if (!empresa.isEmpty())
        sql += QStringLiteral(" And PedidoC.CodEmpresa = :PCodempresa ");
    // Lists the newest orders first.
    sql += QStringLiteral(" Order By PedidoC.DataPedido Desc ");
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(cliente);
    if (!empresa.isEmpty())
        q.ParamByName(QStringLiteral("PCodempresa")).SetAsString(empresa);
    q.Open();
}

void TConsultasHistoricoCli::AbreOrdensServico(TQueryBdeDbExpress& q, const QString& empresa, const QString& cliente,
                                               const QString& filtroStatus) const
{
    // filtroStatus is appended as text, so it must be empty or start with its own " and". VALOROS
    // adds services, parts and travel and subtracts the discount, nulls counting as 0: 100 + 50 +
    // 20 - 10 gives 160. NROPEDIDO is the order code unless it is blank, then the quote code.
    q.SQL().SetText(QStringLiteral(
        "select C.CODEMPRESA, C.IDOS_OSCABECALHO, C.DATAABERTURAOS, C.STATUSOS, C.VALORPECAS, "
        "coalesce(C.VALORSERVICOPROPRIO, 0) + coalesce(C.VALORSERVICOTERCEIRO, 0) as TOTALSERVICOS, "
        "C.VALORDESLOCAMENTO, C.VALORDESCONTO, coalesce(C.VALORSERVICOPROPRIO, 0) + coalesce(C.VALORSERVICOTERCEIRO, 0) "
        "+ coalesce(C.VALORPECAS, 0) + coalesce(C.VALORDESLOCAMENTO, 0) - coalesce(C.VALORDESCONTO, 0) as VALOROS, "
        "coalesce(nullif(trim(E.CODPEDIDO), ''), E.CODORC) as NROPEDIDO, C.FATURARSERVICOSPOR from OS_OSCABECALHO C left "
        "join OS_OSENCERRAMENTO E on E.IDOS_OSCABECALHO = C.IDOS_OSCABECALHO where C.CODCLIENTE = :PCliente and "
        "C.CODEMPRESA = :PEmpresa")
                    + filtroStatus + QStringLiteral(" order by C.IDOS_OSCABECALHO"));
    q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.Open();
}

void TConsultasHistoricoCli::AbreServicosOS(TQueryBdeDbExpress& q, int os) const
{
    // A service's own description wins unless it is blank, in which case the product's description
    // is used.
    q.SQL().SetText(QStringLiteral(
        "select S.CODPROD, coalesce(nullif(trim(S.DESCRICAO), ''), P.DESCRICAO) as DESCRICAO, S.QUANTIDADE, "
        "S.TEMPOPADRAO, S.PRECOALTERADO, S.VALORDESCONTO from OS_OSSERVICO S left join PRODUTO P on P.CODPROD = "
        "S.CODPROD where S.IDOS_OSCABECALHO = :POs order by S.IDOS_OSSERVICO"));
    q.ParamByName(QStringLiteral("POs")).SetAsInteger(os);
    q.Open();
}

void TConsultasHistoricoCli::AbrePecasOS(TQueryBdeDbExpress& q, int os, bool cancelados) const
{
    // The status list gains 3 only when cancelled requisitions are wanted.
    const QString status = cancelados ? QStringLiteral("(0, 1, 2, 3, 5)") : QStringLiteral("(0, 1, 2, 5)");
    // The code shown follows the company's IMPRIMIRPECASOSCOM setting: 1 gives the reference, 2
    // the maker's reference, and anything else the product code. Only parts requisitions (type 0)
    // with more requested than returned are listed, each with that difference as its quantity.
    q.SQL().SetText(QStringLiteral(
        "select case coalesce(OP.IMPRIMIRPECASOSCOM, 0) when 1 then P.REFERENCIA when 2 then P.REFFABRICANTE else "
        "RP.CODPROD end as CODIGO, coalesce(nullif(trim(RP.DESCRICAO), ''), P.DESCRICAO) as DESCRICAO, "
        "coalesce(RP.QTDEREQUISITADA, 0) - coalesce(RP.QTDEDEVOLVIDA, 0) as QTDE, RP.PRECOALTERADO, RP.VALORDESCONTO, "
        "RP.CODPROD from OS_REQUISICAO R join OS_REQUISICAOPECA RP on RP.IDOS_REQUISICAO = R.IDOS_REQUISICAO left join "
        "PRODUTO P on P.CODPROD = RP.CODPROD left join OS_PROPRIEDADE OP on OP.CODEMPRESA = R.CODEMPRESA where "
        "R.IDOS_OSCABECALHO = :POs and R.TIPOREQUISICAO = 0 and R.STATUSREQUISICAO in ")
                    + status
                    + QStringLiteral(" and coalesce(RP.QTDEREQUISITADA, 0) - coalesce(RP.QTDEDEVOLVIDA, 0) > 0 order by "
                                     "RP.CODPROD"));
    q.ParamByName(QStringLiteral("POs")).SetAsInteger(os);
    q.Open();
}

void TConsultasHistoricoCli::AbreAnotacoesDocumento(TQueryBdeDbExpress& q, const QString& empresa,
                                                    const QString& cliente, const QString& tipo,
                                                    const QString& docto) const
{
    q.SQL().SetText(QStringLiteral("select ANOTACOES, OBSERVACAO from DOCUREC where CODEMPRESA = :PEmpresa and "
                                   "CODCLIENTE = :PCliente and TIPODOCTO = :PTipo and CODDOCTO = :PDocto"));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipo);
    q.ParamByName(QStringLiteral("PDocto")).SetAsString(docto);
    q.Open();
}

void TConsultasHistoricoCli::AbreDocumentosAgrupados(TQueryBdeDbExpress& a, const QString& empresa,
                                                     const QString& cliente, const QString& gerado) const
{
    // Lists the documents that were grouped into the generated document, in code order.
    a.SQL().SetText(QStringLiteral("select CODDOCTO from DOCAGRUPADOS where CODEMPRESA = :PEmpresa and CODCLIENTE = "
                                   ":PCliente and DOC_GERADO = :PGerado order by CODDOCTO"));
    a.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    a.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    a.ParamByName(QStringLiteral("PGerado")).SetAsString(gerado);
    a.Open();
}
