// "Finalizar Venda": the closing window driven as the cashier drives it
// (typing the cash, F8 cheques, F9 receivables, F12) over a stand-in sales
// screen that writes sale 1234 of 25/01/2011, and the rows the closing writes.
#include "CadastroTeste.h"
#include "ExemplosBase.h"

#include "core/EstoqueMvGeral.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/Senhas.h"
#include "core/db/Conexao.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "sales/closing/CapturaCheque.h"
#include "sales/closing/FPDVEnc.h"
#include "sales/closing/IncluiCheques.h"
#include "sales/closing/LeitorCheque.h"
#include "sales/pos/GravaVendaPdv.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/pos/InfSenha.h"
#include "sales/closing/IntegracaoContabilPdv.h"
#include "sales/closing/PreencheParcelas.h"
#include "sales/pos/SenhaAlcada.h"
#include "sales/pos/TrocaPdv.h"
#include "sales/closing/RegistroSalesClosing.h"
#include "sales/pos/RegistroSalesPos.h"
#include "sales/pos/VendaPdv.h"
#include "sales/pos/LimiteVendaPdv.h"
#include "sales/pos/ParametrosPdv.h"

#include <QComboBox>
#include <algorithm>
#include <cstdio>
#include <QAbstractItemView>
#include <QListWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QSet>
#include <QSettings>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// The sales screen as the closing sees it: its writer stores sale 1234 with
// one item of product 000123 and, unless told otherwise, its stock movement.
class TTelaVendaFalsa : public QObject, public ITelaVendaPdv
{
public:
    // Connection every query of the fake runs on. SetUp points it at RoDuduriv, and ConexaoVenda
    // hands the same connection to the closing, so the fake's inserts and the closing's writes go
    // through one connection.
    TConexao* Conexao = nullptr;
    // Customer written in the order rows. Fecha overwrites it for each opening, and
    // DefineClienteVenda replaces it when the closing hands a customer back.
    QString Cliente = QStringLiteral("00000000");
    // Total written to PEDIDOC. While PrecoItem is negative it is also the price of the single
    // item, so header and item agree by default.
    double Total = 100;
    // TotalDoPedidoContraOPago sets 100,09 or 100,11 here against a total of 100 to make the order
    // disagree with what was paid.
    double PrecoItem = -1; // price of the item written; the total when negative
    // Setting 0,5 while PEDIDOI records 1 is how the tests make the closing's stock check
    // (CHECAGRVESTPDV) refuse the sale.
    double QtdeMovimentada = 1; // quantity the stock movement records
    // Returned unchanged by FTaxaAumentoPrecoVenda. No test changes it from 0.
    double TaxaAumento = 0;
    // Counters of the closing's callbacks to the sales screen: writes, field clears, final button
    // enables and new-sale requests. Tests read them to prove whether the closing reached the
    // write and the reset of the screen, or stopped before.
    int Gravacoes = 0, Limpezas = 0, NovasVendas = 0, Habilitacoes = 0;

    // When set, the write first deletes the stored header of order 00001234, so the new insert of
    // the same key does not collide with it, as an alteration of a saved order needs.
    bool Alterando = false;
    // The sales screen's own writer, when a test gives one.
    std::function<QString()> Gravador;
    // As the sales screen does: its writer's stock check of the saved sale.
    void PConfereEstoquePedido(const QString& empresa, const QString& pedido) override
    {
        // Runs the real writer's stock check on the same connection, so with CHECAGRVESTPDV on the
        // closing compares what this fake wrote against the ledger.
        TGravaVendaPdv(Conexao).PConfereEstoquePedido(empresa, pedido);
    }
    // The count goes up before anything else, so a write that throws still shows in Gravacoes. The
    // first parameter is ignored.
    QString PGravaPedido(bool, int tipoEncerramento) override
    {
        ++Gravacoes;
        // A writer supplied by a test replaces the built-in rows entirely, and its return value
        // becomes the order code.
        if (Gravador)
            return Gravador();
        // An altered order is written again over the stored one.
        if (Alterando)
            Sql(QStringLiteral("delete from PEDIDOC where CODEMPRESA = '01' and TIPOPEDIDO = '55' and CODPEDIDO = "
                               "'00001234'"),
                {});
        // Parameters are bound by position: the n-th value fills the n-th placeholder, :P1 first.
        auto executa = [this](const QString& sql, const QVariantList& p) {
            TQueryBdeDbExpress q(Conexao);
            q.SQL().SetText(sql);
            for (int i = 0; i < p.size(); ++i)
                q.Params().Items(i).SetValue(p[i]);
            q.ExecSQL();
        };
        // All rows are dated 25/01/2011 at midnight, the movement date SetUp puts in the login
        // context.
        const QDateTime data(QDate(2011, 1, 25), QTime(0, 0));
        // Header of type 55 and code 00001234 with operation 001, salesperson 0007, invoiced S,
        // and the closing kind the closing passed in.
        executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                               "CODVENDEDOR, FATURADO, TOTALPEDIDO, TIPOENCERRAMENTO) values ('01', '55', '00001234', :P1, "
                               ":P2, '001', '0007', 'S', :P3, :P4)"),
                {Cliente, data, Total, tipoEncerramento});
        // One item of product 000123 with quantity 1.
        executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT) values ('01', '55', '00001234', 1, :P1, '000123', '0000', 1, :P2)"),
                {Cliente, PrecoItem < 0 ? Total : PrecoItem});
        // Stock movement of type 55 for agent kind C. Its quantity is QtdeMovimentada, not the
        // item's 1, so a test can make the two disagree.
        executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                               "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'C', :P1, '00001234', '000123', '0000', "
                               ":P2, '55', :P3)"),
                {Cliente, data, QtdeMovimentada});
        // The returned code keys everything the closing writes afterwards. The assertions use
        // 5500001234 and 00001234 for it.
        return QStringLiteral("00001234");
    }
    TConexao* ConexaoVenda() override { return Conexao; }
    // The exchange writer: pending while set; writes inside the closing's transaction.
    std::function<QString(TTelaVendaFalsa&)> Troca;
    // An exchange counts as pending only while a writer is installed.
    bool FTrocaPendente() override { return bool(Troca); }
    // The closing calls this only after FTrocaPendente said true, so Troca is set here.
    QString PGravaTroca() override { return Troca(*this); }
    // Same positional binding as the writer's helper. It is public so that test lambdas can write
    // through the fake's connection, inside whatever transaction it has open.
    void Sql(const QString& sql, const QVariantList& p)
    {
        TQueryBdeDbExpress q(Conexao);
        q.SQL().SetText(sql);
        for (int i = 0; i < p.size(); ++i)
            q.Params().Items(i).SetValue(p[i]);
        q.ExecSQL();
    }
    // The sales screen's exchange data, when the test lets the closing fill it.
    bool UsaDadosTroca = false;
    // Filled by the closing's exchange form while UsaDadosTroca is on. Tests read it afterwards
    // and reset it between cases.
    TDadosTroca DadosTroca;
    // Percentage the closing reports through DefineTrocaVenda; −1 shows it was never called.
    double PercTroca = -1;
    // Returning null tells the closing that the sales screen keeps no exchange data.
    TDadosTroca* DadosTrocaVenda() override { return UsaDadosTroca ? &DadosTroca : nullptr; }
    void DefineTrocaVenda(double perc) override { PercTroca = perc; }
    // NaN by default. Tests that check profitability set a real margin here, and the closing
    // compares it with the desired percentage.
    double Margem = std::numeric_limits<double>::quiet_NaN();
    // Copy of the last payments handed over, so a test can check what the closing sent for the
    // margin calculation.
    TPagamentosRentabilidadePdv Pagamentos;
    // Records the payments and answers with the margin the test chose.
    double FMargemRentabilidade(const TPagamentosRentabilidadePdv& p) override
    {
        Pagamentos = p;
        return Margem;
    }
    double FTaxaAumentoPrecoVenda() override { return TaxaAumento; }
    // The salesperson buying for himself, as the sales screen tells it.
    bool VendaAoVendedor = false;
    // While true the closing is told the salesperson is the customer. The tests then expect no
    // financial rows.
    bool FCPFVendIgualCli() override { return VendaAoVendedor; }
    // The receivables date the sales screen decides (invalid: it says none).
    QDate DataReceber;
    // The default invalid date is the fake's way of giving no receivables date. The closing then
    // uses the order date, 25/01/2011.
    QDate FDataReceber() const override { return DataReceber; }
    // The largest credit sale: the sales screen's own rule over the branch's parameters.
    bool FChecaLimiteValor(double valor) override
    {
        // Parameters are built and opened on every call, so an update of PARAFAT made by a test
        // just before F12 is seen without reopening anything.
        TParametrosPdv par(Conexao);
        par.Abre();
        return FChecaLimiteValorPdv(par, valor);
    }
    // The term's surcharge goes into the item prices.
    bool EncargoNoItem = false;
    // When true the term's surcharge is assumed to be inside the item prices. The quote tests then
    // expect no surcharge on the closing.
    bool FIncluiEncargoItemVenda() override { return EncargoNoItem; }
    // A no-op: the fake's prices never change.
    void PRecalculaPrecosVenda(bool) override {}
    // A successful closing is expected to clear the screen exactly once.
    void PCamposLimpa() override { ++Limpezas; }
    void PCamposEnabled() override {}
    // Counted but never asserted by the tests shown.
    void PFinalBotoesHab() override { ++Habilitacoes; }
    void PFinalBotoesDesab() override {}
    // A successful closing is expected to ask for a new sale once.
    void DefineNovaVendaAoAtivar() override { ++NovasVendas; }
    // The customer handed back by the closing: the order is then written for it.
    QString NomeCliente;
    // How many times the closing handed a customer back; 0 shows it never did.
    int ClientesDefinidos = 0;
    // Because PGravaPedido reads Cliente, the order written after this call carries the customer
    // handed back.
    void DefineClienteVenda(const QString& cod, const QString& nome) override
    {
        Cliente = cod;
        NomeCliente = nome;
        ++ClientesDefinidos;
    }
};

} // namespace

// Fixture for the closing window. It sets up a fake sales screen, one operation, one product, a
// cash period for 2011 and the parameters most tests rely on. Each test changes only what it
// exercises.
class EncerramentoPdv : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // This movement date drives due dates, history texts, and the checks that refuse earlier
        // dates.
        LoginContext().DataMovimento = QStringLiteral("25/01/2011");
        // Sample rows of CDOPERC are removed first so that operation 001 can be inserted with
        // these exact values.
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
        // Operation 001 is the one every order uses. GERAREC 'S' lets the closing make
        // receivables; AvisosDaPaginaDoReceber switches it off.
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTCXA, GERAREC) values ('001', "
                               "'VENDA', '2', '2', 'S')"));
        // Product 000123, priced 100, is the single item the fake writes.
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) values "
                               "('000123', 'PARAFUSO', 'UN', 'S', 0, 'P', 100)"));
        // The cash period covers 2011, so the cash entries dated 25/01/2011 fall inside it.
        Executa(QStringLiteral("insert into PERICXA (CODEMPRESA, DATAINI, DATAFIM) values ('01', '2011-01-01', "
                               "'2011-12-31')"));
        // The branch's cash balance is reset to one row of 0 at the start of the year, so the
        // tests' entries start from nothing.
        Executa(QStringLiteral("delete from SALDOST where CODEMPRESA = '01'"));
        Executa(QStringLiteral("insert into SALDOST (CODEMPRESA, DATASALDO, SALDO, SALDOINICIAL) values ('01', '2011-01-01', "
                               "0, 0)"));
        // Customer 42 (MARIA) is the named customer most tests pass to Fecha.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000042', 'MARIA', 'S')"));
        // Account 1010001 takes the cash at sight and 1010002 the cheques, as the MOVIMEN
        // assertions show. Post-dated cheques make no cash entry, no credit is made of cheque
        // change, DP is the default type for receivables, and freight is not inserted.
        Executa(QStringLiteral("update PARAFAT set CTACXAVDVISTA = '1010001', CTACXAVDPRE = '1010002', GERARCXAPRE = 'N', "
                               "GERACREDCHQ = 'N', TPDOCPDVN = 'DP', NAOINSEREFRETE = 'S'"));
        Executa(QStringLiteral("update PARAPDV set FINANCEIROSEMCAIXACHECKOUT = 'N'"));
        // The totals check at the end of the closing is on. At-sight receivables are not settled
        // through the cash unless a test sets LIQUIDARDOCAVISTAREC itself.
        Executa(QStringLiteral("update PARACAD set CHECATOTAISFINALPDV = 'S', LIQUIDARDOCAVISTAREC = 'N'"));
        // The fake writes on the same connection the tests later query and whose transaction state
        // they check.
        m_tela.Conexao = RoDuduriv.get();
        // The stock error log folder is saved and pointed at a temporary folder for the test.
        // TearDown puts the saved one back.
        m_pastaLog = PastaLogErroEstoque();
        DefinePastaLogErroEstoque(PastaTemporaria());
        // The point-of-sale and closing forms are registered in a private registry, so
        // AbreTelaModal can find the closing class by name and the closing can open its dialogs.
        m_registro = std::make_unique<FormRegistry>();
        registerSalesPosForms(*m_registro);
        registerSalesClosingForms(*m_registro);
        DefineRegistroTelas(m_registro.get());
    }
    void TearDown() override
    {
        // The registry is unset first, while m_registro still exists, so nothing keeps a pointer
        // to it once the fixture frees it.
        DefineRegistroTelas(nullptr);
        DefinePastaLogErroEstoque(m_pastaLog);
        CadastroTeste::TearDown();
    }

    // Opens the closing window for a sale of `total` and lets the cashier act on it.
    int Fecha(const std::function<void(TFPDVEnc*)>& acao, double total = 100, const QString& cliente = QStringLiteral("00000000"),
              const QString& prazo = QString())
    {
        // The fake writes the same total and customer that the closing receives, so the order and
        // the closing agree unless a test changes the fake.
        m_tela.Total = total;
        m_tela.Cliente = cliente;
        // Everything the sales screen would hand to the closing: totals, customer, term, sale
        // type, items, order 1234, and the quote when one was set up. The fixture members let a
        // test change one part before calling Fecha.
        TDadosFechamentoPdv dados;
        dados.TotalVenda = total;
        dados.TotalGeral = total;
        dados.CodCliente = cliente;
        dados.CodPrazo = prazo;
        dados.CodTVenda = m_dadosTipoVenda;
        dados.ReFaturamento = m_refaturamento;
        dados.Itens = m_itens;
        dados.Linhas = m_linhas;
        dados.CodOper = QStringLiteral("001");
        dados.CodPedido = QStringLiteral("1234");
        dados.Opcao = m_opcao;
        dados.ClienteVisivel = m_clienteVisivel;
        dados.ValorTroca = m_valorTroca;
        dados.DataEntrega = m_dataEntrega;
        // The quote fields are filled only after Orcamento ran, so other tests close a sale with
        // no quote.
        if (!m_orcamento.isEmpty()) {
            dados.CodOrcamento = m_orcamento;
            dados.EmpresaOrcamento = QStringLiteral("01");
            dados.TotalOrcamento = m_totalOrcamento;
        }
        // Each modal dialog opened during the closing arrives here. The closing itself goes to the
        // test's action. Every other dialog goes to its handler when the test installed one, and
        // is otherwise left alone here.
        m_msgs.aoAbrirDialogo = [this, &acao](QDialog* d) {
            if (auto* f = qobject_cast<TFPDVEnc*>(d))
                acao(f);
            else if (auto* p = qobject_cast<TFPreencheParcelas*>(d); p && m_acaoParcelas)
                m_acaoParcelas(p);
            else if (auto* n = qobject_cast<TFPDVIncCheq*>(d); n && m_acaoSerie)
                m_acaoSerie(n);
            else if (auto* k = qobject_cast<TFCapturaChRec*>(d); k && m_acaoCaptura)
                m_acaoCaptura(k);
            else if (auto* t = qobject_cast<TFTrocaPdvVenda*>(d); t && m_acaoTroca)
                m_acaoTroca(t);
            else if (auto* i = qobject_cast<TFInfSenha*>(d); i && m_acaoInfSenha)
                m_acaoInfSenha(i);
            else if (auto* a = qobject_cast<TFSenhaAlcada*>(d); a && m_acaoAlcada)
                m_acaoAlcada(a);
            else if (auto* l = qobject_cast<TFSenhaLib*>(d); l && !m_senhasLib.isEmpty()) {
                // Each release-password dialog takes the next queued password and confirms it, so
                // a test queues a wrong one first to see it refused. The next opening takes the
                // next password.
                l->EdtSenha->setText(m_senhasLib.takeFirst());
                QTest::mouseClick(l->BtOk, Qt::LeftButton);
            } else if (auto* g = qobject_cast<TFSenhaGerente*>(d)) {
                // The manager dialog is fed queued passwords within one opening, until it closes
                // or the queue runs out.
                while (g->isVisible() && !m_senhasLib.isEmpty()) {
                    g->Password->setText(m_senhasLib.takeFirst());
                    QTest::mouseClick(g->BtOk, Qt::LeftButton);
                }
            }
        };
        // The result is the closing dialog's: QDialog::Accepted once the sale was closed,
        // otherwise the value it was left with.
        return AbreTelaModal(QString::fromLatin1(kClasseFechamentoPdv), [this, &dados](QWidget* w) {
            auto* f = dynamic_cast<IFechamentoPdv*>(w);
            // A failed ASSERT only leaves this lambda, so the window opens unprepared and the test
            // reports the failure.
            ASSERT_TRUE(f);
            // The fake screen and the sale data are handed over before FormActivate runs.
            f->PreparaFechamento(&m_tela, dados);
            f->FormActivate();
        });
    }
    static void Digita(QWidget* w, const QString& texto, bool enter = true)
    {
        // The field gets focus first so the keys reach it as the cashier's would, and select all
        // makes the typed text replace what the field held.
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        QTest::keyClicks(w, texto);
        // Without Enter the field keeps focus and its leave checks do not run yet. Tests use this
        // to type several fields before confirming with a button.
        if (enter)
            QTest::keyClick(w, Qt::Key_Return);
    }
    static void Tecla(TFPDVEnc* f, int tecla)
    {
        // Keys go to the focused widget, or to the form when nothing has focus, so function keys
        // pass through whatever field the cashier is in.
        QWidget* w = f->focusWidget() ? f->focusWidget() : f;
        QTest::keyClick(w, Qt::Key(tecla));
    }
    // F8, one cheque typed (for the customer typed on the page, when given), OK.
    static void Cheque(TFPDVEnc* f, const QString& numero, const QString& valor, const QString& entrada = QString(),
                       const char* cliente = nullptr)
    {
        Tecla(f, Qt::Key_F8);
        // The helper stops here when F8 did not open the cheque page, for example when a quote
        // refuses cheques.
        ASSERT_EQ(f->PageEnc->currentWidget(), f->TabCheque);
        Digita(f->Dt_Entrada, entrada); // left empty with Enter: the movement date
        // When a customer is given, it is typed and confirmed with Enter, which runs the page's
        // customer checks.
        if (cliente)
            Digita(f->CodClienteCh, QString::fromLatin1(cliente));
        // The drawer, bank 001, agency 1234 and account 55555 are the same for every cheque. Tests
        // vary only the number, value, date and customer, which keeps repeated numbers a real
        // repeat.
        Digita(f->Sacado, QStringLiteral("JOSE DA SILVA"), false);
        Digita(f->CodBanco, QStringLiteral("001"), false);
        Digita(f->Banco, QStringLiteral("BRASIL"), false);
        Digita(f->CodAgen, QStringLiteral("1234"), false);
        Digita(f->Conta, QStringLiteral("55555"), false);
        Digita(f->NumCheque, numero, false);
        Digita(f->ValorCh, valor, false);
        // OK adds the cheque to the closing's list; it is written only at F12.
        QTest::mouseClick(f->BtOkCh, Qt::LeftButton);
    }
    int Conta(const QString& tabela, const QString& condicao)
    {
        // The condition is spliced into the text, so callers pass plain SQL such as "1 = 1".
        return Valor(QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao)).toInt();
    }
    // Values are compared in whole cents, so 33,33 stored as 33.329999 still matches 3333.
    qint64 Centavos(const QString& sql) { return qRound64(Valor(sql).toDouble() * 100); }

    TTelaVendaFalsa m_tela;
    // Message recorder. Textos lists the messages shown, respostas queues the answers to
    // questions, dialogos names the dialogs opened, and aoAbrirDialogo runs as each one opens.
    // Tests clear registros between cases.
    TGravadorMensagens m_msgs;
    QString m_pastaLog;
    // Sale type code passed as CodTVenda; empty means no type.
    QString m_dadosTipoVenda;
    // Set for re-invoicing, which calls the cancellation hook before the closing writes.
    bool m_refaturamento = false;
    // Product codes and quantities of the sale, used for the profit and profitability figures.
    QVector<QPair<QString, double>> m_itens;
    // Display lines copied into release requests: code, description, unit, grade, quantity, price,
    // total, reference.
    QVector<TLinhaPedidoPdv> m_linhas;
    // Handlers for the dialogs the closing can open. Each stays null unless a test installs it,
    // and tests reset it afterwards so a later Fecha does not reuse it.
    std::function<void(TFPreencheParcelas*)> m_acaoParcelas;
    std::function<void(TFSenhaAlcada*)> m_acaoAlcada;
    std::function<void(TFInfSenha*)> m_acaoInfSenha;
    std::function<void(TFCapturaChRec*)> m_acaoCaptura;
    std::function<void(TFPDVIncCheq*)> m_acaoSerie;
    std::function<void(TFTrocaPdvVenda*)> m_acaoTroca;
    // Queue of passwords the password dialogs take from, one per attempt.
    QStringList m_senhasLib;
    std::unique_ptr<FormRegistry> m_registro;
    // The quote the sale was imported from (none when empty) and its total.
    QString m_orcamento;
    double m_totalOrcamento = 0;
    // Inclusao closes a new sale; Alteracao closes an order already saved.
    TOpcao m_opcao = TOpcao::Inclusao;
    bool m_clienteVisivel = false; // the sales screen shows its customer field
    double m_valorTroca = 0; // the exchange informed on the sales screen
    QDate m_dataEntrega;     // the sales screen's delivery date
    // Quote 00000077 of 20/01/2011 for customer 00000042, term "030", with
    // its payment form, service fee and two instalments.
    void Orcamento(const QString& forma, double taxa, double parc1, double parc2, double descontoDevol = 0,
                   const QString& prazo = QStringLiteral("030"))
    {
        // Importing the quote's payment form into the closing is switched on here. Tests that need
        // it off set 'N' after calling Orcamento.
        Executa(QStringLiteral("update PARATLM set PDVIMPORTAFORMAPAGORC = 'S'"));
        // Agreement 07, post-dated cheque 03 and receivables 05 become the quote forms the closing
        // recognises. Form 09 is registered in FORPGTO but is none of them.
        Executa(QStringLiteral("update PARACAD set FORMAPGTOCONV = '07', FORMAPGTOCHPRE = '03', FORMAPGTORECEB = '05'"));
        for (const auto& [codigo, nome] : {std::pair{"03", "CHEQUE PRE"}, std::pair{"05", "BOLETO"},
                                           std::pair{"07", "CONVENIO"}, std::pair{"09", "CARTEIRA"}})
            Executa(QStringLiteral("insert into FORPGTO (CODFORMA, DESCFORMA) values ('%1', '%2')")
                        .arg(QString::fromLatin1(codigo), QString::fromLatin1(nome)));
        TQueryBdeDbExpress q(RoDuduriv.get());
        // Quote 00000077 for customer 42 is dated 20/01/2011, five days before the movement date.
        // Its instalments are due 19/02 and 21/03, 30 and 60 days after that date.
        q.SQL().SetText(QStringLiteral(
            "insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, TOTALORCAMENTO, CODPRAZO, CODFORMA, "
            "TAXASERVICO, DESCONTODEVOL, VLRPARC01, VENCPARC01, VLRPARC02, VENCPARC02) values ('01', '00000077', "
            "'00000042', '2011-01-20', :TOTAL, :PRAZO, :FORMA, :TAXA, :DEVOL, :P1, '2011-02-19', :P2, '2011-03-21')"));
        // The header total is the sum of the two instalments. A test that wants them to differ
        // updates TOTALORCAMENTO afterwards.
        q.ParamByName(QStringLiteral("TOTAL")).SetAsFloat(parc1 + parc2);
        q.ParamByName(QStringLiteral("PRAZO")).SetAsString(prazo);
        q.ParamByName(QStringLiteral("FORMA")).SetAsString(forma);
        q.ParamByName(QStringLiteral("TAXA")).SetAsFloat(taxa);
        q.ParamByName(QStringLiteral("DEVOL")).SetAsFloat(descontoDevol);
        q.ParamByName(QStringLiteral("P1")).SetAsFloat(parc1);
        q.ParamByName(QStringLiteral("P2")).SetAsFloat(parc2);
        q.ExecSQL();
        // From here on Fecha passes this quote to the closing.
        m_orcamento = QStringLiteral("00000077");
        m_totalOrcamento = parc1 + parc2;
    }
};

// Cash above the total: 150 typed on 100 leaves 50 of change and nothing remaining. ENCEFAT
// records both amounts, and the cash book gets only the net 100 on account 1010001.
TEST_F(EncerramentoPdv, DinheiroComTrocoGravaEncerramentoECaixa)
{
    QString pago, rotulo, troco, restante;
    const int r = Fecha([&](TFPDVEnc* f) {
        Digita(f->Entrada, QStringLiteral("150"));
        pago = f->ValorPago->text();
        rotulo = f->LabelTroco->text();
        troco = f->Troco->text();
        restante = f->TotalRestante->text();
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
    // Term 000 and the sale's customer are written in ENCEFAT although nothing is received on
    // term.
    EXPECT_EQ(Valor(QStringLiteral("select CODPRAZO || '/' || CODCLIENTE from ENCEFAT")).toString(),
              QStringLiteral("000/00000000"));
    ASSERT_EQ(Conta(QStringLiteral("MOVIMEN"), QStringLiteral("1 = 1")), 1);
    // C for a credit, account 1010001, origin 55 followed by 00001234, and LANCAVULSO S. The
    // concatenation pins all four in one comparison.
    EXPECT_EQ(Valor(QStringLiteral("select DC || CONTACX || NUMDOCORIG || LANCAVULSO from MOVIMEN")).toString(),
              QStringLiteral("C10100015500001234S"));
    // 150 paid less 50 of change.
    EXPECT_EQ(Centavos(QStringLiteral("select VALORMOV from MOVIMEN")), 10000);
    // A cash payment makes neither receivables nor cheques.
    EXPECT_EQ(Conta(QStringLiteral("DOCUREC"), QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(Conta(QStringLiteral("PRETERC"), QStringLiteral("1 = 1")), 0);
    // The closing leaves no transaction open on the shared connection.
    EXPECT_FALSE(RoDuduriv->InTransaction());
    // One field clear and one new-sale request: the sales screen's reset after a successful close.
    EXPECT_EQ(m_tela.Limpezas, 1);
    EXPECT_EQ(m_tela.NovasVendas, 1);
}

// Keypad plus adds the typed amount to the cash paid, and keypad minus takes it back out. A
// reversal larger than the cash paid is ignored: 30 − 40 leaves 30 paid and 70 remaining.
TEST_F(EncerramentoPdv, TeclasDoDinheiro)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<QString, int>> entradas; // amount, key (Enter, keypad plus or minus)
        const char* pago;
        const char* restante;
    };
    // The keys are sent with KeypadModifier below, so these act as the keypad's plus and minus.
    const int mais = Qt::Key_Plus, menos = Qt::Key_Minus;
    const Caso casos[] = {
        {"duas somas", {{QStringLiteral("30"), mais}, {QStringLiteral("20"), mais}}, "50,00", "50,00"},
        {"soma e estorno", {{QStringLiteral("30"), mais}, {QStringLiteral("10"), menos}}, "20,00", "80,00"},
        {"estorno maior que o dinheiro", {{QStringLiteral("30"), mais}, {QStringLiteral("40"), menos}}, "30,00", "70,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString pago, restante, entrada;
        // There is no F12, so only the screen figures are read and nothing is written.
        Fecha([&](TFPDVEnc* f) {
            for (const auto& [valor, tecla] : c.entradas) {
                Digita(f->Entrada, valor, false);
                QTest::keyClick(f->Entrada, Qt::Key(tecla), Qt::KeypadModifier);
            }
            pago = f->ValorPago->text();
            restante = f->TotalRestante->text();
            entrada = f->Entrada->text();
        });
        EXPECT_EQ(pago, QString::fromLatin1(c.pago));
        EXPECT_EQ(restante, QString::fromLatin1(c.restante));
        // After each key the entry field goes back to 0,00, ready for the next amount.
        EXPECT_EQ(entrada, QStringLiteral("0,00"));
        EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 0);
    }
}

// Two cheques dated on the movement date count as at sight (50 + 30 = 80). A third dated
// 24/02/2011 counts as post-dated (20). Together they close the 100 with no cash.
TEST_F(EncerramentoPdv, ChequesAVistaEAPrazo)
{
    QString pagamento, prazo;
    Fecha([&](TFPDVEnc* f) {
        Cheque(f, QStringLiteral("101"), QStringLiteral("50"));
        Cheque(f, QStringLiteral("102"), QStringLiteral("30"));
        // An extra F8 only to read how the page describes 24/02/2011: 30 days after 25/01/2011, so
        // A PRAZO and 030 DIAS. Escape leaves without adding a cheque.
        Tecla(f, Qt::Key_F8);
        Digita(f->Dt_Entrada, QStringLiteral("24/02/2011"));
        pagamento = f->Pagamento->text();
        prazo = f->Prazo->text();
        Tecla(f, Qt::Key_Escape);
        Cheque(f, QStringLiteral("103"), QStringLiteral("20"), QStringLiteral("24/02/2011"));
        Tecla(f, Qt::Key_F12);
    });
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pagamento, QStringLiteral("A PRAZO"));
    EXPECT_EQ(prazo, QStringLiteral("030 DIAS."));
    // All three cheques are custody rows not yet lodged, under custody bank 9999 and portfolio
    // 999, tied to the order by NUMDOCORIG 5500001234.
    EXPECT_EQ(Conta(QStringLiteral("PRETERC"), QStringLiteral("LANCADO = 'N' and CODBANCOCUSTODIA = '9999' and "
                                                              "CODCARTCUSTODIA = '999' and NUMDOCORIG = '5500001234'")),
              3);
    // The history holds the order, the movement date and the cheque number padded to nine digits.
    EXPECT_EQ(Valor(QStringLiteral("select HISTORICO from PRETERC where NUMCHEQUE = '101'")).toString(),
              QStringLiteral("Ref.PDV 1234 do dia 25/01/2011 Ch 000000101"));
    EXPECT_EQ(Centavos(QStringLiteral("select VLRCHEQUE from ENCEFAT")), 8000);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRCHPREDATADO from ENCEFAT")), 2000);
    // Only one cash entry: the two at-sight cheques summed on 1010002. With GERARCXAPRE 'N' from
    // SetUp, the 20 post-dated cheque adds none.
    ASSERT_EQ(Conta(QStringLiteral("MOVIMEN"), QStringLiteral("1 = 1")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select DC || CONTACX || HISTORICO from MOVIMEN")).toString(),
              QStringLiteral("C1010002Ref. ao(s) 2 Cheque(s) do PDV 1234"));
    EXPECT_EQ(Centavos(QStringLiteral("select VALORMOV from MOVIMEN")), 8000);
}

// A cheque of 150 on a sale of 100. With GERALANTROCO on, the 50 of change gets a debit of its own
// on 2020001 beside the 150 credit, and the cashier is told.
TEST_F(EncerramentoPdv, ChequeMaiorQueAVendaLancaTrocoNoCaixa)
{
    Executa(QStringLiteral("update PARAFAT set GERALANTROCO = 'S', CONTACXTROCO = '2020001'"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('2020001', 'TROCO', 'D')"));
    Fecha([&](TFPDVEnc* f) {
        Cheque(f, QStringLiteral("101"), QStringLiteral("150"));
        Tecla(f, Qt::Key_F12);
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Foi gerado um lançamento no caixa no valor do troco.")});
    // Ordering by DC puts the credit before the debit, and the integer cast turns the amounts into
    // 150 and 50.
    EXPECT_EQ(Valor(QStringLiteral("select list(DC || CONTACX || cast(VALORMOV as integer), ',') from (select * from "
                                   "MOVIMEN order by DC)"))
                  .toString(),
              QStringLiteral("C1010002150,D202000150"));
}

// Term 004 splits 100 into three documents due on the 10th. The remaining cent goes to the last:
// 33,33, 33,33 and 33,34, due 10/02, 10/03 and 10/04.
TEST_F(EncerramentoPdv, ReceberParceladoGeraDocumentos)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, VENCERNODIA, CARENCIA) values ('004', "
                           "'3 X DIA 10', 3, 10, 0)"));
    Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F9);
            ASSERT_EQ(f->PageEnc->currentWidget(), f->TabReceber);
            Digita(f->CodPrazo, QStringLiteral("004"));
            // The receivables page proposes the whole unpaid 100.
            EXPECT_EQ(f->ValorRec->text(), QStringLiteral("100,00"));
            QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            Tecla(f, Qt::Key_F12);
        },
        100, QStringLiteral("00000042"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Documents are named after the order with suffixes A, B and C, open (situation 1), and tied
    // back by NUMDOCORIG.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODDOCTO || ':' || cast(VALORDOCTO * 100 as integer) || ':' || "
                                   "extract(month from DT_VENCIMENTO) || '/' || extract(day from DT_VENCIMENTO) || ':' || "
                                   "SITUACAO || ':' || NUMDOCORIG, ',') from (select * from DOCUREC order by CODDOCTO)"))
                  .toString(),
              QStringLiteral("5500001234-A:3333:2/10:1:5500001234,5500001234-B:3333:3/10:1:5500001234,"
                             "5500001234-C:3334:4/10:1:5500001234"));
    // One receivables movement of type 01 per document.
    EXPECT_EQ(Conta(QStringLiteral("MOVIREC"), QStringLiteral("TIPOMOV = '01'")), 3);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRRECEBER from ENCEFAT")), 10000);
    // Receivables put nothing in the cash book.
    EXPECT_EQ(Conta(QStringLiteral("MOVIMEN"), QStringLiteral("1 = 1")), 0);
    // DP is the TPDOCPDVN set in SetUp; the order header keeps it.
    EXPECT_EQ(Valor(QStringLiteral("select TIPODOCTO from PEDIDOC")).toString().trimmed(), QStringLiteral("DP"));
}

