#include "registers/products/FGradeBaixar.h"
#include "registers/products/ConsultasCdProd.h"
#include "registers/products/ConsultasGradeBaixar.h"

#include "core/Mensagens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

TFGradeBaixar::TFGradeBaixar(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FGradeBaixar"));
    setWindowTitle(QStringLiteral("Cadastro Relação Grade X Grade Baixar"));
    auto* l = new QGridLayout(this);
    auto edit = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        return e;
    };
    CodProd = edit("CodProd");
    MostraProduto = edit("MostraProduto");
    CodProdBaixar = edit("CodProdBaixar");
    MostraProdutoBaixar = edit("MostraProdutoBaixar");
    l->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
    l->addWidget(CodProd, 0, 1);
    l->addWidget(MostraProduto, 0, 2);
    l->addWidget(new QLabel(QStringLiteral("Produto Baixar"), this), 1, 0);
    l->addWidget(CodProdBaixar, 1, 1);
    l->addWidget(MostraProdutoBaixar, 1, 2);
    ListaGradesProduto = new QListWidget(this);
    ListaGradesProduto->setObjectName(QStringLiteral("ListaGradesProduto"));
    ListaGradesBaixar = new QListWidget(this);
    ListaGradesBaixar->setObjectName(QStringLiteral("ListaGradesBaixar"));
    l->addWidget(new QLabel(QStringLiteral("Grade"), this), 2, 0);
    l->addWidget(ListaGradesProduto, 3, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Grade Baixar"), this), 2, 2);
    l->addWidget(ListaGradesBaixar, 3, 2);
    auto* botoes = new QHBoxLayout;
    auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    btIncluiItem = botao("btIncluiItem", QStringLiteral(">>"));
    btIncluiItem->setToolTip(QStringLiteral("Cria a relação entre grade inicial e final"));
    btRetornaItem = botao("btRetornaItem", QStringLiteral("<<"));
    btRetornaItem->setToolTip(QStringLiteral("Desfaz a relação entre as grades selecionadas"));
    l->addLayout(botoes, 4, 0, 1, 3);
    GridRelacao = new QTableWidget(0, 5, this);
    GridRelacao->setObjectName(QStringLiteral("GridRelacao"));
    GridRelacao->setHorizontalHeaderLabels({QStringLiteral("Cód. Prod."), QStringLiteral(" Grade"), QStringLiteral(" Baixar"),
                                            QStringLiteral(" Grade a Baixar"), QString()});
    GridRelacao->setColumnHidden(4, true);
    GridRelacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridRelacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRelacao->setToolTip(QStringLiteral("Duplo clique para marcar/desmarcar"));
    l->addWidget(GridRelacao, 5, 0, 1, 3);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch(1);
    for (auto [b, nome, texto] : {std::tuple{&BtOk, "BtOk", "&OK"}, {&BtLimpar, "BtLimpar", "&Limpar"}, {&BtSair, "BtSair", "&Sair"}}) {
        *b = new QPushButton(QString::fromUtf8(texto), this);
        (*b)->setObjectName(QString::fromLatin1(nome));
        (*b)->setAutoDefault(false);
        baixo->addWidget(*b);
    }
    l->addLayout(baixo, 6, 0, 1, 3);

    connect(ListaGradesBaixar, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (item->checkState() != Qt::Checked)
            return;
        const QSignalBlocker b(ListaGradesBaixar);
        for (int i = 0; i < ListaGradesBaixar->count(); ++i)
            if (ListaGradesBaixar->item(i) != item)
                ListaGradesBaixar->item(i)->setCheckState(Qt::Unchecked);
    });
    connect(GridRelacao, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        auto* marca = GridRelacao->item(linha, 4);
        const bool marcado = marca && marca->text() == QLatin1String("*");
        GridRelacao->setItem(linha, 4, new QTableWidgetItem(marcado ? QString() : QStringLiteral("*")));
    });
    connect(btIncluiItem, &QPushButton::clicked, this, [this] { IncluiItem(); });
    connect(btRetornaItem, &QPushButton::clicked, this, [this] { RetornaItem(); });
    connect(BtOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { Carrega(); });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFGradeBaixar::DescricaoGrade(const QString& codGrade, int tipo) const
{
    return TConsultasGradeBaixar(m_conexao).DescricaoGrade(codGrade, tipo);
}

QStringList TFGradeBaixar::ItensGrades(const QString& codProd, int tipo, const QStringList& codigos) const
{
    const QStringList grades = codigos.isEmpty() ? TConsultasGradeBaixar(m_conexao).GradesDoProduto(codProd) : codigos;
    QStringList itens;
    for (const QString& g : grades)
        itens << g + QStringLiteral(" - ") + DescricaoGrade(g, tipo);
    return itens;
}

