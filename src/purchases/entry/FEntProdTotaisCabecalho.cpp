// The header's charges, discounts, ISS and ICMS-ST amounts and its three
// discount check boxes: typed, checked (TotaisCabecalhoEntProd), written with
// the header and shown again when a stored invoice is loaded.
#include "purchases/entry/FEntProd.h"

#include "core/db/QueryBdeDbExpress.h"
#include "purchases/entry/TotaisCabecalhoEntProd.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>

namespace {

// Parsing is done by FValorDigitadoEntProd for every total field.
double ValorTotalCabecalho(const QLineEdit* e) { return FValorDigitadoEntProd(e->text()); }

// Brazilian format with two decimals. For example, 1234.5 gives "1.234,50".
QString TextoTotalCabecalho(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Creates a labelled line edit as a new row at the end of the form.
QLineEdit* CampoTotalCabecalho(QWidget* dono, QFormLayout* f, const char* nome, const QString& rotulo)
{
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    f->addRow(rotulo, e);
    return e;
}

// Boxes start checked and closed. PHabilitaDescontosCabecalho opens them.
QCheckBox* CaixaDescontoCabecalho(QWidget* dono, QFormLayout* f, const char* nome, const QString& texto)
{
    auto* c = new QCheckBox(texto, dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(true);
    c->setEnabled(false);
    f->addRow(c);
    return c;
}

// A checked box is stored as "S", an unchecked one as "N".
QString MarcaTotalCabecalho(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

} // namespace

// Rows appear in the order of these calls, which puts the ICMS box right after the value discount
// it depends on.
void TFEntProd::PCriaTotaisCabecalho(QFormLayout* f)
{
    Encargos = CampoTotalCabecalho(TabCabecalho, f, "Encargos", QStringLiteral("Encargos"));
    IPIEncargos = CampoTotalCabecalho(TabCabecalho, f, "IPIEncargos", QStringLiteral("Encargos IPI"));
    AliqIcmsEncargos = CampoTotalCabecalho(TabCabecalho, f, "AliqIcmsEncargos", QStringLiteral("Aliq ICMS Encargos"));
    EncNaoTribut = CampoTotalCabecalho(TabCabecalho, f, "EncNaoTribut", QStringLiteral("Encargos Não Trib."));
    DescPerc = CampoTotalCabecalho(TabCabecalho, f, "DescPerc", QStringLiteral("Desconto %"));
    // Five characters are enough for a percentage such as "12,50".
    DescPerc->setMaxLength(5);
    DescVlrNf = CampoTotalCabecalho(TabCabecalho, f, "DescVlrNf", QStringLiteral("Desconto Valor"));
    DescAbateICMS = CaixaDescontoCabecalho(TabCabecalho, f, "DescAbateICMS", QStringLiteral("Desc. abate ICMS"));
    EncForaNf = CampoTotalCabecalho(TabCabecalho, f, "EncForaNf", QStringLiteral("Encargos Fora NF"));
    ISS = CampoTotalCabecalho(TabCabecalho, f, "ISS", QStringLiteral("Total ISS"));
}

// The two ICMS-ST totals and their two discount boxes follow the other totals.
void TFEntProd::PCriaStCabecalho(QFormLayout* f)
{
    IcmsStRepassar = CampoTotalCabecalho(TabCabecalho, f, "IcmsStRepassar", QStringLiteral("Total ICMS ST: A Repassar"));
    IcmsStComplementar = CampoTotalCabecalho(TabCabecalho, f, "IcmsStComplementar", QStringLiteral("A Complementar"));
    DescParteBaseICMSST =
        CaixaDescontoCabecalho(TabCabecalho, f, "DescParteBaseICMSST", QStringLiteral("Desc. Faz Parte Base ICMS ST"));
    DescParteBaseICMSSTForaNF = CaixaDescontoCabecalho(TabCabecalho, f, "DescParteBaseICMSSTForaNF",
                                              QStringLiteral("Desconto Faz Parte Base de ICMS ST Fora NF"));
}

// Maps a widget to its total kind. It returns false and leaves tipo untouched for any other
// widget. IcmSubstit and DescBoleta are listed even though they are created elsewhere.
bool TFEntProd::FCampoTotalCabecalho(QWidget* campo, TCampoTotalEntProd& tipo) const
{
    const struct {
        QLineEdit* campo;
        TCampoTotalEntProd tipo;
    } campos[] = {{IcmSubstit, TCampoTotalEntProd::IcmSubstit},
                  {Encargos, TCampoTotalEntProd::Encargos},
                  {IPIEncargos, TCampoTotalEntProd::IpiEncargos},
                  {AliqIcmsEncargos, TCampoTotalEntProd::AliqIcmsEncargos},
                  {EncNaoTribut, TCampoTotalEntProd::EncNaoTribut},
                  {DescPerc, TCampoTotalEntProd::DescPerc},
                  {DescVlrNf, TCampoTotalEntProd::DescVlrNf},
                  {DescBoleta, TCampoTotalEntProd::DescBoleta},
                  {EncForaNf, TCampoTotalEntProd::EncForaNf},
                  {ISS, TCampoTotalEntProd::TotalIss},
                  {IcmsStRepassar, TCampoTotalEntProd::IcmsStRepassar},
                  {IcmsStComplementar, TCampoTotalEntProd::IcmsStComplementar}};
    for (const auto& c : campos)
        if (c.campo == campo) {
            tipo = c.tipo;
            return true;
        }
    return false;
}

// Closed fields pass. Each value is checked against the invoice total, and a refusal returns
// whatever FRecusaFrete returns.
bool TFEntProd::FValidaTotalCabecalho(QLineEdit* campo, TCampoTotalEntProd tipo)
{
    if (!campo->isEnabled())
        return true;
    const QString erro = FConfereTotalCabecalhoEntProd(tipo, ValorTotalCabecalho(campo), ValorTotalCabecalho(TotalNf));
    if (!erro.isEmpty())
        return FRecusaFrete(campo, erro);
    // The value discount and the ICMS-ST total open their check boxes.
    if (tipo == TCampoTotalEntProd::DescVlrNf || tipo == TCampoTotalEntProd::IcmSubstit)
        PHabilitaDescontosCabecalho(true);
    return true;
}

// A box opens only while the operation is an inclusion or alteration whose header isn't stored
// yet, and only when its own rule, driven by the value discount or the ICMS-ST total, allows it.
void TFEntProd::PHabilitaDescontosCabecalho(bool marcaFechadas)
{
    const bool editando =
        (m_modelo.Operacao == TOpcao::Inclusao || m_modelo.Operacao == TOpcao::Alteracao) && !m_modelo.CabecalhoGravado;
    const double st = ValorTotalCabecalho(IcmSubstit);
    const struct {
        QCheckBox* caixa;
        bool aberta;
    } caixas[] = {{DescAbateICMS, FDescAbateIcmsAberto(ValorTotalCabecalho(DescVlrNf))},
                  {DescParteBaseICMSST, FDescBaseIcmsStAberto(st)},
                  {DescParteBaseICMSSTForaNF, FDescBaseIcmsStForaNfAberto(st)}};
    for (const auto& c : caixas) {
        const bool aberta = editando && c.aberta;
        // With marcaFechadas, a box that stays closed during editing is checked again, so a closed
        // box is written as "S".
        if (marcaFechadas && editando && !aberta)
            c.caixa->setChecked(true);
        c.caixa->setEnabled(aberta);
    }
}

// Puts all three boxes back to the checked state they had at creation.
void TFEntProd::PMarcaDescontosCabecalho()
{
    for (QCheckBox* c : {DescAbateICMS, DescParteBaseICMSST, DescParteBaseICMSSTForaNF})
        c->setChecked(true);
}

// Copies the typed totals and the box markers into the header. IcmSubstit and DescBoleta are not
// copied here.
void TFEntProd::PTotaisNoCabecalho(TCabecalhoEntProd& c) const
{
    c.Encargos = ValorTotalCabecalho(Encargos);
    c.IpiEncargos = ValorTotalCabecalho(IPIEncargos);
    c.AliqIcmsEncargos = ValorTotalCabecalho(AliqIcmsEncargos);
    c.EncNaoTribut = ValorTotalCabecalho(EncNaoTribut);
    c.DescPerc = ValorTotalCabecalho(DescPerc);
    c.DescVlrNf = ValorTotalCabecalho(DescVlrNf);
    c.EncForaNf = ValorTotalCabecalho(EncForaNf);
    c.TotalIss = ValorTotalCabecalho(ISS);
    c.IcmsStRepassar = ValorTotalCabecalho(IcmsStRepassar);
    c.IcmsStComplementar = ValorTotalCabecalho(IcmsStComplementar);
    c.DescontoAbateIcms = MarcaTotalCabecalho(DescAbateICMS);
    c.DescBaseIcmsSt = MarcaTotalCabecalho(DescParteBaseICMSST);
    c.DescBaseIcmsStForaNf = MarcaTotalCabecalho(DescParteBaseICMSSTForaNF);
}

// Shows a stored header's totals in two-decimal format. Any marker other than "S" unchecks its
// box.
void TFEntProd::PMostraTotaisCabecalho(const TCabecalhoEntProd& c)
{
    const struct {
        QLineEdit* campo;
        double valor;
    } valores[] = {{Encargos, c.Encargos},
                   {IPIEncargos, c.IpiEncargos},
                   {AliqIcmsEncargos, c.AliqIcmsEncargos},
                   {EncNaoTribut, c.EncNaoTribut},
                   {DescPerc, c.DescPerc},
                   {DescVlrNf, c.DescVlrNf},
                   {EncForaNf, c.EncForaNf},
                   {ISS, c.TotalIss},
                   {IcmsStRepassar, c.IcmsStRepassar},
                   {IcmsStComplementar, c.IcmsStComplementar}};
    for (const auto& v : valores)
        v.campo->setText(TextoTotalCabecalho(v.valor));
    const struct {
        QCheckBox* caixa;
        // Refers to the header's strings, which stay alive for the whole loop because c does.
        const QString& marca;
    } caixas[] = {{DescAbateICMS, c.DescontoAbateIcms},
                  {DescParteBaseICMSST, c.DescBaseIcmsSt},
                  {DescParteBaseICMSSTForaNF, c.DescBaseIcmsStForaNf}};
    for (const auto& k : caixas)
        k.caixa->setChecked(k.marca == QLatin1String("S"));
}
