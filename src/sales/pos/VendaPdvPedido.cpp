// The sale's line logic: a saved sale loaded into the lines, what the writer
// is given to save them, their profitability and the sale number keyed.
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

// Reads the saved header through FLePedidoGravadoPdv on this sale's own connection; PCarregaPedido
// takes the result as its cab.
TPedidoGravadoPdv TVendaPdv::FLePedido(const QString& empresa, const QString& pedido)
{
    return FLePedidoGravadoPdv(m_conexao, empresa, pedido);
}

void TVendaPdv::PCarregaPedido(const TPedidoGravadoPdv& cab, const QString& empresa, const QString& pedido)
{
    // The saved percentage has the sale type's current percentage taken off, so it is not counted
    // twice when the sale is saved again; for example, 12 saved with a sale type of 5 leaves 7
    // here.
    DescontoPerc = cab.DescontoPerc - FDescontoTipoVenda();
    DescontoVlr = cab.DescontoVlr;
    Frete = cab.Frete;
    CodLocal = cab.CodLocal;
    QtdFrete = cab.QtdFrete;
    Linhas.clear();
    // Each item's kit as it was sold (none for an item sold without
    // components): saved again, it is not today's kit of the register.
    KitsVenda.clear();
    // Each saved item row becomes one grid line, in the order FAbreItensVendaPdv returns them.
    const auto itens = FAbreItensVendaPdv(m_conexao, empresa, pedido);
    TQueryBdeDbExpress& i = *itens;
    for (i.First(); !i.Eof(); i.Next()) {
        TLinhaPdv l;
        const QString cod = i.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        l[pdv::ColCodigo] = cod;
        // Only codes LinhaLoose rejects get a kit entry, read for the sold quantity; the others
        // stay out of KitsVenda.
        if (!LinhaLoose(cod))
            KitsVenda[cod] = FComponentesKitPedidoPdv(m_conexao, empresa, pedido, cod,
                                                      i.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
        // Runs before the P and PF reads below, so that the description, grade flag and reference
        // come from this line's product.
        FMontaSqlProduto(cod);
        // A description of its own, saved under "55" for this sale, wins over the register's; its
        // first three CRLF-separated parts are joined, so "A\r\nB" becomes "AB", and the line is
        // marked "S" so the writer keeps it.
        const QString propria = FDescricaoPrdNCad(empresa, QStringLiteral("55"), pedido, cod);
        if (!propria.trimmed().isEmpty()) {
            QStringList partes = propria.split(QStringLiteral("\r\n"));
            l[pdv::ColDescricao] = (partes.value(0) + partes.value(1) + partes.value(2)).trimmed();
            l.DescricaoPropria = QStringLiteral("S");
        } else {
            l[pdv::ColDescricao] = P("DESCRICAO");
        }
        l[pdv::ColUnd] = i.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString().trimmed();
        const QString g = i.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        // Products with PF("GRADE") above zero show "code | description", such as "0001 |
        // description"; the rest get the default grade text.
        l[pdv::ColGrade] = PF("GRADE") > 0 ? g + QStringLiteral(" | ") + FDescricaoGrade(cod, g) : QString::fromUtf8(pdv::GradePadrao);
        const double qt = i.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double pr = i.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat();
        l[pdv::ColQtde] = FmtQuant(qt);
        l[pdv::ColPreco] = FmtPreco(pr);
        // The total is worked out again from the saved quantity and unit price, for example 2 ×
        // 3.50 = 7.00.
        l[pdv::ColTotal] = FmtPreco(qt * pr);
        l[pdv::ColRef] = P("REFERENCIA");
        l.TipoPreco = i.FieldByName(QStringLiteral("TIPOPRECO")).AsString().trimmed();
        Linhas << l;
    }
    // One blank line is kept even for an empty sale, so that Linha = 0 below points at a real
    // line.
    if (Linhas.isEmpty())
        Linhas.resize(1);
    Linha = 0;
    Coluna = pdv::ColCodigo;
    // Totals are worked out from the loaded lines only after all of them and their header values
    // are in place.
    PCalculaTotalGeral();
}

// Copies the header values and the lines into the writer's structure; the items come from
// FItensGravacao, so blank and selected lines are left out.
void TVendaPdv::PreencheGravacao(TVendaPdvGravacao& g)
{
    g.CodOper = Cab.CodOper.trimmed();
    g.DescontoPerc = FDescontoPercGravacao();
    g.DescontoVlr = DescontoVlr;
    g.Frete = Frete;
    g.QtdFrete = QtdFrete;
    g.CodLocal = CodLocal;
    // True only for Alteracao; every other option is saved as a new sale.
    g.Alteracao = Opcao == TOpcao::Alteracao;
    g.ProntaEntrega = FProntaEntrega();
    g.VendaDeOrcamento = VendaDeOrcamento;
    g.Itens = FItensGravacao();
}

// A sale from a quote with a promotional discount passes 0 as the sale type's share; every other
// sale passes FDescontoTipoVenda(), and FPercentualGravacao gets the quote flag as well.
double TVendaPdv::FDescontoPercGravacao()
{
    return FPercentualGravacao(VendaDeOrcamento && DescPromocaoOrc > 0 ? 0 : FDescontoTipoVenda(), VendaDeOrcamento);
}

// Lines with no code, or with any text in ColSel, are skipped, so only real, unselected lines
// reach the writer.
QVector<TItemVendaPdv> TVendaPdv::FItensGravacao()
{
    QVector<TItemVendaPdv> itens;
    for (const TLinhaPdv& l : Linhas) {
        if (l[pdv::ColCodigo].trimmed().isEmpty() || !l[pdv::ColSel].trimmed().isEmpty())
            continue;
        TItemVendaPdv i;
        i.CodProd = l[pdv::ColCodigo].trimmed();
        // The grade code is the first four characters of the grade column, so "0001 | description"
        // gives "0001"; a blank column is saved as "0000".
        const QString gr = l[pdv::ColGrade].left(4).trimmed();
        i.CodGrade = gr.isEmpty() ? QStringLiteral("0000") : gr;
        i.Unidade = l[pdv::ColUnd].trimmed();
        i.TipoPreco = l.TipoPreco;
        i.Descricao = l[pdv::ColDescricao];
        // Codes starting with P or S always count as having their own description and are saved
        // with no kit components.
        const bool propria = i.CodProd.startsWith(QLatin1Char('P')) || i.CodProd.startsWith(QLatin1Char('S'));
        i.DescricaoPropria = l.DescricaoPropria == QLatin1String("S") || propria;
        // Quantity and price are parsed back from their formatted grid text.
        i.Quantidade = LeNumero(l[pdv::ColQtde]);
        i.PrecoUnit = LeNumero(l[pdv::ColPreco]);
        if (!propria)
            i.Componentes = FComponentesKit(i.CodProd);
        itens << i;
    }
    return itens;
}

// Returns an empty string when every coded line passes, or when VALIDARMULTIPLOS is not set;
// otherwise it returns the message for the first line that fails and moves the cursor to that
// line's quantity cell.
QString TVendaPdv::FRecusaMultiplos()
{
    if (!Sim(m_par.Pdv(QStringLiteral("VALIDARMULTIPLOS"))))
        return {};
    for (int r = 0; r < Linhas.size(); ++r) {
        const QString cod = Linhas[r][pdv::ColCodigo].trimmed();
        if (!cod.isEmpty() && !FQuantidadeMultipla(cod, Linhas[r][pdv::ColQtde])) {
            Linha = r;
            Coluna = pdv::ColQtde;
            return QStringLiteral("Quantidade não é múltiplo do produto ") + cod + QStringLiteral(".");
        }
    }
    return {};
}

// Works the profitability out from the saved order, not the grid; if the order cannot be loaded,
// an empty result comes back.
TRentabilidadeVendaPdv TVendaPdv::FRentabilidadeGravada(const QString& empresa, const QString& pedido,
                                                        const TCustosRentabilidadePdv& custos, double troca)
{
    TRentabilidadeVendaPdv r;
    TPedidoRentabilidade cab;
    QVector<TItemRentabilidade> itens;
    if (!TdmRentabilidade::FCarregaPedido(m_conexao, empresa, pedido, cab, itens))
        return r;
    TdmRentabilidade dm(m_conexao);
    // Each saved item adds its share to r.Totais as it is calculated.
    for (int i = 0; i < itens.size(); ++i) {
        TRentabilidadeLinha l;
        dm.PCalculaRentabilidade(QStringLiteral("Produto"), custos.CustoOperacional, custos.CustosVenda,
                                 custos.CustosFinanceiros, cab, itens[i], l, r.Totais, troca);
        // Descriptions are taken from the grid line at the same position, so the grid lines and
        // the saved items are paired by index.
        if (i < Linhas.size() && !Linhas[i][pdv::ColCodigo].trimmed().isEmpty())
            l.Descricao = Linhas[i][pdv::ColDescricao];
        r.Linhas << l;
    }
    // Freight gets a line of its own, calculated with an empty item, only when the saved freight
    // is nonzero.
    if (cab.Frete != 0) {
        TRentabilidadeLinha l;
        dm.PCalculaRentabilidade(QStringLiteral("Frete"), custos.CustoOperacional, custos.CustosVenda, custos.CustosFinanceiros,
                                 cab, TItemRentabilidade(), l, r.Totais, troca);
        l.Frete = true;
        r.Linhas << l;
    }
    return r;
}

// Works the profitability out from the lines now in the grid, skipping lines with no code.
TRentabilidadeVendaPdv TVendaPdv::FRentabilidadeFechamento(const TCustosRentabilidadePdv& custos,
                                                           const TFechamentoRentabilidadePdv& f)
{
    TRentabilidadeVendaPdv r;
    TdmRentabilidade dm(m_conexao);
    // With NaoInsereFrete, freight counts as zero, both in each item's calculation and for the
    // freight line.
    const double frete = NaoInsereFrete ? 0 : Frete;
    for (const TLinhaPdv& linha : Linhas) {
        if (linha[pdv::ColCodigo].trimmed().isEmpty())
            continue;
        TRentabilidadeLinha l;
        dm.PCalculaRentabilidadeItem(QStringLiteral("Produto"), f.Vendedor, custos.CustoOperacional, custos.CustosVenda,
                                     custos.CustosFinanceiros, f.Tabelas, f.Comissao, l, r.Totais, f.Base,
                                     linha[pdv::ColCodigo].trimmed(), f.Prazo, LeNumero(linha[pdv::ColQtde]),
                                     LeNumero(linha[pdv::ColPreco]), f.Desconto, f.TotalVenda, frete);
        l.Descricao = linha[pdv::ColDescricao];
        r.Linhas << l;
    }
    if (frete > 0) {
        TRentabilidadeLinha l;
        // The freight line is dated with the order date when it is valid, and otherwise with
        // f.Base; it is priced as one unit at the freight value.
        const QDate pedido = f.DataPedido.isValid() ? f.DataPedido : f.Base;
        dm.PCalculaRentabilidadeItem(QStringLiteral("Frete"), f.Vendedor, custos.CustoOperacional, custos.CustosVenda,
                                     custos.CustosFinanceiros, f.Tabelas, f.Comissao, l, r.Totais, pedido, QString(), f.Prazo, 1,
                                     frete, f.Desconto, f.TotalVenda, frete);
        l.Frete = true;
        r.Linhas << l;
    }
    return r;
}

// Tells the screen what to do with a typed sale number, based on the current Opcao and the saved
// header; each branch returns through acao, which fills in r and returns a copy of it.
TVendaPdv::TPedidoChecado TVendaPdv::FChecaPedido(const QString& texto, const QString& empresa) const
{
    using A = TAcaoPedido;
    TPedidoChecado r;
    const auto acao = [&r](A a, const QString& mensagem = QString(), bool informacao = false) {
        r.Acao = a;
        r.Mensagem = mensagem;
        r.Informacao = informacao;
        return r;
    };
    if (texto.trimmed().isEmpty())
        return acao(A::Branco, QStringLiteral("Número do PDV não pode ficar em branco."));
    // The text is padded by ZeroEsquerda to ten characters, and only its last eight are used as
    // the order number; for example, a code of 0100001234 gives 00001234.
    r.Codigo = ZeroEsquerda(texto.trimmed(), 10);
    r.Pedido = r.Codigo.right(8);
    const auto cabecalho = FAbreCabecalhoVendaPdv(m_conexao, empresa, r.Pedido);
    TQueryBdeDbExpress& q = *cabecalho;
    const TOpcao o = Opcao;
    // A number that is not found is only acceptable when a new sale is being added.
    if (q.IsEmpty())
        return o == TOpcao::Inclusao ? acao(A::Novo) : acao(A::NaoCadastrado, QStringLiteral("Número do PDV não cadastrado."));
    if (o == TOpcao::Inclusao)
        return acao(A::JaCadastrado, QStringLiteral("Número de Pdv já cadastrado."));
    const QString faturado = q.FieldByName(QStringLiteral("FATURADO")).AsString().trimmed();
    const QString cupom = q.FieldByName(QStringLiteral("NUMCUPOM")).AsString().trimmed();
    r.Faturado = faturado == QLatin1String("S");
    // An order with CODPEDIDOVENDA set is refused with an information message, before the
    // cancelled and invoiced checks run.
    if (!q.FieldByName(QStringLiteral("CODPEDIDOVENDA")).AsString().trimmed().isEmpty())
        return acao(A::Recusado,
                    QStringLiteral("Atenção este pedido que você digitou é apenas de controle\rinterno do Sistema para a troca "
                                   "de mercadorias."),
                    true);
    if (faturado == QLatin1String("X"))
        return acao(A::Recusado, QStringLiteral("PDV cancelado."));
    // Being invoiced blocks only changing and cancelling; viewing and listing still go on.
    if ((o == TOpcao::Alteracao || o == TOpcao::Exclusao) && r.Faturado)
        return acao(A::Recusado, QStringLiteral("Pedido já faturado. Não é permitido alteração ou cancelamento do mesmo."));
    if (o == TOpcao::Alteracao && !cupom.isEmpty())
        return acao(A::ImportadoEcf, QStringLiteral("Pedido não pode ser alterado, pois o mesmo foi importado para o ECF "
                                                    "gerando o cupom ") +
                                         cupom + QStringLiteral("."));
    // Cancelling is allowed only when no receipt number is saved.
    if (o == TOpcao::Exclusao)
        return cupom.isEmpty() ? acao(A::Exclui)
                               : acao(A::ImportadoEcf, QStringLiteral("Pedido não pode ser cancelado, pois o mesmo foi "
                                                                      "importado para o ECF gerando o cupom ") +
                                                           cupom + QStringLiteral("."));
    if (o == TOpcao::Consulta)
        return acao(A::Consulta);
    if (o == TOpcao::Lista)
        return acao(A::Lista);
    // Any other option ends up as a change to the sale.
    return acao(A::Altera);
}
