// The sale's line logic: the totals and discounts, the choices the screen
// asks for, the customer's credit at the save and the release request texts.
#include "sales/pos/VendaPdv.h"
#include "sales/pos/VendaPdvComum.h"

#include "sales/items/balanca/EtiquetaBalanca.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/CreditoClientePdv.h"
#include "sales/pos/OrcamentoVendaPdv.h"
#include "sales/pos/ParametrosPdv.h"

#include "core/EstoqueMvGeral.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/RegrasEstoque.h"
#include "core/consultas/ConsultasCadastros.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/ErrosBanco.h"
#include "core/Excecoes.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/pesquisa/LocalizaProduto.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

using namespace pdv;

// ---- Totals ----------------------------------------------------------------

double TVendaPdv::FDescontoTipoVenda()
{
    // A blank sale type means no sale-type percentage, so the lookup is skipped and 0 is returned.
    if (Cab.CodTVenda.trimmed().isEmpty())
        return 0;
    // The trimmed code is zero-padded on the left to four characters before the lookup, so "12" is
    // looked up as "0012".
    return Valor(QStringLiteral("select DESCPERC from TIPOVENDA where CODTVENDA = :P"),
                 {FCompletaEsquerda(Cab.CodTVenda.trimmed(), 4, QLatin1Char('0'))})
        .toDouble();
}

double TVendaPdv::FDesconto()
{
    // Line totals are collected in order up to the first line whose total cell is blank. Lines
    // after that gap are not summed, even if they hold totals.
    QVector<double> totais;
    for (const TLinhaPdv& l : Linhas) {
        if (l[ColTotal].trimmed().isEmpty())
            break;
        totais << LeNumero(l[ColTotal]);
    }
    // PSomaLinhas gets the collected totals before the percentage is worked out. The sale type's
    // percentage is passed on only when FPercentuaisContam allows it; otherwise 0 is passed.
    PSomaLinhas(totais);
    // The quote's promotional discount already holds the percentages as value.
    return FPercentualDesconto(FPercentuaisContam() ? FDescontoTipoVenda() : 0);
}

void TVendaPdv::PCalculaTotalGeral()
{
    // The percentage is stored before PAplicaDesconto(true) runs, so the apply step works from the
    // value just computed.
    PercDescontoVenda = FDesconto();
    PAplicaDesconto(true);
    // Freight goes on last, after the discount, and is skipped entirely when NaoInsereFrete is
    // set.
    if (!NaoInsereFrete)
        PSomaFrete(FTaxaAumentoPreco());
}

// ---- Choices the sale screen asks for ---------------------------------------

bool TVendaPdv::SelecionaCelula(int linha, int coluna)
{
    // An out-of-range row is rejected and leaves Linha and Coluna unchanged. The column is stored
    // without any range check.
    if (linha < 0 || linha >= Linhas.size())
        return false;
    Linha = linha;
    Coluna = coluna;
    PMostraUltimoPreco(linha);
    return true;
}

bool TVendaPdv::FComissaoEditavel(const QString& codVendedor) const
{
    // Commission is editable only when a salesman code is filled in and the ALTCOMIS parameter
    // reads as yes to Sim.
    return !codVendedor.trimmed().isEmpty() && Sim(m_par.Fat(QStringLiteral("ALTCOMIS")));
}

bool TVendaPdv::FConfirmaProdutosAgregados() const
{
    // Any value other than exactly "N" asks for confirmation, including a blank parameter.
    return m_par.Tlm(QStringLiteral("MSGITENSAGREGADOSORC")) != QLatin1String("N");
}

// ---- The customer's credit at the save ---------------------------------------

