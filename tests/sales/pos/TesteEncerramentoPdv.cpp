// "Finalizar Venda": the closing window driven as the cashier drives it
// (typing the cash, F8 cheques, F9 receivables, F12) over a stand-in sales
// screen that writes sale 1234 of 25/01/2011, and the rows the closing writes.
#include "CadastroTeste.h"

#include "core/EstoqueMvGeral.h"
#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "sales/pos/FPDVEnc.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/pos/InfSenha.h"
#include "sales/pos/PreencheParcelas.h"
#include "sales/pos/SenhaAlcada.h"
#include "sales/pos/RegistroSalesPos.h"
#include "sales/pos/VendaPdv.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The sales screen as the closing sees it: its writer stores sale 1234 with
// one item of product 000123 and, unless told otherwise, its stock movement.
class TTelaVendaFalsa : public QObject, public ITelaVendaPdv
{
public:
    // Connection used by the writer and returned by ConexaoVenda. SetUp points it at the test
    // database.
    TConexao* Conexao = nullptr;
    // Customer written on the order, the item and the stock movement. Fecha sets it for each
    // closing.
    QString Cliente = QStringLiteral("00000000");
    // Order total written by PGravaPedido. Fecha sets it from its argument.
    double Total = 100;
    double PrecoItem = -1; // price of the item written; the total when negative
    double QtdeMovimentada = 1; // quantity the stock movement records
    // Returned by FTaxaAumentoPrecoVenda; the tests leave it at 0.
    double TaxaAumento = 0;
    // Call counters. Gravacoes counts the writer; Limpezas, NovasVendas and Habilitacoes count the
    // screen hooks that some tests compare after a closing.
    int Gravacoes = 0, Limpezas = 0, NovasVendas = 0, Habilitacoes = 0;

    // Writes the order header, its single item and the stock movement, then returns order code
    // 00001234. The rows use the closing's connection, so when the closing fails they disappear
    // with the rest, as FalhaNaGravacaoNaoDeixaNadaEPermiteRefazer checks.
    QString PGravaPedido(bool, int tipoEncerramento) override
    {
        ++Gravacoes;
        // Runs one statement, binding the values in order to its parameters by position.
        auto executa = [this](const QString& sql, const QVariantList& p) {
            TQueryBdeDbExpress q(Conexao);
            q.SQL().SetText(sql);
            for (int i = 0; i < p.size(); ++i)
                q.Params().Items(i).SetValue(p[i]);
            q.ExecSQL();
        };
        // All rows carry this fixed day, the same as the movement date set in SetUp. The expected
        // histories and due dates depend on it.
        const QDateTime data(QDate(2011, 1, 25), QTime(0, 0));
        // TIPOENCERRAMENTO records the closing kind that the closing form passes in.
        executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                               "CODVENDEDOR, FATURADO, TOTALPEDIDO, TIPOENCERRAMENTO) values ('01', '55', '00001234', :P1, "
                               ":P2, '001', '0007', 'S', :P3, :P4)"),
                {Cliente, data, Total, tipoEncerramento});
        // With PrecoItem negative, the item is priced at the order total, so order and payments
        // agree. TotalDoPedidoContraOPago sets it to make them differ.
        executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT) values ('01', '55', '00001234', 1, :P1, '000123', '0000', 1, :P2)"),
                {Cliente, PrecoItem < 0 ? Total : PrecoItem});
        // The quantity moved can be set apart from the item's 1, so that the stock check after
        // writing finds a divergence.
        executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                               "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'C', :P1, '00001234', '000123', '0000', "
                               ":P2, '55', :P3)"),
                {Cliente, data, QtdeMovimentada});
        return QStringLiteral("00001234");
    }
    TConexao* ConexaoVenda() override { return Conexao; }
    double FTaxaAumentoPrecoVenda() override { return TaxaAumento; }
    bool FIncluiEncargoItemVenda() override { return false; }
    void PRecalculaPrecosVenda(bool) override {}
    // Counted so a test can check that the sales screen is cleared once after a written closing.
    void PCamposLimpa() override { ++Limpezas; }
    void PCamposEnabled() override {}
    void PFinalBotoesHab() override { ++Habilitacoes; }
    void PFinalBotoesDesab() override {}
    // Counted so a test can check that a new sale is set up after the closing.
    void DefineNovaVendaAoAtivar() override { ++NovasVendas; }
};

} // namespace

// Fixture for the closing window. It sets the movement date, an operation, a product, a cash
// period and balance, a customer and the parameters. It also installs the registry through which
// AbreTelaModal opens the closing by class name.
class EncerramentoPdv : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // The movement date matches the day the writer stamps on its rows.
        LoginContext().DataMovimento = QStringLiteral("25/01/2011");
        // Operation 001 is the one the writer's order uses. The closing reads its INTCXA and
        // GERAREC settings.
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTCXA, GERAREC) values ('001', "
                               "'VENDA', '2', '2', 'S')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) values "
                               "('000123', 'PARAFUSO', 'UN', 'S', 0, 'P', 100)"));
        // A cash period covering the sale's year.
        Executa(QStringLiteral("insert into PERICXA (CODEMPRESA, DATAINI, DATAFIM) values ('01', '2011-01-01', "
                               "'2011-12-31')"));
        // The company's cash balances are replaced by a single zero balance at the period's start.
        Executa(QStringLiteral("delete from SALDOST where CODEMPRESA = '01'"));
        Executa(QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO, SALDOINICIAL) values ('01', '2011-01-01', "
                               "0, 0)"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000042', 'MARIA', 'S')"));
        // CTACXAVDVISTA takes the cash entry and CTACXAVDPRE the cheques' entry, as the expected
        // MOVIMEN rows show. TPDOCPDVN gives the order's document type. GERACREDCHQ "N" keeps
        // cheque change from becoming credit until a test turns it on.
        Executa(QStringLiteral("update PARAFAT set CTACXAVDVISTA = '1010001', CTACXAVDPRE = '1010002', GERARCXAPRE = 'N', "
                               "GERACREDCHQ = 'N', TPDOCPDVN = 'DP', NAOINSEREFRETE = 'S'"));
        Executa(QStringLiteral("update PARAPDV set FINANCEIROSEMCAIXACHECKOUT = 'N'"));
        // CHECATOTAISFINALPDV turns on the check of the written order against the payments.
        // LIQUIDARDOCAVISTAREC "N" is the default that some tests change.
        Executa(QStringLiteral("update PARACAD set CHECATOTAISFINALPDV = 'S', LIQUIDARDOCAVISTAREC = 'N'"));
        m_tela.Conexao = RoDuduriv.get();
        // The stock-error log folder is moved to a temporary folder and restored in TearDown.
        m_pastaLog = PastaLogErroEstoque();
        DefinePastaLogErroEstoque(PastaTemporaria());
        // A fresh registry with the sales POS forms is made the global one, so AbreTelaModal finds
        // the closing by class name.
        m_registro = std::make_unique<FormRegistry>();
        registerSalesPosForms(*m_registro);
        DefineRegistroTelas(m_registro.get());
    }
    void TearDown() override
    {
        // The global registry pointer is cleared before the fixture's registry member is
        // destroyed.
        DefineRegistroTelas(nullptr);
        DefinePastaLogErroEstoque(m_pastaLog);
        CadastroTeste::TearDown();
    }

    // Opens the closing window for a sale of `total` and lets the cashier act on it.
    int Fecha(const std::function<void(TFPDVEnc*)>& acao, double total = 100, const QString& cliente = QStringLiteral("00000000"),
              const QString& prazo = QString())
    {
        // The writer uses these for the order it stores.
        m_tela.Total = total;
        m_tela.Cliente = cliente;
        // Data handed to the closing. Tests set the sale type, the rebilling flag and the items
        // through members before calling.
        TDadosFechamentoPdv dados;
        dados.TotalVenda = total;
        dados.TotalGeral = total;
        dados.CodCliente = cliente;
        dados.CodPrazo = prazo;
        dados.CodTVenda = m_dadosTipoVenda;
        dados.ReFaturamento = m_refaturamento;
        dados.Itens = m_itens;
        dados.CodOper = QStringLiteral("001");
        dados.CodPedido = QStringLiteral("1234");
        // Dispatches each opening dialog by class. The closing form gets the test's action, the
        // instalment and authority dialogs get the optional handlers, and the password dialogs get
        // the queued passwords of m_senhasLib in order.
        m_msgs.aoAbrirDialogo = [this, &acao](QDialog* d) {
            if (auto* f = qobject_cast<TFPDVEnc*>(d))
                acao(f);
            else if (auto* p = qobject_cast<TFPreencheParcelas*>(d); p && m_acaoParcelas)
                m_acaoParcelas(p);
            else if (auto* a = qobject_cast<TFSenhaAlcada*>(d); a && m_acaoAlcada)
                m_acaoAlcada(a);
            else if (auto* l = qobject_cast<TFSenhaLib*>(d); l && !m_senhasLib.isEmpty()) {
                // Each release dialog consumes one queued password.
                l->EdtSenha->setText(m_senhasLib.takeFirst());
                QTest::mouseClick(l->BtOk, Qt::LeftButton);
            } else if (auto* g = qobject_cast<TFSenhaGerente*>(d)) {
                // The manager dialog stays open on a wrong password, so passwords are tried until
                // it closes or the queue runs out.
                while (g->isVisible() && !m_senhasLib.isEmpty()) {
                    g->Password->setText(m_senhasLib.takeFirst());
                    QTest::mouseClick(g->BtOk, Qt::LeftButton);
                }
            }
        };
        // Opens the closing registered under kClasseFechamentoPdv. The callback prepares it with
        // m_tela and the data and runs FormActivate, and Fecha returns the dialog's result.
        return AbreTelaModal(QString::fromLatin1(kClasseFechamentoPdv), [this, &dados](QWidget* w) {
            auto* f = dynamic_cast<IFechamentoPdv*>(w);
            // ASSERT_TRUE inside the lambda only leaves the lambda.
            ASSERT_TRUE(f);
            f->PreparaFechamento(&m_tela, dados);
            f->FormActivate();
        });
    }
    static void Digita(QWidget* w, const QString& texto, bool enter = true)
    {
        w->setFocus();
        // Line edits are selected first so the typed text replaces what they held.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        QTest::keyClicks(w, texto);
        // The optional Enter is what makes many fields validate and move on.
        if (enter)
            QTest::keyClick(w, Qt::Key_Return);
    }
    static void Tecla(TFPDVEnc* f, int tecla)
    {
        // The key goes to the focused widget, as a real keystroke would, or to the form when
        // nothing has focus.
        QWidget* w = f->focusWidget() ? f->focusWidget() : f;
        QTest::keyClick(w, Qt::Key(tecla));
    }
    // F8, one cheque typed, OK.
    static void Cheque(TFPDVEnc* f, const QString& numero, const QString& valor, const QString& entrada = QString())
    {
        Tecla(f, Qt::Key_F8);
        // F8 must switch to the cheque page. If it does not, ASSERT_EQ leaves this helper before
        // any typing.
        ASSERT_EQ(f->PageEnc->currentWidget(), f->TabCheque);
        Digita(f->Dt_Entrada, entrada); // left empty with Enter: the movement date
        Digita(f->Sacado, QStringLiteral("JOSE DA SILVA"), false);
        Digita(f->CodBanco, QStringLiteral("001"), false);
        Digita(f->Banco, QStringLiteral("BRASIL"), false);
        Digita(f->CodAgen, QStringLiteral("1234"), false);
        Digita(f->Conta, QStringLiteral("55555"), false);
        Digita(f->NumCheque, numero, false);
        Digita(f->ValorCh, valor, false);
        // BtOkCh adds the cheque to the closing's state.
        QTest::mouseClick(f->BtOkCh, Qt::LeftButton);
    }
    int Conta(const QString& tabela, const QString& condicao)
    {
        // Counts the rows of a table that satisfy a condition.
        return Valor(QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao)).toInt();
    }
    // Reads a money value as rounded whole cents, so the comparisons are free of floating-point
    // noise.
    qint64 Centavos(const QString& sql) { return qRound64(Valor(sql).toDouble() * 100); }

    TTelaVendaFalsa m_tela;
    TGravadorMensagens m_msgs;
    QString m_pastaLog;
    QString m_dadosTipoVenda;
    bool m_refaturamento = false;
    // Items passed to the closing as code and quantity; the profit test fills it.
    QVector<QPair<QString, double>> m_itens;
    std::function<void(TFPreencheParcelas*)> m_acaoParcelas;
    std::function<void(TFSenhaAlcada*)> m_acaoAlcada;
    // Passwords handed out in order to the release and manager dialogs.
    QStringList m_senhasLib;
    std::unique_ptr<FormRegistry> m_registro;
};

