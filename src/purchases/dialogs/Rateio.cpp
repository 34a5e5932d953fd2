/*
 * A cost-centre split ("rateio") of payable documents. The upper grid lists the documents held by
 * m_documentos, and the lower grid shows the split of the current document from m_lancamentos,
 * which is kept in memory. Inclusão, Alteração and Exclusão start an operation in m_operacao on
 * the fields below, and OK applies it to m_lancamentos. Confirmar requires each document's split
 * to match its value (LinhaQueNaoFecha) and writes the keys and the split in one transaction.
 * PCarregaDocumentosPagar fills the window, and its first filter is kept so that Cancelar can
 * reload it.
 */
#include "purchases/dialogs/Rateio.h"

#include "core/ui/BarraOpcoes.h"
#include "purchases/dialogs/ConsultasRateio.h"
#include "purchases/dialogs/DocumentosRateio.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Comando.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

// Column indices of GridDocumentos. cTipo to cEmpresa are hidden in the constructor and only carry
// data.
enum ColunaDoc { cDocumento, cVencimento, cValor, cJuros, cTipo, cAgente, cOrigem, cNumOrd, cSituacao, cEmpresa };

// The rows of a grid, each cell a text, with the grid's signals held.
void MostraLinhasRateio(QTableWidget* grade, const QList<QStringList>& linhas)
{
    // Signals are held while the rows are written, so currentCellChanged cannot run
    // PSelecionaDocumento or PSelecionaRateio on a half-filled grid.
    const QSignalBlocker bloqueio(grade);
    PPreencheLinhas(grade, linhas);
}

// A read-only field declared from a Latin-1 name, with an optional label.
TDefCampo LeituraRateio(const char* nome, const QString& rotulo = QString())
{
    return TDefCampo(rotulo, QString::fromLatin1(nome)).SoLeitura();
}

TDefBotao BotaoRateio(const char* nome, const QString& texto, const QString& dica = QString())
{
    return TDefBotao(texto, QString::fromLatin1(nome)).Dica(dica);
}

// The payable documents of the split, the supplier's and the type's names beside them.
const TItemPagina kRateioDocumentos[] = {
    {TDefRotulo(QStringLiteral("LbParcelamento"), QStringLiteral("&Parcelamento")), {0, 0, 1, 2}},
    {TDefGrade(QStringLiteral("GridDocumentos"),
               {QStringLiteral("Documento"), QStringLiteral("Data/Vencimento"), QStringLiteral("Valor"),
                QStringLiteral("Juros"), QString(), QString(), QString(), QString(), QString(), QString()})
         .EsticaUltima(),
     {1, 0, 6, 2}},
    {LeituraRateio("CodFornec", QStringLiteral("Fornecedor")), {1, 2}},
    {LeituraRateio("MostraFornec"), {2, 3}},
    {LeituraRateio("TipoDocto", QStringLiteral("Tipo Docto.")), {3, 2}},
    {LeituraRateio("MostraTipoDoc"), {4, 3}},
    {BotaoRateio("BtMostrarTodos", QStringLiteral("&Mostrar Documentos Relacionados")), {5, 2, 1, 2}},
    {TDefRotulo(QStringLiteral("CorIncompleto")), {6, 2}},
    {TDefRotulo(QStringLiteral("LbIncompleto"), QStringLiteral("Documentos com rateio incompleto")), {6, 3}},
};

