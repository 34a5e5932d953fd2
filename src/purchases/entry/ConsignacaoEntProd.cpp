/*
 * Records consignment stock for the purchase entry: an entry on consignment creates a CONSIGNACAO
 * row with its lots and an opening movement, while a return or a billing of consigned goods draws
 * movements from the agent's existing consignments, and PEstornaItem undoes either. FTipoOperacao
 * picks the kind from the operation's flags, and each write also moves a COMPPROD consigned-stock
 * column by the same quantity. A consignment's balance is the sum of its movements, and its
 * SITUACAO is recomputed from that balance after each draw or removal.
 */
#include "purchases/entry/ConsignacaoEntProd.h"

#include "core/consultas/ConsultasEstoque.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Consignacao.h"
#include "core/entidades/CustoFilial.h"
#include "core/entidades/TipoOperacao.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QVariant>

namespace {

// Binds p by position, so the list must follow the order in which the placeholders appear in sql,
// whatever their names.
void ExecutaSql(TConexao* c, const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
}

// The movement type a return ("02") or a billing ("08") writes, and the one PEstornaItem looks for
// to undo it.
QString TipoMov(TConsignacaoEntProd::TTipo tipo)
{
    return tipo == TConsignacaoEntProd::TTipo::Devolucao ? QStringLiteral("02") : QStringLiteral("08");
}

} // namespace

TConsignacaoEntProd::TConsignacaoEntProd(TConexao* conexao) : m_conexao(conexao) {}

// The code is zero-padded to 3 ("5" becomes "005"). The flags are tested in order, so an operation
// marked both ENTCONSIG and DEVCONSIG counts as an entry; no row or no flag answers Nenhum.
TConsignacaoEntProd::TTipo TConsignacaoEntProd::FTipoOperacao(const QString& codOper) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select ENTCONSIG, DEVCONSIG, FATMERCCONSIG from CDOPERC where CODOPER = :P1"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(codOper.trimmed().rightJustified(3, QLatin1Char('0')));
    q.Open();
    if (q.IsEmpty())
        return TTipo::Nenhum;
    auto s = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed() == QLatin1String("S"); };
    if (s("ENTCONSIG"))
        return TTipo::Entrada;
    if (s("DEVCONSIG"))
        return TTipo::Devolucao;
    if (s("FATMERCCONSIG"))
        return TTipo::Faturamento;
    return TTipo::Nenhum;
}

// Answers whether the operation's AtualEst flag is "S", with the same 3-digit padding.
bool TConsignacaoEntProd::FAtualizaEstoque(const QString& codOper) const
{
    return Entidades::TipoOperacao::AtualEst(m_conexao, codOper.trimmed().rightJustified(3, QLatin1Char('0')))
               .trimmed() == QLatin1String("S");
}

double TConsignacaoEntProd::FSaldoConsignacao(int idConsignacao) const
{
    return ::FSaldoConsignacao(m_conexao, idConsignacao);
}

// Answers false, with saldo 0, for entries and operations without consignment. Otherwise saldo is
// what the agent still holds: per consignment, movements of type 01 or 05 add and all others
// subtract, e.g. one with 10 in and 3 returned plus another with 5 in gives 12; no consignment
// gives 0. A return looks at the client (agent C), a billing at the supplier (agent F); the
// company filter is added only when given, and the origin document only for returns that name one.
bool TConsignacaoEntProd::FVerificaConsignacao(TTipo tipo, const TDocumento& doc, const QString& codEmpresa,
                                               const QString& codProd, const QString& codGrade, double& saldo) const
{
    saldo = 0;
    if (tipo != TTipo::Devolucao && tipo != TTipo::Faturamento)
        return false;
    const bool devolucao = tipo == TTipo::Devolucao;
    // The agent's consignments first (by their index), then the movements of each.
    QString sql = QStringLiteral("select coalesce(sum((select sum(case when m.TIPOMOV in ('01', '05') then m.QUANTIDADE "
                                 "else -m.QUANTIDADE end) from MVCONSIGNACAO m where m.IDCONSIGNACAO = c.IDCONSIGNACAO)), "
                                 "0) from CONSIGNACAO c where c.TIPOAGENTE = :P1 and c.CODIGOAGENTE = :P2 and c.CODPROD = "
                                 ":P3 and c.CODGRADE = :P4");
    QVariantList p{devolucao ? QStringLiteral("C") : QStringLiteral("F"), devolucao ? doc.CodCliente : doc.CodFornec,
                   codProd, codGrade};
    if (!codEmpresa.isEmpty()) {
        sql += QStringLiteral(" and c.CODEMPRESA = :P5");
        p << codEmpresa;
    }
    if (devolucao && !doc.DocumentoOrigem.isEmpty()) {
        sql += QStringLiteral(" and c.DOCUMENTO = :P6");
        p << doc.DocumentoOrigem;
    }
    saldo = FPrimeiroValor(m_conexao, sql, p).toDouble();
    return true;
}

