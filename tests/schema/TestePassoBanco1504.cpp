// The last update step, run at every update run: its seed rows once each,
// the branch order generators, the printed "GERA NOTA UNICA" field and the
// "NF" document type, and nothing logged on a database already in place.
#include "AtualizadorTeste.h"
#include "schema/steps/Passos.h"

#include <QFile>
#include <QRegularExpression>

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
    // A command of its own transaction, its text as written (a routine's
    // colons are not parameters).
    void Executa(const QString& comando)
    {
        IniciaTransacaoDbx(ZeZidivud.get());
        TQuery q;
        q.ParamCheck = false;
        q.SetConnection(ZeZidivud.get());
        q.SQL().SetText(comando);
        q.ExecSQL();
        ConfirmaTransacaoDbx(ZeZidivud.get());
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

namespace {

QString LeTexto(const char* caminho)
{
    QFile f(QString::fromUtf8(caminho));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho;
    return QString::fromUtf8(f.readAll());
}

} // namespace

// The ledger's removal trigger, its single walk and the accounting balances'
// index came after steps 13.08 and CONTABILIDADE had long been recorded in
// most databases: the run that never records itself brings them to the
// base's form, and a second run leaves them alone.
TEST_F(PassoBanco1504, RazaoEIndiceDosSaldosComoNaBaseMesmoComOsPassosGravados)
{
    ASSERT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT in ('ATUALIZANDO BANCO 13.08', 'ATUALIZANDO CONTABILIDADE')"),
              2);
    const QString gatilho =
        QStringLiteral("select RDB$TRIGGER_SOURCE from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'MVGERAL_AD0'");
    const QString caminhada =
        QStringLiteral("select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'PREPROCESSA_MVGERAL'");
    const QString indice = QStringLiteral("select list(trim(s.RDB$FIELD_NAME), ',') from (select RDB$FIELD_NAME from "
                                          "RDB$INDEX_SEGMENTS where RDB$INDEX_NAME = 'SALDOSCB2' order by "
                                          "RDB$FIELD_POSITION) s");
    const QString gatilhoDaBase = Valor(gatilho).toString(), caminhadaDaBase = Valor(caminhada).toString(),
                  indiceDaBase = Valor(indice).toString();
    ASSERT_FALSE(gatilhoDaBase.isEmpty());
    ASSERT_FALSE(caminhadaDaBase.isEmpty());
    ASSERT_EQ(indiceDaBase, QStringLiteral("CODEMPRESA,CONTAANAL,ANOMES"));

    // The forms an earlier version left in place.
    for (const QString& comando : {LeTexto(DUDORER_RAZAO_CAMINHADA_ANTERIOR), LeTexto(DUDORER_RAZAO_REMOCAO_ANTERIOR),
                                   QStringLiteral("DROP INDEX SALDOSCB2")})
        Executa(comando);
    ASSERT_NE(Valor(gatilho).toString(), gatilhoDaBase);
    ASSERT_NE(Valor(caminhada).toString(), caminhadaDaBase);
    ASSERT_TRUE(Valor(indice).toString().isEmpty());

    const QString versoes = QStringLiteral(
        "select (select RDB$RECORD_VERSION from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'MVGERAL_AD0') || '/' || "
        "(select RDB$RECORD_VERSION from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'PREPROCESSA_MVGERAL') || '/' || "
        "coalesce((select RDB$RECORD_VERSION from RDB$INDICES where RDB$INDEX_NAME = 'SALDOSCB2'), '-') "
        "from RDB$DATABASE");
    const QString anteriores = Valor(versoes).toString();

    Atualiza();
    EXPECT_NE(Valor(versoes).toString().toStdString(), anteriores.toStdString());
    EXPECT_EQ(Valor(gatilho).toString().toStdString(), gatilhoDaBase.toStdString());
    EXPECT_EQ(Valor(caminhada).toString().toStdString(), caminhadaDaBase.toStdString());
    EXPECT_EQ(Valor(indice).toString().toStdString(), indiceDaBase.toStdString());

    // A second run writes none of the three again: their catalogue rows keep
    // the record versions the first run left.
    const QString antes = Valor(versoes).toString();
    Atualiza();
    EXPECT_EQ(Valor(versoes).toString().toStdString(), antes.toStdString());
}

