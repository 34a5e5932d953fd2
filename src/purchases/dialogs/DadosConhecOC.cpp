/*
 * Runs the window for the freight bill that came with a purchase order's goods. The constructor
 * builds the fields from two declaration tables, ties code fields to their lists through signal
 * handlers and fills everything from the proposed TDadosConhecOC. Enter on a field goes through
 * TrataTecla and FCampoSai to that field's check. Checks ask TConsultasDadosConhecOC and
 * TRegrasDadosConhecOC, both rebuilt on each call over m_conexao, and any refusal comes back as an
 * optional TRecusaConhecOC that FRecusa shows on its field. Ok reruns the checks in a fixed order,
 * then copies the fields into m_dados and, through the m_saida pointer set by FExecuta, into the
 * caller's struct.
 */
#include "purchases/dialogs/DadosConhecOC.h"
#include "purchases/dialogs/ConsultasDadosConhecOC.h"
#include "purchases/dialogs/RegrasDadosConhecOC.h"

#include "core/ValorDigitado.h"
#include "core/FuncoesData.h"
#include "core/FuncoesDocumento.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/PesqTransp.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/FrmBasico.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Amounts are shown with this locale: comma as decimal mark and dot as group mark, so 1234.5 shows
// as "1.234,50".
const QLocale kBrOc(QLocale::Portuguese, QLocale::Brazil);

// The rows of the tax-situation list.
enum { SitVazia = 0, SitOutras = 1, SitIsento = 2, SitTributado = 3 };

// The validator is parented to the field, so it is deleted with it. The pattern must cover the
// whole text, so with "[0-9]*" a typed letter is refused.
void FiltraDigitacao(QLineEdit* e, const char* permitidos)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(permitidos)), e));
}

// The success flag of FLeValorDigitado is ignored, and v starts at 0. Here -1 is passed where
// FValidaValores passes 2.
double ValorDadosConhecOC(const QLineEdit* e)
{
    double v = 0;
    FLeValorDigitado(e->text(), -1, v);
    return v;
}

// Always two decimals, e.g. 0 gives "0,00" and 150 gives "150,00".
QString TextoValor(double v) { return kBrOc.toString(v, 'f', 2); }

// A size of 0, the default, is passed on unchanged to Tamanho.
TDefCampo CampoConhecOC(const char* nome, const QString& rotulo, int tamanho = 0)
{
    return TDefCampo(rotulo, QString::fromLatin1(nome)).Tamanho(tamanho);
}

// The list's default is its first value, e.g. "0" for the blank row of the freight-type list.
TDefCombo ListaConhecOC(const char* nome, const QStringList& itens = {}, const QStringList& valores = {})
{
    return TDefCombo(QString(), QString::fromLatin1(nome), itens, valores).Padrao(valores.value(0));
}

// Two fields a row, each label before its field; a list or button beside
// the field before it, on the next row.
const TItemPagina kConhecOCTransporte[] = {
    {CampoConhecOC("CodTransptOC", QStringLiteral("Transportadora"), 4), {0, 0}},
    {CampoConhecOC("MostraTransportadoraOc", QString()), {0, 3}},
    {TDefBotao(QStringLiteral("..."), QStringLiteral("BtincluiTranspOC"))
         .Dica(QStringLiteral("Inclui Transportadoras"))
         .SemFoco(),
     {1, 1}},
    // Three letters and four digits, upper case.
    {CampoConhecOC("PlacaVeiculoOc", QStringLiteral("Placa Veículo")).Mascara(QStringLiteral(">aaa0000;_")), {1, 2}},
    {CampoConhecOC("NumeroConhecOC", QStringLiteral("No. Conhec."), 7), {2, 0}},
    {CampoConhecOC("VencFreteConhOC", QStringLiteral("Venc. Frete"), 10), {2, 2}},
    {CampoConhecOC("EspecieOC", QStringLiteral("Espécie"), 5), {3, 0}},
    {CampoConhecOC("CifFobOC", QStringLiteral("CIF/FOB"), 1), {3, 2}},
    {ListaConhecOC("MostraTipoFreteOC", {QString(), QStringLiteral("CIF"), QStringLiteral("FOB")},
                   {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}),
     {4, 1}},
    {CampoConhecOC("FreteConhecOC", QStringLiteral("Frete Conhec.")), {4, 2}},
    {CampoConhecOC("NOPConhOC", QStringLiteral("CFOP Conhec."), 4), {5, 0}},
    {CampoConhecOC("SerieFreteConhecOC", QStringLiteral("Série"), 2), {5, 2}},
};

