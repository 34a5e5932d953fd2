// "Fechamento de Caixa": per shift with closings in the period, the nozzle
// totalizers, the fuel and other products sold, the sales totals, the
// payment totals and the sections asked for.
#include "fuel/reports/RelatorioEncerrantes.h"
#include "fuel/reports/ConsultasEncerrantes.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QDateTime>

namespace {
// Helpers for the fixed-width lines. N15 formats with three decimals and N14 with two, using the
// mask's thousands grouping. Lines are built by concatenating fixed-width pieces and gaps from B,
// so a wider mask moves every column to its right.
QString N15(double v) { return FFormataValorMascara(QStringLiteral("###,###,##0.000"), v); }
QString N14(double v) { return FFormataValorMascara(QStringLiteral("###,###,##0.00"), v); }
QString L(const QString& t, int n) { return FAjustaEsquerda(t, n); }
// R keeps only the last n characters before aligning to n columns. A value wider than its column
// loses its leading characters instead of pushing the line; for n = 14, a 15-character formatted
// number drops its first character.
QString R(const QString& t, int n) { return FAjustaDireita(t.right(n), n); }
QString B(int n) { return QString(n, QLatin1Char(' ')); }
} // namespace

// Keeps the connection, the report builder and the options; nothing is queried until PImprime
// runs.
TRelatorioEncerrantes::TRelatorioEncerrantes(TConexao* conexao, TConstrucaoRelatorio& relatorio,
                                             const TOpcoesEncerrantes& opcoes)
    : m_conexao(conexao), m_r(relatorio), m_o(opcoes)
{
}

// Builds the query key for one shift. An invalid (unset) start date becomes 1950-01-01 and an
// invalid end date becomes 2999-12-31, so an open end of the period takes in every closing on that
// side. PImprime prints the same bounds in the period title.
TTurnoEncerrantes TRelatorioEncerrantes::PeriodoTurno(const QString& empresa, const QString& turno) const
{
    return {empresa, turno, m_o.DataIni.isValid() ? m_o.DataIni : QDate(1950, 1, 1),
            m_o.DataFim.isValid() ? m_o.DataFim : QDate(2999, 12, 31)};
}

// Drives the whole report: it resolves the branch, lists the shifts, prints each shift through
// PImprimeEncerrantes, and ends the output only if at least one shift printed. A stop returns at
// once without FinalizaSaida. With no shifts, or no shift having closings, it calls SemDados
// instead.
void TRelatorioEncerrantes::PImprime()
{
    const TConsultasEncerrantes consultas(m_conexao);
    QString empresa = m_o.Empresa;
    // With no branch chosen, the first branch from FPrimeiraFilial is used for every shift.
    if (empresa.isEmpty())
        empresa = consultas.FPrimeiraFilial();
    // Each pair is a shift code and its description, filtered by the chosen shift option.
    const QList<QPair<QString, QString>> turnos = consultas.FTurnos(m_o.Turno);
    if (turnos.isEmpty()) {
        m_r.SemDados();
        return;
    }
    // The title shows the typed date text, or the same fallback bounds PeriodoTurno uses when a
    // date is unset.
    const QString ini = m_o.DataIni.isValid() ? m_o.TextoIni : QStringLiteral("01/01/1950");
    const QString fim = m_o.DataFim.isValid() ? m_o.TextoFim : QStringLiteral("31/12/2999");
    m_r.Title2 = QStringLiteral("PERIODO..: ") + ini + QStringLiteral(" A ") + fim;
    bool algum = false;
    // Reset so that only the first shift with closings in this run sets Title1.
    m_iniciada = false;
    for (const auto& [turno, descricao] : std::as_const(turnos)) {
        // Checked before and after each shift, so a stop during a shift ends the run without
        // finishing the output.
        if (m_r.Parado())
            return;
        if (PImprimeEncerrantes(empresa, turno, descricao))
            algum = true;
        if (m_r.Parado())
            return;
    }
    if (!algum) {
        m_r.SemDados();
        return;
    }
    m_r.FinalizaSaida();
}

