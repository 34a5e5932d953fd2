/*
 * Builds the print-model dialog: a two-choice radio group with the first choice checked, above
 * Imprimir and Sair buttons. The caller learns the choice from the dialog's result code, not from
 * the widgets.
 */
#include "stock/registers/FRelRecebe.h"
#include "stock/ComponentesEstoque.h"

#include "core/ui/GrupoRadio.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using estoque::Botao;

TFRelRecebe::TFRelRecebe(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FRelRecebe"));
    setWindowTitle(QStringLiteral("Relatório de Recebimento"));
    auto* grupo = CriaGrupoRadio(QStringLiteral("RgModelo"), QStringLiteral("Modelo para Impressão: "),
                                 {QStringLiteral("Modelo 5"), QStringLiteral("Modelo 6")}, this, m_modelo);
    EscolheRadio(m_modelo, 0);
    BtImprimir = Botao(this, "BtImprimir", QStringLiteral("&Imprimir"));
    BtSair = Botao(this, "BtSair", QStringLiteral("&Sair"));
    auto* b = new QHBoxLayout;
    b->addWidget(BtImprimir);
    b->addWidget(BtSair);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grupo);
    v->addLayout(b);
    // A checked id of 1 ends the dialog with 6; any other id ends it with 5.
    connect(BtImprimir, &QPushButton::clicked, this, [this] { done(m_modelo->checkedId() == 1 ? 6 : 5); });
    // 0 tells the caller that nothing is to be printed.
    connect(BtSair, &QPushButton::clicked, this, [this] { done(0); });
}
