// The NF-e e-mail screen of a branch driven as a user drives it: adding,
// altering and deleting addresses in the grid, by access level, with the
// rows left in FILIAISEMAIL; and the address check itself.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"
#include "registers/commercial/EmailNFeFilial.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <ostream>

namespace {

// This helper drives the e-mail screen through real key and mouse events sent to whatever widget
// has the focus.
struct TelaEmail {
    TFCadEmailsNfe* f = nullptr;
    QPushButton* Bt(const char* n) const { return f->findChild<QPushButton*>(QString::fromLatin1(n)); }
    // When nothing has the focus, key events go to the form itself, so the target is never null.
    QWidget* Foco() const { return f->focusWidget() ? f->focusWidget() : f; }
    void Tecla(int t) { QTest::keyClick(Foco(), Qt::Key(t)); }
    void Enter() { Tecla(Qt::Key_Return); }
    // Each key goes to whatever has the focus: the grid, then its editor.
    void Digita(const QString& texto)
    {
        for (const QChar c : texto)
            QTest::keyClick(Foco(), c.toLatin1());
    }
    void Clica(const char* n) { QTest::mouseClick(Bt(n), Qt::LeftButton); }
    // Each grid row reads as its three cells joined by ':', with missing items empty, and rows are
    // joined by ';'. The expected rows show code, branch and address, so a freshly opened empty
    // grid reads "::".
    QString Linhas() const
    {
        QStringList r;
        for (int i = 0; i < f->Grade()->rowCount(); ++i) {
            QStringList c;
            for (int j = 0; j < 3; ++j)
                c << (f->Grade()->item(i, j) ? f->Grade()->item(i, j)->text() : QString());
            r << c.join(QLatin1Char(':'));
        }
        return r.join(QLatin1Char(';'));
    }
};

struct CasoEmail {
    const char* nome;
    const char* nivel;
    const char* opcaoFilial;   // option letter of the branch register
    // These are inserted for branch 02 before the screen loads.
    QStringList existentes;    // addresses of branch 02 before opening (numbers 1, 2, ...)
    std::function<void(TelaEmail&)> passos;
    QStringList mensagens;
    const char* gravados;      // "COD:EMAIL;..." of branch 02 afterwards
    // When this is null, the grid is not compared.
    const char* grade = nullptr;
};

const CasoEmail kCasosEmailNFe[] = {
    {"duas inclusoes numeradas 1 e 2", "3", "I", {},
     [](TelaEmail& t) {
         EXPECT_EQ(t.Linhas(), QStringLiteral("::"));
         // F2 starts an inclusion in a new row. Enter after the first address opens the next row,
         // and Ok saves the second address without an Enter.
         t.Tecla(Qt::Key_F2);
         t.Digita(QStringLiteral("a@posto.com"));
         t.Enter();
         t.Digita(QStringLiteral("b@posto.com"));
         t.Clica("BtOk");
     },
     {QStringLiteral("Email(s) cadastrado(s) com sucesso.")}, "1:a@posto.com;2:b@posto.com",
     "1:02:a@posto.com;2:02:b@posto.com"},
    {"novos numeros apos os gravados", "3", "A", {"x@a.com", "y@a.com", "z@a.com"},
     [](TelaEmail& t) {
         // BtInc starts the inclusion like F2. The new rows get 4 and 5, after the highest stored
         // code 3.
         t.Clica("BtInc");
         t.Digita(QStringLiteral("n@a.com"));
         t.Enter();
         t.Digita(QStringLiteral("m@a.com"));
         t.Clica("BtOk");
     },
     {QStringLiteral("Email(s) cadastrado(s) com sucesso.")},
     "1:x@a.com;2:y@a.com;3:z@a.com;4:n@a.com;5:m@a.com"},
    {"vazio e longo recusados no ok", "3", "I", {},
     [](TelaEmail& t) {
         t.Tecla(Qt::Key_F2);
         // Ok on the blank new row gives the blank refusal.
         t.Clica("BtOk");
         t.Digita(QString(41, QLatin1Char('a')) + QStringLiteral("@posto.com")); // 51 characters
         // The 51-character address is refused with the same message as a malformed one. The
         // option stays "I", so the inclusion is still open.
         t.Clica("BtOk");
         EXPECT_EQ(t.f->Opcao(), QStringLiteral("I"));
     },
     {QStringLiteral("Email não pode ficar em branco!"), QStringLiteral("Email inválido.")}, ""},
    {"endereco invalido no enter", "3", "I", {},
     [](TelaEmail& t) {
         t.Tecla(Qt::Key_F2);
         t.Digita(QStringLiteral("a@.com"));
         // A malformed address is refused as soon as Enter leaves the cell, not only at Ok.
         t.Enter();
     },
     {QStringLiteral("Email inválido.")}, ""},
    {"sem enderecos nada a alterar ou excluir", "3", "A", {},
     [](TelaEmail& t) {
         t.Tecla(Qt::Key_F3);
         // With an empty list, F3 and F4 each give their own refusal and change nothing.
         t.Tecla(Qt::Key_F4);
     },
     {QStringLiteral("Não há email(s) para ser(em) alterado(s)!"),
      QStringLiteral("Não há email(s) para ser(em) excluído(s)!")},
     ""},
    {"alteracao grava so a linha mudada", "3", "A", {"x@a.com", "y@a.com"},
     [](TelaEmail& t) {
         t.Tecla(Qt::Key_F3);
         // Column 2 holds the address, so the typing below edits the second row's e-mail.
         t.f->Grade()->setCurrentCell(1, 2);
         t.Digita(QStringLiteral("w@a.com"));
         t.Enter();
         t.Clica("BtOk");
     },
     {QStringLiteral("Email(s) alterado(s) com sucesso.")}, "1:x@a.com;2:w@a.com"},
    {"exclusao pede confirmacao e mantem os numeros", "3", "A", {"x@a.com", "y@a.com", "z@a.com"},
     [](TelaEmail& t) {
         t.f->Grade()->setCurrentCell(1, 0);
         // F4 deletes the current row once the recorder answers yes. The remaining codes keep
         // their numbers, leaving a gap at 2.
         t.Tecla(Qt::Key_F4);
     },
     {QStringLiteral("Confirma exclusão do email?")}, "1:x@a.com;3:z@a.com", "1:02:x@a.com;3:02:z@a.com"},
    {"nivel 1 nao inclui, altera nem exclui", "1", "A", {"x@a.com"},
     [](TelaEmail& t) {
         // At access level "1", F2, F3 and F4 leave no option set, and the inclusion button is
         // disabled.
         for (int k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4})
             t.Tecla(k);
         EXPECT_EQ(t.f->Opcao(), QString());
         EXPECT_FALSE(t.Bt("BtInc")->isEnabled());
     },
     {}, "1:x@a.com"},
    {"em consulta so mostra; reaberta em alteracao volta ao nivel", "3", "C", {"x@a.com"},
     [](TelaEmail& t) {
         EXPECT_FALSE(t.Bt("BtInc")->isEnabled());
         EXPECT_FALSE(t.Bt("BtCancelar")->isEnabled());
         EXPECT_EQ(t.f->PalavraEstado(), QStringLiteral("Consulta"));
         // The branch register reuses the open window when the user moves on to an alteration.
         t.f->PCarregaEmails(QStringLiteral("02"), TOpcao::Alteracao);
         EXPECT_TRUE(t.Bt("BtExc")->isEnabled());
         EXPECT_EQ(t.f->PalavraEstado(), QString());
     },
     {}, "1:x@a.com"},
    {"delete remove as linhas vazias da inclusao", "3", "A", {"x@a.com"},
     [](TelaEmail& t) {
         t.Tecla(Qt::Key_F2);
         // Delete removes the empty row F2 added. The next code stays 2, after the one stored
         // address, and Ok still reports success.
         t.Tecla(Qt::Key_Delete);
         EXPECT_EQ(t.f->ProximoCodigo(), 2);
         t.Clica("BtOk");
     },
     {QStringLiteral("Email(s) cadastrado(s) com sucesso.")}, "1:x@a.com", "1:02:x@a.com"},
};

} // namespace

