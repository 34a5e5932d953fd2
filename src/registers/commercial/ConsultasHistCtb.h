#pragma once

#include <QList>
#include <QStringList>

#include <QString>

class TConexao;
class TQueryBdeDbExpress;

// The user's access to the accounting histories, as stored: the user's
// marker (ALFA) and the level of the option "CDHISTCT" of the system "CTB"
// (empty when the user has none). False when the user is not registered.
bool FLeAcessoHistCtb(TConexao* conexao, const QString& usuario, QString& alfa, QString& nivel);

// The reads of the accounting histories' register (HISTCTB). Where the chart
// is kept per branch, a history is seen only under `condicaoFilial` (with
// :PEMPRESA for the branch); an empty condition sees every one.
class TConsultasHistCtb
{
public:
    TConsultasHistCtb(TConexao* conexao, const QString& condicaoFilial, const QString& codEmpresa)
        : m_conexao(conexao), m_condicao(condicaoFilial), m_empresa(codEmpresa)
    {
    }

    // The history exists and the branch may see it.
    bool Visivel(const QString& codigo) const;
    // There is a history the branch may see.
    bool TemHistoricos() const;
    // The next (or previous) history's code among those shared or owned by
    // the branch, whether or not the chart is kept per branch; empty at the
    // end.
    QString Vizinho(const QString& codigo, bool proximo) const;
    // The listing's rows, by description.
    void AbreLista(TQueryBdeDbExpress& q) const;

    // What is said when no account of the nature (debit or credit) can be
    // listed, in the branch when the chart is kept per branch; and when the
    // account typed is not in the chart.
    static QString MsgSemContas(bool debito, bool porFilial);
    // The accounts of a nature (debit or credit) the list offers: analytic
    // code, reduced code and description of each (none: nothing to list).
    static QList<QStringList> ContasDaNatureza(TConexao* conexao, bool debito);
    // The description of a chart account (empty: none typed, or not found).
    static QString DescricaoConta(TConexao* conexao, const QString& conta);
    static QString MsgContaNaoCadastrada(bool debito, bool porFilial);
    // Why an account of that nature ("C", "D") is refused as the debit (or
    // the credit) account; empty when it is accepted.
    static QString MsgNaturezaRecusada(bool debito, const QString& natureza);

private:
    TConexao* m_conexao;
    QString m_condicao;
    QString m_empresa;
};
