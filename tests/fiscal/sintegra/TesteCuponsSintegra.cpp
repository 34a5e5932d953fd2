// Coupon records 60 from the fiscal printer's coupons of 10/03/2024.
#include "SintegraTeste.h"

#include "core/CodificaSenha.h"
#include "core/Mensagens.h"
#include "fiscal/sintegra/ValidadorSintegra.h"

namespace {

// Splits the generated file on LF and drops a trailing CR from each line, so CRLF lines compare as
// plain text. It keeps the lines that begin with the prefix, in file order, and an empty prefix
// keeps every line.
QList<QByteArray> LinhasDe(const QByteArray& arquivo, const QByteArray& prefixo)
{
    QList<QByteArray> r;
    for (QByteArray l : arquivo.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (l.startsWith(prefixo))
            r << l;
    }
    return r;
}

// Blank padding that brings each expected record up to its full width.
QByteArray Espacos(int n) { return QByteArray(n, ' '); }

// Converts each line with Latin-1, one QString per line in the same order, so a failed EXPECT_EQ
// prints readable strings instead of byte arrays.
QStringList Textos(const QList<QByteArray>& linhas)
{
    QStringList r;
    for (const QByteArray& l : linhas)
        r << QString::fromLatin1(l);
    return r;
}

} // namespace

// Fixture for the records 60. SetUp stores one product, the printer's serial for machine 001, two
// coupons of 10/03/2024 with one item each and a reduction Z for that day; Cupom and Item add
// further coupons and items for the individual cases.
class CuponsSintegra : public SintegraTeste
{
protected:
    void SetUp() override
    {
        SintegraTeste::SetUp();
        Executa(QStringLiteral("insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA) values ('000030', 'GASOLINA', 'LT')"));
        // The serial goes in through FCodificaSenha, while the expected records carry the same
        // characters as the argument.
        Executa(QStringLiteral("insert into PDVFISC (CODEMPRESA, MAQUINA, NUMSERIE) values ('01', '001', :P1)"),
                {FCodificaSenha(QStringLiteral("BE090910100010012345"))});
        // Coupon 000101 has no discount and 000102 has a discount of 2. The expected output shows
        // this as the DESC total 2.00 and as the taxed 28.00 (30 − 2).
        Cupom(QStringLiteral("000101"), 0);
        Cupom(QStringLiteral("000102"), 2);
        // 40 litres at 5.899 give 235.96. With rate 0 and TIPOALIQZERO "2", the expected lines
        // place this value under the "F" totalizer instead of under a rate.
        Item(QStringLiteral("000101"), 1, QStringLiteral("000030"), 40, 5.899, 0, QStringLiteral("2"));
        // One unit at 30 with rate 18 becomes 28.00 after the coupon discount, with ICMS 5.04 (18%
        // of 28), in the expected 60D and 60I lines.
        Item(QStringLiteral("000102"), 1, QStringLiteral("000010"), 1, 30, 18, QString());
        // Reduction Z for PDV 0001 on the coupons' day with counter 0456. The expected 60M shows
        // 265.96, which is TOTVENDLIQ 263.96 plus DESCONTOS 2, and the grand total 1234567.89
        // written in cents.
        Executa(QStringLiteral("insert into ECFGERAL (CODEMPRESA, PDV, DTULTRED, NUMULTRED, GRADTOTAL, TOTVENDLIQ, "
                               "DESCONTOS) values ('01', '0001', '2024-03-10', '0456', 1234567.89, 263.96, 2)"));
    }
    // Inserts one ENCERRA row. The maquina argument fills both PDV and MAQUINA, and the CRO is
    // fixed. Defaults are 10/03/2024, machine 0001 and not cancelled.
    void Cupom(const QString& cupom, double desconto, const QDate& dia = QDate(2024, 3, 10),
               const QString& maquina = QStringLiteral("0001"), const QString& cancelado = QStringLiteral("N"))
    {
        Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, MAQUINA, CRO, VLRDESCONTO, "
                               "VLRACRESCIMO, CANCELADO) values ('01', :P1, :P2, :P3, :P4, '0002', :P5, 0, :P6)"),
                {maquina, cupom, dia, maquina, desconto, cancelado});
    }
    // Inserts one VENDPDV item with grade 0000 and no item discount. An empty tipoAliqZero is
    // bound as a null QVariant, so only a non-empty value reaches TIPOALIQZERO.
    void Item(const QString& cupom, int item, const QString& produto, double qtde, double preco, double aliquota,
              const QString& tipoAliqZero, const QString& cancelado = QStringLiteral("N"),
              const QString& maquina = QStringLiteral("0001"))
    {
        Executa(QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, QUANTIDADE, VLRUNIT, "
                               "VLRDESC, MAQUINA, ALIQICMS, TIPOALIQZERO, CANCELADO) values ('01', :P1, :P2, :P3, :P4, "
                               "'0000', :P5, :P6, 0, "
                               ":P7, :P8, :P9, :P10)"),
                {maquina, cupom, item, produto, qtde, preco, maquina, aliquota,
                 tipoAliqZero.isEmpty() ? QVariant() : QVariant(tipoAliqZero), cancelado});
    }
    // Turns on the ECF records and turns off ckNfSaidC and ckNfEntrC, so the checks below see only
    // what the coupons produce.
    static TOpcoesSintegra OpcoesEcf()
    {
        TOpcoesSintegra o = Opcoes();
        o.ckECF = true;
        o.ckNfSaidC = o.ckNfEntrC = false;
        return o;
    }
};

