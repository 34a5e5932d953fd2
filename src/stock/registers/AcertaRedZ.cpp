/*
 * Checks and normalises the cells of the coupon re-dating grid, then applies the checked rows to
 * the database. FFormataCelulaRedZ validates one cell at a time and rewrites it in place only when
 * the cell is accepted. The rows built from those cells go to PAcertaRedZ, which re-dates the
 * coupon closings and the matching point-of-sale orders inside one transaction. FCodPedidoCupom
 * turns each coupon range into an order-code range.
 */
#include "stock/registers/AcertaRedZ.h"

#include "core/Encerramento.h"
#include "core/FuncoesData.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

namespace {

// Accepts only unsigned digit strings: toLongLong would also take a leading "+" or "-", so those
// signs are refused separately.
bool Inteiro(const QString& t)
{
    bool ok = false;
    t.toLongLong(&ok);
    return ok && !t.contains(QLatin1Char('-')) && !t.contains(QLatin1Char('+'));
}

} // namespace

QString FFormataCelulaRedZ(int coluna, QString& texto, const QString& cupomInicial)
{
    QString t = texto.trimmed();
    switch (coluna) {
    case ColPdv:
        if (t.isEmpty())
            return QStringLiteral("O Nº do PDV não pode ficar em braco!");
        // Length is checked before padding because rightJustified never truncates; an accepted
        // "12" then becomes "0012".
        if (t.size() >= 5)
            return QStringLiteral("O Nº do PDV não pode ter mais que quatro dígitos!");
        t = t.rightJustified(4, QLatin1Char('0'));
        if (!Inteiro(t))
            return QStringLiteral("Nº do Pdv inválido!");
        break;
    case ColCupomIni:
    case ColCupomFim: {
        const bool inicial = coluna == ColCupomIni;
        if (!inicial && cupomInicial.trimmed().isEmpty())
            return QStringLiteral("O Nº do Cupom Inicial não pode ficar em braco!");
        if (t.isEmpty())
            return inicial ? QStringLiteral("O Nº do Cupom Inicial não pode ficar em braco!")
                           : QStringLiteral("O Nº do Cupom final não pode ficar em braco!");
        if (t.size() >= 7)
            return inicial ? QStringLiteral("O Nº do Cupom Inicial não pode ter mais que seis dígitos!")
                           : QStringLiteral("O Nº do Cupom final não pode ter mais que seis dígitos!");
        t = t.rightJustified(6, QLatin1Char('0'));
        if (!Inteiro(t))
            return QStringLiteral("Nº do Cupom inválido!");
        // Both sides are six-digit zero-filled texts, so text order equals numeric order: a typed
        // "345" is compared as "000345".
        if (!inicial && t < cupomInicial.trimmed().rightJustified(6, QLatin1Char('0')))
            return QStringLiteral("O Nº do Cupom final não pode ser menor que o Nº do Cupom Inicial!");
        break;
    }
    case ColData:
        if (t.isEmpty())
            return QStringLiteral("A data do movimento não pode ficar em branco!");
        // Digits typed without slashes get them inserted before CompletaData: "01022024" becomes
        // "01/02/2024" and "010224" becomes "01/02/24".
        if ((t.size() == 6 || t.size() == 8) && !t.contains(QLatin1Char('/')))
            t = t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
        t = CompletaData(t);
        if (!FTextoParaData(t).isValid())
            return QStringLiteral("Data inválida!");
        t = FTextoParaData(t).toString(QStringLiteral("dd/MM/yyyy"));
        break;
    default:
        break;
    }
    // Reached only on acceptance; every refusal returns before this, so the caller's cell text is
    // left untouched.
    texto = t;
    return QString();
}

// Example: point of sale "0012" and coupon "000345" give "12000345".
QString FCodPedidoCupom(const QString& pdv, const QString& cupom) { return pdv.mid(2, 2) + cupom; }

void PAcertaRedZ(TConexao* conexao, const QString& codEmpresa, const QVector<TLinhaRedZ>& linhas,
                 const std::function<void(int)>& passo)
{
    TTransacao t(conexao);
    // Both statements are prepared once, and only their parameters change per row.
    TQueryBdeDbExpress encerra(conexao), pedido(conexao);
    // Only the branch's own coupon closings: every branch numbers its points of sale.
    encerra.SQL().SetText(QStringLiteral("update ENCERRA set DT_MOVIMENTO = :PDATA where CODEMPRESA = :PCODEMPRESA and "
                                         "PDV = :PPDV and CUPOM between :PCUPOMINI and :PCUPOMFIN"));
    pedido.SQL().SetText(QStringLiteral("update PEDIDOC set DATAPEDIDO = :PDATA where CODEMPRESA = :PCODEMPRESA and "
                                        "TIPOPEDIDO = :PTIPOPEDIDO and CODPEDIDO between :PCODPEDINI and :PCODPEDFIN"));
    int feitas = 0;
    for (const TLinhaRedZ& l : linhas) {
        const QDateTime dia(l.Data, QTime(0, 0));
        // The date is bound as midnight of the row's day.
        encerra.ParamByName(QStringLiteral("PDATA")).SetValue(dia);
        encerra.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(codEmpresa);
        encerra.ParamByName(QStringLiteral("PPDV")).SetAsString(l.Pdv);
        encerra.ParamByName(QStringLiteral("PCUPOMINI")).SetAsString(l.CupomIni);
        encerra.ParamByName(QStringLiteral("PCUPOMFIN")).SetAsString(l.CupomFim);
        encerra.ExecSQL();
        pedido.ParamByName(QStringLiteral("PDATA")).SetValue(dia);
        pedido.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(codEmpresa);
        pedido.ParamByName(QStringLiteral("PTIPOPEDIDO")).SetAsString(QStringLiteral("56"));
        // The order bounds come from the same point of sale and coupon bounds, so the text range
        // on PEDIDOC follows the coupon range of the row.
        pedido.ParamByName(QStringLiteral("PCODPEDINI")).SetAsString(FCodPedidoCupom(l.Pdv, l.CupomIni));
        pedido.ParamByName(QStringLiteral("PCODPEDFIN")).SetAsString(FCodPedidoCupom(l.Pdv, l.CupomFim));
        pedido.ExecSQL();
        // The callback gets the 1-based count of rows done.
        if (passo)
            passo(++feitas);
        // A stop asked for half-way rolls the whole change back.
        PVerificaEncerramento();
    }
    // Nothing is committed until every row has run.
    t.Confirma();
}
