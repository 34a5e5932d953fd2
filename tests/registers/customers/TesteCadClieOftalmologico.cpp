// Optical consultations of the customer register, typed on their page and
// written with the customer.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "registers/customers/Cliente.h"
#include "registers/customers/ClienteOftalmologico.h"

#include <QImage>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTableWidget>

namespace {

struct Tela : TTelaTeste<TFCadClie> {
    using TTelaTeste::Campo;
    void Campo(const char* nome, const QString& texto)
    {
        QLineEdit* e = TTelaTeste::Campo(nome);
        ASSERT_TRUE(e && e->isEnabled()) << nome;
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    void ClicaAba(QTabWidget* abas, const QString& texto)
    {
        for (int i = 0; i < abas->count(); ++i)
            if (abas->tabText(i) == texto)
                QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(i).center());
        ASSERT_EQ(abas->tabText(abas->currentIndex()), texto);
    }
    void ClicaConsulta(int linha)
    {
        QTableWidget* g = f->DadosOftalmologicos->GridConsultas;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(linha, 0)).center());
    }
};

} // namespace

class CadClieOftalmologico : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        LoginContext().DataMovimento = QStringLiteral("10/01/2024");
        Executa(QStringLiteral("delete from PARACAD"));
        Executa(QStringLiteral("insert into PARACAD (CODCLIENTEEMP, BLOQCGCINVCLI, BLOQIEINVCLI, OBRIGALIMITECREDITO, "
                               "DADOSOFTALMOLOGICOSCLI, GRAVARRECEITAS) values ('N', 'N', 'N', 'N', 'S', 'C')"));
        Executa(QStringLiteral("delete from PARATLM"));
        Executa(QStringLiteral("insert into PARATLM (VALIDADECADASTRO) values (0)"));
        Executa(QStringLiteral("delete from PARAFAT"));
        Executa(QStringLiteral("insert into PARAFAT (BLOQUEIACPFCGC) values ('0')"));
        Executa(QStringLiteral("delete from PARANFE"));
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)"));
        Executa(QStringLiteral("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00123', 'BETIM', 'MG') "
                               "matching (CODCIDADE)"));
        Executa(QStringLiteral("delete from NCLIENTE"));
        Executa(QStringLiteral("delete from CLIENTEOFTALMOLOGICO"));
    }
    void TearDown() override
    {
        if (t.f) {
            t.f->Opcao = TOpcao::Nenhuma;
            t.f->close();
            delete t.f;
        }
        CadastroTeste::TearDown();
    }
    void Abre()
    {
        t.f = new TFCadClie;
        t.f->show();
        // Maximised, every page's tab is in sight.
        t.f->resize(1600, 900);
    }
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
        t.ClicaAba(t.f->PageCliente, QStringLiteral("Dados Oftalmológicos"));
        t.Clica("BtIncluirConsulta");
        t.Campo("DataConsulta", data);
        t.Campo("MEDICO", medico);
        t.ClicaAba(t.f->DadosOftalmologicos->PaginasConsulta, QStringLiteral("Longe"));
        t.Campo("LONGEODESF", QStringLiteral("1,25"));
        t.Clica("BtGravarConsulta");
    }
    int Conta(const QString& sql) { return Valor(sql).toInt(); }

    Tela t;
};

TEST_F(CadClieOftalmologico, ConsultasGravadasComOCliente)
{
    TGravadorMensagens mensagens;
    Abre();
    ASSERT_GE(t.f->PageCliente->indexOf(t.f->DadosOftalmologicos), 0);
    EXPECT_FALSE(t.Bt("BtIncluirConsulta")->isEnabled());
    t.Tecla(Qt::Key_F2);
    DigitaCliente();
    DigitaConsulta(QStringLiteral("05/01/2024"), QStringLiteral("DR PAULO"));
    EXPECT_EQ(t.f->DadosOftalmologicos->GridConsultas->item(0, 2)->text(), QStringLiteral("JOAO DA SILVA"));

    // The same date and patient again is refused.
    mensagens.registros.clear();
    DigitaConsulta(QStringLiteral("05/01/2024"), QStringLiteral("DR OUTRO"));
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Já existe esta consulta cadastrada. Não sera possível recadastra-la.")});
    t.Clica("BtCancelarConsulta");
    // Nothing reaches the database before the customer is saved.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTEOFTALMOLOGICO")), 0);

    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select CODCLIENTE || '|' || PACIENTE || '|' || MEDICO || '|' || LONGEODESF || '|' || "
                                   "TIPOPRISMA from CLIENTEOFTALMOLOGICO where DATACONS = '2024-01-05'"))
                  .toString(),
              QStringLiteral("00000001|JOAO DA SILVA|DR PAULO|1.250000000000000|0"));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTEOFTALMOLOGICO")), 1);

    // A consultation typed in an inclusion that is then abandoned stays out.
    t.f->Nome->setFocus();
    mensagens.respostas = {true};
    DigitaConsulta(QStringLiteral("06/01/2024"), QStringLiteral("DR ANA"));
    t.Clica("BtCancelar");
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTEOFTALMOLOGICO")), 1);

    // Removing the only consultation and saving the customer deletes it.
    t.Tecla(Qt::Key_F3);
    t.Campo("CodCliente", QStringLiteral("1"));
    t.ClicaAba(t.f->PageCliente, QStringLiteral("Dados Oftalmológicos"));
    ASSERT_EQ(t.f->DadosOftalmologicos->GridConsultas->item(0, 1)->text(), QStringLiteral("DR PAULO"));
    t.ClicaConsulta(0);
    EXPECT_EQ(t.Campo("LONGEODESF")->text(), QStringLiteral("1,25"));
    mensagens.respostas = {true};
    t.Clica("BtExcluirConsulta");
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTEOFTALMOLOGICO")), 1);
    t.Clica("BtOk");
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTEOFTALMOLOGICO")), 0);
}

