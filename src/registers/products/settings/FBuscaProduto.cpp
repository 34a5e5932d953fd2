/*
 * Modal dialog holding the product frame with Ok and Cancelar. FBuscaProduto builds it, configures
 * the frame with the connection and returns the code in the frame's field when Ok closes it. Enter
 * in that field is held back while the frame refuses the product.
 */
#include "registers/products/settings/FBuscaProduto.h"

#include "registers/products/settings/FrameProduto.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TFBuscaProduto::TFBuscaProduto(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FBuscaProduto"));
    setWindowTitle(QStringLiteral("Buscar Dados do Produto Indicado"));
    auto* l = new QVBoxLayout(this);
    FrameProduto = new TFreProduto(this);
    l->addWidget(FrameProduto);
    auto* botoes = new QHBoxLayout;
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setToolTip(QStringLiteral("Ok"));
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtCancelar->setToolTip(QStringLiteral("Cancelar"));
    // No auto-default, so Enter does not press a button and reaches TrataTecla instead.
    for (QPushButton* b : {BtOk, BtCancelar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    l->addLayout(botoes);
    connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    FrameProduto->edCodProd->setFocus();
}

QString TFBuscaProduto::FBuscaProduto(TConexao* conexao)
{
    // A guarded pointer becomes null if the dialog is freed while it runs, which is why the delete
    // below checks it first.
    QPointer<TFBuscaProduto> d = new TFBuscaProduto;
    d->FrameProduto->PConfigura(conexao, d->BtCancelar, false);
    QString codigo;
    // Read as Ok closes the dialog (the dialog frees itself when closed).
    connect(d->BtOk, &QPushButton::clicked, d, [&codigo, d] { codigo = d->FrameProduto->edCodProd->text(); },
            Qt::DirectConnection);
    // accept is reconnected after the reading slot because slots run in connection order, so the
    // code is copied before the dialog closes.
    d->disconnect(d->BtOk, &QPushButton::clicked, d, &QDialog::accept);
    connect(d->BtOk, &QPushButton::clicked, d, &QDialog::accept);
    const int r = d->ExecutaModal();
    if (d)
        delete d.data();
    return r == QDialog::Accepted ? codigo : QString();
}

bool TFBuscaProduto::TrataTecla(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        BtCancelar->click();
        return true;
    }
    // Enter in the code field is swallowed while FValidaProduto refuses the product, which keeps
    // the focus there.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ControleDaTecla() == FrameProduto->edCodProd
        && !FrameProduto->FValidaProduto())
        return true;
    return TFrmBasico::TrataTecla(e);
}
