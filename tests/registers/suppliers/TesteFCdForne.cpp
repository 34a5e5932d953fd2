// The supplier register driven as a user drives it: the code rules of the
// installation, the field checks with their exact words, the satellites
// written with the supplier, the deletion or deactivation and a failed save.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/AbreTela.h"
#include "core/ui/FormRegistry.h"
#include "registers/customers/FiltroCep.h"
#include "registers/customers/RegistroCustomers.h"
#include "registers/suppliers/CamposCidade.h"
#include "registers/suppliers/FCdForne.h"
#include "registers/suppliers/HistoricoFornecedor.h"

#include <QAbstractItemView>
#include <QAction>
#include <QStatusBar>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QCoreApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QGroupBox>
#include <QTabBar>
#include <QToolButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QDate>
#include <QTableView>
#include <QTest>

namespace {

using Tela = TTelaTeste<TFCdForne>;

// kCnpj is the document given to existing suppliers; the tests accept both constants as valid
// documents, and kCnpj2 serves wherever a different document is needed.
const char* const kCnpj = "12345678000195";
const char* const kCnpj2 = "11222333000181";

class CadastroFornecedores : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'SAO PAULO', 'SP')"));
        Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, ANALSINT) "
                               "values (10, '01', '2.1.01', 'FORNECEDORES', 'A')"));
        Executa(QStringLiteral("insert into CADLINHA (CODLINHA, DESCRICAO) values (7, 'PECAS')"));
        Executa(QStringLiteral("insert into CADLINHA (CODLINHA, DESCRICAO) values (1005, 'TINTAS')"));
        NivelDeAcesso(QStringLiteral("3"));
    }
    // Sets one column in every row of a parameter table; the table and column names are pasted
    // into the SQL text and only the value is bound.
    void Parametro(const char* tabela, const char* coluna, const QString& valor)
    {
        Executa(QStringLiteral("update %1 set %2 = :P1").arg(QLatin1String(tabela), QLatin1String(coluna)), {valor});
    }
    // Writes an active type-J supplier in SP with account 10 and "ISENTO", which the screens can
    // consult and the document checks compare against; the document defaults to empty.
    void InsereFornecedor(const QString& codigo, const QString& nome, const QString& cnpj = QString())
    {
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, ATIVO, CGCCPF, PESSOA_FJ, ESTADO, CODCIDADE, "
                               "ENDERECO, CTCTBRED, INSCEST) values (:P1, :P2, 'S', :P3, 'J', 'SP', '00001', 'RUA', "
                               "10, 'ISENTO')"),
                {codigo, nome, cnpj});
    }
    QString Texto(const QString& sql, const QVariantList& p = {}) { return Valor(sql, p).toString(); }
    // The table name is pasted as text, so a caller can append a where clause, as the
    // search-configuration test does.
    int Conta(const QString& tabela)
    {
        return Valor(QStringLiteral("select count(*) from %1").arg(tabela)).toInt();
    }

    // Fills a new supplier's required fields as the user types them.
    static void DadosBasicos(Tela& t, const QString& nome, const QString& documento)
    {
        t.Preenche("Nome", nome);
        t.Preenche("Endereco", QStringLiteral("rua a"));
        t.Preenche("Estado", QStringLiteral("SP"));
        // The city typed as "1" is expected stored as 00001.
        t.Preenche("CodCidade", QStringLiteral("1"));
        t.Preenche("Cep", QStringLiteral("01310100"));
        t.Preenche("TipoPessoa", QStringLiteral("J"));
        t.Preenche("CGCCPF", documento);
        t.Preenche("InscEst", QStringLiteral("ISENTO"));
        t.Preenche("ContaRedu", QStringLiteral("10"));
    }
    // Clicks the tab's centre instead of setting the index, so the form reacts as to a user's
    // change; the tests use 0 for the data page, 1 for history, 2 for contacts and 3 for product
    // lines.
    static void Aba(Tela& t, int indice)
    {
        QTabBar* barra = t.f->PanFornec->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
    }
    // Types a contact row: name, phone, e-mail (each cell clicked, typed and
    // confirmed with Enter).
    static void Contato(Tela& t, int linha, const QStringList& celulas)
    {
        QTableWidget* g = t.f->GridContatos;
        for (int c = 0; c < celulas.size(); ++c) {
            // An empty cell is skipped, leaving it blank in the row.
            if (celulas[c].isEmpty())
                continue;
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, c)).center());
            // The first character is pressed on the grid to open the cell's editor; the visible
            // QLineEdit in the viewport is then taken as that editor and the rest is typed into
            // it.
            QTest::keyClick(g, celulas[c].at(0).toLatin1());
            QLineEdit* editor = nullptr;
            for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible())
                    editor = e;
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, celulas[c].mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the grid commits the cell on its next turn
        }
    }
    // A click makes the item current and Space toggles its check mark.
    static void MarcaLinha(Tela& t, int indice)
    {
        QListWidget* l = t.f->clbLinhas;
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(indice)).center());
        QTest::keyClick(l, Qt::Key_Space);
    }
};

// One case of the code numbering: the mode, the codes already present, and the branch counter
// before and after the save.
struct CasoCodigo {
    const char* nome;
    const char* modo;       // PARACAD.CodFornecEmp
    const char* existentes; // codes already there, ";"
    int nfornece;           // NFORNECE of branch 03 (-1: no row)
    const char* digitado;   // typed code ("M")
    const char* esperado;
    int nforneceDepois;     // -1: not looked at
};

// In mode "S" for branch 03, counter 45 ahead of 030041 gives 030046 and moves the counter to 46.
// Counter 12 behind it gives 030042 and moves it to 42; no counter row also gives 030042. With no
// supplier of the branch the code is 030001. Globally the highest numeric code plus one is used,
// so 000123 gives 000124 and none gives 000001. "M" takes the typed 12 as 000012.
TEST_F(CadastroFornecedores, CodigoDoNovoFornecedorPelaTela)
{
    const CasoCodigo casos[] = {
        {"filial com nfornece adiante", "S", "030041;010099", 45, "", "030046", 46},
        {"filial com nfornece atras", "S", "030041", 12, "", "030042", 42},
        {"filial sem nfornece", "S", "030041", -1, "", "030042", 42},
        {"filial sem fornecedor", "S", "010005", -1, "", "030001", 1},
        {"global", "", "000123;000007", -1, "", "000124", -1},
        {"global vazio", "N", "", -1, "", "000001", -1},
        {"global nao numerico", "", "FABC01", -1, "", "000001", -1},
        // A lettered code is the highest as text: the numbering follows the
        // numeric codes and does not fall back on a code in use.
        {"global com codigo letrado", "", "000001;000041;F00001", -1, "", "000042", -1},
        {"digitado", "M", "", -1, "12", "000012", -1},
    };
    for (const CasoCodigo& c : casos) {
        SCOPED_TRACE(c.nome);
        // The satellite tables are emptied before FORNECE, and NFORNECE with them, so each case
        // starts with no codes or counters.
        for (const char* t : {"FORNECCONTATOS", "LINHASFORNEC", "COMPFORNECE", "FORNECE", "NFORNECE"})
            Executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        Parametro("PARACAD", "CODFORNECEMP", QString::fromLatin1(c.modo));
        // Branch 03 becomes the current one, the branch the per-branch numbering and counter use.
        LoginContext().CodEmpresa = QStringLiteral("03");
        int n = 0;
        // SkipEmptyParts makes an empty list insert nothing; each row gets a numbered name so none
        // repeats.
        for (const QString& cod : QString::fromLatin1(c.existentes).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            InsereFornecedor(cod, QStringLiteral("EXISTENTE %1").arg(++n), QString());
        if (c.nfornece >= 0)
            Executa(QStringLiteral("insert into NFORNECE (CODEMPRESA, CODFORNEC) values ('03', :P1)"), {c.nfornece});

        TGravadorMensagens mensagens;
        Tela t;
        t.f = new TFCdForne;
        t.f->show();
        t.Tecla(Qt::Key_F2);
        // In mode "M" the code stays open for typing with the focus in it; otherwise it is locked
        // and the focus starts in Nome.
        if (*c.digitado) {
            EXPECT_EQ(t.FocoNome(), QStringLiteral("CodFornec"));
            t.Preenche(QString::fromLatin1(c.digitado));
        } else {
            EXPECT_EQ(t.FocoNome(), QStringLiteral("Nome"));
            EXPECT_FALSE(t.Campo("CodFornec")->isEnabled());
        }
        DadosBasicos(t, QStringLiteral("acme ltda"), QString::fromLatin1(kCnpj));
        t.Clica("BtOk");
        const QString esperado = QString::fromLatin1(c.esperado);
        // A save announces the code given as its only message, which also shows no check refused
        // the record.
        EXPECT_EQ(mensagens.Textos(),
                  QStringList{QStringLiteral("O código do fornecedor ACME LTDA é '%1'.").arg(esperado)});
        EXPECT_EQ(Texto(QStringLiteral("select NOME from FORNECE where CODFORNEC = :P1"), {esperado}),
                  QStringLiteral("ACME LTDA"));
        // The branch counter is compared only in the per-branch cases.
        if (c.nforneceDepois >= 0)
            EXPECT_EQ(Valor(QStringLiteral("select CODFORNEC from NFORNECE where CODEMPRESA = '03'")).toInt(),
                      c.nforneceDepois);
        // Inclusão again, with cleared fields.
        EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao);
        EXPECT_EQ(t.Campo("Nome")->text(), QString());
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CadastroFornecedores, InclusaoGravaFornecedorESatelites)
{
    Parametro("PARACAD", "CODFORNECEMP", QStringLiteral("S"));
    LoginContext().CodEmpresa = QStringLiteral("03");
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'POSTO TRES')"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    DadosBasicos(t, QStringLiteral("acme"), QStringLiteral("12.345.678/0001-95"));
    Aba(t, 2);
    Contato(t, 0, {QStringLiteral("joao"), QStringLiteral("1133334444"), QStringLiteral("Joao@Acme.com")});
    Contato(t, 1, {QStringLiteral("maria")});
    Contato(t, 2, {QString(), QStringLiteral("999")}); // a row without a name is not written
    // Filling rows 0 to 2 leaves the grid with three rows.
    EXPECT_EQ(t.f->GridContatos->rowCount(), 3);
    Aba(t, 3);
    ASSERT_EQ(t.f->clbLinhas->count(), 2);
    // Line codes are shown padded to three digits, so 7 is "007" while 1005 keeps its four.
    EXPECT_EQ(t.f->clbLinhas->item(0)->text(), QStringLiteral("007 - PECAS"));
    EXPECT_EQ(t.f->clbLinhas->item(1)->text(), QStringLiteral("1005 - TINTAS"));
    MarcaLinha(t, 0);
    MarcaLinha(t, 1);
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O código do fornecedor ACME é '030001'.")});
    EXPECT_EQ(Texto(QStringLiteral("select ATIVO || ':' || CGCCPF || ':' || CEP || ':' || PESSOA_FJ || ':' || "
                                   "CTCTBRED || ':' || CODCIDADE from FORNECE")),
              QStringLiteral("S:12345678000195:01310100:J:10:00001"));
    EXPECT_EQ(Texto(QStringLiteral("select list(CODEMPRESA || ':' || CODFORNEC || ':' || CONTAREDU) from COMPFORNECE")),
              QStringLiteral("03:030001:10"));
    EXPECT_EQ(Texto(QStringLiteral("select list(C, ';') from (select CONTATO || ':' || coalesce(TELEFONE, '') || ':' || coalesce(EMAIL, '') as C "
                                   "from FORNECCONTATOS order by CONTATO)")),
              QStringLiteral("JOAO:1133334444:joao@acme.com;MARIA::"));
    EXPECT_EQ(Texto(QStringLiteral("select list(L, ';') from (select CODLINHA as L from LINHASFORNEC order by 1)")),
              QStringLiteral("7;1005"));
    t.f->close();
}

