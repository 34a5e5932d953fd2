// The entry unit of the purchase entry's item: a unit other than the
// product's asks how it converts to the product's unit, and the item keeps
// that factor until it is saved.
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/FEntProd.h"

#include "core/ui/CadastroPadrao.h"

#include "core/GravadorRegistro.h"
#include "purchases/dialogs/FatorConversao.h"
#include "purchases/entry/LotesEntProd.h"
#include "purchases/entry/SeriesEntProd.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

// Trims and upper-cases the kept letter: " m " gives Multiplica, "D" gives Divide, and anything
// else, blank included, gives Nenhuma.
TFatorConversao::TOperacao FTipoOperacaoFator(const QString& letra)
{
    const QString l = letra.trimmed().toUpper();
    return l == QLatin1String("M") ? TFatorConversao::Multiplica
           : l == QLatin1String("D") ? TFatorConversao::Divide
                                     : TFatorConversao::Nenhuma;
}

// Inverse of FTipoOperacaoFator: Nenhuma becomes an empty string, which reads back as Nenhuma, so
// the kept letter survives a round trip through the dialog.
QString FLetraOperacaoFator(TFatorConversao::TOperacao tipo)
{
    return tipo == TFatorConversao::Multiplica ? QStringLiteral("M")
           : tipo == TFatorConversao::Divide   ? QStringLiteral("D")
                                               : QString();
}

} // namespace

void TFEntProd::PCriaUnidadeEntrada(QFormLayout* layout)
{
    UnidEnt = new QLineEdit(TabItens);
    UnidEnt->setObjectName(QStringLiteral("UnidEnt"));
    UnidEnt->setMaxLength(5);
    layout->addRow(QStringLiteral("Unid. Entrada"), UnidEnt);
    TCadastroPadrao::ForcaMaiusculas(UnidEnt);
}

void TFEntProd::PHabilitaUnidadeEntrada()
{
    // Padded to six digits so "42" and "000042" compare equal with m_produtoUnidade, the product
    // whose unit is on screen.
    const QString prod = CodProd->text().trimmed().rightJustified(6, QLatin1Char('0'));
    // A product checked again (the item's Ok) keeps the unit and factor typed.
    if (prod != m_produtoUnidade) {
        // A new product drops the previous factor and operation, so no factor follows the item
        // onto another product.
        m_produtoUnidade = prod;
        m_fatorItem = 0;
        m_operacaoFatorItem.clear();
        UnidEnt->setText(TConsultasEntProd(Conexao()).UnidadeProduto(prod, false));
    }
    // Serial and lot products are entered in their own unit.
    const bool controlado = TSeriesEntProd(Conexao()).FControlaSerie(prod) && TSeriesEntProd(Conexao()).FParametroControlaSerie();
    // Editable only while an item is being included, and never for a product under serial control
    // (flag and parameter both set) or under lot control.
    UnidEnt->setEnabled(m_modelo.OperacaoItens == TOpcao::Inclusao && !controlado &&
                        !TLotesEntProd(Conexao()).FControlaLote(prod));
}

// With daGravacao set and a factor already held, the dialog is skipped; otherwise any unit other
// than the product's goes through it.
bool TFEntProd::UnidEntExit2(bool daGravacao)
{
    if (!UnidEnt->isEnabled())
        return true;
    const QString prod = CodProd->text().trimmed().rightJustified(6, QLatin1Char('0'));
    const QString doProduto = TConsultasEntProd(Conexao()).UnidadeProduto(prod, false);
    const QString digitada = UnidEnt->text().trimmed().toUpper();
    if (digitada == doProduto) {
        m_fatorItem = 0;
        m_operacaoFatorItem.clear();
        return true;
    }
    if (!daGravacao || m_fatorItem == 0) {
        // Opened with the factor and operation already held, so reopening shows what was typed;
        // the output unit comes from UnidadeProduto with true.
        TFatorConversao r;
        r.UnidadeEntrada = digitada;
        r.UnidadeSaida = TConsultasEntProd(Conexao()).UnidadeProduto(prod, true);
        r.Fator = m_fatorItem;
        r.Operacao = FTipoOperacaoFator(m_operacaoFatorItem);
        r = TselFatorConversao::FInformaFator(r);
        UnidEnt->setText(r.UnidadeEntrada);
        m_fatorItem = r.Fator;
        m_operacaoFatorItem = FLetraOperacaoFator(r.Operacao);
    }
    // A zero factor restores the product's unit, puts the focus back on the field and refuses the
    // exit.
    if (m_fatorItem != 0)
        return true;
    UnidEnt->setText(doProduto);
    UnidEnt->setFocus();
    return false;
}

void TFEntProd::PCompletaUnidadeItem(TItemEntProd& item) const
{
    // Without a factor the item's unit, factor and operation are left as they came.
    if (m_fatorItem == 0)
        return;
    item.UnidadeEnt = UnidEnt->text().trimmed().toUpper();
    item.FatorConversao = m_fatorItem;
    item.FatConvOperacao = m_operacaoFatorItem;
}
