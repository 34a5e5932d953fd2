#include "sales/printing/delivery/SenhaGerais.h"

#include "sales/printing/delivery/ConsultasEntrega.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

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

constexpr int kNumEventos = 25;

// Column 0: the check image centred on marked rows.
class TDelegateMarca : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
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
        const QRect r(opcao.rect.center() - QPoint(t.width() / 2, t.height() / 2), t);
        icone.paint(p, r);
    }
};

void MaiusculasAte(QLineEdit* e, int tamanho)
{
    e->setMaxLength(tamanho);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            const int p = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(p);
        }
    });
}

} // namespace

TFSenhaGerais::TFSenhaGerais(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FSenhaGerais"));
    setWindowTitle(QStringLiteral("Autorização"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* g = new QGridLayout(this);
    GridEventos = new QTableWidget(0, 4, this);
    GridEventos->setObjectName(QStringLiteral("GridEventos"));
    GridEventos->horizontalHeader()->hide();
    GridEventos->verticalHeader()->hide();
    GridEventos->setColumnWidth(0, 20);
    GridEventos->setColumnWidth(1, 400);
    GridEventos->setColumnHidden(2, true);
    GridEventos->setColumnHidden(3, true);
    GridEventos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridEventos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridEventos->setFocusPolicy(Qt::NoFocus);
    GridEventos->setItemDelegateForColumn(0, new TDelegateMarca(GridEventos));
    QFont fonte(QStringLiteral("Verdana"));
    GridEventos->setFont(fonte);
    GridEventos->setMinimumWidth(440);
    g->addWidget(GridEventos, 0, 0, 1, 2);
    LbUsuario = new QLabel(QStringLiteral("Usuário"), this);
    EdUsuario = new QLineEdit(this);
    EdUsuario->setObjectName(QStringLiteral("EdUsuario"));
    MaiusculasAte(EdUsuario, 10);
    EdSenha = new QLineEdit(this);
    EdSenha->setObjectName(QStringLiteral("EdSenha"));
    EdSenha->setEchoMode(QLineEdit::Password);
    MaiusculasAte(EdSenha, 8);
    g->addWidget(LbUsuario, 1, 0);
    g->addWidget(EdUsuario, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Senha"), this), 2, 0);
    g->addWidget(EdSenha, 2, 1);
    auto* b = new QHBoxLayout;
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton* x : {BtOk, BtCancelar}) {
        x->setAutoDefault(false);
        b->addWidget(x);
    }
    g->addLayout(b, 3, 0, 1, 2);
    connect(BtOk, &QPushButton::clicked, this, &TFSenhaGerais::PConfirma);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(GridEventos, &QTableWidget::cellDoubleClicked, this, [this](int linha, int coluna) {
        if (coluna != 1)
            return;
        const QString t = GridEventos->item(linha, 1)->text();
        if (!t.trimmed().isEmpty())
            MsgInformacao(t);
    });
    EdUsuario->setFocus();
}

void TFSenhaGerais::CarregaEventos(const QStringList& eventos, const QString& codigo)
{
    GridEventos->setRowCount(0);
    bool ok = false;
    const int unico = codigo.trimmed().toInt(&ok);
    for (int n = 1; n <= kNumEventos; ++n) {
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
        GridEventos->setItem(linha, 3, new QTableWidgetItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))));
    }
}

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
            todos = false;
        }
    }
    if (todos) {
        accept();
        return;
    }
    MsgAviso(QStringLiteral("Atenção! Existe eventos que este usuário não pode liberar."));
    EdUsuario->clear();
    EdSenha->clear();
    EdUsuario->setFocus();
}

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
        const int n = d.GridEventos->item(linha, 3)->text().toInt();
        if (n >= 1 && n <= kNumEventos)
            eventos[n - 1] = d.GridEventos->item(linha, 2)->text();
    }
    return true;
}
