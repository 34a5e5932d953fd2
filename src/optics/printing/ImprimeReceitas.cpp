/*
 * Prints optical prescriptions and their sale orders in two forms. The first is fixed-column text
 * sent through TPrintFast. The second is pages drawn on a canvas measured in inches, then
 * previewed or saved as PDF. Text output is built as lists of TLinha, each a row of text pieces
 * with their start column, which ImprimeLinhas sends piece by piece. DesenhaReceita draws one
 * prescription band that both page reports reuse. The in-memory table m_parcelas is shared state:
 * PCarregaParcelas refills it for one order, and the readers that follow use that order's
 * payments.
 */
#include "optics/printing/ImprimeReceitas.h"
#include "optics/printing/PagamentosReceitas.h"


#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/MemTable.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "printing/Canvas.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"

#include <QLocale>
#include <QPainter>
#include <cmath>

namespace {

// An invalid or null date prints as an empty string rather than a placeholder.
QString Data(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

// The payments table is built and opened once here. Each later order reloads its rows through
// PCarregaParcelas.
TdmImprimeReceitas::TdmImprimeReceitas(QObject* conexao) : m_parcelas(std::make_unique<TMemTable>()), m_conexao(conexao)
{
    TMemTable& t = *m_parcelas;
    t.AddField(QStringLiteral("FormaPagamento"), TFieldType::String, 40);
    t.AddField(QStringLiteral("NumeroParcela"), TFieldType::Integer);
    t.AddField(QStringLiteral("ValorParcela"), TFieldType::Float);
    t.AddField(QStringLiteral("Data"), TFieldType::Date);
    t.AddField(QStringLiteral("CodDocto"), TFieldType::String, 20);
    t.AddField(QStringLiteral("TipoDocto"), TFieldType::String, 2);
    t.AddField(QStringLiteral("CodEmpresa"), TFieldType::String, 2);
    t.AddField(QStringLiteral("CodPedido"), TFieldType::String, 8);
    t.AddField(QStringLiteral("Vencimento"), TFieldType::Date);
    t.AddField(QStringLiteral("Sacado"), TFieldType::String, 40);
    t.Open();
}

TdmImprimeReceitas::~TdmImprimeReceitas() = default;

// Walks the grid table and keeps the prescriptions whose Marcador is "M", looked up in the list by
// CodReceita and CodEmpresa. Rows with no match in the list are skipped.
TColReceitas TdmImprimeReceitas::FReceitasMarcadas(const TColReceitas& lista, TDataSet* grade)
{
    if (!grade || !grade->Active())
        return lista;
    TColReceitas marcadas;
    for (grade->First(); !grade->Eof(); grade->Next()) {
        if (grade->FieldByName(QStringLiteral("Marcador")).AsString() != QLatin1String("M"))
            continue;
        const PReceita r = lista.FLocalizaReceita(grade->FieldByName(QStringLiteral("CodReceita")).AsString(),
                                                  grade->FieldByName(QStringLiteral("CodEmpresa")).AsString());
        if (r)
            marcadas.Add(r);
    }
    // The grid cursor is returned to its first row after the walk.
    grade->First();
    // When nothing is marked, or the grid is missing or closed, the whole list is printed.
    return marcadas.Count() > 0 ? marcadas : lista;
}

// Formats a measure as a text cell at least six characters wide. The sentinel gives six blanks, so
// the columns of the text grid stay aligned.
QString TdmImprimeReceitas::FMedidaTexto(double valor, bool eixo)
{
    if (valor == MedidaNaoInformada)
        return QString(6, QLatin1Char(' '));
    QString texto;
    if (eixo) {
        // An axis is rounded to a whole number with three digits and its sign. For example, 90
        // becomes "090", and -5 becomes "-005", padded to "  -005".
        const qint64 n = std::llround(valor);
        texto = (n < 0 ? QStringLiteral("-") : QString()) + QStringLiteral("%1").arg(std::llabs(n), 3, 10, QLatin1Char('0'));
    } else {
        // At least two integer digits, thousands separated, two decimals.
        const double absoluto = std::fabs(valor);
        // The value is rounded to hundredths before the split. For example, 1234.5 gives 123450,
        // so the integer part is 1234 and the cents are 50. The dot loop turns "1234" into
        // "1.234", giving "1.234,50".
        const qint64 centavos = std::llround(absoluto * 100);
        const qint64 inteiro = centavos / 100;
        QString parteInteira = QStringLiteral("%1").arg(inteiro, 2, 10, QLatin1Char('0'));
        for (int i = parteInteira.size() - 3; i > 0; i -= 3)
            parteInteira.insert(i, QLatin1Char('.'));
        // The minus sign is added only when something remains after rounding. So -0.004 prints as
        // "00,00" and never "-00,00".
        texto = (valor < 0 && centavos > 0 ? QStringLiteral("-") : QString()) + parteInteira + QLatin1Char(',')
            + QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
    }
    // rightJustified pads without truncating, so a result longer than six characters, such as
    // "1.234,50", widens its cell.
    return texto.rightJustified(6, QLatin1Char(' '));
}

QString TdmImprimeReceitas::Valor(const QString& campo, const QString& tabela, const QString& chave, const QString& valor) const
{
    // Field, table and key come from this unit; the value is bound.
    TQueryBdeDbExpress q(m_conexao);
    // %2 appears twice, as the table and as the key's qualifier. For example, Nome, Cliente,
    // CodCliente gives "select Nome from Cliente Where Cliente.CodCliente = :PValor".
    q.SQL().SetText(QStringLiteral("select %1 from %2 Where %2.%3 = :PValor").arg(campo, tabela, chave));
    q.ParamByName(QStringLiteral("PValor")).SetAsString(valor);
    q.Open();
    // Returns an empty string when no row matches, so an unknown code prints with a blank name.
    return q.IsEmpty() ? QString() : q.FieldByName(campo).AsString();
}

// Builds the text lines of one prescription, each piece placed at its column. The lines are the
// header data, a grid of four eye rows (far/near, right/left), then treatment, colour and note,
// ending with a dash rule and a blank line.
QList<TdmImprimeReceitas::TLinha> TdmImprimeReceitas::FLinhasReceita(const TReceita& r)
{
    QList<TLinha> l;
    const QString tracos(LarguraPagina, QLatin1Char('-'));
    l << TLinha{{QStringLiteral("N. Venda: "), 0}, {r.CodPedido, 10}, {QStringLiteral("Filial: "), 60},
                {r.CodEmpresa + QStringLiteral(" - ") + r.NomeEmpresa, 69}};
    l << TLinha{{QStringLiteral("Vendedor: "), 0}, {r.CodVendedor + QStringLiteral(" - ") + r.NomeVendedor, 10}};
    l << TLinha{{QStringLiteral("Data Programada: ") + Data(r.DataProgLaboratorio), 0}};
    l << TLinha{{QStringLiteral("Status da Receita: ") + r.CodStatusReceita() + QStringLiteral(" - ") + r.StatusReceita, 0},
                {QStringLiteral("Receita Cancelada: "), 60},
                {r.Cancelada ? QStringLiteral("Sim") : QStringLiteral("Nao"), 79}};
    l << TLinha{{QStringLiteral("Cliente (Paciente): ") + r.CodCliente + QStringLiteral(" - ")
                     + Valor(QStringLiteral("Nome"), QStringLiteral("Cliente"), QStringLiteral("CodCliente"), r.CodCliente),
                 0}};
    l << TLinha{{QStringLiteral("Medico: ") + r.CodMedico + QStringLiteral(" - ")
                     + Valor(QStringLiteral("Nome"), QStringLiteral("Medico"), QStringLiteral("Codigo"), r.CodMedico).left(21),
                 0},
                {QStringLiteral("Data Receita: ") + Data(r.DataReceita), 60}};
    l << TLinha{{tracos, 0}};
    l << TLinha{{QStringLiteral("|           | Esf. |  Cil.   |  Eixo  |  Dp     |  Ap     |  Prisma  | Equil.  |"), 0}};
    l << TLinha{{tracos, 0}};
    static const char* const rotulos[] = {"| Longe  |OD|", "| Longe  |OE|", "| Perto  |OD|", "| Perto  |OE|"};
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        const TOlhoReceita& e = r.Itens[o];
        // The description is cut to 80 characters, trimmed, and padded to LarguraPagina before the
        // closing bar. This keeps the bar at the same place for every product.
        const QString produto =
            (QStringLiteral("|Produto    |") + e.Descricao.left(80).leftJustified(80, QLatin1Char(' '))).trimmed().leftJustified(
                LarguraPagina, QLatin1Char(' '))
            + QLatin1Char('|');
        l << TLinha{{produto, 0}};
        // "Sim" for a balance lens, "Nao" for an eye with a product and no balance lens, and three
        // blanks for an eye without a product.
        const QString equilibrio = e.LenteEquilibrio == 1 ? QStringLiteral("Sim")
                                   : e.TemProduto()       ? QStringLiteral("Nao")
                                                          : QStringLiteral("   ");
        // Every measure cell comes from FMedidaTexto at six or more characters. The fixed
        // separators between the cells line them up under the header row above.
        l << TLinha{{QLatin1String(rotulos[o]) + FMedidaTexto(e.Esferico, false) + QStringLiteral("| ")
                         + FMedidaTexto(e.Cilindrico, false) + QStringLiteral("  |") + FMedidaTexto(e.Eixo, true)
                         + QStringLiteral("  | ") + FMedidaTexto(e.Dp, false) + QStringLiteral("  | ")
                         + FMedidaTexto(e.Ap, false) + QStringLiteral("  |  ") + FMedidaTexto(e.Prisma, false)
                         + QStringLiteral("  |   ") + equilibrio + QStringLiteral("   |"),
                     0}};
        l << TLinha{{tracos, 0}};
    }
    l << TLinha{{QString(), 0}};
    l << TLinha{{QStringLiteral("Tratamento: ") + r.Tratamento, 0}, {QStringLiteral("Cor: ") + r.Cor, 40}};
    l << TLinha{{QStringLiteral("Observacao: ") + r.Observacao, 0}};
    l << TLinha{{QString(), 0}};
    l << TLinha{{tracos, 0}};
    l << TLinha{{QString(), 0}};
    return l;
}

// Prints prescriptions as text. With inteiro true it is a standalone report: it refuses an empty
// list, asks the print options, configures the header and finishes the pages. With inteiro false
// it writes the same lines with none of those steps.
void TdmImprimeReceitas::PImprimeReceitasTexto(const TColReceitas& lista, bool inteiro)
{
    auto* conexao = dynamic_cast<TConexao*>(m_conexao);
    if (inteiro && lista.Count() == 0) {
        MsgAviso(QStringLiteral("Nenhuma receita para imprimir."));
        return;
    }
    TPrintFast pf;
    pf.setObjectName(QStringLiteral("PfReceitas"));
    pf.PrinterName = TPrinterName::pfEpson9pinos;
    pf.QtLines = 60;
    pf.PageWidth = 80;
    pf.PageHeader = true;
    if (inteiro) {
        TTelaImp tela(nullptr, conexao);
        tela.setObjectName(QStringLiteral("TelaImp"));
        tela.NomeRelatorio = QStringLiteral("dmReceit");
        // The option is preset to "C", so a dialog closed without a choice counts as cancel.
        OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
        ExecutaDialogo(&tela);
        const QString resposta = OpcoesImpressao().OpcaoImpressao;
        if (resposta == QLatin1String("C"))
            return;
        // An answer other than "C", "V" or "I" leaves Preview as it was.
        if (resposta == QLatin1String("V"))
            pf.Preview = true;
        else if (resposta == QLatin1String("I"))
            pf.Preview = false;
        pf.HeaderData.Title1 = QStringLiteral("Receitas");
        pf.HeaderData.Left2 = LoginContext().NomeFilial;
        pf.HeaderData.Left3 = LoginContext().NomeSistema;
        pf.HeaderData.Right3 = LoginContext().Usuario;
        TQuery relatorP;
        PreparaQueryRelatorP(relatorP, conexao);
        TTable rlPadrao;
        PreparaTabelaRlPadrao(rlPadrao, conexao);
        // The report is dropped when ConfiguraPrintFast returns false.
        if (!ConfiguraPrintFast(pf, QStringLiteral("dmReceit"), relatorP, rlPadrao))
            return;
    }
    // Header and width are set again after the configuration step, so the lines use LarguraPagina
    // columns.
    pf.PageHeader = true;
    pf.PageWidth = LarguraPagina;
    pf.PImprimeColuna(QString(), QStringLiteral("Receitas: "), 0, true);
    pf.PImprimeColuna(QString(), QString(), 0, true);
    // Every piece of a line is printed at its column. Only the last piece passes true, as the
    // single-piece title lines above do.
    for (const PReceita& r : lista.Itens())
        for (const TLinha& linha : FLinhasReceita(*r))
            for (int i = 0; i < linha.size(); ++i)
                pf.PImprimeColuna(QString(), linha.at(i).texto, linha.at(i).coluna, i == linha.size() - 1);
    // The page is closed and the report finished only in the standalone case.
    if (inteiro) {
        pf.PNovaPagina();
        pf.PFinalizaRelatorio();
    }
}

// ---------------------------------------------------------------- order ("Total")

namespace {

QString Valor2(double v)
{
    // Brazilian format with two decimals. For example, 1234.5 becomes "1.234,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// "###,###,##0.00" right-aligned to the mask's 14 characters.
// The order header with the customer, branch, salesperson and status.
QString SqlCabecalhoPedido()
{
    // Ends in "Where 1 = 1" so callers can append " and ..." filters. Cliente and Filiais are
    // inner joins, so an order without a matching customer or branch yields no row. City,
    // salesperson and status are left joins and may come back empty.
    return QStringLiteral(
        "select PedidoC.*, Cliente.Nome as NomeCliente, Filiais.NomeEmpresa, Filiais.Endereco as EnderecoFilial, "
        "Filiais.Telefone as TelefoneFilial, Cliente.CgcCpf as CgcCpfCliente, Cliente.Endereco as EnderecoCliente, "
        "Cliente.Dt_Nascimento as Dt_NascimentoCliente, Cliente.Celular as CelularCliente, Cliente.Cep as CepCliente, "
        "Cliente.Bairro as BairroCliente, Cidades.Cidade as CidadeCliente, Cliente.Estado as EstadoCliente, "
        "Vendend.Nome as NomeVendedor, StatusPedido.Descricao as DescStatusPedido from PedidoC "
        "inner join Cliente on Cliente.CodCliente = PedidoC.CodCliente left join Cidades on Cidades.CodCidade = Cliente.CodCidade "
        "inner join Filiais on Filiais.CodEmpresa = PedidoC.CodEmpresa left join Vendend on Vendend.CodVendedor = PedidoC.CodVendedor "
        "left join StatusPedido on StatusPedido.Codigo = PedidoC.CodStatusPedido Where 1 = 1");
}

// For example, 1234.5 becomes "1.234,50" padded on the left with six blanks to 14 characters.
QString Mascara14(double v)
{
    return Valor2(v).rightJustified(14, QLatin1Char(' '));
}

} // namespace

// Refills the shared m_parcelas with the payments of one order. Readers of the table must follow
// this call for the same order.
void TdmImprimeReceitas::PCarregaParcelas(const QString& codPedido, const QString& tipoPedido, const QString& codEmpresa)
{
    PCarregaPagamentosPedido(m_conexao, *m_parcelas, codPedido, tipoPedido, codEmpresa);
}

double TdmImprimeReceitas::FValorPago(const QString& codPedido, const QString& tipoPedido, const QString& codEmpresa) const
{
    return FValorPagoPedido(m_conexao, codPedido, tipoPedido, codEmpresa);
}

// Walks m_parcelas from its first row. The columns are laid out as follows: the form of payment is
// cut to 30 and padded to 37, the instalment number is padded to 12, and the value is 14 wide. The
// total is padded to 65, then the due date takes 12 and the payer up to 40. Trailing blanks are
// trimmed.
QStringList TdmImprimeReceitas::FLinhasPagamentos() const
{
    QStringList r;
    r << QStringLiteral("Forma de Pagamento              N. Parcela        Valor Parcela  Vencimento  Emitente ");
    TMemTable& t = *m_parcelas;
    for (t.First(); !t.Eof(); t.Next()) {
        QString l = t.FieldByName(QStringLiteral("FormaPagamento")).AsString().left(30).leftJustified(37, QLatin1Char(' '));
        l += QString::number(t.FieldByName(QStringLiteral("NumeroParcela")).AsInteger()).leftJustified(12, QLatin1Char(' '));
        l += Mascara14(t.FieldByName(QStringLiteral("ValorParcela")).AsFloat());
        l = l.leftJustified(65, QLatin1Char(' '));
        l += Data(t.FieldByName(QStringLiteral("Vencimento")).AsDateTime().date()).leftJustified(12, QLatin1Char(' '));
        l += t.FieldByName(QStringLiteral("Sacado")).AsString().left(40);
        r << l.trimmed();
    }
    return r;
}

// The last piece of each line passes true, as in PImprimeReceitasTexto.
void TdmImprimeReceitas::ImprimeLinhas(TPrintFast& pf, const QList<TLinha>& linhas)
{
    for (const TLinha& linha : linhas)
        for (int i = 0; i < linha.size(); ++i)
            pf.PImprimeColuna(QString(), linha.at(i).texto, linha.at(i).coluna, i == linha.size() - 1);
}

// Prints the text block of every order matching the non-blank filters. Each block holds the header
// data, payments, totals, items and note. When receitas is given, it also holds dash rules around
// the payments and the order's prescriptions. Each block ends with a summary stub and a rule of
// '='.
void TdmImprimeReceitas::ImprimePedido(TPrintFast& pf, const QString& codPedido, const QString& tipoPedido,
                                       const QString& codEmpresa, const QString& codCliente, const TColReceitas* receitas)
{
    QString sql = SqlCabecalhoPedido();
    QList<QPair<QString, QString>> parametros;
    // Only non-blank filters reach the SQL, each bound as "P" plus the column. For example,
    // codPedido "123" alone adds " And PedidoC.CodPedido = :PCodPedido". With all four blank,
    // every order is selected.
    for (const auto& [coluna, valor] : {std::pair{QStringLiteral("CodPedido"), codPedido}, std::pair{QStringLiteral("TipoPedido"), tipoPedido},
                                        std::pair{QStringLiteral("CodEmpresa"), codEmpresa}, std::pair{QStringLiteral("CodCliente"), codCliente}})
        if (!valor.trimmed().isEmpty()) {
            sql += QStringLiteral(" And PedidoC.%1 = :P%1").arg(coluna);
            parametros.append({QStringLiteral("P") + coluna, valor});
        }
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    for (const auto& p : parametros)
        q.ParamByName(p.first).SetAsString(p.second);
    q.Open();
    const QString tracos(LarguraPagina, QLatin1Char('-'));
    // Field readers for the current header row: trimmed text, and a date in dd/MM/yyyy or empty.
    auto texto = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString().trimmed(); };
    auto data = [&q](const char* c) { return Data(q.FieldByName(QLatin1String(c)).AsDateTime().date()); };
    for (; !q.Eof(); q.Next()) {
        const QString pedido = texto("CODPEDIDO"), tipo = texto("TIPOPEDIDO"), empresa = texto("CODEMPRESA");
        const QString filial = empresa + QStringLiteral(" - ") + texto("NOMEEMPRESA");
        ImprimeLinhas(pf, {{{QStringLiteral("Nro.Venda: "), 0}, {pedido, 13}, {QStringLiteral("Filial: "), 62}, {filial, 80}},
                           {{QStringLiteral("Vendedor:  "), 0}, {(texto("CODVENDEDOR") + QStringLiteral(" - ") + texto("NOMEVENDEDOR")).left(45), 13}},
                           {{QStringLiteral("Status do Pedido:"), 0},
                            {(texto("CODSTATUSPEDIDO") + QStringLiteral(" - ") + texto("DESCSTATUSPEDIDO")).left(45), 19}},
                           {{QStringLiteral("Cliente:   "), 0}, {(texto("CODCLIENTE") + QStringLiteral(" - ") + texto("NOMECLIENTE")).left(37), 13},
                            {QStringLiteral("Dt. Nascimento: "), 62}, {data("DT_NASCIMENTOCLIENTE"), 80}},
                           {{QStringLiteral("CPF/CNPJ: "), 0}, {texto("CGCCPFCLIENTE"), 13}, {QStringLiteral("Celular: "), 62}, {texto("CELULARCLIENTE"), 80}},
                           {{QStringLiteral("Endereco: "), 0}, {texto("ENDERECOCLIENTE"), 13}},
                           {{QStringLiteral("CEP:      "), 0}, {texto("CEPCLIENTE"), 13}, {QStringLiteral("Bairro: "), 62}, {texto("BAIRROCLIENTE"), 80}},
                           {{QStringLiteral("Cidade:   "), 0}, {texto("CIDADECLIENTE"), 13}, {QStringLiteral("Estado: "), 62}, {texto("ESTADOCLIENTE"), 80}},
                           {{QStringLiteral("Data Compra: "), 0}, {data("DATAPEDIDO"), 13}, {QStringLiteral("Data Prev Entrega: "), 26},
                            {data("DATAPREVISTAENTREGA"), 45}, {QStringLiteral("Data Entrega: "), 62}, {data("DATAENTREGARECEITA"), 80}}});
        // The payments must be loaded here, before FLinhasPagamentos reads m_parcelas for this
        // order.
        PCarregaParcelas(pedido, tipo, empresa);
        const double pago = FValorPago(pedido, tipo, empresa);
        const double total = q.FieldByName(QStringLiteral("TOTALPEDIDO")).AsFloat();
        QList<TLinha> corpo;
        corpo << TLinha{{QString(), 0}};
        // The dash rules around the payments appear only when prescriptions follow.
        if (receitas)
            corpo << TLinha{{tracos, 0}};
        for (const QString& l : FLinhasPagamentos())
            corpo << TLinha{{l, 0}};
        if (receitas)
            corpo << TLinha{{tracos, 0}};
        corpo << TLinha{{QString(), 0}} << TLinha{{QStringLiteral("Total Pedido: ") + Valor2(total), 0}}
              << TLinha{{QStringLiteral("Valor Pago:   ") + Valor2(pago), 0}} << TLinha{{tracos, 0}};
        corpo << TLinha{{QStringLiteral(" | Qtd. "), 0}, {QStringLiteral(" | Familia.                                  |"), 8},
                        {QStringLiteral(" Cod. Produto |"), 52}, {QStringLiteral(" Preco Produto |"), 68}, {QStringLiteral("  Preco Vendido  |"), 81}}
              << TLinha{{tracos, 0}};
        {
            // The items are read per order with their own query. The price shown as "Preco
            // Produto" is picked by TipoVenda.UsarPreco (2, 3 or 4 choose Preco2 to Preco4,
            // anything else Preco). It is printed next to the unit price actually charged.
            TQueryBdeDbExpress i(m_conexao);
            i.SQL().SetText(QStringLiteral(
                "select PedidoI.Quantidade, PedidoI.CodProd, PedidoI.PrecoUnit, Produto.CodFamilia, Familia.Descricao as DescrFamilia, "
                "case TipoVenda.UsarPreco when 2 then Produto.Preco2 when 3 then Produto.Preco3 when 4 then Produto.Preco4 "
                "else Produto.Preco end as PrecoProduto from PedidoI inner join Produto on Produto.CodProd = PedidoI.CodProd "
                "inner join PedidoC on PedidoC.CodPedido = PedidoI.CodPedido and PedidoC.TipoPedido = PedidoI.TipoPedido "
                "and PedidoC.CodEmpresa = PedidoI.CodEmpresa left join TipoVenda on TipoVenda.CodTVenda = PedidoC.CodTVenda "
                "left join Familia on Familia.Codigo = Produto.CodFamilia where PedidoI.CodPedido = :PPedido "
                "and PedidoI.TipoPedido = :PTipo and PedidoI.CodEmpresa = :PEmpresa"));
            i.ParamByName(QStringLiteral("PPedido")).SetAsString(pedido);
            i.ParamByName(QStringLiteral("PTipo")).SetAsString(tipo);
            i.ParamByName(QStringLiteral("PEmpresa")).SetAsString(empresa);
            i.Open();
            for (; !i.Eof(); i.Next())
                corpo << TLinha{{QStringLiteral(" | ") + Valor2(i.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()), 0},
                                {QStringLiteral("| ") + i.FieldByName(QStringLiteral("CODFAMILIA")).AsString() + QStringLiteral(" - ")
                                     + i.FieldByName(QStringLiteral("DESCRFAMILIA")).AsString(), 9},
                                {QStringLiteral(" | ") + i.FieldByName(QStringLiteral("CODPROD")).AsString(), 52},
                                {QStringLiteral("  | ") + Mascara14(i.FieldByName(QStringLiteral("PRECOPRODUTO")).AsFloat()), 66},
                                {QStringLiteral(" | ") + Mascara14(i.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat()) + QStringLiteral("  |"), 82}};
        }
        corpo << TLinha{{tracos, 0}} << TLinha{{QString(), 0}}
              << TLinha{{QStringLiteral("Observacao: ") + texto("OBSERVACAO1"), 0}} << TLinha{{QString(), 0}};
        ImprimeLinhas(pf, corpo);
        // Only the prescriptions of this order are printed, taken from the full list by order,
        // type and branch.
        if (receitas) {
            auto doPedido = TColReceitas::FReceitasPedido(pedido, tipo, empresa, *receitas);
            pf.PageWidth = LarguraPagina;
            pf.PImprimeColuna(QString(), QStringLiteral("Receitas: "), 0, true);
            pf.PImprimeColuna(QString(), QString(), 0, true);
            for (const PReceita& r : doPedido->Itens())
                ImprimeLinhas(pf, FLinhasReceita(*r));
        }
        // The closing stub repeats the order number, customer, branch, salesperson, totals and the
        // branch address, and ends with a '=' rule.
        ImprimeLinhas(pf, {{{tracos, 0}},
                           {{QStringLiteral("N.Venda: "), 0}, {pedido, 14}, {QStringLiteral("Data Entrega: "), 40}, {data("DATAENTREGA"), 50}},
                           {{QStringLiteral("Cliente: "), 0}, {texto("CODCLIENTE") + QStringLiteral(" - ") + texto("NOMECLIENTE"), 14}},
                           {{QStringLiteral("Filial: "), 0}, {filial.left(30), 14}, {QStringLiteral("Vendedor: "), 40},
                            {(texto("CODVENDEDOR") + QStringLiteral(" - ") + texto("NOMEVENDEDOR")).left(30), 50}},
                           {{QStringLiteral("Total Pedido: "), 0}, {Valor2(total), 14}, {QStringLiteral("Valor Pago: ") + Valor2(pago), 40}},
                           {{QString(), 0}},
                           {{QStringLiteral("Filial: "), 0}, {filial, 14}},
                           {{QStringLiteral("Endereco: "), 0}, {empresa + QStringLiteral(" - ") + texto("ENDERECOFILIAL"), 14}},
                           {{QStringLiteral("Fone: "), 0}, {texto("TELEFONEFILIAL"), 14}},
                           {{QString(LarguraPagina, QLatin1Char('=')), 0}}});
    }
}

// Prints sales as text after asking the print options under the report name "ReceitaTotal". With
// no prescriptions, it prints the orders matching the given filters and no prescriptions.
// Otherwise it prints one block per order of the listed prescriptions, each followed by its
// prescriptions.
void TdmImprimeReceitas::PImprimeVendaTexto(const QString& codPedido, const TColReceitas& lista, const QString& codCliente,
                                            const QString& codEmpresa, const QString& tipoPedido)
{
    auto* conexao = dynamic_cast<TConexao*>(m_conexao);
    TTelaImp tela(nullptr, conexao);
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = QStringLiteral("ReceitaTotal");
    // The "C" preset makes closing the options dialog without a choice cancel the report.
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (resposta == QLatin1String("C"))
        return;
    TPrintFast pf;
    pf.setObjectName(QStringLiteral("PfReceitas"));
    pf.PrinterName = TPrinterName::pfEpson9pinos;
    pf.QtLines = 60;
    // Only "V" previews; any other answer except "C" prints.
    pf.Preview = resposta == QLatin1String("V");
    pf.HeaderData.Title1 = QStringLiteral("Venda");
    pf.HeaderData.Left2 = LoginContext().NomeFilial;
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, conexao);
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, conexao);
    if (!ConfiguraPrintFast(pf, QStringLiteral("ReceitaTotal"), relatorP, rlPadrao))
        return;
    pf.PageWidth = LarguraPagina;
    pf.PageHeader = true;
    pf.PImprimeColuna(QString(), QStringLiteral("Venda"), 0, true);
    pf.PImprimeColuna(QString(), QString(LarguraPagina, QLatin1Char('-')), 0, true);
    pf.PImprimeColuna(QString(), QString(), 0, true);
    // With an empty list, the given order code and the customer filter choose what prints.
    if (lista.Count() == 0) {
        ImprimePedido(pf, codPedido, tipoPedido, codEmpresa, codCliente, nullptr);
    } else {
        QString anterior;
        for (const PReceita& r : lista.Itens()) {
            // Only a repeat of the order just printed is skipped. An order whose prescriptions are
            // split by another order's is printed again. The type, branch and customer filters are
            // the arguments, not the prescription's.
            if (r->CodPedido == anterior)
                continue;
            anterior = r->CodPedido;
            ImprimePedido(pf, r->CodPedido, tipoPedido, codEmpresa, codCliente, &lista);
        }
    }
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
}

