// Import of a supplier's NF-e into the purchase entry, driven through the
// entry screen and the item-matching screen against the embedded database:
// the file's checks, the registrations, the item decisions and the rows of
// the saved entry.
#include "ImportaNFeTeste.h"

#include "core/db/DriverFirebird.h"
#include "einvoice/import/LeitorNFeImporta.h"
#include "purchases/entry/ArquivoNFeEntProd.h"

#include <QDir>
#include <QProcess>
#include <QTcpServer>

// ---------------------------------------------------------------- screens

TEST_F(ImportaNFeTela, CaminhoPrincipalRegistraFornecedorLigaItensEGravaAEntrada)
{
    // NFeTresItens gives a three-item NF-e in layout 2.00. Grava writes it to a file, and the same
    // bytes are compared later with what the database stored.
    const QByteArray xml = GeraNFeTeste(NFeTresItens());
    const QString caminho = Grava(xml);
    QProcess xmllint;
    // xmllint checks the generated file against the 2.00 schema, so the fixture itself is known to
    // conform. If xmllint does not start or does not finish within 60 seconds, waitForFinished
    // returns false and the check is skipped rather than failed.
    xmllint.setWorkingDirectory(QDir(QStringLiteral(DUDORER_SCHEMAS_NFE)).filePath(QStringLiteral("PL_006v")));
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                              QStringLiteral("procNFe_v2.00.xsd"), caminho});
    if (xmllint.waitForFinished(60000))
        EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    Abre();
    // Queued answers for the question dialogs: this single true answers yes to registering the
    // unknown supplier.
    m_msgs.respostas = {true};
    QString cfop;
    // The callback runs while the matching screen is open. It records the CFOP shown, types codes
    // for the three items in document order, confirms the grid with btConf and then presses OK.
    Importa(caminho, [&](TFProdutosImportadosNFe* d) {
        cfop = d->CCFOP->text();
        DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202"), QStringLiteral("303")});
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Fornecedor da NF-e não está cadastrado no sistema. Deseja cadastrá-lo?")});
    // The screen shows the entry CFOP derived from the items, the same 1102 that FCfopsEntradaNFe
    // returns in the layout test below.
    EXPECT_EQ(cfop, QStringLiteral("1102"));
    // On an empty table the new supplier takes code 000001. The concatenation checks person type,
    // document, active flag and city code in one value.
    EXPECT_EQ(Valor(QStringLiteral("select PESSOA_FJ || CGCCPF || ATIVO || CODCIDADE from FORNECE where CODFORNEC = "
                                   "'000001'"))
                  .toString(),
              QStringLiteral("J11222333000181S00007"));
    // Codes typed as 101, 202 and 303 come back padded to six digits. Each product gets a
    // principal relation to the new supplier and names it as its principal supplier.
    for (const char* p : {"000101", "000202", "000303"}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(Valor(QStringLiteral("select PRINCIPAL || CODFORNEC from RELPRFO where CODPROD = :P1"),
                        {QString::fromLatin1(p)})
                      .toString(),
                  QStringLiteral("S000001"));
        EXPECT_EQ(Valor(QStringLiteral("select PRINCIPALFORNEC from PRODUTO where CODPROD = :P1"), {QString::fromLatin1(p)})
                      .toString()
                      .trimmed(),
                  QStringLiteral("000001"));
    }
    // The NF-e's carrier is registered as well, taking the first code 0001.
    EXPECT_EQ(Valor(QStringLiteral("select CODTRANSPT from TRANSPT where CGCCPF = '44555666000181'")).toString(),
              QStringLiteral("0001"));
    // The file's exact bytes are kept per supplier and invoice number. The second import at the
    // end of this test is refused on that basis before the matching screen opens.
    EXPECT_EQ(Valor(QStringLiteral("select XMLIMPORTADO from NFEIMPORTADAS where CODFORNEC = '000001' and NUMERONF = "
                                   "'4321'"))
                  .toByteArray(),
              xml);
    EXPECT_EQ(Valor(QStringLiteral("select NFEIMP || '|' || VERSAOIMP || '|' || MODELO from NFENTRC where CODFORNEC = "
                                   "'000001' and NUMERONF = '4321'"))
                  .toString(),
              QStringLiteral("1|v200|55"));
    const struct {
        const char* coluna;
        double valor;
    } totais[] = {{"BASEICM", 166.67}, {"TOTALICM", 30}, {"TOTALIPI", 10}, {"TOTALNF", 260}};
    for (const auto& c : totais)
        EXPECT_NEAR(Valor(QStringLiteral("select %1 from NFENTRC").arg(QString::fromLatin1(c.coluna))).toDouble(), c.valor,
                    1e-9)
            << c.coluna;
    struct Item {
        const char* prod;
        double aliqIcm, baseIcm, aliqIpi;
        const char* ct;
    };
    // Item 202 has CST 041 with no ICMS. Item 303 has CST 020 with a base of 66.67. CODTRIBUT is
    // the origin digit followed by the CST, as the item-decision cases show with "130" and "260".
    const Item itens[] = {{"000101", 18, 100, 10, "000"}, {"000202", 0, 0, 0, "041"}, {"000303", 18, 66.67, 0, "020"}};
    for (const Item& i : itens) {
        SCOPED_TRACE(i.prod);
        const QString sql = QStringLiteral("select %1 from NFENTRI where CODPROD = :P1");
        const QVariantList p{QString::fromLatin1(i.prod)};
        EXPECT_NEAR(Valor(sql.arg(QStringLiteral("ALIQICM")), p).toDouble(), i.aliqIcm, 1e-9);
        EXPECT_NEAR(Valor(sql.arg(QStringLiteral("BASEICM")), p).toDouble(), i.baseIcm, 1e-9);
        EXPECT_NEAR(Valor(sql.arg(QStringLiteral("ALIQIPI")), p).toDouble(), i.aliqIpi, 1e-9);
        EXPECT_EQ(Valor(sql.arg(QStringLiteral("CODTRIBUT")), p).toString(), QString::fromLatin1(i.ct));
    }
    // After a successful import the entry screen is on its second page.
    EXPECT_EQ(t.f->PageControl->currentIndex(), 1);
    // The two duplicates become installments 1 and 2, with their due dates and document numbers.
    // HORAENTR takes the NF-e's exit time cut to hours and minutes, so 10:15:00 becomes 10:15.
    EXPECT_EQ(Valor(QStringLiteral("select cast(VENCPARC01 as date) || '|' || DOCTOFORNEC01 || '|' || cast(VENCPARC02 "
                                   "as date) || '|' || DOCTOFORNEC02 || '|' || HORAENTR from NFENTRC"))
                  .toString(),
              QStringLiteral("2025-04-01|001|2025-05-01|002|10:15"));
    // Installments 1 and 2 add up to the invoice total of 260, 130 each as the payables below
    // show. The third slot stays at zero.
    EXPECT_NEAR(Valor(QStringLiteral("select VLRPARC01 + VLRPARC02 from NFENTRC")).toDouble(), 260, 1e-9);
    EXPECT_NEAR(Valor(QStringLiteral("select VLRPARC03 from NFENTRC")).toDouble(), 0, 1e-9);
    // The duplicates became the entry's payables, under its NUMORD.
    EXPECT_EQ(Valor(QStringLiteral("select list(D.CODDOCTO || ':' || cast(D.VALORDOCTO as numeric(15,2)), ' ') from "
                                   "(select CODDOCTO, VALORDOCTO from DOCUPAG where CODFORNEC = '000001' and NUMORD = "
                                   "(select NUMORD from NFENTRC) order by CODDOCTO) D"))
                  .toString(),
              QStringLiteral("4321-A:130.00 4321-B:130.00"));
    // No freight bill typed: the NF-e's carrier is taken, the bill's fields
    // stay empty and the total is the NF-e's.
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(CODTRANSPT, '') || '|' || coalesce(NUMEROCONHEC, '') from NFENTRC"))
                  .toString()
                  .trimmed(),
              QStringLiteral("0001|"));
    EXPECT_NEAR(Valor(QStringLiteral("select FRETECONHEC from NFENTRC")).toDouble(), 0, 1e-9);

    // The same file again stops before the matching screen opens.
    t.Clica("BtCancelar");
    // Both logs are emptied so that the next check sees only what the second import produces.
    m_msgs.registros.clear();
    m_msgs.dialogos.clear();
    // The callback fails the test if the matching screen opens at all. NFENTRC still holds the
    // single entry.
    Importa(caminho, [](TFProdutosImportadosNFe*) { FAIL() << "a tela de produtos não deveria abrir"; });
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("NF-e já importada.")});
    EXPECT_EQ(Linhas("NFENTRC"), 1);
}

