// The print of a saved sale from "&Listagem": the sale document laid out by
// TABPDV once per copy, the print counter, the reprint password of an
// invoiced sale and the promissory notes.
#include "PdvTeste.h"

#include "core/Senhas.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "printing/documents/EscolhaImpressao.h"
#include "printing/documents/PdvLaser.h"
#include "core/ui/Componentes.h"

#include <QCheckBox>

#include <QDir>

namespace {

class ImpressaoVendaPdv : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        m_pasta = AjustesImpressao().PastaSaida;
        AjustesImpressao().PastaSaida = PastaTemporaria();
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'MARIA')"));
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODCLIENTE, TOTALPEDIDO, "
                               "FATURADO, QTDEIMPRESSAO) values ('01', '55', '00000001', '2024-03-05', '00000001', 25, 'S', 0)"));
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "SEQUENCIA, QUANTIDADE, PRECOUNIT, DESCONTOVLR) values ('01', '55', '00000001', 1, '00000001', "
                               "'000123', '0000', 1, 2, 12.5, 0)"));
        const char* linhas[] = {
            "insert into TABPDV (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, DADOPRODUTO, TIPO, LINHA, COLUNA, TAMANHO, "
            "DECIMAIS, ROTULO, TABELA, CAMPO) values (1, 'Pedido', 'S', 'N', 'N', 'A', 1, 0, 0, 0, 'PEDIDO', 'PEDIDOC', "
            "'CODPEDIDO')",
            "insert into TABPDV (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, DADOPRODUTO, TIPO, LINHA, COLUNA, TAMANHO, "
            "DECIMAIS) values (2, 'Descricao', 'S', 'N', 'S', 'A', 1, 0, 0, 0)",
            "insert into TABPDV (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, DADOPRODUTO, TIPO, LINHA, COLUNA, TAMANHO, "
            "DECIMAIS) values (3, 'Total Pedido', 'S', 'N', 'N', 'M', 1, 0, 10, 2)",
            "insert into TABPDV (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, TAMANHO) values (90, 'Qtd. De Itens', 'N', "
            "'S', 5)",
            "insert into TABPDV (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO) values (91, 'Pular Pagina', 'N', 'S')",
        };
        for (const char* sql : linhas)
            Executa(QString::fromLatin1(sql));
        Executa(QStringLiteral("update TABPDV set TABELA = 'Produto', CAMPO = 'DESCRICAO' where POSICAO = 2"));
        ListagemEmArquivo(QStringLiteral("TabPDV"));
        m_msgs.aoAbrirDialogo = [](QDialog* d) {
            if (auto* tela = qobject_cast<TTelaImp*>(d))
                tela->BtImprimir->click();
        };
    }
    void TearDown() override
    {
        m_msgs.aoAbrirDialogo = nullptr;
        AjustesImpressao().PastaSaida = m_pasta;
        PdvTeste::TearDown();
    }
    // "&Listagem", the order number and Enter.
    QString Lista()
    {
        QFile::remove(ArquivoListagem());
        Abre();
        EXPECT_TRUE(t.Bt("BtLista")->isEnabled());
        t.Clica("BtLista");
        EXPECT_EQ(t.FocoNome(), QStringLiteral("CodPedido"));
        t.Digita(QStringLiteral("1"));
        t.Enter();
        // The printer's set-up codes come before the first line.
        const QString texto = QString::fromLatin1(Listagem());
        return texto.mid(std::max(0, int(texto.indexOf(QStringLiteral("\r\n")))));
    }
    int Impressoes() { return Valor(QStringLiteral("select QTDEIMPRESSAO from PEDIDOC where CODPEDIDO = '00000001'")).toInt(); }

    static QString Copia()
    {
        return QStringLiteral("\r\nPEDIDO 00000001\r\nPARAFUSO SEXTAVADO\r\nPARAFUSO SEXTAVADO\r\n     25,00\r\n");
    }

private:
    QString m_pasta;
};

} // namespace

TEST_F(ImpressaoVendaPdv, ListagemImprimeUmaCopiaPorViaEContaUmaImpressao)
{
    Executa(QStringLiteral("update PARAFAT set NUMCOPPAD = 2"));
    EXPECT_EQ(Lista(), Copia() + Copia());
    EXPECT_EQ(Impressoes(), 1);
    EXPECT_TRUE(m_msgs.dialogos.contains(QStringLiteral("TelaImp")));
}

TEST_F(ImpressaoVendaPdv, SenhaDeReimpressaoDePedidoFaturado)
{
    struct Caso {
        const char* nome;
        std::optional<QString> senha;
        bool imprime;
        QStringList mensagens;
    };
    Executa(QStringLiteral("update PARATLM set PEDESENHAREIMPRESSAOPDV = 'S'"));
    Executa(QStringLiteral("update PARACAD set SENHALIB = :P1"), {FGeraHashSenha(QStringLiteral("ABC"))});
    const Caso casos[] = {
        {"errada", QStringLiteral("XYZ"), false, {QStringLiteral("Senha Inválida.")}},
        {"cancelada", std::nullopt, false, {}},
        {"certa", QStringLiteral("abc"), true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_msgs.registros.clear();
        m_msgs.respostasTexto = {c.senha};
        const int antes = Impressoes();
        const QString impresso = Lista();
        EXPECT_EQ(impresso, c.imprime ? Copia() : QString());
        EXPECT_EQ(Impressoes(), antes + (c.imprime ? 1 : 0));
        EXPECT_EQ(m_msgs.Textos(), c.mensagens);
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.f = nullptr;
    }
}

TEST_F(ImpressaoVendaPdv, PedidoNaoFaturadoNaoPedeSenha)
{
    Executa(QStringLiteral("update PARATLM set PEDESENHAREIMPRESSAOPDV = 'S'"));
    Executa(QStringLiteral("update PEDIDOC set FATURADO = 'N'"));
    EXPECT_EQ(Lista(), Copia());
    EXPECT_TRUE(m_msgs.pedidos.isEmpty());
}

TEST_F(ImpressaoVendaPdv, EscolhaDeModelosAntesDaImpressaoLaser)
{
    // Both laser models set up: the print choice comes first; its validity
    // date is stored, the text document and the quote print, the contract
    // is left out, and the laser print is counted.
    Executa(QStringLiteral("update PARATLM set CAMINHOIMPLASER = 'orcamento.rav', CAMINHOIMPLASER2 = 'contrato.rav'"));
    const QString pdf = QDir(PastaTemporaria()).filePath(QStringLiteral("laser.pdf"));
    ArquivoPdfLaser() = pdf;
    m_msgs.aoAbrirDialogo = [](QDialog* d) {
        if (auto* tela = qobject_cast<TTelaImp*>(d))
            tela->BtImprimir->click();
        if (auto* e = qobject_cast<TFEscolhaImpressao*>(d)) {
            e->ckModelo2->click();
            e->DtValidade->setText(QStringLiteral("10/03/2024"));
            QTest::mouseClick(e->BtOk, Qt::LeftButton);
        }
    };
    const QString impresso = Lista();
    ArquivoPdfLaser().clear();
    EXPECT_EQ(impresso, Copia());
    EXPECT_EQ(Valor(QStringLiteral("select DATAVALIDADE from COMPPEDIDOC where CODPEDIDO = '00000001'")).toDate(),
              QDate(2024, 3, 10));
    EXPECT_EQ(Valor(QStringLiteral("select VEZESIMPRESSO from PEDIDOC where CODPEDIDO = '00000001'")).toInt(), 1);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(QDir(PastaTemporaria()).filePath(QStringLiteral("laser-2.pdf"))));
}
