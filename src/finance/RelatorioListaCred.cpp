/*
 * Fills a TListaCredImpressa (a header plus a flat list of texts, each with a column and an
 * end-of-line flag) with the customer-credit listing. Monta opens the credits query with the
 * filter. In summary mode PImprimeSintetico sums each customer's run of rows. In detailed mode the
 * rows are counted for progress and walked once more. A customer block starts whenever the key
 * changes, and its running balance is seeded from the balance before the period. When items are
 * wanted, ImprimeItensCredito and ImprimeItensTroca follow each credit row. Both modes need each
 * customer's rows to be contiguous in the query.
 */
#include "finance/RelatorioListaCred.h"

#include "core/FuncoesNumero.h"
#include "core/db/QueryBdeDbExpress.h"

#include <cmath>

namespace {
// Values are right-justified to 10 characters so they line up under the headings. AjustaListaCred
// cuts or pads a text to exactly n characters.
QString ValorListaCred(double v) { return FFormataValorMascara(QStringLiteral("###,##0.00"), v).rightJustified(10); }
QString AjustaListaCred(const QString& t, int n) { return t.left(n).leftJustified(n); }
// Only these codes of the filter are tested. Any Ordem other than 1 groups by customer code, and
// any Situacao other than 0 or 1 reads as both.
enum { OrdListaCredNome = 1, OrdListaCredDocumento = 3 };
enum { SitListaCredLiquidados = 0, SitListaCredNaoLiquidados = 1, SitListaCredAmbos = 2 };
} // namespace

void TListaCredImpressa::Inicia(const QString& titulo, const QStringList& cabecalho, int largura)
{
    // Only the page header is set; texts already in Textos are not cleared here.
    Titulo = titulo;
    Cabecalho = cabecalho;
    Largura = largura;
}

void TListaCredImpressa::Coluna(const QString& texto, int coluna, bool fimLinha)
{
    Textos << TTextoListaCred{texto, coluna, fimLinha};
}

QString TRelatorioListaCred::FTextoSituacao(int situacao)
{
    // Any value other than 0 or 1 is shown as "Ambos".
    return situacao == SitListaCredLiquidados      ? QStringLiteral("Somente Liquidados")
           : situacao == SitListaCredNaoLiquidados ? QStringLiteral("Não Liquidados")
                                                   : QStringLiteral("Ambos");
}

double TRelatorioListaCred::FMontaSaldoAnt(const QString& cliente) const
{
    // The balance is taken before the filter's start date, over the filter's company range.
    return Consultas().SaldoAnterior(cliente, m_filtro.Empresa1, m_filtro.Empresa2, m_filtro.Inicio);
}

