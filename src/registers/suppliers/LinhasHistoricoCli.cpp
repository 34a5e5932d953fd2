/*
 * Turns the customer-history queries into grid rows of display text, and also builds the summary
 * boxes, the sort lists and the notes text. Each page method opens one query through
 * TConsultasHistoricoCli on m_conexao and passes it to Le. Le calls the page's lambda once per
 * row, in query order, and the lambda reads the row through TCampos. Lambdas that also add up
 * totals rely on that single ordered pass, and they set Totais only after Le returns. The free
 * functions at the end use no database and can be tested on their own.
 */
#include "registers/suppliers/LinhasHistoricoCli.h"

#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/suppliers/ConsultasHistoricoCli.h"
#include "registers/suppliers/ContasHistoricoCli.h"

#include <iterator>

namespace linhas_historico_cli {

// Every date column uses this day/month/year format.
const QString kData = QStringLiteral("dd/MM/yyyy");

// Every value is formatted by FFormataValorMascara and then trimmed of surrounding spaces, so grid
// cells never carry the mask's padding.
QString Mascara(const QString& m, double v) { return FFormataValorMascara(m, v).trimmed(); }

// "#,##0." followed by that many zeros.
QString MascaraDecimais(const QString& inicio, int decimais)
{
    // A negative count adds no zeros. For example, inicio "#,##0." with 3 gives "#,##0.000", and 0
    // leaves the trailing dot.
    return inicio + QString(qMax(0, decimais), QLatin1Char('0'));
}

// The fields of the query's current row, as the pages show them.
struct TCampos {
    // The reference is to the query, not a copy, so every read returns whatever row the query is
    // on when it is called.
    TQueryBdeDbExpress& q;
    QString Texto(const char* c) const { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); }
    double Valor(const char* c) const { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); }
    QString Numero(const QString& m, const char* c) const { return Mascara(m, Valor(c)); }
    QString Data(const char* c) const { return q.FieldByName(QString::fromLatin1(c)).AsDate().toString(kData); }
    // An amount the row may not have (an instalment of a quote with fewer,
    // no financing): blank when empty or zero, as the column's default
    // leaves it; masked otherwise.
    QString NumeroOuVazio(const QString& m, const char* c) const
    {
        // Empty covers both a null field and a zero value, so a zero amount never prints as a
        // masked zero.
        return q.FieldByName(QString::fromLatin1(c)).IsNull() || Valor(c) == 0.0 ? QString() : Numero(m, c);
    }
};

// Each row of the query in a grid row; `linha` makes it.
template <class F>
TLinhasHistoricoCli Le(TQueryBdeDbExpress& q, F linha)
{
    // The loop starts from the query's current row and leaves the query at Eof, so each query can
    // be read only once.
    TLinhasHistoricoCli r;
    for (; !q.Eof(); q.Next())
        r.Linhas.append(linha(TCampos{q}));
    return r;
}

} // namespace linhas_historico_cli

namespace lhc = linhas_historico_cli;

QList<std::pair<QString, QString>> FCaixasAtrasosHistoricoCli(const TAtrasosHistoricoCli& a)
{
    // Days are shown with no decimals and money with two. The two counts of protests and notary
    // payments are plain integers.
    const auto dias = [](double v) { return FFormataValorMascara(QStringLiteral("###,###,##0"), v).trimmed(); };
    const auto valor = [](double v) { return FFormataValorMascara(QStringLiteral("###,###,##0.00"), v).trimmed(); };
    return {{QStringLiteral("MediaAtraso"), dias(a.Media)},
            {QStringLiteral("MaiorAtraso"), dias(a.Maior)},
            {QStringLiteral("Documento"), a.Documento},
            {QStringLiteral("ProtestoQtde"), QString::number(a.Protestos)},
            {QStringLiteral("ProtestoValor"), valor(a.VlrProtesto)},
            {QStringLiteral("CartorioQtde"), QString::number(a.Cartorio)},
            {QStringLiteral("CartorioValor"), valor(a.VlrCartorio)}};
}

