#include "stock/registers/FAlteraPrecoProm.h"
#include "stock/registers/ConsultasAlteraPrecoProm.h"
#include "stock/ComponentesEstoque.h"
#include "stock/registers/PrecoProm.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/GrupoRadio.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using estoque::Botao;
using estoque::Nomeia;

namespace {

QTableWidget* Grade(QWidget* pai, const char* nome, const QStringList& titulos, const QList<int>& larguras)
{
    auto* g = Nomeia(new QTableWidget(0, titulos.size(), pai), nome);
    g->setHorizontalHeaderLabels(titulos);
    for (int c = 0; c < larguras.size(); ++c)
        g->setColumnWidth(c, larguras[c]);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

QString Cel(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }

} // namespace

TFAlteraPrecoProm::TFAlteraPrecoProm(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FAlteraPrecoProm"));
    setWindowTitle(QStringLiteral("Alteração de Preços Promocionais dos Contratos de Abastecimentos dos Clientes"));
    TipoAtualizacao = CriaGrupoRadio(QStringLiteral("TipoAtualizacao"), QStringLiteral(" Tipo de Atualização do Preço  "),
                                     {QStringLiteral("Por preço"), QStringLiteral("Por porcentagem")}, this, m_tipo);
    FormaAtualizacao = CriaGrupoRadio(QStringLiteral("FormaAtualizacao"),
                                      QStringLiteral(" Forma de Atualização do Clientes  "),
                                      {QStringLiteral("Somente Alteração"), QStringLiteral("Inclusão e Alteração")}, this,
                                      m_forma);
    EscolheRadio(m_tipo, 0);
    EscolheRadio(m_forma, 0);
    GridProdutos = Grade(this, "GridProdutos", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Preço(R$)")},
                         {55, 210, 73});
    GridClientes = Grade(this, "GridClientes", {QStringLiteral("Código"), QStringLiteral("Nome")}, {67, 293});
    BtLimpaProdutos = Botao(this, "BtLimpaProdutos", QStringLiteral("-"));
    BtLimpaProdutos->setToolTip(QStringLiteral("  Limpar Listagem de Produtos"));
    BtLimpaClientes = Botao(this, "BtLimpaClientes", QStringLiteral("-"));
    BtLimpaClientes->setToolTip(QStringLiteral("  Limpar Listagem de Clientes"));
    CkTodosProdutos = Nomeia(new QCheckBox(QStringLiteral("Atualizar Todos Produtos"), this), "CkTodosProdutos");
    CkTodosClientes = Nomeia(new QCheckBox(QStringLiteral("Atualizar Todos Clientes"), this), "CkTodosClientes");
    BtAtualizar = Botao(this, "BtAtualizar", QStringLiteral("&Atualizar"));
    BtLimpar = Botao(this, "BtLimpar", QStringLiteral("&Limpar"));
    BtSair = Botao(this, "BtSair", QStringLiteral("&Sair"));
    BarraProdutos = Nomeia(new QProgressBar(this), "BarraProdutos");
    BarraClientes = Nomeia(new QProgressBar(this), "BarraClientes");
    auto* rotuloProdutos = Nomeia(new QLabel(QStringLiteral("Produtos:"), this), "RotuloProdutos");
    auto* rotuloClientes = Nomeia(new QLabel(QStringLiteral("Clientes:"), this), "RotuloClientes");

    auto* g = new QGridLayout;
    g->addWidget(TipoAtualizacao, 0, 0);
    g->addWidget(FormaAtualizacao, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Escolha os proudos que terão seus preços atualizados"), this), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Escolha os clientes que terão seus contratos atualizados"), this), 1, 1);
    g->addWidget(GridProdutos, 2, 0);
    g->addWidget(GridClientes, 2, 1);
    auto* l1 = new QHBoxLayout;
    l1->addWidget(CkTodosProdutos);
    l1->addWidget(BtLimpaProdutos);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(CkTodosClientes);
    l2->addWidget(BtLimpaClientes);
    g->addLayout(l1, 3, 0);
    g->addLayout(l2, 3, 1);
    auto* barras = new QHBoxLayout;
    barras->addWidget(rotuloProdutos);
    barras->addWidget(BarraProdutos);
    barras->addWidget(rotuloClientes);
    barras->addWidget(BarraClientes);
    auto* b = new QHBoxLayout;
    b->addStretch();
    for (QPushButton* x : {BtAtualizar, BtLimpar, BtSair})
        b->addWidget(x);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g, 1);
    v->addLayout(barras);
    v->addLayout(b);
    resize(750, 298);
    for (QWidget* w : {static_cast<QWidget*>(BarraProdutos), static_cast<QWidget*>(BarraClientes),
                       static_cast<QWidget*>(rotuloProdutos), static_cast<QWidget*>(rotuloClientes)})
        w->setVisible(false);
    connect(m_tipo, &QButtonGroup::idClicked, this, [this](int id) {
        GridProdutos->setHorizontalHeaderItem(2, new QTableWidgetItem(id == 0 ? QStringLiteral("Preço(R$)")
                                                                              : QStringLiteral("Perc.(%)")));
    });
    connect(BtLimpaProdutos, &QPushButton::clicked, this, [this] {
        LimpaGrade(GridProdutos);
        CkTodosProdutos->setChecked(false);
    });
    connect(BtLimpaClientes, &QPushButton::clicked, this, [this] {
        LimpaGrade(GridClientes);
        CkTodosClientes->setChecked(false);
    });
    connect(CkTodosProdutos, &QCheckBox::clicked, this, [this] { TodosProdutos(); });
    connect(CkTodosClientes, &QCheckBox::clicked, this, [this] { TodosClientes(); });
    connect(BtAtualizar, &QPushButton::clicked, this, [this] { BtAtualizarClick(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { BtLimparClick(); });
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
    BtLimparClick();
}

bool TFAlteraPrecoProm::PorPreco() const { return m_tipo->checkedId() != 1; }

void TFAlteraPrecoProm::NovaLinha(QTableWidget* g)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < g->columnCount(); ++c)
        g->setItem(r, c, new QTableWidgetItem);
    if (g == GridProdutos)
        g->item(r, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TFAlteraPrecoProm::LimpaGrade(QTableWidget* g)
{
    g->setRowCount(0);
    NovaLinha(g);
    g->setCurrentCell(0, 0);
}

void TFAlteraPrecoProm::BtLimparClick()
{
    LimpaGrade(GridProdutos);
    LimpaGrade(GridClientes);
    CkTodosProdutos->setChecked(false);
    CkTodosClientes->setChecked(false);
    GridProdutos->setFocus();
    GridProdutos->setCurrentCell(0, 0);
    m_substitui = true;
}

QStringList TFAlteraPrecoProm::Codigos(QTableWidget* g, int exceto) const
{
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        if (i != exceto && !Cel(g, i, 0).trimmed().isEmpty())
            r << Cel(g, i, 0).trimmed();
    return r;
}

bool TFAlteraPrecoProm::ValidaCelula(QTableWidget* g, int r, int c)
{
    const auto recusa = [&](const QString& msg, bool limpaLinha) {
        MsgInformacao(msg);
        if (limpaLinha)
            for (int i = 0; i < g->columnCount(); ++i)
                g->item(r, i)->setText(QString());
        g->setFocus();
        g->setCurrentCell(r, limpaLinha ? 0 : c);
        return false;
    };
    QString texto = Cel(g, r, c);
    if (g == GridProdutos && c == 2) {
        const QString msg = FValidaValorProm(texto, PorPreco());
        g->item(r, 2)->setText(texto);
        return msg.isEmpty() ? true : recusa(msg, false);
    }
    if (c != 0 || texto.trimmed().isEmpty())
        return true;
    QString nome;
    const QString msg = g == GridProdutos
                            ? FValidaProdutoProm(ConexaoPrincipal(), texto, LoginContext().GrupoCombustivel, Codigos(g, r), nome)
                            : FValidaClienteProm(ConexaoPrincipal(), texto, Codigos(g, r), nome);
    if (!msg.isEmpty())
        return recusa(msg, true);
    g->item(r, 0)->setText(texto);
    g->item(r, 1)->setText(nome);
    return true;
}

void TFAlteraPrecoProm::EnterGrade(QTableWidget* g)
{
    const int r = g->currentRow(), c = g->currentColumn();
    if (r < 0 || !ValidaCelula(g, r, c))
        return;
    m_substitui = true;
    const int ultima = g == GridProdutos ? 2 : 0;
    if (c < ultima) {
        g->setCurrentCell(r, g == GridProdutos ? 2 : c + 1);
        return;
    }
    if (Cel(g, r, 0).trimmed().isEmpty())
        return;
    if (r == g->rowCount() - 1)
        NovaLinha(g);
    g->setCurrentCell(r + 1, 0);
}

void TFAlteraPrecoProm::TodosProdutos()
{
    LimpaGrade(GridProdutos);
    if (!CkTodosProdutos->isChecked())
        return;
    const auto produtos = TConsultasAlteraPrecoProm(ConexaoPrincipal()).ProdutosDoGrupo(LoginContext().GrupoCombustivel);
    if (produtos.isEmpty()) {
        MsgInformacao(QStringLiteral("Não há produtos do grupo ") + LoginContext().GrupoCombustivel +
                      QStringLiteral(" cadastrados no sistema!"));
        return;
    }
    GridProdutos->setRowCount(0);
    for (const auto& [codigo, descricao] : produtos) {
        NovaLinha(GridProdutos);
        const int r = GridProdutos->rowCount() - 1;
        GridProdutos->item(r, 0)->setText(codigo);
        GridProdutos->item(r, 1)->setText(descricao);
    }
    if (GridProdutos->rowCount() >= 2)
        NovaLinha(GridProdutos);
}

void TFAlteraPrecoProm::TodosClientes()
{
    LimpaGrade(GridClientes);
    if (!CkTodosClientes->isChecked())
        return;
    const auto clientes = TConsultasAlteraPrecoProm(ConexaoPrincipal()).ClientesAutorizados();
    if (clientes.isEmpty()) {
        MsgInformacao(QStringLiteral("Não ativos cadastrados no sistema!"));
        return;
    }
    GridClientes->setRowCount(0);
    for (const auto& [codigo, nome] : clientes) {
        NovaLinha(GridClientes);
        const int r = GridClientes->rowCount() - 1;
        GridClientes->item(r, 0)->setText(codigo);
        GridClientes->item(r, 1)->setText(nome);
    }
    if (GridClientes->rowCount() >= 2)
        NovaLinha(GridClientes);
}

void TFAlteraPrecoProm::Habilita(bool sim)
{
    for (QWidget* w : {static_cast<QWidget*>(TipoAtualizacao), static_cast<QWidget*>(FormaAtualizacao),
                       static_cast<QWidget*>(GridProdutos), static_cast<QWidget*>(GridClientes),
                       static_cast<QWidget*>(CkTodosProdutos), static_cast<QWidget*>(CkTodosClientes),
                       static_cast<QWidget*>(BtAtualizar), static_cast<QWidget*>(BtLimpar), static_cast<QWidget*>(BtSair),
                       static_cast<QWidget*>(BtLimpaProdutos), static_cast<QWidget*>(BtLimpaClientes)})
        w->setEnabled(sim);
    for (QWidget* w : {BarraProdutos->parentWidget()->findChild<QLabel*>(QStringLiteral("RotuloProdutos")),
                       BarraProdutos->parentWidget()->findChild<QLabel*>(QStringLiteral("RotuloClientes"))})
        if (w)
            w->setVisible(!sim);
    BarraProdutos->setVisible(!sim);
    BarraClientes->setVisible(!sim);
}

void TFAlteraPrecoProm::BtAtualizarClick()
{
    for (auto [g, ck, msg] : {std::tuple{GridProdutos, CkTodosProdutos, "Nenhum produto foi selecionado!"},
                              std::tuple{GridClientes, CkTodosClientes, "Nenhum cliente foi selecionado!"}}) {
        if (!ck->isChecked() && Codigos(g, -1).isEmpty()) {
            MsgInformacao(QString::fromUtf8(msg));
            g->setFocus();
            return;
        }
    }
    for (QTableWidget* g : {GridProdutos, GridClientes})
        if (g->rowCount() > 1 && Cel(g, g->rowCount() - 1, 0).trimmed().isEmpty())
            g->removeRow(g->rowCount() - 1);
    QList<QPair<QString, QString>> produtos;
    for (int r = 0; r < GridProdutos->rowCount(); ++r) {
        if (Cel(GridProdutos, r, 0).trimmed().isEmpty())
            continue;
        if (!ValidaCelula(GridProdutos, r, 2))
            return;
        produtos.append({Cel(GridProdutos, r, 0).trimmed(), Cel(GridProdutos, r, 2)});
    }
    const QStringList clientes = Codigos(GridClientes, -1);
    Habilita(false);
    BarraProdutos->setRange(0, produtos.size());
    BarraClientes->setRange(0, clientes.size());
    bool ok = false;
    try {
        PAtualizaPrecosProm(ConexaoPrincipal(), produtos, clientes, PorPreco(), m_forma->checkedId() == 1,
                            [this](int p, int c) {
                                BarraProdutos->setValue(p);
                                BarraClientes->setValue(c);
                                QApplication::processEvents();
                            });
        ok = true;
    } catch (const std::exception& e) {
        // Rolled back whole: nothing changed.
        MsgErro(QString::fromUtf8(e.what()));
    }
    Habilita(true);
    if (ok) {
        MsgInformacao(QStringLiteral("Operação concluída!"));
        BtLimparClick();
    }
}

bool TFAlteraPrecoProm::TrataTecla(QKeyEvent* e)
{
    QWidget* foco = ControleDaTecla();
    const int k = e->key();
    if (k == Qt::Key_Escape) {
        if (!Cel(GridProdutos, 0, 0).trimmed().isEmpty() || !Cel(GridClientes, 0, 0).trimmed().isEmpty())
            BtLimparClick();
        else
            close();
        return true;
    }
    auto* g = qobject_cast<QTableWidget*>(foco);
    if (g != GridProdutos && g != GridClientes)
        return TFrmChildBasico::TrataTecla(e);
    const int r = g->currentRow(), c = g->currentColumn();
    if (r < 0)
        return false;
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        EnterGrade(g);
        return true;
    }
    if (k == Qt::Key_Insert) {
        if (!Cel(g, g->rowCount() - 1, 0).trimmed().isEmpty())
            NovaLinha(g);
        g->setCurrentCell(g->rowCount() - 1, 0);
        return true;
    }
    if (k == Qt::Key_Delete) {
        const QString cod = Cel(g, r, 0).trimmed();
        if (r == g->rowCount() - 1 && cod.isEmpty())
            return true;
        const QString pergunta = g == GridProdutos ? QStringLiteral("Deseja excluir o produto ") + cod + QStringLiteral("?")
                                                   : QStringLiteral("Deseja excluir o cliente ") + cod + QStringLiteral("?");
        if (MsgPergunta(pergunta)) {
            if (g->rowCount() > 1)
                g->removeRow(r);
            else
                for (int i = 0; i < g->columnCount(); ++i)
                    g->item(0, i)->setText(QString());
        }
        return true;
    }
    if (c == 1)
        return false; // names and descriptions are not typed
    auto* item = g->item(r, c);
    if (k == Qt::Key_Backspace) {
        item->setText(item->text().left(item->text().size() - 1));
        m_substitui = false;
        return true;
    }
    const QString t = e->text();
    if (!t.isEmpty() && t.at(0).isPrint()) {
        item->setText((m_substitui ? QString() : item->text()) + t);
        m_substitui = false;
        return true;
    }
    m_substitui = true;
    return false;
}
