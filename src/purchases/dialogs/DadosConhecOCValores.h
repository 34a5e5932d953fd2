#pragma once

#include <QDate>
#include <QString>

// The freight bill that came with the goods of a purchase order imported
// whole. The values come proposed from the order; Ok runs every field check
// and hands them back (nothing is written here).
struct TDadosConhecOC {
    QString CodTranspt, PlacaVeiculo, NumeroConhec, Especie = QStringLiteral("CTR"), CifFob = QStringLiteral("C"),
                                                    NopConhec, SerieConhec, SitFreteConhec, ContaCxa, CentroCusto;
    QDate VencFrete;
    double FreteConhec = 0, BaseIcmConhec = 0, AliqIcmConhec = 0, IcmConhec = 0, TotalNfConhec = 0, IcmSubstit = 0,
           Encargos = 0, Desconto = 0;
};
