/*
 * Modal chooser of the print model, 5 or 6, for a receipt's analysis. Imprimir turns the radio
 * value into m_modelo and accepts the dialog. Sair, Escape and the close box all leave m_modelo at
 * 0. FEscolheModeloAnalise reads that value once the dialog has closed.
 */
#include "reports/management/station/FRelRecebe.h"

#include "core/Mensagens.h"
#include "core/ui/GrupoRadio.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TFRelRecebe::TFRelRecebe(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FRelRecebe"));
    setWindowTitle(QStringLiteral("Relatório de Recebimento"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* principal = new QVBoxLayout(this);
    RGModelo = new TGrupoRadio(QStringLiteral("RGModelo"), QStringLiteral("Modelo para Impressão: "),
                               {QStringLiteral("Modelo 5"), QStringLiteral("Modelo 6")},
                               {QStringLiteral("5"), QStringLiteral("6")}, this, 2);
    // Model 5 is preselected, so Imprimir without touching the radios yields 5.
    RGModelo->DefineValor(QStringLiteral("5"));
    principal->addWidget(RGModelo);
    auto* botoes = new QHBoxLayout;
    BtImprime = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtImprime->setObjectName(QStringLiteral("BtImprime"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    for (QPushButton* b : {BtImprime, BtSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    principal->addLayout(botoes);
    // The size is fixed from the hint after every widget is in, so the dialog cannot be resized.
    setFixedSize(sizeHint());
    connect(BtImprime, &QPushButton::clicked, this, [this] {
        // Any radio value other than "6" maps to 5.
        m_modelo = RGModelo->Valor() == QLatin1String("6") ? 6 : 5;
        accept();
    });
    connect(BtSair, &QPushButton::clicked, this, [this] {
        m_modelo = 0;
        reject();
    });
    // Every way out but Imprimir leaves no model.
    connect(this, &QDialog::rejected, this, [this] { m_modelo = 0; });
}

void TFRelRecebe::keyPressEvent(QKeyEvent* evento)
{
    // Enter moves the focus instead of pressing a button, since both buttons have autoDefault off;
    // Up steps back.
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return;
    case Qt::Key_Up:
        focusPreviousChild();
        return;
    case Qt::Key_Escape:
        m_modelo = 0;
        reject();
        return;
    default:
        QDialog::keyPressEvent(evento);
    }
}

int FEscolheModeloAnalise(QWidget* pai)
{
    // The dialog lives on the stack, so the model is read after ExecutaDialogo returns and before
    // the dialog is destroyed.
    TFRelRecebe dialogo(pai);
    ExecutaDialogo(&dialogo);
    return dialogo.ModeloEscolhido();
}
