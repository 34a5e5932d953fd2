/*
 * Converts a freight bill between its struct form and the ordered (field name, text) pairs the
 * dialog fills, and reads a map of field texts back into the struct. Money values go out with two
 * decimals in the Brazilian format and come back through FLeValorDigitado. It also checks a
 * carrier row chosen for the bill: it trims the name and plate, flags a missing state, and sets a
 * refusal text when the document or the state registration fails validation. Callers that fill
 * fields in list order get them set in that order.
 */
#include "einvoice/import/DadosConhecimentoNFe.h"

#include "core/ValorDigitado.h"
#include "core/FuncoesDocumento.h"
#include "einvoice/import/ConsultasConhecimentoNFe.h"

#include <QLocale>

namespace {

// Every numeric field is shown with exactly two decimals in pt-BR form, so 1234.5 becomes
// "1.234,50".
QString ValorDadosConhec(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

} // namespace

// The pairs follow the struct's fields, except that IcmConhec is not in the list. The carrier code
// and name come first.
QList<QPair<QString, QString>> FTextosConhecimentoNFe(const TDadosConhecimentoNFe& d)
{
    return {{QStringLiteral("CodTranspt"), d.CodTranspt},
            {QStringLiteral("MostraTransportadora"), d.NomeTranspt},
            {QStringLiteral("PlacaVeiculo"), d.PlacaVeiculo},
            {QStringLiteral("NumeroConhec"), d.NumeroConhec},
            {QStringLiteral("Especie"), d.Especie},
            // The kind of freight before the due date: FOB keeps it, CIF clears it.
            {QStringLiteral("CifFob"), d.CifFob},
            {QStringLiteral("VencFreteConh"), d.VencFreteConh},
            {QStringLiteral("FreteConhec"), ValorDadosConhec(d.FreteConhec)},
            {QStringLiteral("NOPConh"), d.NOPConh},
            {QStringLiteral("SerieFreteConhec"), d.SerieFreteConhec},
            {QStringLiteral("BaseIcmConhec"), ValorDadosConhec(d.BaseIcmConhec)},
            {QStringLiteral("AliqIcmConhec"), ValorDadosConhec(d.AliqIcmConhec)},
            {QStringLiteral("SitFreteConhec"), d.SitFreteConhec},
            {QStringLiteral("TotalNfConhec"), ValorDadosConhec(d.TotalNfConhec)},
            {QStringLiteral("STConhec"), ValorDadosConhec(d.STConhec)},
            {QStringLiteral("Encargos"), ValorDadosConhec(d.Encargos)},
            {QStringLiteral("Desconto"), ValorDadosConhec(d.Desconto)},
            {QStringLiteral("ObsFisc"), d.ObsFisc},
            {QStringLiteral("ContaCxa"), d.ContaCxa},
            {QStringLiteral("CentroCusto"), d.CentroCusto}};
}

// Only the fields a recorded bill carries are listed. Carrier code, name, bill number and species
// are absent, so those fields keep what they already show. A null due date yields an empty text.
QList<QPair<QString, QString>> FTextosConhecimentoGravado(const TConhecimentoGravado& g)
{
    QList<QPair<QString, QString>> t{
        {QStringLiteral("FreteConhec"), ValorDadosConhec(g.Frete)},
        {QStringLiteral("TotalNfConhec"), ValorDadosConhec(g.TotalNfConhec)},
        {QStringLiteral("NOPConh"), g.Nop},
        {QStringLiteral("BaseIcmConhec"), ValorDadosConhec(g.BaseIcm)},
        {QStringLiteral("AliqIcmConhec"), ValorDadosConhec(g.AliqIcm)},
        {QStringLiteral("CifFob"), g.CifFob},
        {QStringLiteral("SitFreteConhec"), g.SitFrete},
        {QStringLiteral("SerieFreteConhec"), g.Serie},
        {QStringLiteral("VencFreteConh"), g.Vencimento.isNull() ? QString() : g.Vencimento.toString(QStringLiteral("dd/MM/yyyy"))}};
    // An empty plate is left out rather than sent as an empty text, so a plate already in the
    // field survives.
    if (!g.Placa.isEmpty())
        t.append({QStringLiteral("PlacaVeiculo"), g.Placa});
    // The ICMS as it was entered, after the base and rate computed it.
    t.append({QStringLiteral("IcmConhec"), ValorDadosConhec(g.Icm)});
    return t;
}

QList<QPair<QString, QString>> FTextosSemConhecimento()
{
    // The reset values match the struct's defaults: zero amounts, species "CTR", "C" freight and
    // empty texts. Carrier, number and plate are not touched.
    return {{QStringLiteral("FreteConhec"), ValorDadosConhec(0)},
            {QStringLiteral("Especie"), QStringLiteral("CTR")},
            {QStringLiteral("CifFob"), QStringLiteral("C")},
            {QStringLiteral("SitFreteConhec"), QString()},
            {QStringLiteral("VencFreteConh"), QString()},
            {QStringLiteral("NOPConh"), QString()},
            {QStringLiteral("ObsFisc"), QString()},
            {QStringLiteral("SerieFreteConhec"), QString()},
            {QStringLiteral("BaseIcmConhec"), ValorDadosConhec(0)},
            {QStringLiteral("AliqIcmConhec"), ValorDadosConhec(0)}};
}

// Columns are read by index: 0 name, 1 plate, 2 state, 3 document, 4 kind of person, 5 state
// registration. value() past the end gives an invalid QVariant, so a short row yields empty texts.
// The registration is checked only when the document passed and the kind is not "F". The first
// failure found becomes Recusa.
TTransportadoraConhecimentoNFe FConfereTransportadoraConhecimento(const QVariantList& linha)
{
    TTransportadoraConhecimentoNFe t;
    t.Nome = linha.value(0).toString().trimmed();
    t.Placa = linha.value(1).toString().trimmed();
    const QString estado = linha.value(2).toString().trimmed();
    t.SemEstado = estado.isEmpty();
    const QString pessoa = linha.value(4).toString().trimmed();
    QString documento = linha.value(3).toString().trimmed();
    documento.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    if (!ValidaCpfCnpj(documento, pessoa))
        t.Recusa = QStringLiteral("CNPJ ou CPF inválido para esta transportadora!");
    else if (pessoa != QLatin1String("F") && !FValidaInscricaoEstadual(linha.value(5).toString().trimmed(), estado))
        t.Recusa = QStringLiteral("Inscrição Estadual inválida para esta transportadora!");
    return t;
}

double FNumeroConhecimentoNFe(const QString& texto)
{
    // v starts at 0, so 0 is returned unless FLeValorDigitado writes a value into it.
    double v = 0;
    FLeValorDigitado(texto, -1, v);
    return v;
}

TDadosConhecimentoNFe FConhecimentoDosTextos(const QMap<QString, QString>& textos)
{
    // A missing field name gives an empty text, and every text is trimmed.
    const auto texto = [&textos](const char* nome) { return textos.value(QString::fromLatin1(nome)).trimmed(); };
    const auto numero = [&textos](const char* nome) {
        return FNumeroConhecimentoNFe(textos.value(QString::fromLatin1(nome)));
    };
    TDadosConhecimentoNFe d;
    d.CodTranspt = texto("CodTranspt");
    d.NomeTranspt = texto("MostraTransportadora");
    d.PlacaVeiculo = texto("PlacaVeiculo");
    d.NumeroConhec = texto("NumeroConhec");
    const QString vencimento = textos.value(QStringLiteral("VencFreteConh"));
    // The date is kept as typed, but it counts as empty when nothing but slashes and spaces
    // remain, as with a blank masked "  /  /    ".
    d.VencFreteConh = QString(vencimento).remove(QLatin1Char('/')).trimmed().isEmpty() ? QString() : vencimento;
    d.Especie = texto("Especie");
    d.CifFob = texto("CifFob");
    d.FreteConhec = numero("FreteConhec");
    d.NOPConh = texto("NOPConh");
    d.SerieFreteConhec = texto("SerieFreteConhec");
    d.BaseIcmConhec = numero("BaseIcmConhec");
    d.AliqIcmConhec = numero("AliqIcmConhec");
    d.IcmConhec = numero("IcmConhec");
    d.SitFreteConhec = texto("SitFreteConhec");
    d.TotalNfConhec = numero("TotalNfConhec");
    d.STConhec = numero("STConhec");
    d.Encargos = numero("Encargos");
    d.Desconto = numero("Desconto");
    d.ContaCxa = QString(textos.value(QStringLiteral("ContaCxa"))).remove(QLatin1Char('.')).trimmed();
    d.CentroCusto = texto("CentroCusto");
    d.ObsFisc = texto("ObsFisc");
    return d;
}
