/*
 * Saves a product from the register in one transaction, with Grava as the single entry. On an
 * alteration it first snapshots the stored prices and costs; on an inclusion it generates the
 * code. It then rewrites grades, creates stock rows in COMPPROD, writes PRODUTO and
 * PRODUTODETALHE, adjusts cost rows, branch prices, main supplier, service type, applications and
 * ICMS per branch, rebuilds the fiscal mirror and logs. The helpers read the TDadosProduto plus
 * rows written earlier in the transaction, so their order matters. ObservacaoLogPrecos compares
 * against the snapshot in m_precosAntes and m_custosAntes.
 */
#include "registers/products/ProdutoGravacao.h"

#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Dicionario.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "registers/products/CodigoProduto.h"
#include "registers/products/EspelhoMercServ.h"
#include "registers/products/grades/GravaGrades.h"
#include "registers/products/icms/TributacaoIcmsEmpresa.h"
#include "core/entidades/CustoFilial.h"
#include "core/entidades/Filial.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/ProdutoGrade.h"

namespace {

// Binds each map entry to the parameter of the same name, so every key must be a placeholder in
// sql; the statement is run, not opened.
void Executa(TConexao* c, const QString& sql, const QVariantMap& valores)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.ExecSQL();
}

QString Numero(double v)
{
    // Formats with six fixed decimals, drops trailing zeros and a bare point, then turns the point
    // into a comma: 12.5 gives "12,5" and 3.0 gives "3".
    QString s = QString::number(v, 'f', 6);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The index into this list matches the index into TextosPreco and the N in "PrecoN" in the log
// text.
const char* const kPrecos[] = {"PRECO", "PRECO2", "PRECO3", "PRECO4"};

}

bool FPrecoCustoIntegrado(TConexao* conexao)
{
    // A missing column counts as not integrated; otherwise only a trimmed "S" enables it.
    if (!FCampoExiste(conexao, QStringLiteral("PARAFAT"), QStringLiteral("PRECOCUSTOINT")))
        return false;
    return Entidades::ParaFat::PrecoCustoInt(conexao).trimmed()
           == QLatin1String("S");
}

void FDescartaUnidadesSemProduto(TConexao* conexao, const QString& chave)
{
    TQueryBdeDbExpress q(conexao);
    // Removes every unit row filed under chave, the same key Grava moves to the new code on an
    // inclusion.
    q.SQL().SetText(QStringLiteral("delete from PRODUNID where CODPROD = :PChave"));
    q.ParamByName(QStringLiteral("PChave")).SetAsString(chave);
    q.ExecSQL();
}

TGravacaoProduto::TGravacaoProduto(TConexao* conexao) : m_conexao(conexao) {}

QString TGravacaoProduto::GeraCodigo(const TDadosProduto& d)
{
    // Mode 2 keeps the code typed on the register; any other mode draws a new code for the branch.
    if (d.ModoCodigo == 2)
        return d.CodProd;
    return FGeraCodigoProduto(m_conexao, d.CodEmpresa);
}

void TGravacaoProduto::LePrecosGravados(const QString& codProd)
{
    // Both lists are cleared first, so a second Grava on the same object compares against current
    // rows only.
    m_precosAntes.clear();
    m_custosAntes.clear();
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select PRECO, PRECO2, PRECO3, PRECO4 from PRODUTO where CODPROD = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
    for (const char* c : kPrecos)
        m_precosAntes << (q.IsEmpty() ? 0.0 : q.FieldByName(QString::fromLatin1(c)).AsFloat());
    TQueryBdeDbExpress k(m_conexao);
    k.SQL().SetText(QStringLiteral("select CODEMPRESA, PRECOCUSTO from COMPPROD where CODPROD = :PCodProd "
                                   "order by CODEMPRESA, CODGRADE"));
    k.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    k.Open();
    // Adds one pair per COMPPROD row across every branch and grade, in branch-then-grade order.
    for (k.First(); !k.Eof(); k.Next())
        m_custosAntes << qMakePair(k.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed(),
                                   k.FieldByName(QStringLiteral("PRECOCUSTO")).AsFloat());
}

