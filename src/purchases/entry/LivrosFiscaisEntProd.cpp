/*
 * Builds the fiscal-books tab, an ICMS block and an IPI block of signed rows laid out from the two
 * tables into one grid, each block ending in a read-only final value. Carrega writes the stored
 * values as two-decimal Brazilian text and then recomputes both finals once. After that, each edit
 * of a typed field calls ValorContabilChange, which reads every field back through Valores and
 * shows the two finals that TLivrosFiscaisEntProd computes. The IPI block's widgets are gathered
 * by grid column so FCampoIPIVisiveis can show or hide them together, and the flag it keeps
 * decides what Valores reports as ComIPI and whether FCampoInvalido checks the IPI fields.
 */
#include "purchases/entry/LivrosFiscaisEntProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "purchases/entry/TotaisCabecalhoEntProd.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Brazilian locale: values show with a comma for decimals and a dot for thousands, the same form
// FValorDigitadoEntProd reads back from the fields.
const QLocale kBrLivrosFiscaisEntProd(QLocale::Portuguese, QLocale::Brazil);

double NumeroLivrosFiscaisEntProd(const QLineEdit* e) { return FValorDigitadoEntProd(e->text()); }

// Rounds to two decimals before formatting. Adding 0.0 turns a negative zero into a positive one,
// so a value that rounds to zero shows as "0,00" and not "-0,00".
QString TextoLivrosFiscaisEntProd(double v) { return kBrLivrosFiscaisEntProd.toString(ArredondaCasas(2, v) + 0.0, 'f', 2); }

// A sign cell of a book row: a label with an empty object name and the given sign as its text.
TDefRotulo SinalLivro(const char* sinal) { return TDefRotulo(QString(), QString::fromLatin1(sinal)); }

// The ICMS book: each row its sign, its label and its value; the last row
// the difference, which must come to zero.
const TItemPagina kLivroIcms[] = {
    {TDefRotulo(QString(), QStringLiteral("** ICMS **")), {0, 0, 1, 3}},
    {SinalLivro("(+)"), {1, 0}},
    {TDefCampo(QStringLiteral("Valor Contábil"), QStringLiteral("ValorContabil")), {1, 1}},
    {SinalLivro("(--)"), {2, 0}},
    {TDefCampo(QStringLiteral("Base Imposto"), QStringLiteral("BaseIcmFichaLivros")), {2, 1}},
    {SinalLivro("(--)"), {3, 0}},
    {TDefCampo(QStringLiteral("Isentas"), QStringLiteral("IsentoIcm")), {3, 1}},
    {SinalLivro("(--)"), {4, 0}},
    {TDefCampo(QStringLiteral("Outras"), QStringLiteral("OutrasIcm")), {4, 1}},
    {SinalLivro("(=)"), {5, 0}},
    {TDefCampo(QString(), QStringLiteral("ValorFinal")), {5, 2}},
    {TDefRotulo(QString(), QStringLiteral("Este valor deve ser zero !")), {6, 1, 1, 2}},
};

// The IPI book beside it, hidden when the operation keeps none.
const TItemPagina kLivroIpi[] = {
    {TDefRotulo(QStringLiteral("LabelLivIPI"), QStringLiteral("** IPI **")), {0, 3, 1, 3}},
    {SinalLivro("(+)"), {1, 3}},
    {TDefCampo(QStringLiteral("Valor Contábil"), QStringLiteral("ValorContabilIPI")), {1, 4}},
    {SinalLivro("(--)"), {2, 3}},
    {TDefCampo(QStringLiteral("Base Imposto"), QStringLiteral("BaseIPIFichaLivros")), {2, 4}},
    {SinalLivro("(--)"), {3, 3}},
    {TDefCampo(QStringLiteral("IPI"), QStringLiteral("IPIFichaLivros")), {3, 4}},
    {SinalLivro("(--)"), {4, 3}},
    {TDefCampo(QStringLiteral("Isentas"), QStringLiteral("IsentoIPI")), {4, 4}},
    {SinalLivro("(--)"), {5, 3}},
    {TDefCampo(QStringLiteral("Outras"), QStringLiteral("OutrasIPI")), {5, 4}},
    {SinalLivro("(=)"), {6, 3}},
    {TDefCampo(QString(), QStringLiteral("ValorFinalIPI")), {6, 5}},
    {TDefRotulo(QStringLiteral("LAviso"), QStringLiteral("Este valor deve ser zero !")), {7, 4, 1, 2}},
};

} // namespace

