/*
 * Provides a reusable block of fields that a holding screen embeds and checks field by field:
 * state, city code with a name list, postal code, kind of person, CPF/CNPJ and state registration.
 * The city code and the list stay in step through m_sincronizando, which each change made in code
 * sets so that the signal handlers do not echo back. The list is narrowed to the checked state,
 * and the filter is dropped when its pop-up closes. Refusals are reported through Aviso and
 * Alerta, and focus moves through PedeFoco, which uses the host's Foca callback when one is set.
 * An event filter runs the state check on entering the city fields and the CEP lookup on leaving
 * the postal code.
 */
#include "registers/suppliers/CamposCidade.h"
#include "registers/suppliers/ConfereCamposCidade.h"
#include "registers/suppliers/ConsultasCidades.h"

#include "core/FuncoesDocumento.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/FrmBasico.h"
#include "core/Mensagens.h"
#include "registers/suppliers/CadCid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Qt input masks with '_' as the blank character. The document field switches between these two
// masks according to the kind of person.
const QString kMascaraCpfCamposCidade = QStringLiteral("000.000.000-00;_");
const QString kMascaraCnpjCamposCidade = QStringLiteral("00.000.000/0000-00;_");

// The fields, each label above it: the state and the city code, then
// (after the city list and its button, made apart) the postal code, the
// kind of person, the document and the registration.
TItemPagina CampoCamposCidade(const char* rotulo, const char* nome, int tamanho, TLugar lugar, int largura = 0)
{
    // Every field built through this helper is upper-case.
    return {TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Tamanho(tamanho).Largura(largura).Maiusculas(),
            lugar};
}
const TItemPagina kCidadeCamposCidade[] = {
    CampoCamposCidade("Estado", "Estado", 2, {0, 0}, 40),
    CampoCamposCidade("Cidade", "CodCidade", 5, {0, 1}, 60),
};
// The CNPJ mask is the starting mask of the document field, until a kind of person is chosen.
const TItemPagina kDocumentoCamposCidade[] = {
    {TDefCampo(QStringLiteral("Cep"), QStringLiteral("Cep")).Tamanho(9).Maiusculas().Mascara(QStringLiteral("00000-000;_")),
     {0, 4}},
    CampoCamposCidade("Tp. Pessoa", "TipoPessoa", 1, {2, 0}, 30),
    {TDefCombo(QString(), QStringLiteral("MostraTipoPes"), {QStringLiteral("Física"), QStringLiteral("Jurídica")}, {}),
     {3, 1}},
    {TDefCampo(QStringLiteral("CNPJ/CPF"), QStringLiteral("CGCCPF")).Tamanho(18).Maiusculas().Mascara(kMascaraCnpjCamposCidade),
     {2, 2}},
    CampoCamposCidade("Insc. Estadual", "InscEst", 15, {2, 3, 1, 2}),
};

// The control that has (or, with the window in the background, will have)
// the focus of its window.
bool TemFoco(const QWidget* w)
{
    // Compares with the window's own focus widget rather than QApplication::focusWidget, so the
    // answer holds while the window is inactive.
    return w->window()->focusWidget() == w;
}

} // namespace

void TListaCidades::showPopup()
{
    // Emitted before the pop-up opens, so the handler can reload the cities first.
    Q_EMIT Abrindo();
    QComboBox::showPopup();
}

void TListaCidades::hidePopup()
{
    QComboBox::hidePopup();
    // Emitted after the pop-up has closed.
    Q_EMIT Fechada();
}

