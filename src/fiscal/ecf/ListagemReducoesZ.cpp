/*
 * Prints one line per reduction of the branch, giving printer, date, number and the eight figures,
 * then a line of totals between two ruled lines. Each figure is added to its total as it is read,
 * so the totals cover exactly the lines printed.
 */
#include "fiscal/ecf/ListagemReducoesZ.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/db/Query.h"
#include "fiscal/ecf/ReducoesZ.h"
#include "printing/PrintFast.h"

void PListaReducoesZ(TQuery& consulta, const QString& codEmpresa, TPrintFast& pf)
{
    // An empty printer and an invalid date take every reduction, and the query is left open on
    // them.
    FAbreReducoesZ(consulta, codEmpresa, QString(), QDate());
    double totais[8] = {};
    // Starting columns of the eight figures. The first six are 16 wide and the last two 14, so 146
    // + 14 = 160 ends exactly at the page width.
    const int colunas[8] = {29, 46, 63, 80, 97, 114, 131, 146};
    const auto mascara = [](int i) {
        return i < 6 ? QStringLiteral("#,###,###,##0.00") : QStringLiteral("###,###,##0.00");
    };
    const auto largura = [](int i) { return i < 6 ? 16 : 14; };
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        pf.PImprimeColuna(QString(), FAjustaDireita(consulta.FieldByName(QStringLiteral("PDV")).AsString(), 4), 0, false);
        pf.PImprimeColuna(QString(),
                          FAjustaDireita(consulta.FieldByName(QStringLiteral("DTULTRED")).AsDate().toString(
                                             QStringLiteral("dd/MM/yyyy")),
                                         10),
                          6, false);
        pf.PImprimeColuna(QString(), FAjustaDireita(consulta.FieldByName(QStringLiteral("NUMULTRED")).AsString(), 4), 20,
                          false);
        for (int i = 0; i < 8; ++i) {
            const double v = consulta.FieldByName(QLatin1String(ColunasReducaoZ[i])).AsFloat();
            totais[i] += v;
            // i == 7 marks the last column of the line, as on the ruled lines.
            pf.PImprimeColuna(QString(), FAjustaDireita(FFormataValorMascara(mascara(i), v), largura(i)), colunas[i], i == 7);
        }
    }
    pf.PImprimeColuna(QString(), FReplica(QStringLiteral("-"), 160), 0, true);
    pf.PImprimeColuna(QString(), QStringLiteral("TOTAIS ............."), 0, false);
    for (int i = 0; i < 8; ++i)
        pf.PImprimeColuna(QString(), FAjustaDireita(FFormataValorMascara(mascara(i), totais[i]), largura(i)), colunas[i],
                          i == 7);
    pf.PImprimeColuna(QString(), FReplica(QStringLiteral("-"), 160), 0, true);
}
