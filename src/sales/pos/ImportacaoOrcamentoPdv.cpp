/*
 * Applies the database rules for importing a quote (ORCCABE/ORCITEM) into the point of sale and
 * prepares its items. FConfereOrcamento is the main check: it reads the quote header, applies
 * refusals in a fixed order and, once the quote is available, fills what the user sees. It then
 * applies optional stock, loose-product and cost checks, each switched on by a flag read through
 * Param. m_modo, set at construction, changes which orders count as a prior import and whether the
 * PDV-number check runs. PCarregaItens fills a caller's memory table with kit components first and
 * ordinary items after, merging lines of the same product and grade. Two free functions search
 * quotes and format them for a list.
 */
#include "sales/pos/ImportacaoOrcamentoPdv.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/MemTable.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/Filial.h"

#include <QDateTime>
#include <QHash>
#include <QList>

namespace {

const QString kSimOrcamento = QStringLiteral("S");

struct TConsulta {
    // Parameters are bound by position, so each value list below must follow the order in which
    // the :names appear in its SQL. A name used twice is written as two names (:E and :E2) with
    // two values.
    explicit TConsulta(TConexao* c, const QString& sql, const QVariantList& p = {}) : q(c)
    {
        q.SQL().SetText(sql);
        for (int i = 0; i < p.size(); ++i)
            q.Params().Items(i).SetValue(p[i]);
        q.Open();
    }
    // Str trims the text and Num reads the field as a float; both look the column up by name in
    // the current row.
    QString Str(const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); }
    double Num(const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); }
    TQueryBdeDbExpress q;
};

QString ColunaPrecoKit(int precoKit)
{
    // A PRECOKIT of 2, 3 or 4 selects PRECO2, PRECO3 or PRECO4. Any other value, including the 0
    // that toInt gives for an empty parameter, selects PRECO. The result is spliced into SQL, so
    // only these four literals can reach the query.
    return precoKit == 2 ? QStringLiteral("PRECO2") : precoKit == 3 ? QStringLiteral("PRECO3")
                                                    : precoKit == 4 ? QStringLiteral("PRECO4")
                                                                    : QStringLiteral("PRECO");
}

// Rounds to 2 decimal places. Every quantity, price and total written to the item table goes
// through it.
double Arred(double v) { return ArredondaCasas(2, v); }

} // namespace

TImportacaoOrcamentoPdv::TImportacaoOrcamentoPdv(TConexao* conexao, int modo) : m_conexao(conexao), m_modo(modo) {}

QString TImportacaoOrcamentoPdv::Param(const QString& tabela, const QString& coluna) const
{
    // Column names come from this file only; a column the table lacks reads empty.
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("select * from ") + tabela);
    q.Open();
    if (q.IsEmpty())
        return QString();
    TField* f = q.FindField(coluna);
    return f ? f->AsString().trimmed() : QString();
}

QVector<QPair<QString, QString>> TImportacaoOrcamentoPdv::FFiliais() const
{
    QVector<QPair<QString, QString>> r;
    TConsulta f(m_conexao, Entidades::Filial::SqlCodEmpresaNomeEmpresaOrdemNomeEmpresa());
    for (; !f.q.Eof(); f.q.Next())
        r.push_back({f.Str("CODEMPRESA"), f.Str("NOMEEMPRESA")});
    return r;
}

bool TImportacaoOrcamentoPdv::FEmpresaCadastrada(const QString& empresa) const
{
    TConsulta f(m_conexao, QStringLiteral("select CODEMPRESA from FILIAIS where CODEMPRESA = :E"), {empresa});
    return !f.q.IsEmpty();
}

