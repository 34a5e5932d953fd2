// The salesperson register driven as a user drives it: codes taken at Ok,
// the document, lunch-time and password rules, the stored price and
// password, and the goals button.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/Senhas.h"
#include "registers/commercial/FCdVende.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

namespace {

using Tela = TTelaTeste<TFCdVende>;

// Every test here starts at access level "3" with state SP and city 00001 SAO PAULO, so an
// inclusion can fill state and city with known codes.
class CadastroVendedores : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'SAO PAULO', 'SP')"));
    }
    // Dados holds the fields a case may change; its default CPF is one the first test stores with
    // no message, and an empty horaIni or senha, a null tipo or a zero descePreco leaves that
    // field as the screen sets it.
    struct Dados {
        QString cpf = QStringLiteral("52998224725");
        QString horaIni;
        const char* tipo = nullptr; // radio button of the type
        QString senha;
        int descePreco = 0;         // Down presses in the price list
    };
    // Inclusion of one salesperson: every field the user fills, then Ok.
    static void Inclui(Tela& t, const Dados& d)
    {
        // Each call starts its own F2 inclusion, so Inclui can run again on the same screen after
        // an Ok, as the test of code 0010 does.
        t.Tecla(Qt::Key_F2);
        t.Preenche("Nome", QStringLiteral("joao da silva"));
        t.Preenche("CGCCPF", d.cpf);
        t.Preenche("Estado", QStringLiteral("SP"));
        t.Preenche("CodCidade", QStringLiteral("00001"));
        if (!d.horaIni.isEmpty())
            t.Preenche("HoraIni", d.horaIni);
        if (d.tipo)
            t.Escolhe(d.tipo);
        if (!d.senha.isEmpty())
            t.Preenche("Senha", d.senha);
        if (d.descePreco) {
            // The price list is focused and gets descePreco Down presses, moving its choice that
            // many entries; PrecoESenhaGravados checks the PRECOVENDEDOR that results for each
            // case.
            QComboBox* preco = t.Lista("CBPrecoVendedor");
            preco->setFocus();
            for (int i = 0; i < d.descePreco; ++i)
                QTest::keyClick(preco, Qt::Key_Down);
        }
        t.Clica("BtOk");
    }
    // Counts every VENDEND row; a refused Ok must leave this count unchanged.
    int Vendedores() { return Valor(QStringLiteral("select count(*) from VENDEND")).toInt(); }
};

TEST_F(CadastroVendedores, InclusaoTomaOCodigoNoOk)
{
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdVende;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    // On F2 the code is blank and locked; it is taken only at Ok.
    EXPECT_FALSE(t.Campo("CodVendedor")->isEnabled());
    EXPECT_EQ(t.Campo("CodVendedor")->text(), QString());
    // Escape leaves this inclusion, so the one Inclui opens with its own F2 begins fresh.
    t.Tecla(Qt::Key_Escape);
    Inclui(t, {});
    EXPECT_EQ(mensagens.Textos(), QStringList());
    // Besides the upper-cased name and the CPF, the first salesperson is stored as 0001 with type
    // V, ATIVO S, HORAINI 000000 and price 1, none of which Inclui typed.
    EXPECT_EQ(Valor(QStringLiteral("select NOME || '|' || CGCCPF || '|' || TIPOVENDEDOR || '|' || ATIVO || '|' || "
                                   "HORAINI || '|' || PRECOVENDEDOR from VENDEND where CODVENDEDOR = '0001'"))
                  .toString(),
              QStringLiteral("JOAO DA SILVA|52998224725|V|S|000000|1"));
    // After 0009 comes 0010.
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0009', 'NOVE')"));
    // A different CPF avoids the duplicate-document refusal against 0001; the code taken is 0010,
    // one past the highest stored 0009, padded to four digits.
    Inclui(t, {.cpf = QStringLiteral("11144477735")});
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select CGCCPF from VENDEND where CODVENDEDOR = '0010'")).toString(),
              QStringLiteral("11144477735"));
    t.f->close();
}

