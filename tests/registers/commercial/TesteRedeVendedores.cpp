// Network members on the salesperson register: the fifth type only with the
// parameter, the supplier check and import, the supervisor chain (loops
// included), the commission levels dialog and the level clean-up.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "registers/commercial/FCdVende.h"
#include "registers/commercial/NetworkMarketing.h"

#include <QCoreApplication>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {
using Tela = TTelaTeste<TFCdVende>;

// Fixture that turns NETWORKMARKETING on in PARAPDV, first inserting a default row when the table
// is empty, since an update alone would change nothing. It also seeds state SP, city 00001 and
// supplier 000012.
class RedeVendedores : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        if (Valor(QStringLiteral("select count(*) from PARAPDV")).toInt() == 0)
            Executa(QStringLiteral("insert into PARAPDV default values"));
        Executa(QStringLiteral("update PARAPDV set NETWORKMARKETING = 'S'"));
        // The matching clause makes SP present with rate 18 whether or not the row already exists.
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'SAO PAULO', 'SP')"));
        Executa(QStringLiteral("insert into FORNECE (CODFORNEC, NOME, PESSOA_FJ, CGCCPF, ENDERECO, ESTADO, CODCIDADE, "
                               "FONE) values ('000012', 'DISTRIBUIDORA REDE', 'F', '11144477735', 'RUA A', 'SP', "
                               "'00001', '1133334444')"));
    }
    void Abre(Tela& t)
    {
        t.f = new TFCdVende;
        t.f->show();
        t.f->activateWindow();
    }
    // Closing and then delivering deferred deletions lets the screen's teardown finish inside the
    // test.
    void Fecha(Tela& t)
    {
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The salesperson consulted, then altered.
    static void Altera(Tela& t, const char* codigo)
    {
        // F5 and the code consult the record, then BtAlt switches it to alteration.
        t.Tecla(Qt::Key_F5);
        t.Preenche(QString::fromLatin1(codigo));
        t.Clica("BtAlt");
    }
    // Selects the fifth type, TipoVendedor4, by focusing its radio button and pressing space.
    static void Rede(Tela& t)
    {
        auto* r = t.f->findChild<QRadioButton*>(QStringLiteral("TipoVendedor4"));
        r->setFocus();
        QTest::keyClick(r, Qt::Key_Space);
    }
    // Lists one salesperson's commission levels as level=amount/percentage, ordered by level and
    // joined by semicolons, for example "1=0.00/1.50;2=10.00/0.00". No levels read as an empty
    // string.
    QString Niveis(const char* codigo)
    {
        return Valor(QStringLiteral("select list(R, ';') from (select NIVEL || '=' || cast(COMISSAOVALOR as "
                                    "numeric(8,2)) || '/' || cast(COMISSAOPERCENTUAL as numeric(8,2)) as R from "
                                    "COMISSAONIVEL where CODVENDEDOR = :P1 order by NIVEL)"),
                     {QString::fromLatin1(codigo)})
            .toString();
    }
};

// With the parameter on, the network type is visible. Choosing it disables Comissao and shows the
// supplier field. 12 is padded to 000012 and its name is shown. Importing after a yes copies the
// supplier's name. Saving stores type R, the supplier, its CGCCPF and commission 0.00.
TEST_F(RedeVendedores, MembroDaRedeComFornecedorImportado)
{
    TGravadorMensagens mensagens;
    mensagens.respostas = {true};
    Tela t;
    Abre(t);
    EXPECT_TRUE(t.f->findChild<QRadioButton*>(QStringLiteral("TipoVendedor4"))->isVisibleTo(t.f));
    t.Tecla(Qt::Key_F2);
    Rede(t);
    EXPECT_FALSE(t.Campo("Comissao")->isEnabled());
    EXPECT_TRUE(t.Campo("CodFornec")->isVisible());
    EXPECT_FALSE(t.f->pnlNetworkMarketing->isVisible()); // levels only once stored
    t.Preenche("CodFornec", QStringLiteral("12"));
    t.Enter();
    EXPECT_EQ(t.Campo("CodFornec")->text(), QStringLiteral("000012"));
    EXPECT_EQ(t.Campo("MostraFornec")->text(), QStringLiteral("DISTRIBUIDORA REDE"));
    QTest::mouseClick(t.f->btnImportar, Qt::LeftButton);
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja importar os dados do fornecedor 000012?")});
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("DISTRIBUIDORA REDE"));
    t.Clica("BtOk");
    // Saving adds no message beyond the import question.
    EXPECT_EQ(mensagens.Textos().size(), 1) << mensagens.Textos().join('|').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select TIPOVENDEDOR || '/' || CODFORNEC || '/' || CGCCPF || '/' || "
                                   "cast(COMISSAO as numeric(6,2)) from VENDEND where CODVENDEDOR = '0001'"))
                  .toString(),
              QStringLiteral("R/000012/11144477735/0.00"));

    // A member without a supplier is refused.
    t.Tecla(Qt::Key_Escape);
    t.Tecla(Qt::Key_F2);
    Rede(t);
    t.Preenche("Nome", QStringLiteral("SEM FORNECEDOR"));
    t.Preenche("CGCCPF", QStringLiteral("52998224725"));
    t.Preenche("Estado", QStringLiteral("SP"));
    t.Preenche("CodCidade", QStringLiteral("00001"));
    t.Clica("BtOk");
    // Only the last message is checked, because the recorder still holds the import question.
    EXPECT_EQ(mensagens.Textos().last(), QStringLiteral("Fornecedor não pode ficar em branco!"));
    // Only the first member was stored.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from VENDEND")).toInt(), 1);
    Fecha(t);
}

