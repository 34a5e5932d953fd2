// "F10 &Troca": the goods brought back from an earlier sale, informed in the
// exchange form from the closing, and the exchange a quote carries; their
// value is part of the closing's discount and goes back to the sales
// screen's exchange data, which the sale's writer stores.
#include "sales/closing/FPDVEnc.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "sales/closing/DadosFechamentoOrcamento.h"
#include "sales/pos/GravaVendaPdv.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/TrocaPdv.h"

#include <QLineEdit>
#include <cmath>
#include <QPushButton>

void TFPDVEnc::BtTrocaClick()
{
    if (m_par->Fat(QStringLiteral("TPOPTROCA")).trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Não foi cadastrado um tipo de operação para troca!\rVerifique a sua configuração."));
        return;
    }
    TDadosTroca* dados = m_tela->DadosTrocaVenda();
    if (!dados) {
        Gancho(BtTroca);
        return;
    }
    TDadosTroca troca = *dados;
    troca.Comissao = 0;
    // An exchange already informed is taken out of the discount while the
    // form is open, and put back when the form is left without &Ok.
    const double naAbertura = troca.Vazia() ? 0 : troca.Valor;
    m_totais.Desconto -= naAbertura;
    PValorTroco();
    const double totalVenda = m_totais.TotalVenda;
    TFTrocaPdvVenda::TContextoTroca contexto;
    contexto.ClienteVenda = CodCliente->text().trimmed().isEmpty() ? m_dados.CodCliente.trimmed()
                                                                    : CodCliente->text().trimmed();
    if (m_dados.Opcao == TOpcao::Alteracao && !troca.Vazia()) {
        contexto.PedidoAlterado = m_dados.CodPedido.trimmed().rightJustified(8, QLatin1Char('0'));
        contexto.TrocaInformada = true;
    }
    if (TFTrocaPdvVenda::FInformaTroca(m_tela->ConexaoVenda(), m_totais.TotalVenda - m_totais.ValorPago, troca, this,
                                       &contexto)) {
        if (troca.CodCliente.trimmed().isEmpty())
            troca.CodCliente = contexto.ClienteVenda.isEmpty() ? QStringLiteral("00000000") : contexto.ClienteVenda;
        *dados = troca;
        m_totais.Desconto += troca.Valor;
        m_dados.Desconto += troca.Valor - naAbertura;
        const double base = totalVenda + m_totais.CreditoAplicado;
        m_tela->DefineTrocaVenda(std::round(base * 100) != 0 ? troca.Valor * 100 / base : 0);
        m_totais.TrocaInformada = !troca.Vazia();
    } else if (contexto.TrocaExcluida) {
        // The stored exchange order is gone: so is its discount.
        *dados = TDadosTroca();
        m_dados.Desconto -= naAbertura;
        m_tela->DefineTrocaVenda(0);
        m_totais.TrocaInformada = false;
    } else {
        m_totais.Desconto += naAbertura;
    }
    PValorTroco();
}

void TFPDVEnc::PAssumeTrocaOrcamento()
{
    TDadosTroca* dados = m_tela->DadosTrocaVenda();
    if (m_dados.CodOrcamento.isEmpty() || !dados || !dados->Vazia())
        return;
    const QString cliente = CodCliente->text().trimmed().isEmpty() ? m_dados.CodCliente.trimmed() : CodCliente->text().trimmed();
    const TDadosTroca troca =
        TDadosFechamentoOrcamento(m_tela->ConexaoVenda(), m_dados.EmpresaOrcamento, m_dados.CodOrcamento).FTroca(cliente);
    if (troca.Vazia())
        return;
    *dados = troca;
    m_totais.Desconto += troca.Valor;
    m_dados.Desconto += troca.Valor;
    const double base = m_totais.Desconto + m_dados.TotalVenda;
    m_tela->DefineTrocaVenda(std::round(base * 100) != 0 ? troca.Valor * 100 / base : 0);
    m_totais.TrocaInformada = true;
}
