/*
 * Plain text helpers over QString: fixed-width filling and cutting, digit filters, SQL quoting, a
 * message built from a database error, and the host name. Each function works only on its
 * arguments. Where a width is checked, zero or less gives an empty text.
 */
#include "core/FuncoesTexto.h"

#include <QHostInfo>
#include <QSysInfo>

QString ZeroEsquerda(const QString& texto, int n)
{
    if (n <= 0)
        return QString();
    // Trimming comes before cutting, so "  123 " with n 5 gives "00123"; a longer text keeps its
    // last characters, so "1234567" with n 4 gives "4567".
    return texto.trimmed().right(n).rightJustified(n, QLatin1Char('0'));
}

QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& novo)
{
    if (procurado.isEmpty())
        return texto;
    QString r = texto;
    r.replace(procurado, novo);
    // When the replacement equals or contains the searched text, only the single pass above runs.
    // Example: "a    b" with "  " replaced by " " becomes "a  b" after the first pass and "a b" in
    // the loop.
    if (novo != procurado && !novo.contains(procurado)) {
        // Replacements that only join pieces ("  " by " ") end quickly; the
        // cap keeps a rewriting that keeps producing the searched text from
        // running forever.
        for (int passo = 0; passo < 10000 && r.contains(procurado); ++passo)
            r.replace(procurado, novo);
    }
    return r;
}

bool FContemTexto(const QString& parte, const QString& texto)
{
    return parte.isEmpty() || texto.contains(parte, Qt::CaseSensitive);
}

QString FDireita(const QString& texto, int n)
{
    return n <= 0 ? QString() : texto.right(n);
}

QString FEspacos(int n)
{
    return n <= 0 ? QString() : QString(n, QLatin1Char(' '));
}

QString FEspacosEsquerda(int n, const QString& texto)
{
    return texto.rightJustified(n, QLatin1Char(' '));
}

QString FReplica(const QString& texto, int n)
{
    return n <= 0 ? QString() : texto.repeated(n);
}

QString FAjustaEsquerda(const QString& texto, int n)
{
    if (n <= 0)
        return QString();
    // The cut comes before the trim, so leading blanks are dropped too: " ab" with n 3 gives "ab
    // ".
    return texto.left(n).trimmed().leftJustified(n, QLatin1Char(' '));
}

QString FAjustaDireita(const QString& texto, int n)
{
    if (n <= 0)
        return QString();
    return texto.right(n).rightJustified(n, QLatin1Char(' '));
}

QString FCompletaDireita(const QString& texto, int n, QChar caractere)
{
    if (n <= 0)
        return QString();
    // The third argument of leftJustified cuts a longer text to its first n characters.
    return texto.leftJustified(n, caractere, true);
}

QString FCompletaEsquerda(const QString& texto, int n, QChar caractere)
{
    if (n <= 0)
        return QString();
    return texto.right(n).rightJustified(n, caractere);
}

bool FSoDigitos(const QString& texto)
{
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString FSoNumeros(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

QString FSoNumerosVirgula(const QString& texto)
{
    QString r;
    for (QChar c : texto.trimmed())
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(','))
            r += c;
    return r;
}

int FUltimaPosicao(const QString& texto, QChar caractere)
{
    return int(texto.lastIndexOf(caractere)) + 1;
}

int FCodigoAscii(const QString& texto)
{
    if (texto.isEmpty())
        return 0;
    // Latin-1 code of the character, as the program's 8-bit texts had it.
    const QByteArray b = texto.left(1).toLatin1();
    return b.isEmpty() ? 0 : int(static_cast<unsigned char>(b[0]));
}

QString FDigitoParaCaractere(int digito)
{
    return digito >= 0 && digito <= 9 ? QString(QChar(u'0' + digito)) : QString();
}

QString FMsgCampoInexistente(const QString& erro)
{
    // The table is the text before the first colon, or the whole text when there is none. The
    // field lies between " FIELD " (7 characters, hence ini + 7) and the next " NOT ", in any
    // case, with quotes removed: "ITENS: Field 'CODPROD' not found" gives table "ITENS" and field
    // "CODPROD".
    const QString tabela = erro.section(QLatin1Char(':'), 0, 0);
    QString campo;
    const int ini = erro.indexOf(QLatin1String(" FIELD "), 0, Qt::CaseInsensitive);
    if (ini >= 0) {
        const int depois = ini + 7;
        const int fim = erro.indexOf(QLatin1String(" NOT "), depois, Qt::CaseInsensitive);
        campo = fim >= 0 ? erro.mid(depois, fim - depois) : erro.mid(depois);
        campo.remove(QLatin1Char('\''));
        campo = campo.trimmed();
    }
    return QStringLiteral("Atenção a Tabela ") + tabela + QStringLiteral(" está sem o seguinte campo -> ") + campo;
}

QString NomeComputador()
{
    QString nome = QHostInfo::localHostName();
    // An empty local host name falls back to the machine host name.
    if (nome.isEmpty())
        nome = QSysInfo::machineHostName();
    return nome;
}

QString QuotedStr(const QString& texto)
{
    QString t = texto;
    // Doubling each quote keeps the literal closed: d'água becomes 'd''água'.
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}
