// What the purchase entry puts into the stock ledger, typed through its
// screen: services stay out of it, the database conversion gives the stock
// quantity (purchase loss, alternative units), the cost formula sees the ST
// paid outside the invoice and the freight bill's rate, the principal
// supplier is replaced only on Yes, a special-grade product moves on
// grade "0000", and a new station's product keeps the cost it was
// registered with through a manual entry, a sale and a purchase.
#include "CadastroTeste.h"
#include "ExemplosBase.h"
#include "LivroEstoqueTeste.h"
#include "TelaTeste.h"
#include "EntProdTeste.h"

#include "core/EstoqueMvGeral.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Transacao.h"
#include "core/ui/Componentes.h"
#include "purchases/dialogs/DigICmsStForaNf.h"
#include "purchases/dialogs/FatorConversao.h"
#include "purchases/entry/EntradaNFeImportada.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/GravaEntProd.h"
#include "registers/products/ProdutoGravacao.h"
#include "stock/GravaMovEnSai.h"
#include "stock/Kardex.h"

#include <QTest>

namespace {

class EntProdEstoque : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("05/03/2025");
        Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'"));
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                               "NOP) values ('101', 'COMPRA', '9', 'S', 'N', '2', '1102/')"));
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CFOP")});
        Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('000012', 'ATACADO SP', "
                               "'11222333000181', 'SP', 'J', 'ISENTO')"));
        Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF', FORMULAPV = 'MF_PRECOCUSTO'"));
    }
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    // Header of invoice 4714 typed and saved; the item tab takes the focus.
    void Cabecalho()
    {
        t.f = new TFEntProd;
        t.f->show();
        t.f->activateWindow();
        t.Tecla(Qt::Key_F2);
        t.Preenche(QStringLiteral("101"));
        t.Preenche(QStringLiteral("4714"));
        t.Preenche(QStringLiteral("11.222.333/0001-81"));
        t.Preenche(QStringLiteral("03/03/2025"));
        t.f->TotalNf->setFocus();
        for (const char* v : {"1.000,00", "0", "1.000,00", "180,00"})
            t.Preenche(QString::fromLatin1(v));
        t.Clica("BtOk");
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    }
    // A goods item typed from the product code up to its Ok.
    void Item(const char* codigo, const char* quantidade, const char* preco)
    {
        t.f->CodProd->setFocus();
        t.Preenche(QString::fromLatin1(codigo));
        for (const char* v : {quantidade, preco, "0", "0", "18", "100", "2", "000"})
            t.Preenche(QString::fromLatin1(v));
        OkDoItemEIncluiOutro(t);
    }
    // Consultation of 4714, Alteração and Ok on the header: the items' ledger
    // cost is rewritten.
    void RegravaCabecalho()
    {
        t.Clica("BtCancelar");
        t.Clica("BtCons");
        t.Preenche(QStringLiteral("4714"));
        t.Preenche(QStringLiteral("11.222.333/0001-81"));
        t.Clica("BtAlt");
        m_msgs.registros.clear();
        t.Clica("BtOk");
    }
    QString Ledger(const char* prod)
    {
        return Valor(QStringLiteral("select list(CODGRADE || ':' || cast(QUANTIDADE as numeric(9,2)) || ':' || "
                                    "cast(PRECOCUSTO as numeric(9,2)), ' ') from MVGERAL where CODPROD = :P1 and "
                                    "DOCUMENTO = '4714'"),
                     {QString::fromLatin1(prod)})
            .toString();
    }
    TTelaTeste<TFEntProd> t;
    TGravadorMensagens m_msgs;
};

