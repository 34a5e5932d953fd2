/*
 * Registers goals in table META through the standard register base, with an integer key that is
 * proposed on inclusion and a maximum value of two decimals. The constructor declares both fields,
 * applies the configuration and prepares the form. On inclusion the key edit stays closed and
 * focus goes to the value, which ValidaValor checks: it must be above zero and must not be held by
 * another goal. The flag m_gravou is set in AntesGravar and cleared in AposFalhaGravacao. Confirma
 * clears it before the base call and returns to idle only if it is set afterwards. Passo moves
 * through the rows, keeping two flags across calls.
 */
#include "registers/commercial/FCadMeta.h"
#include "registers/commercial/ComissaoMeta.h"

#include "core/Mensagens.h"
#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/ui/SemSinal.h"
#include "core/ui/Componentes.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>

// Set by the constructor; as a QPointer it reads null once the dialog is destroyed.
QPointer<TFCadMeta> FCadMeta;

namespace {
// Integer key that is proposed on inclusion; the grid shows the code and the maximum value.
const TConfigCadastro kConfigTFCadMeta{
    .NomeTabela = QStringLiteral("META"),
    .OrdemChave = QStringLiteral("CODMETA"),
    .ChaveInteira = true,
    .PropoeCodigoNaInclusao = true,
    .MsgChaveBranco = QStringLiteral("O código da meta não pode ficar em branco."),
    .MsgChaveInvalida = QStringLiteral("Código não cadastrado."),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado."),
    .MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado."),
    .MsgConfirmaExclusao = QStringLiteral("Confirma exclusão desta meta?"),
    .MsgErroExclusao = QStringLiteral("Ocorreu um erro durante a exclusão:"),
    .NomeGrade = QStringLiteral("dbgMetas"),
    .ColunasGrade = {QStringLiteral("CODMETA"), QStringLiteral("VALORMAX")},
    .TitulosGrade = {QStringLiteral("Meta"), QStringLiteral("Valor Máximo")},
    .LargurasGrade = {80, 120},
};
}

