#include "printing/labels/ComponentesEtiqueta.h"

#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace etiquetas {

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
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

TBarraOperacao CriaBarraOperacao(QDialog* pai, QBoxLayout* layout, const QString& textoOk)
{
    TBarraOperacao b;
    auto* botoes = new QHBoxLayout;
    b.Inc = Botao(pai, "BtInc", QStringLiteral("F2 &Incluir"));
    b.Alt = Botao(pai, "BtAlt", QStringLiteral("F3 &Alterar"));
    b.Exc = Botao(pai, "BtExc", QStringLiteral("F4 &Excluir"));
    b.Cons = Botao(pai, "BtCons", QStringLiteral("F5 &Consultar"));
    b.Pesq = Botao(pai, "BtPesq", QStringLiteral("F8 &Pesquisar"));
    b.Ok = Botao(pai, "BtOk", textoOk);
    b.Cancelar = Botao(pai, "BtCancelar", QStringLiteral("Ca&ncelar"));
    b.Sair = Botao(pai, "BtSair", QStringLiteral("&Sair"));
    for (auto* w : {b.Inc, b.Alt, b.Exc, b.Cons, b.Pesq, b.Ok, b.Cancelar, b.Sair})
        botoes->addWidget(w);
    layout->addLayout(botoes);
    QObject::connect(b.Sair, &QPushButton::clicked, pai, &QDialog::reject);
    return b;
}

} // namespace etiquetas
