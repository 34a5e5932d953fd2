#pragma once

// The freight bill of an imported NF-e as the "Dados do Conhecimento"
// dialog keeps it, and the texts its fields show.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

struct TDadosConhecimentoNFe {
    QString CodTranspt; // vazio: sem conhecimento para a entrada
    QString NomeTranspt;
    QString PlacaVeiculo;
    QString NumeroConhec;
    QString VencFreteConh; // "dd/mm/yyyy"
    QString Especie = QStringLiteral("CTR");
    QString CifFob = QStringLiteral("C");
    double FreteConhec = 0;
    QString NOPConh;
    QString SerieFreteConhec;
    double BaseIcmConhec = 0;
    double AliqIcmConhec = 0;
    double IcmConhec = 0;
    QString SitFreteConhec;
    double TotalNfConhec = 0;
    double STConhec = 0;
    double Encargos = 0;
    double Desconto = 0;
    QString ContaCxa; // 7 dígitos, sem pontos
    QString CentroCusto;
    QString ObsFisc;
};

// The fields' texts of a bill, by field name, in the order they are filled
// (values with two decimals in the Brazilian format).
QList<QPair<QString, QString>> FTextosConhecimentoNFe(const TDadosConhecimentoNFe& d);
// The bill the fields' texts (by field name) hold: texts trimmed, an empty
// due date (only its separators) left empty, the account without its dots.
TDadosConhecimentoNFe FConhecimentoDosTextos(const QMap<QString, QString>& textos);
// A value typed in the Brazilian format ("1.234,56").
double FNumeroConhecimentoNFe(const QString& texto);
