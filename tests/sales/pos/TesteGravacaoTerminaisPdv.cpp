// The save of the sales screen among several terminals: stale alterations
// refused, the stock and cash written right, no question waiting on the user
// while the save holds its rows, and the audit rows of a save.
#include "PdvTeste.h"
#include "ExemplosBase.h"

#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/pos/GravaVendaPdv.h"
#include "sales/pos/InterfacesPdv.h"

#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <thread>

using namespace pdv;

class GravacaoTerminaisPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Produto(QStringLiteral("000456"), QStringLiteral("PORCA"), 5);
        Estoque(QStringLiteral("000456"), 10);
        Executa(QStringLiteral("update CDOPERC set ATUALEST = 'S' where CODOPER = '001'"));
        Executa(QStringLiteral("update PARATLM set BAIXAESTGRVPDV = 'S'"));
        Executa(QStringLiteral("update PARAFAT set CHECAGRVESTPDV = 'S'"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000012', 'MARIA')"));
    }
    void TearDown() override
    {
        DefineGanchoPdv(QStringLiteral("Gravacao:sorteio"), {});
        DefineGanchoPdv(QStringLiteral("Gravacao:cabecalho"), {});
        PdvTeste::TearDown();
    }
    // 000123 x 2 at 10,00 and 000456 x 1 at 5,00; the screen opened first
    // when it is not (after a save it stands ready for the next sale).
    void Venda(const QString& cliente = QString(), const QString& prazo = QString())
    {
        if (!t.f)
            Abre();
        if (t.f->Opcao() != TOpcao::Inclusao)
            t.Tecla(Qt::Key_F2);
        if (!cliente.isEmpty())
            Campo("CodCliente2", cliente);
        if (!prazo.isEmpty())
            Campo("CodPrazo", prazo);
        Grade();
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("2"));
        Digita(QStringLiteral("456"));
        Digita(QStringLiteral(""));
        ASSERT_EQ(Total(), QStringLiteral("25,00"));
    }
    // Saved with F11 and the screen back to idle.
    void Grava()
    {
        Venda();
        t.Tecla(Qt::Key_F11);
        ASSERT_EQ(Conta("PEDIDOC"), 1) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        TeclaGrade(Qt::Key_Escape);
        ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
        m_msgs.registros.clear();
    }
    // F3 and the sale's number: the sale loaded for alteration.
    void Altera(const QString& numero)
    {
        t.Tecla(Qt::Key_F3);
        t.Digita(numero);
        t.Enter();
        ASSERT_EQ(t.f->Painel(0), QStringLiteral("Alteração"));
    }
    int Conta(const char* tabela) { return Valor(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela))).toInt(); }
    double EstoqueDe(const char* cod)
    {
        return Valor(QStringLiteral("select ESTOQUE from COMPPROD where CODEMPRESA = '01' and CODPROD = :P1 and CODGRADE = "
                                    "'0000'"),
                     {QLatin1String(cod)})
            .toDouble();
    }
    // What another terminal saves meanwhile, on a connection of its own.
    QString VendaDeOutroTerminal()
    {
        TVendaPdvGravacao v;
        v.CodEmpresa = QStringLiteral("01");
        v.CodCliente = QStringLiteral("00000012");
        v.CodOper = QStringLiteral("001");
        v.DataPedido = QDate::currentDate();
        TItemVendaPdv i;
        i.CodProd = QStringLiteral("000456");
        i.Quantidade = 1;
        i.PrecoUnit = 5;
        v.Itens << i;
        return TGravaVendaPdv(ZeZidivudLocal.get()).Grava(v);
    }
    // Another terminal's transaction, on a connection of its own in a
    // thread: takes product 000456's stock row `antes` ms after it starts,
    // says so, and commits `segura` ms later.
    void TerminalSegura(const QString& banco, const QString& nome, int antes, int segura, std::promise<void>* tomou,
                        std::string& erro)
    {
        bool avisou = false;
        try {
            std::this_thread::sleep_for(std::chrono::milliseconds(antes));
            TSQLConnection c(nome);
            c.Configura(banco, UsuarioBanco(), SenhaBanco());
            c.Open();
            c.StartTransaction();
            TQueryBdeDbExpress q(&c);
            q.SQL().SetText(QStringLiteral("update COMPPROD set ESTOQUE = ESTOQUE where CODEMPRESA = '01' and "
                                           "CODPROD = '000456' and CODGRADE = '0000'"));
            q.ExecSQL();
            if (tomou)
                tomou->set_value();
            avisou = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(segura));
            c.Commit();
            c.Close();
        } catch (const std::exception& e) {
            erro = e.what();
            if (tomou && !avisou)
                tomou->set_value();
        }
    }
    // Two other terminals want product 000456 while this terminal saves:
    // once the sale's header is written and before its ledger, the first
    // takes the row, the second queues for it 300 ms later, the first
    // commits after 1.1 s (a wait of a second or more is what the engine
    // refuses when another waiter takes the row first) and the second 300 ms
    // after it has the row. `salva` saves one sale on the screen; it runs
    // round after round until the save has lost the race once (the race is
    // the engine's; a handful of rounds at most). `confere` checks each
    // round. Returns the rounds run.
    int DisputaEstoque(const std::function<void()>& salva, const std::function<void(int)>& confere)
    {
        const QString banco = Banco();
        int rodadas = 0, tentativas = 0;
        bool repetiu = false;
        std::string erroPrimeiro, erroSegundo;
        std::thread primeiro, segundo;
        DefineGanchoPdv(QStringLiteral("Gravacao:cabecalho"), [&](QObject*) {
            if (++tentativas > 1)
                return;
            std::promise<void> tomou;
            std::future<void> pronto = tomou.get_future();
            primeiro = std::thread(&GravacaoTerminaisPdv::TerminalSegura, this, banco, QStringLiteral("PrimeiroTerminal"), 0,
                                   1100, &tomou, std::ref(erroPrimeiro));
            pronto.wait();
            segundo = std::thread(&GravacaoTerminaisPdv::TerminalSegura, this, banco, QStringLiteral("SegundoTerminal"), 300,
                                  300, nullptr, std::ref(erroSegundo));
        });
        while (!repetiu && rodadas < 8) {
            ++rodadas;
            tentativas = 0;
            salva();
            for (std::thread* th : {&primeiro, &segundo})
                if (th->joinable())
                    th->join();
            EXPECT_EQ(erroPrimeiro + erroSegundo, std::string());
            confere(rodadas);
            if (::testing::Test::HasFailure())
                break;
            repetiu = tentativas > 1;
        }
        DefineGanchoPdv(QStringLiteral("Gravacao:cabecalho"), {});
        std::printf("%d rodada(s); a gravação %s\n", rodadas,
                    repetiu ? "perdeu a disputa e foi repetida" : "nunca perdeu a disputa");
        return rodadas;
    }
};

