// Lines of records 60, 74 and 88 from staged rows, the per-printer grand
// totals, and record 55 and the Tron participants file from the month.
#include "SintegraTeste.h"

#include "fiscal/sintegra/ValidadorSintegra.h"

#include <QFile>

namespace {

QByteArray EspacosEstado(int n) { return QByteArray(n, ' '); }

// The lines of the file whose type starts with the prefix.
QList<QByteArray> LinhasDoEstado(const QByteArray& arquivo, const QByteArray& prefixo)
{
    QList<QByteArray> r;
    for (QByteArray l : arquivo.split('\n')) {
        // A CRLF file splits into lines that end in '\r'. Chopping it lets the expected lines
        // compare equal whether the writer used CRLF or LF.
        if (l.endsWith('\r'))
            l.chop(1);
        // The match is on the prefix, so "60" takes the 60M, 60A, 60D, 60I and 60R lines, and "90"
        // takes every record 90 line.
        if (l.startsWith(prefixo))
            r << l;
    }
    return r;
}

// Every test writes under this company and period. RazaoSocial and Cidade are padded here to 35
// and 30 characters.
void Empresa(TDMSintegra& dm)
{
    dm.DadosEmpresa.CGC = QStringLiteral("11222333000181");
    dm.DadosEmpresa.InscEst = QStringLiteral("110042490114  ");
    dm.DadosEmpresa.RazaoSocial = QStringLiteral("AUTO POSTO MODELO LTDA").leftJustified(35);
    dm.DadosEmpresa.Cidade = QStringLiteral("SAO PAULO").leftJustified(30);
    dm.DadosEmpresa.Estado = QStringLiteral("SP");
    dm.DadosEmpresa.Endereco = QStringLiteral("AV BRASIL, 1500");
    dm.DadosEmpresa.Bairro = QStringLiteral("CENTRO");
    dm.DadosEmpresa.Cep = QStringLiteral("01234-567");
    dm.Opcoes.DataIni = QStringLiteral("01/03/2024");
    dm.Opcoes.DataFim = QStringLiteral("31/03/2024");
    dm.CodigoConvenio = 3;
}

// Gives a product its 75 row, keyed by the code alone and valid for the whole period. The tests
// call it for each code that their 60D, 60I, 60R and 74 rows name.
Sintegra::TReg75& Produto75(TDMSintegra& dm, const QString& codigo)
{
    Sintegra::TReg75& p = dm.Tipo75.Inclui(Sintegra::Chave({codigo}));
    p.DtInic = QStringLiteral("20240301");
    p.DtFim = QStringLiteral("20240331");
    p.CodProd = codigo;
    p.CodNCM = QStringLiteral("00000000");
    p.Descricao = QStringLiteral("PRODUTO ") + codigo;
    p.Unidade = QStringLiteral("UN");
    p.AliqIPI = QStringLiteral("0000");
    p.AliqICMS = QStringLiteral("1800");
    p.ReducaoBase = QStringLiteral("00000");
    p.BaseSubst = QStringLiteral("0000000000000");
    return p;
}

// Writes every record into an in-memory QBuffer, so no file is touched. The bytes are read back
// only after PGravaTudo returns.
QByteArray Escreve(TDMSintegra& dm)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    TEscritorSintegra e(dm, b, {QStringLiteral("1134567890"), QStringLiteral("1134567890"), QStringLiteral("01500"),
                                QStringLiteral("JOAO DA SILVA"), false});
    e.PGravaTudo();
    return b.data();
}

// Holds exactly 20 characters, so it fills the series field of each 60 line with no padding.
const QString Serie = QStringLiteral("BE090910100010012345");

} // namespace

