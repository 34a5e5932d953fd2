// The invoice builders run over the month and checked in their staged rows
// and warnings.
#include "SintegraTeste.h"

#include "fiscal/sintegra/ValidadorSintegra.h"

#include <QDir>
#include <QSettings>

namespace {

// The first record-50 row with this number and, if one is given, this CFOP, or null. The pointer
// aims into dm.Tipo50.linhas, so it is only valid while dm lives unchanged.
const Sintegra::TReg50* Linha50(const TDMSintegra& dm, const QString& numero, const QString& cfop = QString())
{
    for (const auto& r : dm.Tipo50.linhas)
        if (r.numnf.v == numero && (cfop.isEmpty() || r.cfop.v == cfop))
            return &r;
    return nullptr;
}

// One "item:product:total" entry per record-54 row of the invoice, in stored order. The product is
// trimmed, so an item without a product reads like "991::100.00".
QStringList Itens54(const TDMSintegra& dm, const QString& numero)
{
    QStringList r;
    for (const auto& i : dm.Tipo54.linhas)
        if (i.numnf.v == numero)
            r << i.Item.v + QLatin1Char(':') + i.codprod.v.trimmed() + QLatin1Char(':') + QString::number(i.valortotal, 'f', 2);
    return r;
}

} // namespace

class ConstrutoresSintegra : public SintegraTeste
{
};

TEST_F(ConstrutoresSintegra, AvisosUmaVezEProdutoAvulso)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF, INSCEST, ESTADO, CODCIDADE) values "
                           "('00000002', 'MINEIRA', 'J', '66777888000181', '0011223344', 'MG', '00002')"));
    // 000125 goes to the MG customer under the in-state 5102, and 000126 carries product 000099,
    // which PRODUTO does not have.
    NotaSaida(QStringLiteral("000125"), QStringLiteral("1"), {10.0, 20.0}, QStringLiteral("00000002"));
    NotaSaida(QStringLiteral("000126"), QStringLiteral("1"), {15.0}, QStringLiteral("00000001"), QStringLiteral("000099"));
    auto dm = Gera();
    ASSERT_NE(Linha50(*dm, QStringLiteral("000125")), nullptr);
    // The out-of-state customer turns 5102 into 6102 on record 50, with the total 30 = 10 + 20 of
    // its two items.
    EXPECT_EQ(Linha50(*dm, QStringLiteral("000125"))->cfop.v, QStringLiteral("6102"));
    EXPECT_DOUBLE_EQ(Linha50(*dm, QStringLiteral("000125"))->vlrtotal, 30);
    // Each warning appears once, even though 000125 has two items.
    EXPECT_EQ(dm->Divergencias,
              (QStringList{QStringLiteral("Nota Fiscal 000125, Serie 1 com natureza de operação dentro do estado para cliente fora do estado"),
                           QStringLiteral("Produto 000099 Não Encontrado !!!\rSera gerado como PRODUTO AVULSO")}));
    // The unknown product becomes P00001, and the file gets a product line described "PRODUTO
    // AVULSO" for it.
    EXPECT_EQ(Itens54(*dm, QStringLiteral("000126")), QStringList{QStringLiteral("001:P00001:15.00")});
    const QByteArray arquivo = Escreve(*dm);
    EXPECT_EQ(TValidadorSintegra().Valida(arquivo), QStringList());
    EXPECT_TRUE(arquivo.contains("P00001        00000000PRODUTO AVULSO"));

    TOpcoesSintegra semAvisos = Opcoes();
    semAvisos.MostraMensagens = false;
    EXPECT_EQ(Gera(semAvisos)->Divergencias, QStringList());
}

TEST_F(ConstrutoresSintegra, CfopEmBrancoAvisaEInvalidoPara)
{
    NotaSaida(QStringLiteral("000126"), QStringLiteral("1"), {10.0});
    Executa(QStringLiteral("update NFSAIDC set NOP = null where NUMNF = '000126'"));
    // A null NOP only adds a warning; the generation goes on.
    EXPECT_TRUE(Gera()->Divergencias.contains(QStringLiteral("Atenção!!!\rO CFOP da nota 000126 está em branco.")));
    Executa(QStringLiteral("update NFSAIDC set NOP = 'X102' where NUMNF = '000126'"));
    // A CFOP not starting with a digit stops the generation with ESintegra carrying the invoice
    // and the CFOP.
    try {
        Gera();
        ADD_FAILURE() << "um CFOP que não começa por dígito para a geração";
    } catch (const ESintegra& e) {
        EXPECT_EQ(e.Mensagem, QStringLiteral("CFOP inválido na nota 000126: X102"));
    }
}

