// The customer's accounting account per branch: the field of the current
// branch and the list of every branch ("F12 - Incluir Cta. nas Filiais").
#include "registers/customers/Cliente.h"

#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString Celula(const QTableWidget* g, int l, int c)
{
    const QTableWidgetItem* it = g->item(l, c);
    return it ? it->text().trimmed() : QString();
}

void Escreve(QTableWidget* g, int l, int c, const QString& texto)
{
    if (!g->item(l, c))
        g->setItem(l, c, new QTableWidgetItem);
    g->item(l, c)->setText(texto);
}

} // namespace

void PGravaContasFiliais(TConexao* conexao, const QString& codigo, const TContasFiliais& contas, const QString& contaCampo,
                         const QString& filialAtual)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("DELETE FROM COMPCLIENTE WHERE (CODCLIENTE = :PCODCLIENTE)"));
    q.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(codigo);
    q.ExecSQL();
    q.SQL().SetText(QStringLiteral("INSERT INTO COMPCLIENTE ( CODEMPRESA,  CODCLIENTE,  CONTAREDU) "
                                   "VALUES (:CODEMPRESA, :CODCLIENTE, :CONTAREDU)"));
    int gravadas = 0;
    auto insere = [&](const QString& filial, const QString& conta) {
        q.ParamByName(QStringLiteral("CODEMPRESA")).SetAsString(filial);
        q.ParamByName(QStringLiteral("CODCLIENTE")).SetAsString(codigo);
        q.ParamByName(QStringLiteral("CONTAREDU")).SetAsInteger(conta.toInt());
        q.ExecSQL();
        ++gravadas;
    };
    for (const auto& [filial, conta] : contas)
        if (!conta.trimmed().isEmpty())
            insere(filial, conta.trimmed());
    if (gravadas == 0 && !contaCampo.trimmed().isEmpty())
        insere(filialAtual, contaCampo.trimmed());
}

TContasFiliais TFCadClie::ContasTela() const
{
    TContasFiliais r;
    for (int l = 0; l < GridContas->rowCount(); ++l)
        r.append({Celula(GridContas, l, 0).left(2), Celula(GridContas, l, 1)});
    return r;
}

QString TFCadClie::DescricaoConta(const QString& conta) const
{
    TQueryBdeDbExpress q(Conexao());
    q.SQL().SetText(QStringLiteral("select DESCRICAO from CONTACT where CONTAREDU = :P1"));
    q.ParamByName(QStringLiteral("P1")).SetAsInteger(conta.toInt());
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
}

