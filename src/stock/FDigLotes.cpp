/*
 * Asks for the lot of one item of a manual stock movement, along with its manufacturer and its
 * manufacture and expiry dates. For exits (tipo "S"), leaving the lot field looks the lot up and
 * shows its balance, and leaving it blank opens the list of lots with a balance. The Ok button
 * checks the fields in order and keeps the result in m_resultado before closing the dialog as
 * accepted. FDigitaLote pre-fills the dialog, runs it modally and returns the lot only when Ok
 * closed it.
 */
#include "stock/FDigLotes.h"
#include "core/ui/AbreLista.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "stock/ConsultasDigLotes.h"
#include "stock/ComponentesEstoque.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using estoque::Nomeia;

namespace {

// The lot, its maker and dates, labels left of the fields; the lots to pick
// from under the lot; the buttons below.
const TItemPagina kLoteDigLotes[] = {
    {TDefCampo(QStringLiteral("Lote"), QStringLiteral("edtCodLote")).Tamanho(20), {0, 0}},
    {TDefCampo(QStringLiteral("Fabricante"), QStringLiteral("CodFabr")).Tamanho(5), {2, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraFabricante"), {}, {}), {2, 2}},
    {TDefCampo(QStringLiteral("Data de Fabricação"), QStringLiteral("dtFabricacao")).Data(), {3, 0}},
    {TDefCampo(QStringLiteral("Data de Validade"), QStringLiteral("dtValidade")).Data(), {4, 0}},
    {TDefRotulo(QStringLiteral("LbQtdeDisponivel")).Oculto(), {0, 2}},
};
// The buttons: Enter on one presses it.
const TItemPagina kBotoesDigLotes[] = {
    {TDefBotao(QStringLiteral("&OK"), QStringLiteral("BtOk")).ClicaComEnter(), {5, 0}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")).ClicaComEnter(), {5, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")).ClicaComEnter(), {5, 2}},
};

} // namespace

TFDigLotes::TFDigLotes(const QString& tipo, const QString& operacao, const QString& codProd, int decimais,
                       const QString& documento, QWidget* pai)
    : TFrmBasico(pai), m_tipo(tipo), m_operacao(operacao), m_codProd(codProd), m_documento(documento),
      m_decimais(decimais)
{
    setObjectName(QStringLiteral("FDigLotes"));
    setWindowTitle(QStringLiteral("Digite o lote"));
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kLoteDigLotes), edtCodLote, CodFabr, MostraFabricante, dtFabricacao, dtValidade,
                      LbQtdeDisponivel);
    // The list sits beside the lot field, spanning two columns, and stays hidden until a blank lot
    // on exit calls for it.
    ListaLotes = Nomeia(new QListWidget(this), "ListaLotes");
    ListaLotes->setFixedHeight(100);
    ListaLotes->hide();
    p.Em(ListaLotes, {1, 1, 1, 2});
    ATRIBUI_DECLARADOS(p.Declara(kBotoesDigLotes), BtOk, BtLimpar, BtSair);

    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtLimpar, &QPushButton::clicked, this, [this] { Limpa(); });
    connect(edtCodLote, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Once the user erases the lot down to one character, the dates and the balance shown no
        // longer belong to it, so they are cleared. The textEdited signal fires only on typing,
        // not on setText, so values pre-filled by FDigitaLote are kept.
        if (t.size() <= 1) {
            dtFabricacao->clear();
            dtValidade->clear();
            LbQtdeDisponivel->hide();
        }
    });
    connect(ListaLotes, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        edtCodLote->setText(i->data(Qt::UserRole).toString());
        ListaLotes->hide();
        edtCodLote->setFocus();
        LoteExit();
    });
    // The manufacturer typed or chosen in its look-up.
    for (const auto& [codigo, descricao] : Consultas().Fabricantes())
        MostraFabricante->addItem(descricao, codigo);
    MostraFabricante->setCurrentIndex(-1);
    MarcaAbreListaComEnter(MostraFabricante, CodFabr);
    connect(CodFabr, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString cod = t.trimmed();
        // Typed codes are padded to five digits to match the item data, so "12" finds "00012". A
        // blank code blanks the list.
        MostraFabricante->setCurrentIndex(cod.isEmpty() ? -1 : MostraFabricante->findData(cod.rightJustified(5, QLatin1Char('0'))));
    });
    connect(MostraFabricante, &QComboBox::activated, this,
            [this](int i) { CodFabr->setText(MostraFabricante->itemData(i).toString()); });
    // Enter on a field runs its exit and moves on.
    m_barra = std::make_unique<TBarraOpcoes>(this);
    m_barra->EnterSegue(edtCodLote, [this] { return LoteExit(); }, CodFabr);
    m_barra->EnterSegue(CodFabr, [this] { return FabricanteExit(); }, dtFabricacao);
    m_barra->EnterSegue(dtFabricacao, [this] { return ValidaDataMask(dtFabricacao, QStringLiteral("Data de Fabricação")); },
                        dtValidade);
    m_barra->EnterSegue(dtValidade, [this] { return ValidaDataMask(dtValidade, QStringLiteral("Data de Validade")); }, BtOk);
    edtCodLote->setFocus();
}

