/*
 * Keeps the CST register (code, DAPI ICMS type for entry and for exit, and whether the untaxed
 * part is exempt or other) on the standard register base, together with a dialog for the CFOPs
 * tied to each code. During an alteration, the first press of the CFOP button reads the code's
 * list into m_cfops. The dialog edits that list through a pointer, and AntesGravar writes it in
 * the same save as the record; IniciaOpcao and Cancelar discard it. In any other option the dialog
 * gets nullptr, reads the stored list itself and disables its editing controls. Deleting a code
 * removes its CFOP list and its record inside one transaction.
 */
#include "registers/commercial/FCST.h"
#include "registers/commercial/ListaCodigo.h"
#include "registers/commercial/ConsultasCST.h"

#include "core/ui/AvisoExclusao.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/Transacao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

// Set by the constructor; being a QPointer, it reads as null once the window is destroyed.
QPointer<TFCST> FCST;

namespace {
// The validator is parented to the edit, so the edit owns it. The pattern uses *, so empty text is
// accepted as well as any run of digits.
void SoDigitos(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

// The CFOP typed or chosen, the buttons that add and remove it, the CST's
// list and Sair.
const TItemPagina kCstCfop[] = {
    {TDefCampo(QStringLiteral("CFOP:"), QStringLiteral("CodCFOP")).Tamanho(4), {0, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraCFOP"), {}, {}), {0, 2}},
    {TDefBotao(QStringLiteral("Adicionar"), QStringLiteral("BtAdicionar")).ClicaComEnter(), {0, 3}},
    {TDefBotao(QStringLiteral("Excluir"), QStringLiteral("BtExcluir")).ClicaComEnter(), {0, 4}},
    {TDefGrade(QStringLiteral("gridCST_CFOP"), {QStringLiteral("CFOP"), QStringLiteral("Descrição")}).EsticaUltima(),
     {1, 0, 1, 5}},
    {TDefBotao(QStringLiteral("Sair"), QStringLiteral("BtSair")).ClicaComEnter(), {2, 0, 1, 5}},
};
} // namespace

namespace {
// The ColunasLista offsets 0, 10, 25 and 40 match the ColunasDados offsets for the same four
// columns, so each heading sits over its data. LarguraChave 3 matches the three characters of
// CodTrib.
const TConfigCadastro kConfigTFCST{
    .NomeTabela = QStringLiteral("CST"),
    .OrdemChave = QStringLiteral("CODTRIBUT"),
    .CampoBusca = QStringLiteral("CODTRIBUT"),
    .LarguraChave = 3,
    .ChaveInteira = true,
    .MsgTabelaVazia = QStringLiteral("Tabela vazia !"),
    .MsgChaveBranco = QStringLiteral("Código não pode ficar em branco !"),
    .MsgChaveInvalida = QStringLiteral("Este campo deve ser numérico !"),
    .MsgChaveNaoCadastrada = QStringLiteral("Código não cadastrado !"),
    .MsgChaveJaCadastrada = QStringLiteral("Código já Cadastrado !"),
    .TituloLista = QStringLiteral("Relatorio CST"),
    .ColunasLista = {QStringLiteral("CST,000;DAPI Entrada,010;DAPI Saida,025;Isento/Outras,040")},
    .ColunasDados = {{QStringLiteral("CODTRIBUT"), 0},
        {QStringLiteral("TIPOICMSDAPI"), 10},
        {QStringLiteral("TIPOICMSDAPISAIDA"), 25},
        {QStringLiteral("ISENTOOUTRAS"), 40}},
    .NomeGrade = QStringLiteral("GridCST"),
    .ColunasGrade = {QStringLiteral("CODTRIBUT"), QStringLiteral("TIPOICMSDAPI"), QStringLiteral("TIPOICMSDAPISAIDA"),
        QStringLiteral("ISENTOOUTRAS")},
    .TitulosGrade = {QStringLiteral("CST"), QStringLiteral("DAPI Entrada"), QStringLiteral("DAPI Saída"),
        QStringLiteral("Isento/Outras")},
};
}

TFCST::TFCST(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCST"));
    setWindowTitle(QStringLiteral("Cadastro de CST"));
    // The key field; its enabled state is what ValidaChave reads to tell that a code has been
    // accepted in an alteration.
    CodTrib = Campo(TDefCampo(QStringLiteral("Cod. Tributário:"), QStringLiteral("CodTrib"), QStringLiteral("CODTRIBUT"))
                        .Tamanho(3).Largura(50).Chave());
    TipoICMS = Campo(TDefCampo(QStringLiteral("Tipo ICMS DAPI Entrada"), QStringLiteral("TipoICMS"),
                               QStringLiteral("TIPOICMSDAPI"))
                         .Tamanho(2).Largura(40));
    TipoICMSSaida = Campo(TDefCampo(QStringLiteral("Tipo ICMS DAPI Saída"), QStringLiteral("TipoICMSSaida"),
                                    QStringLiteral("TIPOICMSDAPISAIDA"))
                              .Tamanho(2).Largura(40));
    // All three fields accept digits only; the two DAPI fields hold up to two digits.
    for (QLineEdit* e : {CodTrib, TipoICMS, TipoICMSSaida})
        SoDigitos(e);
    // The radio pair is not a Campo bound to a column. ISENTOOUTRAS is therefore read in
    // MostraRegistro and written in PGravaCampos by hand, and HabilitaCampos and LimpaCampos
    // handle the buttons themselves.
    auto* io = new QGroupBox(QStringLiteral("Parte não tributada é"), PainelCampos());
    io->setObjectName(QStringLiteral("IO"));
    auto* h = new QHBoxLayout(io);
    RbIsenta = new QRadioButton(QStringLiteral("Isenta"), io);
    RbIsenta->setObjectName(QStringLiteral("RbIsenta"));
    RbOutras = new QRadioButton(QStringLiteral("Outra(s)"), io);
    RbOutras->setObjectName(QStringLiteral("RbOutras"));
    h->addWidget(RbIsenta);
    h->addWidget(RbOutras);
    // Isenta is the default; LimpaCampos restores the same choice.
    RbIsenta->setChecked(true);
    Coloca(nullptr, io, true);
    BtCFOP = new QPushButton(QStringLiteral("CFOP"), PainelCampos());
    BtCFOP->setObjectName(QStringLiteral("BtCFOP"));
    Coloca(nullptr, BtCFOP);
    connect(BtCFOP, &QPushButton::clicked, this, [this] { BtCFOPClick(); });

    // The fields and the extra widgets above exist before Configura and Prepara run.
    Configura(kConfigTFCST);
    Prepara();
    FCST = this;
}

TFCST::~TFCST() = default;

// Drops the buffered list and its code, so the next BtCFOPClick in an alteration reads it again
// from the database.
void TFCST::EsqueceCfops()
{
    m_cfops.clear();
    m_codigoCfops.clear();
    m_cfopsLidos = false;
}

void TFCST::IniciaOpcao(TOpcao opcao)
{
    // Starting any option forgets a list kept for a previous code.
    EsqueceCfops();
    TCadastroPadrao::IniciaOpcao(opcao);
}

void TFCST::AntesGravar()
{
    // The base work runs first. The CFOP list is written only if the dialog was opened in this
    // alteration; otherwise the stored list is left as it is.
    TCadastroPadrao::AntesGravar();
    // Inside the Ok transaction: the code and the CFOP list chosen in this
    // alteration are written together or not at all.
    if (Opcao == TOpcao::Alteracao && m_cfopsLidos)
        TConsultasCST(Conexao()).GravaCfops(m_codigoCfops, m_cfops);
}

void TFCST::Cancelar()
{
    // Discarding the alteration also discards the CFOP edits, which were never written.
    EsqueceCfops();
    TCadastroPadrao::Cancelar();
}

void TFCST::EstadoInicial()
{
    TCadastroPadrao::EstadoInicial();
    // The button stays off until ValidaChave or VoltaCons turns it on for a shown code.
    BtCFOP->setEnabled(false);
}

void TFCST::HabilitaCampos(bool habilita)
{
    // The base enables only its own fields, so the radio pair is switched here.
    TCadastroPadrao::HabilitaCampos(habilita);
    RbIsenta->setEnabled(habilita);
    RbOutras->setEnabled(habilita);
}

void TFCST::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    RbIsenta->setChecked(true);
}

void TFCST::MostraRegistro()
{
    TCadastroPadrao::MostraRegistro();
    // An empty table has no row to read ISENTOOUTRAS from, so the radio pair keeps its current
    // choice.
    if (Tabela().IsEmpty())
        return;
    // Anything but "0" is "Outra(s)".
    const bool isenta = Tabela().FieldByName(QStringLiteral("ISENTOOUTRAS")).AsString() == QLatin1String("0");
    (isenta ? RbIsenta : RbOutras)->setChecked(true);
}

void TFCST::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    // Stored as "0" for Isenta and "1" for Outra(s), the same values MostraRegistro reads back.
    Tabela().FieldByName(QStringLiteral("ISENTOOUTRAS")).SetAsString(RbIsenta->isChecked() ? QStringLiteral("0")
                                                                                           : QStringLiteral("1"));
}

bool TFCST::ValidaChave()
{
    // The base result is returned unchanged. The button state is updated whether the key was
    // accepted or not.
    const bool r = TCadastroPadrao::ValidaChave();
    // A code shown in Alteração or Consulta has its CFOP list.
    BtCFOP->setEnabled(EmConsulta || (Opcao == TOpcao::Alteracao && !CodTrib->isEnabled()));
    return r;
}

void TFCST::VoltaCons()
{
    // Returning to consultation always shows a code, so its CFOP list may be opened.
    TCadastroPadrao::VoltaCons();
    BtCFOP->setEnabled(true);
}

void TFCST::ExcluiRegistro(bool daGrade)
{
    // Deletion is overridden so that the code's CFOP list is removed along with the record.
    TTable& t = Tabela();
    if (t.IsEmpty()) {
        MsgInformacao(QStringLiteral("Não há registro nesta tabela para ser excluído!"));
        return;
    }
    // The code is read before the row is removed, because it is needed for ExcluiCfops.
    const QString codigo = t.FieldByName(QStringLiteral("CODTRIBUT")).AsString();
    TAvisoExclusao aviso(this);
    // The question lists the code, both DAPI types and the text of the checked radio button, one
    // per line, separated by \r.
    const QString pergunta = QStringLiteral("Confirma Exclusão do CST \rCod. Tributário ") + codigo + QStringLiteral("\r")
                             + QStringLiteral("Tipo ICMS DAPI Entrada ") + t.FieldByName(QStringLiteral("TIPOICMSDAPI")).AsString()
                             + QStringLiteral("\r") + QStringLiteral("Tipo ICMS DAPI Saída   ")
                             + t.FieldByName(QStringLiteral("TIPOICMSDAPISAIDA")).AsString() + QStringLiteral("\r")
                             + (RbIsenta->isChecked() ? RbIsenta->text() : RbOutras->text()) + QStringLiteral(" ?");
    if (MsgPergunta(pergunta)) {
        try {
            // The code and its CFOP list go together or not at all.
            TTransacao transacao(Conexao());
            // CFOPs first, then the record, and Confirma only after both succeed. If either step
            // throws, Confirma and aviso.Excluido are skipped and the error text is shown.
            TConsultasCST(Conexao()).ExcluiCfops(codigo);
            Gravador().Exclui(t);
            transacao.Confirma();
            aviso.Excluido();
        } catch (const std::exception& e) {
            MsgErro(QString::fromUtf8(e.what()));
        }
    }
    // When called from the grid, the screen state is left as it is. The steps below run whether or
    // not the user confirmed.
    if (daGrade)
        return;
    // In consultation, removing the last record ends the option through Cancelar; otherwise the
    // screen returns to browsing. Outside consultation, the option is reopened.
    if (EmConsulta) {
        if (Tabela().IsEmpty())
            Cancelar();
        else
            VoltaCons();
    } else {
        AbreOpcao();
    }
}

void TFCST::BtCFOPClick()
{
    // In an alteration the list is edited here and written by Ok; otherwise
    // it is only shown.
    QStringList* lista = nullptr;
    // Only an alteration keeps the list. Example: the list was read for code 010 and the key is
    // now 020, so the codes differ and the list is read again for 020.
    if (Opcao == TOpcao::Alteracao) {
        if (!m_cfopsLidos || m_codigoCfops != CodTrib->text()) {
            m_codigoCfops = CodTrib->text();
            // The list is read through the connection that FLocalizaConexao finds by that name,
            // not through Conexao().
            m_cfops = TConsultasCST(FLocalizaConexao(QStringLiteral("RoDuduriv"))).FCfopsDoCst(m_codigoCfops);
            m_cfopsLidos = true;
        }
        lista = &m_cfops;
    }
    // Outside an alteration lista stays nullptr, so the dialog opens read-only.
    auto* d = new TFCST_CFOP(this, CodTrib->text(), lista);
    // The dialog deletes itself when closed; the screen keeps no pointer to it.
    d->setAttribute(Qt::WA_DeleteOnClose);
    ExecutaDialogo(d);
}

// ---------------------------------------------------------------- CFOP list

TFCST_CFOP::TFCST_CFOP(QWidget* pai, const QString& codTribut, QStringList* lista)
    : TFrmBasico(pai), m_codigo(codTribut), m_lista(lista)
{
    // A null list means the dialog only shows the stored CFOPs.
    const bool soConsulta = lista == nullptr;
    setObjectName(QStringLiteral("FCST_CFOP"));
    setWindowTitle(QStringLiteral("Inclusão de CFOP para CST"));
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kCstCfop), CodCFOP, MostraCFOP, BtAdicionar, BtExcluir, gridCST_CFOP, BtSair);
    gridCST_CFOP->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Grid column 2 holds the combo, which takes the spare width.
    p.grade->setColumnStretch(2, 1);

    // Every known CFOP is loaded, with its description as the item text and its code as the item
    // data. findData on the code is then the test of whether a CFOP exists, in both FValidaCodCFOP
    // and Recarrega.
    for (const auto& [cfop, descricao] : TConsultasCST(FLocalizaConexao(QStringLiteral("RoDuduriv"))).FCfops())
        MostraCFOP->addItem(descricao, cfop);
    // Starts with no CFOP selected.
    MostraCFOP->setCurrentIndex(-1);
    LigaCodigoLista(CodCFOP, MostraCFOP, {}, true);
    connect(BtAdicionar, &QPushButton::clicked, this, [this] { BtAdicionarClick(); });
    connect(BtExcluir, &QPushButton::clicked, this, [this] { BtExcluirClick(); });
    // Sair only accepts. Edits were already made in the caller's list, so there is nothing to hand
    // back.
    connect(BtSair, &QPushButton::clicked, this, [this] { accept(); });
    // In read-only mode only the grid and Sair stay usable.
    for (QWidget* w : {static_cast<QWidget*>(CodCFOP), static_cast<QWidget*>(MostraCFOP),
                       static_cast<QWidget*>(BtAdicionar), static_cast<QWidget*>(BtExcluir)})
        w->setEnabled(!soConsulta);
    Recarrega();
}

