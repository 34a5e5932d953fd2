// The listing of entered purchase invoices driven from its filter window,
// opened from the entry screen: the invoice query the filters build, the
// branch-range refusals, the empty selections and the synthetic listing's
// column layout from VARCOREL, printed to a file.
#include "CadastroTeste.h"
#include "ExemplosBase.h"
#include "TelaTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GrupoRadio.h"
#include "fuel/reports/RegistroFuelReports.h"
#include "printing/RegistroPrinting.h"
#include "purchases/RegistroPurchases.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/listings/FiltroNFEntC.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

class FiltroNFEntC : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        m_registro = std::make_unique<FormRegistry>();
        registerPrintingForms(*m_registro);
        registerFuelReportsForms(*m_registro);
        registerPurchasesForms(*m_registro);
        DefineRegistroTelas(m_registro.get());
        LoginContext().CodEmpresa = QStringLiteral("01");
        LoginContext().NomeFilial = QStringLiteral("POSTO TESTE");
        LoginContext().NomeSistema = QStringLiteral("Sistema de Teste");
        LoginContext().Usuario = QStringLiteral("CAIXA");
        ListagemEmArquivo(QStringLiteral("FFiltroN"));
        m_msgs.aoAbrirDialogo = [](QDialog* d) {
            if (auto* b = d->findChild<QPushButton*>(QStringLiteral("BtImprimir")))
                b->click();
        };
        Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') "
                               "matching (CODEMPRESA)"));
        Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF', FORMULAPV = 'MF_PRECOCUSTO'"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000001', 'DISTRIBUIDORA UM')"));
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
        // Stored out of code order: the list shows them by code all the same.
        for (const auto& [codigo, descricao] : {std::pair{"004", "CONSIGNACAO"}, std::pair{"001", "COMPRA"},
                                                std::pair{"002", "BONIFICACAO"}})
            Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO) values (:P1, :P2, '9')"),
                    {QString::fromLatin1(codigo), QString::fromLatin1(descricao)});
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PRAZO2) values ('001', '30 DIAS', "
                               "30, 0)"));
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PRAZO2) values ('002', '30/60', 30, "
                               "60)"));
        Nota(QStringLiteral("1001"), 1000, QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("S"));
        Nota(QStringLiteral("1002"), 500, QStringLiteral("002"), QStringLiteral("004"), QStringLiteral("N"));
        // The first invoice's payable; branch 02 has a payable of the same
        // supplier and code as the second invoice's.
        Executa(QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, "
                               "DT_VENCIMENTO) values ('01', 'NF', '1001-A', '000001', 1000, '2024-04-09')"));
        Executa(QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, "
                               "DT_VENCIMENTO) values ('02', 'NF', '1002-A', '000001', 777, '2024-04-09')"));
    }
    void TearDown() override
    {
        FechaListagens();
        delete m_tela;
        DefineRegistroTelas(nullptr);
        CadastroTeste::TearDown();
    }
    void Nota(const QString& numero, double total, const QString& prazo, const QString& oper, const QString& finalizado)
    {
        Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, TOTALNF, "
                               "CODPRAZO, CODOPER, FINALIZADO, NUMORD) values ('01', '000001', :P1, '2024-03-10', "
                               "'2024-03-10', :P2, :P3, :P4, :P5, :P6)"),
                {numero, total, prazo, oper, finalizado, numero});
    }
    static void FechaListagens()
    {
        QList<QPointer<TFFiltroNFEntC>> janelas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFFiltroNFEntC*>(w))
                janelas << f;
        for (const QPointer<TFFiltroNFEntC>& f : janelas)
            delete f.data();
    }
    // The default columns of the synthetic listing.
    void Colunas()
    {
        const QString sql = QStringLiteral(
            "insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, TAMANHO, "
            "MASCARA, TOTALCOL) values (:P1, :P2, :P3, 'FFILTRONFENTC', :P4, 99, 'S', 'N', :P5, :P6, :P7)");
        Executa(sql, {1, "FORNECE", "NOME", "Fornecedor", 30, QVariant(), "N"});
        Executa(sql, {2, "NFENTRC", "NUMERONF", "Nota", 8, QVariant(), "N"});
        Executa(sql, {3, "NFENTRC", "TOTALNF", "Total NF", 10, "###,##0.00", "S"});
        Executa(sql, {4, "DOCUPAG", "PARCELA1", "1a Parc.", 10, QVariant(), "N"});
    }
    // The listing window as the entry screen opens it (F6).
    TTelaTeste<TFFiltroNFEntC> Abre()
    {
        m_tela = new TFEntProd;
        m_tela->show();
        m_tela->activateWindow();
        QTest::keyClick(m_tela, Qt::Key_F6);
        TTelaTeste<TFFiltroNFEntC> t;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFFiltroNFEntC*>(w))
                t.f = f;
        if (t.f) {
            t.f->activateWindow();
            t.f->CodEmpresa1->setFocus();
        }
        m_msgs.registros.clear();
        return t;
    }
    QStringList Linhas() const
    {
        QStringList r;
        for (QString l : QString::fromLatin1(Listagem()).split(QStringLiteral("\r\n"))) {
            l.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            r << l;
        }
        return r;
    }
    static QString LinhaCom(const QStringList& l, const QString& trecho)
    {
        for (const QString& s : l)
            if (s.contains(trecho))
                return s;
        return {};
    }
    static void Marca(QListWidget* lista, const QString& inicio)
    {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text().startsWith(inicio)) {
                const QRect r = lista->visualItemRect(lista->item(i));
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
            }
    }

    TGravadorMensagens m_msgs;
    std::unique_ptr<FormRegistry> m_registro;
    TFEntProd* m_tela = nullptr;
};