bool TRelatorioListaCred::Monta(TListaCredImpressa& escritor, const std::function<void(int, int)>& progresso)
{
    TQueryBdeDbExpress q(m_conexao);
    // If the query cannot be opened, nothing is written and the caller gets false.
    if (!Consultas().AbreCreditos(q, m_filtro))
        return false;
    const int situacao = m_filtro.Situacao;
    // The summary never calls progresso and ignores the order.
    if (m_filtro.Sintetico) {
        escritor.Inicia(QStringLiteral("LISTA DE CRÉDITOS - SINTÉTICO"),
                        {QStringLiteral("CODIGO / CLIENTE                              CRÉDITO       BAIXAS        SALDO,000")},
                        80);
        PImprimeSintetico(escritor, q);
        return true;
    }
    const int ordem = m_filtro.Ordem;
    // Ordering by document uses a 96-wide layout with write-off columns; any other order uses 92
    // columns.
    const bool porDocumento = ordem == OrdListaCredDocumento;
    if (porDocumento)
        escritor.Inicia(QStringLiteral("LISTA DE CRÉDITOS"),
                        {QStringLiteral("EMP,000;DOCUMENTO,004;C/M,025;DOCTO. BAIXA,030;   CRÉDITO,062;     BAIXA,074;"
                                        "     SALDO,086")},
                        96);
    else
        escritor.Inicia(QStringLiteral("LISTA DE CRÉDITOS"),
                        {QStringLiteral("EMP,000;TP REGISTRO,004;DOCUMENTO,016;DT MOVIMENTO,032;VLR MOVIMENTO,047;"
                                        "VLR APROVEITADO,063;SALDO ATUAL,081")},
                        92);
    // A first pass counts the rows, because the total is needed before progress starts; the loop
    // below rewinds with First.
    int total = 0;
    for (q.First(); !q.Eof(); q.Next())
        ++total;
    int feitos = 0;
    // (0, total) is reported before any row, then (n, total) as each row is begun.
    progresso(feitos, total);
    QString ultimo;
    bool primeiro = true;
    double saldo = 0;
    const bool itens = m_itens;
    for (q.First(); !q.Eof(); q.Next()) {
        progresso(++feitos, total);
        const QString cliente = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
        const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        // The block key is the name when ordering by name, otherwise the customer code.
        const QString chave = ordem == OrdListaCredNome ? nome : cliente;
        if (primeiro || chave != ultimo) {
            // A blank line separates blocks, but none is written before the first.
            if (!primeiro)
                escritor.Coluna(QString(), 0, true);
            primeiro = false;
            ultimo = chave;
            escritor.Coluna(QStringLiteral("CLIENTE..: ") + cliente + QStringLiteral("  ") + nome, 0, true);
            // The running balance restarts from the customer's balance before the period at each
            // new block.
            saldo = FMontaSaldoAnt(cliente);
        }
        const bool credito = q.FieldByName(QStringLiteral("TIPOREGISTRO")).AsString().trimmed() == QLatin1String("C");
        // With items on, each credit is preceded by a blank line so its item table stands apart.
        if (itens && credito)
            escritor.Coluna(QString(), 0, true);
        const double movimento = q.FieldByName(QStringLiteral("VALORMOVIMENTO")).AsFloat();
        const double aproveitado = q.FieldByName(QStringLiteral("VALORAPROVEITADO")).AsFloat();
        escritor.Coluna(q.FieldByName(QStringLiteral("CODEMPRESA")).AsString(), 0, false);
        escritor.Coluna(q.FieldByName(QStringLiteral("TIPODOCUMENTO")).AsString(), 4, false);
        const QString data = q.FieldByName(QStringLiteral("DATAMOVIMENTO")).AsDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (porDocumento) {
            escritor.Coluna(q.FieldByName(QStringLiteral("DOCUMENTO")).AsString(), 10, false);
            escritor.Coluna(q.FieldByName(QStringLiteral("TIPOREGISTRO")).AsString(), 26, false);
            escritor.Coluna(q.FieldByName(QStringLiteral("TIPODOCUMENTOBAIXA")).AsString(), 30, false);
            escritor.Coluna(q.FieldByName(QStringLiteral("DOCUMENTOBAIXA")).AsString(), 34, false);
            escritor.Coluna(data, 50, false);
            // With both situations, a credit fills the credit column and a write-off the write-off
            // column. The balance gains |movimento| for a credit and loses it for a write-off, so
            // a previous 50 with a credit of 100 gives 150, and a write-off of 30 then gives 120.
            if (situacao == SitListaCredAmbos) {
                escritor.Coluna(ValorListaCred(credito ? movimento : 0), 62, false);
                escritor.Coluna(ValorListaCred(credito ? 0 : movimento), 74, false);
                saldo += credito ? std::abs(movimento) : -std::abs(movimento);
            } else {
                escritor.Coluna(ValorListaCred(movimento), 62, false);
                escritor.Coluna(ValorListaCred(aproveitado), 74, false);
                // Otherwise the balance grows by |movimento - aproveitado|, so a credit of 100
                // with 40 used adds 60.
                saldo += std::abs(movimento - aproveitado);
            }
            escritor.Coluna(ValorListaCred(saldo), 86, true);
        } else {
            // A credit shows its own document, and a write-off shows its write-off document in the
            // same column.
            escritor.Coluna(credito ? q.FieldByName(QStringLiteral("DOCUMENTO")).AsString()
                                    : q.FieldByName(QStringLiteral("DOCUMENTOBAIXA")).AsString(),
                            16, false);
            escritor.Coluna(data, 32, false);
            escritor.Coluna(ValorListaCred(movimento), 51, false);
            if (situacao == SitListaCredAmbos) {
                escritor.Coluna(ValorListaCred(credito ? 0 : movimento), 68, false);
                saldo += credito ? std::abs(movimento) : -std::abs(movimento);
            } else {
                // Outside both situations only credits show the used value; write-offs show zero
                // there.
                escritor.Coluna(ValorListaCred(credito ? aproveitado : 0), 68, false);
                saldo += std::abs(movimento - aproveitado);
            }
            escritor.Coluna(ValorListaCred(saldo), 82, true);
        }
        // The items are printed after the row's line, while q still sits on the credit row they
        // are keyed on.
        if (itens && credito)
            ImprimeItensCredito(escritor, q);
    }
    return true;
}

void TRelatorioListaCred::PImprimeSintetico(TListaCredImpressa& escritor, TQueryBdeDbExpress& q) const
{
    double totC = 0, totU = 0, totS = 0;
    // The inner loop consumes every consecutive row with the same trimmed code. The first row
    // always matches, so the outer loop always advances.
    q.First();
    while (!q.Eof()) {
        const QString cliente = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
        const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        double c = 0, u = 0;
        while (!q.Eof() && q.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed() == cliente) {
            const double v = q.FieldByName(QStringLiteral("VALORMOVIMENTO")).AsFloat();
            if (q.FieldByName(QStringLiteral("TIPOREGISTRO")).AsString().trimmed() == QLatin1String("C"))
                c += v;
            else
                u += v;
            q.Next();
        }
        // Credits plus the earlier balance less write-offs: 200 + 50 - 120 gives 130.
        const double saldo = c + FMontaSaldoAnt(cliente) - u;
        escritor.Coluna(AjustaListaCred(cliente, 8), 0, false);
        escritor.Coluna(AjustaListaCred(nome, 32), 10, false);
        escritor.Coluna(ValorListaCred(c), 43, false);
        escritor.Coluna(ValorListaCred(u), 56, false);
        escritor.Coluna(ValorListaCred(saldo), 69, true);
        totC += c;
        totU += u;
        totS += saldo;
    }
    // A rule line under the value columns comes first, then the totals over all customers.
    escritor.Coluna(QStringLiteral("------------------------------------"), 43, true);
    escritor.Coluna(QStringLiteral("TOTAIS -->"), 10, false);
    escritor.Coluna(ValorListaCred(totC), 43, false);
    escritor.Coluna(ValorListaCred(totU), 56, false);
    escritor.Coluna(ValorListaCred(totS), 69, true);
}

