// The writers from staged rows, checked by the validator, and the validator
// against files spoilt one fault at a time.
#include "BaseTeste.h"
#include "ImpressaoTeste.h"

#include "core/LoginContext.h"
#include "fiscal/sintegra/DMSintegra.h"
#include "fiscal/sintegra/EscritorSintegra.h"
#include "fiscal/sintegra/ValidadorSintegra.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// A branch, a period and one document with one item and its product.
void Prepara(TDMSintegra& dm, int convenio)
{
    // Fills the branch's data used by the header records. Name and city are padded to 35 and 30
    // characters.
    dm.DadosEmpresa.CGC = QStringLiteral("11222333000181");
    dm.DadosEmpresa.InscEst = QStringLiteral("110042490114  ");
    dm.DadosEmpresa.RazaoSocial = QStringLiteral("AUTO POSTO MODELO LTDA").leftJustified(35);
    dm.DadosEmpresa.Cidade = QStringLiteral("SAO PAULO").leftJustified(30);
    dm.DadosEmpresa.Estado = QStringLiteral("SP");
    dm.DadosEmpresa.Endereco = QStringLiteral("AV BRASIL, 1500");
    dm.DadosEmpresa.Bairro = QStringLiteral("CENTRO");
    dm.DadosEmpresa.Cep = QStringLiteral("01234-567");
    // Convention 1 runs in March 2002, convention 2 in March 2003, and any other value in March
    // 2024. The period, the document date (the 15th) and the 75's dates all follow that year, so
    // every line falls inside the period.
    const int ano = convenio == 1 ? 2002 : convenio == 2 ? 2003 : 2024;
    dm.Opcoes.DataIni = QStringLiteral("01/03/%1").arg(ano);
    dm.Opcoes.DataFim = QStringLiteral("31/03/%1").arg(ano);
    dm.CodigoConvenio = convenio;
    const QString data = QString::number(ano) + QStringLiteral("0315");
    // Record 50 of document 000123, series 1, with total and base 100 at rate 18; records 51 and
    // 53 below belong to the same document.
    dm.PAdicionaRegistro50(QStringLiteral("33444555000181"), QStringLiteral("111222333444"), data, QStringLiteral("SP"),
                           QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("000123"), QStringLiteral("5102"),
                           QStringLiteral("P"), 100, 100, 0, QStringLiteral("1800"), 18, 0, 0, QStringLiteral("N"),
                           QString(), QString(), QString(), QString(), QString(), QString());
    dm.PAdicionaRegistro51(QStringLiteral("33444555000181"), QStringLiteral("111222333444"), data, QStringLiteral("SP"),
                           QStringLiteral("1"), QStringLiteral("000123"), QStringLiteral("5102"), 100, 90, 10, 10, 0, 0,
                           QStringLiteral("N"), QString(), QString(), QString());
    dm.PAdicionaRegistro53(QStringLiteral("33444555000181"), QStringLiteral("111222333444"), data, QStringLiteral("SP"),
                           QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("000123"), QStringLiteral("5102"),
                           QStringLiteral("P"), 140, 15, 0, QStringLiteral("N"), QStringLiteral(" "));
    // One item of the same document: product 000010, quantity 2, total and base 100. Its product
    // has exactly one record 75 below, so the validator finds both the 50 and the 75.
    Sintegra::TReg54& i = dm.Tipo54.Inclui();
    i.cgc = QStringLiteral("33444555000181");
    i.ModeloNf = QStringLiteral("55");
    i.serienf = QStringLiteral("1");
    i.numnf = QStringLiteral("000123");
    i.cfop = QStringLiteral("5102");
    i.cst = QStringLiteral("000");
    i.Item = QStringLiteral("001");
    i.codprod = QStringLiteral("000010");
    i.quantidade = 2;
    i.valortotal = 100;
    i.basecalc = 100;
    i.aliqicms = QStringLiteral("1800");
    Sintegra::TReg75& p = dm.Tipo75.Inclui(Sintegra::Chave({QStringLiteral("000010")}));
    p.DtInic = QString::number(ano) + QStringLiteral("0301");
    p.DtFim = QString::number(ano) + QStringLiteral("0331");
    p.CodProd = QStringLiteral("000010");
    p.CodNCM = QStringLiteral("27101932");
    p.Descricao = QStringLiteral("OLEO MOTOR 1L");
    p.Unidade = QStringLiteral("UN");
    p.CST = QStringLiteral("000");
    p.AliqIPI = QStringLiteral("0000");
    p.AliqICMS = QStringLiteral("1800");
    p.ReducaoBase = QStringLiteral("00000");
    p.BaseSubst = QStringLiteral("0000000000000");
}

