/*
 * Keeps a code edit and a combo box whose item data are the codes in step, both ways. It also
 * checks a typed code against that list and refuses a field with a warning and the focus back in
 * it.
 */
#include "sales/items/CamposItens.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"

#include <QComboBox>
#include <QLineEdit>

void LigaCodigoLista(QLineEdit* codigo, QComboBox* lista)
{
    // findData answers -1 for an unknown code, which clears the list's selection.
    QObject::connect(codigo, &QLineEdit::textEdited, lista,
                     [lista](const QString& t) { lista->setCurrentIndex(lista->findData(t.trimmed())); });
    QObject::connect(lista, qOverload<int>(&QComboBox::activated), codigo,
                     [codigo, lista](int i) { codigo->setText(lista->itemData(i).toString()); });
}

bool FRecusaCampo(QWidget* campo, const QString& mensagem, bool limpa)
{
    MsgAviso(mensagem);
    if (auto* edit = qobject_cast<QLineEdit*>(campo); edit && limpa)
        edit->clear();
    campo->setFocus();
    return false;
}

bool FValidaCodigoLista(QLineEdit* codigo, QComboBox* lista, int digitos, const QString& naoCadastrado)
{
    const QString texto = codigo->text().trimmed();
    if (texto.isEmpty())
        return true;
    // Padded before the lookup, so "7" with 3 digits finds the item "007".
    codigo->setText(ZeroEsquerda(texto, digitos));
    const int i = lista->findData(codigo->text());
    if (i < 0)
        return FRecusaCampo(codigo, naoCadastrado);
    lista->setCurrentIndex(i);
    return true;
}