// Two contacts named JOAO make the save fail with one message captioned "Alerta". None of the five
// tables keeps a row, the branch counter included. The typed record stays on screen in Inclusão.
// After the repeated row is deleted, the same Ok saves with code 030001, counter 1 and the one
// ticked line.
TEST_F(CadastroFornecedores, FalhaNaInclusaoNaoDeixaNadaEMantemODigitado)
{
    Parametro("PARACAD", "CODFORNECEMP", QStringLiteral("S"));
    LoginContext().CodEmpresa = QStringLiteral("03");
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    DadosBasicos(t, QStringLiteral("acme"), QString::fromLatin1(kCnpj));
    Aba(t, 2);
    Contato(t, 0, {QStringLiteral("joao")});
    Contato(t, 1, {QStringLiteral("joao")});
    ASSERT_EQ(t.f->GridContatos->rowCount(), 3);
    Aba(t, 3);
    MarcaLinha(t, 0);
    t.Clica("BtOk");
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_TRUE(mensagens.registros[0].texto.startsWith(
        QStringLiteral("Atenção: Ocorreu um erro ao fazer a inclusão do fornecedor : \r")));
    EXPECT_EQ(mensagens.registros[0].titulo, QStringLiteral("Alerta"));
    for (const char* tabela : {"FORNECE", "NFORNECE", "COMPFORNECE", "FORNECCONTATOS", "LINHASFORNEC"})
        EXPECT_EQ(Conta(QString::fromLatin1(tabela)), 0) << tabela;
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("ACME"));
    EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao);
    // Corrected, the same record is saved with the code computed again.
    QTableWidget* g = t.f->GridContatos;
    Aba(t, 2);
    // The second contact row is selected before Delete removes it.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 0)).center());
    // The yes is queued before Delete for the question the row deletion raises.
    mensagens.respostas = {true};
    QTest::keyClick(g, Qt::Key_Delete);
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos().last(), QStringLiteral("O código do fornecedor ACME é '030001'."));
    EXPECT_EQ(Texto(QStringLiteral("select list(CONTATO) from FORNECCONTATOS")), QStringLiteral("JOAO"));
    EXPECT_EQ(Valor(QStringLiteral("select CODFORNEC from NFORNECE")).toInt(), 1);
    EXPECT_EQ(Conta(QStringLiteral("LINHASFORNEC")), 1);
    t.f->close();
}

// One case of the Ok checks: the two blocking parameters, the fields typed, and the messages
// expected as text and caption pairs.
struct CasoCampo {
    const char* nome;
    const char* bloqueiaCpfCgc; // PARAFAT.BLOQUEIACPFCGC
    const char* bloqCgcInv;     // PARACAD.BloqCgcInvFor
    const char* documento;
    const char* tipo;
    const char* conta;
    QList<QPair<QString, QString>> mensagens; // text and caption
    int fornecedores;                         // rows after Ok (one before)
};

// Supplier 000001 already holds kCnpj, so a save gives 000002 and leaves two rows. The repeated
// document is refused captioned "Informação" when BLOQUEIACPFCGC is empty, only warned about with
// "1", and refused captioned "Alerta" with "2". A blank or invalid document is warned about and
// saved when BLOQCGCINVFOR is "N", and refused when it is "S". A 12-digit document, an empty or
// unknown account and an empty person type are refused.
TEST_F(CadastroFornecedores, VerificacoesDeCampoNoOk)
{
    const QString info = QStringLiteral("Informação");
    const QString alerta = QStringLiteral("Alerta");
    const QString codigo = QStringLiteral("O código do fornecedor NOVO é '000002'.");
    const CasoCampo casos[] = {
        {"cnpj repetido recusado", "", "N", kCnpj, "J", "10", {{QStringLiteral("CNPJ já informado!"), info}}, 1},
        {"cnpj repetido so avisa", "1", "N", kCnpj, "J", "10",
         {{QStringLiteral("CNPJ já informado!"), alerta}, {codigo, info}}, 2},
        {"cnpj repetido bloqueado", "2", "N", kCnpj, "J", "10", {{QStringLiteral("CNPJ já informado!"), alerta}}, 1},
        {"outro cnpj", "", "N", kCnpj2, "J", "10", {{codigo, info}}, 2},
        {"cnpj incompleto", "", "N", "123456780001", "J", "10", {{QStringLiteral("CNPJ/CPF incompleto!"), alerta}}, 1},
        {"documento vazio avisa", "", "N", "", "J", "10",
         {{QStringLiteral("Atenção: CNPJ/CPF não pode ficar em branco!"), alerta}, {codigo, info}}, 2},
        {"documento vazio bloqueado", "", "S", "", "J", "10",
         {{QStringLiteral("CNPJ/CPF não pode ficar em branco!"), alerta}}, 1},
        {"cnpj invalido avisa", "", "N", "12345678000100", "J", "10",
         {{QStringLiteral("CNPJ inválido!"), alerta}, {codigo, info}}, 2},
        {"cnpj invalido bloqueado", "", "S", "12345678000100", "J", "10",
         {{QStringLiteral("CNPJ inválido!"), alerta}}, 1},
        {"conta contabil vazia", "", "N", kCnpj2, "J", "",
         {{QStringLiteral("Conta contábil não pode ficar em branco!"), alerta}}, 1},
        {"conta contabil inexistente", "", "N", kCnpj2, "J", "99",
         {{QStringLiteral("Conta não cadastrada!"), alerta}}, 1},
        {"tipo de pessoa vazio", "", "N", kCnpj2, "", "10",
         {{QStringLiteral("Tipo de pessoa não pode ficar em branco!"), alerta}}, 1},
    };
    for (const CasoCampo& c : casos) {
        SCOPED_TRACE(c.nome);
        // The tables are reset in each case, so the existing supplier is always 000001 and a saved
        // one always 000002.
        Executa(QStringLiteral("delete from COMPFORNECE"));
        Executa(QStringLiteral("delete from FORNECE"));
        InsereFornecedor(QStringLiteral("000001"), QStringLiteral("PRIMEIRO"), QString::fromLatin1(kCnpj));
        Parametro("PARAFAT", "BLOQUEIACPFCGC", QString::fromLatin1(c.bloqueiaCpfCgc));
        Parametro("PARACAD", "BLOQCGCINVFOR", QString::fromLatin1(c.bloqCgcInv));
        TGravadorMensagens mensagens;
        Tela t;
        t.f = new TFCdForne;
        t.f->show();
        t.Tecla(Qt::Key_F2);
        t.Preenche("Nome", QStringLiteral("novo"));
        t.Preenche("Endereco", QStringLiteral("rua b"));
        t.Preenche("Estado", QStringLiteral("SP"));
        t.Preenche("CodCidade", QStringLiteral("1"));
        t.Preenche("TipoPessoa", QString::fromLatin1(c.tipo));
        t.Preenche("CGCCPF", QString::fromLatin1(c.documento));
        t.Preenche("InscEst", QStringLiteral("ISENTO"));
        t.Preenche("ContaRedu", QString::fromLatin1(c.conta));
        t.Clica("BtOk");
        // Text and caption pairs are compared in order, so both the wording and the sequence of
        // messages count.
        QList<QPair<QString, QString>> vistas;
        for (const auto& r : std::as_const(mensagens.registros))
            vistas.append({r.texto, r.titulo});
        EXPECT_EQ(vistas, c.mensagens);
        EXPECT_EQ(Conta(QStringLiteral("FORNECE")), c.fornecedores);
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Altering supplier 000001 keeps its own document without the repeated-document message.
// TipoFornec takes only 1 to 7, so "8" leaves it empty, while "7" shows "7 - LTDA" and is stored.
TEST_F(CadastroFornecedores, AlteracaoMantemOProprioDocumentoENaturezaSoDe1a7)
{
    InsereFornecedor(QStringLiteral("000001"), QStringLiteral("PRIMEIRO"), QString::fromLatin1(kCnpj));
    Parametro("PARAFAT", "BLOQUEIACPFCGC", QString());
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(t.Campo("CodFornec")->text(), QStringLiteral("000001"));
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("PRIMEIRO"));
    t.Preenche("TipoFornec", QStringLiteral("8"));
    EXPECT_EQ(t.Campo("TipoFornec")->text(), QString()); // only 1 to 7 can be typed
    t.Preenche("TipoFornec", QStringLiteral("7"));
    EXPECT_EQ(t.Lista("MostraTipoFornec")->currentText(), QStringLiteral("7 - LTDA"));
    t.Preenche("Nome", QStringLiteral("primeiro sa"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Texto(QStringLiteral("select NOME || ':' || TIPOFORNECE || ':' || CGCCPF from FORNECE")),
              QStringLiteral("PRIMEIRO SA:7:12345678000195"));
    t.f->close();
}

// The second F5 turns the consultation key to the document. An unknown document shows its message
// and keeps the focus there. The known one loads code 000015 and its name with no further message.
TEST_F(CadastroFornecedores, PesquisaPeloDocumento)
{
    InsereFornecedor(QStringLiteral("000015"), QStringLiteral("ACHADO"), QString::fromLatin1(kCnpj));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F5); // Consulta
    t.Tecla(Qt::Key_F5); // by document
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CGCCPF"));
    t.Preenche(QString::fromLatin1(kCnpj2));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Fornecedor não cadastrado!")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CGCCPF"));
    t.Preenche(QString::fromLatin1(kCnpj));
    EXPECT_EQ(mensagens.Textos().size(), 1);
    EXPECT_EQ(t.Campo("CodFornec")->text(), QStringLiteral("000015"));
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("ACHADO"));
    EXPECT_TRUE(t.f->EmConsulta);
    t.f->close();
}

