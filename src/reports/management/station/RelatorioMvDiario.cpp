/*
 * Prints one day's movement for a branch in five boxed sections: fuel receipts, nozzle closings,
 * stock per product, sales per product and cash per account. PImprime reads the receipts before
 * any output starts. PImprimeEncerrantes then builds the product list while printing the closings,
 * FCalculaEstoques completes those same entries, and the stock and sales sections only read them.
 * Any step that reports a user stop ends the report there, without FinalizaSaida.
 */
#include "reports/management/station/RelatorioMvDiario.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultasMvDiario.h"

#include <QStringList>

namespace {

// Fixed-width masks with three decimals: 14 characters for the 16-wide cells of the closing,
// stock, sales and cash boxes. N11MvDiario gives 11 characters for the receipt litres.
QString N14MvDiario(double v) { return FFormataValorMascara(QStringLiteral("#########0.000"), v); }
QString N11MvDiario(double v) { return FFormataValorMascara(QStringLiteral("######0.000"), v); }

} // namespace

TRelatorioMvDiario::TRelatorioMvDiario(TConstrucaoRelatorio& relatorio, const TOpcoesMvDiario& opcoes)
    : m_r(relatorio), m_o(opcoes)
{
}

void TRelatorioMvDiario::PImprime()
{
    const QString empresa = m_o.Empresa;
    const QDate dia = m_o.Dia;
    // The day's title is set before the output starts.
    m_r.Title2 = QStringLiteral("DATA: ") + m_o.TextoDia;
    // Passed to the query helpers so long reads can stop at the user's request.
    const auto deveParar = [this] { return m_r.DevePararLinha(); };
    QVector<TNotaMvDiario> notas;
    // When the notes cannot be read because the user stopped, nothing is printed at all.
    if (!ConsultasMvDiario::FLeNotas(empresa, dia, LoginContext().GrupoCombustivel, deveParar, notas))
        return;
    TSaidaRelatorio& s = m_r.IniciaSaida();
    PImprimeNotas(s, notas);
    QVector<TProdutoMvDiario> produtos;
    // Fills produtos, which every later section uses.
    if (!PImprimeEncerrantes(s, empresa, dia, produtos))
        return;
    // Completes the stock figures of the entries built from the closings. It must therefore run
    // after PImprimeEncerrantes and before PImprimeEstoque.
    if (!ConsultasMvDiario::FCalculaEstoques(empresa, dia, deveParar, produtos))
        return;
    PImprimeEstoque(s, produtos);
    PImprimeVendas(s, produtos);
    if (!PImprimeFinanceiro(s, empresa, dia))
        return;
    m_r.FinalizaSaida();
}

// The day's fuel receipts, three to a line.
void TRelatorioMvDiario::PImprimeNotas(TSaidaRelatorio& s, const QVector<TNotaMvDiario>& notas)
{
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    const QString caixaNotas = QStringLiteral("   +--------+-------------------------+-------------+ "
                                              "+--------+-------------------------+-------------+ "
                                              "+--------+-------------------------+-------------+");
    linha(QStringLiteral("   Notas Fiscais de Entrada"));
    linha(caixaNotas);
    linha(QStringLiteral("   |N.Fiscal|      Combustivel        |   Listros   | |N.Fiscal|      Combustivel        |   "
                         "Listros   | |N.Fiscal|      Combustivel        |   Listros   |"));
    linha(caixaNotas);
    // Always one row more than the full rows of three. Four notes give 2 rows covering slots 0 to
    // 5, with two empty slots. No notes give a single blank row.
    const int linhasNotas = int(notas.size()) / 3 + 1;
    for (int k = 0; k < linhasNotas; ++k) {
        QString t;
        for (int j = 0; j < 3; ++j) {
            const int i = k * 3 + j;
            // Slots past the end print a default-constructed note.
            const TNotaMvDiario n = i < notas.size() ? notas[i] : TNotaMvDiario{};
            // Only the first box of a row gets the three-space margin. Each box ends with " | ",
            // so the next box's bar follows a space, matching the "+ +" gaps of caixaNotas.
            t += (j == 0 ? QStringLiteral("   |") : QStringLiteral("|")) + FAjustaEsquerda(n.Numero, 8) +
                 QLatin1Char('|') + FAjustaEsquerda(n.Descricao, 25) + QStringLiteral("| ") + N11MvDiario(n.Litros) +
                 QStringLiteral(" | ");
        }
        linha(t);
    }
    linha(caixaNotas);
    linha(QString());
}

