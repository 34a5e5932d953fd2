// Every register built on the register pattern says on its status bar what
// its last Ok or deletion saved, with the code written (the one proposed on
// an inclusion too), until the user starts another option.
#include "CadastroTeste.h"
#include "ExemplosBase.h"

#include "core/Mensagens.h"
#include "core/ui/CadastroPadrao.h"
#include "core/LoginContext.h"
#include "fuel/shifts/CadTanques.h"
#include "fuel/shifts/CadTurnos.h"
#include "registers/commercial/CadCfop.h"
#include "registers/commercial/CadFili.h"
#include "registers/commercial/FCST.h"
#include "registers/suppliers/CadCid.h"
#include "registers/products/FCdGrupo.h"

#include <QLabel>
#include <QRadioButton>
#include <functional>

namespace {

struct CasoGravacaoNaBarra {
    const char* nome;
    std::function<TCadastroPadrao*()> cria;
    std::function<void(TTelaTeste<TCadastroPadrao>&)> passos;
    const char* texto;   // the status bar's text after the steps
    const char* gravado; // the row as read back ("" when deleted)
    const char* consulta;
};

class GravacaoNaBarra : public CadastroTeste
{
protected:
    // The CFOP typed is one a new database brings as an example.
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // Removes the example rows of CFOP, so the 1102 typed in the CFOP case below is a new row
        // rather than one already there.
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CFOP")});
    }
    // Returns "<sem painel>" when no label named PainelGravacao exists, so a missing panel fails
    // every comparison, including the one that expects an empty text.
    static QString Barra(TCadastroPadrao* f)
    {
        auto* painel = f->findChild<QLabel*>(QStringLiteral("PainelGravacao"));
        return painel ? painel->text() : QStringLiteral("<sem painel>");
    }
};

} // namespace

