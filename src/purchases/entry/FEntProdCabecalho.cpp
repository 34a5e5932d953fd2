// The purchase entry screen: the header fields left with Enter and the
// complete header check run before every save.
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/FEntProdApoio.h"
#include "purchases/entry/ConsultasPesqEntProd.h"
#include "core/ui/AreaRolagem.h"
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/DevolucaoEntProd.h"
#include "purchases/entry/SeriesEntProd.h"

#include "core/ui/CadastroPadrao.h"

#include "core/Acessos.h"
#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/FuncoesTexto.h"
#include "core/ui/FuncoesTextoUi.h"
#include "core/Senhas.h"
#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "purchases/entry/FormularioDeclarado.h"
#include "purchases/dialogs/ItensEntProd.h"
#include "purchases/dialogs/DigICmsStForaNf.h"
#include "purchases/dialogs/ParcPag.h"
#include "purchases/dialogs/Rateio.h"
#include "purchases/entry/AbaItensEntProd.h"
#include "purchases/entry/AliquotasRegiaoEntProd.h"
#include "purchases/entry/ArquivoNFeEntProd.h"
#include "purchases/entry/CfopEntProd.h"
#include "purchases/entry/ConferenciasEntProd.h"
#include "purchases/entry/ContabilEntProd.h"
#include "purchases/entry/FinalizacaoEntProd.h"
#include "core/pesquisa/Pesquisas.h"

#include <QPointer>
#include "purchases/entry/AutorizacaoPagamentoEntProd.h"
#include "purchases/entry/PesqEntProd.h"
#include "purchases/entry/ImportaNFeEntProd.h"
#include "einvoice/import/FProdutosImportadosNFe.h"
#include "einvoice/import/LeitorNFeImporta.h"
#include "core/db/Transacao.h"
#include "core/db/QueryBdeDbExpress.h"

#include <algorithm>
#include <iterator>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Runs the operation check first because it may rewrite the code and fill in the operation's CFOP.
// Both are then used below to fill Nop and CCFOP2, and to enable or disable the purchase-order
// fields.
bool TFEntProd::CodOperExit()
{
    QString cod = CodOper->text();
    QString nop;
    // cod and nop are passed as plain variables, so whatever the check leaves in cod is what goes
    // back into CodOper, even when the check refuses it.
    const QString erro = TModeloEntProd::ConfereOperacao(Conexao(), cod, nop);
    if (!erro.isEmpty()) {
        MsgAviso(erro);
        CodOper->setText(cod);
        CodOper->setFocus();
        return false;
    }
    CodOper->setText(cod);
    // This second refusal applies only while CodOper is enabled. It clears the code instead of
    // keeping it, and switches to the first page so the warning appears beside the field.
    if (const QString semOc = TModeloEntProd::ConfereOperacaoComOrdem(Conexao(), cod);
        !semOc.isEmpty() && CodOper->isEnabled()) {
        PageControl->setCurrentIndex(0);
        MsgAviso(semOc);
        CodOper->clear();
        CodOper->setFocus();
        return false;
    }
    // The CFOPs are copied from the operation only when Nop has none. A CFOP the user typed is
    // kept, and CCFOP2 gets the operation's NOP2 column only in that same case and only when it is
    // empty itself.
    if (FSemCfop(Nop->text())) {
        Nop->setText(nop);
        if (FSemCfop(CCFOP2->text()))
            CCFOP2->setText(TConsultasEntProd(Conexao()).Operacao(cod, "NOP2").trimmed());
    }
    // Reached only after both checks pass, so the purchase-order fields follow an accepted
    // operation.
    PHabilitaOrdemCompra();
    return true;
}

bool TFEntProd::NumeroNfExit()
{
    // The check may reformat the number. The field takes the reformatted text only on success; on
    // refusal it keeps what was typed.
    QString numero = NumeroNf->text();
    const QString erro = TModeloEntProd::ConfereNumeroNf(numero);
    if (!erro.isEmpty()) {
        MsgAviso(erro);
        NumeroNf->setFocus();
        return false;
    }
    NumeroNf->setText(numero);
    return true;
}