void TFCST_CFOP::Recarrega(const QString& posiciona)
{
    // The grid is rebuilt from scratch on every call.
    gridCST_CFOP->setRowCount(0);
    // Reads the caller's list when there is one, otherwise the stored list of m_codigo.
    const QStringList cfops =
        m_lista ? *m_lista : TConsultasCST(FLocalizaConexao(QStringLiteral("RoDuduriv"))).FCfopsDoCst(m_codigo);
    for (const QString& cfop : cfops) {
        // A CFOP with no entry in the combo is not shown, so a stored code missing from the CFOP
        // table never appears in the grid.
        const int i = MostraCFOP->findData(cfop);
        if (i < 0)
            continue;
        const int r = gridCST_CFOP->rowCount();
        gridCST_CFOP->insertRow(r);
        gridCST_CFOP->setItem(r, 0, new QTableWidgetItem(cfop));
        gridCST_CFOP->setItem(r, 1, new QTableWidgetItem(MostraCFOP->itemText(i)));
        // Used after an addition to put the cursor on the CFOP just added, or on the duplicate
        // that was refused.
        if (cfop == posiciona)
            gridCST_CFOP->setCurrentCell(r, 0);
    }
}

bool TFCST_CFOP::FValidaCodCFOP()
{
    // In read-only mode the field is disabled and there is nothing to check.
    if (!CodCFOP->isEnabled())
        return true;
    if (CodCFOP->text().trimmed().isEmpty()) {
        // A blank code is allowed when the focus has moved to the combo, that is, when the CFOP is
        // being picked from the list.
        if (focusWidget() == MostraCFOP)
            return true;
        MsgAviso(QStringLiteral("O CFOP não pode ficar em branco !"));
        CodCFOP->setFocus();
        return false;
    }
    // The text is normalised by ZeroEsquerda to width 4 and written back before the lookup, so it
    // is compared in the same form as the combo data.
    const QString cfop = ZeroEsquerda(CodCFOP->text(), 4);
    CodCFOP->setText(cfop);
    if (MostraCFOP->findData(cfop) < 0) {
        MsgAviso(QStringLiteral("CFOP não Encontrado !"));
        // An unknown code is cleared and the focus returned, so the user can type it again.
        CodCFOP->clear();
        CodCFOP->setFocus();
        return false;
    }
    return true;
}

