// Product register: the typed values made into the rows to write.
#include "registers/products/ProdutoValores.h"

#include "core/FuncoesTexto.h"
#include "core/db/Valores.h"
#include "registers/products/ProdutoTributos.h"

namespace {
// A blank or all-space value becomes a null QVariant, so it is written as NULL rather than an
// empty text. Any other value comes back as its trimmed string, not in its original type.
QVariant ValorOuNuloProduto(const QVariant& v)
{
    const QString s = v.toString().trimmed();
    return s.isEmpty() ? QVariant() : QVariant(s);
}
// Boxes are stored as "S"/"N". A null or missing variant converts to false and so gives "N".
QString MarcaProduto(const QVariant& v) { return v.toBool() ? QStringLiteral("S") : QStringLiteral("N"); }
// A blank code stays an empty string instead of going through ZeroEsquerda with the width
// `digitos`.
QString CodigoComZeros(const QVariant& v, int digitos)
{
    const QString s = v.toString().trimmed();
    return s.isEmpty() ? QString() : ZeroEsquerda(s, digitos);
}
// Each line is split at its first '=': section(0, 0) is the text before it and section(1) is
// everything after. So "01=789=1" gives key "01" and value "789=1". A line with no '=' gives the
// whole line as key and an empty value. A repeated key keeps the last line's value, because insert
// replaces.
void PartePorIgual(const QStringList& linhas, QVariantMap& destino)
{
    for (const QString& l : linhas)
        destino.insert(l.section(QLatin1Char('='), 0, 0), l.section(QLatin1Char('='), 1));
}
}

TRegrasValoresProduto::TRegrasValoresProduto(const QVariantMap& paraFat, const QVariantMap& paraCad,
                                             const QVariantMap& paraNf)
    : m_paraFat(paraFat), m_paraCad(paraCad), m_paraNf(paraNf)
{
}

// Any table name other than PARAFAT and PARANF reads PARACAD. The column is upper-cased before the
// lookup, so the maps must hold upper-case keys; an absent key yields an empty string.
QString TRegrasValoresProduto::Param(const QString& tabela, const QString& coluna) const
{
    const QVariantMap& m = tabela == QLatin1String("PARAFAT")  ? m_paraFat
                           : tabela == QLatin1String("PARANF") ? m_paraNf
                                                               : m_paraCad;
    return m.value(coluna.toUpper()).toString().trimmed();
}

// Only an exact "S" after trimming counts as on; "s" or "Sim" read as off.
bool TRegrasValoresProduto::Sim(const QString& tabela, const QString& coluna) const
{
    return Param(tabela, coluna) == QLatin1String("S");
}

// Only T and P are translated; I, S, empty or any other code passes through unchanged, and
// TipoTela undoes exactly these two.
QString TRegrasValoresProduto::TipoGravado(const QString& tipoTela)
{
    return tipoTela == QLatin1String("T")   ? QStringLiteral("R")
           : tipoTela == QLatin1String("P") ? QStringLiteral("V")
                                            : tipoTela;
}

QString TRegrasValoresProduto::TipoTela(const QString& tipoGravado)
{
    return tipoGravado == QLatin1String("R")   ? QStringLiteral("T")
           : tipoGravado == QLatin1String("V") ? QStringLiteral("P")
                                               : tipoGravado;
}

// Each step writes its own target: PRODUTO columns, PRODUTODETALHE columns, then the price columns
// and price texts into `dados`. After that come the two parameter flags and the grade maps taken
// from the "grade=value" lines.
void TRegrasValoresProduto::Preenche(const TValoresProduto& v, TDadosProduto& dados) const
{
    PreencheProduto(v, dados.Produto);
    PreencheDetalhe(v, dados.Detalhe);
    PreenchePrecos(v, dados);
    dados.GravaIcmsEmpresa = Sim(QStringLiteral("PARACAD"), QStringLiteral("TRIBUTACAOICMSEMPRESA"));
    dados.PrecoPorFilial = Sim(QStringLiteral("PARAFAT"), QStringLiteral("PRECOPORFILIAL"));
    PartePorIgual(v.BarrasPorGrade, dados.BarrasPorGrade);
    PartePorIgual(v.PrecosPorGrade, dados.PrecosPorGrade);
    // The service kind is kept only for a product shown as service ("S"); any other kind clears
    // it, even if a code was typed.
    dados.CodTipoServico = v.TipoProd == QLatin1String("S") ? v.CodTipoServico : QString();
}

