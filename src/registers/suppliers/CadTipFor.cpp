/*
 * Sets up the supplier type register entirely through the shared TCadastroPadrao machinery: a
 * settings table, two field declarations and Prepara. ChaveInteira, a key width of 3 and the code
 * field's Tamanho(3) all hold the code to three digits, and the description is a required
 * upper-case field of 20 characters with its own blank message. The only behaviour overridden is
 * starting Alteração on an empty table, which the class handles before the base rules run.
 */
#include "registers/suppliers/CadTipFor.h"

#include "core/Mensagens.h"
#include "core/db/DataSet.h"

// Guarded pointer to the open screen, reset to null when the screen is destroyed.
QPointer<TCadTipFor> CadTipFor;

namespace {
// LarguraChave 3 and the code field's Tamanho(3) must change together.
const TConfigCadastro kConfigTCadTipFor{
    .NomeTabela = QStringLiteral("TIPOFOR"),
    .OrdemChave = QStringLiteral("CODTIPO"),
    .OrdemPesquisa = QStringLiteral("DESCTIPO"),
    .CampoBusca = QStringLiteral("DESCTIPO"),
    .NomeIntegracao = QStringLiteral("TipoFor"),
    .LarguraChave = 3,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .ExcluiNaGrade = true,
    .EstadoSoNivel3 = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhum tipo de fornecedor cadastrado !"),
    .MsgChaveBranco = QStringLiteral("Código não pode ficar em branco !"),
    .MsgChaveInvalida = QStringLiteral("Código inválido !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já Cadastrado !"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão deste Tipo de Fornecedor ?"),
    .TituloLista = QStringLiteral("Relatorio Tipo de Fornecedor"),
    .ColunasLista = {QStringLiteral("Codigo,000;Descricao,050")},
    .ColunasDados = {{QStringLiteral("CODTIPO"), 0}, {QStringLiteral("DESCTIPO"), 50}},
    .NomeGrade = QStringLiteral("GridTipoFor"),
    .ColunasGrade = {QStringLiteral("DESCTIPO"), QStringLiteral("CODTIPO")},
    .TitulosGrade = {QStringLiteral("Descrição"), QStringLiteral("Código")},
    .LargurasGrade = {212, 38},
};
}

TCadTipFor::TCadTipFor(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CadTipFor"));
    setWindowTitle(QStringLiteral("Cadastro de Tipos de Fornecedores"));
    Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodTipo"), QStringLiteral("CODTIPO"))
              .Tamanho(3).Largura(40).Chave());
    // Obrigatorio carries the blank message, so the description needs no exit check method of its
    // own.
    Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("DescTipo"), QStringLiteral("DESCTIPO"))
              .Tamanho(20).Maiusculas().Obrigatorio(QStringLiteral("Descrição não pode ficar em branco !")));

    // Configura runs after the fields are declared and before Prepara.
    Configura(kConfigTCadTipFor);
    Prepara();
    CadTipFor = this;
}

bool TCadTipFor::PodeIniciarOpcao(TOpcao opcao)
{
    // Alteração words its empty-table warning without the space.
    if (opcao == TOpcao::Alteracao && Tabela().IsEmpty()) {
        // This check runs before the base rules, so Alteração on an empty table shows this message
        // and the base check is never reached.
        MsgAviso(QStringLiteral("Não existe nenhum tipo de fornecedor cadastrado!"));
        return false;
    }
    // Every other case keeps the base rules.
    return TCadastroPadrao::PodeIniciarOpcao(opcao);
}
