// Sale returns entered on the purchase entry: the origin sale invoice of the
// header and what the return does to the origin receivables or the
// customer's credits when the header is saved or the invoice deleted.
#include "purchases/entry/FEntProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "purchases/entry/DevolucaoEntProd.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

void TFEntProd::PCriaDadosDevolucao(QFormLayout* layout)
{
    NFOrigem = new QLineEdit(TabCabecalho);
    NFOrigem->setObjectName(QStringLiteral("NFOrigem"));
    NFOrigem->setMaxLength(15);
    layout->addRow(QStringLiteral("Doc. Origem"), NFOrigem);
}

bool TFEntProd::FEntradaDevolucao(QString& codCliente) const
{
    TDevolucaoEntProd d(Conexao());
    if (!d.FOperacaoDevolucao(CodOper->text()))
        return false;
    codCliente = d.FClienteDoFornecedor(CodFornec->text());
    return !codCliente.isEmpty();
}

bool TFEntProd::PBuscaDoctoNF()
{
    if (!NFOrigem->isEnabled() || NFOrigem->text().trimmed().isEmpty())
        return true;
    QString cliente;
    if (!FEntradaDevolucao(cliente)) {
        // Only a sale return names its origin document.
        NFOrigem->clear();
        return true;
    }
    TDevolucaoEntProd d(Conexao());
    NFOrigem->setText(ZeroEsquerda(NFOrigem->text().trimmed(), 8));
    double total = 0;
    auto recusa = [this](const QString& mensagem) {
        PageControl->setCurrentIndex(0);
        MsgAviso(mensagem);
        NFOrigem->clear();
        NFOrigem->setFocus();
        return false;
    };
    if (!d.FDocumentoOrigem(LoginContext().CodEmpresa, cliente, NFOrigem->text(), total))
        return recusa(QStringLiteral("Documento de origem inexistente."));
    m_valorOrigem = total;
    if (m_operacao == QLatin1String("I") &&
        d.FOrigemParcialmenteLiquidada(LoginContext().CodEmpresa,
                                       d.FChaveDocOrigem(LoginContext().CodEmpresa, NFOrigem->text())))
        return recusa(QStringLiteral("Esta devoluçao não pode ser realizada, pois seu documento de origem foi "
                                     "parcialmente liquidado.Estorne as liquidações referentes ao documento de origem "
                                     "desta devolução e tente novamente."));
    return true;
}

void TFEntProd::PDevolucaoNoCabecalho(TCabecalhoEntProd& c) const { c.NumNfSaida = NFOrigem->text().trimmed(); }

bool TFEntProd::PGravaDevolucao(const TCabecalhoEntProd& cab)
{
    QString cliente;
    if (!FEntradaDevolucao(cliente))
        return true;
    TDevolucaoEntProd::TEntrada e{cab.CodEmpresa, cab.NumeroNf, cab.NumOrd, cab.DtEntrada, cab.TotalNf, cliente,
                                  cab.NumNfSaida};
    const bool usarCredito =
        FPrimeiroTexto(Conexao(), QStringLiteral("select first 1 USARCREDITO from PARAFAT")).trimmed() ==
        QLatin1String("S");
    return TDevolucaoEntProd(Conexao()).PGravaDevolucao(e, usarCredito);
}

bool TFEntProd::FDevolucaoNaoLiquidada()
{
    if (NFOrigem->text().trimmed().isEmpty())
        return true;
    TDevolucaoEntProd d(Conexao());
    if (!d.FOrigemDevolucaoLiquidada(LoginContext().CodEmpresa,
                                     d.FChaveDocOrigem(LoginContext().CodEmpresa, NFOrigem->text().trimmed())))
        return true;
    MsgAviso(QStringLiteral("Esta devolução não poderá ser excluída e ou alterada, pois seu documento de origem foi "
                            "total ou parcialmente liquidado.Estorne as liquidações referentes ao documento de origem "
                            "desta devolução e tente novamente."));
    return false;
}

void TFEntProd::PEstornaDevolucaoNota()
{
    if (NFOrigem->text().trimmed().isEmpty())
        return;
    TDevolucaoEntProd d(Conexao());
    TDevolucaoEntProd::TEntrada e{LoginContext().CodEmpresa,
                                  NumeroNf->text().trimmed().toUpper(),
                                  m_cab.NumOrd,
                                  QDate(),
                                  0,
                                  d.FClienteDoFornecedor(CodFornec->text()),
                                  NFOrigem->text().trimmed()};
    d.PEstornaTudo(e);
}
