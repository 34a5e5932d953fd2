// The last update step, run at every update run: its seed rows once each,
// the branch order generators, the printed "GERA NOTA UNICA" field and the
// "NF" document type, and nothing logged on a database already in place.
#include "AtualizadorTeste.h"

class PassoBanco1504 : public AtualizadorTeste
{
protected:
    void Atualiza()
    {
        atu->SemJanela = true;
        EXPECT_TRUE(atu->PExecutaScripts());
        EXPECT_EQ(Erros(), (QList<std::pair<QString, QString>>{}));
    }
    qint64 Gerador(const QString& nome)
    {
        return Valor(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(nome)).toLongLong();
    }
    bool ExisteGerador(const QString& nome)
    {
        return Conta("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = :P1", {nome}) > 0;
    }
};

TEST_F(PassoBanco1504, SementesUmaVezCadaMesmoRodandoDeNovo)
{
    const struct {
        const char* tabela;
        int linhas;
    } casos[] = {{"SPEDAGUACCONSUMO", 26}, {"SPEDCOMUNITPASSINANTE", 6}, {"SPEDENERGIACCONSUMO", 8},
                 {"SPEDENERGIAGTENSAO", 14}, {"SPEDENERGIATPLIGACAO", 3}, {"MODELOSNF", 31},
                 {"STATUSCONFERENCIA", 2}, {"PARANFEWS", 152}, {"PARANFEXSD", 13}};
    for (int rodada = 0; rodada < 2; ++rodada) {
        for (const auto& c : casos)
            EXPECT_EQ(Conta(QStringLiteral("select count(*) from %1").arg(QLatin1String(c.tabela))), c.linhas)
                << c.tabela << " rodada " << rodada;
        Atualiza();
    }
    EXPECT_EQ(Valor("select DESCRICAO from MODELOSNF where MODELO = '2D'").toString(),
              QStringLiteral("Cupom Fiscal emitido por ECF"));
    EXPECT_EQ(Valor("select DESCRICAO from SPEDENERGIAGTENSAO where CODIGO = '14'").toString(),
              QStringLiteral("B4b - Iluminação Pública - bulbo de lâmpada"));
    EXPECT_EQ(Valor("select DESCRICAO from STATUSCONFERENCIA where CODIGO = 2").toString(), QStringLiteral("Finalizado"));
    // The step never records itself.
    EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = 'ATUALIZANDO BANCO 15.04'"), 0);
    // The requests for unavailable products are found in place, with their keys.
    for (const char* chave : {"PK_SOL_PROD_INDC", "PK_SOL_PROD_INDI", "PK_LIBERACAO", "PK_CONFERENCIAOC", "PK_ACESSOMODULO"})
        EXPECT_EQ(Conta("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = :P1", {chave}), 1) << chave;
}

TEST_F(PassoBanco1504, GeradorDePedidosSoDasFiliaisQueEntregamAoEmissorFiscal)
{
    // The highest station order among all branches; "P" numbers and other
    // order types do not count.
    Dml("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) values ('01', '55', '00000120')");
    Dml("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) values ('02', '55', '00000340')");
    Dml("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) values ('02', '55', '0000P999')");
    Dml("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) values ('02', '51', '00009999')");
    Dml("delete from PARAMECF");
    Dml("insert into PARAMECF (CODEMPRESA, IMPORTAPEDIDO) values ('07', 'S')");
    Dml("insert into PARAMECF (CODEMPRESA, IMPORTAPEDIDO) values ('08', 'N')");
    ASSERT_FALSE(ExisteGerador("GENPDV07"));
    Atualiza();
    ASSERT_TRUE(ExisteGerador("GENPDV07"));
    EXPECT_EQ(Gerador("GENPDV07"), 340);
    EXPECT_FALSE(ExisteGerador("GENPDV08"));
    // An existing generator is left as it is.
    Dml("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) values ('01', '55', '00000900')");
    Atualiza();
    EXPECT_EQ(Gerador("GENPDV07"), 340);
}

TEST_F(PassoBanco1504, NotaUnicaImpressaSoComAmbienteNFe)
{
    Dml("insert into TABULANF (POSICAO, NOME, SELECIONADO_IMPRESSO) values (901, 'Gera Nota Unica', 'N')");
    Dml("insert into TABULANFEMP (CODEMPRESA, POSICAO, NOME, SELECIONADO_IMPRESSO) values ('01', 901, 'GERA NOTA UNICA', 'N')");
    Dml("insert into TABULANFEMP (CODEMPRESA, POSICAO, NOME, SELECIONADO_IMPRESSO) values ('02', 901, 'GERA NOTA UNICA', 'N')");
    Dml("insert into TABULANFEMP (CODEMPRESA, POSICAO, NOME, SELECIONADO_IMPRESSO) values ('01', 902, 'OUTRO', 'N')");
    Dml("delete from PARANFE");
    Dml("insert into PARANFE (CODEMPRESA) values ('01')");
    Atualiza();
    EXPECT_EQ(Valor("select SELECIONADO_IMPRESSO from TABULANF where POSICAO = 901").toString(), "N");
    EXPECT_EQ(Conta("select count(*) from TABULANFEMP where SELECIONADO_IMPRESSO = 'S'"), 0);
    Dml("update PARANFE set TIPOAMBIENTE = '2' where CODEMPRESA = '01'");
    Atualiza();
    EXPECT_EQ(Valor("select SELECIONADO_IMPRESSO from TABULANF where POSICAO = 901").toString(), "S");
    EXPECT_EQ(Valor("select list(CODEMPRESA || '/' || POSICAO, ' ') from TABULANFEMP where SELECIONADO_IMPRESSO = 'S'")
                  .toString(),
              "01/901");
}

