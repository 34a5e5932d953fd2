/*
 * Runs the Ok of an item on the purchase entry's items page as one chain of checks, each of which
 * tells the user and puts the focus back before answering false, so the chain stops at the first
 * refusal. Field values and the screen's own checks come through ITelaItemEntProd, while the
 * model's and the free validators' checks answer a message that is empty when the value is
 * accepted. After every check passes, FPreparaGravacao gathers the ST paid outside the invoice and
 * the principal supplier's answer, the screen's item writer saves them, and PConclui marks the
 * items as changed and refreshes the page.
 */
#include "purchases/entry/ConfirmacaoItemEntProd.h"

#include "core/Mensagens.h"
#include "purchases/entry/ConferenciasEntProd.h"
#include "purchases/entry/ModeloEntProd.h"

// The operation is read once here; Alteracao() answers this captured value, and only the inclusion
// test in FConfirma reads the model's OperacaoItens again.
TConfirmacaoItemEntProd::TConfirmacaoItemEntProd(ITelaItemEntProd& tela, TModeloEntProd& modelo, TConexao* conexao)
    : m_tela(tela), m_modelo(modelo), m_conexao(conexao), m_alteracao(modelo.OperacaoItens == TOpcao::Alteracao)
{
}

bool TConfirmacaoItemEntProd::Alteracao() const
{
    return m_alteracao;
}

bool TConfirmacaoItemEntProd::FConfirma()
{
    // Neither an inclusion nor an alteration: nothing is confirmed and no message is shown.
    if (m_modelo.OperacaoItens != TOpcao::Inclusao && !Alteracao())
        return false;
    // Alteração still waiting for the product to alter.
    if (Alteracao() && m_tela.FCampoItemHabilitado(TCampoOkItemEntProd::CodProd)) {
        MsgInformacao(QStringLiteral("Digite um produto para que possa finalizar a nota."));
        m_tela.PVoltaAoCampoItem(TCampoOkItemEntProd::CodProd, false);
        return false;
    }
    // The short-circuit keeps the order: numbers, then value, then product, each only after the
    // one before passed.
    if (!m_tela.FValidaNumerosItem() || !FConfereValor() || !FConfereProduto())
        return false;
    // The ST values are computed on the screen before FConfereSt reads the item back, so that
    // check sees the new values.
    m_tela.PCalculaValorST();
    if (!FConfereSt() || !FConfereCfop())
        return false;
    // The item is read only after the ST calculation, so it carries those values into the later
    // checks and the write.
    TItemEntProd item = m_tela.ItemDaTela();
    if (!FConfereQuantidade(item) || !FConfereDigitadosItemNovo(item) || !FConfereDevolucoes(item))
        return false;
    // The unit is filled in on this copy before the purchase-order check and the write use it.
    m_tela.PCompletaUnidadeItem(item);
    // The last-entry box closes once the item is accepted.
    m_tela.PEscondeUltimaEntrada();
    if (!FConfereOrdemCompra(item))
        return false;
    // The alteration's password is asked only after every check passed, so a refused item never
    // asks for it.
    if (Alteracao() && !m_tela.FSolicitaSenhaAlteracao())
        return false;
    if (!FGrava(FPreparaGravacao(item)))
        return false;
    PConclui(item.CodProd);
    return true;
}

bool TConfirmacaoItemEntProd::FConfereValor()
{
    // The unit price and the total come from the screen as numbers; a refusal returns the focus to
    // the unit price without emptying it.
    const QString erro =
        TModeloEntProd::ConfereValorItem(m_conexao, m_tela.FNumeroCampoItem(TCampoOkItemEntProd::PrecoNf),
                                         m_tela.FNumeroCampoItem(TCampoOkItemEntProd::PrecoTotal));
    if (erro.isEmpty())
        return true;
    MsgInformacao(erro);
    m_tela.PVoltaAoCampoItem(TCampoOkItemEntProd::PrecoNf, false);
    return false;
}

bool TConfirmacaoItemEntProd::FConfereProduto()
{
    // An alteration skips FAceitaProduto; QuantidadeExit2 and FValidaCamposItem run for inclusions
    // and alterations alike.
    return (Alteracao() || m_tela.FAceitaProduto()) && m_tela.QuantidadeExit2() && m_tela.FValidaCamposItem();
}

bool TConfirmacaoItemEntProd::FConfereSt()
{
    // ConfereStItem sets campo: 0 sends the user back to LucroSt, any other value to AliqSt, and
    // either field is emptied.
    int campo = 0;
    const QString erro = TModeloEntProd::ConfereStItem(m_conexao, m_tela.ItemDaTela(), campo);
    if (erro.isEmpty())
        return true;
    MsgAviso(erro);
    m_tela.PVoltaAoCampoItem(campo == 0 ? TCampoOkItemEntProd::LucroSt : TCampoOkItemEntProd::AliqSt, true);
    return false;
}

bool TConfirmacaoItemEntProd::FConfereCfop()
{
    // An enabled CFOP field means the CFOP was typed; a refusal then empties it, while an untyped
    // CFOP sends the user to the tax code, kept as it is.
    const bool cfopDigitado = m_tela.FCampoItemHabilitado(TCampoOkItemEntProd::Cfop);
    const QString erro =
        m_modelo.ConfereCfopItem(m_conexao, m_tela.FTextoCampoItem(TCampoOkItemEntProd::CodTribut), cfopDigitado,
                                 m_tela.FTextoCampoItem(TCampoOkItemEntProd::Cfop));
    if (erro.isEmpty())
        return true;
    MsgAviso(erro);
    if (cfopDigitado)
        m_tela.PVoltaAoCampoItem(TCampoOkItemEntProd::Cfop, true);
    else
        m_tela.PVoltaAoCampoItem(TCampoOkItemEntProd::CodTribut, false);
    return false;
}