// Writes the whole file into a memory buffer with a fixed header and returns the bytes.
QByteArray Grava(TDMSintegra& dm, TEscritorSintegra** escritor = nullptr)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    TCabecalhoSintegra cab{QStringLiteral("1134567890"), QStringLiteral("1134567890"), QStringLiteral("01500"),
                           QStringLiteral("JOAO DA SILVA"), false};
    TEscritorSintegra e(dm, b, cab);
    e.PGravaTudo();
    if (escritor)
        *escritor = nullptr;
    return b.data();
}

// Splits on LF only, so every line except the last keeps its CR, which the width checks count.
QList<QByteArray> Linhas(const QByteArray& arquivo) { return arquivo.split('\n'); }

} // namespace

TEST(EscritorSintegra, CadaConvenioGravaLinhasDe126QueOValidadorAceita)
{
    for (int convenio : {1, 2, 3}) {
        SCOPED_TRACE(convenio);
        TDMSintegra dm;
        Prepara(dm, convenio);
        const QByteArray arquivo = Grava(dm);
        EXPECT_EQ(TValidadorSintegra().Valida(arquivo), QStringList());
        // The file ends on the last 90's character 126, with no line break after it.
        EXPECT_TRUE(arquivo.endsWith('2'));
        for (const QByteArray& l : Linhas(arquivo))
            EXPECT_EQ(l.size(), l.endsWith('\r') ? 127 : 126) << l.constData();
    }
}

TEST(EscritorSintegra, LinhasDoConvenio1)
{
    TDMSintegra dm;
    Prepara(dm, 1);
    const QList<QByteArray> l = Linhas(Grava(dm));
    // Series A(5) at 43, number at 48, CFOP of three characters at 54.
    EXPECT_EQ(l[2].mid(42, 14), QByteArray("1    000123512"));
    // Record 54: series A(5) at 19, number at 24, CFOP at 30, item at 33,
    // product at 36, quantity N(13, 3) at 50.
    EXPECT_EQ(l[5].mid(18, 44), QByteArray("1    000123512001000010        0000000002000"));
    // Record 53 keeps the width with a blank at the end.
    EXPECT_EQ(l[4].size(), 127);
    // For this convention, record 10 carries "1" at position 124.
    EXPECT_EQ(l[0].mid(123, 1), QByteArray("1"));
}

TEST(EscritorSintegra, ItemDeDespesaLevaOValorNoDesconto)
{
    TDMSintegra dm;
    Prepara(dm, 3);
    // Item 991 with total 35. In the expected span, everything is zero except the final four
    // characters, 3500, so 35.00 is written at the end of the span and the earlier value fields
    // stay zero.
    dm.Tipo54.linhas[0].Item = QStringLiteral("991");
    dm.Tipo54.linhas[0].valortotal = 35;
    const QList<QByteArray> l = Linhas(Grava(dm));
    EXPECT_EQ(l[5].mid(51, 35), QByteArray("00000000000000000000000000000003500"));
}

TEST(EscritorSintegra, ValorNegativoAvisaEFalhaNoValidador)
{
    TDMSintegra dm;
    Prepara(dm, 3);
    dm.Opcoes.MostraMensagens = true;
    // −1.5 is written zero-padded with the minus sign inside the field: "000000000-150" at
    // positions 109 to 121.
    dm.Tipo50.linhas[0].outras = -1.5;
    const QByteArray arquivo = Grava(dm);
    EXPECT_EQ(Linhas(arquivo)[2].mid(108, 13), QByteArray("000000000-150"));
    // The warning names the document number and the series.
    EXPECT_EQ(dm.Divergencias, QStringList{QStringLiteral("Registro 50 com valor negativo: 000123 1")});
    const QStringList p = TValidadorSintegra().Valida(arquivo);
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].startsWith(QStringLiteral("Linha 3, registro 50, campo Outras:"))) << p[0].toStdString();
}