TEST_F(ConstrutoresSintegra, TratamentosDasNotasEmitidas)
{
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF, INSCEST, ESTADO, CODCIDADE) values "
                           "('00000002', 'MINEIRA', 'J', '66777888000181', '0011223344', 'MG', '00002')"));
    Executa(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF, INSCEST, ESTADO) values "
                           "('00000003', 'EXTERIOR', 'J', '123', 'X1', 'EX')"));
    Executa(QStringLiteral("insert into CDOPERC (CODOPER, GERALIVROS, NOP) values ('003', '3', '5102')"));
    // Builds an invoice tied to a type-51 order imported from a type-56 order, the setup the
    // duplicate-of-coupon cases need.
    const auto cupom = [this](const QString& numero, const QString& cliente) {
        NotaSaida(numero, QStringLiteral("1"), {10.0}, cliente);
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, "
                               "TIPOPEDIDOIMPORTADO, CODPEDIDOIMPORTADO) values ('01', '51', :P1, :P2, '56', '00000999')"),
                {numero, cliente});
        Executa(QStringLiteral("update NFSAIDC set CODPEDIDO = :P1 where NUMNF = :P2"), {numero, numero});
    };
    struct Caso {
        const char* nome;
        std::function<void(TOpcoesSintegra&)> prepara;
        QString numero;
        QString esperado50; // cfop|serie|total|base|isenta|outras|aliquota|situacao|cnpj|ie
        QStringList esperado54;
    };
    const Caso casos[] = {
        {"centavos ajustados no último item",
         [this](TOpcoesSintegra& o) {
             o.ckAjustar = true;
             NotaSaida(QStringLiteral("000130"), QStringLiteral("1"), {33.33, 33.33, 33.33}, QStringLiteral("00000001"),
                       QStringLiteral("000010"), 100);
         },
         QStringLiteral("000130"), QStringLiteral("5102|1|100.00|99.99|0.00|0.00|1800|N|33444555000181|111222333444  "),
         {QStringLiteral("001:000010:33.33"), QStringLiteral("002:000010:33.33"), QStringLiteral("003:000010:33.34")}},
        {"duplicata de cupom", [&](TOpcoesSintegra&) { cupom(QStringLiteral("000131"), QStringLiteral("00000001")); },
         QStringLiteral("000131"), QStringLiteral("5929|   |0.00|0.00|0.00|0.00|0000|N|33444555000181|111222333444  "), {}},
        {"duplicata de cupom de outro estado", [&](TOpcoesSintegra&) { cupom(QStringLiteral("000132"), QStringLiteral("00000002")); },
         QStringLiteral("000132"), QStringLiteral("6929|   |0.00|0.00|0.00|0.00|0000|N|66777888000181|0011223344    "), {}},
        {"série U pela série do Sintegra",
         [this](TOpcoesSintegra&) {
             Executa(QStringLiteral("update FILIAIS set SERIESINTEGRA = '1'"));
             NotaSaida(QStringLiteral("000133"), QStringLiteral("U"), {10.0});
         },
         QStringLiteral("000133"), QStringLiteral("5102|1|10.00|10.00|0.00|0.00|1800|N|33444555000181|111222333444  "),
         {QStringLiteral("001:000010:10.00")}},
        {"série U em branco",
         [this](TOpcoesSintegra& o) {
             o.CkSerieUEmBranco = true;
             Executa(QStringLiteral("update FILIAIS set SERIESINTEGRA = null"));
             NotaSaida(QStringLiteral("000134"), QStringLiteral("U"), {10.0});
         },
         QStringLiteral("000134"), QStringLiteral("5102| |10.00|10.00|0.00|0.00|1800|N|33444555000181|111222333444  "),
         {QStringLiteral("001:000010:10.00")}},
        {"cliente no exterior",
         [this](TOpcoesSintegra&) {
             Executa(QStringLiteral("update PARAFAT set AVISARNOPERRO = 'N'"));
             NotaSaida(QStringLiteral("000135"), QStringLiteral("1"), {10.0}, QStringLiteral("00000003"));
         },
         QStringLiteral("000135"), QStringLiteral("5102|1|10.00|10.00|0.00|0.00|1800|N|00000000000000|ISENTO"),
         {QStringLiteral("001:000010:10.00")}},
        {"uso denegado",
         [this](TOpcoesSintegra&) {
             NotaSaida(QStringLiteral("000136"), QStringLiteral("1"), {10.0});
             Executa(QStringLiteral("insert into COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUSPROC) values ('01', '000136', '1', '205')"));
         },
         QStringLiteral("000136"), QStringLiteral("5102|1|10.00|10.00|0.00|0.00|1800|2|33444555000181|111222333444  "),
         {QStringLiteral("001:000010:10.00")}},
        {"livros 3 leva a base para outras",
         [this](TOpcoesSintegra&) {
             NotaSaida(QStringLiteral("000137"), QStringLiteral("1"), {10.0});
             Executa(QStringLiteral("update NFSAIDC set CODOPER = '003' where NUMNF = '000137'"));
         },
         QStringLiteral("000137"), QStringLiteral("5102|1|10.00|0.00|0.00|10.00|0000|N|33444555000181|111222333444  "),
         {QStringLiteral("001:000010:10.00")}},
        {"parte do complemento da nota, entre notas de outro mês com complementos",
         [this](TOpcoesSintegra&) {
             const QString complemento = QStringLiteral(
                 "insert into COMPLNF (CODEMPRESA, NUMNF, SERIE, NOME, CGCCPF, INSCEST, ESTADO) values ('01', :P1, :P2, "
                 ":P3, :P4, :P5, :P6)");
             const QString nfe = QStringLiteral(
                 "insert into COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUSPROC) values ('01', :P1, :P2, '205')");
             for (const char* numero : {"000138", "000140"}) {
                 NotaSaida(QString::fromLatin1(numero), QStringLiteral("1"), {10.0});
                 Executa(QStringLiteral("update NFSAIDC set DT_EMISSAO = '2024-02-10' where NUMNF = :P1"),
                         {QString::fromLatin1(numero)});
                 Executa(complemento, {QString::fromLatin1(numero), "1", "OUTRO MES", "11111111000191", "999", "RJ"});
                 Executa(nfe, {QString::fromLatin1(numero), "1"});
             }
             // The same number in another series, and the month's invoice.
             Executa(complemento, {"000139", "0", "OUTRA SERIE", "22222222000191", "888", "RJ"});
             NotaSaida(QStringLiteral("000139"), QStringLiteral("1"), {10.0});
             Executa(complemento, {"000139", "1", "DESTINATARIO", "33.333.333/0001-91", "12.345.678", "SP"});
         },
         QStringLiteral("000139"), QStringLiteral("5102|1|10.00|10.00|0.00|0.00|1800|N|33333333000191|12345678      "),
         {QStringLiteral("001:000010:10.00")}},
    };
    // Each case starts from fresh options, but the database changes of earlier cases remain.
    // SERIESINTEGRA and AVISARNOPERRO keep their last values for the cases after the one that sets
    // them. Each case uses its own invoice number, so only that invoice's rows are compared.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TOpcoesSintegra o = Opcoes();
        c.prepara(o);
        auto dm = Gera(o);
        QStringList linhas;
        for (const auto& r : dm->Tipo50.linhas)
            if (r.numnf.v == c.numero)
                linhas << QStringList{r.cfop.v, r.SerieNf.v, QString::number(r.vlrtotal, 'f', 2),
                                      QString::number(r.basecalc, 'f', 2), QString::number(r.isenta, 'f', 2),
                                      QString::number(r.outras, 'f', 2), r.aliqicms.v, r.situacao.v, r.CGC.v,
                                      r.Inscricao.v}
                              .join(QLatin1Char('|'));
        // Exactly one record-50 row is expected per invoice. Three items of 33.33 against a total
        // of 100 give base 99.99, and the adjustment moves the missing cent to the last item
        // (33.34). Duplicates of a coupon get 5929 in-state or 6929 out-of-state with blank
        // series, zero values and no items. The denied status 205 gives situation "2". Operation
        // 003, with GERALIVROS '3', moves the whole 10 into other amounts with rate 0000.
        EXPECT_EQ(linhas, QStringList{c.esperado50});
        // For 000139, only the month's complement of series 1 counts, and its CNPJ and
        // registration reach the row without punctuation, the registration padded to 14.
        EXPECT_EQ(Itens54(*dm, c.numero), c.esperado54);
    }
}