QList<std::pair<QString, QString>> FCaixasChequesHistoricoCli(const TResumoChequesHistoricoCli& r)
{
    // Name i pairs with r.Tipos[i], so Tipos must hold at least these five kinds in this order.
    // Each name gives two boxes, for example "ChDevolvidosQtde" and "ChDevolvidosValor".
    const QStringList nomes{QStringLiteral("ChDevolvidos"), QStringLiteral("ChEmAberto"),
                            QStringLiteral("ChDescNaoBaixados"), QStringLiteral("ChDescBaixados"),
                            QStringLiteral("ChBaixadosNaoDesc")};
    QList<std::pair<QString, QString>> caixas;
    for (int i = 0; i < nomes.size(); ++i) {
        // Qtde is already text and is passed on as it is; only Valor is masked.
        caixas.append({nomes.at(i) + QStringLiteral("Qtde"), r.Tipos[i].Qtde});
        caixas.append({nomes.at(i) + QStringLiteral("Valor"),
                       FFormataValorMascara(QStringLiteral("###,###,##0.00"), r.Tipos[i].Valor).trimmed()});
    }
    return caixas;
}

TLinhasHistoricoCli TPaginasHistoricoCli::FMovimentos(const QString& empresa, const QString& cliente) const
{
    const TConsultasHistoricoCli consultas(m_conexao);
    // A payment code missing from this map shows as a blank cell, because QMap::value returns an
    // empty string.
    const QMap<QString, QString> formas = consultas.FormasPagamento();
    TQueryBdeDbExpress q(m_conexao);
    // The last argument is the sort order, so movements appear by movement date, then NUMORD, then
    // DATAHORA.
    consultas.AbreMovimentosReceber(q, empresa, QString(), QString(), cliente, QString(),
                                    QStringLiteral("DT_MOVIMENTO, NUMORD, DATAHORA"));
    return lhc::Le(q, [&](const lhc::TCampos& c) {
        const auto data = [&](const char* campo) {
            const QDate d = q.FieldByName(QString::fromLatin1(campo)).AsDate();
            // An invalid date gives a blank cell instead of a formatted text.
            return d.isValid() ? d.toString(lhc::kData) : QString();
        };
        const QString tipo = c.Texto("TIPOMOV");
        return TLinhasHistoricoCli::TLinha{
            {c.Texto("CODEMPRESA"), data("DT_MOVIMENTO"), data("DT_VENCIMENTO"), c.Texto("TIPODOCTO"),
             c.Texto("CODDOCTO"), FDescMovTitulo2(tipo).trimmed(), FDebCredMovTitulo(tipo).trimmed(),
             c.Numero(QStringLiteral("###,###,##0.00"), "VALORMOV"), formas.value(c.Texto("CODFORMAPGTO"))}};
    });
}

bool TPaginasHistoricoCli::FMostraGrade() const
{
    // Only the exact value "S" counts as enabled.
    return TConsultasHistoricoCli(m_conexao).ControleGrade() == QLatin1String("S");
}

