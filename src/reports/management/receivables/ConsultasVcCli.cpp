/*
 * Runs every read of the due-dates-by-customer report on the one connection given at construction.
 * These reads cover the lists and code checks for the filter, the DocuRec documents and Preterc
 * cheques the filter matches, and the settings and per-document lookups used while printing. Row
 * queries are built by appending each optional clause together with its parameter, so the SQL text
 * and the parameter list grow in the same order. Methods that return a query hand it over already
 * opened and owned by the caller; the others return a single value or a filled collection.
 */
#include "reports/management/receivables/ConsultasVcCli.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"
#include "core/entidades/Cidade.h"
#include "core/entidades/ClasseCliente.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/Dicionario.h"
#include "core/entidades/Filial.h"
#include "core/entidades/Moeda.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Segmento.h"
#include "core/entidades/TipoDocumento.h"
#include "core/entidades/Vendedor.h"

#include <QDateTime>

namespace {

// Dates are bound as a date-time at 00:00 of that day.
QVariant DataParam(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

} // namespace

// ---- The filter -------------------------------------------------------------

std::unique_ptr<TQueryBdeDbExpress> TConsultasVcCli::FAbreLista(TListaVcCli lista) const
{
    // The caller owns the returned, already opened query. Each of the six lists has its own SQL;
    // vendors, cities, segments and currencies are ordered by name, city or description.
    QString sql;
    switch (lista) {
    case TListaVcCli::Filiais:
        sql = Entidades::Filial::SqlCodEmpresaNomeEmpresaOrdemNomeEmpresa();
        break;
    case TListaVcCli::ClassesCliente:
        sql = Entidades::ClasseCliente::SqlCodClascliDescricaoOrdemDescricao();
        break;
    case TListaVcCli::Vendedores:
        sql = QStringLiteral("select * from vendend order by nome");
        break;
    case TListaVcCli::Cidades:
        sql = QStringLiteral("select * from cidades order by cidade");
        break;
    case TListaVcCli::Segmentos:
        sql = QStringLiteral("SELECT * FROM CADSEGM ORDER BY DESCRICAO");
        break;
    case TListaVcCli::Moedas:
        sql = QStringLiteral("select CODMOEDA, DESCRICAO from IDENMOE order by DESCRICAO");
        break;
    }
    auto q = std::make_unique<TQueryBdeDbExpress>(m_con);
    q->SQL().SetText(sql);
    q->Open();
    return q;
}

QList<QPair<QString, QString>> TConsultasVcCli::FTiposDocumento() const
{
    // Reads every row at once, so the list stays valid after the local query is gone; the order is
    // the query's.
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress tipos(m_con);
    tipos.SQL().SetText(Entidades::TipoDocumento::SqlTipoDoctoDescTipoOrdemTipoDocto());
    tipos.Open();
    for (; !tipos.Eof(); tipos.Next())
        r.append({tipos.FieldByName(QStringLiteral("TIPODOCTO")).AsString(),
                  tipos.FieldByName(QStringLiteral("DESCTIPO")).AsString()});
    return r;
}

bool TConsultasVcCli::FTemAbrirComboFiliais() const
{
    // Answers from a row-exists check on the dictionary query; the value itself comes from
    // FAbrirComboFiliais.
    return FExisteLinha(m_con, Entidades::Dicionario::SqlExisteAbrirComboFiliais());
}

bool TConsultasVcCli::FAbrirComboFiliais() const
{
    // True only for exactly "S"; an empty value or any other value reads as false.
    return Entidades::ParaCad::AbrirComboFiliais(m_con) == QLatin1String("S");
}

bool TConsultasVcCli::FCadastrado(TCodigoVcCli tipo, const QString& codigo) const
{
    // The code is the single parameter of each of the seven queries.
    QString sql;
    switch (tipo) {
    case TCodigoVcCli::Cliente: sql = Entidades::Cliente::SqlExistePorCodCliente(); break;
    case TCodigoVcCli::Filial: sql = Entidades::Filial::SqlExistePorCodEmpresa(); break;
    case TCodigoVcCli::ClasseCliente: sql = Entidades::ClasseCliente::SqlExistePorCodClascli(); break;
    case TCodigoVcCli::Vendedor: sql = Entidades::Vendedor::SqlExistePorCodVendedor(); break;
    case TCodigoVcCli::Cidade: sql = QStringLiteral("select 1 from CIDADES where CODCIDADE = :P1"); break;
    case TCodigoVcCli::Segmento: sql = Entidades::Segmento::SqlExistePorCodSegmento(); break;
    case TCodigoVcCli::Moeda: sql = Entidades::Moeda::SqlExistePorCodMoeda(); break;
    }
    return FExisteLinha(m_con, sql, {codigo});
}

QString TConsultasVcCli::FNomeCliente(const QString& codCliente) const
{
    return Entidades::Cliente::Nome(m_con, codCliente);
}

QString TConsultasVcCli::FNomeVendedor(const QString& codVendedor) const
{
    return Entidades::Vendedor::Nome(m_con, codVendedor);
}

QString TConsultasVcCli::FNomeCidade(const QString& codCidade) const
{
    return Entidades::Cidade::Cidade(m_con, codCidade);
}

QString TConsultasVcCli::FCidadeCobranca(const QString& codCidade) const
{
    // Reads the same table as FNomeCidade, but through a direct query that returns the first text
    // found.
    return FPrimeiroTexto(m_con, QStringLiteral("SELECT Cidade FROM Cidades WHERE Cidades.CodCidade = :P1"), {codCidade});
}

QString TConsultasVcCli::FPrimeiraFilial() const
{
    return Entidades::Filial::MenorCodEmpresa(m_con);
}

QString TConsultasVcCli::FUltimaFilial() const
{
    return Entidades::Filial::MaiorCodEmpresa(m_con);
}

// ---- The rows ---------------------------------------------------------------

std::unique_ptr<TQueryBdeDbExpress> TConsultasVcCli::FAbreDocumentos(const TFiltroVcCli& f) const
{
    // The period is inclusive on the due date. TotDespesas sums the collection expenses that share
    // the document's branch, code, type and customer, and SQL gives null when there are none. The
    // last condition keeps only documents whose customer row exists.
    QString sql = QStringLiteral(
        "Select DocuRec.CodCliente, DocuRec.Dt_Vencimento, DocuRec.Dt_Emissao, DocuRec.CodDocto, DocuRec.ValorDocto, "
        "DocuRec.ValorDesc, DocuRec.ValorPago, DocuRec.ValorDevol, DocuRec.CodMoeda, DocuRec.CodCart, "
        "DocuRec.CodEmpresa, DocuRec.NumDocOrig, DocuRec.Observacao, Cliente.Nome, Cliente.Fone, TipoDoc.DescTipo, "
        "DocuRec.Situacao, DocuRec.TipoDocto, Cliente.Endereco, Cliente.Bairro, Cidades.Cidade, Cliente.EnderecoCob, "
        "Cliente.BairroCob, Cliente.CodCidadeCob, Cliente.CodSegmento, Cliente.cgccpf, (Select Sum(Valor) From "
        "DespesasdeCobranca Where CodEmpresa = Docurec.CodEmpresa and CodDocto = Docurec.CodDocto and TipoDocto = "
        "Docurec.TipoDocto and CodCliente = Docurec.CodCliente) As TotDespesas From DocuRec Left Join Cliente On "
        "DocuRec.CodCliente = Cliente.CodCliente Left Join Cidades On Cidades.CodCidade = Cliente.CodCidade Left "
        "Join TipoDoc On DocuRec.TipoDocto = TipoDoc.TipoDocto Left Join CadSegm On CadSegm.CodSegmento = "
        "Cliente.CodSegmento Where DocuRec.Dt_Vencimento BetWeen :ParDataIni And :ParDataFim "
        "And DocuRec.Codcliente = Cliente.CodCliente ");
    // p grows in step with the placeholders, in the order they appear in the text.
    QVariantList p{DataParam(f.DataIni), DataParam(f.DataFim)};
    if (!f.CodCliente.isEmpty()) {
        sql += QStringLiteral("And (Cliente.CodCliente = :PClienteInic) ");
        p << f.CodCliente;
    }
    if (!f.Bairro.isEmpty()) {
        sql += QStringLiteral("And (Cliente.Bairro = :PBairro) ");
        p << f.Bairro;
    }
    if (!f.CodClasCli.isEmpty()) {
        sql += QStringLiteral("And Cliente.CodClasCli = :PCodClasCli ");
        p << f.CodClasCli;
    }
    // The branch range and the situations 1, 3 and 5 always apply, so both branch bounds are bound
    // even when empty, unlike in FAbreCheques.
    sql += QStringLiteral("And (Docurec.CodEmpresa >= :CodEmpresa1) And (Docurec.CodEmpresa <= :CodEmpresa2) "
                          "And (Docurec.Situacao = '1' Or Docurec.Situacao = '3' Or Docurec.Situacao = '5') ");
    p << f.CodEmpresa1 << f.CodEmpresa2;
    // Each left-out type gets its own placeholder, named by its place: {2, "DP"} adds "And
    // (DocuRec.TipoDocto <> :PTipo2)" and binds DP.
    for (const auto& [i, tipo] : f.TiposFora) {
        sql += QStringLiteral("And (DocuRec.TipoDocto <> :PTipo%1) ").arg(i);
        p << tipo;
    }
    // The seller filters the document, while city and segment filter the customer; each is skipped
    // when blank.
    for (const auto& [valor, clausula] : {std::pair{f.CodVendedor, "And DocuRec.CodVendedor = :PCodVendedor "},
                                          std::pair{f.CodCidade, "And Cliente.CodCidade = :PCodCidade "},
                                          std::pair{f.CodSegmento, "And Cliente.CodSegmento = :PCodSegmento "}})
        if (!valor.isEmpty()) {
            sql += QString::fromLatin1(clausula);
            p << valor;
        }
    return FAbreRelatorio(m_con, sql, p);
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasVcCli::FAbreCheques(const TFiltroVcCli& f) const
{
    // Takes cheques with Lancado 'N' or ChDevolvido 'S', entered within the period; the inner join
    // keeps only cheques whose customer row exists.
    QString ch = QStringLiteral(
        "select Preterc.CodEmpresa, Preterc.Dt_Entrada, Preterc.VlrCheque, Preterc.CodBanco, Preterc.CodAgen, "
        "Preterc.Conta, Preterc.NumCheque, Preterc.Historico, Preterc.CodCliente, Preterc.Sacado, "
        "Preterc.Telefone, Preterc.Dt_Emissao, Cliente.Nome from preterc inner join Cliente on (Cliente.CodCliente "
        "= Preterc.CodCliente) where ((Preterc.Lancado = 'N') or (Preterc.ChDevolvido = 'S')) and "
        "Preterc.Dt_Entrada >= :DtIni and Preterc.Dt_Entrada <= :DtFim ");
    QVariantList pc{DataParam(f.DataIni), DataParam(f.DataFim)};
    // A blank client or branch bound drops its clause, so an empty lower or upper branch leaves
    // that side of the range open.
    for (const auto& [valor, clausula] : {std::pair{f.CodCliente, "and Preterc.CodCliente = :PCliente "},
                                          std::pair{f.CodEmpresa1, "and Preterc.CodEmpresa >= :PEmpresa1 "},
                                          std::pair{f.CodEmpresa2, "and Preterc.CodEmpresa <= :PEmpresa2 "}})
        if (!valor.isEmpty()) {
            ch += QString::fromLatin1(clausula);
            pc << valor;
        }
    return FAbreRelatorio(m_con, ch, pc);
}

// ---- The print --------------------------------------------------------------

int TConsultasVcCli::FDecimaisValorRelatorio() const
{
    // QString::toInt yields 0 for an empty or non-numeric text.
    return FPrimeiroTexto(m_con, QStringLiteral("select first 1 DECIMAISVALORESRELATORIOS from PARAREC")).toInt();
}

int TConsultasVcCli::FDecimaisQtdeNota() const
{
    return FPrimeiroTexto(m_con, QStringLiteral("select first 1 DECIMAISQTDEDIGNF from PARATLM")).toInt();
}

bool TConsultasVcCli::FSomaTarifa() const
{
    // Only "S" counts as true.
    return FPrimeiroTexto(m_con, QStringLiteral("select first 1 SOMATARIFA from PARAREC")) == QLatin1String("S");
}

bool TConsultasVcCli::FSegundoNumeroPdv() const
{
    return Entidades::ParaFat::PedirSegNumPdv(m_con) == QLatin1String("S");
}

QHash<QString, QString> TConsultasVcCli::FCarteiras() const
{
    QHash<QString, QString> carteiras;
    // A wallet code read twice keeps the last value, because QHash::insert replaces it.
    auto c = FAbreRelatorio(m_con, QStringLiteral("select CODCART, CONSIDERAREC from CARTEIR"), {});
    for (; !c->Eof(); c->Next())
        carteiras.insert(c->FieldByName(QStringLiteral("CODCART")).AsString(),
                         c->FieldByName(QStringLiteral("CONSIDERAREC")).AsString());
    return carteiras;
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasVcCli::FAbreItensPedido(const QString& codEmpresa,
                                                                      const QString& numDocOrig) const
{
    // numDocOrig is split into the order type, its first two characters, and the order code, the
    // next eight characters at most: "PV00001234" binds PV and 00001234.
    return FAbreRelatorio(m_con,
                          QStringLiteral("Select Produto.CodProd, Produto.Descricao, PedidoI.Quantidade, "
                                         "PedidoI.DescontoVlr, PedidoI.PrecoUnit, PedidoI.TotalRateado As VlrTotal "
                                         "From PedidoI Inner Join Produto On PedidoI.CodProd = Produto.CodProd Where "
                                         "PedidoI.CodEmpresa = :PCodEmpresa And PedidoI.TipoPedido = :PTipoPedido And "
                                         "PedidoI.CodPedido = :PCodPedido"),
                          {codEmpresa, numDocOrig.left(2), numDocOrig.mid(2, 8)});
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasVcCli::FAbreContatos(const QString& codCliente) const
{
    // The contacts come back ordered by Contato.
    return FAbreRelatorio(m_con,
                          QStringLiteral("SELECT Contato, Telefone FROM ClienteContatos WHERE "
                                         "ClienteContatos.CodCliente = :PCliente ORDER BY Contato"),
                          {codCliente});
}

QString TConsultasVcCli::FPedidoCliente(const QString& codEmpresa, const QString& numDocOrig) const
{
    // Uses the same split of numDocOrig as FAbreItensPedido, so both methods read the same order.
    return FPrimeiroTexto(m_con,
                          QStringLiteral("SELECT PEDIDOCLIENTE FROM PEDIDOC WHERE (CODEMPRESA = :P1) AND (TIPOPEDIDO = :P2) AND "
                                         "(CODPEDIDO = :P3)"),
                          {codEmpresa, numDocOrig.left(2), numDocOrig.mid(2, 8)});
}
