/*
 * Keeps the money state of a point-of-sale closing, plus the checks and texts built around it.
 * TEstadoFechamentoPdv holds what each payment form contributed: cash, cheques in a fixed array,
 * convenio rows, receivables, deposit and typed instalments. It also answers sums over its cheque
 * array. TTotaisFechamentoPdv wraps that state as E with parameters P and keeps the running totals
 * TotalGeral, Desconto, Acrescimo, TotalVenda, ValorPago, Troco and TotalRestante; payment changes
 * adjust ValorPago and the matching E field together. PValorTroco recomputes TotalVenda, the
 * change and its label, and ends in RecalculaRestante. The free functions build cheques from typed
 * data, validate dates, hours and values, compose warning texts and wrap observation text to a
 * column.
 */
#include "sales/closing/TotaisFechamentoPdv.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "sales/pos/ParametrosPdv.h"

#include <QTime>
#include <QtMath>

namespace {
// Money comparisons below round both sides with this, so floating-point noise cannot flip an
// equality or a limit test.
double R2(double v) { return ArredondaCasas(2, v); }
} // namespace

QString FormataValorPdv(double valor) { return FFormataValorMascara(QStringLiteral("#,##0.00"), valor).trimmed(); }

// ---- State -----------------------------------------------------------------

void TEstadoFechamentoPdv::ZeraAbertura()
{
    // The deposit amount survives the reset: it is saved before the default-constructed assignment
    // and written back after it.
    const double deposito = VlrDeposito;
    *this = TEstadoFechamentoPdv();
    VlrDeposito = deposito;
}

// Unlike ZeraAbertura, this also zeroes the deposit. It rebuilds the cheque array with
// kMaxChequesPdv empty entries and the convenio array with 100, the bounds that QtdeCheques and
// FLinhaConvenio scan up to. Fields not named here keep their values.
void TEstadoFechamentoPdv::Limpa()
{
    ChequeInformado = ReceberInformado = ConvenioInformado = FinanciamentoInformado = CreditoUtilizado =
        LiberacaoConcedida = VendaQuitadaDinheiro = DepositoInformado = false;
    VlrDinheiro = VlrCartao = VlrCheque = VlrChPredatado = VlrConvenio = VlrReceber = VlrDeposito = AjustePrazo = 0;
    ArrayCh = QVector<DadosChequePdv>(kMaxChequesPdv);
    ArrayConv = QVector<DadosConvenio>(100);
    DadosFinanc = TDadosFinanc();
    LimpaParcelasDigitadas();
}

void TEstadoFechamentoPdv::LimpaParcelasDigitadas()
{
    // Clears the same 24 entries that the instalment dialog fills (kMaxParcelasDigitadas).
    for (int i = 0; i < 24; ++i)
        ParcelasDigitadas[i] = Registro();
}

void TEstadoFechamentoPdv::ZeraValoresPagos()
{
    VlrReceber = VlrCheque = VlrChPredatado = VlrDinheiro = VlrCartao = VlrConvenio = 0;
}

int TEstadoFechamentoPdv::QtdeCheques() const
{
    // Counts leading non-empty entries only, stopping at the first empty one. Cheques are
    // therefore stored packed from index 0, and RetiraCheque overwrites a date rather than
    // emptying the slot.
    int n = 0;
    while (n < ArrayCh.size() && !ArrayCh[n].Vazio())
        ++n;
    return n;
}

double TEstadoFechamentoPdv::TotalCheques() const
{
    double t = 0;
    // Removed cheques still count towards QtdeCheques but add nothing to the total.
    for (int i = 0; i < QtdeCheques(); ++i)
        if (!ArrayCh[i].Removido())
            t += ArrayCh[i].Valor;
    return t;
}

// ---- Totals ----------------------------------------------------------------

void TEstadoFechamentoPdv::FSomaCheques(double& aVista, double& predatados) const
{
    // Adds into the caller's variables without zeroing them, so callers that want plain sums pass
    // zeros, as AtualizaCheques does.
    for (int i = 0; i < QtdeCheques(); ++i) {
        const DadosChequePdv& ch = ArrayCh[i];
        if (!ch.Removido())
            (ch.AVista() ? aVista : predatados) += ch.Valor;
    }
}

// Financiamento carries the flag, while the other members carry amounts; the card amount is not
// copied.
TFormasUsadas TEstadoFechamentoPdv::FFormasUsadas() const
{
    TFormasUsadas usadas;
    usadas.Dinheiro = VlrDinheiro;
    usadas.Convenio = VlrConvenio;
    usadas.Financiamento = FinanciamentoInformado;
    usadas.Cheque = VlrCheque;
    usadas.ChequePre = VlrChPredatado;
    usadas.Receber = VlrReceber;
    usadas.Deposito = VlrDeposito;
    return usadas;
}

