// "Importação do Orçamento" driven as the user does: branch, quote number,
// Enter, "&OK"; each rule's message and the quote handed back.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/MemTable.h"
#include "sales/pos/ImpOrcam.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Prefix of the stock refusal message; each case appends the product code and a period, so quote
// 16 expects this text followed by "000777.", and the "\r" breaks the line before that code.
const QString kSemEstoque =
    QStringLiteral("Este orçamento não pode ser importado, pois os seguintes produtos não possuem estoque suficiente:\r");

// Fixture for the import dialog with client 00000001 ANA and its parameters. The helpers write
// products and quotes through Executa. The tests drive each dialog from the callback in
// m_msgs.aoAbrirDialogo, branching on the dialog's object name.
class ImpOrcam : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'ANA')"));
        // The PARAFAT flags every case below starts from; ItensPedido later sets BLOQIMPORCINV
        // back to 'N' on top of this.
        Executa(QStringLiteral("update PARAFAT set BLOQIMPORCINV = 'S', NUMERARPDVAUTO = 'S', USARESERVA = 'N'"));
    }
    // Writes an active product (unit UN, grade 0, price 10) and its COMPPROD row for branch 01,
    // grade 0000, with the given stock, cost 1 and nothing blocked. tipo defaults to "P";
    // RegrasDoOrcamento passes "S" for its service.
    void Produto(const QString& cod, double estoque, const QString& tipo = QStringLiteral("P"))
    {
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, ATIVO, GRADE, TIPOPROD, PRECO) "
                               "values (:P1, :P2, 'UN', 'S', 0, :P3, 10)"),
                {cod, QStringLiteral("PRODUTO ") + cod, tipo});
        Executa(QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOCUSTO, QUANTBLOQUEADA) "
                               "values ('01', :P1, '0000', :P2, 1, 0)"),
                {cod, estoque});
    }
    // Writes a quote header for branch 01, client 00000001, total 100, plus one ORCITEM row per
    // pair. extra is split at its first '=' into one more column and value, so "CANCELADO='S'"
    // adds ", CANCELADO" to the column list and ", 'S'" to the values.
    void Orcamento(const QString& orc, const QList<QPair<QString, double>>& itens, const QString& extra = QString())
    {
        Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO, TOTALORCAMENTO%1) "
                               "values ('01', :P1, '00000001', current_date, 100%2)")
                    .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(QLatin1Char('='), 0, 0),
                         extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(QLatin1Char('='), 1)),
                {orc});
        // No ORDEM or price is set here, and a repeated product gets a row of its own: quote 16
        // holds two rows of 000777.
        for (const auto& [cod, qt] : itens)
            Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, CODPROD, CODGRADE, QUANTIDADE) values "
                                   "('01', :P1, :P2, '0000', :P3)"),
                    {orc, cod, qt});
    }
    // Types the number, Enter, then "&OK"; answers what was handed back.
    TOrcamentoSelecionado Importa(const QString& numero)
    {
        // Any search dialog that opens is closed unused through BtSair. The import dialog gets the
        // number typed, then Enter, then OK.
        m_msgs.aoAbrirDialogo = [numero](QDialog* d) {
            if (d->objectName() == QLatin1String("FPesqOrc")) {
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSair")), Qt::LeftButton);
                return;
            }
            auto* e = d->findChild<QLineEdit*>(QStringLiteral("EdOrcamento"));
            e->setFocus();
            QTest::keyClicks(e, numero);
            QTest::keyClick(e, Qt::Key_Return);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
            // When OK did not accept the dialog, BtSair closes it so the modal call can return;
            // the refused cases then expect an empty CodOrc.
            if (d->result() != QDialog::Accepted)
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSair")), Qt::LeftButton);
        };
        // Mode 0; ItensPedido calls the same entry point with 1.
        return TFImpOrcam::PSelecionaOrcamento(0);
    }
    // Collects the message texts (Textos), the dialog names (dialogos) and the queued answers
    // (respostas), and holds the callback; it lives as long as the fixture, so tests clear
    // registros between imports.
    TGravadorMensagens m_msgs;
};

