// Optical consultations of the customer register, typed on their page and
// written with the customer.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/AbreTela.h"
#include "core/ui/FormRegistry.h"
#include "registers/customers/Cliente.h"
#include "registers/customers/ClienteOftalmologico.h"
#include "registers/customers/ImpressaoConsultaOftalmologica.h"
#include "registers/customers/RelClientes.h"
#include "printing/Canvas.h"

#include <QDialog>
#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTableWidget>

namespace {

struct Tela : TTelaTeste<TFCadClie> {
    using TTelaTeste::Campo;
    // Reads a field's current text without typing into it, so no Return handling runs.
    QString Texto(const char* nome) const { return TTelaTeste::Campo(nome)->text(); }
    // Types into a field as a user would: select all, Backspace to clear, the keys of texto, then
    // Return, so the form's own entry handling runs. For example, "7" typed in LONGELENTESFABRIC
    // comes back as 00007 with the description filled.
    void Campo(const char* nome, const QString& texto)
    {
        QLineEdit* e = TTelaTeste::Campo(nome);
        // ASSERT_TRUE in a void helper returns only from this helper, so the test carries on; the
        // field name is streamed to tell which field was missing or disabled.
        ASSERT_TRUE(e && e->isEnabled()) << nome;
        // Focus is given first so the field is the focus widget when its keys arrive, as it would
        // be for a typing user.
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Clicks the tab whose caption matches, by mouse on the tab bar, so the switch goes through
    // the same signals as a user's click. The assertion then fails if no tab has that caption or
    // the click did not make it current. If several tabs share a caption, each is clicked and the
    // last one stays current.
    void ClicaAba(QTabWidget* abas, const QString& texto)
    {
        for (int i = 0; i < abas->count(); ++i)
            if (abas->tabText(i) == texto)
                QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(i).center());
        ASSERT_EQ(abas->tabText(abas->currentIndex()), texto);
    }
    // Clicks the centre of the first-column cell of the given row in the consultations grid; the
    // row must already exist in the grid.
    void ClicaConsulta(int linha)
    {
        QTableWidget* g = f->DadosOftalmologicos->GridConsultas;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(linha, 0)).center());
    }
};

} // namespace