TVendaPdv::TAtrasoChecado TVendaPdv::FChecaAtrasoCliente(const QString& cliente, const QString& prazo,
                                                         const TLiberacaoInformada& liberacao)
{
    TAtrasoChecado r;
    // The default result comes back untouched unless the sale is being saved, with a customer and
    // a term other than blank or "000", and no release was given. Because of short-circuiting,
    // liberacao() is called only when every earlier condition fails.
    if (!Opcao.Grava() || cliente.isEmpty() || prazo.isEmpty() || prazo == QLatin1String("000") || liberacao())
        return r;
    // An invalid movement date falls back to today's date for the debt check.
    const QDate mov = LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData() : QDate::currentDate();
    if (!FClienteEmDebitoPdv(m_conexao, m_par, LoginContext().CodEmpresa, cliente, mov))
        return r;
    // CLIENTEATRASOPDV chooses the reaction. With 1, only a warning is set and Passa is left as it
    // was. With 2, the sale is blocked. With 3, it is blocked and a manager release is asked for.
    // Any other value, including text that toInt turns into 0, leaves the default result.
    switch (m_par.Fat(QStringLiteral("CLIENTEATRASOPDV")).toInt()) {
    case 1: r.Mensagem = QStringLiteral("Atenção: cliente possui documentos e/ou cheques em atraso."); break;
    case 2:
        r.Passa = false;
        r.Mensagem =
            QStringLiteral("Este cliente não poderá comprar a prazo, pois possui documentos e/ou cheques em atraso.");
        break;
    case 3:
        r.Passa = false;
        r.PedeLiberacao = true;
        // The "\r" inside the text breaks the message into two lines.
        r.Mensagem = QStringLiteral("O Cliente '") + cliente +
                     QStringLiteral("' está em débito. Informe a Senha de Liberação do gerente\rou utilize a forma de "
                                    "pagamento À Vista.");
        break;
    default: break;
    }
    return r;
}

TVendaPdv::TLimiteChecado TVendaPdv::FChecaLimiteCredito(const QString& cliente, const QString& prazo,
                                                         const TLiberacaoInformada& liberacao) const
{
    using A = TAcaoLimiteCredito;
    TLimiteChecado r;
    // The credit limit is checked only when a new sale is being included; edits and other modes
    // pass straight through.
    if (Opcao != TOpcao::Inclusao)
        return r;
    const TLimiteCreditoPdv l = FLimiteCreditoPdv(m_conexao, LoginContext().CodEmpresa, cliente, prazo);
    // A credit record with zero or negative Dias means no limit check for this customer and term.
    if (l.Dias <= 0)
        return r;
    const QString checa = m_par.Fat(QStringLiteral("CHECALIMITECLIENTE"));
    const bool bloqueado = l.Bloqueado;
    // The check goes on only when CHECALIMITECLIENTE is "S" or "P", or when the customer is
    // blocked.
    if (checa != QLatin1String("S") && checa != QLatin1String("P") && !bloqueado)
        return r;
    // A blocked customer combined with PERMITIRVENDACLIBLOQ set to yes returns RecusaCliente at
    // once, before the totals are compared.
    if (bloqueado && Sim(m_par.Pdv(QStringLiteral("PERMITIRVENDACLIBLOQ")))) {
        r.Acao = A::RecusaCliente;
        return r;
    }
    const double limite = l.Limite;
    const double credito = l.Disponivel;
    // A limit of zero or less, or a total within the available credit, passes. For example, limit
    // 1000, available 300 and total 350 goes on to the message.
    if (!(limite > 0 && TotalGeral > credito))
        return r;
    const QString m = QStringLiteral("O valor deste documento ultrapassou o limite de crédito do cliente \"") + cliente +
                      QStringLiteral(" - ") + l.Nome + QStringLiteral("\".\rSeu limite total é de R$ ") +
                      FFormataValorMascara(QStringLiteral("0.00"), limite).trimmed() +
                      QStringLiteral(".\rSeu limite disponível é de R$ ") +
                      FFormataValorMascara(QStringLiteral("0.00"), credito).trimmed() + QStringLiteral(".\r");
    // "S" asks for a password unless a release was already given; liberacao() is called only here.
    // "P" gives up with Informacao set. A blocked customer gives up unless the term is an
    // agreement or financer one. A blocked customer with such a term falls through with the
    // default result.
    if (!bloqueado && checa == QLatin1String("S")) {
        if (liberacao())
            return r;
        r.Acao = A::PedeLiberacao;
        r.Mensagem = m + QStringLiteral("Informe a senha de liberação ou utilize a forma de pagamento à vista.");
    } else if (!bloqueado && checa == QLatin1String("P")) {
        r.Acao = A::Desiste;
        r.Informacao = true;
        r.Mensagem = m + QStringLiteral("O sistema não irá gerar este documento.");
    } else if (bloqueado && !l.PrazoConvenioOuFinanceira) {
        r.Acao = A::Desiste;
        r.Mensagem = m + QStringLiteral("O sistema não irá gerar este documento, pois este cliente está bloqueado.");
    }
    return r;
}

// ---- Release request texts ---------------------------------------------------

namespace {
// EsqRequisicaoPdv cuts the text to n characters and pads it on the right. DirRequisicaoPdv pads
// on the left but never cuts, so longer text widens its column.
QString EsqRequisicaoPdv(const QString& t, int n) { return t.left(n).leftJustified(n, QLatin1Char(' ')); }
QString DirRequisicaoPdv(const QString& t, int n) { return t.rightJustified(n, QLatin1Char(' ')); }
} // namespace

