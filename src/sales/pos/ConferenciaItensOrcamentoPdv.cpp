/*
 * The constructor reads the conference's parameters once: stock validation mode, free conference
 * and the number of quantity decimals. Each query method then opens its own query on the shared
 * connection and returns plain values. FItens lists the quote's lines, optionally only those of
 * one reference, and FProdutoPorReferencia, FMultiplo and FReferencia resolve a product by
 * reference or by code. FChecaEstoque decides whether stock covers a quantity, through a kit's
 * components or through the product the stock is lowered from, and calls FEstoqueProduto for a
 * single product's free stock. Stock is read for LoginContext().CodEmpresa, while m_empresa only
 * selects the quote's lines.
 */
#include "sales/pos/ConferenciaItensOrcamentoPdv.h"

#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/RegrasEstoque.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"

namespace {

const QString S = QStringLiteral("S");

// Trims the first column of the first row of a query without parameters; a table with no row gives
// an empty string.
QString Param(TConexao* c, const QString& sql)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    q.Open();
    return q.IsEmpty() ? QString() : q.DataSet()->Fields(0).AsString().trimmed();
}

} // namespace

TConferenciaItensOrcamentoPdv::TConferenciaItensOrcamentoPdv(TConexao* conexao, const QString& empresa,
                                                             const QString& orcamento)
    : m_conexao(conexao), m_empresa(empresa), m_orcamento(orcamento)
{
    ValidarEstoque = TValidarEstoquePdv::Le(m_conexao);
    // Only the exact value "1" turns free conference on; an empty or missing parameter leaves it
    // off.
    Livre = Param(m_conexao, QStringLiteral("select FORMACONFERENCIA from PARAPDV")) == QLatin1String("1");
    const QString masc = Param(m_conexao, QStringLiteral("select MASCQUANT from PARAFAT"));
    // Decimais counts the characters after the first dot of the mask: for "0.000" the size is 5
    // and the dot sits at 1, so 5 - 1 - 1 = 3. A mask without a dot gives 0.
    Decimais = masc.contains(QLatin1Char('.')) ? int(masc.size() - masc.indexOf(QLatin1Char('.')) - 1) : 0;
}

QList<TItemConferenciaOrcamentoPdv> TConferenciaItensOrcamentoPdv::FItens(const QString& referencia) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select i.CODPROD, i.CODGRADE, i.QUANTIDADE, p.REFERENCIA, p.DESCRICAO from ORCITEM i "
                                   "join PRODUTO p on p.CODPROD = i.CODPROD where i.CODEMPRESA = :E and i.CODORC = :O") +
                    (referencia.isNull() ? QString() : QStringLiteral(" and p.REFERENCIA = :R")));
    q.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    q.ParamByName(QStringLiteral("O")).SetAsString(m_orcamento);
    // :R exists only when the condition was appended, so it is bound under the same test.
    if (!referencia.isNull())
        q.ParamByName(QStringLiteral("R")).SetAsString(referencia);
    q.Open();
    QList<TItemConferenciaOrcamentoPdv> r;
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("REFERENCIA")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()});
    return r;
}

bool TConferenciaItensOrcamentoPdv::FProdutoPorReferencia(const QString& referencia, QString& codProd,
                                                          QString& descricao) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODPROD, DESCRICAO from PRODUTO where REFERENCIA = :R"));
    q.ParamByName(QStringLiteral("R")).SetAsString(referencia);
    q.Open();
    if (q.IsEmpty())
        return false;
    codProd = q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
    descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    return true;
}

double TConferenciaItensOrcamentoPdv::FMultiplo(const QString& referencia) const
{
    TQueryBdeDbExpress m(m_conexao);
    m.SQL().SetText(QStringLiteral("select MULTIPLO from PRODUTO where REFERENCIA = :R"));
    m.ParamByName(QStringLiteral("R")).SetAsString(referencia);
    m.Open();
    return m.IsEmpty() ? 0 : m.FieldByName(QStringLiteral("MULTIPLO")).AsFloat();
}

QString TConferenciaItensOrcamentoPdv::FReferencia(const QString& codProd) const
{
    TQueryBdeDbExpress r(m_conexao);
    r.SQL().SetText(QStringLiteral("select REFERENCIA from PRODUTO where CODPROD = :P"));
    r.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    r.Open();
    return r.IsEmpty() ? QString() : r.FieldByName(QStringLiteral("REFERENCIA")).AsString().trimmed();
}

