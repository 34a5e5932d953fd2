#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class TConexao;

// The text columns of an analysis item, in table order after CODPROD.
extern const QStringList kColunasTextoAnalise; // NFPROD, COLETA, LACRE, CODFORNEC, ... TEORAEHC

// One product of a fuel receipt and its analysis.
struct TItemAnalise {
    QString CodProd;
    double VolProd = 0;
    QMap<QString, QString> Textos; // by column of kColunasTextoAnalise
};

// A receipt: number, date and items.
struct TRecebimentoAnalise {
    QString NFRecbe;
    QDate EmisRec;
    QVector<TItemAnalise> Itens;
};

// Highest receipt number of any branch plus one, 8 digits.
QString FProximoRecebimento(TConexao* conexao);
// Reads a receipt (any branch); false when there is none.
bool FCarregaRecebimento(TConexao* conexao, const QString& numero, TRecebimentoAnalise& r);
// Saves in one transaction (rolled back whole on error, and rethrown).
// Inclusion: a number another user took meanwhile is replaced by the next
// free one, which the receipt then carries. Alteration: the date and the
// items brought in line with the list (items gone are deleted).
void PGravaRecebimento(TConexao* conexao, const QString& codEmpresa, TRecebimentoAnalise& r, bool inclusao);
// Deletes the receipt and its items together.
void PExcluiRecebimento(TConexao* conexao, const QString& numero);
// Receipts dated within the period: number and date.
QVector<QPair<QString, QDate>> FPesquisaRecebimentos(TConexao* conexao, const QDate& inicio, const QDate& fim);
