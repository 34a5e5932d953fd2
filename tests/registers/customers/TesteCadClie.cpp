// The customer register driven as the user drives it: keys, typing and
// clicks, with the rows each operation leaves in the database.
#include "CadastroTeste.h"
#include "ExemplosBase.h"

#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "registers/customers/Cliente.h"
#include "registers/customers/FichaCadastral.h"
#include "registers/customers/RegistroCustomers.h"
#include "core/ui/AbreTela.h"
#include "printing/TelaImp.h"
#include "core/ui/FormRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QTabWidget>

namespace {

// Tela wraps the form under test. Its Campo hides the base lookup of the same name, so code that
// only needs the widget calls TTelaTeste::Campo explicitly.
struct Tela : TTelaTeste<TFCadClie> {
    // The user clicks into the field, replaces its text and leaves it with Enter.
    void Campo(const char* nome, const QString& texto)
    {
        // The base lookup finds the QLineEdit by object name; null means the form has no such
        // field.
        QLineEdit* e = TTelaTeste::Campo(nome);
        EXPECT_TRUE(e && e->isEnabled()) << nome;
        // A missing or disabled field is reported by the check above and skipped, so one bad name
        // does not crash the rest of the case.
        if (!e || !e->isEnabled())
            return;
        // Focus, select all and Backspace empty the field the way a user would, so the form's own
        // change and exit handlers run. Return then triggers its Enter handling, usually the check
        // and the move to the next field.
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // This reads the field through the base lookup and dereferences it, so the name must exist.
    QString Texto(const char* nome) const { return TTelaTeste::Campo(nome)->text(); }
    // The object name of the page shown in PageCliente, such as "DadInic" or "Complet".
    QString Pagina() const { return f->PageCliente->currentWidget()->objectName(); }
};

} // namespace

class CadClie : public CadastroTeste
{
protected:
    // Each test starts at access level 3 on movement date 10/01/2024 with log and integration on.
    // It also starts with one row in each parameter table and a fresh customer counter.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        LoginContext().DataMovimento = QStringLiteral("10/01/2024");
        LoginContext().UsarLog = true;
        LoginContext().UsarInteg = true;
        // PARACAD starts with company-prefixed codes off and no blocking of invalid CNPJ/CPF,
        // invalid state registration or a missing credit limit.
        Executa(QStringLiteral("delete from PARACAD"));
        Executa(QStringLiteral("insert into PARACAD (CODCLIENTEEMP, BLOQCGCINVCLI, BLOQIEINVCLI, OBRIGALIMITECREDITO) "
                               "values ('N', 'N', 'N', 'N')"));
        Executa(QStringLiteral("delete from PARATLM"));
        // A validity of 0 days for the register; one test raises it to 90 to get a validity date.
        Executa(QStringLiteral("insert into PARATLM (VALIDADECADASTRO) values (0)"));
        Executa(QStringLiteral("delete from PARAFAT"));
        // Duplicate rule "0" is the default here; the document tests change it per case.
        Executa(QStringLiteral("insert into PARAFAT (BLOQUEIACPFCGC) values ('0')"));
        // An empty PARANFE means no NF-e, so the form starts without electronic documents unless a
        // test inserts a row.
        Executa(QStringLiteral("delete from PARANFE"));
        // "update or insert ... matching" leaves one row per key whether or not the template
        // already had it. MG and the city 00123 are what the typed addresses use.
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)"));
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO) values ('EX') matching (ESTADO)"));
        Executa(QStringLiteral("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00123', 'BETIM', 'MG') "
                               "matching (CODCIDADE)"));
        // Emptying NCLIENTE restarts customer numbering, so the first inclusion gets code
        // 00000001.
        Executa(QStringLiteral("delete from NCLIENTE"));
    }
    void TearDown() override
    {
        // Tests that delete the form themselves set t.f to null, so it is freed here only once.
        if (t.f) {
            // The form is put out of any operation before it is closed.
            t.f->Opcao = TOpcao::Nenhuma;
            t.f->close();
            delete t.f;
        }
        CadastroTeste::TearDown();
    }
    // The form is only shown; tests that depend on focus events activate the window and wait for
    // it themselves.
    void Abre()
    {
        t.f = new TFCadClie;
        t.f->show();
    }
    // A natural person of MG typed in an inclusion, up to the document.
    void DigitaPessoaFisica(const QString& cpf)
    {
        // Each value goes through Tela::Campo, so each field's Enter handling runs in the order a
        // user would type.
        t.Campo("Nome", QStringLiteral("JOAO DA SILVA"));
        // With NF-e the main street is not typed here; it comes from the NF-e street, number and
        // complement fields.
        if (!t.f->UsaDocumentoEletronico)
            t.Campo("Endereco", QStringLiteral("RUA B"));
        t.Campo("Estado", QStringLiteral("MG"));
        // The city code is typed short; the form pads it, and the NF-e inclusion test expects
        // "00123".
        t.Campo("CodCidade", QStringLiteral("123"));
        t.Campo("CodTipoPes", QStringLiteral("F"));
        t.Campo("CGCCPF", cpf);
    }
    // Valor's result as an integer, for counts and counters.
    int Conta(const QString& sql, const QVariantList& p = {}) { return Valor(sql, p).toInt(); }

    Tela t;
};

// The customer table is emptied first, so the row with code 00000000 can only come from opening
// the form.
TEST_F(CadClie, AberturaCriaClienteAvulso)
{
    Executa(QStringLiteral("delete from CLIENTE"));
    Abre();
    EXPECT_EQ(Valor(QStringLiteral("select NOME || '|' || NOMEFANTASIA || '|' || ENDERECO || '|' || BAIRRO || '|' || ESTADO "
                                   "|| '|' || PESSOA_FJ from CLIENTE where CODCLIENTE = '00000000'"))
                  .toString(),
              QStringLiteral("CLIENTE AVULSO|CLIENTE AVULSO|RUA|BAIRRO|MG|F"));
    EXPECT_EQ(t.f->windowTitle(), QStringLiteral("Cadastro de Clientes"));
    // At access level 3 every operation button is enabled while idle.
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Inc,Alt,Exc,Cons,Lista,Pesq,Sair"));
}

TEST_F(CadClie, InclusaoPorFilialComNfe)
{
    // Company-prefixed codes on with branch "03" give code "03" plus a six-digit sequence, so the
    // first one is 03000001.
    Executa(QStringLiteral("update PARACAD set CODCLIENTEEMP = 'S'"));
    // 90 days after the movement date 10/01/2024 is 09/04/2024, which the validity field must
    // show: 21 days to the end of January, 29 in February, 31 in March and 9 into April.
    Executa(QStringLiteral("update PARATLM set VALIDADECADASTRO = 90"));
    // A PARANFE row for the logged-in branch switches the form to electronic documents.
    Executa(QStringLiteral("insert into PARANFE (CODEMPRESA, TIPOAMBIENTE) values ('03', '2')"));
    LoginContext().CodEmpresa = QStringLiteral("03");
    TGravadorMensagens mensagens;
    Abre();
    ASSERT_TRUE(t.f->UsaDocumentoEletronico);
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.Texto("Dt_Cadastro"), QStringLiteral("10/01/2024"));
    EXPECT_EQ(t.Texto("Dt_ValCad"), QStringLiteral("09/04/2024"));
    EXPECT_FALSE(t.f->Dt_ValCad->isEnabled());
    EXPECT_FALSE(t.f->CodCliente->isEnabled());

    // The CPF is typed with its mask and must be stored as 11 digits.
    DigitaPessoaFisica(QStringLiteral("529.982.247-25"));
    EXPECT_EQ(t.Texto("CodCidade"), QStringLiteral("00123"));
    t.Campo("InscEst", QStringLiteral("ISENTO"));
    t.Campo("EnderecoNfe", QStringLiteral("RUA A"));
    t.Campo("NumeroNfe", QStringLiteral("12"));
    t.Campo("ComplementoNfe", QStringLiteral("FUNDOS"));
    // Messages raised while typing are dropped, so only the save's message is compared.
    mensagens.registros.clear();
    t.Clica("BtOk");
    ASSERT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O código deste cliente é 03000001")});
    EXPECT_EQ(mensagens.registros.at(0).titulo, QStringLiteral("Informação"));

    // The main street is stored as "street, number complement" from the NF-e fields. The billing
    // and delivery state and city are copied from the main ones.
    EXPECT_EQ(Valor(QStringLiteral("select CGCCPF || '|' || PESSOA_FJ || '|' || ATIVO || '|' || ENDERECO || '|' || "
                                   "ESTADOCOB || CODCIDADECOB || '|' || ESTADOENT || CODCIDADEENT from CLIENTE "
                                   "where CODCLIENTE = '03000001'"))
                  .toString(),
              QStringLiteral("52998224725|F|S|RUA A, 12 FUNDOS|MG00123|MG00123"));
    // The branch's counter is now 1, the sequence the code was built from.
    EXPECT_EQ(Conta(QStringLiteral("select NUMEROCLIENTES from NCLIENTE where CODEMPRESA = '03'")), 1);
    // With integration and log on, the inclusion leaves one integration row and one log row.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MVINTEG where TABELA = 'CLIENTE' and ACAO = 'I'")), 1);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MOVLOG where CHAVE = '03000001' and ACAO = 'Inclusão'")), 1);
    // A new inclusion starts.
    EXPECT_EQ(t.f->Painel0->text(), QStringLiteral("Inclusão"));
    EXPECT_EQ(t.Texto("Nome"), QString());
    EXPECT_TRUE(t.f->Nome->isEnabled());
}

TEST_F(CadClie, RegrasDoDocumento)
{
    // Customer 00000077 already holds this CPF, so the same CPF typed again is a duplicate.
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ) values ('00000077', 'OUTRO', "
                           "'52998224725', 'F')"));
    struct Caso {
        const char* nome;
        const char* bloqCgc;  // PARACAD.BLOQCGCINVCLI
        const char* regra;    // PARAFAT.BLOQUEIACPFCGC
        const char* estado;
        const char* documento;
        const char* mensagem; // "" none
        const char* titulo;
        const char* ficou;    // the field afterwards
        const char* pagina;
    };
    // An invalid CPF is cleared only when PARACAD blocks it; otherwise the form warns and keeps
    // it. A duplicate is kept only under rule "1", which also moves to page "Complet"; rules "0",
    // "2" and empty clear it. A foreign state "EX" skips the check.
    const Caso casos[] = {
        {"10 dígitos", "N", "0", "MG", "5299822472", "CNPJ/CPF incompleto.", "Alerta", "5299822472", "DadInic"},
        {"inválido bloqueia", "S", "0", "MG", "52998224726", "CPF inválido.", "Alerta", "", "DadInic"},
        {"inválido avisa", "N", "0", "MG", "52998224726", "CPF inválido.", "Alerta", "52998224726", "DadInic"},
        {"duplicado com 1", "N", "1", "MG", "52998224725", "CPF já informado.", "Alerta", "52998224725", "Complet"},
        {"duplicado com 0", "N", "0", "MG", "52998224725", "CPF já informado.", "Alerta", "", "DadInic"},
        {"duplicado com 2", "N", "2", "MG", "52998224725", "CPF já informado.", "Alerta", "", "DadInic"},
        {"duplicado sem regra", "N", "", "MG", "52998224725", "CPF já informado.", "Alerta", "", "DadInic"},
        {"estrangeiro", "S", "0", "EX", "12345678901", "", "", "12345678901", "DadInic"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The parameters are changed before the form opens, so each case runs with its own values.
        Executa(QStringLiteral("update PARACAD set BLOQCGCINVCLI = :P1"), {QString::fromLatin1(c.bloqCgc)});
        Executa(QStringLiteral("update PARAFAT set BLOQUEIACPFCGC = :P1"), {QString::fromLatin1(c.regra)});
        Abre();
        t.Tecla(Qt::Key_F2);
        t.Campo("Nome", QStringLiteral("JOAO"));
        t.Campo("Endereco", QStringLiteral("RUA B"));
        t.Campo("Estado", QString::fromLatin1(c.estado));
        t.Campo("CodTipoPes", QStringLiteral("F"));
        // The recorder is created just before the document is typed, so only that field's messages
        // are compared.
        TGravadorMensagens mensagens;
        t.Campo("CGCCPF", QString::fromLatin1(c.documento));
        if (*c.mensagem) {
            ASSERT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(mensagens.registros.at(0).titulo, QString::fromLatin1(c.titulo));
        } else {
            EXPECT_EQ(mensagens.Textos(), QStringList());
        }
        EXPECT_EQ(t.Texto("CGCCPF"), QString::fromLatin1(c.ficou));
        EXPECT_EQ(t.Pagina(), QString::fromLatin1(c.pagina));
        // The form is deleted here and t.f cleared, so the next case opens a new one and tear-down
        // frees nothing twice.
        t.f->Opcao = TOpcao::Nenhuma;
        delete t.f;
        t.f = nullptr;
    }
}

