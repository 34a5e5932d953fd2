/*
 * Builds the auxiliary sales text file for a saved order. It reads the signed-on branch's settings
 * from FILIAIS, then the order header with its total discount from PEDIDOC joined to PEDIDOI, then
 * the items. From these it composes one "0" header line, one "1" line for the order and one "2"
 * line per item. Every number goes through FCampoNumericoECF, and a value that overflows its nine
 * characters stops the run with a warning before any file is opened. Writing goes through
 * QSaveFile, so the target appears only on commit. Open and commit failures throw
 * std::runtime_error instead of returning false.
 */
#include "sales/pos/ArquivoECF.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

// Windows-1252 for the Portuguese letters is Latin-1.
QByteArray Bytes(const QString& texto) { return texto.toLatin1(); }

} // namespace

QString FCampoNumericoECF(double valor, int decimais, bool* ok)
{
    // Formatted independently of the machine's locale.
    QString t = QString::number(valor, 'f', decimais);
    // Both separators are removed. With 2 decimals, 12.5 becomes "12.50", then "1250", then
    // "000001250".
    t.remove(QLatin1Char('.'));
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    if (ok)
        *ok = t.size() <= 9;
    // On overflow the rightmost nine characters are kept. With 2 decimals, 12345678.9 gives
    // "1234567890" (10 characters), which is returned as "234567890" with ok false.
    if (t.size() > 9)
        t = t.right(9);
    return t.rightJustified(9, QLatin1Char('0'));
}

