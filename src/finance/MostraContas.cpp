#include "finance/MostraContas.h"

#include "core/ContasLancamento.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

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

QString TFMostraContas::FNomeNatureza(const QString& natureza)
{
    const QString n = natureza.trimmed().toUpper();
    if (n == QLatin1String("C"))
        return QStringLiteral("Crédito");
    if (n == QLatin1String("D"))
        return QStringLiteral("Débito");
    if (n == QLatin1String("I"))
        return QStringLiteral("Indiferente");
    return QString();
}

bool TFMostraContas::CarregaContas()
{
    const bool porFilial = LoginContext().ContasPorFilial;
    const QString lancamento = FiltroNatLancamento.trimmed().toUpper();
    const QString saldo = FiltroNatSaldo.trimmed().toUpper();
    QStringList condicoes;
    if (porFilial)
        condicoes << QStringLiteral("(CODEMPRESA = :PEmpresa)");
    // Each nature filter also takes the accounts that post on either side.
    const auto natureza = [](const QString& coluna, const QString& filtro) -> QString {
        if (filtro == QLatin1String("C"))
            return QStringLiteral("(%1 in ('C', 'I'))").arg(coluna);
        if (filtro == QLatin1String("D"))
            return QStringLiteral("(%1 in ('D', 'I'))").arg(coluna);
        if (filtro == QLatin1String("I"))
            return QStringLiteral("(%1 = 'I')").arg(coluna);
        return QString();
    };
    if (!natureza(QStringLiteral("NATLANCAMENTOS"), lancamento).isEmpty())
        condicoes << natureza(QStringLiteral("NATLANCAMENTOS"), lancamento);
    if (!natureza(QStringLiteral("NATSALDO"), saldo).isEmpty())
        condicoes << natureza(QStringLiteral("NATSALDO"), saldo);
    if (!MostraSinteticas)
        condicoes << QStringLiteral("(ANALSINT = 'A')");
    if (lancamento == QLatin1String("C"))
        setWindowTitle(QStringLiteral("Mostra Contas Crédito"));
    else if (lancamento == QLatin1String("D"))
        setWindowTitle(QStringLiteral("Mostra Contas Débito"));
    else if (lancamento == QLatin1String("I"))
        setWindowTitle(QStringLiteral("Mostra Contas Indiferentes"));

    QString sql = QStringLiteral("Select * From ContaCt");
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" Where ") + condicoes.join(QStringLiteral(" And "));
    if (Ordem == 1)
        sql += QStringLiteral(" Order By ContaRedu");
    else if (Ordem == 2)
        sql += porFilial ? QStringLiteral(" Order By Descricao") : QStringLiteral(" Order By Descricao, CodEmpresa");
    else
        sql += QStringLiteral(" Order By ContaAnal");

    try {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(sql);
        if (porFilial)
            q.ParamByName(QStringLiteral("PEmpresa"))
                .SetAsString(FiltroEmpresa.trimmed().isEmpty() ? LoginContext().CodEmpresa : FiltroEmpresa.trimmed());
        q.Open();
        GridContas->setRowCount(0);
        for (; !q.Eof(); q.Next()) {
            const int r = GridContas->rowCount();
            GridContas->setRowCount(r + 1);
            const QStringList valores{
                q.FieldByName(QStringLiteral("CONTAANAL")).AsString(),
                q.FieldByName(QStringLiteral("CONTAREDU")).AsString(),
                q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                FNomeNatureza(q.FieldByName(QStringLiteral("NATLANCAMENTOS")).AsString()),
                FNomeNatureza(q.FieldByName(QStringLiteral("NATSALDO")).AsString()),
                q.FieldByName(QStringLiteral("GRAU")).AsString(),
                q.FieldByName(QStringLiteral("CODEMPRESA")).AsString()};
            for (int c = 0; c < valores.size(); ++c)
                GridContas->setItem(r, c, new QTableWidgetItem(valores.at(c)));
        }
    } catch (const std::exception&) {
        MsgErro(QStringLiteral("Erro ao tentar localizar as Contas Contábeis !"));
        return false;
    }
    if (GridContas->rowCount() == 0) {
        QString texto;
        if (porFilial)
            texto = lancamento == QLatin1String("C")   ? QStringLiteral("Não localizou nenhuma Conta de Crédito na Empresa atual !")
                    : lancamento == QLatin1String("D") ? QStringLiteral("Não localizou nenhuma Conta de Débito na Empresa atual !")
                                                       : QStringLiteral("Não localizou nenhuma Conta foi na Empresa atual !");
        else
            texto = lancamento == QLatin1String("C")   ? QStringLiteral("Não localizou nenhuma Conta de Crédito !")
                    : lancamento == QLatin1String("D") ? QStringLiteral("Não localizou nenhuma Conta de Débito !")
                                                       : QStringLiteral("Não localizou nenhuma Conta !");
        MsgInformacao(texto);
        return false;
    }
    GridContas->setCurrentCell(0, 0);
    GridContas->setFocus();
    return true;
}

void TFMostraContas::Escolhe()
{
    const int r = GridContas->currentRow();
    if (r < 0 || r >= GridContas->rowCount()) {
        Desiste();
        return;
    }
    ContaAnalEscolhida = GridContas->item(r, 0)->text();
    ContaReduEscolhida = GridContas->item(r, 1)->text().toInt();
    accept();
}

void TFMostraContas::Desiste()
{
    ContaAnalEscolhida.clear();
    ContaReduEscolhida = 0;
    reject();
}

bool TFMostraContas::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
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
    if (m_carregado)
        return;
    m_carregado = true;
    if (!CarregaContas())
        // An empty or failing list closes as cancelled once the dialog runs.
        QTimer::singleShot(0, this, [this] { Desiste(); });
}

void PInstalaEscolhaConta()
{
    DefineEscolhaContaPadrao([](const QString& natureza, const QString& empresa, int& conta) {
        auto* d = new TFMostraContas;
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->FiltroEmpresa = empresa;
        d->FiltroNatLancamento = natureza;
        d->MostraSinteticas = false;
        // The debit account in code order, the credit account by name.
        d->Ordem = natureza == QLatin1String("D") ? 0 : 2;
        int escolhida = 0;
        QObject::connect(d, &QDialog::accepted, d, [d, &escolhida] { escolhida = d->ContaReduEscolhida; });
        ExecutaDialogo(d);
        conta = escolhida;
        return conta != 0;
    });
}