// Cash of 150 on a sale of 100 gives change of 50. The closing writes one ENCEFAT row and a cash
// entry of 100, and no receivables or cheques.
TEST_F(EncerramentoPdv, DinheiroComTrocoGravaEncerramentoECaixa)
{
    QString pago, rotulo, troco, restante;
    const int r = Fecha([&](TFPDVEnc* f) {
        // Typing 150 with Enter records it as paid.
        Digita(f->Entrada, QStringLiteral("150"));
        pago = f->ValorPago->text();
        rotulo = f->LabelTroco->text();
        troco = f->Troco->text();
        restante = f->TotalRestante->text();
        // F12 ends the closing and writes the sale.
        Tecla(f, Qt::Key_F12);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pago, QStringLiteral("150,00"));
    EXPECT_EQ(rotulo, QStringLiteral("Troco"));
    EXPECT_EQ(troco, QStringLiteral("50,00"));
    EXPECT_EQ(restante, QStringLiteral("0,00"));
    EXPECT_EQ(Conta(QStringLiteral("ENCEFAT"), QStringLiteral("CODEMPRESA = '01' and TIPOPEDIDO = '55' and CODPEDIDO = "
                                                              "'00001234'")),
              1);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRDINHEIRO from ENCEFAT")), 15000);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRTROCO from ENCEFAT")), 5000);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRRECEBER from ENCEFAT")), 0);
    // Cash sale on the generic customer: term 000 and customer 00000000.
    EXPECT_EQ(Valor(QStringLiteral("select CODPRAZO || '/' || CODCLIENTE from ENCEFAT")).toString(),
              QStringLiteral("000/00000000"));
    ASSERT_EQ(Conta(QStringLiteral("MOVIMEN"), QStringLiteral("1 = 1")), 1);
    // The cash entry concatenated: credit, account 1010001, the order type and code as origin
    // document, and LANCAVULSO "S".
    EXPECT_EQ(Valor(QStringLiteral("select DC || CONTACX || NUMDOCORIG || LANCAVULSO from MOVIMEN")).toString(),
              QStringLiteral("C10100015500001234S"));
    // The cash entry carries the 100 of the sale, not the 150 received.
    EXPECT_EQ(Centavos(QStringLiteral("select VALORMOV from MOVIMEN")), 10000);
    EXPECT_EQ(Conta(QStringLiteral("DOCUREC"), QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(Conta(QStringLiteral("PRETERC"), QStringLiteral("1 = 1")), 0);
    // The closing leaves no transaction open.
    EXPECT_FALSE(RoDuduriv->InTransaction());
    // After the write, the screen is cleared once and told to start a new sale once.
    EXPECT_EQ(m_tela.Limpezas, 1);
    EXPECT_EQ(m_tela.NovasVendas, 1);
}

// Keypad plus adds the entry to the cash paid and keypad minus takes it off. Each key leaves the
// entry at 0,00. Nothing is written because no F12 follows.
TEST_F(EncerramentoPdv, TeclasDoDinheiro)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<QString, int>> entradas; // amount, key (Enter, keypad plus or minus)
        const char* pago;
        const char* restante;
    };
    const int mais = Qt::Key_Plus, menos = Qt::Key_Minus;
    // A reversal of 40 against 30 of cash is ignored, which leaves 30 paid and 70 remaining.
    const Caso casos[] = {
        {"duas somas", {{QStringLiteral("30"), mais}, {QStringLiteral("20"), mais}}, "50,00", "50,00"},
        {"soma e estorno", {{QStringLiteral("30"), mais}, {QStringLiteral("10"), menos}}, "20,00", "80,00"},
        {"estorno maior que o dinheiro", {{QStringLiteral("30"), mais}, {QStringLiteral("40"), menos}}, "30,00", "70,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString pago, restante, entrada;
        Fecha([&](TFPDVEnc* f) {
            for (const auto& [valor, tecla] : c.entradas) {
                Digita(f->Entrada, valor, false);
                // The keypad modifier makes the key the keypad's plus or minus.
                QTest::keyClick(f->Entrada, Qt::Key(tecla), Qt::KeypadModifier);
            }
            pago = f->ValorPago->text();
            restante = f->TotalRestante->text();
            entrada = f->Entrada->text();
        });
        EXPECT_EQ(pago, QString::fromLatin1(c.pago));
        EXPECT_EQ(restante, QString::fromLatin1(c.restante));
        EXPECT_EQ(entrada, QStringLiteral("0,00"));
        // Closing the dialog without F12 writes no order.
        EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 0);
    }
}

// Two cheques due at sight, of 50 and 30, and one of 20 due 30 days later. The page shows the
// payment as "A PRAZO" with "030 DIAS." when the entry date is 30 days ahead.
TEST_F(EncerramentoPdv, ChequesAVistaEAPrazo)
{
    QString pagamento, prazo;
    Fecha([&](TFPDVEnc* f) {
        Cheque(f, QStringLiteral("101"), QStringLiteral("50"));
        Cheque(f, QStringLiteral("102"), QStringLiteral("30"));
        // This F8 only reads the labels for an entry date 30 days ahead. Escape leaves the page
        // without adding a cheque.
        Tecla(f, Qt::Key_F8);
        Digita(f->Dt_Entrada, QStringLiteral("24/02/2011"));
        pagamento = f->Pagamento->text();
        prazo = f->Prazo->text();
        Tecla(f, Qt::Key_Escape);
        // The third cheque of 20, dated ahead, is the one counted as pre-dated.
        Cheque(f, QStringLiteral("103"), QStringLiteral("20"), QStringLiteral("24/02/2011"));
        Tecla(f, Qt::Key_F12);
    });
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pagamento, QStringLiteral("A PRAZO"));
    EXPECT_EQ(prazo, QStringLiteral("030 DIAS."));
    // All three cheques go to PRETERC unlodged, with the custody codes shown and the order as
    // origin document.
    EXPECT_EQ(Conta(QStringLiteral("PRETERC"), QStringLiteral("LANCADO = 'N' and CODBANCOCUSTODIA = '9999' and "
                                                              "CODCARTCUSTODIA = '999' and NUMDOCORIG = '5500001234'")),
              3);
    // The history names the order, the movement date and the cheque number padded to 9 digits.
    EXPECT_EQ(Valor(QStringLiteral("select HISTORICO from PRETERC where NUMCHEQUE = '101'")).toString(),
              QStringLiteral("Ref.PDV 1234 do dia 25/01/2011 Ch 000000101"));
    // 50 + 30 at sight make VLRCHEQUE 80; the dated 20 goes to VLRCHPREDATADO.
    EXPECT_EQ(Centavos(QStringLiteral("select VLRCHEQUE from ENCEFAT")), 8000);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRCHPREDATADO from ENCEFAT")), 2000);
    ASSERT_EQ(Conta(QStringLiteral("MOVIMEN"), QStringLiteral("1 = 1")), 1);
    // A single entry on the cheque account covers the two cheques at sight and leaves out the
    // dated one.
    EXPECT_EQ(Valor(QStringLiteral("select DC || CONTACX || HISTORICO from MOVIMEN")).toString(),
              QStringLiteral("C1010002Ref. ao(s) 2 Cheque(s) do PDV 1234"));
    EXPECT_EQ(Centavos(QStringLiteral("select VALORMOV from MOVIMEN")), 8000);
}

