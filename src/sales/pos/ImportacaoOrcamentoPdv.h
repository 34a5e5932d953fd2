#pragma once

// The rules and reads of the quote import ("Importação do Orçamento"): the
// branch, whether the quote may be imported in the mode, what the user sees
// of it, the stock it needs, and the items an order of type "51" takes
// from it. Nothing is written here; the dialog only shows what comes back.

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class TConexao;
class TMemTable;

// The outcome of the checks of a quote: an empty Mensagem lets it through.
// Mostrar tells that the quote got far enough to be shown (the fields
// below are filled); Avisos are errors to show before the refusal, in order.
struct TConferenciaOrcamentoPdv {
    QString Mensagem;
    bool Limpa = false; // the number typed is cleared after the refusal
    bool Mostrar = false;
    QString NomeCliente, Prazo, Grupos;
    QDate Data;
    double Total = 0;
    int Itens = 0;
    QStringList Avisos;
};

// A quote of the search ("Pesquisa de Orçamentos"): not followed up yet,
// issued from ini to fim, optionally of one customer and one branch, by
// number from the newest; Troca marks a quote that is part of an exchange.
struct TOrcamentoPesquisadoPdv {
    QString CodOrc, NomeCliente, Contato;
    QDate Data;
    double Total = 0;
    bool Troca = false;
};
QVector<TOrcamentoPesquisadoPdv> FPesquisaOrcamentosPdv(TConexao* conexao, const QDate& ini, const QDate& fim,
                                                        const QString& cliente, const QString& empresa);
// The search's rows as its grid shows them (the mark column empty, then the
// number, date, total, customer and contact); quotes of an exchange left out.
QList<QStringList> FLinhasOrcamentosPesquisadosPdv(const QVector<TOrcamentoPesquisadoPdv>& orcamentos);

class TImportacaoOrcamentoPdv
{
public:
    // Mode 0 is the point of sale's sale (type "55"), 1 an order of type
    // "51", 2 a stock transfer between branches.
    TImportacaoOrcamentoPdv(TConexao* conexao, int modo);

    // The branches (code, name) by name.
    QVector<QPair<QString, QString>> FFiliais() const;
    bool FEmpresaCadastrada(const QString& empresa) const;
    // Every rule of the import for the quote of the branch, in the order
    // the user is told of them.
    TConferenciaOrcamentoPdv FConfereOrcamento(const QString& empresa, const QString& orcamento) const;
    // True when the quote was not imported before (in the mode's sense).
    bool FOrcamentoDisponivel(const QString& empresa, const QString& orcamento) const;
    // How many kits the current branch's stock of the components allows.
    double FEstoqueKit(const QString& kit) const;
    // The codes whose stock does not cover the quote: the quantity needed
    // per product and grade is summed over the quote's lines (after the
    // conversion to the product whose stock is lowered) and compared with
    // the stock once. A product lowered through another without a
    // conversion factor adds its error to avisos.
    QStringList FProdutosSemEstoque(const QString& empresa, const QString& orcamento, QStringList* avisos = nullptr) const;
    // The branch uses the DAV (PARAMECF imports quotes or orders).
    bool FUsaDav(const QString& empresa) const;
    // The items are conferred one by one on the import (PARAPDV).
    bool FValidaItens() const;

    // Mode 1: the order takes the quote's items with the kits replaced by
    // their components (PARAFAT.UsaKit and PARANF.ImportCompItens "S").
    bool FCarregaComponentes() const;
    // The quote's items, kits replaced by their components and repeated
    // products merged, into the item table.
    void PCarregaItens(TMemTable& itens, const QString& orcamento) const;
    // The number the next order of type "51" of the current branch takes.
    QString FProximoPedido() const;

private:
    QString Param(const QString& tabela, const QString& coluna) const;
    void PCarregaComponentesKit(TMemTable& itens, const QString& orcamento) const;

    TConexao* m_conexao;
    int m_modo;
};