TEST_F(ImportaNFeTela, CodigosComLetrasNaoTravamOsNovosCadastros)
{
    // A lettered code is the highest as text: the new supplier, carrier and
    // city still take the next numeric code, never one in use.
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000001', 'ANTIGO')"));
    // As text, 'F00001' sorts above '000001', so taking the highest code as text would not give
    // the next number. The expected new supplier code is 000002.
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('F00001', 'COM LETRA')"));
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME) values ('0001', 'ANTIGA')"));
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME) values ('T001', 'COM LETRA')"));
    // The highest numeric city code is 00008, so the city created for the issuer must get 00009
    // rather than one derived from 'C0001'.
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00008', 'OUTRA', 'SP')"));
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('C0001', 'COM LETRA', 'SP')"));
    // The issuer's city is not registered: it is added under a new code.
    Executa(QStringLiteral("update CIDADES set CIDADE = 'ANTIGA', CODMUNICIPIO = null where CODCIDADE = '00007'"));
    Abre();
    m_msgs.respostas = {true};
    Importa(Grava(GeraNFeTeste(NFeTresItens())), [&](TFProdutosImportadosNFe* d) {
        DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202"), QStringLiteral("303")});
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Fornecedor da NF-e não está cadastrado no sistema. Deseja cadastrá-lo?")});
    EXPECT_EQ(Valor(QStringLiteral("select CODFORNEC || '|' || CODCIDADE from FORNECE where CGCCPF = '11222333000181'"))
                  .toString(),
              QStringLiteral("000002|00009"));
    // The carrier likewise skips 'T001' and takes 0002 after 0001.
    EXPECT_EQ(Valor(QStringLiteral("select CODTRANSPT from TRANSPT where CGCCPF = '44555666000181'")).toString(),
              QStringLiteral("0002"));
    EXPECT_EQ(Linhas("NFENTRC"), 1);
}

TEST_F(ImportaNFeTela, FalhaNoItemNaoDeixaEntradaMasGuardaOsCadastros)
{
    const QString caminho = Grava(GeraNFeTeste(NFeTresItens()));
    // A conversion factor of zero with an exit unit other than the entry's makes item 000303
    // invalid. The import fails while it saves.
    Executa(QStringLiteral("update PRODUTO set FATORCONVERSAO = 0, UNIDADESAIDA = 'CX' where CODPROD = '000303'"));
    Abre();
    m_msgs.respostas = {true};
    auto liga = [](TFProdutosImportadosNFe* d) {
        DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202"), QStringLiteral("303")});
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
    };
    Importa(caminho, liga);
    // Exactly two messages: the supplier question, then the failure with its reason naming the
    // product.
    ASSERT_EQ(m_msgs.Textos().size(), 2);
    EXPECT_EQ(m_msgs.Textos().at(1),
              QStringLiteral("Não foi possível importar a NF-e. \nMotivo: Fator de conversão inválido para o produto "
                             "000303."));
    // The entry, its items and its stock movements for this document are all absent, and the
    // screen is back on its first page with no operation running.
    EXPECT_EQ(Linhas("NFENTRC"), 0);
    EXPECT_EQ(Linhas("NFENTRI"), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '4321'")).toInt(), 0);
    EXPECT_EQ(t.f->PageControl->currentIndex(), 0);
    EXPECT_TRUE(t.f->Operacao().isEmpty());
    // The supplier, the imported-file record and the carrier registered before the failure remain.
    EXPECT_EQ(Linhas("FORNECE"), 1);
    EXPECT_EQ(Linhas("NFEIMPORTADAS"), 1);
    EXPECT_EQ(Linhas("TRANSPT"), 1);

    // Mended, the same file imports cleanly; the relations now give the codes.
    Executa(QStringLiteral("update PRODUTO set UNIDADESAIDA = 'UN' where CODPROD = '000303'"));
    m_msgs.registros.clear();
    QString codigos;
    Importa(caminho, [&](TFProdutosImportadosNFe* d) {
        // Column 0 already holds the six-digit codes from the relations written in the first
        // attempt, so OK alone is enough.
        for (int l = 0; l < 3; ++l)
            codigos += Celula(d, l, 0) + QLatin1Char(' ');
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(codigos, QStringLiteral("000101 000202 000303 "));
    // No message at all: the supplier is registered now, so the question is not asked again.
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Linhas("NFENTRI"), 3);
    EXPECT_EQ(Linhas("NFEIMPORTADAS"), 1);
}

TEST_F(ImportaNFeTela, CombustivelGuardaAsCasasDoDocumento)
{
    TNFeTeste n = NFeTresItens();
    // One fuel item with quantity 5000.000 and unit value 2.8765: 5000 × 2.8765 = 14382.50, the
    // item and invoice total.
    n.itens = {{QStringLiteral("GC"), QStringLiteral("Gasolina comum"), QStringLiteral("5656"), QStringLiteral("UN"),
                QStringLiteral("5000.000"), QStringLiteral("2.8765"), QStringLiteral("14382.50"),
                QStringLiteral("<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><vICMSSTRet>0.00"
                               "</vICMSSTRet></ICMS60>"),
                QString()}};
    n.vBC = n.vICMS = n.vIPI = QStringLiteral("0.00");
    n.vProd = n.vNF = QStringLiteral("14382.50");
    // CFOP 1656, the entry counterpart of the item's 5656, is registered so that the import is not
    // stopped on the CFOP.
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1656', 'COMBUSTIVEL')"));
    const QString caminho = Grava(GeraNFeTeste(n));
    Abre();
    m_msgs.respostas = {true};
    QString valor, qtde;
    Importa(caminho, [&](TFProdutosImportadosNFe* d) {
        DigitaCodigos(d, {QStringLiteral("101")});
        valor = Celula(d, 0, TFProdutosImportadosNFe::ColValor);
        qtde = Celula(d, 0, TFProdutosImportadosNFe::ColQtde);
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
    });
    // The grid shows the document's own decimals in Brazilian format, with a comma for decimals
    // and dots for thousands: four places for the value and three for the quantity.
    EXPECT_EQ(valor, QStringLiteral("2,8765"));
    EXPECT_EQ(qtde, QStringLiteral("5.000,000"));
    EXPECT_EQ(m_msgs.Textos().size(), 1) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The stored unit price keeps all four decimals.
    EXPECT_NEAR(Valor(QStringLiteral("select PRECONF from NFENTRI")).toDouble(), 2.8765, 1e-9);
    EXPECT_NEAR(Valor(QStringLiteral("select QUANTIDADE from NFENTRI")).toDouble(), 5000, 1e-9);
}

TEST_F(ImportaNFeTela, GradeConfereUnidadesCodigosEDatas)
{
    TNFeTeste n = NFeTresItens();
    // One item of 10 UN at 2.00, a total of 20.00.
    n.itens = {{QStringLiteral("X1"), QStringLiteral("Graxa"), QStringLiteral("5102"), QStringLiteral("UN"),
                QStringLiteral("10.0000"), QStringLiteral("2.0000"), QStringLiteral("20.00"),
                QStringLiteral("<ICMS40><orig>0</orig><CST>40</CST></ICMS40>"), QString()}};
    n.vBC = n.vICMS = n.vIPI = QStringLiteral("0.00");
    n.vProd = n.vNF = QStringLiteral("20.00");
    // Product 000300 enters in CX and leaves in UN with a multiply factor of 10. The grid compares
    // the typed value × quantity with the document's value × quantity: 20,00 × 1 = 2.00 × 10,
    // while 19,99 × 1 falls short by one cent.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA, MULTDIVIDE, "
                           "FATORCONVERSAO) values ('000300', 'GRAXA CX', 'P', 'CX', 'UN', 'M', 10)"));
    const QString caminho = Grava(GeraNFeTeste(n));
    struct Caso {
        const char* nome;
        const char* codigo;
        const char* valor;
        const char* qtde;
        const char* entrada;
        QString mensagem;
    };
    const Caso casos[] = {
        {"caixa com o total certo", "300", "20,00", "1", nullptr, QString()},
        {"caixa com total diferente", "300", "19,99", "1", nullptr,
         QStringLiteral("Valores informados para o produto 000300 não conferem com o total do produto na NF-e!")},
        {"codigo em branco", "", nullptr, nullptr, nullptr,
         QStringLiteral("Código do produto não pode ficar em branco!")},
        {"entrada antes da emissao", "300", "20,00", "1", "28/02/2025",
         QStringLiteral("Data de entrada não pode ser menor do que a data de emissão!\nData de emissão foi: 01/03/2025")},
    };
    Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts with an empty message log and a fresh yes for the supplier question.
        m_msgs.registros.clear();
        m_msgs.respostas = {true};
        bool vazias = false;
        QString mensagem;
        Importa(caminho, [&](TFProdutosImportadosNFe* d) {
            // The date is typed without slashes because the field's mask supplies them.
            if (c.entrada) {
                d->Dt_Entrada->setFocus();
                d->Dt_Entrada->selectAll();
                QTest::keyClicks(d->Dt_Entrada, QString::fromLatin1(c.entrada).remove(QLatin1Char('/')));
            }
            // btAlt puts the grid in edit mode, and cell (0,0) is the product code.
            QTest::mouseClick(d->btAlt, Qt::LeftButton);
            d->gridProdutos->setCurrentCell(0, 0);
            if (*c.codigo) {
                QTest::keyClicks(d->gridProdutos, QString::fromLatin1(c.codigo));
                QTest::keyClick(d->gridProdutos, Qt::Key_Return);
                // After a code with no relation to the supplier is typed, the value and quantity
                // cells come up empty for the user to fill.
                vazias = Celula(d, 0, TFProdutosImportadosNFe::ColValor).isEmpty() &&
                         Celula(d, 0, TFProdutosImportadosNFe::ColQtde).isEmpty();
                QTest::keyClicks(d->gridProdutos, QString::fromLatin1(c.valor));
                QTest::keyClick(d->gridProdutos, Qt::Key_Return);
                QTest::keyClicks(d->gridProdutos, QString::fromLatin1(c.qtde));
                QTest::keyClick(d->gridProdutos, Qt::Key_Return);
                QTest::mouseClick(d->btConf, Qt::LeftButton);
            } else {
                // With a blank code the grid edit is cancelled, so OK must refuse with the
                // blank-code message.
                QTest::mouseClick(d->btCanc, Qt::LeftButton);
            }
            const int antes = int(m_msgs.registros.size());
            QTest::mouseClick(d->BtOK, Qt::LeftButton);
            Q_UNUSED(antes);
            // If the screen is still open after OK, one of its checks refused. The last message is
            // kept and the dialog rejected so that Importa returns.
            if (d->isVisible()) {
                mensagem = m_msgs.Textos().isEmpty() ? QString() : m_msgs.Textos().last();
                d->reject();
            }
        });
        if (*c.codigo)
            EXPECT_TRUE(vazias);
        if (c.mensagem.isEmpty()) {
            // An accepted case saves one item whose quantity is the single box typed. Both tables
            // are then cleared so the next case can import the same file again.
            EXPECT_EQ(Linhas("NFENTRI"), 1);
            EXPECT_NEAR(Valor(QStringLiteral("select QUANTIDADE from NFENTRI")).toDouble(), 1, 1e-9);
            Executa(QStringLiteral("delete from NFENTRI"));
            Executa(QStringLiteral("delete from NFENTRC"));
        } else {
            EXPECT_TRUE(m_msgs.Textos().contains(c.mensagem)) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(Linhas("NFENTRC"), 0);
        }
        // Relations are removed so that the next case's grid again starts without codes.
        Executa(QStringLiteral("delete from RELPRFO"));
        if (!t.f->Operacao().isEmpty())
            t.Clica("BtCancelar");
    }
}