// The checks run in a fixed order: the search for an empty code, the lookup, deactivation, the
// supplier's document, consultation loading, duplicate header, CFOP against the state, and the
// consignment return. The first refusal stops the rest.
bool TFEntProd::CodFornecExit()
{
    // An empty supplier left with Enter opens the supplier search; nothing
    // chosen keeps the cursor there (the header check at Ok refuses it).
    if (CodFornec->text().trimmed().isEmpty() && CodFornec->isEnabled() && UltimaTecla == Tecla::Enter) {
        // The previous search result is cleared first, so an old choice is never taken as the
        // answer to this search.
        ResultadoPesqFornece().Limpa();
        // A QPointer becomes null if the dialog is destroyed while it runs, so deleteLater is
        // called only on a dialog that still exists.
        QPointer<TFPesqFornece> pesquisa = new TFPesqFornece(this);
        ExecutaDialogo(pesquisa);
        if (pesquisa)
            pesquisa->deleteLater();
        if (ResultadoPesqFornece().Vazio()) {
            // The cursor goes back to the supplier.
            CodFornec->setFocus();
            return false;
        }
        // The chosen code then goes through the same lookup as a typed one.
        CodFornec->setText(ResultadoPesqFornece().Codigo);
    }
    const TFornecedorEntProd fornecedor = TModeloEntProd::LocalizaFornecedor(Conexao(), CodFornec->text());
    if (!fornecedor.Erro.isEmpty()) {
        MsgAviso(fornecedor.Erro);
        CodFornec->setFocus();
        return false;
    }
    // In a consultation a deactivated supplier is still accepted, so old invoices can be viewed.
    if (fornecedor.Desativado && m_modelo.Operacao != TOpcao::Consulta) {
        MsgAviso(QStringLiteral("Fornecedor está desativado."));
        CodFornec->clear();
        NomeFornec->clear();
        CodFornec->setFocus();
        return false;
    }
    // A consulted invoice is shown whatever its supplier's register holds.
    if (!fornecedor.ErroDocumento.isEmpty() && m_modelo.Operacao != TOpcao::Consulta) {
        PageControl->setCurrentIndex(0);
        MsgAviso(fornecedor.ErroDocumento);
        CodFornec->clear();
        NomeFornec->clear();
        CodFornec->setFocus();
        return false;
    }
    CodFornec->setText(fornecedor.Codigo);
    NomeFornec->setText(fornecedor.Nome);
    // A consultation loads the saved header for the typed keys. If PMostraDados finds nothing, the
    // cursor goes to the invoice number so another number can be typed.
    if (m_modelo.Operacao == TOpcao::Consulta) {
        if (!PMostraDados()) {
            MsgAviso(QStringLiteral("Cabeçalho não cadastrado."));
            NumeroNf->setFocus();
            return false;
        }
        return true;
    }
    // Outside a consultation, a header with the same company, supplier and number refuses the
    // entry. The whole screen is cleared, the entry date is reset to the movement date, and
    // editing restarts at the operation.
    if (m_modelo.CabecalhoJaCadastrado(Conexao(), LoginContext().CodEmpresa, fornecedor.Codigo, NumeroNf->text())) {
        MsgAviso(QStringLiteral("Cabeçalho já cadastrado."));
        PCamposLimpa();
        DtEntrada->setText(LoginContext().DataMovimento);
        CodOper->setFocus();
        return false;
    }
    const QString erro = m_modelo.ConfereCfopEstado(Conexao(), LoginContext().CodEmpresa, fornecedor.Codigo, Nop->text());
    if (!erro.isEmpty()) {
        MsgAviso(erro);
        Nop->setFocus();
        return false;
    }
    // A consignment return gives the goods back to a customer: the supplier
    // must stand for one.
    if (m_modelo.Operacao == TOpcao::Inclusao &&
        TConsultasEntProd(Conexao()).Operacao(CodOper->text().trimmed(), "DEVCONSIG").trimmed() == QLatin1String("S") &&
        TDevolucaoEntProd(Conexao()).FClienteDoFornecedor(fornecedor.Codigo).isEmpty()) {
        PageControl->setCurrentIndex(0);
        MsgAviso(QStringLiteral("Este fornecedor não pode ser utilizado em operações \"Devolução de Consignação\", pois "
                                "o mesmo não foi associado a nenhum cliente."));
        CodFornec->setFocus();
        return false;
    }
    return true;
}

