// Consigned goods by lots: the lots a customer (return) or the supplier
// (invoicing) still holds on consignment, the lots chosen for an item written
// to MVLOTES, and a lot-controlled item taken from the consignments its lots
// come from.
#include "purchases/entry/ConsignacaoEntProd.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Consignacao.h"

#include <QDateTime>
#include <QVariant>

namespace {

// Binds p[i] to the statement's i-th parameter in order, so the list must follow the order of :P1,
// :P2 and so on in the SQL. It runs the statement without opening a result set.
void ExecutaLotes(TConexao* c, const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
}

// An invalid QDate becomes a typed null datetime, so the column is written as NULL. A valid date
// is sent as midnight of that day.
QVariant DataOuNula(const QDate& d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime));
}

} // namespace

double TConsignacaoEntProd::FSaldoLoteConsignacao(int idConsignacao, const QString& codLote) const
{
    // Adds the lot's quantity on "01" and "05" movements and subtracts it on every other kind, so
    // an entry of 10 followed by a return ("02") of 3 leaves 7. A lot with no movements gives 0
    // through coalesce.
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select coalesce(sum(case when m.TIPOMOV in ('01', '05') then l.QUANTIDADE else "
                                         "-l.QUANTIDADE end), 0) from MVCONSIGNACAO m join MVCONSIGNACAOLOTE l on "
                                         "l.IDMVCONSIGNACAO = m.IDMVCONSIGNACAO where m.IDCONSIGNACAO = :P1 and l.CODLOTE "
                                         "= :P2"),
                          {idConsignacao, codLote})
        .toDouble();
}

bool TConsignacaoEntProd::FLotesEmConsignacao(TTipo tipo, const TDocumento& doc, const QString& codProd,
                                              const QString& codGrade, QList<TLoteConsignado>& lotes) const
{
    // Cleared first, so a false return always leaves the list empty.
    lotes.clear();
    const QList<QPair<int, QString>> consignacoes = FConsignacoesDoAgente(tipo, doc, codProd, codGrade);
    if (consignacoes.isEmpty())
        return false;
    // Prepared once and reopened for each lot with new parameters; it is closed before rebinding.
    TQueryBdeDbExpress datas(m_conexao);
    datas.SQL().SetText(QStringLiteral("select first 1 DT_FABRICACAO, DT_VALIDADE from LOTES where CODEMPRESA = :P1 and "
                                       "TIPOMOV = '01' and CODPROD = :P2 and CODLOTE = :P3"));
    // Consignments come in FConsignacoesDoAgente's order and lots in IDCONSIGNACAOLOTE order
    // within each, which sets the order of the dialog lines.
    for (const auto& c : consignacoes) {
        QStringList codigos;
        {
            // The scope closes this query before the balance queries below run.
            TQueryBdeDbExpress q(m_conexao);
            q.SQL().SetText(QStringLiteral("select CODLOTE from CONSIGNACAOLOTE where IDCONSIGNACAO = :P1 order by "
                                           "IDCONSIGNACAOLOTE"));
            q.Params().Items(0).SetValue(c.first);
            q.Open();
            for (; !q.Eof(); q.Next())
                codigos << q.FieldByName(QStringLiteral("CODLOTE")).AsString().trimmed();
        }
        for (const QString& codLote : codigos) {
            const double saldo = FSaldoLoteConsignacao(c.first, codLote);
            // Rounding to six places drops lots whose balance is zero or negative, and also float
            // residue such as 1e-9.
            if (ArredondaCasas(6, saldo) <= 0)
                continue;
            TLoteConsignado l;
            l.CodLote = codLote;
            l.Documento = c.second;
            l.Saldo = saldo;
            datas.Close();
            datas.Params().Items(0).SetValue(doc.CodEmpresa);
            datas.Params().Items(1).SetValue(codProd);
            datas.Params().Items(2).SetValue(codLote);
            datas.Open();
            // Without an entry-type LOTES row, both dates stay invalid.
            if (!datas.IsEmpty()) {
                l.DtFabricacao = datas.FieldByName(QStringLiteral("DT_FABRICACAO")).AsDateTime().date();
                l.DtValidade = datas.FieldByName(QStringLiteral("DT_VALIDADE")).AsDateTime().date();
            }
            lotes << l;
        }
    }
    // True whenever the agent has consignments, even if no lot kept a balance, so callers can tell
    // "no consignment" apart from "nothing left".
    return true;
}