TEST_F(CadClieOftalmologico, PaginaSoComConsultasNoCadastro)
{
    for (const char* gravar : {"P", "C"}) {
        Executa(QStringLiteral("update PARACAD set GRAVARRECEITAS = '%1'").arg(QString::fromLatin1(gravar)));
        Abre();
        EXPECT_EQ(t.f->PageCliente->indexOf(t.f->DadosOftalmologicos) >= 0, gravar[0] == 'C') << gravar;
        t.f->close();
        delete t.f;
        t.f = nullptr;
    }
}

TEST_F(CadClieOftalmologico, ConsultaRecusadaNaoEntraNaLista)
{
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
    for (const auto& c : casos) {
        mensagens.registros.clear();
        t.Clica("BtIncluirConsulta");
        t.Campo("DataConsulta", QStringLiteral("05/01/2024"));
        t.Preenche("PACIENTE", QString::fromUtf8(c.paciente));
        t.Campo("VALOR", QString::fromLatin1(c.valor));
        t.Clica("BtGravarConsulta");
        EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.valor;
        EXPECT_TRUE(t.f->DadosOftalmologicos->Consultas().isEmpty()) << c.valor;
        t.Clica("BtCancelarConsulta");
    }
}

TEST_F(CadClieOftalmologico, LogoJpegGravadoComoBitmap)
{
    LoginContext().Usuario = QStringLiteral("ADMIN");
    LoginContext().CodEmpresa = QStringLiteral("01");
    Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'POSTO UM') "
                           "matching (CODEMPRESA)"));
    Executa(QStringLiteral("update FILIAIS set LOGOFILIAL = null"));
    QTemporaryDir pasta;
    const QString jpg = pasta.filePath(QStringLiteral("logo.jpg"));
    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(jpg, "JPEG"));
    TGravadorMensagens mensagens;
    Abre();
    t.ClicaAba(t.f->PageCliente, QStringLiteral("Dados Oftalmológicos"));
    mensagens.respostasTexto = {jpg};
    t.Clica("BtImagem");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Imagem gravada com sucesso.")});
    const QByteArray logo = Valor(QStringLiteral("select LOGOFILIAL from FILIAIS where CODEMPRESA = '01'")).toByteArray();
    EXPECT_TRUE(logo.startsWith("BM"));
    EXPECT_TRUE(QImage::fromData(logo, "BMP").size() == QSize(8, 8));

    // With a logo stored, "Não" keeps it and no file is asked for.
    mensagens.registros.clear();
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
    EXPECT_EQ(t.Campo("LONGELENTESFABRIC")->text(), QStringLiteral("00007"));
    EXPECT_EQ(t.Campo("LONGEDESCFABRIC")->text(), QStringLiteral("LENTES SOL"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("PERTOODESF"));
    mensagens.registros.clear();
    t.Campo("PERTOLENTESFABRIC", QStringLiteral("99"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Fabricante não cadastrado.")});
    EXPECT_EQ(t.Campo("PERTOLENTESFABRIC")->text(), QString());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("PERTOLENTESFABRIC"));
    t.Clica("BtGravarConsulta");
    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select LONGELENTESFABRIC || '|' || coalesce(PERTOLENTESFABRIC, '') from "
                                   "CLIENTEOFTALMOLOGICO"))
                  .toString(),
              QStringLiteral("00007|"));
}
