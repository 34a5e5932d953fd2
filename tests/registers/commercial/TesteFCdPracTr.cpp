// The work-area register driven as a user drives it: codes, a city added to
// an existing area, a city repeated, an area deleted whole and a
// description changed for the whole area.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/ui/FormRegistry.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"
#include "registers/commercial/FCdPracTr.h"

#include <QPushButton>

#include <QCoreApplication>

namespace {

using TelaFCdPracTr = TTelaTeste<TFCdPracTr>;

// Every test here starts at access level "3" with state SP and three cities, 00001 to 00003, so
// each city code the tests type already exists.
class CadastroPracas : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        NivelDeAcesso(QStringLiteral("3"));
        // "update or insert ... matching (ESTADO)" inserts SP or updates its rate if SP is already
        // there, so SetUp does not fail on a duplicate state.
        Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)"));
        // Each code goes in as :P1, and its name is "CIDADE " plus the code, e.g. "CIDADE 00003",
        // which is the text the listing test later looks for.
        for (const char* c : {"00001", "00002", "00003"})
            Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values (:P1, :P2, 'SP')"),
                    {QString::fromLatin1(c), QStringLiteral("CIDADE ") + QString::fromLatin1(c)});
    }
    QString Pracas()
    {
        // Each row becomes CODPRACA:CODCIDADE:DESCRICAO, and the rows are joined with ';' in area
        // then city order; e.g. two cities of area 7 give "0007:00001:ZONA NORTE;0007:00002:ZONA
        // NORTE".
        return Valor(QStringLiteral("select list(P, ';') from (select CODPRACA || ':' || CODCIDADE || ':' || DESCRICAO "
                                    "as P from PRACTRA order by CODPRACA, CODCIDADE)"))
            .toString();
    }
    // Fills the fields in the order a user takes them, with Enter after the area code and after
    // the city, then presses Ok.
    static void Inclui(TelaFCdPracTr& t, const char* codigo, const char* cidade, const char* descricao)
    {
        t.Preenche("CodPraca", QString::fromLatin1(codigo));
        t.Enter();
        t.Preenche("Estado", QStringLiteral("SP"));
        t.Preenche("CodCidade", QString::fromLatin1(cidade));
        t.Enter();
        // An empty descricao ("" has a zero first character) leaves the description untouched, for
        // an area whose description the screen brings in itself.
        if (*descricao)
            t.Preenche("Descricao", QString::fromLatin1(descricao));
        t.Clica("BtOk");
    }
};

TEST_F(CadastroPracas, InclusaoCidadeRepetidaEDescricaoDaPraca)
{
    TGravadorMensagens mensagens;
    TelaFCdPracTr t;
    t.f = new TFCdPracTr;
    t.f->show();
    // With PRACTRA empty, F2 proposes "0001"; once area 7 is stored the next proposal is "0008",
    // not the still free 0001.
    t.Tecla(Qt::Key_F2);
    EXPECT_EQ(t.Campo("CodPraca")->text(), QStringLiteral("0001"));
    // The short codes "7" and "1" are stored padded, as "0007" and "00001", and the description is
    // stored in upper case.
    Inclui(t, "7", "1", "zona norte");
    EXPECT_EQ(Pracas(), QStringLiteral("0007:00001:ZONA NORTE"));
    EXPECT_EQ(t.Campo("CodPraca")->text(), QStringLiteral("0008"));
    // Another city of area 7: its description comes along.
    t.Preenche("CodPraca", QStringLiteral("7"));
    t.Enter();
    // An existing area brings its description and locks the field, so the new city takes the same
    // description.
    EXPECT_EQ(t.Campo("Descricao")->text(), QStringLiteral("ZONA NORTE"));
    EXPECT_FALSE(t.Campo("Descricao")->isEnabled());
    t.Preenche("Estado", QStringLiteral("SP"));
    t.Preenche("CodCidade", QStringLiteral("2"));
    t.Clica("BtOk");
    EXPECT_EQ(Pracas(), QStringLiteral("0007:00001:ZONA NORTE;0007:00002:ZONA NORTE"));
    // The same city twice: at the city check and at Ok.
    t.Preenche("CodPraca", QStringLiteral("7"));
    t.Enter();
    t.Preenche("Estado", QStringLiteral("SP"));
    t.Preenche("CodCidade", QStringLiteral("1"));
    // City 1 is refused twice, first on Enter and again at Ok, each time with its own wording and
    // in that order; nothing is added.
    t.Enter();
    t.Preenche("CodCidade", QStringLiteral("1"));
    t.Clica("BtOk");
    EXPECT_EQ(mensagens.Textos(), (QStringList{QStringLiteral("Cidade já cadastrada para esta praça!"),
                                               QStringLiteral("Cidade Já cadastrada para esta praça.")}));
    EXPECT_EQ(Pracas(), QStringLiteral("0007:00001:ZONA NORTE;0007:00002:ZONA NORTE"));
    t.Clica("BtCancelar");
    // "A7" is not a code.
    t.Tecla(Qt::Key_F5);
    t.Preenche("CodPraca", QStringLiteral("A7"));
    t.Enter();
    // value(2) is the third message, after the two above; it yields an empty string if no third
    // message came, so the check still fails plainly.
    EXPECT_EQ(mensagens.Textos().value(2), QStringLiteral("Código inválido!"));
    t.f->close();
}

