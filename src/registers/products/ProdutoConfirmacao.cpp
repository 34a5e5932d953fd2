// What follows the confirmation of the product register.
#include "registers/products/ProdutoConfirmacao.h"

#include "core/Excecoes.h"
#include "core/Mensagens.h"

// An inclusion of a service (trimmed type "S") that was not itself asked for as a related product
// goes on to offer its goods product. Every other inclusion starts the next one. For example,
// inclusao true, relacionado false and tipoProd " S " give PerguntaRelacionado.
TAposGravarProduto FAposGravarProduto(bool inclusao, bool relacionado, const QString& tipoProd, bool produtoSelecionado)
{
    if (inclusao)
        return !relacionado && tipoProd.trimmed() == QLatin1String("S") ? TAposGravarProduto::PerguntaRelacionado
                                                                         : TAposGravarProduto::NovaInclusao;
    // A change shows the product again only when produtoSelecionado is true; otherwise the next
    // change starts.
    return produtoSelecionado ? TAposGravarProduto::MostraGravado : TAposGravarProduto::NovaAlteracao;
}

QString FErroGravacaoProduto(bool inclusao, const QString& detalhe)
{
    // The "\r" puts the database text on a line of its own after the heading.
    return (inclusao ? QStringLiteral("Ocorreu um erro durante a inclusão no cadastro de produtos:\r")
                     : QStringLiteral("Ocorreu um erro durante a atualização do produto:\r"))
           + detalhe;
}

QString FAvisoCodigoIncluido(const QString& descricao, const QString& codProd)
{
    return QStringLiteral("Codigo do produto ") + descricao + QStringLiteral(" é ") + codProd + QLatin1Char('.');
}

// Order matters: an entry runs only when every entry before it passed, and its name is what
// FConfereTudo reports. CodClasFisExit2, FValidaMensagens, CodProdBaixaExit2, ControleSerieExit2
// and ControleLoteExit2 each appear twice. The header fixes the array size at 49, which matches
// these entries.
const TConfirmacaoProduto::TPasso TConfirmacaoProduto::Passos[] = {
    {"CodProdExit2", &ITelaConfirmacaoProduto::CodProdExit2},
    {"ReferenciaExit2", &ITelaConfirmacaoProduto::ReferenciaExit2},
    {"RefFabricanteExit2", &ITelaConfirmacaoProduto::RefFabricanteExit2},
    {"TipoProdExit2", &ITelaConfirmacaoProduto::TipoProdExit2},
    {"TipoServico", &ITelaConfirmacaoProduto::TipoServico},
    {"ConfirmaGrupo", &ITelaConfirmacaoProduto::ConfirmaGrupo},
    {"CodSubGrupoExit2", &ITelaConfirmacaoProduto::CodSubGrupoExit2},
    {"FValidaAtividadeNFSe", &ITelaConfirmacaoProduto::FValidaAtividadeNFSe},
    {"FValidaCodigoAtividadeNFSe", &ITelaConfirmacaoProduto::FValidaCodigoAtividadeNFSe},
    {"FValidaListaServicoNFSe", &ITelaConfirmacaoProduto::FValidaListaServicoNFSe},
    {"DescricaoExit2", &ITelaConfirmacaoProduto::DescricaoExit2},
    {"ConfirmaDescricoesExtras", &ITelaConfirmacaoProduto::ConfirmaDescricoesExtras},
    {"UnidadeEntExit2", &ITelaConfirmacaoProduto::UnidadeEntExit2},
    {"UnidadeSaidaExit2", &ITelaConfirmacaoProduto::UnidadeSaidaExit2},
    {"ConfirmaFatorConversao", &ITelaConfirmacaoProduto::ConfirmaFatorConversao},
    {"MultDivideExit2", &ITelaConfirmacaoProduto::MultDivideExit2},
    {"FatorConvBaixaExit2", &ITelaConfirmacaoProduto::FatorConvBaixaExit2},
    {"MultDivBaixaExit2", &ITelaConfirmacaoProduto::MultDivBaixaExit2},
    {"CodProdBaixaExit2", &ITelaConfirmacaoProduto::CodProdBaixaExit2},
    {"CodLocalExit2", &ITelaConfirmacaoProduto::CodLocalExit2},
    {"ControleSerieExit2", &ITelaConfirmacaoProduto::ControleSerieExit2},
    {"ControleLoteExit2", &ITelaConfirmacaoProduto::ControleLoteExit2},
    {"FValidaControleReceituario", &ITelaConfirmacaoProduto::FValidaControleReceituario},
    {"CodClasFisExit2", &ITelaConfirmacaoProduto::CodClasFisExit2},
    {"FValidaGenero", &ITelaConfirmacaoProduto::FValidaGenero},
    {"FValidaCstIcms", &ITelaConfirmacaoProduto::FValidaCstIcms},
    {"ConfirmaCst", &ITelaConfirmacaoProduto::ConfirmaCst},
    {"CodClasFisExit2", &ITelaConfirmacaoProduto::CodClasFisExit2},
    {"FValidaMensagens", &ITelaConfirmacaoProduto::FValidaMensagens},
    {"FValidaFamilia", &ITelaConfirmacaoProduto::FValidaFamilia},
    {"FValidaCsosn", &ITelaConfirmacaoProduto::FValidaCsosn},
    {"FValidaPrecoMaxVenda", &ITelaConfirmacaoProduto::FValidaPrecoMaxVenda},
    {"ConfirmaFabricante", &ITelaConfirmacaoProduto::ConfirmaFabricante},
    {"ConfirmaFornecedor", &ITelaConfirmacaoProduto::ConfirmaFornecedor},
    {"ConfirmaGradesBaixar", &ITelaConfirmacaoProduto::ConfirmaGradesBaixar},
    {"ConfirmaServicoSemGrade", &ITelaConfirmacaoProduto::ConfirmaServicoSemGrade},
    {"FValidaSegmentos", &ITelaConfirmacaoProduto::FValidaSegmentos},
    {"FValidaMensagens", &ITelaConfirmacaoProduto::FValidaMensagens},
    {"ConfirmaPrecos", &ITelaConfirmacaoProduto::ConfirmaPrecos},
    {"FValidaFimPromocao", &ITelaConfirmacaoProduto::FValidaFimPromocao},
    {"ConfirmaExclusividade", &ITelaConfirmacaoProduto::ConfirmaExclusividade},
    {"CodProdBaixaExit2", &ITelaConfirmacaoProduto::CodProdBaixaExit2},
    {"ControleSerieExit2", &ITelaConfirmacaoProduto::ControleSerieExit2},
    {"ControleLoteExit2", &ITelaConfirmacaoProduto::ControleLoteExit2},
    {"FValidaFornecedorAtivo", &ITelaConfirmacaoProduto::FValidaFornecedorAtivo},
    {"FValidaPisCofins", &ITelaConfirmacaoProduto::FValidaPisCofins},
    {"ConfirmaCfops", &ITelaConfirmacaoProduto::ConfirmaCfops},
    {"ConfirmaCustoEPromocao", &ITelaConfirmacaoProduto::ConfirmaCustoEPromocao},
    {"ConfirmaCadastroGrade", &ITelaConfirmacaoProduto::ConfirmaCadastroGrade},
};