// With logging and integration on, each case also shows what MOVLOG and MVINTEG record. A supplier
// with an entry note, a payable title or a purchase order is deactivated after two yes answers,
// writing "Desativou" and "A"; a second answer of no leaves it untouched. With no movement, one
// yes deletes it, writing "Exclusão" and "E", emptying its contacts, lines and accounts and
// clearing the customer's link; a no keeps everything.
TEST_F(CadastroFornecedores, ExclusaoOuDesativacao)
{
    LoginContext().UsarLog = true;
    LoginContext().UsarInteg = true;
    struct Caso {
        const char* nome;
        const char* movimento; // insert of a movement, or empty
        QList<bool> respostas;
        const char* ativo;     // ATIVO afterwards; empty: deleted
        const char* log;       // MOVLOG actions
        const char* integ;     // MVINTEG actions
    } casos[] = {
        {"nota de entrada desativa",
         "insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF) values ('01', '000001', '1')", {true, true}, "N",
         "Desativou", "A"},
        {"titulo a pagar desativa",
         "insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC) values ('01', 'DP', '1', '000001')",
         {true, true}, "N", "Desativou", "A"},
        {"ordem de compra desativa", "insert into OCCABEC (NUMEROOC, CODFORNEC, CODCOMPRADOR, DT_EMISSAO) "
                                      "values ('1', '000001', '', '2026-01-01')",
         {true, true}, "N", "Desativou", "A"},
        {"nao desativa", "insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV) "
                         "values ('01', 'DP', '1', '000001', '1', 'P')",
         {true, false}, "S", "", ""},
        {"sem movimento exclui", "", {true}, "", "Exclusão", "E"},
        {"nao confirma", "", {false}, "S", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The movement tables and satellites are emptied before FORNECE, so every case starts from
        // the same single supplier.
        for (const char* t : {"MOVLOG", "MVINTEG", "NFENTRC", "DOCUPAG", "OCCABEC", "MOVIPAG", "FORNECCONTATOS",
                              "LINHASFORNEC", "COMPFORNECE", "FORNECE"})
            Executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // The linked customer is removed and written again in each case, since a deletion clears
        // its CODFORNEC.
        Executa(QStringLiteral("delete from CLIENTE where CODCLIENTE = '00000001'"));
        InsereFornecedor(QStringLiteral("000001"), QStringLiteral("PRIMEIRO"));
        Executa(QStringLiteral("insert into FORNECCONTATOS (CODFORNEC, CONTATO) values ('000001', 'JOAO')"));
        Executa(QStringLiteral("insert into LINHASFORNEC (CODFORNEC, CODLINHA) values ('000001', 7)"));
        Executa(QStringLiteral("insert into COMPFORNECE (CODEMPRESA, CODFORNEC, CONTAREDU) values ('01', '000001', 10)"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CODFORNEC) values ('00000001', 'C', '000001')"));
        if (*c.movimento)
            Executa(QString::fromLatin1(c.movimento));
        TGravadorMensagens mensagens;
        mensagens.respostas = c.respostas;
        Tela t;
        t.f = new TFCdForne;
        t.f->show();
        t.Tecla(Qt::Key_F4);
        t.Preenche(QStringLiteral("1"));
        QStringList esperadas{QStringLiteral("Confirma a exclusão deste fornecedor?")};
        // The deactivation question is expected exactly when a second answer is queued for it.
        if (c.respostas.size() > 1)
            esperadas << QStringLiteral("Existem movimentos para este fornecedor.\rDeseja desativa-lo?");
        EXPECT_EQ(mensagens.Textos(), esperadas);
        EXPECT_EQ(Texto(QStringLiteral("select ATIVO from FORNECE")), QString::fromLatin1(c.ativo));
        EXPECT_EQ(Texto(QStringLiteral("select list(ACAO) from MOVLOG where NOMETAB = 'Fornece'")),
                  QString::fromUtf8(c.log));
        EXPECT_EQ(Texto(QStringLiteral("select list(ACAO) from MVINTEG")), QString::fromLatin1(c.integ));
        // An empty expected ATIVO means the supplier row is gone, which decides the satellite
        // counts and the customer link checked next.
        const bool excluido = QString::fromLatin1(c.ativo).isEmpty();
        for (const char* tabela : {"FORNECCONTATOS", "LINHASFORNEC", "COMPFORNECE"})
            EXPECT_EQ(Conta(QString::fromLatin1(tabela)), excluido ? 0 : 1) << tabela;
        EXPECT_EQ(Texto(QStringLiteral("select CODFORNEC from CLIENTE where CODCLIENTE = '00000001'")),
                  excluido ? QString() : QStringLiteral("000001"));
        // Whatever the outcome, the screen stays in Exclusão.
        EXPECT_EQ(t.f->Opcao, TOpcao::Exclusao);
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// At level "2" the delete button is disabled and F4 leaves the option at Nenhuma. In alteration
// the deactivation box cannot be changed, so the supplier stays.
TEST_F(CadastroFornecedores, Nivel2NaoExcluiNemDesativa)
{
    NivelDeAcesso(QStringLiteral("2"));
    InsereFornecedor(QStringLiteral("000001"), QStringLiteral("PRIMEIRO"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    EXPECT_FALSE(t.Bt("BtExc")->isEnabled());
    t.Tecla(Qt::Key_F4);
    EXPECT_EQ(t.f->Opcao, TOpcao::Nenhuma);
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("1"));
    EXPECT_FALSE(t.f->Desativado->isEnabled());
    EXPECT_EQ(Conta(QStringLiteral("FORNECE")), 1);
    t.f->close();
}

// Among 000001, 000005, F00009 and 000007, Próximo from 000005 goes to 000007, skipping the F
// code. It then stops there with one message instead of wrapping. Two Anterior steps go from
// 000007 to 000005 to 000001.
TEST_F(CadastroFornecedores, AnteriorEProximoPorCodigoSemVoltaEPulandoF)
{
    for (const char* c : {"000001", "000005", "F00009", "000007"})
        InsereFornecedor(QString::fromLatin1(c), QStringLiteral("NOME %1").arg(QLatin1String(c)));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F5);
    t.Preenche(QStringLiteral("5"));
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("CodFornec")->text(), QStringLiteral("000007"));
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("CodFornec")->text(), QStringLiteral("000007"));
    t.Clica("BtAnterior");
    t.Clica("BtAnterior");
    EXPECT_EQ(t.Campo("CodFornec")->text(), QStringLiteral("000001"));
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("NOME 000001"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Próximo fornecedor não encontrado!!!")});
    t.f->close();
}

// With INTEGRAWEBRETAGUARDA "S" the screen shows its message and does not stay open;
// WA_DeleteOnClose may delete it on closing, so the check accepts either a null QPointer or a
// hidden screen.
TEST_F(CadastroFornecedores, RetaguardaWebFechaATela)
{
    Parametro("PARACAD", "INTEGRAWEBRETAGUARDA", QStringLiteral("S"));
    TGravadorMensagens mensagens;
    QPointer<TFCdForne> f = new TFCdForne;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    // Events are processed and deferred deletions delivered, so the closing that follows the
    // opening has happened before the checks.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Função indisponível neste módulo\nFavor utilizar o módulo RuzavIDWEB!")});
    EXPECT_TRUE(f.isNull() || !f->isVisible());
    delete f.data();
}

} // namespace

namespace {

// The expected figures fit OC1 as 2×(60−10)=100, OC2 as 1×240 plus 10 freight = 250, and OC3 as
// 5×50=250. That gives a total of 600 over three orders, mean 200, with OC2 the largest as the
// earlier of the two 250s. Only the open title is listed. A fourth order with no items makes four
// orders with the same total, mean 150.
TEST_F(CadastroFornecedores, PaginaDeHistorico)
{
    InsereFornecedor(QStringLiteral("000001"), QStringLiteral("PRIMEIRO"));
    // Writes an order of supplier 000001 with its date given as dd/MM/yyyy and no surcharge or
    // discount.
    auto ordem = [this](const char* numero, const char* data, double frete) {
        Executa(QStringLiteral("insert into OCCABEC (NUMEROOC, CODFORNEC, CODCOMPRADOR, DT_EMISSAO, VLRFRETE, ACRESCIMO, "
                               "DESCONTOVLR) values (:P1, '000001', '', :P2, :P3, 0, 0)"),
                {QString::fromLatin1(numero), QDate::fromString(QString::fromLatin1(data), QStringLiteral("dd/MM/yyyy")), frete});
    };
    // Writes one item of an order under company 01.
    auto item = [this](const char* numero, const char* codigo, double qtd, double preco, double desconto) {
        Executa(QStringLiteral("insert into OCITENS (CODEMPRESA, NUMEROOC, CODITEM, TIPOITEM, DT_ENTREGA, QUANTIDADE, "
                               "PRECOUNIT, DESCONTO) values ('01', :P1, :P2, 'P', '2026-02-01', :P3, :P4, :P5)"),
                {QString::fromLatin1(numero), QString::fromLatin1(codigo), qtd, preco, desconto});
    };
    ordem("OC1", "01/02/2026", 0);
    item("OC1", "000010", 2, 60, 10);
    ordem("OC2", "02/02/2026", 10);
    item("OC2", "000010", 1, 240, 0);
    ordem("OC3", "03/02/2026", 0);
    item("OC3", "000011", 5, 50, 0);
    Executa(QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, "
                           "VALORPAGO, SITUACAO) values ('01', 'DP', 'ABERTO', '000001', 100, 0, 0, '1')"));
    Executa(QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, "
                           "VALORPAGO, SITUACAO) values ('01', 'DP', 'PAGO', '000001', 50, 0, 50, '2')"));
    Executa(QStringLiteral("insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) "
                           "values ('01', 'DP', 'PAGO', '000001', '1', 'P', 50)"));
    TGravadorMensagens mensagens;
    // Opens supplier 000001 in consultation and moves to the history page, index 1.
    auto abre = [](Tela& t) {
        t.f = new TFCdForne;
        t.f->show();
        t.Tecla(Qt::Key_F5);
        t.Preenche(QStringLiteral("1"));
        Aba(t, 1);
    };
    auto caixa = [](Tela& t, const char* nome) { return t.Campo(nome)->text(); };
    {
        // The first screen lives in this block, so it is closed and its deletion delivered before
        // OC4 is added.
        Tela t;
        abre(t);
        EXPECT_EQ(caixa(t, "edPrimeiraOC"), QStringLiteral("OC1"));
        EXPECT_EQ(caixa(t, "edVlPrimeiraOC"), QStringLiteral("100,00"));
        EXPECT_EQ(caixa(t, "edMaiorOC"), QStringLiteral("OC2"));
        EXPECT_EQ(caixa(t, "edDtMaiorOC"), QStringLiteral("02/02/2026"));
        EXPECT_EQ(caixa(t, "edVlMaiorOC"), QStringLiteral("250,00"));
        EXPECT_EQ(caixa(t, "edUltimaOC"), QStringLiteral("OC3"));
        EXPECT_EQ(caixa(t, "edTotalOC"), QStringLiteral("600,00"));
        EXPECT_EQ(caixa(t, "edNumOC"), QStringLiteral("3"));
        EXPECT_EQ(caixa(t, "edMediaOC"), QStringLiteral("200,00"));
        EXPECT_EQ(caixa(t, "edNumNF"), QString());
        // The settled title is not listed; the open one shows "Aberto" in column 11.
        EXPECT_EQ(t.f->Historico->GridDocs->model()->rowCount(), 1); // the settled one is absent
        EXPECT_EQ(t.f->Historico->GridDocs->model()->index(0, 11).data().toString(), QStringLiteral("Aberto"));
        // The one payment of the settled title is listed.
        EXPECT_EQ(t.f->Historico->GridMov->model()->rowCount(), 1);
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // An order without items counts but adds nothing.
    ordem("OC4", "04/02/2026", 0);
    // The second screen reads the history again, now with OC4.
    Tela t;
    abre(t);
    EXPECT_EQ(caixa(t, "edNumOC"), QStringLiteral("4"));
    EXPECT_EQ(caixa(t, "edTotalOC"), QStringLiteral("600,00"));
    EXPECT_EQ(caixa(t, "edMediaOC"), QStringLiteral("150,00"));
    EXPECT_EQ(caixa(t, "edUltimaOC"), QStringLiteral("OC4"));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
}

} // namespace

namespace {

// Adds an operation with ENTCONSIG 'S', under which the customer link is shown (without one it
// stays hidden), and customers 00000123 and 00000124 holding kCnpj in formatted form.
class VinculoCliente : public CadastroFornecedores
{
protected:
    void SetUp() override
    {
        CadastroFornecedores::SetUp();
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, ENTCONSIG) values ('101', 'CONSIGNACAO', 'S')"));
        // left(20) keeps the names within 20 characters; "CLIENTE 00000123" has 16, so it is
        // unchanged.
        for (const char* c : {"00000123", "00000124"})
            Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ, ESTADO, CODCIDADE, "
                                   "ENDERECO, INSCEST) values (:P1, :P2, :P3, 'J', 'SP', '00001', 'RUA DO CLIENTE', "
                                   "'ISENTO')"),
                    {QString::fromLatin1(c), QStringLiteral("CLIENTE %1").arg(QLatin1String(c)).left(20),
                     QStringLiteral("12.345.678/0001-95")});
    }
    // Lists every customer linked to a supplier as customer>supplier, sorted and joined with ";".
    QString Ligacoes()
    {
        return Texto(QStringLiteral("select list(C, ';') from (select CODCLIENTE || '>' || CODFORNEC as C from CLIENTE "
                                    "where CODFORNEC is not null order by 1)"));
    }
};