// Also true when there are no cheques at all or when all of them are removed.
bool TEstadoFechamentoPdv::FChequesAVista() const
{
    for (int i = 0; i < QtdeCheques(); ++i)
        if (!ArrayCh[i].Removido() && !ArrayCh[i].AVista())
            return false;
    return true;
}

// Returns the index of the first live cheque matching bank, branch, account and number, or -1.
// Removed cheques never count as duplicates.
int TEstadoFechamentoPdv::FChequeInformado(const QString& banco, const QString& agencia, const QString& conta,
                                           const QString& numero) const
{
    for (int i = 0; i < QtdeCheques(); ++i) {
        const DadosChequePdv& ch = ArrayCh[i];
        if (!ch.Removido() && ch.CodBanco == banco && ch.CodAgen == agencia && ch.Conta == conta && ch.NumCheque == numero)
            return i;
    }
    return -1;
}

// Starts from the new cheque's value, adds the receivable on request, then adds live cheques whose
// entry date is not the movement date. Example: new cheque 100, receivable 50, cheques of 30
// entering today and 70 later give 220.
double TEstadoFechamentoPdv::FUsadoLimiteCheque(double valorCheque, bool somaReceber, const QDate& movimento) const
{
    double usado = valorCheque;
    if (somaReceber)
        usado += VlrReceber;
    for (int i = 0; i < QtdeCheques(); ++i)
        if (!ArrayCh[i].Removido() && FTextoParaData(ArrayCh[i].Dt_Entrada) != movimento)
            usado += ArrayCh[i].Valor;
    return usado;
}

// Same sum without the new cheque. Entry dates are parsed as dd/MM/yyyy, and text that fails to
// parse gives an invalid date; that date differs from the movement, so the cheque is counted.
double TEstadoFechamentoPdv::FUsadoLimiteSerie(bool somaReceber, bool somaCheques, const QDate& movimento) const
{
    double usado = somaReceber ? VlrReceber : 0;
    if (somaCheques)
        for (int i = 0; i < QtdeCheques(); ++i)
            if (!ArrayCh[i].Removido() && QDate::fromString(ArrayCh[i].Dt_Entrada.trimmed(), QStringLiteral("dd/MM/yyyy")) != movimento)
                usado += ArrayCh[i].Valor;
    return usado;
}

DadosChequePdv FChequeDigitadoPdv(const TChequeDigitadoPdv& d, double valor)
{
    // Every text is cut to a fixed width (Sacado 45, bank code 4, account 15, and so on). All are
    // trimmed except CGCCPF, and both dates are written as dd/MM/yyyy.
    DadosChequePdv ch;
    ch.Dt_Emissao = d.Emissao.toString(QStringLiteral("dd/MM/yyyy"));
    ch.Dt_Entrada = d.Entrada.toString(QStringLiteral("dd/MM/yyyy"));
    ch.CodCliente = d.CodCliente.trimmed().left(8);
    ch.CGCCPF = d.CGCCPF.left(14);
    ch.Sacado = d.Sacado.trimmed().left(45);
    ch.CodBanco = d.CodBanco.trimmed().left(4);
    ch.NomeBanco = d.NomeBanco.trimmed().left(20);
    ch.CodAgen = d.CodAgen.trimmed().left(5);
    ch.Conta = d.Conta.trimmed().left(15);
    ch.NumCheque = d.NumCheque.trimmed().left(10);
    ch.Valor = valor;
    return ch;
}

int FCampoChequeVazioPdv(const DadosChequePdv& ch)
{
    // The order here sets the returned index, 0 for Sacado up to 5 for the cheque number, and must
    // match the label order in FMsgCampoChequeVazioPdv. It returns -1 when every field is filled.
    const QString* const textos[] = {&ch.Sacado, &ch.CodBanco, &ch.NomeBanco, &ch.CodAgen, &ch.Conta, &ch.NumCheque};
    for (int i = 0; i < 6; ++i)
        if (textos[i]->isEmpty())
            return i;
    return -1;
}

QString FMsgCampoChequeVazioPdv(int campo)
{
    // campo must be 0 to 5; a -1 from FCampoChequeVazioPdv must not reach this array.
    static const char* const rotulos[] = {"Sacado",        "Código Banco",   "Nome do Banco",
                                          "Código da Agência", "Conta Corrente", "Número do Cheque"};
    return QString::fromUtf8(rotulos[campo]) + QStringLiteral(" não pode ficar em branco!");
}

