// "F8 C&heque": the cheque page of the closing form — the cheque typed or
// read by the reader, its customer and document, its dates and the checks
// before it joins the payment; "&Incluir Cheques" opens the series entry.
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

namespace {
// The last due date accepted on the cheque page, kept from one closing to
// the next: a series of cheques without a due date starts there.
QString& UltimaDataEntrada()
{
    // A function-local static, built on the first call and kept for the rest of the run; it stays
    // empty until a due date has passed every check in Dt_EntradaExit2, and while empty
    // BtIncChequesClick leaves an empty due date alone.
    static QString data;
    return data;
}
} // namespace

// The series button is enabled only when both dates hold more than their mask (DataVazia ignores
// '/' and '_'), all six text fields are non-blank and the CPF/CNPJ has something besides
// separators. The number itself is not needed, because BtIncChequesClick clears it before opening
// the series.
void TFPDVEnc::PHabilitaIncluirCheques()
{
    bool completo = !DataVazia(Dt_Emissao->text()) && !DataVazia(Dt_Entrada->text());
    for (QLineEdit* e : {CodClienteCh, Sacado, CodBanco, Banco, CodAgen, Conta})
        completo = completo && !e->text().trimmed().isEmpty();
    BtIncCheq->setEnabled(completo && !FDocCheque().isEmpty());
}

// Strips the '-', '/' and '.' separators and then trims. For example "123.456.789-01" becomes
// "12345678901", and PMascaraDocCheque then counts its 11 characters.
QString TFPDVEnc::FDocCheque() const
{
    QString doc = CGCCPFcli->text();
    doc.remove(QLatin1Char('-')).remove(QLatin1Char('/')).remove(QLatin1Char('.'));
    return doc.trimmed();
}

// The digits are read before the mask is changed and written back afterwards, so the number
// already typed carries over into the new format.
void TFPDVEnc::PMascaraDocCheque(int digitos)
{
    const QString doc = FDocCheque();
    if (digitos == 11)
        CGCCPFcli->setInputMask(QStringLiteral("999.999.999-99;_"));
    else if (digitos == 14)
        CGCCPFcli->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    else {
        // Any count other than 11 or 14 leaves the field free text, capped at 14 characters (the
        // length of a CNPJ without separators).
        CGCCPFcli->setInputMask(QString());
        CGCCPFcli->setMaxLength(14);
    }
    CGCCPFcli->setText(doc);
}

// Typing the number: no mask, up to 14 characters, the text selected.
void TFPDVEnc::CGCCPFcliEnter()
{
    // A count of 0 picks the maskless branch, so partial digits can be typed freely.
    PMascaraDocCheque(0);
    CGCCPFcli->selectAll();
}

// The number's mask follows its digits; its check digits are not checked here.
void TFPDVEnc::CGCCPFcliExit() { PMascaraDocCheque(static_cast<int>(FDocCheque().size())); }

// The emission date defaults to the movement date and the due date to the last one accepted. Both
// go through the page's own date checks before the series form opens.
void TFPDVEnc::BtIncChequesClick()
{
    if (DataVazia(Dt_Emissao->text()))
        Dt_Emissao->setText(Mov());
    if (DataVazia(Dt_Entrada->text()) && !UltimaDataEntrada().isEmpty())
        Dt_Entrada->setText(UltimaDataEntrada());
    // The || stops at the first refusal, so the due date is only checked once the emission date
    // has passed.
    if (!Dt_EmissaoExit2() || !Dt_EntradaExit2())
        return;
    NumCheque->clear();
    TDadosSerieCheques d = TDadosSerieCheques::DoCheque(FChequeDaPagina());
    d.VendaSoAVista = FVendaSoAVista(m_tela->ConexaoVenda(), m_dados.CodTVenda);
    // What the sale already takes of the customer's limit.
    d.ChecaLimiteClienteCheque = m_par->Fat(QStringLiteral("CHECALIMITECLIENTECHEQUE"));
    // Receivables count toward the limit only when CHECALIMITECLIENTE asks for a limit check and
    // the term code is not "000". The cheque side follows CHECALIMITECLIENTECHEQUE.
    d.ValorLimiteAtual = m_estado.FUsadoLimiteSerie(FChecaLimitePdv(m_par->Fat(QStringLiteral("CHECALIMITECLIENTE"))) &&
                                                        CodPrazo->text().trimmed() != QLatin1String("000"),
                                                    FChecaLimitePdv(d.ChecaLimiteClienteCheque), LeData(Mov()));
    d.SenhaLib = m_par->Cad(QStringLiteral("SENHALIB"));
    d.Mov = LeData(Mov());
    d.Conexao = m_tela->ConexaoVenda();
    TFPDVIncCheq dialogo(m_estado, m_totais, d, this);
    ExecutaDialogo(&dialogo);
    // A cancelled series leaves the page open as it was.
    if (!dialogo.Aceito)
        return;
    PValorTroco();
    // The payment is flagged as changed only for a sale that is already closed; for an open sale
    // the flag stays false.
    m_estado.PagamentoAlterado = m_estado.VendaEncerrada;
    // After a series has been included, the single-cheque tab is hidden.
    PageEnc->setTabVisible(PageEnc->indexOf(TabCheque), false);
    VoltaEncerra();
}