// FCadeiaSupervisorInvalida follows supervisors through the lookup and refuses a supervisor whose
// chain reaches the salesperson. For 0001 with 0002, the chain runs 0002, 0003, 0001, so it is
// refused. For 0005 with 0002 it ends past 0001 and is accepted. The 0007 and 0008 loop is
// refused. An unknown code, a chain ending empty, or no supervisor at all is accepted.
TEST_F(RedeVendedores, CadeiaDeSupervisores)
{
    // A loop elsewhere in the chain ends the walk too.
    const QMap<QString, QString> supervisores{{QStringLiteral("0002"), QStringLiteral("0003")},
                                              {QStringLiteral("0003"), QStringLiteral("0001")},
                                              {QStringLiteral("0007"), QStringLiteral("0008")},
                                              {QStringLiteral("0008"), QStringLiteral("0007")},
                                              {QStringLiteral("0009"), QString()}};
    // A code missing from the map gives an empty QString, which ends the chain.
    const auto de = [&](const QString& c) { return supervisores.value(c); };
    const struct {
        const char* vendedor;
        const char* supervisor;
        bool recusa;
    } casos[] = {{"0001", "0002", true}, {"0005", "0002", false}, {"0005", "0007", true},
                 {"0005", "0009", false}, {"0005", "0099", false}, {"0005", "", false}};
    for (const auto& c : casos)
        EXPECT_EQ(FCadeiaSupervisorInvalida(QString::fromLatin1(c.vendedor), QString::fromLatin1(c.supervisor), de),
                  c.recusa)
            << c.vendedor << " " << c.supervisor;

    // Through the screen: altering 0001 to report to 0002, whose supervisor reports to 0001.
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, CGCCPF, ESTADO, CODCIDADE, TIPOVENDEDOR) values "
                           "('0001', 'PRIMEIRO', '52998224725', 'SP', '00001', 'V')"));
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, TIPOVENDEDOR, CODSUPERVISOR) values "
                           "('0002', 'SEGUNDO', 'S', '0003')"));
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, TIPOVENDEDOR, CODSUPERVISOR) values "
                           "('0003', 'TERCEIRO', 'S', '0001')"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    Altera(t, "1");
    t.Preenche("CodSupervisor", QStringLiteral("0002"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("O supervisor selecionado não pode estar contido na rede deste vendedor!")});
    // The refused supervisor is cleared from the field, and the stored record keeps none.
    EXPECT_EQ(t.Campo("CodSupervisor")->text(), QString());
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(CODSUPERVISOR, '') from VENDEND where CODVENDEDOR = '0001'")).toString(),
              QString());
    Fecha(t);
}

