/*
 * Answers three questions for the payable-instalment dialog: whether instalments may share a due
 * date, whether a document is already used by another payable of the supplier, and which
 * instalments a payment order holds. Each method runs its own query on the shared connection and
 * keeps no other state.
 */
#include "purchases/dialogs/ConsultasParcPag.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Parametros.h"

bool TConsultasParcPag::PermiteDatasIguais() const
{
    return Entidades::ParaPag::PermiteParcelasPagarDatasIguais(m_conexao)
               .trimmed() == QLatin1String("S");
}

bool TConsultasParcPag::DocumentoUsado(const QString& codEmpresa, const QString& tipoDocto, const QString& codDocto,
                                       const QString& codFornec, const QString& numOrd) const
{
    // Rows with a null NUMORD count as other payables, and only rows carrying this numOrd are
    // ignored. With numOrd "5", a row with NUMORD 6 or null makes the result true. "first 1 1"
    // stops after one row.
    return FExisteLinha(m_conexao,
                        QStringLiteral("select first 1 1 from DOCUPAG where CODEMPRESA = :P1 and TIPODOCTO = :P2 and "
                                       "CODDOCTO = :P3 and CODFORNEC = :P4 and (NUMORD is null or NUMORD <> :P5)"),
                        {codEmpresa, tipoDocto, codDocto, codFornec, numOrd});
}

QList<QPair<QDate, double>> TConsultasParcPag::ParcelasDaOrdem(const QString& codFornec, const QString& numOrd) const
{
    TQueryBdeDbExpress q(m_conexao);
    // This statement binds the named parameters F and N instead of P1/P2. Due dates are turned
    // into QDate, dropping any time part.
    q.SQL().SetText(QStringLiteral("select DT_VENCIMENTO, VALORMOV from MOVIPAG where CODFORNEC = :F and NUMORD = :N "
                                   "order by DT_VENCIMENTO"));
    q.ParamByName(QStringLiteral("F")).SetAsString(codFornec);
    q.ParamByName(QStringLiteral("N")).SetAsString(numOrd);
    q.Open();
    QList<QPair<QDate, double>> r;
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date(),
                  q.FieldByName(QStringLiteral("VALORMOV")).AsFloat()});
    return r;
}
