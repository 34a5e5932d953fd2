/*
 * Runs the invoice's payables dialog, a grid of TEstadoEntProd::NumParcelas rows, each with a due
 * date, a value and a supplier document. Rows are loaded from m_estado, and further rows are
 * enabled as dates are confirmed. Ok validates the rows, copies them back into m_estado,
 * rearranges them with TRegrasParcPag::Organiza and then shows the main screen again. FMostra runs
 * the dialog interactively. FPreencheDaOrdem fills it from a purchase order and runs Ok without
 * showing it.
 */
#include "purchases/dialogs/ParcPag.h"
#include "purchases/dialogs/RegrasParcPag.h"
#include "purchases/dialogs/ConsultasParcPag.h"
#include "purchases/dialogs/GradeParcelas.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// WA_DeleteOnClose is turned off because FMostra and FPreencheDaOrdem create the dialog on the
// stack, where deletion on close would destroy a stack object.
TFParcelasPagar::TFParcelasPagar(IEntProdTela& tela, TEstadoEntProd& estado, TConexao* conexao, QWidget* pai)
    : TFrmBasico(pai), m_tela(tela), m_estado(estado), m_conexao(conexao)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FParcelasPagar"));
    setWindowTitle(QStringLiteral("Contas a Pagar da NF"));
    const TGradeParcelas grade = FCriaGradeParcelas(
        this, QStringLiteral("Entre com o valor e os vencimentos das parcelas"),
        {{QStringLiteral("Vencimento"), QStringLiteral("Valor Parcela"), QStringLiteral("Docto.Fornecedor")},
         "VencParc", "VlrParc", "DoctoFornec", QStringLiteral("Total")},
        TEstadoEntProd::NumParcelas, VencParc, VlrParc, DoctoFornec);
    TotalParcelas = grade.Total;
    BtOk = grade.Ok;
    BtLimpar = grade.Limpar;
    BtSair = grade.Sair;
    for (TEditNumerico* e : VlrParc)
        connect(e, &QLineEdit::textChanged, this, [this] { PAtualizaTotal(); });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { BtLimparClick(); });
    connect(BtSair, &QPushButton::clicked, this, [this] {
        reject();
        m_tela.Show();
    });
    // max(2, 2) - 1 = 1, so every row from 1 on is disabled and only row 0 starts editable.
    PCamposNaoEnabled(2);
    PAtualizaTotal();
}

// A row counts as empty by its due date alone, whatever its value.
bool TFParcelasPagar::Vazia(int k) const { return VencParc[k]->Vazia(); }

// Values 1 to 11 enable that single row. 99 enables each row from 1 on whose value is above zero,
// as done after loading. Any other value does nothing, and row 0 is never changed here.
void TFParcelasPagar::PCamposEnabled(int linha)
{
    if (linha >= 1 && linha <= 11) {
        for (QWidget* w : std::initializer_list<QWidget*>{VencParc[linha], VlrParc[linha], DoctoFornec[linha]})
            w->setEnabled(true);
        return;
    }
    if (linha == 99)
        for (int k = 1; k < TEstadoEntProd::NumParcelas; ++k)
            if (VlrParc[k]->Valor() > 0)
                for (QWidget* w : std::initializer_list<QWidget*>{VencParc[k], VlrParc[k], DoctoFornec[k]})
                    w->setEnabled(true);
}

// Disables rows from max(2, linha) - 1 to the end. Example: linha 1 or 2 starts at row 1, and 5
// starts at row 4. Row 0 is never disabled.
void TFParcelasPagar::PCamposNaoEnabled(int linha)
{
    for (int k = std::max(2, linha) - 1; k < TEstadoEntProd::NumParcelas; ++k)
        for (QWidget* w : std::initializer_list<QWidget*>{VencParc[k], VlrParc[k], DoctoFornec[k]})
            w->setEnabled(false);
}

void TFParcelasPagar::PCamposLimpa()
{
    for (int k = 0; k < TEstadoEntProd::NumParcelas; ++k) {
        VencParc[k]->clear();
        VlrParc[k]->SetValor(0);
        DoctoFornec[k]->clear();
    }
}

void TFParcelasPagar::PCarregaDasParcelas()
{
    for (int k = 0; k < TEstadoEntProd::NumParcelas; ++k) {
        VencParc[k]->setText(m_estado.VencParcelas[k]);
        VlrParc[k]->SetValor(m_estado.VlrParcelas[k]);
        DoctoFornec[k]->setText(m_estado.DoctoFornecParcelas[k]);
    }
    PCamposEnabled(99);
}

void TFParcelasPagar::PAtualizaTotal()
{
    double total = 0;
    for (const TEditNumerico* e : VlrParc)
        total += e->Valor();
    TotalParcelas->SetValor(total);
}

bool TFParcelasPagar::FDatasIguais() const
{
    return TConsultasParcPag(m_conexao).PermiteDatasIguais();
}

