/*
 * Builds the window that picks a report layout for a user, creates that layout's parameter
 * controls through TFGRelMontaFiltros and runs the report. Confirming a user refills MostraLayout
 * and m_codigos in the same order, so list row i always belongs to code m_codigos[i]. The code
 * field and the list follow each other with the list's signals blocked. Accepting a code, by Enter
 * or by picking a row, rebuilds the parameter set in PnlFiltros and enables printing, and any edit
 * of the code disables it again. Printing validates the parameters, asks the print dialog for a
 * destination and runs a TExecucaoRelatorio on a new printer that takes PFRel's settings.
 */
#include "reports/generator/FGRelRelatorio.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "reports/generator/ConsultasGRel.h"
#include "reports/generator/ExecucaoRelatorio.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <algorithm>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Sets the Qt object name and returns the same widget, so creating, naming and storing a control
// fit in one expression.
template <typename T> T* Nomeia(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

} // namespace

TFGRelRelatorio::TFGRelRelatorio(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FGRelRelatorio"));
    setWindowTitle(QStringLiteral("Relatórios"));
    auto* principal = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    Usuario = Nomeia(new QLineEdit(this), "Usuario");
    Usuario->setMaxLength(10);
    // textEdited fires only for user edits, so the setText inside does not re-enter; the cursor
    // position is saved and restored because setText would move it to the end.
    connect(Usuario, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = Usuario->cursorPosition();
        Usuario->setText(t.toUpper());
        Usuario->setCursorPosition(pos);
    });
    CodLayout = Nomeia(new QLineEdit(this), "CodLayout");
    CodLayout->setMaxLength(4);
    MostraLayout = Nomeia(new QComboBox(this), "MostraLayout");
    MostraLayout->setMinimumWidth(320);
    grade->addWidget(new QLabel(QStringLiteral("Usuário"), this), 0, 0);
    grade->addWidget(Usuario, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Layout"), this), 1, 0);
    auto* linhaLayout = new QHBoxLayout;
    linhaLayout->addWidget(CodLayout);
    linhaLayout->addWidget(MostraLayout, 1);
    grade->addLayout(linhaLayout, 1, 1);
    principal->addLayout(grade);
    PnlFiltros = Nomeia(new QFrame(this), "PnlFiltros");
    PnlFiltros->setFrameShape(QFrame::StyledPanel);
    PnlFiltros->setFixedSize(560, 188);
    principal->addWidget(PnlFiltros);
    auto* botoes = new QHBoxLayout;
    btImprimir = Nomeia(new QPushButton(QStringLiteral("&Imprimir"), this), "btImprimir");
    btLimpar = Nomeia(new QPushButton(QStringLiteral("&Limpar"), this), "btLimpar");
    btSair = Nomeia(new QPushButton(QStringLiteral("&Sair"), this), "btSair");
    for (auto* b : {btImprimir, btLimpar, btSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    principal->addLayout(botoes);

    // PFRel keeps the page settings (60 lines, 80 columns, no page header) and the preview choice;
    // PExecutaRelatorio copies them onto a fresh printer for each run.
    PFRel = new TPrintFast(this);
    PFRel->setObjectName(QStringLiteral("PFRel"));
    PFRel->PageHeader = false;
    PFRel->QtLines = 60;
    PFRel->PageWidth = 80;
    m_montaFiltros = new TFGRelMontaFiltros(this);

    Usuario->setText(LoginContext().Usuario);
    btImprimir->setEnabled(false);
    m_funcoes = ConsultasGRel::Funcoes();
    try {
        // When this throws, m_funcoes stays inactive and the layout list stays empty;
        // PExecutaRelatorio then passes null instead of the query.
        m_funcoes->Open();
        UsuarioExit2();
    } catch (const Exception& e) {
        // Base sem as tabelas do gerador (atualização pendente): a janela abre vazia.
        MsgErro(e.Message());
    }

    connect(CodLayout, &QLineEdit::textChanged, this, [this] { CodLayoutChange(); });
    connect(MostraLayout, qOverload<int>(&QComboBox::activated), this, [this](int) { MostraLayoutClick(); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { btImprimirClick(); });
    connect(btLimpar, &QPushButton::clicked, this, [this] { btLimparClick(); });
    connect(btSair, &QPushButton::clicked, this, [this] { close(); });
}

TFGRelRelatorio::~TFGRelRelatorio()
{
    // Only the current set is released here; any set still registered is released by
    // TFGRelMontaFiltros' own destructor.
    if (m_conjunto)
        m_montaFiltros->PLiberaFiltros(m_conjunto);
}

// Reloads the trimmed user's layouts, leaves no row selected and then resyncs the list with
// whatever code is already typed; it always returns true.
bool TFGRelRelatorio::UsuarioExit2()
{
    Usuario->setText(Usuario->text().trimmed());
    const QList<QPair<int, QString>> layouts = ConsultasGRel::Layouts(Usuario->text());
    const QSignalBlocker bloqueio(MostraLayout);
    MostraLayout->clear();
    m_codigos.clear();
    for (const auto& [codigo, descricao] : layouts) {
        m_codigos << codigo;
        MostraLayout->addItem(descricao);
    }
    MostraLayout->setCurrentIndex(-1);
    CodLayoutChange();
    return true;
}

// Every edit turns printing off until the code is accepted again. The list selects the row whose
// code equals the number typed, so "12" and "0012" select the same row; text FSomenteDigitos
// rejects, or an unknown number, selects none (-1).
void TFGRelRelatorio::CodLayoutChange()
{
    btImprimir->setEnabled(false);
    const QString t = CodLayout->text().trimmed();
    const QSignalBlocker bloqueio(MostraLayout);
    MostraLayout->setCurrentIndex(FSomenteDigitos(t) ? int(m_codigos.indexOf(t.toInt())) : -1);
}

// An empty code passes with printing still off. Text FSomenteDigitos rejects, or a number not
// among this user's layouts, warns, clears the field, refocuses it and returns false, so Enter
// stays on the field. On success the parameters are rebuilt and printing is enabled.
bool TFGRelRelatorio::CodLayoutExit2()
{
    btImprimir->setEnabled(false);
    const QString t = CodLayout->text().trimmed();
    if (t.isEmpty())
        return true;
    if (!FSomenteDigitos(t)) {
        MsgAviso(QStringLiteral("Código de Layout inválido!"));
        CodLayout->clear();
        CodLayout->setFocus();
        return false;
    }
    CodLayout->setText(ZeroEsquerda(t, 4));
    if (!m_codigos.contains(t.toInt())) {
        MsgAviso(QStringLiteral("Layout não encontrado!"));
        CodLayout->clear();
        CodLayout->setFocus();
        return false;
    }
    PMontaParametros(t.toInt());
    btImprimir->setEnabled(true);
    return true;
}

// A valid row writes its code, which resyncs the list through CodLayoutChange, and accepts it at
// once; no selection clears the code.
void TFGRelRelatorio::MostraLayoutClick()
{
    const int i = MostraLayout->currentIndex();
    if (i >= 0 && i < m_codigos.size()) {
        CodLayout->setText(ZeroEsquerda(QString::number(m_codigos.at(i)), 4));
        CodLayoutExit2();
    } else {
        CodLayout->clear();
    }
}

void TFGRelRelatorio::PMontaParametros(int codigo)
{
    // The new grid is read before the old set is dropped, so a failing query leaves the current
    // controls in place.
    const std::vector<TDefParametro> grade = ConsultasGRel::Parametros(codigo);
    if (m_conjunto) {
        m_montaFiltros->PLiberaFiltros(m_conjunto);
        // Cleared before building, so if FMontaFiltros throws (it frees its own partial set),
        // m_conjunto is not left pointing at released controls.
        m_conjunto = nullptr;
    }
    m_conjunto = m_montaFiltros->FMontaFiltros(grade, PnlFiltros);
}

void TFGRelRelatorio::btLimparClick()
{
    if (m_conjunto) {
        m_montaFiltros->PLiberaFiltros(m_conjunto);
        m_conjunto = nullptr;
    }
    // With the code field editable, only the code is cleared; otherwise the user's layouts are
    // reloaded and the same code accepted again, which rebuilds its parameters empty.
    if (CodLayout->isEnabled()) {
        CodLayout->clear();
        CodLayout->setFocus();
    } else {
        UsuarioExit2();
        CodLayoutExit2();
    }
}

void TFGRelRelatorio::btImprimirClick()
{
    // Validation stops at the first parameter that fails its exit check.
    if (!m_montaFiltros->FValidaFiltros(m_conjunto))
        return;
    TTelaImp tela(this, TFrmBasico::ConexaoPrincipal());
    tela.setObjectName(QStringLiteral("TelaImp"));
    tela.NomeRelatorio = objectName();
    // Preset to "C" so closing the dialog without a choice counts as cancel; after it, "V" selects
    // preview and any other answer prints.
    OpcoesImpressao().OpcaoImpressao = QStringLiteral("C");
    ExecutaDialogo(&tela);
    const QString resposta = OpcoesImpressao().OpcaoImpressao;
    if (resposta == QLatin1String("C")) {
        raise();
        return;
    }
    PFRel->Preview = resposta == QLatin1String("V");
    PExecutaRelatorio();
}

void TFGRelRelatorio::PExecutaRelatorio()
{
    // Um erro no meio da impressão libera tudo, não entrega a saída pela
    // metade e deixa a janela pronta para outra execução.
    auto impressora = std::make_unique<TPrintFast>();
    // TExecucaoRelatorio holds the printer by reference; the unique_ptr keeps it alive for the
    // whole run and frees it afterwards, on success or exception.
    impressora->setObjectName(QStringLiteral("PFRel"));
    impressora->Preview = PFRel->Preview;
    impressora->PageHeader = false;
    impressora->QtLines = PFRel->QtLines;
    impressora->PageWidth = PFRel->PageWidth;
    impressora->PrinterName = PFRel->PrinterName;
    try {
        TExecucaoRelatorio execucao(CodLayout->text().trimmed().toInt(), m_funcoes->Active() ? m_funcoes.get() : nullptr,
                                    *impressora);
        execucao.PExecutaRelatorio(m_montaFiltros->FValoresFiltros(m_conjunto));
    } catch (const Exception& e) {
        // Each restoreOverrideCursor pops one level, so the loop empties the whole cursor stack
        // the interrupted run may have left.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        MsgErro(e.Message());
    } catch (const std::exception& e) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        MsgErro(QString::fromLocal8Bit(e.what()));
    }
}

bool TFGRelRelatorio::TrataTecla(QKeyEvent* evento)
{
    const int k = evento->key();
    // Enter first runs the exit step of the focused control. A rejected code or a failed parameter
    // check consumes the key. An accepted code moves focus to the first entry without a '*' name,
    // which is the first parameter input.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        QWidget* c = ControleDaTecla();
        if (c == Usuario)
            UsuarioExit2();
        else if (c == CodLayout) {
            if (!CodLayoutExit2())
                return true;
            // Aceito o layout, o foco vai ao primeiro parâmetro.
            if (m_conjunto)
                for (const auto& e : m_conjunto->entradas)
                    if (!e.nome.startsWith(QLatin1Char('*')) && e.objeto) {
                        static_cast<QWidget*>(e.objeto.data())->setFocus();
                        return true;
                    }
        }
        else if (c && m_montaFiltros->FConjuntoDoControle(c) && !m_montaFiltros->FVerificaSaida(c))
            return true;
        // After the base handling has moved focus, the newly focused list may be opened.
        const bool tratada = TFrmBasico::TrataTecla(evento);
        PAbreListaSemEscolha();
        return tratada;
    }
    return TFrmBasico::TrataTecla(evento);
}

void TFGRelRelatorio::PAbreListaSemEscolha()
{
    // Opens only the layout list while no code is typed, or a "Lookup-" list still on its blank
    // row 0 or on none.
    auto* lista = qobject_cast<QComboBox*>(focusWidget());
    if (!lista || lista->count() == 0)
        return;
    if (lista == MostraLayout) {
        if (!CodLayout->text().trimmed().isEmpty())
            return;
    } else if (!lista->objectName().startsWith(QLatin1String("Lookup-")) || lista->currentIndex() > 0) {
        // A pick list's first row is the empty choice.
        return;
    }
    lista->showPopup();
    // As a Down-arrow would: the row after the current one is highlighted,
    // and is chosen only when the user picks it.
    const int proxima = std::min(lista->currentIndex() + 1, lista->count() - 1);
    lista->view()->setCurrentIndex(lista->model()->index(proxima, lista->modelColumn()));
}
