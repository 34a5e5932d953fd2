/*
 * Turns a TCondicaoPagamento into receivable or payable records. PGeraContasReceber runs
 * FCalculaParcelas, which resets the working state and reads the operation and the billing,
 * general and receivable parameters. It then reads the administrator or finance company named by
 * TipoVinculo, fills defaults into the condition and builds the instalments with PMontaParcelas.
 * Each instalment is then written to MoviRec and DocuRec, and own sales without a term also go to
 * ParcPedC. PGeraContasPagar follows the same order for DocuPag and MoviPag. The Le* reads only
 * cache values in members that later steps read, so they must run before PMontaParcelas.
 */
#include "finance/CondicaoPagamentoDAO.h"

#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/Parcelas.h"
#include "core/Procedimentos.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Parametros.h"

namespace {

// Texto, Inteiro and Numero answer an empty string, 0 or 0.0 for a missing or null column, so
// older table layouts read as defaults.
QString Texto(TQueryBdeDbExpress& q, const QString& campo)
{
    TField* f = q.DataSet()->FindField(campo);
    return (f && !f->IsNull()) ? f->AsString() : QString();
}

int Inteiro(TQueryBdeDbExpress& q, const QString& campo)
{
    TField* f = q.DataSet()->FindField(campo);
    return (f && !f->IsNull()) ? f->AsInteger() : 0;
}

double Numero(TQueryBdeDbExpress& q, const QString& campo)
{
    TField* f = q.DataSet()->FindField(campo);
    return (f && !f->IsNull()) ? f->AsFloat() : 0.0;
}

// A column that must exist (a missing one is a database error).
TField& Campo(TQueryBdeDbExpress& q, const QString& campo)
{
    // Unlike the three readers above, FieldByName is used, so a missing column fails instead of
    // reading as a default.
    return q.FieldByName(campo);
}

QString DataHora(const QDate& data)
{
    // The date at midnight as "ddMMyyyyhhmm"; the hour and minute part is always "0000".
    return QDateTime(data, QTime(0, 0)).toString(QStringLiteral("ddMMyyyyhhmm"));
}

void ParametroData(TQueryBdeDbExpress& q, const QString& nome, const QDate& data)
{
    // An invalid date is bound as a null datetime, so an absent date lands as NULL rather than a
    // bad value.
    if (data.isValid())
        q.ParamByName(nome).SetAsDate(data);
    else
        q.ParamByName(nome).SetValue(QVariant(QMetaType(QMetaType::QDateTime)));
}

} // namespace

TCondicaoPagamentoDAO::TCondicaoPagamentoDAO(TConexao* conexao) : m_conexao(conexao) {}

// Resets every cached member by assigning a fresh object, keeping only the connection and
// m_concluido. Values read for the previous condition cannot leak into this one, while the result
// of the last run stays visible to the customer check in FCalculaParcelas.
void TCondicaoPagamentoDAO::LimpaTrabalho()
{
    const bool concluido = m_concluido;
    TConexao* conexao = m_conexao;
    *this = TCondicaoPagamentoDAO(conexao);
    m_concluido = concluido;
}

void TCondicaoPagamentoDAO::LembraContexto(const TCondicaoPagamento& c)
{
    // Only the first two characters are kept. PGeraContasReceber puts them back into c.CodEmpresa
    // after a finance company may have replaced it.
    m_codEmpresaEntrada = c.CodEmpresa.left(2);
    m_usuario = c.Usuario;
    m_sistema = c.Sistema;
    m_dataMovimento = c.DataMovimento;
}

void TCondicaoPagamentoDAO::LeOperacao(const QString& codOper)
{
    // An empty operation code means both receivables and payables are generated; a code not in
    // CdOperc means neither.
    m_geraRec = true;
    m_geraPagar = true;
    if (codOper.trimmed().isEmpty())
        return;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(" Select GeraRec, GeraPagar From CdOperc Where CodOper = :CodOper  "));
    q.ParamByName(QStringLiteral("CodOper")).SetAsString(codOper);
    q.Open();
    if (q.IsEmpty()) {
        m_geraRec = false;
        m_geraPagar = false;
        return;
    }
    // Only "S" counts as yes; any other text, including an empty one, is no.
    m_geraRec = Campo(q, QStringLiteral("GeraRec")).AsString() == QLatin1String("S");
    m_geraPagar = Campo(q, QStringLiteral("GeraPagar")).AsString() == QLatin1String("S");
}

void TCondicaoPagamentoDAO::LeParametrosFaturamento()
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::ParaFat::SqlLinhas());
    q.Open();
    // Each column on its own: an older layout may lack either.
    m_tpDocPdvCart = Texto(q, QStringLiteral("TpDocPDVCart"));
    m_cartCartao = Texto(q, QStringLiteral("CartCartao"));
}

void TCondicaoPagamentoDAO::LeParametrosGerais()
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::ParaCad::SqlLinhas());
    q.Open();
    const bool vazio = q.IsEmpty();
    // A value of S, N or 2 is kept; anything else, a missing column or an empty table gives S.
    TField* rec = vazio ? nullptr : q.DataSet()->FindField(QStringLiteral("LiquidarDocAvistaRec"));
    const QString liqRec = (rec && !rec->IsNull()) ? rec->AsString() : QString();
    m_liquidarAVistaRec = (liqRec == QLatin1String("S") || liqRec == QLatin1String("N") || liqRec == QLatin1String("2"))
                              ? liqRec
                              : QStringLiteral("S");
    // For payables a missing column gives S, while a present column that is null or not "S" gives
    // N.
    TField* pag = vazio ? nullptr : q.DataSet()->FindField(QStringLiteral("LiquidarDocAVistaPagar"));
    if (!pag)
        m_liquidarAVistaPagar = QStringLiteral("S");
    else
        m_liquidarAVistaPagar = (!pag->IsNull() && pag->AsString() == QLatin1String("S")) ? QStringLiteral("S")
                                                                                           : QStringLiteral("N");
    // With no parameter row, m_usarLog and m_integCondPag keep their defaults. UsarLog must exist
    // when there is a row.
    if (!vazio) {
        m_usarLog = Campo(q, QStringLiteral("UsarLog")).AsString() == QLatin1String("S");
        m_integCondPag = Texto(q, QStringLiteral("HabilitaCamposIntegCondPag")) == QLatin1String("S");
    }
}

