#include "sales/closing/DadosFechamentoLiberacao.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

TCreditoClienteLiberacao FCreditoClienteLiberacao(TConexao* c, const QString& cliente, const QDate& movimento)
{
    TCreditoClienteLiberacao r;
    {
        TQueryBdeDbExpress q(c);
        q.SQL().SetText(QStringLiteral("Select (ValorDocto - ValorPago - ValorDesc - ValorDevol) As ValorAberto, Dt_Vencimento "
                                       "From DocuRec Where (CodCliente = :PCodCliente) And (Situacao = '1' Or Situacao = '3' "
                                       "Or Situacao = '5')"));
        q.Params().Items(0).SetValue(cliente);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const double v = q.FieldByName(QStringLiteral("VALORABERTO")).AsFloat();
            r.Aberto += v;
            if (q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate() < movimento)
                r.Atraso += v;
        }
    }
    r.Limite =
        FPrimeiroValor(c, QStringLiteral("select LIMITECREDITO from CLIENTE where CODCLIENTE = :P1"), {cliente}).toDouble();
    return r;
}