TRecusaDataChequePdv FRecusaEmissaoChequePdv(bool vazia, const QDate& emissao, const QDate& entrada,
                                             const QDate& movimento)
{
    // Checks run in this order: empty, invalid, emission after entry, emission before the sale.
    // One-element returns leave the second member at its default, while the invalid-date and
    // accepted cases set it false.
    if (vazia)
        return {QStringLiteral("A Data de Emissão não pode fincar em branco.")};
    if (!emissao.isValid())
        return {QStringLiteral("Data inválida!"), false};
    // The entry date is compared only when it is valid, so a blank entry never refuses the
    // emission date.
    if (entrada.isValid() && entrada < emissao)
        return {QStringLiteral("A Data de emissão não pode ser maior que a de entrada!")};
    if (emissao < movimento)
        return {QStringLiteral("A Data de emissão não pode ser menor que a data de venda!")};
    return {QString(), false};
}

TRecusaDataChequePdv FRecusaEntradaChequePdv(const QDate& entrada, const QDate& emissao)
{
    // An invalid emission date skips the ordering test, so only the entry date itself can be
    // refused.
    if (!entrada.isValid())
        return {QStringLiteral("Data inválida!"), false};
    if (emissao.isValid() && emissao > entrada)
        return {QStringLiteral("Data de entrada não pode ser menor que a de emissão!")};
    return {QString(), false};
}

QString FTextoPrazoChequePdv(qint64 dias)
{
    // Negative counts show as zero and are padded to three digits: 5 gives "005 DIAS." and 120
    // gives "120 DIAS."; counts above 999 keep all their digits.
    return QString::number(qMax<qint64>(dias, 0)).rightJustified(3, QLatin1Char('0')) + QStringLiteral(" DIAS.");
}

QString FTextoPagamentoChequePdv(qint64 dias)
{
    // Zero or negative days count as a cash payment.
    return dias <= 0 ? QStringLiteral("A VISTA") : QStringLiteral("A PRAZO");
}

// Exact, case-sensitive match on "S" or "P"; any other key turns the limit check off.
bool FChecaLimitePdv(const QString& chave) { return chave == QLatin1String("S") || chave == QLatin1String("P"); }

QString FAvisoOperacaoSemReceberPdv(bool operacaoGeraReceber)
{
    if (operacaoGeraReceber)
        return QString();
    return QStringLiteral("Atenção: O Tipo de Operação que o PDV está usando não gera contas a receber.         "
                          "                  O sistema só irá gerar contas a receber se este PDV for importado.");
}

QString FAvisoLiquidacaoAVistaPdv(const QString& liquidarDocAVista, const QString& movimento)
{
    // The warning appears only for setting "2", with the movement text appended as given.
    if (liquidarDocAVista != QLatin1String("2"))
        return QString();
    return QStringLiteral("Atenção: O sistema está configurado para não gerar contas a receber de parcelas a vista. \rSó "
                          "irá gerar contas a receber de vencimentos posteriores a ") +
           movimento + QLatin1Char('.');
}

void TTotaisFechamentoPdv::IncluiCheque(const DadosChequePdv& cheque, bool aVista)
{
    E.ChequeInformado = true;
    // The new cheque goes into the first empty slot, found as QtdeCheques(), so the caller must
    // ensure a free slot remains in ArrayCh.
    E.ArrayCh[E.QtdeCheques()] = cheque;
    if (aVista)
        E.VlrCheque += cheque.Valor;
    else
        E.VlrChPredatado += cheque.Valor;
    ValorPago += cheque.Valor;
}

void TTotaisFechamentoPdv::RetiraCheque(int indice)
{
    // Reverses IncluiCheque using the cheque's own AVista(), so that must agree with the aVista
    // flag used when the cheque was included.
    DadosChequePdv& ch = E.ArrayCh[indice];
    ValorPago -= ch.Valor;
    if (ch.AVista())
        E.VlrCheque -= ch.Valor;
    else
        E.VlrChPredatado -= ch.Valor;
    // The slot is marked rather than emptied, so QtdeCheques does not shrink and later cheques
    // keep their indexes.
    ch.Dt_Emissao = QStringLiteral("99/99/9999");
}

// Can be negative when more than the sale plus surcharge has been paid.
double TTotaisFechamentoPdv::FRestanteComAcrescimo() const { return R2(TotalVenda - ValorPago + Acrescimo); }