// ---------------------------------------------------------------- page report

namespace {

// Baseline of a text whose box starts at top (inches), for its size in points.
double Base(double topo, double pontos)
{
    // Converts points to inches and takes 95% as the ascent. For example, 10 points at top 1.0
    // gives 1.0 + 10/72 × 0.95 ≈ 1.132.
    return topo + pontos / 72.0 * 0.95;
}

QString MedidaGrafica(double valor)
{
    // The sentinel prints as an empty cell, not as a number.
    return valor == MedidaNaoInformada ? QString() : Valor2(valor);
}

} // namespace

// Draws one prescription as a band whose top is at y, in inches. From top to bottom it holds the
// header data, a gray title strip at y+1.08, a measures box down to y+3.01, then treatment, colour
// and note. It closes with a rule at y+3.75.
void TdmImprimeReceitas::DesenhaReceita(TCanvasRelatorio& c, const TReceita& receita, double y)
{
    const TReceita* r = &receita;
    auto rotulo = [&c](double x, double yy, const QString& t) {
        c.DefineFonte(9, true, false, QStringLiteral("Arial"));
        c.Texto(x, Base(yy, 9), t);
    };
    auto valor = [&c](double x, double yy, const QString& t, double pontos = 10) {
        c.DefineFonte(pontos, false, false, QStringLiteral("Arial"));
        c.Texto(x, Base(yy, pontos), t);
    };
    // Patient and doctor names are read from the database for each band drawn.
    const QString paciente = Valor(QStringLiteral("Nome"), QStringLiteral("Cliente"), QStringLiteral("CodCliente"), r->CodCliente);
    const QString medico = Valor(QStringLiteral("Nome"), QStringLiteral("Medico"), QStringLiteral("Codigo"), r->CodMedico);
    rotulo(0.36, y + 0.10, QStringLiteral("Nro. Venda:"));
    valor(1.83, y + 0.10, r->CodPedido);
    rotulo(4.40, y + 0.10, QStringLiteral("Filial:"));
    valor(4.80, y + 0.10, r->CodEmpresa + QStringLiteral(" - ") + r->NomeEmpresa);
    rotulo(0.36, y + 0.30, QStringLiteral("Vendedor:"));
    valor(1.83, y + 0.30, r->CodVendedor + QStringLiteral(" - ") + r->NomeVendedor);
    rotulo(0.36, y + 0.47, QStringLiteral("Data Programada Lab:"));
    valor(1.83, y + 0.47, Data(r->DataProgLaboratorio));
    rotulo(0.36, y + 0.65, QStringLiteral("Cliente (Paciente):"));
    valor(1.54, y + 0.65, r->CodCliente + QLatin1Char(' ') + paciente);
    rotulo(0.36, y + 0.83, QStringLiteral("Médico:"));
    valor(1.54, y + 0.83, r->CodMedico + QLatin1Char(' ') + medico);
    rotulo(5.00, y + 0.83, QStringLiteral("Data da receita:"));
    valor(6.10, y + 0.83, Data(r->DataReceita));
    // The measures grid.
    QPainter& p = c.Pintor();
    p.fillRect(QRectF(c.Px(0.36), c.Px(y + 1.08), c.Px(7.71 - 0.36), c.Px(0.27)), QColor(192, 192, 192));
    c.Retangulo(0.81, y + 1.35, 7.71 - 0.81, 3.01 - 1.35);
    c.Linha(1.60, y + 1.08, 1.60, y + 3.01);
    struct Col {
        const char* titulo;
        double esquerda, largura, regra;
    };
    // Each column stores where its cell starts, its width for centring text, and the x of its left
    // rule. The first entries are also indexed by measure number in the loop below.
    static const Col colunas[] = {{"Esférico", 1.64, 0.87, 1.60}, {"Cilíndrico", 2.60, 0.85, 2.55}, {"Eixo", 3.54, 0.70, 3.46},
                                  {"DP", 4.32, 0.80, 4.27},       {"AP", 5.17, 0.80, 5.15},         {"Prisma", 6.08, 0.71, 6.02},
                                  {"Lente Eq.", 6.89, 0.78, 6.85}};
    c.DefineFonte(12, false, false, QStringLiteral("Arial"));
    for (const Col& col : colunas) {
        c.Texto(col.esquerda + col.largura / 2, Base(y + 1.10, 12), QString::fromUtf8(col.titulo), TAlinhamentoCanvas::Centro);
        c.Linha(col.regra, y + 1.08, col.regra, y + 1.35);
    }
    c.DefineFonte(10, false, false, QStringLiteral("Arial"));
    c.Texto(0.38, Base(y + 1.72, 10), QStringLiteral("Longe"));
    c.Texto(0.41, Base(y + 2.51, 10), QStringLiteral("Perto"));
    // Horizontal rules between the product and measure rows.
    for (double regra : {1.58, 1.79, 2.01, 2.40, 2.59, 2.81})
        c.Linha(0.81, y + regra, 7.72, y + regra);
    // This rule separates the far pair from the near pair and starts further left to cross the
    // "Longe"/"Perto" labels.
    c.Linha(0.37, y + 2.20, 7.72, y + 2.20);
    // Vertical offsets of the product and measure rows for each of the four eyes, in the same
    // order as the lados labels.
    static const double produtos[] = {1.41, 1.83, 2.24, 2.63};
    static const double medidas[] = {1.63, 2.04, 2.43, 2.84};
    static const char* const lados[] = {"OD", "OE", "OD", "OE"};
    for (int o = 0; o < TItensReceita::NumOlhos; ++o) {
        const TOlhoReceita& e = r->Itens[o];
        c.DefineFonte(10, false, false, QStringLiteral("Arial"));
        c.Texto((0.83 + 1.57) / 2, Base(y + produtos[o], 10), QStringLiteral("Produto"), TAlinhamentoCanvas::Centro);
        c.Texto((0.83 + 1.57) / 2, Base(y + medidas[o], 10), QLatin1String(lados[o]), TAlinhamentoCanvas::Centro);
        c.DefineFonte(8, false, false, QStringLiteral("Arial"));
        c.Texto(1.69, Base(y + produtos[o], 8), e.Descricao.left(100));
        // Measure m is centred in column m, so the order of the measures must match the order of
        // the columns.
        for (int m = 0; m < TItensReceita::NumMedidas; ++m)
            c.Texto(colunas[m].esquerda + colunas[m].largura / 2, Base(y + medidas[o], 8), MedidaGrafica(e.Medida(m)),
                    TAlinhamentoCanvas::Centro);
        // The balance lens only on an eye that has a product.
        if (!e.Descricao.trimmed().isEmpty())
            c.Texto(6.91 + 0.75 / 2, Base(y + medidas[o], 8), e.LenteEquilibrio == 1 ? QStringLiteral("SIM") : QStringLiteral("NÃO"),
                    TAlinhamentoCanvas::Centro);
        // Starting at 1 skips the rule at 1.60, which is already drawn over the full grid height.
        for (int k = 1; k < 7; ++k)
            c.Linha(colunas[k].regra, y + medidas[o] - 0.02, colunas[k].regra, y + medidas[o] + 0.17);
    }
    c.DefineFonte(10, true, false, QStringLiteral("Arial"));
    c.Texto(0.29, Base(y + 3.09, 10), QStringLiteral("Tratamento:"));
    c.Texto(6.13, Base(y + 3.09, 10), QStringLiteral("Cor:"));
    c.Texto(0.29, Base(y + 3.39, 10), QStringLiteral("Observacao:"));
    c.DefineFonte(8, false, false, QStringLiteral("Arial"));
    c.Texto(1.19, Base(y + 3.09, 8), r->Tratamento);
    c.Texto(6.44, Base(y + 3.09, 8), r->Cor);
    c.Texto(1.19, Base(y + 3.39, 8), r->Observacao);
    c.Linha(0.31, y + 3.75, 0.31 + 7.72, y + 3.75);
}