TEST_F(EntProdEstoque, ServicoNaoEntraNoLedgerNemNaRegravacaoNemNaExclusao)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000601', 'MAO DE OBRA', 'S', 'UN', 'UN')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000202', 'FILTRO', 'P', 'UN', 'UN')"));
    Cabecalho();
    t.Preenche(QStringLiteral("601"));
    t.Preenche("Quantidade", QStringLiteral("2"));
    t.Preenche("PrecoNf", QStringLiteral("50,00"));
    t.Preenche("TipoFisc", QStringLiteral("2"));
    t.Preenche("CT", QStringLiteral("000"));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    Item("202", "9", "100,00");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI")).toInt(), 2);
    EXPECT_EQ(Ledger("000601"), QString());
    EXPECT_EQ(Ledger("000202"), QStringLiteral("0000:9.00:100.00"));

    // The cost rewrite of a header alteration passes the service by.
    RegravaCabecalho();
    ASSERT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja alterar o financeiro?")});
    EXPECT_EQ(Ledger("000601"), QString());
    EXPECT_EQ(Ledger("000202"), QStringLiteral("0000:9.00:100.00"));

    // Deleting it looks for no ledger row (no warning of a missing one).
    Executa(QStringLiteral("update PARACAD set RETCUSTOANTNF = 0"));
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Digita(QStringLiteral("601"));
    t.Clica("BtExcItens");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Confirma exclusão do item?")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI where CODPROD = '000601'")).toInt(), 0);
    EXPECT_EQ(Ledger("000202"), QStringLiteral("0000:9.00:100.00"));
}

TEST_F(EntProdEstoque, ConversaoDoBancoTiraAPerdaEUsaOFatorDaUnidadeAlternativa)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, PERCPERDA) "
                           "values ('000701', 'AREIA', 'P', 'UN', 'UN', 10)"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000702', 'AGUA 500ML', 'P', 'FD', 'UN')"));
    Executa(QStringLiteral("insert into PRODUNID (CODPROD, UNIDADE, MULTDIVIDE, FATORCONVERSAO) values ('000702', "
                           "'FD', 'M', 24)"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000703', 'OVOS', 'P', 'DZ', 'UN')"));
    Executa(QStringLiteral("update or insert into UNIDADES (UNIDADE, DESCRICAO, FATORCONVERSAO, MULTDIVIDE) values "
                           "('DZ', 'DUZIA', 12, 'M') matching (UNIDADE)"));
    Cabecalho();
    struct Caso {
        const char* produto;
        const char* quantidade;
        const char* preco;
        const char* linha;  // NFENTRI: unit, quantity, stock quantity, stock price
        const char* ledger; // grade, quantity, cost
    };
    const Caso casos[] = {
        // 100 units with a 10 % purchase loss: 90 reach the stock.
        {"701", "100", "1,00", "UN:100.00:90.00:1.00", "0000:90.00:1.00"},
        // The product's own alternative unit: a bundle of 24.
        {"702", "10", "48,00", "FD:10.00:240.00:2.00", "0000:240.00:2.00"},
        // A general unit: a dozen.
        {"703", "5", "6,00", "DZ:5.00:60.00:0.50", "0000:60.00:0.50"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produto);
        m_msgs.registros.clear();
        Item(c.produto, c.quantidade, c.preco);
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
        const QString prod = QString::fromLatin1(c.produto).rightJustified(6, QLatin1Char('0'));
        EXPECT_EQ(Valor(QStringLiteral("select UNIDADEENT || ':' || cast(QUANTIDADE as numeric(9,2)) || ':' || "
                                       "cast(QTDUNIDSAIDA as numeric(9,2)) || ':' || cast(PRECOUNIDSAIDA as numeric(9,2)) "
                                       "from NFENTRI where CODPROD = :P1"),
                        {prod})
                      .toString(),
                  QString::fromLatin1(c.linha));
        EXPECT_EQ(Ledger(prod.toLatin1().constData()), QString::fromLatin1(c.ledger));
    }
    EXPECT_NEAR(Valor(QStringLiteral("select ESTOQUE from COMPPROD where CODPROD = '000701'")).toDouble(), 90, 1e-9);

    // The cost rewrite of a header alteration converts the same way.
    RegravaCabecalho();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produto);
        const QString prod = QString::fromLatin1(c.produto).rightJustified(6, QLatin1Char('0'));
        EXPECT_EQ(Ledger(prod.toLatin1().constData()), QString::fromLatin1(c.ledger));
    }
}

