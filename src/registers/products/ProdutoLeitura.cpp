// Product register: a stored product read whole.
#include "registers/products/ProdutoLeitura.h"

#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Valores.h"

namespace {

// Copies the current row into a map keyed by upper-cased field names, so lookups such as "CODPROD"
// work whatever case the driver reports. An empty result gives an empty map, which is how
// TProdutoLido.Detalhe ends up empty when there is no detail row.
QVariantMap LinhaLeituraProduto(TQueryBdeDbExpress& q)
{
    QVariantMap linha;
    if (q.IsEmpty())
        return linha;
    TQuery* ds = q.DataSet();
    for (int i = 0; i < ds->FieldCount(); ++i)
        linha.insert(ds->Fields(i).FieldName().toUpper(), ds->Fields(i).Value());
    return linha;
}

} // namespace

// Lookups go through Produto.value, so a column absent from the row reaches the converter as an
// invalid QVariant.
QString TProdutoLido::TextoBruto(const QString& coluna) const { return FValorParaTexto(Produto.value(coluna)); }
QString TProdutoLido::Texto(const QString& coluna) const { return TextoBruto(coluna).trimmed(); }
double TProdutoLido::Numero(const QString& coluna) const { return ValoresDb::VariantParaFloat(Produto.value(coluna)); }
// True only for the trimmed text "S"; "s" or "N" give false.
bool TProdutoLido::Sim(const QString& coluna) const { return Texto(coluna) == QLatin1String("S"); }
bool TProdutoLido::Nulo(const QString& coluna) const
{
    // The invalid test covers a column missing from the map, and isNull covers a stored SQL null.
    const QVariant v = Produto.value(coluna);
    return !v.isValid() || v.isNull();
}
QString TProdutoLido::TextoDetalhe(const QString& coluna) const
{
    return Detalhe.isEmpty() ? QString() : FValorParaTexto(Detalhe.value(coluna)).trimmed();
}
double TProdutoLido::NumeroDetalhe(const QString& coluna) const
{
    return Detalhe.isEmpty() ? 0.0 : ValoresDb::VariantParaFloat(Detalhe.value(coluna));
}

// Every later query uses the trimmed CODPROD of the row found, not the argument as typed. Grade is
// taken from the row before grades are read, and the row's IPI rate and value feed the
// last-entries query.
std::optional<TProdutoLido> TLeituraProduto::Le(const QString& codProd, const TOpcoes& opcoes) const
{
    TQueryBdeDbExpress q(m_conexao);
    m_consultas.AbreProduto(q, codProd);
    if (q.IsEmpty())
        return std::nullopt;
    TProdutoLido p;
    p.Produto = LinhaLeituraProduto(q);
    const QString codigo = p.Texto(QStringLiteral("CODPROD"));
    LeEstoque(codigo, p);
    {
        TQueryBdeDbExpress d(m_conexao);
        m_consultas.AbreDetalhe(d, codigo);
        p.Detalhe = LinhaLeituraProduto(d);
    }
    p.Grade = int(ValoresDb::VariantParaInteiro(p.Produto.value(QStringLiteral("GRADE"))));
    if (p.Grade > 0)
        LeGrades(codigo, p);
    LePrecos(codigo, opcoes.PrecoPorFilial, p);
    p.UltimasEntradas = m_consultas.UltimasEntradas(codigo, opcoes.IpiNasEntradas, p.Numero(QStringLiteral("ALIQIPI")),
                                                    p.Numero(QStringLiteral("VALORIPI")));
    LeDescricoes(p);
    p.CodTipoServico = m_consultas.CodTipoServico(codigo);
    return p;
}