// A blank document with no person type gives a second message and keeps the focus on the field.
// With type "F" only the warning appears and Enter moves on to the state registration.
TEST_F(CadClie, DocumentoEmBrancoSemTipoDePessoaNaoSai)
{
    struct Caso {
        const char* tipo;     // "" left blank
        const char* mensagens;
        const char* foco;     // where Enter leaves the user
    };
    const Caso casos[] = {
        {"", "Atenção: CNPJ/CPF está em branco.|CNPJ/CPF em branco.", "CGCCPF"},
        {"F", "Atenção: CNPJ/CPF está em branco.", "InscEst"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        Abre();
        t.Tecla(Qt::Key_F2);
        t.Campo("Nome", QStringLiteral("JOAO"));
        t.Campo("Endereco", QStringLiteral("RUA B"));
        t.Campo("Estado", QStringLiteral("MG"));
        if (*c.tipo)
            t.Campo("CodTipoPes", QString::fromLatin1(c.tipo));
        TGravadorMensagens mensagens;
        t.Campo("CGCCPF", QString());
        EXPECT_EQ(mensagens.Textos().join(QLatin1Char('|')), QString::fromUtf8(c.mensagens));
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(c.foco));
        EXPECT_EQ(t.Pagina(), QStringLiteral("DadInic"));
        t.f->Opcao = TOpcao::Nenhuma;
        delete t.f;
        t.f = nullptr;
    }
}

TEST_F(CadClie, CidadesPedemOEstadoAntes)
{
    // Without EX in ESTADOS, "EX" is as unknown as "ZZ".
    Executa(QStringLiteral("delete from ESTADOS where ESTADO = 'EX'"));
    struct Caso {
        const char* estado;   // the state field of the group
        const char* cidade;   // the city control entered
        const char* uf;       // typed in the state
        const char* mensagem; // "" none
    } casos[] = {
        {"Estado", "MostraCidade", "", "O estado não pode ficar em branco."},
        {"Estado", "MostraCidade", "ZZ", "O estado não está cadastrado."},
        {"Estado", "MostraCidade", "EX", "O estado não está cadastrado."},
        {"Estado", "MostraCidade", "MG", ""},
        {"EstadoCob", "CodCidadeCob", "", "O estado não pode ficar em branco."},
        {"EstadoCob", "MostraCidadeCob", "ZZ", "Estado não cadastrado."},
        {"EstadoCob", "CodCidadeCob", "MG", ""},
        {"EstadoEnt", "CodCidadeEnt", "EX", "Estado não cadastrado."},
        {"EstadoEnt", "MostraCidadeEnt", "", "O estado não pode ficar em branco."},
        {"EstadoEnt", "MostraCidadeEnt", "MG", ""},
    };
    // One form and one inclusion serve all cases; each case works on another state and city pair.
    Abre();
    // Focus changes only happen in an active window, and the checks here run when the focus moves.
    t.f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.f));
    t.Tecla(Qt::Key_F2);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cidade) + " " + c.uf);
        QLineEdit* estado = t.TTelaTeste::Campo(c.estado);
        QWidget* cidade = t.f->findChild<QWidget*>(QString::fromLatin1(c.cidade));
        ASSERT_TRUE(estado && cidade);
        // The state field may sit on another page; that page is shown first so it can take the
        // focus.
        ClicaPaginaDoControle(estado);
        estado->setFocus();
        estado->clear();
        // keyClicks types without Enter, so the state is checked only when the city control takes
        // the focus.
        QTest::keyClicks(estado, QString::fromLatin1(c.uf));
        TGravadorMensagens mensagens;
        // Moving to the city makes the form check the state first. On a refusal the focus goes
        // back to the state and the state is cleared; otherwise the city keeps the focus and the
        // state keeps its text.
        cidade->setFocus();
        // The main group says "O estado não está cadastrado.", while billing and delivery say
        // "Estado não cadastrado.".
        EXPECT_EQ(mensagens.Textos().join(QLatin1Char('|')), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(t.FocoNome(), QString::fromLatin1(*c.mensagem ? c.estado : c.cidade));
        EXPECT_EQ(estado->text(), QString::fromLatin1(*c.mensagem ? "" : c.uf));
    }
}

// Under rule "1" a duplicate CPF passes the save as well. Codes are not company-prefixed here, so
// the new one is 00000001 and two customers share the CPF.
TEST_F(CadClie, DuplicadoComRegraUmGrava)
{
    Executa(QStringLiteral("update PARAFAT set BLOQUEIACPFCGC = '1'"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ) values ('00000077', 'OUTRO', "
                           "'52998224725', 'F')"));
    TGravadorMensagens mensagens;
    Abre();
    t.Tecla(Qt::Key_F2);
    DigitaPessoaFisica(QStringLiteral("52998224725"));
    t.Clica("BtOk");
    EXPECT_TRUE(mensagens.Textos().contains(QStringLiteral("O código deste cliente é 00000001")));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTE where CGCCPF = '52998224725'")), 2);
}

// In an alteration the CPF can stand in for the code. Finding the customer's own CPF raises no
// duplicate message and loads the record for editing.
TEST_F(CadClie, ChaveDeAlteracaoPeloCpfAchaOProprioCliente)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ, ESTADO, CODCIDADE, ENDERECO, DT_CADASTRO) "
                           "values ('00000077', 'MARIA', '52998224725', 'F', 'MG', '00123', 'RUA C', '2023-05-02')"));
    TGravadorMensagens mensagens;
    Abre();
    t.Tecla(Qt::Key_F3);
    t.Campo("CGCCPF", QStringLiteral("52998224725"));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(t.Texto("CodCliente"), QStringLiteral("00000077"));
    EXPECT_EQ(t.Texto("Nome"), QStringLiteral("MARIA"));
    EXPECT_TRUE(t.f->Nome->isEnabled());
    t.Campo("Nome", QStringLiteral("MARIA JOSE"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select NOME from CLIENTE where CODCLIENTE = '00000077'")).toString(),
              QStringLiteral("MARIA JOSE"));
}

TEST_F(CadClie, OutrasRegrasDeCampo)
{
    // Operator 5 covers mobile prefixes 91 to 99.
    Executa(QStringLiteral("insert into OPERADORASCEL (CODOPCEL, NOME, PREFIXO, PREFIXOFIM) values (5, 'OPER', '91', '99')"));
    // digita is what the user does after F2, and mensagem is the single message expected from it;
    // empty means none.
    struct Caso {
        const char* nome;
        const char* paracad; // update of PARACAD before opening
        std::function<void(Tela&)> digita;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"inscrição em branco bloqueada", "update PARACAD set BLOQIEINVCLI = 'S'",
         [](Tela& t) {
             t.Campo("Estado", QStringLiteral("MG"));
             t.Campo("CodTipoPes", QStringLiteral("J"));
             t.Campo("InscEst", QString());
         },
         "Inscrição estadual não pode ficar em branco."},
        {"isento passa", "update PARACAD set BLOQIEINVCLI = 'S'",
         [](Tela& t) {
             t.Campo("Estado", QStringLiteral("MG"));
             t.Campo("CodTipoPes", QStringLiteral("J"));
             t.Campo("InscEst", QStringLiteral("ISENTO"));
         },
         ""},
        {"limite obrigatório", "update PARACAD set OBRIGALIMITECREDITO = 'S'",
         [](Tela& t) {
             t.Campo("Nome", QStringLiteral("JOAO"));
             t.Clica("BtOk");
         },
         "O limite de crédito deve ser maior que zero."},
        {"celular fora da faixa", "update PARACAD set BLOQIEINVCLI = 'N'",
         [](Tela& t) {
             // Prefix 90 is outside operator 5's range 91 to 99.
             t.Campo("Celular", QStringLiteral("90123456"));
             t.Campo("CodOpCel", QStringLiteral("5"));
         },
         "Número de celular fora da faixa de prefixos da operadora."},
        {"celular acha a operadora", "update PARACAD set BLOQIEINVCLI = 'N'",
         [](Tela& t) {
             // Prefix 93 is inside the range, so the operator is found and shown as "005".
             t.Campo("Celular", QStringLiteral("93123456"));
             EXPECT_EQ(t.Texto("CodOpCel"), QStringLiteral("005"));
         },
         ""},
        {"cartão com letra", "update PARACAD set BLOQIEINVCLI = 'N'",
         [](Tela& t) {
             t.f->PageCliente->setCurrentWidget(t.f->CobEnt);
             t.Campo("CartaoCredito1", QStringLiteral("12A4"));
             // A card with a letter is refused and cleared.
             EXPECT_EQ(t.Texto("CartaoCredito1"), QString());
         },
         "O cartão só pode conter números."},
        {"vencimento com dois dígitos", "update PARACAD set BLOQIEINVCLI = 'N'",
         [](Tela& t) {
             t.f->PageCliente->setCurrentWidget(t.f->CobEnt);
             t.Campo("VencCartao1", QStringLiteral("7"));
             // A one-digit expiry day is left-filled to two; 32 is refused.
             EXPECT_EQ(t.Texto("VencCartao1"), QStringLiteral("07"));
             t.Campo("VencCartao2", QStringLiteral("32"));
         },
         "O vencimento tem que ser menor que 31 e maior que zero."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both flags are reset before the case's own update, so cases do not inherit each other's
        // settings.
        Executa(QStringLiteral("update PARACAD set BLOQIEINVCLI = 'N', OBRIGALIMITECREDITO = 'N'"));
        Executa(QString::fromLatin1(c.paracad));
        Abre();
        t.Tecla(Qt::Key_F2);
        TGravadorMensagens mensagens;
        c.digita(t);
        EXPECT_EQ(mensagens.Textos(), *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        t.f->Opcao = TOpcao::Nenhuma;
        delete t.f;
        t.f = nullptr;
    }
    // None of the cases saves a customer, including the one that presses Ok without a credit
    // limit; only the walk-in row stays.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTE where CODCLIENTE <> '00000000'")), 0);
}

TEST_F(CadClie, FalhaNoComplementoNaoDeixaNadaGravado)
{
    // The counter is set to 4 so the test can see it is not advanced by the failed save.
    Executa(QStringLiteral("insert into NCLIENTE (CODEMPRESA, NUMEROCLIENTES) values ('00', 4)"));
    TGravadorMensagens mensagens;
    Abre();
    t.Tecla(Qt::Key_F2);
    DigitaPessoaFisica(QStringLiteral("52998224725"));
    // Without the NF-e the group is closed to the user and not checked; the
    // street reaches the save longer than COMPCLIE takes.
    t.f->EnderecoNfe->setText(QString(41, QLatin1Char('X')));
    mensagens.registros.clear();
    t.Clica("BtOk");
    // Exactly one message: the save error, with no success message after it.
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_TRUE(mensagens.registros.at(0).texto.startsWith(QStringLiteral("Ocorreu um erro durante a inclusão do cliente:\n")));
    // The failed inclusion leaves no customer row, no COMPCLIE row and the counter at 4, so the
    // save's writes are undone together.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTE where CODCLIENTE <> '00000000'")), 0);
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from COMPCLIE")), 0);
    EXPECT_EQ(Conta(QStringLiteral("select NUMEROCLIENTES from NCLIENTE where CODEMPRESA = '00'")), 4);
    // The typed data stay on screen in inclusion mode, so the user can fix and retry.
    EXPECT_EQ(t.Texto("Nome"), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(t.f->Painel0->text(), QStringLiteral("Inclusão"));

    // The same failure in an alteration leaves the stored row as it was.
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, CODCIDADE, ENDERECO, PESSOA_FJ, DT_CADASTRO, "
                           "CGCCPF) values ('00000077', 'MARIA', 'MG', '00123', 'RUA C', 'F', '2023-05-02', '11144477735')"));
    // PVoltaStatus after clearing the operation brings the form back to idle before F3.
    t.f->Opcao = TOpcao::Nenhuma;
    t.f->PVoltaStatus();
    t.Tecla(Qt::Key_F3);
    t.Campo("CodCliente", QStringLiteral("77"));
    t.Campo("Nome", QStringLiteral("MARIA ALTERADA"));
    t.f->EnderecoNfe->setText(QString(41, QLatin1Char('X')));
    mensagens.registros.clear();
    t.Clica("BtOk");
    ASSERT_EQ(mensagens.registros.size(), 1) << mensagens.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens.registros.at(0).texto.startsWith(QStringLiteral("Ocorreu um erro durante a alteração do cliente:\n")));
    // The stored name stays "MARIA" while the screen keeps the edit.
    EXPECT_EQ(Valor(QStringLiteral("select NOME from CLIENTE where CODCLIENTE = '00000077'")).toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(t.Texto("Nome"), QStringLiteral("MARIA ALTERADA"));
}

