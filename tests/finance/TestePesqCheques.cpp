// Open cheques of a drawer, found in this database and in the branches'
// databases: the drawer check, the local search with or without
// punctuation, the branch run with a repeated cheque, unreachable branches
// reported once, a stop request answered No, and the branch paths saved.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/QueryBdeDbExpress.h"
#include "finance/PesqCheques.h"

#include <QCoreApplication>
#include <QFile>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
// Screen driver for the cheque search. Buttons are found by object name. Coluna joins one column
// with commas, so a column of decimal values such as "150,50" and "80,00" reads "150,50,80,00".
struct Tela : TTelaTeste<TFPesqCheques> {
    QPushButton* B(const char* nome) const { return f->findChild<QPushButton*>(QString::fromLatin1(nome)); }
    QString Coluna(int coluna) const
    {
        QStringList r;
        for (int i = 0; i < f->GridCheques->rowCount(); ++i)
            r << f->GridCheques->item(i, coluna)->text();
        return r.join(QLatin1Char(','));
    }
};

// A CPF the form accepts. Typed as bare digits, it is shown as 529.982.247-25.
const QString kCpf = QStringLiteral("52998224725");

// Writes one PRETERC row through the given connection. Bank, agency, dates and drawer name are
// fixed. devolvido and lancado default to "N". The tests treat LANCADO "S" as not open and
// CHDEVOLVIDO "S" as a returned cheque.
void InsereCheque(TConexao* c, const char* empresa, const char* numero, double valor, const QString& cgcCpf,
                  const char* devolvido = "N", const char* lancado = "N")
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(QStringLiteral(
        "insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NOMEBANCO, DT_EMISSAO, DT_ENTRADA, "
        "CGCCPF, SACADO, VLRCHEQUE, HISTORICO, LANCADO, CHDEVOLVIDO) values (:E, '0001', '1234', '55-1', :N, "
        "'BANCO UM', '2026-11-02', '2026-12-20', :C, 'JOAO DA SILVA', :V, 'VENDA', :L, :D)"));
    q.ParamByName(QStringLiteral("E")).SetAsString(QString::fromLatin1(empresa));
    q.ParamByName(QStringLiteral("N")).SetAsString(QString::fromLatin1(numero));
    q.ParamByName(QStringLiteral("C")).SetAsString(cgcCpf);
    q.ParamByName(QStringLiteral("V")).SetAsFloat(valor);
    q.ParamByName(QStringLiteral("L")).SetAsString(QString::fromLatin1(lancado));
    q.ParamByName(QStringLiteral("D")).SetAsString(QString::fromLatin1(devolvido));
    q.ExecSQL();
}
} // namespace

class PesqCheques : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Level 3, branch 01 named MATRIZ, a client holding kCpf, and three local cheques. These
        // are an open one, a returned one and a posted one.
        NivelDeAcesso(QStringLiteral("3"));
        LoginContext().CodEmpresa = QStringLiteral("01");
        Executa(QStringLiteral("update FILIAIS set NOMEEMPRESA = 'MATRIZ' where CODEMPRESA = '01'"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF) values ('00000007', 'JOAO DA SILVA', :P1)"),
                {kCpf});
        InsereCheque(ZeZidivud.get(), "01", "000101", 150.5, kCpf);
        InsereCheque(ZeZidivud.get(), "01", "000102", 80, kCpf, "S");
        InsereCheque(ZeZidivud.get(), "01", "000103", 99, kCpf, "N", "S"); // already posted: not open
    }
    void Abre(Tela& t)
    {
        t.f = new TFPesqCheques;
        t.f->show();
        t.f->activateWindow();
        // Focus in CgcCpf so that the typing helpers write into the drawer field.
        t.f->CgcCpf->setFocus();
    }
    void Fecha(Tela& t)
    {
        t.f->close();
        // Flushes the deferred delete of the closed form so that every case starts without the
        // previous window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A branch database: a copy of the template with its own cheques.
    QString BaseFilial(const QString& nome)
    {
        // The branch database file is a fresh copy of the template in the temporary folder, opened
        // for read and write by everyone.
        const QString arquivo = PastaTemporaria() + QLatin1Char('/') + nome;
        EXPECT_TRUE(QFile::copy(CaminhoTemplate(), arquivo));
        QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                           | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
        QString caminho = Banco();
        // The branch path is the main database path with its file name swapped. If Banco() does
        // not contain "base.fdb", it is returned unchanged.
        caminho.replace(QStringLiteral("base.fdb"), nome);
        return caminho;
    }
};