TEST_F(GravacaoNaBarra, CadastrosDizemOQueGravaram)
{
    // The rows seeded here fix the codes that inclusion proposes: with turno 01 present, the
    // proposal is 02, and with group 001 present, it is 002.
    Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('01', 'MANHA')"));
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'BEBIDAS')"));
    const CasoGravacaoNaBarra casos[] = {
        {"turno incluído com o código proposto", [] { return new TCadTurnos; },
         [](auto& t) {
             // F2 starts an inclusion, and Enter accepts the proposed code without typing one.
             t.Tecla(Qt::Key_F2);
             t.Enter();
             t.Digita(QStringLiteral("tarde"));
             t.Clica("BtOk");
         },
         "Registro incluído, código 02.", "TARDE", "select DESCRICAO from TURNOS where CODTURNO = '02'"},
        {"turno alterado", [] { return new TCadTurnos; },
         [](auto& t) {
             // F3 starts an alteration of the key typed next, and Substitui replaces the
             // description rather than appending to it.
             t.Tecla(Qt::Key_F3);
             t.Digita(QStringLiteral("01"));
             t.Enter();
             t.Substitui(QStringLiteral("madrugada"));
             t.Clica("BtOk");
         },
         "Registro alterado, código 01.", "MADRUGADA", "select DESCRICAO from TURNOS where CODTURNO = '01'"},
        {"grupo incluído com o código proposto", [] { return new TFCdGrupo; },
         [](auto& t) {
             t.Tecla(Qt::Key_F2);
             t.Enter();
             t.Digita(QStringLiteral("filtros"));
             t.Clica("BtOk");
         },
         "Registro incluído, código 002.", "FILTROS", "select DESCRICAO from GRUPROD where CODGRUPO = '002'"},
        {"CFOP incluído com o código digitado", [] { return new TFCdCFOP; },
         [](auto& t) {
             // Here the code is typed, so the bar reports the typed 1102 and not a proposal.
             t.Tecla(Qt::Key_F2);
             t.Digita(QStringLiteral("1102"));
             t.Enter();
             t.Preenche("Descricao", QStringLiteral("COMPRA PARA COMERCIALIZACAO"));
             t.Escolhe("EntradaSaida0");
             t.Escolhe("Procedencia1");
             t.Clica("BtOk");
         },
         "Registro incluído, código 1102.", "COMPRA PARA COMERCIALIZACAO",
         "select DESCRICAO from CFOP where CFOP = '1102'"},
    };
    // Each case builds its own form, recorder and screen helper, so nothing one case raised or
    // left open reaches the next.
    for (const CasoGravacaoNaBarra& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens mensagens;
        TTelaTeste<TCadastroPadrao> t;
        t.f = c.cria();
        t.f->show();
        c.passos(t);
        // An empty list means the steps raised no message at all, neither an error nor a question.
        EXPECT_EQ(mensagens.Textos(), QStringList());
        // The value read back is trimmed, so padding in the column does not affect the comparison.
        EXPECT_EQ(Valor(QString::fromLatin1(c.consulta)).toString().trimmed(), QString::fromUtf8(c.gravado));
        EXPECT_EQ(Barra(t.f), QString::fromUtf8(c.texto));
        // The next option the user starts clears it.
        t.Tecla(Qt::Key_Escape);
        t.Tecla(Qt::Key_F5);
        // An empty QString, unlike "<sem painel>", requires the panel to still exist after the new
        // option starts.
        EXPECT_EQ(Barra(t.f), QString());
        t.f->close();
        // Runs pending deferred deletions, so the closed form is gone before the next case creates
        // another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A deletion says so too, with the code of the row it took away.
TEST_F(GravacaoNaBarra, ExclusaoDizOCodigoExcluido)
{
    Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('003', 'ADITIVOS')"));
    TGravadorMensagens mensagens;
    // The single queued answer is the Yes to the deletion question raised after Enter.
    mensagens.respostas = {true};
    TTelaTeste<TCadastroPadrao> t;
    t.f = new TFCdGrupo;
    t.f->show();
    // F4 starts a deletion of the key typed next.
    t.Tecla(Qt::Key_F4);
    t.Digita(QStringLiteral("003"));
    t.Enter();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from GRUPROD where CODGRUPO = '003'")).toInt(), 0);
    EXPECT_EQ(Barra(t.f), QStringLiteral("Registro excluído, código 003."));
    t.f->close();
}

// Registers whose deletion runs a routine of their own say it as the
// pattern's deletion does, and only when the row went.
TEST_F(GravacaoNaBarra, ExclusaoPropriaDizOCodigoExcluido)
{
    // Company 01 matches the CODEMPRESA of the PARAMECF and TANQUES rows inserted below.
    LoginContext().CodEmpresa = QStringLiteral("01");
    NivelDeAcesso(QStringLiteral("3"));
    Executa(QStringLiteral("insert into TURNOS (CODTURNO, DESCRICAO) values ('04', 'NOITE')"));
    Executa(QStringLiteral("update or insert into PARAMECF (CODEMPRESA, GRUPOCOMBUSTIVEL) values ('01', '001') "
                           "matching (CODEMPRESA)"));
    // The tank row refers to product 000085, whose group 001 is the one PARAMECF names.
    Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, CODGRUPO) values ('000085', 'GASOLINA', '001')"));
    Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, DESCRICAO, NUMBICOS, CODPROD) values "
                           "('01', '01/02', 'TANQUE GASOLINA', 1, '000085')"));
    // The CST case types 7, and the bar must show 007; the cidade case types 77 and must show
    // 00077, so the bar reports the code as padded, not as typed.
    Executa(QStringLiteral("update or insert into CST (CODTRIBUT, ISENTOOUTRAS) values ('007', '0') matching (CODTRIBUT)"));
    Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00077', 'ITU', 'SP')"));
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00078', 'SALTO', 'SP')"));
    // This filial uses city 00078, not the 00077 that the cidade case deletes.
    Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, RAZAOSOCIAL, CGC, ENDERECO, ESTADO, CODCIDADE, "
                           "CIDADE, CEP, MASCARACTB) values ('05', 'CINCO', 'CINCO', '11222333000181', 'RUA', 'SP', "
                           "'00078', 'SALTO', '13320-000', '#.##.')"));
    // Unlike CasoGravacaoNaBarra, each case here is only a deletion, described by its key and the
    // answer given.
    struct Caso {
        const char* nome;
        std::function<TCadastroPadrao*()> cria;
        const char* codigo;  // typed in the key after F4
        bool confirma;       // the answer to the deletion question
        const char* texto;   // the status bar's text afterwards
        const char* restam;  // rows of the key left
    };
    // The unconfirmed case runs first, so turno 04 still exists for the confirmed case after it,
    // and its bar must stay empty.
    const Caso casos[] = {
        {"turno não confirmado", [] { return new TCadTurnos; }, "04", false, "",
         "select count(*) from TURNOS where CODTURNO = '04'"},
        {"turno", [] { return new TCadTurnos; }, "04", true, "Registro excluído, código 04.",
         "select count(*) from TURNOS where CODTURNO = '04'"},
        {"tanque", [] { return new TFCadTanques; }, "01/02", true, "Registro excluído, código 01/02.",
         "select count(*) from TANQUES where CODTANQUE = '01/02'"},
        {"CST", [] { return new TFCST; }, "7", true, "Registro excluído, código 007.",
         "select count(*) from CST where CODTRIBUT = '007'"},
        {"cidade", [] { return new TCadCid; }, "77", true, "Registro excluído, código 00077.",
         "select count(*) from CIDADES where CODCIDADE = '00077'"},
        {"filial", [] { return new TCadFili; }, "05", true, "Registro excluído, código 05.",
         "select count(*) from FILIAIS where CODEMPRESA = '05'"},
    };
    // Cases run in array order against the same database, so each deletion sees what the earlier
    // ones left.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens mensagens;
        mensagens.respostas = {c.confirma};
        TTelaTeste<TCadastroPadrao> t;
        t.f = c.cria();
        t.f->show();
        t.Tecla(Qt::Key_F4);
        t.Digita(QString::fromLatin1(c.codigo));
        t.Enter();
        // Exactly one message must appear, the deletion question. On failure, all recorded texts
        // are joined with | to show what came instead.
        EXPECT_EQ(mensagens.registros.size(), 1) << mensagens.Textos().join(QLatin1Char('|')).toStdString();
        // The count query must give 0 rows when the deletion was confirmed and 1 when it was not.
        EXPECT_EQ(Valor(QString::fromLatin1(c.restam)).toInt(), c.confirma ? 0 : 1);
        EXPECT_EQ(Barra(t.f), QString::fromUtf8(c.texto));
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
