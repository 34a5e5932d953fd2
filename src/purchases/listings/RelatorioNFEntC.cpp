// The printed listings of the entered purchase invoices: synthetic (the
// configured columns), analytic (the items of each invoice), the invoice
// mirror and the products per invoice for re-pricing.
#include "purchases/listings/RelatorioNFEntC.h"
#include "purchases/listings/ConsultasNFEntC.h"

#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "printing/PrintFast.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// A configured column's value as a number: plain number text ("1500.5"),
// a formatted amount ("1.500,50") or empty (0).
double NumeroDaColuna(const QString& texto)
{
    // Trimming first makes a value of only blanks count as empty, so it adds 0 to a column total.
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    // A comma marks the formatted style: the dots are thousand separators and go, then the comma
    // becomes the decimal point. For example "1.500,50" becomes "1500,50", then "1500.50", then
    // 1500.5. Text without a comma, such as "1500.5", is parsed as it stands.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Text that still does not parse, such as a date, gives 0, so a totalled column never fails on
    // an odd value.
    return ok ? v : 0;
}

// Writes a text at a column of the line being built (blank-filled).
void PoeNaColuna(QString& linha, int coluna, const QString& texto)
{
    // Pads the line with blanks up to the column, so text can be placed past the current end. A
    // 5-character line written at column 8 first gets 3 blanks.
    if (linha.size() < coluna)
        linha += QString(coluna - linha.size(), QLatin1Char(' '));
    // Overwrites instead of inserting: the text replaces as many characters as it has, and
    // whatever lies beyond it is kept. For example "abcdefgh" with "XY" at column 2 becomes
    // "abXYefgh". A later column can therefore cover the tail of an earlier, longer value.
    linha = linha.left(coluna) + texto + linha.mid(coluna + texto.size());
}

} // namespace

// Stores the connection, the report builder, the invoice query and the options. Every print method
// walks the invoice query from its first row and takes its dates, order and columns from the
// options.
TRelatorioNFEntC::TRelatorioNFEntC(TConexao* conexao, TConstrucaoRelatorio& relatorio, TQueryBdeDbExpress& notas,
                                   const TOpcoesRelatorioNFEntC& opcoes)
    : m_conexao(conexao), m_r(relatorio), m_notas(notas), m_o(opcoes)
{
}

