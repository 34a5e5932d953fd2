#pragma once

#include "core/ui/BarraOpcoes.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QBoxLayout;
class QDialog;
class QPushButton;
class QListWidget;
class QPoint;
class QTableWidget;
class QWidget;
class TEditNumerico;

// Widgets the label screens build the same way.
namespace etiquetas {

// A named button that does not take Enter as the dialog's default.
QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto);

// A named numeric edit; `tamanho` limits the characters typed (0: no limit).
TEditNumerico* Numero(QWidget* pai, const char* nome, int decimais, int tamanho = 0);

// The operation buttons of the label editors, in one row.
struct TBarraOperacao
{
    QPushButton *Inc, *Alt, *Exc, *Cons, *Pesq, *Ok, *Cancelar, *Sair;
    // The row and its F-keys.
    std::shared_ptr<TBarraOpcoes> Barra;
    // Enables the operations as given (Sair stays as it is).
    void Habilita(bool inc, bool alt, bool exc, bool cons, bool pesq, bool ok, bool cancelar) const;
    // F2 Incluir, F3 Alterar, F4 Excluir, F5 Consultar, F8 Pesquisar (and
    // the Ok key given): clicks the button when enabled; false for a key
    // not in the row.
    bool TeclaFuncao(int numero) const { return Barra->TeclaFuncao(numero); }
};

// What the operation buttons run.
struct TAcoesOperacao
{
    std::function<void()> incluir, alterar, excluir, consultar, pesquisar, ok, cancelar;
};

// Builds the row "F2 Incluir" ... "Sair" at the end of the layout, each
// button running its action; Sair rejects the dialog `pai`; F`teclaOk`
// clicks Ok (0: no key).
TBarraOperacao CriaBarraOperacao(QDialog* pai, QBoxLayout* layout, const QString& textoOk, int teclaOk,
                                 const TAcoesOperacao& acoes);

// The texts of a field list, in order.
QStringList Textos(const QListWidget* lista);
// The selected field moved up (-1) or down (1) in its list; `semItem`
// warned when none is selected.
void MoveCampo(QListWidget* lista, int passo, const QString& semItem);

// The right-click menu of a printed fields' list ("PopupCampos"): its one
// action "Configurar campo...", open while a field is current, runs
// `configura`.
void MenuConfiguraCampo(QListWidget* lista, const QPoint& ponto, const std::function<void()>& configura);

// The label run of a grid whose column 0 marks the rows to print: the
// titles, then each row with "." when marked (and, with soComCodigo, its
// column 1 filled) and its other cells' texts.
QVector<QStringList> GradeMarcada(const QTableWidget& grade, bool soComCodigo);

} // namespace etiquetas
