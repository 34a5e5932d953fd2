// "Depósito em Conta": part of the sale paid by a deposit into one of the
// store's bank accounts. The page records bank, agency, account, document,
// amount and history; the closing writes its MOVIBAN row.
#include "sales/closing/FPDVEnc.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "sales/closing/DadosFechamentoDeposito.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/VendaPdv.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
// The text each history starts from. MontaDeposito, BtDepositoClick and PLimpaDeposito all set it
// again, so a history typed for an earlier deposit never carries over to the next one.
const QString kHistoricoDeposito = QStringLiteral("REF. PAGAMENTO VIA BANCO ");
} // namespace

namespace {
// The page in the order its controls are made: each code, then the list
// beside it that a choice copies into the code.
const TItemPagina kPaginaDeposito[] = {
    {TDefCampo(QStringLiteral("Banco"), QStringLiteral("CodBancoDep")).Tamanho(4), {0, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraBancoDep"), {}, {}), {0, 2}},
    {TDefCampo(QStringLiteral("Agência"), QStringLiteral("CodAgenDep")).Tamanho(5), {1, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraAgenciaDep"), {}, {}), {1, 2}},
    {TDefCampo(QStringLiteral("Conta"), QStringLiteral("ContaDep")).Tamanho(15), {2, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraContaDep"), {}, {}), {2, 2}},
    {TDefCampo(QStringLiteral("Nº Documento"), QStringLiteral("NumDoc")).Tamanho(10), {3, 0}},
    {TDefCampo(QStringLiteral("Histórico"), QStringLiteral("Historico")).Tamanho(60), {4, 0}},
    {TDefCampo(QStringLiteral("Valor"), QStringLiteral("ValorDeposito")).Numerico(2).Zerado(), {5, 0}},
    {TDefRotulo(QStringLiteral("LbAvisoHistoricoDep"),
                QStringLiteral("Atenção: Ao encerrar o faturamento, o histórico será gravado com o nº do PDV.")),
     {6, 0, 1, 3}},
    {TDefRotulo(QStringLiteral("LbAvisoAcrescimoDep"),
                QStringLiteral("Caso a venda tenha acréscimo, favor informá-lo antes de gerar o depósito.")),
     {7, 0, 1, 3}},
    {TDefBotao(QStringLiteral("OK"), QStringLiteral("BtOkDeposito")), {8, 1}},
    {TDefBotao(QStringLiteral("Cancelar"), QStringLiteral("BtCancelarDeposito")), {8, 2}},
};
} // namespace

void TFPDVEnc::MontaDeposito()
{
    // The member names follow kPaginaDeposito item by item, so an item added to or moved in the
    // table needs the same change in this list.
    ATRIBUI_DECLARADOS(TDeclaraPagina(TabDeposito).Declara(kPaginaDeposito), CodBancoDep, MostraBancoDep, CodAgenDep,
                      MostraAgenciaDep, ContaDep, MostraContaDep, NumDoc, Historico, ValorDeposito,
                      BtOkDeposito, BtCancelarDeposito);
    Historico->setText(kHistoricoDeposito);

    // Choosing in a list copies its key into the code field.
    auto escolhe = [this](QComboBox* c, QLineEdit* codigo, QWidget* proximo) {
        // QComboBox::activated fires only when the user picks an item. The setCurrentIndex calls
        // in FCodigoDepositoExit2 therefore never copy a key back into the code field.
        connect(c, &QComboBox::activated, this, [c, codigo, proximo] {
            // currentData is the code that PreencheLista stored as the item's data, already at
            // full width, so the lookup done on leaving the field finds it unchanged.
            codigo->setText(c->currentData().toString());
            proximo->setFocus();
        });
    };
    // The three lists form a chain: bank leads to agency, agency to account, and account to the
    // document number.
    escolhe(MostraBancoDep, CodBancoDep, CodAgenDep);
    escolhe(MostraAgenciaDep, CodAgenDep, ContaDep);
    escolhe(MostraContaDep, ContaDep, NumDoc);
    // A new bank or agency drops the lists filtered by the old one.
    connect(CodBancoDep, &QLineEdit::textEdited, this, [this] {
        // Both lists are emptied because the Exit2 handlers fill the next list only while it has
        // no items. Without this, the agencies and accounts of the previous bank would stay on
        // offer.
        MostraAgenciaDep->clear();
        MostraContaDep->clear();
    });
    // A new agency keeps the bank's agency list and drops only the accounts that were filtered by
    // the old agency.
    connect(CodAgenDep, &QLineEdit::textEdited, this, [this] { MostraContaDep->clear(); });
}

// Each item holds its code as data, so findData(code) can select it later.
void TFPDVEnc::PreencheLista(QComboBox* lista, const QList<QPair<QString, QString>>& opcoes)
{
    lista->clear();
    for (const auto& [codigo, texto] : opcoes)
        lista->addItem(texto, codigo);
    // Index -1 shows no item until a code is looked up or a choice is made.
    lista->setCurrentIndex(-1);
}

void TFPDVEnc::BtDepositoClick()
{
    // The total is rebuilt from the surcharge as it stands now, which is why the page's warning
    // asks for any surcharge first. For example, TotalGeral 100, Desconto 10 and Acrescimo 5 give
    // a TotalVenda of 95.
    m_totais.Acrescimo = Acrescimo->Valor();
    m_totais.TotalVenda = m_totais.TotalGeral - m_totais.Desconto + m_totais.Acrescimo;
    m_totais.RecalculaRestante();
    Mostra();
    // The page opens only when the launch type parameter is filled in and that type exists in the
    // sale's database.
    const QString tipoLan = m_par->Fat(QStringLiteral("TIPOLANDEPOSITOPDV")).trimmed();
    if (tipoLan.isEmpty()) {
        MsgAviso(QStringLiteral("O Tipo de Lançamento não está configurado para depósito, favor configurar na opção de "
                                "configuração do PDV."));
        return;
    }
    const TDadosFechamentoDeposito deposito(m_tela->ConexaoVenda());
    if (!deposito.FTipoLancamentoExiste(tipoLan)) {
        MsgAviso(QStringLiteral("O Tipo de Lançamento que está configurado para depósito não foi encontrado, favor "
                                "configurar novamente."));
        return;
    }
    if (FDepositoRecusadoOrcamento())
        return;
    // ValorPago already includes any deposit confirmed earlier, so that deposit is taken out
    // before the comparison. A deposit can then be changed while the other payments alone fall
    // short. For example, TotalVenda 95 and ValorPago 95, of which 30 is a deposit, gives 65 < 95,
    // so the page opens.
    if (ArredondaCasas(2, m_totais.ValorPago - m_estado.VlrDeposito) >= ArredondaCasas(2, m_totais.TotalVenda)) {
        MsgAviso(QStringLiteral("Valor pago maior ou igual ao total da venda!"));
        return;
    }
    // The amount suggested is the rest still owed plus the earlier deposit. With the same figures:
    // 95 − 95 + 30 = 30.
    ValorDeposito->SetValor(ArredondaCasas(2, m_totais.TotalVenda - m_totais.ValorPago + m_estado.VlrDeposito));
    Historico->setText(kHistoricoDeposito);
    // Only the bank list is loaded here. The agency and account lists load when the code above
    // each one is accepted.
    PreencheLista(MostraBancoDep, deposito.FBancos());
    MostraPagina(TabDeposito);
    CodBancoDep->setFocus();
}

// A code of the deposit page left: blank (refused only when confirming),
// filled with zeros to its width, looked up, shown in its list; then what
// the code brings (the next list) and, leaving with Enter, the next field.
bool TFPDVEnc::FCodigoDepositoExit2(QLineEdit* campo, QComboBox* lista, QWidget* proximo, bool confirmando,
                                    const TCodigoDeposito& d)
{
    QString codigo = campo->text().trimmed();
    // A blank code passes while the cashier moves between fields, so they can step back and forth.
    // It is refused only when OK confirms the page.
    if (codigo.isEmpty()) {
        if (!confirmando)
            return true;
        MsgAviso(QString::fromUtf8(d.vazio));
        campo->setFocus();
        return false;
    }
    if (d.largura > 0) {
        // For example, with a width of 4, bank "12" becomes "0012" before the lookup and is shown
        // that way. Accounts use width 0 and are kept as typed.
        codigo = codigo.rightJustified(d.largura, QLatin1Char('0'));
        campo->setText(codigo);
    }
    if (!d.existe(codigo))
        return FRecusa(campo, QString::fromUtf8(d.naoCadastrado));
    // findData returns -1 when the list does not hold the code, for example when the list is not
    // loaded yet. In that case the list shows no item, and this does not count as a failure.
    lista->setCurrentIndex(lista->findData(codigo));
    // This runs both on leaving the field and on confirming. It is where the next list gets loaded
    // or where the account's data is kept.
    d.aceito(codigo);
    if (!confirmando)
        proximo->setFocus();
    return true;
}

bool TFPDVEnc::CodBancoDepExit2(bool confirmando)
{
    const TDadosFechamentoDeposito deposito(m_tela->ConexaoVenda());
    // The lambdas capture deposito by reference. FCodigoDepositoExit2 calls them before it
    // returns, so the local object is still alive when they run.
    return FCodigoDepositoExit2(
        CodBancoDep, MostraBancoDep, CodAgenDep, confirmando,
        {4, "Banco não pode ficar em branco!", "Código não cadastrado!",
         [&](const QString& banco) { return deposito.FBancoExiste(banco); },
         [&](const QString& banco) {
             // A list that is already loaded is kept. It is emptied only by typing in CodBancoDep
             // or by PLimpaDeposito.
             if (MostraAgenciaDep->count() == 0)
                 PreencheLista(MostraAgenciaDep, deposito.FAgencias(banco));
         }});
}

bool TFPDVEnc::CodAgenDepExit2(bool confirmando)
{
    // The bank is read from the field as it stands. On OK, CodBancoDepExit2 runs first, so by then
    // the bank has already been padded to four digits.
    const QString banco = CodBancoDep->text().trimmed();
    const TDadosFechamentoDeposito deposito(m_tela->ConexaoVenda());
    // Only the branch's own accounts and the shared "ZZ" ones are offered.
    return FCodigoDepositoExit2(
        CodAgenDep, MostraAgenciaDep, ContaDep, confirmando,
        {5, "Agência não pode ficar em branco!", "Agência não cadastrada para este banco!",
         [&](const QString& agencia) { return deposito.FAgenciaExiste(agencia, banco); },
         [&](const QString& agencia) {
             if (MostraContaDep->count() == 0)
                 PreencheLista(MostraContaDep, deposito.FContas(LoginContext().CodEmpresa, banco, agencia));
         }});
}

bool TFPDVEnc::ContaDepExit2(bool confirmando)
{
    // c is filled by the lookup lambda and read by the accept lambda. FCodigoDepositoExit2 calls
    // the lookup first and the accept only after it succeeds.
    TContaDeposito c;
    return FCodigoDepositoExit2(
        ContaDep, MostraContaDep, NumDoc, confirmando,
        {0, "Conta não pode ficar em branco!", "Conta não cadastrada!",
         [&](const QString& conta) {
             c = TDadosFechamentoDeposito(m_tela->ConexaoVenda())
                     .FConta(LoginContext().CodEmpresa, CodBancoDep->text().trimmed(), CodAgenDep->text().trimmed(), conta);
             return c.Encontrada;
         },
         [&](const QString&) {
             // The account's company and its reduced account are kept here. PLimpaDeposito clears
             // them.
             m_empresaContaDep = c.CodEmpresa;
             m_contaReduDep = c.ContaRedu;
         }});
}

bool TFPDVEnc::ValorDepositoExit2()
{
    // Zero and negative amounts are refused, and the field is reset to 0.
    if (ValorDeposito->Valor() <= 0) {
        MsgAviso(QStringLiteral("Valor do depósito deve ser maior que zero"));
        ValorDeposito->SetValor(0);
        ValorDeposito->setFocus();
        return false;
    }
    return true;
}

bool TFPDVEnc::NumDocExit2()
{
    m_estado.UltimaTecla = 0;
    if (NumDoc->text().trimmed().isEmpty())
        return FRecusa(NumDoc, QStringLiteral("O Número do Documento não pode ficar em branco."), false);
    return true;
}

void TFPDVEnc::BtOkDepositoClick()
{
    // The checks run in the page's own order, and the first failure stops the rest with its own
    // message. Bank and agency are padded and looked up before the checks that depend on them read
    // them.
    if (!CodBancoDepExit2(true) || !CodAgenDepExit2(true) || !ContaDepExit2(true) || !ValorDepositoExit2() ||
        !NumDocExit2())
        return;
    // A second guard on the raw text of each required field, run after every Exit2 check has
    // passed.
    for (QLineEdit* e : {CodBancoDep, CodAgenDep, ContaDep, static_cast<QLineEdit*>(ValorDeposito), NumDoc})
        if (e->text().trimmed().isEmpty()) {
            MsgAlerta(QStringLiteral("Dados incompletos, ação bloqueada!"), QStringLiteral("Dados Incompletos"));
            return;
        }
    m_estado.DepositoInformado = true;
    // The new deposit replaces the earlier one instead of adding to it. For example, ValorPago 95
    // with an earlier deposit of 30 and a new deposit of 40 gives 95 − 30 + 40 = 105.
    m_totais.ValorPago = m_totais.ValorPago - m_estado.VlrDeposito + ValorDeposito->Valor();
    m_estado.VlrDeposito = ValorDeposito->Valor();
    PValorTroco();
    PageEnc->setTabVisible(PageEnc->indexOf(TabDeposito), false);
    VoltaEncerra();
}

// Only the page and the kept account data are cleared here. VlrDeposito and the totals stay as
// they are; PCancelaDeposito takes care of those.
void TFPDVEnc::PLimpaDeposito()
{
    for (QLineEdit* e : {CodBancoDep, CodAgenDep, ContaDep, NumDoc})
        e->clear();
    Historico->setText(kHistoricoDeposito);
    MostraAgenciaDep->clear();
    MostraContaDep->clear();
    m_empresaContaDep.clear();
    m_contaReduDep = QVariant();
}

void TFPDVEnc::PCancelaDeposito()
{
    PLimpaDeposito();
    // The confirmed deposit leaves the amount paid before VlrDeposito is zeroed. Reversing these
    // two steps would subtract nothing.
    m_totais.ValorPago -= m_estado.VlrDeposito;
    m_totais.RecalculaRestante();
    m_estado.VlrDeposito = 0;
    ValorDeposito->SetValor(0);
    m_estado.DepositoInformado = false;
}

void TFPDVEnc::BtCancelarDepositoClick()
{
    PCancelaDeposito();
    PValorTroco();
    PageEnc->setTabVisible(PageEnc->indexOf(TabDeposito), false);
    VoltaEncerra();
}
