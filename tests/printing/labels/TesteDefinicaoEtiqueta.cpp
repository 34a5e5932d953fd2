// Label definitions: the statement built from the printed columns, codes
// across families, and the column settings that follow their label.
#include "BaseTeste.h"
#include "core/LoginContext.h"
#include "printing/labels/DefinicaoEtiqueta.h"

#include <gtest/gtest.h>

namespace {

// The fixture runs on BaseTeste's database. Conta turns what Valor reads back into an int, and is
// used below both for counts and for integer columns.
class DefinicaoEtiqueta : public BaseTeste
{
protected:
    int Conta(const QString& sql, const QVariantList& p = {}) { return Valor(sql, p).toInt(); }
};

// Three PRODUTO columns and one COMPPROD column, so the statement needs a CompProd join but no
// GruProd join.
const QStringList kCampos{QStringLiteral("PRODUTO.CODPROD"), QStringLiteral("PRODUTO.DESCRICAO"),
                          QStringLiteral("PRODUTO.PRECO"), QStringLiteral("COMPPROD.ESTOQUE")};

TEST(ComandoEtiqueta, ColunasEJuncoes)
{
    // With false the base table is Produto; the VENDEND case below, built with true, has Vendend
    // as its base table.
    const QString c = MontaComandoEtiqueta(kCampos, false);
    EXPECT_TRUE(c.startsWith(QStringLiteral(
        " Select PRODUTO.CODPROD,PRODUTO.DESCRICAO,PRODUTO.PRECO,COMPPROD.ESTOQUE From Produto ")))
        << c.toStdString();
    // The CompProd join is inner and filtered by :PCodEmpresa, so running the statement needs that
    // parameter bound.
    EXPECT_TRUE(c.contains(QStringLiteral("Inner Join CompProd On (CompProd.CodEmpresa = :PCodEmpresa")));
    EXPECT_FALSE(c.contains(QStringLiteral("GruProd")));
    // CamposComandoEditor reads the column list back out of the statement in its order, so
    // building and reading back round-trip.
    EXPECT_EQ(CamposComandoEditor(c), kCampos);
    // Only PRODUTO: no joins.
    EXPECT_EQ(MontaComandoEtiqueta({QStringLiteral("PRODUTO.CODPROD")}, false),
              QStringLiteral(" Select PRODUTO.CODPROD From Produto "));
    EXPECT_EQ(MontaComandoEtiqueta({QStringLiteral("VENDEND.NOME")}, true),
              QStringLiteral(" Select VENDEND.NOME From Vendend "));
    // 24 matches the count ColunasTabelaEtiqueta gives for COMPPROD below.
    EXPECT_EQ(ColunasCompProd().size(), 24);
}

TEST_F(DefinicaoEtiqueta, ColunasDaTabelaNaOrdemDaTabela)
{
    // Columns come in the table's own order, so the first two are CODVENDEDOR and NOME.
    const QStringList c = ColunasTabelaEtiqueta(ZeZidivud.get(), QStringLiteral("VENDEND"));
    ASSERT_GE(c.size(), 2);
    EXPECT_EQ(c.mid(0, 2), (QStringList{QStringLiteral("CODVENDEDOR"), QStringLiteral("NOME")}));
    EXPECT_EQ(ColunasTabelaEtiqueta(ZeZidivud.get(), QStringLiteral("COMPPROD")).size(), 24);
    // CampoNumerico takes the column in TABLE.COLUMN form.
    EXPECT_TRUE(CampoNumerico(ZeZidivud.get(), QStringLiteral("PRODUTO.PRECO")));
    EXPECT_FALSE(CampoNumerico(ZeZidivud.get(), QStringLiteral("PRODUTO.DESCRICAO")));
}

TEST_F(DefinicaoEtiqueta, IncluiCarregaECodigosCorremEntreFamilias)
{
    TGravacaoEtiqueta g(ZeZidivud.get());
    // On an empty table the first code is "001": three digits, padded with zeros.
    EXPECT_EQ(g.ProximoCodigo(), QStringLiteral("001"));
    TDefinicaoEtiqueta d;
    d.Nome = QStringLiteral("GONDOLA");
    d.Comando = MontaComandoEtiqueta(kCampos, false);
    // A column the table does not have makes ComandoValido false.
    EXPECT_TRUE(g.ComandoValido(d.Comando));
    EXPECT_FALSE(g.ComandoValido(QStringLiteral(" Select PRODUTO.NADA From Produto ")));
    // The same definition is included four times. Each inclusion takes the next code and writes it
    // back into d.Codigo, and a repeated name is accepted.
    for (int i = 0; i < 4; ++i)
        g.Inclui(d);
    EXPECT_EQ(d.Codigo, QStringLiteral("004"));
    TDefinicaoEtiqueta v;
    v.Nome = QStringLiteral("VEND");
    v.Tabela = QStringLiteral("V");
    v.Comando = MontaComandoEtiqueta({QStringLiteral("VENDEND.NOME")}, true);
    // A 'V' label gets "005", so codes come from one sequence shared by every family.
    g.Inclui(v);
    EXPECT_EQ(v.Codigo, QStringLiteral("005"));

    TDefinicaoEtiqueta lido;
    // A label included with only a name and a statement reads back with these line, width and mask
    // values.
    ASSERT_TRUE(g.Carrega(QStringLiteral("001"), QStringLiteral("P"), lido));
    EXPECT_EQ(CamposComandoEditor(lido.Comando), kCampos);
    EXPECT_EQ(lido.Linhas, 16);
    EXPECT_DOUBLE_EQ(lido.Largura, 2.85);
    EXPECT_EQ(lido.Mascara, QStringLiteral("###,##0.00"));
    // A code of another family is not found.
    EXPECT_FALSE(g.Carrega(QStringLiteral("005"), QStringLiteral("P"), lido));

    lido.Nome = QStringLiteral("NOVO");
    lido.Colunas = 3;
    // Altera writes under lido.Codigo, and Colunas is stored in the COLUNA column.
    g.Altera(lido);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOME FROM CONFIGETIQUETA WHERE CODETIQ = '001'")).toString(),
              QStringLiteral("NOVO"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COLUNA FROM CONFIGETIQUETA WHERE CODETIQ = '001'")), 3);
}

TEST_F(DefinicaoEtiqueta, AjustesDosCamposSeguemAEtiqueta)
{
    // While a label is being included, its field settings live under the empty code until Inclui
    // gives them the new code.
    TGravacaoEtiqueta g(ZeZidivud.get());
    // Settings of a label being included are kept under the empty code.
    Executa(QStringLiteral("INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, MASCARA) VALUES ('', "
                           "'PRODUTO.PRECO', '#0.00')"));
    TDefinicaoEtiqueta d;
    d.Nome = QStringLiteral("A");
    d.Comando = MontaComandoEtiqueta(kCampos, false);
    // Inclui moves the row kept under the empty code to the new code "001" and leaves none behind.
    g.Inclui(d);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = '001'")), 1);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = ''")), 0);

    // Another family's code deletes nothing.
    g.Exclui(QStringLiteral("001"), QStringLiteral("V"));
    // Exclui with family 'V' leaves the 'P' label and its settings in place.
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = '001'")), 1);
    // With the matching family, both the label and its field settings are deleted.
    g.Exclui(QStringLiteral("001"), QStringLiteral("P"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETA")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS")), 0);

    // A cancelled inclusion drops its settings.
    Executa(QStringLiteral("INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO) VALUES ('', 'PRODUTO.PRECO')"));
    // DescartaCamposPendentes deletes the rows left under the empty code.
    g.DescartaCamposPendentes();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS")), 0);
}