bool TImportacaoOrcamentoPdv::FOrcamentoDisponivel(const QString& empresa, const QString& orcamento) const
{
    // Mode 2 looks only for a stock transfer whose document is "OR" followed by the quote number,
    // so quote 123 is taken when document OR123 exists.
    if (m_modo == 2) {
        TConsulta t(m_conexao, QStringLiteral("select first 1 DOCUMENTO from TRANSFESTOQUE where DOCUMENTO = :D"),
                    {QStringLiteral("OR") + orcamento});
        return t.q.IsEmpty();
    }
    TConsulta p(m_conexao, QStringLiteral("select TIPOPEDIDO from PEDIDOC where CODEMPRESAORC = :E and CODORC = :O"),
                {empresa, orcamento});
    // No order refers to the quote, so it is still free.
    if (p.q.IsEmpty())
        return true;
    // Unless PERMITEORCNFPDV is "S", any order that refers to the quote blocks it.
    if (Param(QStringLiteral("PARANF"), QStringLiteral("PERMITEORCNFPDV")) != kSimOrcamento)
        return false;
    // With the flag set, only an order of this mode's own type blocks. In mode 0 a quote already
    // used by a type 51 order can still be imported, but not one with a type 55 order.
    const QString proprio = m_modo == 0 ? QStringLiteral("55") : QStringLiteral("51");
    for (; !p.q.Eof(); p.q.Next())
        if (p.Str("TIPOPEDIDO") == proprio)
            return false;
    return true;
}

double TImportacaoOrcamentoPdv::FEstoqueKit(const QString& kit) const
{
    // Stock comes from the logged-in branch and grade 0000. The left join makes a component with
    // no COMPPROD row count as 0 stock.
    TConsulta k(m_conexao,
                QStringLiteral("select k.CODPROD, k.QUANTIDADE, coalesce(c.ESTOQUE, 0) as ESTOQUE, p.TIPOPROD "
                               "from KITPADRAO k left join COMPPROD c on c.CODEMPRESA = :E and c.CODPROD = k.CODPROD "
                               "and c.CODGRADE = '0000' left join PRODUTO p on p.CODPROD = k.CODPROD "
                               "where k.CODKIT = :K"),
                {LoginContext().CodEmpresa, kit});
    // Sentinel above any real ratio. It is only returned after at least one component lowered it,
    // because contou guards the result.
    double minimo = 9.9e100;
    bool contou = false;
    for (; !k.q.Eof(); k.q.Next()) {
        const double qt = k.Num("QUANTIDADE");
        // Components with no positive quantity, with TIPOPROD "S" or with a code starting with P
        // do not limit the kit.
        if (qt <= 0 || k.Str("TIPOPROD") == kSimOrcamento || k.Str("CODPROD").startsWith(QLatin1Char('P')))
            continue;
        // The kit count is the smallest stock/quantity ratio, not rounded. Components with 4 and
        // 10 in stock needing 2 and 5 each give min(2, 2) = 2, and 5 in stock needing 2 gives 2.5.
        minimo = std::min(minimo, k.Num("ESTOQUE") / qt);
        contou = true;
    }
    // A kit with no counted component yields 0, so any positive need for it is reported as lacking
    // stock.
    return contou ? minimo : 0;
}

