/*
 * Computes a product's new cost from the invoice price, discounts, IPI, freight, ICMS on freight,
 * other expenses, ICMS difference and financial charge, either as a sum of percentages on the net
 * price or compounded, as PARAFAT.CUSTOACUMULATIVO chooses. It also derives prices from margins.
 * TGravadorCalculoCusto writes the cost and its inputs to every grade row of one branch or of all
 * branches in one transaction, and records an integration entry when integration is on.
 * TConsultasCalcCust reads the mode and a stored composition back. kColunasCusto maps column names
 * to TEntradasCusto fields for that reading and for FColunasComposicaoCusto.
 */
#include "registers/products/custo/CalculoCusto.h"
#include "registers/products/FormProduto.h"

#include "core/Escritores.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/CustoFilial.h"
#include "core/entidades/Parametros.h"

#include <QStringList>

double FCalculaNovoCusto(const TEntradasCusto& e, bool custoAcumulativo)
{
    // Example: price 100 with a 10 percent discount and no value discount gives a net n = 90.
    const double n = e.PrecoNf * (1 - e.DescontoPerc / 100) - e.DescontoVlr;
    if (!custoAcumulativo) {
        // Each percentage is applied to the net price alone and the fixed values are added. With
        // IPI 10 and freight 5 and nothing else, 90 gives 90 + 9 + 4.5 = 103.5. The ICMS on
        // freight is charged on the freight percentage plus the freight value.
        return n + n * e.AliqIPI / 100 + n * e.FretePerc / 100 + n * e.DifIcms / 100 + e.FreteVlr + e.OutrasDespesas
            + n * e.OutrasDespesasPerc / 100 + (n * e.FretePerc / 100 + e.FreteVlr) * e.IcmsFretePerc / 100
            + n * e.Financeiro / 100;
    }
    // Compounded instead: the same inputs give a = 90 × 1.1 × 1.05 = 103.95. The freight base for
    // the ICMS on freight includes IPI here, and the financial charge applies to the whole total
    // last.
    const double a = n * (1 + e.AliqIPI / 100) * (1 + e.FretePerc / 100) * (1 + e.DifIcms / 100);
    const double b = (a + e.FreteVlr + e.OutrasDespesas) * (1 + e.OutrasDespesasPerc / 100);
    const double baseFrete = n * (1 + e.AliqIPI / 100) * e.FretePerc / 100 + e.FreteVlr;
    const double c = b + baseFrete * e.IcmsFretePerc / 100;
    return c * (1 + e.Financeiro / 100);
}

double FNovoCusto(const TEntradasCusto& e, bool custoAcumulativo)
{
    return ArredondaCasas(3, FCalculaNovoCusto(e, custoAcumulativo));
}

// A margin of zero or less keeps the current price. Otherwise the price is the cost raised by the
// margin, so cost 103.95 at 30 percent gives 135.135 before ArredondaCasas(3, ...).
double FPrecoPorMargem(double custo, double margem, double precoAtual)
{
    if (margem <= 0)
        return precoAtual;
    return ArredondaCasas(3, custo * (1 + margem / 100));
}

bool TGravadorCalculoCusto::FPrecoCustoIntegrado(TConexao* conexao)
{
    // Answers false, without querying, when PARAFAT has no PRECOCUSTOINT column; it is also false
    // with no PARAFAT row or with any value other than "S".
    if (!FCampoExiste(conexao, QStringLiteral("PARAFAT"), QStringLiteral("PRECOCUSTOINT")))
        return false;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(Entidades::ParaFat::SqlPrecoCustoInt());
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("PRECOCUSTOINT")).AsString().trimmed() == QLatin1String("S");
}

namespace {
// The grades of the product's cost rows in a branch, in grade order; empty
// when the product has no row there.
QStringList GradesDaFilial(TConexao* conexao, const QString& codProd, const QString& codEmpresa)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select CODGRADE from COMPPROD where CODPROD = :PCodProd "
                                   "and CODEMPRESA = :PCodEmpresa order by CODGRADE"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    q.Open();
    QStringList grades;
    for (; !q.Eof(); q.Next())
        grades << q.FieldByName(QStringLiteral("CODGRADE")).AsString();
    return grades;
}
} // namespace