void TCondicaoPagamentoDAO::LeParametrosReceber()
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(" Select * From ParaRec "));
    q.Open();
    // An empty table leaves the operation code empty; it is still written into the documents and
    // movements.
    m_opEntDocRec = q.IsEmpty() ? QString() : Campo(q, QStringLiteral("OpEntDocRec")).AsString();
}

void TCondicaoPagamentoDAO::LeParametrosPagar()
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(" Select * From ParaPag "));
    q.Open();
    m_opEntDocPagar = q.IsEmpty() ? QString() : Campo(q, QStringLiteral("OpEntDocPagar")).AsString();
}

void TCondicaoPagamentoDAO::LePrazo(const QString& codPrazo)
{
    // Reset first, so an empty or unknown term leaves encontrado false and every count, day and
    // percentage at zero.
    m_prazo = TPrazo();
    if (codPrazo.trimmed().isEmpty())
        return;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(
        " Select CodForma, VencerNoDia, Carencia, NumParcelas, Prazo1, Prazo2, Prazo3, Prazo4, Prazo5, Prazo6, "
        " Prazo7, Percent1, Percent2, Percent3, Percent4, Percent5, Percent6, Percent7, TipoVenda, "
        " TipoIntegracao, DiasCompensacao From CondPag Where CodPrazo = :CodPrazo "));
    q.ParamByName(QStringLiteral("CodPrazo")).SetAsString(codPrazo);
    q.Open();
    if (q.IsEmpty())
        return;
    m_prazo.encontrado = true;
    m_prazo.codForma = Texto(q, QStringLiteral("CodForma"));
    m_prazo.vencerNoDia = Inteiro(q, QStringLiteral("VencerNoDia"));
    m_prazo.carencia = Inteiro(q, QStringLiteral("Carencia"));
    m_prazo.numParcelas = Inteiro(q, QStringLiteral("NumParcelas"));
    m_prazo.tipoVenda = Inteiro(q, QStringLiteral("TipoVenda"));
    m_prazo.tipoIntegracao = Inteiro(q, QStringLiteral("TipoIntegracao"));
    m_prazo.diasCompensacao = Inteiro(q, QStringLiteral("DiasCompensacao"));
    // Prazo1..Prazo7 and Percent1..Percent7 go to indices 0..6; nulls read as 0.
    for (int i = 0; i < 7; ++i) {
        m_prazo.prazo[i] = Inteiro(q, QStringLiteral("Prazo%1").arg(i + 1));
        m_prazo.percent[i] = Numero(q, QStringLiteral("Percent%1").arg(i + 1));
    }
}

void TCondicaoPagamentoDAO::LeAdministradora(const QString& codigo)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(" Select CodCliente, CodPrazo, PercDesc, DiasCompensacao, DiaVencimento "
                                   " From CartCon Where Codigo = :Codigo "));
    q.ParamByName(QStringLiteral("Codigo")).SetAsString(codigo);
    q.Open();
    // An unknown administrator leaves the values LimpaTrabalho reset, so the term and customer
    // copied from it become empty.
    if (q.IsEmpty())
        return;
    m_admCliente = Texto(q, QStringLiteral("CodCliente"));
    m_admPrazo = Texto(q, QStringLiteral("CodPrazo"));
    m_admPercDesc = Numero(q, QStringLiteral("PercDesc"));
    m_admDiasCompensacao = Inteiro(q, QStringLiteral("DiasCompensacao"));
    m_admDiaVencimento = Inteiro(q, QStringLiteral("DiaVencimento"));
}

void TCondicaoPagamentoDAO::LeFinanceira(const TCondicaoPagamento& c)
{
    TQueryBdeDbExpress q(m_conexao);
    // The left join finds the finance company even without a plan for this form and plan code.
    // TaxaRetencao then coalesces to 0, and NumParc and Entrada read as 0 and false.
    q.SQL().SetText(QStringLiteral(
        " Select F.CodCliente, F.ContaCxFinanc, F.CodPrazo, F.CodEmpresaRec, F.GeraRec, F.DiasCompensacao, "
        " coalesce(P.TaxaRetencao, 0) as TaxaRetencao, P.NumParc, P.Entrada "
        " From Financeira F Left Join PlanosFinanc P On P.CodFinanceira = F.CodFinanceira "
        " And P.CodFormaPgto = :CodFormaPgto And P.CodPlano = :CodPlano "
        " Where F.CodFinanceira = :CodFinanceira "));
    q.ParamByName(QStringLiteral("CodFormaPgto")).SetAsString(c.CodFormaVinculo);
    q.ParamByName(QStringLiteral("CodPlano")).SetAsString(c.CodPlanoVinculo);
    q.ParamByName(QStringLiteral("CodFinanceira")).SetAsString(c.CodVinculo);
    q.Open();
    if (q.IsEmpty())
        return;
    m_finEncontrada = true;
    m_finCliente = Texto(q, QStringLiteral("CodCliente"));
    m_finContaCx = Texto(q, QStringLiteral("ContaCxFinanc"));
    m_finPrazo = Texto(q, QStringLiteral("CodPrazo"));
    m_finEmpresaRec = Texto(q, QStringLiteral("CodEmpresaRec"));
    m_finGeraRec = Texto(q, QStringLiteral("GeraRec")) == QLatin1String("S");
    m_finDiasCompensacao = Inteiro(q, QStringLiteral("DiasCompensacao"));
    m_planoTaxaRetencao = Numero(q, QStringLiteral("TaxaRetencao"));
    m_planoNumParc = Inteiro(q, QStringLiteral("NumParc"));
    m_planoEntrada = Texto(q, QStringLiteral("Entrada")) == QLatin1String("S");
}