// Serves both date fields. The caller tells it which one is being left, and the model check
// receives both dates, so it can compare issue against entry.
bool TFEntProd::DataExit(QLineEdit* campo)
{
    // A typed date is completed (day and month alone, two-digit year) and shown in full.
    if (!campo->text().trimmed().isEmpty()) {
        // If completion gives no valid date, the text stays as typed and the model check judges
        // it.
        const QDate completa = FTextoParaData(CompletaData(campo->text().trimmed()));
        if (completa.isValid())
            campo->setText(completa.toString(QStringLiteral("dd/MM/yyyy")));
    }
    // The operation is passed because the accepted dates can depend on it.
    QString erro = TModeloEntProd::ConfereData(
        Conexao(), LoginContext().CodEmpresa, campo == DtEmissao ? TDataEntProd::Emissao : TDataEntProd::Entrada,
        DataDe(DtEmissao), DataDe(DtEntrada), CodOper->text().trimmed());
    // Instalments typed by hand (F12) may not fall due before the issue.
    if (erro.isEmpty() && campo == DtEmissao && CodPrazo->text().trimmed().isEmpty()) {
        // Only the first instalment is compared. Example: with an issue on the 10th and the first
        // instalment due on the 8th of the same month, the issue date is refused. An empty or
        // unreadable due date gives an invalid QDate and skips the check.
        const QDate primeira = QDate::fromString(m_estado.VencParcelas[0], QStringLiteral("dd/MM/yyyy"));
        if (primeira.isValid() && primeira < DataDe(DtEmissao))
            erro = QStringLiteral("Data de vencimento da primeira parcela menor que a data de emissão!\rVerificar a "
                                  "data de emissao ou a data da primeira parcela com F12.");
    }
    if (erro.isEmpty())
        return true;
    MsgAviso(erro);
    campo->setFocus();
    return false;
}


void TFEntProd::FreteNfExit()
{
    // The freight is read once and used both for the ICMS proposal and for the text written back
    // with two decimals.
    const double frete = NumeroFEntProd(FreteNf);
    // An inclusion proposes the freight's ICMS from the supplier's state.
    if (m_modelo.Operacao == TOpcao::Inclusao) {
        double base = 0, aliquota = 0;
        // The proposal overwrites the base and rate fields on every exit during an inclusion;
        // other operations keep the stored values.
        PIcmsFreteSugerido(Conexao(), CodFornec->text(), frete, base, aliquota);
        BaseIcmFreteNf->setText(TextoFEntProd(base));
        AliqIcmFreteNf->setText(TextoFEntProd(aliquota));
    }
    FreteNf->setText(TextoFEntProd(frete));
}

bool TFEntProd::FValidaCampoTotalCabecalho(QLineEdit* campo)
{
    // A disabled field is never judged, so locked values cannot block a save.
    if (!campo->isEnabled())
        return true;
    // Fields recognised as header totals are checked by their type. The four fields below have
    // their own rules, and any other field passes with an empty error.
    if (TCampoTotalEntProd tipo; FCampoTotalCabecalho(campo, tipo))
        return FValidaTotalCabecalho(campo, tipo);
    QString erro;
    if (campo == BaseIcmNota)
        erro = FConfereNaoNegativoEntProd(NumeroFEntProd(BaseIcmNota), QStringLiteral("Base ICMS"));
    else if (campo == FreteNf)
        erro = FConfereFreteNf(NumeroFEntProd(FreteNf), NumeroFEntProd(TotalNf));
    else if (campo == BaseIcmFreteNf)
        erro = FConfereBaseIcmFreteNf(NumeroFEntProd(BaseIcmFreteNf), NumeroFEntProd(FreteNf));
    else if (campo == AliqIcmFreteNf)
        erro = FConfereAliqIcmFreteNf(NumeroFEntProd(AliqIcmFreteNf));
    // When there is an error, FRecusaFrete decides whether it refuses the field.
    return erro.isEmpty() || FRecusaFrete(campo, erro);
}

