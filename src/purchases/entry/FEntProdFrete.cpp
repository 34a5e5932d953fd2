// The carrier's freight bill on the purchase entry's header: its fields and
// checks, a freight bill shared by several invoices (the first one owns its
// data, the others copy it read-only) and the FOB freight instalments (F11).
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/TotaisCabecalhoEntProd.h"

#include "core/ui/AtribuiDeclarados.h"
#include "purchases/entry/FormularioDeclarado.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/PesqTransp.h"
#include "purchases/dialogs/InfParcFrete.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QLocale kBrFrete(QLocale::Portuguese, QLocale::Brazil);

double ValorCampoFEntProdFrete(const QLineEdit* e) { return FValorDigitadoEntProd(e->text()); }

QString TextoValorFEntProdFrete(double v) { return kBrFrete.toString(v, 'f', 2); }

// The freight dialog's view of the entry: the invoice's dates and what the
// dialog's Ok does to the single due date.
class TTelaFreteEntProd : public IEntProdTela
{
public:
    explicit TTelaFreteEntProd(TFEntProd& tela) : m_tela(tela) {}
    double TotalNf() const override { return ValorCampoFEntProdFrete(m_tela.TotalNf); }
    double DescBoleta() const override { return ValorCampoFEntProdFrete(m_tela.DescBoleta); }
    QString DtEmissao() const override { return m_tela.DtEmissao->text().trimmed(); }
    QString DtEntrada() const override { return m_tela.DtEntrada->text().trimmed(); }
    QString CodFornec() const override { return m_tela.CodFornec->text().trimmed(); }
    QString NumeroNf() const override { return m_tela.NumeroNf->text().trimmed().toUpper(); }
    QString NumOrd() const override { return m_tela.NumOrdGravado(); }
    QString GerarPagarDtEntrada() const override { return {}; }
    void PCamposLimpa(const QString&) override {}
    void Show() override {}
    void PAposParcelasFrete(bool parceladas) override
    {
        m_tela.VencFreteConh->setEnabled(!parceladas);
        if (parceladas) {
            if (m_tela.FreteConhec->isEnabled())
                m_tela.FreteConhec->setFocus();
        } else {
            m_tela.VencFreteConh->setFocus();
        }
    }

private:
    TFEntProd& m_tela;
};

TDefCampo CampoConhecimentoEntProd(const char* nome, const QString& rotulo, int tamanho = 0)
{
    return TDefCampo(rotulo, QString::fromLatin1(nome)).Tamanho(tamanho);
}

// The freight bill's fields, one a row; its codes typed in upper case.
const TItemPagina kConhecimentoEntProd[] = {
    {CampoConhecimentoEntProd("CodTranspt", QStringLiteral("Transportadora"), 4)},
    {CampoConhecimentoEntProd("MostraTransportadora", QString()).SoLeitura()},
    {CampoConhecimentoEntProd("PlacaVeiculo", QStringLiteral("Placa Veículo "), 7).Maiusculas()},
    {CampoConhecimentoEntProd("NumeroConhec", QStringLiteral("No. Conhec."), 7).Maiusculas()},
    {CampoConhecimentoEntProd("Especie", QStringLiteral("Espécie"), 5).Maiusculas()},
    {CampoConhecimentoEntProd("CifFob", QStringLiteral("CIF/FOB"), 1).Maiusculas()},
    {TDefCombo(QString(), QStringLiteral("MostraTipoFrete"), {QStringLiteral("CIF"), QStringLiteral("FOB")},
               {QStringLiteral("C"), QStringLiteral("F")})
         .Padrao(QStringLiteral("C"))},
    {CampoConhecimentoEntProd("TotalNfConhec", QStringLiteral("Total NFs Conh."))},
    {CampoConhecimentoEntProd("FreteConhec", QStringLiteral("Frete Conhec."))},
    {CampoConhecimentoEntProd("NOPConh", QStringLiteral("CFOP Conh."), 4)},
    {CampoConhecimentoEntProd("SerieFreteConhec", QStringLiteral("Série Conh."), 2).Maiusculas()},
    {CampoConhecimentoEntProd("Dt_ConhecFrete", QStringLiteral("Emiss. Conhec."), 10)},
    {CampoConhecimentoEntProd("BaseIcmConhec", QStringLiteral("B. ICMS Conh."))},
    {CampoConhecimentoEntProd("AliqIcmConhec", QStringLiteral("Alíq. ICMS"), 5)},
    {CampoConhecimentoEntProd("IcmConhec", QStringLiteral("Vlr ICMS"))},
    {CampoConhecimentoEntProd("SitFreteConhec", QStringLiteral("Sit. Tribut."), 1).Maiusculas()},
    {TDefCombo(QString(), QStringLiteral("MostraSitFrete"),
               {QString(), QStringLiteral("Outras"), QStringLiteral("Isento")},
               {QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("2")})
         .Padrao(QStringLiteral("0"))},
    {CampoConhecimentoEntProd("VencFreteConh", QStringLiteral("Venc. Frete"), 10)},
    {TDefBotao(QStringLiteral("F11"), QStringLiteral("BtParcelaFrete"))
         .Dica(QStringLiteral("Informar parcelas"))
         .SemFoco()},
};

} // namespace

