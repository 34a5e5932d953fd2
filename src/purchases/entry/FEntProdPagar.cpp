// The payables data of the purchase entry's header: document type, history
// and project. They are reached with the mouse; Enter keeps its way through
// the invoice fields.
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/FEntProd.h"

#include "core/ui/AtribuiDeclarados.h"
#include "purchases/entry/FormularioDeclarado.h"

#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "purchases/dialogs/PesqProjeto.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The payables data, one a row; reached with the mouse.
const TItemPagina kDadosPagarEntProd[] = {
    {TDefCampo(QStringLiteral("Tipo de doc."), QStringLiteral("TipoDocto")).Tamanho(2).Maiusculas()},
    {TDefCombo(QString(), QStringLiteral("MostraTipoDocto"), {}, {})},
    {TDefCampo(QStringLiteral("Histórico"), QStringLiteral("HistPagar")).Tamanho(60).Maiusculas()},
    {TDefCampo(QStringLiteral("Nº Projeto"), QStringLiteral("CodProj")).Tamanho(5)},
    {TDefBotao(QStringLiteral("..."), QStringLiteral("BtPesqCodProj")).Dica(QStringLiteral("Pesquisa Projeto")).SemFoco()},
};

} // namespace

// Builds the payables rows from kDadosPagarEntProd into the header tab and wires them. The type
// code and its combo keep each other in step, the history follows the invoice fields until the
// user types one, and the whole group follows the operation code.
void TFEntProd::PCriaDadosPagar(QFormLayout* f)
{
    // The widgets declared in kDadosPagarEntProd are bound to the members named here, so the
    // members must not be used before this call.
    ATRIBUI_DECLARADOS(FDeclaraFormulario(f, TabCabecalho, kDadosPagarEntProd), TipoDocto, MostraTipoDocto, HistPagar,
                      CodProj, BtPesqCodProj);
    // ClickFocus takes these fields out of the Tab order, so keyboard travel skips them. The
    // search button already leaves it through SemFoco.
    for (QWidget* w : std::initializer_list<QWidget*>{TipoDocto, MostraTipoDocto, HistPagar, CodProj})
        w->setFocusPolicy(Qt::ClickFocus);
    // Accepts only integers from 0 to 99999, which matches the five characters the table gives the
    // field.
    CodProj->setValidator(new QIntValidator(0, 99999, CodProj));
    // The combo is filled before the sync below is connected, so a code typed later can already be
    // found among its items.
    PCarregaTiposDocto();
    connect(TipoDocto, &QLineEdit::textChanged, this, [this](const QString& t) {
        // findData gives -1 for a code that isn't listed, and qMax turns that into the blank item
        // at index 0. For example, typing "XX" when no type "XX" exists shows the blank entry.
        MostraTipoDocto->setCurrentIndex(qMax(0, MostraTipoDocto->findData(t.trimmed())));
    });
    // activated fires only on a user's choice, never on setCurrentIndex, so the two connections
    // can't call each other in a loop. Picking the blank item has no data and empties the code
    // field.
    connect(MostraTipoDocto, &QComboBox::activated, this, [this](int indice) {
        TipoDocto->setText(MostraTipoDocto->itemData(indice).toString());
    });

    // Proposed from the invoice until the user types one.
    connect(HistPagar, &QLineEdit::textEdited, this, [this] { m_histPagarDigitado = true; });
    // textEdited fires only for typing, so the proposal written by PMontaHistoricoPagar doesn't
    // mark the field as typed. Emptying the field by any means brings the proposal back.
    connect(HistPagar, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            m_histPagarDigitado = false;
    });
    // A change to the invoice number, the issue date or the supplier's name rebuilds the proposed
    // history.
    for (QLineEdit* e : {NumeroNf, DtEmissao, NomeFornec})
        connect(e, &QLineEdit::textChanged, this, [this] { PMontaHistoricoPagar(); });

    // A result of zero or less is taken as no choice. The field is then left as it was, and the
    // validation result of CodProjExit2 is not used here.
    connect(BtPesqCodProj, &QPushButton::clicked, this, [this] {
        const int projeto = TFPesqProjeto::FPesquisaProjeto(Conexao());
        if (projeto > 0) {
            CodProj->setText(QString::number(projeto));
            CodProjExit2();
        }
    });
    // The fields open and close again each time the operation code changes.
    connect(CodOper, &QLineEdit::textChanged, this, [this] { PHabilitaDadosPagar(); });
}

