// The customer's credit at the save of a sale, without the screen: the
// credit limit of a new sale on a credit term, the overdue documents, and
// the texts of the release requests.
#include "BaseTeste.h"

#include "core/LoginContext.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/pos/VendaPdv.h"

using namespace pdv;

// Fixture for the credit checks of TVendaPdv. It seeds two one-instalment terms and a customer
// with a limit of 100 and an open receivable of 90. It also swaps the global login state in and
// out around each test.
class CreditoVendaPdv : public BaseTeste
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        // LoginContext() returns shared state, so its whole value is copied before the test
        // overwrites user, company and movement date. TearDown writes the copy back so later tests
        // see it unchanged.
        m_login = LoginContext();
        LoginContext().Usuario = QStringLiteral("ADMIN");
        LoginContext().CodEmpresa = QStringLiteral("01");
        // The movement date is today, formatted dd/MM/yyyy. The receivable inserted below falls
        // due 10 days after it, so that document counts against the limit but is not overdue.
        LoginContext().DataMovimento = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // Term 030 is the credit term the cases use. The term 000 that the cases also use is not
        // inserted here, and the cases expect it to pass without any check.
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('030', '30 DIAS', 1)"));
        // UTILIZACONVENIO marks term 031. The "bloqueado em convênio" case relies on it: a blocked
        // customer still passes on this term.
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, UTILIZACONVENIO) values ('031', "
                               "'CONVENIO', 1, 'S')"));
        // A limit of 100 less the 90 of the receivable below leaves 10 available. That 10 appears
        // in the expected limit text, and it is the threshold in the count of release questions.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, LIMITECREDITO) values ('00000012', 'MARIA', 100)"));
        // 90 of the 100 are in use: 10 left.
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, DT_VENCIMENTO, "
                               "VALORDOCTO, SALDODOCTO) values ('01', '01', '000009', '00000012', '1', :P1, 90, 90)"),
                {QDate::currentDate().addDays(10)});
    }
    void TearDown() override
    {
        // Puts back the login state saved in SetUp before the base teardown runs.
        LoginContext() = m_login;
        BaseTeste::TearDown();
    }
    // A value of the type that LoginContext() returns a reference to, so the whole state can be
    // restored in one assignment.
    std::remove_reference_t<decltype(LoginContext())> m_login;
};

