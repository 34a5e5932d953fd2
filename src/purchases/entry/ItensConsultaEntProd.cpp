// Items consultation of the purchase entry: the stored items of the invoice
// on show, browsed one product at a time with Anterior/Próximo.
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/ItemGravadoEntProd.h"
#include "purchases/entry/LotesEntProd.h"

#include "core/Acessos.h"
#include "core/ui/AcessosTela.h"
#include "core/LoginContext.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Formats in the Brazilian locale with two decimals by default, so 1234.5 becomes "1.234,50".
QString TextoItemConsulta(double v, int casas = 2) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas); }

} // namespace

// Once the header is saved, the key comes from the model. Before that, it comes from the login
// company and the typed supplier and number, with the number upper-cased.
void TFEntProd::PChaveNota(QString& empresa, QString& fornec, QString& numero) const
{
    if (m_modelo.CabecalhoGravado) {
        empresa = m_modelo.Cab.CodEmpresa;
        fornec = m_modelo.Cab.CodFornec;
        numero = m_modelo.Cab.NumeroNf;
        return;
    }
    empresa = LoginContext().CodEmpresa;
    fornec = CodFornec->text().trimmed();
    numero = NumeroNf->text().trimmed().toUpper();
}

// Loads the invoice's product codes in query order and positions on codProd, or on the first item
// when codProd is not among them. Returns true only when the consultation opened. When there are
// no items it returns false, even in the branch that starts an inclusion.
bool TFEntProd::PConsultaItens(const QString& codProd)
{
    QString empresa, fornec, numero;
    PChaveNota(empresa, fornec, numero);
    // The list and position are cleared first, so an empty result leaves no stale item for
    // PMostraItem.
    m_itensNavegacao.clear();
    m_posItem = -1;
    TQueryBdeDbExpress q(Conexao());
    TConsultasEntProd(Conexao()).AbreProdutosDaNota(q, empresa, numero, fornec);
    for (; !q.Eof(); q.Next())
        m_itensNavegacao << q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
    if (m_itensNavegacao.isEmpty()) {
        // A consulted invoice without items only says so; a header being
        // entered goes on including.
        if (!m_modelo.CabecalhoGravado) {
            MsgAviso(QStringLiteral("Não existem itens cadastrados."));
            // m_trocandoAba is true only for the duration of each programmatic setCurrentIndex in
            // this class.
            m_trocandoAba = true;
            PageControl->setCurrentIndex(0);
            m_trocandoAba = false;
            return false;
        }
        BtIncItensClick();
        return false;
    }
    // indexOf gives -1 for an absent or empty code, and max clamps it to 0. With {"A","B","C"},
    // "B" gives 1 and "" gives 0.
    m_posItem = std::max(0, static_cast<int>(m_itensNavegacao.indexOf(codProd)));
    m_modelo.OperacaoItens.Inicia(TOpcao::Consulta);
    PHabilitaOpcao();
    m_trocandoAba = true;
    PageControl->setCurrentIndex(1);
    m_trocandoAba = false;
    PMostraItem();
    StatusBar->setText(QStringLiteral("Consulta de Itens"));
    // The next item starts with Inclusão (or Enter on it).
    if (BtIncItens->isEnabled())
        BtIncItens->setFocus();
    else if (BtProximoItens->isEnabled())
        BtProximoItens->setFocus();
    return true;
}

void TFEntProd::PMostraItem()
{
    // The position is -1 after every clear, and this guard makes the call do nothing then.
    if (m_posItem < 0 || m_posItem >= m_itensNavegacao.size())
        return;
    QString empresa, fornec, numero;
    PChaveNota(empresa, fornec, numero);
    const QString produto = m_itensNavegacao[m_posItem];
    TItemGravadoEntProd i;
    // If the product no longer has rows, the fields keep what they showed before.
    if (!FLeItemGravadoEntProd(Conexao(), empresa, fornec, numero, produto, i))
        return;
    auto texto = [](double v) { return TextoItemConsulta(v); };
    CodProd->setText(produto);
    DescProd->setText(i.Descricao);
    PMostraDescricao2(i.Descricao2);
    PMostraProdutoDoItem(produto);
    for (const auto& [campo, valor] : {std::pair{PrecoNf, i.PrecoNf}, {DescVlr, i.DescVlr}, {AliqIpi, i.AliqIpi},
                                       {AliqIcm, i.AliqIcm}, {BaseIcm, i.BaseIcm}})
        campo->setText(texto(valor));
    TipoFisc->setText(i.TipoFisc);
    CT->setText(i.CodTribut);
    CFOP->setText(i.Cfop);
    ConsValorItem->setChecked(i.ConsValorItem);
    // A zero surcharge or typed cost is shown empty rather than as "0,00".
    AcrescimoCusto->setText(i.AcrescimoCusto != 0 ? texto(i.AcrescimoCusto) : QString());
    PrecoCusto->setText(i.PrecoCustoDigitado != 0 ? texto(i.PrecoCustoDigitado) : QString());
    Substrib->setChecked(i.Substrib);
    for (const auto& [campo, valor] : {std::pair{LucroST, i.LucroSt}, {BaseSt, i.BaseSt}, {AliqsT, i.AliqSt}})
        campo->setText(texto(valor));
    // The quantity is the only field shown with three decimals.
    Quantidade->setText(TextoItemConsulta(i.Quantidade, 3));
    ValorST->setText(texto(i.ValorSt));
    PrecoTotal->setText(texto(i.PrecoTotal));
    ValorIpi->setText(texto(i.ValorIpi));
}