// ---- Cheques ---------------------------------------------------------------------------

void TFPDVEnc::LimpaCheque()
{
    // The casts give the braced list one element type, QLineEdit*, so the date edits can be
    // cleared in the same loop.
    for (QLineEdit* e : {static_cast<QLineEdit*>(Dt_Emissao), static_cast<QLineEdit*>(Dt_Entrada), Pagamento, Prazo, Sacado,
                         CodBanco, Banco, CodAgen, Conta, NumCheque, CGCCPFcli})
        e->clear();
    ValorCh->SetValor(0);
    // A disabled customer field holds the sale's customer, put there by PClienteCheque, and keeps
    // it.
    if (CodClienteCh->isEnabled())
        CodClienteCh->clear();
}

// Checks the sale's customer, not the one typed on the cheque page. A sale without a customer is
// never refused here.
bool TFPDVEnc::FClienteBloqueado()
{
    const QString cliente = m_dados.CodCliente.trimmed();
    if (cliente.isEmpty() || !TConsultasFechamentoPdv(m_tela->ConexaoVenda()).FClienteBloqueado(cliente))
        return false;
    MsgInformacao(QStringLiteral("Esta forma de pagamento não pode ser usada para cliente bloqueado!"));
    return true;
}

void TFPDVEnc::BtChequeClick()
{
    // The quote check runs first, then the blocked-customer check, then the check that the sale is
    // already paid. The missing cheque authorisation only warns and lets the page open.
    if (FFormaRecusadaOrcamento('C') || FClienteBloqueado())
        return;
    if (m_totais.ValorPago >= m_totais.TotalVenda) {
        MsgAviso(QStringLiteral("Valor pago maior ou igual ao total da venda."));
        return;
    }
    if (!m_formas.PgCheque)
        MsgAviso(QStringLiteral("Atenção: este cliente não tem autorização para pagar com cheque."));
    LimpaCheque();
    // The value is prefilled with the amount still due, rounded to cents. For example, a total of
    // 150.00 with 100.00 paid gives 50.00.
    ValorCh->SetValor(R2(m_totais.TotalVenda - m_totais.ValorPago));
    // The customer comes from the receivables page when one is typed there, and otherwise from the
    // sale.
    QString cliente = CodCliente->text().trimmed();
    if (cliente.isEmpty())
        cliente = m_dados.CodCliente.trimmed();
    CodClienteCh->setText(cliente);
    // The mask is cleared first, so a customer who is not found leaves an empty, maskless document
    // field.
    PMascaraDocCheque(0);
    if (!cliente.isEmpty()) {
        const TDocumentoClienteFechamentoPdv doc = TConsultasFechamentoPdv(m_tela->ConexaoVenda()).FDocumentoCliente(cliente);
        if (doc.Encontrado) {
            MostraCliente1->setText(doc.Nome);
            // The mask by the kind of person: a natural person's CPF, a company's CNPJ.
            CGCCPFcli->setText(doc.CgcCpf);
            PMascaraDocCheque(doc.DigitosDocumento);
        }
    }
    // May overwrite the customer just set with the sale's own when the field is locked.
    PClienteCheque();
    MostraPagina(TabCheque);
    Dt_Emissao->setText(Mov());
    Dt_Emissao->setFocus();
    Dt_Emissao->selectAll();
}

bool TFPDVEnc::Dt_EmissaoExit2()
{
    // A disabled emission date is always accepted.
    if (!Dt_Emissao->isEnabled())
        return true;
    if (!DataVazia(Dt_Emissao->text()))
        Dt_Emissao->setText(CompletaData(Dt_Emissao->text()));
    return FAceitaDataCheque(Dt_Emissao, FRecusaEmissaoChequePdv(DataVazia(Dt_Emissao->text()), LeData(Dt_Emissao->text()),
                                                                 LeData(Dt_Entrada->text()), LeData(Mov())));
}