// A cheque of 150 on a sale of 100 with GERALANTROCO set. The closing credits the cheque account
// with 150 and debits account 2020001 with the change of 50, and says so.
TEST_F(EncerramentoPdv, ChequeMaiorQueAVendaLancaTrocoNoCaixa)
{
    Executa(QStringLiteral("update PARAFAT set GERALANTROCO = 'S', CONTACXTROCO = '2020001'"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('2020001', 'TROCO', 'D')"));
    Fecha([&](TFPDVEnc* f) {
        Cheque(f, QStringLiteral("101"), QStringLiteral("150"));
        Tecla(f, Qt::Key_F12);
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Foi gerado um lançamento no caixa no valor do troco.")});
    // Ordered by DC, the credit C of 150 comes before the debit D of 50 on 2020001.
    EXPECT_EQ(Valor(QStringLiteral("select list(DC || CONTACX || cast(VALORMOV as integer), ',') from (select * from "
                                   "MOVIMEN order by DC)"))
                  .toString(),
              QStringLiteral("C1010002150,D202000150"));
}

// Term 004 has three instalments falling on day 10 with no grace. The 100 to receive becomes three
// documents A, B and C, due in the three following months.
TEST_F(EncerramentoPdv, ReceberParceladoGeraDocumentos)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, VENCERNODIA, CARENCIA) values ('004', "
                           "'3 X DIA 10', 3, 10, 0)"));
    Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F9);
            // F9 must open the receivables page.
            ASSERT_EQ(f->PageEnc->currentWidget(), f->TabReceber);
            Digita(f->CodPrazo, QStringLiteral("004"));
            // Once the term is typed, the amount to receive is the whole 100 still open.
            EXPECT_EQ(f->ValorRec->text(), QStringLiteral("100,00"));
            QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            Tecla(f, Qt::Key_F12);
        },
        100, QStringLiteral("00000042"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // 100 in three is 33,33 twice, with the last document taking 33,34.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODDOCTO || ':' || cast(VALORDOCTO * 100 as integer) || ':' || "
                                   "extract(month from DT_VENCIMENTO) || '/' || extract(day from DT_VENCIMENTO) || ':' || "
                                   "SITUACAO || ':' || NUMDOCORIG, ',') from (select * from DOCUREC order by CODDOCTO)"))
                  .toString(),
              QStringLiteral("5500001234-A:3333:2/10:1:5500001234,5500001234-B:3333:3/10:1:5500001234,"
                             "5500001234-C:3334:4/10:1:5500001234"));
    // One MOVIREC row of type 01 for each document created.
    EXPECT_EQ(Conta(QStringLiteral("MOVIREC"), QStringLiteral("TIPOMOV = '01'")), 3);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRRECEBER from ENCEFAT")), 10000);
    // No cash entry, since nothing was paid in cash or cheques.
    EXPECT_EQ(Conta(QStringLiteral("MOVIMEN"), QStringLiteral("1 = 1")), 0);
    // The order's document type comes from TPDOCPDVN.
    EXPECT_EQ(Valor(QStringLiteral("select TIPODOCTO from PEDIDOC")).toString().trimmed(), QStringLiteral("DP"));
}

// With LIQUIDARDOCAVISTAREC "2" and the cash term 000, receivables create no document. They create
// a cash entry of 100 whose history names the order's total.
TEST_F(EncerramentoPdv, ReceberAVistaComLiquidacaoPeloCaixa)
{
    Executa(QStringLiteral("update PARACAD set LIQUIDARDOCAVISTAREC = '2'"));
    // The upsert makes term 000 have no instalments and no days, whether or not the base data
    // already holds it.
    Executa(QStringLiteral("update or insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('000', "
                           "'A VISTA', 0, 0) matching (CODPRAZO)"));
    const int r = Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F9);
            Digita(f->CodPrazo, QStringLiteral("000"));
            QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            Tecla(f, Qt::Key_F12);
        },
        100, QStringLiteral("00000042"));
    EXPECT_EQ(r, QDialog::Accepted) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("DOCUREC"), QStringLiteral("1 = 1")), 0);
    ASSERT_EQ(Conta(QStringLiteral("MOVIMEN"), QStringLiteral("1 = 1")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select DC || HISTORICO from MOVIMEN")).toString(),
              QStringLiteral("CRef. ao total do PDV 1234 do dia 25/01/2011"));
    EXPECT_EQ(Centavos(QStringLiteral("select VALORMOV from MOVIMEN")), 10000);
}

// A failure while writing leaves no row in any table the closing writes. F12, the buttons and the
// pages stay enabled and the order label is emptied. A second F12 after the fix writes what a
// first attempt would.
TEST_F(EncerramentoPdv, FalhaNaGravacaoNaoDeixaNadaEPermiteRefazer)
{
    struct Caso {
        const char* nome;
        std::function<void()> quebra, conserta;
        const char* mensagem;
    };
    // The first case empties the cheque account. The second turns on CHECAGRVESTPDV while the
    // movement records 0,5 of the item's 1, so the stock check fails.
    const Caso casos[] = {
        {"conta dos cheques vazia",
         [this] { Executa(QStringLiteral("update PARAFAT set CTACXAVDPRE = null")); },
         [this] { Executa(QStringLiteral("update PARAFAT set CTACXAVDPRE = '1010002'")); },
         "Não conformidade durante a gravação/faturamento do PDV:\rVocê optou por gerar caixa e nenhuma conta caixa foi "
         "informada.\rVerifique as suas configurações em Parâmetros / Locais."},
        {"estoque divergente",
         [this] {
             Executa(QStringLiteral("update PARATLM set CHECAGRVESTPDV = 'S'"));
             m_tela.QtdeMovimentada = 0.5;
         },
         [this] { m_tela.QtdeMovimentada = 1; }, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The fault is set before the closing opens and removed inside it, between the two F12
        // presses.
        c.quebra();
        m_msgs.registros.clear();
        QStringList depoisDaFalha;
        bool f12 = false, painel = false, paginas = false;
        // Starts non-empty so the check below proves that the form emptied the label.
        QString pedido = QStringLiteral("x");
        Fecha([&](TFPDVEnc* f) {
            // A cheque of 50 and cash of 100 on a sale of 100 leave change of 50.
            Cheque(f, QStringLiteral("101"), QStringLiteral("50"));
            Digita(f->Entrada, QStringLiteral("100"));
            Tecla(f, Qt::Key_F12);
            depoisDaFalha = m_msgs.Textos();
            f12 = f->BtOkEncerra->isEnabled();
            painel = f->PanelBotoes->isEnabled();
            paginas = f->PageEnc->isEnabled();
            pedido = f->LCodPedido->text();
            // Read with the form still open after the failed F12: nothing of the attempt is left
            // in the tables.
            for (const char* t : {"PEDIDOC", "PEDIDOI", "MVGERAL", "ENCEFAT", "PRETERC", "MOVIMEN", "DOCUREC", "MOVIREC",
                                  "MVINTEG"})
                EXPECT_EQ(Conta(QString::fromLatin1(t), QStringLiteral("1 = 1")), 0) << t;
            c.conserta();
            Tecla(f, Qt::Key_F12);
        });
        ASSERT_FALSE(depoisDaFalha.isEmpty());
        // The successful retry adds no message of its own.
        EXPECT_EQ(m_msgs.Textos().size(), depoisDaFalha.size()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        if (c.mensagem)
            EXPECT_EQ(depoisDaFalha.first(), QString::fromUtf8(c.mensagem));
        else
            EXPECT_TRUE(depoisDaFalha.first().startsWith(
                QStringLiteral("Não conformidade durante a gravação/faturamento do PDV:\rA quantidade gravada")))
                << depoisDaFalha.first().toStdString();
        EXPECT_TRUE(f12 && painel && paginas);
        EXPECT_TRUE(pedido.isEmpty());
        // The retry writes what a first attempt would have.
        EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 1);
        EXPECT_EQ(Centavos(QStringLiteral("select VLRDINHEIRO from ENCEFAT")), 10000);
        EXPECT_EQ(Centavos(QStringLiteral("select VLRCHEQUE from ENCEFAT")), 5000);
        EXPECT_EQ(Centavos(QStringLiteral("select VLRTROCO from ENCEFAT")), 5000);
        EXPECT_EQ(Conta(QStringLiteral("PRETERC"), QStringLiteral("1 = 1")), 1);
        // Two credits of 50: one for the cheques, and one for the cash received of 100 less the 50
        // of change.
        EXPECT_EQ(Valor(QStringLiteral("select list(DC || cast(VALORMOV as integer), ',') from (select * from MOVIMEN "
                                       "order by VALORMOV)"))
                      .toString(),
                  QStringLiteral("C50,C50"));
        // The rows and the stock check are cleared so the next case starts from the same state.
        for (const char* t : {"PEDIDOC", "PEDIDOI", "MVGERAL", "ENCEFAT", "PRETERC", "MOVIMEN"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        Executa(QStringLiteral("update PARATLM set CHECAGRVESTPDV = 'N'"));
    }
}

// These checks stop the closing before the writer runs: each failure shows its message, no order
// is written, and Gravacoes stays 0.
TEST_F(EncerramentoPdv, ChecagensNaOrdemAntesDeGravar)
{
    struct Caso {
        const char* nome;
        std::function<void(TFPDVEnc*)> acao;
        const char* mensagem;
    };
    // Seventy characters of repeated words, one line of the observation.
    const QString setenta = QStringLiteral("palavra ").repeated(9).left(70);
    const Caso casos[] = {
        {"pago a menos",
         [](TFPDVEnc* f) {
             // One cent short of the 100 due.
             Digita(f->Entrada, QStringLiteral("99,99"));
             Tecla(f, Qt::Key_F12);
         },
         "Total da venda e acréscimo maior que valor pago!"},
        {"observação longa",
         [setenta](TFPDVEnc* f) {
             Digita(f->Entrada, QStringLiteral("100"));
             f->Observacao->setFocus();
             f->Observacao->selectAll();
             for (int i = 0; i < 3; ++i) {
                 if (i > 0)
                     QTest::keyClick(f->Observacao, Qt::Key_Return);
                 QTest::keyClicks(f->Observacao, setenta);
             }
             QTest::mouseClick(f->BtOkEncerra, Qt::LeftButton);
             // Three lines typed with Enter between them leave 6 blocks, more than the 3 lines
             // allowed.
             EXPECT_EQ(f->Observacao->document()->blockCount(), 6);
         },
         "A observação não pode conter mais do que 3 linhas."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        Fecha(c.acao);
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 0);
        // The writer was never reached.
        EXPECT_EQ(m_tela.Gravacoes, 0);
    }
}

// Term 005 adds 5 %. Receivables show a surcharge of 5,00 and 105,00 to receive, and typing 80
// over the amount shows 0,00 of surcharge.
TEST_F(EncerramentoPdv, AumentoDoPrazoNoReceber)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, AUMENTOPRECO1) values ('005', '30 DIAS', "
                           "1, 5)"));
    // The term's surcharge, then taken back by a typed amount.
    QString acrescimo, valorRec, depois;
    Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F9);
            Digita(f->CodPrazo, QStringLiteral("005"));
            acrescimo = f->Acrescimo->text();
            valorRec = f->ValorRec->text();
            Digita(f->ValorRec, QStringLiteral("80"), false);
            depois = f->Acrescimo->text();
        },
        100, QStringLiteral("00000042"));
    EXPECT_EQ(acrescimo, QStringLiteral("5,00"));
    EXPECT_EQ(valorRec, QStringLiteral("105,00"));
    EXPECT_EQ(depois, QStringLiteral("0,00"));
    // The first closing ends without F12, so nothing is written.
    EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 0);
    // Confirmed with the surcharge: the documents carry it.
    Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F9);
            Digita(f->CodPrazo, QStringLiteral("005"));
            QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            Tecla(f, Qt::Key_F12);
        },
        100, QStringLiteral("00000042"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Centavos(QStringLiteral("select sum(VALORDOCTO) from DOCUREC")), 10500);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRACRESCIMO from ENCEFAT")), 500);
    // The order total is rewritten to include the surcharge: 105,00.
    EXPECT_EQ(Centavos(QStringLiteral("select TOTALPEDIDO from PEDIDOC")), 10500);
}

