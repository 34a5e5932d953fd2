/*
 * Runs the freight-instalment dialog over the entry screen's freight slots. Rows open one after
 * another: confirming a date with Enter checks it, on the first row against the invoice's emission
 * and on later rows against the other dates, then enables the next row. An empty date closes every
 * row after it. Ok checks each row, closes a one-row gap, copies dates and values into the slots
 * and hands control back to the entry screen. Limpar, and every closing, empties the rows so that
 * FMostra refills them from the slots.
 */
#include "purchases/dialogs/InfParcFrete.h"
#include "purchases/dialogs/GradeParcelas.h"
#include "purchases/dialogs/RegrasParcPag.h"

#include "core/FuncoesData.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFParcFrete::TFParcFrete(IEntProdTela& tela, TEstadoEntProd& estado, QWidget* pai)
    : TFrmBasico(pai), m_tela(tela), m_estado(estado)
{
    // Closing must not delete the dialog: the same object is reopened by each FMostra.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FParcFrete"));
    setWindowTitle(QStringLiteral("Parcelas frete"));
    const TGradeParcelas grade =
        FCriaGradeParcelas(this, QString(),
                           {{QStringLiteral("Vencimento"), QStringLiteral("Valor(R$)")}, "Vencimento", "Vlrparc",
                            nullptr, QStringLiteral("Total frete ")},
                           TEstadoEntProd::NumParcelasFrete, Vencimento, Vlrparc);
    TotalParcelas = grade.Total;
    BtOk = grade.Ok;
    BtLimpar = grade.Limpar;
    BtSair = grade.Sair;
    // Each value edit re-sums the total as it is typed.
    for (TEditNumerico* e : Vlrparc)
        connect(e, &QLineEdit::textChanged, this, [this] { PAtualizaTotal(); });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { BtLimparClick(); });
    // Sair empties the rows before closing, so the slots keep what they held.
    connect(BtSair, &QPushButton::clicked, this, [this] {
        BtLimparClick();
        reject();
        m_tela.Show();
    });
    // Starts with blank rows and only the first row enabled.
    BtLimparClick();
}

bool TFParcFrete::Vazia(int k) const { return Vencimento[k]->Vazia(); }

void TFParcFrete::FMostra()
{
    for (int k = 0; k < TEstadoEntProd::NumParcelasFrete; ++k) {
        Vencimento[k]->setText(m_estado.VencFrete[k]);
        // Values are shown even on rows left disabled.
        Vlrparc[k]->SetValor(m_estado.VlrParcFrete[k]);
        // A row is open when it is the first or already has a stored due date.
        const bool habilita = k == 0 || !m_estado.VencFrete[k].trimmed().isEmpty();
        Vencimento[k]->setEnabled(habilita);
        Vlrparc[k]->setEnabled(habilita);
    }
    Vencimento[0]->setFocus();
    ExecutaModal();
}

void TFParcFrete::PHabilitaParcela(int n)
{
    // n is a row index; enables index n, so n = 1 opens the second row, and n = 4 (after the last
    // row) does nothing.
    if (n < 1 || n > 3)
        return;
    Vencimento[n]->setEnabled(true);
    Vlrparc[n]->setEnabled(true);
}

void TFParcFrete::PDesabilitaParcelas(int n)
{
    // Starts at index max(2, n) - 1: n = 1 or 2 disables indices 1 onward, and n = 3 keeps the
    // first two rows open.
    for (int k = std::max(2, n) - 1; k < TEstadoEntProd::NumParcelasFrete; ++k) {
        Vencimento[k]->setEnabled(false);
        Vlrparc[k]->setEnabled(false);
    }
}

void TFParcFrete::PAtualizaTotal()
{
    double total = 0;
    for (const TEditNumerico* e : Vlrparc)
        total += e->Valor();
    TotalParcelas->SetValor(total);
}

bool TFParcFrete::FValidaData(int k)
{
    TEditData* campo = Vencimento[k];
    // Disabled or empty dates pass; emptiness is handled by VencimentoExit.
    if (!campo->isEnabled() || Vazia(k))
        return true;
    // The text is completed through CompletaData before it is parsed.
    campo->setText(CompletaData(campo->text()));
    if (!FTextoParaData(campo->text()).isValid()) {
        MsgAviso(QStringLiteral("Data inválida !"));
        campo->clear();
        campo->setFocus();
        return false;
    }
    return true;
}