// One line of the split being typed.
const TItemPagina kRateioValores[] = {
    {TDefCampo(QStringLiteral("Centro de Custo"), QStringLiteral("CodCentroCusto")).Tamanho(7), {0, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraDescricaoCC"), {}, {}), {0, 2, 1, 3}},
    {TDefCampo(QStringLiteral("Conta Caixa"), QStringLiteral("CodContaCaixa")).Mascara(QStringLiteral("99.99.999;_")),
     {1, 0}},
    {TDefCombo(QString(), QStringLiteral("MostraDescricaoCx"), {}, {}), {1, 2, 1, 3}},
    {TDefCampo(QStringLiteral("Valor"), QStringLiteral("VlrParcRateio")).Numerico(2), {2, 0}},
    {BotaoRateio("BtIncluir", QStringLiteral("&Inclusão"), QStringLiteral("F2 - Incluir")), {3, 0}},
    {BotaoRateio("BtAlterar", QStringLiteral("&Alteração"), QStringLiteral("F3 - Alterar")), {3, 1}},
    {BotaoRateio("BtExcluir", QStringLiteral("&Exclusão"), QStringLiteral("F4 - Excluir")), {3, 2}},
    {BotaoRateio("BtOk", QStringLiteral("&OK")), {3, 3}},
    {BotaoRateio("BtCancelar", QStringLiteral("&Cancelar"), QStringLiteral("<ESC> - Cancelar")), {3, 4}},
};

// The split of the chosen document, its totals and the window's buttons.
const TItemPagina kRateioLancamentos[] = {
    {TDefRotulo(QStringLiteral("LbRateio"), QStringLiteral("&Rateio")), {8, 0}},
    {TDefGrade(QStringLiteral("GridRateio"), {QStringLiteral("Centro de Custo"), QStringLiteral("Descrição"),
                                              QStringLiteral("Conta Caixa"), QStringLiteral("Descrição"),
                                              QStringLiteral("Valor")})
         .EsticaUltima(),
     {9, 0, 1, 4}},
    {TDefCampo(QStringLiteral("Valor da parcela"), QStringLiteral("vlrParcela")).Numerico(2).SoLeitura(), {10, 0}},
    {TDefCampo(QStringLiteral("Total do rateio"), QStringLiteral("vlrRateio")).Numerico(2).SoLeitura(), {11, 0}},
    {BotaoRateio("BtConfirma", QStringLiteral("Co&nfirmar"), QStringLiteral("F10 - Confirma a gravação dos dados")),
     {12, 0}},
    {BotaoRateio("BtCancel", QStringLiteral("Cance&lar")), {12, 1}},
    {BotaoRateio("BtVoltar", QStringLiteral("&Sair")), {12, 2}},
};

} // namespace

// ----------------------------------------------------------------- window

TfrmRateio::TfrmRateio(QWidget* pai, TConexao* conexao)
    : TFrmBasico(pai), m_documentos(conexao ? conexao : ConexaoPrincipal()),
      m_conexao(conexao ? conexao : ConexaoPrincipal())
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("frmRateio"));
    setWindowTitle(QStringLiteral("Rateio por Centro de Custo"));
    resize(820, 620);

    TDeclaraPagina p(this);
    // The names listed pair up with the members in order, so the "CorIncompleto" label becomes
    // m_quadrado.
    AtribuiDeclarados(p.Declara(kRateioDocumentos),
                      {"LbParcelamento", "GridDocumentos", "CodFornec", "MostraFornec", "TipoDocto", "MostraTipoDoc",
                       "BtMostrarTodos", "CorIncompleto"},
                      LbParcelamento, GridDocumentos, CodFornec, MostraFornec, TipoDocto, MostraTipoDoc, BtMostrarTodos,
                      m_quadrado);
    // The editing line sits in a group at row 7, spanning four columns, between the two grids.
    ATRIBUI_DECLARADOS(p.Grupo(QString(), QStringLiteral("GbValores"), {7, 0, 1, 4}).Declara(kRateioValores),
                      CodCentroCusto, MostraDescricaoCC, CodContaCaixa, MostraDescricaoCx, VlrParcRateio, BtIncluir,
                      BtAlterar, BtExcluir, BtOk, BtCancelar);
    ATRIBUI_DECLARADOS(p.Declara(kRateioLancamentos), LbRateio, GridRateio, vlrParcela, vlrRateio, BtConfirma, BtCancel,
                      BtVoltar);
    LbParcelamento->setBuddy(GridDocumentos);
    LbRateio->setBuddy(GridRateio);
    for (int c = cTipo; c <= cEmpresa; ++c)
        GridDocumentos->setColumnHidden(c, true);
    // The colour of the documents whose split is incomplete.
    m_quadrado->setFixedSize(12, 12);
    m_quadrado->setAutoFillBackground(true);
    QPalette cor = m_quadrado->palette();
    // The same tooltip-base colour that PPintaDocumentos uses for incomplete documents, so the
    // square serves as a legend.
    cor.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
    m_quadrado->setPalette(cor);

    connect(BtIncluir, &QPushButton::clicked, this, [this] { BtIncluirClick(); });
    connect(BtAlterar, &QPushButton::clicked, this, [this] { BtAlterarClick(); });
    connect(BtExcluir, &QPushButton::clicked, this, [this] { BtExcluirClick(); });
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });
    connect(BtConfirma, &QPushButton::clicked, this, [this] { BtConfirmaClick(); });
    connect(BtCancel, &QPushButton::clicked, this, [this] { BtCancelClick(); });
    connect(BtVoltar, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtMostrarTodos, &QPushButton::clicked, this, [this] { BtMostrarTodosClick(); });
    // Only a change of row selects. Moving between columns of the same row is ignored.
    connect(GridDocumentos, &QTableWidget::currentCellChanged, this,
            [this](int linha, int, int anterior, int) {
                if (linha >= 0 && linha != anterior)
                    PSelecionaDocumento(linha);
            });
    connect(GridRateio, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (linha >= 0 && linha != anterior)
            PSelecionaRateio(linha);
    });
    // Choosing a description writes its code.
    connect(MostraDescricaoCC, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        CodCentroCusto->setText(MostraDescricaoCC->itemData(i).toString());
    });
    connect(MostraDescricaoCx, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        CodContaCaixa->setText(MostraDescricaoCx->itemData(i).toString());
    });
    // Typing a code moves its list to it.
    connect(CodCentroCusto, &QLineEdit::textEdited, this, [this](const QString& t) {
        // A code not in the list gives -1, which leaves the description list blank.
        MostraDescricaoCC->setCurrentIndex(MostraDescricaoCC->findData(t.trimmed()));
    });
    // Account codes are compared by their digits only, without the mask's dots and underscores,
    // e.g. "01.02.003" is matched as "0102003".
    connect(CodContaCaixa, &QLineEdit::textEdited, this, [this] {
        MostraDescricaoCx->setCurrentIndex(MostraDescricaoCx->findData(ContaDigitos()));
    });
    // The label of the grid that has the focus is bold.
    // (The labels are watched through guards: focus also changes while the
    // window's children are being destroyed.)
    const QPointer<QLabel> rotulos[] = {LbParcelamento, LbRateio};
    const QPointer<QTableWidget> grades[] = {GridDocumentos, GridRateio};
    // With this as the context, the connection ends with the window. The guards cover labels
    // destroyed before that.
    connect(qApp, &QApplication::focusChanged, this, [rotulos, grades](QWidget*, QWidget* agora) {
        for (int i = 0; i < 2; ++i) {
            if (!rotulos[i])
                continue;
            QFont fonte = rotulos[i]->font();
            fonte.setBold(agora && agora == grades[i].data());
            rotulos[i]->setFont(fonte);
        }
    });
    // The window starts in browse mode, with the editing line off.
    PHabilitaCampos(false);
}