// Fixture for the customer register with the consultations page enabled; each test opens the form
// through Abre, and TearDown closes and deletes it.
class CadClieOftalmologico : public CadastroTeste
{
protected:
    void SetUp() override
    {
        // The base setup runs first; everything below writes to the database it prepares.
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        // A fixed movement date keeps date-dependent behaviour of the form the same on every run.
        LoginContext().DataMovimento = QStringLiteral("10/01/2024");
        // Each parameter table is emptied and given a single known row. In PARACAD, GRAVARRECEITAS
        // 'C' is the value under which the consultations page appears;
        // PaginaSoComConsultasNoCadastro shows that 'P' leaves it out.
        Executa(QStringLiteral("delete from PARACAD"));
        Executa(QStringLiteral("insert into PARACAD (CODCLIENTEEMP, BLOQCGCINVCLI, BLOQIEINVCLI, OBRIGALIMITECREDITO, "
                               "DADOSOFTALMOLOGICOSCLI, GRAVARRECEITAS) values ('N', 'N', 'N', 'N', 'S', 'C')"));
        Executa(QStringLiteral("delete from PARATLM"));
        Executa(QStringLiteral("insert into PARATLM (VALIDADECADASTRO) values (0)"));
        Executa(QStringLiteral("delete from PARAFAT"));
        Executa(QStringLiteral("insert into PARAFAT (BLOQUEIACPFCGC) values ('0')"));
        // PARANFE is only emptied, with no row inserted.
        Executa(QStringLiteral("delete from PARANFE"));
        // Firebird "update or insert ... matching" keeps the state and city present without
        // duplicating rows across runs; city 00123 is the one DigitaCliente types as "123".
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)"));
        Executa(QStringLiteral("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00123', 'BETIM', 'MG') "
                               "matching (CODCIDADE)"));
        // Both tables start empty, so the first saved customer gets code 00000001 and consultation
        // counts start from zero.
        Executa(QStringLiteral("delete from NCLIENTE"));
        Executa(QStringLiteral("delete from CLIENTEOFTALMOLOGICO"));
    }
    // Runs before the base teardown, so the form is gone before the base cleans up.
    void TearDown() override
    {
        // t.f may already be null, because PaginaSoComConsultasNoCadastro deletes the form itself
        // and nulls the pointer.
        if (t.f) {
            // The option is reset to Nenhuma before closing, leaving the form out of any inclusion
            // or edit a test left open.
            t.f->Opcao = TOpcao::Nenhuma;
            t.f->close();
            delete t.f;
        }
        CadastroTeste::TearDown();
    }
    // Each call creates a new form, so a test that opens twice must delete the previous one first,
    // as the loop in PaginaSoComConsultasNoCadastro does.
    void Abre()
    {
        t.f = new TFCadClie;
        t.f->show();
        // Maximised, every page's tab is in sight.
        t.f->resize(1600, 900);
    }
    // Types the smallest set of fields used for a new natural-person customer, in the order the
    // form visits them. Each field gets its Return before the next one is typed.
    void DigitaCliente()
    {
        t.Campo("Nome", QStringLiteral("JOAO DA SILVA"));
        t.Campo("Endereco", QStringLiteral("RUA B"));
        t.Campo("Estado", QStringLiteral("MG"));
        t.Campo("CodCidade", QStringLiteral("123"));
        t.Campo("CodTipoPes", QStringLiteral("F"));
        t.Campo("CGCCPF", QStringLiteral("52998224725"));
    }
    // Types a new consultation on its page and records it in the list.
    void DigitaConsulta(const QString& data, const QString& medico)
    {
        // The helper switches to the page itself, so it works whatever tab is current. "1,25" uses
        // the comma decimal the form displays, and it is stored as 1.250000000000000.
        t.ClicaAba(t.f->PageCliente, QStringLiteral("Dados Oftalmológicos"));
        t.Clica("BtIncluirConsulta");
        t.Campo("DataConsulta", data);
        t.Campo("MEDICO", medico);
        t.ClicaAba(t.f->DadosOftalmologicos->PaginasConsulta, QStringLiteral("Longe"));
        t.Campo("LONGEODESF", QStringLiteral("1,25"));
        t.Clica("BtGravarConsulta");
    }
    // Converts the first value of a count query to int.
    int Conta(const QString& sql) { return Valor(sql).toInt(); }

    // Holds the form under test; TearDown deletes it when it is not null.
    Tela t;
};

