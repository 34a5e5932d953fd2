// The order number keyed on the sales screen, without the screen: the
// free number of an inclusion, the refusals, and the order each option goes
// on to show.
#include "BaseTeste.h"

#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/VendaPdv.h"

// Empty fixture. The test drives TVendaPdv::FChecaPedido directly, with BaseTeste's database and
// Executa.
class NumeroPedidoPdv : public BaseTeste
{
};

// Empties PEDIDOC, writes five type '55' orders that each show one state, then asks FChecaPedido
// about a number under each option and checks the action, the message, the flags and the
// zero-filled codes it returns.
TEST_F(NumeroPedidoPdv, AcaoEmCadaOpcao)
{
    Executa(QStringLiteral("delete from PEDIDOC"));
    // One row per state: 501 open, 502 invoiced ('S'), 503 with FATURADO 'X', 504 tied to coupon
    // 000123, 505 naming 501 as its exchange order. Empty strings reach the table as NULL through
    // the nullif calls in the insert.
    const char* pedidos[][4] = {
        // order, invoiced, coupon, exchange order
        {"00000501", "N", "", ""},
        {"00000502", "S", "", ""},
        {"00000503", "X", "", ""},
        {"00000504", "N", "000123", ""},
        {"00000505", "N", "", "00000501"},
    };
    for (const auto& p : pedidos)
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, FATURADO, NUMCUPOM, CODPEDIDOVENDA) "
                               "values ('01', '55', :P1, :P2, nullif(:P3, ''), nullif(:P4, ''))"),
                {QString::fromLatin1(p[0]), QString::fromLatin1(p[1]), QString::fromLatin1(p[2]), QString::fromLatin1(p[3])});
    using A = TVendaPdv::TAcaoPedido;
    struct Caso {
        TOpcao opcao;
        const char* numero;
        A acao;
        const char* mensagem;
        bool faturado;
    };
    // The text expected when the order keyed is 505, the row whose CODPEDIDOVENDA points at
    // another order. The "\r" inside it is part of the expected message.
    const QString troca = QStringLiteral(
        "Atenção este pedido que você digitou é apenas de controle\rinterno do Sistema para a troca de mercadorias.");
    // Inclusion refuses a blank number and one that exists (501), and accepts a free one (600).
    // Consultation refuses a missing number and 503's 'X'. Alteration and exclusion refuse the
    // invoiced 502 and name coupon 000123 for 504. Only the rows for 502 expect Faturado true.
    const Caso casos[] = {
        {TOpcao::Inclusao, " ", A::Branco, "Número do PDV não pode ficar em branco.", false},
        {TOpcao::Inclusao, "600", A::Novo, "", false},
        {TOpcao::Inclusao, "501", A::JaCadastrado, "Número de Pdv já cadastrado.", false},
        {TOpcao::Consulta, "600", A::NaoCadastrado, "Número do PDV não cadastrado.", false},
        {TOpcao::Consulta, "501", A::Consulta, "", false},
        {TOpcao::Consulta, "502", A::Consulta, "", true},
        {TOpcao::Consulta, "503", A::Recusado, "PDV cancelado.", false},
        {TOpcao::Consulta, "505", A::Recusado, "*troca", false},
        {TOpcao::Lista, "504", A::Lista, "", false},
        {TOpcao::Alteracao, "501", A::Altera, "", false},
        {TOpcao::Alteracao, "502", A::Recusado, "Pedido já faturado. Não é permitido alteração ou cancelamento do mesmo.", true},
        {TOpcao::Alteracao, "504", A::ImportadoEcf,
         "Pedido não pode ser alterado, pois o mesmo foi importado para o ECF gerando o cupom 000123.", false},
        {TOpcao::Exclusao, "501", A::Exclui, "", false},
        {TOpcao::Exclusao, "502", A::Recusado, "Pedido já faturado. Não é permitido alteração ou cancelamento do mesmo.", true},
        {TOpcao::Exclusao, "504", A::ImportadoEcf,
         "Pedido não pode ser cancelado, pois o mesmo foi importado para o ECF gerando o cupom 000123.", false},
    };
    TParametrosPdv par(RoDuduriv.get());
    par.Abre();
    // One TVendaPdv serves every case. Only Opcao is set before each call.
    TVendaPdv v(RoDuduriv.get(), par);
    for (const Caso& k : casos) {
        // Each failure is labelled with the number keyed and the option's integer value.
        SCOPED_TRACE(std::string(k.numero) + " " + std::to_string(int(k.opcao)));
        v.Opcao = k.opcao;
        const TVendaPdv::TPedidoChecado p = v.FChecaPedido(QString::fromLatin1(k.numero), QStringLiteral("01"));
        EXPECT_EQ(p.Acao, k.acao);
        const QString mensagem = QString::fromUtf8(k.mensagem);
        // The "*troca" marker in the table stands for the long exchange text, and it is also the
        // only case that expects Informacao true.
        EXPECT_EQ(p.Mensagem, mensagem == QLatin1String("*troca") ? troca : mensagem);
        EXPECT_EQ(p.Informacao, mensagem == QLatin1String("*troca"));
        EXPECT_EQ(p.Faturado, k.faturado);
        // A blank number has nothing to pad, so Codigo and Pedido are checked only for the other
        // actions.
        if (k.acao != A::Branco) {
            // Pedido is the number zero-filled to 8 digits and Codigo puts "00" before it: "600"
            // gives Pedido "00000600" and Codigo "0000000600".
            EXPECT_EQ(p.Codigo, QStringLiteral("00") + QString::fromLatin1(k.numero).rightJustified(8, QLatin1Char('0')));
            EXPECT_EQ(p.Pedido, QString::fromLatin1(k.numero).rightJustified(8, QLatin1Char('0')));
        }
    }
}