TEST_F(CadastroVendedores, RecusasNoOkNaoGravam)
{
    // One salesperson with document 11144477735 exists for the duplicate case; every case must
    // leave the count at exactly 1.
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, CGCCPF) values ('0001', 'OUTRO', '11144477735')"));
    struct Caso {
        const char* nome;
        Dados dados;
        QString mensagem;
    };
    // Each case has one wrong field: ten digits, a changed last check digit, the document already
    // stored, lunch starting at hour 25, and type TipoVendedor2 with no password; each yields
    // exactly one message.
    const Caso casos[] = {
        {"cpf de 10 digitos", {.cpf = QStringLiteral("5299822472")}, QStringLiteral("CNPJ/CPF incompleto!")},
        {"cpf invalido", {.cpf = QStringLiteral("52998224726")}, QStringLiteral("CPF Inválido!")},
        {"documento ja gravado", {.cpf = QStringLiteral("11144477735")}, QStringLiteral("CPF/CNPJ já cadastrado!")},
        {"almoco as 25h", {.horaIni = QStringLiteral("250000")}, QStringLiteral("Horário de inínio de almoço inválido!")},
        {"colaborador sem senha", {.tipo = "TipoVendedor2"}, QStringLiteral("O campo Senha não pode ficar em branco!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new recorder and a new screen per case keep one case's messages out of the next.
        TGravadorMensagens mensagens;
        Tela t;
        t.f = new TFCdVende;
        t.f->show();
        Inclui(t, c.dados);
        EXPECT_EQ(mensagens.Textos(), QStringList{c.mensagem});
        EXPECT_EQ(Vendedores(), 1);
        t.f->close();
    }
}

TEST_F(CadastroVendedores, PrecoESenhaGravados)
{
    struct Caso {
        const char* nome;
        Dados dados;
        int preco;
        bool guardaSenha;
    };
    // The three cases are stored in order on an empty table, so they take codes 0001, 0002 and
    // 0003; the second and third change the CPF to pass the duplicate check.
    const Caso casos[] = {
        {"preco 4 com senha de vendedor", {.senha = QStringLiteral("abc123"), .descePreco = 3}, 5, true},
        {"preco medio de colaborador", {.cpf = QStringLiteral("11144477735"), .tipo = "TipoVendedor2",
                                        .senha = QStringLiteral("xy"), .descePreco = 4}, 7, true},
        {"preco custo de atendente", {.cpf = QStringLiteral("12345678909"), .tipo = "TipoVendedor1",
                                      .senha = QStringLiteral("zz"), .descePreco = 5}, 6, false},
    };
    // The setting is written before any screen opens; each screen is then expected to show the
    // price list as soon as it is shown.
    Executa(QStringLiteral("update PARAPDV set USAPRECODOVENDEDOR = 'S'"));
    int codigo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens mensagens;
        Tela t;
        t.f = new TFCdVende;
        t.f->show();
        EXPECT_TRUE(t.Lista("CBPrecoVendedor")->isVisible());
        Inclui(t, c.dados);
        EXPECT_EQ(mensagens.Textos(), QStringList());
        // ++codigo gives 1, 2, 3, and arg pads it to four digits with '0', so 1 becomes "0001",
        // the key of the row this case stored.
        const QString chave = QStringLiteral("%1").arg(++codigo, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(Valor(QStringLiteral("select PRECOVENDEDOR from VENDEND where CODVENDEDOR = :P1"), {chave}).toInt(),
                  c.preco);
        const QString senha =
            Valor(QStringLiteral("select SENHATRANSF from VENDEND where CODVENDEDOR = :P1"), {chave}).toString();
        // In none of the cases is the password stored as typed; the stored text verifies for the
        // first two types, while TipoVendedor1 stores an empty SENHATRANSF, so verification fails
        // there.
        EXPECT_NE(senha, c.dados.senha);
        EXPECT_EQ(FVerificaSenha(c.dados.senha, senha), c.guardaSenha);
        EXPECT_EQ(senha.isEmpty(), !c.guardaSenha);
        t.f->close();
    }
}

TEST_F(CadastroVendedores, AlteracaoMantemSenhaEMetasAbreComissoes)
{
    // The stored password is a hash of "segredo" made by FGeraHashSenha, and the alteration below
    // must leave it intact.
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, CGCCPF, ESTADO, TIPOVENDEDOR, SENHATRANSF) "
                           "values ('0001', 'MARIA', '52998224725', 'SP', 'C', :P1)"),
            {FGeraHashSenha(QStringLiteral("segredo"))});
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdVende;
    t.f->show();
    // The goals button stays disabled until a salesperson is shown.
    EXPECT_FALSE(t.Bt("btMeta")->isEnabled());
    // Consultation: the goals button opens the commission-by-goal dialog.
    t.Tecla(Qt::Key_F5);
    t.Preenche(QStringLiteral("1"));
    // Consultation of code "1" shows the record but leaves the password field blank; the stored
    // hash is not shown.
    EXPECT_EQ(t.Campo("Senha")->text(), QString());
    ASSERT_TRUE(t.Bt("btMeta")->isEnabled());
    // The hook rejects the dialog as it opens, so the modal call returns, and mensagens.dialogos
    // records its name, FCadComMeta.
    mensagens.aoAbrirDialogo = [](QDialog* d) { d->reject(); };
    t.Clica("btMeta");
    EXPECT_EQ(mensagens.dialogos, QStringList{QStringLiteral("FCadComMeta")});
    // Alteration with the password untouched keeps the stored hash.
    t.Tecla(Qt::Key_F3);
    t.Preenche("Nome", QStringLiteral("maria jose"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select NOME from VENDEND where CODVENDEDOR = '0001'")).toString(),
              QStringLiteral("MARIA JOSE"));
    EXPECT_TRUE(FVerificaSenha(QStringLiteral("segredo"),
                               Valor(QStringLiteral("select SENHATRANSF from VENDEND where CODVENDEDOR = '0001'")).toString()));
    t.f->close();
}

