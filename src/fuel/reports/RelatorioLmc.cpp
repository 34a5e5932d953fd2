/*
 * Prints the fuel book. For each fuel product of the login branch it queries the day's data and
 * prints one sheet for each group of up to nine tanks. Each sheet is built by three printing
 * steps, always in the same order (stocks and receipts, sales, reconciliation), and then ends with
 * a page break. The sheet number starts at the options' first sheet and goes up by one per sheet.
 * After the output is finished, a printed run (not a preview) stores the last number used for the
 * branch. Tanks with no dip on the day are reported through the notice callback before their
 * product's sheets.
 */
#include "fuel/reports/RelatorioLmc.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"

#include <vector>

namespace {

// CelLmc's mask is one character shorter than LtLmc's. This matches the ten-dash empty cells of
// the closing rows, against the eleven-dash cells of the opening rows.
QString LtLmc(double v) { return FFormataValorMascara(QStringLiteral("######0.000"), v); }
QString RsLmc(double v) { return FFormataValorMascara(QStringLiteral("#######0.00"), v); }
QString CelLmc(double v) { return FFormataValorMascara(QStringLiteral("#####0.000"), v); }

// The cells of the (up to) nine tanks of one sheet.
struct TCelulasLmc {
    // Four row strings: tank codes and opening volumes for the sheet's head, and codes and
    // physical closing volumes for the reconciliation block.
    QString tanques, abertura, fecham, fisico;
};

// Always emits exactly nine cells per row, starting at inicio, and fills the positions past the
// end of the vector with dashes. With 11 tanks and inicio 9, tanks 9 and 10 are filled and seven
// dash cells follow.
TCelulasLmc CelulasLmc(const std::vector<TTanqueLmc>& tanques, size_t inicio)
{
    TCelulasLmc c;
    for (size_t i = inicio; i < inicio + 9; ++i) {
        // The check keeps the loop from indexing past the vector when the last group has fewer
        // than nine tanks.
        const bool tem = i < tanques.size();
        c.tanques += tem ? QStringLiteral("|   ") + tanques[i].codigo + QStringLiteral("   ") : QStringLiteral("|-----------");
        c.abertura += tem ? QLatin1Char('|') + LtLmc(tanques[i].abertura) : QStringLiteral("|-----------");
        c.fecham += tem ? QStringLiteral("|   ") + tanques[i].codigo + QStringLiteral("  ") : QStringLiteral("|----------");
        c.fisico += tem ? QLatin1Char('|') + CelLmc(tanques[i].fechamento) : QStringLiteral("|----------");
    }
    return c;
}

} // namespace

TRelatorioLmc::TRelatorioLmc(TConexao* conexao, TConstrucaoRelatorio& relatorio, const TOpcoesLmc& opcoes,
                             std::function<void(const QString&)> aviso)
    : m_conexao(conexao), m_r(relatorio), m_o(opcoes), m_aviso(std::move(aviso))
{
}

// Builds a new query object on each call, from the stored connection and the login branch's code.
TConsultasLmc TRelatorioLmc::Consultas() const { return TConsultasLmc(m_conexao, LoginContext().CodEmpresa); }