bool TFParcFrete::FValidaOrdem(int k)
{
    // Every row's date goes to the order rule, empty rows included.
    QList<QDate> vencimentos;
    for (const TEditData* e : Vencimento)
        vencimentos << FTextoParaData(e->text());
    // A non-empty answer is the message to show; the checked row is then cleared.
    const QString erro = TRegrasParcPag::ConfereOrdem(vencimentos, k, false);
    if (erro.isEmpty())
        return true;
    MsgInformacao(erro);
    Vencimento[k]->clear();
    Vencimento[k]->setFocus();
    return false;
}

bool TFParcFrete::VencimentoExit(int k)
{
    if (!FValidaData(k))
        return false;
    if (k == 0) {
        // An empty first date leaves only the first row enabled.
        if (Vazia(0)) {
            PDesabilitaParcelas(1);
            return true;
        }
        const QDate emissao = FTextoParaData(m_tela.DtEmissao());
        // Only when the emission date parses: a first due date earlier than the emission is
        // refused.
        if (emissao.isValid() && emissao > FTextoParaData(Vencimento[0]->text())) {
            MsgAviso(QStringLiteral("Data de vencimento da parcela não pode ser menor que a data de emissão da NF."));
            Vencimento[0]->clear();
            Vencimento[0]->setFocus();
            return false;
        }
        PHabilitaParcela(1);
        return true;
    }
    if (Vazia(k)) {
        // Example: k = 1 empty disables from index 2, so rows three and four close.
        PDesabilitaParcelas(k + 2);
        return true;
    }
    if (!FValidaOrdem(k))
        return false;
    // On the last row k + 1 is out of range and PHabilitaParcela ignores it.
    PHabilitaParcela(k + 1);
    return true;
}

void TFParcFrete::BtOkClick()
{
    for (int i = 0; i < TEstadoEntProd::NumParcelasFrete; ++i) {
        bool naData = false;
        // naData reports whether the fault lies in the date or in the value; that field is
        // cleared, enabled and focused.
        if (const QString erro = TRegrasParcPag::ConfereParcelaFrete(!Vazia(i), Vlrparc[i]->Valor(), naData);
            !erro.isEmpty()) {
            MsgAviso(erro);
            QLineEdit* campo = naData ? static_cast<QLineEdit*>(Vencimento[i]) : Vlrparc[i];
            campo->clear();
            campo->setEnabled(true);
            campo->setFocus();
            return;
        }
        // One pass only: two blank rows before a dated one leave one gap.
        if (i + 1 < TEstadoEntProd::NumParcelasFrete && Vazia(i) && !Vazia(i + 1)) {
            Vencimento[i]->setText(Vencimento[i + 1]->text());
            Vlrparc[i]->setText(Vlrparc[i + 1]->text());
            Vencimento[i + 1]->clear();
            Vlrparc[i + 1]->SetValor(0);
        }
    }
    for (int k = 0; k < TEstadoEntProd::NumParcelasFrete; ++k) {
        // Rows are written in full, so emptied rows clear their slots.
        m_estado.VencFrete[k] = Vencimento[k]->Data();
        m_estado.VlrParcFrete[k] = Vlrparc[k]->Valor();
    }
    PAtualizaTotal();
    m_estado.TotalParcFrete = TotalParcelas->Valor();
    // Emptied after copying so the next FMostra shows the slots, not stale typing.
    BtLimparClick();
    accept();
    m_tela.Show();
    // Tells the entry screen whether any freight instalment was dated.
    m_tela.PAposParcelasFrete(!m_estado.VencFrete[0].isEmpty());
}

void TFParcFrete::BtLimparClick()
{
    for (int k = 0; k < TEstadoEntProd::NumParcelasFrete; ++k) {
        Vencimento[k]->clear();
        Vlrparc[k]->SetValor(0);
    }
    PDesabilitaParcelas(2);
    Vencimento[0]->setFocus();
}

bool TFParcFrete::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    if (tecla == Qt::Key_Escape) {
        // Escape closes only when the first row is blank with no value; otherwise it clears the
        // rows and stays open.
        if (Vlrparc[0]->Valor() <= 0 && Vazia(0))
            reject();
        else
            BtLimparClick();
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        QWidget* controle = ControleDaTecla();
        // A date that fails its exit checks swallows the Enter, keeping the focus on it.
        for (int k = 0; k < TEstadoEntProd::NumParcelasFrete; ++k)
            if (controle == Vencimento[k] && !VencimentoExit(k))
                return true;
    }
    return TFrmBasico::TrataTecla(evento);
}