// Rebuilds the combo from the document types table and keeps the code that was in the field
// selected, or the blank item when that code is no longer listed.
void TFEntProd::PCarregaTiposDocto()
{
    const QString atual = TipoDocto->text().trimmed();
    // Signals are blocked so that clearing, refilling and reselecting do not notify anything
    // connected to the combo.
    MostraTipoDocto->blockSignals(true);
    MostraTipoDocto->clear();
    // The blank item at index 0 is the fallback for unknown codes. This is why lookups in this
    // file test findData against 0 rather than -1.
    MostraTipoDocto->addItem(QString());
    TQueryBdeDbExpress q(Conexao());
    TConsultasEntProd(Conexao()).AbreTiposDocto(q);
    // Each row shows the description and carries the code as item data, which is what findData and
    // itemData read.
    for (; !q.Eof(); q.Next())
        MostraTipoDocto->addItem(q.FieldByName(QStringLiteral("DESCTIPO")).AsString().trimmed(),
                                 q.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed());
    MostraTipoDocto->setCurrentIndex(qMax(0, MostraTipoDocto->findData(atual)));
    MostraTipoDocto->blockSignals(false);
}

// Opens the type and history fields only when the header is open and its operation has GERAPAGAR
// "S". The project pair opens when the header is open and the USACONTROLEPROJETOS parameter is
// "S", whatever the operation.
void TFEntProd::PHabilitaDadosPagar()
{
    // Returns when the payables widgets have not been created yet.
    if (!TipoDocto)
        return;
    // Open with the header, and then only where they have a use.
    const bool aberto = CodOper->isEnabled();
    const QString operacao = CodOper->text().trimmed();
    const bool geraPagar =
        aberto && !operacao.isEmpty() &&
        TConsultasEntProd(Conexao()).Operacao(operacao, "GERAPAGAR") == QLatin1String("S");
    const bool projetos =
        aberto && TConsultasEntProd(Conexao()).ParaFat("USACONTROLEPROJETOS") == QLatin1String("S");
    // A default type is proposed only when the field is about to open and is empty, and the list
    // is reloaded first. For example, with items blank, "DP" and "NF", findData("NF") is 2, so the
    // field gets "NF". With only the blank and "DP", the field gets "DP". With only the blank
    // item, it stays empty.
    if (geraPagar && !TipoDocto->isEnabled() && TipoDocto->text().trimmed().isEmpty()) {
        PCarregaTiposDocto();
        // "NF" when registered, else the first type of the list.
        if (MostraTipoDocto->findData(QStringLiteral("NF")) > 0)
            TipoDocto->setText(QStringLiteral("NF"));
        else if (MostraTipoDocto->count() > 1)
            TipoDocto->setText(MostraTipoDocto->itemData(1).toString());
    }
    for (QWidget* w : {static_cast<QWidget*>(TipoDocto), static_cast<QWidget*>(MostraTipoDocto),
                       static_cast<QWidget*>(HistPagar)})
        w->setEnabled(geraPagar);
    CodProj->setEnabled(projetos);
    BtPesqCodProj->setEnabled(projetos);
}

// Returns false when the field isn't one of this panel's checked fields. Otherwise it returns true
// and puts the check's verdict in aceito.
bool TFEntProd::FSaiCampoPagar(QWidget* campo, bool& aceito)
{
    if (!TipoDocto || (campo != TipoDocto && campo != CodProj))
        return false;
    aceito = campo == TipoDocto ? FValidaTipoDocto() : CodProjExit2();
    return true;
}

// An empty or closed field is accepted. An unknown code is warned about, cleared and refocused.
bool TFEntProd::FValidaTipoDocto()
{
    const QString tipo = TipoDocto->text().trimmed();
    if (!TipoDocto->isEnabled() || tipo.isEmpty())
        return true;
    if (TConsultasEntProd(Conexao()).TipoDocExiste(tipo))
        return true;
    MsgAviso(QStringLiteral("Tipo de documento não cadastrado."));
    TipoDocto->clear();
    TipoDocto->setFocus();
    return false;
}