QString TGravacaoProduto::ObservacaoLogPrecos(const TDadosProduto& d) const
{
    QString obs;
    for (int i = 0; i < 4 && i < m_precosAntes.size(); ++i) {
        // Both sides are rounded to the register's decimals so float noise does not log a change.
        // Example: stored 10.5 and typed 11 with text "11,00" gives "Preco1: 10,5 -> 11,00". If
        // only the second price changed, the text starts " - Preco2: ".
        const double antes = ArredondaCasas(d.DecimaisPreco, m_precosAntes[i]);
        const double agora = ArredondaCasas(d.DecimaisPreco, d.Precos.value(QString::fromLatin1(kPrecos[i])).toDouble());
        if (antes != agora)
            obs += (i == 0 ? QStringLiteral("Preco1: ") : QStringLiteral(" - Preco%1: ").arg(i + 1)) + Numero(antes)
                   + QStringLiteral(" -> ") + d.TextosPreco.value(i);
    }
    const double custo = ArredondaCasas(d.DecimaisCusto, d.PrecoCusto);
    // Rows of other branches are ignored unless the cost is propagated. The first differing row
    // adds the single cost entry and ends the loop.
    for (const auto& [empresa, valor] : m_custosAntes) {
        if (!d.PropagarCusto && empresa != d.CodEmpresa)
            continue;
        const double antes = ArredondaCasas(d.DecimaisCusto, valor);
        if (antes != custo) {
            obs += QStringLiteral(" - PrecoCusto: ") + Numero(antes) + QStringLiteral(" -> ") + d.TextoCusto;
            break;
        }
    }
    return obs.isEmpty() ? QString() : QStringLiteral("Houve Alteracao Preco. ") + obs;
}

