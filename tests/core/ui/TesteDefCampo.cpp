// A register declared only with field declarations, driven as a user: the
// key zero-filled, upper case as typed, the required field, the lookup in
// another table and the row written.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/ui/CadastroPadrao.h"

#include <QApplication>

namespace {

class CadCidadesTeste : public TCadastroPadrao
{
public:
    CadCidadesTeste()
    {
        setObjectName(QStringLiteral("CadCidadesTeste"));
        Campo(TDefCampo(QStringLiteral("Código"), QStringLiteral("CodCidade"), QStringLiteral("CODCIDADE"))
                  .Tamanho(5).Chave());
        Campo(TDefCampo(QStringLiteral("Cidade"), QStringLiteral("Cidade"), QStringLiteral("CIDADE"))
                  .Tamanho(40).Maiusculas().Obrigatorio(QStringLiteral("Informe a cidade.")));
        Campo(TDefCampo(QStringLiteral("Estado"), QStringLiteral("Estado"), QStringLiteral("ESTADO"))
                  .Tamanho(2).Maiusculas().NovaLinha()
                  .Consulta(QStringLiteral("select ESTADO from ESTADOS where ESTADO = :P1"),
                            QStringLiteral("Estado não cadastrado.")));
        NomeTabela = QStringLiteral("CIDADES");
        LarguraChave = 5;
        MsgChaveBranco = QStringLiteral("Código em branco.");
        MsgChaveJaCadastrada = QStringLiteral("Código já cadastrado.");
        Prepara();
    }
};

} // namespace

class DefCampo : public CadastroTeste
{
};

TEST_F(DefCampo, CadastroSoDeDeclaracoes)
{
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
    Executa(QStringLiteral("delete from ESTADOS where ESTADO = 'XX'"));
    TGravadorMensagens mensagens;
    TTelaTeste<CadCidadesTeste> t;
    t.f = new CadCidadesTeste;
    t.f->show();
    QApplication::setActiveWindow(t.f);
    EXPECT_EQ(t.Campo("CodCidade")->maxLength(), 5);
    t.Tecla(Qt::Key_F2);
    t.Digita(QStringLiteral("77"));
    t.Enter();
    EXPECT_EQ(t.Campo("CodCidade")->text(), QStringLiteral("00077"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Cidade"));
    t.Enter(); // left empty
    t.Digita(QStringLiteral("campinas"));
    EXPECT_EQ(t.Campo("Cidade")->text(), QStringLiteral("CAMPINAS"));
    t.Enter();
    t.Digita(QStringLiteral("xx"));
    t.Enter();
    EXPECT_EQ(t.Campo("Estado")->text(), QString()); // refused and cleared
    t.Digita(QStringLiteral("sp"));
    t.Enter();
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Informe a cidade."), QStringLiteral("Estado não cadastrado.")}));
    EXPECT_EQ(Valor(QStringLiteral("select CIDADE || '/' || ESTADO from CIDADES where CODCIDADE = '00077'")).toString(),
              QStringLiteral("CAMPINAS/SP"));
    t.f->close();
    delete t.f;
}
