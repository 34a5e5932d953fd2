// The purchase-invoice writer: payables, the cash movement and the FOB
// freight payables of an entry.
#include "purchases/entry/GravaEntProd.h"
#include "purchases/entry/GravaEntProdComum.h"
#include "purchases/entry/OrdemCompraEntProd.h"
#include "purchases/entry/CfopEntProd.h"
#include "purchases/entry/ContabilEntProd.h"
#include "purchases/dialogs/RateioCentroCusto.h"

#include "finance/CondicaoPagamento.h"
#include "finance/CondicaoPagamentoDAO.h"
#include "einvoice/import/DmImpNfe.h"

#include "core/EstoqueMvGeral.h"
#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/Formula.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Procedimentos.h"
#include "core/consultas/ConsultasEstoque.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Parametros.h"
#include "core/db/Query.h"
#include "core/db/Comando.h"
#include "core/entidades/Fornecedor.h"
#include "core/entidades/PeriodoCaixa.h"
#include "core/entidades/Transportadora.h"

#include <QSqlQuery>

#include <cmath>
#include <optional>

// ---------------------------------------------------------------- payables

QString TGravaEntProd::MensagemPagarLiquidado()
{
    // The two literals join into one message: the first part refuses the change, the second tells
    // the user to reverse the settlements of the invoice's document first.
    return QStringLiteral("NF não pode ser alterada/excluída, pois seu documento foi total ou parcialmente liquidado."
                          "Estorne as liquidações referentes ao documento desta NF e tente novamente.");
}

// True when any DOCUPAG row of this order number in the branch counts as settled, either by
// SITUACAO '2' or by any amount paid above zero; one such row is enough.
bool TGravaEntProd::FPagarLiquidado(const QString& codEmpresa, const QString& numOrd) const
{
    // A blank order number has no payables to look up, so the answer is false and no query is run.
    if (numOrd.trimmed().isEmpty())
        return false;
    return FExisteLinha(m_conexao,
                        QStringLiteral("select first 1 1 from DOCUPAG where NUMORD = :P1 and CODEMPRESA = :P2 and "
                                       "(SITUACAO = '2' or coalesce(VALORPAGO, 0) > 0)"),
                        {numOrd, ZerosGravaEntProd(codEmpresa, 2)});
}

// Removes every payable of an order number with its MOVIPAG movements; it refuses when any
// document is settled or belongs to a concluded project, and it writes the audit rows before
// anything is deleted.
void TGravaEntProd::PExcluiContasPagar(const QString& codEmpresa, const QString& numOrd)
{
    if (numOrd.trimmed().isEmpty())
        return;
    // Checked before any delete, so a refused call leaves all the rows in place.
    if (FPagarLiquidado(codEmpresa, numOrd))
        throw Exception(QStringLiteral("Já existem Documentos Liquidados!\rEstorne os documentos antes de executar esta "
                                       "opção."));
    // Payables of a concluded project stay as they are.
    {
        // The optional keeps the query alive while the returned reference is in use.
        std::optional<QSqlQuery> qp;
        QSqlQuery& r = FExecutaNaConexao(m_conexao,
                                         QStringLiteral("select first 1 CODEMPRESA, CODPROJ from DOCUPAG where NUMORD = "
                                                        ":P1 and CODEMPRESA = :P2"),
                                         {numOrd, ZerosGravaEntProd(codEmpresa, 2)}, qp);
        // Only the first document found is checked, so its project stands for the whole order.
        if (r.next()) {
            const QString empresa = r.value(0).toString().trimmed();
            const int projeto = r.value(1).toInt();
            // The result is closed before the next query runs on the same connection.
            r.finish();
            // Project 0 means the payable has no project, so the concluded-project check is
            // skipped.
            if (projeto != 0 &&
                FExisteLinha(m_conexao,
                             QStringLiteral("select first 1 1 from PROJETOC where CODEMPRESA = :P1 and CODPROJ = :P2 and "
                                            "DATACONCLUSAO is not null"),
                             {empresa, projeto}))
                throw Exception(QStringLiteral("Esta nota pertence ao projeto de número ") + QString::number(projeto) +
                                QStringLiteral(", e o mesmo se encontra concluído.\rNão será possível a exclusão desta "
                                               "nota fiscal."));
        }
    }
    // The same parameters serve the audit select and both deletes, so all three see the same rows.
    const QVariantList p{numOrd, ZerosGravaEntProd(codEmpresa, 2)};
    // The audit keeps one deletion row per document, keyed like its inclusion.
    if (LoginContext().UsarLog) {
        // Keys are gathered first and logged only after the select is finished; each is company,
        // type, document code and supplier joined, e.g. "01"+"NF"+"123-A"+"000045" gives
        // "01NF123-A000045".
        QStringList chaves;
        std::optional<QSqlQuery> ql;
        QSqlQuery& l = FExecutaNaConexao(m_conexao,
                                         QStringLiteral("select CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC from DOCUPAG "
                                                        "where NUMORD = :P1 and CODEMPRESA = :P2"),
                                         p, ql);
        while (l.next())
            chaves << l.value(0).toString().trimmed() + l.value(1).toString().trimmed() +
                          l.value(2).toString().trimmed() + l.value(3).toString().trimmed();
        l.finish();
        for (const QString& chave : chaves)
            GravaMovLog(m_conexao, QStringLiteral("DOCUPAG"), chave, QStringLiteral("E"));
    }
    std::optional<QSqlQuery> q1, q2;
    // The movements go first, then the documents they belong to.
    FExecutaNaConexao(m_conexao, QStringLiteral("delete from MOVIPAG where NUMORD = :P1 and CODEMPRESA = :P2"), p, q1);
    FExecutaNaConexao(m_conexao, QStringLiteral("delete from DOCUPAG where NUMORD = :P1 and CODEMPRESA = :P2"), p, q2);
}

