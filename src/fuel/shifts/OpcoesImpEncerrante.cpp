/*
 * Builds the closing-report print dialog: a three-option radio group with the first option
 * preselected, an analytic-listing checkbox that starts checked, and Print and Return buttons.
 * Print sets Confirmado and then accepts, while Return only rejects. Tipo therefore gives the
 * radio choice only after a confirmed close, and 0 otherwise.
 */
#include "fuel/shifts/OpcoesImpEncerrante.h"

#include "core/ui/GrupoRadio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFOpcoesImpEncerrante::TFOpcoesImpEncerrante(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FOpcoesImpEncerrante"));
    setWindowTitle(QStringLiteral("Impressão do Encerrante"));
    // The caller reads the choices after the dialog closed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(CriaGrupoRadio(QStringLiteral("RgConfig"), QStringLiteral(" Impressão do Encerrante "),
                                {QStringLiteral("Relatório &geral"), QStringLiteral("Relatório por &caixa"),
                                 QStringLiteral("Am&bos")},
                                this, RgConfig));
    RgConfig->button(0)->setChecked(true);
    CkAnalitico = new QCheckBox(QStringLiteral("Imprimir relatório &analítico"), this);
    CkAnalitico->setObjectName(QStringLiteral("CkAnalitico"));
    CkAnalitico->setChecked(true);
    l->addWidget(CkAnalitico);
    auto* botoes = new QHBoxLayout;
    auto* confirmar = new QPushButton(QStringLiteral("&Imprimir"), this);
    confirmar->setObjectName(QStringLiteral("BtConfirmar"));
    // With auto-default off, a focused button does not become the dialog's default, so Enter does
    // not press Print or Return by itself.
    confirmar->setAutoDefault(false);
    auto* retornar = new QPushButton(QStringLiteral("&Retornar"), this);
    retornar->setObjectName(QStringLiteral("BtRetornar"));
    retornar->setAutoDefault(false);
    botoes->addWidget(confirmar);
    botoes->addWidget(retornar);
    l->addLayout(botoes);
    connect(confirmar, &QPushButton::clicked, this, [this] {
        // The flag is set before accept(), so it is already true when the caller gets control
        // back.
        Confirmado = true;
        accept();
    });
    connect(retornar, &QPushButton::clicked, this, [this] { reject(); });
}

// Gives 0 when the dialog was not confirmed. If no button is checked, checkedId is -1 and qMax
// turns it into 0. Example: confirmed with the third option (id 2) checked, the result is 2.
int TFOpcoesImpEncerrante::Tipo() const { return Confirmado ? qMax(0, RgConfig->checkedId()) : 0; }
