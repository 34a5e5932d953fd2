// The sale's print through the order-print engine, as the program wires it
// (the sales printing library registers the engine): "&Listagem" and the
// closing print the TABPDV layout once per copy to the file port and count
// the print; with the delivery slips at the end of the sale the closing
// asks for models and copies and prints the slips instead of the sale.
#include "PdvTeste.h"

#include "core/ui/Componentes.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "printing/documents/EscolhaImpressao.h"
#include "printing/documents/TabPdv.h"
#include "sales/closing/FPDVEnc.h"
#include "sales/printing/RegistroSalesPrinting.h"

#include <QCheckBox>

namespace {

class ImpressaoPedidoPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        registerSalesPrintingForms(*m_registro);
        m_pasta = AjustesImpressao().PastaSaida;
        AjustesImpressao().PastaSaida = PastaTemporaria();
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, ATIVO) values ('00000005', 'CARLOS', 'S')"));
        Produto(QStringLiteral("000456"), QStringLiteral("PORCA"), 5);
        Estoque(QStringLiteral("000456"), 10);
        struct Linha {
            int posicao;
            const char *nome, *tipo;
            int linha, coluna, tamanho, decimais;
            const char *tabela, *campo, *rotulo, *produto, *ultima, *fixo;
        };
        const Linha linhas[] = {
            {1, "Cliente", "A", 1, 0, 20, 0, "Cliente", "NOME", "Cliente:", "N", "N", "N"},
            {2, "Numero da Via", "M", 0, 30, 2, 0, "", "", "", "N", "N", "N"},
            {3, "Codigo", "A", 1, 0, 6, 0, "PedidoI", "CODPROD", "", "S", "N", "N"},
            {4, "Descricao", "A", 0, 8, 18, 0, "Produto", "DESCRICAO", "", "S", "N", "N"},
            {5, "TOTAL ITEM", "M", 0, 28, 8, 2, "", "", "", "S", "N", "N"},
            {6, "Total Pedido", "M", 1, 28, 8, 2, "", "", "Total:", "N", "S", "N"},
            {100, "Tamanho da Linha", "M", 0, 0, 40, 0, "", "", "", "N", "N", "S"},
            {101, "Qtd. De Itens", "M", 0, 0, 10, 0, "", "", "", "N", "N", "S"},
            {102, "Pular Pagina", "M", 0, 0, 0, 0, "", "", "", "N", "N", "S"},
        };
        for (const Linha& l : linhas)
            Executa(QStringLiteral("insert into TABPDV (POSICAO, NOME, TIPO, LINHA, COLUNA, TAMANHO, DECIMAIS, TABELA, CAMPO, "
                                   "ROTULO, DADOPRODUTO, DADOULTIMAPAGINA, FIXO, SELECIONADO_IMPRESSO) values (:P1, :P2, :P3, "
                                   ":P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11, :P12, :P13, 'S')"),
                    {l.posicao, QString::fromLatin1(l.nome), QString::fromLatin1(l.tipo), l.linha, l.coluna, l.tamanho,
                     l.decimais, QString::fromLatin1(l.tabela), QString::fromLatin1(l.campo), QString::fromLatin1(l.rotulo),
                     QString::fromLatin1(l.produto), QString::fromLatin1(l.ultima), QString::fromLatin1(l.fixo)});
        ListagemEmArquivo(QStringLiteral("TabPDV"));
        m_msgs.aoAbrirDialogo = [this](QDialog* d) { Responde(d); };
    }
    void TearDown() override
    {
        m_msgs.aoAbrirDialogo = nullptr;
        DefineImpressaoPedido(nullptr);
        AjustesImpressao().PastaSaida = m_pasta;
        PdvTeste::TearDown();
    }
    // The print destination goes to the port; the closing takes 100,00 in
    // cash; the print choice keeps the quote model with a validity date.
    void Responde(QDialog* d)
    {
        if (auto* tela = qobject_cast<TTelaImp*>(d))
            tela->BtImprimir->click();
        if (auto* e = qobject_cast<TFEscolhaImpressao*>(d)) {
            ++m_escolhas;
            e->ckModelo2->click();
            e->DtValidade->setText(QStringLiteral("10/03/2099"));
            QTest::mouseClick(e->BtOk, Qt::LeftButton);
        }
        if (auto* f = qobject_cast<TFPDVEnc*>(d)) {
            EncerraComDinheiro(f, QStringLiteral("100"));
        }
    }
    // A sale of 2 x 000123 (10,00) and 1 x 000456 (5,00) for CARLOS.
    void Venda()
    {
        Abre();
        t.Tecla(Qt::Key_F2);
        Campo("CodCliente2", QStringLiteral("00000005"));
        Grade();
        Digita(QStringLiteral("123"));
        Digita(QStringLiteral("2"));
        Digita(QStringLiteral("456"));
        Digita(QStringLiteral(""));
    }
    // The printed text after the printer's set-up codes.
    QString Impresso() const
    {
        const QString texto = QString::fromLatin1(Listagem());
        return texto.mid(std::max(0, int(texto.indexOf(QStringLiteral("\r\n")))));
    }
    QString Contagens()
    {
        return Valor(QStringLiteral("select coalesce(QTDEIMPRESSAO, 0) || '/' || coalesce(VEZESIMPRESSO, 0) from PEDIDOC "
                                    "where CODPEDIDO = '00000001'"))
            .toString();
    }
    // One copy of the sale as the order engine lays it out.
    static QString Copia(int via)
    {
        return QStringLiteral("\r\nCliente: CARLOS               %1\r\n"
                              "000123  PARAFUSO SEXTAVADO     20,00\r\n"
                              "000456  PORCA                   5,00\r\n"
                              "                            Total:    25,00\r\n\x0C")
            .arg(via);
    }
    // Sells and closes with F12; `entregas`: the delivery control prints the
    // slips at the end of the sale, with both laser models set up.
    void Fecha(bool entregas, const QString& imprimeEntrega = QStringLiteral("1"))
    {
        if (entregas) {
            Executa(QStringLiteral("update PARATLM set CAMINHOIMPLASER = 'orcamento.rav', CAMINHOIMPLASER2 = 'contrato.rav'"));
            Executa(QStringLiteral("update PARAFAT set UTILIZACONTROLEENTREGA = 'S'"));
            Executa(QStringLiteral("update PARAPDV set CONTROLEENTREGAPDV = 'S'"));
            Executa(QStringLiteral("delete from PARAMENTREGA"));
            Executa(QStringLiteral("insert into PARAMENTREGA (IMPRIMEENTREGAFINALPDV, QTDVIASTIPO_E, QTDVIASTIPO_R, "
                                   "UTILIZATIPOPRODUTO) values (:P1, 1, 1, 'S')"),
                    {imprimeEntrega});
            ListagemEmArquivo(QStringLiteral("DISTENTR"));
        }
        QFile::remove(ArquivoListagem());
        Venda();
        t.Tecla(Qt::Key_F12);
        ASSERT_EQ(Valor(QStringLiteral("select FATURADO from PEDIDOC where CODPEDIDO = '00000001'")).toString(),
                  QStringLiteral("S"))
            << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    }
    int m_escolhas = 0;