// Without a default document type the receivables page asks for one: Enter
// on the empty code opens the list of the registered types, and the type
// picked there is the one written.
TEST_F(EncerramentoPdv, TipoDoctoVazioAbreAListaDosTipos)
{
    // With the default type empty, the page must ask for one.
    Executa(QStringLiteral("update PARAFAT set TPDOCPDVN = ''"));
    // Upserts keep the test independent of whether sample rows for DP or NP already exist.
    Executa(QStringLiteral("update or insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('DP', 'DUPLICATA') matching (TIPODOCTO)"));
    Executa(QStringLiteral("update or insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('NP', 'NOTA PROMISSORIA') "
                           "matching (TIPODOCTO)"));
    // The expected list is built from the table itself, so other rows already in TIPODOC do not
    // break the comparison.
    const QString tipos = Valor(QStringLiteral("select list(TIPODOCTO || ' - ' || DESCTIPO, '|') from (select * from TIPODOC "
                                               "order by TIPODOCTO)")).toString();
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, VENCERNODIA, CARENCIA) values ('004', "
                           "'3 X DIA 10', 3, 10, 0)"));
    QStringList lista;
    Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F9);
            ASSERT_EQ(f->PageEnc->currentWidget(), f->TabReceber);
            Digita(f->CodPrazo, QStringLiteral("004"));
            // The type field is shown only because no default is configured.
            ASSERT_TRUE(f->TipoDocto->isVisible());
            // Enter on the empty field is what opens the list.
            Digita(f->TipoDocto, QString());
            auto* tipos = f->findChild<QComboBox*>(QStringLiteral("MostraTipoDocto"));
            ASSERT_TRUE(tipos);
            for (int i = 0; i < tipos->count(); ++i)
                lista << tipos->itemText(i);
            // Focus moves to the list so the cashier can pick with the keyboard.
            EXPECT_EQ(f->focusWidget(), tipos);
            // "NP", the last of the list.
            QTest::keyClick(tipos, Qt::Key_End);
            QTest::keyClick(tipos, Qt::Key_Return);
            EXPECT_EQ(f->TipoDocto->text(), QStringLiteral("NP"));
            QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            Tecla(f, Qt::Key_F12);
        },
        100, QStringLiteral("00000042"));
    // The combo lists every registered type in code order, formatted "code - description".
    EXPECT_EQ(lista.join(QLatin1Char('|')), tipos);
    EXPECT_EQ(lista.value(0), QStringLiteral("DP - DUPLICATA"));
    EXPECT_EQ(lista.value(lista.size() - 1), QStringLiteral("NP - NOTA PROMISSORIA"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The picked type reaches the written order header.
    EXPECT_EQ(Valor(QStringLiteral("select TIPODOCTO from PEDIDOC")).toString().trimmed(), QStringLiteral("NP"));
}

// LIQUIDARDOCAVISTAREC '2' with the at-sight term 000. The receivable is settled straight into the
// cash, so no document is made and one credit of 100 is written with the total's history.
TEST_F(EncerramentoPdv, ReceberAVistaComLiquidacaoPeloCaixa)
{
    Executa(QStringLiteral("update PARACAD set LIQUIDARDOCAVISTAREC = '2'"));
    // Sample terms are removed so that term 000 exists with exactly these values.
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CONDPAG")});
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

// Each case breaks the write in one way, presses F12, and checks that nothing stays written and
// that the controls come back. It then repairs the cause and presses F12 again within the same
// opening.
TEST_F(EncerramentoPdv, FalhaNaGravacaoNaoDeixaNadaEPermiteRefazer)
{
    struct Caso {
        const char* nome;
        std::function<void()> quebra, conserta;
        const char* mensagem;
    };
    // First case: the cheques account is emptied, so the cash entry for the at-sight cheque cannot
    // be made. Second case: the stock check is on and the fake's movement says 0,5 against the
    // item's 1.
    const Caso casos[] = {
        {"conta dos cheques vazia",
         [this] { Executa(QStringLiteral("update PARAFAT set CTACXAVDPRE = null")); },
         [this] { Executa(QStringLiteral("update PARAFAT set CTACXAVDPRE = '1010002'")); },
         "Não conformidade durante a gravação/faturamento do PDV:\rVocê optou por gerar caixa e nenhuma conta caixa foi "
         "informada.\rVerifique as suas configurações em Parâmetros / Locais."},
        {"estoque divergente",
         [this] {
             Executa(QStringLiteral("update PARAFAT set CHECAGRVESTPDV = 'S'"));
             m_tela.QtdeMovimentada = 0.5;
         },
         [this] { m_tela.QtdeMovimentada = 1; }, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.quebra();
        // Messages are cleared per case, so depoisDaFalha holds only this attempt's.
        m_msgs.registros.clear();
        QStringList depoisDaFalha;
        bool f12 = false, painel = false, paginas = false;
        // Preset to a non-empty value, so the later emptiness check proves the closing cleared the
        // order label.
        QString pedido = QStringLiteral("x");
        Fecha([&](TFPDVEnc* f) {
            // Cheque 50 plus cash 100 on a sale of 100 leaves 50 of change. The retry must write
            // cheque 50, cash 100 and change 50.
            Cheque(f, QStringLiteral("101"), QStringLiteral("50"));
            Digita(f->Entrada, QStringLiteral("100"));
            Tecla(f, Qt::Key_F12);
            depoisDaFalha = m_msgs.Textos();
            f12 = f->BtOkEncerra->isEnabled();
            painel = f->PanelBotoes->isEnabled();
            paginas = f->PageEnc->isEnabled();
            pedido = f->LCodPedido->text();
            // Checked while the window is still open, right after the failure: every table the
            // closing writes, integration included, is empty, so the rollback covered them all.
            for (const char* t : {"PEDIDOI", "PEDIDOC", "MVGERAL", "ENCEFAT", "PRETERC", "MOVIMEN", "DOCUREC", "MOVIREC",
                                  "MVINTEG"})
                EXPECT_EQ(Conta(QString::fromLatin1(t), QStringLiteral("1 = 1")), 0) << t;
            // The repair happens inside the same opening, so the retry starts from the state the
            // failure left behind.
            c.conserta();
            Tecla(f, Qt::Key_F12);
        });
        ASSERT_FALSE(depoisDaFalha.isEmpty());
        // The retry adds no message of its own.
        EXPECT_EQ(m_msgs.Textos().size(), depoisDaFalha.size()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        if (c.mensagem)
            EXPECT_EQ(depoisDaFalha.first(), QString::fromUtf8(c.mensagem));
        else
            EXPECT_TRUE(depoisDaFalha.first().startsWith(
                QStringLiteral("Não conformidade durante a gravação/faturamento do PDV:\rA quantidade gravada")))
                << depoisDaFalha.first().toStdString();
        // Button, panel and pages are enabled again after the failure, so the cashier can retry.
        EXPECT_TRUE(f12 && painel && paginas);
        EXPECT_TRUE(pedido.isEmpty());
        // The retry writes what a first attempt would have.
        EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 1);
        EXPECT_EQ(Centavos(QStringLiteral("select VLRDINHEIRO from ENCEFAT")), 10000);
        EXPECT_EQ(Centavos(QStringLiteral("select VLRCHEQUE from ENCEFAT")), 5000);
        EXPECT_EQ(Centavos(QStringLiteral("select VLRTROCO from ENCEFAT")), 5000);
        EXPECT_EQ(Conta(QStringLiteral("PRETERC"), QStringLiteral("1 = 1")), 1);
        // Two credits of 50: the at-sight cheque on the cheques account, and the cash part, 100
        // paid less 50 of change.
        EXPECT_EQ(Valor(QStringLiteral("select list(DC || cast(VALORMOV as integer), ',') from (select * from MOVIMEN "
                                       "order by VALORMOV)"))
                      .toString(),
                  QStringLiteral("C50,C50"));
        // Cleanup so the second case starts from empty tables. The stock check switched on by that
        // case is turned off again.
        for (const char* t : {"PEDIDOI", "PEDIDOC", "MVGERAL", "ENCEFAT", "PRETERC", "MOVIMEN"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        Executa(QStringLiteral("update PARAFAT set CHECAGRVESTPDV = 'N'"));
    }
}

// Each case must be refused before anything is written: the fake's write is never called and no
// order header exists.
TEST_F(EncerramentoPdv, ChecagensNaOrdemAntesDeGravar)
{
    struct Caso {
        const char* nome;
        std::function<void(TFPDVEnc*)> acao;
        const char* mensagem;
    };
    // Nine repetitions of "palavra " make 72 characters, cut to 70.
    const QString setenta = QStringLiteral("palavra ").repeated(9).left(70);
    const Caso casos[] = {
        {"pago a menos",
         [](TFPDVEnc* f) {
             // One cent short of the 100 total.
             Digita(f->Entrada, QStringLiteral("99,99"));
             Tecla(f, Qt::Key_F12);
         },
         "Total da venda e acréscimo maior que valor pago!"},
        {"observação longa",
         [setenta](TFPDVEnc* f) {
             Digita(f->Entrada, QStringLiteral("100"));
             f->Observacao->setFocus();
             f->Observacao->selectAll();
             // Three typed lines of 70 characters, separated by Return.
             for (int i = 0; i < 3; ++i) {
                 if (i > 0)
                     QTest::keyClick(f->Observacao, Qt::Key_Return);
                 QTest::keyClicks(f->Observacao, setenta);
             }
             QTest::mouseClick(f->BtOkEncerra, Qt::LeftButton);
             // Checked after the confirm attempt: the note holds six blocks, and the message
             // refuses more than three lines.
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
        EXPECT_EQ(m_tela.Gravacoes, 0);
    }
}

// Term 005 adds 5 % to the receivable: 100 becomes 105, and the 5,00 is shown as surcharge.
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
            // Typing a receivable of 80, below the sale, brings the surcharge down to 0,00.
            Digita(f->ValorRec, QStringLiteral("80"), false);
            depois = f->Acrescimo->text();
        },
        100, QStringLiteral("00000042"));
    EXPECT_EQ(acrescimo, QStringLiteral("5,00"));
    EXPECT_EQ(valorRec, QStringLiteral("105,00"));
    EXPECT_EQ(depois, QStringLiteral("0,00"));
    // The first opening ends without F12, so nothing is written.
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
    // Documents, the closing row and the order total all carry the 5,00: 105,00 in DOCUREC and
    // PEDIDOC.
    EXPECT_EQ(Centavos(QStringLiteral("select sum(VALORDOCTO) from DOCUREC")), 10500);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRACRESCIMO from ENCEFAT")), 500);
    EXPECT_EQ(Centavos(QStringLiteral("select TOTALPEDIDO from PEDIDOC")), 10500);
}

// Limit 1000 with 700 open leaves 300, less than the 400 on term. Mode 'P' refuses and leaves the
// page. Mode 'S' keeps the page and shows the release button. Neither accepts the receivable.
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
        // The amounts in this message use a dot as decimal separator.
        EXPECT_TRUE(msg.startsWith(QStringLiteral("O valor deste documento ultrapassou o limite de crédito do cliente\"00000042 - "
                                                  "MARIA\".\rSeu limite total é de R$ 1000.00.\rSeu limite disponível é de R$ "
                                                  "300.00.\r")))
            << msg.toStdString();
        // Only mode 'P' ends with the refusal sentence.
        EXPECT_EQ(msg.endsWith(QStringLiteral("O sistema não irá gerar este documento.")), !c.paginaFica);
        EXPECT_EQ(fica, c.paginaFica);
        EXPECT_EQ(liberacao, c.liberacaoVisivel);
        // In both modes nothing was taken as receivable.
        EXPECT_EQ(receber, 0);
    }
}

// Instalments typed first and a payment term chosen afterwards: the term
// replaces them, so a cash term does not bring the credit limit back.
TEST_F(EncerramentoPdv, PrazoEscolhidoDepoisDasParcelasDigitadas)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('001', 'A VISTA', 0)"));
    Executa(QStringLiteral("update CLIENTE set LIMITECREDITO = 1000 where CODCLIENTE = '00000042'"));
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, SALDODOCTO, "
                           "SITUACAO) values ('01', 'DP', '999-A', '00000042', 700, 700, '1')"));
    Executa(QStringLiteral("update PARAFAT set CHECALIMITECLIENTE = 'S'"));
    // Three typed instalments over the 400 of the sale, enough to exceed the 300 available.
    m_acaoParcelas = [&](TFPreencheParcelas* p) {
        Digita(p->QuantParc, QStringLiteral("3"));
        QTest::mouseClick(p->BtOk, Qt::LeftButton);
    };
    int mensagensAposParcelas = -1;
    double receber = -1;
    bool encerra = false;
    double primeiraParcela = -1;
    Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F9);
            // OK with no term opens the instalments dialog, which the handler above fills.
            QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            mensagensAposParcelas = m_msgs.Textos().size();
            // "1" is completed to term 001, the at-sight term inserted above.
            Digita(f->CodPrazo, QStringLiteral("1"));
            QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            receber = f->Estado().VlrReceber;
            encerra = f->PageEnc->currentWidget() == f->TabEncerra;
            // The typed instalments were cleared when the term replaced them.
            primeiraParcela = f->Estado().ParcelasDigitadas[0].Valor;
        },
        400, QStringLiteral("00000042"));
    m_acaoParcelas = nullptr;
    // The typed instalments met the limit once; the cash term did not.
    EXPECT_EQ(mensagensAposParcelas, 1);
    ASSERT_EQ(m_msgs.Textos().size(), 1) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_msgs.Textos().first().endsWith(
        QStringLiteral("Informe a senha de liberação ou utilize a forma de pagamento à vista.")));
    EXPECT_EQ(qRound64(receber * 100), 40000);
    EXPECT_TRUE(encerra);
    EXPECT_EQ(primeiraParcela, 0.0);
}

// Customer 00000000 on term, and the confirmation is answered No. The sale is still closed and
// ENCEFAT records 100 to receive, but no document is made and the cashier is told to cancel and
// invoice again.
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

// Order total against payment: an item of 100,09 on 100 paid is accepted and 100,11 is refused. So
// the check lets through a difference of 0,09 and stops one of 0,11.
TEST_F(EncerramentoPdv, TotalDoPedidoContraOPago)
{
    struct Caso {
        double preco;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{100.09, nullptr}, Caso{100.11, "Não conformidade durante a gravação/faturamento do PDV:\rTotal "
                                                             "do pedido (100,11) não confere com o total pago (100,00)!"}}) {
        SCOPED_TRACE(c.preco);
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
            // Cleanup after the accepted case so the next one starts from empty tables.
            for (const char* t : {"PEDIDOI", "PEDIDOC", "MVGERAL", "ENCEFAT", "MOVIMEN"})
                Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        }
    }
}

// The same cheque number twice. Yes to the question drops the first cheque, so paid reads 0,00
// until the new one is confirmed. Then 40 of cheque and 60 of cash close the 100.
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
    EXPECT_EQ(pago, QStringLiteral("0,00"));
    EXPECT_EQ(pagoDepois, QStringLiteral("40,00"));
    EXPECT_EQ(Conta(QStringLiteral("PRETERC"), QStringLiteral("1 = 1")), 1);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRCHEQUE from PRETERC")), 4000);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRCHEQUE from ENCEFAT")), 4000);
}

// A cheque already stored with the same bank, agency, account and number, not yet lodged.
TEST_F(EncerramentoPdv, ChequeJaGravadoSoESubstituidoComOFechamento)
{
    Executa(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, LANCADO, "
                           "HISTORICO) values ('01', '001', '1234', '55555', '101', 77, 'N', 'ANTIGO')"));
    // Answered Yes, then the closing abandoned: the stored cheque stays.
    m_msgs.respostas = {true};
    Fecha([&](TFPDVEnc* f) {
        Cheque(f, QStringLiteral("101"), QStringLiteral("100"));
        // Escape abandons the closing, which must leave the stored row untouched.
        Tecla(f, Qt::Key_Escape);
    });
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
        // Read while the window is open: the refused cheque never entered the list.
        cheques = f->Estado().QtdeCheques();
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não é possível utilizar este cheque, pois o mesmo já está baixado.")});
    EXPECT_EQ(cheques, 0);
}

// 101 cheques of 1 on a sale of 1000, so paid never reaches the total. Only the 101st is refused.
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

// With SENHACANCELAENCERRAMENTO on, leaving asks for the release password. The first Escape gets
// ERRADA and the window stays. The second gets SEGREDO and the window closes. F2 beforehand
// empties the 50 paid.
TEST_F(EncerramentoPdv, LimparESairComSenha)
{
    Executa(QStringLiteral("update PARAPDV set SENHACANCELAENCERRAMENTO = 'S'"));
    // The stored password is what FGeraHashSenha gives for SEGREDO.
    Executa(QStringLiteral("update PARACAD set SENHALIB = :P1"), {FGeraHashSenha(QStringLiteral("SEGREDO"), 1000)});
    QString pagoAposF2;
    bool abertaAposErro = false, fechadaAposSenha = false;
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
    EXPECT_EQ(pagoAposF2, QStringLiteral("0,00"));
    EXPECT_TRUE(abertaAposErro);
    EXPECT_TRUE(fechadaAposSenha);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Senha inválida.")});
    EXPECT_EQ(m_tela.Gravacoes, 0);
}

// The overdue document is due 10/01/2011, before the movement date. Rule 0 ignores it, rule 1
// warns and accepts, and rule 2 refuses before the term can be used.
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
                // "42" is completed to 00000042 and checked on leaving the field.
                Digita(f->CodCliente, QStringLiteral("42"));
                pagina = f->PageEnc->currentWidget();
                if (pagina == f->TabReceber) {
                    Digita(f->CodPrazo, QStringLiteral("4"));
                    QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
                }
                receber = f->Estado().VlrReceber;
                // Normalised, so the assertion asks only whether the receivables page stayed.
                pagina = pagina == f->TabReceber ? f->TabReceber : nullptr;
            },
            100, QStringLiteral("00000042"));
        if (c.mensagem)
            ASSERT_FALSE(m_msgs.Textos().isEmpty());
        if (c.mensagem)
            EXPECT_EQ(m_msgs.Textos().first(), QString::fromUtf8(c.mensagem));
        else
            EXPECT_TRUE(m_msgs.Textos().isEmpty());
        // Accepted means the whole 100 was taken as receivable.
        EXPECT_EQ(qRound64(receber * 100), c.aceito ? 10000 : 0);
        EXPECT_EQ(pagina != nullptr, c.aceito);
    }
}

// The sale's own customer (the field cannot be typed) still goes through the
// overdue-debt rule when the receivables are confirmed.
TEST_F(EncerramentoPdv, ClienteDaVendaEmAtrasoRecusadoNoOkDoReceber)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('004', '3 X', 3)"));
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, SALDODOCTO, "
                           "SITUACAO, DT_VENCIMENTO) values ('01', 'DP', '999-A', '00000042', 10, 10, '1', '2011-01-10')"));
    Executa(QStringLiteral("update PARAFAT set CLIENTEATRASOPDV = 2"));
    m_clienteVisivel = true;
    bool digitavel = true;
    double receber = -1;
    QWidget* pagina = nullptr;
    QString prazo = QStringLiteral("?");
    Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F9);
            // Read-only, because m_clienteVisivel told the closing the sales screen shows its
            // customer.
            digitavel = f->CodCliente->isEnabled();
            Digita(f->CodPrazo, QStringLiteral("4"));
            QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            receber = f->Estado().VlrReceber;
            pagina = f->PageEnc->currentWidget() == f->TabReceber ? f->TabReceber : nullptr;
            prazo = f->CodPrazo->text();
        },
        100, QStringLiteral("00000042"));
    // Reset so that later tests of the fixture open with a hidden customer field.
    m_clienteVisivel = false;
    EXPECT_FALSE(digitavel);
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Não é possível gerar contas a receber para este cliente,\rpois o mesmo possui "
                                         "documentos e/ou cheques em atraso.")});
    EXPECT_EQ(receber, 0.0);
    EXPECT_EQ(pagina, nullptr);
    // A refused receivable empties the term.
    EXPECT_TRUE(prazo.isEmpty());
}

// Term checks in the order the cases list: an unknown code, an at-sight sale type, a term outside
// the type's list and a term outside the customer's list. Code 045 passes both the type's
// PRAZOSTIPOVENDA and the customer's 045/060.
TEST_F(EncerramentoPdv, PrazoRecusadoNoReceber)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('030', '30 DIAS', 0, 30)"));
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('045', '45 DIAS', 0, 45)"));
    Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, VENDAAVISTA) values ('0001', 'A VISTA', 'S')"));
    Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, VENDAAVISTA) values ('0002', 'LISTA', 'N')"));
    Executa(QStringLiteral("insert into PRAZOSTIPOVENDA (CODTVENDA, CODPRAZO) values ('0002', '045')"));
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
        m_dadosTipoVenda = QString::fromLatin1(c.tipoVenda);
        Fecha(
            [&](TFPDVEnc* f) {
                Tecla(f, Qt::Key_F9);
                // Typed codes are padded to three digits, so "45" reads 045.
                Digita(f->CodPrazo, QString::fromLatin1(c.prazo));
                prazo = f->CodPrazo->text();
            },
            100, QStringLiteral("00000042"));
        if (c.mensagem) {
            EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
            // A refused term is emptied.
            EXPECT_TRUE(prazo.isEmpty());
        } else {
            EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(prazo, QStringLiteral("045"));
        }
    }
}

// A cheque dated 24/02/2011 under an at-sight sale type is refused at F12, and nothing is written.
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

// VLRMAXIMOPDV 50 against 100 on term. Release code "10" is asked once, and the order is written
// only when the hook answers true.
TEST_F(EncerramentoPdv, LimiteDaVendaAPrazoPedeLiberacao)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('004', '3 X', 3)"));
    Executa(QStringLiteral("update PARAFAT set VLRMAXIMOPDV = 50"));
    for (const bool liberada : {false, true}) {
        SCOPED_TRACE(liberada);
        QStringList pedidas;
        // The release hook is swapped for the case and the previous one restored afterwards, so no
        // password dialog opens.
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

// Re-invoicing first calls the cancellation hook with branch 01, type 55 and order 00001234. Its
// answer decides whether the new closing is written.
TEST_F(EncerramentoPdv, RefaturamentoSoDepoisDeCanceladoOFaturamentoAnterior)
{
    for (const bool cancelado : {false, true}) {
        SCOPED_TRACE(cancelado);
        QStringList pedidos;
        auto anterior = DefineCancelaFaturamentoPdv([&](const QString& e, const QString& t, const QString& p,
                                                        TEtapasAutoridadePdv&) {
            pedidos << e + t + p;
            return cancelado;
        });
        m_refaturamento = true;
        Fecha([&](TFPDVEnc* f) {
            Digita(f->Entrada, QStringLiteral("100"));
            Tecla(f, Qt::Key_F12);
        });
        DefineCancelaFaturamentoPdv(anterior);
        EXPECT_EQ(pedidos, QStringList{QStringLiteral("015500001234")});
        EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), cancelado ? 1 : 0);
    }
}

// Re-invoicing a sale dated back among later movements: the undo removes
// its ledger row and the closing writes it again, and the product's ledger
// is walked once for both, at the end (nothing walked in between). The
// ledger and the balances end as they were; a failure of the rewrite
// leaves the earlier invoicing whole.
TEST_F(EncerramentoPdv, RefaturamentoRetroativoCaminhaUmaVezEDeixaOsMesmosSaldos)
{
    struct Mv {
        const char* dia;
        const char* agente;
        const char* codigo;
        const char* documento;
        const char* tipo;
        double quantidade, custo;
    };
    // Ledger of product 000123. Purchases on 20/01, 25/01 and 27/01, sales on 26/01 and 28/01, and
    // the order being re-invoiced on 25/01, so the rows after that order depend on it.
    const Mv razao[] = {
        {"2011-01-20", "F", "0000000001", "NF1", "01", 10, 40}, {"2011-01-25", "F", "0000000001", "NF2", "01", 5, 50},
        {"2011-01-25", "C", "00000000", "00001234", "55", 1, 0}, {"2011-01-26", "C", "00000042", "V1", "55", 2, 0},
        {"2011-01-27", "F", "0000000001", "NF3", "01", 4, 60},  {"2011-01-28", "C", "00000042", "V2", "55", 3, 0},
    };
    for (const Mv& m : razao)
        Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                               "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values ('01', :P1, :P2, :P3, '000123', "
                               "'0000', :P4, :P5, :P6, :P7)"),
                {QString::fromLatin1(m.agente), QString::fromLatin1(m.codigo), QString::fromLatin1(m.documento),
                 QDate::fromString(QString::fromLatin1(m.dia), Qt::ISODate), QString::fromLatin1(m.tipo), m.quantidade,
                 m.custo});
    // The earlier invoicing's order, as the sales screen wrote it.
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                           "CODVENDEDOR, FATURADO, TOTALPEDIDO) values ('01', '55', '00001234', '00000000', '2011-01-25', "
                           "'001', '0007', 'S', 100)"));
    Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                           "QUANTIDADE, PRECOUNIT) values ('01', '55', '00001234', 1, '00000000', '000123', '0000', 1, 100)"));
    // Fingerprint of the ledger and the product stock: each row's document, date, sequence, type,
    // quantity, previous stock and average costs, plus COMPPROD's stock and average. Equal
    // fingerprints mean nothing moved.
    auto livro = [this] {
        return Valor(QStringLiteral(
                         "select list(L, ' ; ') from (select trim(DOCUMENTO) || '|' || DT_MOVIMENTO || '|' || SEQUENCIA || '|' "
                         "|| TIPOMOV || '|' || QUANTIDADE || '|' || ESTOQANT || '|' || PRECMEDANT || '|' || PRECOMEDIO as L "
                         "from MVGERAL order by DT_MOVIMENTO, SEQUENCIA)"))
                   .toString() +
               QStringLiteral(" ; ") +
               Valor(QStringLiteral("select ESTOQUE || '|' || PRECOMEDIO from COMPPROD where CODEMPRESA = '01' and "
                                    "CODPROD = '000123'"))
                   .toString();
    };
    const QString antes = livro();
    // Guards against two empty fingerprints comparing equal.
    ASSERT_FALSE(antes.isEmpty());

    // The undo, as the invoicing's: the order's ledger rows removed with
    // their walks put off, inside the closing's transaction.
    auto anterior = DefineCancelaFaturamentoPdv([this](const QString&, const QString&, const QString&, TEtapasAutoridadePdv&) {
        // Ledger rows are deleted by DOCUMENTO and order rows by CODPEDIDO, all through the fake's
        // connection. Conclui runs before the hook answers true.
        TCaminhadaAdiadaEstoque adiada(RoDuduriv.get());
        for (const char* t : {"MVGERAL", "PEDIDOI", "PEDIDOC"})
            m_tela.Sql(QStringLiteral("delete from %1 where %2 = '00001234'")
                           .arg(QString::fromLatin1(t),
                                QLatin1String(qstrcmp(t, "MVGERAL") == 0 ? "DOCUMENTO" : "CODPEDIDO")),
                       {});
        adiada.Conclui();
        return true;
    });
    // The order written again; what is still to be walked at that moment
    // is noted.
    QStringList pendentes;
    m_tela.Gravador = [&] {
        TQueryBdeDbExpress q(RoDuduriv.get());
        // MVGERAL_PENDENTE is read when the rewrite starts, before the new rows go in, so it shows
        // what the undo left to walk.
        q.SQL().SetText(QStringLiteral("select CODPROD, DT_MOVIMENTO from MVGERAL_PENDENTE"));
        q.Open();
        pendentes.clear();
        for (q.First(); !q.Eof(); q.Next())
            pendentes << q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed() + QLatin1Char(' ') +
                             q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate().toString(Qt::ISODate);
        const QDateTime data(QDate(2011, 1, 25), QTime(0, 0));
        m_tela.Sql(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, CODOPER, "
                                  "CODVENDEDOR, FATURADO, TOTALPEDIDO, TIPOENCERRAMENTO) values ('01', '55', '00001234', "
                                  "'00000000', :P1, '001', '0007', 'S', 100, 2)"),
                   {data});
        m_tela.Sql(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, "
                                  "CODGRADE, QUANTIDADE, PRECOUNIT) values ('01', '55', '00001234', 1, '00000000', '000123', "
                                  "'0000', 1, 100)"),
                   {});
        // The ledger row's quantity comes from QtdeMovimentada, which is 0,5 on the first attempt.
        m_tela.Sql(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                                  "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'C', '00000000', '00001234', '000123', "
                                  "'0000', :P1, '55', :P2)"),
                   {data, m_tela.QtdeMovimentada});
        return QStringLiteral("00001234");
    };
    // First with the stock check refusing what was written, then as it should be.
    Executa(QStringLiteral("update PARAFAT set CHECAGRVESTPDV = 'S'"));
    // With the stock check on, 0,5 against the item's 1 makes the first F12 fail.
    m_tela.QtdeMovimentada = 0.5;
    m_refaturamento = true;
    QStringList falha;
    QString depoisDaFalha;
    int pedidosDepoisDaFalha = -1;
    Fecha([&](TFPDVEnc* f) {
        Digita(f->Entrada, QStringLiteral("100"));
        Tecla(f, Qt::Key_F12);
        falha = m_msgs.Textos();
        // Taken after the failure while the window is open: ledger and stock must be back as they
        // were.
        depoisDaFalha = livro();
        pedidosDepoisDaFalha = Conta(QStringLiteral("PEDIDOI"), QStringLiteral("CODPEDIDO = '00001234' and QUANTIDADE = 1"));
        m_msgs.registros.clear();
        // The second attempt writes a matching quantity.
        m_tela.QtdeMovimentada = 1;
        Tecla(f, Qt::Key_F12);
    });
    DefineCancelaFaturamentoPdv(anterior);
    ASSERT_EQ(falha.size(), 1);
    EXPECT_TRUE(falha.first().startsWith(
        QStringLiteral("Não conformidade durante a gravação/faturamento do PDV:\rA quantidade gravada")))
        << falha.first().toStdString();
    EXPECT_EQ(depoisDaFalha.toStdString(), antes.toStdString());
    EXPECT_EQ(pedidosDepoisDaFalha, 1);

    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Between the undo and the rewrite nothing was walked yet.
    EXPECT_EQ(pendentes, QStringList{QStringLiteral("000123 2011-01-25")});
    // Undo and rewrite together leave the ledger and the stock exactly as before.
    EXPECT_EQ(livro().toStdString(), antes.toStdString());
    EXPECT_EQ(Conta(QStringLiteral("ENCEFAT"), QStringLiteral("1 = 1")), 1);
}

