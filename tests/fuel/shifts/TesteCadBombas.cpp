// The pumps and nozzles register driven as a user: the nozzle, tank,
// controller and pump-data checks, and the seals of a pump.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/FormRegistry.h"
#include "fuel/reports/RegistroFuelReports.h"
#include "fuel/shifts/CadBombas.h"
#include "printing/RegistroPrinting.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QLabel>
#include <QTableWidget>

using TelaBombas = TTelaTeste<TFCadBombas>;

class CadastroBombas : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().CodEmpresa = QStringLiteral("01");
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000085', 'GASOLINA', '001')"));
        Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, NUMBICOS, CODPROD) values "
                               "('01', '01/01', 'TANQUE UM', 1, '000085')"));
        Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, NUMBICOS, CODPROD) values "
                               "('01', '02/02', 'TANQUE DOIS', 5, '000085')"));
    }
    struct Bico {
        const char* bomba = "01";
        const char* bico = "02";
        const char* tanque = "01/01";
        const char* concentrador = "7";
        const char* virada = "999999";
        const char* fabricante = "GILBARCO";
    };
    static void Pagina(TelaBombas& t, int i)
    {
        QTabBar* barra = t.f->Paginas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    }
    static void Inclui(TelaBombas& t, const Bico& b, const std::function<void()>& antesDoOk = {})
    {
        t.Tecla(Qt::Key_F2);
        t.Preenche("edtCodBomba", QString::fromLatin1(b.bomba));
        t.Enter();
        t.Preenche("edtCodBico", QString::fromLatin1(b.bico));
        t.Enter();
        t.Preenche("Descricao", QStringLiteral("bico gasolina"));
        t.Preenche("CodTanque", QString::fromLatin1(b.tanque));
        t.Preenche("PrecoVenda", QStringLiteral("5"));
        t.Preenche("ViradaBomba", QString::fromLatin1(b.virada));
        t.Preenche("CodConcentrador", QString::fromLatin1(b.concentrador));
        Pagina(t, 1);
        t.Preenche("EdtNumeroSerie", QStringLiteral("SN1"));
        t.Preenche("EdtFabricante", QString::fromLatin1(b.fabricante));
        t.Preenche("EdtModelo", QStringLiteral("M1"));
        if (antesDoOk)
            antesDoOk();
        t.Clica("BtOk");
    }
};

