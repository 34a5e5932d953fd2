// The city register driven as a user drives it: its own fields, checks,
// deletion refusals, search panel, listing order, municipality search and
// the municipality import, with the rows left in the database.
#include "CadastroTeste.h"
#include "GravadorLista.h"
#include "EscritorXls.h"

#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FrmCadastroBasico.h"
#include "core/Mensagens.h"
#include "registers/suppliers/CadCid.h"
#include "registers/suppliers/RegistroSuppliers.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <ostream>


namespace {

// Plain TTelaTeste over the city screen; the fixture's Abre creates it.
struct Tela : TTelaTeste<TCadCid> {
};

// kVazia is the empty-table message. kDuas is what Cidades() returns for the two starting cities,
// the expected table whenever a case changes nothing.
const QString kVazia = QStringLiteral("Nenhuma cidade cadastrada.");
const char* const kDuas = "00012=BELO HORIZONTE/MG/3106200;00007=CAMPINAS/SP/3509502";

} // namespace

class CadastroCidades : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // SP and MG are made to exist whatever the database held, through update or insert
        // matching ESTADO. RS is removed so the unknown-state case finds it missing.
        for (const char* uf : {"SP", "MG"})
            Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values (:P1, 18) matching (ESTADO)"),
                    {QString::fromLatin1(uf)});
        Executa(QStringLiteral("delete from ESTADOS where ESTADO = 'RS'"));
    }
    // The four values are bound to :P1 through :P4 from UTF-8 text.
    void InsereCidade(const char* codigo, const char* nome, const char* uf, const char* mun)
    {
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values (:P1, :P2, :P3, :P4)"),
                {QString::fromUtf8(codigo), QString::fromUtf8(nome), QString::fromUtf8(uf), QString::fromUtf8(mun)});
    }
    void CidadesIniciais()
    {
        InsereCidade("00007", "CAMPINAS", "SP", "3509502");
        InsereCidade("00012", "BELO HORIZONTE", "MG", "3106200");
    }
    // Cities by code descending as "code=name/state/municipality", with an empty municipality when
    // it is null; kDuas is one example.
    QString Cidades()
    {
        return Valor(QStringLiteral("select list(C, ';') from (select CODCIDADE || '=' || CIDADE || '/' || ESTADO || "
                                    "'/' || coalesce(CODMUNICIPIO, '') as C from CIDADES order by CODCIDADE desc)"))
            .toString();
    }
    // Municipalities by code ascending as "code=name/state", with the code trimmed.
    QString Municipios()
    {
        return Valor(QStringLiteral("select list(M, ';') from (select trim(CODMUNICIPIO) || '=' || CIDADE || '/' || "
                                    "coalesce(ESTADO, '') as M from MUNICIPIOS order by CODMUNICIPIO)"))
            .toString();
    }
    // The screen for the current user, shown and active.
    Tela Abre()
    {
        // The screen is created with new and left to the caller: each test closes it and flushes
        // deferred deletions. setActiveWindow makes it the active window while keys are sent.
        Tela t;
        t.f = new TCadCid;
        t.f->show();
        QApplication::setActiveWindow(t.f);
        return t;
    }
};

namespace {
struct Caso {
    const char* nome;
    bool comCidades;       // 00007 CAMPINAS SP and 00012 BELO HORIZONTE MG
    const char* usos;      // tables that point to 00007 before the screen opens
    // passos drives the screen. confere, when set, runs after passos and before the messages and
    // the table are compared.
    std::function<void(Tela&)> passos;
    QStringList mensagens; // every message shown, in order
    const char* cidades;   // CIDADES afterwards, by code descending
    std::function<void(Tela&)> confere = {};
};
} // namespace

