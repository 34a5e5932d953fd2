// The sale's line logic: the price of a line (price type, promotion,
// special prices, the term's surcharge) and the prices worked out again.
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
#include "core/entidades/TipoVenda.h"
#include "core/pesquisa/LocalizaProduto.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

using namespace pdv;

// ---- Prices ----------------------------------------------------------------

bool TVendaPdv::PromocaoValida() const
{
    // The promotion counts only when both dates are valid and the movement date (or, when that is
    // not valid, today) lies in the range, with both ends included.
    const QDate hoje = LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData() : QDate::currentDate();
    const QDate ini = m_produto.value(QStringLiteral("DATAINIPROMO")).toDate();
    const QDate fim = m_produto.value(QStringLiteral("DATAFIMPROMO")).toDate();
    return ini.isValid() && fim.isValid() && ini <= hoje && hoje <= fim;
}

// With the default-price selector visible, indices 0 to 4 map to types 1, 2, 3, 4 and 10 (cost),
// and an index outside that range keeps the current type. Otherwise the sale type decides,
// starting from type 1.
void TVendaPdv::PIdentificaTipoPreco()
{
    static const int tipos[] = {1, 2, 3, 4, 10};
    auto rotulo = [this](int t) {
        LabelPreco = t == 10 ? QStringLiteral("* Preço Custo *") : QStringLiteral("* Preço %1 *").arg(t);
    };
    if (Cab.PrecoPadraoVisivel) {
        if (Cab.PrecoPadraoIndice >= 0 && Cab.PrecoPadraoIndice <= 4) {
            TipoPrecoAtual = tipos[Cab.PrecoPadraoIndice];
            rotulo(TipoPrecoAtual);
        }
        return;
    }
    TipoPrecoAtual = 1;
    rotulo(1);
    const QString tv = Cab.CodTVenda.trimmed();
    if (tv.isEmpty())
        return;
    // The sale type code is padded on the left with '0' to four characters, so "7" is looked up as
    // "0007".
    const QVariant usar = Valor(Entidades::TipoVenda::SqlUsarPrecoPorCodTvenda(),
                                {FCompletaEsquerda(tv, 4, QLatin1Char('0'))});
    // No row or a null value leaves type 1; below, values 2 and 3 keep their number, 5 becomes 4,
    // 6 becomes cost and any other value becomes 1.
    if (!usar.isValid() || usar.isNull())
        return;
    switch (usar.toInt()) {
    case 2: TipoPrecoAtual = 2; break;
    case 3: TipoPrecoAtual = 3; break;
    case 5: TipoPrecoAtual = 4; break;
    case 6: TipoPrecoAtual = 10; break;
    default: TipoPrecoAtual = 1; break;
    }
    rotulo(TipoPrecoAtual);
}

// Gives the current line's base price. A nonzero grade price wins outright, with no surcharge and
// no reuse from earlier lines.
double TVendaPdv::FPrecoBase()
{
    const TLinhaPdv& l = Atual();
    const QString g = l[ColGrade].left(4);
    const double pg = Valor(QStringLiteral("select PRECOGRADE from PRODGRADE where CODPROD = :P and CODGRADE = :G"),
                            {l[ColCodigo].trimmed(), g})
                          .toDouble();
    if (pg != 0)
        return pg;
    double preco = 0;
    switch (TipoPrecoAtual) {
    case 1: preco = PF("PRECO"); break;
    case 2: preco = PF("PRECO2"); break;
    case 3: preco = PF("PRECO3"); break;
    case 4: preco = PF("PRECO4"); break;
    case 10:
        // The cost price comes from the login company's record for the product under grade "0000".
        PAbreCompProd(LoginContext().CodEmpresa, P("CODPROD"), QStringLiteral("0000"));
        preco = m_compProd.value(QStringLiteral("PRECOCUSTO")).toDouble();
        break;
    default: preco = 0; break;
    }
    const QString tv = Cab.CodTVenda.trimmed();
    // The sale type's increase applies only with INFTVENDA on and price changes off; for example,
    // 100 with 5% becomes 105.
    if (!tv.isEmpty() && Sim(m_par.Fat(QStringLiteral("INFTVENDA"))) &&
        m_par.Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("N"))
        preco *= 1 + Valor(Entidades::TipoVenda::SqlAcrescimoPercPorCodTvenda(),
                           {FCompletaEsquerda(tv, 4, QLatin1Char('0'))})
                             .toDouble() / 100;
    // Only the first earlier line with the same product and grade is checked; its price is reused
    // when no term surcharge is in force (or when it already equals the new price).
    for (int i = 0; i < Linha; ++i)
        if (Linhas[i][ColCodigo] == l[ColCodigo] && Linhas[i][ColGrade].left(4) == g) {
            const double anterior = LeNumero(Linhas[i][ColPreco]);
            if (anterior == preco || FTaxaAumentoPreco() <= 0)
                preco = anterior;
            break;
        }
    return preco;
}

