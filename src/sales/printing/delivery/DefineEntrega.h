#pragma once

// The non-visual half of the delivery definition: a document's delivery
// built in memory from the sale's products or from the delivery saved
// earlier, kept in step with a sale whose products changed, and written to
// ENTREGAC, ENTREGAI and LOGCE inside the caller's transaction.
//
// Quantities are held as formatted text (the sale's quantity mask, pt-BR)
// and reckoned as whole ten-thousandths.

#include "core/MaquinaOpcao.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QObject;

struct TProdutoEntrega {
    QString CodProd;
    QString Descricao;
    double Quantidade = 0;
};

// Each product once, with the sum of its sale lines.
class TListaProdutosEntrega
{
public:
    // Adds the quantity to the product already listed, else appends it;
    // answers the product's index.
    int Adiciona(const TProdutoEntrega& item);
    int Count() const { return int(m_itens.size()); }
    const TProdutoEntrega& GetItem(int indice) const { return m_itens.at(indice); }
    const TProdutoEntrega* Busca(const QString& codProd) const;

private:
    QList<TProdutoEntrega> m_itens;
};

struct TDadosEntrega {
    QString Documento;          // zero-filled to 8, "________" without a number
    QString Tipo;               // "55", or "99" for a quote
    QString CodEmpresa;
    QString CodCliente;
    QString FormatoQuantidade;  // the sale's quantity mask
    QString DataPEntrega;       // "dd/mm/yyyy" or "  /  /    "
    QString OrcamentoImportado;
    TOpcao Operacao = TOpcao::Inclusao; // the sale's option
    TListaProdutosEntrega Produtos;
};

struct TItemEntrega {
    QString CodProd;
    QString Descricao;
    QString TipoEntrega;
    QString Quantidade; // formatted
    QDateTime DataPEntrega;
    QString Observacao;
    QString FilialRetirada;
    QString DescStatus;
    QString Status;
};

struct TLogEntrega {
    QDateTime Data;
    QString Hora;
    QString Usuario;
    QString Rotina;
    QString Documento;
    QString Produto;
    QString Historico;
};

// A formatted quantity ("1.234,5678") in ten-thousandths, and back.
qint64 FQuantidadeDezMil(const QString& texto);
QString FQuantidadeTexto(qint64 dezMil, const QString& formato);

class TDefineEntrega
{
public:
    explicit TDefineEntrega(QObject* conexao);

    double FreteTotal = 0;
    QList<TItemEntrega> Itens;
    QList<TLogEntrega> Log;

    int IdEntregaC = 0;
    bool EntregaExistente = false;
    bool RemontaEntrega = false;

    QString Documento, TipoDocumento, CodCliente, NomeCliente, CodRota, NomeRota;
    QString Endereco, Bairro, CodCidade, Estado, Cep;
    QStringList ObsCompra;
    QString FormatoQuantidade, DataPrevista;
    TOpcao Operacao = TOpcao::Inclusao;

    void PCarregaEntrega(const TDadosEntrega& dados, const QString& orcamento = QString(), const QString& filialOrc = QString());
    void PAjustaItensVenda(const TDadosEntrega& dados);
    bool FEntregaDivergente(const TDadosEntrega& dados) const;
    bool FCarregaItensEntrega(const TDadosEntrega& dados);
    void PDivideEmLotes(const QString& codProd, const QString& descricao, double limFim, double limIni, const QString& data,
                        double quantidade, const QString& tipo);
    QString FTipoEntregaPadrao(const QString& codProd);
    void PBuscaEnderecoCliente(const QString& codCliente);
    // Refuses (raises) when a saved row of the header is already in delivery.
    void PGravaEntrega();
    void PGravaItemTroca(int idEntregaC, const QString& codProd, double quantidade);

private:
    struct TProduto {
        QString UnidadeSaida, Descricao, TipoEntrega;
        double LimIni = 0, LimFim = 0;
    };
    TProduto m_produto; // the last product read by FTipoEntregaPadrao
    int m_usaTipoProduto = -1; // PARAMENTREGA.UTILIZATIPOPRODUTO, read once per load (-1: not yet)
    QObject* m_conexao;

    QDateTime DataDasLinhas() const;
    void AdicionaLinha(const QString& codProd, const QString& descricao, const QString& tipo, const QString& quantidade,
                       const QDateTime& data);
    void PConstroiDosProdutos(const TDadosEntrega& dados);
    void PLinhasCaminhao(const QString& codProd, const QString& descricao, qint64 dezMil, const QDateTime& data);
    qint64 FQtdeNaEntrega(const QString& codProd) const;
    void PIncluiEntregaC();
    void PAlteraEntregaC();
    void PIncluiItensEntrega();
    void PGravaLogCE();
    QString DocumentoOito() const;
};
