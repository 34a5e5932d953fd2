#include "purchases/dialogs/DevLotesConsig.h"

#include "core/FuncoesNumero.h"
#include "core/Mensagens.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QLocale kBrLotes(QLocale::Portuguese, QLocale::Brazil);

QString Mascara(double v) { return kBrLotes.toString(v, 'f', 2); }

// "1.234,5" as typed: "." dropped; false when it is not a number.
bool QuantidadeDevLotesConsig(const QString& texto, double& valor)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

QString Data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

TFDevLotesConsig::TFDevLotesConsig(const TItem& item, const QList<TLoteConsignado>& lotes,
                                   const QList<TMvLoteTmp>& escolhidos, QWidget* pai)
    : TFrmBasico(pai), m_item(item), m_lotes(lotes)
{
    setObjectName(QStringLiteral("FDevLotesConsig"));
    setWindowTitle(QStringLiteral("Devolução de Lotes na Consignação"));
    resize(569, 235);
    auto* v = new QVBoxLayout(this);
    LProduto = new QLabel(QStringLiteral("Produto ") + item.CodProd + QStringLiteral(" - ") + item.Descricao, this);
    LProduto->setObjectName(QStringLiteral("LProduto"));
    v->addWidget(LProduto);
    GridLotes = new QTableWidget(lotes.size(), 6, this);
    GridLotes->setObjectName(QStringLiteral("GridLotes"));
    GridLotes->setHorizontalHeaderLabels({QStringLiteral("Lote"), QStringLiteral("Fabricação"), QStringLiteral("Validade"),
                                          QStringLiteral("Documento"), QStringLiteral("Quant. Consig"),
                                          QStringLiteral("Quant. Baixar")});
    GridLotes->horizontalHeader()->setStretchLastSection(true);
    GridLotes->setSelectionMode(QAbstractItemView::SingleSelection);
    GridLotes->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    for (int l = 0; l < lotes.size(); ++l) {
        const TLoteConsignado& lote = lotes[l];
        double escolhida = 0;
        for (const TMvLoteTmp& e : escolhidos)
            if (e.CodProd == item.CodProd && e.CodLote == lote.CodLote)
                escolhida += e.Quantidade;
        const QStringList textos{lote.CodLote,     Data(lote.DtFabricacao), Data(lote.DtValidade),
                                 lote.Documento,   Mascara(lote.Saldo),     escolhida > 0 ? Mascara(escolhida) : QString()};
        for (int c = 0; c < textos.size(); ++c) {
            auto* i = new QTableWidgetItem(textos[c]);
            // Only the quantity to return is typed.
            if (c != ColBaixar)
                i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            if (c >= ColConsig)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridLotes->setItem(l, c, i);
        }
    }
    v->addWidget(GridLotes, 1);
    auto* botoes = new QHBoxLayout;
    BtOkConsig = new QPushButton(QStringLiteral("&Ok - F12"), this);
    BtOkConsig->setObjectName(QStringLiteral("BtOkConsig"));
    btLimpar = new QPushButton(QStringLiteral("&Limpar - F2"), this);
    btLimpar->setObjectName(QStringLiteral("btLimpar"));
    BtSairConsig = new QPushButton(QStringLiteral("&Sair"), this);
    BtSairConsig->setObjectName(QStringLiteral("BtSairConsig"));
    for (QPushButton* b : {BtOkConsig, btLimpar, BtSairConsig}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    v->addLayout(botoes);
    connect(BtOkConsig, &QPushButton::clicked, this, &TFDevLotesConsig::BtOkConsigClick);
    connect(btLimpar, &QPushButton::clicked, this, &TFDevLotesConsig::btLimparClick);
    connect(BtSairConsig, &QPushButton::clicked, this, &QDialog::reject);
    if (!lotes.isEmpty()) {
        GridLotes->setFocus();
        GridLotes->setCurrentCell(0, ColBaixar);
    }
}

QString TFDevLotesConsig::Celula(int linha, int coluna) const
{
    const QTableWidgetItem* i = GridLotes->item(linha, coluna);
    return i ? i->text() : QString();
}

bool TFDevLotesConsig::FConfereLinha(int linha)
{
    const QString texto = Celula(linha, ColBaixar).trimmed();
    if (texto.isEmpty())
        return true;
    double q = 0;
    QString erro;
    if (!QuantidadeDevLotesConsig(texto, q))
        erro = QStringLiteral("Valor invalido para a quantidade.");
    else if (q <= 0)
        erro = QStringLiteral("A quantidade não pode ser menor ou igual a zero.");
    else if (ArredondaCasas(4, q) > ArredondaCasas(4, m_lotes.value(linha).Saldo))
        erro = QStringLiteral("A quantidade informada não pode ser maior que a quantidade disponível.");
    else {
        double soma = 0;
        for (int l = 0; l <= linha; ++l) {
            double v = 0;
            if (QuantidadeDevLotesConsig(Celula(l, ColBaixar), v))
                soma += v;
        }
        if (ArredondaCasas(4, soma) > ArredondaCasas(4, m_item.Quantidade))
            erro = QStringLiteral("A quantidade de lotes não pode se superior à quantidade da venda!");
    }
    if (!erro.isEmpty()) {
        MsgInformacao(erro);
        return false;
    }
    GridLotes->item(linha, ColBaixar)->setText(Mascara(q));
    return true;
}

bool TFDevLotesConsig::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    const bool naGrade = c == GridLotes || (c && GridLotes->isAncestorOf(c));
    const int tecla = e->key();
    if (tecla == Qt::Key_Escape) {
        if (naGrade && c != GridLotes)
            return false; // closes the cell editor
        if (!Celula(0, ColBaixar).trimmed().isEmpty())
            btLimparClick();
        else
            reject();
        return true;
    }
    if (naGrade && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        const int linha = GridLotes->currentRow();
        if (linha < 0 || GridLotes->currentColumn() != ColBaixar)
            return true;
        // A cell being edited is checked with the text typed.
        auto* editor = c != GridLotes ? qobject_cast<QLineEdit*>(c) : nullptr;
        if (editor)
            GridLotes->item(linha, ColBaixar)->setText(editor->text());
        const bool aceita = FConfereLinha(linha);
        if (editor)
            editor->setText(Celula(linha, ColBaixar));
        GridLotes->setFocus();
        if (!aceita)
            return true;
        if (linha + 1 < GridLotes->rowCount())
            GridLotes->setCurrentCell(linha + 1, ColBaixar);
        else
            BtOkConsig->setFocus();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}

bool TFDevLotesConsig::TeclaFuncao(int numero)
{
    if (numero == 12) {
        BtOkConsig->click();
        return true;
    }
    if (numero == 2) {
        btLimpar->click();
        return true;
    }
    return TFrmBasico::TeclaFuncao(numero);
}

void TFDevLotesConsig::btLimparClick()
{
    for (int l = 0; l < GridLotes->rowCount(); ++l)
        GridLotes->item(l, ColBaixar)->setText(QString());
    if (GridLotes->rowCount() > 0) {
        GridLotes->setFocus();
        GridLotes->setCurrentCell(0, ColBaixar);
    }
}

void TFDevLotesConsig::BtOkConsigClick()
{
    double soma = 0;
    for (int l = 0; l < GridLotes->rowCount(); ++l) {
        double v = 0;
        if (QuantidadeDevLotesConsig(Celula(l, ColBaixar), v))
            soma += v;
    }
    soma = ArredondaCasas(4, soma);
    const double item = ArredondaCasas(4, m_item.Quantidade);
    if (soma != item) {
        MsgInformacao(soma < item ? QStringLiteral("A quantidade informada para os lotes não pode ser menor que a "
                                                   "quantidade total do produto")
                                  : QStringLiteral("A quantidade informada para os lotes não pode ser maior que a "
                                                   "quantidade total do produto"));
        return;
    }
    QList<TMvLoteTmp> linhas;
    for (int l = 0; l < GridLotes->rowCount(); ++l) {
        double v = 0;
        if (!QuantidadeDevLotesConsig(Celula(l, ColBaixar), v) || v == 0)
            continue;
        const TLoteConsignado& lote = m_lotes[l];
        TMvLoteTmp t;
        t.CodEmpresa = m_item.CodEmpresa;
        t.Documento = m_item.NumeroNf;
        t.CodProd = m_item.CodProd;
        t.CodLote = lote.CodLote;
        t.Quantidade = v;
        t.DtFabricacao = lote.DtFabricacao;
        t.DtValidade = lote.DtValidade;
        t.DoctoOrig = lote.Documento.isEmpty() ? m_item.NumeroNf : lote.Documento;
        t.CodFornec = m_item.CodFornec;
        linhas << t;
    }
    if (m_saida)
        *m_saida = linhas;
    accept();
}

bool TFDevLotesConsig::FExecuta(QList<TMvLoteTmp>& escolhidos)
{
    m_saida = &escolhidos;
    return ExecutaModal() == QDialog::Accepted;
}
