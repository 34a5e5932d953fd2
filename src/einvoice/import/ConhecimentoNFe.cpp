/*
 * A modal dialog for entering the freight bill that came with an incoming NF-e. It builds its
 * fields from kCamposConhecimento, fills them from the TDadosConhecimentoNFe it is given, and
 * loads the cash-account and cost-centre lists from Consultas(). An event filter turns Enter into
 * "check this field, then move on", using kConfereCampos per field; OK runs every check in turn
 * before writing the texts back into m_dados. Several handlers keep each code field and the list
 * beside it in step, and AtualizaSituacao decides when the tax situation may be typed.
 */
#include "einvoice/import/ConhecimentoNFe.h"

#include "core/ValorDigitado.h"
#include "core/pesquisa/PesqTransp.h"
#include "einvoice/import/ConsultasConhecimentoNFe.h"

#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Comando.h"
#include "core/FuncoesData.h"
#include "core/FuncoesDocumento.h"
#include "core/FuncoesTexto.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Brazilian number format, with a comma for decimals and a dot for thousands: 1234.5 shows as
// "1.234,50" through Valor2.
const QLocale kBr(QLocale::Portuguese, QLocale::Brazil);

QString Valor2(double v) { return kBr.toString(v, 'f', 2); }

// Rounds to cents with std::round, half away from zero: 3.456 gives 345.6, which rounds to 346 and
// returns 3.46.
double Arredonda2(double v) { return std::round(v * 100) / 100; }


// The bill's fields, a row each: the label, the code or value and, beside
// it, its list; in the order Tab visits them.
TDefCampo CampoConhec(const char* rotulo, const char* nome, int tamanho = 0)
{
    // Labels are UTF-8 because they carry accents; the names stay ASCII because they become object
    // names that PGuardaCampos and MostraTextos look up. A width of 0 is passed through unchanged.
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Tamanho(tamanho);
}
TDefCombo ListaConhec(const char* nome, const QStringList& itens = {})
{
    // The list has no label of its own. With no items it stays empty until PAbreListas fills it,
    // as the account and cost-centre lists are.
    return TDefCombo(QString(), QString::fromLatin1(nome), itens, {});
}
// Positions are {row, column}, and ObsFisc spans one row and three columns. SitFreteConhec has an
// empty label and a separate LbSTConhec label in column 0, so AtualizaSituacao can change that
// text.
const TItemPagina kCamposConhecimento[] = {
    {CampoConhec("Transportadora", "CodTranspt", 4), {0, 0}},
    {CampoConhec("", "MostraTransportadora").SoLeitura(), {0, 2}},
    {TDefBotao(QStringLiteral("..."), QStringLiteral("BtincluiTransp"))
         .Dica(QStringLiteral("Inclui Transportadoras"))
         .Desabilitado(),
     {0, 3}},
    {CampoConhec("Placa Veículo", "PlacaVeiculo", 7), {1, 0}},
    {CampoConhec("No. Conhec.", "NumeroConhec", 7), {2, 0}},
    {CampoConhec("Venc. Frete", "VencFreteConh").Mascara(QStringLiteral("99/99/9999;_")), {3, 0}},
    {CampoConhec("Espécie", "Especie", 5), {4, 0}},
    {CampoConhec("CIF/FOB", "CifFob", 1), {5, 0}},
    {ListaConhec("MostraTipoFrete", {QStringLiteral("CIF"), QStringLiteral("FOB")}), {5, 2}},
    {CampoConhec("Frete Conhec.", "FreteConhec"), {6, 0}},
    {CampoConhec("CFOP Conhec.", "NOPConh", 4), {7, 0}},
    {CampoConhec("Série", "SerieFreteConhec", 2), {8, 0}},
    {CampoConhec("Base Icms Frete", "BaseIcmConhec"), {9, 0}},
    {CampoConhec("Aliq. Icms Conhec.", "AliqIcmConhec", 5), {10, 0}},
    {CampoConhec("Vlr Icms Conhec.", "IcmConhec").SoLeitura(), {11, 0}},
    {CampoConhec("", "SitFreteConhec", 1), {12, 1}},
    {ListaConhec("MostraSitFrete", {QStringLiteral("Outras"), QStringLiteral("Isento")}), {12, 2}},
    {TDefRotulo(QStringLiteral("LbSTConhec"), QStringLiteral("Sit.Tributária")), {12, 0}},
    {CampoConhec("Total Nfs. Conhec.", "TotalNfConhec").SoLeitura(), {13, 0}},
    {CampoConhec("Subst.Trib", "STConhec"), {14, 0}},
    {CampoConhec("Encargos", "Encargos"), {15, 0}},
    {CampoConhec("Desconto", "Desconto"), {16, 0}},
    {CampoConhec("Conta Caixa", "ContaCxa").Mascara(QStringLiteral("99.99.999;_")), {17, 0}},
    {ListaConhec("MostraContaCxa"), {17, 2}},
    {CampoConhec("Centro Custo", "CentroCusto", 7), {18, 0}},
    {ListaConhec("MostraCentroCusto"), {18, 2}},
    {CampoConhec("Obs. Fiscal", "ObsFisc", 100), {19, 0, 1, 3}},
    {TDefBotao(QStringLiteral("&OK"), QStringLiteral("BtOKImp")), {20, 2}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelarImp")), {20, 3}},
};

} // namespace

