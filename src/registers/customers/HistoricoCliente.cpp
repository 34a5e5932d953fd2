#include "registers/customers/HistoricoCliente.h"

#include "core/FuncoesTexto.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/customers/ClienteGravacao.h"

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
    GridPedidos->setRowCount(0);
    GridMovimentos->setRowCount(0);
    if (m_codigo.trimmed().isEmpty())
        return;
    const QString codigo = ZeroEsquerda(m_codigo.trimmed(), 8);
    auto texto = [](TField& f) {
        return f.DataType() == TFieldType::Date || f.DataType() == TFieldType::DateTime
            ? f.AsDate().toString(QStringLiteral("dd/MM/yyyy"))
            : f.AsString().trimmed();
    };
    TQueryBdeDbExpress p(m_conexao);
    p.SQL().SetText(QStringLiteral("SELECT CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO FROM PEDIDOC WHERE CODCLIENTE = :PCODCLIENTE "
                                   "ORDER BY DATAPEDIDO DESC, CODEMPRESA, CODPEDIDO"));
    p.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(codigo);
    p.Open();
    for (p.First(); !p.Eof(); p.Next()) {
        const int l = GridPedidos->rowCount();
        GridPedidos->insertRow(l);
        int c = 0;
        for (const char* campo : {"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "DATAPEDIDO"})
            GridPedidos->setItem(l, c++, new QTableWidgetItem(texto(p.FieldByName(QString::fromLatin1(campo)))));
    }
    TQueryBdeDbExpress m(m_conexao);
    if (FMontaSqlMoviRec(m, QString(), QString(), QString(), codigo, QString(), QStringLiteral("CODEMPRESA, CODCLIENTE, DT_MOVIMENTO"))) {
        for (m.First(); !m.Eof(); m.Next()) {
            const int l = GridMovimentos->rowCount();
            GridMovimentos->insertRow(l);
            int c = 0;
            for (const char* campo : {"CODEMPRESA", "TIPODOCTO", "CODDOCTO", "TIPOMOV", "DT_MOVIMENTO"})
                GridMovimentos->setItem(l, c++, new QTableWidgetItem(texto(m.FieldByName(QString::fromLatin1(campo)))));
        }
    }
}
