/*
 * Reads of the product's sale units: the conversion-factor setting, the registered units, and the
 * product's own units joined to the registered ones. FGravaUnidadesProduto replaces the product's
 * PRODUNID rows in one transaction by deleting them and inserting the given list.
 */
#include "registers/products/satellites/ConsultasUnidPro.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"

bool TConsultasUnidPro::UsaFator() const
{
    // Trimmed and compared exactly, so "s" or an empty setting means false.
    return FPrimeiroTexto(m_conexao, QStringLiteral("select FATORCONVERSAOUNID from PARATLM")).trimmed()
           == QLatin1String("S");
}

void TConsultasUnidPro::AbreUnidades(TQueryBdeDbExpress& q) const
{
    q.SQL().SetText(QStringLiteral("select UNIDADE, MULTDIVIDE, FATORCONVERSAO from UNIDADES order by UNIDADE"));
    q.Open();
}

QList<TUnidadeProduto> TConsultasUnidPro::Unidades() const
{
    QList<TUnidadeProduto> lista;
    // Duplicates are found by exact text. For example, rows "CX", "UN", "UN" give CX and the first
    // UN.
    QStringList vistas;
    TQueryBdeDbExpress u(m_conexao);
    AbreUnidades(u);
    for (; !u.Eof(); u.Next()) {
        const QString unidade = u.FieldByName(QStringLiteral("UNIDADE")).AsString();
        if (vistas.contains(unidade))
            continue;
        vistas << unidade;
        // The factor is kept as the raw value, so a null factor stays null instead of becoming 0.
        lista << TUnidadeProduto{unidade, u.FieldByName(QStringLiteral("MULTDIVIDE")).AsString(),
                                 u.FieldByName(QStringLiteral("FATORCONVERSAO")).Value()};
    }
    return lista;
}

void TConsultasUnidPro::AbreUnidadesProduto(TQueryBdeDbExpress& q, const QString& codProd) const
{
    // Product units missing from UNIDADES still appear, with REGISTRADA, MULTUNID and FATORUNID
    // null.
    q.SQL().SetText(QStringLiteral("select P.UNIDADE, P.MULTDIVIDE, P.FATORCONVERSAO, U.UNIDADE as REGISTRADA, "
                                   "U.MULTDIVIDE as MULTUNID, U.FATORCONVERSAO as FATORUNID from PRODUNID P left join "
                                   "UNIDADES U on U.UNIDADE = P.UNIDADE where P.CODPROD = :PCodProd order by P.UNIDADE"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
}

void FGravaUnidadesProduto(TConexao* conexao, const QString& codProd, const QList<TUnidadeProduto>& unidades)
{
    TTransacao transacao(conexao);
    TQueryBdeDbExpress q(conexao);
    // All the product's units are deleted first, so an empty list leaves it with none.
    q.SQL().SetText(QStringLiteral("delete from PRODUNID where CODPROD = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.ExecSQL();
    q.SQL().SetText(QStringLiteral("insert into PRODUNID (CODPROD, UNIDADE, MULTDIVIDE, FATORCONVERSAO) values "
                                   "(:PCodProd, :PUnidade, :PMultDivide, :PFator)"));
    for (const TUnidadeProduto& u : unidades) {
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
        q.ParamByName(QStringLiteral("PUnidade")).SetAsString(u.unidade);
        // The variants are passed on unchanged, so each unit keeps its own operation and factor.
        q.ParamByName(QStringLiteral("PMultDivide")).SetValue(u.multDivide);
        q.ParamByName(QStringLiteral("PFator")).SetValue(u.fator);
        q.ExecSQL();
    }
    // Confirmed only after every insert has run.
    transacao.Confirma();
}
