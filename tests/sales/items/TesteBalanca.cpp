// Check-out scales on the simulated driver, and the item files of the label
// scales written from the configuration's "&Balança" page.
#include "../pos/PdvTeste.h"

#include "core/PastaPrograma.h"
#include "sales/items/balanca/Balanca.h"
#include "sales/items/balanca/ExportaBalanca.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Label-scale parameters shared by the record cases: identifier "2" and six reference digits are
// fixed, while the code width and price digits vary from case to case.
TParamBalanca Par(int tamCodEnvio = 6, int digsPreco = 6)
{
    TParamBalanca p;
    p.Identificador = QStringLiteral("2");
    p.DigsRef = 6;
    p.TamCodEnvio = tamCodEnvio;
    p.DigsPreco = digsPreco;
    return p;
}

// A product with reference 200123 whose fifth field, 30, ends each record's number block, as 030
// in the TXITENS lines.
TProdutoBalanca Queijo(const QString& unidade = QStringLiteral("KG"), double preco = 12.5,
                       const QString& descricao = QStringLiteral("QUEIJO PRATO"))
{
    return {QStringLiteral("200123"), unidade, descricao, preco, 30};
}

// With TamCodEnvio and DigsPreco at 4, the TXITENS code shrinks to 0123 but 1234.56 still takes
// six digits, 123456, so that line is exactly two bytes shorter than the one with 6 and 6.
TEST(RegistrosBalanca, CamposDeLarguraFixa)
{
    struct Caso {
        const char* nome;
        TRegistroBalanca registro;
        TProdutoBalanca produto;
        TParamBalanca par;
        QByteArray esperado;
    };
    // CADTXT is the code, P for KG or U for UNID, the description padded to 22 and ten digits
    // carrying 12.5 and 30. SETORTXT puts a 12-wide sector name before a code whose width follows
    // TamCodEnvio: 4 gives 0123, 6 gives 000123, 7 gives 0000123. TXITENS opens with 0104, then 0
    // for KG or 1 for UNID, the code, 12.50 as 001250, 030 and the padded description.
    const QList<Caso> casos{
        {"cadtxt", &FRegistroCadTxt, Queijo(), Par(), "000123PQUEIJO PRATO          0001250030\r\n"},
        {"cadtxt unid", &FRegistroCadTxt, Queijo(QStringLiteral("UNID")), Par(), "000123UQUEIJO PRATO          0001250030\r\n"},
        {"setortxt", &FRegistroSetorTxt, Queijo(), Par(), "MERCEARIA   0001230001001\r\n"},
        {"setortxt 4 digitos", &FRegistroSetorTxt, Queijo(), Par(4), "MERCEARIA   01230001001\r\n"},
        {"setortxt 7 digitos", &FRegistroSetorTxt, Queijo(), Par(7), "MERCEARIA   00001230001001\r\n"},
        {"txitens", &FRegistroTxItens, Queijo(), Par(),
         "01040000123001250030QUEIJO PRATO                       \r\n"},
        {"txitens unid", &FRegistroTxItens, Queijo(QStringLiteral("UNID")), Par(),
         "01041000123001250030QUEIJO PRATO                       \r\n"},
        {"txitens codigo 4, preco cresce", &FRegistroTxItens, Queijo(QStringLiteral("KG"), 1234.56), Par(4, 4),
         "010400123123456030QUEIJO PRATO                       \r\n"},
        {"txitens preco 6", &FRegistroTxItens, Queijo(QStringLiteral("KG"), 1234.56), Par(6, 6),
         "01040000123123456030QUEIJO PRATO                       \r\n"},
    };
    // Each record function is called through its TRegistroBalanca pointer; the result is raw bytes
    // with the CR LF included, so the comparison also checks the line ending.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.registro(c.produto, c.par), c.esperado);
    }
    // One byte per character: an accented description keeps the widths.
    const QByteArray pao = FRegistroCadTxt(Queijo(QStringLiteral("KG"), 12.5, QStringLiteral("PÃO DE QUEIJO")), Par());
    // 41 bytes is the plain CADTXT width: 6 code digits, 1 unit letter, 22 description, 10 digits
    // and CR LF.
    EXPECT_EQ(pao.size(), 41);
    // The description starts after the six code digits and the unit letter, at offset 7; the Ã is
    // stored as the single Latin-1 byte 0xC3.
    EXPECT_EQ(pao.mid(7, 13), QByteArray("P\xC3O DE QUEIJO"));
    // 57 is the plain TXITENS width (20 digits, a 35-wide description and CR LF), so the accented
    // text keeps one byte per character there too.
    EXPECT_EQ(FRegistroTxItens(Queijo(QStringLiteral("KG"), 12.5, QStringLiteral("PÃO DE QUEIJO")), Par()).size(), 57);
}

