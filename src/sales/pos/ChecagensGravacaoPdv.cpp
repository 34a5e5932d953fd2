// The checks a sale goes through before it is saved (F10/F11) or handed
// to the closing form (F12): which run, in which order, and those decided
// without the screen.
#include "sales/pos/VendaPdv.h"

#include "sales/pos/CabecalhoVendaPdv.h"
#include "sales/pos/ParametrosPdv.h"

namespace {
// Only an exact "S" counts; the parameter values are not trimmed here.
bool SimChecagemPdv(const QString& v) { return v == QLatin1String("S"); }
} // namespace

// Builds the ordered list of checks for the key: F12 gets its own list and returns early, while
// F10 and F11 share the rest. Checks added through se depend on a parameter or on what the screen
// shows. The others always run, in the order they are appended.
QVector<TChecagemGravacaoPdv> TVendaPdv::FChecagensGravacao(TTeclaGravacaoPdv tecla, const TTelaGravacaoPdv& tela)
{
    using C = TChecagemGravacaoPdv;
    QVector<C> c;
    const auto se = [&c](bool condicao, C checagem) {
        if (condicao)
            c << checagem;
    };
    const bool infVend = SimChecagemPdv(m_par.Fat(QStringLiteral("INFVEND")));
    // The delivery date is checked only when receivables are generated from it and the screen
    // shows the field, on every key.
    const bool dataEntrega = SimChecagemPdv(m_par.Tlm(QStringLiteral("GERARRECDATAENTREGA"))) && tela.DataEntrega;
    if (tecla == TTeclaGravacaoPdv::F12) {
        c << C::ProdutosRepetidos << C::ReceitasOftalmicas << C::TerminaLinha << C::Produtos << C::Receituarios
          << C::CabecalhoFechamento;
        se(tela.Vendedor, C::Vendedor);
        se(dataEntrega, C::DataEntrega);
        // On F12 the informed-salesman check depends on INFVEND alone; on F11 invoicing on F11 is
        // also needed.
        se(infVend, C::VendedorInformado);
        c << C::ClienteGenerico << C::Cliente;
        se(tela.TipoVenda, C::TipoVenda);
        se(tela.Operacao, C::Operacao);
        se(tela.Transportadora, C::Transportadora);
        // On F12 the order number is always checked, whatever NUMERARPDVAUTO says.
        c << C::NumeroPedido;
        se(SimChecagemPdv(m_par.Fat(QStringLiteral("GRIDMANUALIMPORC"))) && tela.OrcamentoManual, C::OrcamentoManual);
        c << C::GradeFechamento << C::PrecosFechamento;
        return c;
    }
    const bool faturaNoF11 = SimChecagemPdv(m_par.Fat(QStringLiteral("FATURARPDVNOF11")));
    c << C::ProdutosRepetidos << C::TerminaLinha << C::CompletaPrazo << C::ClienteGenerico;
    se(tela.Comissao, C::Comissao);
    se(tela.Comissao2, C::Comissao2);
    c << C::Cliente;
    // On F10 and F11 the salesman is checked only when the screen only saves and shows the field.
    se(tela.SoGrava && tela.Vendedor, C::Vendedor);
    se(tela.Vendedor2, C::Vendedor2);
    se(tela.Operacao, C::Operacao);
    // The carrier is checked whether shown or not (an empty or disabled field passes).
    c << C::Transportadora;
    se(tela.TipoVenda, C::TipoVenda);
    c << C::AtrasoCliente << C::LimiteCredito;
    // The header is checked for saving on both F10 and F11 whenever the station invoices on F11.
    se(faturaNoF11, C::CabecalhoGravacao);
    se(faturaNoF11 && tecla == TTeclaGravacaoPdv::F11 && infVend, C::VendedorInformado);
    // A station that numbers its sales leaves the number to the save.
    se(!SimChecagemPdv(m_par.Fat(QStringLiteral("NUMERARPDVAUTO"))), C::NumeroPedido);
    se(dataEntrega, C::DataEntrega);
    // F11 checks the prescriptions; F10 only asks for them to be informed.
    c << C::Produtos << (tecla == TTeclaGravacaoPdv::F11 ? C::Receituarios : C::InformaReceituarios);
    // An invoicing F11 moves the stock by the invoicing's own rule.
    se((tecla == TTeclaGravacaoPdv::F10 || !faturaNoF11) && SimChecagemPdv(m_par.Tlm(QStringLiteral("BAIXAESTGRVPDV"))),
       C::OperacaoComEstoque);
    c << C::Multiplos;
    se(SimChecagemPdv(m_par.Pdv(QStringLiteral("AVISALIMCREDF10"))), C::AvisoCredito);
    c << C::GradeGravacao << C::ReceitasOftalmicas << C::PrecosGravacao << C::Desconto;
    return c;
}

bool TVendaPdv::FTerminaLinhaGravacao()
{
    // Both flags are reset first, and NenhumaLinhaEmDigitacao is cleared even when the line then
    // fails.
    LinhaValidada = false;
    const bool emDigitacao = !NenhumaLinhaEmDigitacao;
    NenhumaLinhaEmDigitacao = false;
    // Only a line being keyed that has a code is finished; a line without a code is left to
    // PCompactaGrid.
    if (emDigitacao && !Atual()[pdv::ColCodigo].trimmed().isEmpty()) {
        PTerminaLinhaAtual();
        if (!LinhaValidada)
            return false;
    }
    // The grid is compacted only when no line failed.
    PCompactaGrid();
    return true;
}

QString TVendaPdv::FRecusaSemProdutos() const
{
    // Only the first line is looked at: no lines, or a first line without a code, refuses the
    // save.
    if (!Linhas.isEmpty() && !Linhas.first()[pdv::ColCodigo].trimmed().isEmpty())
        return {};
    return QStringLiteral("Não há produtos digitados. Impossível a gravação.");
}

QString TVendaPdv::FRecusaDataEntrega(const QString& data)
{
    // The text must parse as dd/MM/yyyy into a real date, so a day past the month's end is
    // refused.
    if (QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid())
        return {};
    return QStringLiteral("Preencha o campo Data de Entrega.");
}

QString TVendaPdv::FRecusaVendedorVazio(const QString& vendedor)
{
    return vendedor.trimmed().isEmpty() ? QStringLiteral("Vendedor não pode ficar em branco.") : QString();
}

QString TVendaPdv::FRecusaOperacaoSemEstoque()
{
    // Returns empty when the operation updates stock; the message breaks its lines with carriage
    // returns.
    if (!FOperacaoSemEstoquePdv(m_conexao, Cab.CodOper))
        return {};
    return QStringLiteral("O Tipo de Operação utilizado no PDV não atualiza estoque,\rportanto não será possível "
                          "baixar estoque ao gravar o PDV.\rVerifique o parâmetro \"Baixa estoque ao gravar PDV\".");
}

TDivergenciaOrcamentoPdv TVendaPdv::FConfereOrcamentoDigitado(const QString& empresa, const QString& orcamento)
{
    QVector<TLinhaConferenciaPdv> linhas;
    for (const TLinhaPdv& l : Linhas)
        if (!l[pdv::ColCodigo].trimmed().isEmpty())
            linhas.push_back({l[pdv::ColCodigo].trimmed(), LeNumero(l[pdv::ColQtde]), LeNumero(l[pdv::ColPreco])});
    return FConfereOrcamentoManual(FItensOrcamentoPdv(m_conexao, empresa, orcamento), linhas);
}
