/*
 * Supplies each layout editor's wording and decides which buttons of the field register are
 * enabled in each state. FTextosTabNF builds three message sets from shared sentence pieces and
 * returns a reference to the one that matches the layout. FBotoesCadastroTabNF starts from a
 * default-constructed TBotoesOpcao and sets only the flags the given state concerns. Where an
 * option needs permission, it asks FOpcaoPermitida with the user's access level.
 */
#include "invoicing/layouts/RegrasTabNF.h"

// The three sets are function-local statics, so they are built on the first call only. The QString
// pieces below are rebuilt on every call but are read only during that first initialization. Any
// layout other than Pdv or Servicos gets the NF set.
const TTextosTabNF& FTextosTabNF(TLayoutTabNF layout)
{
    // %1 takes the verb of the action. For example, selecione.arg("incluir") gives "Favor
    // selecionar um item para poder incluir na nota fiscal!".
    const QString selecione = QStringLiteral("Favor selecionar um item para poder %1 na nota fiscal!");
    const QString tenhaDe = QStringLiteral("Você tem de selecionar um item para poder %1 na nota fiscal!");
    // Shared tail of the order message; each set puts its own opening in front, either "Favor " or
    // "Você tem de ".
    const QString ordem = QStringLiteral("selecionar um item para poder modificar a ordem dos campos na nota fiscal!");
    const QString cheia = QStringLiteral("O limite máximo de campos para gerar a tabulação é de 120 campos.");
    // %1 takes where the errors would show: "na Nota Fiscal" for the NF and services sets, "no
    // PDV" for the sales-document set.
    const QString aviso = QStringLiteral("Qualquer modificação nestes campos poderá gerar erros %1. Ë aconselhavel "
                                         "uma nova montagem da nota na página CAMPOS.");
    // The values are positional and follow TTextosTabNF's member order: Nome, Titulo, ListaCheia,
    // the three selection messages, the four "nothing" messages, then AvisoCadastro. Reordering
    // the struct's members would silently shift every text.
    static const TTextosTabNF nf{QStringLiteral("FTabNF"),
                                 QStringLiteral("Tabulação de Nota Fiscal"),
                                 cheia,
                                 selecione.arg(QStringLiteral("incluir")),
                                 QStringLiteral("Favor selecionar um item para poder excluir da nota fiscal!"),
                                 QStringLiteral("Favor ") + ordem,
                                 QStringLiteral("Nenhum campo disponível!"),
                                 QStringLiteral("Nenhum campo selecionado para a nota fiscal!"),
                                 QStringLiteral("Favor selecionar pelo menos um campo para ser impresso!"),
                                 QStringLiteral("Nenhum campo cadastrado!"),
                                 aviso.arg(QStringLiteral("na Nota Fiscal"))};
    // The sales-document set has its own list-full message rather than the shared cheia text.
    static const TTextosTabNF pdv{QStringLiteral("FTabPdv"),
                                  QStringLiteral("Tabulação de PDV'S"),
                                  QStringLiteral("Sua tabulação já possui 150 campos. Não é possível incluir.\nEntre em "
                                                 "contato com o suporte KIV."),
                                  QStringLiteral("Favor selecionar um item para incluir na tabulação."),
                                  QStringLiteral("Favor selecionar um item para excluir da tabulação."),
                                  QStringLiteral("Favor ") + ordem,
                                  QStringLiteral("Não existe nenhum campo disponível!"),
                                  QStringLiteral("Não existe nenhum campo selecionado para a nota fiscal!"),
                                  QStringLiteral("Favor selecionar pelo menos um campo para ser impresso!"),
                                  QStringLiteral("Não há nenhum campo cadastrado!"),
                                  aviso.arg(QStringLiteral("no PDV"))};
    static const TTextosTabNF servicos{QStringLiteral("FTabServ"),
                                       QStringLiteral("Tabulação de Serviços"),
                                       cheia,
                                       tenhaDe.arg(QStringLiteral("incluir")),
                                       QStringLiteral("Você tem de selecionar um item para poder excluir da nota fiscal!"),
                                       QStringLiteral("Você tem de ") + ordem,
                                       QStringLiteral("Não existe nenhum campo disponível!"),
                                       QStringLiteral("Não existe nenhum campo selecionado para a nota fiscal!"),
                                       QStringLiteral("Você tem de selecionar pelo menos um campo para ser impresso!"),
                                       QStringLiteral("Não há nenhum campo cadastrado!"),
                                       aviso.arg(QStringLiteral("na Nota Fiscal"))};
    return layout == TLayoutTabNF::Pdv ? pdv : layout == TLayoutTabNF::Servicos ? servicos : nf;
}

// Each state sets only its own flags; any flag it does not touch keeps its default-constructed
// value.
TBotoesOpcao FBotoesCadastroTabNF(TEstadoCadastroTabNF estado, const QString& nivel, TOpcao operacao)
{
    TBotoesOpcao b;
    switch (estado) {
    case TEstadoCadastroTabNF::Ocioso:
        // When idle, each of the four options opens only if the access level permits it.
        b.inclusao = FOpcaoPermitida(TOpcao::Inclusao, nivel);
        b.alteracao = FOpcaoPermitida(TOpcao::Alteracao, nivel);
        b.exclusao = FOpcaoPermitida(TOpcao::Exclusao, nivel);
        b.pesquisa = FOpcaoPermitida(TOpcao::Pesquisa, nivel);
        break;
    case TEstadoCadastroTabNF::Editando:
        // Ok is open only while typing an Inclusão or Alteração. For an Exclusão, or with the
        // default Nenhuma, only Cancel is offered.
        b.ok = operacao == TOpcao::Inclusao || operacao == TOpcao::Alteracao;
        b.cancelar = true;
        break;
    case TEstadoCadastroTabNF::Pesquisando:
        // Nothing is set here, so every button keeps its default value while the search grid is
        // open.
        break;
    case TEstadoCadastroTabNF::Exibindo:
        // A field shown is stepped through, altered or deleted.
        b.alteracao = FOpcaoPermitida(TOpcao::Alteracao, nivel);
        b.exclusao = FOpcaoPermitida(TOpcao::Exclusao, nivel);
        // Stepping and Cancel need no permission check. Inclusão and Pesquisa are not set in this
        // state.
        b.cancelar = b.anterior = b.proximo = true;
        break;
    }
    return b;
}