TFDadosConhecimentoNFe::TFDadosConhecimentoNFe(TDadosConhecimentoNFe& dados, const QString& codFornec,
                                               const QString& numeroNf, const QDate& emissao, TConexao* conexao,
                                               QWidget* pai)
    : QDialog(pai), m_dados(dados), m_codFornec(codFornec), m_numeroNf(numeroNf), m_emissao(emissao),
      m_conexao(conexao)
{
    setObjectName(QStringLiteral("FDadosConhecimentoNFe"));
    setWindowTitle(QStringLiteral("Dados do Conhecimento"));
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kCamposConhecimento), CodTranspt, MostraTransportadora, BtincluiTransp, PlacaVeiculo,
                      NumeroConhec, VencFreteConh, Especie, CifFob, MostraTipoFrete, FreteConhec, NOPConh,
                      SerieFreteConhec, BaseIcmConhec, AliqIcmConhec, IcmConhec, SitFreteConhec, MostraSitFrete,
                      LbSTConhec, TotalNfConhec, STConhec, Encargos, Desconto, ContaCxa, MostraContaCxa, CentroCusto,
                      MostraCentroCusto, ObsFisc, BtOKImp, BtCancelarImp);
    // Column 2 holds the carrier name and the lists, so it takes the spare width.
    p.grade->setColumnStretch(2, 1);
    // Every line edit is filtered, so Enter, Up and Esc reach eventFilter before the field handles
    // them.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->installEventFilter(this);
    // As teclas da lista aberta chegam à sua vista, não à caixa.
    for (QComboBox* c : {MostraTipoFrete, MostraSitFrete, MostraContaCxa, MostraCentroCusto}) {
        c->installEventFilter(this);
        c->view()->installEventFilter(this);
    }
    // textEdited fires only on typing and not on setText, so the upper-casing does not call itself
    // again, and texts filled in by code are left as they are.
    for (QLineEdit* e : {PlacaVeiculo, NumeroConhec, Especie, CifFob, SerieFreteConhec, CentroCusto})
        connect(e, &QLineEdit::textEdited, this, [e](const QString& t) { e->setText(t.toUpper()); });
    connect(FreteConhec, &QLineEdit::textChanged, this, &TFDadosConhecimentoNFe::AtualizaSituacao);
    connect(NumeroConhec, &QLineEdit::textChanged, this, &TFDadosConhecimentoNFe::AtualizaSituacao);
    connect(BaseIcmConhec, &QLineEdit::textChanged, this, [this] {
        AtualizaSituacao();
        CalculaIcms();
    });
    connect(AliqIcmConhec, &QLineEdit::textChanged, this, &TFDadosConhecimentoNFe::CalculaIcms);
    // The due date can be edited only for an enabled "F". It is cleared each time the code
    // changes, unless the new code is "F" on a disabled field.
    connect(CifFob, &QLineEdit::textChanged, this, [this](const QString& t) {
        const bool fob = t == QLatin1String("F") && CifFob->isEnabled();
        VencFreteConh->setEnabled(fob);
        if (t != QLatin1String("F") || fob)
            VencFreteConh->clear();
        SincronizaTipoFrete();
    });
    connect(MostraTipoFrete, &QComboBox::activated, this, [this](int i) {
        // Item 1 (FOB) writes "F" and any other item writes "C". setText then fires the CifFob
        // handler, which sets the date field and the list again.
        CifFob->setText(i == 1 ? QStringLiteral("F") : QStringLiteral("C"));
        // Removing the mask's slashes shows whether the date is still blank; FOB needs a date, so
        // the cursor goes there.
        if (i == 1 && QString(VencFreteConh->text()).remove(QLatin1Char('/')).trimmed().isEmpty())
            VencFreteConh->setFocus();
    });
    connect(SitFreteConhec, &QLineEdit::textChanged, this, &TFDadosConhecimentoNFe::SincronizaSitFrete);
    connect(MostraSitFrete, &QComboBox::activated, this,
            [this](int i) { SitFreteConhec->setText(i == 0 ? QStringLiteral("3") : QStringLiteral("2")); });
    connect(ContaCxa, &QLineEdit::textEdited, this, [this] {
        // The list keeps the bare digits as item data, so the dots of the mask are removed before
        // the search: "12.34.567" looks up "1234567". No match leaves nothing selected.
        MostraContaCxa->setCurrentIndex(MostraContaCxa->findData(QString(ContaCxa->text()).remove(QLatin1Char('.'))));
    });
    connect(MostraContaCxa, &QComboBox::activated, this,
            [this](int i) { ContaCxa->setText(MostraContaCxa->itemData(i).toString()); });
    connect(CentroCusto, &QLineEdit::textEdited, this, [this] {
        MostraCentroCusto->setCurrentIndex(MostraCentroCusto->findData(CentroCusto->text().trimmed()));
    });
    connect(MostraCentroCusto, &QComboBox::activated, this,
            [this](int i) { CentroCusto->setText(MostraCentroCusto->itemData(i).toString()); });
    // Stays disabled until PHabilitaCampos(true) enables it.
    connect(BtincluiTransp, &QPushButton::clicked, this, [] { AbreTelaModal(QStringLiteral("TFCadTrans")); });
    connect(BtOKImp, &QPushButton::clicked, this, &TFDadosConhecimentoNFe::BtOKImpClick);
    connect(BtCancelarImp, &QPushButton::clicked, this, &TFDadosConhecimentoNFe::BtCancelarImpClick);

    // The order matters: the texts go in first, which fires the handlers above. m_vnf keeps the NF
    // total as the limit for Encargos and Desconto. The lists are filled and only then set to the
    // saved account and cost centre, because PAbreListas leaves them with nothing selected.
    MostraTextos(FTextosConhecimentoNFe(m_dados));
    m_vnf = m_dados.TotalNfConhec;
    PAbreListas();
    MostraContaCxa->setCurrentIndex(MostraContaCxa->findData(m_dados.ContaCxa));
    MostraCentroCusto->setCurrentIndex(MostraCentroCusto->findData(m_dados.CentroCusto));
    PHabilitaCampos(true);
}

