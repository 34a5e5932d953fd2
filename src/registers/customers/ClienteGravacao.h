#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class TConexao;

// What the customer save writes besides CLIENTE and COMPCLIE: contacts,
// accounts per branch and optical consultations. Each runs inside the save's
// transaction; the defaults write nothing.
class IGravacaoExtrasCliente
{
public:
    virtual ~IGravacaoExtrasCliente() = default;
    virtual void AtualizaCodigoConsultas(TConexao*, const QString& /*CodCliente*/) {}
    virtual void GravaContasFiliais(TConexao*, const QString& /*CodCliente*/) {}
    virtual void GravaContatos(TConexao*, const QString& /*CodCliente*/) {}
};

// The NF-e parts of the customer's address (COMPCLIE).
struct TEnderecoNfe {
    QString Endereco;
    QString Numero;
    QString Complemento;
};

// Writes one customer: the code, the CLIENTE row, its COMPCLIE row, the
// extras, the integration and audit rows, all in one transaction of the
// given connection. Any failure rolls back the whole save (the customer
// counter too) and reaches the caller as an Exception whose text begins with
// "Ocorreu um erro durante a inclusão do cliente:" (or "alteração") and a
// line break.
class TGravacaoCliente
{
public:
    explicit TGravacaoCliente(TConexao* conexao);

    // CLIENTE columns written by the register (both statements).
    static const QStringList& ColunasCliente();
    // Card columns, written when the table has them.
    static const QStringList& ColunasCartoes();
    // True when CLIENTE has the card columns.
    bool TemCartoes() const { return m_temCartoes; }

    // PARACAD.CodClienteEmp: "M" codes typed by hand, "S" per branch.
    QString CodClienteEmp;
    IGravacaoExtrasCliente* Extras = nullptr;
    // Told "Verificando código disponível... Aguarde..." before each probe of
    // a generated code and an empty text once a free code is found (the
    // screen shows it in its status bar).
    std::function<void(const QString&)> AvisoCodigo;

    // Next code: the counter of the prefix (the branch with CodClienteEmp
    // "S", else "00") plus one, as prefix + 6 digits; true when no customer
    // has it yet. The counter row is written on the given connection.
    bool FGeraCodigoCliente(QString& codigo);

    // valores: CLIENTE columns by name (upper case). An inclusion gets its
    // code here (unless typed by hand: valores["CODCLIENTE"]) and returns it.
    QString Inclui(QVariantMap valores, const TEnderecoNfe& nfe);
    void Altera(const QString& codigo, QVariantMap valores, const TEnderecoNfe& nfe);

    // Sets ATIVO "N" (the customer has movements): integration "A", audit
    // "Desativou". Failure: "Ocorreu um erro durante a alteração do cliente:".
    void Desativa(const QString& codigo);
    // Deletes the CLIENTE row and its satellite rows (contacts, NF-e address,
    // accounts per branch, photos, plates, dependants, authorisation and
    // promotion settings); integration and audit "E" first. Failure: "Ocorreu um erro durante a exclusão do cliente:".
    void Exclui(const QString& codigo);

private:
    void PGravaCompClie(const QString& codigo, const TEnderecoNfe& nfe);
    QVariantMap Linha(const QVariantMap& valores, bool inclusao) const;

    TConexao* m_conexao;
    bool m_temCartoes = false;
};

class TQueryBdeDbExpress;

// True when the customer has an order (PEDIDOC); an empty branch looks in
// every branch. Codes are zero-filled (branch 2, customer 8).
bool FMontaSqlPedidoC(TConexao* conexao, const QString& CodEmpresa, const QString& CodCliente);
// Opens q on the receivable movements matching every non-empty argument
// (bound), ordered by ordem when given; true when there is at least one.
bool FMontaSqlMoviRec(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& TipoDocto,
                      const QString& CodDocto, const QString& CodCliente, const QString& TipoMov,
                      const QString& ordem = QString());
// The deletion's movement test: an order or a receivable movement in any
// branch, listed in FILIAIS or not, or a row of any other table that names
// the customer (CODCLIENTE) and is not one of its satellite rows, which the
// deletion removes with it.
bool FClienteMovimentado(TConexao* conexao, const QString& CodCliente);
// The tables that FClienteMovimentado looks at besides orders and
// receivables: every table with a CODCLIENTE column, views, CLIENTE and the
// satellites apart.
QStringList FTabelasDocumentosCliente(TConexao* conexao);

// The walk-in customer "00000000" ("CLIENTE AVULSO"), inserted when missing;
// sales without an identified customer use its code.
void PGaranteClienteAvulso(TConexao* conexao);