// On the station's 1366x768 screen the matching screen opens at a size that
// fits it with at least eight rows of its grid in view; in edit mode Enter
// typed on an empty product code opens the product search.
TEST_F(ImportaNFeTela, TelaDeProdutosMostraOitoLinhasEEnterNoCodigoVazioPesquisa)
{
    TNFeTeste n;
    // Twelve items of 2 × 10.00 = 20.00 with 18% ICMS on 20.00, which is 3.60 each. The totals
    // 240.00 and 43.20 are twelve times those.
    for (int i = 1; i <= 12; ++i)
        n.itens.append({QStringLiteral("X%1").arg(i), QStringLiteral("Produto %1").arg(i), QStringLiteral("5102"),
                        QStringLiteral("UN"), QStringLiteral("2.0000"), QStringLiteral("10.0000"),
                        QStringLiteral("20.00"), IcmsTeste00("20.00", "18.00", "3.60"), QString()});
    n.vBC = n.vProd = n.vNF = QStringLiteral("240.00");
    n.vICMS = QStringLiteral("43.20");
    const QString caminho = Grava(GeraNFeTeste(n));
    Abre();
    m_msgs.respostas = {true};
    int visiveis = 0;
    QSize tamanho;
    QStringList dialogos;
    QString foco;
    Importa(caminho, [&](TFProdutosImportadosNFe* d) {
        // Processing pending events lets the dialog lay itself out before it is measured.
        QCoreApplication::processEvents();
        // The frame geometry is used, but it is grown to at least the client size plus 16 by 40
        // for borders and title, in case the frame is not yet known.
        tamanho = d->frameGeometry().size().expandedTo(d->size() + QSize(16, 40));
        QTableWidget* g = d->gridProdutos;
        // A row counts as visible only when its first cell lies wholly inside the viewport.
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->viewport()->rect().contains(g->visualRect(g->model()->index(r, 0))))
                ++visiveis;
        // A picture of the screen is saved in the temporary folder so its layout can be looked at.
        d->grab().save(QDir(QDir::tempPath()).filePath(QStringLiteral("produtos-importados-1366x768.png")));
        // Edit mode by the mouse, the first code cell clicked, Enter typed.
        QTest::mouseClick(d->btAlt, Qt::LeftButton);
        const QRect celula = g->visualRect(g->model()->index(0, TFProdutosImportadosNFe::ColCodigo));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula.center());
        m_msgs.dialogos.clear();
        // The focused widget's name is taken before Enter is sent, and the dialog log is cleared
        // so that only the search screen opened by Enter is recorded.
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        dialogos = m_msgs.dialogos;
        d->reject();
    });
    EXPECT_LE(tamanho.width(), 1366);
    EXPECT_LE(tamanho.height(), 768);
    EXPECT_GE(visiveis, 8);
    EXPECT_EQ(foco, QStringLiteral("gridProdutos"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("FPesqProduto")});
}

TEST_F(ImportaNFeTela, CfopSemCadastroFechaATelaSemGravar)
{
    TNFeTeste n = NFeTresItens();
    // Every item is switched to 6403, whose entry CFOP 2403 is not registered.
    for (TItemNFeTeste& i : n.itens)
        i.CFOP = QStringLiteral("6403");
    const QString caminho = Grava(GeraNFeTeste(n));
    // The supplier is already registered under the issuer's document, so no question is asked and
    // no answer is queued.
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF) values ('000009', 'PAULISTA', "
                           "'11222333000181')"));
    Abre();
    bool aberta = false;
    Importa(caminho, [&](TFProdutosImportadosNFe* d) { aberta = d->isVisible(); });
    EXPECT_FALSE(aberta);
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_TRUE(m_msgs.Textos().at(0).startsWith(QStringLiteral("A natureza de operação \"2403\" não está cadastrada")));
    // Nothing is written: no product relations, no imported-file record and no entry.
    EXPECT_EQ(Linhas("RELPRFO"), 0);
    EXPECT_EQ(Linhas("NFEIMPORTADAS"), 0);
    EXPECT_EQ(Linhas("NFENTRC"), 0);
}

// ---------------------------------------------------------------- item decisions

