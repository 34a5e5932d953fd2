// "Depósito em Conta": part of the sale paid by a deposit into one of the
// store's bank accounts. The page records bank, agency, account, document,
// amount and history; the closing writes its MOVIBAN row.
#include "sales/closing/FPDVEnc.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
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
const QString kHistoricoDeposito = QStringLiteral("REF. PAGAMENTO VIA BANCO ");
} // namespace

void TFPDVEnc::MontaDeposito()
{
    auto* g = new QGridLayout(TabDeposito);
    auto texto = [this](const char* nome, int tamanho) {
        auto* e = new QLineEdit(TabDeposito);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        return e;
    };
    auto lista = [this](const char* nome) {
        auto* c = new QComboBox(TabDeposito);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    CodBancoDep = texto("CodBancoDep", 4);
    MostraBancoDep = lista("MostraBancoDep");
    CodAgenDep = texto("CodAgenDep", 5);
    MostraAgenciaDep = lista("MostraAgenciaDep");
    ContaDep = texto("ContaDep", 15);
    MostraContaDep = lista("MostraContaDep");
    NumDoc = texto("NumDoc", 10);
    Historico = texto("Historico", 60);
    Historico->setText(kHistoricoDeposito);
    ValorDeposito = new TEditNumerico(TabDeposito, 2);
    ValorDeposito->setObjectName(QStringLiteral("ValorDeposito"));
    ValorDeposito->SetValor(0);
    int r = 0;
    auto linha = [&](const QString& t, QWidget* w, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(t, TabDeposito), r, 0);
        g->addWidget(w, r, 1);
        if (extra)
            g->addWidget(extra, r, 2);
        ++r;
    };
    linha(QStringLiteral("Banco"), CodBancoDep, MostraBancoDep);
    linha(QStringLiteral("Agência"), CodAgenDep, MostraAgenciaDep);
    linha(QStringLiteral("Conta"), ContaDep, MostraContaDep);
    linha(QStringLiteral("Nº Documento"), NumDoc);
    linha(QStringLiteral("Histórico"), Historico);
    linha(QStringLiteral("Valor"), ValorDeposito);
    g->addWidget(new QLabel(QStringLiteral("Atenção: Ao encerrar o faturamento, o histórico será gravado com o nº do PDV."),
                            TabDeposito),
                 r++, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Caso a venda tenha acréscimo, favor informá-lo antes de gerar o depósito."),
                            TabDeposito),
                 r++, 0, 1, 3);
    BtOkDeposito = Botao(TabDeposito, "BtOkDeposito", QStringLiteral("OK"));
    BtCancelarDeposito = Botao(TabDeposito, "BtCancelarDeposito", QStringLiteral("Cancelar"));
    g->addWidget(BtOkDeposito, r, 1);
    g->addWidget(BtCancelarDeposito, r, 2);

    connect(BtOkDeposito, &QPushButton::clicked, this, [this] { BtOkDepositoClick(); });
    connect(BtCancelarDeposito, &QPushButton::clicked, this, [this] { BtCancelarDepositoClick(); });
    // Choosing in a list copies its key into the code field.
    auto escolhe = [this](QComboBox* c, QLineEdit* codigo, QWidget* proximo) {
        connect(c, &QComboBox::activated, this, [c, codigo, proximo] {
            codigo->setText(c->currentData().toString());
            proximo->setFocus();
        });
    };
    escolhe(MostraBancoDep, CodBancoDep, CodAgenDep);
    escolhe(MostraAgenciaDep, CodAgenDep, ContaDep);
    escolhe(MostraContaDep, ContaDep, NumDoc);
    // A new bank or agency drops the lists filtered by the old one.
    connect(CodBancoDep, &QLineEdit::textEdited, this, [this] {
        MostraAgenciaDep->clear();
        MostraContaDep->clear();
    });
    connect(CodAgenDep, &QLineEdit::textEdited, this, [this] { MostraContaDep->clear(); });
}

void TFPDVEnc::PreencheLista(QComboBox* lista, const QList<QPair<QString, QString>>& opcoes)
{
    lista->clear();
    for (const auto& [codigo, texto] : opcoes)
        lista->addItem(texto, codigo);
    lista->setCurrentIndex(-1);
}

void TFPDVEnc::BtDepositoClick()
{
    m_totais.Acrescimo = Acrescimo->Valor();
    m_totais.TotalVenda = m_totais.TotalGeral - m_totais.Desconto + m_totais.Acrescimo;
    m_totais.RecalculaRestante();
    Mostra();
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
    if (ArredondaCasas(2, m_totais.ValorPago - m_estado.VlrDeposito) >= ArredondaCasas(2, m_totais.TotalVenda)) {
        MsgAviso(QStringLiteral("Valor pago maior ou igual ao total da venda!"));
        return;
    }
    ValorDeposito->SetValor(ArredondaCasas(2, m_totais.TotalVenda - m_totais.ValorPago + m_estado.VlrDeposito));
    Historico->setText(kHistoricoDeposito);
    PreencheLista(MostraBancoDep, deposito.FBancos());
    MostraPagina(TabDeposito);
    CodBancoDep->setFocus();
}