// A cheque date refused: the warning, the field emptied (or its text
// selected) with the cursor back in it.
bool TFPDVEnc::FAceitaDataCheque(TEditData* campo, const TRecusaDataChequePdv& recusa)
{
    if (recusa.Mensagem.isEmpty())
        return true;
    FRecusa(campo, recusa.Mensagem, recusa.Limpa);
    if (!recusa.Limpa)
        campo->selectAll();
    return false;
}

// A field refused: the warning, the field emptied when asked, the cursor
// back in it; answers false for the check that refused it.
bool TFPDVEnc::FRecusa(QWidget* campo, const QString& mensagem, bool limpa, const QString& titulo)
{
    MsgAviso(mensagem, titulo);
    if (auto* edit = qobject_cast<QLineEdit*>(campo); edit && limpa)
        edit->clear();
    campo->setFocus();
    return false;
}

bool TFPDVEnc::Dt_EntradaExit2()
{
    // An empty due date becomes the movement date, so a cheque with no due date is a cash cheque.
    if (DataVazia(Dt_Entrada->text()))
        Dt_Entrada->setText(Mov());
    else
        Dt_Entrada->setText(CompletaData(Dt_Entrada->text()));
    const QDate entrada = LeData(Dt_Entrada->text()), emissao = LeData(Dt_Emissao->text());
    if (!FAceitaDataCheque(Dt_Entrada, FRecusaEntradaChequePdv(entrada, emissao)))
        return false;
    // Cheques of the cheque page's customer are checked here, not those of the sale's customer.
    // Any returned or unsettled cheque refuses the date, with the field emptied.
    if (FTemChequeBloqueio(m_tela->ConexaoVenda(), *m_par, LoginContext().CodEmpresa, CodClienteCh->text().trimmed(),
                           LeData(Mov())))
        return FAceitaDataCheque(Dt_Entrada, {QStringLiteral("Cliente possui cheques devolvidos ou não liquidados.\rNão "
                                                             "será possível encerrar o PDV com pagamento em cheque.")});
    // Days from emission to due date. For example, emission 01/03/2024 and due 31/03/2024 give 30.
    // An invalid emission date gives 0, which skips the overdue check.
    const qint64 dias = emissao.isValid() ? emissao.daysTo(entrada) : 0;
    // The overdue check runs only for a post-dated cheque while the cheque tab is shown, so the
    // call from BtIncChequesClick skips it once the tab is hidden.
    if (dias > 0 && PageEnc->isTabVisible(PageEnc->indexOf(TabCheque)) &&
        !FChecaClienteAtraso(CodClienteCh->text().trimmed())) {
        Dt_Entrada->clear();
        Dt_Entrada->setFocus();
        return false;
    }
    Prazo->setText(FTextoPrazoChequePdv(dias));
    Pagamento->setText(FTextoPagamentoChequePdv(dias));
    // The date is remembered only after every check has passed, so the next series starts from a
    // due date that was accepted.
    UltimaDataEntrada() = Dt_Entrada->text();
    return true;
}