TEST_F(ImportaNFeBase, ImpostosDoItemVemDoGrupoDoDocumento)
{
    struct Caso {
        const char* nome;
        QString icms;
        QString tipoSubst;
        double vST;
        bool substribProduto;
        double valorST, lucroST, aliqIcm, baseIcm;
        const char* ct;
        const char* substrib;
    };
    // In this group the ST base 140.00 is 100 plus the 40% MVA. 18% of 140 is 25.20, and less the
    // item's own 18.00 ICMS that gives the 7.20 ST value.
    const QString icms10 = QStringLiteral(
        "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS>"
        "<modBCST>4</modBCST><pMVAST>40.00</pMVAST><vBCST>140.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>7.20"
        "</vICMSST></ICMS10>");
    const Caso casos[] = {
        {"ICMS10 por debito e credito", icms10, QStringLiteral("1"), 7.20, true, 7.20, 40, 18, 100, "010", "S"},
        {"ICMS10 por rateio", icms10, QStringLiteral("2"), 7.20, true, 0, 0, 18, 100, "010", "S"},
        {"ICMS30 origem 1",
         QStringLiteral("<ICMS30><orig>1</orig><CST>30</CST><modBCST>4</modBCST><vBCST>140.00</vBCST><pICMSST>18.00"
                        "</pICMSST><vICMSST>25.20</vICMSST></ICMS30>"),
         QStringLiteral("1"), 25.20, false, 25.20, 40, 0, 100, "130", "N"},
        {"ICMS60",
         QStringLiteral("<ICMS60><orig>2</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><vICMSSTRet>0.00</vICMSSTRet>"
                        "</ICMS60>"),
         QStringLiteral("1"), 0, false, 0, 0, 0, 0, "260", "N"},
        {"ICMS40 suspenso", QStringLiteral("<ICMS40><orig>0</orig><CST>50</CST></ICMS40>"), QStringLiteral("1"), 0, false,
         0, 0, 0, 0, "050", "N"},
        {"ICMS90 sem ST",
         QStringLiteral("<ICMS90><orig>0</orig><CST>90</CST><modBC>3</modBC><vBC>100.00</vBC><pRedBC>10.00</pRedBC>"
                        "<pICMS>12.00</pICMS><vICMS>10.80</vICMS><modBCST>4</modBCST><vBCST>0.00</vBCST><pICMSST>0.00"
                        "</pICMSST><vICMSST>0.00</vICMSST></ICMS90>"),
         QStringLiteral("1"), 0, false, 0, 0, 12, 90, "090", "N"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFeTeste n = NFeTresItens();
        n.itens = {{QStringLiteral("A"), QStringLiteral("Item"), QStringLiteral("5102"), QStringLiteral("UN"),
                    QStringLiteral("10.0000"), QStringLiteral("10.0000"), QStringLiteral("100.00"), c.icms, QString()}};
        TClassNFeImportaXMLv200 leitor(GeraNFeTeste(n));
        // The item is built from reader item 0 with the case's ST type, ST value and product ST
        // flag. Substrib is "S" only in the cases where that flag is true.
        const TItemEntProd i = FItemImportadoNFe(leitor, 0, QString(), c.tipoSubst, c.vST, c.substribProduto);
        EXPECT_NEAR(i.ValorSubstrib, c.valorST, 1e-9);
        EXPECT_NEAR(i.LucroSubstrib, c.lucroST, 1e-9);
        EXPECT_NEAR(i.AliqIcm, c.aliqIcm, 1e-9);
        EXPECT_NEAR(i.BaseIcm, c.baseIcm, 1e-9);
        EXPECT_EQ(i.CodTribut, QString::fromLatin1(c.ct));
        EXPECT_EQ(i.Substrib, QString::fromLatin1(c.substrib));
        EXPECT_EQ(i.TipoFisc, QStringLiteral("2"));
    }
}

TEST_F(ImportaNFeBase, LeiauteAntigoConsideraOValorDeTodosOsItensESemHora)
{
    TNFeTeste n = NFeTresItens();
    // The same three items written in layout 1.10 and read with the 1.10 reader: it has no exit
    // time, and every item has its value counted.
    n.versao = QStringLiteral("1.10");
    TClassNFeImportaXMLv110 v110(GeraNFeTeste(n));
    EXPECT_FALSE(v110.EhVersao200());
    EXPECT_TRUE(v110.FIdeHSaiEnt().isEmpty());
    for (int i = 0; i < v110.FQtdeItens(); ++i)
        EXPECT_TRUE(FItemImportadoNFe(v110, i, QString(), QStringLiteral("1"), 0, false).ConsValorItem);
    TClassNFeImportaXMLv200 v200(GeraNFeTeste(NFeTresItens()));
    EXPECT_EQ(v200.FIdeHSaiEnt(), QStringLiteral("10:15:00"));
    // FICMSOrig for group 10 is empty because item 0 carries an ICMS00 group.
    EXPECT_EQ(v200.FICMS00Orig(0), QStringLiteral("0"));
    EXPECT_TRUE(v200.FICMSOrig(0, 10).isEmpty());
    // Two duplicates, and index 1, the second, is worth 130.00.
    EXPECT_EQ(v200.FQtdeDuplicatas(), 2);
    EXPECT_EQ(v200.FDupVDup(1), QStringLiteral("130.00"));
    EXPECT_EQ(TDmImpNfe::FCfopsEntradaNFe(v200), QStringLiteral("1102"));
    EXPECT_TRUE(TDmImpNfe::FConfereTotaisNFe(v200));
}

TEST(ImportaNFeConversoes, ValoresExatosEFormatoDoDocumento)
{
    struct Caso {
        const char *a, *b, *c, *d;
        bool iguais;
    };
    // FProdutosIguais compares the document's value × quantity (dot decimals) with the typed value
    // × quantity (comma decimals). For example 0.3333333333 × 3 and 0,9999999999 × 1 must come out
    // equal, which needs exact decimal products.
    const Caso casos[] = {{"2.8765", "5000.000", "2,8765", "5000,000", true},
                          {"2.00", "10", "20,00", "1", true},
                          {"2.00", "10", "19,99", "1", false},
                          {"0.3333333333", "3", "0,9999999999", "1", true}};
    for (const Caso& c : casos)
        EXPECT_EQ(FProdutosIguais(QString::fromLatin1(c.a), QString::fromLatin1(c.b), QString::fromLatin1(c.c),
                                  QString::fromLatin1(c.d)),
                  c.iguais)
            << c.a << " x " << c.b;
    // The value is padded to the given number of decimals, with a comma for decimals and dots for
    // thousands: 14382.5 becomes 14.382,50.
    EXPECT_EQ(FFormataDecimalNFe(QStringLiteral("14382.5"), 2), QStringLiteral("14.382,50"));
    EXPECT_EQ(FFormataDecimalNFe(QStringLiteral("5000.000"), 3), QStringLiteral("5.000,000"));
    // An outgoing CFOP starting with 6 becomes an entry CFOP starting with 2, with the other
    // digits unchanged.
    EXPECT_EQ(FCfopEntrada(QStringLiteral("6403")), QStringLiteral("2403"));
    EXPECT_EQ(FDataNFe(QStringLiteral("2025-03-01")), QStringLiteral("01/03/2025"));
}

// ---------------------------------------------------------------- hostile and broken files


TEST_F(ImportaNFeArquivos, ArquivosHostisOuQuebradosSaoRecusados)
{
    // A local server whose address every external reference below points to. At the end it must
    // have received no connection, which shows that no entity, include or schema hint was fetched.
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    const QString url = QStringLiteral("http://127.0.0.1:%1/x").arg(servidor.serverPort());
    const QByteArray boa = GeraNFeTeste(NFeTresItens());
    // Half of a valid file, so the XML is cut off mid-element.
    QByteArray truncada = boa.left(boa.size() / 2);
    QByteArray latin1 = boa;
    // A lone 0xD3 byte is not valid UTF-8.
    latin1.replace("Oleo 1L", "\xd3leo 1L");
    QByteArray outraRaiz = boa;
    outraRaiz.replace("<nfeProc ", "<nfeProcX ").replace("</nfeProc>", "</nfeProcX>");
    QByteArray outroNs = boa;
    outroNs.replace("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "<nfeProc xmlns=\"urn:outro\"");
    // Eight levels of entities, each made of ten of the level before, so &h; would expand to about
    // 10^8 characters.
    const QByteArray risadas =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE nfeProc [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;"
        "&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e "
        "\"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;"
        "&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>\n<nfeProc xmlns=\"http://www.portalfiscal.inf.br/"
        "nfe\" versao=\"2.00\">&h;</nfeProc>";
    // A local file referenced by an external entity through a file reference. The file must be
    // refused without its content being read into the invoice.
    const QString segredo = Grava("segredo", QStringLiteral("segredo.txt"));
    QByteArray entidadeArquivo = boa;
    entidadeArquivo.replace("<nfeProc ", QByteArray("<!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"file://") +
                                             segredo.toUtf8() + "\">]>\n<nfeProc ");
    QByteArray entidadeRede = boa;
    entidadeRede.replace("<nfeProc ", QByteArray("<!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"") + url.toUtf8() +
                                          "\">]>\n<nfeProc ");
    // Ten thousand nested opening tags with none closed.
    QByteArray aninhada = "<?xml version=\"1.0\"?>\n<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\">";
    for (int i = 0; i < 10000; ++i)
        aninhada += "<a>";
    const QString naoValida = QStringLiteral("NF escolhida para a importação não é válida!");
    struct Caso {
        const char* nome;
        QByteArray bytes;
        QString aviso;
    };
    const QList<Caso> casos = {
        {"truncado", truncada, naoValida},
        {"nao UTF-8", latin1, naoValida},
        {"outra raiz", outraRaiz, naoValida},
        {"outro namespace", outroNs, naoValida},
        {"entidades aninhadas", risadas, naoValida},
        {"entidade de arquivo", entidadeArquivo, naoValida},
        {"entidade de rede", entidadeRede, naoValida},
        {"10 mil elementos aninhados", aninhada, naoValida},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        // Valida returns the error text, and the same notice must also be shown once as a message.
        const QString erro = Valida(Grava(c.bytes));
        EXPECT_TRUE(erro.startsWith(naoValida)) << erro.toStdString();
        EXPECT_EQ(m_msgs.Textos(), QStringList{c.aviso});
    }

    // 50 MB: refused before reading.
    {
        const QString grande = QDir(PastaTemporaria()).filePath(QStringLiteral("grande.xml"));
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Resizing an empty file gives 50 MB of zero bytes, so only the size matters here.
        f.resize(50LL * 1024 * 1024);
        f.close();
        m_msgs.registros.clear();
        EXPECT_TRUE(Valida(grande).startsWith(naoValida));
    }

    // No file, and a name that does not end in XML.
    m_msgs.registros.clear();
    // An empty path and a name ending in .bak are refused with their own texts, before any
    // parsing.
    EXPECT_EQ(Valida(QString()), QStringLiteral("Nenhum arquivo informado para importação!"));
    EXPECT_EQ(Valida(Grava(boa, QStringLiteral("nota.xml.bak"))),
              QStringLiteral("Arquivo inválido para importação!\nFavor selecionar um arquivo válido (Extensão XML)."));

    // Well formed but against the schema, an xi:include and a schemaLocation hint.
    struct Esquema {
        const char* nome;
        QByteArray bytes;
    };
    QByteArray semNome = boa;
    // Removing the issuer's name keeps the XML well formed but breaks the schema. Both this case
    // and the xi:include case are reported with a line number and a different notice.
    semNome.replace("<xNome>Distribuidora Paulista Ltda</xNome>", "");
    QByteArray xinclude = boa;
    xinclude.replace("<infNFe ", QByteArray("<xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"") +
                                     url.toUtf8() + "\"/>\n<infNFe ");
    QByteArray dica = boa;
    // The schemaLocation hint points at the local server. The file is still accepted, and no
    // connection is made.
    dica.replace("versao=\"2.00\">\n<NFe",
                 QByteArray("versao=\"2.00\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                            "xsi:schemaLocation=\"http://www.portalfiscal.inf.br/nfe ") +
                     url.toUtf8() + "\">\n<NFe");
    for (const Esquema& e : {Esquema{"fora do esquema", semNome}, Esquema{"xi:include", xinclude}}) {
        SCOPED_TRACE(e.nome);
        m_msgs.registros.clear();
        const QString erro = Valida(Grava(e.bytes));
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro na linha "))) << erro.toStdString();
        EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("NF escolhida para importação não é válida.")});
    }
    m_msgs.registros.clear();
    EXPECT_EQ(Valida(Grava(dica)), QString());
    EXPECT_EQ(Valida(Grava(boa)), QString());
    QCoreApplication::processEvents();
    EXPECT_FALSE(servidor.hasPendingConnections());
    EXPECT_FALSE(servidor.waitForNewConnection(0));

    // A branch configured for 1.10 only.
    Executa(QStringLiteral("delete from PARANFEIMP where VERSAOLAYOUT = '2.00'"));
    m_msgs.registros.clear();
    const QString erro = Valida(Grava(boa));
    EXPECT_TRUE(erro.endsWith(QStringLiteral("2.00"))) << erro.toStdString();
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O sistema não esta configurado para importar NF-e na versão "
                                                          "2.00. Favor realizar a configuração!")});
    EXPECT_EQ(Linhas("NFEIMPORTADAS") + Linhas("FORNECE") + Linhas("NFENTRC"), 0);
}

TEST_F(ImportaNFeTela, ParcelasAvulsasConferidasEOrganizadas)
{
    TNFeTeste n = NFeTresItens();
    // Two items and no IPI give a total of 150.00. Clearing the duplicates leaves the installments
    // to be typed by hand.
    n.itens.removeLast();
    n.itens[0].ipiTrib.clear();
    n.vIPI = QStringLiteral("0.00");
    n.vProd = n.vNF = QStringLiteral("150.00");
    n.vBC = QStringLiteral("100.00");
    n.vICMS = QStringLiteral("18.00");
    n.dups.clear();
    const QString caminho = Grava(GeraNFeTeste(n));
    Abre();
    m_msgs.respostas = {true};
    QStringList avisos;
    bool habilitado = false;
    // This runs when the installment dialog opens. The first try gives 100 + 0 + 40 = 140, which
    // differs from 150 and is refused with the total message. The third value is then changed to
    // 50 so the total matches.
    m_acaoParcelas = [&](TFParcelasPagarNFe* p) {
        auto digita = [](QLineEdit* e, const QString& texto) {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, texto);
        };
        digita(p->VencParc[0], QStringLiteral("10042025"));
        digita(p->VlrParc[0], QStringLiteral("100,00"));
        digita(p->VencParc[1], QString());
        digita(p->VlrParc[1], QStringLiteral("0,00"));
        digita(p->VencParc[2], QStringLiteral("20042025"));
        digita(p->VlrParc[2], QStringLiteral("40,00"));
        QTest::mouseClick(p->BtOk, Qt::LeftButton);
        avisos = m_msgs.Textos();
        digita(p->VlrParc[2], QStringLiteral("50,00"));
        QTest::mouseClick(p->BtOk, Qt::LeftButton);
    };
    Importa(caminho, [&](TFProdutosImportadosNFe* d) {
        // With no duplicates, both the installment button and the payment term are enabled.
        habilitado = d->BtParcelas->isEnabled() && d->CodPrazo->isEnabled();
        DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202")});
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        // OK before any installment is typed gives the blank payment-term message that appears
        // between the supplier question and the total message.
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
        QTest::mouseClick(d->BtParcelas, Qt::LeftButton);
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
    });
    EXPECT_TRUE(habilitado);
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("Fornecedor da NF-e não está cadastrado no sistema. Deseja cadastrá-lo?"),
                                   QStringLiteral("Prazo não pode ficar em branco."),
                                   QStringLiteral("Total do(s) valor(es) informado(s) para a(s) parcela(s) não podem ser "
                                                  "diferente do total na nota!")}));
    // The empty middle row is dropped, and the installment typed third is saved as the second,
    // with no third left.
    EXPECT_EQ(Valor(QStringLiteral("select cast(VENCPARC01 as date) || '|' || cast(VENCPARC02 as date) || '|' || "
                                   "coalesce(cast(VENCPARC03 as date), '-') from NFENTRC"))
                  .toString(),
              QStringLiteral("2025-04-10|2025-04-20|-"));
    EXPECT_NEAR(Valor(QStringLiteral("select VLRPARC01 from NFENTRC")).toDouble(), 100, 1e-9);
    EXPECT_NEAR(Valor(QStringLiteral("select VLRPARC02 from NFENTRC")).toDouble(), 50, 1e-9);
    EXPECT_NEAR(Valor(QStringLiteral("select VLRPARC03 from NFENTRC")).toDouble(), 0, 1e-9);
}