void TFEntProd::PCriaDadosConhecimento(QFormLayout* f)
{
    ATRIBUI_DECLARADOS(FDeclaraFormulario(f, TabCabecalho, kConhecimentoEntProd), CodTranspt, MostraTransportadora,
                      PlacaVeiculo, NumeroConhec, Especie, CifFob, MostraTipoFrete, TotalNfConhec, FreteConhec, NOPConh,
                      SerieFreteConhec, Dt_ConhecFrete, BaseIcmConhec, AliqIcmConhec, IcmConhec, SitFreteConhec,
                      MostraSitFrete, VencFreteConh, BtParcelaFrete);
    BaseIcmConhec->setToolTip(QStringLiteral("Base ICMS Conhecimento"));
    connect(CifFob, &QLineEdit::textChanged, this, [this] {
        const QString t = CifFob->text().trimmed();
        const QSignalBlocker b(MostraTipoFrete);
        MostraTipoFrete->setCurrentIndex(t == QLatin1String("F") ? 1 : t == QLatin1String("C") ? 0 : -1);
        PAjustaDadosConhecimento();
    });
    connect(MostraTipoFrete, &QComboBox::activated, this, [this](int i) {
        CifFob->setText(i == 1 ? QStringLiteral("F") : i == 0 ? QStringLiteral("C") : QString());
    });
    connect(SitFreteConhec, &QLineEdit::textChanged, this, [this] {
        const QString t = SitFreteConhec->text().trimmed();
        const QSignalBlocker b(MostraSitFrete);
        if (t == QLatin1String("1")) {
            if (MostraSitFrete->findText(QStringLiteral("Tributado")) < 0)
                MostraSitFrete->addItem(QStringLiteral("Tributado"));
            MostraSitFrete->setCurrentText(QStringLiteral("Tributado"));
        } else {
            MostraSitFrete->setCurrentIndex(t == QLatin1String("3") ? 1 : t == QLatin1String("2") ? 2 : 0);
        }
    });
    connect(MostraSitFrete, &QComboBox::activated, this, [this](int) {
        const QString t = MostraSitFrete->currentText();
        SitFreteConhec->setText(t == QLatin1String("Outras")  ? QStringLiteral("3")
                                : t == QLatin1String("Isento") ? QStringLiteral("2")
                                                               : SitFreteConhec->text());
    });
    for (QLineEdit* e : {FreteConhec, BaseIcmConhec})
        connect(e, &QLineEdit::textEdited, this, [this] { BaseIcmConhecChange(); });
    connect(VencFreteConh, &QLineEdit::textChanged, this, [this] { PAjustaDadosConhecimento(); });
    connect(CodTranspt, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.trimmed().isEmpty()) {
            MostraTransportadora->clear();
            PlacaVeiculo->clear();
        }
    });
    connect(BtParcelaFrete, &QPushButton::clicked, this, [this] { BtParcelaFreteClick(); });
}

