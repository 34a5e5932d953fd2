// "F9 &Receber": the receivables page of the closing form — customer, term,
// value, document type and cash account, the typed instalments and the
// checks before the receivables join the payment.
#include "sales/closing/FPDVEnc.h"
#include "sales/closing/FPDVEncComum.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/printing/delivery/ImprimeEntrega.h"
#include "sales/pos/InfSenha.h"
#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/Conexao.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/ListaSuspensa.h"
#include "sales/closing/CapturaCheque.h"
#include "sales/closing/ConsultasFechamentoPdv.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/closing/CreditosPdv.h"
#include "sales/closing/GravaFechamentoPdv.h"
#include "sales/closing/IncluiCheques.h"
#include "sales/closing/PagamentosFechamentoPdv.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/closing/PreencheParcelas.h"
#include "sales/pos/SenhaAlcada.h"
#include "sales/pos/GravaVendaPdv.h"
#include "sales/pos/VendaPdv.h"
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <cmath>
#include <optional>
#include <tuple>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Takes the receivables out of the totals and puts back the sale's own customer before returning
// to the closing.
void TFPDVEnc::BtCancRecClick()
{
    m_totais.CancelaReceber();
    CodCliente->setText(m_dados.CodCliente.trimmed());
    PValorTroco();
    VoltaEncerra();
}

// ---- Receivables ---------------------------------------------------------------------------

void TFPDVEnc::BtReceberClick()
{
    const TConsultasFechamentoPdv consultas(m_tela->ConexaoVenda());
    // Stops when the imported quote refuses receivables (kind 'R') or when the customer is
    // blocked.
    if (FFormaRecusadaOrcamento('R') || FClienteBloqueado())
        return;
    // Compares the total with what other payments already cover. For example, a total of 100 with
    // 110 paid and no receivables stops here, while 100 paid of which 30 is receivables goes on.
    if (m_totais.TotalVenda <= m_totais.ValorPago - m_estado.VlrReceber) {
        MsgAviso(QStringLiteral("Valor pago maior ou igual ao total da venda."));
        return;
    }
    m_parcelasInformadas = false;
    m_preenchendoValorRec = true;
    // The receivables already counted leave the paid amount, and the field gets what remains. With
    // a total of 100 and 60 paid, of which 20 is receivables, paid becomes 40 and the field shows
    // 60. The flag keeps ValorRecChange from dropping the term's adjustment during this set.
    m_totais.ValorPago -= m_estado.VlrReceber;
    m_estado.VlrReceber = 0;
    PValorTroco();
    ValorRec->SetValor(R2(m_totais.TotalVenda - m_totais.ValorPago));
    m_preenchendoValorRec = false;
    // The term's surcharge goes onto the receivables only when it is not already in the item
    // prices.
    if (!m_tela->FIncluiEncargoItemVenda() && !CodPrazo->text().trimmed().isEmpty())
        PAplicaAumentoPrazo();
    if (!CodClienteCh->text().trimmed().isEmpty())
        CodCliente->setText(CodClienteCh->text().trimmed());
    MostraCliente->setText(consultas.FNomeCliente(CodCliente->text().trimmed()));
    // The cash account is asked only when the parameter exists and is "S". The document type is
    // asked only when TPDOCPDVN sets no default, and its list follows the field's visibility
    // within the tab.
    const bool pedeConta = m_par->FatTem(QStringLiteral("PEDIRCONTACXAF9PDV")) &&
                           m_par->Fat(QStringLiteral("PEDIRCONTACXAF9PDV")) == QLatin1String("S");
    ContaCxa->setVisible(pedeConta);
    TipoDocto->setVisible(m_par->Fat(QStringLiteral("TPDOCPDVN")).trimmed().isEmpty());
    MostraTipoDocto->setVisible(TipoDocto->isVisibleTo(TabReceber));
    MostraLiberacaoRec(false);
    LbSenhaRec->clear();
    // The notices: an operation that makes no receivables, and at-sight
    // instalments left out of them.
    Obs3->setText(FAvisoOperacaoSemReceberPdv(consultas.FOperacaoGeraReceber(m_dados.CodOper.trimmed())));
    LbGeraLiquidacaoAvista->setText(FAvisoLiquidacaoAVistaPdv(m_par->Cad(QStringLiteral("LIQUIDARDOCAVISTAREC")), Mov()));
    MostraPagina(TabReceber);
    // Focus goes to the first enabled field among customer, term and value.
    for (QWidget* w : {static_cast<QWidget*>(CodCliente), static_cast<QWidget*>(CodPrazo), static_cast<QWidget*>(ValorRec)})
        if (w->isEnabled()) {
            w->setFocus();
            break;
        }
}

