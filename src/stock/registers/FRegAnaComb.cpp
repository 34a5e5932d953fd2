/*
 * Records the quality analyses of a fuel receipt: a header with the receipt number and emission
 * date, and a list of items, one per product, each with its note, volume, supplier, carrier, plate
 * and analysis texts. The receipt is held in m_rec while it is edited, and its items live only in
 * memory until BtOkClick hands the whole receipt to PGravaRecebimento. m_op tracks the receipt's
 * option and m_opItem tracks the item panel's. Alteration, exclusion and consultation first ask
 * for a number, which CarregaNumero loads and then routes back into Opcao for editing or deletion.
 * Pesquisa lists the receipts of a period in GridRecebe and loads the picked row the same way;
 * printing needs a loaded receipt and offers models 5 and 6.
 */
#include "stock/registers/FRegAnaComb.h"
#include "stock/registers/ConsultasRegAnaComb.h"
#include "stock/ComponentesEstoque.h"
#include "stock/registers/FPesqAnaComb.h"
#include "stock/registers/FRelRecebe.h"
#include "stock/registers/FormulariosAnalise.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSetModel.h"
#include "core/ui/AbreTela.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/BarraOpcoes.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListasBancarias.h"
#include "core/ui/RelatorioPosto.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using estoque::Botao;
using estoque::Nomeia;

