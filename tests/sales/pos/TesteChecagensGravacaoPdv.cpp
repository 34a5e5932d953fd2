// The checks each key runs before the sale is saved or handed to the
// closing, and their order, by the parameters and the fields in view.
#include "BaseTeste.h"

#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/VendaPdv.h"

#include <memory>

namespace {

using C = TChecagemGravacaoPdv;
using T = TTeclaGravacaoPdv;

// Fixture that lists, for a key and a screen, the checks the sale would run, as decided by the
// parameters stored in the database.
class ChecagensGravacaoPdv : public BaseTeste
{
protected:
    // The parameters are opened on each call, so the values each case writes before calling are
    // the ones read.
    QVector<C> Checagens(T tecla, const TTelaGravacaoPdv& tela)
    {
        TParametrosPdv par(RoDuduriv.get());
        par.Abre();
        TVendaPdv venda(RoDuduriv.get(), par);
        return venda.FChecagensGravacao(tecla, tela);
    }
};

// Marks every optional field as on screen; only OrcamentoManual can be chosen, so the F12 lists
// can be compared with and without it.
TTelaGravacaoPdv TudoVisivel(bool orcamentoManual = true)
{
    TTelaGravacaoPdv t;
    t.Comissao = t.Comissao2 = t.Vendedor = t.Vendedor2 = t.Operacao = t.Transportadora = t.TipoVenda = t.DataEntrega =
        t.SoGrava = true;
    t.OrcamentoManual = orcamentoManual;
    return t;
}

TEST_F(ChecagensGravacaoPdv, CadaTeclaNaSuaOrdem)
{
    struct Caso {
        const char* nome;
        // One switch for all seven settings: the loop writes "S" or "N" into every one of them
        // together.
        bool ligados; // FaturarPDVNoF11, InfVend, GridManualImpOrc, NUMERARPDVAUTO, GerarRecDataEntrega, BaixaEstGrvPdv,
                      // AvisaLimCredF10
        T tecla;
        TTelaGravacaoPdv tela;
        QVector<C> esperadas;
    };
    // With the settings on and the same screen, F11 adds VendedorInformado and drops
    // OperacaoComEstoque compared with F10, and runs Receituarios where F10 runs
    // InformaReceituarios. For F11, turning the settings on adds CabecalhoGravacao,
    // VendedorInformado, DataEntrega and AvisoCredito and drops NumeroPedido. F12 has its own
    // order, starting with ProdutosRepetidos and ReceitasOftalmicas, keeps NumeroPedido, and runs
    // OrcamentoManual only when the screen has a hand-typed budget.
    const Caso casos[] = {
        {"F10 sem parâmetros nem campos", false, T::F10, TTelaGravacaoPdv(),
         {C::ProdutosRepetidos, C::TerminaLinha, C::CompletaPrazo, C::ClienteGenerico, C::Cliente, C::Transportadora,
          C::AtrasoCliente, C::LimiteCredito, C::NumeroPedido, C::Produtos, C::InformaReceituarios, C::Multiplos, C::GradeGravacao,
          C::ReceitasOftalmicas, C::PrecosGravacao, C::Desconto}},
        {"F11 sem parâmetros, campos à vista", false, T::F11, TudoVisivel(),
         {C::ProdutosRepetidos, C::TerminaLinha, C::CompletaPrazo, C::ClienteGenerico, C::Comissao, C::Comissao2, C::Cliente,
          C::Vendedor, C::Vendedor2, C::Operacao, C::Transportadora, C::TipoVenda, C::AtrasoCliente, C::LimiteCredito,
          C::NumeroPedido, C::Produtos, C::Receituarios, C::Multiplos, C::GradeGravacao, C::ReceitasOftalmicas, C::PrecosGravacao,
          C::Desconto}},
        {"F10 com tudo ligado", true, T::F10, TudoVisivel(),
         {C::ProdutosRepetidos, C::TerminaLinha, C::CompletaPrazo, C::ClienteGenerico, C::Comissao, C::Comissao2, C::Cliente,
          C::Vendedor, C::Vendedor2, C::Operacao, C::Transportadora, C::TipoVenda, C::AtrasoCliente, C::LimiteCredito,
          C::CabecalhoGravacao, C::DataEntrega, C::Produtos, C::InformaReceituarios, C::OperacaoComEstoque, C::Multiplos,
          C::AvisoCredito, C::GradeGravacao, C::ReceitasOftalmicas, C::PrecosGravacao, C::Desconto}},
        // The invoicing F11 moves the stock by the invoicing's rule: no operation check.
        {"F11 com tudo ligado", true, T::F11, TudoVisivel(),
         {C::ProdutosRepetidos, C::TerminaLinha, C::CompletaPrazo, C::ClienteGenerico, C::Comissao, C::Comissao2, C::Cliente,
          C::Vendedor, C::Vendedor2, C::Operacao, C::Transportadora, C::TipoVenda, C::AtrasoCliente, C::LimiteCredito,
          C::CabecalhoGravacao, C::VendedorInformado, C::DataEntrega, C::Produtos, C::Receituarios, C::Multiplos,
          C::AvisoCredito, C::GradeGravacao, C::ReceitasOftalmicas, C::PrecosGravacao, C::Desconto}},
        {"F12 sem parâmetros nem campos", false, T::F12, TTelaGravacaoPdv(),
         {C::ProdutosRepetidos, C::ReceitasOftalmicas, C::TerminaLinha, C::Produtos, C::Receituarios, C::CabecalhoFechamento, C::ClienteGenerico,
          C::Cliente, C::NumeroPedido, C::GradeFechamento, C::PrecosFechamento}},
        {"F12 com tudo ligado", true, T::F12, TudoVisivel(),
         {C::ProdutosRepetidos, C::ReceitasOftalmicas, C::TerminaLinha, C::Produtos, C::Receituarios, C::CabecalhoFechamento, C::Vendedor,
          C::DataEntrega, C::VendedorInformado, C::ClienteGenerico, C::Cliente, C::TipoVenda, C::Operacao,
          C::Transportadora, C::NumeroPedido, C::OrcamentoManual, C::GradeFechamento, C::PrecosFechamento}},
        {"F12 sem orçamento digitado à mão", true, T::F12, TudoVisivel(false),
         {C::ProdutosRepetidos, C::ReceitasOftalmicas, C::TerminaLinha, C::Produtos, C::Receituarios, C::CabecalhoFechamento, C::Vendedor,
          C::DataEntrega, C::VendedorInformado, C::ClienteGenerico, C::Cliente, C::TipoVenda, C::Operacao,
          C::Transportadora, C::NumeroPedido, C::GradeFechamento, C::PrecosFechamento}},
    };
    for (const Caso& c : casos) {
        const QString sn = c.ligados ? QStringLiteral("S") : QStringLiteral("N");
        Executa(QStringLiteral("update PARAFAT set FATURARPDVNOF11 = :P1, INFVEND = :P2, GRIDMANUALIMPORC = :P3, "
                                "NUMERARPDVAUTO = :P4"),
                {sn, sn, sn, sn});
        Executa(QStringLiteral("update PARATLM set GERARRECDATAENTREGA = :P1, BAIXAESTGRVPDV = :P2"), {sn, sn});
        Executa(QStringLiteral("update PARAPDV set AVISALIMCREDF10 = :P1"), {sn});
        // The whole list is compared, so a check out of order fails just as a missing one does.
        EXPECT_EQ(Checagens(c.tecla, c.tela), c.esperadas) << c.nome;
    }
}

// The date and seller refusals are static and take only the typed text.
TEST_F(ChecagensGravacaoPdv, RecusasSemATela)
{
    // 31/02 is no date, so it gets the same refusal as a blank field; 29/02/2024 is a leap day
    // and, with spaces around it, is accepted with an empty message.
    EXPECT_EQ(TVendaPdv::FRecusaDataEntrega(QStringLiteral("31/02/2024")), QStringLiteral("Preencha o campo Data de Entrega."));
    EXPECT_EQ(TVendaPdv::FRecusaDataEntrega(QStringLiteral(" 29/02/2024 ")), QString());
    // A seller made only of spaces counts as blank.
    EXPECT_EQ(TVendaPdv::FRecusaVendedorVazio(QStringLiteral("   ")), QStringLiteral("Vendedor não pode ficar em branco."));
    EXPECT_EQ(TVendaPdv::FRecusaVendedorVazio(QStringLiteral("0001")), QString());
}

} // namespace
