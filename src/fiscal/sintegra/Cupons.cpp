// Fiscal-printer coupons: the machines check and records 60M, 60A, 60D, 60I
// and 60R from the coupons, the Z reductions and the stored record rows.
#include "core/CodificaSenha.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Dicionario.h"
#include "core/db/Query.h"
#include "fiscal/sintegra/ConsultaSintegra.h"
#include "fiscal/sintegra/DMSintegra.h"
#include "fiscal/ecf/ReducoesZ.h"

#include <QSet>

using namespace Sintegra;

// Warns for each printer that sold in the period but has no PDVFISC row. It also sets
// PdvFiscPorEmpresa and EncerraTemCancelado, which FAbreItensCupons, PRegistro60MDoDia and
// PAdicionaCancelamentosECF read, so it must run before PVerificaECF.
void TDMSintegra::PVerificaEncerra()
{
    Passo(QStringLiteral("Verificando Encerra"));
    PdvFiscPorEmpresa = FCampoExiste(ZeZidivud(), QStringLiteral("PDVFISC"), QStringLiteral("CODEMPRESA"));
    // ENCERRA's CANCELADO column is checked only when PDVFISC has CODEMPRESA, so
    // EncerraTemCancelado is never true without PdvFiscPorEmpresa.
    EncerraTemCancelado = PdvFiscPorEmpresa && FCampoExiste(ZeZidivud(), QStringLiteral("ENCERRA"), QStringLiteral("CANCELADO"));
    const QString empresa = LoginContext().CodEmpresa;
    QString sql = QStringLiteral("SELECT DISTINCT MAQUINA FROM ENCERRA WHERE DT_MOVIMENTO BETWEEN :PDataIni AND :PDataFim");
    QVariantList valores{DataParam(Data(Opcoes.DataIni)), DataParam(Data(Opcoes.DataFim))};
    if (PdvFiscPorEmpresa) {
        sql += QStringLiteral(" AND CODEMPRESA = :PCodEmpresa");
        valores << empresa;
    }
    auto maquinas = Abre(ZeZidivud(), sql + QStringLiteral(" ORDER BY MAQUINA"), valores);
    for (maquinas->First(); !maquinas->Eof(); maquinas->Next()) {
        const QString maquina = maquinas->FieldByName(QStringLiteral("MAQUINA")).AsString();
        QString sqlPdv = QStringLiteral("SELECT MAQUINA FROM PDVFISC WHERE MAQUINA = :PMaquina");
        // PDVFISC keys a printer by the three characters that follow the first character of
        // ENCERRA's MAQUINA.
        QVariantList v{maquina.mid(1, 3)};
        if (PdvFiscPorEmpresa) {
            sqlPdv += QStringLiteral(" AND CODEMPRESA = :PCodEmpresa");
            v << empresa;
        }
        if (Abre(ZeZidivud(), sqlPdv, v)->IsEmpty())
            MsgInformacao(QStringLiteral("Número de série da máquina ") + maquina +
                          QStringLiteral(" não encontrado.\rVerifique as configurações do ECF."));
    }
}

namespace {

// The code of a coupon item's tax situation.
QString CodigoTributacao(const QString& tipoProd, const QString& tipoAliqZero, double aliquota)
{
    // The rules are checked in order and the first match wins. A service item is ISS whatever its
    // rate. Otherwise zero-rate type 1, 2 or 3 gives N, F or I. Otherwise a nonzero rate gives
    // four digits holding two decimals, so 17 becomes "1700", and a zero rate gives I.
    if (tipoProd == QLatin1String("S"))
        return QStringLiteral("ISS");
    if (tipoAliqZero == QLatin1String("1"))
        return QStringLiteral("N");
    if (tipoAliqZero == QLatin1String("2"))
        return QStringLiteral("F");
    if (tipoAliqZero == QLatin1String("3"))
        return QStringLiteral("I");
    if (aliquota != 0)
        return FNumeroParaTextoFixo(4, 0, aliquota * 100);
    return QStringLiteral("I");
}

bool Tributado(const QString& codigo)
{
    // Any code other than these four is a rate code, and so is taxed.
    return codigo != QLatin1String("N") && codigo != QLatin1String("ISS") && codigo != QLatin1String("F") &&
           codigo != QLatin1String("I");
}

} // namespace

bool TDMSintegra::FEmiteMapaResumo()
{
    // The value is read from the first PARALIV row and kept, a negative value meaning not read
    // yet. An empty table counts as no.
    if (m_emiteMapaResumo < 0) {
        auto q = Abre(ZeZidivudLocal(), QStringLiteral("SELECT FIRST 1 EMITEMAPARESUMO FROM PARALIV"));
        m_emiteMapaResumo = (!q->IsEmpty() && q->FieldByName(QStringLiteral("EMITEMAPARESUMO")).AsString() == QLatin1String("S")) ? 1 : 0;
    }
    return m_emiteMapaResumo == 1;
}

