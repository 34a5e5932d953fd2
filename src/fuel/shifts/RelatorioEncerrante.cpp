/*
 * Prints a shift's closing report as fixed-width text through m_saida, using the figures already
 * gathered in m_dados and further queries on m_conexao. Geral writes the closing header, the
 * nozzle readings, the product totals and the cash summary from m_dados alone. PorCaixa prints one
 * page per attendant and queries that attendant's sales by product. Analitico runs inside one
 * transaction and lists the coupons of each payment form, the CTF documents and four forecourt
 * lists. Every query filters by control numbers through FCondicaoControles, which appends its
 * values to a parameter list; Vincula then binds that list as P1, P2 and so on, in list order.
 * FImprimeEncerrantesAutomaticos stands apart and writes automatic nozzle readings to whatever
 * output it is given.
 */
#include "fuel/shifts/RelatorioEncerrante.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/RelatorioPosto.h"
#include "fuel/shifts/ConsultasFechamento.h"
#include "fuel/shifts/ListaControles.h"
#include "core/entidades/PlanoContas.h"

#include <QDateTime>
#include <vector>

namespace {
// Width of the full-width rules under the nozzle and product captions in Geral and PorCaixa, wide
// enough to reach past the last column, which starts at 133.
constexpr int kLargura = 158;
// Every number in the report goes through this mask formatter, so a column's width and decimals
// come from the mask text passed at each call.
QString F(const QString& mascara, double v) { return FFormataValorMascara(mascara, v); }
} // namespace

// Passing true ends the line, as the last column of every table row in this file does, so each
// Linha call prints one whole line starting at column 0.
void TRelatorioEncerrante::Linha(const QString& texto) { m_saida.Coluna(texto, 0, true); }

// A rule of n copies of one character; Regra(44, '-') prints 44 dashes, the width of the labelled
// cash lines.
void TRelatorioEncerrante::Regra(int n, QChar c) { Linha(QString(n, c)); }

// Label and masked value on one line. The labels are padded with dots to the same length, so the
// values line up under one another.
void TRelatorioEncerrante::Rotulo(const QString& rotulo, double valor, const QString& mascara)
{
    Linha(rotulo + F(mascara, valor));
}

// The closing's date, time and shift. It heads Geral and is repeated on every attendant page in
// PorCaixa.
void TRelatorioEncerrante::Cabecalho()
{
    Linha(QStringLiteral("DATA...: ") + m_dados.DtEncerra.toString(QStringLiteral("dd/MM/yyyy")));
    Linha(QStringLiteral("HORA...: ") + m_dados.HrEncerra);
    Linha(QStringLiteral("TURNO..: ") + m_dados.CodTurno + QStringLiteral(" - ") + m_dados.DescricaoTurno);
}