QList<QWidget*> TFEntProd::CamposConhecimento() const
{
    return {Especie,       CifFob,          MostraTipoFrete, TotalNfConhec, FreteConhec,
            NOPConh,       SerieFreteConhec, Dt_ConhecFrete, BaseIcmConhec, AliqIcmConhec,
            SitFreteConhec, MostraSitFrete,  VencFreteConh};
}

// The bill's fields are open only while the entry is being edited (an operation is active, it is
// neither a view nor a search, and the header is not yet saved), a bill number is typed, and the
// bill's data was not copied from another invoice.
void TFEntProd::PAjustaDadosConhecimento()
{
    if (!CodTranspt)
        return;
    const bool editando = !m_modelo.Operacao.Ociosa() && m_modelo.Operacao != TOpcao::Consulta &&
                          m_modelo.Operacao != TOpcao::Pesquisa && !m_modelo.CabecalhoGravado;
    const bool abertos = editando && !NumeroConhec->text().trimmed().isEmpty() && !m_conhecCopiado;
    for (QWidget* w : CamposConhecimento())
        w->setEnabled(abertos);
    // The ICMS value is never typed: FSaiCampoFrete computes it from base and rate, and
    // FValidaDadosConhecimento may fill it from the freight check.
    IcmConhec->setEnabled(false);
    const bool fob = CifFob->text().trimmed() == QLatin1String("F");
    // The single due date opens only for FOB and only while the first freight instalment has no
    // due date, so instalments and a single due date exclude each other.
    VencFreteConh->setEnabled(abertos && fob && !m_estado.VencFrete[0].trimmed().size());
    // The instalment button opens only for FOB while the single due date is empty.
    // PAposParcelasFrete and BtParcelaFreteClick then reapply this rule.
    BtParcelaFrete->setEnabled(abertos && fob && VencFreteConh->text().trimmed().isEmpty());
    if (abertos) {
        // Freight and ICMS base count as equal within 0.000001. When they are equal the situation
        // is locked, because BaseIcmConhecChange has already set it to "1".
        const bool diferentes = std::abs(ValorCampoFEntProdFrete(FreteConhec) - ValorCampoFEntProdFrete(BaseIcmConhec)) > 0.000001;
        SitFreteConhec->setEnabled(diferentes);
        MostraSitFrete->setEnabled(diferentes);
    }
    // The plate follows only the editing state and the carrier code, not the bill number, so a
    // plate can be typed without a freight bill.
    PlacaVeiculo->setEnabled(editando && !CodTranspt->text().trimmed().isEmpty());
}

// Setting CifFob fires its textChanged handler, which runs PAjustaDadosConhecimento before
// m_conhecCopiado is reset. Callers such as NumeroConhecExit2 therefore call
// PAjustaDadosConhecimento again afterwards.
void TFEntProd::PLimpaDadosConhecimento()
{
    for (QLineEdit* e : {AliqIcmConhec, VencFreteConh, IcmConhec, TotalNfConhec, BaseIcmConhec, NOPConh,
                         SerieFreteConhec, FreteConhec, SitFreteConhec, Dt_ConhecFrete})
        e->clear();
    Especie->setText(QStringLiteral("CTR"));
    CifFob->setText(QStringLiteral("C"));
    m_estado.LimpaFrete();
    m_conhecCopiado = false;
}

// With freight 100 and base 100 the situation becomes "1" (Tributado). With base 80, a situation
// of "1" or empty is cleared so the user must pick one, while "3" or "2" is kept.
void TFEntProd::BaseIcmConhecChange()
{
    if (NumeroConhec->text().trimmed().isEmpty())
        return;
    const bool diferentes = std::abs(ValorCampoFEntProdFrete(FreteConhec) - ValorCampoFEntProdFrete(BaseIcmConhec)) > 0.000001;
    if (diferentes) {
        const QString s = SitFreteConhec->text().trimmed();
        if (s.isEmpty() || s == QLatin1String("1"))
            SitFreteConhec->clear();
    } else {
        SitFreteConhec->setText(QStringLiteral("1"));
    }
    PAjustaDadosConhecimento();
}