namespace {

// The receipt's number and date, each label left of its field.
const TItemPagina kCabecalhoRegAnaComb[] = {
    {TDefCampo(QStringLiteral("Número Recebimento:"), QStringLiteral("NFRecebe")).Tamanho(8), {0, 0}},
    {TDefCampo(QStringLiteral("Data Emissão:"), QStringLiteral("DataEmissao")).Data(), {0, 2}},
};
// The item's note and volume, after its product.
const TItemPagina kNotaRegAnaComb[] = {
    {TDefCampo(QStringLiteral("Nota Fisc.:"), QStringLiteral("NFProd"), QStringLiteral("NFPROD")).Tamanho(8), {1, 0}},
    {TDefCampo(QStringLiteral("Vol. Recebido:"), QStringLiteral("Quantidade")), {2, 0}},
};
// The plate and the free texts of the analysis, after the supplier and the carrier.
const TItemPagina kAnaliseRegAnaComb[] = {
    {TDefCampo(QStringLiteral("Placa:"), QStringLiteral("Placa")).Mascara(QStringLiteral(">AAA-9999;_")), {5, 0}},
    {TDefCampo(QStringLiteral("Coleta:"), QStringLiteral("Coleta"), QStringLiteral("COLETA")).Tamanho(20), {6, 0}},
    {TDefCampo(QStringLiteral("Lacre:"), QStringLiteral("Lacre"), QStringLiteral("LACRE")).Tamanho(20), {7, 0}},
    {TDefCampo(QStringLiteral("Motorista:"), QStringLiteral("Motorista"), QStringLiteral("MOTORISTA")).Tamanho(30).Maiusculas(),
     {8, 0}},
    {TDefCampo(QStringLiteral("RG Motorista:"), QStringLiteral("RGMotorista"), QStringLiteral("RGMOTORISTA")).Tamanho(18).Maiusculas(),
     {9, 0}},
    {TDefCampo(QStringLiteral("Analista:"), QStringLiteral("Analista"), QStringLiteral("ANALISTA")).Tamanho(30).Maiusculas(), {10, 0}},
    {TDefCampo(QStringLiteral("Resp.Recebe:"), QStringLiteral("RespRecebe"), QStringLiteral("RESPRECEBE")).Tamanho(30).Maiusculas(),
     {11, 0}},
    {TDefCampo(QStringLiteral("Aspecto:"), QStringLiteral("Aspecto"), QStringLiteral("ASPECTO")).Tamanho(15), {12, 0}},
    {TDefCampo(QStringLiteral("Cor do Produto:"), QStringLiteral("CorProd"), QStringLiteral("CORPRODUTO")).Tamanho(10), {13, 0}},
    {TDefCampo(QStringLiteral("Densidade:"), QStringLiteral("Densidade"), QStringLiteral("DENSIDADE")).Tamanho(10), {14, 0}},
    {TDefCampo(QStringLiteral("Massa Específica:"), QStringLiteral("Massa"), QStringLiteral("MASSA")).Tamanho(10), {15, 0}},
    {TDefCampo(QStringLiteral("Teor de álcool na gasolina:"), QStringLiteral("TeorGasol"), QStringLiteral("TEORGASOL")).Tamanho(10),
     {16, 0}},
    {TDefCampo(QStringLiteral("Teor de Álcool no AEHC:"), QStringLiteral("TeorAEHC"), QStringLiteral("TEORAEHC")).Tamanho(10),
     {17, 0}},
};

double LeNumero(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.'));
    return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

} // namespace

// The first ten entries form the option row and the last five form the item row. The constructor
// splits them by that count, so an entry added or moved must keep the split at ten. Voltar and
// Cancelar both run Cancelar.
const TBotaoBarra<TFRegAnaComb> TFRegAnaComb::kBotoes[] = {
    {&TFRegAnaComb::BtInc, "BtInc", "&Inclusão", 0, &TFRegAnaComb::Inclusao},
    {&TFRegAnaComb::BtAlt, "BtAlt", "&Alteração", 0, FIniciaOpcao(&TFRegAnaComb::Opcao, TOpcao::Alteracao)},
    {&TFRegAnaComb::BtExc, "BtExc", "&Exclusão", 0, FIniciaOpcao(&TFRegAnaComb::Opcao, TOpcao::Exclusao)},
    {&TFRegAnaComb::BtCons, "BtCons", "&Consulta", 0, FIniciaOpcao(&TFRegAnaComb::Opcao, TOpcao::Consulta)},
    {&TFRegAnaComb::BtImprimir, "BtImprimir", "&Imprimir", 0, &TFRegAnaComb::BtImprimirClick},
    {&TFRegAnaComb::BtPesq, "BtPesq", "&Pesquisa", 0, &TFRegAnaComb::Pesquisa},
    {&TFRegAnaComb::BtOk, "BtOk", "&Ok", 0, &TFRegAnaComb::BtOkClick},
    {&TFRegAnaComb::BtCancelar, "BtCancelar", "Ca&ncelar", 0, &TFRegAnaComb::Cancelar},
    {&TFRegAnaComb::BtSair, "BtSair", "&Sair", 0, &QWidget::close},
    {&TFRegAnaComb::BtVoltar, "BtVoltar", "&Voltar", 0, &TFRegAnaComb::Cancelar},
    // The item's row.
    {&TFRegAnaComb::BtIncItem, "BtIncItem", "+", 0, FIniciaOpcao(&TFRegAnaComb::ItemInicia, TOpcao::Inclusao)},
    {&TFRegAnaComb::BtAltItem, "BtAltItem", "Alterar Item", 0, FIniciaOpcao(&TFRegAnaComb::ItemInicia, TOpcao::Alteracao)},
    {&TFRegAnaComb::BtExcItem, "BtExcItem", "Excluir Item", 0, &TFRegAnaComb::ItemExclui},
    {&TFRegAnaComb::BtOkItem, "BtOkItem", "Ok Item", 0, &TFRegAnaComb::ItemOk},
    {&TFRegAnaComb::BtCancItem, "BtCancItem", "Cancelar Item", 0, &TFRegAnaComb::ItemFecha},
};

TFRegAnaComb::TFRegAnaComb(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FRegAnaComb"));
    setWindowTitle(QStringLiteral("Registro das Análises de Qualidade"));
    auto* cab = new QWidget(this);
    ATRIBUI_DECLARADOS(TDeclaraPagina(cab).Declara(kCabecalhoRegAnaComb), NFRecebe, DataEmissao);
    PainelItem = new QWidget(this);
    TDeclaraPagina item(PainelItem);
    // Fields declared on the item panel are recorded in m_colunas, which ItemInicia fills and
    // ItemOk reads back by column name. The product code and its description are placed by hand in
    // row 0, ahead of them.
    item.colunas = &m_colunas;
    CodProd = Nomeia(new QLineEdit(PainelItem), "CodProd");
    MostraProd = Nomeia(new QLineEdit(PainelItem), "MostraProd");
    MostraProd->setReadOnly(true);
    MostraProd->setFocusPolicy(Qt::NoFocus);
    auto* prod = new QHBoxLayout;
    prod->addWidget(CodProd);
    prod->addWidget(MostraProd, 1);
    item.grade->addWidget(new QLabel(QStringLiteral("Produto:"), PainelItem), 0, 0);
    item.grade->addLayout(prod, 0, 1);
    ATRIBUI_DECLARADOS(item.Declara(kNotaRegAnaComb), NFProd, Quantidade);
    // The supplier and the carrier, each a code with its list and the button of its register.
    auto lista = [&](TCodigoDescricao*& par, int digitos, QLineEdit*& codigo, const char* nomeCodigo, QComboBox*& nomes,
                     const char* nomeLista, QPushButton*& botao, const char* nomeBotao, const QString& rotulo, int linha) {
        // The digit count is passed twice to CodigoComLista: 6 for the supplier and 4 for the
        // carrier, the same widths CadastroExit pads each code to.
        par = estoque::CodigoComLista(PainelItem, nomeCodigo, nomeLista, digitos, digitos, 250, codigo, nomes);
        botao = Botao(PainelItem, nomeBotao, QStringLiteral("+"));
        auto* h = new QHBoxLayout;
        h->addWidget(par, 1);
        h->addWidget(botao);
        item.grade->addWidget(new QLabel(rotulo, PainelItem), linha, 0);
        item.grade->addLayout(h, linha, 1);
    };
    lista(m_fornec, 6, CodFornec, "CodFornec", MostraFornec, "MostraFornec", BtIncluiFornec, "BtIncluiFornec",
          QStringLiteral("Fornecedor:"), 3);
    lista(m_trans, 4, CodTrans, "CodTrans", MostraTrans, "MostraTrans", BtIncluiTransp, "BtIncluiTransp",
          QStringLiteral("Transportadora:"), 4);
    ATRIBUI_DECLARADOS(item.Declara(kAnaliseRegAnaComb), Placa);
    // Hidden until an item is started; GridAnaComb takes its place while the panel is closed.
    PainelItem->hide();
    GridAnaComb = Nomeia(new QTableWidget(0, 6, this), "GridAnaComb");
    QStringList titulos;
    // Each title is padded with trailing spaces to 17 characters.
    for (const char* t : {"Código", "Nome do Produto", "Nota Fiscal Prod.", "Vol. Recebido", "Coleta", "Lacre"})
        titulos << QString::fromUtf8(t).leftJustified(17);
    GridAnaComb->setHorizontalHeaderLabels(titulos);
    GridAnaComb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAnaComb->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_barra = std::make_unique<TBarraOpcoes>(this);
    TBarraOpcoes& barra = *m_barra;
    // The search grid opens the receipt of the picked row through AbreRecebimento. It stays hidden
    // until Pesquisa fills it.
    barra.GradePesquisa(GridRecebe, this, "GridRecebe",
                        {QStringLiteral("Número do Recebimento"), QStringLiteral("Data do Recebimento")},
                        [this](int linha) { AbreRecebimento(linha); });
    GridRecebe->hide();
    QHBoxLayout* botoes = barra.Linha();
    // The first ten buttons go on the option row taken just above.
    barra.Botoes(this, std::span(kBotoes).first(10));
    BtVoltar->hide();
    // The item's own row of buttons.
    auto* itens = new QHBoxLayout;
    // The remaining buttons go on the item row, which the layout places above the option row.
    barra.DefineLinha(itens);
    barra.Botoes(this, std::span(kBotoes).subspan(10));
    BtIncItem->setToolTip(QStringLiteral("Incluir Item"));
    Status = Nomeia(new QLabel(this), "Status");
    StatusDica = Nomeia(new QLabel(this), "StatusDica");
    auto* barraStatus = new QHBoxLayout;
    barraStatus->addWidget(Status);
    barraStatus->addWidget(StatusDica, 1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(cab);
    v->addWidget(PainelItem);
    v->addWidget(GridAnaComb, 1);
    v->addWidget(GridRecebe, 1);
    v->addLayout(itens);
    v->addLayout(botoes);
    v->addLayout(barraStatus);
    // A double click opens the current item for alteration. ItemInicia ignores it when there is no
    // item or no current row.
    connect(GridAnaComb, &QTableWidget::cellDoubleClicked, this, [this] { ItemInicia(TOpcao::Alteracao); });
    // Enter on a field runs its exit.
    barra.EnterToma(NFRecebe, [this] { CarregaNumero(); });
    // Product and note are paired with their exit checks and with the field that follows. The
    // supplier and carrier codes are checked by CadastroExit, and Enter on their lists moves on to
    // the carrier code or to the plate.
    barra.EnterSegue(CodProd, [this] { return ProdutoExit(); }, NFProd);
    barra.EnterSegue(NFProd, [this] { return NotaExit(); }, Quantidade);
    barra.EnterToma(CodFornec, [this] { CadastroExit(false); });
    barra.EnterToma(MostraFornec, [this] { CodTrans->setFocus(); });
    barra.EnterToma(CodTrans, [this] { CadastroExit(true); });
    barra.EnterToma(MostraTrans, [this] { Placa->setFocus(); });
    // TeorAEHC is the last field of kAnaliseRegAnaComb. It is looked up by the object name given
    // there, which must stay in step with this string.
    barra.EnterToma(PainelItem->findChild<QLineEdit*>(QStringLiteral("TeorAEHC")), [this] { BtOkItem->setFocus(); });
    // The supplier and carrier registers, when this program has them.
    const FormRegistry* registro = RegistroTelas();
    const bool fornec = registro && registro->Existe(QStringLiteral("TFCdForne"));
    const bool transp2 = registro && registro->Existe(QStringLiteral("TFCadTrans"));
    // Kept as a property so that HabilitaCabecalho enables each register button only when its
    // screen exists in the registry.
    BtIncluiFornec->setProperty("registrada", fornec);
    BtIncluiTransp->setProperty("registrada", transp2);
    connect(BtIncluiFornec, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCdForne")); });
    connect(BtIncluiTransp, &QPushButton::clicked, this, [] { AbreTela(QStringLiteral("TFCadTrans")); });
    // The form opens at rest.
    Ocioso();
}

void TFRegAnaComb::HabilitaCabecalho(bool sim)
{
    DataEmissao->setEnabled(sim);
    BtIncluiFornec->setEnabled(sim && BtIncluiFornec->property("registrada").toBool());
    BtIncluiTransp->setEnabled(sim && BtIncluiTransp->property("registrada").toBool());
    // The + item button follows the header: items can be added only while the header is editable.
    BtIncItem->setEnabled(sim);
}

void TFRegAnaComb::Ocioso()
{
    // Resets both option machines and drops the receipt held in memory, so any items not yet
    // recorded are lost.
    m_op.Cancela();
    m_opItem.Cancela();
    m_rec = TRecebimentoAnalise();
    NFRecebe->clear();
    DataEmissao->clear();
    PainelItem->hide();
    GridRecebe->hide();
    GridAnaComb->show();
    GridAnaComb->setRowCount(0);
    BtVoltar->hide();
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtImprimir, BtPesq, BtOk, BtCancelar, BtSair})
        b->show();
    // At rest only the option buttons work. Ok and Cancelar wait for an option, and every item
    // button stays off; the + button is turned off through HabilitaCabecalho.
    BtOk->setEnabled(false);
    BtCancelar->setEnabled(false);
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq, BtImprimir})
        b->setEnabled(true);
    NFRecebe->setEnabled(false);
    HabilitaCabecalho(false);
    for (QPushButton* b : {BtAltItem, BtExcItem, BtOkItem, BtCancItem})
        b->setEnabled(false);
    Status->clear();
    StatusDica->clear();
}