bool TDMSintegra::FCarrega60MGravado(const QString& serie, const QDate& dia, TReg60M& modelo)
{
    // A printer's day may have stored 60M rows. Each one starts as a copy of the built model and
    // takes its own cupom inicial, counter, restart and grand total.
    TQuery* q = m_consultas.Abre(ZeZidivud(),
                  QStringLiteral("SELECT * FROM SINTEGRA60M WHERE CODEMPRESA = :PCodEmpresa AND NUMSERIE = :PNumSerie "
                                 "AND DATAEMISSAO = :PData"),
                  {LoginContext().CodEmpresa, serie, DataParam(dia)});
    if (q->IsEmpty())
        return false;
    for (q->First(); !q->Eof(); q->Next()) {
        TReg60M r = modelo;
        r.CupomInicial = q->FieldByName(QStringLiteral("CUPOMINICIAL")).AsString();
        r.ReducaoZ = q->FieldByName(QStringLiteral("REDUCAOZ")).AsString();
        r.ReinicioOperacao = q->FieldByName(QStringLiteral("REINICIOOPERACAO")).AsString();
        r.TotalizadorGeral = q->FieldByName(QStringLiteral("TOTALIZADORGERAL")).AsFloat();
        // Each stored row goes under the model's day-and-serial key. Returning true stops the
        // caller from adding the model.
        Tipo60M.Inclui(Chave({r.DataEmissao, r.NumSerie})) = r;
    }
    return true;
}

bool TDMSintegra::FCarrega60AGravado(const QString& serie, const QDate& dia)
{
    // The answer is kept per printer and day until PVerificaECF clears it. Without this cache,
    // each item of the day would add the stored rows again.
    const QString k = Chave({serie, dia.toString(QStringLiteral("yyyyMMdd"))});
    auto it = m_gravado60A.constFind(k);
    if (it != m_gravado60A.constEnd())
        return *it;
    TQuery* q = m_consultas.Abre(ZeZidivud(),
                  QStringLiteral("SELECT * FROM SINTEGRA60A WHERE CODEMPRESA = :PCodEmpresa AND NUMSERIE = :PNumSerie "
                                 "AND DATAEMISSAO = :PData"),
                  {LoginContext().CodEmpresa, serie, DataParam(dia)});
    const bool achou = !q->IsEmpty();
    for (q->First(); !q->Eof(); q->Next()) {
        // Stored rows with the same rate add into one 60A line. The code is trimmed so it matches
        // the codes built from items.
        TReg60A& r = Linha60A(dia.toString(QStringLiteral("yyyyMMdd")), serie,
                              q->FieldByName(QStringLiteral("ALIQICM")).AsString().trimmed());
        r.ValorTotal += q->FieldByName(QStringLiteral("VALORTOTAL")).AsFloat();
    }
    m_gravado60A.insert(k, achou);
    return achou;
}

bool TDMSintegra::FCarrega60DGravado(const QString& serie, const QString& produto, const QDate& dia)
{
    // The product is part of this key, because stored 60D rows are looked up per product.
    const QString k = Chave({serie, produto, dia.toString(QStringLiteral("yyyyMMdd"))});
    auto it = m_gravado60D.constFind(k);
    if (it != m_gravado60D.constEnd())
        return *it;
    TQuery* q = m_consultas.Abre(ZeZidivud(),
                  QStringLiteral("SELECT * FROM SINTEGRA60D WHERE CODEMPRESA = :PCodEmpresa AND NUMSERIE = :PNumSerie "
                                 "AND CODPROD = :PCodProd AND DATAEMISSAO = :PData"),
                  {LoginContext().CodEmpresa, serie, produto, DataParam(dia)});
    const bool achou = !q->IsEmpty();
    for (q->First(); !q->Eof(); q->Next()) {
        // Stored rows are added as unkeyed entries, unlike the keyed lines PAcumulaItemCupom
        // builds.
        TReg60D& r = Tipo60D.Inclui();
        r.DataEmissao = dia.toString(QStringLiteral("yyyyMMdd"));
        r.NumSerie = serie;
        r.CodProd = q->FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        r.AliqICMS = q->FieldByName(QStringLiteral("ALIQICM")).AsString().trimmed();
        r.ValorTotal = q->FieldByName(QStringLiteral("VALORTOTAL")).AsFloat();
        r.BaseCalc = q->FieldByName(QStringLiteral("BASECALC")).AsFloat();
        r.ValorICMS = q->FieldByName(QStringLiteral("VALORICM")).AsFloat();
        r.Quantidade = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        PAdicionaRegistro75(r.CodProd, QStringLiteral("Produto"));
    }
    m_gravado60D.insert(k, achou);
    return achou;
}

