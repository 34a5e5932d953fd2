#include "stock/FPesEnSa.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QMap<QString, QString>& Textos()
{
    static const QMap<QString, QString> t{{QStringLiteral("E"), QStringLiteral("Entrada")},
                                          {QStringLiteral("S"), QStringLiteral("Saída")},
                                          {QStringLiteral("C"), QStringLiteral("Compra")},
                                          {QStringLiteral("T"), QStringLiteral("Todos")}};
    return t;
}

} // namespace

TFPesEnSa::TFPesEnSa(TFiltroPesqEnSai* filtro, bool controleSerie, QWidget* pai) : TFrmBasico(pai), m_filtro(filtro)
{
    setObjectName(QStringLiteral("FPesEnSa"));
    setWindowTitle(QStringLiteral("Pesquisa Entradas/Saídas"));
    DataIni = new TEditData(this);
    DataIni->setObjectName(QStringLiteral("DataIni"));
    DataFim = new TEditData(this);
    DataFim->setObjectName(QStringLiteral("DataFim"));
    TipoMov = new QLineEdit(this);
    TipoMov->setObjectName(QStringLiteral("TipoMov"));
    TipoMov->setMaxLength(1);
    MostraMovimento = new QComboBox(this);
    MostraMovimento->setObjectName(QStringLiteral("MostraMovimento"));
    MostraMovimento->addItem(QStringLiteral("Entrada"), QStringLiteral("E"));
    MostraMovimento->addItem(QStringLiteral("Saída"), QStringLiteral("S"));
    if (controleSerie)
        MostraMovimento->addItem(QStringLiteral("Compra"), QStringLiteral("C"));
    MostraMovimento->addItem(QStringLiteral("Todos"), QStringLiteral("T"));
    MostraMovimento->setCurrentIndex(-1);
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setToolTip(QStringLiteral("Pesquisa"));
    BtLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    BtLimpar->setObjectName(QStringLiteral("BtLimpar"));
    BtLimpar->setToolTip(QStringLiteral("Limpa as informações"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    BtSair->setToolTip(QStringLiteral("Sai desta tela"));

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Período"), this), 0, 0);
    g->addWidget(DataIni, 0, 1);
    g->addWidget(new QLabel(QStringLiteral(" a "), this), 0, 2);
    g->addWidget(DataFim, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Movimento"), this), 1, 0);
    g->addWidget(TipoMov, 1, 1);
    g->addWidget(MostraMovimento, 1, 2, 1, 2);
    auto* b = new QHBoxLayout;
    b->addWidget(BtOk);
    b->addWidget(BtLimpar);
    b->addWidget(BtSair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(b);

    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtLimpar, &QPushButton::clicked, this, [this] {
        DataIni->clear();
        DataFim->clear();
        TipoMov->clear();
        MostraMovimento->setCurrentIndex(-1);
        DataIni->setFocus();
    });
    connect(TipoMov, &QLineEdit::textEdited, this, [this](const QString& t) {
        TipoMov->setText(t.toUpper());
        MostraMovimento->setCurrentIndex(MostraMovimento->findData(t.toUpper()));
    });
    connect(MostraMovimento, &QComboBox::activated, this,
            [this](int i) { TipoMov->setText(MostraMovimento->itemData(i).toString()); });
    DataIni->setFocus();
}

bool TFPesEnSa::DataIniExit2()
{
    if (DataIni->Vazia()) {
        DataIni->setText(QStringLiteral("01/01/1950"));
        return true;
    }
    return ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                             QStringLiteral("Ini"), true);
}

bool TFPesEnSa::DataFimExit2()
{
    if (DataFim->Vazia()) {
        DataFim->setText(QStringLiteral("01/01/2999"));
        return true;
    }
    return ValidaPeriodoMask(DataIni, DataFim, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                             QStringLiteral("Fim"), true);
}

bool TFPesEnSa::TipoMovExit2()
{
    const QString t = TipoMov->text().trimmed();
    TipoMov->setText(t);
    if (!t.isEmpty() && !Textos().contains(t)) {
        MsgAviso(QStringLiteral("Tipo inválido!"));
        TipoMov->clear();
        TipoMov->setFocus();
        return false;
    }
    MostraMovimento->setCurrentIndex(MostraMovimento->findData(t));
    return true;
}

void TFPesEnSa::BtOkClick()
{
    if (!DataIniExit2() || !DataFimExit2() || !TipoMovExit2())
        return;
    *m_filtro = TFiltroPesqEnSai();
    m_filtro->DataIniPesq = DataIni->text().left(10);
    m_filtro->DataFimPesq = DataFim->text().left(10);
    m_filtro->TipoMovPesq = TipoMov->text().left(1);
    m_ok = true;
    accept();
}

void TFPesEnSa::done(int resultado)
{
    // Sair, Escape and the title bar all leave without searching.
    if (!m_ok) {
        m_filtro->DataIniPesq.clear();
        m_filtro->DataFimPesq.clear();
        m_filtro->TipoMovPesq.clear();
        m_filtro->CancelouPesq = true;
    }
    TFrmBasico::done(resultado);
}

bool TFPesEnSa::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (c == DataIni) {
            if (DataIniExit2())
                DataFim->setFocus();
            return true;
        }
        if (c == DataFim) {
            if (DataFimExit2())
                TipoMov->setFocus();
            return true;
        }
        if (c == TipoMov) {
            if (TipoMovExit2())
                BtOk->setFocus();
            return true;
        }
    }
    return TFrmBasico::TrataTecla(e);
}
