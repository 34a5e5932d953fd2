/*
 * Keeps the product sub-groups of table SUBGRUP, whose key is a group code plus a sub-group code,
 * on top of the generic register screen TCadastroPadrao. The constructor hands the base the fixed
 * settings below, builds the fields and adds a combo of groups that tracks the typed group code:
 * typing selects the matching entry, and moving the combo by hand writes the code. The group list
 * is reloaded at the start of every option and before printing, and an option is refused while no
 * group exists. During inclusion, reaching the sub-group code proposes the next free number within
 * the chosen group. Deletion is refused whenever the group queries return a message.
 */
#include "registers/products/FCdProSG.h"
#include "registers/products/ConsultasGrupos.h"

#include "core/GravadorRegistro.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Set at the end of the constructor; being a QPointer, it reads null once the form is destroyed.
QPointer<TFCdProSG> FCdProSG;

namespace {
const TConfigCadastro kConfigTFCdProSG{
    .NomeTabela = QStringLiteral("SUBGRUP"),
    .OrdemChave = QStringLiteral("CODGRUPO, CODSUBGRUPO"),
    .NomeIntegracao = QStringLiteral("SubGrup"),
    .LarguraChave = 3,
    .ExcluiNaGrade = true,
    .OciosoSempreNaAtivacao = true,
    .EstadoSoNivel3 = true,
    .MsgTabelaVazia = QStringLiteral("Não existem sub-grupos cadastrados !"),
    .MsgChaveBranco = QStringLiteral("Código de sub-grupo não pode ficar em branco !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código de sub-grupo não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Código de sub-grupo já cadastrado !"),
    .MsgConfirmaExclusao = QStringLiteral("Confirma Exclusão?"),
    .TituloLista = QStringLiteral("Relatorio Sub-Grupos"),
    .ColunasLista = {QStringLiteral("Codigo,000;Grupo,013;Sub-Grupo,035;Descrição,058")},
    .LarguraLista = 90,
    .NomeRelatorio = QStringLiteral("FCdProSG"),
    .NomeGrade = QStringLiteral("GridSubGrupo"),
    .ColunasGrade = {QStringLiteral("CODGRUPO"), QStringLiteral("CODSUBGRUPO"), QStringLiteral("DESCRICAO")},
    .TitulosGrade = {QStringLiteral("Cod. Grupo"), QStringLiteral("Cod. Sub-Grupo"), QStringLiteral("Descrição")},
};
}

TFCdProSG::TFCdProSG(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCdProSG"));
    setWindowTitle(QStringLiteral("Cadastro de Subgrupos de Produtos "));

    // The group's code and list, then the sub-group's code and description.
    Configura(kConfigTFCdProSG);
    CodGrupo = Campo(TDefCampo(QStringLiteral("Grupo"), QStringLiteral("CodGrupo"), QStringLiteral("CODGRUPO"))
                         .Tamanho(3).Chave().Valida([this] { return CodGrupoExit2(); }));
    // The combo is not built through Campo, so it is placed with no label and registered with an
    // empty column name.
    MostraGrupo = new QComboBox(PainelCampos());
    MostraGrupo->setObjectName(QStringLiteral("MostraGrupo"));
    Coloca(nullptr, MostraGrupo);
    AdicionaCampo(MostraGrupo, QString());
    CodSubGrupo = Campo(TDefCampo(QStringLiteral("Subgrupo"), QStringLiteral("CodSubGrupo"), QStringLiteral("CODSUBGRUPO"))
                            .Tamanho(3).Chave().NovaLinha());
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(30).Maiusculas().Valida([this] { return DescricaoExit2(); }));

    // The group look-up: a typed code shows its description at once; moving
    // through the list while it has the focus writes the code.
    connect(CodGrupo, &QLineEdit::textChanged, this, [this] { SincronizaGrupo(); });
    // Only a change the user makes while the combo has the focus writes the code, and never for
    // index 0, the blank entry CarregaGrupos puts first; changes made in code are blocked by
    // SincronizaGrupo anyway.
    connect(MostraGrupo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (MostraGrupo->hasFocus() && i > 0)
            CodGrupo->setText(MostraGrupo->itemData(i).toString());
    });
    // The filter turns the sub-group field's FocusIn into CodSubGrupoEnter, which is where the
    // proposal comes from.
    CodSubGrupo->installEventFilter(this);

    ControleChave = CodSubGrupo;
    // Filled before Prepara so the combo already holds the groups when the base prepares the
    // screen.
    CarregaGrupos();
    Prepara();
    FCdProSG = this;
}