TEST_F(CreditoVendaPdv, LimiteDeCreditoNaGravacao)
{
    using A = TVendaPdv::TAcaoLimiteCredito;
    // Common head of every limit message: the total of 100 and the available 10 come from the
    // SetUp rows. Each case's ending is appended to it.
    const QString limite = QStringLiteral("O valor deste documento ultrapassou o limite de crédito do cliente \"00000012 - "
                                          "MARIA\".\rSeu limite total é de R$ 100,00.\rSeu limite disponível é de R$ 10,00.\r");
    // One row per scenario: the three flags written to the database, the term, the sale total, the
    // release callback's answer, the sale option, and the expected action, message ending and
    // information flag.
    struct Caso {
        const char* nome;
        const char* checa;     // PARAFAT.CHECALIMITECLIENTE
        const char* bloqueado; // CLIENTE.CLIBLOQUEADO
        const char* soAVista;  // PARAPDV.PERMITIRVENDACLIBLOQ
        const char* prazo;
        double total;
        bool liberado;
        TOpcao opcao;
        A acao;
        const char* fim; // after the limits; null: no text
        bool informacao;
    };
    // A total of 22.5 exceeds the 10 available, while a total of exactly 10 passes. A refused
    // release under checking "S" gives PedeLiberacao. "P" gives up with the information flag set.
    // A blocked customer under "N" gives up, except on the agreement term or when
    // PERMITIRVENDACLIBLOQ is "S", where the customer is refused instead.
    const Caso casos[] = {
        {"pede a liberação", "S", "N", "N", "030", 22.5, false, TOpcao::Inclusao, A::PedeLiberacao,
         "Informe a senha de liberação ou utilize a forma de pagamento à vista.", false},
        {"liberação já dada", "S", "N", "N", "030", 22.5, true, TOpcao::Inclusao, A::Passa, nullptr, false},
        {"dentro do limite", "S", "N", "N", "030", 10, false, TOpcao::Inclusao, A::Passa, nullptr, false},
        {"à vista", "S", "N", "N", "000", 22.5, false, TOpcao::Inclusao, A::Passa, nullptr, false},
        {"alteração não checa", "S", "N", "N", "030", 22.5, false, TOpcao::Alteracao, A::Passa, nullptr, false},
        {"sem checagem", "N", "N", "N", "030", 22.5, false, TOpcao::Inclusao, A::Passa, nullptr, false},
        {"recusa e desiste", "P", "N", "N", "030", 22.5, false, TOpcao::Inclusao, A::Desiste,
         "O sistema não irá gerar este documento.", true},
        {"bloqueado", "N", "S", "N", "030", 22.5, false, TOpcao::Inclusao, A::Desiste,
         "O sistema não irá gerar este documento, pois este cliente está bloqueado.", false},
        {"bloqueado em convênio", "N", "S", "N", "031", 22.5, false, TOpcao::Inclusao, A::Passa, nullptr, false},
        {"bloqueado só à vista", "N", "S", "S", "030", 1, false, TOpcao::Inclusao, A::RecusaCliente, nullptr, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The parameters are rewritten for each case and TParametrosPdv is constructed and opened
        // again after that, so each case reads its own settings.
        Executa(QStringLiteral("update PARAFAT set CHECALIMITECLIENTE = :P1"), {QString::fromLatin1(k.checa)});
        Executa(QStringLiteral("update PARAPDV set PERMITIRVENDACLIBLOQ = :P1"), {QString::fromLatin1(k.soAVista)});
        Executa(QStringLiteral("update CLIENTE set CLIBLOQUEADO = :P1"), {QString::fromLatin1(k.bloqueado)});
        TParametrosPdv par(RoDuduriv.get());
        par.Abre();
        // TVendaPdv gets the parameters already opened; the option and total are then set by hand
        // instead of through a screen.
        TVendaPdv v(RoDuduriv.get(), par);
        v.Opcao = k.opcao;
        v.TotalGeral = k.total;
        // Counts the calls to the release callback, so the test can check whether the release was
        // asked at all, not only the result.
        int perguntas = 0;
        // The callback stands for the release password: it answers the case's liberado flag.
        const TVendaPdv::TLimiteChecado r =
            v.FChecaLimiteCredito(QStringLiteral("00000012"), QString::fromLatin1(k.prazo), [&] {
                ++perguntas;
                return k.liberado;
            });
        EXPECT_EQ(r.Acao, k.acao);
        // A null ending means no message at all, not the limit head alone.
        EXPECT_EQ(r.Mensagem, k.fim ? limite + QString::fromUtf8(k.fim) : QString());
        EXPECT_EQ(r.Informacao, k.informacao);
        // The release is looked at only where it decides.
        EXPECT_EQ(perguntas, QString::fromLatin1(k.checa) == QLatin1String("S") && k.total > 10 &&
                                     k.opcao == TOpcao::Inclusao && QString::fromLatin1(k.prazo) != QLatin1String("000")
                                 ? 1
                                 : 0);
    }
}

// Adds a receivable of 100 that fell due 30 days before today, so the customer is overdue whatever
// day the test runs. Each CLIENTEATRASOPDV mode is then run against it.
TEST_F(CreditoVendaPdv, AtrasoConformeParametro)
{
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, DT_VENCIMENTO, "
                           "VALORDOCTO, SALDODOCTO) values ('01', '01', '000001', '00000012', '1', :P1, 100, 100)"),
            {QDate::currentDate().addDays(-30)});
    // Message expected for mode 1.
    const QString aviso = QStringLiteral("Atenção: cliente possui documentos e/ou cheques em atraso.");
    // Message expected for mode 2.
    const QString recusa =
        QStringLiteral("Este cliente não poderá comprar a prazo, pois possui documentos e/ou cheques em atraso.");
    // Message expected for mode 3 when the release is not granted.
    const QString senha = QStringLiteral("O Cliente '00000012' está em débito. Informe a Senha de Liberação do gerente\rou "
                                         "utilize a forma de pagamento À Vista.");
    struct Caso {
        const char* nome;
        int modo; // PARAFAT.CLIENTEATRASOPDV
        const char* prazo;
        bool liberado;
        TOpcao opcao;
        bool passa, pedeLiberacao;
        QString mensagem;
    };
    // Mode 1 warns and passes. Mode 2 refuses. Mode 3 asks for the manager's release, and does so
    // even on an alteration. Term 000, an empty term, a consultation and mode 0 all pass with no
    // message.
    const Caso casos[] = {
        {"aviso", 1, "030", false, TOpcao::Inclusao, true, false, aviso},
        {"recusa", 2, "030", false, TOpcao::Inclusao, false, false, recusa},
        {"senha do gerente", 3, "030", false, TOpcao::Alteracao, false, true, senha},
        {"liberação já dada", 3, "030", true, TOpcao::Inclusao, true, false, {}},
        {"à vista", 2, "000", false, TOpcao::Inclusao, true, false, {}},
        {"sem prazo", 2, "", false, TOpcao::Inclusao, true, false, {}},
        {"consulta", 2, "030", false, TOpcao::Consulta, true, false, {}},
        {"sem regra", 0, "030", false, TOpcao::Inclusao, true, false, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Unlike the flags of the limit test, this mode is bound as an integer.
        Executa(QStringLiteral("update PARAFAT set CLIENTEATRASOPDV = :P1"), {k.modo});
        TParametrosPdv par(RoDuduriv.get());
        par.Abre();
        TVendaPdv v(RoDuduriv.get(), par);
        v.Opcao = k.opcao;
        const TVendaPdv::TAtrasoChecado r =
            v.FChecaAtrasoCliente(QStringLiteral("00000012"), QString::fromLatin1(k.prazo), [&] { return k.liberado; });
        EXPECT_EQ(r.Passa, k.passa);
        EXPECT_EQ(r.PedeLiberacao, k.pedeLiberacao);
        EXPECT_EQ(r.Mensagem, k.mensagem);
    }
}

