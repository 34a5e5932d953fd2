/*
 * Looks up the group, sub-group and maker data the e-commerce product screen shows, and builds and
 * fills the in-memory table of its product listing. The Abre methods only set and open a query
 * owned by the caller. The Descricao methods and SubGrupos open their own query through those
 * methods and read the result.
 */
#include "registers/products/ecommerce/ConsultasCadProdutoECom.h"

#include "core/db/MemTable.h"
#include "core/db/QueryBdeDbExpress.h"

void TConsultasCadProdutoECom::AbreSubGrupos(TQueryBdeDbExpress& q, const QString& codGrupo) const
{
    q.SQL().SetText(QStringLiteral(
        "select CodGrupo, CodSubGrupo, Descricao from SubGrup where CodGrupo = :PCodGrupo order by Descricao"));
    q.ParamByName(QStringLiteral("PCodGrupo")).SetAsString(codGrupo);
    q.Open();
}

void TConsultasCadProdutoECom::AbreGrupo(TQueryBdeDbExpress& q, const QString& codGrupo) const
{
    q.SQL().SetText(QStringLiteral("select CodGrupo, Descricao from GruProd where CodGrupo = :PCodGrupo"));
    q.ParamByName(QStringLiteral("PCodGrupo")).SetAsString(codGrupo);
    q.Open();
}

void TConsultasCadProdutoECom::AbreFabricante(TQueryBdeDbExpress& q, const QString& codFabric) const
{
    q.SQL().SetText(QStringLiteral("select CodFabric, Descricao from CadFabr where CodFabric = :PCodFabric"));
    q.ParamByName(QStringLiteral("PCodFabric")).SetAsString(codFabric);
    q.Open();
}

// A blank or all-space code returns nullopt without querying. A code with no row also returns
// nullopt, so an empty optional does not tell the two cases apart.
std::optional<QString> TConsultasCadProdutoECom::DescricaoGrupo(const QString& codGrupo) const
{
    if (codGrupo.trimmed().isEmpty())
        return std::nullopt;
    TQueryBdeDbExpress q(m_conexao);
    AbreGrupo(q, codGrupo);
    if (q.IsEmpty())
        return std::nullopt;
    return q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
}

std::optional<QString> TConsultasCadProdutoECom::DescricaoFabricante(const QString& codFabric) const
{
    if (codFabric.trimmed().isEmpty())
        return std::nullopt;
    TQueryBdeDbExpress q(m_conexao);
    AbreFabricante(q, codFabric);
    if (q.IsEmpty())
        return std::nullopt;
    return q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
}

// Codes are trimmed but descriptions are kept as read; rows follow the description order set in
// AbreSubGrupos.
QList<QPair<QString, QString>> TConsultasCadProdutoECom::SubGrupos(const QString& codGrupo) const
{
    QList<QPair<QString, QString>> lista;
    TQueryBdeDbExpress q(m_conexao);
    AbreSubGrupos(q, codGrupo);
    for (; !q.Eof(); q.Next())
        lista << qMakePair(q.FieldByName(QStringLiteral("CODSUBGRUPO")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    return lista;
}

namespace {
// The columns of the listing (a size of 0: a price).
const struct {
    const char* campo;
    // The text width of the column; 0 makes the column a Float, used for the price columns.
    int tamanho;
} kColunasListagemECom[] = {{"CODPROD", 6},  {"CODPRODPAI", 6}, {"REFFABRICANTE", 20}, {"DESCRICAO", 60},
                            {"PRECOPOR", 0}, {"PRECOCHEIO", 0}, {"TITULOPROD", 128},   {"MODELO", 50},
                            {"CODGRUPO", 3}, {"CODSUBGRUPO", 3}, {"CODFABRIC", 5}};
} // namespace

void FCriaTabelaListagemECom(TMemTable& tabela)
{
    // Fields are added in array order, and the table is opened only after all of them exist.
    for (const auto& c : kColunasListagemECom)
        tabela.AddField(QString::fromLatin1(c.campo), c.tamanho ? TFieldType::String : TFieldType::Float, c.tamanho);
    tabela.Open();
}

// Each map becomes one record, and its keys must name columns made by FCriaTabelaListagemECom.
// Values under keys starting with PRECO are converted to numbers before they are set.
void FPreencheListagemECom(TMemTable& tabela, const QList<QVariantMap>& linhas)
{
    for (const QVariantMap& linha : linhas) {
        tabela.Append();
        for (auto it = linha.begin(); it != linha.end(); ++it) {
            const bool preco = it.key().startsWith(QLatin1String("PRECO"));
            tabela.FieldByName(it.key()).SetValue(preco ? QVariant(FPrecoListagemECom(it.value())) : it.value());
        }
        tabela.Post();
    }
}

double FPrecoListagemECom(const QVariant& valor)
{
    QString t = valor.toString().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}
