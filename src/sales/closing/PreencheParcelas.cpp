/*
 * Lets the user split a sale's total into an entry and up to kMaxParcelasDigitadas dated
 * instalments. FEditaParcelas stores the total, loads the caller's rows through PCarregaParcelas,
 * runs the dialog and, on Ok, writes the rows back. Editing the number of instalments clears the
 * rows. Enter on the count or entry, or leaving the entry date, checks the limits in
 * TCalculoParcelas and regenerates the rows, which the user may then correct. Ok checks the entry,
 * the count and the order of the due dates.
 */
#include "sales/closing/PreencheParcelas.h"

#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

namespace {
// An invalid date shows as empty text.
QString DmyPreencheParcelas(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// A date edit showing only slashes and underscores counts as empty.
bool VaziaPreencheParcelas(const QString& t)
{
    QString s = t;
    s.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    return s.trimmed().isEmpty();
}
// The movement date's day in the month after `de`, lowered while it does not exist.
QDate ProximoVencimento(const QDate& de, int dia)
{
    // The day comes from the movement each time, not from the previous due date. From a movement
    // on the 31st, February gets its last day and March the 31st again.
    const QDate mes = QDate(de.year(), de.month(), 1).addMonths(1);
    int d = qMin(dia, mes.daysInMonth());
    return QDate(mes.year(), mes.month(), d);
}
} // namespace

// ---- Arithmetic ------------------------------------------------------------

QString TCalculoParcelas::FConfereParcelas(double total, double entrada, int quantidade, QString* campo)
{
    // Names the field to reset through campo, when given, and returns the message; an empty return
    // means the numbers are accepted.
    auto falha = [campo](const char* c, const QString& t) {
        if (campo)
            *campo = QString::fromLatin1(c);
        return t;
    };
    // An entry equal to the total fails too. With an entry the count must stay under 24, without
    // one under 25, so the generated rows, entry included, never pass 24. A count of zero or less
    // is not refused here.
    if (entrada >= total)
        return falha("Entrada", QStringLiteral("Valor da entrada tem que ser inferior ao valor total."));
    if (entrada > 0 && quantidade > 23)
        return falha("QuantParc", QStringLiteral("Número de parcelas tem que ser menor que 24 (vinte e quatro)."));
    if (quantidade > 24)
        return falha("QuantParc", QStringLiteral("Número de parcelas tem que ser menor que 25 (vinte e cinco)."));
    return QString();
}

QVector<TParcelaDigitada> TCalculoParcelas::PGeraVencimentos(double total, double entrada, const QDate& dataEntrada,
                                                             int quantidade, const QDate& movimento)
{
    QVector<TParcelaDigitada> linhas;
    // A count of zero or less gives no rows, which also keeps linhas.last() below off an empty
    // list.
    if (quantidade <= 0)
        return linhas;
    if (entrada > 0)
        linhas << TParcelaDigitada{dataEntrada, entrada};
    // Total 100, no entry and 3 instalments gives 33.33 each, summing 99.99, so the last row
    // becomes 33.34. Total 100 with entry 10 and 3 instalments gives 10, 30, 30, 30.
    const double valor = ArredondaCasas(2, (total - entrada) / quantidade);
    QDate vencimento = movimento;
    for (int i = 0; i < quantidade; ++i) {
        vencimento = ProximoVencimento(vencimento, movimento.day());
        linhas << TParcelaDigitada{vencimento, valor};
    }
    // The last row takes the rounding, so the rows add up to the total.
    double soma = 0;
    for (const TParcelaDigitada& l : linhas)
        soma += l.Valor;
    linhas.last().Valor = ArredondaCasas(2, linhas.last().Valor + total - soma);
    return linhas;
}

QString TCalculoParcelas::FConfereVencimentos(const QVector<QDate>& datas, const QDate& movimento, int* linha)
{
    // Every date is checked, but only the first error and its index are reported. A date after an
    // invalid one is not compared with it, and an empty list returns empty, leaving linha
    // untouched.
    QString primeira;
    for (int i = 0; i < datas.size(); ++i) {
        QString erro;
        if (!datas[i].isValid())
            erro = QStringLiteral("Data inválida.");
        else if (i == 0 && datas[i] < movimento)
            erro = QStringLiteral("A data da parcela 01 não pode ser menor que a data do movimento.");
        else if (i > 0 && datas[i - 1].isValid() && datas[i] <= datas[i - 1])
            erro = QStringLiteral("A data da parcela %1 não pode ser menor que a data do movimento ou menor / igual a data de "
                                  "uma parcela anterior.")
                       .arg(i + 1, 2, 10, QLatin1Char('0'));
        if (!erro.isEmpty() && primeira.isEmpty()) {
            primeira = erro;
            if (linha)
                *linha = i;
        }
    }
    return primeira;
}

// ---- Dialog ------------------------------------------------------------------

namespace {
TDefCampo ValorParcelas(const char* rotulo, const char* nome)
{
    return TDefCampo(QString::fromUtf8(rotulo), QString::fromLatin1(nome)).Numerico(2).Zerado();
}
// The totals on top, made in the order Tab visits them: the typed entry,
// the number of instalments and the entry's date.
const TItemPagina kTopoParcelas[] = {
    {ValorParcelas("Total da Venda:", "TotalDoPedido").SoLeitura(), {0, 0}},
    {ValorParcelas("Parcelas Fixas sem Juros", "ParcelaFix").SoLeitura(), {3, 0}},
    {ValorParcelas("Entrada", "Entrada"), {1, 0}},
    {TDefCampo(QStringLiteral("Número de Parcelas:"), QStringLiteral("QuantParc")).Tamanho(2).SoDigitos(), {2, 0}},
    {TDefCampo(QString(), QStringLiteral("DtEntrada")).Data(), {1, 2}},
};
// The instalments in two columns of twelve under their titles: each its
// label, due date and value, made row after row.
std::vector<TItemPagina> FLinhasParcelas()
{
    std::vector<TItemPagina> itens = {{TDefRotulo(QStringLiteral("LbVencimento"), QStringLiteral("Vencimento")), {0, 1}},
                                  {TDefRotulo(QStringLiteral("LbValorParcela"), QStringLiteral("Valor Parcela")), {0, 2}}};
    for (int i = 1; i <= kMaxParcelasDigitadas; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        // Instalment i goes to row (i-1)%12+1 and column block (i-1)/12*3. Instalment 13 starts
        // the second block at row 1, column 3, with its value two columns right of its date.
        const int linha = (i - 1) % 12 + 1, coluna = (i - 1) / 12 * 3;
        itens.push_back({TDefCampo(QStringLiteral("Parcela ") + n, QStringLiteral("VencParc") + n).Data(), {linha, coluna}});
        itens.push_back({TDefCampo(QString(), QStringLiteral("VlrParc") + n).Numerico(2), {linha, coluna + 2}});
    }
    return itens;
}
const TItemPagina kBotoesParcelas[] = {
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk"))},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar"))},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("BtLimpar"))},
};
} // namespace

