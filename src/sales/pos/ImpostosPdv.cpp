/*
 * Works out the ICMS rate, base percentage and tax situation code of a sale line, plus the ISS
 * rate for services. A TImpostosPdv reads the region lists, the ICMS-by-region switch, the
 * customer and the operation's type once, in its constructor. Carrega then reads each product's
 * tax columns, and FProdutoImpostos turns them into a TProdutoImpostos. Calcula hands both to the
 * free function FCalculaImpostos, which holds the rule and touches no database. The column list
 * kColunasProdutoImpostos and the field reads in FProdutoImpostos must name the same columns.
 */
#include "sales/pos/ImpostosPdv.h"

#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Produto.h"

namespace {

// Trims the text, so trailing blanks do not spoil the comparisons with "S" and the containment
// tests on the region lists.
QString Texto(TQueryBdeDbExpress& q, const QString& campo)
{
    return q.FieldByName(campo).AsString().trimmed();
}

} // namespace

// Regions are tried from 0 to 3 and the first match wins. For example, with lists "PR", "SC RS",
// "SP RJ" and "" the state "SP" gives 2, and "MG" gives -1. An empty list is skipped, so it never
// matches.
int FRegiaoEstado(const QString& estado, const TParamImpostos& par)
{
    for (int r = 0; r < 4; ++r)
        if (!par.Regiao[r].isEmpty() && par.Regiao[r].contains(estado))
            return r;
    return -1;
}

// Each applied set of columns overwrites rate, base and code together, so a line never mixes two
// regions.
TImpostosItem FCalculaImpostos(const TProdutoImpostos& p, const TClienteImpostos& c, const QString& tpOperacao,
                               const TParamImpostos& par)
{
    TImpostosItem i;
    // The ISS rate is set only for services, and aplica never touches it, so a service keeps it
    // whatever ICMS columns end up applied.
    if (p.TipoProd == QLatin1String("S"))
        i.AliqIss = p.AliqIss;
    auto aplica = [&](const TColunasIcms& col) {
        i.AliqIcms = col.Aliq;
        i.BaseIcms = col.Base;
        i.CodTribut = col.CodTribut;
    };
    // The region 0 columns are the result for any operation type outside the sales list below.
    aplica(p.Regiao[0]);
    static const QStringList Vendas = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("A")};
    if (!Vendas.contains(tpOperacao))
        return i;
    // With no customer loaded, the state passed is empty, and an empty state is contained in any
    // non-empty list. With the example lists above, that gives region 0.
    const int regiao = FRegiaoEstado(c.Aberto ? c.Estado : QString(), par);
    // Clears the ICMS fields, so a sale that meets none of the cases below carries a zero rate, a
    // zero base and an empty code.
    aplica(TColunasIcms());
    // Order matters. First comes the switch, then a natural person whose state registration does
    // not start with "PR" (region 3), then a customer kind found in the product's TipoDiversos
    // text, and last the state's region.
    if (!par.IcmsPorRegiao)
        aplica(p.Regiao[0]);
    else if (c.Aberto && c.PessoaFJ == QLatin1String("F") && !c.InscEst.startsWith(QLatin1String("PR")))
        aplica(p.Regiao[3]);
    else if (c.Aberto && !c.TipoCliente.isEmpty() && p.TipoDiversos.contains(c.TipoCliente))
        aplica(p.Diversos);
    else if (regiao >= 0)
        aplica(p.Regiao[regiao]);
    return i;
}

