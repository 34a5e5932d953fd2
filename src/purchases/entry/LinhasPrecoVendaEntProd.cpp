/*
 * Prepares and saves the sale-price review that follows a purchase entry. It decides whether the
 * review applies, builds one row per invoice product with cost, four prices, suggestions and
 * margins, and converts rows to and from grid cell texts. When a suggestion or margin is edited it
 * recomputes the other, and it checks suggestions against cost. Confirmed rows are written to
 * PRODUTO and, when prices are kept per branch, also to PRECOFILIAL.
 */
#include "purchases/entry/LinhasPrecoVendaEntProd.h"

#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/CustoFilial.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Produto.h"
#include "core/entidades/TipoOperacao.h"

#include <QLocale>

namespace {

// k = 0 gives "", and k = 1..3 give "2".."4", matching PRECO, PRECO2..PRECO4 and LUCRO,
// LUCRO2..LUCRO4.
QString SufixoLinhasPrecoVenda(int k) { return k == 0 ? QString() : QString::number(k + 1); }

// Parameters are filled by position in list order, whatever their names in the SQL.
void ExecutaLinhasPrecoVenda(TConexao* c, const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
}

} // namespace

// Returns false when the operation code appears as text in the GravaVenda list. Otherwise it
// returns true only if the invoice has at least one item row.
bool FGravarPrecoVenda(TConexao* conexao, const TCabecalhoEntProd& cab)
{
    const QString lista = Entidades::ParaTlm::GravaVenda(conexao).trimmed();
    if (!cab.CodOper.trimmed().isEmpty() && lista.contains(cab.CodOper.trimmed()))
        return false;
    return FExisteLinha(conexao,
                        QStringLiteral("select first 1 1 from NFENTRI where CODEMPRESA = :P1 and NUMERONF = :P2 and "
                                       "CODFORNEC = :P3"),
                        {cab.CodEmpresa, cab.NumeroNf, cab.CodFornec});
}

QList<TLinhaPrecoVenda> FMontaLinhasPrecoVenda(TConexao* conexao, const TCabecalhoEntProd& cab)
{
    QList<TLinhaPrecoVenda> linhas;
    // Suggestions are computed only for an operation whose AtualEst is "S"; otherwise they stay 0.
    const bool estoque = Entidades::TipoOperacao::AtualEst(conexao, cab.CodOper)
                             .trimmed() == QLatin1String("S");
    TGravaEntProd g(conexao);
    // One row per product, the grade of its first item giving the cost.
    TQueryBdeDbExpress itens(conexao);
    itens.SQL().SetText(QStringLiteral(
        "select i.CODPROD, min(i.CODGRADE) as CODGRADE, p.DESCRICAO, p.UNIDADESAIDA, p.PRECO, p.PRECO2, p.PRECO3, "
        "p.PRECO4, p.LUCRO, p.LUCRO2, p.LUCRO3, p.LUCRO4 from NFENTRI i join PRODUTO p on p.CODPROD = i.CODPROD where "
        "i.CODEMPRESA = :E and i.NUMERONF = :N and i.CODFORNEC = :F group by i.CODPROD, p.DESCRICAO, p.UNIDADESAIDA, "
        "p.PRECO, p.PRECO2, p.PRECO3, p.PRECO4, p.LUCRO, p.LUCRO2, p.LUCRO3, p.LUCRO4 order by i.CODPROD"));
    itens.ParamByName(QStringLiteral("E")).SetAsString(cab.CodEmpresa);
    itens.ParamByName(QStringLiteral("N")).SetAsString(cab.NumeroNf);
    itens.ParamByName(QStringLiteral("F")).SetAsString(cab.CodFornec);
    itens.Open();
    for (; !itens.Eof(); itens.Next()) {
        TLinhaPrecoVenda l;
        auto valor = [&itens](const QString& c) { return itens.FieldByName(c).AsFloat(); };
        l.CodProd = itens.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        l.Descricao = itens.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
        l.Unidade = itens.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString().trimmed();
        l.Custo = Entidades::CustoFilial::PrecoCusto(conexao, cab.CodEmpresa, l.CodProd, itens.FieldByName(QStringLiteral("CODGRADE")).AsString())
                      .toDouble();
        for (int k = 0; k < 4; ++k) {
            l.Preco[k] = valor(QStringLiteral("PRECO") + SufixoLinhasPrecoVenda(k));
            l.Lucro[k] = valor(QStringLiteral("LUCRO") + SufixoLinhasPrecoVenda(k));
            l.Sugestao[k] = estoque ? g.FPrecoSugestao(cab, l.CodProd, k + 1) : 0;
        }
        // A positive first suggestion is written to the product here, while the list is being
        // built, not when it is confirmed.
        if (l.Sugestao[0] > 0)
            ExecutaLinhasPrecoVenda(conexao, Entidades::Produto::SqlAtualizaSugestaoPorCodProd(),
                    {l.Sugestao[0], l.CodProd});
        linhas << l;
    }
    return linhas;
}