TEST_F(CadClieOftalmologico, ConsultasGravadasComOCliente)
{
    TGravadorMensagens mensagens;
    Abre();
    // The page is a tab of PageCliente because GRAVARRECEITAS is 'C' in SetUp.
    ASSERT_GE(t.f->PageCliente->indexOf(t.f->DadosOftalmologicos), 0);
    // Including a consultation is blocked until F2 starts a customer inclusion.
    EXPECT_FALSE(t.Bt("BtIncluirConsulta")->isEnabled());
    t.Tecla(Qt::Key_F2);
    DigitaCliente();
    DigitaConsulta(QStringLiteral("05/01/2024"), QStringLiteral("DR PAULO"));
    // Column 2 holds the patient. No PACIENTE was typed, so it shows the customer's Nome, and the
    // same name is stored as PACIENTE.
    EXPECT_EQ(t.f->DadosOftalmologicos->GridConsultas->item(0, 2)->text(), QStringLiteral("JOAO DA SILVA"));

    // The same date and patient again is refused.
    mensagens.registros.clear();
    // Same date and patient as the first consultation; only the doctor differs, and the
    // consultation is still refused with exactly one message.
    DigitaConsulta(QStringLiteral("05/01/2024"), QStringLiteral("DR OUTRO"));
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Já existe esta consulta cadastrada. Não sera possível recadastra-la.")});
    // Leaves the refused entry so the page is free for the next steps.
    t.Clica("BtCancelarConsulta");
    // Nothing reaches the database before the customer is saved.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTEOFTALMOLOGICO")), 0);

    // Saving the customer writes the listed consultations with it. Expected row: code 00000001,
    // patient from Nome, LONGEODESF 1,25 rendered by the database as 1.250000000000000, and
    // TIPOPRISMA 0 when no prism was typed.
    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select CODCLIENTE || '|' || PACIENTE || '|' || MEDICO || '|' || LONGEODESF || '|' || "
                                   "TIPOPRISMA from CLIENTEOFTALMOLOGICO where DATACONS = '2024-01-05'"))
                  .toString(),
              QStringLiteral("00000001|JOAO DA SILVA|DR PAULO|1.250000000000000|0"));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTEOFTALMOLOGICO")), 1);

    // A consultation typed in an inclusion that is then abandoned stays out.
    t.f->Nome->setFocus();
    // One yes answer is queued for the confirmation that this sequence raises.
    mensagens.respostas = {true};
    DigitaConsulta(QStringLiteral("06/01/2024"), QStringLiteral("DR ANA"));
    t.Clica("BtCancelar");
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTEOFTALMOLOGICO")), 1);

    // Removing the only consultation and saving the customer deletes it.
    t.Tecla(Qt::Key_F3);
    // Code "1" typed in a search by code loads customer 00000001.
    t.Campo("CodCliente", QStringLiteral("1"));
    t.ClicaAba(t.f->PageCliente, QStringLiteral("Dados Oftalmológicos"));
    ASSERT_EQ(t.f->DadosOftalmologicos->GridConsultas->item(0, 1)->text(), QStringLiteral("DR PAULO"));
    // Clicking a row loads that consultation back into the page fields, shown again with the comma
    // decimal.
    t.ClicaConsulta(0);
    EXPECT_EQ(t.Campo("LONGEODESF")->text(), QStringLiteral("1,25"));
    // The queued yes answers the removal confirmation.
    mensagens.respostas = {true};
    t.Clica("BtExcluirConsulta");
    // Removal only affects the list; the row stays in the database until BtOk saves the customer.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTEOFTALMOLOGICO")), 1);
    t.Clica("BtOk");
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTEOFTALMOLOGICO")), 0);
}

TEST_F(CadClieOftalmologico, PaginaSoComConsultasNoCadastro)
{
    // Only 'C' puts the consultations page among the tabs; each pass opens a new form under the
    // updated parameter.
    for (const char* gravar : {"P", "C"}) {
        Executa(QStringLiteral("update PARACAD set GRAVARRECEITAS = '%1'").arg(QString::fromLatin1(gravar)));
        Abre();
        EXPECT_EQ(t.f->PageCliente->indexOf(t.f->DadosOftalmologicos) >= 0, gravar[0] == 'C') << gravar;
        // The form is closed, deleted and nulled inside the loop, so the next Abre does not leak
        // it and TearDown skips it.
        t.f->close();
        delete t.f;
        t.f = nullptr;
    }
}

TEST_F(CadClieOftalmologico, ConsultaRecusadaNaoEntraNaLista)
{
    // Each case is one invalid consultation and the single message it must raise; the value is
    // also used to label failures.
    const struct {
        const char* paciente;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"", "10", "Paciente não foi informado favor verificar."},
        {"MARIA", "-5", "Valor da consulta não pode ser negativo."},
    };
    TGravadorMensagens mensagens;
    Abre();
    t.Tecla(Qt::Key_F2);
    t.ClicaAba(t.f->PageCliente, QStringLiteral("Dados Oftalmológicos"));
    // No customer is typed, so each case goes through the page's own checks under a bare F2
    // inclusion.
    for (const auto& c : casos) {
        mensagens.registros.clear();
        t.Clica("BtIncluirConsulta");
        t.Campo("DataConsulta", QStringLiteral("05/01/2024"));
        t.Preenche("PACIENTE", QString::fromUtf8(c.paciente));
        t.Campo("VALOR", QString::fromLatin1(c.valor));
        t.Clica("BtGravarConsulta");
        EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.valor;
        // A refused consultation must not enter the page's list.
        EXPECT_TRUE(t.f->DadosOftalmologicos->Consultas().isEmpty()) << c.valor;
        // Cancelling each time lets the next case start a fresh consultation.
        t.Clica("BtCancelarConsulta");
    }
}