double TVendaPdv::FPrecoEspecialLinha(const QString& grade)
{
    return FPrecoEspecialLinha(grade, Linha);
}

// Gives a special price for the product, customer, class, sale type, grade and date, or 0 if there
// is none. While m_escopoTecla is positive, results, zeros included, are cached under that full
// key.
double TVendaPdv::FPrecoEspecialLinha(const QString& grade, int linha)
{
    const QDate data = Cab.DataPedido.isValid() ? Cab.DataPedido : QDate::currentDate();
    const QString produto = Linhas[linha][ColCodigo].trimmed(), cliente = Cab.CodCliente.trimmed(), classe = FCodClasCli(),
                  tipoVenda = Cab.CodTVenda.trimmed(), g = grade.isEmpty() ? QStringLiteral("0000") : grade;
    QString chave;
    if (m_escopoTecla > 0) {
        chave = ChaveLeitura(QString(), {produto, cliente, classe, tipoVenda, g, data});
        auto it = m_precoEspecialTecla.constFind(chave);
        if (it != m_precoEspecialTecla.cend())
            return *it;
    }
    double preco = 0;
    // A grade shorter than four characters goes through FPrecoEspecial; a blank grade was already
    // turned into "0000" and takes the branch below.
    if (g.size() < 4) {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select * from PrecosEspeciais where CodProd = :PCodProd and CodCliente_Status = "
                                       ":PCodClienteStatus and :PData between DataInicial and DataFinal and CodGRade =:PCodGrade"));
        preco = FPrecoEspecial(q, produto, cliente, classe, tipoVenda, g, data);
    } else {
        // The four keys in one read; the customer's price first, then the
        // customer class's, the sale type's and everybody's.
        const QStringList chaves = {cliente, QStringLiteral("CLCLI") + classe, QStringLiteral("TVEN") + tipoVenda,
                                    QStringLiteral("ZZZZZZZZ")};
        // Compared as the database does, without trailing blanks.
        const auto semBrancos = [](QString t) {
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            return t;
        };
        TQueryBdeDbExpress t(m_conexao);
        t.SQL().SetText(QStringLiteral("select CODCLIENTE_STATUS, PRECO from PRECOSESPECIAIS where CODPROD = :P and "
                                       "CODCLIENTE_STATUS in (:C1, :C2, :C3, :C4) and :D between DATAINICIAL and DATAFINAL "
                                       "and CODGRADE = :G"));
        t.Params().Items(0).SetValue(produto);
        for (int i = 0; i < 4; ++i)
            t.Params().Items(1 + i).SetValue(chaves[i]);
        t.Params().Items(5).SetValue(data);
        t.Params().Items(6).SetValue(g);
        t.Open();
        // melhor starts past the last key and only moves down, so a row replaces the price only
        // when its key ranks higher. With rows for the TVEN key (2) and the customer (0), the
        // customer's price is kept in either order, and rows matching no key are ignored.
        int melhor = int(chaves.size());
        for (t.First(); !t.Eof(); t.Next()) {
            const QString lido = semBrancos(t.FieldByName(QStringLiteral("CODCLIENTE_STATUS")).AsString());
            int ordem = 0;
            while (ordem < melhor && semBrancos(chaves[ordem]) != lido)
                ++ordem;
            if (ordem < melhor) {
                melhor = ordem;
                preco = t.FieldByName(QStringLiteral("PRECO")).AsFloat();
            }
        }
    }
    if (m_escopoTecla > 0)
        m_precoEspecialTecla.insert(chave, preco);
    return preco;
}

