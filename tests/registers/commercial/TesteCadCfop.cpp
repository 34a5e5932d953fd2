// The CFOP register driven as a user drives it: the code's own checks, the
// radio groups, the receivables switch by PARANF and the rows written.
#include "BaseTeste.h"

#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/FrmCadastroBasico.h"
#include "core/Mensagens.h"
#include "registers/commercial/CadCfop.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct TelaCfop {
    TFCdCFOP* f = nullptr;
    QPushButton* Bt(const char* n) const { return f->findChild<QPushButton*>(QString::fromLatin1(n)); }
    QLineEdit* Campo(const char* n) const { return f->findChild<QLineEdit*>(QString::fromLatin1(n)); }
    QWidget* Foco() const { return f->focusWidget() ? f->focusWidget() : f; }
    void Tecla(int t) { QTest::keyClick(Foco(), Qt::Key(t)); }
    void Enter() { Tecla(Qt::Key_Return); }
    void Digita(const QString& t) { QTest::keyClicks(Foco(), t); }
    void Clica(const char* n) { QTest::mouseClick(Bt(n), Qt::LeftButton); }
    void Preenche(const char* n, const QString& t)
    {
        QLineEdit* e = Campo(n);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, t);
    }
    void Escolhe(const char* radio) { f->findChild<QRadioButton*>(QString::fromLatin1(radio))->click(); }
};

struct CasoCfop {
    const char* nome;
    bool geraPorCfop;      // PARANF.GeraReceberBaseCfop "S"
    bool comLinha;         // CFOP 5102 stored before the screen opens
    std::function<void(TelaCfop&)> passos;
    QStringList mensagens;
    const char* cfops;     // "CFOP:DESCRICAO:ES:PR:DAPI:GERA;..." afterwards
};

const CasoCfop kCasos[] = {
    {"inclusao sem o parametro grava gera S", false, false,
     [](TelaCfop& t) {
         EXPECT_FALSE(t.f->CbReceber->isVisibleTo(t.f));
         t.Tecla(Qt::Key_F2);
         t.Digita(QStringLiteral("1102"));
         t.Enter();
         t.Preenche("Descricao", QStringLiteral("COMPRA PARA COMERCIALIZACAO"));
         t.Preenche("CodDapi", QStringLiteral("12"));
         t.Escolhe("EntradaSaida0");
         t.Escolhe("Procedencia1");
         t.Clica("BtOk");
         EXPECT_EQ(t.f->Opcao, QStringLiteral("I"));
         EXPECT_EQ(t.Campo("CodCFOP")->text(), QString());
     },
     {}, "1102:COMPRA PARA COMERCIALIZACAO:0:1:12:S"},
    {"com o parametro a caixa decide", true, false,
     [](TelaCfop& t) {
         EXPECT_TRUE(t.f->CbReceber->isVisibleTo(t.f));
         t.Tecla(Qt::Key_F2);
         t.Digita(QStringLiteral("5"));
         t.Enter();
         t.Preenche("Descricao", QStringLiteral("VENDA"));
         t.Escolhe("EntradaSaida1");
         t.Escolhe("Procedencia2");
         t.Clica("BtOk");
     },
     {}, "5:VENDA:1:2::N"},
    {"codigo em branco, com espaco, duplicado", false, true,
     [](TelaCfop& t) {
         t.Tecla(Qt::Key_F2);
         t.Digita(QStringLiteral("   "));
         t.Enter();
         t.Preenche("CodCFOP", QStringLiteral(" 510"));
         t.Enter();
         t.Preenche("CodCFOP", QStringLiteral("5102"));
         t.Enter();
         t.Preenche("CodCFOP", QStringLiteral("51025"));
         EXPECT_EQ(t.Campo("CodCFOP")->text(), QStringLiteral("5102"));
     },
     {QStringLiteral("CFOP não pode ficar vazio!"), QStringLiteral("CFOP inválido!"),
      QStringLiteral("Já existe um CFOP com este número!")},
     "5102:VENDA:1:0::S"},
    {"descricao e grupos obrigatorios", false, false,
     [](TelaCfop& t) {
         t.Tecla(Qt::Key_F2);
         t.Digita(QStringLiteral("6102"));
         t.Clica("BtOk");
         t.Preenche("Descricao", QStringLiteral("VENDA FORA"));
         t.Clica("BtOk");
         t.Escolhe("EntradaSaida1");
         t.Clica("BtOk");
     },
     {QStringLiteral("Informe a descrição"), QStringLiteral("Selecione Entrada/Saída"),
      QStringLiteral("Selecione Procedência")},
     ""},
    {"alteracao pela chave mantem os valores gravados", true, true,
     [](TelaCfop& t) {
         t.Tecla(Qt::Key_F3);
         t.Digita(QStringLiteral("5102"));
         t.Enter();
         EXPECT_EQ(t.f->ItemEntradaSaida(), 1);
         EXPECT_TRUE(t.f->CbReceber->isChecked());
         t.Preenche("Descricao", QStringLiteral("VENDA MERC"));
         t.f->CbReceber->setChecked(false);
         t.Escolhe("Procedencia1");
         t.Clica("BtOk");
     },
     {}, "5102:VENDA MERC:1:1::N"},
    {"codigo nao cadastrado e exclusao", false, true,
     [](TelaCfop& t) {
         t.Tecla(Qt::Key_F4);
         t.Digita(QStringLiteral("9999"));
         t.Enter();
         t.Preenche("CodCFOP", QStringLiteral("5102"));
         t.Enter();
     },
     {QStringLiteral("CFOP não cadastrado!"), QStringLiteral("Confirma a exclusão do registro?")}, ""},
};

} // namespace

