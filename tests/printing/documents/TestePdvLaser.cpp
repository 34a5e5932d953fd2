// The data of the laser print of a sale: item lines net of the exchange,
// padding to the page's item count, receivables and texts, reprint mark.
#include "../../support/CadastroTeste.h"

#include "printing/documents/PdvLaser.h"

#include <QDate>

namespace {

// Fixture for the laser print: order 00000123 of client 00000042 with a total of 55, and three
// products.
class PdvLaser : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000042', 'JOSE')"));
        Pedido(QStringLiteral("00000123"), 55);
        // Each literal holds a six-character product code, a space, and then the description from
        // index 7.
        for (const char* p : {"000001 CANETA", "000002 LAPIS", "000003 BORRACHA"}) {
            const QString t = QString::fromLatin1(p);
            Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, TIPOPROD) values (:P1, :P2, 'P')"),
                    {t.left(6), t.mid(7)});
        }
    }
    // An empty exchange code binds a null QVariant, so CODPEDIDOTROCA is stored as NULL rather
    // than as an empty string; the order is invoiced and has been printed 0 times.
    void Pedido(const QString& codigo, double total, const QString& troca = QString())
    {
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODCLIENTE, TOTALPEDIDO, "
                               "FATURADO, CODPEDIDOTROCA, VEZESIMPRESSO) values ('01', '55', :P1, '2024-03-05', '00000042', "
                               ":P2, 'S', :P3, 0)"),
                {codigo, total, troca.isEmpty() ? QVariant() : QVariant(troca)});
    }
    // SEQUENCIA repeats the item number, and the grade is always '0000'.
    void Item(const QString& pedido, int item, const QString& produto, double qtd, double preco)
    {
        Executa(QStringLiteral("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM, CODCLIENTE, CODPROD, CODGRADE, "
                               "SEQUENCIA, QUANTIDADE, PRECOUNIT) values ('01', '55', :P1, :P2, '00000042', :P3, '0000', :P4, "
                               ":P5, :P6)"),
                {pedido, item, produto, item, qtd, preco});
    }
    // The document code is not padded, and the due date is n months after March; for n = 3 that
    // gives "00000123-3", due 2024-06-05.
    void Parcela(int n, double valor)
    {
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, CODCLIENTE, CODDOCTO, TIPODOCTO, DT_EMISSAO, DT_VENCIMENTO, "
                               "VALORDOCTO, VALORDESC, NUMDOCORIG) values ('01', '00000042', :P1, 'PD', '2024-03-05', :P2, :P3, "
                               "0, '5500000123')"),
                {QStringLiteral("00000123-%1").arg(n), QDate(2024, 3 + n, 5), valor});
    }
    // Each call builds a new TFPDVLaser and drops the previous one, so a reference from an earlier
    // call must not be used after the next call.
    TFPDVLaser& Prepara()
    {
        m_laser = std::make_unique<TFPDVLaser>(ZeZidivud.get());
        m_laser->PPreparaRelatorio(QStringLiteral("01"), QStringLiteral("00000123"), QStringLiteral("55"),
                                   QStringLiteral("00000042"));
        return *m_laser;
    }
    // The item lines: code, description, quantity, total and mark.
    QStringList Linhas(TFPDVLaser& l)
    {
        QStringList r;
        // Walks PedidoAux from its first row to Eof. Quantity and total are trimmed, so the
        // comparison sees only the formatted number and not its padding.
        for (l.PedidoAux.First(); !l.PedidoAux.Eof(); l.PedidoAux.Next())
            r << QStringList{l.PedidoAux.FieldByName(QStringLiteral("CODPROD")).AsString(),
                             l.PedidoAux.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                             l.PedidoAux.FieldByName(QStringLiteral("QUANTIDADE")).AsString().trimmed(),
                             l.PedidoAux.FieldByName(QStringLiteral("TOTAL")).AsString().trimmed(),
                             l.PedidoAux.FieldByName(QStringLiteral("MarcaTroca")).AsString()}
                     .join(QLatin1Char('|'));
        return r;
    }
    QString TempCampo(TFPDVLaser& l, const char* campo)
    {
        // Temp fields are always read from its first row.
        l.Temp.First();
        return l.Temp.FieldByName(QString::fromLatin1(campo)).AsString();
    }
    std::unique_ptr<TFPDVLaser> m_laser;
};

} // namespace