// This table continues the grid of the first one at row 6; both are declared on the same page
// below.
const TItemPagina kConhecOCValores[] = {
    {CampoConhecOC("BaseIcmConhecOC", QStringLiteral("Base Icms Frete")), {6, 0}},
    {CampoConhecOC("AliqIcmConhecOC", QStringLiteral("Aliq. Icms Conhec."), 5), {6, 2}},
    {CampoConhecOC("IcmConhecOC", QStringLiteral("Vlr Icms Conhec.")), {7, 0}},
    {CampoConhecOC("SitFreteConhecOC", QStringLiteral("Sit.Tributária"), 1), {7, 2}},
    // "Tributado" is only shown (for a freight fully taxed), never chosen.
    {ListaConhecOC("MostraSitFreteOc",
                   {QString(), QStringLiteral("Outras"), QStringLiteral("Isento"), QStringLiteral("Tributado")},
                   {QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}),
     {8, 1}},
    {CampoConhecOC("TotalNfConhecOC", QStringLiteral("Total Nfs. Conhec.")), {8, 2}},
    {CampoConhecOC("STConhec", QStringLiteral("Subst.Trib")), {9, 0}},
    {CampoConhecOC("EncargosOC", QStringLiteral("Encargos")), {9, 2}},
    {CampoConhecOC("DescontoOC", QStringLiteral("Desconto")), {10, 0}},
    {CampoConhecOC("ContaCxaOC", QStringLiteral("Conta Caixa")).Mascara(QStringLiteral("99.99.999;_")), {10, 2}},
    {ListaConhecOC("MostraContaCxaOC"), {11, 1}},
    {CampoConhecOC("CentroCustoOC", QStringLiteral("Centro Custo"), 7), {11, 2}},
    {ListaConhecOC("MostraCentroCustoOC"), {12, 1}},
    {TDefBotao(QStringLiteral("&OK"), QStringLiteral("BtOKImpOC")), {13, 2}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelarImpOC")), {13, 3}},
};

} // namespace

