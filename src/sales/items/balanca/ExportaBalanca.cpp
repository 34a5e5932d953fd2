/*
 * Writes the label scales' item files from the database. TParamBalanca::Le reads the branch's
 * bar-code settings. PGravaArquivoBalanca then walks the products whose reference begins with the
 * identifier and builds a TProdutoBalanca for each, taking validity from the free field titled
 * VALIDADE. For each product it appends the record from the formatter it was given, and writes the
 * records a hundred at a time.
 */
#include "sales/items/balanca/ExportaBalanca.h"

#include "core/Excecoes.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QFile>
#include <cmath>

namespace {

// Left-filled with "0" to n; a longer text keeps its rightmost n.
QString Zeros(const QString& t, int n) { return t.size() > n ? t.right(n) : t.rightJustified(n, QLatin1Char('0')); }

// Pads with blanks on the right to n, and the true flag cuts a longer text to its first n
// characters, so every field keeps its width.
QString Campo(const QString& t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }

QByteArray Linha(const QString& registro) { return registro.toLatin1() + "\r\n"; }

QString CodigoEnvio(const TProdutoBalanca& p, const TParamBalanca& par)
{
    // Skips as many leading characters as the identifier has, takes DigsRef of them, zero-fills to
    // 6 and trims. Reference "2001234", identifier "2" and DigsRef 6 give "001234". Trailing
    // blanks survive the fill and are trimmed after it, so "12  " gives "0012", shorter than 6.
    QString c = Zeros(p.Referencia.mid(par.Identificador.size(), par.DigsRef), 6).trimmed();
    // Refits the code to TamCodEnvio when that is set: "001234" becomes "1234" with 4 and
    // "00001234" with 8.
    if (par.TamCodEnvio > 0)
        c = Zeros(c, par.TamCodEnvio);
    return c;
}

QString Validade(int dias) { return Zeros(QString::number(dias), 3); }

} // namespace

TParamBalanca TParamBalanca::Le(TConexao* conexao, const QString& codEmpresa)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select DECIMAISCODBARRA, IDENBALANCACODBARRA, DIGSREFCODBARRA, TAMCODENVIO, "
                                   "DIGSPRBALANCA from PARAMPDV where CODEMPRESA = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    q.Open();
    TParamBalanca p;
    if (q.IsEmpty())
        return p;
    p.Identificador = q.FieldByName(QStringLiteral("IDENBALANCACODBARRA")).AsString().trimmed();
    p.DigsRef = int(q.FieldByName(QStringLiteral("DIGSREFCODBARRA")).AsFloat());
    p.TamCodEnvio = int(q.FieldByName(QStringLiteral("TAMCODENVIO")).AsFloat());
    p.DigsPreco = int(q.FieldByName(QStringLiteral("DIGSPRBALANCA")).AsFloat());
    p.Decimais = int(q.FieldByName(QStringLiteral("DECIMAISCODBARRA")).AsFloat());
    return p;
}

int FValidadeBalanca(const QStringList& titulos, const QStringList& campos)
{
    // k is overwritten on each match, so when several titles read VALIDADE the last one wins. The
    // match ignores case and surrounding blanks.
    int k = -1;
    for (int i = 0; i < titulos.size(); ++i)
        if (titulos[i].trimmed().toUpper() == QLatin1String("VALIDADE"))
            k = i;
    if (k < 0 || k >= campos.size())
        return 0;
    // The days are the text before the first blank. "30 dias" gives 30, while "30" with no blank,
    // or text that is not a number, gives 0.
    const int branco = campos[k].indexOf(QLatin1Char(' '));
    if (branco < 0)
        return 0;
    bool ok = false;
    const int dias = campos[k].left(branco).trimmed().toInt(&ok);
    return ok ? dias : 0;
}

QByteArray FRegistroCadTxt(const TProdutoBalanca& p, const TParamBalanca& par)
{
    // Unlike CodigoEnvio, this skips exactly one leading character and takes DigsRef - 1
    // characters. The length is clamped at 0, so a DigsRef of 0 takes nothing and the code is
    // "000000".
    const QString codigo = Zeros(p.Referencia.mid(1, qMax(0, par.DigsRef - 1)).trimmed(), 6);
    // The price is in cents with any separator stripped, so 12.5 gives "1250", zero-filled to
    // "0001250". The record is the 6-character code, U or P, a 22-character description, a 7-digit
    // price and 3-digit validity.
    QString preco = QString::number(p.Preco * 100, 'g', 15);
    preco.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    return Linha(codigo + (p.Unidade.trimmed() == QLatin1String("UNID") ? QStringLiteral("U") : QStringLiteral("P")) +
                 Campo(p.Descricao, 22) + Zeros(preco.trimmed(), 7) + Validade(p.Validade));
}

