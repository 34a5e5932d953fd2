// Computed rows of the order print: totals, copy, amount in words,
// instalments, cheques, payment form, balances, free texts and effects.
#include "sales/printing/orderprint/ImpressaoPedido.h"

#include "core/Excecoes.h"
#include "core/FormataMascara.h"
#include "core/FuncoesData.h"
#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/ValorExtenso.h"
#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/db/Valores.h"
#include "core/entidades/Vendedor.h"
#include "printing/PrintFast.h"

#include <cmath>

namespace {

// Text form of a number that PValorNumerico later reads back through FLeNumeroImpressao, so the
// two formats have to agree.
QString FloatToStr(double v) { return FValorParaTexto(QVariant(v)); }


// The integer after the first n characters of a name; ok false when it is not one.
int NumeroApos(const QString& nome, int n, bool* ok)
{
    // Takes the text after the first n characters, trimmed: with n = 5, "Valor 3" and "Valor3"
    // both give 3, and "Valor x" leaves ok false and returns 0.
    return nome.mid(n).trimmed().toInt(ok);
}

} // namespace

// The number goes to text and is cut to the row's width before the mask is applied, so a too-long
// value loses trailing characters, never leading ones; the cut text must still be readable by
// FLeNumeroImpressao, which raises otherwise.
void TImpressaoPedido::PValorNumerico(double x, const TLinha& l)
{
    m_valor = FloatToStr(x);
    if (l.Tamanho > 0)
        m_valor = m_valor.left(l.Tamanho);
    PFormataNumerico(l);
}

// Reads m_valor back as a number and applies m_mascara, which PImprimeCampoMemoria sets from the
// row's decimals before any computed row runs. The result is right-aligned in the row's width,
// e.g. 8 formatted characters in a width of 10 get two leading spaces; rightJustified never
// truncates, and "Total Pedido2" keeps the mask's own width. A label is put in front, so it
// lengthens the printed text beyond the width.
void TImpressaoPedido::PFormataNumerico(const TLinha& l)
{
    m_valor = TPrintFast::FFormataNumero(m_mascara, FLeNumeroImpressao(m_valor));
    if (l.Nome != QLatin1String("Total Pedido2"))
        m_valor = m_valor.trimmed().rightJustified(l.Tamanho, QLatin1Char(' '));
    if (!l.Rotulo.trimmed().isEmpty())
        m_valor = l.Rotulo.trimmed() + QLatin1Char(' ') + m_valor;
}

// Called once per amount-in-words row in layout order. m_linhaExtenso and m_posExtenso persist
// between calls, so rows 2 and 3 continue in the words where the previous row stopped, and
// m_extenso must already hold at least three entries.
QString TImpressaoPedido::PLinhaExtenso(int largura)
{
    // The counter advances even on a rejected call, so a fourth row, or a row with no width, still
    // uses up a line number and prints nothing.
    ++m_linhaExtenso;
    const int n = m_linhaExtenso;
    if (n < 1 || n > 3 || largura <= 0)
        return QString();
    const QString texto = FValorExtenso(m_totalPedido);
    if (n == 1)
        m_posExtenso = 1;
    // Each line breaks between words as the other documents do (a word
    // longer than the line is cut) and is filled with asterisks up to the
    // row's width, never past it; a line past the words is all asterisks.
    while (m_posExtenso <= texto.size() && texto.at(m_posExtenso - 1) == QLatin1Char(' '))
        ++m_posExtenso;
    // The position moves past the characters taken; the next call skips the spaces between words.
    // E.g. position 1, an 18-character line in a width of 20 leaves position 19 and gets two
    // asterisks.
    QString linha = FQuebraExtenso(texto.mid(m_posExtenso - 1), largura, 1).value(0);
    m_posExtenso += int(linha.size());
    linha += QString(largura - int(linha.size()), QLatin1Char('*'));
    m_extenso[n - 1] = linha;
    return linha;
}

