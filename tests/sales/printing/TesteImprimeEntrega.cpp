// The delivery slips of an order printed to a file: pages per type and
// copy, the header and item lines byte for byte, the purchase-note slip,
// and the printed mark on the delivery header.
#include "CadastroTeste.h"

#include "core/Mensagens.h"
#include "printing/TelaImp.h"
#include "sales/printing/delivery/ImprimeEntrega.h"

#include <QRegularExpression>

namespace {

// SetUp builds order 00000500 for MARIA, sold by JOSE, with four order lines and delivery header
// 1. The copies per type are R 1, E 2, C 0, D 1 and 2 for the note, and the truck unit is CM. The
// DISTENTR listing goes to a file that Listagem() reads back.
class ImprimeEntregaTeste : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("15/03/2026");
        // The branch's name and phone make up the expanded first line of each slip: "LOJA CENTRO -
        // 3333-0000".
        Executa(QStringLiteral("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, TELEFONE) values ('01', 'LOJA CENTRO', "
                               "'3333-0000') matching (CODEMPRESA)"));
        Executa(QStringLiteral("update PARACXA set IMPTELEVENDAS = 'N'"));
        // The phone, the cell prefix and number, and CAMPOLIVRE3 print as "FONE..:1111 ADIC.:
        // 11-9999 / RECADO".
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, FONE, PREFIXCELULAR, CELULAR, CAMPOLIVRE3) values "
                               "('00000010', 'MARIA', '1111', '11', '9999', 'RECADO')"));
        Executa(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME) values ('0001', 'JOSE')"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE) values ('00001', 'SAO PAULO')"));
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODVENDEDOR, DATAFATURA) "
                               "values ('01', '55', '00000500', '00000010', '0001', '2026-03-15')"));
        // AREIA's unit, CM, equals the truck unit set below.
        for (const auto& [cod, desc, un] : {std::tuple{"000001", "AREIA", "CM"}, std::tuple{"000003", "CIMENTO", "SC"},
                                            std::tuple{"000005", "CAL", "SC"}, std::tuple{"000006", "PREGO", "KG"}})
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA) values (:P1, :P2, :P3)"),
                    {QString::fromLatin1(cod), QString::fromLatin1(desc), QString::fromLatin1(un)});
        // Cement sold on two lines: one price (the first line's) for its rows.
        int item = 0;
        // Worked example: the first cement line costs 10 less 1 of discount, giving 9,000, so two
        // delivered give 18,000; the second line's 99 is never used.
        for (const auto& [cod, preco, desc] : {std::tuple{"000003", 10.0, 1.0}, std::tuple{"000003", 99.0, 0.0},
                                               std::tuple{"000005", 4.5, 0.0}, std::tuple{"000006", 2.0, 0.0}}) {
            ++item;
            Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, ITEM, CODPROD, CODGRADE, "
                                   "SEQUENCIA, QUANTIDADE, PRECOUNIT, DESCONTOVLR) values ('01', '55', '00000500', '00000010', "
                                   ":P1, :P2, '0000', :P3, 1, :P4, :P5)"),
                    {item, QString::fromLatin1(cod), item, preco, desc});
        }
        // The purchase note comes from m_obs; the note test rewrites it afterwards.
        Executa(QStringLiteral("insert into ENTREGAC (IDENTREGAC, CODEMPRESA, DOCUMENTO, TIPO, CODCLIENTE, ENDERECO, BAIRRO, "
                               "CODCIDADE, ESTADO, OBSCOMPRA) values (1, '01', '00000500', '55', '00000010', 'RUA DAS FLORES 100', "
                               "'CENTRO', '00001', 'SP', :P1)"),
                    {m_obs});
        Executa(QStringLiteral("delete from PARAMENTREGA"));
        // A type with 0 copies, here C, prints no item slip.
        Executa(QStringLiteral("insert into PARAMENTREGA (QTDVIASTIPO_R, QTDVIASTIPO_E, QTDVIASTIPO_C, QTDVIASTIPO_D, "
                               "QTDVIASOBSCOMPRA, UNIDADECAMINHAO) values (1, 2, 0, 1, 2, 'CM')"));
        ListagemEmArquivo(QStringLiteral("DISTENTR"));
    }
    // Delivery rows are numbered 1, 2, … by m_item, all under header 1.
    void Item(const char* cod, const char* tipo, const char* data, double qtd)
    {
        Executa(QStringLiteral("insert into ENTREGAI (IDENTREGAI, CODEMPRESA, IDENTREGAC, CODPROD, TIPOENTREGA, DATAPENTREGA, "
                               "QUANTIDADE) values (:P1, '01', 1, :P2, :P3, :P4, :P5)"),
                {++m_item, QString::fromLatin1(cod), QString::fromLatin1(tipo), QString::fromLatin1(data), qtd});
    }
    // Prints to the file (or answers the destination with another button).
    QStringList Imprime(const QString& tipo = QString(), const char* botao = "BtImprimir")
    {
        // Whenever a dialog opens and it is a TTelaImp, the named button is clicked: BtImprimir
        // prints to the file and BtCancelar gives up.
        m_msgs.aoAbrirDialogo = [botao](QDialog* d) {
            if (auto* t = qobject_cast<TTelaImp*>(d))
                t->findChild<QPushButton*>(QString::fromLatin1(botao))->click();
        };
        // Order "500" is passed in short form, and the slips show it as 00000500. An empty tipo
        // prints every type.
        ImprimeEntrega(QStringLiteral("500"), QStringLiteral("55"), QStringLiteral("01"), QStringLiteral("DISTENTR"), tipo);
        // The listing's lines, split on CRLF.
        return QString::fromLatin1(Listagem()).split(QStringLiteral("\r\n"));
    }
    // Returns, in order, the lines that contain trecho.
    static QStringList Com(const QStringList& linhas, const QString& trecho)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.contains(trecho))
                r << l;
        return r;
    }
    int m_item = 0;
    QString m_obs;
    TGravadorMensagens m_msgs;
};

