/*
 * Runs the stock ledger consultation's queries and its settings on one connection. Single values
 * go through Valor, which returns the first column of the first row, or through ValorOuNulo, which
 * also turns an Exception into null. Product look-ups fill a TProdutoCoKardex and answer false
 * when no row is found. TextosGrades combines Grades and DescricaoGrade for the grade list.
 */
#include "stock/ConsultasCoKardex.h"

#include "core/Excecoes.h"
#include "core/db/Campo.h"
#include "core/db/DataSet.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Grade.h"
#include "core/entidades/ProdutoGrade.h"
#include "core/pesquisa/LocalizaProduto.h"

// Parameters are bound by position in p's order; with no row the result is null.
QVariant TConsultasCoKardex::Valor(const QString& sql, const QVariantList& p) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.DataSet()->Fields(0).Value();
}

QString TConsultasCoKardex::ControleReceituario() const
{
    // A null result becomes empty text.
    return ValorOuNulo(QStringLiteral("select first 1 CONTROLERECEITUARIO from PARAFAT")).toString().trimmed();
}

QString TConsultasCoKardex::OrdemAlfabetica() const
{
    return ValorOuNulo(QStringLiteral("select first 1 ORDEMKARDEXALFABETICA from PARAPDV")).toString();
}

int TConsultasCoKardex::DiasExibicao() const
{
    // A null result becomes 0.
    return ValorOuNulo(QStringLiteral("select first 1 NUMERODIASEXIBICAOKARDEX from PARAPDV")).toInt();
}

QList<QPair<QString, QString>> TConsultasCoKardex::Filiais() const
{
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(
        "select CODEMPRESA, NOMEEMPRESA from FILIAIS where FILIALATIVA = 'S' order by CODEMPRESA"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                  q.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString()});
    return r;
}

QStringList TConsultasCoKardex::Grades(const QString& codProd) const
{
    QStringList r;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::ProdutoGrade::SqlCodGradePorCodProdOrdemCodGradeCurto());
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("CODGRADE")).AsString();
    return r;
}

QVariant TConsultasCoKardex::DescricaoGrade(const QString& codGrade) const
{
    // Uses Valor, so failures reach the caller; TextosGrades is what catches them.
    return Valor(Entidades::Grade::SqlDescricaoPorCodGradeCurto(), {codGrade});
}

// When several rows share the bar code, only the first one read fills the product. This is the
// only look-up that sets CodGrade.
bool TConsultasCoKardex::ProdutoPorCodBarraGrade(const QString& codBarra, TProdutoCoKardex& produto) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(
        "select PRODGRADE.CODPROD, PRODGRADE.CODGRADE, PRODUTO.DESCRICAO, PRODUTO.GRADE from PRODGRADE "
        "inner join PRODUTO on PRODUTO.CODPROD = PRODGRADE.CODPROD "
        "where PRODGRADE.CODBARRA = :B and PRODUTO.GRADE in (1, 3)"));
    q.ParamByName(QStringLiteral("B")).SetAsString(codBarra);
    q.Open();
    if (q.IsEmpty())
        return false;
    produto.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString();
    produto.CodGrade = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
    produto.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    produto.Grade = q.FieldByName(QStringLiteral("GRADE")).AsInteger();
    return true;
}

