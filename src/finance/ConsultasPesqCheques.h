#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TConexao;

// A post-dated cheque of a third party not yet posted (PRETERC), as the
// search lists it.
struct TChequeEmAberto {
    QString banco, nomeBanco, agencia, conta, numero, historico;
    QString sacado, nomeEmpresa;
    double valor = 0;
    QDate emissao, entrada;
    bool devolvido = false; // came back unpaid
};

// A branch of the network and the path of its database.
struct TFilialCheques {
    QString codigo, nome, caminho;
};

// What the open-cheque search reads and writes: the drawer's customer, the
// cheques of one branch, the branches and their database paths.
class TConsultasPesqCheques
{
public:
    explicit TConsultasPesqCheques(TConexao* conexao) : m_conexao(conexao) {}

    // "code - name" of each customer with the document, by code.
    QStringList ClientesDoDocumento(const QString& digitos) const;
    // The branch's cheques of the document not yet posted, by bank,
    // agency, account, number and date.
    QList<TChequeEmAberto> ChequesEmAberto(const QString& empresa, const QString& cgcCpf) const;
    QList<TFilialCheques> Filiais() const;
    // Writes each branch's path, in one transaction.
    void GravaCaminhos(const QList<TFilialCheques>& filiais) const;

    // The grid's texts of a cheque: branch (given), "bank - name", agency,
    // account, number, value, issue and entry dates, history.
    static QStringList Linha(const TChequeEmAberto& cheque, const QString& filial);
    // "999.999.999-99" or "99.999.999/9999-99"; other lengths as they are.
    static QString DocumentoComMascara(const QString& digitos);
    // The digits typed are a valid CPF (up to 11) or CNPJ.
    static bool DocumentoValido(const QString& digitos);
    // The user and password the branches' databases are opened with
    // (Dudorer.ini, [ConexaoFiliais]; the main connection's by default).
    static void DadosConexaoFiliais(QString& usuario, QString& senha);
    // Opens `conexao` (closed first) on the branch's database with that
    // user and password; throws when it cannot be opened.
    static void AbreFilial(TConexao& conexao, const TFilialCheques& filial);
    // "Consultando ..." of the branch, as the status shows it.
    static QString TextoConsultaFilial(const TFilialCheques& filial);

private:
    TConexao* m_conexao;
};
