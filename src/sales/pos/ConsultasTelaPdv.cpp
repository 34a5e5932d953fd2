/*
 * Free functions that each run one read, or one delete, for the point-of-sale screen on a given
 * connection and map the result into a small struct, a list, a scalar or an open query. Primeiro,
 * Texto and Abre bind parameters by position, so each call's QVariantList must follow the order of
 * the placeholders in its SQL. A missing row shows as a default struct with Encontrado false, an
 * invalid QVariant, an empty string, zero or an empty list, depending on the return type.
 * FPesquisaVendasPdv builds its SQL with FSqlPesquisaVendasPdv and must bind exactly the
 * parameters that the same flags appended.
 */
#include "sales/pos/ConsultasTelaPdv.h"

#include "core/FuncoesTexto.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/CustoFilial.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Produto.h"
#include "core/entidades/TipoOperacao.h"

#include <QDateTime>

namespace {

// The first column of the first row, parameters bound in order; invalid
// when there is no row.
QVariant Primeiro(TConexao* c, const QString& sql, const QVariantList& p = {})
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    // Binding goes by index, not by name: the placeholder names in the SQL don't matter, only
    // their order.
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.DataSet()->Fields(0).Value();
}

QString Texto(TConexao* c, const QString& sql, const QVariantList& p = {})
{
    // An invalid QVariant converts to an empty string, so no row reads as "".
    return Primeiro(c, sql, p).toString().trimmed();
}

std::unique_ptr<TQueryBdeDbExpress> Abre(TConexao* c, const QString& sql, const QVariantList& p)
{
    // The query is kept on the heap and returned open, so the caller can walk its rows and fields;
    // the unique_ptr hands ownership to the caller.
    auto q = std::make_unique<TQueryBdeDbExpress>(c);
    q->SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q->Params().Items(i).SetValue(p[i]);
    q->Open();
    return q;
}

// Midnight of the day. FCaixasAbertosPdv and FCheckoutFechadoPdv bind this value in place of the
// bare date.
QDateTime Dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

} // namespace

TUsuarioVendaPdv FUsuarioVendaPdv(TConexao* c, const QString& usuario)
{
    TUsuarioVendaPdv r;
    // The query selects every column, and t reads a column the table lacks as empty instead of
    // failing on FieldByName.
    auto q = Abre(c, QStringLiteral("select * from CADUSUA where USUARIO = :U"), {usuario});
    if (q->IsEmpty())
        return r;
    r.Encontrado = true;
    const auto t = [&q](const char* campo) {
        const QString nome = QString::fromLatin1(campo);
        return q->DataSet()->FindField(nome) ? q->FieldByName(nome).AsString().trimmed() : QString();
    };
    r.CodVendedor = t("CODVENDEDOR");
    r.AcessaSomatoria = t("ACESSASOMATORIA");
    r.Gerente = t("GERENTE");
    r.TpVendaAutorizados = t("TPVENDAAUTORIZADOS");
    r.CodOpercAutorizados = t("CODOPERCAUTORIZADOS");
    r.Alfa = t("ALFA");
    r.PodeMexerData = t("PODEMEXERDATA");
    r.Senha = t("SENHA");
    r.LiberaTroca = t("LIBERATROCA");
    return r;
}

QVector<TDigitaisUsuarioPdv> FDigitaisUsuariosPdv(TConexao* c)
{
    QVector<TDigitaisUsuarioPdv> r;
    // Only users with all three fingerprint columns filled are listed, ordered by user, each
    // fingerprint as raw bytes.
    auto q = Abre(c,
                  QStringLiteral("select USUARIO, GERENTE, DIGITAL1, DIGITAL2, DIGITAL3 from CADUSUA where DIGITAL1 is "
                                 "not null and DIGITAL2 is not null and DIGITAL3 is not null order by USUARIO"),
                  {});
    for (q->First(); !q->Eof(); q->Next())
        r.push_back({q->FieldByName(QStringLiteral("USUARIO")).AsString().trimmed(),
                     q->FieldByName(QStringLiteral("GERENTE")).AsString().trimmed(),
                     q->FieldByName(QStringLiteral("DIGITAL1")).Value().toByteArray(),
                     q->FieldByName(QStringLiteral("DIGITAL2")).Value().toByteArray(),
                     q->FieldByName(QStringLiteral("DIGITAL3")).Value().toByteArray()});
    return r;
}

