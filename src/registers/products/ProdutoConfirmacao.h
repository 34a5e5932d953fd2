#pragma once

#include "registers/products/ProdutoGravacao.h"

#include <QString>

class TConexao;

// What the product register does once a product is saved.
enum class TAposGravarProduto {
    NovaInclusao,          // the next inclusion starts
    PerguntaRelacionado,   // a service first offers its goods product, then the next inclusion
    MostraGravado,         // the product changed is shown again, read-only
    NovaAlteracao,         // the next change starts, asking for a code
};
TAposGravarProduto FAposGravarProduto(bool inclusao, bool relacionado, const QString& tipoProd, bool produtoSelecionado);

// The message of a save that failed, with the database's text.
QString FErroGravacaoProduto(bool inclusao, const QString& detalhe);

// The message that gives the code of a product included.
QString FAvisoCodigoIncluido(const QString& descricao, const QString& codProd);

// What the confirmation of the product register asks of the register's
// screen: its checks, each a field's or a page's (false, after telling the
// user and with the focus on what to mend, stops the confirmation), and what
// the screen does around the save.
class ITelaConfirmacaoProduto
{
public:
    virtual ~ITelaConfirmacaoProduto() = default;
    virtual bool CodProdExit2() = 0;
    virtual bool ReferenciaExit2() = 0;
    virtual bool RefFabricanteExit2() = 0;
    virtual bool TipoProdExit2() = 0;
    virtual bool TipoServico() = 0;
    virtual bool ConfirmaGrupo() = 0;
    virtual bool CodSubGrupoExit2() = 0;
    virtual bool FValidaAtividadeNFSe() = 0;
    virtual bool FValidaCodigoAtividadeNFSe() = 0;
    virtual bool FValidaListaServicoNFSe() = 0;
    virtual bool DescricaoExit2() = 0;
    virtual bool ConfirmaDescricoesExtras() = 0;
    virtual bool UnidadeEntExit2() = 0;
    virtual bool UnidadeSaidaExit2() = 0;
    virtual bool ConfirmaFatorConversao() = 0;
    virtual bool MultDivideExit2() = 0;
    virtual bool FatorConvBaixaExit2() = 0;
    virtual bool MultDivBaixaExit2() = 0;
    virtual bool CodProdBaixaExit2() = 0;
    virtual bool CodLocalExit2() = 0;
    virtual bool ControleSerieExit2() = 0;
    virtual bool ControleLoteExit2() = 0;
    virtual bool FValidaControleReceituario() = 0;
    virtual bool CodClasFisExit2() = 0;
    virtual bool FValidaGenero() = 0;
    virtual bool FValidaCstIcms() = 0;
    virtual bool ConfirmaCst() = 0;
    virtual bool FValidaMensagens() = 0;
    virtual bool FValidaFamilia() = 0;
    virtual bool FValidaCsosn() = 0;
    virtual bool FValidaPrecoMaxVenda() = 0;
    virtual bool ConfirmaFabricante() = 0;
    virtual bool ConfirmaFornecedor() = 0;
    virtual bool ConfirmaGradesBaixar() = 0;
    virtual bool ConfirmaServicoSemGrade() = 0;
    virtual bool FValidaSegmentos() = 0;
    virtual bool ConfirmaPrecos() = 0;
    virtual bool FValidaFimPromocao() = 0;
    virtual bool ConfirmaExclusividade() = 0;
    virtual bool FValidaFornecedorAtivo() = 0;
    virtual bool FValidaPisCofins() = 0;
    virtual bool ConfirmaCfops() = 0;
    virtual bool ConfirmaCustoEPromocao() = 0;
    virtual bool ConfirmaCadastroGrade() = 0;

    // The checks start (the focus on Ok, the fields' exits know they run
    // from the confirmation) and end.
    virtual void PIniciaConfirmacao() = 0;
    virtual void PTerminaConfirmacao() = 0;
    virtual bool FInclusaoProduto() const = 0;
    // A goods product asked for after its service: the service's code (empty
    // when none) handed over and forgotten by the screen.
    virtual bool FProdutoRelacionadoPedido() const = 0;
    virtual QString FTomaServicoRelacionado() = 0;
    virtual void PPreparaProdutoRelacionado() = 0;
    virtual TDadosProduto DadosDaTela() const = 0;
    virtual QString FTipoProduto() const = 0;
    virtual QString FDescricaoProduto() const = 0;
    virtual bool FProdutoSelecionado() const = 0;
    // After the commit: the code shown and the fiscal database's copy.
    virtual void PProdutoGravado(const QString& codProd) = 0;
    // After an inclusion: the e-commerce data offered.
    virtual void POfereceDadosECommerce() = 0;
    // A service included offers its goods product: true when the second
    // confirmation started the next inclusion itself.
    virtual bool PPerguntaProdutoRelacionado() = 0;
    virtual void PNovaInclusao() = 0;
    virtual void PMostraGravado(const QString& codProd) = 0;
    virtual void PNovaAlteracao() = 0;
};

// The confirmation of the product register: the checks in their fixed order
// (the first that answers false stops it), the save and what follows it.
class TConfirmacaoProduto
{
public:
    struct TPasso {
        const char* Nome;
        bool (ITelaConfirmacaoProduto::*Confere)();
    };
    // The checks in the order they run; some run twice, the later time
    // after the fields an earlier check may have changed.
    static const TPasso Passos[49];

    TConfirmacaoProduto(ITelaConfirmacaoProduto& tela, TConexao* conexao);

    // The whole confirmation; true when the product was saved.
    bool FConfirma();
    // The checks: the name of the one that refused, empty when all passed.
    QString FConfereTudo();
    // The product saved (the goods product of a service pointing to it);
    // false when the save failed or was called off.
    bool FGrava(TDadosProduto& dados, bool inclusao);
    void PAposGravar(const QString& codProd, bool inclusao, bool relacionado);

private:
    ITelaConfirmacaoProduto& m_tela;
    TConexao* m_conexao;
};
