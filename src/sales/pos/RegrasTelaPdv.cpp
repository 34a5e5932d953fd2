/*
 * Holds the sales screen's rules that need no widgets: whether the screen may open or act, the
 * texts the user is refused or warned with, and the changes imports and the discount dialog make
 * to a TVendaPdv. Parameters come from TParametrosPdv and count as on only when exactly "S"; the
 * day checked is the login's movement date. Refusals come back as TRecusaTelaPdv or plain strings,
 * empty when the action may go on, for the caller to show; PCarregaItensReservaPdv alone warns the
 * user itself.
 */
#include "sales/pos/RegrasTelaPdv.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "sales/pos/CamposVendaPdv.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "core/Mensagens.h"
#include "sales/pos/OrcamentoVendaPdv.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/ReservasPdv.h"
#include "sales/pos/VendaPdv.h"

#include <QStringList>
#include <cmath>

namespace {
// Only the exact uppercase "S" counts; "s" or " S" read as off.
bool SimRegrasTelaPdv(const QString& v) { return v == QLatin1String("S"); }
} // namespace

QDate FDiaMovimentoPdv()
{
    const QDate mov = LoginContext().DataMovimentoData();
    // Without a valid movement date in the login the system date is used.
    return mov.isValid() ? mov : QDate::currentDate();
}

QString FAvisoOperacaoPadraoPdv(TConexao* conexao, const QString& operacao)
{
    // Three checks in order: no operation set, operation not found, and a type other than 2, 3 or
    // 4 (compared trimmed, as text); each gives its own warning.
    if (operacao.isEmpty())
        return QStringLiteral("ATENÇÃO: operação padrão não informada! O sistema poderá não se \rcomportar adequadamente se "
                              "esta configuração não for feita no botão\r<CONFIGURAR> nesta mesma tela. Dúvidas entrar em "
                              "contato com o suporte da Kiv.");
    const QVariant tipo = FTipoOperacaoPdv(conexao, operacao);
    if (!tipo.isValid())
        return QStringLiteral("ATENÇÃO: operação padrão não encontrada! O sistema poderá não se \rcomportar "
                              "adequadamente se esta configuração não for acertada no botão\r<CONFIGURAR> nesta mesma "
                              "tela. Dúvidas entrar em contato com o suporte da Kiv");
    if (!QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}.contains(tipo.toString().trimmed()))
        return QStringLiteral("ATENÇÃO: a operação padrão não corresponde a uma operação de \rvenda, revenda ou "
                              "serviço!\rO sistema poderá não se comportar adequadamente se esta configuração\rnão for "
                              "acertada no botão <CONFIGURAR> nesta mesma tela. \rDúvidas entrar em contato com o "
                              "suporte da Kiv");
    return QString();
}

TRecusaTelaPdv FRecusaCaixaUsuarioPdv(TConexao* conexao, TParametrosPdv& par)
{
    if (!SimRegrasTelaPdv(par.Fat(QStringLiteral("USAABERTURACAIXA"))))
        return {};
    // The count is taken for the user, the company and the movement date; none sets the second
    // member of the refusal, more than one leaves it at its default.
    const int caixas = FCaixasAbertosPdv(conexao, LoginContext().Usuario, FDiaMovimentoPdv(), LoginContext().CodEmpresa);
    if (caixas == 0)
        return {QStringLiteral("Caixa não aberto para esse usuário."), true};
    if (caixas > 1)
        return {QStringLiteral("Existe mais de um caixa aberto nesta data para esse operador. \rApenas um caixa deve "
                               "estar aberto para o operador.")};
    return {};
}

TRecusaTelaPdv FRecusaCheckoutFechadoPdv(TConexao* conexao, TParametrosPdv& par)
{
    // The closed-checkout lookup runs only when FINANCEIROSEMCAIXACHECKOUT is on.
    if (SimRegrasTelaPdv(par.Pdv(QStringLiteral("FINANCEIROSEMCAIXACHECKOUT"))) &&
        FCheckoutFechadoPdv(conexao, LoginContext().CodEmpresa, FDiaMovimentoPdv()))
        return {QStringLiteral("Já existe um caixa fechado para esta data.\rVocê não poderá incluir outro PDV sem estornar "
                               "este caixa.")};
    return {};
}

