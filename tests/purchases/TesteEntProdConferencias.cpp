// Refusals of the purchase entry typed through its screen: an item without
// value when the total is demanded, the item deletion without a product,
// the header's freight fields (negative, above the invoice total, base above
// the freight, rate above 100 %) and the freight's ICMS proposed from the
// supplier's state. Nothing refused reaches the database.
#include "CadastroTeste.h"
#include "ExemplosBase.h"
#include "TelaTeste.h"
#include "EntProdTeste.h"

#include "core/FuncoesData.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "purchases/entry/FEntProd.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {

class EntProdConferencias : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CFOP")});
        LoginContext().DataMovimento = QStringLiteral("05/03/2025");
        Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'"));
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                               "NOP) values ('101', 'COMPRA', '9', 'S', 'N', '2', '1102/')"));
        Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('000012', 'ATACADO SP', "
                               "'11222333000181', 'SP', 'J', 'ISENTO')"));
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
    // Header of invoice 4714 typed up to the ICMS total (total 1.000,00).
    void DigitaCabecalho()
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
    }
    void Cabecalho()
    {
        DigitaCabecalho();
        t.Clica("BtOk");
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs();
    }
    // Product 000202 typed from its code up to the CST; the Ok is the test's.
    void Item(const char* preco, const char* tipoFiscal)
    {
        t.f->CodProd->setFocus();
        t.Preenche(QStringLiteral("202"));
        for (const char* v : {"10", preco, "0", "0", "18", "100", tipoFiscal, "000"})
            t.Preenche(QString::fromLatin1(v));
    }
    std::string Msgs() const { return m_msgs.Textos().join(QLatin1Char('|')).toStdString(); }
    int Linhas(const char* tabela)
    {
        return Valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt();
    }
    TTelaTeste<TFEntProd> t;
    TGravadorMensagens m_msgs;
};

// With the total demanded, an item without unit value nor total is refused
// (an information box, the focus on the unit value) and nothing is written;
// with its value typed the same item is saved.
TEST_F(EntProdConferencias, ItemSemValorRecusadoQuandoOTotalEDemandado)
{
    Executa(QStringLiteral("update PARANF set SOLICITAVLRTOTALITEMNFENT = 'S'"));
    Cabecalho();
    Item("0", "2");
    t.Clica("BtOkItens");
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("É necessário informar o valor unitário ou o valor total do produto.")});
    ASSERT_EQ(m_msgs.registros.size(), 1);
    EXPECT_EQ(m_msgs.registros.first().tipo, TTipoMensagem::Informacao);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("PrecoNf"));
    EXPECT_EQ(Linhas("NFENTRI"), 0);
    EXPECT_EQ(Linhas("MVGERAL"), 0);

    m_msgs.registros.clear();
    t.Preenche("PrecoNf", QStringLiteral("50,00"));
    t.Clica("BtOkItens");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs();
    EXPECT_NEAR(Valor(QStringLiteral("select QUANTIDADE * PRECONF from NFENTRI where CODPROD = '000202'")).toDouble(),
                500, 1e-9);
    EXPECT_EQ(Linhas("MVGERAL"), 1);
}

// An item without its fiscal type is refused with a warning, the focus on
// the field, and nothing is written; typed, the same item is saved with it.
TEST_F(EntProdConferencias, ItemSemTipoFiscalRecusado)
{
    Cabecalho();
    Item("50,00", "");
    t.Clica("BtOkItens");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Tipo Fiscal não pode ficar em branco.")});
    ASSERT_EQ(m_msgs.registros.size(), 1);
    EXPECT_EQ(m_msgs.registros.first().tipo, TTipoMensagem::Aviso);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("TipoFisc"));
    EXPECT_EQ(Linhas("NFENTRI"), 0);
    EXPECT_EQ(Linhas("MVGERAL"), 0);

    m_msgs.registros.clear();
    t.Preenche("TipoFisc", QStringLiteral("2"));
    t.Clica("BtOkItens");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs();
    EXPECT_EQ(Valor(QStringLiteral("select TIPOFISC from NFENTRI where CODPROD = '000202'")).toString().trimmed(),
              QStringLiteral("2"));
    EXPECT_EQ(Linhas("MVGERAL"), 1);
}