// Prints one shift and returns whether it had any nozzle closings. It also returns true when a
// stop check cuts it short, so the caller still counts the shift and then sees the stop. Sections
// run in a fixed order: closings, fuel, other products, sales totals, payments, then the optional
// ones selected in the options.
bool TRelatorioEncerrantes::PImprimeEncerrantes(const QString& empresa, const QString& turno, const QString& descricao)
{
    const TConsultasEncerrantes consultas(m_conexao);
    const TTurnoEncerrantes periodo = PeriodoTurno(empresa, turno);
    auto bicos = consultas.FAbreBicos(periodo);
    TQueryBdeDbExpress& b = *bicos;
    // A shift with no closings prints nothing, not even a title, and none of its other sections
    // are queried.
    if (b.IsEmpty())
        return false;
    // The shift's title heads its pages; the output starts with the first
    // shift that has closings.
    const QString titulo = QStringLiteral("ENCERRANTES - TURNO: ") + turno + QStringLiteral("  ") + descricao;
    if (!m_iniciada)
        m_r.Title1 = titulo;
    // The output is started once, on the first shift with closings, and reused by later shifts,
    // which only change its title.
    if (!m_saida)
        m_saida = &m_r.IniciaSaida();
    TSaidaRelatorio& saida = *m_saida;
    m_iniciada = true;
    saida.DefineTitulo(titulo);
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    const QString igual(150, QLatin1Char('=')), traco(150, QLatin1Char('-'));
    linha(igual);
    linha(QStringLiteral("ENCERRANTE                             INICIAL            FINAL         AFERICAO            SAIDA           PRECO        DESCONTO          TOTAL VENDA"));
    linha(traco);
    // Nozzle line: code, description cut to 40 and fitted to 24, initial and final readings
    // right-cut to 14, then calibration, output, price, discount and the sale net of discount. For
    // example, VENDA 500 with DESCONTO 20 prints 480.000.
    for (; !b.Eof(); b.Next()) {
        if (m_r.DevePararLinha())
            return true;
        auto v = [&](const char* campo) { return b.FieldByName(QString::fromLatin1(campo)).AsFloat(); };
        linha(b.FieldByName(QStringLiteral("CODBICO")).AsString().trimmed() + B(1)
              + L(b.FieldByName(QStringLiteral("DESCRICAO")).AsString().left(40), 24) + B(2) + R(N15(v("INICIAL")), 14) + B(3)
              + R(N15(v("FINAL")), 14) + B(2) + N15(v("AFERICAO")) + B(2) + N15(v("SAIDA")) + B(9)
              + FFormataValorMascara(QStringLiteral("##0.000"), v("PRECO")) + B(1) + N15(v("DESCONTO")) + B(6)
              + N15(v("VENDA") - v("DESCONTO")));
    }
    linha(QString());

    // Both sales totals end up gross, with discounts added back, so the general line can subtract
    // descontoTurno once. Example: fuel item totals of 980 with 20 discount give 1000, and
    // products of 95 with 5 discount give 100. VENDAS.GERAL then prints 1100 - 25 = 1075.00.
    double descontoTurno = 0, vendaCombustivel = 0, vendaProdutos = 0;
    // Fuel sales.
    {
        auto combustiveis = consultas.FAbreCombustiveis(periodo);
        TQueryBdeDbExpress& p = *combustiveis;
        struct TLinha {
            QString descricao;
            double litros, desconto, total;
        };
        // Rows are buffered because each row's percentage needs the shift's total litres, which is
        // known only after the last row.
        QList<TLinha> linhas;
        double litros = 0;
        for (; !p.Eof(); p.Next()) {
            TLinha l{p.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(), p.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(),
                     p.FieldByName(QStringLiteral("VLRDESC")).AsFloat(), p.FieldByName(QStringLiteral("TOTALITEM")).AsFloat()};
            litros += l.litros;
            linhas << l;
        }
        if (!linhas.isEmpty()) {
            // "###,###,##0.000 %": the number, then the sign.
            auto perc17 = [](double v) { return N15(v) + QStringLiteral(" %"); };
            linha(igual);
            linha(QStringLiteral("VENDA - GRUPO COMBUSTIVEL                             LITROS           PERCENTUAL             VALOR UNIT.             DESCONTO              TOTAL ITEM"));
            linha(traco);
            double descontoSecao = 0;
            for (const TLinha& l : std::as_const(linhas)) {
                // A share of no litres at all is 0 %.
                const double perc = litros > 0 ? ArredondaCasas(3, l.litros / litros * 100) : 0;
                linha(L(l.descricao.left(30), 45) + N15(l.litros) + B(4) + perc17(perc) + B(8)
                      + N15(l.litros > 0 ? l.total / l.litros : 0) + B(7) + N15(l.desconto) + B(9) + N15(l.total));
                descontoSecao += l.desconto;
                vendaCombustivel += l.total;
            }
            descontoTurno += descontoSecao;
            linha(traco);
            // Printed before the discount is added back, so this line shows the sum of the item
            // totals. The fixed 100 % is the sum of the shares.
            linha(L(QStringLiteral("TOTALIZACAO:"), 45) + N15(litros) + B(4) + perc17(100) + B(30)
                  + N15(descontoSecao) + B(9) + N15(vendaCombustivel));
            linha(QString());
            vendaCombustivel += descontoSecao;
        }
    }
    // Other products, when asked.
    if (m_o.Vendas) {
        // Besides the shift key, this query gets the fuel group code from the login context.
        auto outros = consultas.FAbreOutrosProdutos(periodo, LoginContext().GrupoCombustivel);
        TQueryBdeDbExpress& p = *outros;
        if (!p.IsEmpty()) {
            linha(igual);
            linha(QStringLiteral("VENDA - GRUPO NAO COMBUSTIVEL                            QUANTIDADE           VALOR UNIT.                DESCONTO                           TOTAL ITEM"));
            linha(traco);
            double qtd = 0, desconto = 0, total = 0;
            for (; !p.Eof(); p.Next()) {
                auto v = [&](const char* campo) { return p.FieldByName(QString::fromLatin1(campo)).AsFloat(); };
                linha(p.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed() + QStringLiteral(" - ")
                      + L(p.FieldByName(QStringLiteral("DESCRICAO")).AsString().left(30), 42) + B(1) + N15(v("QUANTIDADE")) + B(6)
                      + N15(v("VLRUNIT")) + B(10) + N15(v("VLRDESC")) + B(22) + N15(v("TOTALITEM")));
                qtd += v("QUANTIDADE");
                total += v("TOTALITEM");
                desconto += v("VLRDESC");
            }
            // Gross, as for fuel: the item totals plus their discounts.
            vendaProdutos += total + desconto;
            descontoTurno += desconto;
            linha(traco);
            linha(L(QStringLiteral("TOTALIZACAO:"), 52) + N15(qtd) + B(31) + N15(desconto) + B(22) + N15(total));
            linha(QString());
        }
    }
    // Sales totals.
    linha(igual);
    linha(B(111) + QStringLiteral("DESCONTOS..........R$:  ") + N14(descontoTurno));
    linha(B(111) + QStringLiteral("VENDAS.PRODUTOS....R$:  ") + N14(vendaProdutos));
    linha(B(111) + QStringLiteral("VENDAS.COMBUSTIVEL.R$:  ") + N14(vendaCombustivel));
    linha(B(111) + QStringLiteral("VENDAS.GERAL.......R$:  ") + N14(vendaProdutos + vendaCombustivel - descontoTurno));
    linha(QString());
    // Payment totals.
    {
        // Each row holds the printed label, the sales field and the services field of the totals
        // query. The 10 rows become 20 field names, and the four TOT fields bring the sums asked
        // for to 24.
        static const char* const colunas[][3] = {
            {"DINHEIRO", "DINHEIRO", "DINHEIROSERV"}, {"CHEQUE-PRE", "CHEQUEPRE", "CHEQUEPRESERV"},
            {"CHEQUE", "CHEQUE", "CHEQUESERV"},       {"CARTAO", "CARTAO", "CARTAOSERV"},
            {"CONVENIO", "CONVENIO", "CONVENIOSERV"}, {"TICKETS", "TICKETS", "TICKETSSERV"},
            {"A PRAZO", "PRAZO", "PRAZOSERV"},        {"CARTA FRETE", "CARTAFRETE", "CARTAFRETESERV"},
            {"CTF", "CTF", "CTFSERV"},                {"CHEQUE TROCO", "CHEQUETROCO", "CHEQUETROCOSERV"},
        };
        QStringList somas;
        for (const auto& col : colunas)
            for (int k = 1; k < 3; ++k)
                somas << QLatin1String(col[k]);
        for (const char* col : {"TOTCAIXA", "TOTMOVIMENTO", "TOTCAIXASERV", "TOTMOVIMENTOSERV"})
            somas << QLatin1String(col);
        // Only the current record of the totals query is read; the code never moves through it.
        auto totais = consultas.FAbreTotaisPagamento(periodo, somas);
        TQueryBdeDbExpress& f = *totais;
        // Stopping here skips the payment block and every section after it, yet the shift is still
        // reported as printed.
        if (m_r.DevePararLinha())
            return true;
        auto v = [&](const char* campo) { return f.FieldByName(QString::fromLatin1(campo)).AsFloat(); };
        linha(igual);
        linha(QStringLiteral("RECEBIMENTO                                                                         VENDAS                                                    SERVIÇOS"));
        linha(traco);
        for (const auto& col : colunas)
            linha(L(QString::fromLatin1(col[0]), 75) + N15(v(col[1])) + B(45) + N15(v(col[2])));
        linha(traco);
        linha(B(58) + QStringLiteral("SUBTOTAL..:") + B(6) + N15(v("TOTMOVIMENTO")) + B(45) + N15(v("TOTMOVIMENTOSERV")));
        // Difference is the cash total minus the movement total, per column. For example, TOTCAIXA
        // 1,000 against TOTMOVIMENTO 980 prints 20.000 under sales.
        linha(B(58) + QStringLiteral("DIFERENCA.:") + B(6) + N15(v("TOTCAIXA") - v("TOTMOVIMENTO")) + B(45)
              + N15(v("TOTCAIXASERV") - v("TOTMOVIMENTOSERV")));
        linha(traco);
        linha(B(58) + QStringLiteral("TOTAL.....:") + B(6) + N15(v("TOTCAIXA")) + B(45) + N15(v("TOTCAIXASERV")));
        linha(QString());
    }
    // The shift's attendants.
    if (m_o.Vendedores) {
        auto frentistas = consultas.FAbreFrentistas(periodo);
        TQueryBdeDbExpress& a = *frentistas;
        // The attendants block needs both the option and at least one row; otherwise nothing, not
        // even its title, is printed.
        if (!a.IsEmpty()) {
            linha(QStringLiteral("FRENTITAS PARTICIPANTES DAS VENDAS"));
            linha(traco);
            for (; !a.Eof(); a.Next())
                linha(a.FieldByName(QStringLiteral("CODVENDEDOR")).AsString().trimmed() + B(1)
                      + a.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
            linha(QString());
        }
    }
    if (m_o.Grupos)
        PImprimeSubGrupos(saida, empresa, turno);
    if (m_o.VendaPrazos)
        PImprimeVendaPrazos(saida, empresa, turno);
    if (m_o.DetalharFormasPagto) {
        // The shift's control numbers: of this branch only, by date.
        const QStringList controles = consultas.FControles(periodo);
        PImprimeCartoes(saida, controles);
        PImprimeChequeVista(saida, controles);
        PImprimeCheqPreDatados(saida, controles);
        PImprimeTickets(saida, controles);
        PImprimeCartaFrete(saida, controles);
        PImprimeCTF(saida, controles);
    }
    if (m_o.Acrescimos)
        PImprimeAcrescimos(saida, empresa, turno);
    // Each shift ends with a page break, so the next shift starts on its own page under its own
    // title.
    saida.NovaPagina();
    return true;
}

// Summary by product group. In analytic mode, each subgroup with sales gets a block of its
// products and a subtotal, then the group's products without subgroup get a block printed even
// when empty. In synthetic mode, each group gets one line: the total of its subgroups plus its
// products without subgroup.
void TRelatorioEncerrantes::PImprimeSubGrupos(TSaidaRelatorio& saida, const QString& empresa, const QString& turno)
{
    const TConsultasEncerrantes consultas(m_conexao);
    const TTurnoEncerrantes periodo = PeriodoTurno(empresa, turno);
    const bool analitico = m_o.GruposAnalitico;
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    const QString igual(150, QLatin1Char('=')), traco(150, QLatin1Char('-'));
    auto grupos = consultas.FAbreGrupos();
    TQueryBdeDbExpress& g = *grupos;
    // With no groups at all, nothing is printed, not even the section title.
    if (g.IsEmpty())
        return;
    linha(QStringLiteral("RESUMO POR GRUPO"));
    linha(traco);
    if (analitico) {
        linha(QStringLiteral("PRODUTO                                                       QUANTIDADE            VLR. UNIT.           DESCONTO                           TOTAL ITEM"));
        linha(igual);
    }
    // The products of a group (and subgroup, or none) sold in the shift.
    auto vendas = [&](const QString& grupo, const QString* subgrupo) {
        auto vendidos = consultas.FAbreVendasGrupo(periodo, grupo, subgrupo);
        TQueryBdeDbExpress& q = *vendidos;
        struct TVenda {
            QString codigo, descricao;
            double quantidade, unitario, desconto, total;
        };
        QList<TVenda> r;
        for (; !q.Eof(); q.Next())
            r << TVenda{q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                        q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(),
                        q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), q.FieldByName(QStringLiteral("VLRUNIT")).AsFloat(),
                        q.FieldByName(QStringLiteral("VLRDESC")).AsFloat(), q.FieldByName(QStringLiteral("TOTALITEM")).AsFloat()};
        return r;
    };
    for (; !g.Eof(); g.Next()) {
        // The stop is checked once per group, not per product.
        if (m_r.DevePararLinha())
            return;
        const QString grupo = g.FieldByName(QStringLiteral("CODGRUPO")).AsString().trimmed();
        const QString nomeGrupo = g.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
        double totalGrupo = 0;
        auto subgrupos = consultas.FAbreSubgrupos(grupo);
        TQueryBdeDbExpress& sg = *subgrupos;
        for (; !sg.Eof(); sg.Next()) {
            const QString sub = sg.FieldByName(QStringLiteral("CODSUBGRUPO")).AsString().trimmed();
            const auto linhas = vendas(grupo, &sub);
            double totalSub = 0;
            for (const auto& v : linhas)
                totalSub += v.total;
            // totalGrupo is printed only in synthetic mode; the analytic blocks print their own
            // subtotals.
            totalGrupo += totalSub;
            if (analitico && !linhas.isEmpty()) {
                linha(QString());
                linha(nomeGrupo + QStringLiteral(" - ") + sg.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed());
                linha(traco);
                for (const auto& v : linhas)
                    linha(v.codigo + QStringLiteral(" - ") + L(v.descricao.left(51), 47) + B(1) + N15(v.quantidade) + B(8)
                          + N14(v.unitario) + B(5) + N14(v.desconto) + B(23) + N14(v.total));
                linha(traco);
                saida.Coluna(B(60) + QStringLiteral("SUBTOTAL..........:   ") + N14(totalSub), 54, true);
            }
        }
        const auto semSubgrupo = vendas(grupo, nullptr);
        if (!analitico) {
            for (const auto& v : semSubgrupo)
                totalGrupo += v.total;
            linha(QStringLiteral("GRUPO ") + L(nomeGrupo, 35) + B(2) + N14(totalGrupo));
        } else {
            linha(QString());
            linha(nomeGrupo);
            linha(traco);
            double total = 0;
            for (const auto& v : semSubgrupo) {
                linha(L(v.codigo + QStringLiteral(" - ") + v.descricao, 55) + B(2) + N15(v.quantidade) + B(8) + N14(v.unitario) + B(5)
                      + N14(v.desconto) + B(23) + N14(v.total));
                total += v.total;
            }
            linha(traco);
            saida.Coluna(B(60) + QStringLiteral("SUBTOTAL..........:   ") + N14(total), 54, true);
        }
    }
}