// A cost of 40 on 2 units is 80 against a sale of 100, so the profit shown is 20,00. The delivery
// date and hour are checked as each field is left.
TEST_F(EncerramentoPdv, LucroEntregaERentabilidade)
{
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO) values ('01', '000123', "
                           "'0000', 10, 40)"));
    Executa(QStringLiteral("update PARAFAT set EXIBIRLUCROPDV = 3"));
    Executa(QStringLiteral("delete from PARARENTABILIDADE"));
    Executa(QStringLiteral("insert into PARARENTABILIDADE (ATIVARENTABILIDADE) values ('S')"));
    m_itens = {qMakePair(QStringLiteral("000123"), 2.0)};
    struct Caso {
        const char* data;
        const char* hora;
        const char* dataFinal;
        const char* mensagem;
    };
    // An empty date falls back to the movement date with a valid current hour. A date before the
    // movement is refused, 25:99 is refused as an hour, and 30/01 with 10:30 is kept.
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
            // A refused date ends the action before the hour is reached.
            if (c.mensagem && QString::fromUtf8(c.mensagem).startsWith(QLatin1String("Data")))
                return;
            f->HoraEntrega->setFocus();
            f->HoraEntrega->setCursorPosition(0);
            // The colon is removed, so only the digits are typed.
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
            // With no hour typed, any valid HH:mm is accepted.
            if (*c.hora)
                EXPECT_EQ(hora, QString::fromLatin1(c.hora));
            else
                EXPECT_TRUE(QTime::fromString(hora, QStringLiteral("HH:mm")).isValid()) << hora.toStdString();
        }
    }
    // The profitability button needs a payment first.
    m_msgs.registros.clear();
    // Clicking the profitability button before any payment gives the refusal.
    Fecha([&](TFPDVEnc* f) { QTest::mouseClick(f->btRentEncPdv, Qt::LeftButton); });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não é possível calcular a rentabilidade.\rFavor informar as formas de "
                                                          "pagto.")});
}

// Three instalments typed in the dialog, monthly from 25/01: 100 splits as 33,33, 33,33 and 33,34,
// and the fourth row stays empty.
TEST_F(EncerramentoPdv, ParcelasDigitadasViramDocumentos)
{
    QString valores;
    m_acaoParcelas = [&](TFPreencheParcelas* p) {
        Digita(p->QuantParc, QStringLiteral("3"));
        QStringList v;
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
    EXPECT_EQ(valores, QStringLiteral("25/02/2011=33,33;25/03/2011=33,33;25/04/2011=33,34;//=0,00"));
    EXPECT_EQ(Valor(QStringLiteral("select list(CODDOCTO || ':' || cast(VALORDOCTO * 100 as integer) || ':' || "
                                   "extract(month from DT_VENCIMENTO), ',') from (select * from DOCUREC order by CODDOCTO)"))
                  .toString(),
              QStringLiteral("5500001234-A:3333:2,5500001234-B:3333:3,5500001234-C:3334:4"));
    // Typed instalments leave the closing without a term code.
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(CODPRAZO, '') from ENCEFAT")).toString(), QString());
}

TEST_F(EncerramentoPdv, ParcelasCanceladasNaoConfirmamOReceber)
{
    // Escape in the instalments dialog.
    m_acaoParcelas = [&](TFPreencheParcelas* p) { QTest::keyClick(p->QuantParc, Qt::Key_Escape); };
    double receber = -1;
    Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F9);
            QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            receber = f->Estado().VlrReceber;
        },
        100, QStringLiteral("00000042"));
    // Nothing was accepted as receivable.
    EXPECT_EQ(receber, 0);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

// Minimum instalment 50, with an entry of 30 and one instalment of 70. With '2' the entry is taken
// as at-sight cash. With 'S' the entry counts as an instalment dated 25/01 and is refused.
TEST_F(EncerramentoPdv, ParcelaMinima)
{
    // Both statements, so the minimum holds whether or not a row for branch 01 already exists.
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
        // The general notice about at-sight instalments is dropped, so only the minimum message is
        // compared.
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
            // Cleanup after the accepted case, before 'S' runs.
            for (const char* t : {"PEDIDOI", "PEDIDOC", "MVGERAL", "ENCEFAT", "MOVIMEN", "DOCUREC", "MOVIREC"})
                Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        }
    }
}

// Agreement card 0001 belongs to customer 42 with due day 10. One agreement line of 100 is
// written, and receivables are made for the card's customer, while the sale's customer is
// 00000000.
TEST_F(EncerramentoPdv, ConvenioGeraLinhaEDocumentosDaAdministradora)
{
    Executa(QStringLiteral("insert into CARTCON (CODIGO, NOME, CODCLIENTE, DIAVENCIMENTO) values ('0001', 'CONVENIO X', "
                           "'00000042', 10)"));
    Fecha([&](TFPDVEnc* f) {
        Tecla(f, Qt::Key_F6);
        ASSERT_EQ(f->PageEnc->currentWidget(), f->TabConvenio);
        // "1" completes to card 0001 and shows its name.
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
    // Document codes start with the order code followed by 01.
    EXPECT_TRUE(Valor(QStringLiteral("select first 1 CODDOCTO from DOCUREC")).toString().startsWith(QStringLiteral("0000123401")));
}

// The same card and registration twice, 30 then 20. Yes joins them into one line of 50; No keeps
// one line of 30.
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
                // When the page stayed open after a refused line, Escape leaves it so the next F6
                // starts clean.
                if (f->PageEnc->currentWidget() != f->TabEncerra)
                    Tecla(f, Qt::Key_Escape);
            }
            // Lines are counted up to the first empty one, at most 100.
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
    // Card 0002 has no due day, no clearing days and no term, so it is refused as soon as it is
    // typed.
    Fecha([&](TFPDVEnc* f) {
        Tecla(f, Qt::Key_F6);
        Digita(f->Codigo, QStringLiteral("2"));
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Este cartão não tem dia de vencimento, dias de compensação e nem "
                                                          "código de prazo cadastrado!\rFavor colocar o dia de vencimento ou "
                                                          "dias de compensação ou prazo no cadastro de convênios, ou escolher "
                                                          "outro cartão.")});
}

// Customer 42 may pay only with form RC. Cash asks for release code "11", and the sale is written
// only when released.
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

// Two credits of 30 and 50. Accepted, they cut the 100 to pay to 20. Each is spent in full by an M
// row tied to order 00001234, and the order records 80 of credit discount.
TEST_F(EncerramentoPdv, CreditoDoClienteUsadoNaVenda)
{
    Executa(QStringLiteral("update PARAFAT set USARCREDITO = 'S'"));
    // Entries are "document:value", split at the colon.
    for (const char* doc : {"00000001:30", "00000002:50"}) {
        const QStringList p = QString::fromLatin1(doc).split(QLatin1Char(':'));
        Executa(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                               "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORMOVIMENTO, VALORAPROVEITADO) values ('01', '55', :P1, "
                               "'00000042', 'C', '0', '00000000', :P2, 0)"),
                {p[0], p[1].toDouble()});
    }
    QString aPagar;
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

// Credits whose settling columns the finance register filled (not "0" and
// "00000000"): each is used by its own stored key, alone or beside a credit
// of the same document that differs only there, and its integration rows
// carry that key.
TEST_F(EncerramentoPdv, CreditoComBaixaPreenchidaUsadoPelaChaveGravada)
{
    LoginContext().UsarInteg = true;
    Executa(QStringLiteral("update PARAFAT set USARCREDITO = 'S'"));
    Executa(QStringLiteral("delete from PARAINT"));
    Executa(QStringLiteral("insert into PARAINT (IMPPDVNAOFISCAL) values ('S')"));
    struct Caso {
        const char* creditos; // TIPODOCUMENTOBAIXA/DOCUMENTOBAIXA=VALORMOVIMENTO, ...
        const char* aproveitado;
        int usado;
        const char* integracao;
    };
    const Caso casos[] = {
        {"98/00000005=30", "98/00000005=30", 30,
         "A:01;55;00000001;00000042;C;98;00000005|I:01;55;00000001;00000042;M;55;00001234"},
        {"0/00000000=30,98/00000005=20", "0/00000000=30,98/00000005=20", 50,
         "A:01;55;00000001;00000042;C;0;00000000|A:01;55;00000001;00000042;C;98;00000005|"
         "A:01;55;00000001;00000042;M;55;00001234|I:01;55;00000001;00000042;M;55;00001234"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.creditos);
        for (const char* t : {"PEDIDOI", "PEDIDOC", "MVGERAL", "ENCEFAT", "MOVIMEN", "MVINTEG", "CREDITOS"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        // Each credit is "type/document=value", split at "/" and "=".
        for (const QString& cr : QString::fromLatin1(c.creditos).split(QLatin1Char(','))) {
            const QStringList p = cr.split(QRegularExpression(QStringLiteral("[/=]")));
            Executa(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                                   "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORMOVIMENTO, VALORAPROVEITADO) values ('01', '55', "
                                   "'00000001', '00000042', 'C', :P1, :P2, :P3, 0)"),
                    {p[0], p[1], p[2].toDouble()});
        }
        m_msgs.registros.clear();
        m_msgs.respostas = {true};
        const int r = Fecha(
            [&](TFPDVEnc* f) {
                // Cash pays what the credits leave: 70 in the first case, 50 in the second.
                Digita(f->Entrada, QString::number(100 - c.usado));
                Tecla(f, Qt::Key_F12);
                // When F12 failed, the window is closed so the test reaches its assertions.
                if (f->isVisible())
                    f->reject();
            },
            100, QStringLiteral("00000042"));
        EXPECT_EQ(r, QDialog::Accepted) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        // The checks below need a closed sale; the failure was already reported above.
        if (r != QDialog::Accepted)
            continue;
        EXPECT_EQ(Valor(QStringLiteral("select list(trim(TIPODOCUMENTOBAIXA) || '/' || trim(DOCUMENTOBAIXA) || '=' || "
                                       "cast(VALORAPROVEITADO as integer), ',') from (select * from CREDITOS where "
                                       "TIPOREGISTRO = 'C' order by TIPODOCUMENTOBAIXA)"))
                      .toString(),
                  QString::fromLatin1(c.aproveitado));
        EXPECT_EQ(Centavos(QStringLiteral("select sum(VALORMOVIMENTO) from CREDITOS where TIPOREGISTRO = 'M' and "
                                          "DOCUMENTOBAIXA = '00001234'")),
                  c.usado * 100);
        EXPECT_EQ(Centavos(QStringLiteral("select DESCCREDITO from PEDIDOC")), c.usado * 100);
        EXPECT_EQ(Valor(QStringLiteral("select list(ACAO || ':' || CHAVE, '|') from (select * from MVINTEG where TABELA = "
                                       "'CREDITOS' order by CHAVE, ACAO)"))
                      .toString(),
                  QString::fromLatin1(c.integracao));
    }
}

// Another terminal spends part of a credit between the offer and F12: the
// closing rolls back with the credits message instead of spending more than
// the credit holds, and the other terminal's use stands.
TEST_F(EncerramentoPdv, CreditoGastoEmOutroTerminalDesfazOFechamento)
{
    Executa(QStringLiteral("update PARAFAT set USARCREDITO = 'S'"));
    for (const char* doc : {"00000001:30", "00000002:50"}) {
        const QStringList p = QString::fromLatin1(doc).split(QLatin1Char(':'));
        Executa(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                               "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORMOVIMENTO, VALORAPROVEITADO) values ('01', '55', :P1, "
                               "'00000042', 'C', '0', '00000000', :P2, 0)"),
                {p[0], p[1].toDouble()});
    }
    bool aberta = false;
    m_msgs.respostas = {true};
    Fecha(
        [&](TFPDVEnc* f) {
            // Runs while the closing waits, standing for another terminal. 25 of the 50 are spent,
            // leaving 30 + 25 = 55 available against the 80 taken.
            Executa(QStringLiteral("update CREDITOS set VALORAPROVEITADO = 25 where DOCUMENTO = '00000002' and "
                                   "TIPOREGISTRO = 'C'"));
            Digita(f->Entrada, QStringLiteral("20"));
            Tecla(f, Qt::Key_F12);
            // The window is still open after the rollback.
            aberta = f->isVisible();
            f->reject();
        },
        100, QStringLiteral("00000042"));
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("O Cliente 00000042 tem um crédito de 80,00\rDeseja utilizá-lo agora?"),
                           QStringLiteral("Não conformidade durante a gravação/faturamento do PDV:\rOcorreu um erro durante a "
                                          "gravação dos créditos:\rO crédito disponível do cliente 00000042 é agora de 55,00, "
                                          "menor que os 80,00 abatidos da venda.")}));
    EXPECT_TRUE(aberta);
    EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(Conta(QStringLiteral("ENCEFAT"), QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(Conta(QStringLiteral("CREDITOS"), QStringLiteral("TIPOREGISTRO = 'M'")), 0);
    // Credit 1 unspent, and credit 2 with only the other terminal's 25.
    EXPECT_EQ(Valor(QStringLiteral("select list(DOCUMENTO || '=' || cast(VALORAPROVEITADO as integer), ',') from (select * "
                                   "from CREDITOS order by DOCUMENTO)"))
                  .toString(),
              QStringLiteral("00000001=0,00000002=25"));
}

// With GERACREDCHQ on, the 50 of change on a 150 cheque becomes a credit for customer 42, and the
// label reads Crédito.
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
    // The credit row chains type 55, document 00001234, record C, settling type 0, document
    // 00000000 and 50.
    EXPECT_EQ(Valor(QStringLiteral("select TIPODOCUMENTO || DOCUMENTO || TIPOREGISTRO || TIPODOCUMENTOBAIXA || DOCUMENTOBAIXA "
                                   "|| cast(VALORMOVIMENTO as integer) from CREDITOS"))
                  .toString(),
              QStringLiteral("5500001234C00000000050"));
    // The change became credit, not a cash debit.
    EXPECT_EQ(Conta(QStringLiteral("MOVIMEN"), QStringLiteral("DC = 'D'")), 0);
}

// FInfSenha is called directly with release code "11", and each case drives the dialog.
TEST_F(EncerramentoPdv, SenhaDeLiberacaoESolicitacaoRemota)
{
    // The stored password is SEGREDO; the first case types it in lowercase and is accepted.
    Executa(QStringLiteral("update PARACAD set SENHALIB = :P1"), {FGeraHashSenha(QStringLiteral("SEGREDO"), 1000)});
    // ANA is neither a manager nor allowed to release exchanges. GERENTE is a manager.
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
    auto digita = [](TFInfSenha* d, const QString& senha) {
        d->Senha->setFocus();
        QTest::keyClicks(d->Senha, senha);
        QTest::keyClick(d->Senha, Qt::Key_Return);
    };
    // The last case opens a fresh dialog after the approved request of the third case; OK there
    // does not release.
    const Caso casos[] = {
        {"senha certa", [&](TFInfSenha* d) { digita(d, QStringLiteral("segredo")); }, true, {}},
        {"senha errada", [&](TFInfSenha* d) { digita(d, QStringLiteral("OUTRA")); }, false, {QStringLiteral("Senha inválida")}},
        {"pedido aprovado",
         [&](TFInfSenha* d) {
             // The first click makes request 00000001; the second only reports that it already
             // exists.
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
        // Replaces Fecha's handler, since no closing window is open here.
        m_msgs.aoAbrirDialogo = [&c, &alcadas](QDialog* d) {
            if (auto* s = qobject_cast<TFInfSenha*>(d)) {
                c.acao(s);
            } else if (auto* a = qobject_cast<TFSenhaAlcada*>(d)) {
                // A wrong password, a user without authority, then a manager.
                const char* tentativas[][2] = {{"ANA", "ERRADA"}, {"ANA", "ANA123"}, {"GERENTE", "CHEFE"}};
                // Attempts stop as soon as the dialog closes.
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
    // One request row for all cases: code 00000001, type 55, branch 01, release code 11.
    EXPECT_EQ(Valor(QStringLiteral("select CODLIBERACAO || TIPOPEDIDO || CODEMPRESA || CODSENHA from LIBERAPEDIDO")).toString(),
              QStringLiteral("00000001550111"));
    // Without a stored password nothing is released, not even an empty one.
    Executa(QStringLiteral("update PARACAD set SENHALIB = null"));
    m_msgs.registros.clear();
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        if (auto* s = qobject_cast<TFInfSenha*>(d))
            digita(s, QString());
    };
    EXPECT_FALSE(FInfSenha(QStringLiteral("10")));
}

// A transaction already open on the connection stops F12 before anything is written.
TEST_F(EncerramentoPdv, TransacaoJaAbertaNaoGrava)
{
    Fecha([&](TFPDVEnc* f) {
        Digita(f->Entrada, QStringLiteral("100"));
        // Opened on the same connection the closing writes through.
        RoDuduriv->StartTransaction();
        Tecla(f, Qt::Key_F12);
        // The transaction found open is neither committed nor rolled back.
        EXPECT_TRUE(RoDuduriv->InTransaction());
        RoDuduriv->Rollback();
        EXPECT_TRUE(f->BtOkEncerra->isEnabled());
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Atenção: Há uma transação em aberto, o que indica uma possível falha "
                                                          "no controle de transação do sistema.\rO faturamento não foi feito "
                                                          "e nada foi gravado: tente encerrar novamente e avise o suporte "
                                                          "deste problema.")});
    // The sales screen's write was never called.
    EXPECT_EQ(m_tela.Gravacoes, 0);
}

// With integration on for non-fiscal sales, one insert action is written per row: closing, cash
// entry (keyed by its NUMORD), order header and item.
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
    EXPECT_EQ(Valor(QStringLiteral("select list(TABELA || ':' || ACAO || ':' || CHAVE, '|') from (select * from MVINTEG order by "
                                   "TABELA)"))
                  .toString(),
              QStringLiteral("ENCEFAT:I:01;55;00001234|MOVIMEN:I:") + Valor(QStringLiteral("select NUMORD from MOVIMEN")).toString() +
                  QStringLiteral("|PEDIDOC:I:01;55;00001234;00000000|PEDIDOI:I:01;55;00001234;00000000;000123;0000"));
}

// Limit 100 against 400. After the refusal, the manager's authority password lets the whole 400
// through.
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
            ASSERT_TRUE(f->BtSenhaAlcada->isVisible());
            QTest::mouseClick(f->BtSenhaAlcada, Qt::LeftButton);
            receber = f->Estado().VlrReceber;
        },
        400, QStringLiteral("00000042"));
    EXPECT_EQ(qRound64(receber * 100), 40000);
}

// A manager's authority password given for a customer with overdue debts
// also waives the credit limit for the rest of the closing.
TEST_F(EncerramentoPdv, GerenteQueLiberaOAtrasoDispensaOLimite)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('004', '3 X', 3)"));
    Executa(QStringLiteral("update CLIENTE set LIMITECREDITO = 100 where CODCLIENTE = '00000042'"));
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, SALDODOCTO, "
                           "SITUACAO, DT_VENCIMENTO) values ('01', 'DP', '999-A', '00000042', 10, 10, '1', '2011-01-10')"));
    // Overdue rule 3 asks whether to give a release password. The limit mode 'P' would refuse 400
    // over 100.
    Executa(QStringLiteral("update PARAFAT set CLIENTEATRASOPDV = 3, CHECALIMITECLIENTE = 'P'"));
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, SENHA, GERENTE, LIBERATROCA) values ('GERENTE', :P1, 'S', 'N')"),
            {FGeraHashSenha(QStringLiteral("CHEFE"), 1000)});
    m_msgs.respostas = {true};
    bool alcadaVisivel = false;
    m_acaoInfSenha = [&](TFInfSenha* d) {
        alcadaVisivel = d->BtSenhaAlcada->isVisible();
        QTest::mouseClick(d->BtSenhaAlcada, Qt::LeftButton);
    };
    m_acaoAlcada = [](TFSenhaAlcada* a) {
        a->EdUsuario->setText(QStringLiteral("GERENTE"));
        a->EdSenha->setText(QStringLiteral("CHEFE"));
        QTest::mouseClick(a->BtOk, Qt::LeftButton);
    };
    double receber = -1;
    Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F9);
            Digita(f->CodCliente, QStringLiteral("42"));
            Digita(f->CodPrazo, QStringLiteral("004"));
            QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            receber = f->Estado().VlrReceber;
        },
        400, QStringLiteral("00000042"));
    m_acaoInfSenha = nullptr;
    m_acaoAlcada = nullptr;
    EXPECT_TRUE(alcadaVisivel);
    // Only the overdue question appears; the limit was not checked afterwards.
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Não é possível gerar contas a receber para este cliente,\rpois o mesmo possui "
                                         "documentos e/ou cheques em atraso.\rDeseja informar a senha de liberação?")});
    EXPECT_EQ(qRound64(receber * 100), 40000);
}

// Limit 100 with nothing open; a post-dated cheque of 150 exceeds it. 'P' refuses without asking.
// 'S' asks for the release password, refuses ERRADA and accepts SEGREDO, keeping the cheque.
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
        m_senhasLib = c.senhas;
        int cheques = -1;
        Fecha(
            [&](TFPDVEnc* f) {
                Cheque(f, QStringLiteral("101"), QStringLiteral("150"), QStringLiteral("24/02/2011"));
                cheques = f->Estado().QtdeCheques();
            },
            400, QStringLiteral("00000042"));
        ASSERT_FALSE(m_msgs.Textos().isEmpty());
        EXPECT_TRUE(m_msgs.Textos().first().startsWith(QStringLiteral("O valor deste cheque ultrapassou o limite de crédito do "
                                                                      "cliente \"00000042 - MARIA\".\rSeu limite total é de R$ "
                                                                      "100.00\rSeu limite disponivel é de R$ 100.00\r")))
            << m_msgs.Textos().first().toStdString();
        EXPECT_TRUE(m_msgs.Textos().first().endsWith(QString::fromUtf8(c.fimMensagem)));
        EXPECT_EQ(cheques, c.cheques);
    }
}

// ---- Bank deposit (F11) ---------------------------------------------------------------

class DepositoPdv : public EncerramentoPdv
{
protected:
    // Bank 0237 with agency 01234 and two accounts: 12345-6 with CODEMPRESA ZZ and reduced code
    // 55, and 99999-9 of branch 02. Deposit launch type 007 (credit) is configured.
    void SetUp() override
    {
        EncerramentoPdv::SetUp();
        Executa(QStringLiteral("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0237', 'BRADESCO')"));
        Executa(QStringLiteral("insert into AGENCIA (CODBANCO, CODAGEN, NOMEAGEN) values ('0237', '01234', 'CENTRO')"));
        Executa(QStringLiteral("insert into CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA, CONTAREDU) values ('0237', '01234', "
                               "'12345-6', 'ZZ', 55)"));
        Executa(QStringLiteral("insert into CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA, CONTAREDU) values ('0237', '01234', "
                               "'99999-9', '02', 56)"));
        Executa(QStringLiteral("insert into TIPOLAN (CODIGO, DESCRICAO, TIPO) values ('007', 'DEPOSITO', 'C')"));
        Executa(QStringLiteral("update PARAFAT set TIPOLANDEPOSITOPDV = '007'"));
    }
    // F11, the account typed as the cashier types it, OK.
    static void Deposito(TFPDVEnc* f, const QString& conta = QStringLiteral("12345-6"), const QString& documento =
                                                                                           QStringLiteral("778899"),
                         const QString& valor = QString())
    {
        Tecla(f, Qt::Key_F11);
        ASSERT_EQ(f->PageEnc->currentWidget(), f->TabDeposito);
        // "237" and "1234" are padded to 0237 and 01234.
        Digita(f->CodBancoDep, QStringLiteral("237"));
        Digita(f->CodAgenDep, QStringLiteral("1234"));
        Digita(f->ContaDep, conta);
        // An empty document skips the field, leaving it for the page's own check.
        if (!documento.isEmpty())
            Digita(f->NumDoc, documento);
        // Without a value the page keeps the amount it proposes.
        if (!valor.isEmpty())
            Digita(f->ValorDeposito, valor, false);
        QTest::mouseClick(f->BtOkDeposito, Qt::LeftButton);
    }
};

