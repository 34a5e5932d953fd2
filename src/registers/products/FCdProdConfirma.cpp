// Product register: the confirmation (the ordered checks, then the save).
#include "registers/products/FCdProd.h"
#include "core/ui/GrupoRadio.h"
#include "registers/products/ProdutoConfirmacao.h"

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
#include "registers/products/ProdutoValores.h"
#include "registers/products/ProdutoVerificacoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

// Runs the product confirmation and turns the screen into the records it saves. Each Confirma*
// check returns true to let the run go on; on failure it either leaves the message to FalhaCampo
// or shows its own and resets the field. ValoresDaTela collects raw screen values, and DadosDaTela
// passes them through TRegrasValoresProduto into a TDadosProduto. BtOkClick hands the form and its
// connection to TConfirmacaoProduto, whose FConfirma drives the run. PIniciaConfirmacao and
// PTerminaConfirmacao bracket it with m_confirmando, which PAvisaMovimentoBaixa reads to stay
// silent, and the P* methods after the save reset or reload the screen.
bool TFCdProd::ConfirmaGrupo() { return CodGrupoExit(true); }

bool TFCdProd::ConfirmaDescricoesExtras()
{
    PValidaCaracteresDescricao(Descricao2, true);
    PValidaCaracteresDescricao(Descricao3, true);
    return true;
}

bool TFCdProd::ConfirmaFatorConversao()
{
    // FalhaCampo is reached only when there is a message, and its result becomes the method's
    // result.
    const QString falha = FVerificaFatorConversao(FatorConversao->isEnabled(), FatorConversao->Valor());
    return falha.isEmpty() || FalhaCampo(FatorConversao, falha, false);
}

bool TFCdProd::ConfirmaCst() { return CTExit2(true); }

bool TFCdProd::ConfirmaFabricante() { return CodFabric->text().trimmed().isEmpty() || CodFabricExit2(); }

bool TFCdProd::ConfirmaFornecedor() { return edCodFornec->text().trimmed().isEmpty() || FornecedorExit2(); }

bool TFCdProd::ConfirmaGradesBaixar()
{
    // Skipped unless grade relations are in use and a product to consume is filled in.
    if (!UsaGradeBaixar || CodProdBaixa->text().trimmed().isEmpty())
        return true;
    const QString falha =
        FVerificaGradesBaixar(btGradeBaixar->isEnabled(), TipoGradeMarcado(), ListaGrades(), m_gradesBaixar);
    return falha.isEmpty() || FalhaCampo(btGradeBaixar, falha, false);
}

bool TFCdProd::ConfirmaServicoSemGrade()
{
    // The grade-control parameter counts only when it is exactly "S".
    const QString falha = FVerificaServicoSemGrade(
        Param(QStringLiteral("PARAFAT"), QStringLiteral("CONTROLEGRADE")) == QLatin1String("S"), TipoProd->text(),
        TipoGradeMarcado());
    if (falha.isEmpty())
        return true;
    // On failure the grade type is unmarked as well as reported, so the user must choose it again.
    MsgInformacao(falha);
    DesmarcaTipoGrade(false);
    return false;
}

bool TFCdProd::ConfirmaPrecos()
{
    // Price levels are numbered 1 to 4 for PrecoExit2, while the Preco array runs 0 to 3. The loop
    // stops at the first level that fails.
    for (int n = 1; n <= 4; ++n)
        if (!PrecoExit2(n))
            return false;
    return true;
}

bool TFCdProd::ConfirmaExclusividade()
{
    // Short-circuit order: lot is checked only if grade passes, and serial only if lot passes.
    return FValidaExclusividadeControles(TRegrasControlesProduto::Grade)
           && FValidaExclusividadeControles(TRegrasControlesProduto::Lote)
           && FValidaExclusividadeControles(TRegrasControlesProduto::Serie);
}

bool TFCdProd::ConfirmaCfops()
{
    // CFOPs are checked only when the PARANF parameter is "S"; otherwise this step always passes.
    if (Param(QStringLiteral("PARANF"), QStringLiteral("IMPORTACFOPORCPDV")) != QLatin1String("S"))
        return true;
    // The in-state field is checked against "5" and the out-of-state field against "6".
    return FValidaCfop(CFOPDentroUF, QStringLiteral("5")) && FValidaCfop(CFOPForaUF, QStringLiteral("6"));
}

