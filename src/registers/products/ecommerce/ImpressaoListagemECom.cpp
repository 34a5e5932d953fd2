/*
 * Prints the e-commerce product listing with TPrintFast. The page header's column offsets match
 * the coluna values in kImpressaoListagemECom. The printer is set up from the report's stored
 * configuration, loaded through the relatorP query and the rlPadrao table. Each row then prints
 * every table field at its column, with prices formatted and text cut to the table's limit.
 */
#include "registers/products/ecommerce/ImpressaoListagemECom.h"
#include "registers/products/ecommerce/ConsultasCadProdutoECom.h"

#include "core/db/MemTable.h"
#include "core/db/Query.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"

#include <iterator>

namespace {
// Each column's field, where it starts, the characters it keeps (-1: all)
// and whether it is a price.
const struct {
    const char* campo;
    int coluna;
    int corte;
    bool preco;
} kImpressaoListagemECom[] = {{"CODPROD", 0, -1, false},     {"CODPRODPAI", 10, -1, false}, {"REFFABRICANTE", 20, -1, false},
                              {"DESCRICAO", 42, 20, false},  {"CODGRUPO", 64, -1, false},   {"CODSUBGRUPO", 70, -1, false},
                              {"CODFABRIC", 76, -1, false},  {"PRECOPOR", 88, -1, true},    {"PRECOCHEIO", 100, -1, true},
                              {"TITULOPROD", 112, 26, false}, {"MODELO", 140, 20, false}};
} // namespace

void PImprimeListagemECom(TConexao* conexao, const QString& nomeRelatorio, bool visualiza,
                          const QList<QVariantMap>& linhas)
{
    TPrintFast pf;
    pf.setObjectName(QStringLiteral("PF") + nomeRelatorio);
    pf.QtLines = 60;
    pf.Preview = visualiza;
    pf.PageHeader = true;
    pf.HeaderData.Title1 = QStringLiteral("CARACTERISTICAS DE PRODUTOS PARA E-COMMERCE");
    // Each header label's offset (000, 010 … 140) equals the coluna of the matching table entry.
    pf.HeaderData.ColHeader1 = QStringLiteral(
        "CODIGO,000;COD. PAI,010;REFERENCIA,020;DESCRICAO,042;GRUPO,064;SUBGR,070;FABR.,076;PR. POR,088;"
        "PR. CHEIO,100;TITULO,112;MODELO,140");
    TSQLQuery relatorP;
    PreparaQueryRelatorP(relatorP, conexao);
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, conexao);
    // MODELO starts at 140 and keeps 20 characters, so it ends exactly at the 160-column width.
    pf.PageWidth = 160;
    // If the setup is given up, the function returns before any row is printed.
    if (!ConfiguraPrintFast(pf, nomeRelatorio, relatorP, rlPadrao))
        return;
    for (const QVariantMap& l : linhas)
        for (const auto& c : kImpressaoListagemECom) {
            const QString v = l.value(QString::fromLatin1(c.campo)).toString().trimmed();
            // Prices pass through FPrecoListagemECom and the "###,##0.00" mask. Text uses
            // left(corte), and a corte of -1 keeps the whole string. The last argument is true
            // only for MODELO, the final table entry.
            pf.PImprimeColuna(QString(),
                              c.preco ? TPrintFast::FFormataNumero(QStringLiteral("###,##0.00"), FPrecoListagemECom(v))
                                      : v.left(c.corte),
                              c.coluna, &c == std::end(kImpressaoListagemECom) - 1);
        }
    pf.PFinalizaRelatorio();
}
