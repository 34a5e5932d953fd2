/*
 * Prints sales of the period and shift in one of two forms chosen by Analitico: a synthetic list
 * by product, or an analytic list per day and client. Each form opens its own query through
 * ConsultasVendasPer::FAbreVendas with the matching detail flag. It then sets the page width and
 * titles and adds the shift text from TituloTurno to the second title. Line values are computed
 * here from quantity, unit price and discount instead of being read as totals.
 */
#include "reports/management/station/RelatorioVendasPer.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/station/ConsultaPosto.h"

namespace {
QString FRelVendasPer(const char* mascara, double v) { return FFormataValorMascara(QString::fromLatin1(mascara), v); }
} // namespace

TRelatorioVendasPer::TRelatorioVendasPer(TConstrucaoRelatorio& relatorio, const TOpcoesVendasPer& opcoes)
    : m_r(relatorio), m_o(opcoes)
{
}

// An empty shift means every shift. Otherwise the code is shown with the description
// FDescricaoTurno gives for it.
QString TRelatorioVendasPer::TituloTurno() const
{
    if (m_o.Filtro.Turno.isEmpty())
        return QStringLiteral("TODOS OS TURNOS");
    const QString descricao = FDescricaoTurno(m_o.Filtro.Turno);
    return QStringLiteral("TURNO: ") + m_o.Filtro.Turno + QLatin1Char('-') + descricao;
}

void TRelatorioVendasPer::PImprime()
{
    if (m_o.Analitico)
        PImprimeAnalitico();
    else
        PImprimeSintetico();
}

void TRelatorioVendasPer::PImprimeSintetico()
{
    auto q = ConsultasVendasPer::FAbreVendas(m_o.Filtro, false);
    if (q->IsEmpty()) {
        m_r.SemDados();
        return;
    }
    // 88 columns, the width of this form's header and of its '=' rules.
    m_r.PageWidth = 88;
    m_r.Title1 = QStringLiteral("VENDAS POR PERIODO / TURNO - SINTETICO");
    m_r.Title2 = QStringLiteral("PERIODO: ") + m_o.TextoIni + QStringLiteral(" A ") + m_o.TextoFim;
    m_r.ColHeader1.clear();
    // The frame's header has two titles: the shift goes beside the period.
    m_r.Title2 += QStringLiteral("  ") + TituloTurno();
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("PRODUTO                                QUANTIDADE VLR.UNIT.        DESCONTO   TOTAL ITEM"));
    linha(QString(88, QLatin1Char('=')));
    QString cod, descricao;
    double preco = 0, qtd = 0, desc = 0, valor = 0, gQtd = 0, gDesc = 0, gValor = 0;
    bool temLinha = false;
    const auto fecha = [&] {
        linha(cod + QLatin1Char(' ') + FAjustaEsquerda(descricao, 30) + QLatin1Char(' ') + FRelVendasPer("######0.000", qtd) +
              QStringLiteral("  ") + FRelVendasPer("####0.000", preco) + QStringLiteral("  ") + FRelVendasPer("#######0.00", desc) +
              QStringLiteral("  ") + FRelVendasPer("#######0.00", valor));
        // The grand value adds each line's value rounded to two places; quantity and discount are
        // added unrounded.
        gValor += ArredondaCasas(2, valor);
        gDesc += desc;
        gQtd += qtd;
    };
    for (; !q->Eof(); q->Next()) {
        if (m_r.DevePararLinha())
            return;
        const QString c = q->FieldByName(QStringLiteral("CODPROD")).AsString();
        const double pr = q->FieldByName(QStringLiteral("VLRUNIT")).AsFloat();
        // Consecutive rows with the same product code and unit price merge into one line, so a
        // product sold at two prices gets two lines. Only consecutive rows merge, so the grouping
        // depends on the order in which the query returns rows.
        if (!temLinha || c != cod || pr != preco) {
            if (temLinha)
                fecha();
            temLinha = true;
            cod = c;
            preco = pr;
            descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
            qtd = desc = valor = 0;
        }
        const double qi = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double di = q->FieldByName(QStringLiteral("DESCONTO")).AsFloat();
        qtd += qi;
        desc += di;
        // Example: at a price of 5.00, a row of 2 units with 0.50 discount and a row of 3 units
        // with none give quantity 5, discount 0.50 and value 2×5−0.50 + 3×5 = 24.50.
        valor += qi * pr - di;
    }
    if (temLinha && qtd > 0)
        fecha();
    linha(QString(88, QLatin1Char('=')));
    linha(QStringLiteral("TOTAL GERAL.........................: ") + FRelVendasPer("######0.000", gQtd) + QString(15, QLatin1Char(' ')) +
          FRelVendasPer("######0.000", gDesc) + QStringLiteral("  ") + FRelVendasPer("#######0.00", gValor));
    s.NovaPagina();
    m_r.FinalizaSaida();
}

