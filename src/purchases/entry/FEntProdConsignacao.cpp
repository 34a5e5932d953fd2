// Consigned goods on the purchase entry: the balance check of a return or an
// invoicing of consigned goods, the consignment rows written with each item
// and undone with its reversal or the invoice's deletion.
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/FEntProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "purchases/entry/ConsignacaoEntProd.h"
#include "purchases/entry/DevolucaoEntProd.h"
#include "purchases/entry/LotesEntProd.h"
#include "purchases/dialogs/DevLotesConsig.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

TConsignacaoEntProd::TDocumento Documento(TConexao* c, const TCabecalhoEntProd& cab, const QString& nfOrigem)
{
    TConsignacaoEntProd::TDocumento d;
    d.CodEmpresa = cab.CodEmpresa.isEmpty() ? LoginContext().CodEmpresa : cab.CodEmpresa;
    d.CodFornec = cab.CodFornec.trimmed().rightJustified(6, QLatin1Char('0'));
    d.NumeroNf = cab.NumeroNf;
    d.Data = LoginContext().DataMovimentoData();
    d.CodCliente = TDevolucaoEntProd(c).FClienteDoFornecedor(d.CodFornec);
    // A return naming its origin sale counts only that sale's consignment.
    if (!nfOrigem.trimmed().isEmpty() && !d.CodCliente.isEmpty())
        d.DocumentoOrigem = TConsultasEntProd(c).PedidoDaNotaSaida(d.CodEmpresa, d.CodCliente, nfOrigem.trimmed());
    return d;
}

// The stored rows of the product on the invoice: (grade, quantity in the stock unit).
QList<QPair<QString, double>> LinhasGravadas(TConexao* c, const TCabecalhoEntProd& cab, const QString& codProd)
{
    QList<QPair<QString, double>> linhas;
    TQueryBdeDbExpress q(c);
    TConsultasEntProd(c).AbreLinhasEstoque(q, cab.CodEmpresa, cab.NumeroNf, cab.CodFornec, codProd);
    while (!q.Eof()) {
        linhas.append({q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed() + QLatin1Char('|') +
                           q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("QTDUNIDSAIDA")).AsFloat()});
        q.Next();
    }
    return linhas;
}

} // namespace

bool TFEntProd::FVerificaQtdeConsignacao(const TItemEntProd& itemTela)
{
    TConsignacaoEntProd consig(Conexao());
    const TCabecalhoEntProd cab = CabecalhoDaTela();
    const auto tipo = consig.FTipoOperacao(cab.CodOper);
    if (tipo != TConsignacaoEntProd::TTipo::Devolucao && tipo != TConsignacaoEntProd::TTipo::Faturamento)
        return true;
    const TConsignacaoEntProd::TDocumento doc = Documento(Conexao(), cab, NFOrigem ? NFOrigem->text() : QString());
    TGravaEntProd g(Conexao());
    for (TItemEntProd item : FItensPorGrade(itemTela)) {
        item.CodProd = item.CodProd.trimmed().rightJustified(6, QLatin1Char('0'));
        double q = item.Quantidade;
        try {
            TItemEntProd comUnidade = item;
            PCompletaUnidadeItem(comUnidade);
            q = g.PConverteUnidadeEstoque(comUnidade).QtdUnidSaida;
        } catch (const Exception&) {
            // The unit check of the save reports a bad factor.
        }
        double saldo = 0;
        if (consig.FVerificaConsignacao(tipo, doc, QString(), item.CodProd, item.CodGrade, saldo) &&
            ArredondaCasas(6, q) > ArredondaCasas(6, saldo)) {
            MsgInformacao(TConsignacaoEntProd::FMensagemSaldo(tipo, saldo));
            Quantidade->setText(QStringLiteral("0"));
            Quantidade->setFocus();
            return false;
        }
    }
    return true;
}

void TFEntProd::PGravaConsignacaoItem(const TItemEntProd& itemTela)
{
    TConsignacaoEntProd consig(Conexao());
    const TCabecalhoEntProd cab = CabecalhoDaTela();
    const auto tipo = consig.FTipoOperacao(cab.CodOper);
    if (tipo == TConsignacaoEntProd::TTipo::Nenhum)
        return;
    TConsignacaoEntProd::TDocumento doc = Documento(Conexao(), cab, NFOrigem ? NFOrigem->text() : QString());
    const QString codProd = itemTela.CodProd.trimmed().rightJustified(6, QLatin1Char('0'));
    if (tipo != TConsignacaoEntProd::TTipo::Entrada) {
        // The lots chosen for this item, whatever the stock does; a
        // lot-controlled product is then taken from the consignments they name.
        consig.PGravaMvLotes(doc, codProd, m_mvLotesTmp);
        doc.PorLotes = TLotesEntProd(Conexao()).FControlaLote(codProd);
    }
    // Entries and returns move consigned stock only with the stock; invoicing always.
    if (tipo != TConsignacaoEntProd::TTipo::Faturamento && !consig.FAtualizaEstoque(cab.CodOper))
        return;
    // The quantities as stored with the item, in the stock unit; the lots
    // typed for the item split a single-grade entry.
    const auto linhas = LinhasGravadas(Conexao(), cab, codProd);
    QList<QPair<QString, double>> lotes;
    if (linhas.size() == 1)
        for (const TLoteEntrada& l : m_lotes)
            lotes.append({l.CodLote, l.Quantidade});
    for (const auto& l : linhas)
        consig.PGravaItem(tipo, doc, codProd, l.first.section(QLatin1Char('|'), 1), l.second, lotes);
}