void TFDigLotes::Limpa()
{
    edtCodLote->clear();
    CodFabr->clear();
    MostraFabricante->setCurrentIndex(-1);
    dtFabricacao->clear();
    dtValidade->clear();
    LbQtdeDisponivel->hide();
    edtCodLote->setFocus();
}

TConsultasDigLotes TFDigLotes::Consultas() const
{
    // Lot queries are scoped to the branch of the logged-in user.
    return TConsultasDigLotes(ConexaoPrincipal(), LoginContext().CodEmpresa);
}

void TFDigLotes::MostraLista()
{
    const QStringList lotes = Consultas().LotesComSaldo(m_codProd);
    ListaLotes->clear();
    for (const QString& lote : lotes) {
        // Each lot is also kept as item data, and that value is what is written back into the lot
        // field.
        auto* i = new QListWidgetItem(lote, ListaLotes);
        i->setData(Qt::UserRole, lote);
    }
    ListaLotes->show();
    ListaLotes->setFocus();
    // With no lots, no row is selected, and the Enter handler then copies nothing.
    ListaLotes->setCurrentRow(0);
}

bool TFDigLotes::LoteExit()
{
    // Only exits look the lot up. Other types accept any lot here.
    if (m_tipo != QLatin1String("S"))
        return true;
    const QString lote = edtCodLote->text().trimmed();
    if (lote.isEmpty()) {
        MostraLista();
        // Returning false keeps the Enter from moving focus past the lot while the list is open.
        return false;
    }
    const TSaldoLoteDig saldo = Consultas().Saldo(m_codProd, lote);
    double resta = 0;
    if (saldo.Existe) {
        // The dates are filled only when the lot has them stored, so any dates already typed are
        // otherwise kept.
        if (!saldo.Fabricacao.isNull())
            dtFabricacao->SetData(saldo.Fabricacao);
        if (!saldo.Validade.isNull())
            dtValidade->SetData(saldo.Validade);
        resta = saldo.Resta;
    } else {
        // PARAFAT.AVISANAOEXISTELOTE: blank, "0" or "N" refuses an unknown lot.
        const QString aviso = FParametroFat(ConexaoPrincipal(), QStringLiteral("AVISANAOEXISTELOTE"));
        if (aviso.isEmpty() || aviso == QLatin1String("0") || aviso == QLatin1String("N")) {
            MsgAviso(QStringLiteral("Lote não cadastrado!"));
            Limpa();
            return false;
        }
        // When the lot is accepted although unknown, the balance stays 0 and is shown in red.
        MsgAviso(QStringLiteral("Atenção! Lote não cadastrado!"));
    }
    // The number uses Brazilian format with the product's decimals, so 1234.5 with 2 decimals
    // shows "1.234,50". Zero or a negative balance is shown in red.
    LbQtdeDisponivel->setText(QStringLiteral("Qtde Disponível: ") +
                              QLocale(QLocale::Portuguese, QLocale::Brazil).toString(resta, 'f', m_decimais));
    LbQtdeDisponivel->setStyleSheet(resta > 0 ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
    LbQtdeDisponivel->show();
    return true;
}

bool TFDigLotes::FabricanteExit()
{
    QString cod = CodFabr->text().trimmed();
    if (cod.isEmpty()) {
        MostraFabricante->setCurrentIndex(-1);
        return true;
    }
    // The code is padded to five digits, and the padded form is written back into the field.
    cod = cod.rightJustified(5, QLatin1Char('0'));
    const QVariant d = Consultas().DescricaoFabricante(cod);
    // A null description means the manufacturer is unknown. The code is then cleared and focus
    // goes back to it.
    if (d.isNull()) {
        MsgAviso(QStringLiteral("Fabricante não cadastrado."));
        CodFabr->clear();
        MostraFabricante->setCurrentIndex(-1);
        CodFabr->setFocus();
        return false;
    }
    CodFabr->setText(cod);
    MostraFabricante->setCurrentIndex(MostraFabricante->findData(cod));
    return true;
}

void TFDigLotes::BtOkClick()
{
    const QString lote = edtCodLote->text().trimmed();
    if (lote.isEmpty()) {
        MsgAviso(QStringLiteral("Lote não pode ficar em branco!"));
        edtCodLote->clear();
        edtCodLote->setFocus();
        return;
    }
    // The checks run in a fixed order: lot, date masks, date order, manufacturer, mandatory
    // manufacturer, and then duplicate lot. The first failure focuses its field and keeps the
    // dialog open.
    if (!ValidaDataMask(dtFabricacao, QStringLiteral("Data de Fabricação")) ||
        !ValidaDataMask(dtValidade, QStringLiteral("Data de Validade")))
        return;
    if (dtValidade->DataValor() < dtFabricacao->DataValor()) {
        MsgAviso(QStringLiteral("Data de Validade não pode ser menor que data da Fabricação."), QStringLiteral("Atenção! "));
        dtValidade->setFocus();
        return;
    }
    if (!FabricanteExit())
        return;
    // The manufacturer can be left blank unless the query's setting returns "S".
    if (CodFabr->text().trimmed().isEmpty() &&
        Consultas().ObrigaFabricanteLote() == QLatin1String("S")) {
        MsgAviso(QStringLiteral("É obrigatório informar o fabricante."));
        CodFabr->setFocus();
        return;
    }
    // The duplicate check runs only on an insert ("I") of a movement that is not an exit. It looks
    // for the same lot already posted for this product and document.
    if (m_operacao == QLatin1String("I") && m_tipo != QLatin1String("S") &&
        Consultas().LoteLancado(m_codProd, FTipoLoteEnSai(m_tipo), m_documento, lote)) {
        MsgAviso(QStringLiteral("Lote já lançado para este produto"));
        edtCodLote->clear();
        edtCodLote->setFocus();
        return;
    }
    // The quantity written off comes from FDigitaLote and is carried into the result unchanged.
    m_resultado = TLote(lote, m_codProd, dtFabricacao->DataValor(), dtValidade->DataValor(), m_baixada,
                        CodFabr->text().trimmed());
    accept();
}

bool TFDigLotes::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // While the list is shown, Enter and Escape both close it. Enter also copies the selected lot
    // and runs the lot's exit, moving on to the manufacturer when that passes, while Escape only
    // returns focus to the lot field.
    if (ListaLotes->isVisible() && (enter || e->key() == Qt::Key_Escape)) {
        if (enter && ListaLotes->currentItem())
            edtCodLote->setText(ListaLotes->currentItem()->data(Qt::UserRole).toString());
        ListaLotes->hide();
        edtCodLote->setFocus();
        if (enter && LoteExit())
            CodFabr->setFocus();
        return true;
    }
    return m_barra->EnterNoCampo(e, c) || TFrmBasico::TrataTecla(e);
}