// Another terminal invoices the sale after it was loaded here: the save
// refuses it before anything is touched.
TEST_F(GravacaoTerminaisPdv, AlteracaoDeVendaFaturadaPorOutroTerminalRecusada)
{
    Grava();
    Altera(QStringLiteral("1"));
    QTableWidget* g = t.f->GridPDV;
    g->setFocus();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, ColQtde)).center());
    Digita(QStringLiteral("5"));
    Executa(QStringLiteral("update PEDIDOC set FATURADO = 'S' where CODPEDIDO = '00000001'"));
    t.Tecla(Qt::Key_F11);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não conformidade durante a alteração do pedido:\rAtenção: O pedido "
                                                          "0000000001 já foi faturado.\rNão será possível prosseguir com o "
                                                          "encerramento do PDV.")});
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer), ' ') from (select * from "
                                   "PEDIDOI order by CODPROD)"))
                  .toString(),
              QStringLiteral("000123:2 000456:1"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(QUANTIDADE as integer), ' ') from (select * from "
                                   "MVGERAL order by CODPROD)"))
                  .toString(),
              QStringLiteral("000123:2 000456:1"));
    EXPECT_DOUBLE_EQ(EstoqueDe("000123"), 98);
    EXPECT_EQ(qRound64(Valor(QStringLiteral("select TOTALPEDIDO from PEDIDOC")).toDouble() * 100), 2500);
}

