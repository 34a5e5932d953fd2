/*
 * Base screen of the station reports. It lays out filter rows chosen by a bit mask, checks them on
 * Enter or before a build, and runs the build with the buttons disabled and a stop flag it can
 * watch. Rows, buttons and date fields come from constant tables that point to the form's members,
 * so the constructor, the key handler and the checks all walk the same tables. A print runs
 * PCarregaDados, asks for the destination through hooks, creates the output and calls PImprime,
 * which uses IniciaSaida, DevePararLinha per row and FinalizaSaida. Esc and closing set Parar, and
 * a close during a build waits until the build returns.
 */
#include "core/ui/RelatorioPosto.h"

#include "core/CodigosRelatorioPosto.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/CabecalhoRelatorioPosto.h"
#include "core/ui/Componentes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The print hooks are shared by every report form. They stay empty until
// DefineImpressaoRelatorioPosto is called, and until then a print is treated as cancelled.
TImpressaoRelatorioPosto& Impressao()
{
    static TImpressaoRelatorioPosto i;
    return i;
}

// Ends a build without a message: the reason was already shown.
struct TFimDaConstrucao {};

// The connection is looked up by name on each call; a null connection leaves the lists empty.
TConexao* ConexaoRelatorio() { return FLocalizaConexao(QStringLiteral("RoDuduriv")); }

const QString kDataVazia = QStringLiteral("  /  /    ");

} // namespace

void DefineImpressaoRelatorioPosto(TImpressaoRelatorioPosto impressao) { Impressao() = std::move(impressao); }
const TImpressaoRelatorioPosto& ImpressaoRelatorioPosto() { return Impressao(); }