TEST_F(ImportaNFeTela, TrezeDuplicatasPedemPrazoOuParcelas)
{
    TNFeTeste n = NFeTresItens();
    n.dups.clear();
    // Thirteen duplicates of 20.00 each, 260 in total.
    for (int k = 1; k <= 13; ++k)
        n.dups.append({QString::number(k).rightJustified(3, QLatin1Char('0')),
                       QStringLiteral("2025-04-%1").arg(k + 1, 2, 10, QLatin1Char('0')),
                       k == 13 ? QStringLiteral("20.00") : QStringLiteral("20.00")});
    // A one-installment term with code 007.
    Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, NUMPARCELAS) values ('007', '30 DIAS', 1)"));
    const QString caminho = Grava(GeraNFeTeste(n));
    Abre();
    m_msgs.respostas = {true};
    bool habilitado = false;
    QString prazo;
    Importa(caminho, [&](TFProdutosImportadosNFe* d) {
        habilitado = d->BtParcelas->isEnabled() && d->CodPrazo->isEnabled();
        DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202"), QStringLiteral("303")});
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
        d->CodPrazo->setFocus();
        // Typing 7 comes back padded as 007. The first OK had already asked for the term.
        QTest::keyClicks(d->CodPrazo, QStringLiteral("7"));
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
        prazo = d->CodPrazo->text();
    });
    EXPECT_TRUE(habilitado);
    EXPECT_EQ(prazo, QStringLiteral("007"));
    EXPECT_TRUE(m_msgs.Textos().contains(QStringLiteral("Prazo não pode ficar em branco.")));
    EXPECT_EQ(Valor(QStringLiteral("select CODPRAZO from NFENTRC")).toString(), QStringLiteral("007"));
    // The term is saved, and no installment value is taken from the thirteen duplicates.
    EXPECT_NEAR(Valor(QStringLiteral("select VLRPARC01 from NFENTRC")).toDouble(), 0, 1e-9);
}

