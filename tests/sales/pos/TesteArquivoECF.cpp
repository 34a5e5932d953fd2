// The auxiliary sales file for the fiscal-printer program.
#include "PdvTeste.h"

#include "sales/pos/ArquivoECF.h"

#include <QDir>
#include <QFile>

// Fixture that turns the fiscal-printer file on for company 01 and points it at a fresh temporary
// folder.
class ArquivoECF : public PdvTeste
{
protected:
    void SetUp() override
    {
        PdvTeste::SetUp();
        // The movement date is the one the file's first line ends with, as 15032024.
        LoginContext().DataMovimento = QStringLiteral("15/03/2024");
        m_pasta = QDir(PastaTemporaria()).filePath(QStringLiteral("ecf"));
        QDir().mkpath(m_pasta);
        Executa(QStringLiteral("update FILIAIS set GERAARQECF = 'S', CAMINHOTXTECF = :P1 where CODEMPRESA = '01'"), {m_pasta});
    }
    // Gives an empty array when the file cannot be opened, so "not written" and "empty" both read
    // as empty.
    QByteArray Arquivo(const QString& nome)
    {
        QFile f(QDir(m_pasta).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Header with DESCONTOPERC `desconto` and an observation with two leading blanks, plus two
    // items: 1 x 000456 at 5 and 2 x 000123 at 10, 25 in all.
    void Venda(const QString& pedido, double desconto = 10)
    {
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODVENDEDOR, CODPRAZO, "
                               "OBSERVACAO1, DESCONTOPERC, DESCONTOVLR, DESCONTOTROCA) values ('01', '55', :P1, '00000012', "
                               "'0007', '030', '  ENTREGAR A TARDE', :P2, 0, 0)"),
                {pedido, desconto});
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT, DESCONTOVLR) values ('01', '55', :P1, 1, '00000012', '000456', '0000', "
                               "1, 5, 0)"),
                {pedido});
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "QUANTIDADE, PRECOUNIT, DESCONTOVLR) values ('01', '55', :P1, 2, '00000012', '000123', '0000', "
                               "2, 10, 0)"),
                {pedido});
    }
    QString m_pasta;
};

TEST_F(ArquivoECF, LinhasDoArquivoDaVenda)
{
    Venda(QStringLiteral("00000044"));
    // The file is named company_order.txt in the configured folder.
    ASSERT_TRUE(PGravaArquivoECF(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("00000012"), QStringLiteral("55"),
                                 QStringLiteral("00000044")));
    // Header: title padded to 67 plus the date. Sale line: 1, seller 0007, 10% of 25 as 000000250,
    // a zero field, the trimmed observation padded to 50, customer and term. Item lines list
    // 000123 before 000456, whatever order they were inserted in.
    const QByteArray esperado =
        QByteArray("0KIV INFORMATICAARQUIVO DE IMPORTACAO DE VENDAS AUXILIAR (DUDORER)").leftJustified(67, ' ') +
        "15032024\r\n"
        "10007000000250000000000" +
        QByteArray("ENTREGAR A TARDE").leftJustified(50, ' ') +
        "00000012030\r\n"
        "2000123000002000000010000\r\n"
        "2000456000001000000005000\r\n";
    EXPECT_EQ(Arquivo(QStringLiteral("01_00000044.txt")), esperado);
    // The date starts at offset 67 because the title is padded to exactly 67 bytes.
    EXPECT_EQ(Arquivo(QStringLiteral("01_00000044.txt")).indexOf("15032024"), 67);
}

TEST_F(ArquivoECF, CamposNumericosERecusas)
{
    struct Caso {
        double valor;
        int decimais;
        const char* campo;
        bool cabe;
    };
    // Nine-character fields: 12.5 at 2 decimals gives 1250, left-padded with zeros; 3.499 at 3
    // gives 3499; -1.5 keeps its sign inside the padding.
    for (const Caso& c : {Caso{12.5, 2, "000001250", true}, Caso{1, 3, "000001000", true}, Caso{3.499, 3, "000003499", true},
                          Caso{0, 2, "000000000", true}, Caso{-1.5, 2, "00000-150", true},
                          Caso{12345678.90, 2, "234567890", false}}) {
        bool ok = true;
        EXPECT_EQ(FCampoNumericoECF(c.valor, c.decimais, &ok), QString::fromLatin1(c.campo));
        EXPECT_EQ(ok, c.cabe) << c.valor;
    }
    // A discount that does not fit refuses the file instead of writing a wrong amount.
    Venda(QStringLiteral("00000045"), 0);
    // The value discount here is what fails to fit and makes the file refused.
    Executa(QStringLiteral("update PEDIDOC set DESCONTOVLR = 12345678.90"));
    EXPECT_FALSE(PGravaArquivoECF(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("00000012"), QStringLiteral("55"),
                                  QStringLiteral("00000045")));
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O desconto do pedido não cabe no arquivo auxiliar de vendas.\rO "
                                                          "arquivo para o programa fiscal não foi gerado.")});
    // Nothing is left in the folder for the refused order.
    EXPECT_TRUE(Arquivo(QStringLiteral("01_00000045.txt")).isEmpty());
    // A missing folder is said and nothing is written elsewhere.
    m_msgs.registros.clear();
    // The path now names a folder that does not exist; the one message must quote it.
    Executa(QStringLiteral("update FILIAIS set CAMINHOTXTECF = :P1"), {QDir(m_pasta).filePath(QStringLiteral("nao-existe"))});
    EXPECT_FALSE(PGravaArquivoECF(ZeZidivud.get(), QStringLiteral("01"), QStringLiteral("00000012"), QStringLiteral("55"),
                                  QStringLiteral("00000045")));
    ASSERT_EQ(m_msgs.Textos().size(), 1);
    EXPECT_TRUE(m_msgs.Textos().first().contains(QStringLiteral("nao-existe")));
}

TEST_F(ArquivoECF, GravacaoDaTelaDeixaOArquivoDepoisDoCommit)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000012', 'MARIA')"));
    Abre();
    t.Tecla(Qt::Key_F2);
    Campo("CodCliente2", QStringLiteral("00000012"));
    Grade();
    Digita(QStringLiteral("123"));
    Digita(QStringLiteral("2"));
    t.Tecla(Qt::Key_F11);
    EXPECT_TRUE(m_msgs.Textos().isEmpty()) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    // The order saved from the screen got number 00000001, so its file carries that number; it is
    // read after F11 returns.
    const QByteArray arquivo = Arquivo(QStringLiteral("01_00000001.txt"));
    ASSERT_FALSE(arquivo.isEmpty());
    // The item line is the same as the one written by a direct call, framed by CRLF on both sides.
    EXPECT_TRUE(arquivo.contains("\r\n2000123000002000000010000\r\n"));
}
