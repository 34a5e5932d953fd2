// The password asked before a line of the sale is deleted or the sale is
// cancelled: the supervisor password, or any user signing with his own
// password, which leaves a MOVLOG record.
#include "PdvTeste.h"

#include "core/Senhas.h"

#include <QLineEdit>
#include <QPushButton>

using namespace pdv;

class SenhaCancelPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        Executa(QStringLiteral("update PARATLM set PEDESENHASAIDAPDV = 'S'"));
        Executa(QStringLiteral("update PARACAD set SENHALIB = :P1"), {FGeraHashSenha(QStringLiteral("SEGREDO"), 1000)});
        Executa(QStringLiteral("insert into CADUSUA (USUARIO, SENHA, GERENTE) values ('ANA', :P1, 'N')"),
                {FGeraHashSenha(QStringLiteral("123"), 1000)});
        Produto(QStringLiteral("000456"), QStringLiteral("PORCA"), 5);
        Estoque(QStringLiteral("000456"), 10);
    }
    void Tipo(int tipo)
    {
        Executa(QStringLiteral("update or insert into PARAMPDV (CODEMPRESA, TIPOSENHAAOCANCELAR) values ('01', :P1) "
                               "matching (CODEMPRESA)"),
                {tipo});
    }
    // Two lines keyed; Delete on the first.
    void ApagaPrimeira()
    {
        Abre();
        Inclui();
        Digita(QStringLiteral("123"));
        Digita(QString());
        Digita(QStringLiteral("456"));
        Digita(QString());
        ASSERT_EQ(Total(), QStringLiteral("15,00"));
        t.f->GridPDV->setCurrentCell(0, ColCodigo);
        TeclaGrade(Qt::Key_Delete);
    }
    int Logs() { return Valor(QStringLiteral("select count(*) from MOVLOG where ACAO = 'Liberacao'")).toInt(); }
};

TEST_F(SenhaCancelPdv, UsuarioComSenhaPropriaRegistraALiberacao)
{
    Tipo(1);
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        if (d->objectName() != QLatin1String("FSenhaAlcada"))
            return;
        QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("EdUsuario")), QStringLiteral("ANA"));
        QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("EdSenha")), QStringLiteral("123"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtOk")), Qt::LeftButton);
    };
    ApagaPrimeira();
    m_msgs.aoAbrirDialogo = {};
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("Confirma exclusão do item?")});
    EXPECT_EQ(Cel(0, ColCodigo), QStringLiteral("000456"));
    EXPECT_EQ(Total(), QStringLiteral("5,00"));
    EXPECT_EQ(Logs(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select NOMETAB || ':' || USUARIO || ':' || OBSERVACAO from MOVLOG")).toString(),
              // The sale is the user's salesman's (the header asks for none).
              QStringLiteral("PEDIDOC:ANA:Cancelamento de pedido - Usuario Logado: ADMIN Vend: 0007"));
}

TEST_F(SenhaCancelPdv, SenhaDeLiberacao)
{
    struct Caso {
        const char* senha;
        bool apagou;
    };
    Tipo(0);
    for (const Caso& c : {Caso{"ERRADA", false}, Caso{"segredo", true}}) {
        SCOPED_TRACE(c.senha);
        m_msgs.registros.clear();
        m_msgs.respostasTexto = {QString::fromLatin1(c.senha)};
        ApagaPrimeira();
        EXPECT_EQ(Cel(0, ColCodigo), c.apagou ? QStringLiteral("000456") : QStringLiteral("000123"));
        EXPECT_EQ(m_msgs.Textos().contains(QStringLiteral("Senha inválida.")), !c.apagou);
        EXPECT_EQ(Logs(), 0);
        // Leaving a sale with lines cancels it, and that asks the password
        // too; the screen must go, or it stays open for the tests after.
        m_msgs.respostasTexto = {QStringLiteral("segredo")};
        t.f->close();
        EXPECT_FALSE(t.f->isVisible());
        t.f = nullptr;
    }
}

TEST_F(SenhaCancelPdv, VendaVaziaNaoPedeSenha)
{
    Tipo(0);
    Abre();
    Inclui();
    t.Tecla(Qt::Key_Escape);
    QTest::mouseClick(t.f->BtCancelar, Qt::LeftButton);
    EXPECT_FALSE(m_msgs.Textos().contains(QStringLiteral("Senha inválida.")));
}