// Each field named shows its text, in the list's order.
void TFDadosConhecimentoNFe::MostraTextos(const QList<QPair<QString, QString>>& textos)
{
    // Each name is the object name of a line edit from kCamposConhecimento. Setting a text fires
    // its textChanged handlers, so the situation, the ICMS and the CIF/FOB list are updated as the
    // list is read.
    for (const auto& [nome, texto] : textos)
        findChild<QLineEdit*>(nome)->setText(texto);
}

void TFDadosConhecimentoNFe::PAbreListas()
{
    // A stored "S" changes which accounts FContas returns.
    const bool debCred = Consultas().FContasDebCredEntProd().trimmed() == QLatin1String("S");
    for (const QVariantList& r : Consultas().FContas(debCred)) {
        const QString conta = r.value(0).toString().trimmed();
        // An item shows "description  12.34.567" and keeps the undotted code as data, for findData
        // and for the activated handler.
        MostraContaCxa->addItem(r.value(1).toString().trimmed() + QStringLiteral("  ") + conta.left(2) +
                                    QLatin1Char('.') + conta.mid(2, 2) + QLatin1Char('.') + conta.mid(4),
                                conta);
    }
    for (const QVariantList& r : Consultas().FCentrosCusto())
        MostraCentroCusto->addItem(r.value(1).toString().trimmed(), r.value(0).toString().trimmed());
    MostraContaCxa->setCurrentIndex(-1);
    MostraCentroCusto->setCurrentIndex(-1);
    // Read once here; FValidaCentroCusto uses it to refuse an empty cost centre.
    m_exigeCentroCusto = Consultas().FInfCentroCusto().trimmed() == QLatin1String("S");
}

void TFDadosConhecimentoNFe::SincronizaTipoFrete()
{
    const QString t = CifFob->text();
    // "C" selects item 0 and "F" item 1; anything else, blank included, clears the selection.
    MostraTipoFrete->setCurrentIndex(t == QLatin1String("C") ? 0 : t == QLatin1String("F") ? 1 : -1);
}

void TFDadosConhecimentoNFe::SincronizaSitFrete()
{
    const QString t = SitFreteConhec->text();
    // Code 1 (taxed) has no item in the list, so it shows only as placeholder text while nothing
    // is selected.
    MostraSitFrete->setPlaceholderText(t == QLatin1String("1") ? QStringLiteral("Tributado") : QString());
    MostraSitFrete->setCurrentIndex(t == QLatin1String("3") ? 0 : t == QLatin1String("2") ? 1 : -1);
}

double TFDadosConhecimentoNFe::Num(const QLineEdit* e) const { return FNumeroConhecimentoNFe(e->text()); }

void TFDadosConhecimentoNFe::PHabilitaCampos(bool habilita)
{
    // Disabling leaves STConhec and BtincluiTransp as they are; only enabling touches them.
    for (QLineEdit* e : {Especie, CifFob, NOPConh, SerieFreteConhec, FreteConhec, BaseIcmConhec, AliqIcmConhec})
        e->setEnabled(habilita);
    MostraTipoFrete->setEnabled(habilita);
    if (habilita) {
        STConhec->setEnabled(true);
        BtincluiTransp->setEnabled(true);
    }
    // The due date takes part only for FOB, which matches the CifFob handler.
    VencFreteConh->setEnabled(habilita && CifFob->text() == QLatin1String("F"));
    // Runs last because the situation field depends on whether FreteConhec was just enabled.
    AtualizaSituacao();
}

