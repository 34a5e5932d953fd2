#pragma once

// Customer and payment-term rules of the closing, read from the database:
// overdue debts, cash-only sale types and the terms a sale type allows.

#include <QDate>
#include <QString>
#include <QStringList>

class TConexao;
class TParametrosPdv;

// True when the customer has receivables overdue beyond the grace days
// (PARATLM.CarenciaDebitoPDV, or the customer's own when not 0), in the
// branch unless PARAPDV.VerificaAtrasoTodasFiliais is "S"; or, with
// PARAPDV.DiasSegurancaBloqCheque above 0, cheques of the customer in the
// branch returned or not lodged, entered more than those days ago.
bool FClienteEmDebitoPdv(TConexao* conexao, TParametrosPdv& par, const QString& empresa, const QString& cliente,
                         const QDate& dataMovimento);

// The sale type only allows cash sales (TipoVenda.VendaAVista = "S").
bool FVendaSoAVista(TConexao* conexao, const QString& codTVenda);
// The term has no days (Prazo1 + ... of CONDPAG is 0).
bool FPrazoSemDias(TConexao* conexao, const QString& codPrazo);
// The sale type has no term list, or the term is in it.
bool FPrazoPermitidoTipoVenda(TConexao* conexao, const QString& codTVenda, const QString& codPrazo);

// The customer has cheques returned or not lodged, entered before the
// movement date minus (PARAPDV.DiasSegurancaBloqCheque + 1); off at 0 days.
bool FTemChequeBloqueio(TConexao* conexao, TParametrosPdv& par, const QString& empresa, const QString& cliente,
                        const QDate& dataMovimento);
// The term raises prices (CONDPAG.AumentoPreco1 above 0); an empty code does not.
bool FPrazoComAumento(TConexao* conexao, const QString& codPrazo);

// The payment kinds a customer may use (CLIENTE.FormaPgtoLiberado through
// FORPGTO.TipoPagto); every kind when the customer has no list.
struct TFormasLiberadas {
    bool PgDinheiro = true, PgConvenio = true, PgFinanciamento = true, PgCheque = true, PgReceber = true, PgDeposito = true;
};
TFormasLiberadas PCarregaFormasLiberadas(TConexao* conexao, const QString& cliente);

// The amounts paid by each kind, for the check at confirmation.
struct TFormasUsadas {
    double Dinheiro = 0, Convenio = 0, Cheque = 0, ChequePre = 0, Receber = 0, Deposito = 0;
    bool Financiamento = false;
};
// The kinds used that the customer may not use, in the order of the check.
QStringList FFormasNaoLiberadas(const TFormasLiberadas& liberadas, const TFormasUsadas& usadas);
// "O cliente não tem autorização para pagar com A, B ou C."
QString FMsgFormasNaoLiberadas(const QStringList& formas);
