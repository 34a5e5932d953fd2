#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

class TConexao;
class TSaidaRelatorio;

// Filter of the manual movement report.
struct TFiltroRelEntSai {
    QDate DataIni, DataFim;
    QString Documento; // exact; empty: every document
    QString TipoMov;   // "E", "S", "C"; empty: every kind
    bool OrdemProdutoDescricao = false;
    bool OrdemGradeDescricao = false;
};

// One MVENTSAI row of the report with its product and grade texts.
struct TLinhaRelEntSai {
    QDate Dt_Movimento;
    QString TipoMov, Documento, CodProd, CodGrade;
    QString Descricao, Referencia, UnidadeEnt, DescricaoGrade;
    double Quantidade = 0, ValorUnit = 0;
};

// The branch's rows within the filter, in the report's order.
QVector<TLinhaRelEntSai> FMontaConsultaEntSai(TConexao* conexao, const QString& codEmpresa,
                                              const TFiltroRelEntSai& filtro);

// "RELATORIO DE PRODUTOS ENTRADA/ SAIDA": writes the rows on the output
// (its header fields set here); grade = the installation controls grades
// (document blocks, grade column), totProd = product subtotals in that
// layout. aborta is asked before every row; true ends the report with the
// abort line. Answers false when it was aborted.
bool PGeraRelatorioEntSai(TSaidaRelatorio& saida, const QVector<TLinhaRelEntSai>& linhas, bool grade, bool totProd,
                          const std::function<bool(int linha)>& aborta = {});