TEST_F(ConstrutoresSintegra, FreteDaNotaRecebidaEConhecimentos)
{
    // Freight of 100,00 at 12 % on the received invoice.
    Executa(QStringLiteral("update NFENTRC set FRETENF = 100, BASEICMFRETENF = 100, ALIQICMFRETENF = 12"));
    // A bill typed with an exit CFOP from an MG supplier and an MG carrier,
    // and one of another carrier with the same number and date.
    Executa(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CGCCPF, ESTADO, CODCIDADE) values "
                           "('0002', 'TRANSMINAS', '77888999000181', 'MG', '00002')"));
    Executa(QStringLiteral(
        "insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, SERIE, DT_EMISSAO, DT_ENTRADA, CODOPER, NOP, TOTALNF, "
        "FRETECONHEC, BASEICMCONHEC, ICMCONHEC, NOPFRETECONHEC, NUMEROCONHEC, SERIEFRETECONHEC, ESPECIECONHEC, "
        "CIFFOB, CODTRANSPT) values ('01', '000001', '4400', '1', '2024-03-18', '2024-03-18', '002', '6102', 0, 50, "
        "50, 6, '5353', '777', '1', 'CTR', 'F', '0002')"));
    // The new invoice 4400 has no items and a total of 0; it is there only to carry the second
    // bill 777.
    auto dm = Gera();
    const auto* frete = Linha50(*dm, QStringLiteral("004321"), QStringLiteral("2102"));
    ASSERT_NE(frete, nullptr);
    QStringList l50;
    for (const auto& r : dm->Tipo50.linhas)
        if (r.numnf.v == QLatin1String("004321"))
            l50 << r.aliqicms.v + QLatin1Char(':') + QString::number(r.basecalc, 'f', 2) + QLatin1Char(':') +
                       QString::number(r.vlricms, 'f', 2);
    // Rows of 4321 in stored order: the goods at 18 % (base 81, ICMS 14.58), then the freight at
    // 12 %.
    EXPECT_EQ(l50, (QStringList{QStringLiteral("1800:81.00:14.58"), QStringLiteral("1200:100.00:12.00")}));
    EXPECT_EQ(Itens54(*dm, QStringLiteral("004321")),
              (QStringList{QStringLiteral("001:000010:100.00"), QStringLiteral("991::100.00")}));
    QStringList l70;
    for (const auto& r : dm->Tipo70.linhas)
        l70 << r.CGC.v + QLatin1Char(':') + r.CFOP.v + QLatin1Char(':') + QString::number(r.VlrTotal, 'f', 2);
    // Bill 777 of the SP carrier is kept with CFOP 1353. The MG carrier's bill, typed with the
    // exit 5353, is filed as 2353, and the two bills stay apart despite sharing number and date.
    EXPECT_EQ(l70, (QStringList{QStringLiteral("55666777000181:1353:100.00"), QStringLiteral("77888999000181:2353:50.00")}));
    EXPECT_EQ(TValidadorSintegra().Valida(Escreve(*dm)), QStringList());

    // With an SP carrier the exit CFOP of an MG supplier turns into 1353, with the carrier's warning.
    Executa(QStringLiteral("update TRANSPT set ESTADO = 'SP' where CODTRANSPT = '0002'"));
    dm = Gera();
    QStringList cfops;
    for (const auto& r : dm->Tipo70.linhas)
        cfops << r.CFOP.v;
    EXPECT_EQ(cfops, (QStringList{QStringLiteral("1353"), QStringLiteral("1353")}));
    EXPECT_TRUE(dm->Divergencias.contains(
        QStringLiteral("Conhecimento 000777, Serie 1 com natureza de operação fora do estado para fornecedor dentro do estado")));
}

TEST_F(ConstrutoresSintegra, SequenciaDasNotasEmitidas)
{
    // All issued invoices are cleared, so only the three below take part in the number sequence.
    Executa(QStringLiteral("delete from NFSAIDI"));
    Executa(QStringLiteral("delete from NFSAIDC"));
    for (const char* n : {"000101", "000102", "000105"})
        NotaSaida(QString::fromLatin1(n), QStringLiteral("1"), {10.0});
    // A second record 50 row of 000102 (another CFOP) adds no entry.
    Executa(QStringLiteral("update NFSAIDI set CFOP = '5405' where NUMNF = '000102'"));
    Executa(QStringLiteral("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, QUANTIDADE, QTDEUNIDPADRAO, "
                           "PRECOUNIT, ALIQICM, BASEICM, CFOP) values ('01', '000102', '1', 2, '000010', 1, 1, 5, 18, 100, '5102')"));
    Executa(QStringLiteral("update NFSAIDC set NOP = '5102/5405' where NUMNF = '000102'"));
    auto dm = Gera();
    // Numbers 101, 102 and 105 leave 103 and 104 missing. The two record-50 rows of 000102 make
    // neither a gap nor an extra entry.
    EXPECT_EQ(dm->Divergencias, (QStringList{QString(120, QLatin1Char('-')), QString(),
                                             QStringLiteral("As seguintes NFs não foram localizadas no arquivo "),
                                             QStringLiteral("000103 1, 000104 1")}));
    TDMSintegra lista;
    lista.Opcoes.MostraMensagens = true;
    QString faltantes;
    // Twenty-five entries of 10 characters ("000200 1, ") make 250 characters. They are split into
    // lines of 120, 120 and 10, followed by the dash line.
    for (int k = 0; k < 25; ++k)
        faltantes += QStringLiteral("%1 1, ").arg(200 + k, 6, 10, QLatin1Char('0'));
    lista.PListaNotasFaltantes(faltantes);
    EXPECT_EQ(lista.Divergencias, (QStringList{faltantes.left(120), faltantes.mid(120, 120), faltantes.mid(240),
                                               QString(120, QLatin1Char('-'))}));
}

TEST_F(ConstrutoresSintegra, SubstituicaoTributariaDaNotaRecebida)
{
    Executa(QStringLiteral(
        "insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, SERIE, MODELO, DT_EMISSAO, DT_ENTRADA, CODOPER, NOP, "
        "TOTALNF, ICMSUBSTIT) values ('01', '000001', '5000', '1', '55', '2024-03-20', '2024-03-20', '002', '6102', 250, 50)"));
    const QString item = QStringLiteral(
        "insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, QUANTIDADE, PRECONF, BASEICM, ALIQICM, "
        "CODTRIBUT, SUBSTRIB, LUCROSUBSTRIB, VALORSUBSTRIB) values ('01', '5000', '000001', :P1, 1, :P2, 100, 18, '000', "
        "'S', :P3, :P4)");
    // Item 1 carries an MVA of 40 and no ST value of its own; item 2 carries no MVA and an ST
    // value of 35. The invoice's ST total is 50.
    Executa(item, {"000010", 60.0, 40.0, 0.0});
    Executa(item, {"000020", 140.0, 0.0, 35.0});
    // Invoice 5001 with the ST of its product paid outside the invoice (MVA
    // 40 %); the ST rows of an invoice of another supplier and of a product
    // the invoice does not carry count for nothing.
    Executa(QStringLiteral(
        "insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, SERIE, MODELO, DT_EMISSAO, DT_ENTRADA, CODOPER, NOP, "
        "TOTALNF) values ('01', '000001', '5001', '1', '55', '2024-03-21', '2024-03-21', '002', '6102', 100)"));
    Executa(QStringLiteral(
        "insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, QUANTIDADE, PRECONF, BASEICM, ALIQICM, "
        "CODTRIBUT) values ('01', '5001', '000001', '000010', 1, 100, 100, 18, '000')"));
    const QString stFora = QStringLiteral(
        "insert into NFENTRIICMSST (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, LUCROSTFORANF, BASESTFORANF, "
        "VALORSTFORANF) values ('01', '5001', :P1, :P2, 40, 100, :P3)");
    Executa(stFora, {"000001", "000010", 7.0});
    Executa(stFora, {"000002", "000010", 9.0});
    Executa(stFora, {"000001", "000020", 11.0});
    auto dm = Gera();
    const auto linhas53 = [&dm](const QString& numero) {
        QStringList l53;
        for (const auto& r : dm->Tipo53.linhas)
            if (r.numnf.v == numero)
                l53 << QLatin1Char('[') + r.CodAntecipacao.v + QStringLiteral("] ") +
                           QString::number(r.basecalc, 'f', 2) + QLatin1Char(' ') + QString::number(r.vlricms, 'f', 2);
        return l53;
    };
    // For item 1 the base is 60 × 1.40 = 84, and its ICMS 15 is the invoice's 50 minus the 35 item
    // 2 carries. For 5001 only the row of its own supplier and product counts: base 100 × 1.40 =
    // 140 and value 7.
    EXPECT_EQ(linhas53(QStringLiteral("005000")),
              (QStringList{QStringLiteral("[4] 84.00 15.00"), QStringLiteral("[ ] 182.00 35.00")}));
    EXPECT_EQ(linhas53(QStringLiteral("005001")), QStringList{QStringLiteral("[4] 140.00 7.00")});
    const auto* r50 = Linha50(*dm, QStringLiteral("005000"));
    ASSERT_NE(r50, nullptr);
    EXPECT_EQ(r50->aliqicms.v, QStringLiteral("0000"));
    EXPECT_DOUBLE_EQ(r50->basecalc, 0);
    // Record 50 of 5000 has rate 0000 and no base. Its total 250 is the items' 60 + 140 plus the
    // ST of 50.
    EXPECT_DOUBLE_EQ(r50->VlrSubstTribut, 50);
    EXPECT_DOUBLE_EQ(r50->vlrtotal, 250);
    EXPECT_EQ(Itens54(*dm, QStringLiteral("005000")),
              (QStringList{QStringLiteral("001:000010:60.00"), QStringLiteral("002:000020:140.00")}));
    EXPECT_EQ(TValidadorSintegra().Valida(Escreve(*dm)), QStringList());
}

