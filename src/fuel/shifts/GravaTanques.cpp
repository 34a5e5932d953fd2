/*
 * Keeps each tank's grade records in step with the tank and reports on tank usage. A tank's code
 * gives its grade through FCodGradeTanque. GravaGrade creates the GRADE row and the PRODGRADE link
 * for the tank's fuel, and ExcluiGrade removes them; both leave shared rows alone while a tank of
 * the same code exists in another branch. TemMovimentos tells whether any sale, pump, dip, ledger
 * or closing row uses the tank, and EscreveLista lays out the tank list in fixed columns. Optional
 * tables and columns are checked with FCampoExiste before use.
 */
#include "fuel/shifts/GravaTanques.h"

#include "core/Escritores.h"
#include "core/FuncoesNumero.h"
#include "core/db/Query.h"
#include "core/GravadorRegistro.h"
#include "core/db/Dicionario.h"
#include "fuel/shifts/GradeTanque.h"
#include "core/entidades/Grade.h"
#include "core/entidades/Produto.h"
#include "core/entidades/ProdutoGrade.h"
#include "core/entidades/VendedorPdv.h"

bool TGravaTanques::ProdutoExiste(const QString& codProd) const
{
    return Entidades::Produto::Existe(m_conexao, codProd);
}

QString TGravaTanques::GrupoProduto(const QString& codProd) const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select CODGRUPO from PRODUTO where CODPROD = :P1"), {codProd});
}

QString TGravaTanques::DescricaoProduto(const QString& codProd) const
{
    return Entidades::Produto::Descricao(m_conexao, codProd);
}

bool TGravaTanques::TemMovimentos(const QString& codProd, const QString& codTanque) const
{
    // The checks stop at the first hit. They run from the product-and-grade sales link, through
    // the pump and dip rows of this branch's tank, to the ledger and closing rows.
    const QString grade = FCodGradeTanque(codTanque);
    if (Entidades::VendedorPdv::Existe(m_conexao, codProd, grade))
        return true;
    // BOMBAS and MEDFISICA are matched by branch and tank code, not by product.
    for (const char* tabela : {"BOMBAS", "MEDFISICA"})
        if (FExisteLinha(m_conexao,
                         QStringLiteral("select first 1 1 from %1 where CODEMPRESA = :P1 and CODTANQUE = :P2")
                             .arg(QLatin1String(tabela)),
                         {m_codEmpresa, codTanque}))
            return true;
    struct Tabela {
        const char* nome;
        const char* sql;
    };
    static const Tabela outras[] = {
        {"MVGERAL", "select first 1 1 from MVGERAL where CODEMPRESA = :P1 and CODPROD = :P2 and CODGRADE = :P3"},
        {"FECHAMP", "select first 1 1 from FECHAMP where CODEMPRESA = :P1 and CODPROD = :P2 and CODGRADE = :P3"},
    };
    // MVGERAL and FECHAMP are searched only where the table has a CODGRADE column; without one,
    // they count as having no rows.
    for (const Tabela& t : outras)
        if (FCampoExiste(m_conexao, QString::fromLatin1(t.nome), QStringLiteral("CODGRADE"))
            && FExisteLinha(m_conexao, QString::fromLatin1(t.sql), {m_codEmpresa, codProd, grade}))
            return true;
    return false;
}

void TGravaTanques::GravaLog(const QString& tabela, const QString& chave, const QString& acao) const
{
    // Writes only when m_usarLog is set; the integration records in GravaGrade and ExcluiGrade do
    // not depend on it.
    if (m_usarLog)
        GravaMovLog(m_conexao, tabela, chave, acao);
}

