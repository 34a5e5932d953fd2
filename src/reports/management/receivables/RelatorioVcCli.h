#pragma once

#include "core/ConstrucaoRelatorio.h"
#include "reports/management/receivables/ConsultasVcCli.h"

#include <QDate>
#include <QStringList>
#include <memory>

class TConexao;
class TMemTable;

// One staged row of the report, computed.
struct TVencimento {
    bool Cheque = false;
    QString Marca, CodEmpresa, DescTipo, CodDocto, Observacao;
    QDate Emissao, Vencimento;
    double Saldo = 0, JurosMulta = 0, Despesas = 0, Total = 0;
    int Dias = 0;
};

// The lines of the receivables due by customer (159 columns).
class TLinhasVencimentos
{
public:
    // The detail line; the running total grows by the row's total.
    QString Detalhe(const TVencimento& v);
    QString Subtotal(double saldo, double juros, double total) const;
    static QString TotalGeral(double taxa, double saldo, double juros, double total);
    // A CPF (11 digits) or CNPJ as stored, stripped and masked again.
    static QString FMascaraCgcCpf(const QString& texto);
    double Acumulado() const { return m_acumulado; }
    void NovoCliente() { m_acumulado = 0; }

private:
    double m_acumulado = 0;
};

// Orders the staged rows: by customer (name then code, or code), documents
// before cheques, then by due date (or issue date and document), so that
// each customer has one block.
void POrdenaVencimentos(TMemTable& doc, bool porNome, bool porEmissao);

// What the receivables report is asked for: the documents' filter, the
// currency the values are shown in, the order and the sections.
struct TOpcoesVcCli {
    TFiltroVcCli Filtro;
    QString CodCliente, CodVendedor, CodCidade, CodMoeda;
    bool ImprimeCheques = false, PorNome = false, PorEmissao = false, UmPorPagina = false, ImpEndereco = false,
         ImpContato = false, ImpProduto = false, ImpCnpj = false;
};

// "Relatório de Vencimentos Por Cliente": the open documents (and cheques,
// when asked) per customer, with interest, fine and running totals.
class TRelatorioVcCli
{
public:
    TRelatorioVcCli(TConexao* conexao, TConstrucaoRelatorio& relatorio, const TOpcoesVcCli& opcoes);
    ~TRelatorioVcCli();

    void PImprime();

private:
    void PCarregaDocumentos();
    void PItensPedido(TSaidaRelatorio& s, const QString& codEmpresa, const QString& numDocOrig);

    TConexao* m_conexao;
    TConstrucaoRelatorio& m_r;
    const TOpcoesVcCli m_o;
    std::unique_ptr<TMemTable> m_doc;
};
