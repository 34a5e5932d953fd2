// Consigned goods typed on the purchase entry: a consignment entry, the
// invoicing of part of it, a customer's consignment return spread over its
// consignments, and the refusal to delete an entry already taken from.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "purchases/entry/FEntProd.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

class EntProdConsignacao : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("05/03/2025");
        Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'"));
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        const struct {
            const char *cod, *flag, *atualest, *nop;
        } operacoes[] = {{"201", "ENTCONSIG", "S", "1917/"}, {"202", "FATMERCCONSIG", "N", "1113/"},
                         {"203", "DEVCONSIG", "S", "1918/"}};
        for (const auto& o : operacoes) {
            Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                                   "NOP, %1) values (:P1, 'CONSIGNACAO', '9', :P2, 'N', '2', :P3, 'S')")
                        .arg(QString::fromLatin1(o.flag)),
                    {QString::fromLatin1(o.cod), QString::fromLatin1(o.atualest), QString::fromLatin1(o.nop)});
            Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values (:P1, 'CONSIGNACAO')"),
                    {QString::fromLatin1(o.nop).left(4)});
        }
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO) values ('000012', 'ATACADO SP', "
                               "'11222333000181', 'SP')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, CODCLIENTE) values ('000777', "
                               "'CLIENTE FORNECEDOR', '44555666000199', 'SP', '00000555')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                               "('000202', 'FILTRO', 'P', 'UN', 'UN')"));
        Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF', FORMULAPV = 'MF_PRECOCUSTO'"));
    }
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CadastroTeste::TearDown();
    }
    // Header and one item of product 000202 at 10,00 typed and saved.
    void Nota(const char* oper, const char* numero, const char* fornec, const char* quantidade)
    {
        if (!t.f) {
            t.f = new TFEntProd;
            t.f->show();
            t.f->activateWindow();
        }
        t.Tecla(Qt::Key_F2);
        t.Preenche(QString::fromLatin1(oper));
        t.Preenche(QString::fromLatin1(numero));
        t.Preenche(QString::fromLatin1(fornec));
        t.Preenche(QStringLiteral("03/03/2025"));
        t.f->TotalNf->setFocus();
        t.Preenche(QStringLiteral("100,00"));
        t.Clica("BtOk");
        Item(quantidade);
    }
    void Item(const char* quantidade)
    {
        t.f->CodProd->setFocus();
        t.Preenche(QStringLiteral("202"));
        for (const char* v : {quantidade, "10,00", "0", "0", "0", "100"})
            t.Preenche(QString::fromLatin1(v));
        t.Clica("BtOkItens");
    }
    double Num(const QString& sql, const QVariantList& p = {}) { return Valor(sql, p).toDouble(); }
    QString Movimentos()
    {
        return Valor(QStringLiteral("select list(TIPOMOV || ':' || cast(QUANTIDADE as integer) || ':' || DOCUMENTO, ',') "
                                    "from (select * from MVCONSIGNACAO order by TIPOMOV, IDMVCONSIGNACAO)"))
            .toString();
    }
    QString Situacoes()
    {
        return Valor(QStringLiteral("select list(DOCUMENTO || ':' || SITUACAO, ',') from (select * from CONSIGNACAO "
                                    "order by IDCONSIGNACAO)"))
            .toString();
    }
    QString Sem() { return m_msgs.Textos().join(QLatin1Char('|')); }
    TTelaTeste<TFEntProd> t;
    TGravadorMensagens m_msgs;
};

TEST_F(EntProdConsignacao, EntradaFaturamentoEExclusaoRecusada)
{
    Nota("201", "5001", "12", "8");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    EXPECT_EQ(Situacoes(), QStringLiteral("5001:0"));
    EXPECT_EQ(Movimentos(), QStringLiteral("05:8:5001"));
    EXPECT_EQ(Valor(QStringLiteral("select TIPOAGENTE || CODIGOAGENTE from CONSIGNACAO")).toString(),
              QStringLiteral("F000012"));
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select ESTOQUECONSIG from COMPPROD where CODPROD = '000202'")), 8);
    t.Clica("BtVoltarItens");

    // The invoicing may not take more than the supplier's balance.
    Nota("202", "5002", "12", "9");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A quantidade máxima deste produto que pode ser faturada para "
                                                          "este fornecedor é de 8,00 (na unidade de saída padrão).")});
    EXPECT_EQ(t.f->Quantidade->text(), QStringLiteral("0"));
    m_msgs.registros.clear();
    t.f->Quantidade->setFocus();
    t.f->Quantidade->selectAll();
    t.Preenche(QStringLiteral("3"));
    t.Clica("BtOkItens");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    EXPECT_EQ(Movimentos(), QStringLiteral("05:8:5001,08:3:5002"));
    EXPECT_EQ(Situacoes(), QStringLiteral("5001:1"));
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select ESTOQUECONSIG from COMPPROD where CODPROD = '000202'")), 5);
    t.Clica("BtVoltarItens");

    // The entry taken from cannot be deleted; nothing changes.
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("5001"));
    t.Preenche(QStringLiteral("12"));
    m_msgs.registros.clear();
    m_msgs.respostas = {true, false};
    t.Clica("BtExc");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Impossível excluír esta entrada de Consignação pois existem "
                                                          "Devoluções ou Faturamentos para a mesma.")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC where NUMERONF = '5001'")).toInt(), 1);
    EXPECT_EQ(Movimentos(), QStringLiteral("05:8:5001,08:3:5002"));
    t.Clica("BtCancelar");

    // Deleting the invoicing gives the consignment back whole.
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("5002"));
    t.Preenche(QStringLiteral("12"));
    m_msgs.registros.clear();
    m_msgs.respostas = {true, false};
    t.Clica("BtExc");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC where NUMERONF = '5002'")).toInt(), 0);
    EXPECT_EQ(Movimentos(), QStringLiteral("05:8:5001"));
    EXPECT_EQ(Situacoes(), QStringLiteral("5001:0"));
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select ESTOQUECONSIG from COMPPROD where CODPROD = '000202'")), 8);
}