// The customer field of a loaded sale is open only where the installation
// allows another customer; there the change is saved.
TEST_F(GravacaoTerminaisPdv, ClienteDaVendaGravadaSoMudaQuandoPermitido)
{
    Executa(QStringLiteral("update PARATLM set PERMITEALTERARCLIENTEPDV = 'S'"));
    Grava();
    struct Caso {
        bool integracao;
        bool aberto;
    };
    for (const Caso& c : {Caso{true, false}, Caso{false, true}}) {
        SCOPED_TRACE(c.integracao ? "com integração" : "sem integração");
        LoginContext().UsarInteg = c.integracao;
        if (t.f->Opcao() != TOpcao::Nenhuma)
            t.Tecla(Qt::Key_Escape);
        Altera(QStringLiteral("1"));
        EXPECT_EQ(t.Campo("CodCliente2")->isEnabled(), c.aberto);
    }
    LoginContext().UsarInteg = false;
    Campo("CodCliente2", QStringLiteral("12"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CODCLIENTE from PEDIDOC")).toString(), QStringLiteral("00000012"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOI where CODCLIENTE = '00000012'")).toInt(), 2);
}

// A service sold moves no stock; a product without grades moves grade
// "0000"; a branch that keeps its stock under another company moves it there.
TEST_F(GravacaoTerminaisPdv, MovimentosDeEstoqueDaVenda)
{
    Produto(QStringLiteral("000777"), QStringLiteral("INSTALACAO"), 30);
    Executa(QStringLiteral("update PRODUTO set TIPOPROD = 'S' where CODPROD = '000777'"));
    Estoque(QStringLiteral("000777"), 100);
    Executa(QStringLiteral("update CDOPERC set TPOPERACAO = '4' where CODOPER = '001'"));
    Executa(QStringLiteral("alter table FILIAIS add CODEMPRESAMVGERAL varchar(2)"));
    Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'DEPOSITO') matching "
                           "(CODEMPRESA)"));
    struct Caso {
        const char* empresaMv;
        const char* empresa;
    };
    for (const Caso& c : {Caso{"", "01"}, Caso{"02", "02"}}) {
        SCOPED_TRACE(c.empresa);
        Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, CODEMPRESAMVGERAL) values ('01', "
                               "'LOJA', :P1) matching (CODEMPRESA)"),
                {QLatin1String(c.empresaMv)});
        if (!t.f)
            Abre();
        if (t.f->Opcao() != TOpcao::Inclusao)
            t.Tecla(Qt::Key_F2);
        Grade();
        Digita(QStringLiteral("777"));
        Digita(QStringLiteral("2"));
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral(""));
        t.Tecla(Qt::Key_F11);
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        const QString pedido = Valor(QStringLiteral("select max(CODPEDIDO) from PEDIDOC")).toString();
        EXPECT_EQ(Valor(QStringLiteral("select list(CODEMPRESA || ':' || CODPROD || ':' || CODGRADE || ':' || cast(QUANTIDADE "
                                       "as integer), ' ') from MVGERAL where DOCUMENTO = :P1"),
                        {pedido})
                      .toString(),
                  QString::fromLatin1(c.empresa) + QStringLiteral(":000123:0000:1"));
        EXPECT_DOUBLE_EQ(EstoqueDe("000777"), 100);
        m_msgs.registros.clear();
    }
    EXPECT_DOUBLE_EQ(EstoqueDe("000123"), 99);
}

