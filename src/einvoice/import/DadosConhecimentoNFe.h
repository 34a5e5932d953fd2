#pragma once

// The freight bill of an imported NF-e as the "Dados do Conhecimento"
// dialog keeps it, and the texts its fields show.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariantList>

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
// The fields' texts, by field name and in the order they are filled: of a
// bill already entered with another invoice of the same carrier (its plate
// only when it has one), and of no bill at all (an empty text clears).
struct TConhecimentoGravado;
QList<QPair<QString, QString>> FTextosConhecimentoGravado(const TConhecimentoGravado& g);
QList<QPair<QString, QString>> FTextosSemConhecimento();
// The carrier typed for the bill, from its row (name, plate, state,
// document, kind of person, state registration): what the fields show, a
// notice when its state is not registered, and why it is refused (a bad
// document, or a bad registration of a legal entity; empty: accepted).
struct TTransportadoraConhecimentoNFe {
    QString Nome, Placa, Recusa;
    bool SemEstado = false;
};
TTransportadoraConhecimentoNFe FConfereTransportadoraConhecimento(const QVariantList& linha);
// A value typed in the Brazilian format ("1.234,56").
double FNumeroConhecimentoNFe(const QString& texto);