// Writes the invoice's own payables, then the second set for the order's remaining value when the
// stock is paid by the purchase order.
void TGravaEntProd::PDadosPagar(const TCabecalhoEntProd& cab)
{
    // Payables made at the finalisation may leave out the items whose CFOP
    // generates no receivable.
    const double total = FPagarNaFinalizacao() && FParametroParaNF(QStringLiteral("GERARECEBERBASECFOP")) ==
                                                      QLatin1String("S")
                             ? FTotalPagarBaseCfop(cab, cab.TotalNf)
                             : cab.TotalNf;
    // A blank document type becomes "NF"; the boleto discount is taken off the total, and scale 1
    // keeps the typed instalments at their own values.
    PMontaParcelasPagar(cab, cab.TipoDocto.trimmed().isEmpty() ? QStringLiteral("NF") : cab.TipoDocto.trimmed(),
                        total - cab.DescBoleta, 1);
    // Returns at once unless the stock is paid by the order, so most invoices get only the set
    // above.
    PGeraPagarRestanteOC(cab);
}

void TGravaEntProd::PDatasPagar(const TCabecalhoEntProd& cab, TCondicaoPagamento& c) const
{
    // The term counts from the entry date when the station asks so; the
    // entry date goes on the payables only when asked too.
    c.DataEmissao = FParametroParaNF(QStringLiteral("GERARPAGARDTENTRADA")) == QLatin1String("S") ? cab.DtEntrada
                                                                                                   : cab.DtEmissao;
    // PEDDTENTRADA is read through ParametroLido under the key PARAPAG.PEDDTENTRADA.
    const QString comEntrada =
        ParametroLido(QStringLiteral("PARAPAG.PEDDTENTRADA"), QStringLiteral("select first 1 PEDDTENTRADA from PARAPAG"))
            .toString()
            .trimmed();
    // Any value other than "S" leaves the entry date as an invalid QDate.
    c.DataEntrada = comEntrada == QLatin1String("S") ? cab.DtEntrada : QDate();
}