// Prints the invoice mirror on a 159-column page. For each invoice it prints a header block:
// operation, supplier and branch, term, dates and totals, the freight document block when a
// carrier is set, and the observation. Then it prints the items with their costs, followed by the
// item totals.
void TRelatorioNFEntC::PImprimeEspelho()
{
    const auto fmt = [](const QString& m, double v) { return TPrintFast::FFormataNumero(m, v); };
    const auto v2 = [&fmt](double v) { return fmt(QStringLiteral("###,##0.00"), v); };
    TConsultasNFEntC consultas(m_conexao);
    // Chooses whether the day counts of the typed instalments start from the entry date or from
    // the issue date (see the reference date below).
    const bool pelaEntrada = consultas.FPagarPelaEntrada();
    // FPesqGradParafat
    const bool controleGrade = consultas.FControleGrade();
    m_r.PageWidth = 159;
    m_r.Title1 = QStringLiteral("Relatório de NF de Entrada (Espelho da Nota Fiscal de Entrada)");
    m_r.Title2.clear();
    m_r.Title3.clear();
    m_r.Right2 = QStringLiteral("Data de Emissao ") + m_o.EmissaoIni + QStringLiteral(" a ") + m_o.EmissaoFim;
    m_r.Right3 = QStringLiteral("Data de Entrada ") + m_o.EntradaIni + QStringLiteral(" a ") + m_o.EntradaFim;
    m_r.ColHeader1.clear();
    m_r.ColHeader2.clear();
    // All titles and column headers are set before IniciaSaida starts the output.
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    // Separator of dashes as wide as the page, reused between the blocks of each invoice.
    const QString tracos(m_r.PageWidth, QLatin1Char('-'));
    // Read once and passed to every previous-cost lookup of the items.
    const bool comIpi = consultas.FIpiNoCustoAnterior();
    // Manufacturer descriptions cached by code, so each code is read once for the whole print,
    // across all invoices.
    QHash<QString, QString> fabricantes;
    for (m_notas.First(); !m_notas.Eof(); m_notas.Next()) {
        // Checked once per invoice. Stopping returns at once and skips NovaPagina and
        // FinalizaSaida.
        if (m_r.DevePararLinha())
            return;
        const auto t = [this](const char* c) { return m_notas.FieldByName(QLatin1String(c)).AsString().trimmed(); };
        const auto n = [this](const char* c) { return m_notas.FieldByName(QLatin1String(c)).AsFloat(); };
        const auto d = [this](const char* c) {
            const QDate data = m_notas.FieldByName(QLatin1String(c)).AsDate();
            // A null or invalid date prints as empty instead of as an invalid date.
            return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        };
        // The descriptions of the supplier, carrier, operation, term and branch are read again for
        // every invoice; they are not cached.
        const QString nome = consultas.FNomeFornecedor(t("CODFORNEC"));
        const QString transp = consultas.FNomeTransportadora(t("CODTRANSPT"));
        const QString oper = consultas.FDescricaoOperacao(t("CODOPER"));
        const QString prazo = consultas.FDescricaoPrazo(t("CODPRAZO"));
        const QString filial = consultas.FNomeFilial(t("CODEMPRESA"));
        linha(QStringLiteral("Operaçao..: ") + t("CODOPER") + QLatin1Char(' ') + oper + QLatin1Char(' ') + t("NOP") +
              QString(26, QLatin1Char(' ')) + QStringLiteral(" Nota Fiscal: ") + t("NUMERONF"));
        // The supplier line is left open (false), so the branch is written on the same line at
        // column 72; true ends the line.
        s.Coluna(QStringLiteral("Fornecedor: ") + t("CODFORNEC") + QLatin1Char(' ') + nome, 0, false);
        s.Coluna(QStringLiteral("Filial: ") + t("CODEMPRESA") + QLatin1Char(' ') + filial, 72, true);
        // PImprimePrazo: the term, and the days of the typed instalments.
        if (!t("CODPRAZO").isEmpty())
            linha(QStringLiteral("Prazo.....: ") + t("CODPRAZO") + QLatin1Char(' ') + prazo);
        // Reference date for the instalment day counts, picked by the setting read above.
        const QDate referencia = m_notas.FieldByName(pelaEntrada ? QStringLiteral("DT_ENTRADA")
                                                                  : QStringLiteral("DT_EMISSAO"))
                                     .AsDate();
        QString dias;
        // Reads VENCPARC01 to VENCPARC12. Each valid due date adds "/days". For example, entry on
        // 01/03 with dues on 31/03 and 30/04 gives "/30/60", printed as "30/60 dias." once mid(1)
        // drops the leading slash.
        for (int p = 1; p <= 12; ++p) {
            const QDate venc =
                m_notas.FieldByName(QStringLiteral("VENCPARC%1").arg(p, 2, 10, QLatin1Char('0'))).AsDate();
            if (venc.isValid() && referencia.isValid())
                dias += QLatin1Char('/') + QString::number(referencia.daysTo(venc));
        }
        if (!dias.isEmpty())
            linha(QStringLiteral("Prazo.....: Parcelas Manuais: ") + dias.mid(1) + QStringLiteral(" dias."));
        linha(QStringLiteral("Dt.Emissao: ") + d("DT_EMISSAO") + QString(20, QLatin1Char(' ')) +
              QStringLiteral(" Data Entrada: ") + d("DT_ENTRADA") + QString(9, QLatin1Char(' ')) +
              QStringLiteral("Total NF.:") + v2(n("TOTALNF")));
        linha(QStringLiteral("Total IPI.: ") + v2(n("TOTALIPI")) + QString(23, QLatin1Char(' ')) +
              QStringLiteral(" Base Icms: ") + v2(n("BASEICM")) + QString(6, QLatin1Char(' ')) +
              QStringLiteral(" Total Icms: ") + v2(n("TOTALICM")));
        linha(QStringLiteral("Frete.....: ") + v2(n("FRETENF")) + QString(26, QLatin1Char(' ')) +
              QStringLiteral("Valor Subst. Tributária : ") + v2(n("ICMSUBSTIT")));
        // The freight document block is printed only when the invoice has a carrier code.
        if (!t("CODTRANSPT").isEmpty()) {
            const QString sit = t("SITFRETECONHEC");
            // Codes 1, 2 and 3 map to labels. Any other value, including empty, prints a blank
            // situation.
            const QString situacao = sit == QLatin1String("1")   ? QStringLiteral("Tributado")
                                     : sit == QLatin1String("2") ? QStringLiteral("Isento")
                                     : sit == QLatin1String("3") ? QStringLiteral("Outros")
                                                                 : QString();
            // The carrier name is cut to 35 characters to keep the plate on the same line.
            linha(QStringLiteral("Transp....: ") + t("CODTRANSPT") + QLatin1Char(' ') + transp.left(35) +
                  QString(10, QLatin1Char(' ')) + QStringLiteral("Placa Veiculo..: ") + t("PLACAVEICULO"));
            linha(QStringLiteral("Nº. Conhec: ") + t("NUMEROCONHEC") + QString(7, QLatin1Char(' ')) +
                  QStringLiteral("Espécie..: ") + t("ESPECIECONHEC") + QString(9, QLatin1Char(' ')) +
                  QStringLiteral("CIF/FOB.: ") + t("CIFFOB") + QString(3, QLatin1Char(' ')) +
                  QStringLiteral("Série Conhec: ") + t("SERIEFRETECONHEC") + QString(3, QLatin1Char(' ')) +
                  QStringLiteral("Vencimento..: ") + d("VENCFRETE"));
            linha(QStringLiteral("Vlr Frete.: ") + v2(n("FRETECONHEC")) + QString(5, QLatin1Char(' ')) +
                  QStringLiteral("CFOP..: ") + t("NOPFRETECONHEC") + QString(14, QLatin1Char(' ')) +
                  QStringLiteral("Total Nf. Conhec.: ") + v2(n("TOTALNFCONHEC")));
            linha(QStringLiteral("Base Icms.: ") + v2(n("BASEICMCONHEC")) + QString(5, QLatin1Char(' ')) +
                  QStringLiteral("Aliq. Icms.: ") + v2(n("ALIQICMCONHEC")) + QString(12, QLatin1Char(' ')) +
                  QStringLiteral("Vlr Icms: ") + v2(n("ICMCONHEC")));
            linha(QStringLiteral("Sit. Tribut: ") + situacao + QString(20, QLatin1Char(' ')) +
                  QStringLiteral("Data Emissão: ") + d("DT_CONHECFRETE"));
        }
        if (!t("OBSLIVROFISCAL").isEmpty())
            linha(QStringLiteral("Observacao: ") + t("OBSLIVROFISCAL"));
        // The items of this invoice, matched by branch, invoice number and supplier.
        TQuery& itens = consultas.ItensEspelho(t("CODEMPRESA"), t("NUMERONF"), t("CODFORNEC"));
        // An invoice without items prints only one separator: no item header and no totals.
        if (itens.IsEmpty()) {
            linha(tracos);
            continue;
        }
        linha(tracos);
        // The header starts at column 3, where the product codes of the item lines begin.
        s.Coluna(controleGrade ? QStringLiteral("PRODUTO DESCRICAO                           Grade         FABRICANTE      "
                                                "QUANTIDADE   VLR.UNIT.LIQ       TOTAL    IPI ICMS B.  ICMS PENULTIMO $ "
                                                "      CUSTO")
                               : QStringLiteral("PRODUTO DESCRICAO                                         FABRICANTE      "
                                                "QUANTIDADE   VLR.UNIT.LIQ       TOTAL    IPI ICMS B.  ICMS PENULTIMO $ "
                                                "      CUSTO"),
                 3, true);
        linha(tracos);
        double qtde = 0, valor = 0, custoTotal = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const auto i = [&itens](const char* c) -> TField& { return itens.FieldByName(QLatin1String(c)); };
            const QString descricao = i("DESCRICAO").AsString();
            s.Coluna(i("CODPROD").AsString(), 3, false);
            if (controleGrade)
                s.Coluna(descricao.left(27), 11, false);
            else
                s.Coluna(descricao, 10, false);
            // The grade text is placed at column 47, whether or not grade control is on.
            s.Coluna(TConsultasNFEntC::FTextoGrade(i("GRADE").AsString().trimmed(), i("CODGRADE").AsString()), 47, false);
            // A product written off under another takes that product's cost.
            const QString baixa = i("CODPRODBAIXA").AsString().trimmed();
            // A product written off under another takes the other product's cost, always with
            // grade "0000"; otherwise the item's own product and grade are used.
            const QString produtoCusto = baixa.isEmpty() ? i("CODPROD").AsString().trimmed() : baixa;
            const QString gradeCusto = baixa.isEmpty() ? i("CODGRADE").AsString() : QStringLiteral("0000");
            // Cost of the cost product as of the invoice's entry date, for this supplier and
            // invoice number.
            const double precoCusto =
                consultas.FCustoEspelho(t("CODEMPRESA"), produtoCusto, gradeCusto,
                                        m_notas.FieldByName(QStringLiteral("DT_ENTRADA")).AsDate(), t("CODFORNEC"),
                                        t("NUMERONF"));
            const QString codFabric = i("CODFABRIC").AsString().trimmed();
            auto fab = fabricantes.constFind(codFabric);
            if (fab == fabricantes.constEnd())
                fab = fabricantes.insert(codFabric, consultas.FDescricaoFabricante(codFabric));
            const QString fabricante = *fab;
            s.Coluna(fabricante.left(15), 61, false);
            const double q = i("QUANTIDADE").AsFloat();
            // Net unit price is the invoice price minus the per-unit discount value. For example
            // 10.00 - 0.50 = 9.50, and with 4 units the item total is 38.00.
            const double liquido = i("PRECONF").AsFloat() - i("DESCVLR").AsFloat();
            s.Coluna(v2(q), 77, false);
            s.Coluna(fmt(QStringLiteral("####,##0.00"), liquido), 91, false);
            s.Coluna(fmt(QStringLiteral("#####,##0.00"), liquido * q), 101, false);
            s.Coluna(fmt(QStringLiteral("###0.00"), i("ALIQIPI").AsFloat()), 112, false);
            s.Coluna(fmt(QStringLiteral("###0.00"), i("ALIQICM").AsFloat()), 118, false);
            s.Coluna(fmt(QStringLiteral("##0.00"), i("BASEICM").AsFloat()), 126, false);
            // Previous cost of the same product the current cost is taken from, with the invoice's
            // NUMORD and the IPI setting read once above.
            s.Coluna(fmt(QStringLiteral("##,##0.00"), consultas.FCustoAnterior(t("CODEMPRESA"), produtoCusto, t("NUMORD"), comIpi)),
                     134, false);
            // The cost is the last column and ends the item line.
            s.Coluna(fmt(QStringLiteral("####,##0.00"), precoCusto), 145, true);
            qtde += q;
            valor += liquido * q;
            // The stock value of the items: each cost times its quantity.
            custoTotal += precoCusto * q;
        }
        // Totals print only when the summed quantity is positive. If every item has zero quantity,
        // only the closing separator follows the items.
        if (qtde > 0) {
            linha(tracos);
            s.Coluna(QStringLiteral("TOTAIS ................... "), 0, false);
            s.Coluna(fmt(QStringLiteral("###,###,##0.00"), qtde), 73, false);
            s.Coluna(fmt(QStringLiteral("######,###,##0.00"), valor), 97, false);
            s.Coluna(fmt(QStringLiteral("#######,###,##0.00"), custoTotal), 140, true);
        }
        linha(tracos);
    }
    // Closes the last page and finishes the output; reached only when no stop was asked.
    s.NovaPagina();
    m_r.FinalizaSaida();
}