namespace {

// The coupon's origin document: receivables and cheques of the coupon start with it.
QString FPegaNumDocOrig(const QString& pdv, const QString& cupom) { return QStringLiteral("56") + pdv.mid(2, 2) + cupom; }

// The cash or post-dated cheques of the shift: those of its coupons, those
// received in payment exchanges and those received for titles.
void ImprimeCheques(TConexao* conexao, TSaidaRelatorio& saida, const QStringList& controles, bool preDatados)
{
    // Cheques are looked up in the logged-in company from LoginContext, not the branch used by the
    // shift queries.
    const TConsultasEncerrantes consultas(conexao);
    const QString empresa = LoginContext().CodEmpresa;
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    linha(QString());
    linha(preDatados ? QStringLiteral("CHEQUE(S) PRE-DATADO") : QStringLiteral("CHEQUE(s) RECEBIDO(s)"));
    linha(QString(150, QLatin1Char('=')));
    linha(preDatados ? QStringLiteral("PLACA               NUM. CHEQUE                  VALOR R$                BANCO                           SACADO                                       ")
                     : QStringLiteral("PLACA               NUM. CHEQUE                        VALOR R$             BANCO                              SACADO                                 "));
    linha(QString(150, QLatin1Char('-')));
    double total = 0;
    {
        // First source is the shift's coupons. Each coupon's cheques are found by the key from
        // FPegaNumDocOrig: "56", then the third and fourth characters of the PDV, then the coupon.
        // For example, PDV "0103" and coupon "1234" give "56031234".
        auto cupons = consultas.FAbreMovimento(TMovimentoControles::ChequesCupons, controles, preDatados);
        TQueryBdeDbExpress& q = *cupons;
        for (; !q.Eof(); q.Next()) {
            const QString placa = q.FieldByName(QStringLiteral("PLACA")).AsString();
            for (const TChequeEncerrantes& ch :
                 consultas.FCheques(empresa,
                                    FPegaNumDocOrig(q.FieldByName(QStringLiteral("PDV")).AsString().trimmed(),
                                                    q.FieldByName(QStringLiteral("CUPOM")).AsString().trimmed()),
                                    preDatados)) {
                // The two cheque kinds use different column widths, matching their different
                // headers.
                if (preDatados)
                    linha(L(placa, 8) + B(12) + L(ch.numero, 10) + B(12) + N15(ch.valor) + B(16) + L(ch.banco.left(15), 23) + B(9) + ch.sacado);
                else
                    linha(L(placa, 15) + B(5) + L(ch.numero, 20) + B(8) + N15(ch.valor) + B(13) + L(ch.banco.left(15), 30) + B(5) + ch.sacado);
                total += ch.valor;
            }
        }
    }
    // Exchanges (by their number) and titles (by type and code) paid with cheques.
    struct TParte {
        TMovimentoControles consulta;
        const char* mensagem;
    };
    // The exchange and title parts share one loop. A part's message prints only when it has rows,
    // and its lines are indented 20 columns because they carry no plate.
    const TParte partes[] = {
        {TMovimentoControles::ChequesTrocas, "O(S) CHEQUE(S) ABAIXO FORAM RECEBIDO(S) EM TROCA DE PAGTO."},
        {TMovimentoControles::ChequesTitulos, "O(S) CHEQUE(S) ABAIXO FORAM RECEBIDO(S) COMO PAGAMENTO."},
    };
    for (int parte = 0; parte < 2; ++parte) {
        auto movimento = consultas.FAbreMovimento(partes[parte].consulta, controles, preDatados);
        TQueryBdeDbExpress& q = *movimento;
        if (!q.IsEmpty())
            linha(QString::fromLatin1(partes[parte].mensagem));
        for (; !q.Eof(); q.Next()) {
            for (const TChequeEncerrantes& ch :
                 consultas.FCheques(empresa, q.FieldByName(QStringLiteral("NUMDOCORIG")).AsString().trimmed(), preDatados)) {
                if (preDatados)
                    linha(B(20) + L(ch.numero, 10) + B(12) + N15(ch.valor) + B(16) + L(ch.banco.left(15), 16) + B(parte == 0 ? 9 : 16)
                          + ch.sacado.left(22));
                else
                    linha(B(20) + L(ch.numero.left(10), 20) + B(8) + N15(ch.valor) + B(13) + L(ch.banco.left(15), 30) + B(parte == 0 ? 5 : 3)
                          + ch.sacado);
                total += ch.valor;
            }
        }
    }
    // This total covers the coupons, exchanges and titles together.
    linha(QString(150, QLatin1Char('=')));
    linha(B(20) + (preDatados ? QStringLiteral("TOTAL (R$) .........: ") : QStringLiteral("TOTAL (R$) ..............:  ")) + N15(total));
}

} // namespace