// Sets the current line's price, in this order: a grade price, a valid promotion, a price released
// for the customer's order, and otherwise the base price plus the term's surcharge. A nonzero
// special price then replaces whichever of these was set.
void TVendaPdv::PPreenchePreco()
{
    TLinhaPdv& l = Atual();
    const double s = FTaxaAumentoPreco();
    const QString g = l[ColGrade].left(4);
    const double pg = Valor(QStringLiteral("select PRECOGRADE from PRODGRADE where CODPROD = :P and CODGRADE = :G"),
                            {l[ColCodigo].trimmed(), g})
                          .toDouble();
    double p = FPrecoBase();
    l[ColPreco] = FmtPreco(p);
    if (pg != 0) {
        l[ColPreco] = FmtPreco(pg);
    } else if (m_produto.contains(QStringLiteral("PRECOPROMO")) && PromocaoValida()) {
        const double pp = PF("PRECOPROMO");
        if (pp > 0) {
            // The term's surcharge is a percentage; for example, 50 with s = 2 becomes 51.
            l[ColPreco] = FmtPreco(pp + pp * s / 100);
            PromocaoVisivel = true;
            LabelPreco = QStringLiteral("* Preço Promocional *");
            TipoPrecoAtual = 5;
        } else {
            MsgAviso(QStringLiteral("O Preço Promocional do produto ") + P("CODPROD") +
                     QStringLiteral("é menor que ZERO. Este Produto será\rvendido com o Preço de Venda atual: ") + FmtPreco(p) +
                     QStringLiteral("."));
            l[ColPreco] = FmtPreco(p + p * s / 100);
            PromocaoVisivel = false;
        }
    } else {
        double liberado = 0;
        // When an order number is given but no price was released for it, the base price set above
        // stays, without the surcharge.
        if (!Cab.PedidoCliente.trimmed().isEmpty() &&
            FMontaSqlLibPrecDesc(Cab.PedidoCliente.trimmed(), QStringLiteral("98"), l[ColCodigo].trimmed(), &liberado)) {
            const QString a = m_par.Fat(QStringLiteral("ALTERAPRECOPDV"));
            if (a == QLatin1String("N") || a == QLatin1String("S"))
                l[ColPreco] = FmtPreco(liberado);
        } else if (Cab.PedidoCliente.trimmed().isEmpty()) {
            l[ColPreco] = FmtPreco(p + p * s / 100);
        }
        PromocaoVisivel = false;
    }
    const double esp = FPrecoEspecialLinha(g);
    // The special price is compared at four decimals, so 0.00004 counts as none.
    if (std::round(esp * 10000) != 0) {
        l[ColPreco] = FmtPreco(esp + esp * s / 100);
        LabelPreco = QStringLiteral("* Preço Promocional *");
        TipoPrecoAtual = 5;
    }
    // The line keeps the type number, 5 for promotional prices, as its price type.
    l.TipoPreco = QString::number(TipoPrecoAtual);
}

// The term's surcharge goes on items only with INFPRAZ on, and only when price changes are off or
// USAACRESCIMOPRECOEDITAVEL is set.
bool TVendaPdv::FIncluiEncargoItem() const
{
    return Sim(m_par.Fat(QStringLiteral("INFPRAZ"))) &&
           (m_par.Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("N") ||
            Sim(m_par.Tlm(QStringLiteral("USAACRESCIMOPRECOEDITAVEL"))));
}

// A sale with no coded lines, or a quote whose type has not changed, keeps its prices. With price
// changes off, the prices are always worked out again. Otherwise a changed type asks first, or
// recalculates when confirma is false.
TVendaPdv::TPrecosTipoVenda TVendaPdv::FPrecosAoMudarTipoVenda(const QString& cod, const QString& anterior,
                                                                bool confirma) const
{
    bool temProduto = false;
    for (const TLinhaPdv& l : Linhas)
        temProduto = temProduto || !l[pdv::ColCodigo].trimmed().isEmpty();
    if (!temProduto || (VendaDeOrcamento && cod == anterior))
        return TPrecosTipoVenda::Mantem;
    if (m_par.Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("N"))
        return TPrecosTipoVenda::Recalcula;
    if (cod == anterior)
        return TPrecosTipoVenda::Mantem;
    return confirma ? TPrecosTipoVenda::Pergunta : TPrecosTipoVenda::Recalcula;
}

// The term's surcharge percentage from CONDPAG, or 0 when surcharges are off or no term is chosen.
double TVendaPdv::FTaxaAumentoPreco()
{
    if (!FIncluiEncargoItem() || Cab.CodPrazo.trimmed().isEmpty())
        return 0;
    return Valor(QStringLiteral("select AUMENTOPRECO1 from CONDPAG where CODPRAZO = :P"), {Cab.CodPrazo.trimmed()}).toDouble();
}

QString TVendaPdv::FCodClasCli()
{
    if (Cab.CodCliente.trimmed().isEmpty())
        return QString();
    return Valor(QStringLiteral("Select CodClasCli From Cliente Where CodCliente = :PCodCliente"), {Cab.CodCliente.trimmed()})
        .toString()
        .trimmed();
}