// proposta is copied into m_dados and only shown here; it is overwritten only on Ok. totalNf is
// shown in its field and passed to every Regras() call.
TFDadosConhecOC::TFDadosConhecOC(TConexao* conexao, const TDadosConhecOC& proposta, double totalNf,
                                 const QDate& emissao, QWidget* pai)
    : TFrmBasico(pai), m_conexao(conexao), m_totalNf(totalNf), m_emissao(emissao), m_dados(proposta)
{
    setObjectName(QStringLiteral("FConhecOC"));
    setWindowTitle(QStringLiteral("Dados do Conhecimento"));
    resize(511, 272);
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kConhecOCTransporte), CodTransptOC, MostraTransportadoraOc, BtincluiTranspOC,
                      PlacaVeiculoOc, NumeroConhecOC, VencFreteConhOC, EspecieOC, CifFobOC, MostraTipoFreteOC,
                      FreteConhecOC, NOPConhOC, SerieFreteConhecOC);
    ATRIBUI_DECLARADOS(p.Declara(kConhecOCValores), BaseIcmConhecOC, AliqIcmConhecOC, IcmConhecOC, SitFreteConhecOC,
                      MostraSitFreteOc, TotalNfConhecOC, STConhec, EncargosOC, DescontoOC, ContaCxaOC,
                      MostraContaCxaOC, CentroCustoOC, MostraCentroCustoOC, BtOKImpOC, BtCancelarImpOC);
    // The carrier's name is only filled from lookups. The ICMS value is only written from
    // ConfereValores in FValidaValores.
    MostraTransportadoraOc->setEnabled(false);
    IcmConhecOC->setEnabled(false);
    // The label of the tax situation says whether the freight is fully taxed.
    LbSTConhecOc = findChild<QLabel*>(QStringLiteral("LbSitFreteConhecOC"));
    LbSTConhecOc->setObjectName(QStringLiteral("LbSTConhecOc"));
    // With this row hidden, "Tributado" can only be reached from code: PAjustaSituacao writes "1",
    // and the handler below turns it into that row.
    if (auto* vista = qobject_cast<QListView*>(MostraSitFreteOc->view()))
        vista->setRowHidden(SitTributado, true);
    // Bill number and series take letters and digits; the CFOP digits.
    FiltraDigitacao(NumeroConhecOC, "[A-Za-z0-9]*");
    FiltraDigitacao(SerieFreteConhecOC, "[A-Za-z0-9]*");
    FiltraDigitacao(NOPConhOC, "[0-9]*");
    // Tab skips the freight-type list, and the other three lists take focus only from a click.
    // ContaCxaOCExit2 and CentroCustoOCExit2 skip their required-field refusal while their list
    // has focus.
    MostraTipoFreteOC->setFocusPolicy(Qt::NoFocus);
    for (QComboBox* c : {MostraSitFreteOc, MostraContaCxaOC, MostraCentroCustoOC})
        c->setFocusPolicy(Qt::ClickFocus);
    // Registration is only opened; the code field is not refilled afterwards.
    connect(BtincluiTranspOC, &QPushButton::clicked, this, [] { AbreTelaModal(QStringLiteral("TFCadTrans")); });
    // This must run before the proposal is written below, so that setting ContaCxaOC already moves
    // its list through LigaCodigoLista.
    PMontaListas();
    connect(BtOKImpOC, &QPushButton::clicked, this, &TFDadosConhecOC::BtOKImpOCClick);
    connect(BtCancelarImpOC, &QPushButton::clicked, this, &QDialog::reject);
    // setCurrentIndex does not emit activated, so moving the list here never reaches
    // MostraTipoFreteOCChange, which writes this text back. E.g. "f" selects row 2 (FOB) and opens
    // the due date only while this field is enabled. Any other text clears the date.
    connect(CifFobOC, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString c = t.trimmed().toUpper();
        MostraTipoFreteOC->setCurrentIndex(c == QLatin1String("C") ? 1 : c == QLatin1String("F") ? 2 : 0);
        VencFreteConhOC->setEnabled(c == QLatin1String("F") && CifFobOC->isEnabled());
        if (c != QLatin1String("F"))
            VencFreteConhOC->clear();
    });
    // Each change to freight or base reruns PAjustaSituacao, so the situation field opens and
    // closes as they are typed.
    for (QLineEdit* e : {FreteConhecOC, BaseIcmConhecOC})
        connect(e, &QLineEdit::textChanged, this, [this] { PAjustaSituacao(); });
    // The situation as text: "3" Outras and "2" Isento (of the untaxed
    // part), "1" Tributado.
    connect(SitFreteConhecOC, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString c = t.trimmed();
        if (c == QLatin1String("3") || c == QLatin1String("2"))
            LbSTConhecOc->setText(QStringLiteral("Parte não Tribut"));
        MostraSitFreteOc->setCurrentIndex(c == QLatin1String("3")   ? SitOutras
                                          : c == QLatin1String("2") ? SitIsento
                                          : c == QLatin1String("1") ? SitTributado
                                                                    : SitVazia);
    });
    // activated fires only on a user's choice. The blank row only sets the label and keeps the
    // typed code.
    connect(MostraSitFreteOc, &QComboBox::activated, this, [this](int i) {
        LbSTConhecOc->setText(QStringLiteral("Parte não Tribut"));
        if (i == SitOutras || i == SitIsento)
            SitFreteConhecOC->setText(i == SitOutras ? QStringLiteral("3") : QStringLiteral("2"));
    });
    // Tied to activated rather than currentIndexChanged, so the CifFobOC handler's own index
    // changes do not come back here.
    connect(MostraTipoFreteOC, &QComboBox::activated, this, [this](int) { MostraTipoFreteOCChange(); });
    // The carrier's name and plate go with an emptied code.
    connect(CodTransptOC, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty()) {
            MostraTransportadoraOc->clear();
            PlacaVeiculoOc->clear();
        }
    });

    // The proposal: the bill fields locked without a number, the order's values in them.
    NumeroConhecOC->clear();
    // An empty code fires the handler above and clears the name and plate.
    CodTransptOC->setText(m_dados.CodTranspt);
    // With the number just cleared, this resets the bill fields to their defaults (freight and
    // base 0, "CTR", "C"). It must come before the proposal's values below, or it would wipe them.
    PHabilitaDados(false);
    TotalNfConhecOC->setText(TextoValor(m_totalNf));
    // An empty CifFob becomes "C", which selects CIF and keeps the due date locked.
    CifFobOC->setText(m_dados.CifFob.isEmpty() ? QStringLiteral("C") : m_dados.CifFob);
    // The freight is set after the reset, e.g. 150,00 against a base of 0,00. Because the number
    // is empty, PAjustaSituacao keeps the situation locked and blank.
    FreteConhecOC->setText(TextoValor(m_dados.FreteConhec));
    EncargosOC->setText(TextoValor(m_dados.Encargos));
    DescontoOC->setText(TextoValor(m_dados.Desconto));
    STConhec->setText(TextoValor(m_dados.IcmSubstit));
    ContaCxaOC->setText(m_dados.ContaCxa);
    if (!m_dados.CodTranspt.isEmpty()) {
        // The code is padded to 4 with ZeroEsquerda for the lookup only; the field keeps the
        // proposal's text until CodTransptOcExit2.
        MostraTransportadoraOc->setText(Consultas().NomeTransportadora(ZeroEsquerda(m_dados.CodTranspt, 4)));
    }
}

