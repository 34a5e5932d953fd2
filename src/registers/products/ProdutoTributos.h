#pragma once

#include <QList>
#include <QString>
#include <array>

// The six kinds of the first special ICMS segment (ME, EPP, MPR, PRPP, PR,
// presumed credit) as PRODUTO.TIPODIVERSOS: one digit "1".."6" per kind.
QString GravaTipoDiversos(const std::array<bool, 6>& marcados);
std::array<bool, 6> LeTipoDiversos(const QString& tipoDiversos);

// What a tax check found wrong: the message and the field it concerns.
struct TFalhaTributo {
    QString mensagem;   // empty: accepted
    QString campo;      // object name of the field to focus
    bool informacao = false; // an information box rather than a warning
};

// CST consistency of the home-state segment.
TFalhaTributo FVerificaCstIcms(const QString& cst, bool substrib, double aliquota, double base);
// The other ICMS segments: the first with CST 000 and a rate or base of
// zero (its index, the rate or the base, the warning); none: index -1.
struct TSegmentoIcms {
    QString cst;
    double aliquota = 0;
    double base = 0;
};
struct TFalhaSegmentoIcms {
    int indice = -1;
    bool naAliquota = false;
    QString mensagem;
};
TFalhaSegmentoIcms FVerificaSegmentosIcms(const QList<TSegmentoIcms>& segmentos);
// PIS and COFINS CSTs and rates.
TFalhaTributo FVerificaPisCofins(const QString& cstPis, const QString& cstCofins, bool pisSt, bool cofinsSt,
                                 double aliqPis, double aliqCofins);