TFPreencheParcelas::TFPreencheParcelas(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FPreencheParcelas"));
    // The caller reads the rows back after the dialog closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Parcelas do Faturamento Pdv"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QWidget(this);
    raiz->addWidget(topo);
    ATRIBUI_DECLARADOS(TDeclaraPagina(topo).Declara(kTopoParcelas), TotalDoPedido, ParcelaFix, Entrada, QuantParc, DtEntrada);
    auto* parcelas = new QWidget(this);
    raiz->addWidget(parcelas);
    const QList<QWidget*> linhas = TDeclaraPagina(parcelas).Declara(FLinhasParcelas());
    // Skips the two titles and takes date and value pairs, relying on FLinhasParcelas declaring
    // each instalment's date just before its value.
    for (int i = 2; i + 1 < linhas.size(); i += 2) {
        VencParc << qobject_cast<TEditData*>(linhas[i]);
        VlrParc << qobject_cast<TEditNumerico*>(linhas[i + 1]);
    }
    auto* botoes = new QWidget(this);
    raiz->addWidget(botoes);
    ATRIBUI_DECLARADOS(TDeclaraPagina(botoes).Declara(kBotoesParcelas), BtOk, BtCancelar, BtLimpar);
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtLimpar, &QPushButton::clicked, this, [this] { BtLimparClick(); });
    // textEdited fires only on the user's typing, not on setText, so a count written by code does
    // not clear the rows.
    connect(QuantParc, &QLineEdit::textEdited, this, [this] {
        LimpaLinhas();
        ParcelaFix->SetValor(0);
    });
    DtEntrada->setText(DmyPreencheParcelas(Movimento()));
    LimpaLinhas();
}