// Exclusão without a product names what is missing and deletes nothing.
TEST_F(EntProdConferencias, ExclusaoDeItemSemProdutoPedeOCodigo)
{
    Cabecalho();
    Item("50,00", "2");
    OkDoItemEIncluiOutro(t);
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs();
    t.f->CodProd->setFocus();
    t.Preenche("CodProd", QString());
    m_msgs.registros.clear();
    t.Clica("BtExcItens");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("É necessário informar o código do produto.")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
    EXPECT_EQ(Linhas("NFENTRI"), 1);
    EXPECT_EQ(Linhas("MVGERAL"), 1);
}

// The header's freight fields are checked by the header's Ok: each refusal
// names the field, empties it and writes no header.
TEST_F(EntProdConferencias, FreteDoCabecalhoRecusadoPeloOk)
{
    const struct {
        const char *frete, *base, *aliquota;
        const char* mensagem;
        const char* campo;
    } casos[] = {
        {"-5,00", "0", "0", "Valor inválido. Não é permitido valor negativo para o campo Frete NF.", "FreteNf"},
        {"1.000,01", "0", "0", "Valor do frete não deve ser maior que o total da NF.", "FreteNf"},
        {"100,00", "100,01", "18", "A Base de ICMS do frete não pode ser maior que o valor informado para o Frete.",
         "BaseIcmFreteNf"},
        {"100,00", "-1,00", "18", "Valor inválido. Não é permitido valor negativo para o campo Base ICMS Frete.",
         "BaseIcmFreteNf"},
        {"100,00", "100,00", "100,01", "A alíquota de ICMS do frete não pode ser maior que 100%.", "AliqIcmFreteNf"},
    };
    DigitaCabecalho();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        m_msgs.registros.clear();
        t.Preenche("FreteNf", QString::fromLatin1(c.frete));
        t.Preenche("BaseIcmFreteNf", QString::fromLatin1(c.base));
        t.Preenche("AliqIcmFreteNf", QString::fromLatin1(c.aliquota));
        t.Clica("BtOk");
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.campo));
        EXPECT_TRUE(t.Campo(c.campo)->text().isEmpty());
        EXPECT_EQ(Linhas("NFENTRC"), 0);
    }
    m_msgs.registros.clear();
    t.Preenche("FreteNf", QStringLiteral("100,00"));
    t.Preenche("BaseIcmFreteNf", QStringLiteral("100,00"));
    t.Preenche("AliqIcmFreteNf", QStringLiteral("18"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs();
    EXPECT_EQ(Valor(QStringLiteral("select cast(FRETENF as numeric(9,2)) || ':' || cast(BASEICMFRETENF as numeric(9,2)) "
                                   "|| ':' || cast(ALIQICMFRETENF as numeric(9,2)) from NFENTRC where NUMERONF = '4714'"))
                  .toString(),
              QStringLiteral("100.00:100.00:18.00"));
}

// Typed with Enter, the freight above the invoice total is refused at once.
TEST_F(EntProdConferencias, FreteAcimaDoTotalRecusadoAoSairDoCampo)
{
    DigitaCabecalho();
    ASSERT_EQ(t.FocoNome(), QStringLiteral("FreteNf"));
    t.Preenche(QStringLiteral("1.500,00"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Valor do frete não deve ser maior que o total da NF.")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("FreteNf"));
    EXPECT_TRUE(t.f->FreteNf->text().isEmpty());
}

// The freight typed in an inclusion proposes its ICMS: the whole freight
// as base at the rate of the supplier's state (12 % in PR, not the
// branch's 18 % of SP).
TEST_F(EntProdConferencias, IcmsDoFretePelaAliquotaDoEstadoDoFornecedor)
{
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('PR', 12) matching (ESTADO)"));
    Executa(QStringLiteral("update FORNECE set ESTADO = 'PR' where CODFORNEC = '000012'"));
    DigitaCabecalho();
    ASSERT_EQ(t.FocoNome(), QStringLiteral("FreteNf"));
    t.Preenche(QStringLiteral("100,00"));
    EXPECT_EQ(t.f->BaseIcmFreteNf->text(), QStringLiteral("100,00"));
    EXPECT_EQ(t.f->AliqIcmFreteNf->text(), QStringLiteral("12,00"));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs();
    EXPECT_EQ(Valor(QStringLiteral("select cast(BASEICMFRETENF as numeric(9,2)) || ':' || cast(ALIQICMFRETENF as "
                                   "numeric(9,2)) from NFENTRC where NUMERONF = '4714'"))
                  .toString(),
              QStringLiteral("100.00:12.00"));
}

// With the audit and the integration on, the stock-ledger row an item
// writes is logged and integrated under its key, as the item row is.
TEST_F(EntProdConferencias, LinhaDoLedgerDoItemRegistradaNoLogENaIntegracao)
{
    LoginContext().UsarLog = true;
    LoginContext().UsarInteg = true;
    Cabecalho();
    Item("50,00", "2");
    t.Clica("BtOkItens");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs();
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(CHAVE) || ':' || ACAO, ' ') from MOVLOG where upper(NOMETAB) "
                                   "= 'MVGERAL'"))
                  .toString(),
              QStringLiteral("01000202000005/03/2025F000012014714:Inclusão"));
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(CHAVE) || ':' || ACAO, ' ') from MVINTEG where upper(TABELA) = "
                                   "'MVGERAL'"))
                  .toString(),
              QStringLiteral("01;000202;0000;05/03/2025;F;000012;01;4714:I"));
}

