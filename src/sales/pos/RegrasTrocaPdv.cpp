/*
 * Implements the exchange rules against the database helpers. FCarrega checks a typed source order
 * and, when it is accepted, keeps the order's items, its commission and its discount as a rate.
 * The order-bound checks (QtdeVendida, FItemNoPedido, FAcimaDaVendida, FPrecoTroca) and
 * FChecaLinha read that kept state, so FCarrega has to run before them; until it accepts an order
 * they find no items. FChecaLinhas runs FChecaLinha over the grid rows in order, feeding each
 * accepted line to the next check, and stops at the first refusal.
 */
#include "sales/pos/RegrasTrocaPdv.h"

#include "core/FuncoesNumero.h"
#include "core/Senhas.h"

TRegrasTrocaPdv::TRegrasTrocaPdv(TConexao* conexao, const QString& empresa) : m_conexao(conexao), m_empresa(empresa) {}

// Short codes are zero-filled and long ones keep their last 8 characters: "123" gives "00000123",
// and "123456789" gives "23456789".
QString TRegrasTrocaPdv::FCodigoPedido(const QString& digitado)
{
    const QString s = digitado.trimmed();
    return s.isEmpty() ? s : s.rightJustified(8, QLatin1Char('0')).right(8);
}

void TRegrasTrocaPdv::Limpa()
{
    m_origem.clear();
    m_pedidoCarregado.clear();
    m_taxaDesconto = 0;
}

TRecusaPedidoTrocaPdv TRegrasTrocaPdv::FCarrega(const QString& pedido, bool recarregando, QString* clienteVenda,
                                                TPedidoOrigemTrocaPdv& c)
{
    // Cleared first so that a refused order leaves no items, loaded code or discount from an
    // earlier one. m_comissao is not cleared here and keeps its value until an order is accepted.
    Limpa();
    c = FPedidoOrigemTrocaPdv(m_conexao, m_empresa, pedido);
    // By default a refusal is a warning that keeps the typed code. The two flags switch on
    // clearing the code and telling the message as information.
    auto recusa = [](const QString& m, bool limpa = false, bool informacao = false) {
        TRecusaPedidoTrocaPdv r;
        r.Mensagem = m;
        r.LimpaPedido = limpa;
        r.Informacao = informacao;
        return r;
    };
    // An order is exchanged at most once.
    if (!recarregando && FPedidoJaTrocadoPdv(m_conexao, m_empresa, pedido))
        return recusa(QStringLiteral("Atenção: Tentando fazer a troca de um pedido já trocado."));
    // c is already filled before any refusal, so the caller holds the header even when the order
    // is refused. The already-exchanged check runs before this existence check.
    if (!c.Encontrado)
        return recusa(QStringLiteral("Pedido não existente."), false, true);
    // An empty sale customer takes the order's customer through the pointer. This happens before
    // the billing checks, so it stays set even if one of them refuses the order.
    if (clienteVenda && !recarregando) {
        if (clienteVenda->trimmed().isEmpty())
            *clienteVenda = c.CodCliente;
        else if (clienteVenda->trimmed() != c.CodCliente)
            return recusa(QStringLiteral("O cliente da troca deve ser o mesmo da venda!"));
    }
    // Only the exact value "N" refuses the order; any other value passes.
    if (c.Faturado == QLatin1String("N"))
        return recusa(QStringLiteral("Pedido não faturado! Não é permitido fazer troca de um pedido não faturado."), true);
    // An order carrying a CodPedidoVenda is refused, its code is cleared, and the message is told
    // as information.
    if (!c.CodPedidoVenda.isEmpty())
        return recusa(QStringLiteral("Atenção: Este pedido que você digitou é apenas para controle\rinterno do Sistema para a "
                                     "troca de mercadorias."),
                      true, true);
    m_comissao = c.Comissao;
    m_origem = FItensOrigemTrocaPdv(m_conexao, m_empresa, pedido);
    // The order's gross value, the sum of quantity times price over its items, is the base for the
    // rate below.
    double total = 0;
    for (const TItemOrigemTrocaPdv& o : std::as_const(m_origem))
        total += o.Quantidade * o.Preco;
    m_pedidoCarregado = pedido;
    // The order's own discount, spread over its items as a rate.
    m_taxaDesconto = total != 0 ? c.DescontoVlr * 100 / total + c.DescontoPerc : 0;
    return {};
}

