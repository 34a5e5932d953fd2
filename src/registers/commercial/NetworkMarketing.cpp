/*
 * Builds the commissions dialog with one row per level, each holding an amount field and a
 * percentage field. It loads the member's stored commissions and, on Ok, writes every level back
 * through TConsultasCdVende. Valores and Percentuais are parallel lists indexed by level minus
 * one; the constructor fills them before Carrega reads them. FCadeiaSupervisorInvalida walks
 * supervisor links to reject a chain that returns to the salesperson or loops.
 */
#include "registers/commercial/NetworkMarketing.h"
#include "registers/commercial/ConsultasCdVende.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {
// The buttons go in row 0 at columns 1 and 2; column 0 is stretched later to push them to the
// right.
const TItemPagina kBotoesNetworkMarketing[] = {
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("btnOk")), {0, 1}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar")), {0, 2}},
};
} // namespace

TFNetworkMarketing::TFNetworkMarketing(int niveis, const QString& codVendedor, QWidget* pai)
    : TFrmBasico(pai), m_niveis(qBound(1, niveis, 10)), m_codigo(codVendedor.trimmed().left(4))
{
    setObjectName(QStringLiteral("FNetworkMarketing"));
    setWindowTitle(QStringLiteral("Comissões"));
    auto* l = new QVBoxLayout(this);
    pnlNiveis = new QWidget(this);
    pnlNiveis->setObjectName(QStringLiteral("pnlNiveis"));
    // 25 pixels per level plus 28 for the header row; for 3 levels that is 103.
    pnlNiveis->setFixedSize(230, 25 * m_niveis + 28);
    auto* rs = new QLabel(QStringLiteral("R$"), pnlNiveis);
    rs->move(57, 5);
    auto* pc = new QLabel(QStringLiteral("%"), pnlNiveis);
    pc->move(137, 5);
    for (int i = 1; i <= m_niveis; ++i) {
        // Two-digit level number, for example 3 gives "03", used in both the label text and the
        // object names.
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        auto* rotulo = new QLabel(QStringLiteral("Nível ") + n, pnlNiveis);
        rotulo->setObjectName(QStringLiteral("Nivel") + n);
        // Row i sits at y = 25*i, so level 1 starts below the "R$" and "%" headers at y 5.
        rotulo->move(7, 25 * i + 5);
        auto* valor = new TEditNumerico(pnlNiveis, 2);
        valor->setObjectName(QStringLiteral("Valor") + n);
        valor->setGeometry(57, 25 * i, 77, 21);
        auto* percentual = new TEditNumerico(pnlNiveis, 2);
        percentual->setObjectName(QStringLiteral("Percentual") + n);
        percentual->setGeometry(137, 25 * i, 77, 21);
        // One level is paid either as an amount or as a percentage.
        connect(valor, &QLineEdit::textEdited, this, [percentual] { percentual->SetValor(0); });
        connect(percentual, &QLineEdit::textEdited, this, [valor] { valor->SetValor(0); });
        Valores << valor;
        Percentuais << percentual;
    }
    l->addWidget(pnlNiveis);
    auto* botoes = new QGridLayout;
    l->addLayout(botoes);
    botoes->setColumnStretch(0, 1);
    ATRIBUI_DECLARADOS(TDeclaraPagina(botoes).Declara(kBotoesNetworkMarketing), btnOk, btnCancelar);
    // 25 pixels per level plus 93 for the panel margins and buttons; 3 levels give 168.
    setFixedHeight(25 * m_niveis + 93);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Must come after the loop, since Carrega indexes the fields built there.
    Carrega();
}

void TFNetworkMarketing::Carrega()
{
    // Everything is zeroed first, so levels with no stored row show 0.
    for (int i = 0; i < m_niveis; ++i) {
        Valores.at(i)->SetValor(0);
        Percentuais.at(i)->SetValor(0);
    }
    for (const auto& c : TConsultasCdVende(FLocalizaConexao(QStringLiteral("ZeZidivud"))).ComissoesPorNivel(m_codigo)) {
        // Stored levels outside 1..m_niveis have no field and are skipped.
        if (c.nivel < 1 || c.nivel > m_niveis)
            continue;
        Valores.at(c.nivel - 1)->SetValor(c.valor);
        Percentuais.at(c.nivel - 1)->SetValor(c.percentual);
    }
}

void TFNetworkMarketing::btnOkClick()
{
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    try {
        QList<TConsultasCdVende::TComissaoNivel> comissoes;
        for (int i = 0; i < m_niveis; ++i)
            comissoes.append({i + 1, Valores.at(i)->Valor(), Percentuais.at(i)->Valor()});
        TConsultasCdVende(c).GravaComissoesPorNivel(m_codigo, comissoes);
    } catch (const std::exception&) {
        MsgErro(QStringLiteral("Ocorreu um erro ao gravar as comissões!"));
        return;
    }
    accept();
}

bool TFNetworkMarketing::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = ControleDaTecla();
    // The key filter applies only while focus is inside the level panel.
    const bool nivel = foco && pnlNiveis->isAncestorOf(foco);
    if (nivel && !e->text().isEmpty()) {
        const QChar ch = e->text().at(0);
        const bool permitido = ch.isDigit() || ch == QLatin1Char(',') || e->key() == Qt::Key_Backspace
                               || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // Printable characters other than digits and comma are swallowed, for example '.' or 'a';
        // keys whose text is not printable pass on.
        if (!permitido && ch.isPrint())
            return true;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}

void TFNetworkMarketing::Executa(int niveis, const QString& codVendedor, QWidget* pai)
{
    auto* d = new TFNetworkMarketing(niveis, codVendedor, pai);
    // Frees the dialog when it closes.
    d->setAttribute(Qt::WA_DeleteOnClose);
    ExecutaDialogo(d);
}

bool FCadeiaSupervisorInvalida(const QString& codVendedor, const QString& supervisor,
                               const std::function<QString(const QString&)>& supervisorDe)
{
    // The walk keeps the codes it has seen, so a loop elsewhere in the chain ends it too.
    QSet<QString> vistos;
    QString atual = supervisor.trimmed();
    while (!atual.isEmpty()) {
        // Example: salesperson A with supervisor B, B supervised by C, C supervised by A gives
        // true. B→C→B gives true on the second B. A chain that reaches an empty supervisor gives
        // false.
        if (atual == codVendedor.trimmed() || vistos.contains(atual))
            return true;
        vistos.insert(atual);
        atual = supervisorDe(atual).trimmed();
    }
    return false;
}
