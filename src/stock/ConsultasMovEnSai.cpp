/*
 * Answers the database reads of the stock entry/exit screen for one branch, each method running
 * its own query through the connection and branch code fixed at construction. Most methods fetch
 * one value through FPrimeiroValor, FPrimeiroTexto or the product and movement entity helpers,
 * while ItensDocumento walks a result set into item structs. The F-prefixed methods build on those
 * reads: FRecusaProduto and FAvisoProdutoBaixa turn them into the messages the screen shows,
 * FRepeticao compares a typed code with the codes of the other rows, and FLocalizaProduto searches
 * by the keys that PARAPESQ configures. Nothing here changes after construction, so calls may come
 * in any order.
 */
#include "stock/ConsultasMovEnSai.h"

#include "core/FormataNumero.h"
#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/pesquisa/LocalizaProduto.h"
#include "core/entidades/MovEntSai.h"
#include "core/entidades/Produto.h"

#include <QDateTime>

TConsultasMovEnSai::TConsultasMovEnSai(TConexao* conexao, QString codEmpresa)
    : m_conexao(conexao), m_codEmpresa(std::move(codEmpresa))
{
}

// Counts only the rows of the branch given to the constructor, whatever their type or document.
int TConsultasMovEnSai::QuantosMovimentos() const
{
    return FPrimeiroValor(m_conexao, QStringLiteral("select count(*) from MVENTSAI where CODEMPRESA = :P1"), {m_codEmpresa})
        .toInt();
}

QVariant TConsultasMovEnSai::DataDocumento(const QString& tipoMov, const QString& documento, bool qualquerData,
                                           const QDate& data) const
{
    QString sql = QStringLiteral("select first 1 DT_MOVIMENTO from MVENTSAI where CODEMPRESA = :P1 and TIPOMOV = :P2 "
                                 "and DOCUMENTO = :P3");
    QVariantList p{m_codEmpresa, tipoMov, documento};
    // With qualquerData true no date parameter is added, so data is ignored and the first matching
    // row of any date is returned.
    if (!qualquerData) {
        sql += QStringLiteral(" and DT_MOVIMENTO = :P4");
        // The date is bound as midnight of that day, so the equality only matches rows stored at
        // 00:00 of that date.
        p << QDateTime(data, QTime(0, 0));
    }
    return FPrimeiroValor(m_conexao, sql, p);
}

QList<TItemGuardadoMovEnSai> TConsultasMovEnSai::ItensDocumento(const QDate& data, const QString& tipoMov,
                                                                const QString& documento) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(
        "select M.CODPROD, M.CODGRADE, M.QUANTIDADE, M.VALORUNIT, P.DESCRICAO, P.UNIDADESAIDA, P.REFERENCIA "
        "from MVENTSAI M left join PRODUTO P on P.CODPROD = M.CODPROD where M.CODEMPRESA = :E "
        "and M.DT_MOVIMENTO = :D and M.TIPOMOV = :T and M.DOCUMENTO = :O order by M.CODPROD, M.CODGRADE"));
    // Bound by position, so this order (branch, date, type, document) must follow the order of :E,
    // :D, :T and :O in the SQL text; reordering either one binds values to the wrong placeholders.
    const QVariantList p{m_codEmpresa, QDateTime(data, QTime(0, 0)), tipoMov, documento};
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    QList<TItemGuardadoMovEnSai> r;
    // The join to PRODUTO is a left join, so a movement whose product row is missing still yields
    // an item, its description, unit and reference read from null columns.
    for (q.First(); !q.Eof(); q.Next()) {
        TItemGuardadoMovEnSai i;
        i.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString();
        i.CodGrade = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
        i.Quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        i.ValorUnit = q.FieldByName(QStringLiteral("VALORUNIT")).AsFloat();
        i.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        i.UnidadeSaida = q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString();
        i.Referencia = q.FieldByName(QStringLiteral("REFERENCIA")).AsString();
        r << i;
    }
    return r;
}

QVariant TConsultasMovEnSai::QuantidadeGuardada(const QDate& data, const QString& tipoMov, const QString& documento,
                                                const QString& codProd, const QString& codGrade) const
{
    // Same midnight binding of the date as in DataDocumento and ItensDocumento, so the three find
    // the same stored rows.
    return Entidades::MovEntSai::Quantidade(m_conexao, m_codEmpresa, QDateTime(data, QTime(0, 0)), tipoMov, documento, codProd, codGrade);
}

QString TConsultasMovEnSai::GridReferenciaRepetida() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 GRIDREFREP from PARAPESQ")).trimmed();
}

bool TConsultasMovEnSai::EhKit(const QString& codProd) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from KITPADRAO where CODKIT = :P1"), {codProd});
}

QString TConsultasMovEnSai::ProdutoBaixa(const QString& codProd) const
{
    return Entidades::Produto::CodProdBaixa(m_conexao, codProd)
        .trimmed();
}