bool TFEntProd::FValidaCabecalho(bool doOk)
{
    // The header is checked in screen order, and the first failure stops the chain. Each exit
    // method shows its own message and sets the focus itself, so a false here needs nothing more.
    if (!CodOperExit() || !NumeroNfExit() || !CodFornecExit() || !FValidaDocOrigem() || !DataExit(DtEmissao) ||
        !DataExit(DtEntrada) || !NopExit())
        return false;
    // The typed text of every number field is checked before any value is used. This way the value
    // checks below read numbers whose text was accepted.
    for (QLineEdit* e : CamposNumeroCabecalho())
        if (!FValidaNumeroCabecalho(e))
            return false;
    // The invoice total comes before IPI and ICMS because both are compared with it. Only this
    // check is told whether the save button started the run.
    if (!TotalNfExit2(doOk) || !TotalIpiExit2() || !TotalIcmExit2())
        return false;
    // Several of these fields were already checked above for their text; this pass judges their
    // values.
    for (QLineEdit* e : {BaseIcmNota, IcmSubstit, Encargos, IPIEncargos, AliqIcmsEncargos, EncNaoTribut, DescPerc,
                         DescVlrNf, DescBoleta, FreteNf, BaseIcmFreteNf, AliqIcmFreteNf, EncForaNf, ISS, IcmsStRepassar,
                         IcmsStComplementar})
        if (!FValidaCampoTotalCabecalho(e))
            return false;
    if (!FValidaDadosConhecimento() || !CodProjExit2() || !FValidaTipoDocto() ||
        !FValidaOrdemCompra() || !FValidaFimCabecalho())
        return false;
    // The invoice model is checked last, after every other header rule has passed.
    return FValidaModeloNF();
}

// Gathers screen fields, operation columns and company parameters into one record for a check that
// does not touch the screen. The check answers with a message and the field to fix.
bool TFEntProd::FValidaFimCabecalho()
{
    const TConsultasEntProd consultas(Conexao());
    TFimCabecalhoEntProd d;
    d.Exclusao = m_modelo.Operacao == TOpcao::Exclusao;
    const QString oper = CodOper->text().trimmed();
    // ContaCxa and NumeroOc are tested for null before use, so the check also works on a screen
    // that does not have these fields.
    d.ContaCxa = ContaCxa ? ContaCxa->text() : QString();
    d.IntCxa = consultas.Operacao(oper, "INTCXA").trimmed();
    d.GeraLivros = consultas.Operacao(oper, "GERALIVROS").trimmed();
    d.DtEntrada = FTextoParaData(DtEntrada->text().trimmed());
    consultas.PeriodoCaixa(LoginContext().CodEmpresa, d.InicioCaixa, d.FimCaixa);
    d.NumeroConhec = NumeroConhec->text();
    d.CodTranspt = CodTranspt->text();
    d.DtConhec = Dt_ConhecFrete->text();
    // An empty freight type is CIF, which has no due date.
    if (CifFob->text().trimmed().isEmpty())
        CifFob->setText(QStringLiteral("C"));
    if (CifFob->text().trimmed() == QLatin1String("C"))
        VencFreteConh->clear();
    d.CifFob = CifFob->text();
    d.FreteConhec = FValorDigitadoEntProd(FreteConhec->text());
    d.VencFrete = VencFreteConh->text();
    d.VencFreteAberto = VencFreteConh->isEnabled();
    d.PermiteVencBranco = consultas.ParaNf("PERMITEVENCTOFRETEEMBRANCO") == QLatin1String("S");
    d.NumeroOc = NumeroOc ? NumeroOc->text() : QString();
    // The carrier is counted as having an account when no carrier is given, or when
    // FornecedorDaTransportadoraSemConta returns false for its code.
    d.TransptComConta = d.CodTranspt.trimmed().isEmpty() || !consultas.FornecedorDaTransportadoraSemConta(d.CodTranspt.trimmed());
    const TConferenciaFimCabecalhoEntProd r = FConfereFimCabecalhoEntProd(d);
    if (r.Erro.isEmpty())
        return true;
    using C = TCampoFimCabecalhoEntProd;
    // Turns the field named by the check into its widget. A field not listed here gives null, and
    // only the message is shown.
    QLineEdit* campo = r.Campo == C::DtEntrada     ? DtEntrada
                       : r.Campo == C::CodTranspt  ? CodTranspt
                       : r.Campo == C::DtConhec    ? Dt_ConhecFrete
                       : r.Campo == C::FreteConhec ? FreteConhec
                       : r.Campo == C::VencFrete   ? VencFreteConh
                       : r.Campo == C::CodOper     ? CodOper
                                                   : nullptr;
    PageControl->setCurrentIndex(0);
    // The check decides whether the message is shown as information or as a warning.
    r.Informacao ? MsgInformacao(r.Erro) : MsgAviso(r.Erro);
    if (campo) {
        // The field is enabled first because the one to fix may be locked, and a disabled field
        // cannot take the focus.
        campo->setEnabled(true);
        campo->setFocus();
    }
    return false;
}