bool PGravaArquivoECF(TConexao* conexao, const QString& empresa, const QString& cliente, const QString& tipoPedido,
                      const QString& pedido)
{
    TQueryBdeDbExpress f(conexao);
    f.SQL().SetText(QStringLiteral("select GERAARQECF, CAMINHOTXTECF from FILIAIS where CODEMPRESA = :P"));
    f.ParamByName(QStringLiteral("P")).SetAsString(LoginContext().CodEmpresa);
    f.Open();
    // A missing FILIAIS row, or GERAARQECF other than "S", means no file is wanted, and that
    // counts as success.
    if (f.IsEmpty() || f.FieldByName(QStringLiteral("GERAARQECF")).AsString().trimmed() != QLatin1String("S"))
        return true;
    const QString pasta = f.FieldByName(QStringLiteral("CAMINHOTXTECF")).AsString().trimmed();
    if (pasta.isEmpty() || !QDir(pasta).exists()) {
        MsgAviso(QStringLiteral("A pasta do arquivo auxiliar de vendas não existe:\r") + pasta +
                 QStringLiteral("\rO arquivo para o programa fiscal não foi gerado."));
        return false;
    }
    TQueryBdeDbExpress c(conexao);
    // DESCONTO is the sum of quantity times net unit price, times the header's percentage / 100,
    // plus the value and exchange discounts. For example, items totalling 200 with 5%, 10 and 0
    // give 20. The inner join yields no row for an order without items.
    c.SQL().SetText(QStringLiteral(
        "select C.CODVENDEDOR, C.CODPRAZO, C.OBSERVACAO1, sum(I.QUANTIDADE * (I.PRECOUNIT - coalesce(I.DESCONTOVLR, 0))) * "
        "coalesce(C.DESCONTOPERC, 0) / 100 + coalesce(C.DESCONTOVLR, 0) + coalesce(C.DESCONTOTROCA, 0) as DESCONTO "
        "from PEDIDOC C join PEDIDOI I on I.CODEMPRESA = C.CODEMPRESA and I.CODCLIENTE = C.CODCLIENTE and I.TIPOPEDIDO = "
        "C.TIPOPEDIDO and I.CODPEDIDO = C.CODPEDIDO where C.CODEMPRESA = :E and C.CODCLIENTE = :C and C.TIPOPEDIDO = :T and "
        "C.CODPEDIDO = :P group by C.CODVENDEDOR, C.CODPRAZO, C.OBSERVACAO1, C.DESCONTOPERC, C.DESCONTOVLR, C.DESCONTOTROCA"));
    c.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    c.ParamByName(QStringLiteral("C")).SetAsString(cliente);
    c.ParamByName(QStringLiteral("T")).SetAsString(tipoPedido);
    c.ParamByName(QStringLiteral("P")).SetAsString(pedido);
    c.Open();
    QString vendedor, prazo, obs;
    double desconto = 0;
    // With no row, the salesman, term and observation stay empty and the discount is 0.
    if (!c.IsEmpty()) {
        vendedor = c.FieldByName(QStringLiteral("CODVENDEDOR")).AsString();
        prazo = c.FieldByName(QStringLiteral("CODPRAZO")).AsString();
        obs = c.FieldByName(QStringLiteral("OBSERVACAO1")).AsString();
        desconto = c.FieldByName(QStringLiteral("DESCONTO")).AsFloat();
    }
    QStringList linhas;
    const QDate mov = LoginContext().DataMovimentoData();
    // The fixed text is padded to 67 characters and followed by the movement date as ddMMyyyy,
    // making 75 characters.
    linhas << QStringLiteral("0KIV INFORMATICAARQUIVO DE IMPORTACAO DE VENDAS AUXILIAR (DUDORER)").leftJustified(67) +
                  mov.toString(QStringLiteral("ddMMyyyy"));
    bool ok = true;
    const QString campoDesconto = FCampoNumericoECF(desconto, 2, &ok);
    if (!ok) {
        MsgAviso(QStringLiteral("O desconto do pedido não cabe no arquivo auxiliar de vendas.\rO arquivo para o programa "
                                "fiscal não foi gerado."));
        return false;
    }
    // The observation is cut to 50 characters, trimmed and padded back to 50. Salesman, client and
    // term go in unpadded, as read.
    linhas << QStringLiteral("1") + vendedor + campoDesconto + QStringLiteral("000000000") +
                  obs.left(50).trimmed().leftJustified(50) + cliente + prazo;
    TQueryBdeDbExpress i(conexao);
    i.SQL().SetText(QStringLiteral("select CODPROD, QUANTIDADE, PRECOUNIT - coalesce(DESCONTOVLR, 0) as LIQUIDO from PEDIDOI "
                                   "where CODEMPRESA = :E and CODCLIENTE = :C and TIPOPEDIDO = :T and CODPEDIDO = :P order by "
                                   "CODPROD"));
    i.ParamByName(QStringLiteral("E")).SetAsString(empresa);
    i.ParamByName(QStringLiteral("C")).SetAsString(cliente);
    i.ParamByName(QStringLiteral("T")).SetAsString(tipoPedido);
    i.ParamByName(QStringLiteral("P")).SetAsString(pedido);
    i.Open();
    for (i.First(); !i.Eof(); i.Next()) {
        const QString cod = i.FieldByName(QStringLiteral("CODPROD")).AsString();
        bool okQ = true, okP = true;
        // Quantity and net price use 3 decimals, so 2 units become "000002000".
        const QString q = FCampoNumericoECF(i.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), 3, &okQ);
        const QString p = FCampoNumericoECF(i.FieldByName(QStringLiteral("LIQUIDO")).AsFloat(), 3, &okP);
        if (!okQ || !okP) {
            MsgAviso(QStringLiteral("O campo %1 do produto %2 não cabe no arquivo auxiliar de vendas.\rO arquivo para o "
                                    "programa fiscal não foi gerado.")
                         .arg(okQ ? QStringLiteral("preço") : QStringLiteral("quantidade"), cod.trimmed()));
            return false;
        }
        linhas << QStringLiteral("2") + cod + q + p;
    }
    // The name uses the branch passed in, not the signed-on one: branch "01" and order "000123"
    // give "01_000123.txt".
    QSaveFile arquivo(QDir(pasta).filePath(empresa + QLatin1Char('_') + pedido + QStringLiteral(".txt")));
    if (!arquivo.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível criar o arquivo %1.").arg(arquivo.fileName()).toStdString());
    for (const QString& l : linhas)
        arquivo.write(Bytes(l) + "\r\n");
    if (!arquivo.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo.fileName()).toStdString());
    return true;
}