bool TDMSintegra::FCarrega60IGravado(const QString& serie, const QDate& dia)
{
    const QString k = Chave({serie, dia.toString(QStringLiteral("yyyyMMdd"))});
    auto it = m_gravado60I.constFind(k);
    if (it != m_gravado60I.constEnd())
        return *it;
    TQuery* q = m_consultas.Abre(ZeZidivud(),
                  QStringLiteral("SELECT * FROM SINTEGRA60I WHERE CODEMPRESA = :PCodEmpresa AND NUMSERIE = :PNumSerie "
                                 "AND DATAEMISSAO = :PData"),
                  {LoginContext().CodEmpresa, serie, DataParam(dia)});
    const bool achou = !q->IsEmpty();
    for (q->First(); !q->Eof(); q->Next()) {
        TReg60I& r = Tipo60I.Inclui();
        r.DataEmissao = dia.toString(QStringLiteral("yyyyMMdd"));
        r.NumSerie = serie;
        r.CodProd = q->FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        r.Modelo = q->FieldByName(QStringLiteral("MODELO")).AsString();
        r.Quantidade = q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        r.ValorTotal = q->FieldByName(QStringLiteral("VALORTOTAL")).AsFloat();
        r.BaseCalc = q->FieldByName(QStringLiteral("BASECALC")).AsFloat();
        r.ValorICMS = q->FieldByName(QStringLiteral("VALORICM")).AsFloat();
        r.AliqICMS = q->FieldByName(QStringLiteral("ALIQICM")).AsString().trimmed();
        r.Cupom = q->FieldByName(QStringLiteral("CUPOM")).AsString();
        r.Item = q->FieldByName(QStringLiteral("ITEM")).AsString();
        PAdicionaRegistro75(r.CodProd, QStringLiteral("Produto"));
    }
    m_gravado60I.insert(k, achou);
    return achou;
}

bool TDMSintegra::FCarrega60RGravado(const QString& serie, const QString& mesAno)
{
    // This is decided per printer and month: the first item of a printer decides for the whole
    // month.
    const QString k = Chave({serie, mesAno});
    auto it = m_gravado60R.constFind(k);
    if (it != m_gravado60R.constEnd())
        return *it;
    TQuery* q = m_consultas.Abre(ZeZidivud(),
                  QStringLiteral("SELECT * FROM SINTEGRA60R WHERE CODEMPRESA = :PCodEmpresa AND NUMSERIE = :PNumSerie "
                                 "AND MES_ANO = :PMesAno"),
                  {LoginContext().CodEmpresa, serie, mesAno});
    const bool achou = !q->IsEmpty();
    for (q->First(); !q->Eof(); q->Next()) {
        // Linha60R keys by product only, so the stored rows of every printer add into one line per
        // product, and the last row's rate stays.
        TReg60R& r = Linha60R(q->FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(), mesAno);
        r.Quantidade += q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        r.ValorProd += q->FieldByName(QStringLiteral("VALORPROD")).AsFloat();
        r.BaseICMS += q->FieldByName(QStringLiteral("BASECALC")).AsFloat();
        r.AliqICMS = q->FieldByName(QStringLiteral("ALIQICM")).AsString().trimmed();
        PAdicionaRegistro75(r.CodProd, QStringLiteral("Produto"));
    }
    m_gravado60R.insert(k, achou);
    return achou;
}

bool TDMSintegra::FCarrega60AMapaResumo(const QString& serie, const QDate& dia)
{
    // The Z reduction's totals replace item values only for branches that issue summary maps.
    if (!FEmiteMapaResumo())
        return false;
    const QString k = Chave({serie, dia.toString(QStringLiteral("yyyyMMdd"))});
    auto it = m_mapaResumo60A.constFind(k);
    if (it != m_mapaResumo60A.constEnd())
        return *it;
    auto q = Abre(ZeZidivud(),
                  QStringLiteral("SELECT I.ICMS, I.VALORICMS FROM REDUCAOZ_C C JOIN REDUCAOZ_I I ON I.NUMSERIE = "
                                 "C.NUMSERIE AND I.DATAREDUCAO = C.DATAREDUCAO WHERE C.NUMSERIE = :PNumSerie AND "
                                 "C.DATAREDUCAO = :PData"),
                  {serie, DataParam(dia)});
    const bool achou = !q->IsEmpty();
    for (q->First(); !q->Eof(); q->Next()) {
        const QString icms = q->FieldByName(QStringLiteral("ICMS")).AsString();
        QString codigo;
        // The code comes from the reduction's ICMS text. Any S gives ISS. A leading T gives the
        // four characters after it ("T1700" gives "1700", the form CodigoTributacao uses).
        // Anything else gives its first letter in upper case.
        if (icms.contains(QLatin1Char('S')))
            codigo = QStringLiteral("ISS");
        else if (icms.left(1).toUpper() == QLatin1String("T"))
            codigo = icms.mid(1, 4).toUpper();
        else
            codigo = icms.left(1).toUpper();
        // Each reduction line adds its VALORICMS to its code's 60A line for the day.
        Linha60A(dia.toString(QStringLiteral("yyyyMMdd")), serie, codigo).ValorTotal +=
            q->FieldByName(QStringLiteral("VALORICMS")).AsFloat();
    }
    m_mapaResumo60A.insert(k, achou);
    return achou;
}

