// The items tab as it is shown: the ICMS-ST difference row only for an
// invoice with ST, and the cost price of a sale return, proposed from the
// cost the returned sale left in the stock ledger.
#include "purchases/entry/FEntProd.h"

#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "purchases/entry/DevolucaoEntProd.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {

double ValorTexto(const QLineEdit* e)
{
    QString t = e->text().trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

void HabilitaComRotulo(QWidget* pagina, QWidget* campo, bool habilita)
{
    campo->setEnabled(habilita);
    if (auto* f = qobject_cast<QFormLayout*>(pagina->layout()))
        if (QWidget* rotulo = f->labelForField(campo))
            rotulo->setEnabled(habilita);
}

} // namespace

void TFEntProd::PCriaPrecoCusto()
{
    // "Pr. Custo", under the cost increase; reached with the mouse, so the
    // Enter order of the item stays the same.
    auto* f = qobject_cast<QFormLayout*>(TabItens->layout());
    if (!f || !AcrescimoCusto)
        return;
    int linha = -1;
    QFormLayout::ItemRole papel;
    f->getWidgetPosition(AcrescimoCusto, &linha, &papel);
    PrecoCusto = new QLineEdit(TabItens);
    PrecoCusto->setObjectName(QStringLiteral("PrecoCusto"));
    PrecoCusto->setFocusPolicy(Qt::ClickFocus);
    f->insertRow(linha + 1, QStringLiteral("Pr. Custo"), PrecoCusto);
    HabilitaComRotulo(TabItens, PrecoCusto, false);
}

bool TFEntProd::FEntradaDevolucaoVenda() const
{
    if (!NFOrigem->text().trimmed().isEmpty())
        return true;
    const QString codOper = CodOper->text().trimmed();
    if (codOper.isEmpty() ||
        FPrimeiroTexto(Conexao(), QStringLiteral("select DEVVENDA from CDOPERC where CODOPER = :P1"),
                       {codOper.rightJustified(3, QLatin1Char('0'))})
                .trimmed() != QLatin1String("S"))
        return false;
    return !TDevolucaoEntProd(Conexao()).FClienteDoFornecedor(CodFornec->text()).isEmpty();
}

void TFEntProd::FichaItensShow()
{
    // The ST row of the closing figures only for an invoice with ST.
    const bool comSt = ValorTexto(IcmSubstit) > 0;
    for (QGridLayout* g : TabItens->findChildren<QGridLayout*>()) {
        const int indice = g->indexOf(TotalSubstItens);
        if (indice < 0)
            continue;
        int linha, coluna, linhas, colunas;
        g->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
        for (int c = 0; c < g->columnCount(); ++c)
            if (QLayoutItem* item = g->itemAtPosition(linha, c); item && item->widget())
                item->widget()->setVisible(comSt);
    }
    if (!PrecoCusto)
        return;
    HabilitaComRotulo(TabItens, PrecoCusto, false);
    if (!m_cabecalhoGravado && !m_carregada)
        return;
    if (!FEntradaDevolucaoVenda())
        return;
    // A return keeps the cost it is given, unless the operation keeps the product's own.
    const QString gravaCusto = FPrimeiroTexto(Conexao(), QStringLiteral("select first 1 GRAVACUSTO from PARAFAT")).trimmed();
    const QString codOper = CodOper->text().trimmed();
    HabilitaComRotulo(TabItens, PrecoCusto, codOper.isEmpty() || !gravaCusto.contains(codOper));
}

void TFEntProd::PPropoeCustoDevolucao(const QString& codProd)
{
    if (!PrecoCusto || !PrecoCusto->isEnabled() || NFOrigem->text().trimmed().isEmpty())
        return;
    const QString cliente = TDevolucaoEntProd(Conexao()).FClienteDoFornecedor(CodFornec->text());
    // The cost the sale moved the product out at: its ledger row is keyed by
    // the invoiced order (type as movement, code as document).
    const QVariant custo = FPrimeiroValor(
        Conexao(),
        QStringLiteral("select first 1 m.PRECOCUSTO from NFSAIDC n join MVGERAL m on m.CODEMPRESA = n.CODEMPRESA and "
                       "m.TIPOAGENTE = 'C' and m.CODIGOAGENTE = n.CODCLIENTE and m.DOCUMENTO = n.CODPEDIDO and "
                       "m.TIPOMOV = n.TIPOPEDIDO where n.CODEMPRESA = :P1 and n.CODCLIENTE = :P2 and n.NUMNF = :P3 and "
                       "(n.TIPOPEDIDO > '50' or coalesce(n.TIPOPEDIDO, '') = '') and m.CODPROD = :P4"),
        {LoginContext().CodEmpresa, cliente, NFOrigem->text().trimmed(), codProd});
    if (custo.isValid() && !custo.isNull())
        PrecoCusto->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(custo.toDouble(), 'f', 2));
}