void TFPDVEnc::BtOkChClick()
{
    auto recusa = [](QWidget* w, const QString& texto) {
        MsgAviso(texto);
        w->setFocus();
    };
    if (DataVazia(Dt_Emissao->text()))
        return recusa(Dt_Emissao, QStringLiteral("Data de emissão não pode ficar em branco!"));
    if (DataVazia(Dt_Entrada->text()))
        return recusa(Dt_Entrada, QStringLiteral("Data de entrada não pode ficar em branco!"));
    if (CodClienteCh->text().trimmed().isEmpty())
        return recusa(CodClienteCh, QStringLiteral("O cliente não pode ficar em branco!"));
    // A typed customer is looked up again: an unknown one never reaches a cheque.
    if (!CodClienteChExit2(false))
        return;
    if (!LeData(Dt_Emissao->text()).isValid())
        return recusa(Dt_Emissao, QStringLiteral("Data inválida!"));
    if (!Dt_EntradaExit2())
        return;
    // This comes after Dt_EntradaExit2, so a due date earlier than the emission date is reported
    // before an emission date earlier than the sale.
    if (LeData(Dt_Emissao->text()) < LeData(Mov()))
        return recusa(Dt_Emissao, QStringLiteral("A Data de emissão não pode ser menor que a data de venda!"));
    DadosChequePdv ch = FChequeDaPagina();
    QLineEdit* const obrigatorios[] = {Sacado, CodBanco, Banco, CodAgen, Conta, NumCheque};
    // The index that FCampoChequeVazioPdv returns points into obrigatorios, so the two orders must
    // stay the same.
    if (const int vazio = FCampoChequeVazioPdv(ch); vazio >= 0)
        return recusa(obrigatorios[vazio], FMsgCampoChequeVazioPdv(vazio));
    if (ch.Valor <= 0) {
        ValorCh->clear();
        return recusa(ValorCh, QStringLiteral("Valor do cheque não pode ser inferior ou igual a 0 (Zero)"));
    }
    // A cheque already stored.
    const TConsultasFechamentoPdv consultas(m_tela->ConexaoVenda());
    bool substitui = false;
    {
        const TChequeCadastradoFechamentoPdv cadastrado =
            consultas.FChequeCadastrado(LoginContext().CodEmpresa, ch.CodBanco, ch.CodAgen, ch.Conta, ch.NumCheque);
        if (cadastrado.Encontrado) {
            // A settled stored cheque is refused outright. A post-dated one can be replaced, and
            // if the user declines, its stored value is shown and nothing is added.
            if (cadastrado.Baixado)
                return recusa(NumCheque, QStringLiteral("Não é possível utilizar este cheque, pois o mesmo já está baixado."));
            if (!MsgPergunta(QStringLiteral("Existe um Pré-Datado cadastrado com estes dados!\rDeseja excluir o anterior e "
                                            "cadastrar este novo cheque?"))) {
                ValorCh->SetValor(cadastrado.Valor);
                return;
            }
            substitui = true;
        }
    }
    // The customer's credit limit for a post-dated cheque.
    const QString checaCheque = m_par->Fat(QStringLiteral("CHECALIMITECLIENTECHEQUE"));
    // The limit is checked only for post-dated cheques (due after the movement date) and only when
    // the parameter asks for it. Note that the credit is looked up for the receivables customer
    // field.
    if (LeData(ch.Dt_Entrada) > LeData(Mov()) && FChecaLimitePdv(checaCheque)) {
        const TCreditoDisponivelFechamentoPdv disponivel =
            consultas.FCreditoDisponivel(LoginContext().CodEmpresa, CodCliente->text().trimmed());
        const double limite = disponivel.Limite;
        const double credito = disponivel.Disponivel;
        // What this sale already takes of the limit, with this cheque.
        const bool somaReceber = FChecaLimitePdv(m_par->Fat(QStringLiteral("CHECALIMITECLIENTE"))) &&
                                 CodPrazo->text().trimmed() != QLatin1String("000");
        const double usado = m_estado.FUsadoLimiteCheque(ch.Valor, somaReceber, LeData(Mov()));
        // A limit of 0 disables the check. With "P" the cheque is dropped and the page closed; any
        // other setting lets the password release it.
        if (limite > 0 && credito < usado) {
            const QString texto = FMsgLimiteChequePdv(CodCliente->text().trimmed(),
                                                      consultas.FNomeCliente(CodCliente->text().trimmed()), limite, credito);
            if (checaCheque == QLatin1String("P")) {
                MsgInformacao(texto + QStringLiteral("O sistema não irá gerar este cheque."));
                BtCancChClick();
                return;
            }
            MsgInformacao(texto + QStringLiteral("Informe a senha de liberação ou utilize a forma de pagamento à vista."));
            if (!TFSenhaGerente::FPedeSenha(m_par->Cad(QStringLiteral("SENHALIB")), true))
                return;
        }
    }
    // The same cheque twice in this closing.
    const int repetido = m_estado.FChequeInformado(ch.CodBanco, ch.CodAgen, ch.Conta, ch.NumCheque);
    // Neither answer adds this cheque. On yes the earlier entry is removed and the change
    // recalculated; on no the page is cleared. Either way the focus returns to the emission date.
    if (repetido >= 0) {
        if (MsgPergunta(QStringLiteral("Existe um Pré-Datado já informado para este encerramento com estes dados!\rDeseja "
                                       "sobregravar o anterior?"))) {
            m_totais.RetiraCheque(repetido);
            PValorTroco();
        } else {
            LimpaCheque();
        }
        Dt_Emissao->setFocus();
        return;
    }
    // The cap comes from kMaxChequesPdv, and the message states the count as text.
    if (m_estado.QtdeCheques() >= kMaxChequesPdv)
        return recusa(NumCheque, QStringLiteral("Não é possível informar mais do que 100 cheques neste encerramento."));
    ch.SubstituiGravado = substitui;
    // A term starting with "000" is passed as true, marking the cheque as a cash cheque.
    m_totais.IncluiCheque(ch, Prazo->text().startsWith(QLatin1String("000")));
    // The sale takes the cheque's customer first; PClienteCheque then refreshes which fields may
    // be typed.
    PClienteDoCheque();
    PClienteCheque();
    PValorTroco();
    m_estado.PagamentoAlterado = m_estado.VendaEncerrada;
    VoltaEncerra();
}