TEST_F(CadastroVendedores, ExclusaoDeVendedorEmUsoDesativa)
{
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, ATIVO) values ('0001', 'EM USO', 'S')"));
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, ATIVO) values ('0002', 'LIVRE', 'S')"));
    // An order names 0001 in CODVENDEDOR2, so 0001 is in use; 0002 has no orders.
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODVENDEDOR2) "
                           "values ('01', '1', '000001', '0001')"));
    TGravadorMensagens mensagens;
    // Two yes answers: one to deactivating 0001 and one to deleting 0002.
    mensagens.respostas = {true, true};
    Tela t;
    t.f = new TFCdVende;
    t.f->show();
    t.Tecla(Qt::Key_F4);
    t.Preenche(QStringLiteral("1"));
    t.Tecla(Qt::Key_F4);
    t.Preenche(QStringLiteral("2"));
    EXPECT_EQ(mensagens.Textos(),
              (QStringList{QStringLiteral("Processo abortado. Existe(m) pedido para este vendedor, deseja desativa-lo? "),
                           QStringLiteral("Confirma a exclusão deste vendedor?")}));
    // 0001 remains as inactive ("N") and 0002 is gone.
    EXPECT_EQ(Valor(QStringLiteral("select list(CODVENDEDOR || ATIVO) from VENDEND")).toString(), QStringLiteral("0001N"));
    t.f->close();
}

} // namespace

