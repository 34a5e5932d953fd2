/*
 * A modal dialog for the ICMS ST margin, base and internal rate of one item outside the invoice,
 * with the ST value worked out from them by FCalculaIcmsStForaNf and the figures the caller passes
 * in. FDigitaIcmsSt builds the form and fills it from the caller's values, computing the ST value
 * first when it arrives as zero. It then enables or disables the inputs, runs the dialog and
 * copies the four fields back only on Ok, and frees the dialog itself. Typing in any of the three
 * inputs filters the text and recomputes at once. Ok refuses a set that is zero in part but
 * accepts one that is all zero.
 */
#include "purchases/dialogs/DigICmsStForaNf.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// nome, read as Latin-1, becomes the field's name; two decimals unless told otherwise, and the
// margin asks for four.
TDefCampo ValorStForaNf(const char* nome, const QString& rotulo, int decimais = 2)
{
    return TDefCampo(rotulo, QString::fromLatin1(nome)).Numerico(decimais);
}

// The ST values, one a row, and the buttons below.
const TItemPagina kDigIcmsStForaNf[] = {
    {ValorStForaNf("VlrLucroST", QStringLiteral("Lucro ST  %"), 4), {0, 0}},
    {ValorStForaNf("VlrBaseSt", QStringLiteral("Base ST  %")), {1, 0}},
    {ValorStForaNf("VlrAliqSt", QStringLiteral("% Aliq. ICMS Interna")), {2, 0}},
    {ValorStForaNf("ValorSt", QStringLiteral("Valor ST")), {3, 0}},
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOK")), {4, 0}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")), {4, 1}},
    {TDefBotao(QStringLiteral("&Limpar"), QStringLiteral("btLimpar"))
         .Dica(QStringLiteral("Ao limpar os dados de ST fora NF o sistema irá deletar fisicamente estes dados.")),
     {4, 2}},
};

} // namespace

TFDigICmsStForaNf::TFDigICmsStForaNf(QWidget* pai)
    : TFrmBasico(pai)
{
    // Freed by FDigitaIcmsSt after the values are read back.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FDigICmsStForaNf"));
    setWindowTitle(QStringLiteral("Substituição Tribut. Fora NF "));
    ATRIBUI_DECLARADOS(TDeclaraPagina(this).Declara(kDigIcmsStForaNf), VlrLucroST, VlrBaseSt, VlrAliqSt, ValorSt, BtOK,
                      BtCancelar, btLimpar);

    // Only the three inputs are wired. ValorSt has no handler, so a value typed there stays until
    // one of the inputs is edited and PCalcula overwrites it.
    for (TEditNumerico* e : {VlrLucroST, VlrBaseSt, VlrAliqSt}) {
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& texto) {
            // The filtered text is written back only when filtering changed it, so an ordinary
            // keystroke keeps the cursor in place. setText does not emit textEdited, so this does
            // not loop.
            const QString limpo = FSoNumerosVirgula(texto);
            if (limpo != texto)
                e->setText(limpo);
            PCalcula();
        });
        // Leaving a field typed in recomputes; leaving it untouched (after
        // Limpar, or a value typed by hand in ValorSt) keeps what is shown.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // The modified flag is cleared here so that a second editingFinished for the same edit
            // does not recompute again.
            if (e->isModified()) {
                e->setModified(false);
                PCalcula();
            }
        });
    }
    connect(BtOK, &QPushButton::clicked, this, &TFDigICmsStForaNf::BtOKClick);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btLimpar, &QPushButton::clicked, this, &TFDigICmsStForaNf::btLimparClick);
}

void TFDigICmsStForaNf::PCalcula()
{
    // ValorSt is always replaced by the value computed from the three inputs and m_figuras; a
    // value typed by hand in ValorSt is lost the next time this runs.
    ValorSt->SetValor(FCalculaIcmsStForaNf(m_figuras, VlrLucroST->Valor(), VlrBaseSt->Valor(), VlrAliqSt->Valor()));
}

void TFDigICmsStForaNf::BtOKClick()
{
    // An exact all-zero set means ST was cleared, for example by Limpar, and is accepted as it
    // stands.
    const bool tudoZero = VlrBaseSt->Valor() == 0 && VlrAliqSt->Valor() == 0 && VlrLucroST->Valor() == 0 &&
                          ValorSt->Valor() == 0;
    if (!tudoZero) {
        const struct {
            TEditNumerico* campo;
            const char* mensagem;
        } checagens[] = {
            {VlrBaseSt, "Valor da base de substituição não pode ser zero, favor verificar"},
            {VlrAliqSt, "Valor da aliquota de substituição não pode ser zero, favor verificar"},
            {VlrLucroST, "Valor do lucro de substituição não pode ser zero, favor verificar"},
        };
        // Checked in the order base, rate, margin, and the first zero one gets the warning and the
        // focus: base 10, rate 0, margin 0 stops at the rate. ValorSt is not checked, so a zero ST
        // value with non-zero inputs passes.
        for (const auto& c : checagens)
            if (c.campo->Valor() == 0) {
                MsgAviso(QString::fromUtf8(c.mensagem));
                c.campo->setFocus();
                return;
            }
    }
    accept();
}

void TFDigICmsStForaNf::btLimparClick()
{
    // All four are zeroed, ValorSt included, and PCalcula is not called.
    for (TEditNumerico* e : {VlrLucroST, VlrBaseSt, VlrAliqSt, ValorSt})
        e->SetValor(0);
    VlrLucroST->setFocus();
}

bool TFDigICmsStForaNf::FDigitaIcmsSt(bool editavel, const TFigurasStForaNf& figuras, TValoresStForaNf& valores)
{
    // Created without a parent and deleted at the end, once the values are read, which is why the
    // constructor turns off delete-on-close.
    auto* f = new TFDigICmsStForaNf;
    f->m_figuras = figuras;
    f->VlrBaseSt->SetValor(valores.BaseSt);
    f->VlrAliqSt->SetValor(valores.AliqSt);
    f->VlrLucroST->SetValor(valores.LucroSt);
    f->ValorSt->SetValor(valores.ValorSt);
    // Only a stored zero is recomputed; a non-zero stored value is shown as stored even if the
    // figures would now give another.
    if (valores.ValorSt == 0)
        f->PCalcula();
    // Cancelar is left enabled, so a read-only dialog can still be closed.
    for (QWidget* w : {static_cast<QWidget*>(f->VlrLucroST), static_cast<QWidget*>(f->VlrBaseSt),
                       static_cast<QWidget*>(f->VlrAliqSt), static_cast<QWidget*>(f->ValorSt),
                       static_cast<QWidget*>(f->BtOK), static_cast<QWidget*>(f->btLimpar)})
        w->setEnabled(editavel);
    f->VlrLucroST->setFocus();
    const bool ok = f->ExecutaModal() == QDialog::Accepted;
    // Copied only on accept; on cancel the caller's values are untouched.
    if (ok) {
        valores.BaseSt = f->VlrBaseSt->Valor();
        valores.AliqSt = f->VlrAliqSt->Valor();
        valores.LucroSt = f->VlrLucroST->Valor();
        valores.ValorSt = f->ValorSt->Valor();
    }
    delete f;
    return ok;
}