// Limit 1000 less 700 open leaves 300, and the receivables of 400 exceed it. With "P" the
// documents are refused and the page moves on. With "S" the page stays and the release button
// shows. In both cases nothing is left to receive.
TEST_F(EncerramentoPdv, LimiteDeCreditoNoReceber)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, VENCERNODIA, CARENCIA) values ('004', "
                           "'3 X DIA 10', 3, 10, 0)"));
    Executa(QStringLiteral("update CLIENTE set LIMITECREDITO = 1000 where CODCLIENTE = '00000042'"));
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, SALDODOCTO, "
                           "SITUACAO) values ('01', 'DP', '999-A', '00000042', 700, 700, '1')"));
    struct Caso {
        const char* checa;
        bool paginaFica, liberacaoVisivel;
    };
    // Each case sets CHECALIMITECLIENTE before the closing opens.
    for (const Caso& c : {Caso{"P", false, false}, Caso{"S", true, true}}) {
        SCOPED_TRACE(c.checa);
        Executa(QStringLiteral("update PARAFAT set CHECALIMITECLIENTE = :P1"), {QString::fromLatin1(c.checa)});
        m_msgs.registros.clear();
        bool fica = false, liberacao = false;
        double receber = -1;
        Fecha(
            [&](TFPDVEnc* f) {
                Tecla(f, Qt::Key_F9);
                Digita(f->CodPrazo, QStringLiteral("004"));
                QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
                fica = f->PageEnc->currentWidget() == f->TabReceber;
                liberacao = f->BtLiberacao->isVisible();
                receber = f->Estado().VlrReceber;
            },
            400, QStringLiteral("00000042"));
        ASSERT_EQ(m_msgs.Textos().size(), 1);
        const QString msg = m_msgs.Textos().first();
        // The limit message of the closing prints the amounts with a point and two decimals.
        EXPECT_TRUE(msg.startsWith(QStringLiteral("O valor deste documento ultrapassou o limite de crédito do cliente\"00000042 - "
                                                  "MARIA\".\rSeu limite total é de R$ 1000.00.\rSeu limite disponível é de R$ "
                                                  "300.00.\r")))
            << msg.toStdString();
        EXPECT_EQ(msg.endsWith(QStringLiteral("O sistema não irá gerar este documento.")), !c.paginaFica);
        EXPECT_EQ(fica, c.paginaFica);
        EXPECT_EQ(liberacao, c.liberacaoVisivel);
        EXPECT_EQ(receber, 0);
    }
}

// Receivables for the generic customer 00000000 ask for confirmation. Answering No still writes
// the order and records 100 to receive in ENCEFAT. No document is created, and a message says the
// order must be cancelled and billed again.
TEST_F(EncerramentoPdv, ReceberDoConsumidorRecusado)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('004', '3 X', 3)"));
    m_msgs.respostas = {false};
    const int r = Fecha([&](TFPDVEnc* f) {
        Tecla(f, Qt::Key_F9);
        Digita(f->CodPrazo, QStringLiteral("004"));
        QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
        Tecla(f, Qt::Key_F12);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("Você está gerando 'Contas a Receber' para o cliente '00000000'.\rConfirmar esta ação?"),
                           QStringLiteral("O sistema não gerou contas a receber para o pedido '1234'.\rCancele o pedido e "
                                          "fature novamente.")}));
    EXPECT_EQ(Conta(QStringLiteral("DOCUREC"), QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRRECEBER from ENCEFAT")), 10000);
    EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 1);
}

// With CHECATOTAISFINALPDV on and 100 paid, an item of 100,09 passes, while an item of 100,11 is
// refused and nothing is written.
TEST_F(EncerramentoPdv, TotalDoPedidoContraOPago)
{
    struct Caso {
        double preco;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{100.09, nullptr}, Caso{100.11, "Não conformidade durante a gravação/faturamento do PDV:\rTotal "
                                                             "do pedido (100,11) não confere com o total pago (100,00)!"}}) {
        SCOPED_TRACE(c.preco);
        // The writer puts this price on the only item, while the order total and the payment stay
        // 100.
        m_tela.PrecoItem = c.preco;
        m_msgs.registros.clear();
        const int r = Fecha([&](TFPDVEnc* f) {
            Digita(f->Entrada, QStringLiteral("100"));
            Tecla(f, Qt::Key_F12);
        });
        if (c.mensagem) {
            EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 0);
        } else {
            EXPECT_EQ(r, QDialog::Accepted);
            EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 1);
            // Rows written by the passing case are cleared before the refused case.
            for (const char* t : {"PEDIDOC", "PEDIDOI", "MVGERAL", "ENCEFAT", "MOVIMEN"})
                Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        }
    }
}

// The same cheque number twice. Answering Yes to the duplicate takes off the first cheque, leaving
// 0,00 paid. Confirming again adds the new cheque of 40, and only that one is written.
TEST_F(EncerramentoPdv, ChequeRepetidoNoFechamento)
{
    QString pago, pagoDepois;
    Fecha([&](TFPDVEnc* f) {
        Cheque(f, QStringLiteral("101"), QStringLiteral("30"));
        m_msgs.respostas = {true};
        Cheque(f, QStringLiteral("101"), QStringLiteral("40"));
        pago = f->ValorPago->text();
        // The user confirms the new cheque again.
        QTest::mouseClick(f->BtOkCh, Qt::LeftButton);
        pagoDepois = f->ValorPago->text();
        Digita(f->Entrada, QStringLiteral("60"));
        Tecla(f, Qt::Key_F12);
    });
    // Right after the Yes, neither cheque counts as paid.
    EXPECT_EQ(pago, QStringLiteral("0,00"));
    EXPECT_EQ(pagoDepois, QStringLiteral("40,00"));
    EXPECT_EQ(Conta(QStringLiteral("PRETERC"), QStringLiteral("1 = 1")), 1);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRCHEQUE from PRETERC")), 4000);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRCHEQUE from ENCEFAT")), 4000);
}

