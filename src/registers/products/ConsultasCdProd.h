#pragma once

#include "registers/products/ProdutoControles.h"
#include "registers/products/SqlPesquisaProduto.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class TConexao;
class TQueryBdeDbExpress;

// The reads of the product register that are neither writes nor rules of
// their own: the rows shown for a product (stock, detail, grades, prices
// per branch, last entries), the descriptions of its codes and the
// look-ups of the consumption product and the serial and batch controls.
// Values are always bound; column names come from this program's lists.
// One of the last entry invoices of a product, as the register shows it.
struct TUltimaEntrada {
    double Preco = 0;
    double Quantidade = 0;
    QString Data; // dd/MM/yyyy
    QString NumeroNf;
    QString CodFornec;
    QString NomeFornec;
};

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
    // The same: its name (trimmed) and whether it is active.
    struct TFornecedor {
        QString nome;
        bool ativo = false;
    };
    std::optional<TFornecedor> Fornecedor(const QString& codFornec) const;
    // The last entry invoices of the product, newest first (throws on an
    // installation without the purchase tables).
    void AbreUltimasEntradas(TQueryBdeDbExpress& q, const QString& codProd) const;
    // At most the three last entries, the price with the product's IPI
    // (rate, else fixed value) when comIpi; none on an installation without
    // the purchase tables.
    QList<TUltimaEntrada> UltimasEntradas(const QString& codProd, bool comIpi, double aliqIpi, double valorIpi) const;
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
    // PARARENTABILIDADE.ATIVARENTABILIDADE "S": the profitability is on.
    bool RentabilidadeAtiva() const;
    bool TemMovimentoSerie(const QString& codProd) const;
    // The first product that consumes this one (empty query: none).
    void AbreProdutoQueBaixa(TQueryBdeDbExpress& q, const QString& codProd) const;
    // The same: "code - description" (trimmed) of that product.
    std::optional<QString> ProdutoQueBaixa(const QString& codProd) const;
    bool TemVariasUnidades(const QString& codProd) const;
    int QuantidadeUnidades(const QString& codProd) const;
    void AbreControlesDoBaixado(TQueryBdeDbExpress& q, const QString& codProd) const;
    // The controls of the product to consume `codProd` (its description as
    // typed); none when it is missing.
    std::optional<TProdutoBaixar> ControlesDoBaixado(const QString& codProd, const QString& descricao) const;
    void AbreProdutoBaixa(TQueryBdeDbExpress& q, const QString& codProd) const;
    // The product typed to be consumed: description (trimmed), whether it is a
    // service and its kind of grade; none when it is missing.
    struct TProdutoBaixa {
        QString descricao;
        bool servico = false;
        int grade = 0;
    };
    std::optional<TProdutoBaixa> ProdutoBaixa(const QString& codProd) const;
    bool TemGrades(const QString& codProd) const;
    // Movements of a product in the branch, on its grades or "0000".
    bool MovimentadoNaFilial(const QString& codProd) const;
    // The warning for a stored product whose consumption product is changed
    // to `baixa` (as typed; empty: none) when the stock already moved by the
    // old relation: the old consumption product moved through it, or the
    // product moved before it consumed another. Empty: nothing to warn.
    QString AvisoMovimentoBaixa(const QString& codProd, const QString& baixa) const;

    // ---- Checks of the screen's fields
    bool ExisteProduto(const QString& codProd) const;
    bool ExisteGrupo(const QString& codGrupo) const;
    bool ExisteSubGrupo(const QString& codGrupo, const QString& codSubGrupo) const;
    // The sub-groups of a group, by description.
    void AbreSubGrupos(TQueryBdeDbExpress& q, const QString& codGrupo) const;
    // The same: code and description a sub-group.
    QList<QPair<QString, QString>> SubGrupos(const QString& codGrupo) const;
    bool ExisteLocal(const QString& codLocal) const;
    bool ExisteFamilia(const QString& codigo) const;
    QString DescricaoFamilia(const QString& codigo) const;
    bool ExisteFabricante(const QString& codFabric) const;
    bool ExisteVolume(const QString& codVolume) const;
    bool TemVolumes() const;
    bool TemAplicacoes() const;
    // Credit accounts of seven digits (description untrimmed).
    QString DescricaoContaCredito(const QString& conta) const;
    bool ExisteContaCredito(const QString& conta) const;
    bool ExisteClassificacao(const QString& codClasFis) const;
    double AliqIpiClassificacao(const QString& codClasFis) const;
    bool ExisteCst(const QString& codTribut) const;
    bool ExisteMensagem(const QString& codMensagem) const;
    bool ExisteSegmento(const QString& codSegmento) const;
    QString DescricaoSegmento(const QString& codSegmento) const;
    int QuantidadeCfop(const QString& cfop) const;
    // The branch's tax regime for the NF-e (CODREGTRIBUT), trimmed.
    QString RegimeTributarioNFe() const;
    bool ExisteTipoServico(const QString& codTipoServico) const;
    QString DescricaoTipoServico(const QString& codTipoServico) const;
    bool ExisteAtividadeNfse(const QString& atividade) const;
    QString DescricaoAtividadeNfse(const QString& atividade) const;
    bool ExisteListaServicoNfse(const QString& atividade, const QString& servico) const;
    QString DescricaoListaServicoNfse(const QString& atividade, const QString& servico) const;
    // Another product with the reference (bar code) or the maker's reference.
    bool ReferenciaEmOutroProduto(const QString& referencia, const QString& codProd) const;
    QString ProdutoComRefFabricante(const QString& refFabricante, const QString& codProd) const;
    QString ProdutoPorReferencia(const QString& referencia) const;

    // ---- Rows shown by the screen
    // Every application, with the product's code where it is marked.
    void AbreAplicacoes(TQueryBdeDbExpress& q, const QString& codProd) const;
    // The same: each application and whether the product has it.
    QList<QPair<QString, bool>> Aplicacoes(const QString& codProd) const;
    void AbreIcmsEmpresa(TQueryBdeDbExpress& q, const QString& codProd) const;
    // The product's ICMS per branch as the register keeps it: CODEMPRESA,
    // ALIQICMS, BASEICMS, ALIQICMSECF, SUBSTRIB and CODCLASFIS, a branch a row.
    QList<QVariantMap> IcmsEmpresa(const QString& codProd) const;
    QStringList GradesDoProduto(const QString& codProd) const;
    // Movements of the product in the branch on any of the grades.
    bool MovimentoNasGrades(const QString& codProd, const QStringList& grades) const;
    // What checking (or unchecking) a kind of grade answers: a service or a
    // kit refuses it; leaving the stored kind of a product whose grades moved,
    // or checking one on a product that moved without grades, goes back to
    // the stored kind (`saindo`: the stored kind is being left).
    struct TMarcaGrade {
        enum TAcao { Aceita, Recusa, VoltaAoGravado } acao = Aceita;
        QString mensagem;
        bool informacao = true; // the message as information, else as a warning
    };
    TMarcaGrade MarcaGrade(const QString& codProd, const QString& tipoProd, bool marcado, bool saindo) const;
    bool TemMovimentoMvGeral(const QString& codProd) const;
    void AbreFiliais(TQueryBdeDbExpress& q) const;
    // The first row of a parameter table, by upper-case column (empty when
    // the table is missing or empty).
    QVariantMap LinhaDaTabela(const QString& tabela) const;

    // ---- The user's columns (CADUSUA)
    QString GerenteDoUsuario(const QString& usuario) const;
    // The prices the user may change ("1".."4", "C" for the cost); none
    // where CADUSUA has no such column (every price open).
    std::optional<QString> PrecosAAlterar(const QString& usuario) const;
    QString AlfaDoUsuario(const QString& usuario) const;

    // ---- Search and navigation
    QString CamposPesquisa() const;
    // The columns of PRODUTO in their order, blobs left out.
    QStringList ColunasProduto() const;
    // The product search over this branch: the fields set up for it, the
    // order chosen, the code mode, the price per branch and the day.
    TPesquisaProduto PesquisaProduto(int ordem, int modoCodigo, bool precoPorFilial, const QDate& dataMovimento) const;
    double EstoqueNaFilial(const QString& codProd) const;
    // The next (or previous) product by code, leaving the P and S codes out.
    QString VizinhoPorCodigo(const QString& codProd, bool proximo) const;
    // The next (or previous) product by description: the same description
    // with a code after (before) this one, else the neighbouring description.
    QString VizinhoPorDescricao(const QString& descricao, const QString& codProd, bool proximo) const;

private:
    TConexao* m_conexao;
    QString m_codEmpresa;
};
