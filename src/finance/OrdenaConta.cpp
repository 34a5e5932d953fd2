/*
 * Shows a modal choice of listing order and first page. Ok checks that the page field holds a
 * number, clamps it to at least 1, maps the checked radio button to TOrdem and accepts. Cancel
 * sets Ordem back to Nenhuma and rejects, so the caller can tell the two apart by Ordem alone.
 */
#include "finance/OrdenaConta.h"

#include "core/Mensagens.h"
#include "core/ui/GrupoRadio.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFOrdenaConta::TFOrdenaConta(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FOrdenaConta"));
    setWindowTitle(QStringLiteral("Ordenar por?"));
    auto* layout = new QVBoxLayout(this);
    auto* caixa = CriaGrupoRadio(QStringLiteral("RgOrdena"), QString(),
                                 {QStringLiteral("Conta reduzida"), QStringLiteral("Conta analítica"),
                                  QStringLiteral("Descrição")},
                                 this, RgOrdena, Qt::Vertical);
    // Preselecting "Conta reduzida" means checkedId() on Ok is never -1, so the +1 mapping below
    // always lands on a real order.
    RgOrdena->button(0)->setChecked(true);
    layout->addWidget(caixa);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Página inicial"), this));
    pgInicial = new QLineEdit(QStringLiteral("1"), this);
    pgInicial->setObjectName(QStringLiteral("pgInicial"));
    linha->addWidget(pgInicial);
    layout->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    botoes->addWidget(BtOk);
    botoes->addWidget(BtCancelar);
    layout->addLayout(botoes);

    // Only a number below 1 is corrected here, e.g. "0" or "-3" becomes "1". Non-numeric text is
    // left for the Ok check to refuse.
    connect(pgInicial, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const int n = pgInicial->text().trimmed().toInt(&ok);
        if (ok && n < 1)
            pgInicial->setText(QStringLiteral("1"));
    });
    connect(BtOk, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const int n = pgInicial->text().trimmed().toInt(&ok);
        if (!ok) {
            MsgAviso(QStringLiteral("Informe uma pagina inicial!"));
            pgInicial->setFocus();
            return;
        }
        // qMax catches a value typed without editingFinished firing, e.g. "0" still becomes page
        // 1.
        PaginaInicial = qMax(1, n);
        // The button ids 0, 1 and 2 follow TOrdem after Nenhuma, so +1 maps id 1 ("Conta
        // analítica") to TOrdem::Analitica.
        Ordem = static_cast<TOrdem>(RgOrdena->checkedId() + 1);
        accept();
    });
    connect(BtCancelar, &QPushButton::clicked, this, [this] {
        Ordem = TOrdem::Nenhuma;
        reject();
    });
}
