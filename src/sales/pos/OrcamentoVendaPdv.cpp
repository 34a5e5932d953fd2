/*
 * Reads a stored quote (its header, items, promotional gifts, kit components and service fee)
 * through parameterized queries, and decides whether it may be imported into the sales screen. The
 * header reader returns a plain struct; the Abre functions return open queries that the caller
 * owns and walks through. FConfereOrcamentoManual compares the lines typed on screen with the
 * quote's items, and FChecaImportacaoOrcamentoPdv applies the import refusals in a fixed order,
 * with an overload that builds its input from a header and the login's company.
 */
#include "sales/pos/OrcamentoVendaPdv.h"

#include "core/LoginContext.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/ParametrosPdv.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/db/Query.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Orcamento.h"

#include <cmath>

// Items come in ORDEM order with trimmed codes; the parameters are set by position, company first
// and then quote.
QVector<TItemOrcamentoPdv> FItensOrcamentoPdv(TConexao* c, const QString& empresa, const QString& orcamento)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select CODPROD, QUANTIDADE, PRECOUNIT from ORCITEM where CODEMPRESA = :E and CODORC = :O "
                                   "order by ORDEM"));
    q.Params().Items(0).SetValue(empresa);
    q.Params().Items(1).SetValue(orcamento);
    q.Open();
    QVector<TItemOrcamentoPdv> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                     q.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat()});
    return r;
}

// Each gift is joined to its promotion to get the product the promotion belongs to; there is no
// ORDER BY, so the order is the database's.
QVector<TBrindeOrcamentoPdv> FBrindesOrcamentoPdv(TConexao* c, const QString& empresa, const QString& orcamento)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select ORCITEMPROMOCAO.CODPROD, ORCITEMPROMOCAO.QUANTIDADE, ORCITEMPROMOCAO.PRECOUNIT, "
                                   "PROMOCAO.CODPROD as CODPRODORIGINAL from ORCITEMPROMOCAO inner join PROMOCAO on "
                                   "PROMOCAO.CODPROMOCAO = ORCITEMPROMOCAO.CODPROMOCAO where ORCITEMPROMOCAO.CODEMPRESA = :E "
                                   "and ORCITEMPROMOCAO.CODORC = :O"));
    q.Params().Items(0).SetValue(empresa);
    q.Params().Items(1).SetValue(orcamento);
    q.Open();
    QVector<TBrindeOrcamentoPdv> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("CODPRODORIGINAL")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                     q.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat()});
    return r;
}

// The caller owns the returned open query and must keep it alive while reading its fields.
std::unique_ptr<TQueryBdeDbExpress> FAbreCabecalhoOrcamentoPdv(TConexao* c, const QString& empresa, const QString& orcamento)
{
    auto q = std::make_unique<TQueryBdeDbExpress>(c);
    q->SQL().SetText(Entidades::Orcamento::SqlLinhaPorCodEmpresaCodOrcNomeado());
    q->ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
    q->ParamByName(QStringLiteral("PCodOrc")).SetAsString(orcamento);
    q->Open();
    return q;
}

TCabecalhoOrcamentoPdv FCabecalhoOrcamentoPdv(TConexao* conexao, const QString& empresa, const QString& orcamento)
{
    const auto q = FAbreCabecalhoOrcamentoPdv(conexao, empresa, orcamento);
    TCabecalhoOrcamentoPdv c;
    // With no header row, the struct is returned as default-constructed, without Encontrado being
    // set here.
    if (q->IsEmpty())
        return c;
    const auto t = [&q](const char* campo) { return q->FieldByName(QLatin1String(campo)).AsString().trimmed(); };
    const auto n = [&q](const char* campo) { return q->FieldByName(QLatin1String(campo)).AsFloat(); };
    c.Encontrado = true;
    c.Cliente = t("CODCLIENTE");
    c.Vendedor = t("CODVENDEDOR");
    c.Vendedor2 = t("CODVENDEDOR2");
    c.Prazo = t("CODPRAZO");
    // The sale type is padded to 4 digits with zeros, e.g. "12" becomes "0012"; an empty value
    // stays empty rather than becoming all zeros.
    c.TipoVenda = t("CODTIPOVENDA").isEmpty() ? QString() : FCompletaEsquerda(t("CODTIPOVENDA"), 4, QLatin1Char('0'));
    c.Transportadora = t("CODTRANSPT");
    c.Observacao = t("OBSERVACAO");
    c.CodLocal = t("CODLOCAL01");
    c.OrcVendaTroca = t("ORCVENDATROCA");
    // Only an exact "S" counts as true.
    c.GeraReserva = t("GERARESERVA") == QLatin1String("S");
    c.Frete = n("FRETE");
    c.QtdFrete = n("QTDFRETE01");
    c.Total = n("TOTALORCAMENTO");
    // DESCPROMOCAO is read only when the result has that column; otherwise it is 0.
    c.DescPromocao = q->DataSet()->FindField(QStringLiteral("DESCPROMOCAO")) ? n("DESCPROMOCAO") : 0;
    c.DescontoValor = n("DESCONTOVALOR");
    c.DescontoPerc = n("DESCONTOPERC");
    c.DataEntrega = q->FieldByName(QStringLiteral("DATAENTREGA")).AsDate();
    return c;
}