namespace {

// The filters a report may ask for, in screen order: the code-and-list pairs
// (label, object names, code length, the members they go to, the check run
// when the pair is left with Enter); the period is
// the pair of date fields.
struct TParFiltro {
    // The filter's bit, tested against the mask given to the constructor.
    int filtro;
    const char *rotulo, *codigo, *lista;
    int tamanho;
    QLineEdit* TFrmRelatorioPosto::*editCodigo;
    QComboBox* TFrmRelatorioPosto::*editLista;
    bool (TFrmRelatorioPosto::*valida)();
};
// The order here is the order of the rows on screen. The period entry holds only its bit, since
// its rows come from kDatasPeriodo, and its null check keeps it out of the Enter search.
const TParFiltro kParesFiltro[] = {
    {TFrmRelatorioPosto::EmpresaIni, "Empresa Inicial", "CodEmpresaIni", "MostraEmpresaIni", 2,
     &TFrmRelatorioPosto::CodEmpresaIni, &TFrmRelatorioPosto::MostraEmpresaIni, &TFrmRelatorioPosto::CodEmpresaIniExit2},
    {TFrmRelatorioPosto::EmpresaFim, "Empresa Final", "CodEmpresaFim", "MostraEmpresaFim", 2,
     &TFrmRelatorioPosto::CodEmpresaFim, &TFrmRelatorioPosto::MostraEmpresaFim, &TFrmRelatorioPosto::CodEmpresaFimExit2},
    {TFrmRelatorioPosto::Periodo, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {TFrmRelatorioPosto::Turno, "Turno", "CodTurno", "MostraTurno", 2, &TFrmRelatorioPosto::CodTurno,
     &TFrmRelatorioPosto::MostraTurno, &TFrmRelatorioPosto::CodTurnoExit2},
    {TFrmRelatorioPosto::Vendedor, "Vendedor", "CodVendedor", "MostraVendedor", 4, &TFrmRelatorioPosto::CodVendedor,
     &TFrmRelatorioPosto::MostraVendedor, &TFrmRelatorioPosto::CodVendedorExit2},
};

// The buttons under the filters: caption (with function keys, and in the
// Enter-driven variant when it differs), name, member.
struct TBotaoRelatorio {
    // A null textoEnter keeps the same caption in both variants.
    const char *texto, *textoEnter, *nome;
    QPushButton* TFrmRelatorioPosto::*membro;
};
const TBotaoRelatorio kBotoesRelatorio[] = {
    {"&Limpar [F2]", "Li&mpar", "BtLimpar", &TFrmRelatorioPosto::BtLimpar},
    {"&Imprimir [F6]", "&Imprimir", "BtImprimir", &TFrmRelatorioPosto::BtImprimir},
    {"&Sair", nullptr, "BtSair", &TFrmRelatorioPosto::BtSair},
};

// The period's date fields: name, label, member.
struct TDataPeriodo {
    const char *nome, *rotulo;
    TEditData* TFrmRelatorioPosto::*membro;
};
const TDataPeriodo kDatasPeriodo[] = {
    {"DataIni", "Data Inicial", &TFrmRelatorioPosto::DataIni},
    {"DataFim", "Data Final", &TFrmRelatorioPosto::DataFim},
};

} // namespace

TFrmRelatorioPosto::TFrmRelatorioPosto(QWidget* pai, int filtros, TTipoProgresso tipo)
    : TFrmChildBasico(pai), m_quais(filtros), m_tipo(tipo)
{
    // Only the close button is left in the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);
    auto* principal = new QVBoxLayout(this);
    m_filtros = new QGridLayout;
    principal->addLayout(m_filtros);

    for (const TParFiltro& f : kParesFiltro) {
        // Filters absent from the mask get no row, and their members are not set here.
        if (!(m_quais & f.filtro))
            continue;
        if (f.filtro == Periodo) {
            for (const TDataPeriodo& d : kDatasPeriodo) {
                // Assigns the member and keeps the pointer for the row.
                TEditData* e = this->*d.membro = new TEditData(this);
                e->setObjectName(QString::fromLatin1(d.nome));
                Coloca(QString::fromLatin1(d.rotulo), e);
            }
            continue;
        }
        auto* p = CriaPar(QString::fromLatin1(f.rotulo), QString::fromLatin1(f.codigo), QString::fromLatin1(f.lista),
                          f.tamanho);
        // The members point into the pair, so the checks and the key handler see its code edit and
        // its list.
        this->*f.editCodigo = p->Codigo();
        this->*f.editLista = p->Lista();
    }

    auto* botoes = new QHBoxLayout;
    for (const TBotaoRelatorio& b : kBotoesRelatorio) {
        QPushButton* bt = this->*b.membro = new QPushButton(QString::fromLatin1(b.texto), this);
        bt->setObjectName(QString::fromLatin1(b.nome));
        // The buttons are not auto-default, so Enter on a focused button is left to TrataTecla,
        // which clicks it after the field checks.
        bt->setAutoDefault(false);
        botoes->addWidget(bt);
    }
    principal->addLayout(botoes);
    connect(BtLimpar, &QPushButton::clicked, this, [this] { PLimpaCampos(); });
    connect(BtImprimir, &QPushButton::clicked, this, [this] { BtImprimirClick(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { close(); });

    // The form gets one progress display or the other: a TProcessando panel, or a bar in Panel1.
    // Both carry the object name Processo.
    if (m_tipo == TTipoProgresso::Padrao) {
        Processo = new TProcessando(this);
        Processo->setObjectName(QStringLiteral("Processo"));
        Processo->setText(QString());
        Processo->setFrameShape(QFrame::Panel);
        principal->addWidget(Processo);
    } else {
        Panel1 = new QWidget(this);
        Panel1->setObjectName(QStringLiteral("Panel1"));
        auto* l = new QHBoxLayout(Panel1);
        l->setContentsMargins(0, 0, 0, 0);
        BarraProgresso = new QProgressBar(Panel1);
        BarraProgresso->setObjectName(QStringLiteral("Processo"));
        BarraProgresso->setTextVisible(false);
        BarraProgresso->setValue(0);
        l->addWidget(BarraProgresso);
        principal->addWidget(Panel1);
    }
    // The lists are filled once, when the form is made.
    CarregaListas();
}

TFrmRelatorioPosto::~TFrmRelatorioPosto() = default;

TCodigoDescricao* TFrmRelatorioPosto::CriaPar(const QString& rotulo, const QString& nomeCodigo,
                                              const QString& nomeLista, int tamanho)
{
    auto* par = new TCodigoDescricao(this);
    par->Codigo()->setObjectName(nomeCodigo);
    par->Codigo()->setMaxLength(tamanho);
    par->Lista()->setObjectName(nomeLista);
    // Leaving a pair completes nothing by itself: the field checks do.
    Coloca(rotulo, par);
    // Pairs are kept in creation order for CarregaListas and PLimpaCampos.
    m_pares << par;
    return par;
}

void TFrmRelatorioPosto::Coloca(const QString& rotulo, QWidget* controle)
{
    auto* r = new QLabel(rotulo, this);
    // The label is the control's buddy, so its shortcut letter moves the focus to the control.
    r->setBuddy(controle);
    m_filtros->addWidget(r, m_linha, 0);
    m_filtros->addWidget(controle, m_linha, 1);
    // Each call takes the next grid row, so the rows follow the order of the calls.
    ++m_linha;
}

void TFrmRelatorioPosto::CarregaListas()
{
    TConexao* conexao = ConexaoRelatorio();
    if (!conexao)
        return;
    for (TCodigoDescricao* par : m_pares) {
        CodigosRelatorioPosto::TTipo tipo;
        // A pair whose code edit name maps to no code type keeps an empty list.
        if (!CodigosRelatorioPosto::FTipoDoCampo(par->Codigo()->objectName(), tipo))
            continue;
        const CodigosRelatorioPosto::TLista lista = CodigosRelatorioPosto::FAbreLista(conexao, tipo);
        par->Carrega(*lista.linhas, lista.colunaCodigo, lista.colunaDescricao);
    }
}

void TFrmRelatorioPosto::showEvent(QShowEvent* evento)
{
    TFrmChildBasico::showEvent(evento);
    if (BarraProgresso)
        BarraProgresso->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: blue; }"));
    // A show during a running build keeps the filters as typed.
    if (!m_imprimindo)
        PLimpaCampos();
}

// ---------------------------------------------------------------- filter

void TFrmRelatorioPosto::PLimpaCampos()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        // Numeric edits go back to 0; every other edit, including the combos' own, is emptied.
        if (qobject_cast<TEditNumerico*>(e))
            e->setText(QStringLiteral("0"));
        else
            e->clear();
    }
    for (TCodigoDescricao* par : m_pares)
        par->SetCodigo(QString());
    for (QCheckBox* c : findChildren<QCheckBox*>())
        c->setChecked(false);
    if (Processo)
        Processo->setText(QString());
    if (BarraProgresso)
        BarraProgresso->setValue(0);
    if (m_textoStatus)
        m_textoStatus->clear();
    // The focus goes to the first filter on screen: the company start if there is one, else the
    // start date. With neither, the focus stays where it is.
    if (QWidget* primeiro = CodEmpresaIni ? static_cast<QWidget*>(CodEmpresaIni) : static_cast<QWidget*>(DataIni))
        primeiro->setFocus();
}

