#include "purchases/settings/ParametrosConfigEntProd.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"

QString TLinhaParametrosEntProd::Texto(const char* coluna) const
{
    return Textos.value(QString::fromLatin1(coluna).toUpper()).trimmed();
}

double TLinhaParametrosEntProd::Numero(const char* coluna) const
{
    return Numeros.value(QString::fromLatin1(coluna).toUpper());
}

bool TLinhaParametrosEntProd::SimNao(const char* coluna) const { return Texto(coluna) == QLatin1String("S"); }

TLinhaParametrosEntProd TConsultasConfigEntProd::Linha(const QString& sql) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    q.Open();
    TLinhaParametrosEntProd l;
    if (q.IsEmpty())
        return l;
    for (int i = 0; i < q.DataSet()->FieldCount(); ++i) {
        TField& f = q.DataSet()->Fields(i);
        l.Textos.insert(f.FieldName().toUpper(), f.AsString());
        // A text column holds no number: only the numeric ones are read as such.
        try {
            l.Numeros.insert(f.FieldName().toUpper(), f.AsFloat());
        } catch (const std::exception&) {
        }
    }
    return l;
}

QList<QPair<QString, QString>> TConsultasConfigEntProd::ContasFrete() const
{
    TQueryBdeDbExpress contas(m_conexao);
    contas.SQL().SetText(QStringLiteral("SELECT CONTACX, DESCRICAO FROM PCONTAS WHERE DC = 'D' AND CONTACX LIKE "
                                        "'_______' ORDER BY DESCRICAO"));
    contas.Open();
    QList<QPair<QString, QString>> r;
    for (contas.First(); !contas.Eof(); contas.Next())
        r.append({contas.FieldByName(QStringLiteral("CONTACX")).AsString().trimmed(),
                  contas.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return r;
}

TLinhaParametrosEntProd TConsultasConfigEntProd::ParaFat() const
{
    return Linha(QStringLiteral(
        "SELECT OBRIGATORIOOCENTPROD, IMPORTAROC, GERACONTASPAGARFINAL, SOLICITASENHAALTERANF, "
        "SOLICITASENHAIMPORTAITEMOC, BLOQUEIAALTERACAOQTITEMNF, BLOQUEIAENTQUANTMAIOROC, PRODNAOCADOC, PERCTOLPRECOOC, "
        "PERCTOLQTDEOC, GRAVAPRINCIPALFORNECENTPROD, DECIMAISQTDEENT, DECIMAISVLRENT, TIPOCONTROLESUBST, "
        "TIPODOCPAGARFRETE, CONFGRADEENTNF, EXIBE_REF_PROD FROM PARAFAT"));
}

TLinhaParametrosEntProd TConsultasConfigEntProd::ParaNf() const
{
    return Linha(QStringLiteral(
        "SELECT GERARPAGARDTENTRADA, CONTACXAFRETEENTRADA, SOLICITAMARGEMST, CONTASDEBCREDENTPROD, "
        "PERMITIRDTENTDIFERENTEDTMOV, GERARFINANCEIROEMOUTRAFILIAL, PERMITEVENCTOFRETEEMBRANCO, OBRIGAINFORMARPLACA, "
        "SOLICITAVLRTOTALITEMNFENT, ALTERARUNIDENTR FROM PARANF"));
}

TLinhaParametrosEntProd TConsultasConfigEntProd::ParaTlm() const
{
    return Linha(QStringLiteral("SELECT PEGAPRECOULTIMAENTRADA, VLRTOLPRODOC FROM PARATLM"));
}

TLinhaParametrosEntProd TConsultasConfigEntProd::ParaCad() const
{
    return Linha(QStringLiteral("SELECT DIFNFENTRADAPROD, TOLDIFNFENTRADA FROM PARACAD"));
}

QString TConsultasConfigEntProd::TipoControleSubst() const
{
    return Linha(QStringLiteral("SELECT TIPOCONTROLESUBST, CONTROLEGRADE FROM PARAFAT")).Texto("TIPOCONTROLESUBST");
}

QString TConsultasConfigEntProd::SolicitaSenhaAlcada() const
{
    return Linha(QStringLiteral("Select SolicitaSenhaAlcadaParametros From ParaCad")).Texto("SolicitaSenhaAlcadaParametros");
}

void TConsultasConfigEntProd::GravaParaFat(const QVariantMap& valores) const
{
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
    FExecutaComando(m_conexao,
                    QStringLiteral(
                        "UPDATE PARACAD SET TOLDIFNFENTRADA = :PTOLDIFNFENTRADA, DIFNFENTRADAPROD = :PDIFNFENTRADAPROD"),
                    valores);
}

void TConsultasConfigEntProd::GravaParaNf(const QVariantMap& valores) const
{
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
    FExecutaComando(m_conexao,
                    QStringLiteral("UPDATE PARATLM SET PEGAPRECOULTIMAENTRADA = :PPEGAPRECOULTIMAENTRADA, VlrTolProdOC = "
                                   ":PVlrTolProdOC"),
                    valores);
}
