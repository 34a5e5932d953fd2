/*
 * Serves the card and agreement administrators' register: lookup statements, existence checks, the
 * customer's name, and the accounting accounts an administrator has in the current branch in
 * COMPCARTCON. m_codEmpresa and m_contasPorFilial, fixed at construction, decide whether
 * accounting accounts are limited to the branch; SqlListaContasContabeis and
 * ParametrosContasContabeis must be used together so the statement's :P1 gets its value.
 * GravaContasContabeis deletes before it inserts, so an administrator keeps at most the one row it
 * writes in the branch.
 */
#include "finance/ConsultasCdAdmCC.h"

#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/PlanoContas.h"

namespace {

// Cash accounts as the mask shows them, so that the list finds the typed one.
const char* const kContaCaixaFormatada = "substring(CONTACX from 1 for 2) || '.' || substring(CONTACX from 3 for 2) "
                                         "|| '.' || substring(CONTACX from 5 for 3)";

} // namespace

bool TConsultasCdAdmCC::UsaRetencao() const
{
    // Only the first row of PARAREC is read; a blank or spaces-only kind of entry means retention
    // is off.
    return !FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 TIPOLANRETENCAO from PARAREC")).trimmed().isEmpty();
}

QString TConsultasCdAdmCC::SqlListaPrazos()
{
    return QStringLiteral("select CODPRAZO as CODIGO, DESCRICAO as MOSTRA from CONDPAG order by DESCRICAO");
}

QString TConsultasCdAdmCC::SqlListaContasCaixa(bool soDebito)
{
    // Both lists show the code with the mask's dots so the typed value matches CODIGO; soDebito
    // keeps only accounts whose DC is "D".
    return soDebito
               ? QStringLiteral("select %1 as CODIGO, DESCRICAO as MOSTRA from PCONTAS where DC = 'D' order by DESCRICAO")
                     .arg(QLatin1String(kContaCaixaFormatada))
               : QStringLiteral("select %1 as CODIGO, DESCRICAO as MOSTRA from PCONTAS order by DESCRICAO")
                     .arg(QLatin1String(kContaCaixaFormatada));
}

QString TConsultasCdAdmCC::SqlListaCentrosCusto()
{
    return QStringLiteral("select CENTROCUSTO as CODIGO, DESCRICAO as MOSTRA from CENTROCUSTO "
                          "order by DESCRICAO");
}

QString TConsultasCdAdmCC::SqlListaContasContabeis(bool credito) const
{
    // The reduced code is cast to text so CODIGO compares with what the field holds; an analytic
    // account qualifies when its entry nature is the side asked for or "I".
    const QString contas = QStringLiteral(
        "select cast(CONTAREDU as varchar(12)) as CODIGO, DESCRICAO as MOSTRA from CONTACT where ANALSINT = 'A' "
        "and NATLANCAMENTOS in ('%1', 'I')%2 order by DESCRICAO, CONTAANAL");
    // The branch condition adds :P1, which ParametrosContasContabeis fills only in the same mode.
    const QString filial = m_contasPorFilial ? QStringLiteral(" and CODEMPRESA = :P1") : QString();
    return contas.arg(credito ? QStringLiteral("C") : QStringLiteral("D"), filial);
}

QVariantList TConsultasCdAdmCC::ParametrosContasContabeis() const
{
    return m_contasPorFilial ? QVariantList{m_codEmpresa} : QVariantList{};
}

bool TConsultasCdAdmCC::PrazoExiste(const QString& codPrazo) const
{
    return Entidades::CondicaoPagamento::Existe(m_conexao, codPrazo);
}

bool TConsultasCdAdmCC::ContaCaixaExiste(const QString& conta, bool soDebito) const
{
    const QString sql = soDebito ? QStringLiteral("select 1 from PCONTAS where CONTACX = :P1 and DC = 'D'")
                                 : Entidades::PlanoContas::SqlExistePorContacx();
    return FExisteLinha(m_conexao, sql, {conta});
}

// The check runs on the connection passed in, not on the one given at construction.
bool TConsultasCdAdmCC::CentroCustoExiste(TConexao* conexao, const QString& centro) const
{
    return FExisteLinha(conexao, QStringLiteral("select 1 from CENTROCUSTO where CENTROCUSTO = :P1"), {centro});
}

