/*
 * Asks who is selling: a typed code is checked against the combo of active salesmen, or, when
 * PARAFAT.INFCODBARRASVEND is "S", a badge bar code is looked up in the database. Valida checks
 * the field, BtOKClick settles the result into VendedorFixo and VendedorConfirmado, and TrataTecla
 * routes Enter on the field and on OK to them. In bar-code mode a good read accepts the dialog at
 * once and a blank code is refused; in code mode a blank code passes with a warning, leaving
 * VendedorFixo empty.
 */
#include "sales/pos/PedeVenPdv.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Campo.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "sales/pos/ConsultasTelaPdv.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The salesman, typed or picked, and the hint that he may be left blank.
const TItemPagina kPaginaPedeVen[] = {
    {TDefCampo(QStringLiteral("Vendedor"), QStringLiteral("CodPedeVend")).Tamanho(13), {0, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraPedeVend"), {}, {}), {0, 2}},
    {TDefRotulo(QStringLiteral("Label2"),
                QStringLiteral("Deixando o vendedor em branco, o sistema o solicitará na próxima tela.")),
     {1, 0, 1, 3}},
    {TDefBotao(QStringLiteral("OK"), QStringLiteral("BtOK")).ClicaComEnter(), {2, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")).ClicaComEnter(), {2, 2}},
};
} // namespace

TFPedeVenPdv::TFPedeVenPdv(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FPedeVenPdv"));
    setWindowTitle(QStringLiteral("Informe o Vendedor"));
    ATRIBUI_DECLARADOS(TDeclaraPagina(this).Declara(kPaginaPedeVen), CodPedeVend, MostraPedeVend, Label2, BtOK, BtSair);
    Label2->setStyleSheet(QStringLiteral("color: red"));
    // The salesman list: active salesmen, of the branch when so configured.
    const bool filtra = FParametroPdv(ConexaoPrincipal(), QStringLiteral("PARAPDV"), QStringLiteral("FILTRARVENDEDOREMP")) ==
                        QLatin1String("S");
    for (const auto& [codigo, nome] : FVendedoresAtivosPdv(ConexaoPrincipal(), filtra, LoginContext().CodEmpresa))
        MostraPedeVend->addItem(nome + QStringLiteral(" - ") + codigo, codigo);
    // Nothing preselected, so an untouched field stays empty.
    MostraPedeVend->setCurrentIndex(-1);
    m_codigoBarras =
        FParametroPdv(ConexaoPrincipal(), QStringLiteral("PARAFAT"), QStringLiteral("INFCODBARRASVEND")) == QLatin1String("S");
    // In bar-code mode the list is disabled and the hint about leaving the salesman blank is
    // hidden, since blank is refused there.
    MostraPedeVend->setEnabled(!m_codigoBarras);
    Label2->setVisible(!m_codigoBarras);
    // Picking from the list only copies the code into the field; it is checked when Enter or OK
    // follows.
    connect(MostraPedeVend, &QComboBox::activated, this,
            [this](int i) { CodPedeVend->setText(MostraPedeVend->itemData(i).toString()); });
    connect(BtOK, &QPushButton::clicked, this, [this] { BtOKClick(); });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    CodPedeVend->setFocus();
}

void TFPedeVenPdv::Aceita(const QString& codigo)
{
    VendedorFixo = codigo;
    // Once set, BtOKClick and Enter on the field return early, so the dialog is not accepted a
    // second time.
    VendedorConfirmado = true;
}

bool TFPedeVenPdv::Valida(bool enter)
{
    const QString texto = CodPedeVend->text().trimmed();
    // A disabled or empty field passes here; whether blank is allowed is decided by BtOKClick.
    if (!CodPedeVend->isEnabled() || texto.isEmpty())
        return true;
    if (m_codigoBarras) {
        const QVariant vendedor = FVendedorCodigoBarrasPdv(ConexaoPrincipal(), texto);
        // An invalid value means no salesman was found for the bar code.
        if (!vendedor.isValid()) {
            MsgAviso(QStringLiteral("Código de barras não cadastrado ou vendedor inativo!"));
            CodPedeVend->clear();
            CodPedeVend->setFocus();
            return false;
        }
        const QString cod = vendedor.toString();
        CodPedeVend->setText(cod);
        // The bar code matched a row whose code is blank.
        if (cod.isEmpty()) {
            MsgAviso(QStringLiteral("Código do vendedor não pode ficar em branco!"));
            CodPedeVend->setFocus();
            return false;
        }
        Aceita(cod);
        // Enter alone ends the dialog in bar-code mode; the later BtOKClick sees
        // VendedorConfirmado and does nothing.
        accept();
        return true;
    }
    // The padded code is written back so the field shows the same form that is matched against the
    // list's data.
    const QString cod = ZeroEsquerda(texto, 4);
    CodPedeVend->setText(cod);
    const int i = MostraPedeVend->findData(cod);
    // Not in the list means not among the active salesmen loaded (of this branch when filtering).
    if (i < 0) {
        MsgAviso(QStringLiteral("Código não cadastrado ou vendedor inativo!"));
        CodPedeVend->clear();
        CodPedeVend->setFocus();
        return false;
    }
    MostraPedeVend->setCurrentIndex(i);
    if (enter)
        BtOK->setFocus();
    return true;
}

void TFPedeVenPdv::BtOKClick()
{
    // Valida may itself accept in bar-code mode, after which VendedorConfirmado stops a second
    // pass.
    if (!Valida(false) || VendedorConfirmado)
        return;
    const QString cod = CodPedeVend->text().trimmed();
    if (!cod.isEmpty()) {
        Aceita(cod);
    } else {
        MsgAviso(QStringLiteral("Código do vendedor não pode ficar em branco!"));
        // In code mode the dialog still closes, with VendedorFixo empty; in bar-code mode it stays
        // open.
        if (m_codigoBarras) {
            CodPedeVend->setFocus();
            return;
        }
    }
    accept();
}

bool TFPedeVenPdv::TrataTecla(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter on the field is consumed even when the code is refused, so the base handling never
    // sees it.
    if (enter && ControleDaTecla() == CodPedeVend) {
        if (Valida(true) && !VendedorConfirmado)
            BtOK->setFocus();
        return true;
    }
    if (enter && ControleDaTecla() == BtOK) {
        BtOKClick();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
