/*
 * A discount and freight dialog for a sale, in two forms. The plain form takes a typed value
 * discount, a percentage and a freight value. The table form prices freight as a quantity times a
 * per-unit value looked up by locality code. FCriaDescontoFrete picks the form.
 * PInformaDescontoFrete fills the fields from a TDescontoFrete, stores the sale total in m_total,
 * runs the dialog modally, and copies the fields back only when it is accepted. Enter on a field
 * runs that field's check. Ok reruns every check and also tests the combined discount against the
 * total.
 */
#include "sales/pos/DescontoFretePdv.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/ListasBancarias.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/VendaPdv.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Formats with two decimals and a comma; 12.5 gives "12,50".
QString Dois(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }
double Le(const QLineEdit* e) { return TVendaPdv::LeNumero(e->text()); }
// Right-aligned numeric field; the length limit defaults to 15.
QLineEdit* Campo(QWidget* dono, const char* nome, int maximo = 15)
{
    auto* e = new QLineEdit(dono);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(maximo);
    e->setAlignment(Qt::AlignRight);
    return e;
}
bool Enter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }
} // namespace

// Only the table form uses the connection.
IDescontoFrete* FCriaDescontoFrete(bool tabela, TConexao* conexao)
{
    if (tabela)
        return new TFDescFretePdvTabela(conexao);
    return new TFDescFretePDV;
}

