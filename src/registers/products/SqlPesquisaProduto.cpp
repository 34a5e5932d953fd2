/*
 * Builds the product search statement from the configured column list. Each selected item carries
 * its own GROUP BY expression; a LEFT JOIN is added only for a table whose columns appear in the
 * select text. The WHERE clause has fixed filters and an optional branch prefix on the code, and
 * one of seven orderings is chosen. Values are collected in TSqlPesquisa.parametros beside the
 * text. FAbrePesquisaProduto sets them, with the description prefix, on a query and opens it. A
 * GROUP BY is emitted only when the COMPPROD stock table is joined.
 */
#include "registers/products/SqlPesquisaProduto.h"

#include "core/consultas/ConsultasCadastros.h"
#include "core/db/Query.h"

namespace {

// One item of both the select list and the grouping list.
struct TItem {
    QString agrupa; // what goes into GROUP BY (empty: an aggregate)
    QString seleciona;
};

// Compares case-insensitively, so "produto.descricao" counts as already present when
// "PRODUTO.DESCRICAO" is in the list.
bool Tem(const QStringList& itens, const QString& coluna)
{
    for (const QString& i : itens)
        if (i.compare(coluna, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}

TSqlPesquisa FMontaSqlPesquisaProduto(const TPesquisaProduto& p)
{
    TSqlPesquisa r;
    // Every test below is a substring search in this upper-cased text, so a short name such as
    // "PR" is also found inside any listed name that contains it, such as PRECOCUSTO.
    const QString C = p.campos.toUpper();
    QList<TItem> itens;
    if (!C.contains(QLatin1String("CODPROD")))
        itens << TItem{QStringLiteral("PRODUTO.CODPROD"), QStringLiteral("PRODUTO.CODPROD")};
    for (const QString& coluna : p.colunasProduto) {
        const QString c = coluna.toUpper();
        // An empty configuration selects every column of PRODUTO.
        if (C.isEmpty() || C.contains(c))
            itens << TItem{QStringLiteral("PRODUTO.") + c, QStringLiteral("PRODUTO.") + c};
    }
    // Walks backwards so that removeAt does not skip the item after one it removes.
    auto remove = [&](const QString& expr) {
        for (int i = itens.size() - 1; i >= 0; --i)
            if (itens[i].agrupa == expr)
                itens.removeAt(i);
    };
    // The marker is '1' when the movement date falls between the promotion dates, else a space.
    // Its grouping item holds both date columns in one string, which joins cleanly into the GROUP
    // BY list.
    if (C.contains(QLatin1String("PR"))) {
        const QString expr = QStringLiteral(
            "IIF(CAST(:PDATAMOV AS DATE) BETWEEN PRODUTO.DATAINIPROMO AND PRODUTO.DATAFIMPROMO, '1', ' ')");
        // Grouped by the two dates the marker is made of.
        itens << TItem{QStringLiteral("PRODUTO.DATAINIPROMO, PRODUTO.DATAFIMPROMO"), expr + QStringLiteral(" AS PR")};
        r.parametros.insert(QStringLiteral("PDATAMOV"), p.dataMovimento);
    }
    auto extra = [&](bool cond, const QString& agrupa, const QString& seleciona) {
        if (cond)
            itens << TItem{agrupa, seleciona};
    };
    extra(C.contains(QLatin1String("CODEMPRESA")) || C.contains(QLatin1String("EMP")),
          QStringLiteral("COMPPROD.CODEMPRESA"), QStringLiteral("COMPPROD.CODEMPRESA EMP"));
    extra(C.contains(QLatin1String("PRECOMEDIO")), QStringLiteral("COMPPROD.PRECOMEDIO"),
          QStringLiteral("COMPPROD.PRECOMEDIO"));
    extra(C.contains(QLatin1String("PRECOCUSTO")), QStringLiteral("COMPPROD.PRECOCUSTO"),
          QStringLiteral("COMPPROD.PRECOCUSTO"));
    // The per-branch maximum from COMPPROD replaces PRODUTO's column under the same alias, so the
    // grid keeps one ESTMAXIMO column; the same happens for ESTMINIMO below.
    if (C.contains(QLatin1String("ESTMAXIMO"))) {
        remove(QStringLiteral("PRODUTO.ESTMAXIMO"));
        itens << TItem{QStringLiteral("COMPPROD.ESTMAXIMO"), QStringLiteral("COMPPROD.ESTMAXIMO ESTMAXIMO")};
    }
    if (C.contains(QLatin1String("ESTMINIMO"))) {
        remove(QStringLiteral("PRODUTO.ESTMINIMO"));
        itens << TItem{QStringLiteral("COMPPROD.ESTMINIMO"), QStringLiteral("COMPPROD.ESTMINIMO ESTMINIMO")};
    }
    // The empty grouping marks an aggregate: the stock is summed over the product's COMPPROD rows
    // for the branch, and this item stays out of GROUP BY.
    extra(C.contains(QLatin1String("ESTOQUE")), QString(), QStringLiteral("SUM(COMPPROD.ESTOQUE) ESTOQUE"));
    extra(C.contains(QLatin1String("QUANTBLOQUEADA")), QStringLiteral("COMPPROD.QUANTBLOQUEADA"),
          QStringLiteral("COMPPROD.QUANTBLOQUEADA QUANTBLOQUEADA"));
    extra(C.contains(QLatin1String("DISPONIVEL")), QStringLiteral("(COMPPROD.ESTOQUE - COMPPROD.QUANTBLOQUEADA)"),
          QStringLiteral("(COMPPROD.ESTOQUE - COMPPROD.QUANTBLOQUEADA) DISPONIVEL"));
    extra(C.contains(QLatin1String("QUANTIDADECOMPRADA")), QStringLiteral("COMPPROD.QUANTIDADECOMPRADA"),
          QStringLiteral("COMPPROD.QUANTIDADECOMPRADA QUANTIDADECOMPRADA"));
    extra(C.contains(QLatin1String("CODGRADE")), QStringLiteral("COMPPROD.CODGRADE"),
          QStringLiteral("COMPPROD.CODGRADE CODGRADE"));
    extra(C.contains(QLatin1String("CODGRUPO")) || C.contains(QLatin1String("GRUPO")),
          QStringLiteral("GRUPROD.DESCRICAO"), QStringLiteral("GRUPROD.DESCRICAO GRUPO"));
    extra(C.contains(QLatin1String("CODSUBGRUPO")) || C.contains(QLatin1String("SUB_GRUPO")),
          QStringLiteral("SUBGRUP.DESCRICAO"), QStringLiteral("SUBGRUP.DESCRICAO SUB_GRUPO"));
    extra(C.contains(QLatin1String("CODLOCAL")) || C.contains(QLatin1String("LOCALIZACAO")),
          QStringLiteral("LOCPROD.DESCRICAO"), QStringLiteral("LOCPROD.DESCRICAO LOCALIZACAO"));
    extra(C.contains(QLatin1String("CODFABRIC")) || C.contains(QLatin1String("FABRICANTE")),
          QStringLiteral("CADFABR.DESCRICAO"), QStringLiteral("CADFABR.DESCRICAO FABRICANTE"));
    extra(C.contains(QLatin1String("PRINCIPALFORNEC")), QStringLiteral("FORNECE.NOME"),
          QStringLiteral("FORNECE.NOME FORNECEDOR"));

    QStringList selecao;
    for (const TItem& i : itens)
        selecao << i.seleciona;
    QString texto = selecao.join(QStringLiteral(", "));
    // Decides the joins from the select text itself: a table is joined only when "TABLE." appears
    // in it.
    auto usa = [&](const char* tabela) { return texto.contains(QString::fromLatin1(tabela) + QLatin1Char('.')); };

    QStringList juncoes;
    bool empresa = false;
    // The branch filter sits in the ON clause of a LEFT JOIN, so a product with no stock row in
    // the branch still appears, with null stock columns.
    if (usa("COMPPROD")) {
        juncoes << QStringLiteral("LEFT JOIN COMPPROD ON (PRODUTO.CODPROD = COMPPROD.CODPROD) AND "
                                  "(COMPPROD.CODEMPRESA = :PEMPRESA)");
        empresa = true;
    }
    if (usa("GRUPROD"))
        juncoes << QStringLiteral("LEFT JOIN GRUPROD ON (PRODUTO.CODGRUPO = GRUPROD.CODGRUPO)");
    if (usa("SUBGRUP"))
        juncoes << QStringLiteral("LEFT JOIN SUBGRUP ON (PRODUTO.CODGRUPO = SUBGRUP.CODGRUPO) AND "
                                  "(PRODUTO.CODSUBGRUPO = SUBGRUP.CODSUBGRUPO)");
    if (usa("LOCPROD"))
        juncoes << QStringLiteral("LEFT JOIN LOCPROD ON (PRODUTO.CODLOCAL = LOCPROD.CODLOCAL)");
    if (usa("CADFABR"))
        juncoes << QStringLiteral("LEFT JOIN CADFABR ON (PRODUTO.CODFABRIC = CADFABR.CODFABRIC)");
    // The branch price table is joined whenever prices are kept per branch, whether or not a
    // selected item names it; FTrocaPrecoProdutoPorFilial rewrites the finished text at the end.
    if (p.precoPorFilial) {
        juncoes << QStringLiteral("LEFT JOIN PRECOFILIAL ON (PRODUTO.CODPROD = PRECOFILIAL.CODPROD) AND "
                                  "(PRECOFILIAL.CODEMPRESA = :PEMPRESAPRECO)");
        r.parametros.insert(QStringLiteral("PEMPRESAPRECO"), p.codEmpresa);
    }
    if (usa("FORNECE"))
        juncoes << QStringLiteral("LEFT JOIN FORNECE ON (PRODUTO.PRINCIPALFORNEC = FORNECE.CODFORNEC)");
    if (empresa)
        r.parametros.insert(QStringLiteral("PEMPRESA"), p.codEmpresa);

    // Every search filters by the description prefix and leaves out products whose code begins
    // with 'P'.
    QStringList onde = {QStringLiteral("(PRODUTO.DESCRICAO STARTING WITH :PDESCRICAO)"),
                        QStringLiteral("(NOT PRODUTO.CODPROD STARTING WITH 'P')")};
    if (p.modoCodigo == 1 || p.modoCodigo == 3) {
        onde << QStringLiteral("(PRODUTO.CODPROD STARTING WITH :PPREFIXO)");
        // Mode 1 uses the first two characters of the branch code and mode 3 its second character;
        // for branch "07" that gives "07" and "7". Modes 0 and 2 add no code filter.
        r.parametros.insert(QStringLiteral("PPREFIXO"),
                            p.modoCodigo == 1 ? p.codEmpresa.left(2) : p.codEmpresa.mid(1, 1));
    }

    struct TOrdem {
        QStringList colunas;
        QString ordem;
    };
    static const TOrdem ordens[] = {
        {{QStringLiteral("DESCRICAO")}, QStringLiteral("PRODUTO.CODPROD, PRODUTO.DESCRICAO")},
        {{QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO2"), QStringLiteral("DESCRICAO3")},
         QStringLiteral("PRODUTO.DESCRICAO, PRODUTO.DESCRICAO2, PRODUTO.DESCRICAO3")},
        {{QStringLiteral("DESCRICAO2"), QStringLiteral("DESCRICAO")},
         QStringLiteral("PRODUTO.DESCRICAO2, PRODUTO.DESCRICAO")},
        {{QStringLiteral("DESCRICAO3"), QStringLiteral("DESCRICAO")},
         QStringLiteral("PRODUTO.DESCRICAO3, PRODUTO.DESCRICAO")},
        {{QStringLiteral("REFERENCIA")}, QStringLiteral("PRODUTO.REFERENCIA")},
        {{QStringLiteral("REFFABRICANTE"), QStringLiteral("DESCRICAO")},
         QStringLiteral("PRODUTO.REFFABRICANTE, PRODUTO.DESCRICAO")},
        {{QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO2"), QStringLiteral("DESCRICAO3"),
          QStringLiteral("CAMPOLIVRE1"), QStringLiteral("EMBALAGEM")},
         QStringLiteral("PRODUTO.DESCRICAO, PRODUTO.DESCRICAO2, PRODUTO.DESCRICAO3, UPPER(PRODUTO.CAMPOLIVRE1), "
                        "PRODUTO.EMBALAGEM")},
    };
    // The order index is clamped to 0..6, so for example 9 falls back to the last ordering.
    const TOrdem& ordem = ordens[qBound(0, p.ordem, 6)];

    QString sql = QStringLiteral("SELECT ") + texto + QStringLiteral(" FROM PRODUTO");
    for (const QString& j : juncoes)
        sql += QLatin1Char(' ') + j;
    sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    // With the stock join the select may hold SUM, so every non-aggregate item is grouped. The
    // ORDER BY columns are added too when missing, so ordering by a column that is not selected,
    // such as DESCRICAO2 in order 2, stays valid.
    if (usa("COMPPROD")) {
        QStringList grupo;
        for (const TItem& i : itens)
            if (!i.agrupa.isEmpty())
                grupo << i.agrupa;
        for (const QString& c : ordem.colunas)
            if (!Tem(grupo, QStringLiteral("PRODUTO.") + c))
                grupo << QStringLiteral("PRODUTO.") + c;
        sql += QStringLiteral(" GROUP BY ") + grupo.join(QStringLiteral(", "));
    }
    sql += QStringLiteral(" ORDER BY ") + ordem.ordem;
    if (p.precoPorFilial)
        sql = FTrocaPrecoProdutoPorFilial(sql);
    r.sql = sql;
    return r;
}

// The query is closed before its connection and text change. PDESCRICAO is set apart because it is
// not among the built parameters; the others are set only after the text is in place, so
// ParamByName can find them.
void FAbrePesquisaProduto(TQuery& consulta, TConexao* conexao, const TPesquisaProduto& p, const QString& texto)
{
    const TSqlPesquisa sql = FMontaSqlPesquisaProduto(p);
    consulta.Close();
    consulta.SetConnection(conexao);
    consulta.SQL().SetText(sql.sql);
    consulta.ParamByName(QStringLiteral("PDESCRICAO")).SetAsString(texto);
    for (auto it = sql.parametros.begin(); it != sql.parametros.end(); ++it)
        consulta.ParamByName(it.key()).SetValue(it.value());
    consulta.Open();
}