// A new query object on each call, sharing only the connection.
TConsultasDadosConhecOC TFDadosConhecOC::Consultas() const { return TConsultasDadosConhecOC(m_conexao); }

// Unlike the queries, the rules also receive the invoice total that amounts are checked against.
TRegrasDadosConhecOC TFDadosConhecOC::Regras() const { return TRegrasDadosConhecOC(m_conexao, m_totalNf); }

// The due date opens only when the bill fields open and CifFob is "F". The reset happens only when
// locking with an empty number; locking with a number keeps its values. PAjustaSituacao always
// runs last so the situation follows the new state.
void TFDadosConhecOC::PHabilitaDados(bool habilita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{CifFobOC, MostraTipoFreteOC, FreteConhecOC, TotalNfConhecOC,
                                                       BaseIcmConhecOC, AliqIcmConhecOC, NOPConhOC, SerieFreteConhecOC,
                                                       EspecieOC})
        w->setEnabled(habilita);
    VencFreteConhOC->setEnabled(habilita && CifFobOC->text().trimmed().toUpper() == QLatin1String("F"));
    if (!habilita && NumeroConhecOC->text().trimmed().isEmpty()) {
        FreteConhecOC->setText(TextoValor(0));
        EspecieOC->setText(QStringLiteral("CTR"));
        CifFobOC->setText(QStringLiteral("C"));
        SitFreteConhecOC->clear();
        VencFreteConhOC->clear();
        BaseIcmConhecOC->setText(TextoValor(0));
        AliqIcmConhecOC->setText(TextoValor(0));
        IcmConhecOC->setText(TextoValor(0));
        NOPConhOC->clear();
        SerieFreteConhecOC->clear();
    }
    PAjustaSituacao();
}

// Worked cases. Freight 100 and base 60 with a number give a partial freight: the situation opens
// and a leftover "1" is cleared so Outras or Isento must be chosen. Freight 100 and base 100 give
// "1" and "Sit. Tribut.". After the reset both are 0,00, so the situation becomes "1" even with no
// number.
void TFDadosConhecOC::PAjustaSituacao()
{
    // The tax situation of the untaxed part is asked only when the freight is
    // not fully taxed; fully taxed freight is "1".
    const bool parcial = ValorDadosConhecOC(FreteConhecOC) != ValorDadosConhecOC(BaseIcmConhecOC) && !NumeroConhecOC->text().trimmed().isEmpty();
    SitFreteConhecOC->setEnabled(parcial);
    MostraSitFreteOc->setEnabled(parcial);
    const QString codigo = SitFreteConhecOC->text().trimmed();
    if (ValorDadosConhecOC(FreteConhecOC) == ValorDadosConhecOC(BaseIcmConhecOC)) {
        SitFreteConhecOC->setText(QStringLiteral("1"));
        LbSTConhecOc->setText(QStringLiteral("Sit. Tribut."));
    } else if (codigo.isEmpty() || codigo == QLatin1String("1")) {
        LbSTConhecOc->setText(QStringLiteral("Parte não Tribut"));
        SitFreteConhecOC->clear();
        MostraSitFreteOc->setCurrentIndex(SitVazia);
    }
}

// UltimaTecla of 0 is read as a mouse choice. Choosing the blank row clears CifFob, and its
// handler then locks the due date. For FOB the date opens only while CifFob is enabled.
void TFDadosConhecOC::MostraTipoFreteOCChange()
{
    // A choice with the mouse (no key down) goes on to the due date of a
    // FOB freight, else back to the carrier; from the keyboard, to the due
    // date of a FOB freight still without one, else to the freight value.
    const bool fob = MostraTipoFreteOC->currentText() == QLatin1String("FOB");
    const bool doMouse = UltimaTecla == 0;
    if (fob) {
        CifFobOC->setText(QStringLiteral("F"));
        VencFreteConhOC->setEnabled(CifFobOC->isEnabled());
    } else {
        CifFobOC->setText(MostraTipoFreteOC->currentText() == QLatin1String("CIF") ? QStringLiteral("C") : QString());
        VencFreteConhOC->clear();
        VencFreteConhOC->setEnabled(false);
    }
    QWidget* foco = FreteConhecOC;
    if (fob && VencFreteConhOC->isEnabled() && (doMouse || VencFreteConhOC->text().trimmed().isEmpty()))
        foco = VencFreteConhOC;
    else if (doMouse && !fob)
        foco = CodTransptOC;
    foco->setFocus();
}

