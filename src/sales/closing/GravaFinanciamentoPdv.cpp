// The financing of a closed sale, written inside the closing's transaction:
// the FINANCIAMENTO row, the cash entries of the entry instalment, of the
// financed part and of the spread, and the receivables against the finance
// company.
#include "sales/closing/GravaFechamentoPdv.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "finance/CondicaoPagamentoDAO.h"
#include "sales/closing/FinanciamentoPdv.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/closing/ValorPresente.h"

#include <QDateTime>

namespace {
// Writes a date as a date-time at midnight, so DATAFINANCIAMENTO and DATAENTRADA carry no time of
// day.
QVariant DataGravaFinanciamentoPdv(const QDate& d) { return QVariant(QDateTime(d, QTime(0, 0))); }
} // namespace

// Reads the financing plan for the closing's finance company, payment form and plan code. It hands
// that plan to FValorLiquidoFinanc together with the closing state's instalment count and
// instalment value. The last argument says whether a spread cash account is configured, meaning
// the CONTACXASPREAD parameter is not blank.
double TGravaFechamentoPdv::FValorLiquidoFinanciamento()
{
    const TDadosFinanc& d = E.DadosFinanc;
    const TPlanoFinanc plano =
        TPlanoFinanc::FLe(m_con, d.CodFinanceira, FCodFormaPgtoFinanc(d.FormaPgto), d.CodPlano);
    return FValorLiquidoFinanc(plano, d, E.NumParcPlano, E.ValorParcela,
                               !m_par.Fat(QStringLiteral("CONTACXASPREAD")).trimmed().isEmpty());
}

// Runs inside the closing's transaction. If a FINANCIAMENTO row already exists for this order with
// type '55', the user must choose. Declining skips the whole financing (no row, no cash and no
// receivables), and the rest of the closing still runs. Accepting deletes the old row before the
// insert.
void TGravaFechamentoPdv::PGravaFinanciamento()
{
    const TDadosFinanc& d = E.DadosFinanc;
    const QVariantList chave = {m_empresa, m_pedido};
    if (FExisteLinha(m_con, QStringLiteral("select 1 from FINANCIAMENTO where CODEMPRESA = :P1 and CODVENDA = :P2 and "
                                           "TIPOVENDA = '55'"),
                     chave)) {
        if (!MsgPergunta(QStringLiteral("Atenção!\rJá existe um financiamento para este documento.\rDeseja substituir o "
                                        "existente?"))) {
            MsgInformacao(QStringLiteral("O sistema não irá gerar os dados do financiamento!"));
            return;
        }
        Executa(QStringLiteral("delete from FINANCIAMENTO where CODEMPRESA = :P1 and CODVENDA = :P2 and TIPOVENDA = '55'"),
                chave);
    }
    const QDate data = m_dataMov;
    // VALORFINANCIADO adds the financed amount, both fees and the insurance; VALORRECEBER is the
    // financed amount plus the store fee minus the retention; VALORENTRADA is the instalment value
    // only when the data has an entry. For example, financed 1000, Tac 20, TacLoja 10, insurance 5
    // and retention 30 give 1035 financed and 980 to receive.
    Executa(QStringLiteral("insert into FINANCIAMENTO (CODEMPRESA, CODVENDA, TIPOVENDA, CODFINANCEIRA, CODPLANO, "
                           "VALORFINANCIADO, VALORENTRADA, VALORMENSALIDADE, DATAFINANCIAMENTO, DATAENTRADA, "
                           "SEGUROFINANCIAMENTO, DESCFORMAPGTO, NUMPRESTACOES, VALORRETENCAO, VALORRECEBER, TAC, TACLOJA) "
                           "values (:CODEMPRESA, :CODVENDA, '55', :CODFINANCEIRA, :CODPLANO, :VALORFINANCIADO, "
                           ":VALORENTRADA, :VALORMENSALIDADE, :DATAFINANCIAMENTO, :DATAENTRADA, :SEGUROFINANCIAMENTO, "
                           ":DESCFORMAPGTO, :NUMPRESTACOES, :VALORRETENCAO, :VALORRECEBER, :TAC, :TACLOJA)"),
            {m_empresa, m_pedido, d.CodFinanceira, d.CodPlano, ArredondaCasas(2, d.VlrFinanciar + d.Tac + d.TacLoja + d.VlrSeguro),
             d.Entrada ? d.Mensalidade : 0.0, d.Mensalidade, DataGravaFinanciamentoPdv(data), DataGravaFinanciamentoPdv(data), d.VlrSeguro,
             FDescFormaPgtoFinanc(d.FormaPgto), E.NumParcPlano, d.Retencao, ArredondaCasas(2, d.TacLoja + d.VlrFinanciar - d.Retencao),
             d.Tac, d.TacLoja});
    // The integration row reads back the row just inserted, keyed as branch;order;55.
    if (IntegraPdv())
        Integra(QStringLiteral("FINANCIAMENTO"), m_empresa + QLatin1Char(';') + m_pedido + QStringLiteral(";55"),
                QStringLiteral("I"),
                QStringLiteral("select * from FINANCIAMENTO where CODEMPRESA = :E and CODVENDA = :P and TIPOVENDA = '55'"),
                chave);
    const TPlanoFinanc plano = TPlanoFinanc::FLe(m_con, d.CodFinanceira, FCodFormaPgtoFinanc(d.FormaPgto), d.CodPlano);
    // Writes in this order: the entry's cash entry, only when cash is generated and there is an
    // entry; then the financed part's cash entry; then the receivables. Each of them draws its own
    // posting number.
    if (d.GeraCxa && d.Entrada)
        PGravaCxaFinanc(true, plano);
    if (d.GeraCxa)
        PGravaCxaFinanc(false, plano);
    if (d.GeraRec)
        PGravaRecFinanc();
}

