/*
 * Builds the receivables-by-client report. PCarregaDocumentos fills an in-memory table with open
 * documents, plus cheques when that option is set, then sorts it. PImprime walks the sorted rows
 * one client group at a time. For each row it works out balance, interest and fine, and expenses,
 * and prints a detail line, optional address, contact and order-item blocks, then a per-client
 * subtotal and a grand total. TLinhasVencimentos formats the fixed-width lines and keeps a running
 * total in m_acumulado from one Detalhe call to the next; PImprime calls NovoCliente before each
 * client's rows. PCarregaParamJuros must run before the interest calculation and before the final
 * ParamJuros read.
 */
#include "reports/management/receivables/RelatorioVcCli.h"
#include "reports/management/receivables/ConsultasVcCli.h"

#include "core/FuncoesData.h"
#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/MemTable.h"
#include "core/db/QueryBdeDbExpress.h"
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"

#include <QHash>
#include <cmath>

namespace {

// An invalid or null date gives an empty string. The same text is printed in the columns and
// passed as the conversion date to FConverteMoeda.
QString DRelVcCli(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// Rounds to cents using the current floating-point rounding mode, which rounds ties to even by
// default. Example: 10.006 / 0.01 = 1000.6, which rounds to 1001 and gives 10.01.
double Arredonda2VcCli(double v) { return std::nearbyint(v / 0.01) * 0.01; }

} // namespace

// ---------------------------------------------------------------- lines

QString TLinhasVencimentos::Detalhe(const TVencimento& v)
{
    // The rounded Total is accumulated, so the running column is the sum of the cents actually
    // printed. The member is shared across calls, which is why Detalhe is not const.
    m_acumulado += Arredonda2VcCli(v.Total);
    // Cheque rows have no CodDocto, so the type column widens to 27 to hold the
    // bank/agency/account/cheque text and the document column is dropped. Both layouts take 29
    // characters (27+1+0+1 against 15+1+12+1), so the value columns stay aligned.
    const int largTipo = v.Cheque ? 27 : 15;
    const int largDocto = v.Cheque ? 0 : 12;
    return v.Marca.leftJustified(3) + v.CodEmpresa + QLatin1Char(' ') + DRelVcCli(v.Emissao) + QLatin1Char(' ') +
           DRelVcCli(v.Vencimento) + QLatin1Char(' ') + FAjustaEsquerda(v.DescTipo, largTipo) + QLatin1Char(' ') +
           (largDocto > 0 ? FAjustaEsquerda(v.CodDocto, largDocto) : QString()) + QLatin1Char(' ') +
           FFormataValorMascara(QStringLiteral("#,###,##0.00"), v.Saldo) + QLatin1Char(' ') +
           FFormataValorMascara(QStringLiteral("###,##0.00"), v.JurosMulta) + FEspacos(4) +
           FFormataValorMascara(QStringLiteral("#,##0.00"), v.Despesas) + FEspacos(6) +
           FFormataValorMascara(QStringLiteral("#,###,##0.00"), v.Total) + FEspacos(5) +
           FFormataValorMascara(QStringLiteral("###."), v.Dias) +
           FFormataValorMascara(QStringLiteral("#,###,##0.00"), m_acumulado) + FEspacos(4) +
           FAjustaEsquerda(v.Observacao, 24);
}

// The label is right-aligned to 54 characters so the values fall under the balance column. The
// last column is m_acumulado, which sums every printed row of the client, including rows marked
// (*) and rows left out of the saldo and total arguments.
QString TLinhasVencimentos::Subtotal(double saldo, double juros, double total) const
{
    return FAjustaDireita(QStringLiteral("(*) Documentos Descontados"), 54) + QLatin1Char(' ') +
           FFormataValorMascara(QStringLiteral("###,###,##0.00"), saldo) +
           FFormataValorMascara(QStringLiteral(",###,##0.00"), juros) + FEspacos(16) +
           FFormataValorMascara(QStringLiteral("###,###,##0.00"), total) + FEspacos(6) +
           FFormataValorMascara(QStringLiteral("###,###,##0.00"), m_acumulado);
}

// Unlike Subtotal, this line has no running-total column. The rate comes from ParamJuros at the
// caller.
QString TLinhasVencimentos::TotalGeral(double taxa, double saldo, double juros, double total)
{
    return FAjustaDireita(QStringLiteral("TAXA DE JUROS COBRADA:") + FFormataValorMascara(QStringLiteral("#0.00"), taxa) +
                              QStringLiteral(" %  TOTAL GERAL:"),
                          54) +
           QLatin1Char(' ') + FFormataValorMascara(QStringLiteral("###,###,##0.00"), saldo) +
           FFormataValorMascara(QStringLiteral(",###,##0.00"), juros) + FEspacos(16) +
           FFormataValorMascara(QStringLiteral("###,###,##0.00"), total);
}

// Strips dots, dashes and slashes. Exactly 11 characters get the CPF mask and any other length
// gets the CNPJ mask. Example: "12345678901" becomes "123.456.789-01". Input shorter than the mask
// stops at the first unfilled '#', so "12345" gives "12.345." with the trailing literal kept.
// Extra characters beyond the mask are dropped.
QString TLinhasVencimentos::FMascaraCgcCpf(const QString& texto)
{
    QString t = texto;
    t.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    t = t.trimmed();
    if (t.isEmpty())
        return QString();
    const QString molde = t.size() == 11 ? QStringLiteral("###.###.###-##") : QStringLiteral("##.###.###/####-##");
    QString r;
    int i = 0;
    for (const QChar c : molde) {
        if (c == QLatin1Char('#')) {
            if (i >= t.size())
                break;
            r += t[i++];
        } else {
            r += c;
        }
    }
    return r;
}

// Example: porNome true and porEmissao false gives "Nome;CodCliente;OrdemTC;Dt_Vencimento".
// CodCliente is always in the key, so rows of one client stay together even when names repeat,
// which PImprime's grouping needs. OrdemTC puts documents (0) before cheques (1) within a client.
void POrdenaVencimentos(TMemTable& doc, bool porNome, bool porEmissao)
{
    QString campos = porNome ? QStringLiteral("Nome;CodCliente") : QStringLiteral("CodCliente");
    campos += QStringLiteral(";OrdemTC;");
    campos += porEmissao ? QStringLiteral("Dt_Emissao;CodDocto") : QStringLiteral("Dt_Vencimento");
    doc.SortOn(campos);
}

// ---------------------------------------------------------------- report

TRelatorioVcCli::TRelatorioVcCli(TConexao* conexao, TConstrucaoRelatorio& relatorio, const TOpcoesVcCli& opcoes)
    : m_conexao(conexao), m_r(relatorio), m_o(opcoes), m_doc(std::make_unique<TMemTable>())
{
}

TRelatorioVcCli::~TRelatorioVcCli() = default;

// ---------------------------------------------------------------- gathering

void TRelatorioVcCli::PCarregaDocumentos()
{
    // The table is closed and its fields rebuilt on every call, so a second run starts from an
    // empty table.
    TMemTable& d = *m_doc;
    d.Close();
    d.ClearFields();
    // These names must match the copy loop below. TipoDocto and CGCCPF are added separately with
    // width 20.
    for (const char* campo : {"CodCliente", "CodDocto", "CodMoeda", "CodCart", "CodEmpresa", "NumDocOrig", "Observacao",
                              "Nome", "Fone", "DescTipo", "Situacao", "Endereco", "Bairro", "Cidade", "EnderecoCob",
                              "BairroCob", "CodCidadeCob", "CodSegmento"})
        d.AddField(QString::fromLatin1(campo), TFieldType::String, 250);
    d.AddField(QStringLiteral("Dt_Vencimento"), TFieldType::DateTime);
    d.AddField(QStringLiteral("Dt_Emissao"), TFieldType::DateTime);
    for (const char* campo : {"ValorDocto", "ValorDesc", "ValorPago", "ValorDevol", "TotDespesas"})
        d.AddField(QString::fromLatin1(campo), TFieldType::Float);
    d.AddField(QStringLiteral("TC"), TFieldType::String, 1);
    d.AddField(QStringLiteral("OrdemTC"), TFieldType::Integer);
    d.AddField(QStringLiteral("TipoDocto"), TFieldType::String, 20);
    d.AddField(QStringLiteral("CGCCPF"), TFieldType::String, 20);
    d.Open();

    const TFiltroVcCli& filtro = m_o.Filtro;
    const TConsultasVcCli consultas(m_conexao);
    auto q = consultas.FAbreDocumentos(filtro);
    for (; !q->Eof(); q->Next()) {
        d.Append();
        // Each listed field is copied by the same name from the query, so FAbreDocumentos must
        // return every one of these columns.
        for (const char* campo : {"CodCliente", "CodDocto", "CodMoeda", "CodCart", "CodEmpresa", "NumDocOrig",
                                  "Observacao", "Nome", "Fone", "DescTipo", "Situacao", "Endereco", "Bairro", "Cidade",
                                  "EnderecoCob", "BairroCob", "CodCidadeCob", "CodSegmento", "TipoDocto", "CGCCPF"})
            d.FieldByName(QString::fromLatin1(campo)).SetAsString(q->FieldByName(QString::fromLatin1(campo)).AsString());
        for (const char* campo : {"Dt_Vencimento", "Dt_Emissao"})
            d.FieldByName(QString::fromLatin1(campo)).SetValue(q->FieldByName(QString::fromLatin1(campo)).Value());
        for (const char* campo : {"ValorDocto", "ValorDesc", "ValorPago", "ValorDevol", "TotDespesas"})
            d.FieldByName(QString::fromLatin1(campo)).SetAsFloat(q->FieldByName(QString::fromLatin1(campo)).AsFloat());
        // TC "T" with OrdemTC 0 marks a document row. PImprime tests TC for "C" to tell cheques
        // apart.
        d.FieldByName(QStringLiteral("TC")).SetAsString(QStringLiteral("T"));
        d.FieldByName(QStringLiteral("OrdemTC")).SetAsInteger(0);
        d.Post();
    }
    // Cheque rows set only ValorDocto among the value fields. Their currency is set to the report
    // currency instead of being read from the cheque.
    if (m_o.ImprimeCheques) {
        auto c = consultas.FAbreCheques(filtro);
        for (; !c->Eof(); c->Next()) {
            d.Append();
            d.FieldByName(QStringLiteral("CodCliente")).SetAsString(c->FieldByName(QStringLiteral("CODCLIENTE")).AsString());
            // For cheques the entry date fills the due-date column, so it drives sorting,
            // conversion date and days overdue.
            d.FieldByName(QStringLiteral("Dt_Vencimento")).SetValue(c->FieldByName(QStringLiteral("DT_ENTRADA")).Value());
            d.FieldByName(QStringLiteral("Dt_Emissao")).SetValue(c->FieldByName(QStringLiteral("DT_EMISSAO")).Value());
            d.FieldByName(QStringLiteral("ValorDocto")).SetAsFloat(c->FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat());
            d.FieldByName(QStringLiteral("CodMoeda")).SetAsString(m_o.CodMoeda);
            d.FieldByName(QStringLiteral("CodEmpresa")).SetAsString(c->FieldByName(QStringLiteral("CODEMPRESA")).AsString());
            d.FieldByName(QStringLiteral("Observacao")).SetAsString(c->FieldByName(QStringLiteral("HISTORICO")).AsString());
            d.FieldByName(QStringLiteral("Nome")).SetAsString(c->FieldByName(QStringLiteral("NOME")).AsString());
            d.FieldByName(QStringLiteral("Fone")).SetAsString(c->FieldByName(QStringLiteral("TELEFONE")).AsString());
            QStringList partes;
            for (const char* campo : {"CODBANCO", "CODAGEN", "CONTA", "NUMCHEQUE"})
                partes << c->FieldByName(QString::fromLatin1(campo)).AsString();
            // Bank, agency, account and cheque number joined with '/'. It is cut to 27 characters
            // to fit the cheque width used in Detalhe.
            d.FieldByName(QStringLiteral("DescTipo")).SetAsString(partes.join(QLatin1Char('/')).trimmed().left(27));
            d.FieldByName(QStringLiteral("TC")).SetAsString(QStringLiteral("C"));
            d.FieldByName(QStringLiteral("OrdemTC")).SetAsInteger(1);
            d.Post();
        }
    }
    // Sorting must follow loading, because PImprime groups by consecutive CodCliente values.
    POrdenaVencimentos(d, m_o.PorNome, m_o.PorEmissao);
}

// ---------------------------------------------------------------- printing

void TRelatorioVcCli::PItensPedido(TSaidaRelatorio& s, const QString& codEmpresa, const QString& numDocOrig)
{
    // Prints the items of the order behind a document. The column header appears only when there
    // are items, and a blank line is always written afterwards.
    const TConsultasVcCli consultas(m_conexao);
    const int decValor = consultas.FDecimaisValorRelatorio();
    const int decQtde = consultas.FDecimaisQtdeNota();
    const QString mValor = FMascaraDecimais(10, decValor), mQtde = FMascaraDecimais(10, decQtde);
    auto q = consultas.FAbreItensPedido(codEmpresa, numDocOrig);
    if (!q->Eof()) {
        s.Coluna(QString(), 0, true);
        s.Coluna(TLinhaTexto()
                     .Em(4, QStringLiteral("Produto(s)"))
                     .Em(45, QStringLiteral("Qtde"))
                     .Em(53, QStringLiteral("Vlr Unit"))
                     .Em(65, QStringLiteral("Desc. unit"))
                     .Em(81, QStringLiteral("Desc. rat"))
                     .Em(93, QStringLiteral("Total s/desc"))
                     .Em(108, QStringLiteral("Total c/desc"))
                     .Texto(),
                 0, true);
        for (; !q->Eof(); q->Next()) {
            const double qtde = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            const double preco = q->FieldByName(QStringLiteral("PRECOUNIT")).AsFloat();
            const double total = q->FieldByName(QStringLiteral("VLRTOTAL")).AsFloat();
            const double desconto = q->FieldByName(QStringLiteral("DESCONTOVLR")).AsFloat();
            // Per-unit discount implied by the stored total. Example: qtde 4, price 10 and total
            // 36 give (40-36)/4 = 1.00. With zero quantity it falls back to DESCONTOVLR to avoid
            // dividing by zero.
            const double rateado = qtde != 0 ? (preco * qtde - total) / qtde : desconto;
            s.Coluna(TLinhaTexto()
                         .Em(4, q->FieldByName(QStringLiteral("CODPROD")).AsString() + QStringLiteral(" - ") +
                                    q->FieldByName(QStringLiteral("DESCRICAO")).AsString().left(26))
                         .Em(40, FFormataValorMascara(mQtde, qtde))
                         .Em(51, FFormataValorMascara(mValor, preco))
                         .Em(65, FFormataValorMascara(mValor, desconto))
                         .Em(80, FFormataValorMascara(mValor, rateado))
                         .Em(95, FFormataValorMascara(mValor, preco * qtde))
                         .Em(110, FFormataValorMascara(mValor, total))
                         .Texto(),
                     0, true);
        }
    }
    s.Coluna(QString(), 0, true);
}

void TRelatorioVcCli::PImprime()
{
    TConexao* conexao = m_conexao;
    const TConsultasVcCli consultas(conexao);
    // The titles are filled before IniciaSaida so the output can use them.
    m_r.Title2 = m_o.CodVendedor.isEmpty() ? QStringLiteral("VENDEDOR: TODOS")
                                           : QStringLiteral("VENDEDOR: ") + consultas.FNomeVendedor(m_o.CodVendedor);
    m_r.Title3 = m_o.CodCidade.isEmpty() ? QStringLiteral("CIDADE: TODAS")
                                         : QStringLiteral("CIDADE: ") + consultas.FNomeCidade(m_o.CodCidade);
    TSaidaRelatorio& s = m_r.IniciaSaida();
    PCarregaDocumentos();
    TMemTable& d = *m_doc;
    // qMax keeps the progress range at least 1 when no rows were loaded.
    m_r.DefineProgresso(qMax(d.RecordCount(), 1));
    m_r.AvancaProgresso(0);
    // Loads the interest parameters used by PCalculaJurosMulta and by ParamJuros for the grand
    // total.
    PCarregaParamJuros(conexao);
    const bool somaTarifa = consultas.FSomaTarifa();
    const bool segNum = consultas.FSegundoNumeroPdv();
    const QHash<QString, QString> carteiras = consultas.FCarteiras();
    const QDate movimento = LoginContext().DataMovimentoData();
    const QString moeda = m_o.CodMoeda;
    TLinhasVencimentos linhas;
    double totSaldo = 0, totJuros = 0, totComJuros = 0;
    const auto linha = [&s](const QString& t) { s.Coluna(t, 0, true); };
    d.First();
    // Each outer pass handles one client. The inner loop consumes the consecutive rows sharing its
    // CodCliente.
    while (!d.Eof()) {
        const QString grupo = d.FieldByName(QStringLiteral("CodCliente")).AsString();
        double saldoCli = 0, comJurosCli = 0, jurosCli = 0;
        bool cabecalho = true;
        linhas.NovoCliente();
        while (!d.Eof() && d.FieldByName(QStringLiteral("CodCliente")).AsString() == grupo) {
            // The bar steps one row; a stop asked is seen below, before
            // the row is written.
            m_r.DevePararLinha();
            TVencimento v;
            v.Cheque = d.FieldByName(QStringLiteral("TC")).AsString() == QLatin1String("C");
            v.Vencimento = d.FieldByName(QStringLiteral("Dt_Vencimento")).AsDate();
            v.Emissao = d.FieldByName(QStringLiteral("Dt_Emissao")).AsDate();
            v.CodEmpresa = d.FieldByName(QStringLiteral("CodEmpresa")).AsString();
            v.DescTipo = d.FieldByName(QStringLiteral("DescTipo")).AsString();
            v.CodDocto = d.FieldByName(QStringLiteral("CodDocto")).AsString();
            v.Observacao = d.FieldByName(QStringLiteral("Observacao")).AsString();
            const QString situacao = d.FieldByName(QStringLiteral("Situacao")).AsString();
            // Balance = ValorDocto - ValorDesc - ValorPago - ValorDevol, converted from the row's
            // currency to the report currency at the due date. Example: 1000 - 50 - 200 - 0 = 750.
            v.Saldo = FConverteMoeda(conexao, d.FieldByName(QStringLiteral("CodMoeda")).AsString(), moeda, DRelVcCli(v.Vencimento),
                                     d.FieldByName(QStringLiteral("ValorDocto")).AsFloat() -
                                         d.FieldByName(QStringLiteral("ValorDesc")).AsFloat() -
                                         d.FieldByName(QStringLiteral("ValorPago")).AsFloat() -
                                         d.FieldByName(QStringLiteral("ValorDevol")).AsFloat());
            // Expenses are added only when FSomaTarifa holds and the situation is "1" or "5";
            // otherwise Despesas keeps its default.
            if (somaTarifa && (situacao == QLatin1String("1") || situacao == QLatin1String("5")))
                v.Despesas = d.FieldByName(QStringLiteral("TotDespesas")).AsFloat();
            // daysTo >= 0 means the due date is on or before the movement date, so a row due today
            // is also evaluated. Cheques get the days overdue but no interest or fine.
            if (v.Vencimento.daysTo(movimento) >= 0) {
                const TJurosMulta j = PCalculaJurosMulta(situacao, v.CodEmpresa,
                                                         d.FieldByName(QStringLiteral("TipoDocto")).AsString(),
                                                         v.Vencimento, movimento, v.Saldo, v.CodDocto, grupo, conexao);
                v.JurosMulta = v.Cheque ? 0 : j.Juros + j.Multa;
                v.Dias = j.DiasAtraso;
            }
            v.Total = v.Saldo + v.JurosMulta + v.Despesas;
            // An empty carteira counts. A carteira missing from the map is not counted and gets no
            // mark. A carteira whose flag is not "S" is marked (*) and not counted. Every row is
            // still printed.
            const QString cart = d.FieldByName(QStringLiteral("CodCart")).AsString();
            bool conta = true;
            if (!cart.isEmpty()) {
                const auto it = carteiras.constFind(cart);
                if (it == carteiras.constEnd()) {
                    conta = false;
                } else if (it.value() != QLatin1String("S")) {
                    v.Marca = QStringLiteral("(*)");
                    conta = false;
                }
            }
            // The counted flag affects only saldoCli and comJurosCli. jurosCli below adds the
            // interest of every row.
            if (conta) {
                saldoCli += v.Saldo;
                comJurosCli += Arredonda2VcCli(v.Total);
            }
            // Checked after the row is computed and before anything is written. Returning here
            // skips the grand total and FinalizaSaida.
            if (m_r.Interrompeu())
                return;
            // The client header is printed once, from the first row of the group.
            if (cabecalho) {
                cabecalho = false;
                const QString nome = d.FieldByName(QStringLiteral("Nome")).AsString().trimmed();
                if (m_o.ImpCnpj)
                    linha(TLinhaTexto()
                              .Em(0, grupo + QStringLiteral("  ") + nome.left(33).trimmed())
                              .Em(44, TLinhasVencimentos::FMascaraCgcCpf(d.FieldByName(QStringLiteral("CGCCPF")).AsString()))
                              .Texto());
                else
                    linha(grupo + QStringLiteral("  ") + nome);
                if (m_o.ImpEndereco) {
                    // A non-blank billing address switches to the "Cob" fields by appending the
                    // suffix to the field names, and the city name comes from FCidadeCobranca.
                    const bool cobranca = !d.FieldByName(QStringLiteral("EnderecoCob")).AsString().trimmed().isEmpty();
                    const QString cidade =
                        cobranca ? consultas.FCidadeCobranca(d.FieldByName(QStringLiteral("CodCidadeCob")).AsString())
                                 : d.FieldByName(QStringLiteral("Cidade")).AsString();
                    const QString sufixo = cobranca ? QStringLiteral("Cob") : QString();
                    linha(QStringLiteral("          ENDERECO: ") +
                          d.FieldByName(QStringLiteral("Endereco") + sufixo).AsString().trimmed() +
                          QStringLiteral(" ") + QStringLiteral("    BAIRRO: ") +
                          d.FieldByName(QStringLiteral("Bairro") + sufixo).AsString().trimmed());
                    linha(QStringLiteral("          CIDADE: ") + cidade.trimmed() + QStringLiteral(" ") +
                          QStringLiteral("    FONE: ") + d.FieldByName(QStringLiteral("Fone")).AsString().trimmed());
                    linha(QStringLiteral(" "));
                }
                if (m_o.ImpContato) {
                    auto c = consultas.FAbreContatos(grupo);
                    bool primeiro = true;
                    for (; !c->Eof(); c->Next()) {
                        TLinhaTexto l;
                        if (primeiro)
                            l.Em(0, QStringLiteral("CONTATO(S):"));
                        primeiro = false;
                        l.Em(11, FAjustaEsquerda(c->FieldByName(QStringLiteral("CONTATO")).AsString(), 50) +
                                     QStringLiteral("            FONE: ") +
                                     c->FieldByName(QStringLiteral("TELEFONE")).AsString());
                        linha(l.Texto());
                    }
                    linha(QStringLiteral(" "));
                }
            }
            // When enabled, the customer's order number is put in front of the observation before
            // the line is formatted.
            if (segNum) {
                const QString doc = d.FieldByName(QStringLiteral("NumDocOrig")).AsString();
                const QString seg = consultas.FPedidoCliente(v.CodEmpresa, doc);
                if (!seg.isEmpty())
                    v.Observacao = seg + QLatin1Char(' ') + v.Observacao;
            }
            jurosCli += v.JurosMulta;
            linha(linhas.Detalhe(v));
            if (m_o.ImpProduto)
                PItensPedido(s, v.CodEmpresa, d.FieldByName(QStringLiteral("NumDocOrig")).AsString());
            d.Next();
        }
        // A client whose counted balance is zero or negative, for example when all its rows are in
        // non-"S" carteiras, gets no subtotal, no rule line and no page break. Its values are
        // still added to the totals below.
        if (saldoCli > 0) {
            linha(QStringLiteral(" "));
            linha(linhas.Subtotal(saldoCli, jurosCli, comJurosCli));
            linha(QString(m_r.PageWidth, QLatin1Char('-')));
            if (m_o.UmPorPagina)
                s.NovaPagina();
        }
        totJuros += jurosCli;
        totSaldo += saldoCli;
        totComJuros += comJurosCli;
        // With a single client chosen in the filter, the loop stops after that client's group.
        if (!m_o.CodCliente.isEmpty())
            break;
    }
    linha(QStringLiteral(" "));
    linha(TLinhasVencimentos::TotalGeral(ParamJuros().TaxaJuros, totSaldo, totJuros, totComJuros));
    // This closing rule is fixed at 159 characters, while the per-client rule uses PageWidth.
    linha(QString(159, QLatin1Char('-')));
    m_r.FinalizaSaida();
}