void TRelatorioEncerrante::Geral()
{
    Cabecalho();
    Regra(kLargura, QLatin1Char('='));
    Linha(QStringLiteral("BOMBAS/BICOS"));
    Linha(QStringLiteral("------------"));
    m_saida.Coluna(QStringLiteral("BICO"), 0, false);
    m_saida.Coluna(QStringLiteral("PRODUTO"), 8, false);
    m_saida.Coluna(QStringLiteral("INICIAL"), 65, false);
    m_saida.Coluna(QStringLiteral("FINAL"), 89, false);
    m_saida.Coluna(QStringLiteral("AFERICAO"), 108, false);
    m_saida.Coluna(QStringLiteral("SAIDA"), 133, true);
    Regra(kLargura, QLatin1Char('-'));
    const QString leitura = QStringLiteral("##,###,###,###,##0.000");
    // One row per nozzle, in the order m_dados holds them, with the description cut to 40
    // characters so it ends before the first reading.
    for (const TLinhaBico& b : m_dados.Bicos) {
        m_saida.Coluna(b.CodBico, 0, false);
        m_saida.Coluna(b.Descricao.left(40), 8, false);
        m_saida.Coluna(F(leitura, b.Inicial), 50, false);
        m_saida.Coluna(F(leitura, b.Final), 72, false);
        m_saida.Coluna(F(leitura, b.Afericao), 94, false);
        m_saida.Coluna(F(leitura, b.Saida), 116, true);
    }
    Linha();
    Linha(QStringLiteral("TOTALIZACAO DOS PRODUTOS"));
    Linha(QStringLiteral("------------------------"));
    m_saida.Coluna(QStringLiteral("CODIGO"), 0, false);
    m_saida.Coluna(QStringLiteral("PRODUTO"), 8, false);
    m_saida.Coluna(QStringLiteral("QUANTIDADE"), 52, false);
    m_saida.Coluna(QStringLiteral("VLR. UNIT"), 69, false);
    m_saida.Coluna(QStringLiteral("VLR. DESC"), 85, false);
    m_saida.Coluna(QStringLiteral("TOTAL BOMBA"), 98, false);
    m_saida.Coluna(QStringLiteral("TOTAL ECF"), 115, true);
    Regra(kLargura, QLatin1Char('-'));
    for (const TProdutoEncerrante& p : m_dados.Produtos) {
        m_saida.Coluna(p.CodProd, 0, false);
        m_saida.Coluna(p.Descricao.left(40), 8, false);
        // The "0.000" mask adds no padding, so the quantity is right-aligned to 12 characters to
        // sit under its caption.
        m_saida.Coluna(FAjustaDireita(F(QStringLiteral("0.000"), p.Quantidade), 12), 50, false);
        m_saida.Coluna(F(QStringLiteral("#,###,##0.000"), p.VlrUnit), 65, false);
        m_saida.Coluna(F(QStringLiteral("###,###,##0.00"), p.VlrDesc), 80, false);
        // TOTAL BOMBA is worked out here, while TOTAL ECF prints the stored item total, so the two
        // columns can differ. For example, 10 litres at 5.899 less a 1.00 discount gives 57.99.
        m_saida.Coluna(F(QStringLiteral("###,###,##0.00"), p.Quantidade * p.VlrUnit - p.VlrDesc), 95, false);
        m_saida.Coluna(F(QStringLiteral("###,###,##0.00"), p.TotalItem), 110, true);
    }
    // The totals are taken once and reused. Soma supplies the payment-form lines, while Movimento,
    // MovimentoAux, Caixa and Diferenca supply the summary lines below them.
    const TTotaisEncerrante t = m_dados.Totais();
    const TFrentistaCaixa& s = t.Soma;
    const QString m = QStringLiteral("#,###,##0.00");
    Linha();
    Linha(QStringLiteral("ENCERRAMENTO DO CAIXA"));
    Regra(44, QLatin1Char('-'));
    Rotulo(QStringLiteral("DINHEIRO......................: "), s.Dinheiro, m);
    Rotulo(QStringLiteral("CARTAO........................: "), s.Cartao, m);
    Rotulo(QStringLiteral("CHEQUE........................: "), s.Cheque, m);
    Rotulo(QStringLiteral("PRE-DATADO....................: "), s.PreDatado, m);
    Rotulo(QStringLiteral("CONVENIO......................: "), s.Convenio, m);
    Rotulo(QStringLiteral("TICKETS.......................: "), s.Tickets, m);
    Rotulo(QStringLiteral("RECEBER.......................: "), s.Receber, m);
    Rotulo(QStringLiteral("CARTA FRETE...................: "), s.CartaFrete, m);
    Rotulo(QStringLiteral("CTF...........................: "), s.CTF, m);
    Rotulo(QStringLiteral("VALES.........................: "), s.Vales, m);
    Rotulo(QStringLiteral("DESPESAS EM DINHEIRO..........: "), s.DespDinheiro, m);
    Rotulo(QStringLiteral("DESPESAS EM CH. TROCO.........: "), s.DespChequeTroco, m);
    Regra(44, QLatin1Char('-'));
    Rotulo(QStringLiteral("(+)TOTAL MOVIMENTO TURNO......: "), t.Movimento, m);
    Rotulo(QStringLiteral("(+)SUPRIMENTO.................: "), s.Suprimento, m);
    Rotulo(QStringLiteral("(+)CHEQUE TROCO...............: "), s.ChTroco, m);
    Rotulo(QStringLiteral("(+)RECEBIMENTO DINHEIRO.......: "), s.RecDinheiro, m);
    Rotulo(QStringLiteral("(+)RECEBIMENTO CHEQUES........: "), s.RecCheque, m);
    Rotulo(QStringLiteral("(+)RECEBIMENTO CHEQUES PRE....: "), s.RecPreDatado, m);
    Rotulo(QStringLiteral("(+)RECEBIMENTO CARTA FRETE....: "), s.RecCartaFrete, m);
    Rotulo(QStringLiteral("(+)RECEBIMENTO CARTAO.........: "), s.RecCartao, m);
    Regra(44, QLatin1Char('-'));
    // The subtotal adds the shift's movement, the supply, the change cheques and every receipt.
    // For example, 1000 movement plus 100 supply with nothing else gives 1100.
    Rotulo(QStringLiteral("   SUB-TOTAL..................: "),
           t.Movimento + s.Suprimento + s.ChTroco + s.RecDinheiro + s.RecCheque + s.RecPreDatado + s.RecCartaFrete + s.RecCartao, m);
    Regra(44, QLatin1Char('='));
    Rotulo(QStringLiteral("(-)TROCO REC. CH. TROCO.......: "), s.RecChequeTroco, m);
    Rotulo(QStringLiteral("(-)TROCO REC. DINHEIRO........: "), s.RecDinheiroTroco, m);
    Rotulo(QStringLiteral("(-)SANGRIA....................: "), s.Sangria, m);
    Regra(44, QLatin1Char('='));
    Rotulo(QStringLiteral("(+)TOTAL DO MOVIMENTO ECF.....: "), t.Movimento, m);
    Rotulo(QStringLiteral("(-)TOTAL DO CAIXA.............: "), t.Caixa, m);
    // This difference comes ready from Totais. Unlike PorCaixa, it is not worked out from the
    // lines printed above it.
    Rotulo(QStringLiteral("DIFERENÇA.....................: "), t.Diferenca, m);
    Regra(44, QLatin1Char('='));
    Linha();
    Rotulo(QStringLiteral("(+)TOTAL DO MOVIMENTO ECF.....: "), t.Movimento, m);
    Rotulo(QStringLiteral("(-)TOTAL DE VENDA NA BOMBA....: "), t.MovimentoAux, m);
    // ECF movement less pump sales. For example, 1000 − 990 prints 10.00.
    Rotulo(QStringLiteral("DIFERENÇA ECF-BOMBA...........: "), t.Movimento - t.MovimentoAux, m);
    Regra(44, QLatin1Char('='));
    // Own consumption gets a line only when it is above zero.
    if (s.ConsumoProprio > 0)
        Rotulo(QStringLiteral("CONSUMO PROPRIO...............: "), s.ConsumoProprio, m);
}