namespace {

// The work area, the routes and the supervisor: each beside its list, each
// checked when left with Enter and never at Ok.
TEST_F(CadastroVendedores, PracaRotasESupervisorNasListasEConferidosNoEnter)
{
    Executa(QStringLiteral("insert into PRACTRA (CODPRACA, DESCRICAO, CODCIDADE) values ('0001', 'CENTRO', '00001')"));
    Executa(QStringLiteral("insert into ROTAS (CODROTA, NOMEROTA) values ('00001', 'ROTA NORTE')"));
    // Supervisor 0005 has type 'S' and 0006 has type 'V'; only CHEFE reaches MostraSupervisor, and
    // "6" is refused as supervisor below.
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, TIPOVENDEDOR) values ('0005', 'CHEFE', 'S')"));
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, TIPOVENDEDOR) values ('0006', 'BALCAO', 'V')"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdVende;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    // Reads a list's items in order; a name with no list gives an empty result because of the null
    // check.
    const auto itens = [&t](const char* lista) {
        QStringList r;
        QComboBox* c = t.Lista(lista);
        for (int i = 0; c && i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    EXPECT_EQ(itens("MostraPraca"), QStringList{QStringLiteral("CENTRO")});
    EXPECT_EQ(itens("MostraSupervisor"), QStringList{QStringLiteral("CHEFE")});
    EXPECT_EQ(itens("MostraRota"), QStringList{QStringLiteral("ROTA NORTE")});
    EXPECT_EQ(itens("MostraRota0"), QStringList{QStringLiteral("ROTA NORTE")});
    EXPECT_TRUE(itens("MostraEmpresa").contains(QStringLiteral("MATRIZ")));
    struct Caso {
        const char* campo;
        const char* digitado;
        QString mensagem;
        QString fica;
    };
    // The unknown codes come first, each refused with its message and left blank, then the valid
    // ones, padded to their widths. The order matters: CodPraca comes last, so the focus it moves
    // to is checked after the loop.
    const Caso casos[] = {
        {"CodPraca", "9", QStringLiteral("Código da praça não está cadastrado!"), QString()},
        {"CodRota", "7", QStringLiteral("Rota não cadastrada!"), QString()},
        {"CodSupervisor", "6", QStringLiteral("Supervisor não cadastrado!"), QString()},
        {"CodSupervisor", "5", QString(), QStringLiteral("0005")},
        {"CodRota", "1", QString(), QStringLiteral("00001")},
        {"CodPraca", "1", QString(), QStringLiteral("0001")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
        // Clearing the records makes each case compare only its own message.
        mensagens.registros.clear();
        t.Preenche(c.campo, QString::fromLatin1(c.digitado));
        t.Enter();
        EXPECT_EQ(mensagens.Textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(t.Campo(c.campo)->text(), c.fica);
    }
    // A work area accepted goes on to the commission; its list shows it.
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Comissao"));
    EXPECT_EQ(t.Lista("MostraPraca")->currentText(), QStringLiteral("CENTRO"));
    EXPECT_EQ(t.Lista("MostraSupervisor")->currentText(), QStringLiteral("CHEFE"));
    // A route chosen in its list fills its code.
    QComboBox* rota2 = t.Lista("MostraRota2");
    ASSERT_TRUE(rota2);
    rota2->setFocus();
    // Typing "ROTA" in the second route's list picks ROTA NORTE and fills its code with 00001.
    QTest::keyClicks(rota2, QStringLiteral("ROTA"));
    EXPECT_EQ(t.Campo("CodRota2")->text(), QStringLiteral("00001"));
    // Ok does not check them again: an unknown route typed without Enter is stored.
    t.Preenche("CodRota3", QStringLiteral("77777"));
    mensagens.registros.clear();
    t.Preenche("Nome", QStringLiteral("joao da silva"));
    t.Preenche("CGCCPF", QStringLiteral("52998224725"));
    t.Preenche("Estado", QStringLiteral("SP"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select CODPRACA || '|' || CODSUPERVISOR || '|' || CODROTA || '|' || CODROTA2 || '|' || "
                                   "CODROTA3 from VENDEND where NOME = 'JOAO DA SILVA'"))
                  .toString(),
              QStringLiteral("0001|0005|00001|00001|77777"));
    t.f->close();
}

// Enter on a list whose code is blank drops it down on its first entry,
// nothing chosen.
TEST_F(CadastroVendedores, ListaDeCodigoEmBrancoAbreComEnter)
{
    // Each list gets one known row so that its first entry is known.
    Executa(QStringLiteral("insert into PRACTRA (CODPRACA, DESCRICAO, CODCIDADE) values ('0001', 'CENTRO', '00001')"));
    Executa(QStringLiteral("insert into ROTAS (CODROTA, NOMEROTA) values ('00001', 'ROTA NORTE')"));
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, TIPOVENDEDOR) values ('0005', 'CHEFE', 'S')"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdVende;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    const struct {
        const char* lista;
        const char* codigo;
        QString primeira;
    } casos[] = {{"MostraTipoPes", "CodTipoPes", QStringLiteral("Física")},
                 {"MostraEmpresa", "CodEmpresa", QStringLiteral("MATRIZ")},
                 {"MostraSupervisor", "CodSupervisor", QStringLiteral("CHEFE")},
                 {"MostraPraca", "CodPraca", QStringLiteral("CENTRO")},
                 {"MostraRota", "CodRota", QStringLiteral("ROTA NORTE")},
                 {"MostraRota0", "CodRota0", QStringLiteral("ROTA NORTE")}};
    for (const auto& c : casos) {
        // The code is emptied first so the list starts with nothing chosen; an empty string from
        // FalhaListaAbertaComEnter counts as a pass, and any text it returns is printed with the
        // list name.
        t.Preenche(c.codigo, QString());
        EXPECT_EQ(FalhaListaAbertaComEnter(t.Lista(c.lista), c.primeira), QString()) << c.lista;
        EXPECT_EQ(t.Campo(c.codigo)->text(), QString()) << c.lista;
    }
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.Clica("BtCancelar");
    // Only the seeded 0005 remains, so Cancel stored nothing.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from VENDEND")).toInt(), 1);
    t.f->close();
}