QStringList TImportacaoOrcamentoPdv::FProdutosSemEstoque(const QString& empresa, const QString& orcamento,
                                                         QStringList* avisos) const
{
    // Only lines whose product has a COMPPROD row in the quote's branch with the same grade are
    // considered. Other lines are never tested.
    TConsulta i(m_conexao,
                QStringLiteral("select i.CODPROD, i.CODGRADE, i.QUANTIDADE, p.TIPOPROD, p.CODPRODBAIXA, p.FATORCONVBAIXA, "
                               "p.MULTDIVBAIXA, (select first 1 k.CODKIT from KITPADRAO k where k.CODKIT = i.CODPROD) as "
                               "EHKIT from ORCITEM i join PRODUTO p on p.CODPROD = i.CODPROD where i.CODEMPRESA = :E and "
                               "i.CODORC = :O and exists (select 1 from COMPPROD c where c.CODEMPRESA = :E2 and c.CODPROD = "
                               "i.CODPROD and c.CODGRADE = i.CODGRADE)"),
                {empresa, orcamento, empresa});
    struct Necessidade {
        QString codigo, grade;
        bool kit = false;
        double quantidade = 0;
    };
    QList<Necessidade> lista;
    // Merges needs by code, grade and kit flag, so two lines of the same product add up before
    // they are compared with stock.
    auto soma = [&lista](const QString& codigo, const QString& grade, bool kit, double qt) {
        for (Necessidade& n : lista)
            if (n.codigo == codigo && n.grade == grade && n.kit == kit) {
                n.quantidade += qt;
                return;
            }
        lista.append({codigo, grade, kit, qt});
    };
    for (; !i.q.Eof(); i.q.Next()) {
        const QString cod = i.Str("CODPROD"), grade = i.Str("CODGRADE");
        const double qt = i.Num("QUANTIDADE");
        // A product that is a kit code is kept whole and later measured with FEstoqueKit rather
        // than with its own stock.
        if (!i.Str("EHKIT").isEmpty()) {
            soma(cod, grade, true, qt);
            continue;
        }
        const QString baixa = i.Str("CODPRODBAIXA");
        if (!baixa.isEmpty()) {
            const double fator = i.Num("FATORCONVBAIXA");
            // With no conversion factor the line is recorded at quantity 0 under the main product,
            // so it can never fail the check. Only the warning reaches the user.
            if (fator == 0) {
                if (avisos)
                    avisos->append(QStringLiteral("ATENÇÃO: você colocou um produto para dar baixa em outro, mas,\rnão "
                                                  "informou o fator de conversão. O sistema dará a baixa no produto "
                                                  "PRINCIPAL."));
                soma(cod, grade, false, 0);
                continue;
            }
            const QString md = i.Str("MULTDIVBAIXA");
            // The need moves to the product that takes the stock. Three units with factor 12 give
            // 36 when MULTDIVBAIXA is "M" and 0.25 when it is "D". Any other letter gives 0.
            soma(baixa, grade, false, md == QLatin1String("M") ? qt * fator : md == QLatin1String("D") ? qt / fator : 0);
            continue;
        }
        // Codes starting with S or P, and products with TIPOPROD "S", need no stock.
        if (cod.startsWith(QLatin1Char('S')) || cod.startsWith(QLatin1Char('P')) || i.Str("TIPOPROD") == kSimOrcamento)
            continue;
        soma(cod, grade, false, qt);
    }
    // The stock of every product tested, read at once from the quote's lines.
    const bool transito = Param(QStringLiteral("PARATLM"), QStringLiteral("ESTOQUEEMTRANSITO")) == kSimOrcamento;
    // An empty USARESERVA counts as using reservations, because only "N" turns the deduction off.
    const bool reserva = Param(QStringLiteral("PARAFAT"), QStringLiteral("USARESERVA")) != QLatin1String("N");
    QHash<QString, double> disponiveis;
    {
        TConsulta c(m_conexao,
                    QStringLiteral("select distinct c.CODPROD, c.CODGRADE, c.ESTOQUE, c.ESTOQUEDISPONIVEL, c.QUANTBLOQUEADA, "
                                   "(select sum(r.QUANTIDADE) from RESERVASI r join RESERVASC rc on rc.CODEMPRESA = "
                                   "r.CODEMPRESA and rc.CODRESERVA = r.CODRESERVA where rc.CODORC = :O2 and r.CODPROD = "
                                   "c.CODPROD and r.CODGRADE = c.CODGRADE) as PROPRIO from ORCITEM i join PRODUTO p on "
                                   "p.CODPROD = i.CODPROD join COMPPROD c on c.CODEMPRESA = :Atual and c.CODPROD = "
                                   "coalesce(nullif(trim(p.CODPRODBAIXA), ''), i.CODPROD) and c.CODGRADE = i.CODGRADE "
                                   "where i.CODEMPRESA = :E and i.CODORC = :O"),
                    {orcamento, LoginContext().CodEmpresa, empresa, orcamento});
        for (; !c.q.Eof(); c.q.Next()) {
            double d = 0;
            if (transito)
                d = c.Num("ESTOQUEDISPONIVEL");
            else
                d = c.Num("ESTOQUE") -
                    (reserva ? c.Num("QUANTBLOQUEADA") - (orcamento.trimmed().isEmpty() ? 0 : c.Num("PROPRIO")) : 0);
            // Keyed "code;grade", the same key the comparison below builds.
            disponiveis.insert(c.Str("CODPROD") + QLatin1Char(';') + c.Str("CODGRADE"), d);
        }
    }
    QStringList faltam;
    for (const Necessidade& n : lista) {
        const double disponivel =
            n.kit ? FEstoqueKit(n.codigo) : disponiveis.value(n.codigo + QLatin1Char(';') + n.grade, 0);
        // The small tolerance keeps float noise from failing an exact match. Each code is listed
        // once, even when several grades lack stock.
        if (n.quantidade > disponivel + 1e-9 && !faltam.contains(n.codigo))
            faltam << n.codigo;
    }
    return faltam;
}