// One page per attendant. The cash lines come from the attendant's record, but the sales come from
// a query of the coupons closed under that attendant's control number.
void TRelatorioEncerrante::PorCaixa()
{
    // Each attendant by code, matched to the closing's cash by code too.
    for (const TFrentistaCaixa& f : m_dados.Frentistas) {
        Cabecalho();
        Linha();
        Linha(QStringLiteral("FRENTISTA/VENDEDOR: ") + f.CodVendedor + QLatin1Char(' ') + f.Nome);
        Linha();
        Linha(QStringLiteral("TOTALIZACAO DOS PRODUTOS"));
        Linha(QStringLiteral("------------------------"));
        m_saida.Coluna(QStringLiteral("CODIGO"), 0, false);
        m_saida.Coluna(QStringLiteral("PRODUTO"), 8, false);
        m_saida.Coluna(QStringLiteral("QUANTIDADE"), 52, false);
        m_saida.Coluna(QStringLiteral("VLR. UNIT"), 67, false);
        m_saida.Coluna(QStringLiteral("VLR. DESC"), 85, false);
        m_saida.Coluna(QStringLiteral("TOTAL ITEM"), 100, true);
        Regra(kLargura, QLatin1Char('-'));
        double vendas = 0;
        // The company is P1. Each FCondicaoControles call appends the control again, so the same
        // value is bound once for each condition.
        QVariantList p{m_dados.CodEmpresa};
        const QString atual = FCondicaoControles(QStringLiteral("e.CONTROLE"), {f.Controle}, p);
        const QString anterior = FCondicaoControles(QStringLiteral("e.CONTROLEANTERIOR"), {f.Controle}, p);
        QString grupo;
        if (!LoginContext().GrupoCombustivel.isEmpty()) {
            p << LoginContext().GrupoCombustivel;
            // The group's parameter is named from the list size after it is appended. With the
            // company and two controls already in the list, the group becomes P4, which matches
            // the binding loop below.
            grupo = QStringLiteral(" and p.CODGRUPO = :P%1").arg(p.size());
        }
        TQueryBdeDbExpress q(m_conexao);
        // A coupon counts when its control is this attendant's and it has no previous control, or
        // when its previous control is this attendant's. Cancelled closings and cancelled items
        // are left out. Each item's total is cut to cents before summing: 3 × 4.999 = 14.997
        // becomes 1499.7, is floored to 1499 and gives 14.99. The 0.000001 added first keeps a
        // total stored just below an exact number of cents from dropping a cent.
        q.SQL().SetText(QStringLiteral("select i.CODPROD, p.DESCRICAO, sum(i.LITRAGEMBOMBA) as LITROS, "
                                       "sum(coalesce(i.VLRDESC, 0)) as VLRDESC, "
                                       "sum(floor(((i.QUANTIDADE * i.VLRUNIT) - coalesce(i.VLRDESC, 0)) * 100 + 0.000001) / 100) "
                                       "as TOTALITEM from ENCERRA e join VENDPDV i on i.CODEMPRESA = e.CODEMPRESA and i.PDV = e.PDV and "
                                       "i.CUPOM = e.CUPOM "
                                       "join PRODUTO p on p.CODPROD = i.CODPROD where e.CODEMPRESA = :P1 and ((")
                        + atual + QStringLiteral(" and e.CONTROLEANTERIOR is null) or ") + anterior
                        + QStringLiteral(") and coalesce(e.CANCELADO, 'N') <> 'S' and coalesce(i.CANCELADO, 'N') <> 'S'") + grupo
                        + QStringLiteral(" group by i.CODPROD, p.DESCRICAO"));
        // Binds P1..Pn from p in order, so the placeholders in the text must follow the order the
        // values were appended.
        for (int i = 0; i < p.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(p.at(i));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const double litros = q.FieldByName(QStringLiteral("LITROS")).AsFloat();
            const double desc = q.FieldByName(QStringLiteral("VLRDESC")).AsFloat();
            const double total = q.FieldByName(QStringLiteral("TOTALITEM")).AsFloat();
            m_saida.Coluna(q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(), 0, false);
            m_saida.Coluna(q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(), 8, false);
            m_saida.Coluna(FAjustaDireita(F(QStringLiteral("#######0.000"), litros), 12), 50, false);
            // A unit price over no litres prints 0.
            m_saida.Coluna(FAjustaDireita(F(QStringLiteral("#######0.000"), litros > 0 ? (total + desc) / litros : 0), 12), 65,
                           false);
            m_saida.Coluna(FAjustaDireita(F(QStringLiteral("#######0.00"), desc), 15), 80, false);
            m_saida.Coluna(FAjustaDireita(F(QStringLiteral("#######0.00"), total), 15), 95, true);
            // Sales add up the cut-to-cents item totals, so they match the TOTAL ITEM column line
            // by line.
            vendas += total;
        }
        const QString m = QStringLiteral("######0.00");
        Linha();
        Linha();
        Linha(QStringLiteral("ENCERRAMENTO DO CAIXA POR FRENTISTA"));
        Regra(39, QLatin1Char('-'));
        Rotulo(QStringLiteral("DINHEIRO...................: "), f.Dinheiro, m);
        Rotulo(QStringLiteral("CARTAO.....................: "), f.Cartao, m);
        Rotulo(QStringLiteral("CHEQUE.....................: "), f.Cheque, m);
        Rotulo(QStringLiteral("PRE-DATADO.................: "), f.PreDatado, m);
        Rotulo(QStringLiteral("CONVENIO...................: "), f.Convenio, m);
        Rotulo(QStringLiteral("TICKETS....................: "), f.Tickets, m);
        Rotulo(QStringLiteral("RECEBER....................: "), f.Receber, m);
        Rotulo(QStringLiteral("CARTA FRETE................: "), f.CartaFrete, m);
        Rotulo(QStringLiteral("CTF........................: "), f.CTF, m);
        Rotulo(QStringLiteral("VALES......................: "), f.Vales, m);
        Rotulo(QStringLiteral("DESPESAS EM DINHEIRO.......: "), f.DespDinheiro, m);
        Rotulo(QStringLiteral("DESPESAS EM CH. TROCO......: "), f.DespChequeTroco, m);
        Regra(39, QLatin1Char('-'));
        // Own consumption is taken out of the sales, the subtotal and the movement alike.
        Rotulo(QStringLiteral("(+)TOTAL VENDA FRENTISTA...: "), vendas - f.ConsumoProprio, m);
        Rotulo(QStringLiteral("(+)SUPRIMENTO..............: "), f.Suprimento, m);
        Rotulo(QStringLiteral("(+)CHEQUE TROCO............: "), f.ChTroco, m);
        Rotulo(QStringLiteral("(+)RECEBIMENTO DINHEIRO....: "), f.RecDinheiro, m);
        Rotulo(QStringLiteral("(+)RECEBIMENTO CHEQUES.....: "), f.RecCheque, m);
        Rotulo(QStringLiteral("(+)RECEBIMENTO CHEQUES PRE.: "), f.RecPreDatado, m);
        Rotulo(QStringLiteral("(+)RECEBIMENTO CARTA FRETE.: "), f.RecCartaFrete, m);
        Rotulo(QStringLiteral("(+)RECEBIMENTO CARTAO......: "), f.RecCartao, m);
        Regra(39, QLatin1Char('-'));
        // This adds the supply, the sales and every receipt before own consumption is taken out.
        // The subtotal prints it net of own consumption.
        const double a = f.Suprimento + vendas + f.ChTroco + f.RecDinheiro + f.RecCheque + f.RecPreDatado + f.RecCartaFrete
                         + f.RecCartao;
        Rotulo(QStringLiteral("   SUB-TOTAL...............: "), a - f.ConsumoProprio, m);
        Regra(39, QLatin1Char('='));
        Rotulo(QStringLiteral("(-)TROCO REC. CH. TROCO....: "), f.RecChequeTroco, m);
        Rotulo(QStringLiteral("(-)TROCO REC. DINHEIRO.....: "), f.RecDinheiroTroco, m);
        Rotulo(QStringLiteral("(-)SANGRIA.................: "), f.Sangria, m);
        Regra(39, QLatin1Char('='));
        // For example, a = 1200, with 50 in change-backs, 300 in sangria and no own consumption,
        // gives a movement of 850. The difference is the cash total minus 850, positive when the
        // cash exceeds the movement.
        const double movimento = a - f.RecChequeTroco - f.RecDinheiroTroco - f.Sangria - f.ConsumoProprio;
        Rotulo(QStringLiteral("(+)TOTAL DO MOVIMENTO......: "), movimento, m);
        Rotulo(QStringLiteral("(-)TOTAL DO CAIXA..........: "), f.Total(), m);
        Rotulo(QStringLiteral("DIFERENCA..................: "), f.Total() - movimento, m);
        if (f.ConsumoProprio > 0) {
            Regra(39, QLatin1Char('='));
            Rotulo(QStringLiteral("CONSUMO PROPRIO............: "), f.ConsumoProprio, m);
        }
        // A page break after each attendant, so every attendant starts on a fresh page under its
        // own header.
        m_saida.NovaPagina();
    }
}

