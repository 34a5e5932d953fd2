/*
 * Builds boxes of radio buttons whose button-group ids are the items' positions. CriaGrupoRadio
 * returns a plain box and hands its group back to the caller. TGrupoRadio maps each position to a
 * stored value and reports clicks by value. No button is checked when a box is created, and
 * EscolheRadio is how both kinds are emptied again.
 */
#include "core/ui/GrupoRadio.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QGridLayout>
#include <QRadioButton>

QGroupBox* CriaGrupoRadio(const QString& nome, const QString& titulo, const QStringList& itens, QWidget* pai,
                          QButtonGroup*& botoes, Qt::Orientation orientacao)
{
    auto* caixa = new QGroupBox(titulo, pai);
    caixa->setObjectName(nome);
    auto* l = new QBoxLayout(orientacao == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, caixa);
    // The group is parented to the box and handed back through botoes, so the caller can read and
    // check its buttons.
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
    // An exclusive group does not let its checked button be unchecked. Exclusivity is therefore
    // lifted while every button is set, then restored.
    grupo->setExclusive(false);
    for (QAbstractButton* b : grupo->buttons())
        b->setChecked(grupo->id(b) == id);
    grupo->setExclusive(true);
}

TGrupoRadio::TGrupoRadio(const QString& nome, const QString& titulo, const QStringList& itens,
                         const QStringList& valores, QWidget* pai, int colunas)
    : QGroupBox(titulo, pai), m_botoes(new QButtonGroup(this)), m_valores(valores)
{
    setObjectName(nome);
    auto* g = new QGridLayout(this);
    // Items fill the columns top to bottom. For example, 5 items in 2 columns give 3 per column:
    // items 0 to 2 go in column 0 and items 3 and 4 in column 1.
    const int porColuna = (itens.size() + colunas - 1) / colunas;
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens.at(i), this);
        r->setObjectName(nome + QString::number(i));
        m_botoes->addButton(r, i);
        g->addWidget(r, i % porColuna, i / porColuna);
    }
    // idClicked fires only on clicks, so a change made from code does not pass through here.
    connect(m_botoes, &QButtonGroup::idClicked, this, [this](int id) { Q_EMIT Escolhido(m_valores.value(id)); });
}

// With nothing checked, checkedId is -1 and value(-1) gives an empty string.
QString TGrupoRadio::Valor() const { return m_valores.value(m_botoes->checkedId()); }
int TGrupoRadio::ItemIndex() const { return m_botoes->checkedId(); }

void TGrupoRadio::DefineValor(const QString& valor)
{
    const int i = m_valores.indexOf(valor);
    if (i < 0)
        return;
    // setChecked raises no click signal, so Escolhido is emitted here by hand.
    m_botoes->button(i)->setChecked(true);
    Q_EMIT Escolhido(valor);
}

void TGrupoRadio::Limpa()
{
    // -1 is no button's id, so every button ends up unchecked. Escolhido is not emitted.
    EscolheRadio(m_botoes, -1);
}

TGrupoRadio* CriaGrupoSimNao(const QString& nome, const QString& titulo, QWidget* pai)
{
    // Two items in two columns give one item per column, side by side.
    return new TGrupoRadio(nome, titulo, {QStringLiteral("Sim"), QStringLiteral("Não")},
                           {QStringLiteral("S"), QStringLiteral("N")}, pai, 2);
}
