// A second month generated through the Sintegra dialog and compared line by
// line with a file written by hand from the record layouts
// (dados/SintegraAbril2024.txt): a GNRE guide (55), one fiscal printer's day
// with a coupon discount and a cancelled item (60M, 60A, 60R), a series-D
// invoice (61, 61R), the opening and closing stock (74), the products (75)
// and their bar codes (88EAN), and the totals (90).
#include "SintegraTeste.h"

#include "core/CodificaSenha.h"
#include "core/Mensagens.h"
#include "core/ui/Componentes.h"
#include "fiscal/sintegra/FGeraSintegra.h"
#include "fiscal/sintegra/ValidadorSintegra.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>

class MesCompletoSintegra : public SintegraTeste
{
protected:
    void SetUp() override
    {
        SintegraTeste::SetUp();
        LoginContext().DataMovimento = QStringLiteral("30/04/2024");
        Executa(QStringLiteral("insert into CLASFISC (CODCLASFIS, CODIGONCM) values ('002', '27101259')"));
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, CODCLASFIS, CODTRIBUT00, ALIQICMSREG00, "
                               "BASEICMSREG00, PRECO, REFERENCIA) values ('000030', 'GASOLINA', 'LT', '002', '060', 0, 100, "
                               "5.5, '17891234567892')"));
        Executa(QStringLiteral("update PRODUTO set REFERENCIA = '7891234567895' where CODPROD = '000010'"));
        // GNRE guides: one paid in April, one in May.
        const QString guia = QStringLiteral(
            "insert into CADGNRE (NUMEROGNRE, CGCCPF, INSCEST, DT_PAGAMENTO, UF_SUBS, UF_FAVOR, CODBANCO, CODAGENCIA, "
            "VLRGNRE, DT_VENCIMENTO, MESANOREF, CONVENIO) values (:P1, '11222333000181', '110042490114', :P2, 'SP', "
            "'MG', '1', '0123', 321.45, '2024-04-20', '03/2024', 'PROTOCOLO ICMS 11/91')");
        Executa(guia, {"2024040001", QDate(2024, 4, 15)});
        Executa(guia, {"2024050001", QDate(2024, 5, 2)});
        // Printer 001 on 10/04/2024: fuel (substitution) and a cancelled oil
        // in coupon 201; oil and a filter with a coupon discount of 2,00 in 202.
        Executa(QStringLiteral("insert into PDVFISC (CODEMPRESA, MAQUINA, NUMSERIE) values ('01', '001', :P1)"),
                {FCodificaSenha(QStringLiteral("BE090910100010012345"))});
        const QString cupom = QStringLiteral(
            "insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, MAQUINA, CRO, VLRDESCONTO, VLRACRESCIMO, CANCELADO) "
            "values ('01', '0001', :P1, '2024-04-10', '0001', '0002', :P2, 0, 'N')");
        Executa(cupom, {"000201", 0.0});
        Executa(cupom, {"000202", 2.0});
        const QString item = QStringLiteral(
            "insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, QUANTIDADE, VLRUNIT, VLRDESC, MAQUINA, "
            "ALIQICMS, TIPOALIQZERO, CANCELADO) values ('01', '0001', :P1, :P2, :P3, '0000', :P4, :P5, 0, '0001', :P6, :P7, "
            ":P8)");
        Executa(item, {"000201", "001", "000030", 20.0, 5.5, 0.0, "2", "N"});
        Executa(item, {"000201", "002", "000010", 1.0, 29.9, 18.0, QVariant(), "S"});
        Executa(item, {"000202", "001", "000010", 2.0, 29.9, 18.0, QVariant(), "N"});
        Executa(item, {"000202", "002", "000020", 1.0, 40.0, 18.0, QVariant(), "N"});
        Executa(QStringLiteral("insert into ECFGERAL (CODEMPRESA, PDV, DTULTRED, NUMULTRED, GRADTOTAL, TOTVENDLIQ, "
                               "CANCELAMENTO, DESCONTOS) values ('01', '0001', '2024-04-10', '0460', 1235000, 207.8, 29.9, 2)"));
        // Series-D invoice 000110 of 12/04/2024.
        Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODOPER, CODCLIENTE, NOP, TOTALNF, "
                               "BASEICM, TOTALICM, CANCELADO) values ('01', '000110', 'D1', '2024-04-12', '001', '00000001', "
                               "'5102', 40, 40, 7.2, 'N')"));
        Executa(QStringLiteral("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, QUANTIDADE, QTDEUNIDPADRAO, "
                               "PRECOUNIT, ALIQICM, BASEICM, CODTRIBUT) values ('01', '000110', 'D1', 1, '000020', 1, 1, 40, "
                               "18, 100, '000')"));
        // The ledger: filters held since February, fuel bought in March and
        // sold in April, oil bought in April.
        Movimento(QStringLiteral("000020"), QDate(2024, 2, 10), QStringLiteral("01"), 3, 22);
        Movimento(QStringLiteral("000030"), QDate(2024, 3, 28), QStringLiteral("01"), 5000, 4.8);
        Movimento(QStringLiteral("000030"), QDate(2024, 4, 10), QStringLiteral("55"), 20, 0);
        Movimento(QStringLiteral("000010"), QDate(2024, 4, 5), QStringLiteral("01"), 24, 18.5);
    }
    void Movimento(const QString& produto, const QDate& dia, const QString& tipo, double quantidade, double custo)
    {
        Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                               "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values ('01', 'F', '1', :P1, :P2, '0000', :P3, "
                               ":P4, :P5, :P6)"),
                {dia.toString(QStringLiteral("MMdd")), produto, dia, tipo, quantidade, custo});
    }
    QString Arquivo() const { return QDir(PastaTemporaria()).filePath(QStringLiteral("Abril.TXT")); }
    static QList<QByteArray> Esperado()
    {
        QFile f(QStringLiteral(DUDORER_DADOS_SINTEGRA "/SintegraAbril2024.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QByteArray texto = f.readAll();
        if (texto.endsWith('\n'))
            texto.chop(1);
        return texto.split('\n');
    }

    TTelaTeste<TFGeraSintegra> m_t;
    TGravadorMensagens m_msgs;
};

TEST_F(MesCompletoSintegra, ArquivoIgualAoEscritoPeloLeiaute)
{
    QPointer<TFGeraSintegra> f(new TFGeraSintegra);
    m_t.f = f.data();
    f->show();
    m_t.Preenche(QStringLiteral("01042024"));
    m_t.Preenche(QStringLiteral("JOAO DA SILVA"));
    // The guides, the inventory ("Atual": opening and closing stock) and the
    // bar codes; the coupons without their 60D and 60I lines.
    for (QCheckBox* c : {f->GNRE, f->GeraInventario, f->reg88EAN, f->Reg60d, f->Reg60I})
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(2, c->height() / 2));
    ASSERT_TRUE(f->GNRE->isChecked() && f->GeraInventario->isChecked() && f->reg88EAN->isChecked());
    ASSERT_FALSE(f->Reg60d->isChecked() || f->Reg60I->isChecked());
    m_msgs.respostasTexto << Arquivo();
    m_t.Clica("BtGerar");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_msgs.Textos(), QStringList{QStringLiteral("O arquivo foi criado no seguinte diretório: ") + Arquivo()});

    const QList<QByteArray> esperado = Esperado();
    ASSERT_EQ(esperado.size(), 26);
    QFile arquivo(Arquivo());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray conteudo = arquivo.readAll();
    const QList<QByteArray> linhas = conteudo.split('\n');
    for (int i = 0; i < qMax(linhas.size(), esperado.size()); ++i) {
        QByteArray l = linhas.value(i);
        // Every line but the last ends with CR LF.
        const bool ultima = i + 1 == esperado.size();
        EXPECT_EQ(l.endsWith('\r'), !ultima) << "linha " << i + 1;
        if (l.endsWith('\r'))
            l.chop(1);
        EXPECT_EQ(QString::fromLatin1(l), QString::fromLatin1(esperado.value(i))) << "linha " << i + 1;
    }
    EXPECT_EQ(linhas.size(), esperado.size()) << conteudo.constData();
    EXPECT_EQ(TValidadorSintegra().Valida(conteudo), QStringList());
    // Deliberate, as the record layouts have them: record 61 writes the rate
    // "0000" beside the day's ICMS of the series-D invoices, and record 90
    // lists every type, those without lines too.
    EXPECT_EQ(linhas.value(11).mid(83, 12), QByteArray("000000000720"));
    EXPECT_EQ(linhas.value(11).mid(121, 4), QByteArray("0000"));
    EXPECT_EQ(linhas.value(24).mid(30, 40), QByteArray("5000000000510000000053000000005400000000"));
    EXPECT_EQ(linhas.value(24).mid(100, 10), QByteArray("7000000000"));
}