// Sums every item row with this product and grade, so the same item appearing on several rows
// counts in full.
double TRegrasTrocaPdv::QtdeVendida(const QString& prod, const QString& grade) const
{
    double q = 0;
    for (const TItemOrigemTrocaPdv& o : m_origem)
        if (o.CodProd == prod && o.CodGrade == grade)
            q += o.Quantidade;
    return q;
}

bool TRegrasTrocaPdv::FItemNoPedido(const QString& prod, const QString& grade) const
{
    for (const TItemOrigemTrocaPdv& o : m_origem)
        if (o.CodProd == prod && o.CodGrade == grade)
            return true;
    return false;
}

bool TRegrasTrocaPdv::FProdutoNoPedido(const QString& prod) const
{
    for (const TItemOrigemTrocaPdv& o : m_origem)
        if (o.CodProd == prod)
            return true;
    return false;
}

QStringList TRegrasTrocaPdv::FGradesNoPedido(const QString& prod) const
{
    QStringList codigos;
    for (const TItemOrigemTrocaPdv& o : m_origem)
        if (o.CodProd == prod && !codigos.contains(o.CodGrade))
            codigos << o.CodGrade;
    return codigos;
}

bool TRegrasTrocaPdv::FAcimaDaVendida(double qtde, const QString& prod, const QString& grade) const
{
    // Rounding both sides to 5 decimals keeps floating noise, such as 2.0000000001 against 2, from
    // counting as above the quantity sold.
    return ArredondaCasas(5, qtde) > ArredondaCasas(5, QtdeVendida(prod, grade));
}

double TRegrasTrocaPdv::FPrecoTroca(const QString& prod, const QString& grade, bool trocaLivre, bool precoAtual) const
{
    // -1 marks "no order price". The sold price is looked up only for a bound, non-current-price
    // exchange, and an item missing from the order falls back to the current price. The discount
    // rate applies either way: a price of 50 with a 10% rate gives 45.
    double preco = -1;
    if (!trocaLivre && !precoAtual)
        for (const TItemOrigemTrocaPdv& o : m_origem)
            if (o.CodProd == prod && o.CodGrade == grade) {
                preco = o.Preco;
                break;
            }
    if (preco < 0)
        preco = FPrecoAtualTrocaPdv(m_conexao, prod, grade);
    return preco * (1 - m_taxaDesconto / 100);
}

bool TRegrasTrocaPdv::FGradeJaInformada(const QVector<TLinhaTroca>& anteriores, const QString& prod, const QString& grade)
{
    for (const TLinhaTroca& outra : anteriores)
        if (outra.CodProd == prod && outra.CodGrade == grade)
            return true;
    return false;
}

QString TRegrasTrocaPdv::FRecusaSerie(const QVector<TLinhaTroca>& anteriores, const QString& pedido, const QString& prod,
                                      const QString& serie) const
{
    if (serie.isEmpty())
        return QStringLiteral("Nº de série não pode ficar em branco!");
    for (const TLinhaTroca& outra : anteriores)
        if (outra.CodProd == prod && outra.Serie == serie)
            return QStringLiteral("Nº de série já digitado!");
    return FValidaSerieTrocaPdv(m_conexao, m_empresa, pedido, prod, serie);
}

bool TRegrasTrocaPdv::FSenhaConfere(const QString& digitada) const
{
    const QString guardada = FSenhaTrocaPdv(m_conexao);
    // An empty stored password refuses every typed password.
    return !guardada.isEmpty() && FVerificaSenha(digitada, guardada);
}

QString TRegrasTrocaPdv::FDescricaoGrade(const TProdutoTrocaPdv& p, const QString& grade, bool& existe) const
{
    existe = true;
    // A product whose Grade is zero or less always gets the default text, with existe left true.
    if (p.Grade <= 0)
        return GradePadrao();
    const QString digitado = grade.left(4).trimmed();
    // Only the first 4 typed characters count, and they are zero-filled: "12" gives "0012". A
    // blank code makes existe false without a lookup.
    const QString codigo = digitado.isEmpty() ? digitado : digitado.rightJustified(4, QLatin1Char('0')).right(4);
    existe = !codigo.isEmpty() && FProdutoTemGradePdv(m_conexao, p.CodProd, codigo);
    if (!existe)
        return QString();
    // Grade type 3 is described from two 2-character halves; every other type is described by its
    // whole code.
    if (p.Grade != 3)
        return codigo + QStringLiteral(" - ") + FDescricaoGradePdv(m_conexao, codigo);
    // A composite grade: one division in each pair of characters.
    const QString d1 = FDescricaoSubgradePdv(m_conexao, codigo.left(2), 1);
    const QString d2 = FDescricaoSubgradePdv(m_conexao, codigo.mid(2, 2), 2);
    QString texto = codigo;
    // The descriptions are added only when at least one half has one; otherwise only the code is
    // shown.
    if (!d1.isEmpty() || !d2.isEmpty())
        texto += QStringLiteral(" - ") + d1 + QLatin1Char(' ') + d2;
    return texto;
}