// Nozzle closings; one product entry per fuel met. False when the user
// stopped it.
bool TRelatorioMvDiario::PImprimeEncerrantes(TSaidaRelatorio& s, const QString& empresa, const QDate& dia,
                                       QVector<TProdutoMvDiario>& produtos)
{
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    const QString caixaBicos = QStringLiteral(
        "   +------+-------+-----------------------------------+----------------+----------------+----------------+"
        "----------------+----------------+----------------+");
    linha(QStringLiteral("   Resumo dos Encerrantes"));
    linha(caixaBicos);
    linha(QStringLiteral("   | Num. | Bo/Bc | Combustivel                       |  Enc. Inicial  |   Enc. Final   |    "
                         "Afericao    |   Tot. Litros  |   Preco Litro  | Total da Venda |"));
    linha(caixaBicos);
    auto q = ConsultasMvDiario::FAbreEncerrantes(empresa, dia);
    int numero = 0;
    for (; !q->Eof(); q->Next()) {
        if (m_r.DevePararLinha())
            return false;
        const QString codProd = q->FieldByName(QStringLiteral("CODPROD")).AsString();
        // A new product entry starts only when the code differs from the last entry. Rows of one
        // product must come one after another, or that product gets a second entry.
        if (produtos.isEmpty() || produtos.last().CodProd != codProd) {
            TProdutoMvDiario p;
            p.CodProd = codProd;
            // The description is cut to 31 characters to fit the product column of the later
            // boxes.
            p.Descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString().left(31);
            produtos.append(p);
        }
        // Sums over the product's nozzles. Two nozzles selling 100 and 50 litres at 5.00 give
        // Litros 150 and Valor 750.
        TProdutoMvDiario& p = produtos.last();
        const double saida = q->FieldByName(QStringLiteral("SAIDA")).AsFloat();
        const double preco = q->FieldByName(QStringLiteral("PRECOBOMBA")).AsFloat();
        const double afericao = q->FieldByName(QStringLiteral("AFERICAO")).AsFloat();
        p.Afericao += afericao;
        p.Litros += saida;
        p.Valor += saida * preco;
        // numero counts the printed nozzles from 1, zero-padded to four digits.
        linha(QStringLiteral("   | ") + ZeroEsquerda(QString::number(++numero), 4) + QStringLiteral(" | ") +
              q->FieldByName(QStringLiteral("CODBICO")).AsString().leftJustified(5) + QStringLiteral(" | ") +
              FAjustaEsquerda(q->FieldByName(QStringLiteral("DESCRICAO")).AsString(), 33) +
              QStringLiteral(" | ") + N14MvDiario(q->FieldByName(QStringLiteral("INICIAL")).AsFloat()) +
              QStringLiteral(" | ") + N14MvDiario(q->FieldByName(QStringLiteral("FINAL")).AsFloat()) +
              QStringLiteral(" | ") + N14MvDiario(afericao) + QStringLiteral(" | ") + N14MvDiario(saida) + QStringLiteral(" | ") +
              N14MvDiario(preco) + QStringLiteral(" | ") + N14MvDiario(saida * preco) + QStringLiteral(" | "));
    }
    linha(caixaBicos);
    linha(QString());
    return true;
}

// The stock of each product and the totals.
void TRelatorioMvDiario::PImprimeEstoque(TSaidaRelatorio& s, const QVector<TProdutoMvDiario>& produtos)
{
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    const QString caixaEstoque = QStringLiteral(
        "   +---------------------------------+----------------+----------------+----------------+----------------+"
        "----------------+----------------+----------------+");
    linha(QStringLiteral("   Resumo do Estoque"));
    linha(caixaEstoque);
    linha(QStringLiteral("   | Combustivel                     | Estoq. Inicial |    Entradas    |     Saidas     |    "
                         "Afericao    |  Estoq. Final  |  Lt. Vendidos  |  Total Vendas  |"));
    linha(caixaEstoque);
    // total is used only as an accumulator; EstoqueInicial is not summed.
    TProdutoMvDiario total;
    for (const TProdutoMvDiario& p : produtos) {
        // Entries with an empty code, which come from closing rows without CODPROD, are skipped
        // here and in the sales box.
        if (p.CodProd.isEmpty())
            continue;
        linha(QStringLiteral("   | ") + FAjustaEsquerda(p.Descricao, 31) + QStringLiteral(" | ") + N14MvDiario(p.EstoqueInicial) +
              QStringLiteral(" | ") + N14MvDiario(p.Entradas) + QStringLiteral(" | ") + N14MvDiario(p.Saidas) + QStringLiteral(" | ") +
              N14MvDiario(p.Afericao) + QStringLiteral(" | ") + N14MvDiario(p.EstoqueFinal) + QStringLiteral(" | ") + N14MvDiario(p.Litros) +
              QStringLiteral(" | ") + N14MvDiario(p.Valor) + QStringLiteral(" |"));
        total.Entradas += p.Entradas;
        total.Saidas += p.Saidas;
        total.Afericao += p.Afericao;
        total.EstoqueFinal += p.EstoqueFinal;
        total.Litros += p.Litros;
        total.Valor += p.Valor;
    }
    linha(caixaEstoque);
    // 54 spaces plus "| " put the first total at column 56, under Entradas (3 + 2 + 31 + 3 + 14 +
    // 3 = 56). The totals therefore skip the description and initial-stock columns.
    linha(QString(54, QLatin1Char(' ')) + QStringLiteral("| ") +
          QStringList{N14MvDiario(total.Entradas), N14MvDiario(total.Saidas), N14MvDiario(total.Afericao), N14MvDiario(total.EstoqueFinal),
                      N14MvDiario(total.Litros), N14MvDiario(total.Valor)}
              .join(QStringLiteral(" | ")) +
          QStringLiteral(" |"));
    linha(QString(54, QLatin1Char(' ')) +
          QStringLiteral("+----------------+----------------+----------------+----------------+----------------+"
                         "----------------+"));
    linha(QString());
}

