/*
 * Reads and writes the LOTES rows of one purchase invoice. Each row is matched by branch, movement
 * type "01", zero-padded supplier, document (the invoice number) and zero-padded product.
 * FLotesDoItem, FExisteLoteBaixado and FProdutosComLoteBaixado query those rows, and
 * FMensagemLotesBaixados turns the last into a deletion refusal. PGravaLote replaces an item's
 * lots by first deleting them through PExcluiLotes and then inserting one row per lot.
 * FControlaLote and FConversao read the lot switch and the unit-conversion data from the
 * parameters and PRODUTO. Every statement runs on the connection given to the constructor.
 */
#include "purchases/entry/LotesEntProd.h"

#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Produto.h"

#include <QDateTime>

namespace {

// Movement type written to and filtered in every LOTES statement, so only entry rows are ever
// read, deleted or inserted.
const QString kTipoEntradaLotesEntProd = QStringLiteral("01");

// Trims the text and pads it with zeros on the left to n characters: " 42" with n = 6 gives
// "000042". A longer text is kept whole, not cut.
QString ZerosLotesEntProd(const QString& t, int n) { return t.trimmed().rightJustified(n, QLatin1Char('0')); }

// An invalid date, such as a lot date left blank, becomes a null QDateTime, so the column gets
// NULL. A valid date becomes that day at midnight.
QVariant DataOuNuloLotesEntProd(const QDate& d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime));
}

} // namespace

TLotesEntProd::TLotesEntProd(TConexao* conexao) : m_conexao(conexao) {}

bool TLotesEntProd::FControlaLote(const QString& codProd) const
{
    // The global switch is read first. When the first PARAFAT row is not "S", the product is not
    // looked up at all.
    if (FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 CONTROLELOTE from PARAFAT")).trimmed() !=
        QLatin1String("S"))
        return false;
    // The product's flag counts only after trimming, and any value other than "S" means no lot
    // control.
    return Entidades::Produto::ControleLote(m_conexao, ZerosLotesEntProd(codProd, 6))
               .trimmed() == QLatin1String("S");
}

TLotesEntProd::TConversao TLotesEntProd::FConversao(const QString& codProd) const
{
    TConversao c;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select FATORCONVERSAO, MULTDIVIDE from PRODUTO where CODPROD = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsString(ZerosLotesEntProd(codProd, 6));
    q.Open();
    // With no PRODUTO row, Fator stays 0, and ParaEstoque and ParaEntrada then return the quantity
    // unchanged.
    if (!q.IsEmpty()) {
        c.Fator = q.FieldByName(QStringLiteral("FATORCONVERSAO")).AsFloat();
        // "D" divides on the way to stock and any other value multiplies. With factor 12 and "D",
        // 24 entry units give 24 / 12 = 2 in stock.
        c.Divide = q.FieldByName(QStringLiteral("MULTDIVIDE")).AsString().trimmed() == QLatin1String("D");
    }
    return c;
}

QList<TLoteEntrada> TLotesEntProd::FLotesDoItem(const QString& codEmpresa, const QString& codFornec,
                                                const QString& numeroNf, const QString& codProd) const
{
    QList<TLoteEntrada> lotes;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODLOTE, QUANTIDADE, DT_FABRICACAO, DT_VALIDADE, CODFABR, QTDEBAIXADA from "
                                   "LOTES where CODEMPRESA = :E and TIPOMOV = :T and CODFORNEC = :F and DOCUMENTO = :D "
                                   "and CODPROD = :P order by CODLOTE"));
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("T")).SetAsString(kTipoEntradaLotesEntProd);
    q.ParamByName(QStringLiteral("F")).SetAsString(ZerosLotesEntProd(codFornec, 6));
    q.ParamByName(QStringLiteral("D")).SetAsString(numeroNf);
    q.ParamByName(QStringLiteral("P")).SetAsString(ZerosLotesEntProd(codProd, 6));
    q.Open();
    // A null date column gives an invalid QDate rather than a converted null.
    auto data = [&](const char* c) {
        return q.FieldByName(QString::fromLatin1(c)).IsNull() ? QDate()
                                                               : q.FieldByName(QString::fromLatin1(c)).AsDateTime().date();
    };
    // Lots come back ordered by CODLOTE. Written-off quantities are read as stored.
    for (q.First(); !q.Eof(); q.Next()) {
        TLoteEntrada l;
        l.CodLote = q.FieldByName(QStringLiteral("CODLOTE")).AsString().trimmed();
        l.Quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        l.DtFabricacao = data("DT_FABRICACAO");
        l.DtValidade = data("DT_VALIDADE");
        l.Fabricante = q.FieldByName(QStringLiteral("CODFABR")).AsString().trimmed();
        l.QtdeBaixada = q.FieldByName(QStringLiteral("QTDEBAIXADA")).AsFloat();
        lotes << l;
    }
    return lotes;
}

bool TLotesEntProd::FExisteLoteBaixado(const QString& codEmpresa, const QString& codFornec, const QString& codProd,
                                       const QString& numeroNf) const
{
    // One row with a written-off quantity above zero is enough; "first 1" stops the search there.
    QString sql = QStringLiteral("select first 1 1 from LOTES where CODEMPRESA = :P1 and TIPOMOV = :P2 and "
                                 "CODFORNEC = :P3 and DOCUMENTO = :P4 and QTDEBAIXADA > 0");
    QVariantList p{codEmpresa, kTipoEntradaLotesEntProd, ZerosLotesEntProd(codFornec, 6), numeroNf};
    // A blank product checks the whole invoice. Otherwise the product filter and its padded code
    // are appended, keeping the parameters in placeholder order.
    if (!codProd.trimmed().isEmpty()) {
        sql += QStringLiteral(" and CODPROD = :P5");
        p << ZerosLotesEntProd(codProd, 6);
    }
    return FExisteLinha(m_conexao, sql, p);
}