// The questions of an invoicing save are answered before its transaction:
// another terminal saving while one waits on the user is not held up.
TEST_F(GravacaoTerminaisPdv, PerguntaDaGravacaoNaoSeguraOutroTerminal)
{
    Executa(QStringLiteral("update PARAFAT set FATURARPDVNOF11 = 'S', CTACXAVDVISTA = '1010001', TPDOCPDVN = 'DP'"));
    Executa(QStringLiteral("update PARAPDV set FINANCEIROSEMCAIXACHECKOUT = 'N'"));
    Executa(QStringLiteral("update PARACAD set LIQUIDARDOCAVISTAREC = '2'"));
    Executa(QStringLiteral("insert into PERICXA (CODEMPRESA, DATAINI, DATAFIM) values ('01', current_date - 30, current_date "
                           "+ 30)"));
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CONDPAG")});
    Executa(QStringLiteral("update or insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('000', 'A VISTA', "
                           "0, 0) matching (CODPRAZO)"));
    Executa(QStringLiteral("delete from SALDOST where CODEMPRESA = '01'"));
    Executa(QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO, SALDOINICIAL) values ('01', current_date - 30, "
                           "0, 0)"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('030', '30 DIAS', 0, 30)"));
    Executa(QStringLiteral("update or insert into CLIENTE (CODCLIENTE, NOME) values ('00000000', 'CONSUMIDOR') matching "
                           "(CODCLIENTE)"));
    struct Caso {
        const char* intCxa;
        const char* cliente;
        const char* prazo;
        const char* pergunta;
    };
    const Caso casos[] = {
        {"2", "", "030", "Você confirma o faturamento e a geração do contas a receber \rpara o cliente '00000000'?"},
        {"3", "12", "000", "Deseja gerar caixa para o valor pago em dinheiro?"},
    };
    int faturadas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pergunta);
        Executa(QStringLiteral("update CDOPERC set GERAREC = 'S', INTCXA = :P1 where CODOPER = '001'"),
                {QLatin1String(c.intCxa)});
        const int antes = Conta("PEDIDOC");
        QStringList perguntas;
        QString outro, erro;
        TTratadorMensagens anterior = DefineTratadorMensagens(
            [&](TTipoMensagem tipo, const QString&, const QString& texto, bool padraoSim) {
                if (tipo != TTipoMensagem::Pergunta) {
                    perguntas << texto;
                    return padraoSim;
                }
                perguntas << texto;
                // The cashier thinks it over; another terminal saves meanwhile.
                try {
                    outro = VendaDeOutroTerminal();
                } catch (const std::exception& e) {
                    erro = QString::fromUtf8(e.what());
                    if (ZeZidivudLocal->InTransaction())
                        ZeZidivudLocal->Rollback();
                }
                return true;
            });
        Venda(QString::fromLatin1(c.cliente), QString::fromLatin1(c.prazo));
        t.Tecla(Qt::Key_F11);
        DefineTratadorMensagens(anterior);
        EXPECT_EQ(perguntas, QStringList{QString::fromUtf8(c.pergunta)});
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_FALSE(outro.isEmpty());
        // Both sales saved, each with its own number.
        EXPECT_EQ(Conta("PEDIDOC"), antes + 2);
        EXPECT_EQ(Valor(QStringLiteral("select count(distinct CODPEDIDO) from PEDIDOC")).toInt(), antes + 2);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC where FATURADO = 'S'")).toInt(), ++faturadas);
    }
}

// Numbers from G_CodPedido_PDV with used numbers ahead of it and another
// terminal drawing while this one skips them: each sale gets its own number.
TEST_F(GravacaoTerminaisPdv, GeradorDoPdvComOutroTerminalSorteando)
{
    Executa(QStringLiteral("update PARACAD set USARGENPDV = 'S'"));
    for (const char* n : {"00000001", "00000002"})
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values ('01', '55', :P1, "
                               "'00000000')"),
                {QLatin1String(n)});
    QString outro;
    DefineGanchoPdv(QStringLiteral("Gravacao:sorteio"), [&](QObject*) {
        if (outro.isEmpty())
            outro = VendaDeOutroTerminal();
    });
    Venda();
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(outro, QStringLiteral("00000003"));
    EXPECT_EQ(Conta("PEDIDOC"), 4);
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct CODPEDIDO) from PEDIDOC")).toInt(), 4);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOI where CODPROD = '000123'")).toInt(), 1);
}

// With the audit on, a save leaves one row for its header (with the
// operation), one per item row (an altered sale's items it kept: "A") and
// one per ledger row.
TEST_F(GravacaoTerminaisPdv, AuditoriaDaGravacao)
{
    Executa(QStringLiteral("update PARACAD set USARLOG = 'S'"));
    Grava();
    const QString lista = QStringLiteral("select list(NOMETAB || ':' || ACAO || ':' || CHAVE, ' ') from (select * from MOVLOG "
                                         "order by NOMETAB, CHAVE)");
    const QString data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(Valor(lista).toString(),
              QStringLiteral("MVGERAL:Inclusão:010001230000%1C000000005500000001 "
                             "MVGERAL:Inclusão:010004560000%1C000000005500000001 "
                             "PEDIDOC:Inclusão:01550000000100000000 "
                             "PEDIDOI:Inclusão:015500000001000000000001230000 "
                             "PEDIDOI:Inclusão:015500000001000000000004560000")
                  .arg(data));
    Executa(QStringLiteral("delete from MOVLOG"));
    Altera(QStringLiteral("1"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select list(NOMETAB || ':' || ACAO || ':' || cnt, ' ') from (select NOMETAB, ACAO, "
                                   "count(*) as cnt from MOVLOG group by NOMETAB, ACAO order by NOMETAB, ACAO)"))
                  .toString(),
              QStringLiteral("MVGERAL:Exclusão:2 MVGERAL:Inclusão:2 PEDIDOC:Alteração:1 PEDIDOI:Alteração:2"));
}