// The rows are sorted by authorization date, so the last one read gives the most recent released
// price. With no row, the function returns false and leaves *preco as it was; preco may be null.
bool TVendaPdv::FMontaSqlLibPrecDesc(const QString& codVenda, const QString& tipoVenda, const QString& codProd, double* preco)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT * FROM LIBERAPRECODESC WHERE CODVENDA = :PCODVENDA AND TIPOVENDA = :PTIPOVENDA "
                                   "AND CODPROD = :PCODPROD ORDER BY DATAAUTORIZACAO"));
    q.ParamByName(QStringLiteral("PCODVENDA")).SetAsString(codVenda);
    q.ParamByName(QStringLiteral("PTIPOVENDA")).SetAsString(tipoVenda);
    q.ParamByName(QStringLiteral("PCODPROD")).SetAsString(codProd);
    q.Open();
    if (q.IsEmpty())
        return false;
    double ultimo = 0;
    for (q.First(); !q.Eof(); q.Next())
        ultimo = q.FieldByName(QStringLiteral("PRECO")).AsFloat();
    if (preco)
        *preco = ultimo;
    return true;
}

// Codes LinhaLoose accepts are always editable; other codes are editable only when price changes
// are on and FDireitoAltPreco allows it.
bool TVendaPdv::FPrecoEditavel(const QString& codigo)
{
    if (LinhaLoose(codigo))
        return true;
    if (m_par.Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("N"))
        return false;
    return FDireitoAltPreco();
}

// Goes through every coded line, pointing Linha at it for the helpers, and works out the totals,
// the discount and the freight again.
void TVendaPdv::PRecalculaPrecos(bool TodasLinhas)
{
    const int lembrada = Linha;
    TotalGeral = 0;
    for (int r = 0; r < Linhas.size(); ++r) {
        if (Linhas[r][ColCodigo].trimmed().isEmpty())
            continue;
        Linha = r;
        TLinhaPdv& l = Linhas[r];
        l[ColQtde] = FSoNumerosVirgula(l[ColQtde]);
        bool ok = false;
        LeNumero(l[ColQtde], &ok);
        // A quantity or price that cannot be read is reset to zero and stops the whole pass,
        // leaving the cursor on that line and TotalGeral holding only the lines before it.
        if (!ok || l[ColQtde] == QLatin1String(",")) {
            MsgAviso(QStringLiteral("Valor inválido para quantidade."));
            l[ColQtde] = FmtQuant(0);
            return;
        }
        const double p0 = LeNumero(l[ColPreco], &ok);
        if (!ok) {
            MsgAviso(QStringLiteral("Valor inválido para o preço."));
            l[ColPreco] = FmtPreco(0);
            return;
        }
        l[ColPreco] = FmtPreco(p0);
        // FProcCodProd fills the price again but also overwrites the quantity and may move Linha,
        // so the typed quantity is saved before it and put back after, and Linha is set back to r.
        if ((TodasLinhas || (!FPrecoEditavel(l[ColCodigo]) && !VendaDeOrcamento)) && !LinhaLoose(l[ColCodigo])) {
            if (!FDataPedidoExit2())
                return;
            const QString qtde = l[ColQtde];
            if (!FProcCodProd(true, false, false))
                return;
            Linhas[r][ColQtde] = qtde;
            Linha = r;
        }
        TLinhaPdv& lr = Linhas[r];
        const double qq = LeNumero(lr[ColQtde]);
        lr[ColQtde] = FmtQuant(qq);
        TotalLinha = qq * LeNumero(lr[ColPreco]);
        lr[ColTotal] = FmtPreco(TotalLinha);
        // The sum is taken from the formatted totals, so it matches what the grid shows.
        TotalGeral += LeNumero(lr[ColTotal]);
    }
    // The discount is applied only after all the lines are totalled, and freight, with the term's
    // rate, is added only when NaoInsereFrete is not set.
    PercDescontoVenda = FDesconto();
    TotalItens = TotalGeral;
    PAplicaDesconto(false);
    if (!NaoInsereFrete)
        PSomaFrete(FTaxaAumentoPreco());
    Linha = lembrada;
    Coluna = ColCodigo;
}

void TVendaPdv::PrecoPadraoChange(int indice)
{
    // The index is stored even when the type it stands for is not allowed and nothing is
    // recalculated.
    Cab.PrecoPadraoIndice = indice;
    static const char* letras[] = {"1", "2", "3", "4", "C"};
    if (indice < 0 || indice > 4 || !FPermiteTipoPreco(QLatin1String(letras[indice])))
        return;
    // Indices 0 to 3 select types 1 to 4; index 4 ("C") leaves TipoPrecoAtual as it is and only
    // recalculates every line.
    if (indice <= 3) {
        TipoPrecoAtual = indice + 1;
        LabelPreco = QStringLiteral("* Preço %1 *").arg(TipoPrecoAtual);
    }
    PRecalculaPrecos(true);
}