// Always returns false, so callers can refuse with "return FRecusa(...)". The field is focused
// only when enabled, since a disabled widget cannot take focus.
bool TFDadosConhecOC::FRecusa(QLineEdit* campo, const QString& mensagem, bool limpa, bool informacao)
{
    if (informacao)
        MsgInformacao(mensagem);
    else
        MsgAviso(mensagem);
    if (limpa)
        campo->clear();
    if (campo->isEnabled())
        campo->setFocus();
    return false;
}

// The rule's Campo is used as an index, so this array's order must follow the order of Campo's
// values.
bool TFDadosConhecOC::FRecusa(const std::optional<TRecusaConhecOC>& recusa)
{
    if (!recusa)
        return true;
    QLineEdit* const campos[] = {CodTransptOC,    NOPConhOC,        FreteConhecOC,   BaseIcmConhecOC, AliqIcmConhecOC,
                                 SitFreteConhecOC, TotalNfConhecOC, STConhec,        EncargosOC,      DescontoOC,
                                 CifFobOC,        VencFreteConhOC,  PlacaVeiculoOc};
    return FRecusa(campos[int(recusa->Campo)], recusa->Mensagem, recusa->Limpa, recusa->Informacao);
}

// An empty result means the search was left without a choice; focus goes back to the code.
bool TFDadosConhecOC::FPesquisaTransportadora()
{
    const QString escolhida = TFPesqTransp::FPesquisa(m_conexao);
    if (escolhida.isEmpty()) {
        CodTransptOC->setFocus();
        return false;
    }
    CodTransptOC->setText(escolhida);
    return true;
}

// The search opens only on Enter in an empty code while Ok does not have focus, and UltimaTecla is
// cleared first. An empty code is accepted and clears the name. Otherwise the code is padded to 4
// and written back, looked up, and checked by the rules against the CIF/FOB code.
bool TFDadosConhecOC::CodTransptOcExit2()
{
    if (CodTransptOC->text().trimmed().isEmpty() && !BtOKImpOC->hasFocus() && UltimaTecla == Tecla::Enter) {
        UltimaTecla = 0;
        FPesquisaTransportadora();
    }
    const QString texto = CodTransptOC->text().trimmed();
    if (texto.isEmpty()) {
        MostraTransportadoraOc->clear();
        return true;
    }
    const QString cod = ZeroEsquerda(texto, 4);
    CodTransptOC->setText(cod);
    TTransportadoraConhecOC transp;
    if (!Consultas().Transportadora(cod, transp))
        return FRecusa(CodTransptOC, QStringLiteral("Transportadora não encontrada."));
    MostraTransportadoraOc->setText(transp.Nome);
    return FRecusa(TRegrasDadosConhecOC::ConfereTransportadora(transp, CifFobOC->text()));
}

void TFDadosConhecOC::PMontaListas()
{
    // Cash accounts: the analytic ones (7 digits) of the debit side.
    const TConsultasDadosConhecOC consultas = Consultas();
    MostraContaCxaOC->addItem(QString());
    // Each row's data is the bare account code, which is what LigaCodigoLista matches
    // ContaCxaDigitada against.
    for (const auto& [conta, descricao] : consultas.ContasCaixa())
        MostraContaCxaOC->addItem(descricao + QStringLiteral(" - ") + conta, conta);
    // Row 0 of each list is blank and has no data, so findData returning 0 or less means the code
    // is not in the list.
    MostraCentroCustoOC->addItem(QString());
    for (const auto& [centro, descricao] : consultas.CentrosCusto())
        MostraCentroCustoOC->addItem(descricao, centro);
    // Typing moves the list to the typed key; a choice writes the code back.
    LigaCodigoLista(ContaCxaOC, MostraContaCxaOC, [this] { return ContaCxaDigitada(); });
    LigaCodigoLista(CentroCustoOC, MostraCentroCustoOC, [this] { return CentroCustoOC->text().trimmed().toUpper(); });
}

// m_sincronizando stops the loop where the list writes the code and the code's textChanged moves
// the list again. An unknown code falls back to the blank row through qMax. Choosing the blank row
// leaves the code as typed.
void TFDadosConhecOC::LigaCodigoLista(QLineEdit* codigo, QComboBox* lista, std::function<QString()> digitado)
{
    connect(codigo, &QLineEdit::textChanged, this, [this, lista, digitado] {
        if (m_sincronizando)
            return;
        m_sincronizando = true;
        lista->setCurrentIndex(qMax(0, lista->findData(digitado())));
        m_sincronizando = false;
    });
    connect(lista, &QComboBox::currentIndexChanged, this, [this, codigo, lista](int i) {
        if (m_sincronizando || i <= 0)
            return;
        m_sincronizando = true;
        codigo->setText(lista->itemData(i).toString());
        m_sincronizando = false;
    });
}