void PAtualizaPrecoFilial(TConexao* conexao, const QString& codEmpresa, const QList<TLinhaPrecoVenda>& linhas)
{
    // PRECOPORFILIAL "S" means prices are also kept per branch in PRECOFILIAL.
    const bool porFilial =
        FPrimeiroTexto(conexao, QStringLiteral("select first 1 PRECOPORFILIAL from PARAFAT")).trimmed() == QLatin1String("S");
    for (const TLinhaPrecoVenda& l : linhas) {
        // Only rows marked Ok are saved.
        if (!l.Ok)
            continue;
        // The exception stops the loop, so rows before this one are already written.
        if (!Entidades::Produto::Existe(conexao, l.CodProd))
            throw Exception(QStringLiteral("Atenção: Não achou o produto ") + l.CodProd +
                            QStringLiteral("\nao grava preço de Venda/Sugestão! Chamar suporte"));
        // The suggestions become the four sale prices, and the margins are stored as they are.
        const QVariantList valores{l.Sugestao[0], l.Sugestao[1], l.Sugestao[2], l.Sugestao[3],
                                   l.Lucro[0],    l.Lucro[1],    l.Lucro[2],    l.Lucro[3]};
        if (porFilial) {
            // The branch row is inserted first if absent, so the update that follows always finds
            // one.
            if (!FExisteLinha(conexao, QStringLiteral("select 1 from PRECOFILIAL where CODEMPRESA = :P1 and CODPROD = :P2"),
                              {codEmpresa, l.CodProd}))
                ExecutaLinhasPrecoVenda(conexao, QStringLiteral("insert into PRECOFILIAL (CODEMPRESA, CODPROD) values (:P1, :P2)"),
                        {codEmpresa, l.CodProd});
            ExecutaLinhasPrecoVenda(conexao,
                    QStringLiteral("update PRECOFILIAL set PRECO = :P1, PRECO2 = :P2, PRECO3 = :P3, PRECO4 = :P4, LUCRO = "
                                   ":P5, LUCRO2 = :P6, LUCRO3 = :P7, LUCRO4 = :P8 where CODPROD = :P9 and CODEMPRESA = "
                                   ":P10"),
                    valores + QVariantList{l.CodProd, codEmpresa});
        }
        ExecutaLinhasPrecoVenda(conexao,
                QStringLiteral("update PRODUTO set PRECO = :P1, PRECO2 = :P2, PRECO3 = :P3, PRECO4 = :P4, LUCRO = :P5, "
                               "LUCRO2 = :P6, LUCRO3 = :P7, LUCRO4 = :P8 where CODPROD = :P9"),
                valores + QVariantList{l.CodProd});
        if (LoginContext().UsarLog)
            GravaMovLog(conexao, QStringLiteral("PRODUTO"), l.CodProd, QStringLiteral("A"));
    }
}

int FCasasValorEntrada(TConexao* conexao)
{
    return FPrimeiroValor(conexao, QStringLiteral("select first 1 DECIMAISVLRENT from PARAFAT")).toInt();
}

