#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TConexao;
class TQueryBdeDbExpress;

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
    // The head office's state is the invoices' first region.
    void GravaRegiaoMatriz(const QString& uf) const;

private:
    TConexao* m_conexao;
};
