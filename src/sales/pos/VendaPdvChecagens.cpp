// The sale's line logic: a line completed and the checks of every line
// (code, grade, price, cost, kit and stock).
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
#include "core/entidades/Kit.h"
#include "core/entidades/TipoOperacao.h"
#include "core/pesquisa/LocalizaProduto.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

using namespace pdv;

// ---- Line completion and checks --------------------------------------------

void TVendaPdv::PTermina()
{
    // The running line total is cleared first, so any early return below leaves TotalLinha at
    // zero.
    TotalLinha = 0;
    const int r = Linha;
    // The line is validated as a single typed line: not in batch, not invoicing and without the
    // active or blocked check, so a stock shortfall can block here when the stock mode blocks.
    if (!FValidaLinhaGrid(r, false, false, false))
        return;
    TLinhaPdv& l = Linhas[r];
    GarantaProduto(l[ColCodigo]);
    // With BLVDPRVISTA set, the typed price may not fall below the cash floor that
    // FPrecoAVistaMinimo builds for this line.
    if (Sim(m_par.Fat(QStringLiteral("BLVDPRVISTA")))) {
        const double piso = FPrecoAVistaMinimo(r);
        if (ArredondaCasas(DecimaisPreco, PrecoLinha) < piso) {
            if (VendaDeOrcamento) {
                // A line of a quote goes back to the sale price.
                MsgAviso(QStringLiteral("O preço do produto, \"") + l[ColCodigo].trimmed() +
                         QStringLiteral("\", está inferior ao preço de venda!\rO Preço de Venda deste produto é R$ ") +
                         FmtPreco(piso) + QStringLiteral("."));
                // The price is refilled and read back from the grid, so the total computed below
                // uses the restored price and not the typed one.
                PPreenchePreco();
                PrecoLinha = LeNumero(l[ColPreco]);
            } else {
                MsgAviso(QStringLiteral("O preço está inferior ao preço de venda!\rO Preço de Venda deste produto é R$ ") +
                         FmtPreco(piso) + QStringLiteral("."));
            }
            // The cursor goes back to quantity. Only a quote line may still finish. A plain sale
            // line stays open until its price is raised.
            Coluna = ColQtde;
            PodeTerminarLinha = VendaDeOrcamento;
        }
    }
    // The price and total are rewritten from the working values. For example, PrecoLinha 2,50 and
    // QtdeLinha 4 give a total of 10,00.
    l[ColPreco] = FmtPreco(PrecoLinha);
    TotalLinha = PrecoLinha * QtdeLinha;
    l[ColTotal] = FmtPreco(TotalLinha);
    // A zero price is asked about unless the product is a service (TIPOPROD "S") that accepts a
    // zero price.
    if (PrecoLinha == 0 && !(P("TIPOPROD") == QLatin1String("S") && P("ACEITAPRECOZERO") == QLatin1String("S"))) {
        if (MsgPergunta(QStringLiteral("Confirma venda com preço zero?"))) {
            if (FLiberaSenha(QStringLiteral("09"))) {
                PodeTerminarLinha = true;
                // The release is keyed by the trimmed code plus the first four grade characters.
                // FConfEstPreco accepts a zero price for the same key at save.
                PrecosZeroLiberados.insert(l[ColCodigo].trimmed() + l[ColGrade].left(4));
            } else
                PodeTerminarLinha = false;
        } else {
            MsgAviso(QStringLiteral("Preço deverá ser superior a zero."));
            Coluna = ColPreco;
            PodeTerminarLinha = false;
        }
    }
    // A blocked product returns before the working quantity and price are reset at the end, and it
    // marks the line as not validated.
    if (P("PRODBLOQUEADO") == QLatin1String("S")) {
        MsgAviso(QStringLiteral("Produto ") + P("CODPROD") + QStringLiteral(" bloqueado para venda."));
        LinhaValidada = false;
        return;
    }
    if (CompletandoAutomatico || PodeTerminarLinha) {
        // When the item is declined, the previous total comes back. A line inserted during an
        // alteration is wiped back to empty, and the cursor returns to the code column.
        if (Sim(m_par.Fat(QStringLiteral("CONFITEMPDV"))) && !MsgPergunta(QStringLiteral("Confirma item?"))) {
            l[ColTotal] = TotalAnterior;
            if (ItemInseridoAlteracao) {
                ItemInseridoAlteracao = false;
                l.Limpa(ColSel, ColTotal);
                QtdeLinha = PrecoLinha = 0;
            }
            Coluna = ColCodigo;
            return;
        }
        // Add-on products are offered only outside a quote, and only when that callback is set.
        if (!VendaDeOrcamento && PerguntaProdutosAgregados)
            PerguntaProdutosAgregados();
        // When repeated products are allowed, every line with the same code and grade, this one
        // included, takes the new price and has its total recomputed from its own quantity.
        if (Sim(m_par.Fat(QStringLiteral("ACEITARPRODUTOSREPETIDOS"))))
            for (TLinhaPdv& o : Linhas)
                if (o[ColCodigo] == l[ColCodigo] && o[ColGrade] == l[ColGrade]) {
                    o[ColPreco] = FmtPreco(PrecoLinha);
                    o[ColTotal] = FmtPreco(LeNumero(o[ColQtde]) * PrecoLinha);
                }
        ItemInseridoAlteracao = false;
        // The last line is filled from the current product's unit and description when those cells
        // are still empty.
        TLinhaPdv& u = Linhas.last();
        if (u[ColUnd].isEmpty() && !u[ColCodigo].isEmpty())
            u[ColUnd] = P("UNIDADESAIDA");
        if (u[ColDescricao].isEmpty() && !u[ColCodigo].isEmpty())
            u[ColDescricao] = P("DESCRICAO");
        // A new line is appended only when the last one holds a code, so the grid keeps a single
        // blank line at its end.
        if (!Linhas.last()[ColCodigo].trimmed().isEmpty())
            NovaLinha();
        Linha = Linhas.size() - 1;
        Coluna = ColCodigo;
        PCalculaTotalGeral();
        PromocaoVisivel = false;
    } else if (!FChecaCustoLiberado(Linha) && Sim(m_par.Fat(QStringLiteral("BLVDPRCUS"))) && false) {
        Atual()[ColPreco] = FmtPreco(0);
        Coluna = ColCodigo;
    }
    // The working quantity and price are cleared on every path that reaches here, ready for the
    // next line.
    QtdeLinha = PrecoLinha = 0;
}