void TFDadosConhecimentoNFe::AtualizaSituacao()
{
    // Freight and base count as different only beyond 0.004, about half a cent. Freight 100.00
    // with base 80.00 is different: 20.00 goes untaxed, and the code must be 2 or 3. Freight equal
    // to base sets code 1 and locks the field.
    const bool diferentes = std::fabs(Num(FreteConhec) - Num(BaseIcmConhec)) > 0.004;
    // Needs a bill number and an enabled freight field as well.
    SitFreteConhec->setEnabled(diferentes && !NumeroConhec->text().trimmed().isEmpty() && FreteConhec->isEnabled());
    MostraSitFrete->setEnabled(SitFreteConhec->isEnabled());
    if (!diferentes)
        SitFreteConhec->setText(QStringLiteral("1"));
    else if (SitFreteConhec->text() == QLatin1String("1"))
        SitFreteConhec->clear();
    LbSTConhec->setText(diferentes ? QStringLiteral("Parte não Tribut") : QStringLiteral("Sit. Tributária"));
    SincronizaSitFrete();
}

void TFDadosConhecimentoNFe::CalculaIcms()
{
    // For example, base 1000 at rate 12 gives 120, shown as "120,00".
    IcmConhec->setText(Valor2(Arredonda2(Num(BaseIcmConhec) * Num(AliqIcmConhec) / 100)));
}

// Always returns false, so a check can end with "return Falha(...)". info picks an information
// message over a warning, and limpa clears the field before the cursor goes back to it.
bool TFDadosConhecimentoNFe::Falha(QLineEdit* campo, const QString& msg, bool limpa, bool info)
{
    if (info)
        MsgInformacao(msg);
    else
        MsgAviso(msg);
    if (limpa)
        campo->clear();
    campo->setFocus();
    return false;
}

bool TFDadosConhecimentoNFe::FValidaTransportadora()
{
    // A disabled or empty carrier passes; BtOKImpClick still asks for one when a bill number is
    // given, through FValidaNumeroConhecimento.
    if (!CodTranspt->isEnabled())
        return true;
    QString cod = CodTranspt->text().trimmed();
    if (cod.isEmpty())
        return true;
    // Short codes get leading zeros: "7" becomes "0007" before the lookup, and the padded code is
    // written back.
    cod = cod.rightJustified(4, QLatin1Char('0'));
    const QList<QVariantList> transportadora = Consultas().FTransportadora(cod);
    if (transportadora.isEmpty())
        return Falha(CodTranspt, QStringLiteral("Transportadora não encontrada!"));
    const TTransportadoraConhecimentoNFe t = FConfereTransportadoraConhecimento(transportadora.first());
    CodTranspt->setText(cod);
    MostraTransportadora->setText(t.Nome);
    // The carrier's plate fills only an empty plate field, so a typed plate is kept.
    if (PlacaVeiculo->text().trimmed().isEmpty())
        PlacaVeiculo->setText(t.Placa);
    // A missing state is only reported; it does not refuse the carrier.
    if (t.SemEstado)
        MsgInformacao(QStringLiteral("O estado da transportadora não está cadastrado. Por favor, verifique o cadastro."));
    // True when there is no refusal text; otherwise Falha reports it and returns false.
    return t.Recusa.isEmpty() || Falha(CodTranspt, t.Recusa);
}

bool TFDadosConhecimentoNFe::FValidaNumeroConhecimento(bool noOk)
{
    // The carrier is checked first, because the bill lookup below uses its code.
    if (!FValidaTransportadora())
        return false;
    const QString numero = NumeroConhec->text().trimmed();
    // Without a number there is no bill: the fields get the texts for that case and are locked,
    // and the check passes.
    if (numero.isEmpty()) {
        MostraTextos(FTextosSemConhecimento());
        PHabilitaCampos(false);
        SitFreteConhec->setEnabled(false);
        MostraSitFrete->setEnabled(false);
        STConhec->setFocus();
        return true;
    }
    if (CodTranspt->text().trimmed().isEmpty())
        return Falha(CodTranspt, QStringLiteral("É necessário informar a trasnportadora caso tenha número de "
                                                "conhecimento!"),
                     false);
    // Other bills already recorded with this carrier and number. Their values replace the typed
    // ones.
    const QList<TConhecimentoGravado> outras =
        Consultas().FConhecimentosGravados(CodTranspt->text().trimmed(), numero, m_numeroNf, m_codFornec);
    // The first of them gives the bill's values.
    if (!outras.isEmpty())
        MostraTextos(FTextosConhecimentoGravado(outras.first()));
    const QString lista = FListaConhecimentosGravados(outras);
    // A new bill: the fields are unlocked, and the cursor goes to the due date when FOB enables
    // it, else to Especie.
    if (lista.isEmpty()) {
        PHabilitaCampos(true);
        if (VencFreteConh->isEnabled())
            VencFreteConh->setFocus();
        else
            Especie->setFocus();
        return true;
    }
    // A bill already recorded keeps its values, so the fields are locked. From OK (noOk) this
    // passes quietly; from Enter it lists the NFs and keeps the cursor on the number.
    PHabilitaCampos(false);
    SitFreteConhec->setEnabled(false);
    MostraSitFrete->setEnabled(false);
    if (noOk)
        return true;
    MsgInformacao(QStringLiteral("As seguintes NF's já foram informadas para este conhecimento:\n\n") + lista);
    NumeroConhec->setFocus();
    return false;
}