// The ledger's look-ups name the product's descending index in their plans.
// A database whose ledger lacks that index, with the routines of before that
// named none, gets the index first and then the routines; a movement then
// finds the balance before it.
TEST_F(PassoBanco1504, IndiceDescendenteDoRazaoAntesDasRotinasQueONomeiam)
{
    static const QRegularExpression plano(QStringLiteral("\\n\\s*PLAN \\(M ORDER MVGERAL_IDX3\\)"));
    for (const char* arquivo : {"TRIG_MVGERAL_BI0.sql", "TRIG_MVGERAL_AU0.sql", "PROC_PREPROCESSA_MVGERAL.sql"}) {
        QString anterior = passos::TextoDaBase(QString::fromLatin1(arquivo));
        ASSERT_TRUE(anterior.contains(plano)) << arquivo;
        Executa(anterior.remove(plano));
    }
    Executa(QStringLiteral("DROP INDEX MVGERAL_IDX3"));
    const QString indice = QStringLiteral(
        "select coalesce(i.RDB$INDEX_TYPE, 0) || ':' || (select list(trim(s.RDB$FIELD_NAME), ',') from (select "
        "RDB$FIELD_NAME from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME = 'MVGERAL_IDX3' order by RDB$FIELD_POSITION) s) "
        "from RDB$INDICES i where i.RDB$INDEX_NAME = 'MVGERAL_IDX3'");
    ASSERT_TRUE(Valor(indice).isNull());

    Atualiza();
    EXPECT_EQ(Valor(indice).toString().toStdString(), "1:CODEMPRESA,CODPROD,CODGRADE,DT_MOVIMENTO,SEQUENCIA");
    EXPECT_TRUE(Valor(QStringLiteral("select RDB$TRIGGER_SOURCE from RDB$TRIGGERS where RDB$TRIGGER_NAME = "
                                     "'MVGERAL_BI0'"))
                    .toString()
                    .contains(QStringLiteral("PLAN (M ORDER MVGERAL_IDX3)")));

    for (const auto& [documento, tipo, quantidade] :
         {std::tuple{"E1", "01", 10}, std::tuple{"S1", "55", 3}, std::tuple{"S2", "55", 2}})
        Executa(QStringLiteral("insert into MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                               "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO) values ('01', 'C', '1', '%1', "
                               "'000001', '0000', '2026-03-10', '%2', %3, 0)")
                    .arg(QLatin1String(documento), QLatin1String(tipo))
                    .arg(quantidade));
    EXPECT_EQ(Valor(QStringLiteral("select list(cast(ESTOQANT as integer), '/') from (select ESTOQANT from "
                                   "MVGERAL where CODPROD = '000001' order by SEQUENCIA)"))
                  .toString()
                  .toStdString(),
              "0/10/7");
}

// The received invoices' index in the order of the books came after every
// step had been recorded: the run that never records itself creates it where
// it is missing, and leaves it alone the next time.
TEST_F(PassoBanco1504, IndiceDasNotasRecebidasNaOrdemDosLivros)
{
    const QString indice = QStringLiteral("select list(trim(s.RDB$FIELD_NAME), ',') from (select RDB$FIELD_NAME from "
                                          "RDB$INDEX_SEGMENTS where RDB$INDEX_NAME = 'NFENTRC_ENTRADANOTA' order by "
                                          "RDB$FIELD_POSITION) s");
    ASSERT_EQ(Valor(indice).toString(), QStringLiteral("CODEMPRESA,DT_ENTRADA,CODFORNEC,NUMERONF"));
    Executa(QStringLiteral("DROP INDEX NFENTRC_ENTRADANOTA"));
    ASSERT_TRUE(Valor(indice).toString().isEmpty());

    Atualiza();
    EXPECT_EQ(Valor(indice).toString(), QStringLiteral("CODEMPRESA,DT_ENTRADA,CODFORNEC,NUMERONF"));
    const QString versao =
        QStringLiteral("select RDB$RECORD_VERSION from RDB$INDICES where RDB$INDEX_NAME = 'NFENTRC_ENTRADANOTA'");
    const QString antes = Valor(versao).toString();
    Atualiza();
    EXPECT_EQ(Valor(versao).toString(), antes);
}

// The check of a saved sale's stock moves to the invoicing settings: a
// database that kept it with the telemarketing settings gets the column
// with the stored value; once the column is there, a later run leaves the
// value as the user set it.
TEST_F(PassoBanco1504, ChecagemDoEstoqueDaVendaLevadaParaOFaturamento)
{
    Executa(QStringLiteral("ALTER TABLE PARAFAT DROP CHECAGRVESTPDV"));
    Executa(QStringLiteral("update PARATLM set CHECAGRVESTPDV = 'S'"));
    Atualiza();
    EXPECT_EQ(Valor(QStringLiteral("select first 1 CHECAGRVESTPDV from PARAFAT")).toString(), QStringLiteral("S"));
    Executa(QStringLiteral("update PARAFAT set CHECAGRVESTPDV = 'N'"));
    Atualiza();
    EXPECT_EQ(Valor(QStringLiteral("select first 1 CHECAGRVESTPDV from PARAFAT")).toString(), QStringLiteral("N"));
}

// A database updated from an older layout has no generator for the request
// numbers: the step makes it, and leaves one in use as it is.
TEST_F(PassoBanco1504, GeradorDasSolicitacoesQuandoFalta)
{
    Executa(QStringLiteral("DROP SEQUENCE G_NUM_SOLICITACAO"));
    ASSERT_FALSE(ExisteGerador("G_NUM_SOLICITACAO"));
    Atualiza();
    ASSERT_TRUE(ExisteGerador("G_NUM_SOLICITACAO"));
    EXPECT_EQ(Gerador("G_NUM_SOLICITACAO"), 0);
    Valor("select gen_id(G_NUM_SOLICITACAO, 7) from RDB$DATABASE");
    Atualiza();
    EXPECT_EQ(Gerador("G_NUM_SOLICITACAO"), 7);
}