TEST_F(PdvLaser, ItensLiquidosDaTrocaELinhasIguaisSeparadas)
{
    // Sold 5 pens, 2 of them brought back in the exchange order; two identical lines of pencils.
    Executa(QStringLiteral("update PEDIDOC set CODPEDIDOTROCA = '00000124' where CODPEDIDO = '00000123'"));
    Pedido(QStringLiteral("00000124"), 4);
    Item(QStringLiteral("00000123"), 1, QStringLiteral("000001"), 5, 2);
    Item(QStringLiteral("00000123"), 2, QStringLiteral("000002"), 1, 3);
    Item(QStringLiteral("00000123"), 3, QStringLiteral("000002"), 1, 3);
    Item(QStringLiteral("00000124"), 1, QStringLiteral("000001"), 2, 2);
    TFPDVLaser& l = Prepara();
    // The first line shows 5 - 2 = 3 pens at 2, total 6,00. The two pencil lines stay separate.
    // The returned pens come last, marked with "* " and "(*)", at 2 × 2 = 4,00.
    EXPECT_EQ(Linhas(l), (QStringList{QStringLiteral("000001|CANETA|3,00|6,00|"), QStringLiteral("000002|LAPIS|1,00|3,00|"),
                                      QStringLiteral("000002|LAPIS|1,00|3,00|"), QStringLiteral("000001|* CANETA|2,00|4,00|(*)")}));
    // 6 + 3 + 3 + 4 = 16,00, so the subtotal includes the marked exchange line.
    EXPECT_EQ(TempCampo(l, "SubTotal").trimmed(), QStringLiteral("16,00"));
    // Only the three rows of the order itself are counted.
    EXPECT_EQ(l.Parametros.value(QStringLiteral("CountPedidoI")), QStringLiteral("3"));
}

TEST_F(PdvLaser, LinhasCompletadasAteAQuantidadeDaPagina)
{
    // A fixed TABPDV row "Qtd. De Itens" with TAMANHO 10 gives the item count per page. Thirteen
    // items fill two pages, so PedidoAux is padded to 20 rows.
    Executa(QStringLiteral("insert into TABPDV (POSICAO, NOME, FIXO, TAMANHO) values (90, 'Qtd. De Itens', 'S', 10)"));
    for (int i = 1; i <= 13; ++i)
        Item(QStringLiteral("00000123"), i, QStringLiteral("000003"), 1, 1);
    EXPECT_EQ(Prepara().PedidoAux.RecordCount(), 20);
}

TEST_F(PdvLaser, ParcelasForoEExtenso)
{
    struct Caso {
        const char* nome;
        int parcelas;
        const char* vezes;
        const char* foro;
    };
    // A sale with no receivables reads "1 VEZ" and numbers the forum clause 3. With three
    // instalments it reads "3 VEZES" and the clause becomes 4.
    for (const Caso& c : {Caso{"à vista", 0, "1 VEZ", "3. FORO"}, Caso{"três parcelas", 3, "3 VEZES", "4. FORO"}}) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("delete from DOCUREC"));
        for (int n = 1; n <= c.parcelas; ++n)
            Parcela(n, 55.0 / 3);
        TFPDVLaser& l = Prepara();
        EXPECT_EQ(l.Parametros.value(QStringLiteral("NumParcela")), QString::fromUtf8(c.vezes));
        EXPECT_EQ(l.Parametros.value(QStringLiteral("pForo")), QString::fromUtf8(c.foro));
        // The words are the order's own, with or without receivables.
        EXPECT_EQ(TempCampo(l, "Valor"), QStringLiteral("CINQUENTA E CINCO REAIS"));
    }
}

TEST_F(PdvLaser, SegundaImpressaoMarcaSegundaVia)
{
    // With VEZESIMPRESSO at 0 the mark is empty; once it is 1, the next preparation marks "2ª
    // VIA".
    EXPECT_EQ(TempCampo(Prepara(), "Reimpressao"), QString());
    Executa(QStringLiteral("update PEDIDOC set VEZESIMPRESSO = 1"));
    EXPECT_EQ(TempCampo(Prepara(), "Reimpressao"), QStringLiteral("2ª VIA"));
}
