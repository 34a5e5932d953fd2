// Step 14.07: a quote imported only once per order type, cost centres in use
// kept, the NF-e addresses of layout 2.00 complete and once each; run again
// it logs nothing.
#include "AtualizadorTeste.h"

class PassoBanco1407 : public AtualizadorTeste
{
protected:
    // Runs the step again on the template (its record taken away).
    void RodaDeNovo()
    {
        Dml("delete from SCRIPTS where SCRIPT = 'ATUALIZANDO BANCO 14.07'");
        atu->SemJanela = true;
        EXPECT_TRUE(atu->PExecutaScripts());
        EXPECT_EQ(Erros(), (QList<std::pair<QString, QString>>{}));
        EXPECT_EQ(Conta("select count(*) from SCRIPTS where SCRIPT = 'ATUALIZANDO BANCO 14.07'"), 1);
    }
    // The server's refusal of a statement of the test, or empty.
    QString Recusa(const QString& sql, const QVariantList& parametros = {})
    {
        try {
            Dml(sql, parametros);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
};

TEST_F(PassoBanco1407, OrcamentoImportadoUmaVezPorTipoDePedido)
{
    RodaDeNovo();
    const QString pedido = QStringLiteral(
        "insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODORC, CODEMPRESAORC) values ('01', :P1, :P2, :P3, :P4)");
    EXPECT_EQ(Recusa(pedido, {"55", "00000001", "000123", "01"}), QString());
    EXPECT_TRUE(Recusa(pedido, {"55", "00000002", "000123", "01"})
                    .contains("Este orçamento não pode ser importado, pois já foi finalizado por outro Pdv."));
    // Another order type, another branch's quote, or no quote: accepted.
    EXPECT_EQ(Recusa(pedido, {"51", "00000003", "000123", "01"}), QString());
    EXPECT_EQ(Recusa(pedido, {"55", "00000004", "000123", "02"}), QString());
    EXPECT_EQ(Recusa(pedido, {"55", "00000005", "", ""}), QString());
    EXPECT_EQ(Recusa(pedido, {"55", "00000006", "", ""}), QString());
    EXPECT_EQ(Conta("select count(*) from PEDIDOC where CODORC = '000123'"), 3);
}

TEST_F(PassoBanco1407, CentroDeCustoEmUsoNaoSaiOsOutrosSim)
{
    for (const char* cc : {"0000001", "0000002", "0000003"})
        Dml("insert into CENTROCUSTO (CENTROCUSTO, DESCRICAO) values (:P1, 'C')", {QString::fromLatin1(cc)});
    Dml("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CENTROCUSTO) values ('01', 'DP', '1', '000001', "
        "'0000001')");
    Dml("insert into RATEIOCUSTO (CODEMPRESA, NUMORD, CENTROCUSTO, VALOR) values ('01', '000000000001', '0000002', 10)");
    const char* mensagem = "Não será possível excluir este centro custo,pois já existe movimentações para este centro custo.";
    for (const char* cc : {"0000001", "0000002"})
        EXPECT_TRUE(Recusa("delete from CENTROCUSTO where CENTROCUSTO = :P1", {QString::fromLatin1(cc)}).contains(mensagem))
            << cc;
    EXPECT_EQ(Recusa("delete from CENTROCUSTO where CENTROCUSTO = '0000003'"), QString());
    EXPECT_EQ(Conta("select count(*) from CENTROCUSTO where CENTROCUSTO starting '000000'"), 2);
}

TEST_F(PassoBanco1407, EnderecosNFeCompletosUmaVezCada)
{
    for (int rodada = 0; rodada < 2; ++rodada) {
        SCOPED_TRACE(rodada);
        EXPECT_EQ(Conta("select count(*) from PARANFEWS"), 152);
        EXPECT_EQ(Conta("select count(*) from PARANFEWS where VERSAOXML = '2.00'"), 152);
        EXPECT_EQ(Conta("select count(*) from PARANFEWS where UFWS in ('DF', 'ES')"), 0);
        EXPECT_EQ(Conta("select count(*) from PARANFEWS where TIPOWS <> 'C' and URLWS not starting with 'https://'"), 0);
        // The synchronisation addresses are left for the installation.
        EXPECT_EQ(Conta("select count(*) from PARANFE where URLWSRUREVADERARIDI is not null or "
                        "URLCONSRUREVADERARIDI is not null"),
                  0);
        RodaDeNovo();
    }
}
