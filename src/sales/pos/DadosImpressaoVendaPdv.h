#pragma once

// What the print of a saved sale reads and writes (type "55" of a branch):
// the sale's customer, state and day, the print parameters, the document
// validity, the sale's cheques and receivables, and the print counters.
// The print itself (dialogs, layouts) is TImpressaoVendaPdv's.

#include <QDate>
#include <QList>
#include <QString>
#include <QVector>

class TConexao;
struct TChequeTabPdv;

// The fixed text carnê: the branch, the sale's customer and salesman, and
// one slip per receivable.
struct TDadosCarneTextoPdv {
    QString NomeEmpresa, Telefone, Endereco;
    QString CodCliente, NomeCliente, EnderecoCliente, CodVendedor, NomeVendedor;
    struct TParcela {
        QString CodDocto;
        QDate Vencimento, Emissao;
        double Valor = 0;
    };
    QVector<TParcela> Parcelas;
};

class TDadosImpressaoVendaPdv
{
public:
    // Reads the sale's header (customer, invoiced, day) and the default
    // number of copies.
    TDadosImpressaoVendaPdv(TConexao* conexao, const QString& empresa, const QString& pedido);

    QString Cliente, Faturado;
    QDate Data;
    int CopiasPadrao = 0; // PARAFAT.NumCopPad

    // The first row's column of a parameter table; fixed names only.
    QString Par(const char* tabela, const char* coluna) const;
    // The layout table holds lines.
    bool FTemLinhas(const QString& tabela) const;
    // PARAMECF.ImportaPedido and PARATLM.ImprimeDavImpFiscal both "S" for the
    // signed-on branch; throws when the columns cannot be read.
    static bool FImprimeDAVImpressoraFiscal(TConexao* conexao);
    // The document validity (COMPPEDIDOC), invalid when none.
    QDate FDataValidade() const;
    // The database knows the Bematech drawer column (PARAFAT.GavetaBematech).
    bool FTemGavetaBematech() const;
    // The sale left receivables (DOCUREC) for its customer.
    bool FTemDocumentosReceber() const;
    // A carnê layout is chosen for printing (TABCARNE).
    bool FCarneSelecionado() const;
    TDadosCarneTextoPdv FCarneTexto() const;
    // The sale's cheques (PRETERC), at most 100, cut to the layout's widths.
    QList<TChequeTabPdv> FCheques() const;

    // The counters and the validity, each in its own transaction; they
    // throw on failure.
    void PAtualizaQtdeImpressao();
    void PIncrementaContagemImpressao();
    void PGravaDataValidade(const QDate& data);

private:
    TConexao* m_conexao;
    QString m_empresa, m_pedido;
};