void TGravacaoProduto::Grava(TDadosProduto& d)
{
    TTransacao transacao(m_conexao);
    const bool inclusao = d.Opcao == TOpcao::Inclusao;
    // The snapshot must be taken before any write below, or the log would compare the new values
    // with themselves.
    if (!inclusao)
        LePrecosGravados(d.CodProd);
    if (inclusao) {
        // The code is generated inside the transaction, and unit rows already keyed by
        // ChaveUnidades move to it.
        d.CodProd = GeraCodigo(d);
        // Extra sale units entered before the product had a code.
        if (!d.ChaveUnidades.isEmpty())
            Executa(m_conexao, QStringLiteral("update PRODUNID set CODPROD = :PCodProd where CODPROD = :PChave"),
                    {{QStringLiteral("PCodProd"), d.CodProd}, {QStringLiteral("PChave"), d.ChaveUnidades}});
    }
    // Kind 0 drops every grade. A grade kind with an empty list leaves the stored grades
    // untouched.
    if (d.Grade == 0) {
        Executa(m_conexao, QStringLiteral("delete from PRODGRADE where CODPROD = :PCodProd"),
                {{QStringLiteral("PCodProd"), d.CodProd}});
    } else if (!d.Grades.isEmpty()) {
        QList<TLinhaGrade> linhas;
        for (const QString& g : d.Grades)
            linhas << TLinhaGrade{g, QString(), d.BarrasPorGrade.value(g).toString(),
                                  d.PrecosPorGrade.value(g).toString()};
        PGravaGradesProduto(m_conexao, d.CodProd, linhas, false);
        // Once the grades are rewritten, cost rows of unlisted grades are deleted too, except
        // where MVGERAL has moves for that branch, product and grade.
        Executa(m_conexao,
                QStringLiteral("delete from COMPPROD where CODPROD = :PCodProd and not exists (select 1 from "
                               "PRODGRADE where PRODGRADE.CODPROD = COMPPROD.CODPROD and PRODGRADE.CODGRADE = "
                               "COMPPROD.CODGRADE) and not exists (select 1 from MVGERAL where MVGERAL.CODEMPRESA = "
                               "COMPPROD.CODEMPRESA and MVGERAL.CODPROD = COMPPROD.CODPROD and MVGERAL.CODGRADE = "
                               "COMPPROD.CODGRADE)"),
                {{QStringLiteral("PCodProd"), d.CodProd}});
    }
    // Runs after the grades are written so the PRODGRADE rows exist; a grade missing there updates
    // nothing.
    for (const auto& [grade, baixar] : d.GradesBaixar)
        Executa(m_conexao,
                QStringLiteral("update PRODGRADE set CODGRADEBAIXAR = :PBaixar where CODPROD = :PCodProd and CODGRADE = :PGrade"),
                {{QStringLiteral("PBaixar"), baixar}, {QStringLiteral("PCodProd"), d.CodProd}, {QStringLiteral("PGrade"), grade}});
    if (d.GravaAplicacoes)
        GravaAplicacoes(d);
    // Stock rows come first and PRODUTO after. AtualizaCusto runs only on alteration because an
    // inclusion's cost rows were just created with the typed cost.
    GravaEstoque(d);
    GravaProduto(d);
    GravaDetalhe(d);
    if (!inclusao)
        AtualizaCusto(d);
    if (d.PrecoPorFilial)
        GravaPrecoFilial(d);
    GravaFornecedorPrincipal(d);
    GravaTipoServico(d);
    if (d.GravaIcmsEmpresa)
        GravaIcmsEmpresa(d);
    // The fiscal mirror from the rows just written, in the same transaction.
    PGravaEspelhoMercServ(m_conexao, d.CodProd);
    // An inclusion logs "I"; an alteration logs "A" with the price text, which is empty when no
    // price changed.
    if (LoginContext().UsarLog) {
        if (inclusao)
            GravaMovLog(m_conexao, QStringLiteral("Produto"), d.CodProd, QStringLiteral("I"));
        else
            GravaMovLog(m_conexao, QStringLiteral("Produto"), d.CodProd, QStringLiteral("A"), ObservacaoLogPrecos(d));
    }
    transacao.Confirma();
}

void TGravacaoProduto::GravaEstoque(const TDadosProduto& d)
{
    // The rows the product needs in every branch when costs are shared, in
    // the current one otherwise: without grades (or kind "especial") one row
    // "0000" for a branch that has none at all; with grades one per grade.
    const bool porGrade = d.Grade == 1 || d.Grade == 3;
    // Kinds 0 and 2 share the single grade "0000"; kinds 1 and 3 take their grades from PRODGRADE,
    // and with no rows there no stock row is made.
    QStringList grades{QStringLiteral("0000")};
    if (porGrade) {
        grades.clear();
        TQueryBdeDbExpress pg(m_conexao);
        pg.SQL().SetText(Entidades::ProdutoGrade::SqlCodGradePorCodProdOrdemCodGradeNomeado());
        pg.ParamByName(QStringLiteral("PCODPROD")).SetAsString(d.CodProd);
        pg.Open();
        for (pg.First(); !pg.Eof(); pg.Next())
            grades << pg.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
    }
    QStringList empresas{d.CodEmpresa};
    // With integrated cost every branch gets rows, plus the current one when the branch list lacks
    // it. Example: two branches and grades A and B create up to four rows.
    if (FPrecoCustoIntegrado(m_conexao)) {
        empresas.clear();
        TQueryBdeDbExpress f(m_conexao);
        f.SQL().SetText(Entidades::Filial::SqlCodEmpresaOrdemCodEmpresa());
        f.Open();
        for (f.First(); !f.Eof(); f.Next())
            empresas << f.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
        if (!empresas.contains(d.CodEmpresa))
            empresas << d.CodEmpresa;
    }
    TGravadorRegistro g(m_conexao, QStringLiteral("COMPPROD"),
                        {QStringLiteral("CODPROD"), QStringLiteral("CODEMPRESA"), QStringLiteral("CODGRADE")});
    g.NomeIntegracao = QStringLiteral("COMPPROD");
    for (const QString& empresa : empresas) {
        // Without grades, a branch that already has any COMPPROD row of the product, whatever its
        // grade, is left alone.
        if (!porGrade
            && FExisteLinha(m_conexao, QStringLiteral("select first 1 1 from COMPPROD where CODEMPRESA = :P1 and CODPROD = :P2"),
                            {empresa, d.CodProd}))
            continue;
        for (const QString& grade : grades) {
            if (Entidades::CustoFilial::Existe(m_conexao, empresa, d.CodProd, grade))
                continue;
            QVariantMap linha{{QStringLiteral("CODEMPRESA"), empresa},
                              {QStringLiteral("CODPROD"), d.CodProd},
                              {QStringLiteral("CODGRADE"), grade},
                              {QStringLiteral("ESTOQUE"), 0.0},
                              {QStringLiteral("QUANTBLOQUEADA"), 0.0},
                              {QStringLiteral("PRECOCUSTO"), d.PrecoCusto},
                              {QStringLiteral("DATACUSTOCALC"), QDate::currentDate()}};
            // QMap::insert of a whole map overwrites shared keys, so Composicao values replace the
            // defaults above.
            linha.insert(d.Composicao);
            // Minimum and maximum stock go only to the current branch's rows.
            if (empresa == d.CodEmpresa) {
                linha.insert(QStringLiteral("ESTMINIMO"), d.EstMinimo);
                linha.insert(QStringLiteral("ESTMAXIMO"), d.EstMaximo);
            }
            g.Inclui(linha);
        }
    }
}

