/*
 * Register screen for CADSEGM. Besides the standard code and description fields, it carries the
 * RETEMPISCOFINS flag as a check box. Each override calls the base class first and then enables,
 * clears, shows or saves the check box. The flag is stored as "S" or "N" and printed as "Sim" or
 * "Não". An event filter on the description warns when the field is left empty by a mouse click
 * right after Enter.
 */
#include "registers/products/satellites/CdSegm.h"

#include "core/db/DataSet.h"
#include "core/Mensagens.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

QPointer<TCdSegm> CdSegm;

namespace {
// The grid lists the description before the code, and searches use DESCRICAO.
const TConfigCadastro kConfigTCdSegm{
    .NomeTabela = QStringLiteral("CADSEGM"),
    .OrdemChave = QStringLiteral("CODSEGMENTO"),
    .OrdemPesquisa = QStringLiteral("DESCRICAO, CODSEGMENTO"),
    .CampoBusca = QStringLiteral("DESCRICAO"),
    .NomeIntegracao = QStringLiteral("CadSegm"),
    .LarguraChave = 3,
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .ExcluiNaGrade = true,
    .LimpaOpcaoNoOcioso = false,
    .EstadoSoNivel3 = true,
    .MsgTabelaVazia = QStringLiteral("Não existe nenhum segmento cadastrado!"),
    .MsgChaveBranco = QStringLiteral("O campo do código não pode ficar em branco!"),
    .MsgChaveInvalida = QStringLiteral("Código inválido!"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado!"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma exclusão deste segmento de mercado?"),
    .TituloLista = QStringLiteral("Relatorio Segmento de Mercado"),
    .ColunasLista = {QStringLiteral("Codigo,000;Descricao,010;Retem Pis/Confins,060")},
    .LarguraLista = 77,
    .NomeRelatorio = QStringLiteral("CdSegm"),
    .NomeGrade = QStringLiteral("GridSegmento"),
    .ColunasGrade = {QStringLiteral("DESCRICAO"), QStringLiteral("CODSEGMENTO")},
    .TitulosGrade = {QStringLiteral("Segmento"), QStringLiteral("Código")},
};
}

TCdSegm::TCdSegm(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("CdSegm"));
    setWindowTitle(QStringLiteral("Cadastro de Segmento de Mercado"));

    Configura(kConfigTCdSegm);

    CodSegmento = Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodSegmento"), QStringLiteral("CODSEGMENTO"))
                            .Tamanho(3).Chave());
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(20).Maiusculas()
                          .Obrigatorio(QStringLiteral("Descrição não pode ficar em branco!")));
    // The check box is not a declared field, so every override below handles it by hand.
    chkRetemPisConfins = new QCheckBox(QStringLiteral("Retém Pis/Cofins Produtos Acabados"), PainelCampos());
    chkRetemPisConfins->setObjectName(QStringLiteral("chkRetemPisConfins"));
    Coloca(nullptr, chkRetemPisConfins, true);
    // Releasing a key keeps it as the last key: after Enter, leaving the
    // name with the mouse still checks it.
    Descricao->installEventFilter(this);
    Prepara();
    CdSegm = this;
}

bool TCdSegm::eventFilter(QObject* objeto, QEvent* evento)
{
    // Records the key of every press or release passing through this filter, not only those on
    // Descricao.
    if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease)
        m_teclaSolta = static_cast<QKeyEvent*>(evento)->key();
    // All four conditions must hold. For example, pressing Enter on an empty description and then
    // clicking another field warns, while leaving with Tab does not, because the focus reason is
    // not the mouse.
    if (objeto == Descricao && evento->type() == QEvent::FocusOut && Descricao->isEnabled()
        && static_cast<QFocusEvent*>(evento)->reason() == Qt::MouseFocusReason
        && (m_teclaSolta == Qt::Key_Return || m_teclaSolta == Qt::Key_Enter)
        && Descricao->text().trimmed().isEmpty())
        MsgAviso(QStringLiteral("Descrição não pode ficar em branco!"));
    // The warning does not block anything: the event still goes to the base filter, and its answer
    // is returned.
    return TCadastroPadrao::eventFilter(objeto, evento);
}

void TCdSegm::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    chkRetemPisConfins->setEnabled(habilita);
}

void TCdSegm::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    chkRetemPisConfins->setChecked(false);
}

void TCdSegm::MostraRegistro()
{
    TCadastroPadrao::MostraRegistro();
    // Guards against reading a field when no row exists. The box is checked only for exactly "S",
    // with no trimming.
    if (!Tabela().IsEmpty())
        chkRetemPisConfins->setChecked(Tabela().FieldByName(QStringLiteral("RETEMPISCOFINS")).AsString()
                                       == QLatin1String("S"));
}

void TCdSegm::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    // Runs after the base has written the standard fields. An unchecked box is saved as "N", never
    // as empty.
    Tabela().FieldByName(QStringLiteral("RETEMPISCOFINS"))
        .SetAsString(chkRetemPisConfins->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

void TCdSegm::PGeraImpressao(TEscritorLista& escritor)
{
    // Column offsets 0, 10 and 60 below match the "000", "010" and "060" in ColunasLista.
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    TTable& t = Tabela();
    // Walks every row from the first, which moves the table's cursor. It is left at the end
    // afterwards.
    for (t.First(); !t.Eof(); t.Next()) {
        escritor.Coluna(t.FieldByName(QStringLiteral("CODSEGMENTO")).AsString(), 0, false);
        escritor.Coluna(t.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 10, false);
        escritor.Coluna(t.FieldByName(QStringLiteral("RETEMPISCOFINS")).AsString() == QLatin1String("S")
                            ? QStringLiteral("Sim")
                            : QStringLiteral("Não"),
                        60, true);
    }
    escritor.Finaliza();
}