double TTotaisFechamentoPdv::FUsadoLimiteReceber(double valor, const QString& prazo) const
{
    // For prazo "000" the usage is only the increase over the current receivable; for any other
    // prazo it is the full value. Example: value 300 and receivable 100 give 200 for "000" and 300
    // for "030".
    double usado = valor - E.VlrReceber;
    if (prazo != QLatin1String("000"))
        usado += E.VlrReceber;
    return usado;
}

void TTotaisFechamentoPdv::InformaReceber(double valor)
{
    E.ReceberInformado = true;
    // Replaces the receivable rather than adding to it. Example: ValorPago 500 including a
    // receivable of 100, new value 150, gives ValorPago 550.
    ValorPago = ValorPago - E.VlrReceber + valor;
    E.VlrReceber = valor;
}

void TTotaisFechamentoPdv::RetiraAjustePrazo()
{
    // A positive adjustment was added to Acrescimo and a negative one to Desconto, so each is
    // undone on its own side; zero changes nothing.
    if (E.AjustePrazo > 0)
        Acrescimo -= E.AjustePrazo;
    else
        Desconto += E.AjustePrazo;
    E.AjustePrazo = 0;
}

double TTotaisFechamentoPdv::AplicaAumentoPrazo(double valorDigitado, double aumento)
{
    // The previous adjustment is taken out of the typed value and out of the totals before the new
    // percentage applies. Example: typed 1050, previous adjustment 50, aumento 10 gives base 1000,
    // adjustment 100, Acrescimo +100, result 1100. A negative aumento becomes a discount.
    const double valor = valorDigitado - E.AjustePrazo;
    RetiraAjustePrazo();
    const double ajuste = R2(valor * aumento / 100);
    if (ajuste > 0)
        Acrescimo += ajuste;
    else
        Desconto -= ajuste;
    E.AjustePrazo = ajuste;
    return valor + ajuste;
}

void TTotaisFechamentoPdv::CancelaReceber()
{
    E.ReceberInformado = false;
    // ValorPago must drop the receivable before VlrReceber is zeroed at the end.
    ValorPago -= E.VlrReceber;
    RetiraAjustePrazo();
    E.LimpaParcelasDigitadas();
    E.VlrReceber = 0;
}

void TTotaisFechamentoPdv::AplicaProposta(double pedido, double proposta, double diferenca)
{
    // diferenca is expected as an absolute amount, as FPropostaPdv gives it. Equal values return
    // early, leaving TotalVenda unchanged.
    if (proposta < pedido)
        Desconto += diferenca;
    else if (proposta > pedido)
        Acrescimo += diferenca;
    else
        return;
    TotalVenda = proposta;
}

TPropostaPdv FPropostaPdv(double pedido, double proposta)
{
    TPropostaPdv p;
    // The percentage is taken on the order total. Example: order 200, proposal 180 gives
    // "Desconto(%)", 20.00 and 10.00. An order of 0 gives 0 percent, and equal values take the
    // surcharge label with zeros.
    const double diferenca = pedido > proposta ? pedido - proposta : proposta - pedido;
    p.Rotulo = pedido > proposta ? QStringLiteral("Desconto(%)") : QStringLiteral("Acréscimo(%)");
    p.Diferenca = R2(diferenca);
    p.Percentual = pedido != 0 ? R2(diferenca * 100 / pedido) : 0;
    return p;
}

void TTotaisFechamentoPdv::AplicaCredito(double devido, double aplicado)
{
    E.CreditoUtilizado = true;
    CreditoDevido = devido;
    CreditoAplicado = aplicado;
    // Only TotalGeral changes here; DesfazCredito adds the applied amount back.
    TotalGeral -= aplicado;
}

void TTotaisFechamentoPdv::DesfazCredito()
{
    if (!E.CreditoUtilizado)
        return;
    // CreditoUtilizado stays true, and a repeated call adds nothing because CreditoAplicado has
    // been zeroed.
    TotalGeral += CreditoAplicado;
    CreditoAplicado = CreditoDevido = 0;
}

int TTotaisFechamentoPdv::FLinhaConvenio(const QString& convenio, const QString& matricula, bool& repetida) const
{
    repetida = false;
    int i = 0;
    // Returns the matching row with repetida true, or otherwise the first empty row. If the array
    // is full with no match, the result equals the array size, which the caller must not index.
    for (; i < E.ArrayConv.size() && !E.ArrayConv[i].Vazio(); ++i)
        if (E.ArrayConv[i].Convenio == convenio && E.ArrayConv[i].Matricula == matricula) {
            repetida = true;
            break;
        }
    return i;
}