TEST_F(FiltroNFEntC, ConsultaDasNotasPelosFiltros)
{
    Colunas();
    // A column order a user chose for another report.
    Executa(QStringLiteral("insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO) values "
                           "(1, 'CLIENTE', 'NOME', 'FFILTROCL', 'Nome', 7, 'S')"));
    auto t = Abre();
    ASSERT_TRUE(t.f);
    // Opening resets the order of this listing's columns only.
    EXPECT_EQ(Valor(QStringLiteral("select ORDEM from VARCOREL where NOMEFORM = 'FFILTROCL'")).toInt(), 7);
    EXPECT_EQ(Valor(QStringLiteral("select ORDEM from VARCOREL where NOMEFORM = 'FFILTRONFENTC' and CAMPO = 'TOTALNF'"))
                  .toInt(),
              3);
    EXPECT_EQ(t.f->windowTitle(), QStringLiteral("Listagem de Notas"));
    QStringList operacoes;
    for (int i = 0; i < t.f->ListOper->count(); ++i)
        operacoes << t.f->ListOper->item(i)->text();
    EXPECT_EQ(operacoes, (QStringList{QStringLiteral("001-COMPRA"), QStringLiteral("002-BONIFICACAO"),
                                      QStringLiteral("004-CONSIGNACAO")}));
    // Everything blank: the whole branch range and both periods, no operation.
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_TRUE(t.f->TextoConsulta.contains(QStringLiteral("WHERE (NfEntrC.Codempresa BETWEEN :CODEMPRESA1 AND :CODEMPRESA2)")));
    EXPECT_FALSE(t.f->TextoConsulta.contains(QStringLiteral("CODOPER")));
    EXPECT_TRUE(t.f->TextoConsulta.endsWith(QStringLiteral("ORDER BY NfEntrC.NUMERONF,NfEntrC.NUMORD")));
    ASSERT_EQ(t.f->ValoresConsulta.size(), 6);
    EXPECT_EQ(t.f->ValoresConsulta.mid(0, 2), (QVariantList{QStringLiteral("01"), QStringLiteral("02")}));
    for (int i : {2, 4})
        EXPECT_EQ(t.f->ValoresConsulta[i].toDate(), QDate(1950, 1, 1));
    for (int i : {3, 5})
        EXPECT_EQ(t.f->ValoresConsulta[i].toDate(), QDate(2999, 1, 1));
    EXPECT_EQ(Linhas().filter(QStringLiteral("DISTRIBUIDORA UM")).size(), 2);
    // Two operations: one IN condition with a bound code each, in list order.
    Marca(t.f->ListOper, QStringLiteral("004"));
    Marca(t.f->ListOper, QStringLiteral("001"));
    QFile::remove(ArquivoListagem());
    t.Clica("BtImprimir");
    EXPECT_TRUE(t.f->TextoConsulta.contains(QStringLiteral("AND (NfEntrC.CODOPER IN (:POPER0, :POPER1))")))
        << t.f->TextoConsulta.toStdString();
    EXPECT_EQ(t.f->ValoresConsulta.mid(4, 2), (QVariantList{QStringLiteral("001"), QStringLiteral("004")}));
    // The filters were cleared after the print.
    for (int i = 0; i < t.f->ListOper->count(); ++i)
        EXPECT_EQ(t.f->ListOper->item(i)->checkState(), Qt::Unchecked);
    // "Notas Fiscais não finalizadas." keeps only FINALIZADO 'N'.
    QTest::mouseClick(t.f->CbNfNaoFinalizada, Qt::LeftButton, {}, QPoint(5, t.f->CbNfNaoFinalizada->height() / 2));
    QFile::remove(ArquivoListagem());
    t.Clica("BtImprimir");
    EXPECT_TRUE(t.f->TextoConsulta.contains(QStringLiteral("AND (NfEntrC.FINALIZADO = 'N')")));
    const QStringList l = Linhas();
    EXPECT_EQ(l.filter(QStringLiteral("DISTRIBUIDORA UM")).size(), 1) << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(LinhaCom(l, QStringLiteral("DISTRIBUIDORA UM")).contains(QStringLiteral("1002")));
}

