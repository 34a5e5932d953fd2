// The graphical carnê: the header page with the instalments and their note,
// and one receipt per receivable, read back from the PDF it writes.
#include "../../support/CadastroTeste.h"
#include "../PdfTeste.h"

#include "printing/documents/ImprimirCarne.h"

#include <QDate>
#include <QDir>

namespace {

// Fixture for the carnê: each test starts with client 00000042 and order 01/55/00000123, and the
// PDF goes to a file in the test's temporary folder.
class ImprimirCarne : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ) values ('00000042', 'JOSE', "
                               "'12345678901', 'F')"));
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO, CODCLIENTE, TOTALPEDIDO) "
                               "values ('01', '55', '00000123', '2024-02-05', '00000042', 100)"));
        m_pdf = QDir(PastaTemporaria()).filePath(QStringLiteral("carne.pdf"));
        // ArquivoPdfCarne() returns a reference that the print writes to; TearDown clears it, so
        // the path does not outlive this fixture.
        ArquivoPdfCarne() = m_pdf;
    }
    void TearDown() override
    {
        ArquivoPdfCarne().clear();
        CadastroTeste::TearDown();
    }
    // Deletes every DOCUREC row first, so a second call in the same test replaces the instalments
    // instead of adding to them. Codes are zero-padded to two digits and due dates step a month
    // from 2024-02-05; for k = 3 that is "00000123-03" due 2024-05-05.
    void Parcelas(int n, double valor = 100)
    {
        Executa(QStringLiteral("delete from DOCUREC"));
        for (int k = 1; k <= n; ++k)
            Executa(QStringLiteral("insert into DOCUREC (CODEMPRESA, CODCLIENTE, CODDOCTO, TIPODOCTO, DT_EMISSAO, "
                                   "DT_VENCIMENTO, VALORDOCTO, VALORDESC, NUMDOCORIG) values ('01', '00000042', :P1, 'PD', "
                                   "'2024-02-05', :P2, :P3, 0, '5500000123')"),
                    {QStringLiteral("00000123-%1").arg(k, 2, 10, QLatin1Char('0')), QDate(2024, 2, 5).addMonths(k), valor});
    }
    QString Imprime(int pagina)
    {
        // The old file is removed first, so a print that writes nothing leaves no PDF behind;
        // SemParcelasNadaImprime depends on this.
        QFile::remove(m_pdf);
        TFImprimirCarne(ZeZidivud.get()).PImprimeCarne(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000123"));
        return TextoPaginaPdf(PalavrasPdf(m_pdf), pagina);
    }
    QString m_pdf;
};

} // namespace

TEST_F(ImprimirCarne, NotaDasParcelasAlemDaDecimaTerceira)
{
    struct Caso {
        int parcelas;
        const char* nota;
    };
    // The note counts instalments beyond thirteen: 13 gives none, 14 gives 1, and 20 gives 20 - 13
    // = 7.
    for (const Caso& c : {Caso{13, ""}, Caso{14, "Existe mais 1 parcela."}, Caso{20, "Existem mais 7 parcelas."}}) {
        SCOPED_TRACE(c.parcelas);
        Parcelas(c.parcelas);
        TFImprimirCarne carne(ZeZidivud.get());
        ASSERT_TRUE(carne.PPrepara(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000123")));
        // The note and the due dates are read from the first row of Temp after PPrepara.
        carne.Temp.First();
        EXPECT_EQ(carne.Temp.FieldByName(QStringLiteral("CampoLivre1")).AsString(), QString::fromUtf8(c.nota));
        // Thirteen due dates listed, whatever the number of instalments.
        EXPECT_EQ(carne.Temp.FieldByName(QStringLiteral("Vencimento")).AsString().split(QLatin1Char(' ')).size(), 13);
        const QString cabecalho = Imprime(1);
        // An empty note means the header must not contain "Existe" in any form.
        if (*c.nota)
            EXPECT_TRUE(cabecalho.contains(QString::fromUtf8(c.nota))) << cabecalho.toStdString();
        else
            EXPECT_FALSE(cabecalho.contains(QStringLiteral("Existe")));
    }
}

TEST_F(ImprimirCarne, CabecalhoComCpfERecibosComMulta)
{
    // PARAREC may start empty, in which case the update changes nothing; the insert then makes
    // sure TAXAJUROS is 3 either way.
    Executa(QStringLiteral("update PARAREC set TAXAJUROS = 3"));
    if (Valor(QStringLiteral("select count(*) from PARAREC")).toInt() == 0)
        Executa(QStringLiteral("insert into PARAREC (TAXAJUROS) values (3)"));
    Parcelas(2);
    // The header shows the CGCCPF '12345678901' from SetUp formatted as a CPF.
    EXPECT_TRUE(Imprime(1).contains(QStringLiteral("CPF / CNPJ : 123.456.789-01")));
    const QString recibos = Imprime(2);
    // The late-payment line and "RECIBO" are expected once per receivable, so twice with two
    // instalments.
    EXPECT_EQ(recibos.count(QStringLiteral("Após o Vencimento multa de R$ 0,10")), 2) << recibos.toStdString();
    EXPECT_EQ(recibos.count(QStringLiteral("RECIBO")), 2);
}

TEST_F(ImprimirCarne, SemParcelasNadaImprime)
{
    // No DOCUREC rows exist here, so the print must not create the PDF at all.
    Imprime(1);
    EXPECT_FALSE(QFile::exists(m_pdf));
}
