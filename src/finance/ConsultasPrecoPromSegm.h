#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TConexao;
class TQueryBdeDbExpress;

// What the promotional prices by market segment read and write: the
// segments, a segment's list of prices (SEGMPROM) and the listing.
class TConsultasPrecoPromSegm
{
public:
    explicit TConsultasPrecoPromSegm(TConexao* conexao) : m_conexao(conexao) {}

    // Every segment (description, code), by description.
    QList<QPair<QString, QString>> Segmentos() const;
    bool SegmentoExiste(const QString& codigo) const;
    bool SegmentoTemPrecos(const QString& codigo) const;
    // The segments that have prices (code, description), by code.
    QList<QPair<QString, QString>> SegmentosComPrecos() const;
    // Opens the prices of one segment (empty: of every segment) on q, with
    // the SEGMENTO and PRODUTO descriptions, by segment, product and grade.
    void AbrePrecos(TQueryBdeDbExpress& q, const QString& codigo = QString()) const;

    struct TPreco {
        QString CodProd;
        double Preco = 0;
    };
    // Replaces the segment's list by precos, in one transaction; raises on
    // failure (nothing changed).
    void GravaPrecos(const QString& codigo, const QList<TPreco>& precos) const;
    // Deletes the segment's list, in one transaction; raises on failure.
    void ExcluiPrecos(const QString& codigo) const;

private:
    TConexao* m_conexao;
};
