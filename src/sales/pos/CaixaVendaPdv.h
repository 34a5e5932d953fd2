#pragma once

// The sale's cash entries and the integration rows of its receivables, as
// the sales screen writes them: shared by the closing and the F11 fast
// invoicing.

#include <QDate>
#include <QString>
#include <QVariant>

class TConexao;
class TParametrosPdv;

// The integration rows (MVINTEG, action "I") of the receivables written for
// a document of the branch: one per MOVIREC entry and one per DOCUREC
// document whose NUMDOCORIG is the document, keys ending with ";". Shared by
// the closing and the F11 fast invoicing; the callers check the integration
// switches (integration on, PARAINT.IMPRECEBER "S").
void PGravaIntegracaoReceberPdv(TConexao* conexao, const QString& empresa, const QString& documento);
// One MVINTEG row (action "I") of the first row the query reads, under the
// table name and key given.
void PIntegraLinhaPdv(TConexao* con, const QString& tabela, const QString& chave, const QString& sql,
                      const QVariantList& p);

// A cash entry of a point-of-sale sale ("C" the sale's cash, "D" the change),
// as both the closing writer and the fast invoicing make it.
struct TCaixaPdv {
    QString Tipo, Empresa, CodOper, CodCliente, Numero, Documento, IntCxa;
    QDate DataPedido, DataMov;
};
// Whether the operation's cash setting allows a movement on that date.
bool FDataPeriodoCaixaPdv(TConexao* con, const QString& intCxa, const QString& empresa, const QDate& data);
// Decides whether the entry is made (false: not) and with which account,
// history and loose-entry mark; raises the refusals.
bool FPreparaCaixaPdv(TConexao* con, const TParametrosPdv& par, const TCaixaPdv& c, QString& conta, QString& historico,
                      QString& avulso);

// "Esta operação gera caixa, mas a data do pedido está fora do período ...".
QString FMsgForaPeriodoCaixaPdv();