void TGravadorCalculoCusto::GravaLinha(const QString& codProd, const QString& codEmpresa, const QString& codGrade,
                                       const TEntradasCusto& e, double novoCusto, const QDate& data)
{
    // Updates one COMPPROD row keyed by branch, product and grade; a key with no row changes
    // nothing. CONDICOES is cut to 30 characters.
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(
        "update COMPPROD set DATACUSTOCALC = :DATACUSTOCALC, PRECOCUSTO = :PRECOCUSTO, PRECONF = :PRECONF, "
        "DESCONTOPERC = :DESCONTOPERC, DESCONTOVLR = :DESCONTOVLR, ALIQIPI = :ALIQIPI, "
        "OUTRASDESPESAS = :OUTRASDESPESAS, OUTRASDESPESASPERC = :OUTRASDESPESASPERC, FRETEPERC = :FRETEPERC, "
        "FRETEVLR = :FRETEVLR, ICMSFRETEPERC = :ICMSFRETEPERC, FINANCEIRO = :FINANCEIRO, "
        "CONDICOES = :CONDICOES, DIFICMS = :DIFICMS "
        "where CODEMPRESA = :CODEMPRESA and CODPROD = :CODPROD and CODGRADE = :CODGRADE"));
    q.ParamByName(QStringLiteral("DATACUSTOCALC")).SetAsDate(data);
    q.ParamByName(QStringLiteral("PRECOCUSTO")).SetAsFloat(novoCusto);
    q.ParamByName(QStringLiteral("PRECONF")).SetAsFloat(e.PrecoNf);
    q.ParamByName(QStringLiteral("DESCONTOPERC")).SetAsFloat(e.DescontoPerc);
    q.ParamByName(QStringLiteral("DESCONTOVLR")).SetAsFloat(e.DescontoVlr);
    q.ParamByName(QStringLiteral("ALIQIPI")).SetAsFloat(e.AliqIPI);
    q.ParamByName(QStringLiteral("OUTRASDESPESAS")).SetAsFloat(e.OutrasDespesas);
    q.ParamByName(QStringLiteral("OUTRASDESPESASPERC")).SetAsFloat(e.OutrasDespesasPerc);
    q.ParamByName(QStringLiteral("FRETEPERC")).SetAsFloat(e.FretePerc);
    q.ParamByName(QStringLiteral("FRETEVLR")).SetAsFloat(e.FreteVlr);
    q.ParamByName(QStringLiteral("ICMSFRETEPERC")).SetAsFloat(e.IcmsFretePerc);
    q.ParamByName(QStringLiteral("FINANCEIRO")).SetAsFloat(e.Financeiro);
    q.ParamByName(QStringLiteral("CONDICOES")).SetAsString(e.Condicoes.left(30));
    q.ParamByName(QStringLiteral("DIFICMS")).SetAsFloat(e.DifIcms);
    q.ParamByName(QStringLiteral("CODEMPRESA")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("CODPROD")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("CODGRADE")).SetAsString(codGrade);
    q.ExecSQL();
}

bool TGravadorCalculoCusto::Grava(const QString& codProd, const QString& codEmpresa, const TEntradasCusto& e,
                                  double novoCusto, const QDate& data, bool todasFiliais)
{
    // Nothing is written when the code is blank or the product has no COMPPROD row in the given
    // branch, even when all branches were asked for.
    if (codProd.trimmed().isEmpty() || GradesDaFilial(m_conexao, codProd, codEmpresa).isEmpty())
        return false;

    QStringList filiais;
    // All branches means each distinct CODEMPRESA holding a COMPPROD row for the product, in the
    // order the unordered query returns them.
    if (todasFiliais) {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("SELECT * FROM COMPPROD WHERE CODPROD = :PRODUTO"));
        q.ParamByName(QStringLiteral("PRODUTO")).SetAsString(codProd);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const QString f = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString();
            if (!filiais.contains(f))
                filiais << f;
        }
    } else {
        filiais << codEmpresa;
    }

    // Every branch and grade update and the integration record share this transaction, which is
    // confirmed only after all of them.
    TTransacao transacao(m_conexao);
    QString ultimaFilial, ultimaGrade;
    for (const QString& filial : filiais) {
        for (const QString& grade : GradesDaFilial(m_conexao, codProd, filial)) {
            GravaLinha(codProd, filial, grade, e, novoCusto, data);
            ultimaFilial = filial;
            ultimaGrade = grade;
        }
    }
    // Only the last branch and grade updated by the loops are sent to integration, under the key
    // "product;branch;grade;" with action "A".
    if (LoginContext().UsarInteg) {
        TQuery origem;
        origem.setObjectName(QStringLiteral("CompProd"));
        origem.SetConnection(m_conexao);
        origem.SQL().SetText(Entidades::CustoFilial::SqlLinhaPorCodEmpresaCodProdCodGrade());
        origem.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(ultimaFilial);
        origem.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
        origem.ParamByName(QStringLiteral("PCodGrade")).SetAsString(ultimaGrade);
        origem.Open();
        TTable mvinteg;
        mvinteg.setObjectName(QStringLiteral("MvInteg"));
        mvinteg.SetConnection(m_conexao);
        mvinteg.TableName = QStringLiteral("MVINTEG");
        // The "1 = 0" filter opens MVINTEG with no rows, as a target for the new record only.
        mvinteg.SetWhere(QStringLiteral("1 = 0"));
        PGravaMvIntegTabela(QStringLiteral("COMPPROD"),
                            codProd + QLatin1Char(';') + ultimaFilial + QLatin1Char(';') + ultimaGrade + QLatin1Char(';'),
                            QStringLiteral("A"), origem, mvinteg);
    }
    transacao.Confirma();
    return true;
}

