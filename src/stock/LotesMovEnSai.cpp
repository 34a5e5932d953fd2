#include "stock/LotesMovEnSai.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "stock/GravaMovEnSai.h"
#include "core/entidades/Produto.h"

namespace {

// Field names shared by the table definition and every FieldByName call.
const QString kProd = QStringLiteral("codProd");
const QString kLote = QStringLiteral("lote");
const QString kFab = QStringLiteral("dtFabricacao");
const QString kVal = QStringLiteral("dtValidade");
const QString kBaixada = QStringLiteral("quantidadeBaixada");
const QString kFabricante = QStringLiteral("Fabricante");

// Stores an invalid date as null, and Lote turns a null back into an invalid QDate.
QVariant DataOuNulo(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

} // namespace

QString FTipoLoteEnSai(const QString& tipo) { return FTipoMvGeralEnSai(tipo); }

// The field sizes bound what fits: 6 characters for the product, 20 for the lot and 5 for the
// manufacturer. The table is opened here so that Guarda can append straight away.
TLotesMovEnSai::TLotesMovEnSai(TConexao* conexao) : m_conexao(conexao)
{
    cdsLotes.setObjectName(QStringLiteral("cdsLotes"));
    cdsLotes.AddField(kProd, TFieldType::String, 6);
    cdsLotes.AddField(kLote, TFieldType::String, 20);
    cdsLotes.AddField(kFab, TFieldType::DateTime);
    cdsLotes.AddField(kVal, TFieldType::DateTime);
    cdsLotes.AddField(kBaixada, TFieldType::Float);
    cdsLotes.AddField(kFabricante, TFieldType::String, 5);
    cdsLotes.Open();
}

void TLotesMovEnSai::Guarda(const QString& codProd, const TLote& l)
{
    Remove(codProd);
    cdsLotes.Append();
    cdsLotes.FieldByName(kProd).SetAsString(codProd.trimmed());
    cdsLotes.FieldByName(kLote).SetAsString(l.Lote());
    cdsLotes.FieldByName(kFab).SetValue(DataOuNulo(l.DtFabricacao()));
    cdsLotes.FieldByName(kVal).SetValue(DataOuNulo(l.DtValidade()));
    cdsLotes.FieldByName(kBaixada).SetAsFloat(l.QuantidadeBaixada());
    cdsLotes.FieldByName(kFabricante).SetAsString(l.Fabricante());
    cdsLotes.Post();
}

// Reads the row that Locate finds; returns nullopt when the product has no row.
std::optional<TLoteItem> TLotesMovEnSai::Lote(const QString& codProd)
{
    if (!cdsLotes.Locate(kProd, codProd.trimmed()))
        return std::nullopt;
    TLoteItem i;
    i.CodProd = codProd.trimmed();
    i.Lote = cdsLotes.FieldByName(kLote).AsString().trimmed();
    i.DtFabricacao = cdsLotes.FieldByName(kFab).IsNull() ? QDate() : cdsLotes.FieldByName(kFab).AsDateTime().date();
    i.DtValidade = cdsLotes.FieldByName(kVal).IsNull() ? QDate() : cdsLotes.FieldByName(kVal).AsDateTime().date();
    i.QuantidadeBaixada = cdsLotes.FieldByName(kBaixada).AsFloat();
    i.Fabricante = cdsLotes.FieldByName(kFabricante).AsString().trimmed();
    return i;
}

// Loops until no row matches, so duplicates of a code are removed as well.
void TLotesMovEnSai::Remove(const QString& codProd)
{
    while (cdsLotes.Locate(kProd, codProd.trimmed()))
        cdsLotes.Delete();
}

// Codes are collected first and looked up afterwards, so the Locate calls inside Lote do not run
// within the First/Next walk. Each code comes from the table itself, so the dereference always
// finds a row.
QList<TLoteItem> TLotesMovEnSai::Todos()
{
    QStringList produtos;
    for (cdsLotes.First(); !cdsLotes.Eof(); cdsLotes.Next())
        produtos << cdsLotes.FieldByName(kProd).AsString().trimmed();
    QList<TLoteItem> r;
    for (const QString& p : produtos)
        r << *Lote(p);
    return r;
}

double TLotesMovEnSai::FQtdeBaixadaLote(const QString& codProd)
{
    const auto l = Lote(codProd);
    return l ? l->QuantidadeBaixada : 0;
}

bool TLotesMovEnSai::ControlaLote(const QString& codProd) { return FControlaLote(m_conexao, codProd); }

// An empty code gives false without any query. The global parameter is checked before the
// product's own switch.
bool FControlaLote(TConexao* m_conexao, const QString& codProd)
{
    return !codProd.isEmpty() && FParametroFat(m_conexao, QStringLiteral("CONTROLELOTE")) == QLatin1String("S") &&
           Entidades::Produto::ControleLote(m_conexao, codProd)
                   .trimmed() == QLatin1String("S");
}

// For "S", the lot code comes from the document's first '54' LOTEMOVBAIXA row, and the dates,
// manufacturer and consumption are aggregated over every LOTES row of that lot. Other types read
// the first LOTES row matching the document, type code and entry date. When nothing is found, the
// product's existing row is left unchanged.
void TLotesMovEnSai::Carrega(const QString& codEmpresa, const QString& tipo, const QString& documento,
                             const QDate& data, const QString& codProd)
{
    // Dates are compared as midnight timestamps, the same form DataOuNulo stores.
    const QVariant dia = QDateTime(data, QTime(0, 0));
    TQueryBdeDbExpress q(m_conexao);
    QString lote, fabricante;
    QDate fab, val;
    double baixada = 0;
    if (tipo == QLatin1String("S")) {
        lote = FPrimeiroTexto(m_conexao,
                              QStringLiteral("select first 1 CODLOTE from LOTEMOVBAIXA where CODEMPRESA = :P1 and "
                                             "TIPOMOV = '54' and DOCUMENTO = :P2 and CODPROD = :P3 and DT_MOVIMENTO = :P4"),
                              {codEmpresa, documento, codProd, dia})
                   .trimmed();
        if (lote.isEmpty())
            return;
        q.SQL().SetText(QStringLiteral("select min(DT_FABRICACAO) as DT_FABRICACAO, min(DT_VALIDADE) as DT_VALIDADE, "
                                       "max(CODFABR) as CODFABR, sum(QTDEBAIXADA) as QTDEBAIXADA from LOTES where "
                                       "CODEMPRESA = :E and CODPROD = :P and CODLOTE = :L"));
        q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
        q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
        q.ParamByName(QStringLiteral("L")).SetAsString(lote);
    } else {
        q.SQL().SetText(QStringLiteral("select first 1 CODLOTE, DT_FABRICACAO, DT_VALIDADE, CODFABR, QTDEBAIXADA from "
                                       "LOTES where CODEMPRESA = :E and TIPOMOV = :T and DOCUMENTO = :O and "
                                       "CODPROD = :P and DT_ENTRADA = :D"));
        q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
        q.ParamByName(QStringLiteral("T")).SetAsString(FTipoLoteEnSai(tipo));
        q.ParamByName(QStringLiteral("O")).SetAsString(documento);
        q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
        q.ParamByName(QStringLiteral("D")).SetValue(dia);
    }
    q.Open();
    if (q.IsEmpty())
        return;
    // For "S" the lot code is already known from LOTEMOVBAIXA, and the aggregate query has no
    // CODLOTE column.
    if (tipo != QLatin1String("S"))
        lote = q.FieldByName(QStringLiteral("CODLOTE")).AsString().trimmed();
    if (!q.FieldByName(QStringLiteral("DT_FABRICACAO")).IsNull())
        fab = q.FieldByName(QStringLiteral("DT_FABRICACAO")).AsDateTime().date();
    if (!q.FieldByName(QStringLiteral("DT_VALIDADE")).IsNull())
        val = q.FieldByName(QStringLiteral("DT_VALIDADE")).AsDateTime().date();
    fabricante = q.FieldByName(QStringLiteral("CODFABR")).AsString().trimmed();
    baixada = q.FieldByName(QStringLiteral("QTDEBAIXADA")).AsFloat();
    Guarda(codProd, TLote(lote, codProd, fab, val, baixada, fabricante));
}

// Adds back what this document already took. For example, 8 still left in the lot's receipts plus
// 3 taken by this document gives 11 available when the document is edited.
double FSaldoLote(TConexao* conexao, const QString& codEmpresa, const QString& codProd, const QString& lote,
                  const QString& documento)
{
    const double resta =
        FPrimeiroValor(conexao,
                       QStringLiteral("select coalesce(sum(QUANTIDADE - QTDEBAIXADA), 0) from LOTES where CODEMPRESA = :P1 "
                                      "and CODPROD = :P2 and CODLOTE = :P3"),
                       {codEmpresa, codProd, lote})
            .toDouble();
    const double tomada =
        FPrimeiroValor(conexao,
                       QStringLiteral("select coalesce(sum(QUANTIDADE), 0) from LOTEMOVBAIXA where CODEMPRESA = :P1 and "
                                      "TIPOMOV = '54' and DOCUMENTO = :P2 and CODPROD = :P3 and CODLOTE = :P4"),
                       {codEmpresa, documento, codProd, lote})
            .toDouble();
    return resta + tomada;
}

// Only the first matching LOTES row is read; its consumed quantity must be above zero.
bool FLoteComBaixa(TConexao* conexao, const QString& codEmpresa, const QString& codProd, const QString& documento,
                   const QString& tipoMov)
{
    return FPrimeiroValor(conexao,
                          QStringLiteral("select first 1 QTDEBAIXADA from LOTES where CODEMPRESA = :P1 and CODPROD = :P2 "
                                         "and DOCUMENTO = :P3 and TIPOMOV = :P4"),
                          {codEmpresa, codProd, documento, FTipoLoteEnSai(tipoMov)})
               .toDouble() > 0;
}