TEST_F(ImpOrcam, RegrasDoOrcamento)
{
    // Stock per case: quote 15 asks 3 of 6 and passes. Quote 16 asks 5+5=10 of 6 and is refused,
    // though each line alone would fit.
    Produto(QStringLiteral("000777"), 6);
    // Quote 17 needs 2 kits × 2 = 4 of 000101's 5 and passes. Quote 18 needs 3 × 2 = 6 and is
    // refused, the message naming the kit 000100.
    Produto(QStringLiteral("000100"), 0);  // kit
    Produto(QStringLiteral("000101"), 5);  // its component
    // Quote 19: 2 × factor 12 = 24 of 000201's 20, so it is refused and the message names 000201,
    // not 000200.
    Produto(QStringLiteral("000200"), 0);  // lowered through 000201
    Produto(QStringLiteral("000201"), 20);
    // The service asks 99 with stock 0, yet quote 20 is expected to pass.
    Produto(QStringLiteral("000300"), 0, QStringLiteral("S")); // service
    Executa(QStringLiteral("insert into KITPADRAO (CODKIT, CODPROD, CODGRADE, QUANTIDADE) values ('000100', '000101', "
                           "'0000', 2)"));
    Executa(QStringLiteral("update PRODUTO set CODPRODBAIXA = '000201', FATORCONVBAIXA = 12, MULTDIVBAIXA = 'M' where "
                           "CODPROD = '000200'"));
    Orcamento(QStringLiteral("00000015"), {{QStringLiteral("000777"), 3}});
    Orcamento(QStringLiteral("00000016"), {{QStringLiteral("000777"), 5}, {QStringLiteral("000777"), 5}});
    Orcamento(QStringLiteral("00000017"), {{QStringLiteral("000100"), 2}});
    Orcamento(QStringLiteral("00000018"), {{QStringLiteral("000100"), 3}});
    Orcamento(QStringLiteral("00000019"), {{QStringLiteral("000200"), 2}});
    Orcamento(QStringLiteral("00000020"), {{QStringLiteral("000300"), 99}, {QStringLiteral("000201"), 1}});
    // Cancelled and exchange quotes need no items; their header flag alone decides the outcome.
    Orcamento(QStringLiteral("00000021"), {}, QStringLiteral("CANCELADO='S'"));
    Orcamento(QStringLiteral("00000022"), {}, QStringLiteral("VENDATROCA='T'"));
    const QString kBranco = QStringLiteral("Código do orçamento não pode ficar em branco!");
    const QString kCancelado = QStringLiteral("Orçamento cancelado. Não será possível importar!");
    const QString kNaoLocalizado = QStringLiteral("Orçamento não localizado!");
    struct Caso {
        const char* numero;
        QString devolvido;
        QStringList mensagens;
    };
    // Each case gives the typed number, the expected CodOrc and the messages in order. The typed
    // number comes back padded to eight digits, "15" → "00000015". Quote 22 has no linked quote
    // number, so its text has nothing between "número" and "e".
    const QList<Caso> casos{
        {"15", QStringLiteral("00000015"), {}},
        {"16", QString(), {kSemEstoque + QStringLiteral("000777."), kBranco}},
        {"17", QStringLiteral("00000017"), {}},
        {"18", QString(), {kSemEstoque + QStringLiteral("000100."), kBranco}},
        {"19", QString(), {kSemEstoque + QStringLiteral("000201."), kBranco}},
        {"20", QStringLiteral("00000020"), {}},
        {"21", QString(), {kCancelado, kCancelado}},
        {"22", QString(),
         {QStringLiteral("Este orçamento é de troca, fazendo parte do orçamento de número  e não pode ser importado "
                         "diretamente."),
          kBranco}},
        {"99", QString(), {kNaoLocalizado, kNaoLocalizado}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        // Clears the messages left by the previous case so each comparison sees only its own.
        m_msgs.registros.clear();
        // Casos keeps the number as const char*, hence the Latin-1 conversion.
        const TOrcamentoSelecionado r = Importa(QString::fromLatin1(c.numero));
        EXPECT_EQ(r.CodOrc, c.devolvido);
        // CodEmpresa is checked only for accepted quotes; refused ones hand back an empty
        // selection.
        if (!c.devolvido.isEmpty())
            EXPECT_EQ(r.CodEmpresa, QStringLiteral("01"));
        // A refusal is said on Enter; "&OK" tests again, the number emptied
        // by some rules.
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
    }
}

// A quote linked to a type "55" order is refused. Retyping that order to "51" together with
// PERMITEORCNFPDV = 'S' makes it importable again; the test does not try either change alone.
TEST_F(ImpOrcam, OrcamentoJaImportado)
{
    Produto(QStringLiteral("000777"), 6);
    Orcamento(QStringLiteral("00000015"), {{QStringLiteral("000777"), 1}});
    // The import here only hands back the selection; the linked sale row is inserted by hand just
    // below.
    EXPECT_EQ(Importa(QStringLiteral("15")).CodOrc, QStringLiteral("00000015"));
    // The sale the first import made.
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODEMPRESAORC, CODORC) values ('01', "
                           "'55', '00000900', '01', '00000015')"));
    // Drops the first import's messages so value(0) reads the refusal.
    m_msgs.registros.clear();
    EXPECT_EQ(Importa(QStringLiteral("15")).CodOrc, QString());
    // value(0) yields an empty string when nothing was shown, so a missing message fails the
    // comparison instead of crashing.
    EXPECT_EQ(m_msgs.Textos().value(0), QStringLiteral("Este orçamento já foi importado!"));
    // Importing into an order of type "51" does not count for the point of sale when allowed.
    Executa(QStringLiteral("update PEDIDOC set TIPOPEDIDO = '51'"));
    Executa(QStringLiteral("update PARANF set PERMITEORCNFPDV = 'S'"));
    EXPECT_EQ(Importa(QStringLiteral("15")).CodOrc, QStringLiteral("00000015"));
}