TEST_F(ConstrutoresSintegra, LinhasSapiEGam)
{
    // The tank gives product 000010 the SEF code 123. Product 000020 has no tank and gets 00000 in
    // 88EGam.
    Executa(QStringLiteral("insert into TANQUES (CODEMPRESA, CODTANQUE, CODPROD, CODTABSEF) values ('01', '01', '000010', '123')"));
    TOpcoesSintegra o = Opcoes();
    o.CkSapi = true;
    o.CkGam = true;
    auto dm = Gera(o);
    ASSERT_EQ(dm->Tipo88SP03.Total(), 1);
    const auto& sp03 = dm->Tipo88SP03.linhas[0];
    EXPECT_EQ(sp03.CNPJ.v + sp03.CFOP.v + sp03.Aliquota.v + sp03.Beneficio.v + sp03.MicroEmp.v,
              QStringLiteral("44555666000181210218002" "2"));
    EXPECT_DOUBLE_EQ(sp03.ValorTotal, 81);
    EXPECT_DOUBLE_EQ(sp03.AliqInterna, 18);
    ASSERT_EQ(dm->Tipo88SP04.Total(), 1);
    // 88SP04 comes from freight bill 777, padded to 000777.
    EXPECT_EQ(dm->Tipo88SP04.linhas[0].Numero.v + dm->Tipo88SP04.linhas[0].ciffob.v + dm->Tipo88SP04.linhas[0].MicroEmp.v,
              QStringLiteral("00077720"));
    QStringList e;
    for (const auto& r : dm->Tipo88EGam.linhas)
        e << r.CodProd.v + QLatin1Char(':') + r.CodSef.v;
    EXPECT_EQ(e, (QStringList{QStringLiteral("000010:123"), QStringLiteral("000020:00000")}));
    ASSERT_EQ(dm->Tipo88CGam.Total(), 1);
    // 88CGam has one row, item 001 of issued invoice 000123.
    EXPECT_EQ(dm->Tipo88CGam.linhas[0].Numero.v + dm->Tipo88CGam.linhas[0].Item.v, QStringLiteral("000123001"));
    EXPECT_DOUBLE_EQ(dm->Tipo88CGam.linhas[0].IcmsStRepassar, 12);
    EXPECT_DOUBLE_EQ(dm->Tipo88CGam.linhas[0].BaseSubst, 100);
    EXPECT_EQ(dm->Tipo88DGam.Total(), 1);
}

TEST_F(ConstrutoresSintegra, RestituicaoDeSubstituicaoTributaria)
{
    Executa(QStringLiteral("update PRODUTO set SUBSTRIB = 'S', LUCROSUBSTRIB = 30 where CODPROD = '000010'"));
    Executa(QStringLiteral("update CLIENTE set CODSEGMENTO = '01'"));
    TOpcoesSintegra o = Opcoes();
    o.GeraRestituicaoST = true;
    // The 88stitnf rows come first, then the 88stes rows, each as a colon-joined text.
    const auto linhas = [](const TDMSintegra& dm) {
        QStringList r;
        for (const auto& i : dm.Tipo88stitnf.linhas)
            r << i.Numnf.v + QLatin1Char(':') + QString::number(i.Quantidade) + QLatin1Char(':') + i.DataEntrada.v;
        for (const auto& e : dm.Tipo88stes.linhas)
            r << e.codprod.v + QLatin1Char(':') + e.Datainventario.v + QLatin1Char(':') + QString::number(e.Quantidade) +
                     QLatin1Char(':') + QString::number(e.ValorIcmsSt, 'f', 2) + QLatin1Char(':') +
                     QString::number(e.ValoricmsOp, 'f', 2);
        return r;
    };
    // Without stock: the period's receipt, then a row of zeros; the second
    // item of the product adds nothing.
    NotaSaida(QStringLiteral("000125"), QStringLiteral("1"), {10.0, 12.0});
    // Without stock before the period, the receipt 4321 of 10 units is listed, and the stock row
    // dated 29/02 (the day before the period) is all zeros. The second item of the same product
    // adds no row.
    EXPECT_EQ(linhas(*Gera(o)), (QStringList{QStringLiteral("4321:10:18/03/2024"), QStringLiteral("000010:29/02/2024:0:0.00:0.00")}));

    // Stock of 10 before the period, covered by receipts of 6 and 8 units.
    Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'F', '1', '1', '000010', '0000', "
                           "'2024-02-10', '01', 10)"));
    const QString nota = QStringLiteral(
        "insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, SERIE, DT_EMISSAO, DT_ENTRADA, CODOPER, NOP, TOTALNF) "
        "values ('01', '000001', :P1, '1', :P2, :P3, '002', '6102', 0)");
    const QString item = QStringLiteral(
        "insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, QUANTIDADE, PRECONF, BASEICM, ALIQICM, "
        "CODTRIBUT) values ('01', :P1, '000001', '000010', :P2, 5, 100, 18, '000')");
    Executa(nota, {"0100", QDate(2024, 2, 5), QDate(2024, 2, 5)});
    Executa(item, {"0100", 8.0});
    Executa(nota, {"0200", QDate(2024, 2, 20), QDate(2024, 2, 20)});
    Executa(item, {"0200", 6.0});
    Executa(nota, {"0050", QDate(2024, 1, 20), QDate(2024, 1, 20)});
    Executa(item, {"0050", 3.0});
    // The receipts before the period are taken from the latest back: 0200 (6) and then 0100 (8)
    // cover the stock of 10. The January 0050 is not reached.
    EXPECT_EQ(linhas(*Gera(o)), (QStringList{QStringLiteral("4321:10:18/03/2024"), QStringLiteral("0200:6:20/02/2024"),
                                             QStringLiteral("0100:8:05/02/2024"),
                                             QStringLiteral("000010:29/02/2024:10:3.78:12.60")}));

    // A customer without segment makes nothing.
    Executa(QStringLiteral("update CLIENTE set CODSEGMENTO = null"));
    // Restitution rows depend on the customer's segment; with it null nothing is generated.
    EXPECT_EQ(linhas(*Gera(o)), QStringList());
}