// Cash 30 and a deposit of the remaining 70: one bank movement of 70, and only the 30 in the cash
// book.
TEST_F(DepositoPdv, DepositoDoRestanteGravaMovimentoBancario)
{
    QString proposto, pago, banco, agencia;
    const int r = Fecha([&](TFPDVEnc* f) {
        Digita(f->Entrada, QStringLiteral("30"));
        Tecla(f, Qt::Key_F11);
        proposto = f->ValorDeposito->text();
        Tecla(f, Qt::Key_Escape); // only hides the page
        Deposito(f);
        banco = f->CodBancoDep->text();
        agencia = f->CodAgenDep->text();
        pago = f->ValorPago->text();
        Tecla(f, Qt::Key_F12);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The page proposes what remains unpaid: 100 − 30.
    EXPECT_EQ(proposto, QStringLiteral("70,00"));
    EXPECT_EQ(banco, QStringLiteral("0237"));
    EXPECT_EQ(agencia, QStringLiteral("01234"));
    EXPECT_EQ(pago, QStringLiteral("100,00"));
    ASSERT_EQ(Conta(QStringLiteral("MOVIBAN"), QStringLiteral("1 = 1")), 1);
    EXPECT_EQ(Centavos(QStringLiteral("select VALORMOV from MOVIBAN")), 7000);
    EXPECT_EQ(Valor(QStringLiteral("select HISTORICO from MOVIBAN")).toString(),
              QStringLiteral("REF. PAGAMENTO VIA BANCO (PDV 1234)"));
    // Branch ZZ from the account row, origin 5500001234, conciliation N with separate launch S,
    // currency 01, credit, type 007, document 778899, and CTCONTAB the account's reduced code 55.
    EXPECT_EQ(Valor(QStringLiteral("select CODEMPRESA || '/' || CODBANCO || '/' || CODAGEN || '/' || trim(CONTA) || '/' || "
                                   "NUMDOCORIG || '/' || CONCILIADO || LANCAVULSO || '/' || CODMOEDA || '/' || DC || '/' || "
                                   "TIPOLANC || '/' || NUMDOC || '/' || CTCONTAB from MOVIBAN"))
                  .toString(),
              QStringLiteral("ZZ/0237/01234/12345-6/5500001234/NS/01/C/007/778899/55"));
    EXPECT_EQ(Valor(QStringLiteral("select cast(DATAMOV as date) from MOVIBAN")).toDate(), QDate(2011, 1, 25));
    // An order number of 12 characters.
    EXPECT_EQ(Valor(QStringLiteral("select char_length(trim(NUMORD)) from MOVIBAN")).toInt(), 12);
    EXPECT_FALSE(Valor(QStringLiteral("select DATAHORA from MOVIBAN")).isNull());
    // The account balance sees the deposit.
    EXPECT_EQ(Centavos(QStringLiteral("select VALOR from MOVIBAN where NATUREZA = 'C' and DT_MOVIMENTO = DATAMOV")), 7000);
    // Only the cash part goes to the cash book.
    EXPECT_EQ(Centavos(QStringLiteral("select sum(VALORMOV) from MOVIMEN")), 3000);
}

TEST_F(DepositoPdv, PaginaDoDeposito)
{
    struct Caso {
        const char* nome;
        std::function<void(TFPDVEnc*)> acao;
        QStringList mensagens;
        const char* pago;
    };
    // No case presses F12. First case: cash 30 and a deposit of 70, then reopening proposes 70
    // again, and typing 50 replaces the deposit, so paid is 30 + 50 = 80. The account of branch 02
    // is refused and emptied, so OK then reports it blank.
    const Caso casos[] = {
        {"reaberto propõe de novo o restante; 50 substitui o depósito",
         [](TFPDVEnc* f) {
             Digita(f->Entrada, QStringLiteral("30"));
             Deposito(f);
             Tecla(f, Qt::Key_F11);
             EXPECT_EQ(f->ValorDeposito->text(), QStringLiteral("70,00"));
             Tecla(f, Qt::Key_Escape);
             Deposito(f, QStringLiteral("12345-6"), QStringLiteral("778899"), QStringLiteral("50"));
         },
         {},
         "80,00"},
        {"documento vazio",
         [](TFPDVEnc* f) { Deposito(f, QStringLiteral("12345-6"), QString()); },
         {QStringLiteral("O Número do Documento não pode ficar em branco.")},
         "0,00"},
        {"conta de outra filial",
         [](TFPDVEnc* f) { Deposito(f, QStringLiteral("99999-9")); },
         {QStringLiteral("Conta não cadastrada!"), QStringLiteral("Conta não pode ficar em branco!")},
         "0,00"},
        {"cancelar tira o depósito do valor pago",
         [](TFPDVEnc* f) {
             Deposito(f);
             Tecla(f, Qt::Key_F11);
             QTest::mouseClick(f->BtCancelarDeposito, Qt::LeftButton);
         },
         {},
         "0,00"},
        {"F2 limpa o depósito",
         [](TFPDVEnc* f) {
             Deposito(f);
             Tecla(f, Qt::Key_F2);
         },
         {},
         "0,00"},
        {"já pago",
         [](TFPDVEnc* f) {
             Digita(f->Entrada, QStringLiteral("100"));
             Tecla(f, Qt::Key_F11);
         },
         {QStringLiteral("Valor pago maior ou igual ao total da venda!")},
         "100,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        QString pago;
        Fecha([&](TFPDVEnc* f) {
            c.acao(f);
            pago = f->ValorPago->text();
        });
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(pago, QString::fromUtf8(c.pago));
    }
    // No case wrote a bank movement.
    EXPECT_EQ(Conta(QStringLiteral("MOVIBAN"), QStringLiteral("1 = 1")), 0);
}

// An empty or unknown launch type keeps the page closed and shows its message.
TEST_F(DepositoPdv, TipoDeLancamentoDoDeposito)
{
    struct Caso {
        const char* tipo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"", "O Tipo de Lançamento não está configurado para depósito, favor configurar na opção de configuração do PDV."},
        {"009", "O Tipo de Lançamento que está configurado para depósito não foi encontrado, favor configurar novamente."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        m_msgs.registros.clear();
        Executa(QStringLiteral("update PARAFAT set TIPOLANDEPOSITOPDV = :P1"), {QString::fromLatin1(c.tipo)});
        bool pagina = true;
        Fecha([&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F11);
            pagina = f->PageEnc->currentWidget() == f->TabDeposito;
        });
        EXPECT_FALSE(pagina);
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
    }
}

// The empty at-sight cash account makes F12 fail after the deposit was entered. The bank movement
// rolls back with the rest, and the retry writes it once.
TEST_F(DepositoPdv, FalhaDesfazODepositoENovaTentativaGravaUmaVez)
{
    Executa(QStringLiteral("update PARAFAT set CTACXAVDVISTA = ''"));
    int tentativas = 0;
    int movibanNaFalha = -1;
    Fecha([&](TFPDVEnc* f) {
        Digita(f->Entrada, QStringLiteral("30"));
        Deposito(f);
        Tecla(f, Qt::Key_F12);
        ++tentativas;
        movibanNaFalha = Conta(QStringLiteral("MOVIBAN"), QStringLiteral("1 = 1"));
        Executa(QStringLiteral("update PARAFAT set CTACXAVDVISTA = '1010001'"));
        Tecla(f, Qt::Key_F12);
        ++tentativas;
    });
    EXPECT_EQ(tentativas, 2);
    ASSERT_FALSE(m_msgs.Textos().isEmpty());
    EXPECT_TRUE(m_msgs.Textos().first().startsWith(QStringLiteral("Não conformidade durante a gravação/faturamento do PDV:")))
        << m_msgs.Textos().first().toStdString();
    EXPECT_EQ(movibanNaFalha, 0);
    ASSERT_EQ(Conta(QStringLiteral("MOVIBAN"), QStringLiteral("1 = 1")), 1);
    EXPECT_EQ(Centavos(QStringLiteral("select VALORMOV from MOVIBAN")), 7000);
    EXPECT_EQ(Valor(QStringLiteral("select HISTORICO from MOVIBAN")).toString(),
              QStringLiteral("REF. PAGAMENTO VIA BANCO (PDV 1234)"));
}

// ---- Notice to issue an invoice (installation setting) -----------------------------------

TEST_F(EncerramentoPdv, AvisoDeNotaFiscalPorTipoDoFornecedor)
{
    // The program folder points at a temporary folder so that this test's ini file is the one
    // read. It is reset at the end.
    DefinePastaPrograma(PastaTemporaria());
    {
        QSettings ini(QDir(PastaTemporaria()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
        // Company names separated by ";". The login name POSTO CENTRAL matches "Posto Central", so
        // case is ignored.
        ini.setValue(QStringLiteral("Pdv/EmpresasAvisoNotaFiscal"), QStringLiteral("OUTRA; Posto Central"));
        ini.sync();
    }
    const QString nomeAntes = LoginContext().NomeEmpresa;
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000077', 'DISTRIBUIDORA')"));
    Executa(QStringLiteral("update PRODUTO set PRINCIPALFORNEC = '000077' where CODPROD = '000123'"));
    struct Caso {
        const char* empresa;
        const char* tipo;
        int avisos;
    };
    // The type of the product's main supplier decides the count: 001 gives one notice, 002 two and
    // 003 none. Another company name gives none.
    const Caso casos[] = {
        {"POSTO CENTRAL", "001", 1},
        {"POSTO CENTRAL", "002", 2},
        {"POSTO CENTRAL", "003", 0},
        {"POSTO DO LADO", "002", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + " " + c.tipo);
        // Tables emptied so each case closes the same order 00001234 again.
        Executa(QStringLiteral("delete from MOVIMEN"));
        Executa(QStringLiteral("delete from ENCEFAT"));
        Executa(QStringLiteral("delete from MVINTEG"));
        Executa(QStringLiteral("delete from MVGERAL"));
        Executa(QStringLiteral("delete from PEDIDOI"));
        Executa(QStringLiteral("delete from PEDIDOC"));
        Executa(QStringLiteral("update FORNECE set CODTIPO = :P1"), {QString::fromLatin1(c.tipo)});
        LoginContext().NomeEmpresa = QString::fromLatin1(c.empresa);
        m_msgs.registros.clear();
        const int r = Fecha([&](TFPDVEnc* f) {
            Digita(f->Entrada, QStringLiteral("100"));
            Tecla(f, Qt::Key_F12);
        });
        EXPECT_EQ(r, QDialog::Accepted);
        EXPECT_EQ(m_msgs.Textos(), QStringList(c.avisos, QStringLiteral("Favor emitir nota fiscal para este PDV.")));
    }
    LoginContext().NomeEmpresa = nomeAntes;
    DefinePastaPrograma(QString());
}

// ---- Profitability (first check of F12) -------------------------------------------------

TEST_F(EncerramentoPdv, RentabilidadeAbaixoDaDesejadaPedeLiberacao)
{
    Executa(QStringLiteral("update PARACAD set SENHALIB = :P1"), {FGeraHashSenha(QStringLiteral("SEGREDO"), 1000)});
    Executa(QStringLiteral("delete from PARARENTABILIDADE"));
    // Costs 3, 4 and 5 and a desired percentage of 20.
    Executa(QStringLiteral("insert into PARARENTABILIDADE (ATIVARENTABILIDADE, CUSTOOPERACIONAL, CUSTOSVENDA, "
                           "CUSTOSFINANCEIROS, PERCRENTDESEJADO) values ('S', 3, 4, 5, 20)"));
    const QString pergunta =
        QStringLiteral("O percentual op. é inferior ao estipulado pelo sistema.\rDeseja digitar a senha de liberação?");
    struct Caso {
        const char* nome;
        const char* ativa;
        double margem;
        QList<bool> respostas;
        const char* senha; // typed in the release dialog; null: not opened
        bool gravada;
        QStringList mensagens;
    };
    // A margin equal to the desired one passes. 15 asks, and the sale is written only after the
    // right password, typed in lowercase.
    const Caso casos[] = {
        {"rentabilidade desligada", "N", 5, {}, nullptr, true, {}},
        {"margem acima da desejada", "S", 25, {}, nullptr, true, {}},
        {"margem igual à desejada", "S", 20, {}, nullptr, true, {}},
        {"abaixo, sem senha", "S", 15, {false}, nullptr, false, {pergunta}},
        {"abaixo, senha errada", "S", 15, {true}, "OUTRA", false, {pergunta, QStringLiteral("Senha inválida")}},
        {"abaixo, liberada", "S", 15, {true}, "segredo", true, {pergunta}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from MOVIMEN"));
        Executa(QStringLiteral("delete from MVINTEG"));
        Executa(QStringLiteral("delete from ENCEFAT"));
        Executa(QStringLiteral("delete from MVGERAL"));
        Executa(QStringLiteral("delete from PEDIDOI"));
        Executa(QStringLiteral("delete from PEDIDOC"));
        Executa(QStringLiteral("update PARARENTABILIDADE set ATIVARENTABILIDADE = :P1"), {QString::fromLatin1(c.ativa)});
        m_msgs.registros.clear();
        m_msgs.respostas = c.respostas;
        // The fake answers the closing with this margin.
        m_tela.Margem = c.margem;
        m_tela.Pagamentos = TPagamentosRentabilidadePdv();
        bool dialogo = false;
        // The release code asked is "11". The password is typed and confirmed with Enter.
        m_acaoInfSenha = [&](TFInfSenha* d) {
            dialogo = true;
            EXPECT_EQ(d->CodSenha, QStringLiteral("11"));
            d->Senha->setFocus();
            QTest::keyClicks(d->Senha, QString::fromLatin1(c.senha));
            QTest::keyClick(d->Senha, Qt::Key_Return);
        };
        const int r = Fecha([&](TFPDVEnc* f) {
            Digita(f->Entrada, QStringLiteral("100"));
            Tecla(f, Qt::Key_F12);
        });
        EXPECT_EQ(r == QDialog::Accepted, c.gravada);
        EXPECT_EQ(dialogo, c.senha != nullptr);
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), c.gravada ? 1 : 0);
        // When profitability is on, the closing passed 100 of cash, a sale of 100 and financial
        // costs of 5.
        if (QString::fromLatin1(c.ativa) == QLatin1String("S")) {
            // The sales screen got the payments and the cost parameters.
            EXPECT_EQ(qRound64(m_tela.Pagamentos.Dinheiro * 100), 10000);
            EXPECT_EQ(qRound64(m_tela.Pagamentos.TotalVenda * 100), 10000);
            EXPECT_EQ(qRound64(m_tela.Pagamentos.CustosFinanceiros), 5);
        }
    }
    m_acaoInfSenha = nullptr;
}

// ---- Release of the receivables beyond the credit limit -----------------------------------

TEST_F(EncerramentoPdv, LiberacaoDoReceberPorSenhaOuPedidoRemoto)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, VENCERNODIA, CARENCIA) values ('004', "
                           "'3 X DIA 10', 3, 10, 0)"));
    Executa(QStringLiteral("update CLIENTE set LIMITECREDITO = 1000 where CODCLIENTE = '00000042'"));
    Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, SALDODOCTO, "
                           "SITUACAO) values ('01', 'DP', '999-A', '00000042', 700, 700, '1')"));
    Executa(QStringLiteral("update PARAFAT set CHECALIMITECLIENTE = 'S'"));
    Executa(QStringLiteral("update PARACAD set SENHALIB = :P1"), {FGeraHashSenha(QStringLiteral("SEGREDO"), 1000)});
    // End of the limit message, which every case shows first.
    const QString limite = QStringLiteral("Informe a senha de liberação ou utilize a forma de pagamento à vista.");
    struct Caso {
        const char* nome;
        std::function<void(TFPDVEnc*)> acao; // after the limit message
        bool gravada;
        QStringList mensagens; // after the limit message
    };
    // Marks the request approved for the given branch and release code.
    auto aprova = [this](const char* empresa, const char* tipo) {
        Executa(QStringLiteral("update LIBERAPEDIDO set STATUS = 'A', CODEMPRESA = :P1, CODSENHA = :P2"),
                {QString::fromLatin1(empresa), QString::fromLatin1(tipo)});
    };
    // A request approved for branch 02 or for code 11 does not release; only branch 01 with code
    // 06 does. The typed password is also compared without case.
    const Caso casos[] = {
        {"senha certa",
         [](TFPDVEnc* f) { Digita(f->SenhaLibRec, QStringLiteral("segredo")); },
         true,
         {}},
        {"senha errada",
         [](TFPDVEnc* f) { Digita(f->SenhaLibRec, QStringLiteral("outra")); },
         false,
         {QStringLiteral("Senha inválida!")}},
        {"aprovado para outra filial",
         [&](TFPDVEnc* f) {
             QTest::mouseClick(f->BtLiberacao, Qt::LeftButton);
             aprova("02", "06");
             QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
         },
         false,
         {QStringLiteral("Senha inválida!")}},
        {"aprovado para outro tipo",
         [&](TFPDVEnc* f) {
             QTest::mouseClick(f->BtLiberacao, Qt::LeftButton);
             aprova("01", "11");
             QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
         },
         false,
         {QStringLiteral("Senha inválida!")}},
        {"pedido aprovado",
         [&](TFPDVEnc* f) {
             QTest::mouseClick(f->BtLiberacao, Qt::LeftButton);
             EXPECT_EQ(f->LbSenhaRec->text(), QStringLiteral("Código de liberação : ") +
                                                  Valor(QStringLiteral("select CODLIBERACAO from LIBERAPEDIDO")).toString() +
                                                  QStringLiteral("\nInforme ao gerente"));
             QTest::mouseClick(f->BtLiberacao, Qt::LeftButton);
             aprova("01", "06");
             QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
             // Nothing secret was put into the page.
             EXPECT_TRUE(f->SenhaLibRec->text().isEmpty());
         },
         true,
         {QStringLiteral("Já foi solicitado pedido de liberação")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The open document 999-A stays; everything else goes, so each case starts clean.
        for (const char* t : {"DOCUREC where CODDOCTO <> '999-A'", "MOVIREC", "MVINTEG", "ENCEFAT", "MOVIMEN", "MVGERAL",
                              "PEDIDOI", "PEDIDOC", "LIBERAPEDIDO"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        m_msgs.registros.clear();
        bool visivel = false;
        const int r = Fecha(
            [&](TFPDVEnc* f) {
                Tecla(f, Qt::Key_F9);
                Digita(f->CodPrazo, QStringLiteral("004"));
                QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
                // After the refusal the password field is shown and focused.
                visivel = f->SenhaLibRec->isVisible() && f->SenhaLibRec->hasFocus();
                c.acao(f);
                // F12 only when the page closed with the receivable accepted.
                if (f->PageEnc->currentWidget() == f->TabEncerra)
                    Tecla(f, Qt::Key_F12);
            },
            400, QStringLiteral("00000042"));
        EXPECT_TRUE(visivel);
        ASSERT_FALSE(m_msgs.Textos().isEmpty());
        EXPECT_TRUE(m_msgs.Textos().first().endsWith(limite));
        EXPECT_EQ(m_msgs.Textos().mid(1), c.mensagens);
        EXPECT_EQ(r == QDialog::Accepted, c.gravada);
        EXPECT_EQ(Centavos(QStringLiteral("select coalesce(sum(VALORDOCTO), 0) from DOCUREC where CODDOCTO <> '999-A'")),
                  c.gravada ? 40000 : 0);
    }
    // The request's text names the order, the user, the customer and the limits.
    const QString dados = Valor(QStringLiteral("select DADOS from LIBERAPEDIDO")).toString();
    EXPECT_TRUE(dados.startsWith(QStringLiteral("Pedido......: ") +
                                 Valor(QStringLiteral("select CODLIBERACAO from LIBERAPEDIDO")).toString() + QLatin1Char('\n')))
        << dados.toStdString();
    EXPECT_TRUE(dados.contains(QStringLiteral("Cliente.....: 00000042"))) << dados.toStdString();
    // Limit 1000, 700 open and 300 available.
    EXPECT_TRUE(dados.contains(QStringLiteral("Limite de Crédito .:    1000"))) << dados.toStdString();
    EXPECT_TRUE(dados.contains(QStringLiteral("Valor em Aberto....:    700"))) << dados.toStdString();
    EXPECT_TRUE(dados.contains(QStringLiteral("Disponível.........:    300"))) << dados.toStdString();
    // Code 06, branch 01, approved.
    EXPECT_EQ(Valor(QStringLiteral("select CODSENHA || CODEMPRESA || STATUS from LIBERAPEDIDO")).toString(),
              QStringLiteral("0601A"));
}

// A display line of the sale goes into the request under "Itens do Pedido:", with the column
// header two lines below and the item four lines below.
TEST_F(EncerramentoPdv, PedidoDeLiberacaoListaOsItensDaVenda)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('004', '3 X', 3)"));
    Executa(QStringLiteral("update CLIENTE set LIMITECREDITO = 100 where CODCLIENTE = '00000042'"));
    Executa(QStringLiteral("update PARAFAT set CHECALIMITECLIENTE = 'S'"));
    m_linhas = {{QStringLiteral("000123"), QStringLiteral("PARAFUSO"), QStringLiteral("UN"), QStringLiteral("0000"),
                 QStringLiteral("2"), QStringLiteral("100,00"), QStringLiteral("200,00"), QStringLiteral("REF-1")}};
    Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F9);
            Digita(f->CodPrazo, QStringLiteral("004"));
            QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
            QTest::mouseClick(f->BtLiberacao, Qt::LeftButton);
        },
        200, QStringLiteral("00000042"));
    const QStringList linhas = Valor(QStringLiteral("select DADOS from LIBERAPEDIDO")).toString().split(QLatin1Char('\n'));
    const int i = linhas.indexOf(QStringLiteral("Itens do Pedido:"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(linhas.value(i + 2),
              QStringLiteral("Código  Descrição                       Und  Grade   Qtde  Preço  Tot.Prod. Ref.                "));
    EXPECT_EQ(linhas.value(i + 4),
              QStringLiteral("000123  PARAFUSO                        UN   0000      2  100,00      200,00 REF-1               "));
}

// ---- Accounting entries of the closed sale -------------------------------------------------

class ContabilidadePdv : public EncerramentoPdv
{
protected:
    // Accounting on for operation 001 with one rule: debit CAIXA (101) and credit VENDAS (301) of
    // cash less change, with history 00012 filled from the order and the customer.
    void SetUp() override
    {
        EncerramentoPdv::SetUp();
        Executa(QStringLiteral("update CDOPERC set GERACTB = 'S' where CODOPER = '001'"));
        Executa(QStringLiteral("update FILIAIS set LANCINICIO = '2011-01-01', LANCFIM = '2011-12-31' where CODEMPRESA = '01'"));
        Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) values (101, '00', '1.1.01', "
                               "'CAIXA')"));
        Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) values (301, '00', '3.1.01', "
                               "'VENDAS')"));
        Executa(QStringLiteral("insert into INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) values ('CAIXA', "
                               "'01', 'CR', 101)"));
        Executa(QStringLiteral("insert into INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) values ('VENDAS', "
                               "'01', 'CR', 301)"));
        // *NUM and *CLI are the history's two markers, filled in order by FORMULAHISTPD1 and
        // FORMULAHISTPD2.
        Executa(QStringLiteral("insert into HISTCTB (CODIGOHIS, DESCRICAO) values ('00012', 'Venda PDV *NUM cliente *CLI.')"));
        Executa(QStringLiteral("insert into INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) values ('01', '001', "
                               "'TFPDVNFISC', '1')"));
        // History code '12' reaches LANCCTB as 00012.
        Executa(QStringLiteral("insert into INTCONTABILI (CODEMPRESA, CODOPER, FORM, DEBITO, CREDITO, CODIGOHIS, FORMULA, "
                               "FORMULAHISTPD1, FORMULAHISTPD2) values ('01', '001', 'TFPDVNFISC', 'CAIXA', 'VENDAS', '12', "
                               "'TAB_EnceFat.VlrDinheiro - TAB_EnceFat.VlrTroco', 'TAB_EnceFat.CodPedido', "
                               "'TAB_EnceFat.CodCliente')"));
    }
    // Types 150 on the given total, 100 by default, so the formula gives 150 − 50 = 100.
    int Vende(double total = 100)
    {
        return Fecha(
            [&](TFPDVEnc* f) {
                Digita(f->Entrada, QStringLiteral("150"));
                Tecla(f, Qt::Key_F12);
            },
            total, QStringLiteral("00000042"));
    }
};

// One double entry: two rows under one NUMEROLANC, credit 301 at sequence 0 and debit 101 at
// sequence 1, 100 each.
TEST_F(ContabilidadePdv, VendaEmDinheiroGeraPartidasDobradas)
{
    EXPECT_EQ(Vende(), QDialog::Accepted);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Conta(QStringLiteral("LANCCTB"), QStringLiteral("1 = 1")), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct NUMEROLANC) from LANCCTB")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select SEQUENCIA || '/' || CONTAREDU || '/' || CONTAANAL || '/' || NATUREZA from LANCCTB "
                                   "order by SEQUENCIA"))
                  .toString(),
              QStringLiteral("0/301/3.1.01/C"));
    EXPECT_EQ(Valor(QStringLiteral("select SEQUENCIA || '/' || CONTAREDU || '/' || CONTAANAL || '/' || NATUREZA from LANCCTB "
                                   "where SEQUENCIA = 1"))
                  .toString(),
              QStringLiteral("1/101/1.1.01/D"));
    // Both rows carry the filled history, document 5500001234, date 25/01/2011 and a 12-character
    // stamp starting 250111.
    EXPECT_EQ(Conta(QStringLiteral("LANCCTB"),
                    QStringLiteral("VALORLANC = 100 and TIPOLANC = 'D' and CODDOCTO = '5500001234' and CODIGOHIS = '00012' and "
                                   "HISTORICO = 'Venda PDV 00001234 cliente 00000042.' and CODEMPRESA = '01' and "
                                   "cast(DT_LANC as date) = '2011-01-25' and char_length(DATAHORA) = 12 and "
                                   "DATAHORA starting with '250111'")),
              2);
    // The posting number of the entries is the one the order keeps, drawn by this closing.
    const QString numOrd = Valor(QStringLiteral("select NUMORDCTB from PEDIDOC where CODPEDIDO = '00001234'")).toString();
    EXPECT_EQ(numOrd.size(), 12);
    EXPECT_EQ(Conta(QStringLiteral("LANCCTB"), QStringLiteral("NUMORD = '%1'").arg(numOrd)), 2);
    EXPECT_EQ(Conta(QStringLiteral("MOVIMEN"), QStringLiteral("NUMORD = '%1'").arg(numOrd)), 1);
}

// Mode '2' defers the entries: no LANCCTB, and one CONTABILIZACAOFUTURA row with debit 101, credit
// 301 and 100.
TEST_F(ContabilidadePdv, ContabilizacaoPosteriorEFormulaZero)
{
    Executa(QStringLiteral("update INTCONTABILC set TPCONTABPOSTERIOR = '2'"));
    // A second row whose amount is 0 posts nothing.
    Executa(QStringLiteral("insert into INTCONTABILI (CODEMPRESA, CODOPER, FORM, DEBITO, CREDITO, CODIGOHIS, FORMULA) values "
                           "('01', '001', 'TFPDVNFISC', 'VENDAS', 'CAIXA', '12', 'TAB_EnceFat.VlrReceber')"));
    EXPECT_EQ(Vende(), QDialog::Accepted);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("LANCCTB"), QStringLiteral("1 = 1")), 0);
    ASSERT_EQ(Conta(QStringLiteral("CONTABILIZACAOFUTURA"), QStringLiteral("1 = 1")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select CODEMPRESA || ORIGEMLANCAMENTO || '|' || CHAVE || '|' || CONTAREDUDEB || '|' || "
                                   "CONTAREDUCRED || '|' || HISTORICO from CONTABILIZACAOFUTURA"))
                  .toString(),
              QStringLiteral("0106|01$%$55$%$00001234$%$00000042$%$|101|301|Venda PDV 00001234 cliente 00000042."));
    EXPECT_EQ(Centavos(QStringLiteral("select VALORLANCAMENTO from CONTABILIZACAOFUTURA")), 10000);
}

// An unknown formula field fails the closing with two messages. A date outside the accounting
// period closes with a notice and no posting number. No rule rows closes silently and still draws
// a 12-character posting number.
TEST_F(ContabilidadePdv, FalhasDesfazemOFechamento)
{
    struct Caso {
        const char* nome;
        const char* preparo;
        bool gravada;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"campo desconhecido na fórmula", "update INTCONTABILI set FORMULA = 'TAB_EnceFat.NaoExiste'", false,
         {QStringLiteral("Não irá realizar integração Contábil para este documento!\rMotivo: Não conseguiu calcular o Valor do "
                         "Lançamento Contábil (A Fórmula \"TAB_EnceFat.NaoExiste\" não pôde ser calculada devido ao seguinte "
                         "Erro:\n"),
          QStringLiteral("Não conformidade durante a gravação/faturamento do PDV:\rNão foi possivel extrair os dados para a "
                         "Contabilidade!")}},
        {"fora do período contábil", "update FILIAIS set LANCINICIO = '2012-01-01', LANCFIM = '2012-12-31' where CODEMPRESA = "
                                     "'01'",
         true,
         {QStringLiteral("Data do Faturamento fora do período de lançamentos!\rNão será realizada a integração contábil desse "
                         "pedido.")}},
        {"sem linhas de integração", "delete from INTCONTABILI", true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"LANCCTB", "MOVIMEN", "MVINTEG", "ENCEFAT", "MVGERAL", "PEDIDOI", "PEDIDOC"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        // The period is restored before each case applies its own change.
        Executa(QStringLiteral("update FILIAIS set LANCINICIO = '2011-01-01', LANCFIM = '2011-12-31' where CODEMPRESA = '01'"));
        Executa(QString::fromUtf8(c.preparo));
        m_msgs.registros.clear();
        EXPECT_EQ(Vende() == QDialog::Accepted, c.gravada);
        const QStringList textos = m_msgs.Textos();
        ASSERT_EQ(textos.size(), c.mensagens.size()) << textos.join(QLatin1Char('|')).toStdString();
        for (int i = 0; i < textos.size(); ++i)
            EXPECT_TRUE(textos[i].startsWith(c.mensagens[i])) << textos[i].toStdString();
        EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), c.gravada ? 1 : 0);
        EXPECT_EQ(Conta(QStringLiteral("LANCCTB"), QStringLiteral("1 = 1")), 0);
        if (c.gravada)
            EXPECT_EQ(Valor(QStringLiteral("select char_length(NUMORDCTB) from PEDIDOC")).toInt(),
                      QString::fromLatin1(c.nome) == QLatin1String("sem linhas de integração") ? 12 : 0);
    }
}

// Markers come out in the order they appear. "**DOC" yields "*DOC", and a text with no asterisk
// gives none.
TEST(MarcadoresHistorico, MarcadoresNaOrdem)
{
    EXPECT_EQ(FMarcadoresHistorico(QStringLiteral("Venda PDV *NUM cliente *CLI.")),
              (QStringList{QStringLiteral("*NUM"), QStringLiteral("*CLI")}));
    EXPECT_EQ(FMarcadoresHistorico(QStringLiteral("Ref. **DOC, de *DATA")),
              (QStringList{QStringLiteral("*DOC"), QStringLiteral("*DATA")}));
    EXPECT_TRUE(FMarcadoresHistorico(QStringLiteral("Sem marcadores.")).isEmpty());
}

// ---- Exchange written with the closing ---------------------------------------------------

TEST_F(EncerramentoPdv, TrocaGravadaComOFechamentoECorrigidaPeloPedidoDeTroca)
{
    // The totals check is off so the cases reach the exchange write.
    Executa(QStringLiteral("update PARACAD set CHECATOTAISFINALPDV = 'N'"));
    struct Caso {
        const char* nome;
        double totalTroca; // < 0: no exchange order written
        bool falha;
        bool gravada;
        const char* mensagem;
        qint64 desconto; // DESCONTOTROCA after the closing, in cents
    };
    // An exchange order of 89,50 lowers the sale's 90 discount to 89,50, and one of 90 keeps it. A
    // missing order or a writer that throws rolls the whole closing back.
    const Caso casos[] = {
        {"troca de 89,50 contra desconto de 90,00", 89.5, false, true, nullptr, 8950},
        {"troca que confere", 90, false, true, nullptr, 9000},
        {"pedido de troca ausente", -1, false, false,
         "Não conformidade durante a gravação/faturamento do PDV:\rErro na gravação da troca: O registro da troca não foi "
         "localizado!",
         0},
        {"falha do gravador da troca", 90, true, false,
         "Não conformidade durante a gravação/faturamento do PDV:\rNão conformidade durante a gravação da troca:\rSem "
         "estoque\rCancele o pedido e refaça-o.",
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"MOVIMEN", "MVINTEG", "ENCEFAT", "MVGERAL", "PEDIDOI", "PEDIDOC"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        m_msgs.registros.clear();
        // Stands in for the sales screen's exchange writer. It may throw, may write exchange order
        // 00001235 with the case's total, and always marks the sale with 90 of discount and 90 %.
        m_tela.Troca = [&c](TTelaVendaFalsa& t) {
            if (c.falha)
                throw Exception(QStringLiteral("Sem estoque"));
            if (c.totalTroca >= 0)
                t.Sql(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, TOTALPEDIDO) values "
                                     "('01', '55', '00001235', '00000042', :P1)"),
                      {c.totalTroca});
            t.Sql(QStringLiteral("update PEDIDOC set CODPEDIDOTROCA = '00001235', DESCONTOTROCA = 90, DESCPERCTROCA = 90 "
                                 "where CODPEDIDO = '00001234'"),
                  {});
            return QStringLiteral("00001235");
        };
        const int r = Fecha([&](TFPDVEnc* f) {
            Digita(f->Entrada, QStringLiteral("100"));
            Tecla(f, Qt::Key_F12);
        });
        EXPECT_EQ(r == QDialog::Accepted, c.gravada);
        EXPECT_EQ(m_msgs.Textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        EXPECT_EQ(Centavos(QStringLiteral("select coalesce(sum(DESCONTOTROCA), 0) from PEDIDOC where CODPEDIDO = '00001234'")),
                  c.desconto);
        if (c.gravada) {
            const double total =
                Valor(QStringLiteral("select TOTALPEDIDO from PEDIDOC where CODPEDIDO = '00001234'")).toDouble();
            // With 89,50 the percentage is recomputed as 89,5 × 100 over the order's total.
            EXPECT_NEAR(Valor(QStringLiteral("select DESCPERCTROCA from PEDIDOC where CODPEDIDO = '00001234'")).toDouble(),
                        c.desconto == 9000 ? 90.0 : 89.5 * 100 / total, 1e-6);
        } else {
            EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 0);
        }
    }
    // Writer removed so later tests see no pending exchange.
    m_tela.Troca = nullptr;
}

// ---- Cheque read by the reader on the cheque page -------------------------------------------