// There is one 60A line per day, serial and code; a missing one is created with a zero total.
TReg60A& TDMSintegra::Linha60A(const QString& dia, const QString& serie, const QString& codigo)
{
    const QString k = Chave({dia, serie, codigo});
    if (TReg60A* r = Tipo60A.Procura(k))
        return *r;
    TReg60A& r = Tipo60A.Inclui(k);
    r.DataEmissao = dia;
    r.NumSerie = serie;
    r.AliqICMS = codigo;
    return r;
}

TReg60R& TDMSintegra::Linha60R(const QString& produto, const QString& mesAno)
{
    // The month is not in the key, so a product has one 60R line for the run, and its date is the
    // month that created it.
    const QString k = Chave({produto});
    if (TReg60R* r = Tipo60R.Procura(k))
        return *r;
    TReg60R& r = Tipo60R.Inclui(k);
    r.CodProd = produto;
    r.DtEmissao = mesAno;
    return r;
}

// A coupon item as read, with its coupon's discount, surcharge and flags.
struct TDMSintegra::TItemCupom {
    QDate dia;
    QString serie, maquina, codProd, pdv, cupom, item, tipoProd, tipoAliqZero, cro;
    double quantidade, vlrUnit, vlrDesc, aliquota, descontoCupom, acrescimoCupom;
    bool cancelado;
};

// A coupon item's figures: its share of the coupon's discount and
// surcharge, its net value and its tax situation.
struct TDMSintegra::TValoresItemCupom {
    QString diaChave, produto, codigo;
    double bruto = 0, desconto = 0, liquido = 0, icms = 0;
    bool tributado = false;
};

// Reads the period's coupon items once and groups them by coupon. From them it builds 60M, 60A,
// 60D, 60I and 60R, and then adds the cancellations.
void TDMSintegra::PVerificaECF()
{
    const QDate ini = Data(Opcoes.DataIni), fim = Data(Opcoes.DataFim);
    // Only the start date gives the month, and every 60R line carries it.
    const QString mesAno = ini.toString(QStringLiteral("MMyyyy"));
    Passo(QStringLiteral("Verificando ECF"));
    // The stored-row caches last one run, so stored rows are read afresh each time.
    m_gravado60A.clear();
    m_gravado60D.clear();
    m_gravado60I.clear();
    m_gravado60R.clear();
    m_mapaResumo60A.clear();
    auto q = FAbreItensCupons(ini, fim);
    // The items of one coupon at a time.
    std::vector<TItemCupom> cupom;
    QHash<QString, QString> serieDecodificada;
    int atual = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        // Rows with coupon number 000000 are skipped and not counted.
        if (q->FieldByName(QStringLiteral("CUPOM")).AsString() == QLatin1String("000000"))
            continue;
        Passo(QStringLiteral("Verificando ECF"), ++atual, 0);
        TItemCupom i = FLeItemCupom(*q, serieDecodificada);
        // A change of PDV, coupon, serial or day ends the coupon. Its items are processed together
        // because the coupon's discount and surcharge are shared among them.
        if (!cupom.empty() && (cupom.front().pdv != i.pdv || cupom.front().cupom != i.cupom || cupom.front().serie != i.serie ||
                               cupom.front().dia != i.dia)) {
            PProcessaCupom(cupom, mesAno);
            cupom.clear();
        }
        cupom.push_back(i);
    }
    // The last coupon has no later row to close it; an empty list is ignored.
    PProcessaCupom(cupom, mesAno);

    // Cancellations of the period, under "CANC".
    Passo(QStringLiteral("Verificando Cancelamentos ECF"));
    // This runs after all items. Its CANC totals come from queries of their own, not from the
    // items read above.
    PAdicionaCancelamentosECF();
    Passo(QString());
}