void TFCadClie::CriaContas()
{
    btListarContas = new QPushButton(QStringLiteral("F12 - Incluir Cta. nas Filiais"), Complet);
    btListarContas->setObjectName(QStringLiteral("btListarContas"));
    btListarContas->setAutoDefault(false);
    btListarContas->setProperty(PropriedadeTag, 99);
    connect(btListarContas, &QPushButton::clicked, this, [this] { AbreListaContas(); });
    ParConta->layout()->addWidget(btListarContas);

    gbContas = new QGroupBox(QStringLiteral("Lista de Contas p/ Filiais"), PainelCampos());
    gbContas->setObjectName(QStringLiteral("gbContas"));
    gbContas->setProperty(PropriedadeTag, 99);
    auto* v = new QVBoxLayout(gbContas);
    GridContas = new QTableWidget(0, 3, gbContas);
    GridContas->setObjectName(QStringLiteral("GridContas"));
    GridContas->setHorizontalHeaderLabels({QStringLiteral("Filial"), QStringLiteral("Conta"), QStringLiteral("Descrição")});
    GridContas->verticalHeader()->hide();
    v->addWidget(GridContas);
    ListaContas = new QListWidget(gbContas);
    ListaContas->setObjectName(QStringLiteral("ListaContas"));
    ListaContas->hide();
    v->addWidget(ListaContas);
    auto* h = new QHBoxLayout;
    BtLimparContas = new QPushButton(QStringLiteral("Limpar Lista"), gbContas);
    BtLimparContas->setObjectName(QStringLiteral("BtLimparContas"));
    BtLimparContas->setAutoDefault(false);
    auto* fechar = new QPushButton(QStringLiteral("Fechar Lista de Contas"), gbContas);
    fechar->setObjectName(QStringLiteral("BtFecharContas"));
    fechar->setAutoDefault(false);
    h->addWidget(BtLimparContas);
    h->addWidget(fechar);
    v->addLayout(h);
    gbContas->hide();
    static_cast<QVBoxLayout*>(PainelCampos()->layout())->addWidget(gbContas);
    connect(BtLimparContas, &QPushButton::clicked, this, [this] {
        for (int l = 0; l < GridContas->rowCount(); ++l) {
            Escreve(GridContas, l, 1, QString());
            Escreve(GridContas, l, 2, QString());
        }
        GridContas->setCurrentCell(0, 1);
        GridContas->setFocus();
    });
    connect(fechar, &QPushButton::clicked, this, [this] { FechaListaContas(); });
    auto escolhe = [this] {
        const int l = GridContas->currentRow();
        if (l >= 0 && ListaContas->currentItem()) {
            const QString conta = ListaContas->currentItem()->data(Qt::UserRole).toString();
            Escreve(GridContas, l, 1, conta);
            Escreve(GridContas, l, 2, DescricaoConta(conta));
        }
        ListaContas->hide();
        GridContas->setCurrentCell(qMax(0, l), 1);
        GridContas->setFocus();
    };
    // A double-click on the grid, while the list can be edited, opens the pick list.
    connect(GridContas, &QTableWidget::cellDoubleClicked, this, [this] {
        if (Opcao != TOpcao::Inclusao && Opcao != TOpcao::Alteracao)
            return;
        ListaContas->show();
        ListaContas->setCurrentRow(0);
        ListaContas->setFocus();
    });
    connect(ListaContas, &QListWidget::itemDoubleClicked, this, escolhe);
    connect(ListaContas, &QListWidget::itemActivated, this, escolhe);
}

// The branches in the grid, each with the customer's account there.
void TFCadClie::PMostraContas()
{
    GridContas->clearContents();
    GridContas->setRowCount(0);
    TQueryBdeDbExpress f(Conexao());
    f.SQL().SetText(QStringLiteral("Select Filiais.CodEmpresa, Filiais.NomeEmpresa From Filiais"));
    f.Open();
    for (f.First(); !f.Eof(); f.Next()) {
        const int l = GridContas->rowCount();
        GridContas->insertRow(l);
        Escreve(GridContas, l, 0,
                (f.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed() + QStringLiteral(" - ")
                 + f.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString().left(10))
                    .trimmed());
        Escreve(GridContas, l, 1, QString());
        Escreve(GridContas, l, 2, QString());
        GridContas->item(l, 0)->setFlags(GridContas->item(l, 0)->flags() & ~Qt::ItemIsEditable);
        GridContas->item(l, 2)->setFlags(GridContas->item(l, 2)->flags() & ~Qt::ItemIsEditable);
    }
    const QString codigo = CodCliente->text().trimmed();
    QString contaAtual;
    if (!codigo.isEmpty()) {
        TQueryBdeDbExpress q(Conexao());
        q.SQL().SetText(QStringLiteral("SELECT COMPCLIENTE.CODEMPRESA, COMPCLIENTE.CONTAREDU FROM COMPCLIENTE "
                                       "WHERE (CODCLIENTE = :PCODCLIENTE) ORDER BY CODEMPRESA"));
        q.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(codigo);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const QString filial = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
            const QString conta = q.FieldByName(QStringLiteral("CONTAREDU")).AsString().trimmed();
            for (int l = 0; l < GridContas->rowCount(); ++l)
                if (Celula(GridContas, l, 0).left(2) == filial) {
                    Escreve(GridContas, l, 1, conta);
                    const QString d = DescricaoConta(conta);
                    Escreve(GridContas, l, 2, d.isEmpty() ? QString(25, QLatin1Char('?')) : d);
                }
            if (filial == LoginContext().CodEmpresa)
                contaAtual = conta;
        }
    }
    ParConta->SetCodigo(contaAtual);
    btListarContas->show();
    btListarContas->setEnabled(true);
}