TEST_F(ConstrutoresSintegra, MovimentosSemEntradasSaidasECodigosDeBarras)
{
    TOpcoesSintegra o = Opcoes();
    o.reg88SME = o.reg88SMS = o.reg88EAN = true;
    auto dm = Gera(o);
    // In March there are issued and received invoices, so neither "no movement" record is
    // generated.
    EXPECT_EQ(dm->Tipo88SME.Total() + dm->Tipo88SMS.Total(), 0);
    // April has invoices of series "A" only.
    NotaSaida(QStringLiteral("000200"), QStringLiteral("A"), {10.0});
    Executa(QStringLiteral("update NFSAIDC set DT_EMISSAO = '2024-04-02' where NUMNF = '000200'"));
    // The received invoice also moves to April with series "A". With only series-"A" invoices in
    // April, both "no movement" records are expected.
    Executa(QStringLiteral("update NFENTRC set DT_ENTRADA = '2024-04-03', SERIE = 'A'"));
    o.DataIni = QStringLiteral("01/04/2024");
    o.DataFim = QStringLiteral("30/04/2024");
    // Product 000010 moved in April and in stock, 000020 only in stock.
    Executa(QStringLiteral("update PRODUTO set REFERENCIA = '7891234567895' where CODPROD = '000010'"));
    for (const char* p : {"000010", "000020"})
        Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                               "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'F', '1', '1', :P1, '0000', "
                               "'2024-03-10', '01', 10)"),
                {QString::fromLatin1(p)});
    Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                           "DT_MOVIMENTO, TIPOMOV, QUANTIDADE) values ('01', 'F', '1', '2', '000010', '0000', "
                           "'2024-04-10', '01', 5)"));
    dm = Gera(o);
    ASSERT_EQ(dm->Tipo88SME.Total(), 1);
    EXPECT_EQ(dm->Tipo88SME.linhas[0].CNPJ.v + dm->Tipo88SME.linhas[0].Mensagem.v,
              QStringLiteral("11222333000181Sem Movimentos de Entradas"));
    ASSERT_EQ(dm->Tipo88SMS.Total(), 1);
    EXPECT_EQ(dm->Tipo88SMS.linhas[0].Mensagem.v, QStringLiteral("Sem Movimentos de Saídas"));
    QStringList ean;
    for (const auto& r : dm->Tipo88EAN.linhas)
        ean << r.Versao.v + QLatin1Char(':') + r.CodigoProd.v + QLatin1Char(':') + r.CodigoBarras.v + QLatin1Char(':') +
                   r.Unidade.v;
    // The 13-digit REFERENCIA gives version 13 and the bar code. Product 000020, which is only in
    // stock, gets 00 and an empty code.
    EXPECT_EQ(ean, (QStringList{QStringLiteral("13:000010:7891234567895:UN"), QStringLiteral("00:000020::UN")}));
}

TEST_F(ConstrutoresSintegra, DevolucoesDeCupom)
{
    Executa(QStringLiteral("insert into PDVFISC (CODEMPRESA, MAQUINA, NUMEROMAQUINA, NUMSERIE) values ('01', '001', "
                           "'0001', '050049048')"));
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO) values ('01', '0001', '000101', '2024-03-05')"));
    for (int item : {1, 2})
        Executa(QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, QUANTIDADE, VLRUNIT, "
                               "MAQUINA) values ('01', '0001', '000101', :P1, '000010', '0000', 1, 50, '0001')"),
                {item});
    // Creates a billed return order pointing at an origin coupon text, and a 50.00 invoice linked
    // to that order.
    const auto devolucao = [this](const QString& pedido, const QString& nota, const QString& origem) {
        Executa(QStringLiteral("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO, "
                               "TIPOPEDIDODEVOLUCAO, CODPEDIDODEVOLUCAO, DATAPEDIDO) values ('01', '51', :P1, '00000001', "
                               "'S', '56', :P2, '2024-03-12')"),
                {pedido, origem});
        NotaSaida(nota, QStringLiteral("1"), {50.0});
        Executa(QStringLiteral("update NFSAIDC set CODPEDIDO = :P1, TIPOPEDIDO = '51' where NUMNF = :P2"), {pedido, nota});
    };
    devolucao(QStringLiteral("00000301"), QStringLiteral("000130"), QStringLiteral("1000101"));
    devolucao(QStringLiteral("00000302"), QStringLiteral("000131"), QStringLiteral("000102"));
    TOpcoesSintegra o = Opcoes();
    o.reg88DV = true;
    auto dm = Gera(o);
    QStringList dv;
    for (const auto& r : dm->Tipo88DV.linhas)
        dv << QStringList{r.NumNf.v, r.Cupom.v, r.Item.v, r.Dt_Movimento.v, r.CodProd.v, r.NumSerie.v, r.CGCCPF.v}.join(
                  QLatin1Char('|'));
    // One 88DV row per item of coupon 000101, both carrying the return invoice 000130, the
    // coupon's date and the customer's CNPJ.
    EXPECT_EQ(dv, (QStringList{QStringLiteral("000130|000101|1|05/03/2024|000010|012|33444555000181"),
                               QStringLiteral("000130|000101|2|05/03/2024|000010|012|33444555000181")}));
    // Order 00000302 points at a coupon that does not exist; it only adds a warning and produces
    // no rows.
    EXPECT_TRUE(dm->Divergencias.contains(
        QStringLiteral("Pedido de devolução 00000302 com cupom de origem inválido: 000102")));
}