TEST_F(CadClieOftalmologico, LogoJpegGravadoComoBitmap)
{
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().CodEmpresa = QStringLiteral("01");
    Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'POSTO UM') "
                           "matching (CODEMPRESA)"));
    // With no logo stored, the first click goes straight to asking for a file rather than asking
    // whether to replace one.
    Executa(QStringLiteral("update FILIAIS set LOGOFILIAL = null"));
    QTemporaryDir pasta;
    const QString jpg = pasta.filePath(QStringLiteral("logo.jpg"));
    // A tiny 8x8 solid image keeps the file small; the JPEG sits in a temporary directory that is
    // removed when pasta leaves scope.
    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(jpg, "JPEG"));
    TGravadorMensagens mensagens;
    Abre();
    t.ClicaAba(t.f->PageCliente, QStringLiteral("Dados Oftalmológicos"));
    // The queued text answer stands in for the file name the button asks for.
    mensagens.respostasTexto = {jpg};
    t.Clica("BtImagem");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Imagem gravada com sucesso.")});
    const QByteArray logo = Valor(QStringLiteral("select LOGOFILIAL from FILIAIS where CODEMPRESA = '01'")).toByteArray();
    // "BM" is the BMP file signature, so the JPEG was converted rather than stored as is.
    EXPECT_TRUE(logo.startsWith("BM"));
    // Decoding the stored bytes as BMP must give back the 8x8 size.
    EXPECT_TRUE(QImage::fromData(logo, "BMP").size() == QSize(8, 8));

    // With a logo stored, "Não" keeps it and no file is asked for.
    mensagens.registros.clear();
    // false answers "Não" to the replacement question; with no text answer queued, a file prompt
    // would receive nothing.
    mensagens.respostas = {false};
    mensagens.respostasTexto.clear();
    t.Clica("BtImagem");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Já existe uma imagem salva, deseja altera-la?")});
    EXPECT_EQ(Valor(QStringLiteral("select LOGOFILIAL from FILIAIS where CODEMPRESA = '01'")).toByteArray(), logo);
}