// Five stored levels show in Nivel. Lowering it to 3 and opening the commission dialog gives three
// rows. Typing an amount for level 2 clears its percentage. Ok stores the levels, and they survive
// a cancelled alteration.
TEST_F(RedeVendedores, NiveisDeComissaoELimpeza)
{
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, CGCCPF, ESTADO, CODCIDADE, TIPOVENDEDOR, CODFORNEC) "
                           "values ('0001', 'MEMBRO', '52998224725', 'SP', '00001', 'R', '000012')"));
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, CGCCPF, ESTADO, CODCIDADE, TIPOVENDEDOR) values "
                           "('0002', 'VENDEDOR', '11144477735', 'SP', '00001', 'V')"));
    // Level i gets amount 0 and percentage i × 1.5, so level 2 starts at 3.0 and level 3 at 4.5.
    for (int i = 1; i <= 5; ++i)
        Executa(QStringLiteral("insert into COMISSAONIVEL values ('0001', :P1, 0, :P2)"), {i, i * 1.5});
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    Altera(t, "1");
    EXPECT_EQ(t.f->Nivel->value(), 5);
    EXPECT_TRUE(t.f->pnlNetworkMarketing->isVisible());
    t.f->Nivel->setFocus();
    // Two Down presses take the level count from 5 to 3.
    QTest::keyClick(t.f->Nivel, Qt::Key_Down);
    QTest::keyClick(t.f->Nivel, Qt::Key_Down);
    mensagens.aoAbrirDialogo = [](QDialog* d) {
        auto* n = qobject_cast<TFNetworkMarketing*>(d);
        ASSERT_TRUE(n);
        ASSERT_EQ(n->Valores.size(), 3);
        EXPECT_DOUBLE_EQ(n->Percentuais.at(1)->Valor(), 3.0);
        // An amount typed for level 2 clears its percentage; letters are not taken.
        n->Valores.at(1)->setFocus();
        n->Valores.at(1)->selectAll();
        // Only the digits of "1x0" are kept, giving an amount of 10.
        QTest::keyClicks(n->Valores.at(1), QStringLiteral("1x0"));
        EXPECT_DOUBLE_EQ(n->Percentuais.at(1)->Valor(), 0.0);
        QTest::mouseClick(n->btnOk, Qt::LeftButton);
    };
    QTest::mouseClick(t.f->btnComissao, Qt::LeftButton);
    // Levels 4 and 5 are gone, and level 2 holds 10.00 with 0.00 percent.
    EXPECT_EQ(Niveis("0001"), QStringLiteral("1=0.00/1.50;2=10.00/0.00;3=0.00/4.50"));
    t.Clica("BtCancelar");
    // A stored member keeps his levels when his alteration is cancelled.
    EXPECT_EQ(Niveis("0001"), QStringLiteral("1=0.00/1.50;2=10.00/0.00;3=0.00/4.50"));

    // Levels typed for a salesperson stored as Vendedor go when he is abandoned.
    Executa(QStringLiteral("insert into COMISSAONIVEL values ('0002', 1, 5, 0)"));
    // Cancelling the alteration of a type-V salesperson removes the levels stored for him.
    Altera(t, "2");
    t.Clica("BtCancelar");
    EXPECT_EQ(Niveis("0002"), QString());
    // And an alteration of a member into a Vendedor drops his levels with the save.
    Altera(t, "1");
    // TipoVendedor0 stores type V, and the save clears both the supplier and the levels.
    t.Escolhe("TipoVendedor0");
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), QStringList()) ;
    EXPECT_EQ(Valor(QStringLiteral("select TIPOVENDEDOR || '/' || coalesce(CODFORNEC, '') from VENDEND where "
                                   "CODVENDEDOR = '0001'"))
                  .toString(),
              QStringLiteral("V/"));
    EXPECT_EQ(Niveis("0001"), QString());
    Fecha(t);
}

TEST_F(RedeVendedores, SemOParametroNaoHaRede)
{
    // With NETWORKMARKETING set to N, the fifth type and the supplier field stay hidden.
    Executa(QStringLiteral("update PARAPDV set NETWORKMARKETING = 'N'"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    EXPECT_FALSE(t.f->findChild<QRadioButton*>(QStringLiteral("TipoVendedor4"))->isVisibleTo(t.f));
    EXPECT_FALSE(t.Campo("CodFornec")->isVisibleTo(t.f));
    Fecha(t);
}
} // namespace

namespace {
TEST_F(RedeVendedores, AlteracaoPelaTeclaComOCodigoDigitado)
{
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, CGCCPF, ESTADO, CODCIDADE, TIPOVENDEDOR) values "
                           "('0001', 'PRIMEIRO', '52998224725', 'SP', '00001', 'V')"));
    TGravadorMensagens mensagens;
    Tela t;
    Abre(t);
    // F3 focuses CodVendedor. Typing 1 loads 0001 for alteration with no message and the name
    // editable.
    t.Tecla(Qt::Key_F3);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodVendedor"));
    t.Preenche(QStringLiteral("1"));
    EXPECT_EQ(mensagens.Textos(), QStringList());
    EXPECT_EQ(t.Campo("Nome")->text(), QStringLiteral("PRIMEIRO"));
    EXPECT_TRUE(t.Campo("Nome")->isEnabled());
    Fecha(t);
}
} // namespace