// The header's amounts are checked by the header's Ok in the order of the
// header check: each refusal names its field, empties and focuses it, and
// writes no header.
TEST_F(EntProdConferencias, TotaisDoCabecalhoRecusadosPeloOk)
{
    const struct {
        const char* campo;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"IcmSubstit", "1.000,01", "Substituição tributária não pode ser maior que o total NF."},
        {"IcmSubstit", "-1,00", "Valor inválido. Não é permitido valor negativo para o campo Subst.Tributária."},
        {"Encargos", "-1,00", "Valor inválido. Não é permitido valor negativo para o campo Encargos."},
        {"Encargos", "1.000,01", "O valor de encargos não pode ser maior que o total da NF."},
        {"IPIEncargos", "-1,00", "Valor inválido. Não é permitido valor negativo para o campo Encargos IPI."},
        {"AliqIcmsEncargos", "100,01", "A alíquota de ICMS do encargo não pode ser maior que 100%."},
        {"AliqIcmsEncargos", "-1,00", "Valor inválido. Não é permitido valor negativo para o campo Aliq. ICMS Encargo."},
        {"EncNaoTribut", "-1,00", "Valor inválido. Não é permitido valor negativo para o campo Encargos não Tributado."},
        {"DescPerc", "100", "Percentual de desconto deve ser menor que 100%."},
        {"DescPerc", "-1", "Valor inválido. Não é permitido valor negativo para o campo Percentual de desconto."},
        {"DescVlrNf", "-1,00", "Valor inválido. Não é permitido valor negativo para o campo Desconto em Valor."},
        {"DescBoleta", "1.000,01", "Desconto fora NF não pode ser maior que o total NF."},
        {"EncForaNf", "-1,00", "Valor inválido. Não é permitido valor negativo para o campo Encargos fora da NF."},
        {"ISS", "-1,00", "Valor inválido. Não é permitido valor negativo para o campo Valor ISS."},
        {"IcmsStRepassar", "-1,00", "Valor inválido. Não é permitido valor negativo para o campo A Repassar."},
        {"IcmsStComplementar", "-1,00", "Valor inválido. Não é permitido valor negativo para o campo A Complementar."},
    };
    DigitaCabecalho();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        ASSERT_NE(t.Campo(c.campo), nullptr);
        m_msgs.registros.clear();
        t.Preenche(c.campo, QString::fromLatin1(c.valor));
        t.Clica("BtOk");
        EXPECT_EQ(m_msgs.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.campo));
        EXPECT_TRUE(t.Campo(c.campo)->text().isEmpty());
        EXPECT_EQ(Linhas("NFENTRC"), 0);
    }
    // Left with Enter, the charges above the invoice total are refused at once.
    m_msgs.registros.clear();
    t.Campo("Encargos")->setFocus();
    t.Preenche(QStringLiteral("1.500,00"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O valor de encargos não pode ser maior que o total da NF.")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Encargos"));
    EXPECT_TRUE(t.Campo("Encargos")->text().isEmpty());
}

