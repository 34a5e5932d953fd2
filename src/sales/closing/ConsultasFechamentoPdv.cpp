/*
 * Runs the closing window's reads on one connection, each method opening its own query and turning
 * what comes back into a plain value or a small struct whose Encontrado flag stays false when no
 * row is found. Two local helpers do the shared work: Abre binds parameters by position and opens
 * the query, and Texto reads a column trimmed. The customer checks pad the keyed code to eight
 * characters and build on FClienteCheque and FClienteReceber through LeCliente. The order lookups
 * pad the order number the same way, except FAvisosNotaFiscal, which also reads an INI file beside
 * the program.
 */
#include "sales/closing/ConsultasFechamentoPdv.h"

#include "core/GravadorRegistro.h"
#include "core/PastaPrograma.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/TipoDocumento.h"
#include "core/entidades/TipoOperacao.h"

#include <QDir>
#include <QSettings>

namespace {

// A query with its parameters bound in order, opened.
void Abre(TQueryBdeDbExpress& q, const QString& sql, const QVariantList& p)
{
    // Values go to parameters by index, so their order must match the placeholders' order in the
    // SQL whatever the placeholders are named; an empty list binds nothing.
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
}

QString Texto(TQueryBdeDbExpress& q, const char* campo)
{
    // Every text column read through this helper is trimmed.
    return q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed();
}

} // namespace

// ---- Set-up -----------------------------------------------------------------

QString TConsultasFechamentoPdv::FDescricaoTipoVenda(const QString& codTVenda) const
{
    return FPrimeiroTexto(m_con, QStringLiteral("select DESCRICAO from TIPOVENDA where CODTVENDA = :P1"), {codTVenda})
        .trimmed();
}

QStringList TConsultasFechamentoPdv::FContasDebito() const
{
    QStringList contas;
    TQueryBdeDbExpress q(m_con);
    // GROUP BY collapses repeated account and description pairs, and HAVING keeps only codes of
    // exactly 7 characters after trimming; an account stored with two descriptions still appears
    // twice in the list.
    Abre(q,
         QStringLiteral("SELECT CONTACX, DESCRICAO FROM Pcontas WHERE DC = 'D' GROUP BY CONTACX, DESCRICAO "
                        "HAVING char_length(trim(CONTACX)) = 7"),
         {});
    for (q.First(); !q.Eof(); q.Next())
        contas << Texto(q, "CONTACX");
    return contas;
}

QString TConsultasFechamentoPdv::FPrazoCliente(const QString& codCliente) const
{
    return FPrimeiroTexto(m_con, QStringLiteral("select CODPRAZO from CLIENTE where CODCLIENTE = :P1"), {codCliente})
        .trimmed();
}

double TConsultasFechamentoPdv::FCustoItens(const QString& empresa, const QVector<QPair<QString, double>>& itens) const
{
    double custo = 0;
    for (const auto& [produto, qtde] : itens)
        custo += FPrimeiroValor(m_con, QStringLiteral("select PRECOCUSTO from COMPPROD where CODEMPRESA = :P1 and CODPROD = :P2"),
                                {empresa, produto})
                     .toDouble() *
                 qtde;
    return custo;
}

bool TConsultasFechamentoPdv::FRentabilidadeAtiva() const
{
    return Entidades::ParaRentabilidade::AtivaRentabilidade(m_con).trimmed() ==
           QLatin1String("S");
}

TRentabilidadeFechamentoPdv TConsultasFechamentoPdv::FParametrosRentabilidade() const
{
    TRentabilidadeFechamentoPdv r;
    TQueryBdeDbExpress q(m_con);
    // "first 1" reads a single row; with no row Encontrado stays false and all four amounts stay
    // 0.
    Abre(q,
         QStringLiteral("select first 1 CUSTOOPERACIONAL, CUSTOSVENDA, CUSTOSFINANCEIROS, PERCRENTDESEJADO from "
                        "PARARENTABILIDADE"),
         {});
    if (q.IsEmpty())
        return r;
    r.Encontrado = true;
    r.CustoOperacional = q.FieldByName(QStringLiteral("CUSTOOPERACIONAL")).AsFloat();
    r.CustosVenda = q.FieldByName(QStringLiteral("CUSTOSVENDA")).AsFloat();
    r.CustosFinanceiros = q.FieldByName(QStringLiteral("CUSTOSFINANCEIROS")).AsFloat();
    r.PercRentDesejado = q.FieldByName(QStringLiteral("PERCRENTDESEJADO")).AsFloat();
    return r;
}