TEST_F(PassoBanco1504, TipoDeDocumentoNFRecolocadoQuandoFalta)
{
    EXPECT_EQ(Valor("select DESCTIPO from TIPODOC where TIPODOCTO = 'NF'").toString(), "NOTA FISCAL");
    Dml("update TIPODOC set DESCTIPO = 'NOTA' where TIPODOCTO = 'NF'");
    Atualiza();
    EXPECT_EQ(Valor("select DESCTIPO from TIPODOC where TIPODOCTO = 'NF'").toString(), "NOTA");
    Dml("delete from TIPODOC where TIPODOCTO = 'NF'");
    Atualiza();
    EXPECT_EQ(Valor("select DESCTIPO from TIPODOC where TIPODOCTO = 'NF'").toString(), "NOTA FISCAL");
}

// Tables made by earlier steps keyed on a CHAR(7) invoice number: the number
// takes nine digits, the key is made again on the same columns, and the rows
// stay, without the blanks that filled them out.
TEST_F(PassoBanco1504, NumeroDaNotaDeCharSeteParaNoveDigitosComAChave)
{
    for (const char* comando :
         {"DROP TABLE NFEIMPORTADAS",
          "CREATE TABLE NFEIMPORTADAS (CODEMPRESA CHAR2 NOT NULL, CODFORNEC CHAR6 NOT NULL, NUMERONF CHAR7 NOT NULL, "
          "XMLIMPORTADO BLOBBINARIO, CONSTRAINT PK_NFEIMPORTADAS PRIMARY KEY (CODEMPRESA, CODFORNEC, NUMERONF))",
          "DROP TABLE NFENTRCCOMPL",
          "CREATE TABLE NFENTRCCOMPL (CODEMPRESA CHAR2 NOT NULL, CODFORNEC CHAR6 NOT NULL, NUMERONF CHAR7 NOT NULL, "
          "PRODMAT CHAR1 NOT NULL CHECK (PRODMAT IN ('P', 'M')), ALIQICMS NUMERICO, CLASSECONSUMO VARCHAR2, "
          "TIPOLIGACAO INTEIRONULL, GRUPOTENSAO VARCHAR2, TIPOASSINANTE INTEIRONULL, "
          "CONSTRAINT PK_NFENTRCCOMPL PRIMARY KEY (CODEMPRESA, CODFORNEC, NUMERONF, PRODMAT))"})
        atu->PExecutaSQL(QString::fromLatin1(comando), QStringLiteral("preparo"));
    ASSERT_EQ(Erros(), (QList<std::pair<QString, QString>>{}));
    Dml("insert into NFEIMPORTADAS (CODEMPRESA, CODFORNEC, NUMERONF) values ('01', '000001', '488')");
    Dml("insert into NFEIMPORTADAS (CODEMPRESA, CODFORNEC, NUMERONF) values ('01', '000001', '1234567')");
    Dml("insert into NFENTRCCOMPL (CODEMPRESA, CODFORNEC, NUMERONF, PRODMAT) values ('01', '000001', '488', 'P')");

    Atualiza();
    for (const char* tabela : {"NFEIMPORTADAS", "NFENTRCCOMPL"}) {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(atu->FDominioCampo(QString::fromLatin1(tabela), QStringLiteral("NUMERONF")), QStringLiteral("VARCHAR9"));
        EXPECT_EQ(Valor(QStringLiteral("select list(N, ' ') from (select '[' || NUMERONF || ']' N from %1 order by "
                                       "NUMERONF)")
                            .arg(QLatin1String(tabela)))
                      .toString(),
                  QString::fromLatin1(QByteArray(tabela) == "NFEIMPORTADAS" ? "[1234567] [488]" : "[488]"));
    }
    EXPECT_EQ(Valor("select list(K, ' ') from (select trim(c.RDB$CONSTRAINT_NAME) || '(' || (select list(trim(s.RDB$FIELD_NAME), "
                    "',') from (select RDB$FIELD_NAME from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                    "order by RDB$FIELD_POSITION) s) || ')' K from RDB$RELATION_CONSTRAINTS c where "
                    "c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' and c.RDB$RELATION_NAME in ('NFEIMPORTADAS', 'NFENTRCCOMPL') "
                    "order by 1)")
                  .toString(),
              QStringLiteral("PK_NFEIMPORTADAS(CODEMPRESA,CODFORNEC,NUMERONF) "
                             "PK_NFENTRCCOMPL(CODEMPRESA,CODFORNEC,NUMERONF,PRODMAT)"));
    Dml("insert into NFEIMPORTADAS (CODEMPRESA, CODFORNEC, NUMERONF) values ('01', '000001', '123456789')");
    EXPECT_THROW(Dml("insert into NFEIMPORTADAS (CODEMPRESA, CODFORNEC, NUMERONF) values ('01', '000001', '488')"),
                 std::exception);
    // The next run finds the column in place.
    Atualiza();
    EXPECT_EQ(Conta("select count(*) from NFEIMPORTADAS"), 3);
}
