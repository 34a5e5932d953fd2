// The salesperson listing through its route filter and the question about
// deactivated salespeople, and the deletion check over orders, quotes and
// invoices.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/ui/AbreTela.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"
#include "registers/commercial/FCdVende.h"
#include "registers/commercial/FiltraVendedor.h"

#include <QCoreApplication>
#include <QTest>

namespace {
using Tela = TTelaTeste<TFCdVende>;

// Fixture that registers the printing forms, seeds one city, one route and three salespeople, and
// sends the FCdVende listing to a file to be read back. 0001 ANA is active, on route 00010, with a
// CEP and a city. 0002 BIA is inactive, reaches route 00010 only through CODROTA3, and has a city
// code missing from CIDADES. 0003 CAIO is active with no route.
class ListaVendedores : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        FormRegistry registro;
        registerPrintingForms(registro);
        NivelDeAcesso(QStringLiteral("3"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'SAO PAULO', 'SP')"));
        Executa(QStringLiteral("insert into ROTAS (CODROTA, NOMEROTA) values ('00010', 'CENTRO')"));
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, CODCIDADE, CEP, CODROTA, CODROTA3, ATIVO) values "
                               "('0001', 'ANA ROTA', '00001', '01310100', '00010', null, 'S')"));
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, CODCIDADE, CODROTA3, ATIVO) values "
                               "('0002', 'BIA TERCEIRA ROTA', '00009', '00010', 'N')"));
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, ATIVO) values ('0003', 'CAIO SEM ROTA', 'S')"));
        ListagemEmArquivo(QStringLiteral("FCdVende"));
    }
    // Opens the screen and presses F6. The dialog hook types the route into the filter and presses
    // Imprimir on the preview. The one queued answer decides whether deactivated salespeople are
    // included. Returns the listing file's contents.
    QByteArray Lista(const QString& rota, bool desativados)
    {
        TGravadorMensagens mensagens;
        mensagens.respostas = {desativados};
        // The hook runs for each dialog opened while the recorder lives, telling the dialogs apart
        // by their type.
        mensagens.aoAbrirDialogo = [rota](QDialog* d) {
            if (auto* f = qobject_cast<TFFiltraVendedor*>(d)) {
                f->Rota->Codigo()->setFocus();
                QTest::keyClicks(f->Rota->Codigo(), rota);
                QTest::mouseClick(f->BtOk, Qt::LeftButton);
            } else if (auto* t = qobject_cast<TTelaImp*>(d)) {
                t->BtImprimir->click();
            }
        };
        Tela t;
        t.f = new TFCdVende;
        t.f->show();
        t.Tecla(Qt::Key_F6);
        EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Deseja visualizar os vendedores desativados?")});
        t.f->close();
        // Pending deferred deletions are delivered so the closed screen is gone before the listing
        // is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Listagem();
    }
};

// An empty route lists all three salespeople. Route 10 alone lists only the active one on it.
// Route 10 with deactivated also lists BIA, who matches only through CODROTA3.
TEST_F(ListaVendedores, RotaEDesativados)
{
    const QByteArray todos = Lista(QString(), true);
    EXPECT_TRUE(todos.contains("ANA ROTA") && todos.contains("BIA TERCEIRA ROTA") && todos.contains("CAIO SEM ROTA"))
        << todos.toStdString();
    // The CEP prints with a hyphen, 01310100 as 01310-100, and the city and route names are joined
    // in.
    EXPECT_TRUE(todos.contains("01310-100")) << todos.toStdString();
    EXPECT_TRUE(todos.contains("SAO PAULO")) << todos.toStdString();
    EXPECT_TRUE(todos.contains("CENTRO")) << todos.toStdString();
    // Typing 10 selects route 00010.
    const QByteArray rota = Lista(QStringLiteral("10"), false);
    EXPECT_TRUE(rota.contains("ANA ROTA")) << rota.toStdString();
    EXPECT_FALSE(rota.contains("BIA TERCEIRA ROTA")); // deactivated
    EXPECT_FALSE(rota.contains("CAIO SEM ROTA"));
    const QByteArray rotaComDesativados = Lista(QStringLiteral("10"), true);
    EXPECT_TRUE(rotaComDesativados.contains("BIA TERCEIRA ROTA")) << rotaComDesativados.toStdString();
}

// Salesperson 0003 has an order through CODVENDEDOR2, a quote and an invoice. The delete is
// refused with an offer to deactivate, and answering no leaves ATIVO as S.
TEST_F(ListaVendedores, ExclusaoVerificaPedidosOrcamentosENotas)
{
    Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODVENDEDOR2) values ('01', '55', "
                           "'00000001', '0003')"));
    Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, CODVENDEDOR) values ('01', '00000001', '0003')"));
    Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODVENDEDOR) values ('01', '000001', '1', "
                           "'0003')"));
    TGravadorMensagens mensagens;
    mensagens.respostas = {false};
    Tela t;
    t.f = new TFCdVende;
    t.f->show();
    t.Tecla(Qt::Key_F4);
    // F4 followed by typing 3 picks salesperson 0003.
    t.Preenche(QStringLiteral("3"));
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Processo abortado. Existe(m) pedido,orçamento,Nota fiscal "
                                                             "para este vendedor, deseja desativa-lo? ")});
    EXPECT_EQ(Valor(QStringLiteral("select ATIVO from VENDEND where CODVENDEDOR = '0003'")).toString(), QStringLiteral("S"));
    t.f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