QString FModeloLeitorDigitalPdv(TConexao* c)
{
    return Texto(c, Entidades::ParaCad::SqlPrimeiroModeloLeitorDigital());
}

TTurnoVendaPdv FTurnoVendaPdv(TConexao* c, const QString& empresa, const QString& controle, const QString& codTurno)
{
    TTurnoVendaPdv r;
    // Two steps: first the shift row given by its control gives NUMORD and its movement day.
    auto t = Abre(c, QStringLiteral("select NUMORD, DTMOVIMENTO from MVTURNO where CODEMPRESA = :E and CONTROLE = :C"),
                  {empresa, controle});
    if (t->IsEmpty())
        return r;
    r.Encontrado = true;
    r.NumOrd = t->FieldByName(QStringLiteral("NUMORD")).AsString().trimmed();
    const QDate dia = t->FieldByName(QStringLiteral("DTMOVIMENTO")).AsDate();
    // Then every open (STATUS 'N') control of the same company, day and shift code is collected,
    // including the one given if it is open.
    auto q = Abre(c,
                  QStringLiteral("select CONTROLE from MVTURNO where CODEMPRESA = :E and DTMOVIMENTO = :D and CODTURNO = :T "
                                 "and STATUS = 'N' order by CONTROLE"),
                  {empresa, dia, codTurno});
    QStringList controles;
    for (q->First(); !q->Eof(); q->Next())
        controles << QLatin1Char('"') + q->FieldByName(QStringLiteral("CONTROLE")).AsString().trimmed() + QLatin1Char('"');
    // Controls are quoted and comma-joined in control order, for example "0001","0003"; with none
    // the result is empty.
    r.Controles = controles.join(QLatin1Char(','));
    return r;
}

int FCaixasAbertosPdv(TConexao* c, const QString& usuario, const QDate& dia, const QString& empresa)
{
    // count(*) always returns a row. A register counts as open when it has no DT_FECHA for that
    // user, day and company.
    return Primeiro(c,
                    QStringLiteral("SELECT count(*) FROM ABERTURACAIXA WHERE USUARIO = :PUSUARIO AND DT_ABERTURA = :PDATA AND "
                                   "CODEMPRESA = :PCODEMPRESA AND (DT_FECHA IS NULL)"),
                    {usuario, Dia(dia), empresa})
        .toInt();
}

bool FCheckoutFechadoPdv(TConexao* c, const QString& empresa, const QDate& dia)
{
    // True when a closing row exists for that company and day.
    return Primeiro(c,
                    QStringLiteral("SELECT DATAFECHAMENTO FROM FECHAMENTOCHECKOUT WHERE CODEMPRESA = :PCODEMPRESA AND "
                                   "DATAFECHAMENTO = :PDATAFECHAMENTO"),
                    {empresa, Dia(dia)})
        .isValid();
}

QString FParametroPdv(TConexao* c, const QString& tabela, const QString& coluna)
{
    // Fixed table and column names only.
    return Texto(c, QStringLiteral("select first 1 %1 from %2").arg(coluna, tabela));
}

QVector<QPair<QString, QString>> FVendedoresAtivosPdv(TConexao* c, bool filtraEmpresa, const QString& empresa)
{
    // With the company filter, only Ativo 'S' sellers whose company is empty, null or the given
    // one are listed. Without it, Ativo 'S' or null passes for any company. Both lists are ordered
    // by name.
    auto q = filtraEmpresa
                 ? Abre(c,
                        QStringLiteral("Select * From Vendend Where (Vendend.Ativo = 'S') And ((VendEnd.CodEmpresa = '') "
                                       "Or (VendEnd.CodEmpresa Is Null) Or (VendEnd.CodEmpresa = :PCodEmpresa)) Order By "
                                       "Nome"),
                        {empresa})
                 : Abre(c,
                        QStringLiteral("Select * From Vendend Where (Vendend.Ativo = 'S' Or Vendend.Ativo Is Null) Order "
                                       "By Nome"),
                        {});
    QVector<QPair<QString, QString>> r;
    for (q->First(); !q->Eof(); q->Next())
        r.push_back({q->FieldByName(QStringLiteral("CODVENDEDOR")).AsString().trimmed(),
                     q->FieldByName(QStringLiteral("NOME")).AsString().trimmed()});
    return r;
}