void TTotaisFechamentoPdv::InformaConvenio(int linha, const DadosConvenio& digitado)
{
    DadosConvenio& l = E.ArrayConv[linha];
    // A fresh row starts at 0, while a repeated convenio and registration accumulates into its
    // existing row.
    if (l.Vazio())
        l.Valor = 0;
    E.ConvenioInformado = true;
    l.Convenio = digitado.Convenio;
    l.Matricula = digitado.Matricula;
    l.Conveniado = digitado.Conveniado;
    l.Valor += digitado.Valor;
    l.ContaCxa = digitado.ContaCxa;
    // The old convenio total is swapped for the new one, so ValorPago grows by exactly the typed
    // value.
    ValorPago -= E.VlrConvenio;
    E.VlrConvenio += digitado.Valor;
    ValorPago += E.VlrConvenio;
}

bool TTotaisFechamentoPdv::FPagoAVista() const
{
    // Cash-only means no live post-dated cheque, and ValorPago made up of cash, receivable and
    // live cheques alone; money from any other form makes the two sums differ.
    return E.FChequesAVista() && R2(ValorPago) == R2(E.VlrDinheiro + E.VlrReceber + E.TotalCheques());
}

// The discount counts as paid when checking cover.
bool TTotaisFechamentoPdv::FPagamentoCobreVenda() const { return R2(TotalGeral) <= R2(ValorPago + Desconto); }

TRecusaEncerramentoPdv TTotaisFechamentoPdv::FRecusaEncerramento(bool soAVista, bool entregaDigitada, const QDate& entrega,
                                                                 const QDate& movimento, const QString& hora) const
{
    using C = TRecusaEncerramentoPdv::TCampo;
    // Checks run in a fixed order: the cash-only rule, then payment cover, then delivery date,
    // then hour. Each refusal names the field to focus, if any.
    if (soAVista && !FPagoAVista())
        return {QStringLiteral("O tipo de venda usado só permite vendas à vista!"), C::Nenhum, false};
    if (!FPagamentoCobreVenda())
        return {QStringLiteral("Valor pago é inferior ao valor da venda."), C::Entrada, false};
    if (entregaDigitada) {
        // A date before the movement's is dropped; a text that is no date stays to be mended.
        if (const QString recusa = FRecusaDataEntregaPdv(entrega, movimento); !recusa.isEmpty())
            return {recusa, C::DataEntrega, entrega.isValid()};
    }
    if (!FHoraEntregaValidaPdv(hora))
        return {QStringLiteral("Hora inválida!"), C::HoraEntrega, false};
    return {};
}

void TTotaisFechamentoPdv::AtualizaCheques(double vistaAntes, double preAntes)
{
    // The caller passes the cheque sums taken before an edit, and only the differences are
    // applied. Example: cash cheques 100 before and 150 after raise VlrCheque and ValorPago by 50.
    double vista = 0, pre = 0;
    E.FSomaCheques(vista, pre);
    E.VlrCheque += vista - vistaAntes;
    E.VlrChPredatado += pre - preAntes;
    ValorPago += (vista + pre) - (vistaAntes + preAntes);
    PValorTroco();
}

double TTotaisFechamentoPdv::FValorAPrazo() const { return R2(E.VlrChPredatado + E.VlrReceber); }

QString FMsgLimiteChequePdv(const QString& codCliente, const QString& nome, double limite, double disponivel)
{
    // Lines are separated by \r, and amounts use two decimals through QString::number.
    return QStringLiteral("O valor deste cheque ultrapassou o limite de crédito do cliente \"") + codCliente +
           QStringLiteral(" - ") + nome + QStringLiteral("\".\rSeu limite total é de R$ ") + QString::number(limite, 'f', 2) +
           QStringLiteral("\rSeu limite disponivel é de R$ ") + QString::number(disponivel, 'f', 2) + QStringLiteral("\r");
}

QString FMsgLimiteReceberPdv(const QString& codCliente, const QString& nome, double limite, double disponivel)
{
    return QStringLiteral("O valor deste documento ultrapassou o limite de crédito do cliente\"") + codCliente +
           QStringLiteral(" - ") + nome + QStringLiteral("\".\rSeu limite total é de R$ ") + QString::number(limite, 'f', 2) +
           QStringLiteral(".\rSeu limite disponível é de R$ ") + QString::number(disponivel, 'f', 2) + QStringLiteral(".\r");
}

QString FRecusaDataEntregaPdv(const QDate& data, const QDate& movimento)
{
    // Empty when the date is valid and not before the movement.
    if (!data.isValid())
        return QStringLiteral("Data inválida!");
    if (data < movimento)
        return QStringLiteral("Data de entrega não pode ser menor que a data de movimento!");
    return {};
}