QString TConsignacaoEntProd::FMensagemSaldo(TTipo tipo, double saldo)
{
    // The balance in Brazilian format with 2 decimals, e.g. 1234.5 shows as 1.234,50.
    const QString m = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(saldo, 'f', 2);
    if (tipo == TTipo::Devolucao)
        return QStringLiteral("A quantidade máxima deste produto que pode ser devolvida por este cliente é de ") + m +
               QStringLiteral(" (na unidade de saída padrão).");
    return QStringLiteral("A quantidade máxima deste produto que pode ser faturada para este fornecedor é de ") + m +
           QStringLiteral(" (na unidade de saída padrão).");
}

QString TConsignacaoEntProd::MensagemEntradaComBaixas()
{
    return QStringLiteral("Impossível excluír esta entrada de Consignação pois existem Devoluções ou Faturamentos para a "
                          "mesma.");
}

// Draws the next value from the named generator, one per call, so each inserted row gets its own
// id.
int TConsignacaoEntProd::FProximoId(const char* gerador) const
{
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(QString::fromLatin1(gerador)))
        .toInt();
}

// Adds variacao (negative to subtract) to the given COMPPROD column of the company's product and
// grade. The column's name is pasted into the SQL text, so callers pass only ESTOQUECONSIG or
// ESTOQUEEMCONSIG. A missing row is inserted with variacao in ESTOQUECONSIG when that was the
// column, else in ESTOQUEEMCONSIG, and the other columns at 0.
void TConsignacaoEntProd::PAjustaCompProd(const TDocumento& doc, const QString& codProd, const QString& codGrade,
                                          const char* coluna, double variacao)
{
    const QString c = QString::fromLatin1(coluna);
    const QVariantList chave{doc.CodEmpresa, codProd, codGrade};
    if (FExisteLinha(m_conexao,
                     Entidades::CustoFilial::SqlExistePorCodEmpresaCodProdCodGrade(),
                     chave)) {
        ExecutaSql(m_conexao,
                   QStringLiteral("update COMPPROD set %1 = coalesce(%1, 0) + :P1 where CODEMPRESA = :P2 and CODPROD = "
                                  ":P3 and CODGRADE = :P4")
                       .arg(c),
                   {variacao, doc.CodEmpresa, codProd, codGrade});
        return;
    }
    const bool consig = c == QLatin1String("ESTOQUECONSIG");
    ExecutaSql(m_conexao,
               QStringLiteral("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUECONSIG, ESTOQUEEMCONSIG, "
                              "QUANTBLOQUEADA, PRECOMEDIO) values (:P1, :P2, :P3, :P4, :P5, 0, 0)"),
               {doc.CodEmpresa, codProd, codGrade, consig ? variacao : 0.0, consig ? 0.0 : variacao});
}

// Movements are written with agent type F and the supplier's code, dated at midnight of the
// document's date; the new id is returned so lot movements can point to it.
int TConsignacaoEntProd::FGravaMvConsignacao(int idConsignacao, const char* tipoMov, const TDocumento& doc,
                                             double quantidade)
{
    const int id = FProximoId("GEN_IDMVCONSIGNACAO");
    ExecutaSql(m_conexao,
               QStringLiteral("insert into MVCONSIGNACAO (IDMVCONSIGNACAO, IDCONSIGNACAO, TIPOMOV, DATAMOVIMENTO, "
                              "DOCUMENTO, TIPOAGENTE, CODIGOAGENTE, QUANTIDADE) values (:P1, :P2, :P3, :P4, :P5, 'F', "
                              ":P6, :P7)"),
               {id, idConsignacao, QString::fromLatin1(tipoMov), QDateTime(doc.Data, QTime(0, 0)), doc.NumeroNf,
                doc.CodFornec, quantidade});
    return id;
}