// Cash cheques: passing false selects the cash queries, heading and layout of the shared printer.
void TRelatorioEncerrantes::PImprimeChequeVista(TSaidaRelatorio& saida, const QStringList& controles)
{
    ImprimeCheques(m_conexao, saida, controles, false);
}

// Post-dated cheques: passing true selects the post-dated queries, heading and layout.
void TRelatorioEncerrantes::PImprimeCheqPreDatados(TSaidaRelatorio& saida, const QStringList& controles)
{
    ImprimeCheques(m_conexao, saida, controles, true);
}

// Card receipts from three sources, coupons, payment exchanges and titles, under a single total.
// The value always comes from the movement row's VLRCARTAO; the document lookup only supplies the
// client and the document code.
void TRelatorioEncerrantes::PImprimeCartoes(TSaidaRelatorio& saida, const QStringList& controles)
{
    const TConsultasEncerrantes consultas(m_conexao);
    const QString empresa = LoginContext().CodEmpresa;
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    linha(QString());
    linha(QStringLiteral("CARTAO"));
    linha(QString(150, QLatin1Char('-')));
    linha(QStringLiteral("CUPOM       CLIENTE                                                                      DOCUMENTO                                            VALOR R$"));
    linha(QString(150, QLatin1Char('=')));
    double total = 0;
    {
        auto cupons = consultas.FAbreMovimento(TMovimentoControles::CartoesCupons, controles);
        TQueryBdeDbExpress& q = *cupons;
        const QString tipo = consultas.FTipoDocumento("TPDOCCARTAO");
        for (; !q.Eof(); q.Next()) {
            const auto docs = consultas.FDocumentos(empresa, tipo,
                                                    FPegaNumDocOrig(q.FieldByName(QStringLiteral("PDV")).AsString().trimmed(),
                                                                    q.FieldByName(QStringLiteral("CUPOM")).AsString().trimmed()));
            // value(0) yields a default document when the lookup finds none. The line still
            // prints, with blank client and document, and its value still counts.
            const TDocumentoEncerrantes d = docs.value(0);
            const double v = q.FieldByName(QStringLiteral("VLRCARTAO")).AsFloat();
            linha(L(q.FieldByName(QStringLiteral("CUPOM")).AsString(), 6) + B(6) + L((d.cliente + QStringLiteral(" - ") + d.nome).left(32), 70)
                  + B(7) + L(d.coddocto.left(15), 40) + B(6) + N15(v));
            total += v;
        }
    }
    {
        auto movTrocas = consultas.FAbreMovimento(TMovimentoControles::CartoesTrocas, controles);
        TQueryBdeDbExpress& q = *movTrocas;
        if (!q.IsEmpty())
            linha(QStringLiteral("O(S) LANCAMENTO(S) DE CARTAO ABAIXO FORAM RECEBIDO(S) EM TROCA DE PAGTO."));
        // Exchanges are looked up with the TPDOCCONVENIO document type and keyed by NUMORD instead
        // of a coupon origin.
        const QString tipo = consultas.FTipoDocumento("TPDOCCONVENIO");
        for (; !q.Eof(); q.Next()) {
            const TDocumentoEncerrantes d =
                consultas.FDocumentos(empresa, tipo, q.FieldByName(QStringLiteral("NUMORD")).AsString().trimmed()).value(0);
            const double v = q.FieldByName(QStringLiteral("VLRCARTAO")).AsFloat();
            linha(B(12) + L((d.cliente + QLatin1Char('-') + d.nome).left(32), 70) + B(7) + L(d.coddocto.left(13), 40) + B(6) + N15(v));
            total += v;
        }
    }
    {
        auto titulos = consultas.FAbreMovimento(TMovimentoControles::CartoesTitulos, controles);
        TQueryBdeDbExpress& q = *titulos;
        if (!q.IsEmpty())
            linha(QStringLiteral("O(S) DOCUMENTO(S) ABAIXO FORAM RECEBIDO(S) COM CARTAO."));
        for (; !q.Eof(); q.Next()) {
            const QString tipo = q.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed();
            const QString codigo = q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed();
            // Titles carry their own type and code, so the lookup passes an empty origin and the
            // code instead.
            const TDocumentoEncerrantes d = consultas.FDocumentos(empresa, tipo, QString(), codigo).value(0);
            const double v = q.FieldByName(QStringLiteral("VLRCARTAO")).AsFloat();
            linha(B(12) + L((d.cliente + QLatin1Char('-') + d.nome).left(32), 70) + B(7) + L((tipo + QLatin1Char('-') + codigo).left(15), 40)
                  + B(6) + N15(v));
            total += v;
        }
    }
    linha(QString(150, QLatin1Char('=')));
    linha(B(89) + QStringLiteral("TOTAL (R$) ................................:  ") + N15(total));
}

