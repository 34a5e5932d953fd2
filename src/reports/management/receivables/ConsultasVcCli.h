#pragma once

// The reads of the report of due dates by customer ("Relatório de
// Vencimentos Por Cliente"): the filter's lists and checks, the receivables
// and cheques chosen, and what the print reads per customer and document.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

// The lists beside the filter's codes.
enum class TListaVcCli { Filiais, ClassesCliente, Vendedores, Cidades, Segmentos, Moedas };

// The codes the filter checks.
enum class TCodigoVcCli { Cliente, Filial, ClasseCliente, Vendedor, Cidade, Segmento, Moeda };

// The report's filter as typed.
struct TFiltroVcCli {
    QDate DataIni, DataFim;
    QString CodCliente, Bairro, CodClasCli, CodEmpresa1, CodEmpresa2, CodVendedor, CodCidade, CodSegmento;
    // The document types left out, with their place in the list of types.
    QList<QPair<int, QString>> TiposFora;
};

class TConsultasVcCli
{
public:
    explicit TConsultasVcCli(TConexao* conexao) : m_con(conexao) {}

    // ---- The filter
    std::unique_ptr<TQueryBdeDbExpress> FAbreLista(TListaVcCli lista) const;
    // The document types (code, description), by code.
    QList<QPair<QString, QString>> FTiposDocumento() const;
    // PARACAD.AbrirComboFiliais when the column exists; empty otherwise.
    bool FTemAbrirComboFiliais() const;
    bool FAbrirComboFiliais() const;
    bool FCadastrado(TCodigoVcCli tipo, const QString& codigo) const;
    QString FNomeCliente(const QString& codCliente) const;
    QString FNomeVendedor(const QString& codVendedor) const;
    QString FNomeCidade(const QString& codCidade) const;
    QString FCidadeCobranca(const QString& codCidade) const;
    QString FPrimeiraFilial() const;
    QString FUltimaFilial() const;

    // ---- The rows
    std::unique_ptr<TQueryBdeDbExpress> FAbreDocumentos(const TFiltroVcCli& f) const;
    std::unique_ptr<TQueryBdeDbExpress> FAbreCheques(const TFiltroVcCli& f) const;

    // ---- The print
    int FDecimaisValorRelatorio() const; // PARAREC
    int FDecimaisQtdeNota() const;       // PARATLM
    bool FSomaTarifa() const;            // PARAREC
    bool FSegundoNumeroPdv() const;      // PARAFAT.PedirSegNumPdv
    // The wallets and whether each counts as receivable.
    QHash<QString, QString> FCarteiras() const;
    // The items of the order a document came from (numDocOrig: type and order).
    std::unique_ptr<TQueryBdeDbExpress> FAbreItensPedido(const QString& codEmpresa, const QString& numDocOrig) const;
    std::unique_ptr<TQueryBdeDbExpress> FAbreContatos(const QString& codCliente) const;
    // The customer's own number of the order; empty when none.
    QString FPedidoCliente(const QString& codEmpresa, const QString& numDocOrig) const;

private:
    TConexao* m_con;
};