TEST_F(EntProdEstoque, PerdaDaCompraSaiTambemComOFatorDoItem)
{
    // 100 boxes of 12 typed with the item's own factor, 10 % purchase loss:
    // 1,200 units bought, 1,080 reach the stock.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, PERCPERDA) "
                           "values ('000711', 'CAL', 'P', 'UN', 'UN', 10)"));
    Cabecalho();
    t.Preenche(QStringLiteral("711"));
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        TTelaTeste<TselFatorConversao> f;
        f.f = qobject_cast<TselFatorConversao*>(d);
        ASSERT_NE(f.f, nullptr);
        f.f->edFatorConv->setFocus();
        f.Substitui(QStringLiteral("12"));
        f.Enter();
        f.Substitui(QStringLiteral("M"));
        f.Enter();
        f.Clica("BtOk");
    };
    t.f->UnidEnt->setFocus();
    t.Substitui(QStringLiteral("CX"));
    t.Enter();
    m_msgs.aoAbrirDialogo = nullptr;
    t.f->Quantidade->setFocus();
    for (const char* v : {"100", "120,00", "0", "0", "18", "100", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select UNIDADEENT || ':' || cast(QUANTIDADE as numeric(9,2)) || ':' || "
                                   "cast(QTDUNIDSAIDA as numeric(9,2)) || ':' || cast(FATORCONVERSAO as integer) || ':' "
                                   "|| FATCONV_OPERACAO from NFENTRI where CODPROD = '000711'"))
                  .toString(),
              QStringLiteral("CX:100.00:1080.00:12:M"));
    EXPECT_EQ(Ledger("000711"), QStringLiteral("0000:1080.00:10.00"));
    EXPECT_NEAR(Valor(QStringLiteral("select ESTOQUE from COMPPROD where CODPROD = '000711'")).toDouble(), 1080, 1e-9);
}

TEST_F(EntProdEstoque, UnidadesDoProdutoMudadasDepoisDaEntradaConverteUmaVezSo)
{
    // Entered by the products' own factors: 20 boxes of 12 and 10 packs of 10.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, "
                           "FATORCONVERSAO, MULTDIVIDE) values ('000801', 'LATA', 'P', 'CX', 'UN', 12, 'M')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, "
                           "FATORCONVERSAO, MULTDIVIDE) values ('000802', 'PREGO', 'P', 'PC', 'UN', 10, 'M')"));
    Cabecalho();
    Item("801", "20", "24,00");
    Item("802", "10", "5,00");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Ledger("000801"), QStringLiteral("0000:240.00:2.00"));
    EXPECT_EQ(Ledger("000802"), QStringLiteral("0000:100.00:0.50"));

    // Then both are bought by other units: the box stays as an alternative
    // unit of its own factor, the pack is gone from the register.
    Executa(QStringLiteral("update PRODUTO set UNIDADEENT = 'FD', FATORCONVERSAO = 6 where CODPROD = '000801'"));
    Executa(QStringLiteral("insert into PRODUNID (CODPROD, UNIDADE, MULTDIVIDE, FATORCONVERSAO) values ('000801', "
                           "'CX', 'M', 12)"));
    Executa(QStringLiteral("update PRODUTO set UNIDADEENT = 'FD', FATORCONVERSAO = 5 where CODPROD = '000802'"));

    // The header's cost rewrite keeps the stock each item was entered with.
    RegravaCabecalho();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja alterar o financeiro?")});
    EXPECT_EQ(Ledger("000801"), QStringLiteral("0000:240.00:2.00"));
    EXPECT_EQ(Ledger("000802"), QStringLiteral("0000:100.00:0.50"));
    EXPECT_NEAR(Valor(QStringLiteral("select ESTOQUE from COMPPROD where CODPROD = '000801'")).toDouble(), 240, 1e-9);

    // Undoing the item takes back what it put in.
    Executa(QStringLiteral("update PARACAD set RETCUSTOANTNF = 0"));
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Digita(QStringLiteral("801"));
    t.Clica("BtExcItens");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Confirma exclusão do item?")});
    EXPECT_EQ(Ledger("000801"), QString());
    EXPECT_NEAR(Valor(QStringLiteral("select ESTOQUE from COMPPROD where CODPROD = '000801'")).toDouble(), 0, 1e-9);
    EXPECT_EQ(Ledger("000802"), QStringLiteral("0000:100.00:0.50"));
}