TEST_F(CadastroCidades, CamposChecagensEExclusao)
{
    const QString jaCadastrada = QStringLiteral("Cidade/Município já cadastrado(s)!");
    const QString confirma = QStringLiteral("Confirma exclusão desta cidade?");
    const Caso casos[] = {
        {"inclusao com codigo proposto", true, "",
         [](Tela& t) {
             // F2 starts an inclusion and proposes one above the highest code, 00012 + 1 = 00013.
             // Lowercase input is stored in capitals. After Ok the screen stays in inclusion, with
             // 00014 proposed and the name cleared.
             t.Tecla(Qt::Key_F2);
             EXPECT_EQ(t.Campo("CodCidade")->text(), QStringLiteral("00013"));
             t.Enter();
             t.Preenche(QStringLiteral("sumare"));
             t.Preenche(QStringLiteral("sp"));
             t.Digita(QStringLiteral("3552403"));
             t.Clica("BtOk");
         },
         {}, "00013=SUMARE/SP/3552403;00012=BELO HORIZONTE/MG/3106200;00007=CAMPINAS/SP/3509502",
         [](Tela& t) {
             EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao);
             EXPECT_EQ(t.Campo("CodCidade")->text(), QStringLiteral("00014"));
             EXPECT_EQ(t.Campo("Cidade")->text(), QString());
         }},
        {"inclusao em tabela vazia", false, "",
         [](Tela& t) {
             // With no city in the table, the proposed code is 00001.
             t.Tecla(Qt::Key_F2);
             EXPECT_EQ(t.Campo("CodCidade")->text(), QStringLiteral("00001"));
             t.Enter();
             t.Preenche(QStringLiteral("SANTOS"));
             t.Preenche(QStringLiteral("SP"));
             t.Preenche(QStringLiteral("3548500"));
             t.Clica("BtOk");
         },
         {}, "00001=SANTOS/SP/3548500"},
        {"cidade e estado repetidos", true, "",
         [](Tela& t) {
             // Name and state already used by 00007 are refused with the message. Nothing is
             // written, and the screen stays in inclusion.
             t.Tecla(Qt::Key_F2);
             t.Enter();
             t.Preenche(QStringLiteral("CAMPINAS"));
             t.Preenche(QStringLiteral("SP"));
             t.Digita(QStringLiteral("1"));
             t.Clica("BtOk");
         },
         {jaCadastrada}, kDuas, [](Tela& t) { EXPECT_EQ(t.f->Opcao, TOpcao::Inclusao); }},
        {"mesmo nome em outro estado", true, "",
         [](Tela& t) {
             // The same name in MG is accepted, so the duplicate check takes name and state
             // together.
             t.Tecla(Qt::Key_F2);
             t.Enter();
             t.Preenche(QStringLiteral("CAMPINAS"));
             t.Preenche(QStringLiteral("MG"));
             t.Digita(QStringLiteral("1"));
             t.Clica("BtOk");
         },
         {}, "00013=CAMPINAS/MG/1;00012=BELO HORIZONTE/MG/3106200;00007=CAMPINAS/SP/3509502"},
        {"estado inexistente", true, "",
         [](Tela& t) {
             // RS was removed in SetUp, so the state is refused, cleared and focused again.
             t.Tecla(Qt::Key_F2);
             t.Enter();
             t.Preenche(QStringLiteral("PORTO ALEGRE"));
             t.Preenche(QStringLiteral("RS"));
         },
         {QStringLiteral("Estado não cadastrado.")}, kDuas,
         [](Tela& t) {
             EXPECT_EQ(t.FocoNome(), QStringLiteral("Estado"));
             EXPECT_EQ(t.Campo("Estado")->text(), QString());
         }},
        {"campos em branco", true, "",
         [](Tela& t) {
             // Each Enter on a blank field gives that field's message. The municipality's message
             // comes twice, once from its Enter and again from Ok, and the focus ends on CodMun.
             t.Tecla(Qt::Key_F2);
             t.Enter();
             t.Enter(); // blank name
             t.Preenche(QStringLiteral("X"));
             t.Enter(); // blank state
             t.Preenche(QStringLiteral("SP"));
             t.Enter(); // blank municipality
             t.Clica("BtOk"); // Ok checks it again
         },
         {QStringLiteral("O campo nome não pode ficar em branco."), QStringLiteral("O campo estado não pode ficar em branco."),
          QStringLiteral("O código do município não pode ficar em branco."),
          QStringLiteral("O código do município não pode ficar em branco.")},
         kDuas, [](Tela& t) { EXPECT_EQ(t.FocoNome(), QStringLiteral("CodMun")); }},
        {"codigo em branco e ja cadastrado", true, "",
         [](Tela& t) {
             // A cleared proposed code is refused on Enter. "7a" keeps only the digit, and 7
             // padded to 00007 is then refused as already registered, leaving the code empty.
             t.Tecla(Qt::Key_F2);
             t.Campo("CodCidade")->clear();
             t.Enter();
             t.Digita(QStringLiteral("7a"));
             EXPECT_EQ(t.Campo("CodCidade")->text(), QStringLiteral("7"));
             t.Enter();
         },
         {QStringLiteral("O código da cidade não pode ficar em branco."), QStringLiteral("Código da cidade já cadastrado.")},
         kDuas, [](Tela& t) { EXPECT_EQ(t.Campo("CodCidade")->text(), QString()); }},
        {"alteracao so do municipio", true, "",
         [](Tela& t) {
             // F3 asks for the code and then moves focus to the name. Two Enters pass the name and
             // the state, and selecting all lets the new municipality code replace the old one.
             t.Tecla(Qt::Key_F3);
             t.Preenche(QStringLiteral("12"));
             EXPECT_EQ(t.FocoNome(), QStringLiteral("Cidade"));
             t.Enter();
             t.Enter();
             t.Campo("CodMun")->selectAll();
             t.Digita(QStringLiteral("3106201"));
             t.Clica("BtOk");
         },
         {}, "00012=BELO HORIZONTE/MG/3106201;00007=CAMPINAS/SP/3509502"},
        {"alteracao para cidade existente", true, "",
         [](Tela& t) {
             // Changing 00012 to the name and state of 00007 is refused just like a duplicate
             // inclusion.
             t.Tecla(Qt::Key_F3);
             t.Preenche(QStringLiteral("12"));
             t.Campo("Cidade")->setText(QStringLiteral("CAMPINAS"));
             t.Campo("Estado")->setText(QStringLiteral("SP"));
             t.Clica("BtOk");
         },
         {jaCadastrada}, kDuas},
        {"codigo nao cadastrado", true, "",
         [](Tela& t) {
             // F5 with an unknown code only gives the message.
             t.Tecla(Qt::Key_F5);
             t.Preenche(QStringLiteral("99"));
         },
         {QStringLiteral("Código não cadastrado.")}, kDuas},
        {"exclusao sem codigo abre so o codigo", true, "",
         [](Tela& t) {
             // F4 with no city shown asks for the code first, with an empty state word and BtInc
             // still enabled. Typing 7 asks for confirmation, respostas answers yes, and 00007 is
             // deleted.
             t.Tecla(Qt::Key_F4);
             EXPECT_EQ(t.f->Opcao, TOpcao::Exclusao);
             EXPECT_EQ(t.f->PalavraEstado(), QString());
             EXPECT_EQ(t.FocoNome(), QStringLiteral("CodCidade"));
             EXPECT_TRUE(t.Bt("BtInc")->isEnabled());
             t.Preenche(QStringLiteral("7"));
         },
         {confirma}, "00012=BELO HORIZONTE/MG/3106200"},
        {"exclusao pela consulta", true, "",
         [](Tela& t) {
             // Deleting from a consultation removes 00012, and the screen then shows the remaining
             // 00007.
             t.Tecla(Qt::Key_F5);
             t.Preenche(QStringLiteral("12"));
             t.Tecla(Qt::Key_F4);
         },
         {confirma}, "00007=CAMPINAS/SP/3509502",
         [](Tela& t) { EXPECT_EQ(t.Campo("CodCidade")->text(), QStringLiteral("00007")); }},
        {"cidade de fornecedor e filial", true, "FORNECE,FILIAIS",
         [](Tela& t) {
             // Rows in FORNECE and FILIAIS that point to 00007 block the deletion with one message
             // naming both, before any confirmation is asked. The city stays on screen in
             // Exclusao.
             t.Tecla(Qt::Key_F4);
             t.Preenche(QStringLiteral("7"));
         },
         {QStringLiteral("Exclusão inválida. Existem registros cadastrado(s) de\rfornecedor(es),filiais com esta cidade.")},
         kDuas,
         [](Tela& t) {
             EXPECT_EQ(t.Campo("CodCidade")->text(), QStringLiteral("00007"));
             EXPECT_EQ(t.Campo("Cidade")->text(), QStringLiteral("CAMPINAS"));
             EXPECT_EQ(t.f->Opcao, TOpcao::Exclusao);
         }},
        {"cidade de cliente", true, "CLIENTE",
         [](Tela& t) {
             // A client row blocks the deletion too. Since it started from a consultation, the
             // screen stays in consultation with the city shown.
             t.Tecla(Qt::Key_F5);
             t.Preenche(QStringLiteral("7"));
             t.Tecla(Qt::Key_F4);
         },
         {QStringLiteral("Exclusão inválida. Existem registros cadastrado(s) de\rcliente(s) com esta cidade.")}, kDuas,
         [](Tela& t) {
             EXPECT_TRUE(t.f->EmConsulta);
             EXPECT_EQ(t.Campo("CodCidade")->text(), QStringLiteral("00007"));
             EXPECT_EQ(t.Campo("Cidade")->text(), QStringLiteral("CAMPINAS"));
         }},
        {"tabela vazia", false, "",
         [](Tela& t) {
             // On an empty table, F3, F4 and F5 each give only the empty-table message.
             for (int k : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5})
                 t.Tecla(k);
         },
         {kVazia, kVazia, kVazia}, ""},
        {"pesquisa em tabela vazia abre", false, "",
         [](Tela& t) { t.Tecla(Qt::Key_F8); }, {}, "",
         [](Tela& t) {
             // The search opens even on an empty table, with the panel shown and the focus in
             // EdPesquisa.
             EXPECT_EQ(t.f->PalavraEstado(), QStringLiteral("Pesquisa"));
             EXPECT_TRUE(t.f->PnPesquisa->isVisible());
             EXPECT_EQ(t.FocoNome(), QStringLiteral("EdPesquisa"));
         }},
        {"pesquisa localiza pelo nome", true, "",
         [](Tela& t) {
             // Searching for "cam" and pressing Enter on the grid loads 00007 into a consultation
             // and hides the panel.
             t.Tecla(Qt::Key_F8);
             t.Digita(QStringLiteral("cam"));
             t.Clica("BtLocaliza");
             t.f->Grade()->setFocus();
             t.Enter();
         },
         {}, kDuas,
         [](Tela& t) {
             EXPECT_EQ(t.Campo("CodCidade")->text(), QStringLiteral("00007"));
             EXPECT_EQ(t.f->PalavraEstado(), QStringLiteral("Consulta"));
             EXPECT_FALSE(t.f->PnPesquisa->isVisible());
             t.Clica("BtProximo"); // back in code order: 00007 then 00012
             EXPECT_EQ(t.Campo("CodCidade")->text(), QStringLiteral("00012"));
         }},
        {"escape fecha a importacao", true, "",
         [](Tela& t) {
             // The import box opens with BtImportar disabled. Enter on an empty path moves the
             // focus to BtArquivo, and Escape closes only the box, leaving the screen open.
             t.Clica("BtImpMunicipio");
             EXPECT_TRUE(t.f->GbImporta->isVisible());
             EXPECT_FALSE(t.Bt("BtImportar")->isEnabled());
             t.Enter(); // empty path: on to "..."
             EXPECT_EQ(t.FocoNome(), QStringLiteral("BtArquivo"));
             t.Tecla(Qt::Key_Escape);
         },
         {}, kDuas,
         [](Tela& t) {
             EXPECT_FALSE(t.f->GbImporta->isVisible());
             EXPECT_TRUE(t.f->isVisible());
             // During an inclusion BtImpMunicipio is disabled, and leaving the inclusion with
             // Escape enables it again.
             t.Tecla(Qt::Key_F2);
             EXPECT_FALSE(t.Bt("BtImpMunicipio")->isEnabled());
             t.Tecla(Qt::Key_Escape);
             EXPECT_TRUE(t.Bt("BtImpMunicipio")->isEnabled());
         }},
    };

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from the same state. The referencing rows a case may add, and all
        // cities, are removed first. Then the two starting cities and the rows named in usos, all
        // pointing to 00007, are inserted.
        Executa(QStringLiteral("delete from FORNECE where CODFORNEC = '999999'"));
        Executa(QStringLiteral("delete from FILIAIS where CODEMPRESA = '98'"));
        Executa(QStringLiteral("delete from CLIENTE where CODCLIENTE = '99999999'"));
        Executa(QStringLiteral("delete from CIDADES"));
        if (c.comCidades)
            CidadesIniciais();
        const QString usos = QString::fromLatin1(c.usos);
        if (usos.contains(QLatin1String("FORNECE")))
            Executa(QStringLiteral("insert into FORNECE (CODFORNEC, CODCIDADE) values ('999999', :P1)"), {"00007"});
        if (usos.contains(QLatin1String("FILIAIS")))
            Executa(QStringLiteral("insert into FILIAIS (CODEMPRESA, CODCIDADE) values ('98', :P1)"), {"00007"});
        if (usos.contains(QLatin1String("CLIENTE")))
            Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, CODCIDADE) values ('99999999', :P1)"), {"00007"});
        TGravadorMensagens gravador;
        // Answers yes to the first question, which is the deletion confirmation in the cases that
        // ask for one.
        gravador.respostas = {true};
        Tela t = Abre();
        c.passos(t);
        if (c.confere)
            c.confere(t);
        EXPECT_EQ(gravador.Textos(), c.mensagens);
        EXPECT_EQ(Cidades(), QString::fromLatin1(c.cidades));
        // Closing and then flushing deferred deletions must leave CadCid null, so no case hands an
        // open screen to the next.
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(CadCid.isNull());
    }
}