TEST_F(PesqCheques, ConsultaLocalComOuSemPontuacaoERecusas)
{
    const struct {
        const char* digitado;
    } casos[] = {{"52998224725"}, {"529.982.247-25"}};
    for (const auto& c : casos) {
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        t.Preenche(QString::fromLatin1(c.digitado));
        EXPECT_EQ(t.f->CgcCpf->text(), QStringLiteral("529.982.247-25"));
        EXPECT_EQ(t.f->MostraCliente->text(), QStringLiteral("00000007 - JOAO DA SILVA"));
        t.Clica("btPesqLocal");
        EXPECT_EQ(mensagens.Textos(), QStringList());
        // After the search, MostraCliente switches from code and name to the drawer's name.
        EXPECT_EQ(t.f->MostraCliente->text(), QStringLiteral("Sacado.: JOAO DA SILVA"));
        // 000103 is missing because it is already posted. The returned 000102 is still listed.
        EXPECT_EQ(t.Coluna(TFPesqCheques::ColNumero), QStringLiteral("000101,000102"));
        EXPECT_EQ(t.Coluna(TFPesqCheques::ColValor), QStringLiteral("150,50,80,00"));
        // The branch name appears only on the first row of each branch, so the second local row is
        // blank.
        EXPECT_EQ(t.Coluna(TFPesqCheques::ColFilial), QStringLiteral("01 - MATRIZ,"));
        EXPECT_EQ(t.Coluna(TFPesqCheques::ColBanco), QStringLiteral("0001 - BANCO UM,0001 - BANCO UM"));
        // The returned cheque in red.
        EXPECT_EQ(t.f->GridCheques->item(1, TFPesqCheques::ColNumero)->foreground().color(), QColor(Qt::red));
        EXPECT_EQ(t.f->GridCheques->item(0, TFPesqCheques::ColNumero)->foreground().color(), QColor(Qt::black));
        Fecha(t);
    }

    const struct {
        const char* digitado;
        const char* mensagem;
    } recusas[] = {{"", "O Cgc/Cpf não pode ficar em branco!"},
                   {"111.111.111-11", "Cgc/Cpf inválido"},
                   {"111.444.777-35", "Não há cheques predatados em aberto!"}};
    for (const auto& r : recusas) {
        TGravadorMensagens mensagens;
        Tela t;
        Abre(t);
        t.Digita(QString::fromLatin1(r.digitado));
        t.Clica("btPesqLocal");
        EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(r.mensagem)}) << r.digitado;
        EXPECT_EQ(t.f->CgcCpf->text(), QString());
        EXPECT_EQ(t.f->GridCheques->rowCount(), 0);
        Fecha(t);
    }
}

