// The sale's line logic: the lines a quote or a reservation brings into the
// sale, and a quote's lines replayed with its kits, discounts and exchange.
#include "sales/pos/VendaPdv.h"
#include "sales/pos/VendaPdvComum.h"

#include "sales/items/balanca/EtiquetaBalanca.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/CreditoClientePdv.h"
#include "sales/pos/OrcamentoVendaPdv.h"
#include "sales/pos/ParametrosPdv.h"

#include "core/EstoqueMvGeral.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/RegrasEstoque.h"
#include "core/consultas/ConsultasCadastros.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/ErrosBanco.h"
#include "core/Excecoes.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/pesquisa/LocalizaProduto.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

using namespace pdv;

// ---- Quote lines -----------------------------------------------------------

bool TVendaPdv::FReprocessaItemOrcamento(const QString& codProd, const QString& codGrade, double quantidade,
                                         const QString& tipoPreco, double precoUnit, double descontoVlr, double taxaAumento)
{
    // Trailing blank lines are cut down to one, and a blank line is added if the last one holds a
    // product. The item therefore always goes into the single blank last row r.
    while (Linhas.size() > 1 && Linhas.last()[ColCodigo].trimmed().isEmpty() &&
           Linhas[Linhas.size() - 2][ColCodigo].trimmed().isEmpty())
        Linhas.removeLast();
    if (!Linhas.last()[ColCodigo].trimmed().isEmpty())
        Linhas.append(TLinhaPdv());
    const int r = Linhas.size() - 1;
    ItemRecusado = false;
    // An item counts as refused if the refusal flag was raised, row r is gone, or its code cell
    // was cleared by the key handling.
    auto recusada = [this, r] { return ItemRecusado || Linhas.size() <= r || Linhas[r][ColCodigo].trimmed().isEmpty(); };
    Linha = r;
    Coluna = ColCodigo;
    Atual()[ColCodigo] = codProd;
    TeclaEnter();
    if (recusada())
        return false;
    Linha = r;
    // The cursor moves to the grade column only for products that need a grade. Then the quote's
    // grade is typed and confirmed.
    if (Coluna == ColGrade) {
        Atual()[ColGrade] = codGrade;
        TeclaEnter();
        if (recusada())
            return false;
        Linha = r;
    }
    Atual()[ColQtde] = FmtQuant(quantidade);
    Atual().TipoPreco = tipoPreco;
    // Unless IMPORTAORCPRECOATUAL is "S", the quote's net price is marked up by the rate. For
    // example, 50.00 less 5.00 at 10% gives 49.50. Otherwise the product's current price is filled
    // in.
    if (!Sim(m_par.Pdv(QStringLiteral("IMPORTAORCPRECOATUAL"))))
        Atual()[ColPreco] = FmtPreco((precoUnit - descontoVlr) * (1 + taxaAumento / 100));
    else
        PPreenchePreco();
    Coluna = ColQtde;
    TeclaEnter();
    if (recusada())
        return false;
    // If confirming the quantity left the cursor on an editable price, a second Enter confirms
    // that price too.
    if (Linha == r && Coluna == ColPreco && FPrecoEditavel(codProd))
        TeclaEnter();
    return !recusada();
}