// With no stock rows every field stays 0. With several rows, ESTOQUE and QUANTBLOQUEADA
// accumulate, while the costs and limits are overwritten and end as those of the last row.
void TLeituraProduto::LeEstoque(const QString& codProd, TProdutoLido& p) const
{
    TQueryBdeDbExpress k(m_conexao);
    m_consultas.AbreEstoque(k, codProd);
    TEstoqueProduto& e = p.Estoque;
    for (k.First(); !k.Eof(); k.Next()) {
        e.Estoque += k.FieldByName(QStringLiteral("ESTOQUE")).AsFloat();
        e.Bloqueada += k.FieldByName(QStringLiteral("QUANTBLOQUEADA")).AsFloat();
        e.PrecoMedio = k.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat();
        e.PrecoCusto = k.FieldByName(QStringLiteral("PRECOCUSTO")).AsFloat();
        e.EstMaximo = k.FieldByName(QStringLiteral("ESTMAXIMO")).AsFloat();
        e.EstMinimo = k.FieldByName(QStringLiteral("ESTMINIMO")).AsFloat();
    }
}

// Each grade adds one entry to Grades and one "code=value" entry to each of the bar-code and price
// lists, in query order. The bar code is trimmed but the price text is kept as stored. A
// GradesBaixar pair is added only when CODGRADEBAIXAR is not blank.
void TLeituraProduto::LeGrades(const QString& codProd, TProdutoLido& p) const
{
    TQueryBdeDbExpress g(m_conexao);
    m_consultas.AbreGrades(g, codProd);
    for (g.First(); !g.Eof(); g.Next()) {
        const QString cod = g.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        p.Grades << cod;
        p.BarrasPorGrade << cod + QLatin1Char('=') + g.FieldByName(QStringLiteral("CODBARRA")).AsString().trimmed();
        p.PrecosPorGrade << cod + QLatin1Char('=') + g.FieldByName(QStringLiteral("PRECOGRADE")).AsString();
        const QString baixar = g.FieldByName(QStringLiteral("CODGRADEBAIXAR")).AsString().trimmed();
        if (!baixar.isEmpty())
            p.GradesBaixar << qMakePair(cod, baixar);
    }
}

// Prices per branch come from the branch's row (none: all empty).
void TLeituraProduto::LePrecos(const QString& codProd, bool porFilial, TProdutoLido& p) const
{
    // The shared reader asks for columns by name, and upper-casing them matches the keys stored by
    // LinhaLeituraProduto.
    if (!porFilial) {
        TRegrasValoresProduto::LePrecos([&p](const QString& coluna) { return p.Produto.value(coluna.toUpper()); },
                                        p.Precos);
        return;
    }
    TQueryBdeDbExpress pf(m_conexao);
    m_consultas.AbrePrecoFilial(pf, codProd);
    // With no branch row, p.Precos keeps its default values.
    if (!pf.IsEmpty())
        TRegrasValoresProduto::LePrecos([&pf](const QString& coluna) { return pf.FieldByName(coluna).Value(); },
                                        p.Precos);
}

void TLeituraProduto::LeDescricoes(TProdutoLido& p) const
{
    // Runs the lookup only for a non-blank code and otherwise gives a null string. Group,
    // write-off product, manufacturer and message are looked up even when their code is blank.
    const auto seHouver = [&p](const char* coluna, auto descricao) {
        const QString codigo = p.Texto(QString::fromLatin1(coluna));
        return codigo.isEmpty() ? QString() : descricao(codigo);
    };
    p.DescricaoGrupo = m_consultas.DescricaoGrupo(p.Texto(QStringLiteral("CODGRUPO")));
    p.DescricaoProdutoBaixa = m_consultas.DescricaoProduto(p.Texto(QStringLiteral("CODPRODBAIXA")));
    p.DescricaoLocal = seHouver("CODLOCAL", [this](const QString& c) { return m_consultas.DescricaoLocal(c); });
    p.DescricaoContaCxa = seHouver("CONTACXA", [this](const QString& c) { return m_consultas.DescricaoContaCaixa(c); });
    p.DescricaoVolume = seHouver("CODVOLUME", [this](const QString& c) { return m_consultas.DescricaoVolume(c); });
    p.DescricaoFabricante = m_consultas.DescricaoFabricante(p.Texto(QStringLiteral("CODFABRIC")));
    p.DescricaoMensagem = m_consultas.DescricaoMensagem(p.Texto(QStringLiteral("MENSAGEM00")));
}