TfrmRateio::~TfrmRateio() = default;

QString TfrmRateio::ContaDigitos() const { return FSoNumeros(CodContaCaixa->text()); }

// Refills both description lists from m_documentos, each item keeping its code as data. Index -1
// shows no choice.
void TfrmRateio::PCarregaListas()
{
    MostraDescricaoCC->clear();
    MostraDescricaoCx->clear();
    for (const auto& [centro, descricao] : m_documentos.Centros())
        MostraDescricaoCC->addItem(descricao, centro);
    for (const auto& [conta, descricao] : m_documentos.Contas())
        MostraDescricaoCx->addItem(descricao, conta);
    MostraDescricaoCC->setCurrentIndex(-1);
    MostraDescricaoCx->setCurrentIndex(-1);
}

// Only the first call records its filter, because m_primeiroFiltro stays set. Later loads, such as
// the one from BtMostrarTodos, leave the filter Cancelar goes back to unchanged. Each load resets
// the split grid, the totals, the operation and m_alterado.
void TfrmRateio::PCarregaDocumentosPagar(const QString& codEmpresa, const QString& tipoDocto, const QString& documento,
                                         const QString& codFornec, const QString& numOrd)
{
    if (!m_primeiroFiltro) {
        m_primeiroFiltro = true;
        m_filtro = {codEmpresa, tipoDocto, documento, codFornec, numOrd};
    }
    m_documentos.Carrega(codEmpresa, tipoDocto, documento, codFornec, numOrd, m_lancamentos);
    PCarregaListas();
    GridRateio->setRowCount(0);
    vlrRateio->SetValor(0);
    vlrParcela->SetValor(0);
    m_operacao.Cancela();
    m_alterado = false;
    PLimpaCampos();
    QList<QStringList> linhas;
    for (int l = 0; l < m_documentos.Quantidade(); ++l)
        linhas << m_documentos.Celulas(l);
    MostraLinhasRateio(GridDocumentos, linhas);
    if (m_documentos.Quantidade() > 0) {
        // The header shows the supplier and type of the first document.
        const TDocumentoPagarRateio& d = m_documentos.Documento(0);
        CodFornec->setText(d.CodFornec);
        MostraFornec->setText(d.NomeFornec);
        TipoDocto->setText(d.TipoDocto);
        MostraTipoDoc->setText(d.DescTipo);
    } else {
        MsgAviso(QStringLiteral("Documento não localizado."));
    }
    // A document no longer open makes the whole window read-only.
    BtConfirma->setEnabled(m_documentos.Quantidade() > 0 && m_documentos.Abertos());
    // Must follow the line above: PHabilitaCampos enables the operation buttons from BtConfirma's
    // state.
    PHabilitaCampos(false);
    PPintaDocumentos();
    if (GridDocumentos->rowCount() > 0) {
        GridDocumentos->setCurrentCell(0, 0);
        // Called directly because the signal handler skips the call when the current row does not
        // change, as when it was already 0.
        PSelecionaDocumento(0);
    }
}

