// Modes, keys, access levels, cash checks and the grade window of the
// sales screen.
#include "PdvTeste.h"

#include "core/Acessos.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/pos/VendaPdv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QMetaMethod>
#include <QPushButton>

using namespace pdv;

namespace {

// Derives from QObject only so that its protected isSignalConnected can be named through a derived
// class.
struct TAcessoSinal : QObject {
    // The pointer's type is a QObject member pointer, so Ligado can apply it with ->* to any
    // QObject.
    static constexpr auto Conectado = &TAcessoSinal::isSignalConnected;
};

// Tells whether the object has a clicked(bool) signal with at least one receiver; an object
// without that signal gives false.
bool Ligado(const QObject* o)
{
    const int i = o->metaObject()->indexOfSignal("clicked(bool)");
    return i >= 0 && (o->*TAcessoSinal::Conectado)(o->metaObject()->method(i));
}

} // namespace

class ModosPdv : public PdvTeste
{
};

// Names in the list sit between slashes and match whole and case-sensitively. An empty or blank
// list lets any user through, and a name without slashes around it does not match.
TEST(ListaUsuariosPdv, BarrasECaixaContam)
{
    struct Caso {
        const char* lista;
        const char* usuario;
        bool pode;
    };
    const Caso casos[] = {{"/ANA/", "ANA", true},  {"/ANA/", "ANAB", false}, {"/ANA/", "ana", false},
                          {"", "JOSE", true},      {"   ", "JOSE", true},     {"/JOSE/ANA/", "ANA", true},
                          {"ANA", "ANA", false}};
    for (const Caso& c : casos)
        EXPECT_EQ(TFPDVNFisc::FUsuarioNaLista(QString::fromLatin1(c.lista), QString::fromLatin1(c.usuario)), c.pode)
            << c.lista << " " << c.usuario;
}

// Every push button on the screen must have its clicked signal connected. BtSomaDia runs the hook
// set for it, passing the screen; with the hook emptied, it tells the user instead.
TEST_F(ModosPdv, TodosOsBotoesTemLigacaoEOsDeOutrasTelasUsamGanchos)
{
    Abre();
    QStringList mortos;
    for (QPushButton* b : t.f->findChildren<QPushButton*>())
        if (!Ligado(b))
            mortos << b->objectName();
    EXPECT_TRUE(mortos.isEmpty()) << mortos.join(QLatin1Char(',')).toStdString();
    // "Somatória" works through its hook; without one the user is told.
    QObject* recebida = nullptr;
    DefineGanchoPdv(QStringLiteral("BtSomaDia"), [&recebida](QObject* tela) { recebida = tela; });
    t.Clica("BtSomaDia");
    EXPECT_EQ(recebida, t.f);
    DefineGanchoPdv(QStringLiteral("BtSomaDia"), {});
    t.Clica("BtSomaDia");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Operação ainda não disponível nesta tela.")});
    // The open screen is also registered as the one to notify of parameter changes.
    EXPECT_EQ(FTelaPdvAberta(), static_cast<IAtualizaParametrosPdv*>(t.f));
}

// Level 3 allows inclusion, cancellation and consult, level 2 drops cancellation, and level 1
// leaves only consult. The cancel button is off while idle at every level.
TEST_F(ModosPdv, NiveisDeAcessoNoEstadoOcioso)
{
    struct Caso {
        const char* nivel;
        bool inclui, cancela, consulta;
    };
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, CODVENDEDOR) values ('ANA', '0007')"));
    LoginContext().Usuario = QStringLiteral("ANA");
    for (const Caso& c : {Caso{"3", true, true, true}, Caso{"2", true, false, true}, Caso{"1", false, false, true}}) {
        SCOPED_TRACE(c.nivel);
        Executa(QStringLiteral("delete from ACESSOS"));
        Executa(QStringLiteral("insert into ACESSOS (SISTEMAC, USUARIO, OPCAOMENU, NIVELACESS) values ('ZUZ', 'ANA', "
                               "'FPDVNFISC', :P1)"),
                {QString::fromLatin1(c.nivel)});
        Acessos().Carrega(ZeZidivud.get(), QStringLiteral("ANA"), QString(), {QStringLiteral("FPDVNFisc")});
        Abre();
        EXPECT_EQ(t.f->BtInc->isEnabled(), c.inclui);
        EXPECT_EQ(t.f->BtExc->isEnabled(), c.cancela);
        EXPECT_EQ(t.f->BtCons->isEnabled(), c.consulta);
        EXPECT_FALSE(t.f->BtCancelar->isEnabled());
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
    // The access cache is cleared so later tests do not inherit ANA's levels.
    Acessos().Limpa();
}

