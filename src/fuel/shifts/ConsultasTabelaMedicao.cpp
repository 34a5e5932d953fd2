/*
 * Reads and writes the strapping-table rows, each keyed by a geometry of capacity, diameter and
 * length; geometry lists are always read by index 0, 1 and 2 in that order. The reading class
 * opens queries over one geometry or over all geometries, and its line builders turn those rows
 * into grid texts. The writing class replaces a geometry's rows by deleting them and then
 * inserting each height, inside one transaction. Free functions look up the litres at a single
 * height, check the litres typed in a cell, and lay out the printed table four pairs wide.
 */
#include "fuel/shifts/ConsultasTabelaMedicao.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

// The three measures are rounded to three decimals so they compare equal to values stored the same
// way. Only the height's last three characters are kept and zero-filled to three, so "45" becomes
// "045" and "1234" becomes "234".
std::optional<double> FLitragemTabela(TConexao* conexao, double capacidade, double diametro, double comprimento,
                                      const QString& altura)
{
    const QVariant v = FPrimeiroValor(conexao,
                                      QStringLiteral("select LITRAGEM from TABELAMEDICAO where CAPACIDADE = :P1 and DIAMETRO = :P2 "
                                                     "and COMPRIMENTO = :P3 and ALTURA = :P4 "
                                                     "order by CAPACIDADE, DIAMETRO, COMPRIMENTO, ALTURA"),
                                      {ArredondaCasas(3, capacidade), ArredondaCasas(3, diametro), ArredondaCasas(3, comprimento),
                                       ZeroEsquerda(altura.trimmed().right(3), 3)});
    // A missing row and a null LITRAGEM both give nothing, so the caller cannot tell them apart.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDouble();
}

bool TConsultasTabelaMedicao::FGeometriaExiste(const QVariantList& geometria) const
{
    // The geometry is bound positionally to P1..P3, so it must hold exactly capacity, diameter and
    // length in that order. "first 1" stops the read at the first matching row.
    return FExisteLinha(m_con,
                        QStringLiteral("select first 1 1 from TABELAMEDICAO where CAPACIDADE = :P1 and DIAMETRO = :P2 "
                                       "and COMPRIMENTO = :P3"),
                        geometria);
}

// The list is indexed without a size check, so it must have at least three entries. The query
// comes back already open and owned by the caller.
std::unique_ptr<TQueryBdeDbExpress> TConsultasTabelaMedicao::FAbreAlturas(const QVariantList& geometria) const
{
    auto q = std::make_unique<TQueryBdeDbExpress>(m_con);
    q->SQL().SetText(QStringLiteral("select ALTURA, LITRAGEM from TABELAMEDICAO where CAPACIDADE = :C and DIAMETRO = :D "
                                    "and COMPRIMENTO = :L order by ALTURA"));
    q->ParamByName(QStringLiteral("C")).SetValue(geometria[0]);
    q->ParamByName(QStringLiteral("D")).SetValue(geometria[1]);
    q->ParamByName(QStringLiteral("L")).SetValue(geometria[2]);
    q->Open();
    return q;
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasTabelaMedicao::FAbreGeometrias() const
{
    auto q = std::make_unique<TQueryBdeDbExpress>(m_con);
    // Grouping gives one row per distinct geometry, however many heights it has.
    q->SQL().SetText(QStringLiteral("select CAPACIDADE, DIAMETRO, COMPRIMENTO from TABELAMEDICAO group by CAPACIDADE, DIAMETRO, COMPRIMENTO"));
    q->Open();
    return q;
}

// No transaction is opened here; the delete runs in whatever transaction the caller holds.
void TGravaTabelaMedicao::ExcluiGeometria(const QVariantList& geometria) const
{
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("delete from TABELAMEDICAO where CAPACIDADE = :C and DIAMETRO = :D and COMPRIMENTO = :L"));
    q.ParamByName(QStringLiteral("C")).SetValue(geometria[0]);
    q.ParamByName(QStringLiteral("D")).SetValue(geometria[1]);
    q.ParamByName(QStringLiteral("L")).SetValue(geometria[2]);
    q.ExecSQL();
}

void TGravaTabelaMedicao::InsereAltura(const QVariantList& geometria, const QString& altura,
                                       const QVariant& litragem) const
{
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("insert into TABELAMEDICAO (CAPACIDADE, DIAMETRO, COMPRIMENTO, ALTURA, LITRAGEM) "
                                   "values (:C, :D, :L, :A, :V)"));
    q.ParamByName(QStringLiteral("C")).SetValue(geometria[0]);
    q.ParamByName(QStringLiteral("D")).SetValue(geometria[1]);
    q.ParamByName(QStringLiteral("L")).SetValue(geometria[2]);
    // The height is stored as the text given, with no zero-filling, unlike the lookup in
    // FLitragemTabela.
    q.ParamByName(QStringLiteral("A")).SetAsString(altura);
    q.ParamByName(QStringLiteral("V")).SetValue(litragem);
    q.ExecSQL();
}

