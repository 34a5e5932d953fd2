// Promissory notes (TABPROMI) and carnê coupons (TABCARNE) of an order,
// printed through the print dialog to a file port.
#include "../../support/CadastroTeste.h"

#include "core/Mensagens.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "printing/documents/ImpTabCarne.h"
#include "printing/documents/Promissoria.h"

#include <QDate>

namespace {

// The preview's place: the pages as shown.
class Captura : public TPaginasSaida
{
public:
    explicit Captura(QStringList* linhas) : m_linhas(linhas) {}
    bool RecebeTexto() const override { return true; }
    // Appends each line to the caller's list; that list must outlive this object.
    void AdicionaLinha(const QString& linha) override { *m_linhas << linha; }
    // Clearing the preview's text empties the caller's list too.
    void LimpaTexto() override { m_linhas->clear(); }
    // Reports delivery as done without sending anything anywhere.
    bool Entrega(TPrintFast&, const QString&) override { return true; }

private:
    QStringList* m_linhas;
};

// Fixture for notes and coupons. Output goes to the temporary folder, and operation 991 with
// GERAREC 'S' is the PARAFAT default. Notes are per receivable unless a test changes
// PROMISSORIAVLRTOTAL, and the order total is 300.
class DocumentosPedido : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // The previous output folder is kept so that TearDown can restore it.
        m_pasta = AjustesImpressao().PastaSaida;
        AjustesImpressao().PastaSaida = PastaTemporaria();
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('00000042', 'JOSE')"));
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, GERAREC) values ('991', 'S')"));
        Executa(QStringLiteral("update PARAFAT set TPOPPAD = '991', PROMISSORIAVLRTOTAL = 'N'"));
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODCLIENTE, TOTALPEDIDO) "
                               "values ('01', '55', '00000123', '2024-02-05', '00000042', 300)"));
        // Only a TTelaImp dialog is handled: its title is recorded, then Cancel or Print is
        // clicked depending on m_cancela. Other dialogs are left alone.
        m_msgs.aoAbrirDialogo = [this](QDialog* d) {
            if (auto* tela = qobject_cast<TTelaImp*>(d)) {
                m_titulos << tela->windowTitle();
                (m_cancela ? tela->BtCancelar : tela->BtImprimir)->click();
            }
        };
    }
    void TearDown() override
    {
        // The hook captures this, so it is removed before the fixture goes away.
        m_msgs.aoAbrirDialogo = nullptr;
        AjustesImpressao().PastaSaida = m_pasta;
        CadastroTeste::TearDown();
    }
    void Parcela(int n, double valor, const QDate& vencimento)
    {
        // The document code ends in a letter from the instalment number: n = 1 gives "00000123-A"
        // and n = 3 gives "00000123-C".
        Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, CODCLIENTE, CODDOCTO, TIPODOCTO, DT_EMISSAO, DT_VENCIMENTO, "
                               "VALORDOCTO, VALORDESC, NUMDOCORIG) values ('01', '00000042', :P1, 'PD', '2024-02-05', :P2, "
                               ":P3, 0, '5500000123')"),
                {QStringLiteral("00000123-%1").arg(QChar(u'A' + n - 1)), vencimento, valor});
    }
    void Promi(int pos, const QString& nome, int linha, int coluna, int tamanho = 0, const QString& tipo = QStringLiteral("M"),
               const QString& tabela = QString(), const QString& campo = QString())
    {
        // Every row is stored selected and with 0 decimals.
        Executa(QStringLiteral("insert into TABPROMI (POSICAO, NOME, LINHA, COLUNA, TAMANHO, SELECIONADO_IMPRESSO, DECIMAIS, "
                               "TIPO, TABELA, CAMPO) values (:P1, :P2, :P3, :P4, :P5, 'S', 0, :P6, :P7, :P8)"),
                {pos, nome, linha, coluna, tamanho, tipo, tabela, campo});
    }
    void Carne(int pos, const QString& nome, int linha, int coluna, int tamanho = 0, int decimais = 0,
               const QString& selecionado = QStringLiteral("S"))
    {
        // Selecionado lets a row be stored as 'N', to test rows that are not printed.
        Executa(QStringLiteral("insert into TABCARNE (POSICAO, NOME, LINHA, COLUNA, TAMANHO, DECIMAIS, SELECIONADO_IMPRESSO, "
                               "TIPO) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, 'M')"),
                {pos, nome, linha, coluna, tamanho, decimais, selecionado});
    }
    // The printed lines, as the printer got them (code page 850); the first
    // holds the printer's set-up codes.
    QList<QByteArray> Impresso() const
    {
        // Carriage returns and trailing form feeds and newlines are dropped, and so are trailing
        // lines that are empty or only "\f". A print that wrote nothing therefore gives an empty
        // list.
        QByteArray b = Listagem();
        b.replace("\r", "");
        while (b.endsWith('\f') || b.endsWith('\n'))
            b.chop(1);
        QList<QByteArray> r = b.split('\n');
        while (!r.isEmpty() && (r.last().isEmpty() || r.last() == "\f"))
            r.removeLast();
        return r;
    }
    // Converts expected text the way the printer output is converted, so accented words compare
    // byte for byte.
    static QByteArray B(const QString& texto) { return TPrintFast::ConverteAcentos(texto); }
    QList<QByteArray> Promissorias(const QString& pedido = QStringLiteral("00000123"))
    {
        // The listing file is removed before printing, so an aborted print yields an empty list.
        // The file port is set up only on the first call, through m_configurada.
        QFile::remove(ArquivoListagem());
        if (!m_configurada)
            ListagemEmArquivo(QStringLiteral("RLPROMIS"));
        m_configurada = true;
        TDmPromissoria(ZeZidivud.get()).PImprimePromissorias(QStringLiteral("01"), QStringLiteral("00000042"), pedido,
                                                             QStringLiteral("55"));
        return Impresso();
    }
    // Carnês always go to the preview: the lines it would show.
    QStringList Carnes(int passadas)
    {
        // The coupons are captured through Captura into linhas, not read from the file. Trailing
        // spaces on each line and trailing empty lines are removed before returning.
        ListagemEmArquivo(QStringLiteral("DmImpTab"));
        QStringList linhas;
        TPrintFast imp;
        imp.DefineSaida(std::make_unique<Captura>(&linhas));
        TDmImpTabCarne(ZeZidivud.get()).PImprimeCarnes(passadas, QStringLiteral("55"), QStringLiteral("00000123"),
                                                       QStringLiteral("00000042"), imp);
        for (QString& l : linhas)
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
        while (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas;
    }

    bool m_cancela = false;
    bool m_configurada = false;
    QStringList m_titulos;
    TGravadorMensagens m_msgs;

private:
    QString m_pasta;
};

} // namespace

