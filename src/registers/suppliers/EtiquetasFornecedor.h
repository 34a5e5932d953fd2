#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

class TCanvasRelatorio;
class TConexao;
class TQuery;
struct TLayoutEtiquetaTexto;

// ---- Dot-matrix labels (TABETQ, Arquivo "2")

// One printed line: the parts of the labels across, each at its column.
using TLinhaEtiquetas = QList<QPair<int, QString>>;

// The print lines of the marked suppliers of the query, in query order: for
// each row of labels across, as many lines as the label is high.
QList<TLinhaEtiquetas> MontaEtiquetasFornecedor(const TLayoutEtiquetaTexto& layout, TQuery& fornecedores,
                                                const QSet<QString>& marcados, TConexao* conexao);

// ---- Personalised labels (CONFIGETIQUETA of family "F")

class TEtiquetasPersonalizadasFornecedor
{
public:
    explicit TEtiquetasPersonalizadasFornecedor(TConexao* conexao) : m_conexao(conexao) {}

    // Reads the definition and composes the labels of each supplier, as
    // many as its quantity. False (after the message) when the definition
    // cannot print.
    bool Prepara(const QString& codEtiqueta, const QList<QPair<QString, int>>& fornecedores);
    // The composed labels, each its lines.
    const QList<QStringList>& Etiquetas() const { return m_etiquetas; }
    // Draws the labels on A4 pages, in centimetres.
    void Desenha(TCanvasRelatorio& canvas) const;

private:
    struct TCampo {
        QString nome, alinhamento;
        int fonte = 0;
        double espaco = 0;
    };
    TConexao* m_conexao;
    QList<QStringList> m_etiquetas;
    QList<TCampo> m_campos;
    double m_margemLateral = 0, m_margemSuperior = 0, m_largura = 0, m_altura = 0;
    double m_larguraBarra = 0, m_alturaBarra = 0;
    int m_linhas = 0, m_colunas = 0, m_fonte = 0, m_tamanhoTexto = 0, m_campoBarra = 0, m_modelo = 0;
    bool m_usaBarra = false;
};