TFichaLivrosFiscais::TFichaLivrosFiscais(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FichaLivrosFiscais"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(new QLabel(QStringLiteral("** Livro Fiscal de Entrada **"), this));
    auto* grade = new QGridLayout;
    principal->addLayout(grade);
    TDeclaraPagina p(grade);
    // Both tables go into the same grid, the ICMS one first. Only the line edits among the created
    // widgets are kept in campos; they are right-aligned because they hold numbers.
    QList<QWidget*> feitos = p.Declara(kLivroIcms), campos;
    feitos += p.Declara(kLivroIpi);
    for (QWidget* w : feitos)
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setAlignment(Qt::AlignRight);
            campos << e;
        }
    ATRIBUI_DECLARADOS(campos, ValorContabil, BaseIcmFichaLivros, IsentoIcm, OutrasIcm, ValorFinal, ValorContabilIPI,
                      BaseIPIFichaLivros, IPIFichaLivros, IsentoIPI, OutrasIPI, ValorFinalIPI);
    // The finals are computed and never typed. Making them read-only keeps ValorContabilChange the
    // only writer of these two fields.
    ValorFinal->setReadOnly(true);
    ValorFinalIPI->setReadOnly(true);
    // The IPI block goes with the rows' signs and labels, which the table
    // does not answer: they are the page's labels in its columns 3 and 4.
    for (int i = 0; i < grade->count(); ++i) {
        int linha, coluna, linhas, colunas;
        grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
        // The ICMS table uses grid columns 0 to 2 and the IPI table starts at column 3, so this
        // test alone splits the blocks. A widget declared across that boundary would change which
        // block it hides with.
        if (coluna >= 3)
            m_blocoIPI << grade->itemAt(i)->widget();
    }
    BtConfirmaLivro = new QPushButton(QStringLiteral("Confir&ma"), this);
    BtConfirmaLivro->setObjectName(QStringLiteral("BtConfirmaLivro"));
    principal->addWidget(BtConfirmaLivro, 0, Qt::AlignLeft);
    // Confirma right below the fields, however tall the page.
    principal->addStretch(1);
    // Only the nine typed fields are connected. The finals are left out, so the setText calls in
    // ValorContabilChange do not trigger it again.
    for (QLineEdit* e : {ValorContabil, BaseIcmFichaLivros, IsentoIcm, OutrasIcm, ValorContabilIPI, BaseIPIFichaLivros,
                         IPIFichaLivros, IsentoIPI, OutrasIPI})
        connect(e, &QLineEdit::textChanged, this, [this] { ValorContabilChange(); });
}

void TFichaLivrosFiscais::Carrega(const TLivrosFiscaisEntProd& l)
{
    // Each setText below emits textChanged. While m_carregando is set, ValorContabilChange returns
    // at once, so the finals are not recomputed nine times from half-loaded fields.
    m_carregando = true;
    const struct {
        QLineEdit* e;
        double v;
    } valores[] = {{ValorContabil, l.ValorContabil},       {BaseIcmFichaLivros, l.BaseIcm},
                   {IsentoIcm, l.IsentoIcm},               {OutrasIcm, l.OutrasIcm},
                   {ValorContabilIPI, l.ValorContabilIPI}, {BaseIPIFichaLivros, l.BaseIPI},
                   {IPIFichaLivros, l.IPI},                {IsentoIPI, l.IsentoIPI},
                   {OutrasIPI, l.OutrasIPI}};
    for (const auto& v : valores)
        v.e->setText(TextoLivrosFiscaisEntProd(v.v));
    m_carregando = false;
    // The flag is already cleared, so the single recompute at the end sees every loaded value
    // together with the new IPI visibility.
    FCampoIPIVisiveis(l.ComIPI);
    ValorContabilChange();
}

