// The point-of-sale configuration's fields: the lookups beside the codes,
// the checks when a field is left with Enter, the keys, and the rules that
// answer a click on a setting.
#include "sales/items/configpdv/CoPDVNF.h"
#include "sales/items/configpdv/CoPDVNFComum.h"
#include "core/Encerramento.h"
#include "core/ui/ListaSuspensa.h"
#include "sales/items/balanca/Balanca.h"
#include "sales/items/configpdv/ConsultasConfigPdv.h"
#include "sales/items/configpdv/SenhaLParam.h"
#include "sales/items/configpdv/TeclasConfigPdv.h"
#include "sales/items/configpdv/TravasConfigPdv.h"
#include "sales/items/configpdv/ValoresConfigPdv.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/PastaPrograma.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/Componentes.h"
#include "core/ui/GrupoRadio.h"
#include <cmath>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QResizeEvent>
#include <QStyle>
#include <QTableWidget>
#include <QListWidgetItem>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

// ---- Lookups beside the codes and the checks on Enter ----------------------

namespace {

// Pairs a code field's catalogue name with the object name its lookup combo gets. CriaLookups
// records the pair in m_lookupDoCampo, and SaidaComEnter uses that map to send a lookup's Enter to
// the field's check.
struct TDefLookup {
    const char* campo;
    const char* lookup;
};

// CriaLookups skips any entry whose field is not a QLineEdit in the catalogue. No combo is then
// registered, so CarregaLookups skips the same entry.
const TDefLookup Lookups[] = {
    {"TpOpPad", "MostraOperacao"},         {"TpLanDep", "MostraTpLanDeposito"},
    {"TpDocPDVN", "MostraTpDocPDVN"},      {"TpDocPdvCart", "MostraTpDocPdvCart"},
    {"CtaCxaVdVista", "MostraContaCxa"},   {"CtaCxaVdPre", "MostraContaCxa2"},
    {"CartCartao", "MostraCartCartao"},    {"TpOpTroca", "MostraTroca"},
    {"meContaCxaDev", "dblcbContaCxaDev"},
};

// A lookup that tells when its list drops down (by the mouse or the keys).
class TCaixaLookup : public QComboBox
{
public:
    // Runs before the base class opens the popup, so anything it selects is already current when
    // the list appears. An empty function leaves plain QComboBox behaviour.
    std::function<void()> AoDescer;
    void showPopup() override
    {
        if (AoDescer)
            AoDescer();
        QComboBox::showPopup();
    }
};

// Lookups whose empty code takes the first row as the list drops down.
bool PreencheAoDescer(const QString& campo)
{
    // Only these three fields get the fill-on-drop behaviour and the move-on-after-closing hook in
    // CriaLookups. The other lookups just open.
    return campo == QLatin1String("TpOpPad") || campo == QLatin1String("TpOpTroca") ||
           campo == QLatin1String("TpLanDep");
}

// The key an edit's text stands for in its lookup.
QString ChaveDoCampo(const QString& campo, const QString& texto)
{
    // The text is trimmed before any other rule. For the cash accounts and meContaCxaDev the dots
    // are then removed, so "1.01.002" looks up the key "101002". Other fields, apart from
    // CartCartao, are matched as typed.
    QString t = texto.trimmed();
    if (campo == QLatin1String("CartCartao"))
        return ZeroEsquerda3(t).toUpper();
    if (campo.startsWith(QLatin1String("CtaCxa")) || campo == QLatin1String("meContaCxaDev"))
        return t.remove(QLatin1Char('.'));
    return t;
}

// The catalogue control, or the group box a focused radio button sits in.
QString NomeDoControle(QWidget* w)
{
    // Walks from w up through its parents, w included, and returns the name of the first
    // TGrupoRadio found. A radio button therefore reports its group's catalogue name. With no such
    // ancestor it returns w's own name, and a null w gives an empty string.
    for (QWidget* pCoPDVNF = w; pCoPDVNF; pCoPDVNF = pCoPDVNF->parentWidget())
        if (qobject_cast<TGrupoRadio*>(pCoPDVNF))
            return pCoPDVNF->objectName();
    return w ? w->objectName() : QString();
}

} // namespace