TEST_F(EncerramentoPdv, ChequeCapturadoPelaLeitoraEGravado)
{
    // Bank 0237 with a reader configuration of 10 account digits starting at 23.
    Executa(QStringLiteral("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0237', 'BRADESCO')"));
    Executa(QStringLiteral("insert into CONFLEITOR (BANCO, NUMDIGCONTA, INICIOCONTA) values ('0237', 10, 23)"));
    // The simulated reader is installed for the test and removed after F12.
    TLeitorChequeSimulado leitor;
    DefineLeitorCheque(&leitor);
    m_acaoCaptura = [&](TFCapturaChRec* c) {
        // The line is passed as the reader sends it; date and value are filled by hand.
        leitor.PassaCheque(QStringLiteral("<23712341<0180001235>200001234566:"));
        c->Dt_Entrada->setText(QStringLiteral("25/01/2011"));
        c->VlrCheque->SetValor(100);
        QTest::mouseClick(c->BtOk, Qt::LeftButton);
    };
    QString banco, conta;
    const int r = Fecha([&](TFPDVEnc* f) {
        Tecla(f, Qt::Key_F8);
        Digita(f->Dt_Entrada, QString()); // the movement date, as typed
        QTest::mouseClick(f->btCaptura, Qt::LeftButton);
        banco = f->Banco->text();
        conta = f->Conta->text();
        Digita(f->Sacado, QStringLiteral("JOSE DA SILVA"), false);
        QTest::mouseClick(f->BtOkCh, Qt::LeftButton);
        Tecla(f, Qt::Key_F12);
    });
    DefineLeitorCheque(nullptr);
    m_acaoCaptura = nullptr;
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(banco, QStringLiteral("BRADESCO"));
    // The account comes out with 10 digits, as NUMDIGCONTA gives.
    EXPECT_EQ(conta, QStringLiteral("0000123456"));
    EXPECT_EQ(Valor(QStringLiteral("select CODBANCO || '/' || CODAGEN || '/' || CONTA || '/' || NUMCHEQUE from PRETERC"))
                  .toString(),
              QStringLiteral("0237/01234/0000123456/000123"));
    EXPECT_EQ(Centavos(QStringLiteral("select VLRCHEQUE from PRETERC")), 10000);
}

// ---- Cheque series ("&Incluir Cheques") ---------------------------------------------------

TEST_F(EncerramentoPdv, SerieDeChequesMensais)
{
    struct Caso {
        const char* nome;
        std::function<void(TFPDVIncCheq*)> acao;
        QStringList grade; // number;due;value per row
        QStringList mensagens;
        int gravados;
    };
    // Numbers 0010 to 12 make three cheques, 10 to 12.
    auto digitaNumeros = [](TFPDVIncCheq* d) {
        d->EdtNumCheqIni->setFocus();
        QTest::keyClicks(d->EdtNumCheqIni, QStringLiteral("0010"));
        QTest::keyClicks(d->EdtNumCheqFim, QStringLiteral("12"));
        QTest::mouseClick(d->BtIncCheq, Qt::LeftButton);
    };
    QStringList grade;
    auto leGrade = [&grade](TFPDVIncCheq* d) {
        grade.clear();
        for (int l = 0; l < d->GridIncCheq->rowCount(); ++l)
            grade << d->GridIncCheq->item(l, 0)->text() + QLatin1Char(';') + d->GridIncCheq->item(l, 1)->text() +
                         QLatin1Char(';') + d->GridIncCheq->item(l, 2)->text();
    };
    // 100 splits as 33,34 on the first and 33,33 on the others, due 31/01, 28/02 and 31/03, the
    // last day of each month from the typed 31/01/2011. A due date before 25/01 is refused and
    // emptied. An initial number above the final one is refused and the initial field cleared.
    const Caso casos[] = {
        {"série de três",
         [&](TFPDVIncCheq* d) {
             digitaNumeros(d);
             leGrade(d);
             EXPECT_EQ(d->NumRest->text(), QStringLiteral("0,00"));
             QTest::mouseClick(d->BtOk, Qt::LeftButton);
         },
         {QStringLiteral("10;31/01/2011;33,34"), QStringLiteral("11;28/02/2011;33,33"), QStringLiteral("12;31/03/2011;33,33")},
         {},
         3},
        {"vencimento antes do movimento",
         [&](TFPDVIncCheq* d) {
             digitaNumeros(d);
             d->GridIncCheq->item(1, 1)->setText(QStringLiteral("20/01/2011"));
             leGrade(d);
         },
         {QStringLiteral("10;31/01/2011;33,34"), QStringLiteral("11;;33,33"), QStringLiteral("12;31/03/2011;33,33")},
         {QStringLiteral("A data de entrada não pode ser inferior à data do movimento.")},
         0},
        {"inicial maior que final",
         [&](TFPDVIncCheq* d) {
             QTest::keyClicks(d->EdtNumCheqIni, QStringLiteral("12"));
             QTest::keyClicks(d->EdtNumCheqFim, QStringLiteral("10"));
             QTest::mouseClick(d->BtIncCheq, Qt::LeftButton);
             grade.clear();
             EXPECT_TRUE(d->EdtNumCheqIni->text().isEmpty());
         },
         {},
         {QStringLiteral("Número do cheque inicial não pode ser maior que final.")},
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"PRETERC", "MOVIMEN", "MVINTEG", "ENCEFAT", "MVGERAL", "PEDIDOI", "PEDIDOC"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        m_msgs.registros.clear();
        m_acaoSerie = c.acao;
        bool habilitado = false;
        QString pre, pago;
        const int r = Fecha(
            [&](TFPDVEnc* f) {
                Tecla(f, Qt::Key_F8);
                // Date typed without separators.
                Digita(f->Dt_Entrada, QStringLiteral("31012011"), false);
                Digita(f->Sacado, QStringLiteral("JOSE DA SILVA"), false);
                Digita(f->CodBanco, QStringLiteral("001"), false);
                Digita(f->Banco, QStringLiteral("BRASIL"), false);
                Digita(f->CodAgen, QStringLiteral("1234"), false);
                Digita(f->Conta, QStringLiteral("55555"), false);
                Digita(f->CGCCPFcli, QStringLiteral("11144477735"), false);
                // The customer is filled only when the page did not bring one.
                if (f->CodClienteCh->text().trimmed().isEmpty())
                    f->CodClienteCh->setText(QStringLiteral("00000042"));
                habilitado = f->BtIncCheq->isEnabled();
                QTest::mouseClick(f->BtIncCheq, Qt::LeftButton);
                pago = f->ValorPago->text();
                // The post-dated part as the closing holds it, formatted like the screen's values.
                pre = FormataValorPdv(f->Estado().VlrChPredatado);
                if (f->PageEnc->currentWidget() == f->TabEncerra)
                    Tecla(f, Qt::Key_F12);
            },
            100, QStringLiteral("00000042"));
        EXPECT_TRUE(habilitado);
        EXPECT_EQ(grade, c.grade);
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(r == QDialog::Accepted, c.gravados > 0);
        EXPECT_EQ(Conta(QStringLiteral("PRETERC"), QStringLiteral("1 = 1")), c.gravados);
        if (c.gravados) {
            EXPECT_EQ(pago, QStringLiteral("100,00"));
            EXPECT_EQ(pre, QStringLiteral("100,00"));
            EXPECT_EQ(Valor(QStringLiteral("select list(NUMCHEQUE || '=' || cast(VLRCHEQUE as numeric(15, 2)) || '@' || cast(DT_ENTRADA as date), ' ') "
                                           "from (select * from PRETERC order by NUMCHEQUE)"))
                          .toString(),
                      QStringLiteral("10=33.34@2011-01-31 11=33.33@2011-02-28 12=33.33@2011-03-31"));
        }
    }
    m_acaoSerie = nullptr;
}

// ---- Proposal (F5) -------------------------------------------------------------------------

TEST_F(EncerramentoPdv, PropostaComDescontoOuAcrescimo)
{
    // Cost 150 against a sale of 200, with a minimum profit of 20 %.
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) values ('01', '000123', '0000', "
                           "150)"));
    Executa(QStringLiteral("update PARAFAT set EXIBIRLUCROPDV = 1, LUCROMINIMOPROPOSTA = 20"));
    Executa(QStringLiteral("update PARACAD set SENHAPROPOSTA = :P1"), {FGeraHashSenha(QStringLiteral("CHEFE"), 1000)});
    m_itens = {{QStringLiteral("000123"), 1}};
    const QString lucroBaixo = QStringLiteral("O lucro da proposta é menor que o mínimo permitido!\rPara confimar esta operação "
                                              "é necessário que digite a senha de acesso.");
    struct Caso {
        const char* nome;
        const char* proposta;
        std::function<void(TFPDVEnc*)> libera; // after the proposal was evaluated
        const char* rotulo;
        const char* percentual;
        const char* lucro;
        bool aceita;
        QStringList mensagens;
        qint64 descontoVlr, acrescimo; // PEDIDOC, in cents
    };
    // 170 on 200 is a 15 % discount and a profit of (170 − 150) / 150 = 13,33 %, below 20, so it
    // needs a password or a remote approval. 230 is a 15 % surcharge with (230 − 150) / 150 =
    // 53,33 % and needs nothing.
    const Caso casos[] = {
        {"170 com a senha", "170", [](TFPDVEnc* f) { Digita(f->SenhaProposta, QStringLiteral("chefe"), false); },
         "Desconto(%)", "15,00", "13,33", true, {lucroBaixo}, 3000, 0},
        {"170 com senha errada", "170", [](TFPDVEnc* f) { Digita(f->SenhaProposta, QStringLiteral("outra"), false); },
         "Desconto(%)", "15,00", "13,33", false, {lucroBaixo, QStringLiteral("Senha inválida!")}, 0, 0},
        {"170 sem senha", "170", [](TFPDVEnc*) {}, "Desconto(%)", "15,00", "13,33", false,
         {lucroBaixo, lucroBaixo, QStringLiteral("É necessário informar a senha de acesso para concluir a proposta!")}, 0, 0},
        {"170 liberada à distância", "170",
         [this](TFPDVEnc* f) {
             QTest::mouseClick(f->BtLibProposta, Qt::LeftButton);
             Executa(QStringLiteral("update LIBERAPEDIDO set STATUS = 'A'"));
         },
         "Desconto(%)", "15,00", "13,33", true, {lucroBaixo, lucroBaixo}, 3000, 0},
        {"230 é acréscimo, nunca desconto", "230", [](TFPDVEnc*) {}, "Acréscimo(%)", "15,00", "53,33", true, {}, 0, 3000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"MOVIMEN", "MVINTEG", "ENCEFAT", "MVGERAL", "PEDIDOI", "PEDIDOC", "LIBERAPEDIDO"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        m_msgs.registros.clear();
        QString rotulo, percentual, lucro, desconto, total;
        const int r = Fecha(
            [&](TFPDVEnc* f) {
                Tecla(f, Qt::Key_F5);
                EXPECT_EQ(f->PageEnc->currentWidget(), f->TabProposta);
                EXPECT_EQ(f->VlrPedido->text(), QStringLiteral("200,00"));
                Digita(f->VlrProposta, QString::fromLatin1(c.proposta));
                rotulo = f->LDesconto->text();
                percentual = f->PercDescontoP->text();
                lucro = f->LucroP->text();
                c.libera(f);
                // OK evaluates again. Without a password it shows the low-profit message once more
                // before refusing.
                QTest::mouseClick(f->brPropotaOk, Qt::LeftButton);
                // A refused proposal keeps its page, and the sale is not closed.
                if (f->PageEnc->currentWidget() != f->TabEncerra)
                    return;
                desconto = f->Desconto->text();
                total = f->TotalVenda->text();
                Digita(f->Entrada, QString::fromLatin1(c.proposta));
                Tecla(f, Qt::Key_F12);
            },
            200, QStringLiteral("00000042"));
        EXPECT_EQ(rotulo, QString::fromUtf8(c.rotulo));
        EXPECT_EQ(percentual, QString::fromLatin1(c.percentual));
        EXPECT_EQ(lucro, QString::fromLatin1(c.lucro));
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(r == QDialog::Accepted, c.aceita);
        if (!c.aceita)
            continue;
        EXPECT_EQ(total, QString::fromLatin1(c.proposta) + QStringLiteral(",00"));
        // The discount written is 200 − 170 = 30, and the surcharge of 230 is 30 too.
        EXPECT_EQ(desconto, c.descontoVlr ? QStringLiteral("30,00") : QStringLiteral("0,00"));
        EXPECT_EQ(Centavos(QStringLiteral("select coalesce(DESCONTOVLR, 0) from PEDIDOC")), c.descontoVlr);
        EXPECT_EQ(Centavos(QStringLiteral("select coalesce(VLRACRESCIMO, 0) from PEDIDOC")), c.acrescimo);
        EXPECT_EQ(Centavos(QStringLiteral("select TOTALPEDIDO from PEDIDOC")),
                  qRound64(QString::fromLatin1(c.proposta).toDouble() * 100));
    }
    m_itens.clear();
}

// An empty cheque number asks whether to enter a series. Yes opens the series dialog; No repeats
// the error.
TEST_F(EncerramentoPdv, NumeroDeChequeVazioOfereceASerie)
{
    struct Caso {
        bool serie;
        QStringList mensagens;
        bool abriu;
    };
    const QString pergunta = QStringLiteral("Número do cheque não pode ficar em branco!\rDeseja incluir vários cheques?");
    for (const Caso& c : {Caso{true, {pergunta}, true},
                          Caso{false, {pergunta, QStringLiteral("Número do cheque não pode ficar em branco!")}, false}}) {
        SCOPED_TRACE(c.serie);
        m_msgs.registros.clear();
        m_msgs.respostas = {c.serie};
        bool abriu = false;
        m_acaoSerie = [&](TFPDVIncCheq*) { abriu = true; };
        Fecha(
            [&](TFPDVEnc* f) {
                Tecla(f, Qt::Key_F8);
                Digita(f->Dt_Entrada, QStringLiteral("31012011"), false);
                Digita(f->Sacado, QStringLiteral("JOSE DA SILVA"), false);
                Digita(f->CodBanco, QStringLiteral("001"), false);
                Digita(f->Banco, QStringLiteral("BRASIL"), false);
                Digita(f->CodAgen, QStringLiteral("1234"), false);
                Digita(f->Conta, QStringLiteral("55555"), false);
                Digita(f->CGCCPFcli, QStringLiteral("11144477735"), false);
                if (f->CodClienteCh->text().trimmed().isEmpty())
                    f->CodClienteCh->setText(QStringLiteral("00000042"));
                Digita(f->NumCheque, QString());
            },
            100, QStringLiteral("00000042"));
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(abriu, c.abriu);
    }
    m_acaoSerie = nullptr;
}

// Quote on form 05 with a fee of 5 and two instalments of 52,50. The closing opens with 105 on
// receivables, fully paid, and the fee as a locked surcharge.
TEST_F(EncerramentoPdv, OrcamentoParceladoViraReceberComAsParcelasDoOrcamento)
{
    Orcamento(QStringLiteral("05"), 5, 52.50, 52.50);
    QString valorRec, pago, restante, acrescimo, total;
    bool acrescimoHabilitado = true;
    Fecha(
        [&](TFPDVEnc* f) {
            valorRec = f->ValorRec->text();
            pago = f->ValorPago->text();
            restante = f->TotalRestante->text();
            acrescimo = f->Acrescimo->text();
            total = f->TotalVenda->text();
            acrescimoHabilitado = f->Acrescimo->isEnabled();
            Tecla(f, Qt::Key_F12);
        },
        100, QStringLiteral("00000042"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valorRec, QStringLiteral("105,00"));
    EXPECT_EQ(pago, QStringLiteral("105,00"));
    EXPECT_EQ(restante, QStringLiteral("0,00"));
    EXPECT_EQ(acrescimo, QStringLiteral("5,00")); // the service fee
    EXPECT_EQ(total, QStringLiteral("105,00"));
    EXPECT_FALSE(acrescimoHabilitado);
    // The due dates move by the five days between the quote and the sale.
    EXPECT_EQ(Valor(QStringLiteral("select list(cast(VALORDOCTO * 100 as integer) || ':' || extract(month from "
                                   "DT_VENCIMENTO) || '/' || extract(day from DT_VENCIMENTO), ',') from (select * from "
                                   "DOCUREC order by CODDOCTO)"))
                  .toString(),
              QStringLiteral("5250:2/24,5250:3/26"));
    EXPECT_EQ(Centavos(QStringLiteral("select VLRRECEBER from ENCEFAT")), 10500);
}

TEST_F(EncerramentoPdv, FormaDePagamentoDoOrcamentoNoFechamento)
{
    struct Caso {
        const char* nome;
        const char* forma;
        const char* prazo;
        double taxa, parc1, parc2, devol;
        bool importa;
        const char *valorRec, *valorConv, *valorCh, *dtEntrada, *acrescimo, *pago;
    };
    // Receivables, agreement or cheque take the whole 100. Portfolio 09, the at-sight term 000,
    // instalments that do not sum to the sale, and import turned off all take nothing, while a fee
    // or returned discount still shows as surcharge.
    const Caso casos[] = {
        {"parcelas com desconto devolvido", "05", "030", 0, 60, 40, 3, true, "100,00", "0,00", "0,00", "", "3,00",
         "100,00"},
        {"convenio", "07", "030", 0, 60, 40, 0, true, "0,00", "100,00", "0,00", "", "0,00", "0,00"},
        {"cheque pre", "03", "030", 0, 60, 40, 0, true, "0,00", "0,00", "100,00", "19/02/2011", "0,00", "0,00"},
        {"carteira", "09", "030", 0, 60, 40, 0, true, "0,00", "0,00", "0,00", "", "0,00", "0,00"},
        {"a vista", "05", "000", 0, 60, 40, 0, true, "0,00", "0,00", "0,00", "", "0,00", "0,00"},
        {"parcelas diferentes do total", "05", "030", 0, 60, 30, 0, true, "0,00", "0,00", "0,00", "", "0,00", "0,00"},
        {"sem importar a forma", "05", "030", 2, 60, 42, 0, false, "0,00", "0,00", "0,00", "", "2,00", "0,00"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from ORCCABE"));
        Executa(QStringLiteral("delete from FORPGTO"));
        Orcamento(QString::fromLatin1(c.forma), c.taxa, c.parc1, c.parc2, c.devol, QString::fromLatin1(c.prazo));
        if (!c.importa)
            Executa(QStringLiteral("update PARATLM set PDVIMPORTAFORMAPAGORC = 'N'"));
        QString valorRec, valorConv, valorCh, dtEntrada, acrescimo, pago;
        Fecha(
            [&](TFPDVEnc* f) {
                valorRec = f->ValorRec->text();
                valorConv = f->ValorConv->text();
                valorCh = f->ValorCh->text();
                // Read only when valid, so an empty date mask reads as "".
                dtEntrada = f->Dt_Entrada->DataValor().isValid() ? f->Dt_Entrada->text() : QString();
                acrescimo = f->Acrescimo->text();
                pago = f->ValorPago->text();
                Tecla(f, Qt::Key_Escape);
            },
            100, QStringLiteral("00000042"));
        EXPECT_EQ(valorRec, QString::fromLatin1(c.valorRec));
        EXPECT_EQ(valorConv, QString::fromLatin1(c.valorConv));
        EXPECT_EQ(valorCh, QString::fromLatin1(c.valorCh));
        EXPECT_EQ(dtEntrada, QString::fromLatin1(c.dtEntrada));
        EXPECT_EQ(acrescimo, QString::fromLatin1(c.acrescimo));
        EXPECT_EQ(pago, QString::fromLatin1(c.pago));
        EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 0);
        ++n;
    }
    // Guards that the loop ran all seven cases.
    EXPECT_EQ(n, 7);
}

// A quote paid at sight, kept in the store's portfolio or without a first
// instalment: the surcharge it leaves (never below 0, none when the term's
// surcharge is in the item prices) and, without a first instalment, its whole
// total on its term and customer.
TEST_F(EncerramentoPdv, OrcamentoAVistaCarteiraOuSemPrimeiraParcela)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1) values ('030', '30 DIAS', 30)"));
    struct Caso {
        const char* nome;
        const char* forma;
        const char* prazo;
        double parc1, parc2, totalCabecalho;
        bool encargoNoItem;
        const char *valorRec, *valorCh, *valorConv, *acrescimo, *pago, *codPrazo, *codCliente;
    };
    // A header total of 110 against instalments of 100 leaves a surcharge of 10. The agreement's
    // 90, below the sale's 100, gives 0, not −10.
    const Caso casos[] = {
        {"a vista", "05", "000", 60, 40, 110, false, "0,00", "0,00", "0,00", "10,00", "0,00", "", "00000000"},
        {"carteira", "09", "030", 60, 40, 110, false, "0,00", "0,00", "0,00", "10,00", "0,00", "", "00000000"},
        {"carteira com o encargo nos itens", "09", "030", 60, 40, 110, true, "0,00", "0,00", "0,00", "0,00", "0,00", "",
         "00000000"},
        {"convenio abaixo da venda", "07", "030", 60, 40, 90, false, "0,00", "0,00", "90,00", "0,00", "0,00", "",
         "00000000"},
        {"sem primeira parcela", "05", "030", 0, 100, 100, false, "100,00", "0,00", "0,00", "0,00", "100,00", "030",
         "00000042"},
        {"sem primeira parcela em cheque pre", "03", "030", 0, 100, 100, false, "0,00", "100,00", "0,00", "0,00", "0,00",
         "", "00000042"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from ORCCABE"));
        Executa(QStringLiteral("delete from FORPGTO"));
        Orcamento(QString::fromLatin1(c.forma), 0, c.parc1, c.parc2, 0, QString::fromLatin1(c.prazo));
        // The header total is set apart from the instalments.
        Executa(QStringLiteral("update ORCCABE set TOTALORCAMENTO = :P1"), {c.totalCabecalho});
        m_tela.EncargoNoItem = c.encargoNoItem;
        QString valorRec, valorCh, valorConv, acrescimo, pago, codPrazo, codCliente;
        Fecha([&](TFPDVEnc* f) {
            valorRec = f->ValorRec->text();
            valorCh = f->ValorCh->text();
            valorConv = f->ValorConv->text();
            acrescimo = f->Acrescimo->text();
            pago = f->ValorPago->text();
            codPrazo = f->CodPrazo->text();
            codCliente = f->CodCliente->text();
            Tecla(f, Qt::Key_Escape);
        });
        EXPECT_EQ(valorRec, QString::fromLatin1(c.valorRec));
        EXPECT_EQ(valorCh, QString::fromLatin1(c.valorCh));
        EXPECT_EQ(valorConv, QString::fromLatin1(c.valorConv));
        EXPECT_EQ(acrescimo, QString::fromLatin1(c.acrescimo));
        EXPECT_EQ(pago, QString::fromLatin1(c.pago));
        EXPECT_EQ(codPrazo, QString::fromLatin1(c.codPrazo));
        EXPECT_EQ(codCliente, QString::fromLatin1(c.codCliente));
    }
    // Reset before the closing below.
    m_tela.EncargoNoItem = false;
    // Closed, the quote without a first instalment is received on its term.
    Executa(QStringLiteral("delete from ORCCABE"));
    Executa(QStringLiteral("delete from FORPGTO"));
    Orcamento(QStringLiteral("05"), 0, 0, 100);
    Fecha([&](TFPDVEnc* f) { Tecla(f, Qt::Key_F12); }, 100, QStringLiteral("00000042"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Due 24/02/2011, thirty days after 25/01.
    EXPECT_EQ(Valor(QStringLiteral("select CODCLIENTE || '|' || cast(VALORDOCTO * 100 as integer) || '|' || extract(month "
                                   "from DT_VENCIMENTO) || '/' || extract(day from DT_VENCIMENTO) from DOCUREC"))
                  .toString(),
              QStringLiteral("00000042|10000|2/24"));
    EXPECT_EQ(Valor(QStringLiteral("select CODPRAZO || '|' || cast(VLRRECEBER * 100 as integer) from ENCEFAT")).toString(),
              QStringLiteral("030|10000"));
}

// Altering a stored order: the closing starts from the surcharge the order
// was closed with and from the sales screen's delivery date, and writes them.
TEST_F(EncerramentoPdv, AlteracaoTrazOAcrescimoEAEntregaDoPedido)
{
    // Order stored with a 7,50 surcharge.
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO, VLRACRESCIMO) "
                           "values ('01', '55', '00001234', '00000042', 'S', 7.5)"));
    m_opcao = TOpcao::Alteracao;
    // The fake deletes the stored header before writing it again.
    m_tela.Alterando = true;
    m_dataEntrega = QDate(2011, 1, 28);
    QString acrescimo, total, entrega;
    Fecha(
        [&](TFPDVEnc* f) {
            acrescimo = f->Acrescimo->text();
            total = f->TotalVenda->text();
            entrega = f->DataEntrega->text();
            // 100 plus the 7,50 surcharge.
            Digita(f->Entrada, QStringLiteral("107,50"));
            Tecla(f, Qt::Key_F12);
        },
        100, QStringLiteral("00000042"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(acrescimo, QStringLiteral("7,50"));
    EXPECT_EQ(total, QStringLiteral("107,50"));
    EXPECT_EQ(entrega, QStringLiteral("28/01/2011"));
    EXPECT_EQ(Centavos(QStringLiteral("select VLRACRESCIMO from ENCEFAT")), 750);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRACRESCIMO from PEDIDOC where CODPEDIDO = '00001234'")), 750);
}

// F10 &Troca is not offered on a quote's sale that takes the quote's number;
// F11 &Bancos and F12 &Encerrar then move left into its place.
TEST_F(EncerramentoPdv, SemTrocaNaVendaDoOrcamentoComONumeroDoOrcamento)
{
    Executa(QStringLiteral("update PARAFAT set USARTROCA = 'S', NUMPDVIGUALORC = 'S'"));
    struct Caso {
        const char* nome;
        bool orcamento;
        QStringList botoes; // the bottom row, left to right
    };
    // Buttons that always sit on the left.
    const QStringList antes = {QStringLiteral("BtLimpar"), QStringLiteral("BtProposta"), QStringLiteral("BtConvenio"),
                               QStringLiteral("BtFinanciamento"), QStringLiteral("BtCheque"), QStringLiteral("BtReceber")};
    const Caso casos[] = {
        {"venda sem orcamento", false,
         antes + QStringList{QStringLiteral("BtTroca"), QStringLiteral("BtBancos"), QStringLiteral("BtOkEncerra")}},
        {"venda do orcamento", true, antes + QStringList{QStringLiteral("BtBancos"), QStringLiteral("BtOkEncerra")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from ORCCABE"));
        Executa(QStringLiteral("delete from FORPGTO"));
        m_orcamento.clear();
        if (c.orcamento)
            Orcamento(QStringLiteral("05"), 0, 60, 30); // its payment is not taken over
        QStringList botoes;
        QSet<int> vaos;
        QString pagina;
        Fecha([&](TFPDVEnc* f) {
            QList<QPushButton*> fila;
            for (QPushButton* b : f->PanelBotoes->findChildren<QPushButton*>())
                if (b->isVisible())
                    fila << b;
            // Sorted by x to read the row left to right.
            std::sort(fila.begin(), fila.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
            for (int i = 0; i < fila.size(); ++i) {
                botoes << fila[i]->objectName();
                if (i > 0)
                    vaos << fila[i]->x() - fila[i - 1]->geometry().right();
            }
            // F10 pressed while its button is hidden must not open the exchange.
            if (!f->BtTroca->isVisible())
                Tecla(f, Qt::Key_F10);
            pagina = f->PageEnc->currentWidget()->objectName();
            f->reject();
        });
        EXPECT_EQ(botoes, c.botoes);
        EXPECT_EQ(vaos.size(), 1) << "buttons side by side, no gap where F10 was";
        EXPECT_EQ(pagina, QStringLiteral("TabEncerra"));
    }
}

TEST_F(DepositoPdv, OrcamentoDeChequePreOuReceberRecusaODeposito)
{
    struct Caso {
        const char* forma;
        const char* aviso; // empty: the page opens
    };
    const Caso casos[] = {
        {"03", "Este orçamento foi feito para pagamento com cheque pré.\rVocê não poderá usar \"Depósito em conta\"!"},
        {"05", "Este orçamento foi feito para gerar contas a receber.\rVocê não poderá usar \"Depósito em conta\"!"},
        {"07", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        Executa(QStringLiteral("delete from ORCCABE"));
        Executa(QStringLiteral("delete from FORPGTO"));
        // The quote's instalments do not match the sale, so nothing is paid yet.
        Orcamento(QString::fromLatin1(c.forma), 0, 10, 10);
        m_msgs.registros.clear();
        bool aberta = false;
        Fecha([&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F11);
            aberta = f->PageEnc->currentWidget() == f->TabDeposito;
            Tecla(f, Qt::Key_Escape);
            Tecla(f, Qt::Key_Escape);
        });
        const QString aviso = QString::fromUtf8(c.aviso);
        EXPECT_EQ(aberta, aviso.isEmpty());
        EXPECT_EQ(m_msgs.Textos().join(QLatin1Char('|')), aviso);
        EXPECT_EQ(Conta(QStringLiteral("MOVIBAN"), QStringLiteral("1 = 1")), 0);
    }
}

// Finance company 01 with plan 0001 for "Carnet": an entry instalment, 10
// instalments, 2 % charged, 1.5 % a month, 3 % retention; coefficient 0,125
// at 0 days and 0,13 at +30 days.
class FinanciamentoPdv : public EncerramentoPdv
{
protected:
    // Finance company 01 has its own customer 00000700, term 030 and cash account 1010005. The
    // spread goes to 1010009.
    void SetUp() override
    {
        EncerramentoPdv::SetUp();
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000700', 'FINANCEIRA', 'S')"));
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1) values ('030', '30 DIAS', 30)"));
        Executa(QStringLiteral("insert into FINANCEIRA (CODFINANCEIRA, DESCRICAO, CODCLIENTE, CODPRAZO, GERACXA, GERAREC, "
                               "CONTACXFINANC) values ('01', 'FINANCEIRA UM', '00000700', '030', 'S', 'S', '1010005')"));
        Executa(QStringLiteral("insert into PLANOSFINANC (CODFINANCEIRA, CODFORMAPGTO, CODPLANO, NUMPARC, ENTRADA, TAC, "
                               "TACLOJA, TAXAAM, TAXACOBRADA, TAXARETENCAO, COEFICIENTE00, COEFICIENTEMAIS30) values ('01', "
                               "'01', '0001', 10, 'S', 0, 0, 1.5, 2, 3, 0.125, 0.13)"));
        Executa(QStringLiteral("update PARAFAT set CONTACXASPREAD = '1010009'"));
    }
    // F7 with the finance company and plan typed as the cashier types them.
    static void Financia(TFPDVEnc* f, const QString& valor = QString())
    {
        // Codes "1" complete to 01 and 0001; a value replaces the proposed one.
        Tecla(f, Qt::Key_F7);
        ASSERT_EQ(f->PageEnc->currentWidget(), f->TabFinanciamento);
        Digita(f->CodFinanc, QStringLiteral("1"));
        Digita(f->CodPlano, QStringLiteral("1"));
        if (!valor.isEmpty())
            Digita(f->VlrFinanciar, valor);
    }
};

// Sale 1000 with 200 in cash leaves 800 financed. The coefficient 0,125 gives instalments of 100,
// and with the entry 1 + 9 instalments reach 1000. Retention is 3 % of 800 = 24,00.
TEST_F(FinanciamentoPdv, FinanciamentoComEntradaGravaLinhaCaixasEReceber)
{
    QStringList pagina;
    QString pago, restante;
    Fecha(
        [&](TFPDVEnc* f) {
            Digita(f->Entrada, QStringLiteral("200"));
            Financia(f);
            pagina = {f->CodFinanc->text(), f->CodPlano->text(), f->VlrFinanciar->text(), f->Mensalidade->text(),
                      f->EntradaF->text(), f->NumParc->text(), f->TotalParc->text(), f->Retencao->text(),
                      f->findChild<QLineEdit*>(QStringLiteral("Coeficiente00"))->text()};
            QTest::mouseClick(f->btOkFinanc, Qt::LeftButton);
            pago = f->ValorPago->text();
            restante = f->TotalRestante->text();
            Tecla(f, Qt::Key_F12);
        },
        1000);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pagina, (QStringList{QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("800,00"),
                                   QStringLiteral("100,00"), QStringLiteral("1"), QStringLiteral("9"),
                                   QStringLiteral("1.000,00"), QStringLiteral("24,00"), QStringLiteral("0,1250")}));
    EXPECT_EQ(pago, QStringLiteral("1.000,00"));
    EXPECT_EQ(restante, QStringLiteral("0,00"));
    // The finance company's receivable is 800 − 24 = 776,00.
    EXPECT_EQ(Valor(QStringLiteral("select CODFINANCEIRA || CODPLANO || '|' || cast(VALORFINANCIADO * 100 as integer) || "
                                   "'|' || cast(VALORENTRADA * 100 as integer) || '|' || cast(VALORMENSALIDADE * 100 as "
                                   "integer) || '|' || NUMPRESTACOES || '|' || cast(VALORRETENCAO * 100 as integer) || '|' "
                                   "|| cast(VALORRECEBER * 100 as integer) || '|' || DESCFORMAPGTO || '|' || "
                                   "extract(day from DATAFINANCIAMENTO) from FINANCIAMENTO where CODEMPRESA = '01' and "
                                   "CODVENDA = '00001234' and TIPOVENDA = '55'"))
                  .toString(),
              QStringLiteral("010001|80000|10000|10000|10|2400|77600|Carnet|25"));
    // The entry instalment, the financed part and the spread, beside the sale's own cash.
    EXPECT_EQ(Valor(QStringLiteral("select list(CONTACX || ':' || cast(VALORMOV * 100 as integer) || ':' || extract(day "
                                   "from DT_MOVIMENTO) || ':' || HISTORICO, '|') from (select * from MOVIMEN where CONTACX "
                                   "<> '1010001' order by NUMORD)"))
                  .toString(),
              QStringLiteral("1010005:10000:25:Ref. Entrada Financ. PDV 1234|1010005:81622:26:Ref. Financ. PDV 1234|"
                             "1010009:3605:26:Ref. Financ. PDV 1234"));
    // The 200 in cash stays on the sale's own account.
    EXPECT_EQ(Centavos(QStringLiteral("select VALORMOV from MOVIMEN where CONTACX = '1010001'")), 20000);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRFINANC from ENCEFAT")), 80000);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRFINLIQ from ENCEFAT")), 91444);
    // A receivable of type FI for the finance company's customer: 800 with 24 of discount.
    EXPECT_EQ(Valor(QStringLiteral("select TIPODOCTO || CODCLIENTE || '|' || cast(VALORDOCTO * 100 as integer) || '|' || "
                                   "cast(VALORDESC * 100 as integer) from DOCUREC"))
                  .toString(),
              QStringLiteral("FI00000700|80000|2400"));
    EXPECT_FALSE(RoDuduriv->InTransaction());
}