// Alphabetical mode jumps to the nearest description above or below the key. When several products
// share that description, "first 1" returns just one of them. By code: with codes 10, 20 and 30
// and key 20, next gives 30 and previous gives 10.
bool TConsultasCoKardex::ProdutoVizinho(bool alfabetica, bool proximo, const QVariant& chave,
                                        TProdutoCoKardex& produto) const
{
    QString sql;
    if (alfabetica)
        sql = proximo ? QStringLiteral("select first 1 CODPROD, DESCRICAO, GRADE from PRODUTO where DESCRICAO = "
                                       "(select min(DESCRICAO) from PRODUTO where DESCRICAO > :D)")
                      : QStringLiteral("select first 1 CODPROD, DESCRICAO, GRADE from PRODUTO where DESCRICAO = "
                                       "(select max(DESCRICAO) from PRODUTO where DESCRICAO < :D)");
    else
        sql = proximo ? QStringLiteral("select first 1 CODPROD, DESCRICAO, GRADE from PRODUTO where CODPROD > :D "
                                       "order by CODPROD")
                      : QStringLiteral("select first 1 CODPROD, DESCRICAO, GRADE from PRODUTO where CODPROD < :D "
                                       "order by CODPROD desc");
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    // Bound as a QVariant so the key can be either a description or a code.
    q.ParamByName(QStringLiteral("D")).SetValue(chave);
    q.Open();
    if (q.IsEmpty())
        return false;
    produto.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString();
    produto.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    produto.Grade = q.FieldByName(QStringLiteral("GRADE")).AsInteger();
    return true;
}

// Reads the first row without catching errors, unlike DiasExibicao; an empty table gives 0 days
// and off. Only an exact "S" counts as alphabetical.
void TConsultasCoKardex::LeConfiguracao(int& dias, bool& alfabetica) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select NumeroDiasExibicaoKardex, OrdemKardexAlfabetica From ParaPdv"));
    q.Open();
    dias = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("NUMERODIASEXIBICAOKARDEX")).AsInteger();
    alfabetica = !q.IsEmpty() && q.FieldByName(QStringLiteral("ORDEMKARDEXALFABETICA")).AsString() == QLatin1String("S");
}

void TConsultasCoKardex::GravaConfiguracao(int dias, bool alfabetica) const
{
    TQueryBdeDbExpress q(m_conexao);
    // Without a where clause this sets every PARAPDV row and inserts none.
    q.SQL().SetText(QStringLiteral("update PARAPDV set NUMERODIASEXIBICAOKARDEX = :N, ORDEMKARDEXALFABETICA = :O"));
    q.ParamByName(QStringLiteral("N")).SetAsInteger(dias);
    q.ParamByName(QStringLiteral("O")).SetAsString(alfabetica ? QStringLiteral("S") : QStringLiteral("N"));
    q.ExecSQL();
}

bool TConsultasCoKardex::ProdutoPorChave(QString texto, TProdutoCoKardex& produto) const
{
    // PARAPESQ is opened so that LocalizaProdutoPorChave can see the search keys.
    TTable paraPesq;
    paraPesq.SetConnection(m_conexao);
    paraPesq.TableName = QStringLiteral("PARAPESQ");
    paraPesq.Open();
    TQueryBdeDbExpress q(m_conexao);
    // After a true answer the product's fields are read from q's dataset. CodGrade is left
    // untouched.
    if (!LocalizaProdutoPorChave(texto, *q.DataSet(), paraPesq))
        return false;
    produto.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString();
    produto.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    produto.Grade = q.FieldByName(QStringLiteral("GRADE")).AsInteger();
    return true;
}

QVariant TConsultasCoKardex::ValorOuNulo(const QString& sql) const
{
    try {
        return Valor(sql);
    } catch (const Exception&) {
        return QVariant();
    }
}

// Example: grade "01" with description "Azul" shows as "01 - Azul"; with no description, or when
// the read fails, it shows as "01". A failure inside Grades itself is not caught.
QStringList TConsultasCoKardex::TextosGrades(const QString& codProd, bool comDescricao) const
{
    QStringList textos;
    for (const QString& cod : Grades(codProd)) {
        QString texto = cod;
        if (comDescricao) {
            try {
                const QVariant d = DescricaoGrade(cod);
                if (!d.isNull())
                    texto += QStringLiteral(" - ") + d.toString();
            } catch (const Exception&) {
                // Without the grade register the code alone is shown.
            }
        }
        textos << texto;
    }
    return textos;
}