// Without a connection given, the connection found by name through FLocalizaConexao is used.
TCamposCidade::TCamposCidade(QWidget* pai, TConexao* conexao)
    : QWidget(pai), m_conexao(conexao ? conexao : FLocalizaConexao(QStringLiteral("RoDuduriv")))
{
    setObjectName(QStringLiteral("CamposCidade"));
    TDeclaraPagina p(this);
    p.rotuloAcima = true;
    p.grade->setContentsMargins(0, 0, 0, 0);
    ATRIBUI_DECLARADOS(p.Declara(kCidadeCamposCidade), Estado, CodCidade);
    MostraCidade = new TListaCidades(this);
    MostraCidade->setObjectName(QStringLiteral("MostraCidade"));
    MostraCidade->setMinimumWidth(180);
    p.Em(MostraCidade, {1, 2});
    BtIncluiCidade = new QToolButton(this);
    BtIncluiCidade->setObjectName(QStringLiteral("BtIncluiCidade"));
    BtIncluiCidade->setText(QStringLiteral("+"));
    BtIncluiCidade->setToolTip(QStringLiteral("Inclui cidade"));
    p.Em(BtIncluiCidade, {1, 3});
    ATRIBUI_DECLARADOS(p.Declara(kDocumentoCamposCidade), Cep, TipoPessoa, MostraTipoPes, CGCCPF, InscEst);
    p.grade->setColumnStretch(2, 1);

    // These three widgets feed eventFilter for the focus-driven checks and hints.
    for (QWidget* w : {static_cast<QWidget*>(CodCidade), static_cast<QWidget*>(MostraCidade), static_cast<QWidget*>(Cep)})
        w->installEventFilter(this);

    connect(BtIncluiCidade, &QToolButton::clicked, this, [this] { BtIncluiCidadeClick(); });
    // The list shows the name of the code as typed.
    connect(CodCidade, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Changes made while synchronizing are skipped, so setting the code from the list does not
        // reselect it.
        if (!m_sincronizando)
            DefineChaveLista(t);
    });
    // Moving in the list while it has the focus copies the code.
    connect(MostraCidade, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Only a user move in the list, while it holds the focus, copies the code. Rebuilding or
        // reselecting the list happens with m_sincronizando set, and an index of -1 has no code.
        if (m_sincronizando || !TemFoco(MostraCidade) || i < 0)
            return;
        m_sincronizando = true;
        CodCidade->setText(MostraCidade->itemData(i).toString());
        m_sincronizando = false;
    });
    // ReleCidades asks for a reload from the database each time the list opens.
    connect(MostraCidade, &TListaCidades::Abrindo, this, [this] {
        if (ReleCidades)
            AtualizaCidades();
    });
    // Closing the list drops the state filter until the next state check.
    connect(MostraCidade, &TListaCidades::Fechada, this, [this] {
        // The code is saved first, because PreencheLista resets the index to -1, and it is
        // reselected on the full list afterwards.
        const QString codigo = CodCidade->text();
        m_filtro.clear();
        PreencheLista();
        DefineChaveLista(codigo);
        // Unless Escape or Enter closed it, closing the list also moves the focus on to the next
        // control.
        if (UltimaTecla != Tecla::Escape && UltimaTecla != Tecla::Enter && TemFoco(MostraCidade))
            MostraCidade->nextInFocusChain()->setFocus();
    });
    connect(TipoPessoa, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Only exactly "F" or "J" picks a kind, and empty text clears the combo; any other text
        // leaves the combo as it was.
        if (t == QLatin1String("F"))
            MostraTipoPes->setCurrentIndex(0);
        else if (t == QLatin1String("J"))
            MostraTipoPes->setCurrentIndex(1);
        else if (t.isEmpty())
            MostraTipoPes->setCurrentIndex(-1);
        // The document mask follows the kind of person whenever one is shown.
        if (MostraTipoPes->currentIndex() >= 0)
            AjustaMascaraDocumento(true);
    });
    connect(MostraTipoPes, &QComboBox::activated, this, [this](int i) {
        // Choosing Física writes "F", and any other choice writes "J"; the TipoPessoa handler
        // above then adjusts the mask.
        TipoPessoa->setText(i == 0 ? QStringLiteral("F") : QStringLiteral("J"));
    });
    AtualizaCidades();
}

void TCamposCidade::LeBloqueiosTransportadora()
{
    // Reads the carrier's blocking settings into the two flags, which the document and
    // registration checks pass on.
    TConsultasCidades(m_conexao).BloqueiosTransportadora(BloqueiaDocumento, BloqueiaInscricao);
}

void TCamposCidade::AtualizaCidades()
{
    // The cache is rebuilt from the database; the list and its selection are then rebuilt for the
    // current code.
    m_cidades.clear();
    for (const TCidadeCadastrada& c : TConsultasCidades(m_conexao).Cidades())
        m_cidades.append({c.codigo, c.nome, c.estado});
    PreencheLista();
    DefineChaveLista(CodCidade->text());
}

void TCamposCidade::PreencheLista()
{
    m_sincronizando = true;
    MostraCidade->clear();
    // With an empty filter every cached city is listed; otherwise only the cities of the filtered
    // state.
    for (const TCidade& c : std::as_const(m_cidades))
        if (m_filtro.isEmpty() || c.estado == m_filtro)
            MostraCidade->addItem(c.nome, c.codigo);
    // The list starts with no selection, and the callers reselect.
    MostraCidade->setCurrentIndex(-1);
    m_sincronizando = false;
}

