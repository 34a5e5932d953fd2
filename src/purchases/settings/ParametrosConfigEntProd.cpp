/*
 * Reads and writes the purchase-entry settings for TFConfigEntProd. Valores gathers the columns of
 * PARAFAT, PARANF, PARATLM and PARACAD into one map keyed by upper-case column name. Grava takes
 * such a map back, converts it through kColunasConfigEntProd into update parameters grouped by
 * table, and runs one UPDATE per table. Linha and the TLinhaParametrosEntProd accessors read
 * single values such as TipoControleSubst and SolicitaSenhaAlcada. All queries run on the
 * connection held in m_conexao.
 */
#include "purchases/settings/ParametrosConfigEntProd.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Parametros.h"

QString TLinhaParametrosEntProd::Texto(const char* coluna) const
{
    // Lookup is by upper-cased name, so "SolicitaSenhaAlcadaParametros" finds
    // SOLICITASENHAALCADAPARAMETROS. A column that was not read gives an empty string.
    return Textos.value(QString::fromLatin1(coluna).toUpper()).trimmed();
}

double TLinhaParametrosEntProd::Numero(const char* coluna) const
{
    // A missing column, or one whose value could not be read as a number, gives 0.
    return Numeros.value(QString::fromLatin1(coluna).toUpper());
}

// True only for "S" after trimming; "N", blank and null are all false.
bool TLinhaParametrosEntProd::SimNao(const char* coluna) const { return Texto(coluna) == QLatin1String("S"); }

TLinhaParametrosEntProd TConsultasConfigEntProd::Linha(const QString& sql) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    q.Open();
    TLinhaParametrosEntProd l;
    // With no row, both maps stay empty and every accessor returns its empty or zero value.
    if (q.IsEmpty())
        return l;
    // Only the current row after Open is read.
    for (int i = 0; i < q.DataSet()->FieldCount(); ++i) {
        TField& f = q.DataSet()->Fields(i);
        l.Textos.insert(f.FieldName().toUpper(), f.AsString());
        // A text column holds no number: only the numeric ones are read as such.
        try {
            // When AsFloat throws, the column is simply left out of Numeros.
            l.Numeros.insert(f.FieldName().toUpper(), f.AsFloat());
        } catch (const std::exception&) {
        }
    }
    return l;
}