TDocumentoRateio TfrmRateio::DocumentoSelecionado() const { return m_documentos.Chave(GridDocumentos->currentRow()); }

// Tints each row whose split is incomplete and paints the rest white. Every cell is expected to
// hold an item.
void TfrmRateio::PPintaDocumentos()
{
    const QColor dica = QApplication::palette().color(QPalette::ToolTipBase);
    for (int l = 0; l < GridDocumentos->rowCount(); ++l) {
        const bool incompleto = m_documentos.Incompleto(l, m_lancamentos);
        for (int c = 0; c < GridDocumentos->columnCount(); ++c) {
            GridDocumentos->item(l, c)->setBackground(incompleto ? dica : QColor(Qt::white));
            GridDocumentos->item(l, c)->setForeground(QColor(Qt::black));
        }
    }
}

// Selecting a document shows its value, drops any operation under way and lists its split.
void TfrmRateio::PSelecionaDocumento(int linha)
{
    if (linha < 0 || linha >= GridDocumentos->rowCount())
        return;
    vlrParcela->SetValor(m_documentos.Valor(linha));
    PLimpaCampos();
    PHabilitaCampos(false);
    m_operacao.Cancela();
    PMostraRateio();
}

void TfrmRateio::PMostraRateio()
{
    double total = 0;
    // LinhasRateio also sums the lines into total, which becomes the split total shown.
    MostraLinhasRateio(GridRateio, m_documentos.LinhasRateio(GridDocumentos->currentRow(), m_lancamentos, total));
    vlrRateio->SetValor(total);
}

