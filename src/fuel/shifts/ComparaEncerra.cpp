#include "fuel/shifts/ComparaEncerra.h"

#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "fuel/shifts/GradeTanque.h"
#include "fuel/shifts/LeitorEncerrante.h"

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

QString TresComparaEncerra(double v) { return FFormataValorMascara(QStringLiteral("0.000"), v); }
QString Dois(double v) { return FFormataValorMascara(QStringLiteral("0.00"), v); }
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

    PCarregaDadosVendas();
    PCarregaDadosEncerrante();
    FComparaEncerra = this;
}

void TFComparaEncerra::PCarregaDadosVendas()
{
    const TLeitorEncerrante leitor(m_conexao);
    const auto bicos = Consultas().FAbreBicos(m_fechamento.CodEmpresa);
    TQueryBdeDbExpress& q = *bicos;
    if (q.IsEmpty()) {
        MsgInformacao(QStringLiteral("Não há bombas cadastradas!"));
        return;
    }
    if (m_progresso) {
        m_progresso->setMaximum(Consultas().FQtdeBicos(m_fechamento.CodEmpresa));
        m_progresso->setValue(1);
    }
    // Sales products: the coupons' fuel by tank, in grade order.
    std::vector<TProdutoEncerrante> aux;
    auto acha = [&](const QString& prod, const QString& grade) {
        return std::find_if(aux.begin(), aux.end(),
                            [&](const TProdutoEncerrante& p) { return p.CodProd == prod && p.CodGrade == grade; });
    };
    for (; !q.Eof(); q.Next()) {
        if (m_progresso)
            m_progresso->setValue(m_progresso->value() + 1);
        if (q.FieldByName(QStringLiteral("ATIVO")).AsString().trimmed() == QLatin1String("N"))
            continue;
        TLinhaBico b;
        b.CodBico = q.FieldByName(QStringLiteral("CODBICO")).AsString().trimmed();
        b.CodProd = q.FieldByName(QStringLiteral("PRODTANQUE")).AsString().trimmed();
        b.CodGrade = FCodGradeTanque(q.FieldByName(QStringLiteral("CODTANQUE")).AsString());
        // The reading the closing started from.
        for (const TLinhaBico& f : m_fechamento.Bicos)
            if (f.CodBico == b.CodBico)
                b.Inicial = f.Inicial;
        leitor.FLitrosVendidosBico(m_fechamento.CodEmpresa, b.CodBico, m_fechamento.Controles, b);
        const double vira = q.FieldByName(QStringLiteral("VIRABOMBA")).AsFloat();
        double final_ = b.Inicial + b.LitrosVenda;
        if (vira > 0 && final_ > vira)
            final_ -= vira;
        double preco = q.FieldByName(QStringLiteral("PRECOVENDA")).AsFloat();
        if (b.LitrosVenda > 0 && b.VlrVenda > 0)
            preco = (b.VlrVenda + b.VlrDesc) / b.LitrosVenda;
        const QString descricao = q.FieldByName(QStringLiteral("PRODUTO")).AsString().trimmed();
        LinhaComparaEncerra(GridVendBB, {b.CodBico, descricao + QStringLiteral(" - ") + q.FieldByName(QStringLiteral("TANQUE")).AsString().trimmed(),
                           TresComparaEncerra(b.Inicial), TresComparaEncerra(final_), TresComparaEncerra(0), TresComparaEncerra(b.LitrosVenda)});
        if (b.LitrosVenda > 0) {
            auto it = acha(b.CodProd, b.CodGrade);
            if (it == aux.end()) {
                TProdutoEncerrante p;
                p.CodProd = b.CodProd;
                p.CodGrade = b.CodGrade;
                p.Descricao = descricao.left(20);
                p.VlrUnit = preco;
                p.Flag = QStringLiteral("*");
                aux.push_back(p);
                it = aux.end() - 1;
            }
            it->Quantidade += b.LitrosVenda;
            it->VlrDesc += b.VlrDesc;
            it->TotalItem += b.VlrVenda;
        }
    }
    // Fuel the closing holds and the coupons do not: listed with zeros.
    for (const TProdutoEncerrante& f : m_fechamento.Produtos)
        if (f.Flag == QLatin1String("*") && acha(f.CodProd, f.CodGrade) == aux.end()) {
            TProdutoEncerrante p = f;
            p.Quantidade = p.VlrDesc = p.TotalItem = 0;
            aux.push_back(p);
        }
    std::stable_sort(aux.begin(), aux.end(),
                     [](const TProdutoEncerrante& a, const TProdutoEncerrante& b) { return a.CodGrade < b.CodGrade; });
    for (const TProdutoEncerrante& p : aux)
        LinhaComparaEncerra(GridVendTotProd, {p.CodProd, p.Descricao, TresComparaEncerra(p.Quantidade), TresComparaEncerra(p.VlrUnit), TresComparaEncerra(p.VlrDesc),
                                Dois(p.TotalItem), FCodTanqueDaGrade(p.CodGrade)});
}