// Credit sale orders in two passes, fuel items first and then the others, each with its subtotal.
// The quantity and value grand totals run over both passes and print after the second.
void TRelatorioEncerrantes::PImprimeVendaPrazos(TSaidaRelatorio& saida, const QString& empresa, const QString& turno)
{
    const TConsultasEncerrantes consultas(m_conexao);
    const TTurnoEncerrantes periodo = PeriodoTurno(empresa, turno);
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    double qtdTotal = 0, valorTotal = 0;
    for (int volta = 0; volta < 2; ++volta) {
        // First the fuel items, then the others.
        auto itens = consultas.FAbreVendasPrazo(periodo, volta == 0, LoginContext().GrupoCombustivel);
        TQueryBdeDbExpress& q = *itens;
        const QString titulo = volta == 0 ? QStringLiteral("PEDIDOS DE VENDAS A PRAZO - SOMENTE COMBUSTIVEL")
                                          : QStringLiteral("PEDIDOS DE VENDAS A PRAZO - DEMAIS PRODUTOS");
        linha(QString());
        // Centres the title in 150 columns: the 47-character fuel title gets (150 - 47) / 2 = 51
        // spaces.
        linha(B((150 - int(titulo.size())) / 2) + titulo);
        linha(QString(150, QLatin1Char('-')));
        linha(QStringLiteral("PEDIDO   CLIENTE                                  PRODUTO                          QUANTIDADE      VALOR UNIT.     VALOR TOTAL  PLACA               KM"));
        linha(QString(150, QLatin1Char('=')));
        double subtotal = 0;
        for (; !q.Eof(); q.Next()) {
            // A stop returns at once, so a section cut short has no subtotal or grand totals.
            if (m_r.DevePararLinha())
                return;
            auto t = [&](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); };
            auto v = [&](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsFloat(); };
            const QString cliente = t("CODCLIENTE");
            // Client codes of all nines or all zeros print as CLIENTE AVULSO instead of the stored
            // name.
            const QString nome = cliente == QLatin1String("99999999") || cliente == QLatin1String("00000000") ? QStringLiteral("CLIENTE AVULSO")
                                                                                                             : t("NOME");
            linha(t("CODPEDIDO") + B(1) + L(cliente + QLatin1Char(' ') + nome, 39) + B(2) + L(t("CODPROD") + QLatin1Char(' ') + t("DESCRICAO"), 27)
                  + B(1) + N15(v("QUANTIDADE")) + B(1) + N15(v("PRECOUNIT")) + B(2) + N15(v("TOTALRATEADO")) + B(2) + L(t("PLACA"), 7)
                  + N15(v("KM")));
            qtdTotal += v("QUANTIDADE");
            valorTotal += v("TOTALRATEADO");
            subtotal += v("TOTALRATEADO");
        }
        if (volta == 0) {
            linha(QString(150, QLatin1Char('-')));
            linha(B(57) + QStringLiteral("SUB TOTAL  ........................................:  ") + N15(subtotal));
        } else {
            linha(QString(149, QLatin1Char('-')));
            linha(B(57) + QStringLiteral("SUB TOTAL  ........................................:  ") + N15(subtotal));
            linha(QString(149, QLatin1Char('-')));
            linha(B(54) + QStringLiteral("QUANT. TOTAL  ........................................:  ") + N15(qtdTotal));
            linha(B(55) + QStringLiteral("TOTAL GERAL  ........................................:  ") + N15(valorTotal));
        }
    }
}

