/*
 * Reads and writes the station's pump and nozzle registry. This covers the tanks for lists, a
 * pump's data and seals in BOMBAS_C and BOMBAS_LACRE, nozzle rows in BOMBAS, the checks made
 * before saving or deleting, the listing, and helpers for required pump data and grid seals.
 * CODBICO is read by position: FBombaDoBico and FLocalizaBico compare characters 4–5 with the
 * nozzle number, and Exclui counts a pump's nozzles by characters 1–2. Grava and Exclui each run
 * every write inside one TTransacao and call Confirma only at the end, so an exception thrown
 * before then leaves it unconfirmed.
 */
#include "fuel/shifts/ConsultasBombas.h"

#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "fuel/shifts/GradeTanque.h"
#include "core/entidades/Tanque.h"
#include "core/entidades/VendedorPdv.h"

#include <QDateTime>
#include <QVariantMap>


// Pairs are (code, description) in description order; only the description is trimmed, the code
// stays as stored.
QList<QPair<QString, QString>> TConsultasBombas::FTanques(const QString& empresa) const
{
    // The code bound, not pasted.
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("select CODTANQUE, DESCRICAO from TANQUES where CODEMPRESA = :P1 order by DESCRICAO"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(empresa);
    q.Open();
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODTANQUE")).AsString(),
                  q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    return r;
}

// With no BOMBAS_C row the pump fields keep their defaults, but the seals are still read, ordered
// by date and then number, with numbers trimmed.
TBombaCadastro TConsultasBombas::FBomba(const QString& empresa, const QString& codBomba) const
{
    TBombaCadastro b;
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("select * from BOMBAS_C where CODEMPRESA = :P1 and CODBOMBA = :P2"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("P2")).SetAsString(codBomba);
    q.Open();
    if (!q.IsEmpty()) {
        b.NumSerie = q.FieldByName(QStringLiteral("NUMSERIE")).AsString();
        b.Fabricante = q.FieldByName(QStringLiteral("NOMEFABRICANTE")).AsString();
        b.Modelo = q.FieldByName(QStringLiteral("MODELO")).AsString();
        b.TipoMedicao = q.FieldByName(QStringLiteral("TIPOMEDICAO")).AsInteger();
    }
    TQueryBdeDbExpress l(m_con);
    l.SQL().SetText(QStringLiteral("select DATA, NUMERO_LACRE from BOMBAS_LACRE where CODEMPRESA = :P1 and CODBOMBA = :P2 "
                                   "order by DATA, NUMERO_LACRE"));
    l.ParamByName(QStringLiteral("P1")).SetAsString(empresa);
    l.ParamByName(QStringLiteral("P2")).SetAsString(codBomba);
    l.Open();
    for (; !l.Eof(); l.Next())
        b.Lacres.append({l.FieldByName(QStringLiteral("DATA")).AsDate(),
                         l.FieldByName(QStringLiteral("NUMERO_LACRE")).AsString().trimmed()});
    return b;
}

// No branch filter applies here; the first matching row gives characters 1–2 of its key, or
// whatever FPrimeiroTexto returns when none match.
QString TConsultasBombas::FBombaDoBico(const QString& numero) const
{
    return FPrimeiroTexto(
        m_con,
        QStringLiteral("select substring(CODBICO from 1 for 2) from BOMBAS where substring(CODBICO from 4 for 2) = :P1"),
        {numero});
}

// Among the branch's nozzles whose key has the number at characters 4–5, the lowest key wins.
QString TConsultasBombas::FLocalizaBico(const QString& empresa, const QString& numero) const
{
    return FPrimeiroTexto(m_con,
                          QStringLiteral("select CODBICO from BOMBAS where CODEMPRESA = :P1 and "
                                         "substring(CODBICO from 4 for 2) = :P2 order by CODBICO, CODTANQUE"),
                          {empresa, numero});
}

// The caller owns the opened query, which holds the nozzle's row or none.
std::unique_ptr<TQueryBdeDbExpress> TConsultasBombas::FAbreBico(const QString& empresa, const QString& chave) const
{
    auto q = std::make_unique<TQueryBdeDbExpress>(m_con);
    q->SQL().SetText(QStringLiteral("select * from BOMBAS where CODEMPRESA = :P1 and CODBICO = :P2"));
    q->ParamByName(QStringLiteral("P1")).SetAsString(empresa);
    q->ParamByName(QStringLiteral("P2")).SetAsString(chave);
    q->Open();
    return q;
}

// A nozzle counts as closed as soon as any FECHAMI row names its key.
bool TConsultasBombas::FBicoEncerrado(const QString& empresa, const QString& chave) const
{
    return FExisteLinha(m_con, QStringLiteral("select first 1 1 from FECHAMI where CODEMPRESA = :P1 and CODBICO = :P2"),
                        {empresa, chave});
}

// True whenever the count of nozzles on the tank differs from the NUMBICOS value after the mask,
// whether above or below it.
bool TConsultasBombas::FTanqueComBicosLivres(const QString& empresa, const QString& codTanque) const
{
    const int numBicos =
        FPrimeiroValor(m_con, QStringLiteral("select NUMBICOS from TANQUES where CODEMPRESA = :P1 and CODTANQUE = :P2"),
                       {empresa, codTanque})
            .toInt() &
        0xFF;
    const int total =
        FPrimeiroValor(m_con, QStringLiteral("select count(CODBICO) from BOMBAS where CODEMPRESA = :P1 and CODTANQUE = :P2"),
                       {empresa, codTanque})
            .toInt();
    return total != numBicos;
}

bool TConsultasBombas::FTanqueCadastrado(const QString& empresa, const QString& codTanque) const
{
    return Entidades::Tanque::Existe(m_con, empresa, codTanque);
}

QString TConsultasBombas::FDescricaoTanque(const QString& empresa, const QString& codTanque) const
{
    return Entidades::Tanque::Descricao(m_con, empresa, codTanque);
}

QString TConsultasBombas::FProdutoTanque(const QString& empresa, const QString& codTanque) const
{
    return Entidades::Tanque::CodProd(m_con, empresa, codTanque);
}

// The nozzle being edited is left out, so saving it again with its own concentrator is not a
// clash; a match in any other branch is.
bool TConsultasBombas::FConcentradorEmUso(const QString& codigo, const QString& empresa, const QString& codBico) const
{
    return FExisteLinha(m_con, QStringLiteral("select 1 from BOMBAS where CODCONCENTRADOR = :P1 and not "
                                              "(CODEMPRESA = :P2 and CODBICO = :P3)"),
                        {codigo, empresa, codBico});
}

// Sales are looked up by the tank's trimmed product code and its grade code, and a closing of the
// nozzle also counts as movement.
bool TConsultasBombas::FBicoComMovimento(const QString& empresa, const QString& codTanque, const QString& chave) const
{
    const QString prod = FProdutoTanque(empresa, codTanque);
    const bool vendas =
        Entidades::VendedorPdv::Existe(m_con, prod.trimmed(), FCodGradeTanque(codTanque));
    return vendas || FBicoEncerrado(empresa, chave);
}

// No branch filter applies; the whole table is listed, ordered by description or by key.
std::unique_ptr<TQueryBdeDbExpress> TConsultasBombas::FAbreListagem(bool alfabetica) const
{
    auto q = std::make_unique<TQueryBdeDbExpress>(m_con);
    q->SQL().SetText(alfabetica ? QStringLiteral("select * from BOMBAS order by DESCRICAO")
                                : QStringLiteral("select * from BOMBAS order by CODBICO"));
    q->Open();
    return q;
}

QVector<QStringList> TConsultasBombas::FPesquisa(const QString& empresa) const
{
    QVector<QStringList> r;
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("select CODTANQUE, CODBICO, DESCRICAO from BOMBAS where CODEMPRESA = :P1 "
                                   "order by CODBICO, CODTANQUE"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(empresa);
    q.Open();
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODTANQUE")).AsString(), q.FieldByName(QStringLiteral("CODBICO")).AsString(),
                  q.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return r;
}

void TConsultasBombas::Grava(const TGravacaoBico& g) const
{
    const QString acao = g.Inclusao ? QStringLiteral("I") : QStringLiteral("A");
    // The pump data, its seals and the nozzle go together or not at all.
    TTransacao transacao(m_con);
    // Seals are all deleted and rebuilt from g.Bomba.Lacres, so the list given replaces the stored
    // one; an empty list leaves the pump with none.
    FExecutaComando(m_con, QStringLiteral("delete from BOMBAS_LACRE where CODEMPRESA = :E and CODBOMBA = :B"),
            {{"E", g.Empresa}, {"B", g.CodBomba}});
    const QVariantMap dados = {{"E", g.Empresa},
                               {"B", g.CodBomba},
                               {"S", g.Bomba.NumSerie},
                               {"F", g.Bomba.Fabricante},
                               {"M", g.Bomba.Modelo},
                               {"T", g.Bomba.TipoMedicao}};
    // BOMBAS_C is updated when the pump already has a row and inserted otherwise, independent of
    // whether the nozzle itself is new.
    if (FExisteLinha(m_con, QStringLiteral("select 1 from BOMBAS_C where CODEMPRESA = :P1 and CODBOMBA = :P2"),
                     {g.Empresa, g.CodBomba}))
        FExecutaComando(m_con, QStringLiteral("update BOMBAS_C set NUMSERIE = :S, NOMEFABRICANTE = :F, MODELO = :M, "
                                      "TIPOMEDICAO = :T where CODEMPRESA = :E and CODBOMBA = :B"),
                dados);
    else
        FExecutaComando(m_con, QStringLiteral("insert into BOMBAS_C (CODEMPRESA, CODBOMBA, NUMSERIE, NOMEFABRICANTE, "
                                      "MODELO, TIPOMEDICAO) values (:E, :B, :S, :F, :M, :T)"),
                dados);
    for (const auto& [data, numero] : g.Bomba.Lacres) {
        // Seals without a number are skipped, as FLacresDaGrade also does.
        if (numero.isEmpty())
            continue;
        try {
            FExecutaComando(m_con, QStringLiteral("insert into BOMBAS_LACRE (CODEMPRESA, CODBOMBA, NUMERO_LACRE, DATA) "
                                          "values (:E, :B, :N, :D)"),
                    {{"E", g.Empresa}, {"B", g.CodBomba}, {"N", numero}, {"D", QDateTime(data, QTime(0, 0))}});
        } catch (const std::exception& e) {
            // The database message gets the seal number appended and is thrown again, so Confirma
            // is never reached.
            throw Exception(QString::fromUtf8(e.what()) + QStringLiteral("\rErro ao Gravar o lacre ") + numero
                            + QStringLiteral(". A gravação será cancelada!"));
        }
    }
    // CODPRODORIG always takes the tank's current product, not a value from the screen.
    const QString prod = FProdutoTanque(g.Empresa, g.Tanque);
    const QVariantMap bico = {{"E", g.Empresa},
                              {"C", g.Chave},
                              {"D", g.Descricao},
                              {"A", g.Inativo ? QVariant(QStringLiteral("N")) : QVariant(QString())},
                              {"PD", g.PrecoDiferenciado},
                              {"T", g.Tanque},
                              {"PO", prod.trimmed()},
                              {"PP", g.PrecoPista},
                              {"PV", g.PrecoVenda},
                              {"V", g.ViradaBomba},
                              {"CC", g.CodConcentrador},
                              {"EI", g.EncerranteIni}};
    if (g.Inclusao)
        FExecutaComando(m_con, QStringLiteral("insert into BOMBAS (CODEMPRESA, CODBICO, DESCRICAO, ATIVO, PRECODIFERENCIADO, "
                                      "CODTANQUE, CODPRODORIG, PRECOPISTA, PRECOVENDA, VIRABOMBA, CODCONCENTRADOR, "
                                      "ENCERRANTEINI) values (:E, :C, :D, :A, :PD, :T, :PO, :PP, :PV, :V, :CC, :EI)"),
                bico);
    else
        FExecutaComando(m_con, QStringLiteral("update BOMBAS set DESCRICAO = :D, ATIVO = :A, PRECODIFERENCIADO = :PD, "
                                      "CODTANQUE = :T, CODPRODORIG = :PO, PRECOPISTA = :PP, PRECOVENDA = :PV, "
                                      "VIRABOMBA = :V, CODCONCENTRADOR = :CC, ENCERRANTEINI = :EI "
                                      "where CODEMPRESA = :E and CODBICO = :C"),
                bico);
    if (LoginContext().UsarInteg) {
        // The nozzle row is read back after the write, so the integration record carries the
        // values as stored. The key is branch;tank;key with separators, while the log key has
        // none.
        auto q = FAbreBico(g.Empresa, g.Chave);
        q->DataSet()->setObjectName(QStringLiteral("BOMBAS"));
        TTable mvinteg;
        mvinteg.SetConnection(m_con);
        mvinteg.TableName = QStringLiteral("MVINTEG");
        // The condition 1 = 0 matches no rows, so the table is opened only to receive the new
        // record.
        mvinteg.SetWhere(QStringLiteral("1 = 0"));
        PGravaMvIntegTabela(QStringLiteral("Bombas"), g.Empresa + QLatin1Char(';') + g.Tanque + QLatin1Char(';') + g.Chave,
                            acao, *q->DataSet(), mvinteg);
    }
    if (LoginContext().UsarLog)
        GravaMovLog(m_con, QStringLiteral("Bombas"), g.Empresa + g.Tanque + g.Chave, acao);
    transacao.Confirma();
}

void TConsultasBombas::Exclui(const QString& empresa, const QString& codTanque, const QString& codBomba,
                              const QString& chave) const
{
    TTransacao transacao(m_con);
    if (LoginContext().UsarLog)
        GravaMovLog(m_con, QStringLiteral("Bombas"), empresa + codTanque + chave, QStringLiteral("E"));
    // The count still includes the nozzle being deleted. A pump with two nozzles keeps its data
    // and seals; deleting its last nozzle, when the count is 1, removes those as well.
    const int bicos = FPrimeiroValor(m_con, QStringLiteral("select count(*) from BOMBAS where CODEMPRESA = :P1 and "
                                                           "substring(CODBICO from 1 for 2) = :P2"),
                                     {empresa, codBomba})
                          .toInt();
    if (bicos <= 1) {
        FExecutaComando(m_con, QStringLiteral("delete from BOMBAS_LACRE where CODEMPRESA = :E and CODBOMBA = :B"),
                {{"E", empresa}, {"B", codBomba}});
        FExecutaComando(m_con, QStringLiteral("delete from BOMBAS_C where CODEMPRESA = :E and CODBOMBA = :B"),
                {{"E", empresa}, {"B", codBomba}});
    }
    // The nozzle is deleted by its full key after the pump rows, still inside the same
    // transaction.
    FExecutaComando(m_con, QStringLiteral("delete from BOMBAS where CODEMPRESA = :E and CODBICO = :C"),
            {{"E", empresa}, {"C", chave}});
    transacao.Confirma();
}

// Each value is placed at a fixed character column, and only the last column of a row is passed
// true. Numbers have three decimals, right-justified to 9 or 12 characters. ATIVO prints S unless
// it is "N", and PRECODIFERENCIADO prints N unless it is "S".
void TConsultasBombas::EscreveListagem(TQueryBdeDbExpress& q, const TColunaListagem& coluna)
{
    for (; !q.Eof(); q.Next()) {
        auto s = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
        auto n = [&](const char* c, int largura) {
            return QString::number(q.FieldByName(QString::fromLatin1(c)).AsFloat(), 'f', 3).rightJustified(largura);
        };
        coluna(s("CODTANQUE"), 0, false);
        coluna(s("CODBICO"), 8, false);
        coluna(s("DESCRICAO"), 20, false);
        coluna(s("ATIVO") == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("S"), 52, false);
        coluna(s("PRECODIFERENCIADO") == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"), 60, false);
        coluna(n("PRECOPISTA", 9), 70, false);
        coluna(n("PRECOVENDA", 9), 80, false);
        coluna(n("VIRABOMBA", 12), 90, false);
        coluna(s("CODCONCENTRADOR"), 104, true);
    }
}

bool TConsultasBombas::FLeBico(const QString& empresa, const QString& chave, TBicoCadastro& bico) const
{
    const auto consulta = FAbreBico(empresa, chave);
    TQueryBdeDbExpress& q = *consulta;
    // With no row it returns false and leaves bico untouched.
    if (q.IsEmpty())
        return false;
    auto s = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
    auto n = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    bico.Descricao = s("DESCRICAO").trimmed();
    bico.Inativo = s("ATIVO") == QLatin1String("N");
    bico.CodTanque = s("CODTANQUE");
    bico.PrecoVenda = n("PRECOVENDA");
    bico.ViradaBomba = n("VIRABOMBA");
    bico.CodConcentrador = s("CODCONCENTRADOR").trimmed();
    bico.EncerranteIni = n("ENCERRANTEINI");
    // The closed flag comes from JAENCERROU or from any FECHAMI row for the key read back from the
    // row and trimmed.
    bico.JaEncerrou = n("JAENCERROU") != 0 || FBicoEncerrado(empresa, s("CODBICO").trimmed());
    bico.ProdOrig = s("CODPRODORIG").trimmed();
    bico.PrecoPista = n("PRECOPISTA");
    bico.PrecoDif = s("PRECODIFERENCIADO").trimmed();
    return true;
}

QList<TDadoBomba> FDadosBombaFaltando(const TBombaCadastro& bomba, bool medicao)
{
    QList<TDadoBomba> faltam;
    // Blank or whitespace-only texts count as missing, listed in the order serial number, maker,
    // model.
    for (const auto& [dado, texto] : {std::pair{DadoNumSerie, bomba.NumSerie}, std::pair{DadoFabricante, bomba.Fabricante},
                                      std::pair{DadoModelo, bomba.Modelo}})
        if (texto.trimmed().isEmpty())
            faltam << dado;
    // The measurement item is added last and only depends on the flag passed in, not on the pump's
    // TipoMedicao.
    if (!medicao)
        faltam << DadoMedicao;
    return faltam;
}

QString FAvisoDadosBombaFaltando(const QList<TDadoBomba>& faltam)
{
    // kNomes is indexed by the TDadoBomba value, so its order must follow that of the enum.
    static const char* const kNomes[] = {"Número de série", "Fabricante", "Modelo", "Identificador de medição"};
    QStringList nomes;
    for (TDadoBomba d : faltam)
        nomes << QString::fromUtf8(kNomes[d]);
    // The names follow a carriage return, joined by commas and ending with a full stop.
    return QStringLiteral("Atenção, As informações da bomba listadas abaixo são obrigatórias:\r") + nomes.join(QStringLiteral(", "))
           + QStringLiteral(".");
}

// Rows without a seal number in the second column are skipped. The first column is parsed as the
// date, so unparsable text gives an invalid date rather than dropping the row.
QVector<QPair<QDate, QString>> FLacresDaGrade(const QList<QStringList>& linhas)
{
    QVector<QPair<QDate, QString>> lacres;
    for (const QStringList& l : linhas)
        if (!l.value(1).isEmpty())
            lacres.append({FTextoParaData(l.value(0)), l.value(1)});
    return lacres;
}