TEST_F(EntProdConsignacao, DevolucaoDoClienteRepartidaPelasConsignacoes)
{
    // The customer holds two consignments of 6 and 8.
    int id = 1001;
    for (const auto& c : {std::pair{"P0000001", 6}, std::pair{"P0000002", 8}}) {
        Executa(QStringLiteral("insert into CONSIGNACAO (IDCONSIGNACAO, CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, "
                               "CODPROD, CODGRADE, QUANTIDADE, SITUACAO) values (:P1, '01', 'C', '00000555', :P2, "
                               "'000202', '0000', :P3, '0')"),
                {id, QString::fromLatin1(c.first), c.second});
        Executa(QStringLiteral("insert into MVCONSIGNACAO (IDMVCONSIGNACAO, IDCONSIGNACAO, TIPOMOV, DOCUMENTO, "
                               "TIPOAGENTE, CODIGOAGENTE, QUANTIDADE) values (:P1, :P2, '01', :P3, 'C', '00000555', :P4)"),
                {id, id, QString::fromLatin1(c.first), c.second});
        ++id;
    }
    Nota("203", "6001", "777", "10");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    EXPECT_EQ(Movimentos(), QStringLiteral("01:6:P0000001,01:8:P0000002,02:6:6001,02:4:6001"));
    EXPECT_EQ(Situacoes(), QStringLiteral("P0000001:2,P0000002:1"));
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select ESTOQUEEMCONSIG from COMPPROD where CODPROD = '000202'")), -10);

    // Deleting the item gives both consignments their balance back.
    t.f->CodProd->setFocus();
    t.Preenche(QStringLiteral("202"));
    m_msgs.registros.clear();
    m_msgs.respostas = {true, false};
    t.Clica("BtExcItens");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI where NUMERONF = '6001'")).toInt(), 0);
    EXPECT_EQ(Movimentos(), QStringLiteral("01:6:P0000001,01:8:P0000002"));
    EXPECT_EQ(Situacoes(), QStringLiteral("P0000001:0,P0000002:0"));
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("select ESTOQUEEMCONSIG from COMPPROD where CODPROD = '000202'")), 0);
}

// A consignment entry of a lot-controlled product splits its consignment
// and its movement over the item's lots.
TEST_F(EntProdConsignacao, EntradaDeProdutoComLoteRepartePelosLotes)
{
    Executa(QStringLiteral("update PARAFAT set CONTROLELOTE = 'S'"));
    Executa(QStringLiteral("update PRODUTO set CONTROLELOTE = 'S' where CODPROD = '000202'"));
    Nota("201", "5001", "12", "8");
    // The lots first: L1 of 5 and L2 of 3.
    m_msgs.registros.clear();
    t.Clica("btLote");
    auto linha = [&](int l, const QStringList& celulas) {
        for (int c = 0; c < celulas.size(); ++c) {
            t.f->GridLote->setFocus();
            t.f->GridLote->setCurrentCell(l, c);
            for (QChar ch : celulas[c])
                t.Digita(QString(ch));
            t.Enter();
        }
    };
    m_msgs.aoAbrirDialogo = [](QDialog* d) { d->reject(); };
    linha(0, {QStringLiteral("L1"), QStringLiteral("5"), QStringLiteral("01032025"), QStringLiteral("31122026"), QString()});
    linha(1, {QStringLiteral("L2"), QStringLiteral("3"), QStringLiteral("01032025"), QStringLiteral("31122026"), QString()});
    t.Clica("btOkLote");
    t.Clica("BtOkItens");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Sem().toStdString();
    EXPECT_EQ(Movimentos(), QStringLiteral("05:8:5001"));
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(CODLOTE) || ':' || cast(QUANTIDADE as integer), ',') from (select * "
                                   "from CONSIGNACAOLOTE order by CODLOTE)"))
                  .toString(),
              QStringLiteral("L1:5,L2:3"));
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(l.CODLOTE) || ':' || cast(l.QUANTIDADE as integer), ',') from "
                                   "(select * from MVCONSIGNACAOLOTE order by CODLOTE) l join MVCONSIGNACAO m on "
                                   "m.IDMVCONSIGNACAO = l.IDMVCONSIGNACAO where m.TIPOMOV = '05'"))
                  .toString(),
              QStringLiteral("L1:5,L2:3"));
}