bool FHoraEntregaVaziaPdv(const QString& texto)
{
    // Blank when nothing is left after removing the mask characters ':' and '_' and spaces;
    // "__:__" counts as blank.
    return QString(texto).remove(QLatin1Char(':')).remove(QLatin1Char('_')).trimmed().isEmpty();
}

bool FHoraEntregaValidaPdv(const QString& texto)
{
    // A blank hour is accepted; otherwise it must parse as HH:mm, so "24:00" is refused.
    return FHoraEntregaVaziaPdv(texto) || QTime::fromString(texto, QStringLiteral("HH:mm")).isValid();
}

TParametrosTotaisPdv FParametrosTotaisPdv(const TParametrosPdv& par, const QStringList& contasDebito)
{
    TParametrosTotaisPdv p;
    // Reads from the Fat group, except TROCOTROCAGERACREDITO, which comes from Tlm. ExibirLucro
    // becomes 0 for non-numeric text, and NaoInsereFrete is true only for "S".
    p.GeraCredChq = par.Fat(QStringLiteral("GERACREDCHQ"));
    p.TrocoTrocaGeraCredito = par.Tlm(QStringLiteral("TROCOTROCAGERACREDITO"));
    p.GeraLanTroco = par.Fat(QStringLiteral("GERALANTROCO"));
    p.ContaCxTroco = par.Fat(QStringLiteral("CONTACXTROCO"));
    p.ExibirLucro = par.Fat(QStringLiteral("EXIBIRLUCROPDV")).toInt();
    p.CodificacaoLucro = par.Fat(QStringLiteral("CODIFICACAOLUCRO"));
    p.NaoInsereFrete = par.Fat(QStringLiteral("NAOINSEREFRETE")) == QLatin1String("S");
    p.ContasDebito = contasDebito;
    return p;
}

void TTotaisFechamentoPdv::Recebe(double totalVenda, double desconto, double valorTroca)
{
    // The exchange value moves from the sale into the discount. Example: totalVenda 300, desconto
    // 20 and troca 50 give TotalGeral 320, TotalVenda 250 and Desconto 70.
    TotalGeral = totalVenda + desconto;
    TotalVenda = totalVenda - valorTroca;
    Desconto = desconto + valorTroca;
    TrocaInformada = valorTroca > 0;
}

// Never below zero, even when more than the sale has been paid.
void TTotaisFechamentoPdv::RecalculaRestante() { TotalRestante = qMax(0.0, R2(TotalVenda - ValorPago)); }

void TTotaisFechamentoPdv::PValorTroco()
{
    TotalVenda = qMax(0.0, TotalGeral - Desconto + Acrescimo);
    // When discounts cover the whole sale, the change is whatever payment plus discount exceeds
    // the gross total. Example: TotalGeral 100, Desconto 130, nothing paid gives Troco 30,
    // labelled "Crédito".
    if (TotalVenda != 0)
        Troco = ValorPago - TotalVenda;
    else
        Troco = ValorPago + Desconto - TotalGeral - Acrescimo;
    Troco = qMax(0.0, R2(Troco));
    // The change is labelled credit when the discount exceeds the gross total, or when cheques
    // were taken, the change exceeds the cash and GeraCredChq is not "N".
    if (Desconto > TotalGeral && Troco != 0)
        LabelTroco = QStringLiteral("Crédito");
    else if (E.ChequeInformado && Troco > E.VlrDinheiro && P.GeraCredChq != QLatin1String("N") && Troco != 0)
        LabelTroco = QStringLiteral("Crédito");
    else
        LabelTroco = QStringLiteral("Troco");
    if (TrocaInformada && Desconto > TotalGeral) {
        // For exchanges, "S" forces credit and "N" forces change; any other value keeps the label
        // chosen above.
        if (P.TrocoTrocaGeraCredito == QLatin1String("S"))
            LabelTroco = QStringLiteral("Crédito");
        else if (P.TrocoTrocaGeraCredito == QLatin1String("N"))
            LabelTroco = QStringLiteral("Troco");
    }
    RecalculaRestante();
}

QString TTotaisFechamentoPdv::EntradaExit2(double entrada)
{
    // The flag is set even when the warning below is also returned.
    if (entrada >= R2(TotalVenda) && entrada > 0)
        E.VendaQuitadaDinheiro = true;
    if (R2(TotalVenda + Acrescimo) <= R2(ValorPago) && entrada > 0)
        return QStringLiteral("Valor pago já esta igual ou maior que o valor da venda!");
    return QString();
}

