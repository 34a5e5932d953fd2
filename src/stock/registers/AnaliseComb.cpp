/*
 * Stores and reads fuel-receipt analyses: a header row in ANALISC and one ANALISI row per product.
 * Every item column after product and volume comes from kColunasTextoAnalise, whose order fixes
 * both the SQL column lists and the T0..Tn placeholders, so statements and value lists are built
 * from the same loop. Writes go through ExecutaAnaliseComb, which binds by position.
 * PGravaRecebimento and PExcluiRecebimento wrap their statements in a transaction that is
 * committed only at the end.
 */
#include "stock/registers/AnaliseComb.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

// Order matters: placeholder :Tk binds the k-th entry, in inserts, updates and reads alike.
const QStringList kColunasTextoAnalise{
    QStringLiteral("NFPROD"),     QStringLiteral("COLETA"),     QStringLiteral("LACRE"),    QStringLiteral("CODFORNEC"),
    QStringLiteral("CODTRANSP"),  QStringLiteral("PLACA"),      QStringLiteral("MOTORISTA"), QStringLiteral("RGMOTORISTA"),
    QStringLiteral("ANALISTA"),   QStringLiteral("RESPRECEBE"), QStringLiteral("ASPECTO"),  QStringLiteral("CORPRODUTO"),
    QStringLiteral("DENSIDADE"),  QStringLiteral("MASSA"),      QStringLiteral("TEORGASOL"), QStringLiteral("TEORAEHC")};

namespace {

// Values bind by position, so p must follow the order in which the placeholders appear in sql.
void ExecutaAnaliseComb(TConexao* c, const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
}

// ", :T0, :T1, ..." for the text columns.
QString Marcas()
{
    QString r;
    for (int i = 0; i < kColunasTextoAnalise.size(); ++i)
        r += QStringLiteral(", :T%1").arg(i);
    return r;
}

void InsereItem(TConexao* c, const QString& empresa, const QString& numero, const TItemAnalise& i)
{
    // The order is E, N, P, V, then the text columns, matching the statement built below; a column
    // missing from Textos binds an empty string.
    QVariantList p{empresa, numero, i.CodProd, i.VolProd};
    for (const QString& col : kColunasTextoAnalise)
        p << i.Textos.value(col);
    ExecutaAnaliseComb(c,
            QStringLiteral("insert into ANALISI (CODEMPRESA, NFRECBE, CODPROD, VOLPROD, ") + kColunasTextoAnalise.join(QStringLiteral(", ")) +
                QStringLiteral(") values (:E, :N, :P, :V") + Marcas() + QLatin1Char(')'),
            p);
}

} // namespace

QString FProximoRecebimento(TConexao* conexao)
{
    return FProximoCodigo(conexao, QStringLiteral("ANALISC"), QStringLiteral("NFRECBE"), 8);
}

bool FCarregaRecebimento(TConexao* conexao, const QString& numero, TRecebimentoAnalise& r)
{
    // The receipt is reset first, so a false answer leaves it empty.
    r = TRecebimentoAnalise();
    const QVariant data =
        FPrimeiroValor(conexao, QStringLiteral("select EMISREC from ANALISC where NFRECBE = :P1"), {numero});
    if (!FExisteLinha(conexao, QStringLiteral("select 1 from ANALISC where NFRECBE = :P1"), {numero}))
        return false;
    r.NFRecbe = numero;
    r.EmisRec = data.toDateTime().date();
    TQueryBdeDbExpress q(conexao);
    // Items are read by number alone, not by branch.
    q.SQL().SetText(QStringLiteral("select * from ANALISI where NFRECBE = :N"));
    q.ParamByName(QStringLiteral("N")).SetAsString(numero);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        TItemAnalise i;
        i.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        i.VolProd = q.FieldByName(QStringLiteral("VOLPROD")).AsFloat();
        for (const QString& col : kColunasTextoAnalise)
            i.Textos[col] = q.FieldByName(col).AsString().trimmed();
        r.Itens.append(i);
    }
    return true;
}

