/*
 * Writes credit rows to CREDITOS through TGravadorRegistro under a seven-column key, each
 * operation in one transaction that also recomputes the credit's used value. Inclui inserts a row;
 * for TIPOREGISTRO 'M' with a cash account it first takes the next cash order number, stores it on
 * the row and posts a debit to the cash book under the BAIXACREDITO reference. Altera changes the
 * date and value. Exclui removes the row and, when estorno is set, posts a matching credit to
 * cash; FEstornaCaixa tells whether the deleted row's cash entry is there to be reversed.
 */
#include "finance/GravaIncCr.h"

#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Procedimentos.h"
#include "core/db/Transacao.h"
#include "finance/ConsultasIncCr.h"

#include <QDateTime>

const QStringList& TGravaIncCr::Chave()
{
    // Built once as a function-local static; ChaveDaLinha and every TGravadorRegistro here use
    // this same column list and order.
    static const QStringList chave{QStringLiteral("CODEMPRESA"),         QStringLiteral("TIPODOCUMENTO"),
                                   QStringLiteral("DOCUMENTO"),          QStringLiteral("CODCLIENTE"),
                                   QStringLiteral("TIPOREGISTRO"),       QStringLiteral("TIPODOCUMENTOBAIXA"),
                                   QStringLiteral("DOCUMENTOBAIXA")};
    return chave;
}

// Inclui posts its cash entries under this reference and FEstornaCaixa looks them up by it; the
// reversal in Exclui passes an empty reference instead.
QString TGravaIncCr::ReferenciaCaixa() { return QStringLiteral("BAIXACREDITO"); }

void TGravaIncCr::Inclui(const TCreditoIncCr& c, const QString& contaCaixa) const
{
    // Cash is touched only for TIPOREGISTRO 'M' with a cash account; any other row is just
    // inserted.
    const bool caixa = c.Registro == QLatin1String("M") && !contaCaixa.isEmpty();
    TConsultasIncCr consultas(m_conexao);
    TTransacao transacao(m_conexao);
    QString numOrd;
    // Taken inside the transaction so that the row's NUMORDCAIXA and the cash entry carry the same
    // number.
    if (caixa)
        numOrd = FProximoNumOrdTexto(m_conexao);
    TGravadorRegistro gravador(m_conexao, QStringLiteral("CREDITOS"), Chave());
    gravador.NomeIntegracao = QStringLiteral("Creditos");
    // DATAMOVIMENTO keeps only the date, at midnight; VALORAPROVEITADO starts at zero, and
    // USUARIOINC is cut to 10 characters while USUALTERACAO keeps the full name.
    QVariantMap linha{{QStringLiteral("CODEMPRESA"), c.Empresa},
                      {QStringLiteral("TIPODOCUMENTO"), c.Tipo},
                      {QStringLiteral("DOCUMENTO"), c.Documento},
                      {QStringLiteral("CODCLIENTE"), c.Cliente},
                      {QStringLiteral("TIPOREGISTRO"), c.Registro},
                      {QStringLiteral("TIPODOCUMENTOBAIXA"), c.TipoBaixa},
                      {QStringLiteral("DOCUMENTOBAIXA"), c.DocumentoBaixa},
                      {QStringLiteral("DATAMOVIMENTO"), QDateTime(c.Data, QTime(0, 0))},
                      {QStringLiteral("VALORMOVIMENTO"), c.Valor},
                      {QStringLiteral("VALORAPROVEITADO"), 0.0},
                      {QStringLiteral("USUALTERACAO"), LoginContext().Usuario},
                      {QStringLiteral("USUARIOINC"), LoginContext().Usuario.left(10)},
                      {QStringLiteral("DATAHORAINC"), QDateTime::currentDateTime()}};
    if (caixa)
        linha.insert(QStringLiteral("NUMORDCAIXA"), numOrd);
    gravador.Inclui(linha);
    // Runs after the insert so the recomputed used value counts the new row.
    consultas.AtualizaAproveitado(c.Empresa, c.Tipo, c.Cliente, c.Documento);
    if (caixa)
        consultas.GravaMovimentoCaixa(c.Empresa, c.Data, contaCaixa, QStringLiteral("Baixa de Crédito"), numOrd,
                                      QStringLiteral("D"), ReferenciaCaixa(), c.Valor);
    transacao.Confirma();
}