QStringList FAvisosCabecalhoOrcamentoPdv(const TCabecalhoOrcamentoPdv& orcamento, const QString& vendedor,
                                         const QString& prazo)
{
    QStringList avisos;
    // Each warning is given only when both sides are non-empty and differ.
    if (!vendedor.trimmed().isEmpty() && !orcamento.Vendedor.isEmpty() && vendedor.trimmed() != orcamento.Vendedor)
        avisos << QStringLiteral("O vendedor do orçamento é diferente do vendedor que você já informou.\rO sistema irá "
                                 "considerá o vendedor do orçamento.");
    // The screen's term is padded to 3 digits before comparing, so "7" against the quote's "007"
    // gives no warning.
    if (!prazo.trimmed().isEmpty() && !orcamento.Prazo.isEmpty() &&
        FCompletaEsquerda(prazo.trimmed(), 3, QLatin1Char('0')) != orcamento.Prazo)
        avisos << QStringLiteral("O prazo do orçamento é diferente do prazo que você já informou!\rO sistema irá "
                                 "considerá o prazo do orçamento.");
    return avisos;
}

// Selects every column, ordered by ORDEM and then by CODPROD.
std::unique_ptr<TQueryBdeDbExpress> FAbreItensOrcamentoPdv(TConexao* c, const QString& empresa, const QString& orcamento)
{
    auto q = std::make_unique<TQueryBdeDbExpress>(c);
    q->SQL().SetText(QStringLiteral("select * from ORCITEM where CODEMPRESA = :PCodEmpresa and CODORC = :PCodOrc order by "
                                    "ORDEM, CODPROD"));
    q->ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
    q->ParamByName(QStringLiteral("PCodOrc")).SetAsString(orcamento);
    q->Open();
    return q;
}

QVector<TComponenteOrcamentoPdv> FComponentesKitOrcamentoPdv(TConexao* c, const QString& empresa, const QString& orcamento,
                                                             const QString& codKit)
{
    TQueryBdeDbExpress k(c);
    k.SQL().SetText(QStringLiteral("select CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT from ORCITENSKIT where CODEMPRESA = "
                                   ":PCodEmpresa and CODORC = :PCodOrc and CODKIT = :PCodKit order by CODPROD, CODGRADE"));
    k.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
    k.ParamByName(QStringLiteral("PCodOrc")).SetAsString(orcamento);
    k.ParamByName(QStringLiteral("PCodKit")).SetAsString(codKit);
    k.Open();
    QVector<TComponenteOrcamentoPdv> r;
    for (k.First(); !k.Eof(); k.Next())
        r.push_back({k.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                     k.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed(),
                     k.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                     k.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat()});
    return r;
}

double FTaxaServicoOrcamentoPdv(TConexao* c, const QString& empresa, const QString& orcamento)
{
    // A blank quote number returns 0 without querying; otherwise the first value of the query is
    // read as a double.
    if (orcamento.trimmed().isEmpty())
        return 0;
    return FPrimeiroValor(c, QStringLiteral("select TAXASERVICO from ORCCABE where CODEMPRESA = :P1 and CODORC = :P2"),
                          {empresa, orcamento})
        .toDouble();
}

// Returns the first divergence found. A missing or repeated product sets the second member to
// true, while a quantity, price or extra-line divergence sets it to false; an empty quote returns
// the empty result at once.
TDivergenciaOrcamentoPdv FConfereOrcamentoManual(const QVector<TItemOrcamentoPdv>& orcamento,
                                                 const QVector<TLinhaConferenciaPdv>& linhas)
{
    if (orcamento.isEmpty())
        return {};
    // Prices are compared in rounded cents, so 10.004 and 9.996 both give 1000 and match;
    // quantities are compared exactly.
    const auto centavos = [](double v) { return std::llround(v * 100); };
    for (const TItemOrcamentoPdv& i : orcamento) {
        const TLinhaConferenciaPdv* achada = nullptr;
        int vezes = 0;
        for (const TLinhaConferenciaPdv& l : linhas)
            if (l.CodProd == i.CodProd) {
                if (!achada)
                    achada = &l;
                ++vezes;
            }
        if (!achada)
            return {QStringLiteral("O produto ") + i.CodProd + QStringLiteral(" não se encontra neste PDV."), true};
        if (vezes > 1)
            return {QStringLiteral("O produto ") + i.CodProd + QStringLiteral(" não pode ser informado mais de uma vez."), true};
        if (achada->Quantidade != i.Quantidade)
            return {QStringLiteral("A quantidade digitada para o produto ") + i.CodProd +
                        QStringLiteral(" no PDV, e a informada no orçamento são diferentes."),
                    false};
        if (centavos(achada->PrecoUnit) != centavos(i.PrecoUnit))
            return {QStringLiteral("O preço digitado para o produto ") + i.CodProd +
                        QStringLiteral(" no PDV, e o informado no orçamento são diferentes."),
                    false};
    }
    // Second pass: any screen line whose product is not in the quote is a divergence.
    for (const TLinhaConferenciaPdv& l : linhas) {
        bool noOrcamento = false;
        for (const TItemOrcamentoPdv& i : orcamento)
            noOrcamento = noOrcamento || i.CodProd == l.CodProd;
        if (!noOrcamento)
            return {QStringLiteral("O produto ") + l.CodProd +
                        QStringLiteral(" não se encontra no orçamento que esta sendo importado."),
                    false};
    }
    return {};
}