TEST_F(ImprimeEntregaTeste, PaginasPorTipoECopiasComLinhasExatas)
{
    Item("000003", "R", "2026-03-20", 2);
    Item("000003", "R", "2026-03-21", 1);
    Item("000005", "E", "2026-03-20", 3);
    Item("000006", "C", "2026-03-22", 1);
    // Four page headers: one for each R date (20/03 and 21/03), plus E's page twice for its two
    // copies. The total of 04 counts C's page, though that page never prints.
    const QStringList l = Imprime();
    EXPECT_EQ(m_msgs.Textos(), QStringList());
    EXPECT_EQ(Com(l, QStringLiteral("PAGINA: ")).size(), 4);
    EXPECT_EQ(Com(l, QStringLiteral("PAGINA: 03/04")).size(), 2) << "type E in two copies";
    EXPECT_EQ(Com(l, QStringLiteral("PAGINA: 04/04")).size(), 0) << "type C has no copies";
    EXPECT_EQ(Com(l, QStringLiteral("Via:(2)")).size(), 1);

    const QString esc = QStringLiteral("\x1B");
    // In ESC/P, ESC W 1 and ESC W 0 switch double width on and off; ESC E and ESC F, used below,
    // switch bold on and off.
    const QString expandido = esc + QStringLiteral("W") + QChar(1), fimExpandido = esc + QStringLiteral("W") + QChar(0);
    // The first page, line by line.
    const int i = int(l.indexOf(QRegularExpression(QStringLiteral(".*DOCUMENTO: 00000500 - Via:\\(1\\).*"))));
    // Must be at least 1 so that the line before it can be read.
    ASSERT_GE(i, 1);
    // (the report's first line starts after the printer's start codes)
    EXPECT_TRUE(l[i - 1].endsWith(expandido + QStringLiteral("LOJA CENTRO - 3333-0000"))) << l[i - 1].toStdString();
    EXPECT_EQ(l[i], fimExpandido + QStringLiteral("DOCUMENTO: 00000500 - Via:(1)      ") + QString(11, QLatin1Char(' ')) +
                        QStringLiteral("DATA........: 15/03/2026 HORA..: 00:00"));
    EXPECT_EQ(l[i + 1], QStringLiteral("VENDEDOR.: JOSE") + esc + QStringLiteral("E") + QString(20, QLatin1Char(' ')) +
                            QString(11, QLatin1Char(' ')) + QStringLiteral("DATA ENTREGA: 20/03/2026") + esc +
                            QStringLiteral("F") + QString(7, QLatin1Char(' ')) + QStringLiteral("PAGINA: 01/04"));
    EXPECT_EQ(l[i + 2], QStringLiteral("CLIENTE..: 00000010 MARIA"));
    EXPECT_EQ(l[i + 3], QStringLiteral("ENDERECO.: RUA DAS FLORES 100") + QString(8, QLatin1Char(' ')) +
                            QStringLiteral("FONE..:1111 ADIC.: 11-9999 / RECADO"));
    EXPECT_EQ(l[i + 4], QStringLiteral("BAIRRO...: CENTRO") + QString(20, QLatin1Char(' ')) + QStringLiteral("CIDADE: SAO PAULO / SP"));
    EXPECT_EQ(l[i + 5], QStringLiteral("-------------------------------------P R O D U T O S--------------------------------------"));
    EXPECT_EQ(l[i + 7], QString(90, QLatin1Char('=')));
    EXPECT_EQ(l[i + 8], expandido);
    // The delivery type, code, description, quantity (2,00), unit SC, unit price 9,000 and total
    // 18,000.
    EXPECT_EQ(l[i + 9], fimExpandido + QStringLiteral("R 000003 CIMENTO") + QString(41, QLatin1Char(' ')) +
                            QStringLiteral("    (2,00) SC      9,000   18,000 "));
    // The page body holds 20 item lines; after one item, the other 19 are blank before the closing
    // rule.
    for (int k = 10; k < 29; ++k)
        EXPECT_EQ(l[i + k], QString()) << k;
    EXPECT_EQ(l[i + 29], QString(90, QLatin1Char('=')));
    // Each delivery row prints once, however many order lines its product has.
    EXPECT_EQ(Com(l, QStringLiteral("R 000003 CIMENTO")).size(), 2);
    EXPECT_EQ(Com(l, QStringLiteral("E 000005 CAL")).size(), 2);
    // Printing marks the delivery header as printed.
    EXPECT_EQ(Valor(QStringLiteral("select DISTRIBUICAOIMPRESSA from ENTREGAC where IDENTREGAC = 1")).toString(),
              QStringLiteral("S"));
}