namespace {

// Each setting's column, the table that keeps it and the parameter of the
// table's update that writes it; the radio groups' and the unit box's
// columns hold numbers.
struct TColunaConfigEntProd {
    const char* tabela;
    // The key in the values map: the upper-case name that the SELECTs in Valores return.
    const char* coluna;
    // Must match the placeholder in the table's UPDATE, which does not always follow the column
    // name. For example, CONTACXAFRETEENTRADA is written through PCONTACXFRETEENTRADA.
    const char* parametro;
    // True for values stored as integers: the text is converted with toInt, so "2" becomes 2 and
    // an empty value becomes 0.
    bool inteiro;
};

// Each entry must name a column that Valores reads and a parameter of its table's UPDATE. A column
// absent from the map is passed on as an invalid QVariant, or as 0 when inteiro is set.
const TColunaConfigEntProd kColunasConfigEntProd[] = {
    {"PARAFAT", "GRAVAPRINCIPALFORNECENTPROD", "PGRAVAPRINCIPALFORNECENTPROD", false},
    {"PARAFAT", "DECIMAISQTDEENT", "PDECIMAISQTDEENT", false},
    {"PARAFAT", "DECIMAISVLRENT", "PDECIMAISVLRENT", false},
    {"PARAFAT", "TIPOCONTROLESUBST", "PTIPOCONTROLESUBST", true},
    {"PARAFAT", "TIPODOCPAGARFRETE", "PTIPODOCPAGARFRETE", false},
    {"PARAFAT", "CONFGRADEENTNF", "PCONFGRADEENTNF", true},
    {"PARAFAT", "OBRIGATORIOOCENTPROD", "POBRIGATORIOOCENTPROD", false},
    {"PARAFAT", "PRODNAOCADOC", "PPRODNAOCADOC", true},
    {"PARAFAT", "PERCTOLPRECOOC", "PPERCTOLPRECOOC", false},
    {"PARAFAT", "PERCTOLQTDEOC", "PPERCTOLQTDEOC", false},
    {"PARAFAT", "GERACONTASPAGARFINAL", "PGERACONTASPAGARFINAL", false},
    {"PARAFAT", "SOLICITASENHAALTERANF", "PSOLICITASENHAALTERANF", false},
    {"PARAFAT", "SOLICITASENHAIMPORTAITEMOC", "PSOLICITASENHAIMPORTAITEMOC", false},
    {"PARAFAT", "BLOQUEIAALTERACAOQTITEMNF", "PBLOQUEIAALTERACAOQTITEMNF", false},
    {"PARAFAT", "BLOQUEIAENTQUANTMAIOROC", "PBLOQUEIAENTQUANTMAIOROC", false},
    {"PARAFAT", "IMPORTAROC", "PIMPORTAROC", false},
    {"PARAFAT", "EXIBE_REF_PROD", "PEXIBE_REF_PROD", false},
    {"PARACAD", "TOLDIFNFENTRADA", "PTOLDIFNFENTRADA", false},
    {"PARACAD", "DIFNFENTRADAPROD", "PDIFNFENTRADAPROD", true},
    {"PARANF", "GERARPAGARDTENTRADA", "PGERARPAGARDTENTRADA", false},
    {"PARANF", "CONTACXAFRETEENTRADA", "PCONTACXFRETEENTRADA", false},
    {"PARANF", "SOLICITAMARGEMST", "PSOLICITAMARGEMST", false},
    {"PARANF", "CONTASDEBCREDENTPROD", "PCONTASDEBCREDENTPROD", false},
    {"PARANF", "PERMITIRDTENTDIFERENTEDTMOV", "PPERMITIRDTENTDIFERENTEDTMOV", false},
    {"PARANF", "GERARFINANCEIROEMOUTRAFILIAL", "GERARFINANCEIROEMOUTRAFILIAL", false},
    {"PARANF", "PERMITEVENCTOFRETEEMBRANCO", "PPERMITEVENCTOFRETEEMBRANCO", false},
    {"PARANF", "OBRIGAINFORMARPLACA", "POBRIGAINFORMARPLACA", false},
    {"PARANF", "SOLICITAVLRTOTALITEMNFENT", "SOLICITAVLRTOTALITEMNFENT", false},
    {"PARANF", "ALTERARUNIDENTR", "ALTERARUNIDENTR", true},
    {"PARATLM", "PEGAPRECOULTIMAENTRADA", "PPEGAPRECOULTIMAENTRADA", false},
    {"PARATLM", "VLRTOLPRODOC", "PVlrTolProdOC", false},
};

} // namespace

// Copies every field even when the table is empty. In that case each column is stored with a null
// QVariant, so the keys still exist for the window. String values are trimmed, and other types are
// kept as read.
void TConsultasConfigEntProd::Valores(const QString& sql, QVariantMap& valores) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    q.Open();
    for (int i = 0; i < q.DataSet()->FieldCount(); ++i) {
        TField& f = q.DataSet()->Fields(i);
        QVariant v = q.IsEmpty() ? QVariant() : f.Value();
        if (v.metaType().id() == QMetaType::QString)
            v = v.toString().trimmed();
        valores.insert(f.FieldName().toUpper(), v);
    }
}