bool TVendaPdv::FCarregaItemReserva(const QString& codProd, const QString& codGrade, double quantidade, double preco)
{
    // The guard's destructor clears CarregandoReserva on every return path, including the early
    // ones.
    CarregandoReserva = true;
    EstoqueRecusado = false;
    struct TFim {
        TVendaPdv* v;
        ~TFim() { v->CarregandoReserva = false; }
    } fim{this};
    while (Linhas.size() > 1 && Linhas.last()[ColCodigo].trimmed().isEmpty() &&
           Linhas[Linhas.size() - 2][ColCodigo].trimmed().isEmpty())
        Linhas.removeLast();
    if (!Linhas.last()[ColCodigo].trimmed().isEmpty())
        Linhas.append(TLinhaPdv());
    const int r = Linhas.size() - 1;
    // Unlike the quote replay, only a stock refusal (EstoqueRecusado) or a lost or cleared row
    // counts as a refusal here.
    auto recusada = [this, r] { return EstoqueRecusado || Linhas.size() <= r || Linhas[r][ColCodigo].trimmed().isEmpty(); };
    Linha = r;
    Coluna = ColCodigo;
    Atual()[ColCodigo] = codProd;
    TeclaEnter();
    if (recusada())
        return false;
    Linha = r;
    if (Coluna == ColGrade) {
        Atual()[ColGrade] = codGrade;
        TeclaEnter();
        if (recusada())
            return false;
        Linha = r;
    }
    Atual()[ColQtde] = FmtQuant(quantidade);
    // The reserved price stays in the cell; it is confirmed (and checked)
    // only when this user may change prices.
    if (preco > 0)
        Atual()[ColPreco] = FmtPreco(preco);
    Coluna = ColQtde;
    TeclaEnter();
    // Refused in Qtde: the cursor stays there.
    if (recusada() || (Linha == r && Coluna == ColQtde))
        return false;
    if (Linha == r && Coluna == ColPreco && FPrecoEditavel(codProd))
        TeclaEnter();
    return !recusada();
}

// ---- A quote's lines replayed ----------------------------------------------

TVendaPdv::TReplayOrcamento TVendaPdv::FReplayItensOrcamento(const QString& empresa, const QString& orcamento,
                                                             double taxaAumento,
                                                             const std::function<void(int ordem)>& marcaLinha)
{
    TReplayOrcamento r;
    // The lines' look-ups share one transaction instead of one each.
    TTransacao leituras(m_conexao);
    const auto itens = FAbreItensOrcamentoPdv(m_conexao, empresa, orcamento);
    TQueryBdeDbExpress& it = *itens;
    const bool formaPag = Sim(m_par.Tlm(QStringLiteral("PDVIMPORTAFORMAPAGORC")));
    const bool bloqueiaSemEstoque = Sim(m_par.Fat(QStringLiteral("BLOQIMPORCINV")));
    // Kits from an earlier sale are cleared so that only this quote's kits apply.
    Opcao = TOpcao::Inclusao;
    KitsVenda.clear();
    // Refused items are told one by one unless the refusals are listed at the end.
    ImportandoOrcamento = true;
    ExibeMensagensItem = !formaPag && !bloqueiaSemEstoque;
    // The guard restores the import flags on every way out of the loop.
    struct TFim {
        TVendaPdv* v;
        ~TFim()
        {
            v->ImportandoOrcamento = false;
            v->ExibeMensagensItem = true;
            v->ItemRecusado = false;
        }
    } fim{this};
    // marcaLinha gets each line's position before it is replayed, and once more with the line
    // count at the end. For example, three lines give 0, 1, 2, then 3.
    int ordem = 0;
    for (it.First(); !it.Eof(); it.Next(), ++ordem) {
        if (marcaLinha)
            marcaLinha(ordem);
        const QString prod = it.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        // A product missing from the register is warned about and skipped, with no line added.
        if (!FProdutoCadastradoPdv(m_conexao, prod)) {
            MsgAviso(QStringLiteral("Consta um produto no orçamento e este não está no cadastro de produtos."));
            continue;
        }
        // The kit's components are stored before the item is typed, so they are in place while its
        // line is processed.
        PCarregaKitOrcamento(prod, orcamento, it.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), empresa);
        EstoqueRecusado = false;
        const bool ok = FReprocessaItemOrcamento(
            prod, it.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed(),
            it.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), it.FieldByName(QStringLiteral("TIPOPRECO")).AsString().trimmed(),
            it.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat(), it.FieldByName(QStringLiteral("DESCONTOVLR")).AsFloat(),
            taxaAumento);
        if (!ok) {
            // A refused item's line is emptied. With PDVIMPORTAFORMAPAGORC on, every refused
            // product is listed; it is listed for stock only when BLOQIMPORCINV is on and a
            // refusal flag was raised.
            const bool semEstoque = EstoqueRecusado || ItemRecusado;
            Linhas.last().Limpa();
            if (formaPag)
                r.RecusadosForma << QStringLiteral(" - ") + prod;
            if (semEstoque && bloqueiaSemEstoque)
                r.RecusadosEstoque << QStringLiteral(" - ") + prod;
        }
    }
    it.Close();
    // The shared transaction is confirmed only after all lines have been read.
    leituras.Confirma();
    if (marcaLinha)
        marcaLinha(ordem);
    return r;
}

