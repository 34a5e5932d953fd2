#include "fuel/shifts/ComparaEncerra.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "fuel/shifts/ComparacaoEncerrante.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

QPointer<TFComparaEncerra> FComparaEncerra;

namespace {

double NumeroComparaEncerra(const QTableWidget* g, int r, int c)
{
    const QTableWidgetItem* i = g->item(r, c);
    if (!i)
        return 0;
    try {
        return FTextoParaValor(i->text());
    } catch (...) {
        return 0;
    }
}
QTableWidget* Grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}
void LinhaComparaEncerra(QTableWidget* g, const QStringList& textos)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < textos.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(textos.at(c)));
}

} // namespace

TFComparaEncerra::TFComparaEncerra(const TDadosEncerrante& fechamento, QProgressBar* progresso, QWidget* pai)
    : TFrmBasico(pai), m_fechamento(fechamento), m_progresso(progresso)
{
    setObjectName(QStringLiteral("FComparaEncerra"));
    setWindowTitle(QStringLiteral("Comparação entre os dados da Venda e o Encerrante de : ") + QLatin1Char(' ')
                   + fechamento.DtEncerra.toString(QStringLiteral("dd/MM/yyyy")));
    m_conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    auto* l = new QVBoxLayout(this);
    auto* paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("PageControl1"));
    l->addWidget(paginas);
    const QStringList bicos = {QStringLiteral("Bico"),    QStringLiteral("Produto"),  QStringLiteral("Inicial"),
                               QStringLiteral("Final"),   QStringLiteral("Aferição"), QStringLiteral("Saída")};
    const QStringList produtos = {QStringLiteral("Código"),     QStringLiteral("Descrição"), QStringLiteral("Quantidade"),
                                  QStringLiteral("Vlr. Unit"),  QStringLiteral("Vlr. Desc"), QStringLiteral("Vlr. Total"),
                                  QStringLiteral("Tanque")};
    auto pagina = [&](const QString& titulo, QTableWidget*& venda, const char* nomeVenda, QTableWidget*& enc,
                      const char* nomeEnc, const QStringList& titulos, const QList<QPair<QLabel**, const char*>>& difs) {
        auto* w = new QWidget;
        auto* lp = new QVBoxLayout(w);
        lp->addWidget(new QLabel(QStringLiteral("Dados da Venda"), w));
        venda = Grade(w, nomeVenda, titulos);
        lp->addWidget(venda);
        lp->addWidget(new QLabel(QStringLiteral("Dados do Encerrante"), w));
        enc = Grade(w, nomeEnc, titulos);
        lp->addWidget(enc);
        auto* ld = new QHBoxLayout;
        for (const auto& [rotulo, nome] : difs) {
            *rotulo = new QLabel(QStringLiteral("0,000"), w);
            (*rotulo)->setObjectName(QString::fromLatin1(nome));
            ld->addWidget(*rotulo);
        }
        lp->addLayout(ld);
        paginas->addTab(w, titulo);
    };
    pagina(QStringLiteral("Bombas/Bicos"), GridVendBB, "GridVendBB", GridEncBB, "GridEncBB", bicos,
           {{&DifInicial, "DifInicial"}, {&DifFinal, "DifFinal"}, {&DifAfericao, "DifAfericao"}, {&DifSaida, "DifSaida"}});
    pagina(QStringLiteral("Totalização dos Produtos"), GridVendTotProd, "GridVendTotProd", GridEncTotProd, "GridEncTotProd",
           produtos, {{&DifQuantidade, "DifQuantidade"}, {&DifTotUnit, "DifTotUnit"}});
    // "Fechamento do Caixa": sales, closing and difference per payment form.
    auto* caixa = new QWidget;
    auto* lc = new QGridLayout(caixa);
    lc->addWidget(new QLabel(QStringLiteral("Dados da Venda"), caixa), 0, 1);
    lc->addWidget(new QLabel(QStringLiteral("Dados do Encerrante"), caixa), 0, 2);
    lc->addWidget(new QLabel(QStringLiteral("Diferença"), caixa), 0, 3);
    struct TLinhaCaixa {
        const char* rotulo;
        const char* venda;
        const char* enc;
        const char* dif;
    };
    const TLinhaCaixa linhas[] = {
        {"Total Dinheiro:", "Dinheiro", "DinheiroEnc", "DifDinheiro"},
        {"Total Cartão:", "Cartao", "CartaoEnc", "DifCartao"},
        {"Total Cheque:", "Cheque", "ChequeEnc", "DifCheque"},
        {"Total Pré-Datado:", "PreDatado", "PreDatadoEnc", "DifPreDatado"},
        {"Total Notinhas:", "Notinhas", "NotinhasEnc", "DifNotinha"},
        {"Total Tickets:", "Tickets", "TicketEnc", "DifTicket"},
        {"Total a Prazo:", "Prazo", "PrazoEnc", "DifPrazo"},
        {"Total do Movimento:", "Movimento", "MovimentoEnc", "DifMovimento"},
    };
    int r = 1;
    for (const TLinhaCaixa& c : linhas) {
        lc->addWidget(new QLabel(QString::fromUtf8(c.rotulo), caixa), r, 0);
        int col = 1;
        for (const char* nome : {c.venda, c.enc, c.dif}) {
            auto* e = new QLineEdit(QStringLiteral("0,00"), caixa);
            e->setObjectName(QString::fromLatin1(nome));
            e->setEnabled(false);
            e->setAlignment(Qt::AlignRight);
            lc->addWidget(e, r, col++);
            m_campos.insert(QString::fromLatin1(nome), e);
        }
        ++r;
    }
    paginas->addTab(caixa, QStringLiteral("Fechamento do Caixa"));
    auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
    sair->setObjectName(QStringLiteral("BtSair"));
    sair->setAutoDefault(false);
    l->addWidget(sair);
    connect(sair, &QPushButton::clicked, this, [this] { close(); });

    // A row chosen in one nozzle grid is chosen in the other as well.
    connect(GridVendBB, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (!m_acoplando && r >= 0 && r < GridEncBB->rowCount()) {
            m_acoplando = true;
            GridEncBB->setCurrentCell(r, 0);
            m_acoplando = false;
        }
        DiferencasBicos();
    });
    connect(GridEncBB, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (!m_acoplando && r >= 0 && r < GridVendBB->rowCount())
            GridVendBB->setCurrentCell(r, 0);
    });
    connect(GridVendTotProd, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (!m_acoplando && r >= 0 && r < GridEncTotProd->rowCount()) {
            m_acoplando = true;
            GridEncTotProd->setCurrentCell(r, 0);
            m_acoplando = false;
        }
        DiferencasProdutos();
    });
    connect(GridEncTotProd, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (!m_acoplando && r >= 0 && r < GridVendTotProd->rowCount())
            GridVendTotProd->setCurrentCell(r, 0);
    });

    PCarregaDados();
    FComparaEncerra = this;
}