bool TFDadosConhecimentoNFe::FValorNaoNegativo(QLineEdit* campo, const char* nome)
{
    // Disabled fields are never checked.
    if (!campo->isEnabled() || Num(campo) >= 0)
        return true;
    return Falha(campo, QStringLiteral("Valor inválido. Não é permitido valor negativo para o campo %1!")
                            .arg(QString::fromUtf8(nome)));
}

bool TFDadosConhecimentoNFe::FValidaCifFob()
{
    if (!CifFob->isEnabled())
        return true;
    const QString cf = CifFob->text().trimmed();
    // Blank passes here; only a code other than C or F is refused.
    if (!cf.isEmpty() && cf != QLatin1String("C") && cf != QLatin1String("F"))
        return Falha(CifFob, QStringLiteral("Código inválido!"));
    return true;
}

bool TFDadosConhecimentoNFe::FValidaCfopConhecimento()
{
    // A CFOP is required only when there is freight: a zero freight skips the check.
    if (!NOPConh->isEnabled() || Num(FreteConhec) == 0)
        return true;
    const QString cfop = NOPConh->text().trimmed();
    if (cfop.isEmpty())
        return Falha(NOPConh, QStringLiteral("O campo \"CFOP Conhecimento\" não pode ficar em branco."), false);
    if (!Consultas().FCfopCadastrado(cfop))
        return Falha(NOPConh, QStringLiteral("A natureza de operação \"%1\" não está cadastrada, por isso não pode ser "
                                             "utilizada. Favor utilizar uma natureza de operação que já esteja "
                                             "cadastrada.")
                                  .arg(cfop));
    return true;
}

bool TFDadosConhecimentoNFe::FValidaBaseIcmsConhecimento()
{
    if (!FValorNaoNegativo(BaseIcmConhec, "Base ICMS Conhecimento"))
        return false;
    // The same half-cent tolerance: with freight 100.00, a base of 100.01 is refused and kept,
    // with an information message.
    if (BaseIcmConhec->isEnabled() && Num(BaseIcmConhec) > Num(FreteConhec) + 0.004)
        return Falha(BaseIcmConhec,
                     QStringLiteral("A base de Icms do conhecimento não pode ser maior que o valor do frete."), false,
                     true);
    return true;
}

bool TFDadosConhecimentoNFe::FValidaAliquotaIcmsConhecimento()
{
    if (!FValorNaoNegativo(AliqIcmConhec, "Alíquota ICMS Conhecimento"))
        return false;
    // A rate above 100 is cleared. A rate that passes recomputes the ICMS, so the shown value
    // matches.
    if (AliqIcmConhec->isEnabled() && Num(AliqIcmConhec) > 100)
        return Falha(AliqIcmConhec, QStringLiteral("A alíquota de ICMS do conhecimento não pode ser maior que 100%!"),
                     true, true);
    CalculaIcms();
    return true;
}

bool TFDadosConhecimentoNFe::FValidaSituacaoTributaria(bool noOk)
{
    if (!SitFreteConhec->isEnabled())
        return true;
    const QString s = SitFreteConhec->text().trimmed();
    // Enter on a blank code lets the user move on; only OK (noOk) requires one.
    if (s.isEmpty())
        return noOk ? Falha(SitFreteConhec, QStringLiteral("Situação tributária não pode fica em branco!"), false)
                    : true;
    // Only 2 and 3 can be typed; code 1 is set by AtualizaSituacao while the field is locked.
    if (s != QLatin1String("2") && s != QLatin1String("3"))
        return Falha(SitFreteConhec, QStringLiteral("Situação tributária inválida!"));
    return true;
}

bool TFDadosConhecimentoNFe::FValidaLimiteNf(QLineEdit* campo, const char* nome, const QString& msg)
{
    if (!FValorNaoNegativo(campo, nome))
        return false;
    // m_vnf is the NF total read in the constructor, with the half-cent tolerance.
    if (campo->isEnabled() && Num(campo) > m_vnf + 0.004)
        return Falha(campo, msg);
    return true;
}

bool TFDadosConhecimentoNFe::FValidaVencimentoFrete()
{
    if (!VencFreteConh->isEnabled())
        return true;
    // Removing the slashes tells a blank masked date from a filled one.
    if (QString(VencFreteConh->text()).remove(QLatin1Char('/')).trimmed().isEmpty())
        return Falha(VencFreteConh, QStringLiteral("Vencimento do frete não pode ficar em branco!"), false, true);
    // CompletaData rewrites the typed text before it is parsed.
    VencFreteConh->setText(CompletaData(VencFreteConh->text()));
    const QDate venc = FTextoParaData(VencFreteConh->text());
    if (!venc.isValid()) {
        Falha(VencFreteConh, QStringLiteral("Data de vencimento do frete inválida!"), false);
        // A bad date is kept and selected so it can be typed over.
        VencFreteConh->selectAll();
        return false;
    }
    // Compared only when the NF's emission date is known.
    if (m_emissao.isValid() && venc < m_emissao)
        return Falha(VencFreteConh, QStringLiteral("Vencimento do frete não pode ser menor que a data de emissão!"));
    return true;
}