// Lets Esc choose between clearing a filled form and closing an empty one.
bool TFrmRelatorioPosto::FDigitouDados() const
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(e->parentWidget()))
            continue; // a lookup box's own edit does not count
        if (auto* d = qobject_cast<TEditData*>(e)) {
            if (!d->Vazia())
                return true;
        } else if (auto* n = qobject_cast<TEditNumerico*>(e)) {
            // Numeric edits never count, since clearing sets them to 0 rather than emptying them.
            Q_UNUSED(n);
        } else if (!e->inputMask().isEmpty()) {
            // An empty masked edit answers its separators ("::"): only a
            // typed letter or digit counts.
            const QString t = e->text();
            if (std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
                return true;
        } else if (!e->text().isEmpty()) {
            return true;
        }
    }
    return false;
}

// A null or empty edit passes. When the focus is on the print button, where BtImprimirClick puts
// it, an empty company is filled with the range limit, the first or the last one by primeira.
// Otherwise the code is checked.
bool TFrmRelatorioPosto::ValidaEmpresa(QLineEdit* edit, bool primeira)
{
    if (!edit)
        return true;
    if (edit->text().trimmed().isEmpty()) {
        // Printing with no company: the whole range.
        if (focusWidget() == BtImprimir)
            edit->setText(CodigosRelatorioPosto::FEmpresaLimite(ConexaoRelatorio(), primeira));
        return true;
    }
    return ValidaCodigo(edit, CodigosRelatorioPosto::TTipo::Empresa);
}

