/*
 * Maintains the tax messages table through the generic TCadastroPadrao form, with a three-digit
 * code proposed on insertion and one long uppercase description. The configuration block sets the
 * table, key and grid. The constructor declares the two fields and publishes the form in the
 * global pointer. DescricaoExit2 refuses a blank description. PodeIniciarOpcao blocks Alteração
 * and Consulta while the table is empty.
 */
#include "registers/products/satellites/FCdMenTb.h"

#include "core/Mensagens.h"
#include "core/db/DataSet.h"

#include <QLineEdit>
#include <QPushButton>

QPointer<TFCdMenTb> FCdMenTb;

namespace {
// The search field is the code itself, rows may be deleted from the grid, and the option is kept
// when the form returns to idle.
const TConfigCadastro kConfigTFCdMenTb{
    .NomeTabela = QStringLiteral("TABMENS"),
    .OrdemChave = QStringLiteral("CODMENSAGEM"),
    .CampoBusca = QStringLiteral("CODMENSAGEM"),
    .NomeIntegracao = QStringLiteral("TabMens"),
    .LarguraChave = 3,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .ExcluiNaGrade = true,
    .LimpaOpcaoNoOcioso = false,
    .OciosoSempreNaAtivacao = true,
    .EstadoSoNivel3 = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhuma Mensagem Tributaria cadastrada!"),
    .MsgChaveBranco = QStringLiteral("O campo do Código não pode ficar em branco!"),
    .MsgChaveInvalida = QStringLiteral("Código inválido!"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado!"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma exclusão?"),
    .TituloLista = QStringLiteral("Relatorio Mensagens Tributarias"),
    .ColunasLista = {QStringLiteral("Codigo,000;Descricao,010")},
    .LarguraLista = 115,
    .NomeRelatorio = QStringLiteral("FCdMenTb"),
    .ColunasDados = {{QStringLiteral("CODMENSAGEM"), 0}, {QStringLiteral("DESCRICAO"), 10}},
    .NomeGrade = QStringLiteral("GridTabMens"),
    .ColunasGrade = {QStringLiteral("CODMENSAGEM"), QStringLiteral("DESCRICAO")},
    .TitulosGrade = {QStringLiteral("Código"), QStringLiteral("Mensagem")},
};
}

TFCdMenTb::TFCdMenTb(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCdMenTb"));
    setWindowTitle(QStringLiteral("Mensagens Tributárias"));

    Configura(kConfigTFCdMenTb);

    CodMensagem = Campo(TDefCampo(QStringLiteral("Código:"), QStringLiteral("CodMensagem"), QStringLiteral("CODMENSAGEM"))
                            .Tamanho(3).Chave());
    // Holds up to 99 characters and is drawn 500 pixels wide, so a whole message stays visible on
    // its own line.
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição:"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(99).Largura(500).Maiusculas().NovaLinha()
                          .Valida([this] { return DescricaoExit2(); }));
    Prepara();
    FCdMenTb = this;
}

bool TFCdMenTb::DescricaoExit2()
{
    // A disabled description is not being edited, so the exit is accepted unchecked.
    if (!Descricao->isEnabled())
        return true;
    // Spaces alone count as blank, so "   " is refused like "".
    if (Descricao->text().trimmed().isEmpty())
        return Recusa(Descricao, QStringLiteral("Descrição não pode ficar em branco!"));
    return true;
}

bool TFCdMenTb::PodeIniciarOpcao(TOpcao opcao)
{
    // Both Alteração and Consulta need at least one stored message, and they are refused here
    // before the base class is asked.
    if ((opcao == TOpcao::Alteracao || opcao == TOpcao::Consulta) && Tabela().IsEmpty()) {
        MsgAviso(QStringLiteral("Não existe nenhuma Mensagem Tributadas cadastradas!"));
        return false;
    }
    return TCadastroPadrao::PodeIniciarOpcao(opcao);
}
