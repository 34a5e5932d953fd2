/*
 * Prepares and draws the laser print of a sale order. PPreparaRelatorio opens the order header
 * into PedidoC and then runs its steps in order. The item step fills PedidoAux, net of the
 * exchange order and padded to whole pages. The receivables step fills DocuRecAux plus the
 * due-date, value and number lists. The text step fills Parametros, and the totals step fills the
 * single Temp row and kbmTotais. PDesenha only reads what those steps left behind, so it must
 * follow PPreparaRelatorio on the same object. The helpers in the anonymous namespace turn
 * inactive datasets, empty results and absent fields into empty text or zero instead of failing.
 */
#include "printing/documents/PdvLaser.h"
#include "printing/documents/ConsultasPdvLaser.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/ValorExtenso.h"
#include "printing/documents/TabPdv.h"

#include <QDate>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

namespace {

// Mask for every money and quantity value that Fmt writes into the memory tables.
const QString kMasc = QStringLiteral("###,##0.00");

QString Fmt(double v) { return FFormataValorMascara(kMasc, v); }

// Text of a field on the current row, trimmed; an inactive or empty dataset or an unknown field
// name gives an empty string, so callers can read optional columns without checks.
QString TPdvLaser(TDataSet& d, const char* campo)
{
    if (!d.Active() || d.IsEmpty())
        return QString();
    TField* f = d.FindField(QString::fromLatin1(campo));
    return f ? f->AsString().trimmed() : QString();
}

// Numeric twin of TPdvLaser: an inactive or empty dataset, an unknown field and a null value all
// read as 0.
double NPdvLaser(TDataSet& d, const char* campo)
{
    if (!d.Active() || d.IsEmpty())
        return 0;
    TField* f = d.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Rebuilds the table structure from scratch, so any rows it held are dropped. A negative size
// makes an Integer field and any other size a String field of that length; PAGINA with -1 becomes
// an Integer of size 0.
void CamposPdvLaser(TMemTable& t, const QList<QPair<const char*, int>>& campos)
{
    t.Close();
    t.ClearFields();
    for (const auto& [nome, tamanho] : campos)
        t.AddField(QString::fromLatin1(nome), tamanho < 0 ? TFieldType::Integer : TFieldType::String, std::max(0, tamanho));
    t.Open();
}

// Appends one row holding only the given fields; fields absent from the map are left unset, which
// is how the blank padding rows are written.
void GravaPdvLaser(TMemTable& t, const QMap<QString, QVariant>& valores)
{
    t.Append();
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        t.FieldByName(it.key()).SetValue(it.value());
    t.Post();
}

// Digits laid into a mask of "0"/"9" places; without digits, empty.
QString MascaraPdvLaser(const QString& texto, const QString& mascara)
{
    const QString d = FSoNumeros(texto);
    if (d.isEmpty())
        return QString();
    QString r;
    int k = 0;
    // Each 0, 9 or # place takes the next digit, or a space once the digits run out; digits beyond
    // the places are dropped and other mask characters are copied. For text 12345 and mask
    // 00000-000 the result is 12345- plus three spaces, which trimmed() reduces to 12345-.
    for (QChar c : mascara) {
        if (c == QLatin1Char('0') || c == QLatin1Char('9') || c == QLatin1Char('#'))
            r += k < d.size() ? d[k++] : QLatin1Char(' ');
        else
            r += c;
    }
    return r.trimmed();
}

// Long date of the form 05 de Março de followed by the year: the day is zero-padded to two digits
// and the month is named by FNomeMes. An invalid date, as from an empty order, gives an empty
// string.
QString DataLonga(const QDate& d)
{
    return d.isValid() ? QStringLiteral("%1 de %2 de %3")
                             .arg(d.day(), 2, 10, QLatin1Char('0'))
                             .arg(TFPDVLaser::FNomeMes(QString::number(d.month())))
                             .arg(d.year())
                       : QString();
}

} // namespace

// One process-wide string, created on first use; every caller reads and writes the same instance.
QString& ArquivoPdfLaser()
{
    static QString arquivo;
    return arquivo;
}

QString TFPDVLaser::FNomeMes(const QString& mes)
{
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Text that is not a number reads as 0, so it gives an empty name, as does anything outside 1
    // to 12; 3 gives Março.
    const int m = mes.trimmed().toInt();
    return m >= 1 && m <= 12 ? QString::fromUtf8(nomes[m - 1]) : QString();
}

// Only PedidoC is bound to the connection here; the step queries are opened through
// TConsultasPdvLaser built with the same connection, and the memory tables need none.
TFPDVLaser::TFPDVLaser(TConexao* conexao) : m_conexao(conexao) { PedidoC.SetConnection(conexao); }

TFPDVLaser::~TFPDVLaser() = default;

void TFPDVLaser::PPreparaRelatorio(const QString& CodEmpresa, const QString& CodPedido, const QString& TipoPedido,
                                   const QString& CodCliente)
{
    // Clearing first keeps the parameters of a previously prepared order from surviving into this
    // one.
    Parametros.clear();
    // The header must be open before every later step, since each one reads PedidoC.
    PAbrePedido(CodEmpresa, CodPedido, TipoPedido, CodCliente);
    // The client used by the receivables, texts and totals comes from the opened order row, not
    // from CodCliente.
    const QString cliente = TPdvLaser(PedidoC, "CODCLIENTE");
    TQuery itens;
    const TSomasLaser somas = PPreparaItens(CodEmpresa, CodPedido, TipoPedido, itens);
    const TReceberLaser receber = PPreparaReceber(CodEmpresa, CodPedido, cliente);
    // The words of the order total, for every order (cash orders too).
    const QString extenso = FValorExtenso(NPdvLaser(PedidoC, "TOTALPEDIDO"));
    // The item count passed on is that of the order's own item rows, so exchange lines and padding
    // rows added to PedidoAux are not counted.
    PPreparaTextos(CodEmpresa, CodPedido, TipoPedido, cliente, receber, int(itens.RecordCount()));
    PPreparaTotais(CodEmpresa, CodPedido, TipoPedido, cliente, somas, extenso);
}

// A fresh query helper for each call, bound to the same connection.
TConsultasPdvLaser TFPDVLaser::Consultas() const { return TConsultasPdvLaser(m_conexao); }

void TFPDVLaser::PAbrePedido(const QString& CodEmpresa, const QString& CodPedido, const QString& TipoPedido, const QString& CodCliente)
{
    Consultas().AbrePedido(PedidoC, CodEmpresa, CodPedido, TipoPedido, CodCliente);
}

TFPDVLaser::TSomasLaser TFPDVLaser::PPreparaItens(const QString& CodEmpresa, const QString& CodPedido, const QString& TipoPedido, TQuery& itens)
{
    // Items: one line per PEDIDOI row.
    Consultas().AbreItens(itens, CodEmpresa, CodPedido, TipoPedido);
    TQuery troca;
    const QString pedidoTroca = TPdvLaser(PedidoC, "CODPEDIDOTROCA");
    // Without an exchange order, the fixed code ZZZZZZZZ is queried instead of an empty code; the
    // loop below then sums whatever rows come back.
    Consultas().AbreItens(troca, CodEmpresa, pedidoTroca.isEmpty() ? QStringLiteral("ZZZZZZZZ") : pedidoTroca, TipoPedido);
    // Per product, the quantity and total of the exchange order summed over its rows; these are
    // later taken off the matching item lines.
    QMap<QString, QPair<double, double>> trocados; // product -> quantity, total
    for (troca.First(); !troca.Eof(); troca.Next()) {
        auto& t = trocados[TPdvLaser(troca, "CODPROD")];
        t.first += NPdvLaser(troca, "QUANTIDADE");
        t.second += NPdvLaser(troca, "TOTAL");
    }
    // PedidoAux receives every printed line; PedidoAux1 only gets the shorter structure and no
    // rows in this step.
    CamposPdvLaser(PedidoAux, {{"PAGINA", -1}, {"CODPROD", 6}, {"DESCRICAO", 50}, {"QUANTIDADE", 20}, {"UNIDADESAIDA", 5},
                       {"PRECOUNIT", 20}, {"TOTAL", 20}, {"DescPerc", 20}, {"Desconto", 20}, {"MarcaTroca", 6},
                       {"TipoProduto", 1}, {"subgrupo", 20}, {"Fornecedor", 20}, {"Referencia", 30}, {"DescricaoGrade", 50},
                       {"DESCRICAO2", 20}});
    CamposPdvLaser(PedidoAux1, {{"PAGINA", -1}, {"CODPROD", 6}, {"DESCRICAO", 50}, {"QUANTIDADE", 20}, {"UNIDADESAIDA", 5},
                        {"PRECOUNIT", 20}, {"TOTAL", 20}, {"DescPerc", 20}, {"Desconto", 20}, {"MarcaTroca", 6}});
    TSomasLaser somas;
    int linhas = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        double qtd = NPdvLaser(itens, "QUANTIDADE"), total = NPdvLaser(itens, "TOTAL");
        const QString prod = TPdvLaser(itens, "CODPROD");
        // Net line: an item with quantity 3 and total 30 and an exchange of 1 unit for 10 of the
        // same product prints as 2 and 20.
        if (trocados.contains(prod)) {
            qtd -= trocados.value(prod).first;
            total -= trocados.value(prod).second;
        }
        // The subtotal uses the gross quantity times unit price, not the net line, so exchanged
        // goods still count here.
        somas.SubTotal += NPdvLaser(itens, "QUANTIDADE") * NPdvLaser(itens, "PRECOUNIT");
        somas.Peso += NPdvLaser(itens, "PESO");
        (TPdvLaser(itens, "TIPOPRODUTO") == QLatin1String("P") ? somas.Produtos : somas.Servicos) += total;
        GravaPdvLaser(PedidoAux, {{QStringLiteral("PAGINA"), 1},
                          {QStringLiteral("CODPROD"), prod},
                          {QStringLiteral("Referencia"), TPdvLaser(itens, "REFERENCIA")},
                          {QStringLiteral("DescricaoGrade"), TPdvLaser(itens, "DESCRICAOGRADE")},
                          {QStringLiteral("DESCRICAO"), TPdvLaser(itens, "DESCRICAO").left(50)},
                          {QStringLiteral("UNIDADESAIDA"), TPdvLaser(itens, "UNIDADESAIDA").left(5)},
                          {QStringLiteral("TipoProduto"), TPdvLaser(itens, "TIPOPRODUTO")},
                          {QStringLiteral("subgrupo"), TPdvLaser(itens, "SUBGRUPO").left(20)},
                          {QStringLiteral("Fornecedor"), TPdvLaser(itens, "FORNECEDOR").left(20)},
                          {QStringLiteral("DESCRICAO2"), TPdvLaser(itens, "DESCRICAO2").left(20)},
                          {QStringLiteral("QUANTIDADE"), Fmt(qtd)},
                          {QStringLiteral("PRECOUNIT"), Fmt(NPdvLaser(itens, "PRECOUNIT"))},
                          {QStringLiteral("TOTAL"), Fmt(total)},
                          {QStringLiteral("MarcaTroca"), QString()}});
        ++linhas;
    }
    // Exchange rows follow the items, with a leading asterisk on the description and (*) in
    // MarcaTroca, and their weight is taken off the total weight.
    for (troca.First(); !troca.Eof(); troca.Next()) {
        somas.Peso -= NPdvLaser(troca, "PESO");
        GravaPdvLaser(PedidoAux, {{QStringLiteral("PAGINA"), 1},
                          {QStringLiteral("CODPROD"), TPdvLaser(troca, "CODPROD")},
                          {QStringLiteral("DESCRICAO"), (QStringLiteral("* ") + TPdvLaser(troca, "DESCRICAO")).left(50)},
                          {QStringLiteral("QUANTIDADE"), Fmt(NPdvLaser(troca, "QUANTIDADE"))},
                          {QStringLiteral("PRECOUNIT"), Fmt(NPdvLaser(troca, "PRECOUNIT"))},
                          {QStringLiteral("TOTAL"), Fmt(NPdvLaser(troca, "TOTAL"))},
                          {QStringLiteral("UNIDADESAIDA"), TPdvLaser(troca, "UNIDADESAIDA").left(5)},
                          {QStringLiteral("TipoProduto"), TPdvLaser(troca, "TIPOPRODUTO")},
                          {QStringLiteral("MarcaTroca"), QStringLiteral("(*)")}});
        ++linhas;
    }
    TQuery tab;
    Consultas().AbreItensPorPagina(tab);
    // Rows per page come from the configuration query; an empty result or a zero gives no padding.
    const int porPagina = int(NPdvLaser(tab, "TAMANHO"));
    // Blank rows are appended until the line count is a whole number of pages: 7 lines at 5 per
    // page get 3 blank rows, ending at 10.
    if (porPagina > 0)
        while (linhas % porPagina != 0) {
            GravaPdvLaser(PedidoAux, {{QStringLiteral("PAGINA"), 1}});
            ++linhas;
        }
    somas.Linhas = linhas;
    return somas;
}