void TGravacaoProduto::GravaProduto(const TDadosProduto& d)
{
    const bool inclusao = d.Opcao == TOpcao::Inclusao;
    QVariantMap valores = d.Produto;
    // With per-branch prices the price columns stay out of PRODUTO and go to PRECOFILIAL instead.
    if (!d.PrecoPorFilial)
        for (auto it = d.Precos.begin(); it != d.Precos.end(); ++it)
            valores.insert(it.key(), it.value());
    valores.insert(QStringLiteral("GRADE"), d.Grade);
    valores.insert(QStringLiteral("PRINCIPALFORNEC"), d.PrincipalFornec);
    valores.insert(QStringLiteral("DATA_ULT_ALTERACAO"), QDate::currentDate());
    TGravadorRegistro g(m_conexao, QStringLiteral("PRODUTO"), {QStringLiteral("CODPROD")});
    g.NomeIntegracao = QStringLiteral("Produto");
    if (inclusao) {
        valores.insert(QStringLiteral("CODPROD"), d.CodProd);
        valores.insert(QStringLiteral("ATIVO"), QStringLiteral("S"));
        valores.insert(QStringLiteral("DT_CADASTRO"), d.DataMovimento);
        // An inclusion always inserts: a code another terminal took meanwhile
        // is a duplicate key, and the whole save rolls back.
        g.Inclui(valores);
    } else {
        // The key is never rewritten. ATIVO and DT_CADASTRO are set only on inclusion, so an
        // alteration keeps their stored values.
        valores.remove(QStringLiteral("CODPROD"));
        g.Altera({{QStringLiteral("CODPROD"), d.CodProd}}, valores);
    }
}

void TGravacaoProduto::GravaDetalhe(const TDadosProduto& d)
{
    QVariantMap valores = d.Detalhe;
    valores.insert(QStringLiteral("CODPROD"), d.CodProd);
    // Columns and parameter marks come from the same key list, so they stay aligned. Firebird's
    // update or insert updates the CODPROD row or creates it.
    QStringList colunas = valores.keys();
    QStringList marcas;
    for (const QString& c : colunas)
        marcas << QLatin1Char(':') + c;
    Executa(m_conexao,
            QStringLiteral("update or insert into PRODUTODETALHE (%1) values (%2) matching (CODPROD)")
                .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
            valores);
}