TEST_F(DocumentosPedido, PromissoriaUnicaComValorTotal)
{
    // With PROMISSORIAVLRTOTAL 'S', one note covers the whole order.
    Executa(QStringLiteral("update PARAFAT set PROMISSORIAVLRTOTAL = 'S'"));
    for (int n = 1; n <= 3; ++n)
        Parcela(n, 100, QDate(2024, 2 + n, 5));
    Promi(1, QStringLiteral("Numero Duplicata"), 1, 0);
    Promi(2, QStringLiteral("Valor"), 0, 12, 12);
    Promi(3, QStringLiteral("Vencimento"), 0, 26);
    // mid(1) skips the set-up line. The single note shows the last code (C), 3 × 100 = 300,00
    // right-aligned in 12 columns from column 12, so it ends at column 24, and the last due date
    // at column 26.
    EXPECT_EQ(Promissorias().mid(1), (QList<QByteArray>{"00000123-C        300,00  05/05/2024"}));
}

TEST_F(DocumentosPedido, CamposDaPromissoriaPorExtensoEDatas)
{
    Parcela(1, 1234.56, QDate(2024, 3, 5));
    Parcela(2, 20, QDate(2024, 4, 5));
    Promi(1, QStringLiteral("Extenso 1"), 1, 0);
    Promi(2, QStringLiteral("Valor"), 1, 0, 12);
    Promi(3, QStringLiteral("Vencimento Extenso"), 1, 0);
    Promi(4, QStringLiteral("Vencimento Extenso 2"), 1, 0);
    // "DocuRec" reads the dataset's row; only "DOCUREC" takes the note's values.
    Promi(5, QStringLiteral("Lido"), 1, 0, 0, QStringLiteral("A"), QStringLiteral("DocuRec"), QStringLiteral("CODDOCTO"));
    Promi(6, QStringLiteral("Nota"), 0, 20, 0, QStringLiteral("A"), QStringLiteral("DOCUREC"), QStringLiteral("CODDOCTO"));
    const QList<QByteArray> l = Promissorias();
    // Each row with LINHA 1 starts a new line, so every note takes several output lines. The
    // second note's "Nota" column appears at l[11].
    ASSERT_GE(l.size(), 12);
    EXPECT_EQ(l[1], "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS");
    // Valor is right-aligned in its 12 columns with a thousands separator.
    EXPECT_EQ(l[2], "    1.234,56");
    // The day, the month name padded to 9, and the year are laid out at fixed gaps.
    EXPECT_EQ(l[3], B(QStringLiteral("05") + QString(7, QLatin1Char(' ')) + QStringLiteral("março    ") +
                      QString(10, QLatin1Char(' ')) + QStringLiteral("2024")));
    EXPECT_EQ(l[4], B(QStringLiteral("05 dia(s) de março do ano de 2024")));
    EXPECT_EQ(l[5], "00000123-A          00000123-A");
    EXPECT_EQ(l[11], "00000123-A          00000123-B");
}

