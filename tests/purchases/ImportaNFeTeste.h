/*
 * Shared fixtures for the NF-e import tests. ImportaNFeBase seeds branch 01 with state SP,
 * purchase operation 101, three products, CFOP 1102 and a city. Unless ConfiguraAMao is overridden
 * to return false, it also replaces the import settings with two layout versions, each listing two
 * schema files. ImportaNFeTela adds the entry screen: Abre creates it, and Importa starts an
 * inclusion and clicks the NF search button, routing each dialog that opens to the matching-screen
 * action or to one of three optional handlers. ImportaNFeArquivos validates a file directly,
 * without the screen, and Grava writes the XML that both paths read.
 */
#pragma once

// Fixtures of the supplier NF-e import tests: the purchase settings of
// branch 01, the import settings of both layouts, and the entry screen
// driven through "Importar NF".
#include "CadastroTeste.h"
#include "GeradorNFe.h"

#include "core/Mensagens.h"
#include "einvoice/import/ConhecimentoNFe.h"
#include "einvoice/import/DmImpNfe.h"
#include "einvoice/import/FProdutosImportadosNFe.h"
#include "einvoice/import/LeitorNFeImporta.h"
#include "einvoice/import/ParcelasPagarNFe.h"
#include "purchases/dialogs/ContSer.h"
#include "purchases/entry/FEntProd.h"
#include "purchases/entry/ImportaNFeEntProd.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <functional>

// Base of both test fixtures: database seeding, the NF-e import settings, writing of XML files and
// row counts.
class ImportaNFeBase : public CadastroTeste
{
protected:
    void SetUp() override
    {
        // Must run first, since the statements below change the database the base fixture
        // prepares.
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("05/03/2025");
        Executa(QStringLiteral("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'"));
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        // Operation 101 is the one Importa types on the entry screen; here it has GERAPAGAR 'S'.
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATUALEST, GERAPAGAR, GERALIVROS, "
                               "NOP) values ('101', 'COMPRA', '9', 'S', 'S', '2', '1102/')"));
        Executa(QStringLiteral("update PARAFAT set FORMULAPC = 'MF_PRECONF', FORMULAPV = 'MF_PRECOCUSTO', "
                               "TIPOCONTROLESUBST = 1"));
        Executa(QStringLiteral("update PARACAD set CODFORNECEMP = 'N'"));
        // Products 000101, 000202 and 000303 exist in every test; RelacionaProdutos adds its own
        // from 100001 on, so the codes never meet.
        for (const char* p : {"000101", "000202", "000303"})
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) values "
                                   "(:P1, 'PRODUTO', 'P', 'UN', 'UN')"),
                    {QString::fromLatin1(p)});
        Executa(QStringLiteral("update or insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA') matching (CFOP)"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('00007', "
                               "'SAO PAULO', 'SP', '3550308')"));
        // The schema list is deleted before the rows it points to through CODPARANFEIMP. Layout
        // 2.00 is then registered under code 1 and 1.10 under code 2.
        if (ConfiguraAMao()) {
            Executa(QStringLiteral("delete from PARANFEIMPXSD"));
            Executa(QStringLiteral("delete from PARANFEIMP"));
            Configura(QStringLiteral("2.00"), QStringLiteral("PL_006v"), 1);
            Configura(QStringLiteral("1.10"), QStringLiteral("PL_005f"), 2);
        }
    }
    // False: the test runs on the settings the new database was seeded with.
    virtual bool ConfiguraAMao() const { return true; }
    // The import configuration of branch 01 for one layout version.
    void Configura(const QString& versao, const QString& pasta, int codigo)
    {
        // The schema folder is the layout's subfolder pasta inside the DUDORER_SCHEMAS_NFE
        // directory fixed at build time.
        Executa(QStringLiteral("insert into PARANFEIMP (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) values (:P1, "
                               "'01', :P2, :P3)"),
                {codigo, versao, QDir(QStringLiteral(DUDORER_SCHEMAS_NFE)).filePath(pasta)});
        // ORDEM also fills the row's CODIGO, since :P1 is bound twice. The leiaute schema is
        // therefore 1 and the procNFe schema 2, for each layout again.
        int ordem = 1;
        for (const QString& a : {QStringLiteral("leiauteNFe_v") + versao + QStringLiteral(".xsd"),
                                 QStringLiteral("procNFe_v") + versao + QStringLiteral(".xsd")}) {
            Executa(QStringLiteral("insert into PARANFEIMPXSD (CODIGO, CODEMPRESA, CODPARANFEIMP, ORDEM, NOMEARQUIVO) "
                                   "values (:P1, '01', :P2, :P1, :P3)"),
                    {ordem, codigo, a});
            ++ordem;
        }
    }
    // Writes the bytes under nome in the test's temporary folder and returns the full path for
    // Importa or Valida. WriteOnly truncates an existing file, so the default name is shared by
    // repeated calls. The file is closed by f's destructor before the caller uses the path.
    QString Grava(const QByteArray& bytes, const QString& nome = QStringLiteral("nota.xml"))
    {
        const QString caminho = QDir(PastaTemporaria()).filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return caminho;
    }
    int Linhas(const char* tabela)
    {
        // The table name goes into the SQL text, because a table name can't be bound as a
        // parameter.
        return Valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt();
    }
    // Records message boxes and dialogs. Abre and ImportaRelacionados clear registros so that
    // assertions see only the messages of the step under test.
    TGravadorMensagens m_msgs;
};