TEST_F(FiltroNFEntC, FilialFinalMenorQueAInicial)
{
    Colunas();
    auto t = Abre();
    ASSERT_TRUE(t.f);
    // On the first field, with the second already filled: the first is emptied.
    t.f->CodEmpresa2->setFocus();
    t.Digita(QStringLiteral("01"));
    t.f->CodEmpresa1->setFocus();
    t.Preenche(QStringLiteral("02"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A 2ª Empresa ou filial não pode ser inferior a primeira!")});
    EXPECT_EQ(t.f->CodEmpresa1->text(), QString());
    EXPECT_EQ(t.f->CodEmpresa2->text(), QStringLiteral("01"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodEmpresa1"));
    // On the second field: the second is emptied.
    m_msgs.registros.clear();
    t.f->CodEmpresa2->clear();
    t.Preenche(QStringLiteral("02"));
    EXPECT_EQ(t.f->CodEmpresa1->text(), QStringLiteral("02"));
    t.f->CodEmpresa2->setFocus();
    t.Preenche(QStringLiteral("01"));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira!")});
    EXPECT_EQ(t.f->CodEmpresa2->text(), QString());
    EXPECT_EQ(t.f->CodEmpresa1->text(), QStringLiteral("02"));
}

TEST_F(FiltroNFEntC, SelecoesVazias)
{
    struct Caso {
        const char* nome;
        bool colunas;
        QString fornecedor;
        QString mensagem;
    };
    const Caso casos[] = {
        {"sem colunas no VARCOREL", false, QString(), QStringLiteral("Não existem campos definidos para esta consulta")},
        {"nenhuma nota", true, QStringLiteral("1"), QStringLiteral("Não existem valores para esta seleção.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from VARCOREL"));
        if (c.colunas)
            Colunas();
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000009', 'SEM NOTAS')"));
        auto t = Abre();
        ASSERT_TRUE(t.f);
        t.f->CodFornec->setFocus();
        t.Preenche(QStringLiteral("9"));
        t.f->NumeroNF->setFocus();
        t.Digita(QStringLiteral("1001"));
        t.Clica("BtImprimir");
        EXPECT_EQ(m_msgs.Textos(), QStringList{c.mensagem});
        EXPECT_TRUE(Listagem().isEmpty());
        // The filters are cleared.
        EXPECT_EQ(t.f->CodFornec->text(), QString());
        EXPECT_EQ(t.f->NumeroNF->text(), QString());
        FechaListagens();
        delete m_tela;
        m_tela = nullptr;
        Executa(QStringLiteral("delete from FORNECE where CODFORNEC = '000009'"));
    }
}

// The worked layout: Fornecedor (30), Nota (8), Total NF (10, totalled) and
// the first instalment (10) start at 0, 33, 44 and 54 on a page of 75.
TEST_F(FiltroNFEntC, SinteticoComColunasDoVarCorel)
{
    Colunas();
    auto t = Abre();
    ASSERT_TRUE(t.f);
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    // Title, the issue period on the right of line 2 and the entry period on line 3.
    EXPECT_TRUE(texto.contains(QStringLiteral("de NF de Entrada (Sint"))) << texto.toStdString();
    EXPECT_EQ(l.filter(QStringLiteral("01/01/1950 a 01/01/2999")).size(), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Data de Entrada 01/01/1950 a 01/01/2999"))) << texto.toStdString();
    const QString cabecalho = QStringLiteral("Fornecedor") + QString(23, QLatin1Char(' ')) + QStringLiteral("Nota") +
                              QString(7, QLatin1Char(' ')) + QStringLiteral("Total NF  1a Parc./Vencimento");
    EXPECT_TRUE(l.contains(cabecalho)) << texto.toStdString();
    const QString primeira = LinhaCom(l, QStringLiteral("1001"));
    EXPECT_EQ(primeira, QStringLiteral("DISTRIBUIDORA UM") + QString(17, QLatin1Char(' ')) + QStringLiteral("1001") +
                            QString(7, QLatin1Char(' ')) + QStringLiteral("  1.000,00") +
                            QStringLiteral("1.000,00   09/04/2024"))
        << texto.toStdString();
    // Branch 02's payable of the same supplier and code is not the second invoice's.
    const QString segunda = LinhaCom(l, QStringLiteral("1002"));
    EXPECT_EQ(segunda, QStringLiteral("DISTRIBUIDORA UM") + QString(17, QLatin1Char(' ')) + QStringLiteral("1002") +
                           QString(7, QLatin1Char(' ')) + QStringLiteral("    500,00"))
        << texto.toStdString();
    EXPECT_TRUE(l.contains(QString(75, QLatin1Char('-'))));
    EXPECT_TRUE(l.contains(QStringLiteral("Totalizacao.: ") + QString(30, QLatin1Char(' ')) +
                           QStringLiteral("  1.500,00")))
        << texto.toStdString();
}

// A carrier column: the invoice without a carrier prints it blank (the
// column exists, only the row is missing) and says nothing; the one with a
// carrier prints its name.
TEST_F(FiltroNFEntC, SinteticoComTransportadoraAusenteEmBranco)
{
    Colunas();
    Executa(QStringLiteral("insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, "
                           "TAMANHO, MASCARA, TOTALCOL) values (5, 'TRANSPT', 'NOME', 'FFILTRONFENTC', 'Transportadora', "
                           "99, 'S', 'N', 20, null, 'N')"));
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME) values ('0001', 'TRANSPORTES RAPIDOS')"));
    Executa(QStringLiteral("update NFENTRC set CODTRANSPT = '0001' where NUMERONF = '1001'"));
    auto t = Abre();
    ASSERT_TRUE(t.f);
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(LinhaCom(l, QStringLiteral("1001")).endsWith(QStringLiteral("TRANSPORTES RAPIDOS"))) << texto.toStdString();
    EXPECT_TRUE(LinhaCom(l, QStringLiteral("1002")).endsWith(QStringLiteral("500,00"))) << texto.toStdString();
}

// The analytic listing: an item's net total after its percentage and unit
// discounts, the invoice's totals block and the grand total under the
// quantity decimals; "&Total Item" sorts the items by their total.
TEST_F(FiltroNFEntC, AnaliticoComTotaisDaNota)
{
    Executa(QStringLiteral("update PARAFAT set DECIMAISQTDEENT = 3, DECIMAISVLRENT = 2"));
    Executa(QStringLiteral("update NFENTRC set TOTALIPI = 1.29, FRETENF = 5, DESCPERC = 0, DESCVLRNF = 1 where NUMERONF "
                           "= '1001'"));
    for (const auto& [codigo, descricao] : {std::pair{"000010", "OLEO MOTOR 1L"}, std::pair{"000020", "FILTRO AR"},
                                            std::pair{"000030", "ADITIVO"}})
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, PRECO, GRADE) values (:P1, :P2, 7.5, 0)"),
                {QString::fromLatin1(codigo), QString::fromLatin1(descricao)});
    const QString item = QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, "
                                        "QUANTIDADE, PRECONF, DESCVLR, DESCPERC, ALIQIPI) values ('01', :P1, "
                                        "'000001', :P2, '0000', :P3, :P4, :P5, :P6, 10)");
    Executa(item, {QStringLiteral("1001"), QStringLiteral("000010"), 3.0, 5.0, 0.20, 10.0});
    // Invoice 1002: the filter (30,00) was entered before the additive (20,00).
    Executa(item, {QStringLiteral("1002"), QStringLiteral("000020"), 3.0, 10.0, 0.0, 0.0});
    Executa(item, {QStringLiteral("1002"), QStringLiteral("000030"), 1.0, 20.0, 0.0, 0.0});
    auto t = Abre();
    ASSERT_TRUE(t.f);
    t.Escolhe("RgTipoRel1");
    t.Escolhe("rgOrdem7");
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    // The figure printed from that column (its mask's width).
    const auto em = [](const QString& linha, int coluna, const QString& valor) {
        return linha.mid(coluna, valor.size() + 1).trimmed() == valor.trimmed();
    };
    const QString oleo = LinhaCom(l, QStringLiteral("000010 OLEO MOTOR 1L"));
    // 15,00 - (0,50 + 0,20) x 3 = 12,90
    // (the rate's column runs into the 3-decimal quantity, so the line's
    // last figures move right, as on the printer)
    EXPECT_TRUE(oleo.endsWith(QStringLiteral(" 12,90"))) << texto.toStdString();
    EXPECT_TRUE(oleo.contains(QStringLiteral(" 3,000 "))) << texto.toStdString();
    // The first invoice's block (the first of each label).
    const auto linha = [&l](const QString& rotulo) {
        for (const QString& s : l)
            if (s.mid(100).startsWith(rotulo))
                return s;
        return QString();
    };
    EXPECT_TRUE(em(linha(QStringLiteral("TOTAL ITENS.:")), 116, QStringLiteral("      3,000"))) << texto.toStdString();
    EXPECT_TRUE(em(linha(QStringLiteral("TOTAL ITENS.:")), 142, QStringLiteral("     12,90")));
    EXPECT_TRUE(em(linha(QStringLiteral("TOTAL IPI.:")), 142, QStringLiteral("      1,29")));
    EXPECT_TRUE(em(linha(QStringLiteral("TOTAL FRETE.:")), 142, QStringLiteral("      5,00")));
    EXPECT_TRUE(em(linha(QStringLiteral("TOTAL DESCONTO.:")), 142, QStringLiteral("      1,00")));
    EXPECT_TRUE(em(linha(QStringLiteral("TOTAL NF.:")), 142, QStringLiteral("     18,19"))) << texto.toStdString();
    // The second invoice's items by their total; it has no "TOTAL NF.:".
    EXPECT_LT(l.indexOf(LinhaCom(l, QStringLiteral("000030 ADITIVO"))),
              l.indexOf(LinhaCom(l, QStringLiteral("000020 FILTRO AR"))))
        << texto.toStdString();
    EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^ {100}TOTAL NF\\.:"))).size(), 1) << texto.toStdString();
    // 18,19 + 50,00, the quantity under the quantity decimals.
    const QString geral = LinhaCom(l, QStringLiteral("TOTAL GERAL.:"));
    EXPECT_TRUE(em(geral, 116, QStringLiteral("      7,000"))) << texto.toStdString();
    EXPECT_TRUE(em(geral, 142, QStringLiteral("     68,19"))) << texto.toStdString();
}

// The price re-marking list: the entry cost from the invoice's ledger row,
// the price its margin suggests, each line's own quantity and the previous
// entry price (with the IPI when PARACAD asks for it).
TEST_F(FiltroNFEntC, RemarcacaoDePrecos)
{
    Executa(QStringLiteral("update PARACAD set DADOSESTATISTICOSIPINFENT = 'S'"));
    Executa(QStringLiteral("update PARAFAT set CUSTOPELAOC = 'N'"));
    const QString produto = QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, LUCRO, PRECO, ALIQIPI) values "
                                           "(:P1, :P2, :P3, 15, :P4)");
    Executa(produto, {QStringLiteral("000010"), QStringLiteral("OLEO MOTOR 1L"), 30.0, 10.0});
    Executa(produto, {QStringLiteral("000020"), QStringLiteral("FILTRO AR"), 0.0, 0.0});
    Executa(produto, {QStringLiteral("000030"), QStringLiteral("ADITIVO"), 30.0, 0.0});
    const QString item = QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, "
                                        "QUANTIDADE, PRECONF, DESCVLR) values ('01', :P1, '000001', :P2, :P3, :P4, "
                                        ":P5, :P6)");
    // Invoice 1001: the oil on two lines (2 and 5), the filter, the additive
    // without its ledger row; invoice 1002: the oil again.
    Executa(item, {QStringLiteral("1001"), QStringLiteral("000010"), QStringLiteral("0001"), 2.0, 8.5, 0.5});
    Executa(item, {QStringLiteral("1001"), QStringLiteral("000010"), QStringLiteral("0002"), 5.0, 8.5, 0.5});
    Executa(item, {QStringLiteral("1001"), QStringLiteral("000020"), QStringLiteral("0000"), 1.0, 10.0, 0.0});
    Executa(item, {QStringLiteral("1001"), QStringLiteral("000030"), QStringLiteral("0000"), 1.0, 4.0, 0.0});
    Executa(item, {QStringLiteral("1002"), QStringLiteral("000010"), QStringLiteral("0000"), 1.0, 9.0, 0.0});
    const QString razao = QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                         "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values ('01', 'F', "
                                         "'000001', :P1, :P2, :P3, '2024-03-10', '01', 1, 10)");
    Executa(razao, {QStringLiteral("1001"), QStringLiteral("000010"), QStringLiteral("0001")});
    Executa(razao, {QStringLiteral("1001"), QStringLiteral("000020"), QStringLiteral("0000")});
    Executa(razao, {QStringLiteral("1002"), QStringLiteral("000010"), QStringLiteral("0000")});
    auto t = Abre();
    ASSERT_TRUE(t.f);
    t.Escolhe("RgTipoRel3");
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    // The numbers of a product line, in order: quantity, cost, margin,
    // suggested, current price, previous entry price.
    const auto numeros = [](const QString& linha) {
        QStringList r;
        for (QString p : linha.mid(40).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (p.contains(QLatin1Char(',')))
                r << p.remove(QLatin1Char('%'));
        return r;
    };
    QList<QStringList> oleo;
    for (const QString& s : l)
        if (s.startsWith(QStringLiteral("000010  OLEO MOTOR 1L")))
            oleo << numeros(s);
    ASSERT_EQ(oleo.size(), 3) << texto.toStdString();
    // Invoice 1001: each line its own quantity; cost 10,00 + 30 % = 13,00;
    // the first entry of the product has no previous price.
    EXPECT_EQ(QList<QStringList>({oleo[0], oleo[1]}),
              (QList<QStringList>{{"2,00", "10,00", "30,00", "13,00", "15,00", "0,00"},
                                  {"5,00", "10,00", "30,00", "13,00", "15,00", "0,00"}}))
        << texto.toStdString();
    // Invoice 1002: the previous price is 8,50 - 0,50 with the 10 % IPI.
    EXPECT_EQ(oleo[2], (QStringList{"1,00", "10,00", "30,00", "13,00", "15,00", "8,80"})) << texto.toStdString();
    EXPECT_EQ(numeros(LinhaCom(l, QStringLiteral("000020  FILTRO AR"))),
              (QStringList{"1,00", "10,00", "0,00", "10,00", "15,00", "0,00"}));
    // Without its ledger row: cost and suggestion 0,00.
    EXPECT_EQ(numeros(LinhaCom(l, QStringLiteral("000030  ADITIVO"))),
              (QStringList{"1,00", "0,00", "30,00", "0,00", "15,00", "0,00"}));
    EXPECT_TRUE(texto.contains(QStringLiteral("Forcecedor:  000001  DISTRIBUIDORA UM"))) << texto.toStdString();
}