void TTotaisFechamentoPdv::EntradaEnter(double entrada)
{
    // VlrDinheiro is updated before PValorTroco here, so the credit label sees the new cash
    // amount.
    ValorPago += entrada;
    RecalculaRestante();
    E.VlrDinheiro += entrada;
    PValorTroco();
}

void TTotaisFechamentoPdv::EntradaMais(double entrada)
{
    // Unlike EntradaEnter, the cash amount grows after PValorTroco, so the label is chosen against
    // the previous cash.
    ValorPago += entrada;
    RecalculaRestante();
    PValorTroco();
    E.VlrDinheiro += entrada;
}

void TTotaisFechamentoPdv::EntradaMenos(double entrada)
{
    // Withdrawals larger than the recorded cash are ignored, so VlrDinheiro cannot go negative.
    if (entrada > E.VlrDinheiro)
        return;
    ValorPago -= entrada;
    RecalculaRestante();
    PValorTroco();
    E.VlrDinheiro -= entrada;
}

bool TTotaisFechamentoPdv::AcrescimoExit2()
{
    // Returns true when the payment already covers the sale including the new surcharge.
    TotalVenda = TotalGeral + Acrescimo - Desconto;
    RecalculaRestante();
    return R2(ValorPago) >= R2(TotalVenda);
}

QString TTotaisFechamentoPdv::PMostraTotalComAcrescimo() const
{
    // Tested at four decimal places, so only an exact zero hides the line.
    if (ArredondaCasas(4, Acrescimo) == 0)
        return QString();
    return QStringLiteral("Com Acréscimo: ") + FormataValorPdv(TotalGeral - Desconto + Acrescimo);
}

QString TTotaisFechamentoPdv::AcrescimoDigitado(double valor)
{
    // A hand-typed surcharge replaces Acrescimo entirely, so the term adjustment is forgotten
    // rather than subtracted.
    E.AjustePrazo = 0;
    Acrescimo = valor;
    return PMostraTotalComAcrescimo();
}

QString TTotaisFechamentoPdv::FMotivoSemRentabilidade() const
{
    // The exchange case takes priority; otherwise the text is returned only while nothing has been
    // paid.
    if (Desconto > TotalGeral && Troco > 0)
        return QStringLiteral("Não e possível calcular a rentabilidade, pois o valor da troca\r é maior que o pedido de "
                              "origem.");
    if (ValorPago > 0)
        return QString();
    return QStringLiteral("Não é possível calcular a rentabilidade.\rFavor informar as formas de pagto.");
}

bool TTotaisFechamentoPdv::FGeraLancTroco() const
{
    // Requires "S", a non-blank cashier account and that account among the debit accounts.
    return P.GeraLanTroco == QLatin1String("S") && !P.ContaCxTroco.trimmed().isEmpty() &&
           P.ContasDebito.contains(P.ContaCxTroco.trimmed());
}

void TTotaisFechamentoPdv::PVerificaTroco(bool consumidor, bool& geraLancTroco, bool& geraCredito,
                                          const std::function<bool()>& perguntaTroca) const
{
    geraLancTroco = geraCredito = false;
    // Nothing is generated unless the change exceeds the cash received.
    if (!(Troco > E.VlrDinheiro))
        return;
    // A consumer sale can only get a cashier entry, while a named customer gets credit.
    auto regraCliente = [&]() {
        if (consumidor)
            geraLancTroco = FGeraLancTroco();
        else
            geraCredito = true;
    };
    // The first matching source decides, in the order cheques, exchange, convenio, deposit. For
    // exchanges, "X" asks through the callback, and an empty callback means no credit.
    if (E.ChequeInformado) {
        if (P.GeraCredChq == QLatin1String("S"))
            regraCliente();
        else
            geraLancTroco = FGeraLancTroco();
    } else if (TrocaInformada) {
        bool credito = P.TrocoTrocaGeraCredito == QLatin1String("S");
        if (P.TrocoTrocaGeraCredito == QLatin1String("X"))
            credito = perguntaTroca && perguntaTroca();
        if (credito)
            regraCliente();
        else
            geraLancTroco = FGeraLancTroco();
    } else if (E.ConvenioInformado) {
        geraLancTroco = FGeraLancTroco();
    } else if (E.DepositoInformado) {
        regraCliente();
    }
}