// Builds a sale with one filled line and one empty line. It checks lines of the fixed-width
// discount request text and of the sale release request text, including the credit figures from
// SetUp.
TEST_F(CreditoVendaPdv, TextosDasRequisicoes)
{
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0007', 'JOAO')"));
    // Configured maximum discount of 5. The discount text prints it on its "Desc. Configurado."
    // line.
    Executa(QStringLiteral("update PARAFAT set PERCMAXDESC = 5"));
    TParametrosPdv par(RoDuduriv.get());
    par.Abre();
    TVendaPdv v(RoDuduriv.get(), par);
    // The seller code is given with a trailing space. The expected "Vendedor" line still shows the
    // seller inserted above, with the code and name in their columns.
    v.Cab.CodVendedor = QStringLiteral("0007 ");
    v.Cab.CodCliente = QStringLiteral("00000012");
    v.Cab.CodPrazo = QStringLiteral("030");
    TLinhaPdv l;
    l[ColCodigo] = QStringLiteral("000123");
    l[ColDescricao] = QStringLiteral("PARAFUSO");
    l[ColUnd] = QStringLiteral("UN");
    l[ColGrade] = QString::fromUtf8(GradePadrao);
    l[ColQtde] = QStringLiteral("2,000");
    l[ColPreco] = QStringLiteral("10,00");
    l[ColTotal] = QStringLiteral("20,00");
    v.Linhas = {l, TLinhaPdv()};
    v.DescontoVlr = 1;
    v.DescontoPerc = 2;
    // Each request comes back as one string. Splitting on '\n' lets each fixed-width line be
    // matched whole, trailing padding included.
    const QStringList desconto = v.FTextoRequisicaoDesconto(QStringLiteral("00000044"), QStringLiteral("15/12/2026"))
                                     .split(QLatin1Char('\n'));
    EXPECT_EQ(desconto.value(0), QStringLiteral("Pedido......: 00000044"));
    EXPECT_EQ(desconto.value(1), QStringLiteral("Usuário.....: ADMIN"));
    // The expected seller line is padded to the 73 columns that the text gives it.
    EXPECT_TRUE(desconto.contains(QStringLiteral("Vendedor....: 0007     JOAO").leftJustified(73, QLatin1Char(' '))));
    // The order date is printed with a two-digit year followed by a space.
    EXPECT_TRUE(desconto.contains(QStringLiteral("Data Pedido.: 15/12/20 ")));
    EXPECT_TRUE(desconto.contains(QStringLiteral("000123  PARAFUSO                        UN   0000  2,000  10,00       "
                                                 "20,00                     ")))
        << desconto.join(QLatin1Char('|')).toStdString();
    // 1 of the 20 the lines make (5 %) plus the 2 % typed.
    EXPECT_TRUE(desconto.contains(QStringLiteral("% Desconto........:              7,00")))
        << desconto.join(QLatin1Char('|')).toStdString();
    // The configured percentage is printed as an integer, right-aligned.
    EXPECT_TRUE(desconto.contains(QStringLiteral("Desc. Configurado.:                 5")))
        << desconto.join(QLatin1Char('|')).toStdString();
    const QStringList venda =
        v.FTextoRequisicaoVenda(QStringLiteral("00000045"), QStringLiteral("15/12/2026")).split(QLatin1Char('\n'));
    // The sale request begins with its release number, where the discount request begins with the
    // order number.
    EXPECT_EQ(venda.value(0), QStringLiteral("Nº Liberação: 00000045"));
    // The amounts here use a point as the decimal separator, not the comma of the discount text.
    EXPECT_TRUE(venda.contains(QStringLiteral("Desconto Vlr...:            1.00"))) << venda.join(QLatin1Char('|')).toStdString();
    // The term line shows code and description and is padded to 58 columns.
    EXPECT_TRUE(venda.contains(QStringLiteral("Prazo.......:           030 30 DIAS").leftJustified(58, QLatin1Char(' '))))
        << venda.join(QLatin1Char('|')).toStdString();
    // Each credit line has a 20-character label, 33 spaces and an amount right-aligned in 10
    // characters. The amounts are the limit of 100, the 90 open and the 10 available set up in
    // SetUp.
    const QString brancos(33, QLatin1Char(' '));
    EXPECT_TRUE(venda.contains(QStringLiteral("Limite de Crédito .:") + brancos + QStringLiteral("    100.00")))
        << venda.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(venda.contains(QStringLiteral("Valor em Aberto....:") + brancos + QStringLiteral("     90.00")))
        << venda.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(venda.contains(QStringLiteral("Disponível.........:") + brancos + QStringLiteral("     10.00")))
        << venda.join(QLatin1Char('|')).toStdString();
}
