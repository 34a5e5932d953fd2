/*
 * A dialog for the payable instalments of an imported invoice: up to twelve rows of due date,
 * value and supplier document. The rows are filled from m_lista and written back to it only when
 * Ok passes every check. The fields are built from a page description and found by object name.
 * Leaving a date field validates it and opens further rows, and leaving a document field refuses a
 * duplicate. On Ok, the values are parsed and checked against the invoice total. Rows with a value
 * but no date are then settled, gaps are closed by shifting rows up, and the first two rows get a
 * last date check before accept.
 */
#include "einvoice/import/ParcelasPagarNFe.h"

#include "core/ValorDigitado.h"
#include "core/GravadorRegistro.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "einvoice/import/ConsultasProdutosImportadosNFe.h"
#include "einvoice/import/RegrasParcelasPagarNFe.h"
#include "core/Mensagens.h"

#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace {

// The Brazilian locale shows values with comma decimals and dot grouping: 1234.5 shows as
// "1.234,50".
const QLocale kBrParcelasPagarNFe(QLocale::Portuguese, QLocale::Brazil);

// Turns a zero-based index into the two-digit suffix of field names: 0 gives "01" and 11 gives
// "12".
QString Dois(int k) { return QString::number(k + 1).rightJustified(2, QLatin1Char('0')); }

// 0 gives "1ª", the form used in the messages.
QString Ordinal(int k) { return QString::number(k + 1) + QStringLiteral("ª"); }

// The page: the caption, the column titles, a row per instalment (its due
// date, value and the supplier's document, in the order Tab visits them) and
// the total under the values.
std::vector<TItemPagina> FItensParcelasPagarNFe()
{
    // The caption spans row 0 across four columns; the column titles sit in row 1, columns 1 to 3.
    std::vector<TItemPagina> itens{
        {TDefRotulo(QStringLiteral("LbTitulo"), QStringLiteral("Entre com o valor e os vencimentos das parcelas")), {0, 0, 1, 4}},
        {TDefRotulo(QStringLiteral("LbVencimento"), QStringLiteral("Vencimento")), {1, 1}},
        {TDefRotulo(QStringLiteral("LbValor"), QStringLiteral("Valor Parcela")), {1, 2}},
        {TDefRotulo(QStringLiteral("LbDocto"), QStringLiteral("Docto.Fornecedor")), {1, 3}},
    };
    // Instalment k takes grid row k+2, so the twelve rows fill rows 2 to 13 and the total goes in
    // row 14. The date field with its label starts at column 0, the value is in column 2 and the
    // document in column 3.
    for (int k = 0; k < 12; ++k) {
        itens.push_back({TDefCampo(QStringLiteral("Parcela ") + Dois(k), QStringLiteral("VencParc") + Dois(k))
                             .Mascara(QStringLiteral("99/99/9999;_")),
                         {k + 2, 0}});
        itens.push_back({TDefCampo(QString(), QStringLiteral("VlrParc") + Dois(k)), {k + 2, 2}});
        itens.push_back({TDefCampo(QString(), QStringLiteral("DoctoFornec") + Dois(k)).Tamanho(20).Maiusculas(), {k + 2, 3}});
    }
    itens.push_back({TDefCampo(QString(), QStringLiteral("TotalParcelas")), {14, 2}});
    return itens;
}

const TItemPagina kBotoesParcelasPagarNFe[] = {
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")), {0, 0}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar")), {0, 1}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {0, 2}},
};

} // namespace