TEST_F(DocumentosPedido, PedidoNaoEncontradoOuCanceladoNaoImprime)
{
    Parcela(1, 10, QDate(2024, 3, 5));
    Promi(1, QStringLiteral("Valor"), 1, 0, 12);
    // A missing order prints nothing and gives exactly one message naming type, order, client and
    // branch.
    EXPECT_TRUE(Promissorias(QStringLiteral("00009999")).isEmpty());
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O pedido 55 00009999, do cliente 00000042 da filial 01 não foi encontrado!")});
    m_cancela = true;
    // Cancelling the print dialog for an existing order also prints nothing.
    EXPECT_TRUE(Promissorias().isEmpty());
}

TEST_F(DocumentosPedido, CarneComDistanciaVerticalEDecimais)
{
    Parcela(1, 35.5, QDate(2024, 3, 5));
    Parcela(2, 1234.5, QDate(2024, 4, 5));
    Parcela(3, 10, QDate(2024, 5, 5));
    Carne(1, QStringLiteral("Parcela A"), 1, 0);
    // Decimals 2 formats 35,5 as 35,50 at column 5. No thousands separator appears here, so 1234,5
    // becomes 1234,50.
    Carne(2, QStringLiteral("Valorparcela a"), 0, 5, 0, 2);
    // This row is stored unselected, yet with TAMANHO 4 the expected output has four empty lines
    // between coupons.
    Carne(3, QStringLiteral("Distancia Vertical"), 0, 0, 4, 0, QStringLiteral("N"));
    EXPECT_EQ(Carnes(1), (QStringList{QString(), QStringLiteral("1    35,50"), QString(), QString(), QString(), QString(),
                                      QStringLiteral("2    1234,50"), QString(), QString(), QString(), QString(),
                                      QStringLiteral("3    10,00")}));
    // The dialog opened once, whatever the number of coupons.
    EXPECT_EQ(m_titulos, QStringList{QStringLiteral("Impressão de Carnês")});
}

TEST_F(DocumentosPedido, DuasPassadasImprimemCadaCupomDuasVezes)
{
    Parcela(1, 10, QDate(2024, 3, 5));
    Parcela(2, 20, QDate(2024, 4, 5));
    Carne(1, QStringLiteral("Vencimento A"), 1, 0);
    // Each pass starts with an empty line and lists both due dates, so two passes repeat the whole
    // sequence.
    EXPECT_EQ(Carnes(2), (QStringList{QString(), QStringLiteral("05/03/2024"), QStringLiteral("05/04/2024"), QString(),
                                      QStringLiteral("05/03/2024"), QStringLiteral("05/04/2024")}));
}

TEST_F(DocumentosPedido, CarneSemTabulacaoSelecionadaAvisa)
{
    Parcela(1, 10, QDate(2024, 3, 5));
    // The only coupon row is unselected.
    Carne(1, QStringLiteral("Parcela A"), 1, 0, 0, 0, QStringLiteral("N"));
    EXPECT_TRUE(Carnes(1).isEmpty());
    // A single message is expected; on failure all recorded texts are printed, joined with '|'.
    ASSERT_EQ(m_msgs.registros.size(), 1) << m_msgs.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_msgs.registros[0].texto, QStringLiteral("Não foi criada a tabulação de Carnês!"));
    EXPECT_EQ(m_msgs.registros[0].titulo, QStringLiteral("Aviso"));
}
