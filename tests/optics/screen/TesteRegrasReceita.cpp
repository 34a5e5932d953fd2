// The field rules and the whole validation of one prescription, without
// widgets: one table of cases over what the entry holds on screen.
#include "BaseTeste.h"

#include "optics/screen/RegrasReceita.h"
#include "optics/screen/UnidadesReceita.h"

#include <functional>

namespace {

// Product texts use the list form "code - description -- grade | grade description". Product
// 000010 is seeded under family 01, which sets RECEITASOBRIGATORIAS, so a lens of this product
// needs measures.
const QString kLenteReceita = QStringLiteral("000010 - LENTE -- 0000 | GRADE PADRÃO");
// Product 000020 is seeded with no family, so the case "armacao sem graus" accepts it on an eye
// with no measures.
const QString kArmacao = QStringLiteral("000020 - ARMACAO -- 0000 | GRADE PADRÃO");

// Fixture whose SetUp seeds the tables the validation reads: clients, a family, two products, one
// doctor and a disabled status. The tests below that do not use this fixture need no database
// rows.
class RegrasReceita : public BaseTeste
{
protected:
    void SetUp() override
    {
        // The base setup runs first so that its own preparation comes before these inserts.
        BaseTeste::SetUp();
        // Client 00000005 is active with no renewal date and passes. Client 00000006 has a renewal
        // date equal to the tests' movement date, 10/03/2026, and is expected to be refused as
        // expired. Client 00000007 has ATIVO 'N' and is reported as not registered.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000005', 'CARLOS', 'S')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO, DT_VALCAD) values "
                               "('00000006', 'RENATA', 'S', '2026-03-10')"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000007', 'INATIVO', 'N')"));
        Executa(QStringLiteral("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('01', 'LENTES', 1)"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODFAMILIA) values ('000010', 'LENTE', '01')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO) values ('000020', 'ARMACAO')"));
        // The only doctor, 00000001, lets the short code "1" be found and padded, while "9" is
        // reported as not registered.
        Executa(QStringLiteral("insert into MEDICO (CODIGO, CRM, NOME, ENDERECO, CEP, BAIRRO, CODCIDADE, CODESTADO) "
                               "values ('00000001', '123', 'DR JOAO', 'RUA', '01001000', 'CENTRO', '00001', 'SP')"));
        // Disabling status 05 is what makes the case "status desabilitado" fail with the
        // MostraStatusReceita field.
        Executa(QStringLiteral("update STATUSRECEITA set DESABILITADO = 1 where CODIGO = '05'"));
    }
    // A complete prescription for the order of 10/03/2026.
    static TTelaReceita Valida()
    {
        // The dates sit around the movement date 10/03/2026: the prescription is the day before,
        // and the lab and delivery dates are after it. Every single-field change in the tables
        // therefore trips just the rule under test.
        TTelaReceita t;
        t.DataPrevistaEntrega = QStringLiteral("15/03/2026");
        t.DataReceita = QStringLiteral("09/03/2026");
        t.DataProgLaboratorio = QStringLiteral("12/03/2026");
        t.CodStatus = QStringLiteral("01");
        t.CodMedico = QStringLiteral("1");
        // Client and doctor codes are given short on purpose; validation is expected to pad them
        // to eight digits (see the "completa" case).
        t.CodCliente = QStringLiteral("5");
        t.Olhos[TItensReceita::LOD].Produto = kLenteReceita;
        t.Olhos[TItensReceita::LOD].Medidas[TRegrasReceita::Esferico] = QStringLiteral("-1,25");
        // Entradas holds both product texts, so a product text not in it, such as "XYZ", is
        // rejected with "Selecione um item da lista.".
        t.Entradas = {kLenteReceita, kArmacao};
        return t;
    }
};

} // namespace

