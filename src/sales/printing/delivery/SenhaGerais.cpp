/*
 * Builds the authorisation dialog over a grid of delivery events and runs it. CarregaEventos fills
 * the grid, PConfirma checks a login and password and marks the events that user's profile allows,
 * and PedeSenhaEventoCE ties both together and copies the marks back to the caller's list. Each
 * grid row has four columns: the "*" mark, the event text, the authorising login and the two-digit
 * event code, with the last two hidden. Marks stay across confirmations, so a second login only
 * has to cover the rows still unmarked, and the dialog is accepted once every row holds a mark.
 */
#include "sales/printing/delivery/SenhaGerais.h"

#include "sales/printing/delivery/ConsultasEntrega.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Size of the event array. Codes run from 1 to this value, and PedeSenhaEventoCE pads the caller's
// list to it so index n-1 always exists.
constexpr int kNumEventos = 25;

// Column 0: the check image centred on marked rows.
class TDelegateMarca : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the cell's normal background and selection with its text blanked, so the "*" stored as
    // the mark never shows as a character; only a "*" cell gets the apply icon on top.
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        o.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, p);
        if (indice.data().toString() != QLatin1String("*"))
            return;
        const QIcon icone = QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
        const QSize t(14, 14);
        // A 14×14 square centred on the cell. For a 20-pixel column at x=0, center() is 9 and the
        // icon starts at x=2.
        const QRect r(opcao.rect.center() - QPoint(t.width() / 2, t.height() / 2), t);
        icone.paint(p, r);
    }
};

// The events over the login and password that authorise them.
const TItemPagina kSenhaGerais[] = {
    {TDefGrade(QStringLiteral("GridEventos"), {QString(), QString(), QString(), QString()}).Larguras({20, 400}), {0, 0, 1, 2}},
    {TDefCampo(QStringLiteral("Usuário"), QStringLiteral("EdUsuario")).Tamanho(10).Maiusculas(), {1, 0}},
    {TDefCampo(QStringLiteral("Senha"), QStringLiteral("EdSenha")).Tamanho(8).Maiusculas().Senha(), {2, 0}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")), {3, 0}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")), {3, 1}},
};

} // namespace

TFSenhaGerais::TFSenhaGerais(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FSenhaGerais"));
    setWindowTitle(QStringLiteral("Autorização"));
    // The dialog lives on the stack in PedeSenhaEventoCE and its grid is read after exec returns,
    // so it must not delete itself on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kSenhaGerais), GridEventos, EdUsuario, EdSenha, BtOk, BtCancelar);
    LbUsuario = findChild<QLabel*>(QStringLiteral("LbEdUsuario"));
    GridEventos->horizontalHeader()->hide();
    GridEventos->verticalHeader()->hide();
    // Column 2 (authorising login) and column 3 (event code) are bookkeeping that PConfirma and
    // PedeSenhaEventoCE read back.
    GridEventos->setColumnHidden(2, true);
    GridEventos->setColumnHidden(3, true);
    GridEventos->setFocusPolicy(Qt::NoFocus);
    GridEventos->setItemDelegateForColumn(0, new TDelegateMarca(GridEventos));
    GridEventos->setFont(QFont(QStringLiteral("Verdana")));
    GridEventos->setMinimumWidth(440);
    connect(BtOk, &QPushButton::clicked, this, &TFSenhaGerais::PConfirma);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Double-clicking an event's text shows it whole in a message, for texts wider than the
    // column; blank texts show nothing.
    connect(GridEventos, &QTableWidget::cellDoubleClicked, this, [this](int linha, int coluna) {
        if (coluna != 1)
            return;
        const QString t = GridEventos->item(linha, 1)->text();
        if (!t.trimmed().isEmpty())
            MsgInformacao(t);
    });
    EdUsuario->setFocus();
}

