#pragma once

// The strapping tables (TABELAMEDICAO): the litres at a height, the reads of
// the table screen and the replacement of a geometry's rows. A geometry is
// the list (capacity, diameter, length), each rounded to three decimals.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

class TConexao;
class TQueryBdeDbExpress;

// Litres at a whole-centimetre height in the strapping table of a tank
// geometry (capacity in litres, diameter and length in metres, three
// decimals). The match is exact: no interpolation, no nearest height. The
// height is typed text, reduced to its last three characters and
// zero-filled. Nothing when the table has no such row.
std::optional<double> FLitragemTabela(TConexao* conexao, double capacidade, double diametro, double comprimento,
                                      const QString& altura);

class TConsultasTabelaMedicao
{
public:
    explicit TConsultasTabelaMedicao(TConexao* conexao) : m_con(conexao) {}

    bool FGeometriaExiste(const QVariantList& geometria) const;
    // The geometry's heights and litres (ALTURA, LITRAGEM), by height, opened.
    std::unique_ptr<TQueryBdeDbExpress> FAbreAlturas(const QVariantList& geometria) const;
    // Every geometry with a table (CAPACIDADE, DIAMETRO, COMPRIMENTO), opened.
    std::unique_ptr<TQueryBdeDbExpress> FAbreGeometrias() const;
    // Their rows for the search grid: capacity, diameter, length.
    QList<QStringList> FLinhasGeometrias() const;
    // The geometry's rows for the table grid: height, litres shown.
    QList<QStringList> FLinhasAlturas(const QVariantList& geometria) const;

private:
    TConexao* m_con;
};

// The litres typed in a row of the table: the refusal (empty: accepted),
// with the value read and the text the cell shows ("1" when refused).
QString FRecusaVolumeTabela(QString texto, double& valor, QString& celula);

// The lines of the printed strapping table: the heights and litres in four
// pairs side by side, read down each pair (ten lines at least).
QStringList FLinhasTabelaMedicao(const QList<QPair<double, double>>& alturas);
// The whole printed table: the tank's measures as shown, the heading of
// the four pairs, the pairs, a closing rule.
QStringList FRelatorioTabelaMedicao(const QString& capacidade, const QString& diametro, const QString& comprimento,
                                    const QList<QPair<double, double>>& alturas);

// The writes of a geometry's rows, in the caller's transaction.
class TGravaTabelaMedicao
{
public:
    explicit TGravaTabelaMedicao(TConexao* conexao) : m_con(conexao) {}

    void ExcluiGeometria(const QVariantList& geometria) const;
    void InsereAltura(const QVariantList& geometria, const QString& altura, const QVariant& litragem) const;
    // The geometry's rows replaced by the heights (as typed) and litres, in
    // one transaction; raises on failure (nothing changed).
    void GravaTabela(const QVariantList& geometria, const QList<QPair<QString, double>>& alturas) const;

private:
    TConexao* m_con;
};