void TFRegAnaComb::Cancelar() { Ocioso(); }

void TFRegAnaComb::BtImprimirClick()
{
    // Without a receipt the number is asked first; the print follows once found.
    if (NFRecebe->text().trimmed().isEmpty()) {
        // Opcao clears m_imprimeAposConsulta, so the flag is set only after the call.
        // CarregaNumero calls back here once the number is found.
        Opcao(TOpcao::Consulta);
        m_imprimeAposConsulta = true;
        return;
    }
    auto* escolha = new TFRelRecebe(this);
    const int modelo = escolha->ExecutaModal();
    // Only models 5 and 6 are printed; any other value ends here.
    if (modelo != 5 && modelo != 6)
        return;
    // The receipt by its number alone, whatever branch recorded it.
    const QVector<TLinhaFormulario> linhas = FConsultaFormulario(ConexaoPrincipal(), NFRecebe->text().trimmed());
    if (linhas.isEmpty()) {
        MsgInformacao(QStringLiteral("Não há registros para serem impressos!"));
        return;
    }
    const auto& impressao = ImpressaoRelatorioPosto();
    // Without a destination prompt the destination is "C", which prints nothing. "V" turns on the
    // preview, and any other non-empty answer creates the output with the preview off.
    const QString destino =
        impressao.PerguntaDestino ? impressao.PerguntaDestino(this, objectName()) : QStringLiteral("C");
    if (destino.isEmpty() || destino == QLatin1String("C") || !impressao.CriaSaida)
        return;
    auto saida = impressao.CriaSaida(this);
    if (!saida)
        return;
    saida->Preview = destino == QLatin1String("V");
    if (modelo == 5)
        PGeraModelo5(*saida, linhas, objectName());
    else
        PGeraModelo6(*saida, linhas, objectName());
}