void TFCST_CFOP::BtAdicionarClick()
{
    const QString cfop = CodCFOP->text().trimmed();
    if (cfop.isEmpty())
        return;
    // With no list (read-only) there is nothing to add to.
    if (!m_lista)
        return;
    // A duplicate is refused, but the grid is still repositioned on it below.
    if (m_lista->contains(cfop)) {
        MsgAviso(QStringLiteral("O CFOP já cadastro para este CST!"));
    } else {
        m_lista->append(cfop);
        // The list is kept sorted, so the grid shows the CFOPs in order after every addition.
        m_lista->sort();
    }
    Recarrega(cfop);
    CodCFOP->setFocus();
}

void TFCST_CFOP::BtExcluirClick()
{
    // Nothing happens with an empty grid, with no current row, or when the user declines.
    if (gridCST_CFOP->rowCount() == 0 || gridCST_CFOP->currentRow() < 0
        || !MsgPergunta(QStringLiteral("Confirma Exclusão ?")))
        return;
    // removeAll drops every copy of the current row's CFOP. Only the current row counts, even
    // though the grid allows extended selection.
    if (m_lista)
        m_lista->removeAll(gridCST_CFOP->item(gridCST_CFOP->currentRow(), 0)->text());
    Recarrega();
    CodCFOP->setFocus();
}

bool TFCST_CFOP::TrataTecla(QKeyEvent* e)
{
    // Enter on the code field is consumed when validation fails, so the base handler does not act
    // on a rejected code.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == CodCFOP && !FValidaCodCFOP())
        return true;
    // Delete on the grid acts only while BtExcluir is enabled (not in read-only mode), but the key
    // is consumed either way.
    if (e->key() == Qt::Key_Delete && focusWidget() == gridCST_CFOP) {
        if (BtExcluir->isEnabled())
            BtExcluir->click();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