void TConsignacaoEntProd::PGravaMvLotes(const TDocumento& doc, const QString& codProd, const QList<TMvLoteTmp>& lotes)
{
    // Clears this product's entry-type rows for the invoice first, so writing again replaces the
    // lots instead of adding to them.
    ExecutaLotes(m_conexao,
                 QStringLiteral("delete from MVLOTES where CODEMPRESA = :P1 and TIPOMOV = '01' and CODPROD = :P2 and "
                                "DOCUMENTO = :P3"),
                 {doc.CodEmpresa, codProd, doc.NumeroNf});
    for (const TMvLoteTmp& l : lotes) {
        // Only this item's product: lots chosen for another item never come along.
        if (l.CodProd != codProd || ArredondaCasas(6, l.Quantidade) == 0)
            continue;
        // A lot with no DoctoOrig is stored with the invoice's own number as its origin.
        ExecutaLotes(m_conexao,
                     QStringLiteral("insert into MVLOTES (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, QUANTIDADE, "
                                    "DT_FABRICACAO, DT_VALIDADE, CODFORNEC, DOCTOORIG) values (:P1, :P2, :P3, :P4, :P5, "
                                    ":P6, :P7, :P8, :P9, :P10)"),
                     {doc.CodEmpresa, l.TipoMov, doc.NumeroNf, codProd, l.CodLote, l.Quantidade,
                      DataOuNula(l.DtFabricacao), DataOuNula(l.DtValidade), doc.CodFornec,
                      l.DoctoOrig.isEmpty() ? doc.NumeroNf : l.DoctoOrig});
    }
}

// Must run after PGravaMvLotes. The item's lots are grouped by origin document, and each group
// becomes one movement ("02" for a return, "08" for invoicing) of the group's total on that
// agent's consignment, with one lot line per lot. For example, lots A 2 and B 3 from document 100
// and C 4 from document 200 give two movements, of 5 and 4.
void TConsignacaoEntProd::PGravaItemPorLotes(TTipo tipo, const TDocumento& doc, const QString& codProd,
                                             const QString& codGrade)
{
    const bool devolucao = tipo == TTipo::Devolucao;
    QList<QPair<QString, double>> origens;
    {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select DOCTOORIG, sum(QUANTIDADE) QUANT from MVLOTES where CODEMPRESA = :P1 and "
                                       "DOCUMENTO = :P2 and CODPROD = :P3 group by DOCTOORIG"));
        const QVariantList p{doc.CodEmpresa, doc.NumeroNf, codProd};
        for (int i = 0; i < p.size(); ++i)
            q.Params().Items(i).SetValue(p[i]);
        q.Open();
        for (; !q.Eof(); q.Next())
            origens.append({q.FieldByName(QStringLiteral("DOCTOORIG")).AsString().trimmed(),
                            q.FieldByName(QStringLiteral("QUANT")).AsFloat()});
    }
    for (const auto& origem : origens) {
        const QVariant id = FPrimeiroValor(
            m_conexao,
            QStringLiteral("select first 1 IDCONSIGNACAO from CONSIGNACAO where CODEMPRESA = :P1 and TIPOAGENTE = :P2 and "
                           "CODIGOAGENTE = :P3 and DOCUMENTO = :P4 and CODPROD = :P5 and CODGRADE = :P6"),
            {doc.CodEmpresa, devolucao ? QStringLiteral("C") : QStringLiteral("F"),
             devolucao ? doc.CodCliente : doc.CodFornec, origem.first, codProd, codGrade});
        // An origin with no matching consignment for this agent, product and grade is skipped: no
        // movement and no lot lines are written for it.
        if (!id.isValid() || id.isNull())
            continue;
        const int idMv = FGravaMvConsignacao(id.toInt(), devolucao ? "02" : "08", doc, origem.second);
        PAtualizaSituacao(id.toInt());
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select CODLOTE, QUANTIDADE from MVLOTES where CODEMPRESA = :P1 and DOCUMENTO = :P2 "
                                       "and DOCTOORIG = :P3 and CODPROD = :P4"));
        const QVariantList p{doc.CodEmpresa, doc.NumeroNf, origem.first, codProd};
        for (int i = 0; i < p.size(); ++i)
            q.Params().Items(i).SetValue(p[i]);
        q.Open();
        // Each lot line takes a fresh id and points to movement idMv. FSaldoLoteConsignacao
        // therefore subtracts these "02" and "08" quantities from the lot's balance.
        for (; !q.Eof(); q.Next())
            ExecutaLotes(m_conexao,
                         Entidades::Consignacao::SqlInsereMvConsignacaoLote(),
                         {FProximoId("GEN_IDMVCONSIGNACAOLOTE"), idMv,
                          q.FieldByName(QStringLiteral("CODLOTE")).AsString().trimmed(),
                          q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()});
    }
}
