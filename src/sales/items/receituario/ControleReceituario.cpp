#include "sales/items/receituario/ControleReceituario.h"

#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

TProdutoReceituario& TListaReceituarios::Add(const QString& codProd, const QString& descricao, const QString& receituario)
{
    auto p = std::make_unique<TProdutoReceituario>();
    p->CodProd = codProd;
    p->Descricao = descricao;
    p->Receituario = receituario;
    m_itens.push_back(std::move(p));
    return *m_itens.back();
}

int TListaReceituarios::FLocalizaProduto(const QString& codProd) const
{
    for (size_t i = 0; i < m_itens.size(); ++i)
        if (m_itens[i]->CodProd == codProd)
            return int(i);
    return -1;
}

void TListaReceituarios::PRemoveProduto(const QString& codProd)
{
    const int i = FLocalizaProduto(codProd);
    if (i >= 0)
        m_itens.erase(m_itens.begin() + i);
}

void PAtualizaListaReceituarios(QObject* conexao, TListaReceituarios& lista, const QVector<TItemReceituario>& itens,
                                bool alterando, const QString& codEmpresa, const QString& tipoPedido,
                                const QString& codPedido)
{
    QSet<QString> naVenda;
    for (const TItemReceituario& i : itens) {
        const QString prod = i.CodProd.trimmed();
        if (prod.isEmpty())
            continue;
        naVenda.insert(prod);
        if (lista.FLocalizaProduto(prod) >= 0)
            continue;
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("select ControleReceituario from ProdutoDetalhe where CodProd = :PCodProd"));
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(prod);
        q.Open();
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("CONTROLERECEITUARIO")).AsString().trimmed() != QLatin1String("S"))
            continue;
        QString numero;
        if (alterando) {
            TQueryBdeDbExpress r(conexao);
            r.SQL().SetText(QStringLiteral("select NumReceituario from PedidoIReceituario where CodEmpresa = :PEmpresa "
                                           "and TipoPedido = :PTipo and CodPedido = :PPedido and CodProd = :PCodProd "
                                           "and CodGrade = :PCodGrade"));
            r.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
            r.ParamByName(QStringLiteral("PTipo")).SetAsString(tipoPedido);
            r.ParamByName(QStringLiteral("PPedido")).SetAsString(codPedido);
            r.ParamByName(QStringLiteral("PCodProd")).SetAsString(prod);
            r.ParamByName(QStringLiteral("PCodGrade")).SetAsString(i.CodGrade.isEmpty() ? QStringLiteral("0000") : i.CodGrade);
            r.Open();
            if (!r.IsEmpty())
                numero = r.FieldByName(QStringLiteral("NUMRECEITUARIO")).AsString().trimmed();
        }
        lista.Add(prod, i.Descricao, numero);
    }
    for (int i = lista.Count() - 1; i >= 0; --i)
        if (!naVenda.contains(lista.GetItem(i).CodProd))
            lista.PRemoveProduto(lista.GetItem(i).CodProd);
}

void PGravaReceituarios(QObject* conexao, const TListaReceituarios& lista, const QVector<TItemReceituario>& itens,
                        const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido)
{
    {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("delete from PedidoIReceituario where CodEmpresa = :PEmpresa and TipoPedido = :PTipo "
                                       "and CodPedido = :PPedido"));
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
        q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipoPedido);
        q.ParamByName(QStringLiteral("PPedido")).SetAsString(codPedido);
        q.ExecSQL();
    }
    QSet<QString> gravados;
    for (const TItemReceituario& i : itens) {
        const int indice = lista.FLocalizaProduto(i.CodProd.trimmed());
        if (indice < 0 || lista.GetItem(indice).Receituario.trimmed().isEmpty())
            continue;
        const QString grade = i.CodGrade.isEmpty() ? QStringLiteral("0000") : i.CodGrade;
        if (gravados.contains(i.CodProd + grade))
            continue;
        gravados.insert(i.CodProd + grade);
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("insert into PedidoIReceituario (CodEmpresa, TipoPedido, CodPedido, CodProd, CodGrade, "
                                       "NumReceituario) values (:PEmpresa, :PTipo, :PPedido, :PCodProd, :PCodGrade, :PNumero)"));
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(codEmpresa);
        q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipoPedido);
        q.ParamByName(QStringLiteral("PPedido")).SetAsString(codPedido);
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(i.CodProd.trimmed());
        q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(grade);
        q.ParamByName(QStringLiteral("PNumero")).SetAsString(lista.GetItem(indice).Receituario.trimmed());
        q.ExecSQL();
    }
}