// Fills m_lookups and m_lookupDoCampo, which CarregaLookups only reads. Loading lookups before
// this runs does nothing.
void TFCoPDVNF::CriaLookups()
{
    for (const TDefLookup& d : Lookups) {
        const QString campo = QString::fromLatin1(d.campo), nome = QString::fromLatin1(d.lookup);
        auto* e = qobject_cast<QLineEdit*>(Controle(campo));
        if (!e)
            continue;
        auto* c = new TCaixaLookup;
        c->setObjectName(nome);
        if (PreencheAoDescer(campo))
            c->AoDescer = [c, e] {
                if (e->text().trimmed().isEmpty() && c->count() > 0) {
                    c->setCurrentIndex(0);
                    e->setText(c->itemData(0).toString());
                }
            };
        c->setMinimumContentsLength(25);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The combo goes into the same grid row as the edit, one column to its right. It is placed
        // only when the edit's parent lays out with a QGridLayout.
        if (auto* g = qobject_cast<QGridLayout*>(e->parentWidget() ? e->parentWidget()->layout() : nullptr)) {
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            g->getItemPosition(g->indexOf(e), &linha, &coluna, &linhas, &colunas);
            g->addWidget(c, linha, coluna + 1);
        }
        // Enter from the code goes to its lookup.
        QWidget::setTabOrder(e, c);
        m_lookups.insert(nome, c);
        m_lookupDoCampo.insert(campo, nome);
        // The edit moves the lookup; a choice in the lookup fills the edit.
        connect(e, &QLineEdit::textChanged, c, [c, campo](const QString& t) {
            // findData gives -1 when no row carries the key, so typing an unknown code clears the
            // lookup's selection instead of keeping the old row.
            c->setCurrentIndex(c->findData(ChaveDoCampo(campo, t)));
        });
        // QComboBox::activated is emitted only for a user's choice, not for setCurrentIndex. The
        // textChanged handler above therefore does not bounce back into this one.
        connect(c, &QComboBox::activated, e, [c, e](int i) {
            if (i >= 0)
                e->setText(c->itemData(i).toString());
        });
        // Closing the list of operations, exchange operations or deposit
        // types (opened with the mouse) moves on, unless closed with Enter or
        // Escape.
        if (PreencheAoDescer(campo))
            AoFecharListaPropria(c, [this] { focusNextChild(); });
    }
    // The masks take only the mask characters.
    for (const char* m : {"MascQuant", "MascPreco"})
        if (auto* e = qobject_cast<QLineEdit*>(Controle(QString::fromLatin1(m))))
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[#.09]*")), e));
}

// Rebuilds every registered lookup from the database. Each row's text is the description and its
// data is the code, which is what the edit holds.
void TFCoPDVNF::CarregaLookups()
{
    for (const TDefLookup& d : Lookups) {
        QComboBox* c = m_lookups.value(QString::fromLatin1(d.lookup));
        auto* e = qobject_cast<QLineEdit*>(Controle(QString::fromLatin1(d.campo)));
        if (!c || !e)
            continue;
        // Clearing first keeps a repeated load from duplicating rows.
        c->clear();
        try {
            for (const auto& [codigo, descricao] : TConsultasConfigPdv(m_conexao).FItensLookup(QString::fromLatin1(d.campo)))
                c->addItem(descricao, codigo);
        } catch (const std::exception&) {
            // A table this database lacks leaves its lookup empty.
        }
        // After filling, the selection follows the edit's current text, keyed by the edit's object
        // name.
        c->setCurrentIndex(c->findData(ChaveDoCampo(e->objectName(), e->text())));
        // Visibility and enabled state are copied from the edit at this moment only. Later changes
        // to the edit are not followed by its lookup.
        c->setVisible(!e->isHidden());
        c->setEnabled(e->isEnabled());
    }
}

// An empty deposit type is accepted. Otherwise the text is rewritten through ZeroEsquerda3 before
// the query, so the edit holds the same form that was checked.
bool TFCoPDVNF::TpLanDepExit2()
{
    auto* e = qobject_cast<QLineEdit*>(Controle(QStringLiteral("TpLanDep")));
    if (e->text().trimmed().isEmpty())
        return true;
    e->setText(ZeroEsquerda3(e->text()));
    if (TConsultasConfigPdv(m_conexao).FTipoLancamentoCadastrado(e->text()))
        return true;
    return FRecusa(PgGerais, e, QStringLiteral("Operação não cadastrada ou inválida!"));
}

// A disabled field passes. The text is upper-cased before any test.
bool TFCoPDVNF::TpDocExit2(const QString& controle)
{
    auto* e = qobject_cast<QLineEdit*>(Controle(controle));
    if (!e->isEnabled())
        return true;
    e->setText(e->text().toUpper());
    QComboBox* c = m_lookups.value(m_lookupDoCampo.value(controle));
    // An empty code left from its own lookup passes. Left from the edit it is refused with limpa
    // false, so the edit keeps its text. An unknown code is refused with limpa left at its
    // default, true.
    if (e->text().trimmed().isEmpty()) {
        if (c && c->hasFocus())
            return true;
        return FRecusa(PgPagamento, e, QStringLiteral("Tipo de documento para PDV não pode ficar em branco!"), false);
    }
    if (TConsultasConfigPdv(m_conexao).FTipoDocumentoCadastrado(e->text().trimmed()))
        return true;
    return FRecusa(PgPagamento, e, QStringLiteral("Tipo de documento para PDV não encontrado!"));
}

bool TFCoPDVNF::CartCartaoExit2()
{
    auto* cart = qobject_cast<QLineEdit*>(Controle(QStringLiteral("CartCartao")));
    // Nothing is checked while the field is hidden within the form, disabled or empty.
    if (!cart->isVisibleTo(this) || !cart->isEnabled() || cart->text().trimmed().isEmpty())
        return true;
    cart->setText(ZeroEsquerda3(cart->text()).toUpper());
    if (TConsultasConfigPdv(m_conexao).FCarteiraCadastrada(cart->text()))
        return true;
    return FRecusa(PgPagamento, cart, QStringLiteral("Tipo de carteira não cadastrado!"));
}

bool TFCoPDVNF::TpOpTrocaExit2()
{
    auto* tp = qobject_cast<QLineEdit*>(Controle(QStringLiteral("TpOpTroca")));
    if (tp->text().trimmed().isEmpty())
        return true;
    tp->setText(ZeroEsquerda3(tp->text()));
    // The rule lives in FErroOperacaoTrocaCfg, applied to what the query returns for the padded
    // code. An empty message means the operation is accepted and any text is the refusal shown on
    // PgTroca.
    const QString erro = FErroOperacaoTrocaCfg(TConsultasConfigPdv(m_conexao).FTipoOperacaoDevolucao(tp->text()));
    if (erro.isEmpty())
        return true;
    return FRecusa(PgTroca, tp, erro);
}

// The check of each field left with Enter, by its name; the cash accounts
// are checked when their edit is left, not their lookup.
const TFCoPDVNF::TSaidaCampo TFCoPDVNF::kSaidas[] = {
    {"TpOpPad", false, [](TFCoPDVNF& t, const QString&) { return t.CodOperExit2(); }},
    {"TpLanDep", false, [](TFCoPDVNF& t, const QString&) { return t.TpLanDepExit2(); }},
    {"TpDocPDVN", false, [](TFCoPDVNF& t, const QString& n) { return t.TpDocExit2(n); }},
    {"TpDocPdvCart", false, [](TFCoPDVNF& t, const QString& n) { return t.TpDocExit2(n); }},
    {"CartCartao", false, [](TFCoPDVNF& t, const QString&) { return t.CartCartaoExit2(); }},
    {"TpOpTroca", false, [](TFCoPDVNF& t, const QString&) { return t.TpOpTrocaExit2(); }},
    {"CtaCxaVdVista", true, [](TFCoPDVNF& t, const QString& n) { return t.FContaCaixaVenda(n); }},
    {"CtaCxaVdPre", true, [](TFCoPDVNF& t, const QString& n) { return t.FContaCaixaVenda(n); }},
    {"meContaCxaDev", true,
     [](TFCoPDVNF& t, const QString& n) {
         // The change account is checked with "D" on PgTroca. The two sales cash accounts are
         // checked with "C" on PgPagamento through FContaCaixaVenda.
         return t.FContaCaixa(n, QStringLiteral("D"),
                              QStringLiteral("Conta caixa para lançamento de troco não cadastrada ou inválida!"), PgTroca);
     }},
    {"rgCxaCheque", false, [](TFCoPDVNF& t, const QString&) { return t.rgCxaChequeExit2(); }},
    {"MostraContaCtChe", false, [](TFCoPDVNF& t, const QString&) { return t.FValidaConta(0); }},
    {"ContaReduChe", false, [](TFCoPDVNF& t, const QString&) { return t.FValidaConta(0); }},
    {"MostraContaCtRec", false, [](TFCoPDVNF& t, const QString&) { return t.FValidaConta(1); }},
    {"ContaReduRec", false, [](TFCoPDVNF& t, const QString&) { return t.FValidaConta(1); }},
    {"Comissao1", false, [](TFCoPDVNF& t, const QString&) { return t.FValidaComissao(1); }},
    {"Comissao2", false, [](TFCoPDVNF& t, const QString&) { return t.FValidaComissao(2); }},
    {"Comissao3", false, [](TFCoPDVNF& t, const QString&) { return t.FValidaComissao(3); }},
};

bool TFCoPDVNF::FContaCaixaVenda(const QString& controle)
{
    return FContaCaixa(controle, QStringLiteral("C"), QStringLiteral("Conta caixa não cadastrada ou inválida!"), PgPagamento);
}

bool TFCoPDVNF::SaidaComEnter(QWidget* controle)
{
    // The name is the catalogue control's, or the radio group's when focus is on one of its
    // buttons.
    QString nome = NomeDoControle(controle);
    // A lookup leaves like its code field.
    for (auto it = m_lookupDoCampo.cbegin(); it != m_lookupDoCampo.cend(); ++it)
        if (it.value() == nome)
            nome = it.key();
    // True when the focused widget is itself a registered lookup. Entries marked soNoCampo are
    // then skipped, so the cash accounts are checked only when their edit is left.
    const bool noLookup = controle && m_lookups.contains(controle->objectName());
    // The first kSaidas entry with the name decides. Names not listed there fall to kPercentuais,
    // and any other control passes.
    for (const TSaidaCampo& s : kSaidas)
        if (nome == QLatin1String(s.nome) && !(s.soNoCampo && noLookup))
            return s.valida(*this, nome);
    for (const auto& [controle, rotulo] : kPercentuais)
        if (nome == QLatin1String(controle))
            return FValidaPercentual(nome, QString::fromUtf8(rotulo));
    return true;
}

// Returns true when the key is consumed. Every action except Padrao, Repassa and SaiComEnter ends
// here by returning true.
bool TFCoPDVNF::TrataTecla(QKeyEvent* evento)
{
    const int k = evento->key();
    // The lookups take the arrows themselves (moving through their rows).
    QWidget* controle = ControleDaTecla();
    auto* caixa = qobject_cast<QComboBox*>(controle);
    // Esc com a lista de uma caixa aberta fecha só a lista; na de operações
    // segue abaixo, esvaziando a operação.
    if (k == Qt::Key_Escape && caixa && ListaSuspensaAberta(caixa)) {
        FechaListaSuspensa(caixa);
        if (caixa->objectName() != QLatin1String("MostraOperacao"))
            return true;
    }
    // Gathers where the key arrived: the key, whether the control is one of the registered
    // lookups, whether its list is open, and whether a list of the form is open. Nomes gets the
    // object names from the control up to, but not including, the form, innermost first.
    TLugarTeclaConfigPdv lugar{k, {}, caixa && m_lookups.contains(caixa->objectName()),
                               caixa && ListaSuspensaAberta(caixa), FListaAberta(this), false};
    for (QWidget* w = controle; w && w != this; w = w->parentWidget())
        lugar.Nomes << w->objectName();
    auto* painel = findChild<QWidget*>(QStringLiteral("PnCodificacao"));
    lugar.Codificacao = painel && painel->isVisible();
    using A = TAcaoTeclaConfigPdv;
    // The choice of action is made entirely by FAcaoTeclaConfigPdv from lugar. Repassa returns
    // false and leaves the key unhandled by this form.
    switch (FAcaoTeclaConfigPdv(lugar)) {
    case A::Padrao: return TFrmBasico::TrataTecla(evento);
    case A::Consome: return true;
    case A::Repassa: return false;
    case A::FechaCodificacao: findChild<QPushButton*>(QStringLiteral("btCodificarCancel"))->click(); return true;
    // Empties the default operation, clears its lookup's selection and sends focus to MascQuant.
    case A::LimpaOperacao:
        qobject_cast<QLineEdit*>(Controle(QStringLiteral("TpOpPad")))->clear();
        if (caixa)
            caixa->setCurrentIndex(-1);
        Controle(QStringLiteral("MascQuant"))->setFocus();
        return true;
    case A::VoltaPrecos: {
        // Back to the current choice of "Preços de produtos"; the list stays.
        auto* precos = qobject_cast<TGrupoRadio*>(Controle(QStringLiteral("AlteraPreco")));
        // The flag is true only while setFocus runs. The radio buttons are named AlteraPreco
        // followed by their index, and an ItemIndex of -1 (no choice) goes to button 0 through
        // qMax.
        m_saindoListaComEsc = true;
        if (auto* b = precos->findChild<QRadioButton*>(QStringLiteral("AlteraPreco%1").arg(qMax(0, precos->ItemIndex()))))
            b->setFocus();
        else
            precos->setFocus();
        m_saindoListaComEsc = false;
        return true;
    }
    case A::FocaOkCodificacao: btCodificarOk->setFocus(); return true;
    case A::SaiComEnter: break;
    }
    // A failed field check consumes Enter, so the base class never moves focus on from a refused
    // field.
    if (!SaidaComEnter(controle))
        return true;
    // The base class handles Enter first. focusWidget below is therefore the control Enter has
    // just reached.
    const bool usada = TFrmBasico::TrataTecla(evento);
    // Arriving by Enter on a lookup whose code is empty takes its first row
    // and drops the list down; the keyboard stays on the lookup, so the next
    // Enter goes on as always.
    if (auto* c = qobject_cast<QComboBox*>(focusWidget()); c && m_lookups.contains(c->objectName()) && c->count() > 0) {
        // key() runs m_lookupDoCampo backwards, from lookup name to code field.
        auto* e = qobject_cast<QLineEdit*>(Controle(m_lookupDoCampo.key(c->objectName())));
        if (e && e->text().trimmed().isEmpty()) {
            c->setCurrentIndex(0);
            e->setText(c->itemData(0).toString());
            // A click in the lists of operations and deposit types moves on.
            if (FLookupSegueAoEscolherCfg(c->objectName()))
                AbreListaSuspensa(c, [this] { focusNextChild(); });
            else
                AbreListaSuspensa(c);
        }
    }
    // The same rule for the two accounting account combos: arriving on one while its reduced
    // account is empty drops its list, and a choice then moves on.
    for (TContasParcela& conta : Contas)
        if (focusWidget() == conta.MostraConta && conta.ContaRedu->text().trimmed().isEmpty())
            AbreListaSuspensa(conta.MostraConta, [this] { focusNextChild(); });
    return usada;
}

bool TFCoPDVNF::FValidaComissao(int tier)
{
    // Tier n is the control Comissao1, Comissao2 or Comissao3.
    auto val = [this](int i) { return qobject_cast<TEditNumerico*>(Controle(QStringLiteral("Comissao%1").arg(i))); };
    TEditNumerico* e = val(tier);
    if (!e->isEnabled())
        return true;
    // All three tier values go to the rule, so a tier can be judged against the others. A refusal
    // on PgComissao keeps the typed value (limpa false).
    const QString erro = FErroComissaoCfg(tier, {val(1)->Valor(), val(2)->Valor(), val(3)->Valor()});
    if (erro.isEmpty())
        return true;
    return FRecusa(PgComissao, e, erro, false);
}

// Rules that answer a user's click (a value set by the load does not run them).
void TFCoPDVNF::LigaTravasDeClique()
{
    auto ck = [this](const char* n) { return qobject_cast<QCheckBox*>(Controle(QString::fromLatin1(n))); };
    auto aoClicar = [this](QCheckBox* c, std::function<void(bool)> f) {
        // QCheckBox::clicked is not emitted by setChecked. Boxes that a rule or the load marks
        // therefore do not set off further rules; the m_carregando guard covers clicks made while
        // loading.
        connect(c, &QCheckBox::clicked, this, [this, f](bool v) {
            if (!m_carregando)
                f(v);
        });
    };
    for (const QString& nome : TTravasConfigPdv::CaixasComClique())
        aoClicar(qobject_cast<QCheckBox*>(Controle(nome)), [this, nome](bool v) { AplicaClique(nome, v); });
    // Only checking the box is tested. By the time clicked fires, the box is already checked, so a
    // refusal must uncheck it again.
    aoClicar(ck("BaixaEstGrvPdv"), [this, ck](bool v) {
        if (!v)
            return;
        const QString operacao = ZeroEsquerda3(Texto(QStringLiteral("TpOpPad")));
        const QString atualiza =
            TConsultasConfigPdv(m_conexao).FAtualizaEstoque(operacao);
        // The flag read for the padded default operation is compared trimmed against N.
        if (atualiza.trimmed() == N) {
            MsgAviso(QStringLiteral("O tipo de operação utilizado no PDV não atualiza estoque,\rportanto não será possível "
                                    "marcar este parâmetro!"));
            ck("BaixaEstGrvPdv")->setChecked(false);
        }
    });
}

void TFCoPDVNF::AplicaClique(const QString& caixa, bool marcado)
{
    // Snapshots every catalogue checkbox's state. Because clicked fires after the toggle, the
    // clicked box is seen with its new value.
    TTravasConfigPdv travas;
    for (QWidget* w : std::as_const(m_controles))
        if (auto* c = qobject_cast<QCheckBox*>(w))
            travas.Marcado.insert(w->objectName(), c->isChecked());
    using T = TPassoCliqueConfigPdv::TTipo;
    // Clica also learns whether the products page is current and whether the clicked box has
    // focus. The steps it returns are applied in order.
    for (const TPassoCliqueConfigPdv& p :
         travas.Clica(caixa, marcado, PageControl1->currentIndex() == PgProdutos, Controle(caixa)->hasFocus())) {
        // A step with no control name gets nullptr. In the switch only Aviso and Informacao do not
        // use w.
        QWidget* w = p.Controle.isEmpty() ? nullptr : Controle(p.Controle);
        switch (p.Tipo) {
        case T::Marca: qobject_cast<QCheckBox*>(w)->setChecked(p.Valor); break;
        case T::Habilita: w->setEnabled(p.Valor); break;
        case T::Foca: w->setFocus(); break;
        case T::Aviso: MsgAviso(p.Texto); break;
        case T::Informacao: MsgInformacao(p.Texto); break;
        }
    }
}
