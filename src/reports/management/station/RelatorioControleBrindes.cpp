/*
 * Prints the gift-voucher control in two steps. Carrega opens the items query and keeps it only
 * when it has rows. PImprime needs that query: it prints items under a heading per customer, with
 * litres and voucher sub-totals, and then the totals per unit price from a second query. A heading
 * starts whenever CODCLIENTE differs from the row before, so a customer whose rows are not
 * consecutive gets one heading per run. The items query is released at the end, so each printout
 * needs a fresh Carrega.
 */
#include "reports/management/station/RelatorioControleBrindes.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/QueryBdeDbExpress.h"

namespace {
// Formats a value with the given mask. The masks differ only in width and decimals.
QString ValorBrindes(const char* mascara, double v) { return FFormataValorMascara(QString::fromLatin1(mascara), v); }
} // namespace

TRelatorioControleBrindes::TRelatorioControleBrindes(TConstrucaoRelatorio& relatorio, const TFiltroBrindes& filtro,
                                                     const QString& turno)
    : m_relatorio(relatorio), m_filtro(filtro), m_turno(turno)
{
}

TRelatorioControleBrindes::~TRelatorioControleBrindes() = default;

// An empty result is dropped, so a null m_dados always means there is nothing to print.
bool TRelatorioControleBrindes::Carrega()
{
    m_dados = ConsultasBrindes::FAbreBrindes(m_filtro);
    if (m_dados->IsEmpty()) {
        m_dados.reset();
        return false;
    }
    return true;
}

void TRelatorioControleBrindes::PImprime()
{
    // Without a successful Carrega, or on a second call after the release at 538, nothing is
    // printed.
    if (!m_dados)
        return;
    m_relatorio.Title1.clear();
    TSaidaRelatorio& s = m_relatorio.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    linha(QString(20, QLatin1Char(' ')) + QStringLiteral("RELATORIO DE CONTROLE DE BRINDES"));
    if (!m_turno.isEmpty())
        linha(QStringLiteral("TURNO: ") + m_turno);
    // The sentinel code makes the first row open a heading, unless that row's code equals the
    // sentinel.
    QString cliente = QStringLiteral("ZZZZZZZZ");
    double litros = 0;
    int vales = 0;
    // The lambda reads the running litres and vouchers by reference, so it always prints the
    // current customer's totals.
    const auto subtotal = [&] {
        linha(QString(22, QLatin1Char(' ')) + QStringLiteral("SUB-TOTAIS") + ValorBrindes("##########0.000", litros) +
              QString(27, QLatin1Char(' ')) + QString::number(vales).rightJustified(6));
    };
    auto& q = *m_dados;
    for (; !q.Eof(); q.Next()) {
        if (m_relatorio.DevePararLinha())
            return;
        const QString codigo = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString();
        if (codigo != cliente) {
            // The previous customer's sub-total is printed only when its litres are above zero.
            // This also skips it before the first heading, where litres are still 0.
            if (litros > 0)
                subtotal();
            linha(QString(80, QLatin1Char('=')));
            linha(FDataTexto(q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime()) + QLatin1Char(' ') +
                  ZeroEsquerda(codigo.trimmed(), 8) + QLatin1Char(' ') + q.FieldByName(QStringLiteral("NOME")).AsString());
            linha(QStringLiteral("  ") + QString(78, QLatin1Char('-')));
            linha(QStringLiteral("  PRODUTO                           QTDE.LITROS       PRECO UNIT    VALES-BRINDE"));
            linha(QStringLiteral("  ") + QString(78, QLatin1Char('-')));
            cliente = codigo;
            litros = 0;
            vales = 0;
        }
        const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const int brindes = q.FieldByName(QStringLiteral("QTDEVALEBRINDE")).AsInteger();
        linha(QStringLiteral("  ") + q.FieldByName(QStringLiteral("CODPROD")).AsString().leftJustified(6) +
              QLatin1Char(' ') + q.FieldByName(QStringLiteral("DESCRICAO")).AsString().left(24).leftJustified(24) +
              ValorBrindes("#########0.000", quantidade) +
              ValorBrindes("#############0.00", q.FieldByName(QStringLiteral("VLRUNIT")).AsFloat()) +
              QString(13, QLatin1Char(' ')) + QString::number(brindes).rightJustified(3));
        litros += quantidade;
        vales += brindes;
        m_relatorio.PassoProgresso();
    }
    // The last customer's sub-total is printed even when its litres are zero.
    subtotal();
    linha(QString(80, QLatin1Char('=')));
    linha(QString());
    linha(QString());
    linha(QStringLiteral("TOTALIZADORES POR PRECO:"));
    linha(QString(10, QLatin1Char(' ')) + QStringLiteral("PRECO UNIT.         QTDE.LITROS     VALE-BRINDE"));
    auto t = ConsultasBrindes::FAbreTotaisPorPreco(m_filtro);
    double totalLitros = 0;
    // The voucher total uses 64 bits to match the large-integer field it adds up.
    qint64 totalBrindes = 0;
    for (; !t->Eof(); t->Next()) {
        const double l = t->FieldByName(QStringLiteral("TOTALLITROS")).AsFloat();
        const qint64 b = t->FieldByName(QStringLiteral("TOTALBRINDE")).AsLargeInt();
        linha(QString(10, QLatin1Char(' ')) + ValorBrindes("#######0.00", t->FieldByName(QStringLiteral("VLRUNIT")).AsFloat()) +
              ValorBrindes("###############0.000", l) + QString::number(b).rightJustified(16));
        totalLitros += l;
        totalBrindes += b;
    }
    linha(QString());
    linha(QString(10, QLatin1Char(' ')) + QStringLiteral("TOTAIS") + QString(5, QLatin1Char(' ')) +
          ValorBrindes("###############0.000", totalLitros) + QString::number(totalBrindes).rightJustified(16));
    // The query is released before the page break. PImprime needs a new Carrega before it can
    // print again.
    m_dados.reset();
    s.NovaPagina();
    m_relatorio.FinalizaSaida();
}