TImpostosPdv::TImpostosPdv(TConexao* conexao, const QString& codCliente, const QString& codOper)
    : m_conexao(conexao)
{
    // The regions, the switch of ICMS by region, the customer and the
    // operation's type in one read (each as its own read gave it).
    TQueryBdeDbExpress q(m_conexao);
    // The left joins against the one-row RDB$DATABASE keep exactly one row, even when PARAFAT has
    // no row or the customer code matches no customer.
    q.SQL().SetText(QStringLiteral(
        "select f.REGIAO00, f.REGIAO01, f.REGIAO02, f.REGIAO03, (select first 1 ICMSPORREGIAO from PARACAD) as ICMSPORREGIAO, "
        "c.CODCLIENTE, c.ESTADO, c.PESSOA_FJ, c.INSCEST, c.TIPOCLIENTE, (select first 1 TPOPERACAO from CDOPERC where "
        "CODOPER = :O) as TPOPERACAO from RDB$DATABASE left join (select first 1 REGIAO00, REGIAO01, REGIAO02, REGIAO03 "
        "from PARAFAT) f on 1 = 1 left join CLIENTE c on c.CODCLIENTE = :C"));
    q.ParamByName(QStringLiteral("O")).SetAsString(codOper.trimmed());
    q.ParamByName(QStringLiteral("C")).SetAsString(codCliente.trimmed());
    q.Open();
    for (int r = 0; r < 4; ++r)
        m_par.Regiao[r] = Texto(q, QStringLiteral("REGIAO0%1").arg(r));
    // ICMS by region only where it was switched on: otherwise (a new
    // database leaves the column empty) the product register offers the
    // home-state columns alone, and those are what every sale takes.
    m_par.IcmsPorRegiao = Texto(q, QStringLiteral("ICMSPORREGIAO")) == QLatin1String("S");
    // The customer counts as loaded only when a code was given and the join found it. Otherwise
    // m_cliente keeps its defaults with Aberto false.
    if (!codCliente.trimmed().isEmpty() && !q.FieldByName(QStringLiteral("CODCLIENTE")).IsNull()) {
        m_cliente.Aberto = true;
        m_cliente.Estado = Texto(q, QStringLiteral("ESTADO"));
        m_cliente.PessoaFJ = Texto(q, QStringLiteral("PESSOA_FJ"));
        m_cliente.InscEst = Texto(q, QStringLiteral("INSCEST"));
        m_cliente.TipoCliente = Texto(q, QStringLiteral("TIPOCLIENTE"));
    }
    m_tpOperacao = Texto(q, QStringLiteral("TPOPERACAO"));
}

TImpostosItem TImpostosPdv::Carrega(const QString& codProd)
{
    TQueryBdeDbExpress q(m_conexao);
    // Reads the product by its short code, taking only the tax columns. A product that is not
    // found yields an all-zero TProdutoImpostos.
    q.SQL().SetText(Entidades::Produto::SqlCampoPorCodProdCurto().arg(kColunasProdutoImpostos));
    q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.Open();
    return Calcula(FProdutoImpostos(q));
}

TImpostosItem TImpostosPdv::Calcula(const TProdutoImpostos& produto) const
{
    return FCalculaImpostos(produto, m_cliente, m_tpOperacao, m_par);
}

// Every name here must be read by FProdutoImpostos, and the reverse. A column added to one and not
// the other breaks FieldByName.
const QString TImpostosPdv::kColunasProdutoImpostos = QStringLiteral(
    "TIPOPROD, ALIQISS, TIPODIVERSOS, ALIQICMSREG00, BASEICMSREG00, CODTRIBUT00, ALIQICMSREG01, BASEICMSREG01, "
    "CODTRIBUT01, ALIQICMSREG02, BASEICMSREG02, CODTRIBUT02, ALIQICMSREG03, BASEICMSREG03, CODTRIBUT03, "
    "ALIQICMSDIVERSOS, BASEICMSDIVERSOS, CODTRIBUTDIVERSOS");

TProdutoImpostos TImpostosPdv::FProdutoImpostos(TQueryBdeDbExpress& q)
{
    TProdutoImpostos p;
    // On an empty dataset the defaults stay: no type, no rates and empty codes. The region fields
    // are read as "...REG00" to "...REG03", matching the list above.
    if (!q.IsEmpty()) {
        p.TipoProd = Texto(q, QStringLiteral("TIPOPROD"));
        p.AliqIss = q.FieldByName(QStringLiteral("ALIQISS")).AsFloat();
        p.TipoDiversos = Texto(q, QStringLiteral("TIPODIVERSOS"));
        for (int r = 0; r < 4; ++r) {
            p.Regiao[r].Aliq = q.FieldByName(QStringLiteral("ALIQICMSREG0%1").arg(r)).AsFloat();
            p.Regiao[r].Base = q.FieldByName(QStringLiteral("BASEICMSREG0%1").arg(r)).AsFloat();
            p.Regiao[r].CodTribut = Texto(q, QStringLiteral("CODTRIBUT0%1").arg(r));
        }
        p.Diversos.Aliq = q.FieldByName(QStringLiteral("ALIQICMSDIVERSOS")).AsFloat();
        p.Diversos.Base = q.FieldByName(QStringLiteral("BASEICMSDIVERSOS")).AsFloat();
        p.Diversos.CodTribut = Texto(q, QStringLiteral("CODTRIBUTDIVERSOS"));
    }
    return p;
}