TEST(RegistrosBalanca, ValidadePeloCampoLivreTitulado)
{
    struct Caso {
        const char* nome;
        QStringList titulos, campos;
        int dias;
    };
    // A title matches after trimming and regardless of case, as " validade " shows. The field's
    // content must be a number followed by a blank: "30 DIAS" gives 30, while "30" alone and
    // "TRINTA DIAS" give 0. When two fields carry the title the later one wins (45), and with no
    // titled field the result is 0.
    const QList<Caso> casos{
        {"titulo 2", {"", " validade ", "", ""}, {"", "30 DIAS", "", ""}, 30},
        {"sem branco", {"VALIDADE", "", "", ""}, {"30", "", "", ""}, 0},
        {"nao numero", {"VALIDADE", "", "", ""}, {"TRINTA DIAS", "", "", ""}, 0},
        {"ultimo vence", {"VALIDADE", "", "", "VALIDADE"}, {"10 D", "", "", "45 D"}, 45},
        {"sem titulo", {"PESO", "", "", ""}, {"10 D", "", "", ""}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(FValidadeBalanca(c.titulos, c.campos), c.dias);
    }
}

// Installs one simulated driver as both the PC-scale library and the Toledo port, and removes both
// in TearDown so the simulation does not outlive the test.
class BalancaSimulada : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DefineBibliotecaBalanca(b);
        DefinePortaToledo(b);
    }
    void TearDown() override
    {
        DefineBibliotecaBalanca(nullptr);
        DefinePortaToledo(nullptr);
    }
    std::shared_ptr<TBalancaSimulada> b = std::make_shared<TBalancaSimulada>();
    // Collects the messages shown while the test runs; Textos() gives their texts in order.
    TGravadorMensagens m_msgs;
};

TEST_F(BalancaSimulada, StatusEModeloDecidemOPeso)
{
    struct Caso {
        double status;
        QString nome;
        double gramas, peso;
    };
    // Only status 1 yields a weight. The model comes from the name's last letters: BP and CS read
    // grams, so 1500 becomes 1.5 and 2500 becomes 2.5; MF takes the value as is, 2.25; XX and the
    // short name CURTO give 0.
    const QList<Caso> casos{
        {0, QStringLiteral("SIMULADA   BP"), 1500, 0},    {3, QStringLiteral("SIMULADA   BP"), 1500, 0},
        {4, QStringLiteral("SIMULADA   BP"), 1500, 0},    {1, QStringLiteral("SIMULADA   BP"), 1500, 1.5},
        {1, QStringLiteral("SIMULADA   CS"), 2500, 2.5},  {1, QStringLiteral("SIMULADA   MF"), 2.25, 2.25},
        {1, QStringLiteral("SIMULADA   XX"), 1500, 0},    {1, QStringLiteral("CURTO"), 1500, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString() + " " + std::to_string(c.status));
        b->Status = c.status;
        b->Nome = c.nome;
        b->PesoGramas = c.gramas;
        // Built anew for each case, after the status, name and grams have been set on the shared
        // driver.
        TBalancaPcScale balanca;
        EXPECT_DOUBLE_EQ(balanca.Peso(), c.peso);
    }
    // None of these readings, the zero ones included, shows a message.
    EXPECT_TRUE(m_msgs.Textos().isEmpty());
}