void TGravacaoProduto::AtualizaCusto(const TDadosProduto& d)
{
    const QDate hoje = QDate::currentDate();
    TGravadorRegistro g(m_conexao, QStringLiteral("COMPPROD"),
                        {QStringLiteral("CODPROD"), QStringLiteral("CODEMPRESA"), QStringLiteral("CODGRADE")});
    g.NomeIntegracao = QStringLiteral("COMPPROD");
    // With integrated cost, every grade present in COMPPROD is written for every branch. Existing
    // rows get the cost and date; missing ones are created with that grade's average PRECOMEDIO
    // across branches. Example: grades A and B with branches 01 and 02 touch four rows.
    if (FPrecoCustoIntegrado(m_conexao)) {
        TQueryBdeDbExpress grades(m_conexao);
        grades.SQL().SetText(QStringLiteral("select CODGRADE, avg(PRECOMEDIO) as PRECOMEDIO from COMPPROD where "
                                            "CODPROD = :PCodProd group by CODGRADE"));
        grades.ParamByName(QStringLiteral("PCodProd")).SetAsString(d.CodProd);
        grades.Open();
        TQueryBdeDbExpress filiais(m_conexao);
        filiais.SQL().SetText(Entidades::Filial::SqlCodEmpresaOrdemCodEmpresa());
        filiais.Open();
        for (grades.First(); !grades.Eof(); grades.Next()) {
            const QString grade = grades.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
            const double medio = grades.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat();
            // The branch query is rewound for each grade rather than reopened.
            for (filiais.First(); !filiais.Eof(); filiais.Next()) {
                const QString empresa = filiais.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
                QVariantMap valores{{QStringLiteral("PRECOCUSTO"), d.PrecoCusto},
                                    {QStringLiteral("DATACUSTOCALC"), hoje}};
                if (empresa == d.CodEmpresa) {
                    valores.insert(QStringLiteral("ESTMINIMO"), d.EstMinimo);
                    valores.insert(QStringLiteral("ESTMAXIMO"), d.EstMaximo);
                }
                const QVariantMap chave{{QStringLiteral("CODPROD"), d.CodProd},
                                        {QStringLiteral("CODEMPRESA"), empresa},
                                        {QStringLiteral("CODGRADE"), grade}};
                if (Entidades::CustoFilial::Existe(m_conexao, empresa, d.CodProd, grade)) {
                    g.Altera(chave, valores);
                } else {
                    QVariantMap linha = chave;
                    linha.insert(valores);
                    linha.insert(QStringLiteral("ESTOQUE"), 0.0);
                    linha.insert(QStringLiteral("QUANTBLOQUEADA"), 0.0);
                    linha.insert(QStringLiteral("PRECOMEDIO"), medio);
                    g.Inclui(linha);
                }
            }
        }
    }
    // After the integrated pass the current branch usually has rows, so the update below ends the
    // method; the creation path serves a branch with none.
    const bool temLinhas = FExisteLinha(
        m_conexao, QStringLiteral("select first 1 1 from COMPPROD where CODPROD = :P1 and CODEMPRESA = :P2"),
        {d.CodProd, d.CodEmpresa});
    if (temLinhas) {
        // Updates every grade row of the current branch at once.
        Executa(m_conexao,
                QStringLiteral("update COMPPROD set PRECOCUSTO = :PrecoCusto, DATACUSTOCALC = :DataCustoCalc, "
                               "ESTMINIMO = :EstMinimo, ESTMAXIMO = :EstMaximo where CODEMPRESA = :CodEmpresa and "
                               "CODPROD = :CodProd"),
                {{QStringLiteral("PrecoCusto"), d.PrecoCusto},
                 {QStringLiteral("DataCustoCalc"), hoje},
                 {QStringLiteral("EstMinimo"), d.EstMinimo},
                 {QStringLiteral("EstMaximo"), d.EstMaximo},
                 {QStringLiteral("CodEmpresa"), d.CodEmpresa},
                 {QStringLiteral("CodProd"), d.CodProd}});
        return;
    }
    QStringList grades{QStringLiteral("0000")};
    // Here any non-zero kind, 2 included, needs PRODGRADE rows, unlike GravaEstoque.
    if (d.Grade != 0) {
        grades.clear();
        TQueryBdeDbExpress pg(m_conexao);
        pg.SQL().SetText(Entidades::ProdutoGrade::SqlCodGradePorCodProdOrdemCodGradeNomeado());
        pg.ParamByName(QStringLiteral("PCodProd")).SetAsString(d.CodProd);
        pg.Open();
        for (pg.First(); !pg.Eof(); pg.Next())
            grades << pg.FieldByName(QStringLiteral("CODGRADE")).AsString().trimmed();
        if (grades.isEmpty()) {
            // The whole save is undone: a product that uses grades cannot be
            // saved without them.
            const QString texto = QStringLiteral("Impossível lançar o preço de custo para esse produto, pois o mesmo "
                                                 "usa grade \re não existem relações definidas entre produto e grade.");
            // The message is shown before throwing, and the exception carries the same text.
            MsgInformacao(texto, QStringLiteral("Alerta"));
            throw EGravacaoInterrompida(texto);
        }
    }
    for (const QString& grade : grades)
        g.Inclui({{QStringLiteral("CODEMPRESA"), d.CodEmpresa},
                  {QStringLiteral("CODPROD"), d.CodProd},
                  {QStringLiteral("CODGRADE"), grade},
                  {QStringLiteral("ESTOQUE"), 0.0},
                  {QStringLiteral("QUANTBLOQUEADA"), 0.0},
                  {QStringLiteral("PRECOMEDIO"), d.PrecoMedio},
                  {QStringLiteral("PRECOCUSTO"), d.PrecoCusto},
                  {QStringLiteral("DATACUSTOCALC"), hoje},
                  {QStringLiteral("ESTMINIMO"), d.EstMinimo},
                  {QStringLiteral("ESTMAXIMO"), d.EstMaximo}});
}