// Uses SetUp's data alone and compares every record 60 of the day in full and in order, so a
// change in any field width, total or line order fails here.
TEST_F(CuponsSintegra, LinhasDoDiaComReducaoZ)
{
    TGravadorMensagens msgs;
    auto dm = Gera(OpcoesEcf());
    const QByteArray arquivo = Escreve(*dm);
    EXPECT_EQ(Textos(LinhasDe(arquivo, "60")),
              Textos(QList<QByteArray>{
                  "60M20240310BE0909101000100123450012D00010100010200045600200000000000265960000000123456789" + Espacos(37),
                  "60A20240310BE0909101000100123451800000000002800" + Espacos(79),
                  "60A20240310BE090910100010012345DESC000000000200" + Espacos(79),
                  "60A20240310BE090910100010012345F   000000023596" + Espacos(79),
                  "60D20240310BE090910100010012345000010        00000000010000000000000002800000000000000280018000000000000504" +
                      Espacos(19),
                  "60D20240310BE090910100010012345000030        000000004000000000000000235960000000000000000F   0000000000000" +
                      Espacos(19),
                  "60I20240310BE0909101000100123452D000101001000030        00000000400000000000023596000000000000F   000000000000" +
                      Espacos(16),
                  "60I20240310BE0909101000100123452D000102001000010        000000000100000000000028000000000028001800000000000504" +
                      Espacos(16),
                  "60R032024000010        0000000001000000000000000280000000000000028001800" + Espacos(54),
                  "60R032024000030        000000004000000000000000235960000000000000000F   " + Espacos(54)}))
        << arquivo.constData();
    // The ten records 60 above are the only ones in the file. Record 90 counts them: characters 81
    // to 90 hold the type "60" followed by the count 10.
    EXPECT_EQ(LinhasDe(arquivo, "90").value(0).mid(80, 10), QByteArray("6000000010"));
    EXPECT_EQ(TValidadorSintegra().Valida(arquivo), QStringList());
    EXPECT_EQ(msgs.Textos(), QStringList());
}