bool TFDadosConhecimentoNFe::FValidaCentroCusto(bool naEnter)
{
    if (!CentroCusto->isEnabled())
        return true;
    QString c = CentroCusto->text().trimmed();
    if (c.isEmpty()) {
        // A blank is allowed while the cursor is on the list, so the user can pick from it.
        // Otherwise it is refused only when m_exigeCentroCusto is set.
        if (m_exigeCentroCusto && !MostraCentroCusto->hasFocus())
            return Falha(CentroCusto, QStringLiteral("Centro de custo não pode ficar em branco!"), false);
        MostraCentroCusto->setCurrentIndex(-1);
        return true;
    }
    bool numerico = false;
    c.toLongLong(&numerico);
    // On Enter a numeric code goes through ZeroEsquerda to 7 characters before the lookup; from OK
    // the text is looked up as typed.
    if (naEnter && numerico) {
        c = ZeroEsquerda(c, 7);
        CentroCusto->setText(c);
    }
    const int i = MostraCentroCusto->findData(c);
    if (i < 0) {
        MostraCentroCusto->setCurrentIndex(-1);
        return Falha(CentroCusto, QStringLiteral("Centro de custo não cadastrado!"));
    }
    MostraCentroCusto->setCurrentIndex(i);
    return true;
}

bool TFDadosConhecimentoNFe::FValidaPlacaConhecimento()
{
    if (!PlacaVeiculo->isEnabled())
        return true;
    const QString placa = PlacaVeiculo->text().trimmed();
    // A plate is blank or exactly 7 characters.
    if (!placa.isEmpty() && placa.size() != 7)
        return Falha(PlacaVeiculo, QStringLiteral("Placa do veículo inválida!"));
    return true;
}

// The check Enter runs for each field. Enter on ContaCxa checks the cost centre, the same as on
// CentroCusto. CodTranspt and NumeroConhec are handled in eventFilter, and fields not listed
// always pass.
const TFDadosConhecimentoNFe::TConfereCampo TFDadosConhecimentoNFe::kConfereCampos[] = {
    {&TFDadosConhecimentoNFe::PlacaVeiculo, &TFDadosConhecimentoNFe::FValidaPlacaConhecimento},
    {&TFDadosConhecimentoNFe::VencFreteConh, &TFDadosConhecimentoNFe::FValidaVencimentoFrete},
    {&TFDadosConhecimentoNFe::CifFob, &TFDadosConhecimentoNFe::FValidaCifFob},
    {&TFDadosConhecimentoNFe::FreteConhec,
     [](TFDadosConhecimentoNFe& t) { return t.FValorNaoNegativo(t.FreteConhec, "Frete Conhecimento"); }},
    {&TFDadosConhecimentoNFe::NOPConh, &TFDadosConhecimentoNFe::FValidaCfopConhecimento},
    {&TFDadosConhecimentoNFe::BaseIcmConhec, &TFDadosConhecimentoNFe::FValidaBaseIcmsConhecimento},
    {&TFDadosConhecimentoNFe::AliqIcmConhec, &TFDadosConhecimentoNFe::FValidaAliquotaIcmsConhecimento},
    {&TFDadosConhecimentoNFe::SitFreteConhec, [](TFDadosConhecimentoNFe& t) { return t.FValidaSituacaoTributaria(false); }},
    {&TFDadosConhecimentoNFe::STConhec,
     [](TFDadosConhecimentoNFe& t) { return t.FValorNaoNegativo(t.STConhec, "Subst.Tributária"); }},
    {&TFDadosConhecimentoNFe::Encargos,
     [](TFDadosConhecimentoNFe& t) {
         return t.FValidaLimiteNf(t.Encargos, "Encargos",
                                  QStringLiteral("O valor de encargos não pode ser maior que o total da NF!"));
     }},
    {&TFDadosConhecimentoNFe::Desconto,
     [](TFDadosConhecimentoNFe& t) {
         return t.FValidaLimiteNf(t.Desconto, "Desconto",
                                  QStringLiteral("O desconto informado não pode ser maior que o total da NF!"));
     }},
    {&TFDadosConhecimentoNFe::ContaCxa, [](TFDadosConhecimentoNFe& t) { return t.FValidaCentroCusto(true); }},
    {&TFDadosConhecimentoNFe::CentroCusto, [](TFDadosConhecimentoNFe& t) { return t.FValidaCentroCusto(true); }},
};