QList<QLineEdit*> TFEntProd::CamposNumeroCabecalho() const
{
    // Keeps the order of TitulosNumeroCabecalho, so the fields are checked in that order.
    QList<QLineEdit*> campos;
    for (const auto& c : TitulosNumeroCabecalho())
        campos << c.first;
    return campos;
}

QList<QPair<QLineEdit*, QString>> TFEntProd::TitulosNumeroCabecalho() const
{
    // These seven fields are always listed, with fixed titles.
    QList<QPair<QLineEdit*, QString>> campos = {
        {TotalNf, QStringLiteral("Total NF")},         {TotalIPI, QStringLiteral("Total IPI")},
        {BaseIcmNota, QStringLiteral("Base ICMS")},     {TotalIcm, QStringLiteral("Total ICMS")},
        {FreteNf, QStringLiteral("Frete NF")},          {BaseIcmFreteNf, QStringLiteral("Base ICMS Frete")},
        {AliqIcmFreteNf, QStringLiteral("Aliq. ICMS frete")},
    };
    // The other fields are listed only when FCampoTotalCabecalho recognises them, and their title
    // comes from their type.
    for (QLineEdit* e : {IcmSubstit, Encargos, IPIEncargos, AliqIcmsEncargos, EncNaoTribut, DescPerc, DescVlrNf,
                         DescBoleta, EncForaNf, ISS, IcmsStRepassar, IcmsStComplementar})
        if (TCampoTotalEntProd tipo; FCampoTotalCabecalho(e, tipo))
            campos.append({e, FTituloTotalEntProd(tipo)});
    return campos;
}

bool TFEntProd::FValidaNumeroCabecalho(QLineEdit* campo)
{
    if (!campo->isEnabled())
        return true;
    // A linear search through the list; a field not in it passes unchecked.
    for (const auto& c : TitulosNumeroCabecalho())
        if (c.first == campo) {
            const QString erro = FValorDigitadoAceitoEntProd(campo->text(), c.second);
            // false is the same third argument used for the TotalNf refusal in TotalNfExit2.
            return erro.isEmpty() || FRecusaFrete(campo, erro, false);
        }
    return true;
}

