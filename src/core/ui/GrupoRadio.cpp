#include "core/ui/GrupoRadio.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

QGroupBox* CriaGrupoRadio(const QString& nome, const QString& titulo, const QStringList& itens, QWidget* pai,
                          QButtonGroup*& botoes, Qt::Orientation orientacao)
{
    auto* caixa = new QGroupBox(titulo, pai);
    caixa->setObjectName(nome);
    auto* l = new QBoxLayout(orientacao == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, caixa);
    botoes = new QButtonGroup(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens.at(i), caixa);
        r->setObjectName(nome + QString::number(i));
        botoes->addButton(r, i);
        l->addWidget(r);
    }
    return caixa;
}

void EscolheRadio(QButtonGroup* grupo, int id)
{
    grupo->setExclusive(false);
    for (QAbstractButton* b : grupo->buttons())
        b->setChecked(grupo->id(b) == id);
    grupo->setExclusive(true);
}