bool TFDadosConhecimentoNFe::FValidaCampo(QObject* o)
{
    // Only the entry for the widget that got Enter runs; a failed check keeps the cursor where
    // Falha put it.
    for (const TConfereCampo& c : kConfereCampos)
        if (o == this->*c.campo && !c.confere(*this))
            return false;
    // FOB asks for the freight's due date next: the cursor goes there.
    if (o == CifFob && CifFob->text() == QLatin1String("F")
        && QString(VencFreteConh->text()).remove(QLatin1Char('/')).trimmed().isEmpty()) {
        VencFreteConh->setFocus();
        // Returning false stops eventFilter from moving the cursor away from the date again.
        return false;
    }
    return true;
}

bool TFDadosConhecimentoNFe::FValoresDigitados()
{
    const struct {
        QLineEdit* campo;
        const char* titulo;
    } campos[] = {{FreteConhec, "Frete Conhecimento"}, {BaseIcmConhec, "Base ICMS"},
                  {AliqIcmConhec, "Alíquota ICMS"},     {IcmConhec, "Valor ICMS"},
                  {TotalNfConhec, "Total NF"},          {STConhec, "Subst.Tributária"},
                  {Encargos, "Encargos"},               {Desconto, "Desconto"}};
    // The read-only ICMS and total fields are enabled too, so they are parsed with the rest. The
    // first field that is not a valid value with 2 decimals stops OK.
    for (const auto& c : campos)
        if (double v = 0; c.campo->isEnabled() && !FLeValorDigitado(c.campo->text(), 2, v))
            return Falha(c.campo, FMensagemValorDigitado(QString::fromUtf8(c.titulo), 2), false);
    return true;
}

void TFDadosConhecimentoNFe::BtOKImpClick()
{
    // Values are parsed before any check, since the checks compare them as numbers.
    if (!FValoresDigitados())
        return;
    // As conferências param na primeira falha.
    if (!FValidaTransportadora() || !FValidaCifFob() || !FValorNaoNegativo(FreteConhec, "Frete Conhecimento") ||
        !FValidaCfopConhecimento() || !FValidaBaseIcmsConhecimento() || !FValidaAliquotaIcmsConhecimento() ||
        !FValidaSituacaoTributaria(true) || !FValorNaoNegativo(STConhec, "Subst.Tributária") ||
        !FValidaLimiteNf(Encargos, "Encargos",
                         QStringLiteral("O valor de encargos não pode ser maior que o total da NF!")) ||
        !FValidaLimiteNf(Desconto, "Desconto",
                         QStringLiteral("O desconto informado não pode ser maior que o total da NF!")) ||
        !FValidaNumeroConhecimento(true) || !FValidaVencimentoFrete() || !FValidaCentroCusto(false) ||
        !FValidaPlacaConhecimento())
        return;
    // The ICMS is recomputed so the saved value matches the final base and rate.
    CalculaIcms();
    // Zero freight is refused for FOB even though the other checks let it pass.
    if (CifFob->text() == QLatin1String("F") && Num(FreteConhec) == 0) {
        MsgInformacao(QStringLiteral("O Valor do frete de conhecimento não pode ser zero pois o\ntipo do seu frete é "
                                     "FOB."));
        FreteConhec->setFocus();
        return;
    }
    PGuardaCampos();
    accept();
}

void TFDadosConhecimentoNFe::PGuardaCampos()
{
    QMap<QString, QString> textos;
    // Every line edit goes in, read-only ones too, keyed by object name; FConhecimentoDosTextos
    // builds the saved data from them.
    for (const QLineEdit* e : findChildren<QLineEdit*>())
        textos.insert(e->objectName(), e->text());
    m_dados = FConhecimentoDosTextos(textos);
}

void TFDadosConhecimentoNFe::BtCancelarImpClick()
{
    // Os encargos ficam: só eles não são esvaziados no cancelamento.
    for (QLineEdit* e : {CodTranspt, MostraTransportadora, PlacaVeiculo, FreteConhec, Especie, CifFob, SitFreteConhec,
                         VencFreteConh, BaseIcmConhec, AliqIcmConhec, IcmConhec, NumeroConhec, NOPConh, ObsFisc,
                         SerieFreteConhec, STConhec, Desconto, ContaCxa, CentroCusto})
        e->clear();
    // Nothing stays selected, to match the emptied codes.
    MostraContaCxa->setCurrentIndex(-1);
    MostraCentroCusto->setCurrentIndex(-1);
    // reject then saves these emptied fields, with Encargos kept.
    reject();
}

// Sair sem OK (Cancelar, Esc, fechar a janela): os campos ficam para a
// próxima abertura, mas sem transportadora não há conhecimento na entrada.
void TFDadosConhecimentoNFe::reject()
{
    PGuardaCampos();
    // The fields are saved first and only then is the carrier dropped, so the typed values come
    // back next time.
    m_dados.CodTranspt.clear();
    QDialog::reject();
}

void TFDadosConhecimentoNFe::AvancaComEnter()
{
    // The flag is raised only for this move, so focusNextPrevChild can tell Enter from Tab.
    m_porEnter = true;
    focusNextChild();
    m_porEnter = false;
}