// Prints, for each invoice, the supplier and number, then one line per product. Each line shows
// the entry cost, the margin, the suggested price from them, the current price and the previous
// cost, with a blank new-price column.
void TRelatorioNFEntC::PImprimeProdutosPorNota()
{
    const auto fmt = [](double v) { return TPrintFast::FFormataNumero(QStringLiteral("###,##0.00"), v); };
    TConsultasNFEntC consultas(m_conexao);
    // When set, a product's quantity comes from the invoice's purchase order instead of the item
    // row.
    const bool custoPelaOc = consultas.FCustoPelaOc();
    m_r.PageWidth = 154;
    m_r.Title1 = QStringLiteral(" Relatório de Produtos Por Nota Fiscal");
    m_r.Title2 = QStringLiteral("    Remarcação de Precos");
    m_r.Title3.clear();
    m_r.Right2.clear();
    m_r.Right3.clear();
    m_r.ColHeader1.clear();
    m_r.ColHeader2.clear();
    TSaidaRelatorio& s = m_r.IniciaSaida();
    const bool comIpi = consultas.FIpiNoCustoAnterior();
    // One block per invoice, each opened by two blank lines and closed by two more.
    for (m_notas.First(); !m_notas.Eof(); m_notas.Next()) {
        if (m_r.DevePararLinha())
            return;
        const auto nota = [this](const char* c) { return m_notas.FieldByName(QLatin1String(c)).AsString().trimmed(); };
        const QString nomeFornecedor = consultas.FNomeFornecedorNota(nota("CODFORNEC"));
        s.Coluna(QString(), 0, true);
        s.Coluna(QString(), 0, true);
        s.Coluna(QStringLiteral("Forcecedor: "), 0, false);
        s.Coluna(nota("CODFORNEC"), 13, false);
        s.Coluna(nomeFornecedor, 21, false);
        s.Coluna(QStringLiteral("N.F..: "), 75, false);
        s.Coluna(nota("NUMERONF"), 82, true);
        s.Coluna(QString(), 0, true);
        s.Coluna(QStringLiteral("Cod.    Descricao                               Qtde   Und   Emb.         Prc. Custo   "
                                "  Margem    Prc. Sugerido  Prc. Anterior   Novo Preco    Custo Ant."),
                 0, true);
        s.Coluna(QString(154, QLatin1Char('=')), 0, true);
        // The invoice's products, in the order chosen in the options.
        TQuery& produtos =
            consultas.ProdutosDaNota(m_o.Ordem, nota("CODFORNEC"), nota("NUMERONF"), nota("CODEMPRESA"));
        for (produtos.First(); !produtos.Eof(); produtos.Next()) {
            const auto p = [&produtos](const char* c) -> TField& { return produtos.FieldByName(QLatin1String(c)); };
            const QString codProd = p("CODPROD").AsString().trimmed();
            // FCustoEntrada
            const double precoCusto = consultas.FCustoEntrada(nota("CODEMPRESA"), nota("CODFORNEC"), nota("NUMERONF"), codProd);
            // FQuantidadeItem: the row's own quantity, or the order's when
            // the cost comes from the purchase order.
            double quantidade = p("QUANTIDADE").AsFloat();
            // The order quantity replaces the row's own quantity only when the setting is on and
            // the invoice has an order number.
            if (custoPelaOc && !nota("NUMEROOC").isEmpty())
                quantidade = consultas.FQuantidadeOc(nota("CODEMPRESA"), codProd, nota("NUMEROOC"));
            const double lucro = p("LUCRO").AsFloat();
            s.Coluna(codProd, 0, false);
            s.Coluna(p("DESCRICAO").AsString().left(30), 8, false);
            s.Coluna(fmt(quantidade), 42, false);
            s.Coluna(p("UNIDADEENT").AsString(), 55, false);
            s.Coluna(p("EMBALAGEM").AsString(), 59, false);
            s.Coluna(fmt(precoCusto), 74, false);
            s.Coluna(fmt(lucro), 84, false);
            s.Coluna(QStringLiteral("%"), 89, false);
            // Suggested price is the cost plus LUCRO percent of it. For example, cost 20.00 with
            // margin 35 gives 20.00 + 7.00 = 27.00.
            s.Coluna(fmt(precoCusto + precoCusto * lucro / 100), 97, false);
            s.Coluna(fmt(p("PRECO").AsFloat()), 112, false);
            // Eleven blanks under "Novo Preco", so that column prints empty.
            s.Coluna(QString(11, QLatin1Char(' ')), 126, false);
            s.Coluna(fmt(consultas.FCustoAnterior(nota("CODEMPRESA"), codProd, nota("NUMORD"), comIpi)), 138, true);
            // A dashed line as wide as the page follows every product.
            s.Coluna(QString(154, QLatin1Char('-')), 0, true);
        }
        s.Coluna(QString(), 0, true);
        s.Coluna(QString(), 0, true);
    }
    s.NovaPagina();
    m_r.FinalizaSaida();
}