TEST_F(CadClieOftalmologico, FabricanteProcuradoNoCadastro)
{
    Executa(QStringLiteral("update or insert into CADFABR (CODFABRIC, DESCRICAO) values ('00007', 'LENTES SOL') "
                           "matching (CODFABRIC)"));
    // Code 00099 is deleted so the test can rely on it not existing.
    Executa(QStringLiteral("delete from CADFABR where CODFABRIC = '00099'"));
    TGravadorMensagens mensagens;
    Abre();
    t.Tecla(Qt::Key_F2);
    DigitaCliente();
    t.ClicaAba(t.f->PageCliente, QStringLiteral("Dados Oftalmológicos"));
    t.Clica("BtIncluirConsulta");
    t.Campo("DataConsulta", QStringLiteral("07/01/2024"));
    t.ClicaAba(t.f->DadosOftalmologicos->PaginasConsulta, QStringLiteral("Longe"));
    t.Campo("LONGELENTESFABRIC", QStringLiteral("7"));
    // The typed "7" is zero-padded to five digits and the description is looked up, then focus
    // moves on to PERTOODESF.
    EXPECT_EQ(t.Campo("LONGELENTESFABRIC")->text(), QStringLiteral("00007"));
    EXPECT_EQ(t.Campo("LONGEDESCFABRIC")->text(), QStringLiteral("LENTES SOL"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("PERTOODESF"));
    mensagens.registros.clear();
    // An unknown code raises one message, clears the field and keeps focus there, so no invalid
    // code can be saved.
    t.Campo("PERTOLENTESFABRIC", QStringLiteral("99"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Fabricante não cadastrado.")});
    EXPECT_EQ(t.Campo("PERTOLENTESFABRIC")->text(), QString());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("PERTOLENTESFABRIC"));
    t.Clica("BtGravarConsulta");
    t.Clica("BtOk");
    // coalesce turns the null PERTOLENTESFABRIC into an empty string; otherwise the whole
    // concatenation would be null.
    EXPECT_EQ(Valor(QStringLiteral("select LONGELENTESFABRIC || '|' || coalesce(PERTOLENTESFABRIC, '') from "
                                   "CLIENTEOFTALMOLOGICO"))
                  .toString(),
              QStringLiteral("00007|"));
}

TEST_F(CadClieOftalmologico, ConsultaImpressaComFabricanteELogo)
{
    LoginContext().CodEmpresa = QStringLiteral("01");
    Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'POSTO UM') "
                           "matching (CODEMPRESA)"));
    QByteArray bmp;
    {
        QImage imagem(8, 8, QImage::Format_RGB32);
        imagem.fill(Qt::blue);
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(imagem.save(&b, "BMP"));
    }
    // The BMP bytes are bound to :P1 as the company's logo.
    Executa(QStringLiteral("update FILIAIS set LOGOFILIAL = :P1 where CODEMPRESA = '01'"), {bmp});
    Executa(QStringLiteral("update or insert into CADFABR (CODFABRIC, DESCRICAO) values ('00003', 'ZEISS VISION') "
                           "matching (CODFABRIC)"));
    QVector<QVector<TPaginaRelCliente>> impressas;
    QByteArray logoImpresso;
    // Saida() returns an assignable hook, so the test saves it and replaces it with a lambda that
    // records each page set and logo. The lambda refers to locals of this test, so the old hook is
    // put back before they go out of scope.
    const auto saidaAnterior = TImpressaoConsultaOftalmologica::Saida();
    TImpressaoConsultaOftalmologica::Saida() = [&](const QVector<TPaginaRelCliente>& paginas, const QByteArray& logo) {
        impressas << paginas;
        logoImpresso = logo;
    };
    TGravadorMensagens mensagens;
    Abre();
    t.ClicaAba(t.f->PageCliente, QStringLiteral("Dados Oftalmológicos"));
    // With no customer loaded there is nothing to print, and the hook is not called.
    t.Clica("BtImprimirConsulta");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Não a dados para gerar esta impressão")});

    t.Tecla(Qt::Key_F2);
    DigitaCliente();
    t.ClicaAba(t.f->PageCliente, QStringLiteral("Dados Oftalmológicos"));
    t.Clica("BtIncluirConsulta");
    t.Campo("DataConsulta", QStringLiteral("05/01/2024"));
    t.Campo("MEDICO", QStringLiteral("DR PAULO"));
    t.ClicaAba(t.f->DadosOftalmologicos->PaginasConsulta, QStringLiteral("Longe"));
    t.Campo("LONGEODESF", QStringLiteral("1,25"));
    t.Campo("LONGELENTESFABRIC", QStringLiteral("3"));
    t.Clica("BtGravarConsulta");

    // Nothing loaded on the page: nothing to print.
    mensagens.registros.clear();
    // The consultation is in the list but none is loaded on the page, so printing is refused.
    t.Clica("BtImprimirConsulta");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Selecione a consulta a ser impressa.")});
    EXPECT_TRUE(impressas.isEmpty());

    t.ClicaConsulta(0);
    mensagens.registros.clear();
    t.Clica("BtImprimirConsulta");
    // The previous output hook is restored right after the only print that should reach it.
    TImpressaoConsultaOftalmologica::Saida() = saidaAnterior;
    EXPECT_EQ(mensagens.Textos(), QStringList());
    ASSERT_EQ(impressas.size(), 1);
    // The logo handed to printing is the stored BMP bytes unchanged.
    EXPECT_EQ(logoImpresso, bmp);
    // Texts of the first page of the single print; a failed check streams every text to show what
    // was drawn.
    const QStringList textos = impressas.first().first().Textos();
    for (const QString& esperado : {QStringLiteral("POSTO UM"), QStringLiteral("Médico: DR PAULO"),
                                    QStringLiteral("Paciente: JOAO DA SILVA"), QStringLiteral("Data da consulta: 05/01/2024"),
                                    QStringLiteral("Fabricante: 00003 - ZEISS VISION"), QStringLiteral("1,25")})
        EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString() << "\n" << textos.join(QLatin1Char('\n')).toStdString();

    // The page as a PDF reads the same, logo included.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without pdftotext the PDF check is skipped, and the test passes on the checks above alone.
    if (pdftotext.isEmpty())
        return;
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("consulta.pdf"));
    TPaginaCanvas pagina;
    // 72 points per inch over 25.4 mm per inch is about 2.835 points per unit, so canvas units are
    // millimetres.
    pagina.PontosPorUnidade = 72.0 / 25.4;
    const QVector<TPaginaRelCliente> paginas = impressas.first();
    ASSERT_TRUE(GeraPdfCanvas(pdf, pagina, [&](TCanvasRelatorio& c) {
        TImpressaoConsultaOftalmologica::Desenha(c, paginas, logoImpresso);
    }));
    QProcess p;
    // "-" makes pdftotext write the extracted text to standard output.
    p.start(pdftotext, {pdf, QStringLiteral("-")});
    // waitForFinished returns false on a failed start or a timeout, which fails the test here.
    ASSERT_TRUE(p.waitForFinished());
    const QString lido = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* esperado : {"DR PAULO", "JOAO DA SILVA", "ZEISS VISION"})
        EXPECT_TRUE(lido.contains(QString::fromUtf8(esperado))) << esperado;
}