// Loads the chosen split line into the fields, for Alteração or Exclusão. The centre is read from
// column 0 and the account's digits from column 2. A line with no entry in m_lancamentos changes
// nothing.
void TfrmRateio::PSelecionaRateio(int linha)
{
    if (linha < 0 || linha >= GridRateio->rowCount())
        return;
    const TDocumentoRateio d = DocumentoSelecionado();
    const QString centro = GridRateio->item(linha, 0)->text();
    const QString conta = FSoNumeros(GridRateio->item(linha, 2)->text());
    const std::optional<double> valor = m_lancamentos.Valor(d, centro, conta);
    if (!valor)
        return;
    CodCentroCusto->setText(centro);
    CodContaCaixa->setText(conta);
    VlrParcRateio->SetValor(*valor);
    MostraDescricaoCC->setCurrentIndex(MostraDescricaoCC->findData(centro));
    MostraDescricaoCx->setCurrentIndex(MostraDescricaoCx->findData(conta));
    PHabilitaCampos(false);
    m_operacao.Cancela();
}

// The editing line and the browse controls are on in turn. Inclusão, Alteração, Exclusão and the
// editing Cancelar also require BtConfirma to be enabled, so a closed document stays read-only.
// The split grid is off during an edit so its selection cannot change.
void TfrmRateio::PHabilitaCampos(bool habilita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{CodCentroCusto, MostraDescricaoCC, CodContaCaixa,
                                                      MostraDescricaoCx, VlrParcRateio, BtOk})
        w->setEnabled(habilita);
    const bool edita = BtConfirma->isEnabled();
    BtIncluir->setEnabled(!habilita && edita);
    BtAlterar->setEnabled(!habilita && edita);
    BtExcluir->setEnabled(!habilita && edita);
    BtCancelar->setEnabled(habilita && edita);
    GridRateio->setEnabled(!habilita);
}

void TfrmRateio::PLimpaCampos()
{
    CodCentroCusto->clear();
    CodContaCaixa->clear();
    VlrParcRateio->clear();
    MostraDescricaoCC->setCurrentIndex(-1);
    MostraDescricaoCx->setCurrentIndex(-1);
}

// A disabled field means no edit is under way, so the field passes. The code is padded to seven
// digits, so "45" becomes "0000045", and it must be in the list.
bool TfrmRateio::FValidaCentroCusto()
{
    if (!CodCentroCusto->isEnabled())
        return true;
    CodCentroCusto->setText(ZeroEsquerda(CodCentroCusto->text().trimmed(), 7));
    const int i = MostraDescricaoCC->findData(CodCentroCusto->text());
    if (i < 0) {
        MsgAviso(QStringLiteral("Centro de custo inválido."));
        CodCentroCusto->setFocus();
        return false;
    }
    MostraDescricaoCC->setCurrentIndex(i);
    return true;
}

bool TfrmRateio::FValidaContaCaixa()
{
    if (!CodContaCaixa->isEnabled())
        return true;
    const int i = MostraDescricaoCx->findData(ContaDigitos());
    // An empty account is refused as well as one not in the list.
    if (ContaDigitos().isEmpty() || i < 0) {
        MsgAviso(QStringLiteral("Conta caixa inválida."));
        CodContaCaixa->setFocus();
        return false;
    }
    MostraDescricaoCx->setCurrentIndex(i);
    return true;
}

// A centre and account pair may appear once a document. During Alteração, keeping the pair the
// line already had is not a duplicate. Changing it to a pair used by another line is refused.
bool TfrmRateio::FValida()
{
    if (!FValidaCentroCusto() || !FValidaContaCaixa())
        return false;
    if (VlrParcRateio->Valor() <= 0) {
        MsgAviso(QStringLiteral("Valor deve ser maior que zero."));
        VlrParcRateio->clear();
        VlrParcRateio->setFocus();
        return false;
    }
    const QString centro = CodCentroCusto->text();
    const QString conta = ContaDigitos();
    const bool mesmaLinha = m_operacao != TOpcao::Inclusao && centro == m_centroAntes && conta == m_contaAntes;
    if (!mesmaLinha && m_lancamentos.Valor(DocumentoSelecionado(), centro, conta)) {
        MsgAviso(QStringLiteral("Já foi feito um lançamento para este centro de custo e conta caixa."));
        return false;
    }
    return true;
}