TEST_F(EntProdEstoque, UnidadeAlternativaDeProdutoComFatorProprioConverteUmaVez)
{
    // A product bought by the box of 12 whose alternative unit, the pack of
    // 6, converts by its own factor alone: 40 packs are 240 units.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, "
                           "FATORCONVERSAO, MULTDIVIDE, PERCPERDA) values ('000803', 'LATA', 'P', 'CX', 'UN', 12, 'M', "
                           "10)"));
    Executa(QStringLiteral("insert into PRODUNID (CODPROD, UNIDADE, MULTDIVIDE, FATORCONVERSAO) values ('000803', "
                           "'PK', 'M', 6)"));
    TTransacao tr(ZeZidivud.get());
    TGravaEntProd g(ZeZidivud.get());
    TItemEntProd item;
    item.CodProd = QStringLiteral("803");
    item.UnidadeEnt = QStringLiteral("PK");
    item.Quantidade = 40;
    item.PrecoNf = 12;
    const TConversaoEntProd c = g.PConverteUnidadeEstoque(item);
    EXPECT_DOUBLE_EQ(c.QtdUnidSaida, 216); // 240 less the 10 % loss
    EXPECT_DOUBLE_EQ(c.PrecoUnidSaida, 2);
    EXPECT_EQ(c.UnidadeEnt, QStringLiteral("PK"));
}

TEST_F(EntProdEstoque, CustoComOStForaDaNotaDigitadoEAAliquotaDoConhecimento)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000202', 'FILTRO', 'P', 'UN', 'UN')"));
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                           "('000303', 'CORREIA', 'P', 'UN', 'UN')"));
    Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF + MF_ICMSTFORANF / MF_QTDUNIDSAIDA + "
                           "MF_ALIQICMCONHEC'"));
    Executa(QStringLiteral("update PARACAD set DECIMAISPRECOCUSTO = 4"));
    Cabecalho();
    // The ST paid outside the invoice is typed for the first item only.
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        TTelaTeste<TFDigICmsStForaNf> dlg;
        dlg.f = qobject_cast<TFDigICmsStForaNf*>(d);
        ASSERT_NE(dlg.f, nullptr);
        dlg.f->VlrLucroST->setFocus();
        for (const char* v : {"40", "100", "18"}) {
            dlg.Substitui(QString::fromLatin1(v));
            dlg.Enter();
        }
        dlg.Clica("BtOK");
    };
    t.Preenche(QStringLiteral("202"));
    for (const char* v : {"10", "50,00", "0", "0", "18", "100", "2", "000"})
        t.Preenche(QString::fromLatin1(v));
    t.Clica("BtStForaNf");
    m_msgs.aoAbrirDialogo = nullptr;
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    Item("303", "4", "25,00");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();

    const double st = Valor(QStringLiteral("select VALORSTFORANF from NFENTRIICMSST where CODPROD = '000202'")).toDouble();
    ASSERT_GT(st, 0);
    const QString esperado = QStringLiteral("0000:10.00:%1").arg(50 + st / 10, 0, 'f', 2);
    EXPECT_EQ(Ledger("000202"), esperado);
    EXPECT_EQ(Ledger("000303"), QStringLiteral("0000:4.00:25.00"));
    // Rewritten after a header alteration from the stored row.
    RegravaCabecalho();
    EXPECT_EQ(Ledger("000202"), esperado);
}