TFDescFretePDV::TFDescFretePDV(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FDescFretePDV"));
    setWindowTitle(QStringLiteral("Descontos / Frete"));
    DescontoValor = Campo(this, "DescontoValor");
    DescontoPerc = Campo(this, "DescontoPerc", 5);
    Frete = Campo(this, "Frete");
    BtOk = TDeclaraPagina::CriaBotao(TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")), this);
    // Ok goes through BtOkClick, which calls accept only when every check passes.
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    TDeclaraPagina p(this);
    p.Em(DescontoValor, QStringLiteral("Desconto Valor"), {0, 0});
    p.Em(DescontoPerc, QStringLiteral("Desconto %"), {1, 0});
    p.Em(Frete, QStringLiteral("Frete"), {2, 0});
    p.Em(BtOk, {3, 1});
}

// The finished handler captures the locals by reference. It fires inside ExecutaModal, while they
// are still alive. On cancel, dados is left exactly as passed.
bool TFDescFretePDV::PInformaDescontoFrete(TDescontoFrete& dados, double totalPedido)
{
    m_total = totalPedido;
    DescontoValor->setText(Dois(dados.DescontoVlr));
    DescontoPerc->setText(Dois(dados.DescontoPerc));
    Frete->setText(Dois(dados.Frete));
    DescontoValor->setFocus();
    // Read back as the dialog closes: it frees itself then.
    TDescontoFrete lido = dados;
    bool ok = false;
    connect(this, &QDialog::finished, this, [this, &lido, &ok](int r) {
        if (r != QDialog::Accepted)
            return;
        ok = true;
        lido.DescontoVlr = Le(DescontoValor);
        lido.DescontoPerc = Le(DescontoPerc);
        lido.Frete = Le(Frete);
    });
    ExecutaModal();
    if (ok)
        dados = lido;
    return ok;
}

// A failed check consumes Enter and leaves focus where Recusa put it. Enter on Ok clicks it. Other
// keys, and Enter after a passing check, go to TFrmBasico.
bool TFDescFretePDV::TrataTecla(QKeyEvent* e)
{
    if (Enter(e)) {
        QWidget* c = ControleDaTecla();
        if ((c == DescontoValor && !FValidaDescontoValor()) || (c == DescontoPerc && !FValidaDescontoPerc()) ||
            (c == Frete && !FValidaFrete()))
            return true;
        if (c == BtOk) {
            BtOk->click();
            return true;
        }
    }
    return TFrmBasico::TrataTecla(e);
}

namespace {
// Returns false so that a check can just return its result.
bool Recusa(QLineEdit* campo, const QString& texto)
{
    MsgInformacao(texto);
    campo->clear();
    campo->setFocus();
    return false;
}
} // namespace

// A disabled field is not checked. The upper bound is the sale total: with a total of 80, a value
// of 90 is refused.
bool TFDescFretePDV::FValidaDescontoValor()
{
    if (!DescontoValor->isEnabled())
        return true;
    const double v = Le(DescontoValor);
    if (v < 0)
        return Recusa(DescontoValor, QStringLiteral("O valor do desconto não pode ser negativo. Verifique!"));
    if (v > m_total)
        return Recusa(DescontoValor, QStringLiteral("O valor do desconto não pode ser maior que o total do pedido. Verifique!"));
    return true;
}

// Accepts 0 to 100 inclusive.
bool TFDescFretePDV::FValidaDescontoPerc()
{
    if (!DescontoPerc->isEnabled())
        return true;
    const double p = Le(DescontoPerc);
    if (p > 100)
        return Recusa(DescontoPerc, QStringLiteral("O percentual de desconto não pode ser maior que 100%. Verifique!"));
    if (p < 0)
        return Recusa(DescontoPerc, QStringLiteral("O percentual de desconto não pode ser negativo. Verifique!"));
    return true;
}

// The read-only case is the table form, where freight is computed and not typed.
bool TFDescFretePDV::FValidaFrete()
{
    if (!Frete->isEnabled() || Frete->isReadOnly())
        return true;
    if (Le(Frete) < 0)
        return Recusa(Frete, QStringLiteral("O valor do frete não pode ser negativo. Verifique!"));
    return true;
}

// Checks run in the order percentage, value, freight, and the first failure stops. Then both
// discounts together must not exceed the total. With a total of 200, 10% is 20; adding 190 gives
// 210 and is refused, while adding 180 gives 200 and passes.
void TFDescFretePDV::BtOkClick()
{
    if (!FValidaDescontoPerc() || !FValidaDescontoValor() || !FValidaFrete())
        return;
    if (Le(DescontoPerc) * m_total / 100 + Le(DescontoValor) > m_total) {
        MsgInformacao(QStringLiteral("O total dos descontos é superior ao total do pedido. Verifique!"));
        return;
    }
    accept();
}

// ---- Freight table ---------------------------------------------------------

TFDescFretePdvTabela::TFDescFretePdvTabela(TConexao* conexao, QWidget* pai) : TFDescFretePDV(pai), m_conexao(conexao)
{
    // The base constructor has already built the value, percentage, freight and Ok widgets.
    // Deleting only the layout keeps those widgets, so they can be placed again below.
    setObjectName(QStringLiteral("FDescFretePdvTabela"));
    // The plain layout is rebuilt: locality, quantity, total freight, value, percentage.
    delete layout();
    FreFrete = new TCodigoDescricao(this);
    FreFrete->setObjectName(QStringLiteral("FreFrete"));
    FreFrete->Codigo()->setObjectName(QStringLiteral("edCodigo"));
    FreFrete->Codigo()->setMaxLength(3);
    FreFrete->Lista()->setObjectName(QStringLiteral("cbMostraCodigo"));
    FreFrete->DigitosCodigo = 3;
    // Codes are 3 digits, listed from the freight locality query.
    PCarregaListaCodigo(FreFrete, m_conexao, FSqlLocaisFretePdv());
    Quantidade = Campo(this, "Quantidade");
    // Quantity stays disabled until a freight code passes FValidaCodigo.
    Quantidade->setValidator(new QIntValidator(0, 999999, Quantidade));
    Quantidade->setEnabled(false);
    // Freight is only computed by QuantidadeChange; read-only also makes FValidaFrete skip it.
    Frete->setReadOnly(true);
    Frete->setFocusPolicy(Qt::NoFocus);
    TDeclaraPagina p(this);
    p.Em(FreFrete, QStringLiteral("Frete"), {0, 0});
    p.Em(Quantidade, QStringLiteral("Quantidade"), {1, 0});
    p.Em(Frete, QStringLiteral("Valor Total"), {2, 0});
    p.Em(DescontoValor, QStringLiteral("Desconto Valor"), {3, 0});
    p.Em(DescontoPerc, QStringLiteral("Desconto %"), {4, 0});
    p.Em(BtOk, {5, 1});
    setTabOrder(FreFrete->Codigo(), Quantidade);
    setTabOrder(Quantidade, DescontoValor);
    setTabOrder(DescontoValor, DescontoPerc);
    setTabOrder(DescontoPerc, BtOk);
    connect(Quantidade, &QLineEdit::textChanged, this, [this] { QuantidadeChange(); });
    // The minus key is ignored in the numeric fields.
    for (QLineEdit* e : {Quantidade, DescontoValor, DescontoPerc})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            // textEdited fires only on user edits, so this setText does not re-enter the handler;
            // "-5" becomes "5".
            if (t.contains(QLatin1Char('-'))) {
                QString s = t;
                e->setText(s.remove(QLatin1Char('-')));
            }
        });
}

