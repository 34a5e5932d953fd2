// The tax situation codes driven as a user drives them: the code filled to
// three digits, the CFOP list inside the alteration's transaction, the
// deletion of a code with its list and the access levels.
#include "CadastroTeste.h"
#include "ExemplosBase.h"

#include "core/Mensagens.h"
#include "registers/commercial/FCST.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using TelaFCST = TTelaTeste<TFCST>;

class CadastroCST : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CFOP")});
        for (const char* c : {"5102", "5405"})
            Executa(QStringLiteral("insert into CFOP (CFOP, DESCRICAO) values (:P1, 'VENDA')"), {QString::fromLatin1(c)});
    }
    QString Codigos() { return Valor(QStringLiteral("select list(CODTRIBUT || ':' || ISENTOOUTRAS) from CST")).toString(); }
    int Cfops() { return Valor(QStringLiteral("select count(*) from CST_CFOP")).toInt(); }
    // The CFOP dialog: each code typed and added.
    static std::function<void(QDialog*)> Adiciona(QStringList cfops)
    {
        return [cfops](QDialog* d) {
            auto* e = d->findChild<QLineEdit*>(QStringLiteral("CodCFOP"));
            for (const QString& c : cfops) {
                e->setFocus();
                QTest::keyClicks(e, c);
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtAdicionar")), Qt::LeftButton);
                e->clear();
            }
            d->accept();
        };
    }
};

TEST_F(CadastroCST, InclusaoCfopsEmAlteracaoEExclusao)
{
    NivelDeAcesso(QStringLiteral("3"));
    TGravadorMensagens mensagens;
    TelaFCST t;
    t.f = new TFCST;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Preenche("CodTrib", QStringLiteral("1"));
    t.Enter();
    QTest::mouseClick(t.f->RbOutras, Qt::LeftButton);
    t.Clica("BtOk");
    EXPECT_EQ(Codigos(), QStringLiteral("001:1"));
    t.Clica("BtCancelar");

    // CFOPs added in an alteration: 5102 twice is one row; Ok keeps them.
    t.Tecla(Qt::Key_F3);
    t.Preenche("CodTrib", QStringLiteral("1"));
    t.Enter();
    mensagens.aoAbrirDialogo = Adiciona({QStringLiteral("5102"), QStringLiteral("5102")});
    t.Clica("BtCFOP");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("O CFOP já cadastro para este CST!")});
    t.Clica("BtOk");
    EXPECT_EQ(Cfops(), 1);

    // Added and then cancelled: gone again.
    t.Tecla(Qt::Key_F3);
    t.Preenche("CodTrib", QStringLiteral("1"));
    t.Enter();
    mensagens.aoAbrirDialogo = Adiciona({QStringLiteral("5405")});
    t.Clica("BtCFOP");
    t.Clica("BtCancelar");
    EXPECT_EQ(Cfops(), 1);

    // Deleting the code deletes its list.
    mensagens.respostas = {true};
    t.Tecla(Qt::Key_F4);
    t.Preenche("CodTrib", QStringLiteral("1"));
    t.Enter();
    EXPECT_EQ(Codigos(), QString());
    EXPECT_EQ(Cfops(), 0);
    t.f->close();
}

// In the CFOP dialog, Enter on the lookup while the code is blank drops it
// down on the first CFOP, nothing chosen; nothing is added.
TEST_F(CadastroCST, ListaDeCfopAbreComEnterSemCodigo)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("insert into CST (CODTRIBUT, ISENTOOUTRAS) values ('001', '0')"));
    TGravadorMensagens mensagens;
    TelaFCST t;
    t.f = new TFCST;
    t.f->show();
    t.Tecla(Qt::Key_F3);
    t.Preenche("CodTrib", QStringLiteral("1"));
    t.Enter();
    QString falha = QStringLiteral("sem diálogo");
    mensagens.aoAbrirDialogo = [&falha](QDialog* d) {
        falha = FalhaListaAbertaComEnter(d->findChild<QComboBox*>(QStringLiteral("MostraCFOP")), QStringLiteral("VENDA"));
        d->accept();
    };
    t.Clica("BtCFOP");
    EXPECT_EQ(falha, QString());
    EXPECT_EQ(mensagens.Textos(), QStringList());
    t.Clica("BtOk");
    EXPECT_EQ(Cfops(), 0);
    t.f->close();
}

TEST_F(CadastroCST, Nivel1SoConsulta)
{
    NivelDeAcesso(QStringLiteral("1"));
    Executa(QStringLiteral("update or insert into CST (CODTRIBUT, ISENTOOUTRAS) values ('002', '0') matching (CODTRIBUT)"));
    TGravadorMensagens mensagens;
    TelaFCST t;
    t.f = new TFCST;
    t.f->show();
    EXPECT_FALSE(t.Bt("BtInc")->isEnabled());
    EXPECT_FALSE(t.Bt("BtExc")->isEnabled());
    t.Tecla(Qt::Key_F2);
    t.Tecla(Qt::Key_F4);
    EXPECT_EQ(t.f->Opcao, TOpcao::Nenhuma);
    t.Tecla(Qt::Key_F5);
    t.Preenche("CodTrib", QStringLiteral("2"));
    t.Enter();
    EXPECT_TRUE(t.f->RbIsenta->isChecked());
    EXPECT_FALSE(t.Bt("BtExc")->isEnabled());
    EXPECT_FALSE(t.Bt("BtAlt")->isEnabled());
    t.f->close();
}

// Typing in an alteration holds no transaction (other terminals are not kept
// waiting): the CFOPs chosen meanwhile are kept by the screen and written
// with the code by Ok, in one short transaction.
TEST_F(CadastroCST, AlteracaoNaoSeguraTransacao)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("update or insert into CST (CODTRIBUT, ISENTOOUTRAS) values ('003', '0') matching (CODTRIBUT)"));
    TGravadorMensagens mensagens;
    TelaFCST t;
    t.f = new TFCST;
    t.f->show();
    t.Tecla(Qt::Key_F3);
    t.Preenche("CodTrib", QStringLiteral("3"));
    t.Enter();
    t.Preenche("TipoICMS", QStringLiteral("12"));
    EXPECT_FALSE(t.f->Conexao()->InTransaction());
    mensagens.aoAbrirDialogo = Adiciona({QStringLiteral("5405")});
    t.Clica("BtCFOP");
    EXPECT_FALSE(t.f->Conexao()->InTransaction());
    EXPECT_EQ(Cfops(), 0);
    t.Clica("BtOk");
    EXPECT_FALSE(t.f->Conexao()->InTransaction());
    EXPECT_EQ(Valor(QStringLiteral("select list(CFOP) from CST_CFOP where CODTRIBUT = '003'")).toString(),
              QStringLiteral("5405"));
    EXPECT_EQ(Valor(QStringLiteral("select TIPOICMSDAPI from CST where CODTRIBUT = '003'")).toString().trimmed(),
              QStringLiteral("12"));
    t.f->close();
}

} // namespace