// Freight letters received from coupons, payment exchanges and titles. Each source gives
// FCartaFrete a different key: the PDV and coupon joined as they are, the exchange's NUMORD, or
// the title's NUMDOCORIG.
void TRelatorioEncerrantes::PImprimeCartaFrete(TSaidaRelatorio& saida, const QStringList& controles)
{
    const TConsultasEncerrantes consultas(m_conexao);
    const QString empresa = LoginContext().CodEmpresa;
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    auto carta = [&](const QString& origem) { return consultas.FCartaFrete(empresa, origem); };
    linha(QString());
    linha(QStringLiteral("CARTA FRETE RECEBIDA(s)"));
    linha(QString(150, QLatin1Char('=')));
    linha(QStringLiteral("PLACA                                   DOCUMENTO                         VALOR R$     CLIENTE                                                        "));
    linha(QString(150, QLatin1Char('-')));
    double vendas = 0, trocas = 0, recebidos = 0;
    {
        auto cupons = consultas.FAbreMovimento(TMovimentoControles::FretesCupons, controles);
        TQueryBdeDbExpress& q = *cupons;
        for (; !q.Eof(); q.Next()) {
            const TDocumentoEncerrantes d = carta(q.FieldByName(QStringLiteral("PDV")).AsString().trimmed() + q.FieldByName(QStringLiteral("CUPOM")).AsString().trimmed());
            const double v = q.FieldByName(QStringLiteral("VLRCARTAFRETE")).AsFloat();
            linha(L(q.FieldByName(QStringLiteral("PLACA")).AsString().left(9), 39) + B(1) + L(d.coddocto, 22) + B(5) + N15(v) + B(5)
                  + L((d.cliente + QLatin1Char('-') + d.nome).left(32), 40));
            vendas += v;
        }
    }
    linha(QString(150, QLatin1Char('=')));
    // This first total covers the coupons only.
    linha(B(40) + QStringLiteral("TOTAL (R$)..............:") + N15(vendas));
    {
        auto movTrocas = consultas.FAbreMovimento(TMovimentoControles::FretesTrocas, controles);
        TQueryBdeDbExpress& q = *movTrocas;
        if (!q.IsEmpty())
            linha(QStringLiteral("A(S) CARTA(S) FRETE ABAIXO FORAM RECEBIDA(S) EM TROCA DE PAGTO."));
        for (; !q.Eof(); q.Next()) {
            const TDocumentoEncerrantes d = carta(q.FieldByName(QStringLiteral("NUMORD")).AsString().trimmed());
            const double v = q.FieldByName(QStringLiteral("VLRCARTAFRETE")).AsFloat();
            linha(B(41) + L(d.coddocto, 22) + B(5) + N15(v) + B(5) + L((d.cliente + QLatin1Char('-') + d.nome).left(35), 40));
            trocas += v;
        }
    }
    {
        auto titulos = consultas.FAbreMovimento(TMovimentoControles::FretesTitulos, controles);
        TQueryBdeDbExpress& q = *titulos;
        if (!q.IsEmpty())
            linha(QStringLiteral("A(S) CARTA(S) FRETE(S) ABAIXO FORAM RECEBIDA(S) COMO PAGAMENTO."));
        for (; !q.Eof(); q.Next()) {
            const TDocumentoEncerrantes d = carta(q.FieldByName(QStringLiteral("NUMDOCORIG")).AsString().trimmed());
            // Title lines take the value from the document found, while coupon and exchange lines
            // take it from the movement row.
            linha(B(41) + L(d.coddocto, 22) + B(5) + N15(d.valor) + B(5) + L((d.cliente + QLatin1Char('-') + d.nome).left(35), 40));
            recebidos += d.valor;
        }
    }
    // The summary prints only when coupon sales are above zero. The VENDA line appears only when
    // exchanges or receipts add to it; for example, sales 500 and receipts 200 print RECEBIMENTO
    // 200, VENDA 500 and TOTAL 700.
    if (vendas > 0) {
        linha(QString());
        if (trocas > 0)
            linha(B(40) + QStringLiteral("TROCA (R$)..............: ") + N15(trocas));
        if (recebidos > 0)
            linha(B(40) + QStringLiteral("RECEBIMENTO (R$)........: ") + N15(recebidos));
        if (trocas + recebidos > 0)
            linha(B(40) + QStringLiteral("VENDA (R$)..............: ") + N15(vendas));
        linha(B(40) + QStringLiteral("TOTAL (R$)..............: ") + N15(vendas + trocas + recebidos));
    }
}