namespace {

const QString kSugestaoAbaixoDoCusto =
    QStringLiteral("O valor da sugestão não pode ser menor que o preço de custo do produto.");

// Same conversion as the order lists: dots are dropped, then the comma becomes a point.
double NumeroCelulaPrecoVenda(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

} // namespace

// Cells are Ok, code, description, unit and cost, followed by a price/suggestion/margin triple for
// each of the four prices.
QStringList FCelulasPrecoVenda(const TLinhaPrecoVenda& l, int casas)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QStringList c{l.Ok ? QStringLiteral("Ok") : QString(), l.CodProd, l.Descricao, l.Unidade,
                  br.toString(l.Custo, 'f', casas)};
    for (int k = 0; k < 4; ++k)
        c << br.toString(l.Preco[k], 'f', casas) << br.toString(l.Sugestao[k], 'f', casas)
          << br.toString(l.Lucro[k], 'f', casas);
    return c;
}

TLinhaPrecoVenda FLinhaDasCelulasPrecoVenda(const QStringList& c)
{
    using C = TColunasPrecoVenda;
    TLinhaPrecoVenda l;
    l.Ok = c.value(C::Ok) == QLatin1String("Ok");
    // The code is cut to six characters.
    l.CodProd = c.value(C::Codigo).left(6);
    l.Descricao = c.value(C::Descricao);
    l.Unidade = c.value(C::Unidade);
    l.Custo = NumeroCelulaPrecoVenda(c.value(C::Custo));
    for (int k = 0; k < 4; ++k) {
        l.Preco[k] = NumeroCelulaPrecoVenda(c.value(C::Preco(k)));
        l.Sugestao[k] = NumeroCelulaPrecoVenda(c.value(C::Sugestao(k)));
        l.Lucro[k] = NumeroCelulaPrecoVenda(c.value(C::Lucro(k)));
    }
    return l;
}

std::optional<TAjustePrecoVenda> FAjustaPrecoVenda(const TLinhaPrecoVenda& linha, int coluna)
{
    using C = TColunasPrecoVenda;
    // Only suggestion and margin columns are handled. An offset from PrimeiroPreco divisible by 3
    // is a price column. For example, offset 4 gives k = 1 with remainder 1, the second
    // suggestion.
    if (coluna < C::Sugestao(0) || coluna >= C::Total || (coluna - C::PrimeiroPreco) % 3 == 0)
        return std::nullopt;
    const bool sugestao = (coluna - C::PrimeiroPreco) % 3 == 1;
    const int k = (coluna - C::PrimeiroPreco) / 3;
    const double custo = linha.Custo, valor = sugestao ? linha.Sugestao[k] : linha.Lucro[k];
    TAjustePrecoVenda a;
    a.Valor = valor;
    // A suggestion below a positive cost is raised to the cost, and the warning is returned.
    if (sugestao && custo > 0 && valor < custo) {
        a.Aviso = kSugestaoAbaixoDoCusto;
        a.Valor = custo;
    }
    if (custo > 0) {
        a.ColunaOutro = sugestao ? coluna + 1 : coluna - 1;
        // With cost 10, a suggestion of 12 gives a margin of 20, and a margin of 25 gives a
        // suggestion of 12.5. With zero cost, no other column is set.
        a.Outro = sugestao ? a.Valor * 100 / custo - 100 : custo * (1 + a.Valor / 100);
    }
    return a;
}

// Returns the warning for the first Ok row with any suggestion below its cost, or empty text when
// there is none. Rows not marked Ok skip the inner loop.
QString FConfereSugestoesPrecoVenda(const QList<TLinhaPrecoVenda>& linhas)
{
    for (const TLinhaPrecoVenda& l : linhas)
        for (int k = 0; k < 4 && l.Ok; ++k)
            if (l.Sugestao[k] < l.Custo)
                return kSugestaoAbaixoDoCusto;
    return QString();
}
