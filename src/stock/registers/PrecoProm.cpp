/*
 * Checks the inputs of a bulk change of customers' promotional prices, then applies it. The
 * product and customer validators pad the typed code, look it up and return a message that is
 * empty when the code is accepted. The value validator rewrites the cell in Brazilian number
 * format. PAtualizaPrecosProm walks every product across every customer inside one transaction,
 * reading the stored price and then updating or inserting the CLIENTEPROM row. The two helpers
 * share one number format between the validator and the update.
 */
#include "stock/registers/PrecoProm.h"

#include "core/Encerramento.h"
#include "core/ParamEcf.h"
#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

#include <QLocale>
#include <cmath>

namespace {

// A single pt_BR locale, built on first use, so values are written with a decimal comma and dot
// thousands separators.
const QLocale& BrPrecoProm()
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br;
}

// Accepts "1.234,5" as well as "12.5". When a comma is present, dots are thousands separators and
// are dropped, then the comma becomes the point: "1.234,5" becomes "1234.5". Empty or non-numeric
// text returns false.
bool LeNumeroPrecoProm(const QString& texto, double& v)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    v = t.toDouble(&ok);
    return ok;
}

} // namespace

QString FValidaProdutoProm(TConexao* conexao, QString& codigo, const QString& grupo, const QStringList& outros,
                           QString& descricao)
{
    // "12" becomes "000012"; a code longer than six characters is kept whole.
    codigo = codigo.trimmed().rightJustified(6, QLatin1Char('0'));
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select CODPROD, DESCRICAO, CODGRUPO from PRODUTO where CODPROD = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codigo);
    q.Open();
    if (q.IsEmpty())
        return QStringLiteral("Produto não cadastrado!");
    // The checks run in order: existence, then group, then duplicate. The padded code is what gets
    // compared with outros, so "12" clashes with a listed "000012".
    if (q.FieldByName(QStringLiteral("CODGRUPO")).AsString().trimmed() != grupo.trimmed())
        return MsgSoGrupoCombustivel(grupo);
    if (outros.contains(codigo))
        return QStringLiteral("O código ") + codigo + QStringLiteral(" já exite na lista!");
    descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    return QString();
}

QString FValidaClienteProm(TConexao* conexao, QString& codigo, const QStringList& outros, QString& nome)
{
    // Eight digits. A customer marked 'N' counts as not registered, and a null ATIVO counts as
    // active.
    codigo = codigo.trimmed().rightJustified(8, QLatin1Char('0'));
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select CODCLIENTE, NOME from CLIENTE where CODCLIENTE = :PCodCliente and "
                                   "((ATIVO <> 'N') or (ATIVO is null))"));
    q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codigo);
    q.Open();
    if (q.IsEmpty())
        return QStringLiteral("Cliente não cadastrado!");
    if (outros.contains(codigo))
        return QStringLiteral("O código ") + codigo + QStringLiteral(" já exite na lista!");
    // The customer also needs a row in CLIENTEAUT.
    if (!FExisteLinha(conexao, QStringLiteral("select CODCLIENTE from CLIENTEAUT where CODCLIENTE = :P1"), {codigo}))
        return QStringLiteral("Cliente não possui contrato de abastecimento!");
    nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    return QString();
}

QString FValidaValorProm(QString& texto, bool porPreco)
{
    // In percentage mode a blank cell is accepted and left blank, and the update then changes
    // nothing for it.
    if (texto.trimmed().isEmpty()) {
        if (porPreco)
            return QStringLiteral("O Preço Promocional deve ser maior que 0!");
        return QString();
    }
    double v = 0;
    if (!LeNumeroPrecoProm(texto, v)) {
        // An unreadable or non-positive value resets the cell to "1,000" and returns the message.
        texto = QStringLiteral("1,000");
        return QStringLiteral("Valor Inválido!");
    }
    if (porPreco && v <= 0) {
        texto = QStringLiteral("1,000");
        return QStringLiteral("O Preço Promocional deve ser maior que 0!");
    }
    // For example, "1234,5" becomes "1.234,500".
    texto = BrPrecoProm().toString(v, 'f', 3);
    return QString();
}

void PAtualizaPrecosProm(TConexao* conexao, const QList<QPair<QString, QString>>& produtos, const QStringList& clientes,
                         bool porPreco, bool incluir, const std::function<void(int, int)>& passo)
{
    TTransacao t(conexao);
    TQueryBdeDbExpress le(conexao), altera(conexao), inclui(conexao);
    le.SQL().SetText(QStringLiteral("select PRECOPROM from CLIENTEPROM where CODCLIENTE = :PCodCliente and "
                                    "CODPROD = :PCodProd and CODGRADE = :PCodGrade"));
    altera.SQL().SetText(QStringLiteral("update CLIENTEPROM set PRECOPROM = :PPrecoProm where CODCLIENTE = :PCodCliente "
                                        "and CODPROD = :PCodProd and CODGRADE = :PCodGrade"));
    inclui.SQL().SetText(QStringLiteral("insert into CLIENTEPROM (CODCLIENTE, CODPROD, CODGRADE, PRECOPROM) values "
                                        "(:PCodCliente, :PCodProd, :PCodGrade, :PPrecoProm)"));
    // Every row read or written uses grade "0000".
    const QString grade = QStringLiteral("0000");
    int p = 0;
    for (const auto& [codProd, valorTexto] : produtos) {
        ++p;
        double valor = 0;
        const bool vazio = valorTexto.trimmed().isEmpty();
        // The result is ignored, so a blank cell leaves valor at 0.
        LeNumeroPrecoProm(valorTexto, valor);
        int c = 0;
        for (const QString& codCli : clientes) {
            ++c;
            // A blank percentage changes nothing.
            if (!(vazio && !porPreco)) {
                // Closing before rebinding makes Open run the select again for the new pair.
                le.Close();
                le.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codCli);
                le.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
                le.ParamByName(QStringLiteral("PCodGrade")).SetAsString(grade);
                le.Open();
                const bool existe = !le.IsEmpty();
                const double atual = existe ? le.FieldByName(QStringLiteral("PRECOPROM")).AsFloat() : 0;
                // A stored price of 2.345 raised by 3 % gives 2.41535; times 1000 that is 2415.35,
                // which rounds to 2415, giving 2.415.
                const double novo = std::round((porPreco ? valor : atual * (1 + valor / 100)) * 1000) / 1000;
                TQueryBdeDbExpress& q = existe ? altera : inclui;
                // A percentage has no base without a stored price.
                if (existe || (incluir && porPreco)) {
                    q.ParamByName(QStringLiteral("PPrecoProm")).SetAsFloat(novo);
                    q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codCli);
                    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
                    q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(grade);
                    q.ExecSQL();
                }
            }
            // Both counts start at 1: after the first product's second customer, passo receives
            // (1, 2). It is called even for pairs the update skipped.
            if (passo)
                passo(p, c);
            // A stop asked for half-way rolls the whole update back.
            PVerificaEncerramento();
        }
    }
    // The transaction is committed once, after every product and customer pair has been handled.
    t.Confirma();
}