// An unknown customer 99 is refused; 123 is padded to 00000123 and named. Ok stores the link on
// both sides. In alteration the link moves to 00000124 and 00000123 loses it, leaving one pair.
TEST_F(VinculoCliente, InclusaoLigaOsDoisLadosEAlteracaoTrocaOVinculo)
{
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    EXPECT_TRUE(t.Campo("CodCliente")->isVisibleTo(t.f));
    t.Tecla(Qt::Key_F2);
    DadosBasicos(t, QStringLiteral("acme"), QString::fromLatin1(kCnpj));
    t.Preenche("CodCliente", QStringLiteral("99"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Cliente não cadastrado!")});
    t.Preenche("CodCliente", QStringLiteral("123"));
    t.Enter();
    EXPECT_EQ(t.Campo("CodCliente")->text(), QStringLiteral("00000123"));
    EXPECT_EQ(t.f->MostraCliente->text(), QStringLiteral("CLIENTE 00000123"));
    t.Clica("BtOk");
    EXPECT_EQ(Texto(QStringLiteral("select CODCLIENTE from FORNECE")), QStringLiteral("00000123"));
    // The supplier is 000001, the first global code.
    EXPECT_EQ(Ligacoes(), QStringLiteral("00000123>000001"));
    // The link moves to another customer: the old one lets go.
    t.Clica("BtCancelar");
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(t.f->MostraCliente->text(), QStringLiteral("CLIENTE 00000123"));
    t.Preenche("CodCliente", QStringLiteral("124"));
    t.Clica("BtOk");
    EXPECT_EQ(Texto(QStringLiteral("select CODCLIENTE from FORNECE")), QStringLiteral("00000124"));
    EXPECT_EQ(Ligacoes(), QStringLiteral("00000124>000001"));
    t.f->close();
}

// The customer's document differs from kCnpj2, so Ok asks; a no empties the customer code and
// saves nothing.
TEST_F(VinculoCliente, DocumentoDiferentePergunta)
{
    TGravadorMensagens mensagens;
    mensagens.respostas = {false};
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    DadosBasicos(t, QStringLiteral("acme"), QString::fromLatin1(kCnpj2));
    t.Preenche("CodCliente", QStringLiteral("123"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("CNPJ/CPF do cliente difere do CNPJ/CPF do fornecedor.\rDeseja usá-lo mesmo assim?")});
    EXPECT_EQ(t.Campo("CodCliente")->text(), QString());
    EXPECT_EQ(Conta(QStringLiteral("FORNECE")), 0);
    t.f->close();
}

// Importar opens a dialog each time: the hook types "555" the first time and "123" the second. The
// unknown code leaves the typed name in place. The known one copies the customer's name, address,
// person type and code. The account must still be typed before Ok.
TEST_F(VinculoCliente, ImportarCopiaOClienteOuRecusaCodigoDesconhecido)
{
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Preenche("Nome", QStringLiteral("digitado"));
    const char* codigos[] = {"555", "123"};
    // vez counts the openings and picks the code typed in each.
    int vez = 0;
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        auto* e = d->findChild<QLineEdit*>(QStringLiteral("CodCliente"));
        ASSERT_NE(e, nullptr);
        e->setFocus();
        QTest::keyClicks(e, QString::fromLatin1(codigos[vez++]));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
        // When Ok did not accept, reject ends the dialog so the test goes on.
        if (d->result() != QDialog::Accepted)
            d->reject();
    };
    t.Clica("BtImportar");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Cliente não cadastrado !")});
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("DIGITADO"));
    t.Clica("BtImportar");
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("CLIENTE 00000123"));
    EXPECT_EQ(t.Campo("Endereco")->text(), QStringLiteral("RUA DO CLIENTE"));
    EXPECT_EQ(t.Campo("TipoPessoa")->text(), QStringLiteral("J"));
    EXPECT_EQ(t.Campo("CodCliente")->text(), QStringLiteral("00000123"));
    t.Preenche("ContaRedu", QStringLiteral("10"));
    t.Clica("BtOk");
    EXPECT_EQ(Texto(QStringLiteral("select NOME || ':' || CGCCPF || ':' || CODCLIENTE from FORNECE")),
              QStringLiteral("CLIENTE 00000123:12345678000195:00000123"));
    t.f->close();
}