// The cases run one after another on the same database and nothing is cleared between them, so
// later cases still see earlier coupons. Each case uses its own day, so its prefix picks out only
// its own lines.
TEST_F(CuponsSintegra, CasosDoDia)
{
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QByteArray prefixo;
        QList<QByteArray> trechos; // (line prefix, start, text) checks as "inicio:texto" of each line
        QStringList avisos;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"item cancelado ao lado de um mantido",
         [this] {
             Cupom(QStringLiteral("000201"), 0, QDate(2024, 3, 12));
             // Item 1 is cancelled, so its 10.00 goes to the CANC total and only item 2's 5.00
             // goes to rate 18. There is no reduction for 12/03, which causes the warning.
             Item(QStringLiteral("000201"), 1, QStringLiteral("000010"), 1, 10, 18, QString(), QStringLiteral("S"));
             Item(QStringLiteral("000201"), 2, QStringLiteral("000010"), 1, 5, 18, QString());
         },
         "60A20240312",
         {"60A20240312BE0909101000100123451800000000000500", "60A20240312BE090910100010012345CANC000000001000"},
         {QStringLiteral("A Redução Z não foi lançada em: 12/03/2024 para o maquina 0001")},
         {}},
        {"cupom de total zero", [this] {
             // A coupon whose only item costs 0 still yields a 60M line; this day has no reduction
             // either.
             Cupom(QStringLiteral("000301"), 0, QDate(2024, 3, 13));
             Item(QStringLiteral("000301"), 1, QStringLiteral("000010"), 1, 0, 18, QString());
         },
         "60M20240313", {"60M20240313BE0909101000100123450012D000301000301000302"},
         {QStringLiteral("A Redução Z não foi lançada em: 13/03/2024 para o maquina 0001")}, {}},
        {"cupons desde 000000", [this] {
             // Coupon 000000 opens the day, yet the expected 60M starts its range at 000001
             // instead of 000000.
             Cupom(QStringLiteral("000000"), 0, QDate(2024, 3, 14));
             Cupom(QStringLiteral("000007"), 0, QDate(2024, 3, 14));
             Item(QStringLiteral("000007"), 1, QStringLiteral("000010"), 1, 10, 18, QString());
         },
         "60M20240314", {"60M20240314BE0909101000100123450012D000001000007000008"},
         {QStringLiteral("A Redução Z não foi lançada em: 14/03/2024 para o maquina 0001")}, {}},
        {"máquina sem impressora fiscal", [this] {
             // Machine 0002 has no PDVFISC row. No 60M may be written for 15/03, and the missing
             // serial is reported through the message recorder, not through Divergencias.
             Cupom(QStringLiteral("000401"), 0, QDate(2024, 3, 15), QStringLiteral("0002"));
             Cupom(QStringLiteral("000402"), 0, QDate(2024, 3, 16), QStringLiteral("0002"));
         },
         "60M20240315", {},
         {},
         {QStringLiteral("Número de série da máquina 0002 não encontrado.\rVerifique as configurações do ECF.")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        // A new recorder for each case, compared against that case's mensagens.
        TGravadorMensagens msgs;
        TOpcoesSintegra o = OpcoesEcf();
        // MostraMensagens is on here, unlike in the first test, so the missing-serial case can
        // show its message.
        o.MostraMensagens = true;
        auto dm = Gera(o);
        const QByteArray arquivo = Escreve(*dm);
        QList<QByteArray> linhas = LinhasDe(arquivo, c.prefixo);
        // For each line in file order, collects every expected start that the line begins with.
        // Comparing the result with trechos checks both presence and order. A start matched by two
        // lines appears twice and fails, and an empty trechos demands that no line matches.
        QList<QByteArray> inicios;
        for (const QByteArray& l : linhas)
            for (const QByteArray& t : c.trechos)
                if (l.startsWith(t))
                    inicios << t;
        EXPECT_EQ(inicios, c.trechos) << arquivo.constData();
        // Warnings are checked only for containment, because Divergencias also keeps the warnings
        // of the earlier cases' days.
        for (const QString& aviso : c.avisos)
            EXPECT_TRUE(dm->Divergencias.contains(aviso)) << dm->Divergencias.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(msgs.Textos(), c.mensagens);
        EXPECT_EQ(TValidadorSintegra().Valida(arquivo), QStringList());
    }
}