// The coupon items of the period, by printer, day, coupon and item.
std::unique_ptr<TQuery> TDMSintegra::FAbreItensCupons(const QDate& ini, const QDate& fim)
{
    const bool porEmpresa = PdvFiscPorEmpresa;
    QString sql = QStringLiteral(
        "SELECT E.DT_MOVIMENTO, F.NUMSERIE, V.CODPROD, V.QUANTIDADE, V.VLRUNIT, V.VLRDESC, V.PDV, V.CUPOM, V.ITEM, "
        "V.MAQUINA, V.ALIQICMS, V.TIPOALIQZERO, COALESCE(V.CANCELADO, 'N') AS CANCELADO, P.TIPOPROD, "
        "E.VLRDESCONTO, E.VLRACRESCIMO, E.CRO, COALESCE(E.CANCELADO, 'N') AS CUPOMCANCELADO "
        "FROM VENDPDV V JOIN ENCERRA E ON E.CODEMPRESA = V.CODEMPRESA AND E.PDV = V.PDV AND E.CUPOM = V.CUPOM ");
    // A coupon's items are its branch's (the branch is in the key of both
    // tables, the printers' register or not).
    sql += QStringLiteral("JOIN PDVFISC F ON F.MAQUINA = SUBSTRING(V.MAQUINA FROM 2 FOR 3) ");
    if (porEmpresa)
        sql += QStringLiteral("AND F.CODEMPRESA = E.CODEMPRESA ");
    // The inner join to PRODUTO drops items whose product has no row.
    sql += QStringLiteral("JOIN PRODUTO P ON P.CODPROD = V.CODPROD WHERE E.DT_MOVIMENTO BETWEEN :PDataIni AND :PDataFim ");
    QVariantList valores{DataParam(ini), DataParam(fim)};
    if (porEmpresa) {
        sql += QStringLiteral("AND E.CODEMPRESA = :PCodEmpresa ");
        valores << LoginContext().CodEmpresa;
    }
    // The grouping loop in PVerificaECF depends on this order.
    sql += QStringLiteral("ORDER BY F.NUMSERIE, E.DT_MOVIMENTO, V.PDV, V.CUPOM, V.ITEM");
    // The query reads forward only, so each row is read once.
    return Abre(ZeZidivud(), sql, valores, true);
}

// The current item row; each printer's stored serial is decoded once.
TDMSintegra::TItemCupom TDMSintegra::FLeItemCupom(TQuery& q, QHash<QString, QString>& serieDecodificada)
{
    const auto s = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString(); };
    const auto v = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)).AsFloat(); };
    const QString guardada = s("NUMSERIE");
    auto it = serieDecodificada.constFind(guardada);
    // The decoded serial is cached by its stored text, so FDecodificaSenha runs once per printer,
    // with a third of the text's length as its second argument.
    if (it == serieDecodificada.constEnd())
        it = serieDecodificada.insert(guardada, FDecodificaSenha(guardada, int(guardada.size() / 3)));
    // The fields follow the struct's declaration order. An item counts as cancelled when it or its
    // whole coupon is.
    return TItemCupom{q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate(),
                      *it,
                      s("MAQUINA"),
                      s("CODPROD"),
                      s("PDV"),
                      s("CUPOM"),
                      s("ITEM"),
                      s("TIPOPROD"),
                      s("TIPOALIQZERO"),
                      s("CRO"),
                      v("QUANTIDADE"),
                      v("VLRUNIT"),
                      v("VLRDESC"),
                      v("ALIQICMS"),
                      v("VLRDESCONTO"),
                      v("VLRACRESCIMO"),
                      s("CANCELADO") == QLatin1String("S") || s("CUPOMCANCELADO") == QLatin1String("S")};
}

// A coupon's items into the records 60: the coupon's discount and
// surcharge are shared by the items it keeps, by their value.
void TDMSintegra::PProcessaCupom(const std::vector<TItemCupom>& cupom, const QString& mesAno)
{
    if (cupom.empty())
        return;
    // The coupon's net total sums quantity x price - item discount over the items not cancelled.
    double totalCupom = 0;
    for (const TItemCupom& i : cupom)
        if (!i.cancelado)
            totalCupom += i.quantidade * i.vlrUnit - i.vlrDesc;
    for (const TItemCupom& i : cupom) {
        TValoresItemCupom c;
        c.diaChave = i.dia.toString(QStringLiteral("yyyyMMdd"));
        c.produto = PVerificaProduto(i.codProd);
        c.bruto = i.quantidade * i.vlrUnit;
        // This is the item's share of that total. With item nets of 60 and 40 the shares are 0.6
        // and 0.4, so a coupon discount of 10 gives 6 and 4.
        double parte = totalCupom != 0 ? (c.bruto - i.vlrDesc) / totalCupom : 0;
        // A share outside 0..1, and any share of a cancelled item, becomes 0, so that item gets
        // none of the coupon's discount or surcharge.
        if (parte > 1 || parte < 0 || i.cancelado)
            parte = 0;
        const double acrescimo = i.acrescimoCupom * parte;
        c.desconto = i.vlrDesc + i.descontoCupom * parte;
        // The discount is held one cent below the gross value: gross 5.00 with a discount of 5.00
        // becomes 4.99, which leaves a net of 0.01 before any surcharge.
        if (ArredondaCasas(2, c.desconto) >= ArredondaCasas(2, c.bruto))
            c.desconto = ArredondaCasas(2, c.bruto) - 0.01;
        // The surcharge is added after the discount cap, so it can raise the net above gross minus
        // discount.
        c.liquido = c.bruto - c.desconto + acrescimo;
        c.codigo = CodigoTributacao(i.tipoProd, i.tipoAliqZero, i.aliquota);
        c.tributado = Tributado(c.codigo);
        // The rate is a percentage: 17 on a net of 100.00 gives 17.00.
        c.icms = c.tributado ? i.aliquota * c.liquido / 100 : 0;

        // 60M: once per printer and day.
        const QString chaveM = Chave({c.diaChave, i.serie});
        // The first item of a printer's day builds its 60M, and later items find it.
        if (!Tipo60M.Procura(chaveM))
            PRegistro60MDoDia(i, c.diaChave, chaveM);
        // A cancelled item, and every item of a cancelled coupon, only
        // reaches 60A as a cancellation and 60I as "CANC".
        if (!i.cancelado)
            PAcumulaItemCupom(i, c, mesAno);
        // 60I gets every item, cancelled ones included, unless the day's 60I rows were stored.
        if (Opcoes.Reg60I && !FCarrega60IGravado(i.serie, i.dia))
            PRegistro60IDoItem(i, c);
        if (Opcoes.CkGam)
            PAdicionaRegistro88E(DadosEmpresa.CGC, DadosEmpresa.InscEst, c.produto, PBuscaCodTabSef(c.produto));
    }
}