QVariant FVendedorCodigoBarrasPdv(TConexao* c, const QString& codBarras)
{
    // Returns an invalid QVariant when no active seller has the barcode; with several, the first
    // row's code is returned.
    auto q = Abre(c, QStringLiteral("SELECT * FROM VENDEND WHERE CODBARRASVEND =:PCODBARRASVEND AND VENDEND.Ativo = 'S'"),
                  {codBarras});
    if (q->IsEmpty())
        return QVariant();
    return q->FieldByName(QStringLiteral("CODVENDEDOR")).AsString().trimmed();
}

TVendedorPdv FVendedorPdv(TConexao* c, const QString& codVendedor)
{
    TVendedorPdv r;
    auto q = Abre(c, QStringLiteral("select NOME, COMISSAO from VENDEND where CODVENDEDOR = :P"), {codVendedor});
    if (q->IsEmpty())
        return r;
    r.Encontrado = true;
    r.Nome = q->FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    // Commission is kept as the field's QVariant rather than converted to a number.
    r.Comissao = q->FieldByName(QStringLiteral("COMISSAO")).Value();
    return r;
}

QString FNomeClientePdv(TConexao* c, const QString& codCliente)
{
    return Texto(c, Entidades::Cliente::SqlNomePorCodClienteCurto(), {codCliente});
}

bool FClienteCadastradoPdv(TConexao* c, const QString& codCliente, QString& nome)
{
    // Uses the same SQL as FNomeClientePdv but tells a missing client from an empty name; that SQL
    // must select a column named NOME.
    auto q = Abre(c, Entidades::Cliente::SqlNomePorCodClienteCurto(), {codCliente});
    if (q->IsEmpty())
        return false;
    nome = q->FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    return true;
}

QString FTipoVendaClientePdv(TConexao* c, const QString& codCliente)
{
    return Texto(c, QStringLiteral("select CODTVENDA from CLIENTE where CODCLIENTE = :P"), {codCliente});
}

double FLimiteCreditoClientePdv(TConexao* c, const QString& codCliente)
{
    // No client row gives 0 through the invalid QVariant.
    return Primeiro(c, QStringLiteral("select LIMITECREDITO from CLIENTE where CODCLIENTE = :P"), {codCliente}).toDouble();
}

QString FDescricaoPrazoPdv(TConexao* c, const QString& codPrazo)
{
    return Texto(c, Entidades::CondicaoPagamento::SqlDescricaoPorCodPrazo(), {codPrazo});
}

bool FProdutoCadastradoPdv(TConexao* c, const QString& codProd)
{
    return Primeiro(c, QStringLiteral("select CODPROD from PRODUTO where CODPROD = :P"), {codProd}).isValid();
}

QString FDescricaoProdutoPdv(TConexao* c, const QString& codProd)
{
    return Texto(c, Entidades::Produto::SqlDescricaoPorCodProdCurto(), {codProd});
}

double FCustoProdutoPdv(TConexao* c, const QString& empresa, const QString& codProd, const QString& codGrade)
{
    // Cost for the company, product and grade, in that parameter order; 0 when no cost row exists.
    return Primeiro(c,
                    Entidades::CustoFilial::SqlPrecoCustoPorCodEmpresaCodProdCodGrade(),
                    {empresa, codProd, codGrade})
        .toDouble();
}

QVariant FTipoOperacaoPdv(TConexao* c, const QString& codOper)
{
    return Primeiro(c, Entidades::TipoOperacao::SqlTpOperacaoPorCodOper(), {codOper});
}

bool FExistemTiposVendaPdv(TConexao* c)
{
    return Primeiro(c, QStringLiteral("select count(*) from TIPOVENDA")).toInt() > 0;
}

bool FContaCaixaCadastradaPdv(TConexao* c, const QString& conta)
{
    return Primeiro(c, QStringLiteral("select 1 from PCONTAS where CONTACX = :P"), {conta}).isValid();
}

QVariant FFreteLocalPdv(TConexao* c, const QString& codLocal)
{
    // Invalid when the place is not in TBFRETE, so the caller can tell that from a freight of 0.
    return Primeiro(c, QStringLiteral("select FRETE from TBFRETE where CODLOCAL = :P1"), {codLocal});
}