TFCdProSG::~TFCdProSG() = default;

void TFCdProSG::CarregaGrupos()
{
    // Signals stay blocked while the list is cleared and refilled, so the index changes never
    // reach the lambda that writes CodGrupo.
    const QSignalBlocker bloqueio(MostraGrupo);
    MostraGrupo->clear();
    // The blank entry with empty data at index 0: every "i > 0" test in this file relies on it to
    // tell a real group from none.
    MostraGrupo->addItem(QString(), QString());
    for (const auto& [codigo, descricao] : TConsultasGrupos(Conexao()).Grupos())
        MostraGrupo->addItem(descricao, codigo);
    // After a reload, the entry matching the code already typed is selected again.
    SincronizaGrupo();
}

void TFCdProSG::SincronizaGrupo()
{
    const QString codigo = CodGrupo->text();
    // An empty code, or one not in the list (findData gives -1), both end on index 0; for example
    // "009" with no such group shows the blank entry.
    const int i = codigo.isEmpty() ? -1 : MostraGrupo->findData(codigo);
    const QSignalBlocker bloqueio(MostraGrupo);
    MostraGrupo->setCurrentIndex(i > 0 ? i : 0);
}

QString TFCdProSG::DescricaoGrupo(const QString& codGrupo)
{
    // Index 0 is excluded, so an empty code yields an empty description instead of the blank
    // entry's text.
    const int i = MostraGrupo->findData(codGrupo);
    return i > 0 ? MostraGrupo->itemText(i) : QString();
}

bool TFCdProSG::CodGrupoExit2()
{
    // A disabled or blank field passes here; a blank group is refused later by PodeConfirmar.
    if (!CodGrupo->isEnabled() || CodGrupo->text().trimmed().isEmpty())
        return true;
    // The code is rewritten in its 3-wide form first, so that it compares equal to the codes
    // stored as combo data.
    const QString codigo = ZeroEsquerda(CodGrupo->text(), 3);
    CodGrupo->setText(codigo);
    // "<= 0" covers both a code that was not found (-1) and a match on the blank entry (0).
    if (MostraGrupo->findData(codigo) <= 0) {
        MsgAviso(QStringLiteral("Código de grupo não cadastrado !"));
        CodGrupo->clear();
        // The sub-group is cleared too, so a code typed under the rejected group is not kept.
        CodSubGrupo->clear();
        Foca(CodGrupo);
        return false;
    }
    // Unless the user is on Ok, the focus moves to the sub-group, and a number is proposed there;
    // when a code was proposed, the FocusIn call that follows finds the field filled and leaves
    // it.
    if (!Botao("BtOk")->hasFocus()) {
        Foca(CodSubGrupo);
        CodSubGrupoEnter();
    }
    return true;
}

bool TFCdProSG::DescricaoExit2()
{
    if (!Descricao->isEnabled())
        return true;
    if (Descricao->text().trimmed().isEmpty())
        return Recusa(Descricao, QStringLiteral("Descrição não deve ficar em branco !"));
    return true;
}

bool TFCdProSG::NormalizaChave(QString& chave)
{
    // A number is zero-filled; any other code is taken as typed.
    chave = chave.trimmed();
    // For example "7" becomes "007", while "A1" stays as typed; the method returns true in both
    // cases, so it never refuses a key.
    if (FValidaInteiro(chave))
        chave = ZeroEsquerda(chave, 3);
    return true;
}

bool TFCdProSG::ValidaChave()
{
    const bool r = TCadastroPadrao::ValidaChave();
    // The base check may change whether the group code is editable, and the combo follows it.
    MostraGrupo->setEnabled(CodGrupo->isEnabled());
    return r;
}

