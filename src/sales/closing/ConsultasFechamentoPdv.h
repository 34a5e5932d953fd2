#pragma once

// The reads the closing window ("Finalizar Venda") makes of the registers and
// of the sale being closed: every statement of the window's own pages is here,
// with the small rules that read what comes back. The window only shows the
// answers and asks the user. All reads run on the sales screen's connection.

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class TConexao;

// A customer as the cheque and receivables pages check it.
struct TClienteFechamentoPdv {
    bool Encontrado = false;
    QString Nome;
    bool Bloqueado = false; // CLIBLOQUEADO "S"
    bool Inativo = false;   // ATIVO "N"
    QString CodPrazo;       // read only by the receivables page's lookup
};

// A customer keyed on the cheque or the receivables page: the code kept
// (8 digits), the register read and the refusal (empty: accepted). The
// unidentified consumer (all zeros) needs no register. A refusal clears the
// field unless LimpaCampo is off.
struct TClienteChecadoFechamentoPdv {
    QString Codigo;
    TClienteFechamentoPdv Cliente;
    QString Recusa;
    bool LimpaCampo = true;
    explicit operator bool() const { return Recusa.isEmpty(); }
};

// The customer's document as the cheque page fills it in.
struct TDocumentoClienteFechamentoPdv {
    bool Encontrado = false;
    QString Nome, CgcCpf;
    // The digits of the document's mask: 11 (CPF) for a natural person, 14
    // (CNPJ) for a company, 0 (no mask) for anything else.
    int DigitosDocumento = 0;
};

// A post-dated cheque already stored with the same bank, branch, account and number.
struct TChequeCadastradoFechamentoPdv {
    bool Encontrado = false;
    bool Baixado = false; // LANCADO "S"
    double Valor = 0;
};

// The customer's credit limit and what is left of it (zeros when the procedure answers no row).
struct TCreditoDisponivelFechamentoPdv {
    double Limite = 0, Disponivel = 0;
};

// An active agreement card (CARTCON).
struct TConvenioFechamentoPdv {
    bool Encontrado = false;
    QString Nome, ContaCxa;
    // No due day, no clearing days and no payment term: the card cannot be used.
    bool SemVencimento = false;
};

// The profitability parameters the confirmation compares the sale's margin with.
struct TRentabilidadeFechamentoPdv {
    bool Encontrado = false;
    double CustoOperacional = 0, CustosVenda = 0, CustosFinanceiros = 0, PercRentDesejado = 0;
};

class TConsultasFechamentoPdv
{
public:
    explicit TConsultasFechamentoPdv(TConexao* conexao) : m_con(conexao) {}

    // ---- Set-up
    // The sale type's description (trimmed; empty when not registered).
    QString FDescricaoTipoVenda(const QString& codTVenda) const;
    // The debit cash accounts of 7 characters, trimmed.
    QStringList FContasDebito() const;
    // The customer's payment term (trimmed; empty when none).
    QString FPrazoCliente(const QString& codCliente) const;
    // The cost of the items at the branch's cost prices (a product without a
    // cost row costs nothing).
    double FCustoItens(const QString& empresa, const QVector<QPair<QString, double>>& itens) const;
    // PARARENTABILIDADE.AtivaRentabilidade "S".
    bool FRentabilidadeAtiva() const;
    TRentabilidadeFechamentoPdv FParametrosRentabilidade() const;
    // The quote a stored sale came from (trimmed; empty when none). pedido as typed.
    QString FOrcamentoDaVenda(const QString& empresa, const QString& pedido) const;
    // The surcharge a stored sale was closed with (0 when none). pedido as typed.
    double FAcrescimoPedido(const QString& empresa, const QString& pedido) const;

    // ---- Customers
    QString FNomeCliente(const QString& codCliente) const;
    bool FClienteBloqueado(const QString& codCliente) const;
    TDocumentoClienteFechamentoPdv FDocumentoCliente(const QString& codCliente) const;
    // The cheque page's check (name, blocked, active) and the receivables
    // page's (the same with the customer's term).
    TClienteFechamentoPdv FClienteCheque(const QString& codCliente) const;
    TClienteFechamentoPdv FClienteReceber(const QString& codCliente) const;
    TClienteChecadoFechamentoPdv FChecaClienteCheque(const QString& texto) const;
    TClienteChecadoFechamentoPdv FChecaClienteReceber(const QString& texto) const;
    // The terms released to the customer (trimmed; empty: any term).
    QString FPrazosLiberadosCliente(const QString& codCliente) const;
    TCreditoDisponivelFechamentoPdv FCreditoDisponivel(const QString& empresa, const QString& codCliente) const;

    // ---- Payment pages
    TChequeCadastradoFechamentoPdv FChequeCadastrado(const QString& empresa, const QString& banco, const QString& agencia,
                                                     const QString& conta, const QString& numero) const;
    TConvenioFechamentoPdv FConvenio(const QString& codigo) const;
    // CDOPERC.GeraRec "S" for the operation.
    bool FOperacaoGeraReceber(const QString& codOper) const;
    // The term's price increase (AumentoPreco1) as stored; invalid when the
    // term is not registered.
    QVariant FAumentoPrazo(const QString& codPrazo) const;
    // The term's description as stored; invalid when the term is not registered.
    QVariant FDescricaoPrazo(const QString& codPrazo) const;
    // The days a term spans for the credit limit: 30 per instalment, or the
    // sum of its day columns when it has no instalment count; 0 when the term
    // is not registered.
    int FDiasPrazo(const QString& codPrazo) const;
    bool FTipoDocumentoCadastrado(const QString& tipo) const;
    // The document types (code, description), by code.
    QList<QPair<QString, QString>> FTiposDocumento() const;
    bool FContaCaixaCadastrada(const QString& conta) const;

    // ---- After the write
    // How many times the invoice notice shows for the sale just written: the
    // station lists (Dudorer.ini [Pdv] EmpresasAvisoNotaFiscal, names separated
    // by ";") the companies that must issue an invoice for goods of some kinds
    // of supplier; once for goods of supplier kinds 001 or 002, once more for
    // kind 002. 0 for a company not listed.
    int FAvisosNotaFiscal(const QString& nomeEmpresa, const QString& empresa, const QString& pedido) const;

private:
    TConexao* m_con;
};