QString FSqlLocaisFretePdv()
{
    return QStringLiteral("select CODLOCAL as CODIGO, DESCRICAO as MOSTRA from TBFRETE order by DESCRICAO");
}

QVariant FFreteBairroClientePdv(TConexao* c, const QString& codCliente)
{
    // Freight of the neighbourhood whose city and name match the client's exactly; invalid when
    // none matches.
    return Primeiro(c,
                    QStringLiteral("select B.FRETE from CLIENTE C join BAIRROS B on B.CODCIDADE = C.CODCIDADE and "
                                   "B.NOMEBAIRRO = C.BAIRRO where C.CODCLIENTE = :P1"),
                    {codCliente});
}

QVector<QPair<QString, QString>> FStatusPedidoPdv(TConexao* c)
{
    QVector<QPair<QString, QString>> r;
    auto q = Abre(c, QStringLiteral("Select Codigo, Descricao from StatusPedido order by Descricao"), {});
    for (q->First(); !q->Eof(); q->Next())
        r.push_back({q->FieldByName(QStringLiteral("CODIGO")).AsString().trimmed(),
                     q->FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    return r;
}

QString FPortaImpressoraVendaPdv(TConexao* c, const QString& sistema)
{
    // Port of the first printer row of the system for menu option 'TabPDV'.
    return Texto(c, QStringLiteral("select first 1 PORTA from RELATORP where SISTEMA = :S and OPCAOMENU = 'TabPDV'"), {sistema});
}

QString FSenhaLiberacaoPdv(TConexao* c) { return Texto(c, QStringLiteral("select first 1 SENHALIB from PARACAD")); }

QVector<TProdutoAgregadoPdv> FProdutosAgregadosPdv(TConexao* c, const QString& empresa, const QString& codProd)
{
    QVector<TProdutoAgregadoPdv> r;
    // Suggested products come from SUGESTVENDAS; no suggestion returns before the second query is
    // prepared.
    auto s = Abre(c, QStringLiteral("select CODPROD2 from SUGESTVENDAS where CODPROD1 = :PCodProd1"), {codProd});
    if (s->IsEmpty())
        return r;
    // The branch condition sits in the join: a product without a stock
    // row of the branch still shows its description and price.
    TQueryBdeDbExpress p(c);
    // Stock is the first COMPPROD row of the product for the company, of any grade.
    p.SQL().SetText(QStringLiteral(
        "select P.DESCRICAO, P.PRECO, (select first 1 C.ESTOQUE from COMPPROD C where C.CODPROD = P.CODPROD and "
        "C.CODEMPRESA = :PCodEmpresa) as ESTOQUE from PRODUTO P where P.CODPROD = :PCodProd"));
    for (s->First(); !s->Eof(); s->Next()) {
        TProdutoAgregadoPdv a;
        a.CodProd = s->FieldByName(QStringLiteral("CODPROD2")).AsString().trimmed();
        // The one query is closed and rebound for each suggestion, so Open runs it again with the
        // new product.
        p.Close();
        p.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
        p.ParamByName(QStringLiteral("PCodProd")).SetAsString(a.CodProd);
        p.Open();
        // A suggested code missing from PRODUTO is still listed, with only its code and the
        // struct's defaults.
        if (!p.IsEmpty()) {
            a.Descricao = p.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
            a.Estoque = p.FieldByName(QStringLiteral("ESTOQUE")).AsFloat();
            a.Preco = p.FieldByName(QStringLiteral("PRECO")).AsFloat();
        }
        r.push_back(a);
    }
    return r;
}

QString FMascaraPrecoTlmPdv(TConexao* c) { return Texto(c, QStringLiteral("select first 1 MASCPRECO from PARATLM")); }

TTipoVendaPdv FTipoVendaPdv(TConexao* c, const QString& codTVenda)
{
    TTipoVendaPdv r;
    auto q = Abre(c, QStringLiteral("select DESCRICAO, USARPRECO from TIPOVENDA where CODTVENDA = :P"), {codTVenda});
    if (q->IsEmpty())
        return r;
    r.Encontrado = true;
    r.Descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    // USARPRECO is kept as the field's raw value.
    r.UsarPreco = q->FieldByName(QStringLiteral("USARPRECO")).Value();
    return r;
}

TParametrosRentabilidadePdv FParametrosRentabilidadePdv(TConexao* c)
{
    TParametrosRentabilidadePdv r;
    // Only the first row of PARARENTABILIDADE is read; with no row the struct keeps its defaults.
    auto q = Abre(c, QStringLiteral("select first 1 * from PARARENTABILIDADE"), {});
    if (q->IsEmpty())
        return r;
    const auto n = [&q](const char* campo) { return q->FieldByName(QLatin1String(campo)).AsFloat(); };
    // Profitability is active only for the exact trimmed value "S".
    r.Ativa = q->FieldByName(QStringLiteral("ATIVARENTABILIDADE")).AsString().trimmed() == QLatin1String("S");
    r.PercRentDesejado = n("PERCRENTDESEJADO");
    r.CustoOperacional = n("CUSTOOPERACIONAL");
    r.CustosVenda = n("CUSTOSVENDA");
    r.CustosFinanceiros = n("CUSTOSFINANCEIROS");
    return r;
}

TAbertoClientePdv FAbertoClientePdv(TConexao* c, const QString& codCliente, const QDate& dia)
{
    TAbertoClientePdv r;
    // Open value per document is value minus paid, discount and returns, each null taken as 0,
    // over situations 1, 3 and 5.
    auto q = Abre(c,
                  QStringLiteral("select coalesce(VALORDOCTO, 0) - coalesce(VALORPAGO, 0) - coalesce(VALORDESC, 0) - "
                                 "coalesce(VALORDEVOL, 0) as ABERTO, DT_VENCIMENTO from DOCUREC where CODCLIENTE = :P and "
                                 "SITUACAO in ('1', '3', '5')"),
                  {codCliente});
    for (q->First(); !q->Eof(); q->Next()) {
        const double a = q->FieldByName(QStringLiteral("ABERTO")).AsFloat();
        r.Aberto += a;
        // Atraso adds documents due strictly before dia. For example, value 100, paid 30 and
        // discount 10 leave 60 in Aberto, and if that document was due yesterday the 60 is also
        // added to Atraso.
        if (q->FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate() < dia)
            r.Atraso += a;
    }
    return r;
}

QString FCupomVendaPdv(TConexao* c, const QString& empresa, const QString& pedido)
{
    return Texto(c, QStringLiteral("select NUMCUPOM from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P"),
                 {empresa, pedido});
}

bool FExistemVendasPdv(TConexao* c, const QString& empresa)
{
    return Primeiro(c, QStringLiteral("select first 1 CODPEDIDO from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55'"),
                    {empresa})
        .isValid();
}

bool FLiberacaoRemotaAprovadaPdv(TConexao* c, const QString& codLiberacao)
{
    return Primeiro(c,
                    QStringLiteral("select first 1 1 from LIBERAPEDIDO where CODLIBERACAO = :P1 and TIPOPEDIDO = '55' and "
                                   "STATUS = 'A'"),
                    {codLiberacao})
        .isValid();
}

std::unique_ptr<TQueryBdeDbExpress> FAbreCabecalhoVendaPdv(TConexao* c, const QString& empresa, const QString& pedido)
{
    // The caller owns the open query. CODPEDIDOCALC is the order code with "00" prefixed.
    return Abre(c,
                QStringLiteral("SELECT PEDIDOC.*, '00'||PEDIDOC.CODPEDIDO AS CODPEDIDOCALC FROM PEDIDOC WHERE (CODEMPRESA = "
                               ":PCODEMPRESA) AND (TIPOPEDIDO = '55') AND (CODPEDIDO = :PCODPEDIDO)"),
                {empresa, pedido});
}

std::unique_ptr<TQueryBdeDbExpress> FAbreItensVendaPdv(TConexao* c, const QString& empresa, const QString& pedido)
{
    // Item rows of the sale, ordered by ITEM, as an open query the caller owns.
    return Abre(c,
                QStringLiteral("SELECT PEDIDOI.* FROM PEDIDOI WHERE (PEDIDOI.CODEMPRESA = :E) AND (PEDIDOI.TIPOPEDIDO = '55') "
                               "AND (PEDIDOI.CODPEDIDO = :P) ORDER BY PEDIDOI.ITEM"),
                {empresa, pedido});
}

QString FSqlPesquisaVendasPdv(bool porCliente, bool porSegundo, bool naoFaturados)
{
    // The sale's total is summed over its items by a subquery per sale: a
    // join with the items grouped again by every header column sorted a
    // year's item rows (five times the sales) to give the same rows.
    QString sql = QStringLiteral(
        "SELECT PEDIDOC.CODPEDIDO, PEDIDOC.DESCONTOVLR, PEDIDOC.CODEMPRESA, PEDIDOC.TIPOPEDIDO, PEDIDOC.DATAPEDIDO, "
        "PEDIDOC.DATAENTREGA, PEDIDOC.COMISSAO, PEDIDOC.CODCLIENTE, PEDIDOC.DESCONTOPERC, PEDIDOC.FRETE, PEDIDOC.OBSERVACAO1, "
        "PEDIDOC.FATURADO, PEDIDOC.TURNO, PEDIDOC.CODVENDEDOR, CLIENTE.NOME, PEDIDOC.CODPRAZO, VENDEND.NOME AS NOMEVENDEDOR, "
        "CODORC, CODEMPRESAORC, ((SELECT SUM(PEDIDOI.QUANTIDADE * (PEDIDOI.PRECOUNIT - COALESCE(PEDIDOI.DESCONTOVLR, 0)) * (1 - "
        "COALESCE(PEDIDOC.DESCONTOPERC, 0)/100)) FROM PEDIDOI WHERE (PEDIDOC.CODEMPRESA = PEDIDOI.CODEMPRESA) AND "
        "(PEDIDOC.TIPOPEDIDO = PEDIDOI.TIPOPEDIDO) AND (PEDIDOC.CODPEDIDO = PEDIDOI.CODPEDIDO)) - COALESCE(PEDIDOC.DESCONTOVLR, "
        "0)) AS TOTALVENDA, '00'||PEDIDOC.CODPEDIDO AS CODPEDIDOCALC FROM PEDIDOC LEFT JOIN CLIENTE ON "
        "(PEDIDOC.CODCLIENTE = CLIENTE.CODCLIENTE) LEFT JOIN VENDEND ON (PEDIDOC.CODVENDEDOR = VENDEND.CODVENDEDOR) WHERE "
        "(PEDIDOC.CODEMPRESA = :PCODEMPRESA) AND (PEDIDOC.TIPOPEDIDO = :PTIPOPEDIDO) AND (PEDIDOC.DATAPEDIDO BETWEEN :PDATAINI "
        "AND :PDATAFIM) AND (PEDIDOC.CODPEDIDOVENDA IS NULL OR (PEDIDOC.CODPEDIDOVENDA IS NOT NULL AND PEDIDOC.CODPEDIDOVENDA "
        "= '')) AND (PEDIDOC.FATURADO IS NULL OR PEDIDOC.FATURADO <> 'X')");
    // Each flag appends one condition with its own named parameter, which the caller must then
    // bind.
    if (porCliente)
        sql += QStringLiteral(" AND (PEDIDOC.CODCLIENTE = :PCODCLIENTE)");
    if (porSegundo)
        sql += QStringLiteral(" AND (PEDIDOC.PEDIDOCLIENTE = :PPEDIDOCLIENTE)");
    if (naoFaturados)
        sql += QStringLiteral(" AND (PEDIDOC.FATURADO IS NULL OR PEDIDOC.FATURADO <> 'S')");
    sql += QStringLiteral(" ORDER BY PEDIDOC.CODPEDIDO");
    return sql;
}

bool FExistemListasVenda(TConexao* conexao)
{
    // Any exception, such as a missing list table, reads as no lists. True when at least one list
    // item joins its header.
    try {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("select first 1 1 from LISTAESCOLARI I inner join LISTAESCOLARC C "
                                       "on (I.IDLISTA = C.IDLISTA)"));
        q.Open();
        return !q.IsEmpty();
    } catch (...) {
        return false;
    }
}

QVector<QStringList> FPesquisaVendasPdv(TConexao* conexao, const TFiltroPesquisaVendasPdv& filtro,
                                        const std::function<QString(double)>& formataTotal)
{
    // Client and second code are trimmed. When not empty, each enables its condition and is padded
    // with ZeroEsquerda to 8 before binding.
    const QString cliente = filtro.CodCliente.trimmed(), segundo = filtro.PedidoCliente.trimmed();
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(FSqlPesquisaVendasPdv(!cliente.isEmpty(), !segundo.isEmpty(), filtro.NaoFaturados));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(filtro.CodEmpresa);
    q.ParamByName(QStringLiteral("PTIPOPEDIDO")).SetAsString(QStringLiteral("55"));
    // An invalid date is replaced with 1900-01-01 or 2999-12-31, so an unset bound leaves that
    // side of the range open.
    q.ParamByName(QStringLiteral("PDATAINI")).SetAsDate(filtro.DataIni.isValid() ? filtro.DataIni : QDate(1900, 1, 1));
    q.ParamByName(QStringLiteral("PDATAFIM")).SetAsDate(filtro.DataFim.isValid() ? filtro.DataFim : QDate(2999, 12, 31));
    if (!cliente.isEmpty())
        q.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(ZeroEsquerda(cliente, 8));
    if (!segundo.isEmpty())
        q.ParamByName(QStringLiteral("PPEDIDOCLIENTE")).SetAsString(ZeroEsquerda(segundo, 8));
    q.Open();
    // Column order of each output row: indices 4 and 5 are the dates and 9 the total.
    const char* colunas[] = {"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDOCALC", "NOME", "DATAPEDIDO", "DATAENTREGA",
                             "CODVENDEDOR", "NOMEVENDEDOR", "DESCONTOVLR", "TOTALVENDA", "OBSERVACAO1"};
    TField* campos[11];
    // Field pointers are looked up once, before walking the rows.
    for (int c = 0; c < 11; ++c)
        campos[c] = &q.FieldByName(QLatin1String(colunas[c]));
    QVector<QStringList> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList l;
        for (int c = 0; c < 11; ++c) {
            TField& f = *campos[c];
            // Dates are shown as dd/MM/yyyy and the total through formataTotal; a null in either
            // shows as an empty cell.
            if (c == 4 || c == 5)
                l << (f.IsNull() ? QString() : f.AsDate().toString(QStringLiteral("dd/MM/yyyy")));
            else if (c == 9)
                l << (f.IsNull() ? QString() : formataTotal(f.AsFloat()));
            else
                l << f.AsString().trimmed();
        }
        linhas << l;
    }
    return linhas;
}