TEST_F(EntProdEstoque, FornecedorPrincipalPerguntadoSoTrocaNoSim)
{
    Executa(QStringLiteral("update PARAFAT set GRAVAPRINCIPALFORNECENTPROD = 'P'"));
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000099', 'ANTIGO')"));
    for (const char* c : {"000202", "000303"})
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, "
                               "PRINCIPALFORNEC) values (:P1, 'PECA', 'P', 'UN', 'UN', '000099')"),
                {QString::fromLatin1(c)});
    Cabecalho();
    auto pergunta = [](const char* cod) {
        return QStringLiteral("Deseja substituir o principal fornecedor do produto \n%1 PECA\npelo fornecedor da NF "
                              "4714?")
            .arg(QString::fromLatin1(cod));
    };
    m_msgs.respostas = {false};
    Item("202", "1", "10,00");
    EXPECT_EQ(m_msgs.Textos(), QStringList{pergunta("000202")});
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    Item("303", "1", "10,00");
    EXPECT_EQ(m_msgs.Textos(), QStringList{pergunta("000303")});
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || PRINCIPALFORNEC, ' ') from (select * from PRODUTO "
                                   "where CODPROD in ('000202', '000303') order by CODPROD)"))
                  .toString(),
              QStringLiteral("000202:000099 000303:000012"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI")).toInt(), 2);
}

// An import hands a special-grade product over with a grade of its own: the
// invoice keeps it, the ledger moves grade "0000" and the deletion finds it.
TEST_F(EntProdEstoque, GradeEspecialNoLedgerSempreZeros)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, GRADE) values "
                           "('000808', 'CAMISA', 'P', 'UN', 'UN', 2)"));
    TCabecalhoEntProd cab;
    cab.CodEmpresa = QStringLiteral("01");
    cab.CodFornec = QStringLiteral("000012");
    cab.NumeroNf = QStringLiteral("4714");
    cab.CodOper = QStringLiteral("101");
    cab.Nop = QStringLiteral("1102/");
    cab.DtEmissao = QDate(2025, 3, 3);
    cab.DtEntrada = QDate(2025, 3, 5);
    cab.TotalNf = 30;
    TItemEntProd item;
    item.CodProd = QStringLiteral("000808");
    item.CodGrade = QStringLiteral("0003");
    item.Quantidade = 3;
    item.PrecoNf = 10;
    item.TipoFisc = QStringLiteral("2");
    {
        TGravaEntProd g(ZeZidivud.get());
        TTransacao tr(ZeZidivud.get());
        g.PGravaCabecalho(cab, true);
        g.FGravaItem(cab, item);
        tr.Confirma();
    }
    EXPECT_EQ(Valor(QStringLiteral("select CODGRADE from NFENTRI")).toString(), QStringLiteral("0003"));
    EXPECT_EQ(Ledger("000808"), QStringLiteral("0000:3.00:10.00"));
    {
        TGravaEntProd g(ZeZidivud.get());
        TTransacao tr(ZeZidivud.get());
        g.PExcluiItem(cab, QStringLiteral("000808"), false);
        tr.Confirma();
    }
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Ledger("000808"), QString());
}