TEST_F(CadastroBombas, InclusaoEChecagens)
{
    TGravadorMensagens mensagens;
    TelaBombas t;
    t.f = new TFCadBombas;
    t.f->show();
    Inclui(t, {});
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select CODBICO || CODTANQUE || CODCONCENTRADOR || CODPRODORIG || DESCRICAO from BOMBAS"))
                  .toString(),
              QStringLiteral("01/0201/01007000085BICO GASOLINA"));
    EXPECT_EQ(Valor(QStringLiteral("select NOMEFABRICANTE from BOMBAS_C where CODBOMBA = '01'")).toString(),
              QStringLiteral("GILBARCO"));

    struct Caso {
        const char* nome;
        Bico bico;
        QString mensagem;
    };
    Bico cheio;
    cheio.bico = "03";
    cheio.concentrador = "8";
    Bico repetido;
    repetido.bomba = "03";
    Bico concentrador;
    concentrador.bico = "04";
    concentrador.tanque = "02/02";
    Bico virada = concentrador;
    virada.concentrador = "9";
    virada.virada = "0";
    Bico fabricante = virada;
    fabricante.virada = "10";
    fabricante.fabricante = "";
    const QList<Caso> casos = {
        {"tanque cheio", cheio, QStringLiteral("O Tanque TANQUE UM já está com TODOS os seus bicos cadastrados.")},
        {"bico repetido", repetido, QStringLiteral("O bico 02 Já está cadastrado para a bomba 01")},
        {"concentrador repetido", concentrador, QStringLiteral("Código do concentrador já usado para um bico.")},
        {"virada zero", virada, QStringLiteral("Virada Bomba deve ser maior do que zero! ")},
        {"sem fabricante", fabricante,
         QStringLiteral("Atenção, As informações da bomba listadas abaixo são obrigatórias:\rFabricante.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.registros.clear();
        t.Tecla(Qt::Key_Escape);
        Inclui(t, c.bico);
        EXPECT_EQ(mensagens.Textos().value(0), c.mensagem) << mensagens.Textos().join('|').toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from BOMBAS")).toInt(), 1);
    }
    t.f->close();
}

// The nozzle typed on the first page and Ok without the pump's data: the
// pump's page comes up at the first missing field, nothing typed is lost,
// and the data filled in there save the nozzle at the next Ok.
TEST_F(CadastroBombas, DadosDaBombaQueFaltamNaOutraPagina)
{
    TGravadorMensagens mensagens;
    TelaBombas t;
    t.f = new TFCadBombas;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Preenche("edtCodBomba", QStringLiteral("01"));
    t.Enter();
    t.Preenche("edtCodBico", QStringLiteral("02"));
    t.Enter();
    t.Preenche("Descricao", QStringLiteral("bico gasolina"));
    t.Preenche("CodTanque", QStringLiteral("01/01"));
    t.Preenche("PrecoVenda", QStringLiteral("5"));
    t.Preenche("ViradaBomba", QStringLiteral("999999"));
    t.Preenche("CodConcentrador", QStringLiteral("7"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Atenção, As informações da bomba listadas abaixo são obrigatórias:\r"
                                         "Número de série, Fabricante, Modelo.")});
    EXPECT_EQ(t.f->Paginas->currentIndex(), 1);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("EdtNumeroSerie"));
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("BICO GASOLINA"));
    EXPECT_EQ(t.Campo("CodConcentrador")->text(), QStringLiteral("007"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from BOMBAS")).toInt(), 0);
    mensagens.registros.clear();
    t.Preenche("EdtNumeroSerie", QStringLiteral("SN1"));
    t.Preenche("EdtFabricante", QStringLiteral("GILBARCO"));
    t.Preenche("EdtModelo", QStringLiteral("M1"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select CODBICO || CODTANQUE || CODCONCENTRADOR || DESCRICAO from BOMBAS")).toString(),
              QStringLiteral("01/0201/01007BICO GASOLINA"));
    // The status line says what was saved.
    EXPECT_EQ(t.f->Status->text(), QStringLiteral("Bico 01/02 incluído."));
    t.f->close();
}

TEST_F(CadastroBombas, CincoLacresSemOTerceiro)
{
    TGravadorMensagens mensagens;
    TelaBombas t;
    t.f = new TFCadBombas;
    t.f->show();
    Inclui(t, {}, [&] {
        Pagina(t, 2);
        for (int i = 1; i <= 5; ++i) {
            t.Preenche("EdtDataLacre", QStringLiteral("1003202%1").arg(i));
            t.Preenche("EdtNumeroLacre", QStringLiteral("L%1").arg(i));
            t.Clica("BtIncluirLacre");
        }
        QTableWidget* g = t.f->GrdLacre;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(2, 1)).center());
        t.Clica("BtExcluirLacre");
    });
    EXPECT_EQ(mensagens.Textos(), QStringList());
    QStringList lacres;
    for (const QVariant& v : {Valor(QStringLiteral("select list(NUMERO_LACRE, ',') from (select NUMERO_LACRE from "
                                                   "BOMBAS_LACRE order by NUMERO_LACRE)"))})
        lacres << v.toString();
    EXPECT_EQ(lacres.join(QString()), QStringLiteral("L1,L2,L4,L5"));
    t.f->close();
}

// A nozzle moves only to a tank of its fuel; one with closings stays.
TEST_F(CadastroBombas, AlteracaoDeTanqueEExclusao)
{
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000090', 'DIESEL', '001')"));
    Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, NUMBICOS, CODPROD) values "
                           "('01', '03/03', 'TANQUE DIESEL', 5, '000090')"));
    TGravadorMensagens mensagens;
    TelaBombas t;
    t.f = new TFCadBombas;
    t.f->show();
    Inclui(t, {});
    ASSERT_EQ(mensagens.Textos(), QStringList());
    t.Tecla(Qt::Key_Escape);
    for (const char* tanque : {"03/03", "02/02"}) {
        t.Tecla(Qt::Key_F3);
        t.Preenche("edtCodBomba", QStringLiteral("01"));
        t.Enter();
        t.Preenche("edtCodBico", QStringLiteral("02"));
        t.Enter();
        t.Preenche("CodTanque", QString::fromLatin1(tanque));
        t.Clica("BtOk");
        t.Tecla(Qt::Key_Escape);
    }
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("A bomba não pode ser alterada para um tanque que possui "
                                                             "combustível (produto) diferente do original!")});
    EXPECT_EQ(Valor(QStringLiteral("select CODTANQUE from BOMBAS")).toString(), QStringLiteral("02/02"));

    // With a closing of the nozzle it stays; without, Yes deletes it with its pump data.
    Executa(QStringLiteral("insert into FECHAMI (CODEMPRESA, DTENCERRA, CODTURNO, CODBICO) values ('01', '2026-03-10', "
                           "'01', '01/02')"));
    mensagens.registros.clear();
    mensagens.respostas = {true};
    t.Tecla(Qt::Key_F4);
    t.Preenche("edtCodBomba", QStringLiteral("01"));
    t.Enter();
    t.Preenche("edtCodBico", QStringLiteral("02"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral(
                                      "A Bomba/Bico não poder ser excluída porque já existem movimentos referentes a ela!")});
    Executa(QStringLiteral("delete from FECHAMI"));
    mensagens.registros.clear();
    t.Preenche("edtCodBomba", QStringLiteral("01"));
    t.Enter();
    t.Preenche("edtCodBico", QStringLiteral("02"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Confirma Exclusão desta Bomba ?")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from BOMBAS")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from BOMBAS_C")).toInt(), 0);
    t.f->close();
}