namespace {

// Trims both parts and joins them with a hyphen: " 12 " and "CENTRO " give "12-CENTRO". When both
// are empty it still prints "-".
QString CodigoNome(const QString& codigo, const QString& nome) { return codigo.trimmed() + QLatin1Char('-') + nome.trimmed(); }

// A null date prints blanks of the same 10-character width as dd/MM/yyyy, so the columns after it
// stay aligned.
QString DataOuVazia(const QDateTime& d)
{
    return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("  /  /    ");
}

// A coupon of the shift paid (in part) with one payment form.
struct TCupomAnalitico {
    // The till, coupon, plate and client of a coupon, with the client's name from a left join
    // (empty when there is no client), and the coupon's amount in the queried payment column.
    QString Pdv, Cupom, Placa, CodCliente, Nome;
    double Valor = 0;
    // "56" + the till's 3rd and 4th characters + the coupon: the origin
    // document of the receivables, cheques and freight letters of the sale.
    QString NumDocOrig() const { return QStringLiteral("56") + Pdv.mid(2, 2) + Cupom; }
};

// One receivable document whose origin is a coupon, with its client's name, dates and amount.
struct TDocumentoCupom {
    QString CodDocto, CodCliente, Nome;
    QDateTime Emissao, Vencimento;
    double Valor = 0;
};

// One third-party cheque whose origin is a coupon. The issue and entry dates decide whether it is
// listed as post-dated or at sight.
struct TChequeCupom {
    QString NumCheque, NomeBanco, Sacado;
    QDateTime Emissao, Entrada;
    double Valor = 0;
};

// Binds P1..Pn from the list in order; a query's parameters must be numbered in the same order its
// values were added.
void Vincula(TQueryBdeDbExpress& q, const QVariantList& p)
{
    for (int i = 0; i < p.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(p.at(i));
}

// The shift's coupons whose amount column is above 0 (the column is one of
// the report's own names, never typed).
std::vector<TCupomAnalitico> FCuponsFormaPagto(TConexao* c, const QStringList& controles, const QString& coluna)
{
    // The list starts empty, so the control condition's own values are the query's only
    // parameters.
    QVariantList p;
    const QString cond = FCondicaoControles(QStringLiteral("e.CONTROLE"), controles, p);
    TQueryBdeDbExpress q(c);
    // The column name appears twice: once as VALOR and once in the "above zero" filter. The left
    // join keeps coupons that have no client. Rows come out by coupon, then by client name.
    q.SQL().SetText(QStringLiteral("select e.PDV, e.CUPOM, e.PLACA, e.CODCLIENTE, e.%1 as VALOR, l.NOME from ENCERRA e "
                                   "left join CLIENTE l on e.CODCLIENTE = l.CODCLIENTE where ")
                        .arg(coluna)
                    + cond + QStringLiteral(" and e.%1 > 0 order by e.CUPOM asc, l.NOME asc").arg(coluna));
    Vincula(q, p);
    q.Open();
    std::vector<TCupomAnalitico> r;
    for (; !q.Eof(); q.Next())
        r.push_back({q.FieldByName(QStringLiteral("PDV")).AsString().trimmed(), q.FieldByName(QStringLiteral("CUPOM")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("PLACA")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed(), q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("VALOR")).AsFloat()});
    return r;
}

// Every receivable of the logged company with this origin document, by document code. The vector
// is empty when there are none.
std::vector<TDocumentoCupom> FDocumentosCupom(TConexao* c, const QString& numDocOrig)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select d.CODDOCTO, d.CODCLIENTE, d.DT_EMISSAO, d.DT_VENCIMENTO, d.VALORDOCTO, l.NOME from DOCUREC d "
                                   "left join CLIENTE l on l.CODCLIENTE = d.CODCLIENTE where d.CODEMPRESA = :P1 and d.NUMDOCORIG = :P2 "
                                   "order by d.CODDOCTO"));
    Vincula(q, {LoginContext().CodEmpresa, numDocOrig});
    q.Open();
    std::vector<TDocumentoCupom> r;
    for (; !q.Eof(); q.Next())
        r.push_back({q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed(), q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime(), q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime(),
                     q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat()});
    return r;
}