// A cheque already in PRETERC and not lodged is replaced only when the closing is written. Once it
// is marked lodged, the same number is refused.
TEST_F(EncerramentoPdv, ChequeJaGravadoSoESubstituidoComOFechamento)
{
    Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, LANCADO, "
                           "HISTORICO) values ('01', '001', '1234', '55555', '101', 77, 'N', 'ANTIGO')"));
    // Answered Yes, then the closing abandoned: the stored cheque stays.
    m_msgs.respostas = {true};
    Fecha([&](TFPDVEnc* f) {
        Cheque(f, QStringLiteral("101"), QStringLiteral("100"));
        Tecla(f, Qt::Key_Escape);
    });
    // The closing was abandoned, so the stored cheque keeps its old history.
    EXPECT_EQ(Valor(QStringLiteral("select HISTORICO from PRETERC")).toString(), QStringLiteral("ANTIGO"));
    // Answered Yes and closed: the new cheque takes its place.
    m_msgs.respostas = {true};
    Fecha([&](TFPDVEnc* f) {
        Cheque(f, QStringLiteral("101"), QStringLiteral("100"));
        Tecla(f, Qt::Key_F12);
    });
    EXPECT_EQ(Conta(QStringLiteral("PRETERC"), QStringLiteral("1 = 1")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select HISTORICO from PRETERC")).toString(),
              QStringLiteral("Ref.PDV 1234 do dia 25/01/2011 Ch 000000101"));
    // A cheque already lodged is refused.
    Executa(QStringLiteral("update PRETERC set LANCADO = 'S'"));
    m_msgs.registros.clear();
    int cheques = -1;
    Fecha([&](TFPDVEnc* f) {
        Cheque(f, QStringLiteral("101"), QStringLiteral("100"));
        // QtdeCheques counts the cheques held in the form's state.
        cheques = f->Estado().QtdeCheques();
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não é possível utilizar este cheque, pois o mesmo já está baixado.")});
    EXPECT_EQ(cheques, 0);
}

// On a sale of 1000, 101 cheques of 1 are tried. One hundred are kept and the 101st is refused
// with a message.
TEST_F(EncerramentoPdv, CentesimoPrimeiroChequeRecusado)
{
    int cheques = -1;
    Fecha(
        [&](TFPDVEnc* f) {
            for (int i = 1; i <= 101; ++i)
                Cheque(f, QString::number(i), QStringLiteral("1"));
            cheques = f->Estado().QtdeCheques();
        },
        1000);
    EXPECT_EQ(cheques, 100);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não é possível informar mais do que 100 cheques neste encerramento.")});
}

// With SENHACANCELAENCERRAMENTO, F2 clears the payment and Escape asks for the release password. A
// wrong password keeps the form open with a message; the right one closes it without writing.
TEST_F(EncerramentoPdv, LimparESairComSenha)
{
    Executa(QStringLiteral("update PARAPDV set SENHACANCELAENCERRAMENTO = 'S'"));
    // PARACAD keeps only the hash that FGeraHashSenha makes of the password.
    Executa(QStringLiteral("update PARACAD set SENHALIB = :P1"), {FGeraHashSenha(QStringLiteral("SEGREDO"), 1000)});
    QString pagoAposF2;
    bool abertaAposErro = false, fechadaAposSenha = false;
    // Handed out in order: the wrong password first, then the right one.
    m_senhasLib = {QStringLiteral("ERRADA"), QStringLiteral("SEGREDO")};
    Fecha([&](TFPDVEnc* f) {
        Digita(f->Entrada, QStringLiteral("50"));
        Tecla(f, Qt::Key_F2);
        pagoAposF2 = f->ValorPago->text();
        Tecla(f, Qt::Key_Escape);
        abertaAposErro = f->isVisible();
        Tecla(f, Qt::Key_Escape);
        fechadaAposSenha = !f->isVisible();
    });
    // F2 took the 50 typed off the payment.
    EXPECT_EQ(pagoAposF2, QStringLiteral("0,00"));
    EXPECT_TRUE(abertaAposErro);
    EXPECT_TRUE(fechadaAposSenha);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Senha inválida.")});
    EXPECT_EQ(m_tela.Gravacoes, 0);
}

// The customer has a document that fell due before the movement date. Rule 0 accepts silently, 1
// warns and accepts, and 2 refuses and leaves the receivables page.
TEST_F(EncerramentoPdv, ClienteEmAtrasoNoReceber)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('004', '3 X', 3)"));
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, SALDODOCTO, "
                           "SITUACAO, DT_VENCIMENTO) values ('01', 'DP', '999-A', '00000042', 10, 10, '1', '2011-01-10')"));
    struct Caso {
        const char* regra;
        const char* mensagem;
        bool aceito;
    };
    const Caso casos[] = {
        {"0", nullptr, true},
        {"1", "Atenção: cliente possui documentos e/ou cheques em atraso.", true},
        {"2", "Não é possível gerar contas a receber para este cliente,\rpois o mesmo possui documentos e/ou cheques em atraso.",
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        Executa(QStringLiteral("update PARAFAT set CLIENTEATRASOPDV = :P1"), {QString::fromLatin1(c.regra)});
        m_msgs.registros.clear();
        double receber = -1;
        QWidget* pagina = nullptr;
        Fecha(
            [&](TFPDVEnc* f) {
                Tecla(f, Qt::Key_F9);
                Digita(f->CodCliente, QStringLiteral("42"));
                pagina = f->PageEnc->currentWidget();
                if (pagina == f->TabReceber) {
                    Digita(f->CodPrazo, QStringLiteral("4"));
                    QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
                }
                receber = f->Estado().VlrReceber;
                // Keeps the page only if it was the receivables page; otherwise it becomes null,
                // so the check below only asks whether the page was kept.
                pagina = pagina == f->TabReceber ? f->TabReceber : nullptr;
            },
            100, QStringLiteral("00000042"));
        if (c.mensagem)
            ASSERT_FALSE(m_msgs.Textos().isEmpty());
        if (c.mensagem)
            EXPECT_EQ(m_msgs.Textos().first(), QString::fromUtf8(c.mensagem));
        else
            EXPECT_TRUE(m_msgs.Textos().isEmpty());
        // An accepted customer has the whole 100 to receive; a refused one has nothing.
        EXPECT_EQ(qRound64(receber * 100), c.aceito ? 10000 : 0);
        EXPECT_EQ(pagina != nullptr, c.aceito);
    }
}

// The term checks, in order: an unknown code, a cash-only sale type, a sale type whose list lacks
// the term, and a term absent from the customer's list. Each refusal empties the field. Term 045
// is in both lists and is kept.
TEST_F(EncerramentoPdv, PrazoRecusadoNoReceber)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('030', '30 DIAS', 0, 30)"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('045', '45 DIAS', 0, 45)"));
    Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, VENDAAVISTA) values ('0001', 'A VISTA', 'S')"));
    Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, VENDAAVISTA) values ('0002', 'LISTA', 'N')"));
    Executa(QStringLiteral("insert into PRAZOSTIPOVENDA (CODTVENDA, CODPRAZO) values ('0002', '045')"));
    // The terms released for the customer, in a slash-separated list.
    Executa(QStringLiteral("update CLIENTE set PRAZOPGTOLIBERADO = '045/060' where CODCLIENTE = '00000042'"));
    struct Caso {
        const char* tipoVenda;
        const char* prazo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"", "99", "Codigo do prazo não cadastrado."},
        {"0001", "30", "O tipo de venda usado só permite vendas à vista."},
        {"0002", "30", "O tipo de venda usado não permite este prazo de pagamento."},
        {"", "30", "O Prazo informado não consta no cadastro deste cliente."},
        {"0002", "45", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.prazo);
        m_msgs.registros.clear();
        QString prazo;
        // The sale type goes to the closing through the data Fecha builds.
        m_dadosTipoVenda = QString::fromLatin1(c.tipoVenda);
        Fecha(
            [&](TFPDVEnc* f) {
                Tecla(f, Qt::Key_F9);
                Digita(f->CodPrazo, QString::fromLatin1(c.prazo));
                prazo = f->CodPrazo->text();
            },
            100, QStringLiteral("00000042"));
        if (c.mensagem) {
            EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_TRUE(prazo.isEmpty());
        } else {
            EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
            // Typing 45 leaves 045 in the field, padded to three digits.
            EXPECT_EQ(prazo, QStringLiteral("045"));
        }
    }
}

// A cash-only sale type refuses a cheque dated 30 days ahead when F12 is pressed. It shows a
// message and writes no order.
TEST_F(EncerramentoPdv, TipoDeVendaAVistaRecusaChequeAPrazo)
{
    Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, VENDAAVISTA) values ('0001', 'A VISTA', 'S')"));
    m_dadosTipoVenda = QStringLiteral("0001");
    Fecha([&](TFPDVEnc* f) {
        Cheque(f, QStringLiteral("101"), QStringLiteral("100"), QStringLiteral("24/02/2011"));
        Tecla(f, Qt::Key_F12);
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O tipo de venda usado só permite vendas à vista!")});
    EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 0);
}

// VLRMAXIMOPDV of 50 is below the 100 to receive, so release "10" is asked once. The order is
// written only when the release is granted.
TEST_F(EncerramentoPdv, LimiteDaVendaAPrazoPedeLiberacao)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('004', '3 X', 3)"));
    Executa(QStringLiteral("update PARAFAT set VLRMAXIMOPDV = 50"));
    for (const bool liberada : {false, true}) {
        SCOPED_TRACE(liberada);
        QStringList pedidas;
        // Replaces the global release handler with one that records the kind asked and answers the
        // case's flag. The previous handler is kept and put back after the closing.
        auto anterior = DefineLiberacaoSenha([&](const QString& tipo) {
            pedidas << tipo;
            return liberada;
        });
        Fecha(
            [&](TFPDVEnc* f) {
                Tecla(f, Qt::Key_F9);
                Digita(f->CodPrazo, QStringLiteral("004"));
                QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
                Tecla(f, Qt::Key_F12);
            },
            100, QStringLiteral("00000042"));
        DefineLiberacaoSenha(anterior);
        EXPECT_EQ(pedidas, QStringList{QStringLiteral("10")});
        EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), liberada ? 1 : 0);
    }
}

