// The customer status register driven as a user drives it: proposed and
// typed codes, the refusals and a deletion that leaves customers alone.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "registers/suppliers/FCdClCli.h"

#include <QCoreApplication>

namespace {

using TelaFCdClCli = TTelaTeste<TFCdClCli>;

// Status lists the statuses as CODCLASCLI:DESCRICAO sorted by code and joined with ";", an empty
// string when there are none.
class CadastroStatusClientes : public CadastroTeste
{
protected:
    QString Status()
    {
        return Valor(QStringLiteral("select list(S, ';') from (select CODCLASCLI || ':' || DESCRICAO as S from CLASCLI "
                                    "order by CODCLASCLI)"))
            .toString();
    }
};

// F2 proposes 001 on an empty table and 008 after 007. Typing "7" over the proposal is taken as
// 007 and refused as already there. "A1" is refused as invalid, with nothing written. Accepting
// the proposal and typing "bom" stores BOM.
TEST_F(CadastroStatusClientes, CodigosERecusas)
{
    NivelDeAcesso(QStringLiteral("3"));
    const struct {
        const char* nome;
        const char* existente; // a status already there, or empty
        const char* digitado;  // typed over the proposal
        const char* proposto;
        QStringList mensagens;
        const char* depois;
    } casos[] = {
        {"tabela vazia", "", "", "001", {}, "001:BOM"},
        {"depois do 007", "007", "", "008", {}, "007:X;008:BOM"},
        {"sete ja existe", "007", "7", "008", {QStringLiteral("Código já Cadastrado !")}, "007:X"},
        {"codigo invalido", "", "A1", "001", {QStringLiteral("Código inválido !")}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from CLASCLI"));
        if (*c.existente)
            Executa(QStringLiteral("insert into CLASCLI (CODCLASCLI, DESCRICAO) values (:P1, 'X')"),
                    {QString::fromLatin1(c.existente)});
        TGravadorMensagens mensagens;
        TelaFCdClCli t;
        t.f = new TFCdClCli;
        t.f->show();
        t.Tecla(Qt::Key_F2);
        EXPECT_EQ(t.Campo("CodClasCli")->text(), QString::fromLatin1(c.proposto));
        // A typed code is checked on Enter in the code field; otherwise Enter keeps the proposal
        // and moves on to the description.
        if (*c.digitado) {
            t.Substitui(QString::fromLatin1(c.digitado));
            t.Enter();
        } else {
            t.Enter();
            t.Digita(QStringLiteral("bom"));
            t.Clica("BtOk");
        }
        EXPECT_EQ(mensagens.Textos(), c.mensagens);
        EXPECT_EQ(Status(), QString::fromLatin1(c.depois));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Deleting status 005 asks once, and with yes the status is gone while the customer that used it
// still holds 005.
TEST_F(CadastroStatusClientes, ExclusaoNaoMexeNosClientes)
{
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("insert into CLASCLI (CODCLASCLI, DESCRICAO) values ('005', 'VIP')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CODCLASCLI) values ('00000001', 'C', '005')"));
    TGravadorMensagens mensagens;
    // The queued yes answers the deletion question.
    mensagens.respostas = {true};
    TelaFCdClCli t;
    t.f = new TFCdClCli;
    t.f->show();
    t.Tecla(Qt::Key_F4);
    t.Digita(QStringLiteral("5"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Confirma Exclusão desta classificação de Cliente ?")});
    EXPECT_EQ(Status(), QString());
    EXPECT_EQ(Valor(QStringLiteral("select CODCLASCLI from CLIENTE")).toString(), QStringLiteral("005"));
    t.f->close();
}

} // namespace