// Fills one payment condition from the header and hands it to the DAO. With a term code the DAO
// builds the instalments; without one the typed instalments are used, multiplied by escala. For
// example, a remainder of 300 on a 1000 invoice gives escala 0.3, so a typed 500 becomes 150.
void TGravaEntProd::PMontaParcelasPagar(const TCabecalhoEntProd& cab, const QString& tipoDocto, double total,
                                        double escala)
{
    TCondicaoPagamento c;
    c.CodEmpresa = ZerosGravaEntProd(cab.CodEmpresa, 2);
    c.NumOrd = cab.NumOrd;
    c.CodOper = cab.CodOper;
    // The supplier code goes through the same padding call with width 6 as in the other DOCUPAG
    // lookups.
    c.CodCliFor = ZerosGravaEntProd(cab.CodFornec, 6);
    c.CodPrazo = cab.CodPrazo.trimmed();
    c.TipoDocto = tipoDocto;
    c.ContaCxa = cab.ContaCxa;
    // The history is cut to 60 characters.
    c.Historico = cab.HistPagar.left(60);
    c.CentroCusto = cab.CentroCusto.trimmed();
    c.CodProj = cab.CodProj;
    c.Documento = cab.NumeroNf;
    PDatasPagar(cab, c);
    c.Usuario = LoginContext().Usuario;
    c.Sistema = LoginContext().Sistema;
    // The session date is a dd/MM/yyyy string; a string in any other shape gives an invalid date.
    c.DataMovimento = QDate::fromString(LoginContext().DataMovimento, QStringLiteral("dd/MM/yyyy"));
    // Rounds to cents: 123.456 becomes 12345.6, then 12346, then 123.46.
    c.ValorTotal = std::round(total * 100) / 100;
    // Without a term code only the instalments typed on the header are used.
    if (c.CodPrazo.isEmpty()) {
        for (const TCabecalhoEntProd::Parcela& p : cab.Parcelas) {
            // Instalments of zero or less, or without a valid due date, are skipped.
            if (p.Valor <= 0 || !p.Vencimento.isValid())
                continue;
            // Numbered by the invoice (<NF>-A, -B ...): the supplier's own
            // numbers repeat from one invoice to the next and stay in
            // NFENTRC.DOCTOFORNECxx.
            TParcelas* n = c.Parcelas.Nova();
            n->DtVencimento = p.Vencimento;
            // Scaled values are rounded to cents; at scale 1 the typed value goes through exactly.
            n->Valor = escala == 1 ? p.Valor : std::round(p.Valor * escala * 100) / 100;
        }
        // When no typed instalment is usable, nothing is generated and no error is raised.
        if (c.Parcelas.Count() == 0)
            return;
    }
    TCondicaoPagamentoDAO(m_conexao).PGeraContasPagar(c);
}

// True only when the invoice parameter GERACONTASPAGARFINAL is "S".
bool TGravaEntProd::FPagarNaFinalizacao() const
{
    return ParametroFat(QStringLiteral("GERACONTASPAGARFINAL")) == QLatin1String("S");
}

// Takes from the total the items whose CFOP does not have GERARECEBERCFOP 'S'. Items with no
// matching CFOP row drop out of the join and stay in. When no item qualifies, the null sum reads
// as 0 and the total is unchanged. For example, 1000 less one item of 2×(150−10)=280 gives 720.
double TGravaEntProd::FTotalPagarBaseCfop(const TCabecalhoEntProd& cab, double total) const
{
    const double fora =
        FPrimeiroValor(m_conexao,
                       QStringLiteral("select sum(I.QUANTIDADE * (I.PRECONF - coalesce(I.DESCVLR, 0))) from NFENTRI I "
                                      "join CFOP C on C.CFOP = I.CFOP where I.CODEMPRESA = :P1 and I.NUMERONF = :P2 and "
                                      "I.CODFORNEC = :P3 and C.GERARECEBERCFOP <> 'S'"),
                       {ZerosGravaEntProd(cab.CodEmpresa, 2), cab.NumeroNf, ZerosGravaEntProd(cab.CodFornec, 6)})
            .toDouble();
    return total - fora;
}

void TGravaEntProd::PGeraFinanceiro(const TCabecalhoEntProd& cab, bool caixa, bool naFinalizacao)
{
    // When payables are made at the finalisation, any earlier call does nothing, cash included.
    if (FPagarNaFinalizacao() && !naFinalizacao)
        return;
    // The payables the purchase order carried give way to the invoice's,
    // as the order import does when it writes them at once.
    if (naFinalizacao && !cab.NumeroOc.trimmed().isEmpty()) {
        // Only when the order's header is read and has a different order number are its own
        // payables deleted.
        TOrdemCompraEntProd::TCabecalho ordem;
        if (TOrdemCompraEntProd(m_conexao).FLeCabecalho(cab.NumeroOc, ordem) && !ordem.NumOrd.isEmpty() &&
            ordem.NumOrd != cab.NumOrd)
            PExcluiContasPagar(cab.CodEmpresa, ordem.NumOrd);
    }
    // The invoice's earlier payables are deleted before new ones are written, so a new generation
    // does not add them twice; settled ones stop the whole run here.
    PExcluiContasPagar(cab.CodEmpresa, cab.NumOrd);
    // The earlier cash movements always go first, whatever the option, so a
    // new generation never adds a second one.
    PEstornaCaixaEntrada(cab.CodEmpresa, cab.NumOrd);
    // Whether payables are made depends on the GERAPAGAR option of the invoice's operation.
    const bool pagar = ParametroOper(QStringLiteral("GERAPAGAR"), cab.CodOper) == QLatin1String("S");
    if (pagar)
        PDadosPagar(cab);
    // Cash comes after the payables because it adds up the DOCUPAG rows that PDadosPagar just
    // wrote.
    if (caixa)
        PGeraCaixaEntrada(cab);
    // FOB freight payables are made last and only when the operation makes payables.
    if (pagar)
        PGeraPagarFob(cab);
}

