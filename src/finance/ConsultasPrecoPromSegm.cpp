/*
 * Serves the promotional prices by segment: segment lookups, reading and replacing a segment's
 * SEGMPROM rows, checking a product typed onto the list, and writing the printed listing. Two
 * shared SQL prefixes feed the reads. One lists segments that appear in SEGMPROM; the other joins
 * each price row to its segment and product descriptions. AbrePrecos appends filter and ordering
 * to the second, LinhasDoSegmento reads the result, and EscreveListagem walks a query the caller
 * opened with it. GravaPrecos deletes and reinserts a segment's whole list and ExcluiPrecos only
 * deletes it, each inside its own transaction.
 */
#include "finance/ConsultasPrecoPromSegm.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/ParamEcf.h"
#include "core/db/Query.h"
#include "core/pesquisa/LocalizaProduto.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Segmento.h"

namespace {
// Ends in a space so a GROUP BY can be appended directly.
const char* const kSqlSegmentosPromocao = "SELECT SEGMPROM.CODSEGMENTO, CADSEGM.DESCRICAO FROM SEGMPROM "
                                          "LEFT JOIN CADSEGM ON (SEGMPROM.CODSEGMENTO = CADSEGM.CODSEGMENTO) ";
// Aliases the two descriptions as SEGMENTO and PRODUTO, the names the readers below fetch; the
// left joins keep price rows whose segment or product has no match, with null descriptions.
const char* const kSqlPrecosPromocao = "SELECT SEGMPROM.*, CADSEGM.DESCRICAO SEGMENTO, PRODUTO.DESCRICAO PRODUTO "
                                       "FROM SEGMPROM LEFT JOIN CADSEGM ON (SEGMPROM.CODSEGMENTO = CADSEGM.CODSEGMENTO) "
                                       "LEFT JOIN PRODUTO ON (SEGMPROM.CODPROD = PRODUTO.CODPROD) ";
}

QList<QPair<QString, QString>> TConsultasPrecoPromSegm::Segmentos() const
{
    TQueryBdeDbExpress q(m_conexao);
    // Pairs come as (description, code), the reverse of SegmentosComPrecos, and only the code is
    // trimmed.
    q.SQL().SetText(QStringLiteral("SELECT DESCRICAO, CODSEGMENTO FROM CADSEGM ORDER BY DESCRICAO"));
    q.Open();
    QList<QPair<QString, QString>> lista;
    for (; !q.Eof(); q.Next())
        lista.append({q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                      q.FieldByName(QStringLiteral("CODSEGMENTO")).AsString().trimmed()});
    return lista;
}

bool TConsultasPrecoPromSegm::SegmentoExiste(const QString& codigo) const
{
    return Entidades::Segmento::Existe(m_conexao, codigo);
}

bool TConsultasPrecoPromSegm::SegmentoTemPrecos(const QString& codigo) const
{
    // "first 1" stops at one row, so the answer only says whether any price exists for the code.
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from SEGMPROM where CODSEGMENTO = :P1"), {codigo});
}