TConferenciaOrcamentoPdv TImportacaoOrcamentoPdv::FConfereOrcamento(const QString& empresa, const QString& orc) const
{
    TConferenciaOrcamentoPdv r;
    // recusa returns r as filled so far, with the message and the Limpa flag set. A refusal after
    // the display fields were set still carries them, with Mostrar true.
    auto recusa = [&r](const QString& msg, bool limpa) {
        r.Mensagem = msg;
        r.Limpa = limpa;
        return r;
    };
    TConsulta c(m_conexao,
                QStringLiteral("select o.*, c.CLIBLOQUEADO, c.NOME as NOMECLIENTE from ORCCABE o join CLIENTE c on "
                               "c.CODCLIENTE = o.CODCLIENTE where o.CODEMPRESA = :E and o.CODORC = :O"),
                {empresa, orc});
    if (c.q.IsEmpty())
        return recusa(QStringLiteral("Orçamento não localizado!"), false);
    if (c.Str("CANCELADO") == kSimOrcamento)
        return recusa(QStringLiteral("Orçamento cancelado. Não será possível importar!"), false);
    const QString feed = c.Str("CODIGOFEED");
    // With IMPORTAORCAMENTOFAT on, a quote without CODIGOFEED is refused.
    if (Param(QStringLiteral("PARATLM"), QStringLiteral("IMPORTAORCAMENTOFAT")) == kSimOrcamento && feed.isEmpty())
        return recusa(QStringLiteral("Não é possível importar um orçamento não faturado. Passe-o na \r       rotina DUNACS -> "
                                     "CAIXA DE RECEBIMENTOS SIMPLES."),
                      false);
    if (c.Str("VENDATROCA") == QLatin1String("T"))
        return recusa(QStringLiteral("Este orçamento é de troca, fazendo parte do orçamento de número ") +
                          c.Str("ORCVENDATROCA") + QStringLiteral(" e não pode ser importado diretamente."),
                      true);
    // The blocked-customer rule is skipped when UTILIZACODFEEDNFS is "S" or when the feed code
    // equals "0002".
    if (c.Str("CLIBLOQUEADO") == kSimOrcamento && Param(QStringLiteral("PARATLM"), QStringLiteral("UTILIZACODFEEDNFS")) != kSimOrcamento &&
        feed != QLatin1String("0002")) {
        bool restrito = false;
        // Both payment terms are checked. An empty term, or one not in CONDPAG, is skipped. Any
        // term with TIPOVENDA other than "0" or "3" that is not a convênio makes the quote
        // restricted.
        for (const char* campo : {"CODPRAZO", "CODPRAZO2"}) {
            const QString prazo = c.Str(campo);
            if (prazo.isEmpty())
                continue;
            TConsulta p(m_conexao, QStringLiteral("select TIPOVENDA, UTILIZACONVENIO from CONDPAG where CODPRAZO = :P"),
                        {prazo});
            if (p.q.IsEmpty())
                continue;
            const QString tipo = p.Str("TIPOVENDA");
            if (tipo != QLatin1String("0") && tipo != QLatin1String("3") && p.Str("UTILIZACONVENIO") != kSimOrcamento)
                restrito = true;
        }
        if (restrito)
            return recusa(QStringLiteral("Não é possível importar orçamentos para clientes bloqueados cujo prazo de "
                                         "pagamento \rseja diferente de à vista, financeira ou convênio."),
                          true);
    }
    // The check is skipped only when NUMPDVIGUALORC is not "S" and NUMERARPDVAUTO is "S".
    // Otherwise a type 55 order in the logged-in branch whose number equals the quote's number
    // blocks the import.
    if (m_modo == 0 && !(Param(QStringLiteral("PARAFAT"), QStringLiteral("NUMPDVIGUALORC")) != kSimOrcamento &&
                         Param(QStringLiteral("PARAFAT"), QStringLiteral("NUMERARPDVAUTO")) == kSimOrcamento)) {
        TConsulta p(m_conexao,
                    QStringLiteral("select first 1 CODPEDIDO from PEDIDOC where CODEMPRESA = :E and CODPEDIDO = :O and "
                                   "TIPOPEDIDO = '55'"),
                    {LoginContext().CodEmpresa, orc});
        if (!p.q.IsEmpty())
            return recusa(QStringLiteral("Este orçamento não poderá ser importado!\rO PDV está configurado para \"o número "
                                         "do PDV ser igual ao do orçamento\",\re já existe um PDV com este número."),
                          false);
    }
    // The import-history test runs after the header rules, so those messages take precedence over
    // "already imported".
    if (!FOrcamentoDisponivel(empresa, orc))
        return recusa(QStringLiteral("Este orçamento já foi importado!"), true);
    // What the user sees of the quote.
    r.Mostrar = true;
    r.NomeCliente = c.Str("NOMECLIENTE");
    r.Data = c.q.FieldByName(QStringLiteral("DATAORCAMENTO")).Value().toDate();
    r.Total = c.Num("TOTALORCAMENTO");
    {
        const QString prazo = c.Str("CODPRAZO");
        TConsulta p(m_conexao, Entidades::CondicaoPagamento::SqlDescricaoPorCodPrazo(), {prazo});
        // Shown as "code description", or just the code when CONDPAG has no such term.
        r.Prazo = prazo + (p.q.IsEmpty() ? QString() : QStringLiteral(" ") + p.Str("DESCRICAO"));
        TConsulta n(m_conexao, QStringLiteral("select count(*) as N from ORCITEM where CODEMPRESA = :E and CODORC = :O"),
                    {empresa, orc});
        // Counts the lines of ORCITEM, not quantities.
        r.Itens = int(n.Num("N"));
        TConsulta g(m_conexao,
                    QStringLiteral("select distinct g.DESCRICAO from ORCITEM i join PRODUTO p on p.CODPROD = i.CODPROD "
                                   "join GRUPROD g on g.CODGRUPO = p.CODGRUPO where i.CODEMPRESA = :E and i.CODORC = :O "
                                   "and p.CODGRUPO <> ''"),
                    {empresa, orc});
        for (; !g.q.Eof(); g.q.Next())
            r.Grupos += g.Str("DESCRICAO") + QLatin1Char(';');
    }
    if (Param(QStringLiteral("PARAFAT"), QStringLiteral("BLOQIMPORCINV")) == kSimOrcamento) {
        // Warnings from the stock pass are stored in r.Avisos, which is returned whether the quote
        // passes or is refused.
        const QStringList faltam = FProdutosSemEstoque(empresa, orc, &r.Avisos);
        if (!faltam.isEmpty())
            return recusa(QStringLiteral("Este orçamento não pode ser importado, pois os seguintes produtos não possuem "
                                         "estoque suficiente:\r") +
                              faltam.join(QStringLiteral(", ")) + QLatin1Char('.'),
                          true);
    }
    if (Param(QStringLiteral("PARAPDV"), QStringLiteral("BLOQUEIAPRODUTOSAVULSOS")) == kSimOrcamento) {
        TConsulta a(m_conexao, QStringLiteral("select CODPROD from ORCITEM where CODEMPRESA = :E and CODORC = :O"),
                    {empresa, orc});
        for (; !a.q.Eof(); a.q.Next()) {
            const QString cod = a.Str("CODPROD");
            // A product is loose when its code is empty or does not start with a digit. The first
            // such line refuses the quote.
            if (cod.isEmpty() || !cod.at(0).isDigit())
                return recusa(QStringLiteral("Este orçamento possui produtos avulsos e não será importado."), false);
        }
    }
    if (Param(QStringLiteral("PARAPDV"), QStringLiteral("BLOQUEIAITENSSEMCUSTO")) == kSimOrcamento) {
        // A product counts as costless if it has no COMPPROD row at all, or any row with zero or
        // null cost, in any branch. Every such line is listed, one per row.
        TConsulta s(m_conexao,
                    QStringLiteral("select i.CODPROD, p.DESCRICAO from ORCITEM i left join PRODUTO p on p.CODPROD = "
                                   "i.CODPROD where i.CODEMPRESA = :E and i.CODORC = :O and (not exists (select 1 from "
                                   "COMPPROD c where c.CODPROD = i.CODPROD) or exists (select 1 from COMPPROD c where "
                                   "c.CODPROD = i.CODPROD and coalesce(c.PRECOCUSTO, 0) = 0))"),
                    {empresa, orc});
        QString linhas;
        for (; !s.q.Eof(); s.q.Next())
            linhas += s.Str("CODPROD") + QStringLiteral(" - ") + s.Str("DESCRICAO") + QLatin1Char('\r');
        if (!linhas.isEmpty())
            return recusa(QStringLiteral("O orçamento não será importado porque os seguintes produtos não possuem preço de "
                                         "custo cadastrado.\r") +
                              linhas,
                          false);
    }
    return r;
}