// The checks run in a fixed order and stop at the first failure: code, grade and status, price
// against cost (skipped while altering), numeric quantity and price, fractional quantity, stock,
// kit components, then the user's price type. A line with a blank code fails without any message.
// LinhaValidada is set only on success and is never cleared here.
bool TVendaPdv::FValidaLinhaGrid(int linha, bool EmLote, bool Faturando, bool ChecaSituacao)
{
    TLinhaPdv& l = Linhas[linha];
    if (l[ColCodigo].trimmed().isEmpty())
        return false;
    if (!FValidaCodProdGrid(linha) || !FValidaGradeGrid(linha, Faturando, ChecaSituacao))
        return false;
    if (Opcao != TOpcao::Alteracao && !FValidaPrecoGrid(linha))
        return false;
    bool ok = false;
    const double q = LeNumero(l[ColQtde], &ok);
    if (!ok) {
        MsgAviso(QStringLiteral("\"") + l[ColQtde] + QStringLiteral("\" não é um valor numérico válido."));
        // An unreadable quantity is reset to zero, so the next attempt starts from a number.
        l[ColQtde] = QStringLiteral("0,00");
        return false;
    }
    LeNumero(l[ColPreco], &ok);
    if (!ok) {
        MsgAviso(QStringLiteral("\"") + l[ColPreco] + QStringLiteral("\" não é um valor numérico válido."));
        l[ColPreco] = QStringLiteral("0,00");
        return false;
    }
    if (!FValidaFracionado(m_conexao, l[ColCodigo].trimmed(), l[ColQtde]))
        return false;
    // Stock is checked against the line's quantity q. For a product that is not a kit,
    // FValidaEstoqueLinhaGrid replaces it with the total over all lines.
    if (!FValidaEstoqueLinhaGrid(linha, false, q, EmLote, Faturando))
        return false;
    if (!FValidaKitLinha(l[ColCodigo].trimmed(), q))
        return false;
    if (!FPermiteTipoPreco(l.TipoPreco))
        return false;
    LinhaValidada = true;
    return true;
}

// A blank code passes here because callers such as FValidaLinhaGrid reject it themselves.
// Otherwise the code is trimmed in place and must be exactly six characters long.
bool TVendaPdv::FValidaCodProdGrid(int linha)
{
    TLinhaPdv& l = Linhas[linha];
    if (l[ColCodigo].trimmed().isEmpty())
        return true;
    l[ColCodigo] = l[ColCodigo].trimmed();
    if (l[ColCodigo].size() != 6) {
        MsgAviso(QStringLiteral("Código de produto inválido."));
        Linha = linha;
        Coluna = ColCodigo;
        return false;
    }
    // When the header shows a customer order, the product must appear on that order as a PEDIDOI
    // row of type '55' for the same company.
    if (Cab.BtSoGravaVisivel && Cab.PedidoClienteVisivel && !Cab.PedidoCliente.trimmed().isEmpty() &&
        !ExisteLinha(QStringLiteral("select 1 from PEDIDOI where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P "
                                    "and CODPROD = :C"),
                     {LoginContext().CodEmpresa, Cab.PedidoCliente.trimmed(), l[ColCodigo]})) {
        MsgAviso(QStringLiteral("O produto \"") + l[ColCodigo] + QStringLiteral("\" não consta do pedido original."));
        Linha = linha;
        Coluna = ColCodigo;
        return false;
    }
    return true;
}