TEST(ValidadorSintegra, CadaDefeitoEApontado)
{
    TDMSintegra dm;
    Prepara(dm, 3);
    const QByteArray bom = Grava(dm);
    ASSERT_EQ(TValidadorSintegra().Valida(bom), QStringList());
    struct Caso {
        const char* nome;
        std::function<QByteArray(QByteArray)> estraga;
        const char* motivo;
    };
    // Returns a spoiler that overwrites bytes on a 0-based line at a 1-based position. In the good
    // file, index 0 is record 10, 2 the 50, 4 the 53, 5 the 54, 6 the 75, and 7 and 8 the two 90s.
    const auto troca = [](int linha, int pos, const QByteArray& por) {
        return [=](QByteArray a) {
            QList<QByteArray> l = a.split('\n');
            // Replacing exactly por.size() bytes keeps the line's width, so only the intended
            // fault is introduced.
            l[linha].replace(pos - 1, por.size(), por);
            return l.join('\n');
        };
    };
    // Each case spoils the good file with one fault and only asks that the report contain the
    // given text.
    const Caso casos[] = {
        {"linha curta", [](QByteArray a) { return a.replace("0000000010000", "000000001000"); }, "124 caracteres"},
        {"sem CR", [](QByteArray a) { return a.replace("\r\n11", "\n11"); }, "linha sem CR LF"},
        {"quebra no fim", [](QByteArray a) { return a + "\r\n"; }, "termina com quebra"},
        {"letra em número", troca(2, 57, "00000000000A0"), "Valor total: deve ter só dígitos"},
        {"data impossível", troca(2, 31, "20240231"), "data inválida"},
        {"data fora do período", troca(2, 31, "20240415"), "fora do período"},
        {"situação", troca(2, 126, "Z"), "Situacao: código fora do conjunto"},
        {"emitente", troca(2, 56, "X"), "Emitente: código fora do conjunto"},
        {"texto com branco à frente", troca(2, 43, " 1 "), "texto começa com branco"},
        {"contagem do 90", troca(7, 63, "00000002"), "tipo 54 declara 2"},
        {"total do 99", troca(8, 53, "00000010"), "tipo 99 declara 10"},
        {"90 na posição 126", troca(8, 126, "1"), "posição 126"},
        {"54 sem 50", troca(5, 22, "000999"), "sem registro 50"},
        {"produto sem 75", troca(5, 38, "000011"), "aparece 0 vez"},
        {"75 com outro período", troca(6, 3, "20240302"), "período diferente"},
        {"controle", troca(2, 90, QByteArray("\x01", 1)), "caractere de controle"},
        // The branch's CNPJ kept with its punctuation, in records 10 and 90 alike.
        {"CNPJ pontuado no 90", [](QByteArray a) {
             QList<QByteArray> l = a.split('\n');
             for (int i : {0, 7, 8})
                 l[i].replace(2, 14, "22.333/0001-81");
             return l.join('\n');
         }, "Linha 9, registro 90, campo CNPJ: deve ter só dígitos"},
        {"ordem", [](QByteArray a) {
             QList<QByteArray> l = a.split('\n');
             // Swapping the 50 with the line after it breaks the record order.
             std::swap(l[2], l[3]);
             return l.join('\n');
         }, "fora da ordem"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList p = TValidadorSintegra().Valida(c.estraga(bom));
        // If nothing is reported, the ASSERT ends the case at once, and SCOPED_TRACE names it.
        ASSERT_FALSE(p.isEmpty());
        EXPECT_TRUE(p.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.motivo))) << p.join(QLatin1Char('\n')).toStdString();
    }
}

