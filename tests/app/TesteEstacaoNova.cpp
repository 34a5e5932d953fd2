// A new station from nothing, through the screens only: a database made by
// the program's creation routine, the sign-on as ADMIN, a seller in the
// salesperson register and a cashier user linked to it in the users
// register, the fuel (group, fiscal parameters, product at 6,19, tank, pump),
// a shift and its opening, a shop product taxed in full (CST 000, 18 %),
// the branch's fiscal data, a supplier and two typed purchases of the
// product that move its cost and average, the
// example sale operation the new database brings set by the manager as the
// sales screen's default, then the cashier's own sign-on and one sale closed
// in cash on that shift, carrying the product's ICMS, and the manager's
// invoice of that sale with the example operation for invoices of coupon
// sales, the branch's first (00000001), looked at in the print preview, and
// the month's Sintegra file with the three invoices. No row is written by
// hand.
#include "BaseTeste.h"
#include "RegistraTelas.h"

#include "core/LoginContext.h"
#include "core/db/DriverFirebird.h"
#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"
#include "schema/AtualizaBaseDados.h"
#include "schema/CriaBase.h"
#include "printing/PFPreview.h"
#include "printing/TelaImp.h"
#include "fiscal/sintegra/ValidadorSintegra.h"
#include "shell/MenuPrin.h"
#include "shell/TelaSenha.h"
#include "shell/admin/CadUsua.h"
#include "sales/closing/FPDVEnc.h"
#include "core/ui/Componentes.h"
#include "TelaTeste.h"
#include "ConfigPdvTeste.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QLabel>
#include <QListWidget>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class EstacaoNova : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("DUDORER_TEST_SERVIDOR"))
            GTEST_SKIP() << "criação é testada no modo embutido";
        LoginContext().LimpaSessao();
        // The new database: a copy of the template, which the program's
        // creation routine made (dudorer --criar-base) and nothing else
        // touched; making the same database again here only cost time.
        m_banco = m_pasta.filePath(QStringLiteral("POSTO.FDB"));
        ASSERT_TRUE(CopiaBaseDeTeste(CaminhoTemplate(), m_banco)) << CaminhoTemplate().toStdString();
        QFile::setPermissions(m_banco, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        DefineGravacaoForcada(m_banco, QStringLiteral("SYSDBA"), QString(), false);
        RegistraAtualizadorHeadless({});
        RegistraTelas(m_registro);
        Inicia();
    }
    // The program started on the new database, up to its sign-on window.
    void Inicia()
    {
        TConfigConexao cfg;
        cfg.bde = {m_banco, QStringLiteral("SYSDBA"), QString()};
        cfg.alternativa = cfg.bde;
        m_menu = std::make_unique<TMenuPrin>(m_registro, cfg);
        m_menu->FinalizaPrograma = [] {};
        ASSERT_TRUE(m_menu->Conecta());
        m_menu->resize(1366, 768);
        m_menu->show();
        for (int i = 0; i < 300 && !(m_menu->TelaSenha() && m_menu->TelaSenha()->isVisible()); ++i)
            QTest::qWait(10);
    }
    void TearDown() override
    {
        Termina();
        LoginContext().LimpaSessao();
    }
    void Termina()
    {
        if (m_menu) {
            for (QMdiSubWindow* s : m_menu->AreaMdi()->subWindowList())
                s->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            m_menu.reset();
        }
    }
    // The sign-on as the user does it.
    void Entra(const QString& usuario, const QString& senha)
    {
        TTelaSenha* tela = m_menu->TelaSenha();
        ASSERT_NE(tela, nullptr);
        QTest::keyClicks(tela->findChild<QLineEdit*>(QStringLiteral("EdUsuario")), usuario);
        QTest::keyClicks(tela->findChild<QLineEdit*>(QStringLiteral("EdSenha")), senha);
        QTest::mouseClick(tela->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Opens a menu item and answers its screen, active in the main window.
    template <class T>
    T* Abre(const char* item)
    {
        QAction* acao = m_menu->AcaoMenu(QString::fromLatin1(item));
        EXPECT_NE(acao, nullptr) << item;
        if (!acao)
            return nullptr;
        EXPECT_TRUE(acao->isEnabled()) << item;
        // A screen closed just before is freed as the event loop would free
        // it between two clicks of the user.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        acao->trigger();
        QApplication::processEvents();
        QMdiSubWindow* sub = m_menu->AreaMdi()->activeSubWindow();
        T* tela = sub ? qobject_cast<T*>(sub->widget()) : nullptr;
        EXPECT_NE(tela, nullptr) << item;
        if (tela) {
            m_menu->activateWindow();
            (void)QTest::qWaitForWindowActive(m_menu.get());
        }
        return tela;
    }
    // Clicks a page of the tab widget of the given name.
    static void Aba(QWidget* tela, const char* nome, int i)
    {
        auto* paginas = tela->findChild<QTabWidget*>(QString::fromLatin1(nome));
        ASSERT_TRUE(paginas) << nome;
        QTabBar* barra = paginas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    }
    QVariant Valor(const QString& sql)
    {
        QSqlQuery q(m_menu->ZeZidivud()->Db());
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }

    QTemporaryDir m_pasta;
    QString m_banco;
    FormRegistry m_registro;
    std::unique_ptr<TMenuPrin> m_menu;
};

} // namespace