// The company's cheques with this origin document, ordered by drawer, then by cheque number.
std::vector<TChequeCupom> FChequesCupom(TConexao* c, const QString& numDocOrig)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral("select NUMCHEQUE, NOMEBANCO, SACADO, DT_EMISSAO, DT_ENTRADA, VLRCHEQUE from PRETERC "
                                   "where CODEMPRESA = :P1 and NUMDOCORIG = :P2 order by SACADO, NUMCHEQUE"));
    Vincula(q, {LoginContext().CodEmpresa, numDocOrig});
    q.Open();
    std::vector<TChequeCupom> r;
    for (; !q.Eof(); q.Next())
        r.push_back({q.FieldByName(QStringLiteral("NUMCHEQUE")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("NOMEBANCO")).AsString().trimmed(), q.FieldByName(QStringLiteral("SACADO")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDateTime(), q.FieldByName(QStringLiteral("DT_ENTRADA")).AsDateTime(),
                     q.FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat()});
    return r;
}

} // namespace

// Prints one payment form's section. Nothing at all is printed when no coupon has an amount above
// zero in the column. The change cheques also depend on that check, although their lines come from
// a different table.
void TRelatorioEncerrante::ListaFormaPagto(const QString& coluna, const QString& titulo, const QString& colunas)
{
    const auto cupons = FCuponsFormaPagto(m_conexao, m_dados.Controles, coluna);
    if (cupons.empty())
        return;
    // The ticket section gets no blank line before it, and its rule characters are swapped: dashes
    // above the captions and equals below.
    const bool tickets = coluna == QLatin1String("VLRTICKET");
    if (!tickets)
        Linha();
    Linha(titulo);
    Regra(75, tickets ? QLatin1Char('-') : QLatin1Char('='));
    Linha(colunas);
    Regra(75, tickets ? QLatin1Char('=') : QLatin1Char('-'));
    const QString m = QStringLiteral("###,##0.00");
    double total = 0;
    // Change cheques come from their own table by control number, each once. The coupons found
    // above only decide whether the section prints.
    if (coluna == QLatin1String("VLRCHTROCO")) {
        // The change cheques of the shift, once, whatever coupon gave them.
        QVariantList p{LoginContext().CodEmpresa};
        const QString cond = FCondicaoControles(QStringLiteral("CONTROLE"), m_dados.Controles, p);
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, VENCIMENTO, VLRCHEQUE from CHEQUETROCO "
                                       "where CODEMPRESA = :P1 and ")
                        + cond);
        Vincula(q, p);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const double v = q.FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat();
            Linha(FAjustaEsquerda(q.FieldByName(QStringLiteral("CODBANCO")).AsString(), 7)
                  + FAjustaEsquerda(q.FieldByName(QStringLiteral("CODAGENCIA")).AsString(), 9)
                  + FAjustaEsquerda(q.FieldByName(QStringLiteral("CONTA")).AsString(), 17)
                  + FAjustaEsquerda(q.FieldByName(QStringLiteral("NUMCHEQUE")).AsString(), 12)
                  + DataOuVazia(q.FieldByName(QStringLiteral("VENCIMENTO")).AsDateTime()) + QString(4, QLatin1Char(' '))
                  + F(QStringLiteral("#####,###,##0.00"), v));
            total += v;
        }
    } else {
        for (const TCupomAnalitico& c : cupons) {
            // The origin document joins the coupon to its receivables, cheques and freight
            // letters. For example, till "0012" and coupon "000345" give "5612000345".
            const QString doc = c.NumDocOrig();
            if (coluna == QLatin1String("VLRCARTAO")) {
                const auto docs = FDocumentosCupom(m_conexao, doc);
                // Only the first document gives the client and the document code; a coupon with no
                // document prints "-" and an empty code. The total still adds the coupon's own
                // amount.
                const TDocumentoCupom d = docs.empty() ? TDocumentoCupom{} : docs.front();
                Linha(c.Cupom + QString(6, QLatin1Char(' ')) + FAjustaEsquerda(CodigoNome(d.CodCliente, d.Nome).left(32), 37)
                      + FAjustaEsquerda(d.CodDocto, 16) + F(m, c.Valor));
                total += c.Valor;
            } else if (coluna == QLatin1String("VLRCONVENIO") || coluna == QLatin1String("VLRRECEBER")) {
                // One line per document, and the total adds the documents' amounts rather than the
                // coupon's. Receivables show the due date and the plate; agreements show the issue
                // date.
                for (const TDocumentoCupom& d : FDocumentosCupom(m_conexao, doc)) {
                    const QString cliente = CodigoNome(d.CodCliente, d.Nome);
                    if (coluna == QLatin1String("VLRCONVENIO"))
                        Linha(FAjustaEsquerda(d.CodDocto, 15) + DataOuVazia(d.Emissao) + QString(5, QLatin1Char(' '))
                              + FAjustaEsquerda(cliente.left(32), 34) + QLatin1Char(' ') + F(m, d.Valor));
                    else
                        Linha(FAjustaEsquerda(d.CodDocto, 12) + DataOuVazia(d.Vencimento) + QStringLiteral("  ")
                              + FAjustaEsquerda(cliente.left(22), 32) + QLatin1Char(' ') + FAjustaEsquerda(c.Placa, 8) + F(m, d.Valor));
                    total += d.Valor;
                }
            } else if (coluna == QLatin1String("VLRCHPREDATADO") || coluna == QLatin1String("VLRCHEQUE")) {
                const bool preDatado = coluna == QLatin1String("VLRCHPREDATADO");
                for (const TChequeCupom& ch : FChequesCupom(m_conexao, doc)) {
                    // Dates tell them apart: deposited later is post-dated, the same day is at sight.
                    if (preDatado ? !(ch.Entrada.date() > ch.Emissao.date()) : ch.Entrada.date() != ch.Emissao.date())
                        continue;
                    if (preDatado)
                        Linha(FAjustaEsquerda(ch.NumCheque, 10) + QLatin1Char(' ') + FAjustaEsquerda(ch.NomeBanco, 15) + QLatin1Char(' ')
                              + DataOuVazia(ch.Entrada) + QLatin1Char(' ') + FAjustaEsquerda(ch.Sacado, 25) + QStringLiteral("  ")
                              + F(m, ch.Valor));
                    else
                        Linha(FAjustaEsquerda(ch.NumCheque, 10) + QLatin1Char(' ') + FAjustaEsquerda(ch.NomeBanco, 15) + QStringLiteral("  ")
                              + FAjustaEsquerda(ch.Sacado.left(35), 36) + QLatin1Char(' ') + F(m, ch.Valor));
                    total += ch.Valor;
                }
            } else if (coluna == QLatin1String("VLRCARTAFRETE")) {
                TQueryBdeDbExpress q(m_conexao);
                q.SQL().SetText(QStringLiteral("select m.NUMDOCUMENTO, m.CODCLIENTE, l.NOME from MVCARTAFRETE m left join CLIENTE l on "
                                               "m.CODCLIENTE = l.CODCLIENTE where m.CODEMPRESA = :P1 and m.NUMDOCORIG = :P2"));
                Vincula(q, {LoginContext().CodEmpresa, doc});
                q.Open();
                // Only the first freight-letter row is used. Without a row, the number is empty
                // and the client prints as "-", while the total still adds the coupon's amount.
                const QString numero = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NUMDOCUMENTO")).AsString();
                const QString cliente = q.IsEmpty() ? QStringLiteral("-")
                                                    : CodigoNome(q.FieldByName(QStringLiteral("CODCLIENTE")).AsString(),
                                                                 q.FieldByName(QStringLiteral("NOME")).AsString());
                Linha(FAjustaEsquerda(c.Placa, 8) + QLatin1Char(' ') + FAjustaEsquerda(numero, 10) + QLatin1Char(' ')
                      + FAjustaEsquerda(cliente.left(36), 44) + QLatin1Char(' ') + F(m, c.Valor));
                total += c.Valor;
            } else if (tickets) {
                // The coupon is zero-padded to 6 ("345" becomes "000345"), followed by the name of
                // the coupon's client.
                Linha(ZeroEsquerda(c.Cupom, 6) + QStringLiteral("  ") + FAjustaEsquerda(c.Nome.left(52), 57) + F(m, c.Valor));
                total += c.Valor;
            }
        }
    }
    Regra(75, QLatin1Char('='));
    // "TOTAL R$" is right-aligned to 59 characters, so the total ends under the VALOR R$ caption.
    Linha(FAjustaDireita(QStringLiteral("TOTAL R$"), 59) + F(QStringLiteral("#,###,###,##0.00"), total));
}