TEST_F(BalancaSimulada, FimDeLeituraComFalhaMostraAMensagemDoDriver)
{
    // A reading that fails only at its end still returns its weight, 800 grams as 0.8, and shows
    // the driver's own error text once.
    b->Finaliza = false;
    b->PesoGramas = 800;
    TBalancaPcScale balanca;
    EXPECT_DOUBLE_EQ(balanca.Peso(), 0.8);
    EXPECT_EQ(m_msgs.Textos(), QStringList{b->MensagemErro});
    // A reading that does not start calls nothing else.
    b->Chamadas.clear();
    b->Inicia = false;
    EXPECT_DOUBLE_EQ(balanca.Peso(), 0);
    EXPECT_EQ(b->Chamadas, QStringList{QStringLiteral("InicializaLeitura")});
}

TEST_F(BalancaSimulada, ToledoNoCheckout)
{
    // The Toledo answer "01234" is read as 1.234; the call opens port 2, takes the weight and
    // closes the port, in that order.
    b->RespostaToledo = "01234";
    EXPECT_DOUBLE_EQ(FPesoCheckout(1, 2), 1.234);
    EXPECT_EQ(b->Chamadas, (QStringList{QStringLiteral("AbrePorta 2"), QStringLiteral("PegaPeso"), QStringLiteral("FechaPorta")}));
    // A port that does not open is told apart and leaves the weight at 1.
    b->Abertura = -2;
    // Abertura -2 stands for a port that does not open.
    TBalancaToledo t(0);
    EXPECT_DOUBLE_EQ(t.Peso(), 1);
    EXPECT_FALSE(t.Conectou());
    // Through FPesoCheckout the same failure returns 1 and shows the connection message, once.
    EXPECT_DOUBLE_EQ(FPesoCheckout(1, 0), 1);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não foi possivel conectar-se à balança.")});
    b->Abertura = 0;
    // With the port open but ResultadoPeso 0 the read itself fails: the weight again stays 1, and
    // the message names the Toledo read instead of the connection.
    b->ResultadoPeso = 0;
    m_msgs.registros.clear();
    EXPECT_DOUBLE_EQ(FPesoCheckout(1, 0), 1);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Não foi possivel pegar o peso da balança Toledo.")});
}

// The page control inside the "&Balança" page.
QTabWidget* AbasInternas(QDialog* d)
{
    // Page 8 of PageControl1 is the scale page; the first QTabWidget found under it is taken, and
    // nullptr is returned when it has none.
    QWidget* balanca = d->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->widget(8);
    const QList<QTabWidget*> abas = balanca->findChildren<QTabWidget*>();
    return abas.isEmpty() ? nullptr : abas.first();
}

// Clicks the centre of tab i on the bar, as a user would, so the change goes through the bar's own
// handling; does nothing when the page has no inner tabs.
void ClicaNaAbaInterna(QDialog* d, int i)
{
    QTabWidget* abas = AbasInternas(d);
    if (abas)
        QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(i).center());
}

// The "&Balança" page of the configuration.
class BalancaConfig : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        // The program folder is the temporary folder while the test runs; TearDown sets it back to
        // an empty string.
        DefinePastaPrograma(PastaTemporaria());
        DefineBibliotecaBalanca(b);
        // These values match Par(), and free field 2 titled VALIDADE holds '30 DIAS' for the
        // single product, so the exported lines equal the record cases' strings, validity 30
        // included.
        Executa(QStringLiteral("update PARAMPDV set IDENBALANCACODBARRA = '2', DIGSREFCODBARRA = 6, TAMCODENVIO = 6, "
                               "DIGSPRBALANCA = 6"));
        Executa(QStringLiteral("update PARACAD set CAMPOLIVREPROD2 = 'VALIDADE'"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, REFERENCIA, ATIVO, GRADE, TIPOPROD, "
                               "PRECO, CAMPOLIVRE2) values ('000200', 'QUEIJO PRATO', 'KG', '200123', 'S', 0, 'P', 12.5, "
                               "'30 DIAS')"));
    }
    void TearDown() override
    {
        DefineBibliotecaBalanca(nullptr);
        DefinePastaPrograma(QString());
        PdvTeste::TearDown();
    }
    // Runs acao inside the modal configuration. The hook ignores every other dialog, selects page
    // 8 directly, then rejects, so nothing is saved. The click on BtConfig is what opens the
    // dialog that the hook then meets.
    void NaPagina(std::function<void(QDialog*)> acao)
    {
        m_msgs.aoAbrirDialogo = [acao](QDialog* d) {
            if (d->objectName() != QLatin1String("FCoPDVNF"))
                return;
            d->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(8);
            acao(d);
            d->reject();
        };
        QTest::mouseClick(t.f->BtConfig, Qt::LeftButton);
    }
    QByteArray Arquivo(const QString& nome)
    {
        QFile f(QDir(PastaTemporaria()).filePath(nome));
        // A missing file reads as the marker "(ausente)", so a failed export shows up in the
        // comparison as readable text rather than as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
    }
    std::shared_ptr<TBalancaSimulada> b = std::make_shared<TBalancaSimulada>();
};

