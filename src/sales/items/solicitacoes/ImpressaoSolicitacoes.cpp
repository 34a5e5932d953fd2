/*
 * Prints the requests report from rows already gathered in a TMemTable. Printing goes through
 * TPrintFast on the listing configured as "RlSolProd". The first pass over the rows only counts
 * them so progress can report a total. The second pass prints one line per row, resolving each
 * grade's description along the way. The caller receives progress through a callback and gets
 * false, with nothing printed, when the listing is not configured.
 */
#include "sales/items/solicitacoes/ImpressaoSolicitacoes.h"

#include "core/LoginContext.h"
#include "core/db/DataSet.h"
#include "core/db/MemTable.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PrintFast.h"
#include "sales/items/solicitacoes/RelatorioSolicitacoes.h"

#include <QHash>
#include <QLocale>

bool FImprimeRelatorioSolicitacoes(TConexao* conexao, TMemTable& q, const QString& periodo, bool visualiza,
                                   const std::function<void(int feitas, int total)>& progresso)
{
    TPrintFast pf;
    pf.setObjectName(QStringLiteral("ptfImprime"));
    pf.PrinterName = TPrinterName::pfEpson9pinos;
    pf.QtLines = 60;
    pf.Preview = visualiza;
    pf.PageHeader = true;
    pf.HeaderData.Title1 = QStringLiteral("RELATORIO DE SOLICITACAO DE PRODUTOS NAO DISPONIVEIS");
    pf.HeaderData.Left2 = LoginContext().NomeSistema;
    pf.HeaderData.Left3 = LoginContext().NomeEmpresa;
    pf.HeaderData.Title3 = QStringLiteral("Período: ") + periodo;
    pf.HeaderData.Right3 = QStringLiteral("USUÁRIO: ") + LoginContext().Usuario;
    TQuery relatorP;
    PreparaQueryRelatorP(relatorP, conexao);
    TTable rlPadrao;
    PreparaTabelaRlPadrao(rlPadrao, conexao);
    // Configuration must succeed before any output; on failure the function returns before the
    // rows are read or progress is reported.
    if (!ConfiguraPrintFast(pf, QStringLiteral("RlSolProd"), relatorP, rlPadrao))
        return false;
    // Set after ConfiguraPrintFast, so this width wins over the configured one; it matches the
    // 159-character rule lines below.
    pf.PageWidth = 159;
    // Counting pass so progress can report the total. The table is rewound with First() again
    // before printing.
    int linhas = 0;
    for (q.First(); !q.Eof(); q.Next())
        ++linhas;
    int feitas = 0;
    progresso(feitas, linhas);
    // Header columns start at positions 0, 10, 70, 80 and 120. In this code, true is passed only
    // for the last column of each line and for the rule lines.
    pf.PImprimeColuna(QString(), QStringLiteral("PRODUTO "), 0, false);
    pf.PImprimeColuna(QString(), QStringLiteral("DESCRICAO "), 10, false);
    pf.PImprimeColuna(QString(), QStringLiteral("GRADE "), 70, false);
    pf.PImprimeColuna(QString(), QStringLiteral("DESCRICAO "), 80, false);
    pf.PImprimeColuna(QString(), QStringLiteral("QTDE. SOLICITADA "), 120, true);
    pf.PImprimeColuna(QString(), QString(159, QLatin1Char('=')), 0, true);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The divisions' names of a grade without a description, looked up once
    // per grade.
    QHash<QString, QString> subgrades;
    // The grade description is chosen in order: "0000" prints "GRADE PADRÃO"; otherwise the row's
    // own GRADE text if it has one; otherwise the cached division names; otherwise a database
    // lookup, which is then cached. For example, two rows of grade "0012" with empty GRADE cost
    // one lookup.
    for (q.First(); !q.Eof(); q.Next()) {
        const QString grade = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
        QString descricaoGrade;
        if (grade == QLatin1String("0000"))
            descricaoGrade = QStringLiteral("GRADE PADRÃO");
        else if (!q.FieldByName(QStringLiteral("GRADE")).AsString().isEmpty())
            descricaoGrade = q.FieldByName(QStringLiteral("GRADE")).AsString();
        else if (const auto achada = subgrades.constFind(grade); achada != subgrades.cend())
            descricaoGrade = *achada;
        else {
            descricaoGrade = FDivisoesGradeSolicitacoes(conexao, grade);
            subgrades.insert(grade, descricaoGrade);
        }
        pf.PImprimeColuna(QString(), q.FieldByName(QStringLiteral("CODPROD")).AsString(), 0, false);
        pf.PImprimeColuna(QString(), q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), 10, false);
        pf.PImprimeColuna(QString(), grade, 70, false);
        pf.PImprimeColuna(QString(), descricaoGrade, 80, false);
        // Brazilian format with two decimals, right-justified to 16 characters: 1234.5 becomes
        // "1.234,50" preceded by 8 spaces.
        pf.PImprimeColuna(QString(), br.toString(q.FieldByName(QStringLiteral("QTDE_SOL")).AsFloat(), 'f', 2).rightJustified(16),
                          120, true);
        // Reported after each printed row, so the last call reports (total, total).
        progresso(++feitas, linhas);
    }
    pf.PImprimeColuna(QString(), QString(159, QLatin1Char('=')), 0, true);
    pf.PNovaPagina();
    pf.PFinalizaRelatorio();
    return true;
}