// The delete and every insert run inside t, and Confirma is reached only after the last insert, so
// an exception from any step skips it. An empty list leaves the geometry with no rows at all.
void TGravaTabelaMedicao::GravaTabela(const QVariantList& geometria, const QList<QPair<QString, double>>& alturas) const
{
    TTransacao t(m_con);
    ExcluiGeometria(geometria);
    for (const auto& a : alturas)
        InsereAltura(geometria, a.first, a.second);
    t.Confirma();
}

// The pairs are laid out down each column first. For example, 25 heights give r = 26 and porPar =
// 26/4+1 = 7, so slot k = p*7+i. That makes 7 lines of 4 pairs, 28 slots, and slots 25 to 27 print
// zeros. Since 4*porPar is always greater than the number of heights, every height is printed.
// Nine heights or fewer still give ten lines.
QStringList FLinhasTabelaMedicao(const QList<QPair<double, double>>& alturas)
{
    // R counts the heading row as the screen's grid does.
    const int linhas = int(alturas.size());
    const int r = linhas + 1;
    const int porPar = r <= 10 ? 10 : r / 4 + 1;
    QStringList saida;
    for (int i = 0; i < porPar; ++i) {
        QStringList pares;
        for (int p = 0; p < 4; ++p) {
            const int k = p * porPar + i;
            // Slots past the last height print as a zero pair, which pads the last column.
            const QPair<double, double> a = k < linhas ? alturas.at(k) : QPair<double, double>(0, 0);
            pares << FFormataValorMascara(QStringLiteral("#####0.000"), a.first) + QStringLiteral("    ")
                         + FFormataValorMascara(QStringLiteral("######0.000"), a.second);
        }
        // The separator matches the one in the heading, which keeps the pairs under their titles.
        saida << pares.join(QStringLiteral("  |   "));
    }
    return saida;
}

QStringList FRelatorioTabelaMedicao(const QString& capacidade, const QString& diametro, const QString& comprimento,
                                    const QList<QPair<double, double>>& alturas)
{
    // 118 is the heading's width: four 25-character pairs plus three 6-character separators.
    const QString traco(118, QLatin1Char('-'));
    QStringList linhas{
        QStringLiteral("CAPACIDADE........: ") + capacidade,
        QStringLiteral("DIAMETRO..........: ") + diametro,
        QStringLiteral("COMPRIMENTO.......: ") + comprimento,
        traco,
        QStringLiteral("ALTURA(CM)    LITRAGEM(L)  |   ALTURA(CM)    LITRAGEM(L)  |   ALTURA(CM)    LITRAGEM(L)  |   ALTURA(CM)    LITRAGEM(L)"),
        QStringLiteral("----------    -----------  |   ----------    -----------  |   ----------    -----------  |   ----------    -----------"),
    };
    linhas << FLinhasTabelaMedicao(alturas) << traco;
    return linhas;
}

QList<QStringList> TConsultasTabelaMedicao::FLinhasGeometrias() const
{
    // The unique_ptr keeps the query alive until the loop ends; q is just a shorter handle to it.
    const auto consulta = FAbreGeometrias();
    TQueryBdeDbExpress& q = *consulta;
    const auto litros = [](double v) { return FFormataValorMascara(QStringLiteral("0.000"), v); };
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next())
        linhas.append(
            {FFormataValorMascara(QStringLiteral("###,###,##0"), q.FieldByName(QStringLiteral("CAPACIDADE")).AsFloat()).trimmed(),
             litros(q.FieldByName(QStringLiteral("DIAMETRO")).AsFloat()), litros(q.FieldByName(QStringLiteral("COMPRIMENTO")).AsFloat())});
    return linhas;
}

QList<QStringList> TConsultasTabelaMedicao::FLinhasAlturas(const QVariantList& geometria) const
{
    const auto consulta = FAbreAlturas(geometria);
    TQueryBdeDbExpress& q = *consulta;
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next())
        linhas.append({q.FieldByName(QStringLiteral("ALTURA")).AsString().trimmed(),
                       FFormataValorMascara(QStringLiteral("0.000"), q.FieldByName(QStringLiteral("LITRAGEM")).AsFloat())});
    return linhas;
}

QString FRecusaVolumeTabela(QString texto, double& valor, QString& celula)
{
    // A typed dot becomes a comma before the text is read.
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    QString recusa;
    valor = 0;
    try {
        // A blank cell is not read as typed; "x" is read in its place, and valor stays 0 unless
        // reading succeeds.
        valor = FTextoParaValor(texto.trimmed().isEmpty() ? QStringLiteral("x") : texto);
        // Zero and negative values are refused, but valor keeps the value that was read.
        if (valor <= 0)
            recusa = QStringLiteral("O volume tem que ser maior que zero!");
    } catch (const Exception&) {
        recusa = QStringLiteral("Volume inválido inválida!");
    }
    // On refusal the cell shows "1". Otherwise it shows the value with three decimals.
    celula = recusa.isEmpty() ? FFormataValorMascara(QStringLiteral("0.000"), valor) : QStringLiteral("1");
    return recusa;
}