// The columns of PRODUTO: those typed, then those written only under their
// parameter or when their field is shown.
void TRegrasValoresProduto::PreencheProduto(const TValoresProduto& v, QVariantMap& p) const
{
    // The columns kept in PRODUTODETALHE, or written by a rule below.
    static const QStringList aParte = {
        QStringLiteral("ALIQPIS"),          QStringLiteral("ALIQCOFINS"),        QStringLiteral("PIS_CST"),
        QStringLiteral("COFINS_CST"),       QStringLiteral("CODCSOSN"),          QStringLiteral("CONTROLERECEITUARIO"),
        QStringLiteral("PRECOMAXVENDA"),    QStringLiteral("CODIGOATIVIDADE"),   QStringLiteral("CODIGOLISTASERVICO"),
        QStringLiteral("PIS_ST"),           QStringLiteral("COFINS_ST"),         QStringLiteral("FARMACIAPOPULAR"),
        QStringLiteral("CONTACXA"),         QStringLiteral("CODVOLUME"),         QStringLiteral("LIMINILOTEENTREGA"),
        QStringLiteral("LIMFIMLOTEENTREGA"), QStringLiteral("CONTROLESERIE"),    QStringLiteral("CONTROLELOTE"),
        QStringLiteral("GARANTIA"),         QStringLiteral("CFOPDENTROUF"),      QStringLiteral("CFOPFORAUF"),
        QStringLiteral("CODFAMILIA"),       QStringLiteral("SUGESTAO"),          QStringLiteral("ACEITAPRECOZERO")};
    p.insert(QStringLiteral("TIPOPROD"), TipoGravado(v.TipoProd));
    p.insert(QStringLiteral("ATIVO"), v.Desativado ? QStringLiteral("N") : QStringLiteral("S"));
    // Every typed column not listed in aParte goes to PRODUTO as typed, with bool values turned
    // into "S"/"N". The listed ones are written only by the rules below or by PreencheDetalhe, so
    // a column whose parameter is off or whose field is hidden never reaches the row.
    for (auto i = v.Campos.cbegin(); i != v.Campos.cend(); ++i)
        if (!aParte.contains(i.key()))
            p.insert(i.key(), i.value().typeId() == QMetaType::Bool ? QVariant(MarcaProduto(i.value())) : i.value());
    // Answers a null QVariant for a column absent from Campos.
    const auto campo = [&v](const char* coluna) { return v.Campos.value(QString::fromLatin1(coluna)); };
    // Off the programme, a product is never in it.
    p.insert(QStringLiteral("FARMACIAPOPULAR"),
             v.MostraFarmaciaPopular ? MarcaProduto(campo("FARMACIAPOPULAR")) : QStringLiteral("N"));
    // With the field hidden, the column is left out of the map entirely rather than written as
    // NULL.
    if (v.MostraContaCxa)
        p.insert(QStringLiteral("CONTACXA"), ValorOuNuloProduto(campo("CONTACXA")));
    if (v.MostraVolume)
        p.insert(QStringLiteral("CODVOLUME"), ValorOuNuloProduto(campo("CODVOLUME")));
    if (Sim(QStringLiteral("PARAFAT"), QStringLiteral("UTILIZACONTROLEENTREGA"))) {
        p.insert(QStringLiteral("LIMINILOTEENTREGA"), campo("LIMINILOTEENTREGA"));
        p.insert(QStringLiteral("LIMFIMLOTEENTREGA"), campo("LIMFIMLOTEENTREGA"));
    }
    // The serial-control parameter decides two columns, CONTROLESERIE here and ACEITAPRECOZERO at
    // the end.
    const bool serie = Sim(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLESERIE"));
    if (serie)
        p.insert(QStringLiteral("CONTROLESERIE"), campo("CONTROLESERIE"));
    if (Sim(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLELOTE")))
        p.insert(QStringLiteral("CONTROLELOTE"), campo("CONTROLELOTE"));
    // The warranty text is converted with toInt, so an empty or non-numeric text is written as 0.
    p.insert(QStringLiteral("GARANTIA"), campo("GARANTIA").toString().toInt());
    p.insert(QStringLiteral("TIPODIVERSOS"), GravaTipoDiversos(v.TiposDiversos));
    if (Sim(QStringLiteral("PARANF"), QStringLiteral("IMPORTACFOPORCPDV"))) {
        p.insert(QStringLiteral("CFOPDENTROUF"), campo("CFOPDENTROUF"));
        p.insert(QStringLiteral("CFOPFORAUF"), campo("CFOPFORAUF"));
    }
    p.insert(QStringLiteral("CODFAMILIA"), ValorOuNuloProduto(campo("CODFAMILIA")));
    // The suggested price is written only while no FORMULAPV is configured, i.e. the parameter is
    // empty after trimming.
    if (Param(QStringLiteral("PARAFAT"), QStringLiteral("FORMULAPV")).isEmpty())
        p.insert(QStringLiteral("SUGESTAO"), campo("SUGESTAO"));
    if (serie)
        p.insert(QStringLiteral("ACEITAPRECOZERO"), MarcaProduto(campo("ACEITAPRECOZERO")));
}

// Unlike PRODUTO's conditional columns, every PRODUTODETALHE column is always written. The PIS and
// COFINS CSTs are widened to 2 digits and the CSOSN to 4, with blanks left empty.
void TRegrasValoresProduto::PreencheDetalhe(const TValoresProduto& v, QVariantMap& det)
{
    const auto campo = [&v](const char* coluna) { return v.Campos.value(QString::fromLatin1(coluna)); };
    det.insert(QStringLiteral("ALIQPIS"), campo("ALIQPIS"));
    det.insert(QStringLiteral("ALIQCOFINS"), campo("ALIQCOFINS"));
    det.insert(QStringLiteral("PIS_CST"), CodigoComZeros(campo("PIS_CST"), 2));
    det.insert(QStringLiteral("COFINS_CST"), CodigoComZeros(campo("COFINS_CST"), 2));
    det.insert(QStringLiteral("CODCSOSN"), CodigoComZeros(campo("CODCSOSN"), 4));
    const QString receituario = campo("CONTROLERECEITUARIO").toString().trimmed();
    // A blank prescription control is stored as "N".
    det.insert(QStringLiteral("CONTROLERECEITUARIO"), receituario.isEmpty() ? QStringLiteral("N") : receituario);
    det.insert(QStringLiteral("PRECOMAXVENDA"), campo("PRECOMAXVENDA"));
    det.insert(QStringLiteral("CODIGOATIVIDADE"), campo("CODIGOATIVIDADE"));
    det.insert(QStringLiteral("CODIGOLISTASERVICO"), campo("CODIGOLISTASERVICO"));
    // The ST boxes go in as integers 1/0, not as PRODUTO's "S"/"N".
    det.insert(QStringLiteral("PIS_ST"), campo("PIS_ST").toBool() ? 1 : 0);
    det.insert(QStringLiteral("COFINS_ST"), campo("COFINS_ST").toBool() ? 1 : 0);
}

// This is the reverse of PreenchePrecos: `campo` answers a column of the row read. The row's
// values are put into the arrays by index, 0 for the first price and 3 for the fourth.
void TRegrasValoresProduto::LePrecos(const std::function<QVariant(const QString&)>& campo, TValoresProduto& v)
{
    static const char* const lucros[] = {"LUCRO", "LUCRO2", "LUCRO3", "LUCRO4"};
    static const char* const precos[] = {"PRECO", "PRECO2", "PRECO3", "PRECO4"};
    static const char* const descs[] = {"DESCRICAOPRECO", "DESCRICAOPRECO2", "DESCRICAOPRECO3", "DESCRICAOPRECO4"};
    for (size_t n = 0; n < 4; ++n) {
        v.Lucros[n] = ValoresDb::VariantParaFloat(campo(QString::fromLatin1(lucros[n])));
        v.Precos[n] = ValoresDb::VariantParaFloat(campo(QString::fromLatin1(precos[n])));
        v.DescricoesPreco[n] = campo(QString::fromLatin1(descs[n])).toString().trimmed();
    }
    v.PrecoPromocional = ValoresDb::VariantParaFloat(campo(QStringLiteral("PRECOPROMO")));
    const auto data = [&campo](const char* coluna) {
        const QDate d = ValoresDb::VariantParaDataHora(campo(QString::fromLatin1(coluna))).date();
        // A date in year 1900 or earlier becomes an invalid QDate, and so does an invalid one,
        // since QDate::year() of an invalid date is 0. For example, year 1899 reads as no date.
        return d.year() > 1900 ? d : QDate();
    };
    v.InicioPromocao = data("DATAINIPROMO");
    v.FimPromocao = data("DATAFIMPROMO");
}

// Prices 1 to 4 with their margins and names, and the promotion, kept only
// with a price and both dates.
void TRegrasValoresProduto::PreenchePrecos(const TValoresProduto& v, TDadosProduto& dados)
{
    static const char* const lucros[] = {"LUCRO", "LUCRO2", "LUCRO3", "LUCRO4"};
    static const char* const precos[] = {"PRECO", "PRECO2", "PRECO3", "PRECO4"};
    static const char* const descs[] = {"DESCRICAOPRECO", "DESCRICAOPRECO2", "DESCRICAOPRECO3", "DESCRICAOPRECO4"};
    for (size_t n = 0; n < 4; ++n) {
        dados.Precos.insert(QString::fromLatin1(lucros[n]), v.Lucros[n]);
        dados.Precos.insert(QString::fromLatin1(precos[n]), v.Precos[n]);
        // The price name is trimmed and cut to 10 characters before it is stored.
        dados.Precos.insert(QString::fromLatin1(descs[n]), v.DescricoesPreco[n].trimmed().left(10));
    }
    dados.TextosPreco = v.TextosPreco;
    // A promotion is kept only with a price above zero and both dates valid. For example, price
    // 9.90 with only a start date is written as PRECOPROMO 0 with both dates null.
    const bool promocao = v.PrecoPromocional > 0 && v.InicioPromocao.isValid() && v.FimPromocao.isValid();
    // A null variant typed as QDate, so the date columns receive a typed NULL when no promotion is
    // kept.
    const QVariant semData(QMetaType::fromType<QDate>());
    dados.Precos.insert(QStringLiteral("PRECOPROMO"), promocao ? v.PrecoPromocional : 0.0);
    dados.Precos.insert(QStringLiteral("DATAINIPROMO"), promocao ? QVariant(v.InicioPromocao) : semData);
    dados.Precos.insert(QStringLiteral("DATAFIMPROMO"), promocao ? QVariant(v.FimPromocao) : semData);
}