bool TFCdProd::ConfirmaCustoEPromocao()
{
    const TFalhaPreco f = FVerificaCustoEPromocao(
        Param(QStringLiteral("PARAFAT"), QStringLiteral("ACEITACUSTOZERO")) != QLatin1String("N"), PrecoCusto->Valor(),
        Preco[0]->Valor(), PrecoPromocional->Valor());
    return f.mensagem.isEmpty()
           || FalhaCampo(f.campo == QLatin1String("PrecoCusto") ? static_cast<QWidget*>(PrecoCusto) : PrecoPromocional,
                         f.mensagem, false, Precos);
}

bool TFCdProd::ConfirmaCadastroGrade()
{
    // This step passes when grades are disabled or no grade registration is due. Otherwise it
    // returns false to halt the save and opens the grade screen from the first page.
    if (!Grade->isEnabled() || !FConfirmaCadastroGrade())
        return true;
    PageProdutos->setCurrentWidget(DadosIniciais);
    btGrade->click();
    return false;
}

// Columns read from the screen for the confirmation only (the rules decide
// which of them are written).
const TFCdProd::TColunaTela<QLineEdit> TFCdProd::ColunasConfirmaTexto[2] = {
    {"CODPRODBAIXA", &TFCdProd::CodProdBaixa}, {"GARANTIA", &TFCdProd::Garantia}};

// Checkbox columns read only for the confirmation, stored as booleans.
const TFCdProd::TColunaTela<QCheckBox> TFCdProd::ColunasConfirmaMarca[4] = {
    {"ACEITAPRECOZERO", &TFCdProd::AceitaPrecoZero}, {"FARMACIAPOPULAR", &TFCdProd::UsaFarmaciaPopular},
    {"PIS_ST", &TFCdProd::ckPisSt},                  {"COFINS_ST", &TFCdProd::ckCofinsSt}};

// Inserts one key per table row, named by its column and holding valor applied to the widget that
// the member pointer selects. QVariantMap::insert replaces an existing key, so a column repeated
// in a later table wins.
template <class T, size_t N, class F>
void TFCdProd::LeColunas(const TColunaTela<T> (&tabela)[N], QVariantMap& campos, F valor) const
{
    for (const auto& [coluna, campo] : tabela)
        campos.insert(QString::fromLatin1(coluna), valor(this->*campo));
}