TRecusaTelaPdv FRecusaPedidoComCupomPdv(TConexao* conexao, const QString& pedido, bool altera)
{
    // The coupon lookup uses the last eight characters of the trimmed order code, so "0100012345"
    // is looked up as "00012345".
    const QString cupom = FCupomVendaPdv(conexao, LoginContext().CodEmpresa, pedido.trimmed().right(8));
    if (cupom.isEmpty())
        return {};
    return {(altera ? QStringLiteral("Pedido não pode ser alterado, pois o mesmo foi importado para o ECF gerando o cupom ")
                    : QStringLiteral("Pedido não pode ser cancelado, pois o mesmo foi importado para o ECF gerando o cupom ")) +
            cupom + QStringLiteral(".")};
}

TRecusaTelaPdv FRecusaImportaReservaPdv(TParametrosPdv& par)
{
    // A missing USARESERVA parameter and an "N" are refused with different texts; any other value,
    // blank included, lets the import go on.
    if (!par.FatTem(QStringLiteral("USARESERVA")))
        return {QStringLiteral("O Parâmetro para configurar o uso desta importação não foi criado,\rclique no botao "
                               "Configurar, para atualizá-lo.")};
    if (par.Fat(QStringLiteral("USARESERVA")) == QLatin1String("N"))
        return {QStringLiteral("O Parâmetro USAR RESERVA está configurado para não usar esta opção. E necessário "
                               "configurá-la.")};
    return {};
}

TRecusaImportaOrcamentoPdv FRecusaImportaOrcamentoPdv(TParametrosPdv& par, const QString& codPedido, bool dataValida)
{
    TRecusaImportaOrcamentoPdv r;
    const bool numeroDoOrcamento = SimRegrasTelaPdv(par.Fat(QStringLiteral("NUMPDVIGUALORC")));
    // When the order takes the quote's number neither check applies; otherwise a blank number
    // without automatic numbering asks for the number (PedeNumero), and only with a number does an
    // invalid date refuse.
    if (!numeroDoOrcamento && !SimRegrasTelaPdv(par.Fat(QStringLiteral("NUMERARPDVAUTO"))) && codPedido.trimmed().isEmpty()) {
        r.Mensagem = QStringLiteral("Seu parâmetro não está para numerar o PDV automático,\rnem para ter o número igual o do "
                                    "Orçamento.\rAntes de importar informe o Número do pedido.");
        r.PedeNumero = true;
    } else if (!numeroDoOrcamento && !dataValida) {
        r.Mensagem = QStringLiteral("Antes de importar o orçamento informe a data do pedido.");
    }
    return r;
}

bool FDescontoAcimaDoMaximoPdv(TVendaPdv& v, TParametrosPdv& par)
{
    // The quote's promotional discount does not count towards the limit.
    v.FPercentualParaMaximo(v.FDesconto(), v.VendaDeOrcamento);
    const double maximo = par.Fat(QStringLiteral("PERCMAXDESC")).toDouble();
    // A limit of 0 or below means no limit; both sides are rounded to two places, so 10.004%
    // against a 10% limit is not above it.
    return maximo > 0 && ArredondaCasas(2, v.PercDescontoVenda) > ArredondaCasas(2, maximo);
}

TSenhaCancelPdv FSenhaCancelPdv(TVendaPdv& v, TParametrosPdv& par, bool pedidoHabilitado)
{
    // A password is considered only on inclusion, or on alteration while the order field is
    // disabled; any other option asks none.
    if (v.Opcao != TOpcao::Inclusao && !(v.Opcao == TOpcao::Alteracao && !pedidoHabilitado))
        return TSenhaCancelPdv::Nenhuma;
    // A total that rounds to zero at the price's decimals asks nothing, even with
    // PEDESENHASAIDAPDV on.
    if (!SimRegrasTelaPdv(par.Tlm(QStringLiteral("PEDESENHASAIDAPDV"))) || ArredondaCasas(v.DecimaisPreco, v.TotalGeral) == 0)
        return TSenhaCancelPdv::Nenhuma;
    // TIPOSENHAAOCANCELAR 1 asks the authority password; any other value, 0 or blank included, the
    // release one.
    if (par.MPdv(QStringLiteral("TIPOSENHAAOCANCELAR")).toInt() == 1)
        return TSenhaCancelPdv::Alcada;
    return TSenhaCancelPdv::Liberacao;
}