QList<QPair<QString, QString>> TConsultasPrecoPromSegm::SegmentosComPrecos() const
{
    TQueryBdeDbExpress q(m_conexao);
    // Grouping collapses the price rows to one per segment present in SEGMPROM.
    q.SQL().SetText(QString::fromLatin1(kSqlSegmentosPromocao)
                    + QStringLiteral("GROUP BY SEGMPROM.CODSEGMENTO, CADSEGM.DESCRICAO"));
    q.Open();
    QList<QPair<QString, QString>> lista;
    for (; !q.Eof(); q.Next())
        lista.append({q.FieldByName(QStringLiteral("CODSEGMENTO")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return lista;
}

void TConsultasPrecoPromSegm::AbrePrecos(TQueryBdeDbExpress& q, const QString& codigo) const
{
    // An empty code opens the prices of every segment, the shape EscreveListagem splits into
    // blocks; otherwise only the segment bound to :PCODSEGMENTO.
    if (codigo.isEmpty()) {
        q.SQL().SetText(QString::fromLatin1(kSqlPrecosPromocao)
                        + QStringLiteral("ORDER BY SEGMPROM.CODSEGMENTO, SEGMPROM.CODPROD, SEGMPROM.CODGRADE"));
    } else {
        q.SQL().SetText(QString::fromLatin1(kSqlPrecosPromocao)
                        + QStringLiteral("WHERE (SEGMPROM.CODSEGMENTO = :PCODSEGMENTO) ORDER BY SEGMPROM.CODSEGMENTO, "
                                         "SEGMPROM.CODPROD, SEGMPROM.CODGRADE"));
        q.ParamByName(QStringLiteral("PCODSEGMENTO")).SetAsString(codigo);
    }
    // q is left open on its first row; the caller iterates it and owns it.
    q.Open();
}

QList<QStringList> TConsultasPrecoPromSegm::LinhasDoSegmento(const QString& codigo) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbrePrecos(q, codigo);
    QList<QStringList> linhas;
    // The price goes through the ###,##0.000 mask and is trimmed of any padding the mask leaves.
    for (; !q.Eof(); q.Next())
        linhas.append({q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("PRODUTO")).AsString(),
                       FFormataValorMascara(QStringLiteral("###,##0.000"), q.FieldByName(QStringLiteral("PRECOPROM")).AsFloat())
                           .trimmed()});
    return linhas;
}

void TConsultasPrecoPromSegm::GravaPrecos(const QString& codigo, const QList<TPreco>& precos) const
{
    TTransacao transacao(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    // The list is replaced as a whole: deleting first makes products dropped from precos disappear
    // and keeps the inserts clear of the segment's old rows.
    q.SQL().SetText(QStringLiteral("delete from SEGMPROM where CODSEGMENTO = :PCODSEGMENTO"));
    q.ParamByName(QStringLiteral("PCODSEGMENTO")).SetAsString(codigo);
    q.ExecSQL();
    // CODGRADE is always '0000', so each product gets its price at that one grade.
    q.SQL().SetText(QStringLiteral("insert into SEGMPROM (CODSEGMENTO, CODPROD, CODGRADE, PRECOPROM) values "
                                   "(:CODSEGMENTO, :CODPROD, '0000', :PRECOPROM)"));
    for (const TPreco& p : precos) {
        q.ParamByName(QStringLiteral("CODSEGMENTO")).SetAsString(codigo);
        q.ParamByName(QStringLiteral("CODPROD")).SetAsString(p.CodProd);
        q.ParamByName(QStringLiteral("PRECOPROM")).SetAsFloat(p.Preco);
        q.ExecSQL();
    }
    // Reached only after the delete and every insert succeed; an exception before here skips
    // Confirma.
    transacao.Confirma();
}

void TConsultasPrecoPromSegm::ExcluiPrecos(const QString& codigo) const
{
    TTransacao transacao(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("delete from SEGMPROM where CODSEGMENTO = :PCODSEGMENTO"));
    q.ParamByName(QStringLiteral("PCODSEGMENTO")).SetAsString(codigo);
    q.ExecSQL();
    transacao.Confirma();
}

QString TConsultasPrecoPromSegm::FProdutoDaLista(const QString& texto, const QString& grupoCombustivel,
                                                 const QStringList& naLista, TProdutoLista& p) const
{
    // PARAPESQ is opened as a table and handed to the product lookup along with the product
    // query's dataset.
    TTable paraPesq;
    paraPesq.SetConnection(m_conexao);
    paraPesq.TableName = QStringLiteral("PARAPESQ");
    paraPesq.Open();
    TQueryBdeDbExpress produto(m_conexao);
    // The lookup takes a modifiable copy of the key, leaving texto untouched.
    QString chave = texto;
    // On a match the product's row is left on produto's dataset, which the field reads below rely
    // on.
    if (!LocalizaProdutoPorChave(chave, *produto.DataSet(), paraPesq, true))
        return QStringLiteral("Produto não cadastrado!");
    const QString grupo = grupoCombustivel.trimmed();
    // An empty fuel group refuses every product, even one whose CODGRUPO is also empty.
    if (produto.FieldByName(QStringLiteral("CODGRUPO")).AsString().trimmed() != grupo || grupo.isEmpty())
        return MsgSoGrupoCombustivel(grupo);
    p.CodProd = produto.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
    // Tested after the group, so a repeat from another group gets the group message; on this
    // refusal p.CodProd is already set but Descricao and Preco are not.
    if (naLista.contains(p.CodProd))
        return QStringLiteral("O código ") + p.CodProd + QStringLiteral(" já exite na lista!");
    p.Descricao = produto.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    p.Preco = produto.FieldByName(QStringLiteral("PRECO")).AsFloat();
    return QString();
}

void TConsultasPrecoPromSegm::EscreveListagem(TQueryBdeDbExpress& q, const TColunaListagem& coluna) const
{
    QString segmento;
    bool primeiro = true;
    // The rows must arrive ordered by segment, as AbrePrecos orders them, so each segment's rows
    // form one block; a change of code starts the next block.
    for (; !q.Eof(); q.Next()) {
        const QString cod = q.FieldByName(QStringLiteral("CODSEGMENTO")).AsString().trimmed();
        if (primeiro || cod != segmento) {
            // Two empty lines separate blocks, and none come before the first.
            if (!primeiro) {
                coluna(QString(), 0, true);
                coluna(QString(), 0, true);
            }
            primeiro = false;
            segmento = cod;
            coluna(QStringLiteral("SEGMENTO: ") + cod + QStringLiteral(" - ")
                                + q.FieldByName(QStringLiteral("SEGMENTO")).AsString(),
                            0, true);
            // The heading is the segment line, a rule of 101 '=', the column titles at positions
            // 0, 10 and 90, and a closing rule.
            coluna(QString(101, QLatin1Char('=')), 0, true);
            coluna(QStringLiteral("CODIGO"), 0, false);
            coluna(QStringLiteral("PRODUTO"), 10, false);
            coluna(QStringLiteral("PRECO PROM."), 90, true);
            coluna(QString(101, QLatin1Char('=')), 0, true);
        }
        // Each price row fills the same three positions; the price is right-justified to 11
        // characters so values line up under the last title.
        coluna(q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(), 0, false);
        coluna(q.FieldByName(QStringLiteral("PRODUTO")).AsString(), 10, false);
        coluna(FFormataValorMascara(QStringLiteral("#######0.00"),
                                             q.FieldByName(QStringLiteral("PRECOPROM")).AsFloat())
                            .rightJustified(11),
                        90, true);
    }
}