TValoresProduto TFCdProd::ValoresDaTela() const
{
    TValoresProduto v;
    v.TipoProd = TipoProd->text().trimmed();
    v.Desativado = Desativado->isChecked();
    const auto texto = [](const QLineEdit* e) { return QVariant(e->text().trimmed()); };
    const auto numero = [](const TEditNumerico* e) { return QVariant(e->Valor()); };
    const auto marca = [](const QCheckBox* c) { return QVariant(c->isChecked()); };
    // Order matters only for repeated columns: a later table overwrites an earlier one.
    LeColunas(ColunasTexto, v.Campos, texto);
    LeColunas(ColunasConfirmaTexto, v.Campos, texto);
    LeColunas(ColunasDetalheTexto, v.Campos, texto);
    LeColunas(ColunasNumero, v.Campos, numero);
    LeColunas(ColunasDetalheNumero, v.Campos, numero);
    LeColunas(ColunasMarca, v.Campos, marca);
    LeColunas(ColunasConfirmaMarca, v.Campos, marca);
    v.Campos.insert(QStringLiteral("CONTACXA"), ContaCxaDigitos());
    // Only where the second currency is used: elsewhere the fields were never
    // loaded, and writing them would zero what an earlier setting stored.
    v.Campos.insert(QStringLiteral("TIPOENTREGA"),
                    RgTipoEntrega->Valor() == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("R"));
    // A negative index, as when nothing is chosen, is stored as "0". For example, -1 becomes "0"
    // and 2 becomes "2".
    v.Campos.insert(QStringLiteral("TIPOLISTA"), QString::number(qMax(0, rgTipoLista->ItemIndex())));
    if (UsaItemPortaria) {
        v.Campos.insert(QStringLiteral("ITEMPORTARIA790"), ItemPortaria790->text().trimmed());
        v.Campos.insert(QStringLiteral("ITEMPORTARIAFORAUF"), ItemPortariaForaUF->text().trimmed());
        // A new description goes out again with the next fiscal file.
        if (OpcaoProd == TOpcao::Inclusao || Descricao->text().trimmed() != m_descricaoLida)
            v.Campos.insert(QStringLiteral("ENVIADO"), QStringLiteral("N"));
    }
    if (m_segundaMoeda) {
        v.Campos.insert(QStringLiteral("PRECODOLAR"), PrecoDolar->Valor());
        v.Campos.insert(QStringLiteral("CUSTODOLAR"), CustoDolar->Valor());
    }
    // EdCampoLivre[0..3] become CAMPOLIVRE1..CAMPOLIVRE4. Unlike most fields, they are stored
    // untrimmed.
    for (int n = 0; n < 4; ++n)
        v.Campos.insert(QStringLiteral("CAMPOLIVRE%1").arg(n + 1), EdCampoLivre[n]->text());
    v.Campos.insert(QStringLiteral("OBSERVACAO"), Observacao->toPlainText());
    // Visibility flags let the rules skip values whose widgets this configuration hides.
    v.MostraFarmaciaPopular = !UsaFarmaciaPopular->isHidden();
    v.MostraContaCxa = !ContaCxa->isHidden();
    v.MostraVolume = !CodVolume->isHidden();
    for (size_t i = 0; i < 6; ++i)
        v.TiposDiversos[i] = TipoDiversos[i]->isChecked();
    for (size_t n = 0; n < 4; ++n) {
        v.Lucros[n] = Lucro[n]->Valor();
        v.Precos[n] = Preco[n]->Valor();
        v.DescricoesPreco[n] = DescricaoPreco[n]->text();
        // The displayed text is kept beside the numeric value, in the same 0..3 order.
        v.TextosPreco << Preco[n]->text();
    }
    v.PrecoPromocional = PrecoPromocional->Valor();
    v.InicioPromocao = DataIniPromocao->DataValor();
    v.FimPromocao = DataFimPromocao->DataValor();
    v.BarrasPorGrade = m_barrasPorGrade;
    v.PrecosPorGrade = m_precosPorGrade;
    v.CodTipoServico = CodTipoServico->text().trimmed();
    return v;
}

TDadosProduto TFCdProd::DadosDaTela() const
{
    TDadosProduto d;
    d.Opcao = OpcaoProd.Opcao();
    d.CodProd = CodProd->text().trimmed();
    d.ModoCodigo = ModoCodigoProduto;
    d.CodEmpresa = LoginContext().CodEmpresa;
    d.DataMovimento = LoginContext().DataMovimentoData();
    // The rules object fills d from the screen values first. GravaTributosExtras then adds to
    // d.Produto, so it must come after Preenche.
    TRegrasValoresProduto(m_paraFat, m_paraCad, m_paraNf).Preenche(ValoresDaTela(), d);
    GravaTributosExtras(d.Produto);
    d.IcmsEmpresa = m_icmsEmpresa;
    d.GravaAplicacoes = ListaAplic->isEnabled();
    d.Aplicacoes = AplicacoesMarcadas();
    d.Grade = TipoGradeMarcado();
    d.Grades = ListaGrades();
    d.GradesBaixar = m_gradesBaixar;
    d.PrecoCusto = PrecoCusto->Valor();
    d.PrecoMedio = PrecoMedio->Valor();
    // The cost composition is filled in only when a cost calculation was loaded.
    if (m_temCalculoCusto)
        d.Composicao = FColunasComposicaoCusto(m_calculoCusto, m_dataCusto);
    d.EstMinimo = EstMinimo->Valor();
    d.EstMaximo = EstMaximo->Valor();
    d.PrincipalFornec = edCodFornec->text().trimmed();
    d.ChaveUnidades = m_chaveUnidades;
    d.TextoCusto = PrecoCusto->text();
    d.PropagarCusto = cbxPropagar->isChecked();
    // Decimal places come from the first price level.
    d.DecimaisPreco = Preco[0]->Decimais();
    d.DecimaisCusto = PrecoCusto->Decimais();
    return d;
}

