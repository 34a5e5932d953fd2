/*
 * Reads what the fuel sales charts plot and list from the station's database. FLeVendasGrafico
 * builds one SQL text with numbered :Pn markers and a matching value list, then turns each row
 * into a TVendaGrafico whose fields the slot cutting groups on. FLeFrentistasGrafico fills the
 * attendant list. FProdutoGrafico checks a typed product against the same group code the sales
 * query filters by.
 */
#include "reports/management/station/LeitorGraficoVendas.h"

#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Vendedor.h"
#include "core/pesquisa/LocalizaProduto.h"
#include "reports/management/station/ConsultaPosto.h"

namespace {
const QString kGrupoCombustivelLeitorGraficoVendas = QStringLiteral("001");

// Tries "hh:mm:ss" first and then "hh:mm" on the trimmed text; any other text gives an invalid
// QTime.
QTime LeHora(const QString& texto)
{
    const QString t = texto.trimmed();
    QTime h = QTime::fromString(t, QStringLiteral("hh:mm:ss"));
    if (!h.isValid())
        h = QTime::fromString(t, QStringLiteral("hh:mm"));
    return h;
}
} // namespace

QList<TVendaGrafico> FLeVendasGrafico(const QDate& inicio, const QDate& fim, const QString& empresa,
                                      const QStringList& frentistas, const QStringList& produtos, bool porFrentista)
{
    // Only what this branch really sold: cancelled coupons and items are out.
    QVariantList valores{FDataParam(inicio), FDataParam(fim), empresa};
    QString sql = QStringLiteral(
        "SELECT VENDPDV.*, PRODUTO.DESCRICAO, ENCERRA.CODVENDEDOR, ENCERRA.DT_MOVIMENTO, VENDEND.NOME AS NOMEVEND "
        "FROM VENDPDV LEFT JOIN PRODUTO ON PRODUTO.CODPROD = VENDPDV.CODPROD "
        "JOIN ENCERRA ON ENCERRA.CODEMPRESA = VENDPDV.CODEMPRESA AND ENCERRA.PDV = VENDPDV.PDV "
        "AND ENCERRA.CUPOM = VENDPDV.CUPOM "
        "LEFT JOIN VENDEND ON VENDEND.CODVENDEDOR = ENCERRA.CODVENDEDOR "
        "WHERE ENCERRA.DT_MOVIMENTO BETWEEN :P1 AND :P2 AND ENCERRA.CODEMPRESA = :P3 "
        "AND COALESCE(ENCERRA.CANCELADO, 'N') <> 'S' AND COALESCE(VENDPDV.CANCELADO, 'N') <> 'S' ");
    // Each chosen code is bound as a value of its own.
    auto lista = [&](const QStringList& codigos) {
        // Markers are numbered from the value list's size after each append, so they follow the
        // three fixed ones. For example, two attendants become :P4,:P5, and two products after
        // them become :P6,:P7.
        QStringList marcas;
        for (const QString& c : codigos) {
            valores << c;
            marcas << QStringLiteral(":P%1").arg(valores.size());
        }
        return marcas.join(QLatin1Char(','));
    };
    if (!frentistas.isEmpty())
        sql += QStringLiteral("AND ENCERRA.CODVENDEDOR IN (") + lista(frentistas) + QStringLiteral(") ");
    if (!produtos.isEmpty())
        sql += QStringLiteral("AND VENDPDV.CODPROD IN (") + lista(produtos) + QStringLiteral(") ");
    // The group value is appended last, so its marker number is the count of all values, :P6 with
    // only the two attendants above.
    valores << kGrupoCombustivelLeitorGraficoVendas;
    sql += QStringLiteral("AND PRODUTO.CODGRUPO = :P%1 ").arg(valores.size());
    // Rows come sorted by group key, product, day and time, which is the order FMontaFaixas needs
    // to cut slots in one pass. By attendant, the group key is the attendant code.
    sql += porFrentista ? QStringLiteral("ORDER BY ENCERRA.CODVENDEDOR, VENDPDV.CODPROD, ENCERRA.DT_MOVIMENTO, "
                                         "VENDPDV.HORAMOV")
                        : QStringLiteral("ORDER BY VENDPDV.CODPROD, ENCERRA.DT_MOVIMENTO, VENDPDV.HORAMOV");
    auto q = FAbreConsultaPosto(sql, valores);
    QList<TVendaGrafico> vendas;
    for (; !q->Eof(); q->Next()) {
        TVendaGrafico v;
        const QString codProd = q->FieldByName(QStringLiteral("CODPROD")).AsString();
        v.produto = codProd + QStringLiteral(" - ") + q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
        // By attendant, the group is the code padded to at least four characters, then " - " and
        // the name; FPontosGrafico takes the line name from the fifth character on. By product,
        // the group is the bare product code.
        const QString codVend = q->FieldByName(QStringLiteral("CODVENDEDOR")).AsString();
        // An attendant missing from VENDEND keeps its code with a blank name.
        v.grupo = porFrentista ? codVend.leftJustified(4) + QStringLiteral(" - ") +
                                     q->FieldByName(QStringLiteral("NOMEVEND")).AsString()
                               : codProd;
        v.data = q->FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime().date();
        v.hora = LeHora(q->FieldByName(QStringLiteral("HORAMOV")).AsString());
        v.quantidade = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        vendas << v;
    }
    return vendas;
}

QStringList FLeFrentistasGrafico()
{
    QStringList r;
    auto q = FAbreConsultaPosto(Entidades::Vendedor::SqlCodVendedorNome(), {});
    for (; !q->Eof(); q->Next())
        r << q->FieldByName(QStringLiteral("CODVENDEDOR")).AsString() + QStringLiteral(" - ")
                 + q->FieldByName(QStringLiteral("NOME")).AsString();
    return r;
}

QString FProdutoGrafico(const QString& texto, const QStringList& naLista, QString& codigo, QString& descricao)
{
    TConexao* conexao = FLocalizaConexao(QStringLiteral("RoDuduriv"));
    TTable paraPesq;
    paraPesq.SetConnection(conexao);
    paraPesq.TableName = QStringLiteral("PARAPESQ");
    paraPesq.Open();
    TQueryBdeDbExpress consulta(conexao);
    TQuery& produto = *consulta.DataSet();
    // The search gets its own copy of the key, so the caller's text stays as typed.
    QString chave = texto;
    if (!LocalizaProdutoPorChave(chave, produto, paraPesq))
        return QStringLiteral("Código não cadastrado !");
    // The checks run in order: not found, already listed, then wrong group. codigo is set before
    // the last two checks, so it holds the product even when refused; descricao is set only on
    // acceptance. A blank code is never a duplicate.
    codigo = produto.FieldByName(QStringLiteral("CODPROD")).AsString();
    if (!codigo.trimmed().isEmpty() && naLista.contains(codigo))
        return QStringLiteral("Produto já existe na lista !");
    if (produto.FieldByName(QStringLiteral("CODGRUPO")).AsString() != kGrupoCombustivelLeitorGraficoVendas)
        return QStringLiteral("Horário de pico é só para produtos do grupo de combustíveis !");
    descricao = produto.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    return QString();
}
