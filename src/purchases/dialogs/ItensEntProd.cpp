/*
 * Shows two read-only lookups in the purchase entry. The invoice-items dialog is built on the
 * stack by its static PMostraItens, given the company, supplier and invoice, and loaded before it
 * shows; an empty load gives a notice instead. Its order buttons reload the grid, and Enter or a
 * double click returns the current line's product code through m_escolhido. The size is restored
 * from the preferences file and saved on destruction. The origin-document dialog loads its items
 * the same way and only lists them.
 */
#include "purchases/dialogs/ItensEntProd.h"

#include "core/ui/BarraOpcoes.h"
#include "purchases/dialogs/ConsultasItensEntProd.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Comando.h"
#include "core/db/Conexao.h"
#include "core/pesquisa/ConfPesquisa.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"
#include "purchases/entry/GravaEntProd.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace {


// The invoice's items, picked with Enter, and the way out.
const TItemPagina kItensNota[] = {
    {TDefGrade(QStringLiteral("GridNfEntrI"),
               {QStringLiteral("Cod. Prod."), QStringLiteral("Referência"), QStringLiteral("Produto"),
                QStringLiteral("Quantidade"), QStringLiteral("Preço Unit."), QStringLiteral("Total Item"),
                QStringLiteral("Desc. Vlr."), QStringLiteral("Aliq. IPI"), QStringLiteral("Total IPI"),
                QStringLiteral("Aliq. ICM"), QStringLiteral("Base ICM"), QStringLiteral("Tipo Fisc."),
                QStringLiteral("Lucro ST %")}),
     {0, 0, 1, 2}},
    {TDefBotao(QStringLiteral("&Sair"), QStringLiteral("BtSair")), {1, 1}},
};

// The origin document's number, its items and the way back.
const TItemPagina kItensDocOrigem[] = {
    {TDefRotulo(QStringLiteral("LbItens")), {0, 0, 1, 2}},
    {TDefGrade(QStringLiteral("GridItensDocOrigem"), {QStringLiteral("Código"), QStringLiteral("Descrição"),
                                                      QStringLiteral("Qtde."), QStringLiteral("Preço Unit.")}),
     {1, 0, 1, 2}},
    {TDefBotao(QStringLiteral("Voltar - ESC"), QStringLiteral("BtOkDocOrigemItens")), {2, 1}},
};

} // namespace

// ------------------------------------------------------------ item summary

TFItensEntProd::TFItensEntProd(QWidget* pai, TConexao* conexao)
    : TFrmBasico(pai), m_conexao(conexao ? conexao : ConexaoPrincipal())
{
    // Kept alive on close: PMostraItens reads m_escolhido from the local object after the modal
    // run.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FItensEntProd"));
    setWindowTitle(QStringLiteral("Itens da Nota Fiscal"));
    // Defaults 800 by 446 when the preferences file holds no size; the destructor writes the
    // current one back.
    QSettings ini(ArquivoPreferencias(), QSettings::IniFormat);
    resize(ini.value(QStringLiteral("FItensEntProd/Width"), 800).toInt(),
           ini.value(QStringLiteral("FItensEntProd/Height"), 446).toInt());
    auto* v = new QVBoxLayout(this);
    auto* ordem = new QGroupBox(QStringLiteral("Ordenar itens por:"), this);
    auto* h = new QHBoxLayout(ordem);
    RbDigitacao = new QRadioButton(QStringLiteral("Digitação"), ordem);
    RbDigitacao->setObjectName(QStringLiteral("RbDigitacao"));
    RbCodigo = new QRadioButton(QStringLiteral("Código"), ordem);
    RbCodigo->setObjectName(QStringLiteral("RbCodigo"));
    RbDescricao = new QRadioButton(QStringLiteral("Descrição"), ordem);
    RbDescricao->setObjectName(QStringLiteral("RbDescricao"));
    RbDigitacao->setChecked(true);
    // Each order button reloads the grid; typing order is checked first, so that is the first
    // load's order.
    for (QRadioButton* r : {RbDigitacao, RbCodigo, RbDescricao}) {
        h->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] { PCarregaItens(); });
    }
    v->addWidget(ordem);
    TDeclaraPagina grade = TDeclaraPagina::Parte(this);
    ATRIBUI_DECLARADOS(grade.Declara(kItensNota), GridNfEntrI, BtSair);
    // Row 0 holds the grid, so it takes the extra height.
    grade.grade->setRowStretch(0, 1);
    v->setStretchFactor(grade.pagina, 1);
    GridNfEntrI->verticalHeader()->hide();
    connect(BtSair, &QPushButton::clicked, this, [this] { reject(); });
    // A double click picks the line as Enter does.
    connect(GridNfEntrI, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });
}