TLinhasHistoricoCli TPaginasHistoricoCli::FVendas(const QString& empresa, const QString& cliente) const
{
    const TConsultasHistoricoCli consultas(m_conexao);
    const QString operPronta = consultas.OperProntaEntrega();
    TQueryBdeDbExpress q(m_conexao);
    consultas.AbreVendas(q, empresa, cliente, operPronta);
    // Decimal counts that are not numbers become 0 through toInt, which leaves masks such as
    // "#,##0." with no decimal places.
    const int decQ = consultas.DecimaisQtdeEnt().toInt();
    const int decP = consultas.DecimaisPrecoDigNF().toInt();
    const QString mQtde = lhc::MascaraDecimais(QStringLiteral("#,##0."), decQ);
    const QString mPreco = lhc::MascaraDecimais(QStringLiteral("#,##0."), decP);
    // The totals mask has no thousands separator, unlike the row masks. With decP 2 the totals use
    // "####0.00" and the rows use "#,##0.00".
    const QString mTotal = lhc::MascaraDecimais(QStringLiteral("####0."), decP);
    double total = 0, faturado = 0;
    TLinhasHistoricoCli r = lhc::Le(q, [&](const lhc::TCampos& c) {
        const double tv = c.Valor("TOTALVENDA");
        // Every row is added to the overall total, returned sales included. The billed total takes
        // only rows whose FATURADO is "S".
        total += tv;
        if (c.Texto("FATURADO") == QLatin1String("S"))
            faturado += tv;
        return TLinhasHistoricoCli::TLinha{
            {c.Texto("CODEMPRESA"), c.Data("DATAPEDIDO"), c.Texto("CODPEDIDO"), c.Texto("FATURADO"), c.Texto("CODPROD"),
             c.Texto("DESCRICAO"), c.Texto("GRADE"), c.Texto("UNIDADESAIDA"), c.Numero(mQtde, "QUANTIDADE"),
             c.Numero(mPreco, "PRECOUNIT"), c.Numero(QStringLiteral("#,##0.00"), "ALIQIPI"), lhc::Mascara(mPreco, tv),
             c.Texto("PRAZO"), c.Texto("OBSERVACAO1")},
            c.Texto("DEVVENDA") == QLatin1String("S")};
    });
    // The billed total comes first, then the overall total.
    r.Totais = {lhc::Mascara(mTotal, faturado), lhc::Mascara(mTotal, total)};
    return r;
}

TLinhasHistoricoCli TPaginasHistoricoCli::FOrcamentos(const QString& empresa, const QString& cliente, bool baixados) const
{
    TQueryBdeDbExpress q(m_conexao);
    TConsultasHistoricoCli(m_conexao).AbreOrcamentos(q, empresa, cliente, baixados);
    return lhc::Le(q, [](const lhc::TCampos& c) {
        const QString valor = QStringLiteral("####0.00");
        const QString prazo = c.Texto("CODPRAZO");
        // There are 7 leading columns, then 6 due-date and amount pairs, then 8 trailing columns,
        // 27 texts in all. The grid's columns must follow this order.
        QStringList l = {c.Texto("CODEMPRESA"),
                         c.Texto("CODORC"),
                         c.Data("DATAORCAMENTO"),
                         prazo.isEmpty() ? QString() : prazo + QStringLiteral(" - ") + c.Texto("DESCRICAO"),
                         c.Texto("NUMPARC"),
                         c.Data("VENC1PARC"),
                         c.NumeroOuVazio(valor, "VLRPARC")};
        for (int p = 1; p <= 6; ++p) {
            // p becomes "01" to "06", which reads the fields VENCPARC01/VLRPARC01 through
            // VENCPARC06/VLRPARC06.
            const QByteArray n = QByteArray::number(p).rightJustified(2, '0');
            l << c.Data(QByteArray("VENCPARC" + n).constData()) << c.NumeroOuVazio(valor, QByteArray("VLRPARC" + n).constData());
        }
        l << c.Texto("CODPRAZO2") << c.NumeroOuVazio(valor, "VLRPARC01_2") << c.Data("VENCPARC01_2")
          << c.Texto("TIPOPEDIDOEXP") << c.Texto("CODPEDIDOEXP") << c.Numero(valor, "TOTALORCAMENTO")
          << c.Texto("CODVENDEDOR") << c.Texto("NOME");
        // The CODIGOFEED text is kept as the row's data and is not shown among the columns.
        return TLinhasHistoricoCli::TLinha{l, false, c.Texto("CODIGOFEED")};
    });
}

