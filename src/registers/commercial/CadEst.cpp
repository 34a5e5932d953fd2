/*
 * Sets up the "Cadastro de Estados" screen over table ESTADOS: a two-letter upper-case state key
 * and a required ICMS rate with two decimals. The search, messages, listing and grid come from one
 * fixed configuration. The constructor declares the fields, applies the configuration, prepares
 * the screen and publishes itself in CadEst.
 */
#include "registers/commercial/CadEst.h"

QPointer<TCadEst> CadEst;

namespace {
// The listing prints ESTADO at offset 0 and ALIQICM at 50, matching the offsets in its header
// ",000" and ",050".
const TConfigCadastro kConfigTCadEst{
    .NomeTabela = QStringLiteral("ESTADOS"),
    .CampoBusca = QStringLiteral("ESTADO"),
    .NomeIntegracao = QStringLiteral("Estados"),
    .MsgTabelaVazia = QStringLiteral("Não existe nenhum estado cadastrado !"),
    .MsgChaveBranco = QStringLiteral("Estado não pode ficar em branco !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Estado não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Estado já Cadastrado !"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão deste Estado ?"),
    .TituloLista = QStringLiteral("Relatorio Estados"),
    .ColunasLista = {QStringLiteral("Estado,000;Aliquota de ICMS,050")},
    .ColunasDados = {{QStringLiteral("ESTADO"), 2}, {QStringLiteral("ALIQICM"), 50}},
    .NomeGrade = QStringLiteral("GridEstados"),
    .ColunasGrade = {QStringLiteral("ESTADO"), QStringLiteral("ALIQICM")},
    .TitulosGrade = {QStringLiteral("ESTADO"), QStringLiteral("Alíquota ICMS")},
    .LargurasGrade = {40},
};
}

TCadEst::TCadEst(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CadEst"));
    setWindowTitle(QStringLiteral("Cadastro de Estados"));
    Campo(TDefCampo(QStringLiteral("Estado"), QStringLiteral("Estado"), QStringLiteral("ESTADO"))
              .Tamanho(2).Largura(40).Maiusculas().Chave());
    Campo(TDefCampo(QStringLiteral("Aliq. ICMS"), QStringLiteral("AliqIcm"), QStringLiteral("ALIQICM"))
              .Tamanho(5).Numerico(2).Obrigatorio(QStringLiteral("Valor da Alíquota não pode ser igual a zero !")));

    // Fields are declared before Configura and Prepara, the same order the other register screens
    // follow.
    Configura(kConfigTCadEst);
    Prepara();
    CadEst = this;
}