TFPDVLaser::TReceberLaser TFPDVLaser::PPreparaReceber(const QString& CodEmpresa, const QString& CodPedido,
                                                      const QString& cliente)
{
    // Receivables.
    CamposPdvLaser(DocuRecAux, {{"Observacao1", 100}, {"TotalPedido", 20}, {"CodDocto", 20}, {"Dt_Vencimento", 50},
                        {"ValorDocto", 20}, {"Dt_Emissao", 20}, {"Endereco", 60}, {"Cgc", 20}, {"NomeEmpresa", 60},
                        {"VencimentoExt", 50}});
    const double totalPedido = NPdvLaser(PedidoC, "TOTALPEDIDO");
    const QDate dataPedido = PedidoC.Active() && !PedidoC.IsEmpty() ? PedidoC.FieldByName(QStringLiteral("DATAPEDIDO")).AsDate()
                                                                    : QDate();
    // This first row carries only the observation and the total; it stays when there are no
    // documents and is removed by EmptyTable otherwise.
    GravaPdvLaser(DocuRecAux, {{QStringLiteral("Observacao1"), TPdvLaser(PedidoC, "OBSERVACAO1").left(100)},
                       {QStringLiteral("TotalPedido"), Fmt(totalPedido)}});
    TQuery docs;
    // The receivables are looked up by company, by client and by the order code prefixed with 55.
    Consultas().AbreDocumentos(docs, CodEmpresa, cliente, QStringLiteral("55") + CodPedido);
    TReceberLaser r;
    r.SemDocumentos = docs.IsEmpty();
    const QString masc18 = QStringLiteral("###,###,###,##0.00");
    // Without documents the whole order is one instalment due on the order date and numbered with
    // the order code; its value has no R$ prefix, unlike the document values below.
    if (docs.IsEmpty()) {
        r.Venc << dataPedido.toString(QStringLiteral("dd/MM/yyyy"));
        r.Valores << FFormataValorMascara(masc18, totalPedido).trimmed();
        r.Numeros << CodPedido;
        r.Parcelas = 1;
        r.VencNp = dataPedido;
        r.TotalNp = totalPedido;
    } else {
        DocuRecAux.EmptyTable();
        for (docs.First(); !docs.Eof(); docs.Next()) {
            const QDate v = docs.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate();
            const QDate e = docs.FieldByName(QStringLiteral("DT_EMISSAO")).AsDate();
            const double valor = NPdvLaser(docs, "VALORDOCTO");
            GravaPdvLaser(DocuRecAux, {{QStringLiteral("Observacao1"), TPdvLaser(PedidoC, "OBSERVACAO1").left(100)},
                               {QStringLiteral("TotalPedido"), Fmt(totalPedido)},
                               {QStringLiteral("CodDocto"), TPdvLaser(docs, "CODDOCTO")},
                               {QStringLiteral("VencimentoExt"), DataLonga(v)},
                               {QStringLiteral("ValorDocto"), Fmt(valor)},
                               {QStringLiteral("Dt_Emissao"), e.toString(QStringLiteral("dd/MM/yyyy"))},
                               {QStringLiteral("Dt_Vencimento"), v.toString(QStringLiteral("dd/MM/yyyy"))},
                               {QStringLiteral("NomeEmpresa"), TPdvLaser(PedidoC, "NOMECLIENTE").left(60)},
                               {QStringLiteral("Endereco"), TPdvLaser(PedidoC, "ENDERECO").left(60)},
                               {QStringLiteral("Cgc"), TPdvLaser(PedidoC, "CGCCPF").left(20)}});
            r.Venc << v.toString(QStringLiteral("dd/MM/yyyy"));
            r.Valores << QStringLiteral("R$ ") + FFormataValorMascara(masc18, valor).trimmed();
            r.Numeros << TPdvLaser(docs, "CODDOCTO");
            ++r.Parcelas;
            // Only documents issued before their due date enter TotalNp; one due on its issue day
            // is left out.
            if (e < v)
                r.TotalNp += valor;
            // VencNp ends as the due date of the last document in query order.
            r.VencNp = v;
        }
    }
    return r;
}

