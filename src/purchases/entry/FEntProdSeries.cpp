// Serial numbers of the purchase entry's items: the two serial buttons of
// the item tab, the quantity rule and the item check, and what the item
// save, the item deletion and the invoice deletion do with the serials.
#include "purchases/entry/FEntProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "purchases/dialogs/ContSer.h"
#include "purchases/dialogs/TrocaSerEntProd.h"
#include "purchases/entry/SeriesEntProd.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

// A parse failure in FTextoParaValor is read as 0, so empty or malformed text counts as zero.
double NumeroCampo(const QLineEdit* e)
{
    try {
        return FTextoParaValor(e->text().trimmed());
    } catch (const std::exception&) {
        return 0;
    }
}

// The item being typed as the serial dialogs see it.
class TTelaSeriesEntProd : public IEntProdTela
{
public:
    // Holds references to the form and the header, so an instance must not outlive either. It is
    // created on the stack for the length of a dialog.
    TTelaSeriesEntProd(TFEntProd& tela, const TCabecalhoEntProd& cab) : m_tela(tela), m_cab(cab) {}
    double TotalNf() const override { return m_cab.TotalNf; }
    double DescBoleta() const override { return m_cab.DescBoleta; }
    QString DtEmissao() const override { return m_cab.DtEmissao.toString(QStringLiteral("dd/MM/yyyy")); }
    QString DtEntrada() const override { return m_cab.DtEntrada.toString(QStringLiteral("dd/MM/yyyy")); }
    // Left-pads with zeros to six characters, for example "123" becomes "000123". Longer codes are
    // kept whole.
    QString CodFornec() const override { return m_cab.CodFornec.trimmed().rightJustified(6, QLatin1Char('0')); }
    QString NumeroNf() const override { return m_cab.NumeroNf; }
    QString NumOrd() const override { return m_cab.NumOrd; }
    // Returns an empty string, and the three no-op overrides of this class do nothing for these
    // dialogs.
    QString GerarPagarDtEntrada() const override { return {}; }
    void PCamposLimpa(const QString&) override {}
    void Show() override {}
    QString CodProd() const override
    {
        // Padded the same way as the supplier code.
        return m_tela.CodProd->text().trimmed().rightJustified(6, QLatin1Char('0'));
    }
    QString MostraProduto() const override { return m_tela.DescProd->text(); }
    double PrecoNf() const override { return NumeroCampo(m_tela.PrecoNf); }
    double Quantidade() const override { return NumeroCampo(m_tela.Quantidade); }
    void SetQuantidade(double q) override
    {
        // A whole quantity is shown without decimals and any other with four. For example, 3 gives
        // "3" and 2.5 gives "2,5000".
        const bool inteira = q == static_cast<double>(static_cast<long long>(q));
        m_tela.Quantidade->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(q, 'f', inteira ? 0 : 4));
    }
    QString NomeFornecedor() const override { return m_tela.NomeFornec->text(); }
    void PAposParcelasFrete(bool) override {}

private:
    TFEntProd& m_tela;
    const TCabecalhoEntProd& m_cab;
};

} // namespace

// Both buttons start closed, and PHabilitaSeries opens them. setAutoDefault(false) keeps Enter
// from pressing them.
void TFEntProd::PCriaBotoesSeries(QFormLayout* layout)
{
    auto* linha = new QHBoxLayout;
    BtSerie = new QPushButton(QStringLiteral("Sé&rie"), TabItens);
    BtSerie->setObjectName(QStringLiteral("BtSerie"));
    BtTrocaSer = new QPushButton(QStringLiteral("&Troca Série"), TabItens);
    BtTrocaSer->setObjectName(QStringLiteral("BtTrocaSer"));
    for (QPushButton* b : {BtSerie, BtTrocaSer}) {
        b->setAutoDefault(false);
        b->setEnabled(false);
        linha->addWidget(b);
    }
    layout->addRow(linha);
    connect(BtSerie, &QPushButton::clicked, this, [this] { BtSerieClick(); });
    connect(BtTrocaSer, &QPushButton::clicked, this, [this] { BtTrocaSerClick(); });
}

void TFEntProd::PHabilitaSeries()
{
    // The buttons open only when FExigeSeries holds for the product and the header's operation.
    const bool exige = TSeriesEntProd(Conexao()).FExigeSeries(CodProd->text(), m_modelo.Cab.CodOper);
    BtSerie->setEnabled(exige);
    BtTrocaSer->setEnabled(exige);
}

// Drops the serials typed so far and frees the product field that BtSerieClick locked.
void TFEntProd::PLimpaSeries()
{
    m_estado.kbmContSer.clear();
    BtSerie->setEnabled(false);
    BtTrocaSer->setEnabled(false);
    CodProd->setEnabled(true);
}

// Checks the quantity against the serials typed for the product, and on failure shows the message
// and keeps focus in the field.
bool TFEntProd::QuantidadeExit()
{
    const QString erro = TSeriesEntProd::FConfereQuantidadeMinima(m_estado.kbmContSer, CodProd->text(),
                                                                  NumeroCampo(Quantidade));
    if (erro.isEmpty())
        return true;
    MsgInformacao(erro);
    Quantidade->setFocus();
    return false;
}

// The quantity must pass before the dialog opens. Afterwards the product field is locked, so the
// serials stay tied to this product.
void TFEntProd::BtSerieClick()
{
    if (!QuantidadeExit())
        return;
    TTelaSeriesEntProd tela(*this, m_modelo.Cab);
    TFContSer::FMostra(tela, m_estado, Conexao());
    CodProd->setEnabled(false);
    // Pops one level of the application's override cursor.
    QApplication::restoreOverrideCursor();
    if (BtOkItens->isEnabled())
        BtOkItens->setFocus();
}

void TFEntProd::BtTrocaSerClick()
{
    TTelaSeriesEntProd tela(*this, m_modelo.Cab);
    TFTrocaSerieEntProd::FMostra(tela, m_estado, Conexao());
}

// Used at item save. After the quantity check, serials are compared with the invoice, the product
// and the quantity only when the product requires them.
bool TFEntProd::FInformaSeries()
{
    if (!QuantidadeExit())
        return false;
    TSeriesEntProd series(Conexao());
    if (!series.FExigeSeries(CodProd->text(), m_modelo.Cab.CodOper))
        return true;
    const QString erro = series.FConfereSeries(m_estado.kbmContSer, m_modelo.Cab.CodEmpresa, m_modelo.Cab.NumeroNf, CodProd->text(),
                                               NumeroCampo(Quantidade));
    if (erro.isEmpty())
        return true;
    MsgInformacao(erro);
    return false;
}

// Refuses deleting the invoice while any of its entry ("E") serials has been moved, using the same
// trimmed, upper-cased number as PExcluiSeriesNota.
bool TFEntProd::FNotaSemSeriesMovimentadas()
{
    const QString erro = TSeriesEntProd(Conexao()).FVerificaSeriesMovimentadas(
        QStringLiteral("E"), LoginContext().CodEmpresa, CodFornec->text(), NumeroNf->text().trimmed().toUpper(),
        QString());
    if (erro.isEmpty())
        return true;
    MsgAviso(erro);
    return false;
}

// Deletes the invoice's serials by company, supplier and upper-cased number.
void TFEntProd::PExcluiSeriesNota()
{
    TSeriesEntProd(Conexao()).PExcluiSeriesNota(LoginContext().CodEmpresa, CodFornec->text(),
                                                NumeroNf->text().trimmed().toUpper(), QString());
}