// The invoice mirror: the term and the days of the typed instalments, the
// stock cost of each item from its ledger entry (under the product it is
// written off to) and the stock total as cost times quantity.
TEST_F(FiltroNFEntC, EspelhoDaNota)
{
    Executa(QStringLiteral("update PARANF set GERARPAGARDTENTRADA = 'N'"));
    Executa(QStringLiteral("update NFENTRC set VENCPARC01 = '2024-03-20', VENCPARC02 = '2024-04-19', VENCPARC03 = "
                           "'2024-05-19' where NUMERONF = '1001'"));
    const QString produto = QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODPRODBAIXA, GRADE) values (:P1, "
                                           ":P2, :P3, 0)");
    Executa(produto, {QStringLiteral("000010"), QStringLiteral("OLEO MOTOR 1L"), QVariant()});
    Executa(produto, {QStringLiteral("000040"), QStringLiteral("OLEO GRANEL"), QStringLiteral("000050")});
    Executa(produto, {QStringLiteral("000050"), QStringLiteral("OLEO BASE"), QVariant()});
    const QString item = QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, "
                                        "QUANTIDADE, PRECONF, DESCVLR) values ('01', '1001', '000001', :P1, :P2, :P3, "
                                        "6, 0)");
    Executa(item, {QStringLiteral("000010"), QStringLiteral("0000"), 2.0});
    Executa(item, {QStringLiteral("000040"), QStringLiteral("0001"), 3.0});
    const QString razao = QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                         "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values ('01', 'F', "
                                         "'000001', '1001', :P1, :P2, '2024-03-10', '01', 1, :P3)");
    Executa(razao, {QStringLiteral("000010"), QStringLiteral("0000"), 4.0});
    Executa(razao, {QStringLiteral("000050"), QStringLiteral("0000"), 5.0});
    Executa(razao, {QStringLiteral("000040"), QStringLiteral("0001"), 99.0});
    auto t = Abre();
    ASSERT_TRUE(t.f);
    t.Escolhe("RgTipoRel2");
    t.f->NumeroNF->setFocus();
    t.Digita(QStringLiteral("1001"));
    t.Clica("BtImprimir");
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    const QStringList l = Linhas();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(l.contains(QStringLiteral("Prazo.....: 001 30 DIAS"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Prazo.....: Parcelas Manuais: 10/40/70 dias."))) << texto.toStdString();
    EXPECT_TRUE(LinhaCom(l, QStringLiteral("   000010 OLEO MOTOR 1L")).endsWith(QStringLiteral(" 4,00")))
        << texto.toStdString();
    EXPECT_TRUE(LinhaCom(l, QStringLiteral("   000040 OLEO GRANEL")).endsWith(QStringLiteral(" 5,00")))
        << texto.toStdString();
    // 2 x 4,00 + 3 x 5,00
    EXPECT_TRUE(LinhaCom(l, QStringLiteral("TOTAIS ....")).endsWith(QStringLiteral(" 23,00"))) << texto.toStdString();
}