// CTF documents of the shift's coupons, then the change cheques issued, each list with its own
// total.
void TRelatorioEncerrantes::PImprimeCTF(TSaidaRelatorio& saida, const QStringList& controles)
{
    const TConsultasEncerrantes consultas(m_conexao);
    const QString empresa = LoginContext().CodEmpresa;
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    linha(QString());
    linha(QString());
    linha(QStringLiteral("CTF"));
    linha(QString(150, QLatin1Char('-')));
    linha(QStringLiteral("PLACA                                   DOCUMENTO                          VALOR R$     CLIENTE                                                       "));
    linha(QString(150, QLatin1Char('=')));
    double total = 0;
    auto cupons = consultas.FAbreMovimento(TMovimentoControles::CtfCupons, controles);
    TQueryBdeDbExpress& q = *cupons;
    const QString tipo = consultas.FTipoDocumento("TPDOCCTF");
    for (; !q.Eof(); q.Next()) {
        const auto docs = consultas.FDocumentos(empresa, tipo,
                                                FPegaNumDocOrig(q.FieldByName(QStringLiteral("PDV")).AsString().trimmed(),
                                                                q.FieldByName(QStringLiteral("CUPOM")).AsString().trimmed()));
        // Unlike the card section, every document found for a coupon is printed and summed, using
        // the document's own value.
        for (const TDocumentoEncerrantes& d : docs) {
            linha(L(q.FieldByName(QStringLiteral("PLACA")).AsString().left(9), 35) + B(5) + L(d.coddocto, 20) + B(8) + N15(d.valor) + B(5)
                  + L((d.cliente + QLatin1Char('-') + d.nome).left(32), 40));
            total += d.valor;
        }
    }
    linha(QString(150, QLatin1Char('=')));
    linha(B(40) + QStringLiteral("TOTAL (R$) ..............:  ") + N15(total));
    linha(QString());
    // The change cheques issued in the shift.
    linha(QStringLiteral("CHEQUE TROCO EMITIDO(s)"));
    linha(QString(150, QLatin1Char('-')));
    linha(QStringLiteral("BANCO                                      AGENCIA                   CONTA               NUMERO                     "
                         "VENCIMENTO                VALOR R$"));
    linha(QString(150, QLatin1Char('=')));
    double troco = 0;
    auto trocos = consultas.FAbreMovimento(TMovimentoControles::ChequesTroco, controles);
    TQueryBdeDbExpress& t = *trocos;
    for (; !t.Eof(); t.Next()) {
        const double v = t.FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat();
        // Cheques without a positive value are neither listed nor totalled.
        if (v <= 0)
            continue;
        // A null or invalid due date prints as the blank pattern "  /  /    ", keeping the
        // 10-column width.
        const QDateTime vencimento = t.FieldByName(QStringLiteral("VENCIMENTO")).AsDateTime();
        linha(L(t.FieldByName(QStringLiteral("CODBANCO")).AsString().left(6), 40) + B(3)
              + L(t.FieldByName(QStringLiteral("CODAGENCIA")).AsString().left(11), 20) + B(6)
              + L(t.FieldByName(QStringLiteral("CONTA")).AsString().left(14), 15) + B(5)
              + L(t.FieldByName(QStringLiteral("NUMCHEQUE")).AsString().left(14), 24) + B(3)
              + L(vencimento.isValid() ? vencimento.date().toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("  /  /    "), 10) + B(9)
              + N15(v));
        troco += v;
    }
    linha(QString(150, QLatin1Char('=')));
    linha(QStringLiteral("TOTAL (R$) ==> ") + N15(troco));
}