// The record 60M of a printer's day: the coupon range of the day, the Z
// reduction's counter and grand total (or the summary map's, or the last
// coupon's number when neither was saved, noted as a divergence).
void TDMSintegra::PRegistro60MDoDia(const TItemCupom& i, const QString& diaChave, const QString& chaveM)
{
    const bool porEmpresa = PdvFiscPorEmpresa;
    const QString empresa = LoginContext().CodEmpresa;
    QString sqlCupons = QStringLiteral(
        "SELECT MIN(CUPOM) AS MENOR, MAX(CUPOM) AS MAIOR FROM ENCERRA WHERE DT_MOVIMENTO = :PData AND "
        "MAQUINA = :PMaquina");
    QVariantList v{DataParam(i.dia), i.maquina};
    if (porEmpresa) {
        sqlCupons += QStringLiteral(" AND CODEMPRESA = :PCodEmpresa");
        v << empresa;
    }
    auto faixa = Abre(ZeZidivud(), sqlCupons, v);
    // Coupon numbers are zero-filled to six digits, and a day whose lowest coupon is 000000 starts
    // at 000001.
    QString menor = ZeroEsquerda(faixa->FieldByName(QStringLiteral("MENOR")).AsString(), 6);
    if (menor == QLatin1String("000000"))
        menor = QStringLiteral("000001");
    const QString maior = ZeroEsquerda(faixa->FieldByName(QStringLiteral("MAIOR")).AsString(), 6);
    QString sqlRed = QStringLiteral("SELECT * FROM ECFGERAL WHERE PDV = :PPdv AND DTULTRED = :PData");
    QVariantList vr{i.maquina, DataParam(i.dia)};
    if (porEmpresa) {
        // A reduction saved before the register kept the branch carries the
        // default company "00"; the branch's own row comes first.
        sqlRed += QStringLiteral(" AND CODEMPRESA IN (:PCodEmpresa, '00') "
                                 "ORDER BY CASE WHEN CODEMPRESA = :PCodEmpresa2 THEN 0 ELSE 1 END");
        vr << empresa << empresa;
    }
    auto red = Abre(ZeZidivud(), sqlRed, vr);
    int contador = 0;
    double totalizador = 0;
    bool ecfGeral = false;
    const auto valor = [&red](const char* c) { return red->FieldByName(QLatin1String(c)).AsFloat(); };
    // The reduction is used only when net sales, cancellations and discounts sum above zero.
    // Otherwise the counter is the last coupon plus one (coupon 000123 gives 124), and the summary
    // map may replace it.
    if (!red->IsEmpty() && valor("TOTVENDLIQ") + valor("CANCELAMENTO") + valor("DESCONTOS") > 0) {
        contador = red->FieldByName(QStringLiteral("NUMULTRED")).AsString().trimmed().toInt();
        totalizador = valor("GRADTOTAL");
        ecfGeral = true;
    } else {
        contador = maior.toInt() + 1;
        ecfGeral = FMapaResumoDoDia(i, contador, totalizador);
    }
    TReg60M m;
    m.DataEmissao = diaChave;
    m.NumSerie = i.serie;
    m.maquina = i.maquina.mid(1, 3);
    m.Modelo = QStringLiteral("2D");
    m.CupomInicial = menor;
    m.CupomFinal = maior;
    // The counter is zero-filled to six digits: 124 gives "000124".
    m.ReducaoZ = ZeroEsquerda(QString::number(contador), 6);
    m.MapaResumo = contador;
    // A blank counter gives 000; otherwise the three characters after the first are used.
    m.ReinicioOperacao = i.cro.trimmed().isEmpty() ? QStringLiteral("000") : i.cro.mid(1, 3);
    m.TotalizadorGeral = totalizador;
    m.ECFGeral = ecfGeral;
    // Stored 60M rows take precedence; the built row is added only when there are none.
    if (!FCarrega60MGravado(i.serie, i.dia, m))
        Tipo60M.Inclui(chaveM) = m;
}