// An invalid result from FAumentoPrazo stops here and leaves the value as it is. Otherwise the
// totals swap the previous adjustment for this term's, and the new value is written under the
// guard flag.
void TFPDVEnc::PAplicaAumentoPrazo()
{
    const QString prazo = CodPrazo->text().trimmed();
    if (prazo.isEmpty())
        return;
    const QVariant aumento = TConsultasFechamentoPdv(m_tela->ConexaoVenda()).FAumentoPrazo(prazo);
    if (!aumento.isValid())
        return;
    // The previous adjustment out, then the term's.
    const double valor = m_totais.AplicaAumentoPrazo(ValorRec->Valor(), aumento.toDouble());
    m_preenchendoValorRec = true;
    ValorRec->SetValor(valor);
    m_preenchendoValorRec = false;
    PValorTroco();
}

// A value the operator types drops the term's adjustment. Values the code sets are ignored, and so
// is any change when there is no adjustment.
void TFPDVEnc::ValorRecChange()
{
    if (m_preenchendoValorRec || m_estado.AjustePrazo == 0)
        return;
    m_totais.RetiraAjustePrazo();
    PValorTroco();
}

// A disabled field counts as valid; it holds the sale's own customer. The check may return a
// different code, which replaces the typed one. On refusal the field is cleared only when the
// check asks for it.
bool TFPDVEnc::CodClienteExit2()
{
    if (!CodCliente->isEnabled())
        return true;
    QString cod = CodCliente->text().trimmed();
    if (cod.isEmpty())
        return FRecusa(CodCliente, QStringLiteral("Cliente não pode ficar em branco."), false);
    const TClienteChecadoFechamentoPdv checagem = TConsultasFechamentoPdv(m_tela->ConexaoVenda()).FChecaClienteReceber(cod);
    cod = checagem.Codigo;
    CodCliente->setText(cod);
    if (!checagem) {
        MsgAviso(checagem.Recusa);
        if (checagem.LimpaCampo)
            CodCliente->clear();
        CodCliente->setFocus();
        return false;
    }
    const TClienteFechamentoPdv& cliente = checagem.Cliente;
    // A customer not found passes without loading its name, term, payment forms or credit.
    if (!cliente.Encontrado)
        return true;
    MostraCliente->setText(cliente.Nome);
    const QString prazoCliente = cliente.CodPrazo;
    // The customer's term is proposed only when the sale has none, the OK button is not focused
    // and the field is enabled.
    if (m_dados.CodPrazo.trimmed().isEmpty() && !prazoCliente.isEmpty() && !BtOkRec->hasFocus() && CodPrazo->isEnabled())
        CodPrazo->setText(prazoCliente);
    if (!FChecaClienteAtraso(cod)) {
        LimpaReceber();
        return false;
    }
    m_formas = PCarregaFormasLiberadas(m_tela->ConexaoVenda(), m_dados.CodCliente);
    PGeraCredito(cod);
    return true;
}

// Rule 1 only warns. Rule 2 blocks. Rule 3 asks for the kind "05" password once per closing, since
// a granted release is remembered in LiberacaoConcedida. A rule below 1, any unknown rule, or a
// customer with no overdue debt passes.
bool TFPDVEnc::FChecaClienteAtraso(const QString& cliente)
{
    const int regra = m_par->Fat(QStringLiteral("CLIENTEATRASOPDV")).toInt();
    if (regra < 1 || !FClienteEmDebitoPdv(m_tela->ConexaoVenda(), *m_par, LoginContext().CodEmpresa, cliente, LeData(Mov())))
        return true;
    const QString bloqueio = QStringLiteral("Não é possível gerar contas a receber para este cliente,\rpois o mesmo possui "
                                            "documentos e/ou cheques em atraso.");
    switch (regra) {
    case 1:
        MsgInformacao(QStringLiteral("Atenção: cliente possui documentos e/ou cheques em atraso."));
        return true;
    case 2:
        MsgInformacao(bloqueio);
        return false;
    case 3: {
        if (m_estado.LiberacaoConcedida)
            return true;
        if (!MsgPergunta(bloqueio + QStringLiteral("\rDeseja informar a senha de liberação?")))
            return false;
        bool semAlcada = true;
        m_estado.LiberacaoConcedida = FInfSenha(QStringLiteral("05"), &semAlcada);
        // A manager's authority password waives the credit limit as well.
        m_estado.ChecarLimite = m_estado.ChecarLimite && semAlcada;
        return m_estado.LiberacaoConcedida;
    }
    default:
        return true;
    }
}