// With a closing record, each non-zero payment amount adds a " + name" piece in a fixed order, and
// the leading " + " is dropped at the end. With no closing, or with no pieces, the text comes from
// the order's payment term instead.
QString TImpressaoPedido::FFormaPagamento()
{
    QString t;
    TDataSet* pc = Fonte(QStringLiteral("PedidoC"));
    if (m_temEncerramento) {
        TDataSet* e = Fonte(QStringLiteral("EnceFat"));
        // A column missing from EnceFat counts as zero, so that form is simply left out.
        auto v = [e](const char* c) {
            TField* f = e->FindField(QString::fromLatin1(c));
            return f ? f->AsFloat() : 0.0;
        };
        if (v("VLRCHEQUE") != 0)
            t += QStringLiteral(" + CHEQUE");
        if (v("VLRCHPREDATADO") != 0)
            t += QStringLiteral(" + CHQ. PRE");
        if (v("VLRFINANC") != 0) {
            QString nome;
            // The finance company's name is looked up only where the FINANCIAMENTO table exists;
            // otherwise, or when no row matches, the generic word prints.
            if (TabelaExiste(QStringLiteral("FINANCIAMENTO"))) {
                Abre(QStringLiteral("qryAuxiliar"),
                     QStringLiteral("select f.DESCRICAO from FINANCIAMENTO c join FINANCEIRA f on f.CODFINANCEIRA = "
                                    "c.CODFINANCEIRA where c.CODEMPRESA = :P1 and c.TIPOVENDA = :P2 and c.CODVENDA = :P3"),
                     {pc->FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                      pc->FieldByName(QStringLiteral("TIPOPEDIDO")).AsString(),
                      pc->FieldByName(QStringLiteral("CODPEDIDO")).AsString()});
                TQuery* a = Q(QStringLiteral("qryAuxiliar"));
                if (!a->IsEmpty())
                    nome = a->FieldByName(QStringLiteral("DESCRICAO")).AsString();
            }
            t += QStringLiteral(" + ") + (nome.isEmpty() ? QStringLiteral("FINANCIAMENTO") : nome);
        }
        if (v("VLRCONVENIO") != 0) {
            Abre(QStringLiteral("qryAuxiliar"),
                 QStringLiteral("select c.NOME from CONVENCEFAT v left join CARTCON c on c.CODIGO = v.CONVENIO where "
                                "v.CODEMPRESA = :P1 and v.TIPOPEDIDO = :P2 and v.CODPEDIDO = :P3"),
                 {m_empresa, pc->FieldByName(QStringLiteral("TIPOPEDIDO")).AsString(),
                  pc->FieldByName(QStringLiteral("CODPEDIDO")).AsString()});
            TQuery* a = Q(QStringLiteral("qryAuxiliar"));
            // When the order has no agreement rows of its own, the agreement code on the closing
            // record is looked up instead, and "CONVENIO" prints if that gives no name.
            if (a->IsEmpty()) {
                TField* conv = e->FindField(QStringLiteral("CONVENIO"));
                QString nome;
                if (conv && !conv->AsString().trimmed().isEmpty()) {
                    Abre(QStringLiteral("qryAuxiliar"), QStringLiteral("select NOME from CARTCON where CODIGO = :P1"),
                         {conv->AsString()});
                    if (!Q(QStringLiteral("qryAuxiliar"))->IsEmpty())
                        nome = Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("NOME")).AsString();
                }
                t += QStringLiteral(" + ") + (nome.isEmpty() ? QStringLiteral("CONVENIO") : nome);
            } else {
                // One piece per agreement row; the left join can return a row without a name,
                // which prints as "CONVENIO".
                for (; !a->Eof(); a->Next()) {
                    const QString nome = a->FieldByName(QStringLiteral("NOME")).AsString();
                    t += QStringLiteral(" + ") + (nome.isEmpty() ? QStringLiteral("CONVENIO") : nome);
                }
            }
        }
        if (v("VLRRECEBER") != 0) {
            TDataSet* cp = Fonte(QStringLiteral("CondPag"));
            t += QStringLiteral(" + ") + (cp->IsEmpty() ? QStringLiteral("A PRAZO")
                                                        : cp->FieldByName(QStringLiteral("DESCRICAO")).AsString());
        }
        // Cash is only added after another form. E.g. cheque 50 and cash 20 gives "CHEQUE +
        // DINHEIRO"; cash alone leaves the text empty, and it falls to the payment-term branch
        // below.
        if (v("VLRDINHEIRO") != 0 && !t.isEmpty())
            t += QStringLiteral(" + DINHEIRO");
        // Removes the three characters " + " in front of the first piece.
        t = t.mid(3);
    }
    // Empty term code prints "A VISTA"; a code with no CondPag row prints "PRAZO " and the code.
    if (t.isEmpty()) {
        const QString prazo = pc->FieldByName(QStringLiteral("CODPRAZO")).AsString().trimmed();
        TDataSet* cp = Fonte(QStringLiteral("CondPag"));
        if (prazo.isEmpty())
            t = QStringLiteral("A VISTA");
        else if (cp->IsEmpty())
            t = QStringLiteral("PRAZO ") + prazo;
        else
            t = cp->FieldByName(QStringLiteral("DESCRICAO")).AsString();
    }
    return t;
}