TFItensEntProd::~TFItensEntProd()
{
    QSettings ini(ArquivoPreferencias(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("FItensEntProd/Width"), width());
    ini.setValue(QStringLiteral("FItensEntProd/Height"), height());
}

int TFItensEntProd::PCarregaItens()
{
    // Code order sorts by the item's product code, description order by the product's description,
    // and otherwise by typing sequence.
    const QString ordem = RbCodigo->isChecked()      ? QStringLiteral("I.CODPROD")
                          : RbDescricao->isChecked() ? QStringLiteral("P.DESCRICAO")
                                                     : QStringLiteral("I.SEQUENCIADIGITACAO");
    PPreencheLinhas(GridNfEntrI, TConsultasItensEntProd(m_conexao).CelulasItens(m_empresa, m_fornec, m_numeroNf, ordem));
    // Selects the first line so Enter picks it without moving.
    if (GridNfEntrI->rowCount() > 0)
        GridNfEntrI->setCurrentCell(0, 0);
    return GridNfEntrI->rowCount();
}

void TFItensEntProd::Escolhe()
{
    const int l = GridNfEntrI->currentRow();
    if (l < 0)
        return;
    // Column 0 is the product code ("Cod. Prod.").
    m_escolhido = GridNfEntrI->item(l, 0)->text();
    accept();
}

bool TFItensEntProd::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    if (tecla == Qt::Key_Escape) {
        // Escape clears the choice, so the caller gets an empty code.
        m_escolhido.clear();
        reject();
        return true;
    }
    if (ControleDaTecla() == GridNfEntrI) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Escolhe();
            return true;
        }
        // Ctrl+Delete on the grid is consumed and never reaches the base handler.
        if (tecla == Qt::Key_Delete && (evento->modifiers() & Qt::ControlModifier))
            return true;
    }
    return TFrmBasico::TrataTecla(evento);
}

QString TFItensEntProd::PMostraItens(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                                     TConexao* conexao)
{
    // No parent: the dialog lives only for this call.
    TFItensEntProd f(nullptr, conexao);
    f.m_empresa = codEmpresa;
    f.m_fornec = codFornec;
    f.m_numeroNf = numeroNf;
    // Loaded before it shows; an invoice without items gets only the notice and an empty code.
    if (f.PCarregaItens() == 0) {
        MsgInformacao(QStringLiteral("Não existem itens a serem exibidos nesta nota fiscal."));
        return QString();
    }
    f.GridNfEntrI->setFocus();
    f.ExecutaModal();
    // Empty unless a line was picked; Sair closes without setting it.
    return f.m_escolhido;
}

// ------------------------------------------------------ origin-document items

TFItensDocOrigem::TFItensDocOrigem(QWidget* pai, TConexao* conexao)
    : TFrmBasico(pai), m_conexao(conexao ? conexao : ConexaoPrincipal())
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FItensDocOrigem"));
    setWindowTitle(QStringLiteral("Itens do Documento de Origem"));
    // Fixed size; unlike the items dialog nothing is kept in the preferences.
    resize(560, 360);
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kItensDocOrigem), LbItens, GridItensDocOrigem, BtOkDocOrigemItens);
    // Row 1 holds the grid; the label stays on one line above it.
    p.grade->setRowStretch(1, 1);
    GridItensDocOrigem->verticalHeader()->hide();
    connect(BtOkDocOrigemItens, &QPushButton::clicked, this, [this] { reject(); });
}

int TFItensDocOrigem::PCarrega(const QString& codEmpresa, const QString& numNf)
{
    // The label carries the document number, e.g. "Itens - Doc. Origem Nº 123".
    LbItens->setText(QStringLiteral("Itens - Doc. Origem Nº ") + numNf);
    PPreencheLinhas(GridItensDocOrigem, TConsultasItensEntProd(m_conexao).CelulasDocOrigem(codEmpresa, numNf));
    return GridItensDocOrigem->rowCount();
}

void TFItensDocOrigem::PMostraItens(const QString& codEmpresa, const QString& numNf, TConexao* conexao)
{
    TFItensDocOrigem f(nullptr, conexao);
    // Without items only the notice appears and the dialog never opens.
    if (f.PCarrega(codEmpresa, numNf) == 0) {
        MsgInformacao(QStringLiteral("O Documento escolhido não possui itens para ser listados."));
        return;
    }
    f.ExecutaModal();
}
