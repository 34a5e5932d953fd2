#pragma once

#include <QPair>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

class TCanvasRelatorio;
class TConexao;
struct TPaginaCanvas;

// Custom customer labels: a label definition of the family "C" (CONFIGETIQUETA
// and its column settings), its stored statement run for each customer (the
// code bound), drawn on A4 sheets in centimetres.
class TEtiquetasPersonalizadas
{
public:
    explicit TEtiquetasPersonalizadas(TConexao* conexao);

    // The column names of the statement: between SELECT and FROM, upper
    // case, each without its table prefix.
    static QStringList PLeCamposComando(const QString& comando);
    // The page of the labels: centimetres, no margins, A4.
    static TPaginaCanvas Pagina();

    // Reads the definition; false when it has no statement.
    bool LeDefinicao(const QString& codEtiqueta);
    // One label record per copy: the texts of its lines.
    void PPreencheEtiquetas(const QList<QPair<QString, int>>& clientes);
    // Draws every label; false (after the error box) when the definition
    // lacks the page grid or the bar-code sizes.
    bool Desenha(TCanvasRelatorio& canvas);

    const QVector<QStringList>& Etiquetas() const { return m_etiquetas; }
    // Page (1 on) and top-left corner (cm) of each label drawn.
    const QVector<QPair<int, QPointF>>& Posicoes() const { return m_posicoes; }

private:
    TConexao* m_conexao;
    QString m_codigo, m_comando;
    double m_margemLateral = 0, m_margemSuperior = 0, m_largura = 0, m_altura = 0;
    int m_linhas = 0, m_colunas = 0, m_fonte = 10, m_tamanhoTexto = 0;
    bool m_usaCodBarra = false;
    int m_campoCodBarra = 0, m_modelo = 0;
    double m_larguraCodBarra = 0, m_alturaCodBarra = 0;
    QStringList m_campos;
    struct TAjuste {
        int fonte = 0;
        QString alinhamento;
        int espacoSuperior = 0;
    };
    QVector<TAjuste> m_ajustes; // per text line
    QVector<QStringList> m_etiquetas;
    QVector<QPair<int, QPointF>> m_posicoes;
};