void TCamposCidade::DefineChaveLista(const QString& codigo)
{
    m_sincronizando = true;
    // findData gives -1 for a code not in the list, so an unknown code, or a code from another
    // state while filtered, shows no name.
    MostraCidade->setCurrentIndex(codigo.isEmpty() ? -1 : MostraCidade->findData(codigo));
    m_sincronizando = false;
}

// Empty when nothing is selected.
QString TCamposCidade::NomeCidade() const { return MostraCidade->currentIndex() >= 0 ? MostraCidade->currentText() : QString(); }

// Mask characters are dropped, leaving only the digits.
QString TCamposCidade::CepDigitos() const { return FSoNumeros(Cep->text()); }
QString TCamposCidade::DocumentoDigitos() const { return FSoNumeros(CGCCPF->text()); }

void TCamposCidade::PedeFoco(QWidget* w)
{
    // The host's focus callback takes precedence over a direct setFocus.
    if (Foca)
        Foca(w);
    else if (w)
        w->setFocus(Qt::OtherFocusReason);
}

void TCamposCidade::Aviso(const QString& texto) { MsgAviso(texto); }
void TCamposCidade::Alerta(const QString& texto, const QString& titulo) { MsgAlerta(texto, titulo); }

// True when the focus is on a widget named "BtOk" in this window. CodCidadeExit2 uses it to avoid
// pulling the focus away from confirmation.
bool TCamposCidade::OkComFoco() const
{
    QWidget* foco = QApplication::focusWidget();
    return foco && foco->objectName() == QLatin1String("BtOk") && window()->isAncestorOf(foco);
}

bool TCamposCidade::EstadoCadastrado(const QString& uf) const
{
    return TConsultasCidades(m_conexao).EstadoCadastrado(uf);
}

// The mask is replaced only when it differs, and the digits are put back cut to 11 for Física or
// 14 otherwise. For example, switching a 14-digit CNPJ to Física keeps its first 11 digits in the
// CPF mask.
void TCamposCidade::AjustaMascaraDocumento(bool digitando)
{
    Q_UNUSED(digitando);
    const QString digitos = DocumentoDigitos();
    const bool fisica = MostraTipoPes->currentIndex() == 0;
    const QString mascara = fisica ? kMascaraCpfCamposCidade : kMascaraCnpjCamposCidade;
    if (CGCCPF->inputMask() != mascara) {
        CGCCPF->setInputMask(mascara);
        CGCCPF->setText(digitos.left(fisica ? 11 : 14));
    }
}

// ---------------------------------------------------------------- checks

bool TCamposCidade::EstadoExit2()
{
    if (!Estado->isEnabled())
        return true;
    // The messages come from the host-set MsgEstadoBranco and MsgEstadoNaoCadastrado.
    if (!ConfereEstado(MsgEstadoBranco, MsgEstadoNaoCadastrado))
        return false;
    // From now on the city list holds the cities of this state.
    const QString codigo = CodCidade->text();
    // The filter is set only after the state is accepted, and the typed code is kept and
    // reselected.
    m_filtro = Estado->text().trimmed();
    PreencheLista();
    DefineChaveLista(codigo);
    return true;
}

// The state typed must be registered; the refusal says so in the words given.
bool TCamposCidade::ConfereEstado(const QString& msgBranco, const QString& msgNaoCadastrado)
{
    const QString uf = Estado->text().trimmed();
    // A blank state is left as it is, while an unregistered state is cleared; both refuse and
    // return the focus to the state.
    if (uf.isEmpty() || !EstadoCadastrado(uf)) {
        Aviso(uf.isEmpty() ? msgBranco : msgNaoCadastrado);
        if (!uf.isEmpty())
            Estado->clear();
        PedeFoco(Estado);
        return false;
    }
    return true;
}

bool TCamposCidade::ConfereEstadoAoEntrar()
{
    if (!ConfereEstado(QStringLiteral("O Estado não pode ficar em Branco!"), QStringLiteral("O Estado não está cadastrado!")))
        return false;
    // The hint appears only after the state is accepted.
    if (AoDica)
        AoDica(QStringLiteral("Clique no botão ao lado ou aperte F2 para incluir uma cidade."));
    return true;
}