void ExcluiTrocasEntregaPdv(TConexao* conexao, int idEntrega, const QString& empresa)
{
    TQueryBdeDbExpress d(conexao);
    // Only the delivery's rows of type 'D' for that company are deleted; rows of other types stay.
    d.SQL().SetText(QStringLiteral("delete from ENTREGAI where IDENTREGAC = :ID and CODEMPRESA = :EMP and "
                                   "TIPOENTREGA = 'D'"));
    d.ParamByName(QStringLiteral("ID")).SetAsInteger(idEntrega);
    d.ParamByName(QStringLiteral("EMP")).SetAsString(empresa);
    d.ExecSQL();
}

TOrcamentoEntregaPdv FOrcamentoEntregaPdv(TConexao* conexao, const QString& empresa, const QString& pedido,
                                          const QString& codCliente)
{
    TOrcamentoEntregaPdv r;
    TQueryBdeDbExpress q(conexao);
    // The quote is reached through the sale's CODEMPRESAORC and CODORC, and a row exists only when
    // the sale belongs to the given client. The client and freight returned are the quote's.
    q.SQL().SetText(QStringLiteral("select o.CODORC, o.CODCLIENTE, o.FRETE from PEDIDOC p join ORCCABE o on o.CODEMPRESA = "
                                   "p.CODEMPRESAORC and o.CODORC = p.CODORC where p.CODEMPRESA = :EMP and p.TIPOPEDIDO = '55' "
                                   "and p.CODPEDIDO = :PED and p.CODCLIENTE = :CLI"));
    q.ParamByName(QStringLiteral("EMP")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PED")).SetAsString(pedido);
    q.ParamByName(QStringLiteral("CLI")).SetAsString(codCliente);
    q.Open();
    if (q.IsEmpty())
        return r;
    r.Encontrado = true;
    r.CodOrc = q.FieldByName(QStringLiteral("CODORC")).AsString().trimmed();
    r.CodCliente = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
    r.Frete = q.FieldByName(QStringLiteral("FRETE")).AsFloat();
    return r;
}