// Moves the shown item by passo, wrapping with a beep. With three items at position 2 and passo 1,
// pos becomes 3 and wraps to 0. From position 0 with passo -1, it wraps to 2.
void TFEntProd::PNavegaItens(int passo)
{
    if (m_modelo.OperacaoItens != TOpcao::Consulta) {
        // From the inclusion with no item typed: the consultation starts on
        // the first (or last) item.
        if (!CodProd->text().trimmed().isEmpty() || !PConsultaItens(QString()))
            return;
        // PConsultaItens("") has already positioned on the first item, so only a backward step
        // needs to move to the last one.
        if (passo < 0) {
            m_posItem = static_cast<int>(m_itensNavegacao.size()) - 1;
            PMostraItem();
        }
        return;
    }
    if (m_itensNavegacao.isEmpty())
        return;
    const int n = static_cast<int>(m_itensNavegacao.size());
    int pos = m_posItem + passo;
    if (pos >= n || pos < 0) {
        QApplication::beep();
        pos = pos >= n ? 0 : n - 1;
    }
    m_posItem = pos;
    PMostraItem();
}

// Only a saved header accepts items. The navigation list is cleared, so PMostraItem shows nothing
// until a consultation reloads it.
void TFEntProd::BtIncItensClick()
{
    if (!m_modelo.CabecalhoGravado)
        return;
    m_modelo.OperacaoItens.Inicia(TOpcao::Inclusao);
    m_itensNavegacao.clear();
    m_posItem = -1;
    PHabilitaOpcao();
    m_trocandoAba = true;
    PageControl->setCurrentIndex(1);
    m_trocandoAba = false;
    PLimpaItem();
    StatusBar->setText(QStringLiteral("Inclusão de Itens"));
    CodProd->setFocus();
}

void TFEntProd::BtAltItensClick()
{
    if (!m_modelo.CabecalhoGravado)
        return;
    // An item of the consultation is altered as it stands; with none on show
    // (the next item not typed yet) the user types the product to alter.
    const bool itemNaTela = m_modelo.OperacaoItens == TOpcao::Consulta && !CodProd->text().trimmed().isEmpty();
    // Two states are accepted: a consultation with a product shown, or an inclusion with no
    // product typed. Any other state returns without a message.
    if (!itemNaTela && !(m_modelo.OperacaoItens == TOpcao::Inclusao && CodProd->text().trimmed().isEmpty()))
        return;
    // The consignment check comes before any change of operation or fields.
    if (m_modelo.UsaConsignacao(Conexao(), CodOper->text())) {
        MsgAviso(TModeloEntProd::MensagemConsignacaoNaoAltera());
        return;
    }
    if (!itemNaTela) {
        QString empresa, fornec, numero;
        PChaveNota(empresa, fornec, numero);
        TQueryBdeDbExpress q(Conexao());
        TConsultasEntProd(Conexao()).AbreProdutosDaNota(q, empresa, numero, fornec);
        // An Eof right after opening means the invoice has no items.
        if (q.Eof()) {
            MsgAviso(QStringLiteral("Não existem itens cadastrados."));
            return;
        }
        m_modelo.OperacaoItens.Inicia(TOpcao::Alteracao);
        m_itensNavegacao.clear();
        m_posItem = -1;
        PHabilitaOpcao();
        PLimpaItem();
        // Every line edit of the items tab except the product code is disabled, so only the
        // product to alter can be typed.
        for (QLineEdit* e : TabItens->findChildren<QLineEdit*>())
            if (e != CodProd)
                e->setEnabled(false);
        CodProd->setEnabled(true);
        StatusBar->setText(QStringLiteral("Alteração de Itens"));
        CodProd->setFocus();
        return;
    }
    m_modelo.OperacaoItens.Inicia(TOpcao::Alteracao);
    PPreparaAlteracaoItem();
}