double TConsultasMovEnSai::FatorConvBaixa(const QString& codProd) const
{
    return FPrimeiroValor(m_conexao, QStringLiteral("select FATORCONVBAIXA from PRODUTO where CODPROD = :P1"), {codProd})
        .toDouble();
}

QString TConsultasMovEnSai::MultDivBaixa(const QString& codProd) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select MULTDIVBAIXA from PRODUTO where CODPROD = :P1"), {codProd})
        .trimmed();
}

int TConsultasMovEnSai::TipoGrade(const QString& codProd) const
{
    return Entidades::Produto::Grade(m_conexao, codProd).toInt();
}

QString TConsultasMovEnSai::ControleSerie(const QString& codProd) const
{
    return Entidades::Produto::ControleSerie(m_conexao, codProd)
        .trimmed();
}

QString TConsultasMovEnSai::FRecusaProduto(TQueryBdeDbExpress& produto, bool revalidando) const
{
    const QString descricao = produto.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    // The checks run in this order and the first one that applies is the only message: a kit is
    // refused before its ATIVO or PRODBLOQUEADO is looked at. The kit test runs its own KITPADRAO
    // query on the row's CODPROD.
    if (EhKit(produto.FieldByName(QStringLiteral("CODPROD")).AsString()))
        return QStringLiteral("O produto ") + descricao.trimmed() +
               (revalidando ? QStringLiteral(" é um kit") : QStringLiteral(" é um Kit")) +
               QStringLiteral(" e não pode haver movimentação do estoque!\rA movimentação deve ser feita "
                              "apenas para seu(s) componente(s).");
    // Only the exact texts "N" and "S" refuse; any other stored value, including lower case, lets
    // the product through.
    if (produto.FieldByName(QStringLiteral("ATIVO")).AsString() == QLatin1String("N"))
        return QStringLiteral("Produto desativado!");
    if (produto.FieldByName(QStringLiteral("PRODBLOQUEADO")).AsString() == QLatin1String("S"))
        return QStringLiteral("Produto bloqueado para movimentação!");
    return QString();
}

QString TConsultasMovEnSai::FAvisoProdutoBaixa(const QString& codProd) const
{
    const QString baixa = ProdutoBaixa(codProd);
    if (baixa.isEmpty())
        return QString();
    // ProdutoBaixa, FatorConvBaixa and MultDivBaixa each run their own query, so a notice costs
    // three reads of the same product row; "\r" is the line break inside the message.
    return QStringLiteral("O produto informado baixa estoque no produto ") + baixa +
           QStringLiteral(" com fator de conversão ") + FFormataNumero(FatorConvBaixa(codProd), 2) + QStringLiteral(" ") +
           MultDivBaixa(codProd) +
           QStringLiteral(".\rEsta movimentação não será feita para o produto a baixar e sim para o produto "
                          "informado!");
}

TConsultasMovEnSai::TRepeticao TConsultasMovEnSai::FRepeticao(const QStringList& codigos, int linha, const QString& codProd,
                                                             bool baixa) const
{
    // The typed code is left-padded with zeros to six characters, e.g. "45" becomes "000045", and
    // compared exactly with the row codes, so those must already be stored in that padded form; a
    // code longer than six is kept whole.
    const QString cod = codProd.rightJustified(6, QLatin1Char('0'));
    for (int i = 0; i < codigos.size(); ++i) {
        // The row being edited is skipped so a product does not count as repeating itself, and
        // empty rows are skipped before any query.
        if (i == linha || codigos.at(i).isEmpty())
            continue;
        // A product with grades may sit on several rows, one per grade, so only a product whose
        // TipoGrade is 0 is reported as repeated. E.g. rows {"000045", "", "000045"}, linha 2,
        // codProd "45": row 0 matches and decides.
        if (codigos.at(i) == cod)
            return TipoGrade(cod) != 0 ? NaoRepete : Repetido;
        // With baixa set, each earlier non-matching row costs a ProdutoBaixa query; the first row
        // that matches either way returns, so its kind of repetition wins.
        if (baixa && ProdutoBaixa(codigos.at(i)) == cod)
            return BaixaRepetida;
    }
    return NaoRepete;
}

bool TConsultasMovEnSai::FLocalizaProduto(QString texto, TQueryBdeDbExpress& produto, QString& chave) const
{
    // A fresh PARAPESQ table is opened on each call and handed to LocalizaProdutoPorChave, which
    // decides by it which keys to try and reports the key used through chave.
    TTable paraPesq;
    paraPesq.SetConnection(m_conexao);
    paraPesq.TableName = QStringLiteral("PARAPESQ");
    paraPesq.Open();
    return LocalizaProdutoPorChave(texto, *produto.DataSet(), paraPesq, false, &chave);
}