TEST_F(BalancaConfig, ExportacoesGravamOsArquivosEscolhidos)
{
    Abre();
    m_msgs.registros.clear();
    const QDir pasta(PastaTemporaria());
    struct Caso {
        const char* botao;
        QStringList arquivos;
        QMap<QString, QByteArray> esperado;
        QStringList mensagens;
    };
    // Each path queued from arquivos answers one save question, in order: the Filizola export asks
    // for CADTXT and then SETORTXT, the Toledo one for TXITENS. Each export ends with a single
    // "Arquivo gerado!".
    const QList<Caso> casos{
        {"BtnExportaFilizola",
         {QStringLiteral("CADTXT.TXT"), QStringLiteral("SETORTXT.TXT")},
         {{QStringLiteral("CADTXT.TXT"), "000123PQUEIJO PRATO          0001250030\r\n"},
          {QStringLiteral("SETORTXT.TXT"), "MERCEARIA   0001230001001\r\n"}},
         {QStringLiteral("Arquivo gerado!")}},
        {"btnExportaToledo",
         {QStringLiteral("TXITENS.TXT")},
         {{QStringLiteral("TXITENS.TXT"), "01040000123001250030QUEIJO PRATO                       \r\n"}},
         {QStringLiteral("Arquivo gerado!")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        // Messages and queued answers are cleared per case, so a leftover answer cannot serve the
        // next export.
        m_msgs.registros.clear();
        m_msgs.respostasTexto.clear();
        for (const QString& a : c.arquivos)
            m_msgs.respostasTexto << pasta.filePath(a);
        NaPagina([&c](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>(QString::fromLatin1(c.botao)), Qt::LeftButton); });
        for (auto i = c.esperado.cbegin(); i != c.esperado.cend(); ++i)
            EXPECT_EQ(Arquivo(i.key()), i.value()) << i.key().toStdString();
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
    }
}

TEST_F(BalancaConfig, CancelarOSegundoArquivoDaFilizolaDeixaSoOPrimeiro)
{
    Abre();
    m_msgs.registros.clear();
    // Only the first path is queued, so the second file question gets no answer: CADTXT is written
    // at its 41 bytes, SETORTXT never appears, and no success message follows.
    m_msgs.respostasTexto = {QDir(PastaTemporaria()).filePath(QStringLiteral("CADTXT.TXT"))};
    NaPagina([](QDialog* d) {
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtnExportaFilizola")), Qt::LeftButton);
    });
    EXPECT_EQ(Arquivo(QStringLiteral("CADTXT.TXT")).size(), 41);
    EXPECT_FALSE(QFile::exists(QDir(PastaTemporaria()).filePath(QStringLiteral("SETORTXT.TXT"))));
    EXPECT_EQ(m_msgs.Textos(), QStringList());
}

TEST_F(BalancaConfig, ConfigurarFilizolaComFalhaDoDriver)
{
    // The driver's configure call fails; to reach the button the test opens inner tab 1, turns the
    // check-out scale on and picks model 0. The click then shows the DLL message, with \r as its
    // line break.
    b->Configura = false;
    Abre();
    m_msgs.registros.clear();
    NaPagina([](QDialog* d) {
        ClicaNaAbaInterna(d, 1);
        d->findChild<QCheckBox*>(QStringLiteral("UsaBalancaCheckout"))->click();
        d->findChild<QRadioButton*>(QStringLiteral("TipoBalanca0"))->click();
        auto* bt = d->findChild<QPushButton*>(QStringLiteral("BtnConfiguraBalanca"));
        EXPECT_TRUE(bt->isVisibleTo(d));
        QTest::mouseClick(bt, Qt::LeftButton);
    });
    EXPECT_EQ(m_msgs.Textos(),
              QStringList{QStringLiteral("Erro ao configurar a balança.\rVerifique se a DLL PCSCALE.DLL está instalada")});
}

// The scale page holds two inner pages: the bar codes of the label scales
// and the check-out scale; arriving at the page shows the first.
TEST_F(BalancaConfig, PaginasInternasDeCodigoDeBarrasEDoCheckOut)
{
    Abre();
    QStringList abas, lugares;
    QList<int> atuais;
    m_msgs.aoAbrirDialogo = [&](QDialog* d) {
        if (d->objectName() != QLatin1String("FCoPDVNF"))
            return;
        // Shown, so tab clicks and visibility act as they do on screen.
        d->show();
        auto* paginas = d->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        auto clicaPagina = [paginas](int i) {
            QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(i).center());
        };
        // The scale page is reached by clicking its tab, not by setCurrentIndex, so the inner page
        // chosen on arrival is the one a user would meet.
        clicaPagina(8);
        QTabWidget* internas = AbasInternas(d);
        // Without inner tabs the lists stay empty, and the expectations below fail on them.
        if (!internas) {
            d->reject();
            return;
        }
        for (int i = 0; i < internas->count(); ++i)
            abas << internas->tabText(i);
        // Each control is paired with the title of the inner tab holding it, or "-" when it is
        // missing or sits under neither tab.
        for (const char* nome : {"IdenBalanca", "DigsRef", "TipoValorPeso", "DigsValorPeso", "DigsDecms", "DigsPrBalan",
                                 "TamCodEnvio", "BtnExportaFilizola", "btnExportaToledo", "UsaBalancaCheckout", "TipoBalanca",
                                 "PortaBalanca", "BtnConfiguraBalanca"}) {
            QWidget* w = d->findChild<QWidget*>(QString::fromLatin1(nome));
            QString aba = QStringLiteral("-");
            for (int i = 0; i < internas->count(); ++i)
                if (w && internas->widget(i)->isAncestorOf(w))
                    aba = internas->tabText(i);
            lugares << QString::fromLatin1(nome) + QLatin1Char(':') + aba;
        }
        // atuais collects the inner index on arrival and after clicking tab 1, the enabled state
        // of TipoBalanca as 0 or 1, and the index after leaving to page 0 and coming back.
        atuais << internas->currentIndex();
        ClicaNaAbaInterna(d, 1);
        atuais << internas->currentIndex();
        // With the check-out scale off, its model cannot be chosen.
        atuais << d->findChild<QWidget*>(QStringLiteral("TipoBalanca"))->isEnabled();
        clicaPagina(0);
        clicaPagina(8);
        atuais << internas->currentIndex();
        d->reject();
    };
    QTest::mouseClick(t.f->BtConfig, Qt::LeftButton);
    EXPECT_EQ(abas, (QStringList{QStringLiteral("Código de Barra&s"), QStringLiteral("Chec&k Out")}));
    const QString codigo = QStringLiteral(":Código de Barra&s"), checkout = QStringLiteral(":Chec&k Out");
    EXPECT_EQ(lugares, (QStringList{"IdenBalanca" + codigo, "DigsRef" + codigo, "TipoValorPeso" + codigo,
                                    "DigsValorPeso" + codigo, "DigsDecms" + codigo, "DigsPrBalan" + codigo,
                                    "TamCodEnvio" + codigo, "BtnExportaFilizola" + codigo, "btnExportaToledo" + codigo,
                                    "UsaBalancaCheckout" + checkout, "TipoBalanca" + checkout, "PortaBalanca" + checkout,
                                    "BtnConfiguraBalanca" + checkout}))
        << lugares.join(QLatin1Char('|')).toStdString();
    // 0, 1, 0, 0: the first inner page on arrival, the check-out page after the click, the model
    // disabled while the check-out scale is off, and the first page again after returning.
    EXPECT_EQ(atuais, (QList<int>{0, 1, 0, 0}));
}

} // namespace
