/*
 * Modal account picker: a read-only, seven-column grid of accounts from TConsultasMostraContas,
 * filtered by public fields the caller sets before showing it. The list loads once, on the first
 * show. Escolhe stores the row's analytic and reduced codes and accepts; Desiste clears them and
 * rejects. PInstalaEscolhaConta registers a function as the default account chooser. It opens one
 * self-deleting picker per call and returns the reduced code.
 */
#include "finance/MostraContas.h"

#include "core/ContasLancamento.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "finance/ConsultasMostraContas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

TFMostraContas::TFMostraContas(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FMostraContas"));
    setWindowTitle(QStringLiteral("Mostra Contas"));
    // Closed only through its buttons and keys.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The connection is looked up once here and reused by CarregaContas.
    m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Selecione a Conta desejada."), this));
    GridContas = new QTableWidget(0, 7, this);
    GridContas->setObjectName(QStringLiteral("GridContas"));
    GridContas->setHorizontalHeaderLabels({QStringLiteral("Ct. Analítica"), QStringLiteral("Ct. Reduzida"),
                                           QStringLiteral("Descrição"), QStringLiteral("Nat. Lanc."),
                                           QStringLiteral("Nat. Saldo"), QStringLiteral("Grau"),
                                           QStringLiteral("Cod. Empresa")});
    GridContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridContas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridContas->setSelectionMode(QAbstractItemView::SingleSelection);
    GridContas->verticalHeader()->hide();
    GridContas->setColumnWidth(2, 260);
    l->addWidget(GridContas, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BtOk = new QPushButton(QStringLiteral("Ok <ENTER>"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    // With autoDefault off, neither button takes Enter for itself; Enter is handled in TrataTecla.
    BtOk->setAutoDefault(false);
    BtCancelar = new QPushButton(QStringLiteral("Cancel <ESC>"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtCancelar->setAutoDefault(false);
    botoes->addWidget(BtOk);
    botoes->addWidget(BtCancelar);
    l->addLayout(botoes);
    resize(720, 420);

    connect(BtOk, &QPushButton::clicked, this, [this] { Escolhe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { Desiste(); });
    connect(GridContas, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });
}

bool TFMostraContas::CarregaContas()
{
    TFiltroMostraContas filtro;
    filtro.porFilial = LoginContext().ContasPorFilial;
    // A blank company filter falls back to the login company.
    filtro.empresa = FiltroEmpresa.trimmed().isEmpty() ? LoginContext().CodEmpresa : FiltroEmpresa.trimmed();
    filtro.natLancamento = FiltroNatLancamento;
    filtro.natSaldo = FiltroNatSaldo;
    filtro.sinteticas = MostraSinteticas;
    filtro.ordem = Ordem;
    const QString titulo = TConsultasMostraContas::Titulo(FiltroNatLancamento);
    // The window title changes only when the nature yields a title.
    if (!titulo.isEmpty())
        setWindowTitle(titulo);
    QList<QStringList> linhas;
    try {
        linhas = TConsultasMostraContas::Contas(m_conexao, filtro);
    } catch (const std::exception&) {
        MsgErro(QStringLiteral("Erro ao tentar localizar as Contas Contábeis !"));
        return false;
    }
    GridContas->setRowCount(linhas.size());
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas.at(r).size(); ++c)
            GridContas->setItem(r, c, new QTableWidgetItem(linhas.at(r).at(c)));
    // An empty result shows a message built from the per-branch setting and the nature, and counts
    // as a failed load.
    if (linhas.isEmpty()) {
        MsgInformacao(TConsultasMostraContas::TextoSemContas(filtro.porFilial, FiltroNatLancamento));
        return false;
    }
    // The first row is made current, so Enter or OK picks it straight away.
    GridContas->setCurrentCell(0, 0);
    GridContas->setFocus();
    return true;
}

void TFMostraContas::Escolhe()
{
    const int r = GridContas->currentRow();
    // With no current row (-1), OK behaves like cancel.
    if (r < 0 || r >= GridContas->rowCount()) {
        Desiste();
        return;
    }
    ContaAnalEscolhida = GridContas->item(r, 0)->text();
    // A reduced code that is not numeric converts to 0. The installed chooser reports 0 as no
    // choice.
    ContaReduEscolhida = GridContas->item(r, 1)->text().toInt();
    accept();
}

void TFMostraContas::Desiste()
{
    ContaAnalEscolhida.clear();
    // Both results are cleared, so a caller reading them after a rejection sees no account.
    ContaReduEscolhida = 0;
    reject();
}

bool TFMostraContas::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    // Enter picks only while the grid has the key. Escape cancels from anywhere in the dialog.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && ControleDaTecla() == GridContas) {
        Escolhe();
        return true;
    }
    if (k == Qt::Key_Escape) {
        Desiste();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}

void TFMostraContas::showEvent(QShowEvent* e)
{
    TFrmBasico::showEvent(e);
    // The flag keeps later shows from reloading and resetting the grid.
    if (m_carregado)
        return;
    m_carregado = true;
    if (!CarregaContas())
        // An empty or failing list closes as cancelled once the dialog runs.
        QTimer::singleShot(0, this, [this] { Desiste(); });
}

void PInstalaEscolhaConta()
{
    // Reports the picked reduced code through conta, and returns true only when it is non-zero.
    DefineEscolhaContaPadrao([](const QString& natureza, const QString& empresa, int& conta) {
        auto* d = new TFMostraContas;
        // Closing the dialog deletes it, so its fields must not be read after ExecutaDialogo
        // returns.
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->FiltroEmpresa = empresa;
        d->FiltroNatLancamento = natureza;
        d->MostraSinteticas = false;
        // The debit account in code order, the credit account by name.
        d->Ordem = natureza == QLatin1String("D") ? 0 : 2;
        int escolhida = 0;
        // The choice is copied while the dialog still exists. The handler runs inside
        // ExecutaDialogo, which is while the referenced local escolhida is alive.
        QObject::connect(d, &QDialog::accepted, d, [d, &escolhida] { escolhida = d->ContaReduEscolhida; });
        ExecutaDialogo(d);
        conta = escolhida;
        return conta != 0;
    });
}
