#pragma once

// Trabalho de banco da importação de NF-e de fornecedor que não é a entrada
// em si: fornecedor, cidade e transportadora vindos do documento, a relação
// produto-fornecedor, a conferência dos totais e a cópia do XML importado.
// Roda sempre dentro da transação de quem chama: nunca inicia, confirma ou
// desfaz uma transação.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "einvoice/import/ConversoesNFe.h"

class TClassNFeImportaXML;
class TConexao;
struct TDadosConhecimentoNFe;

// Uma linha do mapa dos itens: o produto próprio, o código do fornecedor a
// que foi ligado e o tipo fiscal (texto inteiro, o primeiro caractere é o
// código).
struct TLinhaMapaNFe {
    QString Produto;
    QString Referencia;
    QString TpFisc;
};
// The item map: one line per own product, in the order the grid first gave
// each product, found by the product without looking at the other lines.
class TMapaProdNFe
{
public:
    // The product's line, added at the end (with the product only) when
    // the map has none.
    TLinhaMapaNFe& Linha(const QString& produto);
    // The product's line; null when the map has none.
    const TLinhaMapaNFe* Busca(const QString& produto) const;
    void clear();
    bool isEmpty() const { return m_linhas.isEmpty(); }
    qsizetype size() const { return m_linhas.size(); }
    QVector<TLinhaMapaNFe>::const_iterator begin() const { return m_linhas.cbegin(); }
    QVector<TLinhaMapaNFe>::const_iterator end() const { return m_linhas.cend(); }

private:
    QVector<TLinhaMapaNFe> m_linhas;
    QHash<QString, qsizetype> m_indice;
};

// What the user typed on the matching screen for the items of one invoice
// (unit value and quantity in the own product's unit, and the own product
// they were typed for), kept while the program runs: an import of the same
// invoice that did not reach the entry and is tried again shows them again
// instead of asking for them once more.
class TDigitadosNFe
{
public:
    struct TDigitado {
        QString Produto;
        QString Valor;
        QString Quantidade;
    };
    // The invoice in the database: issuer (CNPJ or CPF), series and number.
    static QString Chave(TConexao* conexao, TClassNFeImportaXML& leitor);
    static void Guarda(const QString& chave, int item, const TDigitado& digitado);
    // The invoice was entered: what was typed for it is needed no more.
    static void Esquece(const QString& chave);
    // What was typed for the item for that product; null when nothing was.
    static const TDigitado* Busca(const QString& chave, int item, const QString& produto);
};

class TDmImpNfe
{
public:
    explicit TDmImpNfe(TConexao* conexao);
    // A instância do programa, criada no primeiro uso com a conexão dada.
    static TDmImpNfe& Instancia(TConexao* conexao);

    TConexao* Conexao() const { return m_conexao; }

    void PImportaCadastrosNFe(TClassNFeImportaXML& leitor, const TMapaProdNFe& mapa);
    void PGravaFornecedorNFe(const QString& codFornec, const QString& cgcCpf, const QString& pessoa,
                             TClassNFeImportaXML& leitor);
    QString FProximoCodFornec();
    void PGravaCidadeNFe(TClassNFeImportaXML& leitor);
    void PGravaTransportadoraNFe(const QString& cgcCpf, TClassNFeImportaXML& leitor, const QString& pessoa);
    QString FCidadeTransportadoraNFe(const QString& estado, const QString& cidade);
    // The document's carrier written (by its CNPJ, else its CPF) and, while
    // the bill of lading has none, the carrier registered under that
    // document put in it.
    void PAtualizaTransportadoraNFe(TClassNFeImportaXML& leitor, TDadosConhecimentoNFe& conhec);
    void PGravaRelProdFornec(TClassNFeImportaXML& leitor);
    QString FConsultaRelProdFornec(const QString& codProdFornec, const QString& codFornec, const QString& tipo);
    static QString FConsultaMapaNFe(const TMapaProdNFe& mapa, const QString& produto, const QString& tipo);
    bool FProdutoCadastrado(const QString& codProd);
    QString FUnidadeEntradaProduto(const QString& codProd);
    static QString FCfopsEntradaNFe(TClassNFeImportaXML& leitor);
    // Every entry CFOP of the items (each once, in the items' order) that
    // table CFOP does not hold.
    QStringList FCfopsNaoCadastrados(TClassNFeImportaXML& leitor);
    // The refusal of an import with CFOPs not registered: all of them in one
    // message, and where they are registered.
    static QString MsgCfopsNaoCadastrados(const QStringList& cfops);
    static bool FConfereTotaisNFe(TClassNFeImportaXML& leitor);
    // Acao "I" grava (ou regrava) o XML; outra letra apaga a linha.
    void PGravaNfeImportada(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                            const QByteArray& xml, const QString& acao);
    // Código do fornecedor cujo CGCCPF é o documento dado (só dígitos).
    QString FCodFornecPorDocumento(const QString& cgcCpf);

private:
    void PAtualizaCampoFornecedor(const QString& coluna, const QString& valor, const QString& codFornec);
    void PAtualizaCampoTransportadora(const QString& coluna, const QString& valor, const QString& codTranspt);
    QString NovoCodCidade();
    void Executa(const QString& sql, const QVariantList& valores);
    TConexao* m_conexao;
    TMapaProdNFe m_mapa;
};