// Gives "2" or "3" from the operation's INTCXA only for a term that exists and has all seven PRAZO
// columns at zero or below. An unknown term, any positive PRAZO, or any other mode gives an empty
// string, which means no cash entry.
QString TGravaEntProd::FModoCaixaEntrada(const TCabecalhoEntProd& cab) const
{
    std::optional<QSqlQuery> q;
    QSqlQuery& r = FExecutaNaConexao(m_conexao,
                                     QStringLiteral("select PRAZO1, PRAZO2, PRAZO3, PRAZO4, PRAZO5, PRAZO6, PRAZO7 from "
                                                    "CONDPAG where CODPRAZO = :P1"),
                                     {cab.CodPrazo.trimmed()}, q);
    if (!r.next())
        return {};
    // Any positive term day makes the condition a credit term, so no cash entry is made.
    for (int i = 0; i < 7; ++i)
        if (r.value(i).toInt() > 0)
            return {};
    const QString modo = ParametroOper(QStringLiteral("INTCXA"), cab.CodOper).left(1);
    return modo == QLatin1String("2") || modo == QLatin1String("3") ? modo : QString();
}

// Before the debit movements of the order are deleted, each one's date is checked against the
// branch's open cash period, and one date outside it stops the reversal. With no period row both
// bounds stay invalid and no date is refused.
void TGravaEntProd::PEstornaCaixaEntrada(const QString& codEmpresa, const QString& numOrd)
{
    if (numOrd.trimmed().isEmpty())
        return;
    std::optional<QSqlQuery> qp;
    QSqlQuery& p = FExecutaNaConexao(m_conexao,
                                     Entidades::PeriodoCaixa::SqlDatainiDatafimPorCodEmpresa(),
                                     {ZerosGravaEntProd(codEmpresa, 2)}, qp);
    QDate ini, fim;
    if (p.next()) {
        ini = p.value(0).toDate();
        fim = p.value(1).toDate();
    }
    p.finish();
    std::optional<QSqlQuery> qm;
    QSqlQuery& m = FExecutaNaConexao(m_conexao,
                                     QStringLiteral("select DT_MOVIMENTO from MOVIMEN where CODEMPRESA = :P1 and NUMORD "
                                                    "= :P2 and DC = 'D'"),
                                     {ZerosGravaEntProd(codEmpresa, 2), numOrd}, qm);
    while (m.next()) {
        const QDate d = m.value(0).toDate();
        // Both bounds are inclusive: a movement dated on the first or last day of the period
        // passes.
        if ((fim.isValid() && d > fim) || (ini.isValid() && d < ini))
            throw Exception(QStringLiteral("Atenção: não será possível realizar o estorno!\rExistem lançamentos "
                                           "integrados deste documento no caixa, e o\rperíodo em que estes foram "
                                           "lançados já foi fechado."));
    }
    m.finish();
    // By the branch too, so the key's index finds the rows.
    ExecutaGravaEntProd(m_conexao, QStringLiteral("delete from MOVIMEN where CODEMPRESA = :P1 and NUMORD = :P2 and DC = 'D'"),
            {ZerosGravaEntProd(codEmpresa, 2), numOrd});
}