// Charges, discounts, ISS, ICMS-ST to pass on and to complement and the
// three discount boxes are written with the header, shown again when the
// invoice is consulted and kept by an alteration. The value discount opens
// "Desc. abate ICMS"; the ICMS-ST total opens the ST base box and closes
// (ticking) the box of the ST outside the invoice.
TEST_F(EntProdConferencias, TotaisEDescontosDoCabecalhoGravadosELidosDeVolta)
{
    DigitaCabecalho();
    auto* abate = t.f->findChild<QCheckBox*>(QStringLiteral("DescAbateICMS"));
    auto* baseSt = t.f->findChild<QCheckBox*>(QStringLiteral("DescParteBaseICMSST"));
    auto* baseStFora = t.f->findChild<QCheckBox*>(QStringLiteral("DescParteBaseICMSSTForaNF"));
    ASSERT_TRUE(abate && baseSt && baseStFora);
    auto estado = [](QCheckBox* c) {
        return QString::fromLatin1(c->isEnabled() ? "aberta" : "fechada") + QLatin1Char('/') +
               QString::fromLatin1(c->isChecked() ? "S" : "N");
    };
    EXPECT_EQ(estado(abate), QStringLiteral("fechada/S"));
    EXPECT_EQ(estado(baseSt), QStringLiteral("fechada/S"));
    EXPECT_EQ(estado(baseStFora), QStringLiteral("aberta/S"));

    t.Campo("DescVlrNf")->setFocus();
    t.Preenche(QStringLiteral("20,00"));
    EXPECT_EQ(estado(abate), QStringLiteral("aberta/S"));
    for (QCheckBox* c : {abate, baseStFora})
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2));
    EXPECT_EQ(estado(abate) + QLatin1Char(' ') + estado(baseStFora), QStringLiteral("aberta/N aberta/N"));
    t.f->IcmSubstit->setFocus();
    t.Preenche(QStringLiteral("30,00"));
    EXPECT_EQ(estado(baseSt), QStringLiteral("aberta/S"));
    EXPECT_EQ(estado(baseStFora), QStringLiteral("fechada/S"));
    QTest::mouseClick(baseSt, Qt::LeftButton, {}, QPoint(5, baseSt->height() / 2));
    const struct {
        const char* campo;
        const char* valor;
    } valores[] = {{"Encargos", "50,00"},   {"IPIEncargos", "5,00"}, {"AliqIcmsEncargos", "12,00"},
                   {"EncNaoTribut", "10,00"}, {"DescPerc", "2"},      {"EncForaNf", "7,00"},
                   {"ISS", "3,00"},         {"IcmsStRepassar", "4,00"}, {"IcmsStComplementar", "6,00"}};
    for (const auto& v : valores)
        t.Preenche(v.campo, QString::fromLatin1(v.valor));
    t.Clica("BtOk");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs();
    const QString colunas = QStringLiteral(
        "select cast(ENCARGOS as numeric(9,2)) || ':' || cast(IPIENCARGOS as numeric(9,2)) || ':' || "
        "cast(ALIQICMSENCARGOS as numeric(9,2)) || ':' || cast(ENCNAOTRIBUT as numeric(9,2)) || ':' || "
        "cast(DESCPERC as numeric(9,2)) || ':' || cast(DESCVLRNF as numeric(9,2)) || ':' || cast(ENCFORANF as "
        "numeric(9,2)) || ':' || cast(TOTALISS as numeric(9,2)) || ':' || cast(ICMSUBSTIT as numeric(9,2)) || ':' || "
        "cast(ICMSSTREPASSAR as numeric(9,2)) || ':' || cast(ICMSSTCOMPLEMENTAR as numeric(9,2)) || ':' || "
        "DESCONTOABATEICMS || DESCBASEICMSST || DESCBASEICMSSTFORANF from NFENTRC where NUMERONF = '4714'");
    const QString esperado =
        QStringLiteral("50.00:5.00:12.00:10.00:2.00:20.00:7.00:3.00:30.00:4.00:6.00:NNS");
    EXPECT_EQ(Valor(colunas).toString(), esperado);

    // Consulted, the invoice shows what was written.
    t.Clica("BtVoltarItens");
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4714"));
    t.Preenche(QStringLiteral("12"));
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs();
    QStringList mostrados;
    for (const char* c : {"Encargos", "IPIEncargos", "AliqIcmsEncargos", "EncNaoTribut", "DescPerc", "DescVlrNf",
                          "EncForaNf", "ISS", "IcmSubstit", "IcmsStRepassar", "IcmsStComplementar"})
        mostrados << t.Campo(c)->text();
    EXPECT_EQ(mostrados.join(QLatin1Char(':')),
              QStringLiteral("50,00:5,00:12,00:10,00:2,00:20,00:7,00:3,00:30,00:4,00:6,00"));
    EXPECT_EQ(estado(abate) + QLatin1Char(' ') + estado(baseSt) + QLatin1Char(' ') + estado(baseStFora),
              QStringLiteral("fechada/N fechada/N fechada/S"));

    // Altered and saved again, the header keeps them.
    t.Clica("BtAlt");
    EXPECT_EQ(estado(abate) + QLatin1Char(' ') + estado(baseSt) + QLatin1Char(' ') + estado(baseStFora),
              QStringLiteral("aberta/N aberta/N fechada/S"));
    t.Clica("BtOk");
    // A level-3 user is asked about the payables on every alteration.
    ASSERT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Deseja alterar o financeiro?")}) << Msgs();
    EXPECT_EQ(Valor(colunas).toString(), esperado);
}