TLinhasHistoricoCli TPaginasHistoricoCli::FItensOrcamento(const QString& empresa, const QString& orcamento) const
{
    TQueryBdeDbExpress q(m_conexao);
    TConsultasHistoricoCli(m_conexao).AbreItensOrcamento(q, empresa, orcamento);
    const QString m = QStringLiteral("####0.00");
    double qtde = 0, valor = 0;
    TLinhasHistoricoCli r = lhc::Le(q, [&](const lhc::TCampos& c) {
        qtde += c.Valor("QUANTIDADE");
        valor += c.Valor("VALOR");
        return TLinhasHistoricoCli::TLinha{{c.Texto("CODPROD"), c.Texto("DESCRICAO"), c.Numero(m, "QUANTIDADE"),
                                            c.Numero(m, "PRECOUNIT"), c.Numero(m, "VALOR")}};
    });
    // The totals are the summed quantity and the summed value, both in the same mask as the rows.
    r.Totais = {lhc::Mascara(m, qtde), lhc::Mascara(m, valor)};
    return r;
}

TLinhasHistoricoCli TPaginasHistoricoCli::FNotas(const QString& empresa, const QString& cliente, bool canceladas) const
{
    TQueryBdeDbExpress q(m_conexao);
    TConsultasHistoricoCli(m_conexao).AbreNotas(q, empresa, cliente, canceladas);
    const QString m = QStringLiteral("####0.00");
    return lhc::Le(q, [&](const lhc::TCampos& c) {
        return TLinhasHistoricoCli::TLinha{{c.Texto("CODEMPRESA"), c.Texto("NUMNF"), c.Texto("SERIE"),
                                            c.Data("DT_EMISSAO"), c.Texto("DESCRICAO"), c.Numero(m, "DESCONTOPERC"),
                                            c.Numero(m, "DESCONTOVLR"), c.Numero(m, "TOTALICM"), c.Numero(m, "TOTALNF"),
                                            c.Texto("CANCELADO")}};
    });
}

TLinhasHistoricoCli TPaginasHistoricoCli::FItensNota(const QString& empresa, const QString& numNF,
                                                    const QString& serie) const
{
    TQueryBdeDbExpress q(m_conexao);
    TConsultasHistoricoCli(m_conexao).AbreItensNota(q, empresa, numNF, serie);
    const QString m = QStringLiteral("####0.00");
    return lhc::Le(q, [&](const lhc::TCampos& c) {
        return TLinhasHistoricoCli::TLinha{{c.Texto("CODEMPRESA"), c.Texto("NUMNF"), c.Texto("SERIE"),
                                            c.Texto("CODPROD"), c.Texto("DESCRICAO"), c.Texto("CODGRADE"),
                                            c.Texto("UNIDADESAIDA"), c.Numero(m, "QUANTIDADE"),
                                            c.Numero(m, "PRECOUNIT"), c.Numero(m, "DESCONTOVLR"),
                                            c.Numero(m, "BASEICM"), c.Numero(m, "ALIQICM")}};
    });
}

TLinhasHistoricoCli TPaginasHistoricoCli::FCreditos(const QString& cliente, const QString& empresaAtual) const
{
    TQueryBdeDbExpress q(m_conexao);
    TConsultasHistoricoCli(m_conexao).AbreCreditos(q, cliente);
    const QString m = QStringLiteral("#,##0.00");
    double gerado = 0, aproveitado = 0;
    TLinhasHistoricoCli r = lhc::Le(q, [&](const lhc::TCampos& c) {
        gerado += c.Valor("GERADO");
        aproveitado += c.Valor("APROVEITADO");
        return TLinhasHistoricoCli::TLinha{
            {c.Texto("CODEMPRESA"), c.Data("DATAMOVIMENTO"), c.Texto("TIPODOCUMENTO"), c.Texto("DOCUMENTO"),
             c.Texto("TIPOREGISTRO"), c.Texto("DOCUMENTOBAIXA"), c.Numero(m, "GERADO"), c.Numero(m, "APROVEITADO")},
            c.Texto("CODEMPRESA") == empresaAtual};
    });
    // The third total is the balance. For example, 150 generated and 40 used give 110.
    r.Totais = {lhc::Mascara(m, gerado), lhc::Mascara(m, aproveitado), lhc::Mascara(m, gerado - aproveitado)};
    return r;
}