TFParcelasPagarNFe::TFParcelasPagarNFe(TListaParcelasNFe& lista, const QString& dataReferencia, double totalNf,
                                       TConexao* conexao, QWidget* pai)
    : QDialog(pai), m_lista(lista), m_referencia(dataReferencia), m_totalNf(totalNf)
{
    setObjectName(QStringLiteral("FParcelasPagarNFe"));
    setWindowTitle(QStringLiteral("Contas a Pagar da NF"));
    // Whether successive due dates may be equal is read once. Both FValidaDatas and the check of
    // the first two rows follow it.
    m_datasIguais = TConsultasProdutosImportadosNFe(conexao).FParcelasDatasIguais();
    const QList<QWidget*> feitos = TDeclaraPagina::Parte(this).Declara(FItensParcelasPagarNFe());
    for (int k = 0; k < 12; ++k) {
        // The widgets are picked by object name into the three arrays, so these names must match
        // the ones declared in FItensParcelasPagarNFe.
        AtribuiDeclarados(feitos, {"VencParc" + Dois(k), "VlrParc" + Dois(k), "DoctoFornec" + Dois(k)}, VencParc[k], VlrParc[k],
                          DoctoFornec[k]);
        VlrParc[k]->setAlignment(Qt::AlignRight);
        // The dialog filters these fields' events to catch focus-out for validation.
        for (QLineEdit* e : {VencParc[k], VlrParc[k], DoctoFornec[k]})
            e->installEventFilter(this);
        // Every edit of a value recomputes the total.
        connect(VlrParc[k], &QLineEdit::textChanged, this, &TFParcelasPagarNFe::AtualizaTotal);
    }
    ATRIBUI_DECLARADOS(feitos, TotalParcelas);
    TotalParcelas->setReadOnly(true);
    TotalParcelas->setAlignment(Qt::AlignRight);
    ATRIBUI_DECLARADOS(TDeclaraPagina::Parte(this).Declara(kBotoesParcelasPagarNFe), BtOk, BtLimpar, BtSair);
    connect(BtOk, &QPushButton::clicked, this, &TFParcelasPagarNFe::BtOkClick);
    connect(BtLimpar, &QPushButton::clicked, this, [this] {
        PCamposLimpa();
        VencParc[0]->setFocus();
    });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);

    for (int k = 0; k < 12; ++k) {
        const TParcelaNFe& p = m_lista.Parcelas[k];
        VencParc[k]->setText(p.Vencimento);
        VlrParc[k]->setText(kBrParcelasPagarNFe.toString(p.Valor, 'f', 2));
        DoctoFornec[k]->setText(p.Docto);
    }
    // The last row after the first with a positive value decides how many rows open: values only
    // in rows 0 and 3 enable rows 0 to 3.
    int ultima = 0;
    for (int k = 1; k < 12; ++k)
        if (m_lista.Parcelas[k].Valor > 0)
            ultima = k;
    PCamposEnabled(ultima);
    AtualizaTotal();
}

double TFParcelasPagarNFe::Valor(int k) const
{
    double v = 0;
    // v starts at 0 and the parse result is ignored here; the strict two-decimal check is done in
    // BtOkClick.
    FLeValorDigitado(VlrParc[k]->text(), -1, v);
    return v;
}

QDate TFParcelasPagarNFe::Data(int k) const
{
    // Text that is not a complete dd/MM/yyyy date gives an invalid QDate.
    return QDate::fromString(VencParc[k]->text(), QStringLiteral("dd/MM/yyyy"));
}