TEST_F(CadClie, ExclusaoOuDesativacao)
{
    Executa(QStringLiteral("delete from FILIAIS where CODEMPRESA = '07'"));
    // Customer 42 will have an order and customer 43 only dependent rows, so one is deactivated
    // and the other deleted.
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO, ESTADO) values ('00000042', 'MARIA', 'S', 'MG')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO, ESTADO) values ('00000043', 'ANA', 'S', 'MG')"));
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values ('07', 'PV', "
                           "'00000001', '00000042')"));
    Executa(QStringLiteral("insert into CLIENTECONTATOS (CODCLIENTE, CONTATO) values ('00000043', 'JOSE')"));
    Executa(QStringLiteral("insert into COMPCLIE (CODCLIENTE) values ('00000043')"));
    Executa(QStringLiteral("insert into COMPCLIENTE (CODEMPRESA, CODCLIENTE, CONTAREDU) values ('01', '00000043', 7)"));
    TGravadorMensagens mensagens;
    // Two yes answers: the first accepts the deactivation, the second confirms the deletion of 43.
    mensagens.respostas = {true, true};
    Abre();
    t.Tecla(Qt::Key_F4);
    // The deletion runs when the code is entered; "42" is padded to 00000042.
    t.Campo("CodCliente", QStringLiteral("42"));
    ASSERT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Cliente possui movimentos, não podendo assim ser excluído!\r"
                                                             "Deseja colocá-lo em situação 'desativado'?")});
    // The customer is kept with ATIVO "N", and a log row "Desativou" records it.
    EXPECT_EQ(Valor(QStringLiteral("select ATIVO || NOME from CLIENTE where CODCLIENTE = '00000042'")).toString(),
              QStringLiteral("NMARIA"));
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from MOVLOG where CHAVE = '00000042' and ACAO = 'Desativou'")), 1);
    // A new deletion's key entry follows.
    EXPECT_EQ(t.f->Painel0->text(), QStringLiteral("Exclusão"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodCliente"));

    mensagens.registros.clear();
    // The same key entry handles the next deletion without pressing F4 again.
    t.Campo("CodCliente", QStringLiteral("43"));
    ASSERT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Confirma exclusão deste cliente?")});
    // The accounts per branch go with the customer.
    for (const char* tabela : {"CLIENTE", "CLIENTECONTATOS", "COMPCLIE", "COMPCLIENTE"})
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from %1 where CODCLIENTE = '00000043'").arg(QLatin1String(tabela))), 0)
            << tabela;
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodCliente"));
}

TEST_F(CadClie, PesquisaEscolheENavega)
{
    // The doubled quote stores the name D'AVILA; the search below types the single quote.
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO) values ('00000010', 'D''AVILA LTDA', 'MG')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO) values ('00000011', 'JOSE', 'MG')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO) values ('00000012', 'JOSE', 'MG')"));
    // F0000001 is a homonym of the JOSE customers but with a code beginning with "F".
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO) values ('F0000001', 'JOSE', 'MG')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO) values ('00000013', 'MARIA', 'MG')"));
    TGravadorMensagens mensagens;
    Abre();
    t.Tecla(Qt::Key_F8);
    ASSERT_TRUE(t.f->GridCliente->isVisible());
    struct Caso {
        int tipo;
        const char* texto;
        int linhas;
    };
    // Filter index 1 finds "AVILA" inside the name and index 0 finds "D'AVILA" from its start. An
    // empty text lists all six rows: the five inserted customers and the walk-in one.
    for (const Caso& c : {Caso{1, "AVILA", 1}, Caso{0, "D'AVILA", 1}, Caso{0, "", 6}}) {
        SCOPED_TRACE(c.texto);
        t.f->cbTipoFiltro->setCurrentIndex(c.tipo);
        t.f->EdtPesquisa->setFocus();
        t.f->EdtPesquisa->clear();
        QTest::keyClicks(t.f->EdtPesquisa, QString::fromUtf8(c.texto));
        QTest::keyClick(t.f->EdtPesquisa, Qt::Key_Return);
        ASSERT_TRUE(t.f->GridCliente->model());
        EXPECT_EQ(t.f->GridCliente->model()->rowCount(), c.linhas);
    }
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // The whole list is by name; the user takes the row of 00000011.
    t.f->GridCliente->setFocus();
    // The row is found by its cell text, since the list order is by name and not by insertion.
    for (int i = 0; i < t.f->GridCliente->model()->rowCount(); ++i)
        for (int c = 0; c < t.f->GridCliente->model()->columnCount(); ++c)
            if (t.f->GridCliente->model()->index(i, c).data().toString() == QLatin1String("00000011"))
                t.f->GridCliente->selectRow(i);
    // Enter on the grid picks the row, closes the search and shows the customer with navigation
    // enabled.
    QTest::keyClick(t.f->GridCliente, Qt::Key_Return);
    ASSERT_FALSE(t.f->GridCliente->isVisible());
    EXPECT_EQ(t.Texto("CodCliente"), QStringLiteral("00000011"));
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Alt,Exc,Cancelar,Anterior,Proximo,Sair"));
    // By name, homonyms are each reached; codes beginning with "F" never.
    t.Clica("BtProximo");
    EXPECT_EQ(t.Texto("CodCliente"), QStringLiteral("00000012"));
    t.Clica("BtProximo");
    EXPECT_EQ(t.Texto("CodCliente"), QStringLiteral("00000013"));
    t.Clica("BtAnterior");
    t.Clica("BtAnterior");
    EXPECT_EQ(t.Texto("CodCliente"), QStringLiteral("00000011"));
    EXPECT_EQ(mensagens.Textos(), QStringList());

    // Consultation goes by code: before the first code there is none.
    t.Clica("BtCancelar");
    // F5 starts a consultation; "0" pads to 00000000, the lowest code, so there is no previous
    // customer.
    t.Tecla(Qt::Key_F5);
    t.Campo("CodCliente", QStringLiteral("0"));
    EXPECT_EQ(t.Texto("Nome"), QStringLiteral("CLIENTE AVULSO"));
    t.Clica("BtAnterior");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Cliente anterior não encontrado.")});
    EXPECT_EQ(t.Texto("CodCliente"), QStringLiteral("00000000"));
}

TEST_F(CadClie, ChavesAlternativasComF7)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, FONE, ESTADO) values "
                           "('00000021', 'POSTO A', 'PA', '3133334444', 'MG')"));
    TGravadorMensagens mensagens;
    Abre();
    t.Tecla(Qt::Key_F5);
    // The hint names the key the next F7 will switch to, not the current one.
    EXPECT_EQ(t.f->Painel1->text(), QStringLiteral("Para procurar pelo CNPJ/CPF tecle F7"));
    // F7 cycles through code, CNPJ/CPF, trade name and telephone, then back to code, moving the
    // focus to each key field in turn.
    t.Tecla(Qt::Key_F7);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CGCCPF"));
    EXPECT_EQ(t.f->Painel1->text(), QStringLiteral("Para procurar pelo nome fantasia tecle F7"));
    t.Tecla(Qt::Key_F7);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("NomeFantasia"));
    EXPECT_EQ(t.f->Painel1->text(), QStringLiteral("Para procurar pelo telefone tecle F7"));
    // An unknown trade name gives the message; the registered one loads the customer.
    t.Campo("NomeFantasia", QStringLiteral("XX"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Cliente não cadastrado com este nome fantasia.")});
    t.Campo("NomeFantasia", QStringLiteral("PA"));
    EXPECT_EQ(t.Texto("CodCliente"), QStringLiteral("00000021"));
    EXPECT_EQ(t.Habilitados(), QStringLiteral("Alt,Exc,Cancelar,Anterior,Proximo,Sair"));

    t.Clica("BtCancelar");
    t.Tecla(Qt::Key_F5);
    t.Tecla(Qt::Key_F7);
    t.Tecla(Qt::Key_F7);
    t.Tecla(Qt::Key_F7);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Fone"));
    EXPECT_EQ(t.f->Painel1->text(), QStringLiteral("Para procurar pelo código tecle F7"));
    t.Campo("Fone", QStringLiteral("3133334444"));
    EXPECT_EQ(t.Texto("Nome"), QStringLiteral("POSTO A"));
    t.Clica("BtCancelar");
    t.Tecla(Qt::Key_F5);
    // Four presses go once round the cycle.
    for (int i = 0; i < 4; ++i)
        t.Tecla(Qt::Key_F7);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodCliente"));
    EXPECT_EQ(t.f->Painel1->text(), QStringLiteral("Para procurar pelo CNPJ/CPF tecle F7"));
}

// The status bar tells, while a field has the focus, how to reach what it asks.
TEST_F(CadClie, DicasDosCamposNaBarraDeStatus)
{
    Abre();
    // The hints follow the focus of the window the user works in.
    t.f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.f));
    // Tooltips are fixed and checked while idle.
    EXPECT_EQ(t.Bt("btGruProd")->toolTip(), QStringLiteral("Cadastrar grupos de produto relacionados a este cliente"));
    EXPECT_EQ(t.Bt("BtImprimir")->toolTip(), QStringLiteral("Imprime Dados do Cliente Selecionado"));
    t.Tecla(Qt::Key_F2);
    // The CEP hint belongs to the start of an inclusion and comes back after the street field.
    const QString dicaCep = QStringLiteral("*** Para procurar o endereço pelo CEP - Tecle F9 ***");
    EXPECT_EQ(t.f->Painel1->text(), dicaCep);
    t.f->Endereco->setFocus();
    EXPECT_EQ(t.f->Painel1->text(), QStringLiteral("*** Para procurar o endereço - Tecle F11 ***"));
    t.f->Nome->setFocus();
    EXPECT_EQ(t.f->Painel1->text(), dicaCep);
    // The city is chosen from the state's list: the state comes first.
    TGravadorMensagens mensagens;
    // With no state, the city field sends the focus back to the state.
    t.f->CodCidade->setFocus();
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Estado"));
    QTest::keyClicks(t.f->Estado, QStringLiteral("ZZ"));
    t.f->CodCidade->setFocus();
    // The first message comes from the move with an empty state and the second from the move with
    // "ZZ". The recorder was created before both.
    EXPECT_EQ(mensagens.Textos(),
              (QStringList{QStringLiteral("O estado não pode ficar em branco."), QStringLiteral("O estado não está cadastrado.")}));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Estado"));
    EXPECT_EQ(t.Texto("Estado"), QString());
    t.Campo("Estado", QStringLiteral("MG"));
    mensagens.registros.clear();
    struct Caso {
        const char* campo;
        const char* dica;
    };
    // Each lookup field shows in the status bar how to add a new entry of its kind.
    const Caso casos[] = {
        {"CodCidade", "Clique no botão ao lado ou tecle F2 para incluir uma cidade."},
        {"CodClasCli", "Clique no botão ao lado ou tecle F2 para incluir uma classificação."},
        {"CodSegmento", "Clique no botão ao lado ou tecle F2 para incluir um segmento."},
        {"CodVendend1", "Clique no botão ao lado ou tecle F2 para incluir um vendedor."},
        {"CodTranspt", "Clique no botão ao lado ou tecle F2 para incluir uma transportadora."},
        {"CodPrazo", "Clique no botão ao lado ou tecle F2 para incluir um prazo."},
        {"CtCtBred", "Clique no botão ao lado ou tecle F2 para incluir uma conta contábil."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        // The base lookup is used because only the widget is needed here, not the typing of
        // Tela::Campo.
        QLineEdit* e = t.TTelaTeste::Campo(c.campo);
        ClicaPaginaDoControle(e);
        e->setFocus();
        EXPECT_EQ(t.f->Painel1->text(), QString::fromUtf8(c.dica));
    }
    // With state MG set, moving through these fields raises no message.
    EXPECT_EQ(mensagens.Textos(), QStringList());
}

TEST_F(CadClie, CepPreencheOEnderecoEEscapePergunta)
{
    // The CEP row is matched to city 00123 by name and state, BETIM/MG.
    Executa(QStringLiteral("insert into CEP (TIPOLOC, RUA, BAIRRO1, CIDADE, UF, CEP) "
                           "values ('AV', 'AMAZONAS', 'CENTRO', 'BETIM', 'MG', '32600000')"));
    TGravadorMensagens mensagens;
    Abre();
    t.Tecla(Qt::Key_F2);
    t.Tecla(Qt::Key_F9);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Cep"));
    t.Campo("Cep", QStringLiteral("32600000"));
    // The street is built from the place kind and the name, as "AV." followed by the street.
    EXPECT_EQ(t.Texto("Endereco"), QStringLiteral("AV. AMAZONAS"));
    EXPECT_EQ(t.Texto("Bairro"), QStringLiteral("CENTRO"));
    EXPECT_EQ(t.Texto("Estado"), QStringLiteral("MG"));
    EXPECT_EQ(t.Texto("CodCidade"), QStringLiteral("00123"));
    // A street typed by hand is not overwritten on leaving the code again.
    t.Campo("Endereco", QStringLiteral("RUA MINHA"));
    t.Campo("Cep", QStringLiteral("32600000"));
    EXPECT_EQ(t.Texto("Endereco"), QStringLiteral("RUA MINHA"));
    EXPECT_EQ(mensagens.Textos(), QStringList());

    // Escape asks first; "Não" keeps everything.
    mensagens.respostas = {false};
    t.Tecla(Qt::Key_Escape);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja realmente abortar esta operação?")});
    EXPECT_EQ(t.Texto("Endereco"), QStringLiteral("RUA MINHA"));
    mensagens.respostas = {true};
    // After a yes the form clears, Painel0 becomes empty as when idle, and nothing is saved.
    t.Tecla(Qt::Key_Escape);
    EXPECT_EQ(t.Texto("Endereco"), QString());
    EXPECT_EQ(t.f->Painel0->text(), QString());
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTE where CODCLIENTE <> '00000000'")), 0);
}

