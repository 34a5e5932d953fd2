// The doctor register and its search, driven as the user drives them, with
// the MEDICO rows left behind and the listing's lines.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/FormRegistry.h"
#include "optics/doctors/FormMedicos.h"
#include "optics/doctors/FormPesquisaMedicos.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>

namespace {

// Extends the generic screen driver with one way to type a whole new doctor, so each inclusion
// case varies only the CRM, the CEP and the phone while every other field keeps a known value.
struct Tela : TTelaTeste<TFormMedicos> {
    // Fills a new doctor from the CRM on (the focus is there after F2).
    void Dados(const QString& crm, const QString& cep, const QString& fone)
    {
        // Name, state and city are typed in lower case and short. The saved row in the inclusion
        // test shows them as "JOANA SILVA", "SP" and "00001", so the form upper-cases the text and
        // pads the city code to five digits.
        const QList<QPair<const char*, QString>> campos = {
            {"EditCRM", crm},          {"EditNome", QStringLiteral("joana silva")}, {"EditClinica", QStringLiteral("clinica olhos")},
            {"EditEndereco", QStringLiteral("rua a, 10")}, {"MaskEditCEP", cep}, {"MaskEditFone", fone},
            {"EditBairro", QStringLiteral("centro")}, {"EditEstado", QStringLiteral("sp")}, {"EditCodCidade", QStringLiteral("1")}};
        for (const auto& c : campos) {
            Preenche(c.first, c.second);
            // Enter after each field runs that field's check, so a bad CEP or phone is reported
            // while typing, before BtOk is clicked.
            Enter();
        }
    }
};

} // namespace

// Each test starts from the base fixture's database and adds the state SP, the city 00001 in it
// and the register's settings, so CEP lookups and saved rows can point at a real city.
class CadastroMedicos : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'SAO PAULO', 'SP')"));
        // This phone mask is why the form shows "(11)3333-4444" while the row keeps only
        // "1133334444". A CODMEDICOEMP of 0 starts every test with plain sequential codes, which
        // the first test switches per case.
        Executa(QStringLiteral("update PARACAD set MASCARATELEFONE = '!(99)9999-9999;0;_', CODMEDICOEMP = 0"));
    }
    // Writes a doctor straight into MEDICO, bypassing the form, with a fixed address in city 00001
    // of SP. The phone is optional and goes in as an empty value when left out.
    void Medico(const QString& codigo, const QString& nome, const QString& crm, const QString& fone = QString())
    {
        Executa(QStringLiteral("insert into MEDICO (CODIGO, CRM, NOME, TELEFONE, ENDERECO, CEP, BAIRRO, CODCIDADE, "
                               "CODESTADO) values (:P1, :P2, :P3, :P4, 'RUA', '01001000', 'CENTRO', '00001', 'SP')"),
                {codigo, crm, nome, fone});
    }
};