// Both values are rounded to 3 decimals before comparing: with quantity 10, a balance of 10 gives
// "0", 4 gives "1", and 0 or below gives "2".
void TConsignacaoEntProd::PAtualizaSituacao(int idConsignacao)
{
    // Open while it holds its whole quantity, settled when nothing is left.
    const double saldo = ArredondaCasas(3, FSaldoConsignacao(idConsignacao));
    const double quantidade = ArredondaCasas(
        3, FPrimeiroValor(m_conexao, QStringLiteral("select QUANTIDADE from CONSIGNACAO where IDCONSIGNACAO = :P1"),
                          {idConsignacao})
               .toDouble());
    const QString situacao = saldo <= 0                ? QStringLiteral("2")
                             : saldo == quantidade     ? QStringLiteral("0")
                                                       : QStringLiteral("1");
    ExecutaSql(m_conexao, QStringLiteral("update CONSIGNACAO set SITUACAO = :P1 where IDCONSIGNACAO = :P2"),
               {situacao, idConsignacao});
}

// Nenhum writes nothing. An entry raises ESTOQUECONSIG and creates the consignment open ('0') with
// a type 05 movement of the whole quantity, then, for each lot, a CONSIGNACAOLOTE row and a lot
// movement tied to that movement.
void TConsignacaoEntProd::PGravaItem(TTipo tipo, const TDocumento& doc, const QString& codProd,
                                     const QString& codGrade, double quantidade,
                                     const QList<QPair<QString, double>>& lotes)
{
    if (tipo == TTipo::Nenhum)
        return;
    if (tipo == TTipo::Entrada) {
        PAjustaCompProd(doc, codProd, codGrade, "ESTOQUECONSIG", quantidade);
        const int id = FProximoId("GEN_IDCONSIGNACAO");
        ExecutaSql(m_conexao,
                   QStringLiteral("insert into CONSIGNACAO (IDCONSIGNACAO, CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, "
                                  "DOCUMENTO, CODPROD, CODGRADE, QUANTIDADE, SITUACAO) values (:P1, :P2, 'F', :P3, :P4, "
                                  ":P5, :P6, :P7, '0')"),
                   {id, doc.CodEmpresa, doc.CodFornec, doc.NumeroNf, codProd, codGrade, quantidade});
        const int idMv = FGravaMvConsignacao(id, "05", doc, quantidade);
        for (const auto& lote : lotes) {
            ExecutaSql(m_conexao,
                       QStringLiteral("insert into CONSIGNACAOLOTE (IDCONSIGNACAOLOTE, IDCONSIGNACAO, CODLOTE, QUANTIDADE) "
                                      "values (:P1, :P2, :P3, :P4)"),
                       {FProximoId("GEN_IDCONSIGNACAOLOTE"), id, lote.first, lote.second});
            ExecutaSql(m_conexao,
                       Entidades::Consignacao::SqlInsereMvConsignacaoLote(),
                       {FProximoId("GEN_IDMVCONSIGNACAOLOTE"), idMv, lote.first, lote.second});
        }
        return;
    }
    const bool devolucao = tipo == TTipo::Devolucao;
    // A return without a client linked to the supplier is refused before anything is written.
    if (devolucao && doc.CodCliente.isEmpty())
        throw Exception(QStringLiteral("Nenhum Cliente foi associado ao Fornecedor \"") + doc.CodFornec +
                        QStringLiteral("\". Por isso, não será possível fazer \"Devolução de Consignação\" para o "
                                       "Produto \"") +
                        codProd + QStringLiteral("\"."));
    // A return lowers ESTOQUEEMCONSIG, a billing ESTOQUECONSIG, by the quantity.
    PAjustaCompProd(doc, codProd, codGrade, devolucao ? "ESTOQUEEMCONSIG" : "ESTOQUECONSIG", -quantidade);
    // Documents by lots hand the draw to PGravaItemPorLotes after the stock change.
    if (doc.PorLotes) {
        PGravaItemPorLotes(tipo, doc, codProd, codGrade);
        return;
    }
    // The quantity is taken from the agent's consignments, oldest first,
    // never more than a consignment still holds.
    QList<int> ids;
    for (const auto& c : FConsignacoesDoAgente(tipo, doc, codProd, codGrade))
        ids << c.first;
    double resto = quantidade;
    const QByteArray tipoMov = TipoMov(tipo).toLatin1();
    // Example: quantity 8 against balances 5, 0 and 6 writes 5 on the first, skips the second and
    // writes 3 on the third, each followed by its situation. The remainder is rounded to 6
    // decimals so a floating residue writes no movement.
    for (int id : ids) {
        if (ArredondaCasas(6, resto) <= 0)
            break;
        const double saldo = FSaldoConsignacao(id);
        if (saldo <= 0)
            continue;
        const double toma = saldo <= resto ? saldo : resto;
        FGravaMvConsignacao(id, tipoMov.constData(), doc, toma);
        PAtualizaSituacao(id);
        resto -= toma;
    }
}

