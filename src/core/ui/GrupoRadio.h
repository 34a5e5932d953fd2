#pragma once

#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <Qt>

class QButtonGroup;
class QWidget;

// A titled box of radio buttons, one per item, in one button group whose ids
// are the items' positions. The box is named `nome` and its buttons after it
// with the position ("nome0", "nome1", ...). Nothing is checked.
QGroupBox* CriaGrupoRadio(const QString& nome, const QString& titulo, const QStringList& itens, QWidget* pai,
                          QButtonGroup*& botoes, Qt::Orientation orientacao = Qt::Horizontal);

// Checks the button of the id and unchecks the others; an id the group does
// not have (-1) leaves none checked.
void EscolheRadio(QButtonGroup* grupo, int id);

// A radio group whose items stand for stored values ("S"/"N", "1".."3"...).
// Its buttons are named after the group with the item's position
// ("TpOperacao0", "TpOperacao1", ...).
class TGrupoRadio : public QGroupBox
{
    Q_OBJECT
public:
    TGrupoRadio(const QString& nome, const QString& titulo, const QStringList& itens, const QStringList& valores,
                QWidget* pai, int colunas = 1);
    // The value of the checked item; empty when none is checked.
    QString Valor() const;
    // Checks the item of the value; a value outside the list leaves it as it was.
    void DefineValor(const QString& valor);
    // No item checked.
    void Limpa();
    int ItemIndex() const;

Q_SIGNALS:
    void Escolhido(const QString& valor);

private:
    QButtonGroup* m_botoes;
    QStringList m_valores;
};

// A "Sim"/"Não" group storing "S"/"N", its items side by side. Nothing is
// checked.
TGrupoRadio* CriaGrupoSimNao(const QString& nome, const QString& titulo, QWidget* pai);