QString TFCdProSG::ProximoCod()
{
    // A group whose highest sub-group is not a number gets no proposal.
    bool numerico = true;
    // Looks for the highest CODSUBGRUPO within the current CODGRUPO only, so every group is
    // numbered on its own; the flag says whether that highest code was numeric.
    const QString codigo = FProximoCodigo(Conexao(), QStringLiteral("SUBGRUP"), QStringLiteral("CODSUBGRUPO"), 3,
                                          {{QStringLiteral("CODGRUPO"), CodGrupo->text()}}, &numerico);
    return numerico ? codigo : QString();
}

void TFCdProSG::CodSubGrupoEnter()
{
    // Only in inclusion, with the field enabled and still empty, so a typed code or a shown record
    // is never overwritten.
    if (Opcao == TOpcao::Inclusao && CodSubGrupo->isEnabled() && CodSubGrupo->text().trimmed().isEmpty())
        CodSubGrupo->setText(ProximoCod());
}

bool TFCdProSG::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == CodSubGrupo && evento->type() == QEvent::FocusIn)
        CodSubGrupoEnter();
    return TCadastroPadrao::eventFilter(objeto, evento);
}

bool TFCdProSG::PodeIniciarOpcao(TOpcao opcao)
{
    // Reloading here lets groups added meanwhile appear; a count of 1 means the list holds only
    // the blank entry.
    CarregaGrupos();
    if (MostraGrupo->count() <= 1) {
        MsgAviso(QStringLiteral("Não existem grupos cadastrados !"));
        EstadoInicial();
        return false;
    }
    // A refusal by the base also returns the screen to its idle state.
    if (!TCadastroPadrao::PodeIniciarOpcao(opcao)) {
        EstadoInicial();
        return false;
    }
    return true;
}

void TFCdProSG::EstadoInicial()
{
    Opcao = TOpcao::Nenhuma;
    HabilitaCampos(false);
    LimpaCampos();
    TCadastroPadrao::EstadoInicial();
}

void TFCdProSG::AbreOpcao()
{
    TCadastroPadrao::AbreOpcao();
    MostraGrupo->setEnabled(CodGrupo->isEnabled());
}

void TFCdProSG::VoltaCons()
{
    TCadastroPadrao::VoltaCons();
    Opcao = TOpcao::Consulta;
}

bool TFCdProSG::PodeConfirmar()
{
    if (!TCadastroPadrao::PodeConfirmar())
        return false;
    if (CodGrupo->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Código do grupo não pode ficar em branco !"));
        Foca(CodGrupo);
        return false;
    }
    return true;
}

void TFCdProSG::AntesGravar()
{
    // With integration on and no movement date, today's date is set in dd/MM/yyyy form before
    // saving.
    if (LoginContext().UsarInteg && LoginContext().DataMovimento.trimmed().isEmpty())
        LoginContext().DataMovimento = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // On alteration the base AntesGravar is skipped, and PGravaCampos is called with true so that
    // the key columns are written as well.
    if (Opcao == TOpcao::Alteracao) {
        // Alteration writes the three columns again from the fields.
        Gravador().Grava(Tabela(), false, [this] { PGravaCampos(true); });
        return;
    }
    TCadastroPadrao::AntesGravar();
}

bool TFCdProSG::PodeExcluir()
{
    // Reads the columns of the current table row, the record about to be deleted.
    const auto coluna = [this](const char* nome) { return Tabela().FieldByName(QString::fromLatin1(nome)).AsString(); };
    const QString recusa =
        TConsultasGrupos(Conexao()).RecusaExclusaoSubGrupo(coluna("CODGRUPO"), coluna("CODSUBGRUPO"), coluna("DESCRICAO"));
    // A non-empty text is the refusal: it is shown, and deletion goes on only when the text is
    // empty.
    if (!recusa.isEmpty())
        MsgInformacao(recusa);
    return recusa.isEmpty();
}

void TFCdProSG::PGeraImpressao(TEscritorLista& escritor)
{
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    // Reloaded so that DescricaoGrupo can resolve the group of each listed row.
    CarregaGrupos();
    for (const TTextoListaSubGrupo& t : FLinhasListaSubGrupos(Tabela(), [this](const QString& g) { return DescricaoGrupo(g); }))
        escritor.Coluna(t.Texto, t.Coluna, t.FimLinha);
    escritor.Finaliza();
}