TEST_F(CadClie, BotoesPorNivelDeAcesso)
{
    struct Caso {
        const char* nivel;
        const char* habilitados;
    };
    // Level 2 loses deletion; level 1 keeps only consultation, search and exit.
    for (const Caso& c : {Caso{"3", "Inc,Alt,Exc,Cons,Lista,Pesq,Sair"}, Caso{"2", "Inc,Alt,Cons,Lista,Pesq,Sair"},
                          Caso{"1", "Cons,Pesq,Sair"}}) {
        SCOPED_TRACE(c.nivel);
        NivelDeAcesso(QString::fromLatin1(c.nivel));
        Abre();
        EXPECT_EQ(t.Habilitados(), QString::fromLatin1(c.habilitados));
        delete t.f;
        t.f = nullptr;
    }
}

// ---- Contacts and payment lists ---------------------------------------------

#include <QListWidget>
#include <QGroupBox>
#include <QTableWidget>

namespace {
// The user clicks a cell of the contacts grid and types into it.
void DigitaCelula(QTableWidget* g, int linha, int coluna, const QString& texto)
{
    // The grid gets the focus and the current cell before typing, so the first key reaches that
    // cell.
    g->setFocus();
    g->setCurrentCell(linha, coluna);
    // The first key opens the cell's editor, which takes the others.
    QTest::keyClicks(g, texto.left(1));
    // The editor opened by the first key now has the focus; if none opened, the keys go to the
    // grid itself.
    QWidget* editor = g->window()->focusWidget();
    QTest::keyClicks(editor ? editor : g, texto.mid(1));
    // Return commits the cell.
    QTest::keyClick(editor ? editor : g, Qt::Key_Return);
}
} // namespace

TEST_F(CadClie, ContatosGravadosComOCliente)
{
    // The same contacts are saved once without and once with NF-e; only the with-NF-e pass has the
    // e-mail column.
    for (const bool nfe : {false, true}) {
        SCOPED_TRACE(nfe ? "com NF-e" : "sem NF-e");
        // Earlier passes are removed so the new customer is again 00000001.
        Executa(QStringLiteral("delete from CLIENTECONTATOS"));
        Executa(QStringLiteral("delete from CLIENTE where CODCLIENTE <> '00000000'"));
        Executa(QStringLiteral("delete from PARANFE"));
        Executa(QStringLiteral("delete from NCLIENTE"));
        if (nfe)
            Executa(QStringLiteral("insert into PARANFE (CODEMPRESA, TIPOAMBIENTE) values ('01', '2')"));
        TGravadorMensagens mensagens;
        Abre();
        t.Tecla(Qt::Key_F2);
        DigitaPessoaFisica(QStringLiteral("52998224725"));
        auto* g = t.f->GridContatos;
        for (const char* nome : {"ANA", "BRUNO", "CARLA"}) {
            // The grid keeps one empty row at the end; each name is typed there, so three names
            // leave four rows.
            const int l = g->rowCount() - 1;
            DigitaCelula(g, l, 0, QString::fromLatin1(nome));
            DigitaCelula(g, l, 1, QStringLiteral("3133"));
            // Column 4 takes the fax; columns 2 and 3 are left empty.
            DigitaCelula(g, l, 4, QStringLiteral("FAX"));
        }
        EXPECT_EQ(g->rowCount(), 4);
        if (nfe) {
            ASSERT_EQ(g->columnCount(), 6);
            // The signal is emitted directly; a double-click on column 5 marks BRUNO's row for
            // NF-e e-mail.
            g->cellDoubleClicked(1, 5);
        }
        mensagens.registros.clear();
        t.Clica("BtOk");
        // Exactly one message, the new customer's code.
        ASSERT_EQ(mensagens.Textos().size(), 1) << mensagens.Textos().join(QLatin1Char('|')).toStdString();
        // With NF-e the unmarked rows are stored "N" and BRUNO "S"; without it the column stays
        // null.
        EXPECT_EQ(Valor(QStringLiteral("select list(CONTATO || ':' || TELEFONE || ':' || FAX || ':' || coalesce(ENVIAREMAILNFE, "
                                       "'nulo'), ',') from (select * from CLIENTECONTATOS where CODCLIENTE = '00000001' "
                                       "order by CONTATO)"))
                      .toString(),
                  nfe ? QStringLiteral("ANA:3133:FAX:N,BRUNO:3133:FAX:S,CARLA:3133:FAX:N")
                      : QStringLiteral("ANA:3133:FAX:nulo,BRUNO:3133:FAX:nulo,CARLA:3133:FAX:nulo"));
        t.f->Opcao = TOpcao::Nenhuma;
        delete t.f;
        t.f = nullptr;
    }
    // Alteration: the first of three deleted, the others kept in order.
    TGravadorMensagens mensagens;
    // Yes to the deletion question for the contact row.
    mensagens.respostas = {true};
    Abre();
    t.Tecla(Qt::Key_F3);
    t.Campo("CodCliente", QStringLiteral("1"));
    ASSERT_EQ(t.f->GridContatos->rowCount(), 4);
    t.f->GridContatos->setFocus();
    t.f->GridContatos->setCurrentCell(0, 2);
    // Delete on any cell of the row removes the whole row, so BRUNO moves up to row 0.
    QTest::keyClick(t.f->GridContatos, Qt::Key_Delete);
    EXPECT_EQ(t.f->GridContatos->item(0, 0)->text(), QStringLiteral("BRUNO"));
    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select list(CONTATO, ',') from (select * from CLIENTECONTATOS where CODCLIENTE = "
                                   "'00000001' order by CONTATO)"))
                  .toString(),
              QStringLiteral("BRUNO,CARLA"));
}

TEST_F(CadClie, PrazosEFormasLiberados)
{
    // Eleven terms of the test's own, not the new database's at-sight one.
    RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CONDPAG")});
    for (int i = 1; i <= 11; ++i)
        Executa(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO) values (:P1, :P2)"),
                {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("PRAZO %1").arg(i, 2, 10, QLatin1Char('0'))});
    TGravadorMensagens mensagens;
    Abre();
    t.Tecla(Qt::Key_F2);
    DigitaPessoaFisica(QStringLiteral("52998224725"));
    t.f->PageCliente->setCurrentWidget(t.f->Complet);
    t.Clica("BtIncPrazoForma");
    QListWidget* prazos = t.f->CheckListPr;
    ASSERT_EQ(prazos->count(), 11);
    mensagens.registros.clear();
    // The eleventh check goes over the limit of 10 terms; it raises one message and is undone.
    for (int i = 0; i < 11; ++i)
        prazos->item(i)->setCheckState(Qt::Checked);
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("O número máximo de seleções foi excedido. Selecione até 10 prazos e até 13 formas.")});
    int marcados = 0;
    for (int i = 0; i < 11; ++i)
        marcados += prazos->item(i)->checkState() == Qt::Checked;
    EXPECT_EQ(marcados, 10);
    t.Clica("BtLimparPrazo");
    prazos->item(0)->setCheckState(Qt::Checked);
    prazos->item(3)->setCheckState(Qt::Checked);
    t.Clica("BtConfirmarPrazo");
    // The confirmed codes are stored in list order, each followed by "/".
    EXPECT_EQ(t.f->PrazosLiberados, QStringLiteral("001/004/"));
    // Cancelar keeps what was confirmed.
    t.Clica("BtIncPrazoForma");
    prazos->item(5)->setCheckState(Qt::Checked);
    // A second selection closed with Cancelar leaves the confirmed value as it was.
    t.f->findChild<QPushButton*>(QStringLiteral("BtCancelarPrazo"))->click();
    EXPECT_EQ(t.f->PrazosLiberados, QStringLiteral("001/004/"));
    mensagens.registros.clear();
    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select PRAZOPGTOLIBERADO from CLIENTE where CODCLIENTE = '00000001'")).toString(),
              QStringLiteral("001/004/"));
}

// ---- Accounts per branch ------------------------------------------------------

TEST_F(CadClie, ContasPorFilial)
{
    Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'MATRIZ') matching (CODEMPRESA)"));
    Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'FILIAL 3') matching (CODEMPRESA)"));
    // Only branches 01 and 03 exist, so the grid has exactly two rows.
    Executa(QStringLiteral("delete from FILIAIS where CODEMPRESA not in ('01', '03')"));
    Executa(QStringLiteral("update or insert into CONTACT (CONTAREDU, DESCRICAO, CONTAANAL) values (7, 'CLIENTES A', '1.1') matching (CONTAREDU)"));
    Executa(QStringLiteral("update or insert into CONTACT (CONTAREDU, DESCRICAO, CONTAANAL) values (8, 'CLIENTES B', '1.2') matching (CONTAREDU)"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, CODCIDADE, ENDERECO, PESSOA_FJ, DT_CADASTRO, CGCCPF) values "
                           "('00000077', 'MARIA', 'MG', '00123', 'RUA C', 'F', '2023-05-02', '11144477735')"));
    Executa(QStringLiteral("insert into COMPCLIENTE (CODEMPRESA, CODCLIENTE, CONTAREDU) values ('01', '00000077', 7)"));
    // Account 99 is not in CONTACT, so its description cannot be found.
    Executa(QStringLiteral("insert into COMPCLIENTE (CODEMPRESA, CODCLIENTE, CONTAREDU) values ('03', '00000077', 99)"));
    auto contas = [this] {
        return Valor(QStringLiteral("select list(CODEMPRESA || ':' || CONTAREDU, ',') from (select * from COMPCLIENTE where "
                                    "CODCLIENTE = '00000077' order by CODEMPRESA)"))
            .toString();
    };
    TGravadorMensagens mensagens;
    Abre();
    t.Tecla(Qt::Key_F3);
    t.Campo("CodCliente", QStringLiteral("77"));
    // The field shows branch 01's account from COMPCLIENTE.
    EXPECT_EQ(t.Texto("CtCtBred"), QStringLiteral("7"));
    ASSERT_EQ(t.f->GridContas->rowCount(), 2);
    EXPECT_EQ(t.f->GridContas->item(1, 1)->text(), QStringLiteral("99"));
    // The missing description shows as 25 question marks.
    EXPECT_EQ(t.f->GridContas->item(1, 2)->text(), QString(25, QLatin1Char('?')));
    // Saved without opening the list: both rows stay.
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(contas(), QStringLiteral("01:7,03:99"));

    // "Limpar Lista", then only the field's account: one row, this branch.
    t.Campo("CodCliente", QStringLiteral("77"));
    t.Tecla(Qt::Key_F12);
    ASSERT_TRUE(t.f->gbContas->isVisible());
    // After the list is cleared, the field alone fills it on save: one row, for branch 01, with
    // account 8.
    t.Clica("BtLimparContas");
    t.Clica("BtFecharContas");
    t.Campo("CtCtBred", QStringLiteral("8"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(contas(), QStringLiteral("01:8"));

    // An inclusion after looking at that customer takes none of its accounts.
    t.Tecla(Qt::Key_Escape);
    // Escape asks no question with nothing typed; clearing the operation and PVoltaStatus bring
    // the form back to idle.
    t.f->Opcao = TOpcao::Nenhuma;
    t.f->PVoltaStatus();
    t.Tecla(Qt::Key_F2);
    DigitaPessoaFisica(QStringLiteral("52998224725"));
    t.Clica("BtOk");
    // The accounts of the customer shown before are not carried into the new one.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from COMPCLIENTE where CODCLIENTE = '00000001'")), 0);
}

// A double-click on the accounts grid opens the pick list while editing; in
// consultation it does nothing.
TEST_F(CadClie, ContasDuploCliqueAbreALista)
{
    Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('01', 'MATRIZ') matching (CODEMPRESA)"));
    Executa(QStringLiteral("update or insert into CONTACT (CONTAREDU, DESCRICAO, CONTAANAL) values (7, 'CLIENTES A', '1.1') matching (CONTAREDU)"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, CODCIDADE, ENDERECO, PESSOA_FJ, DT_CADASTRO, CGCCPF) values "
                           "('00000077', 'MARIA', 'MG', '00123', 'RUA C', 'F', '2023-05-02', '11144477735')"));
    TGravadorMensagens mensagens;
    for (const bool altera : {false, true}) {
        SCOPED_TRACE(altera ? "alteração" : "consulta");
        Abre();
        t.Tecla(altera ? Qt::Key_F3 : Qt::Key_F5);
        t.Campo("CodCliente", QStringLiteral("77"));
        t.Tecla(Qt::Key_F12);
        ASSERT_TRUE(t.f->gbContas->isVisible());
        QTableWidget* g = t.f->GridContas;
        // The click lands on the centre of the account cell of the first row.
        const QRect r = g->visualItemRect(g->item(0, 1));
        // A single click first makes the cell current, then the double-click acts on it.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(t.f->ListaContas->isVisible(), altera);
        if (altera) {
            // Enter on the pick list writes the account into the row.
            QTest::keyClick(t.f->ListaContas, Qt::Key_Return);
            EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("7"));
            EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("CLIENTES A"));
        }
        t.f->Opcao = TOpcao::Nenhuma;
        delete t.f;
        t.f = nullptr;
    }
}