// The litres sold, the price per litre and the value of each product.
void TRelatorioMvDiario::PImprimeVendas(TSaidaRelatorio& s, const QVector<TProdutoMvDiario>& produtos)
{
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    const QString caixaVendas =
        QStringLiteral("   +---------------------------------+----------------+----------------+----------------+");
    linha(QStringLiteral("   Resumo das Vendas no Dia"));
    linha(caixaVendas);
    linha(QStringLiteral("   | Combustivel                     |  Lt. Vendidos  |   Preco Litro  |  Total Vendas  |"));
    linha(caixaVendas);
    for (const TProdutoMvDiario& p : produtos) {
        if (p.CodProd.isEmpty())
            continue;
        linha(QStringLiteral("   | ") + FAjustaEsquerda(p.Descricao, 31) + QStringLiteral(" | ") + N14MvDiario(p.Litros) +
              QStringLiteral(" | ") + N14MvDiario(p.PrecoLitro) + QStringLiteral(" | ") + N14MvDiario(p.Valor) + QStringLiteral(" |"));
    }
    linha(caixaVendas);
    linha(QString());
}

// The cash movement per account, debits negative, and its total. False
// when the user stopped it.
bool TRelatorioMvDiario::PImprimeFinanceiro(TSaidaRelatorio& s, const QString& empresa, const QDate& dia)
{
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    const QString caixaFinanceiro = QStringLiteral("   +---------------------------------+-----+----------------+");
    linha(QStringLiteral("   Resumo Financeiro do Posto"));
    linha(caixaFinanceiro);
    linha(QStringLiteral("   | Conta Caixa                     | C/D |   Valor Mov.   |"));
    linha(caixaFinanceiro);
    double totalCaixa = 0;
    auto q = ConsultasMvDiario::FAbreCaixa(empresa, dia);
    for (; !q->Eof(); q->Next()) {
        if (m_r.DevePararLinha())
            return false;
        // Only the exact text "D" is a debit; any other value counts as a credit and prints (+).
        const bool debito = q->FieldByName(QStringLiteral("DC")).AsString() == QLatin1String("D");
        // A debit of 120.00 becomes -120.000, so the sum subtracts it.
        const double valor = q->FieldByName(QStringLiteral("VALORMOV")).AsFloat() * (debito ? -1 : 1);
        totalCaixa += valor;
        linha(QStringLiteral("   | ") + FAjustaEsquerda(q->FieldByName(QStringLiteral("DESCRICAO")).AsString(), 31) +
              QStringLiteral(" | ") + (debito ? QStringLiteral("(-)") : QStringLiteral("(+)")) +
              QStringLiteral(" | ") + N14MvDiario(valor) + QStringLiteral(" |"));
    }
    linha(caixaFinanceiro);
    // 43 spaces plus "| " place the total under Valor Mov., since each row reaches that cell at 3
    // + 2 + 31 + 3 + 3 + 3 = 45.
    linha(QString(43, QLatin1Char(' ')) + QStringLiteral("| ") + N14MvDiario(totalCaixa) + QStringLiteral(" |"));
    linha(QString(43, QLatin1Char(' ')) + QStringLiteral("+----------------+"));
    return true;
}