TEST_F(RegrasReceita, MedidasUmaRegraPorTipo)
{
    // Each row gives the measure index, the text typed, the text expected after an accepted value,
    // and the message and alert flag expected on refusal.
    struct Caso {
        int medida;
        const char* digitado;
        const char* mostrado; // after an accepted value
        const char* mensagem; // empty: accepted
        bool alerta;
    } casos[] = {
        {TRegrasReceita::Esferico, "-99,99", "-99,99", "", false},
        {TRegrasReceita::Esferico, "99,99", "99,99", "", false},
        {TRegrasReceita::Esferico, "-100", "", "Esférico não pode ser menor que 99.99.", false},
        {TRegrasReceita::Esferico, "99,991", "", "Esférico não pode ser maior que 99.99.", false},
        {TRegrasReceita::Esferico, "1,5", "1,50", "", false},
        {TRegrasReceita::Esferico, "-1", "-1,00", "", false},
        {TRegrasReceita::Esferico, "1.5", "", "Devem ser informados apenas valores numéricos!", true},
        {TRegrasReceita::Esferico, "1-", "", "Valor inválido para dados da receita!", true},
        {TRegrasReceita::Cilindrico, "-100", "", "Cilíndrico não pode ser menor que 99.99.", false},
        {TRegrasReceita::Eixo, "180", "180", "", false},
        {TRegrasReceita::Eixo, "0", "0", "", false},
        {TRegrasReceita::Eixo, "-5", "", "O campo eixo deve ser maior que zero.", false},
        {TRegrasReceita::Dp, "32", "32,00", "", false},
        {TRegrasReceita::Dp, "-1", "", "O campo DP deve ser maior que zero.", false},
        {TRegrasReceita::Ap, "100", "", "AP não pode ser maior que 99.99.", false},
        {TRegrasReceita::Prisma, "-0,5", "", "O campo Prisma deve ser maior que zero.", false},
        {TRegrasReceita::Esferico, "", "", "", false},
    };
    // The rows show the rules: values from -99,99 to 99,99 pass. "1,5" is rewritten as "1,50", but
    // axis "180" stays without decimals. A dot separator is refused with Alerta set, while range
    // errors are refused without it. An empty text is accepted and stays empty.
    for (const Caso& c : casos) {
        QString texto = QString::fromUtf8(c.digitado);
        TFalhaReceita falha;
        const bool aceito = TRegrasReceita::FValidaMedida(c.medida, texto, QStringLiteral("LOD_X"), falha);
        const QString esperado = QString::fromUtf8(c.mensagem);
        // Acceptance must match an empty expected message exactly, so an accepted value with a
        // stray message also fails.
        EXPECT_EQ(aceito, esperado.isEmpty()) << c.digitado;
        if (aceito) {
            EXPECT_EQ(texto, QString::fromUtf8(c.mostrado)) << c.digitado;
        } else {
            EXPECT_EQ(falha.Mensagem, esperado) << c.digitado;
            EXPECT_EQ(falha.Alerta, c.alerta) << c.digitado;
        }
    }
    // Stored values as shown: "not given" empty, the axis as a short number.
    EXPECT_EQ(TRegrasReceita::FTextoMedida(TRegrasReceita::Esferico, MedidaNaoInformada), QString());
    // Stored numbers are shown with a comma and two decimals, -1.25 giving "-1,25", while the axis
    // 90 has none.
    EXPECT_EQ(TRegrasReceita::FTextoMedida(TRegrasReceita::Esferico, -1.25), QStringLiteral("-1,25"));
    EXPECT_EQ(TRegrasReceita::FTextoMedida(TRegrasReceita::Eixo, 90), QStringLiteral("90"));
}

