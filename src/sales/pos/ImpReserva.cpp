/*
 * Lets the user choose an open reservation of the logged-in branch, either by typing its number or
 * by picking it from a combo that lists customer and number. The code field and the combo mirror
 * each other through two signal handlers, and m_mostrando is raised around every programmatic
 * change of the combo so that its handler does not write back into the fields. Checks run when
 * Enter leaves the code and again on OK. A reservation that is missing from the branch, has an
 * item already taken or was made by a quote is refused. On closing, done passes
 * CodReservaEmImportacao, which BtOKClick sets just before accepting, to AoFechar once.
 */
#include "sales/pos/ImpReserva.h"

#include "core/FuncoesTexto.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "sales/pos/ReservasPdv.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The reservation chosen by its number or in the list, what it shows, and
// the buttons under them at the right.
const TItemPagina kPaginaImpReserva[] = {
    {TDefCampo(QStringLiteral("Reserva"), QStringLiteral("CodReserva")).Tamanho(9), {0, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraReserva"), {}, {}), {0, 2, 1, 2}},
    {TDefCampo(QStringLiteral("Cliente"), QStringLiteral("NomeCliente")).SoLeitura(), {1, 0, 1, 3}},
    {TDefCampo(QStringLiteral("Data da Reserva"), QStringLiteral("DataReserva")).SoLeitura(), {2, 0}},
    {TDefBotao(QStringLiteral("&OK"), QStringLiteral("BtOK")), {3, 2}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {3, 3}},
};
} // namespace

TFrmImpReserva::TFrmImpReserva(TConexao* conexao, QWidget* pai) : TFrmBasico(pai), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FrmImpReserva"));
    setWindowTitle(QStringLiteral("Importação de Reserva"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    v->addLayout(g);
    ATRIBUI_DECLARADOS(TDeclaraPagina(g).Declara(kPaginaImpReserva), CodReserva, MostraReserva, NomeCliente, DataReserva, BtOK,
                      BtSair);
    connect(CodReserva, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Digits only; the list follows the code typed.
        const QString d = FSoNumeros(t);
        if (d != t)
            CodReserva->setText(d);
        if (d.isEmpty()) {
            LimpaMostra();
            return;
        }
        m_mostrando = true;
        // The normalized code is compared against each item's data, which holds the reservation's
        // CodReserva. findData returns -1 when nothing matches, and that clears the selection.
        MostraReserva->setCurrentIndex(MostraReserva->findData(TReservasPdv::FCodigoReserva(d)));
        m_mostrando = false;
    });
    connect(MostraReserva, &QComboBox::currentIndexChanged, this, [this](int i) {
        // i is -1 after clear() or setCurrentIndex(-1). Programmatic changes are ignored so that
        // the code the user typed is not overwritten.
        if (m_mostrando || i < 0)
            return;
        // CarregaLista stores the pair [name, formatted date] under UserRole + 1 and the bare code
        // as the item's data.
        const QStringList dados = MostraReserva->itemData(i, Qt::UserRole + 1).toStringList();
        CodReserva->setText(MostraReserva->itemData(i).toString());
        NomeCliente->setText(dados.value(0));
        DataReserva->setText(dados.value(1));
    });
    connect(BtOK, &QPushButton::clicked, this, &TFrmImpReserva::BtOKClick);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    CarregaLista();
    CodReserva->setFocus();
}

void TFrmImpReserva::CarregaLista()
{
    // Reservations of the branch with an item not yet taken, by customer.
    const QVector<TReservaPdv> reservas = TReservasPdv(m_conexao).FReservasAbertas(LoginContext().CodEmpresa);
    m_mostrando = true;
    MostraReserva->clear();
    for (const TReservaPdv& reserva : reservas) {
        const QString& codigo = reserva.CodReserva;
        const QString& nome = reserva.NomeCliente;
        const QDate& data = reserva.DataReserva;
        // The shown text is "name;code", so customer ANA with reservation 123 appears as
        // "ANA;123". Typing in the combo matches on the customer first.
        MostraReserva->addItem(nome + QStringLiteral(";") + codigo, codigo);
        MostraReserva->setItemData(MostraReserva->count() - 1,
                                   QStringList{nome, data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString()},
                                   Qt::UserRole + 1);
    }
    // Nothing is preselected, so the fields stay empty until the user types a code or picks an
    // entry.
    MostraReserva->setCurrentIndex(-1);
    m_mostrando = false;
}

void TFrmImpReserva::LimpaMostra()
{
    NomeCliente->clear();
    DataReserva->clear();
    m_mostrando = true;
    MostraReserva->setCurrentIndex(-1);
    m_mostrando = false;
}

bool TFrmImpReserva::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (c == CodReserva) {
            CodReservaExit2();
            return true;
        }
        // Enter on a closed combo with no code typed selects the first entry and opens the list.
        // This lets the keyboard reach the list without the mouse.
        if (c == MostraReserva && CodReserva->text().trimmed().isEmpty() && MostraReserva->count() > 0 &&
            !MostraReserva->view()->isVisible()) {
            MostraReserva->setCurrentIndex(0);
            MostraReserva->showPopup();
            return true;
        }
    }
    return TFrmBasico::TrataTecla(e);
}

