/*
 * Registers the station's work shifts on the standard register screen: a two-character key and a
 * required uppercase description. On inclusion the configuration asks for a proposed code, which
 * ProximoCod supplies from the highest code stored. Saves and deletions write an audit row through
 * GravaMovLog only when the login's UsarLog is set. PodeExcluir refuses shifts that have
 * movements, and Lista first asks for alphabetical or code order.
 */
#include "fuel/shifts/CadTurnos.h"
#include "fuel/shifts/ConsultasCadTurnos.h"

#include "core/ui/AvisoExclusao.h"
#include "core/Escritores.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/Transacao.h"

#include <QLineEdit>
#include <QPushButton>

// Points at the open screen once the constructor finishes, and reads null after the form is
// destroyed.
QPointer<TCadTurnos> CadTurnos;

namespace {
// ColunasDados places CODTURNO at position 0 and DESCRICAO at 28, the same numbers that follow the
// titles in ColunasLista.
const TConfigCadastro kConfigTCadTurnos{
    .NomeTabela = QStringLiteral("TURNOS"),
    .OrdemChave = QStringLiteral("CODTURNO"),
    .CampoBusca = QStringLiteral("CODTURNO"),
    .NomeIntegracao = QStringLiteral("Turnos"),
    .LarguraChave = 2,
    .PropoeCodigoNaInclusao = true,
    .MsgTabelaVazia = QStringLiteral("Não há nenhum turno cadastrado !"),
    .MsgChaveBranco = QStringLiteral("O Código do turno não pode ficar em branco !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Código do Turno já Cadastrado !"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão deste Turno ?"),
    .TituloLista = QStringLiteral("Relatorio de Turnos"),
    .ColunasLista = {QStringLiteral("Codigo,000;Descricao,028")},
    .LarguraLista = 77,
    .ColunasDados = {{QStringLiteral("CODTURNO"), 0}, {QStringLiteral("DESCRICAO"), 28}},
    .NomeGrade = QStringLiteral("GridTurnos"),
    .ColunasGrade = {QStringLiteral("CODTURNO"), QStringLiteral("DESCRICAO")},
    .TitulosGrade = {QStringLiteral("Código"), QStringLiteral("Descrição")},
    .LargurasGrade = {60, 200},
};
}

TCadTurnos::TCadTurnos(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CadTurnos"));
    setWindowTitle(QStringLiteral("Cadastro de Tunos"));

    CodTurno = Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodTurno"), QStringLiteral("CODTURNO"))
                         .Tamanho(2).Largura(40).Chave());
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(20).Largura(200).Maiusculas()
                          .Obrigatorio(QStringLiteral("O campo Descricao não pode ficar em branco !")));

    Configura(kConfigTCadTurnos);
    Prepara();
    CadTurnos = this;
}

// Empty table: "01". Example: highest "07" gives 8, padded to "08"; highest "99" gives "100",
// whose right two characters are "00". A stored code that is not an integer shows an error and
// returns an empty string.
QString TCadTurnos::ProximoCod()
{
    // The highest code plus one, keeping the rightmost two digits: after
    // "99" comes "00".
    const QString ultimo = FMaiorCodigo(Conexao(), NomeTabela, QStringLiteral("CODTURNO"));
    if (ultimo.trimmed().isEmpty())
        return QStringLiteral("01");
    bool ok = false;
    const int n = ultimo.trimmed().toInt(&ok);
    if (!ok) {
        MsgErro(QStringLiteral("'%1' is not a valid integer value").arg(ultimo.trimmed()));
        return QString();
    }
    return ZeroEsquerda(QString::number(n + 1), 2).right(2);
}

bool TCadTurnos::PodeExcluir()
{
    // Asks with the code of the current row, so the check follows whatever record the table stands
    // on.
    if (FTurnoTemMovimentos(Conexao(), Tabela().FieldByName(QStringLiteral("CODTURNO")).AsString())) {
        MsgInformacao(QStringLiteral("O Turno não poder ser excluído porque já existem movimentos referentes a ele!"));
        return false;
    }
    return true;
}

void TCadTurnos::ExcluiRegistro(bool daGrade)
{
    // Refused or not confirmed, the screen goes back where it came from,
    // as after a deletion.
    TAvisoExclusao aviso(this);
    if (PodeExcluir() && MsgPergunta(MsgConfirmaExclusao, TituloConfirmaExclusao)) {
        // The audit row, the integration row and the deletion together.
        const QString codigo = Tabela().FieldByName(QStringLiteral("CODTURNO")).AsString();
        try {
            TTransacao transacao(Conexao());
            // Without UsarLog no audit row is written, but the deletion still happens inside the
            // transaction.
            if (LoginContext().UsarLog)
                GravaMovLog(Conexao(), QStringLiteral("Turnos"), codigo, QStringLiteral("E"));
            Gravador().Exclui(Tabela());
            transacao.Confirma();
            aviso.Excluido();
        } catch (const std::exception& e) {
            MsgErro(QString::fromUtf8(e.what()));
        }
    }
    // From the grid, the screen goes back only when the table is empty.
    if (daGrade) {
        if (Tabela().IsEmpty())
            Voltar();
        return;
    }
    // In consultation an emptied table cancels and returns, and otherwise the consultation
    // resumes; outside it the option menu opens again.
    if (EmConsulta) {
        if (Tabela().IsEmpty()) {
            Cancelar();
            return;
        }
        VoltaCons();
    } else {
        AbreOpcao();
    }
}

void TCadTurnos::AntesGravar()
{
    // Copied before the base call; the copy decides whether an "I" or "A" audit row is written,
    // and other options write none.
    const TOpcao opcao = Opcao;
    TCadastroPadrao::AntesGravar();
    if (LoginContext().UsarLog && (opcao == TOpcao::Inclusao || opcao == TOpcao::Alteracao))
        GravaMovLog(Conexao(), QStringLiteral("Turnos"), Tabela().FieldByName(QStringLiteral("CODTURNO")).AsString(),
                    opcao == TOpcao::Inclusao ? QStringLiteral("I") : QStringLiteral("A"));
}

void TCadTurnos::IniciaOpcao(TOpcao opcao)
{
    if (opcao != TOpcao::Lista || !Botao("BtLista")->isEnabled()) {
        TCadastroPadrao::IniciaOpcao(opcao);
        return;
    }
    const bool alfabetica = MsgPergunta(QStringLiteral("Deseja emitir relatório em ordem alfabética ?\rRespondendo \"Não\" "
                                                       "o mesmo saíra em ordem de código."));
    // The report runs in the chosen order, and the key order is restored right after the base
    // call.
    ReordenaTabela(alfabetica ? QStringLiteral("DESCRICAO") : QStringLiteral("CODTURNO"));
    TCadastroPadrao::IniciaOpcao(opcao);
    ReordenaTabela(OrdemChave);
}
