/*
 * Builds the customer history frame. CriaHistoricoCliente returns the frame from
 * FCriaHistoricoInstalado when that gives one, and otherwise a THistoricoMovimentos. That widget
 * lays out two read-only tables, orders above receivable movements. PMontaHistorico fills them
 * from TConsultasHistoricoCliente, using the code stored by DefineCodigoCliente, so that call must
 * come first.
 */
#include "registers/customers/HistoricoCliente.h"

#include "core/FuncoesTexto.h"
#include "registers/customers/ConsultasHistoricoCliente.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

IHistoricoCliente* CriaHistoricoCliente(QWidget* pai, TConexao* conexao)
{
    if (IHistoricoCliente* h = FCriaHistoricoInstalado(pai, conexao))
        return h;
    return new THistoricoMovimentos(pai, conexao);
}

THistoricoMovimentos::THistoricoMovimentos(QWidget* pai, TConexao* conexao) : QWidget(pai), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FHistoricoCli"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    // Each call adds a caption and a table with stretch 1, so the two tables share the frame's
    // height equally. NoEditTriggers keeps the cells from being typed in.
    auto grade = [&](const QString& titulo, const char* nome, const QStringList& colunas) {
        v->addWidget(new QLabel(titulo, this));
        auto* g = new QTableWidget(0, int(colunas.size()), this);
        g->setObjectName(QString::fromLatin1(nome));
        g->setHorizontalHeaderLabels(colunas);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->verticalHeader()->hide();
        v->addWidget(g, 1);
        return g;
    };
    GridPedidos = grade(QStringLiteral("Pedidos"), "GridPedidos",
                        {QStringLiteral("Filial"), QStringLiteral("Tipo"), QStringLiteral("Pedido"), QStringLiteral("Data")});
    GridMovimentos = grade(QStringLiteral("Contas a Receber"), "GridMovimentos",
                           {QStringLiteral("Filial"), QStringLiteral("Tipo Doc."), QStringLiteral("Documento"),
                            QStringLiteral("Movimento"), QStringLiteral("Data")});
}

void THistoricoMovimentos::PMontaHistorico()
{
    // Rows are cleared first, so a repeated call or a blank code never leaves the last customer's
    // lines behind.
    GridPedidos->setRowCount(0);
    GridMovimentos->setRowCount(0);
    if (m_codigo.trimmed().isEmpty())
        return;
    const QString codigo = ZeroEsquerda(m_codigo.trimmed(), 8);
    const TConsultasHistoricoCliente consultas(m_conexao);
    auto preenche = [](QTableWidget* grade, const QList<QStringList>& linhas) {
        for (const QStringList& valores : linhas) {
            // Each result list becomes one appended row; columns past its value count stay empty.
            const int l = grade->rowCount();
            grade->insertRow(l);
            for (int c = 0; c < valores.size(); ++c)
                grade->setItem(l, c, new QTableWidgetItem(valores[c]));
        }
    };
    preenche(GridPedidos, consultas.Pedidos(codigo));
    preenche(GridMovimentos, consultas.Movimentos(codigo));
}