TLinhasHistoricoCli TPaginasHistoricoCli::FTrocas(const QString& empresa, const QString& cliente) const
{
    TQueryBdeDbExpress q(m_conexao);
    TConsultasHistoricoCli(m_conexao).AbreTrocas(q, empresa, cliente);
    const QString m = QStringLiteral("#,##0.00");
    return lhc::Le(q, [&](const lhc::TCampos& c) {
        return TLinhasHistoricoCli::TLinha{{c.Texto("TIPOPEDIDO"), c.Data("DATAPEDIDO"), c.Texto("CODPEDIDOORIGINAL"),
                                            c.Numero(m, "VLORIGINAL"), c.Texto("CODPEDIDOVENDA"),
                                            c.Numero(m, "VLVENDA"), c.Texto("CODPEDIDO"), c.Numero(m, "TOTALPEDIDO")}};
    });
}

TLinhasHistoricoCli TPaginasHistoricoCli::FEmprestimos(const QString& cliente, const QDate& inicio, const QDate& fim,
                                                      const QString& tipo) const
{
    TQueryBdeDbExpress q(m_conexao);
    TConsultasHistoricoCli(m_conexao).AbreEmprestimos(q, cliente, inicio, fim, tipo);
    const QString m = QStringLiteral("#,##0.00");
    return lhc::Le(q, [&](const lhc::TCampos& c) {
        return TLinhasHistoricoCli::TLinha{{c.Texto("CODEMPRESTIMO"), c.Texto("CODDEVOLUCAO"),
                                            c.Texto("TIPOEMPRESTIMO"), c.Data("DT_EMPRESTIMO"), c.Texto("CODPROD"),
                                            c.Texto("DESCRICAO"), c.Numero(m, "PRECOUNIT"), c.Numero(m, "QUANTIDADE"),
                                            c.Numero(m, "TOTAL")}};
    });
}

TLinhasHistoricoCli TPaginasHistoricoCli::FCartaoConvenio(const QString& empresa, const QString& cliente) const
{
    TQueryBdeDbExpress q(m_conexao);
    TConsultasHistoricoCli(m_conexao).AbreCartaoConvenio(q, empresa, cliente);
    return lhc::Le(q, [](const lhc::TCampos& c) {
        return TLinhasHistoricoCli::TLinha{{c.Texto("CODEMPRESA"), c.Texto("TIPOPEDIDO"), c.Texto("CODPEDIDO"),
                                            c.Data("DATAPEDIDO"), c.Texto("NOME"),
                                            c.Numero(QStringLiteral("#,##0.00"), "VALOR")}};
    });
}

QString TPaginasHistoricoCli::FStatusOS(int status)
{
    static const char* const nomes[] = {"Em Orçamento",
                                        "Aguardando aprovação orçamento",
                                        "Aguardando início",
                                        "Aguardando alocar mão de obra",
                                        "Em execução",
                                        "Paralizada",
                                        "Orçamento cancelado",
                                        "Orçamento com validade vencida",
                                        "Orçamento recusado",
                                        "O.S. Faturada",
                                        "O.S. Fechada (Aguardando faturamento)",
                                        "O.S. Cancelada"};
    // A status outside 0 to 11 gives an empty name instead of reading past the table.
    return status >= 0 && status < int(std::size(nomes)) ? QString::fromUtf8(nomes[status]) : QString();
}

QString TPaginasHistoricoCli::FFiltroStatusOS(bool cancelados, bool vencidos)
{
    if (cancelados && vencidos)
        return QString();
    if (cancelados)
        return QStringLiteral(" And StatusOs <> 7 ");
    if (vencidos)
        return QStringLiteral(" And StatusOs <> 11 ");
    return QStringLiteral(" And ((StatusOs <> 11) And (StatusOs <> 7)) ");
}

