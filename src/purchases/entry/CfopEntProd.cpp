/*
 * Checks the CFOPs of a purchase entry. The header holds up to four CFOPs in two "9999/9999"
 * texts; the checks also compare the items' CFOPs with the header's, test leading digits, and test
 * the pairing of a CFOP with a tax-situation code. Metade splits each text. FCfopsCabecalho,
 * FSemCfop and both header checks read through it, so a blank mask and a missing half both come
 * out as an empty CFOP. Each check returns an empty string when it passes, otherwise the message
 * of the first failure. Some checks query the CFOP register, NFENTRI or CST_CFOP through the given
 * connection.
 */
#include "purchases/entry/CfopEntProd.h"

#include "core/db/Conexao.h"
#include "core/GravadorRegistro.h"
#include "core/db/Comando.h"
#include "core/entidades/Cfop.h"

#include <QSqlQuery>

#include <optional>

namespace {

// One CFOP of a "9999/9999" text: the first (inicio 0) or the second (5).
// The bar alone, as an empty mask leaves it ("/", "    /    "), holds none.
QString Metade(const QString& texto, int inicio)
{
    // With a bar, inicio only picks the side; the result is trimmed and cut to four characters.
    // Example: "1102/2102" with 5 gives "2102". Without a bar, fixed positions are used:
    // "11022102" with 5 gives "2102".
    const qsizetype barra = texto.indexOf(QLatin1Char('/'));
    if (barra < 0)
        return texto.mid(inicio, 4).trimmed();
    return (inicio == 0 ? texto.left(barra) : texto.mid(barra + 1)).trimmed().left(4);
}

// An empty CFOP never counts as an entry CFOP.
bool CfopDeEntrada(const QString& cfop)
{
    // 8 and 9 are kept for the system's own internal operations.
    return !cfop.isEmpty() && QStringLiteral("12389").contains(cfop.at(0));
}

QString NaoCadastrada(const QString& cfop)
{
    return QStringLiteral("A natureza de operação \"") + cfop +
           QStringLiteral("\" não está cadastrada, por isso não pode ser utilizada. Favor utilizar uma natureza de "
                          "operação que já esteja cadastrada.");
}

} // namespace

QStringList FCfopsCabecalho(const QString& nop, const QString& nop2)
{
    return {Metade(nop, 0), Metade(nop, 5), Metade(nop2, 0), Metade(nop2, 5)};
}

bool FSemCfop(const QString& nop) { return Metade(nop, 0).isEmpty() && Metade(nop, 5).isEmpty(); }

QString FValidaCfopCabecalho(TConexao* conexao, const QString& nop)
{
    // Order of the checks: blank, repeated, unregistered, then leading digit. A "5102" that is not
    // registered therefore reports as unregistered.
    const QString primeiro = Metade(nop, 0);
    const QString segundo = Metade(nop, 5);
    if (primeiro.isEmpty())
        return QStringLiteral("O campo \"CFOP\" não pode ficar em branco.");
    if (primeiro == segundo)
        return QStringLiteral("Você está utilizando a Natureza de Operação \"") + primeiro +
               QStringLiteral("\" duas vezes. Favor informar este campo corretamente.");
    // A blank second CFOP is optional and skips the register lookup.
    for (const QString& cfop : {primeiro, segundo})
        if (!cfop.isEmpty() &&
            !Entidades::Cfop::Existe(conexao, cfop))
            return NaoCadastrada(cfop);
    if (!CfopDeEntrada(primeiro))
        return QStringLiteral("Primeiro CFOP inválido! \rEm operações de entrada o CFOP deve iniciar com 1, 2 ou 3.\r"
                              "Dica: Se a sua nota de entrada está com a operação impressa 5102 você\rdeve informar "
                              "1102, se está 6102 você deve informar 2102.");
    if (!segundo.isEmpty() && !CfopDeEntrada(segundo))
        return QStringLiteral("Segundo CFOP inválido ! \rOperações de entrada CFOP deve iniciar com 1,2 ou 3.\rDica: "
                              "se a sua nota de entrada esta com a operação impressa 5102 você\rdeve informar 1102, se "
                              "esta 6102 você deve informar 2102.");
    return QString();
}

