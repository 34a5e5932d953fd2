// Purchase orders kept in step with the purchase invoices by the triggers
// the purchasing steps install.
#include "AtualizadorTeste.h"

// Fixture whose helpers read the state of purchase order OC1, the order the tests here build.
class PassosCompras : public AtualizadorTeste
{
protected:
    double Entregue(const char* grade)
    {
        return Valor("select QUANTENTREGUE from OCITENS where NUMEROOC = 'OC1' and CODGRADE = :P1", {grade}).toDouble();
    }
    QString Fechado() { return Valor("select FECHADO from OCCABEC where NUMEROOC = 'OC1'").toString(); }
    // Runs CONFEREOCFECHADAPOREMPRESA for one branch and returns VFECHADO and VTOTALEMPRESA as
    // text, both taken from the one row opened through TQueryBdeDbExpress on ZeZidivud.
    QStringList Conferencia(const char* empresa)
    {
        TQueryBdeDbExpress q(ZeZidivud.get());
        q.SQL().SetText("select VFECHADO, VTOTALEMPRESA from CONFEREOCFECHADAPOREMPRESA(:E, 'OC1')");
        // :E is the only parameter, hence index 0.
        q.Params().Items(0).SetValue(empresa);
        q.Open();
        return {q.FieldByName("VFECHADO").AsString(), q.FieldByName("VTOTALEMPRESA").AsString()};
    }
};

TEST_F(PassosCompras, EntregasFechamDaOrdem)
{
    Dml("insert into OCCABEC (NUMEROOC, CODCOMPRADOR, CODFORNEC, DT_EMISSAO, TEMPREVPAG, NUMORD) "
        "values ('OC1', '001', '000001', '2026-03-01', 'S', 'N1')");
    Dml("insert into OCITENS (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, PRECOUNIT, "
        "ALIQIPI) values ('OC1', '01', '000010', 'P', '0001', '2026-03-10', 10, 5, 10)");
    Dml("insert into OCITENS (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, PRECOUNIT, "
        "ALIQIPI) values ('OC1', '01', '000010', 'P', '0002', '2026-03-10', 4, 2, 0)");
    // Branch 02 has no items on OC1 and gets Z with an empty total.
    EXPECT_EQ(Conferencia("02"), QStringList({"Z", ""}));
    EXPECT_EQ(Conferencia("01")[0], "N");
    // Branch 01's total includes IPI: 10 × 5 plus 10% = 55, and 4 × 2 with no IPI = 8, 63 in all.
    EXPECT_NEAR(Conferencia("01")[1].toDouble(), 63, 1e-9);
    // The order's payables forecast.
    Dml("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD) values ('01', 'OM', 'OC1/1', '000001', 'N1')");
    Dml("insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV) "
        "values ('01', 'OM', 'OC1/1', '000001', 'N1', 'P')");
    // The invoice is tied to OC1 by NUMEROOC, and its items match order items by product and
    // grade.
    Dml("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, NUMEROOC) values ('01', '000001', '0000001', 'OC1')");
    auto item = [&](const char* grade, double quantidade) {
        Dml("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, QUANTIDADE) "
            "values ('01', '0000001', '000001', '000010', :P1, :P2)", {grade, quantidade});
    };
    item("0001", 10);
    EXPECT_EQ(Entregue("0001"), 10);
    EXPECT_EQ(Entregue("0002"), 0);
    // By the time the first item is received, the forecast rows with the order's NUMORD N1 are
    // gone from both DOCUPAG and MOVIPAG.
    EXPECT_EQ(Conta("select count(*) from DOCUPAG where NUMORD = 'N1'"), 0);
    EXPECT_EQ(Conta("select count(*) from MOVIPAG where NUMORD = 'N1'"), 0);
    // The other grade is still open.
    EXPECT_EQ(Fechado(), "N");
    item("0002", 4);
    // Both grades are now fully received, 10 of 10 and 4 of 4, so the order closes.
    EXPECT_EQ(Fechado(), "S");
    EXPECT_EQ(Conferencia("01")[0], "S");
    // An invoice item lowered to 7 takes 3 back and opens the order again.
    Dml("update NFENTRI set QUANTIDADE = 7 where CODGRADE = '0001'");
    EXPECT_EQ(Entregue("0001"), 7);
    EXPECT_EQ(Fechado(), "N");
    // Deleting the invoice item takes back its 4.
    Dml("delete from NFENTRI where CODGRADE = '0002'");
    EXPECT_EQ(Entregue("0002"), 0);
}

TEST_F(PassosCompras, MesmoItemEmDuasDatasRecebeUmaVez)
{
    Dml("insert into OCCABEC (NUMEROOC, CODCOMPRADOR, CODFORNEC, DT_EMISSAO) values ('OC1', '001', '000001', '2026-03-01')");
    // The same product and grade appear twice on OC1, 5 each, due on two dates.
    for (const char* data : {"2026-03-10", "2026-03-20"})
        Dml("insert into OCITENS (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE) "
            "values ('OC1', '01', '000010', 'P', '0001', :P1, 5)", {QString::fromLatin1(data)});
    Dml("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, NUMEROOC) values ('01', '000001', '0000001', 'OC1')");
    Dml("insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, QUANTIDADE) "
        "values ('01', '0000001', '000001', '000010', '0001', 5)");
    // The 5 received are credited once, to the line due first, not 5 to each line.
    EXPECT_EQ(Conta("select sum(QUANTENTREGUE) from OCITENS where NUMEROOC = 'OC1'"), 5);
    EXPECT_EQ(Valor("select QUANTENTREGUE from OCITENS where DT_ENTREGA = '2026-03-10'").toDouble(), 5);
    // The later line is still at 0 of 5, so the order stays open.
    EXPECT_EQ(Fechado(), "N");
}

TEST_F(PassosCompras, NumerosDeOrdemEMateriaisAvulsos)
{
    EXPECT_EQ(Conta("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME in ('GETNUMEROOC', 'GETNUMEROOCMAT')"), 2);
    // G_NUMEROOC starts at 1.
    EXPECT_EQ(Conta("select gen_id(G_NUMEROOC, 0) from RDB$DATABASE"), 1);
    // 30 materials are seeded with the placeholder description; M00007 shows the number in the
    // code repeated with two digits in the description.
    EXPECT_EQ(Conta("select count(*) from MATERIAIS where DESCRICAO starting '~MATERIAL AVULSO'"), 30);
    EXPECT_EQ(Valor("select DESCRICAO from MATERIAIS where CODMAT = 'M00007'").toString(), "~MATERIAL AVULSO 07");
}