QString TVendaPdv::FTextoRequisicaoVenda(const QString& numero, const QString& dataPedido) const
{
    const auto esq = EsqRequisicaoPdv;
    const auto dir = DirRequisicaoPdv;
    const QString cliente = Cab.CodCliente.trimmed();
    const QString vendedor = Cab.CodVendedor.trimmed();
    const QString tipoVenda = Cab.CodTVenda.trimmed();
    const QString prazo = Cab.CodPrazo.trimmed();
    const QDate mov = LoginContext().DataMovimentoData().isValid() ? LoginContext().DataMovimentoData() : QDate::currentDate();
    // Open and overdue amounts are read as of the movement date, or today when that date is
    // invalid. The limit is read separately.
    const TAbertoClientePdv emAberto = FAbertoClientePdv(m_conexao, cliente, mov);
    const double aberto = emAberto.Aberto, atraso = emAberto.Atraso;
    const double limite = FLimiteCreditoClientePdv(m_conexao, cliente);
    // Fixed two decimals, so 12.5 prints as "12.50".
    auto valor = [](double x) { return QString::number(x, 'f', 2); };
    QStringList l;
    l << QStringLiteral("Nº Liberação: ") + numero << QStringLiteral("Usuário.....: ") + LoginContext().Usuario;
    l << QStringLiteral("Tipo Venda..: ") + tipoVenda + QStringLiteral(" - ") + FTipoVendaPdv(m_conexao, tipoVenda).Descricao;
    l << QString();
    l << QStringLiteral("Vendedor....: ") + esq(vendedor, 8) + QLatin1Char(' ') + esq(FVendedorPdv(m_conexao, vendedor).Nome, 50);
    l << QStringLiteral("Data Pedido.: ") + esq(dataPedido, 8) + QLatin1Char(' ');
    l << QStringLiteral("Cliente.....: ") + esq(cliente, 8) + QLatin1Char(' ') + esq(FNomeClientePdv(m_conexao, cliente), 50);
    l << QString() << QStringLiteral("Itens do Pedido:") << QString();
    const QString cab = esq(QStringLiteral("Código"), 6) + QStringLiteral("  ") + esq(QStringLiteral("Descrição"), 30) +
                        QStringLiteral("  ") + dir(QStringLiteral("Und"), 3) + QStringLiteral("  ") +
                        dir(QStringLiteral("Grade"), 4) + QStringLiteral("  ") + dir(QStringLiteral("Qtde"), 5) +
                        QStringLiteral("  ") + dir(QStringLiteral("Preço"), 5) + QStringLiteral("  ") +
                        dir(QStringLiteral("Tot.Prod."), 9) + QLatin1Char(' ') + esq(QStringLiteral("Ref."), 20) +
                        QLatin1Char(' ') + dir(QStringLiteral("Pr.Custo"), 5);
    // The dashed rule is exactly as long as the header row.
    l << cab << QString(cab.size(), QLatin1Char('-'));
    for (const TLinhaPdv& x : Linhas) {
        // Lines with a blank product code are skipped, and later lines are still printed.
        if (x[ColCodigo].trimmed().isEmpty())
            continue;
        // The first four characters of the grade cell select the cost. A blank grade is looked up
        // as "0000".
        const double custo =
            FCustoProdutoPdv(m_conexao, LoginContext().CodEmpresa, x[ColCodigo].trimmed(),
                             x[ColGrade].left(4).trimmed().isEmpty() ? QStringLiteral("0000") : x[ColGrade].left(4));
        l << esq(x[ColCodigo], 6) + QStringLiteral("  ") + esq(x[ColDescricao], 30) + QStringLiteral("  ") +
                 dir(x[ColUnd].trimmed(), 2) + QStringLiteral("  ") + dir(x[ColGrade].left(4), 5) + QStringLiteral("  ") +
                 dir(x[ColQtde], 5) + QStringLiteral("  ") + dir(x[ColPreco], 5) + QStringLiteral("  ") +
                 dir(x[ColTotal], 10) + QLatin1Char(' ') + esq(x[ColRef], 20) + QLatin1Char(' ') + dir(valor(custo), 5);
    }
    l << QString();
    l << QStringLiteral("Desconto Vlr...:") + QStringLiteral("        ") + dir(valor(DescontoVlr), 8);
    l << QStringLiteral("% Desconto.....:") + QStringLiteral("        ") + dir(valor(DescontoPerc), 8);
    l << QString();
    l << QStringLiteral("Prazo.......:           ") + esq(prazo, 3) + QLatin1Char(' ') +
             esq(FDescricaoPrazoPdv(m_conexao, prazo), 30);
    const QString brancos(33, QLatin1Char(' '));
    l << QStringLiteral("Limite de Crédito .:") + brancos + dir(valor(limite), 10);
    l << QStringLiteral("Valor em Aberto....:") + brancos + dir(valor(aberto), 10);
    // Available is the limit minus the open amount, so 1000 and 250 print 750.00. The figure goes
    // negative when the open amount exceeds the limit.
    l << QStringLiteral("Disponível.........:") + brancos + dir(valor(limite - aberto), 10);
    l << QStringLiteral("Total em Atraso....:") + brancos + dir(valor(atraso), 10);
    // The report's lines are joined with "\n", unlike the "\r" used in the credit messages.
    return l.join(QLatin1Char('\n'));
}