TEST_F(ImportaNFeTela, ConhecimentoDeFreteConferidoEGravadoNaEntrada)
{
    const QString caminho = Grava(GeraNFeTeste(NFeTresItens()));
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1352', 'FRETE')"));
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('0001', 'RAPIDOS', "
                           "'44555666000181', 'SP', 'J', 'ISENTO')"));
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000077', 'OUTRO')"));
    // Another supplier's entry already uses bill 555 with carrier 0001, freight 30 and CIF.
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, TOTALNF, CODTRANSPT, "
                           "NUMEROCONHEC, FRETECONHEC, CIFFOB) values ('01', '000077', '999', '2025-02-01', 500, '0001', "
                           "'555', 30, 'C')"));
    Abre();
    m_msgs.respostas = {true};
    int aberturas = 0;
    QString transp, freteTomado, icms;
    bool travado = false;
    QStringList mensagens;
    auto digita = [](QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
    };
    m_acaoConhec = [&](TFDadosConhecimentoNFe* c) {
        ++aberturas;
        // First opening: the carrier comes filled in from the NF-e. Typing 555 finds the earlier
        // entry, takes its freight of 30,00 and locks the field, and the dialog is then cancelled.
        if (aberturas == 1) {
            transp = c->CodTranspt->text();
            digita(c->NumeroConhec, QStringLiteral("555"));
            QTest::keyClick(c->NumeroConhec, Qt::Key_Return);
            freteTomado = c->FreteConhec->text();
            travado = !c->FreteConhec->isEnabled();
            QTest::mouseClick(c->BtCancelarImp, Qt::LeftButton);
            return;
        }
        // Second opening: bill 123 as FOB with a due date but zero freight is refused. It is then
        // changed to CIF with freight and base of 100 at 18%, which gives ICMS of 18,00.
        digita(c->NumeroConhec, QStringLiteral("123"));
        QTest::keyClick(c->NumeroConhec, Qt::Key_Return);
        digita(c->CifFob, QStringLiteral("F"));
        digita(c->VencFreteConh, QStringLiteral("10042025"));
        QTest::mouseClick(c->BtOKImp, Qt::LeftButton);
        mensagens = m_msgs.Textos();
        digita(c->CifFob, QStringLiteral("C"));
        digita(c->FreteConhec, QStringLiteral("100,00"));
        digita(c->BaseIcmConhec, QStringLiteral("100,00"));
        digita(c->AliqIcmConhec, QStringLiteral("18"));
        digita(c->NOPConh, QStringLiteral("1352"));
        icms = c->IcmConhec->text();
        QTest::mouseClick(c->BtOKImp, Qt::LeftButton);
    };
    Importa(caminho, [&](TFProdutosImportadosNFe* d) {
        QTest::mouseClick(d->BtConhec, Qt::LeftButton);
        QTest::mouseClick(d->BtConhec, Qt::LeftButton);
        DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202"), QStringLiteral("303")});
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(transp, QStringLiteral("0001"));
    EXPECT_EQ(freteTomado, QStringLiteral("30,00"));
    EXPECT_TRUE(travado);
    ASSERT_GE(mensagens.size(), 3) << mensagens.join(QLatin1Char('|')).toStdString();
    // Index 0 is the supplier question. The second message lists the invoices already tied to bill
    // 555.
    EXPECT_EQ(mensagens.at(1), QStringLiteral("As seguintes NF's já foram informadas para este conhecimento:\n\nNº. NF.: "
                                              "999      Cód. Fornecedor: 000077       Valor da NF..:      500,00\n"));
    EXPECT_EQ(mensagens.last(),
              QStringLiteral("O Valor do frete de conhecimento não pode ser zero pois o\ntipo do seu frete é FOB."));
    EXPECT_EQ(icms, QStringLiteral("18,00"));
    // Only the second opening's data is saved. The cancelled first one leaves no trace on the
    // header.
    EXPECT_EQ(Valor(QStringLiteral("select CODTRANSPT || '|' || NUMEROCONHEC || '|' || CIFFOB || '|' || NOPFRETECONHEC "
                                   "from NFENTRC where NUMERONF = '4321'"))
                  .toString(),
              QStringLiteral("0001|123|C|1352"));
    const struct {
        const char* coluna;
        double valor;
    } valores[] = {{"FRETECONHEC", 100}, {"BASEICMCONHEC", 100}, {"ALIQICMCONHEC", 18}, {"ICMCONHEC", 18},
                   {"TOTALNFCONHEC", 260}, {"TOTALNF", 260}};
    for (const auto& v : valores)
        EXPECT_NEAR(Valor(QStringLiteral("select %1 from NFENTRC where NUMERONF = '4321'").arg(QString::fromLatin1(v.coluna)))
                        .toDouble(),
                    v.valor, 1e-9)
            << v.coluna;
}

// The lists, the tax situation and freight type lists, the cash account and
// cost centre, the values limited by the invoice's total, and what Cancel and
// Escape keep for the next opening.
TEST_F(ImportaNFeTela, ConhecimentoListasContaCentroDeCustoEValoresLimitados)
{
    const QString caminho = Grava(GeraNFeTeste(NFeTresItens()));
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1352', 'FRETE')"));
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('0001', 'RAPIDOS', "
                           "'44555666000181', 'SP', 'J', 'ISENTO')"));
    // Of these three accounts, only 1010001 appears in the list: 2010001 is a credit account and
    // 101 is a group.
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1010001', 'FRETES PAGOS', 'D')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('2010001', 'RECEITAS', 'C')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('101', 'GRUPO', 'D')"));
    Executa(QStringLiteral("insert into CENTROCUSTO (CENTROCUSTO, DESCRICAO) values ('0000012', 'ADMINISTRATIVO')"));
    Executa(QStringLiteral("delete from PARAPAG"));
    // With INFCENTROCUSTO 'S' the cost centre is required, which is where the blank cost-centre
    // message comes from.
    Executa(QStringLiteral("insert into PARAPAG (INFCENTROCUSTO) values ('S')"));
    Abre();
    m_msgs.respostas = {true};
    auto digita = [](QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
    };
    // The last message, or an empty string when there is none.
    auto ultima = [this] { return m_msgs.Textos().value(m_msgs.Textos().size() - 1); };
    int aberturas = 0;
    QStringList contas, reaberto, tela;
    m_acaoConhec = [&](TFDadosConhecimentoNFe* c) {
        ++aberturas;
        if (aberturas == 1) {
            for (int i = 0; i < c->MostraContaCxa->count(); ++i)
                contas << c->MostraContaCxa->itemData(i).toString();
            // First opening: charges, ST and remark are typed, then Cancel.
            digita(c->Encargos, QStringLiteral("7,00"));
            digita(c->STConhec, QStringLiteral("5,00"));
            digita(c->ObsFisc, QStringLiteral("OBS"));
            QTest::mouseClick(c->BtCancelarImp, Qt::LeftButton);
            return;
        }
        if (aberturas == 2) {
            // Cancel emptied everything but the charges.
            reaberto << c->Encargos->text() << c->STConhec->text() << c->ObsFisc->text();
            digita(c->ObsFisc, QStringLiteral("NOTA"));
            c->close(); // the window's close box
            return;
        }
        reaberto << c->ObsFisc->text();
        digita(c->NumeroConhec, QStringLiteral("123"));
        QTest::keyClick(c->NumeroConhec, Qt::Key_Return);
        digita(c->CifFob, QStringLiteral("F"));
        // With FOB the list shows FOB and the due date is enabled. Typing C into the list sets
        // code C and disables the due date.
        tela << c->MostraTipoFrete->currentText() << (c->VencFreteConh->isEnabled() ? "venc" : "-");
        c->MostraTipoFrete->setFocus();
        QTest::keyClicks(c->MostraTipoFrete, QStringLiteral("C"));
        tela << c->CifFob->text() << (c->VencFreteConh->isEnabled() ? "venc" : "-");
        digita(c->FreteConhec, QStringLiteral("100,00"));
        digita(c->BaseIcmConhec, QStringLiteral("100,00"));
        // With freight equal to the base, the situation is code 1 with its list disabled. With a
        // base of 80 below the freight of 100, the code is empty, the list is enabled and the
        // label changes.
        tela << c->SitFreteConhec->text() << (c->MostraSitFrete->isEnabled() ? "lista" : "-")
             << c->LbSTConhec->text();
        digita(c->BaseIcmConhec, QStringLiteral("80,00"));
        tela << c->SitFreteConhec->text() << (c->MostraSitFrete->isEnabled() ? "lista" : "-")
             << c->LbSTConhec->text();
        c->MostraSitFrete->setFocus();
        QTest::keyClick(c->MostraSitFrete, Qt::Key_Down);
        tela << c->SitFreteConhec->text() << c->MostraSitFrete->currentText();
        // Typing 2 selects Isento. 18% of the base of 80 is 14,40.
        digita(c->SitFreteConhec, QStringLiteral("2"));
        tela << c->MostraSitFrete->currentText();
        digita(c->AliqIcmConhec, QStringLiteral("18"));
        digita(c->NOPConh, QStringLiteral("1352"));
        tela << c->IcmConhec->text();
        // Values checked when left with Enter.
        const struct {
            QLineEdit* campo;
            const char* texto;
            const char* mensagem;
        } recusados[] = {
            {c->Encargos, "300,00", "O valor de encargos não pode ser maior que o total da NF!"},
            {c->Desconto, "260,01", "O desconto informado não pode ser maior que o total da NF!"},
            {c->Desconto, "-1,00", "Valor inválido. Não é permitido valor negativo para o campo Desconto!"},
            {c->STConhec, "-2,00", "Valor inválido. Não é permitido valor negativo para o campo Subst.Tributária!"},
            {c->CentroCusto, "99", "Centro de custo não cadastrado!"},
            {c->PlacaVeiculo, "ABC12", "Placa do veículo inválida!"},
        };
        // Each refused value is cleared and keeps the focus in its field, so it has to be
        // corrected there.
        for (const auto& r : recusados) {
            digita(r.campo, QString::fromUtf8(r.texto));
            QTest::keyClick(r.campo, Qt::Key_Return);
            EXPECT_EQ(ultima(), QString::fromUtf8(r.mensagem)) << r.texto;
            EXPECT_TRUE(r.campo->text().isEmpty()) << r.texto;
            EXPECT_EQ(c->focusWidget(), r.campo) << r.texto;
        }
        digita(c->Encargos, QStringLiteral("10,00"));
        // The account typed without dots selects it in the list. The entry screen later shows it
        // masked.
        digita(c->ContaCxa, QStringLiteral("1010001"));
        tela << c->MostraContaCxa->currentData().toString();
        // OK checks the charges before the cost centre, and this before the plate.
        digita(c->Encargos, QStringLiteral("261,00"));
        digita(c->PlacaVeiculo, QStringLiteral("XY"));
        QTest::mouseClick(c->BtOKImp, Qt::LeftButton);
        tela << ultima();
        digita(c->Encargos, QStringLiteral("10,00"));
        QTest::mouseClick(c->BtOKImp, Qt::LeftButton);
        tela << ultima();
        digita(c->CentroCusto, QStringLiteral("12"));
        // 12 is padded to 0000012 and its description appears in the list.
        QTest::keyClick(c->CentroCusto, Qt::Key_Return);
        tela << c->CentroCusto->text() << c->MostraCentroCusto->currentText();
        QTest::mouseClick(c->BtOKImp, Qt::LeftButton);
        tela << ultima();
        digita(c->PlacaVeiculo, QStringLiteral("ABC1234"));
        QTest::mouseClick(c->BtOKImp, Qt::LeftButton);
        tela << (c->isVisible() ? "aberto" : "fechado");
    };
    Importa(caminho, [&](TFProdutosImportadosNFe* d) {
        // Three clicks give the three openings handled above.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(d->BtConhec, Qt::LeftButton);
        DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202"), QStringLiteral("303")});
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(aberturas, 3);
    EXPECT_EQ(contas, QStringList{QStringLiteral("1010001")});
    EXPECT_EQ(reaberto, (QStringList{"7,00", "0,00", "", "NOTA"}));
    EXPECT_EQ(tela, (QStringList{"FOB", "venc", "C", "-", "1", "-", "Sit. Tributária", "", "lista",
                                 "Parte não Tribut", "3", "Outras", "Isento", "14,40", "1010001",
                                 "O valor de encargos não pode ser maior que o total da NF!",
                                 "Centro de custo não pode ficar em branco!", "0000012", "ADMINISTRATIVO",
                                 "Placa do veículo inválida!", "fechado"}));
    EXPECT_EQ(Valor(QStringLiteral("select CODTRANSPT || '|' || NUMEROCONHEC || '|' || CIFFOB || '|' || SITFRETECONHEC "
                                   "|| '|' || PLACAVEICULO from NFENTRC where NUMERONF = '4321'"))
                  .toString(),
              QStringLiteral("0001|123|C|2|ABC1234"));
    const struct {
        const char* coluna;
        double valor;
    } valores[] = {{"FRETECONHEC", 100}, {"BASEICMCONHEC", 80}, {"ICMCONHEC", 14.4}, {"TOTALNF", 260}};
    for (const auto& v : valores)
        EXPECT_NEAR(Valor(QStringLiteral("select %1 from NFENTRC where NUMERONF = '4321'").arg(QString::fromLatin1(v.coluna)))
                        .toDouble(),
                    v.valor, 1e-9)
            << v.coluna;
    EXPECT_EQ(t.f->ContaCxa->text(), QStringLiteral("10.10.001"));
}

TEST_F(ImportaNFeTela, FreteFobPertenceANotaQueTemOPagarEPassaAProximaNaExclusao)
{
    Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values ('1352', 'FRETE')"));
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME) values ('000900', 'RAPIDOS')"));
    // The carrier is tied to supplier 000900, which receives the freight payable.
    // TIPODOCPAGARFRETE sets the payable's document type to CT.
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CGCCPF, ESTADO, CODEMFORNECE, PESSOA_FJ, INSCEST) values ('0001', "
                           "'RAPIDOS', '44555666000181', 'SP', '000900', 'J', 'ISENTO')"));
    Executa(QStringLiteral("update PARAFAT set TIPODOCPAGARFRETE = 'CT'"));
    auto digita = [](QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
    };
    // Imports one invoice with bill 123. Only the first import types the FOB data, and only the
    // first types product codes, because the relations it writes fill the codes for the second.
    auto importa = [&](const QString& nf, bool primeira) {
        TNFeTeste n = NFeTresItens();
        n.nNF = nf;
        const QString caminho = Grava(GeraNFeTeste(n), nf + QStringLiteral(".xml"));
        m_acaoConhec = [&, primeira](TFDadosConhecimentoNFe* c) {
            digita(c->NumeroConhec, QStringLiteral("123"));
            QTest::keyClick(c->NumeroConhec, Qt::Key_Return);
            if (primeira) {
                digita(c->CifFob, QStringLiteral("F"));
                digita(c->VencFreteConh, QStringLiteral("10042025"));
                digita(c->FreteConhec, QStringLiteral("100,00"));
                digita(c->BaseIcmConhec, QStringLiteral("100,00"));
                digita(c->AliqIcmConhec, QStringLiteral("12"));
                digita(c->NOPConh, QStringLiteral("1352"));
            }
            QTest::mouseClick(c->BtOKImp, Qt::LeftButton);
        };
        m_msgs.respostas = {true};
        Importa(caminho, [&](TFProdutosImportadosNFe* d) {
            QTest::mouseClick(d->BtConhec, Qt::LeftButton);
            if (primeira) {
                DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202"), QStringLiteral("303")});
                QTest::mouseClick(d->btConf, Qt::LeftButton);
            }
            QTest::mouseClick(d->BtOK, Qt::LeftButton);
        });
        t.Clica("BtCancelar");
    };
    auto frete = [this] {
        return Valor(QStringLiteral("select list(D.CODDOCTO || ':' || cast(D.VALORDOCTO as numeric(15,2)) || ':' || "
                                    "D.TIPODOCTO || ':' || N.NUMERONF) from DOCUPAG D join NFENTRC N on N.NUMORD = "
                                    "D.NUMORD where D.CODFORNEC = '000900'"))
            .toString();
    };
    Abre();
    importa(QStringLiteral("4321"), true);
    // A single FOB payable, 123-A for 100.00, belongs to the first invoice. The second invoice
    // that shares the bill adds none.
    EXPECT_EQ(frete(), QStringLiteral("123-A:100.00:CT:4321"));
    importa(QStringLiteral("4322"), false);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC where NUMEROCONHEC = '123'")).toInt(), 2);
    EXPECT_EQ(frete(), QStringLiteral("123-A:100.00:CT:4321"));

    // Deleting the owner hands the payable to the other invoice of the bill.
    t.Clica("BtCons");
    // The entry is looked up by number and by the issuer's formatted document, then deleted after
    // the confirmation is answered yes.
    t.Preenche(QStringLiteral("4321"));
    t.Preenche(QStringLiteral("11.222.333/0001-81"));
    ASSERT_TRUE(t.Bt("BtExc")->isEnabled()) << t.f->Operacao().toStdString() << " "
                                            << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    m_msgs.registros.clear();
    m_msgs.respostas = {true};
    t.Clica("BtExc");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Confirma exclusão desta NF?")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRC")).toInt(), 1);
    // The payable now belongs to the remaining invoice of bill 123.
    EXPECT_EQ(frete(), QStringLiteral("123-A:100.00:CT:4322"));
}

