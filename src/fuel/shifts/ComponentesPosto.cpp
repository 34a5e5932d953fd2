/*
 * Builds and wires the paired code-and-list controls of the station screens. FCriaTurno makes the
 * shift's pair and hands back its field and list through the reference parameters.
 * PLigaCodigoLista fills a list and keeps it and its code field in step, using PMostraCodigo to
 * select an entry. FItensTanques turns tank pairs into entries for such a list.
 */
#include "fuel/shifts/ComponentesPosto.h"

#include "core/ui/Componentes.h"

#include <QComboBox>
#include <QLineEdit>

TCodigoDescricao* FCriaTurno(QWidget* pai, QLineEdit*& codigo, QComboBox*& lista)
{
    auto* turno = new TCodigoDescricao(pai);
    turno->DigitosCodigo = 2;
    codigo = turno->Codigo();
    codigo->setObjectName(QStringLiteral("CodTurno"));
    codigo->setMaxLength(2);
    lista = turno->Lista();
    lista->setObjectName(QStringLiteral("MostraTurno"));
    return turno;
}

void PLigaCodigoLista(QLineEdit* codigo, QComboBox* lista, const QList<QPair<QString, QString>>& itens)
{
    // The empty entry at index 0 is what PMostraCodigo falls back to, so a blank or unknown code
    // shows nothing selected.
    lista->addItem(QString(), QString());
    for (const auto& [texto, valor] : itens)
        lista->addItem(texto, valor);
    // textEdited fires only on user typing, not on setText, so the activated handler writing the
    // code does not loop back here.
    QObject::connect(codigo, &QLineEdit::textEdited, lista, [codigo, lista] { PMostraCodigo(lista, codigo->text()); });
    QObject::connect(lista, qOverload<int>(&QComboBox::activated), codigo,
                     [codigo, lista](int i) { codigo->setText(lista->itemData(i).toString()); });
}

void PMostraCodigo(QComboBox* lista, const QString& codigo)
{
    const int i = lista->findData(codigo.trimmed());
    // findData gives -1 for an absent code; both that and 0 land on the empty first entry.
    lista->setCurrentIndex(i > 0 ? i : 0);
}

QList<QPair<QString, QString>> FItensTanques(const QList<QPair<QString, QString>>& tanques)
{
    QList<QPair<QString, QString>> itens;
    for (const auto& [codigo, descricao] : tanques)
        itens.append({descricao + QStringLiteral(" - ") + codigo, codigo});
    return itens;
}
