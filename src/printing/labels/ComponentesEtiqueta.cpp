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

TBarraOperacao CriaBarraOperacao(QDialog* pai, QBoxLayout* layout, const QString& textoOk, int teclaOk,
                                 const TAcoesOperacao& acoes)
{
    TBarraOperacao b;
    b.Barra = std::make_shared<TBarraOpcoes>(pai);
    TBarraOpcoes& barra = *b.Barra;
    barra.Botao(b.Inc, "BtInc", QStringLiteral("F2 &Incluir"), acoes.incluir, 2);
    barra.Botao(b.Alt, "BtAlt", QStringLiteral("F3 &Alterar"), acoes.alterar, 3);
    barra.Botao(b.Exc, "BtExc", QStringLiteral("F4 &Excluir"), acoes.excluir, 4);
    barra.Botao(b.Cons, "BtCons", QStringLiteral("F5 &Consultar"), acoes.consultar, 5);
    barra.Botao(b.Pesq, "BtPesq", QStringLiteral("F8 &Pesquisar"), acoes.pesquisar, 8);
    barra.Botao(b.Ok, "BtOk", textoOk, acoes.ok, teclaOk);
    barra.Botao(b.Cancelar, "BtCancelar", QStringLiteral("Ca&ncelar"), acoes.cancelar);
    barra.Botao(b.Sair, "BtSair", QStringLiteral("&Sair"), [pai] { pai->reject(); });
    layout->addLayout(barra.Linha());
    return b;
}

} // namespace etiquetas