QString TTotaisFechamentoPdv::FTextoLucro(bool valorProposta, bool semCodificacao, double valor) const
{
    // Empty when display is off or there is no cost. Example: value 120 and cost 100 give "20.00"
    // as a percentage, or a plain 20.00 difference in mode 3.
    if (P.ExibirLucro == 0 || E.CustoTotal <= 0)
        return QString();
    const QString tabela = (P.ExibirLucro == 2 && !P.CodificacaoLucro.isEmpty()) ? P.CodificacaoLucro.left(12) : QString();
    // Freight is removed from the value unless the value is a proposal or the setting excludes
    // freight.
    if (!valorProposta && !P.NaoInsereFrete)
        valor -= Frete;
    double figura;
    if (P.ExibirLucro != 3 || semCodificacao)
        figura = (valor / E.CustoTotal - 1) * 100;
    else
        figura = valor - E.CustoTotal;
    QString texto = FFormataValorMascara(QStringLiteral("###,###,##0.00"), figura).trimmed();
    if (semCodificacao || tabela.isEmpty())
        return texto;
    const QString simbolos = QStringLiteral("0123456789,-");
    // Each of the twelve symbols is replaced by the table character at the same position; symbols
    // beyond the table's length are deleted.
    for (int i = 0; i < simbolos.size(); ++i) {
        const QString codigo = i < tabela.size() ? tabela.mid(i, 1) : QString();
        texto.replace(simbolos.at(i), codigo);
    }
    return texto;
}

QString TTotaisFechamentoPdv::FConfereValorReceber(double& valor) const
{
    // Out-of-range values are clamped, to 0 or to the remaining amount, and returned through valor
    // along with the message.
    if (valor <= 0) {
        valor = 0;
        return QStringLiteral("Valor a Receber não pode ser menor ou igual a 0.");
    }
    if (R2(valor) > R2(TotalRestante)) {
        valor = TotalRestante;
        return QStringLiteral("Valor a Receber não pode ser maior que o valor restante (") + FormataValorPdv(TotalRestante) +
               QStringLiteral(").");
    }
    return QString();
}

QString TTotaisFechamentoPdv::FConfereValorConvenio(double& valor) const
{
    if (valor <= 0) {
        valor = 0;
        return QStringLiteral("Valor a Receber não pode ser menor ou igual a 0.");
    }
    if (R2(valor) > R2(TotalRestante)) {
        valor = TotalRestante;
        return QStringLiteral("Valor para convênio não pode ser maior que o valor restante (") +
               FormataValorPdv(TotalRestante) + QStringLiteral(").");
    }
    return QString();
}

QString TTotaisFechamentoPdv::FConfereValorFinanciar(double& valor) const
{
    // Only the upper bound is checked here, unlike the receivable and convenio checks.
    if (R2(valor) > R2(TotalRestante)) {
        valor = TotalRestante;
        return QStringLiteral("Valor a financiar não pode ser maior que o valor restante (") +
               FormataValorPdv(TotalRestante) + QStringLiteral(").");
    }
    return QString();
}

// ---- Observation -----------------------------------------------------------

QString FQuebraLinhas(const QString& texto, int coluna)
{
    // Strips trailing whitespace only; leading indentation is kept.
    auto cortaFim = [](QString s) {
        while (!s.isEmpty() && s.back().isSpace())
            s.chop(1);
        return s;
    };
    QStringList saida;
    const QStringList linhas = cortaFim(texto).split(QLatin1Char('\n'));
    for (QString linha : linhas) {
        // Carriage returns are dropped so that \r\n input splits like \n.
        linha = cortaFim(linha.remove(QLatin1Char('\r')));
        while (linha.size() > coluna) {
            // The last break character within the column.
            int quebra = -1;
            // Scans back from the column, or from the last character, down to index 1, so a break
            // character at index 0 is never used. Example: column 10 on "hello world again" breaks
            // at index 5, giving "hello", "world", "again".
            for (int i = qMin(coluna, int(linha.size()) - 1); i > 0; --i) {
                const QChar c = linha.at(i);
                // A hyphen right at the column would make its piece one character too long, so it
                // is skipped.
                if (c == QLatin1Char('-') && i + 1 > coluna)
                    continue;
                if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\t')) {
                    quebra = i;
                    break;
                }
            }
            if (quebra < 0)
                break; // no place to break: the line stays whole
            // A hyphen stays at the end of its piece, while a space or tab is dropped.
            const bool hifen = linha.at(quebra) == QLatin1Char('-');
            const QString peca = linha.left(hifen ? quebra + 1 : quebra);
            saida << cortaFim(peca);
            linha = linha.mid(quebra + 1);
            // Only spaces are stripped from the start of the remainder; tabs stay.
            while (linha.startsWith(QLatin1Char(' ')))
                linha.remove(0, 1);
        }
        // The last remainder is appended here, including a word too long to break, which is left
        // longer than the column.
        saida << linha;
    }
    return cortaFim(saida.join(QLatin1Char('\n')));
}