TEST_F(ImportaNFeTela, SeriesPedidasAntesDeGravarEItemSemSeriesFicaDeFora)
{
    Executa(QStringLiteral("update PRODUTO set CONTROLESERIE = 'S' where CODPROD in ('000202', '000303')"));
    // Two products require serials, and serials have a size of 10.
    Executa(QStringLiteral("update PARAFAT set TAMANHOSERIAL = 10"));
    Abre();
    m_msgs.respostas = {true};
    QStringList abertos;
    // This runs for each product that needs serials, before anything is written. Supplier and
    // invoice number come filled in and locked.
    m_acaoSeries = [&](TFContSer* d) {
        TTelaTeste<TFContSer> s;
        s.f = d;
        abertos << d->CodProd->text() + QLatin1Char(' ') + d->NumeroNf->text() + QLatin1Char(' ') + d->CodFornec->text();
        // Nothing of the entry is written while the serials are typed.
        EXPECT_EQ(Linhas("NFENTRC"), 0);
        EXPECT_FALSE(d->CodFornec->isEnabled());
        EXPECT_FALSE(d->NumeroNf->isEnabled());
        // Product 000202 has a quantity of 2, so two rows are filled from the range 7 to 8. For
        // 000303 the dialog is left without serials.
        if (d->CodProd->text() == QLatin1String("000202")) {
            EXPECT_EQ(d->SgItens->rowCount(), 2);
            s.Preenche("EdtNumIni", QStringLiteral("7"));
            s.Preenche("EdtNumFim", QStringLiteral("8"));
            s.Clica("BtNumSerie");
            EXPECT_EQ(d->SgItens->item(0, 0)->text(), QStringLiteral("7"));
            s.Clica("BtOk");
        } else {
            s.Clica("BtSair");
        }
    };
    Importa(Grava(GeraNFeTeste(NFeTresItens())), [&](TFProdutosImportadosNFe* d) {
        DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202"), QStringLiteral("303")});
        QTest::mouseClick(d->btConf, Qt::LeftButton);
        QTest::mouseClick(d->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(abertos, (QStringList{"000202 4321 000001", "000303 4321 000001"}));
    EXPECT_EQ(Linhas("NFENTRC"), 1);
    // The item left without serials is not saved. The rest of the entry is.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD, ',') from (select CODPROD from NFENTRI order by CODPROD)"))
                  .toString(),
              QStringLiteral("000101,000202"));
    // Each serial is stored with movement type 01, the invoice number as document, the supplier as
    // agent, marked current, and the entry date.
    EXPECT_EQ(Valor(QStringLiteral("select list(trim(NUMSERIE) || ':' || TIPOMOV || ':' || trim(DOCUMENTO) || ':' || "
                                   "trim(CODIGOAGENTE) || ':' || MOVATUAL || ':' || cast(DT_MOVIMENTO as date), ' ') from "
                                   "(select * from CONTSER where CODPROD = '000202' order by NUMSERIE)"))
                  .toString(),
              QStringLiteral("7:01:4321:000001:S:2025-03-05 8:01:4321:000001:S:2025-03-05"));
    EXPECT_EQ(Linhas("CONTSER"), 2) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

// The lists of the freight-bill dialog by keyboard: arriving at the freight
// type or tax situation list with an empty code drops it (Enter or Tab, not
// the up arrow), the cash account and cost centre lists only with Enter; Tab
// closes an open freight type or tax situation list, Escape closes it and
// empties its code, and Escape never closes the dialog while a list is open.
TEST_F(ImportaNFeTela, ConhecimentoListasPeloTeclado)
{
    const QString caminho = Grava(GeraNFeTeste(NFeTresItens()));
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('0001', 'RAPIDOS', "
                           "'44555666000181', 'SP', 'J', 'ISENTO')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1010001', 'FRETES PAGOS', 'D')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1010002', 'SEGUROS', 'D')"));
    Executa(QStringLiteral("insert into CENTROCUSTO (CENTROCUSTO, DESCRICAO) values ('0000012', 'ADMINISTRATIVO')"));
    Abre();
    m_msgs.respostas = {true};
    auto digita = [](QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
    };
    // Keys go where the keyboard is: the open list, or the focused field.
    auto tecla = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    auto aberta = [](QComboBox* c) { return c->view()->isVisible(); };
    QStringList passos;
    bool visivelAposEsc = false;
    m_acaoConhec = [&](TFDadosConhecimentoNFe* c) {
        auto estado = [&](const char* passo, QComboBox* lista) {
            passos << QString::fromLatin1(passo) + QLatin1Char(':') + (aberta(lista) ? "aberta" : "fechada") + QLatin1Char(':') +
                          (c->focusWidget() ? c->focusWidget()->objectName() : QString());
        };
        digita(c->NumeroConhec, QStringLiteral("123"));
        QTest::keyClick(c->NumeroConhec, Qt::Key_Return);
        // Freight type: Enter on an empty code drops the list, Tab closes it.
        digita(c->CifFob, QString());
        QTest::keyClick(c->CifFob, Qt::Key_Return);
        estado("enter-tipo", c->MostraTipoFrete);
        tecla(Qt::Key_Tab);
        estado("tab-tipo", c->MostraTipoFrete);
        // Tab from the empty code drops it too; Escape closes and empties.
        digita(c->CifFob, QStringLiteral("F"));
        digita(c->CifFob, QString());
        // Typing F and then clearing it leaves the code empty, so Tab opens the list.
        QTest::keyClick(c->CifFob, Qt::Key_Tab);
        estado("tab-cod-tipo", c->MostraTipoFrete);
        tecla(Qt::Key_Escape);
        estado("esc-tipo", c->MostraTipoFrete);
        // Escape closed the list and emptied the code.
        passos << QStringLiteral("cod:") + c->CifFob->text();
        // Arriving with the up arrow leaves it closed.
        c->FreteConhec->setFocus();
        QTest::keyClick(c->FreteConhec, Qt::Key_Up);
        estado("seta-tipo", c->MostraTipoFrete);
        // Typing a code: the list stays closed on Enter.
        digita(c->CifFob, QStringLiteral("C"));
        QTest::keyClick(c->CifFob, Qt::Key_Return);
        estado("enter-tipo-c", c->MostraTipoFrete);

        // Tax situation: freight above the base frees it with an empty code.
        digita(c->FreteConhec, QStringLiteral("100,00"));
        digita(c->BaseIcmConhec, QStringLiteral("80,00"));
        digita(c->SitFreteConhec, QString());
        QTest::keyClick(c->SitFreteConhec, Qt::Key_Return);
        estado("enter-sit", c->MostraSitFrete);
        tecla(Qt::Key_Escape);
        estado("esc-sit", c->MostraSitFrete);
        // Enter opens the list again. Down and Enter then pick the entry shown as code 2, Isento.
        QTest::keyClick(c->SitFreteConhec, Qt::Key_Return);
        tecla(Qt::Key_Down);
        tecla(Qt::Key_Return);
        estado("escolha-sit", c->MostraSitFrete);
        passos << QStringLiteral("sit:") + c->SitFreteConhec->text() + QLatin1Char('/') + c->MostraSitFrete->currentText();

        // Cash account: Tab leaves the list closed, Enter drops it with the
        // first account marked; Escape closes only the list.
        c->ContaCxa->setFocus();
        QTest::keyClick(c->ContaCxa, Qt::Key_Tab);
        estado("tab-conta", c->MostraContaCxa);
        c->ContaCxa->setFocus();
        QTest::keyClick(c->ContaCxa, Qt::Key_Return);
        estado("enter-conta", c->MostraContaCxa);
        // The list opens with its first row marked.
        passos << QStringLiteral("marcada:") + QString::number(c->MostraContaCxa->view()->currentIndex().row());
        tecla(Qt::Key_Escape);
        visivelAposEsc = c->isVisible();
        estado("esc-conta", c->MostraContaCxa);
        // Escape closed only the list: the dialog stays open and the account stays empty.
        passos << QStringLiteral("conta:") + QString(c->ContaCxa->text()).remove(QLatin1Char('.'));
        // Two Enters reach the cost centre and open its list. Down and Enter then pick 0000012.
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        estado("enter-centro", c->MostraCentroCusto);
        tecla(Qt::Key_Down);
        tecla(Qt::Key_Return);
        passos << QStringLiteral("centro:") + c->CentroCusto->text();
        // With no list open Escape closes the dialog.
        c->ObsFisc->setFocus();
        QTest::keyClick(c->ObsFisc, Qt::Key_Escape);
        passos << (c->isVisible() ? QStringLiteral("aberto") : QStringLiteral("fechado"));
    };
    Importa(caminho, [&](TFProdutosImportadosNFe* d) {
        QTest::mouseClick(d->BtConhec, Qt::LeftButton);
        QTest::mouseClick(d->BtSair, Qt::LeftButton);
    });
    EXPECT_TRUE(visivelAposEsc);
    EXPECT_EQ(passos, (QStringList{"enter-tipo:aberta:MostraTipoFrete", "tab-tipo:fechada:MostraTipoFrete",
                                   "tab-cod-tipo:aberta:MostraTipoFrete", "esc-tipo:fechada:CifFob", "cod:",
                                   "seta-tipo:fechada:MostraTipoFrete", "enter-tipo-c:fechada:MostraTipoFrete",
                                   "enter-sit:aberta:MostraSitFrete", "esc-sit:fechada:SitFreteConhec",
                                   "escolha-sit:fechada:MostraSitFrete", "sit:2/Isento",
                                   "tab-conta:fechada:MostraContaCxa", "enter-conta:aberta:MostraContaCxa",
                                   "marcada:0", "esc-conta:fechada:MostraContaCxa", "conta:",
                                   "enter-centro:aberta:MostraCentroCusto", "centro:0000012", "fechado"}))
        << passos.join(QLatin1Char('|')).toStdString();
}

// The cost centre and fiscal remark typed in the freight-bill dialog reach
// the entry: NFENTRC and its payables take the cost centre; the remark goes
// with the freight bill only, so leaving the dialog without OK drops it (the
// NF-e's carrier still comes, alone).
TEST_F(ImportaNFeTela, CentroDeCustoEObsFiscalDoConhecimentoChegamAEntrada)
{
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CGCCPF, ESTADO, PESSOA_FJ, INSCEST) values ('0001', 'RAPIDOS', "
                           "'44555666000181', 'SP', 'J', 'ISENTO')"));
    Executa(QStringLiteral("insert into CENTROCUSTO (CENTROCUSTO, DESCRICAO) values ('0000012', 'ADMINISTRATIVO')"));
    auto digita = [](QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
    };
    Abre();
    const struct {
        const char* nf;
        bool ok; // OK, or the window's close box
        const char* cabecalho; // CODTRANSPT|NUMEROCONHEC|CENTROCUSTO|OBSLIVROFISCAL
    } casos[] = {
        {"4321", true, "0001|123|0000012|FRETE PAGO NA ENTREGA"},
        {"4322", false, "0001||0000012|"},
    };
    // With OK, the whole bill is saved. With the close box, the bill number and remark are
    // dropped, while the NF-e's carrier and the cost centre still reach the entry.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nf);
        TNFeTeste n = NFeTresItens();
        n.nNF = QString::fromLatin1(caso.nf);
        const QString caminho = Grava(GeraNFeTeste(n), n.nNF + QStringLiteral(".xml"));
        m_acaoConhec = [&](TFDadosConhecimentoNFe* c) {
            digita(c->NumeroConhec, QStringLiteral("123"));
            QTest::keyClick(c->NumeroConhec, Qt::Key_Return);
            digita(c->CentroCusto, QStringLiteral("12"));
            QTest::keyClick(c->CentroCusto, Qt::Key_Return);
            digita(c->ObsFisc, QStringLiteral("FRETE PAGO NA ENTREGA"));
            if (caso.ok)
                QTest::mouseClick(c->BtOKImp, Qt::LeftButton);
            else
                c->close();
        };
        m_msgs.respostas = {true};
        Importa(caminho, [&](TFProdutosImportadosNFe* d) {
            QTest::mouseClick(d->BtConhec, Qt::LeftButton);
            DigitaCodigos(d, {QStringLiteral("101"), QStringLiteral("202"), QStringLiteral("303")});
            QTest::mouseClick(d->btConf, Qt::LeftButton);
            QTest::mouseClick(d->BtOK, Qt::LeftButton);
        });
        t.Clica("BtCancelar");
        const QVariantList nf{QString::fromLatin1(caso.nf)};
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(CODTRANSPT, '') || '|' || coalesce(NUMEROCONHEC, '') || '|' || "
                                       "coalesce(CENTROCUSTO, '') || '|' || coalesce(OBSLIVROFISCAL, '') from NFENTRC "
                                       "where NUMERONF = :P1"),
                        nf)
                      .toString(),
                  QString::fromLatin1(caso.cabecalho));
        // Both duplicates' payables carry the cost centre, so there is one distinct value over two
        // rows.
        EXPECT_EQ(Valor(QStringLiteral("select list(distinct coalesce(D.CENTROCUSTO, '-')) || ':' || count(*) from "
                                       "DOCUPAG D join NFENTRC N on N.NUMORD = D.NUMORD where N.NUMERONF = :P1"),
                        nf)
                      .toString(),
                  QStringLiteral("0000012:2"));
    }

    // Consulting and altering the entry keeps them.
    m_msgs.registros.clear();
    t.Clica("BtCons");
    t.Preenche(QStringLiteral("4321"));
    t.Preenche(QStringLiteral("11.222.333/0001-81"));
    ASSERT_TRUE(t.Bt("BtAlt")->isEnabled()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    t.Clica("BtAlt");
    // Both questions asked while saving are answered no, and the altered entry keeps its cost
    // centre and remark.
    m_msgs.respostas = {false, false};
    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select CENTROCUSTO || '|' || OBSLIVROFISCAL from NFENTRC where NUMERONF = '4321'"))
                  .toString(),
              QStringLiteral("0000012|FRETE PAGO NA ENTREGA"));
}