// Rebuilds the grid from empty. A code that parses as an integer lists only that event, even with
// blank text; otherwise every event with non-blank text is listed except 15. E.g. code " 7" lists
// only row 07, while an empty code with texts at indexes 0 and 14 lists only event 1.
void TFSenhaGerais::CarregaEventos(const QStringList& eventos, const QString& codigo)
{
    GridEventos->setRowCount(0);
    bool ok = false;
    const int unico = codigo.trimmed().toInt(&ok);
    for (int n = 1; n <= kNumEventos; ++n) {
        // Events past the end of a short list count as blank.
        const QString texto = n <= eventos.size() ? eventos[n - 1] : QString();
        if (ok ? n != unico : (texto.trimmed().isEmpty() || n == 15))
            continue;
        const int linha = GridEventos->rowCount();
        GridEventos->insertRow(linha);
        auto* itemTexto = new QTableWidgetItem(texto);
        if (!texto.trimmed().isEmpty())
            itemTexto->setToolTip(texto);
        itemTexto->setForeground(Qt::black);
        GridEventos->setItem(linha, 0, new QTableWidgetItem);
        GridEventos->setItem(linha, 1, itemTexto);
        GridEventos->setItem(linha, 2, new QTableWidgetItem);
        // Stored zero-padded ("07") because PConfirma searches the profile for "/07/".
        GridEventos->setItem(linha, 3, new QTableWidgetItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))));
    }
}

// Checks the login, then the password, then marks each unmarked row whose code appears as "/code/"
// in the user's profile, putting the login in the hidden column. E.g. profile "/03/07/" marks
// events 3 and 7 but not 17.
void TFSenhaGerais::PConfirma()
{
    const QString usuario = EdUsuario->text().trimmed();
    TConexao* c = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    const TSenhaEventos cadastro = TConsultasEntrega(c).FSenhaEventos(usuario);
    if (!cadastro.Encontrado) {
        // The same derivation as a real user, so the answer time tells nothing.
        FVerificaSenha(EdSenha->text(), QString());
        MsgInformacao(QStringLiteral("Usuário não cadastrado!"));
        EdUsuario->clear();
        EdUsuario->setFocus();
        return;
    }
    if (!FVerificaSenha(EdSenha->text().trimmed(), cadastro.Senha)) {
        MsgInformacao(QStringLiteral("Senha inválida!"));
        EdSenha->clear();
        EdSenha->setFocus();
        return;
    }
    const QString perfil = cadastro.Eventos;
    bool todos = true;
    for (int linha = 0; linha < GridEventos->rowCount(); ++linha) {
        if (GridEventos->item(linha, 0)->text() == QLatin1String("*"))
            continue;
        const QString codigo = GridEventos->item(linha, 3)->text();
        if (!perfil.isEmpty() && perfil.contains(QLatin1Char('/') + codigo + QLatin1Char('/'))) {
            GridEventos->item(linha, 2)->setText(usuario);
            GridEventos->item(linha, 0)->setText(QStringLiteral("*"));
        } else {
            // Any row neither marked before nor allowed now keeps the dialog open.
            todos = false;
        }
    }
    if (todos) {
        accept();
        return;
    }
    // Both fields are cleared so another supervisor can sign in for the events left unmarked.
    MsgAviso(QStringLiteral("Atenção! Existe eventos que este usuário não pode liberar."));
    EdUsuario->clear();
    EdSenha->clear();
    EdUsuario->setFocus();
}

// Pads the list to 25 entries, runs the dialog and, only on acceptance, writes each listed row's
// login into eventos[code-1]. Entries of events not shown keep their text. On cancel it returns
// false and the list is only padded.
bool PedeSenhaEventoCE(QStringList& eventos, const QString& legendaUsuario, const QString& codigo)
{
    while (eventos.size() < kNumEventos)
        eventos << QString();
    TFSenhaGerais d;
    if (!legendaUsuario.isEmpty())
        d.LbUsuario->setText(legendaUsuario);
    d.CarregaEventos(eventos, codigo);
    if (ExecutaDialogo(&d) != QDialog::Accepted)
        return false;
    for (int linha = 0; linha < d.GridEventos->rowCount(); ++linha) {
        // The code comes from the hidden column, not the row index, because skipped events make
        // rows and codes differ.
        const int n = d.GridEventos->item(linha, 3)->text().toInt();
        if (n >= 1 && n <= kNumEventos)
            eventos[n - 1] = d.GridEventos->item(linha, 2)->text();
    }
    return true;
}