bool TConsultasCalcCust::CustoAcumulativo() const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CUSTOACUMULATIVO from PARAFAT"));
    q.Open();
    // No PARAFAT row, or any value other than "S", means the summed formula.
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("CUSTOACUMULATIVO")).AsString().trimmed() == QLatin1String("S");
}

void TConsultasCalcCust::AbreCustoProduto(TQueryBdeDbExpress& q, const QString& codProd, const QString& codEmpresa) const
{
    q.SQL().SetText(QStringLiteral("select * from COMPPROD where CODPROD = :PCodProd and CODEMPRESA = :PCodEmpresa "
                                   "order by CODGRADE"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    q.Open();
}

// Answers nullopt when the product has no row in the branch. Otherwise the values come from the
// current row after Open, the first grade in CODGRADE order, and a null DATACUSTOCALC leaves the
// date at its default.
std::optional<TCalculoCustoGuardado> TConsultasCalcCust::CalculoGuardado(const QString& codProd,
                                                                         const QString& codEmpresa) const
{
    TQueryBdeDbExpress q(m_conexao);
    AbreCustoProduto(q, codProd, codEmpresa);
    if (q.IsEmpty())
        return std::nullopt;
    TCalculoCustoGuardado c;
    const TField& data = q.FieldByName(QStringLiteral("DATACUSTOCALC"));
    if (!data.IsNull())
        c.data = data.AsDateTime().date();
    // Reads through the member pointers of kColunasCusto. A column added there is also read here
    // and written by FColunasComposicaoCusto, while GravaLinha lists its columns separately.
    for (const TColunaCusto& col : kColunasCusto)
        c.entradas.*col.valor = q.FieldByName(QString::fromLatin1(col.coluna)).AsFloat();
    c.entradas.Condicoes = q.FieldByName(QStringLiteral("CONDICOES")).AsString();
    return c;
}

// Pairs each numeric cost column with its TEntradasCusto field; CONDICOES and DATACUSTOCALC are
// handled apart because they are not floats.
const TColunaCusto kColunasCusto[11] = {
    {"PRECONF", &TEntradasCusto::PrecoNf},
    {"DESCONTOPERC", &TEntradasCusto::DescontoPerc},
    {"DESCONTOVLR", &TEntradasCusto::DescontoVlr},
    {"ALIQIPI", &TEntradasCusto::AliqIPI},
    {"OUTRASDESPESAS", &TEntradasCusto::OutrasDespesas},
    {"OUTRASDESPESASPERC", &TEntradasCusto::OutrasDespesasPerc},
    {"FRETEPERC", &TEntradasCusto::FretePerc},
    {"FRETEVLR", &TEntradasCusto::FreteVlr},
    {"ICMSFRETEPERC", &TEntradasCusto::IcmsFretePerc},
    {"DIFICMS", &TEntradasCusto::DifIcms},
    {"FINANCEIRO", &TEntradasCusto::Financeiro},
};

QVariantMap FColunasComposicaoCusto(const TEntradasCusto& e, const QDate& data)
{
    QVariantMap colunas{{QStringLiteral("DATACUSTOCALC"), data}, {QStringLiteral("CONDICOES"), e.Condicoes}};
    for (const TColunaCusto& c : kColunasCusto)
        colunas.insert(QString::fromLatin1(c.coluna), e.*c.valor);
    return colunas;
}

// With a product code, shows the branch's stored calculation, or an empty one when there is none
// or no connection. Without a code, the form supplies the inputs it keeps, and a null form gives
// the empty default.
TCalculoCustoGuardado FCalculoParaMostrar(TConexao* conexao, const TFormProduto* form, const QString& codEmpresa)
{
    TCalculoCustoGuardado calculo;
    const QString codigo = form ? form->CodigoProduto() : QString();
    if (!codigo.trimmed().isEmpty()) {
        if (conexao)
            if (const auto guardado = TConsultasCalcCust(conexao).CalculoGuardado(codigo, codEmpresa))
                calculo = *guardado;
    } else if (form) {
        form->CalculoCustoGuardado(calculo.entradas);
    }
    return calculo;
}