void TFEntProd::PEstornaConsignacaoItem(const QString& codProd)
{
    TConsignacaoEntProd consig(Conexao());
    const TCabecalhoEntProd cab = CabecalhoDaTela();
    const auto tipo = consig.FTipoOperacao(cab.CodOper);
    if (tipo == TConsignacaoEntProd::TTipo::Nenhum)
        return;
    if (tipo != TConsignacaoEntProd::TTipo::Faturamento && !consig.FAtualizaEstoque(cab.CodOper))
        return;
    const TConsignacaoEntProd::TDocumento doc = Documento(Conexao(), cab, NFOrigem ? NFOrigem->text() : QString());
    for (const auto& l : LinhasGravadas(Conexao(), cab, codProd))
        consig.PEstornaItem(tipo, doc, l.first.section(QLatin1Char('|'), 0, 0), l.first.section(QLatin1Char('|'), 1),
                            l.second);
}

bool TFEntProd::FNotaSemConsignacaoBaixada()
{
    TConsignacaoEntProd consig(Conexao());
    const TCabecalhoEntProd cab = CabecalhoDaTela();
    if (consig.FTipoOperacao(cab.CodOper) != TConsignacaoEntProd::TTipo::Entrada)
        return true;
    const TConsignacaoEntProd::TDocumento doc = Documento(Conexao(), cab, QString());
    for (const auto& l : LinhasGravadas(Conexao(), cab, QString()))
        if (!consig.FEntradaSemBaixas(doc, l.first.section(QLatin1Char('|'), 0, 0), l.first.section(QLatin1Char('|'), 1),
                                      l.second)) {
            MsgAviso(TConsignacaoEntProd::MensagemEntradaComBaixas());
            return false;
        }
    return true;
}

bool TFEntProd::FLoteConsignacaoClick()
{
    TConsignacaoEntProd consig(Conexao());
    const TCabecalhoEntProd cab = CabecalhoDaTela();
    const auto tipo = consig.FTipoOperacao(cab.CodOper);
    if (tipo != TConsignacaoEntProd::TTipo::Devolucao && tipo != TConsignacaoEntProd::TTipo::Faturamento)
        return false;
    const TConsignacaoEntProd::TDocumento doc = Documento(Conexao(), cab, NFOrigem ? NFOrigem->text() : QString());
    const TItemEntProd tela = ItemDaTela();
    const QString codProd = tela.CodProd.trimmed().rightJustified(6, QLatin1Char('0'));
    const QList<TItemEntProd> grades = FItensPorGrade(tela);
    const QString codGrade = grades.isEmpty() || grades.first().CodGrade.isEmpty() ? QStringLiteral("0000")
                                                                                    : grades.first().CodGrade;
    QList<TLoteConsignado> lotes;
    auto volta = [this](const QString& mensagem) {
        MsgInformacao(mensagem);
        btLote->setFocus();
        return true;
    };
    if (!consig.FLotesEmConsignacao(tipo, doc, codProd, codGrade, lotes))
        return volta(QStringLiteral("Não foram encontrados movimentos de consignação para o cliente informado."));
    if (lotes.isEmpty())
        return volta(QStringLiteral("Não foram encontrados lotes em consignação deste produto para o cliente "
                                    "informado."));
    TFDevLotesConsig::TItem item;
    item.CodEmpresa = doc.CodEmpresa;
    item.NumeroNf = doc.NumeroNf;
    item.CodFornec = doc.CodFornec;
    item.CodProd = codProd;
    item.Descricao = DescProd->text().trimmed();
    item.Quantidade = TLotesEntProd(Conexao()).FConversao(codProd).ParaEstoque(tela.Quantidade);
    auto* janela = new TFDevLotesConsig(item, lotes, m_mvLotesTmp, this);
    QList<TMvLoteTmp> escolhidos;
    if (janela->FExecuta(escolhidos)) {
        m_mvLotesTmp = escolhidos;
        // The lot total of the item and the lots a return enters come from the choice.
        m_lotes.clear();
        for (const TMvLoteTmp& l : std::as_const(m_mvLotesTmp)) {
            TLoteEntrada e;
            e.CodLote = l.CodLote;
            e.Quantidade = l.Quantidade;
            e.DtFabricacao = l.DtFabricacao;
            e.DtValidade = l.DtValidade;
            m_lotes << e;
        }
    }
    btLote->setFocus();
    return true;
}