TEST_F(ImprimeEntregaTeste, CaminhaoVinteLinhasPorPaginaETipoEntrega)
{
    Item("000001", "E", "2026-03-20", 1);
    Item("000001", "E", "2026-03-20", 1);
    Item("000001", "E", "2026-03-20", 1);
    for (int n = 0; n < 25; ++n)
        Item("000005", "R", "2026-03-20", 1);
    Item("000006", "D", "2026-03-20", 1);
    QStringList l = Imprime();
    // Two pages of R (20 + 5), three single truck rows in two copies, one exchange page.
    EXPECT_EQ(Com(l, QStringLiteral("PAGINA: ")).size(), 2 + 3 * 2 + 1);
    // Nine pages are printed but numbered out of 06, because the copies repeat a page number.
    EXPECT_EQ(Com(l, QStringLiteral("/06")).size(), 9);
    // Each of the 25 R rows appears once.
    EXPECT_EQ(Com(l, QStringLiteral("R 000005 CAL")).size(), 25);
    EXPECT_EQ(Com(l, QStringLiteral("D 000006 PREGO")).size(), 1);

    // The file is removed so the second listing starts empty.
    QFile::remove(ArquivoListagem());
    // tipo "Entrega" keeps only type E: three truck rows in two copies.
    l = Imprime(QStringLiteral("Entrega"));
    EXPECT_EQ(Com(l, QStringLiteral("R 000005")).size(), 0);
    EXPECT_EQ(Com(l, QStringLiteral("D 000006")).size(), 0);
    EXPECT_EQ(Com(l, QStringLiteral("E 000001 AREIA")).size(), 6);
}