// The four SELECTs name distinct columns, so no later query overwrites an earlier key.
QVariantMap TConsultasConfigEntProd::Valores() const
{
    QVariantMap valores;
    Valores(QStringLiteral(
                "SELECT OBRIGATORIOOCENTPROD, IMPORTAROC, GERACONTASPAGARFINAL, SOLICITASENHAALTERANF, "
                "SOLICITASENHAIMPORTAITEMOC, BLOQUEIAALTERACAOQTITEMNF, BLOQUEIAENTQUANTMAIOROC, PRODNAOCADOC, "
                "PERCTOLPRECOOC, PERCTOLQTDEOC, GRAVAPRINCIPALFORNECENTPROD, DECIMAISQTDEENT, DECIMAISVLRENT, "
                "TIPOCONTROLESUBST, TIPODOCPAGARFRETE, CONFGRADEENTNF, EXIBE_REF_PROD FROM PARAFAT"),
            valores);
    Valores(QStringLiteral(
                "SELECT GERARPAGARDTENTRADA, CONTACXAFRETEENTRADA, SOLICITAMARGEMST, CONTASDEBCREDENTPROD, "
                "PERMITIRDTENTDIFERENTEDTMOV, GERARFINANCEIROEMOUTRAFILIAL, PERMITEVENCTOFRETEEMBRANCO, "
                "OBRIGAINFORMARPLACA, SOLICITAVLRTOTALITEMNFENT, ALTERARUNIDENTR FROM PARANF"),
            valores);
    Valores(QStringLiteral("SELECT PEGAPRECOULTIMAENTRADA, VLRTOLPRODOC FROM PARATLM"), valores);
    Valores(QStringLiteral("SELECT DIFNFENTRADAPROD, TOLDIFNFENTRADA FROM PARACAD"), valores);
    return valores;
}

QString TConsultasConfigEntProd::CodigoConta(const QString& digitado)
{
    QString c = digitado;
    // Removes every dot before trimming, so "12.34.567 " becomes "1234567".
    c.remove(QLatin1Char('.'));
    return c.trimmed();
}

void TConsultasConfigEntProd::Grava(const QVariantMap& valores,
                                    const std::function<void(const QString& tabela)>& antes) const
{
    QMap<QString, QVariantMap> porTabela;
    for (const TColunaConfigEntProd& c : kColunasConfigEntProd) {
        QVariant v = valores.value(QString::fromLatin1(c.coluna));
        if (c.inteiro)
            v = v.toString().trimmed().toInt();
        else if (qstrcmp(c.coluna, "CONTACXAFRETEENTRADA") == 0)
            v = CodigoConta(v.toString());
        // Each entry lands in the parameter map of its own table's update.
        porTabela[QString::fromLatin1(c.tabela)].insert(QString::fromLatin1(c.parametro), v);
    }
    // An empty observer is skipped.
    const auto avisa = [&antes](const char* tabela) {
        if (antes)
            antes(QString::fromLatin1(tabela));
    };
    // Tables are written in a fixed order: PARAFAT, PARACAD, PARANF, PARATLM. The observer hears
    // each name just before its update, and an exception from the observer or an update leaves the
    // later tables unwritten.
    avisa("PARAFAT");
    GravaParaFat(porTabela.value(QStringLiteral("PARAFAT")));
    avisa("PARACAD");
    GravaParaCad(porTabela.value(QStringLiteral("PARACAD")));
    avisa("PARANF");
    GravaParaNf(porTabela.value(QStringLiteral("PARANF")));
    avisa("PARATLM");
    GravaParaTlm(porTabela.value(QStringLiteral("PARATLM")));
}