// The closing check counts the header's charges: with none tolerated and
// differences refused, the typed ICMS must hold the ICMS of the charges, at
// the item's rate or at the charges' own rate.
TEST_F(EntProdConferencias, EncargosDoCabecalhoEntramNaConferenciaDosTotais)
{
    Executa(QStringLiteral("update PARACAD set TOLDIFNFENTRADA = 0, DIFNFENTRADAPROD = 3"));
    const struct {
        const char* aliqEncargos;
        const char* icms;
        QStringList mensagens;
        const char* finalizado;
    } casos[] = {
        {"0", "99,00", {}, "S"},
        {"12,00", "96,00", {}, "S"},
        {"12,00", "99,00", {QStringLiteral("Existe uma diferença entre o total do icms informado e o calculado.")}, "N"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aliqEncargos + std::string(" ") + c.icms);
        Executa(QStringLiteral("delete from NFENTRI"));
        Executa(QStringLiteral("delete from MVGERAL"));
        Executa(QStringLiteral("delete from NFENTRC"));
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_msgs.registros.clear();
        t.f = new TFEntProd;
        t.f->show();
        t.f->activateWindow();
        t.Tecla(Qt::Key_F2);
        t.Preenche(QStringLiteral("101"));
        t.Preenche(QStringLiteral("4714"));
        t.Preenche(QStringLiteral("11.222.333/0001-81"));
        t.Preenche(QStringLiteral("03/03/2025"));
        // 500,00 of goods, 50,00 of charges and 10,00 of untaxed charges.
        t.f->TotalNf->setFocus();
        for (const char* v : {"560,00", "0", "500,00", c.icms})
            t.Preenche(QString::fromLatin1(v));
        ASSERT_NE(t.Campo("Encargos"), nullptr);
        t.Preenche("Encargos", QStringLiteral("50,00"));
        t.Preenche("AliqIcmsEncargos", QString::fromLatin1(c.aliqEncargos));
        t.Preenche("EncNaoTribut", QStringLiteral("10,00"));
        t.Clica("BtOk");
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs();
        Item("50,00", "2");
        t.Clica("BtOkItens");
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs();
        t.Clica("BtFinalizaNf");
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        EXPECT_EQ(Valor(QStringLiteral("select FINALIZADO from NFENTRC where NUMERONF = '4714'")).toString(),
                  QString::fromLatin1(c.finalizado));
    }
}