// An order of 25/01 closed on the 26th: the finance company's receivable is
// issued on the movement date, as its cash entries are dated.
// The accounting formulas of a financed sale may name its financing and the
// account of the financing's plan.
TEST_F(FinanciamentoPdv, ContabilidadeLeOFinanciamentoEAContaDoPlano)
{
    Executa(QStringLiteral("update CDOPERC set GERACTB = 'S' where CODOPER = '001'"));
    Executa(QStringLiteral("update FILIAIS set LANCINICIO = '2011-01-01', LANCFIM = '2011-12-31' where CODEMPRESA = '01'"));
    Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) values (102, '00', '1.1.02', "
                           "'FINANCEIRAS A RECEBER')"));
    Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) values (301, '00', '3.1.01', "
                           "'VENDAS')"));
    Executa(QStringLiteral("insert into COMPPLANOSFINANC (CODEMPRESA, CODFINANCEIRA, CODPLANO, CODFORMAPGTO, CONTAREDU) values "
                           "('01', '01', '0001', '01', 102)"));
    // PLANO is resolved from CompPlanosFinanc.ContaRedu, which is 102 for this plan.
    Executa(QStringLiteral("insert into INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, TABELA, CAMPO) values ('PLANO', "
                           "'01', 'AT', 'CompPlanosFinanc', 'ContaRedu')"));
    Executa(QStringLiteral("insert into INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) values ('VENDAS', "
                           "'01', 'CR', 301)"));
    Executa(QStringLiteral("insert into HISTCTB (CODIGOHIS, DESCRICAO) values ('00013', 'Financiamento *FIN')"));
    Executa(QStringLiteral("insert into INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) values ('01', '001', "
                           "'TFPDVNFISC', '1')"));
    Executa(QStringLiteral("insert into INTCONTABILI (CODEMPRESA, CODOPER, FORM, DEBITO, CREDITO, CODIGOHIS, FORMULA, "
                           "FORMULAHISTPD1) values ('01', '001', 'TFPDVNFISC', 'PLANO', 'VENDAS', '13', "
                           "'TAB_Financiamento.ValorFinanciado', 'TAB_Financiamento.CodPlano')"));
    Fecha(
        [&](TFPDVEnc* f) {
            Digita(f->Entrada, QStringLiteral("200"));
            Financia(f);
            QTest::mouseClick(f->btOkFinanc, Qt::LeftButton);
            Tecla(f, Qt::Key_F12);
        },
        1000);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Credit 301 and debit 102, 800 each, with the history filled by plan 0001.
    EXPECT_EQ(Valor(QStringLiteral("select list(SEQUENCIA || '/' || CONTAREDU || '/' || NATUREZA || '/' || "
                                   "cast(VALORLANC * 100 as integer) || '/' || HISTORICO, '|') from (select * from LANCCTB "
                                   "order by SEQUENCIA)"))
                  .toString(),
              QStringLiteral("0/301/C/80000/Financiamento 0001|1/102/D/80000/Financiamento 0001"));
}

TEST_F(FinanciamentoPdv, ReceberDaFinanceiraEmitidoNaDataDoMovimento)
{
    // Movement date moved to the 26th while the order stays dated 25/01.
    LoginContext().DataMovimento = QStringLiteral("26/01/2011");
    Fecha(
        [&](TFPDVEnc* f) {
            Digita(f->Entrada, QStringLiteral("200"));
            Financia(f);
            QTest::mouseClick(f->btOkFinanc, Qt::LeftButton);
            Tecla(f, Qt::Key_F12);
        },
        1000);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select extract(day from DT_EMISSAO) || '/' || extract(month from DT_EMISSAO) from "
                                   "DOCUREC where TIPODOCTO = 'FI'"))
                  .toString(),
              QStringLiteral("26/1"));
}

// Where the cashier may type the retention, OK keeps the typed value: the
// financing, the receivable's discount and the net value follow it.
TEST_F(FinanciamentoPdv, RetencaoDigitadaMantidaNoOk)
{
    // Typing 10 in place of 24 makes the receivable 790 with a discount of 10. The net value rises
    // by 14, from 914,44 to 928,44.
    Executa(QStringLiteral("update PARAPDV set ALTERATAXARETENCAO = 'S'"));
    QString retencao;
    Fecha(
        [&](TFPDVEnc* f) {
            Digita(f->Entrada, QStringLiteral("200"));
            Financia(f);
            ASSERT_TRUE(f->Retencao->isEnabled());
            Digita(f->Retencao, QStringLiteral("10"));
            QTest::mouseClick(f->btOkFinanc, Qt::LeftButton);
            retencao = f->Retencao->text();
            Tecla(f, Qt::Key_F12);
        },
        1000);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(retencao, QStringLiteral("10,00"));
    EXPECT_EQ(Valor(QStringLiteral("select cast(VALORRETENCAO * 100 as integer) || '|' || cast(VALORRECEBER * 100 as "
                                   "integer) from FINANCIAMENTO where CODEMPRESA = '01' and CODVENDA = '00001234' and "
                                   "TIPOVENDA = '55'"))
                  .toString(),
              QStringLiteral("1000|79000"));
    EXPECT_EQ(Valor(QStringLiteral("select cast(VALORDOCTO * 100 as integer) || '|' || cast(VALORDESC * 100 as integer) "
                                   "from DOCUREC"))
                  .toString(),
              QStringLiteral("80000|1000"));
    EXPECT_EQ(Centavos(QStringLiteral("select VLRFINLIQ from ENCEFAT")), 92844);
    // Opened again, the page shows the retention confirmed.
    QString reaberta;
    Fecha(
        [&](TFPDVEnc* f) {
            // A financing of 500 in a fresh opening.
            Financia(f, QStringLiteral("500"));
            Digita(f->Retencao, QStringLiteral("10"));
            QTest::mouseClick(f->btOkFinanc, Qt::LeftButton);
            Tecla(f, Qt::Key_F7);
            reaberta = f->Retencao->text();
            QTest::mouseClick(f->btCancelFinanc, Qt::LeftButton);
            f->reject();
        },
        1000);
    EXPECT_EQ(reaberta, QStringLiteral("10,00"));
}

TEST_F(FinanciamentoPdv, PaginaDoFinanciamento)
{
    QStringList vistos;
    Fecha(
        [&](TFPDVEnc* f) {
            // The finance company and the plan must exist.
            Tecla(f, Qt::Key_F7);
            // Code 9 is unknown and emptied.
            Digita(f->CodFinanc, QStringLiteral("9"));
            vistos << f->CodFinanc->text();
            Digita(f->CodFinanc, QStringLiteral("1"));
            // The second payment form has no plan 1, so the plan is refused.
            f->findChild<QRadioButton*>(QStringLiteral("rgFormaPgto1"))->click();
            Digita(f->CodPlano, QStringLiteral("1"));
            f->findChild<QRadioButton*>(QStringLiteral("rgFormaPgto0"))->click();
            Digita(f->CodPlano, QStringLiteral("1"));
            // More than what remains is brought back to it.
            Digita(f->VlrFinanciar, QStringLiteral("1200"));
            vistos << f->VlrFinanciar->text();
            // Another coefficient recomputes the instalment.
            f->findChild<QRadioButton*>(QStringLiteral("rbCoeficienteMais30"))->click();
            vistos << f->Mensalidade->text() << f->TotalParc->text();
            // Financing 300 pays 300 and leaves 700.
            Digita(f->VlrFinanciar, QStringLiteral("300"));
            QTest::mouseClick(f->btOkFinanc, Qt::LeftButton);
            vistos << f->ValorPago->text() << f->TotalRestante->text();
            // Reopened, the page comes back with the financing; a smaller amount lowers what was paid.
            Tecla(f, Qt::Key_F7);
            vistos << f->CodFinanc->text() + f->CodPlano->text() + f->VlrFinanciar->text();
            Digita(f->VlrFinanciar, QStringLiteral("200"));
            QTest::mouseClick(f->btOkFinanc, Qt::LeftButton);
            vistos << f->ValorPago->text();
            // Escape on the page keeps the confirmed financing.
            Tecla(f, Qt::Key_F7);
            Tecla(f, Qt::Key_Escape);
            vistos << f->ValorPago->text() << (f->PageEnc->currentWidget() == f->TabEncerra ? "encerra" : "outra");
            // F2 drops it and clears the page.
            QTest::mouseClick(f->BtLimpar, Qt::LeftButton);
            vistos << f->ValorPago->text() << f->findChild<QLineEdit*>(QStringLiteral("CoeficienteMenos5"))->text()
                   << f->findChild<QLineEdit*>(QStringLiteral("CoeficienteMais30"))->text();
            // Nothing left to finance: the page does not open.
            Digita(f->Entrada, QStringLiteral("1000"));
            Tecla(f, Qt::Key_F7);
            vistos << (f->PageEnc->currentWidget() == f->TabEncerra ? "encerra" : "outra");
            f->reject();
        },
        1000);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral(""), QStringLiteral("1.000,00"), QStringLiteral("130,00"),
                                   QStringLiteral("1.300,00"), QStringLiteral("300,00"), QStringLiteral("700,00"),
                                   QStringLiteral("010001300,00"), QStringLiteral("200,00"), QStringLiteral("200,00"),
                                   QStringLiteral("encerra"), QStringLiteral("0,00"), QStringLiteral("0"),
                                   QStringLiteral("0"), QStringLiteral("encerra")}));
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("Código de financeira não cadastrado!"),
                           QStringLiteral("Plano não cadastrado para essa financeira."),
                           QStringLiteral("Valor a financiar não pode ser maior que o valor restante (1.000,00)."),
                           QStringLiteral("Valor pago maior ou igual ao total da venda!")}));
    EXPECT_EQ(Conta(QStringLiteral("FINANCIAMENTO"), QStringLiteral("1 = 1")), 0);
}

// A blank finance company drops its list down; Escape there empties the
// code; leaving the coefficient table with Enter chooses the first
// coefficient of the tab in view when that tab has none.
TEST_F(FinanciamentoPdv, ListaDeFinanceirasECoeficientePadrao)
{
    // The +45 coefficient, 0,14, is on the second tab.
    Executa(QStringLiteral("update PLANOSFINANC set COEFICIENTEMAIS45 = 0.14"));
    QStringList vistos;
    Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F7);
            Digita(f->CodFinanc, QString());
            QAbstractItemView* v = f->MostraFinanc->view();
            vistos << (f->focusWidget() == f->MostraFinanc ? "lista" : "outro") << (v->isVisible() ? "aberta" : "fechada");
            QTest::keyClick(v, Qt::Key_Escape);
            vistos << f->CodFinanc->text() << (f->focusWidget() == f->CodFinanc ? "codigo" : "outro")
                   << (f->PageEnc->currentWidget() == f->TabFinanciamento ? "financiamento" : "outra");
            Digita(f->CodFinanc, QString());
            // Clicking the first row picks finance company 01.
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, 0)).center());
            vistos << f->CodFinanc->text();
            Digita(f->CodPlano, QStringLiteral("1"));
            // 1000 × 0,125 = 125,00.
            vistos << f->Mensalidade->text();
            // The second tab has no coefficient chosen: Enter chooses its first.
            f->PageCoeficientes->setCurrentIndex(1);
            auto* mais45 = f->findChild<QRadioButton*>(QStringLiteral("rbCoeficienteMais45"));
            mais45->setFocus();
            QTest::keyClick(mais45, Qt::Key_Return);
            // 1000 × 0,14 = 140,00, and focus stays on the chosen button.
            vistos << (mais45->isChecked() ? "mais45" : "outro") << f->Mensalidade->text()
                   << (f->focusWidget() == mais45 ? "fica" : "sai");
            // With a choice in view, Enter goes on to OK.
            QTest::keyClick(mais45, Qt::Key_Return);
            vistos << (f->focusWidget() == f->btOkFinanc ? "ok" : "outro");
            f->reject();
        },
        1000);
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("lista"), QStringLiteral("aberta"), QString(), QStringLiteral("codigo"),
                                   QStringLiteral("financiamento"), QStringLiteral("01"), QStringLiteral("125,00"),
                                   QStringLiteral("mais45"), QStringLiteral("140,00"), QStringLiteral("fica"),
                                   QStringLiteral("ok")}));
}

// The receivables page tells when the operation makes no receivables and
// when at-sight instalments are left out of them.
TEST_F(EncerramentoPdv, AvisosDaPaginaDoReceber)
{
    // Twenty-seven spaces join the two sentences of the notice.
    const QString semReceber = QStringLiteral("Atenção: O Tipo de Operação que o PDV está usando não gera contas a receber.") +
                               QString(27, QLatin1Char(' ')) +
                               QStringLiteral("O sistema só irá gerar contas a receber se este PDV for importado.");
    const QString aVista = QStringLiteral("Atenção: O sistema está configurado para não gerar contas a receber de parcelas a "
                                          "vista. \rSó irá gerar contas a receber de vencimentos posteriores a 25/01/2011.");
    struct Caso {
        const char *geraRec, *liquidar;
        QString obs3, liquidacao;
    };
    // An operation with receivables and no settlement shows no notice. One without receivables,
    // with mode '2', shows both.
    const Caso casos[] = {{"S", "N", QString(), QString()}, {"N", "2", semReceber, aVista}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.geraRec);
        Executa(QStringLiteral("update CDOPERC set GERAREC = :P1 where CODOPER = '001'"), {QString::fromLatin1(c.geraRec)});
        Executa(QStringLiteral("update PARACAD set LIQUIDARDOCAVISTAREC = :P1"), {QString::fromLatin1(c.liquidar)});
        QString obs3, liquidacao;
        Fecha([&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F9);
            obs3 = f->Obs3->text();
            liquidacao = f->LbGeraLiquidacaoAvista->text();
            f->reject();
        });
        EXPECT_EQ(obs3, c.obs3);
        EXPECT_EQ(liquidacao, c.liquidacao);
    }
}

// The cheque page checks each field as it is left with Enter.
TEST_F(EncerramentoPdv, ChequeCamposAoSairComEnter)
{
    QStringList vistos;
    Fecha([&](TFPDVEnc* f) {
        Tecla(f, Qt::Key_F8);
        auto emissao = [&](const QString& data) {
            f->Dt_Emissao->setFocus();
            f->Dt_Emissao->setText(data);
            QTest::keyClick(f->Dt_Emissao, Qt::Key_Return);
            const QString texto = f->Dt_Emissao->text().remove(QLatin1Char('/')).trimmed().isEmpty() ? QStringLiteral("vazia")
                                                                                                      : f->Dt_Emissao->text();
            vistos << texto + (f->focusWidget() == f->Dt_Emissao ? QStringLiteral(" fica") : QStringLiteral(" sai"));
        };
        // An empty emission date is refused and focus stays.
        emissao(QString());
        // A date before the sale date 25/01 is refused.
        emissao(QStringLiteral("24/01/2011"));
        f->Dt_Entrada->setText(QStringLiteral("26/01/2011"));
        // A date after the entry date 26/01 is refused.
        emissao(QStringLiteral("27/01/2011"));
        // The two-digit year is completed, and the field is left.
        emissao(QStringLiteral("25/01/11"));
        // A due date typed short is completed.
        f->Dt_Entrada->setFocus();
        f->Dt_Entrada->setText(QStringLiteral("26/01/11"));
        QTest::keyClick(f->Dt_Entrada, Qt::Key_Return);
        // 26/01/2011 is one day after the movement date: 001 DIAS, A PRAZO.
        vistos << f->Dt_Entrada->text() + QLatin1Char(' ') + f->Prazo->text() + QLatin1Char(' ') + f->Pagamento->text();
        Digita(f->Sacado, QString());
        vistos << (f->focusWidget() == f->Sacado ? "sacado" : "outro");
        f->ValorCh->setFocus();
        f->ValorCh->clear();
        QTest::keyClick(f->ValorCh, Qt::Key_Return);
        vistos << (f->focusWidget() == f->ValorCh ? "valor" : "outro");
        f->reject();
    });
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("A Data de Emissão não pode fincar em branco."),
                                            QStringLiteral("A Data de emissão não pode ser menor que a data de venda!"),
                                            QStringLiteral("A Data de emissão não pode ser maior que a de entrada!"),
                                            QStringLiteral("Sacado não pode ficar em branco!"),
                                            QStringLiteral("Valor do cheque não pode ficar em branco!")}));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("vazia fica"), QStringLiteral("vazia fica"), QStringLiteral("vazia fica"),
                                   QStringLiteral("25/01/2011 sai"), QStringLiteral("26/01/2011 001 DIAS. A PRAZO"),
                                   QStringLiteral("sacado"), QStringLiteral("valor")}));
}

// Up moves back a field; with the proposal password shown it only empties it.
TEST_F(EncerramentoPdv, SetaParaCimaVoltaUmCampo)
{
    // Cost 150 on a sale of 200 makes 170 fall below the minimum profit, which shows the password
    // field.
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) values ('01', '000123', '0000', "
                           "150)"));
    Executa(QStringLiteral("update PARAFAT set EXIBIRLUCROPDV = 1, LUCROMINIMOPROPOSTA = 20"));
    m_itens = {{QStringLiteral("000123"), 1}};
    QStringList vistos;
    Fecha(
        [&](TFPDVEnc* f) {
            Tecla(f, Qt::Key_F5);
            Digita(f->VlrProposta, QStringLiteral("170"));
            vistos << (f->SenhaProposta->isVisible() ? "senha" : "sem senha");
            Digita(f->SenhaProposta, QStringLiteral("abc"), false);
            QTest::keyClick(f->SenhaProposta, Qt::Key_Up);
            vistos << f->SenhaProposta->text() << (f->focusWidget() == f->SenhaProposta ? "ficou" : "voltou");
            QTest::mouseClick(f->btCancelarProposta, Qt::LeftButton);
            Tecla(f, Qt::Key_F9);
            f->ValorRec->setFocus();
            QTest::keyClick(f->ValorRec, Qt::Key_Up);
            vistos << (f->focusWidget() == f->ValorRec ? "ficou" : "voltou");
            f->reject();
        },
        200, QStringLiteral("00000042"));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("senha"), QString(), QStringLiteral("ficou"), QStringLiteral("voltou")}));
}

// The order already has a financing. Answering No keeps it, and the closing writes no financing,
// cash or receivables, while ENCEFAT still records the 800.
TEST_F(FinanciamentoPdv, FinanciamentoExistenteMantidoNaoGravaNadaDoFinanciamento)
{
    Executa(QStringLiteral("insert into FINANCIAMENTO (CODEMPRESA, CODVENDA, TIPOVENDA, CODFINANCEIRA, CODPLANO, "
                           "VALORFINANCIADO) values ('01', '00001234', '55', '01', '0009', 555)"));
    m_msgs.respostas << false;
    Fecha(
        [&](TFPDVEnc* f) {
            Digita(f->Entrada, QStringLiteral("200"));
            Financia(f);
            QTest::mouseClick(f->btOkFinanc, Qt::LeftButton);
            Tecla(f, Qt::Key_F12);
        },
        1000);
    EXPECT_TRUE(m_msgs.Textos().contains(QStringLiteral("O sistema não irá gerar os dados do financiamento!")))
        << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CODPLANO || cast(VALORFINANCIADO as integer) from FINANCIAMENTO")).toString(),
              QStringLiteral("0009555"));
    EXPECT_EQ(Conta(QStringLiteral("MOVIMEN"), QStringLiteral("CONTACX <> '1010001'")), 0);
    EXPECT_EQ(Conta(QStringLiteral("DOCUREC"), QStringLiteral("1 = 1")), 0);
    // The closing itself is written.
    EXPECT_EQ(Centavos(QStringLiteral("select VLRFINANC from ENCEFAT")), 80000);
}

// A finance company without a customer cannot get its receivable, so the whole closing rolls back.
TEST_F(FinanciamentoPdv, SemClienteNaFinanceiraDesfazOFechamento)
{
    Executa(QStringLiteral("update FINANCEIRA set CODCLIENTE = null"));
    Fecha(
        [&](TFPDVEnc* f) {
            Digita(f->Entrada, QStringLiteral("200"));
            Financia(f);
            QTest::mouseClick(f->btOkFinanc, Qt::LeftButton);
            Tecla(f, Qt::Key_F12);
            f->reject();
        },
        1000);
    EXPECT_TRUE(m_msgs.Textos().join(QLatin1Char('|')).contains(
        QStringLiteral("Não é possível gerar contas a receber para financeira, pois a mesma está sem cliente definido.")))
        << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    for (const char* tabela : {"FINANCIAMENTO", "MOVIMEN", "ENCEFAT", "PEDIDOC"})
        EXPECT_EQ(Conta(QString::fromLatin1(tabela), QStringLiteral("1 = 1")), 0) << tabela;
}

// A quote financed as type 99 for 1000 passes its financing to the sale, with the instalment and
// retention of the stored row.
TEST_F(FinanciamentoPdv, FinanciamentoDoOrcamentoViraODaVenda)
{
    Orcamento(QStringLiteral("05"), 0, 500, 500);
    // The quote was financed: 9 instalments of 100,00 after an entry of 100,00.
    Executa(QStringLiteral("insert into FINANCIAMENTO (CODEMPRESA, CODVENDA, TIPOVENDA, CODFINANCEIRA, CODPLANO, "
                           "VALORFINANCIADO, VALORMENSALIDADE, DESCFORMAPGTO, NUMPRESTACOES, VALORRETENCAO, "
                           "SEGUROFINANCIAMENTO) values ('01', '00000077', '99', '01', '0001', 1000, 100, 'Carnet', 10, 30, "
                           "0)"));
    // Without a spread account only the entry and the financed part reach 1010005.
    Executa(QStringLiteral("update PARAFAT set CONTACXASPREAD = null"));
    QString pago, valorRec;
    Fecha(
        [&](TFPDVEnc* f) {
            pago = f->ValorPago->text();
            valorRec = f->ValorRec->text();
            Tecla(f, Qt::Key_F12);
        },
        1000, QStringLiteral("00000042"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pago, QStringLiteral("1.000,00"));
    EXPECT_EQ(valorRec, QStringLiteral("0,00")); // nothing else of the quote's payment
    // The plan's 10 instalments and the quote's instalment, not the page's last computation.
    EXPECT_EQ(Valor(QStringLiteral("select NUMPRESTACOES || '|' || cast(VALORMENSALIDADE * 100 as integer) || '|' || "
                                   "cast(VALORRETENCAO * 100 as integer) from FINANCIAMENTO where TIPOVENDA = '55'"))
                  .toString(),
              QStringLiteral("10|10000|3000"));
    EXPECT_EQ(Valor(QStringLiteral("select list(cast(VALORMOV * 100 as integer), '|') from (select * from MOVIMEN where "
                                   "CONTACX = '1010005' order by NUMORD)"))
                  .toString(),
              QStringLiteral("10000|81622"));
    EXPECT_EQ(Centavos(QStringLiteral("select VLRFINANC from ENCEFAT")), 100000);
    EXPECT_EQ(Centavos(QStringLiteral("select VLRFINLIQ from ENCEFAT")), 78622);
    EXPECT_EQ(Conta(QStringLiteral("DOCUREC"), QStringLiteral("TIPODOCTO = 'FI'")), 1);
}

// The exchange from the closing: source order 900 of MARIA, invoiced, with
// DescontoVlr 10 and DescontoPerc 5 over 200,00 of items (a rate of 10 %).
class TrocaFechamentoPdv : public EncerramentoPdv
{
protected:
    void SetUp() override
    {
        EncerramentoPdv::SetUp();
        // Exchanges on, with operation 009.
        Executa(QStringLiteral("update PARAFAT set USARTROCA = 'S', TPOPTROCA = '009'"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) values "
                               "('000555', 'ARRUELA', 'UN', 'S', 0, 'P', 60)"));
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, FATURADO, "
                               "DESCONTOVLR, DESCONTOPERC, COMISSAO) values ('01', '55', '00000900', '00000042', "
                               "'2011-01-10', 'S', 10, 5, 3)"));
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT) values ('01', '55', '00000900', 1, '00000042', '000555', '0000', 2, "
                               "50)"));
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT) values ('01', '55', '00000900', 2, '00000042', '000123', '0000', 1, "
                               "100)"));
        // The closing fills the fake's exchange data.
        m_tela.UsaDadosTroca = true;
        Executa(QStringLiteral("delete from PARAPESQ"));
        Executa(QStringLiteral("insert into PARAPESQ (CHAVE1) values ('Código Produto')"));
    }
    // The exchange form of F10, driven by acao; the form's state is read there.
    void Troca(const std::function<void(TFTrocaPdvVenda*)>& acao, double total = 150)
    {
        // Opens the exchange form with F10, then leaves the closing without writing.
        Fecha(
            [&](TFPDVEnc* f) {
                m_acaoTroca = acao;
                Tecla(f, Qt::Key_F10);
                m_acaoTroca = nullptr;
                f->reject();
            },
            total, QStringLiteral("00000042"));
    }
    // Row r's cells joined with "|"; cells with no item read as empty text.
    static QString Linha(TFTrocaPdvVenda* t, int r)
    {
        QStringList l;
        for (int c = 0; c < TFTrocaPdvVenda::NumColunas; ++c)
            l << (t->StringTroca->item(r, c) ? t->StringTroca->item(r, c)->text() : QString());
        return l.join(QLatin1Char('|'));
    }
    static void Celula(TFTrocaPdvVenda* f, int linha, int coluna, const QString& texto)
    {
        QTableWidget* g = f->StringTroca;
        g->setFocus();
        // Clicking the cell and typing the first key starts the editor; the rest goes into it.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(linha, coluna)).center());
        QTest::keyClick(g, texto.at(0).toLatin1());
        QWidget* editor = f->focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)) << (editor ? editor->metaObject()->className() : "nenhum") << " "
                                                      << (editor ? editor->objectName().toStdString() : "");
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the grid process the committed edit before the caller reads it.
        QCoreApplication::processEvents();
    }
    static void Pedido(TFTrocaPdvVenda* f, const QString& numero)
    {
        f->CodPedido->setFocus();
        f->CodPedido->selectAll();
        QTest::keyClicks(f->CodPedido, numero);
        QTest::keyClick(f->CodPedido, Qt::Key_Return);
    }
};