// Chegando a uma lista com o código vazio, ela se abre: as do tipo de frete
// e da situação tributária por qualquer avanço (Enter ou Tab, não a seta
// para cima), as da conta caixa e do centro de custo só pelo Enter.
bool TFDadosConhecimentoNFe::focusNextPrevChild(bool proximo)
{
    // Focus moves first; the widget it lands on is checked afterwards. A move backwards returns at
    // once.
    const bool mudou = QDialog::focusNextPrevChild(proximo);
    if (!proximo)
        return mudou;
    QWidget* w = focusWidget();
    QComboBox* lista = nullptr;
    QString codigo;
    if (w == MostraTipoFrete || w == MostraSitFrete) {
        lista = static_cast<QComboBox*>(w);
        codigo = (w == MostraTipoFrete ? CifFob : SitFreteConhec)->text();
    } else if (m_porEnter && (w == MostraContaCxa || w == MostraCentroCusto)) {
        lista = static_cast<QComboBox*>(w);
        // The account code is compared without its mask dots.
        codigo = w == MostraContaCxa ? QString(ContaCxa->text()).remove(QLatin1Char('.')) : CentroCusto->text();
    }
    if (lista && lista->isEnabled() && codigo.trimmed().isEmpty()) {
        // Sem escolha, a lista abre com a primeira linha marcada.
        lista->showPopup();
    }
    return mudou;
}

// Tab fecha a lista aberta do tipo de frete ou da situação tributária; Esc
// fecha a lista aberta, e nessas duas esvazia o código e volta a ele. Com uma
// lista aberta o Esc nunca fecha o diálogo.
bool TFDadosConhecimentoNFe::TeclaNaListaAberta(QComboBox* lista, QKeyEvent* e)
{
    // True means the key was used here; any other key goes on to the list's view.
    const bool tipoOuSituacao = lista == MostraTipoFrete || lista == MostraSitFrete;
    if (e->key() == Qt::Key_Tab && tipoOuSituacao) {
        lista->hidePopup();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        lista->hidePopup();
        if (tipoOuSituacao) {
            QLineEdit* codigo = lista == MostraTipoFrete ? CifFob : SitFreteConhec;
            codigo->clear();
            codigo->setFocus();
        }
        return true;
    }
    return false;
}

bool TFDadosConhecimentoNFe::eventFilter(QObject* o, QEvent* e)
{
    // Keys on an open list's view are handled first; keys that are not used there go to the base
    // filter.
    if (e->type() == QEvent::KeyPress)
        for (QComboBox* c : {MostraTipoFrete, MostraSitFrete, MostraContaCxa, MostraCentroCusto})
            if (o == c->view())
                return TeclaNaListaAberta(c, static_cast<QKeyEvent*>(e)) || QDialog::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Com a lista fechada, Enter avança, a seta para cima volta e o Esc
        // fecha o diálogo, nas caixas e nos campos (que tomariam a tecla).
        if (k == Qt::Key_Up && (qobject_cast<QLineEdit*>(o) || qobject_cast<QComboBox*>(o))) {
            focusPreviousChild();
            return true;
        }
        if (k == Qt::Key_Escape && (qobject_cast<QLineEdit*>(o) || qobject_cast<QComboBox*>(o))) {
            reject();
            return true;
        }
        // Enter on a closed list moves on without any check.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && qobject_cast<QComboBox*>(o)) {
            AvancaComEnter();
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == CodTranspt) {
                // Left empty: the carrier search, whose choice is then checked.
                if (CodTranspt->isEnabled() && CodTranspt->text().trimmed().isEmpty()) {
                    // An empty string means the search was left without a choice; the cursor stays
                    // in the code.
                    const QString escolhida = TFPesqTransp::FPesquisa(m_conexao);
                    if (escolhida.isEmpty()) {
                        CodTranspt->setFocus();
                        return true;
                    }
                    CodTranspt->setText(escolhida);
                }
                // A chosen or typed carrier is checked, and only a valid one moves the cursor to
                // the plate. Enter is always used up here.
                if (FValidaTransportadora())
                    PlacaVeiculo->setFocus();
                return true;
            }
            if (o == NumeroConhec) {
                // FValidaNumeroConhecimento moves the cursor itself, so nothing further happens
                // here.
                FValidaNumeroConhecimento(false);
                return true;
            }
            // Enter on a field that fails its check stays there; either way the key does not reach
            // the field.
            if (FValidaCampo(o))
                AvancaComEnter();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFDadosConhecimentoNFe::keyPressEvent(QKeyEvent* e)
{
    // Keys reaching the dialog itself get the same Esc and Enter handling as the filtered fields.
    // This replaces QDialog's default-button handling of Enter.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        AvancaComEnter();
        return;
    }
    // Up moves back only from a line edit; other widgets keep their own use of the key.
    if (e->key() == Qt::Key_Up && qobject_cast<QLineEdit*>(focusWidget())) {
        focusPreviousChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