namespace {
// Open balance of one receivable: document value less paid, discount and returned amounts, each
// null taken as zero.
const char* kAberto = "(coalesce(VALORDOCTO, 0) - coalesce(VALORPAGO, 0) - coalesce(VALORDESC, 0) - coalesce(VALORDEVOL, 0))";
}

// Open balance of the client's receivables issued on or before the order date and due on or after
// it. Documents whose origin number is "55" plus this order's code are excluded, leaving out the
// ones the sale itself generated.
double TImpressaoPedido::FAbertoAntesVenda()
{
    Abre(QStringLiteral("qryAuxiliar"),
         QStringLiteral("select coalesce(sum(") + QLatin1String(kAberto) +
             QStringLiteral("), 0) as S from DOCUREC where CODCLIENTE = :P1 and SITUACAO in ('1', '3', '5') and DT_EMISSAO "
                            "<= :P2 and DT_VENCIMENTO >= :P3 and coalesce(NUMDOCORIG, '') <> :P4"),
         {Texto(QStringLiteral("PedidoC"), QStringLiteral("CODCLIENTE")),
          Fonte(QStringLiteral("PedidoC"))->FieldByName(QStringLiteral("DATAPEDIDO")).Value(),
          Fonte(QStringLiteral("PedidoC"))->FieldByName(QStringLiteral("DATAPEDIDO")).Value(),
          QStringLiteral("55") + Texto(QStringLiteral("PedidoC"), QStringLiteral("CODPEDIDO"))});
    return Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("S")).AsFloat();
}

// Same balance for receivables issued on or after the order date, with no exclusion, so the sale's
// own documents count.
double TImpressaoPedido::FAbertoAposVenda()
{
    Abre(QStringLiteral("qryAuxiliar"),
         QStringLiteral("select coalesce(sum(") + QLatin1String(kAberto) +
             QStringLiteral("), 0) as S from DOCUREC where CODCLIENTE = :P1 and SITUACAO in ('1', '3', '5') and DT_EMISSAO "
                            ">= :P2"),
         {Texto(QStringLiteral("PedidoC"), QStringLiteral("CODCLIENTE")),
          Fonte(QStringLiteral("PedidoC"))->FieldByName(QStringLiteral("DATAPEDIDO")).Value()});
    return Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("S")).AsFloat();
}