// With the prescriptions kept per sale order the register looks at the
// customer's prescriptions and can start a new customer from another one.
class CadClieReceitas : public CadClieOftalmologico
{
protected:
    void SetUp() override
    {
        CadClieOftalmologico::SetUp();
        // 'P' keeps prescriptions per sale order; this brings in the prescription and copy buttons
        // tested below.
        Executa(QStringLiteral("update PARACAD set GRAVARRECEITAS = 'P'"));
        Executa(QStringLiteral("delete from CAB_RECEITAOFTALMOLOGICA"));
        // A stand-in for the prescriptions window, known by its class name.
        m_registro.Registra(QStringLiteral("TFormReceitas"), [](QWidget* pai) {
            auto* d = new QDialog(pai);
            d->setObjectName(QStringLiteral("FormReceitas"));
            return d;
        });
        DefineRegistroTelas(&m_registro);
        // Customer 00000007 is the source both tests load or copy from.
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, PESSOA_FJ, CGCCPF, ENDERECO, BAIRRO, "
                               "ESTADO, CODCIDADE, CEP, FONE) values ('00000007', 'MARIA SOUZA', 'MARIA', 'F', "
                               "'52998224725', 'RUA DAS FLORES 10', 'CENTRO', 'MG', '00123', '32600000', '3133334444')"));
    }
    void TearDown() override
    {
        // The base teardown deletes the form before the registry is cleared.
        CadClieOftalmologico::TearDown();
        DefineRegistroTelas(nullptr);
    }
    // Answers the customer search with the name typed (Escape when empty).
    static std::function<void(QDialog*)> Pesquisa(const QString& nome)
    {
        return [nome](QDialog* d) {
            if (d->objectName() == QLatin1String("FormReceitas"))
                return;
            auto* ed = d->findChild<QLineEdit*>(QStringLiteral("EdPesquisa"));
            // A failing ASSERT_NE here returns only from the lambda.
            ASSERT_NE(ed, nullptr);
            if (nome.isEmpty()) {
                QTest::keyClick(ed, Qt::Key_Escape);
                return;
            }
            QTest::keyClicks(ed, nome);
            // Return goes to whatever widget the search dialog focused after the typing, or to the
            // edit if none has focus.
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : ed, Qt::Key_Return);
        };
    }
    FormRegistry m_registro;
};

