// The NF layout as its editor writes it: the setting rows, the lists, the
// whole layout in one transaction with the position swaps and the
// reduced-base option.
#include "BaseTeste.h"
#include "ExemplosBase.h"

#include "core/db/DriverFirebird.h"
#include "core/db/QueryBdeDbExpress.h"
#include "invoicing/layouts/ArquivoTabulacao.h"

namespace {

// Runs the query and returns each row as its fields joined by '|', in column order. The list is
// empty when the query returns nothing.
QStringList Linhas(TConexao* c, const QString& sql)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) {
        QStringList colunas;
        for (int i = 0; i < q.DataSet()->FieldCount(); ++i)
            colunas << q.DataSet()->Fields(i).AsString();
        r << colunas.join(QLatin1Char('|'));
    }
    return r;
}

} // namespace

class ArquivoTabulacao : public BaseTeste
{
protected:
    // Each test lays out its own form: the default layout of a new database
    // goes first.
    void SetUp() override
    {
        BaseTeste::SetUp();
        // Each test starts from an empty layout, so the default rows of a new database don't mix
        // with its own.
        Executa(QStringLiteral("delete from TABULANF"));
    }
    // Inserts one layout row at the given position, with type 'M' and zero line, column, size and
    // decimals. The fixed flag defaults to 'N'.
    void Campo(int posicao, const QString& nome, const QString& escolhido, const QString& fixo = QStringLiteral("N"))
    {
        Executa(QStringLiteral("insert into TABULANF (POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, TIPO, LINHA, COLUNA, "
                               "TAMANHO, DECIMAIS) values (:P1, :P2, :P3, :P4, 'M', 0, 0, 0, 0)"),
                {posicao, nome, escolhido, fixo});
    }
    // Returns a snapshot of all stored rows, used to prove that a write moved nothing.
    QStringList Tabela() const
    {
        return Linhas(ZeZidivud.get(), QStringLiteral("select POSICAO, NOME, SELECIONADO_IMPRESSO, FIXO, LINHA, COLUNA, "
                                                      "TAMANHO, DECIMAIS from TABULANF order by POSICAO"));
    }
    // A layout of four fields, D holding the third place and C the seventh.
    void Layout()
    {
        Campo(1, QStringLiteral("A"), QStringLiteral("S"));
        Campo(2, QStringLiteral("B"), QStringLiteral("S"));
        Campo(3, QStringLiteral("D"), QStringLiteral("S"));
        Campo(7, QStringLiteral("C"), QStringLiteral("N"));
        // The operation types are reset to one known row with reduced base 'S', and PARAFAT to a
        // single 'S', so the tests can see the option kept or switched off.
        RetiraExemplos(ZeZidivud.get(), {QStringLiteral("CDOPERC")});
        Executa(QStringLiteral("insert into CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ICMSBASEREDUZIDA) values "
                               "('001', 'VENDA', '2', 'S')"));
        Executa(QStringLiteral("delete from PARAFAT"));
        Executa(QStringLiteral("insert into PARAFAT (ICMSBASEREDUZIDA) values ('S')"));
    }
    QList<TSlotTabulacao> Impressos() const
    {
        // Each slot is name, line, column, size and decimals, in the order GravaTrocandoAsPosicoes
        // reads them back from the table.
        return {{QStringLiteral("A"), 1, 2, 3, 0}, {QStringLiteral("B"), 0, 10, 8, 2}, {QStringLiteral("C"), 2, 5, 6, 0}};
    }
};

TEST_F(ArquivoTabulacao, TabelaVaziaGanhaAsLinhasDeAjuste)
{
    TArquivoTabulacaoNF arquivo(ZeZidivud.get());
    // Called twice, the check still leaves exactly one row per fixed field, at positions 1 to n in
    // CamposFixos order.
    arquivo.ChecaCamposFixos();
    arquivo.ChecaCamposFixos();
    const QStringList linhas = Linhas(ZeZidivud.get(), QStringLiteral("select POSICAO, NOME, TIPO, FIXO, DADOPRODUTO "
                                                                      "from TABULANF order by POSICAO"));
    QStringList esperadas;
    for (int i = 0; i < TArquivoTabulacaoNF::CamposFixos().size(); ++i)
        esperadas << QStringLiteral("%1|%2|M|S|N").arg(i + 1).arg(TArquivoTabulacaoNF::CamposFixos()[i]);
    EXPECT_EQ(linhas, esperadas);
    // Eight of the fixed rows are stored as not selected.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TABULANF where SELECIONADO_IMPRESSO = 'N'")).toInt(), 8);
    QStringList impressos, disponiveis;
    arquivo.CarregaListas(impressos, disponiveis);
    // Fixed rows never show up in either list.
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_TRUE(disponiveis.isEmpty());
}

TEST_F(ArquivoTabulacao, ListasPelaPosicaoSemAsLinhasDeAjuste)
{
    Campo(1, QStringLiteral("Zeta"), QStringLiteral("S"));
    Campo(2, QStringLiteral("Alfa"), QStringLiteral("S"));
    // Flagged fixed, this row is left out of both lists.
    Campo(3, QStringLiteral("Qtd. De Itens"), QStringLiteral("S"), QStringLiteral("S"));
    Campo(4, QStringLiteral("Peso"), QStringLiteral("N"));
    Campo(5, QStringLiteral("Grade"), QStringLiteral("N"));
    QStringList impressos, disponiveis;
    TArquivoTabulacaoNF(ZeZidivud.get()).CarregaListas(impressos, disponiveis);
    // Printed fields come in position order (Zeta before Alfa). Available fields come in name
    // order: Grade before Peso, although Peso holds the lower position.
    EXPECT_EQ(impressos, (QStringList{QStringLiteral("Zeta"), QStringLiteral("Alfa")}));
    EXPECT_EQ(disponiveis, (QStringList{QStringLiteral("Grade"), QStringLiteral("Peso")}));
}