QString TConsultasFechamentoPdv::FOrcamentoDaVenda(const QString& empresa, const QString& pedido) const
{
    // The typed number is trimmed and padded to 8 digits ("123" becomes "00000123"); TIPOPEDIDO
    // '55' limits the lookup to that kind of order.
    return FPrimeiroTexto(m_con,
                          QStringLiteral("select CODORC from PEDIDOC where CODEMPRESA = :P1 and TIPOPEDIDO = '55' and "
                                         "CODPEDIDO = :P2"),
                          {empresa, pedido.trimmed().rightJustified(8, QLatin1Char('0'))})
        .trimmed();
}

double TConsultasFechamentoPdv::FAcrescimoPedido(const QString& empresa, const QString& pedido) const
{
    return FPrimeiroValor(m_con,
                          QStringLiteral("select VLRACRESCIMO from PEDIDOC where CODEMPRESA = :P1 and TIPOPEDIDO = '55' "
                                         "and CODPEDIDO = :P2"),
                          {empresa, pedido.trimmed().rightJustified(8, QLatin1Char('0'))})
        .toDouble();
}

// ---- Customers --------------------------------------------------------------

QString TConsultasFechamentoPdv::FNomeCliente(const QString& codCliente) const
{
    return Entidades::Cliente::Nome(m_con, codCliente).trimmed();
}

bool TConsultasFechamentoPdv::FClienteBloqueado(const QString& codCliente) const
{
    // Anything other than "S", including a customer that is not registered, reads as not blocked.
    return FPrimeiroTexto(m_con, QStringLiteral("select CLIBLOQUEADO from CLIENTE where CODCLIENTE = :P1"), {codCliente})
               .trimmed() == QLatin1String("S");
}

TDocumentoClienteFechamentoPdv TConsultasFechamentoPdv::FDocumentoCliente(const QString& codCliente) const
{
    TDocumentoClienteFechamentoPdv r;
    TQueryBdeDbExpress q(m_con);
    Abre(q, QStringLiteral("select NOME, CGCCPF, PESSOA_FJ from CLIENTE where CODCLIENTE = :P"), {codCliente});
    if (q.IsEmpty())
        return r;
    r.Encontrado = true;
    r.Nome = Texto(q, "NOME");
    r.CgcCpf = Texto(q, "CGCCPF");
    const QString pessoa = Texto(q, "PESSOA_FJ");
    // Example: PESSOA_FJ "F" gives 11, "J" gives 14, and blank or any other letter gives 0.
    r.DigitosDocumento = pessoa == QLatin1String("F") ? 11 : pessoa == QLatin1String("J") ? 14 : 0;
    return r;
}

namespace {

// Shared by both customer lookups; CodPrazo is read only when asked for, because FClienteCheque's
// statement has no CODPRAZO column.
TClienteFechamentoPdv LeCliente(TQueryBdeDbExpress& q, bool comPrazo)
{
    TClienteFechamentoPdv r;
    if (q.IsEmpty())
        return r;
    r.Encontrado = true;
    r.Nome = Texto(q, "NOME");
    r.Bloqueado = Texto(q, "CLIBLOQUEADO") == QLatin1String("S");
    // Only an explicit "N" marks a customer inactive; a blank ATIVO counts as active.
    r.Inativo = Texto(q, "ATIVO") == QLatin1String("N");
    if (comPrazo)
        r.CodPrazo = Texto(q, "CODPRAZO");
    return r;
}

} // namespace

TClienteFechamentoPdv TConsultasFechamentoPdv::FClienteCheque(const QString& codCliente) const
{
    TQueryBdeDbExpress q(m_con);
    Abre(q, QStringLiteral("select NOME, CLIBLOQUEADO, ATIVO from CLIENTE where CODCLIENTE = :P"), {codCliente});
    return LeCliente(q, false);
}

TClienteFechamentoPdv TConsultasFechamentoPdv::FClienteReceber(const QString& codCliente) const
{
    TQueryBdeDbExpress q(m_con);
    Abre(q, QStringLiteral("select NOME, CLIBLOQUEADO, ATIVO, CODPRAZO from CLIENTE where CODCLIENTE = :P"), {codCliente});
    return LeCliente(q, true);
}