TEST_F(CadClieReceitas, ReceitasSoParaQuemTem)
{
    TGravadorMensagens mensagens;
    Abre();
    // The button is shown in this mode but stays disabled until a customer is loaded.
    ASSERT_FALSE(t.Bt("BtReceitas")->isHidden());
    EXPECT_FALSE(t.Bt("BtReceitas")->isEnabled());
    t.Tecla(Qt::Key_F5);
    t.Campo("CodCliente", QStringLiteral("7"));
    ASSERT_EQ(t.Texto("Nome"), QStringLiteral("MARIA SOUZA"));
    struct Caso {
        const char* nome;
        const char* receita; // a prescription stored before the click
        QStringList mensagens;
        QStringList dialogos;
    };
    // Rows accumulate across cases. n grows only on inserts, so the second case stores CODIGO "1"
    // for customer 00000008, which does not count for customer 7, and the third stores "2" for
    // customer 7.
    const std::vector<Caso> casos = {
        {"sem receitas", nullptr, {QStringLiteral("Este cliente não possui receitas.")}, {}},
        {"de outro cliente", "00000008", {QStringLiteral("Este cliente não possui receitas.")}, {}},
        {"com receita", "00000007", {}, {QStringLiteral("FormReceitas")}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        if (c.receita)
            Executa(QStringLiteral("insert into CAB_RECEITAOFTALMOLOGICA (CODIGO, CODPEDIDO, CODEMPRESA, TIPOPEDIDO, "
                                   "CODCLIENTE) values (:P1, '00000001', '01', 'PEDIDO', :P2)"),
                    {QString::number(++n), QString::fromLatin1(c.receita)});
        mensagens.registros.clear();
        // Dialog records are cleared too, so each case sees only what its own click opened.
        mensagens.dialogos.clear();
        ASSERT_TRUE(t.Bt("BtReceitas")->isEnabled()) << c.nome;
        t.Clica("BtReceitas");
        EXPECT_EQ(mensagens.Textos(), c.mensagens) << c.nome;
        EXPECT_EQ(mensagens.dialogos, c.dialogos) << c.nome;
    }
}

TEST_F(CadClieReceitas, CopiaDadosDeOutroCliente)
{
    TGravadorMensagens mensagens;
    Abre();
    ASSERT_FALSE(t.Bt("btCopiaDados")->isHidden());
    EXPECT_FALSE(t.Bt("btCopiaDados")->isEnabled());
    t.Tecla(Qt::Key_F2);
    // F2 starts an inclusion, which enables copying data from another customer.
    ASSERT_TRUE(t.Bt("btCopiaDados")->isEnabled());
    t.Campo("Endereco", QStringLiteral("RUA A"));

    // No customer chosen: the form stays as typed.
    mensagens.aoAbrirDialogo = Pesquisa(QString());
    t.Clica("btCopiaDados");
    EXPECT_EQ(t.Texto("Endereco"), QStringLiteral("RUA A"));

    mensagens.aoAbrirDialogo = Pesquisa(QStringLiteral("MARIA"));
    t.Clica("btCopiaDados");
    // Copying keeps the form in the inclusion rather than loading the chosen customer.
    EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao);
    EXPECT_EQ(t.Texto("Endereco"), QStringLiteral("RUA DAS FLORES 10"));
    EXPECT_EQ(t.Texto("Bairro"), QStringLiteral("CENTRO"));
    // Identity fields are left empty so the copy cannot duplicate the source customer.
    for (const char* vazio : {"Nome", "NomeFantasia", "CGCCPF", "CodCliente"})
        EXPECT_TRUE(t.Texto(vazio).isEmpty()) << vazio;
    EXPECT_TRUE(t.Campo("CodCidade")->isEnabled());

    // The new customer keeps the copied data under its own identity.
    t.Campo("Nome", QStringLiteral("PEDRO SOUZA"));
    t.Campo("CodTipoPes", QStringLiteral("F"));
    t.Campo("CGCCPF", QStringLiteral("11144477735"));
    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select ENDERECO || '|' || BAIRRO || '|' || CODCIDADE from CLIENTE "
                                   "where NOME = 'PEDRO SOUZA'"))
                  .toString(),
              QStringLiteral("RUA DAS FLORES 10|CENTRO|00123"))
        << mensagens.Textos().join(QLatin1Char('|')).toStdString();
    // Saving the copy leaves the source customer's name and CPF untouched.
    EXPECT_EQ(Valor(QStringLiteral("select NOME || '|' || CGCCPF from CLIENTE where CODCLIENTE = '00000007'")).toString(),
              QStringLiteral("MARIA SOUZA|52998224725"));
}