bool TConsultasCdAdmCC::ContaContabilExiste(int conta, bool credito) const
{
    QString sql = QStringLiteral("select 1 from CONTACT where CONTAREDU = :P1 and ANALSINT = 'A' and "
                                 "NATLANCAMENTOS in (:P2, 'I')");
    // Same rule as the list: analytic, nature of the side or "I", and in the branch when accounts
    // are per branch; :P3 is appended to the values only with its condition.
    QVariantList p{conta, credito ? QStringLiteral("C") : QStringLiteral("D")};
    if (m_contasPorFilial) {
        sql += QStringLiteral(" and CODEMPRESA = :P3");
        p << m_codEmpresa;
    }
    return FExisteLinha(m_conexao, sql, p);
}

bool TConsultasCdAdmCC::ClienteExiste(const QString& codCliente) const
{
    return Entidades::Cliente::Existe(m_conexao, codCliente);
}

QString TConsultasCdAdmCC::NomeCliente(const QString& codCliente) const
{
    return Entidades::Cliente::Nome(m_conexao, codCliente);
}

bool TConsultasCdAdmCC::ContasContabeis(const QString& codigo, QVariant& credito, QVariant& debito) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CONTAREDUCRE, CONTAREDUDEB from COMPCARTCON where CODEMPRESA = :PEmpresa "
                                   "and CODCARTCON = :PCodigo"));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(m_codEmpresa);
    q.ParamByName(QStringLiteral("PCodigo")).SetAsString(codigo);
    q.Open();
    if (q.IsEmpty())
        return false;
    const TField& cre = q.FieldByName(QStringLiteral("CONTAREDUCRE"));
    const TField& deb = q.FieldByName(QStringLiteral("CONTAREDUDEB"));
    // A null column leaves the out value as an invalid QVariant, so the caller can tell "no
    // account" from a code.
    credito = cre.IsNull() ? QVariant() : QVariant(cre.AsString());
    debito = deb.IsNull() ? QVariant() : QVariant(deb.AsString());
    return true;
}

void TConsultasCdAdmCC::GravaContasContabeis(const QString& codigo, const QString& credito,
                                             const QString& debito) const
{
    // Any existing row is removed first; with both texts empty the administrator is left with no
    // row at all.
    ApagaContasContabeis(codigo);
    if (credito.isEmpty() && debito.isEmpty())
        return;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("insert into COMPCARTCON (CODEMPRESA, CODCARTCON, CONTAREDUCRE, CONTAREDUDEB) "
                                   "values (:PEmpresa, :PCodigo, :PCre, :PDeb)"));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(m_codEmpresa);
    q.ParamByName(QStringLiteral("PCodigo")).SetAsString(codigo);
    // An empty text is written as null; otherwise it is converted with toInt. Example: credito ""
    // and debito "123" store a null credit and 123 for debit.
    q.ParamByName(QStringLiteral("PCre")).SetValue(credito.isEmpty() ? QVariant() : QVariant(credito.toInt()));
    q.ParamByName(QStringLiteral("PDeb")).SetValue(debito.isEmpty() ? QVariant() : QVariant(debito.toInt()));
    q.ExecSQL();
}

void TConsultasCdAdmCC::ApagaContasContabeis(const QString& codigo) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("delete from COMPCARTCON where CODEMPRESA = :PEmpresa and CODCARTCON = :PCodigo"));
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(m_codEmpresa);
    q.ParamByName(QStringLiteral("PCodigo")).SetAsString(codigo);
    q.ExecSQL();
}

void TConsultasCdAdmCC::EscreveListagem(TDataSet& t, const TColunaListagem& coluna) const
{
    auto texto = [&](const char* c) { return t.FieldByName(QString::fromLatin1(c)).AsString(); };
    // Each administrator gives three printed lines: the register fields, then the customer code
    // and name with the observation, then a blank line.
    for (t.First(); !t.Eof(); t.Next()) {
        coluna(texto("CODIGO"), 0, false);
        coluna(texto("TIPO"), 9, false);
        coluna(texto("NOME"), 14, false);
        coluna(texto("PERCDESC"), 65, false);
        coluna(texto("TELEFONE"), 77, false);
        coluna(texto("CONTATO"), 94, true);
        coluna(texto("CODCLIENTE"), 3, false);
        coluna(NomeCliente(texto("CODCLIENTE")), 16, false);
        coluna(texto("OBSERVACAO"), 78, true);
        coluna(QString(), 0, true);
    }
}