// The "+" beside the customer opens the customer register, unless the user
// has no access on the sales screen (here withdrawn while the sale is open).
TEST_F(ModosPdv, BotaoDoCadastroDeClientesPeloNivelDeAcesso)
{
    Executa(QStringLiteral("insert into CADUSUA (USUARIO, CODVENDEDOR) values ('ANA', '0007')"));
    LoginContext().Usuario = QStringLiteral("ANA");
    // Replaces ANA's access row for the sales screen with the given level and reloads it, so the
    // change applies even mid-sale.
    auto nivel = [this](const char* n) {
        Executa(QStringLiteral("delete from ACESSOS"));
        Executa(QStringLiteral("insert into ACESSOS (SISTEMAC, USUARIO, OPCAOMENU, NIVELACESS) values ('ZUZ', 'ANA', "
                               "'FPDVNFISC', :P1)"),
                {QString::fromLatin1(n)});
        Acessos().Carrega(ZeZidivud.get(), QStringLiteral("ANA"), QString(), {QStringLiteral("FPDVNFisc")});
    };
    nivel("3");
    Abre();
    Inclui();
    QStringList abertas;
    // Swaps the screen opener for one that records the class asked for and opens nothing; the
    // previous opener is restored at the end.
    const TAbridorTelas anterior = DefineAbridorTelas([&abertas](const QString& classe) -> QWidget* {
        abertas << classe;
        return nullptr;
    });
    ASSERT_TRUE(t.f->BtIncluiClie->isEnabled());
    t.Clica("BtIncluiClie");
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TFCadClie")});
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // Dropping to level 0 mid-sale makes the button warn, with a message of type Aviso, and open
    // nothing.
    nivel("0");
    abertas.clear();
    t.Clica("BtIncluiClie");
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Usuário sem acesso ao cadastro de clientes.")});
    ASSERT_EQ(m_msgs.registros.size(), 1u);
    EXPECT_EQ(m_msgs.registros[0].tipo, TTipoMensagem::Aviso);
    DefineAbridorTelas(anterior);
    Acessos().Limpa();
}