// Fixture that drives the purchase entry screen through the NF-e import and its dialogs.
class ImportaNFeTela : public ImportaNFeBase
{
protected:
    void TearDown() override
    {
        if (t.f)
            t.f->close();
        // Deferred deletions are flushed before the base teardown, so the screen's deleteLater
        // work runs while the fixture still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ImportaNFeBase::TearDown();
    }
    void Abre()
    {
        t.f = new TFEntProd;
        t.f->show();
        t.f->activateWindow();
        // Lets the screen's show and activation events run. The messages they raise are then
        // discarded, so tests start with an empty record.
        QCoreApplication::processEvents();
        m_msgs.registros.clear();
    }
    // Inclusion with operation 101, then "Importar NF" on the file; acao
    // acts on the matching screen.
    void Importa(const QString& caminho, const std::function<void(TFProdutosImportadosNFe*)>& acao)
    {
        // F2 starts an inclusion, and 101 fills the operation before the NF search button is used.
        t.Tecla(Qt::Key_F2);
        t.Preenche(QStringLiteral("101"));
        // The file path is the answer given to the text prompt the search raises.
        m_msgs.respostasTexto = {caminho};
        // Dialogs are dispatched by type. The matching screen always goes to acao; the other three
        // go to their handler only when a test has set one, and otherwise get nothing from this
        // lambda.
        m_msgs.aoAbrirDialogo = [this, acao](QDialog* d) {
            if (auto* tela = qobject_cast<TFProdutosImportadosNFe*>(d))
                acao(tela);
            else if (auto* parcelas = qobject_cast<TFParcelasPagarNFe*>(d); parcelas && m_acaoParcelas)
                m_acaoParcelas(parcelas);
            else if (auto* conhec = qobject_cast<TFDadosConhecimentoNFe*>(d); conhec && m_acaoConhec)
                m_acaoConhec(conhec);
            else if (auto* series = qobject_cast<TFContSer*>(d); series && m_acaoSeries)
                m_acaoSeries(series);
        };
        t.Clica("btPesqNfe");
        // Cleared once the click returns, so dialogs of later steps are not routed to this acao.
        m_msgs.aoAbrirDialogo = nullptr;
    }
    // Types the codes of the rows, each followed by Enter, in edit mode.
    static void DigitaCodigos(TFProdutosImportadosNFe* d, const QStringList& codigos)
    {
        // btAlt switches the grid to edit mode. Typing starts at cell (0,0) and relies on each
        // Enter moving to the next row.
        QTest::mouseClick(d->btAlt, Qt::LeftButton);
        d->gridProdutos->setCurrentCell(0, 0);
        for (const QString& c : codigos) {
            QTest::keyClicks(d->gridProdutos, c);
            QTest::keyClick(d->gridProdutos, Qt::Key_Return);
        }
    }
    static QString Celula(TFProdutosImportadosNFe* d, int l, int c)
    {
        auto* it = d->gridProdutos->item(l, c);
        // An empty string for a cell with no item, so unfilled cells compare equal to QString().
        return it ? it->text() : QString();
    }
    // Supplier 000001 and products 100001 on, each related to the supplier
    // under the code "F" + its number, so that the matching screen comes
    // filled and its OK imports the file.
    void RelacionaProdutos(int quantos)
    {
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, CGCCPF, CODCIDADE) values ('000001', "
                               "'PAULISTA', '11222333000181', '00007')"));
        for (int i = 1; i <= quantos; ++i) {
            // Product codes are 100000 + i: 100001, 100002, and so on.
            const QString prod = QString::number(100000 + i);
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD, UNIDADEENT, UNIDADESAIDA) "
                                   "values (:P1, 'PRODUTO', 'P', 'UN', 'UN')"),
                    {prod});
            // The supplier's code is "F" plus i padded to five digits (i = 7 gives F00007).
            // ImportaRelacionados writes the same code into the XML items, which makes the
            // matching screen come filled.
            Executa(QStringLiteral("insert into RELPRFO (CODPROD, CODFORNEC, PRINCIPAL, CODPRODFORNEC) values (:P1, "
                                   "'000001', 'S', :P2)"),
                    {prod, QStringLiteral("F%1").arg(i, 5, 10, QLatin1Char('0'))});
        }
    }
    // Imports through the open entry screen the invoice of the given number
    // with the related products from primeiro on (listed from the highest
    // code down: the typing order is not the key's); what medida counts
    // meanwhile.
    qint64 ImportaRelacionados(const QString& numero, int primeiro, int itens, const std::function<qint64()>& medida)
    {
        TNFeTeste n;
        n.nNF = numero;
        // Items are appended from the last number down: primeiro 3 with itens 2 gives F00004, then
        // F00003.
        for (int i = primeiro + itens - 1; i >= primeiro; --i)
            n.itens.append({QStringLiteral("F%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Produto %1").arg(i),
                            QStringLiteral("5102"), QStringLiteral("UN"), QStringLiteral("2.0000"),
                            QStringLiteral("10.0000"), QStringLiteral("20.00"), IcmsTeste00("20.00", "18.00", "3.60"),
                            QString()});
        // Each item is 2 × 10.00 = 20.00 with 3.60 of ICMS (18% of 20.00). Three items therefore
        // give a total of "60.00" and vICMS "10.80".
        const QString total = QStringLiteral("%1.00").arg(itens * 20);
        n.vBC = n.vProd = n.vNF = total;
        n.vICMS = QString::number(itens * 3.6, 'f', 2);
        // A single installment carries the whole total.
        n.dups = {{QStringLiteral("001"), QStringLiteral("2025-04-01"), total}};
        // The file is named after the invoice number, so successive calls don't overwrite each
        // other.
        const QString caminho = Grava(GeraNFeTeste(n), numero + QStringLiteral(".xml"));
        // medida is read just before and after Importa, so the result excludes generating and
        // writing the XML.
        const qint64 antes = medida();
        // OK on the matching screen accepts the relations it came filled with.
        Importa(caminho, [](TFProdutosImportadosNFe* d) { QTest::mouseClick(d->BtOK, Qt::LeftButton); });
        const qint64 medido = medida() - antes;
        // No message is expected, and the invoice number labels the failure.
        EXPECT_EQ(m_msgs.Textos(), QStringList()) << numero.toStdString();
        // The entry screen's BtCancelar is clicked and the record cleared between imports, so the
        // next call begins from the same state.
        t.Clica("BtCancelar");
        m_msgs.registros.clear();
        return medido;
    }
    // Screen driver; t.f holds the screen created by Abre and is closed in TearDown.
    TTelaTeste<TFEntProd> t;
    // Optional handlers, empty by default, for the dialogs Importa routes besides the matching
    // screen.
    std::function<void(TFParcelasPagarNFe*)> m_acaoParcelas;
    std::function<void(TFDadosConhecimentoNFe*)> m_acaoConhec;
    std::function<void(TFContSer*)> m_acaoSeries;
};


// Fixture for validating files without the entry screen.
class ImportaNFeArquivos : public ImportaNFeBase
{
protected:
    // Validates the file as the import does; the error text.
    QString Valida(const QString& caminho)
    {
        TClassNFeImportaXML v;
        const QFileInfo info(caminho);
        // An empty path passes an empty file name and folder, instead of whatever QFileInfo yields
        // for an empty path.
        return v.ValidaArquivoNFe(ZeZidivud.get(), caminho.isEmpty() ? QString() : info.fileName(),
                                  QStringLiteral("01"), caminho.isEmpty() ? QString() : info.absolutePath());
    }
};