// Drops the mask's dots and blanks, e.g. "12.34.567" gives "1234567", the form stored in the list
// data and in m_dados.
QString TFDadosConhecOC::ContaCxaDigitada() const
{
    return QString(ContaCxaOC->text()).remove(QLatin1Char('.')).remove(QLatin1Char('_')).trimmed();
}

// A disabled field passes. An empty account is refused, and kept, only when InfContaCxa for
// m_codOper is "S" and the list does not have focus. An account not found in the list is refused
// and cleared.
bool TFDadosConhecOC::ContaCxaOCExit2()
{
    if (!ContaCxaOC->isEnabled())
        return true;
    const QString conta = ContaCxaDigitada();
    if (conta.isEmpty()) {
        if (!MostraContaCxaOC->hasFocus() &&
            Consultas().InfContaCxa(m_codOper) == QLatin1String("S"))
            return FRecusa(ContaCxaOC, QStringLiteral("Conta caixa obrigatória, de acordo com o tipo de operação."),
                           false);
        return true;
    }
    if (MostraContaCxaOC->findData(conta) <= 0)
        return FRecusa(ContaCxaOC, QStringLiteral("Conta caixa inexistente."));
    return true;
}

// From Enter (doEnter), numeric codes are padded to 7 with ZeroEsquerda. From Ok they are only
// upper-cased, so they must match the list's data as typed. Writing the text back moves the list
// through LigaCodigoLista before the explicit index below.
bool TFDadosConhecOC::CentroCustoOCExit2(bool doEnter)
{
    if (!CentroCustoOC->isEnabled())
        return true;
    QString centro = CentroCustoOC->text().trimmed().toUpper();
    if (centro.isEmpty()) {
        if (!MostraCentroCustoOC->hasFocus() &&
            Consultas().InfCentroCusto() == QLatin1String("S"))
            return FRecusa(CentroCustoOC, QStringLiteral("Centro de Custo não pode ficar em branco."), false);
        return true;
    }
    bool numerico = false;
    centro.toLongLong(&numerico);
    if (doEnter && numerico)
        centro = ZeroEsquerda(centro, 7);
    CentroCustoOC->setText(centro);
    const int i = MostraCentroCustoOC->findData(centro);
    if (i <= 0)
        return FRecusa(CentroCustoOC, QStringLiteral("Centro de Custo não cadastrado."));
    MostraCentroCustoOC->setCurrentIndex(i);
    return true;
}

bool TFDadosConhecOC::CifFobOCExit2()
{
    if (!CifFobOC->isEnabled())
        return true;
    // Upper-cased before the rules, so "f" is checked and kept as "F"; the text change also
    // updates the freight-type list.
    CifFobOC->setText(CifFobOC->text().trimmed().toUpper());
    return FRecusa(TRegrasDadosConhecOC::ConfereCifFob(CifFobOC->text()));
}

bool TFDadosConhecOC::VencFreteConhOCExit2()
{
    if (!VencFreteConhOC->isEnabled())
        return true;
    QDate d;
    // ConfereVencimento fills d when it can read the date and checks it against m_emissao. A
    // readable date is rewritten as dd/MM/yyyy even when it is refused.
    const auto recusa = TRegrasDadosConhecOC::ConfereVencimento(VencFreteConhOC->text().trimmed(), m_emissao, d);
    if (d.isValid())
        VencFreteConhOC->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    return FRecusa(recusa);
}

bool TFDadosConhecOC::NOPConhOcExit2()
{
    // The rules get whether the CFOP is open and the freight amount, so a locked or zero-freight
    // bill can be judged without a CFOP.
    return FRecusa(Regras().ConfereNop(NOPConhOC->isEnabled(), ValorDadosConhecOC(FreteConhecOC), NOPConhOC->text()));
}

// Kept for OutrasNotas, which leaves out the invoice being entered.
void TFDadosConhecOC::DefineNota(const QString& numeroNf, const QString& codFornec)
{
    m_numeroNf = numeroNf;
    m_codFornec = codFornec;
}

