/*
 * Declares the register of NF models on top of TCadastroPadrao. The constructor defines the two
 * fields, hands the table settings to Configura and then calls Prepara. The overrides hide the
 * listing button, refuse to delete a model that entered invoices still use, and prefix save errors
 * according to the operation.
 */
#include "purchases/registers/CadModeloNF.h"

#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"

#include <QPushButton>

// Set by the constructor. Being a QPointer, it reads as null once that window is destroyed.
QPointer<TCadModeloNF> CadModeloNF;

namespace {
const TConfigCadastro kConfigTCadModeloNF{
    .NomeTabela = QStringLiteral("MODELOSNF"),
    .OrdemChave = QStringLiteral("MODELO"),
    .LarguraChave = 2,
    .MsgTabelaVazia = QStringLiteral("Não existe modelo de NF cadastrado."),
    .MsgChaveBranco = QStringLiteral("Código não pode ficar em branco!"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado."),
    .MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado."),
    .MsgConfirmaExclusao = QStringLiteral("Confirma exclusão deste modelo?"),
    .MsgErroExclusao = QStringLiteral("Ocorreu um erro durante a exclusão dos dados:"),
    .TituloLista = QStringLiteral("Modelos de NF"),
    .ColunasLista = {QStringLiteral("Código,000;Descrição,010")},
    .ColunasDados = {{QStringLiteral("MODELO"), 0}, {QStringLiteral("DESCRICAO"), 10}},
    .NomeGrade = QStringLiteral("GridPesquisa"),
    .ColunasGrade = {QStringLiteral("MODELO"), QStringLiteral("DESCRICAO")},
    .TitulosGrade = {QStringLiteral("Código"), QStringLiteral("Descrição")},
    .LargurasGrade = {60, 400},
};
}

TCadModeloNF::TCadModeloNF(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CadModeloNF"));
    setWindowTitle(QStringLiteral("Cadastro de Modelos de NF"));
    // Two upper-case characters, matching LarguraChave in the table settings.
    Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("Codigo"), QStringLiteral("MODELO"))
              .Tamanho(2).Largura(40).Maiusculas().Chave());
    Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
              .Tamanho(60).Largura(420).Maiusculas()
              .Obrigatorio(QStringLiteral("Descrição não pode ficar em branco.")));

    // Both fields are declared before Configura and Prepara run, in that order.
    Configura(kConfigTCadModeloNF);
    Prepara();
    CadModeloNF = this;
}

// The register has no listing.
void TCadModeloNF::EstadoInicial()
{
    TCadastroPadrao::EstadoInicial();
    Botao("BtLista")->setEnabled(false);
    Botao("BtLista")->setVisible(false);
}

void TCadModeloNF::MostraOpcoes(bool mostra)
{
    TCadastroPadrao::MostraOpcoes(mostra);
    // Hidden again after the base call, so showing the options never brings the listing button
    // back.
    Botao("BtLista")->setVisible(false);
}

// Invoices of the model would no longer pass the entry's model check.
bool TCadModeloNF::PodeExcluir()
{
    // Looks for one NFENTRC row with the trimmed key typed. Finding none allows the delete.
    if (!FExisteLinha(Conexao(), QStringLiteral("select first 1 1 from NFENTRC where MODELO = :P1"),
                      {TextoEdit(EditChave()).trimmed()}))
        return true;
    MsgAviso(QStringLiteral("Modelo de NF não pode ser excluído pois existem notas fiscais utilizando esse modelo."));
    return false;
}

void TCadModeloNF::AvisaFalhaGravacao(const QString& erro)
{
    // Every operation other than Inclusao is reported as an alteration.
    const QString prefixo = Opcao == TOpcao::Inclusao
                                ? QStringLiteral("Ocorreu um erro durante a inclusão dos dados:")
                                : QStringLiteral("Ocorreu um erro durante a alteração dos dados:");
    MsgAviso(prefixo + QLatin1Char('\r') + erro);
}