// The cheque as the page holds it, its texts cut to the table's sizes.
DadosChequePdv TFPDVEnc::FChequeDaPagina() const
{
    return FChequeDigitadoPdv({LeData(Dt_Emissao->text()), LeData(Dt_Entrada->text()), CodClienteCh->text(), FDocCheque(),
                               Sacado->text(), CodBanco->text(), Banco->text(), CodAgen->text(), Conta->text(),
                               NumCheque->text()},
                              ValorCh->Valor());
}

void TFPDVEnc::PClienteDoCheque()
{
    // The sales screen's customer becomes the cheque's. Only a customer typed
    // on the cheque page differs from the sale's (PClienteCheque keeps the
    // sale's otherwise); the receivables page, while it holds no documents,
    // follows the sale's customer.
    const QString cliente = CodClienteCh->text().trimmed();
    if (cliente.isEmpty() || cliente == m_dados.CodCliente.trimmed())
        return;
    const QString nome = MostraCliente1->text().trimmed();
    m_dados.CodCliente = cliente;
    m_dados.MostraCliente = nome;
    m_tela->DefineClienteVenda(cliente, nome);
    if (!m_estado.ReceberInformado) {
        CodCliente->setText(cliente);
        MostraCliente->setText(nome);
    }
}

void TFPDVEnc::PClienteCheque()
{
    // The customer is locked to the sale's own when it is shown on the sales screen or when the
    // sale is not an inclusion. In that case both customer fields are disabled, and the cheque
    // field is reset to the sale's customer with its name looked up.
    const bool daVenda = m_dados.ClienteVisivel || m_dados.Opcao != TOpcao::Inclusao;
    CodClienteCh->setEnabled(!daVenda);
    CodCliente->setEnabled(!daVenda);
    if (!daVenda)
        return;
    const QString cliente = m_dados.CodCliente.trimmed();
    if (CodClienteCh->text().trimmed() == cliente)
        return;
    CodClienteCh->setText(cliente);
    MostraCliente1->setText(TConsultasFechamentoPdv(m_tela->ConexaoVenda()).FNomeCliente(cliente));
}

// A disabled field is always accepted. A blank code opens the customer search only when leaving
// the field; during confirmation it just fails, with no message.
bool TFPDVEnc::CodClienteChExit2(bool saindo)
{
    if (!CodClienteCh->isEnabled())
        return true;
    QString cod = CodClienteCh->text().trimmed();
    if (cod.isEmpty()) {
        if (!saindo)
            return false;
        // The shared search result is cleared before and after the dialog, so an earlier pick is
        // never read as this one.
        ResultadoPesqCliente().Limpa();
        auto* pesquisa = new TFPesqCliente(this);
        pesquisa->setAttribute(Qt::WA_DeleteOnClose);
        ExecutaDialogo(pesquisa);
        cod = ResultadoPesqCliente().Codigo.trimmed();
        ResultadoPesqCliente().Limpa();
        if (cod.isEmpty()) {
            CodClienteCh->setFocus();
            return false;
        }
    }
    const TClienteChecadoFechamentoPdv checagem = TConsultasFechamentoPdv(m_tela->ConexaoVenda()).FChecaClienteCheque(cod);
    // The code returned by the check is written back even when the customer is refused, and is
    // then cleared.
    cod = checagem.Codigo;
    CodClienteCh->setText(cod);
    if (!checagem) {
        MsgAviso(checagem.Recusa);
        CodClienteCh->clear();
        MostraCliente1->clear();
        CodClienteCh->setFocus();
        return false;
    }
    // An accepted code whose customer was not found passes without a name.
    if (!checagem.Cliente.Encontrado)
        return true;
    const QString nome = checagem.Cliente.Nome;
    MostraCliente1->setText(nome);
    // Credits are offered only once per closing, whichever page offered them first.
    if (!saindo || m_creditoGerado)
        return true;
    // The customer's credits, offered once per closing as on the receivables page.
    PGeraCredito(cod);
    if (!m_creditoGerado)
        return true;
    CodClienteCh->setText(cod);
    MostraCliente1->setText(nome);
    const double resta = m_totais.FRestanteComAcrescimo();
    ValorCh->SetValor(resta);
    // Once credits cover everything due, for example a remainder of 0.00, the page closes and the
    // exit reports false.
    if (resta <= 0) {
        BtCancChClick();
        return false;
    }
    return true;
}

void TFPDVEnc::BtCancChClick()
{
    // Cheques already included stay in the payment; only the page is emptied.
    LimpaCheque();
    VoltaEncerra();
}