// For a product with grades (PF("GRADE") > 0), the grade cell is normalised to "code |
// description", with the code left-padded to four digits. For example, "7" becomes "0007 | ..."
// when that grade has a description. Products without grades get GradePadrao.
bool TVendaPdv::FValidaGradeGrid(int linha, bool Faturando, bool ChecaSituacao)
{
    TLinhaPdv& l = Linhas[linha];
    if (l[ColCodigo].trimmed().isEmpty())
        return true;
    GarantaProduto(l[ColCodigo]);
    if (!l[ColGrade].trimmed().isEmpty()) {
        // A grade typed for a product without grades is replaced by the default grade.
        if (PF("GRADE") < 1)
            l[ColGrade] = QString::fromUtf8(GradePadrao);
        const QString g = FCompletaEsquerda(l[ColGrade].left(4).trimmed(), 4, QLatin1Char('0'));
        if (PF("GRADE") > 0) {
            const QString t = FDescricaoGrade(l[ColCodigo], g);
            // An empty description means the grade is not registered for this product. The cell is
            // cleared and the cursor is sent back to it.
            if (t.trimmed().isEmpty()) {
                MsgInformacao(QStringLiteral("Grade não cadastrada para este produto."));
                l[ColGrade].clear();
                Linha = linha;
                Coluna = ColGrade;
                return false;
            }
            l[ColGrade] = g + QStringLiteral(" | ") + t;
        }
    } else if (PF("GRADE") > 0) {
        MsgAviso(QStringLiteral("Grade não pode ficar em branco."));
        Linha = linha;
        Coluna = ColGrade;
        // The grade window opens only when a handler is set; the check still fails either way.
        if (AbreJanelaGrade)
            AbreJanelaGrade(l[ColCodigo], int(PF("GRADE")));
        return false;
    } else {
        l[ColGrade] = QString::fromUtf8(GradePadrao);
    }
    // The inactive and blocked check runs only when invoicing or when the caller asks for it.
    if ((Faturando || ChecaSituacao) && FProdutoInativo()) {
        Linha = linha;
        Coluna = ColCodigo;
        return false;
    }
    return true;
}

// The product is inactive when ATIVO is "N" or PRODBLOQUEADO is "S", and each case shows its own
// message before returning true.
bool TVendaPdv::FProdutoInativo()
{
    if (P("ATIVO") == QLatin1String("N")) {
        MsgAviso(QStringLiteral("Produto (") + P("CODPROD") + QStringLiteral(") desativado."));
        return true;
    }
    if (P("PRODBLOQUEADO") == QLatin1String("S")) {
        MsgAviso(QStringLiteral("Produto (") + P("CODPROD") + QStringLiteral(") bloqueado para venda."));
        return true;
    }
    return false;
}

// This runs only with BLVDPRCUS set. Cost comes from the company's stock record for the product
// that stock is taken from.
bool TVendaPdv::FValidaPrecoGrid(int linha)
{
    if (!Sim(m_par.Fat(QStringLiteral("BLVDPRCUS"))))
        return true;
    TLinhaPdv& l = Linhas[linha];
    GarantaProduto(l[ColCodigo]);
    QString estoque = l[ColCodigo].trimmed();
    const double fator = PF("FATORCONVBAIXA");
    // A product that takes stock from another product (CODPRODBAIXA with a nonzero factor) reads
    // that product's cost.
    if (!P("CODPRODBAIXA").isEmpty() && fator != 0)
        estoque = P("CODPRODBAIXA");
    // Without a stock record there is no cost to compare, so the price is accepted.
    if (!PAbreCompProd(LoginContext().CodEmpresa, estoque, GradeEstoque(l[ColGrade])))
        return true;
    double c = m_compProd.value(QStringLiteral("PRECOCUSTO")).toDouble();
    // The stored cost is converted to this product's unit: "M" multiplies by the factor and
    // anything else divides. For example, a cost of 12,00 with factor 12 divided gives 1,00.
    if (fator != 0)
        c = P("MULTDIVBAIXA") == QLatin1String("M") ? c * fator : c / fator;
    bool ok = false;
    const double p = LeNumero(l[ColPreco], &ok);
    if (!ok) {
        MsgAviso(QStringLiteral("Valor inválido para o preço."));
        l[ColPreco] = FmtPreco(0);
        return false;
    }
    // Both values are rounded to the price decimals before comparing. A price exactly at cost
    // passes, and so does a price released by password within one cent.
    if (ArredondaCasas(DecimaisPreco, c) <= ArredondaCasas(DecimaisPreco, p) || FChecaCustoLiberado(linha))
        return true;
    QString texto = QStringLiteral("O preço do produto ") + l[ColCodigo] + QStringLiteral(", R$ ") + FmtPreco(p) +
                    QStringLiteral(", está inferior ao preço de custo!\rO preço de custo é R$ ") + FmtPreco(c) + QStringLiteral(".");
    if (!VendaDeOrcamento) {
        MsgAviso(texto);
        return false;
    }
    // A quote's line below cost does not enter the sale.
    MsgAviso(texto + QStringLiteral("\rO mesmo não irá fazer parte da venda."));
    // The rejected quote line is removed from the grid, and the method still returns false.
    PRetiraLinhaRecusada(linha);
    return false;
}

// Removing a line also trims trailing blank lines and then appends one empty line, so the grid
// ends with exactly one blank row. The cursor lands on that row's code column.
void TVendaPdv::PRetiraLinhaRecusada(int linha)
{
    Linhas.removeAt(linha);
    while (!Linhas.isEmpty() && Linhas.last()[ColCodigo].trimmed().isEmpty())
        Linhas.removeLast();
    Linhas.append(TLinhaPdv());
    LinhaUltimoPreco = -1;
    QtdeLinha = PrecoLinha = 0;
    PCalculaTotalGeral();
    Linha = Linhas.size() - 1;
    Coluna = ColCodigo;
}