// Takes the receivables back out of the paid amount, marks them as not given and returns to the
// closing.
void TFPDVEnc::LimpaReceber()
{
    CodCliente->setText(m_dados.CodCliente.trimmed());
    CodPrazo->clear();
    m_preenchendoValorRec = true;
    ValorRec->SetValor(0);
    m_preenchendoValorRec = false;
    m_totais.ValorPago -= m_estado.VlrReceber;
    m_estado.VlrReceber = 0;
    m_estado.ReceberInformado = false;
    PValorTroco();
    VoltaEncerra();
}

bool TFPDVEnc::CodPrazoExit2()
{
    if (!CodPrazo->isEnabled() || CodPrazo->text().trimmed().isEmpty())
        return true;
    TConexao* c = m_tela->ConexaoVenda();
    const TConsultasFechamentoPdv consultas(c);
    // Term codes are padded to three digits, so "7" becomes "007" before any lookup.
    const QString prazo = CodPrazo->text().trimmed().rightJustified(3, QLatin1Char('0'));
    CodPrazo->setText(prazo);
    const QVariant desc = consultas.FDescricaoPrazo(prazo);
    if (!desc.isValid())
        return FRecusa(CodPrazo, QStringLiteral("Codigo do prazo não cadastrado."));
    if (FVendaSoAVista(c, m_dados.CodTVenda) && !FPrazoSemDias(c, prazo))
        return FRecusa(CodPrazo, QStringLiteral("O tipo de venda usado só permite vendas à vista."));
    if (!FPrazoPermitidoTipoVenda(c, m_dados.CodTVenda, prazo))
        return FRecusa(CodPrazo, QStringLiteral("O tipo de venda usado não permite este prazo de pagamento."));
    // The customer's released terms are a string searched for the code. An empty string means no
    // restriction.
    const QString liberados = consultas.FPrazosLiberadosCliente(CodCliente->text().trimmed());
    if (!liberados.isEmpty() && !liberados.contains(prazo))
        return FRecusa(CodPrazo, QStringLiteral("O Prazo informado não consta no cadastro deste cliente."), true,
                       QStringLiteral("Operacao cancelada"));
    MostraPrazo->setText(desc.toString().trimmed());
    if (!m_tela->FIncluiEncargoItemVenda())
        PAplicaAumentoPrazo();
    return true;
}

double TFPDVEnc::SomaParcelas() const
{
    double soma = 0;
    for (int i = 0; i < kMaxParcelasDigitadas; ++i)
        soma += m_estado.ParcelasDigitadas[i].Valor;
    return soma;
}