// The code is validated first so that m_fretePorUnidade is known before the quantity drives the
// freight. QtdFrete is rounded, so 2.6 shows "3", and 0 or less shows blank. The explicit
// QuantidadeChange covers the case where the text does not change and textChanged never fires.
bool TFDescFretePdvTabela::PInformaDescontoFrete(TDescontoFrete& dados, double totalPedido)
{
    m_total = totalPedido;
    FreFrete->SetCodigo(dados.CodLocal);
    if (!dados.CodLocal.trimmed().isEmpty() && FValidaCodigo())
        Quantidade->setEnabled(true);
    Quantidade->setText(dados.QtdFrete > 0 ? QString::number(qRound(dados.QtdFrete)) : QString());
    QuantidadeChange();
    DescontoValor->setText(Dois(dados.DescontoVlr));
    DescontoPerc->setText(Dois(dados.DescontoPerc));
    FreFrete->Codigo()->setFocus();
    TDescontoFrete lido = dados;
    bool ok = false;
    connect(this, &QDialog::finished, this, [this, &lido, &ok](int r) {
        if (r != QDialog::Accepted)
            return;
        ok = true;
        lido.CodLocal = FreFrete->Codigo()->text().trimmed();
        lido.QtdFrete = Le(Quantidade);
        lido.Frete = Le(Frete);
        lido.DescontoVlr = Le(DescontoValor);
        lido.DescontoPerc = Le(DescontoPerc);
    });
    ExecutaModal();
    if (ok)
        dados = lido;
    return ok;
}

// The unit price is reset first, so a blank or refused code leaves freight at zero. A code is
// zero-filled to the field's 3 characters, so "7" becomes "007". That full code is written back
// and its unit value is stored.
bool TFDescFretePdvTabela::FValidaCodigo()
{
    QLineEdit* e = FreFrete->Codigo();
    if (!e->isEnabled())
        return true;
    const QString codigo = e->text().trimmed();
    m_fretePorUnidade = 0;
    if (codigo.isEmpty())
        return true;
    const QString cheio = FCompletaEsquerda(codigo, e->maxLength(), QLatin1Char('0'));
    const QVariant frete = FFreteLocalPdv(m_conexao, cheio);
    if (!frete.isValid()) {
        MsgInformacao(QStringLiteral("Frete não cadastrado!"));
        e->clear();
        e->setFocus();
        return false;
    }
    FreFrete->SetCodigo(cheio);
    m_fretePorUnidade = frete.toDouble();
    return true;
}

// With a valid code, quantity is enabled and the freight is recomputed. Otherwise quantity is
// disabled and set to "0", which through textChanged sets freight to "0,00".
void TFDescFretePdvTabela::SaiDoFrete()
{
    if (!FreFrete->Codigo()->text().trimmed().isEmpty() && FValidaCodigo()) {
        Quantidade->setEnabled(true);
        Quantidade->setFocus();
        QuantidadeChange();
        return;
    }
    Quantidade->setEnabled(false);
    Quantidade->setText(QStringLiteral("0"));
    if (FreFrete->Codigo()->text().trimmed().isEmpty())
        DescontoValor->setFocus();
}

// A quantity of 4 at a unit value of 12.5 shows "50,00"; zero or a negative quantity shows "0,00".
void TFDescFretePdvTabela::QuantidadeChange()
{
    const double q = Le(Quantidade);
    Frete->setText(Dois(q > 0 ? q * m_fretePorUnidade : 0));
}

bool TFDescFretePdvTabela::TrataTecla(QKeyEvent* e)
{
    // While the code list is open, Escape and Up are swallowed so the base handler does not act on
    // them.
    if (FListaAberta(this) && (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Up))
        return true;
    if (Enter(e) && ControleDaTecla() == FreFrete->Codigo()) {
        SaiDoFrete();
        return true;
    }
    return TFDescFretePDV::TrataTecla(e);
}