TEST_F(ImprimeEntregaTeste, NotaDeCompraEmPaginasDeDezoitoLinhas)
{
    QStringList nota;
    for (int n = 1; n <= 40; ++n)
        nota << QStringLiteral("LINHA %1 DA NOTA").arg(n);
    // 40 note lines separated by blank lines.
    Executa(QStringLiteral("update ENTREGAC set OBSCOMPRA = :P1"), {nota.join(QStringLiteral("\n\n"))});
    // C now prints one copy; the note keeps its two.
    Executa(QStringLiteral("update PARAMENTREGA set QTDVIASTIPO_C = 1"));
    Item("000006", "C", "2026-03-22", 1);
    const QStringList l = Imprime();
    // Note slips are found by their own header text. Six headers means three pages per copy, as 40
    // lines at 18 a page give (18, 18, 4).
    const QStringList cabecalhos = Com(l, QStringLiteral("CODUMENTO: 00000500"));
    ASSERT_EQ(cabecalhos.size(), 6);
    EXPECT_TRUE(cabecalhos[0].contains(QStringLiteral("Via:(1)")));
    // The fourth header opens the second copy.
    EXPECT_TRUE(cabecalhos[3].contains(QStringLiteral("Via:(2)")));
    // On the note pages the seller line has no delivery date, only the page number after 56
    // spaces.
    const QStringList paginas = Com(l, QStringLiteral("VENDEDOR.: JOSE") + QString(56, QLatin1Char(' ')) + QStringLiteral("PAGINA: "));
    EXPECT_EQ(paginas.size(), 6);
    EXPECT_TRUE(paginas.last().endsWith(QStringLiteral("PAGINA: 03/03")));
    // The last note line, indented two spaces, appears once per copy.
    EXPECT_EQ(Com(l, QStringLiteral("  LINHA 40 DA NOTA")).size(), 2);
    // One "Conferente" line per note page.
    EXPECT_EQ(Com(l, QStringLiteral("Conferente")).size(), 6);
}

// Printed inside the caller's transaction: the mark joins it and the
// caller's work is not ended here.
TEST_F(ImprimeEntregaTeste, MarcaDentroDaTransacaoDoChamador)
{
    Item("000003", "R", "2026-03-20", 2);
    // The transaction started here plays the caller's.
    ZeZidivud->StartTransaction();
    Imprime();
    // It is still open after printing, so the print neither committed it nor ended it.
    EXPECT_TRUE(ZeZidivud->InTransaction());
    ZeZidivud->Rollback();
    // Rolled back together with the caller's work, the mark is gone.
    EXPECT_TRUE(Valor(QStringLiteral("select DISTRIBUICAOIMPRESSA from ENTREGAC where IDENTREGAC = 1")).isNull());
}

TEST_F(ImprimeEntregaTeste, CanceladoOuSemEntregaNadaImprimeNemMarca)
{
    Item("000003", "R", "2026-03-20", 2);
    // Cancelling the dialog prints nothing and leaves the header unmarked.
    Imprime(QString(), "BtCancelar");
    EXPECT_TRUE(Listagem().isEmpty());
    EXPECT_TRUE(Valor(QStringLiteral("select DISTRIBUICAOIMPRESSA from ENTREGAC where IDENTREGAC = 1")).isNull());

    // Order 501 does not exist, and the message names it padded to eight digits.
    ImprimeEntrega(QStringLiteral("501"), QStringLiteral("55"), QStringLiteral("01"), QStringLiteral("DISTENTR"), QString());
    EXPECT_EQ(m_msgs.Textos(), QStringList{"Pedido Nº 00000501 não foi encontrado, ou não existe entrega para o documento!"});
}

} // namespace