// After an item is included the items consultation shows the saved item
// read-only with the focus on Inclusão (the "Dados da última entrada" box
// closed by the Ok); Enter there starts the next item.
TEST_F(EntProdConferencias, ItemIncluidoMostraAConsultaDosItens)
{
    Cabecalho();
    Item("50,00", "2");
    t.Tecla(Qt::Key_F9);
    ASSERT_TRUE(t.f->gbDadosUltEnt->isVisible());
    t.Clica("BtOkItens");
    ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs();
    EXPECT_FALSE(t.f->gbDadosUltEnt->isVisible());
    EXPECT_EQ(t.f->OperacaoItens(), QStringLiteral("C"));
    EXPECT_EQ(t.f->StatusBar->text(), QStringLiteral("Consulta de Itens"));
    EXPECT_EQ(t.f->CodProd->text(), QStringLiteral("000202"));
    EXPECT_EQ(t.f->DescProd->text(), QStringLiteral("FILTRO"));
    EXPECT_EQ(t.f->PrecoNf->text(), QStringLiteral("50,00"));
    EXPECT_FALSE(t.f->CodProd->isEnabled());
    EXPECT_FALSE(t.f->BtOkItens->isEnabled());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("BtIncItens"));
    EXPECT_EQ(Linhas("NFENTRI"), 1);

    t.Enter();
    EXPECT_EQ(t.f->OperacaoItens(), QStringLiteral("I"));
    EXPECT_TRUE(t.f->CodProd->text().isEmpty());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodProd"));
}

// The issue and entry dates are read by the core date reading after the
// typed text is completed: a day and month without zeros, or a two-digit
// year, give the full date, written with the header.
TEST_F(EntProdConferencias, DatasDoCabecalhoCompletadasELidasPeloNucleo)
{
    const struct {
        const char *emissao, *mostrada;
    } casos[] = {{"3/3/2025", "03/03/2025"}, {"03/03/25", "03/03/2025"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.emissao);
        Executa(QStringLiteral("delete from NFENTRC"));
        if (t.f)
            t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_msgs.registros.clear();
        t.f = new TFEntProd;
        t.f->show();
        t.f->activateWindow();
        t.Tecla(Qt::Key_F2);
        t.Preenche(QStringLiteral("101"));
        t.Preenche(QStringLiteral("4714"));
        t.Preenche(QStringLiteral("11.222.333/0001-81"));
        ASSERT_EQ(t.FocoNome(), QStringLiteral("DtEmissao"));
        t.Preenche(QString::fromLatin1(c.emissao));
        EXPECT_TRUE(m_msgs.Textos().isEmpty()) << Msgs();
        EXPECT_EQ(t.f->DtEmissao->text(), QString::fromLatin1(c.mostrada));
        t.f->TotalNf->setFocus();
        t.Preenche(QStringLiteral("100,00"));
        t.Clica("BtOk");
        ASSERT_TRUE(m_msgs.Textos().isEmpty()) << Msgs();
        EXPECT_EQ(Valor(QStringLiteral("select cast(DT_EMISSAO as date) from NFENTRC where NUMERONF = '4714'")).toDate(),
                  FTextoParaData(QString::fromLatin1(c.mostrada)));
    }
}

} // namespace