void TRelatorioLmc::PImprime()
{
    const QDate dia = m_o.Dia;
    QString mesIni, mesFim;
    // Derives the month's first and last day as text from the typed day; the first day opens the
    // accumulated period.
    PPeriodoDoMes(m_o.TextoDia, mesIni, mesFim);
    // With AcumulaMes the month's accumulated value runs to the month's last day. Otherwise it
    // stops at the sheet's own day, so a mid-month sheet shows only the value up to that day.
    const QDate fimAcumulado = m_o.AcumulaMes ? FTextoParaData(mesFim) : dia;
    const TConsultasLmc consultas = Consultas();
    // The products of the book.
    const QList<QPair<QString, QString>> produtos = consultas.Produtos(m_o.CodProd, LoginContext().GrupoCombustivel);
    // With no product the output is never started, so nothing is printed and no sheet count is
    // stored.
    if (produtos.isEmpty()) {
        m_r.SemDados();
        return;
    }
    // One output is opened for the whole run; the sheets of every product go into it.
    TSaidaRelatorio& saida = m_r.IniciaSaida();
    int folha = m_o.FolhaInicial;
    for (const auto& [prod, descricao] : std::as_const(produtos)) {
        // A stop request ends the run here, before the output is finished and before any sheet
        // count is stored.
        if (m_r.DevePararLinha())
            return;
        const TDadosLmc dados = consultas.Dados(prod, dia, FTextoParaData(mesIni), fimAcumulado);
        AvisaSemMedicao(dados);
        // One sheet per nine tanks: 11 tanks give inicio 0 and 9, so two sheets. A product with no
        // tanks prints no sheet and leaves folha unchanged.
        for (size_t inicio = 0; inicio < dados.tanques.size(); inicio += 9) {
            ImprimeEstoques(saida, descricao, dados, inicio, folha);
            ImprimeVendas(saida, dados);
            ImprimeConciliacao(saida, dados, inicio);
            saida.NovaPagina();
            ++folha;
        }
    }
    // The preview flag is taken while the output is still open.
    const bool impresso = !saida.Preview;
    // After the loops, folha is one past the last sheet. Starting at 5 with three sheets it is 8,
    // so 7 is stored. If no sheet was printed, folha equals the first sheet and nothing is stored.
    m_r.FinalizaSaida();
    // A printed book (not a preview) moves the branch's sheet count on.
    if (impresso && folha > m_o.FolhaInicial)
        PGravaUltimaFolhaLmc(m_conexao, LoginContext().CodEmpresa, folha - 1);
}

void TRelatorioLmc::AvisaSemMedicao(const TDadosLmc& dados)
{
    // Goes over all the product's tanks, not just one sheet's, and runs once per product before
    // any of its sheets print.
    for (const TTanqueLmc& k : dados.tanques)
        if (k.semMedicao)
            m_aviso(QStringLiteral("Atenção!\rNão foi encontrado a medição física do tanque ") + k.codigo
                          + QStringLiteral(" desta data."));
}

// The sheet's head: branch, sheet number, product and day, the opening
// stock of each tank and the receipts of the day.
void TRelatorioLmc::ImprimeEstoques(TSaidaRelatorio& saida, const QString& descricao, const TDadosLmc& d, size_t inicio, int folha)
{
    // Rows are written whole from column 0. The last argument is true only on the piece that
    // closes a row, as in the three-piece branch row below.
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    const QString filial = LoginContext().NomeFilial.trimmed();
    // Takes the cells of this sheet's tanks only, from inicio.
    const TCelulasLmc cel = CelulasLmc(d.tanques, inicio);
    const QString regra9 = QStringLiteral(".-------------------------------------------------------------------------.-----------------------.-------------------------------.");
    // Centers the branch name in the top rule. For a 20-character name, l is 54: '.' plus 54
    // dashes starts at column 0, the name at column 56, then 53 dashes and '.' at column 77. qMax
    // keeps the dash count from going below zero for long names.
    const int l = (128 - int(filial.size())) / 2;
    saida.Coluna(QLatin1Char('.') + QString(l, QLatin1Char('-')), 0, false);
    saida.Coluna(filial, l + 2, false);
    saida.Coluna(QString(qMax(0, 127 - (int(filial.size()) + l)), QLatin1Char('-')) + QLatin1Char('.'), int(filial.size()) + l + 3,
                 true);
    linha(QStringLiteral("|                                     Livro de Movimentacao de Combustiveis - (LMC)                      |     Fl.Nr.: ")
          + ZeroEsquerda(QString::number(folha), 3) + QString(8, QLatin1Char(' ')) + QLatin1Char('|'));
    // The description is cut to 30 characters, then fitted to 41, so the Data field stays in the
    // same place.
    linha(QStringLiteral("|  Produto:  ") + FAjustaEsquerda(descricao.left(30), 41)
          + QStringLiteral("                                                   | Data..:      ") + m_o.TextoDia
          + QLatin1Char('|'));
    linha(QStringLiteral(".-----------------------------------------------------------------------------.---------------------------------------------------."));
    linha(QStringLiteral("| .-----------.-----------.-----------.- ESTOQUE DE ABERTURA -.-----------.-----------.-----------.-----------.------------------ |"));
    linha(QStringLiteral("| ") + cel.tanques + QStringLiteral("|    EST. ABERT     |"));
    linha(QStringLiteral("| ") + cel.abertura + QStringLiteral("|   ") + LtLmc(d.abertura) + QStringLiteral("     |"));
    linha(QStringLiteral("| .-----------.-----------.-----------.-----------.-----------.-----------.-----------.-----------.-----------.------------------ |"));
    linha(regra9);
    linha(QStringLiteral("| VOLUME RECEBIDO NO DIA (EM LITROS)                                      | NR. TANQUE DESC.      | VOLUME RECEBIDO               |"));
    linha(regra9);
    // One row per receipt. The note number is cut to seven characters, and the grade is split
    // after its second character: "0102" prints as "01/02".
    for (const TRecebeLmc& r : std::as_const(d.recebidos))
        linha(QStringLiteral("| NOTA FISCAL NR. ") + FAjustaEsquerda(r.nota.left(7), 7) + QStringLiteral("  EM ") + r.entrada
              + QStringLiteral("                                  |  ") + r.grade.left(2) + QLatin1Char('/') + r.grade.mid(2, 2)
              + QStringLiteral("                | ") + LtLmc(r.quantidade) + QStringLiteral("                   |"));
    linha(regra9);
    linha(QStringLiteral("|                                                                         |        TOTAL RECEBIDO | ") + LtLmc(d.recebido)
          + QStringLiteral("                   |"));
    linha(QStringLiteral("|                                                                         |     VOLUME DISPONIVEL | ") + LtLmc(d.Disponivel())
          + QStringLiteral("                   |"));
    linha(regra9);
    linha(QStringLiteral("|                                                     VOLUME VENDIDO NO DIA (EM LITROS)                                           |"));
}