// Escape in the contacts grid: a row with a name returns to idle without a
// question; an empty row leaves the operation as it is.
TEST_F(CadClie, ContatosEscapeEPintura)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, CODCIDADE, ENDERECO, PESSOA_FJ, DT_CADASTRO, CGCCPF) values "
                           "('00000077', 'MARIA', 'MG', '00123', 'RUA C', 'F', '2023-05-02', '11144477735')"));
    Executa(QStringLiteral("insert into CLIENTECONTATOS (CODCLIENTE, CONTATO, TELEFONE) values ('00000077', 'ANA', '1')"));
    Executa(QStringLiteral("insert into CLIENTECONTATOS (CODCLIENTE, CONTATO, TELEFONE) values ('00000077', 'BIA', '2')"));
    TGravadorMensagens mensagens;
    Abre();
    t.Tecla(Qt::Key_F3);
    t.Campo("CodCliente", QStringLiteral("77"));
    QTableWidget* g = t.f->GridContatos;
    t.f->PageCliente->setCurrentWidget(t.f->Contatos);
    // The two stored contacts plus the empty last row.
    ASSERT_EQ(g->rowCount(), 3);
    // The odd rows are painted in the tip colours.
    const QImage imagem = g->viewport()->grab().toImage();
    const QRect r1 = g->visualItemRect(g->item(1, 0));
    EXPECT_EQ(imagem.pixelColor(r1.right() - 2, r1.bottom() - 1), g->palette().color(QPalette::ToolTipBase));
    g->setFocus();
    // Escape on the empty last row leaves the alteration running.
    g->setCurrentCell(2, 0);
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_EQ(t.f->Opcao, TOpcao::Alteracao);
    // Escape on a row with a name ends the alteration without a question and without saving, so
    // both contacts stay.
    g->setCurrentCell(1, 1);
    mensagens.registros.clear();
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_EQ(t.f->Opcao, TOpcao::Nenhuma);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTECONTATOS where CODCLIENTE = '00000077'")), 2);
}

// "Configurar Pesquisa" from the search grid: refused to ordinary users; the
// master user's choice of columns is stored and used by the next search.
TEST_F(CadClie, ConfigurarPesquisa)
{
    Executa(QStringLiteral("delete from CONFPESQUISA"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO) values ('00000010', 'ANA', 'MG')"));
    TGravadorMensagens mensagens;
    Abre();
    t.Tecla(Qt::Key_F8);
    ASSERT_TRUE(t.f->GridCliente->isVisible());
    QAction* configura = t.f->findChild<QAction*>(QStringLiteral("PesquisaClick"));
    ASSERT_TRUE(configura);
    // The same action is offered from the grid and from the search button.
    EXPECT_TRUE(t.f->GridCliente->actions().contains(configura));
    EXPECT_TRUE(t.Bt("BtPesq")->actions().contains(configura));
    const QString usuario = LoginContext().Usuario;
    // The user is switched for the check and restored after the second trigger.
    LoginContext().Usuario = QStringLiteral("JOAO");
    configura->trigger();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Você não tem acesso a configuração dos campos de pesquisa.")});
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CONFPESQUISA")), 0);

    LoginContext().Usuario = QStringLiteral("MESTRE");
    mensagens.registros.clear();
    // The dialog hook ticks only CODCLIENTE and NOME and confirms, as the master user would.
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        d->show();
        auto* lista = d->findChild<QListWidget*>(QStringLiteral("LbCampos"));
        ASSERT_TRUE(lista);
        for (int i = 0; i < lista->count(); ++i) {
            const QString c = lista->item(i)->text();
            lista->item(i)->setCheckState(c == QLatin1String("CODCLIENTE") || c == QLatin1String("NOME") ? Qt::Checked
                                                                                                          : Qt::Unchecked);
        }
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    configura->trigger();
    LoginContext().Usuario = usuario;
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // One configuration row is stored for CLIENTE.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CONFPESQUISA where TABELA = 'CLIENTE'")), 1);
    t.f->EdtPesquisa->setFocus();
    QTest::keyClicks(t.f->EdtPesquisa, QStringLiteral("ANA"));
    QTest::keyClick(t.f->EdtPesquisa, Qt::Key_Return);
    ASSERT_TRUE(t.f->GridCliente->model());
    EXPECT_EQ(t.f->GridCliente->model()->rowCount(), 1);
    int visiveis = 0;
    for (int c = 0; c < t.f->GridCliente->model()->columnCount(); ++c)
        visiveis += !t.f->GridCliente->isColumnHidden(c);
    // The next search shows only the two chosen columns; the others are hidden, not removed.
    EXPECT_EQ(visiveis, 2);
}

// The telephones follow the installation's mask (stored with or without its
// literals as the mask says); the postal code is typed in its own mask and
// stored as digits.
TEST_F(CadClie, MascarasDeTelefoneECep)
{
    struct Caso {
        const char* mascara;
        const char* mostrado;
        const char* gravado;
    };
    // The middle part of the mask is 0 to store digits only and 1 to store the literals too; an
    // empty mask shows the digits as typed.
    const Caso casos[] = {
        {"!(99)9999-9999;0;_", "(31)3333-4444", "3133334444"},
        {"!(99)9999-9999;1;_", "(31)3333-4444", "(31)3333-4444"},
        {"", "3133334444", "3133334444"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mascara);
        Executa(QStringLiteral("delete from CLIENTE where CODCLIENTE <> '00000000'"));
        Executa(QStringLiteral("delete from NCLIENTE"));
        // The mask is set before the form opens, which is when it is read.
        Executa(QStringLiteral("update PARACAD set MASCARATELEFONE = :P1"), {QString::fromLatin1(c.mascara)});
        TGravadorMensagens mensagens;
        Abre();
        t.Tecla(Qt::Key_F2);
        DigitaPessoaFisica(QStringLiteral("52998224725"));
        t.Campo("Fone", QStringLiteral("3133334444"));
        t.Campo("Fax", QStringLiteral("3133334444"));
        EXPECT_EQ(t.f->Fone->displayText(), QString::fromLatin1(c.mostrado));
        t.Campo("Cep", QStringLiteral("32600000"));
        // The postal code always shows masked and is always stored as eight digits.
        EXPECT_EQ(t.f->Cep->displayText(), QStringLiteral("32600-000"));
        mensagens.registros.clear();
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos().size(), 1) << mensagens.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select FONE || '|' || FAX || '|' || CEP from CLIENTE where CODCLIENTE = '00000001'"))
                      .toString(),
                  QString::fromLatin1(c.gravado) + QLatin1Char('|') + QString::fromLatin1(c.gravado) + QStringLiteral("|32600000"));
        // Shown again in consultation as typed.
        t.f->Opcao = TOpcao::Nenhuma;
        // Consultation reloads the stored values and must show them as typed, whichever way they
        // were stored.
        t.f->PVoltaStatus();
        t.Tecla(Qt::Key_F5);
        t.Campo("CodCliente", QStringLiteral("1"));
        EXPECT_EQ(t.f->Fone->displayText(), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(t.f->Cep->displayText(), QStringLiteral("32600-000"));
        t.f->Opcao = TOpcao::Nenhuma;
        delete t.f;
        t.f = nullptr;
    }
}

// "&Ficha Cadastral " from a customer without a sheet: the question, a new
// sheet with the customer's code, name and CPF, its checks and its saving;
// then a sheet for a CPF no customer has creates the customer; pressed
// again, the customer's sheet opens without the question.
// The print-destination dialog of a report not configured on this station
// tells so; the sheet's tests look at the other messages.
static QStringList SemConfiguracao(QStringList textos)
{
    // QList::removeIf drops every message about the report not being configured, keeping the rest
    // in order.
    textos.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("Relatório não configurado.")); });
    return textos;
}

TEST_F(CadClie, FichaCadastralPeloCadastro)
{
    Executa(QStringLiteral("delete from FICHACADASTRAL"));
    // The sheet button appears only with this PARATLM flag.
    Executa(QStringLiteral("update PARATLM set EXIBEFICHACADASTRALCLIENTE = 'S'"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, CODCIDADE, ENDERECO, PESSOA_FJ, DT_CADASTRO, CGCCPF) "
                           "values ('00000042', 'JOAO', 'MG', '00123', 'RUA C', 'F', '2023-05-02', '52998224725')"));
    // The form registry lets the customer form open the sheet form; it is unset at the end of the
    // test.
    FormRegistry registro;
    registerCustomersForms(registro);
    DefineRegistroTelas(&registro);
    TGravadorMensagens mensagens;
    // Yes to creating a new sheet from the customer.
    mensagens.respostas = {true};
    Abre();
    t.Tecla(Qt::Key_F5);
    t.Campo("CodCliente", QStringLiteral("42"));
    QPushButton* botao = t.Bt("BtFichaCadastral");
    ASSERT_TRUE(botao->isVisible());
    ASSERT_TRUE(botao->isEnabled());
    mensagens.registros.clear();
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Não existe ficha cadastral para o cliente \"JOAO\".\n"
                                                             "Deseja que o sistema crie uma nova ficha com os dados do cliente?")});
    // FFichaCadastral points at the open sheet form, and the test drives it through a second
    // helper.
    ASSERT_TRUE(FFichaCadastral);
    TTelaTeste<TFFichaCadastral> ficha;
    ficha.f = FFichaCadastral.data();
    EXPECT_EQ(ficha.Campo("CodCliente")->text(), QStringLiteral("00000042"));
    EXPECT_EQ(ficha.Campo("NomeCli")->text(), QStringLiteral("JOAO"));
    EXPECT_EQ(ficha.Campo("CGCCPFCLI")->text(), QStringLiteral("52998224725"));
    // Unlike Tela::Campo, this types without Enter, so the fields are checked only on Ok.
    auto digita = [&](const char* nome, const QString& texto) {
        QLineEdit* e = ficha.Campo(nome);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
    };
    struct Caso {
        const char* campo;
        QString valor;
        const char* mensagem;
    };
    // Thirteen months, month 13 and a birth date after today are each refused on Ok. The field is
    // then emptied, so the next case is the only error.
    const Caso casos[] = {
        {"MESRESCLI", QStringLiteral("13"), "Número de meses inválido."},
        {"DataAdmissao", QStringLiteral("13/2020"), "Data inválida."},
        {"Dt_Nascimento", QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy")),
         "A data não pode ser maior que a data atual."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        digita(c.campo, c.valor);
        mensagens.registros.clear();
        ficha.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from FICHACADASTRAL")), 0);
        digita(c.campo, QString());
    }
    digita("MESRESCLI", QStringLiteral("5"));
    digita("CELULARCLI", QStringLiteral("3188887777"));
    mensagens.registros.clear();
    ficha.Clica("BtOk");
    EXPECT_EQ(SemConfiguracao(mensagens.Textos()), QStringList());
    // The first sheet of the customer gets code 1.
    EXPECT_EQ(Valor(QStringLiteral("select CODCLIENTE || '|' || CODFICHA || '|' || MESRESCLI from FICHACADASTRAL")).toString(),
              QStringLiteral("00000042|1|5"));
    // The customer with that CPF is linked and left as it was.
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(CELULAR, '-') from CLIENTE where CODCLIENTE = '00000042'")).toString(),
              QStringLiteral("-"));

    // A new sheet starts at once: a CPF no customer has creates the customer.
    EXPECT_EQ(ficha.f->Operacao, TOpcao::Inclusao);
    // After a save the sheet form starts a new inclusion by itself.
    digita("NomeCli", QStringLiteral("maria nova"));
    digita("CGCCPFCLI", QStringLiteral("11144477735"));
    digita("ENDERECORESCLI", QStringLiteral("RUA D"));
    digita("CELULARCLI", QStringLiteral("3199998888"));
    ficha.Clica("BtOk");
    EXPECT_EQ(SemConfiguracao(mensagens.Textos()), QStringList());
    // The unknown CPF creates customer 00000001 with the name in upper case, person type "F", the
    // sheet's street as billing and delivery address, and the mobile split into "31" and
    // "99998888". The sheet gets code 2.
    EXPECT_EQ(Valor(QStringLiteral("select C.CODCLIENTE || '|' || F.CODFICHA || '|' || C.NOME || '|' || C.PESSOA_FJ || '|' || "
                                   "C.ENDERECOCOB || '|' || C.ENDERECOENT || '|' || C.PREFIXCELULAR || '|' || C.CELULAR "
                                   "from FICHACADASTRAL F join CLIENTE C on C.CODCLIENTE = F.CODCLIENTE where F.CGCCPFCLI = "
                                   "'11144477735'"))
                  .toString(),
              QStringLiteral("00000001|2|MARIA NOVA|F|RUA D|RUA D|31|99998888"));

    // Pressed again for customer 42: its sheet opens, no question.
    ficha.f->close();
    mensagens.registros.clear();
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(SemConfiguracao(mensagens.Textos()), QStringList());
    ASSERT_TRUE(FFichaCadastral);
    EXPECT_EQ(FFichaCadastral->NomeCli->text(), QStringLiteral("JOAO"));
    // The existing sheet opens without the question: sheet 1, still with the customer's name.
    EXPECT_EQ(FFichaCadastral->CodFicha, 1);
    // The sheet form is freed here; DefineRegistroTelas(nullptr) then leaves no registry for later
    // tests.
    delete FFichaCadastral.data();
    DefineRegistroTelas(nullptr);
}

