#pragma once

#include "registers/customers/RelatorioCliente.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class TConexao;
class TQuery;
struct TCriteriosSelecao;

// One configured column of the customer selection's grid (a VARCOREL
// "FFILTROCL" row): the table and column it comes from, its title, mask
// and width, and whether it is totalled.
struct TColunaSelecaoCl {
    QString tabela, campo, titulo, mascara;
    int tamanho = 0;
    bool totaliza = false;
};

// The rows of the customer selection's grid: the customers selected, each
// column's text (from CLIENTE, from a table the customer points at, or the
// date of the last invoiced sale) and the totals of the totalled columns.
class TGradeSelecaoClientes
{
public:
    TGradeSelecaoClientes(TConexao* conexao, QVector<TColunaSelecaoCl> colunas);

    // The selected customers, in the criteria's order; when one of the
    // columns is the last sale, with each customer's (column ULTIMAVENDA).
    static std::unique_ptr<TQuery> AbreSelecao(TConexao* conexao, TCriteriosSelecao criterios,
                                               const QVector<TColunaSelecaoCl>& colunas = {});

    struct TResultado {
        QVector<QStringList> linhas;
        QVector<double> totais;  // by column; 0 where not totalled
        int aniversarios = 0;    // customers taken by their birthday
    };
    // Walks the selection (opened by AbreSelecao with these columns) from
    // its first row. With both birthday bounds (month * 100 + day) only the
    // customers born within them are taken (a range over the turn of the
    // year takes both ends). `avanca` is told
    // each row's position before it is read; `para` is asked after each row
    // taken and stops the walk when it answers true.
    TResultado Carrega(TQuery& selecao, int mesDiaIni, int mesDiaFim, const std::function<void(int)>& avanca,
                       const std::function<bool()>& para) const;

    // Whether one of the columns is the last sale (CLIENTE.DT_ULTVENDA).
    static bool FMostraUltimaVenda(const QVector<TColunaSelecaoCl>& colunas);

    QStringList Titulos() const;
    const QVector<TColunaSelecaoCl>& Colunas() const { return m_colunas; }
    // A total as the totals' row shows it ("1234,50").
    static QString TextoTotal(double total);

    // The grid as a spreadsheet: the titles in bold, then each row, the
    // date columns as dates (an empty date or one of 1899 blank), columns as
    // wide as their texts (up to 80). `aposLinha` is told each row written
    // (from 1) and stops the writing when it answers true. Answers why the
    // file could not be written, empty when it was.
    static QString FGravaPlanilha(const QString& arquivo, const QStringList& titulos, int linhas,
                                  const std::function<QString(int linha, int coluna)>& texto, const QVector<bool>& ehData,
                                  const std::function<bool(int)>& aposLinha);

    // A birth date inside the birthday range typed ("dd/mm" bounds, a
    // range over the turn of the year takes both ends); with either bound
    // missing every customer is inside.
    static bool FNoAniversario(const QDate& nascimento, const QString& mesIni, const QString& mesFim);
    // The customers of the selection to label: code and name of each one
    // inside the birthday range, in the selection's order; `passo` is told
    // each row read (from 1).
    static QList<QPair<QString, QString>> FClientesEtiquetas(TQuery& selecao, const QString& mesIni, const QString& mesFim,
                                                             const std::function<void(int)>& passo);

    // The tabulated listing of the grid: the heading (each column starts
    // past the one before: its width plus three blanks, or the title and
    // two when the width is shorter), a line a row (a masked column's
    // number formatted by `formata`, mask and value) and, where a column
    // is totalled, "Totalizacao" and the totals' line (an empty total of a
    // totalled column "0", a "0" of another column blank); then the count
    // of records under a rule.
    struct TListagemTabulada {
        QString Cabecalho;
        QVector<TLinhaRelCliente> Linhas;
    };
    static TListagemTabulada FListagemTabulada(const QVector<TColunaSelecaoCl>& colunas, int linhas,
                                               const std::function<QString(int linha, int coluna)>& texto,
                                               const QStringList& totais, int registros,
                                               const std::function<QString(const QString&, double)>& formata);

private:
    TConexao* m_conexao;
    QVector<TColunaSelecaoCl> m_colunas;
};