void TGravaIncCr::AtualizaAproveitado(const QVariantMap& linha) const
{
    // The used value of the row's own branch's credit.
    TConsultasIncCr(m_conexao).AtualizaAproveitado(linha.value(QStringLiteral("CODEMPRESA")).toString().trimmed(),
                                                   linha.value(QStringLiteral("TIPODOCUMENTO")).toString().trimmed(),
                                                   linha.value(QStringLiteral("CODCLIENTE")).toString().trimmed(),
                                                   linha.value(QStringLiteral("DOCUMENTO")).toString().trimmed());
}

QVariantMap TGravaIncCr::ChaveDaLinha(const QVariantMap& linha)
{
    QVariantMap chave;
    for (const QString& c : Chave())
        chave.insert(c, linha.value(c));
    return chave;
}

void TGravaIncCr::Altera(const QVariantMap& linha, const QDate& data, double valor) const
{
    // Only the key columns select the row to change; the rest of linha is used only by
    // AtualizaAproveitado.
    const QVariantMap chave = ChaveDaLinha(linha);
    TTransacao transacao(m_conexao);
    TGravadorRegistro gravador(m_conexao, QStringLiteral("CREDITOS"), Chave());
    gravador.NomeIntegracao = QStringLiteral("Creditos");
    gravador.Altera(chave, {{QStringLiteral("DATAMOVIMENTO"), QDateTime(data, QTime(0, 0))},
                            {QStringLiteral("VALORMOVIMENTO"), valor},
                            {QStringLiteral("USUALTERACAO"), LoginContext().Usuario}});
    // Runs after the change so the new value is counted.
    AtualizaAproveitado(linha);
    transacao.Confirma();
}

bool TGravaIncCr::FEstornaCaixa(const QVariantMap& linha, const QString& contaCaixa) const
{
    // The reversal goes only against a cash entry the write-off really made.
    const bool baixa = linha.value(QStringLiteral("TIPOREGISTRO")).toString().trimmed() == QLatin1String("M");
    const QString numOrdOrigem = linha.value(QStringLiteral("NUMORDCAIXA")).toString().trimmed();
    // The database is queried only when the row is type 'M', a cash account is given and the row
    // carries a cash order number.
    return baixa && !contaCaixa.isEmpty() && !numOrdOrigem.isEmpty()
           && TConsultasIncCr(m_conexao).MovimentoCaixaExiste(
               linha.value(QStringLiteral("CODEMPRESA")).toString().trimmed(), numOrdOrigem, ReferenciaCaixa());
}

void TGravaIncCr::Exclui(const QVariantMap& linha, const QString& contaCaixa, bool estorno) const
{
    const QVariantMap chave = ChaveDaLinha(linha);
    TTransacao transacao(m_conexao);
    TGravadorRegistro gravador(m_conexao, QStringLiteral("CREDITOS"), Chave());
    gravador.NomeIntegracao = QStringLiteral("Creditos");
    // The key is taken from linha before the row goes; AtualizaAproveitado then recomputes without
    // it.
    gravador.Exclui(chave);
    AtualizaAproveitado(linha);
    // The reversal is a credit ('C') on the row's own movement date and value, with a new order
    // number and an empty reference.
    if (estorno)
        TConsultasIncCr(m_conexao).GravaMovimentoCaixa(
            linha.value(QStringLiteral("CODEMPRESA")).toString().trimmed(),
            linha.value(QStringLiteral("DATAMOVIMENTO")).toDate(), contaCaixa,
            QStringLiteral("Exclusão de Baixa de Crédito"), FProximoNumOrdTexto(m_conexao), QStringLiteral("C"),
            QString(), linha.value(QStringLiteral("VALORMOVIMENTO")).toDouble());
    transacao.Confirma();
}