// A day without its Z reduction: the summary map's counter and grand total
// when the branch issues summary maps and one was saved; true when found.
bool TDMSintegra::FMapaResumoDoDia(const TItemCupom& i, int& contador, double& totalizador)
{
    const QString diaTexto = i.dia.toString(QStringLiteral("dd/MM/yyyy"));
    const QString aviso = QStringLiteral("A Redução Z não foi lançada em: ") + diaTexto +
                          QStringLiteral(" para o maquina ") + i.maquina;
    // Without summary maps the divergence is noted, and the counter and grand total stay as the
    // caller set them.
    if (!FEmiteMapaResumo()) {
        PAdicionaDivergencia(aviso);
        return false;
    }
    // The map is looked up by serial and day only, not by branch.
    auto mapa = Abre(ZeZidivud(),
                     QStringLiteral("SELECT * FROM REDUCAOZ_C WHERE NUMSERIE = :PNumSerie AND "
                                    "DATAREDUCAO = :PData"),
                     {i.serie, DataParam(i.dia)});
    if (mapa->IsEmpty()) {
        PAdicionaDivergencia(aviso);
        return false;
    }
    totalizador = mapa->FieldByName(QStringLiteral("TOTALIZADORGERAL")).AsFloat();
    const int numero = mapa->FieldByName(QStringLiteral("MAPARESUMO")).AsInteger();
    // A map numbered below 1 keeps the caller's counter and is noted as a divergence. Its grand
    // total is still used, and the day still counts as found.
    if (numero >= 1)
        contador = numero;
    else
        PAdicionaDivergencia(QStringLiteral("O Mapa resumo não foi emitido em: ") + diaTexto +
                             QStringLiteral(" para o maquina ") + i.maquina);
    return true;
}

// A kept item into the day's 60A (by tax situation, and its discount), the
// day's 60D and the month's 60R, unless the period's rows were stored.
void TDMSintegra::PAcumulaItemCupom(const TItemCupom& i, const TValoresItemCupom& c, const QString& mesAno)
{
    // Stored 60A rows replace the items for the whole printer day. The summary map's totals
    // replace only the net values, while the item discounts still go under DESC.
    if (!FCarrega60AGravado(i.serie, i.dia)) {
        if (!FCarrega60AMapaResumo(i.serie, i.dia))
            Linha60A(c.diaChave, i.serie, c.codigo).ValorTotal += c.liquido;
        if (ArredondaCasas(2, c.desconto) > 0)
            Linha60A(c.diaChave, i.serie, QStringLiteral("DESC")).ValorTotal += c.desconto;
    }
    // 60D has one line per day, printer and product.
    if (Opcoes.Reg60d && !FCarrega60DGravado(i.serie, c.produto, i.dia)) {
        const QString k = Chave({c.diaChave, i.serie, c.produto});
        TReg60D* d = Tipo60D.Procura(k);
        if (!d) {
            d = &Tipo60D.Inclui(k);
            d->DataEmissao = c.diaChave;
            d->NumSerie = i.serie;
            d->CodProd = c.produto;
        }
        d->Quantidade += i.quantidade;
        d->ValorTotal += c.liquido;
        if (c.tributado) {
            d->BaseCalc += c.liquido;
            // Once an item on the line is taxed, the line's ICMS stays at least 0.01.
            d->ValorICMS = std::max(d->ValorICMS + c.icms, 0.01);
        }
        // The line's code is that of its last item.
        d->AliqICMS = c.codigo;
    }
    // No 60R is built when CkSapi is set or the month's rows were stored.
    if (!Opcoes.CkSapi && !FCarrega60RGravado(i.serie, mesAno)) {
        TReg60R& r = Linha60R(c.produto, mesAno);
        r.Quantidade += i.quantidade;
        r.ValorProd += c.liquido;
        if (c.tributado)
            r.BaseICMS += c.liquido;
        r.AliqICMS = c.codigo;
        PAdicionaRegistro75(c.produto, QStringLiteral("Produto"));
    }
}

// The item's record 60I; a cancelled one at its gross value as "CANC".
void TDMSintegra::PRegistro60IDoItem(const TItemCupom& i, const TValoresItemCupom& c)
{
    TReg60I& r = Tipo60I.Inclui();
    r.DataEmissao = c.diaChave;
    r.NumSerie = i.serie;
    r.CodProd = c.produto;
    r.Modelo = QStringLiteral("2D");
    r.Quantidade = i.quantidade;
    // A cancelled item shows its gross value and has no base or ICMS.
    r.ValorTotal = i.cancelado ? c.bruto : c.liquido;
    if (c.tributado && !i.cancelado) {
        r.BaseCalc = c.liquido;
        r.ValorICMS = std::max(c.icms, 0.01);
    }
    r.Cupom = i.cupom;
    r.Item = i.item;
    r.AliqICMS = i.cancelado ? QStringLiteral("CANC") : c.codigo;
    PAdicionaRegistro75(c.produto, QStringLiteral("Produto"));
}