TEST_F(CadastroBombas, ListagemDasBombas)
{
    Executa(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO, PRECOPISTA, PRECOVENDA, VIRABOMBA, "
                           "CODCONCENTRADOR) values ('01', '01/02', '01/01', 'BICO A', 5.1, 5.2, 999999, '007')"));
    FormRegistry registro;
    registerPrintingForms(registro);
    registerFuelReportsForms(registro);
    ListagemEmArquivo(QStringLiteral("FCadBomb"));
    TGravadorMensagens mensagens;
    mensagens.respostas = {false};
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))->click(); };
    TelaBombas t;
    t.f = new TFCadBombas;
    t.f->show();
    t.Tecla(Qt::Key_F6);
    const QByteArray saida = Listagem();
    const QByteArray linha = QByteArray("01/01").leftJustified(8) + QByteArray("01/02").leftJustified(12) +
                             QByteArray("BICO A").leftJustified(32) + QByteArray("S").leftJustified(8) +
                             QByteArray("N").leftJustified(10) + "    5.100 " + "    5.200 " + "  999999.000  " + "007";
    EXPECT_TRUE(saida.contains(linha)) << saida.toStdString();
    EXPECT_TRUE(saida.contains("Relatorio de Bombas") || saida.contains("RELATORIO DE BOMBAS")) << saida.toStdString();
    t.f->close();
}

TEST_F(CadastroBombas, PesquisaComAnteriorEProximo)
{
    for (const char* bico : {"01/01", "01/02", "02/03"})
        Executa(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO, VIRABOMBA) values "
                               "('01', :P1, '02/02', :P2, 1000)"),
                {QString::fromLatin1(bico), QStringLiteral("BICO ") + QString::fromLatin1(bico)});
    Executa(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO) values ('02', '05/05', '01/01', 'OUTRA')"));
    TGravadorMensagens mensagens;
    TelaBombas t;
    t.f = new TFCadBombas;
    t.f->show();
    t.Tecla(Qt::Key_F8);
    EXPECT_EQ(t.f->GridBombas->rowCount(), 3);
    t.Enter();
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("BICO 01/01"));
    t.Clica("BtAnterior");
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("BICO 02/03"));
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("BICO 01/01"));
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("BICO 01/02"));
    EXPECT_FALSE(t.Campo("Descricao")->isEnabled());
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}

