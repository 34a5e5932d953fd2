/*
 * Turns an option state (which of the ten option buttons are enabled) into the enabled flags of a
 * screen's buttons. The buttons come either as pointers or by object name below a root widget. The
 * by-name form fills a TBotoesTela and hands it to the pointer form, so both pair buttons and
 * flags the same way.
 */
#include "core/ui/BotoesOpcao.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QWidget>

void FAplicaBotoesOpcao(const TBotoesOpcao& estado, const TBotoesTela& botoes)
{
    // Each button is paired with its flag in a fixed order. A null button is skipped, so a screen
    // that lacks one still gets the rest set.
    const std::pair<QAbstractButton*, bool> pares[] = {
        {botoes.inclusao, estado.inclusao}, {botoes.alteracao, estado.alteracao}, {botoes.exclusao, estado.exclusao},
        {botoes.consulta, estado.consulta}, {botoes.lista, estado.lista},         {botoes.pesquisa, estado.pesquisa},
        {botoes.ok, estado.ok},             {botoes.cancelar, estado.cancelar},   {botoes.anterior, estado.anterior},
        {botoes.proximo, estado.proximo}};
    for (const auto& [botao, habilitado] : pares)
        if (botao)
            botao->setEnabled(habilitado);
}

void FAplicaBotoesOpcao(const TBotoesOpcao& estado, QWidget* raiz)
{
    // findChild searches every descendant by object name and answers null when no push button has
    // the name; the pointer form then skips it.
    auto botao = [raiz](const char* nome) { return raiz->findChild<QPushButton*>(QString::fromLatin1(nome)); };
    TBotoesTela b;
    b.inclusao = botao("BtInc");
    b.alteracao = botao("BtAlt");
    b.exclusao = botao("BtExc");
    b.consulta = botao("BtCons");
    b.lista = botao("BtLista");
    b.pesquisa = botao("BtPesq");
    b.ok = botao("BtOk");
    b.cancelar = botao("BtCancelar");
    b.anterior = botao("BtAnterior");
    b.proximo = botao("BtProximo");
    FAplicaBotoesOpcao(estado, b);
}