// Quote 00000015 lives in branch 02, whose PARAMECF row has IMPORTAPEDIDO = 'S'. Asking for it
// from the dialog must be refused with the DAV message.
TEST_F(ImpOrcam, FiliaisComDavNaoTrocamOrcamentos)
{
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'LOJA 2')"));
    Produto(QStringLiteral("000777"), 6);
    Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODCLIENTE, DATAORCAMENTO) values ('02', '00000015', "
                           "'00000001', current_date)"));
    Executa(QStringLiteral("update or insert into PARAMECF (CODEMPRESA, IMPORTAPEDIDO) values ('02', 'S') matching (CODEMPRESA)"));
    // This callback ignores the object name, so it treats whatever dialog opens as the import
    // dialog.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        auto* e = d->findChild<QLineEdit*>(QStringLiteral("EdEmpresa"));
        e->setFocus();
        // Selecting the whole branch field first makes the typed "2" replace its contents rather
        // than append to them.
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("2"));
        QTest::keyClick(e, Qt::Key_Return);
        QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("EdOrcamento")), QStringLiteral("15"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
        // BtSair is pressed whatever OK did; the empty CodOrc below is what shows the refusal.
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSair")), Qt::LeftButton);
    };
    EXPECT_EQ(TFImpOrcam::PSelecionaOrcamento(0).CodOrc, QString());
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Não é permitida a importação de pedidos entre filiais que utilizam DAV.")});
}

} // namespace