// Answers false when nothing should be generated; otherwise c holds its final defaults and, when a
// term applies, its instalments.
bool TCondicaoPagamentoDAO::FCalculaParcelas(TCondicaoPagamento& c, int deslocamento)
{
    LimpaTrabalho();
    LembraContexto(c);
    LeOperacao(c.CodOper);
    // Stops when the operation does not generate receivables or the total is zero or negative; no
    // parameters are read then.
    if (!m_geraRec || !(c.ValorTotal > 0))
        return false;
    LeParametrosFaturamento();
    LeParametrosGerais();
    LeParametrosReceber();
    // The order type followed by its code, later written as NumDocOrig.
    m_chavePedido = c.TipoPedido + c.CodPedido;
    m_pedido56 = c.TipoPedido == QLatin1String("56");

    m_vinculo = c.TipoVinculo;
    if (c.TipoVinculo == 1) {
        m_letraVinculo = QStringLiteral("A");
        // The card and document type from the billing parameters fill only empty fields. The term
        // and customer below always come from the administrator, overwriting what the caller gave.
        if (c.CodCart.isEmpty())
            c.CodCart = m_cartCartao;
        if (c.TipoDocto.isEmpty())
            c.TipoDocto = m_tpDocPdvCart;
        LeAdministradora(c.CodVinculo);
        c.CodPrazo = m_admPrazo;
        c.CodCliFor = m_admCliente;
        m_taxaRetencao = m_admPercDesc;
        // When the administrator has no term, the instalments are built here with offset 0. The
        // deslocamento passed in is used only in the term path below.
        if (c.FSemCodPrazo())
            PMontaParcelas(c, FQuantidadeParcelas(c), 0);
    } else if (c.TipoVinculo == 2) {
        m_letraVinculo = QStringLiteral("F");
        c.TipoDocto = QStringLiteral("FI");
        LeFinanceira(c);
        // A finance company that is unknown or marked not to generate receivables ends the call
        // with false, so nothing is written.
        if (!m_finEncontrada || !m_finGeraRec)
            return false;
        c.CodPrazo = m_finPrazo;
        c.CodCliFor = m_finCliente;
        // The finance company's receiving branch replaces the condition's branch when set;
        // PGeraContasReceber restores the original at the end.
        if (!m_finEmpresaRec.isEmpty())
            c.CodEmpresa = m_finEmpresaRec;
        if (c.ContaCxa.isEmpty())
            c.ContaCxa = m_finContaCx;
        m_taxaRetencao = m_planoTaxaRetencao;
        if (c.FSemCodPrazo())
            PMontaParcelas(c, FQuantidadeParcelas(c), 0);
    } else {
        m_letraVinculo = QStringLiteral("N");
    }

    // Defaults for the fields the inserts need: AV as document type, 01 as currency, 9999 as bank
    // and 999 as portfolio.
    if (c.TipoDocto.trimmed().isEmpty())
        c.TipoDocto = QStringLiteral("AV");
    if (c.CodMoeda.isEmpty())
        c.CodMoeda = QStringLiteral("01");
    if (c.CodBanco.isEmpty())
        c.CodBanco = QStringLiteral("9999");
    if (c.CodCart.isEmpty())
        c.CodCart = QStringLiteral("999");

    // The blank-customer error is raised only while m_concluido is false, which is the case right
    // after PGeraContasReceber clears it.
    if (c.CodCliFor.trimmed().isEmpty() && !m_concluido)
        throw Exception(QStringLiteral("Cliente esta em branco. Não será possível gerar contas a receber."));

    if (!c.FSemCodPrazo()) {
        LePrazo(c.CodPrazo);
        // A finance-company sale of type 2, with integration enabled, adds insurance and TAC to
        // the total before it is split.
        if (c.TipoVinculo == 2 && m_integCondPag && m_prazo.tipoVenda == 2)
            c.ValorTotal = c.ValorTotal + c.VlrSeguro + c.Tac;
        PMontaParcelas(c, FQuantidadeParcelas(c), deslocamento);
    }
    return true;
}

int TCondicaoPagamentoDAO::FQuantidadeParcelas(const TCondicaoPagamento&) const
{
    // A finance company uses the plan's count only with a found term, integration type other than
    // 4, integration enabled and sale type 2 or 3; otherwise it has one instalment.
    if (m_vinculo == 2) {
        if (m_prazo.encontrado && m_prazo.tipoIntegracao != 4 && m_integCondPag
            && (m_prazo.tipoVenda == 2 || m_prazo.tipoVenda == 3))
            return m_planoNumParc;
        return 1;
    }
    if (m_prazo.numParcelas > 0)
        return m_prazo.numParcelas;
    // With no count on the term, the last non-zero entry among Prazo2..Prazo7 sets the count, e.g.
    // days {0,30,60,0,0,0,0} give 3. All zero gives 1.
    for (int i = 7; i >= 2; --i)
        if (m_prazo.prazo[i - 1] != 0)
            return i;
    return 1;
}

