// Step 14.12: the invoice discount apportionment in its final form, the
// Simples Nacional codes, the reduced ICMS base per operation type and the
// required layout version of the NF-e addresses; run again it logs nothing.
#include "AtualizadorTeste.h"

class PassoBanco1412 : public AtualizadorTeste
{
protected:
    // Runs the step again on the template (its record taken away).
    void RodaDeNovo()
    {
        // Deleting the SCRIPTS row makes the run see 14.12 as pending, so PExecutaScripts runs the
        // step again; the final count of 1 shows it recorded itself exactly once more.
        Dml("delete from SCRIPTS where SCRIPT = 'ATUALIZANDO BANCO 14.12'");
        atu->SemJanela = true;
        EXPECT_TRUE(atu->PExecutaScripts());
        EXPECT_EQ(Erros(), (QList<std::pair<QString, QString>>{}));
        EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = 'ATUALIZANDO BANCO 14.12'"), 1);
    }
    // Builds an invoice with a value discount and a percent discount, and one item per entry of
    // itens with quantity 1 and no item discount. It then calls the apportionment procedure for
    // that invoice.
    void Nota(const QString& numero, double descontoVlr, double descontoPerc, const QList<double>& itens)
    {
        Dml("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, DESCONTOVLR, DESCONTOPERC) values ('01', :P1, '1', :P2, :P3)",
            {numero, descontoVlr, descontoPerc});
        int item = 0;
        // Items are numbered from 1, and the product code is the item number padded to six digits:
        // the second item gets "000002".
        for (double valor : itens)
            Dml("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, ITEM, CODPROD, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
                "values ('01', :P1, '1', :P2, :P3, 1, :P4, 0)",
                {numero, ++item, QStringLiteral("%1").arg(item, 6, 10, QLatin1Char('0')), valor});
        Dml("execute procedure PRATEIA_DESC_NFSAIDI('01', :P1, '1')", {numero});
    }
    // Binds parametros by position and returns the first column of each row, trimmed.
    QStringList Linhas(const QString& sql, const QVariantList& parametros = {})
    {
        QStringList r;
        TQuery q;
        q.SetConnection(ZeZidivud.get());
        q.SQL().SetText(sql);
        for (int i = 0; i < parametros.size(); ++i)
            q.Params().Items(i).SetValue(parametros[i]);
        q.Open();
        for (; !q.Eof(); q.Next())
            r << q.Fields(0).AsString().trimmed();
        return r;
    }
    // One "discount/total" string per item in ITEM order, each cast to four decimals so the text
    // compares exactly.
    QStringList Rateio(const QString& numero)
    {
        return Linhas(QStringLiteral("select cast(DESCRATEADO as numeric(18, 4)) || '/' || cast(TOTALRATEADO as numeric(18, 4)) "
                                     "from NFSAIDI where NUMNF = :P1 order by ITEM"),
                      {numero});
    }
};

TEST_F(PassoBanco1412, RateioDoDescontoDaNotaNosItens)
{
    RodaDeNovo();
    // 40 plus 10 percent over 100 and 300: 80 of discount, 320 after it.
    Nota("00000001", 40, 10, {100, 300});
    // The discount of 80 is split by each item's share of 400. The 100 item gets 20 and keeps 80;
    // the 300 item gets 60 and keeps 240.
    EXPECT_EQ(Rateio("00000001"), QStringList({"20.0000/80.0000", "60.0000/240.0000"}));
    // Items that total nothing get nothing, with no division by zero.
    Nota("00000002", 5, 10, {0, 0});
    EXPECT_EQ(Rateio("00000002"), QStringList({"0.0000/0.0000", "0.0000/0.0000"}));
}

TEST_F(PassoBanco1412, CodigosDoSimplesSoOsQueFaltam)
{
    // The template starts with ten codes. One description is edited and one row deleted; the rerun
    // must restore only the deleted row and leave the edited text alone.
    EXPECT_EQ(Conta("select count(*) from CSOSN"), 10);
    Dml("update CSOSN set DESCRICAO = 'MINHA' where CODCSOSN = '0101'");
    Dml("delete from CSOSN where CODCSOSN = '0500'");
    RodaDeNovo();
    EXPECT_EQ(Conta("select count(*) from CSOSN"), 10);
    EXPECT_EQ(Valor("select DESCRICAO from CSOSN where CODCSOSN = '0101'").toString(), "MINHA");
    EXPECT_EQ(Valor("select DESCRICAO from CSOSN where CODCSOSN = '0500'").toString(),
              "ICMS COBRADO ANTERIORMENTE POR ST (SUBSTITUIDO) OU POR ANTECIPACAO");
}

TEST_F(PassoBanco1412, BaseReduzidaDoFaturamentoPassaATodasAsOperacoes)
{
    for (const char* op : {"901", "902"})
        Dml("insert into CDOPERC (CODOPER, ICMSBASEREDUZIDA) values (:P1, 'N')", {QString::fromLatin1(op)});
    // With the billing flag 'N', the rerun must leave every operation at 'N'.
    Dml("update PARAFAT set ICMSBASEREDUZIDA = 'N'");
    RodaDeNovo();
    EXPECT_EQ(Conta("select count(*) from CDOPERC where ICMSBASEREDUZIDA = 'S'"), 0);
    Dml("update PARAFAT set ICMSBASEREDUZIDA = 'S'");
    RodaDeNovo();
    // "is distinct from" also counts null flags, so every operation must hold 'S' once the billing
    // flag is 'S'.
    EXPECT_EQ(Conta("select count(*) from CDOPERC where ICMSBASEREDUZIDA is distinct from 'S'"), 0);
}

TEST_F(PassoBanco1412, EnderecosNFeTodosComVersaoObrigatoria)
{
    EXPECT_EQ(Conta("select count(*) from PARANFEWS where VERSAOXML is distinct from '2.00'"), 0);
    // RDB$NULL_FLAG = 1 in the Firebird system table marks VERSAOXML as declared NOT NULL.
    EXPECT_EQ(Conta("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PARANFEWS' and "
                    "RDB$FIELD_NAME = 'VERSAOXML' and RDB$NULL_FLAG = 1"),
              1);
    EXPECT_EQ(Valor("select RDB$FIELD_SOURCE from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PARAORC' and "
                    "RDB$FIELD_NAME = 'GERARESERVA'")
                  .toString()
                  .trimmed(),
              "INTEIRO");
    // Each of these tables must exist exactly once after the step.
    for (const char* tabela : {"TIPOPROFISSIONAL", "PROFISSIONAL", "CADPREVPAGCC", "TURNO", "PARAMSPED"})
        EXPECT_EQ(Conta("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :P1", {QString::fromLatin1(tabela)}), 1)
            << tabela;
}