// The links between lines come after the checks of each line: the records 54
// without their 50, then each product in use whose code is not in exactly
// one 75, in the order of the lines that use it.
TEST(ValidadorSintegra, ProdutosSemUm75ApontadosNaOrdemDasLinhas)
{
    TDMSintegra dm;
    Prepara(dm, 3);
    QList<QByteArray> l = Grava(dm).split('\n');
    // Lines 6 to 8 are 54s: 000010, 000011 (no 75) and 000010 of an unknown
    // document; the 75 of 000010 is there twice.
    QByteArray outro = l[5], semDocumento = l[5];
    // 0-based offsets: 37 is position 38, the product, and 21 is position 22, the document number,
    // the same positions the spoilers above use.
    outro.replace(37, 6, "000011");
    semDocumento.replace(21, 6, "000999");
    l.insert(6, outro);
    l.insert(7, semDocumento);
    // After the two insertions the 75 sits at index 8; inserting a copy at 9 puts it in the file
    // twice.
    l.insert(9, l[8]);
    QStringList ligacoes;
    // Keeps only the link complaints, so any other complaints about the altered file do not affect
    // the comparison.
    for (const QString& p : TValidadorSintegra().Valida(l.join('\n')))
        if (p.contains(QLatin1String("campo Produto")) || p.contains(QLatin1String("campo Documento")))
            ligacoes << p;
    EXPECT_EQ(ligacoes,
              (QStringList{QStringLiteral("Linha 8, registro 54, campo Documento: sem registro 50 do mesmo documento"),
                           QStringLiteral("Linha 6, registro 54, campo Produto: o código \"000010\" aparece 2 vez(es) no registro 75"),
                           QStringLiteral("Linha 7, registro 54, campo Produto: o código \"000011\" aparece 0 vez(es) no registro 75"),
                           QStringLiteral("Linha 8, registro 54, campo Produto: o código \"000010\" aparece 2 vez(es) no registro 75")}));
}

// Fixture with a database and no extra setup.
class InutilizadasSintegra : public BaseTeste
{
};

TEST_F(InutilizadasSintegra, NumerosInutilizadosViramLinhas50ContadasNo90)
{
    // Unused ranges: series 1 numbers 10 to 12 in March 2024, series 1 in April, series 2 with
    // status C, and series 3 numbers 10 to 12 in March 2002.
    Executa(QStringLiteral("insert into INUTILIZACAONFE (SERIE, LIMITEINICIAL, LIMITEFINAL, DATA, STATUS) values "
                           "('1', 10, 12, '2024-03-05', 'A')"));
    Executa(QStringLiteral("insert into INUTILIZACAONFE (SERIE, LIMITEINICIAL, LIMITEFINAL, DATA, STATUS) values "
                           "('1', 20, 21, '2024-04-05', 'A')"));
    Executa(QStringLiteral("insert into INUTILIZACAONFE (SERIE, LIMITEINICIAL, LIMITEFINAL, DATA, STATUS) values "
                           "('2', 30, 31, '2024-03-06', 'C')"));
    Executa(QStringLiteral("insert into INUTILIZACAONFE (SERIE, LIMITEINICIAL, LIMITEFINAL, DATA, STATUS) values "
                           "('3', 10, 12, '2002-03-05', 'A')"));
    // From Prepara, convention 1 runs in 2002 and convention 3 in 2024, so each run picks up a
    // different series.
    for (int convenio : {1, 3}) {
        SCOPED_TRACE(convenio);
        TDMSintegra dm;
        Prepara(dm, convenio);
        dm.Opcoes.CbNotasInutilizadas = true;
        const QByteArray arquivo = Grava(dm);
        EXPECT_EQ(TValidadorSintegra().Valida(arquivo), QStringList());
        const QList<QByteArray> l = Linhas(arquivo);
        // Makes sure the index accesses below stay inside the list.
        ASSERT_GE(l.size(), 6);
        if (convenio == 3) {
            // For 2024, l[3] holds number 10, dated 20240305, with zero values, and l[5] shows the
            // range ending at 000012.
            EXPECT_EQ(l[3], QByteArray("50") + QByteArray(28, '0') + QByteArray("20240305  551  0000100000P") +
                                QByteArray(65, '0') + QByteArray("00004\r"));
            EXPECT_EQ(l[5].mid(42, 9), QByteArray("1  000012"));
        } else {
            // For 2002, series 3 is written as A(5) at position 43, followed by the number.
            EXPECT_EQ(l[3].mid(42, 14), QByteArray("3    000010000"));
        }
        // The first 90 (the file ends on the second one, with no break) counts four records 50:
        // Prepara's record plus numbers 10, 11 and 12. So neither the April range nor the status C
        // range adds a line.
        EXPECT_EQ(l[l.size() - 2].mid(30, 10), QByteArray("5000000004"));
    }
}
