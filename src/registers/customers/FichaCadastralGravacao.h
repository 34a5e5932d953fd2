#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class TConexao;

// Checks of the registration sheet's values that need no screen. Each answers
// the warning to show, empty when the value passes (an empty value passes).
namespace ficha {
// Months at the address: 0 to 12.
QString FChecaMesesResidencia(const QString& texto);
// A month and year typed "mm/yyyy" or "mmyyyy" (admission, "Cliente desde"):
// a real month, not after the current one.
QString FChecaMesAno(const QString& texto, const QDate& hoje, bool admissao);
// Birth and issue dates: not after today.
QString FChecaDataNaoFutura(const QDate& data, const QDate& hoje);
// The mobile of a sheet split into the customer's prefix and number: ten or
// more digits give both, exactly eight the number only, others neither.
void FDivideCelular(const QString& celular, QVariantMap& cliente);
// A CPF (11 digits) or CNPJ (14) with its punctuation; other texts as they are.
QString FMascaraDocumento(const QString& digitos);
// The digits of a document: none, not the size of the kind asked ("F" 11,
// "J" 14, empty either), failing the check digits, or valid.
enum class TEstadoDocumento { Vazio, Incompleto, Invalido, Valido };
TEstadoDocumento FEstadoDocumento(const QString& digitos, const QString& tipo = QString());
} // namespace ficha

// Saving of FICHACADASTRAL rows (columns by name, upper case) and of the
// customer each one belongs to. Every write runs in one transaction of the
// connection: a failure leaves neither the sheet nor a new customer behind
// and reaches the caller as the driver's exception.
class TGravacaoFichaCadastral
{
public:
    explicit TGravacaoFichaCadastral(TConexao* conexao) : m_conexao(conexao) {}

    // Whether a sheet of another customer has this CPF/CNPJ (an empty code,
    // as on a new sheet, counts every sheet).
    bool FOutraFichaComDocumento(const QString& documento, const QString& codCliente) const;
    // The customer's sheets: by the CPF/CNPJ when given, else by the code.
    int FContaFichas(const QString& documento, const QString& codCliente) const;
    // The name search of the sheets: names beginning with :PNome (the
    // index on NOMECLI serves it), in name order.
    static QString SqlPesquisaNome();
    // The columns of the name search's grid and their titles, in order.
    static const QList<QPair<QString, QString>>& ColunasPesquisa();
    // The rows of the name search (upper-cased name) as the grid shows them:
    // dates "dd/mm/yyyy", incomes "#,##0.00", the rest trimmed.
    QList<QStringList> PesquisaNome(const QString& nome) const;
    // Whether a sheet other than codFicha has this joint debtor's CPF.
    bool FDevedorEmOutraFicha(const QString& cpf, int codFicha) const;
    // Whether a customer has this code and/or this CPF/CNPJ (both blank:
    // false; a blank one is not looked at).
    bool FClienteExiste(const QString& codCliente, const QString& documento) const;
    // The register's customer with this CPF/CNPJ as the columns of a new
    // sheet (the issue date of the document from the customer's sheet); empty
    // when none. The mobile joins the last two characters of a prefix of 2 to
    // 4 characters to the number.
    QVariantMap FDadosDoCliente(const QString& documento) const;

    // The CLIENTE columns a sheet gives its customer; a new customer also
    // takes the home address as billing and delivery address.
    static QVariantMap DadosClienteDaFicha(const QVariantMap& ficha, bool inclusao);

    // A new sheet: its customer is the one with the sheet's CPF/CNPJ, or a
    // new customer coded by the register's rule (NCLIENTE); the sheet number
    // is the table's highest plus one. ficha gets CODCLIENTE and CODFICHA.
    int Inclui(QVariantMap& ficha);
    // An altered sheet (CODCLIENTE and CODFICHA given) and its customer's
    // data; false when the customer no longer exists (the sheet is saved).
    bool Altera(const QVariantMap& ficha);
    // Deletes the sheet in its own transaction; its customer stays as it is.
    void Exclui(int codFicha);

    // ---- Reads of the screen
    // PARACAD.BLOQCGCINVCLI and PARAFAT.BLOQUEIACPFCGC, trimmed.
    QString BloqCgcInvCli() const;
    QString BloqueiaCpfCgc() const;
    // The customer's first sheet: by the CPF/CNPJ digits when given, else by
    // the code; null when none.
    QVariant FPrimeiraFicha(const QString& documento, const QString& codCliente) const;
    // The sheet's columns (as stored, by the names given); false when the
    // sheet is missing.
    bool FLeFicha(int codFicha, const QStringList& colunas, QVariantMap& linha) const;
    bool FEstadoExiste(const QString& uf) const;
    // The state's cities as (code, name), trimmed, in name order.
    QList<QPair<QString, QString>> Cidades(const QString& uf) const;
    // PARACAD.MASCARATELEFONE, trimmed.
    QString MascaraTelefone() const;

private:
    QString FCadastraCliente(const QVariantMap& ficha);

    TConexao* m_conexao;
};