// Order 900's rate is 10 / 200 + 5 % = 10 %, so ARRUELA at 50 is valued 45. Two units give 90,
// which becomes the closing's discount: 150 − 90 = 60 to pay, and 90 / 150 = 60 %.
TEST_F(TrocaFechamentoPdv, F10InformaATrocaQueEntraNoDesconto)
{
    QStringList linha;
    QString desconto, total, descontoDeNovo, pedido;
    Fecha(
        [&](TFPDVEnc* f) {
            m_acaoTroca = [&](TFTrocaPdvVenda* t) {
                // "900" completes to 00000900.
                Pedido(t, QStringLiteral("900"));
                pedido = t->CodPedido->text();
                Celula(t, 0, TFTrocaPdvVenda::ColCodigo, QStringLiteral("555"));
                for (int c : {TFTrocaPdvVenda::ColGrade, TFTrocaPdvVenda::ColQtde, TFTrocaPdvVenda::ColPreco})
                    linha << t->StringTroca->item(0, c)->text();
                QTest::mouseClick(t->BtOk, Qt::LeftButton);
            };
            Tecla(f, Qt::Key_F10);
            desconto = f->Desconto->text();
            total = f->TotalVenda->text();
            // Reopened and left without &Ok, the discount stays as it was.
            m_acaoTroca = [](TFTrocaPdvVenda* t) { QTest::mouseClick(t->BtCancelar, Qt::LeftButton); };
            Tecla(f, Qt::Key_F10);
            descontoDeNovo = f->Desconto->text();
            f->reject();
        },
        150, QStringLiteral("00000042"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pedido, QStringLiteral("00000900"));
    ASSERT_EQ(linha.size(), 3);
    EXPECT_EQ(linha[0], QStringLiteral("0000 - GRADE PADRÃO"));
    EXPECT_DOUBLE_EQ(FTextoParaValor(linha[1]), 2);
    EXPECT_EQ(linha[2], QStringLiteral("45,00"));
    EXPECT_EQ(desconto, QStringLiteral("90,00"));
    EXPECT_EQ(total, QStringLiteral("60,00"));
    EXPECT_EQ(descontoDeNovo, QStringLiteral("90,00"));
    EXPECT_DOUBLE_EQ(m_tela.PercTroca, 60);
    EXPECT_EQ(m_tela.DadosTroca.CodPedidoOriginal, QStringLiteral("00000900"));
    EXPECT_EQ(m_tela.DadosTroca.CodCliente, QStringLiteral("00000042"));
    EXPECT_DOUBLE_EQ(m_tela.DadosTroca.Valor, 90);
}

// Order 904 names 900 as its original, so 900 gets the "already exchanged" warning but is kept.
// 777 does not exist, 901 is not invoiced, 902 has a CODPEDIDOVENDA, and 903 belongs to JOSE. 901
// and 902 are emptied.
TEST_F(TrocaFechamentoPdv, PedidoDeOrigemRecusado)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000043', 'JOSE', 'S')"));
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO) values ('01', '55', "
                           "'00000901', '00000042', 'N')"));
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO, CODPEDIDOVENDA) "
                           "values ('01', '55', '00000902', '00000042', 'S', '00000950')"));
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO) values ('01', '55', "
                           "'00000903', '00000043', 'S')"));
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO, "
                           "CODPEDIDOORIGINAL) values ('01', '55', '00000904', '00000042', 'S', '00000900')"));
    QStringList codigos;
    Fecha(
        [&](TFPDVEnc* f) {
            m_acaoTroca = [&](TFTrocaPdvVenda* t) {
                for (const char* n : {"900", "777", "901", "902", "903"}) {
                    Pedido(t, QString::fromLatin1(n));
                    codigos << t->CodPedido->text();
                }
                QTest::mouseClick(t->BtCancelar, Qt::LeftButton);
            };
            Tecla(f, Qt::Key_F10);
            f->reject();
        },
        150, QStringLiteral("00000042"));
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("Atenção: Tentando fazer a troca de um pedido já trocado."),
                           QStringLiteral("Pedido não existente."),
                           QStringLiteral("Pedido não faturado! Não é permitido fazer troca de um pedido não faturado."),
                           QStringLiteral("Atenção: Este pedido que você digitou é apenas para controle\rinterno do Sistema "
                                          "para a troca de mercadorias."),
                           QStringLiteral("O cliente da troca deve ser o mesmo da venda!")}));
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("00000900"), QStringLiteral("00000777"), QString(), QString(),
                                    QStringLiteral("00000903")}));
    EXPECT_TRUE(m_tela.DadosTroca.Vazia());
}

// The quote's exchange 00000078: 2 units at 20 less 5 each is 15, so 30 in all, taken as the
// sale's discount: 150 − 30 = 120. The percentage is 30 over 180, 16,67 %.
TEST_F(TrocaFechamentoPdv, TrocaDoOrcamentoEntraNoDesconto)
{
    Orcamento(QStringLiteral("05"), 0, 100, 50);
    Executa(QStringLiteral("update PARATLM set PDVIMPORTAFORMAPAGORC = 'N'"));
    Executa(QStringLiteral("update ORCCABE set ORCVENDATROCA = '00000078', CODVENDEDOR = '0007'"));
    Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
                           "values ('01', '00000078', 1, '000555', 2, 20, 5)"));
    QString desconto, total;
    Fecha(
        [&](TFPDVEnc* f) {
            desconto = f->Desconto->text();
            total = f->TotalVenda->text();
            f->reject();
        },
        150, QStringLiteral("00000042"));
    EXPECT_EQ(desconto, QStringLiteral("30,00"));
    EXPECT_EQ(total, QStringLiteral("120,00"));
    EXPECT_EQ(m_tela.DadosTroca.CodPedidoOriginal, QStringLiteral("00000078"));
    EXPECT_EQ(m_tela.DadosTroca.CodCliente, QStringLiteral("00000042"));
    ASSERT_EQ(m_tela.DadosTroca.Linhas.size(), 1);
    EXPECT_DOUBLE_EQ(m_tela.DadosTroca.Linhas[0].PrecoUnit, 15);
    EXPECT_NEAR(m_tela.PercTroca, 30.0 * 100 / 180, 1e-9); // of the sale with the exchange
}

// An exchange kept by the sales screen takes the sale's customer in its
// header when the closing opens; without a customer it keeps its own.
TEST_F(EncerramentoPdv, TrocaPendenteFicaComOClienteDaVenda)
{
    m_tela.UsaDadosTroca = true;
    for (const auto& [cliente, esperado] : {std::pair{"00000042", "00000042"}, std::pair{" ", "00000007"}}) {
        m_tela.DadosTroca = TDadosTroca();
        m_tela.DadosTroca.CodCliente = QStringLiteral("00000007");
        m_tela.DadosTroca.Valor = 20;
        TLinhaTroca l;
        l.CodProd = QStringLiteral("000123");
        l.Quantidade = 1;
        l.PrecoUnit = 20;
        m_tela.DadosTroca.Linhas << l;
        m_valorTroca = 20;
        Fecha([](TFPDVEnc* f) { f->reject(); }, 100, QString::fromLatin1(cliente));
        EXPECT_EQ(m_tela.DadosTroca.CodCliente, QString::fromLatin1(esperado)) << cliente;
    }
}

// Product 000777 is under series control. Series ABC was sold on order 900; EST is in stock
// through the entry on document 00000950.
TEST_F(TrocaFechamentoPdv, NumeroDeSerieConferidoNoPedidoENoEstoque)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO, "
                           "CONTROLESERIE) values ('000777', 'FURADEIRA', 'UN', 'S', 0, 'P', 300, 'S')"));
    Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                           "QUANTIDADE, PRECOUNIT) values ('01', '55', '00000900', 3, '00000042', '000777', '0000', 1, 300)"));
    for (const char* linha : {"'ABC', '55', '00000900', 'S'", "'EST', '55', '00000900', 'N'", "'EST', '01', '00000950', 'S'"})
        Executa(QStringLiteral("insert into CONTSER (CODEMPRESA, CODPROD, CODIGOAGENTE, NUMSERIE, TIPOMOV, DOCUMENTO, "
                               "MOVATUAL) values ('01', '000777', '00000042', %1)")
                    .arg(QString::fromLatin1(linha)));
    bool fechou = false;
    Fecha(
        [&](TFPDVEnc* f) {
            m_acaoTroca = [&](TFTrocaPdvVenda* t) {
                Pedido(t, QStringLiteral("900"));
                Celula(t, 0, TFTrocaPdvVenda::ColCodigo, QStringLiteral("777"));
                QTest::mouseClick(t->BtOk, Qt::LeftButton);
                // Empty series first, then ZZZ (not on the order), EST (in stock) and ABC
                // (accepted).
                for (const char* serie : {"ZZZ", "EST", "ABC"}) {
                    Celula(t, 0, TFTrocaPdvVenda::ColSerie, QString::fromLatin1(serie));
                    QTest::mouseClick(t->BtOk, Qt::LeftButton);
                }
                fechou = !t->isVisible();
            };
            Tecla(f, Qt::Key_F10);
            f->reject();
        },
        500, QStringLiteral("00000042"));
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("Nº de série não pode ficar em branco!"),
                                            QStringLiteral("O número de série digitado não consta do pedido original!"),
                                            QStringLiteral("Este número de série já está em estoque!")}));
    EXPECT_TRUE(fechou);
    ASSERT_EQ(m_tela.DadosTroca.Linhas.size(), 1);
    EXPECT_EQ(m_tela.DadosTroca.Linhas[0].Serie, QStringLiteral("ABC"));
}

// A product with grades: the grades the source order sold are listed and
// the one taken is valued at its price less the order's discount rate.
TEST_F(TrocaFechamentoPdv, GradeEscolhidaNaLista)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) values "
                           "('000666', 'CAMISA', 'UN', 'S', 1, 'P', 90)"));
    for (const char* g : {"'0001', 'P'", "'0002', 'M'"})
        Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values (%1)").arg(QString::fromLatin1(g)));
    for (const char* g : {"0001", "0002"})
        Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000666', '%1')").arg(QString::fromLatin1(g)));
    Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                           "QUANTIDADE, PRECOUNIT) values ('01', '55', '00000900', 4, '00000042', '000666', '0002', 1, 80)"));
    QStringList lista, vistos;
    Troca([&](TFTrocaPdvVenda* t) {
        Pedido(t, QStringLiteral("900"));
        // Enter on an empty code opens the product search.
        t->StringTroca->setFocus();
        t->StringTroca->setCurrentCell(0, TFTrocaPdvVenda::ColCodigo);
        QTest::keyClick(t->StringTroca, Qt::Key_Return);
        vistos << (m_msgs.dialogos.contains(QStringLiteral("FPesqProduto")) ? "pesquisa" : "sem pesquisa");
        Celula(t, 0, TFTrocaPdvVenda::ColCodigo, QStringLiteral("666"));
        vistos << (t->focusWidget() == t->ListaGrade ? "lista" : "outro");
        for (int i = 0; i < t->ListaGrade->count(); ++i)
            lista << t->ListaGrade->item(i)->text();
        QTest::keyClick(t->ListaGrade, Qt::Key_Return);
        vistos << Linha(t, 0) << (t->ListaGrade->isVisible() ? "visivel" : "escondida")
               << (t->CodPedido->isEnabled() ? "pedido livre" : "pedido travado");
        QTest::mouseClick(t->BtOk, Qt::LeftButton);
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_EQ(lista, QStringList{QStringLiteral("0002 - M")});
    // The order's items now total 280,00: a rate of 10 / 280 + 5 %.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("pesquisa"), QStringLiteral("lista"),
                                   QStringLiteral("000666|CAMISA|0002 - M|1,000|73,14|"),
                                   QStringLiteral("escondida"), QStringLiteral("pedido travado")}));
    ASSERT_EQ(m_tela.DadosTroca.Linhas.size(), 1);
    EXPECT_EQ(m_tela.DadosTroca.Linhas[0].CodGrade, QStringLiteral("0002"));
    EXPECT_DOUBLE_EQ(m_tela.DadosTroca.Valor, 73.14);
}

// Without a source order the exchange password is asked (once); with
// PARAFAT.ControleSerie lines go in freely. Free lines take the current
// price and a quantity of 1.
TEST_F(TrocaFechamentoPdv, TrocaSemPedidoPelaSenhaOuControleDeSerie)
{
    Executa(QStringLiteral("update PARACAD set SENHAPARATROCA = :P1"), {FGeraHashSenha(QStringLiteral("TROCA"), 1000)});
    QStringList vistos;
    // No to the first question, Yes to the second and third.
    m_msgs.respostas = {false, true, true};
    Troca([&](TFTrocaPdvVenda* t) {
        Pedido(t, QString()); // No: back to the order code
        vistos << (t->PanelSenha->isVisible() ? "senha" : "sem senha");
        Pedido(t, QString()); // Yes: the password panel
        vistos << (t->PanelSenha->isVisible() ? "senha" : "sem senha");
        Digita(t->Senha, QStringLiteral("outra"));
        vistos << (t->focusWidget() == t->CodPedido ? "codigo" : "outro");
        Pedido(t, QString());
        Digita(t->Senha, QStringLiteral("troca"));
        vistos << (t->PanelSenha->isVisible() ? "senha" : "sem senha");
        Celula(t, 0, TFTrocaPdvVenda::ColCodigo, QStringLiteral("555"));
        Celula(t, 0, TFTrocaPdvVenda::ColQtde, QStringLiteral("1"));
        vistos << Linha(t, 0) << t->VlrTroca->text();
        // The password holds for the rest of the opening.
        Celula(t, 1, TFTrocaPdvVenda::ColCodigo, QStringLiteral("123"));
        vistos << Linha(t, 1);
        QTest::mouseClick(t->BtOk, Qt::LeftButton);
    }, 300);
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("Atenção: nenhum pedido selecionado.\rtrocar mesmo assim?"),
                                            QStringLiteral("Atenção: nenhum pedido selecionado.\rtrocar mesmo assim?"),
                                            QStringLiteral("Senha inválida!"),
                                            QStringLiteral("Atenção: nenhum pedido selecionado.\rtrocar mesmo assim?")}));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("sem senha"), QStringLiteral("senha"), QStringLiteral("codigo"),
                                   QStringLiteral("sem senha"), QStringLiteral("000555|ARRUELA|0000 - GRADE PADRÃO|1,000|60,00|"),
                                   QStringLiteral("60,00"),
                                   QStringLiteral("000123|PARAFUSO|0000 - GRADE PADRÃO|1,000|100,00|")}));
    EXPECT_EQ(m_tela.DadosTroca.CodPedidoOriginal, QString());
    EXPECT_EQ(m_tela.DadosTroca.Linhas.size(), 2);

    // ControleSerie "S": no question, no password.
    Executa(QStringLiteral("update PARAFAT set CONTROLESERIE = 'S'"));
    m_msgs.registros.clear();
    m_tela.DadosTroca = TDadosTroca();
    QString linha;
    Troca([&](TFTrocaPdvVenda* t) {
        Pedido(t, QString());
        Celula(t, 0, TFTrocaPdvVenda::ColCodigo, QStringLiteral("555"));
        linha = Linha(t, 0);
        QTest::mouseClick(t->BtOk, Qt::LeftButton);
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_EQ(linha, QStringLiteral("000555|ARRUELA|0000 - GRADE PADRÃO|1,000|60,00|"));
    EXPECT_EQ(m_tela.DadosTroca.Linhas.size(), 1);
}

// The messages of the lines, Delete with its confirmation, Escape that
// clears the form and then leaves it.
TEST_F(TrocaFechamentoPdv, LinhasExcluirLimparESair)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) values "
                           "('000124', 'PORCA', 'UN', 'S', 0, 'P', 5)"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) values "
                           "('000125', 'VELHO', 'UN', 'N', 0, 'P', 5)"));
    QStringList vistos;
    bool aberto = true;
    // No at the first Delete keeps the line; Yes at the second removes it.
    m_msgs.respostas = {false, true};
    Troca([&](TFTrocaPdvVenda* t) {
        Pedido(t, QStringLiteral("900"));
        for (const char* codigo : {"999", "125", "124"}) {
            Celula(t, 0, TFTrocaPdvVenda::ColCodigo, QString::fromLatin1(codigo));
            vistos << Linha(t, 0);
        }
        Celula(t, 0, TFTrocaPdvVenda::ColCodigo, QStringLiteral("555"));
        // 3 is more than the 2 sold: the line is warned and falls back to 2.
        Celula(t, 0, TFTrocaPdvVenda::ColQtde, QStringLiteral("3"));
        vistos << Linha(t, 0);
        Celula(t, 0, TFTrocaPdvVenda::ColQtde, QStringLiteral("0"));
        Celula(t, 0, TFTrocaPdvVenda::ColQtde, QStringLiteral("1"));
        // Again the same product and grade on the next line.
        Celula(t, 1, TFTrocaPdvVenda::ColCodigo, QStringLiteral("555"));
        vistos << Linha(t, 0) << Linha(t, 1) << t->VlrTroca->text()
               << (t->CodPedido->isEnabled() ? "pedido livre" : "pedido travado");
        // Delete: Cancel keeps the line, OK takes it out.
        t->StringTroca->setFocus();
        t->StringTroca->setCurrentCell(0, TFTrocaPdvVenda::ColCodigo);
        QTest::keyClick(t->StringTroca, Qt::Key_Delete);
        vistos << Linha(t, 0);
        QTest::keyClick(t->StringTroca, Qt::Key_Delete);
        vistos << Linha(t, 0) << t->VlrTroca->text() << (t->CodPedido->isEnabled() ? "pedido livre" : "pedido travado");
        // Escape with an order typed clears; then it leaves.
        QTest::keyClick(t->StringTroca, Qt::Key_Escape);
        vistos << t->CodPedido->text() << t->MostraCliente->text() << QString::number(t->StringTroca->rowCount());
        t->CodPedido->setFocus();
        QTest::keyClick(t->CodPedido, Qt::Key_Escape);
        aberto = t->isVisible();
    });
    EXPECT_EQ(m_msgs.Textos(),
              (QStringList{QStringLiteral("Código não cadastrado !"), QStringLiteral("Produto Desativado !"),
                           QStringLiteral("Produto não cadastrado para este pedido!"),
                           QStringLiteral("Atenção esta sendo digitada uma quantidade maior \rque a vendida no "
                                          "Pedido...:  00000900."),
                           QStringLiteral("A quantidade não pode ser zero!"),
                           QStringLiteral("Este produto já foi digitado na relação de Troca."),
                           QStringLiteral("Você deseja excluir este produto da lista de troca?"),
                           QStringLiteral("Você deseja excluir este produto da lista de troca?")}));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("|||||"), QStringLiteral("|||||"), QStringLiteral("|||||"),
                                   QStringLiteral("000555|ARRUELA|0000 - GRADE PADRÃO|2,000|45,00|"),
                                   QStringLiteral("000555|ARRUELA|0000 - GRADE PADRÃO|1,000|45,00|"), QStringLiteral("|||||"),
                                   QStringLiteral("45,00"), QStringLiteral("pedido travado"),
                                   QStringLiteral("000555|ARRUELA|0000 - GRADE PADRÃO|1,000|45,00|"), QStringLiteral("|||||"),
                                   QStringLiteral("0,00"), QStringLiteral("pedido livre"), QString(), QString(),
                                   QStringLiteral("1")}));
    EXPECT_FALSE(aberto);
    EXPECT_TRUE(m_tela.DadosTroca.Vazia());
}

// A margin of 10 below the desired 20 asks for release code "11". A request is made and the dialog
// left, and the request's text is then checked line by line.
TEST_F(EncerramentoPdv, PedidoDoDialogoDeSenhaDescreveAVenda)
{
    Executa(QStringLiteral("delete from PARARENTABILIDADE"));
    Executa(QStringLiteral("insert into PARARENTABILIDADE (ATIVARENTABILIDADE, PERCRENTDESEJADO) values ('S', 20)"));
    Executa(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, VENDAAVISTA) values ('0001', 'BALCAO', 'S')"));
    Executa(QStringLiteral("update or insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) values ('01', "
                           "'000123', '0000', 60) matching (CODEMPRESA, CODPROD, CODGRADE)"));
    m_dadosTipoVenda = QStringLiteral("0001");
    // Two units at 50, 100 in all, at a cost of 60 each.
    m_linhas = {{QStringLiteral("000123"), QStringLiteral("PARAFUSO"), QStringLiteral("UN"), QStringLiteral("0000"),
                 QStringLiteral("2"), QStringLiteral("50,00"), QStringLiteral("100,00"), QString()}};
    m_tela.Margem = 10;
    m_msgs.respostas = {true};
    m_acaoInfSenha = [](TFInfSenha* d) {
        QTest::mouseClick(d->BtLiberacao, Qt::LeftButton);
        QTest::mouseClick(d->BtSair, Qt::LeftButton);
    };
    Fecha([&](TFPDVEnc* f) {
        Digita(f->Entrada, QStringLiteral("100"));
        Tecla(f, Qt::Key_F12);
        f->reject();
    });
    m_acaoInfSenha = nullptr;
    const QStringList linhas = Valor(QStringLiteral("select DADOS from LIBERAPEDIDO where CODSENHA = '11'"))
                                   .toString()
                                   .split(QLatin1Char('\n'));
    ASSERT_GT(linhas.size(), 12) << linhas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Nº Liberação: 0000")));
    EXPECT_EQ(linhas[2], QStringLiteral("Tipo Venda..: 0001 - BALCAO"));
    EXPECT_EQ(linhas[6], QStringLiteral("Cliente.....: 00000000 ") + QString(50, QLatin1Char(' ')));
    // Profitability on and the closing open: each item with its profitability.
    const int i = linhas.indexOf(QStringLiteral("Itens do Pedido:"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(linhas.value(i + 1), QString(40, QLatin1Char(' ')) +
                                       QStringLiteral("--- Venda ---  ----- Custos Compra -----  -------------- Custos "
                                                      "Venda -------------------  -----[ Lucratividade ]------"));
    EXPECT_TRUE(linhas.value(i + 2).startsWith(QStringLiteral("Produto") + QString(30, QLatin1Char(' ')) +
                                               QStringLiteral("    Valor Bruto      Aquisicao  Operacional")))
        << linhas.value(i + 2).toStdString();
    EXPECT_EQ(linhas.value(i + 4), QString(linhas.value(i + 1).size(), QLatin1Char('-')));
    // The item line starts with code and name padded to 37 characters, then the gross value
    // right-aligned in 13.
    EXPECT_TRUE(linhas.value(i + 5).startsWith(QStringLiteral("000123 - PARAFUSO").leftJustified(37) + QStringLiteral("  ") +
                                               QStringLiteral("100,00").rightJustified(13)))
        << linhas.value(i + 5).toStdString();
    EXPECT_TRUE(linhas.value(i + 6).startsWith(QString(5, QLatin1Char('\t')) + QString(15, QLatin1Char(' '))));
    const int t = linhas.indexOf(QStringLiteral(" == FATURAMENTO ==================  == CUSTOS =======================  == "
                                                "RENTABILIDADE ================================================="));
    // The summary block starts nine lines after "Itens do Pedido:".
    ASSERT_EQ(t, i + 9);
    EXPECT_TRUE(linhas.value(t + 1).startsWith(QStringLiteral(" Venda R$:         100,00           Aquis. (%): ")))
        << linhas.value(t + 1).toStdString();
    EXPECT_TRUE(linhas.value(t + 2).startsWith(QStringLiteral(" Custo R$: "))) << linhas.value(t + 2).toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("Valor Pedido...:       100,00 ")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("% Desconto.....:         0,00")));
}

TEST_F(TrocaFechamentoPdv, AlteracaoSemOkOfereceExcluirOPedidoDeTroca)
{
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO, CODPEDIDOTROCA, "
                           "DESCONTOTROCA) values ('01', '55', '00001234', '00000042', 'S', '00001235', 90)"));
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO, CODPEDIDOORIGINAL, "
                           "CODPEDIDOVENDA) values ('01', '55', '00001235', '00000042', 'S', '00000900', '00001234')"));
    Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                           "QUANTIDADE, PRECOUNIT) values ('01', '55', '00001235', 1, '00000042', '000555', '0000', 2, 45)"));
    TDadosTroca& d = m_tela.DadosTroca;
    d.CodPedidoOriginal = QStringLiteral("00000900");
    d.CodCliente = QStringLiteral("00000042");
    TLinhaTroca l;
    l.CodProd = QStringLiteral("000555");
    l.Quantidade = 2;
    l.PrecoUnit = 45;
    d.Linhas << l;
    d.Valor = 90;
    m_opcao = TOpcao::Alteracao;
    m_valorTroca = 90;
    int aberturas = 0;
    bool ficouAberto = false;
    // The order is altered with exchange data already set, so the exchange form opens by itself
    // when the closing activates.
    QString desconto;
    // The first activation opens the exchange form by itself.
    m_acaoTroca = [&](TFTrocaPdvVenda* t) {
        ++aberturas;
        m_msgs.respostas = {false};
        // The first Cancel is answered No and the form stays; the second is answered Yes and
        // deletes exchange order 00001235.
        QTest::mouseClick(t->BtCancelar, Qt::LeftButton);
        ficouAberto = t->isVisible();
        m_msgs.respostas = {true};
        QTest::mouseClick(t->BtCancelar, Qt::LeftButton);
    };
    Fecha(
        [&](TFPDVEnc* f) {
            desconto = f->Desconto->text();
            f->reject();
        },
        150, QStringLiteral("00000042"));
    EXPECT_EQ(aberturas, 1);
    EXPECT_TRUE(ficouAberto);
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("Deseja excluir o pedido de troca?"),
                                            QStringLiteral("Deseja excluir o pedido de troca?")}));
    EXPECT_EQ(desconto, QStringLiteral("0,00"));
    EXPECT_TRUE(m_tela.DadosTroca.Vazia());
    EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("CODPEDIDO = '00001235'")), 0);
    EXPECT_EQ(Conta(QStringLiteral("PEDIDOI"), QStringLiteral("CODPEDIDO = '00001235'")), 0);
    // The sale keeps a 0 exchange discount and no exchange order code.
    EXPECT_EQ(Valor(QStringLiteral("select cast(DESCONTOTROCA as integer) || coalesce(CODPEDIDOTROCA, '-') from PEDIDOC "
                                   "where CODPEDIDO = '00001234'"))
                  .toString(),
              QStringLiteral("0-"));
}

// The CPF/CNPJ of the cheque page: its mask by the customer's kind of person
// when the page opens, by the number of digits typed when the field is left,
// and the number stored with the cheque without separators.
TEST_F(EncerramentoPdv, MascaraDoCpfCnpjNaPaginaDoCheque)
{
    struct Caso {
        const char* nome;
        const char* pessoa;
        const char* doc; // CLIENTE.CGCCPF
        const char* aoAbrir;
        const char* digitado; // null: the page's number is kept
        const char* aoSair;
        const char* gravado;
    };
    // The mask at opening follows PESSOA_FJ. On leaving, 11 digits take the CPF mask, 14 the CNPJ
    // mask and any other count none; the cheque stores digits only.
    const Caso casos[] = {
        {"pessoa física", "F", "11144477735", "111.444.777-35", nullptr, "111.444.777-35", "11144477735"},
        {"pessoa jurídica", "J", "11222333000181", "11.222.333/0001-81", nullptr, "11.222.333/0001-81", "11222333000181"},
        {"outro tipo sem máscara", "X", "12345", "12345", nullptr, "12345", "12345"},
        {"CNPJ digitado", "F", "11144477735", "111.444.777-35", "11222333000181", "11.222.333/0001-81", "11222333000181"},
        {"CPF digitado", "J", "11222333000181", "11.222.333/0001-81", "11144477735", "111.444.777-35", "11144477735"},
        {"outra contagem fica sem máscara", "F", "11144477735", "111.444.777-35", "123456789", "123456789", "123456789"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* tabela : {"PRETERC", "MOVIMEN", "MVINTEG", "ENCEFAT", "MVGERAL", "PEDIDOI", "PEDIDOC"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(tabela)));
        Executa(QStringLiteral("update CLIENTE set PESSOA_FJ = :P1, CGCCPF = :P2 where CODCLIENTE = '00000042'"),
                {QString::fromLatin1(c.pessoa), QString::fromLatin1(c.doc)});
        QString aoAbrir, ativo, aoSair;
        Fecha(
            [&](TFPDVEnc* f) {
                Tecla(f, Qt::Key_F8);
                aoAbrir = f->CGCCPFcli->displayText();
                Digita(f->Dt_Entrada, QString()); // the movement date
                // Reading text on focus shows the digits without separators.
                if (c.digitado) {
                    f->CGCCPFcli->setFocus();
                    ativo = f->CGCCPFcli->text();
                    QTest::keyClicks(f->CGCCPFcli, QString::fromLatin1(c.digitado));
                }
                Digita(f->Sacado, QStringLiteral("JOSE DA SILVA"), false);
                aoSair = f->CGCCPFcli->displayText();
                Digita(f->CodBanco, QStringLiteral("001"), false);
                Digita(f->Banco, QStringLiteral("BRASIL"), false);
                Digita(f->CodAgen, QStringLiteral("1234"), false);
                Digita(f->Conta, QStringLiteral("55555"), false);
                Digita(f->NumCheque, QStringLiteral("101"), false);
                QTest::mouseClick(f->BtOkCh, Qt::LeftButton);
                Tecla(f, Qt::Key_F12);
            },
            100, QStringLiteral("00000042"));
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        m_msgs.registros.clear();
        EXPECT_EQ(aoAbrir, QString::fromLatin1(c.aoAbrir));
        if (c.digitado) // typing: no mask, the digits only
            EXPECT_EQ(ativo, QString::fromLatin1(c.doc));
        EXPECT_EQ(aoSair, QString::fromLatin1(c.aoSair));
        EXPECT_EQ(Valor(QStringLiteral("select CGCCPF from PRETERC")).toString().trimmed(), QString::fromLatin1(c.gravado));
    }
}