bool TFParcelasPagarNFe::DataVazia(int k) const
{
    // A masked field can still return its separators, so the slashes are removed and what is left
    // must be blank for the date to count as empty.
    QString t = VencParc[k]->text();
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

void TFParcelasPagarNFe::AtualizaTotal()
{
    double total = 0;
    for (int k = 0; k < 12; ++k)
        total += Valor(k);
    TotalParcelas->setText(kBrParcelasPagarNFe.toString(total, 'f', 2));
}

void TFParcelasPagarNFe::PCamposEnabled(int ate)
{
    // Row 0 is never touched, so it stays enabled; rows 1 to ate are enabled and the rest
    // disabled.
    for (int k = 1; k < 12; ++k)
        for (QLineEdit* e : {VencParc[k], VlrParc[k], DoctoFornec[k]})
            e->setEnabled(k <= ate);
}

void TFParcelasPagarNFe::PCamposLimpa()
{
    for (int k = 0; k < 12; ++k) {
        VencParc[k]->clear();
        // Values reset to "0,00" rather than blank, and only the first row stays open.
        VlrParc[k]->setText(kBrParcelasPagarNFe.toString(0.0, 'f', 2));
        DoctoFornec[k]->clear();
    }
    PCamposEnabled(0);
}

bool TFParcelasPagarNFe::FValidaDataParcela(int k)
{
    // The check is skipped for a disabled field, or when focus is on Sair or Limpar, so the user
    // can leave or clear without being held on a bad date.
    if (!VencParc[k]->isEnabled() || BtSair->hasFocus() || BtLimpar->hasFocus())
        return true;
    if (!DataVazia(k) && !Data(k).isValid()) {
        MsgAviso(QStringLiteral("Data inválida!"));
        VencParc[k]->setFocus();
        VencParc[k]->selectAll();
        return false;
    }
    const QDate ref = QDate::fromString(m_referencia, QStringLiteral("dd/MM/yyyy"));
    // A due date before the reference date is cleared. When the reference is not a readable date,
    // this test is skipped.
    if (!DataVazia(k) && ref.isValid() && Data(k) < ref) {
        MsgAviso(QStringLiteral("Data de vencimento não pode ser menor que data de emissão da NF!"));
        VencParc[k]->clear();
        VencParc[k]->setFocus();
        return false;
    }
    // Order is checked against the earlier rows; row 0 has none.
    if (k > 0 && !FValidaDatas(k))
        return false;
    // A valid date opens the next row and never closes rows already open. The lambda finds the
    // highest enabled row: leaving row 2 while row 5 is open keeps rows up to 5 enabled.
    if (k + 1 < 12)
        PCamposEnabled(std::max(k + 1, [this] {
            int u = 0;
            for (int i = 1; i < 12; ++i)
                if (VencParc[i]->isEnabled())
                    u = i;
            return u;
        }()));
    return true;
}

bool TFParcelasPagarNFe::FValidaDatas(int n)
{
    // An empty date has no order to keep, and empty earlier rows are skipped as well.
    if (DataVazia(n))
        return true;
    const QDate dn = Data(n);
    bool ok = true;
    for (int r = 0; r < n; ++r) {
        if (DataVazia(r))
            continue;
        // In strict mode every earlier date must come before this one; each conflicting row gives
        // its own message, the text is kept, and the result is false. With equal dates allowed,
        // the first later earlier date clears this one and returns.
        if (!m_datasIguais && Data(r) >= dn) {
            MsgInformacao(QStringLiteral("A data de vencimento da %1º parcela deve ser maior do que a da %2ª parcela.")
                              .arg(n + 1)
                              .arg(r + 1));
            VencParc[n]->setFocus();
            VencParc[n]->selectAll();
            ok = false;
        } else if (m_datasIguais && Data(r) > dn) {
            MsgInformacao(QStringLiteral("A data de vencimento da %1º parcela deve ser maior ou igual ultima parcela "
                                         "informada.")
                              .arg(n + 1));
            VencParc[n]->clear();
            VencParc[n]->setFocus();
            return false;
        }
    }
    return ok;
}

bool TFParcelasPagarNFe::FValidaParcelas()
{
    // Dates are checked again for every row, in order, stopping at the first fault.
    for (int n = 1; n < 12; ++n)
        if (!FValidaDatas(n))
            return false;
    for (int k = 0; k < 12; ++k) {
        // Only rows with a value and no date matter here. The user either goes back to type the
        // date, which enables the field, or the value is zeroed so that the row is dropped.
        if (!DataVazia(k) || Valor(k) == 0)
            continue;
        if (MsgPergunta(QStringLiteral("A %1 parcela não poderá ser gravada a menos que seja informada a sua data de "
                                       "vencimento!\nDeseja informa-la agora ?")
                            .arg(Ordinal(k)))) {
            VencParc[k]->setEnabled(true);
            VencParc[k]->setFocus();
            return false;
        }
        VlrParc[k]->setText(kBrParcelasPagarNFe.toString(0.0, 'f', 2));
    }
    // Rows left without a date and a value are removed by shifting the later rows up.
    POrganizaParcelas();
    return true;
}

void TFParcelasPagarNFe::POrganizaParcelas()
{
    // Each pass moves every blank row's successor up one place, and twelve passes carry a row from
    // the end to the front. Values in rows 0 and 3 end up in rows 0 and 1; a row with only a
    // document counts as blank and is overwritten.
    for (int passo = 0; passo < 12; ++passo)
        for (int k = 0; k < 11; ++k)
            if (DataVazia(k) && Valor(k) == 0) {
                VencParc[k]->setText(VencParc[k + 1]->text());
                VlrParc[k]->setText(VlrParc[k + 1]->text());
                DoctoFornec[k]->setText(DoctoFornec[k + 1]->text());
                VencParc[k + 1]->clear();
                VlrParc[k + 1]->setText(kBrParcelasPagarNFe.toString(0.0, 'f', 2));
                DoctoFornec[k + 1]->clear();
            }
}

QList<TParcelaDigitadaNFe> TFParcelasPagarNFe::Digitadas() const
{
    QList<TParcelaDigitadaNFe> parcelas;
    // All twelve rows are listed, empty ones included, so the rules see them in their order.
    for (int k = 0; k < 12; ++k)
        parcelas.append({DataVazia(k), Data(k), Valor(k)});
    return parcelas;
}

void TFParcelasPagarNFe::BtOkClick()
{
    // A value that is no number of two decimals stops here, its field focused.
    for (int k = 0; k < 12; ++k)
        if (double v = 0; !FLeValorDigitado(VlrParc[k]->text(), 2, v)) {
            MsgAviso(FMensagemValorDigitado(QStringLiteral("Valor da %1 parcela").arg(Ordinal(k)), 2));
            VlrParc[k]->setFocus();
            return;
        }
    // The refusal names its row, so focus goes to the value concerned. Aviso chooses a warning
    // over an informational message.
    if (const auto recusa = FConfereValoresParcelasNFe(Digitadas(), m_totalNf)) {
        if (recusa->Aviso)
            MsgAviso(recusa->Texto);
        else
            MsgInformacao(recusa->Texto);
        VlrParc[recusa->Parcela]->setFocus();
        return;
    }
    // FValidaParcelas may zero values and shift rows, so Digitadas is read again for the check of
    // the first two rows.
    if (!FValidaParcelas())
        return;
    if (const QString erro = FConfereDuasPrimeirasParcelasNFe(Digitadas(), m_datasIguais); !erro.isEmpty()) {
        MsgInformacao(erro);
        // A fault in the first two dates clears the first date.
        VencParc[0]->clear();
        VencParc[0]->setFocus();
        return;
    }
    // Só depois de todas as conferências a lista recebe as linhas.
    for (int k = 0; k < 12; ++k) {
        TParcelaNFe& p = m_lista.Parcelas[k];
        // An empty date is stored as an empty string, not as the mask's separators.
        p.Vencimento = DataVazia(k) ? QString() : VencParc[k]->text();
        p.Valor = Valor(k);
        p.Docto = DoctoFornec[k]->text().trimmed().toUpper();
    }
    accept();
}

bool TFParcelasPagarNFe::eventFilter(QObject* o, QEvent* e)
{
    // Leaving a date field runs its check. Leaving a document field clears and refocuses it when
    // its non-empty text equals another row's. The event is then passed on.
    if (e->type() == QEvent::FocusOut) {
        for (int k = 0; k < 12; ++k) {
            if (o == VencParc[k])
                FValidaDataParcela(k);
            if (o == DoctoFornec[k]) {
                const QString d = DoctoFornec[k]->text().trimmed();
                for (int r = 0; r < 12 && !d.isEmpty(); ++r)
                    if (r != k && DoctoFornec[r]->text().trimmed() == d) {
                        MsgAviso(QStringLiteral("Documento já digitado!"));
                        DoctoFornec[k]->clear();
                        DoctoFornec[k]->setFocus();
                        break;
                    }
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFParcelasPagarNFe::keyPressEvent(QKeyEvent* e)
{
    // Escape clears all rows when the first value is zero, then rejects. m_lista is untouched
    // either way, since it is written only on Ok.
    if (e->key() == Qt::Key_Escape) {
        if (Valor(0) == 0)
            PCamposLimpa();
        reject();
        return;
    }
    // Enter moves to the next field instead of pressing a default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    // Up moves back a field only when focus is in a line edit.
    if (e->key() == Qt::Key_Up && qobject_cast<QLineEdit*>(focusWidget())) {
        focusPreviousChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
