/*
 * Helpers for the product typed on an invoice line: finding it, choosing its second code, listing
 * products that share a reference, and the stock-transfer warning. FLocalizaProdutoEntProd opens
 * the product query, either by a code already found or through the configured search keys, and
 * returns in `chave` the key that matched. The other functions read that query, either its current
 * record or all its rows, together with that key.
 */
#include "purchases/entry/ProdutoItemEntProd.h"

#include "core/db/Campo.h"
#include "core/db/MemTable.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/LocalizaProduto.h"
#include "purchases/entry/ConsultasEntProd.h"

#include <QLocale>

namespace {

const QLocale kBrProduto(QLocale::Portuguese, QLocale::Brazil);

// Surrounding blanks are trimmed, so a blank field compares as empty.
QString CampoProdutoItem(TDataSet& produto, const char* nome)
{
    return produto.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
}

} // namespace

bool FLocalizaProdutoEntProd(TConexao* conexao, QString& texto, const QString& encontrado,
                             TQueryBdeDbExpress& produto, QString& chave)
{
    const TConsultasEntProd consultas(conexao);
    // When the text equals the code already found, the product opens by code without a search, and
    // the code is reported as the key.
    if (!encontrado.isEmpty() && texto == encontrado) {
        consultas.AbreProduto(produto, texto);
        chave = QStringLiteral("Código Produto");
        return !produto.IsEmpty();
    }
    TQueryBdeDbExpress paraPesq(conexao);
    consultas.AbreChavesPesquisa(paraPesq);
    bool semChaves = true;
    // Keys count as configured when any of CHAVE1 to CHAVE3 holds non-blank text; an empty
    // configuration means there are none.
    if (!paraPesq.IsEmpty())
        for (const char* c : {"CHAVE1", "CHAVE2", "CHAVE3"})
            if (!paraPesq.FieldByName(QString::fromLatin1(c)).AsString().trimmed().isEmpty())
                semChaves = false;
    if (!semChaves)
        return LocalizaProdutoPorChave(texto, *produto.DataSet(), *paraPesq.DataSet(), false, &chave, kTeclaEnterLocaliza);
    // No key configured: the product code alone.
    TMemTable chaves;
    // Builds a one-row in-memory key table whose Chave1 is the product code.
    chaves.AddField(QStringLiteral("Chave1"), TFieldType::String, 30);
    chaves.Open();
    chaves.Append();
    chaves.FieldByName(QStringLiteral("Chave1")).SetAsString(QStringLiteral("Código Produto"));
    chaves.Post();
    return LocalizaProdutoPorChave(texto, *produto.DataSet(), chaves, false, &chave, kTeclaEnterLocaliza);
}

QString FSegundoCodigoEntProd(TConexao* conexao, TDataSet& produto, const QString& chave)
{
    const QString referencia = CampoProdutoItem(produto, "REFERENCIA");
    const QString fabricante = CampoProdutoItem(produto, "REFFABRICANTE");
    // A reference key returns the reference, and the manufacturer-reference key returns that
    // reference; any other key is treated as a search by code.
    if (chave == QStringLiteral("Referência"))
        return referencia;
    if (chave == QStringLiteral("Referência Fabricante"))
        return fabricante;
    // Found by its code: the key that is not the code says which one.
    const QStringList chaves = TConsultasEntProd(conexao).ChavesPesquisa();
    // The first configured key that is not the code decides. For example, keys (Código Produto,
    // Referência Fabricante) give the manufacturer reference, and any key other than Referência
    // gives it too. When the first key is the code, at least two keys are needed.
    const QString outra = chaves.at(0) == QStringLiteral("Código Produto") ? chaves.at(1) : chaves.at(0);
    return outra == QStringLiteral("Referência") ? referencia : fabricante;
}

