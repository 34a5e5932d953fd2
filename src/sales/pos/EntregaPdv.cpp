// Deliveries of a sale: the Entrega button builds the delivery record from
// the screen and shows the delivery window; the save hands the window the
// saved sale so that it writes its tables inside the save's transaction.
#include "sales/pos/FPDVNFisc.h"
#include "sales/pos/ConsultasTelaPdv.h"

#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "sales/printing/delivery/ControleEntrega.h"
#include "sales/printing/delivery/FDefineEntrega.h"

#include <QLineEdit>

using namespace pdv;

namespace {

// Uses the named connection when it exists, or else the main one.
TConexao* ConexaoEntrega()
{
    TConexao* c = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    return c ? c : TFrmBasico::ConexaoPrincipal();
}

// Blank gives eight underscores. Shorter text is zero-padded, so "123" becomes "00000123". Longer
// text keeps its last 8 characters, so "123456789" becomes "23456789".
QString Documento8(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QStringLiteral("________") : t.rightJustified(8, QLatin1Char('0')).right(8);
}

} // namespace

// The window is created on first use with this form as its parent, then reused by every later
// call.
TFDefineEntrega* TFPDVNFisc::FJanelaEntrega()
{
    if (!m_defineEntrega)
        m_defineEntrega = new TFDefineEntrega(this, ConexaoEntrega());
    return m_defineEntrega;
}

// Needs a customer and at least one line that has a product code.
bool TFPDVNFisc::FPodeDefinirEntrega()
{
    if (CodCliente2->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Cliente não informado."));
        return false;
    }
    for (const TLinhaPdv& l : m_venda->Linhas)
        if (!l[ColCodigo].trimmed().isEmpty())
            return true;
    MsgAviso(QStringLiteral("Não existem produtos para a entrega."));
    return false;
}

// Lines with a blank code are skipped, and quantities are parsed by TVendaPdv::LeNumero. An
// exception shows a message, and the record is returned as far as it was filled.
TDadosEntrega TFPDVNFisc::FMontaDadosEntrega(const QString& documento, const QString& cliente, const QString& tipo)
{
    TDadosEntrega d;
    try {
        d.Documento = documento;
        d.Tipo = tipo;
        d.CodEmpresa = LoginContext().CodEmpresa;
        d.CodCliente = cliente;
        d.Operacao = m_venda->Opcao;
        d.FormatoQuantidade = m_venda->MascQuant;
        d.DataPEntrega = DataEntrega->text();
        d.OrcamentoImportado = CodOrcEmImportacao;
        for (const TLinhaPdv& l : m_venda->Linhas) {
            if (l[ColCodigo].trimmed().isEmpty())
                continue;
            d.Produtos.Adiciona(
                TProdutoEntrega{l[ColCodigo].trimmed(), l[ColDescricao], TVendaPdv::LeNumero(l[ColQtde])});
        }
    } catch (const std::exception& e) {
        MsgAviso(QStringLiteral("Ocorreu um erro ao gerar dados da entrega\r") + QString::fromUtf8(e.what()));
    }
    return d;
}

// When a quote's delivery is being imported, the quote code and its company are passed along.
void TFPDVNFisc::PCarregaEntregaVenda(const TDadosEntrega& dados)
{
    if (FImportaEntregaOrc())
        FJanelaEntrega()->PCarregaEntrega(dados, CodOrcEmImportacao, EmpresaOrcImportado);
    else
        FJanelaEntrega()->PCarregaEntrega(dados);
}

void TFPDVNFisc::BtEntregaClick()
{
    if (!FPodeDefinirEntrega())
        return;
    try {
        PCarregaEntregaVenda(FMontaDadosEntrega(Documento8(CodPedido->text()), CodCliente2->text().trimmed(),
                                                QStringLiteral("55")));
    } catch (const std::exception& e) {
        MsgAviso(QString::fromUtf8(e.what()));
        return;
    }
    FJanelaEntrega()->Mostra();
}

// The delivery is rebuilt from the screen and its freight is set to the sale's freight. When the
// sale came from a quote, the quote's "99" delivery is deleted first, and a failed delete throws
// before anything is written.
void TFPDVNFisc::PGravaEntregaVenda(TConexao* conexao, const QString& pedido, bool faturandoAgora)
{
    TFDefineEntrega* janela = FJanelaEntrega();
    PCarregaEntregaVenda(FMontaDadosEntrega(Documento8(pedido), CodCliente2->text().trimmed(), QStringLiteral("55")));
    janela->Entrega.FreteTotal = m_venda->Frete;
    if (m_venda->VendaDeOrcamento && !CodOrcEmImportacao.isEmpty())
        if (!FExcluiEntregaDocumento(CodOrcEmImportacao, QStringLiteral("99"), EmpresaOrcImportado, conexao))
            throw Exception(QStringLiteral("Não foi possivel excluir a entrega do orçamento %1.").arg(CodOrcEmImportacao));
    janela->PGravaEntrega();
    // The goods brought back join the sale's delivery as its exchange lines,
    // written anew at every save.
    const int id = FIdEntregaDocumento(Documento8(pedido), QStringLiteral("55"), LoginContext().CodEmpresa, conexao);
    // An id of 0 means no delivery was found, and the exchange lines are skipped. The old lines
    // are deleted before each one is written again.
    if (id != 0 && TrocaInformada && !DadosTroca.Vazia()) {
        ExcluiTrocasEntregaPdv(conexao, id, LoginContext().CodEmpresa);
        for (const TLinhaTroca& l : DadosTroca.Linhas)
            janela->Entrega.PGravaItemTroca(id, l.CodProd, l.Quantidade);
    }
    // Only when the save is also invoicing is the delivery released.
    if (faturandoAgora)
        LiberaEntrega(LoginContext().CodEmpresa, Documento8(pedido), QStringLiteral("55"), conexao);
}

void TFPDVNFisc::PRemontaEntregaOrcamento(TConexao* conexao, const QString& pedido)
{
    const TOrcamentoEntregaPdv orcamento =
        FOrcamentoEntregaPdv(conexao, LoginContext().CodEmpresa, pedido, CodCliente2->text().trimmed());
    // With no quote found, or a blank quote code, nothing is written.
    if (!orcamento.Encontrado || orcamento.CodOrc.isEmpty())
        return;
    TDadosEntrega dados = FMontaDadosEntrega(orcamento.CodOrc, orcamento.CodCliente, QStringLiteral("99"));
    dados.OrcamentoImportado.clear();
    // A plan of its own: the window may hold the sale's plan.
    TDefineEntrega entrega(conexao);
    entrega.PCarregaEntrega(dados);
    entrega.FreteTotal = orcamento.Frete;
    entrega.PGravaEntrega();
}