// Lists the documents of coupons paid through CTF. The header prints with the first document, so
// coupons without documents print nothing, and the total line appears only when the sum is above
// zero.
void TRelatorioEncerrante::ListaCTF()
{
    double total = 0;
    bool cabecalho = false;
    for (const TCupomAnalitico& c : FCuponsFormaPagto(m_conexao, m_dados.Controles, QStringLiteral("VLRCTF"))) {
        for (const TDocumentoCupom& d : FDocumentosCupom(m_conexao, c.NumDocOrig())) {
            if (!cabecalho) {
                Linha(QStringLiteral("CTF"));
                Regra(80, QLatin1Char('='));
                Linha(QStringLiteral("PLACA     DOCUMENTO              VALOR R$  CLIENTE                              "));
                Regra(80, QLatin1Char('-'));
                cabecalho = true;
            }
            Linha(FAjustaEsquerda(c.Placa, 9) + QLatin1Char(' ') + FAjustaEsquerda(d.CodDocto, 23) + F(QStringLiteral("####0.00"), d.Valor)
                  + QStringLiteral("  ") + FAjustaEsquerda(CodigoNome(d.CodCliente, d.Nome).left(32), 40));
            total += d.Valor;
        }
    }
    if (total > 0) {
        Linha(QStringLiteral("Total (R$) ==> ") + F(QStringLiteral("###,###,###,###,###,##0.00"), total));
        Linha();
    }
}