bool TConfirmacaoItemEntProd::FConfereQuantidade(const TItemEntProd& item)
{
    // Zero and negative quantities are refused.
    if (item.Quantidade > 0)
        return true;
    MsgAviso(QStringLiteral("A quantidade deve ser informada."));
    m_tela.PVoltaAoCampoItem(TCampoOkItemEntProd::Quantidade, false);
    return false;
}

bool TConfirmacaoItemEntProd::FConfereDigitadosItemNovo(const TItemEntProd& item)
{
    if (Alteracao())
        return true;
    // The fiscal type is checked in the chain's order, only after the lots and serials passed.
    auto tipoFiscalAceito = [this] {
        const QString erro = FConfereTipoFiscalEntProd(m_tela.FTextoCampoItem(TCampoOkItemEntProd::TipoFisc));
        if (erro.isEmpty())
            return true;
        MsgAviso(erro);
        m_tela.PVoltaAoCampoItem(TCampoOkItemEntProd::TipoFisc, false);
        return false;
    };
    return m_tela.FVerificaQtdeLote() && m_tela.FInformaSeries() && tipoFiscalAceito() && m_tela.FConfereGrade() &&
           m_tela.FAceitaUnidadeEntrada() && m_tela.FVerificaQtdeConsignacao(item);
}

bool TConfirmacaoItemEntProd::FConfereDevolucoes(const TItemEntProd& item)
{
    // FValidaQtdeDevolvida answers true when the altered quantity is refused, hence the inverted
    // test; the sale-return check runs for both operations.
    if (Alteracao() && m_tela.FValidaQtdeDevolvida(item))
        return false;
    return m_tela.FQtdeDevolucaoVendaAceita(item);
}

bool TConfirmacaoItemEntProd::FConfereOrdemCompra(const TItemEntProd& item)
{
    // The total is read from the screen's field, not from item; a refusal sends the user to the
    // quantity.
    const QString erro =
        FConfereToleranciaOrdemEntProd(m_conexao, m_modelo.Cab.CodEmpresa, m_modelo.Cab.NumeroOc, item.CodProd,
                                       m_tela.FNumeroCampoItem(TCampoOkItemEntProd::PrecoTotal));
    if (erro.isEmpty())
        return true;
    MsgAviso(erro);
    m_tela.PVoltaAoCampoItem(TCampoOkItemEntProd::Quantidade, false);
    return false;
}

TItemGravacaoEntProd TConfirmacaoItemEntProd::FPreparaGravacao(TItemEntProd item)
{
    TGravaEntProd gravador(m_conexao);
    TItemGravacaoEntProd gravacao;
    gravacao.Alteracao = Alteracao();
    // An alteration first undoes the stored item, keeping its ST paid outside the invoice.
    TValoresStForaNf digitado;
    gravacao.StDigitado = m_tela.FStForaNfDigitado(digitado);
    // Typed ST wins; otherwise an alteration reloads the stored values with the product code
    // zero-filled to 6 ("123" becomes "000123"), and an inclusion starts with none.
    gravacao.St = gravacao.StDigitado ? digitado
                  : gravacao.Alteracao
                      ? gravador.FLeICMSSTForaNF(m_modelo.Cab, item.CodProd.rightJustified(6, QLatin1Char('0')))
                      : TValoresStForaNf();
    // The cost formula sees the ST outside the invoice before its row is written.
    item.ValorStForaNf = gravacao.St.ValorSt;
    // The principal supplier's question comes before the transaction.
    QString pergunta;
    // The question is asked only when FPerguntaPrincipalFornec answers true; otherwise
    // TrocaPrincipalFornec keeps what ItemDaTela gave it.
    if (gravador.FPerguntaPrincipalFornec(m_modelo.Cab, item.CodProd, pergunta))
        item.TrocaPrincipalFornec = MsgPergunta(pergunta);
    gravacao.Item = item;
    // The screen adds its typed grade rows, lots and serials to the record last.
    m_tela.PDigitadosDoItem(gravacao);
    return gravacao;
}

bool TConfirmacaoItemEntProd::FGrava(const TItemGravacaoEntProd& gravacao)
{
    const TResultadoItemEntProd gravado = m_tela.GravadorItem().Grava(gravacao);
    // Serials are closed whenever the writer reports writing them, even when it also reports an
    // error.
    if (gravado.GravouSeries)
        m_tela.PFechaSeries();
    if (gravado.Erro.isEmpty())
        return true;
    // The failure reason follows on its own line.
    MsgAviso(QStringLiteral("Erro ao gravar o item.") + QLatin1Char('\n') + QStringLiteral("Motivo: ") + gravado.Erro);
    return false;
}

// A new item leaves nothing typed behind; every saved item ends in the items
// consultation of its product.
void TConfirmacaoItemEntProd::PConclui(const QString& codProd)
{
    // Every saved item marks the model's items as changed; the answer of PConsultaItens is not
    // used.
    m_modelo.ItensMexidos = true;
    m_tela.PImprimeDiferencas();
    if (!Alteracao())
        m_tela.PLimpaItem();
    m_tela.PConsultaItens(codProd);
}
