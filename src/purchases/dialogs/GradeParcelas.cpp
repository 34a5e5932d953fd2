/*
 * Lays out the shared instalment grid on a window: an optional notice, bold column titles, one row
 * per instalment, a disabled total and the Ok, Limpar and Sair buttons. Each row has a date, a
 * value and, when asked for, a supplier-document field. The caller passes arrays with at least
 * `linhas` slots, which receive each row's widgets. The returned struct carries the total and the
 * buttons, and all signal wiring except upper-casing is left to the caller.
 */
#include "purchases/dialogs/GradeParcelas.h"

#include "core/ui/Componentes.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Turns a zero-based index into a two-digit, one-based label: 0 gives "01" and 11 gives "12".
QString NumeroLinhaParcela(int k) { return QString::number(k + 1).rightJustified(2, QLatin1Char('0')); }

} // namespace

TGradeParcelas FCriaGradeParcelas(QWidget* janela, const QString& aviso, const TColunasParcelas& colunas, int linhas,
                                  TEditData** datas, TEditNumerico** valores, QLineEdit** documentos)
{
    // The layout is installed directly on janela, so the window must not already have one.
    auto* v = new QVBoxLayout(janela);
    if (!aviso.isEmpty())
        v->addWidget(new QLabel(aviso, janela));
    auto* g = new QGridLayout;
    // Titles start at column 1, because column 0 holds the "Parcela NN" labels.
    int coluna = 1;
    for (const QString& titulo : colunas.Titulos) {
        auto* l = new QLabel(titulo, janela);
        QFont negrito = l->font();
        negrito.setBold(true);
        l->setFont(negrito);
        g->addWidget(l, 0, coluna++);
    }
    for (int k = 0; k < linhas; ++k) {
        g->addWidget(new QLabel(QStringLiteral("Parcela ") + NumeroLinhaParcela(k), janela), k + 1, 0);
        datas[k] = new TEditData(janela);
        // Each object name is the column's prefix plus the row label, so the first row's date is
        // the prefix followed by "01".
        datas[k]->setObjectName(QString::fromLatin1(colunas.Data) + NumeroLinhaParcela(k));
        valores[k] = new TEditNumerico(janela, 2);
        valores[k]->setObjectName(QString::fromLatin1(colunas.Valor) + NumeroLinhaParcela(k));
        g->addWidget(datas[k], k + 1, 1);
        g->addWidget(valores[k], k + 1, 2);
        // With no Documento prefix there is no third column and documentos is never written, so it
        // may then be null.
        if (!colunas.Documento)
            continue;
        QLineEdit* e = documentos[k] = new QLineEdit(janela);
        e->setObjectName(QString::fromLatin1(colunas.Documento) + NumeroLinhaParcela(k));
        e->setMaxLength(15);
        // The text is upper-cased and the cursor put back where it was, so typing mid-text does
        // not jump to the end.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
        g->addWidget(e, k + 1, 3);
    }
    TGradeParcelas r;
    r.Total = new TEditNumerico(janela, 2);
    r.Total->setObjectName(QStringLiteral("TotalParcelas"));
    r.Total->setEnabled(false);
    // The total row sits at row linhas + 1, with its label under the dates and the field under the
    // values.
    g->addWidget(new QLabel(colunas.RotuloTotal, janela), linhas + 1, 1);
    g->addWidget(r.Total, linhas + 1, 2);
    v->addLayout(g);
    auto* b = new QHBoxLayout;
    r.Ok = FCriaBotaoLinha(janela, b, "BtOk", QStringLiteral("&Ok"));
    r.Limpar = FCriaBotaoLinha(janela, b, "BtLimpar", QStringLiteral("&Limpar"));
    r.Sair = FCriaBotaoLinha(janela, b, "BtSair", QStringLiteral("&Sair"));
    v->addLayout(b);
    return r;
}
