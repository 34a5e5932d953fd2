/*
 * Edits the cash accounts and the four switches of the manual stock movements. The constructor
 * builds the page, fills each account list, links each code field with its list, and then loads
 * the stored settings. Each account is checked on Enter and again on Ok, and only a successful
 * save closes the dialog as accepted. Escape closes it as rejected.
 */
#include "stock/FConfMovEnSai.h"
#include "stock/ConsultasConfMovEnSai.h"

#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AbreLista.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/InicioDaMascara.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Drops every non-digit, so a masked "11.02.003" becomes "1102003" and an empty mask becomes
// empty. This is the form in which codes are stored and kept as the lists' item data.
QString SoDigitos(const QString& t)
{
    QString r;
    for (QChar c : t)
        if (c.isDigit())
            r += c;
    return r;
}

// The description is the shown text and the code is the item data, so a code can be found with
// findData. The index is set to -1 so that the list stays blank until a code matches.
void CarregaContasFConfMovEnSai(QComboBox* lista, const QString& dc)
{
    for (const auto& [conta, descricao] : TConsultasConfMovEnSai(TFrmBasico::ConexaoPrincipal()).Contas(dc))
        lista->addItem(descricao, conta);
    lista->setCurrentIndex(-1);
}

// The two cash accounts, each code with its list, and the switches; the
// buttons at the right below them.
const TItemPagina kConfMovEnSai[] = {
    {TDefCampo(QStringLiteral("Conta Caixa de Compra"), QStringLiteral("ContaCompraUsado")), {0, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraContaCompraUsado"), {}, {}), {0, 2}},
    {TDefCampo(QStringLiteral("Ct. Cx. Estorno Compra"), QStringLiteral("ContaEstornoUsado")), {1, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraContaEstornoUsado"), {}, {}), {1, 2}},
    {TDefCaixa(QStringLiteral("Na Entrada Gerar Movimentação de Estoque no Produto a Baixar"), QStringLiteral("BaixaEntradaProdBaixa")),
     {2, 0, 1, 3}},
    {TDefCaixa(QStringLiteral("Somente Compra"), QStringLiteral("EntSaiSoCompras")), {3, 0, 1, 3}},
    {TDefCaixa(QStringLiteral("Informa Preço Custo nas Entrada/Saída"), QStringLiteral("InfPCustoEntSai")), {4, 0, 1, 3}},
    {TDefCaixa(QStringLiteral("Permitir Mudança Data de Entrada/Saída"), QStringLiteral("MudaDataEntSai")), {5, 0, 1, 3}},
};
const TItemPagina kBotoesConfMovEnSai[] = {
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("btOkConf")).ClicaComEnter(), {0, 1}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("btCancela")).ClicaComEnter(), {0, 2}},
};

} // namespace

TFConfMovEnSai::TFConfMovEnSai(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConfMovEnSai"));
    setWindowTitle(QStringLiteral("Configurações Entradas/Saídas"));
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kConfMovEnSai), ContaCompraUsado, MostraContaCompraUsado,
                      ContaEstornoUsado, MostraContaEstornoUsado, BaixaEntradaProdBaixa, EntSaiSoCompras, InfPCustoEntSai,
                      MudaDataEntSai);
    TDeclaraPagina botoes = TDeclaraPagina::Parte(this);
    botoes.grade->setColumnStretch(0, 1);
    ATRIBUI_DECLARADOS(botoes.Declara(kBotoesConfMovEnSai), btOkConf, btCancela);

    // The accounts are typed on the mask "99.99.999" and stored as digits.
    for (QLineEdit* conta : {ContaCompraUsado, ContaEstornoUsado}) {
        // Each '0' in the mask is a digit that may be left blank, and the '_' shows the empty
        // places.
        conta->setInputMask(QStringLiteral("00.00.000;_"));
        conta->installEventFilter(new TInicioDaMascara(conta));
    }
    // The purchase account is loaded from the "D" accounts and the reversal account from the "C"
    // accounts.
    CarregaContasFConfMovEnSai(MostraContaCompraUsado, QStringLiteral("D"));
    CarregaContasFConfMovEnSai(MostraContaEstornoUsado, QStringLiteral("C"));
    for (auto [conta, lista] : {std::pair{ContaCompraUsado, MostraContaCompraUsado},
                                std::pair{ContaEstornoUsado, MostraContaEstornoUsado}}) {
        // When the code has no match in the list, findData gives -1, which blanks the list.
        // Picking an item writes its code into the field, and the change signal then selects that
        // same item again.
        connect(conta, &QLineEdit::textChanged, lista,
                [conta, lista] { lista->setCurrentIndex(lista->findData(SoDigitos(conta->text()))); });
        connect(lista, &QComboBox::activated, conta, [conta, lista](int i) { conta->setText(lista->itemData(i).toString()); });
    }
    connect(btOkConf, &QPushButton::clicked, this, [this] { btOkConfClick(); });
    connect(btCancela, &QPushButton::clicked, this, &QDialog::reject);

    // The settings are loaded only after the lists are filled and linked, so setting the codes
    // also selects their descriptions.
    const TConfMovEnSai conf = Consultas().Le();
    ContaCompraUsado->setText(conf.ContaCompraUsado);
    ContaEstornoUsado->setText(conf.ContaEstornoUsado);
    BaixaEntradaProdBaixa->setChecked(conf.BaixaEntradaProdBaixa);
    EntSaiSoCompras->setChecked(conf.EntSaiSoCompras);
    InfPCustoEntSai->setChecked(conf.InfPCustoEntSai);
    MudaDataEntSai->setChecked(conf.MudaDataEntSai);
}