void TFPDVLaser::PPreparaTextos(const QString& CodEmpresa, const QString& CodPedido, const QString& TipoPedido, const QString& cliente,
                                const TReceberLaser& r, int quantidadeItens)
{
    const double totalPedido = NPdvLaser(PedidoC, "TOTALPEDIDO");
    const QString masc18 = QStringLiteral("###,###,###,##0.00");
    // Texts.
    TQuery filial;
    // The company data comes from the logged-in company, not from CodEmpresa.
    Consultas().AbreFilial(filial, LoginContext().CodEmpresa);
    // The contract header is one long line of prose built from client and company fields; PDesenha
    // wraps it to the page width.
    const QString cabecalho =
        QStringLiteral("CONTRATO QUE FAZEM ENTRE SI, DE UM LADO ") + TPdvLaser(PedidoC, "NOMECLIENTE") + QStringLiteral(" SITUADO A ") +
        TPdvLaser(PedidoC, "ENDERECO") + QStringLiteral(", ") + TPdvLaser(PedidoC, "BAIRRO") + QStringLiteral(" - ") + TPdvLaser(PedidoC, "NOMECIDADECLI") +
        QStringLiteral(" - DORAVANTE DENOMINADO CONTRATANTE, E DE OUTRO A ") + TPdvLaser(filial, "NOMEEMPRESA") +
        QStringLiteral(", CNPJ ") + TPdvLaser(filial, "CGC") + QStringLiteral(", SITUADA A ") + TPdvLaser(filial, "ENDERECO") +
        QStringLiteral(", ") + TPdvLaser(filial, "BAIRRO") + QStringLiteral(" - ") + TPdvLaser(filial, "NOMECIDADE") +
        QStringLiteral(", DORAVANTE DENOMINADA CONTRATADA, PARA A PRESTAÇÃO ") + QStringLiteral("DOS SERVIÇOS ABAIXO DESCRITOS.");
    const QDate entrega = PedidoC.Active() && !PedidoC.IsEmpty() ? PedidoC.FieldByName(QStringLiteral("DATAENTREGA")).AsDate()
                                                                 : QDate();
    // Paragraphs are separated by carriage returns, which bloco in PDesenha splits on before
    // wrapping.
    const QString garantias =
        QStringLiteral("1. A obra civil tem garantia prevista pelo Código Civil.\r2. Defeitos de materiais, assim como desgaste "
                       "dos mesmos não estão cobertos por nossa garantia.\r3. Serviços extras, combinados entre o cliente e "
                       "nossos funcionários, não estarão cobertos pela garantia da ") +
        TPdvLaser(filial, "NOMEEMPRESA") + QStringLiteral(" e irão gerar uma sobre taxa. ") +
        QStringLiteral("A nossa empresa só se responsabiliza por serviços descritos em contrato.") + QStringLiteral("\r") +
        QStringLiteral("4. Término da obra: previsto para ") + entrega.toString(QStringLiteral("dd/MM/yyyy")) +
        QStringLiteral(", salvo de chuva.");

    // Parameters.
    TQuery paracad;
    Consultas().AbreMascaraTelefone(paracad);
    TQuery validade;
    Consultas().AbreValidade(validade, CodPedido, TipoPedido, CodEmpresa, cliente);
    // DataMovimento is parsed as dd/MM/yyyy; text in any other form gives an invalid date and so
    // an empty date part in CidadeData.
    const QDate movimento = QDate::fromString(LoginContext().DataMovimento, QStringLiteral("dd/MM/yyyy"));
    // The forum clause is numbered 3 without documents and 4 with them.
    Parametros[QStringLiteral("pForo")] = r.SemDocumentos ? QStringLiteral("3. FORO") : QStringLiteral("4. FORO");
    // The three lists are joined with line breaks and split again by PDesenha, which prints them
    // index by index.
    Parametros[QStringLiteral("DtVenc")] = r.Venc.join(QLatin1Char('\n'));
    Parametros[QStringLiteral("VlrParc")] = r.Valores.join(QLatin1Char('\n'));
    Parametros[QStringLiteral("NroDocto")] = r.Numeros.join(QLatin1Char('\n'));
    Parametros[QStringLiteral("DtVencNp")] = DataLonga(r.VencNp);
    Parametros[QStringLiteral("TotalNp")] = FFormataValorMascara(masc18, r.TotalNp).trimmed();
    Parametros[QStringLiteral("VlrExtensoNp")] = FValorExtenso(r.TotalNp);
    Parametros[QStringLiteral("CountPedidoI")] = QString::number(quantidadeItens);
    Parametros[QStringLiteral("VlrEntrada")] = FFormataValorMascara(QStringLiteral("###,###,###0.00"), NPdvLaser(PedidoC, "VLRDINHEIRO")).trimmed();
    Parametros[QStringLiteral("CpfMascara")] = MascaraPdvLaser(TPdvLaser(PedidoC, "CGCCPF"), QStringLiteral("000.000.000-00"));
    // Only the part of MASCARATELEFONE before the first semicolon is used as the phone mask; an
    // empty phone gives an empty text.
    Parametros[QStringLiteral("TelMascara")] =
        TPdvLaser(PedidoC, "FONE").isEmpty() ? QString() : MascaraPdvLaser(TPdvLaser(PedidoC, "FONE"), TPdvLaser(paracad, "MASCARATELEFONE").section(QLatin1Char(';'), 0, 0));
    Parametros[QStringLiteral("CepMascara")] = MascaraPdvLaser(TPdvLaser(PedidoC, "CEP"), QStringLiteral("00000-000"));
    // 1 VEZ for a single instalment, otherwise for example 3 VEZES.
    Parametros[QStringLiteral("NumParcela")] = QString::number(r.Parcelas) + (r.Parcelas > 1 ? QStringLiteral(" VEZES") : QStringLiteral(" VEZ"));
    Parametros[QStringLiteral("CabecalhoContrato")] = cabecalho;
    Parametros[QStringLiteral("TextoGarantias")] = garantias;
    Parametros[QStringLiteral("CgcComMascara")] = MascaraPdvLaser(TPdvLaser(filial, "CGC"), QStringLiteral("99.999.999/9999-99"));
    // The first field of the first validity row, or empty when the query finds no row.
    Parametros[QStringLiteral("pDataValidade")] =
        validade.IsEmpty() ? QString() : validade.Fields(0).AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    Parametros[QStringLiteral("CidadeData")] = TPdvLaser(filial, "NOMECIDADE") + QStringLiteral(", ") + DataLonga(movimento);
    // Points are the order total with the cents dropped: 123.99 gives 123.
    Parametros[QStringLiteral("TotalPontos")] = QString::number(qint64(std::trunc(totalPedido)));
}

