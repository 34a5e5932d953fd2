// "F6 C&onvênio": the agreement page of the closing form.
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

// ---- Agreements -----------------------------------------------------------------------------

void TFPDVEnc::BtConvenioClick()
{
    // The quote check runs first, then the already-paid check. Unlike cheques and receivables, no
    // blocked-customer check is made here.
    if (FFormaRecusadaOrcamento('V'))
        return;
    if (m_totais.ValorPago >= m_totais.TotalVenda) {
        MsgAviso(QStringLiteral("Valor pago maior ou igual ao total da venda!"));
        return;
    }
    // Prefilled with the rounded amount still due. For example, 80.00 due on a 200.00 sale with
    // 120.00 paid.
    ValorConv->SetValor(R2(m_totais.TotalVenda - m_totais.ValorPago));
    // A code that holds only spaces is emptied, so the page opens with a truly blank code.
    if (Codigo->text().trimmed().isEmpty())
        Codigo->clear();
    MostraPagina(TabConvenio);
    Codigo->setFocus();
}

// A disabled code is always accepted. A blank code is refused but its text is kept.
bool TFPDVEnc::CodigoExit2()
{
    if (!Codigo->isEnabled())
        return true;
    QString cod = Codigo->text().trimmed();
    if (cod.isEmpty())
        return FRecusa(Codigo, QStringLiteral("O Codigo do convênio não pode ficar em branco!"), false);
    // Pads with zeros to four digits, so "12" becomes "0012" before the lookup.
    cod = cod.rightJustified(4, QLatin1Char('0'));
    Codigo->setText(cod);
    const TConvenioFechamentoPdv convenio = TConsultasFechamentoPdv(m_tela->ConexaoVenda()).FConvenio(cod);
    if (!convenio.Encontrado)
        return FRecusa(Codigo, QStringLiteral("Código do convênio não cadastrado!"));
    if (convenio.SemVencimento)
        return FRecusa(Codigo, QStringLiteral("Este cartão não tem dia de vencimento, dias de compensação e nem código de prazo cadastrado!"
                               "\rFavor colocar o dia de vencimento ou dias de compensação ou prazo no cadastro de "
                               "convênios, ou escolher outro cartão."));
    MostraConvenio->setText(convenio.Nome);
    // The agreement's cash account is kept for BtOkConvClick to store with the payment.
    m_contaConvenio = convenio.ContaCxa;
    // The focus moves to the enrolment field only when the code is left by typing. When the OK
    // button has the focus, confirmation is not interrupted.
    if (!BtOkConv->hasFocus())
        Matricula->setFocus();
    return true;
}

void TFPDVEnc::BtOkConvClick()
{
    // The code is validated again on OK, since it may have been typed without leaving the field.
    if (!CodigoExit2())
        return;
    double valor = ValorConv->Valor();
    // The check may change the value it receives; after a refusal the adjusted value is shown and
    // the focus goes back to it.
    const QString erro = m_totais.FConfereValorConvenio(valor);
    if (!erro.isEmpty()) {
        MsgAviso(erro);
        ValorConv->SetValor(valor);
        ValorConv->setFocus();
        return;
    }
    const DadosConvenio digitado{Codigo->text().trimmed(), Matricula->text().trimmed(), Conveniado->text().trimmed(),
                                 ValorConv->Valor(), m_contaConvenio};
    bool repetida = false;
    // The repeated flag is set when this agreement and enrolment are already in the closing. On
    // yes the amount is added to that line.
    const int linha = m_totais.FLinhaConvenio(digitado.Convenio, digitado.Matricula, repetida);
    if (repetida && !MsgPergunta(QStringLiteral("Esta matrícula deste convênio já foi usada neste pedido.\rDeseja somá-la "
                                                "ao valor da atual?")))
        return;
    // The row index reaching the size of ArrayConv means every row is taken.
    if (linha >= m_estado.ArrayConv.size()) {
        MsgAviso(QStringLiteral("Não é possível informar mais do que 100 convênios neste encerramento."));
        return;
    }
    m_totais.InformaConvenio(linha, digitado);
    PValorTroco();
    m_estado.PagamentoAlterado = m_estado.VendaEncerrada;
    VoltaEncerra();
}

void TFPDVEnc::BtCancConvClick()
{
    // Only the code and value are reset; agreements already informed stay in the payment.
    Codigo->clear();
    ValorConv->SetValor(0);
    VoltaEncerra();
}