bool TFrmRelatorioPosto::ValidaCodigo(QLineEdit* edit, CodigosRelatorioPosto::TTipo tipo)
{
    if (!edit || edit->text().trimmed().isEmpty())
        return true;
    const QString achado = CodigosRelatorioPosto::FCodigoCadastrado(
        ConexaoRelatorio(), tipo, edit->text(), CodigosComoDigitados);
    // An unknown code is refused: a message is shown, the edit is emptied and focused, and false
    // is returned so the caller keeps the focus there.
    if (achado.isEmpty()) {
        MsgInformacao(CodigosRelatorioPosto::FMensagemNaoCadastrado(tipo));
        edit->clear();
        edit->setFocus();
        return false;
    }
    // The code is shown as the lookup returned it.
    edit->setText(achado);
    return true;
}

// There are three outcomes: an empty string for no filter (mostra cleared), nullopt for a refused
// code, or the code formed by ZeroEsquerda with digitos once nome has found it.
std::optional<QString> TFrmRelatorioPosto::CodigoFiltro(QLineEdit* edit, int digitos,
                                                       const std::function<QVariant(const QString&)>& nome,
                                                       const QString& recusa, QLineEdit* mostra, bool aviso)
{
    const QString digitado = edit->text().trimmed();
    if (digitado.isEmpty()) {
        if (mostra)
            mostra->clear();
        return QString();
    }
    const QString codigo = ZeroEsquerda(digitado, digitos);
    const QVariant achado = nome(codigo);
    if (!achado.isValid()) {
        // aviso picks a warning box over an information box for the refusal.
        aviso ? MsgAviso(recusa) : MsgInformacao(recusa);
        edit->clear();
        if (mostra)
            mostra->clear();
        edit->setFocus();
        return std::nullopt;
    }
    edit->setText(codigo);
    if (mostra)
        mostra->setText(achado.toString());
    return codigo;
}

// These are the exit checks named in kParesFiltro and called by ValidaTudo.
bool TFrmRelatorioPosto::CodEmpresaIniExit2() { return ValidaEmpresa(CodEmpresaIni, true); }
bool TFrmRelatorioPosto::CodEmpresaFimExit2() { return ValidaEmpresa(CodEmpresaFim, false); }
bool TFrmRelatorioPosto::CodTurnoExit2() { return ValidaCodigo(CodTurno, CodigosRelatorioPosto::TTipo::Turno); }
bool TFrmRelatorioPosto::CodVendedorExit2() { return ValidaCodigo(CodVendedor, CodigosRelatorioPosto::TTipo::Vendedor); }

bool TFrmRelatorioPosto::DataIniExit2()
{
    if (!DataIni)
        return true;
    // An empty start opens the period by becoming 01/01/1950, just as an empty end becomes
    // 31/12/2999 below.
    if (DataIni->Vazia()) {
        DataIni->setText(QStringLiteral("01/01/1950"));
        return true;
    }
    return ValidaDataMask(DataIni, QStringLiteral("Data inicial "));
}