void TVendaPdv::PCarregaKitOrcamento(const QString& produto, const QString& orcamento, double quantidade,
                                     const QString& empresa)
{
    // The components as the quote kept them, per one kit.
    QVector<TComponenteKitPdv> componentes;
    for (const TComponenteOrcamentoPdv& k : FComponentesKitOrcamentoPdv(m_conexao, empresa, orcamento, produto)) {
        TComponenteKitPdv c;
        c.CodProd = k.CodProd;
        c.CodGrade = k.CodGrade.isEmpty() ? QStringLiteral("0000") : k.CodGrade;
        // Quotes store component totals, so they are divided by the kit quantity. For example, 6
        // units over 3 kits gives 2 per kit; a kit quantity of 0 gives 0.
        c.Quantidade = quantidade != 0 ? k.Quantidade / quantidade : 0;
        c.Preco = k.PrecoUnit;
        componentes << c;
    }
    // A product with no components leaves KitsVenda unchanged.
    if (!componentes.isEmpty())
        KitsVenda[produto] = componentes;
}

void TVendaPdv::PAplicaDescontosOrcamento(double descPromocao, double descontoVlr, double descontoPerc)
{
    // Discounts are zeroed and recomputed before the quote's own discounts are applied, and those
    // are applied only to a positive total.
    DescontoPerc = 0;
    DescontoVlr = 0;
    DescPromocaoOrc = 0;
    FDesconto();
    if (TotalGeral > 0)
        PAssumeDescontosOrcamento(descPromocao, descontoVlr, descontoPerc, FDescontoTipoVenda());
    PCalculaTotalGeral();
}

TDadosTroca TVendaPdv::FTrocaDoOrcamento(const QString& empresa, const QString& orcTroca) const
{
    TDadosTroca d;
    const auto itens = FAbreItensOrcamentoPdv(m_conexao, empresa, orcTroca);
    TQueryBdeDbExpress& it = *itens;
    // An empty quote returns the default exchange data, with no lines.
    if (it.IsEmpty())
        return d;
    double valor = 0;
    // Lines beyond MaxLinhas are ignored, and each unit price is net of its line discount.
    for (it.First(); !it.Eof() && d.Linhas.size() < TDadosTroca::MaxLinhas; it.Next()) {
        TLinhaTroca l;
        l.CodProd = it.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        l.Quantidade = it.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        l.PrecoUnit = it.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat() - it.FieldByName(QStringLiteral("DESCONTOVLR")).AsFloat();
        valor += l.PrecoUnit * l.Quantidade;
        d.Linhas << l;
    }
    const auto cabecalho = FAbreCabecalhoOrcamentoPdv(m_conexao, empresa, orcTroca);
    TQueryBdeDbExpress& cab = *cabecalho;
    const double perc = cab.IsEmpty() ? 0 : cab.FieldByName(QStringLiteral("DESCONTOPERC")).AsFloat();
    const double desc = cab.IsEmpty() ? 0 : cab.FieldByName(QStringLiteral("DESCONTOVALOR")).AsFloat();
    if (perc != 0 || desc != 0) {
        // The header's percentage and value discounts are merged into one factor over the total.
        // For example, a total of 200 with 5% and 10.00 gives (10 + 10) / 200 = 0.10. Each price
        // is then cut by 10%, and the value becomes 180. With no value discount, or a zero total,
        // only the percentage counts.
        const double fator = valor != 0 && desc != 0 ? (perc * valor / 100 + desc) / valor : perc / 100;
        valor = 0;
        for (TLinhaTroca& l : d.Linhas) {
            l.PrecoUnit = l.PrecoUnit * (1 - fator);
            valor += l.PrecoUnit * l.Quantidade;
        }
    }
    d.Valor = valor;
    return d;
}
