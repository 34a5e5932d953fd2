#include "fuel/shifts/ConsultasCadTurnos.h"

#include "core/GravadorRegistro.h"

bool FTurnoTemMovimentos(TConexao* conexao, const QString& codTurno)
{
    // Coupons of the fiscal front-end, openings, closings (header and
    // nozzles) and tank dips all name the shift by its code.
    static const char* const kTabelas[] = {"ENCERRA", "MVTURNO", "FECHAMC", "FECHAMI", "MEDFISICA"};
    for (const char* tabela : kTabelas) {
        const QString nome = QString::fromLatin1(tabela);
        // A table that the base of this station does not hold yet has no rows.
        if (!FExisteLinha(conexao, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :P1"), {nome}))
            continue;
        if (FExisteLinha(conexao, QStringLiteral("select first 1 1 from %1 where CODTURNO = :P1").arg(nome), {codTurno}))
            return true;
    }
    return false;
}