TEST_F(EncerramentoPdv, RefaturamentoSoDepoisDeCanceladoOFaturamentoAnterior)
{
    for (const bool cancelado : {false, true}) {
        SCOPED_TRACE(cancelado);
        QStringList pedidos;
        // Replaces the global cancel handler with one that records its arguments and answers the
        // case's flag. The previous handler is put back afterwards.
        auto anterior = DefineCancelaFaturamentoPdv([&](const QString& e, const QString& t, const QString& p) {
            pedidos << e + t + p;
            return cancelado;
        });
        m_refaturamento = true;
        Fecha([&](TFPDVEnc* f) {
            Digita(f->Entrada, QStringLiteral("100"));
            Tecla(f, Qt::Key_F12);
        });
        DefineCancelaFaturamentoPdv(anterior);
        // Company 01, order type 55 and order code 00001234, concatenated.
        EXPECT_EQ(pedidos, QStringList{QStringLiteral("015500001234")});
        EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), cancelado ? 1 : 0);
    }
}

// Two units of 000123 at a cost of 40 make 80 of cost against the 100 sold, a profit of 20,00. The
// delivery date defaults to the movement date, and a date before it or an invalid hour is refused.
TEST_F(EncerramentoPdv, LucroEntregaERentabilidade)
{
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO) values ('01', '000123', "
                           "'0000', 10, 40)"));
    Executa(QStringLiteral("update PARAFAT set EXIBIRLUCROPDV = 3"));
    Executa(QStringLiteral("delete from PARARENTABILIDADE"));
    Executa(QStringLiteral("insert into PARARENTABILIDADE (ATIVARENTABILIDADE) values ('S')"));
    // The items the closing uses for profit: product and quantity.
    m_itens = {qMakePair(QStringLiteral("000123"), 2.0)};
    struct Caso {
        const char* data;
        const char* hora;
        const char* dataFinal;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"", "", "25/01/2011", nullptr},
        {"20/01/2011", "", "", "Data de entrega não pode ser menor que a data de movimento!"},
        {"30/01/2011", "25:99", "30/01/2011", "Hora inválida!"},
        {"30/01/2011", "10:30", "30/01/2011", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data);
        m_msgs.registros.clear();
        QString lucro, data, hora;
        bool rentVisivel = false;
        Fecha([&](TFPDVEnc* f) {
            lucro = f->Lucro->text();
            rentVisivel = f->btRentEncPdv->isVisible();
            Digita(f->DataEntrega, QString::fromLatin1(c.data));
            // The date refusal comes as the date field is left, so that case stops here.
            if (c.mensagem && QString::fromUtf8(c.mensagem).startsWith(QLatin1String("Data")))
                return;
            f->HoraEntrega->setFocus();
            f->HoraEntrega->setCursorPosition(0);
            // The colon is dropped before typing, and the expected field text for a valid hour has
            // it again.
            QTest::keyClicks(f->HoraEntrega, QString::fromLatin1(c.hora).remove(QLatin1Char(':')));
            QTest::keyClick(f->HoraEntrega, Qt::Key_Return);
            data = f->DataEntrega->text();
            hora = f->HoraEntrega->text();
        });
        EXPECT_EQ(lucro, QStringLiteral("20,00"));
        EXPECT_TRUE(rentVisivel);
        if (c.mensagem) {
            EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        } else {
            EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(data, QString::fromLatin1(c.dataFinal));
            if (*c.hora)
                EXPECT_EQ(hora, QString::fromLatin1(c.hora));
            else
                EXPECT_TRUE(QTime::fromString(hora, QStringLiteral("HH:mm")).isValid()) << hora.toStdString();
        }
    }
    // The profitability button needs a payment first.
    m_msgs.registros.clear();
    // With nothing paid yet, the profitability button only shows its message.
    Fecha([&](TFPDVEnc* f) { QTest::mouseClick(f->btRentEncPdv, Qt::LeftButton); });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não é possível calcular a rentabilidade.\rFavor informar as formas de "
                                                          "pagto.")});
}

// With no term typed, OK on the receivables page opens the instalment dialog. Three instalments of
// 100 become monthly documents A, B and C, and ENCEFAT keeps no term.
TEST_F(EncerramentoPdv, ParcelasDigitadasViramDocumentos)
{
    QString valores;
    m_acaoParcelas = [&](TFPreencheParcelas* p) {
        Digita(p->QuantParc, QStringLiteral("3"));
        QStringList v;
        // Four rows are read; the fourth is unused and shows an empty date with 0,00.
        for (int i = 0; i < 4; ++i)
            v << p->VencParc[i]->text() + QLatin1Char('=') + p->VlrParc[i]->text();
        valores = v.join(QLatin1Char(';'));
        QTest::mouseClick(p->BtOk, Qt::LeftButton);
    };
    Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F9);
            QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            Tecla(f, Qt::Key_F12);
        },
        100, QStringLiteral("00000042"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // 100 in three is 33,33, 33,33 and 33,34, due one, two and three months after the sale.
    EXPECT_EQ(valores, QStringLiteral("25/02/2011=33,33;25/03/2011=33,33;25/04/2011=33,34;//=0,00"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODDOCTO || ':' || cast(VALORDOCTO * 100 as integer) || ':' || "
                                   "extract(month from DT_VENCIMENTO), ',') from (select * from DOCUREC order by CODDOCTO)"))
                  .toString(),
              QStringLiteral("5500001234-A:3333:2,5500001234-B:3333:3,5500001234-C:3334:4"));
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(CODPRAZO, '') from ENCEFAT")).toString(), QString());
}

TEST_F(EncerramentoPdv, ParcelasCanceladasNaoConfirmamOReceber)
{
    // Escape in the instalment dialog cancels it.
    m_acaoParcelas = [&](TFPreencheParcelas* p) { QTest::keyClick(p->QuantParc, Qt::Key_Escape); };
    double receber = -1;
    Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F9);
            QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            receber = f->Estado().VlrReceber;
        },
        100, QStringLiteral("00000042"));
    // The cancelled dialog leaves nothing to receive and shows no message.
    EXPECT_EQ(receber, 0);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

// The minimum instalment is 50, with a down payment of 30 and one instalment of 70. With
// LIQUIDARDOCAVISTAREC "2", the down payment goes to the cash. With "S", it becomes an instalment
// of 30 due on the sale date, which is refused, and nothing is written.
TEST_F(EncerramentoPdv, ParcelaMinima)
{
    // Every row is updated and company 01 is upserted, so the minimum holds whatever rows exist.
    Executa(QStringLiteral("update PARAMPDV set VALORMINIMOPARCELA = 50"));
    Executa(QStringLiteral("update or insert into PARAMPDV (CODEMPRESA, VALORMINIMOPARCELA) values ('01', 50) matching "
                           "(CODEMPRESA)"));
    m_acaoParcelas = [&](TFPreencheParcelas* p) {
        Digita(p->Entrada, QStringLiteral("30"));
        Digita(p->QuantParc, QStringLiteral("1"));
        QTest::mouseClick(p->BtOk, Qt::LeftButton);
    };
    struct Caso {
        const char* liquidar;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"2", nullptr}, Caso{"S", "O sistema está configurado para não aceitar parcelas com valor "
                                                        "inferior a 50,00.\rParcela encontrada com valor inferior:\r- "
                                                        "Vencimento : 25/01/2011;\r- Valor : 30,00;"}}) {
        SCOPED_TRACE(c.liquidar);
        Executa(QStringLiteral("update PARACAD set LIQUIDARDOCAVISTAREC = :P1"), {QString::fromLatin1(c.liquidar)});
        m_msgs.registros.clear();
        Fecha(
            [&](TFPDVEnc* f) {
                Tecla(f, Qt::Key_F9);
                QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
                Tecla(f, Qt::Key_F12);
            },
            100, QStringLiteral("00000042"));
        QStringList avisos = m_msgs.Textos();
        // Warnings that begin with this text are dropped, so only the refusal is compared.
        avisos.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("Atenção: O sistema está configurado")); });
        if (c.mensagem) {
            EXPECT_EQ(avisos, QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 0);
        } else {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('|')).toStdString();
            // The down payment goes to the cash, the instalment to the receivables.
            EXPECT_EQ(Centavos(QStringLiteral("select sum(VALORDOCTO) from DOCUREC")), 7000);
            EXPECT_EQ(Valor(QStringLiteral("select DC || cast(VALORMOV as integer) || ' ' || HISTORICO from MOVIMEN")).toString(),
                      QStringLiteral("C30 Ref. a parte a vista do PDV 1234 25/01/2011"));
            for (const char* t : {"PEDIDOC", "PEDIDOI", "MVGERAL", "ENCEFAT", "MOVIMEN", "DOCUREC", "MOVIREC"})
                Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        }
    }
}