TEST_F(PesqCheques, ConsultaNasFiliaisJuntaBasesEListaAsInacessiveisUmaVez)
{
    const QString base02 = BaseFilial(QStringLiteral("filial02.fdb"));
    {
        // A separate connection fills the branch database and is closed again before the form
        // opens its own connection there.
        TSQLConnection filial(QStringLiteral("Filial02Teste"));
        filial.Configura(base02, UsuarioBanco(), SenhaBanco());
        filial.Open();
        // The same cheque as the local one, and one of its own.
        InsereCheque(&filial, "02", "000101", 150.5, kCpf);
        InsereCheque(&filial, "02", "000201", 300, kCpf, "S");
        InsereCheque(&filial, "01", "000301", 10, kCpf); // another branch's row there: not read
        filial.Close();
    }
    // Branch 01 points at the main database itself, so the local cheques also count in the branch
    // run.
    Executa(QStringLiteral("update FILIAIS set PATH = :P1 where CODEMPRESA = '01'"), {Banco()});
    // 03 and 04 point at missing files, and 05 has an empty path. Only 03 and 04 are named in the
    // final message, so an empty path is not reported as unreachable. Branch 02's path is replaced
    // with the copy made above.
    const char* filiais[][3] = {{"02", "FILIAL DOIS", ""}, {"03", "FILIAL TRES", "/nao/existe/tres.fdb"},
                                {"04", "FILIAL QUATRO", "/nao/existe/quatro.fdb"}, {"05", "FILIAL CINCO", ""}};
    for (const auto& f : filiais)
        Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, PATH) values (:P1, :P2, :P3)"),
                {QString::fromLatin1(f[0]), QString::fromLatin1(f[1]),
                 f[0] == QByteArray("02") ? base02 : QString::fromLatin1(f[2])});

    TGravadorMensagens mensagens;
    // The one recorded answer is No to the cancel question, so the run goes on.
    mensagens.respostas = {false};
    Tela t;
    Abre(t);
    t.Digita(kCpf);
    // The user presses Parar while the run goes on, then answers No.
    QTimer::singleShot(0, t.f, [&t] {
        EXPECT_TRUE(t.f->btParar->isVisible());
        EXPECT_FALSE(t.f->btSair->isEnabled());
        t.f->btParar->click();
    });
    t.Clica("btPesqFiliais");
    // The unreachable branches come once, in one message after the run, after the cancel question.
    EXPECT_EQ(mensagens.Textos(),
              (QStringList{QStringLiteral("Deseja cancelar a consulta?"),
                           QStringLiteral("Não foi possível fazer a(s) conexão(ões) com o(s) Banco(s) de Dados da(s) "
                                          "filial(ais):\n03 - FILIAL TRES\n04 - FILIAL QUATRO")}));
    // Branch 02's copy of 000101 is not listed a second time, so three rows remain: the two local
    // cheques and 000201.
    EXPECT_EQ(t.Coluna(TFPesqCheques::ColNumero), QStringLiteral("000101,000102,000201"));
    EXPECT_EQ(t.Coluna(TFPesqCheques::ColFilial), QStringLiteral("01 - MATRIZ,,02 - FILIAL DOIS"));
    // 000201 was stored as returned, so its value column is red too.
    EXPECT_EQ(t.f->GridCheques->item(2, TFPesqCheques::ColValor)->foreground().color(), QColor(Qt::red));
    // Once the run ends, Parar is hidden again and Sair is enabled again.
    EXPECT_FALSE(t.f->btParar->isVisible());
    EXPECT_TRUE(t.f->btSair->isEnabled());
    Fecha(t);
}

TEST_F(PesqCheques, PararConfirmadoLimpaATela)
{
    TGravadorMensagens mensagens;
    // Yes to the cancel question stops the run and clears both the grid and the drawer field.
    mensagens.respostas = {true};
    Tela t;
    Abre(t);
    t.Digita(kCpf);
    QTimer::singleShot(0, t.f, [&t] { t.f->btParar->click(); });
    t.Clica("btPesqFiliais");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja cancelar a consulta?")});
    EXPECT_EQ(t.f->GridCheques->rowCount(), 0);
    EXPECT_EQ(t.f->CgcCpf->text(), QString());
    EXPECT_TRUE(t.f->btSair->isEnabled());
    Fecha(t);
}

TEST_F(PesqCheques, ConfiguracaoGravaOCaminhoDeCadaFilial)
{
    // Branch 02 has no PATH, so the configuration grid shows branches 01 and 02.
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS')"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    t.Clica("btConfig");
    auto* config = t.f->findChild<TFConfigIP*>();
    ASSERT_TRUE(config);
    QTableWidget* g = config->GridFiliais;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("02 - FILIAL DOIS"));
    g->setFocus();
    // Column 1 is the path cell of branch 02.
    g->setCurrentCell(1, 1);
    // The first key opens the cell's editor; the rest go to it.
    const auto foco = [&] { return config->focusWidget() ? config->focusWidget() : static_cast<QWidget*>(g); };
    for (const QChar ch : QStringLiteral("servidor02:/dados/posto.fdb"))
        QTest::keyClicks(foco(), QString(ch));
    QTest::keyClick(foco(), Qt::Key_Return);
    QCoreApplication::processEvents();
    // Ok writes the typed path for 02. Branch 01's path, never edited, stays null, which coalesce
    // turns into an empty string.
    QTest::mouseClick(config->btOk, Qt::LeftButton);
    EXPECT_EQ(Valor(QStringLiteral("select PATH from FILIAIS where CODEMPRESA = '02'")).toString(),
              QStringLiteral("servidor02:/dados/posto.fdb"));
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(PATH, '') from FILIAIS where CODEMPRESA = '01'")).toString(), QString());
    Fecha(t);
}