// The amount comes from the DOCUPAG rows whose emission equals their due date when the operation
// makes payables. Otherwise it is the order's total when the stock is paid by the order, and the
// invoice total when that gives 0. A zero result writes nothing.
void TGravaEntProd::PGeraCaixaEntrada(const TCabecalhoEntProd& cab)
{
    if (FModoCaixaEntrada(cab).isEmpty())
        return;
    try {
        double valor = 0;
        if (ParametroOper(QStringLiteral("GERAPAGAR"), cab.CodOper) == QLatin1String("S"))
            valor = FPrimeiroValor(m_conexao,
                                   QStringLiteral("select sum(VALORDOCTO) from DOCUPAG where NUMORD = :P1 and "
                                                  "DT_EMISSAO = DT_VENCIMENTO"),
                                   {cab.NumOrd})
                        .toDouble();
        else
            valor = FPagarEstoquePelaOC(cab)
                        ? TOrdemCompraEntProd(m_conexao).FValorTotalOC(cab.CodEmpresa, cab.NumeroOc, cab.DtEntrada)
                        : 0;
        // The fallback to the invoice total applies only without GERAPAGAR; with it, having no
        // instalment due on the day of issue means no cash.
        if (valor == 0 && ParametroOper(QStringLiteral("GERAPAGAR"), cab.CodOper) != QLatin1String("S"))
            valor = cab.TotalNf;
        if (valor == 0)
            return;
        // Dots are removed from the cash account before it is checked for blank.
        const QString conta = QString(cab.ContaCxa).remove(QLatin1Char('.')).trimmed();
        if (conta.isEmpty())
            throw Exception(QStringLiteral("Você optou por gerar caixa e nenhuma conta caixa foi informada. Favor "
                                           "informar."));
        // The cash balance of the branch must be set up before any movement is written.
        if (!FSaldoCaixaInicializado(m_conexao, ZerosGravaEntProd(cab.CodEmpresa, 2)))
            throw Exception(QStringLiteral("O movimento de caixa não foi realizado."));
        // This query selects the order's debit rows in MOVIMEN and is handed to PGravaMovCaixa
        // with the SALDOST table.
        TQuery movimen;
        movimen.SetConnection(m_conexao);
        movimen.TableName = QStringLiteral("MOVIMEN");
        movimen.SQL().SetText(
            QStringLiteral("select * from MOVIMEN where CODEMPRESA = :CODEMPRESA and NUMORD = :NUMORD and DC = 'D'"));
        movimen.ParamByName(QStringLiteral("CODEMPRESA")).SetAsString(ZerosGravaEntProd(cab.CodEmpresa, 2));
        movimen.ParamByName(QStringLiteral("NUMORD")).SetAsString(cab.NumOrd);
        TTable saldost;
        saldost.SetConnection(m_conexao);
        saldost.TableName = QStringLiteral("SALDOST");
        // The reference is "01", the padded supplier and the invoice number, cut to 12 characters;
        // with a six-character supplier code only four characters of the number remain, e.g.
        // "01000045" + "1234".
        const QString documento = (QStringLiteral("01") + ZerosGravaEntProd(cab.CodFornec, 6) + cab.NumeroNf).left(12);
        PGravaMovCaixa(ZerosGravaEntProd(cab.CodEmpresa, 2), cab.DtEntrada.toString(QStringLiteral("dd/MM/yyyy")), conta,
                       cab.HistPagar, cab.NumOrd, QStringLiteral("D"), documento, QStringLiteral("N"), valor, movimen,
                       saldost, LoginContext().CodEmpresa, QStringLiteral("N"), QString());
    } catch (const Exception& e) {
        // Only Exception is caught; its message gets the cash-error prefix and is thrown again.
        throw Exception(QStringLiteral("Ocorreu um erro durante a gravação do caixa:\r") + e.Message());
    }
}

// Returns the NUMORD of the payable already holding the bill's first instalment (number plus "-A")
// under the freight document type for the carrier's supplier. It is empty when the carrier has no
// supplier code or the bill has no number.
QString TGravaEntProd::FDonoPagarFrete(const QString& codEmpresa, const QString& codTranspt,
                                       const QString& numeroConhec) const
{
    const QString emFornece =
        Entidades::Transportadora::CodEmFornece(m_conexao, codTranspt)
            .trimmed();
    if (emFornece.isEmpty() || numeroConhec.trimmed().isEmpty())
        return {};
    const QString tipo = ParametroFat(QStringLiteral("TIPODOCPAGARFRETE")).left(2);
    return FPrimeiroTexto(m_conexao,
                          QStringLiteral("select first 1 NUMORD from DOCUPAG where CODEMPRESA = :P1 and TIPODOCTO = :P2 "
                                         "and CODFORNEC = :P3 and CODDOCTO = :P4"),
                          {ZerosGravaEntProd(codEmpresa, 2), tipo, emFornece, numeroConhec.trimmed() + QStringLiteral("-A")})
        .trimmed();
}