void TFRegAnaComb::Inclusao()
{
    // Ocioso runs first so that the receipt starts empty and every button is back in its rest
    // state.
    Ocioso();
    m_op.Inicia(TOpcao::Inclusao);
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq, BtImprimir})
        b->setEnabled(false);
    Status->setText(QStringLiteral("Inclusão"));
    HabilitaCabecalho(true);
    BtOk->setEnabled(true);
    BtCancelar->setEnabled(true);
    const QDate dia = LoginContext().DataMovimentoData();
    DataEmissao->SetData(dia.isValid() ? dia : QDate::currentDate());
    DataEmissao->setFocus();
    // The proposed number is kept in m_rec so that BtOkClick can tell when the recording used
    // another one.
    NFRecebe->setText(FProximoRecebimento(ConexaoPrincipal()));
    m_rec.NFRecbe = NFRecebe->text();
}

void TFRegAnaComb::Opcao(TOpcao op)
{
    // Read before Inicia changes m_op. It is true only while a loaded receipt is being consulted;
    // in that case Alteração edits the receipt and Exclusão deletes it at once, instead of asking
    // for a number.
    const bool mostrado = !m_rec.NFRecbe.isEmpty() && m_op == TOpcao::Consulta;
    m_op.Inicia(op);
    m_imprimeAposConsulta = false;
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq})
        b->setEnabled(false);
    BtCancelar->setEnabled(true);
    if (mostrado && op == TOpcao::Exclusao) {
        Exclui();
        return;
    }
    if (mostrado && op == TOpcao::Alteracao) {
        Status->setText(QStringLiteral("Alteração"));
        HabilitaCabecalho(true);
        // HabilitaCabecalho enabled the date, so it is turned off again: an alteration keeps the
        // recorded date, and BtOkClick then skips the date check.
        DataEmissao->setEnabled(false);
        BtOk->setEnabled(true);
        BtAltItem->setEnabled(!m_rec.Itens.isEmpty());
        BtExcItem->setEnabled(!m_rec.Itens.isEmpty());
        return;
    }
    Status->setText(m_op.Titulo());
    if (op == TOpcao::Alteracao)
        StatusDica->setText(QStringLiteral("Para alterar dados do Registo. Informe o número no campo especificado."));
    else if (op == TOpcao::Consulta)
        StatusDica->setText(QStringLiteral("Informe o Número do Registro desejado para consulta. "));
    else if (op == TOpcao::Exclusao)
        StatusDica->setText(QStringLiteral("Para excluir Registro. Informe o número no campo especificado."));
    // Every other case asks for a number: the receipt in memory is dropped and only the number
    // field is open.
    m_rec = TRecebimentoAnalise();
    NFRecebe->clear();
    GridAnaComb->setRowCount(0);
    NFRecebe->setEnabled(true);
    NFRecebe->setFocus();
}

