/*
 * A dialog to review the sale prices suggested for an invoice's products and write them. FMostra
 * asks FGravarPrecoVenda whether prices are to be written, builds the rows inside a transaction
 * and runs the dialog. The constructor fills a grid whose only editable cells are the suggestions
 * and margins. Editing one of them calls FAjustaPrecoVenda, which may rewrite that cell and its
 * paired one. m_ajustando stops the itemChanged handler while the code sets text itself, so those
 * writes do not recurse.
 */
#include "purchases/entry/PrecoVendaEntProd.h"

#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/ConsultasCadastros.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/DeclaraPagina.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Grid numbers are formatted with Brazilian conventions, using a decimal comma.
const QLocale kBrPrecoVendaEntProd(QLocale::Portuguese, QLocale::Brazil);
using ColPV = TColunasPrecoVenda;

const QString kInstrucoesPrecoVenda =
    QStringLiteral("Para não gravar os preços de venda com o valor do preço de sugestão de um determinado produto, com "
                   "a primeira coluna selecionada, desmarque o <Ok> com a barra de espaço ou dando um duplo clique com "
                   "o mouse. O botão cancelar ao lado não atualizará nenhum preço.");

// The suggested prices (only the suggestions and margins are typed) and,
// below the instructions put by hand, the notice of a product without cost
// and the buttons.
const TItemPagina kPrecoVenda[] = {
    {TDefGrade(QStringLiteral("GridAtualPV"),
               {QStringLiteral("Ok"), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Unid"),
                QStringLiteral("Custo"), QStringLiteral("Preço Atual"), QStringLiteral("Sugestão"),
                QStringLiteral("Lucro %"), QStringLiteral("Preço 2"), QStringLiteral("Sugestão"),
                QStringLiteral("Lucro 2 %"), QStringLiteral("Preço 3"), QStringLiteral("Sugestão"),
                QStringLiteral("Lucro 3 %"), QStringLiteral("Preço 4"), QStringLiteral("Sugestão"),
                QStringLiteral("Lucro 4 %")})
         .Editavel(),
     {0, 0, 1, 2}},
    {TDefRotulo(QStringLiteral("LbInstrucoes"), QStringLiteral("Instruções:")), {1, 0}},
};

const TItemPagina kPrecoVendaBotoes[] = {
    {TDefRotulo(QStringLiteral("lbCustoZerado"),
                QStringLiteral("Não será possível calcular o Lucro/ Sugestão deste produto."))
         .Oculto(),
     {3, 0, 1, 2}},
    {TDefBotao(QStringLiteral("&Grava Preço de Venda"), QStringLiteral("BtGravaPreco")), {4, 0}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelaPV"))
         .Dica(QStringLiteral("Aborta inclusão/alteração itens")),
     {4, 1}},
};

} // namespace

TFPrecoVendaEntProd::TFPrecoVendaEntProd(QWidget* pai, TConexao* conexao, const QList<TLinhaPrecoVenda>& linhas)
    : QDialog(pai), m_conexao(conexao)
{
    setObjectName(QStringLiteral("PanelPV"));
    setWindowTitle(QStringLiteral("Atualização do Preço de Venda"));
    TDeclaraPagina p(this);
    ATRIBUI_DECLARADOS(p.Declara(kPrecoVenda), GridAtualPV);
    auto* memo = new QPlainTextEdit(kInstrucoesPrecoVenda, this);
    memo->setObjectName(QStringLiteral("MemoInstrucoes"));
    memo->setReadOnly(true);
    memo->setMaximumHeight(60);
    p.Em(memo, {2, 0, 1, 2});
    ATRIBUI_DECLARADOS(p.Declara(kPrecoVendaBotoes), lbCustoZerado, BtGravaPreco, BtCancelaPV);
    p.grade->setRowStretch(0, 1);
    GridAtualPV->setRowCount(static_cast<int>(linhas.size()));
    GridAtualPV->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                 QAbstractItemView::DoubleClicked);
    // Values get at least 2 decimals, and more when FCasasValorEntrada returns more.
    const int casas = std::max(2, FCasasValorEntrada(conexao));
    m_ajustando = true;
    for (int r = 0; r < linhas.size(); ++r) {
        const QStringList celulas = FCelulasPrecoVenda(linhas[r], casas);
        for (int c = 0; c < celulas.size(); ++c) {
            // Columns before PrimeiroPreco stay read-only, and so does every third column from
            // PrimeiroPreco on. So PrimeiroPreco, +3, +6 and +9 are locked, while +1, +2, +4, +5
            // and so on stay editable.
            auto* item = new QTableWidgetItem(celulas[c]);
            // Only the suggestions and margins are typed.
            if (c < ColPV::PrimeiroPreco || (c - ColPV::PrimeiroPreco) % 3 == 0)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // Custo and every column after it hold numbers and are right aligned.
            if (c >= ColPV::Custo)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridAtualPV->setItem(r, c, item);
        }
    }
    m_ajustando = false;
    resize(900, 420);

    connect(BtGravaPreco, &QPushButton::clicked, this, [this] { BtGravaPrecoClick(); });
    // Cancelar writes no price.
    connect(BtCancelaPV, &QPushButton::clicked, this, [this] { reject(); });
    // Only user edits trigger the recalculation; the setText calls in PRecalculaGradePreco and in
    // the toggle are wrapped in m_ajustando.
    connect(GridAtualPV, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_ajustando)
            PRecalculaGradePreco(item->row(), item->column());
    });
    // The Ok column toggles with a double click or the space bar.
    auto alterna = [this](int r) {
        QTableWidgetItem* ok = GridAtualPV->item(r, ColPV::Ok);
        m_ajustando = true;
        // Toggles the cell between "Ok" and empty text under the guard, so the Ok column never
        // reaches the recalculation.
        ok->setText(ok->text().isEmpty() ? QStringLiteral("Ok") : QString());
        m_ajustando = false;
    };
    connect(GridAtualPV, &QTableWidget::cellDoubleClicked, this, [alterna](int r, int c) {
        if (c == ColPV::Ok)
            alterna(r);
    });
    // Shows the no-cost notice when the current row's cost reads as zero; the item check skips a
    // row with no cells yet.
    connect(GridAtualPV, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (r >= 0 && GridAtualPV->item(r, ColPV::Custo))
            lbCustoZerado->setVisible(Linha(r).Custo == 0);
    });
    m_casas = casas;
    // Kept so that eventFilter toggles with the same code as the double click.
    m_alterna = alterna;
    GridAtualPV->installEventFilter(this);
}