QList<QPair<QString, QString>> TConsultasConfigEntProd::ContasFrete() const
{
    TQueryBdeDbExpress contas(m_conexao);
    // Selects debit accounts whose CONTACX is exactly seven characters, ordered by description.
    // The code is trimmed, and the description is kept as read.
    contas.SQL().SetText(QStringLiteral("SELECT CONTACX, DESCRICAO FROM PCONTAS WHERE DC = 'D' AND CONTACX LIKE "
                                        "'_______' ORDER BY DESCRICAO"));
    contas.Open();
    QList<QPair<QString, QString>> r;
    for (contas.First(); !contas.Eof(); contas.Next())
        r.append({contas.FieldByName(QStringLiteral("CONTACX")).AsString().trimmed(),
                  contas.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return r;
}

QString TConsultasConfigEntProd::TipoControleSubst() const
{
    // Returns the stored value trimmed: "1" or "2" when set, "" when PARAFAT returns no row.
    return Linha(QStringLiteral("SELECT TIPOCONTROLESUBST, CONTROLEGRADE FROM PARAFAT")).Texto("TIPOCONTROLESUBST");
}

QString TConsultasConfigEntProd::SolicitaSenhaAlcada() const
{
    // The SELECT text comes from Entidades::ParaCad. The column is found whatever case it is
    // returned in.
    return Linha(Entidades::ParaCad::SqlSolicitaSenhaAlcadaParametros()).Texto("SolicitaSenhaAlcadaParametros");
}

void TConsultasConfigEntProd::GravaParaFat(const QVariantMap& valores) const
{
    // The UPDATE has no WHERE, so every PARAFAT row takes these values.
    FExecutaComando(
        m_conexao,
        QStringLiteral(
            "UPDATE PARAFAT SET GRAVAPRINCIPALFORNECENTPROD = :PGRAVAPRINCIPALFORNECENTPROD, DECIMAISQTDEENT = "
            ":PDECIMAISQTDEENT, DECIMAISVLRENT = :PDECIMAISVLRENT, TIPOCONTROLESUBST = :PTIPOCONTROLESUBST, "
            "TIPODOCPAGARFRETE = :PTIPODOCPAGARFRETE, CONFGRADEENTNF = :PCONFGRADEENTNF, OBRIGATORIOOCENTPROD = "
            ":POBRIGATORIOOCENTPROD, PRODNAOCADOC = :PPRODNAOCADOC, PERCTOLPRECOOC = :PPERCTOLPRECOOC, PERCTOLQTDEOC = "
            ":PPERCTOLQTDEOC, GERACONTASPAGARFINAL = :PGERACONTASPAGARFINAL, SOLICITASENHAALTERANF = "
            ":PSOLICITASENHAALTERANF, SOLICITASENHAIMPORTAITEMOC = :PSOLICITASENHAIMPORTAITEMOC, "
            "BLOQUEIAALTERACAOQTITEMNF = :PBLOQUEIAALTERACAOQTITEMNF, BLOQUEIAENTQUANTMAIOROC = :PBLOQUEIAENTQUANTMAIOROC, "
            "IMPORTAROC = :PIMPORTAROC, EXIBE_REF_PROD = :PEXIBE_REF_PROD"),
        valores);
}

void TConsultasConfigEntProd::GravaParaCad(const QVariantMap& valores) const
{
    // No WHERE here either: both columns are set on every PARACAD row.
    FExecutaComando(m_conexao,
                    QStringLiteral(
                        "UPDATE PARACAD SET TOLDIFNFENTRADA = :PTOLDIFNFENTRADA, DIFNFENTRADAPROD = :PDIFNFENTRADAPROD"),
                    valores);
}

void TConsultasConfigEntProd::GravaParaNf(const QVariantMap& valores) const
{
    // GERARFINANCEIROEMOUTRAFILIAL, SOLICITAVLRTOTALITEMNFENT and ALTERARUNIDENTR bind parameters
    // without the P prefix, matching their entries in kColunasConfigEntProd.
    FExecutaComando(
        m_conexao,
        QStringLiteral(
            "UPDATE PARANF SET GERARPAGARDTENTRADA = :PGERARPAGARDTENTRADA, CONTACXAFRETEENTRADA = :PCONTACXFRETEENTRADA, "
            "SOLICITAMARGEMST = :PSOLICITAMARGEMST, CONTASDEBCREDENTPROD = :PCONTASDEBCREDENTPROD, "
            "PERMITIRDTENTDIFERENTEDTMOV = :PPERMITIRDTENTDIFERENTEDTMOV, GERARFINANCEIROEMOUTRAFILIAL = "
            ":GERARFINANCEIROEMOUTRAFILIAL, PERMITEVENCTOFRETEEMBRANCO = :PPERMITEVENCTOFRETEEMBRANCO, "
            "OBRIGAINFORMARPLACA = :POBRIGAINFORMARPLACA, SOLICITAVLRTOTALITEMNFENT = :SOLICITAVLRTOTALITEMNFENT, "
            "ALTERARUNIDENTR = :ALTERARUNIDENTR"),
        valores);
}

void TConsultasConfigEntProd::GravaParaTlm(const QVariantMap& valores) const
{
    // The parameter is spelled PVlrTolProdOC in mixed case, and the map key from
    // kColunasConfigEntProd uses that exact spelling.
    FExecutaComando(m_conexao,
                    QStringLiteral("UPDATE PARATLM SET PEGAPRECOULTIMAENTRADA = :PPEGAPRECOULTIMAENTRADA, VlrTolProdOC = "
                                   ":PVlrTolProdOC"),
                    valores);
}