// The cases run in order and build on one another, since nothing is reset between them. Two
// openings are refused, deleting one lets inclusion start, and the last case's checkout closing
// for today refuses it again.
TEST_F(ModosPdv, ConferenciasDeCaixaNaInclusao)
{
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* mensagem;
        bool inclui;
    };
    const Caso casos[] = {
        {"caixa não aberto", "update PARAFAT set USAABERTURACAIXA = 'S'", "Caixa não aberto para esse usuário.", false},
        {"dois caixas",
         "insert into ABERTURACAIXA (CODEMPRESA, USUARIO, DT_ABERTURA, HR_ABERTURA) values ('01', 'ADMIN', current_date, "
         "'08:00'); insert into ABERTURACAIXA (CODEMPRESA, USUARIO, DT_ABERTURA, HR_ABERTURA) values ('01', 'ADMIN', "
         "current_date, '09:00')",
         "Existe mais de um caixa aberto nesta data para esse operador. \rApenas um caixa deve estar aberto para o operador.",
         false},
        {"um caixa", "delete from ABERTURACAIXA where HR_ABERTURA = '09:00'", nullptr, true},
        {"checkout fechado",
         "update PARAPDV set FINANCEIROSEMCAIXACHECKOUT = 'S'; insert into FECHAMENTOCHECKOUT (CODEMPRESA, DATAFECHAMENTO) "
         "values ('01', current_date)",
         "Já existe um caixa fechado para esta data.\rVocê não poderá incluir outro PDV sem estornar este caixa.", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A preparation may hold several statements separated by a semicolon and a space; they are
        // run one at a time.
        for (const QString& sql : QString::fromUtf8(c.preparo).split(QStringLiteral("; ")))
            Executa(sql);
        m_msgs.registros.clear();
        Abre();
        t.Tecla(Qt::Key_F2);
        EXPECT_EQ(m_msgs.Textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        EXPECT_EQ(t.f->Opcao(), c.inclui ? TOpcao::Inclusao : TOpcao::Nenhuma);
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

// Escape during a sale asks before aborting. No keeps the sale and its two rows; yes returns to
// idle with one empty row and a zero total. Escape while idle then closes the screen.
TEST_F(ModosPdv, EscapeAbortaComPerguntaEFechaNoOcioso)
{
    Abre();
    Inclui();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral(""));
    m_msgs.respostas = {false};
    TeclaGrade(Qt::Key_Escape);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Você tem certeza que deseja abortar este PDV?")});
    EXPECT_EQ(t.f->Opcao(), TOpcao::Inclusao);
    EXPECT_EQ(t.f->GridPDV->rowCount(), 2);
    m_msgs.respostas = {true};
    TeclaGrade(Qt::Key_Escape);
    EXPECT_EQ(t.f->Opcao(), TOpcao::Nenhuma);
    EXPECT_EQ(t.f->GridPDV->rowCount(), 1);
    EXPECT_EQ(Total(), QStringLiteral("0,00"));
    EXPECT_TRUE(t.f->isVisible());
    // The guarded pointer becomes null once the pending deferred deletion runs, showing that the
    // screen was destroyed.
    QPointer<TFPDVNFisc> tela(t.f);
    t.Tecla(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isNull());
    t.f = nullptr;
}

// 000300 has a single-list grade, colours 0001 and 0002, with stock 5 only on 0001. 000301 builds
// its grade from two subgrade lists and allows only the compositions 0101, 0202 and 0103.
class GradesPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Produto(QStringLiteral("000300"), QStringLiteral("CAMISA"), 30);
        Executa(QStringLiteral("update PRODUTO set GRADE = 1 where CODPROD = '000300'"));
        Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0001', 'AZUL')"));
        Executa(QStringLiteral("insert into GRADE (CODGRADE, DESCRICAO) values ('0002', 'VERDE')"));
        Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000300', '0001')"));
        Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000300', '0002')"));
        Estoque(QStringLiteral("000300"), 5, 0, QStringLiteral("0001"));
        Produto(QStringLiteral("000301"), QStringLiteral("CALCA"), 40);
        Executa(QStringLiteral("update PRODUTO set GRADE = 3 where CODPROD = '000301'"));
        for (const char* v : {"('01', 'P', 1)", "('02', 'M', 1)", "('01', 'AZUL', 2)", "('02', 'VERDE', 2)"})
            Executa(QStringLiteral("insert into SUBGRADE (CODSUBGRADE, DESCSUBGRADE, TIPODIVISAO) values ") + QLatin1String(v));
        for (const char* g : {"0101", "0202", "0103"})
            Executa(QStringLiteral("insert into PRODGRADE (CODPROD, CODGRADE) values ('000301', :P1)"), {QLatin1String(g)});
    }
};

// Each entry shows the code, the description padded to 25 characters and the stock with three
// decimals; VERDE has no stock row and shows 0,000. Return takes the first entry, and 2 × 30,00
// gives 60,00.
TEST_F(GradesPdv, ListaDaGradeComEstoqueEConfirmacao)
{
    Abre();
    Inclui();
    Digita(QStringLiteral("300"));
    EXPECT_EQ(Coluna(), ColGrade);
    Digita(QString());
    ASSERT_TRUE(t.f->gbGrade->isVisible());
    QComboBox* combo = t.f->ComboGrade;
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("0001 | ") + QStringLiteral("AZUL").leftJustified(25) + QStringLiteral(" | 5,000"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("0002 | ") + QStringLiteral("VERDE").leftJustified(25) + QStringLiteral(" | 0,000"));
    // The subgrade button stays off for a grade made of a single list.
    EXPECT_FALSE(t.f->btGradeSub->isEnabled());
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_FALSE(t.f->gbGrade->isVisible());
    EXPECT_EQ(Cel(0, ColGrade), QStringLiteral("0001 | AZUL"));
    EXPECT_EQ(Coluna(), ColQtde);
    Digita(QStringLiteral("2"));
    EXPECT_EQ(Total(), QStringLiteral("60,00"));
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
}