// With no consignment operation the customer field and Importar stay hidden.
TEST_F(CadastroFornecedores, SemConsignacaoOVinculoFicaOculto)
{
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    EXPECT_FALSE(t.Campo("CodCliente")->isVisibleTo(t.f));
    EXPECT_FALSE(t.Bt("BtImportar")->isVisibleTo(t.f));
    t.f->close();
}

} // namespace

namespace {

// Searching "posto" from the start matches two names, and containing it matches all three. Return
// opens the first by name, DISTRIBUIDORA POSTO. Próximo then goes on by name to POSTO ALFA and
// POSTO BETA, stopping there with one message. After Cancelar, code 2 is found by code again.
TEST_F(CadastroFornecedores, PesquisaPorNomeEPassoPorNome)
{
    InsereFornecedor(QStringLiteral("000001"), QStringLiteral("POSTO ALFA"));
    InsereFornecedor(QStringLiteral("000002"), QStringLiteral("DISTRIBUIDORA POSTO"));
    InsereFornecedor(QStringLiteral("000003"), QStringLiteral("POSTO BETA"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F8);
    auto* grade = t.f->findChild<QAbstractItemView*>(QStringLiteral("GridFornecedor"));
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->model()->rowCount(), 0); // empty until the search
    EXPECT_EQ(t.FocoNome(), QStringLiteral("EdPesquisa"));
    t.Digita(QStringLiteral("posto"));
    t.Clica("BtLocalizar");
    EXPECT_EQ(grade->model()->rowCount(), 2);
    QTest::mouseClick(t.f->CbContendo, Qt::LeftButton);
    t.Clica("BtLocalizar");
    EXPECT_EQ(grade->model()->rowCount(), 3);
    // The first by name, in the consultation display; Próximo goes on by name.
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("DISTRIBUIDORA POSTO"));
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("POSTO ALFA"));
    t.Clica("BtProximo");
    t.Clica("BtProximo");
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("POSTO BETA"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Próximo fornecedor não encontrado!!!")});
    // Back in the idle state the whole table is there again.
    t.Clica("BtCancelar");
    t.Tecla(Qt::Key_F5);
    t.Preenche(QStringLiteral("2"));
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("DISTRIBUIDORA POSTO"));
    t.f->close();
}

} // namespace

namespace {

// F5 turns the key from code to document to trade name. A partial trade name is not found, while
// the whole one in lower case finds 000015. Three more F5 presses bring the key back to the code,
// so the keys go round in threes.
TEST_F(CadastroFornecedores, ChaveCodigoDocumentoNomeFantasia)
{
    InsereFornecedor(QStringLiteral("000015"), QStringLiteral("ACHADO"), QString::fromLatin1(kCnpj));
    Executa(QStringLiteral("update FORNECE set NOMEFANTASIA = 'POSTO ACHADO'"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F5); // Consulta
    t.Tecla(Qt::Key_F5); // by document
    t.Tecla(Qt::Key_F5); // by trade name
    EXPECT_EQ(t.FocoNome(), QStringLiteral("NomeFantasia"));
    t.Preenche(QStringLiteral("posto"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Fornecedor não cadastrado com este nome fantasia!")});
    t.Preenche(QStringLiteral("posto achado"));
    EXPECT_EQ(t.Campo("CodFornec")->text(), QStringLiteral("000015"));
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("ACHADO"));
    EXPECT_TRUE(t.f->EmConsulta);
    t.Clica("BtCancelar");
    t.Tecla(Qt::Key_F5);
    for (int i = 0; i < 3; ++i)
        t.Tecla(Qt::Key_F5); // around to the code again
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodFornec"));
    t.f->close();
}

} // namespace

// The telephones take PARACAD.MascaraTelefone and are kept as shown, with the
// mask's punctuation whatever its keep-literals flag; a phone left blank is
// kept empty.
TEST_F(CadastroFornecedores, TelefonesComAMascaraDoParametro)
{
    // The mask's ";0" or ";1" flag does not change the stored value, so both masks store
    // (31)3333-4444. Without a mask only the digits are shown and stored. FAX is left blank and
    // stored empty.
    struct Caso {
        const char* mascara;
        const char* mostrado;
        const char* gravado; // FONE|FAX|CELULAR
    } casos[] = {
        {"!(99)9999-9999;0;_", "(31)3333-4444", "(31)3333-4444||(31)9999-8888"},
        {"!(99)9999-9999;1;_", "(31)3333-4444", "(31)3333-4444||(31)9999-8888"},
        {"", "3133334444", "3133334444||3199998888"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mascara);
        Executa(QStringLiteral("delete from FORNECE"));
        Parametro("PARACAD", "MASCARATELEFONE", QString::fromLatin1(c.mascara));
        TGravadorMensagens mensagens;
        Tela t;
        t.f = new TFCdForne;
        t.f->show();
        t.Tecla(Qt::Key_F2);
        DadosBasicos(t, QStringLiteral("acme"), QStringLiteral("12.345.678/0001-95"));
        t.Preenche("Fone", QStringLiteral("3133334444"));
        t.Preenche("Celular", QStringLiteral("3199998888"));
        // displayText shows the mask's punctuation around the typed digits.
        EXPECT_EQ(t.f->Fone->displayText(), QString::fromLatin1(c.mostrado));
        t.Clica("BtOk");
        EXPECT_EQ(Texto(QStringLiteral("select coalesce(FONE, '') || '|' || coalesce(FAX, '') || '|' || "
                                       "coalesce(CELULAR, '') from FORNECE")),
                  QString::fromLatin1(c.gravado))
            << mensagens.Textos().join(QLatin1Char('|')).toStdString();
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// F11 in the address opens the customers' postal-code filter by its class
// name; the address picked there fills the fields and is saved with the
// supplier, and leaving the filter without a choice changes nothing.
TEST_F(CadastroFornecedores, F11PreencheOEnderecoPeloFiltroDeCep)
{
    // The customers' screens are registered so F11 can open TFFiltroCep by class name; the
    // registration is removed at the end.
    FormRegistry registro;
    registerCustomersForms(registro);
    DefineRegistroTelas(&registro);
    Executa(QStringLiteral("insert into CEP (RUA, BAIRRO1, CIDADE, UF, CEP) values "
                           "('AV PAULISTA', 'BELA VISTA', 'SAO PAULO', 'SP', '01310100')"));
    TGravadorMensagens mensagens;
    bool escolhe = false;
    int aberturas = 0;
    // The hook clears the state filter, searches "0131" and expects one row. It then either picks
    // the row with Return or leaves with Escape. aberturas counts how often the filter opened.
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        auto* f = qobject_cast<TFFiltroCep*>(d);
        ASSERT_NE(f, nullptr);
        ++aberturas;
        f->show();
        f->EdtEstado->clear();
        QTest::keyClicks(f->EdtCep, QStringLiteral("0131"));
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        ASSERT_EQ(f->GridCep->rowCount(), 1);
        if (escolhe) {
            QTest::keyClick(f->GridCep, Qt::Key_Return);
        } else {
            f->EdtCep->clear();
            QTest::keyClick(f->GridCep, Qt::Key_Escape);
        }
    };
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Campo("Endereco")->setFocus();
    // Leaving without a choice keeps the address empty and the focus in Endereco.
    t.Tecla(Qt::Key_F11); // left without a choice
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(t.Campo("Endereco")->text(), QString());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Endereco"));
    escolhe = true;
    // A choice fills address, district, state and city 00001 and moves the focus to Fone; the CEP
    // is saved with them.
    t.Tecla(Qt::Key_F11);
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(t.Campo("Endereco")->text(), QStringLiteral("AV PAULISTA"));
    EXPECT_EQ(t.Campo("Bairro")->text(), QStringLiteral("BELA VISTA"));
    EXPECT_EQ(t.Campo("Estado")->text(), QStringLiteral("SP"));
    EXPECT_EQ(t.Campo("CodCidade")->text(), QStringLiteral("00001"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Fone"));
    t.Preenche("Nome", QStringLiteral("acme"));
    t.Preenche("TipoPessoa", QStringLiteral("J"));
    t.Preenche("CGCCPF", QStringLiteral("12.345.678/0001-95"));
    t.Preenche("InscEst", QStringLiteral("ISENTO"));
    t.Preenche("ContaRedu", QStringLiteral("10"));
    t.Clica("BtOk");
    EXPECT_EQ(Texto(QStringLiteral("select ENDERECO || '|' || BAIRRO || '|' || ESTADO || '|' || CODCIDADE || '|' || CEP "
                                   "from FORNECE")),
              QStringLiteral("AV PAULISTA|BELA VISTA|SP|00001|01310100"))
        << mensagens.Textos().join(QLatin1Char('|')).toStdString();
    t.f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // DefineRegistroTelas is reset so no later test sees this local registry.
    DefineRegistroTelas(nullptr);
}

// The per-branch list: Enter on an empty account or on a description shows
// the accounting accounts; Enter takes the chosen one into the row, Escape
// empties the row; what the rows hold is what Ok writes.
TEST_F(CadastroFornecedores, ListaDeContasEscolheOuEsvaziaALinha)
{
    // Branch 03 and account 20 are added, so the account grid has a row for branch 03 and the list
    // shows two accounts.
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'POSTO TRES')"));
    Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, ANALSINT) "
                           "values (20, '01', '2.1.02', 'BANCOS A PAGAR', 'A')"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    DadosBasicos(t, QStringLiteral("acme"), QStringLiteral("12.345.678/0001-95"));
    QTest::mouseClick(t.f->BtListarContas, Qt::LeftButton);
    ASSERT_TRUE(t.f->gbContas->isVisible());
    QTableWidget* g = t.f->GridContas;
    QTableWidget* lista = t.f->ListaContas;
    // The last row whose branch starts with "03" is used.
    int linha = -1;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->text().startsWith(QStringLiteral("03")))
            linha = r;
    ASSERT_GE(linha, 0);
    auto clica = [&](int coluna) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, coluna)).center());
    };
    auto celulas = [&] { return g->item(linha, 1)->text() + QLatin1Char('|') + g->item(linha, 2)->text(); };

    // Enter on the empty account opens the list; Down and Return take its second row, account 10,
    // and the current column stays 1.
    clica(1);
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_TRUE(lista->isVisible());
    ASSERT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(lista->item(0, 2)->text(), QStringLiteral("BANCOS A PAGAR"));
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(celulas(), QStringLiteral("10|FORNECEDORES"));
    EXPECT_EQ(g->currentColumn(), 1);

    // Escape in the list opened from the description empties the row but keeps the grid shown.
    clica(2);
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_TRUE(lista->isVisible());
    QTest::keyClick(lista, Qt::Key_Escape);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(celulas(), QStringLiteral("|"));
    EXPECT_TRUE(t.f->gbContas->isVisible());

    // Return on the list's first row takes account 20.
    clica(1);
    QTest::keyClick(g, Qt::Key_Return);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(celulas(), QStringLiteral("20|BANCOS A PAGAR"));
    EXPECT_EQ(mensagens.Textos(), QStringList());

    // Ok writes company 01 with account 10 and branch 03 with the 20 from its row.
    t.Clica("BtOk");
    EXPECT_EQ(Texto(QStringLiteral("select list(C, ';') from (select CODEMPRESA || ':' || CONTAREDU as C "
                                   "from COMPFORNECE order by CODEMPRESA)")),
              QStringLiteral("01:10;03:20"))
        << mensagens.Textos().join(QLatin1Char('|')).toStdString();
    t.f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// Closing during Inclusão or Alteração asks first: "Não" (the default)