TClienteChecadoFechamentoPdv TConsultasFechamentoPdv::FChecaClienteCheque(const QString& texto) const
{
    TClienteChecadoFechamentoPdv r;
    // The keyed code is padded to eight ("42" becomes "00000042"), and the padded form is both
    // looked up and returned.
    r.Codigo = texto.trimmed().rightJustified(8, QLatin1Char('0'));
    r.Cliente = FClienteCheque(r.Codigo);
    if (!r.Cliente.Encontrado) {
        // A missing customer is refused only when the code is not zero, so blank or all-zero input
        // passes without a register; toLongLong also gives 0 for text that is not a number, which
        // takes the same path.
        if (r.Codigo.toLongLong() != 0)
            r.Recusa = QStringLiteral("Cliente não cadastrado!");
    } else if (r.Cliente.Bloqueado) {
        r.Recusa = QStringLiteral("Cliente bloqueado!");
    } else if (r.Cliente.Inativo) {
        r.Recusa = QStringLiteral("Cliente inativo!");
    }
    return r;
}

TClienteChecadoFechamentoPdv TConsultasFechamentoPdv::FChecaClienteReceber(const QString& texto) const
{
    TClienteChecadoFechamentoPdv r;
    r.Codigo = texto.trimmed().rightJustified(8, QLatin1Char('0'));
    r.Cliente = FClienteReceber(r.Codigo);
    if (!r.Cliente.Encontrado) {
        // Unlike the cheque check, a customer that is not found leaves the field's text in place;
        // the messages also differ in case and in their final punctuation.
        r.LimpaCampo = false;
        if (r.Codigo.toLongLong() != 0)
            r.Recusa = QStringLiteral("Cliente não cadastrado.");
    } else if (r.Cliente.Bloqueado) {
        r.Recusa = QStringLiteral("Cliente Bloqueado.");
    } else if (r.Cliente.Inativo) {
        r.Recusa = QStringLiteral("Cliente Inativo.");
    }
    return r;
}

QString TConsultasFechamentoPdv::FPrazosLiberadosCliente(const QString& codCliente) const
{
    return Entidades::Cliente::PrazoPgtoLiberado(m_con, codCliente)
        .trimmed();
}

TCreditoDisponivelFechamentoPdv TConsultasFechamentoPdv::FCreditoDisponivel(const QString& empresa,
                                                                             const QString& codCliente) const
{
    // The procedure runs in a statement of its own; nothing else is committed.
    TCreditoDisponivelFechamentoPdv r;
    TQueryBdeDbExpress q(m_con);
    // The procedure's parameters are the branch, then the customer.
    Abre(q, Entidades::Cliente::SqlCreditoDisponivel(), {empresa, codCliente});
    if (q.IsEmpty())
        return r;
    r.Limite = q.FieldByName(QStringLiteral("PLIMITE")).AsFloat();
    r.Disponivel = q.FieldByName(QStringLiteral("PCREDITO")).AsFloat();
    return r;
}

// ---- Payment pages ----------------------------------------------------------

TChequeCadastradoFechamentoPdv TConsultasFechamentoPdv::FChequeCadastrado(const QString& empresa, const QString& banco,
                                                                           const QString& agencia, const QString& conta,
                                                                           const QString& numero) const
{
    TChequeCadastradoFechamentoPdv r;
    TQueryBdeDbExpress q(m_con);
    Abre(q,
         QStringLiteral("select LANCADO, VLRCHEQUE from PRETERC where CODEMPRESA = :E and CODBANCO = :B and "
                        "CODAGEN = :A and CONTA = :C and NUMCHEQUE = :N"),
         {empresa, banco, agencia, conta, numero});
    if (q.IsEmpty())
        return r;
    r.Encontrado = true;
    r.Baixado = Texto(q, "LANCADO") == QLatin1String("S");
    r.Valor = q.FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat();
    return r;
}

TConvenioFechamentoPdv TConsultasFechamentoPdv::FConvenio(const QString& codigo) const
{
    TConvenioFechamentoPdv r;
    TQueryBdeDbExpress q(m_con);
    // Cards marked 'S' are excluded, and a null DESATIVADO counts as enabled.
    Abre(q,
         QStringLiteral("SELECT CODIGO, NOME, PERCDESC, CODCLIENTE, CODPRAZO, DIAVENCIMENTO, CONTACXA, "
                        "DIASCOMPENSACAO FROM CARTCON WHERE ((DESATIVADO <> 'S') OR (DESATIVADO IS NULL)) AND "
                        "CODIGO = :C"),
         {codigo});
    if (q.IsEmpty())
        return r;
    r.Encontrado = true;
    r.Nome = Texto(q, "NOME");
    r.ContaCxa = Texto(q, "CONTACXA");
    // Example: DIAVENCIMENTO 0, a blank CODPRAZO and DIASCOMPENSACAO 0 set SemVencimento; any one
    // of the three being set clears it.
    r.SemVencimento = q.FieldByName(QStringLiteral("DIAVENCIMENTO")).AsInteger() <= 0 && Texto(q, "CODPRAZO").isEmpty() &&
                      q.FieldByName(QStringLiteral("DIASCOMPENSACAO")).AsInteger() == 0;
    return r;
}