// A reduction saved under the default company "00" before the register kept
// the branch still gives record 60M its counter and grand total; a row of
// the branch for the same printer and day comes first.
TEST_F(CuponsSintegra, ReducaoAntigaSemFilialNo60M)
{
    // The same 60M as in the first test: counter 0456 and grand total 123456789, never 0999 or 5
    // from a "00" row.
    const QByteArray esperado =
        "60M20240310BE0909101000100123450012D00010100010200045600200000000000265960000000123456789" + Espacos(37);
    struct Caso {
        const char* nome;
        QStringList sql;
    };
    // The cases share the database. The second case first sets the row back to "01", then adds a
    // conflicting "00" row for the same PDV and day.
    const Caso casos[] = {
        {"só a antiga", {QStringLiteral("update ECFGERAL set CODEMPRESA = '00'")}},
        {"antiga e da filial",
         {QStringLiteral("update ECFGERAL set CODEMPRESA = '01'"),
          QStringLiteral("insert into ECFGERAL (CODEMPRESA, PDV, DTULTRED, NUMULTRED, GRADTOTAL, TOTVENDLIQ, DESCONTOS) "
                         "values ('00', '0001', '2024-03-10', '0999', 5, 5, 0)")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& sql : c.sql)
            Executa(sql);
        auto dm = Gera(OpcoesEcf());
        const QByteArray arquivo = Escreve(*dm);
        EXPECT_EQ(Textos(LinhasDe(arquivo, "60M")), Textos({esperado})) << arquivo.constData();
        EXPECT_FALSE(dm->Divergencias.join(QLatin1Char('|')).contains(QStringLiteral("Redução Z não foi lançada")));
    }
}

// Without the cancellation flag in ENCERRA the cancellations come from the
// reductions typed in the register: on a multi-company database only the
// login branch's printer and reductions count (an old "00" reduction too,
// unless the branch has its own for that printer and day).
TEST_F(CuponsSintegra, CancelamentosDaReducaoSoDaFilial)
{
    // A second branch with its own printer for machine 001 and a different serial; its reductions
    // must not reach branch 01's output.
    Executa(QStringLiteral("insert into PDVFISC (CODEMPRESA, MAQUINA, NUMSERIE) values ('02', '001', :P1)"),
            {FCodificaSenha(QStringLiteral("XX000000000000000002"))});
    const char* sql = "insert into ECFGERAL (CODEMPRESA, PDV, DTULTRED, NUMULTRED, GRADTOTAL, TOTVENDLIQ, CANCELAMENTO) "
                      "values (%1)";
    // Reductions on 11/03 for branches 01 (3), 02 (7) and 00 (50), and on 12/03 only for 00 (2).
    // The expected CANC totals 3.00 and 2.00 mean: branch 01's own row wins over the old 50, the
    // old row fills 12/03, and branch 02's 7 is left out.
    for (const char* valores : {"'01', '0001', '2024-03-11', '0457', 1, 1, 3", "'02', '0001', '2024-03-11', '0090', 1, 1, 7",
                                "'00', '0001', '2024-03-11', '0457', 1, 1, 50", "'00', '0001', '2024-03-12', '0458', 1, 1, 2"})
        Executa(QString::fromLatin1(sql).arg(QLatin1String(valores)));
    // Uses the data module directly and runs only PAdicionaCancelamentosECF, so Tipo60A holds just
    // the cancellation lines. PdvFiscPorEmpresa and EncerraTemCancelado = false select the case
    // described above.
    TDMSintegra dm;
    dm.Opcoes = OpcoesEcf();
    dm.PdvFiscPorEmpresa = true;
    dm.EncerraTemCancelado = false;
    dm.PAdicionaCancelamentosECF();
    QStringList linhas;
    for (const Sintegra::TReg60A& a : dm.Tipo60A.linhas)
        linhas << QStringList{a.DataEmissao.v, a.NumSerie.v, a.AliqICMS.v, QString::number(a.ValorTotal, 'f', 2)}.join(QLatin1Char('|'));
    // Sorted so the comparison does not depend on the order in which the rows are read.
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("20240311|BE090910100010012345|CANC|3.00"),
                                   QStringLiteral("20240312|BE090910100010012345|CANC|2.00")}));
}

// On a database whose printers' register has no branch column the coupons are
// still linked to their own branch's items: another branch's coupon with the
// same PDV and number (sold in April) brings none of its items into March.
TEST_F(CuponsSintegra, CupomDeMesmoNumeroEmOutraFilial)
{
    // Looks up the primary key of PDVFISC by name in Firebird's system table and drops it before
    // the CODEMPRESA column. When no key is found, only the column is dropped.
    const QString pk = Valor(QStringLiteral("select trim(RDB$CONSTRAINT_NAME) from RDB$RELATION_CONSTRAINTS where "
                                             "RDB$RELATION_NAME = 'PDVFISC' and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"))
                           .toString();
    if (!pk.isEmpty())
        Executa(QStringLiteral("alter table PDVFISC drop constraint ") + pk);
    Executa(QStringLiteral("alter table PDVFISC drop CODEMPRESA"));
    // Baseline on the reduced schema. The ASSERT keeps the final comparison from passing on two
    // empty outputs.
    const QByteArray sozinha = Escreve(*Gera(OpcoesEcf()));
    ASSERT_FALSE(LinhasDe(sozinha, "60I").isEmpty()) << sozinha.constData();
    // Coupon 000101 of branch 02, with the same PDV and machine but dated April. Its item, 3 × 30
    // at rate 18, must leave March's records 60 unchanged.
    Executa(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, DT_MOVIMENTO, MAQUINA, CRO, VLRDESCONTO, "
                           "VLRACRESCIMO, CANCELADO) values ('02', '0001', '000101', '2024-04-10', '0001', '0002', 0, 0, "
                           "'N')"));
    Executa(QStringLiteral("insert into VENDPDV (CODEMPRESA, PDV, CUPOM, ITEM, CODPROD, CODGRADE, QUANTIDADE, VLRUNIT, "
                           "VLRDESC, MAQUINA, ALIQICMS, CANCELADO) values ('02', '0001', '000101', '001', '000010', "
                           "'0000', 3, 30, 0, '0001', 18, 'N')"));
    const QByteArray comOutra = Escreve(*Gera(OpcoesEcf()));
    EXPECT_EQ(Textos(LinhasDe(comOutra, "60")), Textos(LinhasDe(sozinha, "60"))) << comOutra.constData();
}