void TFCadClie::AbreListaContas()
{
    if (GridContas->rowCount() == 0 || Opcao == TOpcao::Inclusao) {
        const TContasFiliais antes = Opcao == TOpcao::Inclusao ? TContasFiliais() : ContasTela();
        const QString conta = CtCtBred->text().trimmed();
        PMostraContas();
        for (int l = 0; l < GridContas->rowCount(); ++l) {
            const QString filial = Celula(GridContas, l, 0).left(2);
            for (const auto& [f, c] : antes)
                if (f == filial && !c.isEmpty())
                    Escreve(GridContas, l, 1, c);
            if (Opcao == TOpcao::Inclusao && filial == LoginContext().CodEmpresa && !conta.isEmpty()) {
                Escreve(GridContas, l, 1, conta);
                Escreve(GridContas, l, 2, DescricaoConta(conta));
            }
        }
        ParConta->SetCodigo(conta);
    }
    const bool edita = Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao;
    GridContas->setEditTriggers(edita ? QAbstractItemView::EditTriggers(QAbstractItemView::AnyKeyPressed
                                                                         | QAbstractItemView::EditKeyPressed
                                                                         | QAbstractItemView::SelectedClicked)
                                      : QAbstractItemView::NoEditTriggers);
    BtLimparContas->setEnabled(edita);
    ListaContas->clear();
    TQueryBdeDbExpress q(Conexao());
    q.SQL().SetText(QStringLiteral("select CONTAREDU, CONTAANAL, DESCRICAO from CONTACT order by DESCRICAO"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString conta = q.FieldByName(QStringLiteral("CONTAREDU")).AsString().trimmed();
        auto* it = new QListWidgetItem(conta + QStringLiteral("  ") + q.FieldByName(QStringLiteral("CONTAANAL")).AsString().trimmed()
                                           + QStringLiteral("  ") + q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(),
                                       ListaContas);
        it->setData(Qt::UserRole, conta);
    }
    gbContas->show();
    btListarContas->hide();
    GridContas->setCurrentCell(0, 1);
    GridContas->setFocus();
}

void TFCadClie::FechaListaContas()
{
    gbContas->hide();
    ListaContas->hide();
    btListarContas->show();
    for (int l = 0; l < GridContas->rowCount(); ++l)
        if (Celula(GridContas, l, 0).left(2) == LoginContext().CodEmpresa)
            ParConta->SetCodigo(Celula(GridContas, l, 1));
    if (CtCtBred->isEnabled())
        CtCtBred->setFocus();
}

bool TFCadClie::TeclaContas(QKeyEvent* e)
{
    const bool edita = Opcao == TOpcao::Inclusao || Opcao == TOpcao::Alteracao;
    if (e->key() == Qt::Key_Escape) {
        if (ListaContas->isVisible()) {
            const int l = GridContas->currentRow();
            if (l >= 0) {
                Escreve(GridContas, l, 1, QString());
                Escreve(GridContas, l, 2, QString());
            }
            ListaContas->hide();
            GridContas->setFocus();
        } else {
            FechaListaContas();
        }
        return true;
    }
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || !edita)
        return false;
    if (ListaContas->isVisible() && (ControleDaTecla() == ListaContas)) {
        Q_EMIT ListaContas->itemActivated(ListaContas->currentItem());
        return true;
    }
    QWidget* editor = ControleDaTecla();
    if (editor && editor != GridContas && GridContas->isAncestorOf(editor)) {
        QMetaObject::invokeMethod(GridContas, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(GridContas, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        GridContas->setFocus();
    }
    const int l = GridContas->currentRow();
    if (l < 0)
        return true;
    const QString conta = Celula(GridContas, l, 1);
    if (GridContas->currentColumn() == 1 && !conta.isEmpty()) {
        const QString d = DescricaoConta(conta);
        if (d.isEmpty()) {
            MsgAlerta(QStringLiteral("Conta não cadastrada."));
            Escreve(GridContas, l, 1, QString());
            Escreve(GridContas, l, 2, QString());
            return true;
        }
        Escreve(GridContas, l, 2, d);
        if (l + 1 < GridContas->rowCount())
            GridContas->setCurrentCell(l + 1, 1);
        else
            gbContas->findChild<QPushButton*>(QStringLiteral("BtFecharContas"))->setFocus();
        return true;
    }
    ListaContas->show();
    ListaContas->setCurrentRow(0);
    ListaContas->setFocus();
    return true;
}