void TFGradeBaixar::Carrega()
{
    auto enche = [](QListWidget* lista, const QStringList& itens) {
        const QSignalBlocker b(lista);
        lista->clear();
        for (const QString& t : itens) {
            auto* item = new QListWidgetItem(t, lista);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
        }
    };
    enche(ListaGradesProduto, ItensGrades(CodProd->text(), m_tipoGrade, m_gradesProduto));
    enche(ListaGradesBaixar, ItensGrades(CodProdBaixar->text(), m_tipoBaixar, {}));
    GridRelacao->setRowCount(0);
    for (const TRelacaoGradeBaixar& r : m_relacao) {
        const int linha = GridRelacao->rowCount();
        GridRelacao->insertRow(linha);
        const QString grade = r.codGrade + QStringLiteral(" - ") + DescricaoGrade(r.codGrade, m_tipoGrade);
        GridRelacao->setItem(linha, 0, new QTableWidgetItem(r.codProd));
        GridRelacao->setItem(linha, 1, new QTableWidgetItem(grade));
        GridRelacao->setItem(linha, 2, new QTableWidgetItem(CodProdBaixar->text()));
        GridRelacao->setItem(linha, 3, new QTableWidgetItem(r.codGradeBaixar + QStringLiteral(" - ")
                                                            + DescricaoGrade(r.codGradeBaixar, m_tipoBaixar)));
        const auto achados = ListaGradesProduto->findItems(grade, Qt::MatchExactly);
        for (QListWidgetItem* i : achados)
            delete i;
    }
    ListaGradesProduto->setFocus();
}

QList<TRelacaoGradeBaixar> TFGradeBaixar::Relacionar(TConexao* conexao, const QList<TRelacaoGradeBaixar>& relacao,
                                                     int tipoGrade, const QStringList& gradesProduto,
                                                     const QString& codBaixar, const QString& codProd)
{
    m_conexao = conexao;
    m_relacao = relacao;
    m_tipoGrade = tipoGrade;
    m_gradesProduto = gradesProduto;
    m_tipoBaixar = TConsultasGradeBaixar(conexao).TipoGrade(codBaixar);
    const TConsultasCdProd produtos(conexao, QString());
    CodProd->setText(codProd);
    MostraProduto->setText(produtos.DescricaoProduto(codProd));
    CodProdBaixar->setText(codBaixar);
    MostraProdutoBaixar->setText(produtos.DescricaoProduto(codBaixar));
    Carrega();
    QList<TRelacaoGradeBaixar> resultado = relacao;
    connect(this, &QDialog::accepted, this, [&] {
        resultado.clear();
        for (int i = 0; i < GridRelacao->rowCount(); ++i)
            if (GridRelacao->item(i, 0) && !GridRelacao->item(i, 0)->text().isEmpty())
                resultado << TRelacaoGradeBaixar{GridRelacao->item(i, 0)->text(), GridRelacao->item(i, 1)->text().left(4),
                                                 GridRelacao->item(i, 3)->text().left(4)};
    });
    ExecutaModal();
    return resultado;
}

void TFGradeBaixar::IncluiItem()
{
    QList<QListWidgetItem*> marcados;
    for (int i = 0; i < ListaGradesProduto->count(); ++i)
        if (ListaGradesProduto->item(i)->checkState() == Qt::Checked)
            marcados << ListaGradesProduto->item(i);
    if (marcados.isEmpty()) {
        MsgAviso(QStringLiteral("Informe a grade do produto."));
        ListaGradesProduto->setFocus();
        return;
    }
    QString baixar;
    for (int i = 0; i < ListaGradesBaixar->count(); ++i)
        if (ListaGradesBaixar->item(i)->checkState() == Qt::Checked)
            baixar = ListaGradesBaixar->item(i)->text();
    // A consumption product of the kind "especial" moves its one stock row.
    if (m_tipoBaixar == 2)
        baixar = QStringLiteral("0000 - GRADE PADRÃO");
    if (baixar.isEmpty()) {
        MsgAviso(QStringLiteral("Informe a grade a baixar."));
        ListaGradesBaixar->setFocus();
        return;
    }
    for (QListWidgetItem* item : marcados) {
        const int linha = GridRelacao->rowCount();
        GridRelacao->insertRow(linha);
        GridRelacao->setItem(linha, 0, new QTableWidgetItem(CodProd->text()));
        GridRelacao->setItem(linha, 1, new QTableWidgetItem(item->text()));
        GridRelacao->setItem(linha, 2, new QTableWidgetItem(CodProdBaixar->text()));
        GridRelacao->setItem(linha, 3, new QTableWidgetItem(baixar));
        delete item;
    }
}

void TFGradeBaixar::RetornaItem()
{
    bool algum = false;
    for (int i = GridRelacao->rowCount() - 1; i >= 0; --i) {
        if (!GridRelacao->item(i, 4) || GridRelacao->item(i, 4)->text() != QLatin1String("*"))
            continue;
        algum = true;
        auto* item = new QListWidgetItem(GridRelacao->item(i, 1)->text(), ListaGradesProduto);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        GridRelacao->removeRow(i);
    }
    if (!algum) {
        MsgAviso(QStringLiteral("Nenhum item selecionado."));
        GridRelacao->setFocus();
    }
}

void TFGradeBaixar::Ok()
{
    if (ListaGradesProduto->count() > 0) {
        MsgAviso(QStringLiteral("Existem grades não relacionadas com as grades a baixar.\rConclua a relação entre as grades."));
        return;
    }
    accept();
}