TEST(RegistrosEstadoSintegra, LinhasDoCupomDoDia)
{
    TDMSintegra dm;
    Empresa(dm);
    Sintegra::TReg60M& m = dm.Tipo60M.Inclui();
    m.DataEmissao = QStringLiteral("20240310");
    m.NumSerie = Serie;
    m.maquina = QStringLiteral("001");
    m.Modelo = QStringLiteral("2D");
    m.CupomInicial = QStringLiteral("000101");
    m.CupomFinal = QStringLiteral("000102");
    m.ReducaoZ = QStringLiteral("000456");
    m.ReinicioOperacao = QStringLiteral("002");
    m.TotalizadorGeral = 1234567.89;
    // With ECFGeral set, the grand-total field at the end of the 60M line is TotalizadorGeral as
    // given, in cents: 1234567.89 becomes 0000000123456789.
    m.ECFGeral = true;
    // The 60M day total, 0000000000026596, is the sum of these three values with DESC included: 28
    // + 2 + 235.96 = 265.96.
    for (const auto& [aliq, valor] : std::initializer_list<std::pair<QString, double>>{
             {QStringLiteral("1800"), 28.0}, {QStringLiteral("DESC"), 2.0}, {QStringLiteral("F   "), 235.96}}) {
        Sintegra::TReg60A& a = dm.Tipo60A.Inclui();
        a.DataEmissao = m.DataEmissao;
        a.NumSerie = Serie;
        a.AliqICMS = aliq;
        // Each value is written in cents over 12 digits, so 28.0 becomes 000000002800.
        a.ValorTotal = valor;
    }
    Sintegra::TReg60D& d = dm.Tipo60D.Inclui();
    d.DataEmissao = m.DataEmissao;
    d.NumSerie = Serie;
    d.CodProd = QStringLiteral("000010");
    d.Quantidade = 1;
    d.ValorTotal = 28;
    d.BaseCalc = 28;
    d.AliqICMS = QStringLiteral("1800");
    // Quantity is written with three decimals over 13 digits, so 1 becomes 0000000001000 in the
    // 60D line.
    d.ValorICMS = 5.04;
    // Coupon and item as a fiscal program may store them: five and two digits.
    Sintegra::TReg60I& i = dm.Tipo60I.Inclui();
    i.DataEmissao = m.DataEmissao;
    i.NumSerie = Serie;
    i.Modelo = QStringLiteral("2D");
    // The writer zero-fills these to six and three digits, so 00101 and 01 appear as 000101 and
    // 001 in the 60I line.
    i.Cupom = QStringLiteral("00101");
    i.Item = QStringLiteral("01");
    i.CodProd = QStringLiteral("000030");
    i.Quantidade = 40;
    i.ValorTotal = 235.96;
    i.AliqICMS = QStringLiteral("F   ");
    Sintegra::TReg60R& r = dm.Tipo60R.Inclui();
    // Record 60R carries month and year only, with no day.
    r.DtEmissao = QStringLiteral("032024");
    r.CodProd = QStringLiteral("000030");
    r.Quantidade = 40;
    r.ValorProd = 235.96;
    r.AliqICMS = QStringLiteral("F   ");
    // Both product codes named by the 60D, 60I and 60R rows get a 75 row.
    Produto75(dm, QStringLiteral("000010"));
    Produto75(dm, QStringLiteral("000030"));
    const QByteArray arquivo = Escreve(dm);
    EXPECT_EQ(LinhasDoEstado(arquivo, "60"),
              (QList<QByteArray>{
                  "60M20240310BE0909101000100123450012D00010100010200045600200000000000265960000000123456789" + EspacosEstado(37),
                  "60A20240310BE0909101000100123451800000000002800" + EspacosEstado(79),
                  "60A20240310BE090910100010012345DESC000000000200" + EspacosEstado(79),
                  "60A20240310BE090910100010012345F   000000023596" + EspacosEstado(79),
                  "60D20240310BE090910100010012345000010        00000000010000000000000002800000000000000280018000000000000504" +
                      EspacosEstado(19),
                  "60I20240310BE0909101000100123452D000101001000030        00000000400000000000023596000000000000F   000000000000" +
                      EspacosEstado(16),
                  "60R032024000030        000000004000000000000000235960000000000000000F   " + EspacosEstado(54)}));
    // The first record 90 line holds type 60 followed by a count of 0000000007, one for each 60
    // line expected above.
    EXPECT_EQ(LinhasDoEstado(arquivo, "90").value(0).mid(80, 10), QByteArray("6000000007"));
    EXPECT_EQ(TValidadorSintegra().Valida(arquivo), QStringList());

    // Without "60 D" and "60 I" their lines are neither written nor counted.
    dm.Opcoes.Reg60d = dm.Opcoes.Reg60I = false;
    // The same data is written again. The five remaining lines are the 60M, the three 60A and the
    // 60R.
    const QByteArray sem = Escreve(dm);
    EXPECT_EQ(LinhasDoEstado(sem, "60").size(), 5);
    EXPECT_EQ(LinhasDoEstado(sem, "90").value(0).mid(80, 10), QByteArray("6000000005"));
}