// Empty or non-numeric text gives toInt 0 and is accepted, as are a closed field and a disabled
// parameter. An unknown project is cleared.
bool TFEntProd::CodProjExit2()
{
    const int projeto = CodProj->text().trimmed().toInt();
    if (!CodProj->isEnabled() || projeto <= 0 ||
        TConsultasEntProd(Conexao()).ParaFat("USACONTROLEPROJETOS") != QLatin1String("S"))
        return true;
    TQueryBdeDbExpress q(Conexao());
    TConsultasEntProd(Conexao()).AbreProjeto(q, projeto, LoginContext().CodEmpresa);
    if (q.IsEmpty()) {
        MsgAviso(QStringLiteral("Não existe o número de projeto informado."));
        CodProj->clear();
        CodProj->setFocus();
        return false;
    }
    // A concluded project keeps its number in the field, but focus returns so that it can be
    // changed.
    if (!q.FieldByName(QStringLiteral("DATACONCLUSAO")).IsNull()) {
        MsgAviso(QStringLiteral("O projeto informado já foi concluido."));
        CodProj->setFocus();
        return false;
    }
    const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    // On success, the project's name is shown as the field's tooltip.
    CodProj->setToolTip(QStringLiteral("Identificação: ") + nome);
    return true;
}

// Does nothing once the user has typed a history. The issue date may be empty, but the number and
// the name are both required. For example, number "123", an empty date and name "ABC" give REF. NF
// "123" EMITIDA EM  - ABC, which is cut to the field's 60 characters.
void TFEntProd::PMontaHistoricoPagar()
{
    if (!HistPagar || m_histPagarDigitado)
        return;
    const QString numero = NumeroNf->text().trimmed();
    const QString nome = NomeFornec->text().trimmed();
    if (numero.isEmpty() || nome.isEmpty()) {
        HistPagar->clear();
        return;
    }
    HistPagar->setText((QStringLiteral("REF. NF \"") + numero + QStringLiteral("\" EMITIDA EM ") +
                        DtEmissao->text().trimmed() + QStringLiteral(" - ") + nome)
                           .left(60));
}

// The type is written only when it is shown in the header tab and is not blank. Otherwise
// c.TipoDocto keeps its value. A project that isn't a number is written as 0.
void TFEntProd::PDadosPagarNoCabecalho(TCabecalhoEntProd& c) const
{
    if (!TipoDocto)
        return;
    if (TipoDocto->isVisibleTo(TabCabecalho) && !TipoDocto->text().trimmed().isEmpty())
        c.TipoDocto = TipoDocto->text().trimmed();
    c.HistPagar = HistPagar->text().trimmed().left(60);
    c.CodProj = CodProj->text().trimmed().toInt();
}

// Loads the payables data of a stored invoice, identified by a non-empty NumOrd, from its first
// payable.
void TFEntProd::PMostraDadosPagar()
{
    if (!TipoDocto || m_modelo.Cab.NumOrd.isEmpty())
        return;
    PCarregaTiposDocto();
    TQueryBdeDbExpress q(Conexao());
    TConsultasEntProd(Conexao()).AbrePrimeiroPagar(q, m_modelo.Cab.NumOrd, LoginContext().CodEmpresa);
    // With no payable stored, "NF" is proposed.
    TipoDocto->setText(q.IsEmpty() ? QStringLiteral("NF") : q.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed());
    // A stored history counts as typed, so later edits to the invoice fields do not overwrite it.
    // Without a payable, the proposal stays active.
    m_histPagarDigitado = false;
    if (!q.IsEmpty()) {
        HistPagar->setText(q.FieldByName(QStringLiteral("HISTORICO")).AsString().trimmed().left(59));
        m_histPagarDigitado = true;
    }
    // A project of zero or less leaves the field empty.
    const int projeto = TConsultasEntProd(Conexao()).ProjetoDaNota(LoginContext().CodEmpresa, m_modelo.Cab.NumOrd);
    CodProj->setText(projeto > 0 ? QString::number(projeto) : QString());
}