// The test parameter indexes kCasosEmailNFe.
class EmailNFeFilial : public CadastroTeste, public ::testing::WithParamInterface<int>
{
};

TEST(ValidaEmailFilial, Regras)
{
    const struct {
        const char* email;
        bool valido;
    } casos[] = {
        {"", true},          {"nfe@posto.com.br", true}, {"a_b-c@x.com", true}, {"a@.com", false},
        {"a@com", false},    {"a @b.com", false},        {"a@b@c.com", false}, {"a..b@c.com", false},
        {".a@b.com", false}, {"-a@b.com", false},        {"_a@b.com", false},  {"jo\xc3\xa3o@b.com", false},
        {"a@b.com.", false}, {"@b.com", false},          {"a#b@c.com", false}, {"ab.com", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FValidaEmail(QString::fromUtf8(c.email)), c.valido) << c.email;
}

TEST_P(EmailNFeFilial, ConduzidoPeloUsuario)
{
    const CasoEmail& c = kCasosEmailNFe[GetParam()];
    SCOPED_TRACE(c.nome);
    for (int i = 0; i < c.existentes.size(); ++i) {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText(QStringLiteral("insert into FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) values ('02', :P1, :P2)"));
        // Existing addresses are numbered 1, 2, ... in list order, which is what the expected
        // "gravados" strings assume.
        q.ParamByName(QStringLiteral("P1")).SetValue(i + 1);
        q.ParamByName(QStringLiteral("P2")).SetValue(c.existentes.at(i));
        q.ExecSQL();
    }
    TGravadorMensagens gravador;
    // Every question the screen asks is answered yes.
    gravador.respostas = {true};
    TelaEmail t;
    t.f = new TFCadEmailsNfe;
    // The access level is set before PCarregaEmails, which sets up the screen for the option
    // given.
    t.f->NivelAcesso = QString::fromLatin1(c.nivel);
    t.f->PCarregaEmails(QStringLiteral("02"), FOpcaoDaLetra(QString::fromLatin1(c.opcaoFilial)));
    t.f->show();
    // The window is made active so that focus changes and key clicks reach the grid and its
    // editor.
    QApplication::setActiveWindow(t.f);
    c.passos(t);
    EXPECT_EQ(gravador.Textos(), c.mensagens);
    // The stored rows of branch 02 read as "CODEMAIL:EMAIL" in code order, compared after the
    // steps.
    EXPECT_EQ(Valor(QStringLiteral("select list(R, ';') from (select CODEMAIL || ':' || EMAIL as R from FILIAISEMAIL "
                                   "where CODEMPRESA = '02' order by CODEMAIL)"))
                  .toString(),
              QString::fromUtf8(c.gravados));
    if (c.grade)
        EXPECT_EQ(t.Linhas(), QString::fromUtf8(c.grade));
    delete t.f;
}

// One test instance is created for each entry of kCasosEmailNFe.
INSTANTIATE_TEST_SUITE_P(Casos, EmailNFeFilial, ::testing::Range(0, int(std::size(kCasosEmailNFe))));