// Builds a new query object on the main connection at each call.
TConsultasConfMovEnSai TFConfMovEnSai::Consultas() const { return TConsultasConfMovEnSai(ConexaoPrincipal()); }

bool TFConfMovEnSai::FValidaContaCaixa(QLineEdit* conta, QComboBox* lista)
{
    const QString cod = SoDigitos(conta->text());
    // A blank or disabled account is accepted and is stored blank.
    if (!conta->isEnabled() || cod.isEmpty())
        return true;
    // An account that is listed but has six digits or fewer is refused as not analytical. For
    // example, "110200" is refused while "1102003" is accepted, so only a fully typed mask passes.
    const QString recusa = lista->findData(cod) < 0 ? QStringLiteral("Conta Caixa não cadastrada ou inválida!")
                           : cod.size() <= 6        ? QStringLiteral("Conta Caixa deve ser analítica !")
                                                    : QString();
    if (recusa.isEmpty())
        return true;
    MsgAviso(recusa);
    // The refused code is cleared and focus returns to it, so the dialog never keeps an invalid
    // account.
    conta->clear();
    conta->setFocus();
    return false;
}

void TFConfMovEnSai::btOkConfClick()
{
    // The accounts are checked again: one typed and left with the mouse
    // would otherwise be stored unchecked.
    if (!FValidaContaCaixa(ContaCompraUsado, MostraContaCompraUsado) ||
        !FValidaContaCaixa(ContaEstornoUsado, MostraContaEstornoUsado))
        return;
    try {
        TConfMovEnSai conf;
        conf.ContaCompraUsado = SoDigitos(ContaCompraUsado->text());
        conf.ContaEstornoUsado = SoDigitos(ContaEstornoUsado->text());
        conf.EntSaiSoCompras = EntSaiSoCompras->isChecked();
        conf.InfPCustoEntSai = InfPCustoEntSai->isChecked();
        conf.MudaDataEntSai = MudaDataEntSai->isChecked();
        conf.BaixaEntradaProdBaixa = BaixaEntradaProdBaixa->isChecked();
        Consultas().Grava(conf);
    } catch (const Exception& e) {
        // A failed save shows its message and leaves the dialog open with the values still typed.
        MsgErro(e.Message());
        return;
    }
    accept();
}

bool TFConfMovEnSai::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    // Enter is handled here only while no drop-down list is open.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !FListaAberta(this)) {
        for (auto [conta, lista] : {std::pair{ContaCompraUsado, MostraContaCompraUsado},
                                    std::pair{ContaEstornoUsado, MostraContaEstornoUsado}}) {
            // Enter on a list whose account is blank drops it down.
            if (c == lista && FAbreListaComEnter(lista, SoDigitos(conta->text()).isEmpty()))
                return true;
            // A refused account consumes the Enter, so focus stays on the field instead of moving
            // on.
            if ((c == conta || c == lista) && !FValidaContaCaixa(conta, lista))
                return true;
        }
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