bool TFPrecoVendaEntProd::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == GridAtualPV && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Space, Return and Enter on the Ok column toggle the current row and are consumed, so the
        // grid does not handle them.
        if (GridAtualPV->currentColumn() == ColPV::Ok && GridAtualPV->currentRow() >= 0 &&
            (k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            m_alterna(GridAtualPV->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

void TFPrecoVendaEntProd::PRecalculaGradePreco(int linha, int coluna)
{
    // When no adjustment is returned, no cell is rewritten.
    const auto ajuste = FAjustaPrecoVenda(Linha(linha), coluna);
    if (!ajuste)
        return;
    m_ajustando = true;
    if (!ajuste->Aviso.isEmpty())
        MsgAviso(ajuste->Aviso);
    // The edited cell is rewritten with the adjusted value at m_casas decimals. When ColunaOutro
    // is not negative, that column receives the paired value, so a margin edit can rewrite its
    // suggestion.
    GridAtualPV->item(linha, coluna)->setText(kBrPrecoVendaEntProd.toString(ajuste->Valor, 'f', m_casas));
    if (ajuste->ColunaOutro >= 0)
        GridAtualPV->item(linha, ajuste->ColunaOutro)->setText(kBrPrecoVendaEntProd.toString(ajuste->Outro, 'f', m_casas));
    m_ajustando = false;
}

// The row is rebuilt from the grid texts, so it carries the user's edits; every cell of the row
// must hold an item.
TLinhaPrecoVenda TFPrecoVendaEntProd::Linha(int linha) const
{
    QStringList celulas;
    for (int c = 0; c < GridAtualPV->columnCount(); ++c)
        celulas << GridAtualPV->item(linha, c)->text();
    return FLinhaDasCelulasPrecoVenda(celulas);
}

QList<TLinhaPrecoVenda> TFPrecoVendaEntProd::Linhas() const
{
    QList<TLinhaPrecoVenda> r;
    for (int i = 0; i < GridAtualPV->rowCount(); ++i)
        r << Linha(i);
    return r;
}

void TFPrecoVendaEntProd::BtGravaPrecoClick()
{
    const QList<TLinhaPrecoVenda> linhas = Linhas();
    // A non-empty message stops the write before any database work.
    if (const QString erro = FConfereSugestoesPrecoVenda(linhas); !erro.isEmpty()) {
        MsgAviso(erro);
        return;
    }
    // Confirma runs only when PAtualizaPrecoFilial returns. On an exception the message is shown
    // and the dialog stays open for another attempt.
    try {
        TTransacao transacao(m_conexao);
        PAtualizaPrecoFilial(m_conexao, LoginContext().CodEmpresa, linhas);
        transacao.Confirma();
    } catch (const Exception& e) {
        MsgErro(QStringLiteral("Erro na gravação do preco de venda\nMotivo: ") + e.Message());
        return;
    }
    accept();
}

// Returns false without showing anything in three cases: FGravarPrecoVenda refuses, building the
// rows throws, or no row comes back.
bool TFPrecoVendaEntProd::FMostra(QWidget* pai, TConexao* conexao, const TCabecalhoEntProd& cab)
{
    if (!FGravarPrecoVenda(conexao, cab))
        return false;
    QList<TLinhaPrecoVenda> linhas;
    try {
        TTransacao transacao(conexao);
        linhas = FMontaLinhasPrecoVenda(conexao, cab);
        transacao.Confirma();
    } catch (const Exception& e) {
        MsgInformacao(QStringLiteral("Erro ao calcular o preço de venda.\rMotivo: ") + e.Message());
        return false;
    }
    if (linhas.isEmpty())
        return false;
    // A window of its own: the entry's keys (Enter moves on) stay out of the grid's editing.
    TFPrecoVendaEntProd painel(nullptr, conexao, linhas);
    // The panel has no parent, so the given parent only decides whether it is made application
    // modal.
    if (pai)
        painel.setWindowModality(Qt::ApplicationModal);
    return ExecutaDialogo(&painel) == QDialog::Accepted;
}
