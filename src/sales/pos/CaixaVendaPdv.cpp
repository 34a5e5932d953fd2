/*
 * Builds the cash entry of a point-of-sale sale or of its change, and writes the integration rows
 * of the receivables a sale produced. FPreparaCaixaPdv decides whether the entry is made and with
 * which account, history and loose-entry mark. It may ask the user, and it throws when the entry
 * cannot be made, using FDataPeriodoCaixaPdv and FMsgForaPeriodoCaixaPdv.
 * PGravaIntegracaoReceberPdv walks DOCUREC and MOVIREC and hands each row to PIntegraLinhaPdv,
 * which reads it again and passes it to GravaMvInteg.
 */
#include "sales/pos/CaixaVendaPdv.h"

#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "sales/pos/ParametrosPdv.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/Integracao.h"
#include "core/entidades/TipoOperacao.h"

QString FMsgForaPeriodoCaixaPdv()
{
    // The \r characters are the message's line breaks.
    return QStringLiteral("Esta operação gera caixa, mas a data do pedido está \rfora do período de lançamentos "
                          "definido no sistema de caixa!\rCaso necessário mude a data em Caixa -> movimento -> "
                          "período de lançamentos.");
}

bool FDataPeriodoCaixaPdv(TConexao* con, const QString& intCxa, const QString& empresa, const QDate& data)
{
    // Only cash settings starting with 2 or 3 are checked; any other setting lets every date pass.
    if (!intCxa.startsWith(QLatin1Char('2')) && !intCxa.startsWith(QLatin1Char('3')))
        return true;
    TQueryBdeDbExpress q(con);
    q.SQL().SetText(QStringLiteral("select DATAINI, DATAFIM from PERICXA where CODEMPRESA = :E"));
    q.Params().Items(0).SetValue(empresa);
    q.Open();
    // A branch without a PERICXA row refuses every date.
    if (q.IsEmpty())
        return false;
    const QDate ini = q.FieldByName(QStringLiteral("DATAINI")).AsDate();
    const QDate fim = q.FieldByName(QStringLiteral("DATAFIM")).AsDate();
    // Both ends are inclusive and must be set: with a period from the 1st to the 31st, a date on
    // the 31st passes and one on the next day does not; a blank end refuses all dates.
    return ini.isValid() && fim.isValid() && ini <= data && data <= fim;
}

// The outputs are written as the steps run, so conta, historico and avulso can already hold values
// when false is returned later; only a true return means they are complete.
bool FPreparaCaixaPdv(TConexao* con, const TParametrosPdv& par, const TCaixaPdv& c, QString& conta, QString& historico,
                      QString& avulso)
{
    if (par.Pdv(QStringLiteral("FINANCEIROSEMCAIXACHECKOUT")) == QLatin1String("S"))
        return false;
    if (!Entidades::TipoOperacao::Existe(con, c.CodOper)) {
        MsgAviso(QStringLiteral("Tipo de operação não cadastrado."));
        return false;
    }
    // Only type "C" counts as the sale's own cash; any other type takes the change account and the
    // change prefix.
    const bool venda = c.Tipo == QLatin1String("C");
    conta = par.Fat(venda ? QStringLiteral("CTACXAVDVISTA") : QStringLiteral("CONTACXTROCO")).trimmed();
    const QString nome =
        Entidades::Cliente::Nome(con, c.CodCliente.trimmed());
    // The cut to 50 characters comes after the customer's name is appended, so a long name is what
    // gets truncated.
    historico = ((venda ? QStringLiteral("Ref.PDV: ") : QStringLiteral("Ref. Troco PDV: ")) + c.Numero + QStringLiteral(" de ") +
                 c.DataPedido.toString(QStringLiteral("dd/MM/yy")) + QLatin1Char(' ') + nome.trimmed())
                    .left(50)
                    .trimmed();
    avulso = QStringLiteral("N");
    // A sale whose document left no DOCUREC row is marked loose ("S"); change entries always keep
    // "N".
    if (venda && !FExisteLinha(con, QStringLiteral("select first 1 1 from DOCUREC where CODEMPRESA = :P1 and NUMDOCORIG = :P2"),
                               {c.Empresa, c.Documento}))
        avulso = QStringLiteral("S");
    // Setting 2 always goes ahead; 3 asks the user for a sale and never goes ahead for change; any
    // other setting makes no entry. The question comes before the account and period checks, so a
    // yes can still end in one of those exceptions.
    bool segue = c.IntCxa == QLatin1String("2");
    if (venda && c.IntCxa == QLatin1String("3"))
        segue = MsgPergunta(QStringLiteral("Deseja gerar caixa para o valor pago em dinheiro?"));
    if (!segue)
        return false;
    if (conta.isEmpty())
        throw Exception(QStringLiteral("Você optou por gerar caixa e nenhuma conta caixa foi informada nos parâmetros."));
    if (!FDataPeriodoCaixaPdv(con, c.IntCxa, c.Empresa, c.DataMov))
        throw Exception(FMsgForaPeriodoCaixaPdv());
    return true;
}