bool TFEntProd::TotalNfExit2(bool doOk)
{
    if (!TotalNf->isEnabled())
        return true;
    TTotalNfEntProd t;
    t.TotalNf = NumeroFEntProd(TotalNf);
    // A sale return naming its origin document: that document's value.
    t.Devolucao = NFOrigem->isEnabled() && !NFOrigem->text().trimmed().isEmpty();
    if (t.Devolucao && !PBuscaDoctoNF())
        return false;
    t.ValorOrigem = m_valorOrigem;
    t.DoOk = doOk;
    t.SemPrazo = CodPrazo->text().trimmed().isEmpty();
    // The instalments are summed from the stored state, so hand-typed instalments count even when
    // no term code is given.
    for (const auto& parcela : TModeloEntProd::ParcelasDoEstado(m_estado))
        t.SomaParcelas += parcela.Valor;
    t.EncForaNf = NumeroFEntProd(EncForaNf);
    t.DescForaNf = NumeroFEntProd(DescBoleta);
    const TConferenciaTotalNfEntProd r = FConfereTotalNfEntProd(Conexao(), CodOper->text(), t);
    switch (r.Recusa) {
    case TRecusaTotalNfEntProd::Nenhuma: return true;
    case TRecusaTotalNfEntProd::TotalNf: return FRecusaFrete(TotalNf, r.Erro, false);
    case TRecusaTotalNfEntProd::TotalNfLimpo: return FRecusaFrete(TotalNf, r.Erro);
    // A refusal about the term falls through to the message below. The focus goes to the term code
    // when it is enabled, otherwise to the total.
    case TRecusaTotalNfEntProd::Prazo: break;
    }
    PageControl->setCurrentIndex(0);
    MsgAviso(r.Erro);
    (CodPrazo->isEnabled() ? CodPrazo : TotalNf)->setFocus();
    return false;
}

bool TFEntProd::TotalIpiExit2()
{
    if (!TotalIPI->isEnabled())
        return true;
    const QString erro = FConfereTotalIpiEntProd(NumeroFEntProd(TotalIPI), NumeroFEntProd(TotalNf));
    return erro.isEmpty() || FRecusaFrete(TotalIPI, erro);
}

bool TFEntProd::TotalIcmExit2()
{
    if (!TotalIcm->isEnabled())
        return true;
    const QString erro = FConfereTotalIcmsEntProd(NumeroFEntProd(TotalIcm), NumeroFEntProd(TotalNf));
    if (!erro.isEmpty())
        return FRecusaFrete(TotalIcm, erro);
    // ICMS without a base is only information, but it still stops the save. The total ICMS is
    // cleared and the cursor moves to IcmSubstit.
    const QString aviso = FAvisoIcmsSemBaseEntProd(NumeroFEntProd(TotalIcm), NumeroFEntProd(BaseIcmNota));
    if (aviso.isEmpty())
        return true;
    PageControl->setCurrentIndex(0);
    MsgInformacao(aviso);
    TotalIcm->clear();
    IcmSubstit->setFocus();
    return false;
}

bool TFEntProd::NopExit()
{
    // An empty CFOP is refilled from the operation through CodOperExit. That call's result is not
    // used, and the check below judges Nop whatever happened.
    if (FSemCfop(Nop->text()))
        CodOperExit();
    const QString erro = FValidaCfopCabecalho(Conexao(), Nop->text());
    if (erro.isEmpty())
        return true;
    MsgAviso(erro);
    Nop->clear();
    Nop->setFocus();
    return false;
}

bool TFEntProd::CCFOP2Exit2()
{
    // The check sets both flags. By default the field is cleared and the focus stays on CCFOP2.
    bool focaPrimeiro = false, limpa = true;
    const QString erro = FValidaCfop2Cabecalho(Conexao(), Nop->text(), CCFOP2->text(), focaPrimeiro, limpa);
    if (erro.isEmpty())
        return true;
    MsgAviso(erro);
    if (limpa)
        CCFOP2->clear();
    (focaPrimeiro ? Nop : CCFOP2)->setFocus();
    return false;
}

bool TFEntProd::FValidaCFOPItens()
{
    // Reads the header held in m_modelo.Cab rather than the screen fields. The qualified name
    // calls the free function of the same name, not this method.
    const QString erro = ::FValidaCFOPItens(Conexao(), m_modelo.Cab.CodEmpresa, m_modelo.Cab.CodFornec, m_modelo.Cab.NumeroNf,
                                            FCfopsCabecalho(m_modelo.Cab.Nop, m_modelo.Cab.Nop2));
    if (erro.isEmpty())
        return true;
    MsgAviso(erro);
    return false;
}
