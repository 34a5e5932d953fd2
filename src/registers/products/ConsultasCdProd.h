#pragma once

#include <QString>

class TConexao;
class TQueryBdeDbExpress;

// The reads of the product register that are neither writes nor rules of
// their own: the rows shown for a product (stock, detail, grades, prices
// per branch, last entries), the descriptions of its codes and the
// look-ups of the consumption product and the serial and batch controls.
// Values are always bound; column names come from this program's lists.
class TConsultasCdProd
{
public:
    TConsultasCdProd(TConexao* conexao, const QString& codEmpresa) : m_conexao(conexao), m_codEmpresa(codEmpresa) {}

    // ---- Rows of the product
    void AbreProduto(TQueryBdeDbExpress& q, const QString& codProd) const;
    // The branch's stock rows (COMPPROD).
    void AbreEstoque(TQueryBdeDbExpress& q, const QString& codProd) const;
    void AbreDetalhe(TQueryBdeDbExpress& q, const QString& codProd) const;
    void AbreGrades(TQueryBdeDbExpress& q, const QString& codProd) const;
    void AbrePrecoFilial(TQueryBdeDbExpress& q, const QString& codProd) const;
    // The supplier's name and state (empty when missing).
    void AbreFornecedor(TQueryBdeDbExpress& q, const QString& codFornec) const;
    // The last entry invoices of the product, newest first (throws on an
    // installation without the purchase tables).
    void AbreUltimasEntradas(TQueryBdeDbExpress& q, const QString& codProd) const;
    QString CodTipoServico(const QString& codProd) const;
    double QuantEntregaPendente(const QString& codProd) const;

    // ---- Descriptions of codes (empty when missing)
    QString DescricaoGrupo(const QString& codGrupo) const;
    QString DescricaoProduto(const QString& codProd) const;
    QString DescricaoLocal(const QString& codLocal) const;
    QString DescricaoContaCaixa(const QString& conta) const;
    QString DescricaoVolume(const QString& codVolume) const;
    QString DescricaoFabricante(const QString& codFabric) const;
    QString DescricaoMensagem(const QString& codMensagem) const;
    QString NomeFornecedor(const QString& codFornec) const;

    // ---- Controls and the consumption product
    // One column of the stored product (CONTROLESERIE, CONTROLELOTE,
    // CODPRODBAIXA, FRACIONADO), trimmed.
    QString ColunaProduto(const QString& codProd, const char* coluna) const;
    bool EmKit(const QString& codProd) const;
    bool TemMovimentoSerie(const QString& codProd) const;
    // The first product that consumes this one (empty query: none).
    void AbreProdutoQueBaixa(TQueryBdeDbExpress& q, const QString& codProd) const;
    bool TemVariasUnidades(const QString& codProd) const;
    int QuantidadeUnidades(const QString& codProd) const;
    void AbreControlesDoBaixado(TQueryBdeDbExpress& q, const QString& codProd) const;
    void AbreProdutoBaixa(TQueryBdeDbExpress& q, const QString& codProd) const;
    bool TemGrades(const QString& codProd) const;
    // Movements of a product in the branch, on its grades or "0000".
    bool MovimentadoNaFilial(const QString& codProd) const;

private:
    TConexao* m_conexao;
    QString m_codEmpresa;
};