void TFCdProd::Confirma() { BtOkClick(); }

bool TFCdProd::PPerguntaProdutoRelacionado()
{
    // Does nothing, and returns false, unless the parameter is "S" and the user agrees.
    if (Param(QStringLiteral("PARACAD"), QStringLiteral("GERAPRODUTORELACIONADO")) != QLatin1String("S"))
        return false;
    if (!MsgPergunta(QStringLiteral("Deseja gerar um produto relacionado a este serviço?")))
        return false;
    // The flag and the cleared code let the save that follows hand the product over for relating,
    // through FProdutoRelacionadoPedido and FTomaServicoRelacionado.
    ProdutoRelacionado = true;
    CodServicoRelacionado.clear();
    BtOkClick();
    return true;
}

void TFCdProd::PPreparaProdutoRelacionado()
{
    // The service code is kept before CodProd is cleared, so the new product gets a fresh code.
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
    TConfirmacaoProduto(*this, Conexao()).FConfirma();
}

void TFCdProd::PIniciaConfirmacao()
{
    // Focusing BtOk also makes PAvisaMovimentoBaixa skip its warnings, besides m_confirmando.
    findChild<QPushButton*>(QStringLiteral("BtOk"))->setFocus();
    m_confirmando = true;
}

void TFCdProd::PTerminaConfirmacao()
{
    m_confirmando = false;
}

bool TFCdProd::FInclusaoProduto() const
{
    return OpcaoProd == TOpcao::Inclusao;
}

bool TFCdProd::FProdutoRelacionadoPedido() const
{
    return ProdutoRelacionado;
}

QString TFCdProd::FTomaServicoRelacionado()
{
    ProdutoRelacionado = false;
    // std::exchange hands out the code and empties it, so a second call returns an empty string
    // and the flag is already off.
    return std::exchange(CodServicoRelacionado, QString());
}

QString TFCdProd::FTipoProduto() const
{
    return TipoProd->text();
}

QString TFCdProd::FDescricaoProduto() const
{
    return Descricao->text();
}

bool TFCdProd::FProdutoSelecionado() const
{
    return ProdutoSelecionado;
}

void TFCdProd::PProdutoGravado(const QString& codProd)
{
    // Shows the code written by the save, which may differ from what was typed for a new product.
    CodProd->setText(codProd);
    // The fiscal database gets its copy after the main commit.
    PCopiaParaRemoto(codProd);
}

void TFCdProd::POfereceDadosECommerce()
{
    // Asked only when the button is visible and enabled; otherwise nothing happens.
    if (btDadosECommerce->isVisible() && btDadosECommerce->isEnabled()
        && MsgPergunta(QStringLiteral("Deseja informar os dados de E-Commerce para este produto?")))
        btDadosECommerce->click();
}

void TFCdProd::PNovaInclusao()
{
    OpcaoProd.Inicia(TOpcao::Inclusao);
    // -1 leaves no grade selected for the new product.
    GradeAtual = -1;
    PExecutaOpcao();
}

void TFCdProd::PMostraGravado(const QString& codProd)
{
    // Search mode loads CodProdMostrar read-only. OK is disabled, browsing is enabled, and
    // PTestaPermissao rechecks the user's rights after editing is turned off.
    CodProdMostrar = codProd;
    OpcaoProd.Inicia(TOpcao::Pesquisa);
    PMostraDados();
    PCamposNaoEnabled();
    Botao("BtOk", false);
    Botao("BtAnterior", true);
    Botao("BtProximo", true);
    PermiteEditar = false;
    PTestaPermissao();
}

void TFCdProd::PNovaAlteracao()
{
    // Reopens alteration with only CodProd enabled and focused, so the user chooses the next
    // product to change.
    OpcaoProd.Inicia(TOpcao::Alteracao);
    PExecutaOpcao();
    PCamposNaoEnabled();
    CodProd->setEnabled(true);
    CodProd->setFocus();
}