class CadastroCfop : public BaseTeste, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        TFrmBasico::DefineConexaoPrincipal(ZeZidivud.get());
        LoginContext().Usuario = QStringLiteral("ADMIN");
        LoginContext().CodEmpresa = QStringLiteral("01");
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TFrmBasico::DefineConexaoPrincipal(nullptr);
        BaseTeste::TearDown();
    }
};

TEST(PalavrasCfop, ColunasCodificadas)
{
    const struct {
        QVariant valor;
        const char* es;
        const char* pr;
    } casos[] = {{0, "Entrada", "Estadual"}, {1, "Saída", "Interestadual"}, {2, "---", "Exterior"},
                 {3, "---", "---"},          {QVariant(), "---", "---"}};
    for (const auto& c : casos) {
        EXPECT_EQ(FTextoEntradaSaida(c.valor), QString::fromUtf8(c.es));
        EXPECT_EQ(FTextoProcedencia(c.valor), QString::fromUtf8(c.pr));
    }
}

TEST_P(CadastroCfop, ConduzidoPeloUsuario)
{
    const CasoCfop& c = kCasos[GetParam()];
    SCOPED_TRACE(c.nome);
    Executa(c.geraPorCfop ? QStringLiteral("update PARANF set GERARECEBERBASECFOP = 'S'")
                          : QStringLiteral("update PARANF set GERARECEBERBASECFOP = 'N'"));
    if (c.comLinha)
        Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO, ENTRADASAIDA, PROCEDENCIA, GERARECEBERCFOP) "
                               "values ('5102', 'VENDA', 1, 0, 'S')"));
    TGravadorMensagens gravador;
    gravador.respostas = {true};
    TelaCfop t;
    t.f = new TFCdCFOP;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    c.passos(t);
    EXPECT_EQ(gravador.Textos(), c.mensagens);
    EXPECT_EQ(Valor(QStringLiteral("select list(R, ';') from (select CFOP || ':' || DESCRICAO || ':' || "
                                   "coalesce(ENTRADASAIDA, '') || ':' || coalesce(PROCEDENCIA, '') || ':' || "
                                   "coalesce(CODDAPI, '') || ':' || GERARECEBERCFOP as R from CFOP order by CFOP)"))
                  .toString(),
              QString::fromUtf8(c.cfops));
    t.f->close();
    delete t.f;
}

INSTANTIATE_TEST_SUITE_P(Casos, CadastroCfop, ::testing::Range(0, int(std::size(kCasos))));
