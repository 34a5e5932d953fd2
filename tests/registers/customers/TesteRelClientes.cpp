// The "Total" and "Parcial" customer reports: their pages from the
// selection's rows, and the run from the selection screen.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/db/Query.h"
#include "core/ui/Componentes.h"
#include "core/ui/FormRegistry.h"
#include "printing/Canvas.h"
#include "printing/RegistroPrinting.h"
#include "printing/TelaImp.h"
#include "registers/customers/Cliente.h"
#include "registers/customers/FiltroCl.h"
#include "registers/customers/RelClientes.h"

#include <QButtonGroup>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

// The fixture fills CLIENTE with three customers. The first is a company with a city, a segment
// and two product groups. The second is a person with a CPF and type 2. The third has no document
// at all.
class RelClientes : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // CLIENTE is emptied first so the reports see exactly these three rows.
        Executa(QStringLiteral("delete from CLIENTE"));
        // The update-or-insert matching on the key lets this step succeed whether or not the city
        // or segment already exists.
        Executa(QStringLiteral("update or insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00123', 'BETIM', 'MG') "
                               "matching (CODCIDADE)"));
        Executa(QStringLiteral("update or insert into CADSEGM (CODSEGMENTO, DESCRICAO) values ('001', 'POSTOS') "
                               "matching (CODSEGMENTO)"));
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('07', 'LUBRIFICANTES')"));
        Executa(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('03', 'FILTROS')"));
        // GRUPOSPRODUTO lists group codes separated by slashes. The report is expected to print
        // their descriptions in that same order, as "LUBRIFICANTES/FILTROS/".
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF, CEP, CODCIDADE, ESTADO, "
                               "CODSEGMENTO, GRUPOSPRODUTO, TIPOCLIENTE) values ('00000001', 'EMPRESA', 'J', "
                               "'11222333000181', '32210161', '00123', 'MG', '001', '07/03', 9)"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF, ESTADO, TIPOCLIENTE) values "
                               "('00000002', 'PESSOA', 'F', '52998224725', 'MG', 2)"));
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, ESTADO) values ('00000003', 'SEM DOC', "
                               "'F', 'MG')"));
    }
    std::unique_ptr<TQuery> Clientes()
    {
        auto q = std::make_unique<TQuery>();
        q->SetConnection(ZeZidivud.get());
        // DCLASCLI is added as an always-null column. The segment comes by a left join so
        // customers with no segment still appear. Ordering by code fixes the page order the tests
        // index into.
        q->SQL().SetText(QStringLiteral("select CLIENTE.*, cast(null as varchar(10)) as DCLASCLI, CADSEGM.DESCRICAO from "
                                        "CLIENTE left join CADSEGM on CADSEGM.CODSEGMENTO = CLIENTE.CODSEGMENTO "
                                        "order by CODCLIENTE"));
        q->Open();
        return q;
    }
};