void TFComparaEncerra::PCarregaDados()
{
    TPassosComparacao passos;
    if (m_progresso) {
        passos.Maximo = [p = m_progresso](int n) { p->setMaximum(n); };
        passos.Valor = [p = m_progresso](int v) { p->setValue(v); };
    }
    const TComparacaoEncerrante c = TComparaEncerrante(m_conexao, m_fechamento).Compara(passos);
    if (!c.Aviso.isEmpty())
        MsgInformacao(c.Aviso);
    for (const auto& [grade, linhas] : {std::pair{GridVendBB, &c.VendaBicos}, std::pair{GridVendTotProd, &c.VendaProdutos},
                                        std::pair{GridEncBB, &c.EncBicos}, std::pair{GridEncTotProd, &c.EncProdutos}})
        for (const QStringList& linha : *linhas)
            LinhaComparaEncerra(grade, linha);
    for (const TComparacaoEncerrante::TLinhaCaixa& l : c.Caixa) {
        m_campos.value(l.CampoVenda)->setText(l.Venda);
        m_campos.value(l.CampoEnc)->setText(l.Enc);
        m_campos.value(l.CampoDif)->setText(l.Dif);
    }
}

void TFComparaEncerra::DiferencasBicos()
{
    const int v = GridVendBB->currentRow(), e = GridEncBB->currentRow();
    if (v < 0 || e < 0)
        return;
    const QString mascara = QStringLiteral("##0.000");
    int c = 2;
    for (QLabel* l : {DifInicial, DifFinal, DifAfericao, DifSaida}) {
        l->setText(FFormataValorMascara(mascara, NumeroComparaEncerra(GridEncBB, e, c) - NumeroComparaEncerra(GridVendBB, v, c)).trimmed());
        ++c;
    }
}

void TFComparaEncerra::DiferencasProdutos()
{
    const int v = GridVendTotProd->currentRow(), e = GridEncTotProd->currentRow();
    if (v < 0 || e < 0 || GridVendTotProd->rowCount() == 1)
        return;
    const QString mascara = QStringLiteral("##0.000");
    DifQuantidade->setText(FFormataValorMascara(mascara, NumeroComparaEncerra(GridEncTotProd, e, 2) - NumeroComparaEncerra(GridVendTotProd, v, 2)).trimmed());
    DifTotUnit->setText(FFormataValorMascara(mascara, NumeroComparaEncerra(GridEncTotProd, e, 5) - NumeroComparaEncerra(GridVendTotProd, v, 5)).trimmed());
}

bool TFComparaEncerra::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}
