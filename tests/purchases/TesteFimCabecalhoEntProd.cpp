// The header's last checks before its save: the cash period of an entry
// that makes cash, the freight bill's carrier and date, FOB freight and its
// due date, the order's freight bill, the carrier of an entry on the books.
#include "purchases/entry/ConferenciasEntProd.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// NotaSemFrete builds the baseline every case starts from: an entry inside its cash period, IntCxa
// "1", GeraLivros "1", and the freight-bill date and freight due date left as blank masks. Fields
// not set here keep the struct's defaults. The first case expects this baseline to pass unchanged.
TFimCabecalhoEntProd NotaSemFrete()
{
    TFimCabecalhoEntProd d;
    d.DtEntrada = QDate(2025, 3, 5);
    d.InicioCaixa = QDate(2025, 3, 1);
    d.FimCaixa = QDate(2025, 3, 31);
    d.IntCxa = QStringLiteral("1");
    d.GeraLivros = QStringLiteral("1");
    // A date held as text counts as empty when it is only the mask's separators and spaces, so
    // this is how a missing date reaches the checks.
    d.DtConhec = QStringLiteral("  /  /    ");
    d.VencFrete = QStringLiteral("  /  /    ");
    return d;
}

} // namespace

TEST(FimCabecalhoEntProd, CasosDaNotaEDoConhecimento)
{
    using C = TCampoFimCabecalhoEntProd;
    // One table row: how the baseline is changed, then the message and field the check must
    // report. An empty message with C::Nenhum means the header passes.
    struct Caso {
        const char* nome;
        std::function<void(TFimCabecalhoEntProd&)> muda;
        QString erro;
        C campo;
    };
    const QString semVencimento = QStringLiteral("Para gravar a nota é necessário informar a data vencimento do frete.");
    const QString caixa = QStringLiteral("Esta operação de entrada gera caixa, mas, a data de entrada está \rfora do período "
                                         "de lançamentos definido no sistema de caixa!\rCaso necessário, mude a data em: "
                                         "\"Caixa -> Movimento -> Período de lançamentos\".");
    const Caso casos[] = {
        {"nota simples", [](TFimCabecalhoEntProd&) {}, QString(), C::Nenhum},
        {"caixa fora do periodo",
         [](TFimCabecalhoEntProd& d) {
             d.ContaCxa = QStringLiteral("1101001");
             d.IntCxa = QStringLiteral("2");
             // The entry date now falls after FimCaixa. With a cash account and IntCxa "2" the
             // period message is reported on DtEntrada.
             d.DtEntrada = QDate(2025, 4, 1);
         },
         caixa, C::DtEntrada},
        {"caixa sem periodo definido",
         [](TFimCabecalhoEntProd& d) {
             d.ContaCxa = QStringLiteral("1101001");
             d.IntCxa = QStringLiteral("2");
             // Null start and end dates mean no period is set, so the same cash-generating entry
             // passes.
             d.InicioCaixa = d.FimCaixa = QDate();
         },
         QString(), C::Nenhum},
        {"caixa no periodo",
         [](TFimCabecalhoEntProd& d) {
             d.ContaCxa = QStringLiteral("1101001");
             // IntCxa "3" with the baseline's in-period entry date passes.
             d.IntCxa = QStringLiteral("3");
         },
         QString(), C::Nenhum},
        {"conhecimento sem transportadora",
         [](TFimCabecalhoEntProd& d) { d.NumeroConhec = QStringLiteral("777"); },
         QStringLiteral("Deve ser informado uma transportadora para o conhecimento."), C::CodTranspt},
        {"conhecimento sem data",
         [](TFimCabecalhoEntProd& d) {
             d.NumeroConhec = QStringLiteral("777");
             // With the carrier given, the next missing item is the bill's date, still the blank
             // mask. The case before shows that the carrier is checked ahead of the date.
             d.CodTranspt = QStringLiteral("0001");
         },
         QStringLiteral("Deve ser informado uma data de emissão para o conhecimento."), C::DtConhec},
        {"conhecimento da OC sem data",
         [](TFimCabecalhoEntProd& d) {
             d.NumeroConhec = QStringLiteral("777");
             d.CodTranspt = QStringLiteral("0001");
             // The same data that failed just above passes once an order number is set: the bill's
             // date is then left to the order's freight.
             d.NumeroOc = QStringLiteral("000123");
         },
         QString(), C::Nenhum},
        {"conhecimento sem transportadora na exclusao",
         [](TFimCabecalhoEntProd& d) {
             d.NumeroConhec = QStringLiteral("777");
             // In deletion mode with GeraLivros "2", a bill number without a carrier is not
             // refused.
             d.Exclusao = true;
             d.GeraLivros = QStringLiteral("2");
         },
         QString(), C::Nenhum},
        {"FOB sem valor",
         [](TFimCabecalhoEntProd& d) { d.CifFob = QStringLiteral("F"); },
         QStringLiteral("Para tipo de frete FOB o valor do campo \"Frete Conhec.\" não pode ser zero."), C::FreteConhec},
        {"FOB sem vencimento",
         [](TFimCabecalhoEntProd& d) {
             d.CifFob = QStringLiteral("F");
             d.FreteConhec = 50;
             d.CodTranspt = QStringLiteral("0001");
             // VencFreteAberto marks the due date as required while VencFrete is still the blank
             // mask. Without PermiteVencBranco this is refused on VencFrete.
             d.VencFreteAberto = true;
         },
         semVencimento, C::VencFrete},
        {"FOB sem vencimento permitido",
         [](TFimCabecalhoEntProd& d) {
             d.CifFob = QStringLiteral("F");
             d.FreteConhec = 50;
             d.CodTranspt = QStringLiteral("0001");
             d.VencFreteAberto = true;
             d.PermiteVencBranco = true;
         },
         QString(), C::Nenhum},
        {"FOB da OC: conferido na janela do frete da OC",
         [](TFimCabecalhoEntProd& d) {
             d.CifFob = QStringLiteral("F");
             d.CodTranspt = QStringLiteral("0001");
             // FOB with zero freight passes when an order number is present, unlike the "FOB sem
             // valor" case.
             d.NumeroOc = QStringLiteral("000123");
         },
         QString(), C::Nenhum},
        {"livros com frete sem transportadora",
         [](TFimCabecalhoEntProd& d) { d.FreteConhec = 50; },
         QStringLiteral("Operações que geram livros fiscais e que tenham frete de conhecimento a\rtransportadora é "
                        "obrigatória, e seus dados devem estar cadastrados corretamente."),
         C::CodTranspt},
        {"FOB com fornecedor da transportadora sem conta",
         [](TFimCabecalhoEntProd& d) {
             d.CifFob = QStringLiteral("F");
             d.FreteConhec = 50;
             d.CodTranspt = QStringLiteral("0001");
             d.VencFrete = QStringLiteral("10/04/2025");
             // With the due date filled, the remaining FOB condition is an account on the
             // carrier's supplier. Its message comes with C::Nenhum, so no field is named.
             d.TransptComConta = false;
         },
         QStringLiteral("É necessária uma conta contábil associada ao fornecedor da transportadora."), C::Nenhum},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets a fresh baseline, so one case's changes never carry into the next.
        // SCOPED_TRACE tags any failure with the case name.
        TFimCabecalhoEntProd d = NotaSemFrete();
        c.muda(d);
        // The result holds a single message and field, so cases that break two rules at once also
        // pin down which check runs first.
        const TConferenciaFimCabecalhoEntProd r = FConfereFimCabecalhoEntProd(d);
        EXPECT_EQ(r.Erro, c.erro);
        EXPECT_EQ(r.Campo, c.campo);
    }
}