// The cheque's customer: the sale's, read-only, while the sales screen shows
// its customer field or alters a saved order; typed and checked otherwise.
TEST_F(EncerramentoPdv, ClienteDoChequeDigitavelSoSemOClienteDaVenda)
{
    struct Caso {
        const char* nome;
        bool visivel;
        TOpcao opcao;
        bool digitavel;
    };
    const Caso casos[] = {
        {"cliente oculto na venda nova", false, TOpcao::Inclusao, true},
        {"cliente visível", true, TOpcao::Inclusao, false},
        {"alteração", false, TOpcao::Alteracao, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_clienteVisivel = c.visivel;
        m_opcao = c.opcao;
        bool cheque = false, receber = false;
        QString cliente;
        Fecha(
            [&](TFPDVEnc* f) {
                Tecla(f, Qt::Key_F8);
                cheque = f->CodClienteCh->isEnabled();
                cliente = f->CodClienteCh->text();
                receber = f->CodCliente->isEnabled();
                f->reject();
            },
            100, QStringLiteral("00000042"));
        EXPECT_EQ(cheque, c.digitavel);
        EXPECT_EQ(receber, c.digitavel);
        EXPECT_EQ(cliente, QStringLiteral("00000042"));
    }
    m_clienteVisivel = false;
    m_opcao = TOpcao::Inclusao;
    // Typed: refused when unknown, blocked or inactive; completed to 8 digits.
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CLIBLOQUEADO) values ('00000013', 'JOSE', 'S')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000014', 'ANA', 'N')"));
    QStringList restos;
    QString nome;
    int pesquisas = 0;
    Fecha([&](TFPDVEnc* f) {
        Tecla(f, Qt::Key_F8);
        Digita(f->Dt_Entrada, QString());
        const int antes = m_msgs.dialogos.size();
        f->CodClienteCh->setFocus();
        f->CodClienteCh->selectAll();
        QTest::keyClick(f->CodClienteCh, Qt::Key_Backspace);
        // Enter on the empty field opens one customer search.
        QTest::keyClick(f->CodClienteCh, Qt::Key_Return); // empty: the customer search
        pesquisas = m_msgs.dialogos.size() - antes;
        for (const char* cod : {"99", "13", "14"}) {
            Digita(f->CodClienteCh, QString::fromLatin1(cod));
            // A refused code empties the field.
            restos << f->CodClienteCh->text();
        }
        Digita(f->CodClienteCh, QStringLiteral("42"));
        nome = f->MostraCliente1->text();
        Digita(f->Sacado, QStringLiteral("JOSE DA SILVA"), false);
        Digita(f->CodBanco, QStringLiteral("001"), false);
        Digita(f->Banco, QStringLiteral("BRASIL"), false);
        Digita(f->CodAgen, QStringLiteral("1234"), false);
        Digita(f->Conta, QStringLiteral("55555"), false);
        Digita(f->NumCheque, QStringLiteral("101"), false);
        QTest::mouseClick(f->BtOkCh, Qt::LeftButton);
        Tecla(f, Qt::Key_F12);
    });
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(m_msgs.Textos(), (QStringList{QStringLiteral("Cliente não cadastrado!"), QStringLiteral("Cliente bloqueado!"),
                                            QStringLiteral("Cliente inativo!")}));
    EXPECT_EQ(restos, (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(nome, QStringLiteral("MARIA"));
    EXPECT_EQ(Valor(QStringLiteral("select CODCLIENTE from PRETERC where NUMCHEQUE = '101'")).toString(),
              QStringLiteral("00000042"));
}

// The cheque's customer handed to the sales screen goes back to the sale's
// own when the payments are cleared (F2) or the closing is left without
// closing the sale.
TEST_F(EncerramentoPdv, ClienteDoChequeDesfeitoAoLimparOuSair)
{
    for (const bool sai : {false, true}) {
        SCOPED_TRACE(sai ? "Esc" : "F2");
        m_tela.ClientesDefinidos = 0;
        QString clienteAntes, clienteDepois;
        Fecha(
            [&](TFPDVEnc* f) {
                // The cheque is typed for customer 42 on a sale of 00000000.
                Cheque(f, QStringLiteral("101"), QStringLiteral("60"), QString(), "42");
                clienteAntes = m_tela.Cliente;
                // F2 clears the payments; Escape leaves the closing.
                Tecla(f, sai ? Qt::Key_Escape : Qt::Key_F2);
                clienteDepois = f->CodCliente->text();
                if (!sai)
                    f->reject();
            },
            100, QStringLiteral("00000000"));
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(clienteAntes, QStringLiteral("00000042"));
        EXPECT_EQ(m_tela.Cliente, QStringLiteral("00000000"));
        EXPECT_EQ(clienteDepois, QStringLiteral("00000000"));
        EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 0);
    }
}

// The customer of a cheque typed on the cheque page becomes the sale's: the
// sales screen receives it, the order, the closing record and the cheque are
// written for it, and the receivables page shows it. A sale whose customer
// the cheque page only shows hands nothing back.
TEST_F(EncerramentoPdv, ClienteDoChequeVoltaParaATelaDeVenda)
{
    struct Caso {
        const char* nome;
        bool visivel;
        const char* clienteVenda;
        const char* digitado; // typed on the cheque page (nothing when null)
        int definicoes;
    };
    const Caso casos[] = {
        {"cliente oculto, digitado no cheque", false, "00000000", "42", 1},
        {"cliente visível da venda", true, "00000042", nullptr, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from PRETERC"));
        Executa(QStringLiteral("delete from ENCEFAT"));
        Executa(QStringLiteral("delete from MOVIMEN"));
        Executa(QStringLiteral("delete from MVGERAL"));
        Executa(QStringLiteral("delete from PEDIDOI"));
        Executa(QStringLiteral("delete from PEDIDOC"));
        m_clienteVisivel = c.visivel;
        m_tela.ClientesDefinidos = 0;
        m_tela.NomeCliente.clear();
        QString clienteReceber, nomeReceber;
        Fecha(
            [&](TFPDVEnc* f) {
                // In the hidden case the typed customer goes back to the sales screen once; in the
                // visible case nothing is handed back.
                Cheque(f, QStringLiteral("101"), QStringLiteral("60"), QString(), c.digitado);
                clienteReceber = f->CodCliente->text();
                nomeReceber = f->MostraCliente->text();
                Digita(f->Entrada, QStringLiteral("40"));
                Tecla(f, Qt::Key_F12);
            },
            100, QString::fromLatin1(c.clienteVenda));
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m_tela.ClientesDefinidos, c.definicoes);
        EXPECT_EQ(m_tela.Cliente, QStringLiteral("00000042"));
        EXPECT_EQ(clienteReceber, QStringLiteral("00000042"));
        if (c.definicoes) {
            EXPECT_EQ(m_tela.NomeCliente, QStringLiteral("MARIA"));
            EXPECT_EQ(nomeReceber, QStringLiteral("MARIA"));
        }
        // Order, closing row and cheque all carry 00000042.
        for (const char* tabela : {"PEDIDOC", "ENCEFAT", "PRETERC"})
            EXPECT_EQ(Valor(QStringLiteral("select list(CODCLIENTE) from %1").arg(QString::fromLatin1(tabela))).toString(),
                      QStringLiteral("00000042"))
                << tabela;
        EXPECT_EQ(Centavos(QStringLiteral("select VLRCHEQUE from ENCEFAT")), 6000);
        EXPECT_EQ(Centavos(QStringLiteral("select VLRDINHEIRO from ENCEFAT")), 4000);
    }
}

// The screens that describe the sale to a release request end in any order:
// the request always reaches a living one, never one that is gone.
TEST_F(EncerramentoPdv, PedidoDeLiberacaoSoDescreveTelasAbertas)
{
    // Every release dialog makes a request and leaves, so each call writes one LIBERAPEDIDO row to
    // read back.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        if (auto* s = qobject_cast<TFInfSenha*>(d)) {
            QTest::mouseClick(s->BtLiberacao, Qt::LeftButton);
            QTest::mouseClick(s->BtSair, Qt::LeftButton);
        }
    };
    // The salesperson is read from the newest request's "Vendedor....: " line: 8 characters after
    // the 14 of the label, or "-" when the line is absent.
    auto vendedor = [this] {
        EXPECT_FALSE(FInfSenha(QStringLiteral("11")));
        const QStringList l =
            Valor(QStringLiteral("select first 1 DADOS from LIBERAPEDIDO order by CODLIBERACAO desc")).toString().split(
                QLatin1Char('\n'));
        for (const QString& x : l)
            if (x.startsWith(QStringLiteral("Vendedor....: ")))
                return x.mid(14, 8).trimmed();
        return QStringLiteral("-");
    };
    // Each source returns a sale carrying only the salesperson code.
    auto fonte = [](const char* cod) {
        return std::make_unique<TFonteRequisicaoInstalada>([cod] {
            TDadosRequisicaoPdv d;
            d.CodVendedor = QString::fromLatin1(cod);
            return d;
        });
    };
    auto tela = fonte("0001");
    auto fechamento = fonte("0002");
    // With both sources alive, the newer one, 0002, is described.
    EXPECT_EQ(vendedor(), QStringLiteral("0002"));
    tela.reset(); // the first screen ends before the second
    EXPECT_EQ(vendedor(), QStringLiteral("0002"));
    fechamento.reset();
    EXPECT_EQ(vendedor(), QStringLiteral("-")); // no screen: the request carries no sale
}

// The salesperson buying for himself: the order and its closing record are
// written, but neither receivables, agreement lines nor cash, however the
// sale is paid, and the minimum instalment does not stop it.
TEST_F(EncerramentoPdv, VendedorComprandoParaSiNaoGeraFinanceiro)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, VENCERNODIA, CARENCIA) values ('004', "
                           "'3 X DIA 10', 3, 10, 0)"));
    Executa(QStringLiteral("insert into CARTCON (CODIGO, NOME, CODCLIENTE, DIAVENCIMENTO) values ('0001', 'CONVENIO X', "
                           "'00000042', 10)"));
    Executa(QStringLiteral("update or insert into PARAMPDV (CODEMPRESA, VALORMINIMOPARCELA) values ('01', 50) matching "
                           "(CODEMPRESA)"));
    struct Caso {
        const char* nome;
        std::function<void(TFPDVEnc*)> paga;
        const char* coluna; // the ENCEFAT amount of the kind paid
    };
    const Caso casos[] = {
        {"dinheiro", [](TFPDVEnc* f) { Digita(f->Entrada, QStringLiteral("100")); }, "VLRDINHEIRO"},
        {"receber em tres parcelas",
         [](TFPDVEnc* f) {
             Tecla(f, Qt::Key_F9);
             Digita(f->CodPrazo, QStringLiteral("004"));
             QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
         },
         "VLRRECEBER"},
        {"convenio",
         [](TFPDVEnc* f) {
             Tecla(f, Qt::Key_F6);
             Digita(f->Codigo, QStringLiteral("1"));
             Digita(f->Matricula, QStringLiteral("777"));
             Digita(f->Conveniado, QStringLiteral("JOAO"));
             QTest::mouseClick(f->BtOkConv, Qt::LeftButton);
         },
         "VLRCONVENIO"},
    };
    // The sales screen reports the salesperson buying for himself.
    m_tela.VendaAoVendedor = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        const int r = Fecha(
            [&](TFPDVEnc* f) {
                c.paga(f);
                Tecla(f, Qt::Key_F12);
            },
            100, QStringLiteral("00000042"));
        EXPECT_EQ(r, QDialog::Accepted) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 1);
        EXPECT_EQ(Centavos(QStringLiteral("select %1 from ENCEFAT").arg(QString::fromLatin1(c.coluna))), 10000);
        EXPECT_EQ(Conta(QStringLiteral("DOCUREC"), QStringLiteral("1 = 1")), 0);
        EXPECT_EQ(Conta(QStringLiteral("MOVIREC"), QStringLiteral("1 = 1")), 0);
        EXPECT_EQ(Conta(QStringLiteral("MOVIMEN"), QStringLiteral("1 = 1")), 0);
        EXPECT_EQ(Conta(QStringLiteral("CONVENCEFAT"), QStringLiteral("1 = 1")), 0);
        for (const char* t : {"PEDIDOI", "PEDIDOC", "MVGERAL", "ENCEFAT", "MOVIMEN", "DOCUREC", "MOVIREC", "CONVENCEFAT"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
    }
}

// The at-sight cash of the receivables is not held back by the cash the
// same closing wrote before it for the cheques or the change; only an
// entry of its own kind already there (a sale closed again) holds it back.
TEST_F(EncerramentoPdv, CaixaDoReceberAVistaDepoisDoChequeAVista)
{
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CONDPAG")});
    Executa(QStringLiteral("update or insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, PRAZO1) values ('000', "
                           "'A VISTA', 0, 0) matching (CODPRAZO)"));
    // A cheque of 40 at sight, then the remaining 60 on the at-sight term 000.
    const auto fecha = [&] {
        return Fecha(
            [&](TFPDVEnc* f) {
                Cheque(f, QStringLiteral("101"), QStringLiteral("40"));
                Tecla(f, Qt::Key_F9);
                Digita(f->CodPrazo, QStringLiteral("000"));
                EXPECT_EQ(f->ValorRec->text(), QStringLiteral("60,00"));
                QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
                Tecla(f, Qt::Key_F12);
            },
            100, QStringLiteral("00000042"));
    };
    ASSERT_EQ(fecha(), QDialog::Accepted) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select list(CONTACX || ':' || cast(VALORMOV as integer) || ':' || HISTORICO, '|') from "
                                   "(select * from MOVIMEN where NUMDOCORIG = '5500001234' order by VALORMOV)"))
                  .toString(),
              QStringLiteral("1010002:40:Ref.PDV 1234 do dia 25/01/2011 Ch 000000101|"
                             "1010001:60:Ref. ao total do PDV 1234 do dia 25/01/2011"));
    // Closed again with the earlier at-sight entry still there: not written twice.
    for (const char* t : {"PEDIDOI", "PEDIDOC", "MVGERAL", "ENCEFAT", "PRETERC", "DOCUREC", "MOVIREC"})
        Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
    // Only the cheque's cash row is removed; the 60 at-sight row stays.
    Executa(QStringLiteral("delete from MOVIMEN where CONTACX = '1010002'"));
    ASSERT_EQ(fecha(), QDialog::Accepted) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select list(CONTACX || ':' || cast(VALORMOV as integer), '|') from (select * from MOVIMEN "
                                   "order by VALORMOV)"))
                  .toString(),
              QStringLiteral("1010002:40|1010001:60"));
}

// A sale imported from a quote made for post-dated cheques, agreements or
// receivables refuses the other payment kinds, each with its message, and
// nothing is paid nor written by the refused kind.
TEST_F(EncerramentoPdv, OrcamentoRecusaAsOutrasFormasDePagamento)
{
    const QString chPre = QStringLiteral("Este orçamento foi feito para pagamento com cheque pré.\r");
    const QString conv = QStringLiteral("Este orçamento foi feito para gerar convênios.\r");
    const QString receb = QStringLiteral("Este orçamento foi feito para gerar contas a receber.\r");
    enum Acao { Mais, Enter, F8, F9, F6 };
    struct Caso {
        const char* forma;
        Acao acao;
        QString aviso; // empty: the kind is allowed
    };
    const Caso casos[] = {
        {"03", Mais, chPre + QStringLiteral("Você não poderá informar pagamento em dinheiro!\rUtilize a tecla F8 e informe os "
                                            "dados do cheque, e depois tecle F12.")},
        {"03", Enter, chPre + QStringLiteral("Você não poderá informar pagamento em dinheiro!\rUtilize a tecla F8 e informe "
                                             "os dados do cheque, e depois tecle F12.")},
        {"03", F8, QString()},
        {"03", F9, chPre + QStringLiteral("Você não poderá gerar contas a receber.")},
        {"03", F6, chPre + QStringLiteral("Você não poderá usar convênios!")},
        {"07", Mais, conv + QStringLiteral("Você não poderá informar pagamento em dinheiro!\rUtilize a tecla F6 e informe os "
                                           "dados do conveniado, e depois tecle F12.")},
        {"07", F8, QStringLiteral("Este orçamento foi feito para pagamento com convênios.\rVocê não poderá usar cheque.")},
        {"07", F9, conv + QStringLiteral("Você não poderá gerar contas a receber.")},
        {"07", F6, QString()},
        {"05", Enter, receb + QStringLiteral("Você não poderá informar pagamento em dinheiro!\rUtilize a tecla F9 e informe "
                                             "os dados do contas a receber, e depois tecle F12.")},
        {"05", F8, receb + QStringLiteral("Você não poderá usar cheque.")},
        {"05", F9, QString()},
        {"05", F6, receb + QStringLiteral("Você não poderá usar convênios!")},
        {"09", Mais, QString()}, // a payment form the rule does not know
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma) + " " + std::to_string(int(c.acao)));
        Executa(QStringLiteral("delete from ORCCABE"));
        Executa(QStringLiteral("delete from FORPGTO"));
        // The quote's instalments do not match the sale: nothing is paid beforehand.
        Orcamento(QString::fromLatin1(c.forma), 0, 10, 10);
        m_msgs.registros.clear();
        QWidget* pagina = nullptr;
        QWidget* esperada = nullptr;
        QWidget* encerra = nullptr;
        QString pago;
        Fecha([&](TFPDVEnc* f) {
            switch (c.acao) {
            case Mais:
            case Enter:
                Digita(f->Entrada, QStringLiteral("100"), false);
                if (c.acao == Mais)
                    QTest::keyClick(f->Entrada, Qt::Key_Plus, Qt::KeypadModifier);
                else
                    QTest::keyClick(f->Entrada, Qt::Key_Return);
                esperada = f->TabEncerra;
                break;
            case F8: Tecla(f, Qt::Key_F8); esperada = f->TabCheque; break;
            case F9: Tecla(f, Qt::Key_F9); esperada = f->TabReceber; break;
            case F6: Tecla(f, Qt::Key_F6); esperada = f->TabConvenio; break;
            }
            pagina = f->PageEnc->currentWidget();
            encerra = f->TabEncerra;
            pago = f->ValorPago->text();
            if (pagina != f->TabEncerra)
                Tecla(f, Qt::Key_Escape);
            // F12 writes only what the cashier could pay.
            Tecla(f, Qt::Key_F12);
            if (f->isVisible())
                f->reject();
        });
        // Cash is paid through the keypad plus or through Enter.
        const bool cash = c.acao == Mais || c.acao == Enter;
        if (c.aviso.isEmpty()) {
            EXPECT_EQ(pagina, esperada);
            if (cash) {
                EXPECT_EQ(pago, QStringLiteral("100,00"));
            }
        } else {
            ASSERT_FALSE(m_msgs.Textos().isEmpty());
            EXPECT_EQ(m_msgs.Textos().first(), c.aviso);
            EXPECT_EQ(pagina, encerra);
            EXPECT_EQ(pago, QStringLiteral("0,00"));
            EXPECT_EQ(Conta(QStringLiteral("PEDIDOC"), QStringLiteral("1 = 1")), 0);
        }
        for (const char* t : {"PEDIDOI", "PEDIDOC", "MVGERAL", "ENCEFAT", "MOVIMEN"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
    }
}

// The credits used at the till and the credit made of the change go to the
// integration (MVINTEG) as the finance screen sends them, when the
// integration of the point of sale is on.
TEST_F(EncerramentoPdv, CreditosDoFechamentoVaoParaAIntegracao)
{
    LoginContext().UsarInteg = true;
    Executa(QStringLiteral("update PARAFAT set USARCREDITO = 'S', GERACREDCHQ = 'S'"));
    Executa(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORMOVIMENTO, VALORAPROVEITADO) values ('01', '55', "
                           "'00000001', '00000042', 'C', '0', '00000000', 30, 0)"));
    for (const bool integra : {true, false}) {
        SCOPED_TRACE(integra);
        Executa(QStringLiteral("delete from PARAINT"));
        Executa(QStringLiteral("insert into PARAINT (IMPPDVNAOFISCAL) values (:P1)"),
                {integra ? QStringLiteral("S") : QStringLiteral("N")});
        // The credit is made unspent again for each case.
        Executa(QStringLiteral("update CREDITOS set VALORAPROVEITADO = 0 where TIPOREGISTRO = 'C' and DOCUMENTO = '00000001'"));
        m_msgs.registros.clear();
        m_msgs.respostas = {true};
        // The credit pays 30 of the 100; a cheque of 80 leaves 10 of change, kept as a new credit.
        const int r = Fecha(
            [&](TFPDVEnc* f) {
                // Credit 30 and a cheque of 80 on 100 leave 10 of change.
                Cheque(f, QStringLiteral("101"), QStringLiteral("80"));
                Tecla(f, Qt::Key_F12);
            },
            100, QStringLiteral("00000042"));
        ASSERT_EQ(r, QDialog::Accepted) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        // The original credit, the new credit of 10 for order 00001234 and the movement of 30.
        EXPECT_EQ(Valor(QStringLiteral("select list(TIPOREGISTRO || DOCUMENTO || ':' || cast(VALORMOVIMENTO as integer), ',') "
                                       "from (select * from CREDITOS order by TIPOREGISTRO, DOCUMENTO)"))
                      .toString(),
                  QStringLiteral("C00000001:30,C00001234:10,M00000001:30"));
        EXPECT_EQ(Valor(QStringLiteral("select list(ACAO || ':' || CHAVE, '|') from (select * from MVINTEG where TABELA = "
                                       "'CREDITOS' order by CHAVE, ACAO)"))
                      .toString(),
                  integra ? QStringLiteral("A:01;55;00000001;00000042;C;0;00000000|I:01;55;00000001;00000042;M;55;00001234|"
                                           "I:01;55;00001234;00000042;C;0;00000000")
                          : QString());
        for (const char* t : {"PEDIDOI", "PEDIDOC", "MVGERAL", "ENCEFAT", "MOVIMEN", "PRETERC", "MVINTEG"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        Executa(QStringLiteral("delete from CREDITOS where DOCUMENTO <> '00000001' or TIPOREGISTRO = 'M'"));
    }
}

// The salesperson buying for himself with a financing: neither the
// financing's row, nor its cash entries and receivables, nor the cash part.
TEST_F(FinanciamentoPdv, VendedorComprandoParaSiNaoGravaOFinanciamento)
{
    m_tela.VendaAoVendedor = true;
    const int r = Fecha(
        [&](TFPDVEnc* f) {
            Digita(f->Entrada, QStringLiteral("200"));
            Financia(f);
            QTest::mouseClick(f->btOkFinanc, Qt::LeftButton);
            Tecla(f, Qt::Key_F12);
        },
        1000);
    EXPECT_EQ(r, QDialog::Accepted) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Centavos(QStringLiteral("select VLRFINANC from ENCEFAT")), 80000);
    EXPECT_EQ(Conta(QStringLiteral("FINANCIAMENTO"), QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(Conta(QStringLiteral("MOVIMEN"), QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(Conta(QStringLiteral("DOCUREC"), QStringLiteral("1 = 1")), 0);
}

// The issue date of the receivables and of the agreement lines is the one
// the sales screen gives (its delivery or movement date rules); the order
// date only when it gives none.
TEST_F(EncerramentoPdv, ReceberEConvenioComADataDaTelaDeVenda)
{
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS, VENCERNODIA, CARENCIA) values ('004', "
                           "'3 X DIA 10', 3, 10, 0)"));
    Executa(QStringLiteral("insert into CARTCON (CODIGO, NOME, CODCLIENTE, DIAVENCIMENTO) values ('0001', 'CONVENIO X', "
                           "'00000042', 10)"));
    struct Caso {
        const char* nome;
        bool convenio;
        QDate daTela;
        const char* emissao;
    };
    const Caso casos[] = {
        {"receber, data da entrega", false, QDate(2011, 2, 3), "2011-02-03"},
        {"convenio, data da entrega", true, QDate(2011, 2, 3), "2011-02-03"},
        {"receber, a tela nao diz", false, QDate(), "2011-01-25"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        m_tela.DataReceber = c.daTela;
        const int r = Fecha(
            [&](TFPDVEnc* f) {
                if (c.convenio) {
                    Tecla(f, Qt::Key_F6);
                    Digita(f->Codigo, QStringLiteral("1"));
                    Digita(f->Matricula, QStringLiteral("777"));
                    Digita(f->Conveniado, QStringLiteral("JOAO"));
                    QTest::mouseClick(f->BtOkConv, Qt::LeftButton);
                } else {
                    Tecla(f, Qt::Key_F9);
                    Digita(f->CodPrazo, QStringLiteral("004"));
                    QTest::mouseClick(f->BtOkRec, Qt::LeftButton);
                }
                Tecla(f, Qt::Key_F12);
            },
            100, QStringLiteral("00000042"));
        ASSERT_EQ(r, QDialog::Accepted) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_GT(Conta(QStringLiteral("DOCUREC"), QStringLiteral("1 = 1")), 0);
        EXPECT_EQ(Valor(QStringLiteral("select list(distinct cast(DT_EMISSAO as date)) from DOCUREC")).toString(),
                  QString::fromLatin1(c.emissao));
        for (const char* t : {"PEDIDOI", "PEDIDOC", "MVGERAL", "ENCEFAT", "MOVIMEN", "DOCUREC", "MOVIREC", "CONVENCEFAT"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
    }
}

// F12 with the stock check on, the sale written by the sales screen's own
// writer: lines that add up in the ledger under one product (a product in
// two grades, two products lowering the same one, a product alone and
// inside a kit) pass the closing's check; a ledger holding more than the
// sale wrote is still refused and nothing stays written.
TEST_F(EncerramentoPdv, ChecagemDeEstoqueDaVendaPorProdutoDoLivro)
{
    // The operation updates stock, the check is on, and quantities use a three-decimal mask.
    Executa(QStringLiteral("update CDOPERC set ATUALEST = 'S' where CODOPER = '001'"));
    Executa(QStringLiteral("update PARAFAT set CHECAGRVESTPDV = 'S'"));
    Executa(QStringLiteral("update PARAFAT set MASCQUANT = '###,##0.000'"));
    for (const char* p : {"000001", "000002", "000003", "000004", "000005", "000006", "000007"})
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) values "
                               "(:P1, 'PRODUTO', 'UN', 'S', :P2, 'P', 25)"),
                {QString::fromLatin1(p), QLatin1String(p) == QLatin1String("000001") ? 1 : 0});
    // 000002 lowers 000004 by factor 1, and 000003 by factor 2.
    Executa(QStringLiteral("update PRODUTO set CODPRODBAIXA = '000004', FATORCONVBAIXA = 1, MULTDIVBAIXA = 'M' where "
                           "CODPROD = '000002'"));
    Executa(QStringLiteral("update PRODUTO set CODPRODBAIXA = '000004', FATORCONVBAIXA = 2, MULTDIVBAIXA = 'M' where "
                           "CODPROD = '000003'"));
    // Kit 000006 holds 2 of 000005.
    Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, QUANTIDADE) values ('000006', '000005', 2)"));
    struct Linha {
        const char* produto;
        const char* grade;
        double quantidade;
    };
    struct Caso {
        const char* nome;
        QVector<Linha> linhas; // 4 units at 25,00: a sale of 100,00
        const char* livro;
        bool recusa;
    };
    // Each sale is 4 units at 25. Grades: 1,5 + 2,5 = 4. Same target: 2 × 1 + 2 × 2 = 6 of 000004.
    // Kit: 2 alone + 2 kits × 2 = 6 of 000005. The divergent case has an earlier ledger row of 1
    // under this document, so 000007 holds 5 against the 4 sold.
    const Caso casos[] = {
        {"duas grades", {{"000001", "0001", 1.5}, {"000001", "0002", 2.5}}, "000001:4", false},
        {"dois produtos que baixam o mesmo", {{"000002", "0000", 2}, {"000003", "0000", 2}}, "000004:6", false},
        {"sozinho e dentro do kit", {{"000005", "0000", 2}, {"000006", "0000", 2}}, "000005:6", false},
        {"livro diverge", {{"000007", "0000", 4}}, "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"PEDIDOIKIT", "PEDIDOI", "PEDIDOC", "MVGERAL", "ENCEFAT", "PRETERC", "MOVIMEN", "DOCUREC",
                              "MOVIREC", "MVINTEG"})
            Executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        if (c.recusa)
            Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                                   "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values ('01', 'C', '00000000', "
                                   "'00001234', '000007', '0000', '2011-01-20', '55', 1, 0)"));
        m_tela.Gravador = [&] {
            TVendaPdvGravacao v;
            v.CodEmpresa = QStringLiteral("01");
            v.CodCliente = QStringLiteral("00000000");
            v.CodOper = QStringLiteral("001");
            v.DataPedido = QDate(2011, 1, 25);
            v.DataMovimento = QDate(2011, 1, 25);
            v.FaturandoAgora = true;
            v.NumeracaoAutomatica = false;
            v.CodPedido = QStringLiteral("1234");
            v.Usuario = QStringLiteral("ADMIN");
            for (const Linha& l : c.linhas) {
                TItemVendaPdv i;
                i.CodProd = QString::fromLatin1(l.produto);
                i.CodGrade = QString::fromLatin1(l.grade);
                i.Unidade = QStringLiteral("UN");
                i.Quantidade = l.quantidade;
                i.PrecoUnit = 25;
                if (i.CodProd == QLatin1String("000006"))
                    i.Componentes = {TComponenteKitPdv{QStringLiteral("000005"), QStringLiteral("0000"), 2, 12.5}};
                v.Itens << i;
            }
            // The real writer runs on the fake's connection.
            return TGravaVendaPdv(m_tela.Conexao).Grava(v, true);
        };
        m_msgs.registros.clear();
        Fecha([&](TFPDVEnc* f) {
            Digita(f->Entrada, QStringLiteral("100"));
            Tecla(f, Qt::Key_F12);
            if (c.recusa)
                Tecla(f, Qt::Key_Escape);
        });
        if (c.recusa) {
            EXPECT_FALSE(m_msgs.Textos().isEmpty());
            EXPECT_TRUE(m_msgs.Textos().join(QLatin1Char('|')).contains(QStringLiteral("não confere com a quantidade esperada")))
                << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt(), 0);
            continue;
        }
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from ENCEFAT")).toInt(), 1);
        EXPECT_EQ(Valor(QStringLiteral("select list(trim(CODPROD) || ':' || cast(QUANTIDADE as integer), ' ') from (select "
                                       "CODPROD, sum(QUANTIDADE) as QUANTIDADE from MVGERAL where TIPOMOV = '55' group by "
                                       "CODPROD)"))
                      .toString(),
                  QString::fromLatin1(c.livro));
    }
    m_tela.Gravador = {};
}

// F12 while another terminal's save holds the product's stock row: the
// closing waits once for it (the lock wait, not one per attempt), names the
// product and writes nothing; once that terminal commits, F12 saves.
TEST_F(EncerramentoPdv, EstoquePresoPorOutroTerminalEsperaUmaVez)
{
    Executa(QStringLiteral("update CDOPERC set ATUALEST = 'S' where CODOPER = '001'"));
    Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE) values ('01', '000123', "
                           "'0000', 10)"));
    m_tela.Gravador = [&] {
        TVendaPdvGravacao v;
        v.CodEmpresa = QStringLiteral("01");
        v.CodCliente = QStringLiteral("00000000");
        v.CodOper = QStringLiteral("001");
        v.DataPedido = QDate(2011, 1, 25);
        v.DataMovimento = QDate(2011, 1, 25);
        v.FaturandoAgora = true;
        v.NumeracaoAutomatica = false;
        v.CodPedido = QStringLiteral("1234");
        v.Usuario = QStringLiteral("ADMIN");
        TItemVendaPdv i;
        i.CodProd = QStringLiteral("000123");
        i.CodGrade = QStringLiteral("0000");
        i.Unidade = QStringLiteral("UN");
        i.Quantidade = 1;
        i.PrecoUnit = 100;
        v.Itens << i;
        return TGravaVendaPdv(m_tela.Conexao).Grava(v, true);
    };
    // The other terminal: its save has changed the product's stock row and
    // not committed yet.
    TSQLConnection outro(QStringLiteral("OutroTerminal"));
    // A second connection to the same database, standing for another terminal.
    outro.Configura(Banco(), UsuarioBanco(), SenhaBanco());
    outro.Open();
    outro.StartTransaction();
    {
        TQueryBdeDbExpress q(&outro);
        // An update that changes nothing still holds the row until commit.
        q.SQL().SetText(QStringLiteral("update COMPPROD set ESTOQUE = ESTOQUE where CODPROD = '000123'"));
        q.ExecSQL();
    }
    qint64 esperou = -1;
    int tentativas = -1, pedidos = -1;
    QStringList avisos, depois;
    const int r = Fecha([&](TFPDVEnc* f) {
        Digita(f->Entrada, QStringLiteral("100"));
        QElapsedTimer relogio;
        relogio.start();
        Tecla(f, Qt::Key_F12);
        esperou = relogio.elapsed();
        // Read before the retry: one write attempt so far.
        tentativas = m_tela.Gravacoes;
        avisos = m_msgs.Textos();
        pedidos = Valor(QStringLiteral("select count(*) from PEDIDOC")).toInt();
        outro.Commit();
        m_msgs.registros.clear();
        Tecla(f, Qt::Key_F12);
        depois = m_msgs.Textos();
    });
    outro.Close();
    m_tela.Gravador = {};
    std::printf("F12 esperou %lld ms pelo estoque preso (espera de trava %d s)\n", (long long)esperou, kEsperaTravaPadrao);
    RecordProperty("espera_ms", int(esperou));
    // One lock wait (the engine's time-out, counted in whole seconds, plus a
    // short look at whether the holder was only committing), never a second.
    EXPECT_LT(esperou, 2 * kEsperaTravaPadrao * 1000);
    EXPECT_EQ(tentativas, 1);
    EXPECT_TRUE(avisos.join(QLatin1Char('|')).contains(QStringLiteral(
        "O estoque do produto 000123 - PARAFUSO está sendo gravado por outro terminal. Tente novamente.")))
        << avisos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pedidos, 0);
    EXPECT_EQ(r, QDialog::Accepted) << depois.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("ENCEFAT"), QStringLiteral("CODPEDIDO = '00001234'")), 1);
    // Stock 10 less the 1 sold.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select ESTOQUE from COMPPROD where CODPROD = '000123'")).toDouble(), 9.0);
}
