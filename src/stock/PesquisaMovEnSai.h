#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class TConexao;

// Filter of the manual movement search, kept by the movement screen.
struct TFiltroPesqEnSai {
    QString DataIniPesq;
    QString DataFimPesq;
    QString TipoMovPesq;
    bool CancelouPesq = false;
};

// One document found by the search.
struct TDocPesqEnSai {
    QString CodEmpresa;
    QDate Dt_Movimento;
    QString TipoMov;
    QString Documento;
};

// The documents of the branch within the filter: the period applies when both
// dates are given, the kind when it is "E", "S" or "C".
QVector<TDocPesqEnSai> FPesquisaMovEnSai(TConexao* conexao, const QString& codEmpresa, const TFiltroPesqEnSai& filtro);

// The rows of the search grid: branch, date, kind, document.
QList<QStringList> FLinhasPesquisaMovEnSai(const QVector<TDocPesqEnSai>& achados);