private:
    QString m_pasta;
};

} // namespace

TEST_F(ImpressaoPedidoPdv, ListagemImprimeCadaViaPeloPedido)
{
    Executa(QStringLiteral("update PARAFAT set NUMCOPPAD = 2, FATURARPDVNOF11 = 'S'"));
    Venda();
    t.Tecla(Qt::Key_F10);
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from PEDIDOI where CODPEDIDO = '00000001'")).toInt(), 2);
    QFile::remove(ArquivoListagem());
    Executa(QStringLiteral("update PEDIDOC set QTDEIMPRESSAO = 0"));
    t.f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Abre();
    t.Clica("BtLista");
    ASSERT_EQ(t.FocoNome(), QStringLiteral("CodPedido"));
    t.Digita(QStringLiteral("1"));
    t.Enter();
    EXPECT_EQ(Impresso(), Copia(1) + Copia(2));
    EXPECT_EQ(Contagens(), QStringLiteral("1/0"));
}

// The closing prints the sale, unless the delivery control prints the
// slips at the end of the sale: then the models and copies are chosen (the
// validity date is kept) and the slips take the sale's place.
TEST_F(ImpressaoPedidoPdv, FechamentoImprimeAVenda)
{
    Fecha(false);
    EXPECT_EQ(Impresso(), Copia(1));
    EXPECT_EQ(m_escolhas, 0);
    EXPECT_EQ(Contagens(), QStringLiteral("1/0"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from COMPPEDIDOC where DATAVALIDADE is not null")).toInt(), 0);
}

TEST_F(ImpressaoPedidoPdv, FechamentoComEntregasEscolheModelosEVias)
{
    Fecha(true);
    EXPECT_EQ(m_escolhas, 1);
    // The slips of the two lines, and no copy of the sale.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ENTREGAI")).toInt(), 2);
    const QString impresso = Impresso();
    EXPECT_TRUE(impresso.contains(QStringLiteral("DOCUMENTO: 00000001 - Via:(1)"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("PARAFUSO SEXTAVADO"))) << impresso.toStdString();
    EXPECT_FALSE(impresso.contains(QStringLiteral("Cliente: CARLOS"))) << impresso.toStdString();
    EXPECT_EQ(Contagens(), QStringLiteral("0/0"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from COMPPEDIDOC where CODPEDIDO = '00000001' and DATAVALIDADE = "
                                   "'2099-03-10'")).toInt(),
              1);
}

// The slips at the end of the sale: "1" prints every slip of the sale, "2"
// only the home deliveries; each slip prints once, after one choice of the
// print destination. 000123 is picked up at the counter, 000456 delivered.
class FichasNoFechamento : public ImpressaoPedidoPdv, public testing::WithParamInterface<std::tuple<const char*, int, int>>
{
};

TEST_P(FichasNoFechamento, CadaFichaImpressaUmaVez)
{
    const auto [imprimeEntrega, retira, entrega] = GetParam();
    Executa(QStringLiteral("update PRODUTO set TIPOENTREGA = 'R' where CODPROD = '000123'"));
    Executa(QStringLiteral("update PRODUTO set TIPOENTREGA = 'E' where CODPROD = '000456'"));
    Fecha(true, QString::fromLatin1(imprimeEntrega));
    ASSERT_EQ(Valor(QStringLiteral("select list(CODPROD || ':' || TIPOENTREGA, ' ') from (select * from ENTREGAI order by "
                                   "CODPROD)"))
                  .toString(),
              QStringLiteral("000123:R 000456:E"));
    const QString impresso = Impresso();
    EXPECT_EQ(impresso.count(QStringLiteral("R 000123 ")), retira) << impresso.toStdString();
    EXPECT_EQ(impresso.count(QStringLiteral("E 000456 ")), entrega) << impresso.toStdString();
    EXPECT_EQ(m_msgs.dialogos.count(QStringLiteral("TelaImp")), 1);
}

INSTANTIATE_TEST_SUITE_P(Configuracao, FichasNoFechamento,
                         testing::Values(std::tuple{"1", 1, 1}, std::tuple{"2", 0, 1}));