// The item rows take the commission of the price level against the special
// price (PARAMPDV.PrecoEspecialComGrade "S"), the product's CSOSN when the
// company is under the simple regime, and as table price the price released
// for the reference order typed in the second number field.
TEST_F(GravacaoTerminaisPdv, ColunasDosItensDaVenda)
{
    Executa(QStringLiteral("update PARAFAT set ALTERAPRECOPDV = 'S', USUARIOALTPRECO = 'ADMIN/', PEDIRSEGNUMPDV = 'S'"));
    Executa(QStringLiteral("update or insert into PARAMPDV (CODEMPRESA, PRECOESPECIALCOMGRADE, COMISSAO1, COMISSAO2, "
                           "COMISSAO3) values ('01', 'S', 1, 2, 3) matching (CODEMPRESA)"));
    Executa(QStringLiteral("insert into PRECOSESPECIAIS (CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL, CODGRADE, PRECO, "
                           "MENORPRECO) values ('000456', 'ZZZZZZZZ', current_date - 1, current_date + 1, '0000', 8, 4)"));
    Executa(QStringLiteral("update or insert into PARANFE (CODEMPRESA, CODREGTRIBUT) values ('01', '1') matching "
                           "(CODEMPRESA)"));
    Executa(QStringLiteral("update or insert into PRODUTODETALHE (CODPROD, CODCSOSN) values ('000123', '102') matching "
                           "(CODPROD)"));
    // The reference order, invoiced, with a price released for 000123.
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODVENDEDOR, FATURADO) values "
                           "('01', '55', '00000009', '00000012', '0007', 'S')"));
    Executa(QStringLiteral("insert into LIBERAPRECODESC (CODVENDA, TIPOVENDA, CODPROD, DATAAUTORIZACAO, PRECO) values "
                           "('00000009', '98', '000123', current_date, 8.5)"));
    struct Caso {
        const char* preco;
        const char* referencia;
        const char* itens; // CODPROD:COMISSAOPERC:CODCSOSN:PRECOTABELA in cents
    };
    const Caso casos[] = {
        {"8,00", "", "000123:3:102:1000 000456:3:-:500"},
        {"6,00", "", "000123:3:102:1000 000456:2:-:500"},
        {"5,90", "00000009", "000123:3:102:850 000456:1:-:500"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.preco);
        for (const char* tabela : {"MVGERAL", "PEDIDOI"})
            Executa(QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
        Executa(QStringLiteral("delete from PEDIDOC where CODPEDIDO <> '00000009'"));
        m_msgs.registros.clear();
        if (!t.f)
            Abre();
        if (t.f->Opcao() != TOpcao::Inclusao)
            t.Tecla(Qt::Key_F2);
        if (*c.referencia)
            Campo("PedidoCliente", QString::fromLatin1(c.referencia));
        Grade();
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("1"));
        ASSERT_EQ(Coluna(), ColPreco);
        Digita(QStringLiteral("10,00"));
        Digita(QStringLiteral("456"));
        Digita(QStringLiteral("1"));
        ASSERT_EQ(Coluna(), ColPreco);
        Digita(QString::fromLatin1(c.preco));
        t.Tecla(Qt::Key_F11);
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || cast(COMISSAOPERC as integer) || ':' || "
                                       "coalesce(trim(CODCSOSN), '-') || ':' || cast(PRECOTABELA * 100 as integer), ' ') "
                                       "from (select * from PEDIDOI order by CODPROD)"))
                      .toString(),
                  QLatin1String(c.itens));
    }
}

// A row written in a transaction of its own (the branch's counter, a
// product's stock row): another station having written the same key first
// is fine, any other failure reaches the caller; with a transaction already
// open on the connection the write goes through a connection of its own.
TEST_F(GravacaoTerminaisPdv, GravacaoEmTransacaoPropriaSoIgnoraChaveRepetida)
{
    Executa(QStringLiteral("update or insert into NPDV (CODEMPRESA, NUMEROPDV) values ('09', 5) matching (CODEMPRESA)"));
    const QString sql = QStringLiteral("insert into NPDV (CODEMPRESA, NUMEROPDV) values (:E, :N)");
    for (bool aberta : {false, true}) {
        SCOPED_TRACE(aberta ? "com transação aberta" : "sem transação");
        TConexao* c = ZeZidivudLocal.get();
        if (aberta)
            c->StartTransaction();
        EXPECT_NO_THROW(FGravaEmTransacaoPropria(c, sql, {QStringLiteral("09"), 7}));
        // A row without its key is not another station's doing.
        EXPECT_THROW(FGravaEmTransacaoPropria(c, sql, {QVariant(QMetaType::fromType<QString>()), 8}), std::exception);
        if (aberta) {
            EXPECT_TRUE(c->InTransaction());
            c->Rollback();
        }
        EXPECT_EQ(Valor(QStringLiteral("select list(CODEMPRESA || ':' || NUMEROPDV) from NPDV where CODEMPRESA in ('08', "
                                       "'09')"))
                      .toString(),
                  QStringLiteral("09:5"));
    }
}

// Two other terminals' saves want a product of this sale: one holds it, the
// other waits beside this save, and when the holder commits the two waiting
// race for the row. The engine refuses the loser's write ("update conflicts
// with concurrent update", a lock it waited for that another terminal took
// and committed). This save runs again at once, on its own, instead of
// failing with "Tente novamente": a sale per round, its rows once, and the
// stock less what was sold. The race is the engine's, so it is run until this
// save has lost it once (a handful of rounds at most).
TEST_F(GravacaoTerminaisPdv, EstoqueDisputadoComOutrosTerminaisGravaSemAviso)
{
    const int rodadas = DisputaEstoque(
        [&] {
            Venda();
            t.Tecla(Qt::Key_F11);
        },
        [&](int rodada) {
            ASSERT_TRUE(m_msgs.Textos().isEmpty())
                << "rodada " << rodada << ": " << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
            ASSERT_EQ(Conta("PEDIDOC"), rodada);
            TeclaGrade(Qt::Key_Escape);
            ASSERT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
        });
    // The branch's counter (NPDV) was given back with the refused attempt:
    // the numbers follow each other.
    EXPECT_EQ(Valor(QStringLiteral("select max(cast(CODPEDIDO as integer)) from PEDIDOC")).toInt(), rodadas);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOI")).toInt(), 2 * rodadas);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where CODPROD = '000123'")).toInt(), rodadas);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where CODPROD = '000456'")).toInt(), rodadas);
    EXPECT_DOUBLE_EQ(EstoqueDe("000123"), 100 - 2 * rodadas);
    EXPECT_DOUBLE_EQ(EstoqueDe("000456"), 10 - rodadas);
}

// The same race when the sale is closed on "Finalizar Venda" (F12, the cash
// typed, F12): the closing runs its whole save again, once the row is free,
// instead of failing with "Tente novamente". Each round leaves one invoiced
// sale with its closing row, and the stock less what was sold.
TEST_F(GravacaoTerminaisPdv, EstoqueDisputadoNoFechamentoGravaSemAviso)
{
    int abertos = 0;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        auto* f = qobject_cast<TFPDVEnc*>(d);
        if (!f)
            return;
        ++abertos;
        EncerraComDinheiro(f, QStringLiteral("25"));
        // Left open by a failed save: closed without saving.
        if (f->isVisible())
            QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_Escape);
    };
    const int rodadas = DisputaEstoque(
        [&] {
            Venda();
            t.Tecla(Qt::Key_F12);
        },
        [&](int rodada) {
            ASSERT_EQ(abertos, rodada);
            ASSERT_TRUE(m_msgs.Textos().isEmpty())
                << "rodada " << rodada << ": " << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
            ASSERT_EQ(Conta("PEDIDOC"), rodada);
            ASSERT_EQ(Conta("ENCEFAT"), rodada);
            ASSERT_FALSE(RoDuduriv->InTransaction());
        });
    EXPECT_EQ(Valor(QStringLiteral("select max(cast(CODPEDIDO as integer)) from PEDIDOC")).toInt(), rodadas);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC where FATURADO = 'S' and TIPOENCERRAMENTO = 2")).toInt(),
              rodadas);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOI")).toInt(), 2 * rodadas);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where CODPROD = '000456'")).toInt(), rodadas);
    EXPECT_EQ(qRound64(Valor(QStringLiteral("select sum(VLRDINHEIRO - VLRTROCO) from ENCEFAT")).toDouble() * 100),
              2500LL * rodadas);
    EXPECT_DOUBLE_EQ(EstoqueDe("000123"), 100 - 2 * rodadas);
    EXPECT_DOUBLE_EQ(EstoqueDe("000456"), 10 - rodadas);
}