void TFPDVLaser::PPreparaTotais(const QString& CodEmpresa, const QString& CodPedido, const QString& TipoPedido, const QString& cliente,
                                const TSomasLaser& somas, const QString& extenso)
{
    const double totalPedido = NPdvLaser(PedidoC, "TOTALPEDIDO");
    // Cash net of the change paid out.
    double trocoPago = 0;
    // Only when change was given: the change minus the amount read by AbreCreditoTroco (a null
    // counts as 0) is the change paid out. With change 10 and an amount of 4, 6 is taken off the
    // cash amount.
    if (NPdvLaser(PedidoC, "VLRTROCO") > 0) {
        TQuery credito;
        Consultas().AbreCreditoTroco(credito, CodEmpresa, TipoPedido, CodPedido, cliente);
        trocoPago = NPdvLaser(PedidoC, "VLRTROCO") - (credito.Fields(0).IsNull() ? 0 : credito.Fields(0).AsFloat());
    }
    // The Temp row; the discounts come from the order header.
    CamposPdvLaser(Temp, {{"Valor", 150},        {"DescPerc", 20},       {"Desconto", 20},      {"SubTotal", 20},
                  {"DescontoTotal", 20}, {"TotalPedido", 20},    {"TotalPeso", 20},     {"Extenso1", 120},
                  {"Extenso2", 120},     {"ClienteStatus", 100}, {"MarcaFaturamento", 20}, {"Reimpressao", 30},
                  {"TotalFinal", 20},    {"Acrescimo", 20},      {"SubTotalTroca", 20}, {"CreditoTroco", 20},
                  {"VlrTotDinheiro", 150}});
    const double descVlr = NPdvLaser(PedidoC, "DESCONTOVLR"), descPerc = NPdvLaser(PedidoC, "DESCONTOPERC");
    // Value discount plus the percentage of the gross subtotal: a value of 5 and 10 percent of a
    // subtotal of 200 give 25.
    const double desconto = descVlr + descPerc * somas.SubTotal / 100;
    const double descontoTroca = NPdvLaser(PedidoC, "DESCONTOTROCA");
    // The final total adds freight and takes off the exchange discount; when it is not positive
    // the row shows 0,00.
    const double final = totalPedido - descontoTroca + NPdvLaser(PedidoC, "FRETE");
    // The amount in words is broken into lines; the first becomes Extenso1, and the non-empty rest
    // are joined with spaces into Extenso2, cut to 120 characters.
    const QStringList linhasExtenso = FQuebraExtenso(extenso, 42, 20);
    QString extenso2;
    for (int i = 1; i < linhasExtenso.size(); ++i)
        if (!linhasExtenso[i].isEmpty())
            extenso2 += linhasExtenso[i] + QLatin1Char(' ');
    // Times already printed: 1 gives 2ª VIA, and 0 gives no mark.
    const int vezes = int(NPdvLaser(PedidoC, "VEZESIMPRESSO"));
    // With a value discount the percentage is recomputed from the total discount (25 over 200
    // gives 12.5); otherwise the stored percentage is shown. DescontoTotal is the rounded gross
    // subtotal plus surcharge minus the rounded order total.
    GravaPdvLaser(Temp, {{QStringLiteral("VlrTotDinheiro"), Fmt(NPdvLaser(PedidoC, "VLRDINHEIRO") - trocoPago)},
                 {QStringLiteral("Valor"), extenso.left(150)},
                 {QStringLiteral("Desconto"), Fmt(desconto)},
                 {QStringLiteral("DescPerc"), Fmt(somas.SubTotal != 0 && descVlr != 0 ? desconto * 100 / somas.SubTotal : descPerc)},
                 {QStringLiteral("SubTotal"), Fmt(somas.SubTotal)},
                 {QStringLiteral("SubTotalTroca"), Fmt(descontoTroca)},
                 {QStringLiteral("DescontoTotal"),
                  Fmt(ArredondaCasas(2, NPdvLaser(PedidoC, "VLRACRESCIMO") + somas.SubTotal) - ArredondaCasas(2, totalPedido))},
                 {QStringLiteral("Acrescimo"), Fmt(NPdvLaser(PedidoC, "VLRACRESCIMO"))},
                 {QStringLiteral("TotalPedido"), Fmt(std::fabs(totalPedido - descontoTroca))},
                 {QStringLiteral("TotalFinal"), final > 0 ? Fmt(final) : QStringLiteral("0,00")},
                 {QStringLiteral("CreditoTroco"), Fmt(NPdvLaser(PedidoC, "VLRTROCO"))},
                 {QStringLiteral("TotalPeso"), Fmt(somas.Peso)},
                 {QStringLiteral("ClienteStatus"),
                  (cliente + QStringLiteral(" - ") + TPdvLaser(PedidoC, "CODCLASCLI") + QStringLiteral(" - ") + TPdvLaser(PedidoC, "NOMECLIENTE")).left(100)},
                 {QStringLiteral("MarcaFaturamento"),
                  TPdvLaser(PedidoC, "FATURADOTXT") != QLatin1String("Faturado") ? QStringLiteral("(NÃO FATURADO)") : QString()},
                 {QStringLiteral("Reimpressao"), vezes > 0 ? QStringLiteral("%1ª VIA").arg(vezes + 1) : QString()},
                 {QStringLiteral("Extenso1"), linhasExtenso.value(0)},
                 {QStringLiteral("Extenso2"), extenso2.left(120)}});
    // kbmTotais holds one row, and freight counts towards services.
    CamposPdvLaser(kbmTotais, {{"totalProdutos", 20}, {"totalServicos", 20}});
    GravaPdvLaser(kbmTotais, {{QStringLiteral("totalProdutos"), Fmt(ArredondaCasas(4, somas.Produtos))},
                      {QStringLiteral("totalServicos"), Fmt(ArredondaCasas(4, somas.Servicos + NPdvLaser(PedidoC, "FRETE")))}});
    // kbmFormaPgto and kbmDados are given their structure only and no rows.
    CamposPdvLaser(kbmFormaPgto, {{"FormaPgto", 100}});
    CamposPdvLaser(kbmDados, {{"Empresa", 100}});
}

