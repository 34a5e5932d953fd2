#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TConexao;
class TQueryBdeDbExpress;

// One NF-e address of a branch: the branch, the address's number and the address.
struct TEmailFilial {
    QString empresa;
    int codigo = 0;
    QString email;
};

// The reads of the branches' register (FILIAIS) and the one setting a new
// head office writes: the look-ups of its fields and what the accounting
// periods check against.
class TConsultasFilial
{
public:
    explicit TConsultasFilial(TConexao* conexao) : m_conexao(conexao) {}

    // The cities of a state (code and name), by name.
    QList<QPair<QString, QString>> CidadesDoEstado(const QString& uf) const;
    QString NomeCidade(const QString& codCidade) const;
    bool CidadeDoEstado(const QString& codCidade, const QString& uf) const;
    bool EstadoExiste(const QString& uf) const;
    bool FilialExiste(const QString& codEmpresa) const;
    // The branch has accounts of its own in the chart.
    bool TemContas(const QString& codEmpresa) const;
    // The year and month (yyyymm) of the branch's last opening balance; empty
    // when there is none.
    QString UltimoSaldoInicial(const QString& codEmpresa) const;
    // The branch's NF-e e-mail addresses, by code.
    void AbreEmails(TQueryBdeDbExpress& q, const QString& codEmpresa) const;
    QList<TEmailFilial> Emails(const QString& codEmpresa) const;
    // Writes the addresses (an inclusion adds them, else each existing row
    // takes its address): all of them or none.
    void GravaEmails(const QList<TEmailFilial>& emails, bool inclusao) const;
    // What a new branch needs besides its row: its generators, its fiscal
    // front-end row (where its settings, the fuel group among them, are
    // kept), its cash balance at 0 from today (cash entries need one) and
    // its invoice counter at 0 (invoices need one).
    void CriaAuxiliares(const QString& codEmpresa) const;
    // The branch's NF-e addresses (they go with a deleted branch).
    void ApagaEmails(const QString& codEmpresa) const;
    // The head office's state is the invoices' first region.
    void GravaRegiaoMatriz(const QString& uf) const;

private:
    TConexao* m_conexao;
};