// Item rows past the ones kept in memory go to disk in sorted blocks: with a
// block of one row the file is byte for byte the one written from memory,
// its records 54 in the index order (series, number, CNPJ, item) whatever
// order the invoices were read in, and record 90 counts every one of them.
TEST_F(ConstrutoresSintegra, ItensEmBlocosNoDiscoSaemNaOrdemDoIndice)
{
    NotaSaida(QStringLiteral("000200"), QStringLiteral("1"), {10.0, 11.0, 12.0});
    NotaSaida(QStringLiteral("000050"), QStringLiteral("2"), {20.0, 21.0});
    NotaSaida(QStringLiteral("000090"), QStringLiteral("1"), {30.0});
    Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, QUANTIDADE, PRECONF, DESCVLR, "
                           "BASEICM, ALIQICM, CODTRIBUT) values ('01', '4321', '000001', '000020', 1, 5, 0, 100, 18, '000')"));
    // A received invoice entered before 4321 with a higher number: the
    // invoices are read by entry date, their items must follow them.
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, SERIE, MODELO, DT_EMISSAO, DT_ENTRADA, "
                           "CODOPER, NOP, TOTALNF, BASEICM, TOTALICM) values ('01', '000001', '5000', '1', '', "
                           "'2024-03-09', '2024-03-10', '002', '6102', 7, 7, 1.26)"));
    Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, QUANTIDADE, PRECONF, DESCVLR, "
                           "BASEICM, ALIQICM, CODTRIBUT) values ('01', '5000', '000001', '000020', 1, 7, 0, 100, 18, '000')"));
    // Reference file written with the default limit, all rows in memory.
    const QByteArray naMemoria = Escreve(*Gera());

    for (const qsizetype limite : {1, 2, 3}) {
        SCOPED_TRACE(limite);
        TDMSintegra dm;
        // The limit is set before PGeraRegistros, so the rows past it go to disk from the first
        // block.
        dm.Tipo54.LimiteMemoria = limite;
        dm.PGeraRegistros(Opcoes());
        EXPECT_LE(qsizetype(dm.Tipo54.linhas.size()), limite);
        const QByteArray arquivo = Escreve(dm);
        EXPECT_EQ(arquivo, naMemoria);
        QStringList itens;
        // Each record-54 line gives series and number at 18 (9 characters), the CNPJ at 2 (14) and
        // the item at 34 (3), in the order of the expected list.
        for (const QByteArray& l : arquivo.split('\n'))
            if (l.startsWith("54"))
                itens << QString::fromLatin1(l.mid(18, 9) + ' ' + l.mid(2, 14) + ' ' + l.mid(34, 3));
        EXPECT_EQ(itens, (QStringList{QStringLiteral("1  000090 33444555000181 001"),
                                      QStringLiteral("1  000123 33444555000181 001"),
                                      QStringLiteral("1  000123 33444555000181 002"),
                                      QStringLiteral("1  000200 33444555000181 001"),
                                      QStringLiteral("1  000200 33444555000181 002"),
                                      QStringLiteral("1  000200 33444555000181 003"),
                                      QStringLiteral("1  004321 44555666000181 001"),
                                      QStringLiteral("1  004321 44555666000181 002"),
                                      QStringLiteral("1  005000 44555666000181 001"),
                                      QStringLiteral("2  000050 33444555000181 001"),
                                      QStringLiteral("2  000050 33444555000181 002")}));
        // The item of the received invoice 5000 is written with CFOP 2102, situation 000, item
        // 001, product 000020, quantity 1.000 and total 7.00.
        EXPECT_TRUE(arquivo.contains("0050002102000001000020        00000001000000000000700")) << arquivo.constData();
        const qsizetype fim = arquivo.indexOf("\r\n90");
        ASSERT_GT(fim, 0);
        // The line after the CR LF starts at fim + 2, so fim + 62 is position 60 of record 90.
        // There the type 54 and its count of 8 digits appear: 11 here.
        EXPECT_EQ(arquivo.mid(fim + 62, 10), QByteArray("54") + QByteArray::number(itens.size()).rightJustified(8, '0'));
        EXPECT_EQ(dm.Tipo54.Total(), itens.size());
    }
}

// Record 50 rows past the ones kept in memory go to disk, each addition on
// its own, and the walk sums the additions of a key in their order of
// arrival: with a block of one row the file is byte for byte the one written
// from memory, and the sequence check finds the same gaps. Invoice 000300's
// items alternate between two rates, so each of its two rows gets additions
// on both sides of a block; received invoice 5000, entered before every
// issued one, is read after them.
TEST_F(ConstrutoresSintegra, Registro50EmBlocosNoDiscoSomaNaOrdemDeChegada)
{
    NotaSaida(QStringLiteral("000300"), QStringLiteral("1"), {10.1, 0.7, 20.2, 0.35});
    // Items 2 and 4 of 000300 go to rate 12, so the invoice's rates alternate 18, 12, 18, 12.
    Executa(QStringLiteral("update NFSAIDI set ALIQICM = 12 where NUMNF = '000300' and ITEM in (2, 4)"));
    NotaSaida(QStringLiteral("000050"), QStringLiteral("2"), {20.0, 21.0});
    NotaSaida(QStringLiteral("000090"), QStringLiteral("1"), {30.0});
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, SERIE, MODELO, DT_EMISSAO, DT_ENTRADA, "
                           "CODOPER, NOP, TOTALNF, BASEICM, TOTALICM) values ('01', '000001', '5000', '1', '', "
                           "'2024-03-09', '2024-03-10', '002', '6102', 7, 7, 1.26)"));
    Executa(QStringLiteral("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, QUANTIDADE, PRECONF, DESCVLR, "
                           "BASEICM, ALIQICM, CODTRIBUT) values ('01', '5000', '000001', '000020', 1, 7, 0, 100, 18, '000')"));
    auto memoria = Gera();
    // The reference must be built entirely in memory, or the comparison would test disk against
    // disk.
    ASSERT_FALSE(memoria->Tipo50.NoDisco());
    const QByteArray naMemoria = Escreve(*memoria);
    ASSERT_TRUE(memoria->Divergencias.contains(QStringLiteral("As seguintes NFs não foram localizadas no arquivo ")));

    for (const qsizetype limite : {1, 2, 3}) {
        SCOPED_TRACE(limite);
        TDMSintegra dm;
        dm.Tipo50.LimiteMemoria = limite;
        dm.PGeraRegistros(Opcoes());
        EXPECT_TRUE(dm.Tipo50.NoDisco());
        EXPECT_LE(qsizetype(dm.Tipo50.linhas.size()), limite);
        // The sequence check must give the same gaps whether record 50 was kept in memory or on
        // disk.
        EXPECT_EQ(dm.Divergencias, memoria->Divergencias);
        const QByteArray arquivo = Escreve(dm);
        EXPECT_EQ(arquivo, naMemoria);
        // One line per key, in the index order (date, number, series, CFOP,
        // rate, CNPJ), and record 90 counts them.
        QList<QByteArray> chaves, de300;
        for (const QByteArray& l : arquivo.split('\n'))
            if (l.startsWith("50")) {
                // Key read in the index order: date at 30, number at 45, series at 42, CFOP at 51,
                // rate at 121 and CNPJ at 2.
                chaves << l.mid(30, 8) + l.mid(45, 6) + l.mid(42, 3) + l.mid(51, 4) + l.mid(121, 4) + l.mid(2, 14);
                if (l.mid(45, 6) == "000300")
                    de300 << l.mid(121, 4) + ' ' + l.mid(56, 13);
            }
        for (qsizetype i = 1; i < chaves.size(); ++i)
            EXPECT_LT(chaves[i - 1], chaves[i]) << i;
        // The first line is 5000, dated by its entry on 2024-03-10, ahead of every issued invoice
        // of the 15th.
        EXPECT_EQ(chaves.first().left(14), QByteArray("20240310005000"));
        // Rate 12 sums 0.7 + 0.35 = 1.05 and rate 18 sums 10.1 + 20.2 = 30.30, written in cents in
        // 13 digits.
        EXPECT_EQ(de300, (QList<QByteArray>{"1200 0000000000105", "1800 0000000003030"}));
        const qsizetype fim = arquivo.indexOf("\r\n90");
        ASSERT_GT(fim, 0);
        // Record 90 holds type 50 and its count at position 30 of its line (fim + 32).
        EXPECT_EQ(arquivo.mid(fim + 32, 10), QByteArray("50") + QByteArray::number(chaves.size()).rightJustified(8, '0'));
    }
}

