/*
 * Draws an order's carnê on a millimetre canvas: a header page with the seller, the instalment
 * table, the customer and the total in words, then receipts three to a page. PPrepara opens the
 * receivables (DocuRec), the order, the first receivable's customer and the company, and fills the
 * one-row table Temp; PDesenha reads those datasets and Temp. PImprimeCarne runs PPrepara, then
 * picks the output: a PDF when ArquivoPdfCarne holds a path, a direct preview when ParaPDV names a
 * report project, or else the destination dialog. PPreencheKbmDocuRec fills a per-receivable table
 * with interest computed without grace days.
 */
#include "printing/documents/ImprimirCarne.h"

#include "core/FuncoesData.h"
#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ValorExtenso.h"
#include "printing/Canvas.h"
#include "printing/TelaImp.h"
#include "printing/documents/TabPdv.h"

#include <QPrinter>

namespace {

// Returns the trimmed text, or empty when the dataset is closed, has no current row or lacks the
// column.
QString T(TDataSet& d, const char* campo)
{
    if (!d.Active() || d.IsEmpty())
        return QString();
    TField* f = d.FindField(QString::fromLatin1(campo));
    return f ? f->AsString().trimmed() : QString();
}

// Returns zero in the same cases as T, and also for a null value.
double N(TDataSet& d, const char* campo)
{
    if (!d.Active() || d.IsEmpty())
        return 0;
    TField* f = d.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Returns an invalid QDate in the same cases, which formats to an empty string.
QDate D(TDataSet& d, const char* campo)
{
    if (!d.Active() || d.IsEmpty())
        return QDate();
    TField* f = d.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsDate() : QDate();
}

// Formats money with the R$ prefix, thousands grouping and two decimals; spaces left by the mask
// are trimmed.
QString Dinheiro(double v) { return QStringLiteral("R$ ") + FFormataValorMascara(QStringLiteral("###,###,##0.00"), v).trimmed(); }

// The letters A to Z in lower case; accented letters stay as they are.
QString Minusculas(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return r;
}

QString DataVenc2(const QDate& d)
{
    // Joins the day, the month name from FNomeMes and the four-digit year with " de ", keeping the
    // extra spaces the layout uses.
    return d.toString(QStringLiteral("dd")) + QStringLiteral("  de ") + FNomeMes(d.month()) + QStringLiteral("  de  ") +
           d.toString(QStringLiteral("yyyy"));
}

// The grace days are set aside for one computation and always put back.
class TSemCarencia
{
public:
    TSemCarencia() : m_carencia(ParamJuros().CarenciaJuros) { ParamJuros().CarenciaJuros = 0; }
    ~TSemCarencia() { ParamJuros().CarenciaJuros = m_carencia; }
    // Copying is deleted so the saved grace days are put back exactly once.
    TSemCarencia(const TSemCarencia&) = delete;
    TSemCarencia& operator=(const TSemCarencia&) = delete;

private:
    double m_carencia;
};

} // namespace

// Holds one process-wide path. When it is not empty, PImprimeCarne writes the PDF there without
// any dialog, and nothing here clears it, so every later carnê goes there too.
QString& ArquivoPdfCarne()
{
    static QString arquivo;
    return arquivo;
}

// Connects the four queries, loads the interest parameters and defines the two in-memory tables.
// KbmDocuRec is opened here; Temp is opened only in PPrepara.
TFImprimirCarne::TFImprimirCarne(TConexao* conexao) : m_conexao(conexao)
{
    for (TQuery* q : {&DocuRec, &PedidoC, &Cliente, &Filiais})
        q->SetConnection(conexao);
    PCarregaParamJuros(conexao);
    KbmDocuRec.AddField(QStringLiteral("NumDocto"), TFieldType::String, 20);
    KbmDocuRec.AddField(QStringLiteral("Vencimento"), TFieldType::Date);
    KbmDocuRec.AddField(QStringLiteral("ValorDocto"), TFieldType::Float);
    KbmDocuRec.AddField(QStringLiteral("ValorJuros"), TFieldType::Float);
    KbmDocuRec.AddField(QStringLiteral("CodCliente"), TFieldType::String, 20);
    KbmDocuRec.AddField(QStringLiteral("Ordem"), TFieldType::Integer);
    KbmDocuRec.AddField(QStringLiteral("NumDocOrig"), TFieldType::String, 12);
    KbmDocuRec.AddField(QStringLiteral("VlrExtenso"), TFieldType::String, 208);
    for (const char* c : {"DataVenc1", "DataVenc2", "DataAtual", "Endereco"})
        KbmDocuRec.AddField(QString::fromLatin1(c), TFieldType::String, 100);
    KbmDocuRec.Open();
    Temp.AddField(QStringLiteral("Extenso1"), TFieldType::String, 120);
    Temp.AddField(QStringLiteral("Extenso2"), TFieldType::String, 120);
    Temp.AddField(QStringLiteral("Vencimento"), TFieldType::String, 160);
    Temp.AddField(QStringLiteral("Valor"), TFieldType::String, 208);
    Temp.AddField(QStringLiteral("TotalPedido"), TFieldType::Float);
    Temp.AddField(QStringLiteral("CampoLivre1"), TFieldType::String, 60);
    Temp.AddField(QStringLiteral("DataVenc1"), TFieldType::String, 80);
    Temp.AddField(QStringLiteral("DataVenc2"), TFieldType::String, 80);
    Temp.AddField(QStringLiteral("DataAtual"), TFieldType::String, 30);
}

TFImprimirCarne::~TFImprimirCarne() = default;

// Computes the daily fine as value × TaxaJuros / 100 / 30, with two decimals and a comma mark.
// Example: 300 with TaxaJuros 3 gives "0,30". TaxaJuros is read by PPrepara, which must run first.
QString TFImprimirCarne::FTextoMulta(double valorDocto) const
{
    return QStringLiteral("Após o Vencimento multa de R$ ") +
           QString::number(valorDocto * TaxaJuros / 100 / 30, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Loads everything PDesenha reads for one order. It returns false, with only DocuRec reopened,
// when the order has no receivables.
bool TFImprimirCarne::PPrepara(const QString& empresa, const QString& tipoPedido, const QString& pedido)
{
    DocuRec.Close();
    DocuRec.SQL().SetText(QStringLiteral("Select DocuRec.*, Cliente.Nome as NomeCliente From DocuRec Left Join Cliente On "
                                         "Cliente.CodCliente = DocuRec.CodCliente Where DocuRec.CodEmpresa = :PCODEMPRESA "
                                         "And DocuRec.NumDocOrig = :PNUMDOCORIG Order By DocuRec.Dt_Vencimento"));
    DocuRec.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(empresa);
    DocuRec.ParamByName(QStringLiteral("PNUMDOCORIG")).SetAsString(tipoPedido + pedido);
    DocuRec.Open();
    if (DocuRec.IsEmpty())
        return false;
    double total = 0;
    int n = 0;
    QString vencimentos, valores;
    QDate ultimo;
    // Sums all receivables but lists only the first 13 due dates and values. ultimo ends as the
    // due date of the last row, which is the latest given the ordering.
    for (DocuRec.First(); !DocuRec.Eof(); DocuRec.Next()) {
        total += N(DocuRec, "VALORDOCTO");
        ultimo = D(DocuRec, "DT_VENCIMENTO");
        if (++n <= 13) {
            vencimentos += ultimo.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ');
            valores += QStringLiteral("R$ ") + FFormataValorMascara(QStringLiteral("###,##0.00"), N(DocuRec, "VALORDOCTO")) +
                       QStringLiteral("  ");
        }
    }
    DocuRec.First();
    // Counts the receivables left out of the list: 14 gives the singular text, 16 gives "Existem
    // mais 3 parcelas.", and 13 or fewer give none.
    const QString nota = n == 14  ? QStringLiteral("Existe mais 1 parcela.")
                         : n > 14 ? QStringLiteral("Existem mais %1 parcelas.").arg(n - 13)
                                  : QString();
    PedidoC.Close();
    PedidoC.SQL().SetText(QStringLiteral("Select CodPedido, DataPedido, TotalPedido, cast(:PVENCIMENTO as varchar(10)) As "
                                         "Vencimento From PedidoC Where CodPedido = :PCodPedido And TipoPedido = :PTipoPedido "
                                         "And CodEmpresa = :PCodEmpresa"));
    // The last due date is passed in and comes back as the Vencimento column of the order row.
    PedidoC.ParamByName(QStringLiteral("PVENCIMENTO")).SetAsString(ultimo.toString(QStringLiteral("dd/MM/yyyy")));
    PedidoC.ParamByName(QStringLiteral("PCodPedido")).SetAsString(pedido);
    PedidoC.ParamByName(QStringLiteral("PTipoPedido")).SetAsString(tipoPedido);
    PedidoC.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
    PedidoC.Open();
    Cliente.Close();
    Cliente.SQL().SetText(QStringLiteral("Select Cliente.*, CidadeCli.Cidade AS CidadeCliente, CidadeCob.Cidade As CidadeCob "
                                         "From Cliente Left Join Cidades As CidadeCli On CidadeCli.CodCidade = Cliente.CodCidade "
                                         "Left Join Cidades As CidadeCob On CidadeCob.CodCidade = Cliente.CodCidadeCob Where "
                                         "Cliente.CodCliente = :PCODCLIENTE"));
    // The customer comes from the first receivable, where the cursor was put back above.
    Cliente.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(T(DocuRec, "CODCLIENTE"));
    Cliente.Open();
    Filiais.Close();
    Filiais.SQL().SetText(QStringLiteral("Select Filiais.*, Filiais.Cidade || '/' || Filiais.Estado As CidadeEstado From "
                                         "Filiais Where CodEmpresa = :PCODEMPRESA"));
    Filiais.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(empresa);
    Filiais.Open();

    // The total in words is split by FQuebraExtenso. The first piece becomes Extenso1, and the
    // non-empty remaining pieces are joined with spaces into Extenso2, cut to its 120 characters.
    const QStringList extenso = FQuebraExtenso(FValorExtenso(total), 60, 20);
    QString extenso2;
    for (int i = 1; i < extenso.size(); ++i)
        if (!extenso[i].isEmpty())
            extenso2 += extenso[i] + QLatin1Char(' ');
    // Reopened and emptied so that Temp holds exactly one row, for the current order.
    Temp.Close();
    Temp.Open();
    Temp.EmptyTable();
    Temp.Append();
    Temp.FieldByName(QStringLiteral("Extenso1")).SetAsString(extenso.value(0));
    Temp.FieldByName(QStringLiteral("Extenso2")).SetAsString(extenso2.left(120));
    // Each text is cut to the field size set in the constructor.
    Temp.FieldByName(QStringLiteral("Vencimento")).SetAsString(vencimentos.trimmed().left(160));
    Temp.FieldByName(QStringLiteral("Valor")).SetAsString(valores.trimmed().left(208));
    Temp.FieldByName(QStringLiteral("TotalPedido")).SetAsFloat(total);
    Temp.FieldByName(QStringLiteral("CampoLivre1")).SetAsString(nota);
    Temp.Post();

    TQuery p;
    p.SetConnection(m_conexao);
    p.SQL().SetText(QStringLiteral("Select TaxaJuros, TipoJuros From ParaRec"));
    p.Open();
    // Becomes zero when ParaRec has no row.
    TaxaJuros = N(p, "TAXAJUROS");
    return true;
}

// Writes one KbmDocuRec row per receivable, in due-date order, with Ordem counting from 1. The
// DocuRec cursor is left on the first row at the end.
void TFImprimirCarne::PPreencheKbmDocuRec()
{
    KbmDocuRec.EmptyTable();
    // Parsed as dd/MM/yyyy; any other format gives an invalid date.
    const QDate movimento = QDate::fromString(LoginContext().DataMovimento, QStringLiteral("dd/MM/yyyy"));
    int ordem = 0;
    for (DocuRec.First(); !DocuRec.Eof(); DocuRec.Next()) {
        const QDate venc = D(DocuRec, "DT_VENCIMENTO");
        const double valor = N(DocuRec, "VALORDOCTO");
        // The open amount is the value less the paid, discount and returned amounts, with nulls
        // counting as zero.
        const double aberto = valor - N(DocuRec, "VALORPAGO") - N(DocuRec, "VALORDESC") - N(DocuRec, "VALORDEVOL");
        double juros = 0;
        {
            TSemCarencia semCarencia;
            // Interest is computed as of the day after the movement date, while the grace days are
            // zero. The scope closes right after the call.
            juros = PCalculaJurosMulta(T(DocuRec, "SITUACAO"), T(DocuRec, "CODEMPRESA"), T(DocuRec, "TIPODOCTO"), venc,
                                       movimento.addDays(1), aberto, T(DocuRec, "CODDOCTO"), T(DocuRec, "CODCLIENTE"),
                                       m_conexao)
                        .Juros;
        }
        const QString porExtenso = Minusculas(FDataExtenso(venc.toString(QStringLiteral("dd/MM/yyyy"))));
        const int de = porExtenso.indexOf(QStringLiteral(" de "));
        // Inserts " dia(s) do mês " before the first " de " and keeps the spaces on both sides, so
        // "<dia> de <mês>…" becomes "<dia>  dia(s) do mês  de <mês>…". With no " de " the text is
        // kept as it is.
        const QString venc1 = de < 0 ? porExtenso
                                     : porExtenso.left(de + 1) + QStringLiteral(" dia(s) do mês ") + porExtenso.mid(de);
        KbmDocuRec.Append();
        KbmDocuRec.FieldByName(QStringLiteral("Ordem")).SetAsInteger(++ordem);
        KbmDocuRec.FieldByName(QStringLiteral("NumDocOrig")).SetAsString(T(DocuRec, "NUMDOCORIG"));
        KbmDocuRec.FieldByName(QStringLiteral("CodCliente")).SetAsString(T(DocuRec, "CODCLIENTE"));
        KbmDocuRec.FieldByName(QStringLiteral("NumDocto")).SetAsString(T(DocuRec, "CODDOCTO"));
        KbmDocuRec.FieldByName(QStringLiteral("Vencimento")).SetAsDate(venc);
        KbmDocuRec.FieldByName(QStringLiteral("ValorDocto")).SetAsFloat(valor);
        KbmDocuRec.FieldByName(QStringLiteral("ValorJuros")).SetAsFloat(juros);
        KbmDocuRec.FieldByName(QStringLiteral("DataVenc1")).SetAsString(venc1.left(100));
        KbmDocuRec.FieldByName(QStringLiteral("VlrExtenso"))
            .SetAsString((QStringLiteral("( ") + Minusculas(FValorExtenso(valor)) + QLatin1Char(')')).left(208));
        KbmDocuRec.FieldByName(QStringLiteral("DataVenc2")).SetAsString(DataVenc2(venc));
        KbmDocuRec.FieldByName(QStringLiteral("DataAtual")).SetAsString(DataVenc2(movimento));
        // Uses the loaded customer's address, district, city and state, which are the same on
        // every row.
        KbmDocuRec.FieldByName(QStringLiteral("Endereco"))
            .SetAsString((T(Cliente, "ENDERECO") + QStringLiteral(" - ") + T(Cliente, "BAIRRO") + QStringLiteral(" - ") +
                          T(Cliente, "CIDADECLIENTE") + QLatin1Char('/') + T(Cliente, "ESTADO"))
                             .left(100));
        KbmDocuRec.Post();
    }
    DocuRec.First();
}

// Does nothing when the order has no receivables.
void TFImprimirCarne::PImprimeCarne(const QString& empresa, const QString& tipoPedido, const QString& pedido)
{
    if (!PPrepara(empresa, tipoPedido, pedido))
        return;
    TQuery p;
    p.SetConnection(m_conexao);
    p.SQL().SetText(QStringLiteral("Select CaminhoCarneRave From ParaPDV"));
    p.Open();
    const bool projeto = !T(p, "CAMINHOCARNERAVE").isEmpty();
    TPaginaCanvas pagina;
    // Drawing units are millimetres: 72 points per inch over 25.4 mm per inch, about 2.83 points
    // per unit.
    pagina.PontosPorUnidade = 72.0 / 25.4; // millimetres
    pagina.Margens = QMarginsF(10, 10, 10, 10);
    const TDesenhoCanvas desenho = [this](TCanvasRelatorio& c) { PDesenha(c); };
    // A report project cannot run here: its data is filled and our own layout drawn.
    if (projeto)
        PPreencheKbmDocuRec();
    // Outputs are tried in this order: the PDF file first, then the direct preview when a project
    // path is set, then the destination dialog.
    if (!ArquivoPdfCarne().isEmpty()) {
        GeraPdfCanvas(ArquivoPdfCarne(), pagina, desenho, QStringLiteral("Carnê"));
        return;
    }
    if (projeto) {
        VisualizaCanvas(QStringLiteral("Carnê"), pagina, desenho);
        return;
    }
    TTelaImp tela(nullptr, m_conexao);
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = QStringLiteral("FImprimirCarne");
    // Preset to "C", the answer treated below as cancel. "V" previews, and any other answer
    // prints.
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (resposta == QLatin1String("C"))
        return;
    if (resposta == QLatin1String("V")) {
        VisualizaCanvas(QStringLiteral("Carnê"), pagina, desenho);
        return;
    }
    // Prints through a high-resolution QPrinter built with Qt's default printer settings.
    QPrinter impressora(QPrinter::HighResolution);
    ImprimeCanvas(impressora, pagina, desenho);
}

void TFImprimirCarne::PDesenha(TCanvasRelatorio& c)
{
    // Header page: the invoice of the sale.
    const double esq = 12, dir = 198;
    double y = 18;
    // y is the running vertical position in millimetres; linha writes at y and then moves it down
    // by passo.
    auto linha = [&](const QString& texto, double x = 12, double passo = 5.5) {
        c.Texto(x, y, texto);
        y += passo;
    };
    c.DefineFonte(11, true, false, QStringLiteral("DejaVu Sans"));
    linha(T(Filiais, "RAZAOSOCIAL") + QStringLiteral(" / ") + T(Filiais, "NOMEEMPRESA"), esq, 6);
    c.DefineFonte(9, false, false, QStringLiteral("DejaVu Sans"));
    linha(T(Filiais, "ENDERECO") + QLatin1Char(' ') + T(Filiais, "BAIRRO"));
    linha(QStringLiteral("Cidade: ") + T(Filiais, "CIDADE") + QStringLiteral(" / ") + T(Filiais, "ESTADO"));
    linha(QStringLiteral("Fone: ") + T(Filiais, "TELEFONE"));
    linha(QStringLiteral("CNPJ: ") + FFormataCNPJCPF(QStringLiteral("J"), T(Filiais, "CGC")) + QStringLiteral("    Inscr. Est.: ") +
          T(Filiais, "INSCEST"));
    // The header shows the first receivable's emission date, document number and due date.
    DocuRec.First();
    c.Texto(140, 24, QStringLiteral("Duplicata de Venda"));
    c.Texto(140, 30, QStringLiteral("Data de Emissão da Nota:"));
    c.Texto(140, 35.5, D(DocuRec, "DT_EMISSAO").toString(QStringLiteral("dd/MM/yyyy")));
    y += 3;
    c.Linha(esq, y, dir, y);
    y += 7;
    c.DefineFonte(9, true, false, QStringLiteral("DejaVu Sans"));
    linha(QStringLiteral("Desdobramento das Parcelas"), esq, 6);
    c.DefineFonte(9, false, false, QStringLiteral("DejaVu Sans"));
    c.Texto(esq, y, QStringLiteral("Fatura"));
    c.Texto(45, y, QStringLiteral("Valor"));
    c.Texto(85, y, QStringLiteral("Duplicata"));
    c.Texto(125, y, QStringLiteral("Vencimento"));
    c.Texto(160, y, QStringLiteral("Para uso da"));
    y += 5;
    c.Texto(esq, y, QStringLiteral("CN"));
    c.Texto(45, y, Dinheiro(N(Temp, "TOTALPEDIDO")));
    c.Texto(85, y, T(DocuRec, "NUMDOCORIG"));
    c.Texto(125, y, D(DocuRec, "DT_VENCIMENTO").toString(QStringLiteral("dd/MM/yyyy")));
    c.Texto(160, y, QStringLiteral("Instituição Financeira"));
    y += 7;
    int k = 0;
    for (DocuRec.First(); !DocuRec.Eof(); DocuRec.Next(), ++k) {
        // Places three receivables per row, 62 mm apart, moving to the next row after the third.
        // Example: 5 receivables fill one row and two places of the next; after the loop, 5 % 3 =
        // 2 moves down past that partial row.
        const double x = esq + (k % 3) * 62;
        c.Texto(x, y, D(DocuRec, "DT_VENCIMENTO").toString(QStringLiteral("dd/MM/yyyy")));
        c.Texto(x + 24, y, Dinheiro(N(DocuRec, "VALORDOCTO")));
        if (k % 3 == 2)
            y += 5;
    }
    if (k % 3 != 0)
        y += 5;
    // Present only when there are more than 13 receivables.
    if (!T(Temp, "CAMPOLIVRE1").isEmpty())
        linha(T(Temp, "CAMPOLIVRE1"));
    y += 3;
    linha(QStringLiteral("Desconto de                até                Cond.Especiais:"));
    y += 3;
    // Keeps digits only. 11 or fewer are formatted with "F", more with "J", and none leaves the
    // field blank.
    const QString cgc = FSoNumeros(T(Cliente, "CGCCPF"));
    linha(QStringLiteral("Sacado       : ") + T(Cliente, "NOME"));
    linha(QStringLiteral("Endereço    : ") + T(Cliente, "ENDERECO") + QLatin1Char(' ') + T(Cliente, "BAIRRO"));
    const QString cep = FSoNumeros(T(Cliente, "CEP"));
    // Prints the first five digits, a hyphen, then the next three.
    linha(QStringLiteral("CEP      : ") + cep.left(5) + QLatin1Char('-') + cep.mid(5, 3));
    linha(QStringLiteral("Municipio    : ") + T(Cliente, "CIDADECLIENTE") + QStringLiteral("    Estado   : ") + T(Cliente, "ESTADO"));
    linha(QStringLiteral("Praça Pgto  : ") + T(Cliente, "CIDADECOB") + QStringLiteral(" / ") + T(Cliente, "ESTADOCOB"));
    linha(QStringLiteral("CPF / CNPJ : ") + (cgc.isEmpty() ? QString() : FFormataCNPJCPF(cgc.size() <= 11 ? QStringLiteral("F") : QStringLiteral("J"), cgc)) +
          QStringLiteral("    Inscr. Estadual : ") + T(Cliente, "INSCEST"));
    y += 3;
    linha(QStringLiteral("Valor Por Extenso"));
    linha(QStringLiteral("(") + T(Temp, "EXTENSO1"));
    linha(T(Temp, "EXTENSO2") + QStringLiteral(")"));
    y += 3;
    const QString reconheco = QStringLiteral("          Reconheço (emos) a exatidão desta FATURA de venda Mercantil na importância "
                                             "acima que pagarei (emos) à ") +
                              T(Filiais, "RAZAOSOCIAL") + QStringLiteral(", ou a sua ordem na praça e vencimentos acima.");
    // Empty pieces from the split are skipped, so they take no line.
    for (const QString& l : FQuebraExtenso(reconheco.trimmed(), 100, 5))
        if (!l.isEmpty())
            linha(l);
    y += 20;
    for (int i = 0; i < 3; ++i) {
        c.Linha(esq + i * 62, y, esq + i * 62 + 55, y);
        c.Texto(esq + i * 62 + 8, y + 5, QStringLiteral("Assinatura do Sacado"));
    }

    // One receipt per receivable, three to a page.
    const double altura = 92;
    int detalhe = 0;
    for (DocuRec.First(); !DocuRec.Eof(); DocuRec.Next()) {
        // Starts a new page before the first receipt, which leaves the header page, and before
        // every third one after it. Tops fall at 10, 102 and 194 mm, and each box is 86 mm tall.
        if (detalhe % 3 == 0)
            c.NovaPagina();
        const double topo = 10 + (detalhe % 3) * altura;
        // Counted before drawing, so Parcela and Plano show 1 on the first receipt.
        ++detalhe;
        const double valor = N(DocuRec, "VALORDOCTO");
        const QString venc = D(DocuRec, "DT_VENCIMENTO").toString(QStringLiteral("dd/MM/yyyy"));
        const QString emissao = D(DocuRec, "DT_EMISSAO").toString(QStringLiteral("dd/MM/yyyy"));
        c.Retangulo(esq, topo, dir - esq, altura - 6);
        // The vertical line at x 62 separates the stub on the left from the customer's part.
        c.Linha(62, topo, 62, topo + altura - 6, true);
        c.DefineFonte(10, true, false, QStringLiteral("DejaVu Sans"));
        c.Texto(esq + 2, topo + 6, QStringLiteral("RECIBO"));
        c.Texto(66, topo + 6, T(Filiais, "NOMEEMPRESA"));
        c.DefineFonte(8, false, false, QStringLiteral("DejaVu Sans"));
        // The shop's stub.
        double s = topo + 13;
        // Each stub entry is a label with its value 4 mm below, and entries are 9.5 mm apart.
        auto stub = [&](const QString& rotulo, const QString& valorTexto) {
            c.Texto(esq + 2, s, rotulo);
            c.Texto(esq + 2, s + 4, valorTexto);
            s += 9.5;
        };
        stub(QStringLiteral("Parcela"), QString::number(detalhe));
        stub(QStringLiteral("Vencimento"), venc);
        stub(QStringLiteral("Valor do Documento"), Dinheiro(valor));
        stub(QStringLiteral("Data Doc"), emissao);
        stub(QStringLiteral("Nº Doc"), T(DocuRec, "CODDOCTO"));
        // The name is cut to 24 characters to fit the stub.
        stub(QStringLiteral("Sacado"), T(DocuRec, "NOMECLIENTE").left(24));
        c.Texto(esq + 2, topo + altura - 9, QStringLiteral("Via do Sacado"));
        // The customer's part.
        double r = topo + 13;
        // campo does not move r; rows advance explicitly by 10, 6 and 7 mm.
        auto campo = [&](double x, const QString& rotulo, const QString& valorTexto) {
            c.Texto(x, r, rotulo);
            c.Texto(x, r + 4, valorTexto);
        };
        campo(66, QStringLiteral("Plano"), QString::number(detalhe));
        campo(100, QStringLiteral("Vencimento"), venc);
        campo(150, QStringLiteral("Valor do Documento"), Dinheiro(valor));
        r += 10;
        campo(66, QStringLiteral("Data Documento"), emissao);
        campo(100, QStringLiteral("Nº Documento"), T(DocuRec, "CODDOCTO"));
        campo(150, QStringLiteral("Data Processo"), emissao);
        r += 10;
        c.Texto(66, r, QStringLiteral("(-) Desconto / Abatimento"));
        c.Texto(150, r, QStringLiteral("(-) Desconto"));
        r += 6;
        c.Texto(66, r, QStringLiteral("(+) Mora / Multa"));
        c.Texto(150, r, QStringLiteral("(+) Multa"));
        r += 6;
        c.Texto(150, r, QStringLiteral("(=) Valor Cobrado"));
        r += 7;
        c.Texto(66, r, QStringLiteral("OBS:"));
        // The fine text uses the TaxaJuros read by PPrepara.
        c.Texto(76, r, FTextoMulta(valor));
        c.Texto(150, r, QStringLiteral("por Dia de Atraso"));
        r += 7;
        campo(66, QStringLiteral("Sacado"), T(DocuRec, "NOMECLIENTE"));
        c.Texto(66, topo + altura - 14, QStringLiteral("Pagável somente no local acima citado"));
        c.Texto(66, topo + altura - 9, QStringLiteral("Via do Cedente"));
    }
}
