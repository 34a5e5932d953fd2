#pragma once

// The body of the customer-credit listing ("Lista de Créditos") apart from
// the screen: per customer its balance before the period, each credit and
// write-off with the running balance, the items of a credit's order and of
// its exchange, or one line per customer in the summary.

#include "finance/ConsultasListaCred.h"

#include <QList>
#include <QStringList>
#include <functional>

class TConexao;
class TQueryBdeDbExpress;

// One text of the listing: its column and whether it ends the line.
struct TTextoListaCred {
    QString Texto;
    int Coluna = 0;
    bool FimLinha = false;
};

// The listing as it goes to the printer: the page header and the texts.
struct TListaCredImpressa {
    QString Titulo;
    QStringList Cabecalho; // heading lines, each "Title,col;Title,col"
    int Largura = 0;
    QList<TTextoListaCred> Textos;

    void Inicia(const QString& titulo, const QStringList& cabecalho, int largura);
    void Coluna(const QString& texto, int coluna, bool fimLinha);
};

class TRelatorioListaCred
{
public:
    // itens: each credit is followed by the items of its order.
    TRelatorioListaCred(TConexao* conexao, const TConsultasListaCred::TFiltro& filtro, bool itens)
        : m_conexao(conexao), m_filtro(filtro), m_itens(itens)
    {
    }

    // The words of a situation (0 paid off, 1 open, 2 both) in the page header.
    static QString FTextoSituacao(int situacao);

    // Builds the listing; false (nothing built) without rows.
    // progresso(done, total) as the rows of the detailed listing are read,
    // from (0, total).
    bool Monta(TListaCredImpressa& lista, const std::function<void(int, int)>& progresso);

private:
    TConsultasListaCred Consultas() const { return TConsultasListaCred(m_conexao); }
    double FMontaSaldoAnt(const QString& cliente) const;
    void PImprimeSintetico(TListaCredImpressa& escritor, TQueryBdeDbExpress& q) const;
    void ImprimeItensCredito(TListaCredImpressa& escritor, TQueryBdeDbExpress& q) const;
    double ImprimeItensTroca(TListaCredImpressa& escritor, TQueryBdeDbExpress& q, double& quantidade) const;

    TConexao* m_conexao;
    TConsultasListaCred::TFiltro m_filtro;
    bool m_itens;
};
