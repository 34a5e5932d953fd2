// Product register: the confirmation (the ordered checks, then the save).
#include "registers/products/FCdProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "registers/products/ProdutoPrecos.h"
#include "registers/products/ProdutoTributos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
QVariant TextoOuNulo(const QString& t)
{
    const QString s = t.trimmed();
    return s.isEmpty() ? QVariant() : QVariant(s);
}
QString SN(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }
}

// The confirmation's checks in their fixed order; each slot answers true to
// go on. Slots without a check of this screen yet pass.
QList<std::function<bool()>> TFCdProd::TabelaVerificacoes()
{
    auto passa = [] { return true; };
    return {
        /* 1 */ [this] { return CodProdExit2(); },
        /* 2 */ [this] { return ReferenciaExit2(); },
        /* 3 */ [this] { return RefFabricanteExit2(); },
        /* 4 */ [this] { return TipoProdExit2(); },
        /* 5 */ [this] { return TipoServico(); },
        /* 6 */ [this] { return CodGrupoExit(true) && CodSubGrupoExit2(); },
        /* 7 */ [this] { return FValidaAtividadeNFSe(); },
        /* 8 */ [this] { return FValidaCodigoAtividadeNFSe() && FValidaListaServicoNFSe(); },
        /* 9 */
        [this] {
            if (!DescricaoExit2())
                return false;
            PValidaCaracteresDescricao(Descricao2, true);
            PValidaCaracteresDescricao(Descricao3, true);
            return true;
        },
        /* 10 */ [this] { return UnidadeEntExit2() && UnidadeSaidaExit2(); },
        /* 11 */
        [this] {
            if (FatorConversao->isEnabled() && FatorConversao->Valor() == 0)
                return FalhaCampo(FatorConversao, QStringLiteral("Fator de Conversão não pode ficar em branco."), false);
            return true;
        },
        /* 12 */ [this] { return MultDivideExit2(); },
        /* 13 */ [this] { return FatorConvBaixaExit2() && MultDivBaixaExit2() && CodProdBaixaExit2(); },
        /* 14 */ [this] { return CodLocalExit2(); },
        /* 15 */ [this] { return ControleSerieExit2() && ControleLoteExit2() && FValidaControleReceituario(); },
        /* 16 */
        [this] {
            return CodClasFisExit2() && FValidaGenero() && FValidaCstIcms() && CTExit2(true) && CodClasFisExit2()
                   && FValidaMensagens();
        },
        /* 17 */ [this] { return FValidaFamilia(); },
        /* 18 */ [this] { return FValidaCsosn(); },
        /* 19 */ [this] { return FValidaPrecoMaxVenda(); },
        /* 20 */ [this] { return CodFabric->text().trimmed().isEmpty() || CodFabricExit2(); },
        /* 21 */ [this] { return edCodFornec->text().trimmed().isEmpty() || FornecedorExit2(); },
        /* 22 */
        [this] {
            if (!UsaGradeBaixar || CodProdBaixa->text().trimmed().isEmpty())
                return true;
            if (btGradeBaixar->isEnabled() && m_gradesBaixar.size() != ListaGrades().size())
                return FalhaCampo(btGradeBaixar,
                                  QStringLiteral("Existem grades do produto que não foram relacionadas com grades do produto a "
                                                 "baixar."),
                                  false);
            if (TipoGradeMarcado() == 2) {
                // A kind "especial" moves the one row of the consumption product.
                m_gradesBaixar.clear();
                for (const QString& g : ListaGrades())
                    m_gradesBaixar << qMakePair(g, QStringLiteral("0000"));
            }
            return true;
        },
        /* 23 */
        [this] {
            if (Param(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLEGRADE")) == QLatin1String("S")
                && TipoProd->text().trimmed() == QLatin1String("S") && TipoGradeMarcado() > 0) {
                MsgInformacao(QStringLiteral("Este produto e um serviço e não poderá controlar grade."));
                DesmarcaTipoGrade(false);
                return false;
            }
            return true;
        },
        /* 24 */ [this] { return FValidaSegmentos() && FValidaMensagens(); },
        /* 25 */
        [this] {
            for (int n = 1; n <= 4; ++n)
                if (!PrecoExit2(n))
                    return false;
            return FValidaFimPromocao();
        },
        /* 26 */
        [this] {
            return FValidaExclusividadeControles(TRegrasControlesProduto::Grade)
                   && FValidaExclusividadeControles(TRegrasControlesProduto::Lote)
                   && FValidaExclusividadeControles(TRegrasControlesProduto::Serie) && CodProdBaixaExit2() && ControleSerieExit2()
                   && ControleLoteExit2();
        },
        /* 27 */ [this] { return FValidaFornecedorAtivo(); },
        /* 28 */ [this] { return FValidaPisCofins(); },
        /* 29 */
        [this] {
            if (Param(QStringLiteral("PARANF"), QStringLiteral("IMPORTACFOPORCPDV")) != QLatin1String("S"))
                return true;
            return FValidaCfop(CFOPDentroUF, QStringLiteral("5")) && FValidaCfop(CFOPForaUF, QStringLiteral("6"));
        },
        /* 30, 31 */
        [this] {
            const TFalhaPreco f = FVerificaCustoEPromocao(
                Param(QStringLiteral("PARAFAT"), QStringLiteral("ACEITACUSTOZERO")) != QLatin1String("N"),
                PrecoCusto->Valor(), Preco[0]->Valor(), PrecoPromocional->Valor());
            return f.mensagem.isEmpty()
                   || FalhaCampo(f.campo == QLatin1String("PrecoCusto") ? static_cast<QWidget*>(PrecoCusto) : PrecoPromocional,
                                 f.mensagem, false, Precos);
        },
        /* 32 */
        [this] {
            if (!Grade->isEnabled() || !FConfirmaCadastroGrade())
                return true;
            PageProdutos->setCurrentWidget(DadosIniciais);
            btGrade->click();
            return false;
        },
    };
}

TDadosProduto TFCdProd::DadosDaTela() const
{
    TDadosProduto d;
    d.Opcao = OpcaoProd.Opcao();
    d.CodProd = CodProd->text().trimmed();
    d.ModoCodigo = ModoCodigoProduto;
    d.CodEmpresa = LoginContext().CodEmpresa;
    d.DataMovimento = LoginContext().DataMovimentoData();
    const QString tipo = TipoProd->text().trimmed();
    QVariantMap& p = d.Produto;
    p.insert(QStringLiteral("TIPOPROD"), tipo == QLatin1String("T")   ? QStringLiteral("R")
                                         : tipo == QLatin1String("P") ? QStringLiteral("V")
                                                                      : tipo);
    p.insert(QStringLiteral("ATIVO"), Desativado->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
    for (const auto& [coluna, campo] : ColunasMarca)
        p.insert(QString::fromLatin1(coluna), SN(this->*campo));
    for (const auto& [coluna, campo] : ColunasTexto)
        p.insert(QString::fromLatin1(coluna), (this->*campo)->text().trimmed());
    for (const auto& [coluna, campo] : ColunasNumero)
        p.insert(QString::fromLatin1(coluna), (this->*campo)->Valor());
    p.insert(QStringLiteral("CODPRODBAIXA"), CodProdBaixa->text().trimmed());
    p.insert(QStringLiteral("FATORCONVBAIXA"), FatorConvBaixa->Valor());
    if (!UsaFarmaciaPopular->isHidden())
        p.insert(QStringLiteral("FARMACIAPOPULAR"), SN(UsaFarmaciaPopular));
    if (!ContaCxa->isHidden())
        p.insert(QStringLiteral("CONTACXA"), TextoOuNulo(ContaCxaDigitos()));
    if (!CodVolume->isHidden())
        p.insert(QStringLiteral("CODVOLUME"), TextoOuNulo(CodVolume->text().trimmed()));
    if (Param(QStringLiteral("PARAFAT"), QStringLiteral("UTILIZACONTROLEENTREGA")) == QLatin1String("S")) {
        p.insert(QStringLiteral("LIMINILOTEENTREGA"), LimIniLoteEntrega->Valor());
        p.insert(QStringLiteral("LIMFIMLOTEENTREGA"), LimFimLoteEntrega->Valor());
    }
    p.insert(QStringLiteral("MULTDIVBAIXA"), MultDivBaixa->text().trimmed());
    if (Param(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLESERIE")) == QLatin1String("S"))
        p.insert(QStringLiteral("CONTROLESERIE"), ControleSerie->text().trimmed());
    if (Param(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLELOTE")) == QLatin1String("S"))
        p.insert(QStringLiteral("CONTROLELOTE"), ControleLote->text().trimmed());
    p.insert(QStringLiteral("GARANTIA"), Garantia->text().trimmed().toInt());
    std::array<bool, 6> tipos{};
    for (int i = 0; i < 6; ++i)
        tipos[size_t(i)] = TipoDiversos[i]->isChecked();
    p.insert(QStringLiteral("TIPODIVERSOS"), GravaTipoDiversos(tipos));
    GravaTributosExtras(p);
    if (Param(QStringLiteral("PARANF"), QStringLiteral("IMPORTACFOPORCPDV")) == QLatin1String("S")) {
        p.insert(QStringLiteral("CFOPDENTROUF"), CFOPDentroUF->text().trimmed());
        p.insert(QStringLiteral("CFOPFORAUF"), CFOPForaUF->text().trimmed());
    }
    p.insert(QStringLiteral("CODFAMILIA"), TextoOuNulo(CodFamilia->text()));
    if (Param(QStringLiteral("PARAFAT"), QStringLiteral("FORMULAPV")).isEmpty())
        p.insert(QStringLiteral("SUGESTAO"), Sugestao->Valor());
    if (Param(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLESERIE")) == QLatin1String("S"))
        p.insert(QStringLiteral("ACEITAPRECOZERO"), SN(AceitaPrecoZero));
    for (int n = 0; n < 4; ++n)
        p.insert(QStringLiteral("CAMPOLIVRE%1").arg(n + 1), EdCampoLivre[n]->text());
    p.insert(QStringLiteral("OBSERVACAO"), Observacao->toPlainText());

    QVariantMap& det = d.Detalhe;
    det.insert(QStringLiteral("ALIQPIS"), AliqPis->Valor());
    det.insert(QStringLiteral("ALIQCOFINS"), AliqCofins->Valor());
    det.insert(QStringLiteral("PIS_CST"), CstPis->text().trimmed().isEmpty() ? QString() : ZeroEsquerda(CstPis->text().trimmed(), 2));
    det.insert(QStringLiteral("COFINS_CST"), CstCofins->text().trimmed().isEmpty() ? QString() : ZeroEsquerda(CstCofins->text().trimmed(), 2));
    det.insert(QStringLiteral("CODCSOSN"), CodCsosn->text().trimmed().isEmpty() ? QString() : ZeroEsquerda(CodCsosn->text().trimmed(), 4));
    det.insert(QStringLiteral("CONTROLERECEITUARIO"),
               ControleReceituario->text().trimmed().isEmpty() ? QStringLiteral("N") : ControleReceituario->text().trimmed());
    det.insert(QStringLiteral("PRECOMAXVENDA"), PrecoMaxVenda->Valor());
    det.insert(QStringLiteral("CODIGOATIVIDADE"), CodigoAtividadeNFSe->text().trimmed());
    det.insert(QStringLiteral("CODIGOLISTASERVICO"), CodigoListaServicoNFSe->text().trimmed());
    det.insert(QStringLiteral("PIS_ST"), ckPisSt->isChecked() ? 1 : 0);
    det.insert(QStringLiteral("COFINS_ST"), ckCofinsSt->isChecked() ? 1 : 0);
    d.GravaIcmsEmpresa = Param(QStringLiteral("PARACAD"), QStringLiteral("TRIBUTACAOICMSEMPRESA")) == QLatin1String("S");
    d.IcmsEmpresa = m_icmsEmpresa;

    static const char* const lucros[] = {"LUCRO", "LUCRO2", "LUCRO3", "LUCRO4"};
    static const char* const precos[] = {"PRECO", "PRECO2", "PRECO3", "PRECO4"};
    static const char* const descs[] = {"DESCRICAOPRECO", "DESCRICAOPRECO2", "DESCRICAOPRECO3", "DESCRICAOPRECO4"};
    for (int n = 0; n < 4; ++n) {
        d.Precos.insert(QString::fromLatin1(lucros[n]), Lucro[n]->Valor());
        d.Precos.insert(QString::fromLatin1(precos[n]), Preco[n]->Valor());
        d.Precos.insert(QString::fromLatin1(descs[n]), DescricaoPreco[n]->text().trimmed().left(10));
        d.TextosPreco << Preco[n]->text();
    }
    const bool promocao = PrecoPromocional->Valor() > 0 && DataIniPromocao->DataValor().isValid()
                          && DataFimPromocao->DataValor().isValid();
    d.Precos.insert(QStringLiteral("PRECOPROMO"), promocao ? PrecoPromocional->Valor() : 0.0);
    d.Precos.insert(QStringLiteral("DATAINIPROMO"), promocao ? QVariant(DataIniPromocao->DataValor()) : QVariant(QMetaType::fromType<QDate>()));
    d.Precos.insert(QStringLiteral("DATAFIMPROMO"), promocao ? QVariant(DataFimPromocao->DataValor()) : QVariant(QMetaType::fromType<QDate>()));
    d.GravaAplicacoes = ListaAplic->isEnabled();
    d.Aplicacoes = AplicacoesMarcadas();
    d.PrecoPorFilial = Param(QStringLiteral("PARAFAT"), QStringLiteral("PRECOPORFILIAL")) == QLatin1String("S");
    d.Grade = TipoGradeMarcado();
    d.Grades = ListaGrades();
    d.GradesBaixar = m_gradesBaixar;
    for (const QString& l : m_barrasPorGrade)
        d.BarrasPorGrade.insert(l.section(QLatin1Char('='), 0, 0), l.section(QLatin1Char('='), 1));
    for (const QString& l : m_precosPorGrade)
        d.PrecosPorGrade.insert(l.section(QLatin1Char('='), 0, 0), l.section(QLatin1Char('='), 1));
    d.PrecoCusto = PrecoCusto->Valor();
    d.PrecoMedio = PrecoMedio->Valor();
    if (m_temCalculoCusto)
        d.Composicao = FColunasComposicaoCusto(m_calculoCusto, m_dataCusto);
    d.EstMinimo = EstMinimo->Valor();
    d.EstMaximo = EstMaximo->Valor();
    d.PrincipalFornec = edCodFornec->text().trimmed();
    d.ChaveUnidades = m_chaveUnidades;
    d.CodTipoServico = tipo == QLatin1String("S") ? CodTipoServico->text().trimmed() : QString();
    d.TextoCusto = PrecoCusto->text();
    d.PropagarCusto = cbxPropagar->isChecked();
    d.DecimaisPreco = Preco[0]->Decimais();
    d.DecimaisCusto = PrecoCusto->Decimais();
    return d;
}

void TFCdProd::Confirma() { BtOkClick(); }

bool TFCdProd::PPerguntaProdutoRelacionado()
{
    if (Param(QStringLiteral("PARACAD"), QStringLiteral("GERAPRODUTORELACIONADO")) != QLatin1String("S"))
        return false;
    if (!MsgPergunta(QStringLiteral("Deseja gerar um produto relacionado a este serviço?")))
        return false;
    ProdutoRelacionado = true;
    CodServicoRelacionado.clear();
    BtOkClick();
    return true;
}

void TFCdProd::PPreparaProdutoRelacionado()
{
    CodServicoRelacionado = CodProd->text().trimmed();
    CodProd->clear();
    TipoProd->setText(QStringLiteral("T"));
    CodGrupo->setText(QStringLiteral("001"));
    CodigoAtividadeNFSe->clear();
    CodigoListaServicoNFSe->clear();
    AliqISS->SetValor(0);
}

void TFCdProd::BtOkClick()
{
    auto* ok = findChild<QPushButton*>(QStringLiteral("BtOk"));
    ok->setFocus();
    m_confirmando = true;
    bool aceito = true;
    for (const auto& verifica : TabelaVerificacoes())
        if (!verifica()) {
            aceito = false;
            break;
        }
    m_confirmando = false;
    if (!aceito) {
        ProdutoRelacionado = false;
        CodServicoRelacionado.clear();
        return;
    }
    const bool inclusao = OpcaoProd == TOpcao::Inclusao;
    const bool relacionado = ProdutoRelacionado && inclusao;
    if (relacionado)
        PPreparaProdutoRelacionado();
    TDadosProduto dados = DadosDaTela();
    ProdutoRelacionado = false;
    const QString servico = CodServicoRelacionado;
    CodServicoRelacionado.clear();
    // The goods product points to the service it came from, written in the
    // same transaction as the rest of the product.
    if (relacionado)
        dados.Detalhe.insert(QStringLiteral("CODPRODRELACIONADO"), servico);
    try {
        TGravacaoProduto(Conexao()).Grava(dados);
    } catch (const EGravacaoInterrompida&) {
        return;
    } catch (const std::exception& e) {
        MsgAviso((inclusao ? QStringLiteral("Ocorreu um erro durante a inclusão no cadastro de produtos:\r")
                           : QStringLiteral("Ocorreu um erro durante a atualização do produto:\r"))
                 + QString::fromUtf8(e.what()));
        return;
    }
    CodProd->setText(dados.CodProd);
    // The fiscal database gets its copy after the main commit.
    PCopiaParaRemoto(dados.CodProd);
    if (inclusao) {
        MsgInformacao(QStringLiteral("Codigo do produto ") + Descricao->text() + QStringLiteral(" é ") + dados.CodProd
                      + QLatin1Char('.'));
        if (btDadosECommerce->isVisible() && btDadosECommerce->isEnabled()
            && MsgPergunta(QStringLiteral("Deseja informar os dados de E-Commerce para este produto?")))
            btDadosECommerce->click();
        // The second confirmation, when asked for, starts the next inclusion itself.
        if (!relacionado && TipoProd->text().trimmed() == QLatin1String("S") && PPerguntaProdutoRelacionado())
            return;
        OpcaoProd.Inicia(TOpcao::Inclusao);
        GradeAtual = -1;
        PExecutaOpcao();
        return;
    }
    if (ProdutoSelecionado) {
        CodProdMostrar = dados.CodProd;
        OpcaoProd.Inicia(TOpcao::Pesquisa);
        PMostraDados();
        PCamposNaoEnabled();
        Botao("BtOk", false);
        Botao("BtAnterior", true);
        Botao("BtProximo", true);
        PermiteEditar = false;
        PTestaPermissao();
        return;
    }
    OpcaoProd.Inicia(TOpcao::Alteracao);
    PExecutaOpcao();
    PCamposNaoEnabled();
    CodProd->setEnabled(true);
    CodProd->setFocus();
}