// A disabled or empty date passes. Otherwise the text is first put through CompletaData, then
// parsed, then checked against the invoice's issue and entry dates. GerarPagarDtEntrada equal to
// "S" changes the rule. A refused date is cleared and refocused.
bool TFParcelasPagar::FValidaDataParcelas(int k)
{
    TEditData* campo = VencParc[k];
    if (!campo->isEnabled() || Vazia(k))
        return true;
    campo->setText(CompletaData(campo->text()));
    const QDate vencimento = FTextoParaData(campo->text());
    if (!vencimento.isValid()) {
        MsgAviso(QStringLiteral("Data inválida!"));
        campo->clear();
        campo->setFocus();
        return false;
    }
    if (const QString erro = TRegrasParcPag::ConfereVencimento(
            vencimento, FTextoParaData(m_tela.DtEmissao()), FTextoParaData(m_tela.DtEntrada()),
            m_tela.GerarPagarDtEntrada().trimmed() == QLatin1String("S"));
        !erro.isEmpty()) {
        MsgAviso(erro);
        campo->clear();
        campo->setFocus();
        return false;
    }
    return true;
}

// Has one entry per row, with a null date for empty rows, so list indexes match row numbers.
QList<QDate> TFParcelasPagar::Vencimentos() const
{
    QList<QDate> datas;
    for (int k = 0; k < TEstadoEntProd::NumParcelas; ++k)
        datas << (Vazia(k) ? QDate() : FTextoParaData(VencParc[k]->text()));
    return datas;
}

// Checks a row against the other rows' dates. Equal dates are allowed only when the row has a date
// and the configuration permits them.
bool TFParcelasPagar::FValidaDatas(int k)
{
    const QString erro = TRegrasParcPag::ConfereOrdem(Vencimentos(), k, !Vazia(k) && FDatasIguais());
    if (erro.isEmpty())
        return true;
    MsgInformacao(erro);
    VencParc[k]->clear();
    VencParc[k]->setFocus();
    return false;
}

// Row 0 gets only its own date checks before row 1 is enabled. Later rows also get the order
// check, and the next row is enabled only if one exists.
bool TFParcelasPagar::VencParcExit(int k)
{
    if (!FValidaDataParcelas(k))
        return false;
    if (k == 0) {
        PCamposEnabled(1);
        return true;
    }
    if (!FValidaDatas(k))
        return false;
    if (k + 1 < TEstadoEntProd::NumParcelas)
        PCamposEnabled(k + 1);
    return true;
}

// An empty document is never compared; a non-empty one must differ from every other row's
// document.
bool TFParcelasPagar::DoctoFornecExit(int k)
{
    const QString texto = DoctoFornec[k]->text();
    if (texto.isEmpty())
        return true;
    for (int j = 0; j < TEstadoEntProd::NumParcelas; ++j) {
        if (j != k && DoctoFornec[j]->text() == texto) {
            MsgAviso(QStringLiteral("Documento já digitado!"));
            DoctoFornec[k]->clear();
            DoctoFornec[k]->setFocus();
            return false;
        }
    }
    return true;
}

bool TFParcelasPagar::FValidaDocumento(int k) const
{
    // The invoice's own payables (a re-opened invoice) do not count.
    return !TConsultasParcPag(m_conexao).DocumentoUsado(LoginContext().CodEmpresa, QStringLiteral("NF"),
                                                        DoctoFornec[k]->text(), m_tela.CodFornec(), m_tela.NumOrd());
}

void TFParcelasPagar::POrganizaParcelas()
{
    TRegrasParcPag::Organiza(m_estado);
    for (int k = 0; k < TEstadoEntProd::NumParcelas; ++k) {
        VencParc[k]->setText(m_estado.VencParcelas[k]);
        VlrParc[k]->SetValor(m_estado.VlrParcelas[k]);
        DoctoFornec[k]->setText(m_estado.DoctoFornecParcelas[k]);
    }
}

