/*
 * Reads and writes the database rows behind printing one saved sale of type "55", for the company
 * and order given to the constructor. The constructor loads the sale's header and the default
 * number of copies once. Every later query reuses the connection, company and order, and most also
 * filter by the Cliente read there. Reads go through the local helper Consulta, which answers the
 * first column of the first row. The writers each open a TTransacao and confirm it only after
 * their statement has run.
 */
#include "sales/pos/DadosImpressaoVendaPdv.h"

#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Carne.h"
#include "printing/documents/TabPdv.h"
#include "sales/pos/ConsultasTelaPdv.h"

namespace {

// Prefixed to the order code to build NUMDOCORIG in DOCUREC and PRETERC; order "00000123" gives
// "5500000123".
const QString kTipo = QStringLiteral("55");

// Values are bound by position, so their order must follow the order in which the parameters
// appear in sql. No row gives an invalid QVariant, which callers' toInt or toDate turn into 0 or
// an invalid date.
QVariant Consulta(TConexao* c, const QString& sql, const QVariantList& valores = {})
{
    TQuery q;
    q.SetConnection(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.Params().Items(i).SetValue(valores[i]);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

} // namespace

// When no header row matches, Cliente and Faturado stay empty and Data stays a null date. The
// later queries that filter by Cliente then match nothing. An empty PARAFAT leaves CopiasPadrao at
// 0.
TDadosImpressaoVendaPdv::TDadosImpressaoVendaPdv(TConexao* conexao, const QString& empresa, const QString& pedido)
    : m_conexao(conexao), m_empresa(empresa), m_pedido(pedido)
{
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODCLIENTE, FATURADO, DATAPEDIDO from PEDIDOC where CODEMPRESA = :E and "
                                   "TIPOPEDIDO = '55' and CODPEDIDO = :P"));
    q.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(m_pedido);
    q.Open();
    if (!q.IsEmpty()) {
        Cliente = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString();
        Faturado = q.FieldByName(QStringLiteral("FATURADO")).AsString();
        Data = q.FieldByName(QStringLiteral("DATAPEDIDO")).AsDate();
    }
    const QVariant copias = Consulta(m_conexao, QStringLiteral("select first 1 NUMCOPPAD from PARAFAT"));
    CopiasPadrao = copias.isValid() ? copias.toInt() : 0;
}

// Only forwards the fixed table and column names to FParametroPdv on this object's connection.
QString TDadosImpressaoVendaPdv::Par(const char* tabela, const char* coluna) const
{
    return FParametroPdv(m_conexao, QLatin1String(tabela), QLatin1String(coluna));
}

// Counts the whole table; an invalid result reads as 0 and so as false.
bool TDadosImpressaoVendaPdv::FTemLinhas(const QString& tabela) const
{
    return Consulta(m_conexao, QStringLiteral("select count(*) from ") + tabela).toInt() > 0;
}

// Static, and keyed by the signed-on company from LoginContext rather than m_empresa. It is true
// only when a row exists and both selected columns trim to "S".
bool TDadosImpressaoVendaPdv::FImprimeDAVImpressoraFiscal(TConexao* conexao)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select m.IMPORTAPEDIDO, t.IMPRIMEDAVIMPFISCAL from PARAMECF m, PARATLM t where "
                                   "m.CODEMPRESA = :E"));
    q.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
    q.Open();
    return !q.IsEmpty() && q.DataSet()->Fields(0).AsString().trimmed() == QLatin1String("S") &&
           q.DataSet()->Fields(1).AsString().trimmed() == QLatin1String("S");
}

// With no complementary row the invalid QVariant becomes an invalid QDate, which callers read as
// "no validity".
QDate TDadosImpressaoVendaPdv::FDataValidade() const
{
    return Consulta(m_conexao, QStringLiteral("select DATAVALIDADE from COMPPEDIDOC where CODPEDIDO = :P and "
                                              "TIPOPEDIDO = '55' and CODEMPRESA = :E and CODCLIENTE = :C"),
                    {m_pedido, m_empresa, Cliente})
        .toDate();
}