QString FObsLiberacaoCancelPdv(const TCamposVendaPdv& c)
{
    QString obs = QStringLiteral("Cancelamento de pedido - Usuario Logado: ") + LoginContext().Usuario;
    const QList<QPair<QString, QString>> partes = {{QStringLiteral(" Tp.Venda: "), c.CodTVenda},
                                                   {QStringLiteral(" Vend: "), c.CodVendedor},
                                                   {QStringLiteral(" Cliente: "), c.CodCliente},
                                                   {QStringLiteral(" Prazo: "), c.CodPrazo}};
    // Only the filled codes are appended, each trimmed, after its label.
    for (const auto& p : partes)
        if (!p.second.trimmed().isEmpty())
            obs += p.first + p.second.trimmed();
    return obs;
}

bool FImprimeAposGravarPdv(TParametrosPdv& par, bool soGrava, bool troca)
{
    // Printing is on by default unless this is an exchange; a save-only uses IMPRIMEAPOSF10PDV
    // instead, and USAPREVENDA "S" turns it off in every case.
    bool imprime = !troca;
    if (soGrava)
        imprime = SimRegrasTelaPdv(par.Tlm(QStringLiteral("IMPRIMEAPOSF10PDV")));
    if (SimRegrasTelaPdv(par.Ecf(QStringLiteral("USAPREVENDA"))))
        imprime = false;
    return imprime;
}

bool FValorPagoCobrePdv(double pago, double total, int casas)
{
    // Both values are rounded to whole units of the last decimal before comparing: with 2 places,
    // 9.996 paid becomes 1000 and covers a total of 10.00.
    const double fator = std::pow(10.0, casas);
    return std::round(pago * fator) >= std::round(total * fator);
}

// ---- Imports ----------------------------------------------------------------

QString FComissaoVendedorPdv(TConexao* conexao, const QString& vendedor)
{
    // The vendor's commission is formatted with the "0.00" mask and trimmed.
    return FFormataValorMascara(QStringLiteral("0.00"), FVendedorPdv(conexao, vendedor).Comissao.toDouble()).trimmed();
}

TRecusaTelaPdv FRecusaReservaSemClientePdv(const TReservaPdv& reserva)
{
    // A reservation without a customer code is refused with the second member set.
    if (!reserva.CodCliente.isEmpty())
        return {};
    return {QStringLiteral("Importação Não Permitida\rA Reserva que você deseja importar não é de um cliente "
                           "cadastrado!\rVocê terá que colocar uma código de cliente na Reserva\rantes de "
                           "fazer a importação"),
            true};
}

QString FAvisoVendedorReservaPdv(const TReservaPdv& reserva, const QString& vendedor)
{
    // No warning when no vendor was typed or the trimmed one equals the reservation's code.
    if (vendedor.trimmed().isEmpty() || vendedor.trimmed() == reserva.CodVendedor)
        return QString();
    return QStringLiteral("Divergência de Valores!\rO vendedor da reserva é diferente do vendedor que você "
                          "já informou!\rO sistema irá considerá o vendedor da reserva.");
}

void PCarregaItensReservaPdv(TConexao* conexao, TVendaPdv& v, const QVector<TItemReservaPdv>& itens)
{
    for (const TItemReservaPdv& item : itens) {
        // Products missing from the register are warned about one by one and skipped; the
        // remaining items still load.
        if (!FProdutoCadastradoPdv(conexao, item.CodProd)) {
            MsgAviso(QStringLiteral("Divergencia de dados\rConsta um produto na reserva e este não está no cadastro "
                                    "de produtos."));
            continue;
        }
        // When the item cannot be loaded the last line is cleared; the total is recomputed once,
        // after all items.
        if (!v.FCarregaItemReserva(item.CodProd, item.CodGrade, item.Quantidade, item.Preco))
            v.Linhas.last().Limpa();
    }
    v.PCalculaTotalGeral();
}

TRecusaTelaPdv FRecusaTipoVendaOrcamentoPdv(TConexao* conexao, const QString& tipoVenda)
{
    // An empty sale type passes; only UsarPreco 7 refuses.
    if (tipoVenda.isEmpty() || FTipoVendaPdv(conexao, tipoVenda).UsarPreco.toInt() != 7)
        return {};
    return {QStringLiteral("Este tipo de venda está configurado para utilizar preço médio e o PDV não trata.\rNão "
                           "será permitido importar o orçamento.")};
}