bool TFrmImpReserva::CodReservaExit2()
{
    const QString digitado = CodReserva->text().trimmed();
    if (digitado.isEmpty())
        return true;
    const QString codigo = TReservasPdv::FCodigoReserva(digitado);
    TReservaPdv r;
    // When the reservation is not found, the code, the shown fields and the selection are all
    // cleared, so OK cannot go on with stale data.
    if (!TReservasPdv(m_conexao).FLocalizaReserva(LoginContext().CodEmpresa, codigo, r)) {
        MsgAviso(QStringLiteral("Reserva não localizada!"), QStringLiteral("Registro não encontrado"));
        CodReserva->clear();
        LimpaMostra();
        CodReserva->setFocus();
        return false;
    }
    // The fields and the combo are filled before the taken-item check, so the user sees which
    // reservation was refused.
    NomeCliente->setText(r.NomeCliente);
    DataReserva->setText(r.DataReserva.isValid() ? r.DataReserva.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    m_mostrando = true;
    MostraReserva->setCurrentIndex(MostraReserva->findData(codigo));
    m_mostrando = false;
    if (r.FAlgumItemBaixado()) {
        MsgAviso(QStringLiteral("Esta reserva já foi importada!"), QStringLiteral("Importação não permitida"));
        CodReserva->setFocus();
        return false;
    }
    BtOK->setFocus();
    return true;
}

// Returns true to refuse. A reservation that is not found also returns false here and is left for
// CodReservaExit2 to report.
bool TFrmImpReserva::FValidaReservaOrc()
{
    TReservaPdv r;
    if (!TReservasPdv(m_conexao).FLocalizaReserva(LoginContext().CodEmpresa,
                                                  TReservasPdv::FCodigoReserva(CodReserva->text()), r) ||
        r.CodOrc.isEmpty())
        return false;
    MsgAviso(QStringLiteral("Esta reserva foi gerada pelo orçamento: ") + r.CodOrc +
             QStringLiteral("\rSó é possivel utiliza-la a partir da importação de seu orçamento."));
    return true;
}

void TFrmImpReserva::BtOKClick()
{
    if (CodReserva->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Código da reserva não pode ficar em branco."));
        CodReserva->setFocus();
        return;
    }
    // The quote check comes first, so a quote-made reservation gets its own message instead of the
    // generic checks.
    if (FValidaReservaOrc())
        return;
    if (!CodReservaExit2())
        return;
    // The code is stored in normalized form, the same form the lookups used.
    CodReservaEmImportacao = TReservasPdv::FCodigoReserva(CodReserva->text());
    accept();
}

void TFrmImpReserva::done(int resultado)
{
    // AoFechar is cleared before it is called, so the callback runs at most once even if the
    // dialog is closed again from inside it.
    TFrmBasico::done(resultado);
    if (AoFechar) {
        const auto aviso = AoFechar;
        AoFechar = nullptr;
        aviso(CodReservaEmImportacao);
    }
}