double TConferenciaItensOrcamentoPdv::FEstoqueProduto(const QString& prod, const QString& grade) const
{
    QString g = grade;
    TQueryBdeDbExpress p(m_conexao);
    p.SQL().SetText(QStringLiteral("select GRADE from PRODUTO where CODPROD = :P"));
    p.ParamByName(QStringLiteral("P")).SetAsString(prod);
    p.Open();
    // A product with GRADE 2 has its stock read under grade "0000" whatever grade was asked for.
    // An unknown product keeps the given grade.
    if (!p.IsEmpty() && int(p.FieldByName(QStringLiteral("GRADE")).AsFloat()) == 2)
        g = QStringLiteral("0000");
    return FEstoqueLivreDeReservas(m_conexao, LoginContext().CodEmpresa, prod, g);
}

TEstoqueConferenciaPdv TConferenciaItensOrcamentoPdv::FChecaEstoque(const QString& prod, const QString& grade,
                                                                    double quantidade) const
{
    TEstoqueConferenciaPdv r;
    double qt = quantidade;
    QString testado = prod;
    double disponivel = 0;
    TQueryBdeDbExpress k(m_conexao);
    // Every component of the kit is read with the kit's grade. The left join with coalesce turns a
    // component without a stock row for the company into stock 0.
    k.SQL().SetText(QStringLiteral("select k.QUANTIDADE, coalesce(c.ESTOQUE, 0) as ESTOQUE from KITPADRAO k left join "
                                   "COMPPROD c on c.CODEMPRESA = :E and c.CODPROD = k.CODPROD and c.CODGRADE = :G where "
                                   "k.CODKIT = :K"));
    k.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
    k.ParamByName(QStringLiteral("G")).SetAsString(grade);
    k.ParamByName(QStringLiteral("K")).SetAsString(prod);
    k.Open();
    // For a kit, the number of kits that can be built is the smallest stock / quantity over
    // components with a positive quantity. For example, components needing 2 and 1 with stock 5
    // and 4 give 2.5 and 4, so 2.5 kits. With no such component, minimo stays -1 and the result is
    // clamped to 0.
    if (!k.IsEmpty()) {
        double minimo = -1;
        for (; !k.Eof(); k.Next()) {
            const double q = k.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            if (q <= 0)
                continue;
            const double kits = k.FieldByName(QStringLiteral("ESTOQUE")).AsFloat() / q;
            minimo = minimo < 0 ? kits : std::min(minimo, kits);
        }
        disponivel = std::max(0.0, minimo);
    } else {
        TQueryBdeDbExpress p(m_conexao);
        p.SQL().SetText(QStringLiteral("select CODPRODBAIXA, FATORCONVBAIXA, MULTDIVBAIXA, TIPOPROD from PRODUTO where "
                                       "CODPROD = :P"));
        p.ParamByName(QStringLiteral("P")).SetAsString(prod);
        p.Open();
        const QString baixa = p.IsEmpty() ? QString() : p.FieldByName(QStringLiteral("CODPRODBAIXA")).AsString().trimmed();
        // With a lowering product and a nonzero factor, the check moves to that product with the
        // quantity converted: "M" multiplies, any other value divides. For example, 3 units with
        // factor 12 become 36, or 0.25.
        if (!baixa.isEmpty()) {
            const double fator = p.FieldByName(QStringLiteral("FATORCONVBAIXA")).AsFloat();
            if (fator != 0) {
                testado = baixa;
                qt = p.FieldByName(QStringLiteral("MULTDIVBAIXA")).AsString() == QLatin1String("M") ? qt * fator : qt / fator;
            } else {
                // A zero factor leaves the product and the quantity as they are and only sets
                // SemFator.
                r.SemFator = true;
            }
        }
        // A TIPOPROD "S" product returns before any stock read with Basta still true; SemFator may
        // already be set.
        if (!p.IsEmpty() && p.FieldByName(QStringLiteral("TIPOPROD")).AsString() == S)
            return r;
        disponivel = FEstoqueProduto(testado, grade);
    }
    // Both sides pass through ArredondaCasas with Decimais, so they are compared at the quantity
    // mask's precision.
    if (ArredondaCasas(Decimais, disponivel) >= ArredondaCasas(Decimais, qt))
        return r;
    // A tested code starting with 'P' or 'S' counts as covered even when stock is short. For a
    // lowered product, the code tested is that of the lowering product.
    if (testado.startsWith(QLatin1Char('P')) || testado.startsWith(QLatin1Char('S')))
        return r;
    // Basta becomes false only here, after both escapes failed.
    r.Basta = false;
    return r;
}