// Instalments can be typed only on a sale that allows a term without a code, and only when no term
// is filled and the customer has no predefined terms.
bool TFPDVEnc::FInformaParcelas()
{
    TConexao* c = m_tela->ConexaoVenda();
    if (FVendaSoAVista(c, m_dados.CodTVenda)) {
        MsgAviso(QStringLiteral("O tipo de venda usado só permite vendas à vista!"));
        return false;
    }
    if (!FPrazoPermitidoTipoVenda(c, m_dados.CodTVenda, QString())) {
        MsgAviso(QStringLiteral("O tipo de venda usado tem prazos definidos, portanto você deverá informar o código do prazo!"));
        return false;
    }
    if (!BtOkRec->hasFocus() && !CodClienteExit2())
        return false;
    double valor = R2(ValorRec->Valor());
    if (valor <= 0)
        return FRecusa(ValorRec, QStringLiteral("Valor a receber não pode ser inferior ou igual a zero(0)."), false);
    // The largest value allowed for the receivables: TotalGeral 100 + Acrescimo 5 - Desconto 10 -
    // ValorPago 40 + VlrReceber 20 = 75. A larger value is cut down to that in the field and
    // refused.
    const double maximo = R2(m_totais.TotalGeral + m_totais.Acrescimo - m_totais.Desconto - m_totais.ValorPago + m_estado.VlrReceber);
    if (valor > maximo) {
        MsgAviso(QStringLiteral("Valor a receber não pode ser superior ao total a pagar!"));
        m_preenchendoValorRec = true;
        ValorRec->SetValor(maximo);
        m_preenchendoValorRec = false;
        ValorRec->setFocus();
        return false;
    }
    if (!CodPrazo->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Prazo informado acima.\rVocê não pode informar as parcelas avulsas!"));
        return false;
    }
    if (!TConsultasFechamentoPdv(c).FPrazosLiberadosCliente(CodCliente->text().trimmed()).isEmpty())
        return FRecusa(CodPrazo,
                       QStringLiteral("Impossível informar parcelas, porque existem prazos de pagamento pré-definidos "
                                      "para este Cliente.Informe um deles!"),
                       false, QStringLiteral("Operação cancelada"));
    TFPreencheParcelas dialogo(this);
    // The dialog's last argument is true unless LIQUIDARDOCAVISTAREC is "2".
    if (!dialogo.FEditaParcelas(m_estado.ParcelasDigitadas, valor,
                                m_par->Cad(QStringLiteral("LIQUIDARDOCAVISTAREC")) != QLatin1String("2")))
        return false;
    // The instalments must add up to the value to three decimals; only then are they marked as
    // typed.
    if (ArredondaCasas(3, SomaParcelas()) != ArredondaCasas(3, valor)) {
        MsgAviso(QStringLiteral("A soma das parcelas está diferente do valor a receber!"));
        return false;
    }
    m_parcelasInformadas = true;
    return true;
}

// Fills the drop-down with "code - description" items, keeping the code as each item's data.
// Choosing an item runs PEscolheTipoDocto. Returns false when there are no document types.
bool TFPDVEnc::PAbreListaTiposDocto()
{
    const auto tipos = TConsultasFechamentoPdv(m_tela->ConexaoVenda()).FTiposDocumento();
    if (tipos.isEmpty())
        return false;
    MostraTipoDocto->clear();
    for (const auto& [codigo, descricao] : tipos)
        MostraTipoDocto->addItem(codigo + QStringLiteral(" - ") + descricao, codigo);
    MostraTipoDocto->setCurrentIndex(0);
    MostraTipoDocto->setFocus(Qt::OtherFocusReason);
    AbreListaSuspensa(MostraTipoDocto, [this] { PEscolheTipoDocto(); });
    return true;
}

// Copies the chosen code into the field and checks it. If the check passes, focus moves to the
// cash account when it is usable, or else to the OK button.
void TFPDVEnc::PEscolheTipoDocto()
{
    FechaListaSuspensa(MostraTipoDocto);
    if (MostraTipoDocto->currentIndex() < 0)
        return;
    TipoDocto->setText(MostraTipoDocto->currentData().toString());
    TipoDocto->setFocus(Qt::OtherFocusReason);
    if (TipoDoctoExit2())
        (ContaCxa->isEnabled() && ContaCxa->isVisible() ? static_cast<QWidget*>(ContaCxa) : BtOkRec)->setFocus();
}

// A hidden or disabled field passes, which covers the case where TPDOCPDVN supplies the type.
bool TFPDVEnc::TipoDoctoExit2()
{
    if (!TipoDocto->isEnabled() || !TipoDocto->isVisible())
        return true;
    const QString tipo = TipoDocto->text().trimmed();
    if (tipo.isEmpty())
        return FRecusa(TipoDocto, QStringLiteral("Tipo de documento não pode ficar em branco!"), false);
    if (!TConsultasFechamentoPdv(m_tela->ConexaoVenda()).FTipoDocumentoCadastrado(tipo))
        return FRecusa(TipoDocto, QStringLiteral("Tipo de documento não encontrado!"));
    return true;
}

// An empty account, or a hidden or disabled field, passes; only a typed account is looked up.
bool TFPDVEnc::CtaCxaVdVistaExit2()
{
    const QString conta = ContaCxa->text().trimmed();
    if (!ContaCxa->isEnabled() || !ContaCxa->isVisible() || conta.isEmpty())
        return true;
    if (!TConsultasFechamentoPdv(m_tela->ConexaoVenda()).FContaCaixaCadastrada(conta))
        return FRecusa(ContaCxa, QStringLiteral("Conta caixa não cadastrada ou inválida!"));
    return true;
}