// m_confirmado is reset first, so any early return leaves it false. Rows are copied into m_estado
// before the date-order recheck, so a refusal there still leaves m_estado updated. A row with a
// value but no date either gets the focus, if the user agrees, or has its value zeroed. The first
// two dates are checked after Organiza, against the rearranged rows.
void TFParcelasPagar::BtOkClick()
{
    m_confirmado = false;
    for (int k = 0; k < TEstadoEntProd::NumParcelas; ++k) {
        if (!FValidaDocumento(k)) {
            MsgAviso(QStringLiteral("Documento da parcela %1 já cadastrado.").arg(k + 1));
            DoctoFornec[k]->setFocus();
            return;
        }
        if (const QString erro = TRegrasParcPag::ConfereValor(k, VlrParc[k]->Valor()); !erro.isEmpty()) {
            MsgAviso(erro);
            VlrParc[k]->setFocus();
            return;
        }
    }
    PAtualizaTotal();
    // The rows must match the invoice total minus the slip discount, to the cent. Example: total
    // 1000.00 and discount 10.00 require rows summing to 990.00.
    if (ArredondaCasas(2, TotalParcelas->Valor()) != ArredondaCasas(2, m_tela.TotalNf() - m_tela.DescBoleta())) {
        MsgInformacao(QStringLiteral("Valor total das parcelas não bate com o valor total da nota."));
        return;
    }
    for (int k = 0; k < TEstadoEntProd::NumParcelas; ++k) {
        m_estado.VencParcelas[k] = VencParc[k]->Data();
        m_estado.VlrParcelas[k] = VlrParc[k]->Valor();
        m_estado.DoctoFornecParcelas[k] = DoctoFornec[k]->text();
    }
    // Every dated row again against the rows above it.
    for (int k = 1; k < TEstadoEntProd::NumParcelas; ++k)
        if (!FValidaDatas(k))
            return;
    for (int k = 0; k < TEstadoEntProd::NumParcelas; ++k) {
        if (!m_estado.VencParcelas[k].isEmpty() || m_estado.VlrParcelas[k] == 0)
            continue;
        if (MsgPergunta(QStringLiteral("A %1ª parcela não poderá ser gravada a menos que seja informada a sua Data de "
                                       "Vencimento!\rDeseja informa-la agora ?")
                            .arg(k + 1))) {
            m_tela.PCamposLimpa(QStringLiteral("0"));
            VencParc[k]->setEnabled(true);
            VencParc[k]->setFocus();
            return;
        }
        VlrParc[k]->SetValor(0);
        m_estado.VlrParcelas[k] = 0;
    }
    POrganizaParcelas();
    if (!Vazia(0) && !Vazia(1)) {
        const QList<QDate> datas = Vencimentos();
        if (const QString erro = TRegrasParcPag::ConfereDuasPrimeiras(datas.at(0), datas.at(1), FDatasIguais());
            !erro.isEmpty()) {
            MsgInformacao(erro);
            VencParc[0]->clear();
            VencParc[0]->setFocus();
            return;
        }
    }
    m_confirmado = true;
    accept();
    m_tela.Show();
}

void TFParcelasPagar::BtLimparClick()
{
    PCamposLimpa();
    m_tela.PCamposLimpa(QStringLiteral("0"));
    PCamposNaoEnabled(1);
    VencParc[0]->setFocus();
}

// Esc with a zero first value clears everything and closes. Otherwise it closes only when the
// total is positive, and in either case the key is consumed. Enter on a date or document field
// stops when validation refuses; otherwise the key goes on to TFrmBasico.
bool TFParcelasPagar::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    QWidget* controle = ControleDaTecla();
    if (tecla == Qt::Key_Escape) {
        if (VlrParc[0]->Valor() == 0) {
            BtLimparClick();
            reject();
        } else if (TotalParcelas->Valor() > 0) {
            reject();
        }
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        for (int k = 0; k < TEstadoEntProd::NumParcelas; ++k) {
            if (controle == VencParc[k]) {
                // A refused date (also one emptied for being before the
                // invoice's reference date) keeps the focus.
                const bool estavaPreenchida = !Vazia(k);
                if (!VencParcExit(k) || (estavaPreenchida && Vazia(k)))
                    return true;
                break;
            }
            if (controle == DoctoFornec[k]) {
                if (!DoctoFornecExit(k))
                    return true;
                break;
            }
        }
    }
    return TFrmBasico::TrataTecla(evento);
}

// Runs the dialog modally on the stack, loaded from estado, with the focus on the first due date.
void TFParcelasPagar::FMostra(IEntProdTela& tela, TEstadoEntProd& estado, TConexao* conexao)
{
    TFParcelasPagar f(tela, estado, conexao);
    f.PCarregaDasParcelas();
    f.VencParc[0]->setFocus();
    f.ExecutaModal();
}

// Returns false when the order has no instalments. Otherwise it loads estado, overwrites the first
// rows with the order's dates and values, and runs Ok unseen. Rows beyond the order's count keep
// their loaded values, and Ok's messages can still appear. The result is whether Ok confirmed.
bool TFParcelasPagar::FPreencheDaOrdem(IEntProdTela& tela, TEstadoEntProd& estado, TConexao* conexao,
                                       const QString& codFornec, const QString& numOrd)
{
    const QList<QPair<QDate, double>> parcelas = TConsultasParcPag(conexao).ParcelasDaOrdem(codFornec, numOrd);
    if (parcelas.isEmpty())
        return false;
    TFParcelasPagar f(tela, estado, conexao);
    f.PCarregaDasParcelas();
    // Room for twelve instalments: the rest of the order is left out and the
    // sum check of Ok then refuses the short total.
    for (int k = 0; k < parcelas.size() && k < TEstadoEntProd::NumParcelas; ++k) {
        f.VencParc[k]->SetData(parcelas[k].first);
        f.VlrParc[k]->SetValor(parcelas[k].second);
    }
    f.BtOkClick();
    return f.Confirmado();
}