// Prints each invoice's heading line, its items with net totals, an item subtotal, the invoice's
// extra charges and discount when any is positive, and a grand total over all invoices.
void TRelatorioNFEntC::PImprimeAnalitico()
{
    TConsultasNFEntC consultas(m_conexao);
    // Decimal places for quantities and values, read once and turned into the two masks below.
    const auto [decQtde, decValor] = consultas.FDecimaisEntrada();
    // For example 3 decimals give "###,##0.000". Zero decimals give "###,##0" with no decimal
    // point.
    const auto mascara = [](int casas) {
        return casas > 0 ? QStringLiteral("###,##0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("###,##0");
    };
    const QString vfmt = mascara(decValor), qfmt = mascara(decQtde);
    const auto fmt = [](const QString& m, double v) { return TPrintFast::FFormataNumero(m, v); };
    m_r.PageWidth = 154;
    m_r.Title1 = QStringLiteral(" Relatório de Notas Fiscais de Entrada (* Analítico *)");
    m_r.Title2.clear();
    m_r.Title3.clear();
    m_r.Right2 = QStringLiteral("Data de Emissao ") + m_o.EmissaoIni + QStringLiteral(" a ") + m_o.EmissaoFim;
    m_r.Right3 = QStringLiteral("Data de Entrada ") + m_o.EntradaIni + QStringLiteral(" a ") + m_o.EntradaFim;
    m_r.ColHeader1 = QStringLiteral("N.F.     OC.     Dt. Ent.    Fornecedor,000");
    m_r.ColHeader2 = QStringLiteral("Produto                                                      Grade                  "
                                "         Preco Venda  Preco Unit   Quatidade   Aliq. IPI    Total Item,000");
    TSaidaRelatorio& s = m_r.IniciaSaida();

    // Running totals over all printed invoices, for the TOTAL GERAL line.
    struct TTotais {
        double qtde = 0, valor = 0, subst = 0, ipi = 0, encargos = 0, encNaoTrib = 0, frete = 0, desconto = 0;
    } geral;
    // Supplier names cached by code across invoices, so each supplier is read once.
    QHash<QString, QString> nomes;
    for (m_notas.First(); !m_notas.Eof(); m_notas.Next()) {
        if (m_r.DevePararLinha())
            return;
        const auto texto = [this](const char* c) { return m_notas.FieldByName(QLatin1String(c)).AsString(); };
        const auto valor = [this](const char* c) { return m_notas.FieldByName(QLatin1String(c)).AsFloat(); };
        // Supplier names are read once per supplier.
        auto nome = nomes.constFind(texto("CODFORNEC"));
        if (nome == nomes.constEnd())
            nome = nomes.insert(texto("CODFORNEC"), consultas.FNomeFornecedorNota(texto("CODFORNEC")));
        s.Coluna(texto("NUMERONF"), 0, false);
        s.Coluna(texto("NUMEROOC"), 9, false);
        const QDate entrada = m_notas.FieldByName(QStringLiteral("DT_ENTRADA")).AsDate();
        s.Coluna(entrada.isValid() ? entrada.toString(QStringLiteral("dd/MM/yyyy")) : QString(), 17, false);
        s.Coluna(texto("CODFORNEC"), 29, false);
        s.Coluna(QStringLiteral(" - ") + *nome, 35, true);
        TQuery& itens = consultas.ItensAnalitico(m_o.Ordem, texto("CODEMPRESA").trimmed(),
                                                 texto("NUMERONF").trimmed(), texto("CODFORNEC").trimmed());
        double qtde = 0, total = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const auto i = [&itens](const char* c) -> TField& { return itens.FieldByName(QLatin1String(c)); };
            const double q = i("QUANTIDADE").AsFloat(), preco = i("PRECONF").AsFloat();
            // Item discount is the percent part of the unit price plus the value part, times the
            // quantity. For example, price 10.00 with 5% and 0.20 per unit over 3 units gives
            // (0.50 + 0.20) × 3 = 2.10.
            const double desconto = (i("DESCPERC").AsFloat() * 0.01 * preco + i("DESCVLR").AsFloat()) * q;
            // The net line total subtracts that discount from VLRTOTAL, not from price times
            // quantity.
            const double liquido = i("VLRTOTAL").AsFloat() - desconto;
            s.Coluna(i("CODPROD").AsString(), 0, false);
            // With either reference option, the reference goes at column 7 and the description
            // moves to column 27, cut to 30 characters. RefProd wins when both are on.
            if (m_o.RefProd || m_o.RefFabr) {
                s.Coluna(m_o.RefProd ? i("REFERENCIA").AsString() : i("REFFABRICANTE").AsString(), 7, false);
                s.Coluna(i("DESCRICAO").AsString().left(30), 27, false);
            } else {
                s.Coluna(i("DESCRICAO").AsString(), 7, false);
            }
            s.Coluna(TConsultasNFEntC::FTextoGrade(i("GRADE").AsString().trimmed(), i("CODGRADE").AsString()), 60, false);
            s.Coluna(fmt(vfmt, i("VENDIDO").AsFloat()), 92, false);
            s.Coluna(fmt(vfmt, preco), 104, false);
            s.Coluna(fmt(qfmt, q), 116, false);
            s.Coluna(fmt(vfmt, i("ALIQIPI").AsFloat()), 125, false);
            s.Coluna(fmt(vfmt, liquido), 142, true);
            qtde += q;
            total += liquido;
        }
        // The item subtotal is printed even when the invoice has no items, then showing zeros.
        s.Coluna(QStringLiteral("------------------------------------------------------"), 100, true);
        s.Coluna(QStringLiteral("TOTAL ITENS.:"), 100, false);
        s.Coluna(fmt(qfmt, qtde), 116, false);
        s.Coluna(fmt(vfmt, total), 142, true);
        const double subst = valor("ICMSUBSTIT"), encargos = valor("ENCARGOS"), encNaoTrib = valor("ENCNAOTRIBUT"),
                     ipi = valor("TOTALIPI"), frete = valor("FRETENF");
        // Invoice discount is DESCPERC percent of the items' net total plus DESCVLRNF. For
        // example, 1000.00 at 2% plus 15.00 gives 35.00.
        const double descontoNf = total * valor("DESCPERC") * 0.01 + valor("DESCVLRNF");
        bool algum = false;
        // Prints a labelled amount only when it is positive, and records that at least one was
        // printed.
        const auto total1 = [&](const char* rotulo, double v) {
            if (v <= 0)
                return;
            algum = true;
            s.Coluna(QString::fromUtf8(rotulo), 100, false);
            s.Coluna(fmt(vfmt, v), 142, true);
        };
        total1("TOTAL ICMS SUBST.:", subst);
        total1("TOTAL ENCARGOS.:", encargos);
        total1("TOTAL ENCARGOS N. TRIB.:", encNaoTrib);
        total1("TOTAL IPI.:", ipi);
        total1("TOTAL FRETE.:", frete);
        total1("TOTAL DESCONTO.:", descontoNf);
        // The invoice total appears only after some extra line. It is items + substitution +
        // charges + untaxed charges + IPI + freight - discount; for example 1000 + 50 + 0 + 0 +
        // 100 + 20 - 35 = 1135.
        if (algum) {
            s.Coluna(QStringLiteral("------------"), 142, true);
            s.Coluna(QStringLiteral("TOTAL NF.:"), 100, false);
            s.Coluna(fmt(vfmt, total + subst + encargos + encNaoTrib + ipi + frete - descontoNf), 142, true);
        }
        s.Coluna(QString(), 0, true);
        // Every invoice feeds the grand totals, whether or not its extra lines were printed.
        geral.qtde += qtde;
        geral.valor += total;
        geral.subst += subst;
        geral.ipi += ipi;
        geral.encargos += encargos;
        geral.encNaoTrib += encNaoTrib;
        geral.frete += frete;
        geral.desconto += descontoNf;
    }
    s.Coluna(QString(m_r.PageWidth, QLatin1Char('-')), 0, true);
    s.Coluna(QStringLiteral("TOTAL GERAL.:"), 0, false);
    // The grand quantity under the quantity decimals, as the invoice lines.
    s.Coluna(fmt(qfmt, geral.qtde), 116, false);
    // The grand total uses the same formula as the invoice total, summed over all invoices, and is
    // always printed.
    s.Coluna(fmt(vfmt, geral.valor + geral.subst + geral.ipi + geral.encargos + geral.encNaoTrib + geral.frete -
                           geral.desconto),
             142, true);
    s.NovaPagina();
    m_r.FinalizaSaida();
}