bool TCamposCidade::CodCidadeExit2()
{
    if (!CodCidade->isEnabled())
        return true;
    // A pending reload is done before checking, so a city just added elsewhere is found.
    if (ReleCidades)
        AtualizaCidades();
    QString codigo = CodCidade->text().trimmed();
    // A blank code is refused unless the focus is on the list, where the user is picking a city by
    // name.
    if (codigo.isEmpty() && !TemFoco(MostraCidade)) {
        Aviso(QStringLiteral("Cidade não pode ficar em branco!"));
        CodCidade->clear();
        PedeFoco(CodCidade);
        return false;
    }
    if (!codigo.isEmpty()) {
        // The code is normalized by ZeroEsquerda to width 5 and written back before it is compared
        // with the cached codes.
        codigo = ZeroEsquerda(codigo, 5);
        CodCidade->setText(codigo);
        bool achou = false;
        // The code must be cached and, while a state filter is set, belong to that state.
        for (const TCidade& c : std::as_const(m_cidades))
            if (c.codigo == codigo && (m_filtro.isEmpty() || c.estado == m_filtro))
                achou = true;
        if (!achou) {
            Aviso(MsgCidadeNaoCadastrada);
            CodCidade->clear();
            DefineChaveLista(QString());
            PedeFoco(CodCidade);
            return false;
        }
        DefineChaveLista(codigo);
    }
    // The focus moves on to Cep unless the OK button holds it; a blank code accepted on Enter
    // keeps the focus where it is.
    if (!OkComFoco() && (!codigo.isEmpty() || UltimaTecla != Tecla::Enter))
        PedeFoco(Cep);
    return true;
}

bool TCamposCidade::Conferencia(QLineEdit* campo, const TConferenciaCampo& c)
{
    // A message with a title goes to Alerta, and one without a title goes to Aviso.
    if (!c.Mensagem.isEmpty()) {
        if (c.Titulo.isEmpty())
            Aviso(c.Mensagem);
        else
            Alerta(c.Mensagem, c.Titulo);
    }
    // An invalid state clears registration, state and city and refuses, whatever Aceita says.
    if (c.EstadoInvalido) {
        for (QLineEdit* e : {InscEst, Estado, CodCidade})
            e->clear();
        PedeFoco(Estado);
        return false;
    }
    if (c.Limpa)
        campo->clear();
    if (c.Foca)
        PedeFoco(campo);
    // Otherwise the result depends only on Aceita, after the optional clear and refocus.
    return c.Aceita;
}

bool TCamposCidade::TipoPessoaExit2()
{
    if (!TipoPessoa->isEnabled())
        return true;
    const QString tipo = TipoPessoa->text().trimmed();
    if (!Conferencia(TipoPessoa, FConfereTipoPessoa(tipo)))
        return false;
    // Any accepted kind other than "F" shows Jurídica.
    if (!tipo.isEmpty())
        MostraTipoPes->setCurrentIndex(tipo == QLatin1String("F") ? 0 : 1);
    return true;
}

bool TCamposCidade::CGCCPFExit2()
{
    if (!CGCCPF->isEnabled())
        return true;
    // The combo index passes the kind: -1 none, 0 Física, 1 Jurídica.
    return Conferencia(CGCCPF, FConfereDocumentoPessoa(DocumentoDigitos(), MostraTipoPes->currentIndex(), BloqueiaDocumento));
}

bool TCamposCidade::InscEstExit2()
{
    if (!InscEst->isEnabled())
        return true;
    const QString uf = Estado->text().trimmed();
    // Without a state the registration cannot be checked, so the state check runs instead and
    // decides the result.
    if (uf.isEmpty())
        return EstadoExit2();
    return Conferencia(InscEst, FConfereInscricaoEstadual(InscEst->text().trimmed(), uf, TipoPessoa->text().trimmed(),
                                                          BloqueiaInscricao));
}

bool TCamposCidade::ValidaTodos()
{
    // Short-circuits in screen order, so the first refusal stops the rest and only one message
    // appears.
    return EstadoExit2() && CodCidadeExit2() && TipoPessoaExit2() && CGCCPFExit2() && InscEstExit2();
}

// ---------------------------------------------------------------- postal code