bool TFRegAnaComb::CarregaNumero()
{
    // Numbers are stored with eight digits, so "123" is looked up as "00000123".
    const QString numero = NFRecebe->text().trimmed().rightJustified(8, QLatin1Char('0'));
    if (!FCarregaRecebimento(ConexaoPrincipal(), numero, m_rec)) {
        MsgInformacao(QStringLiteral("Registro com o código referente não cadastrado!"));
        // On failure the option stays active and the number can be typed again.
        NFRecebe->clear();
        NFRecebe->setEnabled(true);
        NFRecebe->setFocus();
        return false;
    }
    NFRecebe->setText(numero);
    NFRecebe->setEnabled(false);
    DataEmissao->SetData(m_rec.EmisRec);
    Preenche();
    const TOpcao op = m_op;
    // The option read here is the one that asked for the number.
    if (op == TOpcao::Consulta) {
        BtAlt->setEnabled(true);
        BtExc->setEnabled(true);
        BtImprimir->setEnabled(true);
        // A print requested with no receipt loaded runs now. The flag is cleared first so that
        // later loads do not print again.
        if (m_imprimeAposConsulta) {
            m_imprimeAposConsulta = false;
            BtImprimirClick();
        }
    } else if (op == TOpcao::Alteracao) {
        // This reaches the editing and deletion branches of Opcao only if m_op compares equal to
        // Consulta after ExibeRegistro, since Opcao tests that before restarting the option.
        m_op.ExibeRegistro();
        Opcao(TOpcao::Alteracao);
    } else if (op == TOpcao::Exclusao) {
        m_op.ExibeRegistro();
        Opcao(TOpcao::Exclusao);
    }
    return true;
}

void TFRegAnaComb::Preenche()
{
    // The grid mirrors m_rec.Itens row by row, so a grid row index is also an index into Itens;
    // ItemInicia and ItemExclui rely on that.
    PPreencheLinhas(GridAnaComb, Consultas().LinhasItens(m_rec.Itens));
    if (GridAnaComb->rowCount() > 0)
        GridAnaComb->setCurrentCell(0, 0);
    // Items can be changed or removed only while including or altering, and only when there are
    // any.
    const bool edita = m_op == TOpcao::Inclusao || m_op == TOpcao::Alteracao;
    BtAltItem->setEnabled(edita && !m_rec.Itens.isEmpty());
    BtExcItem->setEnabled(edita && !m_rec.Itens.isEmpty());
}