// Sum of the client's receivables already due before the order date, each with interest and fine
// from PCalculaJurosMulta up to the login's movement date. The rates come from the first PARAREC
// row, loaded into the program-wide settings only for this call.
double TImpressaoPedido::FDebitoAntesVenda()
{
    const TParamJuros salvos = ParamJuros();
    // The program-wide settings come back whatever happens here.
    struct TRestaura {
        TParamJuros p;
        // Runs on every exit, including an exception from a query or from the interest
        // calculation.
        ~TRestaura() { ParamJuros() = p; }
    } restaura{salvos};
    // The holidays are read once for all the receivables.
    TFeriadosEmMemoria feriados(m_conexao);
    Abre(QStringLiteral("qryAuxiliar"),
         QStringLiteral("select first 1 TAXAJUROS, CARENCIAJUROS, TIPODIASJUROS, TIPOJUROS from PARAREC"), {});
    TQuery* a = Q(QStringLiteral("qryAuxiliar"));
    // With no PARAREC row, the rate and grace period are zero and both types are empty.
    const bool temParametros = !a->IsEmpty();
    ParamJuros().TaxaJuros = temParametros ? a->FieldByName(QStringLiteral("TAXAJUROS")).AsFloat() : 0;
    ParamJuros().CarenciaJuros = temParametros ? a->FieldByName(QStringLiteral("CARENCIAJUROS")).AsFloat() : 0;
    ParamJuros().TipoDiasJuros = temParametros ? a->FieldByName(QStringLiteral("TIPODIASJUROS")).AsString() : QString();
    ParamJuros().TipoJuros = temParametros ? a->FieldByName(QStringLiteral("TIPOJUROS")).AsString() : QString();
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODDOCTO, DT_VENCIMENTO, TIPODOCTO, CODEMPRESA, SITUACAO, ") +
                    QLatin1String(kAberto) +
                    QStringLiteral(" as ABERTO from DOCUREC where CODCLIENTE = :C and SITUACAO in ('1', '3', '5') and "
                                   "DT_VENCIMENTO < :D order by CODDOCTO, DT_VENCIMENTO"));
    q.ParamByName(QStringLiteral("C")).SetAsString(Texto(QStringLiteral("PedidoC"), QStringLiteral("CODCLIENTE")));
    q.ParamByName(QStringLiteral("D")).SetValue(Fonte(QStringLiteral("PedidoC"))->FieldByName(QStringLiteral("DATAPEDIDO")).Value());
    const QDate movimento = LoginContext().DataMovimentoData();
    const QString cliente = Texto(QStringLiteral("PedidoC"), QStringLiteral("CODCLIENTE"));
    double total = 0;
    for (q.Open(); !q.Eof(); q.Next()) {
        const double aberto = q.FieldByName(QStringLiteral("ABERTO")).AsFloat();
        const TJurosMulta j = PCalculaJurosMulta(
            q.FieldByName(QStringLiteral("SITUACAO")).AsString(), q.FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
            q.FieldByName(QStringLiteral("TIPODOCTO")).AsString(), q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate(),
            movimento, aberto, q.FieldByName(QStringLiteral("CODDOCTO")).AsString(), cliente, m_conexao);
        total += aberto + j.Juros + j.Multa;
    }
    return total;
}