TEST_F(CadastroCidades, ListagemPorNomeOuPorCodigo)
{
    CidadesIniciais();
    const struct {
        bool alfabetica;
        QStringList linhas;
    } casos[] = {
        {true, {"0:00012|28:BELO HORIZONTE|71:MG", "0:00007|28:CAMPINAS|71:SP"}},
        {false, {"0:00007|28:CAMPINAS|71:SP", "0:00012|28:BELO HORIZONTE|71:MG"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.alfabetica);
        TGravadorLista lista;
        // The listing is routed into lista through PGeraImpressao. The answer to the alphabetical
        // question picks the order: name order puts BELO HORIZONTE first, and code order puts
        // 00007 first.
        TFrmCadastroBasico::DefineExecutorLista(
            [&lista](TFrmCadastroBasico& f) { static_cast<TCadCid&>(f).PGeraImpressao(lista); });
        TGravadorMensagens gravador;
        gravador.respostas = {c.alfabetica};
        Tela t = Abre();
        t.Tecla(Qt::Key_F6);
        EXPECT_EQ(gravador.Textos(), QStringList{QStringLiteral("Deseja emitir relatório em ordem alfabética?\r"
                                                               "Respondendo \"Não\" o mesmo saíra em ordem de código.")});
        EXPECT_EQ(lista.cabecalho, QStringLiteral("Relatorio Cidades/Codigo,000;Cidade,028;Estado,069/77"));
        EXPECT_EQ(lista.linhas, c.linhas);
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CadastroCidades, BuscaDoMunicipio)
{
    Executa(QStringLiteral("insert into MUNICIPIOS (CODMUNICIPIO, CIDADE, ESTADO) values ('3548500', 'SANTOS', 'SP')"));
    const struct {
        const char* nome;
        bool escolhe;
        const char* codigo;
    } casos[] = {{"escolhido", true, "3548500"}, {"sem escolha", false, ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens gravador;
        const bool escolhe = c.escolhe;
        // The hook runs when the dialog opens. The dialog must be a TFPesqMunicipio with the typed
        // city as its search text. Choosing searches, selects the first row and picks it, while
        // returning early leaves the dialog without a choice. An ASSERT failure inside the hook
        // returns from the hook only.
        gravador.aoAbrirDialogo = [escolhe](QDialog* d) {
            auto* p = qobject_cast<TFPesqMunicipio*>(d);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->EdPesquisa()->text(), QStringLiteral("SANTOS"));
            if (!escolhe)
                return;
            p->Pesquisa();
            p->Grade()->selectRow(0);
            p->Escolhe();
        };
        Tela t = Abre();
        // BtBusca is disabled when the screen opens and enabled once an inclusion reaches the
        // municipality field. It is disabled again after BtCancelar.
        EXPECT_FALSE(t.Bt("BtBusca")->isEnabled());
        t.Tecla(Qt::Key_F2);
        t.Enter();
        t.Preenche(QStringLiteral("SANTOS"));
        t.Preenche(QStringLiteral("SP"));
        t.Digita(QStringLiteral("9"));
        ASSERT_TRUE(t.Bt("BtBusca")->isEnabled());
        t.Clica("BtBusca");
        EXPECT_EQ(gravador.dialogos, QStringList{QStringLiteral("FPesqMunicipio")});
        // Without a choice the field ends empty, losing the typed 9 as well.
        EXPECT_EQ(t.Campo("CodMun")->text(), QString::fromLatin1(c.codigo));
        t.Clica("BtCancelar");
        EXPECT_FALSE(t.Bt("BtBusca")->isEnabled());
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CadastroCidades, ImportacaoDeMunicipiosPelaTela)
{
    const QString arquivo = PastaTemporaria() + QStringLiteral("/municipios.xls");
    // The sheet has a header row, then each state as a two-digit code row followed by its cities.
    // The expected result holds only the cities, each with the state of the code row above it (35
    // as SP, 31 as MG).
    ASSERT_TRUE(GravaXls(arquivo, {{QStringLiteral("CoMunicipio"), QStringLiteral("NoMunicipio"), QStringLiteral("CoCep")},
                                   {QStringLiteral("35"), QStringLiteral("SÃO PAULO")},
                                   {QStringLiteral("3509502"), QStringLiteral("Campinas")},
                                   {QStringLiteral("3548500"), QStringLiteral("Santos")},
                                   {QStringLiteral("31"), QStringLiteral("MINAS GERAIS")},
                                   {QStringLiteral("3106200"), QStringLiteral("Belo Horizonte")}}));
    const QString esperado = QStringLiteral("3106200=Belo Horizonte/MG;3509502=Campinas/SP;3548500=Santos/SP");
    // A path ending in .XLS is refused with the message and imports nothing. Importing the same
    // sheet twice leaves the same three rows.
    const struct {
        const char* nome;
        QString caminho;
        QStringList mensagens;
        QString municipios;
    } casos[] = {
        {"extensao maiuscula recusada", PastaTemporaria() + QStringLiteral("/municipios.XLS"),
         {QStringLiteral("O caminho informado não contém um arquivo válido.")}, QString()},
        {"planilha importada", arquivo, {}, esperado},
        {"segunda vez nada muda", arquivo, {}, esperado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens gravador;
        // respostasTexto is what the file dialog returns, and pedidos records the request with its
        // filter label.
        gravador.respostasTexto = {c.caminho};
        Tela t = Abre();
        t.Clica("BtImpMunicipio");
        EXPECT_EQ(t.FocoNome(), QStringLiteral("EdCaminho"));
        t.Clica("BtArquivo");
        ASSERT_EQ(gravador.pedidos.size(), 1);
        EXPECT_EQ(gravador.pedidos.at(0).rotulo, QStringLiteral("Arquivos do Microsoft Excel |*.xls"));
        EXPECT_EQ(t.Campo("EdCaminho")->text(), c.caminho);
        ASSERT_TRUE(t.Bt("BtImportar")->isEnabled());
        t.Clica("BtImportar");
        EXPECT_EQ(gravador.Textos(), c.mensagens);
        EXPECT_EQ(Municipios(), c.municipios);
        // Whatever the outcome, the box closes, the path is cleared, no override cursor is left
        // and RoDuduriv has no open transaction.
        EXPECT_FALSE(t.f->GbImporta->isVisible());
        EXPECT_EQ(t.Campo("EdCaminho")->text(), QString());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(RoDuduriv->InTransaction());
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CadastroCidades, MenuRegistraATela)
{
    // The registry filled by registerSuppliersForms creates the screen by class name. The screen
    // is deleted directly because it is never shown or closed.
    FormRegistry registro;
    registerSuppliersForms(registro);
    ASSERT_TRUE(registro.Existe(QStringLiteral("TCadCid")));
    QWidget* w = registro.Cria(QStringLiteral("TCadCid"), nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Cidades"));
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("BtImpMunicipio"))->text(), QStringLiteral("Imp. &Município"));
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("BtBusca"))->toolTip(),
              QStringLiteral("Localiza o Código do Município"));
    delete w;
}