void TGravaFechamentoPdv::PGravaCxaFinanc(bool entrada, const TPlanoFinanc& plano)
{
    const TDadosFinanc& d = E.DadosFinanc;
    // n is the number of instalments brought to present value: one less than the plan's count when
    // the plan itself has an entry instalment.
    const int n = plano.Entrada ? E.NumParcPlano - 1 : E.NumParcPlano;
    double valor;
    QDate data;
    QString historico;
    if (entrada) {
        valor = d.Mensalidade;
        data = m_dataMov;
        historico = QStringLiteral("Ref. Entrada Financ. PDV ") + NumeroPedido();
    } else {
        // The financed part is the present value of the n instalments at the charged rate, read as
        // a percentage, minus both fees. It is dated the day after the movement, while the entry
        // instalment is dated on the movement day.
        valor = FValorPresente(plano.TaxaCobrada / 100, n, E.ValorParcela) - d.Tac - d.TacLoja;
        data = m_dataMov.addDays(1);
        historico = QStringLiteral("Ref. Financ. PDV ") + NumeroPedido();
    }
    // The account is the finance company's CONTACXFINANC, or the CTACXAVDVISTA parameter when that
    // is blank. When both are blank the method raises, and the closing rolls back.
    QString conta = FPrimeiroTexto(m_con, QStringLiteral("select CONTACXFINANC from FINANCEIRA where CODFINANCEIRA = :P1"),
                                   {d.CodFinanceira})
                        .trimmed();
    if (conta.isEmpty())
        conta = m_par.Fat(QStringLiteral("CTACXAVDVISTA")).trimmed();
    if (conta.isEmpty())
        throw Exception(QStringLiteral("Você optou por gerar caixa e nenhuma conta caixa foi informada nos parâmetros.\r"
                                       "(Movimentos -> Vendas -> PDV -> Configurações -> aba Pagamentos)"));
    // The financing writes cash whatever the sale's operation says: its date is always checked.
    if (!FDataPeriodoCaixaPdv(m_con, QStringLiteral("2"), d.CodEmpresaCxa, data))
        throw Exception(QStringLiteral("Esta operação gera caixa, mas a data do pedido está \rfora do período de lançamentos "
                                       "definido no sistema de caixa!\rCaso necessário mude a data em Caixa -> movimento -> "
                                       "período de lançamentos."));
    // Amounts go to the cash book in cents.
    PGravaMovimentoNumero(conta, QStringLiteral("C"), historico, ArredondaCasas(2, valor), QStringLiteral("N"), data, NovoNumOrd(),
                          d.CodEmpresaCxa);
    // A spread entry is written only for the financed part, only when a spread account is
    // configured, and only when the plan's monthly rate is below the charged rate. Its amount is
    // the present value at the lower rate minus the financed amount with both fees, credited under
    // the same history and date.
    const QString spread = m_par.Fat(QStringLiteral("CONTACXASPREAD")).trimmed();
    if (entrada || spread.isEmpty() || !(plano.TaxaAM < plano.TaxaCobrada))
        return;
    const double valorSpread = FValorPresente(plano.TaxaAM / 100, n, E.ValorParcela) - (d.VlrFinanciar + d.Tac + d.TacLoja);
    PGravaMovimentoNumero(spread, QStringLiteral("C"), historico, ArredondaCasas(2, valorSpread), QStringLiteral("N"), data, NovoNumOrd(),
                          d.CodEmpresaCxa);
}

