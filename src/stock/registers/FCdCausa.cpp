/*
 * Registers the causes of inventory adjustments in table CAUSINV. It declares two fields and hands
 * a configuration to TCadastroPadrao, which drives the form from them.
 */
#include "stock/registers/FCdCausa.h"

// Points at the last form built; QPointer turns null once that form is destroyed.
QPointer<TFCdCausa> FCdCausa;

namespace {
// The key holds up to three digits and is kept as an integer; the grid, the listing and the data
// columns all name CODCAUSA and DESCRICAO.
const TConfigCadastro kConfigTFCdCausa{
    .NomeTabela = QStringLiteral("CAUSINV"),
    .LarguraChave = 3,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhum inventário cadastrado !"),
    .MsgChaveBranco = QStringLiteral("O campo código não pode ficar em branco !"),
    .MsgChaveInvalida = QStringLiteral("Código Inválido !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado !"),
    .TituloLista = QStringLiteral("Relatório Inventário/Causa do Inventário"),
    .ColunasLista = {QStringLiteral("Codigo,000;Descricao,030")},
    .LarguraLista = 90,
    .ColunasDados = {{QStringLiteral("CODCAUSA"), 0}, {QStringLiteral("DESCRICAO"), 30}},
    .NomeGrade = QStringLiteral("GridCausa"),
    .ColunasGrade = {QStringLiteral("CODCAUSA"), QStringLiteral("DESCRICAO")},
    .TitulosGrade = {QStringLiteral("Código"), QStringLiteral("Descrição")},
};
}

TFCdCausa::TFCdCausa(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCdCausa"));
    setWindowTitle(QStringLiteral("Movimento -> Inventário/Causa do Inventário"));
    CodCausa = Campo(TDefCampo(QStringLiteral("Código:"), QStringLiteral("CodCausa"), QStringLiteral("CODCAUSA"))
                         .Tamanho(3).Largura(40).Chave());
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(30).Largura(240).Maiusculas().NovaLinha()
                          .Obrigatorio(QStringLiteral("Descrição não pode ficar em branco !")));
    // The fields are declared before Configura and Prepara, and the global is set last, so it only
    // ever points at a fully prepared form.
    Configura(kConfigTFCdCausa);
    Prepara();
    FCdCausa = this;
}