// The forecourt lists: 0 receipts of titles, 1 payment exchanges, 2 vouchers, 3 expenses.
void TRelatorioEncerrante::ListaPista(int lista)
{
    // The four arrays are indexed by lista and must stay in the same order: query, control column
    // and header. lista must be 0 to 3, as Analitico's loop passes.
    static const char* const consultas[] = {
        "select r.*, l.NOME from MVLANCREC r left join CLIENTE l on r.CODCLIENTE = l.CODCLIENTE where ",
        "select t.* from MVLANCTROCPGTO t where ",
        "select v.*, l.NOME, d.NOME as NOMEVENDEDOR from MVLANCVALE v left join CLIENTE l on v.CODCLIENTE = l.CODCLIENTE "
        "left join VENDEND d on v.CODVENDEDOR = d.CODVENDEDOR where ",
        "select x.*, d.NOME from MVLANCDESP x left join VENDEND d on x.CODVENDEDOR = d.CODVENDEDOR where ",
    };
    static const char* const colunasControle[] = {"r.CONTROLE", "t.CONTROLE", "v.CONTROLE", "x.CONTROLE"};
    struct TCabecalho {
        const char* titulo;
        int largura;
        const char* colunas;
        const char* soma;
        const char* mascara;
    };
    // Each entry holds the title, the rule width, the caption line, the column summed for the
    // total and that total's mask.
    static const TCabecalho cabecalhos[] = {
        {"RECEBIMENTO DE TITULO(s) NA PISTA", 95,
         "CLIENTE                                      COD. DOCUMENTO   DESCONTO   VALOR R$  FORMA PAGTO.", "VALOR",
         "##########################################################0.00"},
        {"REGISTRO DE TROCA DE PAGAMENTO(s)", 86, "CLIENTE                              DOC. ENTRADA     VR TROCA R$   DINHEIRO  CH TROCO",
         "VLRTROCA", "##############################################0.00"},
        {"LANCAMENTO DE VALE(s)", 70, "CLIENTE                              OPERADOR - CAIXA         VALOR R$", "VALOR",
         "###################################################0.00"},
        {"LANCAMENTO DE DESPESA(s)", 102,
         "OPERADOR-CAIXA        CONTA CXA                HISTORICO                      VALOR R$  FORMA PGTO.   ", "VALOR",
         "###################################################################0.00"},
    };
    const TCabecalho& cab = cabecalhos[lista];
    QVariantList p;
    const QString cond = FCondicaoControles(QString::fromLatin1(colunasControle[lista]), m_dados.Controles, p);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QString::fromLatin1(consultas[lista]) + cond);
    Vincula(q, p);
    q.Open();
    // The two helpers read a column of the current row by name, as a number or as text.
    auto v = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    auto s = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
    // The payment forms of a receipt, exchange or expense, in a fixed order.
    auto formas = [&](bool dinheiro) {
        QString r;
        if (dinheiro && v("VLRDINHEIRO") != 0)
            r += QStringLiteral("  DINHEIRO");
        if (v("VLRCARTAFRETE") != 0)
            r += QStringLiteral("  CARTA FRETE");
        if (v("VLRCARTAO") != 0)
            r += QStringLiteral("  CARTAO");
        if (v("VLRCHEQUE") != 0)
            r += QStringLiteral("  CHEQUE");
        if (v("VLRCHEQUEPREDATADO") != 0)
            r += QStringLiteral("  CHEQUE-PRE");
        return r;
    };
    double soma = 0;
    bool cabecalho = false;
    for (; !q.Eof(); q.Next()) {
        // The header prints with the first row, so a list with no rows prints nothing at all.
        if (!cabecalho) {
            Linha(QString::fromLatin1(cab.titulo));
            Regra(cab.largura, QLatin1Char('='));
            Linha(QString::fromLatin1(cab.colunas));
            Regra(cab.largura, QLatin1Char('-'));
            cabecalho = true;
        }
        switch (lista) {
        case 0:
            // The forms are cut to 12 characters. "  DINHEIRO  CARTAO" prints as "  DINHEIRO  ",
            // so only the first form shows.
            Linha(FAjustaEsquerda(CodigoNome(s("CODCLIENTE"), s("NOME")).left(50), 42) + QStringLiteral("  ")
                  + FAjustaEsquerda(s("CODDOCTO"), 14) + F(QStringLiteral("######0.00"), v("VLRDESCONTO"))
                  + F(QStringLiteral("######0.00"), v("VALOR")) + QStringLiteral("  ") + formas(true).left(12));
            break;
        case 1:
            // 37 spaces leave the CLIENTE caption empty. Then come the entry's forms, the
            // exchanged value, the cash and the change cheque.
            Linha(QString(37, QLatin1Char(' ')) + FAjustaEsquerda(formas(false), 15) + F(QStringLiteral("#########0.00"), v("VLRTROCA"))
                  + F(QStringLiteral("#######0.00"), v("VLRDINHEIRO")) + F(QStringLiteral("######0.00"), v("VLRCHEQUETROCO")));
            break;
        case 2:
            Linha(FAjustaEsquerda(CodigoNome(s("CODCLIENTE"), s("NOME")).left(35), 36) + QLatin1Char(' ')
                  + FAjustaEsquerda(CodigoNome(s("CODVENDEDOR"), s("NOMEVENDEDOR")), 25) + F(QStringLiteral("####0.00"), v("VALOR")));
            break;
        default: {
            const QString conta = s("CONTACX").trimmed();
            // Each expense looks up its cash account's description, so the list runs one extra
            // query per row.
            const QString descricao =
                Entidades::PlanoContas::Descricao(m_conexao, conta);
            QString forma;
            if (v("VLRDINHEIRO") != 0)
                forma += QStringLiteral("  DINHEIRO");
            if (v("VLRCHTROCO") != 0)
                forma += QStringLiteral("  CHEQUE TROCO");
            Linha(FAjustaEsquerda(CodigoNome(s("CODVENDEDOR"), s("NOME")), 22)
                  + FAjustaEsquerda(CodigoNome(conta, descricao).left(24), 25) + FAjustaEsquerda(s("HISTORICO").left(28), 28)
                  + QLatin1Char(' ') + F(QStringLiteral("######0.00"), v("VALOR")) + forma.left(14));
        }
        }
        // The column summed comes from the header entry: VLRTROCA for exchanges and VALOR for the
        // other three lists.
        soma += v(cab.soma);
    }
    if (soma > 0) {
        Linha(QStringLiteral("Total (R$) ==> ") + F(QString::fromLatin1(cab.mascara), soma));
        // The blank line is left off after expenses, the last of the four lists Analitico prints.
        if (lista != 3)
            Linha();
    }
}