void TRelatorioVendasPer::PImprimeAnalitico()
{
    auto q = ConsultasVendasPer::FAbreVendas(m_o.Filtro, true);
    if (q->IsEmpty()) {
        m_r.SemDados();
        return;
    }
    // 160 columns: item rows start at column 54, and the rule is 54 blanks plus 106 '='
    // characters.
    m_r.PageWidth = 160;
    m_r.Title1 = QStringLiteral("VENDAS POR PERIODO / TURNO - ANALITICO");
    m_r.Title2 = QStringLiteral("PERIODO..: ") + m_o.TextoIni + QStringLiteral(" A ") + m_o.TextoFim;
    // The frame's header has two titles: the shift goes beside the period.
    m_r.Title2 += QStringLiteral("  ") + TituloTurno();
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QStringLiteral("DATA         CLIENTE                                  PRODUTO                           GRADE  "
                         "                QUANTIDADE   VLR. UNIT.     DESCONTO   TOTAL ITEM"));
    linha(QString(160, QLatin1Char('-')));
    const QString regra = QString(54, QLatin1Char(' ')) + QString(106, QLatin1Char('='));
    QString dia, cliente;
    bool primeira = true;
    double cQtd = 0, cDesc = 0, cVal = 0, gQtd = 0, gDesc = 0, gVal = 0;
    const auto totais = [](double qtd, double desc, double val) {
        return FRelVendasPer("######0.000", qtd) + QString(15, QLatin1Char(' ')) + FRelVendasPer("#######0.00", desc) + QStringLiteral("  ") +
               FRelVendasPer("#######0.00", val);
    };
    const auto blocoCliente = [&] {
        linha(regra);
        s.Coluna(QStringLiteral("TOTAL DO CLIENTE......................................: ") + totais(cQtd, cDesc, cVal),
                 54, true);
        linha(QString());
    };
    for (; !q->Eof(); q->Next()) {
        const QString d = FDataTexto(q->FieldByName(QStringLiteral("DIA")).AsDateTime());
        const QString c = q->FieldByName(QStringLiteral("CODCLIENTE")).AsString();
        // A new day clears the current client, so the same client on the next day opens a new
        // block. Only the first row prints its date here; later dates print after the previous
        // client's total.
        const bool mudouDia = d != dia;
        if (mudouDia) {
            if (primeira) {
                s.Coluna(d, 0, false);
                dia = d;
            }
            cliente.clear();
            cliente.append(QChar(0)); // forgotten: no code equals it
        }
        // A new client closes the previous client's block (except on the first row). It then
        // prints its code and name at column 13 and restarts the client totals. Code 99999999
        // prints as CLIENTE AVULSO instead of the NOME column.
        if (c != cliente) {
            if (!primeira) {
                blocoCliente();
                if (d != dia) {
                    s.Coluna(d, 0, false);
                    dia = d;
                }
            }
            cliente = c;
            s.Coluna(c + QLatin1Char(' ') +
                         (c == QLatin1String("99999999") ? QStringLiteral("CLIENTE AVULSO")
                                                         : q->FieldByName(QStringLiteral("NOME")).AsString()),
                     13, false);
            cQtd = cDesc = cVal = 0;
        }
        primeira = false;
        if (m_r.DevePararLinha())
            return;
        const double qtd = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double preco = q->FieldByName(QStringLiteral("VLRUNIT")).AsFloat();
        const double desc = q->FieldByName(QStringLiteral("DESCONTO")).AsFloat();
        // Each row's value is quantity × price − discount, rounded to two places by the rounding
        // kind in the login context. These rounded values feed both the client and grand totals.
        const double valor = FArredonda2Casas(LoginContext().TipoArredondamento, qtd * preco - desc);
        const QString grade = q->FieldByName(QStringLiteral("CODGRADE")).AsString();
        // Grade "0000" shows as the standard grade. Other grades show code and description cut to
        // 24 characters, then to 20 in the row.
        const QString rotuloGrade =
            grade == QLatin1String("0000")
                ? QStringLiteral("GRADE PADRAO")
                : (grade + QLatin1Char(' ') + q->FieldByName(QStringLiteral("DESCGRADE")).AsString()).left(24);
        s.Coluna(q->FieldByName(QStringLiteral("CODPROD")).AsString() + QLatin1Char(' ') +
                     q->FieldByName(QStringLiteral("DESCRICAO")).AsString().left(25).leftJustified(27) +
                     rotuloGrade.left(20).leftJustified(22) + FRelVendasPer("######0.000", qtd) + QStringLiteral("  ") +
                     FRelVendasPer("######0.000", preco) + QStringLiteral("  ") + FRelVendasPer("#######0.00", desc) + QStringLiteral("  ") +
                     FRelVendasPer("#######0.00", valor),
                 54, true);
        cQtd += qtd;
        cDesc += desc;
        cVal += valor;
        gQtd += qtd;
        gDesc += desc;
        gVal += valor;
    }
    // The query returned rows, so a client block is still open and is closed before the grand
    // total. This form prints no day totals.
    blocoCliente();
    linha(regra);
    s.Coluna(QStringLiteral("TOTAL GERAL...........................................: ") + totais(gQtd, gDesc, gVal), 54,
             true);
    s.NovaPagina();
    m_r.FinalizaSaida();
}