std::optional<TLote> FDigitaLote(const QString& tipo, const QString& operacao, const QString& codProd, int decimais,
                                 const QString& documento, const QString& lote, double quantidadeBaixada,
                                 const QDate& dtFabricacao, const QDate& dtValidade, const QString& fabricante,
                                 QWidget* pai)
{
    auto* d = new TFDigLotes(tipo, operacao, codProd, decimais, documento, pai);
    // The dialog is not deleted when it closes, so its result can still be read after ExecutaModal
    // returns. It is deleted below.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    // setText does not fire textEdited, so the pre-filled dates are not cleared here.
    d->edtCodLote->setText(lote);
    d->m_baixada = quantidadeBaixada;
    if (dtFabricacao.isValid())
        d->dtFabricacao->SetData(dtFabricacao);
    if (dtValidade.isValid())
        d->dtValidade->SetData(dtValidade);
    if (!fabricante.isEmpty()) {
        d->CodFabr->setText(fabricante);
        // The given manufacturer goes through the same padding and look-up as when it is typed. An
        // unknown one is warned about and cleared.
        d->FabricanteExit();
    }
    const bool ok = d->ExecutaModal() == QDialog::Accepted;
    std::optional<TLote> r;
    if (ok)
        r = d->Resultado();
    delete d;
    return r;
}