// A customer with two sheets: the altered sheet is saved and, previewed,
// "FICHA DO CLIENTE" has one page per sheet.
TEST_F(CadClie, FichaCadastralImpressaPorFicha)
{
    Executa(QStringLiteral("delete from FICHACADASTRAL"));
    Executa(QStringLiteral("update PARATLM set EXIBEFICHACADASTRALCLIENTE = 'S'"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, CODCIDADE, ENDERECO, PESSOA_FJ, DT_CADASTRO, CGCCPF) "
                           "values ('00000042', 'JOAO', 'MG', '00123', 'RUA C', 'F', '2023-05-02', '52998224725')"));
    for (int n : {1, 2})
        Executa(QStringLiteral("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI, CODCIDADERESCLI, UFRESCLI) "
                               "values ('00000042', :P1, :P2, '52998224725', '00123', 'MG')"),
                {n, QStringLiteral("JOAO FICHA %1").arg(n)});
    FormRegistry registro;
    registerCustomersForms(registro);
    DefineRegistroTelas(&registro);
    QVector<TPaginaRelCliente> paginas;
    QString resposta;
    // SaidaFicha() is a static hook that receives the print answer and pages. The old one is kept
    // and restored at the end.
    const TFFichaCadastral::TSaidaFicha anterior = TFFichaCadastral::SaidaFicha();
    TFFichaCadastral::SaidaFicha() = [&](const QString& r, const QVector<TPaginaRelCliente>& p) {
        resposta = r;
        paginas = p;
    };
    TGravadorMensagens mensagens;
    // Any print dialog is answered with Visualizar, which the hook receives as "V".
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        if (auto* tela = qobject_cast<TTelaImp*>(d))
            tela->BtVisualizar->click();
    };
    Abre();
    t.Tecla(Qt::Key_F5);
    t.Campo("CodCliente", QStringLiteral("42"));
    QTest::mouseClick(t.Bt("BtFichaCadastral"), Qt::LeftButton);
    ASSERT_TRUE(FFichaCadastral);
    EXPECT_EQ(FFichaCadastral->NomeCli->text(), QStringLiteral("JOAO FICHA 1"));
    EXPECT_EQ(FFichaCadastral->Operacao, TOpcao::Alteracao);
    FFichaCadastral->NomeCli->setText(QStringLiteral("JOAO ALTERADO"));
    QTest::mouseClick(FFichaCadastral->BtOk, Qt::LeftButton);
    EXPECT_EQ(SemConfiguracao(mensagens.Textos()), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select NOMECLI from FICHACADASTRAL where CODFICHA = 1")).toString(), QStringLiteral("JOAO ALTERADO"));
    // Saving the sheet also writes its name into the linked customer.
    EXPECT_EQ(Valor(QStringLiteral("select NOME from CLIENTE where CODCLIENTE = '00000042'")).toString(), QStringLiteral("JOAO ALTERADO"));
    EXPECT_EQ(resposta, QStringLiteral("V"));
    // One page per sheet of the customer; page 1 belongs to sheet 2 and shows its name and city.
    ASSERT_EQ(paginas.size(), 2);
    const QStringList textos = paginas.at(1).Textos();
    EXPECT_TRUE(textos.join(QLatin1Char('|')).contains(QStringLiteral("FICHA DO CLIENTE"))) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral(": JOAO FICHA 2"))) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral(": BETIM / MG"))) << textos.join(QLatin1Char('|')).toStdString();
    // "&Imprimir" with no sheet shown only tells so; with one it previews.
    mensagens.registros.clear();
    paginas.clear();
    // After Cancelar no sheet is shown, so Imprimir only tells so and prints nothing.
    QTest::mouseClick(FFichaCadastral->BtCancelar, Qt::LeftButton);
    QTest::mouseClick(FFichaCadastral->BtImprimir, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("É necessário que uma ficha esteja sendo visualizada!")});
    EXPECT_TRUE(paginas.isEmpty());
    // Reopening the customer's sheets lets Imprimir preview both again.
    FFichaCadastral->PAbreFichaCliente(QString(), QStringLiteral("00000042"));
    QTest::mouseClick(FFichaCadastral->BtImprimir, Qt::LeftButton);
    EXPECT_EQ(paginas.size(), 2);
    TFFichaCadastral::SaidaFicha() = anterior;
    delete FFichaCadastral.data();
    DefineRegistroTelas(nullptr);
}

// A new sheet for a CPF/CNPJ that another customer's sheet holds: refused
// under BloqueiaCpfCgc "0", saved after the warning otherwise.
TEST_F(CadClie, FichaCadastralDocumentoDeOutraFicha)
{
    struct Caso {
        const char* regra;
        int fichas;
    };
    // Rule "0" refuses the second sheet with the same CPF; rule "1" shows the same warning and
    // saves it.
    for (const Caso& c : {Caso{"0", 1}, Caso{"1", 2}}) {
        SCOPED_TRACE(c.regra);
        Executa(QStringLiteral("delete from FICHACADASTRAL"));
        Executa(QStringLiteral("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI) values ('00000099', 1, "
                               "'OUTRO', '52998224725')"));
        Executa(QStringLiteral("update PARAFAT set BLOQUEIACPFCGC = :P1"), {QString::fromLatin1(c.regra)});
        TGravadorMensagens mensagens;
        auto* ficha = new TFFichaCadastral;
        ficha->show();
        QTest::keyClick(ficha, Qt::Key_F2);
        ASSERT_EQ(ficha->Operacao, TOpcao::Inclusao);
        QTest::keyClicks(ficha->NomeCli, QStringLiteral("NOVO"));
        QTest::keyClicks(ficha->CGCCPFCLI, QStringLiteral("52998224725"));
        // In both passes the message is the same; only the number of sheets afterwards differs.
        QTest::mouseClick(ficha->BtOk, Qt::LeftButton);
        EXPECT_EQ(SemConfiguracao(mensagens.Textos()), QStringList{QStringLiteral("Já existe uma ficha cadastral para este CPF/CNPJ")});
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from FICHACADASTRAL")), c.fichas);
        ficha->BtCancelar->click();
        delete ficha;
    }
}