// The first consignment this entry created for the product and grade, or 0 when none exists.
int TConsignacaoEntProd::FConsignacaoDaEntrada(const TDocumento& doc, const QString& codProd,
                                               const QString& codGrade) const
{
    const QVariant id = FPrimeiroValor(m_conexao,
                                       QStringLiteral("select first 1 IDCONSIGNACAO from CONSIGNACAO where CODEMPRESA = :P1 "
                                                      "and TIPOAGENTE = 'F' and CODIGOAGENTE = :P2 and DOCUMENTO = :P3 and "
                                                      "CODPROD = :P4 and CODGRADE = :P5"),
                                       {doc.CodEmpresa, doc.CodFornec, doc.NumeroNf, codProd, codGrade});
    return id.isValid() && !id.isNull() ? id.toInt() : 0;
}

// An entry without a consignment row, or whose balance still equals its quantity at 6 decimals,
// has had nothing returned or billed from it; e.g. 10 entered and 2 returned leaves 8 and answers
// false.
bool TConsignacaoEntProd::FEntradaSemBaixas(const TDocumento& doc, const QString& codProd, const QString& codGrade,
                                            double quantidade) const
{
    const int id = FConsignacaoDaEntrada(doc, codProd, codGrade);
    return id == 0 || ArredondaCasas(6, FSaldoConsignacao(id)) == ArredondaCasas(6, quantidade);
}