// PRECOAVISTAPADRAO picks which of the four list prices is the floor. Any other value leaves the
// floor at zero.
double TVendaPdv::FPrecoAVistaMinimo(int linha)
{
    const QString padrao = m_par.Tlm(QStringLiteral("PRECOAVISTAPADRAO"));
    double piso = 0;
    if (padrao == QLatin1String("1"))
        piso = PF("PRECO");
    else if (padrao == QLatin1String("2"))
        piso = PF("PRECO2");
    else if (padrao == QLatin1String("3"))
        piso = PF("PRECO3");
    else if (padrao == QLatin1String("4"))
        piso = PF("PRECO4");
    piso = ArredondaCasas(DecimaisPreco, piso);
    // The rate from FTaxaAumentoPreco is applied as a percentage on top of the promotional or
    // special price.
    const double s = FTaxaAumentoPreco();
    // A valid promotion replaces the list price. For example, promotion 10,00 with a rate of 5
    // gives 10,50, and that value is not rounded.
    if (PF("PRECOPROMO") > 0 && PromocaoValida())
        piso = s * PF("PRECOPROMO") / 100 + PF("PRECOPROMO");
    const double esp = FPrecoEspecialLinha(GradeCodigo(Linhas[linha][ColGrade]), linha);
    // A special price that is nonzero to four decimals overrides both, marked up and rounded. For
    // example, 20,00 at rate 5 gives 21,00.
    if (std::round(esp * 10000) != 0)
        piso = ArredondaCasas(DecimaisPreco, esp + esp * s / 100);
    return piso;
}

// A cost release holds only while the line's price stays within one cent of the released price.
// Changing the price further brings the cost check back.
bool TVendaPdv::FChecaCustoLiberado(int linha)
{
    const TLinhaPdv& l = Linhas[linha];
    const QString chave = l[ColCodigo].trimmed() + l[ColGrade].left(4);
    if (!PrecosLiberados.contains(chave))
        return false;
    // The small epsilon keeps an exact one-cent difference from failing through floating-point
    // error.
    return std::fabs(LeNumero(PrecosLiberados.value(chave)) - LeNumero(l[ColPreco])) <= 0.01 + 1e-9;
}

void TVendaPdv::PVerificaCusto()
{
    TLinhaPdv& l = Atual();
    // Codes longer than six characters are skipped.
    if (l[ColCodigo].trimmed().size() > 6)
        return;
    GarantaProduto(l[ColCodigo]);
    PAbreCompProd(LoginContext().CodEmpresa, l[ColCodigo].trimmed(), GradeEstoque(l[ColGrade]));
    const double c = ArredondaCasas(DecimaisPreco, m_compProd.value(QStringLiteral("PRECOCUSTO")).toDouble());
    const double p = ArredondaCasas(DecimaisPreco, PrecoLinha);
    // A price equal to cost is accepted.
    if (p >= c)
        return;
    PodeTerminarLinha = false;
    // A line being imported from a quote only gets a message and cannot be released here.
    if (ImportandoOrcamento) {
        MsgAviso(QStringLiteral("O preço do produto, R$ ") + l[ColCodigo].trimmed() +
                 QStringLiteral(", está inferior ao preço de custo!\rO preço de custo é R$ ") + FmtPreco(c) + QStringLiteral("."));
    } else if (p > 0) {
        MsgInformacao(QStringLiteral("O preço está inferior ao preço de custo!\rO preço de custo é R$ ") + FmtPreco(c) +
                      QStringLiteral("\rFavor informar a senha de liberação para aceitar a venda com este preço."));
        if (FLiberaSenha(QStringLiteral("01"))) {
            QString texto = l[ColPreco];
            // The released price is stored with its dots removed, in the same form that
            // FChecaCustoLiberado parses later.
            PrecosLiberados.insert(l[ColCodigo].trimmed() + l[ColGrade].left(4), texto.remove(QLatin1Char('.')));
            PodeTerminarLinha = true;
            // The released price is copied to the other lines of the same product and grade when
            // repeats are allowed.
            PReplicaPrecoLiberado(Linha);
        }
    }
    // The cursor goes to the price column whether or not the price was released.
    Coluna = ColPreco;
}

void TVendaPdv::PReplicaPrecoLiberado(int linha)
{
    if (!Sim(m_par.Fat(QStringLiteral("ACEITARPRODUTOSREPETIDOS"))))
        return;
    // The source line is copied by value because the loop below rewrites lines, including the
    // source line itself.
    const TLinhaPdv l = Linhas[linha];
    const double p = LeNumero(l[ColPreco]);
    for (TLinhaPdv& o : Linhas)
        if (o[ColCodigo] == l[ColCodigo] && o[ColGrade] == l[ColGrade]) {
            o[ColPreco] = FmtPreco(p);
            bool ok = false;
            const double q = LeNumero(o[ColQtde], &ok);
            // A line whose quantity cannot be read gets an empty total rather than a computed one.
            o[ColTotal] = ok ? FmtPreco(q * p) : QString();
        }
}

