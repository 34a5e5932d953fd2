#pragma once

#include <QMap>
#include <QString>
#include <QVector>

class TConexao;
class TSaidaRelatorio;

// One item of a receipt as the regulatory forms print it: columns of the
// report query by name (DESCRICAO, EMISREC as text, LACRE, NOME, ...).
using TLinhaFormulario = QMap<QString, QString>;

// The items of the receipt, with their product, distributor, carrier and
// station (the branch of the item), chosen by the receipt number alone.
QVector<TLinhaFormulario> FConsultaFormulario(TConexao* conexao, const QString& numero);

// "MODELO 5 - PORTARIA ANP 248/2000": one page per item, width 75. Sets the
// header fields of the output before starting it under nomeRelatorio.
bool PGeraModelo5(TSaidaRelatorio& saida, const QVector<TLinhaFormulario>& linhas, const QString& nomeRelatorio);
// "MODELO 6 - PORTARIA ANP 248/2000": the items side by side, width 102.
bool PGeraModelo6(TSaidaRelatorio& saida, const QVector<TLinhaFormulario>& linhas, const QString& nomeRelatorio);