bool TImportacaoOrcamentoPdv::FUsaDav(const QString& empresa) const
{
    TConsulta e(m_conexao,
                QStringLiteral("select IMPORTAORCAMENTO, IMPORTAPEDIDO from PARAMECF where CODEMPRESA = :E"), {empresa});
    // True when the branch's PARAMECF row has either import flag set to "S". A branch without a
    // row gives false.
    return !e.q.IsEmpty() && (e.Str("IMPORTAORCAMENTO") == kSimOrcamento || e.Str("IMPORTAPEDIDO") == kSimOrcamento);
}

bool TImportacaoOrcamentoPdv::FValidaItens() const
{
    return Param(QStringLiteral("PARAPDV"), QStringLiteral("VALIDAITENSORCAMENTO")) == kSimOrcamento;
}

bool TImportacaoOrcamentoPdv::FCarregaComponentes() const
{
    return Param(QStringLiteral("PARAFAT"), QStringLiteral("USAKIT")) == kSimOrcamento &&
           Param(QStringLiteral("PARANF"), QStringLiteral("IMPORTCOMPITENS")) == kSimOrcamento;
}

QString TImportacaoOrcamentoPdv::FProximoPedido() const
{
    TConsulta m(m_conexao,
                QStringLiteral("select max(CODPEDIDO) as MAXIMO from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '51'"),
                {LoginContext().CodEmpresa});
    // The highest type 51 order code in the logged-in branch plus one, padded to 8 characters by
    // ZeroEsquerda. With no orders, the empty maximum reads as 0, so the result is 1 padded.
    return ZeroEsquerda(QString::number(m.Str("MAXIMO").toLongLong() + 1), 8);
}