// The grand-total field of 60M, at offset 73 over 16 digits, is read as cents. With no
// TotalizadorGeral set here, it builds up per series across days: 100, then 150, then 50 give
// 10000, 25000 and 30000. Two series on one day keep separate totals.
TEST(RegistrosEstadoSintegra, TotalizadorGeralPorImpressora)
{
    struct Dia {
        const char* data;
        const char* serie;
        double soma;
    };
    struct Caso {
        const char* nome;
        std::vector<Dia> dias;
        QStringList totais;
    };
    const Caso casos[] = {
        {"duas impressoras no mesmo dia", {{"20240310", "SERIEA", 80}, {"20240310", "SERIEB", 20}},
         {QStringLiteral("8000"), QStringLiteral("2000")}},
        {"uma impressora em três dias",
         {{"20240310", "SERIEA", 100}, {"20240311", "SERIEA", 150}, {"20240312", "SERIEA", 50}},
         {QStringLiteral("10000"), QStringLiteral("25000"), QStringLiteral("30000")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDMSintegra dm;
        Empresa(dm);
        for (const Dia& d : c.dias) {
            Sintegra::TReg60M& m = dm.Tipo60M.Inclui();
            m.DataEmissao = QString::fromLatin1(d.data);
            m.NumSerie = QString::fromLatin1(d.serie);
            Sintegra::TReg60A& a = dm.Tipo60A.Inclui();
            a.DataEmissao = m.DataEmissao;
            a.NumSerie = m.NumSerie;
            a.AliqICMS = QStringLiteral("1800");
            a.ValorTotal = d.soma;
        }
        QStringList totais;
        for (const QByteArray& l : LinhasDoEstado(Escreve(dm), "60M"))
            totais << QString::number(l.mid(73, 16).toLongLong());
        EXPECT_EQ(totais, c.totais);
    }
}

TEST(RegistrosEstadoSintegra, LinhasDeInventarioE88)
{
    TDMSintegra dm;
    Empresa(dm);
    dm.Opcoes.MostraMensagens = true;
    Produto75(dm, QStringLiteral("000030"));
    // The 74 line shows quantity 40 with three decimals as 0000000040000. Its value is 40 × 6.5 =
    // 260.00, written as 0000000026000.
    dm.PAdicionaRegistro74(QStringLiteral("31/03/2024"), QStringLiteral("000030"), QStringLiteral("Produto"), 40, 6.5);
    Produto75(dm, QStringLiteral("000123"));
    // CodigoProd "123" comes out zero-filled to 00000000000123, and the description is padded with
    // spaces to 53 characters.
    Sintegra::TReg88EAN& e = dm.Tipo88EAN.Inclui();
    e.Versao = QStringLiteral("13");
    e.CodigoProd = QStringLiteral("123");
    e.Descricao = QStringLiteral("OLEO MOTOR 1L");
    e.Unidade = QStringLiteral("UN");
    e.CodigoBarras = QStringLiteral("7891234567895");
    // The 32 spaces close the 88EAN line exactly as set here.
    e.Brancos = QString(32, QLatin1Char(' '));
    Sintegra::TReg88STITNF& s = dm.Tipo88stitnf.Inclui();
    s.Cnpj = QStringLiteral("44555666000181");
    s.Serie = QStringLiteral("1");
    s.Numnf = QStringLiteral("004321");
    s.Cfop = QStringLiteral("1403");
    s.CST = QStringLiteral("060");
    s.Numeroitem = 1;
    s.DataEntrada = QStringLiteral("18/03/2024");
    s.CodProd = QStringLiteral("000030");
    s.Quantidade = 2;
    s.ValorProduto = 10.5;
    s.AliqIcmsSt = QStringLiteral("18");
    s.AliqIcmsOp = QStringLiteral("12");
    Sintegra::TReg88SM& sme = dm.Tipo88SME.Inclui();
    sme.CNPJ = dm.DadosEmpresa.CGC;
    sme.Mensagem = QStringLiteral("Sem Movimentos de Entradas");
    const QByteArray arquivo = Escreve(dm);
    EXPECT_EQ(LinhasDoEstado(arquivo, "74"),
              (QList<QByteArray>{"7420240331000030        00000000400000000000026000100000000000000" + EspacosEstado(61)}));
    EXPECT_EQ(LinhasDoEstado(arquivo, "88EAN"),
              (QList<QByteArray>{"88EAN1300000000000123OLEO MOTOR 1L" + EspacosEstado(40) + "UN    7891234567895 " + EspacosEstado(32)}));
    const QByteArray stitnf = LinhasDoEstado(arquivo, "88STITNF").value(0);
    // The line is checked only by its length and three fields, at fixed offsets.
    EXPECT_EQ(stitnf.size(), 144);
    // Quantity 2 times ValorProduto 10.5 gives 21.00, written in cents as 000000002100.
    EXPECT_EQ(stitnf.mid(76, 12), QByteArray("000000002100"));
    // The two-digit rates gain two decimals: 18 and 12 become 1800 and 1200.
    EXPECT_EQ(stitnf.mid(124, 8), QByteArray("18001200"));
    // DataEntrada in day/month/year form is written as yearmonthday.
    EXPECT_EQ(stitnf.mid(43, 8), QByteArray("20240318"));
    EXPECT_EQ(LinhasDoEstado(arquivo, "88SME"),
              (QList<QByteArray>{"88SME11222333000181Sem Movimentos de Entradas" + EspacosEstado(81)}));
    // Record 90 counts every 88 line.
    EXPECT_EQ(LinhasDoEstado(arquivo, "90").value(1).mid(40, 10), QByteArray("8800000003"));
    EXPECT_EQ(TValidadorSintegra().Valida(arquivo), QStringList());
    EXPECT_EQ(dm.Divergencias, QStringList());
}

// Carries the database helpers of SintegraTeste (Executa, Opcoes, Gera, NotaSaida) under a name of
// its own.
class SaidasSintegra : public SintegraTeste
{
};

TEST_F(SaidasSintegra, GuiasPagasNoPeriodo)
{
    // P1 and P2 bind the guide number and payment date, so one statement inserts both guides.
    const QString guia = QStringLiteral(
        "insert into CADGNRE (NUMEROGNRE, CGCCPF, INSCEST, DT_PAGAMENTO, UF_SUBS, UF_FAVOR, CODBANCO, CODAGENCIA, "
        "VLRGNRE, DT_VENCIMENTO, MESANOREF, CONVENIO) values (:P1, '11222333000181', '110042490114', :P2, 'SP', "
        "'MG', '341', '1234', 150.75, '2024-04-10', '03/2024', 'CONV 81/93')");
    Executa(guia, {"G1", QDate(2024, 3, 31)});
    // G2 is paid one day after G1, and the test expects only G1 in record 55.
    Executa(guia, {"G2", QDate(2024, 4, 1)});
    TOpcoesSintegra o = Opcoes();
    o.GNRE = true;
    auto dm = Gera(o);
    const QList<QByteArray> l = LinhasDoEstado(Escreve(*dm), "55");
    ASSERT_EQ(l.size(), 1);
    // The value 150.75 becomes 0000000015075 in cents, and the reference month "03/2024" is
    // written as 032024.
    EXPECT_EQ(l[0], "5511222333000181110042490114  20240331SPMG3411234G1" + EspacosEstado(18) +
                        "000000001507520240410032024CONV 81/93" + EspacosEstado(20));
}

TEST_F(SaidasSintegra, ParticipantesDoTronEscapados)
{
    // A name holding &, < and > shows the escaping in the DESCRICAO element.
    Executa(QStringLiteral("update CLIENTE set NOME = 'A & B <LTDA>'"));
    TOpcoesSintegra o = Opcoes();
    o.GeraIntegTron = true;
    auto dm = Gera(o);
    const QString sintegra = QDir(PastaTemporaria()).filePath(QStringLiteral("Lerme.TXT"));
    EXPECT_EQ(TDMSintegra::FArquivoXmlTron(sintegra), QDir(PastaTemporaria()).filePath(QStringLiteral("Lerme.xml")));
    // FArquivoXmlTron replaces the last three characters with "xml", whatever the extension is:
    // "TXT" gives .xml, and "file.text" gives "file.txml".
    EXPECT_EQ(TDMSintegra::FArquivoXmlTron(QStringLiteral("file.text")), QStringLiteral("file.txml"));
    dm->PGeraXmlTron(sintegra);
    QFile f(TDMSintegra::FArquivoXmlTron(sintegra));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<CADEMIDES>\r\n <EMITENTESDESTINATAR>\r\n"));
    EXPECT_EQ(xml.count("<EMITENTESDESTINATAR>"), 1);
    EXPECT_TRUE(xml.contains("   <DESCRICAO>A &amp; B &lt;LTDA&gt;</DESCRICAO>\r\n"));
    // The participant's CNPJ is written with dots, slash and dash.
    EXPECT_TRUE(xml.contains("   <INSEMP>33.444.555/0001-81</INSEMP>\r\n"));
    // One NOTA per record 50 row offered: the two items of 000123 share one.
    EXPECT_GE(xml.count("<NOTA>"), 3);
    EXPECT_TRUE(xml.endsWith("</CADEMIDES>\r\n"));

    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF, INSCEST, ESTADO, CODCIDADE) values "
                           "('00000002', 'OUTRO', 'J', '66777888000181', '111', 'SP', '00001')"));
    // A second client with its own outgoing note makes a second participant block.
    NotaSaida(QStringLiteral("000125"), QStringLiteral("1"), {10.0}, QStringLiteral("00000002"));
    Gera(o)->PGeraXmlTron(sintegra);
    // The file is reopened so that the rewritten contents are read from the start.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("<EMITENTESDESTINATAR>"), 2);

    // Without participants no file is written.
    QFile::remove(TDMSintegra::FArquivoXmlTron(sintegra));
    o.GeraIntegTron = false;
    Gera(o)->PGeraXmlTron(sintegra);
    EXPECT_FALSE(QFile::exists(TDMSintegra::FArquivoXmlTron(sintegra)));
}
