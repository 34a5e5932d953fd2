/*
 * Computes the customer history figures from the receivables queries that TConsultasHistoricoCli
 * opens, and leaves the arithmetic to TEstatisticaCompras. Each method opens its own local queries
 * on the shared connection, reads them to the end and returns a plain value struct, so no state is
 * kept between calls. FVencimentos loads the interest parameters itself before it reads
 * ParamJuros.
 */
#include "registers/suppliers/ContasHistoricoCli.h"

#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/suppliers/ConsultasHistoricoCli.h"
#include "registers/suppliers/EstatisticaCompras.h"

#include <QDateTime>
#include <QHash>

// Works in two passes over the customer's data in every branch (an empty company is passed). The
// first pass covers delay statistics, plus the document with the longest delay. The second pass
// counts protests and notary payments over the receivable movements.
TAtrasosHistoricoCli TContasHistoricoCli::FAtrasos(const QString& cliente) const
{
    TAtrasosHistoricoCli a;
    const TConsultasHistoricoCli consultas(m_conexao);
    {
        TQueryBdeDbExpress q(m_conexao);
        // Each row returned carries a count of late documents, their summed days late, and the
        // longest delay. FResumeAtrasos combines all the rows.
        consultas.AbreMaiorAtraso(q, QString(), cliente);
        QList<TLinhaAtraso> linhas;
        for (; !q.Eof(); q.Next())
            linhas.append({q.FieldByName(QStringLiteral("NUMEROATRASOS")).AsInteger(),
                           q.FieldByName(QStringLiteral("TOTALATRASO")).AsInteger(),
                           q.FieldByName(QStringLiteral("MAIORATRASO")).AsInteger()});
        const TResumoAtrasos r = TEstatisticaCompras::FResumeAtrasos(linhas);
        a.Media = r.media;
        a.Maior = r.maior;
        // The document is looked up only when some delay exists, using the longest delay as the
        // key. If that lookup returns no row, Documento stays empty.
        if (r.maior > 0) {
            TQueryBdeDbExpress d(m_conexao);
            consultas.AbreDocAtraso(d, QString(), cliente, r.maior);
            if (!d.IsEmpty())
                a.Documento = TEstatisticaCompras::FDocumentoAtraso(d.FieldByName(QStringLiteral("TIPODOCTO")).AsString(),
                                                                    d.FieldByName(QStringLiteral("CODDOCTO")).AsString());
        }
    }
    // Protests and payments at the notary.
    const QString formaCartorio = consultas.FormaPgtoCartorio();
    // One pass over every receivable movement of the customer serves both the protest count and
    // the notary count. One movement can add to both.
    TQueryBdeDbExpress m(m_conexao);
    consultas.AbreMovimentosReceber(m, QString(), QString(), QString(), cliente, QString());
    for (; !m.Eof(); m.Next()) {
        const auto texto = [&](const char* c) { return m.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        // Movement type "03" counts as a protest. Its value is taken from the protested document
        // itself: value minus discount plus returned amount, summed over the rows returned.
        if (texto("TIPOMOV") == QLatin1String("03")) {
            ++a.Protestos;
            TQueryBdeDbExpress d(m_conexao);
            consultas.AbreDocumentoProtestado(d, texto("CODEMPRESA"), texto("CODCLIENTE"), texto("TIPODOCTO"),
                                              texto("CODDOCTO"));
            for (; !d.Eof(); d.Next())
                a.VlrProtesto += d.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat()
                                 - d.FieldByName(QStringLiteral("VALORDESC")).AsFloat()
                                 + d.FieldByName(QStringLiteral("VALORDEVOL")).AsFloat();
        }
        // A notary payment needs a configured notary payment form. The movement must match that
        // form and must not be marked reversed ("S"). When no form is configured, Cartorio and
        // VlrCartorio stay at zero.
        if (!formaCartorio.isEmpty() && texto("CODFORMAPGTO") == formaCartorio && texto("ESTORNADO") != QLatin1String("S")) {
            ++a.Cartorio;
            a.VlrCartorio += m.FieldByName(QStringLiteral("VALORMOV")).AsFloat()
                             - m.FieldByName(QStringLiteral("VALORDESC")).AsFloat()
                             + m.FieldByName(QStringLiteral("JUROSMULTA")).AsFloat();
        }
    }
    return a;
}

TVencimentosHistoricoCli TContasHistoricoCli::FVencimentos(const QString& empresa, const QString& cliente,
                                                           const QDate& dataMov) const
{
    TVencimentosHistoricoCli v;
    // The interest parameters must be loaded before ParamJuros() and PCalculaJurosMulta are used
    // below.
    PCarregaParamJuros(m_conexao);
    // The movement date is passed as "dd/MM/yyyy" text for the currency conversion.
    const QString dataTexto = dataMov.toString(QStringLiteral("dd/MM/yyyy"));
    TQueryBdeDbExpress q(m_conexao);
    TConsultasHistoricoCli(m_conexao).AbreDocumentosReceber(q, empresa, cliente);
    // Caches the interest plus fine for a value of 1.0, keyed by due date, so that documents
    // sharing a due date reuse a single calculation.
    QHash<QDate, double> porVencimento;
    for (; !q.Eof(); q.Next()) {
        const auto texto = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        const QString situacao = texto("SITUACAO");
        // Only situations "1", "3" and "5" pass. The isEmpty check is needed because an empty
        // string is contained in "135".
        if (situacao.isEmpty() || !QStringLiteral("135").contains(situacao))
            continue;
        double valor = q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat()
                       - q.FieldByName(QStringLiteral("VALORDESC")).AsFloat()
                       - q.FieldByName(QStringLiteral("VALORPAGO")).AsFloat()
                       - q.FieldByName(QStringLiteral("VALORDEVOL")).AsFloat();
        // The open amount (value minus discount, payment and returns) is converted from the
        // document's currency to currency "01" at the movement date.
        valor = FConverteMoedaValor(m_conexao, texto("CODMOEDA"), QStringLiteral("01"), dataTexto, valor);
        const QDate vencimento = q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate();
        // Interest and fine are proportional to the value: outside the partly
        // paid documents counted from their last payment, one computation per
        // due date serves every document due that day.
        double juros = 0;
        // A partly paid document (situation "3") with day type "1" has its interest computed from
        // its own value, because the result depends on that document's payments.
        if (situacao == QLatin1String("3") && ParamJuros().TipoDiasJuros.trimmed() == QLatin1String("1")) {
            const TJurosMulta jm = PCalculaJurosMulta(situacao, texto("CODEMPRESA"), texto("TIPODOCTO"), vencimento,
                                                      dataMov, valor, texto("CODDOCTO"), texto("CODCLIENTE"), m_conexao);
            juros = jm.Juros + jm.Multa;
        } else {
            auto it = porVencimento.constFind(vencimento);
            if (it == porVencimento.constEnd()) {
                const TJurosMulta jm = PCalculaJurosMulta(situacao, texto("CODEMPRESA"), texto("TIPODOCTO"), vencimento,
                                                          dataMov, 1.0, texto("CODDOCTO"), texto("CODCLIENTE"), m_conexao);
                it = porVencimento.insert(vencimento, jm.Juros + jm.Multa);
            }
            // The cached per-unit amount is scaled by the value. For example, a cached 0.05 on a
            // document of 200 gives 10 of interest and fine.
            juros = it.value() * valor;
        }
        TVencimentoHistoricoCli l;
        l.Empresa = texto("CODEMPRESA");
        l.TipoDocto = texto("TIPODOCTO");
        l.CodDocto = texto("CODDOCTO");
        l.Vencimento = vencimento;
        l.Emissao = q.FieldByName(QStringLiteral("DT_EMISSAO")).AsDate();
        l.Valor = valor;
        l.ComJuros = valor + juros;
        // Bank and portfolio are shown as "code - name", or left empty when the code is blank.
        l.Banco = texto("CODBANCO").isEmpty() ? QString() : texto("CODBANCO") + QStringLiteral(" - ") + texto("NOMEBANCO");
        l.Carteira = texto("CODCART").isEmpty() ? QString() : texto("CODCART") + QStringLiteral(" - ") + texto("DESCRICAO");
        l.Anotacoes = q.FieldByName(QStringLiteral("ANOTACOES")).AsString();
        // An invalid due date is never counted as overdue.
        l.Vencido = vencimento.isValid() && vencimento < dataMov;
        v.Total += l.Valor;
        // TotalJuros adds up the values with interest (ComJuros), not the interest alone.
        v.TotalJuros += l.ComJuros;
        v.Linhas << l;
    }
    return v;
}

TChequesHistoricoCli TContasHistoricoCli::FCheques(const QString& empresa, const QString& cliente, int pagina,
                                                   const QStringList& lidas, const QStringList& mostradas,
                                                   const QString& ordem) const
{
    TChequesHistoricoCli r;
    const TConsultasHistoricoCli consultas(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    // lidas selects the columns the statement reads. mostradas, checked below, decides which of
    // them appear in each line and in what order.
    consultas.AbreCheques(q, empresa, cliente, pagina, lidas, ordem);
    for (; !q.Eof(); q.Next()) {
        TChequesHistoricoCli::TLinha linha;
        for (const QString& coluna : mostradas) {
            // Drops any "TABLE." prefix, so "CH.DT_VENC" is read as "DT_VENC". A name without a
            // dot is kept whole, because indexOf gives -1 and the cut starts at 0.
            const QString nome = coluna.mid(coluna.indexOf(QLatin1Char('.')) + 1);
            const TField& f = q.FieldByName(nome);
            // Columns whose names start with "DT_" are shown as "dd/MM/yyyy", or empty when null.
            // VLRCHEQUE uses the "###0.00" mask. Every other column is shown as its trimmed text.
            if (nome.startsWith(QLatin1String("DT_")))
                linha.Textos << (f.IsNull() ? QString() : f.AsDate().toString(QStringLiteral("dd/MM/yyyy")));
            else if (nome == QLatin1String("VLRCHEQUE"))
                linha.Textos << FFormataValorMascara(QStringLiteral("###0.00"), f.AsFloat()).trimmed();
            else
                linha.Textos << f.AsString().trimmed();
        }
        // The returned flag is read only on page 0. On other pages it is always false.
        linha.Devolvido =
            pagina == 0 && q.FieldByName(QStringLiteral("CHDEVOLVIDO")).AsString().trimmed() == QLatin1String("S");
        r.Linhas << linha;
    }
    TQueryBdeDbExpress t(m_conexao);
    consultas.AbreTotalCheques(t, empresa, cliente, pagina);
    const TField& total = t.FieldByName(QStringLiteral("TOTAL"));
    // Page 0 shows the TOTAL column's text as it is. Other pages format it with thousands
    // separators, for example "1,250.00".
    r.Total = pagina == 0 ? total.AsString()
                          : FFormataValorMascara(QStringLiteral("###,###,###,##0.00"), total.AsFloat()).trimmed();
    r.Qtde = t.FieldByName(QStringLiteral("QTDECHQS")).AsString();
    return r;
}

namespace {

// The orders or quotes read as purchases.
QList<TCompraCliente> ComprasContasHist(TQueryBdeDbExpress& q, const char* codigo, const char* data, const char* valor)
{
    QList<TCompraCliente> compras;
    // The three column names are passed in, so the same reader serves both orders and quotes. Rows
    // keep the query's order, which FResume relies on for first and last.
    for (; !q.Eof(); q.Next())
        compras.append({q.FieldByName(QString::fromLatin1(codigo)).AsString().trimmed(),
                        q.FieldByName(QString::fromLatin1(data)).AsDate(),
                        q.FieldByName(QString::fromLatin1(valor)).AsFloat()});
    return compras;
}

} // namespace

TComprasHistoricoCli TContasHistoricoCli::FPedidos(const QString& empresa, const QString& cliente,
                                                   const QDate& cadastro, const QDate& hoje) const
{
    const TConsultasHistoricoCli consultas(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    consultas.AbrePedidos(q, empresa, cliente);
    TComprasHistoricoCli c;
    c.Resumo = TEstatisticaCompras::FResume(ComprasContasHist(q, "CODPEDIDO", "DATAPEDIDO", "TOTALVENDA"));
    const bool media3 = consultas.UsaMedia3Meses();
    c.Ultimos3Meses = TEstatisticaCompras::FUsaUltimos3Meses(cadastro, hoje, media3);
    // With the three-month window, orders are summed from midnight 90 days before today. Otherwise
    // an invalid QDateTime is passed as the start.
    const double soma = consultas.SomaPedidos(empresa, cliente,
                                              c.Ultimos3Meses ? QDateTime(hoje.addDays(-90), QTime(0, 0)) : QDateTime());
    // For example, a sum of 900 over a customer registered 95 days ago with the setting on gives a
    // divisor of 3, so the average is 300.
    c.MediaMensal = soma / TEstatisticaCompras::FDivisorMedia(cadastro, hoje, media3);
    return c;
}

TComprasHistoricoCli TContasHistoricoCli::FOrcamentosFechados(const QString& empresa, const QString& cliente,
                                                              const QDate& cadastro, const QDate& hoje) const
{
    const TConsultasHistoricoCli consultas(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    consultas.AbreOrcamentosFechados(q, empresa, cliente);
    TComprasHistoricoCli c;
    c.Resumo = TEstatisticaCompras::FResume(ComprasContasHist(q, "CODORC", "DATAORCAMENTO", "TOTALORCAMENTO"));
    // When there are no closed quotes, the method returns at once: the average stays 0 and
    // Ultimos3Meses stays false.
    if (c.Resumo.vazio)
        return c;
    const bool media3 = consultas.UsaMedia3Meses();
    c.Ultimos3Meses = TEstatisticaCompras::FUsaUltimos3Meses(cadastro, hoje, media3);
    // Unlike FPedidos, the average divides the total of all the quotes read, not a separately
    // computed sum.
    c.MediaMensal = c.Resumo.total / TEstatisticaCompras::FDivisorMedia(cadastro, hoje, media3);
    return c;
}

TResumoChequesHistoricoCli TContasHistoricoCli::FResumoCheques(const QString& cliente, const QDate& referencia) const
{
    TResumoChequesHistoricoCli r;
    TQueryBdeDbExpress q(m_conexao);
    TConsultasHistoricoCli(m_conexao).AbreResumoCheques(q, cliente, referencia);
    for (; !q.Eof(); q.Next()) {
        const int ref = q.FieldByName(QStringLiteral("REFERENCIA")).AsInteger();
        // REFERENCIA 1 to 5 selects the kind slot 0 to 4. Other values are ignored, and a later
        // row with the same reference overwrites the earlier one.
        if (ref < 1 || ref > 5)
            continue;
        const TField& total = q.FieldByName(QStringLiteral("TOTAL"));
        const TField& quant = q.FieldByName(QStringLiteral("QUANT"));
        // A null count is shown as "0" and a null total as 0, so the slot matches its default.
        r.Tipos[ref - 1].Qtde = quant.IsNull() ? QStringLiteral("0") : quant.AsString();
        r.Tipos[ref - 1].Valor = total.IsNull() ? 0 : total.AsFloat();
    }
    return r;
}