// Consumes its layout row first, so m_atual moves on even when the row prints nothing.
void TImpressaoPedido::PImprimeCampoMemoria(int pagina)
{
    const TLinha& l = m_layout[m_atual++];
    if (l.SoPrimeira == QLatin1String("S") && !m_primeiraPagina)
        return;
    // A last-page-only row on another page still advances its line offset when no footer lines are
    // reserved, so the rows after it keep their vertical position.
    if (l.UltimaPagina == QLatin1String("S") && !FUltimaPagina(pagina)) {
        if (m_itensRodape <= 0 && l.Linha > 0)
            PPulaLinhas(l.Linha);
        return;
    }
    m_valor.clear();
    // E.g. 2 decimals give "###,###,##0.00"; 0 gives the integer mask.
    m_mascara = l.Decimais > 0 ? QStringLiteral("###,###,##0.") + QString(l.Decimais, QLatin1Char('0'))
                               : QStringLiteral("###,###,##0");
    if (l.Linha > 0)
        PPulaLinhas(l.Linha);
    // Any branch may switch printing off; a name that matches no branch writes empty text at the
    // row's column.
    m_imprimeValor = true;
    const QString nome = l.Nome;
    const QString maiusculo = nome.toUpper();
    TDataSet* pc = Fonte(QStringLiteral("PedidoC"));
    auto pcNum = [pc](const char* c) { return pc->FieldByName(QString::fromLatin1(c)).AsFloat(); };
    auto pcTxt = [pc](const char* c) { return pc->FieldByName(QString::fromLatin1(c)).AsString(); };
    auto rotuloAntes = [&] {
        if (!l.Rotulo.trimmed().isEmpty())
            PEscreve(l.Rotulo + QLatin1Char(' '), l.Coluna);
    };
    // Percentage of the items total plus the value discount plus the exchange discount: 10% of
    // 200, plus 5, plus 0 gives 25.
    const double descontoValor = pcNum("DESCONTOPERC") * m_totalItens / 100 + pcNum("DESCONTOVLR") + pcNum("DESCONTOTROCA");

    // Free text: a name continuing with "EXP" prints the label in expanded bold directly, and the
    // closing codes come right after it; any other free text prints the label as the value.
    if (maiusculo.left(10) == QLatin1String("CAMPOLIVRE")) {
        if (maiusculo.mid(10, 3) == QLatin1String("EXP")) {
            m_pf->PEnviaCodigo(TPrintFast::cdExpandido);
            m_pf->PEnviaCodigo(TPrintFast::cdNegrito);
            PEscreve(l.Rotulo.trimmed(), l.Coluna);
            m_pf->PEnviaCodigo(TPrintFast::cdFimExpandido);
            m_pf->PEnviaCodigo(TPrintFast::cdFimNegrito);
            m_imprimeValor = false;
        } else {
            m_valor = l.Rotulo.trimmed();
        }
    } else if (nome == QLatin1String("Nome Motorista")) {
        if (TabelaExiste(QStringLiteral("CONTROLEENTREGA")) && TabelaExiste(QStringLiteral("MOTORISTAS"))) {
            Abre(QStringLiteral("qryAuxiliar"),
                 QStringLiteral("select first 1 m.NOMEMOTORISTA from CONTROLEENTREGA c join MOTORISTAS m on m.CODMOTORISTA = "
                                "c.CODMOTORISTA where c.CODPEDIDO = :P1 group by m.NOMEMOTORISTA"),
                 {m_pedido});
            if (!Q(QStringLiteral("qryAuxiliar"))->IsEmpty())
                m_valor = Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("NOMEMOTORISTA")).AsString();
        }
    } else if (nome == QString::fromUtf8("Avanço Produtos")) {
        m_imprimeValor = false;
        // Skips the item lines left unused on the page: 10 item lines, 7 written and 1 extra give
        // 3 lines.
        const int n = m_linhasItens - m_itensEscritos - m_linhasExtras + 1;
        if (n > 0)
            PPulaLinhas(n);
    } else if (nome == QLatin1String("Numero de Vias")) {
        m_valor = QString::number(m_numVias);
    } else if (nome == QLatin1String("Numero da Via")) {
        m_valor = QString::number(m_via);
    } else if (nome == QLatin1String("Desconto")) {
        PValorNumerico(descontoValor, l);
    } else if (nome == QLatin1String("TotalLiq")) {
        PValorNumerico(m_totalItens, l);
    } else if (nome == QLatin1String("Total Pedido") || nome == QLatin1String("Total Pedido2")) {
        PValorNumerico(m_totalPedido, l);
    } else if (nome == QLatin1String("Soma dos Itens")) {
        PValorNumerico(m_somaItens, l);
    } else if (nome == QLatin1String("Soma Quantidade")) {
        PValorNumerico(m_somaQuantidade, l);
    } else if (maiusculo == QLatin1String("TOTAL QUANTIDADE") || maiusculo == QLatin1String("TOTAL PESO")) {
        const bool peso = maiusculo == QLatin1String("TOTAL PESO");
        // Read from the stored type-55 items of the order, not from the in-memory totals; a
        // product with no weight counts as 0.
        Abre(QStringLiteral("qryAuxiliar"),
             peso ? QStringLiteral("select coalesce(sum(i.QUANTIDADE * coalesce(p.PESO, 0)), 0) as S from PEDIDOI i left join "
                                   "PRODUTO p on p.CODPROD = i.CODPROD where i.CODEMPRESA = :P1 and i.TIPOPEDIDO = '55' and "
                                   "i.CODPEDIDO = :P2")
                  : QStringLiteral("select coalesce(sum(QUANTIDADE), 0) as S from PEDIDOI where CODEMPRESA = :P1 and "
                                   "TIPOPEDIDO = '55' and CODPEDIDO = :P2"),
             {m_empresa, m_pedido});
        PValorNumerico(Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("S")).AsFloat(), l);
    } else if (maiusculo == QLatin1String("NUMERO ITENS")) {
        PValorNumerico(m_numItens, l);
    } else if (maiusculo == QLatin1String("DESCONTO EXCLUSO CRE")) {
        PValorNumerico(ArredondaCasas(4, descontoValor), l);
    } else if (maiusculo == QLatin1String("DESCONTO PERCENTUAL")) {
        double d = descontoValor;
        // The percentage is only computed when the items total is non-zero at three decimals;
        // otherwise the absolute discount prints. E.g. 25 over 200 gives 12.5.
        if (std::llround(m_totalItens * 1000) != 0)
            d = ArredondaCasas(4, d * 100 / m_totalItens);
        PValorNumerico(d, l);
    } else if (maiusculo == QLatin1String("CREDITOS GERADOS")) {
        Abre(QStringLiteral("qryAuxiliar"),
             QStringLiteral("select coalesce(sum(VALORMOVIMENTO), 0) as S from CREDITOS where CODEMPRESA = :P1 and "
                            "TIPODOCUMENTO = '55' and DOCUMENTO = :P2 and CODCLIENTE = :P3 and TIPOREGISTRO = 'C'"),
             {m_empresa, m_pedido, pcTxt("CODCLIENTE")});
        PValorNumerico(Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("S")).AsFloat(), l);
    } else if (nome == QString::fromUtf8("X da Saída")) {
        // The mark follows the order's own operation.
        Abre(QStringLiteral("qryAuxiliar"), QStringLiteral("select TPOPERACAO from CDOPERC where CODOPER = :P1"),
             {pcTxt("CODOPER")});
        TQuery* a = Q(QStringLiteral("qryAuxiliar"));
        const QString tipo = a->IsEmpty() ? QString() : a->FieldByName(QStringLiteral("TPOPERACAO")).AsString().trimmed();
        // "X" when the trimmed operation type occurs within "123"; otherwise a single space, so
        // the column is still written.
        m_valor = !tipo.isEmpty() && QStringLiteral("123").contains(tipo) ? QStringLiteral("X") : QStringLiteral(" ");
    } else if (maiusculo == QLatin1String("NAO FATURADO")) {
        // Twenty spaces keep the same width on invoiced orders.
        m_valor = pcTxt("FATURADO") != QLatin1String("S") ? QStringLiteral("*** NAO FATURADO ***") : QString(20, QLatin1Char(' '));
    } else if (nome == QLatin1String("Data Emissao")) {
        m_valor = LoginContext().DataMovimento;
    } else if (nome.contains(QLatin1String("Extenso")) && m_totalPedido > 0) {
        m_valor = PLinhaExtenso(l.Tamanho);
    } else if (nome.contains(QLatin1String("Numero Duplicata"))) {
        PCampoParcela(l, 16, 0);
    } else if (nome.contains(QLatin1String("Vencimento"))) {
        PCampoParcela(l, 10, 1);
    } else if (nome.contains(QLatin1String("Valor"))) {
        PCampoParcela(l, 5, 2);
    } else if (nome == QLatin1String("Cidade de Entrega") || nome == QString::fromUtf8("Cidade de Cobrança")) {
        const bool entrega = nome == QLatin1String("Cidade de Entrega");
        TDataSet* cli = Fonte(QStringLiteral("Cliente"));
        // The marks print both when the order has no client and when the code and state match no
        // city.
        QString cidade = QStringLiteral("???????");
        if (!cli->IsEmpty()) {
            Abre(QStringLiteral("qryAuxiliar"), QStringLiteral("select CIDADE from CIDADES where CODCIDADE = :P1 and ESTADO = :P2"),
                 {cli->FieldByName(entrega ? QStringLiteral("CODCIDADEENT") : QStringLiteral("CODCIDADECOB")).AsString(),
                  cli->FieldByName(entrega ? QStringLiteral("ESTADOENT") : QStringLiteral("ESTADOCOB")).AsString()});
            if (!Q(QStringLiteral("qryAuxiliar"))->IsEmpty())
                cidade = Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("CIDADE")).AsString();
        }
        m_valor = cidade;
    } else if (maiusculo == QLatin1String("CODPEDIDOTROCA") && !m_codPedidoTroca.isEmpty()) {
        rotuloAntes();
        m_valor = m_codPedidoTroca;
    } else if (maiusculo == QLatin1String("TIPOPEDIDOTROCA") && !m_codPedidoTroca.isEmpty()) {
        rotuloAntes();
        m_valor = Texto(QStringLiteral("PedidoCTroca"), QStringLiteral("TIPOPEDIDO"));
    } else if (maiusculo == QLatin1String("QTDEITENSTROCA") && m_itensTroca > 0) {
        rotuloAntes();
        // Zero-padded to three digits: 7 gives "007".
        m_valor = QString::number(m_itensTroca).rightJustified(3, QLatin1Char('0'));
    } else if (maiusculo == QLatin1String("FORMA DE PAGAMENTO")) {
        m_valor = FFormaPagamento();
        if (l.Tamanho > 0)
            m_valor = m_valor.left(l.Tamanho);
    } else if (nome.left(12) == QLatin1String("Dados Cheque") || nome.left(13) == QLatin1String("Numero Cheque")) {
        PCampoCheque(nome);
    } else if (nome == QLatin1String("Nome Vendedor 2")) {
        const QString v2 = pcTxt("CODVENDEDOR2").trimmed();
        if (!v2.isEmpty()) {
            Abre(QStringLiteral("qryAuxiliar"), Entidades::Vendedor::SqlNomePorCodVendedor(), {v2});
            if (!Q(QStringLiteral("qryAuxiliar"))->IsEmpty()) {
                m_valor = Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("NOME")).AsString();
                if (l.Tamanho > 0)
                    m_valor = m_valor.left(l.Tamanho);
            }
        }
    } else if (maiusculo == QLatin1String("TOTDEBITOANTESVENDA")) {
        PValorNumerico(FDebitoAntesVenda(), l);
    } else if (maiusculo == QLatin1String("TOTABERTOANTESVENDA")) {
        PValorNumerico(FAbertoAntesVenda(), l);
    } else if (maiusculo == QLatin1String("TOTABERTOAPOSVENDA")) {
        PValorNumerico(FAbertoAposVenda(), l);
    } else if (maiusculo.left(8) == QLatin1String("CONVENIO") && !EmpresaConvenios().isEmpty() &&
               LoginContext().NomeEmpresa == EmpresaConvenios()) {
        bool ok = false;
        int n = NumeroApos(nome, 8, &ok);
        if (!ok)
            n = 0;
        if (n >= 1 && n <= 100 && n <= m_convenios.size() && !m_convenios[n - 1].isEmpty())
            m_valor = m_convenios[n - 1];
        else
            m_imprimeValor = false;
    } else if (maiusculo == QString::fromUtf8("TEXTO REIMPRESSÃO") &&
               (EmpresaConvenios().isEmpty() || LoginContext().NomeEmpresa != EmpresaConvenios())) {
        // Only an order printed at least once gets the label and text; otherwise the row writes
        // empty text.
        if (pc->FieldByName(QStringLiteral("QTDEIMPRESSAO")).AsInteger() >= 1) {
            rotuloAntes();
            TDataSet* par = Fonte(QStringLiteral("ParamPDV"));
            m_valor = par->IsEmpty() ? QString() : par->FieldByName(QStringLiteral("TEXTOREIMPRESSAO")).AsString();
        }
    }
    if (m_imprimeValor)
        PEscreve(m_valor, l.Coluna);
}