void TGravacaoProduto::GravaPrecoFilial(const TDadosProduto& d)
{
    // The branch's price row is replaced whole: deleted, then inserted from Precos.
    Executa(m_conexao, QStringLiteral("delete from PRECOFILIAL where CODEMPRESA = :PCodEmpresa and CODPROD = :PCodProd"),
            {{QStringLiteral("PCodEmpresa"), d.CodEmpresa}, {QStringLiteral("PCodProd"), d.CodProd}});
    QVariantMap valores = d.Precos;
    // A promotion survives only with a positive price and both dates valid. Otherwise all three
    // fields are reset to zero and the fixed date 30/12/1899.
    const bool promocao = valores.value(QStringLiteral("PRECOPROMO")).toDouble() > 0
                          && valores.value(QStringLiteral("DATAINIPROMO")).toDate().isValid()
                          && valores.value(QStringLiteral("DATAFIMPROMO")).toDate().isValid();
    if (!promocao) {
        valores.insert(QStringLiteral("PRECOPROMO"), 0.0);
        valores.insert(QStringLiteral("DATAINIPROMO"), QDate(1899, 12, 30));
        valores.insert(QStringLiteral("DATAFIMPROMO"), QDate(1899, 12, 30));
    }
    valores.insert(QStringLiteral("CODEMPRESA"), d.CodEmpresa);
    valores.insert(QStringLiteral("CODPROD"), d.CodProd);
    QStringList marcas;
    for (const QString& c : valores.keys())
        marcas << QLatin1Char(':') + c;
    Executa(m_conexao,
            QStringLiteral("insert into PRECOFILIAL (%1) values (%2)")
                .arg(valores.keys().join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
            valores);
}

void TGravacaoProduto::GravaFornecedorPrincipal(const TDadosProduto& d)
{
    const QString fornec = d.PrincipalFornec.trimmed();
    TGravadorRegistro g(m_conexao, QStringLiteral("RELPRFO"),
                        {QStringLiteral("CODPROD"), QStringLiteral("CODFORNEC"), QStringLiteral("PRINCIPAL")});
    g.NomeIntegracao = QStringLiteral("RelPrFo");
    // Nothing changes when the typed supplier is already the main one.
    if (!fornec.isEmpty()
        && FExisteLinha(m_conexao,
                        QStringLiteral("select 1 from RELPRFO where CODPROD = :P1 and CODFORNEC = :P2 and "
                                       "PRINCIPAL = 'S'"),
                        {d.CodProd, fornec}))
        return;
    const QString antigo = FPrimeiroTexto(
        m_conexao, QStringLiteral("select first 1 CODFORNEC from RELPRFO where CODPROD = :P1 and PRINCIPAL = 'S'"),
        {d.CodProd});
    // The current main supplier is removed through the gravador; a blank typed supplier leaves the
    // product with no main supplier.
    if (!antigo.trimmed().isEmpty())
        g.Exclui({{QStringLiteral("CODPROD"), d.CodProd},
                  {QStringLiteral("CODFORNEC"), antigo},
                  {QStringLiteral("PRINCIPAL"), QStringLiteral("S")}});
    if (fornec.isEmpty())
        return;
    // A secondary supplier becomes the main one.
    Executa(m_conexao, QStringLiteral("delete from RELPRFO where CODPROD = :PCodProd and CODFORNEC = :PCodFornec"),
            {{QStringLiteral("PCodProd"), d.CodProd}, {QStringLiteral("PCodFornec"), fornec}});
    g.Inclui({{QStringLiteral("CODPROD"), d.CodProd},
              {QStringLiteral("CODFORNEC"), fornec},
              {QStringLiteral("PRINCIPAL"), QStringLiteral("S")}});
}

void TGravacaoProduto::GravaTipoServico(const TDadosProduto& d)
{
    // Any option except inclusion clears the stored row first, so an alteration with a blank type
    // ends with no service type.
    if (d.Opcao != TOpcao::Inclusao)
        Executa(m_conexao, QStringLiteral("delete from TIPOSERVICOPRODUTO where CODPROD = :codprod"),
                {{QStringLiteral("codprod"), d.CodProd}});
    if (d.Opcao == TOpcao::Exclusao || d.CodTipoServico.trimmed().isEmpty())
        return;
    Executa(m_conexao,
            QStringLiteral("insert into TIPOSERVICOPRODUTO (CODPROD, CODTIPOSERVICO) values (:codprod, :codtiposervico)"),
            {{QStringLiteral("codprod"), d.CodProd}, {QStringLiteral("codtiposervico"), d.CodTipoServico}});
}

void TGravacaoProduto::GravaAplicacoes(const TDadosProduto& d)
{
    Executa(m_conexao, QStringLiteral("delete from PRODAPLIC where CODPROD = :PCodProd"),
            {{QStringLiteral("PCodProd"), d.CodProd}});
    // Each name is resolved through APLICACOES: a name with no match inserts nothing, and one
    // matching several rows inserts several.
    for (const QString& aplicacao : d.Aplicacoes)
        Executa(m_conexao,
                QStringLiteral("insert into PRODAPLIC (CODPROD, CODAPLIC) select :PCodProd, CODAPLIC from APLICACOES "
                               "where APLICACAO = :PAplicacao"),
                {{QStringLiteral("PCodProd"), d.CodProd}, {QStringLiteral("PAplicacao"), aplicacao}});
}

void TGravacaoProduto::GravaIcmsEmpresa(const TDadosProduto& d)
{
    // Turns the register's rows into the collection the DAO writes for this product.
    const TColTributIcmsEmpresa lista = TColTributIcmsEmpresa::DeLinhas(d.IcmsEmpresa, d.CodProd);
    TTributIcmsEmpresaDao(m_conexao).PGrava(lista, d.CodProd);
}