bool TFPDVEnc::CodBancoDepExit2(bool confirmando)
{
    QString banco = CodBancoDep->text().trimmed();
    if (banco.isEmpty()) {
        if (!confirmando)
            return true;
        MsgAviso(QStringLiteral("Banco não pode ficar em branco!"));
        CodBancoDep->setFocus();
        return false;
    }
    banco = banco.rightJustified(4, QLatin1Char('0'));
    CodBancoDep->setText(banco);
    const TDadosFechamentoDeposito deposito(m_tela->ConexaoVenda());
    if (!deposito.FBancoExiste(banco)) {
        MsgAviso(QStringLiteral("Código não cadastrado!"));
        CodBancoDep->clear();
        CodBancoDep->setFocus();
        return false;
    }
    MostraBancoDep->setCurrentIndex(MostraBancoDep->findData(banco));
    if (MostraAgenciaDep->count() == 0)
        PreencheLista(MostraAgenciaDep, deposito.FAgencias(banco));
    if (!confirmando)
        CodAgenDep->setFocus();
    return true;
}

bool TFPDVEnc::CodAgenDepExit2(bool confirmando)
{
    QString agencia = CodAgenDep->text().trimmed();
    if (agencia.isEmpty()) {
        if (!confirmando)
            return true;
        MsgAviso(QStringLiteral("Agência não pode ficar em branco!"));
        CodAgenDep->setFocus();
        return false;
    }
    agencia = agencia.rightJustified(5, QLatin1Char('0'));
    CodAgenDep->setText(agencia);
    const QString banco = CodBancoDep->text().trimmed();
    const TDadosFechamentoDeposito deposito(m_tela->ConexaoVenda());
    if (!deposito.FAgenciaExiste(agencia, banco)) {
        MsgAviso(QStringLiteral("Agência não cadastrada para este banco!"));
        CodAgenDep->clear();
        CodAgenDep->setFocus();
        return false;
    }
    MostraAgenciaDep->setCurrentIndex(MostraAgenciaDep->findData(agencia));
    // Only the branch's own accounts and the shared "ZZ" ones are offered.
    if (MostraContaDep->count() == 0)
        PreencheLista(MostraContaDep, deposito.FContas(LoginContext().CodEmpresa, banco, agencia));
    if (!confirmando)
        ContaDep->setFocus();
    return true;
}

bool TFPDVEnc::ContaDepExit2(bool confirmando)
{
    const QString conta = ContaDep->text().trimmed();
    if (conta.isEmpty()) {
        if (!confirmando)
            return true;
        MsgAviso(QStringLiteral("Conta não pode ficar em branco!"));
        ContaDep->setFocus();
        return false;
    }
    const TContaDeposito c = TDadosFechamentoDeposito(m_tela->ConexaoVenda())
                                 .FConta(LoginContext().CodEmpresa, CodBancoDep->text().trimmed(),
                                         CodAgenDep->text().trimmed(), conta);
    if (!c.Encontrada) {
        MsgAviso(QStringLiteral("Conta não cadastrada!"));
        ContaDep->clear();
        ContaDep->setFocus();
        return false;
    }
    m_empresaContaDep = c.CodEmpresa;
    m_contaReduDep = c.ContaRedu;
    MostraContaDep->setCurrentIndex(MostraContaDep->findData(conta));
    if (!confirmando)
        NumDoc->setFocus();
    return true;
}

bool TFPDVEnc::ValorDepositoExit2()
{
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
    if (NumDoc->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("O Número do Documento não pode ficar em branco."));
        NumDoc->setFocus();
        return false;
    }
    return true;
}

void TFPDVEnc::BtOkDepositoClick()
{
    if (!CodBancoDepExit2(true) || !CodAgenDepExit2(true) || !ContaDepExit2(true) || !ValorDepositoExit2() ||
        !NumDocExit2())
        return;
    for (QLineEdit* e : {CodBancoDep, CodAgenDep, ContaDep, static_cast<QLineEdit*>(ValorDeposito), NumDoc})
        if (e->text().trimmed().isEmpty()) {
            MsgAlerta(QStringLiteral("Dados incompletos, ação bloqueada!"), QStringLiteral("Dados Incompletos"));
            return;
        }
    m_estado.DepositoInformado = true;
    m_totais.ValorPago = m_totais.ValorPago - m_estado.VlrDeposito + ValorDeposito->Valor();
    m_estado.VlrDeposito = ValorDeposito->Valor();
    PValorTroco();
    PageEnc->setTabVisible(PageEnc->indexOf(TabDeposito), false);
    VoltaEncerra();
}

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