QString FValidaCfop2Cabecalho(TConexao* conexao, const QString& nop, const QString& nop2, bool& focaPrimeiro,
                              bool& limpa)
{
    // limpa stays true until the register check passes. Short first pairs, repeats and
    // unregistered CFOPs clear the second text; a bad leading digit keeps it for editing.
    focaPrimeiro = false;
    limpa = true;
    const QStringList c = FCfopsCabecalho(nop, nop2);
    const QString &primeiro = c[0], &segundo = c[1], &terceiro = c[2], &quarto = c[3];
    // An empty second text passes whatever the first holds.
    if (terceiro.isEmpty() && quarto.isEmpty())
        return QString();
    // Four digits each: a half typed short counts as holding a blank.
    if (primeiro.size() < 4 || segundo.size() < 4) {
        focaPrimeiro = true;
        return QStringLiteral("Caso queira entrar com no máximo duas CFOPs, utilize o campo a esquerda.");
    }
    // Blanks are ignored, so two empty slots never count as a repeat.
    if ((!terceiro.isEmpty() && (terceiro == quarto || terceiro == primeiro || terceiro == segundo)) ||
        (!quarto.isEmpty() && (quarto == primeiro || quarto == segundo)))
        return QStringLiteral("Você está utilizando a mesma Natureza de Operação duas vezes. Favor verificar estes "
                              "campos corretamente.");
    for (const QString& cfop : {terceiro, quarto})
        if (!cfop.isEmpty() && !Entidades::Cfop::Existe(conexao, cfop))
            return NaoCadastrada(cfop);
    limpa = false;
    if (!terceiro.isEmpty() && !CfopDeEntrada(terceiro))
        return QStringLiteral("Terceiro CFOP inválido! \rOperações de entrada CFOP deve iniciar com 1,2 ou 3.");
    if (!quarto.isEmpty() && !CfopDeEntrada(quarto))
        return QStringLiteral("Quarto CFOP inválido! \rOperações de entrada CFOP deve iniciar com 1,2 ou 3.");
    return QString();
}

QString FValidaCFOPItens(TConexao* conexao, const QString& codEmpresa, const QString& codFornec,
                         const QString& numeroNf, const QStringList& cfops)
{
    // When every header CFOP is blank, the items are not checked.
    bool algum = false;
    for (const QString& c : cfops)
        algum = algum || !c.isEmpty();
    if (!algum)
        return QString();
    std::optional<QSqlQuery> qi;
    QSqlQuery& i = FExecutaNaConexao(conexao,
                                     QStringLiteral("select CODPROD, CFOP from NFENTRI where CODEMPRESA = :P1 and "
                                                    "CODFORNEC = :P2 and NUMERONF = :P3 order by SEQUENCIADIGITACAO, CODPROD"),
                                     {codEmpresa, codFornec, numeroNf}, qi);
    QString lista;
    int quantos = 0;
    // Rows arrive in typing order. An item with a blank CFOP is always listed as a mismatch.
    while (i.next()) {
        const QString cfop = i.value(1).toString().trimmed();
        if (!cfop.isEmpty() && cfops.contains(cfop))
            continue;
        lista += i.value(0).toString().trimmed() + QStringLiteral("; ");
        // A line break after every eleventh code. Example: 23 mismatches break after the 11th and
        // the 22nd.
        if (++quantos % 11 == 0)
            lista += QLatin1Char('\n');
    }
    if (lista.isEmpty())
        return QString();
    return QStringLiteral("O CFOP dos produtos abaixo não confere com o(s) CFOP(s) informado(s) no cabeçalho da "
                          "nota:\r") +
           lista;
}

bool FCFOPsIniciamCom(const QStringList& cfops, const QString& permitidos)
{
    // Blank CFOPs and those starting with 8 or 9 always pass, so an empty list gives true.
    for (const QString& c : cfops)
        if (!c.isEmpty() && c.at(0) != QLatin1Char('8') && c.at(0) != QLatin1Char('9') && !permitidos.contains(c.at(0)))
            return false;
    return true;
}

bool FValidaCFOPCodTribut(TConexao* conexao, const QString& codTribut, const QString& cfop)
{
    std::optional<QSqlQuery> q;
    QSqlQuery& c = FExecutaNaConexao(conexao, QStringLiteral("select CFOP from CST_CFOP where CODTRIBUT = :P1"),
                                     {codTribut.trimmed()}, q);
    bool algum = false;
    // Only the first four characters of the given CFOP are compared. Rows for the code that all
    // differ give false; no rows at all give true.
    while (c.next()) {
        algum = true;
        if (c.value(0).toString().trimmed() == cfop.left(4).trimmed())
            return true;
    }
    return !algum;
}