// Checks the schema, not a value: it counts the Firebird system-table entry for the column, so 0
// means the column does not exist.
bool TDadosImpressaoVendaPdv::FTemGavetaBematech() const
{
    return Consulta(m_conexao, QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PARAFAT' "
                                              "and RDB$FIELD_NAME = 'GAVETABEMATECH'"))
               .toInt() > 0;
}

// Receivables are tied to the sale through kTipo plus the order code, the same key FCarneTexto
// reads.
bool TDadosImpressaoVendaPdv::FTemDocumentosReceber() const
{
    return Consulta(m_conexao, QStringLiteral("select count(*) from DOCUREC where NUMDOCORIG = :D and CODCLIENTE = :C and "
                                              "CODEMPRESA = :E"),
                    {kTipo + m_pedido, Cliente, m_empresa})
               .toInt() != 0;
}

// The count query comes from Entidades::Carne::SqlContaSelecionados; any selected row makes it
// true.
bool TDadosImpressaoVendaPdv::FCarneSelecionado() const
{
    return Consulta(m_conexao, Entidades::Carne::SqlContaSelecionados()).toInt() > 0;
}

// Runs three queries in turn: the branch, then the sale's customer and salesman through left
// joins, so a missing customer or salesman yields empty text. The third query adds one slip per
// DOCUREC row, in the order the rows come back. Every text value is trimmed.
TDadosCarneTextoPdv TDadosImpressaoVendaPdv::FCarneTexto() const
{
    TDadosCarneTextoPdv r;
    auto texto = [](TQuery& q, const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    TQuery filial;
    filial.SetConnection(m_conexao);
    filial.SQL().SetText(QStringLiteral("select NOMEEMPRESA, TELEFONE, ENDERECO from FILIAIS where CODEMPRESA = :E"));
    filial.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    filial.Open();
    r.NomeEmpresa = texto(filial, "NOMEEMPRESA");
    r.Telefone = texto(filial, "TELEFONE");
    r.Endereco = texto(filial, "ENDERECO");
    TQuery cliente;
    cliente.SetConnection(m_conexao);
    cliente.SQL().SetText(QStringLiteral("select C.CODCLIENTE, C.NOME, C.ENDERECO, V.CODVENDEDOR, V.NOME as NOMEVENDEDOR from "
                                         "PEDIDOC P left join CLIENTE C on C.CODCLIENTE = P.CODCLIENTE left join VENDEND V on "
                                         "V.CODVENDEDOR = P.CODVENDEDOR where P.CODEMPRESA = :E and P.TIPOPEDIDO = '55' and "
                                         "P.CODPEDIDO = :P"));
    cliente.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    cliente.ParamByName(QStringLiteral("P")).SetAsString(m_pedido);
    cliente.Open();
    r.CodCliente = texto(cliente, "CODCLIENTE");
    r.NomeCliente = texto(cliente, "NOME");
    r.EnderecoCliente = texto(cliente, "ENDERECO");
    r.CodVendedor = texto(cliente, "CODVENDEDOR");
    r.NomeVendedor = texto(cliente, "NOMEVENDEDOR");
    TQuery docs;
    docs.SetConnection(m_conexao);
    docs.SQL().SetText(QStringLiteral("select * from DOCUREC where NUMDOCORIG = :D and CODCLIENTE = :C and CODEMPRESA = :E"));
    docs.ParamByName(QStringLiteral("D")).SetAsString(kTipo + m_pedido);
    docs.ParamByName(QStringLiteral("C")).SetAsString(Cliente);
    docs.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    docs.Open();
    for (docs.First(); !docs.Eof(); docs.Next())
        r.Parcelas.push_back({texto(docs, "CODDOCTO"), docs.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate(),
                              docs.FieldByName(QStringLiteral("DT_EMISSAO")).AsDate(),
                              docs.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat()});
    return r;
}

// Each text column is cut to its layout width; for example, a 16-character CGCCPF keeps its first
// 14 characters. Dates are read as text and cut to 10. Rows after the 100th are dropped.
QList<TChequeTabPdv> TDadosImpressaoVendaPdv::FCheques() const
{
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("select DT_EMISSAO, DT_ENTRADA, CODCLIENTE, CGCCPF, SACADO, CODBANCO, NOMEBANCO, CODAGEN, "
                                   "CONTA, NUMCHEQUE, VLRCHEQUE from PRETERC where CODEMPRESA = :E and NUMDOCORIG = :D"));
    q.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    q.ParamByName(QStringLiteral("D")).SetAsString(kTipo + m_pedido);
    q.Open();
    QList<TChequeTabPdv> cheques;
    auto t = [&q](const char* c, int largura) { return q.FieldByName(QString::fromLatin1(c)).AsString().left(largura); };
    // The print table holds 100 cheques; the layout names no more than that.
    for (; !q.Eof() && cheques.size() < 100; q.Next())
        cheques << TChequeTabPdv{t("DT_EMISSAO", 10), t("DT_ENTRADA", 10), t("CODCLIENTE", 8), t("CGCCPF", 14),
                                 t("SACADO", 45),     t("CODBANCO", 4),    t("CODAGEN", 5),    t("NOMEBANCO", 20),
                                 t("CONTA", 15),      t("NUMCHEQUE", 10),  q.FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat()};
    return cheques;
}