// Alteração asks for the customer code: 123 looks for 00000123; a code
// without a sheet is refused; Ok before choosing asks for the search.
TEST_F(CadClie, FichaCadastralAlteracaoPeloCodigo)
{
    Executa(QStringLiteral("delete from FICHACADASTRAL"));
    Executa(QStringLiteral("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI) values ('00000123', 1, "
                           "'ANA', '52998224725')"));
    TGravadorMensagens mensagens;
    auto* ficha = new TFFichaCadastral;
    ficha->show();
    QTest::keyClick(ficha, Qt::Key_F3);
    // Alteration first asks for the code in EdCodigo.
    ASSERT_TRUE(ficha->EdCodigo->isVisible());
    // Ok with no sheet chosen only asks for the search.
    QTest::mouseClick(ficha->BtOk, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Pesquise o clinte que deseja alterar.")});
    mensagens.registros.clear();
    ficha->EdCodigo->setFocus();
    QTest::keyClicks(ficha->EdCodigo, QStringLiteral("77"));
    QTest::keyClick(ficha->EdCodigo, Qt::Key_Return);
    // An unknown code is refused and the code field cleared.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Cliente não Cadastrado")});
    EXPECT_EQ(ficha->EdCodigo->text(), QString());
    QTest::keyClicks(ficha->EdCodigo, QStringLiteral("123"));
    QTest::keyClick(ficha->EdCodigo, Qt::Key_Return);
    // "123" is padded to eight digits and its sheet loads for editing.
    EXPECT_EQ(ficha->CodCliente->text(), QStringLiteral("00000123"));
    EXPECT_EQ(ficha->NomeCli->text(), QStringLiteral("ANA"));
    EXPECT_TRUE(ficha->NomeCli->isEnabled());
    ficha->BtCancelar->click();
    delete ficha;
}

// "&Pesquisa" by the beginning of the name, in name order; Enter on a row
// shows that sheet ready to be altered.
TEST_F(CadClie, FichaCadastralPesquisaPorNome)
{
    Executa(QStringLiteral("delete from FICHACADASTRAL"));
    int n = 0;
    for (const char* nome : {"MARIO", "ANA", "MARIA SOUZA"}) {
        ++n;
        // Codes 00000001 to 00000003 and sheet codes 1 to 3 follow the order of the names in the
        // list.
        Executa(QStringLiteral("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI) values (:P1, :P2, :P3, '1')"),
                {QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')), n, QString::fromLatin1(nome)});
    }
    TGravadorMensagens mensagens;
    auto* ficha = new TFFichaCadastral;
    ficha->show();
    // The buttons of the operations and steps give way to the search while
    // it is open; Imprimir stays.
    const std::vector<QPushButton*> escondidos = {ficha->BtEtapaAnterior, ficha->BtProximaEtapa, ficha->BtInc, ficha->BtAlt,
                                                  ficha->BtExc,           ficha->BtPesq,          ficha->BtOk,  ficha->BtCancelar,
                                                  ficha->BtSair};
    // Reads the visibility of each button above, in the same order, for comparison with the
    // all-true and all-false vectors.
    auto botoesVisiveis = [&] {
        std::vector<bool> r;
        for (QPushButton* b : escondidos)
            r.push_back(b->isVisible());
        return r;
    };
    const std::vector<bool> todos(escondidos.size(), true), nenhum(escondidos.size(), false);
    EXPECT_EQ(botoesVisiveis(), todos);
    QTest::keyClick(ficha, Qt::Key_F8);
    ASSERT_TRUE(ficha->PainelPesquisa->isVisible());
    EXPECT_EQ(botoesVisiveis(), nenhum);
    EXPECT_TRUE(ficha->BtImprimir->isVisible());
    // A name with no sheet gives the message and leaves the search open.
    QTest::keyClicks(ficha->EdPesquisaNome, QStringLiteral("xyz"));
    QTest::keyClick(ficha->EdPesquisaNome, Qt::Key_Return);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Não foi encontrada uma ficha para este cliente.")});
    ficha->EdPesquisaNome->clear();
    // The search is by the start of the name and ignores case: "mari" finds MARIA SOUZA and MARIO,
    // listed by name.
    QTest::keyClicks(ficha->EdPesquisaNome, QStringLiteral("mari"));
    QTest::keyClick(ficha->EdPesquisaNome, Qt::Key_Return);
    ASSERT_EQ(ficha->GridPesquisa->rowCount(), 2);
    EXPECT_EQ(ficha->GridPesquisa->item(0, 2)->text(), QStringLiteral("MARIA SOUZA"));
    ficha->GridPesquisa->setFocus();
    ficha->GridPesquisa->setCurrentCell(1, 0);
    // Enter on row 1 takes MARIO, sheet 1, closes the search and starts an alteration.
    QTest::keyClick(ficha->GridPesquisa, Qt::Key_Return);
    EXPECT_FALSE(ficha->PainelPesquisa->isVisible());
    EXPECT_EQ(botoesVisiveis(), todos);
    EXPECT_EQ(ficha->NomeCli->text(), QStringLiteral("MARIO"));
    EXPECT_EQ(ficha->CodFicha, 1);
    EXPECT_EQ(ficha->Operacao, TOpcao::Alteracao);
    ficha->BtCancelar->click();
    // "Esc - &Voltar" leaves a search without a pick.
    QTest::keyClick(ficha, Qt::Key_F8);
    ASSERT_TRUE(ficha->PainelPesquisa->isVisible());
    auto* voltar = ficha->PainelPesquisa->findChild<QPushButton*>(QStringLiteral("BtVoltar"));
    ASSERT_TRUE(voltar && voltar->isVisible());
    EXPECT_EQ(voltar->text(), QStringLiteral("Esc - &Voltar"));
    EXPECT_EQ(botoesVisiveis(), nenhum);
    QTest::mouseClick(voltar, Qt::LeftButton);
    EXPECT_FALSE(ficha->PainelPesquisa->isVisible());
    EXPECT_EQ(botoesVisiveis(), todos);
    // Escape leaves it the same way.
    QTest::keyClick(ficha, Qt::Key_F8);
    EXPECT_EQ(botoesVisiveis(), nenhum);
    QTest::keyClick(ficha->EdPesquisaNome, Qt::Key_Escape);
    EXPECT_FALSE(ficha->PainelPesquisa->isVisible());
    EXPECT_EQ(botoesVisiveis(), todos);
    // Leaving by Escape leaves no operation and the search button enabled.
    EXPECT_EQ(ficha->Operacao, TOpcao::Nenhuma);
    EXPECT_TRUE(ficha->BtPesq->isEnabled());
    delete ficha;
}

// "&Exclusão" by the code: Não keeps the sheet, Sim deletes it and leaves
// the customer as it was.
TEST_F(CadClie, FichaCadastralExclusao)
{
    Executa(QStringLiteral("delete from FICHACADASTRAL"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, PESSOA_FJ, CGCCPF) values ('00000123', 'ANA', 'MG', 'F', "
                           "'52998224725')"));
    Executa(QStringLiteral("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI) values ('00000123', 1, "
                           "'ANA', '52998224725')"));
    TGravadorMensagens mensagens;
    auto* ficha = new TFFichaCadastral;
    ficha->show();
    // First "Não", then "Sim", each on the same sheet, with the form cancelled in between.
    for (const bool sim : {false, true}) {
        SCOPED_TRACE(sim ? "Sim" : "Não");
        mensagens.registros.clear();
        mensagens.respostas = {sim};
        QTest::keyClick(ficha, Qt::Key_F4);
        ASSERT_TRUE(ficha->EdCodigo->isVisible());
        ficha->EdCodigo->setFocus();
        QTest::keyClicks(ficha->EdCodigo, QStringLiteral("123"));
        QTest::keyClick(ficha->EdCodigo, Qt::Key_Return);
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
        EXPECT_EQ(Conta(QStringLiteral("select count(*) from FICHACADASTRAL")), sim ? 0 : 1);
        ficha->BtCancelar->click();
    }
    // Deleting the sheet leaves the customer row.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from CLIENTE where CODCLIENTE = '00000123'")), 1);
    delete ficha;
}

// ---- Data print -----------------------------------------------------------------

#include "core/ui/FormRegistry.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"

TEST_F(CadClie, ImprimeDadosDoCliente)
{
    FormRegistry registro;
    registerPrintingForms(registro);
    // The customer form's listing goes to a file that Listagem reads back. The file is removed
    // before each pass, so a cancelled print leaves it empty.
    ListagemEmArquivo(QStringLiteral("FCadClie"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, CODCIDADE, PESSOA_FJ) values ('00000042', 'MARIA', "
                           "'MG', '00123', 'F')"));
    Executa(QStringLiteral("insert into DEPENDENTE (CODCLIENTE, NOMEDEPENDENTE, PARENTESCO) values ('00000042', 'ANA', 'FILHA')"));
    Executa(QStringLiteral("insert into DEPENDENTE (CODCLIENTE, NOMEDEPENDENTE, PARENTESCO) values ('00000042', 'JOAO', 'FILHO')"));
    for (const bool cancela : {true, false}) {
        SCOPED_TRACE(cancela ? "cancelado" : "impresso");
        QFile::remove(ArquivoListagem());
        TGravadorMensagens mensagens;
        // The print dialog hook either cancels or prints, depending on the pass.
        mensagens.aoAbrirDialogo = [cancela](QDialog* d) {
            auto* tela = qobject_cast<TTelaImp*>(d);
            (cancela ? tela->BtCancelar : tela->BtImprimir)->click();
        };
        Abre();
        t.Tecla(Qt::Key_F5);
        t.Campo("CodCliente", QStringLiteral("42"));
        ASSERT_TRUE(t.f->BtImprimir->isEnabled());
        t.Clica("BtImprimir");
        const QString texto = QString::fromLatin1(Listagem());
        if (cancela) {
            EXPECT_TRUE(texto.isEmpty());
        } else {
            EXPECT_TRUE(texto.contains(QStringLiteral("\n  C\xA2" "digo.....: 00000042"))) << texto.toStdString();
            // The name line may end with CRLF or LF.
            EXPECT_TRUE(texto.contains(QStringLiteral("  Nome.......: MARIA\r\n")) || texto.contains(QStringLiteral("  Nome.......: MARIA\n")))
                << texto.toStdString();
            // The birth date line is left out when the customer has none.
            EXPECT_FALSE(texto.contains(QStringLiteral("Data Nascimento")));
            EXPECT_TRUE(texto.contains(QStringLiteral("Dependentes: ANA - FILHA"))) << texto.toStdString();
            // Dependents after the first are indented 15 spaces, under the first one.
            EXPECT_TRUE(texto.contains(QString(15, QLatin1Char(' ')) + QStringLiteral("JOAO - FILHO"))) << texto.toStdString();
        }
        t.f->Opcao = TOpcao::Nenhuma;
        delete t.f;
        t.f = nullptr;
    }
}

// ---- Photos and supplier import -----------------------------------------------

#include "registers/customers/ClienteFotos.h"
#include "registers/customers/ImportaFornecedor.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

TEST_F(CadClie, FotosDoCliente)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO) values ('00000042', 'MARIA', 'MG')"));
    QTemporaryDir pasta;
    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    const QString jpg = pasta.filePath(QStringLiteral("foto.jpg"));
    const QString jpeg = pasta.filePath(QStringLiteral("foto.jpeg"));
    const QString ico = pasta.filePath(QStringLiteral("foto.ico"));
    imagem.save(jpg, "JPG");
    imagem.save(jpeg, "JPG");
    // A BMP saved under an .ico name, refused by its name.
    imagem.save(ico, "BMP");
    auto sequencias = [this] {
        return Valor(QStringLiteral("select list(SEQUENCIA, ',') from (select SEQUENCIA from FOTOCLIENTE where CODCLIENTE = "
                                    "'00000042' order by SEQUENCIA)"))
            .toString();
    };
    TGravadorMensagens mensagens;
    std::function<void(TFCadClieFoto*)> acao;
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        if (auto* f = qobject_cast<TFCadClieFoto*>(d))
            acao(f);
    };
    Abre();
    t.Tecla(Qt::Key_F5);
    t.Campo("CodCliente", QStringLiteral("42"));
    ASSERT_TRUE(t.f->BtIncluirFoto->isEnabled());
    // Three pictures, one refused by its name.
    mensagens.respostasTexto = {jpg, jpeg, ico, jpg};
    acao = [](TFCadClieFoto* f) {
        EXPECT_EQ(f->CodCliente->text(), QStringLiteral("00000042"));
        f->BtInc->click();
        for (int i = 0; i < 4; ++i) {
            f->BtCarregar->click();
            // Ok is clicked only when the load enabled it, so the refused file is not saved.
            if (f->BtOk->isEnabled())
                f->BtOk->click();
        }
    };
    t.Clica("BtIncluirFoto");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Formato de arquivo inválido.")});
    // The three accepted pictures get sequences 1 to 3.
    EXPECT_EQ(sequencias(), QStringLiteral("1,2,3"));
    // Browse: next on the last shows the first; delete the second; add one.
    mensagens.registros.clear();
    // Yes to the deletion, and one more file for the inclusion.
    mensagens.respostas = {true};
    mensagens.respostasTexto = {jpg};
    acao = [](TFCadClieFoto* f) {
        f->BtCons->click();
        EXPECT_EQ(f->SequenciaAtual(), 1);
        f->BtProximo->click();
        // With three pictures, Proximo from the last goes back to the first.
        f->BtProximo->click();
        f->BtProximo->click();
        EXPECT_EQ(f->SequenciaAtual(), 1);
        f->BtProximo->click();
        f->BtExc->click();
        f->BtCancelar->click();
        f->BtInc->click();
        f->BtCarregar->click();
        f->BtOk->click();
    };
    t.Clica("BtIncluirFoto");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Confirma exclusão?")});
    // The new picture gets 4, one past the highest, and does not take the freed 2.
    EXPECT_EQ(sequencias(), QStringLiteral("1,3,4"));
}

// While the pictures are browsed the deletion follows the access level:
// level 2 never deletes, level 3 does; Cancelar closes once a picture shows.
TEST_F(CadClie, FotosExclusaoPeloNivel)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO) values ('00000042', 'MARIA', 'MG')"));
    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    QByteArray jpg;
    QBuffer buffer(&jpg);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded as JPEG in memory and stored twice, as sequences 1 and 2.
    imagem.save(&buffer, "JPG");
    for (int sequencia : {1, 2})
        Executa(QStringLiteral("insert into FOTOCLIENTE (CODCLIENTE, SEQUENCIA, FOTO) values ('00000042', :P1, :P2)"),
                {sequencia, jpg});
    auto sequencias = [this] {
        return Valor(QStringLiteral("select list(SEQUENCIA, ',') from (select SEQUENCIA from FOTOCLIENTE where CODCLIENTE = "
                                    "'00000042' order by SEQUENCIA)"))
            .toString();
    };
    for (const QString& nivel : {QStringLiteral("2"), QStringLiteral("3")}) {
        SCOPED_TRACE(nivel.toStdString());
        NivelDeAcesso(nivel);
        TGravadorMensagens mensagens;
        mensagens.respostas = {true};
        mensagens.aoAbrirDialogo = [&](QDialog* d) {
            auto* f = qobject_cast<TFCadClieFoto*>(d);
            if (!f)
                return;
            // BtExc is enabled only at level 3, both on the first picture and after Proximo.
            QTest::mouseClick(f->BtCons, Qt::LeftButton);
            ASSERT_EQ(f->SequenciaAtual(), 1);
            EXPECT_EQ(f->BtExc->isEnabled(), nivel == QLatin1String("3"));
            EXPECT_FALSE(f->BtCancelar->isEnabled());
            QTest::mouseClick(f->BtProximo, Qt::LeftButton);
            EXPECT_EQ(f->BtExc->isEnabled(), nivel == QLatin1String("3"));
            // F4 deletes at level 3 after the question; at level 2 it does nothing and asks
            // nothing.
            QTest::keyClick(f, Qt::Key_F4);
            f->close();
        };
        Abre();
        t.Tecla(Qt::Key_F5);
        t.Campo("CodCliente", QStringLiteral("42"));
        t.Clica("BtIncluirFoto");
        EXPECT_EQ(mensagens.Textos(),
                  nivel == QLatin1String("3") ? QStringList{QStringLiteral("Confirma exclusão?")} : QStringList());
        // Level 3 removes sequence 2, the picture shown after Proximo.
        EXPECT_EQ(sequencias(), nivel == QLatin1String("3") ? QStringLiteral("1") : QStringLiteral("1,2"));
        t.f->Opcao = TOpcao::Nenhuma;
        t.f->close();
        delete t.f;
        t.f = nullptr;
    }
}

TEST_F(CadClie, ImportaFornecedor)
{
    Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, NOMEFANTASIA, ESTADO, CODCIDADE, CGCCPF) values "
                           "('000123', 'DISTRIBUIDORA X', 'DX', 'MG', '00123', '11222333000181')"));
    TGravadorMensagens mensagens;
    std::function<void(TFImportFornec*)> acao;
    mensagens.aoAbrirDialogo = [&](QDialog* d) {
        if (auto* f = qobject_cast<TFImportFornec*>(d))
            acao(f);
    };
    Abre();
    t.Tecla(Qt::Key_F2);
    // An unknown code is refused and changes nothing.
    t.Campo("Nome", QStringLiteral("TEM NOME"));
    acao = [](TFImportFornec* f) {
        f->CodFornec->setFocus();
        QTest::keyClicks(f->CodFornec, QStringLiteral("999"));
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
        // The dialog is rejected after the refusal, so nothing is imported.
        f->reject();
    };
    t.Clica("BtImportar");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Fornecedor não cadastrado !")});
    EXPECT_EQ(t.Texto("Nome"), QStringLiteral("TEM NOME"));
    mensagens.registros.clear();
    acao = [](TFImportFornec* f) {
        f->CodFornec->setFocus();
        f->CodFornec->clear();
        // "123" is padded to 000123 and shows the supplier's name before Ok.
        QTest::keyClicks(f->CodFornec, QStringLiteral("123"));
        QTest::keyClick(f->CodFornec, Qt::Key_Return);
        EXPECT_EQ(f->CodFornec->text(), QStringLiteral("000123"));
        EXPECT_EQ(f->MostraFornec->text(), QStringLiteral("DISTRIBUIDORA X"));
        QTest::mouseClick(f->BtOk, Qt::LeftButton);
    };
    t.Clica("BtImportar");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(t.Texto("Nome"), QStringLiteral("DISTRIBUIDORA X"));
    EXPECT_EQ(t.Texto("CGCCPF"), QStringLiteral("11222333000181"));
    // The imported CNPJ has 14 digits, so the person type becomes "J" and the combo shows
    // JURÍDICA.
    EXPECT_EQ(t.Texto("CodTipoPes"), QStringLiteral("J"));
    EXPECT_EQ(t.f->MostraTipoPes->currentText(), QStringLiteral("JURÍDICA"));
    EXPECT_EQ(t.Texto("CodCidade"), QStringLiteral("00123"));
}

