/*
 * Writes a text file for one branch: one P1 line from the branch's registration data, then one P2
 * line per active product. Each line is converted by Sintegra::FCodificaAnsi and ends in CR LF.
 * QSaveFile replaces the target only on commit, so an exception before that leaves any earlier
 * file untouched. Products are counted first so the progress callback gets read against total,
 * with inactive products counted too.
 */
#include "fiscal/inciso/ArquivoIncisoXII.h"

#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/Excecoes.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/entidades/Filial.h"
#include "fiscal/sintegra/CamposSintegra.h"

#include <QSaveFile>

namespace IncisoXII {

// P1, then the CGC without dots zero-padded to 14, the state registration without dots in 14, the
// municipal registration in 14, the name in 50 and 32 spaces. That is 2+14+14+14+50+32 = 126
// characters when each part fills its width, the same total as P2.
QString FRegistroP1(const QString& cgc, const QString& inscEst, const QString& inscMunicipal, const QString& razaoSocial)
{
    return QStringLiteral("P1") + ZeroEsquerda(SubstituiTexto(cgc, QStringLiteral("."), QString()).trimmed(), 14) +
           FAjustaEsquerda(SubstituiTexto(inscEst, QStringLiteral("."), QString()).trimmed(), 14) +
           FAjustaEsquerda(inscMunicipal.trimmed(), 14) + FAjustaEsquerda(razaoSocial.trimmed(), 50) + FEspacos(32);
}

QChar FSituacao(const TProduto& p)
{
    QChar letra = QLatin1Char('T');
    if (p.TipoProd == QLatin1String("S"))
        letra = QLatin1Char('S');
    if (p.SubsTrib == QLatin1String("S"))
        letra = QLatin1Char('F');
    if (p.AliqIcmsReg00 == 0 && p.BaseIcmsReg00 == 0)
        letra = QLatin1Char('N');
    if (p.AliqIcmsReg00 == 0 && p.BaseIcmsReg00 > 0)
        letra = QLatin1Char('I');
    return letra;
}

QString FPrecoCentavos(double preco)
{
    // The decimal text of the value at six places: 4,35 is 4.350000, never
    // the 434.999... that the binary product by 100 gives.
    const QString texto = QString::number(ArredondaCasas(6, preco), 'f', 6);
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    // The integer part and the first two decimals are joined; the rest is cut, not rounded. For
    // example, 1.239 gives 1.239000, then 123, then zero-padded to 12.
    const QString centavos = texto.left(ponto) + texto.mid(ponto + 1, 2);
    return ZeroEsquerda(QString::number(centavos.toLongLong()), 12);
}

QString FRegistroP2(const QString& cgc, const TProduto& p)
{
    const QChar letra = FSituacao(p);
    // The rate as a whole number of hundredths, so that it always fits in 4.
    const QString aliquota =
        letra == QLatin1Char('T') ? FNumeroParaTextoFixo(4, 0, p.AliqIcmsPdv * 100) : QStringLiteral("0000");
    return QStringLiteral("P2") + ZeroEsquerda(cgc.trimmed(), 14) + FAjustaEsquerda(p.CodProd.trimmed(), 14) +
           FAjustaEsquerda(p.Descricao.trimmed(), 50) + FAjustaEsquerda(p.UnidadeSaida.trimmed(), 6) + letra + aliquota +
           FPrecoCentavos(p.Preco) + FEspacos(23);
}

namespace {
// A query that can count its rows before they are walked (the progress
// needs the number of products), which the forward-only FAbreConsulta cannot.
std::unique_ptr<TQuery> ConsultaIncisoXII(TConexao* conexao, const QString& sql, const QVariantList& valores = {})
{
    auto q = std::make_unique<TQuery>();
    q->SetConnection(conexao);
    q->SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q->Params().Items(i).SetValue(valores[i]);
    q->Open();
    return q;
}
} // namespace

// Each branch's CODEMPRESA and NOMEEMPRESA, in the order the query returns them.
QList<QPair<QString, QString>> FFiliais(TConexao* conexao)
{
    auto q = ConsultaIncisoXII(conexao, Entidades::Filial::SqlCodEmpresaNomeEmpresaOrdemCodEmpresa());
    QList<QPair<QString, QString>> r;
    for (q->First(); !q->Eof(); q->Next())
        r.append({q->FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                  q->FieldByName(QStringLiteral("NOMEEMPRESA")).AsString()});
    return r;
}

void PGeraArquivo(TConexao* conexao, const QString& empresa, const QString& inscMunicipal, const QString& caminho,
                  const std::function<void(int lidos, int total)>& progresso)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw Exception(arquivo.errorString());
    // The CGC read from this row goes into the P1 line and into every P2 line.
    auto filial = ConsultaIncisoXII(
        conexao, QStringLiteral("SELECT CGC, INSCEST, RAZAOSOCIAL FROM FILIAIS WHERE CODEMPRESA = :P1"), {empresa});
    const QString cgc = filial->FieldByName(QStringLiteral("CGC")).AsString();
    const auto grava = [&arquivo](const QString& linha) {
        const QByteArray b = Sintegra::FCodificaAnsi(linha) + "\r\n";
        // A short write throws, which skips commit and so discards the temporary file.
        if (arquivo.write(b) != b.size())
            throw Exception(arquivo.errorString());
    };
    grava(FRegistroP1(cgc, filial->FieldByName(QStringLiteral("INSCEST")).AsString(), inscMunicipal,
                      filial->FieldByName(QStringLiteral("RAZAOSOCIAL")).AsString()));
    auto produtos = ConsultaIncisoXII(
        conexao, QStringLiteral("SELECT CODPROD, DESCRICAO, UNIDADESAIDA, TIPOPROD, SUBSTRIB, ALIQICMSREG00, "
                                "BASEICMSREG00, ALIQICMSPDV, PRECO, ATIVO FROM PRODUTO ORDER BY CODPROD"));
    const int total = produtos->RecordCount();
    int lidos = 0;
    for (produtos->First(); !produtos->Eof(); produtos->Next()) {
        if (progresso)
            progresso(++lidos, total);
        // Only products marked N are left out; any other value, blank included, is written.
        if (produtos->FieldByName(QStringLiteral("ATIVO")).AsString() == QLatin1String("N"))
            continue;
        const auto s = [&produtos](const char* c) { return produtos->FieldByName(QLatin1String(c)).AsString(); };
        const auto v = [&produtos](const char* c) { return produtos->FieldByName(QLatin1String(c)).AsFloat(); };
        // The braces fill TProduto's members in declaration order, so this list must follow that
        // order.
        grava(FRegistroP2(cgc, {s("CODPROD"), s("DESCRICAO"), s("UNIDADESAIDA"), s("TIPOPROD"), s("SUBSTRIB"),
                                v("ALIQICMSREG00"), v("BASEICMSREG00"), v("ALIQICMSPDV"), v("PRECO")}));
    }
    // Only now does the new file replace any earlier one at the path.
    if (!arquivo.commit())
        throw Exception(arquivo.errorString());
}

} // namespace IncisoXII