void TCondicaoPagamentoDAO::PNumeraParcela(const TCondicaoPagamento& c, TParcelas& parcela, int numero) const
{
    // The number is Documento, a dash and FLetrasParcela(numero); deslocamento lets a later batch
    // continue the sequence.
    QString numeroDocto = c.Documento + QLatin1Char('-') + FLetrasParcela(numero);
    // Receivables of a fiscal sale of another branch carry that branch.
    if (m_pedido56 && !c.CodEmpresaDocto.isEmpty() && c.CodEmpresaDocto != c.CodEmpresa)
        numeroDocto = c.CodEmpresaDocto + QLatin1Char('/') + numeroDocto;
    parcela.CodDocto = numeroDocto;
}

void TCondicaoPagamentoDAO::PMontaParcelas(TCondicaoPagamento& c, int quantidade, int deslocamento)
{
    // Instalments share the total less the discount; ValorTotal itself stays whole for DocuRec's
    // ValorVenda.
    const double base = c.ValorTotal - c.ValorDesc;
    double soma = 0, somaRetencao = 0;
    int dias = 0;
    QDate vencimentoAnterior;
    for (int i = 1; i <= quantidade; ++i) {
        auto parcela = std::make_unique<TParcelas>();
        PNumeraParcela(c, *parcela, deslocamento + i);

        double percentual = 0;
        if (m_vinculo == 2) {
            // Finance company: day 0 for integration type 4, or for the first instalment of a plan
            // with an entry; otherwise 30 days more each time. Three instalments give 0, 30, 60
            // with an entry and 30, 60, 90 without.
            if (m_prazo.tipoIntegracao == 4 || (i == 1 && m_planoEntrada))
                dias = 0;
            else
                dias += 30;
        } else if (m_prazo.numParcelas <= 0) {
            // Without a count, each instalment takes its own days and percentage from the term's
            // tables; from the eighth on both are 0.
            dias = i <= 7 ? m_prazo.prazo[i - 1] : 0;
            percentual = i <= 7 ? m_prazo.percent[i - 1] : 0;
        } else {
            // With a count, the first instalment is day 0 when the term has a fixed due day,
            // otherwise 30; each one after adds 30.
            dias = (i == 1 && m_prazo.vencerNoDia > 0) ? 0 : dias + 30;
        }

        // A percentage takes that share of base; otherwise the split is equal. Base 100 with 3
        // instalments gives 33.333… each before rounding.
        double valor = percentual != 0 ? base * percentual / 100.0 : base / quantidade;
        parcela->TipoDocto = c.TipoDocto;

        // The first due date is found from the given date. Later ones start from the previous due
        // date, moved one day ahead when its day is before the fixed day.
        auto diaFixo = [&](int dia, const QDate& primeiro) {
            if (i == 1)
                return FProximoVencimento(dia, primeiro);
            QDate inicio = vencimentoAnterior;
            if (inicio.day() < dia)
                inicio = inicio.addDays(1);
            return FProximoVencimento(dia, inicio);
        };

        // Administrator: a term with a fixed day is used with its grace period and no retention.
        // Otherwise the administrator's fixed day applies, else its compensation days after the
        // movement date, else the emission date plus the days. Retention is PercDesc of the
        // unrounded share.
        if (m_vinculo == 1) {
            if (m_prazo.vencerNoDia > 0) {
                parcela->DtVencimento =
                    diaFixo(m_prazo.vencerNoDia, c.DataEmissao.addDays(m_prazo.carencia + dias));
                parcela->ValorRetencao = 0;
            } else {
                if (m_admDiaVencimento > 0)
                    parcela->DtVencimento = diaFixo(m_admDiaVencimento, c.DataEmissao.addDays(dias));
                else if (m_admDiasCompensacao > 0)
                    parcela->DtVencimento = c.DataMovimento.addDays(m_admDiasCompensacao + dias);
                else
                    parcela->DtVencimento = c.DataEmissao.addDays(dias);
                parcela->ValorRetencao = valor * m_admPercDesc / 100.0;
            }
        } else if (m_vinculo == 2) {
            // Finance company: with integration and sale type 2 or 3, the due date counts the
            // term's compensation days plus the running days from the movement date; otherwise
            // every instalment falls at the company's compensation days.
            if (m_integCondPag && (m_prazo.tipoVenda == 2 || m_prazo.tipoVenda == 3))
                parcela->DtVencimento = c.DataMovimento.addDays(m_prazo.diasCompensacao + dias);
            else
                parcela->DtVencimento = c.DataMovimento.addDays(m_finDiasCompensacao);
            // Without a fixed amount, each instalment is charged the plan rate, rounded. With one,
            // it is spread by share and the last takes what is left, e.g. 10 over three thirds of
            // 100 gives 3.33, 3.33 and 3.34.
            if (!c.RetencaoFixada)
                parcela->ValorRetencao = FArredondaDecimais(2, valor * m_planoTaxaRetencao / 100.0);
            else if (i == quantidade)
                parcela->ValorRetencao = FArredondaDecimais(2, *c.RetencaoFixada - somaRetencao);
            else
                parcela->ValorRetencao = base != 0 ? FArredondaDecimais(2, *c.RetencaoFixada * valor / base) : 0.0;
            somaRetencao += parcela->ValorRetencao;
        } else {
            if (m_prazo.vencerNoDia > 0)
                parcela->DtVencimento =
                    diaFixo(m_prazo.vencerNoDia, c.DataEmissao.addDays(m_prazo.carencia + dias));
            else
                parcela->DtVencimento = c.DataEmissao.addDays(dias);
            parcela->ValorRetencao = 0;
        }
        // Kept for diaFixo of the next instalment.
        vencimentoAnterior = parcela->DtVencimento;

        // Each share is rounded to cents and the last absorbs the difference: 100 in three gives
        // 33.33, 33.33 and 33.34, since 100 − 99.99 = 0.01.
        valor = FArredondaDecimais(2, valor);
        soma += valor;
        if (i == quantidade)
            valor = valor + FArredondaDecimais(2, base - soma);
        parcela->Valor = valor;
        // An instalment of zero or less is not added and is freed with its unique_ptr, so Count
        // may be smaller than quantidade.
        if (valor > 0)
            c.Parcelas.Add(parcela.release());
    }
}