void TFRegAnaComb::ItemInicia(TOpcao op)
{
    // Alteration needs a current row; without one the call does nothing and the panel stays
    // closed.
    if (op == TOpcao::Alteracao && (m_rec.Itens.isEmpty() || GridAnaComb->currentRow() < 0))
        return;
    m_opItem.Inicia(op);
    GridAnaComb->hide();
    PainelItem->show();
    for (QLineEdit* e : {CodProd, MostraProd, Quantidade, CodFornec, CodTrans, Placa})
        e->clear();
    // Empties every declared column field before any of them is filled.
    m_colunas.Mostra([](const QString&) { return QString(); });
    // The product code is fixed once an item exists. It identifies the item in ItemOk, so only
    // inclusion may type it.
    CodProd->setEnabled(op == TOpcao::Inclusao);
    if (op == TOpcao::Alteracao) {
        const TItemAnalise& i = m_rec.Itens[GridAnaComb->currentRow()];
        CodProd->setText(i.CodProd);
        MostraProd->setText(Consultas().DescricaoProduto(i.CodProd).toString());
        // Shown in Brazilian form with two decimals: 1234.5 appears as "1.234,50", which LeNumero
        // reads back as 1234.5.
        Quantidade->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(i.VolProd, 'f', 2));
        CodFornec->setText(i.Textos.value(QStringLiteral("CODFORNEC")));
        CodTrans->setText(i.Textos.value(QStringLiteral("CODTRANSP")));
        Placa->setText(i.Textos.value(QStringLiteral("PLACA")));
        // The declared fields are filled from the item's texts by column name; a column the item
        // lacks comes out empty.
        m_colunas.Mostra([&i](const QString& coluna) { return i.Textos.value(coluna); });
        NFProd->setFocus();
    } else {
        CodProd->setFocus();
    }
    // Read again on each item: a supplier or carrier may have just been
    // registered through the buttons beside them.
    CarregaListas();
    // While the panel is open only Ok Item and Cancelar Item work.
    BtOkItem->setEnabled(true);
    BtCancItem->setEnabled(true);
    for (QPushButton* b : {BtIncItem, BtAltItem, BtExcItem})
        b->setEnabled(false);
}

// Builds a new query object over the main connection on each call.
TConsultasRegAnaComb TFRegAnaComb::Consultas() const { return TConsultasRegAnaComb(ConexaoPrincipal()); }

void TFRegAnaComb::CarregaListas()
{
    PCarregaListaCodigo(m_fornec, ConexaoPrincipal(),
                        TConsultasRegAnaComb::SqlFornecedores());
    PCarregaListaCodigo(m_trans, ConexaoPrincipal(),
                        TConsultasRegAnaComb::SqlTransportadoras());
    // After reloading, each list is put back on the code in its field; on inclusion both codes are
    // empty.
    m_fornec->SetCodigo(CodFornec->text());
    m_trans->SetCodigo(CodTrans->text());
}

void TFRegAnaComb::ItemFecha()
{
    // Serves both after Ok Item and as the cancel, so it stores nothing; ItemOk has already
    // written the edits into m_rec.
    m_opItem.Cancela();
    PainelItem->hide();
    GridAnaComb->show();
    Preenche();
    BtIncItem->setEnabled(true);
    BtOkItem->setEnabled(false);
    BtCancItem->setEnabled(false);
    // Ok is enabled whenever an item is closed, so the receipt can then be recorded.
    BtOk->setEnabled(true);
    BtOk->setFocus();
}

void TFRegAnaComb::ItemOk()
{
    if (CodProd->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Produto deve ser informado!!"));
        CodProd->setFocus();
        return;
    }
    // In alteration the product is not checked again, because its field is locked. In inclusion
    // ProdutoExit pads the code, checks that the product exists and rejects one already among the
    // items.
    if (m_opItem == TOpcao::Inclusao && !ProdutoExit())
        return;
    TItemAnalise i;
    i.CodProd = CodProd->text().trimmed();
    i.VolProd = LeNumero(Quantidade->text());
    i.Textos[QStringLiteral("CODFORNEC")] = CodFornec->text().trimmed();
    i.Textos[QStringLiteral("CODTRANSP")] = CodTrans->text().trimmed();
    // The plate without its dash.
    i.Textos[QStringLiteral("PLACA")] = Placa->text().remove(QLatin1Char('-')).trimmed();
    for (const TColunasDeclaradas::TColuna& c : m_colunas.Lista())
        i.Textos[c.coluna] = c.Texto().trimmed();
    // Items are matched by product code. Inclusion rejects a code already present and alteration
    // cannot change it, so items entered here stay at one per product.
    if (m_opItem == TOpcao::Inclusao)
        m_rec.Itens.append(i);
    else
        for (TItemAnalise& x : m_rec.Itens)
            if (x.CodProd == i.CodProd)
                x = i;
    ItemFecha();
}

