/*
 * Produces new product codes according to the numbering mode stored in PARACAD. FModoCodigoProduto
 * gives "S", "E" or "M", or empty when the column is absent or holds anything else. In modes S and
 * E, FGeraCodigoProduto runs one transaction: it reads the branch's counter from NPRODUTOS, moves
 * past codes already present in PRODUTO, writes the counter back and confirms. The code is a
 * prefix plus the zero-padded number. Every other mode uses FProximoCodigo over CODPROD with 6.
 * FModoCodigoCadastro maps the mode letter to a number, and FFiliaisSemCodigoDeUmDigito builds one
 * warning per branch whose code does not start with '0'.
 */
#include "registers/products/CodigoProduto.h"
#include "registers/products/ConsultasCdProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

QString FModoCodigoProduto(TConexao* conexao)
{
    // Without the column the mode is empty, so FGeraCodigoProduto falls back to FProximoCodigo.
    if (!FCampoExiste(conexao, QStringLiteral("PARACAD"), QStringLiteral("CODEMPRESAPROD")))
        return QString();
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select CODEMPRESAPROD from PARACAD"));
    q.Open();
    const QString modo = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODEMPRESAPROD")).AsString().trimmed();
    if (modo == QLatin1String("S") || modo == QLatin1String("E") || modo == QLatin1String("M"))
        return modo;
    return QString();
}

namespace {

// The first number from numero on whose code (prefixo + the number in
// digitos digits) no product has yet; one read of the taken codes above it.
qint64 PrimeiroLivre(TConexao* conexao, const QString& prefixo, int digitos, qint64 numero)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select trim(CODPROD) as CODPROD from PRODUTO "
                                   "where CODPROD >= :PInicio and CODPROD <= :PFim order by CODPROD"));
    // With prefix "01", 4 digits and numero 37, the range is "010037" to "019999". The rows come
    // back ascending, so the loop meets taken codes in order.
    q.ParamByName(QStringLiteral("PInicio")).SetAsString(prefixo + QString::number(numero).rightJustified(digitos, QLatin1Char('0')));
    q.ParamByName(QStringLiteral("PFim")).SetAsString(prefixo + QString(digitos, QLatin1Char('9')));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const QString codigo = q.FieldByName(QStringLiteral("CODPROD")).AsString();
        // Codes of another length that still sort inside the range are skipped, as are suffixes
        // that are not numeric.
        if (codigo.size() != prefixo.size() + digitos)
            continue;
        bool ok = false;
        const qint64 tomado = codigo.mid(prefixo.size()).toLongLong(&ok);
        if (!ok || tomado < numero)
            continue;
        // The first taken code above numero shows that numero is free. With 010037, 010038 and
        // 010040 taken, numero goes 37→38→39 and stops at 40, so the result is 39.
        if (tomado > numero)
            break;
        ++numero;
    }
    return numero;
}

} // namespace

QString FGeraCodigoProduto(TConexao* conexao, const QString& codEmpresa)
{
    const QString modo = FModoCodigoProduto(conexao);
    if (modo == QLatin1String("S") || modo == QLatin1String("E")) {
        // The counter read, the gap search and the counter write all happen before Confirma. A
        // throw leaves the function without confirming.
        TTransacao transacao(conexao);
        qint64 numero = 1;
        {
            TQueryBdeDbExpress q(conexao);
            q.SQL().SetText(QStringLiteral("Select * From NProdutos Where CodEmpresa = :PCodEmpresa"));
            q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
            q.Open();
            if (!q.IsEmpty())
                numero = q.FieldByName(QStringLiteral("NUMEROPRODUTOS")).AsInteger() + 1;
        }
        const bool porFilial = modo == QLatin1String("S");
        const int digitos = porFilial ? 4 : 5;
        // Mode S uses the first two characters of the branch with 4 digits, so branch "01" with 37
        // gives "010037". Mode E uses the second character with 5 digits, so "01" gives "1" +
        // "00037".
        const QString prefixo = porFilial ? codEmpresa.left(2) : codEmpresa.mid(1, 1);
        // Codes typed by hand or made under another mode may already hold
        // the next numbers: they are passed over. Past the last number that
        // fits in the digits the code would repeat an older one.
        qint64 limite = 1;
        for (int i = 0; i < digitos; ++i)
            limite *= 10;
        // The limit is 10^digits: 10000 for S and 100000 for E. The gap search runs only while the
        // counter still fits.
        if (numero < limite)
            numero = PrimeiroLivre(conexao, prefixo, digitos, numero);
        // Reaching the limit throws before anything is written, so NPRODUTOS keeps its old value.
        if (numero >= limite)
            throw Exception(QStringLiteral("Não há mais códigos de produto livres na filial %1: o contador passou de "
                                           "%2 dígitos.\rMude a numeração dos códigos de produto nos parâmetros.")
                                .arg(codEmpresa)
                                .arg(digitos));
        TQueryBdeDbExpress g(conexao);
        g.SQL().SetText(QStringLiteral("update or insert into NPRODUTOS (CODEMPRESA, NUMEROPRODUTOS) "
                                       "values (:PCodEmpresa, :PNumero) matching (CODEMPRESA)"));
        g.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
        // The number stored is the one the code is built from, and it is below 100000 here, so it
        // fits in an int.
        g.ParamByName(QStringLiteral("PNumero")).SetAsInteger(static_cast<int>(numero));
        g.ExecSQL();
        transacao.Confirma();
        return prefixo + QString::number(numero).rightJustified(digitos, QLatin1Char('0'));
    }
    // Modes "M" and empty use the generic next-code routine.
    return FProximoCodigo(conexao, QStringLiteral("PRODUTO"), QStringLiteral("CODPROD"), 6);
}

int FModoCodigoCadastro(const QString& modo)
{
    // "S" maps to 1, "M" to 2 and "E" to 3; anything else, including empty, maps to 0.
    if (modo == QLatin1String("S"))
        return 1;
    if (modo == QLatin1String("M"))
        return 2;
    if (modo == QLatin1String("E"))
        return 3;
    return 0;
}

QStringList FFiliaisSemCodigoDeUmDigito(TConexao* conexao)
{
    QStringList avisos;
    TQueryBdeDbExpress f(conexao);
    TConsultasCdProd(conexao, QString()).AbreFiliais(f);
    for (f.First(); !f.Eof(); f.Next()) {
        const QString cod = f.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
        // Only codes starting with '0' pass, such as "05". A branch coded "12" gets a warning.
        if (cod.startsWith(QLatin1Char('0')))
            continue;
        avisos << QStringLiteral("Foi selecionada a opção de usar código de empresa de 1 dígito mas, no entanto, a "
                                 "filial \"%1 %2\" possui um código de dois dígitos.\r\nNão será viável realizar "
                                 "cadastros de produtos novos até que este problema esteja sanado.\r\nFavor, entrar em "
                                 "contato com o suporte técnico.")
                      .arg(cod, f.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString().trimmed());
    }
    // An empty list means every branch code starts with '0'.
    return avisos;
}