// The cancellations of the period, added to record 60A under "CANC".
void TDMSintegra::PAdicionaCancelamentosECF()
{
    const QString empresa = LoginContext().CodEmpresa;
    const QDate ini = Data(Opcoes.DataIni), fim = Data(Opcoes.DataFim);
    // With cancellation flags in ENCERRA, the values come from the coupons; otherwise they come
    // from the CANCELAMENTO of the reductions typed in.
    if (EncerraTemCancelado) {
        const QString base = QStringLiteral(
            "FROM VENDPDV V JOIN ENCERRA E ON E.PDV = V.PDV AND E.CUPOM = V.CUPOM AND E.CODEMPRESA = V.CODEMPRESA "
            "JOIN PDVFISC F ON F.MAQUINA = SUBSTRING(V.MAQUINA FROM 2 FOR 3) AND F.CODEMPRESA = E.CODEMPRESA "
            "WHERE E.DT_MOVIMENTO BETWEEN :PDataIni AND :PDataFim AND E.CODEMPRESA = :PCodEmpresa AND E.CUPOM <> '000000' ");
        // Cancelled items of coupons that are not themselves cancelled, summed at gross value per
        // day and printer.
        auto itens = Abre(ZeZidivud(),
                          QStringLiteral("SELECT E.DT_MOVIMENTO, F.NUMSERIE, SUM(V.QUANTIDADE * V.VLRUNIT) AS VALOR ") + base +
                              QStringLiteral("AND COALESCE(V.CANCELADO, 'N') = 'S' AND COALESCE(E.CANCELADO, 'N') <> 'S' "
                                             "GROUP BY E.DT_MOVIMENTO, F.NUMSERIE"),
                          {DataParam(ini), DataParam(fim), empresa});
        // Whole cancelled coupons, one row each: the gross items plus surcharge minus discount.
        // MAX picks the coupon's single pair, which repeats on every item row.
        auto cupons = Abre(ZeZidivud(),
                           QStringLiteral("SELECT E.DT_MOVIMENTO, F.NUMSERIE, E.PDV, E.CUPOM, MAX(COALESCE(E.VLRACRESCIMO, 0) - "
                                          "COALESCE(E.VLRDESCONTO, 0)) + SUM(V.QUANTIDADE * V.VLRUNIT) AS VALOR ") +
                               base +
                               QStringLiteral("AND E.CANCELADO = 'S' GROUP BY E.DT_MOVIMENTO, F.NUMSERIE, E.PDV, E.CUPOM"),
                           {DataParam(ini), DataParam(fim), empresa});
        // Both result sets add into the same CANC line for the day and printer.
        for (TQuery* c : {itens.get(), cupons.get()})
            for (c->First(); !c->Eof(); c->Next()) {
                const QString guardada = c->FieldByName(QStringLiteral("NUMSERIE")).AsString();
                Linha60A(c->FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate().toString(QStringLiteral("yyyyMMdd")),
                         FDecodificaSenha(guardada, int(guardada.size() / 3)), QStringLiteral("CANC"))
                    .ValorTotal += c->FieldByName(QStringLiteral("VALOR")).AsFloat();
            }
    } else {
        // The reductions typed in the register. On a multi-company database
        // the printer and the reduction are the branch's; a reduction saved
        // before the register kept the branch ("00") counts unless the
        // branch has its own for the same printer and day.
        QString sql = QStringLiteral(
            "SELECT G.DTULTRED, F.NUMSERIE, G.CANCELAMENTO FROM ECFGERAL G JOIN PDVFISC F ON "
            "F.MAQUINA = SUBSTRING(G.PDV FROM 2 FOR 3) WHERE G.DTULTRED BETWEEN :PDataIni AND :PDataFim AND "
            "G.CANCELAMENTO > 0");
        QVariantList valores{DataParam(ini), DataParam(fim)};
        if (PdvFiscPorEmpresa) {
            // Values bind by position, so the number of values added must match the placeholders
            // this filter text adds.
            sql += QStringLiteral(" AND F.CODEMPRESA = :PCodEmpresa AND ") +
                   FFiltroEmpresaReducoesZ(QStringLiteral("G"));
            valores << empresa << empresa << empresa;
        }
        auto c = Abre(ZeZidivud(), sql, valores);
        for (c->First(); !c->Eof(); c->Next()) {
            const QString guardada = c->FieldByName(QStringLiteral("NUMSERIE")).AsString();
            Linha60A(c->FieldByName(QStringLiteral("DTULTRED")).AsDate().toString(QStringLiteral("yyyyMMdd")),
                     FDecodificaSenha(guardada, int(guardada.size() / 3)), QStringLiteral("CANC"))
                .ValorTotal += c->FieldByName(QStringLiteral("CANCELAMENTO")).AsFloat();
        }
    }
}