TChecagemImportacaoOrcamentoPdv FChecaImportacaoOrcamentoPdv(TConexao* c, const TParametrosPdv& par,
                                                             const TOrcamentoImportadoPdv& o, bool tipoVendaVisivel)
{
    TChecagemImportacaoOrcamentoPdv r;
    // Marks the refusal and returns a copy of r holding the message.
    const auto recusa = [&r](const QString& mensagem) {
        r.Recusa = true;
        r.Mensagem = mensagem;
        return r;
    };
    // A quote without a client sets SemCliente rather than Recusa, and no other check runs.
    if (o.Cliente.isEmpty()) {
        r.SemCliente = true;
        r.Mensagem = QStringLiteral("O orçamento que você deseja importar não é de um cliente cadastrado!\rVocê terá que "
                                    "colocar uma código de cliente no orçamento\rantes de fazer a importação.");
        return r;
    }
    if (!o.Vendedor.isEmpty() && !FVendedorPdv(c, o.Vendedor).Encontrado)
        return recusa(QStringLiteral("O vendedor do orçamento importado está ligado a uma empresa diferente da\rempresa que "
                                     "está importando. Esta operação não é permitida."));
    const auto sim = [](const QString& valor) { return valor == QLatin1String("S"); };
    if (sim(par.Tlm(QStringLiteral("VALIDACABEC"))) && tipoVendaVisivel && o.TipoVenda.isEmpty())
        return recusa(QStringLiteral("O PDV está configurado para \"Validar campos cabeçalho\" e o tipo de venda do orçamento "
                                     "está em branco. Não será possível importar o orçamento.\r\r* DICA: O parâmetro "
                                     "\"Validar campos cabeçalho\" deve ser desmarcado\rou o tipo de venda do orçamento deve "
                                     "ser informado, para que este orçamento seja importado."));
    if (o.GeraReserva && !o.DaMesmaEmpresa)
        return recusa(QStringLiteral("Este orçamento gerou reserva e origina-se de outra filial, não será possível importar este "
                                     "orçamento.\rO PDV só importará um orçamento que gerou reserva na mesma filial em que o "
                                     "orçamento foi criado."));
    // The client's sale type is queried even when the check below is switched off.
    const QString tvCliente = FTipoVendaClientePdv(c, o.Cliente);
    if (tipoVendaVisivel && sim(par.Fat(QStringLiteral("INFTVENDA"))) &&
        sim(par.Pdv(QStringLiteral("BLOQTPVENDACLIENTE"))) && !tvCliente.isEmpty() && tvCliente != o.TipoVenda)
        return recusa(QStringLiteral("O PDV está configurado para \"Bloquear tipo de venda importado do cliente\"\re o tipo "
                                     "de venda do cliente está diferente do tipo de venda do orçamento.\rNão será possível "
                                     "importar o orçamento."));
    return r;
}

TChecagemImportacaoOrcamentoPdv FChecaImportacaoOrcamentoPdv(TConexao* conexao, const TParametrosPdv& par,
                                                             const TCabecalhoOrcamentoPdv& cabecalho,
                                                             const QString& empresaOrcamento, bool tipoVendaVisivel)
{
    TOrcamentoImportadoPdv orcamento;
    orcamento.Cliente = cabecalho.Cliente;
    orcamento.Vendedor = cabecalho.Vendedor;
    orcamento.TipoVenda = cabecalho.TipoVenda;
    orcamento.GeraReserva = cabecalho.GeraReserva;
    // The quote counts as the same company's when its company equals the logged-in company.
    orcamento.DaMesmaEmpresa = empresaOrcamento == LoginContext().CodEmpresa;
    return FChecaImportacaoOrcamentoPdv(conexao, par, orcamento, tipoVendaVisivel);
}