// keeps the screen and the typed record, "Sim" closes without saving.
// Closing from the idle state asks nothing.
TEST_F(CadastroFornecedores, FecharPerguntaDuranteInclusaoOuAlteracao)
{
    // Closing asks only while an option is open. With no answer queued, the default "Não" keeps
    // the screen, and "Sim" closes it. From the idle state, close succeeds without a question.
    const struct {
        const char* nome;
        int opcao; // Qt::Key_F2, Qt::Key_F3, or 0 for the idle state
        QList<bool> respostas;
        bool pergunta;
        bool fechada;
    } casos[] = {
        {"inclusao, nao", Qt::Key_F2, {}, true, false},
        {"inclusao, sim", Qt::Key_F2, {true}, true, true},
        {"alteracao, nao", Qt::Key_F3, {false}, true, false},
        {"alteracao, sim", Qt::Key_F3, {true}, true, true},
        {"ocioso", 0, {}, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* tabela : {"FORNECCONTATOS", "LINHASFORNEC", "COMPFORNECE", "FORNECE", "NFORNECE"})
            Executa(QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
        InsereFornecedor(QStringLiteral("000015"), QStringLiteral("ACHADO"), QString::fromLatin1(kCnpj));
        TGravadorMensagens mensagens;
        Tela t;
        QPointer<TFCdForne> f = new TFCdForne;
        // f is a QPointer, so the delete at the end does nothing if the screen was already
        // deleted.
        t.f = f;
        t.f->show();
        if (c.opcao) {
            t.Tecla(c.opcao);
            if (c.opcao == Qt::Key_F3)
                t.Preenche(QStringLiteral("15"));
            t.Preenche("Nome", QStringLiteral("nome digitado"));
        }
        mensagens.respostas = c.respostas;
        // Only messages raised by close are counted.
        const int antes = mensagens.registros.size();
        // close reports whether the screen really closed.
        EXPECT_EQ(f->close(), c.fechada);
        const auto depois = mensagens.registros.mid(antes);
        if (c.pergunta) {
            ASSERT_EQ(depois.size(), 1);
            EXPECT_EQ(depois[0].tipo, TTipoMensagem::Pergunta);
            EXPECT_EQ(depois[0].titulo, QStringLiteral("Confirmação"));
            EXPECT_EQ(depois[0].texto, QStringLiteral("Deseja realmente abortar esta operação?"));
        } else {
            EXPECT_TRUE(depois.isEmpty());
        }
        EXPECT_EQ(f->isVisible(), !c.fechada);
        if (!c.fechada)
            EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("NOME DIGITADO"));
        // Nothing typed was saved.
        EXPECT_EQ(Texto(QStringLiteral("select list(NOME) from FORNECE")), QStringLiteral("ACHADO"));
        delete f.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

namespace {

// Cancelar and Escape during Inclusão or Alteração ask before throwing away
// what was typed; an option where nothing was typed is left at once.
TEST_F(CadastroFornecedores, AbandonarPerguntaNoCancelarENoEscape)
{
    // An inclusion with nothing typed and an alteration only shown are left at once. Once a name
    // is typed, both Cancelar and Escape ask: "Não" keeps the option and its text, and "Sim" goes
    // back to Nenhuma with the fields empty. The table is unchanged in every case.
    InsereFornecedor(QStringLiteral("000015"), QStringLiteral("ACHADO"), QString::fromLatin1(kCnpj));
    const QString pergunta = QStringLiteral("Deseja realmente abortar esta operação?");
    struct Caso {
        const char* nome;
        Qt::Key opcao;
        bool digita;
        bool porEscape;
        QList<bool> respostas;
        bool pergunta;
        bool abandona;
    };
    const std::vector<Caso> casos = {
        {"inclusão sem nada digitado", Qt::Key_F2, false, false, {}, false, true},
        {"inclusão digitada, Não", Qt::Key_F2, true, false, {false}, true, false},
        {"inclusão digitada, Sim", Qt::Key_F2, true, false, {true}, true, true},
        {"inclusão digitada, Escape e Não", Qt::Key_F2, true, true, {false}, true, false},
        {"alteração digitada, Escape e Sim", Qt::Key_F3, true, true, {true}, true, true},
        {"alteração só mostrada", Qt::Key_F3, false, false, {}, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens mensagens;
        Tela t;
        t.f = new TFCdForne;
        t.f->show();
        t.Tecla(c.opcao);
        if (c.opcao == Qt::Key_F3)
            t.Preenche(QStringLiteral("15"));
        if (c.digita)
            t.Preenche("Nome", QStringLiteral("nome digitado"));
        // Messages from opening and filling are dropped, so only the abandon's question is
        // counted.
        mensagens.registros.clear();
        mensagens.respostas = c.respostas;
        if (c.porEscape)
            QTest::keyClick(t.f->focusWidget(), Qt::Key_Escape);
        else
            t.Clica("BtCancelar");
        EXPECT_EQ(mensagens.Textos(), c.pergunta ? QStringList{pergunta} : QStringList());
        if (c.pergunta)
            EXPECT_EQ(mensagens.registros.value(0).titulo, QStringLiteral("Confirmação"));
        EXPECT_EQ(t.f->Opcao == TOpcao::Nenhuma, c.abandona);
        EXPECT_EQ(t.Campo("Nome")->text().isEmpty(), c.abandona);
        EXPECT_EQ(Texto(QStringLiteral("select list(NOME) from FORNECE")), QStringLiteral("ACHADO"));
        // A yes is queued so the close that follows can end an option still open.
        mensagens.respostas = {true};
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The memo shows how to leave it while it has the focus; the key check's
// messages are captioned "Alerta", the non-numeric code "Informação";
// Etiquetas follows the access level and goes off in an option.
TEST_F(CadastroFornecedores, MemoLegendasEEtiquetasPorNivel)
{
    // At level "3" Etiquetas is on while idle, off during an option and on again after Cancelar.
    // The hint label shows only while the memo has the focus. An unknown code "99" gives an
    // "Alerta" message and "x1" an "Informação" one; both empty the code field.
    InsereFornecedor(QStringLiteral("000015"), QStringLiteral("ACHADO"), QString::fromLatin1(kCnpj));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    QPushButton* etiquetas = t.Bt("BtEtiquetas");
    EXPECT_TRUE(etiquetas->isEnabled());
    t.Tecla(Qt::Key_F2);
    EXPECT_FALSE(etiquetas->isEnabled());
    EXPECT_FALSE(t.f->lbSairMemo->isVisible());
    // The window is made active so focus moves into and out of the memo reach it.
    QApplication::setActiveWindow(t.f);
    t.f->Observacao->setFocus();
    EXPECT_TRUE(t.f->lbSairMemo->isVisible());
    EXPECT_EQ(t.f->lbSairMemo->text(), QStringLiteral("Para sair\nTecle <TAB>."));
    QTest::keyClick(t.f->Observacao, Qt::Key_Tab);
    EXPECT_FALSE(t.f->lbSairMemo->isVisible());
    t.Clica("BtCancelar");
    EXPECT_TRUE(etiquetas->isEnabled());

    struct Caso {
        QString codigo;
        QString mensagem;
        QString titulo;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("99"), QStringLiteral("Fornecedor não cadastrado!"), QStringLiteral("Alerta")},
        {QStringLiteral("x1"), QStringLiteral("Código inválido (caracteres não numéricos)!"), QStringLiteral("Informação")},
    };
    t.Tecla(Qt::Key_F5);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        mensagens.registros.clear();
        t.Preenche("CodFornec", c.codigo);
        QTest::keyClick(t.Campo("CodFornec"), Qt::Key_Return);
        ASSERT_EQ(mensagens.registros.size(), 1);
        EXPECT_EQ(mensagens.registros[0].texto, c.mensagem);
        EXPECT_EQ(mensagens.registros[0].titulo, c.titulo);
        EXPECT_EQ(t.Campo("CodFornec")->text(), QString());
    }
    t.Clica("BtCancelar");
    t.f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Level "1": Etiquetas as it was, on at the opening, off after an option.
    NivelDeAcesso(QStringLiteral("1"));
    // At level "1" Etiquetas is on at opening and stays off once an option has been left, while
    // Seleção and Consulta stay enabled.
    Tela u;
    u.f = new TFCdForne;
    u.f->show();
    EXPECT_TRUE(u.Bt("BtEtiquetas")->isEnabled());
    EXPECT_TRUE(u.Bt("BtSelecao")->isEnabled());
    u.Tecla(Qt::Key_F5);
    u.Clica("BtCancelar");
    EXPECT_FALSE(u.Bt("BtEtiquetas")->isEnabled());
    EXPECT_TRUE(u.Bt("BtSelecao")->isEnabled());
    EXPECT_TRUE(u.Bt("BtCons")->isEnabled());
    u.f->close();
}

// An alteration made from the consultation display comes back to the
// display with empty fields, ready for Anterior and Próximo.
TEST_F(CadastroFornecedores, AlteracaoDaConsultaVoltaComCamposVazios)
{
    // An alteration opened from a search result saves on Ok and returns to the consultation
    // display. The fields there are empty and disabled, and the state word is Consulta. Alteração
    // and Cancelar are enabled while Ok and Inclusão are not, and the focus is on Cancelar.
    InsereFornecedor(QStringLiteral("000015"), QStringLiteral("ACHADO"), QString::fromLatin1(kCnpj));
    InsereFornecedor(QStringLiteral("000016"), QStringLiteral("BETA"), QString::fromLatin1(kCnpj2));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F8);
    t.Clica("BtLocalizar");
    auto* grade = t.f->findChild<QTableView*>(QStringLiteral("GridFornecedor"));
    ASSERT_NE(grade, nullptr);
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Return);
    ASSERT_EQ(t.Campo("Nome")->text(), QStringLiteral("ACHADO"));
    t.Clica("BtAlt");
    t.Preenche("Nome", QStringLiteral("achado novo"));
    t.Clica("BtOk");
    EXPECT_EQ(Texto(QStringLiteral("select NOME from FORNECE where CODFORNEC = '000015'")), QStringLiteral("ACHADO NOVO"));
    EXPECT_EQ(t.Campo("Nome")->text(), QString());
    EXPECT_EQ(t.Campo("CodFornec")->text(), QString());
    EXPECT_FALSE(t.Campo("Nome")->isEnabled());
    EXPECT_EQ(t.f->PalavraEstado(), QStringLiteral("Consulta"));
    EXPECT_TRUE(t.f->EmConsulta);
    EXPECT_FALSE(t.Bt("BtOk")->isEnabled());
    EXPECT_FALSE(t.Bt("BtInc")->isEnabled());
    EXPECT_TRUE(t.Bt("BtAlt")->isEnabled());
    EXPECT_TRUE(t.Bt("BtCancelar")->isEnabled());
    EXPECT_EQ(t.f->focusWidget(), t.Bt("BtCancelar"));
    t.Clica("BtCancelar");
    t.f->close();
}

} // namespace

// Seleção and Etiquetas sit in the row of the option buttons, not over the
// pages' tabs.
TEST_F(CadastroFornecedores, BotoesPropriosNaLinhaDasOpcoes)
{
    // processEvents lets the layout settle; each button must share the parent of BtInc and lie
    // outside the tab bar's rectangle, both mapped into the form's coordinates.
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    QApplication::processEvents();
    QTabBar* abas = t.f->findChild<QTabBar*>();
    ASSERT_NE(abas, nullptr);
    const QRect rectAbas(abas->mapTo(t.f, QPoint(0, 0)), abas->size());
    for (const char* nome : {"BtSelecao", "BtEtiquetas"}) {
        SCOPED_TRACE(nome);
        QPushButton* b = t.Bt(nome);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->parentWidget(), t.Bt("BtInc")->parentWidget());
        EXPECT_FALSE(QRect(b->mapTo(t.f, QPoint(0, 0)), b->size()).intersects(rectAbas));
    }
    t.f->close();
}

