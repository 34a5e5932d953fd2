// "Financiamento": part of the sale financed by a finance company. The page
// takes the finance company, its plan and the payment form, shows the
// plan's coefficient table, computes the customer's instalment and the
// store's retention, and on OK keeps the financing for the closing's
// writer, adding the financed amount to the amount paid.
#include "sales/closing/FPDVEnc.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/GrupoRadio.h"
#include "sales/closing/DadosFechamentoFinanciamento.h"
#include "sales/pos/ParametrosPdv.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Four decimal places. The result is trimmed because the mask can leave padding.
QString Coef(double v) { return FFormataValorMascara(QStringLiteral("###,###,##0.0000"), v).trimmed(); }
// "CoeficienteMais30" for "COEFICIENTEMAIS30".
QString NomeEdit(const QString& coluna)
{
    // mid(11) drops the eleven-letter "COEFICIENTE" prefix, so every column name must start with
    // it. For example, "COEFICIENTEMAIS30" becomes "mais30", then "Mais30", then
    // "CoeficienteMais30".
    QString n = coluna.mid(11).toLower();
    if (n.startsWith(QLatin1String("menos")))
        n = QStringLiteral("Menos") + n.mid(5);
    else if (n.startsWith(QLatin1String("mais")))
        n = QStringLiteral("Mais") + n.mid(4);
    return QStringLiteral("Coeficiente") + n;
}
QString TextoDias(int d)
{
    // Zero has no sign. Other values are two digits wide and signed: −15 gives "(-15 Dias):" and 5
    // gives "(+05 Dias):".
    if (d == 0)
        return QStringLiteral("( 00 Dias):");
    const QString n = QStringLiteral("%1").arg(std::abs(d), 2, 10, QLatin1Char('0'));
    return QStringLiteral("(%1%2 Dias):").arg(d < 0 ? QLatin1Char('-') : QLatin1Char('+')).arg(n);
}
} // namespace