void TRelatorioListaCred::ImprimeItensCredito(TListaCredImpressa& escritor, TQueryBdeDbExpress& cred) const
{
    // A second query on the same connection, keyed by the credit row's company, type, document and
    // customer.
    TQueryBdeDbExpress q(m_conexao);
    Consultas().AbreItensPedido(q, cred.FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                                cred.FieldByName(QStringLiteral("TIPODOCUMENTO")).AsString(),
                                cred.FieldByName(QStringLiteral("DOCUMENTO")).AsString(),
                                cred.FieldByName(QStringLiteral("CODCLIENTE")).AsString());
    // With no items nothing is written, not even the heading.
    if (q.IsEmpty())
        return;
    const QString regua = QStringLiteral("      ") + QString(90, QLatin1Char('-'));
    escritor.Coluna(QString(), 0, true);
    escritor.Coluna(QStringLiteral("PRODUTO(S)"), 6, false);
    escritor.Coluna(QStringLiteral(" VLR UNIT."), 50, false);
    escritor.Coluna(QStringLiteral("    QUANT."), 62, false);
    escritor.Coluna(QStringLiteral("  SUBTOTAL"), 86, true);
    escritor.Coluna(regua, 0, true);
    double quantidade = 0, subtotal = 0;
    for (; !q.Eof(); q.Next()) {
        escritor.Coluna(q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed() + QStringLiteral(" - ")
                            + AjustaListaCred(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 34),
                        6, false);
        escritor.Coluna(ValorListaCred(q.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat()), 50, false);
        escritor.Coluna(ValorListaCred(q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()), 62, false);
        escritor.Coluna(ValorListaCred(q.FieldByName(QStringLiteral("TOTALRATEADO")).AsFloat()), 86, true);
        // Each quantity is rounded before it is summed, and the total is printed as an integer, so
        // 1.4 and 2.6 give 1 + 3 = 4.
        quantidade += std::round(q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
        subtotal += q.FieldByName(QStringLiteral("TOTALRATEADO")).AsFloat();
    }
    // Exchange items add their rounded quantities into quantidade through the reference, and their
    // summed values come back.
    const double trocas = ImprimeItensTroca(escritor, cred, quantidade);
    escritor.Coluna(QStringLiteral("TOTAL"), 6, false);
    escritor.Coluna(QString::number(qint64(quantidade)).rightJustified(10), 62, false);
    // The total is |exchanges - subtotal|, so a subtotal of 300 with 120 in exchanges gives 180.
    escritor.Coluna(ValorListaCred(std::abs(trocas - subtotal)), 86, true);
    escritor.Coluna(QStringLiteral("(*)trocas"), 6, true);
    escritor.Coluna(regua, 0, true);
    escritor.Coluna(QString(), 0, true);
}

double TRelatorioListaCred::ImprimeItensTroca(TListaCredImpressa& escritor, TQueryBdeDbExpress& cred, double& quantidade) const
{
    const QString empresa = cred.FieldByName(QStringLiteral("CODEMPRESA")).AsString();
    const QString tipo = cred.FieldByName(QStringLiteral("TIPODOCUMENTO")).AsString();
    const QString troca =
        Consultas().PedidoTroca(empresa, tipo, cred.FieldByName(QStringLiteral("DOCUMENTO")).AsString());
    // Without an exchange order nothing is written and nothing is taken off the total.
    if (troca.isEmpty())
        return 0;
    TQueryBdeDbExpress q(m_conexao);
    Consultas().AbreItensTroca(q, empresa, tipo, troca);
    double soma = 0;
    for (; !q.Eof(); q.Next()) {
        // Starting at column 3, the three-character "(*)" mark puts the product code at column 6,
        // where the regular items begin.
        escritor.Coluna(QStringLiteral("(*)") + q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed()
                            + QStringLiteral(" - ") + AjustaListaCred(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 34),
                        3, false);
        escritor.Coluna(ValorListaCred(q.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat()), 50, false);
        escritor.Coluna(ValorListaCred(q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()), 62, false);
        escritor.Coluna(ValorListaCred(q.FieldByName(QStringLiteral("TOTALRATEADO")).AsFloat()), 86, true);
        quantidade += std::round(q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
        soma += q.FieldByName(QStringLiteral("TOTALRATEADO")).AsFloat();
    }
    return soma;
}

