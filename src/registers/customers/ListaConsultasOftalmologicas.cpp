/*
 * Keeps one customer's optical consultations in memory as column maps, loaded and saved whole
 * through TConsultasOftalmologicas. A consultation is identified by its date and trimmed patient
 * name; Localiza matches on these, and Guarda, Exclui and Recusa rely on it. Screen text is
 * converted both ways with comma decimals: Numero parses it and TextoNumero formats it. Textos,
 * TextosVazios and LinhasGrade produce what the screen shows.
 */
#include "registers/customers/ListaConsultasOftalmologicas.h"

#include "core/FuncoesData.h"
#include "registers/customers/ConsultasOftalmologicas.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace {

const QString kClienteSemCodigo = QStringLiteral("00000000");
const QString kFormatoDataConsulta = QStringLiteral("dd/MM/yyyy");

} // namespace

double TListaConsultasOftalmologicas::Numero(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

QString TListaConsultasOftalmologicas::TextoNumero(double v)
{
    // There is no grouping, so Numero reads the result back: 1234.5 prints "1234,50".
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool TListaConsultasOftalmologicas::PodeConfigurarLogo(const QString& usuario)
{
    // The comparison ignores case: "admin" or "Mestre" may configure the logo.
    const QString u = usuario.toUpper();
    return u == QLatin1String("ADMIN") || u == QLatin1String("MESTRE");
}

void TListaConsultasOftalmologicas::Carrega(TConexao* conexao, const QString& codigo)
{
    m_consultas.clear();
    // No connection, a blank code or the eight-zero code leaves the list empty.
    if (conexao && !codigo.trimmed().isEmpty() && codigo != kClienteSemCodigo)
        m_consultas = TConsultasOftalmologicas(conexao).Consultas(codigo);
}

void TListaConsultasOftalmologicas::Grava(TConexao* conexao, const QString& codigo) const
{
    // The whole in-memory list is handed over at once.
    TConsultasOftalmologicas(conexao).Grava(codigo, m_consultas);
}

int TListaConsultasOftalmologicas::Localiza(const QString& data, const QString& paciente) const
{
    const QDate d = FTextoParaData(data);
    // The first match wins; -1 when no consultation has that date and patient.
    for (int i = 0; i < m_consultas.size(); ++i)
        if (m_consultas.at(i).value(QStringLiteral("DATACONS")).toDate() == d
            && m_consultas.at(i).value(QStringLiteral("PACIENTE")).toString().trimmed() == paciente.trimmed())
            return i;
    return -1;
}

TListaConsultasOftalmologicas::TRecusa TListaConsultasOftalmologicas::Recusa(const TTextos& textos, bool inclusao) const
{
    // Checks run in order, and the first failure is returned with the column to focus. Duplicates
    // are checked only when adding, and an empty result accepts.
    const QString paciente = textos.Colunas.value(QStringLiteral("PACIENTE"));
    if (paciente.trimmed().isEmpty())
        return {QStringLiteral("Paciente não foi informado favor verificar."), QStringLiteral("PACIENTE")};
    if (Numero(textos.Colunas.value(QStringLiteral("VALOR"))) < 0)
        return {QStringLiteral("Valor da consulta não pode ser negativo."), QStringLiteral("VALOR")};
    if (inclusao && Localiza(textos.Data, paciente) >= 0)
        return {QStringLiteral("Já existe esta consulta cadastrada. Não sera possível recadastra-la."), QString()};
    return {};
}

void TListaConsultasOftalmologicas::Guarda(const TTextos& textos)
{
    const QString paciente = textos.Colunas.value(QStringLiteral("PACIENTE"));
    int i = Localiza(textos.Data, paciente);
    // An unmatched date and patient appends a new record; otherwise the match is overwritten in
    // place.
    if (i < 0) {
        m_consultas.append(QVariantMap{{QStringLiteral("PACIENTE"), paciente.trimmed()}});
        i = m_consultas.size() - 1;
    }
    QVariantMap& r = m_consultas[i];
    // Numeric columns are stored as numbers, so "0,00" and a blank both store 0.
    for (const QString& c : TConsultasOftalmologicas::ColunasNumericas())
        r.insert(c, Numero(textos.Colunas.value(c)));
    for (const QString& c : TConsultasOftalmologicas::ColunasTexto())
        r.insert(c, textos.Colunas.value(c).trimmed());
    r.insert(QStringLiteral("TIPOPRISMA"), textos.TipoPrisma);
    r.insert(QStringLiteral("DATACONS"), FTextoParaData(textos.Data));
}

void TListaConsultasOftalmologicas::Exclui(const QString& data, const QString& paciente)
{
    const int i = Localiza(data, paciente);
    if (i >= 0)
        m_consultas.removeAt(i);
}

TListaConsultasOftalmologicas::TTextos TListaConsultasOftalmologicas::TextosVazios()
{
    TTextos t;
    for (const QString& c : TConsultasOftalmologicas::ColunasNumericas())
        t.Colunas.insert(c, c == QLatin1String("VALOR") ? QString() : TextoNumero(0));
    for (const QString& c : TConsultasOftalmologicas::ColunasTexto())
        t.Colunas.insert(c, QString());
    t.Colunas.insert(QStringLiteral("PACIENTE"), QString());
    return t;
}

// i must be a valid index into the list, as QList::at requires.
TListaConsultasOftalmologicas::TTextos TListaConsultasOftalmologicas::Textos(int i) const
{
    TTextos t;
    const QVariantMap& r = m_consultas.at(i);
    for (const QString& c : TConsultasOftalmologicas::ColunasNumericas())
        t.Colunas.insert(c, TextoNumero(r.value(c).toDouble()));
    for (const QString& c : TConsultasOftalmologicas::ColunasTexto())
        t.Colunas.insert(c, r.value(c).toString());
    t.Colunas.insert(QStringLiteral("PACIENTE"), r.value(QStringLiteral("PACIENTE")).toString());
    t.Data = r.value(QStringLiteral("DATACONS")).toDate().toString(kFormatoDataConsulta);
    // A negative or missing prism kind shows as 0.
    t.TipoPrisma = qMax(0, r.value(QStringLiteral("TIPOPRISMA")).toInt());
    return t;
}

QList<QStringList> TListaConsultasOftalmologicas::LinhasGrade() const
{
    QList<QStringList> linhas;
    // One row per consultation, in list order: date, doctor and patient.
    for (const QVariantMap& r : m_consultas)
        linhas << QStringList{r.value(QStringLiteral("DATACONS")).toDate().toString(kFormatoDataConsulta),
                              r.value(QStringLiteral("MEDICO")).toString(), r.value(QStringLiteral("PACIENTE")).toString()};
    return linhas;
}

bool TListaConsultasOftalmologicas::FBytesLogo(const QString& arquivo, QByteArray& bytes)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Names ending in BMP, in any case, are kept byte for byte. Anything else must decode as JPEG
    // and is re-encoded as BMP.
    if (arquivo.right(3).toUpper() == QLatin1String("BMP")) {
        bytes = f.readAll();
        return true;
    }
    QImage imagem;
    // An unopenable file, a failed decode or a failed save returns false.
    if (!imagem.loadFromData(f.readAll(), "JPEG"))
        return false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return imagem.save(&buffer, "BMP");
}