// Agreement code 1 shows the administrator's name. Its member and holder are stored in
// CONVENCEFAT. The 100 is paid, and a receivable for the administrator's customer is created.
TEST_F(EncerramentoPdv, ConvenioGeraLinhaEDocumentosDaAdministradora)
{
    Executa(QStringLiteral("insert into CARTCON (CODIGO, NOME, CODCLIENTE, DIAVENCIMENTO) values ('0001', 'CONVENIO X', "
                           "'00000042', 10)"));
    Fecha([&](TFPDVEnc* f) {
        Tecla(f, Qt::Key_F6);
        // F6 must open the agreement page.
        ASSERT_EQ(f->PageEnc->currentWidget(), f->TabConvenio);
        Digita(f->Codigo, QStringLiteral("1"));
        EXPECT_EQ(f->MostraConvenio->text(), QStringLiteral("CONVENIO X"));
        Digita(f->Matricula, QStringLiteral("777"));
        Digita(f->Conveniado, QStringLiteral("JOAO"));
        QTest::mouseClick(f->BtOkConv, Qt::LeftButton);
        EXPECT_EQ(f->ValorPago->text(), QStringLiteral("100,00"));
        Tecla(f, Qt::Key_F12);
    });
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CONVENIO || '/' || MATRICULA || '/' || CONVENIADO || '/' || cast(VALOR as integer) "
                                   "from CONVENCEFAT where CODEMPRESA = '01' and TIPOPEDIDO = '55' and CODPEDIDO = '00001234'"))
                  .toString(),
              QStringLiteral("0001/777/JOAO/100"));
    EXPECT_EQ(Centavos(QStringLiteral("select VLRCONVENIO from ENCEFAT")), 10000);
    EXPECT_EQ(Valor(QStringLiteral("select CONVENIO from ENCEFAT")).toString().trimmed(), QStringLiteral("0001"));
    EXPECT_EQ(Centavos(QStringLiteral("select sum(VALORDOCTO) from DOCUREC where CODCLIENTE = '00000042'")), 10000);
    // The document code begins with the order code followed by 01.
    EXPECT_TRUE(Valor(QStringLiteral("select first 1 CODDOCTO from DOCUREC")).toString().startsWith(QStringLiteral("0000123401")));
}

// The same member number twice. Answering Yes adds 20 to the first line, making 50; answering No
// keeps only the first 30. Either way one line remains. An administrator with no due day,
// compensation days or term is refused when its code is typed.
TEST_F(EncerramentoPdv, MatriculaRepetidaNoConvenio)
{
    Executa(QStringLiteral("insert into CARTCON (CODIGO, NOME, CODCLIENTE, DIAVENCIMENTO) values ('0001', 'CONVENIO X', "
                           "'00000042', 10)"));
    Executa(QStringLiteral("insert into CARTCON (CODIGO, NOME, CODCLIENTE) values ('0002', 'SEM VENCIMENTO', '00000042')"));
    struct Caso {
        bool soma;
        int linhas;
        double primeira, convenio;
    };
    for (const Caso& c : {Caso{true, 1, 50, 50}, Caso{false, 1, 30, 30}}) {
        SCOPED_TRACE(c.soma);
        m_msgs.registros.clear();
        m_msgs.respostas = {c.soma};
        int linhas = 0;
        double primeira = 0, convenio = 0;
        Fecha([&](TFPDVEnc* f) {
            for (const char* valor : {"30", "20"}) {
                Tecla(f, Qt::Key_F6);
                Digita(f->Codigo, QStringLiteral("1"));
                Digita(f->Matricula, QStringLiteral("777"));
                Digita(f->ValorConv, QString::fromLatin1(valor), false);
                QTest::mouseClick(f->BtOkConv, Qt::LeftButton);
                // When OK leaves the form off the main page, Escape brings it back before the next
                // round.
                if (f->PageEnc->currentWidget() != f->TabEncerra)
                    Tecla(f, Qt::Key_Escape);
            }
            // Counts the filled agreement lines, up to 100 slots.
            while (linhas < 100 && !f->Estado().ArrayConv[linhas].Vazio())
                ++linhas;
            primeira = f->Estado().ArrayConv[0].Valor;
            convenio = f->Estado().VlrConvenio;
        });
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(qRound64(primeira * 100), qRound64(c.primeira * 100));
        EXPECT_EQ(qRound64(convenio * 100), qRound64(c.convenio * 100));
    }
    // An administrator with no way to give due dates is refused.
    m_msgs.registros.clear();
    Fecha([&](TFPDVEnc* f) {
        Tecla(f, Qt::Key_F6);
        Digita(f->Codigo, QStringLiteral("2"));
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Este cartão não tem dia de vencimento, dias de compensação e nem "
                                                          "código de prazo cadastrado!\rFavor colocar o dia de vencimento ou "
                                                          "dias de compensação ou prazo no cadastro de convênios, ou escolher "
                                                          "outro cartão.")});
}

// The customer may pay only with form "RC", so cash shows a message and release "11" is asked. The
// order is written only when the release is granted.
TEST_F(EncerramentoPdv, FormaDePagamentoNaoLiberadaPedeLiberacao)
{
    Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA, TIPOPAGTO) values ('RC', 'RECEBER', 5)"));
    Executa(QStringLiteral("update CLIENTE set FORMAPGTOLIBERADO = 'RC' where CODCLIENTE = '00000042'"));
    for (const bool liberada : {false, true}) {
        SCOPED_TRACE(liberada);
        m_msgs.registros.clear();
        QStringList pedidas;
        auto anterior = DefineLiberacaoSenha([&](const QString& tipo) {
            pedidas << tipo;
            return liberada;
        });
        Fecha(
            [&](TFPDVEnc* f) {
                Digita(f->Entrada, QStringLiteral("100"));
                Tecla(f, Qt::Key_F12);
            },
            100, QStringLiteral("00000042"));
        DefineLiberacaoSenha(anterior);
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O cliente não tem autorização para pagar com Dinheiro.")});
        EXPECT_EQ(pedidas, QStringList{QStringLiteral("11")});
        EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), liberada ? 1 : 0);
    }
}

// With USARCREDITO, two credits of 30 and 50 are offered, and accepting them brings the 100 down
// to 20, paid in cash. Each credit gets a movement row against the order. VALORAPROVEITADO and the
// order's DESCCREDITO reach 80.
TEST_F(EncerramentoPdv, CreditoDoClienteUsadoNaVenda)
{
    Executa(QStringLiteral("update PARAFAT set USARCREDITO = 'S'"));
    for (const char* doc : {"00000001:30", "00000002:50"}) {
        const QStringList p = QString::fromLatin1(doc).split(QLatin1Char(':'));
        Executa(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                               "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORMOVIMENTO, VALORAPROVEITADO) values ('01', '55', :P1, "
                               "'00000042', 'C', '0', '00000000', :P2, 0)"),
                {p[0], p[1].toDouble()});
    }
    QString aPagar;
    // The single Yes answers the question about using the credit now.
    m_msgs.respostas = {true};
    Fecha(
        [&](TFPDVEnc* f) {
            aPagar = f->TotalVenda->text();
            Digita(f->Entrada, QStringLiteral("20"));
            Tecla(f, Qt::Key_F12);
        },
        100, QStringLiteral("00000042"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O Cliente 00000042 tem um crédito de 80,00\rDeseja utilizá-lo agora?")});
    EXPECT_EQ(aPagar, QStringLiteral("20,00"));
    EXPECT_EQ(Valor(QStringLiteral("select list(DOCUMENTO || '=' || cast(VALORMOVIMENTO as integer), ',') from (select * from "
                                   "CREDITOS where TIPOREGISTRO = 'M' and DOCUMENTOBAIXA = '00001234' order by DOCUMENTO)"))
                  .toString(),
              QStringLiteral("00000001=30,00000002=50"));
    EXPECT_EQ(Centavos(QStringLiteral("select sum(VALORAPROVEITADO) from CREDITOS where TIPOREGISTRO = 'C'")), 8000);
    EXPECT_EQ(Centavos(QStringLiteral("select DESCCREDITO from PEDIDOC")), 8000);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRDINHEIRO from ENCEFAT")), 2000);
}

// With GERACREDCHQ "S", a cheque of 150 on a sale of 100 labels the change as credit. The 50
// becomes a customer credit tied to the order instead of a cash debit.
TEST_F(EncerramentoPdv, TrocoDoChequeViraCreditoDoCliente)
{
    Executa(QStringLiteral("update PARAFAT set GERACREDCHQ = 'S'"));
    Fecha(
        [&](TFPDVEnc* f) {
            Cheque(f, QStringLiteral("101"), QStringLiteral("150"));
            EXPECT_EQ(f->LabelTroco->text(), QStringLiteral("Crédito"));
            Tecla(f, Qt::Key_F12);
        },
        100, QStringLiteral("00000042"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Foi gerado um crédito de 50,00 para o cliente 00000042.")});
    EXPECT_EQ(Valor(QStringLiteral("select TIPODOCUMENTO || DOCUMENTO || TIPOREGISTRO || TIPODOCUMENTOBAIXA || DOCUMENTOBAIXA "
                                   "|| cast(VALORMOVIMENTO as integer) from CREDITOS"))
                  .toString(),
              QStringLiteral("5500001234C00000000050"));
    // No debit entry, so the change is not paid out of the cash.
    EXPECT_EQ(Conta(QStringLiteral("MOVIMEN"), QStringLiteral("DC = 'D'")), 0);
}

// Runs FInfSenha for release "11" in five ways. They are the stored password typed in lower case,
// a wrong one, a remote request approved by marking its row, the authority dialog with three
// tries, and an OK with nothing to approve.
TEST_F(EncerramentoPdv, SenhaDeLiberacaoESolicitacaoRemota)
{
    Executa(QStringLiteral("update PARACAD set SENHALIB = :P1"), {FGeraHashSenha(QStringLiteral("SEGREDO"), 1000)});
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, SENHA, GERENTE, LIBERATROCA) values ('ANA', :P1, 'N', 'N')"),
            {FGeraHashSenha(QStringLiteral("ANA123"), 1000)});
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, SENHA, GERENTE, LIBERATROCA) values ('GERENTE', :P1, 'S', 'N')"),
            {FGeraHashSenha(QStringLiteral("CHEFE"), 1000)});
    struct Caso {
        const char* nome;
        std::function<void(TFInfSenha*)> acao;
        bool liberada;
        QStringList mensagens;
    };
    // Types a password and presses Enter in the password dialog.
    auto digita = [](TFInfSenha* d, const QString& senha) {
        d->Senha->setFocus();
        QTest::keyClicks(d->Senha, senha);
        QTest::keyClick(d->Senha, Qt::Key_Return);
    };
    const Caso casos[] = {
        {"senha certa", [&](TFInfSenha* d) { digita(d, QStringLiteral("segredo")); }, true, {}},
        {"senha errada", [&](TFInfSenha* d) { digita(d, QStringLiteral("OUTRA")); }, false, {QStringLiteral("Senha inválida")}},
        {"pedido aprovado",
         [&](TFInfSenha* d) {
             QTest::mouseClick(d->BtLiberacao, Qt::LeftButton);
             EXPECT_EQ(d->LbSenha->text(), QStringLiteral("Código de liberação : 00000001\nInforme ao gerente"));
             QTest::mouseClick(d->BtLiberacao, Qt::LeftButton);
             // The approving program marks the request.
             Executa(QStringLiteral("update LIBERAPEDIDO set STATUS = 'A'"));
             QTest::mouseClick(d->BtOk, Qt::LeftButton);
         },
         true,
         {QStringLiteral("Já foi solicitado uma senha de liberação"), QStringLiteral("Operação liberada.")}},
        {"gerente pela senha alçada",
         [&](TFInfSenha* d) {
             EXPECT_TRUE(d->BtSenhaAlcada->isVisible());
             QTest::mouseClick(d->BtSenhaAlcada, Qt::LeftButton);
         },
         true,
         {QStringLiteral("Senha inválida!"), QStringLiteral("O usuário não é um gerente nem possui acesso de liberação de trocas!")}},
        {"pedido de outra vez não libera",
         [&](TFInfSenha* d) { QTest::mouseClick(d->BtOk, Qt::LeftButton); },
         false,
         {QStringLiteral("Senha inválida")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        int alcadas = 0;
        // Replaces the fixture's hook so this test drives the password dialog and the authority
        // dialog itself.
        m_msgs.aoAbrirDialogo = [&c, &alcadas](QDialog* d) {
            if (auto* s = qobject_cast<TFInfSenha*>(d)) {
                c.acao(s);
            } else if (auto* a = qobject_cast<TFSenhaAlcada*>(d)) {
                // A wrong password, a user without authority, then a manager.
                const char* tentativas[][2] = {{"ANA", "ERRADA"}, {"ANA", "ANA123"}, {"GERENTE", "CHEFE"}};
                for (const auto& t : tentativas) {
                    a->EdUsuario->setText(QString::fromLatin1(t[0]));
                    a->EdSenha->setText(QString::fromLatin1(t[1]));
                    QTest::mouseClick(a->BtOk, Qt::LeftButton);
                    if (!a->isVisible())
                        break;
                }
                ++alcadas;
            }
        };
        EXPECT_EQ(FInfSenha(QStringLiteral("11")), c.liberada);
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
    }
    // The one request row: release code 00000001, order type 55, company 01 and kind 11.
    EXPECT_EQ(Valor(QStringLiteral("select CODLIBERACAO || TIPOPEDIDO || CODEMPRESA || CODSENHA from LIBERAPEDIDO")).toString(),
              QStringLiteral("00000001550111"));
    // Without a stored password nothing is released, not even an empty one.
    Executa(QStringLiteral("update PARACAD set SENHALIB = null"));
    m_msgs.registros.clear();
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        if (auto* s = qobject_cast<TFInfSenha*>(d))
            digita(s, QString());
    };
    // With no stored password, an empty password does not release.
    EXPECT_FALSE(FInfSenha(QStringLiteral("10")));
}