void TFPDVLaser::PDesenha(QPagedPaintDevice& pagina, int modelo)
{
    QPainter p(&pagina);
    // The drawing area is the viewport less 40 units on each side.
    const QRect area = p.viewport().adjusted(40, 40, -40, -40);
    // A monospaced font lets columns be placed as multiples of the width of the digit 0.
    QFont fonte(QStringLiteral("DejaVu Sans Mono"));
    fonte.setPointSize(9);
    p.setFont(fonte);
    const int alt = p.fontMetrics().height();
    int y = area.top() + alt;
    // Draws at the current baseline without moving it, so several calls before proxima share one
    // line as columns; x counts character widths. When the baseline has passed the last full line,
    // a new page starts and drawing resumes at the top.
    auto linha = [&](const QString& texto, int x = 0) {
        if (y > area.bottom() - alt) {
            pagina.newPage();
            y = area.top() + alt;
        }
        p.drawText(area.left() + x * p.fontMetrics().horizontalAdvance(QLatin1Char('0')), y, texto);
    };
    auto proxima = [&] { y += alt; };
    // Splits on carriage returns, wraps each paragraph with FQuebraExtenso at 100 characters and
    // prints the non-empty lines one below the other.
    auto bloco = [&](const QString& texto) {
        for (const QString& l : texto.split(QLatin1Char('\r')))
            for (const QString& w : FQuebraExtenso(l, 100, 10))
                if (!w.isEmpty()) {
                    linha(w);
                    proxima();
                }
    };
    // Temp has a single row; moving to it makes its fields readable below.
    Temp.First();
    // Any modelo other than 1 gets the contract title, but the contract header and guarantee texts
    // are drawn only for 2.
    linha(modelo == 1 ? QStringLiteral("ORÇAMENTO") : QStringLiteral("CONTRATO DE PRESTAÇÃO DE SERVIÇOS"));
    linha(TPdvLaser(Temp, "Reimpressao"), 70);
    proxima();
    // The date is read from the field directly rather than through TPdvLaser, so the IsEmpty check
    // guards that read.
    linha(QStringLiteral("Pedido: ") + TPdvLaser(PedidoC, "CODPEDIDOTXT") + QStringLiteral("   Data: ") +
          (PedidoC.IsEmpty() ? QString() : PedidoC.FieldByName(QStringLiteral("DATAPEDIDO")).AsDate().toString(QStringLiteral("dd/MM/yyyy"))) +
          QStringLiteral("   ") + TPdvLaser(Temp, "MarcaFaturamento"));
    proxima();
    linha(QStringLiteral("Cliente: ") + TPdvLaser(PedidoC, "CLIENTE"));
    proxima();
    linha(QStringLiteral("Endereço: ") + TPdvLaser(PedidoC, "ENDERECO") + QStringLiteral(" - ") + TPdvLaser(PedidoC, "BAIRRO") +
          QStringLiteral(" - ") + TPdvLaser(PedidoC, "NOMECIDADECLI"));
    proxima();
    linha(QStringLiteral("CPF/CNPJ: ") + TPdvLaser(PedidoC, "CGCCPF") + QStringLiteral("   Vendedor: ") + TPdvLaser(PedidoC, "VENDEDOR"));
    proxima();
    if (modelo == 2) {
        proxima();
        bloco(Parametros.value(QStringLiteral("CabecalhoContrato")));
    }
    proxima();
    linha(QStringLiteral("Código"));
    linha(QStringLiteral("Descrição"), 8);
    linha(QStringLiteral("Qtde"), 60);
    linha(QStringLiteral("Unitário"), 72);
    linha(QStringLiteral("Total"), 86);
    proxima();
    // One line per PedidoAux row; padding rows come out as blank lines.
    for (PedidoAux.First(); !PedidoAux.Eof(); PedidoAux.Next()) {
        linha(TPdvLaser(PedidoAux, "CODPROD"));
        linha(TPdvLaser(PedidoAux, "DESCRICAO") + QLatin1Char(' ') + TPdvLaser(PedidoAux, "MarcaTroca"), 8);
        linha(PedidoAux.FieldByName(QStringLiteral("QUANTIDADE")).AsString(), 56);
        linha(PedidoAux.FieldByName(QStringLiteral("PRECOUNIT")).AsString(), 68);
        linha(PedidoAux.FieldByName(QStringLiteral("TOTAL")).AsString(), 82);
        proxima();
    }
    proxima();
    linha(QStringLiteral("Subtotal: ") + TPdvLaser(Temp, "SubTotal") + QStringLiteral("   Desconto: ") + TPdvLaser(Temp, "Desconto") +
          QStringLiteral("   Total: ") + TPdvLaser(Temp, "TotalPedido"));
    proxima();
    linha(TPdvLaser(Temp, "Extenso1"));
    proxima();
    linha(TPdvLaser(Temp, "Extenso2"));
    proxima();
    proxima();
    linha(QStringLiteral("Pagamento em ") + Parametros.value(QStringLiteral("NumParcela")));
    proxima();
    // These are the lists built in PPreparaTextos, split back; value() gives empty text wherever a
    // list is shorter than the due dates.
    const QStringList v = Parametros.value(QStringLiteral("DtVenc")).split(QLatin1Char('\n'));
    const QStringList r = Parametros.value(QStringLiteral("VlrParc")).split(QLatin1Char('\n'));
    const QStringList d = Parametros.value(QStringLiteral("NroDocto")).split(QLatin1Char('\n'));
    for (int i = 0; i < v.size(); ++i) {
        linha(d.value(i));
        linha(v.value(i), 24);
        linha(r.value(i), 40);
        proxima();
    }
    // The quote prints its validity only when one was found.
    if (modelo == 1 && !Parametros.value(QStringLiteral("pDataValidade")).isEmpty()) {
        proxima();
        linha(QStringLiteral("Validade do orçamento: ") + Parametros.value(QStringLiteral("pDataValidade")));
        proxima();
    }
    if (modelo == 2) {
        proxima();
        bloco(Parametros.value(QStringLiteral("TextoGarantias")));
        linha(Parametros.value(QStringLiteral("pForo")));
        proxima();
    }
    proxima();
    // The place and date line closes both layouts.
    linha(Parametros.value(QStringLiteral("CidadeData")));
}