QString TVendaPdv::FTextoRequisicaoDesconto(const QString& numero, const QString& dataPedido) const
{
    const auto esq = EsqRequisicaoPdv;
    const auto dir = DirRequisicaoPdv;
    const QString vendedor = Cab.CodVendedor.trimmed();
    const QString cliente = Cab.CodCliente.trimmed();
    QStringList l;
    l << QStringLiteral("Pedido......: ") + numero << QStringLiteral("Usuário.....: ") + LoginContext().Usuario << QString();
    l << QStringLiteral("Vendedor....: ") + esq(vendedor, 8) + QLatin1Char(' ') + esq(FVendedorPdv(m_conexao, vendedor).Nome, 50);
    l << QStringLiteral("Data Pedido.: ") + esq(dataPedido, 8) + QLatin1Char(' ');
    l << QStringLiteral("Cliente.....: ") + esq(cliente, 8) + QLatin1Char(' ') + esq(FNomeClientePdv(m_conexao, cliente), 50);
    l << QString() << QStringLiteral("Itens do Pedido:") << QString();
    const QString cab = esq(QStringLiteral("Código"), 6) + QStringLiteral("  ") + esq(QStringLiteral("Descrição"), 30) +
                        QStringLiteral("  ") + dir(QStringLiteral("Und"), 3) + QStringLiteral("  ") +
                        dir(QStringLiteral("Grade"), 4) + QStringLiteral("  ") + dir(QStringLiteral("Qtde"), 5) +
                        QStringLiteral("  ") + dir(QStringLiteral("Preço"), 5) + QStringLiteral("  ") +
                        dir(QStringLiteral("Tot.Prod."), 9) + QLatin1Char(' ') + esq(QStringLiteral("Ref."), 20);
    l << cab << QString(cab.size(), QLatin1Char('-'));
    double soma = 0;
    for (const TLinhaPdv& x : Linhas) {
        if (x[ColCodigo].trimmed().isEmpty())
            continue;
        // The sum is quantity times unit price for each filled line, recomputed from those cells
        // rather than read from the total column.
        soma += LeNumero(x[ColQtde]) * LeNumero(x[ColPreco]);
        l << esq(x[ColCodigo], 6) + QStringLiteral("  ") + esq(x[ColDescricao], 30) + QStringLiteral("  ") +
                 dir(x[ColUnd].trimmed(), 2) + QStringLiteral("  ") + dir(x[ColGrade].left(4), 5) + QStringLiteral("  ") +
                 dir(x[ColQtde], 5) + QStringLiteral("  ") + dir(x[ColPreco], 5) + QStringLiteral("  ") +
                 dir(x[ColTotal], 10) + QLatin1Char(' ') + esq(x[ColRef], 20);
    }
    // The percentage over the lines: 0 when they sum to nothing.
    const double perc = (soma != 0 ? ArredondaCasas(2, DescontoVlr * 100 / soma) : 0) + DescontoPerc;
    l << QString();
    // The printed percentage is the value discount as a share of that sum, rounded to two places,
    // plus the percentage discount. A value discount of 15 over 300 gives 5.00; with DescontoPerc
    // 2 the line shows 7.00.
    l << QStringLiteral("% Desconto........:") + QStringLiteral("        ") +
             dir(FFormataValorMascara(QStringLiteral("##0.00"), perc).trimmed(), 10);
    // The configured maximum is printed as the raw parameter text, trimmed, with no number
    // formatting.
    l << QStringLiteral("Desc. Configurado.:") + QStringLiteral("        ") +
             dir(m_par.Fat(QStringLiteral("PERCMAXDESC")).trimmed(), 10);
    l << QString();
    return l.join(QLatin1Char('\n'));
}