namespace {

// "Configurar Pesquisa" on the search button and on the grid: refused to
// ordinary users; the master user's choice of columns is stored.
TEST_F(CadastroFornecedores, ConfigurarPesquisa)
{
    // The action is attached to both the search button and the grid. JOAO is refused with an
    // "Alerta" message and no dialog. ADMIN gets the dialog, where only NOME is ticked before Ok,
    // leaving one CONFPESQUISA row for FORNECE. The previous user name is then restored.
    Executa(QStringLiteral("delete from CONFPESQUISA"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    QAction* configura = t.f->findChild<QAction*>(QStringLiteral("PesquisaClick"));
    ASSERT_TRUE(configura);
    EXPECT_EQ(configura->text(), QStringLiteral("Configurar Pesquisa"));
    EXPECT_TRUE(t.Bt("BtPesq")->actions().contains(configura));
    EXPECT_TRUE(t.f->findChild<QAbstractItemView*>(QStringLiteral("GridFornecedor"))->actions().contains(configura));
    const QString usuario = LoginContext().Usuario;
    LoginContext().Usuario = QStringLiteral("JOAO");
    configura->trigger();
    ASSERT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Você não tem acesso a configuração dos campos de pesquisa!")});
    EXPECT_EQ(mensagens.registros.at(0).titulo, QStringLiteral("Alerta"));
    EXPECT_EQ(mensagens.dialogos, QStringList());

    LoginContext().Usuario = QStringLiteral("ADMIN");
    mensagens.registros.clear();
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        d->show();
        auto* lista = d->findChild<QListWidget*>(QStringLiteral("LbCampos"));
        ASSERT_TRUE(lista);
        for (int i = 0; i < lista->count(); ++i)
            lista->item(i)->setCheckState(lista->item(i)->text() == QLatin1String("NOME") ? Qt::Checked : Qt::Unchecked);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    configura->trigger();
    LoginContext().Usuario = usuario;
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Conta(QStringLiteral("CONFPESQUISA where TABELA = 'FORNECE'")), 1);
    t.f->close();
}

// The status bar tells what a field takes while it has the focus.
TEST_F(CadastroFornecedores, DicasDosCamposNaBarraDeStatus)
{
    // antes shows the address hint is not on before the address gets the focus. Each field's focus
    // sets its own text. The expectations give Nome the same supplier-type text as CodTipo,
    // replacing Endereco's.
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    const QString antes = t.f->BarraStatus()->currentMessage();
    QApplication::setActiveWindow(t.f);
    t.f->Endereco->setFocus();
    EXPECT_EQ(t.f->BarraStatus()->currentMessage(), QStringLiteral("*** Para procurar o endereço - Tecle F11 ***"));
    t.f->CodTipo->setFocus();
    EXPECT_EQ(t.f->BarraStatus()->currentMessage(),
              QStringLiteral("Clique no botão ao lado ou aperte F2 para incluir um Tipo de Fornecedor."));
    t.f->Endereco->setFocus();
    t.f->Nome->setFocus();
    EXPECT_EQ(t.f->BarraStatus()->currentMessage(), QStringLiteral("Clique no botão ao lado ou aperte F2 para incluir um Tipo de Fornecedor."));
    EXPECT_NE(antes, QStringLiteral("*** Para procurar o endereço - Tecle F11 ***"));
    t.f->ContaCx->setFocus();
    EXPECT_EQ(t.f->BarraStatus()->currentMessage(), QStringLiteral("Clique no botão ao lado para incluir uma Conta Caixa."));
    t.f->close();
}

// Leaving the CEP while address, district, state and city are empty reads the
// post-office table: the address found is the one stored; a CEP that is not
// there warns and stays as typed.
TEST_F(CadastroFornecedores, CepVazioDeEnderecoBuscaOEndereco)
{
    // CEP 99999999 warns with "Alerta", keeps the digits and leaves the address empty. 01310100
    // then fills address, district, state and city 00001, and the save stores them with the CEP.
    Executa(QStringLiteral("insert into CEP (RUA, BAIRRO1, CIDADE, UF, CEP) "
                           "values ('AV PAULISTA', 'BELA VISTA', 'SAO PAULO', 'SP', '01310100')"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    t.Tecla(Qt::Key_F2);
    t.Tecla(Qt::Key_F9);
    ASSERT_EQ(t.FocoNome(), QStringLiteral("Cep"));
    t.Digita(QStringLiteral("99999999"));
    t.Tecla(Qt::Key_Tab);
    ASSERT_EQ(mensagens.Textos(), QStringList{QStringLiteral("CEP não encontrado!")});
    EXPECT_EQ(mensagens.registros[0].titulo, QStringLiteral("Alerta"));
    EXPECT_EQ(t.f->Cidade->CepDigitos(), QStringLiteral("99999999"));
    EXPECT_EQ(t.Campo("Endereco")->text(), QString());
    mensagens.registros.clear();

    t.Preenche("Cep", QStringLiteral("01310100"));
    t.Tecla(Qt::Key_Tab);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(QStringList({t.Campo("Endereco")->text(), t.Campo("Bairro")->text(), t.Campo("Estado")->text(),
                           t.Campo("CodCidade")->text()})
                  .join(QLatin1Char(':')),
              QStringLiteral("AV PAULISTA:BELA VISTA:SP:00001"));
    t.Preenche("Nome", QStringLiteral("acme"));
    t.Preenche("TipoPessoa", QStringLiteral("J"));
    t.Preenche("CGCCPF", QString::fromLatin1(kCnpj));
    t.Preenche("InscEst", QStringLiteral("ISENTO"));
    t.Preenche("ContaRedu", QStringLiteral("10"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O código do fornecedor ACME é '000001'.")});
    EXPECT_EQ(Texto(QStringLiteral("select ENDERECO || ':' || BAIRRO || ':' || ESTADO || ':' || CODCIDADE || ':' || CEP "
                                   "from FORNECE")),
              QStringLiteral("AV PAULISTA:BELA VISTA:SP:00001:01310100"));
    t.f->close();
}

// With the post-office tables in use, a city chosen with Enter brings the
// CEP of the street typed; a CEP already typed stays.
TEST_F(CadastroFornecedores, CidadeComEnterTrazOCepDosCorreios)
{
    // USARCEPCORREIOS is "S", with one locality, district and street. When the CEP is empty, Enter
    // on the city brings the street's CEP 01002000 rather than the locality's 01000000. A typed
    // 05000000 is kept. In both cases the focus moves to Cep.
    Parametro("PARACAD", "USARCEPCORREIOS", QStringLiteral("S"));
    Executa(QStringLiteral("insert into CEPLOC (CODLOC, NOME, UF, CEP) values (1, 'SAO PAULO', 'SP', '01000000')"));
    Executa(QStringLiteral("insert into CEPBAI (CODBAI, CODLOC, NOME) values (1, 1, 'CENTRO')"));
    Executa(QStringLiteral("insert into CEPLOGR (CODLOGR, CODLOC, CODBAI, NOME, CEP) "
                           "values (1, 1, 1, 'RUA DIREITA', '01002000')"));
    const struct {
        const char* nome;
        const char* cepAntes;
        const char* cep;
    } casos[] = {
        {"cep vazio", "", "01002000"},
        {"cep ja digitado", "05000000", "05000000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens mensagens;
        Tela t;
        t.f = new TFCdForne;
        t.f->show();
        QApplication::setActiveWindow(t.f);
        t.Tecla(Qt::Key_F2);
        t.Preenche("Endereco", QStringLiteral("rua direita"));
        t.Preenche("Bairro", QStringLiteral("centro"));
        t.Preenche("Estado", QStringLiteral("SP"));
        if (*c.cepAntes)
            t.Preenche("Cep", QString::fromLatin1(c.cepAntes));
        t.Preenche("CodCidade", QStringLiteral("1"));
        t.Enter();
        EXPECT_EQ(mensagens.Textos(), QStringList());
        EXPECT_EQ(t.f->Cidade->CepDigitos(), QString::fromLatin1(c.cep));
        EXPECT_EQ(t.FocoNome(), QStringLiteral("Cep"));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Enter in the municipal registration runs the state registration's check.
TEST_F(CadastroFornecedores, EnterNaInscricaoMunicipalConfereAEstadual)
{
    // Enter in InscMun checks the empty state registration under SP and type J. With BLOQIEINVFOR
    // "S" it refuses and sends the focus back to InscEst; with "N" it only warns. Both messages
    // are captioned "Alerta".
    const struct {
        const char* bloqueia; // PARACAD.BloqIeInvFor
        const char* mensagem;
        const char* foco;     // nullptr: not looked at
    } casos[] = {
        {"S", "Inscrição estadual não pode ficar em branco!", "InscEst"},
        {"N", "Atenção: inscrição estadual está em branco!", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bloqueia);
        Parametro("PARACAD", "BLOQIEINVFOR", QString::fromLatin1(c.bloqueia));
        TGravadorMensagens mensagens;
        Tela t;
        t.f = new TFCdForne;
        t.f->show();
        QApplication::setActiveWindow(t.f);
        t.Tecla(Qt::Key_F2);
        t.Preenche("Estado", QStringLiteral("SP"));
        t.Preenche("TipoPessoa", QStringLiteral("J"));
        t.Preenche("InscMun", QStringLiteral("123"));
        t.Enter();
        ASSERT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(mensagens.registros[0].titulo, QStringLiteral("Alerta"));
        if (c.foco)
            EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.foco));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The cash account is typed on its mask and stored as its digits; an
// account that is not there is refused; a valid one moves on to the second
// free field.
TEST_F(CadastroFornecedores, ContaCaixaNaMascaraGravaOsDigitos)
{
    // With CAMPOLIVREFORN2 set, a valid cash account moves the focus to CampoLivre2. 0909009 is
    // refused and the focus stays. 0101001 shows as 01.01.001 with its description and is stored
    // as the seven digits.
    Parametro("PARACAD", "CAMPOLIVREFORN2", QStringLiteral("REGIAO"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('0101001', 'BANCO', 'D')"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    t.Tecla(Qt::Key_F2);
    DadosBasicos(t, QStringLiteral("acme"), QString::fromLatin1(kCnpj));
    t.Preenche("ContaCx", QStringLiteral("0909009"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Conta caixa inválida!")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("ContaCx"));
    mensagens.registros.clear();
    t.Preenche("ContaCx", QStringLiteral("0101001"));
    EXPECT_EQ(t.Campo("ContaCx")->text(), QStringLiteral("01.01.001"));
    EXPECT_EQ(t.Lista("MostraCx")->currentText(), QStringLiteral("BANCO"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CampoLivre2"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O código do fornecedor ACME é '000001'.")});
    EXPECT_EQ(Texto(QStringLiteral("select CONTACX from FORNECE")), QStringLiteral("0101001"));
    t.f->close();
}

// A supplier type, a city, an accounting account or a cash account included
// while the screen is open (through its buttons) is found at once by the
// checks and shown by the lists.
TEST_F(CadastroFornecedores, CidadeEContasIncluidasComATelaAberta)
{
    // The four rows are inserted after the screen opened and the inclusion began, and each is
    // still found. Type "4" shows as 004 ATACADISTA and account 20 as "OUTROS FORNECEDORES -
    // 2.1.02". City "9" is GUARULHOS, and cash account 0202002 is accepted. All are stored.
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    t.Tecla(Qt::Key_F2);
    DadosBasicos(t, QStringLiteral("acme"), QString::fromLatin1(kCnpj));
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00009', 'GUARULHOS', 'SP')"));
    Executa(QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('0202002', 'CAIXA NOVO', 'D')"));
    Executa(QStringLiteral("insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, ANALSINT) "
                           "values (20, '01', '2.1.02', 'OUTROS FORNECEDORES', 'A')"));
    Executa(QStringLiteral("insert into TIPOFOR (CODTIPO, DESCTIPO) values ('004', 'ATACADISTA')"));
    t.Preenche("CodTipo", QStringLiteral("4"));
    t.Enter();
    EXPECT_EQ(t.Lista("MostraTipoFor")->currentText(), QStringLiteral("ATACADISTA"));
    t.Preenche("ContaRedu", QStringLiteral("20"));
    t.Enter();
    EXPECT_EQ(t.Lista("MostraCtCtBred")->currentText(), QStringLiteral("OUTROS FORNECEDORES - 2.1.02"));
    t.Preenche("CodCidade", QStringLiteral("9"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(t.f->Cidade->NomeCidade(), QStringLiteral("GUARULHOS"));
    t.Preenche("ContaCx", QStringLiteral("0202002"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(t.Lista("MostraCx")->currentText(), QStringLiteral("CAIXA NOVO"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O código do fornecedor ACME é '000001'.")});
    EXPECT_EQ(Texto(QStringLiteral("select CODTIPO || ':' || CODCIDADE || ':' || CONTACX || ':' || CTCTBRED from FORNECE")),
              QStringLiteral("004:00009:0202002:20"));
    t.f->close();
}

// In an inclusion the status bar recalls F9 whenever the "Dados" page comes
// back and after the CEP is left; entering the CEP empties it.
TEST_F(CadastroFornecedores, DicaDoF9NaInclusao)
{
    // The CEP is typed directly, so the bar is still empty before Tab; the bar is cleared by hand
    // on page 2 so that returning to page 0 must set the hint again.
    const QString dica = QStringLiteral("*** Para procurar o endereço pelo CEP - Tecle F9 ***");
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdForne;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    t.Tecla(Qt::Key_F2);
    t.Preenche("Endereco", QStringLiteral("rua a"));
    t.Preenche("Cep", QStringLiteral("01310100"));
    EXPECT_EQ(t.f->BarraStatus()->currentMessage(), QString());
    t.Tecla(Qt::Key_Tab);
    EXPECT_EQ(t.f->BarraStatus()->currentMessage(), dica);
    Aba(t, 2);
    t.f->BarraStatus()->clearMessage();
    Aba(t, 0);
    EXPECT_EQ(t.f->BarraStatus()->currentMessage(), dica);
    t.f->close();
}

} // namespace