// This is the save-time check of each line before the first line with a blank code. An
// unregistered product or a stock failure stops at once. Cost, cash floor, quantity and zero-price
// problems each show a message and keep going, so every problem is reported before false is
// returned.
bool TVendaPdv::FConfEstPreco()
{
    bool resultado = true;
    for (int r = 0; r < Linhas.size() && !Linhas[r][ColCodigo].trimmed().isEmpty(); ++r) {
        TLinhaPdv& l = Linhas[r];
        const QString cod = l[ColCodigo].trimmed();
        double soma = 0;
        // Stock is checked against the sum of every line with the same code and the same non-empty
        // grade, this line included. For example, two lines of 3 and 2 are checked as 5.
        for (const TLinhaPdv& o : Linhas)
            if (o[ColCodigo].trimmed() == cod && !o[ColGrade].isEmpty() && o[ColGrade] == l[ColGrade])
                soma += LeNumero(o[ColQtde]);
        if (!FMontaSqlProduto(cod)) {
            MsgAviso(QStringLiteral("O produto: ") + cod + QStringLiteral(" não está cadastrado."));
            return false;
        }
        const bool temComp = PAbreCompProd(LoginContext().CodEmpresa, cod, GradeEstoque(l[ColGrade]));
        if (!FValidaEstoqueLinhaGrid(r, false, soma, false, false))
            return false;
        const double preco = ArredondaCasas(DecimaisPreco, LeNumero(l[ColPreco]));
        // The quote's own items keep the quote's price.
        const bool doOrcamento = VendaDeOrcamento && FProdutoNoOrcamento(cod);
        if (Sim(m_par.Fat(QStringLiteral("BLVDPRCUS"))) && temComp) {
            const double c = ArredondaCasas(DecimaisPreco, m_compProd.value(QStringLiteral("PRECOCUSTO")).toDouble());
            if (c > preco && !FChecaCustoLiberado(r) && !doOrcamento) {
                MsgAviso(QStringLiteral("O preço do produto, R$ ") + l[ColPreco] +
                         QStringLiteral(", está inferior ao preço de custo.\rO preço de custo é R$ ") + FmtPreco(c) +
                         QStringLiteral("."));
                resultado = false;
            }
        }
        if (Sim(m_par.Fat(QStringLiteral("BLVDPRVISTA")))) {
            const double piso = FPrecoAVistaMinimo(r);
            if (preco < piso && !doOrcamento) {
                MsgAviso(QStringLiteral("O preço do produto, \"") + cod +
                         QStringLiteral("\", está inferior ao preço de venda!\rO Preço de Venda é R$ ") + FmtPreco(piso) +
                         QStringLiteral("."));
                resultado = false;
            }
        }
        if (LeNumero(l[ColQtde]) <= 0) {
            MsgAviso(QStringLiteral("Quantidade inválida para o Produto: ") + cod + QStringLiteral("."));
            resultado = false;
        }
        // A zero or negative price passes only when the product accepts a zero price or PTermina
        // released it for this code and grade.
        if (preco <= 0 && P("ACEITAPRECOZERO") != QLatin1String("S") &&
            !PrecosZeroLiberados.contains(cod + l[ColGrade].left(4))) {
            MsgAviso(QStringLiteral("Preço inválido para o Produto: ") + cod + QStringLiteral("."));
            resultado = false;
        }
    }
    return resultado;
}

// ProdutosSemEstoque is cleared here and refilled by AnotaFalta while the lines are validated in
// batch. In batch mode a shortfall is noted rather than blocked, unless invoicing applies.
bool TVendaPdv::FValidaGrid(bool Faturando, bool ChecaSituacao)
{
    ProdutosSemEstoque.clear();
    // Ready-delivery sales skip the per-line validation entirely.
    if (!FProntaEntrega())
        for (int r = 0; r < Linhas.size(); ++r)
            if (!Linhas[r][ColCodigo].trimmed().isEmpty() && !FValidaLinhaGrid(r, true, Faturando, ChecaSituacao))
                return false;
    // The summary is built only when stock is not warned online. One product gives a single
    // sentence, and several give a comma-separated list.
    if (!Sim(m_par.Pdv(QStringLiteral("AVISARESTOQUEONLINE"))) && !ProdutosSemEstoque.isEmpty()) {
        const QString texto = ProdutosSemEstoque.size() == 1
                                  ? QStringLiteral("Estoque insuficiente para o produto ") + ProdutosSemEstoque.first() + QStringLiteral(".")
                                  : QStringLiteral("Estoque insuficiente para o(s) seguinte(s) produto(s):\r") +
                                        ProdutosSemEstoque.join(QStringLiteral(", ")) + QStringLiteral(".");
        // In warn-only mode the summary is informational. Otherwise it blocks the save.
        if (ValidarEstoque().SoAvisa()) {
            MsgInformacao(texto);
        } else {
            MsgAviso(texto);
            return false;
        }
    }
    // Every kit line is confirmed at every save (the flag goes with the sale).
    KitsConfirmados = false;
    // Each kit line is passed to FValidaKitLinha, which skips a kit already confirmed for the same
    // quantity. The first refusal moves the cursor to that line's quantity.
    for (int r = 0; r < Linhas.size(); ++r)
        if (!Linhas[r][ColCodigo].trimmed().isEmpty() &&
            !FValidaKitLinha(Linhas[r][ColCodigo].trimmed(), LeNumero(Linhas[r][ColQtde]))) {
            Linha = r;
            Coluna = ColQtde;
            return false;
        }
    return true;
}