// Lays prescriptions out two per page. Each page has a header with the page number, a title and a
// rule. The bands start at 0.8 and 4.64 inches (0.5 + 0.3 + n × 3.84).
void TdmImprimeReceitas::DesenhaReceitas(TCanvasRelatorio& c, const TColReceitas& lista)
{
    constexpr double regiao = 0.5;
    constexpr double titulo = 0.3;
    constexpr double banda = 3.84;
    auto cabecalho = [&c] {
        c.DefineFonte(10, false, false, QStringLiteral("Arial"));
        c.Texto(5.64 + 2.3, Base(0.27, 10), QStringLiteral("Página %1").arg(c.Paginas()), TAlinhamentoCanvas::Direita);
        c.DefineFonte(16, false, false, QStringLiteral("Arial"));
        c.Texto(0.36, Base(regiao, 16) - 0.05, QStringLiteral("Receita(s)"));
        c.Linha(0.31, regiao + 0.26, 0.31 + 7.92, regiao + 0.26);
    };
    cabecalho();
    int naPagina = 0;
    for (const PReceita& r : lista.Itens()) {
        // A third prescription opens a new page and redraws the header before its band is placed.
        if (naPagina == 2) {
            c.NovaPagina();
            cabecalho();
            naPagina = 0;
        }
        DesenhaReceita(c, *r, regiao + titulo + naPagina * banda);
        ++naPagina;
    }
}


