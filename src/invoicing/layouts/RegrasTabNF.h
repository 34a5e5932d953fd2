#pragma once

// The register of fields of the layout editors ("Cadastro de Campos"): which
// of its buttons each state leaves enabled.

#include "core/MaquinaOpcao.h"

#include <QString>

// The layout an editor edits: the NF, the sales document or the services
// block printed inside the NF.
enum class TLayoutTabNF { NF, Pdv, Servicos };

// The editor's names and messages, in the words of each layout's editor.
struct TTextosTabNF {
    QString Nome, Titulo;
    QString ListaCheia;          // no more fields fit in the printed list
    QString SelecioneInclusao, SelecioneExclusao, SelecioneOrdem;
    QString NenhumDisponivel;    // nothing left to print
    QString NenhumImpresso;      // nothing printed to take out
    QString NadaParaImprimir;    // a layout without fields
    QString NenhumCadastrado;    // the register of fields is empty
    QString AvisoCadastro;       // the register page's notice
};
const TTextosTabNF& FTextosTabNF(TLayoutTabNF layout);

// Where the register of fields stands: idle, a field being typed (Inclusão,
// Alteração) or deleted, the search grid open, a field shown.
enum class TEstadoCadastroTabNF { Ocioso, Editando, Pesquisando, Exibindo };

// The buttons of a state at the user's access level; `operacao` is the
// option being typed (Ok is open for Inclusão and Alteração only).
TBotoesOpcao FBotoesCadastroTabNF(TEstadoCadastroTabNF estado, const QString& nivel,
                                  TOpcao operacao = TOpcao::Nenhuma);