// ---------------------------------------------------------------- dialog

TFControleReceituario::TFControleReceituario(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FControleReceituario"));
    setWindowTitle(QStringLiteral("Controle de Receituário"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    GridProdutos = new QTableWidget(0, 3, this);
    GridProdutos->setObjectName(QStringLiteral("GridProdutos"));
    GridProdutos->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição Produto"),
                                             QStringLiteral("Receituário")});
    GridProdutos->verticalHeader()->hide();
    GridProdutos->verticalHeader()->setDefaultSectionSize(18);
    GridProdutos->setColumnWidth(0, 90);
    GridProdutos->setColumnWidth(1, 311);
    GridProdutos->setColumnWidth(2, 119);
    GridProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(GridProdutos);
    CbRepete = new QCheckBox(QStringLiteral("Repetir número do receituário ao confirmar"), this);
    CbRepete->setObjectName(QStringLiteral("CbRepete"));
    layout->addWidget(CbRepete);
    auto* botoes = new QHBoxLayout;
    BtLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    BtLimpar->setObjectName(QStringLiteral("BtLimpar"));
    BtOK = new QPushButton(QStringLiteral("&OK"), this);
    BtOK->setObjectName(QStringLiteral("BtOK"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    for (QPushButton* b : {BtLimpar, BtOK, BtSair})
        botoes->addWidget(b);
    layout->addLayout(botoes);
    connect(BtLimpar, &QPushButton::clicked, this, [this] {
        for (int r = 0; r < GridProdutos->rowCount(); ++r)
            Numero(r)->clear();
    });
    connect(BtOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { reject(); });
    resize(560, 320);
}

QLineEdit* TFControleReceituario::Numero(int linha) const
{
    return qobject_cast<QLineEdit*>(GridProdutos->cellWidget(linha, 2));
}

bool TFControleReceituario::FInformaReceituarios(TListaReceituarios& lista)
{
    if (lista.Count() == 0)
        return true;
    GridProdutos->setRowCount(lista.Count());
    for (int i = 0; i < lista.Count(); ++i) {
        const TProdutoReceituario& p = lista.GetItem(i);
        GridProdutos->setItem(i, 0, new QTableWidgetItem(p.CodProd));
        GridProdutos->setItem(i, 1, new QTableWidgetItem(p.Descricao));
        auto* numero = new QLineEdit(p.Receituario, GridProdutos);
        numero->setObjectName(QStringLiteral("Receituario%1").arg(i + 1));
        numero->setMaxLength(10);
        numero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), numero));
        numero->installEventFilter(this);
        GridProdutos->setCellWidget(i, 2, numero);
    }
    if (ExecutaDialogo(this) != QDialog::Accepted)
        return false;
    TListaReceituarios nova;
    bool todas = true;
    for (int r = 0; r < GridProdutos->rowCount(); ++r) {
        const QString numero = Numero(r)->text();
        if (numero.trimmed().isEmpty()) {
            todas = false;
            continue;
        }
        nova.Add(GridProdutos->item(r, 0)->text(), GridProdutos->item(r, 1)->text(), numero);
    }
    lista.Clear();
    for (int i = 0; i < nova.Count(); ++i)
        lista.Add(nova.GetItem(i).CodProd, nova.GetItem(i).Descricao, nova.GetItem(i).Receituario);
    return todas;
}

void TFControleReceituario::EnterNoNumero(int linha)
{
    const int ultima = GridProdutos->rowCount() - 1;
    if (linha >= ultima) {
        BtOK->setFocus();
        return;
    }
    if (CbRepete->isChecked()) {
        const QString numero = Numero(linha)->text();
        for (int r = linha + 1; r <= ultima; ++r)
            if (Numero(r)->text().trimmed().isEmpty())
                Numero(r)->setText(numero);
    }
    GridProdutos->setCurrentCell(linha + 1, 2);
    Numero(linha + 1)->setFocus();
}

bool TFControleReceituario::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            for (int r = 0; r < GridProdutos->rowCount(); ++r)
                if (Numero(r) == objeto) {
                    EnterNoNumero(r);
                    return true;
                }
    }
    return TFrmBasico::eventFilter(objeto, evento);
}

bool TFControleReceituario::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        BtSair->click();
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}