// Escape with the work-area list open empties the work area and goes to the
// commission; with a route list open it empties that route and goes to its
// code. The inclusion goes on.
TEST_F(CadastroVendedores, EscapeNasListasDaPracaEDasRotas)
{
    Executa(QStringLiteral("insert into PRACTRA (CODPRACA, DESCRICAO, CODCIDADE) values ('0001', 'CENTRO', '00001')"));
    Executa(QStringLiteral("insert into ROTAS (CODROTA, NOMEROTA) values ('00001', 'ROTA NORTE')"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdVende;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Preenche("Nome", QStringLiteral("joao"));
    const struct {
        const char* codigo;
        const char* lista;
        QString foco;
    } casos[] = {{"CodPraca", "MostraPraca", QStringLiteral("Comissao")},
                 {"CodRota", "MostraRota", QStringLiteral("CodRota")},
                 {"CodRota0", "MostraRota0", QStringLiteral("CodRota0")}};
    for (const auto& c : casos) {
        // Code "1" must select an entry (index 0 or more) before the popup opens, so Escape has a
        // choice to undo.
        t.Preenche(c.codigo, QStringLiteral("1"));
        QComboBox* lista = t.Lista(c.lista);
        ASSERT_GE(lista->currentIndex(), 0) << c.lista;
        lista->setFocus();
        lista->showPopup();
        ASSERT_TRUE(lista->view()->isVisible()) << c.lista;
        // Escape goes to the popup's view. It closes the popup, empties the code, and moves focus
        // to Comissao for the work area or back to the code for a route.
        QTest::keyClick(lista->view(), Qt::Key_Escape);
        EXPECT_FALSE(lista->view()->isVisible()) << c.lista;
        EXPECT_EQ(t.Campo(c.codigo)->text(), QString()) << c.lista;
        EXPECT_EQ(t.FocoNome(), c.foco) << c.lista;
    }
    // The inclusion is still open: the name typed earlier stays, upper-cased, and Ok is enabled;
    // closing without Ok stores nothing.
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("JOAO"));
    EXPECT_TRUE(t.Bt("BtOk")->isEnabled());
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.f->close();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from VENDEND")).toInt(), 0);
}

// The state registration of a legal person, left with Enter or at Ok: a
// blank one is a warning unless the setting makes it required; a wrong one
// for the state is told, and refused only when required.
TEST_F(CadastroVendedores, InscricaoEstadualDaPessoaJuridica)
{
    struct Caso {
        const char* nome;
        const char* bloqueia;
        const char* inscricao;
        QStringList mensagens;
        int gravados;
    };
    // BLOQIEINVCLI "S" makes the registration required. "ISENTO" passes silently even then. "123"
    // is reported as invalid for SP either way but refused only under "S". "110042490114" passes
    // for SP.
    const Caso casos[] = {
        {"em branco avisa", "N", "", {QStringLiteral("Atenção: Inscrição estadual está em branco!")}, 1},
        {"em branco recusada", "S", "", {QStringLiteral("Inscrição estadual não pode ficar em branco!")}, 0},
        {"isenta", "S", "ISENTO", {}, 1},
        {"invalida avisa", "N", "123", {QStringLiteral("Inscrição estadual inválida para o estado!")}, 1},
        {"invalida recusada", "S", "123", {QStringLiteral("Inscrição estadual inválida para o estado!")}, 0},
        {"valida", "S", "110042490114", {}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // VENDEND is emptied for each case so the same 14-digit document is not refused as already
        // stored; the setting is written before the screen opens.
        Executa(QStringLiteral("delete from VENDEND"));
        Executa(QStringLiteral("update PARACAD set BLOQIEINVCLI = :P1"), {QString::fromLatin1(c.bloqueia)});
        TGravadorMensagens mensagens;
        Tela t;
        t.f = new TFCdVende;
        t.f->show();
        t.Tecla(Qt::Key_F2);
        t.Preenche("Nome", QStringLiteral("distribuidora"));
        t.Preenche("CGCCPF", QStringLiteral("11222333000181"));
        t.Preenche("Estado", QStringLiteral("SP"));
        t.Preenche("InscEst", QString::fromLatin1(c.inscricao));
        t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        EXPECT_EQ(Vendedores(), c.gravados);
        t.f->close();
    }
}

} // namespace