void PGravaRecebimento(TConexao* conexao, const QString& codEmpresa, TRecebimentoAnalise& r, bool inclusao)
{
    TTransacao t(conexao);
    // The date is stored at midnight, which lets the midnight bounds of FPesquisaRecebimentos
    // include both end days.
    const QDateTime data(r.EmisRec, QTime(0, 0));
    if (inclusao) {
        // Two stations may have proposed the same number: take the next free one.
        if (FExisteLinha(conexao, QStringLiteral("select 1 from ANALISC where NFRECBE = :P1"), {r.NFRecbe}))
            r.NFRecbe = FProximoRecebimento(conexao);
        ExecutaAnaliseComb(conexao, QStringLiteral("insert into ANALISC (CODEMPRESA, NFRECBE, EMISREC) values (:E, :N, :D)"),
                {codEmpresa, r.NFRecbe, data});
        for (const TItemAnalise& i : r.Itens)
            InsereItem(conexao, codEmpresa, r.NFRecbe, i);
    } else {
        ExecutaAnaliseComb(conexao, QStringLiteral("update ANALISC set EMISREC = :D where NFRECBE = :N"), {data, r.NFRecbe});
        QStringList produtos;
        for (const TItemAnalise& i : r.Itens)
            produtos << i.CodProd;
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("select CODPROD from ANALISI where NFRECBE = :N"));
        q.ParamByName(QStringLiteral("N")).SetAsString(r.NFRecbe);
        q.Open();
        // The products already stored decide, per item, between update and insert; stored products
        // absent from the list are deleted first.
        QStringList gravados;
        for (q.First(); !q.Eof(); q.Next())
            gravados << q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        for (const QString& p : gravados)
            if (!produtos.contains(p))
                ExecutaAnaliseComb(conexao, QStringLiteral("delete from ANALISI where NFRECBE = :N and CODPROD = :P"), {r.NFRecbe, p});
        for (const TItemAnalise& i : r.Itens) {
            if (gravados.contains(i.CodProd)) {
                QStringList sets;
                // Parameter order follows the statement: E, V, T0..Tn, then N and P of the where
                // clause; the row's branch is also set to the current one.
                QVariantList p{codEmpresa, i.VolProd};
                for (int k = 0; k < kColunasTextoAnalise.size(); ++k) {
                    sets << kColunasTextoAnalise[k] + QStringLiteral(" = :T%1").arg(k);
                    p << i.Textos.value(kColunasTextoAnalise[k]);
                }
                p << r.NFRecbe << i.CodProd;
                ExecutaAnaliseComb(conexao,
                        QStringLiteral("update ANALISI set CODEMPRESA = :E, VOLPROD = :V, ") + sets.join(QStringLiteral(", ")) +
                            QStringLiteral(" where NFRECBE = :N and CODPROD = :P"),
                        p);
            } else {
                InsereItem(conexao, codEmpresa, r.NFRecbe, i);
            }
        }
    }
    t.Confirma();
}

void PExcluiRecebimento(TConexao* conexao, const QString& numero)
{
    TTransacao t(conexao);
    // Items go before the header, both inside the transaction, so neither half is deleted without
    // the other.
    ExecutaAnaliseComb(conexao, QStringLiteral("delete from ANALISI where NFRECBE = :N"), {numero});
    ExecutaAnaliseComb(conexao, QStringLiteral("delete from ANALISC where NFRECBE = :N"), {numero});
    t.Confirma();
}

QVector<QPair<QString, QDate>> FPesquisaRecebimentos(TConexao* conexao, const QDate& inicio, const QDate& fim)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select NFRECBE, EMISREC from ANALISC where EMISREC between :I and :F order by NFRECBE"));
    // Both ends are midnight and between is inclusive; receipts saved here carry midnight, so a
    // one-day range finds that day's receipts.
    q.ParamByName(QStringLiteral("I")).SetValue(QDateTime(inicio, QTime(0, 0)));
    q.ParamByName(QStringLiteral("F")).SetValue(QDateTime(fim, QTime(0, 0)));
    q.Open();
    QVector<QPair<QString, QDate>> r;
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("NFRECBE")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("EMISREC")).AsDateTime().date()});
    return r;
}