void TCamposCidade::CepExit()
{
    // Endereco and Bairro are set by the host; without them there is no lookup.
    if (!Endereco || !Bairro || !Cep->isEnabled())
        return;
    // Only a record whose address is still empty.
    if (!Endereco->text().trimmed().isEmpty() || !Bairro->text().trimmed().isEmpty()
        || !Estado->text().trimmed().isEmpty())
        return;
    // In Fornecedor mode a typed city code stops the lookup; in the other modes only a selected
    // list entry stops it.
    const bool fornecedor = BuscaCep == TBuscaCep::Fornecedor;
    if (fornecedor ? !CodCidade->text().trimmed().isEmpty() : MostraCidade->currentIndex() >= 0)
        return;
    const QString cep = CepDigitos();
    const TEnderecoDoCep e = TConsultasCidades(m_conexao).EnderecoDoCep(cep);
    if (!e.achou) {
        // In Fornecedor mode even a blank CEP is reported and kept. The other modes stay silent on
        // a blank CEP and clear an unknown one.
        if (fornecedor) {
            Alerta(QStringLiteral("CEP não encontrado!"), QStringLiteral("Alerta"));
        } else if (!cep.isEmpty()) {
            Alerta(QStringLiteral("CEP não encontrado!"), QStringLiteral("Atenção"));
            Cep->clear();
            PedeFoco(Cep);
        }
        return;
    }
    // Outside Fornecedor mode, a CEP with several addresses fills only the state and city, leaving
    // street and district to the user.
    if (fornecedor || !e.varios) {
        Endereco->setText(e.rua);
        Bairro->setText(e.bairro);
    }
    Estado->setText(e.uf);
    CodCidade->setText(e.codCidade);
    // The city check normalizes the code, selects the name and moves the focus on.
    CodCidadeExit2();
}

// ---------------------------------------------------------------- display

void TCamposCidade::Mostra(const QString& estado, const QString& codCidade, const QString& cep,
                           const QString& tipoPessoa, const QString& documento, const QString& inscricao)
{
    Estado->setText(estado);
    CodCidade->setText(codCidade);
    // The explicit call reselects the list even when the code text is unchanged, a case in which
    // textChanged does not fire.
    DefineChaveLista(codCidade);
    Cep->setText(cep);
    TipoPessoa->setText(tipoPessoa);
    // Anything but "F" is shown as a legal entity.
    MostraTipoPes->setCurrentIndex(tipoPessoa == QLatin1String("F") ? 0 : 1);
    // The mask is chosen before the text is set, so the stored document is laid into the matching
    // mask.
    CGCCPF->setInputMask(tipoPessoa == QLatin1String("F") ? kMascaraCpfCamposCidade : kMascaraCnpjCamposCidade);
    CGCCPF->setText(documento);
    InscEst->setText(inscricao);
}

void TCamposCidade::Limpa()
{
    for (QLineEdit* e : {Estado, CodCidade, Cep, TipoPessoa, CGCCPF, InscEst})
        e->clear();
    MostraTipoPes->setCurrentIndex(-1);
    // Clearing the code leaves the list with no selection.
    DefineChaveLista(QString());
}

// ---------------------------------------------------------------- city register

void TCamposCidade::BtIncluiCidadeClick()
{
    // An open register is brought forward instead of opening a second one.
    if (CadCid) {
        CadCid->MostraFilho();
        CadCid->raise();
        return;
    }
    // The window is created without a parent; its constructor sets CadCid, so later clicks reuse
    // it.
    auto* f = new TCadCid;
    f->MostraFilho();
}

bool TCamposCidade::TrataTecla(QKeyEvent* e)
{
    // F2 works only in an enabled city code field.
    if (e->key() == Qt::Key_F2 && TemFoco(CodCidade) && CodCidade->isEnabled()) {
        // Opens the city register; nothing more when it is already open.
        if (!CadCid)
            BtIncluiCidadeClick();
        return true;
    }
    // Escape with the list pop-up open closes it, clears the code and reports the key as handled.
    if (e->key() == Qt::Key_Escape && MostraCidade->view()->isVisible()) {
        MostraCidade->hidePopup();
        CodCidade->clear();
        PedeFoco(CodCidade);
        return true;
    }
    // Every other key is left to the host.
    return false;
}

bool TCamposCidade::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Cep) {
        // Entering the postal code clears the hint.
        if (evento->type() == QEvent::FocusIn && AoDica)
            AoDica(QString());
        // Leaving the CEP in any way (not a window or a pop-up taking the focus for a while).
        if (evento->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
            // Focus lost to another window or to a pop-up does not count as leaving the CEP.
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                CepExit();
        }
    } else if (evento->type() == QEvent::FocusIn && (objeto == CodCidade || objeto == MostraCidade)) {
        // Entering either city field checks the state first. Entering the list on Enter with a
        // blank code then opens the list at once.
        if (ConfereEstadoAoEntrar() && objeto == MostraCidade && CodCidade->text().isEmpty()
            && UltimaTecla == Tecla::Enter)
            MostraCidade->showPopup();
    } else if (evento->type() == QEvent::FocusOut && (objeto == CodCidade || objeto == MostraCidade)) {
        if (AoDica)
            AoDica(QString());
    }
    // The event always continues to the normal handling.
    return QWidget::eventFilter(objeto, evento);
}
