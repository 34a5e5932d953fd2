#pragma once

// Immediate invoicing of a sale saved with F11: the settlement record, the
// receivables through the payment-condition service, the cash entry of a
// cash sale and the invoiced mark, all inside the save's transaction.

#include <QDate>
#include <QString>

class TConexao;
class TParametrosPdv;
class TCondicaoPagamento;
struct TVendaPdvGravacao;

// The minimum-instalment refusal, already worded for the user: the save
// shows it without its own prefix.
class TErroFormatadoPdv : public std::exception
{
public:
    explicit TErroFormatadoPdv(const QString& m) : m_msg(m), m_utf8(m.toUtf8()) {}
    const QString& Message() const noexcept { return m_msg; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_msg;
    QByteArray m_utf8;
};

struct TDadosFaturamentoPdv {
    QString CodEmpresa, CodPedido; // order code, 8 digits
    QString CodCliente, CodVendedor, CodPrazo, CodOper;
    QString Usuario;
    double TotalGeral = 0, TotalItens = 0, DescontoTroca = 0;
    QDate DataPedido, DataMovimento;
    bool VendaAoVendedor = false; // the salesman buys for himself: no receivables
    // The user's answers, asked before the save's transaction starts
    // (PDecidePerguntas): receivables for the generic customer, and the cash
    // entry of an operation that asks about it (CDOPERC.INTCXA "3").
    bool ConfirmaClienteGenerico = false;
    bool GeraCaixaDinheiro = false;
    // Totals check of the save (PARACAD.ChecaTotaisFinalPDV "S"): the freight
    // surcharge of the payment term (percent).
    double TaxaAumentoPreco = 0;
};

class TFaturamentoAutomaticoPdv
{
public:
    TFaturamentoAutomaticoPdv(TConexao* conexao, const TParametrosPdv& par, const TDadosFaturamentoPdv& dados);

    // Runs inside the caller's transaction. Raises TErroFormatadoPdv with the
    // minimum-instalment message, otherwise Exception with
    // "Erro ao tentar realizar o faturamento automático:\r" + the reason.
    void PFaturamentoAutomatico();

    // Asks, before the save's transaction, the questions the invoicing would
    // need answered, and keeps the answers in the data (Dados()).
    void PDecidePerguntas();
    const TDadosFaturamentoPdv& Dados() const { return d; }

    // The saved totals against what the closing row says was paid, inside
    // the save's transaction (PARACAD.ChecaTotaisFinalPDV "S"); raises when
    // they differ by more than 0,10.
    void FChecaTotaisGravacao();

    // The minimum instalment (PARAMPDV.ValorMinimoParcela): empty when every
    // instalment reaches it, else the refusal.
    QString FValidaParcelaMinima();
    // True when the operation does not post to cash or the date lies in the
    // branch's cash period.
    bool FDataPeriodoCaixa(const QDate& data);
    void PGeraCxa(const QString& tipo, double valor);

private:
    void Executa(const QString& sql, const QVariantList& p);
    void PGravaEncerra();
    void PGeraReceberPDV();
    void PPreencheCondicaoPagamento(TCondicaoPagamento& c);
    QString Documento() const { return QStringLiteral("55") + d.CodPedido; }
    // The order number as the screen shows it (10 digits).
    QString NumeroTela() const { return d.CodPedido.rightJustified(10, QLatin1Char('0')); }
    bool PrazoAVistaLiquidado() const;
    // The receivables are generated (term, operation and salesman allow it).
    bool GeraReceber() const;
    // Integration rows of the receivables written for the document.
    void PIntegraReceber(const QString& empresa, const QString& documento);
    // One MVINTEG row for the row the statement reads (bound values).
    void Integra(const QString& tabela, const QString& chave, const QString& sql, const QVariantList& p);

    TConexao* m_con;
    const TParametrosPdv& m_par;
    TDadosFaturamentoPdv d;
    QString m_geraRec, m_intCxa, m_liquidar;
};

// The immediate invoicing of a save that invoices at once: the data the
// screen gives (totals, exchange, surcharge, a salesman buying for himself)
// completed from what the save writes (the generic customer when none), the
// questions asked now, and the invoicing (with PARACAD.ChecaTotaisFinalPDV
// "S" also the totals check) run inside the save's transaction.
void PPreparaFaturamentoGravacao(TConexao* conexao, const TParametrosPdv& par, TVendaPdvGravacao& g,
                                 TDadosFaturamentoPdv f);