bool FReferenciasEntProd(TConexao* conexao, const QString& codEmpresa, TQueryBdeDbExpress& produto,
                         const QString& chave, TReferenciasEntProd& referencias)
{
    // Lists only for a search by either reference, and only when ParaPesq GRIDREFREP is S.
    if (chave != QStringLiteral("Referência") && chave != QStringLiteral("Referência Fabricante"))
        return false;
    const TConsultasEntProd consultas(conexao);
    if (consultas.ParaPesq("GRIDREFREP") != QLatin1String("S"))
        return false;
    // Rows are counted because at least two matches are needed. The cursor is rewound after
    // counting and after listing, so the caller finds it on the first row.
    int encontrados = 0;
    for (produto.First(); !produto.Eof(); produto.Next())
        ++encontrados;
    produto.First();
    if (encontrados < 2)
        return false;
    referencias.Linhas.clear();
    for (produto.First(); !produto.Eof(); produto.Next()) {
        TDataSet& p = *produto.DataSet();
        // Inactive or blocked products are left out; if that leaves no row, false is returned.
        if (CampoProdutoItem(p, "ATIVO") == QLatin1String("N") || CampoProdutoItem(p, "PRODBLOQUEADO") == QLatin1String("S"))
            continue;
        const QString codProd = CampoProdutoItem(p, "CODPROD");
        bool existeFabricante = false;
        const QVariant estoque = consultas.EstoqueGradePadrao(codEmpresa, codProd);
        // Cells follow the order of Titulos. The price has 2 decimals, and the stock has up to 12
        // significant digits, or 0 when null. The supplier free field and the manufacturer are
        // looked up only when their codes are present.
        referencias.Linhas << QStringList{
            CampoProdutoItem(p, "REFERENCIA"),
            CampoProdutoItem(p, "PRINCIPALFORNEC").isEmpty() ? QString()
                                                  : consultas.CampoLivreFornecedor(CampoProdutoItem(p, "PRINCIPALFORNEC")),
            CampoProdutoItem(p, "DESCRICAO"),
            CampoProdutoItem(p, "UNIDADESAIDA"),
            kBrProduto.toString(p.FieldByName(QStringLiteral("PRECO")).AsFloat(), 'f', 2),
            CampoProdutoItem(p, "CAMPOLIVRE1"),
            CampoProdutoItem(p, "CODFABRIC").isEmpty() ? QString()
                                            : consultas.DescricaoFabricante(CampoProdutoItem(p, "CODFABRIC"), existeFabricante),
            CampoProdutoItem(p, "REFFABRICANTE"),
            codProd,
            estoque.isNull() ? QStringLiteral("0") : kBrProduto.toString(estoque.toDouble(), 'g', 12),
            CampoProdutoItem(p, "CODLOCAL")};
    }
    produto.First();
    if (referencias.Linhas.isEmpty())
        return false;
    // The second and sixth titles are the free-field labels from ParaCad, matching the cells built
    // above.
    referencias.Titulos = QStringList{QStringLiteral("Referência"),     consultas.ParaCad("CAMPOLIVREFORN1"),
                                      QStringLiteral("Descrição"),      QStringLiteral("Unid. Saída"),
                                      QStringLiteral("Preço"),          consultas.ParaCad("CAMPOLIVREPROD1"),
                                      QStringLiteral("Fabricante"),     QStringLiteral("Ref. Fabric."),
                                      QStringLiteral("Cód. Prod."),     QStringLiteral("Estoque"),
                                      QStringLiteral("Cód. Local")};
    return true;
}

// Empty when CODPRODBAIXA is blank; otherwise the warning names that product, its conversion
// factor and MULTDIVBAIXA, with \r breaking the message line.
QString FAvisoBaixaEntProd(TDataSet& produto)
{
    const QString baixa = CampoProdutoItem(produto, "CODPRODBAIXA");
    if (baixa.isEmpty())
        return QString();
    return QStringLiteral("O produto informado baixa estoque no produto ") + baixa +
           QStringLiteral(" com fator de conversão ") +
           kBrProduto.toString(produto.FieldByName(QStringLiteral("FATORCONVBAIXA")).AsFloat(), 'g', 12) +
           QLatin1Char(' ') + CampoProdutoItem(produto, "MULTDIVBAIXA") +
           QStringLiteral(".\rEsta movimentação não será feita para o produto a baixar e sim para o produto "
                          "informado.");
}
