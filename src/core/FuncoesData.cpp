/*
 * Converts between typed "dd/mm/yyyy" texts and QDate, writes dates and numbers in Portuguese
 * words, and works out business days. FDiaUtil answers either from one process-wide holiday cache
 * or with a FERIADOS query per call. TFeriadosEmMemoria fills that cache in its constructor and
 * empties it in its destructor. The cache serves only the connection it was read from.
 * FProximoDiaUtil steps forward one day at a time through FDiaUtil.
 */
#include "core/FuncoesData.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"

#include <QSet>
#include <QStringList>

namespace {

const QString kAlerta = QStringLiteral("Alerta");

QString Dois(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

const char* const kUnidades[] = {"ZERO", "UM", "DOIS", "TRÊS", "QUATRO", "CINCO", "SEIS", "SETE", "OITO", "NOVE",
                                 "DEZ", "ONZE", "DOZE", "TREZE", "QUATORZE", "QUINZE", "DEZESSEIS", "DEZESSETE",
                                 "DEZOITO", "DEZENOVE"};
const char* const kDezenas[] = {"", "", "VINTE", "TRINTA", "QUARENTA", "CINQUENTA", "SESSENTA", "SETENTA",
                                "OITENTA", "NOVENTA"};
const char* const kCentenas[] = {"", "CENTO", "DUZENTOS", "TREZENTOS", "QUATROCENTOS", "QUINHENTOS",
                                 "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};

// 1 to 999 in words.
QString Ate999(int n)
{
    // 100 is the only hundred said as "CEM"; 101 to 199 use "CENTO", so 145 is "CENTO E QUARENTA E
    // CINCO".
    if (n == 100)
        return QStringLiteral("CEM");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf8(kCentenas[n / 100]);
    int r = n % 100;
    if (r >= 20) {
        partes << QString::fromUtf8(kDezenas[r / 10]);
        if (r % 10)
            partes << QString::fromUtf8(kUnidades[r % 10]);
    } else if (r > 0) {
        partes << QString::fromUtf8(kUnidades[r]);
    }
    return partes.join(QStringLiteral(" E "));
}

// 0 to 999999 in words ("DOIS MIL E VINTE E CINCO").
QString PorExtenso(int n)
{
    if (n <= 0)
        return QString::fromUtf8(kUnidades[0]);
    const int milhares = n / 1000, resto = n % 1000;
    QString r;
    if (milhares > 0)
        r = milhares == 1 ? QStringLiteral("MIL") : Ate999(milhares) + QStringLiteral(" MIL");
    if (resto > 0) {
        if (!r.isEmpty())
            r += (resto < 100 || resto % 100 == 0) ? QStringLiteral(" E ") : QStringLiteral(" ");
        r += Ate999(resto);
    }
    return r;
}

const char* const kMesesFuncoesData[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                              "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

} // namespace

QString CompletaData(const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char('/'));
    if (partes.size() > 3)
        return texto;
    QString dia = partes.value(0).trimmed();
    QString mes = partes.value(1).trimmed();
    QString ano = partes.value(2).trimmed();
    // A part with too many digits returns the text untouched.
    if (dia.isEmpty() || !FSoDigitos(dia) || !FSoDigitos(mes) || !FSoDigitos(ano) || dia.size() > 2 || mes.size() > 2
        || ano.size() > 4)
        return texto;
    const QDate hoje = QDate::currentDate();
    if (mes.isEmpty()) {
        if (!ano.isEmpty())
            return texto; // a year without a month: nothing sensible to fill in
        mes = Dois(hoje.month());
    }
    if (ano.isEmpty())
        ano = QString::number(hoje.year());
    else if (ano.size() == 3)
        ano = QString::number(hoje.year()).left(1) + ano;
    else if (ano.size() == 2)
        ano = (ano.toInt() < LoginContext().AnoBase ? QStringLiteral("20") : QStringLiteral("19")) + ano;
    const QString r = dia.rightJustified(2, QLatin1Char('0')) + QLatin1Char('/') + mes.rightJustified(2, QLatin1Char('0'))
                      + QLatin1Char('/') + ano;
    // Only a one-digit year can still be short here: "5/3/7" gives "05/03/7" and the alert.
    if (ano.size() != 4)
        MsgAlerta(QStringLiteral("Atenção data suspeita:\n") + r, kAlerta);
    return r;
}

QDate FTextoParaData(const QString& texto)
{
    const QStringList partes = texto.trimmed().split(QLatin1Char('/'));
    if (partes.size() != 3)
        return QDate();
    bool okD, okM, okA;
    const int d = partes[0].trimmed().toInt(&okD), m = partes[1].trimmed().toInt(&okM),
              a = partes[2].trimmed().toInt(&okA);
    // The year must be exactly four characters, while day and month may have one or two; QDate
    // then rejects an out-of-range day or month.
    if (!okD || !okM || !okA || partes[2].trimmed().size() != 4)
        return QDate();
    return QDate(a, m, d); // invalid for 31/02, 29/02 outside leap years
}

bool FDataValida(const QString& texto)
{
    return FTextoParaData(texto).isValid();
}

QString FNomeMes(int mes)
{
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(kMesesFuncoesData[mes - 1]) : QString();
}

QString FNomeMesTexto(const QString& mes)
{
    bool ok = false;
    const int n = mes.trimmed().toInt(&ok);
    return ok ? FNomeMes(n) : QString();
}

QString FDataExtenso(const QString& data)
{
    const QDate d = FTextoParaData(data);
    if (!d.isValid())
        return QString();
    // Only the first day is written as an ordinal; other days and the year go through PorExtenso.
    const QString dia = d.day() == 1 ? QStringLiteral("PRIMEIRO") : PorExtenso(d.day());
    return dia + QStringLiteral(" DE ") + FNomeMes(d.month()).toUpper() + QStringLiteral(" DE ") + PorExtenso(d.year());
}

QString FUltimoDiaMes(const QString& data)
{
    bool okM, okA;
    // The positions are fixed: the month is characters 4–5 and the year 7–10, so the text must be
    // zero-padded; the day is never read. "15/02/2024" gives 01/02/2024, then one month on and one
    // day back, so "29/02/2024".
    const int m = data.mid(3, 2).toInt(&okM), a = data.mid(6, 4).toInt(&okA);
    if (!okM || !okA || m < 1 || m > 12)
        return QString();
    return QDate(a, m, 1).addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
}

void PPeriodoDoMes(const QString& data, QString& primeiro, QString& ultimo)
{
    ultimo = FUltimoDiaMes(data);
    // primeiro reuses ultimo's month and year: "29/02/2024" gives "01/02/2024".
    primeiro = ultimo.isEmpty() ? QString() : QStringLiteral("01") + ultimo.mid(2);
}

QString FInverteDiaMes(const QString& data)
{
    if (data.size() < 10)
        return data;
    return data.mid(3, 2) + QLatin1Char('/') + data.left(2) + QLatin1Char('/') + data.mid(6);
}

namespace {
struct TFeriadosLidos {
    TConexao* conexao = nullptr;
    QSet<QString> dias; // "dd/mm"
};
// The single cache shared by TFeriadosEmMemoria and FDiaUtil; null while no object lives.
TFeriadosLidos*& FeriadosLidos()
{
    static TFeriadosLidos* f = nullptr;
    return f;
}
} // namespace

TFeriadosEmMemoria::TFeriadosEmMemoria(TConexao* conexao)
{
    auto* f = new TFeriadosLidos;
    f->conexao = conexao;
    TQueryBdeDbExpress q(conexao);
    q.SQL().Add(QStringLiteral("SELECT FERIADOS.DATA FROM FERIADOS"));
    // All rows are read into the new cache before any previous cache is deleted and replaced.
    for (q.Open(); !q.Eof(); q.Next())
        f->dias.insert(q.FieldByName(QStringLiteral("DATA")).AsString().trimmed());
    delete FeriadosLidos();
    FeriadosLidos() = f;
}

TFeriadosEmMemoria::~TFeriadosEmMemoria()
{
    // Clears whatever cache is current, so an inner object ending would also remove the outer
    // one's cache.
    delete FeriadosLidos();
    FeriadosLidos() = nullptr;
}

bool FDiaUtil(TConexao* conexao, const QDate& dia)
{
    // dayOfWeek is 6 for Saturday and 7 for Sunday, so weekends never reach the holiday lookup.
    if (dia.dayOfWeek() >= 6)
        return false;
    // A different connection falls back to one query for this day and month.
    if (const TFeriadosLidos* f = FeriadosLidos(); f && f->conexao == conexao)
        return !f->dias.contains(dia.toString(QStringLiteral("dd/MM")));
    TQueryBdeDbExpress q(conexao);
    q.SQL().Add(QStringLiteral("SELECT FERIADOS.DATA FROM FERIADOS WHERE FERIADOS.DATA = :PDIA"));
    q.ParamByName(QStringLiteral("PDIA")).SetValue(dia.toString(QStringLiteral("dd/MM")));
    q.Open();
    return q.IsEmpty();
}

QDate FProximoDiaUtil(TConexao* conexao, const QDate& dia)
{
    QDate d = dia;
    // A year has at most a handful of holidays; a table full of them would
    // still end after a year of days.
    for (int i = 0; i < 366 && !FDiaUtil(conexao, d); ++i)
        d = d.addDays(1);
    // A business day passed in comes back unchanged. If none turns up within 366 steps, the last
    // day tried is returned anyway.
    return d;
}