// The litres sold per nozzle, the stocks of the day and the values of the sales.
void TRelatorioLmc::ImprimeVendas(TSaidaRelatorio& saida, const TDadosLmc& d)
{
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    // The discount option changes the header and the rows of the sales block.
    const bool descontos = m_o.Descontos;
    const QString regra18 = QStringLiteral("| .--------.----------.--------------------------.--------------------------.--------------------------.--------------------------|");
    linha(regra18);
    linha(QStringLiteral("| | TANQUE |  BICOS   | FECHAMENTO               | ABERTURA                 | AFERICOES                | VENDAS NO BICO           |"));
    linha(regra18);
    // Every nozzle of the product is listed on every sheet of that product, not only the nozzles
    // of the sheet's nine tanks.
    for (const TBicoLmc& b : d.bicos)
        linha(QStringLiteral("| |  ") + b.tanque + QStringLiteral(" |   ") + b.bico + QStringLiteral("  | ") + LtLmc(b.final_)
              + QStringLiteral("              | ") + LtLmc(b.inicial) + QStringLiteral("              | ") + LtLmc(b.afericao)
              + QStringLiteral("              | ") + LtLmc(b.saida) + QStringLiteral("              |"));
    for (int i = 0; i < 2; ++i)
        linha(QStringLiteral("| .--------.----------.--------------------------.------------------------.-.--------------------------.--------------------------."));
    const QString fim = QStringLiteral("                      |");
    // Both branches print three rows. With discounts, the discount total takes a row and the title
    // moves up; without them, a rule row fills the space, so the rows below stay in place.
    if (descontos) {
        linha(QStringLiteral("| |                       VALOR DAS VENDAS (R$)                           |-| VENDAS NO DIA....: ") + LtLmc(d.vendido) + fim);
        linha(QStringLiteral("| |  VALOR DAS VENDAS NO DIA...: ") + RsLmc(d.valorDia)
              + QStringLiteral("                              | | ESTQ. ESCRITUR...: ") + LtLmc(d.Escritural()) + fim);
        linha(QStringLiteral("| |  TOTAL DE DESCONTOS NO DIA.: ") + RsLmc(d.descontoDia)
              + QStringLiteral("                              | | ESTQ. FECHAM.....: ") + LtLmc(d.fechamento) + fim);
    } else {
        linha(QStringLiteral("| |-----------------------------------------------------------------------|-| VENDAS NO DIA....: ") + LtLmc(d.vendido) + fim);
        linha(QStringLiteral("| |                       VALOR DAS VENDAS (R$)                           | | ESTQ. ESCRITUR...: ") + LtLmc(d.Escritural()) + fim);
        linha(QStringLiteral("| |  VALOR DAS VENDAS NO DIA...: ") + RsLmc(d.valorDia)
              + QStringLiteral("                              | | ESTQ. FECHAM.....: ") + LtLmc(d.fechamento) + fim);
    }
    linha(QStringLiteral("| |  VALOR ACUMULADO NO MES....: ") + RsLmc(d.valorMes)
          + QStringLiteral("                              | | PERDAS/SOBRAS....: ") + LtLmc(d.Perdas()) + fim);
    linha(QStringLiteral("| .-- PARA USO DO REVENDEDOR ---------------------------------------------. .-----------------------------------------------------."));
    linha(descontos ? QStringLiteral("| | MODO     LITROS        R$/LITRO      DESCONTOS     TOTAL              | | DESTINADO A FISCALIZACAO ANP                        |")
                    : QStringLiteral("| | BICO     LITROS        R$/LITRO                    TOTAL              | | DESTINADO A FISCALIZACAO ANP                        |"));
    linha(descontos ? QStringLiteral("| | -------  ------------  ------------  ------------  -----------------  | |                                                     |")
                    : QStringLiteral("| | -------  ------------  ------------                -----------------  | |                                                     |"));
    const QString direita = QStringLiteral("        | |                                                     |");
    // When discounts are off, fourteen spaces stand in for the discount column: the
    // eleven-character litre mask plus three spaces. This keeps the total under its header.
    for (const TValorLmc& v : std::as_const(d.valores))
        linha(QStringLiteral("| |") + FAjustaDireita(v.bico, 7) + QStringLiteral("   ") + LtLmc(v.quantidade) + QStringLiteral("   ")
              + LtLmc(v.unitario) + QStringLiteral("   ")
              + (descontos ? LtLmc(v.desconto) + QStringLiteral("   ") : QString(14, QLatin1Char(' '))) + RsLmc(v.total) + direita);
    // The grand total is right-aligned in 63 characters, ending under the row totals above.
    linha(QStringLiteral("| |") + FAjustaDireita(QStringLiteral("VALOR TOTAL: ") + RsLmc(d.totalValores), 63) + direita);
}