namespace {
// F2 then F9 puts focus on Cep. A CEP found once fills address, district, state and city code. A
// CEP shared by two streets fills only state and city code. An unknown CEP shows a message and
// fills nothing. Afterwards, each satellite button asks the screen opener for its class.
TEST_F(ListaVendedores, CepPreencheOEnderecoEBotoesSatelites)
{
    Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00002', 'CAMPINAS', 'SP')"));
    Executa(QStringLiteral("insert into CEP (RUA, BAIRRO1, CIDADE, UF, CEP) values ('AV PAULISTA', 'BELA VISTA', "
                           "'SAO PAULO', 'SP', '01310100')"));
    for (const char* rua : {"RUA UM", "RUA DOIS"})
        Executa(QStringLiteral("insert into CEP (RUA, BAIRRO1, CIDADE, UF, CEP) values (:P1, 'CENTRO', 'CAMPINAS', "
                               "'SP', '13010000')"),
                {QString::fromLatin1(rua)});
    const struct {
        const char* cep;
        const char* resultado; // endereço|bairro|estado|cidade
        QStringList mensagens;
    } casos[] = {{"01310100", "AV PAULISTA|BELA VISTA|SP|00001", {}},
                 {"13010000", "||SP|00002", {}},
                 {"99999999", "|||", {QStringLiteral("CEP não encontrado !")}}};
    for (const auto& c : casos) {
        TGravadorMensagens mensagens;
        Tela t;
        t.f = new TFCdVende;
        t.f->show();
        t.Tecla(Qt::Key_F2);
        t.Tecla(Qt::Key_F9);
        EXPECT_EQ(t.FocoNome(), QStringLiteral("Cep"));
        t.Digita(QString::fromLatin1(c.cep));
        t.Enter();
        // The four fields are joined with pipes so that one string comparison checks them all.
        const QString r = t.Campo("Endereco")->text() + QLatin1Char('|') + t.Campo("Bairro")->text() + QLatin1Char('|')
                          + t.Campo("Estado")->text() + QLatin1Char('|') + t.Campo("CodCidade")->text();
        EXPECT_EQ(r, QString::fromLatin1(c.resultado)) << c.cep;
        EXPECT_EQ(mensagens.Textos(), c.mensagens) << c.cep;
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList abertas;
    // The replacement opener records each requested class and opens nothing. The previous opener
    // is kept so it can be put back.
    const TAbridorTelas anterior = DefineAbridorTelas([&abertas](const QString& classe) -> QWidget* {
        abertas << classe;
        return nullptr;
    });
    Tela t;
    t.f = new TFCdVende;
    t.f->show();
    for (const char* b : {"BtEtiqueta", "BtIncluiCidade", "BtIncluiPraca"})
        t.Clica(b);
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("TFEtqVend"), QStringLiteral("TCadCid"), QStringLiteral("TFCdPracTr")}));
    // Putting the previous opener back keeps it for later tests.
    DefineAbridorTelas(anterior);
    t.f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

namespace {
// F8 opens the search. Name matching ignores case and takes a partial name. The praça filter pads
// the code, an unknown praça is reported, and choosing a grid row fills the register.
TEST_F(ListaVendedores, PesquisaComFiltrosDeNomePracaETipo)
{
    Executa(QStringLiteral("insert into PRACTRA (CODPRACA, CODCIDADE, DESCRICAO) values ('0007', '00001', 'CENTRO')"));
    Executa(QStringLiteral("update VENDEND set CODPRACA = '0007', TIPOVENDEDOR = 'S' where CODVENDEDOR = '0003'"));
    Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, TIPOVENDEDOR, ATIVO) values ('0004', 'CAIO D''AVILA', "
                           "'V', 'S')"));
    TGravadorMensagens mensagens;
    Tela t;
    t.f = new TFCdVende;
    t.f->show();
    t.Tecla(Qt::Key_F8);
    EXPECT_EQ(t.FocoNome(), QStringLiteral("Vendedor"));
    // Counts the rows in the grid's model after each search.
    const auto linhas = [&] { return t.f->Grade()->model()->rowCount(); };
    // A name with an apostrophe is only a value.
    t.Digita(QStringLiteral("caio d'"));
    t.Clica("btnPesquisar");
    EXPECT_EQ(linhas(), 1);
    // The field is cleared and focused again so the new text goes into it.
    t.Campo("Vendedor")->clear();
    t.Campo("Vendedor")->setFocus();
    t.Digita(QStringLiteral("CAIO"));
    t.Clica("btnPesquisar");
    // CAIO matches both CAIO SEM ROTA and CAIO D'AVILA.
    EXPECT_EQ(linhas(), 2);
    t.Preenche("CodPracaPesq", QStringLiteral("7"));
    t.Clica("btnPesquisar");
    // 7 is padded to 0007, and only 0003 is on that praça.
    EXPECT_EQ(t.Campo("CodPracaPesq")->text(), QStringLiteral("0007"));
    EXPECT_EQ(linhas(), 1);
    t.Preenche("CodPracaPesq", QStringLiteral("99"));
    t.Clica("btnPesquisar");
    EXPECT_EQ(mensagens.Textos(), QStringList{QStringLiteral("Código da praça não cadastrado!")});
    // The chosen one is shown, and browsing goes over every salesperson again.
    t.Campo("Vendedor")->clear();
    t.Clica("btnPesquisar");
    // With the name cleared the search returns all four salespeople.
    EXPECT_EQ(linhas(), 4);
    t.f->Grade()->setFocus();
    t.f->Grade()->selectRow(3); // by name: ANA, BIA, CAIO D'AVILA, CAIO SEM ROTA
    t.Enter();
    EXPECT_EQ(t.Campo("CodVendedor")->text(), QStringLiteral("0003"));
    t.Clica("BtProximo");
    // After 0003 the next record is 0004.
    EXPECT_EQ(t.Campo("CodVendedor")->text(), QStringLiteral("0004"));
    t.f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace
