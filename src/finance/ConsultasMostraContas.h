#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TConexao;

// The accounts "Mostra Contas" offers: the chart of accounts under the
// caller's filters, each row as the grid shows it.
struct TFiltroMostraContas {
    bool porFilial = false;  // the chart is kept per branch
    QString empresa;         // the branch whose accounts are shown (per branch only)
    QString natLancamento;   // "C", "D", "I" or empty
    QString natSaldo;        // "C", "D", "I" or empty
    bool sinteticas = true;  // synthetic accounts too
    int ordem = 0;           // 0 analytic code, 1 reduced code, 2 description
};

class TConsultasMostraContas
{
public:
    // The grid's rows: analytic code, reduced code, description, posting
    // nature, balance nature, level and branch. Throws on a database error.
    static QList<QStringList> Contas(TConexao* conexao, const TFiltroMostraContas& filtro);
    // The statement Contas runs (":PEmpresa" bound per branch).
    static QString Sql(const TFiltroMostraContas& filtro);
    // The window's title for the posting-nature filter (empty: keep it).
    static QString Titulo(const QString& natLancamento);
    // What the user is told when no account answers the filters.
    static QString TextoSemContas(bool porFilial, const QString& natLancamento);
    // The posting-nature name shown in the grid ("Crédito", "Débito",
    // "Indiferente"; empty for anything else).
    static QString NomeNatureza(const QString& natureza);
};