void TFRegAnaComb::ItemExclui()
{
    const int r = GridAnaComb->currentRow();
    // Asks for confirmation only when the current row points at an item. The removal stays in
    // memory until Ok records the receipt.
    if (r < 0 || r >= m_rec.Itens.size() || !MsgPergunta(QStringLiteral("Confirma a Exclusão do Ítem ?")))
        return;
    m_rec.Itens.removeAt(r);
    Preenche();
}

bool TFRegAnaComb::ProdutoExit()
{
    QString cod = CodProd->text().trimmed();
    if (cod.isEmpty())
        return false;
    // Codes are padded to six digits, so "45" is looked up as "000045".
    cod = cod.rightJustified(6, QLatin1Char('0'));
    const QVariant d = Consultas().DescricaoProduto(cod);
    if (!Consultas().ProdutoExiste(cod)) {
        MsgInformacao(QStringLiteral("Produto não Cadastrado!"));
        CodProd->clear();
        MostraProd->clear();
        CodProd->setFocus();
        return false;
    }
    CodProd->setText(cod);
    MostraProd->setText(d.toString());
    // Only inclusion checks for a product already in the receipt.
    if (m_opItem == TOpcao::Inclusao)
        for (const TItemAnalise& i : m_rec.Itens)
            if (i.CodProd == cod) {
                MsgAviso(QStringLiteral("Produto já cadastrado em um Ítem ! "));
                CodProd->clear();
                CodProd->setFocus();
                return false;
            }
    return true;
}

bool TFRegAnaComb::NotaExit()
{
    const QString t = NFProd->text().trimmed();
    if (t.isEmpty()) {
        MsgAviso(QStringLiteral("Número da Nota Fiscal deve ser preenchido! "));
        // The text stays in the field and focus is not moved, so the note can be completed.
        return false;
    }
    bool ok = false;
    // Only the parse result is used: the note must read as a whole number and is then stored with
    // eight digits, so "4521" becomes "00004521".
    t.toLongLong(&ok);
    if (!ok) {
        MsgAviso(QStringLiteral("O número da nota deve ser números!!"));
        NFProd->clear();
        return false;
    }
    NFProd->setText(t.rightJustified(8, QLatin1Char('0')));
    return true;
}

bool TFRegAnaComb::CadastroExit(bool transportadora)
{
    QLineEdit* const codigo = transportadora ? CodTrans : CodFornec;
    QComboBox* const lista = transportadora ? MostraTrans : MostraFornec;
    TCodigoDescricao* const par = transportadora ? m_trans : m_fornec;
    // A disabled code field needs no check.
    if (!codigo->isEnabled())
        return true;
    const QString t = codigo->text().trimmed();
    // An empty code opens the list to choose from instead.
    if (t.isEmpty()) {
        lista->setFocus();
        lista->showPopup();
        return true;
    }
    const QString cod = t.rightJustified(transportadora ? 4 : 6, QLatin1Char('0'));
    // Supplier codes are padded to six digits and carrier codes to four, so carrier "7" is looked
    // up as "0007".
    if (!(transportadora ? Consultas().TransportadoraExiste(cod) : Consultas().FornecedorExiste(cod))) {
        MsgInformacao(transportadora ? QStringLiteral("Não existe transportadora com o código informado!")
                                     : QStringLiteral("Não existe fornecedor com o código informado!"));
        // An unknown code empties the pair and keeps focus on the code field.
        par->SetCodigo(QString());
        codigo->setFocus();
        return false;
    }
    // A known code moves the list to it; Enter on the list then goes on to the next field.
    par->SetCodigo(cod);
    lista->setFocus();
    return true;
}

