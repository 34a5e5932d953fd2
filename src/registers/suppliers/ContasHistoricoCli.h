#pragma once

// What the customer history computes from the receivables apart from the
// screen: the late payments, protests and notary payments of the summary,
// and the open documents with interest of the "Vencimentos" page.

#include "registers/suppliers/EstatisticaCompras.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TConexao;

// The summary's late payments and notary figures of a customer.
struct TAtrasosHistoricoCli {
    int Media = 0;       // "Média de Atraso", whole days
    int Maior = 0;       // "Maior Atraso"
    QString Documento;   // the document of the longest delay; empty when none
    int Protestos = 0;   // protested documents
    double VlrProtesto = 0;
    int Cartorio = 0;    // payments at the notary (not reversed)
    double VlrCartorio = 0;
};

// One open document of the customer, its value in the local currency.
struct TVencimentoHistoricoCli {
    QString Empresa, TipoDocto, CodDocto;
    QDate Vencimento, Emissao;
    double Valor = 0;    // still owed
    double ComJuros = 0; // with interest and fine at the movement date
    QString Banco;       // "code - name", empty without a bank
    QString Carteira;    // "code - description", empty without a portfolio
    QString Anotacoes;
    bool Vencido = false; // due before the movement date
};

struct TVencimentosHistoricoCli {
    QList<TVencimentoHistoricoCli> Linhas; // in the order read
    double Total = 0, TotalJuros = 0;
};

// The cheques of a page of the "Cheques" tab, as the grid shows them.
struct TChequesHistoricoCli {
    struct TLinha {
        QStringList Textos;     // one per column shown, dates "dd/MM/yyyy", the value "###0.00"
        bool Devolvido = false; // a returned cheque on the first page
    };
    QList<TLinha> Linhas;
    QString Total, Qtde;
};

// The purchase summary of the "Histórico" page: the orders (or the closed
// quotes) summed up, and the monthly average since the registration (or
// over the last three months).
struct TComprasHistoricoCli {
    TResumoCompras Resumo;
    bool Ultimos3Meses = false; // the average covers only the last 90 days
    double MediaMensal = 0;
};

// The cheques of the summary, by kind: returned, open, discounted and not
// settled, discounted and settled, settled and not discounted.
struct TResumoChequesHistoricoCli {
    struct TTipo {
        QString Qtde = QStringLiteral("0");
        double Valor = 0;
    };
    TTipo Tipos[5];
};

class TContasHistoricoCli
{
public:
    explicit TContasHistoricoCli(TConexao* conexao) : m_conexao(conexao) {}

    TAtrasosHistoricoCli FAtrasos(const QString& cliente) const;
    // The documents open (situations 1, 3 and 5) of the customer in the
    // branch scope (empty: all) at the movement date; the interest
    // parameters are loaded first.
    TVencimentosHistoricoCli FVencimentos(const QString& empresa, const QString& cliente, const QDate& dataMov) const;

    // The cheques of the page (0: with the customer, else deposited) in
    // an order: the statement reads the columns lidas ("TABLE.COLUMN"), each
    // line shows the columns mostradas.
    TChequesHistoricoCli FCheques(const QString& empresa, const QString& cliente, int pagina, const QStringList& lidas,
                                  const QStringList& mostradas, const QString& ordem) const;

    // The summary over the orders, the average over the orders since the
    // start of its period; over the closed quotes, the average of their total.
    TComprasHistoricoCli FPedidos(const QString& empresa, const QString& cliente, const QDate& cadastro,
                                  const QDate& hoje) const;
    TComprasHistoricoCli FOrcamentosFechados(const QString& empresa, const QString& cliente, const QDate& cadastro,
                                             const QDate& hoje) const;
    // At the reference date of the discounted cheques.
    TResumoChequesHistoricoCli FResumoCheques(const QString& cliente, const QDate& referencia) const;

private:
    TConexao* m_conexao;
};
