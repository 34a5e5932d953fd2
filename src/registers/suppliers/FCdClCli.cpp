/*
 * Customer status register built entirely from the shared base: two declared fields and the
 * configuration on CLASCLI. The constructor declares the fields before Configura and Prepara run,
 * then publishes the form in FCdClCli. Searches go by DESCRICAO, while the key is a three-wide
 * integer whose code is proposed on Inclusão.
 */
#include "registers/suppliers/FCdClCli.h"

QPointer<TFCdClCli> FCdClCli;

namespace {
const TConfigCadastro kConfigTFCdClCli{
    .NomeTabela = QStringLiteral("CLASCLI"),
    .OrdemChave = QStringLiteral("CODCLASCLI"),
    .OrdemPesquisa = QStringLiteral("DESCRICAO"),
    .CampoBusca = QStringLiteral("DESCRICAO"),
    .NomeIntegracao = QStringLiteral("ClasCli"),
    .LarguraChave = 3,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .ExcluiNaGrade = true,
    .OciosoSempreNaAtivacao = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhum cliente cadastrado !"),
    .MsgChaveBranco = QStringLiteral("Código não pode ficar em branco !"),
    .MsgChaveInvalida = QStringLiteral("Código inválido !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já Cadastrado !"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão desta classificação de Cliente ?"),
    .TituloLista = QStringLiteral("Classificacao de Clientes"),
    .ColunasLista = {QStringLiteral("Codigo,000;Descricao,025")},
    .ColunasDados = {{QStringLiteral("CODCLASCLI"), 0}, {QStringLiteral("DESCRICAO"), 25}},
    .NomeGrade = QStringLiteral("GridClasCli"),
    .ColunasGrade = {QStringLiteral("CODCLASCLI"), QStringLiteral("DESCRICAO")},
    .TitulosGrade = {QStringLiteral("Código"), QStringLiteral("Descrição")},
    .LargurasGrade = {50, 200},
};
}

// Declares the code as the three-character key and a required upper-case description of up to 20,
// then configures and prepares the form.
TFCdClCli::TFCdClCli(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCdClCli"));
    setWindowTitle(QStringLiteral("Cadastro de Status de Clientes"));
    Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodClasCli"), QStringLiteral("CODCLASCLI"))
              .Tamanho(3).Largura(40).Chave());
    // Obrigatorio carries the refusal text shown when the description is left blank.
    Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
              .Tamanho(20).Maiusculas().Obrigatorio(QStringLiteral("Descrição não pode ficar em branco !")));

    Configura(kConfigTFCdClCli);
    Prepara();
    // Once the form is destroyed, the QPointer reads null again.
    FCdClCli = this;
}