// A statement that does not run is told about and stored all the same; a new
// label without a name is told about and not stored.
TEST_F(DefinicaoEtiqueta, ComandoQueNaoRodaAvisaEGrava)
{
    TGravacaoEtiqueta g(ZeZidivud.get());
    const QString msgComando = QStringLiteral("Os campos selecionados não geram um comando correto.\nVerifique e tente novamente!");
    const QString msgNome = QStringLiteral("Nome da etiqueta não pode ficar em branco!");
    const QString ruim = QStringLiteral(" Select PRODUTO.NADA From Produto ");
    struct Caso {
        const char* nome;
        QString comando;
        const char* nomeEtiqueta;
        QStringList avisos;
        bool gravada;
    };
    // When both checks fail, the statement warning comes before the name warning. A name of a
    // single blank counts as empty.
    const Caso casos[] = {
        {"comando ruim", ruim, "GONDOLA", {msgComando}, true},
        {"comando bom", MontaComandoEtiqueta(kCampos, false), "PRATELEIRA", {}, true},
        {"comando ruim e sem nome", ruim, "", {msgComando, msgNome}, false},
        {"comando bom e sem nome", MontaComandoEtiqueta(kCampos, false), " ", {msgNome}, false},
    };
    for (const Caso& c : casos) {
        // The table is emptied each round, so the count reflects this case alone and each
        // inclusion starts over.
        Executa(QStringLiteral("DELETE FROM CONFIGETIQUETA"));
        TDefinicaoEtiqueta d;
        d.Nome = QString::fromLatin1(c.nomeEtiqueta);
        d.Comando = c.comando;
        // true marks an inclusion. A statement that does not run is stored with its warning, while
        // an empty name blocks the store.
        const TGravacaoEtiqueta::TResultadoGrava r = g.Grava(d, true, msgComando, msgNome);
        EXPECT_EQ(r.avisos, c.avisos) << c.nome;
        EXPECT_EQ(r.gravada, c.gravada) << c.nome;
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM CONFIGETIQUETA")), c.gravada ? 1 : 0)
            << c.nome;
    }
    // An alteration keeps the statement typed even when it does not run.
    Executa(QStringLiteral("DELETE FROM CONFIGETIQUETA"));
    TDefinicaoEtiqueta d;
    d.Nome = QStringLiteral("GONDOLA");
    d.Comando = MontaComandoEtiqueta(kCampos, false);
    g.Inclui(d);
    d.Comando = ruim;
    // false marks an alteration of the label just included, under the code Inclui gave it.
    const TGravacaoEtiqueta::TResultadoGrava r = g.Grava(d, false, msgComando, msgNome);
    EXPECT_EQ(r.avisos, QStringList{msgComando});
    EXPECT_TRUE(r.gravada);
    TDefinicaoEtiqueta lido;
    ASSERT_TRUE(g.Carrega(d.Codigo, QStringLiteral("P"), lido));
    // The stored statement is the one typed, not one rebuilt from the columns.
    EXPECT_EQ(lido.Comando, ruim);
}

} // namespace