// One MVINTEG row (action "I") of the first row the query reads.
void PIntegraLinhaPdv(TConexao* con, const QString& tabela, const QString& chave, const QString& sql,
                    const QVariantList& p)
{
    TQuery origem;
    origem.SetConnection(con);
    origem.setObjectName(tabela);
    origem.SQL().SetText(sql);
    // Parameters are bound by position, so p must follow the order of the placeholders in sql.
    for (int i = 0; i < p.size(); ++i)
        origem.Params().Items(i).SetValue(p[i]);
    origem.Open();
    TQueryBdeDbExpress insercao(con);
    insercao.SQL().SetText(Entidades::Integracao::SqlInsereMvInteg());
    GravaMvInteg(tabela, chave, QStringLiteral("I"), origem, insercao);
}


void PGravaIntegracaoReceberPdv(TConexao* con, const QString& empresa, const QString& documento)
{
    TQueryBdeDbExpress docs(con);
    docs.SQL().SetText(QStringLiteral("select CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO from DOCUREC where CODEMPRESA = :E "
                                      "and NUMDOCORIG = :D"));
    docs.Params().Items(0).SetValue(empresa);
    docs.Params().Items(1).SetValue(documento);
    docs.Open();
    // Each document born of this sale has its MOVIREC entries written before its own DOCUREC row.
    for (docs.First(); !docs.Eof(); docs.Next()) {
        const QString cli = docs.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
        const QString tipo = docs.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed();
        const QString doc = docs.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed();
        TQueryBdeDbExpress movs(con);
        movs.SQL().SetText(QStringLiteral("select TIPOMOV, NUMORD from MOVIREC where CODEMPRESA = :E and CODCLIENTE = :C and "
                                          "TIPODOCTO = :T and CODDOCTO = :D"));
        const QVariantList p = {empresa, cli, tipo, doc};
        for (int i = 0; i < p.size(); ++i)
            movs.Params().Items(i).SetValue(p[i]);
        movs.Open();
        for (movs.First(); !movs.Eof(); movs.Next()) {
            const QString tipoMov = movs.FieldByName(QStringLiteral("TIPOMOV")).AsString().trimmed();
            const QString numOrd = movs.FieldByName(QStringLiteral("NUMORD")).AsString().trimmed();
            // The key order (branch, type, document, customer, movement type, order) differs from
            // the select's, for example "01;DP;555;00000012;1;2;". The values are trimmed, so
            // padding never reaches the key.
            PIntegraLinhaPdv(con, QStringLiteral("MOVIREC"),
                           QStringList{empresa, tipo, doc, cli, tipoMov, numOrd}.join(QLatin1Char(';')) + QLatin1Char(';'),
                           QStringLiteral("select * from MOVIREC where CODEMPRESA = :E and CODCLIENTE = :C and "
                                          "TIPODOCTO = :T and CODDOCTO = :D and TIPOMOV = :M and NUMORD = :N"),
                           {empresa, cli, tipo, doc, tipoMov, numOrd});
        }
        // p was built in the order E, C, T, D, which also fits this select. This key puts the
        // customer second.
        PIntegraLinhaPdv(con, QStringLiteral("DOCUREC"),
                       QStringList{empresa, cli, tipo, doc}.join(QLatin1Char(';')) + QLatin1Char(';'),
                       QStringLiteral("select * from DOCUREC where CODEMPRESA = :E and CODCLIENTE = :C and TIPODOCTO = :T "
                                      "and CODDOCTO = :D"),
                       p);
    }
}