QStringList TRegrasTrocaPdv::FGradesParaEscolha(const TProdutoTrocaPdv& p, bool comPedido) const
{
    // For products other than type 3, codes not registered as grades are skipped. A grade with no
    // description is offered as its bare code.
    const QStringList codigos = comPedido ? FGradesNoPedido(p.CodProd) : FGradesProdutoPdv(m_conexao, p.CodProd);
    QStringList textos;
    for (const QString& codigo : codigos) {
        if (p.Grade != 3 && !FGradeCadastradaPdv(m_conexao, codigo))
            continue;
        bool existe = false;
        const QString texto = FDescricaoGrade(p, codigo, existe);
        textos << (texto.isEmpty() ? codigo : texto);
    }
    return textos;
}

namespace {
// A number as the grid holds it: thousands dots removed, decimal comma.
bool LeNumeroRegrasTroca(QString t, double& v)
{
    // A dot is always read as a thousands separator. "1.234,5" becomes "1234.5", and "1.5" reads
    // as 15.
    t.remove(QLatin1Char('.'));
    t = t.replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
    bool ok = false;
    v = t.toDouble(&ok);
    return ok;
}
} // namespace

TLinhaTrocaChecadaPdv TRegrasTrocaPdv::FChecaLinha(
    const TCelulasTrocaPdv& celulas, const QVector<TLinhaTroca>& anteriores, const QString& pedido, bool trocaLivre,
    const std::function<bool(const QString& prod, const QString& qtde)>& fracionadoAceito) const
{
    using L = TLinhaTrocaChecadaPdv;
    // Each refusal returns r with whatever Linha fields were filled before it.
    L r;
    const auto recusa = [&r](L::TAcao acao, L::TCampo campo, const QString& mensagem) {
        r.Acao = acao;
        r.Campo = campo;
        r.Mensagem = mensagem;
        return r;
    };
    const QString prod = celulas.CodProd.trimmed();
    // The checks run in this order: product exists, grade not blank, grade not repeated
    // (non-serial products only), item in the order, quantity, fraction check, above sold,
    // non-zero, price, serial. The first failure decides the action and the field.
    const TProdutoTrocaPdv p = FProdutoTrocaPdv(m_conexao, prod);
    if (!p.Encontrado)
        return recusa(L::Recusa, L::Codigo, QStringLiteral("Código não cadastrado !"));
    if (celulas.Grade.left(4).trimmed().isEmpty())
        return recusa(L::EscolheGrade, L::Grade, QStringLiteral("Grade não pode ficar em branco!"));
    r.Linha.CodProd = prod;
    // The grade is kept as the first 4 characters, untrimmed. The order lookups and duplicate
    // checks compare it in that form.
    r.Linha.CodGrade = celulas.Grade.left(4);
    if (!p.Serie && FGradeJaInformada(anteriores, prod, r.Linha.CodGrade))
        return recusa(L::Descarta, L::Codigo,
                      QStringLiteral("Esta grade já foi digitada para este produto na relação de troca."));
    // With a free exchange or no typed order, the order-membership and sold-quantity checks are
    // skipped.
    const bool contraPedido = !trocaLivre && !pedido.isEmpty();
    if (contraPedido && !FItemNoPedido(prod, r.Linha.CodGrade))
        return recusa(L::Descarta, L::Codigo, QStringLiteral("Este produto não existe neste pedido."));
    r.QtdeUnitaria = p.Serie;
    // Serial products always count as a quantity of 1, whatever was typed.
    const QString qtde = p.Serie ? QStringLiteral("1") : celulas.Qtde.trimmed();
    if (qtde.isEmpty())
        return recusa(L::Recusa, L::Qtde, QStringLiteral("Informe a quantidade do produto."));
    if (!LeNumeroRegrasTroca(qtde, r.Linha.Quantidade))
        return recusa(L::Recusa, L::Qtde, QLatin1Char('"') + qtde + QStringLiteral("\" não é um valor numérico!"));
    // The callback gets the typed text, not the parsed number. It has already told the user, so
    // the message is left empty.
    if (!fracionadoAceito(prod, qtde))
        return recusa(L::JaAvisada, L::Qtde, QString());
    if (contraPedido && FAcimaDaVendida(r.Linha.Quantidade, prod, r.Linha.CodGrade)) {
        // Vendida carries the sold quantity so the form can put it back in the cell.
        r.Vendida = QtdeVendida(prod, r.Linha.CodGrade);
        return recusa(L::AcimaDaVendida, L::Qtde,
                      QStringLiteral("Atenção esta sendo digitada uma quantidade maior \rque a vendida no Pedido...:  ") +
                          pedido + QLatin1Char('.'));
    }
    if (r.Linha.Quantidade == 0)
        return recusa(L::Recusa, L::Qtde, QStringLiteral("A quantidade não pode ser zero!"));
    const QString preco = celulas.Preco.trimmed();
    if (preco.isEmpty())
        return recusa(L::Recusa, L::Preco, QStringLiteral("Informe o preço do produto."));
    if (!LeNumeroRegrasTroca(preco, r.Linha.PrecoUnit))
        return recusa(L::Recusa, L::Preco, QLatin1Char('"') + preco + QStringLiteral("\" não é um valor numérico!"));
    r.Linha.Serie = celulas.Serie.trimmed();
    // Serial products skip the repeated-grade check above; each unit is told apart by its serial
    // number checked here.
    if (p.Serie) {
        const QString serie = FRecusaSerie(anteriores, pedido, prod, r.Linha.Serie);
        if (!serie.isEmpty())
            return recusa(L::Recusa, L::Serie, serie);
    }
    return r;
}