namespace {
TDefCampo ValorFinanciamento(const char* rotulo, const char* nome)
{
    // Every amount field is numeric with two decimals and starts at zero.
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Numerico(2).Zerado();
}
// The page's fields in the order they are made: the finance company and the
// plan, (the payment form), the amounts, and the instalment sum in its box.
const TItemPagina kFinanciadora[] = {
    {TDefCampo(QStringLiteral("Financeira"), QStringLiteral("CodFinanc")).Tamanho(2), {0, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraFinanc"), {}, {}), {0, 2, 1, 3}},
    {TDefCampo(QStringLiteral("Plano"), QStringLiteral("CodPlano")).Tamanho(4), {2, 0}},
};
// These are declared on the same TDeclaraPagina as kFinanciadora, and their rows carry on below
// it. Row 1 is left for rgFormaPgto.
const TItemPagina kValoresFinanciamento[] = {
    {ValorFinanciamento("Tac", "Tac").SoLeitura(), {2, 2}},
    {ValorFinanciamento("Tac Loja", "TacLoja").SoLeitura(), {2, 4}},
    {TDefCaixa(QStringLiteral("Seguro"), QStringLiteral("ChSeguro")), {3, 0}},
    {ValorFinanciamento("", "VlrSeguro"), {3, 1}},
    {ValorFinanciamento("Valor a Financiar", "VlrFinanciar"), {3, 2}},
    {ValorFinanciamento("Total Financiado", "TotalFinanc").SoLeitura(), {3, 4}},
    {ValorFinanciamento("Retenção", "Retencao"), {4, 0}},
};
// Reads as: entry + instalments × instalment amount = total.
const TItemPagina kMensalidade[] = {
    {TDefCampo(QString(), QStringLiteral("EntradaF")).SoLeitura()},
    {TDefRotulo(QString(), QStringLiteral("+"))},
    {TDefCampo(QString(), QStringLiteral("NumParc")).SoLeitura()},
    {TDefRotulo(QString(), QStringLiteral("x"))},
    {ValorFinanciamento("", "Mensalidade").SoLeitura()},
    {TDefRotulo(QString(), QStringLiteral("="))},
    {ValorFinanciamento("", "TotalParc").SoLeitura()},
};
// OK and Cancelar at the page's right.
const TItemPagina kBotoesFinanciamento[] = {
    {TDefBotao(QStringLiteral("OK"), QStringLiteral("btOkFinanc")), {0, 1}},
    {TDefBotao(QStringLiteral("Cancelar"), QStringLiteral("btCancelFinanc")), {0, 2}},
};
} // namespace

void TFPDVEnc::MontaFinanciamento()
{
    auto* raiz = new QVBoxLayout(TabFinanciamento);
    auto* campos = new QWidget(TabFinanciamento);
    raiz->addWidget(campos);
    TDeclaraPagina p(campos);
    ATRIBUI_DECLARADOS(p.Declara(kFinanciadora), CodFinanc, MostraFinanc, CodPlano);
    rgFormaPgto = CriaGrupoRadio(QStringLiteral("rgFormaPgto"), QStringLiteral("Forma de Pagamento"),
                                 {QStringLiteral("Carnet"), QStringLiteral("Cheque"), QStringLiteral("Cartao")}, campos,
                                 m_grupoFormaFinanc);
    // Carnet starts checked, so checkedId and checkedButton always have a button. CodFinancExit2
    // calls setFocus on checkedButton without checking it first.
    m_grupoFormaFinanc->button(0)->setChecked(true);
    p.Em(rgFormaPgto, {1, 0, 1, 5});
    ATRIBUI_DECLARADOS(p.Declara(kValoresFinanciamento), Tac, TacLoja, ChSeguro, VlrSeguro, VlrFinanciar, TotalFinanc,
                      Retencao);
    // The insurance amount can be edited only while ChSeguro is checked; the toggled handler below
    // keeps the two in step.
    VlrSeguro->setEnabled(false);
    ATRIBUI_DECLARADOS(p.Grupo(QStringLiteral("Mensalidade"), QString(), {5, 0, 1, 6}).Declara(kMensalidade), EntradaF,
                      NumParc, Mensalidade, TotalParc);
    EntradaF->setText(QStringLiteral("0"));
    NumParc->setText(QStringLiteral("0"));

    // The coefficient table on three tabs; one choice across the three.
    PageCoeficientes = new QTabWidget(TabFinanciamento);
    PageCoeficientes->setObjectName(QStringLiteral("PageCoeficientes"));
    raiz->addWidget(PageCoeficientes);
    // A single group across all three tabs makes the radios exclusive across tabs. Each button's
    // id is its index into the coefficient columns.
    m_grupoCoeficientes = new QButtonGroup(this);
    struct Aba {
        const char *nome, *titulo, *grupo;
        int de, ate;
    };
    // Steps of 5 days give 12 buttons on the first tab (ids 0–11), 12 on the second (ids 12–23)
    // and 10 on the third (ids 24–33). PSelecionaCoeficientePadrao's bounds and
    // BtFinanciamentoClick's choice of tab depend on this split.
    const Aba abas[] = {{"TabCoeficienteX", "De (-15) a (+40)", "rgCoeficientesX", -15, 40},
                        {"TabCoeficienteY", "De (+45) a (+100)", "rgCoeficientesY", 45, 100},
                        {"TabCoeficienteZ", "De (+105) a (+150)", "rgCoeficientesZ", 105, 150}};
    const QStringList& colunas = FColunasCoeficientes();
    for (const Aba& a : abas) {
        auto* w = new QWidget(PageCoeficientes);
        w->setObjectName(QString::fromLatin1(a.nome));
        PageCoeficientes->addTab(w, QString::fromUtf8(a.titulo));
        TDeclaraPagina grupo = TDeclaraPagina::Parte(w).Grupo(
            QStringLiteral("Coeficientes  usados para cálculo do financiamento"), QString::fromLatin1(a.grupo), {0, 0});
        // Each coefficient's choice with the coefficient beside it, six a column.
        int i = 0;
        for (int d = a.de; d <= a.ate; d += 5, ++i) {
            // The day count maps to a column index: −15 gives 0, 0 gives 3 (the button
            // PLimpaFinanciamento checks), and 150 gives 33.
            const int indice = (d + 15) / 5;
            auto* radio = new QRadioButton(TextoDias(d), grupo.pagina);
            radio->setObjectName(QStringLiteral("rb") + NomeEdit(colunas[indice]));
            m_grupoCoeficientes->addButton(radio, indice);
            // Six rows per column pair. For example, i = 7 lands in row 1, with the radio in
            // column 2 and its edit in column 3.
            grupo.Em(radio, {i % 6, (i / 6) * 2});
            // Edits are appended in column-index order, so m_editsCoeficientes[i] belongs to
            // colunas[i] when AdicionaCoeficientes fills them.
            m_editsCoeficientes << grupo.Campo(TDefCampo(QString(), NomeEdit(colunas[indice])).SoLeitura(),
                                               {i % 6, (i / 6) * 2 + 1});
            m_editsCoeficientes.last()->setText(QStringLiteral("0"));
        }
    }

    TDeclaraPagina botoes = TDeclaraPagina::Parte(TabFinanciamento);
    // The stretch in column 0 pushes the two buttons to the right.
    botoes.grade->setColumnStretch(0, 1);
    ATRIBUI_DECLARADOS(botoes.Declara(kBotoesFinanciamento), btOkFinanc, btCancelFinanc);

    connect(m_grupoCoeficientes, &QButtonGroup::idClicked, this, [this] {
        // The retention is computed first because the instalment is computed from it.
        PCalculaRetencao();
        PCalculaVlrFinanc();
    });
    connect(m_grupoFormaFinanc, &QButtonGroup::idClicked, this, [this] {
        // The payment form is part of the plan's key, so the plan is read again. Without a plan
        // code, nothing is read.
        if (!CodPlano->text().trimmed().isEmpty() && AdicionaCoeficientes())
            PCalculaVlrFinanc();
    });
    connect(ChSeguro, &QCheckBox::toggled, this, [this](bool marcado) {
        VlrSeguro->setEnabled(marcado);
        // Unchecking zeroes the insurance and recomputes the totals, so a hidden amount cannot
        // stay in TotalFinanc.
        if (!marcado) {
            VlrSeguro->SetValor(0);
            VlrFinanciarChange();
        }
    });
    for (TEditNumerico* e : {VlrSeguro, VlrFinanciar})
        connect(e, &QLineEdit::textEdited, this, [this] { VlrFinanciarChange(); });
    connect(CodFinanc, &QLineEdit::textEdited, this, [this] {
        // Typing a code selects the matching finance company, or none when there is no match.
        const int i = MostraFinanc->findData(CodFinanc->text().trimmed());
        MostraFinanc->setCurrentIndex(i);
    });
    connect(MostraFinanc, &QComboBox::activated, this, [this] {
        CodFinanc->setText(MostraFinanc->currentData().toString());
        // A choice from the list is checked as a normal leave (not as OK), so focus moves on to
        // the payment form.
        CodFinancExit2(false);
    });
}

void TFPDVEnc::PLimpaFinanciamento()
{
    CodFinanc->clear();
    MostraFinanc->setCurrentIndex(-1);
    CodPlano->clear();
    for (TEditNumerico* e : {VlrFinanciar, VlrSeguro, Tac, TacLoja, Mensalidade, TotalParc, TotalFinanc, Retencao})
        e->SetValor(0);
    ChSeguro->setChecked(false);
    EntradaF->setText(QStringLiteral("0"));
    NumParc->setText(QStringLiteral("0"));
    m_grupoFormaFinanc->button(0)->setChecked(true);
    // Button 3 is the coefficient for zero days.
    m_grupoCoeficientes->button(3)->setChecked(true); // "( 00 Dias):"
    PageCoeficientes->setCurrentIndex(0);
    for (QLineEdit* e : m_editsCoeficientes)
        e->setText(QStringLiteral("0"));
    // The plan that was read is replaced by a default-constructed one.
    m_planoFinanc = TPlanoFinanc();
}

void TFPDVEnc::BtFinanciamentoClick()
{
    if (ArredondaCasas(2, m_totais.ValorPago) >= ArredondaCasas(2, m_totais.TotalVenda)) {
        MsgAviso(QStringLiteral("Valor pago maior ou igual ao total da venda!"));
        return;
    }
    PLimpaFinanciamento();
    // The finance company list is reloaded each time the page opens.
    MostraFinanc->clear();
    for (const auto& [codigo, descricao] :
         TDadosFechamentoFinanciamento(m_tela->ConexaoVenda(), LoginContext().CodEmpresa).FFinanceiras())
        MostraFinanc->addItem(descricao, codigo);
    MostraFinanc->setCurrentIndex(-1);
    // The cashier can type the retention only when the PDV parameter is "S".
    Retencao->setEnabled(m_par->Pdv(QStringLiteral("ALTERATAXARETENCAO")) == QLatin1String("S"));
    const TDadosFinanc& d = m_estado.DadosFinanc;
    // The page filled back shows the retention confirmed, not one computed again.
    const QScopedValueRollback<bool> mantem(m_mantemRetencao, m_estado.FinanciamentoInformado && d.RetencaoDigitada);
    if (m_estado.FinanciamentoInformado) {
        CodFinanc->setText(d.CodFinanceira);
        MostraFinanc->setCurrentIndex(MostraFinanc->findData(d.CodFinanceira));
        CodPlano->setText(d.CodPlano);
        // qBound makes sure a stored form outside 0–2 still lands on an existing button.
        m_grupoFormaFinanc->button(qBound(0, d.FormaPgto, 2))->setChecked(true);
        VlrFinanciar->SetValor(d.VlrFinanciar);
        ChSeguro->setChecked(d.VlrSeguro != 0);
        VlrSeguro->SetValor(d.VlrSeguro);
        Retencao->SetValor(d.Retencao);
        const int indice = FColunasCoeficientes().indexOf(d.Coeficiente);
        if (indice >= 0) {
            m_grupoCoeficientes->button(indice)->setChecked(true);
            // Twelve coefficients per tab for the first two tabs. For example, index 20 opens the
            // second tab.
            PageCoeficientes->setCurrentIndex(indice < 12 ? 0 : indice < 24 ? 1 : 2);
        }
        // The plan is read only when a plan code was stored and the finance company is still
        // valid.
        if (!d.CodPlano.trimmed().isEmpty() && CodFinancExit2(false) && AdicionaCoeficientes())
            PCalculaVlrFinanc();
    } else {
        // A new financing proposes what is still owed. For example, TotalVenda 95 and ValorPago 40
        // give 55.
        VlrFinanciar->SetValor(ArredondaCasas(2, m_totais.TotalVenda - m_totais.ValorPago));
    }
    VlrFinanciarChange();
    MostraPagina(TabFinanciamento);
    CodFinanc->setFocus();
}

bool TFPDVEnc::CodFinancExit2(bool peloOk)
{
    const QString digitado = CodFinanc->text().trimmed();
    if (digitado.isEmpty()) {
        if (!peloOk)
            return true;
        MsgAviso(QStringLiteral("Código da financeira não pode ficar em branco!"));
        CodFinanc->setFocus();
        return false;
    }
    // For example, "7" becomes "07". FLeFinanceira fills m_financeira, which BtOkFinancClick later
    // copies into the stored financing.
    const QString codigo = digitado.rightJustified(2, QLatin1Char('0'));
    CodFinanc->setText(codigo);
    if (!TDadosFechamentoFinanciamento(m_tela->ConexaoVenda(), LoginContext().CodEmpresa)
             .FLeFinanceira(codigo, m_financeira)) {
        MsgAviso(QStringLiteral("Código de financeira não cadastrado!"));
        CodFinanc->clear();
        MostraFinanc->setCurrentIndex(-1);
        CodFinanc->setFocus();
        return false;
    }
    MostraFinanc->setCurrentIndex(MostraFinanc->findData(codigo));
    if (!peloOk)
        m_grupoFormaFinanc->checkedButton()->setFocus();
    return true;
}

bool TFPDVEnc::AdicionaCoeficientes()
{
    const QString plano = CodPlano->text().trimmed();
    // For example, plan "12" becomes "0012". A blank plan is left blank.
    if (!plano.isEmpty())
        CodPlano->setText(plano.rightJustified(4, QLatin1Char('0')));
    // The plan is looked up by finance company, payment form code and plan code.
    m_planoFinanc = TPlanoFinanc::FLe(m_tela->ConexaoVenda(), CodFinanc->text().trimmed(),
                                      FCodFormaPgtoFinanc(m_grupoFormaFinanc->checkedId()), CodPlano->text().trimmed());
    if (!m_planoFinanc.Encontrado) {
        // No message is shown when the last key was Escape.
        if (m_estado.UltimaTecla != Qt::Key_Escape) {
            MsgAviso(QStringLiteral("Plano não cadastrado para essa financeira."));
            CodPlano->setFocus();
        }
        return false;
    }
    const QStringList& colunas = FColunasCoeficientes();
    for (int i = 0; i < colunas.size(); ++i)
        m_editsCoeficientes[i]->setText(Coef(m_planoFinanc.Coeficiente(colunas[i])));
    Tac->SetValor(m_planoFinanc.Tac);
    TacLoja->SetValor(m_planoFinanc.TacLoja);
    // For example, a financed value of 1000, Tac 20, TacLoja 10 and no insurance give 1030.
    TotalFinanc->SetValor(VlrFinanciar->Valor() + Tac->Valor() + TacLoja->Valor() + VlrSeguro->Valor());
    PCalculaRetencao();
    return true;
}

// Leaving the coefficient table with Enter while the tab in view has no
// coefficient chosen: its first one is chosen (and the instalment
// recomputed) and the cursor stays on it. False when there was a choice.
bool TFPDVEnc::PSelecionaCoeficientePadrao()
{
    // The first id of each tab, plus the total count at the end. For example, on tab 1 with id 5
    // checked, 5 is not in [12, 24), so button 12 is chosen.
    static const int inicio[] = {0, 12, 24, 34};
    // qBound keeps a current index of −1 inside the bounds of inicio.
    const int aba = qBound(0, PageCoeficientes->currentIndex(), 2);
    const int id = m_grupoCoeficientes->checkedId();
    if (id >= inicio[aba] && id < inicio[aba + 1])
        return false;
    QAbstractButton* primeiro = m_grupoCoeficientes->button(inicio[aba]);
    primeiro->setChecked(true);
    PCalculaRetencao();
    PCalculaVlrFinanc();
    primeiro->setFocus(Qt::OtherFocusReason);
    return true;
}

QString TFPDVEnc::FColunaCoeficiente() const
{
    const int id = m_grupoCoeficientes->checkedId();
    // −1 means no coefficient is chosen, and an empty column name is returned.
    return id >= 0 ? FColunasCoeficientes().at(id) : QString();
}

bool TFPDVEnc::FRetencaoAlemMaximo() const
{
    return m_par->Pdv(QStringLiteral("RETENCAOLIMITEALEMMAXIMO")) == QLatin1String("S");
}

void TFPDVEnc::PCalculaRetencao()
{
    // No retention is computed without a plan, or while a typed or stored retention must be kept.
    if (!m_planoFinanc.Encontrado || m_mantemRetencao)
        return;
    Retencao->SetValor(FRetencaoFinanc(m_planoFinanc, m_planoFinanc.Coeficiente(FColunaCoeficiente()),
                                       VlrFinanciar->Valor(), FRetencaoAlemMaximo()));
}

void TFPDVEnc::PCalculaVlrFinanc()
{
    TotalFinanc->SetValor(VlrFinanciar->Valor() + Tac->Valor() + TacLoja->Valor() + VlrSeguro->Valor());
    if (!m_planoFinanc.Encontrado)
        return;
    const bool alemMaximo = FRetencaoAlemMaximo();
    // With this parameter set, the retention is computed again before every instalment.
    if (alemMaximo)
        PCalculaRetencao();
    const double c = m_planoFinanc.Coeficiente(FColunaCoeficiente());
    const double parcela =
        FValorMensalidadeFinanc(m_planoFinanc, c, VlrFinanciar->Valor(), VlrSeguro->Valor(), Retencao->Valor(), alemMaximo);
    // The entry counts as one of the plan's instalments. For example, 10 instalments with an entry
    // show as 1 + 9.
    const int entrada = m_planoFinanc.Entrada ? 1 : 0;
    EntradaF->setText(QString::number(entrada));
    NumParc->setText(QString::number(m_planoFinanc.NumParc - entrada));
    m_estado.NumParcPlano = m_planoFinanc.NumParc;
    m_estado.ValorParcela = parcela;
    Mensalidade->SetValor(ArredondaCasas(2, parcela));
    // The total uses the rounded instalment times every instalment. For example, 10 × 103.00 gives
    // 1030.00.
    TotalParc->SetValor(m_planoFinanc.NumParc * Mensalidade->Valor());
}

void TFPDVEnc::VlrFinanciarChange()
{
    TotalFinanc->SetValor(VlrFinanciar->Valor() + Tac->Valor() + TacLoja->Valor() + VlrSeguro->Valor());
    // Without a plan, only the total financed is updated.
    if (m_planoFinanc.Encontrado && !CodPlano->text().trimmed().isEmpty()) {
        PCalculaRetencao();
        PCalculaVlrFinanc();
    }
}

bool TFPDVEnc::VlrFinanciarExit2()
{
    double v = VlrFinanciar->Valor();
    const QString aviso = m_totais.FConfereValorFinanciar(v);
    if (aviso.isEmpty())
        return true;
    MsgAviso(aviso);
    // v is written back as the check left it, and the totals are recomputed from it.
    VlrFinanciar->SetValor(v);
    VlrFinanciarChange();
    VlrFinanciar->setFocus();
    return false;
}

bool TFPDVEnc::VlrSeguroExit2()
{
    // Zero is accepted; only a negative amount is refused and reset to zero.
    if (VlrSeguro->Valor() >= 0)
        return true;
    MsgInformacao(QStringLiteral("O valor do seguro não pode ser negativo. Informe um valor válido!"));
    VlrSeguro->SetValor(0);
    VlrFinanciarChange();
    VlrSeguro->setFocus();
    return false;
}

void TFPDVEnc::BtOkFinancClick()
{
    // The value is rounded first, so 0.004 counts as zero and is refused.
    if (ArredondaCasas(2, VlrFinanciar->Valor()) <= 0) {
        MsgAviso(QStringLiteral("Valor a financiar não pode ser menor ou igual a 0"));
        VlrFinanciar->SetValor(0);
        VlrFinanciar->setFocus();
        return;
    }
    // A retention the cashier may type is confirmed as typed: the checks
    // below read the plan again and would put the computed one back.
    const QScopedValueRollback<bool> mantem(m_mantemRetencao, Retencao->isEnabled());
    // The amount paid without the financing confirmed before.
    const double anterior = m_estado.FinanciamentoInformado ? m_estado.DadosFinanc.VlrFinanciar : 0;
    // The checks compare against what is owed without the financing confirmed earlier. For
    // example, an earlier 500 with ValorPago 900 is checked against 400, and 900 is restored right
    // after.
    m_totais.ValorPago -= anterior;
    m_totais.RecalculaRestante();
    const bool ok = CodFinancExit2(true) && AdicionaCoeficientes() && VlrFinanciarExit2();
    // ValorPago is restored whether or not the checks passed.
    m_totais.ValorPago += anterior;
    m_totais.RecalculaRestante();
    if (!ok)
        return;
    // The instalment is recomputed from the final values before they are stored.
    PCalculaVlrFinanc();
    m_estado.FinanciamentoInformado = true;
    PageEnc->setTabVisible(PageEnc->indexOf(TabFinanciamento), false);
    // The new financing replaces the earlier one. For example, 900 + 600 − 500 = 1000.
    m_totais.ValorPago += VlrFinanciar->Valor() - anterior;
    m_totais.RecalculaRestante();
    // The finance company's settings with the plan's entry and the page's values.
    TDadosFinanc& d = m_estado.DadosFinanc;
    // The record starts from what FLeFinanceira read during this click; the fields below then
    // overwrite it.
    d = m_financeira;
    d.Entrada = m_planoFinanc.Entrada;
    d.CodFinanceira = CodFinanc->text().trimmed();
    d.CodPlano = CodPlano->text().trimmed();
    // This is the displayed count, which excludes the entry.
    d.NumParc = NumParc->text().toInt();
    d.FormaPgto = m_grupoFormaFinanc->checkedId();
    d.VlrFinanciar = VlrFinanciar->Valor();
    d.Tac = Tac->Valor();
    d.TacLoja = TacLoja->Valor();
    d.VlrSeguro = VlrSeguro->Valor();
    d.Retencao = Retencao->Valor();
    d.Mensalidade = Mensalidade->Valor();
    d.Coeficiente = FColunaCoeficiente();
    d.RetencaoDigitada = Retencao->isEnabled();
    PValorTroco();
    VoltaEncerra();
}

void TFPDVEnc::BtCancelFinancClick()
{
    // Only the field is zeroed. A financing confirmed earlier stays in m_estado and in ValorPago.
    VlrFinanciar->SetValor(0);
    PageEnc->setTabVisible(PageEnc->indexOf(TabFinanciamento), false);
    VoltaEncerra();
}

bool TFPDVEnc::FCarregaFinancOrcamento()
{
    TDadosFinanc d;
    // Returns false when the quote has no financing. On success, the financing counts as informed,
    // so BtFinanciamentoClick refills the page from it.
    if (!TDadosFechamentoFinanciamento(m_tela->ConexaoVenda(), LoginContext().CodEmpresa)
             .FFinanciamentoOrcamento(m_dados.EmpresaOrcamento, m_dados.CodOrcamento, m_dados.TotalOrcamento, d))
        return false;
    m_estado.DadosFinanc = d;
    m_estado.FinanciamentoInformado = true;
    // The writers work with the plan's instalment count and the quote's
    // instalment, not with whatever the page computed last.
    m_estado.NumParcPlano = d.NumParc;
    m_estado.ValorParcela = d.Mensalidade;
    VlrFinanciar->SetValor(m_dados.TotalOrcamento);
    // The quote's total counts as paid, and the amount still owed is recomputed.
    m_totais.ValorPago += m_dados.TotalOrcamento;
    m_totais.RecalculaRestante();
    return true;
}