QByteArray FRegistroSetorTxt(const TProdutoBalanca& p, const TParamBalanca& par)
{
    return Linha(Campo(QStringLiteral("MERCEARIA"), 12) + CodigoEnvio(p, par) + QStringLiteral("0001") +
                 QStringLiteral("001"));
}

QByteArray FRegistroTxItens(const TProdutoBalanca& p, const TParamBalanca& par)
{
    // Cents are rounded and left-filled with zeros to DigsPreco: 12.5 with 6 gives "001250".
    // rightJustified does not truncate, so a longer price keeps all its digits.
    const QString preco = QString::number(std::llround(p.Preco * 100)).rightJustified(par.DigsPreco, QLatin1Char('0'));
    return Linha(QStringLiteral("0104") +
                 (p.Unidade.trimmed() == QLatin1String("UNID") ? QStringLiteral("1") : QStringLiteral("0")) +
                 CodigoEnvio(p, par) + preco + Validade(p.Validade) + Campo(p.Descricao, 35));
}

int PGravaArquivoBalanca(TConexao* conexao, const TParamBalanca& par, const QString& arquivo, TRegistroBalanca registro,
                         const TProgressoBalanca& progresso)
{
    // The LIKE pattern for references starting with the identifier. An empty identifier leaves
    // "%", which matches every non-null reference.
    const QString filtro = par.Identificador + QLatin1Char('%');
    QStringList titulos;
    {
        TQueryBdeDbExpress t(conexao);
        t.SQL().SetText(QStringLiteral("select CAMPOLIVREPROD1, CAMPOLIVREPROD2, CAMPOLIVREPROD3, CAMPOLIVREPROD4 "
                                       "from PARACAD"));
        t.Open();
        for (int i = 1; i <= 4; ++i)
            titulos << (t.IsEmpty() ? QString() : t.FieldByName(QStringLiteral("CAMPOLIVREPROD%1").arg(i)).AsString());
    }
    int total = 0;
    {
        TQueryBdeDbExpress c(conexao);
        c.SQL().SetText(QStringLiteral("select count(*) as TotRec from PRODUTO where REFERENCIA like :PRef"));
        c.ParamByName(QStringLiteral("PRef")).SetAsString(filtro);
        c.Open();
        total = int(c.FieldByName(QStringLiteral("TotRec")).AsFloat());
    }
    // The total comes from its own query before the file is opened, so the first call, with -1,
    // arrives even when opening then fails.
    if (progresso)
        progresso(-1, total);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Erro de entrada/saída ao gravar %1:\r%2").arg(arquivo, f.errorString()));
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select CAMPOLIVRE1, CAMPOLIVRE2, CAMPOLIVRE3, CAMPOLIVRE4, UNIDADESAIDA, REFERENCIA, "
                                   "PRECO, DESCRICAO from PRODUTO where REFERENCIA like :PRef"));
    q.ParamByName(QStringLiteral("PRef")).SetAsString(filtro);
    q.Open();
    QByteArray bloco;
    int feitos = 0;
    for (; !q.Eof(); q.Next()) {
        TProdutoBalanca p;
        p.Referencia = q.FieldByName(QStringLiteral("REFERENCIA")).AsString();
        p.Unidade = q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString();
        p.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        p.Preco = q.FieldByName(QStringLiteral("PRECO")).AsFloat();
        p.Validade = FValidadeBalanca(titulos, {q.FieldByName(QStringLiteral("CAMPOLIVRE1")).AsString(),
                                                q.FieldByName(QStringLiteral("CAMPOLIVRE2")).AsString(),
                                                q.FieldByName(QStringLiteral("CAMPOLIVRE3")).AsString(),
                                                q.FieldByName(QStringLiteral("CAMPOLIVRE4")).AsString()});
        bloco += registro(p, par);
        // Every hundredth product flushes the buffer and reports progress. A short write raises.
        if (++feitos % 100 == 0) {
            if (f.write(bloco) != bloco.size())
                throw Exception(QStringLiteral("Erro de entrada/saída ao gravar %1:\r%2").arg(arquivo, f.errorString()));
            bloco.clear();
            if (progresso)
                progresso(feitos, total);
        }
    }
    // Flushes what remains, possibly nothing, so the final progress call comes even when the count
    // is not a multiple of 100.
    if (f.write(bloco) != bloco.size())
        throw Exception(QStringLiteral("Erro de entrada/saída ao gravar %1:\r%2").arg(arquivo, f.errorString()));
    f.close();
    if (progresso)
        progresso(feitos, total);
    return feitos;
}