bool TCondicaoPagamentoDAO::PrimeiraAVistaPeloPrazo() const
{
    // The term's first instalment is at sight when there is no fixed day, no count and its first
    // day is 0.
    return m_prazo.vencerNoDia == 0 && m_prazo.numParcelas <= 0 && m_prazo.prazo[0] == 0;
}

void TCondicaoPagamentoDAO::GravaLog(const QString& tabela, const QString& chave)
{
    if (m_usarLog)
        GravaMovLog(m_conexao, tabela, chave, QStringLiteral("I"), QString(), m_usuario, m_sistema);
}

void TCondicaoPagamentoDAO::PGeraContasReceber(TCondicaoPagamento& c, int deslocamento)
{
    m_concluido = false;
    if (!FCalculaParcelas(c, deslocamento))
        return;
    // One order number is drawn only when the caller gave none, and every instalment of this
    // condition shares it.
    if (c.NumOrd.isEmpty())
        c.NumOrd = FProximoNumOrdTexto(m_conexao);

    const bool semPrazo = c.FSemCodPrazo();
    for (int p = 0; p < c.Parcelas.Count(); ++p) {
        TParcelas& parcela = *c.Parcelas.Items(p);
        bool aVista = false;
        // Without a term, own-sale instalments are renumbered by position from deslocamento + 1,
        // and any instalment due on the emission date is at sight. With a term only the first can
        // be at sight.
        if (semPrazo) {
            if (c.TipoVinculo == 0)
                PNumeraParcela(c, parcela, deslocamento + p + 1);
            aVista = parcela.DtVencimento == c.DataEmissao;
        } else if (p == 0) {
            aVista = c.TipoVinculo == 2 ? parcela.DtVencimento == c.DataEmissao : PrimeiraAVistaPeloPrazo();
        }

        // LiquidarDocAvistaRec "2" skips an at-sight instalment entirely, "S" writes it already
        // paid and "N" writes it open.
        if (aVista && m_liquidarAVistaRec == QLatin1String("2"))
            continue;
        const bool liquida = aVista && m_liquidarAVistaRec == QLatin1String("S");
        const QString situacao = liquida ? QStringLiteral("2") : QStringLiteral("1");
        const double valorPago = liquida ? parcela.Valor : 0.0;
        const QString tipoDocto = parcela.TipoDocto.trimmed().isEmpty() ? c.TipoDocto : parcela.TipoDocto;

        // Movement 01 opens the document, and 04 repeats the same amount as its settlement when
        // the instalment is liquidated.
        auto movimento = [&](const QString& tipoMov) {
            TQueryBdeDbExpress q(m_conexao);
            q.SQL().SetText(QStringLiteral(
                " Insert Into MoviRec (CodEmpresa, TipoDocto, CodDocto, CodCliente, TipoMov, NumOrd, ValorMov, "
                " ValorDesc, JurosMulta, Dt_Movimento, Dt_Vencimento, CodBancoPgto, NomeBancoPgto, NumDocPgto, "
                " ContaPgto, CodAgenPgto, CodFormaPgto, ContaCxa, DataHora, Sist_Manu, Usuario, CodOper, Estornado, "
                " CodBancoAnt, CodCartAnt, CodBancoAt, CodCartAt) "
                " Values (:CodEmpresa, :TipoDocto, :CodDocto, :CodCliente, :TipoMov, :NumOrd, :ValorMov, "
                " :ValorDesc, 0, :Dt_Movimento, :Dt_Vencimento, '', '', '', '', '', :CodFormaPgto, :ContaCxa, "
                " :DataHora, 'S', :Usuario, :CodOper, 'N', :CodBancoAnt, :CodCartAnt, :CodBancoAt, :CodCartAt) "));
            q.ParamByName(QStringLiteral("CodEmpresa")).SetAsString(c.CodEmpresa);
            q.ParamByName(QStringLiteral("TipoDocto")).SetAsString(tipoDocto);
            q.ParamByName(QStringLiteral("CodDocto")).SetAsString(parcela.CodDocto);
            q.ParamByName(QStringLiteral("CodCliente")).SetAsString(c.CodCliFor);
            q.ParamByName(QStringLiteral("TipoMov")).SetAsString(tipoMov);
            q.ParamByName(QStringLiteral("NumOrd")).SetAsString(c.NumOrd);
            q.ParamByName(QStringLiteral("ValorMov")).SetAsFloat(parcela.Valor);
            q.ParamByName(QStringLiteral("ValorDesc")).SetAsFloat(parcela.ValorRetencao);
            ParametroData(q, QStringLiteral("Dt_Movimento"), c.DataMovimento);
            ParametroData(q, QStringLiteral("Dt_Vencimento"), parcela.DtVencimento);
            q.ParamByName(QStringLiteral("CodFormaPgto")).SetAsString(m_prazo.codForma);
            q.ParamByName(QStringLiteral("ContaCxa")).SetAsString(c.ContaCxa);
            q.ParamByName(QStringLiteral("DataHora")).SetAsString(DataHora(c.DataMovimento));
            q.ParamByName(QStringLiteral("Usuario")).SetAsString(c.Usuario);
            q.ParamByName(QStringLiteral("CodOper")).SetAsString(m_opEntDocRec);
            q.ParamByName(QStringLiteral("CodBancoAnt")).SetAsString(c.CodBanco);
            q.ParamByName(QStringLiteral("CodCartAnt")).SetAsString(c.CodCart);
            q.ParamByName(QStringLiteral("CodBancoAt")).SetAsString(c.CodBanco);
            q.ParamByName(QStringLiteral("CodCartAt")).SetAsString(c.CodCart);
            q.ExecSQL();
            // The log key joins branch, document type, number, customer and movement type,
            // followed by "1".
            GravaLog(QStringLiteral("MoviRec"),
                     c.CodEmpresa + tipoDocto + parcela.CodDocto + c.CodCliFor + tipoMov + QStringLiteral("1"));
        };
        movimento(QStringLiteral("01"));
        if (liquida)
            movimento(QStringLiteral("04"));

        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral(
            " Insert Into DocuRec (CodEmpresa, CodCliente, TipoDocto, CodDocto, Dt_Venda, Dt_Emissao, "
            " Dt_Vencimento, CodMoeda, ValorVenda, ValorDocto, ValorDesc, ValorPago, ValorDevol, NossoNumero, "
            " NumOrd, NumDocOrig, CodBanco, CodVendedor, CodCart, Comissao, ContaCxa, EmitiuBoleta, Sist_Manu, "
            " Situacao, Observacao, CodOper, Ordem, TxAntecip, DespAdic, TipoVinculo, CodVinculo, "
            " CodPlanoVinculo, CodFormaVinculo, TaxaRetencao, CodProj) "
            " Values (:CodEmpresa, :CodCliente, :TipoDocto, :CodDocto, :Dt_Venda, :Dt_Emissao, "
            " :Dt_Vencimento, :CodMoeda, :ValorVenda, :ValorDocto, :ValorDesc, :ValorPago, 0, '', "
            " :NumOrd, :NumDocOrig, :CodBanco, :CodVendedor, :CodCart, 0, :ContaCxa, '', 'S', "
            " :Situacao, :Observacao, :CodOper, '1', 0, 0, :TipoVinculo, :CodVinculo, "
            " :CodPlanoVinculo, :CodFormaVinculo, :TaxaRetencao, :CodProj) "));
        q.ParamByName(QStringLiteral("CodEmpresa")).SetAsString(c.CodEmpresa);
        q.ParamByName(QStringLiteral("CodCliente")).SetAsString(c.CodCliFor);
        q.ParamByName(QStringLiteral("TipoDocto")).SetAsString(tipoDocto);
        q.ParamByName(QStringLiteral("CodDocto")).SetAsString(parcela.CodDocto);
        ParametroData(q, QStringLiteral("Dt_Venda"), c.DataMovimento);
        ParametroData(q, QStringLiteral("Dt_Emissao"), c.DataEmissao);
        ParametroData(q, QStringLiteral("Dt_Vencimento"), parcela.DtVencimento);
        q.ParamByName(QStringLiteral("CodMoeda")).SetAsString(c.CodMoeda);
        q.ParamByName(QStringLiteral("ValorVenda")).SetAsFloat(c.ValorTotal);
        q.ParamByName(QStringLiteral("ValorDocto")).SetAsFloat(parcela.Valor);
        q.ParamByName(QStringLiteral("ValorDesc")).SetAsFloat(parcela.ValorRetencao);
        q.ParamByName(QStringLiteral("ValorPago")).SetAsFloat(valorPago);
        q.ParamByName(QStringLiteral("NumOrd")).SetAsString(c.NumOrd);
        q.ParamByName(QStringLiteral("NumDocOrig")).SetAsString(m_chavePedido);
        q.ParamByName(QStringLiteral("CodBanco")).SetAsString(c.CodBanco);
        q.ParamByName(QStringLiteral("CodVendedor")).SetAsString(c.CodVendedor);
        q.ParamByName(QStringLiteral("CodCart")).SetAsString(c.CodCart);
        q.ParamByName(QStringLiteral("ContaCxa")).SetAsString(c.ContaCxa);
        q.ParamByName(QStringLiteral("Situacao")).SetAsString(situacao);
        // The history goes in as at most its first 50 characters, then trimmed.
        q.ParamByName(QStringLiteral("Observacao")).SetAsString(c.Historico.left(50).trimmed());
        q.ParamByName(QStringLiteral("CodOper")).SetAsString(m_opEntDocRec);
        q.ParamByName(QStringLiteral("TipoVinculo")).SetAsString(m_letraVinculo);
        q.ParamByName(QStringLiteral("CodVinculo")).SetAsString(c.CodVinculo);
        q.ParamByName(QStringLiteral("CodPlanoVinculo")).SetAsString(c.CodPlanoVinculo);
        q.ParamByName(QStringLiteral("CodFormaVinculo")).SetAsString(c.CodFormaVinculo);
        // The rate cached for the link (administrator's PercDesc or the plan's rate), the same on
        // every instalment; 0 for own sales.
        q.ParamByName(QStringLiteral("TaxaRetencao")).SetAsFloat(m_taxaRetencao);
        q.ParamByName(QStringLiteral("CodProj")).SetAsInteger(c.CodProj);
        q.ExecSQL();
        GravaLog(QStringLiteral("DocuRec"), c.CodEmpresa + c.CodCliFor + tipoDocto + parcela.CodDocto);
    }

    // Only own sales without a term store their instalments against the order in ParcPedC.
    if (c.TipoVinculo == 0 && semPrazo) {
        PGravaParcPedC(c.CodEmpresa, c.TipoPedido, c.Parcelas, c.CodPedido);
        m_concluido = false;
    }
    // The branch taken at entry is put back, undoing a finance company's receiving branch for the
    // caller.
    c.CodEmpresa = m_codEmpresaEntrada;
    m_concluido = true;
}