TConfirmacaoProduto::TConfirmacaoProduto(ITelaConfirmacaoProduto& tela, TConexao* conexao)
    : m_tela(tela), m_conexao(conexao)
{
}

QString TConfirmacaoProduto::FConfereTudo()
{
    // Calls each check through its member pointer on the screen and stops at the first refusal, so
    // no later check runs.
    for (const TPasso& passo : Passos)
        if (!(m_tela.*passo.Confere)())
            return QString::fromLatin1(passo.Nome);
    return QString();
}

bool TConfirmacaoProduto::FConfirma()
{
    // Start and end bracket only the checks, and the end runs whether the checks passed or not.
    m_tela.PIniciaConfirmacao();
    const bool aceito = FConfereTudo().isEmpty();
    m_tela.PTerminaConfirmacao();
    if (!aceito) {
        // On a refusal, the pending service code is still taken, so the screen forgets it.
        m_tela.FTomaServicoRelacionado();
        return false;
    }
    const bool inclusao = m_tela.FInclusaoProduto();
    // Only an inclusion can be a related product; during a change, a pending request is ignored
    // here.
    const bool relacionado = m_tela.FProdutoRelacionadoPedido() && inclusao;
    if (relacionado)
        m_tela.PPreparaProdutoRelacionado();
    // The screen's data is read after the related-product preparation.
    TDadosProduto dados = m_tela.DadosDaTela();
    // Taken on every accepted confirmation, related or not, so the screen's pending code is
    // cleared.
    const QString servico = m_tela.FTomaServicoRelacionado();
    // The goods product points to the service it came from, written in the
    // same transaction as the rest of the product.
    if (relacionado)
        dados.Detalhe.insert(QStringLiteral("CODPRODRELACIONADO"), servico);
    // A failed or called-off save returns before any follow-up runs.
    if (!FGrava(dados, inclusao))
        return false;
    PAposGravar(dados.CodProd, inclusao, relacionado);
    return true;
}

bool TConfirmacaoProduto::FGrava(TDadosProduto& dados, bool inclusao)
{
    try {
        TGravacaoProduto(m_conexao).Grava(dados);
    } catch (const EGravacaoInterrompida&) {
        return false;
    } catch (const std::exception& e) {
        // Any other standard exception is shown with its what() text, read as UTF-8.
        MsgAviso(FErroGravacaoProduto(inclusao, QString::fromUtf8(e.what())));
        return false;
    }
    // Reached only when Grava returned normally.
    m_tela.PProdutoGravado(dados.CodProd);
    return true;
}

void TConfirmacaoProduto::PAposGravar(const QString& codProd, bool inclusao, bool relacionado)
{
    // The follow-up is decided before any message, from the screen's product type and selection at
    // this moment.
    const TAposGravarProduto depois =
        FAposGravarProduto(inclusao, relacionado, m_tela.FTipoProduto(), m_tela.FProdutoSelecionado());
    if (inclusao) {
        MsgInformacao(FAvisoCodigoIncluido(m_tela.FDescricaoProduto(), codProd));
        m_tela.POfereceDadosECommerce();
        // The second confirmation, when asked for, starts the next inclusion itself.
        if (depois == TAposGravarProduto::PerguntaRelacionado && m_tela.PPerguntaProdutoRelacionado())
            return;
        m_tela.PNovaInclusao();
        return;
    }
    // A change never shows the code message; it either shows the product again or starts another
    // change.
    if (depois == TAposGravarProduto::MostraGravado)
        m_tela.PMostraGravado(codProd);
    else
        m_tela.PNovaAlteracao();
}