TEST_F(EstacaoNova, DoBancoNovoAoCaixaLigadoAoVendedor)
{
    if (IsSkipped())
        return;
    TGravadorMensagens mensagens;
    mensagens.respostas = QList<bool>(20, true);
    Entra(QStringLiteral("admin"), QStringLiteral(DUDORER_TEMPLATE_SENHA));
    ASSERT_EQ(LoginContext().Usuario, QStringLiteral("ADMIN"));
    ASSERT_EQ(mensagens.Textos(), QStringList());
    const auto semMensagens = [&mensagens](const char* passo) {
        EXPECT_EQ(mensagens.Textos(), QStringList()) << passo;
        mensagens.registros.clear();
    };
    const QString hoje = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));

    // The seller: its state comes from the states the new database holds.
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("CdVende");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F2);
        t.Preenche("Nome", QStringLiteral("carlos caixa"));
        t.Preenche("CGCCPF", QStringLiteral("52998224725"));
        t.Preenche("Estado", QStringLiteral("SP"));
        t.Clica("BtOk");
        ASSERT_EQ(mensagens.Textos(), QStringList());
        ASSERT_EQ(Valor(QStringLiteral("select NOME from VENDEND where CODVENDEDOR = '0001'")).toString(),
                  QStringLiteral("CARLOS CAIXA"));
        t.f->close();
    }
    // The cashier user, linked to the seller, with the sales screen and the
    // shift opening in its access.
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("CadUsua");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F2);
        t.Preenche("Usuario", QStringLiteral("caixa"));
        t.Enter();
        t.Preenche("Senha", QStringLiteral("caixa-123"));
        t.Preenche("CodVendedor", QStringLiteral("1"));
        // The sales screen in the cashier's access, as its grid row is typed.
        auto* cad = qobject_cast<TCadUsua*>(t.f);
        ASSERT_TRUE(cad);
        QTableWidget* g = cad->GridAcessos;
        const int linha = int(cad->Opcoes().indexOf(QStringLiteral("FPDVNFISC")));
        ASSERT_GE(linha, 0);
        g->setFocus();
        g->scrollToItem(g->item(linha, 1));
        const QPoint ponto = g->visualItemRect(g->item(linha, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : g->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("3"));
        QTest::keyClick(editor, Qt::Key_Return);
        t.Clica("BtOk");
        ASSERT_EQ(mensagens.Textos(), QStringList());
        ASSERT_EQ(Valor(QStringLiteral("select CODVENDEDOR from CADUSUA where USUARIO = 'CAIXA'")).toString(),
                  QStringLiteral("0001"));
        t.f->close();
    }
    // The fuel group, and the fiscal parameters that name it.
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("Cad00003");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F2);
        t.Enter();
        t.Digita(QStringLiteral("combustiveis"));
        t.Clica("BtOk");
        semMensagens("grupo");
        ASSERT_EQ(Valor(QStringLiteral("select DESCRICAO from GRUPROD where CODGRUPO = '001'")).toString(),
                  QStringLiteral("COMBUSTIVEIS"));
        t.f->close();
    }
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("CadParamEcf");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F3);
        t.Preenche("CodEmpresa", QStringLiteral("1"));
        t.Enter();
        t.Preenche("GrupoCombustivel", QStringLiteral("1"));
        t.Clica("BtOk");
        semMensagens("parâmetros fiscais");
        ASSERT_EQ(Valor(QStringLiteral("select GRUPOCOMBUSTIVEL from PARAMECF where CODEMPRESA = '01'")).toString(),
                  QStringLiteral("001"));
        t.f->close();
    }
    // The fuel at 6,19 a litre.
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("Cad00002");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F2);
        t.Preenche("TipoProd", QStringLiteral("T"));
        t.Enter();
        t.Preenche("CodGrupo", QStringLiteral("1"));
        t.Enter();
        t.Preenche("Descricao", QStringLiteral("gasolina comum"));
        t.Enter();
        t.Preenche("UnidadeEnt", QStringLiteral("LT"));
        t.Enter();
        t.Preenche("UnidadeSaida", QStringLiteral("LT"));
        t.Enter();
        Aba(t.f, "PageProdutos", 1);
        t.Preenche("CodTribut00", QStringLiteral("060"));
        t.Enter();
        // Fuel comes with its ICMS already charged by substitution.
        auto* st = t.f->findChild<QCheckBox*>(QStringLiteral("SubsTrib"));
        ASSERT_TRUE(st);
        QTest::mouseClick(st, Qt::LeftButton, {}, QPoint(5, st->height() / 2));
        Aba(t.f, "PageProdutos", 2);
        t.Preenche("Preco", QStringLiteral("6,19"));
        t.Enter();
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Codigo do produto GASOLINA COMUM é 000001.")});
        mensagens.registros.clear();
        ASSERT_EQ(Valor(QStringLiteral("select CODGRUPO || '|' || ATIVO || '|' || CODTRIBUT00 from PRODUTO "
                                       "where CODPROD = '000001'")).toString(),
                  QStringLiteral("001|S|060"));
        EXPECT_EQ(qRound64(Valor(QStringLiteral("select PRECO from PRODUTO where CODPROD = '000001'")).toDouble() * 1000),
                  6190);
        // The save leaves the signed-on branch as it was (two structures of
        // the same name once made it "/1" here).
        EXPECT_EQ(LoginContext().CodEmpresa, QStringLiteral("01"));
        // Ok starts the next inclusion: nothing is typed in it yet, so
        // leaving it asks nothing.
        t.f->close();
        EXPECT_EQ(mensagens.Textos(), QStringList());
        mensagens.registros.clear();
    }
    // Its tank and a pump with one nozzle.
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("Cad00023");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F2);
        t.Digita(QStringLiteral("01/01"));
        t.Enter();
        t.Preenche("Descricao", QStringLiteral("tanque gasolina"));
        t.Preenche("NumBicos", QStringLiteral("1"));
        t.Preenche("Capacidade", QStringLiteral("15000"));
        t.Preenche("CodProd", QStringLiteral("1"));
        t.Clica("BtOk");
        semMensagens("tanque");
        ASSERT_EQ(Valor(QStringLiteral("select CODPROD from TANQUES where CODTANQUE = '01/01'")).toString(),
                  QStringLiteral("000001"));
        t.f->close();
    }
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("Cad00024");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F2);
        t.Preenche("edtCodBomba", QStringLiteral("01"));
        t.Enter();
        t.Preenche("edtCodBico", QStringLiteral("01"));
        t.Enter();
        t.Preenche("Descricao", QStringLiteral("bico gasolina"));
        t.Preenche("CodTanque", QStringLiteral("01/01"));
        t.Preenche("PrecoVenda", QStringLiteral("6,19"));
        t.Preenche("ViradaBomba", QStringLiteral("999999"));
        t.Preenche("CodConcentrador", QStringLiteral("1"));
        Aba(t.f, "PageControl1", 1);
        t.Preenche("EdtNumeroSerie", QStringLiteral("SN1"));
        t.Preenche("EdtFabricante", QStringLiteral("GILBARCO"));
        t.Preenche("EdtModelo", QStringLiteral("M1"));
        t.Clica("BtOk");
        semMensagens("bomba");
        ASSERT_EQ(Valor(QStringLiteral("select CODTANQUE || '|' || CODPRODORIG from BOMBAS")).toString(),
                  QStringLiteral("01/01|000001"));
        t.f->close();
    }
    // A shift, and its opening for the cashier's seller over the whole day.
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("Turnos1");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F2);
        t.Enter();
        t.Digita(QStringLiteral("dia"));
        t.Clica("BtOk");
        semMensagens("turno");
        t.f->close();
    }
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("Turnos");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F2);
        t.Preenche("DataIni", hoje);
        t.Enter();
        t.Preenche("HoraIni", QStringLiteral("000000"));
        t.Enter();
        t.Preenche("DataFim", hoje);
        t.Enter();
        t.Preenche("HoraFim", QStringLiteral("235959"));
        t.Enter();
        t.Preenche("CodTurno", QStringLiteral("1"));
        t.Enter();
        auto* lista = t.f->findChild<QListWidget*>(QStringLiteral("ListaFrentistas"));
        ASSERT_TRUE(lista);
        ASSERT_EQ(lista->count(), 1);
        lista->setFocus();
        lista->setCurrentRow(0);
        QTest::keyClick(lista, Qt::Key_Space);
        t.Tecla(Qt::Key_F9);
        semMensagens("abertura do turno");
        EXPECT_EQ(t.f->findChild<QLabel*>(QStringLiteral("Status"))->text(), QStringLiteral("Turno aberto."));
        ASSERT_EQ(Valor(QStringLiteral("select coalesce(CODEMPRESA, '-') || '|' || coalesce(CODVENDEDOR, '-') || '|' || "
                                       "coalesce(STATUS, '-') || '|' || coalesce(HRABERTURA, '-') || '|' || "
                                       "coalesce(HRTERMINO, '-') || '|' || coalesce(cast(DTMOVIMENTO as date) - current_date, '-') "
                                       "|| '|' || coalesce(cast(DTTERMINO as date) - current_date, '-') from MVTURNO")).toString(),
                  QStringLiteral("01|0001|N|00:00:00|23:59:59|0|0"));
        t.f->close();
    }

    // A shop product beside the fuel: the sales screen refuses the fuel
    // group's products (fuel is sold at the pumps, through the shift
    // closing), so the cashier's counter sale is a can of oil.
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("Cad00003");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F2);
        t.Enter();
        t.Digita(QStringLiteral("lubrificantes"));
        t.Clica("BtOk");
        semMensagens("grupo da loja");
        t.f->close();
    }
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("Cad00002");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F2);
        t.Preenche("TipoProd", QStringLiteral("T"));
        t.Enter();
        t.Preenche("CodGrupo", QStringLiteral("2"));
        t.Enter();
        t.Preenche("Descricao", QStringLiteral("oleo motor 1l"));
        t.Enter();
        t.Preenche("UnidadeEnt", QStringLiteral("UN"));
        t.Enter();
        t.Preenche("UnidadeSaida", QStringLiteral("UN"));
        t.Enter();
        // The shop's goods are taxed in full: CST 000, 18 % on the whole
        // price.
        Aba(t.f, "PageProdutos", 1);
        t.Preenche("CodTribut00", QStringLiteral("000"));
        t.Enter();
        t.Preenche("AliqIcmsReg00", QStringLiteral("18"));
        t.Enter();
        t.Preenche("BaseIcmsReg00", QStringLiteral("100"));
        t.Enter();
        Aba(t.f, "PageProdutos", 2);
        t.Preenche("Preco", QStringLiteral("25,90"));
        t.Enter();
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Codigo do produto OLEO MOTOR 1L é 000002.")});
        mensagens.registros.clear();
        t.f->close();
        mensagens.registros.clear();
        ASSERT_EQ(Valor(QStringLiteral("select CODGRUPO || '|' || CODTRIBUT00 || '|' || cast(ALIQICMSREG00 as integer) || "
                                       "'|' || cast(BASEICMSREG00 as integer) from PRODUTO where CODPROD = '000002'"))
                      .toString(),
                  QStringLiteral("002|000|18|100"));
    }
    // What the month's fiscal file names: the branch's city, its CNPJ, state
    // registration and address, and the supplier of the shop's goods with
    // the account its payables post to, typed in their registers.
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("CadCid");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F2);
        t.Enter();
        t.Preenche(QStringLiteral("sao paulo"));
        t.Preenche(QStringLiteral("sp"));
        t.Digita(QStringLiteral("3550308"));
        t.Clica("BtOk");
        semMensagens("cidade");
        ASSERT_EQ(Valor(QStringLiteral("select CIDADE || '/' || ESTADO from CIDADES where CODCIDADE = '00001'")).toString(),
                  QStringLiteral("SAO PAULO/SP"));
        t.f->close();
    }
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("CadFili");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F3);
        t.Digita(QStringLiteral("01"));
        t.Enter();
        t.Preenche("RazaoSocial", QStringLiteral("auto posto modelo ltda"));
        t.Preenche("CGC", QStringLiteral("11222333000181"));
        t.Preenche("InscEst", QStringLiteral("110042490114"));
        t.Preenche("Endereco", QStringLiteral("av brasil"));
        t.Preenche("Estado", QStringLiteral("sp"));
        t.Preenche("CodCidade", QStringLiteral("1"));
        t.Preenche("CEP", QStringLiteral("01310100"));
        t.Clica("BtOk");
        semMensagens("filial");
        ASSERT_EQ(Valor(QStringLiteral("select CGC || '|' || INSCEST || '|' || CODCIDADE || '|' || ESTADO from FILIAIS "
                                       "where CODEMPRESA = '01'")).toString(),
                  QStringLiteral("11222333000181|110042490114|00001|SP"));
        t.f->close();
    }
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("CtCtb");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F2);
        t.Enter();
        t.Preenche(QStringLiteral("2101001"));
        t.Preenche(QStringLiteral("fornecedores"));
        t.Clica("BtOk");
        // A station without bookkeeping has no accounting mask: the chart
        // says so when it opens, and takes the account as typed.
        EXPECT_EQ(mensagens.Textos().size(), 1);
        mensagens.registros.clear();
        ASSERT_EQ(Valor(QStringLiteral("select count(*) from CONTACT")).toInt(), 1);
        t.f->close();
    }
    const QString contaFornecedores = Valor(QStringLiteral("select CONTAREDU from CONTACT")).toString();
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("CadForne");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F2);
        t.Preenche("Nome", QStringLiteral("distribuidora beta"));
        t.Preenche("Endereco", QStringLiteral("rua a"));
        t.Preenche("Estado", QStringLiteral("SP"));
        t.Preenche("CodCidade", QStringLiteral("1"));
        t.Preenche("Cep", QStringLiteral("01310100"));
        t.Preenche("TipoPessoa", QStringLiteral("J"));
        t.Preenche("CGCCPF", QStringLiteral("44555666000181"));
        t.Preenche("InscEst", QStringLiteral("ISENTO"));
        t.Preenche("ContaRedu", contaFornecedores);
        t.Clica("BtOk");
        mensagens.registros.clear();
        ASSERT_EQ(Valor(QStringLiteral("select CODFORNEC || '|' || CGCCPF from FORNECE")).toString(),
                  QStringLiteral("000001|44555666000181"));
        t.f->close();
        mensagens.registros.clear();
    }
    // Two purchases of the oil typed in the entry screen with the example
    // purchase operation, paid in cash: 21 at 18,40, then 10 at 45,00. The
    // cost formula the new database brings gives the price paid as the cost
    // and the average of the two: (21 x 18,40 + 10 x 45,00) / 31.
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("EnProd");
        ASSERT_TRUE(t.f);
        mensagens.registros.clear();
        struct Compra {
            const char* nf;
            const char* total;
            const char* quantidade;
            const char* preco;
        };
        for (const Compra& c : {Compra{"4714", "386,40", "21", "18,40"}, Compra{"4715", "450,00", "10", "45,00"}}) {
            SCOPED_TRACE(c.nf);
            t.Tecla(Qt::Key_F2);
            t.Preenche(QStringLiteral("2"));
            t.Preenche(QString::fromLatin1(c.nf));
            t.Preenche(QStringLiteral("44.555.666/0001-81"));
            t.Preenche(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
            t.Preenche("TotalNf", QString::fromLatin1(c.total));
            t.Preenche("CodPrazo", QStringLiteral("0"));
            t.Clica("BtOk");
            t.Campo("CodProd")->setFocus();
            t.Preenche(QStringLiteral("2"));
            for (const char* v : {c.quantidade, c.preco, "0", "0", "0", "0", "2", "000", "1102"})
                t.Preenche(QString::fromLatin1(v));
            t.Clica("BtOkItens");
            if (t.FocoNome() == QLatin1String("BtIncItens"))
                t.Clica("BtFinalizaNf");
            semMensagens("compra");
            t.Clica("BtCancelar");
        }
        EXPECT_EQ(Valor(QStringLiteral("select list(NUMERONF || '|' || CODFORNEC || '|' || CODOPER) from NFENTRC")).toString(),
                  QStringLiteral("4714|000001|002,4715|000001|002"));
        EXPECT_EQ(qRound64(Valor(QStringLiteral("select PRECOCUSTO from COMPPROD where CODPROD = '000002'")).toDouble() * 100),
                  4500);
        EXPECT_EQ(qRound64(Valor(QStringLiteral("select PRECOMEDIO from COMPPROD where CODPROD = '000002'")).toDouble() * 100),
                  qRound64((21 * 18.40 + 10 * 45.00) / 31 * 100));
        EXPECT_EQ(qRound64(Valor(QStringLiteral("select ESTOQUE from COMPPROD where CODPROD = '000002'")).toDouble()), 31);
        EXPECT_EQ(qRound64(Valor(QStringLiteral("select PRECOCUSTO from MVGERAL where CODPROD = '000002' and DOCUMENTO = "
                                                "'4715'")).toDouble() * 100),
                  4500);
        t.f->close();
        mensagens.registros.clear();
    }
    // The sale operation: the example the new database brings (kind 2, CFOPs
    // 5102 and 6102, stock and receivables), seen in the operation-type
    // register as it is.
    {
        TTelaTeste<QWidget> op;
        op.f = Abre<QWidget>("CadTipoOp");
        ASSERT_TRUE(op.f);
        op.Tecla(Qt::Key_F5);
        op.Preenche(QStringLiteral("1"));
        semMensagens("consulta do tipo de operação");
        EXPECT_EQ(op.Campo("Descricao")->text(), QStringLiteral("VENDA (EXEMPLO)"));
        EXPECT_EQ(op.Campo("NOP")->text(), QStringLiteral("5102/6102"));
        auto* venda = op.f->findChild<QRadioButton*>(QStringLiteral("TpOperacao1"));
        ASSERT_TRUE(venda);
        EXPECT_TRUE(venda->isChecked());
        auto* est = op.f->findChild<QCheckBox*>(QStringLiteral("AtualEst"));
        ASSERT_TRUE(est);
        EXPECT_TRUE(est->isChecked());
        ASSERT_EQ(Valor(QStringLiteral("select TPOPERACAO || '|' || NOP || '|' || ATUALEST || GERAREC from CDOPERC "
                                       "where CODOPER = '001'")).toString(),
                  QStringLiteral("2|5102/6102|SS"));
        op.f->close();
        mensagens.registros.clear();
    }
    // The manager sells too: ADMIN takes the seller of the shift, which lets
    // it open the sales screen and set its default operation there.
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("CadUsua");
        ASSERT_TRUE(t.f);
        t.Tecla(Qt::Key_F3);
        t.Preenche("Usuario", QStringLiteral("admin"));
        t.Enter();
        t.Preenche("CodVendedor", QStringLiteral("1"));
        t.Clica("BtOk");
        semMensagens("vendedor do admin");
        ASSERT_EQ(Valor(QStringLiteral("select CODVENDEDOR from CADUSUA where USUARIO = 'ADMIN'")).toString(),
                  QStringLiteral("0001"));
        t.f->close();
        mensagens.registros.clear();
    }
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("NFiscal");
        ASSERT_TRUE(t.f) << mensagens.Textos().join(QLatin1Char('|')).toStdString();
        QCoreApplication::processEvents();
        // A new database has no default operation yet, and the screen says
        // where to set it.
        ASSERT_EQ(mensagens.Textos().size(), 1) << mensagens.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(mensagens.Textos()[0].startsWith(QStringLiteral("ATENÇÃO: operação padrão não informada!")));
        mensagens.registros.clear();
        int configuracoes = 0;
        mensagens.aoAbrirDialogo = [&configuracoes](QDialog* d) {
            if (d->objectName() != QLatin1String("FCoPDVNF"))
                return;
            ++configuracoes;
            PreencheConfigPdvEstacaoNova(d, QStringLiteral("1"));
            // The cashier's sales carry the seller linked to its user.
            MarcaConfigPdv(d, "CkUsaVendedorVinculadoUsuario");
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
        };
        auto* config = t.Bt("BtConfig");
        ASSERT_TRUE(config);
        ASSERT_TRUE(config->isEnabled());
        QTest::mouseClick(config, Qt::LeftButton);
        mensagens.aoAbrirDialogo = nullptr;
        EXPECT_EQ(configuracoes, 1);
        ASSERT_EQ(Valor(QStringLiteral("select TPOPPAD from PARAFAT")).toString(), QStringLiteral("001"));
        mensagens.registros.clear();
        t.f->close();
        mensagens.registros.clear();
    }

    // The cashier's own sign-on, and one sale on the shift just opened,
    // closed in cash.
    Termina();
    LoginContext().LimpaSessao();
    Inicia();
    Entra(QStringLiteral("caixa"), QStringLiteral("caixa-123"));
    ASSERT_EQ(LoginContext().Usuario, QStringLiteral("CAIXA"));
    semMensagens("entrada do caixa");
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("NFiscal");
        ASSERT_TRUE(t.f) << mensagens.Textos().join(QLatin1Char('|')).toStdString();
        QCoreApplication::processEvents();
        semMensagens("tela de vendas");
        EXPECT_FALSE(LoginContext().ControleTurno.isEmpty());
        QString total;
        int fechamentos = 0;
        mensagens.aoAbrirDialogo = [&](QDialog* d) {
            if (d->objectName() != QLatin1String("FPDVEnc"))
                return;
            ++fechamentos;
            auto* f = qobject_cast<TFPDVEnc*>(d);
            ASSERT_TRUE(f);
            total = f->TotalVenda->text();
            f->Entrada->setFocus();
            QTest::keyClicks(f->Entrada, QStringLiteral("60"));
            QTest::keyClick(f->Entrada, Qt::Key_Return);
            QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_F12);
        };
        t.Tecla(Qt::Key_F2);
        auto* g = t.f->findChild<QTableWidget*>(QStringLiteral("GridPDV"));
        ASSERT_TRUE(g);
        g->setFocus();
        const int r = g->rowCount() - 1;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, 1)).center());
        QTest::keyClicks(g, QStringLiteral("2"));
        QTest::keyClick(g, Qt::Key_Return);
        QTest::keyClicks(g, QStringLiteral("2"));
        QTest::keyClick(g, Qt::Key_Return);
        semMensagens("linha da venda");
        t.Tecla(Qt::Key_F12);
        mensagens.aoAbrirDialogo = nullptr;
        semMensagens("fechamento");
        EXPECT_EQ(fechamentos, 1);
        EXPECT_EQ(total, QStringLiteral("51,80"));
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(CODEMPRESA, '-') || '|' || coalesce(TIPOPEDIDO, '-') || '|' || "
                                       "coalesce(CODVENDEDOR, '-') || '|' || coalesce(FATURADO, '-') || '|' || "
                                       "coalesce(CODOPER, '-') from PEDIDOC")).toString(),
                  QStringLiteral("01|55|0001|S|001"));
        EXPECT_EQ(Valor(QStringLiteral("select CODPROD || '|' || cast(QUANTIDADE as integer) || '|' || "
                                       "cast(PRECOUNIT * 100 as integer) from PEDIDOI")).toString(),
                  QStringLiteral("000002|2|2590"));
        EXPECT_EQ(Valor(QStringLiteral("select CODPROD || '|' || TIPOMOV || '|' || cast(QUANTIDADE as integer) "
                                       "from MVGERAL where TIPOMOV = '55'")).toString(),
                  QStringLiteral("000002|55|2"));
        EXPECT_EQ(qRound64(Valor(QStringLiteral("select ESTOQUE from COMPPROD where CODPROD = '000002'")).toDouble()), 29);
        // The item carries the product's ICMS: 18 % on 51,80.
        EXPECT_EQ(Valor(QStringLiteral("select coalesce(CODTRIBUT, '-') || '|' || cast(ALIQICM * 100 as integer) || '|' || "
                                       "cast(BASEICM * 100 as integer) from PEDIDOI")).toString(),
                  QStringLiteral("000|1800|10000"));
        t.f->close();
    }

    // The day's sale on an invoice: the manager signs on again, the sale's
    // customer (the walk-in one the customer register keeps) is there, the
    // example operation for invoices of goods sold on coupon is there, and
    // "Emissão de Nota Fiscal" issues the invoice of the sale with the
    // branch's first number, and says so.
    Termina();
    LoginContext().LimpaSessao();
    Inicia();
    Entra(QStringLiteral("admin"), QStringLiteral(DUDORER_TEMPLATE_SENHA));
    ASSERT_EQ(LoginContext().Usuario, QStringLiteral("ADMIN"));
    mensagens.registros.clear();
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("Cad00018");
        ASSERT_TRUE(t.f);
        t.f->close();
        mensagens.registros.clear();
        ASSERT_EQ(Valor(QStringLiteral("select CODCLIENTE from PEDIDOC")).toString(), QStringLiteral("00000000"));
        ASSERT_EQ(Valor(QStringLiteral("select NOME from CLIENTE where CODCLIENTE = '00000000'")).toString(),
                  QStringLiteral("CLIENTE AVULSO"));
    }
    {
        // The operation for the NF of goods already sold on coupon is one of
        // the examples: no receivables, no stock, CFOPs 5929 and 6929.
        TTelaTeste<QWidget> op;
        op.f = Abre<QWidget>("CadTipoOp");
        ASSERT_TRUE(op.f);
        op.Tecla(Qt::Key_F5);
        op.Preenche(QStringLiteral("3"));
        semMensagens("consulta da operação da nota fiscal");
        EXPECT_EQ(op.Campo("Descricao")->text(), QStringLiteral("NF DE CUPOM (EXEMPLO)"));
        EXPECT_EQ(op.Campo("NOP")->text(), QStringLiteral("5929/6929"));
        ASSERT_EQ(Valor(QStringLiteral("select TPOPERACAO || '|' || GERAREC || '|' || ATUALEST from CDOPERC "
                                       "where CODOPER = '003'")).toString(),
                  QStringLiteral("2|N|N"));
        op.f->close();
        mensagens.registros.clear();
    }
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("EmitNf");
        ASSERT_TRUE(t.f) << mensagens.Textos().join(QLatin1Char('|')).toStdString();
        // The screen stays open: the branch has its invoice counter.
        const QPointer<QWidget> aberta(t.f);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        semMensagens("emissão de nota fiscal");
        ASSERT_TRUE(aberta);
        EXPECT_EQ(t.Campo("NumerNf")->text(), QStringLiteral("00000000"));
        t.Campo("CodOper")->setFocus();
        t.Preenche(QStringLiteral("3"));
        t.Campo("CodCliente")->setFocus();
        t.Preenche(QStringLiteral("0"));
        t.Clica("BtLocaliza");
        auto* pedidos = t.f->findChild<QTableWidget*>(QStringLiteral("GridPedidos"));
        ASSERT_TRUE(pedidos);
        ASSERT_EQ(pedidos->rowCount(), 1) << mensagens.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(pedidos->item(0, 4)->text(), QStringLiteral("51,80"));
        QTest::keyClick(pedidos, Qt::Key_Space);
        QTest::keyClick(pedidos, Qt::Key_Escape);
        t.Preenche("VencEspecifico", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        t.Enter();
        mensagens.registros.clear();
        // The print is offered and looked at on the screen, in the layout the
        // new database brings.
        QStringList vistas;
        mensagens.aoAbrirDialogo = [&vistas](QDialog* d) {
            if (auto* imp = qobject_cast<TTelaImp*>(d)) {
                imp->show();
                QTest::mouseClick(imp->findChild<QPushButton*>(QStringLiteral("BtVisualizar")), Qt::LeftButton);
            } else if (auto* preview = qobject_cast<TPFPreview*>(d)) {
                preview->show();
                for (int i = 0; i < 500 && preview->Carregando; ++i)
                    QTest::qWait(2);
                vistas = preview->Linhas();
                preview->close();
            }
        };
        t.Clica("BtFatura");
        mensagens.aoAbrirDialogo = nullptr;
        EXPECT_TRUE(mensagens.dialogos.contains(QStringLiteral("TelaImp")))
            << mensagens.Textos().join(QLatin1Char('|')).toStdString();
        const QString pagina = vistas.join(QLatin1Char('\n'));
        EXPECT_TRUE(pagina.contains(QStringLiteral("00000001"))) << pagina.toStdString();
        EXPECT_TRUE(pagina.contains(QStringLiteral("OLEO MOTOR 1L"))) << pagina.toStdString();
        EXPECT_TRUE(pagina.contains(QStringLiteral("5929"))) << pagina.toStdString();
        // The invoice's ICMS: 18 % on the 51,80 of the sale.
        EXPECT_EQ(Valor(QStringLiteral("select cast(BASEICM * 100 as integer) || '|' || cast(TOTALICM * 100 as integer) "
                                       "from NFSAIDC")).toString(),
                  QStringLiteral("5180|932"));
        EXPECT_EQ(Valor(QStringLiteral("select list(NUMNF || '|' || SERIE || '|' || CODCLIENTE || '|' || CODOPER || '|' "
                                       "|| CANCELADO || '|' || cast(TOTALNF * 100 as integer)) from NFSAIDC")).toString(),
                  QStringLiteral("00000001|U|00000000|003|N|5180"))
            << mensagens.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select list(CODPROD || '|' || cast(QUANTIDADE as integer) || '|' || CFOP) "
                                       "from NFSAIDI")).toString(),
                  QStringLiteral("000002|2|5929"));
        EXPECT_TRUE(mensagens.Textos().contains(QStringLiteral("Nota fiscal 00000001 emitida.")))
            << mensagens.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select list(NUMNF || '|' || TIPOPEDIDO || CODPEDIDO) from NFEPEDI")).toString(),
                  QStringLiteral("00000001|55") + Valor(QStringLiteral("select CODPEDIDO from PEDIDOC")).toString());
        EXPECT_EQ(Valor(QStringLiteral("select NUMNF from NUMERNF where CODEMPRESA = '01'")).toString(),
                  QStringLiteral("00000001"));
        t.f->close();
    }

    // The month's Sintegra: the two purchases and the invoice, each a record
    // 50 with its CFOP and ICMS and a record 54 per item with its quantity;
    // the file passes the layout check.
    {
        TTelaTeste<QWidget> t;
        t.f = Abre<QWidget>("GeraSintegra");
        ASSERT_TRUE(t.f);
        const QPointer<QWidget> janela(t.f);
        mensagens.registros.clear();
        const QDate dia = QDate::currentDate();
        t.Preenche("DataIni", QDate(dia.year(), dia.month(), 1).toString(QStringLiteral("ddMMyyyy")));
        t.Preenche("DataFim", QDate(dia.year(), dia.month(), dia.daysInMonth()).toString(QStringLiteral("ddMMyyyy")));
        t.Preenche("Contato", QStringLiteral("joao da silva"));
        t.Preenche("Telefone", QStringLiteral("1134567890"));
        t.Preenche("Fax", QStringLiteral("1134567891"));
        t.Preenche("Numero", QStringLiteral("1500"));
        t.Preenche("CEP", QStringLiteral("01310100"));
        const QString arquivo = m_pasta.filePath(QStringLiteral("SINTEGRA.TXT"));
        mensagens.respostasTexto << arquivo;
        mensagens.aoAbrirDialogo = [](QDialog* d) { d->reject(); };
        t.Clica("BtGerar");
        mensagens.aoAbrirDialogo = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O arquivo foi criado no seguinte diretório: ") + arquivo});
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray conteudo = f.readAll();
        EXPECT_EQ(TValidadorSintegra().Valida(conteudo), QStringList());
        QStringList r50, r54;
        for (const QByteArray& linha : conteudo.split('\n')) {
            const QString l = QString::fromLatin1(linha).trimmed();
            if (l.startsWith(QLatin1String("50")))
                r50 << l;
            else if (l.startsWith(QLatin1String("54")))
                r54 << l;
        }
        // One record 50 per invoice: number, CFOP, total, ICMS base and
        // value. The walk-in customer is of MG as the customer register
        // creates it, so the file books the invoice's CFOP as interstate.
        QStringList notas;
        for (const QString& l : std::as_const(r50))
            notas << l.mid(45, 6) + QLatin1Char('|') + l.mid(51, 4) + QLatin1Char('|') + l.mid(56, 13) + QLatin1Char('|')
                         + l.mid(69, 13) + QLatin1Char('|') + l.mid(82, 13);
        notas.sort();
        EXPECT_EQ(notas, (QStringList{QStringLiteral("000001|6929|0000000005180|0000000005180|0000000000932"),
                                      QStringLiteral("004714|1102|0000000038640|0000000000000|0000000000000"),
                                      QStringLiteral("004715|1102|0000000045000|0000000000000|0000000000000")}));
        // One record 54 per item: product, quantity (3 decimals), value, ICMS
        // base and rate.
        QStringList itens;
        for (const QString& l : std::as_const(r54))
            itens << l.mid(21, 6) + QLatin1Char('|') + l.mid(27, 4) + QLatin1Char('|') + l.mid(37, 14).trimmed()
                         + QLatin1Char('|') + l.mid(51, 11) + QLatin1Char('|') + l.mid(62, 12) + QLatin1Char('|')
                         + l.mid(86, 12) + QLatin1Char('|') + l.mid(122, 4);
        itens.sort();
        EXPECT_EQ(itens, (QStringList{QStringLiteral("000001|6929|000002|00000002000|000000005180|000000005180|1800"),
                                      QStringLiteral("004714|1102|000002|00000021000|000000038640|000000000000|0000"),
                                      QStringLiteral("004715|1102|000002|00000010000|000000045000|000000000000|0000")}));
        // The file made, the window has closed itself.
        EXPECT_TRUE(janela.isNull());
    }
}