// Ticket receipts and their total. This section has no stop check, and it prints its header and a
// zero total even with no rows.
void TRelatorioEncerrantes::PImprimeTickets(TSaidaRelatorio& saida, const QStringList& controles)
{
    auto tickets =
        TConsultasEncerrantes(m_conexao).FAbreMovimento(TMovimentoControles::Tickets, controles);
    TQueryBdeDbExpress& q = *tickets;
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    linha(QString());
    linha(QStringLiteral("RECEBIMENTOS EM TICKET"));
    linha(QString(150, QLatin1Char('-')));
    linha(QStringLiteral("CLIENTE                                                                           CUPOM                                                       VALOR R$"));
    linha(QString(150, QLatin1Char('=')));
    double total = 0;
    for (; !q.Eof(); q.Next()) {
        const double v = q.FieldByName(QStringLiteral("VLRTICKET")).AsFloat();
        // The coupon is passed through ZeroEsquerda with width 6 to fit its column.
        linha(L(q.FieldByName(QStringLiteral("NOME")).AsString(), 82) + ZeroEsquerda(q.FieldByName(QStringLiteral("CUPOM")).AsString().trimmed(), 6)
              + B(47) + N15(v));
        total += v;
    }
    linha(QString(150, QLatin1Char('=')));
    linha(B(82) + QStringLiteral("TOTAL...............................................:") + N15(total));
}

// Products sold or added on the forecourt, with quantity and value totals. A shift with none
// prints nothing, not even the title.
void TRelatorioEncerrantes::PImprimeAcrescimos(TSaidaRelatorio& saida, const QString& empresa, const QString& turno)
{
    auto acrescimos = TConsultasEncerrantes(m_conexao)
                          .FAbreAcrescimos(PeriodoTurno(empresa, turno), LoginContext().GrupoCombustivel);
    TQueryBdeDbExpress& q = *acrescimos;
    if (q.IsEmpty())
        return;
    auto linha = [&](const QString& t) { saida.Coluna(t, 0, true); };
    const QString titulo = QStringLiteral("VENDAS / ACRESCIMOS DE PRODUTOS NA PISTA");
    linha(QString());
    // Centred in 73 columns rather than 150: the 40-character title gets (73 - 40) / 2 = 16
    // spaces.
    linha(B((73 - int(titulo.size())) / 2) + titulo);
    linha(QString(150, QLatin1Char('-')));
    linha(QStringLiteral("PRODUTOS                                                                                                     QUANTIDADE                          VALOR"));
    linha(QString(150, QLatin1Char('=')));
    double qtd = 0, valor = 0;
    for (; !q.Eof(); q.Next()) {
        // A stop leaves the section without its totals line.
        if (m_r.DevePararLinha())
            return;
        const double a = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double v = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        linha(L(q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed() + QLatin1Char(' ')
                    + q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(),
                101)
              + B(3) + N15(a) + B(16) + N15(v));
        qtd += a;
        valor += v;
    }
    linha(QString(150, QLatin1Char('-')));
    linha(QStringLiteral("TOTAL.................................................................................................: ") + N15(qtd)
          + B(16) + N15(valor));
    linha(QString());
    linha(QString());
}