// The items of an issued invoice are booked in item order whatever order
// they were stored in (the read finds them by the invoice's key, in storage
// order): the cents adjustment goes to the last item and record 54 numbers
// them 001-003; an invoice without items between two others takes none of
// their items and is booked from its header alone.
TEST_F(ConstrutoresSintegra, ItensDaNotaEmitidaNaOrdemDoItemQualquerQueSejaAGravacao)
{
    NotaSaida(QStringLiteral("000139"), QStringLiteral("1"), {5.0});
    // 000140 is created with no items and a total of 60.01; its items are stored next in the order
    // 3, 1, 2.
    NotaSaida(QStringLiteral("000140"), QStringLiteral("1"), {}, QStringLiteral("00000001"), QStringLiteral("000010"), 60.01);
    for (const auto& [item, preco] : {std::pair{3, 30.0}, std::pair{1, 10.0}, std::pair{2, 20.0}})
        Executa(QStringLiteral("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, QUANTIDADE, QTDEUNIDPADRAO, "
                               "PRECOUNIT, ALIQICM, BASEICM, CODTRIBUT) values ('01', '000140', '1', :P1, '000010', 1, 1, "
                               ":P2, 18, 100, '000')"),
                {item, preco});
    // 000141 has a total of 7 and no items, and sits between two invoices that do have items.
    NotaSaida(QStringLiteral("000141"), QStringLiteral("1"), {}, QStringLiteral("00000001"), QStringLiteral("000010"), 7.0);
    NotaSaida(QStringLiteral("000142"), QStringLiteral("1"), {8.0, 9.0});
    TOpcoesSintegra o = Opcoes();
    o.ckAjustar = true;
    auto dm = Gera(o);
    EXPECT_EQ(Itens54(*dm, QStringLiteral("000139")), QStringList{QStringLiteral("001:000010:5.00")});
    // With ckAjustar the extra 0.01 of the 60.01 goes to item 3, the last by item number, although
    // item 3 was stored first.
    EXPECT_EQ(Itens54(*dm, QStringLiteral("000140")),
              (QStringList{QStringLiteral("001:000010:10.00"), QStringLiteral("002:000010:20.00"),
                           QStringLiteral("003:000010:30.01")}));
    // The invoice without items gets a single record-54 entry 997, with no product and the
    // header's 7.00.
    EXPECT_EQ(Itens54(*dm, QStringLiteral("000141")), QStringList{QStringLiteral("997::7.00")});
    EXPECT_EQ(Itens54(*dm, QStringLiteral("000142")),
              (QStringList{QStringLiteral("001:000010:8.00"), QStringLiteral("002:000010:9.00")}));
    ASSERT_NE(Linha50(*dm, QStringLiteral("000140")), nullptr);
    EXPECT_DOUBLE_EQ(Linha50(*dm, QStringLiteral("000140"))->vlrtotal, 60.01);
}

// The month's issued invoices are read within the range of their numbers:
// the first and the last of the month (of any series) are in, invoices of
// other months numbered inside or outside that range are not, and each
// invoice keeps its own items.
TEST_F(ConstrutoresSintegra, NotasEmitidasDoMesEntreOPrimeiroEOUltimoNumero)
{
    Executa(QStringLiteral("delete from NFSAIDI"));
    Executa(QStringLiteral("delete from NFSAIDC"));
    NotaSaida(QStringLiteral("000300"), QStringLiteral("2"), {3.0});
    NotaSaida(QStringLiteral("000310"), QStringLiteral("1"), {1.0, 2.0});
    NotaSaida(QStringLiteral("000305"), QStringLiteral("1"), {5.0});
    NotaSaida(QStringLiteral("000320"), QStringLiteral("2"), {7.0});
    // February inside the range, April past its end, February before it.
    NotaSaida(QStringLiteral("000307"), QStringLiteral("1"), {11.0});
    NotaSaida(QStringLiteral("000330"), QStringLiteral("1"), {13.0});
    NotaSaida(QStringLiteral("000200"), QStringLiteral("1"), {17.0});
    // 000307 falls inside the range 300–320 but in February, 000200 is before the range in
    // February, and 000330 is past it in April.
    Executa(QStringLiteral("update NFSAIDC set DT_EMISSAO = '2024-02-20' where NUMNF in ('000307', '000200')"));
    Executa(QStringLiteral("update NFSAIDC set DT_EMISSAO = '2024-04-02' where NUMNF = '000330'"));
    auto dm = Gera();
    QStringList notas;
    for (const auto& r : dm->Tipo50.linhas)
        if (r.emitente.v == QLatin1String("P"))
            notas << r.numnf.v + QLatin1Char('/') + r.SerieNf.v.trimmed();
    // Record-50 order is not what is checked here, so the numbers are sorted before comparing.
    notas.sort();
    EXPECT_EQ(notas, (QStringList{QStringLiteral("000300/2"), QStringLiteral("000305/1"), QStringLiteral("000310/1"),
                                  QStringLiteral("000320/2")}));
    EXPECT_EQ(Itens54(*dm, QStringLiteral("000300")), QStringList{QStringLiteral("001:000010:3.00")});
    EXPECT_EQ(Itens54(*dm, QStringLiteral("000310")),
              (QStringList{QStringLiteral("001:000010:1.00"), QStringLiteral("002:000010:2.00")}));
    EXPECT_EQ(Itens54(*dm, QStringLiteral("000305")), QStringList{QStringLiteral("001:000010:5.00")});
    EXPECT_EQ(Itens54(*dm, QStringLiteral("000320")), QStringList{QStringLiteral("001:000010:7.00")});
    // 000307 lies inside the number range, yet it must bring no items.
    for (const char* fora : {"000307", "000330", "000200"})
        EXPECT_TRUE(Itens54(*dm, QString::fromLatin1(fora)).isEmpty()) << fora;
}

// A received invoice's items go to record 54 in product and grade order,
// whatever the order they were stored in; an invoice without items gets its
// header line only, and the next invoice keeps its own items.
TEST_F(ConstrutoresSintegra, ItensDaNotaRecebidaNaOrdemDoProdutoEDaGrade)
{
    // 6000 and 5999 share the same entry date; 5999 gets no items at all.
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, SERIE, MODELO, DT_EMISSAO, DT_ENTRADA, "
                           "CODOPER, NOP, TOTALNF, BASEICM, TOTALICM) values ('01', '000001', :P1, '1', '', "
                           "'2024-03-09', :P2, '002', '6102', 10, 10, 1.8)"),
            {QStringLiteral("6000"), QDate(2024, 3, 10)});
    Executa(QStringLiteral("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, SERIE, MODELO, DT_EMISSAO, DT_ENTRADA, "
                           "CODOPER, NOP, TOTALNF, BASEICM, TOTALICM) values ('01', '000001', :P1, '1', '', "
                           "'2024-03-09', :P2, '002', '6102', 10, 10, 1.8)"),
            {QStringLiteral("5999"), QDate(2024, 3, 10)});
    const QString item = QStringLiteral(
        "insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, QUANTIDADE, PRECONF, DESCVLR, BASEICM, "
        "ALIQICM, CODTRIBUT) values ('01', '6000', '000001', :P1, :P2, 1, :P3, 0, 100, 18, '000')");
    // Stored deliberately out of product and grade order.
    Executa(item, {"000030", "0002", 4.0});
    Executa(item, {"000010", "0000", 1.0});
    Executa(item, {"000030", "0001", 3.0});
    Executa(item, {"000020", "0000", 2.0});
    auto dm = Gera();
    QStringList itens;
    for (const auto& i : dm->Tipo54.linhas)
        if (i.numnf.v == QLatin1String("006000") || i.numnf.v == QLatin1String("005999"))
            itens << i.numnf.v + QLatin1Char(' ') + i.Item.v + QLatin1Char(':') + QString::number(i.valortotal, 'f', 2);
    // 000030's grades 0001 (3,00) and 0002 (4,00) after 000010 and 000020.
    EXPECT_EQ(itens, (QStringList{QStringLiteral("006000 001:1.00"), QStringLiteral("006000 002:2.00"),
                                  QStringLiteral("006000 003:3.00"), QStringLiteral("006000 004:4.00")}));
    const Sintegra::TReg50* semItens = Linha50(*dm, QStringLiteral("005999"));
    // The invoice without items still gets its record-50 line.
    ASSERT_NE(semItens, nullptr);
}