bool TVendaPdv::FPermiteTipoPreco(const QString& tipo)
{
    QString t = tipo.trimmed();
    // A blank price type or type "5" is always allowed.
    if (t.isEmpty() || t == QLatin1String("5"))
        return true;
    // Type "10", and type "6" in a sale from a quote, are checked as "C".
    if (t == QLatin1String("10") || (t == QLatin1String("6") && VendaDeOrcamento))
        t = QStringLiteral("C");
    const QString u = LoginContext().Usuario.trimmed().toUpper();
    // The ADMIN and MESTRE users skip the permission lookup.
    if (u == QLatin1String("ADMIN") || u == QLatin1String("MESTRE"))
        return true;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select PRECOSAALTERAR from CADUSUA where USUARIO = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsString(LoginContext().Usuario);
    q.Open();
    // A user without a CADUSUA row, or with an empty list, may use any price type.
    if (q.IsEmpty())
        return true;
    const QString lista = q.FieldByName(QStringLiteral("PRECOSAALTERAR")).AsString().trimmed();
    // The list is plain text tested by substring. For example, "12C" allows "1", "2" and "C".
    if (lista.isEmpty() || lista.contains(t))
        return true;
    MsgInformacao(QStringLiteral("Este usuário não tem permissão para utilizar este tipo de preço."));
    return false;
}

bool TVendaPdv::FValidaKitLinha(const QString& kit, double quantidade)
{
    // The check is skipped when there is no confirmation handler, when the code is empty or loose,
    // and when the code is not a kit.
    if (!ConfirmaComponentesKit || kit.isEmpty() || LinhaLoose(kit) || !FTemKit(kit))
        return true;
    // Confirmations are remembered per kit and quantity, for example "000123;2". Changing the
    // quantity asks again.
    const QString chave = kit + QLatin1Char(';') + QString::number(quantidade, 'g', 15);
    if (KitsConferidos.contains(chave))
        return true;
    // KitsConfirmados is true while the handler runs and is set back to false if the handler
    // refuses.
    KitsConfirmados = true;
    if (ConfirmaComponentesKit(kit, quantidade)) {
        KitsConferidos << chave;
        return true;
    }
    Coluna = ColQtde;
    KitsConfirmados = false;
    return false;
}

// Estimates how many kits the component stock can form, as the smallest stock-to-quantity ratio.
// Components whose stock group is checked take priority over the rest. The limiting component's
// code is returned through limitante when it is given.
double TVendaPdv::FCalculaEstoqueKit(const QString& codigo, QString* limitante)
{
    const QVector<TComponenteKitPdv> componentes = FComponentesKit(codigo);
    // A code without components yields zero kits.
    if (componentes.isEmpty())
        return 0;
    double geral = 9.9E100, checado = 9.9E100;
    QString codGeral, codChecado;
    bool achouChecado = false;
    for (const TComponenteKitPdv& c : componentes) {
        // Components whose code starts with 'P', components with a non-positive quantity, and
        // service products are ignored. If every component is skipped, the 9.9E100 starting value
        // is returned.
        if (c.CodProd.startsWith(QLatin1Char('P')) || c.Quantidade <= 0 ||
            ExisteLinha(QStringLiteral("select CODPROD from PRODUTO where CODPROD = :P and TIPOPROD = 'S'"), {c.CodProd}))
            continue;
        // Stock is the company's stock record plus the quantity FQtdeJaBaixada reports for grade
        // "0000".
        const double estoque =
            Valor(QStringLiteral("select first 1 ESTOQUE from COMPPROD where CODPROD = :P1 and CODEMPRESA = :P2"),
                  {c.CodProd, LoginContext().CodEmpresa})
                .toDouble() +
            FQtdeJaBaixada(c.CodProd, QStringLiteral("0000"));
        // The ratio is not floored here. For example, 10 in stock at 3 per kit gives 3,33.
        const double kits = estoque / c.Quantidade;
        if (kits < geral) {
            geral = kits;
            codGeral = c.CodProd;
        }
        if (kits < checado && FValidaEstoqueGrupo(c.CodProd)) {
            checado = kits;
            codChecado = c.CodProd;
            achouChecado = true;
        }
    }
    if (limitante)
        *limitante = achouChecado ? codChecado : codGeral;
    return achouChecado ? checado : geral;
}

// With online stock warnings, a line typed one at a time is warned about at once. Otherwise the
// product is added to ProdutosSemEstoque for the summary in FValidaGrid.
void TVendaPdv::AnotaFalta(int linha, bool AvisoImediato, bool naFatura)
{
    const TLinhaPdv& l = Linhas[linha];
    if (Sim(m_par.Pdv(QStringLiteral("AVISARESTOQUEONLINE"))) && AvisoImediato && !naFatura) {
        MsgInformacao(QStringLiteral("Estoque insuficiente para o produto ") + l[ColCodigo].trimmed() + QStringLiteral("."));
        return;
    }
    const QString entrada = l[ColCodigo].trimmed() + QStringLiteral(" - ") + l[ColGrade];
    // The list is deduplicated by searching its newline-joined text for the "code - grade" entry.
    if (!ProdutosSemEstoque.join(QLatin1Char('\n')).contains(entrada))
        ProdutosSemEstoque << entrada;
}