namespace {

// The conferral of the items before the import, both ways.
class ConfereOrcam : public ImpOrcam
{
protected:
    // Stock of 100 means only the conferral can refuse. The quote asks for 10, and MULTIPLO 8 is
    // the quantity one read of R777 stands for. MASCQUANT gives quantities like "10,00" in the
    // divergence listing.
    void SetUp() override
    {
        ImpOrcam::SetUp();
        Produto(QStringLiteral("000777"), 100);
        Executa(QStringLiteral("update PRODUTO set REFERENCIA = 'R777', MULTIPLO = 8 where CODPROD = '000777'"));
        Orcamento(QStringLiteral("00000015"), {{QStringLiteral("000777"), 10}});
        Executa(QStringLiteral("update PARAPDV set VALIDAITENSORCAMENTO = 'S'"));
        Executa(QStringLiteral("update PARAFAT set MASCQUANT = '###,##0.00'"));
    }
    // The import dialog opens the conferral on OK; conferir acts on it.
    TOrcamentoSelecionado Importa(std::function<void(QDialog*)> conferir)
    {
        // FImpOrcam gets quote 15 typed in. The item check dialog is handed to conferir. TelaImp
        // is answered with BtImprimir. Because this overload is declared here, it hides
        // ImpOrcam::Importa(const QString&) in ConfereOrcam tests.
        m_msgs.aoAbrirDialogo = [conferir](QDialog* d) {
            if (d->objectName() == QLatin1String("FImpOrcam")) {
                auto* e = d->findChild<QLineEdit*>(QStringLiteral("EdOrcamento"));
                e->setFocus();
                QTest::keyClicks(e, QStringLiteral("15"));
                QTest::keyClick(e, Qt::Key_Return);
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
                if (d->result() != QDialog::Accepted)
                    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSair")), Qt::LeftButton);
            } else if (d->objectName() == QLatin1String("FValidaItensOrcamento")) {
                conferir(d);
            } else if (d->objectName() == QLatin1String("TelaImp")) {
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtImprimir")), Qt::LeftButton);
            }
        };
        return TFImpOrcam::PSelecionaOrcamento(0);
    }
    // Reads a code, by product code or reference as R777 shows, into EdCodigo.
    static void Le(QDialog* d, const QString& codigo, const QString& quantidade = QString())
    {
        auto* c = d->findChild<QLineEdit*>(QStringLiteral("EdCodigo"));
        c->setFocus();
        QTest::keyClicks(c, codigo);
        QTest::keyClick(c, Qt::Key_Return);
        // Only a null quantidade leaves the dialog's own quantity in place. An empty but non-null
        // string still clears EdQuantidade and confirms it blank.
        if (quantidade.isNull())
            return;
        auto* q = d->findChild<QLineEdit*>(QStringLiteral("EdQuantidade"));
        q->selectAll();
        QTest::keyClick(q, Qt::Key_Backspace);
        QTest::keyClicks(q, quantidade);
        QTest::keyClick(q, Qt::Key_Return);
    }
};

// XPTO is not in the quote and raises the only message. R777 read as 8 of the quoted 10 is still
// accepted. The returned item carries the conferred 8 in place of 10.
TEST_F(ConfereOrcam, ContraOOrcamentoAceitaQuantidadeMenor)
{
    const TOrcamentoSelecionado r = Importa([](QDialog* d) {
        Le(d, QStringLiteral("XPTO"));
        Le(d, QStringLiteral("R777"), QStringLiteral("8"));
        // BtOk with lowercase k belongs to the item check dialog, unlike the import dialog's BtOK.
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Produto não informado no orçamento!")});
    EXPECT_EQ(r.CodOrc, QStringLiteral("00000015"));
    // ASSERT stops the test before Itens, if null, is dereferenced.
    ASSERT_TRUE(r.Itens);
    ASSERT_TRUE(r.Itens->Locate(QStringLiteral("CODPROD;CODGRADE"), {QStringLiteral("000777"), QStringLiteral("0000")}));
    EXPECT_DOUBLE_EQ(r.Itens->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), 8);
}

TEST_F(ConfereOrcam, LivreComDivergenciaImprimeERecusa)
{
    // Mode 1 of FORMACONFERENCIA, the one the test name calls free; here a divergence refuses the
    // import.
    Executa(QStringLiteral("update PARAPDV set FORMACONFERENCIA = 1"));
    ListagemEmArquivo(QStringLiteral("FValidaI")); // the printer settings keep 8 characters of the name
    // Answers yes to the question about printing the divergences, so the listing is written.
    m_msgs.respostas = {true};
    const TOrcamentoSelecionado r = Importa([](QDialog* d) {
        Le(d, QStringLiteral("R777")); // one pack: the product's multiple, 8
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
        // After the refusal the item check dialog stays to be left through BtSair, and the import
        // returns empty.
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSair")), Qt::LeftButton);
    });
    EXPECT_EQ(r.CodOrc, QString());
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Importação não permitida.\rExistem divergências entre os produtos "
                                                          "informados no orçamento e na conferência.\rDeseja imprimir as "
                                                          "divergências?")});
    // The listing row holds code, reference, quoted 10,00, conferred 8,00, difference 10 − 8 =
    // 2,00 and the description.
    const QString listagem = QString::fromLatin1(Listagem());
    // On failure the whole listing is streamed out so the differing row can be seen.
    EXPECT_TRUE(listagem.contains(QStringLiteral("000777 R777           10,00      8,00       2,00   PRODUTO 000777")))
        << listagem.toStdString();
}

} // namespace