bool TFrmRelatorioPosto::DataFimExit2()
{
    if (!DataFim)
        return true;
    if (DataFim->Vazia()) {
        DataFim->setText(QStringLiteral("31/12/2999"));
        return true;
    }
    if (!ValidaDataMask(DataFim, QStringLiteral("Data final ")))
        return false;
    // The dates are compared only when ComparaDatas is set and a start date was typed. An end of
    // 01/05 after a start of 10/05 in the same year is refused, and the end is emptied.
    if (ComparaDatas && DataIni && !DataIni->Vazia() && DataFim->DataValor() < DataIni->DataValor()) {
        MsgInformacao(QStringLiteral("A Data Final não pode ser menor que a Data Inicial."));
        DataFim->clear();
        DataFim->setFocus();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- keys

bool TFrmRelatorioPosto::TrataTecla(QKeyEvent* evento)
{
    // In the Enter variant, Esc never clears: during a build it asks the build to stop, otherwise
    // it closes the form whether data was typed or not. While a list is open, Esc is left to the
    // base handler.
    if (evento->key() == Qt::Key_Escape && !FListaAberta(this) && m_variante == TVariante::Enter) {
        if (m_imprimindo)
            Parar = true;
        else
            close();
        return true;
    }
    if (evento->key() == Qt::Key_Escape && !FListaAberta(this)) {
        if (m_imprimindo) {
            // In the default variant only the bar display can be stopped with Esc; with the
            // TProcessando panel the key is swallowed.
            if (m_tipo == TTipoProgresso::Barra)
                Parar = true;
            return true;
        }
        // Esc clears a form with typed data and closes an empty one.
        if (FDigitouDados())
            PLimpaCampos();
        else
            close();
        return true;
    }
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !FListaAberta(this)) {
        // Leaving a pair with Enter checks it; a failed check keeps the focus.
        QWidget* w = focusWidget();
        bool ok = true;
        // Finds the pair whose code edit or list has the focus; the period entry, which has no
        // check, never matches.
        const auto par = std::find_if(std::begin(kParesFiltro), std::end(kParesFiltro), [&](const TParFiltro& f) {
            return f.valida && (w == this->*f.editCodigo || w == this->*f.editLista);
        });
        if (par != std::end(kParesFiltro))
            ok = (this->*par->valida)();
        else if (DataIni && w == DataIni)
            ok = DataIniExit2();
        else if (DataFim && w == DataFim)
            ok = DataFimExit2();
        // A failed check swallows the key, so the focus stays on the refused field.
        if (!ok)
            return true;
        // Enter on a button clicks it instead of moving on.
        if (qobject_cast<QPushButton*>(w)) {
            static_cast<QPushButton*>(w)->click();
            return true;
        }
    }
    return TFrmChildBasico::TrataTecla(evento);
}

bool TFrmRelatorioPosto::TeclaFuncao(int numero)
{
    // The Enter variant has no function-key shortcuts here.
    if (m_variante == TVariante::Enter)
        return TFrmChildBasico::TeclaFuncao(numero);
    // The buttons are disabled during a build, so F2 and F6 cannot start another one.
    if (numero == 2 && BtLimpar->isEnabled()) {
        BtLimpar->click();
        return true;
    }
    if (numero == 6 && BtImprimir->isEnabled()) {
        BtImprimir->click();
        return true;
    }
    return TFrmChildBasico::TeclaFuncao(numero);
}

void TFrmRelatorioPosto::closeEvent(QCloseEvent* evento)
{
    // In the Enter variant, a close during a build is refused.
    if (m_imprimindo && m_variante == TVariante::Enter) {
        // Refused without a word; the build goes on.
        evento->ignore();
        return;
    }
    // Parar is set for every accepted close, whether the form is idle or building.
    Parar = true;
    if (m_imprimindo) {
        // The build sees the flag at its next row; the form goes once it
        // has returned.
        m_fechaPendente = true;
        evento->ignore();
        return;
    }
    TFrmChildBasico::closeEvent(evento);
}

// ---------------------------------------------------------------- printing

void TFrmRelatorioPosto::HabilitaBotoes(bool habilita)
{
    for (QPushButton* b : {BtLimpar, BtImprimir, BtSair})
        b->setEnabled(habilita);
    if (m_tipo == TTipoProgresso::Barra) {
        // With the bar display, every direct child except the bar's panel and the status bar is
        // also disabled. Filters cannot change during a build, while the progress stays visible.
        for (QWidget* w : findChildren<QWidget*>())
            if (w->parentWidget() == this && w != Panel1 && w != m_status)
                w->setEnabled(habilita);
    }
}

bool TFrmRelatorioPosto::ValidaTudo()
{
    // Stops at the first failing check, leaving the focus on that field. The period is checked
    // before turn and seller, so an empty start is already filled when the end is compared.
    return CodEmpresaIniExit2() && CodEmpresaFimExit2() && DataIniExit2() && DataFimExit2() && CodTurnoExit2() &&
           CodVendedorExit2() && ValidaFiltrosProprios();
}

// Runs a build that makes no printed output, framed like a print: checks, buttons off, stop flag
// cleared. TFimDaConstrucao ends it silently and other exceptions are shown. Afterwards a pending
// close is carried out; otherwise the filters are cleared.
void TFrmRelatorioPosto::ExecutaConstrucao(const std::function<void()>& corpo)
{
    if (!ValidaTudo())
        return;
    HabilitaBotoes(false);
    Parar = false;
    m_imprimindo = true;
    // -1 makes the first ProcessaEventos run at once.
    m_ultimosEventos = -1;
    try {
        corpo();
    } catch (const TFimDaConstrucao&) {
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
    }
    m_imprimindo = false;
    HabilitaBotoes(true);
    if (m_fechaPendente) {
        m_fechaPendente = false;
        close();
        return;
    }
    PLimpaCampos();
}

void TFrmRelatorioPosto::BtImprimirClick()
{
    // The focus moves here first, so ValidaEmpresa sees the print button focused and fills empty
    // companies with the range limits.
    BtImprimir->setFocus();
    if (!ValidaTudo())
        return;
    const bool enter = m_variante == TVariante::Enter;
    if (Processo)
        Processo->setText(QString());
    HabilitaBotoes(false);
    Parar = false;
    m_imprimindo = true;
    m_finalizado = false;
    m_ultimosEventos = -1;
    if (DataIni && DataFim)
        Title2 = QStringLiteral("PERIODO..: ") + DataIni->text() + QStringLiteral(" A ") + DataFim->text();
    bool perguntou = false, cancelou = false;
    try {
        // No destination is asked when loading fails or was stopped.
        if (PCarregaDados() && !Parar) {
            const auto& impressao = ImpressaoRelatorioPosto();
            perguntou = true;
            const QString destino =
                impressao.PerguntaDestino ? impressao.PerguntaDestino(this, objectName()) : QStringLiteral("C");
            if (destino.isEmpty() || destino == QLatin1String("C")) {
                cancelou = true;
            } else {
                // Getting no output from the hook is also a cancel.
                m_saida = impressao.CriaSaida ? impressao.CriaSaida(this) : nullptr;
                if (m_saida) {
                    m_saida->Preview = destino == QLatin1String("V");
                    PImprime();
                } else {
                    cancelou = true;
                }
            }
        }
    } catch (const TFimDaConstrucao&) {
    } catch (const std::exception& e) {
        MsgErro(QString::fromUtf8(e.what()));
    }
    // An unfinished output (stopped, failed, nothing found) is dropped here:
    // the printer's spool is discarded with it.
    m_saida.reset();
    m_imprimindo = false;
    if (Processo)
        Processo->setText(QString());
    HabilitaBotoes(true);
    if (m_fechaPendente) {
        m_fechaPendente = false;
        close();
        return;
    }
    // After a cancel, or in the default variant when nothing was asked, the window is brought
    // forward. The default variant then keeps the filters, while the Enter variant clears them
    // anyway.
    if (cancelou || (!perguntou && !enter)) {
        raise();
        activateWindow();
        if (!enter)
            return;
    }
    PLimpaCampos();
}

// When the build was stopped, an open output gets a blank line and the interruption notice and is
// then finished, so the partial report is still delivered. The true result tells the build to
// stop.
bool TFrmRelatorioPosto::Interrompeu()
{
    if (!Parar)
        return false;
    if (m_saida) {
        m_saida->Coluna(QString(), 0, true);
        m_saida->Coluna(QStringLiteral("**** RELATORIO INTERROMPIDO PELO USUARIO ****"), 0, true);
        FinalizaSaida();
    }
    return true;
}

// Swaps the captions of the buttons that have an Enter-variant text; Sair is left as it is.
void TFrmRelatorioPosto::DefineVariante(TVariante variante)
{
    m_variante = variante;
    for (const TBotaoRelatorio& b : kBotoesRelatorio)
        if (b.textoEnter)
            (this->*b.membro)->setText(QString::fromUtf8(variante == TVariante::Enter ? b.textoEnter : b.texto));
}

void TFrmRelatorioPosto::DefineStatus(const QString& texto)
{
    // The status bar is made on the first call: an empty label with stretch 1 and the text label
    // with stretch 3.
    if (!m_status) {
        m_status = new QStatusBar(this);
        m_status->setObjectName(QStringLiteral("StatusBar1"));
        m_status->setSizeGripEnabled(false);
        auto* primeiro = new QLabel(m_status);
        m_textoStatus = new QLabel(m_status);
        m_textoStatus->setObjectName(QStringLiteral("TextoStatus"));
        m_status->addWidget(primeiro, 1);
        m_status->addWidget(m_textoStatus, 3);
        if (auto* l = qobject_cast<QVBoxLayout*>(layout()))
            l->addWidget(m_status);
    }
    m_textoStatus->setText(texto);
    // Repaints the new text without letting clicks or keys run in the middle of a build.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TFrmRelatorioPosto::TextoStatus() const { return m_textoStatus ? m_textoStatus->text() : QString(); }

void TFrmRelatorioPosto::SemDados() { MsgInformacao(QStringLiteral("Não há registro de dados para este relatório !")); }

// Starts the output and hands it to the build. A missing output or a failed Inicia ends the build
// silently. A reprint of a saved file marks the output as finished and ends the build too.
TSaidaRelatorio& TFrmRelatorioPosto::IniciaSaida()
{
    if (!m_saida)
        throw TFimDaConstrucao{};
    if (Processo)
        Processo->setText(QString());
    // The header is copied before Inicia, with the branch and system names of the login.
    PCopiaCabecalhoRelatorio(*this, *m_saida, LoginContext().NomeFilial, LoginContext().NomeSistema);
    if (!m_saida->Inicia(objectName()))
        throw TFimDaConstrucao{};
    // "Imprimir um Arquivo já salvo": that file is printed and the report is
    // not built.
    if (m_saida->ReimprimeSalvo()) {
        m_finalizado = true;
        throw TFimDaConstrucao{};
    }
    // The next event check runs at once.
    m_ultimosEventos = -1;
    return *m_saida;
}

void TFrmRelatorioPosto::PProcesso()
{
    if (Processo) {
        Processo->Passo();
    } else if (BarraProgresso) {
        // The bar wraps around: with a maximum of 100, the step after 100 goes back to the
        // minimum.
        BarraProgresso->setValue(BarraProgresso->value() >= BarraProgresso->maximum() ? BarraProgresso->minimum()
                                                                                    : BarraProgresso->value() + 1);
    }
}

// Every row looks at the stop flag; window events are processed at most
// every 50 ms, so a year of rows is not spent repainting.
void TFrmRelatorioPosto::DefineProgresso(int maximo)
{
    // Without the bar this does nothing.
    if (BarraProgresso)
        BarraProgresso->setMaximum(maximo);
}

void TFrmRelatorioPosto::AvancaProgresso(int passo)
{
    if (BarraProgresso)
        BarraProgresso->setValue(passo);
}

// Called once per row: advances the progress, may process events, and answers whether the build
// must stop.
bool TFrmRelatorioPosto::DevePararLinha()
{
    PProcesso();
    ProcessaEventos();
    return Parar;
}

namespace {
// One clock is shared by every report form and started on first use.
QElapsedTimer& RelogioEventos()
{
    static QElapsedTimer r;
    if (!r.isValid())
        r.start();
    return r;
}
} // namespace

void TFrmRelatorioPosto::ProcessaEventos()
{
    const qint64 agora = RelogioEventos().elapsed();
    // Events are processed at most once every 50 ms. With the last pass at 1000 ms, a call at 1030
    // returns at once, and a call at 1060 processes events.
    if (m_ultimosEventos >= 0 && agora - m_ultimosEventos < 50)
        return;
    m_ultimosEventos = agora;
    // User input is processed too, so Esc and the close button can set Parar during a build.
    QApplication::processEvents();
}

void TFrmRelatorioPosto::FinalizaSaida()
{
    // There is nothing to finish without an output.
    if (!m_saida)
        return;
    m_saida->Finaliza();
    m_finalizado = true;
}