// A back-dated invoice of many items (three weeks of sales and entries
// after its day) leaves the same ledger rows and balances whether its items
// are written one per transaction (the ledger walked at each row) or the
// whole invoice in one (the import); its costs rewritten and the invoice
// deleted in one transaction leave the same as its items deleted one by
// one, and a walk of each product's whole ledger changes nothing after any
// of them.
TEST_F(EntProdEstoque, NotaRetroativaDeMuitosItensIgualAosItensUmAUm)
{
    constexpr int kProdutos = 6;
    auto produto = [](int p) { return QStringLiteral("%1").arg(900 + p, 6, 10, QLatin1Char('0')); };
    for (int p = 0; p < kProdutos; ++p)
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                               "(:P1, 'PECA', 'P', 'UN', 'UN')"),
                {produto(p)});
    // The ledger after the invoice's day in branches 01 and 02: sales each
    // day, an entry with a cost every fifth day.
    {
        TTransacao tr(ZeZidivud.get());
        TStoredProcBdeDbExpress sp(ZeZidivud.get());
        sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        for (const QString& filial : {QStringLiteral("01"), QStringLiteral("02")})
            for (int d = 0; d < 20; ++d)
                for (int p = 0; p < kProdutos; ++p) {
                    TMvGeral mv;
                    mv.CodEmpresa = filial;
                    mv.CodProd = produto(p);
                    mv.Dt_Movimento = QDate(2025, 3, 1).addDays(d).toString(QStringLiteral("dd/MM/yyyy"));
                    const bool entrada = d % 5 == 0;
                    mv.TipoAgente = entrada ? QStringLiteral("F") : QStringLiteral("C");
                    mv.CodigoAgente = entrada ? QStringLiteral("0000000012") : QStringLiteral("0000000001");
                    mv.TipoMov = entrada ? QStringLiteral("01") : QStringLiteral("55");
                    mv.Documento = QStringLiteral("B%1").arg(d);
                    mv.Quantidade = entrada ? 30 + p : 1 + (d + p) % 4;
                    mv.PrecoCusto = entrada ? 4 + 0.35 * d + p : 0;
                    ASSERT_TRUE(FGrava_MvGeral(&sp, mv));
                }
        tr.Confirma();
    }
    ASSERT_EQ(LivroDaFilial(ZeZidivud.get(), QStringLiteral("01")), LivroDaFilial(ZeZidivud.get(), QStringLiteral("02")));

    auto cabecalho = [](const QString& filial) {
        TCabecalhoEntProd cab;
        cab.CodEmpresa = filial;
        cab.CodFornec = QStringLiteral("000012");
        cab.NumeroNf = QStringLiteral("4714");
        cab.CodOper = QStringLiteral("101");
        cab.Nop = QStringLiteral("1102/");
        cab.DtEmissao = QDate(2025, 3, 3);
        cab.DtEntrada = QDate(2025, 3, 3);
        cab.TotalNf = 1000;
        return cab;
    };
    QList<TItemEntProd> itens;
    for (int p = 0; p < kProdutos; ++p) {
        TItemEntProd item;
        item.CodProd = produto(p);
        item.CodGrade = QStringLiteral("0000");
        item.Quantidade = 7 + p;
        item.PrecoNf = 5.5 + 1.25 * p;
        item.TipoFisc = QStringLiteral("2");
        itens << item;
    }
    // Branch 01: the header, then each item in its own transaction.
    TCabecalhoEntProd cab01 = cabecalho(QStringLiteral("01"));
    {
        TGravaEntProd g(ZeZidivud.get());
        {
            TTransacao tr(ZeZidivud.get());
            g.PGravaCabecalho(cab01, true);
            tr.Confirma();
        }
        for (const TItemEntProd& item : itens) {
            TTransacao tr(ZeZidivud.get());
            g.FGravaItem(cab01, item);
            tr.Confirma();
        }
    }
    // Branch 02: the whole invoice in one transaction.
    TNotaImportadaEntProd nota{cabecalho(QStringLiteral("02")), itens};
    TEntradaNFeImportada(ZeZidivud.get()).Grava(nota, false);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();

    auto semFilial = [this](const QString& filial) { return LivroDaFilial(ZeZidivud.get(), filial); };
    // A walk of every product's whole ledger from its first day.
    auto caminhaTudo = [&](const QString& filial) {
        TTransacao tr(ZeZidivud.get());
        for (int p = 0; p < kProdutos; ++p)
            Executa(QStringLiteral("execute procedure PREPROCESSA_MVGERAL(:P1, :P2, '0000', '2025-03-01', 1, 'A')"),
                    {filial, produto(p)});
        tr.Confirma();
    };
    const QStringList umAUm = semFilial(QStringLiteral("01"));
    // Six rows more than the 120 of the branch, and six balances.
    ASSERT_EQ(umAUm.size(), 20 * kProdutos + kProdutos + kProdutos);
    {
        SCOPED_TRACE("inclusão");
        ConfereLivros(umAUm, semFilial(QStringLiteral("02")));
        caminhaTudo(QStringLiteral("02"));
        ConfereLivros(umAUm, semFilial(QStringLiteral("02")));
    }

    // The costs rewritten at once (a new cost formula).
    Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF * 1,1'"));
    {
        TGravaEntProd g(ZeZidivud.get());
        TTransacao tr(ZeZidivud.get());
        g.PAtualizaCustoMvGeral(nota.Cabecalho);
        tr.Confirma();
    }
    {
        SCOPED_TRACE("custos regravados");
        const QStringList regravado = semFilial(QStringLiteral("02"));
        EXPECT_NE(regravado, umAUm);
        caminhaTudo(QStringLiteral("02"));
        ConfereLivros(regravado, semFilial(QStringLiteral("02")));
    }
    Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF'"));
    {
        TGravaEntProd g(ZeZidivud.get());
        TTransacao tr(ZeZidivud.get());
        g.PAtualizaCustoMvGeral(nota.Cabecalho);
        tr.Confirma();
    }
    {
        SCOPED_TRACE("custos de volta");
        ConfereLivros(umAUm, semFilial(QStringLiteral("02")));
    }

    // Deleted: item by item in 01, the whole invoice at once in 02.
    {
        TGravaEntProd g(ZeZidivud.get());
        for (const TItemEntProd& item : itens) {
            TTransacao tr(ZeZidivud.get());
            g.PExcluiItem(cab01, item.CodProd, false);
            tr.Confirma();
        }
    }
    {
        TGravaEntProd g(ZeZidivud.get());
        TTransacao tr(ZeZidivud.get());
        g.PExcluiNota(QStringLiteral("02"), QStringLiteral("000012"), QStringLiteral("4714"));
        tr.Confirma();
    }
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    {
        SCOPED_TRACE("exclusão");
        const QStringList excluido = semFilial(QStringLiteral("01"));
        ASSERT_EQ(excluido.size(), 20 * kProdutos + kProdutos);
        ConfereLivros(excluido, semFilial(QStringLiteral("02")));
        caminhaTudo(QStringLiteral("02"));
        ConfereLivros(excluido, semFilial(QStringLiteral("02")));
    }
}

} // namespace