// A null QTDEIMPRESSAO counts as 0, so the first print stores 1. This update also filters by the
// customer, unlike PIncrementaContagemImpressao. If ExecSQL throws, Confirma is never reached.
void TDadosImpressaoVendaPdv::PAtualizaQtdeImpressao()
{
    TTransacao t(m_conexao);
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("update PEDIDOC set QTDEIMPRESSAO = coalesce(QTDEIMPRESSAO, 0) + 1 where CODEMPRESA = :E "
                                   "and TIPOPEDIDO = '55' and CODPEDIDO = :P and CODCLIENTE = :C"));
    q.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(m_pedido);
    q.ParamByName(QStringLiteral("C")).SetAsString(Cliente);
    q.ExecSQL();
    t.Confirma();
}

// Same pattern as PAtualizaQtdeImpressao, but for VEZESIMPRESSO and without the customer filter.
void TDadosImpressaoVendaPdv::PIncrementaContagemImpressao()
{
    TTransacao t(m_conexao);
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("update PEDIDOC set VEZESIMPRESSO = coalesce(VEZESIMPRESSO, 0) + 1 where CODEMPRESA = :E "
                                   "and TIPOPEDIDO = '55' and CODPEDIDO = :P"));
    q.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(m_pedido);
    q.ExecSQL();
    t.Confirma();
}

// The existence check runs inside the same transaction as the write. One row therefore gets
// updated, or else inserted. Both statements use the same parameter names, so the bindings below
// serve either text.
void TDadosImpressaoVendaPdv::PGravaDataValidade(const QDate& data)
{
    TTransacao t(m_conexao);
    const bool existe = Consulta(m_conexao, QStringLiteral("select count(*) from COMPPEDIDOC where CODPEDIDO = :P and "
                                                           "TIPOPEDIDO = '55' and CODEMPRESA = :E and CODCLIENTE = :C"),
                                 {m_pedido, m_empresa, Cliente})
                            .toInt() > 0;
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(existe ? QStringLiteral("update COMPPEDIDOC set DATAVALIDADE = :D where CODPEDIDO = :P and TIPOPEDIDO = "
                                            "'55' and CODEMPRESA = :E and CODCLIENTE = :C")
                           : QStringLiteral("insert into COMPPEDIDOC (DATAVALIDADE, CODPEDIDO, TIPOPEDIDO, CODEMPRESA, "
                                            "CODCLIENTE) values (:D, :P, '55', :E, :C)"));
    q.ParamByName(QStringLiteral("D")).SetAsDate(data);
    q.ParamByName(QStringLiteral("P")).SetAsString(m_pedido);
    q.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    q.ParamByName(QStringLiteral("C")).SetAsString(Cliente);
    q.ExecSQL();
    t.Confirma();
}
