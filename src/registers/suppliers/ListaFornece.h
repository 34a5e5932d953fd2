#pragma once

#include <QList>
#include <QString>

class TCanvasRelatorio;
class TConexao;
class TQuery;

// The full-record listing of the chosen suppliers: A4 portrait, one band of
// 212 report pixels (1/96 inch) per supplier under the page header, the
// record count at the end.
class TListaFornece
{
public:
    // One text of a band at its position (report pixels from the band's top).
    struct TTexto {
        double x, y;
        QString texto;
        bool observacao = false; // rich text, 609 wide
    };
    explicit TListaFornece(TConexao* conexao) : m_conexao(conexao) {}

    QString NomeEmpresa, NomeSistema;

    // The captions and values of the query's current supplier. Type, city
    // and accounts are looked up for this supplier alone.
    QList<TTexto> Banda(TQuery& q) const;
    // Draws every supplier of the query (from its first row).
    void Desenha(TCanvasRelatorio& canvas, TQuery& q) const;

private:
    TConexao* m_conexao;
};

// CNPJ (14 digits) or CPF (11, person type "F") with its punctuation.
QString FFormataDocumentoFornecedor(const QString& digitos, const QString& pessoa);