// The return value depends on the validation mode. When only invoicing checks stock and the caller
// is invoicing, batch mode is dropped so that shortfalls can block. When neither typing nor
// invoicing checks apply, the line passes. A shortfall blocks only when the mode is not warn-only
// and the line is typed alone or invoiced.
bool TVendaPdv::FValidaEstoqueLinhaGrid(int linha, bool AvisoImediato, double quantidade, bool EmLote, bool Faturando)
{
    const TValidarEstoquePdv v = ValidarEstoque();
    const bool naFatura = v.ChecaSoAoFaturar() && Faturando;
    // The blocking paths return this initial value.
    bool resultado = naFatura;
    if (naFatura)
        EmLote = false;
    if (!v.ChecaAoDigitar() && !naFatura)
        return true;
    const bool bloqueia = !v.SoAvisa() && (naFatura || !EmLote);
    const TLinhaPdv& l = Linhas[linha];
    const QString codigo = l[ColCodigo].trimmed();
    if (LinhaLoose(codigo))
        return true;
    GarantaProduto(codigo);
    QString g = GradeEstoque(l[ColGrade]);
    double necessaria = quantidade;
    QString s = codigo;
    double disponivel = 0;
    const bool checado = FValidaEstoqueGrupo(codigo);
    bool semLinha = false;
    // For a kit, availability is the number of whole kits the components allow: each component's
    // available stock divided by its per-kit quantity and floored, then the minimum taken. For
    // example, 7/2 and 10/3 both give 3, so 3 kits. A kit with no usable components has zero
    // available.
    if (FTemKit(codigo)) {
        disponivel = 0;
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(Entidades::Kit::SqlCodProdQuantidadePorCodKitOrdemCodProd());
        q.ParamByName(QStringLiteral("PCodKit")).SetAsString(codigo);
        q.Open();
        bool primeiro = true;
        for (q.First(); !q.Eof(); q.Next()) {
            const double porKit = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            if (porKit <= 0)
                continue;
            const double d = FEstoqueDisponivel(q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                                                QStringLiteral("0000")) / porKit;
            disponivel = primeiro ? std::floor(d) : qMin(disponivel, std::floor(d));
            primeiro = false;
        }
    } else {
        // For other products, the code and quantity are replaced by the stock product and the
        // total demand over all lines, so the quantity argument is not used on this path.
        PQuantidadeBaixaGrid(s, g, codigo, necessaria);
        // Without a stock record for that product and grade, the product counts as out of stock. A
        // blocking check stops here, and a non-blocking one continues with zero available.
        if (!PAbreCompProd(LoginContext().CodEmpresa, s, g)) {
            if (bloqueia && !naFatura) {
                if (checado && !ImportandoOrcamento)
                    MsgAviso(QStringLiteral("Não há estoque para este produto."));
                else if (checado && ExibeMensagensItem)
                    MsgAviso(QStringLiteral("Não há estoque para o Produto ") + codigo +
                             QStringLiteral(".\rEste portanto não poderá fazer parte da venda."));
            } else if (checado) {
                AnotaFalta(linha, AvisoImediato, naFatura);
            }
            // A quote line in a checked stock group is flagged as refused.
            if (checado && ImportandoOrcamento)
                ItemRecusado = true;
            Linha = linha;
            Coluna = ColQtde;
            if (bloqueia)
                return resultado;
            semLinha = true;
        }
        GarantaProduto(codigo);
        disponivel = semLinha ? 0 : FEstoqueDisponivel(s, g);
    }
    GarantaProduto(codigo);
    const QString tpOper =
        Valor(Entidades::TipoOperacao::SqlTpOperacaoPorCodOper(), {Cab.CodOper.trimmed()}).toString().trimmed();
    // Services without serial control, operations of type "A", and enough available stock
    // (compared at the quantity decimals) all pass.
    if ((P("TIPOPROD") == QLatin1String("S") && P("CONTROLESERIE") != QLatin1String("S")) || tpOper == QLatin1String("A") ||
        ArredondaCasas(DecimaisQuant, disponivel) >= ArredondaCasas(DecimaisQuant, necessaria))
        return true;
    const bool pronta = FProntaEntrega();
    // During a quote import, a blocking shortfall refuses the item with an optional message. A
    // non-blocking one is noted for later.
    if (checado && ImportandoOrcamento) {
        // A quote's line short of stock does not enter the sale.
        if (!bloqueia || naFatura) {
            AnotaFalta(linha, AvisoImediato, naFatura);
        } else {
            if (ExibeMensagensItem)
                MsgAviso(QStringLiteral("O Produto ") + codigo +
                         QStringLiteral(" não poderá entrar na venda.\rSeu estoque não é suficiente para cobrir a demanda do "
                                        "orçamento."));
            ItemRecusado = true;
        }
    } else if (checado) {
        // Outside an import, the shortfall is noted when it does not block, when the sale is
        // ready-delivery, or when invoicing. Otherwise it is reported at once.
        if (!bloqueia || pronta || naFatura)
            AnotaFalta(linha, AvisoImediato, naFatura);
        else
            MsgAviso(QStringLiteral("Estoque insuficiente."));
    }
    Linha = linha;
    Coluna = ColQtde;
    // The line passes unless the check blocks, the sale is not ready-delivery, and the product's
    // stock group is checked.
    if (!bloqueia || pronta || !checado)
        return true;
    return resultado;
}