// Always returns false, so a check can refuse with a single return statement. It switches to the
// first page so the field being focused is visible.
bool TFEntProd::FRecusaFrete(QLineEdit* campo, const QString& mensagem, bool limpa)
{
    PageControl->setCurrentIndex(0);
    MsgAviso(mensagem);
    if (limpa)
        campo->clear();
    campo->setFocus();
    return false;
}

// Returns true when the code is acceptable or left empty. An empty code opens the carrier search
// only when the field was left with Enter. Cancelling the search accepts the empty code.
bool TFEntProd::CodTransptExit2()
{
    if (!CodTranspt->isEnabled())
        return true;
    if (CodTranspt->text().trimmed().isEmpty()) {
        if (UltimaTecla == Tecla::Enter) {
            const QString escolhida = TFPesqTransp::FPesquisa(Conexao());
            // Resets the key so the same Enter does not trigger the search again.
            UltimaTecla = 0;
            if (escolhida.isEmpty())
                return true;
            CodTranspt->setText(escolhida);
        } else {
            return true;
        }
    }
    // The code is stored left-padded to four digits, so "12" is looked up and shown as "0012".
    const QString codigo = ZeroEsquerda(CodTranspt->text().trimmed(), 4);
    TQueryBdeDbExpress q(Conexao());
    TConsultasEntProd(Conexao()).AbreTransportadora(q, codigo);
    if (q.IsEmpty())
        return FRecusaFrete(CodTranspt, QStringLiteral("Transportadora não encontrada."));
    // A FOB freight needs a carrier linked to a supplier (CODEMFORNECE). For CIF the link is not
    // checked.
    if (CifFob->text().trimmed() == QLatin1String("F") &&
        q.FieldByName(QStringLiteral("CODEMFORNECE")).AsString().trimmed().isEmpty())
        return FRecusaFrete(CodTranspt,
                            QStringLiteral("Essa transportadora não possui um fornecedor associado ao seu cadastro,\rpor "
                                           "isso não pode ser usada para fretes do tipo FOB.\rAssocie um fornecedor a "
                                           "transportadora referente."));
    // A missing state only informs and does not refuse the carrier. The document check below still
    // receives the empty state.
    if (q.FieldByName(QStringLiteral("ESTADO")).AsString().trimmed().isEmpty())
        MsgInformacao(QStringLiteral("O estado da transportadora não está cadastrado. Favor verifique o cadastro."));
    // An empty string from the document check means the carrier's tax id and state registration
    // passed.
    const QString erro = FConfereDocumentosEntProd(
        q.FieldByName(QStringLiteral("CGCCPF")).AsString(), q.FieldByName(QStringLiteral("PESSOA_FJ")).AsString(),
        q.FieldByName(QStringLiteral("INSCEST")).AsString(), q.FieldByName(QStringLiteral("ESTADO")).AsString(), true);
    if (!erro.isEmpty())
        return FRecusaFrete(CodTranspt, erro);
    CodTranspt->setText(codigo);
    MostraTransportadora->setText(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
    PlacaVeiculo->setEnabled(true);
    return true;
}

// Clearing the bill number wipes and closes all bill fields. A bill number requires a carrier, and
// the carrier is checked again here because it may have changed since it was left.
bool TFEntProd::NumeroConhecExit2()
{
    if (!NumeroConhec->isEnabled())
        return true;
    if (NumeroConhec->text().trimmed().isEmpty()) {
        PLimpaDadosConhecimento();
        PAjustaDadosConhecimento();
        return true;
    }
    if (CodTranspt->text().trimmed().isEmpty())
        return FRecusaFrete(CodTranspt,
                            QStringLiteral("É necessário informar a transportadora caso tenha número de conhecimento."),
                            false);
    if (!CodTransptExit2())
        return false;
    // Other invoices of this freight bill: the first one owns its data.
    TQueryBdeDbExpress q(Conexao());
    // Looks for other invoices of the same carrier and bill number. This invoice's number (upper
    // case) and its supplier code padded to six digits are passed along.
    TConsultasEntProd(Conexao()).AbreOutrasNotasConhecimento(q, CodTranspt->text().trimmed(),
                                                             NumeroConhec->text().trimmed(),
                                                             NumeroNf->text().trimmed().toUpper(),
                                                             CodFornec->text().trimmed().rightJustified(6, QLatin1Char('0')));
    // No other invoice means this entry owns the bill's data, so its fields stay editable.
    if (q.IsEmpty()) {
        m_conhecCopiado = false;
        PAjustaDadosConhecimento();
        return true;
    }
    QString texto = QStringLiteral("As seguintes NF's já foram informadas para este conhecimento:\r\r");
    // Builds one line per invoice, with the invoice number padded to eight characters and the
    // value right-aligned in eleven, for example "Nº. NF.: 1234     … Valor da NF..:    1.500,00".
    for (q.First(); !q.Eof(); q.Next())
        texto += QStringLiteral("Nº. NF.: ") + q.FieldByName(QStringLiteral("NUMERONF")).AsString().trimmed().leftJustified(8) +
                 QStringLiteral(" Cód. Fornecedor: ") + q.FieldByName(QStringLiteral("CODFORNEC")).AsString().trimmed() +
                 QStringLiteral("       Valor da NF..: ") +
                 TextoValorFEntProdFrete(q.FieldByName(QStringLiteral("TOTALNF")).AsFloat()).rightJustified(11) + QLatin1Char('\r');
    MsgInformacao(texto);
    // Rewinds to the first invoice found, whose saved bill data is copied in and then kept
    // read-only through m_conhecCopiado.
    q.First();
    PMontaDadosConhecimento(q);
    m_conhecCopiado = true;
    // Remembers which bill number was copied, so FValidaDadosConhecimento can tell whether the
    // copied bill is still the one typed.
    m_numeroConhecCopiado = NumeroConhec->text().trimmed();
    PAjustaDadosConhecimento();
    return true;
}

void TFEntProd::PMontaDadosConhecimento(TQueryBdeDbExpress& q)
{
    // Texts are trimmed, null dates become empty strings and values are shown with two decimals in
    // the Brazilian format.
    auto texto = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    auto data = [&](const char* c) {
        return q.FieldByName(QString::fromLatin1(c)).IsNull()
                   ? QString()
                   : q.FieldByName(QString::fromLatin1(c)).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    auto valor = [&](const char* c) { return TextoValorFEntProdFrete(q.FieldByName(QString::fromLatin1(c)).AsFloat()); };
    FreteConhec->setText(valor("FRETECONHEC"));
    IcmConhec->setText(valor("ICMCONHEC"));
    TotalNfConhec->setText(valor("TOTALNFCONHEC"));
    NOPConh->setText(texto("NOPFRETECONHEC"));
    NumeroConhec->setText(texto("NUMEROCONHEC"));
    BaseIcmConhec->setText(valor("BASEICMCONHEC"));
    AliqIcmConhec->setText(valor("ALIQICMCONHEC"));
    // An empty CIF/FOB code falls back to "C". Setting it fires the CifFob handler, which also
    // syncs the combo and re-runs PAjustaDadosConhecimento.
    CifFob->setText(texto("CIFFOB").isEmpty() ? QStringLiteral("C") : texto("CIFFOB"));
    SitFreteConhec->setText(texto("SITFRETECONHEC"));
    SerieFreteConhec->setText(texto("SERIEFRETECONHEC"));
    VencFreteConh->setText(data("VENCFRETE"));
    Especie->setText(texto("ESPECIECONHEC").isEmpty() ? QStringLiteral("CTR") : texto("ESPECIECONHEC"));
    CodTranspt->setText(texto("CODTRANSPT"));
    // Instalment columns are numbered with two digits: k = 0 reads VENCFRETE01 and VLRPARCFRETE01,
    // up to NumParcelasFrete.
    for (int k = 0; k < TEstadoEntProd::NumParcelasFrete; ++k) {
        const QByteArray n = QByteArray::number(k + 1).rightJustified(2, '0');
        m_estado.VencFrete[k] = data(("VENCFRETE" + n).constData());
        m_estado.VlrParcFrete[k] = q.FieldByName(QString::fromLatin1("VLRPARCFRETE" + n)).AsFloat();
    }
    // A bill with no saved issue date gets the movement date, but only if the field is still empty
    // and a bill number is present.
    const QString dataConhec = data("DT_CONHECFRETE");
    if (!dataConhec.isEmpty())
        Dt_ConhecFrete->setText(dataConhec);
    else if (Dt_ConhecFrete->text().trimmed().isEmpty() && !NumeroConhec->text().trimmed().isEmpty())
        Dt_ConhecFrete->setText(LoginContext().DataMovimento);
    MostraTransportadora->setText(
        TConsultasEntProd(Conexao()).NomeTransportadora(texto("CODTRANSPT")));
    PlacaVeiculo->setText(texto("PLACAVEICULO"));
}

// A saved header is the entry's own data, so it is never treated as copied even when other
// invoices share the bill.
void TFEntProd::PCarregaDadosConhecimento()
{
    m_conhecCopiado = false;
    TQueryBdeDbExpress q(Conexao());
    TConsultasEntProd(Conexao()).AbreCabecalho(q, LoginContext().CodEmpresa, CodFornec->text().trimmed(),
                                               NumeroNf->text().trimmed().toUpper());
    if (!q.IsEmpty()) {
        PMontaDadosConhecimento(q);
        // The origin sale invoice of a sale return.
        NFOrigem->setText(q.FieldByName(QStringLiteral("NUMNFSAIDA")).AsString().trimmed());
    }
}

bool TFEntProd::FValidaDadosConhecimento()
{
    // A bill already copied from another invoice is not listed again.
    const bool copiado = m_conhecCopiado && NumeroConhec->text().trimmed() == m_numeroConhecCopiado;
    // The carrier is checked every time, but the shared-bill check is skipped while the copied
    // bill number is unchanged. The list of other invoices is therefore not shown again on each
    // save.
    if (!CodTransptExit2() || (!copiado && !NumeroConhecExit2()))
        return false;
    // Collects the bill as currently typed, including which fields are open, for the model's
    // freight check.
    TFreteEntProd frete;
    frete.PlacaAberta = PlacaVeiculo->isEnabled();
    frete.Placa = PlacaVeiculo->text();
    frete.NumeroConhec = NumeroConhec->text();
    frete.FreteAberto = FreteConhec->isEnabled();
    frete.Frete = ValorCampoFEntProdFrete(FreteConhec);
    frete.Nop = NOPConh->text();
    frete.AliqIcm = ValorCampoFEntProdFrete(AliqIcmConhec);
    frete.BaseIcm = ValorCampoFEntProdFrete(BaseIcmConhec);
    frete.TotalNfConhec = ValorCampoFEntProdFrete(TotalNfConhec);
    frete.DataConhec = Dt_ConhecFrete->text();
    frete.DtEmissao = DtEmissao->text();
    frete.SitAberta = SitFreteConhec->isEnabled();
    frete.Sit = SitFreteConhec->text();
    frete.CifFob = CifFob->text();
    frete.PrimeiroVencParcela = m_estado.VencFrete[0];
    frete.TotalParcelas = m_estado.TotalParcFrete;
    // The check's corrections (computed ICMS, completed date, zeroed freight) are applied before
    // its error is looked at, so they remain even when the bill is refused.
    const TConferenciaFreteEntProd r = TModeloEntProd::ConfereFrete(Conexao(), frete, ValorCampoFEntProdFrete(TotalNf));
    if (r.CalculouIcm)
        IcmConhec->setText(TextoValorFEntProdFrete(r.IcmConhec));
    if (r.CompletouData)
        Dt_ConhecFrete->setText(r.DataConhec);
    if (r.ZeraFrete)
        FreteConhec->setText(TextoValorFEntProdFrete(0));
    if (r.Erro.isEmpty())
        return true;
    // The field is chosen by the numeric value of r.Campo, so this array must follow the order of
    // that enumeration.
    QLineEdit* const campos[] = {nullptr,        PlacaVeiculo,   NOPConh,        AliqIcmConhec, BaseIcmConhec,
                                 TotalNfConhec,  Dt_ConhecFrete, SitFreteConhec, FreteConhec};
    return FRecusaFrete(campos[static_cast<int>(r.Campo)], r.Erro, r.Limpa);
}

// Returns false when the focus must stay where it was put, either by a refusal or by the move to
// the freight value.
bool TFEntProd::FSaiCampoFrete(QWidget* c)
{
    if (c == CodTranspt)
        return CodTransptExit2();
    if (c == NumeroConhec) {
        if (!NumeroConhecExit2())
            return false;
        // A typed bill number whose fields are open sends the focus straight to the freight value.
        if (!NumeroConhec->text().trimmed().isEmpty() && Especie->isEnabled() && FreteConhec->isEnabled()) {
            FreteConhec->setFocus();
            return false; // the focus was placed here
        }
        return true;
    }
    // A rate above 100 is refused. Otherwise the ICMS is base × rate / 100 rounded to two places,
    // so base 1000 at 12% gives 120,00 and an empty rate gives 0,00.
    if (c == AliqIcmConhec) {
        const double aliquota = ValorCampoFEntProdFrete(AliqIcmConhec);
        if (aliquota > 100)
            return FRecusaFrete(AliqIcmConhec,
                                QStringLiteral("A alíquota de ICMS do conhecimento não pode ser maior que 100%."));
        IcmConhec->setText(TextoValorFEntProdFrete(ArredondaCasas(2, ValorCampoFEntProdFrete(BaseIcmConhec) * aliquota / 100)));
    }
    return true;
}

// The dialog edits the freight instalments in m_estado through the entry's view. The enablement is
// recomputed afterwards, because instalments close the single due date.
void TFEntProd::BtParcelaFreteClick()
{
    if (!BtParcelaFrete->isEnabled())
        return;
    TTelaFreteEntProd tela(*this);
    TFParcFrete dialogo(tela, m_estado, this);
    dialogo.FMostra();
    PAjustaDadosConhecimento();
}

void TFEntProd::PConhecimentoNoCabecalho(TCabecalhoEntProd& c) const
{
    // An empty carrier code stays empty instead of being padded to "0000".
    c.CodTranspt = CodTranspt->text().trimmed().isEmpty() ? QString() : ZeroEsquerda(CodTranspt->text().trimmed(), 4);
    c.PlacaVeiculo = PlacaVeiculo->text().trimmed();
    c.NumeroConhec = NumeroConhec->text().trimmed();
    // An empty CIF/FOB code is saved as "C", matching what PMontaDadosConhecimento shows for it.
    c.CifFob = CifFob->text().trimmed().isEmpty() ? QStringLiteral("C") : CifFob->text().trimmed();
    // Without a bill number only carrier, plate, bill number and CIF/FOB are written, and the
    // other bill fields of c keep whatever they already held.
    if (c.NumeroConhec.isEmpty())
        return;
    c.EspecieConhec = Especie->text().trimmed();
    c.TotalNfConhec = ValorCampoFEntProdFrete(TotalNfConhec);
    c.FreteConhec = ValorCampoFEntProdFrete(FreteConhec);
    c.NopFreteConhec = NOPConh->text().trimmed();
    c.SerieFreteConhec = SerieFreteConhec->text().trimmed();
    c.IcmConhec = ValorCampoFEntProdFrete(IcmConhec);
    c.DtConhecFrete = FTextoParaData(Dt_ConhecFrete->text().trimmed());
    c.SitFreteConhec = SitFreteConhec->text().trimmed();
    c.AliqIcmConhec = ValorCampoFEntProdFrete(AliqIcmConhec);
    c.BaseIcmConhec = ValorCampoFEntProdFrete(BaseIcmConhec);
    c.VencFrete = FTextoParaData(VencFreteConh->text().trimmed());
    // The instalment list is rebuilt with all NumParcelasFrete slots. A slot with no due date gets
    // an invalid QDate, because QDate::fromString cannot parse an empty string.
    c.ParcelasFrete.clear();
    for (int k = 0; k < TEstadoEntProd::NumParcelasFrete; ++k)
        c.ParcelasFrete.append({QDate::fromString(m_estado.VencFrete[k], QStringLiteral("dd/MM/yyyy")),
                                m_estado.VlrParcFrete[k], QString()});
}