// The steps run in this order: the totals check the value, then each field is checked, then
// overdue debt, then instalments or term, then the credit limit, and only then do the receivables
// join the payment.
void TFPDVEnc::BtOkRecClick()
{
    double valor = ValorRec->Valor();
    const QString erro = m_totais.FConfereValorReceber(valor);
    if (!erro.isEmpty()) {
        MsgAviso(erro);
        ValorRec->SetValor(valor);
        ValorRec->setFocus();
        return;
    }
    if (!CodClienteExit2() || !CodPrazoExit2() || !TipoDoctoExit2() || !CtaCxaVdVistaExit2())
        return;
    // The sale's own customer skipped the checks of the field: the
    // overdue-debt rule still holds for it.
    if (!CodCliente->isEnabled() && !FChecaClienteAtraso(CodCliente->text().trimmed())) {
        LimpaReceber();
        return;
    }
    const QString prazo = CodPrazo->text().trimmed();
    // Instalments typed earlier are reused when their sum still matches the value to three
    // decimals; otherwise the dialog opens again.
    if (prazo.isEmpty() && !(m_parcelasInformadas && ArredondaCasas(3, SomaParcelas()) == ArredondaCasas(3, ValorRec->Valor())) &&
        !FInformaParcelas())
        return;
    // A payment term replaces any instalments typed before it.
    if (!prazo.isEmpty())
        m_estado.LimpaParcelasDigitadas();
    // Credit limit.
    const TConsultasFechamentoPdv consultas(m_tela->ConexaoVenda());
    const QString checa = m_par->Fat(QStringLiteral("CHECALIMITECLIENTE"));
    const int dias = prazo.isEmpty() ? 0 : consultas.FDiasPrazo(prazo);
    // The limit applies only to credit: a term with days, or a first instalment with a valid due
    // date. CHECALIMITECLIENTE must be "S" or "P", and no authority password may have waived the
    // check.
    if ((dias > 0 || LeData(m_estado.ParcelasDigitadas[0].Vencimento).isValid()) &&
        (checa == QLatin1String("S") || checa == QLatin1String("P")) && m_estado.ChecarLimite) {
        const TCreditoDisponivelFechamentoPdv disponivel =
            consultas.FCreditoDisponivel(LoginContext().CodEmpresa, CodCliente->text().trimmed());
        const double limite = disponivel.Limite;
        const double credito = disponivel.Disponivel;
        const double usado = m_totais.FUsadoLimiteReceber(ValorRec->Valor(), prazo);
        // When a remote request is pending, it must be approved before anything else; until then,
        // OK stops here.
        if (m_libSolicitadaRec) {
            ChecaLibRemota();
            if (!m_liberacaoRecConcedida) {
                MsgInformacao(QStringLiteral("Senha inválida!"));
                SenhaLibRec->clear();
                if (SenhaLibRec->isVisible())
                    SenhaLibRec->setFocus();
                return;
            }
        }
        // A limit of 0 means no limit. A granted release skips this step, whether it came from the
        // password in PSenhaLibRec, which clicks OK again, or from an approved request. With "P"
        // the document is refused and the receivables cancelled; with "S" the release controls
        // show instead.
        if (limite > 0 && credito < usado && !m_liberacaoRecConcedida) {
            const QString cabeca =
                FMsgLimiteReceberPdv(CodCliente->text().trimmed(), MostraCliente->text(), limite, credito);
            if (checa == QLatin1String("P")) {
                MsgInformacao(cabeca + QStringLiteral("O sistema não irá gerar este documento."));
                ValorRec->SetValor(0);
                BtCancRecClick();
                return;
            }
            MostraLiberacaoRec(true);
            MsgInformacao(cabeca + QStringLiteral("Informe a senha de liberação ou utilize a forma de pagamento à vista."));
            SenhaLibRec->setFocus();
            return;
        }
    }
    m_totais.InformaReceber(ValorRec->Valor());
    PValorTroco();
    // After the sale has been closed once, this marks the payment as changed.
    m_estado.PagamentoAlterado = m_estado.VendaEncerrada;
    VoltaEncerra();
}