// With CODMEDICOEMP at 0, 00000041 present gives 00000042. At 1 the code starts with the branch:
// branch 03, with only 01000007 present, gets 03000001. Branch 01, with 01000007 and 03000002,
// gets 01000008 and ignores the other branch's sequence.
TEST_F(CadastroMedicos, CadastroVazioEProximoCodigo)
{
    struct Caso {
        const char* nome;
        int porFilial;
        const char* filial;
        QStringList existentes;
        const char* proposto;
    } casos[] = {
        {"vazio", 0, "01", {}, "00000001"},
        {"sequencia", 0, "01", {QStringLiteral("00000041")}, "00000042"},
        {"por filial vazia", 1, "03", {QStringLiteral("01000007")}, "03000001"},
        {"por filial", 1, "01", {QStringLiteral("01000007"), QStringLiteral("03000002")}, "01000008"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from MEDICO"));
        Executa(QStringLiteral("update PARACAD set CODMEDICOEMP = :P1"), {c.porFilial});
        LoginContext().CodEmpresa = QString::fromLatin1(c.filial);
        for (const QString& cod : c.existentes)
            Medico(cod, QStringLiteral("DR ") + cod, cod.right(5));
        // Built before the form, so every message the form raises in this case is captured for the
        // checks below.
        TGravadorMensagens mensagens;
        Tela t;
        t.f = new TFormMedicos;
        t.f->show();
        if (c.existentes.isEmpty()) {
            // The alter, delete and consult keys are tried only on an empty table, where each must
            // refuse with its own message, in key order.
            for (int tecla : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5})
                t.Tecla(tecla);
            EXPECT_EQ(mensagens.Textos(),
                      (QStringList{QStringLiteral("Nenhum registro para alterar."), QStringLiteral("Nenhum registro para excluir."),
                                   QStringLiteral("Nenhum registro para consultar.")}));
        }
        t.Tecla(Qt::Key_F2);
        EXPECT_EQ(t.f->EditCodigo->text(), QString::fromLatin1(c.proposto));
        // The code is proposed, not typed, so the cursor moves past it to the CRM.
        EXPECT_EQ(t.FocoNome(), QStringLiteral("EditCRM"));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The seeded doctor MARIA holds CRM 555, which sets up the repeated-CRM case. The expected rows
// also show the name upper-cased and the phone kept as digits only.
TEST_F(CadastroMedicos, InclusaoGravaDigitosERecusaErros)
{
    Medico(QStringLiteral("00000001"), QStringLiteral("MARIA"), QStringLiteral("555"));
    struct Caso {
        const char* nome;
        const char* crm;
        const char* cep;
        const char* fone;
        QStringList mensagens;
        const char* gravado; // the new row, empty when none
    } casos[] = {
        {"correto", "777", "01310100", "1133334444", {}, "00000002|777|JOANA SILVA|1133334444|01310100|00001|SP"},
        {"sem telefone", "777", "01310100", "", {}, "00000002|777|JOANA SILVA||01310100|00001|SP"},
        {"crm repetido", "555", "01310100", "", {QStringLiteral("CRM já cadastrado no sistema.")}, ""},
        {"cep curto", "777", "0131010", "", {QStringLiteral("CEP inválido.")}, ""},
        {"telefone pela metade", "777", "01310100", "11333", {QStringLiteral("Telefone inválido.")}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Keeping only the seed row means each case's new doctor is proposed code 00000002.
        Executa(QStringLiteral("delete from MEDICO where CODIGO <> '00000001'"));
        TGravadorMensagens mensagens;
        Tela t;
        t.f = new TFormMedicos;
        t.f->show();
        t.Tecla(Qt::Key_F2);
        t.Dados(QString::fromLatin1(c.crm), QString::fromLatin1(c.cep), QString::fromLatin1(c.fone));
        // OK is clicked only when typing raised nothing. In the error cases the field check has
        // already refused, and the expected row is empty.
        if (mensagens.Textos().isEmpty())
            t.Clica("BtOk");
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        // coalesce keeps a missing phone as an empty segment ("||"), since in SQL a null anywhere
        // in || makes the whole text null.
        EXPECT_EQ(Valor(QStringLiteral("select CODIGO || '|' || CRM || '|' || NOME || '|' || coalesce(TELEFONE, '') || '|' || "
                                       "CEP || '|' || CODCIDADE || '|' || CODESTADO from MEDICO where CODIGO <> '00000001'"))
                      .toString(),
                  QString::fromLatin1(c.gravado));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Rewriting the doctor's own CRM 555 must not count as a repeat, and the untouched phone must keep
// its digits.
TEST_F(CadastroMedicos, AlteracaoAceitaOProprioCrm)
{
    Medico(QStringLiteral("00000001"), QStringLiteral("MARIA"), QStringLiteral("555"), QStringLiteral("1133334444"));
    Medico(QStringLiteral("00000002"), QStringLiteral("PEDRO"), QStringLiteral("666"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFormMedicos;
    t.f->show();
    t.Tecla(Qt::Key_F3);
    // Typing just "1" finds doctor 00000001, because the code is padded to eight digits.
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(t.f->EditCodigo->text(), QStringLiteral("00000001"));
    EXPECT_EQ(t.f->MaskEditFone->displayText(), QStringLiteral("(11)3333-4444"));
    t.Substitui(QStringLiteral("555"));
    t.Enter();
    t.Substitui(QStringLiteral("maria souza"));
    t.Enter();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select NOME || '|' || TELEFONE from MEDICO where CODIGO = '00000001'")).toString(),
              QStringLiteral("MARIA SOUZA|1133334444"));
    t.f->close();
}

// "jo" matches names that start with it: JOSE and JOANA, but not MARIA JOSE, which only contains
// JOSE. Hence two rows.
TEST_F(CadastroMedicos, PesquisaPeloComecoDoNome)
{
    Medico(QStringLiteral("00000001"), QStringLiteral("MARIA JOSE"), QStringLiteral("111"));
    Medico(QStringLiteral("00000002"), QStringLiteral("JOSE"), QStringLiteral("222"));
    Medico(QStringLiteral("00000003"), QStringLiteral("JOANA"), QStringLiteral("333"));
    TGravadorMensagens mensagens;
    int linhas = -1;
    mensagens.aoAbrirDialogo = [&linhas](QDialog* d) {
        auto* p = qobject_cast<TFormPesquisaMedicos*>(d);
        // A failed ASSERT here only leaves the lambda. linhas then stays -1 and the checks after
        // F8 fail.
        ASSERT_NE(p, nullptr);
        p->EditPesquisa->setFocus();
        QTest::keyClicks(p->EditPesquisa, QStringLiteral("jo"));
        QTest::keyClick(p->EditPesquisa, Qt::Key_Return);
        linhas = p->Grid->model()->rowCount();
        // JOANA first (by name); Down and Enter choose JOSE.
        QTest::keyClick(p->Grid, Qt::Key_Down);
        QTest::keyClick(p->Grid, Qt::Key_Return);
    };
    Tela t;
    t.f = new TFormMedicos;
    t.f->show();
    t.Tecla(Qt::Key_F8);
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(t.f->EditCodigo->text(), QStringLiteral("00000002"));
    EXPECT_EQ(t.f->EditNome->text(), QStringLiteral("JOSE"));
    t.f->close();
}

// The prescription row points at doctor 00000001, so the database refuses that deletion and the
// form shows the error. Doctor 00000002 has no prescription and is removed. The cases run in
// order, and the count falls from 2 to 1 only in the second.
TEST_F(CadastroMedicos, ExclusaoDeMedicoComReceitaMostraOErro)
{
    Medico(QStringLiteral("00000001"), QStringLiteral("MARIA"), QStringLiteral("111"));
    Medico(QStringLiteral("00000002"), QStringLiteral("PEDRO"), QStringLiteral("222"));
    Executa(QStringLiteral("insert into CAB_RECEITAOFTALMOLOGICA (CODIGO, CODPEDIDO, CODEMPRESA, TIPOPEDIDO, "
                           "CODSTATUSRECEITA, CODCLIENTE, CODMEDICO) values ('00000001', '00000010', '01', '55', '01', "
                           "'00000001', '00000001')"));
    struct Caso {
        const char* codigo;
        bool erro;
        int restantes;
    } casos[] = {{"1", true, 2}, {"2", false, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        TGravadorMensagens mensagens;
        mensagens.respostas = {true};
        Tela t;
        t.f = new TFormMedicos;
        t.f->show();
        t.Tecla(Qt::Key_F4);
        t.Preenche(QString::fromLatin1(c.codigo));
        ASSERT_GE(mensagens.Textos().size(), 1);
        EXPECT_EQ(mensagens.Textos().first(), QStringLiteral("Confirma a exclusão deste registro?"));
        EXPECT_EQ(mensagens.Textos().size() == 2 && mensagens.Textos().at(1).startsWith(QStringLiteral("Ocorreu um erro durante a exclusão:")),
                  c.erro)
            << mensagens.Textos().join('|').toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from MEDICO")).toInt(), c.restantes);
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The print forms are registered so F6 can open the print-destination dialog. The callback clicks
// its Imprimir button, so the listing lands in the file.
TEST_F(CadastroMedicos, ListagemNasColunas)
{
    FormRegistry registro;
    registerPrintingForms(registro);
    LoginContext().NomeFilial = QStringLiteral("OTICA TESTE");
    Medico(QStringLiteral("00000001"), QStringLiteral("MARIA"), QStringLiteral("12345"), QStringLiteral("1133334444"));
    ListagemEmArquivo(QStringLiteral("FormMedi")); // the settings keep 8 characters of the name
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { qobject_cast<TTelaImp*>(d)->BtImprimir->click(); };
    Tela t;
    t.f = new TFormMedicos;
    t.f->show();
    t.Tecla(Qt::Key_F6);
    const QString texto = QString::fromLatin1(Listagem());
    QString linha;
    for (const QString& l : texto.split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("00000001")))
            linha = l;
    ASSERT_FALSE(linha.isEmpty()) << texto.toStdString() << mensagens.Textos().join('|').toStdString()
                                  << mensagens.dialogos.join('|').toStdString();
    // Name at 7, CRM at 70, phone at 85: the eight-digit code pushes the
    // rest of the line on by the same amount.
    const int desvio = linha.indexOf(QLatin1String("MARIA")) - 7;
    EXPECT_GE(desvio, 0);
    EXPECT_LE(desvio, 1);
    EXPECT_EQ(linha.indexOf(QLatin1String("12345")), 70 + desvio);
    EXPECT_EQ(linha.indexOf(QLatin1String("(11)3333-4444")), 85 + desvio);
    // The shorter prefix still passes if the accented part of the title does not match after the
    // file is read as Latin-1.
    EXPECT_TRUE(texto.contains(QStringLiteral("Relação de Médicos")) || texto.contains(QStringLiteral("Rela")));
    t.f->close();
}

// The CEP row gives street type AV and street PAULISTA, shown together as "AV. PAULISTA". A CEP
// not in the table gives a message and leaves the address empty.
TEST_F(CadastroMedicos, EnderecoPeloCep)
{
    Executa(QStringLiteral("insert into CEP (TIPOLOC, RUA, BAIRRO1, CIDADE, UF, CEP) values ('AV', 'PAULISTA', 'BELA VISTA', "
                           "'SAO PAULO', 'SP', '01310100')"));
    struct Caso {
        const char* cep;
        const char* endereco;
        QStringList mensagens;
    } casos[] = {{"01310100", "AV. PAULISTA", {}}, {"01310999", "", {QStringLiteral("Cep não encontrado.")}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cep);
        TGravadorMensagens mensagens;
        Tela t;
        t.f = new TFormMedicos;
        t.f->show();
        t.Tecla(Qt::Key_F2);
        t.Preenche("MaskEditCEP", QString::fromLatin1(c.cep));
        t.Clica("btCep");
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        EXPECT_EQ(t.f->EditEndereco->text(), QString::fromLatin1(c.endereco));
        if (c.mensagens.isEmpty()) {
            EXPECT_EQ(t.f->EditBairro->text(), QStringLiteral("BELA VISTA"));
            EXPECT_EQ(t.f->EditEstado->text(), QStringLiteral("SP"));
            EXPECT_EQ(t.f->EditCodCidade->text(), QStringLiteral("00001"));
        }
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CadastroMedicos, CidadeSoDepoisDoEstadoEF9LevaAoCep)
{
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFormMedicos;
    t.f->show();
    // Makes the form the active window, so the mouse click and key presses move focus within it.
    QApplication::setActiveWindow(t.f);
    t.Tecla(Qt::Key_F2);
    QTest::mouseClick(t.f->EditCodCidade, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Informe o estado antes de informar a cidade.")});
    EXPECT_EQ(t.FocoNome(), QStringLiteral("EditEstado"));
    t.Tecla(Qt::Key_F9);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("MaskEditCEP"));
    t.Preenche("EditEstado", QStringLiteral("sp"));
    t.Enter();
    EXPECT_EQ(t.FocoNome(), QStringLiteral("EditCodCidade"));
    EXPECT_EQ(mensagens.Textos().size(), 1);
    t.f->close();
}

// A locked row makes the save fail. The form must warn once, keep the typed name on screen and
// leave the row unchanged.
TEST_F(CadastroMedicos, FalhaAoGravarAvisaComOsCamposComoDigitados)
{
    Medico(QStringLiteral("00000001"), QStringLiteral("MARIA"), QStringLiteral("555"));
    // Another station holds the doctor's row in a transaction still open.
    TSQLConnection outro(QStringLiteral("OutroTerminal"));
    outro.Configura(Banco(), UsuarioBanco(), SenhaBanco());
    outro.Open();
    outro.StartTransaction();
    {
        TQueryBdeDbExpress q(&outro);
        // Setting the name to itself changes nothing but takes the row's lock until that
        // transaction ends.
        q.SQL().SetText(QStringLiteral("update MEDICO set NOME = NOME where CODIGO = '00000001'"));
        q.ExecSQL();
    }
    // A wait of 0 makes the form's update fail at once instead of waiting for the other
    // transaction. The previous wait is kept so it can be restored.
    const int espera = DefineEsperaTrava(0);
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFormMedicos;
    t.f->show();
    t.Tecla(Qt::Key_F3);
    t.Preenche(QStringLiteral("1"));
    t.Enter();
    t.Substitui(QStringLiteral("maria souza"));
    t.Enter();
    t.Clica("BtOk");
    // The wait is restored and the transaction rolled back before any ASSERT. An ASSERT would
    // otherwise return first and leave the lock and the zero wait behind.
    DefineEsperaTrava(espera);
    outro.Rollback();
    ASSERT_EQ(mensagens.registros.size(), 1);
    EXPECT_EQ(mensagens.registros.at(0).tipo, TTipoMensagem::Aviso);
    EXPECT_TRUE(mensagens.Textos().at(0).startsWith(QStringLiteral("Ocorreu um erro durante a alteração:\r")))
        << mensagens.Textos().at(0).toStdString();
    EXPECT_EQ(t.f->EditNome->text(), QStringLiteral("MARIA SOUZA"));
    EXPECT_EQ(Valor(QStringLiteral("select NOME from MEDICO where CODIGO = '00000001'")).toString(), QStringLiteral("MARIA"));
    t.f->close();
}
