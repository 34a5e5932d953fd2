#pragma once
// The session values the main menu reads from the shared tables once the
// databases are open.
#include <QString>

class TTable;
struct TLoginContext;

// A field of the current row, trimmed; empty when the table is missing,
// closed or empty, or has no such field.
QString FTextoTabela(TTable* t, const char* campo);

// Fills the start-up values of the context: system, base year (50 when not a
// number), integration and log flags (PARACAD), company name (EMPRESA),
// rounding type and scheduled-shift tolerance (PARAPOSTO; 00:00 when not a
// time) and the system's name from the window title (from "RUZIR" on).
void PPreencheContextoInicial(TLoginContext& ctx, TTable* paraCad, TTable* empresa, TTable* paraPosto,
                              const QString& tituloJanela);

// The question asked when the database given in Caminho.Dir does not open:
// the reason and both databases, and whether to open the previous one.
QString FPerguntaConfiguracaoAnterior(const QString& motivo, const QString& bancoInformado, const QString& bancoAnterior);

// The signed-on user's access level to a form: "3" (everything) for the
// internal user or full access, else the level kept for the form.
QString FNivelAcessoSessao(const QString& nomeForm);