// The carrier is checked first, because other invoices are looked up by carrier and number. An
// empty number locks the bill fields, but not from Ok. With no other invoices the fields open for
// typing. Otherwise the first invoice's data is copied with the fields open, so their change
// handlers run, and then everything is locked, including the situation. From Enter the invoices
// are listed and false is returned, so FCampoSai keeps focus on the number.
bool TFDadosConhecOC::NumeroConhecOCExit2(bool doOk)
{
    if (!CodTransptOcExit2())
        return false;
    const QString numero = NumeroConhecOC->text().trimmed();
    if (numero.isEmpty()) {
        if (!doOk)
            PHabilitaDados(false);
        return true;
    }
    const QList<TNotaConhecOC> notas =
        Consultas().OutrasNotas(CodTransptOC->text().trimmed(), numero, m_numeroNf, m_codFornec);
    if (notas.isEmpty()) {
        PHabilitaDados(true);
        return true;
    }
    // The first invoice's freight data.
    const TNotaConhecOC& primeira = notas.first();
    PHabilitaDados(true);
    CifFobOC->setText(primeira.CifFob);
    FreteConhecOC->setText(TextoValor(primeira.FreteConhec));
    BaseIcmConhecOC->setText(TextoValor(primeira.BaseIcmConhec));
    AliqIcmConhecOC->setText(TextoValor(primeira.AliqIcmConhec));
    IcmConhecOC->setText(TextoValor(primeira.IcmConhec));
    TotalNfConhecOC->setText(TextoValor(primeira.TotalNfConhec));
    NOPConhOC->setText(primeira.NopFreteConhec);
    SitFreteConhecOC->setText(primeira.SitFreteConhec);
    SerieFreteConhecOC->setText(primeira.SerieFreteConhec);
    VencFreteConhOC->setText(primeira.VencFrete.isNull() ? QString()
                                                          : primeira.VencFrete.toString(QStringLiteral("dd/MM/yyyy")));
    // A plate already typed is kept.
    if (PlacaVeiculoOc->text().trimmed().isEmpty())
        PlacaVeiculoOc->setText(primeira.PlacaVeiculo);
    for (QWidget* w : std::initializer_list<QWidget*>{CifFobOC, MostraTipoFreteOC, FreteConhecOC, TotalNfConhecOC,
                                                       BaseIcmConhecOC, AliqIcmConhecOC, NOPConhOC, SerieFreteConhecOC,
                                                       EspecieOC, VencFreteConhOC, SitFreteConhecOC, MostraSitFreteOc})
        w->setEnabled(false);
    if (doOk)
        return true;
    MsgInformacao(QStringLiteral("As seguintes NF's já foram informadas para este conhecimento:\r\r") +
                  TRegrasDadosConhecOC::ListaNotas(notas));
    return false;
}

// The first loop checks only enabled fields, so locked values are never refused for their format.
// The second loop collects each value with its open flag through member pointers. A computed ICMS
// is shown even when ConfereValores refuses.
bool TFDadosConhecOC::FValidaValores()
{
    // An amount that is no value of two decimals stops the check, its field focused.
    for (const auto& [campo, titulo] :
         {std::pair{FreteConhecOC, "Frete Conhecimento"}, {BaseIcmConhecOC, "Base ICMS"},
          {AliqIcmConhecOC, "Alíquota ICMS"}, {TotalNfConhecOC, "Total NF"}, {STConhec, "Subst.Tributária"},
          {EncargosOC, "Encargos"}, {DescontoOC, "Desconto"}})
        if (double valor = 0; campo->isEnabled() && !FLeValorDigitado(campo->text(), 2, valor)) {
            MsgAviso(FMensagemValorDigitado(QString::fromUtf8(titulo), 2));
            campo->setFocus();
            return false;
        }
    TValoresConhecOC v;
    using V = TValoresConhecOC;
    for (const auto& [campo, valor, aberto] :
         {std::tuple{FreteConhecOC, &V::Frete, &V::FreteAberto}, {BaseIcmConhecOC, &V::BaseIcm, &V::BaseAberta},
          {AliqIcmConhecOC, &V::AliqIcm, &V::AliqAberta}, {TotalNfConhecOC, &V::TotalNfConhec, &V::TotalAberto},
          {STConhec, &V::ST, &V::STAberto}, {EncargosOC, &V::Encargos, &V::EncargosAberto},
          {DescontoOC, &V::Desconto, &V::DescontoAberto}}) {
        v.*valor = ValorDadosConhecOC(campo);
        v.*aberto = campo->isEnabled();
    }
    v.SitFrete = SitFreteConhecOC->text();
    v.SitAberta = SitFreteConhecOC->isEnabled();
    v.Nop = NOPConhOC->text();
    v.NopAberto = NOPConhOC->isEnabled();
    std::optional<double> icms;
    const std::optional<TRecusaConhecOC> recusa = Regras().ConfereValores(v, icms);
    if (icms)
        IcmConhecOC->setText(TextoValor(*icms));
    return FRecusa(recusa);
}