QStringList TLotesEntProd::FProdutosComLoteBaixado(const QString& codEmpresa, const QString& codFornec,
                                                   const QString& numeroNf) const
{
    QStringList produtos;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select distinct CODPROD from LOTES where CODEMPRESA = :E and TIPOMOV = :T and "
                                   "CODFORNEC = :F and DOCUMENTO = :D and QTDEBAIXADA > 0 order by CODPROD"));
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("T")).SetAsString(kTipoEntradaLotesEntProd);
    q.ParamByName(QStringLiteral("F")).SetAsString(ZerosLotesEntProd(codFornec, 6));
    q.ParamByName(QStringLiteral("D")).SetAsString(numeroNf);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        produtos << q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
    return produtos;
}

QString TLotesEntProd::FMensagemLotesBaixados(const QString& codEmpresa, const QString& codFornec,
                                              const QString& numeroNf) const
{
    const QStringList produtos = FProdutosComLoteBaixado(codEmpresa, codFornec, numeroNf);
    if (produtos.isEmpty())
        return {};
    // Each product is added after ", ", so for products 000001 and 000002 the text ends "baixados
    // \r, 000001, 000002".
    QString texto = QStringLiteral("- Esta nota não pode ser excluída pois \r  os produtos abaixo já estão com seus "
                                   "lotes baixados \r");
    for (const QString& p : produtos)
        texto += QStringLiteral(", ") + p;
    return texto;
}

void TLotesEntProd::PExcluiLotes(const QString& codEmpresa, const QString& codFornec, const QString& codProd,
                                 const QString& numeroNf)
{
    TQueryBdeDbExpress d(m_conexao);
    // With a blank codProd the product clause and its parameter are both left out, so every lot of
    // the invoice is deleted.
    QString sql = QStringLiteral("delete from LOTES where CODEMPRESA = :E and TIPOMOV = :T and CODFORNEC = :F and "
                                 "DOCUMENTO = :D");
    if (!codProd.trimmed().isEmpty())
        sql += QStringLiteral(" and CODPROD = :P");
    d.SQL().SetText(sql);
    d.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    d.ParamByName(QStringLiteral("T")).SetAsString(kTipoEntradaLotesEntProd);
    d.ParamByName(QStringLiteral("F")).SetAsString(ZerosLotesEntProd(codFornec, 6));
    d.ParamByName(QStringLiteral("D")).SetAsString(numeroNf);
    if (!codProd.trimmed().isEmpty())
        d.ParamByName(QStringLiteral("P")).SetAsString(ZerosLotesEntProd(codProd, 6));
    d.ExecSQL();
}

void TLotesEntProd::PGravaLote(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                               const QString& codProd, double precoNf, const QList<TLoteEntrada>& lotes)
{
    // Deleting first makes this a full replace: an empty list leaves the item with no lots, and a
    // blank codProd clears every lot of the invoice before the inserts.
    PExcluiLotes(codEmpresa, codFornec, codProd, numeroNf);
    // The movement date comes from the login context as dd/MM/yyyy text. A text that does not
    // parse gives an invalid date, and DT_ENTRADA is then written as NULL.
    const QDate movimento = QDate::fromString(LoginContext().DataMovimento, QStringLiteral("dd/MM/yyyy"));
    TQueryBdeDbExpress i(m_conexao);
    i.SQL().SetText(QStringLiteral(
        "insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, DT_FABRICACAO, DT_VALIDADE, "
        "DT_ENTRADA, QUANTIDADE, PRECO, QTDEBAIXADA, CODFABR, NUMDOCORIG) values (:E, :T, :F, :D, :P, :L, :DF, :DV, "
        ":DE, :Q, :PR, :QB, :FB, :NO)"));
    // The same prepared insert is reused, and every parameter is set again for each lot.
    for (const TLoteEntrada& l : lotes) {
        i.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
        i.ParamByName(QStringLiteral("T")).SetAsString(kTipoEntradaLotesEntProd);
        i.ParamByName(QStringLiteral("F")).SetAsString(ZerosLotesEntProd(codFornec, 6));
        i.ParamByName(QStringLiteral("D")).SetAsString(numeroNf);
        i.ParamByName(QStringLiteral("P")).SetAsString(ZerosLotesEntProd(codProd, 6));
        i.ParamByName(QStringLiteral("L")).SetAsString(l.CodLote);
        i.ParamByName(QStringLiteral("DF")).SetValue(DataOuNuloLotesEntProd(l.DtFabricacao));
        i.ParamByName(QStringLiteral("DV")).SetValue(DataOuNuloLotesEntProd(l.DtValidade));
        i.ParamByName(QStringLiteral("DE")).SetValue(DataOuNuloLotesEntProd(movimento));
        i.ParamByName(QStringLiteral("Q")).SetValue(l.Quantidade);
        // Each lot of the item gets the same unit price, precoNf.
        i.ParamByName(QStringLiteral("PR")).SetValue(precoNf);
        i.ParamByName(QStringLiteral("QB")).SetValue(l.QtdeBaixada);
        // A blank manufacturer is written as NULL; otherwise only its first 5 characters are kept.
        i.ParamByName(QStringLiteral("FB")).SetValue(l.Fabricante.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                                            : QVariant(l.Fabricante.left(5)));
        // NUMDOCORIG repeats the invoice number already written to DOCUMENTO.
        i.ParamByName(QStringLiteral("NO")).SetAsString(numeroNf);
        i.ExecSQL();
    }
}
