#pragma once
// What the main menu reads and writes at sign-on: the accounting mask of the
// branch and the shared print setting of each menu option's report.
#include <QString>
#include <QStringList>

class TSQLConnection;

struct TMascaraContabil {
    bool contasPorFilial = false; // the chart of accounts is kept per branch
    QString mascara;              // PARACTB's mask (the branch's own when per branch)
};

// The accounting parameters (PARACTB).
TMascaraContabil FMascaraContabil(TSQLConnection* conexao);

// The statement of the menu's shared RelatorP dataset: one option's print
// setting (system, menu option, local setting), found by name by the printing
// code.
QString FTextoConfiguracaoRelatorio();

// Of the given menu options, those that have no "*DEFAULT*" print setting
// (RELATORP) of the system yet.
QStringList FOpcoesSemConfiguracaoPadrao(TSQLConnection* conexao, const QString& sistema, QStringList opcoes);

// Writes the "*DEFAULT*" print setting of each option in one transaction,
// from the defaults of its report (RLPADRAO), else the first one, else a
// 66-line form with 3-line margins.
void PGravaConfiguracaoPadrao(TSQLConnection* conexao, const QString& sistema, const QStringList& opcoes);

// A station's first sign-on: every screen of the menu (by form class) gets
// the shared printer setting of its report ("*DEFAULT*" row of RELATORP, from
// the defaults of RLPADRAO), so that its listing prints and previews at once
// instead of asking to be configured. Rows already there are kept; a failed
// write (another terminal wrote the same rows first) is let go.
void PGaranteConfiguracaoPadrao(TSQLConnection* conexao, const QString& sistema, const QStringList& classes);