// Fields not listed here always pass.
bool TFDadosConhecOC::FCampoSai(QWidget* c)
{
    if (c == CodTransptOC)
        return CodTransptOcExit2();
    if (c == CifFobOC)
        return CifFobOCExit2();
    if (c == VencFreteConhOC)
        return VencFreteConhOCExit2();
    if (c == NOPConhOC)
        return NOPConhOcExit2();
    if (c == ContaCxaOC)
        return ContaCxaOCExit2();
    if (c == CentroCustoOC)
        return CentroCustoOCExit2(true);
    if (c == NumeroConhecOC) {
        // A bill number needs a carrier, since other invoices are found by both.
        if (!NumeroConhecOC->text().trimmed().isEmpty() && CodTransptOC->text().trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("É necessário informar a Trasnportadora caso tenha número de conhecimento."));
            CodTransptOC->setFocus();
            return false;
        }
        if (!NumeroConhecOCExit2(false)) {
            NumeroConhecOC->setFocus();
            return false;
        }
        return true;
    }
    if (c == PlacaVeiculoOc) {
        PlacaVeiculoOc->setText(PlacaVeiculoOc->text().trimmed().toUpper());
        return FRecusa(TRegrasDadosConhecOC::ConferePlaca(PlacaVeiculoOc->text()));
    }
    return true;
}

bool TFDadosConhecOC::TrataTecla(QKeyEvent* e)
{
    // A refused field consumes the Enter (true), so the base class does not move focus onward.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !FCampoSai(ControleDaTecla()))
        return true;
    return TFrmBasico::TrataTecla(e);
}

void TFDadosConhecOC::BtOKImpOCClick()
{
    // The checks stop at the first refusal, in this order. NumeroConhecOCExit2(true) may still
    // copy and lock another invoice's values after FValidaValores.
    if (!CodTransptOcExit2() || !CifFobOCExit2() || !FValidaValores() || !NumeroConhecOCExit2(true) ||
        !VencFreteConhOCExit2() || !ContaCxaOCExit2() || !CentroCustoOCExit2(false) || !FCampoSai(PlacaVeiculoOc))
        return;
    // The FOB rule runs last, on the final CIF/FOB code and freight.
    if (!FRecusa(TRegrasDadosConhecOC::ConfereFreteFob(CifFobOC->text(), ValorDadosConhecOC(FreteConhecOC))))
        return;
    TDadosConhecOC& d = m_dados;
    d.CodTranspt = CodTransptOC->text().trimmed();
    d.PlacaVeiculo = PlacaVeiculoOc->text().trimmed();
    d.NumeroConhec = NumeroConhecOC->text().trimmed();
    d.Especie = EspecieOC->text().trimmed();
    d.CifFob = CifFobOC->text().trimmed().toUpper();
    d.NopConhec = NOPConhOC->text().trimmed();
    d.SerieConhec = SerieFreteConhecOC->text().trimmed();
    d.SitFreteConhec = SitFreteConhecOC->text().trimmed();
    // The account is stored without its mask, as in the list data.
    d.ContaCxa = ContaCxaDigitada();
    d.CentroCusto = CentroCustoOC->text().trimmed();
    d.VencFrete = FTextoParaData(VencFreteConhOC->text().trimmed());
    using D = TDadosConhecOC;
    // IcmConhec is read back here, although it is only ever written by code.
    for (const auto& [campo, valor] :
         {std::pair{FreteConhecOC, &D::FreteConhec}, {BaseIcmConhecOC, &D::BaseIcmConhec},
          {AliqIcmConhecOC, &D::AliqIcmConhec}, {IcmConhecOC, &D::IcmConhec}, {TotalNfConhecOC, &D::TotalNfConhec},
          {STConhec, &D::IcmSubstit}, {EncargosOC, &D::Encargos}, {DescontoOC, &D::Desconto}})
        d.*valor = ValorDadosConhecOC(campo);
    // m_saida is set only by FExecuta, so without it Ok only updates m_dados.
    if (m_saida)
        *m_saida = d;
    accept();
}

bool TFDadosConhecOC::FExecuta(TDadosConhecOC& dados)
{
    // The window frees itself on closing: the values go out through m_saida on Ok.
    m_saida = &dados;
    CodTransptOC->setFocus();
    return ExecutaModal() == QDialog::Accepted;
}
