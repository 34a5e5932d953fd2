/*
 * Moves the sales screen's header fields (TCamposVendaPdv) to and from the other forms a
 * point-of-sale sale takes: a saved order or a budget loaded into the fields, the save record, the
 * requisition and closing data handed on, the profitability closing, and the date receivables
 * start from. Most functions only copy and trim. FDadosFechamentoPdv also changes the sale, fixing
 * its discount percentage and replacing its total, so its result depends on whether it has already
 * run. FLinhasPedidoPdv feeds the item lines to both the requisition and the closing.
 */
#include "sales/pos/CamposVendaPdv.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/GravaVendaPdv.h"
#include "sales/pos/OrcamentoVendaPdv.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/RegrasTelaPdv.h"
#include "sales/pos/VendaPdv.h"

using namespace pdv;

namespace {
// Only an exact "S" means yes; "s" or " S" do not.
bool SimCamposPdv(const QString& v) { return v == QLatin1String("S"); }
QString DataCamposPdv(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

TCamposVendaPdv FCamposPedidoGravadoPdv(const TPedidoGravadoPdv& cab, const QString& pedido)
{
    TCamposVendaPdv c;
    // The order number is zero-filled to 10 places. Dates that are not set become empty text.
    c.CodPedido = ZeroEsquerda(pedido, 10);
    c.CodTVenda = cab.CodTVenda;
    c.CodOper = cab.CodOper;
    c.DataPedido = cab.DataPedido;
    c.CodPrazo = cab.CodPrazo;
    c.CodCliente = cab.CodCliente;
    c.CodVendedor = cab.CodVendedor;
    c.Comissao = cab.Comissao;
    c.CodCliente2 = cab.CodCliente2;
    c.CodTranspt = cab.CodTranspt;
    c.CodVendedor2 = cab.CodVendedor2;
    c.PedidoCliente = cab.PedidoCliente;
    c.DataEntrega = cab.DataEntrega.isValid() ? DataCamposPdv(cab.DataEntrega) : QString();
    c.Observacao = cab.Observacao;
    c.Comissao2 = cab.Comissao2;
    c.CodProfissional = cab.CodProf;
    c.DataVenPos = cab.DataPosPago.isValid() ? DataCamposPdv(cab.DataPosPago) : QString();
    c.NroOcCliente = cab.OcCliente;
    return c;
}

TCamposVendaPdv FCamposOrcamentoPdv(TConexao* conexao, const TCabecalhoOrcamentoPdv& cab, const QString& numero,
                                    bool usaVendedor2, const QDate& movimento)
{
    TCamposVendaPdv c;
    // Unlike a saved order, the budget's number is kept as given, and the order date is the
    // movement day.
    c.CodPedido = numero;
    c.CodCliente = cab.Cliente;
    c.CodPrazo = cab.Prazo;
    c.CodVendedor = cab.Vendedor;
    if (usaVendedor2)
        c.CodVendedor2 = cab.Vendedor2;
    c.CodTVenda = cab.TipoVenda;
    c.CodTranspt = cab.Transportadora;
    c.Observacao = cab.Observacao;
    // The commission comes from the salesman's register only when the budget names one; otherwise
    // it stays empty.
    if (!cab.Vendedor.isEmpty())
        c.Comissao = FComissaoVendedorPdv(conexao, cab.Vendedor);
    c.DataPedido = movimento;
    return c;
}

void PPreencheCabecalhoGravacaoPdv(TVendaPdvGravacao& g, const TCamposVendaPdv& c, TParametrosPdv& par,
                                   bool faturandoAgora, int tipoEncerramento)
{
    const TLoginContext& sessao = LoginContext();
    g.CodEmpresa = sessao.CodEmpresa;
    g.NumeracaoAutomatica = SimCamposPdv(par.Fat(QStringLiteral("NUMERARPDVAUTO")));
    g.CodPedido = c.CodPedido;
    g.CodCliente = c.CodCliente.trimmed();
    g.CodPrazo = c.CodPrazo.trimmed();
    g.CodVendedor = c.CodVendedor.trimmed();
    g.CodVendedor2 = c.CodVendedor2.trimmed();
    g.CodTVenda = c.CodTVenda.trimmed();
    g.CodTranspt = c.CodTranspt.trimmed();
    g.CodCliente2 = c.CodCliente2.trimmed();
    g.PedidoCliente = c.PedidoCliente.trimmed();
    if (c.ProfissionalVisivel)
        g.CodProf = c.CodProfissional.trimmed();
    // Only the first three lines are kept, each cut to 60 characters, so a four-line observation
    // loses its last line.
    const QStringList obs = c.Observacao.split(QLatin1Char('\n'));
    for (int i = 0; i < 3 && i < obs.size(); ++i)
        g.Observacao[i] = obs[i].left(60);
    g.Comissao = TVendaPdv::LeNumero(c.Comissao);
    g.Comissao2 = TVendaPdv::LeNumero(c.Comissao2);
    g.DataPedido = c.DataPedido;
    // A hidden or unparsable delivery date becomes an invalid QDate; an empty post-paid date does
    // too.
    g.DataEntrega = c.DataEntregaVisivel ? QDate::fromString(c.DataEntrega, QStringLiteral("dd/MM/yyyy")) : QDate();
    g.DataPosPago = QDate::fromString(c.DataVenPos, QStringLiteral("dd/MM/yyyy"));
    g.FaturandoAgora = faturandoAgora;
    g.TipoEncerramento = tipoEncerramento;
    // The closing form writes the sale's integration rows itself, but not
    // those of the stock movements this save writes.
    g.IntegraEstoque = sessao.UsarInteg && SimCamposPdv(par.Int(QStringLiteral("IMPPDVNAOFISCAL")));
    // Closing kind 2 keeps the stock integration but switches off the sale's.
    g.IntegraVenda = tipoEncerramento != 2 && g.IntegraEstoque;
    g.Usuario = sessao.Usuario;
    g.Turno = sessao.CodTurno;
    g.Controle = sessao.ControleTurno;
    g.DataMovimento = sessao.DataMovimentoData();
}

QVector<TLinhaPedidoPdv> FLinhasPedidoPdv(const TVendaPdv& v)
{
    QVector<TLinhaPedidoPdv> linhas;
    for (const TLinhaPdv& l : v.Linhas) {
        // Rows without a product code are left out.
        if (l[ColCodigo].trimmed().isEmpty())
            continue;
        // The total is recomputed as quantity times price: 2 at 10.50 gives 21, in FmtPreco's
        // format.
        const QString total = v.FmtPreco(TVendaPdv::LeNumero(l[ColQtde]) * TVendaPdv::LeNumero(l[ColPreco]));
        linhas << TLinhaPedidoPdv{l[ColCodigo].trimmed(), l[ColDescricao].trimmed(), l[ColUnd].trimmed(),
                                  l[ColGrade].trimmed(),  l[ColQtde].trimmed(),      l[ColPreco].trimmed(),
                                  total,                  l[ColRef].trimmed()};
    }
    return linhas;
}

TDadosRequisicaoPdv FDadosRequisicaoPdv(TVendaPdv& v, const TCamposVendaPdv& c)
{
    TDadosRequisicaoPdv r;
    r.CodTVenda = c.CodTVenda.trimmed();
    r.NomeTVenda = c.NomeTVenda.trimmed();
    r.CodVendedor = c.CodVendedor.trimmed();
    r.NomeVendedor = c.NomeVendedor.trimmed();
    r.DataPedido = c.DataPedidoTexto.trimmed();
    r.CodCliente = c.CodCliente.trimmed();
    r.NomeCliente = c.NomeCliente.trimmed();
    r.ValorPedido = c.TotalGeral.trimmed();
    r.DescontoValor = v.DescontoVlr;
    // Both discounts are summed, for example a sale-type discount of 5 plus 3 typed gives 8.
    r.DescontoPerc = v.FDescontoTipoVenda() + v.DescontoPerc;
    r.Linhas = FLinhasPedidoPdv(v);
    return r;
}

TDadosFechamentoPdv FDadosFechamentoPdv(TVendaPdv& v, const TCamposVendaPdv& c)
{
    // The sale is changed here. With items of 100, a discount of 5% and freight of 10 at a 2%
    // increase: the discount is 5.00, the total 95 + 10 + 0.2 = 105.2, and dados.TotalGeral 110.2.
    // TotalGeral is replaced by that net total, so a second call would discount the net value
    // again.
    v.PercDescontoVenda = v.FDesconto();
    const double itens = v.TotalGeral;
    const double desconto = ArredondaCasas(2, itens * v.PercDescontoVenda / 100);
    double total = itens - desconto;
    if (!v.NaoInsereFrete)
        total += v.Frete + v.FTaxaAumentoPreco() * v.Frete / 100;
    v.TotalGeral = total;
    TDadosFechamentoPdv dados;
    dados.TotalVenda = total;
    dados.TotalGeral = total + desconto;
    dados.Desconto = desconto;
    dados.CodCliente = c.CodCliente.trimmed();
    dados.MostraCliente = c.NomeCliente;
    dados.CodPrazo = c.CodPrazo.trimmed();
    dados.Observacao = c.Observacao;
    // The sale type is sent only when its field is visible, and the delivery date likewise.
    dados.CodTVenda = c.TipoVendaVisivel ? c.CodTVenda.trimmed() : QString();
    dados.Opcao = v.Opcao;
    dados.CodPedido = c.CodPedido.trimmed();
    dados.CodOper = v.Cab.CodOper.trimmed();
    dados.Frete = v.NaoInsereFrete ? 0 : v.Frete;
    if (c.DataEntregaVisivel)
        dados.DataEntrega = QDate::fromString(c.DataEntrega.trimmed(), QStringLiteral("dd/MM/yyyy"));
    dados.CodVendedor = c.CodVendedor.trimmed();
    dados.NomeVendedor = c.NomeVendedor.trimmed();
    dados.DataPedido = c.DataPedidoTexto.trimmed();
    dados.Linhas = FLinhasPedidoPdv(v);
    dados.DescontoPerc = v.PercDescontoVenda;
    dados.PercComissao = TVendaPdv::LeNumero(c.Comissao);
    for (const TLinhaPdv& l : v.Linhas)
        if (!l[ColCodigo].trimmed().isEmpty())
            dados.Itens << qMakePair(l[ColCodigo].trimmed(), TVendaPdv::LeNumero(l[ColQtde]));
    return dados;
}

TFechamentoRentabilidadePdv FFechamentoRentabilidadePdv(TParametrosPdv& par, const TCamposVendaPdv& c,
                                                        const TPagamentosRentabilidadePdv& p, double troca)
{
    TFechamentoRentabilidadePdv f;
    f.Base = FDataReceberPdv(par, c);
    f.DataPedido = c.DataPedido;
    f.Vendedor = c.CodVendedor.trimmed();
    f.Prazo = c.CodPrazo.trimmed();
    f.Comissao = TVendaPdv::LeNumero(c.Comissao);
    // The exchange value is taken off the payments' discount.
    f.Desconto = p.Desconto - troca;
    f.TotalVenda = p.TotalVenda;
    f.Tabelas = p.Tabelas;
    return f;
}

QDate FDataReceberPdv(TParametrosPdv& par, const TCamposVendaPdv& c)
{
    QDate data = c.DataPedido;
    const QDate entrega = QDate::fromString(c.DataEntrega.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // The delivery date replaces the order date only when the parameter is "S" and the text
    // parses. GERARRECDATAFATURA is checked afterwards, so it overrides both with the movement
    // day.
    if (SimCamposPdv(par.Tlm(QStringLiteral("GERARRECDATAENTREGA"))) && entrega.isValid())
        data = entrega;
    if (SimCamposPdv(par.Tlm(QStringLiteral("GERARRECDATAFATURA"))))
        data = LoginContext().DataMovimentoData();
    // When no valid date remains, today's date is used.
    return data.isValid() ? data : QDate::currentDate();
}