TFCadMeta::TFCadMeta(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCadMeta"));
    setWindowTitle(QStringLiteral("Cadastro de Metas"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Only digits (and Backspace) reach the code.
    Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodMeta"), QStringLiteral("CODMETA"))
              .Tamanho(9).Largura(80).Chave().SoDigitos());
    // Two decimals; the check runs through ValidaValor.
    QLineEdit* valor = Campo(TDefCampo(QStringLiteral("Valor Máximo"), QStringLiteral("ValorMaximo"), QStringLiteral("VALORMAX"))
                                 .Tamanho(15)
                                 .Largura(120)
                                 .Numerico(2)
                                 .Valida([this] { return ValidaValor(); }));
    // The minus key is ignored in the value.
    PIgnoraSinal(valor);
    // The value is checked by OK only; Enter in it moves to OK.
    DefineValidaNoEnter(valor, false);

    // Applied after every field is declared and before Prepara builds the form.
    Configura(kConfigTFCadMeta);
    Prepara();
    FCadMeta = this;
}

int TFCadMeta::Executa(QWidget* dono)
{
    // A new dialog is built on each call, with dono as its parent.
    auto* f = new TFCadMeta(dono);
    return f->ExecutaModal();
}

void TFCadMeta::MostraOpcoes(bool mostra)
{
    TCadastroPadrao::MostraOpcoes(mostra);
    // The base shows the options; the listing button is hidden again afterwards, because this
    // register has no listing.
    Botao("BtLista")->setVisible(false);
}

void TFCadMeta::EstadoInicial()
{
    TCadastroPadrao::EstadoInicial();
    Botao("BtLista")->setEnabled(false);
    Botao("BtLista")->setVisible(false);
    // Idle state: fields cleared, value reset to 0, and both the fields and the key edits
    // disabled.
    LimpaCampos();
    if (auto* v = EditNumerico(QStringLiteral("ValorMaximo")))
        v->SetValor(0);
    HabilitaCampos(false);
    for (QWidget* w : EditsChave())
        w->setEnabled(false);
}

void TFCadMeta::ProximoRegistro() { Passo(true); }
void TFCadMeta::RegistroAnterior() { Passo(false); }

void TFCadMeta::Passo(bool proximo)
{
    TTable& t = Tabela();
    if (t.IsEmpty())
        return;
    // ponta is true at the edge in the chosen direction. With 5 rows, RecNo 4 is the edge for
    // "next" and RecNo 0 for "previous".
    const bool ponta = proximo ? t.RecNo() >= t.RecordCount() - 1 : t.RecNo() <= 0;
    // FPassoMeta picks the cursor move and the new edge flags from the direction, the edge and the
    // current flags.
    const TPassoMeta p = FPassoMeta(proximo, ponta, m_noInicio, m_noFim);
    switch (p.movimento) {
    case TMovimentoMeta::Primeira: t.First(); break;
    case TMovimentoMeta::Ultima: t.Last(); break;
    case TMovimentoMeta::Proxima: t.Next(); break;
    case TMovimentoMeta::Anterior: t.Prior(); break;
    case TMovimentoMeta::Fica: break;
    }
    // Kept for the next step, so repeated presses at an edge can act differently.
    m_noInicio = p.noInicio;
    m_noFim = p.noFim;
    MostraRegistro();
}

bool TFCadMeta::PodeIniciarOpcao(TOpcao opcao)
{
    // An empty list refuses nothing: the code check answers instead.
    (void)opcao;
    return true;
}

void TFCadMeta::AbreOpcao()
{
    // Each option starts navigation with neither edge flag set.
    m_noFim = m_noInicio = false;
    TCadastroPadrao::AbreOpcao();
    if (Opcao == TOpcao::Inclusao) {
        // The proposed code stays closed; the value is typed at once.
        for (QWidget* w : EditsChave())
            w->setEnabled(false);
        TEditNumerico* v = EditNumerico(QStringLiteral("ValorMaximo"));
        v->SetValor(0);
        Foca(v);
    }
}

QString TFCadMeta::ProximoCod()
{
    // A whole number without zeros in front: the highest plus 1, 1 for the first.
    return FProximaMeta(Conexao());
}

bool TFCadMeta::ValidaValor()
{
    TEditNumerico* v = EditNumerico(QStringLiteral("ValorMaximo"));
    // A value of 0 or a negative value such as -5 is refused here.
    if (v->Valor() <= 0)
        return Recusa(v, QStringLiteral("Valor máximo não pode ser menor ou igual a zero."), false);
    // Looks up a goal holding this value, given the current code. A valid, non-null answer is that
    // goal's code, which is quoted in the message.
    const QVariant outra = FMetaComValor(Conexao(), TextoEdit(EditChave()).toLongLong(), v->Valor());
    if (outra.isValid() && !outra.isNull())
        return Recusa(v,
                      QStringLiteral("Já existe a meta %1 cadastrada com o Valor Máximo informado.").arg(outra.toString()),
                      false);
    return true;
}

void TFCadMeta::AntesGravar()
{
    TCadastroPadrao::AntesGravar();
    // Marks that a write was reached; Confirma tests this after the base call.
    m_gravou = true;
}

void TFCadMeta::AposFalhaGravacao()
{
    // Cleared before the base handling of the failure.
    m_gravou = false;
    TCadastroPadrao::AposFalhaGravacao();
}

void TFCadMeta::AvisaFalhaGravacao(const QString& erro)
{
    MsgAviso(QStringLiteral("Ocorreu um erro durante o cadastro da meta:\n") + erro);
}

void TFCadMeta::Confirma()
{
    m_gravou = false;
    // Read before the base call, so the test below uses the option that was confirmed.
    const TOpcao opcao = Opcao;
    TCadastroPadrao::Confirma();
    // Only a stored inclusion or change returns the form to idle.
    if (m_gravou && (opcao == TOpcao::Inclusao || opcao == TOpcao::Alteracao))
        EstadoInicial();
}

void TFCadMeta::ExcluiRegistro(bool daGrade)
{
    TCadastroPadrao::ExcluiRegistro(daGrade);
    // A deletion from the key, not from the grid, also returns to idle.
    if (!daGrade)
        EstadoInicial();
}