// The two leading blank lines print even when there are no control numbers. In that case nothing
// else follows.
void TRelatorioEncerrante::Analitico()
{
    Linha();
    Linha();
    // Without control numbers the shift has no coupons nor forecourt records.
    if (m_dados.Controles.isEmpty())
        return;
    // The many look-ups read in one transaction, not one each.
    TTransacao transacao(m_conexao);
    // The sections print in this fixed order. Each one is skipped on its own when it has nothing
    // to show.
    ListaFormaPagto(QStringLiteral("VLRCARTAO"), QStringLiteral("RECEBIMENTOS EM CARTAO(TEF)"),
                    QStringLiteral("CUPOM       CLIENTE                              DOCUMENTO         VALOR R$"));
    ListaFormaPagto(QStringLiteral("VLRCONVENIO"), QStringLiteral("RECEBIMENTOS EM CONVENIOS"),
                    QStringLiteral("CUPOM          DATA           CLIENTE                              VALOR R$"));
    ListaFormaPagto(QStringLiteral("VLRRECEBER"), QStringLiteral("RECEBIMENTOS A PRAZO"),
                    QStringLiteral("CUPOM       VENCIMENTO  CLIENTE                         PLACA      VALOR R$"));
    ListaFormaPagto(QStringLiteral("VLRCHPREDATADO"), QStringLiteral("RECEBIMENTOS EM CHEQUES PRE-DATADOS"),
                    QStringLiteral("CHEQUE     BANCO           VENCIMENTO SACADO                       VALOR R$"));
    ListaFormaPagto(QStringLiteral("VLRCHEQUE"), QStringLiteral("RECEBIMENTOS EM CHEQUES"),
                    QStringLiteral("CHEQUE     BANCO            SACADO                                 VALOR R$"));
    ListaFormaPagto(QStringLiteral("VLRCARTAFRETE"), QStringLiteral("RECEBIMENTOS EM CARTAS FRETE"),
                    QStringLiteral("PLACA    DOCUMENTO  CLIENTE                                        VALOR R$"));
    ListaFormaPagto(QStringLiteral("VLRTICKET"), QStringLiteral("RECEBIMENTOS EM TICKET"),
                    QStringLiteral("CUPOM   CLIENTE                                                    VALOR R$"));
    ListaFormaPagto(QStringLiteral("VLRCHTROCO"), QStringLiteral("CHEQUES TROCO EMITIDOS"),
                    QStringLiteral("BANCO  AGENCIA  CONTA            NUMERO      VENCIMENTO            VALOR R$"));
    ListaCTF();
    for (int lista = 0; lista < 4; ++lista)
        ListaPista(lista);
    // The transaction is confirmed only after every section and list has been printed.
    transacao.Confirma();
}

// Prints the automatic nozzle readings and prints nothing when there are none. The reading date
// and time come from the first reading only, and the rules are 84 characters wide to match the
// caption line.
void FImprimeEncerrantesAutomaticos(TSaidaRelatorio& saida, const TDadosEncerrante& d,
                                    const std::vector<TLeituraAutomatica>& leituras)
{
    if (leituras.empty())
        return;
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    linha(QStringLiteral("DATA.ABERTURA.: ") + d.DtAbertura.toString(QStringLiteral("dd/MM/yyyy")));
    linha(QStringLiteral("TURNO.........: ") + d.CodTurno + QLatin1Char('-') + d.DescricaoTurno);
    linha(QString());
    linha(QString());
    const TLeituraAutomatica& primeira = leituras.front();
    linha(QStringLiteral("DATA/HORA DE LEITURA DOS ENCERRANTES: ")
          + primeira.DataLeitura.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + primeira.HoraLeitura
          + QLatin1Char('h'));
    linha(QString());
    linha(QString());
    linha(QString(84, QLatin1Char('-')));
    linha(QStringLiteral("BICO    PRODUTO                            INICIAL          FINAL              SAIDA"));
    linha(QString(84, QLatin1Char('=')));
    // Each row holds the nozzle code, three spaces, the description cut and padded to 27
    // characters, then the initial, final and dispensed readings with three decimals.
    for (const TLeituraAutomatica& l : leituras)
        linha(l.CodBico + QStringLiteral("   ") + FAjustaEsquerda(l.Descricao.left(27), 27)
              + FFormataValorMascara(QStringLiteral("##########0.000"), l.Inicial)
              + FFormataValorMascara(QStringLiteral("##########0.000"), l.Final)
              + FFormataValorMascara(QStringLiteral("##############0.000"), l.Saida));
    linha(QString(84, QLatin1Char('=')));
}