// Raises, rolling the closing back, when the finance company has no customer code. Otherwise it
// builds a payment condition tied to the finance company (link type 2) with its plan and payment
// form. The condition uses the financing's receivables branch, or the sale's branch when none is
// set, and the financed amount rounded to cents.
void TGravaFechamentoPdv::PGravaRecFinanc()
{
    const TDadosFinanc& d = E.DadosFinanc;
    if (FPrimeiroTexto(m_con, QStringLiteral("select CODCLIENTE from FINANCEIRA where CODFINANCEIRA = :P1"), {d.CodFinanceira})
            .trimmed()
            .isEmpty())
        throw Exception(QStringLiteral("Não é possível gerar contas a receber para financeira, pois a mesma está sem cliente "
                                       "definido."));
    TCondicaoPagamento c;
    c.TipoVinculo = 2;
    c.CodVinculo = d.CodFinanceira;
    c.CodPlanoVinculo = d.CodPlano;
    c.CodFormaVinculo = FCodFormaPgtoFinanc(d.FormaPgto);
    c.CodEmpresa = d.CodEmpresaRec.isEmpty() ? m_empresa : d.CodEmpresaRec;
    c.ValorTotal = ArredondaCasas(2, d.VlrFinanciar);
    c.Tac = d.Tac;
    c.VlrSeguro = d.VlrSeguro;
    // A retention the user typed is fixed on the condition; otherwise the condition is left to
    // work it out.
    if (d.RetencaoDigitada)
        c.RetencaoFixada = d.Retencao;
    c.DataMovimento = m_dataMov;
    c.Usuario = LoginContext().Usuario;
    c.CodOper = m_codOper;
    c.TipoPedido = QStringLiteral("55");
    c.Documento = Documento();
    c.CodPedido = m_pedido;
    c.CodVendedor = m_codVendedor;
    c.Historico = QStringLiteral("Ref. Financ. PDV ") + NumeroPedido();
    // Issued on the movement date, as the financing's cash entries are dated.
    c.DataEmissao = m_dataMov;
    // Draws a fresh posting number for the receivables. After they are generated, the integration
    // rows are written for the branch the receivables went to.
    c.NumOrd = NovoNumOrd();
    TCondicaoPagamentoDAO dao(m_con);
    dao.PGeraContasReceber(c, 0);
    PGeraIntegracaoReceber(c.CodEmpresa);
}