void TCondicaoPagamentoDAO::PGeraContasPagar(TCondicaoPagamento& c)
{
    m_concluido = false;
    const bool concluido = m_concluido;
    *this = TCondicaoPagamentoDAO(m_conexao);
    m_concluido = concluido;
    m_pedido56 = false;
    m_vinculo = 0;
    LembraContexto(c);
    LeOperacao(c.CodOper);
    if (!m_geraPagar || !(c.ValorTotal > 0))
        return;
    LeParametrosGerais();
    LeParametrosPagar();
    if (c.CodMoeda.isEmpty())
        c.CodMoeda = QStringLiteral("01");

    const bool semPrazo = c.FSemCodPrazo();
    // With a term the instalments are built here at offset 0; without one they are the caller's.
    if (!semPrazo) {
        LePrazo(c.CodPrazo);
        PMontaParcelas(c, FQuantidadeParcelas(c), 0);
    }
    if (c.NumOrd.isEmpty())
        c.NumOrd = FProximoNumOrdTexto(m_conexao);

    int letradas = 0;
    for (int p = 0; p < c.Parcelas.Count(); ++p) {
        TParcelas& parcela = *c.Parcelas.Items(p);
        QString doctoFornec;
        bool aVista = false;
        // Without a term, a code given by the caller is kept as DoctoFornec. Blank ones get
        // generated numbers counted only among the blanks: codes "NF1", "", "" number the last two
        // as 1 and 2.
        if (semPrazo) {
            doctoFornec = parcela.CodDocto;
            if (doctoFornec.trimmed().isEmpty()) {
                doctoFornec.clear();
                PNumeraParcela(c, parcela, ++letradas);
            }
            aVista = parcela.DtVencimento == c.DataEmissao;
        } else {
            aVista = p == 0 && PrimeiraAVistaPeloPrazo();
        }
        // An instalment without its own type takes the condition's; the type stored here is used
        // in the insert, the log key and the movement.
        if (parcela.TipoDocto.trimmed().isEmpty())
            parcela.TipoDocto = c.TipoDocto;
        const bool liquida = aVista && m_liquidarAVistaPagar == QLatin1String("S");
        const QString situacao = liquida ? QStringLiteral("2") : QStringLiteral("1");

        // Dt_Entrada is added to both the column and value lists only when the date is valid;
        // otherwise the column is left out.
        const bool comEntrada = c.DataEntrada.isValid();
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral(" Insert Into DocuPag (CodDocto, Dt_Vencimento, ValorDocto, Situacao, "
                                       " JurosMulta, ValorDesc, ValorPago, CodEmpresa, CodFornec, TipoDocto, "
                                       " Dt_Emissao, CodOper, NumOrd, CodMoeda, Ordem, ContaCxa, Historico, "
                                       " CentroCusto, CodProj, DoctoFornec")
                        + (comEntrada ? QStringLiteral(", Dt_Entrada") : QString())
                        + QStringLiteral(") Values (:CodDocto, :Dt_Vencimento, :ValorDocto, :Situacao, 0, "
                                         " :ValorDesc, :ValorPago, :CodEmpresa, :CodFornec, :TipoDocto, "
                                         " :Dt_Emissao, :CodOper, :NumOrd, :CodMoeda, '1', :ContaCxa, :Historico, "
                                         " :CentroCusto, :CodProj, :DoctoFornec")
                        + (comEntrada ? QStringLiteral(", :Dt_Entrada") : QString()) + QStringLiteral(") "));
        q.ParamByName(QStringLiteral("CodDocto")).SetAsString(parcela.CodDocto);
        ParametroData(q, QStringLiteral("Dt_Vencimento"), parcela.DtVencimento);
        q.ParamByName(QStringLiteral("ValorDocto")).SetAsFloat(parcela.Valor);
        q.ParamByName(QStringLiteral("Situacao")).SetAsString(situacao);
        // Every instalment carries the condition's whole discount, not a share of it.
        q.ParamByName(QStringLiteral("ValorDesc")).SetAsFloat(c.ValorDesc);
        q.ParamByName(QStringLiteral("ValorPago")).SetAsFloat(liquida ? parcela.Valor : 0.0);
        q.ParamByName(QStringLiteral("CodEmpresa")).SetAsString(c.CodEmpresa);
        q.ParamByName(QStringLiteral("CodFornec")).SetAsString(c.CodCliFor);
        q.ParamByName(QStringLiteral("TipoDocto")).SetAsString(parcela.TipoDocto);
        ParametroData(q, QStringLiteral("Dt_Emissao"), c.DataEmissao);
        q.ParamByName(QStringLiteral("CodOper")).SetAsString(m_opEntDocPagar);
        q.ParamByName(QStringLiteral("NumOrd")).SetAsString(c.NumOrd);
        q.ParamByName(QStringLiteral("CodMoeda")).SetAsString(c.CodMoeda);
        q.ParamByName(QStringLiteral("ContaCxa")).SetAsString(c.ContaCxa);
        q.ParamByName(QStringLiteral("Historico")).SetAsString(c.Historico);
        q.ParamByName(QStringLiteral("CentroCusto")).SetAsString(c.CentroCusto);
        q.ParamByName(QStringLiteral("CodProj")).SetAsInteger(c.CodProj);
        q.ParamByName(QStringLiteral("DoctoFornec")).SetAsString(doctoFornec);
        if (comEntrada)
            ParametroData(q, QStringLiteral("Dt_Entrada"), c.DataEntrada);
        q.ExecSQL();
        // One key per instalment: its own document number.
        const QString chave = c.CodEmpresa + parcela.TipoDocto + parcela.CodDocto + c.CodCliFor;
        GravaLog(QStringLiteral("DOCUPAG"), chave);

        auto movimento = [&](const QString& tipoMov) {
            TQueryBdeDbExpress m(m_conexao);
            m.SQL().SetText(QStringLiteral(
                " Insert Into MoviPag (CodDocto, Dt_Vencimento, ValorMov, TipoMov, CodEmpresa, CodFornec, "
                " Dt_Movimento, TipoDocto, Usuario, NumOrd, CodOper, DataHora, ContaCxa) "
                " Values (:CodDocto, :Dt_Vencimento, :ValorMov, :TipoMov, :CodEmpresa, :CodFornec, "
                " :Dt_Movimento, :TipoDocto, :Usuario, :NumOrd, :CodOper, :DataHora, :ContaCxa) "));
            m.ParamByName(QStringLiteral("CodDocto")).SetAsString(parcela.CodDocto);
            ParametroData(m, QStringLiteral("Dt_Vencimento"), parcela.DtVencimento);
            m.ParamByName(QStringLiteral("ValorMov")).SetAsFloat(parcela.Valor);
            m.ParamByName(QStringLiteral("TipoMov")).SetAsString(tipoMov);
            m.ParamByName(QStringLiteral("CodEmpresa")).SetAsString(c.CodEmpresa);
            m.ParamByName(QStringLiteral("CodFornec")).SetAsString(c.CodCliFor);
            ParametroData(m, QStringLiteral("Dt_Movimento"), c.DataMovimento);
            m.ParamByName(QStringLiteral("TipoDocto")).SetAsString(parcela.TipoDocto);
            m.ParamByName(QStringLiteral("Usuario")).SetAsString(c.Usuario);
            m.ParamByName(QStringLiteral("NumOrd")).SetAsString(c.NumOrd);
            m.ParamByName(QStringLiteral("CodOper")).SetAsString(m_opEntDocPagar);
            m.ParamByName(QStringLiteral("DataHora")).SetAsString(DataHora(c.DataMovimento));
            m.ParamByName(QStringLiteral("ContaCxa")).SetAsString(c.ContaCxa);
            m.ExecSQL();
        };
        // Movement 1 opens the document, and 4 settles it when the instalment is liquidated.
        movimento(QStringLiteral("1"));
        if (liquida)
            movimento(QStringLiteral("4"));
        GravaLog(QStringLiteral("MOVIPAG"), chave);
    }
    m_concluido = true;
}

