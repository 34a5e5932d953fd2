#include "sales/pos/PesqOrc.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/Campo.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/ImportacaoOrcamentoPdv.h"
#include "core/ui/Componentes.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFPesqOrc::TFPesqOrc(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FPesqOrc"));
    setWindowTitle(QStringLiteral("Pesquisa de Orçamento"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    DataIni = new TEditData(this);
    DataIni->setObjectName(QStringLiteral("DataIni"));
    DataFim = new TEditData(this);
    DataFim->setObjectName(QStringLiteral("DataFim"));
    CodCliente = new QLineEdit(this);
    CodCliente->setObjectName(QStringLiteral("CodCliente"));
    CodCliente->setMaxLength(8);
    NomeCliente = new QLineEdit(this);
    NomeCliente->setObjectName(QStringLiteral("NomeCliente"));
    NomeCliente->setReadOnly(true);
    NomeCliente->setFocusPolicy(Qt::NoFocus);
    connect(CodCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty()) {
            NomeCliente->clear();
            Grid->setRowCount(0);
        }
    });
    Grid = new QTableWidget(0, 6, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Código Orc."), QStringLiteral("Data Orc.  "),
                                     QStringLiteral("Total Orc. "), QStringLiteral("Cliente    "), QStringLiteral("Contato    ")});
    Grid->setColumnWidth(0, 10);
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });
    auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    BtPesquisar = botao("BtPesquisar", QStringLiteral("F9 - Pesquisar"));
    BtOk = botao("BtOk", QStringLiteral("&Ok"));
    BtSair = botao("BtSair", QStringLiteral("&Sair"));
    BtLimpar = botao("BtLimpar", QStringLiteral("&Limpar"));
    connect(BtPesquisar, &QPushButton::clicked, this, &TFPesqOrc::Pesquisa);
    connect(BtOk, &QPushButton::clicked, this, &TFPesqOrc::Escolhe);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtLimpar, &QPushButton::clicked, this, &TFPesqOrc::Limpa);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Período"), this), 0, 0);
    g->addWidget(DataIni, 0, 1);
    g->addWidget(DataFim, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), this), 1, 0);
    g->addWidget(CodCliente, 1, 1);
    g->addWidget(NomeCliente, 1, 2);
    g->addWidget(BtPesquisar, 1, 3);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(BtOk);
    h->addWidget(BtLimpar);
    h->addWidget(BtSair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(Grid);
    v->addLayout(h);
    resize(640, 400);
}

bool TFPesqOrc::DatasValidas()
{
    if (DataIni->Vazia())
        DataIni->SetData(QDate::currentDate().addDays(-1));
    if (DataFim->Vazia())
        DataFim->SetData(QDate::currentDate());
    if (!DataIni->DataValor().isValid()) {
        MsgAviso(QStringLiteral("Data inicial inválida."));
        DataIni->clear();
        DataIni->setFocus();
        return false;
    }
    if (!DataFim->DataValor().isValid()) {
        MsgAviso(QStringLiteral("Data final inválida."));
        DataFim->clear();
        DataFim->setFocus();
        return false;
    }
    return true;
}

void TFPesqOrc::Limpa()
{
    CodCliente->clear();
    NomeCliente->clear();
    DataIni->clear();
    DataFim->clear();
    Grid->setRowCount(0);
    DataIni->setFocus();
}

void TFPesqOrc::Pesquisa()
{
    if (!DatasValidas())
        return;
    const QVector<TOrcamentoPesquisadoPdv> orcamentos = FPesquisaOrcamentosPdv(
        TFrmBasico::ConexaoPrincipal(), DataIni->DataValor(), DataFim->DataValor(), CodCliente->text().trimmed(), m_empresa);
    if (orcamentos.isEmpty()) {
        MsgAviso(m_empresa.isEmpty() ? QStringLiteral("Não há registros no período especificado.")
                                     : QStringLiteral("Não há registro(s) para empresa %1 no período de %2 até %3.")
                                           .arg(m_empresa, DataIni->Data(), DataFim->Data()));
        Limpa();
        return;
    }
    Grid->setRowCount(0);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (const TOrcamentoPesquisadoPdv& o : orcamentos) {
        if (o.Troca)
            continue;
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        const QStringList valores{QString(), o.CodOrc, o.Data.toString(QStringLiteral("dd/MM/yyyy")),
                                  br.toString(o.Total, 'f', 2), o.NomeCliente, o.Contato};
        for (int c = 0; c < valores.size(); ++c)
            Grid->setItem(r, c, new QTableWidgetItem(valores[c]));
    }
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, 1);
    Grid->setFocus();
}

void TFPesqOrc::Escolhe()
{
    if (!DatasValidas() || Grid->currentRow() < 0)
        return;
    m_escolhido = Grid->item(Grid->currentRow(), 1)->text();
    accept();
}

bool TFPesqOrc::TeclaFuncao(int numero)
{
    if (numero == 9) {
        BtPesquisar->click();
        return true;
    }
    return TFrmBasico::TeclaFuncao(numero);
}

bool TFPesqOrc::TrataTecla(QKeyEvent* evento)
{
    QWidget* c = ControleDaTecla();
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
        if (c == Grid) {
            Escolhe();
            return true;
        }
        if (c == CodCliente && !CodCliente->text().trimmed().isEmpty()) {
            CodCliente->setText(ZeroEsquerda(CodCliente->text().trimmed(), 8));
            QString nome;
            if (!FClienteCadastradoPdv(TFrmBasico::ConexaoPrincipal(), CodCliente->text(), nome)) {
                MsgAviso(QStringLiteral("Cliente não cadastrado!"));
                return true;
            }
            NomeCliente->setText(nome);
        }
    }
    return TFrmBasico::TrataTecla(evento);
}

QString TFPesqOrc::FPesquisaOrcamento(const QString& codEmpresa, QWidget* pai)
{
    TFPesqOrc d(pai);
    d.m_empresa = codEmpresa;
    d.DatasValidas();
    d.DataIni->setFocus();
    return d.ExecutaModal() == QDialog::Accepted ? d.m_escolhido : QString();
}
