/*
 * Reads the sale's stock settings from PARAFAT and PARATLM, and computes stock figures from one
 * COMPPROD row. TValidarEstoquePdv keeps only the first letter of its setting, and each predicate
 * tests that letter for one routine's meaning. The figure functions choose between the row's own
 * available column and a computed one, depending on the in-transit setting.
 */
#include "core/RegrasEstoque.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"

namespace {
// A setting is on only when its text, trimmed, is exactly "S". Lowercase or any other value counts
// as off.
bool Sim(TConexao* c, const QString& sql) { return FPrimeiroTexto(c, sql).trimmed() == QLatin1String("S"); }
} // namespace

// The value is trimmed before the first character is taken. An empty setting leaves an empty
// letter, which turns every predicate off except ConfereEstoqueDoOrcamento.
TValidarEstoquePdv::TValidarEstoquePdv(const QString& valor) : m_letra(valor.trimmed().left(1)) {}

TValidarEstoquePdv TValidarEstoquePdv::Le(TConexao* conexao)
{
    return TValidarEstoquePdv(FPrimeiroTexto(conexao, QStringLiteral("select first 1 VALIDARESTOQUEPDV from PARAFAT")));
}

bool TValidarEstoquePdv::ChecaAoDigitar() const { return m_letra == QLatin1String("S") || SoAvisa(); }
bool TValidarEstoquePdv::SoAvisa() const { return m_letra == QLatin1String("A"); }
bool TValidarEstoquePdv::ChecaSoAoFaturar() const { return m_letra == QLatin1String("F"); }
bool TValidarEstoquePdv::ChecaAoRestaurarReserva() const { return m_letra == QLatin1String("S"); }
// Any letter other than "N", empty included, confers the quote's stock.
bool TValidarEstoquePdv::ConfereEstoqueDoOrcamento() const { return m_letra != QLatin1String("N"); }
bool TValidarEstoquePdv::RecusaNaConferenciaDoOrcamento() const { return m_letra == QLatin1String("S"); }

bool FChecaGravacaoEstoquePdv(TConexao* conexao)
{
    return Sim(conexao, QStringLiteral("select first 1 CHECAGRVESTPDV from PARAFAT"));
}

bool FEstoqueEmTransito(TConexao* conexao)
{
    return Sim(conexao, QStringLiteral("select first 1 ESTOQUEEMTRANSITO from PARATLM"));
}

TLinhaEstoque FLeLinhaEstoque(TConexao* conexao, const QString& empresa, const QString& produto, const QString& grade)
{
    TQueryBdeDbExpress q(conexao);
    // coalesce turns null columns into 0. A missing row returns the zeroed TLinhaEstoque.
    q.SQL().SetText(QStringLiteral("select coalesce(ESTOQUE, 0) as ESTOQUE, coalesce(QUANTBLOQUEADA, 0) as QUANTBLOQUEADA, "
                                   "coalesce(ESTOQUEDISPONIVEL, 0) as ESTOQUEDISPONIVEL from COMPPROD where CODEMPRESA = "
                                   ":E and CODPROD = :P and CODGRADE = :G"));
    q.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(produto);
    q.ParamByName(QStringLiteral("G")).SetAsString(grade);
    q.Open();
    TLinhaEstoque l;
    if (q.IsEmpty())
        return l;
    l.Estoque = q.FieldByName(QStringLiteral("ESTOQUE")).AsFloat();
    l.QuantBloqueada = q.FieldByName(QStringLiteral("QUANTBLOQUEADA")).AsFloat();
    l.EstoqueDisponivel = q.FieldByName(QStringLiteral("ESTOQUEDISPONIVEL")).AsFloat();
    return l;
}

double FEstoqueLivreDeReservas(const TLinhaEstoque& linha, bool emTransito)
{
    // For example, stock 10 with 3 reserved gives 7 when stock in transit is off.
    return emTransito ? linha.EstoqueDisponivel : linha.Estoque - linha.QuantBloqueada;
}

double FEstoqueLivreDeReservas(TConexao* conexao, const QString& empresa, const QString& produto, const QString& grade)
{
    // Each call reads the stock row and the in-transit setting again; nothing is cached.
    return FEstoqueLivreDeReservas(FLeLinhaEstoque(conexao, empresa, produto, grade), FEstoqueEmTransito(conexao));
}

double FEstoqueDisponivelParaVenda(const TLinhaEstoque& linha, bool emTransito, double jaBaixadaPelaVenda,
                                   double reservadaPorOutros)
{
    // For example, stock 5, with 2 lowered by this sale's earlier save and 1 held by others, gives
    // 6.
    return emTransito ? linha.EstoqueDisponivel : linha.Estoque + jaBaixadaPelaVenda - reservadaPorOutros;
}