// The issued items take their tax situation's ISENTOOUTRAS and their
// product's ST-on-exit switch from the registers: an item of a situation
// marked "0" books its untaxed amount as exempt, one of a situation marked
// "1" (or of none) as other, and with ST-on-exit items carrying no ICMS the
// product marked so goes to the rate 0000 with no base.
TEST_F(ConstrutoresSintegra, SituacaoTributariaEProdutoDoItemEmitido)
{
    Executa(QStringLiteral("update or insert into CST (CODTRIBUT, ISENTOOUTRAS) values ('040', '0') matching (CODTRIBUT)"));
    Executa(QStringLiteral("update PRODUTO set SUBSTRIBSAIDA = 'S' where CODPROD = '000020'"));
    NotaSaida(QStringLiteral("000150"), QStringLiteral("1"), {10.0, 20.0, 40.0});
    Executa(QStringLiteral("update NFSAIDI set CODTRIBUT = '040', BASEICM = 0 where NUMNF = '000150' and ITEM = 1"));
    Executa(QStringLiteral("update NFSAIDI set CODPROD = '000020' where NUMNF = '000150' and ITEM = 2"));
    Executa(QStringLiteral("update NFSAIDI set CODTRIBUT = '999', BASEICM = 50 where NUMNF = '000150' and ITEM = 3"));
    const auto linhas = [](const TDMSintegra& dm) {
        QStringList r;
        for (const auto& l : dm.Tipo50.linhas)
            if (l.numnf.v == QLatin1String("000150"))
                r << l.aliqicms.v + QLatin1Char('|') + QString::number(l.vlrtotal, 'f', 2) + QLatin1Char('|') +
                         QString::number(l.basecalc, 'f', 2) + QLatin1Char('|') + QString::number(l.isenta, 'f', 2) +
                         QLatin1Char('|') + QString::number(l.outras, 'f', 2);
        return r;
    };
    // Without the switch, item 1 (situation 040, marked "0", base 0) books its 10 as exempt at
    // rate 0000. Items 2 and 3 share rate 18: total 60 = 20 + 40, base 40 = 20 + half of 40, and
    // other 20 = the unbased half of item 3, whose situation 999 is not registered.
    EXPECT_EQ(linhas(*Gera()), (QStringList{QStringLiteral("0000|10.00|0.00|10.00|0.00"),
                                            QStringLiteral("1800|60.00|40.00|0.00|20.00")}));
    // The installation's switch for the branch's company.
    const QString empresa = LoginContext().NomeEmpresa;
    LoginContext().NomeEmpresa = QStringLiteral("AUTO POSTO MODELO");
    {
        QSettings ini(QDir(PastaTemporaria()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Sintegra/ClienteSubsTribSaidaSemIcms"), QStringLiteral("AUTO POSTO"));
    }
    auto dm = Gera();
    // The company name and the ini key are restored before any assertion, so a failing ASSERT
    // cannot leave them changed for later tests.
    LoginContext().NomeEmpresa = empresa;
    QSettings(QDir(PastaTemporaria()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat)
        .remove(QStringLiteral("Sintegra/ClienteSubsTribSaidaSemIcms"));
    ASSERT_TRUE(dm->SubsTribSaidaSemIcms);
    // With the switch, item 2's 20 moves to rate 0000 as other: 0000 totals 30 (10 exempt, 20
    // other) and 1800 keeps item 3 alone, 40 with base 20 and other 20.
    EXPECT_EQ(linhas(*dm), (QStringList{QStringLiteral("0000|30.00|0.00|10.00|20.00"),
                                        QStringLiteral("1800|40.00|20.00|0.00|20.00")}));
}

// "Converter qtde. NF p/unidade padrão" (ticked by default) files the item's
// quantity in the product's standard unit; an item whose standard quantity
// was never filled in (0 or empty, as on a new product) keeps the invoice's
// own quantity instead of being filed as sold in 0.
TEST_F(ConstrutoresSintegra, QuantidadeNaUnidadePadraoSoQuandoPreenchida)
{
    struct Caso {
        const char* nome;
        QVariant padrao; // NFSAIDI.QTDEUNIDPADRAO
        bool converte;
        double registrada;
        const char* campo; // record 54's quantity, N(11, 3)
    };
    const Caso casos[] = {
        {"zero, convertendo", 0.0, true, 2, "00000002000"},
        {"nulo, convertendo", QVariant(), true, 2, "00000002000"},
        {"caixa de 12, convertendo", 24.0, true, 24, "00000024000"},
        {"caixa de 12, sem converter", 24.0, false, 2, "00000002000"},
        {"zero, sem converter", 0.0, false, 2, "00000002000"},
    };
    // The item is inserted without QTDEUNIDPADRAO, and each case then writes its own value.
    // Quantity 2 at 5 gives a total of 10 in every case.
    Executa(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DT_EMISSAO, CODOPER, CODCLIENTE, NOP, TOTALNF, "
                           "CANCELADO) values ('01', '000130', '1', '2024-03-15', '001', '00000001', '5102', 10, 'N')"));
    Executa(QStringLiteral("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, QUANTIDADE, PRECOUNIT, ALIQICM, "
                           "BASEICM, CODTRIBUT) values ('01', '000130', '1', 1, '000010', 2, 5, 18, 100, '000')"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A null double is bound instead of an invalid QVariant, so the parameter still has a
        // type.
        Executa(QStringLiteral("update NFSAIDI set QTDEUNIDPADRAO = :P1 where NUMNF = '000130'"),
                {c.padrao.isValid() ? c.padrao : QVariant(QMetaType(QMetaType::Double))});
        TOpcoesSintegra o = Opcoes();
        o.ConverterUnidadeNF = c.converte;
        auto dm = Gera(o);
        const Sintegra::TReg54* item = nullptr;
        for (const auto& r : dm->Tipo54.linhas)
            if (r.numnf.v == QLatin1String("000130"))
                item = &r;
        ASSERT_NE(item, nullptr);
        EXPECT_DOUBLE_EQ(item->quantidade, c.registrada);
        EXPECT_DOUBLE_EQ(item->valortotal, 10);
        const QByteArray arquivo = Escreve(*dm);
        EXPECT_EQ(TValidadorSintegra().Valida(arquivo), QStringList());
        QByteArray linha;
        for (const QByteArray& l : arquivo.split('\n'))
            if (l.startsWith("54") && l.mid(21, 6) == "000130")
                linha = l;
        // Record 54's quantity sits at position 51 in 11 digits with 3 decimals: 2 is written
        // 00000002000 and 24 is written 00000024000.
        EXPECT_EQ(linha.mid(51, 11), QByteArray(c.campo)) << linha.constData();
    }
}