QDate TFPreencheParcelas::Movimento() const
{
    // Falls back to today when the login has no valid movement date.
    const QDate d = LoginContext().DataMovimentoData();
    return d.isValid() ? d : QDate::currentDate();
}

void TFPreencheParcelas::LimpaLinhas()
{
    // Disabled rows mark the unused tail: BtOkClick reads due dates only up to the first disabled
    // row.
    for (int i = 0; i < kMaxParcelasDigitadas; ++i) {
        VencParc[i]->clear();
        VlrParc[i]->SetValor(0);
        VencParc[i]->setEnabled(false);
        VlrParc[i]->setEnabled(false);
    }
}

void TFPreencheParcelas::MostraLinha(int i, const QString& vencimento, double valor)
{
    VencParc[i]->setText(vencimento);
    VlrParc[i]->SetValor(valor);
    VencParc[i]->setEnabled(true);
    VlrParc[i]->setEnabled(true);
}

void TFPreencheParcelas::MostraLinhas(const QVector<TParcelaDigitada>& linhas)
{
    LimpaLinhas();
    for (int i = 0; i < linhas.size() && i < kMaxParcelasDigitadas; ++i) {
        MostraLinha(i, DmyPreencheParcelas(linhas[i].Vencimento), linhas[i].Valor);
    }
}

void TFPreencheParcelas::PCarregaParcelas(const QVector<Registro>& parcelas)
{
    TotalDoPedido->SetValor(m_total);
    // The first row is taken as the entry only when its own Entrada flag is set.
    if (!parcelas.isEmpty() && parcelas[0].Entrada) {
        DtEntrada->setText(parcelas[0].Vencimento);
        Entrada->SetValor(parcelas[0].Valor);
    }
    LimpaLinhas();
    int quantidade = 0;
    double soma = 0;
    for (int i = 0; i < kMaxParcelasDigitadas && i < parcelas.size(); ++i) {
        // Blank rows are skipped but keep their position, and row 0 is not counted as an
        // instalment when there is an entry.
        if (VaziaPreencheParcelas(parcelas[i].Vencimento))
            continue;
        MostraLinha(i, parcelas[i].Vencimento, parcelas[i].Valor);
        soma += parcelas[i].Valor;
        if (!(i == 0 && Entrada->Valor() > 0))
            ++quantidade;
    }
    QuantParc->setText(quantidade > 0 ? QString::number(quantidade) : QString());
    if (quantidade > 0)
        ParcelaFix->SetValor((m_total - Entrada->Valor()) / quantidade);
    // Rows that no longer add up to the total are regenerated: rows of 50 and 40 against a total
    // of 100 become two rows of 50.
    if (quantidade > 0 && ArredondaCasas(2, m_total) != ArredondaCasas(2, soma))
        MostraLinhas(TCalculoParcelas::PGeraVencimentos(m_total, Entrada->Valor(), DtEntrada->DataValor(), quantidade,
                                                        Movimento()));
}

void TFPreencheParcelas::QuantParcExit()
{
    const int quantidade = QuantParc->text().toInt();
    // An empty or zero count leaves the rows as they are.
    if (quantidade <= 0)
        return;
    QString campo;
    const QString erro = TCalculoParcelas::FConfereParcelas(m_total, Entrada->Valor(), quantidade, &campo);
    if (!erro.isEmpty()) {
        MsgAviso(erro);
        // On a refusal only the field named by FConfereParcelas is reset, and the focus goes back
        // to the count.
        if (campo == QLatin1String("Entrada"))
            Entrada->SetValor(0);
        else
            QuantParc->setText(QStringLiteral("0"));
        QuantParc->setFocus();
        return;
    }
    // The fixed value shown is the unrounded share, while the rows carry it rounded, with the
    // difference on the last row.
    ParcelaFix->SetValor((m_total - Entrada->Valor()) / quantidade);
    MostraLinhas(
        TCalculoParcelas::PGeraVencimentos(m_total, Entrada->Valor(), DtEntrada->DataValor(), quantidade, Movimento()));
}

bool TFPreencheParcelas::DtEntradaExit()
{
    // A disabled entry date passes without regenerating the rows.
    if (!DtEntrada->isEnabled())
        return true;
    // A blank date becomes the movement date; an invalid one stops here after PValidaData's
    // warning.
    if (VaziaPreencheParcelas(DtEntrada->text()))
        DtEntrada->setText(DmyPreencheParcelas(Movimento()));
    else if (!PValidaData(DtEntrada))
        return false;
    QuantParcExit();
    return true;
}