bool TVendaPdv::FTemProdutoBaixa(const QString& codigo)
{
    // Codes longer than six characters never have a stock product.
    if (codigo.trimmed().size() > 6)
        return false;
    return !CampoProduto(codigo.trimmed(), "CODPRODBAIXA").toString().trimmed().isEmpty();
}

bool TVendaPdv::FEstoqueGradePadrao(const QString& codigo)
{
    // A product whose GRADE setting is 2 counts its stock over all grades, so PQuantidadeBaixaGrid
    // sums its lines regardless of grade.
    return CampoProduto(codigo, "GRADE").toInt() == 2;
}

QString TVendaPdv::FGradeBaixar(const QString& codigo, const QString& grade)
{
    // Returns an empty string when the grade has no row or no value.
    return Valor(QStringLiteral("select CODGRADEBAIXAR from PRODGRADE where CODPROD = :P and CODGRADE = :G"), {codigo, grade})
        .toString()
        .trimmed();
}

// The grade compared is the current line's first four characters, not the grade argument.
void TVendaPdv::PQuantidadeBaixaGrid(QString& produtoBaixa, const QString& grade, const QString& codigo, double& quantidade)
{
    // produtoBaixa becomes the product whose stock is consumed: either CODPRODBAIXA or the code
    // itself.
    produtoBaixa = FTemProdutoBaixa(codigo)
                       ? CampoProduto(codigo, "CODPRODBAIXA").toString().trimmed()
                       : codigo;
    const bool gradePadrao = FEstoqueGradePadrao(produtoBaixa);
    const QString g4 = Atual()[ColGrade].left(4);
    Q_UNUSED(grade);
    quantidade = 0;
    for (const TLinhaPdv& o : Linhas) {
        const QString c = o[ColCodigo].trimmed();
        if (c.isEmpty())
            continue;
        // Lines of the stock product count in its own unit, but only for the same grade unless its
        // stock ignores grades.
        if (c == produtoBaixa) {
            if (o[ColGrade].left(4) == g4 || gradePadrao)
                quantidade += LeNumero(o[ColQtde]);
            continue;
        }
        // Other lines count when they take stock from produtoBaixa, converted to its unit. For
        // example, 2 boxes with factor 12 and "M" add 24. This also covers the typed product
        // itself when it takes stock from another product.
        const TBaixa& b = Baixa(c);
        if (b.produto != produtoBaixa)
            continue;
        const double fator = b.fator;
        const QString md = b.multDiv;
        // A zero factor is reported and that line is left out of the total.
        if (fator == 0) {
            MsgAviso(QStringLiteral("ATENÇÃO: O produto ") + c + QStringLiteral(" está configurado para baixar o estoque do produto ") +
                     produtoBaixa + QStringLiteral(", \rmas o fator de conversão não foi corretamente configurado. \rAcesse o produto ") +
                     c + QStringLiteral(" no cadastro de produtos, e corrija o problema."));
            continue;
        }
        if (md == QLatin1String("M"))
            quantidade += LeNumero(o[ColQtde]) * fator;
        else if (md == QLatin1String("D"))
            quantidade += LeNumero(o[ColQtde]) / fator;
    }
}

// The grade is compared with the first four characters of each line's grade cell, so callers must
// pass the four-character grade code.
double TVendaPdv::FContaQuantidade(const QString& codigo, const QString& grade)
{
    double soma = 0;
    for (const TLinhaPdv& o : Linhas)
        if (o[ColCodigo].trimmed() == codigo && o[ColGrade].left(4) == grade)
            soma += LeNumero(o[ColQtde]);
    return soma;
}

// The stock date defaults to the invoice date. DTMVGERALDTPEDIDO switches it to the order date,
// and so does BAIXAESTGRVPDV when there is no invoice date.
QString TVendaPdv::FDataEstoque(const QDate& dataFatura, const QDate& dataPedido, const QDate& dataEntrega)
{
    QDate d = dataFatura;
    if (m_par.TlmTem(QStringLiteral("DTMVGERALDTPEDIDO")) && Sim(m_par.Tlm(QStringLiteral("DTMVGERALDTPEDIDO"))))
        d = dataPedido;
    else if (Sim(m_par.Tlm(QStringLiteral("BAIXAESTGRVPDV"))) && !dataFatura.isValid())
        d = dataPedido;
    // DTMVGERALDTENTREGA overrides both, using the delivery date or, when that is missing, the
    // login's movement date.
    if (Sim(m_par.Tlm(QStringLiteral("DTMVGERALDTENTREGA"))))
        d = dataEntrega.isValid() ? dataEntrega : LoginContext().DataMovimentoData();
    // An invalid date yields an empty string rather than a formatted one.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