QString FRecusaReplayOrcamentoPdv(const QStringList& recusadosForma, const QStringList& recusadosEstoque)
{
    // The payment-form refusal comes first: when both lists have entries only it is reported.
    if (!recusadosForma.isEmpty())
        return QStringLiteral("O PDV está configurado para importar forma pagamento do orçamento.\rHá produto(s) que não "
                              "possuem estoque suficiente ou não estão de acordo com as validações do PDV.\rPara importar "
                              "verifique no orçamento o(s) produto(s):\r") +
               recusadosForma.join(QLatin1Char('\r'));
    if (!recusadosEstoque.isEmpty())
        return QStringLiteral("O PDV está configurado para não importar orçamentos se não houver estoque.\rOs seguintes "
                              "produtos não possuem estoque suficiente:\r") +
               recusadosEstoque.join(QLatin1Char('\r')) +
               QStringLiteral("\rEste orçamento não poderá ser importado.  \r* Dica: Verifique o estoque de cada produto do "
                              "orçamento.");
    return QString();
}

void PCursorNaLinhaNovaPdv(TVendaPdv& v)
{
    // A new empty line is added only when the last one has a code, so repeated calls leave a
    // single blank line; the cursor goes to its code column.
    if (!v.Linhas.last()[pdv::ColCodigo].trimmed().isEmpty())
        v.Linhas.append(TLinhaPdv());
    v.Linha = v.Linhas.size() - 1;
    v.Coluna = pdv::ColCodigo;
}

// ---- Discounts and freight (F9) ---------------------------------------------

TDescontoFrete FDescontoFreteVendaPdv(const TVendaPdv& v)
{
    // Copies out the five fields the discount and freight dialog edits; PAplicaDescontoFretePdv
    // writes the same five back.
    return {v.CodLocal, v.Frete, v.QtdFrete, v.DescontoPerc, v.DescontoVlr};
}

void PAplicaDescontoFretePdv(TVendaPdv& v, const TDescontoFrete& d)
{
    v.CodLocal = d.CodLocal;
    v.Frete = d.Frete;
    v.QtdFrete = d.QtdFrete;
    v.DescontoPerc = d.DescontoPerc;
    v.DescontoVlr = d.DescontoVlr;
}

double FTotalSemDescontoPdv(TVendaPdv& v)
{
    // The discounts are zeroed only for the recomputation and put back after it; TotalGeral is
    // left holding the undiscounted total until the next PCalculaTotalGeral.
    const double perc = v.DescontoPerc, vlr = v.DescontoVlr;
    v.DescontoPerc = 0;
    v.DescontoVlr = 0;
    v.PCalculaTotalGeral();
    const double total = v.TotalGeral;
    v.DescontoPerc = perc;
    v.DescontoVlr = vlr;
    return total;
}

void PFreteBairroClientePdv(TConexao* conexao, TVendaPdv& v, const QString& cliente)
{
    if (cliente.trimmed().isEmpty())
        return;
    // The customer code is zero-padded to eight, so "123" becomes "00000123"; a null or missing
    // freight leaves v.Frete as it was.
    const QVariant frete = FFreteBairroClientePdv(conexao, FCompletaEsquerda(cliente.trimmed(), 8, QLatin1Char('0')));
    if (frete.isValid() && !frete.isNull())
        v.Frete = frete.toDouble();
}

QString FNomeOpcaoPdv(TOpcao opcao)
{
    // Inclusion and any option not listed give an empty name.
    switch (opcao) {
    case TOpcao::Alteracao: return QStringLiteral("Alteração");
    case TOpcao::Exclusao: return QStringLiteral("Cancelamento");
    case TOpcao::Consulta: return QStringLiteral("Consulta");
    case TOpcao::Lista: return QStringLiteral("Listagem");
    default: return QString();
    }
}

void PFreteDoOrcamentoPdv(TVendaPdv& v, const TCabecalhoOrcamentoPdv& cab)
{
    // Only freight, place and freight quantity come from the quote; the discounts are untouched.
    v.Frete = cab.Frete;
    v.CodLocal = cab.CodLocal;
    v.QtdFrete = cab.QtdFrete;
}

void PCarregaBrindesOrcamentoPdv(TConexao* conexao, TVendaPdv& v, const QString& empresa, const QString& orcamento)
{
    // Cleared first, so a second import replaces the gifts instead of adding to them.
    v.BrindesOrc.clear();
    for (const TBrindeOrcamentoPdv& b : FBrindesOrcamentoPdv(conexao, empresa, orcamento))
        v.BrindesOrc.push_back({b.CodProd, b.CodProdOriginal, b.Quantidade, b.PrecoUnit});
}