// The seal number checked on Enter, the pump named in the status bar, and a
// seal that cannot be written undoing the whole Ok.
TEST_F(CadastroBombas, LacreConferidoNoEnterEFalhaDesfazOk)
{
    TGravadorMensagens mensagens;
    TelaBombas t;
    t.f = new TFCadBombas;
    t.f->show();
    Inclui(t, {}, [&] {
        EXPECT_EQ(t.f->StatusBomba->text(), QStringLiteral("Bomba: 01"));
        Pagina(t, 2);
        for (const char* lacre : {"L1", "L2"}) {
            t.Preenche("EdtDataLacre", QStringLiteral("10032026"));
            t.Preenche("EdtNumeroLacre", QString::fromLatin1(lacre));
            t.Clica("BtIncluirLacre");
        }
        struct Caso {
            const char* numero;
            const char* mensagem;
        };
        for (const Caso& c : {Caso{"  ", "Número do lacre não pode ficar em branco!"}, Caso{"L2", "Lacre já cadastrado!"}}) {
            mensagens.registros.clear();
            t.Preenche("EdtNumeroLacre", QString::fromLatin1(c.numero));
            t.Enter();
            EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(t.FocoNome(), QStringLiteral("EdtNumeroLacre"));
            EXPECT_EQ(t.Campo("EdtNumeroLacre")->text(), QString());
        }
        mensagens.registros.clear();
    });
    ASSERT_EQ(mensagens.Textos(), QStringList());
    auto lacres = [&] {
        return Valor(QStringLiteral("select list(NUMERO_LACRE, ',') from (select NUMERO_LACRE from BOMBAS_LACRE "
                                    "order by NUMERO_LACRE)")).toString();
    };
    EXPECT_EQ(lacres(), QStringLiteral("L1,L2"));
    t.Tecla(Qt::Key_Escape);
    EXPECT_EQ(t.f->StatusBomba->text(), QString());

    // Alteration adding L3 and a new maker while another station holds an
    // unfinished seal L3 on the same pump.
    t.Tecla(Qt::Key_F3);
    t.Preenche("edtCodBomba", QStringLiteral("01"));
    t.Enter();
    t.Preenche("edtCodBico", QStringLiteral("02"));
    t.Enter();
    Pagina(t, 1);
    t.Preenche("EdtFabricante", QStringLiteral("WAYNE"));
    Pagina(t, 2);
    t.Preenche("EdtDataLacre", QStringLiteral("11032026"));
    t.Preenche("EdtNumeroLacre", QStringLiteral("L3"));
    t.Clica("BtIncluirLacre");
    const int espera = DefineEsperaTrava(0);
    RoDuduriv->StartTransaction();
    {
        TQueryBdeDbExpress q(RoDuduriv.get());
        q.SQL().SetText(QStringLiteral("insert into BOMBAS_LACRE (CODEMPRESA, CODBOMBA, NUMERO_LACRE, DATA) values "
                                       "('01', '01', 'L3', '2026-03-11')"));
        q.ExecSQL();
    }
    mensagens.registros.clear();
    t.Clica("BtOk");
    RoDuduriv->Rollback();
    DefineEsperaTrava(espera);
    ASSERT_EQ(mensagens.Textos().size(), 1);
    EXPECT_TRUE(mensagens.Textos().at(0).startsWith(QStringLiteral("Atenção: Ocorreu um erro ao tentar Gravar os dados da bomba\r")));
    EXPECT_TRUE(mensagens.Textos().at(0).endsWith(QStringLiteral("\rErro ao Gravar o lacre L3. A gravação será cancelada!")));
    EXPECT_EQ(lacres(), QStringLiteral("L1,L2"));
    EXPECT_EQ(Valor(QStringLiteral("select NOMEFABRICANTE from BOMBAS_C")).toString(), QStringLiteral("GILBARCO"));
    t.f->close();
}

// The initial reading stays locked once a closing holds the nozzle, even a
// closing that sold nothing on it.
TEST_F(CadastroBombas, EncerranteInicialTravadoComFechamento)
{
    TGravadorMensagens mensagens;
    TelaBombas t;
    t.f = new TFCadBombas;
    t.f->show();
    Inclui(t, {});
    ASSERT_EQ(mensagens.Textos(), QStringList());
    t.Tecla(Qt::Key_Escape);
    auto abre = [&] {
        t.Tecla(Qt::Key_F3);
        t.Preenche("edtCodBomba", QStringLiteral("01"));
        t.Enter();
        t.Preenche("edtCodBico", QStringLiteral("02"));
        t.Enter();
    };
    abre();
    EXPECT_TRUE(t.Campo("EncerranteIni")->isEnabled());
    t.Tecla(Qt::Key_Escape);
    Executa(QStringLiteral("insert into FECHAMI (CODEMPRESA, DTENCERRA, CODTURNO, CODBICO, SAIDA) values ('01', '2026-03-10', "
                           "'01', '01/02', 0)"));
    abre();
    EXPECT_FALSE(t.Campo("EncerranteIni")->isEnabled());
    t.f->close();
}