namespace {

// Mode 1 (an order of type "51"): the items prepared in the item table.
class ItensPedido : public ImpOrcam
{
protected:
    // Kits on and the stock block off for mode 1. Component item import is enabled, and 000300
    // gets serial control, so the serial test reaches the serial dialog.
    void SetUp() override
    {
        ImpOrcam::SetUp();
        Executa(QStringLiteral("update PARAFAT set USAKIT = 'S', BLOQIMPORCINV = 'N'"));
        Executa(QStringLiteral("update PARANF set IMPORTCOMPITENS = 'S'"));
        Produto(QStringLiteral("000777"), 100);
        Produto(QStringLiteral("000300"), 100);
        Executa(QStringLiteral("update PRODUTO set CONTROLESERIE = 'S' where CODPROD = '000300'"));
    }
    // Unlike Orcamento's items, rows here carry an explicit ORDEM and unit price; the tests create
    // the header through Orcamento with an empty list first.
    void Linha(const QString& orc, int ordem, const QString& cod, double qt, double preco)
    {
        Executa(QStringLiteral("insert into ORCITEM (CODEMPRESA, CODORC, ORDEM, CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT) "
                               "values ('01', :P1, :P2, :P3, '0000', :P4, :P5)"),
                {orc, ordem, cod, qt, preco});
    }
    TOrcamentoSelecionado ImportaPedido(const QString& numero)
    {
        // Every dialog other than the import one is dismissed: the search through BtSair, the rest
        // through BtCancelar. In the serial test that cancels FItensInfSeriais with no serial
        // informed.
        m_msgs.aoAbrirDialogo = [numero](QDialog* d) {
            if (d->objectName() != QLatin1String("FImpOrcam")) {
                const char* sair = d->objectName() == QLatin1String("FPesqOrc") ? "BtSair" : "BtCancelar";
                QTest::mouseClick(d->findChild<QPushButton*>(QString::fromLatin1(sair)), Qt::LeftButton);
                return;
            }
            auto* e = d->findChild<QLineEdit*>(QStringLiteral("EdOrcamento"));
            e->setFocus();
            QTest::keyClicks(e, numero);
            QTest::keyClick(e, Qt::Key_Return);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
            if (d->result() != QDialog::Accepted)
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtSair")), Qt::LeftButton);
        };
        return TFImpOrcam::PSelecionaOrcamento(1);
    }
};

TEST_F(ItensPedido, LinhasDoMesmoProdutoSeJuntamComPrecoMedio)
{
    Orcamento(QStringLiteral("00000015"), {});
    Linha(QStringLiteral("00000015"), 1, QStringLiteral("000777"), 2, 10);
    Linha(QStringLiteral("00000015"), 2, QStringLiteral("000777"), 1, 12);
    const TOrcamentoSelecionado r = ImportaPedido(QStringLiteral("15"));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    ASSERT_TRUE(r.Itens);
    EXPECT_EQ(r.Itens->RecordCount(), 1);
    r.Itens->First();
    EXPECT_DOUBLE_EQ(r.Itens->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), 3);
    EXPECT_DOUBLE_EQ(r.Itens->FieldByName(QStringLiteral("PRECOUNIT")).AsFloat(), 10.67);
    EXPECT_DOUBLE_EQ(r.Itens->FieldByName(QStringLiteral("TOTAL")).AsFloat(), 32);
}

TEST_F(ItensPedido, ProdutoComSerieSemSeriaisNaoImporta)
{
    Orcamento(QStringLiteral("00000016"), {});
    Linha(QStringLiteral("00000016"), 1, QStringLiteral("000300"), 1, 900);
    EXPECT_EQ(ImportaPedido(QStringLiteral("16")).CodOrc, QString());
    // The serial dialog must be the only one opened after the import dialog, and its cancellation
    // alone yields the refusal below.
    EXPECT_EQ(m_msgs.dialogos, (QStringList{QStringLiteral("FImpOrcam"), QStringLiteral("FItensInfSeriais")}));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O(s) serial(is) do produto 000300 - PRODUTO 000300 não "
                                                          "foi(ram) informado(s).\rO orçamento 00000016 não será "
                                                          "importado.")});
}

} // namespace

namespace {

TEST_F(ImpOrcam, NumeroVazioAbreAPesquisa)
{
    Produto(QStringLiteral("000777"), 6);
    Orcamento(QStringLiteral("00000015"), {{QStringLiteral("000777"), 1}});
    Orcamento(QStringLiteral("00000016"), {{QStringLiteral("000777"), 1}});
    // Quote 16 is equally valid but must not appear in the search once CODIGOFEED is set.
    Executa(QStringLiteral("update ORCCABE set CODIGOFEED = '0001' where CODORC = '00000016'")); // invoiced: not listed
    QStringList listados;
    // Enter on the empty number opens the search inside the import dialog, and this same callback
    // handles it. It runs the search and records columns 1 and 4 of each row, which the
    // expectation shows as code and client name. Enter on the grid picks the current row, and OK
    // then accepts.
    m_msgs.aoAbrirDialogo = [&listados](QDialog* d) {
        if (d->objectName() == QLatin1String("FPesqOrc")) {
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtPesquisar")), Qt::LeftButton);
            auto* g = d->findChild<QTableWidget*>(QStringLiteral("Grid"));
            for (int r = 0; r < g->rowCount(); ++r)
                listados << g->item(r, 1)->text() + QLatin1Char(' ') + g->item(r, 4)->text();
            QTest::keyClick(g, Qt::Key_Return);
            return;
        }
        auto* e = d->findChild<QLineEdit*>(QStringLiteral("EdOrcamento"));
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
    };
    // No number is typed at all; the returned 00000015 can only come from the row picked in the
    // search.
    EXPECT_EQ(TFImpOrcam::PSelecionaOrcamento(0).CodOrc, QStringLiteral("00000015"));
    EXPECT_EQ(listados, QStringList{QStringLiteral("00000015 ANA")});
    EXPECT_EQ(m_msgs.Textos(), QStringList());
}

} // namespace
