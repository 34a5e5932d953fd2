/*
 * Builds the customer search query from the typed filter, and finds the neighbouring customer for
 * previous/next navigation. The search only sets the SQL text and its parameter, and the caller
 * opens it. The neighbour lookup opens its own queries and returns a code. Codes starting with "F"
 * are left out of every neighbour query.
 */
#include "registers/customers/PesquisaCliente.h"

#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

void PMontaPesquisaCliente(TQueryBdeDbExpress& q, const QString& base, TTipoFiltroCliente tipo, const QString& texto)
{
    QString condicao;
    QString valor;
    // With no text the condition stays empty, so the base runs unfiltered and no parameter is
    // bound.
    if (!texto.isEmpty()) {
        switch (tipo) {
        case TTipoFiltroCliente::IniciadoPor:
            condicao = QStringLiteral("Where (NOME starting with :PTexto)");
            valor = texto.toUpper();
            break;
        case TTipoFiltroCliente::Contendo:
            condicao = QStringLiteral("Where (NOME like :PTexto)");
            // Example: "ana" binds "%ANA%", which matches any upper-cased name containing it.
            valor = QLatin1Char('%') + texto.toUpper() + QLatin1Char('%');
            break;
        case TTipoFiltroCliente::EMail:
            condicao = QStringLiteral("Where (EMAIL = :PTexto)");
            valor = texto;
            break;
        case TTipoFiltroCliente::NomeFantasia:
            condicao = QStringLiteral("Where (NOMEFANTASIA starting with :PTexto)");
            valor = texto.toUpper();
            break;
        }
    }
    // The condition goes on its own line after the base, and the ordering is appended in every
    // case.
    q.SQL().SetText(base + QLatin1Char('\n') + condicao + QStringLiteral(" Order By Nome"));
    if (!condicao.isEmpty())
        q.ParamByName(QStringLiteral("PTexto")).SetAsString(valor);
}

QString FClienteVizinho(TConexao* conexao, bool proximo, bool porCodigo, const QString& CodCliente, const QString& Nome)
{
    // Next searches greater values in ascending order, and previous searches smaller ones in
    // descending order, so "first 1" takes the nearest value in either direction.
    const QString op = proximo ? QStringLiteral(">") : QStringLiteral("<");
    const QString dir = proximo ? QString() : QStringLiteral(" desc");
    TQueryBdeDbExpress q(conexao);
    if (porCodigo) {
        q.SQL().SetText(QStringLiteral("select first 1 CODCLIENTE from CLIENTE where CODCLIENTE %1 :PCodCliente "
                                       "and CODCLIENTE not starting with 'F' order by CODCLIENTE%2")
                            .arg(op, dir));
        q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(CodCliente);
    } else {
        // A homonym further on first, then the first code of the next name:
        // each step walks one index (NOME ascending or descending).
        auto primeiroDoNome = [&](const QString& nome, const QString& depoisDe) {
            TQueryBdeDbExpress h(conexao);
            h.SQL().SetText(QStringLiteral("select first 1 CODCLIENTE from CLIENTE where NOME = :PNome%1 "
                                           "and CODCLIENTE not starting with 'F' order by CODCLIENTE%2")
                                .arg(depoisDe.isNull() ? QString() : QStringLiteral(" and CODCLIENTE %1 :PCodCliente").arg(op),
                                     dir));
            h.ParamByName(QStringLiteral("PNome")).SetAsString(nome);
            if (!depoisDe.isNull())
                h.ParamByName(QStringLiteral("PCodCliente")).SetAsString(depoisDe);
            h.Open();
            return h.IsEmpty() ? QString() : h.FieldByName(QStringLiteral("CODCLIENTE")).AsString();
        };
        // Example with Ana (001, 005) and Bruno (003). Next from Ana 001 finds the homonym 005.
        // Next from Ana 005 finds no homonym, takes the name Bruno and then its code 003. Previous
        // from Bruno 003 takes Ana and, in descending order, its code 005.
        const QString homonimo = primeiroDoNome(Nome, CodCliente);
        if (!homonimo.isEmpty())
            return homonimo;
        q.SQL().SetText(QStringLiteral("select first 1 NOME from CLIENTE where NOME %1 :PNome "
                                       "and CODCLIENTE not starting with 'F' order by NOME%2")
                            .arg(op, dir));
        q.ParamByName(QStringLiteral("PNome")).SetAsString(Nome);
        q.Open();
        return q.IsEmpty() ? QString() : primeiroDoNome(q.FieldByName(QStringLiteral("NOME")).AsString(), QString());
    }
    // The name branch returns from inside, so only the search by code reaches this Open.
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODCLIENTE")).AsString();
}