TEST_F(RegrasReceita, ValidacaoDaReceita)
{
    // Each row mutates a fresh copy of Valida() through muda and expects a message and field.
    // confere, empty by default, inspects what FValidaReceita wrote back into the screen copy.
    struct Caso {
        const char* nome;
        std::function<void(TTelaReceita&)> muda;
        const char* mensagem; // empty: accepted
        const char* campo;
        std::function<void(const TTelaReceita&)> confere = {};
    } casos[] = {
        {"completa", [](TTelaReceita&) {}, "", "",
         [](const TTelaReceita& t) {
             // On success the validation replaces the typed "1" with "00000001" and fills
             // NomeMedico from the MEDICO row.
             EXPECT_EQ(t.CodMedico, QStringLiteral("00000001"));
             EXPECT_EQ(t.NomeMedico, QStringLiteral("DR JOAO"));
             EXPECT_EQ(t.CodCliente, QStringLiteral("00000005"));
             EXPECT_EQ(t.NomeCliente, QStringLiteral("CARLOS"));
             EXPECT_EQ(t.Olhos[TItensReceita::LOD].Medidas[TRegrasReceita::Esferico], QStringLiteral("-1,25"));
         }},
        {"sem data da receita", [](TTelaReceita& t) { t.DataReceita.clear(); }, "Data da receita não pode ficar em branco!",
         "DataReceita"},
        {"data da receita invalida", [](TTelaReceita& t) { t.DataReceita = QStringLiteral("32/03/2026"); },
         "Data da receita inválida!  ", "DataReceita"},
        {"receita depois da previsao", [](TTelaReceita& t) { t.DataPrevistaEntrega = QStringLiteral("10/03/2026");
                                                             // Delivery and lab are moved to the movement date so
                                                             // that only the prescription date is wrong. The
                                                             // prescription date 11/03 is after both delivery and
                                                             // movement, and the delivery message is expected, so
                                                             // that check comes first.
                                                             t.DataProgLaboratorio = QStringLiteral("10/03/2026");
                                                             t.DataReceita = QStringLiteral("11/03/2026"); },
         "A data da receita não pode ser maior que a data de previsão de entrega.", "DataReceita"},
        {"receita depois do movimento", [](TTelaReceita& t) { t.DataReceita = QStringLiteral("11/03/2026"); },
         "A data da receita não pode ser maior que a data do movimento.", "DataReceita"},
        {"previsao antes do movimento", [](TTelaReceita& t) { t.DataPrevistaEntrega = QStringLiteral("09/03/2026"); },
         "A data prevista para entrega não pode ser menor que a data do movimento.", "DataPrevistaEntrega"},
        {"laboratorio antes do movimento", [](TTelaReceita& t) { t.DataProgLaboratorio = QStringLiteral("09/03/2026"); },
         "A data programada do laboratório não pode ser menor que a data do movimento.", "DataProgLaboratorio"},
        {"status desabilitado", [](TTelaReceita& t) { t.CodStatus = QStringLiteral("05"); },
         "Status da receita desabilitado. Favor escolher outro status.", "MostraStatusReceita"},
        {"saida sem data", [](TTelaReceita& t) { t.CodStatus = QStringLiteral("03"); },
         "Data de saída do laboratório não pode ficar em branco.", "DataSaidaLab"},
        {"sem status", [](TTelaReceita& t) { t.CodStatus.clear(); },
         "O campo status da receita não pode ficar em branco.", "MostraStatusReceita"},
        {"entregue aguardando receita",
         [](TTelaReceita& t) {
             // Asking for status 04 while Aguardando is set and the stored status is 02 is
             // refused. confere then expects CodStatus to be put back to "02".
             t.CodStatus = QStringLiteral("04");
             t.CodStatusGravado = QStringLiteral("02");
             t.Aguardando = true;
         },
         "O status da receita não pode ser alterado para \"Entregue\" pois a mesma está \"Aguardando Receita\".",
         "MostraStatusReceita", [](const TTelaReceita& t) { EXPECT_EQ(t.CodStatus, QStringLiteral("02")); }},
        {"entregue sem graus",
         [](TTelaReceita& t) {
             t.CodStatus = QStringLiteral("04");
             // With status 04 and the only lens left without its spherical value, the message
             // names that eye and points at LOD_Produto.
             t.Olhos[TItensReceita::LOD].Medidas[TRegrasReceita::Esferico].clear();
         },
         "O status da receita não pode ser alterado para \"Entregue\". Informe a receita par o produto \"Olho direito - "
         "Longe\".",
         "LOD_Produto"},
        {"renovacao vencida", [](TTelaReceita& t) { t.CodCliente = QStringLiteral("6"); },
         "Data da renovação do cliente vencida em 10/03/2026!\rPara realizar vendas para este cliente, atualize o campo "
         "\"Renovar em\" do cadastro de clientes.",
         "CodCliente"},
        {"cliente inativo", [](TTelaReceita& t) { t.CodCliente = QStringLiteral("7"); }, "Cliente não cadastrado.", "CodCliente"},
        {"sem medico", [](TTelaReceita& t) { t.CodMedico.clear(); }, "O campo médico não pode ficar em branco.", "CodMedico"},
        {"medico inexistente", [](TTelaReceita& t) { t.CodMedico = QStringLiteral("9"); }, "Médico não cadastrado.", "CodMedico"},
        {"produto fora da lista", [](TTelaReceita& t) { t.Olhos[TItensReceita::POE].Produto = QStringLiteral("XYZ"); },
         "Selecione um item da lista.", "POE_Produto"},
        {"lente sem graus", [](TTelaReceita& t) { t.Olhos[TItensReceita::LOD].Medidas[TRegrasReceita::Esferico].clear(); },
         "Informe os graus para o produto referente ao olho direito - longe.", "LOD_Produto"},
        {"armacao sem graus", [](TTelaReceita& t) {
             // LOE gets the product with no family and no measures, and the whole prescription is
             // still accepted.
             t.Olhos[TItensReceita::LOE].Produto = kArmacao; }, "", ""},
        {"equilibrio sem produto", [](TTelaReceita& t) { t.Olhos[TItensReceita::POD].Equilibrio = true; },
         "Informe um produto para a lente de equilíbrio do olho direito - perto.", "POD_Produto"},
        {"graus sem produto", [](TTelaReceita& t) { t.Olhos[TItensReceita::POE].Medidas[TRegrasReceita::Eixo] = QStringLiteral("90"); },
         "Informe um produto para os graus informados para o olho esquerdo - perto.", "POE_Produto"},
        {"sem produto", [](TTelaReceita& t) { t.Olhos[TItensReceita::LOD] = TTelaReceita::Olho(); },
         "Informe um produto para esta receita.", "LOD_Produto"},
        {"aguardando sem datas nem medico",
         [](TTelaReceita& t) {
             // While Aguardando is set, empty dates, no doctor and no measures are all accepted,
             // and the flag stays set.
             t.Aguardando = true;
             t.DataPrevistaEntrega.clear();
             t.DataReceita.clear();
             t.DataProgLaboratorio.clear();
             t.CodMedico.clear();
             t.Olhos[TItensReceita::LOD].Medidas[TRegrasReceita::Esferico].clear();
         },
         "", "", [](const TTelaReceita& t) { EXPECT_TRUE(t.Aguardando); }},
        {"aguardando com grau deixa de aguardar",
         [](TTelaReceita& t) {
             // Here LOD still has its spherical value, so validation clears Aguardando even though
             // the doctor is missing.
             t.Aguardando = true;
             t.CodMedico.clear();
         },
         "", "", [](const TTelaReceita& t) { EXPECT_FALSE(t.Aguardando); }},
    };
    // Movement date 10/03/2026, matching Valida() and client 00000006's renewal date.
    TRegrasReceita regras(ZeZidivud.get(), QDate(2026, 3, 10));
    for (const Caso& c : casos) {
        // SCOPED_TRACE tags every failure inside the loop with the row name.
        SCOPED_TRACE(c.nome);
        TTelaReceita t = Valida();
        c.muda(t);
        TFalhaReceita falha;
        const bool aceita = regras.FValidaReceita(t, falha);
        EXPECT_EQ(aceita, QString::fromUtf8(c.mensagem).isEmpty());
        // Message and field are compared only on refusal, so whatever falha holds after an
        // accepted row does not matter.
        EXPECT_EQ(aceita ? QString() : falha.Mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(aceita ? QString() : falha.Campo, QString::fromLatin1(c.campo));
        if (c.confere)
            c.confere(t);
    }
}

// The checks run when a date field is left: each date against the others
// and the movement date, the field that takes the focus and whether it is
// cleared.
TEST_F(RegrasReceita, DatasNaSaidaDoCampo)
{
    // Regra chooses which of the four single-date checks a row calls.
    enum Regra { Receita, Programada, Previsao, Saida };
    struct Caso {
        const char* nome;
        Regra regra;
        std::function<void(TTelaReceita&)> muda;
        const char* mensagem; // empty: accepted
        const char* campo;
        // limpa is the expected Limpa flag on refusal, i.e. whether the field is to be cleared.
        // inclusao, true by default, is passed only to the delivery check.
        bool limpa;
        bool inclusao = true;
    } casos[] = {
        {"receita no prazo", Receita, [](TTelaReceita&) {}, "", "", false},
        {"receita depois da previsao", Receita, [](TTelaReceita& t) { t.DataReceita = QStringLiteral("16/03/2026"); },
         "A data da receita não pode ser maior que a data de previsão de entrega.", "DataReceita", true},
        {"receita depois do movimento sem previsao", Receita,
         [](TTelaReceita& t) {
             // With no delivery date, the prescription date 11/03 is checked against the movement
             // date 10/03 instead.
             t.DataPrevistaEntrega.clear();
             t.DataReceita = QStringLiteral("11/03/2026");
         },
         "A data da receita não pode ser maior que a data do movimento.", "DataReceita", true},
        {"receita aguardada nao se confere", Receita,
         [](TTelaReceita& t) {
             // With Aguardando set, even a prescription date after delivery is accepted.
             t.Aguardando = true;
             t.DataReceita = QStringLiteral("20/03/2026");
         },
         "", "", false},
        {"programada no prazo", Programada, [](TTelaReceita&) {}, "", "", false},
        {"programada depois da previsao", Programada,
         [](TTelaReceita& t) { t.DataProgLaboratorio = QStringLiteral("16/03/2026"); },
         "A data programada do laboratório não pode ser maior que a data de previsão de entrega.", "DataProgLaboratorio",
         true},
        {"programada antes do movimento", Programada,
         [](TTelaReceita& t) { t.DataProgLaboratorio = QStringLiteral("09/03/2026"); },
         "A data programada do laboratório não pode ser menor que a data do movimento.", "DataProgLaboratorio", true},
        {"programada desabilitada", Programada,
         [](TTelaReceita& t) {
             // With ProgHabilitada false the lab date is not checked, so 09/03, before the
             // movement, passes.
             t.ProgHabilitada = false;
             t.DataProgLaboratorio = QStringLiteral("09/03/2026");
         },
         "", "", false},
        {"previsao antes do movimento na inclusao", Previsao,
         [](TTelaReceita& t) { t.DataPrevistaEntrega = QStringLiteral("09/03/2026"); },
         "A data prevista para entrega não pode ser menor que a data do movimento.", "DataPrevistaEntrega", false},
        {"previsao antes do movimento na alteracao", Previsao,
         [](TTelaReceita& t) { t.DataPrevistaEntrega = QStringLiteral("09/03/2026"); }, "", "", false, false},
        {"saida no movimento", Saida, [](TTelaReceita& t) { t.DataSaidaLab = QStringLiteral("10/03/2026"); }, "", "",
         false},
        {"saida depois do movimento", Saida, [](TTelaReceita& t) { t.DataSaidaLab = QStringLiteral("11/03/2026"); },
         "A data de saída do laboratório não pode ser maior que a data do movimento.", "DataSaidaLab", true},
    };
    TRegrasReceita regras(ZeZidivud.get(), QDate(2026, 3, 10));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTelaReceita t = Valida();
        c.muda(t);
        TFalhaReceita falha;
        bool aceita = false;
        switch (c.regra) {
        case Receita: aceita = regras.FDataReceitaNoPrazo(t, falha); break;
        case Programada: aceita = regras.FDataProgramadaNoPrazo(t, falha); break;
        // The delivery date before the movement is refused only on inclusion (inclusao true) and
        // without clearing the field. On change (inclusao false) it is accepted.
        case Previsao: aceita = regras.FPrevisaoDepoisDoMovimento(t, c.inclusao, falha); break;
        // A lab exit on the movement date 10/03 is accepted, and one on 11/03 is refused and
        // cleared.
        case Saida: aceita = regras.FSaidaAteOMovimento(t, falha); break;
        }
        EXPECT_EQ(aceita ? QString() : falha.Mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(aceita ? QString() : falha.Campo, QString::fromLatin1(c.campo));
        // Limpa is compared only when the check refused, since on success it carries no
        // expectation.
        if (!aceita)
            EXPECT_EQ(falha.Limpa, c.limpa);
    }
}

TEST_F(RegrasReceita, UnidadesConferidasPorOlho)
{
    int chamadas = 0;
    TRegrasReceita regras(ZeZidivud.get(), QDate(2026, 3, 10));
    // The hook counts its calls through the captured reference. It accepts every eye except LOE,
    // where it fills falha itself.
    regras.ConfereUnidades = [&chamadas](int olho, TFalhaReceita& falha) {
        ++chamadas;
        if (olho != TItensReceita::LOE)
            return true;
        falha.Mensagem = QStringLiteral("sem unidades");
        falha.Campo = QStringLiteral("LOE_Produto");
        return false;
    };
    TTelaReceita t = Valida();
    TFalhaReceita falha;
    EXPECT_FALSE(regras.FValidaReceita(t, falha));
    // Two calls show that the hook is called per eye in order, LOD then LOE. It is reached even
    // though LOE has no product, and validation stops at the first false, returning the hook's
    // field unchanged.
    EXPECT_EQ(chamadas, 2); // LOD then LOE, where it stops
    EXPECT_EQ(falha.Campo, QStringLiteral("LOE_Produto"));
}

TEST(RegrasReceitaConfirmada, ReceitaMontadaDoQueATelaMostra)
{
    TUnidadesReceita unidades;
    // The unit list offers product 000010 under grade 0007, which is the grade LOD uses below.
    unidades.PAdicionaItem(QStringLiteral("000010"), QStringLiteral("LENTE"), QStringLiteral("0007 | AZUL"), 2);
    TTelaReceita t;
    t.DataReceita = QStringLiteral("09/03/2026");
    t.DataProgLaboratorio = QStringLiteral("12/03/2026");
    t.CodCliente = QStringLiteral(" 00000005 ");
    t.CodMedico = QStringLiteral("00000001 ");
    t.Cor = QStringLiteral("MARROM");
    t.Tratamento = QStringLiteral("ANTIRREFLEXO");
    t.Observacao = QStringLiteral("URGENTE");
    t.Cancelada = true;
    t.Aguardando = true;
    t.Olhos[TItensReceita::LOD].Produto = QStringLiteral("000010 - LENTE -- 0007 | AZUL");
    t.Olhos[TItensReceita::LOD].Medidas[TRegrasReceita::Esferico] = QStringLiteral("-1,25");
    t.Olhos[TItensReceita::LOD].Equilibrio = true;
    // A product and grade the order lacks keeps the product under grade "0000".
    t.Olhos[TItensReceita::LOE].Produto = QStringLiteral("000020 - ARMACAO -- 0003 | PRETA");
    // The order data is positional. Only the first (CodPedido), fourth (CodVendedor) and seventh
    // (NomeClientePedido) values are checked below.
    const TPedidoDaReceita pedido{QStringLiteral("000123"), QStringLiteral("55"), QStringLiteral("01"),
                                  QStringLiteral("0002"), QStringLiteral("ANA"), QStringLiteral("00000009"),
                                  QStringLiteral("POSTO")};

    TColReceitas lista;
    // FNovoCodigo yields one below the lowest code present: from -1, -3 and 5 it gives "-4", and
    // from an empty list "-1". The positive 5 has no effect on the result.
    for (const char* codigo : {"-1", "-3", "5"}) {
        auto r = std::make_shared<TReceita>();
        r->Codigo = QString::fromLatin1(codigo);
        lista.Add(r);
    }
    TReceita r;
    r.Codigo = TRegrasReceita::FNovoCodigo(lista);
    // The status is set before filling because the screen chooses none, and PPreencheReceita then
    // keeps the existing one.
    r.SetCodStatusReceita(QStringLiteral("02"));
    // The delivery date comes from the argument, since the screen copy leaves DataPrevistaEntrega
    // empty.
    TRegrasReceita::PPreencheReceita(r, t, pedido, unidades, QDate(2026, 3, 15));

    EXPECT_EQ(r.Codigo, QStringLiteral("-4"));
    EXPECT_EQ(TRegrasReceita::FNovoCodigo(TColReceitas()), QStringLiteral("-1"));
    EXPECT_EQ(r.DataReceita, QDate(2026, 3, 9));
    EXPECT_EQ(r.DataProgLaboratorio, QDate(2026, 3, 12));
    // The empty lab exit text leaves the date invalid rather than set to some default date.
    EXPECT_FALSE(r.DataSaidaLaboratorio.isValid());
    EXPECT_EQ(r.DataPrevistaEntrega, QDate(2026, 3, 15));
    EXPECT_EQ(r.CodCliente, QStringLiteral("00000005"));
    EXPECT_EQ(r.CodMedico, QStringLiteral("00000001"));
    EXPECT_EQ(r.CodStatusReceita(), QStringLiteral("02")); // no status chosen: the one it had
    EXPECT_TRUE(r.Cancelada);
    // The screen's Aguardando flag is stored as the integer 1.
    EXPECT_EQ(r.AguardandoReceita, 1);
    EXPECT_EQ(r.Cor, QStringLiteral("MARROM"));
    EXPECT_EQ(r.Tratamento, QStringLiteral("ANTIRREFLEXO"));
    EXPECT_EQ(r.Observacao, QStringLiteral("URGENTE"));
    EXPECT_EQ(r.CodPedido, QStringLiteral("000123"));
    EXPECT_EQ(r.CodVendedor, QStringLiteral("0002"));
    EXPECT_EQ(r.NomeClientePedido, QStringLiteral("POSTO"));
    // The item collection takes the new header code, "-4", so header and items agree.
    EXPECT_EQ(r.Itens.CodCabReceitaOft, QStringLiteral("-4"));
    const TOlhoReceita& lod = r.Itens[TItensReceita::LOD];
    EXPECT_EQ(lod.CodProd, QStringLiteral("000010"));
    EXPECT_EQ(lod.CodGrade, QStringLiteral("0007"));
    EXPECT_EQ(lod.LenteEquilibrio, 1);
    EXPECT_DOUBLE_EQ(lod.Medida(TRegrasReceita::Esferico), -1.25);
    // A measure never typed comes back as 99999 in the stored item.
    EXPECT_DOUBLE_EQ(lod.Medida(TRegrasReceita::Cilindrico), 99999);
    EXPECT_EQ(r.Itens[TItensReceita::LOE].CodProd, QStringLiteral("000020"));
    EXPECT_EQ(r.Itens[TItensReceita::LOE].CodGrade, QStringLiteral("0000"));
    // An eye the screen leaves empty keeps an empty product and grade.
    EXPECT_TRUE(r.Itens[TItensReceita::POD].CodProd.isEmpty());
    EXPECT_TRUE(r.Itens[TItensReceita::POD].CodGrade.isEmpty());
}

TEST(RegrasReceitaStatus, DatasDoLaboratorioEDaEntregaPeloStatus)
{
    const struct {
        const char* status;
        bool saida, limpaSaida, entrega, limpaEntrega;
    } casos[] = {
        {"", false, true, false, true},   {"01", false, true, false, true}, {"02", false, true, false, true},
        {"03", true, false, false, true}, {"04", false, false, true, false}, {"05", false, true, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status);
        // In these rows only status 03 enables the lab exit date and only 04 enables the delivery
        // date. Each keeps its own date, and 04 also leaves the exit date uncleared. The empty
        // status, 01, 02 and 05 disable and clear both.
        const TRegrasReceita::TDatasDoStatus d = TRegrasReceita::FDatasDoStatus(QString::fromLatin1(c.status));
        EXPECT_EQ(d.Saida.Habilitada, c.saida);
        EXPECT_EQ(d.Saida.Limpa, c.limpaSaida);
        EXPECT_EQ(d.Entrega.Habilitada, c.entrega);
        EXPECT_EQ(d.Entrega.Limpa, c.limpaEntrega);
    }
}

TEST(RegrasReceitaStatus, PedidoTravadoPeloStatusEPelaVenda)
{
    const struct {
        bool temPedido;
        const char* status;
        bool faturado, vendaEditada;
        bool fechada, travado, consulta;
    } casos[] = {
        {false, "02", false, false, false, false, false}, {true, "01", false, true, false, false, false},
        {true, "02", false, true, true, true, false},     {true, "03", true, true, true, true, false},
        {true, "03", true, false, true, true, true},      {true, "01", false, false, false, true, true},
        {true, "01", true, false, false, false, false},   {true, "04", false, true, false, false, false},
    };
    for (const auto& c : casos) {
        // The trace joins status and flags because several rows share a status, such as the three
        // with 01.
        SCOPED_TRACE(std::string(c.status) + (c.temPedido ? " pedido" : "") + (c.faturado ? " faturado" : "")
                     + (c.vendaEditada ? " editada" : ""));
        // The rows show no order locks nothing. With an order, 02 and 03 close and lock the
        // programming, and Consulta is set only for 03 outside sale editing. For 01, an unbilled
        // order outside sale editing is locked and in Consulta, while being billed or edited
        // leaves it open. 04 with editing leaves everything open.
        const TRegrasReceita::TAberturaPedido a =
            TRegrasReceita::FAberturaPedido(c.temPedido, QString::fromLatin1(c.status), c.faturado, c.vendaEditada);
        EXPECT_EQ(a.ProgramacaoFechada, c.fechada);
        EXPECT_EQ(a.Travado, c.travado);
        EXPECT_EQ(a.Consulta, c.consulta);
    }
}
