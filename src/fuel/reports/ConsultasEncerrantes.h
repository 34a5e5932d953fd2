#pragma once

// The reads of the cash closing report by shift ("Fechamento de Caixa"):
// the shifts, the closings of a shift in a period (nozzles, sales, payment
// totals, attendants, groups, sales on credit, additions) and, by the
// shift's control numbers, the payments received (cheques, cards, freight
// letters, CTF, tickets, change cheques). Everything on ZeZidivud.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

// One shift of one branch in a period.
struct TTurnoEncerrantes {
    QString Empresa, Turno;
    QDate Ini, Fim;
};

// A receivable as the payment details show it.
struct TDocumentoEncerrantes {
    QString coddocto, cliente, nome;
    double valor = 0;
};

// A received cheque.
struct TChequeEncerrantes {
    QString numero, banco, sacado;
    double valor = 0;
};

// The rows of the shift's coupons or cash records read by control number.
enum class TMovimentoControles {
    ChequesCupons,   // PDV, CUPOM, PLACA of coupons paid with (post-dated) cheques
    ChequesTrocas,   // NUMDOCORIG of payment exchanges with (post-dated) cheques
    ChequesTitulos,  // NUMDOCORIG of titles paid with (post-dated) cheques
    CartoesCupons,   // PDV, CUPOM, VLRCARTAO
    CartoesTrocas,   // NUMORD, VLRCARTAO
    CartoesTitulos,  // TIPODOCTO, CODDOCTO, VLRCARTAO
    FretesCupons,    // PDV, CUPOM, PLACA, VLRCARTAFRETE
    FretesTrocas,    // NUMORD, VLRCARTAFRETE
    FretesTitulos,   // NUMDOCORIG
    CtfCupons,       // PDV, CUPOM, PLACA
    ChequesTroco,    // CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, VENCIMENTO, VLRCHEQUE
    Tickets,         // CUPOM, VLRTICKET, NOME
};

class TConsultasEncerrantes
{
public:
    explicit TConsultasEncerrantes(TConexao* conexao) : m_con(conexao) {}
    ~TConsultasEncerrantes();

    QString FPrimeiraFilial() const;
    // The shifts (code, description), all of them or the one typed.
    QList<QPair<QString, QString>> FTurnos(const QString& codTurno) const;

    // ---- The closings of a shift
    std::unique_ptr<TQueryBdeDbExpress> FAbreBicos(const TTurnoEncerrantes& t) const;
    std::unique_ptr<TQueryBdeDbExpress> FAbreCombustiveis(const TTurnoEncerrantes& t) const;
    // The other products (outside the fuel group).
    std::unique_ptr<TQueryBdeDbExpress> FAbreOutrosProdutos(const TTurnoEncerrantes& t, const QString& grupoCombustivel) const;
    // The sums of the payment columns of FECHAMC (each named as itself).
    std::unique_ptr<TQueryBdeDbExpress> FAbreTotaisPagamento(const TTurnoEncerrantes& t, const QStringList& colunas) const;
    std::unique_ptr<TQueryBdeDbExpress> FAbreFrentistas(const TTurnoEncerrantes& t) const;
    // The shift's control numbers, trimmed.
    QStringList FControles(const TTurnoEncerrantes& t) const;
    std::unique_ptr<TQueryBdeDbExpress> FAbreGrupos() const;
    std::unique_ptr<TQueryBdeDbExpress> FAbreSubgrupos(const QString& grupo) const;
    // The products of a group and subgroup (nullptr: none) sold in the shift.
    std::unique_ptr<TQueryBdeDbExpress> FAbreVendasGrupo(const TTurnoEncerrantes& t, const QString& grupo,
                                                         const QString* subgrupo) const;
    // The items sold on credit: of the fuel group (combustivel) or the others.
    std::unique_ptr<TQueryBdeDbExpress> FAbreVendasPrazo(const TTurnoEncerrantes& t, bool combustivel,
                                                         const QString& grupoCombustivel) const;
    std::unique_ptr<TQueryBdeDbExpress> FAbreAcrescimos(const TTurnoEncerrantes& t, const QString& grupoCombustivel) const;

    // ---- By control number
    std::unique_ptr<TQueryBdeDbExpress> FAbreMovimento(TMovimentoControles qual, const QStringList& controles,
                                                       bool preDatados = false) const;
    // Receivables of a type whose origin document starts with the given
    // text (and of a code, when given), bound and by prefix so the index serves.
    QList<TDocumentoEncerrantes> FDocumentos(const QString& empresa, const QString& tipo, const QString& origem,
                                             const QString& codigo = QString()) const;
    // A PARAMECF document type column (fixed names only), trimmed.
    QString FTipoDocumento(const char* coluna) const;
    // The received cheques whose origin document starts with the document's
    // first 12 characters: the cash ones (entry date = issue date) or the
    // post-dated ones (dates differ).
    QList<TChequeEncerrantes> FCheques(const QString& empresa, const QString& documento, bool preDatados) const;
    // The freight letter of an origin document (empty when none).
    TDocumentoEncerrantes FCartaFrete(const QString& empresa, const QString& origem) const;

private:
    TQueryBdeDbExpress& Busca(std::unique_ptr<TQueryBdeDbExpress>& q, const QString& sql) const;
    TConexao* m_con;
    // The per-row look-ups, kept prepared over one section of the report.
    mutable std::unique_ptr<TQueryBdeDbExpress> m_documentos, m_cheques, m_cartas;
};