// A database whose grouped-liquidation headers kept only the remark, the
// change and the agreement columns gets the branch, the order, the day and
// the split of the payment, with the indexes the day totals read them by;
// the rows already there stay.
TEST_F(PassoBanco1504, CabecalhosDasLiquidacoesAgrupadasGanhamOrdemDataEValores)
{
    const QStringList novas = {QStringLiteral("CODEMPRESA"),      QStringLiteral("ORDEMLIQRECEBER"),
                               QStringLiteral("DT_MOVIMENTO"),    QStringLiteral("VALORDINHEIRO"),
                               QStringLiteral("VALORCONVENIO"),   QStringLiteral("VALORCHEQUE"),
                               QStringLiteral("VALORCREDGERADO"), QStringLiteral("VALORCREDAPROVT")};
    Executa(QStringLiteral("DROP INDEX LIQRECEBERCHEQUEPRECABEC_ORDEM"));
    Executa(QStringLiteral("DROP INDEX LIQRECEBERCHEQUEPRECABEC_DATA"));
    for (const QString& c : novas)
        Executa(QStringLiteral("ALTER TABLE LIQRECEBERCHEQUEPRECABEC DROP ") + c);
    Executa(QStringLiteral("insert into LIQRECEBERCHEQUEPRECABEC (OBSERVACAO, VALORTROCO) values ('ANTIGA', 2)"));
    Atualiza();
    const QString colunas = QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = "
                                           "'LIQRECEBERCHEQUEPRECABEC' and trim(RDB$FIELD_NAME) = :P1");
    for (const QString& c : novas)
        EXPECT_EQ(Conta(colunas, {c}), 1) << c.toStdString();
    for (const char* indice : {"LIQRECEBERCHEQUEPRECABEC_ORDEM", "LIQRECEBERCHEQUEPRECABEC_DATA"})
        EXPECT_EQ(Conta("select count(*) from RDB$INDICES where RDB$INDEX_NAME = :P1", {QString::fromLatin1(indice)}), 1)
            << indice;
    EXPECT_EQ(Valor(QStringLiteral("select OBSERVACAO || '/' || cast(VALORTROCO as integer) from "
                                   "LIQRECEBERCHEQUEPRECABEC"))
                  .toString(),
              QStringLiteral("ANTIGA/2"));
    // The sums the day totals ask for read the new columns.
    Executa(QStringLiteral("insert into LIQRECEBERCHEQUEPRECABEC (CODEMPRESA, ORDEMLIQRECEBER, DT_MOVIMENTO, "
                           "VALORDINHEIRO, VALORCHEQUE) values ('01', 7, '2026-03-10', 60, 40)"));
    EXPECT_EQ(Valor(QStringLiteral("select sum(VALORDINHEIRO) + sum(VALORCHEQUE) from LIQRECEBERCHEQUEPRECABEC where "
                                   "CODEMPRESA = '01' and ORDEMLIQRECEBER in (7)"))
                  .toInt(),
              100);
    // A second run finds them in place.
    Atualiza();
}

// A database whose quote headers have no financing, second-term instalment
// nor exported-order columns gets them; the quotes already there stay.
TEST_F(PassoBanco1504, OrcamentosGanhamFinanciamentoSegundoPrazoEPedidoExportado)
{
    const QStringList novas = {QStringLiteral("NUMPARC"),      QStringLiteral("VENC1PARC"),
                               QStringLiteral("VLRPARC"),      QStringLiteral("VLRPARC01_2"),
                               QStringLiteral("VENCPARC01_2"), QStringLiteral("TIPOPEDIDOEXP"),
                               QStringLiteral("CODPEDIDOEXP")};
    for (const QString& c : novas)
        Executa(QStringLiteral("ALTER TABLE ORCCABE DROP ") + c);
    Executa(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, TOTALORCAMENTO) values ('01', '00000005', 12)"));
    Atualiza();
    const QString colunas = QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = "
                                           "'ORCCABE' and trim(RDB$FIELD_NAME) = :P1");
    for (const QString& c : novas)
        EXPECT_EQ(Conta(colunas, {c}), 1) << c.toStdString();
    Executa(QStringLiteral("update ORCCABE set NUMPARC = 3, VLRPARC = 4.5, TIPOPEDIDOEXP = '55', CODPEDIDOEXP = "
                           "'00000077' where CODORC = '00000005'"));
    EXPECT_EQ(Valor(QStringLiteral("select NUMPARC || '/' || TIPOPEDIDOEXP || '/' || CODPEDIDOEXP || '/' || "
                                   "cast(TOTALORCAMENTO as integer) from ORCCABE where CODORC = '00000005'"))
                  .toString(),
              QStringLiteral("3/55/00000077/12"));
    Atualiza();
}