// Looks up the instalment keyed by the invoice number, a dash and the letter (for example
// "1234-B"). It returns the value formatted and trimmed, and passes the due date back through
// `vencimento`.
QString TRelatorioNFEntC::FValorParcela(const QString& codEmpresa, const QString& codFornec, const QString& numeroNF,
                                      const QString& letra, QString& vencimento)
{
    // Cleared first, so an instalment that is not found returns an empty value and an empty date,
    // never an old date.
    vencimento.clear();
    const TParcelaNotaEntrada parcela =
        TConsultasNFEntC(m_conexao).FParcela(codEmpresa, codFornec, numeroNF + QLatin1Char('-') + letra);
    // A missing instalment gives an empty string rather than a formatted zero.
    if (!parcela.Encontrada)
        return QString();
    vencimento = parcela.Vencimento.isValid() ? parcela.Vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    return TPrintFast::FFormataNumero(QStringLiteral("###,##0.00"), parcela.Valor).trimmed();
}

// Lays out the configured columns into one header, remembering where each starts, then prints one
// line per invoice from the table each column names. Instalment columns and marked totals are
// handled apart.
void TRelatorioNFEntC::PImprimeSintetico()
{
    // Extends a configured column with its start in the line and its running total.
    struct TColuna : TColunaSinteticoNFEntC {
        int inicio = 0;
        double total = 0;
    };
    QVector<TColuna> colunas;
    QString cabecalho;
    bool temTotais = false;
    for (const TColunaSinteticoNFEntC& configurada : m_o.Colunas) {
        TColuna c;
        static_cast<TColunaSinteticoNFEntC&>(c) = configurada;
        // Configured rows with no table, field or description are dropped and take no space.
        if (c.Tabela.isEmpty() && c.Campo.isEmpty() && c.Descricao.isEmpty())
            continue;
        // Columns are laid side by side in configuration order; each starts where the header ends
        // so far.
        c.inicio = int(cabecalho.size());
        cabecalho += c.Descricao;
        const QString campo = c.Campo.toUpper();
        static const QRegularExpression parcela(QStringLiteral("^PARCELA([1-9]|1[0-2])$"));
        // The twelve instalment fields PARCELA1 to PARCELA12 get "/Vencimento" added to their
        // header.
        if (parcela.match(campo).hasMatch())
            cabecalho += QStringLiteral("/Vencimento");
        const int l = int(c.Descricao.size());
        // Blanks after the description: Tamanho - length + 3, or just 2 when Tamanho is under
        // length + 4. For example "Valor" (5) with Tamanho 12 gets 10 blanks and spans 15; with
        // Tamanho 6 it gets 2. The "/Vencimento" suffix is not counted in the length.
        cabecalho += QString(c.Tamanho < l + 4 ? 2 : c.Tamanho - l + 3, QLatin1Char(' '));
        if (c.TotalCol == QLatin1String("S"))
            temTotais = true;
        colunas << c;
    }
    // The page is as wide as the header built above.
    m_r.PageWidth = int(cabecalho.size());
    m_r.Title1 = QStringLiteral("Relatório de NF de Entrada (Sintético)");
    m_r.Title2.clear();
    m_r.Title3.clear();
    m_r.Right2 = QStringLiteral("Data de Emissão ") + m_o.EmissaoIni + QStringLiteral(" a ") + m_o.EmissaoFim;
    m_r.Right3 = QStringLiteral("Data de Entrada ") + m_o.EntradaIni + QStringLiteral(" a ") + m_o.EntradaFim;
    m_r.ColHeader1 = cabecalho + QStringLiteral(",000");
    m_r.ColHeader2.clear();
    TSaidaRelatorio& s = m_r.IniciaSaida();

    // The instalment letter is taken by position, index n - 1 for PARCELAn.
    static const QString letras = QStringLiteral("ABCDEFGHIJLM");
    TConsultasNFEntC consultas(m_conexao);
    // The day counts of each payment term, cached by term code across invoices.
    QHash<QString, QStringList> prazos;
    for (m_notas.First(); !m_notas.Eof(); m_notas.Next()) {
        if (m_r.DevePararLinha())
            return;
        const auto nota = [this](const char* c) { return m_notas.FieldByName(QLatin1String(c)).AsString().trimmed(); };
        // The supplier row is fetched once per invoice and serves every FORNECE column.
        TQueryBdeDbExpress& fornece = consultas.Fornecedor(nota("CODFORNEC"));
        QString linha;
        for (TColuna& c : colunas) {
            const QString tabela = c.Tabela.toUpper();
            // The field name is upper-cased and cut to 15 characters; an empty field leaves the
            // column blank.
            const QString campo = c.Campo.left(15).toUpper();
            if (campo.isEmpty())
                continue;
            // A table name not listed leaves no source, so its field is reported as invalid,
            // unless it is an instalment column.
            TQueryBdeDbExpress* fonte = nullptr;
            if (tabela == QLatin1String("NFENTRC")) {
                fonte = &m_notas;
            } else if (tabela == QLatin1String("FORNECE")) {
                fonte = &fornece;
            } else if (tabela == QLatin1String("TRANSPT")) {
                fonte = &consultas.Transportadora(nota("CODTRANSPT"));
            } else if (tabela == QLatin1String("CONDPAG")) {
                fonte = &consultas.CondicaoPagamento(nota("CODPRAZO"));
            } else if (tabela == QLatin1String("FILIAIS")) {
                fonte = &consultas.Filial(nota("CODEMPRESA"));
            }
            QString valor, vencimento;
            static const QRegularExpression parcela(QStringLiteral("^PARCELA([1-9]|1[0-2])$"));
            const auto m = parcela.match(campo);
            if (m.hasMatch()) {
                const int n = m.captured(1).toInt();
                // The term's twelve day counts, read once per term.
                auto it = prazos.constFind(nota("CODPRAZO"));
                if (it == prazos.constEnd())
                    it = prazos.insert(nota("CODPRAZO"), consultas.FDiasPrazo(nota("CODPRAZO")));
                // The term's count for this instalment. A "0" count leaves the column empty. A
                // list shorter than n gives an empty string, which is not "0", so the lookup still
                // runs.
                const QString dias = it->value(n - 1);
                if (dias != QLatin1String("0"))
                    valor = FValorParcela(nota("CODEMPRESA"), nota("CODFORNEC"), nota("NUMERONF"), letras.at(n - 1),
                                          vencimento);
            } else {
                // A field not found in the source shows a message and skips the column. This
                // happens again for every invoice, and the column's space stays blank.
                TField* f = fonte ? fonte->DataSet()->FindField(campo) : nullptr;
                if (!f) {
                    MsgInformacao(QStringLiteral("Campo \"") + campo +
                                  QStringLiteral("\" inválido para a configuração do Relatório.Entre em contato com o "
                                                 "Suporte KIV Informática."));
                    continue;
                }
                // A source without a row for this invoice (no carrier, no
                // term) leaves its column blank.
                switch (fonte->IsEmpty() ? TFieldType::Unknown : f->DataType()) {
                case TFieldType::String:
                case TFieldType::Memo:
                    valor = f->AsString();
                    break;
                case TFieldType::Float:
                case TFieldType::Integer:
                case TFieldType::LargeInt:
                    // Numbers are written with up to 15 significant digits; a null number is left
                    // empty.
                    valor = f->IsNull() ? QString() : QString::number(f->AsFloat(), 'g', 15);
                    break;
                case TFieldType::Date:
                case TFieldType::DateTime:
                    valor = f->IsNull() ? QString() : f->AsDate().toString(QStringLiteral("dd/MM/yyyy"));
                    break;
                default:
                    break;
                }
            }
            // A column marked "S" is printed through its mask and summed, instead of being printed
            // as text.
            if (c.TotalCol == QLatin1String("S")) {
                // A value that is not a plain number (empty, or an amount
                // already formatted) still counts, as 0 when empty.
                const double numero = NumeroDaColuna(valor);
                // The formatted number is placed at the column's start, and its value is added to
                // that column's running total.
                PoeNaColuna(linha, c.inicio, TPrintFast::FFormataNumero(c.Mascara, numero));
                c.total += numero;
            } else {
                // Plain text is cut to 25 characters. An instalment's due date is then written 11
                // characters further in, over whatever part of the value lies there.
                PoeNaColuna(linha, c.inicio, valor.left(25));
                if (!vencimento.isEmpty() && !valor.isEmpty())
                    PoeNaColuna(linha, c.inicio + 11, vencimento);
            }
        }
        // One line per invoice, even when every column came out empty.
        s.Coluna(linha, 0, true);
    }
    // The totals line is printed only when at least one column is marked "S".
    if (temTotais) {
        s.Coluna(QString(m_r.PageWidth, QLatin1Char('-')), 0, true);
        QString linha = QStringLiteral("Totalizacao.: ");
        // Only the totalled columns: a zero under the others would only
        // cover the label.
        for (const TColuna& c : colunas)
            if (c.TotalCol == QLatin1String("S"))
                PoeNaColuna(linha, c.inicio, TPrintFast::FFormataNumero(c.Mascara, c.total));
        s.Coluna(linha, 0, true);
    }
    s.NovaPagina();
    m_r.FinalizaSaida();
}