void TfrmRateio::BtIncluirClick()
{
    // Inclusão needs a current document to attach the line to.
    if (!BtIncluir->isEnabled() || GridDocumentos->currentRow() < 0)
        return;
    m_operacao.Inicia(TOpcao::Inclusao);
    PLimpaCampos();
    PHabilitaCampos(true);
    CodCentroCusto->setFocus();
}

void TfrmRateio::BtAlterarClick()
{
    if (!BtAlterar->isEnabled())
        return;
    // A value of 0 means no split line has been loaded into the fields by PSelecionaRateio.
    if (VlrParcRateio->Valor() == 0) {
        MsgAviso(QStringLiteral("Selecione primeiro o documento a ser alterado."));
        GridRateio->setFocus();
        return;
    }
    m_operacao.Inicia(TOpcao::Alteracao);
    // The key before editing, by which Altera finds the line and FValida tells it apart from a
    // duplicate.
    m_centroAntes = CodCentroCusto->text();
    m_contaAntes = ContaDigitos();
    PHabilitaCampos(true);
    CodCentroCusto->setFocus();
}

void TfrmRateio::BtExcluirClick()
{
    if (!BtExcluir->isEnabled())
        return;
    if (VlrParcRateio->Valor() == 0) {
        MsgAviso(QStringLiteral("Selecione primeiro o documento a ser excluído."));
        GridRateio->setFocus();
        return;
    }
    if (!MsgPergunta(QStringLiteral("Confirma a exclusão deste registro?")))
        return;
    // Exclusão skips the editing line and goes straight to OK, with the key just recorded.
    m_operacao.Inicia(TOpcao::Exclusao);
    m_centroAntes = CodCentroCusto->text();
    m_contaAntes = ContaDigitos();
    BtOkClick();
}

// Applies the operation to m_lancamentos only. Nothing reaches the database until Confirmar. A
// refused check or a failed Altera leaves the edit open.
void TfrmRateio::BtOkClick()
{
    const TDocumentoRateio d = DocumentoSelecionado();
    if (m_operacao == TOpcao::Exclusao) {
        m_lancamentos.Exclui(d, m_centroAntes, m_contaAntes);
    } else {
        if (!FValida())
            return;
        if (m_operacao == TOpcao::Inclusao)
            m_lancamentos.Inclui(d, CodCentroCusto->text(), ContaDigitos(), VlrParcRateio->Valor());
        else if (!m_lancamentos.Altera(d, m_centroAntes, m_contaAntes, CodCentroCusto->text(), ContaDigitos(),
                                       VlrParcRateio->Valor()))
            return;
    }
    PLimpaCampos();
    m_operacao.Cancela();
    // m_alterado makes Escape go to Cancelar and blocks Mostrar Documentos Relacionados.
    m_alterado = true;
    PHabilitaCampos(false);
    PMostraRateio();
    // Repainted because the document's split may have become complete or incomplete.
    PPintaDocumentos();
    BtIncluir->setFocus();
}

void TfrmRateio::BtCancelarClick()
{
    PLimpaCampos();
    m_operacao.Cancela();
    PHabilitaCampos(false);
    BtIncluir->setFocus();
}

void TfrmRateio::BtConfirmaClick()
{
    if (!BtConfirma->isEnabled())
        return;
    // vlrRateio holds the total of the current document only.
    if (vlrRateio->Valor() == 0) {
        MsgAviso(QStringLiteral("O Rateio não foi informado."));
        return;
    }
    // The rows are gone through up to the one refused (all of them when none is).
    const int falha = m_documentos.LinhaQueNaoFecha(m_lancamentos);
    // Each move of the current row runs PSelecionaDocumento, so the window ends on the refused
    // document, or on the last one.
    for (int l = 0; l <= (falha < 0 ? GridDocumentos->rowCount() - 1 : falha); ++l)
        GridDocumentos->setCurrentCell(l, 0);
    if (falha >= 0) {
        MsgAviso(QStringLiteral("Valor do documento selecionado difere do valor rateado.\rFavor verificar."));
        return;
    }
    try {
        TTransacao transacao(m_conexao);
        // Confirma is reached only when PGravaRateio returns without throwing. After either kind
        // of exception, the message is shown and the window stays open with the edits.
        TRateioCentroCusto(m_conexao).PGravaRateio(m_documentos.Chaves(), m_lancamentos.Tabela());
        transacao.Confirma();
    } catch (const Exception& e) {
        MsgErro(QStringLiteral("Erro na gravação dos dados.\rMotivo: ") + e.Message());
        return;
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Erro na gravação dos dados.\rMotivo: ") + QString::fromUtf8(e.what()));
        return;
    }
    MsgInformacao(QStringLiteral("Dados gravados com sucesso."));
    accept();
}