bool TConsultasFechamentoPdv::FOperacaoGeraReceber(const QString& codOper) const
{
    return Entidades::TipoOperacao::GeraRec(m_con, codOper).trimmed() ==
           QLatin1String("S");
}

QVariant TConsultasFechamentoPdv::FAumentoPrazo(const QString& codPrazo) const
{
    return Entidades::CondicaoPagamento::AumentoPreco1(m_con, codPrazo);
}

QVariant TConsultasFechamentoPdv::FDescricaoPrazo(const QString& codPrazo) const
{
    return Entidades::CondicaoPagamento::DescricaoValor(m_con, codPrazo);
}

int TConsultasFechamentoPdv::FDiasPrazo(const QString& codPrazo) const
{
    TQueryBdeDbExpress q(m_con);
    Abre(q, Entidades::CondicaoPagamento::SqlLinhaPorCodPrazoCurto(), {codPrazo});
    if (q.IsEmpty())
        return 0;
    // Example: 3 instalments give 90 days. With NUMPARCELAS 0, PRAZO1 of 30 and PRAZO2 of 60 (the
    // rest 0) also give 90. Day columns missing from the statement are skipped through FindField.
    int dias = 30 * q.FieldByName(QStringLiteral("NUMPARCELAS")).AsInteger();
    if (dias == 0)
        for (int i = 1; i <= 7; ++i)
            if (TField* f = q.DataSet()->FindField(QStringLiteral("PRAZO%1").arg(i)))
                dias += f->AsInteger();
    return dias;
}

bool TConsultasFechamentoPdv::FTipoDocumentoCadastrado(const QString& tipo) const
{
    return Entidades::TipoDocumento::Existe(m_con, tipo);
}

QList<QPair<QString, QString>> TConsultasFechamentoPdv::FTiposDocumento() const
{
    QList<QPair<QString, QString>> tipos;
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(Entidades::TipoDocumento::SqlTipoDoctoDescTipoOrdemTipoDocto());
    q.Open();
    // The rows come back in the order of the entity's statement; each pair is code, then
    // description, both trimmed.
    for (; !q.Eof(); q.Next())
        tipos.append({q.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("DESCTIPO")).AsString().trimmed()});
    return tipos;
}

bool TConsultasFechamentoPdv::FContaCaixaCadastrada(const QString& conta) const
{
    return FExisteLinha(m_con, QStringLiteral("select first 1 1 from PCONTAS where CONTACX = :P1"), {conta});
}

// ---- After the write --------------------------------------------------------

int TConsultasFechamentoPdv::FAvisosNotaFiscal(const QString& nomeEmpresa, const QString& empresa,
                                               const QString& pedido) const
{
    // The INI file in the program's folder is read on every call. A missing key gives a single
    // empty entry, which matches no name.
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    const QStringList nomes = ini.value(QStringLiteral("Pdv/EmpresasAvisoNotaFiscal")).toString().split(QLatin1Char(';'));
    const QString nome = nomeEmpresa.trimmed();
    bool configurada = false;
    // Names are compared trimmed and case-insensitively; an empty company name never matches.
    for (const QString& n : nomes)
        if (!nome.isEmpty() && n.trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            configurada = true;
    if (!configurada)
        return 0;
    // %1 takes a list of supplier kind codes; the count covers the order's items whose product's
    // main supplier has one of those kinds. The order number is bound as passed, without padding.
    const QString sql = QStringLiteral(
        "select count(*) from PEDIDOI pi join PRODUTO p on p.CODPROD = pi.CODPROD join FORNECE f on f.CODFORNEC = "
        "p.PRINCIPALFORNEC where pi.CODEMPRESA = :P1 and pi.TIPOPEDIDO = '55' and pi.CODPEDIDO = :P2 and f.CODTIPO in (%1)");
    int avisos = 0;
    // Two counts are made: kinds 001 or 002, then kind 002 alone. An order with kind-002 goods
    // scores 2, one with only kind-001 goods scores 1, and one with neither scores 0.
    for (const QString& tipos : {QStringLiteral("'001', '002'"), QStringLiteral("'002'")})
        if (FPrimeiroValor(m_con, sql.arg(tipos), {empresa, pedido}).toInt() > 0)
            ++avisos;
    return avisos;
}
