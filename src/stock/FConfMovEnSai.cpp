#include "stock/FConfMovEnSai.h"

#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString SoDigitos(const QString& t)
{
    QString r;
    for (QChar c : t)
        if (c.isDigit())
            r += c;
    return r;
}

void CarregaContasFConfMovEnSai(QComboBox* lista, const QString& dc)
{
    TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
    q.SQL().SetText(QStringLiteral("select CONTACX, DESCRICAO from PCONTAS where DC = :D order by DESCRICAO"));
    q.ParamByName(QStringLiteral("D")).SetAsString(dc);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        lista->addItem(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                       q.FieldByName(QStringLiteral("CONTACX")).AsString().trimmed());
    lista->setCurrentIndex(-1);
}

} // namespace

TFConfMovEnSai::TFConfMovEnSai(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FConfMovEnSai"));
    setWindowTitle(QStringLiteral("Configurações Entradas/Saídas"));
    auto nomeia = [](QWidget* w, const char* n) { w->setObjectName(QString::fromLatin1(n)); };
    ContaCompraUsado = new QLineEdit(this);
    nomeia(ContaCompraUsado, "ContaCompraUsado");
    MostraContaCompraUsado = new QComboBox(this);
    nomeia(MostraContaCompraUsado, "MostraContaCompraUsado");
    ContaEstornoUsado = new QLineEdit(this);
    nomeia(ContaEstornoUsado, "ContaEstornoUsado");
    MostraContaEstornoUsado = new QComboBox(this);
    nomeia(MostraContaEstornoUsado, "MostraContaEstornoUsado");
    BaixaEntradaProdBaixa = new QCheckBox(QStringLiteral("Na Entrada Gerar Movimentação de Estoque no Produto a Baixar"), this);
    nomeia(BaixaEntradaProdBaixa, "BaixaEntradaProdBaixa");
    EntSaiSoCompras = new QCheckBox(QStringLiteral("Somente Compra"), this);
    nomeia(EntSaiSoCompras, "EntSaiSoCompras");
    InfPCustoEntSai = new QCheckBox(QStringLiteral("Informa Preço Custo nas Entrada/Saída"), this);
    nomeia(InfPCustoEntSai, "InfPCustoEntSai");
    MudaDataEntSai = new QCheckBox(QStringLiteral("Permitir Mudança Data de Entrada/Saída"), this);
    nomeia(MudaDataEntSai, "MudaDataEntSai");
    btOkConf = new QPushButton(QStringLiteral("&Ok"), this);
    nomeia(btOkConf, "btOkConf");
    btCancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    nomeia(btCancela, "btCancela");

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Conta Caixa de Compra"), this), 0, 0);
    g->addWidget(ContaCompraUsado, 0, 1);
    g->addWidget(MostraContaCompraUsado, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Ct. Cx. Estorno Compra"), this), 1, 0);
    g->addWidget(ContaEstornoUsado, 1, 1);
    g->addWidget(MostraContaEstornoUsado, 1, 2);
    g->addWidget(BaixaEntradaProdBaixa, 2, 0, 1, 3);
    g->addWidget(EntSaiSoCompras, 3, 0, 1, 3);
    g->addWidget(InfPCustoEntSai, 4, 0, 1, 3);
    g->addWidget(MudaDataEntSai, 5, 0, 1, 3);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btOkConf);
    b->addWidget(btCancela);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(b);

    CarregaContasFConfMovEnSai(MostraContaCompraUsado, QStringLiteral("D"));
    CarregaContasFConfMovEnSai(MostraContaEstornoUsado, QStringLiteral("C"));
    for (auto [conta, lista] : {std::pair{ContaCompraUsado, MostraContaCompraUsado},
                                std::pair{ContaEstornoUsado, MostraContaEstornoUsado}}) {
        connect(conta, &QLineEdit::textChanged, lista,
                [conta, lista] { lista->setCurrentIndex(lista->findData(SoDigitos(conta->text()))); });
        connect(lista, &QComboBox::activated, conta, [conta, lista](int i) { conta->setText(lista->itemData(i).toString()); });
    }
    connect(btOkConf, &QPushButton::clicked, this, [this] { btOkConfClick(); });
    connect(btCancela, &QPushButton::clicked, this, &QDialog::reject);

    TQueryBdeDbExpress q(ConexaoPrincipal());
    q.SQL().SetText(QStringLiteral("select first 1 CONTACOMPRAUSADO, CONTAESTORNOUSADO from PARACXA"));
    q.Open();
    if (!q.IsEmpty()) {
        ContaCompraUsado->setText(q.FieldByName(QStringLiteral("CONTACOMPRAUSADO")).AsString().trimmed());
        ContaEstornoUsado->setText(q.FieldByName(QStringLiteral("CONTAESTORNOUSADO")).AsString().trimmed());
    }
    q.SQL().SetText(QStringLiteral(
        "select first 1 BAIXAENTRADAPRODBAIXA, ENTSAISOCOMPRAS, INFPCUSTOENTSAI, MUDADATAES from PARAFAT"));
    q.Open();
    if (!q.IsEmpty()) {
        BaixaEntradaProdBaixa->setChecked(q.FieldByName(QStringLiteral("BAIXAENTRADAPRODBAIXA")).AsString() == QLatin1String("S"));
        EntSaiSoCompras->setChecked(q.FieldByName(QStringLiteral("ENTSAISOCOMPRAS")).AsString() == QLatin1String("S"));
        InfPCustoEntSai->setChecked(q.FieldByName(QStringLiteral("INFPCUSTOENTSAI")).AsString() == QLatin1String("S"));
        MudaDataEntSai->setChecked(q.FieldByName(QStringLiteral("MUDADATAES")).AsString() == QLatin1String("S"));
    }
}