// Consulta finds a nozzle by its number whatever pump is typed; a number no
// nozzle of the branch has is "not found" and the option ends.
TEST_F(CadastroBombas, ConsultaPeloNumeroDoBico)
{
    TGravadorMensagens mensagens;
    TelaBombas t;
    t.f = new TFCadBombas;
    t.f->show();
    Inclui(t, {});
    ASSERT_EQ(mensagens.Textos(), QStringList());
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F5);
    t.Preenche("edtCodBomba", QStringLiteral("01"));
    t.Enter();
    t.Preenche("edtCodBico", QStringLiteral("05"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Bico não encontrado!")});
    EXPECT_EQ(mensagens.registros.value(0).tipo, TTipoMensagem::Informacao);
    EXPECT_FALSE(t.Campo("edtCodBomba")->isEnabled());
    EXPECT_TRUE(t.f->findChild<QPushButton*>(QStringLiteral("BtCons"))->isEnabled());

    mensagens.registros.clear();
    t.Tecla(Qt::Key_F5);
    t.Preenche("edtCodBomba", QStringLiteral("09"));
    t.Enter();
    t.Preenche("edtCodBico", QStringLiteral("02"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(t.Campo("edtCodBomba")->text(), QStringLiteral("01"));
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("BICO GASOLINA"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("BtCancelar"));
    EXPECT_FALSE(t.f->findChild<QPushButton*>(QStringLiteral("BtOk"))->isEnabled());
    t.f->close();
}

// A nozzle shown by Consulta or picked in the search offers Alteração and
// Exclusão as the access level allows; Alteração opens the shown fields at
// once and returns to the display after Ok, Exclusão asks and deletes it.
TEST_F(CadastroBombas, AlteracaoEExclusaoDoBicoExibido)
{
    Executa(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO, VIRABOMBA, CODCONCENTRADOR, "
                           "CODPRODORIG) values ('01', '01/02', '02/02', 'BICO A', 1000, '007', '000085')"));
    Executa(QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, CODTANQUE, DESCRICAO, VIRABOMBA, CODCONCENTRADOR, "
                           "CODPRODORIG) values ('01', '01/03', '02/02', 'BICO B', 1000, '008', '000085')"));
    Executa(QStringLiteral("insert into BOMBAS_C (CODEMPRESA, CODBOMBA, NUMSERIE, NOMEFABRICANTE, MODELO, TIPOMEDICAO) "
                           "values ('01', '01', 'SN1', 'GILBARCO', 'M1', 0)"));
    auto botao = [](TelaBombas& t, const char* nome) { return t.f->findChild<QPushButton*>(QString::fromLatin1(nome)); };
    auto consulta = [](TelaBombas& t, const char* bico) {
        t.Tecla(Qt::Key_F5);
        t.Preenche("edtCodBomba", QStringLiteral("01"));
        t.Enter();
        t.Preenche("edtCodBico", QString::fromLatin1(bico));
        t.Enter();
    };
    struct Caso {
        const char* nivel;
        bool inclusao, alteracao, exclusao;
    };
    for (const Caso& c : {Caso{"1", false, false, false}, Caso{"2", true, true, false}}) {
        SCOPED_TRACE(c.nivel);
        NivelDeAcesso(QString::fromLatin1(c.nivel));
        TelaBombas t;
        t.f = new TFCadBombas;
        t.f->show();
        EXPECT_EQ(botao(t, "BtInc")->isEnabled(), c.inclusao);
        EXPECT_EQ(botao(t, "BtExc")->isEnabled(), c.exclusao);
        EXPECT_TRUE(botao(t, "BtCons")->isEnabled());
        consulta(t, "02");
        EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("BICO A"));
        EXPECT_EQ(botao(t, "BtAlt")->isEnabled(), c.alteracao);
        EXPECT_EQ(botao(t, "BtExc")->isEnabled(), c.exclusao);
        t.f->close();
    }

    NivelDeAcesso(QStringLiteral("3"));
    TGravadorMensagens mensagens;
    TelaBombas t;
    t.f = new TFCadBombas;
    t.f->show();
    consulta(t, "02");
    ASSERT_TRUE(botao(t, "BtAlt")->isEnabled());
    t.Clica("BtAlt");
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("BICO A"));
    EXPECT_TRUE(t.Campo("Descricao")->isEnabled());
    EXPECT_FALSE(t.Campo("edtCodBico")->isEnabled());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Descricao"));
    t.Preenche("Descricao", QStringLiteral("bico novo"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select DESCRICAO from BOMBAS where CODBICO = '01/02'")).toString(),
              QStringLiteral("BICO NOVO"));
    // Back on the display of the nozzle.
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("BICO NOVO"));
    EXPECT_FALSE(t.Campo("Descricao")->isEnabled());
    EXPECT_TRUE(botao(t, "BtExc")->isEnabled());

    mensagens.respostas = {true};
    t.Clica("BtExc");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Confirma Exclusão desta Bomba ?")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from BOMBAS where CODBICO = '01/02'")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from BOMBAS_C")).toInt(), 1);
    t.Tecla(Qt::Key_Escape);

    // From the search: the deleted nozzle leaves the display on the one now current.
    mensagens.registros.clear();
    mensagens.respostas = {true};
    t.Tecla(Qt::Key_F8);
    t.Enter();
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("BICO B"));
    ASSERT_TRUE(botao(t, "BtExc")->isEnabled());
    t.Clica("BtExc");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Confirma Exclusão desta Bomba ?")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from BOMBAS")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from BOMBAS_C")).toInt(), 0);
    t.f->close();
}
