#pragma once

#include "core/db/DataSetModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class TConexao;

// The reads of the search dialogs, apart from their windows.

// The grid's columns and the columns read: the configured ones (with the
// dialog's titles where it has them) or the dialog's own, then the code,
// the description and every order column the grid does not show.
struct TColunasPesquisa {
    QVector<TDataSetModel::Coluna> Grade;
    QStringList Campos;
};
TColunasPesquisa FColunasPesquisa(const QStringList& configurados, const QVector<TDataSetModel::Coluna>& proprias,
                                  const QStringList& extras);

// The search statement: at most `limite` rows, the fixed filter, and when
// `comTexto` the indexed STARTING WITH on the ordered column (:PTexto).
QString FSqlPesquisa(int limite, const QStringList& campos, const QString& tabela, const QString& filtroFixo,
                     const QString& campoOrdem, const QString& ordemExtra, bool comTexto);

// Whether the quotes' settings ask for the customer's history beside the
// customer search.
bool FHistoricoNaPesquisaCliente(TConexao* conexao);

// Carriers whose name starts with `inicio`, by name: code, name, plate.
QList<QStringList> FTransportadorasPorNome(TConexao* conexao, const QString& inicio);
