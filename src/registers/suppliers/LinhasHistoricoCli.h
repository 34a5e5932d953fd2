#pragma once

// The detail pages of the customer history as their grids show them: each
// row's texts (dates "dd/MM/yyyy", values in the page's mask), a mark the
// page paints and the totals shown below the grid. The pages only read.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

class TConexao;

struct TLinhasHistoricoCli {
    struct TLinha {
        TLinha(QStringList textos, bool marcada = false, QVariant dado = QVariant())
            : Textos(std::move(textos)), Marcada(marcada), Dado(std::move(dado))
        {
        }
        QStringList Textos;
        bool Marcada = false; // painted: a returned sale, a credit of the branch
        QVariant Dado;        // kept with the row: a quote's order, how an order bills its services
    };
    QList<TLinha> Linhas;
    QStringList Totais; // in the order the page shows them
};

// The summary page's boxes, by name, as they show the customer's arrears
// (days, protests, notary payments) and cheques by kind.
struct TAtrasosHistoricoCli;
struct TResumoChequesHistoricoCli;
QList<std::pair<QString, QString>> FCaixasAtrasosHistoricoCli(const TAtrasosHistoricoCli& a);
QList<std::pair<QString, QString>> FCaixasChequesHistoricoCli(const TResumoChequesHistoricoCli& r);

// The cheque sort list: a plain click makes the column the only key, a
// Ctrl+click appends it once.
QString FOrdemChequesHistoricoCli(const QString& ordem, const QString& coluna, bool ctrl);
bool FColunaNaOrdemHistoricoCli(const QString& ordem, const QString& coluna);
// The DOCAGRUPADOS key of a document: its code up to the first "-", then "A".
QString FChaveAgrupamentoHistoricoCli(const QString& codDocto);
// The text of a document's notes: its remark, its notes and the documents
// grouped with it, one a line, set apart by dashes.
QString FTextoAnotacoesHistoricoCli(const QString& observacao, const QString& anotacoes, const QStringList& agrupados);
// A date of the loan period left: why it is refused against the other end
// (`outra`, null when not typed) — after the final one, or before the
// initial one; empty when it stands.
QString FRecusaDataEmprestimoHistoricoCli(const QDate& data, const QDate& outra, bool inicio);

// The open documents of the "Vencimentos" page as its grid shows them (the
// overdue ones marked); totals: owed, with interest and fine.
struct TVencimentosHistoricoCli;
TLinhasHistoricoCli FLinhasVencimentosHistoricoCli(const TVencimentosHistoricoCli& v);

class TPaginasHistoricoCli
{
public:
    explicit TPaginasHistoricoCli(TConexao* conexao) : m_conexao(conexao) {}

    // The receivable movements, each with its form of payment.
    TLinhasHistoricoCli FMovimentos(const QString& empresa, const QString& cliente) const;
    // The items sold (returned ones marked); totals: billed, all.
    TLinhasHistoricoCli FVendas(const QString& empresa, const QString& cliente) const;
    // The grade column is shown only where grades are controlled.
    bool FMostraGrade() const;
    // The quotes (with the order each became); the items of one, totals:
    // quantity, value.
    TLinhasHistoricoCli FOrcamentos(const QString& empresa, const QString& cliente, bool baixados) const;
    TLinhasHistoricoCli FItensOrcamento(const QString& empresa, const QString& orcamento) const;
    TLinhasHistoricoCli FNotas(const QString& empresa, const QString& cliente, bool canceladas) const;
    TLinhasHistoricoCli FItensNota(const QString& empresa, const QString& numNF, const QString& serie) const;
    // The credits (those of the branch marked); totals: generated, used, available.
    TLinhasHistoricoCli FCreditos(const QString& cliente, const QString& empresaAtual) const;
    TLinhasHistoricoCli FTrocas(const QString& empresa, const QString& cliente) const;
    TLinhasHistoricoCli FEmprestimos(const QString& cliente, const QDate& inicio, const QDate& fim,
                                     const QString& tipo) const;
    TLinhasHistoricoCli FCartaoConvenio(const QString& empresa, const QString& cliente) const;
    // The service orders (how each bills its services kept with it), the
    // services of one (by time or by quantity) and its parts.
    TLinhasHistoricoCli FOrdensServico(const QString& empresa, const QString& cliente, bool cancelados,
                                       bool vencidos) const;
    TLinhasHistoricoCli FServicosOS(int os, bool porTempo) const;
    TLinhasHistoricoCli FPecasOS(int os, bool cancelados) const;

    // The name of a service order's status, and the filter of the statuses
    // left out (cancelled orders, quotes past their validity).
    static QString FStatusOS(int status);

    // The notes of a receivable document as the notes box shows them.
    QString FAnotacoesDocumento(const QString& empresa, const QString& cliente, const QString& tipo,
                                const QString& docto) const;
    static QString FFiltroStatusOS(bool cancelados, bool vencidos);

private:
    TConexao* m_conexao;
};