// Picking P and VERDE composes 0102, which 000301 lacks, so OK is refused and the window stays
// open. Picking AZUL gives 0101, which is accepted.
TEST_F(GradesPdv, ComposicaoInexistenteEDescricaoDaGrade)
{
    Abre();
    Inclui();
    Digita(QStringLiteral("301"));
    Digita(QString());
    ASSERT_TRUE(t.f->btGradeSub->isEnabled());
    t.Tecla(Qt::Key_F7);
    ASSERT_TRUE(t.f->Lista1->isVisible());
    EXPECT_EQ(t.f->Lista1->count(), 2);
    auto clica = [](QListWidget* l, const QString& texto) {
        QListWidgetItem* it = l->findItems(texto, Qt::MatchExactly).value(0);
        ASSERT_TRUE(it) << texto.toStdString();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(it).center());
    };
    clica(t.f->Lista1, QStringLiteral("P | 01"));
    clica(t.f->Lista2, QStringLiteral("VERDE - 02"));
    EXPECT_EQ(t.f->ComboGrade->currentText(), QStringLiteral("0102 | P VERDE"));
    t.Clica("btOkSub");
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Esta composição de grade não existe.")});
    EXPECT_TRUE(t.f->gbGrade->isVisible());
    clica(t.f->Lista2, QStringLiteral("AZUL - 01"));
    t.Clica("btOkSub");
    EXPECT_FALSE(t.f->gbGrade->isVisible());
    EXPECT_EQ(Cel(0, ColGrade), QStringLiteral("0101 | P AZUL"));

    TVendaPdv& v = t.f->Venda();
    // FDescricaoGrade gives an empty string for a grade the product lacks, and GRADE PADRÃO for
    // 0000.
    EXPECT_EQ(v.FDescricaoGrade(QStringLiteral("000300"), QStringLiteral("0003")), QString());
    EXPECT_EQ(v.FDescricaoGrade(QStringLiteral("000300"), QStringLiteral("0002")), QStringLiteral("VERDE"));
    EXPECT_EQ(v.FDescricaoGrade(QStringLiteral("000301"), QStringLiteral("0103")), QStringLiteral("P P"));
    EXPECT_EQ(v.FDescricaoGrade(QStringLiteral("000123"), QStringLiteral("0000")), QStringLiteral("GRADE PADRÃO"));
}

// For each port configured for the screen, the drawer button either writes five bytes to the port
// or raises exactly one message. LPT1 and a missing queue give the message, while a plain file
// path receives the bytes.
TEST_F(ModosPdv, GavetaRecebeOsCincoBytesNaPortaDaImpressora)
{
    const QString arquivo = QDir(PastaTemporaria()).filePath(QStringLiteral("gaveta.prn"));
    struct Caso {
        QString porta;
        bool abre;
    };
    for (const Caso& c : {Caso{QStringLiteral("LPT1"), false}, Caso{QStringLiteral("fila-inexistente"), false},
                          Caso{arquivo, true}}) {
        SCOPED_TRACE(c.porta.toStdString());
        Executa(QStringLiteral("delete from RELATORP"));
        Executa(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, NUMERORELATORIO, PORTA) values ('ZUZ', "
                               "'TabPDV', '*DEFAULT*', '0', :P1)"),
                {c.porta});
        // The file is removed first so that its presence afterwards comes from this case alone.
        QFile::remove(arquivo);
        m_msgs.registros.clear();
        Abre();
        ASSERT_TRUE(t.f->AbreGaveta->isVisible());
        t.Clica("AbreGaveta");
        if (c.abre) {
            EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray::fromHex("1B401B76D2"));
        } else {
            EXPECT_EQ(m_msgs.Textos().size(), 1);
            EXPECT_FALSE(QFile::exists(arquivo));
        }
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}