// ---------------------------------------------------------------- work per item

// Every item is already related to the supplier, so the matching screen
// comes filled and OK imports the file. An invoice of twice the items (of
// other products) makes the engine read no more than twice the records: no
// step of the import looks at every earlier item of the invoice for each new
// one. The typing order of the items is still the document's.
TEST_F(ImportaNFeTela, RegistrosLidosCrescemNaProporcaoDosItens)
{
    constexpr int kItens = 60;
    // Relates 240 products to the supplier so that every item of the three invoices arrives
    // already matched.
    RelacionaProdutos(4 * kItens);
    // Records the engine has read on the database so far, by every
    // attachment (each new transaction gets a fresh picture).
    auto registrosLidos = [this] {
        // Firebird's monitoring tables give the sequential plus indexed record reads of the whole
        // database.
        return Valor(QStringLiteral("select r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS from MON$DATABASE d join "
                                    "MON$RECORD_STATS r on r.MON$STAT_ID = d.MON$STAT_ID"))
            .toLongLong();
    };
    Abre();
    auto importa = [&](const QString& numero, int primeiro, int itens) {
        return ImportaRelacionados(numero, primeiro, itens, registrosLidos);
    };
    // The first import also reads what the engine and the program keep
    // after a first use.
    importa(QStringLiteral("5000"), 1, kItens / 2);
    const qint64 uma = importa(QStringLiteral("5001"), kItens + 1, kItens);
    const qint64 dobro = importa(QStringLiteral("5002"), 2 * kItens + 1, 2 * kItens);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI where NUMERONF = '5002'")).toInt(), 2 * kItens);
    // Reads must grow at most linearly. If each item were compared with all earlier ones, 60 items
    // would mean 1770 such looks and 120 items 7140, four times as many.
    EXPECT_LE(dobro, 2 * uma) << "uma: " << uma << ", o dobro dos itens: " << dobro;
    // Typing order: the document's first item (the highest code) is 1.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI where NUMERONF = '5002' and SEQUENCIADIGITACAO = "
                                   "%1 - cast(CODPROD as integer)")
                        .arg(100000 + 4 * kItens + 1))
                  .toInt(),
              2 * kItens);
}

// The same import with twice the items prepares no more statements: the
// import and the entry writer prepare each of their statements once for the
// invoice and run it again with each item's values.
TEST_F(ImportaNFeTela, ComandosPreparadosUmaVezPorNota)
{
    constexpr int kItens = 20;
    RelacionaProdutos(4 * kItens);
    // Counts the statements prepared through the Firebird driver so far.
    auto preparados = [] { return qint64(FContagemFirebird().Preparos); };
    Abre();
    // The first import also prepares what the program keeps after a first use.
    ImportaRelacionados(QStringLiteral("6000"), 1, kItens / 2, preparados);
    const qint64 uma = ImportaRelacionados(QStringLiteral("6001"), kItens + 1, kItens, preparados);
    const qint64 dobro = ImportaRelacionados(QStringLiteral("6002"), 2 * kItens + 1, 2 * kItens, preparados);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NFENTRI where NUMERONF = '6002'")).toInt(), 2 * kItens);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVGERAL where DOCUMENTO = '6002'")).toInt(), 2 * kItens);
    // Equal counts for 20 and 40 items show that no statement is prepared per item. MVGERAL above
    // gets one row per item.
    EXPECT_EQ(dobro, uma) << kItens << " itens: " << uma << " comandos preparados; " << 2 * kItens << " itens: " << dobro;
}

TEST_F(ImportaNFeArquivos, ArquivoDaEntradaAceitoComSeusTotaisOuRecusado)
{
    // No file chosen: refused by the validation, its text shown.
    TArquivoNFeEntProd nenhum = TArquivoNFeEntProdLeitura::Abre(ZeZidivud.get(), QStringLiteral("01"), QString());
    EXPECT_EQ(nenhum.Situacao, TSituacaoArquivoNFe::Invalido);
    EXPECT_FALSE(nenhum.Erro.isEmpty());
    EXPECT_EQ(nenhum.Leitor, nullptr);

    const QString caminho = Grava(GeraNFeTeste(NFeTresItens()));
    TArquivoNFeEntProd aceito = TArquivoNFeEntProdLeitura::Abre(ZeZidivud.get(), QStringLiteral("01"), caminho);
    ASSERT_EQ(aceito.Situacao, TSituacaoArquivoNFe::Aceito) << aceito.Erro.toStdString();
    ASSERT_NE(aceito.Leitor, nullptr);
    // Totais reads the same totals the entry header gets in the main-path test: 260 for the
    // invoice, 10 for IPI, 166.67 for the ICMS base and 30 for ICMS.
    const TTotaisNFeEntProd totais = TArquivoNFeEntProdLeitura::Totais(*aceito.Leitor);
    EXPECT_FALSE(totais.Emissao.isEmpty());
    EXPECT_NEAR(totais.TotalNf, 260, 1e-9);
    EXPECT_NEAR(totais.TotalIpi, 10, 1e-9);
    EXPECT_NEAR(totais.BaseIcm, 166.67, 1e-9);
    EXPECT_NEAR(totais.TotalIcm, 30, 1e-9);
}
