#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <QStringList>

#include <functional>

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
    // The grid's rows of one segment: the product's code, its description
    // and the promotional price as shown.
    QList<QStringList> LinhasDoSegmento(const QString& codigo) const;
    // Replaces the segment's list by precos, in one transaction; raises on
    // failure (nothing changed).
    void GravaPrecos(const QString& codigo, const QList<TPreco>& precos) const;
    // Deletes the segment's list, in one transaction; raises on failure.
    void ExcluiPrecos(const QString& codigo) const;

    // A product typed on the list (by any of the search keys): its code,
    // description and sale price.
    struct TProdutoLista {
        QString CodProd, Descricao;
        double Preco = 0;
    };
    // Looks the typed text up as a product of the fuel group that is not on
    // the list yet (naLista: the codes of the other rows). Empty when
    // accepted (p filled), else the refusal to show.
    QString FProdutoDaLista(const QString& texto, const QString& grupoCombustivel, const QStringList& naLista,
                            TProdutoLista& p) const;
    // The lines of "Relatorio de Preços Promocionais" from the prices opened
    // on q (AbrePrecos), column by column: one block per segment with its
    // heading.
    using TColunaListagem = std::function<void(const QString& texto, int coluna, bool fimLinha)>;
    void EscreveListagem(TQueryBdeDbExpress& q, const TColunaListagem& coluna) const;

private:
    TConexao* m_conexao;
};
