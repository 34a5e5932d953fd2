/*
 * Builds the mobile operators register on the standard register form, kept in OPERADORASCEL under
 * a whole-number key of three characters. The configuration asks the base form to propose a code
 * on inclusion and to allow deletion from the grid. The name and the e-mail address extension are
 * required; the prefix range is optional. The constructor defines the fields, hands over the
 * configuration, prepares the form and publishes itself in the global pointer.
 */
#include "registers/customers/CdOpCel.h"

#include <QLineEdit>

QPointer<TFCdOpCel> FCdOpCel;

namespace {
// In the listing the extension starts at column 82, and its 60 characters end at 142, which is the
// listing width. The name runs from column 10 for 60 characters, ending at 70, so it stays clear
// of the extension.
const TConfigCadastro kConfigTFCdOpCel{
    .NomeTabela = QStringLiteral("OPERADORASCEL"),
    .OrdemChave = QStringLiteral("CODOPCEL"),
    .LarguraChave = 3,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .ExcluiNaGrade = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhuma operadora cadastrada !"),
    .MsgChaveBranco = QStringLiteral("O campo do Código não pode ficar em branco !"),
    .MsgChaveInvalida = QStringLiteral("Código inválido !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já Cadastrado !"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma exclusão?"),
    .TituloLista = QStringLiteral("Relatorio Operadoras de Celular"),
    .ColunasLista = {QStringLiteral("Codigo,000;Nome,010;Extensao Endereco Eletronico,082")},
    .LarguraLista = 142,
    .ColunasDados = {{QStringLiteral("CODOPCEL"), 0}, {QStringLiteral("NOME"), 10},
        {QStringLiteral("EXTENSAOENDERECO"), 82}},
    .NomeGrade = QStringLiteral("GridPesquisa"),
    .ColunasGrade = {QStringLiteral("CODOPCEL"), QStringLiteral("NOME"), QStringLiteral("EXTENSAOENDERECO")},
    .TitulosGrade = {QStringLiteral("Código"), QStringLiteral("Operadora"), QStringLiteral("Extensão Endereço")},
    .LargurasGrade = {50, 250, 250},
};
}

TFCdOpCel::TFCdOpCel(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCdOpCel"));
    setWindowTitle(QStringLiteral("Operadoras de Telefonia Celular"));

    // The size 3 matches LarguraChave 3. The field has no upper-case setting because the key is a
    // whole number.
    CodOpCel = Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodOpCel"), QStringLiteral("CODOPCEL"))
                         .Tamanho(3).Largura(50).Chave());
    Nome = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Nome"), QStringLiteral("NOME"))
                     .Tamanho(60).Largura(300).Maiusculas()
                     .Obrigatorio(QStringLiteral("Nome não pode ficar em branco !")));
    ExtensaoEndereco = Campo(TDefCampo(QStringLiteral("Extensão E-Mail"), QStringLiteral("ExtensaoEndereco"),
                                       QStringLiteral("EXTENSAOENDERECO"))
                                 .Tamanho(60).Largura(300).NovaLinha()
                                 .Obrigatorio(QStringLiteral("Extensão de Endereço Eletrônico não pode ficar vazia!")));
    // PREFIXO and PREFIXOFIM are not in the listing or the grid columns, so they show only on the
    // form. Neither field is required, so both may be left blank.
    Prefixo = Campo(TDefCampo(QStringLiteral("Prefixo"), QStringLiteral("Prefixo"), QStringLiteral("PREFIXO"))
                        .Tamanho(2).Largura(30).NovaLinha());
    PrefixoFim = Campo(TDefCampo(QStringLiteral("a"), QStringLiteral("PrefixoFim"), QStringLiteral("PREFIXOFIM"))
                           .Tamanho(2).Largura(30));

    Configura(kConfigTFCdOpCel);
    Prepara();
    FCdOpCel = this;
}
