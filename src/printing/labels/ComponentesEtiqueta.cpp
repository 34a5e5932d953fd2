/*
 * Builds the widgets and helpers that the label screens share: named buttons and numeric edits, an
 * operation bar whose buttons and F-keys run actions the caller gives, and helpers for field lists
 * and checkable grids. CriaBarraOperacao has TBarraOpcoes::Botao fill the button pointers of
 * TBarraOperacao and keeps the bar beside them, so Habilita and TeclaFuncao act on the same
 * buttons the row shows. GradeMarcada turns a grid into text rows for the label run, and MoveCampo
 * and MenuConfiguraCampo act on the current item of a list.
 */
#include "printing/labels/ComponentesEtiqueta.h"

#include "core/db/DataSetModel.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"

#include <QBoxLayout>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace etiquetas {

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Push buttons in a QDialog are auto-default unless told otherwise, and then Enter in any edit
    // of the screen could click this button.
    b->setAutoDefault(false);
    return b;
}

TEditNumerico* Numero(QWidget* pai, const char* nome, int decimais, int tamanho)
{
    auto* e = new TEditNumerico(pai, decimais);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

void TBarraOperacao::Habilita(bool inc, bool alt, bool exc, bool cons, bool pesq, bool ok, bool cancelar) const
{
    Inc->setEnabled(inc);
    Alt->setEnabled(alt);
    Exc->setEnabled(exc);
    Cons->setEnabled(cons);
    Pesq->setEnabled(pesq);
    Ok->setEnabled(ok);
    Cancelar->setEnabled(cancelar);
}

TBarraOperacao CriaBarraOperacao(QDialog* pai, QBoxLayout* layout, const QString& textoOk, int teclaOk,
                                 const TAcoesOperacao& acoes)
{
    TBarraOperacao b;
    // The bar is held by shared_ptr, so every copy of the returned TBarraOperacao reaches the same
    // row when TeclaFuncao forwards to it.
    b.Barra = std::make_shared<TBarraOpcoes>(pai);
    TBarraOpcoes& barra = *b.Barra;
    barra.Botao(b.Inc, "BtInc", QStringLiteral("F2 &Incluir"), acoes.incluir, 2);
    barra.Botao(b.Alt, "BtAlt", QStringLiteral("F3 &Alterar"), acoes.alterar, 3);
    barra.Botao(b.Exc, "BtExc", QStringLiteral("F4 &Excluir"), acoes.excluir, 4);
    barra.Botao(b.Cons, "BtCons", QStringLiteral("F5 &Consultar"), acoes.consultar, 5);
    barra.Botao(b.Pesq, "BtPesq", QStringLiteral("F8 &Pesquisar"), acoes.pesquisar, 8);
    barra.Botao(b.Ok, "BtOk", textoOk, acoes.ok, teclaOk);
    barra.Botao(b.Cancelar, "BtCancelar", QStringLiteral("Ca&ncelar"), acoes.cancelar);
    // Sair takes no action from `acoes`; it always rejects `pai`, so the dialog closes with the
    // rejected result.
    barra.Botao(b.Sair, "BtSair", QStringLiteral("&Sair"), [pai] { pai->reject(); });
    // The row is added after whatever the layout already holds, so it ends up at the bottom of the
    // screen.
    layout->addLayout(barra.Linha());
    return b;
}

QVector<QStringList> GradeMarcada(const QTableWidget& grade, bool soComCodigo)
{
    const auto texto = [&grade](int linha, int coluna) {
        const QTableWidgetItem* item = grade.item(linha, coluna);
        return item ? item->text() : QString();
    };
    QVector<QStringList> g;
    QStringList titulos;
    // Row 0 of the result holds the column titles; a column without a header item gets an empty
    // title, so every row keeps the same column count.
    for (int c = 0; c < grade.columnCount(); ++c)
        titulos << (grade.horizontalHeaderItem(c) ? grade.horizontalHeaderItem(c)->text() : QString());
    g << titulos;
    for (int l = 0; l < grade.rowCount(); ++l) {
        const QTableWidgetItem* marca = grade.item(l, 0);
        // A row counts as marked only when column 0 is checked and, with soComCodigo, column 1 has
        // text; for example, a checked row with an empty code gives an empty first cell.
        const bool marcada =
            marca && marca->checkState() == Qt::Checked && (!soComCodigo || !texto(l, 1).isEmpty());
        // Column 0's text is replaced by the mark. Unmarked rows are still added, with an empty
        // first cell.
        QStringList linha{marcada ? QStringLiteral(".") : QString()};
        for (int c = 1; c < grade.columnCount(); ++c)
            linha << texto(l, c);
        g << linha;
    }
    return g;
}

QStringList Textos(const QListWidget* lista)
{
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        textos << lista->item(i)->text();
    return textos;
}

void MoveCampo(QListWidget* lista, int passo, const QString& semItem)
{
    const int i = lista->currentRow();
    if (i < 0 || !lista->currentItem()) {
        MsgAviso(semItem);
        return;
    }
    const int j = i + passo;
    // A move past either end does nothing and shows no warning; for example, passo -1 on row 0
    // gives j = -1.
    if (j < 0 || j >= lista->count())
        return;
    // The item is taken out before it is put back at j. With A,B,C and A current, passo 1 leaves
    // B,C, and inserting at 1 gives B,A,C.
    QListWidgetItem* item = lista->takeItem(i);
    lista->insertItem(j, item);
    lista->setCurrentRow(j);
}

void MenuConfiguraCampo(QListWidget* lista, const QPoint& ponto, const std::function<void()>& configura)
{
    QMenu menu(lista->window());
    menu.setObjectName(QStringLiteral("PopupCampos"));
    QAction* a = menu.addAction(QStringLiteral("Configurar campo..."));
    a->setObjectName(QStringLiteral("ConfigurarCampo"));
    // With no current field the menu still opens, but its only action is greyed out.
    a->setEnabled(lista->currentItem() != nullptr);
    // The list is the connection's context, so `configura` is not called once the list is gone;
    // exec blocks until the menu closes.
    QObject::connect(a, &QAction::triggered, lista, configura);
    menu.exec(lista->mapToGlobal(ponto));
}

} // namespace etiquetas