// Writes one ParcPedC row per order, with a value and due-date column pair for each instalment,
// e.g. two instalments give VlrParc01, VencParc01, VlrParc02 and VencParc02.
void TCondicaoPagamentoDAO::PGravaParcPedC(const QString& codEmpresa, const QString& tipoPedido,
                                           const TColParcelas& parcelas, const QString& codPedido)
{
    m_concluido = false;
    // An order code over 8 characters, or an order that already has a row, writes nothing and
    // leaves m_concluido false.
    if (codPedido.length() > 8)
        return;
    {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral(" Select CodPedido From ParcPedC   Where  CodEmpresa = :CodEmpresa    And  "
                                       "TipoPedido = :TipoPedido    And  CodPedido  = :CodPedido  "));
        q.ParamByName(QStringLiteral("CodEmpresa")).SetAsString(codEmpresa);
        q.ParamByName(QStringLiteral("TipoPedido")).SetAsString(tipoPedido);
        q.ParamByName(QStringLiteral("CodPedido")).SetAsString(codPedido);
        q.Open();
        if (!q.IsEmpty())
            return;
    }
    QString colunas = QStringLiteral(" Insert Into parcpedc (CodEmpresa, TipoPedido, CodPedido  ");
    QString valores = QStringLiteral(" )   values ( :CodEmpresa, :TipoPedido, :CodPedido  ");
    for (int k = 1; k <= parcelas.Count(); ++k) {
        const QString n = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        colunas += QStringLiteral(", VlrParc") + n + QStringLiteral(", VencParc") + n;
        valores += QStringLiteral(", :VlrParc") + n + QStringLiteral(", :VencParc") + n;
    }
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(colunas + valores + QStringLiteral(" )"));
    q.ParamByName(QStringLiteral("CodEmpresa")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("TipoPedido")).SetAsString(tipoPedido);
    q.ParamByName(QStringLiteral("CodPedido")).SetAsString(codPedido);
    for (int k = 1; k <= parcelas.Count(); ++k) {
        const QString n = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        q.ParamByName(QStringLiteral("VlrParc") + n).SetAsFloat(parcelas.Items(k - 1)->Valor);
        ParametroData(q, QStringLiteral("VencParc") + n, parcelas.Items(k - 1)->DtVencimento);
    }
    q.ExecSQL();
    // Reached only after the insert runs.
    m_concluido = true;
}