TLinhasHistoricoCli TPaginasHistoricoCli::FOrdensServico(const QString& empresa, const QString& cliente,
                                                        bool cancelados, bool vencidos) const
{
    TQueryBdeDbExpress q(m_conexao);
    TConsultasHistoricoCli(m_conexao).AbreOrdensServico(q, empresa, cliente, FFiltroStatusOS(cancelados, vencidos));
    const QString m = QStringLiteral("#,##0.00");
    return lhc::Le(q, [&](const lhc::TCampos& c) {
        return TLinhasHistoricoCli::TLinha{
            {c.Texto("CODEMPRESA"), c.Texto("IDOS_OSCABECALHO"), c.Data("DATAABERTURAOS"),
             FStatusOS(q.FieldByName(QStringLiteral("STATUSOS")).AsInteger()), c.Numero(m, "VALORPECAS"),
             c.Numero(m, "TOTALSERVICOS"), c.Numero(m, "VALORDESLOCAMENTO"), c.Numero(m, "VALORDESCONTO"),
             c.Numero(m, "VALOROS"), c.Texto("NROPEDIDO")},
            false,
            q.FieldByName(QStringLiteral("FATURARSERVICOSPOR")).AsInteger()};
    });
}

TLinhasHistoricoCli TPaginasHistoricoCli::FServicosOS(int os, bool porTempo) const
{
    TQueryBdeDbExpress q(m_conexao);
    TConsultasHistoricoCli(m_conexao).AbreServicosOS(q, os);
    const QString m = QStringLiteral("#,##0.00");
    return lhc::Le(q, [&](const lhc::TCampos& c) {
        const double qt = c.Valor("QUANTIDADE");
        const double preco = c.Valor("PRECOALTERADO");
        const double tempo = c.Valor("TEMPOPADRAO");
        const double desconto = c.Valor("VALORDESCONTO");
        // By time, the price is divided by 60 and multiplied by the standard time. For example,
        // price 90, time 30 and quantity 2 give 90/60·30·2 = 90. Otherwise the total is quantity
        // times price.
        const double total = porTempo ? preco / 60.0 * tempo * qt : qt * preco;
        return TLinhasHistoricoCli::TLinha{{c.Texto("CODPROD"), c.Texto("DESCRICAO"), lhc::Mascara(m, qt),
                                            lhc::Mascara(m, tempo), lhc::Mascara(m, preco), lhc::Mascara(m, total),
                                            lhc::Mascara(m, desconto), lhc::Mascara(m, total - desconto)}};
    });
}

TLinhasHistoricoCli TPaginasHistoricoCli::FPecasOS(int os, bool cancelados) const
{
    TQueryBdeDbExpress q(m_conexao);
    TConsultasHistoricoCli(m_conexao).AbrePecasOS(q, os, cancelados);
    const QString m = QStringLiteral("#,##0.00");
    return lhc::Le(q, [&](const lhc::TCampos& c) {
        const double qt = c.Valor("QTDE");
        const double preco = c.Valor("PRECOALTERADO");
        const double desconto = c.Valor("VALORDESCONTO");
        return TLinhasHistoricoCli::TLinha{{c.Texto("CODIGO"), c.Texto("DESCRICAO"), lhc::Mascara(m, qt), lhc::Mascara(m, preco),
                                            lhc::Mascara(m, preco * qt), lhc::Mascara(m, desconto),
                                            lhc::Mascara(m, preco * qt - desconto)}};
    });
}

bool FColunaNaOrdemHistoricoCli(const QString& ordem, const QString& coluna)
{
    // Items are compared exactly as split, with no trimming, so in "A, B" the second item is " B"
    // and does not match "B".
    return ordem.split(QLatin1Char(',')).contains(coluna);
}