// Draws the prescriptions on Letter pages with quarter-inch margins. An empty list only raises a
// warning.
void TdmImprimeReceitas::PImprimeReceitasGrafico(const TColReceitas& lista, const QString& arquivoPdf)
{
    if (lista.Count() == 0) {
        MsgAviso(QStringLiteral("Nenhuma receita para imprimir."));
        return;
    }
    TPaginaCanvas pagina;
    // 72 points per unit makes every coordinate in this file an inch.
    pagina.PontosPorUnidade = 72.0; // inches
    pagina.Margens = QMarginsF(0.25, 0.25, 0.25, 0.25);
    pagina.Tamanho = QPageSize(QPageSize::Letter);
    auto desenho = [this, &lista](TCanvasRelatorio& c) { DesenhaReceitas(c, lista); };
    // With no file name the pages are previewed. Otherwise they are written as PDF, and a failed
    // write is reported.
    if (arquivoPdf.isEmpty())
        VisualizaCanvas(QStringLiteral("Impressão de receitas"), pagina, desenho);
    else if (!GeraPdfCanvas(arquivoPdf, pagina, desenho, QStringLiteral("Impressão de receitas")))
        MsgErro(QStringLiteral("Não foi possível gravar o arquivo ") + arquivoPdf);
}

// Draws sales on A4 pages. Each order gets its own page with the header data, a payments table
// when there are payments, totals and the note, followed by its prescriptions, breaking pages as
// they fill.
void TdmImprimeReceitas::PImprimeVendaGrafico(const QString& codPedido, const TColReceitas& lista, const QString& codCliente,
                                              const QString& codEmpresa, const QString& tipoPedido, const QString& arquivoPdf)
{
    // The orders: those of the prescriptions, or the one given.
    QStringList pedidos;
    // Unlike the text version, repeats are removed across the whole list, so each order is drawn
    // once.
    for (const PReceita& r : lista.Itens())
        if (!pedidos.contains(r->CodPedido))
            pedidos << r->CodPedido;
    // With no prescriptions, the single order given is drawn.
    if (pedidos.isEmpty())
        pedidos << codPedido;
    auto desenho = [&](TCanvasRelatorio& c) {
        // The flag lives inside the drawing, so each run of it starts without a leading page
        // break.
        bool primeira = true;
        auto rotulo = [&c](double direita, double topo, const QString& t) {
            c.DefineFonte(10, true, false, QStringLiteral("Arial"));
            c.Texto(direita, Base(topo, 10), t, TAlinhamentoCanvas::Direita);
        };
        auto valor = [&c](double x, double topo, const QString& t, double pontos = 8) {
            c.DefineFonte(pontos, false, false, QStringLiteral("Arial"));
            c.Texto(x, Base(topo, pontos), t);
        };
        auto numeroPagina = [&c] {
            c.DefineFonte(10, false, false, QStringLiteral("Arial"));
            c.Texto(5.3 + 2.2, Base(0.1, 10), QStringLiteral("Página %1").arg(c.Paginas()), TAlinhamentoCanvas::Direita);
        };
        for (const QString& pedido : std::as_const(pedidos)) {
            TQueryBdeDbExpress q(m_conexao);
            QString sql = SqlCabecalhoPedido();
            sql += QStringLiteral(" and PedidoC.CodPedido = :PPedido and PedidoC.TipoPedido = :PTipo and PedidoC.CodEmpresa = :PEmpresa");
            // The customer filter applies only when no prescriptions were given. With
            // prescriptions, the order code comes from them.
            if (!codCliente.trimmed().isEmpty() && lista.Count() == 0)
                sql += QStringLiteral(" and PedidoC.CodCliente = :PCliente");
            q.SQL().SetText(sql);
            q.ParamByName(QStringLiteral("PPedido")).SetAsString(pedido);
            q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipoPedido);
            q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
            if (!codCliente.trimmed().isEmpty() && lista.Count() == 0)
                q.ParamByName(QStringLiteral("PCliente")).SetAsString(codCliente);
            q.Open();
            // An order whose header query finds no row is skipped without a page.
            if (q.IsEmpty())
                continue;
            // Each order starts a page.
            if (!primeira)
                c.NovaPagina();
            primeira = false;
            numeroPagina();
            auto t = [&q](const char* campo) { return q.FieldByName(QLatin1String(campo)).AsString().trimmed(); };
            auto d = [&q](const char* campo) { return Data(q.FieldByName(QLatin1String(campo)).AsDateTime().date()); };
            const double base = 0.2;
            c.DefineFonte(18, false, false, QStringLiteral("Arial"));
            c.Texto(0.34, Base(base + 0.04, 18), QStringLiteral("Venda"));
            c.Linha(0.34, base + 0.34, 0.34 + 7.7, base + 0.34);
            const QList<std::tuple<double, QString, QString, QString, QString>> linhas = {
                {0.39, QStringLiteral("Nro. Venda:"), t("CODPEDIDO"), QStringLiteral("Filial:"), t("CODEMPRESA") + QStringLiteral(" - ") + t("NOMEEMPRESA")},
                {0.59, QStringLiteral("Vendedor:"), t("CODVENDEDOR") + QStringLiteral(" - ") + t("NOMEVENDEDOR"), QStringLiteral("Status Ped.:"), t("DESCSTATUSPEDIDO")},
                {0.77, QStringLiteral("Status do Pedido:"), t("DESCSTATUSPEDIDO"), QString(), QString()},
                {0.94, QStringLiteral("Cliente:"), t("CODCLIENTE") + QStringLiteral(" - ") + t("NOMECLIENTE"), QStringLiteral("Dt. Nascimento:"), d("DT_NASCIMENTOCLIENTE")},
                {1.14, QStringLiteral("CPF/CNPJ:"), t("CGCCPFCLIENTE"), QStringLiteral("Celular:"), t("CELULARCLIENTE")},
                {1.34, QStringLiteral("Endereço:"), t("ENDERECOCLIENTE"), QString(), QString()},
                {1.54, QStringLiteral("CEP:"), t("CEPCLIENTE"), QStringLiteral("Bairro:"), t("BAIRROCLIENTE")},
                {1.74, QStringLiteral("Cidade:"), t("CIDADECLIENTE"), QStringLiteral("Estado:"), t("ESTADOCLIENTE")},
                {1.94, QStringLiteral("Data Compra:"), d("DATAPEDIDO"), QStringLiteral("Data Entrega:"), d("DATAENTREGARECEITA")}};
            for (const auto& [topo, r1, v1, r2, v2] : linhas) {
                rotulo(1.45, base + topo, r1);
                valor(1.53, base + topo, v1);
                if (!r2.isEmpty()) {
                    rotulo(6.16, base + topo, r2);
                    valor(6.22, base + topo, v2);
                }
            }
            c.DefineFonte(10, true, false, QStringLiteral("Arial"));
            c.Texto(2.45, Base(base + 1.94, 10), QStringLiteral("Data Prev. Entrega:"));
            valor(3.82, base + 1.94, d("DATAPREVISTAENTREGA"));
            // Drawing continues 2.2 inches below the base, under the header rows.
            double y = base + 2.2;
            // Payments: the title only when the order has any.
            PCarregaParcelas(t("CODPEDIDO"), t("TIPOPEDIDO"), t("CODEMPRESA"));
            TMemTable& parcelas = *m_parcelas;
            if (!parcelas.IsEmpty()) {
                c.Retangulo(0.34, y, 7.31, 0.2);
                for (double regra : {2.55, 3.20, 3.89, 4.60})
                    c.Linha(regra, y, regra, y + 0.2);
                c.DefineFonte(10, true, false, QStringLiteral("Arial"));
                c.Texto(0.41, Base(y + 0.02, 10), QStringLiteral("Forma de Pagamento"));
                c.Texto(3.18, Base(y + 0.02, 10), QStringLiteral("Nº Parc."), TAlinhamentoCanvas::Direita);
                c.Texto(3.87, Base(y + 0.02, 10), QStringLiteral("Vlr. Parc."), TAlinhamentoCanvas::Direita);
                c.Texto(4.57, Base(y + 0.02, 10), QStringLiteral("Venc."), TAlinhamentoCanvas::Direita);
                c.Texto(4.65, Base(y + 0.02, 10), QStringLiteral("Emitente"));
                y += 0.2;
                for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
                    c.Retangulo(0.34, y, 7.31, 0.2);
                    valor(0.37, y + 0.03, parcelas.FieldByName(QStringLiteral("FormaPagamento")).AsString());
                    c.Texto((2.58 + 3.16) / 2, Base(y + 0.03, 8), parcelas.FieldByName(QStringLiteral("NumeroParcela")).AsString(),
                            TAlinhamentoCanvas::Centro);
                    c.Texto(3.85, Base(y + 0.03, 8), Valor2(parcelas.FieldByName(QStringLiteral("ValorParcela")).AsFloat()),
                            TAlinhamentoCanvas::Direita);
                    c.Texto(4.57, Base(y + 0.03, 8), Data(parcelas.FieldByName(QStringLiteral("Vencimento")).AsDateTime().date()),
                            TAlinhamentoCanvas::Direita);
                    valor(4.66, y + 0.03, parcelas.FieldByName(QStringLiteral("Sacado")).AsString());
                    y += 0.2;
                }
            }
            rotulo(1.30, y + 0.04, QStringLiteral("Total Pedido:"));
            valor(1.38, y + 0.04, Valor2(q.FieldByName(QStringLiteral("TOTALPEDIDO")).AsFloat()));
            rotulo(1.30, y + 0.216, QStringLiteral("Valor Pago:"));
            valor(1.38, y + 0.216, Valor2(FValorPago(t("CODPEDIDO"), t("TIPOPEDIDO"), t("CODEMPRESA"))));
            y += 0.39;
            rotulo(1.30, y, QStringLiteral("Observacao:"));
            valor(1.38, y, t("OBSERVACAO1"), 9);
            y += 0.25;
            auto doPedido = TColReceitas::FReceitasPedido(t("CODPEDIDO"), t("TIPOPEDIDO"), t("CODEMPRESA"), lista);
            for (const PReceita& r : doPedido->Itens()) {
                // A band needs 3.84 inches, and one that would pass 11.5 starts a new page at 0.3.
                // For example, with three payments, y reaches 3.84. The first band fits (7.68),
                // but the second would end at 11.52 and moves to the next page.
                if (y + 3.84 > 11.5) {
                    c.NovaPagina();
                    numeroPagina();
                    y = 0.3;
                }
                DesenhaReceita(c, *r, y);
                y += 3.84;
            }
        }
    };
    TPaginaCanvas pagina;
    pagina.PontosPorUnidade = 72.0;
    pagina.Margens = QMarginsF(0.25, 0.25, 0.25, 0.25);
    // This report uses A4, while the prescriptions-only report uses Letter.
    pagina.Tamanho = QPageSize(QPageSize::A4);
    if (arquivoPdf.isEmpty())
        VisualizaCanvas(QStringLiteral("Impressão de receitas"), pagina, desenho);
    else if (!GeraPdfCanvas(arquivoPdf, pagina, desenho, QStringLiteral("Impressão de receitas")))
        MsgErro(QStringLiteral("Não foi possível gravar o arquivo ") + arquivoPdf);
}