// ---------------------------------------------------------------- a new station's first costs

namespace {

// The database as it was created, a purchase operation and its supplier.
class CustoEstacaoNova : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("05/03/2025");
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                               "NOP) values ('101', 'COMPRA', '9', 'S', 'N', '2', '1102/')"));
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CFOP")});
        Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('000012', 'ATACADO', "
                               "'11222333000181', 'SP', 'J', 'ISENTO')"));
    }
    // The product as the register writes it: cost 18,40, no stock yet.
    QString Cadastra()
    {
        TDadosProduto d;
        d.Opcao = TOpcao::Inclusao;
        d.CodEmpresa = QStringLiteral("01");
        d.DataMovimento = QDate(2025, 3, 1);
        d.Produto = {{QStringLiteral("DESCRICAO"), QStringLiteral("OLEO MOTOR 1L")},
                     {QStringLiteral("TIPOPROD"), QStringLiteral("P")},
                     {QStringLiteral("UNIDADEENT"), QStringLiteral("UN")},
                     {QStringLiteral("UNIDADESAIDA"), QStringLiteral("UN")}};
        d.PrecoCusto = 18.40;
        d.TextoCusto = QStringLiteral("18,40");
        TGravacaoProduto(ZeZidivud.get()).Grava(d);
        return d.CodProd;
    }
    // Entered by hand (no cost typed), as the stock entry screen saves it.
    void EntradaManual(const QString& produto, double quantidade)
    {
        TDocMovEnSai d;
        d.CodEmpresa = QStringLiteral("01");
        d.Data = QDate(2025, 3, 2);
        d.TipoMov = QStringLiteral("E");
        d.Documento = QStringLiteral("INICIAL");
        TItemMovEnSai i;
        i.CodProd = produto;
        i.Quantidade = quantidade;
        d.Itens = {i};
        ASSERT_TRUE(TGravacaoMovEnSai(RoDuduriv.get()).Grava(d, QStringLiteral("I")))
            << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    }
    // The sales screen's stock exit of a sale (type "55", no cost).
    void Venda(const QString& produto, double quantidade)
    {
        TTransacao tr(ZeZidivud.get());
        TStoredProcBdeDbExpress sp(ZeZidivud.get());
        sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
        TMvGeral mv;
        mv.CodEmpresa = QStringLiteral("01");
        mv.CodProd = produto;
        mv.Dt_Movimento = QStringLiteral("03/03/2025");
        mv.TipoAgente = QStringLiteral("C");
        mv.CodigoAgente = QStringLiteral("00000000");
        mv.TipoMov = QStringLiteral("55");
        mv.Documento = QStringLiteral("00000001");
        mv.Quantidade = quantidade;
        mv.Operacao = QStringLiteral("I");
        ASSERT_TRUE(FGrava_MvGeral(&sp, mv));
        tr.Confirma();
    }
    // The supplier's invoice: 10 at 45,00.
    void Compra(const QString& produto)
    {
        TCabecalhoEntProd cab;
        cab.CodEmpresa = QStringLiteral("01");
        cab.CodFornec = QStringLiteral("000012");
        cab.NumeroNf = QStringLiteral("4714");
        cab.CodOper = QStringLiteral("101");
        cab.Nop = QStringLiteral("1102/");
        cab.DtEmissao = QDate(2025, 3, 4);
        cab.DtEntrada = QDate(2025, 3, 4);
        cab.TotalNf = 450;
        TItemEntProd item;
        item.CodProd = produto;
        item.CodGrade = QStringLiteral("0000");
        item.Quantidade = 10;
        item.PrecoNf = 45;
        item.TipoFisc = QStringLiteral("2");
        TNotaImportadaEntProd nota{cab, {item}};
        TEntradaNFeImportada(ZeZidivud.get()).Grava(nota, false);
    }
    QString Custos(const QString& produto)
    {
        return Valor(QStringLiteral("select replace(cast(cast(PRECOCUSTO as numeric(15, 2)) as varchar(20)), '.', ',') "
                                    "|| ' ' || replace(cast(cast(PRECOMEDIO as numeric(15, 2)) as varchar(20)), '.', "
                                    "',') from COMPPROD where CODEMPRESA = '01' and CODPROD = :P1"),
                     {produto})
            .toString();
    }
    TGravadorMensagens m_msgs;
};

} // namespace