TEST_F(RelClientes, TotalUmClientePorPagina)
{
    auto q = Clientes();
    // Total gives one page per customer, and the total text appears only at the end of the last
    // page.
    const QVector<TPaginaRelCliente> paginas = TRelClientes(ZeZidivud.get()).Total(*q, QStringLiteral("Total de registros ..: 3"));
    ASSERT_EQ(paginas.size(), 3);
    const QStringList p1 = paginas.at(0).Textos();
    EXPECT_TRUE(p1.contains(QStringLiteral("CGC/CPF: 11.222.333/0001-81"))) << p1.join(QLatin1Char('|')).toStdString();
    // The eight CEP digits print split 5-3.
    EXPECT_TRUE(p1.contains(QStringLiteral("Cep : 32210-161")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Cod. Cidade : 00123 BETIM")));
    EXPECT_TRUE(p1.contains(QStringLiteral("LUBRIFICANTES/FILTROS/")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Tipo Cliente: 9 ")));
    EXPECT_TRUE(paginas.at(1).Textos().contains(QStringLiteral("CGC/CPF: 529.982.247-25")));
    // Type 2 prints with the description "EPP", while type 9 prints with a blank one.
    EXPECT_TRUE(paginas.at(1).Textos().contains(QStringLiteral("Tipo Cliente: 2 EPP")));
    EXPECT_TRUE(paginas.at(2).Textos().contains(QStringLiteral("CGC/CPF: ")));
    EXPECT_EQ(paginas.at(2).Textos().last(), QStringLiteral("Total de registros ..: 3"));
    EXPECT_FALSE(paginas.at(1).Textos().contains(QStringLiteral("Total de registros ..: 3")));

    // Drawn into a PDF, one page each.
    QTemporaryDir pasta;
    TPaginaCanvas pagina;
    // 72 points per inch divided by 25.4 millimetres per inch gives points per millimetre.
    pagina.PontosPorUnidade = 72.0 / 25.4;
    int desenhadas = 0;
    ASSERT_TRUE(GeraPdfCanvas(QDir(pasta.path()).filePath(QStringLiteral("total.pdf")), pagina,
                              [&](TCanvasRelatorio& c) {
                                  TRelClientes::Desenha(c, paginas);
                                  // The page count is read inside the callback, while the canvas
                                  // it belongs to is still alive.
                                  desenhadas = c.Paginas();
                              }));
    EXPECT_EQ(desenhadas, 3);
}

TEST_F(RelClientes, ParcialEmBlocos)
{
    auto q = Clientes();
    // Parcial packs all three customers into a single page. Blank fields still print their label,
    // such as "CEP: " and "Segmento: ".
    const QVector<TPaginaRelCliente> paginas = TRelClientes(ZeZidivud.get()).Parcial(*q, QStringLiteral("Total de registros ..: 3"));
    ASSERT_EQ(paginas.size(), 1);
    const QStringList t = paginas.at(0).Textos();
    EXPECT_TRUE(t.contains(QStringLiteral("CGC: 11.222.333/0001-81"))) << t.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("CEP: 32210-161")));
    EXPECT_TRUE(t.contains(QStringLiteral("CEP: ")));
    EXPECT_TRUE(t.contains(QStringLiteral("Segmento: 001 - POSTOS")));
    EXPECT_TRUE(t.contains(QStringLiteral("Segmento: ")));
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório Parcial de Clientes")));
    EXPECT_EQ(t.last(), QStringLiteral("Total de registros ..: 3"));
}

TEST_F(RelClientes, TotalPelaSelecao)
{
    FormRegistry registro;
    registerPrintingForms(registro);
    int paginas = 0;
    QString resposta;
    // The static output hook is swapped for one that only records the answer and page count. The
    // previous hook is saved here and put back at the end of the test.
    TFFiltroCl::TSaidaCanvas anterior = TFFiltroCl::SaidaRelatorio();
    TFFiltroCl::SaidaRelatorio() = [&](const QString& r, const QString&, int n, const std::function<void(TCanvasRelatorio&)>&) {
        resposta = r;
        paginas = n;
    };
    TGravadorMensagens mensagens;
    // When the print dialog opens, its print button is clicked, which is expected to make the
    // answer "I".
    mensagens.aoAbrirDialogo = [](QDialog* d) { qobject_cast<TTelaImp*>(d)->BtImprimir->click(); };
    auto* cadastro = new TFCadClie;
    cadastro->show();
    // Clicking BtLista on the register opens the selection screen, which FFiltroCl then points to.
    QTest::mouseClick(cadastro->findChild<QPushButton*>(QStringLiteral("BtLista")), Qt::LeftButton);
    ASSERT_TRUE(FFiltroCl);
    TFFiltroCl* f = FFiltroCl.data();
    Executa(QStringLiteral("insert into VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, "
                           "TAMANHO) values (0, 'CLIENTE', 'CODCLIENTE', 'FFILTROCL', 'Código', 0, 'S', 'N', 8)"));
    // Button 0 of the report group picks the report to run. The first code "00000001" still
    // reaches all three customers, hence 3 pages.
    f->rgRelatorio->button(0)->click();
    f->findChild<QLineEdit*>(QStringLiteral("ClienteInic"))->setText(QStringLiteral("00000001"));
    QTest::mouseClick(f->BtOk, Qt::LeftButton);
    EXPECT_EQ(paginas, 3);
    EXPECT_EQ(resposta, QStringLiteral("I"));
    TFFiltroCl::SaidaRelatorio() = anterior;
    delete f;
    delete cadastro;
}