void TImportacaoOrcamentoPdv::PCarregaComponentesKit(TMemTable& t, const QString& orcamento) const
{
    const int precoKit = Param(QStringLiteral("PARAORC"), QStringLiteral("PRECOKIT")).toInt();
    // Components are read for the quote in the logged-in branch and priced from the column chosen
    // by PRECOKIT. The TIPOPRECO of each new row records that setting.
    TConsulta k(m_conexao,
                QStringLiteral("select k.CODEMPRESA, k.CODORC, k.CODKIT, k.CODPROD, k.QUANTIDADE, p.%1 as PRECO, "
                               "p.CONTROLESERIE from ORCITENSKIT k left join PRODUTO p on p.CODPROD = k.CODPROD where "
                               "k.CODEMPRESA = :E and k.CODORC = :O order by k.CODPROD")
                    .arg(ColunaPrecoKit(precoKit)),
                {LoginContext().CodEmpresa, orcamento});
    for (; !k.q.Eof(); k.q.Next()) {
        const double qt = k.Num("QUANTIDADE"), preco = k.Num("PRECO");
        // Components always use grade 0000. A component already present adds its quantity and
        // total, and keeps the first PRECOUNIT it was given.
        if (t.Locate(QStringLiteral("CODEMPRESA;CODORC;CODPROD;CODGRADE"),
                     {k.Str("CODEMPRESA"), k.Str("CODORC"), k.Str("CODPROD"), QStringLiteral("0000")})) {
            t.Edit();
            t.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(Arred(t.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() + qt));
            t.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(Arred(t.FieldByName(QStringLiteral("TOTAL")).AsFloat() + preco * qt));
        } else {
            t.Append();
            t.FieldByName(QStringLiteral("CODPROD")).SetAsString(k.Str("CODPROD"));
            t.FieldByName(QStringLiteral("PRECOUNIT")).SetAsFloat(Arred(preco));
            t.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(Arred(qt));
            t.FieldByName(QStringLiteral("CODGRADE")).SetAsString(QStringLiteral("0000"));
            t.FieldByName(QStringLiteral("TIPOPRECO")).SetAsString(QString::number(precoKit));
            t.FieldByName(QStringLiteral("CODEMPRESA")).SetAsString(k.Str("CODEMPRESA"));
            t.FieldByName(QStringLiteral("CODORC")).SetAsString(k.Str("CODORC"));
            t.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(Arred(preco * qt));
            t.FieldByName(QStringLiteral("CONTROLESERIE")).SetAsString(k.Str("CONTROLESERIE"));
        }
        // Post runs after either branch, committing the edited row or the new row.
        t.Post();
    }
}

void TImportacaoOrcamentoPdv::PCarregaItens(TMemTable& t, const QString& orcamento) const
{
    const QString empresa = LoginContext().CodEmpresa;
    {
        TConsulta k(m_conexao, QStringLiteral("select first 1 CODKIT from ORCITENSKIT where CODEMPRESA = :E and CODORC = :O"),
                    {empresa, orcamento});
        // Kit components are loaded first, so the ordinary-item loop below merges into their rows
        // when a quote line is the same product with grade 0000.
        if (!k.q.IsEmpty())
            PCarregaComponentesKit(t, orcamento);
    }
    TConsulta i(m_conexao,
                QStringLiteral("select i.*, p.CONTROLESERIE as CONTROLESERIEPROD, (select first 1 CODKIT from KITPADRAO "
                               "where CODKIT = i.CODPROD) as EHKIT from ORCITEM i left join PRODUTO p on p.CODPROD = "
                               "i.CODPROD where i.CODEMPRESA = :E and i.CODORC = :O order by i.ORDEM"),
                {empresa, orcamento});
    for (; !i.q.Eof(); i.q.Next()) {
        // The kit line itself is skipped, because its components were loaded above.
        if (!i.Str("EHKIT").isEmpty())
            continue;
        const double qt = i.Num("QUANTIDADE"), preco = i.Num("PRECOUNIT");
        if (t.Locate(QStringLiteral("CODEMPRESA;CODORC;CODPROD;CODGRADE"),
                     {i.Str("CODEMPRESA"), i.Str("CODORC"), i.Str("CODPROD"), i.Str("CODGRADE")})) {
            t.Edit();
            const double novaQt = t.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() + qt;
            const double total = t.FieldByName(QStringLiteral("TOTAL")).AsFloat();
            t.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(Arred(novaQt));
            // When the price differs, PRECOUNIT becomes the weighted average. Two units at 10.00
            // (total 20) plus three at 15.00 give (45 + 20) / 5 = 13.00, with a total of 65.
            if (Arred(preco) != Arred(t.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat()))
                t.FieldByName(QStringLiteral("PRECOUNIT")).SetAsFloat(Arred((qt * preco + total) / novaQt));
            t.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(Arred(total + qt * preco));
        } else {
            t.Append();
            // Text fields are copied as read, trimmed by Str. ORDEM and the computed TOTAL are set
            // separately below.
            for (const char* c : {"CODPROD", "CODGRADE", "TIPOPRECO", "CODEMPRESA", "CODORC", "DATAHORA", "USUARIO",
                                  "PENDENTE", "ENTREGUE", "SEPARADO"})
                t.FieldByName(QString::fromLatin1(c)).SetAsString(i.Str(c));
            for (const char* c : {"PRECOUNIT", "QUANTIDADE", "DESCONTOVLR", "PRECOCUSTO", "QUANTIDADEENTREGUE",
                                  "COMPRIMENTO", "LARGURA"})
                t.FieldByName(QString::fromLatin1(c)).SetAsFloat(Arred(i.Num(c)));
            t.FieldByName(QStringLiteral("ORDEM")).SetValue(int(i.Num("ORDEM")));
            t.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(Arred(preco * qt));
            t.FieldByName(QStringLiteral("CONTROLESERIE")).SetAsString(i.Str("CONTROLESERIEPROD"));
        }
        t.Post();
    }
}

QVector<TOrcamentoPesquisadoPdv> FPesquisaOrcamentosPdv(TConexao* conexao, const QDate& ini, const QDate& fim,
                                                        const QString& cliente, const QString& empresa)
{
    // Only quotes without CODIGOFEED are listed. Optional filters add their own placeholders, and
    // those are bound only when they were added to the SQL.
    QString sql = QStringLiteral("select o.CODORC, o.DATAORCAMENTO, o.TOTALORCAMENTO, o.CONTATO, o.VENDATROCA, c.NOME from "
                                 "ORCCABE o join CLIENTE c on c.CODCLIENTE = o.CODCLIENTE where o.DATAORCAMENTO >= :PIni and "
                                 "o.DATAORCAMENTO < :PFim and (o.CODIGOFEED is null or o.CODIGOFEED = '')");
    if (!cliente.isEmpty())
        sql += QStringLiteral(" and o.CODCLIENTE = :PCliente");
    if (!empresa.isEmpty())
        sql += QStringLiteral(" and o.CODEMPRESA = :PEmpresa");
    // Ordered by code, highest first.
    sql += QStringLiteral(" order by o.CODORC desc");
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PIni")).SetValue(QDateTime(ini, QTime(0, 0)));
    // The end bound is midnight after fim, compared with <, so the whole last day is included.
    q.ParamByName(QStringLiteral("PFim")).SetValue(QDateTime(fim.addDays(1), QTime(0, 0)));
    if (!cliente.isEmpty())
        q.ParamByName(QStringLiteral("PCliente")).SetAsString(cliente);
    if (!empresa.isEmpty())
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
    q.Open();
    QVector<TOrcamentoPesquisadoPdv> r;
    for (; !q.Eof(); q.Next())
        r.push_back({q.FieldByName(QStringLiteral("CODORC")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("CONTATO")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("DATAORCAMENTO")).Value().toDate(),
                     q.FieldByName(QStringLiteral("TOTALORCAMENTO")).AsFloat(),
                     q.FieldByName(QStringLiteral("VENDATROCA")).AsString() == QLatin1String("T")});
    return r;
}

QList<QStringList> FLinhasOrcamentosPesquisadosPdv(const QVector<TOrcamentoPesquisadoPdv>& orcamentos)
{
    // Trade-in quotes are left out. The first column is left empty, and the total uses Brazilian
    // formatting, so 1234.5 shows as "1.234,50".
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QList<QStringList> linhas;
    for (const TOrcamentoPesquisadoPdv& o : orcamentos)
        if (!o.Troca)
            linhas.append({QString(), o.CodOrc, o.Data.toString(QStringLiteral("dd/MM/yyyy")), br.toString(o.Total, 'f', 2),
                           o.NomeCliente, o.Contato});
    return linhas;
}