QString FOrdemChequesHistoricoCli(const QString& ordem, const QString& coluna, bool ctrl)
{
    // A plain click, or an empty current list, makes the column the only key.
    if (!ctrl || ordem.isEmpty())
        return coluna;
    // For example, "DATA" with "VALOR" gives "DATA,VALOR". Ctrl+clicking "VALOR" again leaves the
    // list unchanged.
    return FColunaNaOrdemHistoricoCli(ordem, coluna) ? ordem : ordem + QLatin1Char(',') + coluna;
}

QString FChaveAgrupamentoHistoricoCli(const QString& codDocto)
{
    const int traco = codDocto.indexOf(QLatin1Char('-'));
    // "123-4" gives "123-A", keeping everything up to and including the first dash. A code with no
    // dash gives just "A".
    return (traco < 0 ? QString() : codDocto.left(traco + 1)) + QLatin1Char('A');
}

QString FTextoAnotacoesHistoricoCli(const QString& observacao, const QString& anotacoes, const QStringList& agrupados)
{
    QString lista;
    for (const QString& d : agrupados)
        lista += d + QLatin1Char('\n');
    const QString linha = QStringLiteral("---------------------------");
    return observacao + QLatin1Char('\n') + linha + QLatin1Char('\n') + anotacoes + QLatin1Char('\n') + linha
           + QLatin1Char('\n') + lista;
}

QString FRecusaDataEmprestimoHistoricoCli(const QDate& data, const QDate& outra, bool inicio)
{
    // The checks run in order: an invalid date is refused before any comparison. Equal dates pass,
    // and an untyped other end skips the comparison.
    if (!data.isValid())
        return QStringLiteral("Data Inválida !");
    if (outra.isValid() && inicio && data > outra)
        return QStringLiteral("A Data Inicial não pode ser maior que a final !");
    if (outra.isValid() && !inicio && data < outra)
        return QStringLiteral("Data Final não pode ser menor que a inicial !");
    return QString();
}

TLinhasHistoricoCli FLinhasVencimentosHistoricoCli(const TVencimentosHistoricoCli& v)
{
    const QString mascara = QStringLiteral("###,###,###,##0.00");
    TLinhasHistoricoCli r;
    for (const TVencimentoHistoricoCli& l : v.Linhas)
        r.Linhas.append({{l.Empresa, l.Vencimento.toString(lhc::kData), l.TipoDocto, l.CodDocto,
                          lhc::Mascara(mascara, l.Valor), lhc::Mascara(mascara, l.ComJuros),
                          l.Emissao.isValid() ? l.Emissao.toString(lhc::kData) : QString(), l.Banco, l.Carteira},
                         l.Vencido});
    // The totals come already summed in v; they are not recomputed from the rows.
    r.Totais = {lhc::Mascara(mascara, v.Total), lhc::Mascara(mascara, v.TotalJuros)};
    return r;
}

QString TPaginasHistoricoCli::FAnotacoesDocumento(const QString& empresa, const QString& cliente, const QString& tipo,
                                                  const QString& docto) const
{
    const TConsultasHistoricoCli consultas(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    consultas.AbreAnotacoesDocumento(q, empresa, cliente, tipo, docto);
    // Only the first row's notes and remark are used. An empty result gives empty texts instead of
    // reading a missing row.
    const QString anotacoes = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("ANOTACOES")).AsString();
    const QString observacao = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("OBSERVACAO")).AsString();
    QStringList agrupados;
    TQueryBdeDbExpress a(m_conexao);
    // A second query lists the documents sharing the group key built from the trimmed document
    // code, one code per line.
    consultas.AbreDocumentosAgrupados(a, empresa, cliente, FChaveAgrupamentoHistoricoCli(docto.trimmed()));
    for (; !a.Eof(); a.Next())
        agrupados << a.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed();
    return FTextoAnotacoesHistoricoCli(observacao, anotacoes, agrupados);
}