void TFComparaEncerra::PCarregaDadosEncerrante()
{
    if (m_progresso)
        m_progresso->setValue(0);
    // The closing's readings of the nozzles listed on the sales side.
    for (int r = 0; r < GridVendBB->rowCount(); ++r) {
        const QString bico = GridVendBB->item(r, 0)->text();
        TLinhaBico f;
        for (const TLinhaBico& b : m_fechamento.Bicos)
            if (b.CodBico == bico)
                f = b;
        LinhaComparaEncerra(GridEncBB, {bico, GridVendBB->item(r, 1)->text(), TresComparaEncerra(f.Inicial), TresComparaEncerra(f.Final), TresComparaEncerra(f.Afericao), TresComparaEncerra(f.Saida)});
        if (m_progresso)
            m_progresso->setValue(m_progresso->value() + 1);
    }
    std::vector<TProdutoEncerrante> produtos = m_fechamento.Produtos;
    std::stable_sort(produtos.begin(), produtos.end(),
                     [](const TProdutoEncerrante& a, const TProdutoEncerrante& b) { return a.CodGrade < b.CodGrade; });
    for (const TProdutoEncerrante& p : produtos) {
        QString descricao = p.Descricao;
        const bool combustivel = p.Flag == QLatin1String("*");
        const QString tanque = combustivel ? FCodTanqueDaGrade(p.CodGrade) : QStringLiteral("00/00");
        if (combustivel)
            descricao += QStringLiteral(" - ")
                         + Consultas().FDescricaoTanque(m_fechamento.CodEmpresa, tanque).trimmed();
        LinhaComparaEncerra(GridEncTotProd, {p.CodProd, descricao, TresComparaEncerra(p.Quantidade), TresComparaEncerra(p.VlrUnit), TresComparaEncerra(p.VlrDesc), Dois(p.TotalItem), tanque});
    }
    PCarregaDadosFechamCaixa();
}

void TFComparaEncerra::PCarregaDadosFechamCaixa()
{
    // Sales side: what the attendants' coupons were paid with.
    double dinheiro = 0, cartao = 0, cheque = 0, pre = 0, notinhas = 0, tickets = 0, prazo = 0;
    for (const TFrentistaCaixa& f : m_fechamento.Frentistas) {
        const auto cupons = Consultas().FAbreCupons(f.CodVendedor, f.Controle);
        TQueryBdeDbExpress& q = *cupons;
        for (; !q.Eof(); q.Next()) {
            auto v = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
            cheque += v("VLRCHEQUE");
            pre += v("VLRCHPREDATADO");
            dinheiro += v("VLRDINHEIRO");
            cartao += v("VLRCARTAO");
            notinhas += v("VLRCONVENIO");
            tickets += v("VLRTICKET");
            prazo += v("VLRRECEBER");
        }
    }
    const double movimento = cheque + pre + dinheiro + cartao + notinhas + tickets + prazo;
    // Closing side: the stored header.
    const auto fechamento = Consultas().FAbreFechamento(m_fechamento.CodEmpresa, m_fechamento.DtEncerra, m_fechamento.CodTurno);
    TQueryBdeDbExpress& c = *fechamento;
    auto enc = [&](const char* coluna) { return c.IsEmpty() ? 0.0 : c.FieldByName(QString::fromLatin1(coluna)).AsFloat(); };
    const struct {
        const char* venda;
        double valor;
        const char* enc;
        const char* coluna;
        const char* dif;
    } linhas[] = {
        {"Dinheiro", dinheiro, "DinheiroEnc", "DINHEIRO", "DifDinheiro"},
        {"Cartao", cartao, "CartaoEnc", "CARTAO", "DifCartao"},
        {"Cheque", cheque, "ChequeEnc", "CHEQUE", "DifCheque"},
        {"PreDatado", pre, "PreDatadoEnc", "CHEQUEPRE", "DifPreDatado"},
        {"Notinhas", notinhas, "NotinhasEnc", "NOTAS", "DifNotinha"},
        {"Tickets", tickets, "TicketEnc", "TICKETS", "DifTicket"},
        {"Prazo", prazo, "PrazoEnc", "PRAZO", "DifPrazo"},
        {"Movimento", movimento, "MovimentoEnc", "TOTMOVIMENTO", "DifMovimento"},
    };
    const QString m = QStringLiteral("#,###,###,##0.00");
    for (const auto& l : linhas) {
        const double e = enc(l.coluna);
        m_campos.value(QString::fromLatin1(l.venda))->setText(FFormataValorMascara(m, l.valor).trimmed());
        m_campos.value(QString::fromLatin1(l.enc))->setText(FFormataValorMascara(m, e).trimmed());
        m_campos.value(QString::fromLatin1(l.dif))->setText(FFormataValorMascara(m, l.valor - e).trimmed());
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
