/*
 * Reads the settings, product data, per-grade order and invoice quantities, and subgrade lists
 * used by the grade-quantity dialog. Queries tied to a branch use the company code fixed at
 * construction. Apart from that code and the connection, no state is kept, and the calls are
 * independent of one another.
 */
#include "purchases/dialogs/ConsultasLancaGrade.h"

#include "core/GravadorRegistro.h"
#include "core/db/Comando.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Produto.h"
#include "core/entidades/ProdutoGrade.h"
#include "core/entidades/SubGrade.h"

#include <QSqlQuery>

#include <optional>

// The company code is moved in and later bound as the branch filter of QuantidadeOc, GradeNaNf,
// QuantidadeNaNf and GradesProduto.
TConsultasLancaGrade::TConsultasLancaGrade(TConexao* conexao, QString codEmpresa)
    : m_conexao(conexao), m_codEmpresa(std::move(codEmpresa))
{
}

int TConsultasLancaGrade::DecimaisQtdeEnt() const
{
    return Entidades::ParaFat::DecimaisQtdeEnt(m_conexao).toInt();
}

int TConsultasLancaGrade::ProdNaoCadOc() const
{
    // "first 1" takes a single PARAFAT row; toInt turns a missing or null value into 0. The next
    // setting readers follow the same pattern.
    return FPrimeiroValor(m_conexao, QStringLiteral("select first 1 PRODNAOCADOC from PARAFAT")).toInt();
}

double TConsultasLancaGrade::PercTolQtdeOc() const
{
    return FPrimeiroValor(m_conexao, QStringLiteral("select first 1 PERCTOLQTDEOC from PARAFAT")).toDouble();
}

bool TConsultasLancaGrade::BloqueiaEntQuantMaiorOc() const
{
    // Only a trimmed "S" blocks entry; any other value, empty included, gives false.
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 BLOQUEIAENTQUANTMAIOROC from PARAFAT")).trimmed() ==
           QLatin1String("S");
}

int TConsultasLancaGrade::ConfGradeEntNf() const
{
    return FPrimeiroValor(m_conexao, QStringLiteral("select first 1 CONFGRADEENTNF from PARAFAT")).toInt();
}

QString TConsultasLancaGrade::DescricaoProduto(const QString& codProd) const
{
    return Entidades::Produto::Descricao(m_conexao, codProd)
        .trimmed();
}

int TConsultasLancaGrade::TipoGrade(const QString& codProd) const
{
    // The grade kind comes back as an int, and becomes 0 when the stored value is not numeric.
    return Entidades::Produto::Grade(m_conexao, codProd).toInt();
}

QVariant TConsultasLancaGrade::QuantidadeOc(const QString& codProd, const QString& grade, const QString& numeroOc) const
{
    // The raw QVariant is returned so the caller can tell "not in the order" (null) apart from a
    // stored zero. The values bind in list order to P1–P4: product, grade, order number, branch.
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select QUANTIDADE from OCITENS where CODITEM = :P1 and CODGRADE = "
                                         ":P2 and NUMEROOC = :P3 and CODEMPRESA = :P4"),
                          {codProd, grade, numeroOc, m_codEmpresa});
}

bool TConsultasLancaGrade::GradeNaNf(const QString& codProd, const QString& grade, const QString& numeroNf) const
{
    // The list order here differs from the argument order: branch, grade, product, invoice number,
    // which matches P1–P4 in this statement.
    return FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from NFENTRI where CODEMPRESA = :P1 and CODGRADE = :P2 and CODPROD = "
                                       ":P3 and NUMERONF = :P4"),
                        {m_codEmpresa, grade, codProd, numeroNf});
}

QVariant TConsultasLancaGrade::QuantidadeNaNf(const QString& codProd, const QString& grade, const QString& numeroNf) const
{
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select QUANTIDADE from NFENTRI where CODEMPRESA = :P1 and CODGRADE = :P2 and "
                                         "CODPROD = :P3 and NUMERONF = :P4"),
                          {m_codEmpresa, grade, codProd, numeroNf});
}

QList<TGradeLancaGrade> TConsultasLancaGrade::GradesProduto(const QString& codProd) const
{
    std::optional<QSqlQuery> q;
    // The left joins keep grades that lack a description or a stock row, giving an empty
    // description and a stock of 0. The branch sits in the stock join condition, not in the where
    // clause, so grades still appear when the branch has no COMPPROD row.
    QSqlQuery& r = FExecutaNaConexao(m_conexao,
                                     QStringLiteral("select G.CODGRADE, D.DESCRICAO, C.ESTOQUE from PRODGRADE G left "
                                                    "join GRADE D on D.CODGRADE = G.CODGRADE left join COMPPROD C on "
                                                    "C.CODEMPRESA = :P1 and C.CODPROD = G.CODPROD and C.CODGRADE = "
                                                    "G.CODGRADE where G.CODPROD = :P2 order by G.CODGRADE"),
                                     {m_codEmpresa, codProd}, q);
    QList<TGradeLancaGrade> linhas;
    while (r.next())
        linhas << TGradeLancaGrade{r.value(0).toString().trimmed(), r.value(1).toString().trimmed(), r.value(2).toDouble()};
    return linhas;
}

QStringList TConsultasLancaGrade::CodigosGrade(const QString& codProd) const
{
    std::optional<QSqlQuery> q;
    // The result is empty when the product has no grades; codes come out in code order.
    QSqlQuery& r = FExecutaNaConexao(
        m_conexao, QStringLiteral("select CODGRADE from PRODGRADE where CODPROD = :P1 order by CODGRADE"), {codProd}, q);
    QStringList lista;
    while (r.next())
        lista << r.value(0).toString().trimmed();
    return lista;
}

bool TConsultasLancaGrade::ProdutoTemGrade(const QString& codProd, const QString& grade) const
{
    return Entidades::ProdutoGrade::Existe(m_conexao, codProd, grade);
}

QList<QPair<QString, QString>> TConsultasLancaGrade::Subgrades(int divisao) const
{
    std::optional<QSqlQuery> q;
    QSqlQuery& r = FExecutaNaConexao(m_conexao,
                                     QStringLiteral("select CODSUBGRADE, DESCSUBGRADE from SUBGRADE where "
                                                    "TIPODIVISAO = :P1 order by CODSUBGRADE"),
                                     {divisao}, q);
    QList<QPair<QString, QString>> lista;
    while (r.next())
        lista.append({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
    return lista;
}

QString TConsultasLancaGrade::DescricaoSubgrade(const QString& codSubgrade, int divisao) const
{
    // Any division other than 1, such as 0 or 3, uses the division-2 statement.
    return divisao == 1 ? FPrimeiroTexto(m_conexao,
                                         Entidades::SubGrade::SqlDescSubGradeDivisao1(),
                                         {codSubgrade})
                              .trimmed()
                        : FPrimeiroTexto(m_conexao,
                                         Entidades::SubGrade::SqlDescSubGradeDivisao2(),
                                         {codSubgrade})
                              .trimmed();
}