void TGravaTanques::GravaGrade(bool inclusao, const QString& codTanque, const QString& descricao, const QString& codProd,
                               const QString& produtoAnterior) const
{
    // GRADE is touched only when that table has CODGRADE. A grade already present, for example
    // from another branch's tank with this code, is reused.
    const QString grade = FCodGradeTanque(codTanque);
    // The grade of the tank (shared by same-coded tanks of other branches).
    if (FCampoExiste(m_conexao, QStringLiteral("GRADE"), QStringLiteral("CODGRADE"))
        && !Entidades::Grade::Existe(m_conexao, grade)) {
        TGravadorRegistro gravador(m_conexao, QStringLiteral("GRADE"), {QStringLiteral("CODGRADE")});
        gravador.NomeIntegracao = QStringLiteral("Grade");
        gravador.Inclui({{QStringLiteral("CODGRADE"), grade}, {QStringLiteral("DESCRICAO"), descricao}});
        GravaLog(QStringLiteral("Grade"), grade, QStringLiteral("I"));
    }
    TGravadorRegistro prodGrade(m_conexao, QStringLiteral("PRODGRADE"), {QStringLiteral("CODPROD"), QStringLiteral("CODGRADE")});
    prodGrade.NomeIntegracao = QStringLiteral("ProdGrade");
    // PRODGRADE is left as it is when the fuel already has this grade, as happens with an
    // unchanged product.
    if (!Entidades::ProdutoGrade::Existe(m_conexao, codProd, grade)) {
        // A changed fuel: the old link goes unless another tank of that code still holds it.
        if (!inclusao && !produtoAnterior.isEmpty() && produtoAnterior != codProd
            && !FExisteLinha(m_conexao,
                             QStringLiteral("select 1 from TANQUES where CODTANQUE = :P1 and CODPROD = :P2 and "
                                            "CODEMPRESA <> :P3"),
                             {codTanque, produtoAnterior, m_codEmpresa})) {
            prodGrade.Exclui(QVariantMap{{QStringLiteral("CODPROD"), produtoAnterior}, {QStringLiteral("CODGRADE"), grade}});
            GravaLog(QStringLiteral("ProdGrade"), produtoAnterior + grade, QStringLiteral("E"));
        }
        prodGrade.Inclui({{QStringLiteral("CODPROD"), codProd}, {QStringLiteral("CODGRADE"), grade}});
        GravaLog(QStringLiteral("ProdGrade"), codProd + grade, QStringLiteral("I"));
    }
    // PRODUTO.GRADE is set to 1 on every save where the column exists, whether or not a link was
    // added.
    if (FCampoExiste(m_conexao, QStringLiteral("PRODUTO"), QStringLiteral("GRADE"))) {
        TGravadorRegistro produto(m_conexao, QStringLiteral("PRODUTO"), {QStringLiteral("CODPROD")});
        produto.Altera({{QStringLiteral("CODPROD"), codProd}}, {{QStringLiteral("GRADE"), 1}});
    }
}

void TGravaTanques::ExcluiGrade(const QString& codTanque, const QString& codProd) const
{
    const QString grade = FCodGradeTanque(codTanque);
    // The grade rows stay while a tank of another branch has that code.
    if (FExisteLinha(m_conexao, QStringLiteral("select 1 from TANQUES where CODTANQUE = :P1 and CODEMPRESA <> :P2"),
                     {codTanque, m_codEmpresa}))
        return;
    // Each row is removed only if it exists, so a tank whose grade rows are partly missing still
    // deletes without error.
    if (Entidades::ProdutoGrade::Existe(m_conexao, codProd, grade)) {
        TGravadorRegistro prodGrade(m_conexao, QStringLiteral("PRODGRADE"),
                                    {QStringLiteral("CODPROD"), QStringLiteral("CODGRADE")});
        prodGrade.NomeIntegracao = QStringLiteral("ProdGrade");
        prodGrade.Exclui(QVariantMap{{QStringLiteral("CODPROD"), codProd}, {QStringLiteral("CODGRADE"), grade}});
        GravaLog(QStringLiteral("ProdGrade"), codProd + grade, QStringLiteral("E"));
    }
    if (FCampoExiste(m_conexao, QStringLiteral("GRADE"), QStringLiteral("CODGRADE"))
        && Entidades::Grade::Existe(m_conexao, grade)) {
        TGravadorRegistro g(m_conexao, QStringLiteral("GRADE"), {QStringLiteral("CODGRADE")});
        g.NomeIntegracao = QStringLiteral("Grade");
        g.Exclui(QVariantMap{{QStringLiteral("CODGRADE"), grade}});
        GravaLog(QStringLiteral("Grade"), grade, QStringLiteral("E"));
    }
}

void TGravaTanques::EscreveLista(TTable& t, const TColunaLista& coluna) const
{
    // One line per tank row: the numbers are character positions, and only the final column is
    // passed true.
    for (t.First(); !t.Eof(); t.Next()) {
        auto s = [&](const char* c) { return t.FieldByName(QString::fromLatin1(c)).AsString(); };
        auto n = [&](const char* c) { return t.FieldByName(QString::fromLatin1(c)).AsFloat(); };
        coluna(s("CODTANQUE"), 0, false);
        coluna(s("DESCRICAO"), 8, false);
        // Any value other than "N", empty included, is shown as active.
        coluna(s("ATIVO") == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("S"), 40, false);
        coluna(QString::number(t.FieldByName(QStringLiteral("NUMBICOS")).AsInteger()).rightJustified(8), 50, false);
        // Litres with three decimals, right-aligned in ten characters.
        coluna(FValorFixo(n("CAPACIDADE"), 3).rightJustified(10), 62, false);
        coluna(FValorFixo(n("LTMAXIMO"), 3).rightJustified(10), 74, false);
        coluna(FValorFixo(n("LTMINIMO"), 3).rightJustified(10), 86, false);
        coluna(s("CODTABSEF"), 98, false);
        const QString prod = s("CODPROD").trimmed();
        // One description query per tank. A product without a description leaves the column blank
        // instead of showing the bare code.
        const QString nome = DescricaoProduto(prod);
        coluna(nome.isEmpty() ? QString() : prod + QStringLiteral(" - ") + nome, 120, true);
    }
}