TEST_F(CadastroPracas, AlteracaoMudaAPracaInteiraEExclusaoApagaTodasAsCidades)
{
    // Area 0003 gets two cities with one description and area 0004 gets one city, so the checks
    // show that changes reach both cities of 0003 and leave 0004 alone.
    for (const char* c : {"00001", "00002"})
        Executa(QStringLiteral("insert into PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) values ('0003', :P1, 'CENTRO')"),
                {QString::fromLatin1(c)});
    Executa(QStringLiteral("insert into PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) values ('0004', '00003', 'SUL')"));
    // With integration on, deleted rows are logged in MVINTEG; deleting area 0003 leaves two rows
    // with ACAO 'E', one per city.
    LoginContext().UsarInteg = true;
    TGravadorMensagens mensagens;
    mensagens.respostas = {true};
    TelaFCdPracTr t;
    t.f = new TFCdPracTr;
    t.f->show();
    // F3 alteration: choosing one city of area 3 puts the focus on Descricao, and the new text is
    // written to both cities of the area.
    t.Tecla(Qt::Key_F3);
    t.Preenche("CodPraca", QStringLiteral("3"));
    t.Enter();
    t.Preenche("Estado", QStringLiteral("SP"));
    t.Preenche("CodCidade", QStringLiteral("2"));
    t.Enter();
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Descricao"));
    t.Preenche("Descricao", QStringLiteral("centro expandido"));
    t.Clica("BtOk");
    EXPECT_EQ(Pracas(), QStringLiteral("0003:00001:CENTRO EXPANDIDO;0003:00002:CENTRO EXPANDIDO;0004:00003:SUL"));
    t.Clica("BtCancelar");
    // F4 deletion: choosing city 1 alone asks once, the queued yes answers it, and both cities of
    // area 3 are removed.
    t.Tecla(Qt::Key_F4);
    t.Preenche("CodPraca", QStringLiteral("3"));
    t.Enter();
    t.Preenche("Estado", QStringLiteral("SP"));
    t.Preenche("CodCidade", QStringLiteral("1"));
    t.Enter();
    EXPECT_EQ(mensagens.Textos(),
              QStringList{QStringLiteral("Você deseja excluir esta praça com todas as cidades relacionadas a ela?")});
    EXPECT_EQ(Pracas(), QStringLiteral("0004:00003:SUL"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MVINTEG where TABELA = 'PRACTRA' and ACAO = 'E'")).toInt(), 2);
    t.f->close();
}

TEST_F(CadastroPracas, ListagemDeUmaPracaOuDeTodasPelaOpcaoL)
{
    // The printing forms are registered so the F6 listing can open its print screen; the hook
    // below presses that screen's print button as it opens.
    FormRegistry registro;
    registerPrintingForms(registro);
    LoginContext().NomeFilial = QStringLiteral("POSTO TESTE");
    Executa(QStringLiteral("insert into PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) values ('0003', '00001', 'CENTRO')"));
    Executa(QStringLiteral("insert into PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) values ('0003', '00002', 'CENTRO')"));
    Executa(QStringLiteral("insert into PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) values ('0005', '00003', 'SUL')"));
    ListagemEmArquivo(QStringLiteral("FCdPracT")); // the name is kept in 8 characters
    TGravadorMensagens mensagens;
    mensagens.aoAbrirDialogo = [](QDialog* d) { qobject_cast<TTelaImp*>(d)->BtImprimir->click(); };
    TelaFCdPracTr t;
    t.f = new TFCdPracTr;
    t.f->show();
    // F6 is the listing option: focus goes to CodPraca and the description stays locked, since
    // only the area code picks what is listed.
    t.Tecla(Qt::Key_F6);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodPraca"));
    EXPECT_FALSE(t.Campo("Descricao")->isEnabled());
    // A code that is not an area is refused; "5" lists area 0005 alone.
    t.Preenche("CodPraca", QStringLiteral("9"));
    t.Enter();
    t.Preenche("CodPraca", QStringLiteral("5"));
    t.Enter();
    // "9" is refused, and this is the only message, so "5" is accepted and listed at once.
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Código não cadastrado!")});
    QByteArray lista = Listagem();
    EXPECT_TRUE(lista.contains("Listagem de Pra")) << lista.toStdString();
    EXPECT_TRUE(lista.contains(" 0005    SUL")) << lista.toStdString();
    EXPECT_TRUE(lista.contains("CIDADE 00003")) << lista.toStdString();
    EXPECT_FALSE(lista.contains("CENTRO")) << lista.toStdString();
    // The screen stays in the listing: an empty code lists every area.
    EXPECT_TRUE(t.Campo("CodPraca")->isEnabled());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodPraca"));
    // This list holds both 0003 and 0005, so the "5" typed earlier no longer limits it when Ok is
    // pressed.
    t.Clica("BtOk");
    lista = Listagem();
    EXPECT_TRUE(lista.contains(" 0003    CENTRO")) << lista.toStdString();
    EXPECT_TRUE(lista.contains(" 0005    SUL")) << lista.toStdString();
    t.f->close();
}

TEST_F(CadastroPracas, InclusaoNaConsultaAcrescentaCidadeAPracaMostrada)
{
    Executa(QStringLiteral("insert into PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) values ('0003', '00001', 'CENTRO')"));
    TGravadorMensagens mensagens;
    TelaFCdPracTr t;
    t.f = new TFCdPracTr;
    t.f->show();
    t.Tecla(Qt::Key_F5);
    t.Preenche("CodPraca", QStringLiteral("3"));
    t.Enter();
    t.Preenche("Estado", QStringLiteral("SP"));
    t.Enter();
    t.Preenche("CodCidade", QStringLiteral("1"));
    t.Enter();
    // The test stops here unless BtProximo is visible, because the steps below need a record shown
    // by the consultation.
    ASSERT_TRUE(t.Bt("BtProximo")->isVisible());
    // BtInc from the consultation keeps the area shown, "0003", empties the city, puts focus on
    // Estado and disables BtAlt.
    t.Clica("BtInc");
    EXPECT_EQ(t.Campo("CodPraca")->text(), QStringLiteral("0003"));
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Estado"));
    EXPECT_EQ(t.Campo("CodCidade")->text(), QString());
    EXPECT_FALSE(t.Bt("BtAlt")->isEnabled());
    t.Preenche("Estado", QStringLiteral("SP"));
    t.Enter();
    t.Preenche("CodCidade", QStringLiteral("2"));
    t.Enter();
    t.Clica("BtOk");
    EXPECT_TRUE(mensagens.Textos().isEmpty()) << mensagens.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Pracas(), QStringLiteral("0003:00001:CENTRO;0003:00002:CENTRO"));
    t.f->close();
}

TEST_F(CadastroPracas, EscapeComDescricaoRecomecaAInclusao)
{
    Executa(QStringLiteral("insert into PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) values ('0003', '00001', 'CENTRO')"));
    TGravadorMensagens mensagens;
    TelaFCdPracTr t;
    t.f = new TFCdPracTr;
    t.f->show();
    t.Tecla(Qt::Key_F2);
    t.Preenche("CodPraca", QStringLiteral("9"));
    t.Enter();
    t.Preenche("Estado", QStringLiteral("SP"));
    t.Enter();
    t.Preenche("CodCidade", QStringLiteral("2"));
    t.Enter();
    t.Preenche("Descricao", QStringLiteral("leste"));
    // Escape with a description typed restarts the inclusion instead of leaving it: the option
    // stays Inclusao, the fields are emptied and the new proposal is "0004", one past the stored
    // 0003; the "9" typed is dropped.
    t.Tecla(Qt::Key_Escape);
    EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao);
    EXPECT_EQ(t.Campo("CodPraca")->text(), QStringLiteral("0004"));
    EXPECT_EQ(t.Campo("Descricao")->text(), QString());
    EXPECT_EQ(t.Campo("CodCidade")->text(), QString());
    EXPECT_EQ(t.FocoNome(), QStringLiteral("CodPraca"));
    // Without a description Escape leaves the option.
    t.Tecla(Qt::Key_Escape);
    EXPECT_EQ(t.f->Opcao, TOpcao::Nenhuma);
    // Only the seeded row remains, so neither Escape stored area 9.
    EXPECT_EQ(Pracas(), QStringLiteral("0003:00001:CENTRO"));
    t.f->close();
}

TEST_F(CadastroPracas, NaGradeSetasNaoApagamOTextoDigitado)
{
    for (const char* p : {"0001", "0002", "0003"})
        Executa(QStringLiteral("insert into PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) values (:P1, '00001', 'P')"),
                {QString::fromLatin1(p)});
    TGravadorMensagens mensagens;
    TelaFCdPracTr t;
    t.f = new TFCdPracTr;
    t.f->show();
    t.Tecla(Qt::Key_F8);
    t.Digita(QStringLiteral("000"));
    t.Tecla(Qt::Key_Down);
    // "000" and "3" make "0003"; had Down cleared it, "3" alone finds nothing.
    t.Digita(QStringLiteral("3"));
    t.Enter();
    EXPECT_EQ(t.Campo("CodPraca")->text(), QStringLiteral("0003"));
    EXPECT_TRUE(mensagens.Textos().isEmpty());
    t.f->close();
}

} // namespace