void TFRegAnaComb::BtOkClick()
{
    // The date is checked only while its field is open, which in this form means inclusion.
    if (DataEmissao->isEnabled() && !ValidaDataMask(DataEmissao, QStringLiteral("Data Emissão")))
        return;
    if (m_rec.Itens.isEmpty()) {
        MsgAviso(QStringLiteral("Nenhum Ítem informado !"));
        return;
    }
    // PGravaRecebimento receives m_rec and the login's branch. On inclusion, the number in m_rec
    // afterwards may differ from the one proposed, which the check below reports.
    m_rec.EmisRec = DataEmissao->DataValor();
    const bool inclusao = m_op == TOpcao::Inclusao;
    const QString proposto = m_rec.NFRecbe;
    try {
        PGravaRecebimento(ConexaoPrincipal(), LoginContext().CodEmpresa, m_rec, inclusao);
    } catch (const std::exception& e) {
        // Rolled back whole.
        MsgErro(QString::fromUtf8(e.what()));
        // The form stays as it was, so the receipt can be corrected and Ok pressed again.
        return;
    }
    if (inclusao && m_rec.NFRecbe != proposto)
        MsgInformacao(QStringLiteral("O recebimento foi gravado com o número ") + m_rec.NFRecbe + QStringLiteral("."));
    // After an inclusion a new one starts at once with the next number; otherwise the form returns
    // to rest.
    if (inclusao)
        Inclusao();
    else
        Ocioso();
}

void TFRegAnaComb::Exclui()
{
    const QString numero = m_rec.NFRecbe;
    if (MsgPergunta(QStringLiteral("Confirma a Exclusão do Registro: ") + numero + QStringLiteral(" ?"))) {
        try {
            PExcluiRecebimento(ConexaoPrincipal(), numero);
        } catch (const std::exception& e) {
            MsgErro(QString::fromUtf8(e.what()));
        }
    }
    // The form returns to rest whether the exclusion was confirmed, refused or failed.
    Ocioso();
}

void TFRegAnaComb::Pesquisa()
{
    auto* periodo = new TFPesqAnaComb(this);
    // The dialog is kept alive after ExecutaModal so that Inicio and Fim can be read; it is
    // deleted here once they are copied.
    periodo->setAttribute(Qt::WA_DeleteOnClose, false);
    periodo->ExecutaModal();
    const QString ini = periodo->Inicio, fim = periodo->Fim;
    delete periodo;
    // Empty dates mean the period was cancelled.
    if (ini.isEmpty() || fim.isEmpty())
        return;
    // CompletaData and FTextoParaData turn the typed texts into dates. If either date is invalid,
    // the search is dropped without a message.
    const QDate di = FTextoParaData(CompletaData(ini)), df = FTextoParaData(CompletaData(fim));
    if (!di.isValid() || !df.isValid())
        return;
    QList<QStringList> linhas;
    for (const auto& [numero, data] : FPesquisaRecebimentos(ConexaoPrincipal(), di, df))
        linhas.append({numero, data.toString(QStringLiteral("dd/MM/yyyy"))});
    m_barra->PreencheGrade(linhas);
    Status->setText(QStringLiteral("Pesquisa"));
    GridAnaComb->hide();
    GridRecebe->show();
    // The search hides the option buttons and leaves Voltar, which runs Cancelar; Ocioso then
    // hides the grid again.
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq, BtOk, BtCancelar, BtSair})
        b->hide();
    BtVoltar->show();
    m_barra->AbreGrade();
}

bool TFRegAnaComb::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    if (e->key() == Qt::Key_Escape) {
        // Escape on an open list (or one just closed by it) belongs to the list.
        if (FListaAberta(this) || (c && c->window() != window()))
            return false;
        // Escape backs out one level at a time: first the item panel, then a search or an active
        // option, and at rest it closes the form.
        if (!m_opItem.Ociosa())
            ItemFecha();
        else if (BtVoltar->isVisible() || !m_op.Ociosa())
            Cancelar();
        else
            close();
        return true;
    }
    // Other keys go to the option bar first and reach TFrmChildBasico only when the bar does not
    // take them.
    return m_barra->TrataTecla(e, c, false, {}) || TFrmChildBasico::TrataTecla(e);
}

// The receipt picked in the search, shown with the option buttons back.
void TFRegAnaComb::AbreRecebimento(int r)
{
    // A row outside the grid is ignored.
    if (r < 0 || r >= GridRecebe->rowCount())
        return;
    GridRecebe->hide();
    GridAnaComb->show();
    BtVoltar->hide();
    for (QPushButton* b : {BtInc, BtAlt, BtExc, BtCons, BtPesq, BtOk, BtCancelar, BtSair})
        b->show();
    // The number is taken from the first column of the picked row.
    NFRecebe->setText(GridRecebe->item(r, 0)->text());
    StatusDica->clear();
    // CarregaNumero loads the receipt and then branches on the option m_op holds after
    // ExibeRegistro.
    m_op.ExibeRegistro();
    CarregaNumero();
}