bool TFPreencheParcelas::PValidaData(TEditData* campo)
{
    if (VaziaPreencheParcelas(campo->text()))
        return true;
    // The typed text goes through CompletaData before parsing, and a valid date is written back in
    // full as dd/MM/yyyy.
    const QDate d = QDate::fromString(CompletaData(campo->text()), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        MsgAviso(QStringLiteral("Data inválida."));
        campo->clear();
        campo->setFocus();
        return false;
    }
    campo->setText(DmyPreencheParcelas(d));
    return true;
}

bool TFPreencheParcelas::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    QWidget* foco = ControleDaTecla();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (foco == QuantParc || foco == Entrada) {
            // The entry's value is written back through SetValor before the rows are regenerated
            // from it.
            if (foco == Entrada)
                Entrada->SetValor(Entrada->Valor());
            QuantParcExit();
            // Enter is swallowed while the focus is still on a count of zero or less, so it never
            // reaches the base handler.
            if (QuantParc->hasFocus() && foco == QuantParc && QuantParc->text().toInt() <= 0)
                return true;
        } else if (foco == DtEntrada) {
            if (!DtEntradaExit())
                return true;
        } else if (auto* d = qobject_cast<TEditData*>(foco); d && VencParc.contains(d)) {
            if (!PValidaData(d))
                return true;
        }
    }
    // Escape cancels the dialog from any field.
    if (k == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}

void TFPreencheParcelas::BtOkClick()
{
    if (Entrada->Valor() < 0) {
        MsgAviso(QStringLiteral("O valor de entrada não pode ser menor que zero."));
        Entrada->clear();
        Entrada->setFocus();
        return;
    }
    if (QuantParc->text().toInt() <= 0) {
        MsgAviso(QStringLiteral("Número de parcelas tem que ser maior que zero."));
        QuantParc->clear();
        QuantParc->setFocus();
        return;
    }
    QVector<QDate> datas;
    // Dates are read only from the enabled rows, stopping at the first disabled one.
    for (int i = 0; i < kMaxParcelasDigitadas && VencParc[i]->isEnabled(); ++i)
        datas << QDate::fromString(VencParc[i]->text(), QStringLiteral("dd/MM/yyyy"));
    int linha = 0;
    const QString erro = TCalculoParcelas::FConfereVencimentos(datas, Movimento(), &linha);
    if (!erro.isEmpty()) {
        MsgAviso(erro);
        VencParc[linha]->setFocus();
        return;
    }
    // This is only a warning: due dates on the movement day are kept and the dialog still accepts.
    if (!m_aVistaGeraReceber && datas.contains(Movimento()))
        MsgAviso(QStringLiteral("Atenção: O sistema está configurado para não gerar contas a receber de parcelas a vista. \rSó "
                                "irá gerar contas a receber de vencimentos posteriores a ") +
                 DmyPreencheParcelas(Movimento()) + QStringLiteral(".\rForam informados vencimentos igual a ") + DmyPreencheParcelas(Movimento()) +
                 QStringLiteral("."));
    accept();
}

void TFPreencheParcelas::BtLimparClick()
{
    LimpaLinhas();
    QuantParc->setText(QStringLiteral("0"));
    Entrada->SetValor(0);
    ParcelaFix->SetValor(0);
    DtEntrada->setText(DmyPreencheParcelas(Movimento()));
    DtEntrada->setFocus();
}

// Returns false on Cancel, leaving parcelas untouched. On Ok it writes back at most
// parcelas.size() rows, each with the same Entrada flag, set when the entry is non-zero. Blank
// dates are stored as empty text.
bool TFPreencheParcelas::FEditaParcelas(QVector<Registro>& parcelas, double total, bool aVistaGeraReceber)
{
    m_total = total;
    m_aVistaGeraReceber = aVistaGeraReceber;
    PCarregaParcelas(parcelas);
    if (ExecutaDialogo(this) != QDialog::Accepted)
        return false;
    const bool comEntrada = Entrada->Valor() != 0;
    for (int i = 0; i < kMaxParcelasDigitadas && i < parcelas.size(); ++i) {
        parcelas[i].Vencimento = VaziaPreencheParcelas(VencParc[i]->text()) ? QString() : VencParc[i]->text();
        parcelas[i].Valor = VlrParc[i]->Valor();
        parcelas[i].Entrada = comEntrada;
    }
    return true;
}
