#pragma once

#include <QHash>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <QVector>

class TCanvasRelatorio;
class TConexao;
class TDataSet;

// One page of a customer report, in millimetres from the page's top-left
// edge (a text's y is its base line).
struct TPaginaRelCliente {
    struct TTexto {
        double x, y;
        QString texto;
        double pontos = 8;
        bool negrito = false;
        bool italico = false;
    };
    QVector<TTexto> textos;
    QVector<QLineF> linhas;
    QVector<QLineF> tracejadas;
    QVector<QRectF> quadros;
    // All texts of the page, one per line (what a reader of the page sees).
    QStringList Textos() const;
};

// The "Total" listing (one customer per page, every field) and the "Parcial"
// report (a block per customer) of the customer selection, laid out from
// the selection's rows and drawn on the canvas report layer (A4, mm).
class TRelClientes
{
public:
    explicit TRelClientes(TConexao* conexao);

    QVector<TPaginaRelCliente> Total(TDataSet& clientes, const QString& linhaTotal) const;
    QVector<TPaginaRelCliente> Parcial(TDataSet& clientes, const QString& linhaTotal) const;
    static void Desenha(TCanvasRelatorio& canvas, const QVector<TPaginaRelCliente>& paginas);

    // CGC/CPF by position: 99.999.999/9999-99 for anyone but a natural
    // person ("F"), 999.999.999-99 for one; blank stays blank.
    static QString FFormataCgcCpf(const QString& documento, const QString& pessoa);
    // 99999-999 (blank stays blank).
    static QString FFormataCep(const QString& cep);
    // Customer type text of TIPOCLIENTE (1 "ME" ... 7 "Iss Retido", else empty).
    static QString FTipoCliente(int tipo);

private:
    QString Descricao(const QString& tabela, const QString& chave, const char* coluna) const;
    void Cabecalho(TPaginaRelCliente& p, int pagina, bool parcial) const;

    QHash<QString, QHash<QString, QVariantMap>> m_tabelas;
    QString m_filial;
};