// ---- Export to the fiscal database --------------------------------------------

TEST_F(CadClie, ExportaParaBaseFiscal)
{
    // Copying the template file only works on a local database, so server mode skips the test.
    if (ModoServidor())
        GTEST_SKIP() << "cópia de arquivo só no modo embutido";
    const QString arquivo = QDir(PastaTemporaria()).filePath(QStringLiteral("fiscal.fdb"));
    ASSERT_TRUE(QFile::copy(CaminhoTemplate(), arquivo));
    // The copy is made readable and writable by the owner so the second connection can write to
    // it.
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A second connection to the copied file, under the name it has here, is used to read what the
    // export wrote.
    auto fiscal = std::make_unique<TSQLConnection>(QStringLiteral("roZizavivAvedod"));
    fiscal->Configura(arquivo, UsuarioBanco(), SenhaBanco());
    fiscal->Open();
    // A null city is part of the exported row.
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO, CODCIDADE) values ('00000042', 'MARIA', 'MG', null)"));
    TGravadorMensagens mensagens;
    Abre();
    ASSERT_TRUE(t.f->btExportar->isVisible());
    t.Tecla(Qt::Key_F5);
    t.Campo("CodCliente", QStringLiteral("42"));
    ASSERT_TRUE(t.f->btExportar->isEnabled());
    t.Clica("btExportar");
    // A second export after the rename updates the same row: one row with the new name.
    Executa(QStringLiteral("update CLIENTE set NOME = 'MARIA JOSE' where CODCLIENTE = '00000042'"));
    t.Clica("btExportar");
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Dados exportados com sucesso."),
                                               QStringLiteral("Dados exportados com sucesso.")}));
    EXPECT_EQ(FPrimeiroTexto(fiscal.get(), QStringLiteral("select count(*) || ':' || max(NOME) from CLIENTE where "
                                                           "CODCLIENTE = '00000042'")),
              QStringLiteral("1:MARIA JOSE"));
    t.f->close();
    delete t.f;
    t.f = nullptr;
    fiscal->Close();
}

// ---- History page -----------------------------------------------------------------

#include "registers/customers/HistoricoCliente.h"

TEST_F(CadClie, PaginaHistorico)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO) values ('00000042', 'MARIA', 'MG')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ESTADO) values ('00000043', 'ANA', 'MG')"));
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) values ('07', 'PV', '00000001', '00000042')"));
    Executa(QStringLiteral("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, TIPOMOV, NUMORD) values "
                           "('01', 'DP', '1', '00000043', 'EM', '1')"));
    // THistoricoMovimentos is the page's widget behind HistoricoCli.
    Abre();
    auto* h = dynamic_cast<THistoricoMovimentos*>(t.f->HistoricoCli());
    ASSERT_TRUE(h);
    // Idle: the page snaps back.
    t.f->PageCliente->setCurrentWidget(t.f->Historico);
    EXPECT_EQ(t.Pagina(), QStringLiteral("DadInic"));
    t.Tecla(Qt::Key_F5);
    t.Campo("CodCliente", QStringLiteral("42"));
    t.f->PageCliente->setCurrentWidget(t.f->Historico);
    EXPECT_EQ(t.Pagina(), QStringLiteral("Historico"));
    // Customer 42 has one order and no receivable movement.
    EXPECT_EQ(h->GridPedidos->rowCount(), 1);
    EXPECT_EQ(h->GridMovimentos->rowCount(), 0);
    // Próximo refreshes it for the next customer.
    t.Clica("BtProximo");
    EXPECT_EQ(t.Texto("CodCliente"), QStringLiteral("00000043"));
    EXPECT_EQ(h->GridPedidos->rowCount(), 0);
    EXPECT_EQ(h->GridMovimentos->rowCount(), 1);
}

// An alteration that changes one box writes back every other column as it
// was shown: texts, masked postal codes, codes, cities, dates, boxes, values
// and the cards.
TEST_F(CadClie, AlteracaoDevolveAsColunasComoEstavam)
{
    Executa(QStringLiteral("update or insert into CLASCLI (CODCLASCLI, DESCRICAO) values ('001', 'OURO') matching (CODCLASCLI)"));
    Executa(QStringLiteral("update or insert into CADSEGM (CODSEGMENTO, DESCRICAO) values ('002', 'VAREJO') matching (CODSEGMENTO)"));
    Executa(QStringLiteral(
        "insert into CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, ENDERECO, BAIRRO, ESTADO, CODCIDADE, CEP, PESSOA_FJ, CGCCPF, "
        "INSCEST, INSCMUNICIPAL, CONTATO, CODCLASCLI, CODSEGMENTO, ENDERECOCOB, BAIRROCOB, ESTADOCOB, CODCIDADECOB, CEPCOB, "
        "ENDERECOENT, BAIRROENT, ESTADOENT, CODCIDADEENT, CEPENT, DT_CADASTRO, DT_NASCIMENTO, EMAIL, HOMEPAGE, CLIBLOQUEADO, "
        "ATIVO, LIMITECREDITO, CELULAR, PREFIXCELULAR, MALADIRETAELETR, RETEMPISCONFIS, CARENCIADEBITOPDV, OUTRASDESPESASNF, "
        "OPTANTESIMPLES, PROTESTARCLIENTE, PRAZOPROTESTO, RETEMISS, CARTAO1, BANDEIRA1, VENCIMENTO1, LIMITE1) values "
        "('00000077', 'MARIA', 'LOJA M', 'RUA C', 'CENTRO', 'MG', '00123', '32600100', 'F', '11144477735', 'ISENTO', '555', "
        "'JOSE', '001', '002', 'RUA COB', 'B COB', 'MG', '00123', '32600200', 'RUA ENT', 'B ENT', 'MG', '00123', '32600300', "
        "'2023-05-02', '1980-03-04', 'maria@x.com', 'www.m.com', 'S', 'N', 150.5, '99998888', '31', null, 'S', 3, 2.25, "
        "'N', 'S', 5, 'N', '1234', 'VISA', '07', 900)"));
    // Each column is concatenated into one string. In SQL any null makes the whole result null, so
    // a non-null string proves every column is written.
    const QString colunas = QStringLiteral(
        "NOME || '|' || NOMEFANTASIA || '|' || ENDERECO || '|' || BAIRRO || '|' || ESTADO || CODCIDADE || '|' || CEP || '|' "
        "|| PESSOA_FJ || CGCCPF || '|' || INSCEST || '|' || INSCMUNICIPAL || '|' || CONTATO || '|' || CODCLASCLI || "
        "CODSEGMENTO || coalesce(CODVENDEND1, '-') || '|' || ENDERECOCOB || '|' || BAIRROCOB || '|' || ESTADOCOB || "
        "CODCIDADECOB || '|' || CEPCOB || '|' || ENDERECOENT || '|' || BAIRROENT || '|' || ESTADOENT || CODCIDADEENT || '|' "
        "|| CEPENT || '|' || DT_CADASTRO || '|' || DT_NASCIMENTO || '|' || EMAIL || '|' || HOMEPAGE || '|' || CLIBLOQUEADO "
        "|| ATIVO || MALADIRETAELETR || RETEMPISCONFIS || OPTANTESIMPLES || PROTESTARCLIENTE || RETEMISS || '|' || "
        "LIMITECREDITO || '|' || PREFIXCELULAR || CELULAR || '|' || CARENCIADEBITOPDV || '|' || OUTRASDESPESASNF || '|' || "
        "PRAZOPROTESTO || '|' || CARTAO1 || BANDEIRA1 || VENCIMENTO1 || '|' || LIMITE1");
    TGravadorMensagens mensagens;
    Abre();
    t.Tecla(Qt::Key_F3);
    t.Campo("CodCliente", QStringLiteral("77"));
    EXPECT_EQ(t.Texto("Cep"), QStringLiteral("32600-100"));
    EXPECT_EQ(t.Texto("CGCCPF"), QStringLiteral("111.444.777-35"));
    // ATIVO "N" shows as the Desativado box ticked, and the null mailing flag shows ticked.
    EXPECT_TRUE(t.f->Desativado->isChecked());
    EXPECT_TRUE(t.f->MalaDiretaEletr->isChecked());
    t.f->PageCliente->setCurrentWidget(t.f->Complet);
    // The click lands on the box's indicator at the left, which switches OptanteSimples from "N"
    // to "S".
    QTest::mouseClick(t.f->OptanteSimples, Qt::LeftButton, {}, QPoint(5, t.f->OptanteSimples->height() / 2));
    ASSERT_TRUE(t.f->OptanteSimples->isChecked());
    t.Clica("BtOk");
    // The flags come back as SNSSSSN: the null mailing flag is now "S" and the changed box is "S".
    // The null seller stays null, and the cellphone prefix and number come back as 31 and
    // 99998888.
    EXPECT_EQ(Valor(QStringLiteral("select ") + colunas + QStringLiteral(" from CLIENTE where CODCLIENTE = '00000077'"))
                  .toString(),
              QStringLiteral("MARIA|LOJA M|RUA C|CENTRO|MG00123|32600100|F11144477735|ISENTO|555|JOSE|001002-|RUA COB|B COB|"
                             "MG00123|32600200|RUA ENT|B ENT|MG00123|32600300|2023-05-02 00:00:00.0000|1980-03-04 00:00:00.0000|"
                             "maria@x.com|www.m.com|SNSSSSN|150.5000000000000|3199998888|3|2.250000000000000|5|1234VISA07|"
                             "900.0000000000000"))
        << mensagens.Textos().join(QLatin1Char('|')).toStdString();
}

// A document left empty is not written: an alteration keeps the stored one,
// an inclusion leaves the column empty.
TEST_F(CadClie, DocumentoVazioNaoMexeNoGravado)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ, ESTADO, CODCIDADE, ENDERECO, DT_CADASTRO) "
                           "values ('00000077', 'MARIA', '52998224725', 'F', 'MG', '00123', 'RUA C', '2023-05-02')"));
    TGravadorMensagens mensagens;
    Abre();
    t.Tecla(Qt::Key_F3);
    t.Campo("CodCliente", QStringLiteral("77"));
    // An emptied document in an alteration keeps the stored CPF.
    t.Campo("CGCCPF", QString());
    t.Campo("Nome", QStringLiteral("MARIA JOSE"));
    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select NOME || '|' || CGCCPF from CLIENTE where CODCLIENTE = '00000077'")).toString(),
              QStringLiteral("MARIA JOSE|52998224725"))
        << mensagens.Textos().join(QLatin1Char('|')).toStdString();

    t.f->Opcao = TOpcao::Nenhuma;
    delete t.f;
    Abre();
    t.Tecla(Qt::Key_F2);
    // An inclusion with no document stores a null CGCCPF.
    DigitaPessoaFisica(QString());
    t.Clica("BtOk");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CLIENTE where NOME = 'JOAO DA SILVA' and CGCCPF is null")).toInt(), 1)
        << mensagens.Textos().join(QLatin1Char('|')).toStdString();
}

// A changed main address asks whether the delivery and the billing ones
// follow it: the one answered yes takes it, the other stays.
TEST_F(CadClie, EnderecoPrincipalMudadoPerguntaPelosOutros)
{
    Executa(QStringLiteral(
        "insert into CLIENTE (CODCLIENTE, NOME, ENDERECO, BAIRRO, ESTADO, CODCIDADE, PESSOA_FJ, CGCCPF, DT_CADASTRO, "
        "ENDERECOCOB, BAIRROCOB, ESTADOCOB, CODCIDADECOB, ENDERECOENT, BAIRROENT, ESTADOENT, CODCIDADEENT) values "
        "('00000077', 'MARIA', 'RUA C', 'CENTRO', 'MG', '00123', 'F', '11144477735', '2023-05-02', 'RUA COB', 'B COB', 'MG', "
        "'00123', 'RUA ENT', 'B ENT', 'MG', '00123')"));
    TGravadorMensagens mensagens;
    // Yes for delivery, asked first; no for billing.
    mensagens.respostas = {true, false};
    Abre();
    t.Tecla(Qt::Key_F3);
    t.Campo("CodCliente", QStringLiteral("77"));
    t.Campo("Endereco", QStringLiteral("RUA NOVA"));
    mensagens.registros.clear();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(),
              (QStringList{QStringLiteral("Deseja que o endereço de entrega seja o mesmo do endereço principal?"),
                           QStringLiteral("Deseja que o endereço de cobrança seja o mesmo do endereço principal?")}));
    // The delivery address takes both the new street and the main district CENTRO; billing keeps
    // its own.
    EXPECT_EQ(Valor(QStringLiteral("select ENDERECO || '|' || ENDERECOENT || '|' || BAIRROENT || '|' || ENDERECOCOB || '|' || "
                                   "BAIRROCOB from CLIENTE where CODCLIENTE = '00000077'"))
                  .toString(),
              QStringLiteral("RUA NOVA|RUA NOVA|CENTRO|RUA COB|B COB"));
}