void TGravaEntProd::PGeraPagarFob(const TCabecalhoEntProd& cab)
{
    // One due date, or the instalments typed (F11) when there is none.
    QList<TCabecalhoEntProd::Parcela> parcelas;
    // A freight due date gives one instalment worth the whole freight; without one, the typed
    // freight instalments with a date and a positive value are used.
    if (cab.VencFrete.isValid())
        parcelas.append({cab.VencFrete, cab.FreteConhec, QString()});
    else
        for (const TCabecalhoEntProd::Parcela& p : cab.ParcelasFrete)
            if (p.Vencimento.isValid() && p.Valor > 0)
                parcelas.append(p);
    // Only FOB freight with a value and at least one instalment makes payables.
    if (cab.FreteConhec == 0 || cab.CifFob.trimmed() != QLatin1String("F") || parcelas.isEmpty())
        return;
    const QString emFornece =
        Entidades::Transportadora::CodEmFornece(m_conexao, cab.CodTranspt)
            .trimmed();
    // The carrier's supplier code must name an existing supplier, or nothing is generated.
    if (emFornece.isEmpty() ||
        !Entidades::Fornecedor::Existe(m_conexao, emFornece))
        return;
    // Another invoice of the bill holds the payable: it stays there.
    const QString dono = FDonoPagarFrete(cab.CodEmpresa, cab.CodTranspt, cab.NumeroConhec);
    // When the owner is this same invoice, the payable is generated again here.
    if (!dono.isEmpty() && dono != cab.NumOrd)
        return;
    // The bill's first document already held by the carrier's supplier,
    // whatever its type, refuses the whole generation.
    if (FExisteLinha(m_conexao,
                     QStringLiteral("select first 1 1 from DOCUPAG where CODEMPRESA = :P1 and CODFORNEC = :P2 and "
                                    "CODDOCTO = :P3"),
                     {ZerosGravaEntProd(cab.CodEmpresa, 2), emFornece, cab.NumeroConhec.trimmed() + QStringLiteral("-A")}))
        throw Exception(QStringLiteral("Já existe um contas a pagar com este número de documento \rpara o fornecedor "
                                       "relacionado a esta transportadora."));
    TCondicaoPagamento c;
    c.CodEmpresa = ZerosGravaEntProd(cab.CodEmpresa, 2);
    // The bill number, trimmed, is the document the DAO numbers the instalments from.
    c.Documento = cab.NumeroConhec.trimmed();
    c.TipoDocto = ParametroFat(QStringLiteral("TIPODOCPAGARFRETE")).left(2);
    c.ValorTotal = cab.FreteConhec;
    c.CodCliFor = emFornece;
    PDatasPagar(cab, c);
    c.CodOper = cab.CodOper;
    // The freight has a cash account of its own when the station names one.
    const QString contaFrete = QString(FParametroParaNF(QStringLiteral("CONTACXAFRETEENTRADA"))).remove(QLatin1Char('.'));
    // The freight cash account also has its dots removed; when it is blank the invoice's account
    // is used.
    c.ContaCxa = contaFrete.trimmed().isEmpty() ? cab.ContaCxa : contaFrete.trimmed();
    c.Historico = cab.HistPagar.left(60);
    c.NumOrd = cab.NumOrd;
    c.CodProj = cab.CodProj;
    c.Usuario = LoginContext().Usuario;
    c.Sistema = LoginContext().Sistema;
    c.DataMovimento = QDate::fromString(LoginContext().DataMovimento, QStringLiteral("dd/MM/yyyy"));
    // The instalments go through at their values, without rounding or scaling.
    for (const TCabecalhoEntProd::Parcela& parcela : parcelas) {
        TParcelas* p = c.Parcelas.Nova();
        p->DtVencimento = parcela.Vencimento;
        p->Valor = parcela.Valor;
    }
    try {
        TCondicaoPagamentoDAO(m_conexao).PGeraContasPagar(c);
    } catch (const Exception& e) {
        // The DAO's message is kept behind a prefix naming the freight payables step.
        throw Exception(QStringLiteral("Erro ao gerar as Contas a Pagar.\r") + e.Message());
    }
}
