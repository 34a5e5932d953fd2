/*
 * Puts one labelled code field with its dropdown list on the register's field panel, returns the
 * code editor through edit, and registers it under the given column and validator. On request it
 * also sets the number of code digits and the cash-account mask.
 */
#include "finance/CampoComLista.h"

#include "core/ui/CadastroPadrao.h"
#include "core/ui/Componentes.h"
#include "core/ui/InicioDaMascara.h"

#include <QLabel>
#include <QLineEdit>

TCodigoDescricao* FCampoComLista(TCadastroPadrao* tela, const QString& rotulo, const char* codigo, const char* lista,
                                 int tamanho, bool novaLinha, QLineEdit*& edit, const QString& coluna,
                                 std::function<bool()> valida, int digitos, bool contaCaixa)
{
    auto* etiqueta = new QLabel(rotulo, tela->PainelCampos());
    TCodigoDescricao* caixa = FCriaCodigoDescricao(tela->PainelCampos(), codigo, lista, tamanho, 70, 170);
    etiqueta->setBuddy(caixa->Codigo());
    tela->Coloca(etiqueta, caixa, novaLinha);
    edit = caixa->Codigo();
    caixa->AbreListaComEnter();
    // Zero or a negative value leaves the pair's own digit count in place.
    if (digitos > 0)
        caixa->DigitosCodigo = digitos;
    if (contaCaixa) {
        edit->setInputMask(QStringLiteral("00.00.000;_"));
        edit->setProperty("SemLiterais", true);
        edit->installEventFilter(new TInicioDaMascara(edit));
    }
    // Registered after the mask is set, so the register receives a field that is already fully
    // configured.
    tela->AdicionaCampo(edit, coluna, false, std::move(valida));
    return caixa;
}