TRecusaPedidoTrocaPdv TRegrasTrocaPdv::FRecusaProduto(const TProdutoTrocaPdv& p, bool comPedido) const
{
    // An inactive product is checked before a blocked one. A blocked product is told as
    // information, and no refusal here clears the code.
    if (!p.Ativo)
        return {QStringLiteral("Produto Desativado !")};
    if (p.Bloqueado)
        return {QStringLiteral("Atenção: Produto Bloqueado Para Venda !"), false, true};
    if (comPedido && !FProdutoNoPedido(p.CodProd))
        return {QStringLiteral("Produto não cadastrado para este pedido!")};
    return {};
}

TRegrasTrocaPdv::TLinhasChecadasPdv TRegrasTrocaPdv::FChecaLinhas(
    const QVector<TCelulasTrocaPdv>& linhas, const QString& pedido, bool trocaLivre,
    const std::function<bool(const QString& prod, const QString& qtde)>& fracionadoAceito) const
{
    TLinhasChecadasPdv r;
    // Rows with a blank code are skipped. The lines accepted so far are passed as anteriores, so
    // duplicate and serial checks compare only with earlier accepted rows.
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i].CodProd.trimmed().isEmpty())
            continue;
        const TLinhaTrocaChecadaPdv l = FChecaLinha(linhas[i], r.Linhas, pedido, trocaLivre, fracionadoAceito);
        // Recorded before the refusal test, so a refused serial row is listed too.
        if (l.QtdeUnitaria)
            r.QtdeUnitaria << i;
        if (l.Acao != TLinhaTrocaChecadaPdv::Aceita) {
            r.LinhaRecusada = i;
            r.Recusa = l;
            return r;
        }
        r.Linhas << l.Linha;
    }
    return r;
}

double TRegrasTrocaPdv::FTotalLinhas(const QVector<TCelulasTrocaPdv>& linhas)
{
    const auto le = [](const QString& t) {
        double v = 0;
        return LeNumeroRegrasTroca(t, v) ? v : 0;
    };
    double t = 0;
    // Unreadable cells count as 0 and rows without a product are left out. Quantity "2" at price
    // "1.234,50" adds 2469.
    for (const TCelulasTrocaPdv& l : linhas)
        if (!l.CodProd.trimmed().isEmpty())
            t += le(l.Qtde) * le(l.Preco);
    return t;
}

bool TRegrasTrocaPdv::FAlgumProduto(const QVector<TCelulasTrocaPdv>& linhas)
{
    for (const TCelulasTrocaPdv& l : linhas)
        if (!l.CodProd.trimmed().isEmpty())
            return true;
    return false;
}

bool TRegrasTrocaPdv::FLinhaDuplicada(const QVector<TCelulasTrocaPdv>& linhas, int linha, const QString& prod,
                                      const QString& grade)
{
    // Row linha itself is excluded. The code is compared trimmed, but the grade is compared as its
    // untrimmed first 4 characters.
    for (int r = 0; r < linhas.size(); ++r)
        if (r != linha && linhas[r].CodProd.trimmed() == prod && linhas[r].Grade.left(4) == grade)
            return true;
    return false;
}