// Reverses PGravaItem for the same type, document, product and grade; Nenhum does nothing.
void TConsignacaoEntProd::PEstornaItem(TTipo tipo, const TDocumento& doc, const QString& codProd,
                                       const QString& codGrade, double quantidade)
{
    if (tipo == TTipo::Nenhum)
        return;
    // An entry is undone only when nothing was drawn from it, checked before any write.
    // ESTOQUECONSIG is lowered even when no consignment row is found; otherwise lot movements,
    // movements, lots and the consignment are deleted, children before their parents.
    if (tipo == TTipo::Entrada) {
        if (!FEntradaSemBaixas(doc, codProd, codGrade, quantidade))
            throw Exception(MensagemEntradaComBaixas());
        const int id = FConsignacaoDaEntrada(doc, codProd, codGrade);
        ExecutaSql(m_conexao,
                   QStringLiteral("update COMPPROD set ESTOQUECONSIG = coalesce(ESTOQUECONSIG, 0) - :P1 where "
                                  "CODEMPRESA = :P2 and CODPROD = :P3 and CODGRADE = :P4"),
                   {quantidade, doc.CodEmpresa, codProd, codGrade});
        if (id == 0)
            return;
        ExecutaSql(m_conexao,
                   QStringLiteral("delete from MVCONSIGNACAOLOTE where IDMVCONSIGNACAO in (select IDMVCONSIGNACAO from "
                                  "MVCONSIGNACAO where IDCONSIGNACAO = :P1)"),
                   {id});
        ExecutaSql(m_conexao, QStringLiteral("delete from MVCONSIGNACAO where IDCONSIGNACAO = :P1"), {id});
        ExecutaSql(m_conexao, QStringLiteral("delete from CONSIGNACAOLOTE where IDCONSIGNACAO = :P1"), {id});
        ExecutaSql(m_conexao, QStringLiteral("delete from CONSIGNACAO where IDCONSIGNACAO = :P1"), {id});
        return;
    }
    const bool devolucao = tipo == TTipo::Devolucao;
    if (devolucao && doc.CodCliente.isEmpty())
        throw Exception(QStringLiteral("Nenhum Cliente foi associado ao fornecedor \"") + doc.CodFornec +
                        QStringLiteral("\". Por isso, não será possível cancelar a \"Devolução de Consignação\" do "
                                       "Produto \"") +
                        codProd + QStringLiteral("\" ."));
    // The quantity goes back to the column PGravaItem lowered.
    PAjustaCompProd(doc, codProd, codGrade, devolucao ? "ESTOQUEEMCONSIG" : "ESTOQUECONSIG", quantidade);
    PGravaMvLotes(doc, codProd, {});
    // Every movement this document made on the product's consignments goes.
    QList<QPair<int, int>> movimentos;
    {
        // Read in its own scope, so the query is closed before any delete runs; only this
        // document's movements of its type, supplier, company, product and grade are found.
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral(
            "select m.IDMVCONSIGNACAO, m.IDCONSIGNACAO from MVCONSIGNACAO m join CONSIGNACAO c on c.IDCONSIGNACAO = "
            "m.IDCONSIGNACAO where m.DOCUMENTO = :P1 and m.TIPOMOV = :P2 and m.TIPOAGENTE = 'F' and m.CODIGOAGENTE = :P3 "
            "and c.CODEMPRESA = :P4 and c.CODPROD = :P5 and c.CODGRADE = :P6"));
        const QVariantList p{doc.NumeroNf, TipoMov(tipo), doc.CodFornec, doc.CodEmpresa, codProd, codGrade};
        for (int i = 0; i < p.size(); ++i)
            q.Params().Items(i).SetValue(p[i]);
        q.Open();
        while (!q.Eof()) {
            movimentos.append({q.FieldByName(QStringLiteral("IDMVCONSIGNACAO")).AsInteger(),
                               q.FieldByName(QStringLiteral("IDCONSIGNACAO")).AsInteger()});
            q.Next();
        }
    }
    for (const auto& m : movimentos) {
        ExecutaSql(m_conexao, QStringLiteral("delete from MVCONSIGNACAOLOTE where IDMVCONSIGNACAO = :P1"), {m.first});
        ExecutaSql(m_conexao, QStringLiteral("delete from MVCONSIGNACAO where IDMVCONSIGNACAO = :P1"), {m.first});
        // Each consignment's situation is recomputed after its movement is deleted, so a settled
        // one can become partial or open again.
        PAtualizaSituacao(m.second);
    }
}

// Ordered by IDCONSIGNACAO, which FProximoId hands out in ascending order, so the draw in
// PGravaItem takes the earliest consignments first. The company filter is always applied here; a
// return uses the client as agent C and, when one is named, the origin document.
QList<QPair<int, QString>> TConsignacaoEntProd::FConsignacoesDoAgente(TTipo tipo, const TDocumento& doc,
                                                                      const QString& codProd,
                                                                      const QString& codGrade) const
{
    const bool devolucao = tipo == TTipo::Devolucao;
    QString sql = QStringLiteral("select IDCONSIGNACAO, DOCUMENTO from CONSIGNACAO where CODEMPRESA = :P1 and TIPOAGENTE "
                                 "= :P2 and CODIGOAGENTE = :P3 and CODPROD = :P4 and CODGRADE = :P5");
    QVariantList p{doc.CodEmpresa, devolucao ? QStringLiteral("C") : QStringLiteral("F"),
                   devolucao ? doc.CodCliente : doc.CodFornec, codProd, codGrade};
    if (devolucao && !doc.DocumentoOrigem.isEmpty()) {
        sql += QStringLiteral(" and DOCUMENTO = :P6");
        p << doc.DocumentoOrigem;
    }
    sql += QStringLiteral(" order by IDCONSIGNACAO");
    QList<QPair<int, QString>> consignacoes;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    for (; !q.Eof(); q.Next())
        consignacoes.append({q.FieldByName(QStringLiteral("IDCONSIGNACAO")).AsInteger(),
                             q.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed()});
    return consignacoes;
}
