#pragma once

// A code typed or chosen in its list (TCodigoDescricao), made on `pai` with
// the names of its code and of its list, the code's length and the widths:
// the code's fixed one and the list's least one (0: left as they are).
//   Empresa = FCriaCodigoDescricao(this, "codempresa", "mostraEmpresa", 2, 50, 200);

#include "core/ui/Componentes.h"

#include <QComboBox>
#include <QLineEdit>

inline TCodigoDescricao* FCriaCodigoDescricao(QWidget* pai, const char* codigo, const char* lista, int tamanho,
                                              int larguraCodigo, int larguraLista)
{
    auto* caixa = new TCodigoDescricao(pai);
    caixa->Codigo()->setObjectName(QString::fromLatin1(codigo));
    caixa->Codigo()->setMaxLength(tamanho);
    if (larguraCodigo > 0)
        caixa->Codigo()->setFixedWidth(larguraCodigo);
    caixa->Lista()->setObjectName(QString::fromLatin1(lista));
    if (larguraLista > 0)
        caixa->Lista()->setMinimumWidth(larguraLista);
    return caixa;
}