// Resets the ST values outside the invoice, locks the product code, shows the stored item, then
// decides whether the quantity may be edited and where focus goes.
void TFEntProd::PPreparaAlteracaoItem()
{
    m_stForaNf = TValoresStForaNf();
    m_stForaNfDigitado = false;
    PHabilitaOpcao();
    CodProd->setEnabled(false);
    PHabilitaCamposST();
    PMostraItem();
    StatusBar->setText(QStringLiteral("Alteração de Itens"));
    // The quantity stays as saved when the order's quantities may not be
    // changed on the invoice, or when a sale already took from the item's lots.
    const TConsultasEntProd consultas(Conexao());
    // Without an order number the quantity is always open. With one, it is open only if
    // BLOQUEIAALTERACAOQTITEMNF is not "S" and IMPORTAROC is not "C".
    bool quantidadeAberta = m_modelo.Cab.NumeroOc.trimmed().isEmpty() ||
                            (consultas.ParaFat("BLOQUEIAALTERACAOQTITEMNF") != QLatin1String("S") &&
                             consultas.ParaFat("IMPORTAROC") != QLatin1String("C"));
    const QString codProd = CodProd->text().trimmed();
    const TLotesEntProd lotes(Conexao());
    // This check also runs without an order. For a lot-controlled product whose lots were already
    // taken, it closes the quantity and the lot button.
    if (lotes.FControlaLote(codProd) &&
        lotes.FExisteLoteBaixado(m_modelo.Cab.CodEmpresa, m_modelo.Cab.CodFornec, codProd, m_modelo.Cab.NumeroNf)) {
        quantidadeAberta = false;
        btLote->setEnabled(false);
    }
    Quantidade->setEnabled(quantidadeAberta);
    // Focus goes to the first editable value, with its text selected for overtyping.
    QLineEdit* const foco = quantidadeAberta ? Quantidade : PrecoNf;
    foco->setFocus();
    foco->selectAll();
}

// Accepts the typed code only if it exactly matches a product on the invoice. On success, the
// whole list and the code's position become the navigation state, so Anterior/Próximo continue
// from it.
bool TFEntProd::FAlteraProdutoDigitado(const QString& codProd)
{
    QString empresa, fornec, numero;
    PChaveNota(empresa, fornec, numero);
    TQueryBdeDbExpress q(Conexao());
    TConsultasEntProd(Conexao()).AbreProdutosDaNota(q, empresa, numero, fornec);
    QStringList produtos;
    for (; !q.Eof(); q.Next())
        produtos << q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
    if (!produtos.contains(codProd)) {
        MsgAviso(QStringLiteral("Produto não cadastrado para este cabeçalho."));
        CodProd->clear();
        DescProd->clear();
        PMostraDescricao2(QString());
        CodProd->setFocus();
        return false;
    }
    m_itensNavegacao = produtos;
    m_posItem = static_cast<int>(produtos.indexOf(codProd));
    PPreparaAlteracaoItem();
    return true;
}

void TFEntProd::PHabilitaItensNavegacao()
{
    const bool consulta = m_modelo.OperacaoItens == TOpcao::Consulta;
    const bool inclusao = m_modelo.CabecalhoGravado && m_modelo.OperacaoItens == TOpcao::Inclusao;
    // In the consultation of a saved header new items may be included again;
    // a consulted invoice is only browsed.
    BtIncItens->setEnabled(consulta && m_modelo.CabecalhoGravado);
    // While nothing is typed for a new item, Alteração asks for the product.
    BtAltItens->setEnabled(m_modelo.CabecalhoGravado &&
                           (consulta || (inclusao && CodProd->text().trimmed().isEmpty())));
    BtAnteriorItens->setEnabled(consulta || inclusao);
    BtProximoItens->setEnabled(consulta || inclusao);
    // Exclusão depends only on the header being saved, whatever the item operation.
    BtExcItens->setEnabled(m_modelo.CabecalhoGravado);
    // Permission level "1" disables Alteração in every operation. The next test also disables
    // Inclusão, but only during a consultation.
    if (NivelPermissaoForm(this) == QLatin1String("1"))
        BtAltItens->setEnabled(false);
    if (consulta && NivelPermissaoForm(this) == QLatin1String("1")) {
        BtIncItens->setEnabled(false);
        BtAltItens->setEnabled(false);
    }
}