// Registered at 18,40, 24 entered by hand, 2 sold, then bought at 45,00:
// the cost registered values the stock entered by hand, a purchase that
// brings no cost (formula cleared) leaves the known cost as it was, the
// formula a new database brings costs it at 45,00, and the stock card shows
// the average of every step.
TEST_F(CustoEstacaoNova, CustoDoCadastroSobreviveAEntradaManualVendaECompra)
{
    struct Caso {
        const char* nome;
        const char* formula;
        const char* custos;          // PRECOCUSTO PRECOMEDIO after the purchase
        double medioCompra;          // the stock card's average on the purchase row
    };
    const Caso casos[] = {
        {"sem formula de custo", "", "18,40 18,40", 18.40},
        {"custo pela formula", "MF_PRECONF", "45,00 26,71", (22 * 18.40 + 10 * 45) / 32},
        {"formula da base nova", nullptr, "45,00 26,71", (22 * 18.40 + 10 * 45) / 32},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        if (c.formula)
            Executa(QStringLiteral("update PARAFAT set FORMULAPC = :P1"), {QString::fromLatin1(c.formula)});
        const QString produto = Cadastra();
        EXPECT_EQ(Custos(produto), QStringLiteral("18,40 0,00"));
        EntradaManual(produto, 24);
        Venda(produto, 2);
        EXPECT_EQ(Custos(produto), QStringLiteral("18,40 18,40"));
        Compra(produto);
        EXPECT_EQ(Custos(produto), QString::fromLatin1(c.custos));
        TKardex kardex(ZeZidivud.get());
        ASSERT_TRUE(kardex.FLocalizaMvGeral(QStringLiteral("01"), produto, QStringLiteral("0000"), QDate(2025, 3, 1),
                                            QDate(2025, 3, 31)));
        QStringList medios;
        for (const TLinhaKardex& l : kardex.Linhas())
            medios << l.tipoMov + QLatin1Char(':') + QString::number(l.precoMedio, 'f', 2);
        EXPECT_EQ(medios.join(QLatin1Char(' ')), QStringLiteral("05:18.40 55:18.40 01:%1")
                                                     .arg(QString::number(c.medioCompra, 'f', 2)));
    }
}