bool TFConfMovEnSai::FValidaContaCaixa(QLineEdit* conta, QComboBox* lista)
{
    const QString cod = SoDigitos(conta->text());
    if (!conta->isEnabled() || cod.isEmpty())
        return true;
    if (lista->findData(cod) < 0) {
        MsgAviso(QStringLiteral("Conta Caixa não cadastrada ou inválida!"));
        conta->setFocus();
        return false;
    }
    if (cod.size() <= 6) {
        MsgAviso(QStringLiteral("Conta Caixa deve ser analítica !"));
        conta->setFocus();
        return false;
    }
    return true;
}

void TFConfMovEnSai::btOkConfClick()
{
    // The accounts are checked again: one typed and left with the mouse
    // would otherwise be stored unchecked.
    if (!FValidaContaCaixa(ContaCompraUsado, MostraContaCompraUsado) ||
        !FValidaContaCaixa(ContaEstornoUsado, MostraContaEstornoUsado))
        return;
    try {
        TQueryBdeDbExpress q(ConexaoPrincipal());
        q.SQL().SetText(QStringLiteral("update PARACXA set CONTACOMPRAUSADO = :C, CONTAESTORNOUSADO = :E"));
        q.ParamByName(QStringLiteral("C")).SetAsString(SoDigitos(ContaCompraUsado->text()));
        q.ParamByName(QStringLiteral("E")).SetAsString(SoDigitos(ContaEstornoUsado->text()));
        q.ExecSQL();
        if (q.RowsAffected() == 0) {
            q.SQL().SetText(QStringLiteral("insert into PARACXA (CONTACOMPRAUSADO, CONTAESTORNOUSADO) values (:C, :E)"));
            q.ParamByName(QStringLiteral("C")).SetAsString(SoDigitos(ContaCompraUsado->text()));
            q.ParamByName(QStringLiteral("E")).SetAsString(SoDigitos(ContaEstornoUsado->text()));
            q.ExecSQL();
        }
        const auto sn = [](QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
        q.SQL().SetText(QStringLiteral("update PARAFAT set ENTSAISOCOMPRAS = :S, INFPCUSTOENTSAI = :I, MUDADATAES = :M, "
                                       "BAIXAENTRADAPRODBAIXA = :B"));
        q.ParamByName(QStringLiteral("S")).SetAsString(sn(EntSaiSoCompras));
        q.ParamByName(QStringLiteral("I")).SetAsString(sn(InfPCustoEntSai));
        q.ParamByName(QStringLiteral("M")).SetAsString(sn(MudaDataEntSai));
        q.ParamByName(QStringLiteral("B")).SetAsString(sn(BaixaEntradaProdBaixa));
        q.ExecSQL();
    } catch (const Exception& e) {
        MsgErro(e.Message());
        return;
    }
    accept();
}

bool TFConfMovEnSai::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (c == ContaCompraUsado && !FValidaContaCaixa(ContaCompraUsado, MostraContaCompraUsado))
            return true;
        if (c == ContaEstornoUsado && !FValidaContaCaixa(ContaEstornoUsado, MostraContaEstornoUsado))
            return true;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