TLivrosFiscaisEntProd TFichaLivrosFiscais::Valores() const
{
    TLivrosFiscaisEntProd l;
    l.ValorContabil = NumeroLivrosFiscaisEntProd(ValorContabil);
    l.BaseIcm = NumeroLivrosFiscaisEntProd(BaseIcmFichaLivros);
    l.IsentoIcm = NumeroLivrosFiscaisEntProd(IsentoIcm);
    l.OutrasIcm = NumeroLivrosFiscaisEntProd(OutrasIcm);
    // ComIPI reflects whether the IPI block is visible. The IPI fields are read even while hidden,
    // so their last text still travels in the result.
    l.ComIPI = m_ipiVisivel;
    l.ValorContabilIPI = NumeroLivrosFiscaisEntProd(ValorContabilIPI);
    l.BaseIPI = NumeroLivrosFiscaisEntProd(BaseIPIFichaLivros);
    l.IPI = NumeroLivrosFiscaisEntProd(IPIFichaLivros);
    l.IsentoIPI = NumeroLivrosFiscaisEntProd(IsentoIPI);
    l.OutrasIPI = NumeroLivrosFiscaisEntProd(OutrasIPI);
    return l;
}

QLineEdit* TFichaLivrosFiscais::FCampoInvalido(QString& erro) const
{
    const struct {
        QLineEdit* campo;
        const char* titulo;
        bool ipi;
    } campos[] = {{ValorContabil, "Valor Contábil", false},     {BaseIcmFichaLivros, "Base Imposto", false},
                  {IsentoIcm, "Isentas", false},                 {OutrasIcm, "Outras", false},
                  {ValorContabilIPI, "Valor Contábil IPI", true}, {BaseIPIFichaLivros, "Base Imposto IPI", true},
                  {IPIFichaLivros, "IPI", true},                 {IsentoIPI, "Isentas IPI", true},
                  {OutrasIPI, "Outras IPI", true}};
    for (const auto& c : campos) {
        // Hidden IPI fields are skipped, so stale text in them never blocks a book that keeps no
        // IPI.
        if (c.ipi && !m_ipiVisivel)
            continue;
        // Fields are checked in table order, ICMS first. The first refusal fills erro and returns
        // that field, so the caller can put the focus on it.
        erro = FValorDigitadoAceitoEntProd(c.campo->text(), QString::fromUtf8(c.titulo));
        if (!erro.isEmpty())
            return c.campo;
    }
    return nullptr;
}

void TFichaLivrosFiscais::ValorContabilChange()
{
    // Skips the recompute during Carrega's bulk load; Carrega calls this method itself once the
    // load is complete.
    if (m_carregando)
        return;
    // Both finals are rebuilt from a complete read of the fields, not from the field that changed,
    // so the order of edits does not matter.
    const TLivrosFiscaisEntProd l = Valores();
    ValorFinal->setText(TextoLivrosFiscaisEntProd(l.ValorFinal()));
    ValorFinalIPI->setText(TextoLivrosFiscaisEntProd(l.ValorFinalIPI()));
}

bool TFichaLivrosFiscais::FCampoIPIVisiveis(bool visivel)
{
    // The flag is stored before the widgets change. Valores and FCampoInvalido read the flag, not
    // the widgets' visibility.
    m_ipiVisivel = visivel;
    for (QWidget* w : m_blocoIPI)
        w->setVisible(visivel);
    // The result is always true.
    return true;
}
