#pragma once

// The suppliers' listing laid out by its stored columns: which supplier
// columns the selection reads and which it looks up in the supplier's city
// and type, the cells and totals of the rows read, and the printed lines,
// each column starting where its title starts.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class TQuery;

// Formats a number by a mask of the printed reports.
using TFormataMascara = QString (*)(const QString& mascara, double valor);

// One text of the printed listing: its column and whether it ends the line.
struct TTextoListagem {
    QString Texto;
    int Coluna = 0;
    bool FimLinha = false;
};

struct TListagemImpressa {
    QString Cabecalho; // the titles, each where its column starts
    int Largura = 0;
    QList<TTextoListagem> Textos;
};

// One column of the listing as its layout keeps it.
struct TColunaListagemFornecedores {
    QString Tabela, Campo;
    int Coluna = 0;       // the screen grid's column
    QString Totaliza;     // "S": summed; any text: printed with the mask in the total line
    QString Mascara;      // number mask (empty: the text as read)
    QString Titulo;
    int Tamanho = 0;
};

class TListagemFornecedores
{
public:
    explicit TListagemFornecedores(QList<TColunaListagemFornecedores> colunas);

    // The supplier columns the selection reads (empty: all of them): the
    // shown ones with the keys of the looked-up ones, unless a configured
    // name is not a plain column name.
    const QStringList& Lidas() const { return m_lidas; }
    // The city and type columns read by a join, as BUSCA1, BUSCA2...
    const QStringList& Buscas() const { return m_buscas; }

    // Reads every row of the opened selection.
    void Le(TQuery& q);
    int Registros() const { return m_registros; }
    const QString& Celula(int registro, int coluna) const;
    int Colunas() const { return int(m_colunas.size()); }
    const TColunaListagemFornecedores& Coluna(int d) const { return m_colunas.at(d); }
    bool Totalizada(int d) const { return m_colunas.at(d).Totaliza == QLatin1String("S"); }
    // The sum of a summed column over the rows read.
    double Total(int d) const { return m_totais.value(d); }

    // The printed listing: each row, the total line (from the totals as
    // shown, one a column) and the count of records.
    TListagemImpressa Impressa(const QStringList& totaisMostrados, TFormataMascara formata) const;

private:
    QList<TColunaListagemFornecedores> m_colunas;
    QStringList m_lidas, m_buscas;
    QVector<int> m_busca; // 1-based BUSCAn; 0: a supplier column; -1: nothing
    QVector<QString> m_celulas; // one flat list, row after row
    QVector<double> m_totais;
    int m_registros = 0;
};