TEST_F(ArquivoTabulacao, GravaTrocandoAsPosicoes)
{
    Layout();
    TAjustesTabulacaoNF ajustes;
    ajustes.QtdItens = 10;
    ajustes.SubtotalIcms = true;
    ajustes.ColunaSubTotal = 40;
    ajustes.NotaUnica = true;
    ajustes.OrdemImpressao = 2;
    // The printed slots are A, B and C, with D left out, while C still holds position 7.
    TArquivoTabulacaoNF(ZeZidivud.get()).PGravaTabulacao(Impressos(), ajustes);
    // C takes the third place, D the seventh, and D is no longer printed.
    const QStringList campos = Linhas(ZeZidivud.get(), QStringLiteral("select POSICAO, NOME, SELECIONADO_IMPRESSO, "
                                                                      "LINHA, COLUNA, TAMANHO, DECIMAIS from TABULANF "
                                                                      "where FIXO = 'N' order by POSICAO"));
    EXPECT_EQ(campos, (QStringList{QStringLiteral("1|A|S|1|2|3|0"), QStringLiteral("2|B|S|0|10|8|2"),
                                   QStringLiteral("3|C|S|2|5|6|0"), QStringLiteral("7|D|N|0|0|0|0")}));
    // The settings live in the fixed rows. The item count and the print order are kept in TAMANHO,
    // the ICMS subtotal in SELECIONADO_IMPRESSO with its column in COLUNA, and the single-invoice
    // option in SELECIONADO_IMPRESSO.
    const QStringList fixos =
        Linhas(ZeZidivud.get(), QStringLiteral("select NOME, TAMANHO, SELECIONADO_IMPRESSO, COLUNA from TABULANF "
                                               "where FIXO = 'S' and NOME in ('Qtd. De Itens', 'Ordem de Impressão', "
                                               "'SubTotalizar ICMS', 'Gera Nota Unica', 'Agrupa Grades') order by NOME"));
    EXPECT_EQ(fixos, (QStringList{QStringLiteral("Agrupa Grades|0|N|0"), QStringLiteral("Gera Nota Unica|0|S|0"),
                                  QStringLiteral("Ordem de Impressão|2|N|0"), QStringLiteral("Qtd. De Itens|10|N|0"),
                                  QStringLiteral("SubTotalizar ICMS|0|S|40")}));
    // No two rows share a position after the swap.
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct POSICAO) - count(*) from TABULANF")).toInt(), 0);
    // A single invoice keeps the reduced-base option.
    EXPECT_EQ(Valor(QStringLiteral("select ICMSBASEREDUZIDA from PARAFAT")).toString(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select ICMSBASEREDUZIDA from CDOPERC")).toString(), QStringLiteral("S"));
    // Written again, nothing moves.
    const QStringList antes = Tabela();
    // Writing the same layout again leaves every row exactly as before.
    TArquivoTabulacaoNF(ZeZidivud.get()).PGravaTabulacao(Impressos(), ajustes);
    EXPECT_EQ(Tabela(), antes);
}

TEST_F(ArquivoTabulacao, SemNotaUnicaDesligaABaseReduzida)
{
    Layout();
    TArquivoTabulacaoNF arquivo(ZeZidivud.get());
    // The operation inserted by Layout has reduced base. Default settings without a single invoice
    // switch it off everywhere, and the fixed row reads false.
    EXPECT_TRUE(arquivo.FExisteOperacaoBaseReduzida());
    arquivo.PGravaTabulacao(Impressos(), TAjustesTabulacaoNF{});
    EXPECT_FALSE(arquivo.FExisteOperacaoBaseReduzida());
    EXPECT_EQ(Valor(QStringLiteral("select ICMSBASEREDUZIDA from PARAFAT")).toString(), QStringLiteral("N"));
    EXPECT_FALSE(arquivo.FLeCampoBooleanoFixo(QStringLiteral("Gera Nota Unica")));
}

TEST_F(ArquivoTabulacao, FalhaNaoDeixaNadaGravado)
{
    Layout();
    const QStringList antes = Tabela();
    // Another station holds the operation types while the layout is written.
    const int esperaAnterior = DefineEsperaTrava(0);
    RoDuduriv->StartTransaction();
    {
        TQueryBdeDbExpress trava(RoDuduriv.get());
        trava.SQL().SetText(QStringLiteral("update CDOPERC set DESCRICAO = DESCRICAO"));
        trava.ExecSQL();
    }
    EXPECT_ANY_THROW(TArquivoTabulacaoNF(ZeZidivud.get()).PGravaTabulacao(Impressos(), TAjustesTabulacaoNF{}));
    RoDuduriv->Rollback();
    DefineEsperaTrava(esperaAnterior);
    // The layout rows and both reduced-base flags keep their earlier values, so nothing written
    // before the failure survived it.
    EXPECT_EQ(Tabela(), antes);
    EXPECT_EQ(Valor(QStringLiteral("select ICMSBASEREDUZIDA from PARAFAT")).toString(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select ICMSBASEREDUZIDA from CDOPERC")).toString(), QStringLiteral("S"));
}