// A transaction already open at F12 brings a warning, and the writer is not called. The open
// transaction is neither committed nor rolled back, so the test rolls it back itself.
TEST_F(EncerramentoPdv, TransacaoJaAbertaNaoGrava)
{
    Fecha([&](TFPDVEnc* f) {
        Digita(f->Entrada, QStringLiteral("100"));
        RoDuduriv->StartTransaction();
        Tecla(f, Qt::Key_F12);
        // The transaction found open is neither committed nor rolled back.
        EXPECT_TRUE(RoDuduriv->InTransaction());
        RoDuduriv->Rollback();
        // After the refusal, F12 is enabled again.
        EXPECT_TRUE(f->BtOkEncerra->isEnabled());
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Atenção: Há uma transação em aberto, o que indica uma possível falha "
                                                          "no controle de transação do sistema.\rO faturamento prosseguirá, mas "
                                                          "o suporte deve ser avisado deste problema.")});
    EXPECT_EQ(m_tela.Gravacoes, 0);
}

// With integration on and IMPPDVNAOFISCAL "S", the closing writes insert rows into MVINTEG for
// ENCEFAT, MOVIMEN, PEDIDOC and PEDIDOI, with their keys.
TEST_F(EncerramentoPdv, LinhasDeIntegracaoDaVenda)
{
    LoginContext().UsarInteg = true;
    Executa(QStringLiteral("delete from PARAINT"));
    Executa(QStringLiteral("insert into PARAINT (IMPPDVNAOFISCAL) values ('S')"));
    Fecha([&](TFPDVEnc* f) {
        Digita(f->Entrada, QStringLiteral("100"));
        Tecla(f, Qt::Key_F12);
    });
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The MOVIMEN key is its NUMORD, read back because it is generated.
    EXPECT_EQ(Valor(QStringLiteral("select list(TABELA || ':' || ACAO || ':' || CHAVE, '|') from (select * from MVINTEG order by "
                                   "TABELA)"))
                  .toString(),
              QStringLiteral("ENCEFAT:I:01;55;00001234|MOVIMEN:I:") + Valor(QStringLiteral("select NUMORD from MOVIMEN")).toString() +
                  QStringLiteral("|PEDIDOC:I:01;55;00001234;00000000|PEDIDOI:I:01;55;00001234;00000000;000123;0000"));
}

// A limit of 100 with 400 to receive under checking "S" shows the authority button. A manager's
// password through it lets the whole 400 stay to receive.
TEST_F(EncerramentoPdv, GerenteDispensaOLimiteDeCredito)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('004', '3 X', 3)"));
    Executa(QStringLiteral("update CLIENTE set LIMITECREDITO = 100 where CODCLIENTE = '00000042'"));
    Executa(QStringLiteral("update PARAFAT set CHECALIMITECLIENTE = 'S'"));
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, SENHA, GERENTE, LIBERATROCA) values ('GERENTE', :P1, 'S', 'N')"),
            {FGeraHashSenha(QStringLiteral("CHEFE"), 1000)});
    double receber = -1;
    m_acaoAlcada = [](TFSenhaAlcada* a) {
        a->EdUsuario->setText(QStringLiteral("GERENTE"));
        a->EdSenha->setText(QStringLiteral("CHEFE"));
        QTest::mouseClick(a->BtOk, Qt::LeftButton);
    };
    Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F9);
            Digita(f->CodPrazo, QStringLiteral("004"));
            QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            // The authority button appears once the limit is exceeded.
            ASSERT_TRUE(f->BtSenhaAlcada->isVisible());
            QTest::mouseClick(f->BtSenhaAlcada, Qt::LeftButton);
            receber = f->Estado().VlrReceber;
        },
        400, QStringLiteral("00000042"));
    EXPECT_EQ(qRound64(receber * 100), 40000);
}

// A cheque of 150 dated ahead exceeds a limit of 100. Under "P" the cheque is refused. Under "S"
// the release password is asked, and after a wrong try the right one accepts the cheque.
TEST_F(EncerramentoPdv, LimiteDeCreditoDoChequeAPrazo)
{
    Executa(QStringLiteral("update CLIENTE set LIMITECREDITO = 100 where CODCLIENTE = '00000042'"));
    Executa(QStringLiteral("update PARACAD set SENHALIB = :P1"), {FGeraHashSenha(QStringLiteral("SEGREDO"), 1000)});
    struct Caso {
        const char* checa;
        QStringList senhas;
        int cheques;
        const char* fimMensagem;
    };
    const Caso casos[] = {
        {"P", {}, 0, "O sistema não irá gerar este cheque."},
        {"S", {QStringLiteral("ERRADA"), QStringLiteral("SEGREDO")}, 1,
         "Informe a senha de liberação ou utilize a forma de pagamento à vista."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.checa);
        Executa(QStringLiteral("update PARAFAT set CHECALIMITECLIENTECHEQUE = :P1"), {QString::fromLatin1(c.checa)});
        m_msgs.registros.clear();
        // The passwords handed to the release dialog, in order.
        m_senhasLib = c.senhas;
        int cheques = -1;
        Fecha(
            [&](TFPDVEnc* f) {
                Cheque(f, QStringLiteral("101"), QStringLiteral("150"), QStringLiteral("24/02/2011"));
                cheques = f->Estado().QtdeCheques();
            },
            400, QStringLiteral("00000042"));
        ASSERT_FALSE(m_msgs.Textos().isEmpty());
        // The customer has no open documents in this test, so the whole limit of 100 is available.
        EXPECT_TRUE(m_msgs.Textos().first().startsWith(QStringLiteral("O valor deste cheque ultrapassou o limite de crédito do "
                                                                      "cliente \"00000042 - MARIA\".\rSeu limite total é de R$ "
                                                                      "100.00\rSeu limite disponivel é de R$ 100.00\r")))
            << m_msgs.Textos().first().toStdString();
        EXPECT_TRUE(m_msgs.Textos().first().endsWith(QString::fromUtf8(c.fimMensagem)));
        EXPECT_EQ(cheques, c.cheques);
    }
}
