// The items tab as it is shown: the ICMS-ST difference row only for an
// invoice with ST, and the cost price of a sale return, proposed from the
// cost the returned sale left in the stock ledger.
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/TotaisCabecalhoEntProd.h"

#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/ui/AtribuiDeclarados.h"
#include "purchases/entry/DevolucaoEntProd.h"
#include "purchases/entry/FormularioDeclarado.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {

double ValorTexto(const QLineEdit* e) { return FValorDigitadoEntProd(e->text()); }

void HabilitaComRotulo(QWidget* pagina, QWidget* campo, bool habilita)
{
    campo->setEnabled(habilita);
    if (auto* f = qobject_cast<QFormLayout*>(pagina->layout()))
        if (QWidget* rotulo = f->labelForField(campo))
            rotulo->setEnabled(habilita);
}

const TItemInserido kPrecoCustoEntProd[] = {
    {TDefCampo(QStringLiteral("Pr. Custo"), QStringLiteral("PrecoCusto")), "AcrescimoCusto"},
};

} // namespace

void TFEntProd::PCriaPrecoCusto()
{
    // "Pr. Custo", under the cost increase; reached with the mouse, so the
    // Enter order of the item stays the same.
    auto* f = qobject_cast<QFormLayout*>(TabItens->layout());
    if (!f || !AcrescimoCusto)
        return;
    ATRIBUI_DECLARADOS(FInsereNoFormulario(f, TabItens, kPrecoCustoEntProd), PrecoCusto);
    PrecoCusto->setFocusPolicy(Qt::ClickFocus);
    HabilitaComRotulo(TabItens, PrecoCusto, false);
}

bool TFEntProd::FEntradaDevolucaoVenda() const
{
    if (!NFOrigem->text().trimmed().isEmpty())
        return true;
    const QString codOper = CodOper->text().trimmed();
    if (codOper.isEmpty() ||
        TConsultasEntProd(Conexao()).Operacao(codOper.rightJustified(3, QLatin1Char('0')), "DEVVENDA") !=
            QLatin1String("S"))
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
    if (!m_modelo.CabecalhoGravado && !m_modelo.Carregada)
        return;
    if (!FEntradaDevolucaoVenda())
        return;
    // A return keeps the cost it is given, unless the operation keeps the product's own.
    const QString gravaCusto = TConsultasEntProd(Conexao()).ParaFat("GRAVACUSTO");
    const QString codOper = CodOper->text().trimmed();
    HabilitaComRotulo(TabItens, PrecoCusto, codOper.isEmpty() || !gravaCusto.contains(codOper));
}

void TFEntProd::PPropoeCustoDevolucao(const QString& codProd)
{
    if (!PrecoCusto || !PrecoCusto->isEnabled() || NFOrigem->text().trimmed().isEmpty())
        return;
    const QString cliente = TDevolucaoEntProd(Conexao()).FClienteDoFornecedor(CodFornec->text());
    // The cost the sale moved the product out at.
    const QVariant custo = TConsultasEntProd(Conexao()).CustoDaNotaSaida(LoginContext().CodEmpresa, cliente,
                                                                         NFOrigem->text().trimmed(), codProd);
    if (custo.isValid() && !custo.isNull())
        PrecoCusto->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(custo.toDouble(), 'f', 2));
}