// The notes, the space of the inspection and the tanks' closing dips.
void TRelatorioLmc::ImprimeConciliacao(TSaidaRelatorio& saida, const TDadosLmc& d, size_t inicio)
{
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    const TCelulasLmc cel = CelulasLmc(d.tanques, inicio);
    linha(QStringLiteral("| .-- OBSERVACOES --------------------------------------------------------. |                                                     |"));
    // Always eight note rows. QList::value gives an empty string for a missing index, so fewer
    // notes print blank. Rows 1 and 2 carry the dividers of the right-hand inspection panel.
    for (int i = 0; i < 8; ++i) {
        QString resto = QStringLiteral("                     | |                                                     |");
        if (i == 1)
            resto = QStringLiteral("                     | .-----------------------------------------------------.");
        else if (i == 2)
            resto = QStringLiteral("                     | .- OUTROS ORGAS FISCAIS ------------------------------.");
        linha(QStringLiteral("| |") + FAjustaEsquerda(m_o.Observacoes.value(i).left(50), 50) + resto);
    }
    // Four blank rows complete the notes box.
    for (int i = 0; i < 4; ++i)
        linha(QStringLiteral("| |                                                                       | |                                                     |"));
    linha(QStringLiteral("| .-----------------------------------------------------------------------. .-----------------------------------------------------."));
    linha(QStringLiteral("| .------------------------------------- CONCILIACAO DOS ESTOQUES ---------------------------------------------.------------------."));
    // The closing codes and dips use the same nine-cell group as the sheet's head, so both blocks
    // show the same tanks.
    linha(QStringLiteral("| | FECHAM. ") + cel.fecham + QStringLiteral("|     TOTAL        |"));
    // The total column shows the product's whole closing stock, even when this sheet lists only
    // some of its tanks.
    linha(QStringLiteral("| | FISICO  ") + cel.fisico + QStringLiteral("|     ") + LtLmc(d.fechamento) + QStringLiteral("  |"));
    linha(QStringLiteral("| .---------.----------.----------.----------.----------.----------.----------.----------.----------.----------.------------------."));
    linha(QStringLiteral("| (*) ATENCAO: Se o Resultado obtido for negativo, pode estar havendo vazamento                                                   |"));
    linha(QStringLiteral("|     -------- de combustivel para o meio-ambiente.                                                                               |"));
    linha(QStringLiteral(".---------------------------------------------------------------------------------------------------------------------------------."));
}
