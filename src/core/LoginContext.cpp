/*
 * Holds the program-wide login context, print options and grade list as function-local statics,
 * built on first call and shared by every caller, next to the last-key and event-suppression
 * globals.
 */
#include "core/LoginContext.h"

#include <QDate>

int UltimaTecla = 0;
bool IgnoraEventos = false;

TLoginContext& LoginContext()
{
    static TLoginContext contexto;
    return contexto;
}

TOpcoesImpressao& OpcoesImpressao()
{
    static TOpcoesImpressao opcoes;
    return opcoes;
}

QStringList& ListaGrades()
{
    static QStringList lista;
    return lista;
}

QDate TLoginContext::DataMovimentoData() const
{
    return QDate::fromString(DataMovimento, QStringLiteral("dd/MM/yyyy"));
}

// Only sign-on and shift fields are cleared; the system and company names, start-up parameters,
// margins and the last product search survive.
void TLoginContext::LimpaSessao()
{
    Usuario.clear();
    CodEmpresa.clear();
    NomeFilial.clear();
    EstadoFilial.clear();
    DataMovimento.clear();
    CodTurno.clear();
    LegendaTurno.clear();
    ControleTurno.clear();
    ListaControlesTurno.clear();
    NumOrdTurno.clear();
}