// "Numero Duplicata n", "Vencimento n", "Valor n": the instalment n, on the
// first page only.
void TImpressaoPedido::PCampoParcela(const TLinha& l, int prefixo, int campo)
{
    const QString nome = l.Nome;
    bool ok = false;
    const int n = NumeroApos(nome, prefixo, &ok);
    // A suffix that is not an integer raises, unlike the cheque and agreement rows, which just
    // print nothing.
    if (!ok)
        throw Exception(QStringLiteral("'") + nome.mid(prefixo).trimmed() +
                        QStringLiteral("' não é um valor inteiro válido"));
    // Instalments print on the first page only, and only for an existing n.
    if (!m_primeiraPagina || n < 1 || n > m_parcelas.size()) {
        m_imprimeValor = false;
        return;
    }
    TParcela& p = m_parcelas[n - 1];
    if (campo == 0) {
        m_valor = p.CodDocto;
    } else if (campo == 1) {
        m_valor = p.Vencimento;
    } else {
        // Padded to the row's width less the length of instalment 1's value text, and stored back.
        // When n is 1, instalment 1 is itself lengthened, so the width later instalments get
        // depends on whether instalment 1 printed before them.
        p.Valor = p.Valor.rightJustified(l.Tamanho - m_parcelas[0].Valor.size(), QLatin1Char(' '));
        m_valor = p.Valor;
    }
}

// "Dados Cheque n" (entry date and value) or "Numero Cheque n" of the cheque n.
void TImpressaoPedido::PCampoCheque(const QString& nome)
{
    const bool dados = nome.left(12) == QLatin1String("Dados Cheque");
    bool ok = false;
    int n = NumeroApos(nome, dados ? 12 : 13, &ok);
    if (!ok)
        n = 0;
    // A cheque counts as present when its issue date is filled. The data row prints entry date and
    // value; the other row prints the cheque number.
    if (n >= 1 && n <= 100 && n <= m_cheques.size() && !m_cheques[n - 1].DtEmissao.isEmpty()) {
        const TCheque& c = m_cheques[n - 1];
        m_valor = dados ? c.DtEntrada + QLatin1Char(' ') + FFormataNumeroPicture(QStringLiteral("##,###,##0.00"), c.VlrCheque)
                        : c.NumCheque;
    } else {
        m_imprimeValor = false;
    }
}
