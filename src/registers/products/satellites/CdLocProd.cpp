/*
 * Register screen for LOCPROD, driven by the shared register base class through a settings table
 * and two declared fields, with the code as the key. Configura runs first, the fields are declared
 * next, and Prepara runs last. The only override normalizes typed keys. The constructor ends by
 * publishing itself in the global pointer.
 */
#include "registers/products/satellites/CdLocProd.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"

// A QPointer, so it becomes null when the screen is destroyed.
QPointer<TCdLocProd> CdLocProd;

namespace {
// Settings read by the base class: table, key order, messages, printed list and grid columns.
const TConfigCadastro kConfigTCdLocProd{
    .NomeTabela = QStringLiteral("LOCPROD"),
    .OrdemChave = QStringLiteral("CODLOCAL"),
    .NomeIntegracao = QStringLiteral("LocProd"),
    .ExcluiNaGrade = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhum produto cadastrado!"),
    .MsgChaveBranco = QStringLiteral("Código não pode ficar em branco!"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado!"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma exclusão?"),
    .TituloConfirmaExclusao = QStringLiteral("Confirmação"),
    .TituloLista = QStringLiteral("Relatorio Localizacao de Produtos"),
    .ColunasLista = {QStringLiteral("Codigo,001;Descricao,045")},
    .LarguraLista = 82,
    .NomeRelatorio = QStringLiteral("CdLocProd"),
    .ColunasDados = {{QStringLiteral("CODLOCAL"), 0}, {QStringLiteral("DESCRICAO"), 45}},
    .NomeGrade = QStringLiteral("GridLocProd"),
    .ColunasGrade = {QStringLiteral("CODLOCAL"), QStringLiteral("DESCRICAO")},
    .TitulosGrade = {QStringLiteral("Código"), QStringLiteral("Descrição")},
};
}

TCdLocProd::TCdLocProd(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CdLocProd"));
    setWindowTitle(QStringLiteral("Cadastro de Localização de Produtos"));

    // The settings must be in place before the fields are declared and Prepara is called.
    Configura(kConfigTCdLocProd);

    CodLocal = Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodLocal"), QStringLiteral("CODLOCAL"))
                         .Tamanho(8).Maiusculas().Chave());
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(20).Maiusculas()
                          .Obrigatorio(QStringLiteral("Descrição não pode ficar em branco!")));
    Prepara();
    CdLocProd = this;
}

bool TCdLocProd::NormalizaChave(QString& chave)
{
    // Digits only are zero-filled; any other code is kept as typed.
    chave = chave.trimmed();
    // For example, " 42 " is trimmed to "42" and then zero-filled to "00000042", while "A1" stays
    // "A1". The method always returns true, so no key is refused here.
    if (FValidaInteiro(chave))
        chave = ZeroEsquerda(chave, 8);
    return true;
}