// After confirmation, reloads with the filter of the first load, so the split typed since then is
// replaced by what Carrega loads. BtMostrarTodos is enabled again.
void TfrmRateio::BtCancelClick()
{
    if (!MsgPergunta(QStringLiteral("Deseja cancelar todas alterações?")))
        return;
    m_operacao.Cancela();
    PLimpaCampos();
    BtMostrarTodos->setEnabled(true);
    // value(i) yields an empty string for a position never stored.
    PCarregaDocumentosPagar(m_filtro.value(0), m_filtro.value(1), m_filtro.value(2), m_filtro.value(3),
                            m_filtro.value(4));
}

// Reloads with no document number, widening the list to every document of the first one's company,
// type, supplier and order. The button stays disabled until Cancelar.
void TfrmRateio::BtMostrarTodosClick()
{
    if (m_alterado) {
        MsgAviso(QStringLiteral("Cancele ou grave as alterações antes de executar esta opção."));
        return;
    }
    if (m_documentos.Quantidade() == 0)
        return;
    const TDocumentoPagarRateio primeiro = m_documentos.Documento(0);
    PCarregaDocumentosPagar(primeiro.CodEmpresa, primeiro.TipoDocto, QString(), primeiro.CodFornec, primeiro.NumOrd);
    BtMostrarTodos->setEnabled(false);
    GridDocumentos->setFocus();
}

// F2, F3, F4 and F10 press their buttons. A disabled button still consumes the key without acting,
// and other keys go to the base handling.
bool TfrmRateio::TeclaFuncao(int numero)
{
    QPushButton* b = numero == 2    ? BtIncluir
                     : numero == 3  ? BtAlterar
                     : numero == 4  ? BtExcluir
                     : numero == 10 ? BtConfirma
                                    : nullptr;
    if (!b)
        return TFrmBasico::TeclaFuncao(numero);
    if (b->isEnabled())
        b->click();
    return true;
}

bool TfrmRateio::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    QWidget* controle = ControleDaTecla();
    // Escape first ends an edit under way, then offers to discard the changes, and otherwise
    // leaves the window.
    if (tecla == Qt::Key_Escape && !FListaAberta(this)) {
        if (BtCancelar->isEnabled())
            BtCancelar->click();
        else if (m_alterado)
            BtCancel->click();
        else
            BtVoltar->click();
        return true;
    }
    // Enter does nothing in either grid. A typed code is checked before the focus moves on, while
    // an empty code moves on without a check.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        if (controle == GridDocumentos || controle == GridRateio)
            return true;
        if (controle == CodCentroCusto && !CodCentroCusto->text().trimmed().isEmpty() && !FValidaCentroCusto())
            return true;
        if (controle == CodContaCaixa && !ContaDigitos().isEmpty() && !FValidaContaCaixa())
            return true;
        // Arriving in a description list with its code empty drops it down.
        const bool tratada = TFrmBasico::TrataTecla(evento);
        if ((focusWidget() == MostraDescricaoCC && CodCentroCusto->text().trimmed().isEmpty())
            || (focusWidget() == MostraDescricaoCx && ContaDigitos().isEmpty()))
            static_cast<QComboBox*>(focusWidget())->showPopup();
        return tratada;
    }
    // Up in either grid returns false before the base handling is reached.
    if (tecla == Qt::Key_Up && (controle == GridDocumentos || controle == GridRateio))
        return false;
    return TFrmBasico::TrataTecla(evento);
}
