#include "stock/FImpEntSai.h"
#include "stock/ComponentesEstoque.h"
#include "stock/GravaMovEnSai.h"

#include "core/GravadorRegistro.h"
#include "core/FuncoesData.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/DataSetModel.h"
#include "core/ui/Componentes.h"
#include "core/ui/RelatorioPosto.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using estoque::Botao;
using estoque::Nomeia;

TFImpEntSai::TFImpEntSai(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FImpEntSai"));
    setWindowTitle(QStringLiteral("Relatórios de Produtos Entrada/Saída"));
    m_painel = new QWidget(this);
    Dt_Movimento = Nomeia(new TEditData(m_painel), "Dt_Movimento");
    Dt_Movimento2 = Nomeia(new TEditData(m_painel), "Dt_Movimento2");
    Documento = Nomeia(new QLineEdit(m_painel), "Documento");
    Documento->setMaxLength(10);
    TipoMov = Nomeia(new QLineEdit(m_painel), "TipoMov");
    TipoMov->setMaxLength(1);
    MostraMovimento = Nomeia(new QComboBox(m_painel), "MostraMovimento");
    MostraMovimento->addItem(QStringLiteral("Entrada"), QStringLiteral("E"));
    MostraMovimento->addItem(QStringLiteral("Saída"), QStringLiteral("S"));
    TConexao* c = ConexaoPrincipal();
    if (FParametroFat(c, QStringLiteral("CONTROLESERIE")) == QLatin1String("S"))
        MostraMovimento->addItem(QStringLiteral("Compra"), QStringLiteral("C"));
    MostraMovimento->setCurrentIndex(-1);
    ckTotProd = Nomeia(new QCheckBox(QStringLiteral("Totalizar por Produto?"), m_painel), "ckTotProd");
    Ordem1 = Nomeia(new QComboBox(m_painel), "Ordem1");
    Ordem2 = Nomeia(new QComboBox(m_painel), "Ordem2");
    for (QComboBox* o : {Ordem1, Ordem2}) {
        o->addItem(QStringLiteral("Código"));
        o->addItem(QStringLiteral("Descrição"));
        o->setCurrentIndex(0);
    }
    m_grade = FParametroFat(c, QStringLiteral("CONTROLEGRADE")) == QLatin1String("S");
    BarraProgresso = Nomeia(new QProgressBar(this), "BarraProgresso");
    BarraProgresso->setValue(0);
    BtOk = Botao(m_painel, "BtOk", QStringLiteral("&Ok"));
    BitBtn2 = Botao(m_painel, "BitBtn2", QStringLiteral("&Limpar"));
    btSair = Botao(m_painel, "btSair", QStringLiteral("&Sair"));

    auto* g = new QGridLayout(m_painel);
    g->addWidget(new QLabel(QStringLiteral("Período"), m_painel), 0, 0);
    g->addWidget(Dt_Movimento, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), m_painel), 0, 2);
    g->addWidget(Dt_Movimento2, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Documento"), m_painel), 1, 0);
    g->addWidget(Documento, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Movimento"), m_painel), 2, 0);
    g->addWidget(TipoMov, 2, 1);
    g->addWidget(MostraMovimento, 2, 2, 1, 2);
    g->addWidget(ckTotProd, 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Ordenar Produto Por:"), m_painel), 4, 0);
    g->addWidget(Ordem1, 4, 1);
    auto* rotuloGrade = new QLabel(QStringLiteral("Ordenar Grade Por:"), m_painel);
    g->addWidget(rotuloGrade, 4, 2);
    g->addWidget(Ordem2, 4, 3);
    auto* b = new QHBoxLayout;
    for (QPushButton* x : {BtOk, BitBtn2, btSair})
        b->addWidget(x);
    g->addLayout(b, 5, 0, 1, 4);
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_painel);
    v->addWidget(BarraProgresso);
    ckTotProd->setVisible(m_grade);
    Ordem2->setVisible(m_grade);
    rotuloGrade->setVisible(m_grade);

    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { PLimpaCampos(); });
    connect(btSair, &QPushButton::clicked, this, [this] {
        BarraProgresso->setValue(0);
        close();
    });
    connect(TipoMov, &QLineEdit::textEdited, this, [this](const QString& t) {
        TipoMov->setText(t.toUpper());
        TipoMovChange();
    });
    connect(MostraMovimento, &QComboBox::activated, this, [this](int i) {
        TipoMov->setText(MostraMovimento->itemData(i).toString());
        TipoMovChange();
    });
    Dt_Movimento->setFocus();
}

void TFImpEntSai::TipoMovChange()
{
    const QString t = TipoMov->text().trimmed();
    MostraMovimento->setCurrentIndex(MostraMovimento->findData(t));
    ckTotProd->setEnabled(t.isEmpty());
    if (!t.isEmpty())
        ckTotProd->setChecked(false);
}

bool TFImpEntSai::FValidaDataIni()
{
    if (Dt_Movimento->Vazia())
        Dt_Movimento->setText(QStringLiteral("01/01/1901"));
    Dt_Movimento->setText(CompletaData(Dt_Movimento->text()));
    if (!Dt_Movimento->DataValor().isValid()) {
        MsgInformacao(QStringLiteral("Data inicial inválida!"));
        Dt_Movimento->setFocus();
        return false;
    }
    return true;
}

bool TFImpEntSai::FValidaDataFim()
{
    if (Dt_Movimento2->Vazia())
        Dt_Movimento2->setText(QStringLiteral("01/01/2999"));
    Dt_Movimento2->setText(CompletaData(Dt_Movimento2->text()));
    if (!Dt_Movimento2->DataValor().isValid()) {
        MsgInformacao(QStringLiteral("Data final inválida!"));
        Dt_Movimento2->setFocus();
        return false;
    }
    if (Dt_Movimento->DataValor().isValid() && Dt_Movimento->DataValor() > Dt_Movimento2->DataValor()) {
        MsgInformacao(QStringLiteral("Data movimento final não pode ser inferior a data inicial."));
        Dt_Movimento2->clear();
        Dt_Movimento2->setFocus();
        return false;
    }
    return true;
}

bool TFImpEntSai::FValidaTipoMov()
{
    const QString t = TipoMov->text().trimmed();
    TipoMov->setText(t);
    if (!t.isEmpty() && MostraMovimento->findData(t) < 0) {
        MsgAviso(QStringLiteral("Tipo inválido!"));
        TipoMov->clear();
        TipoMovChange();
        TipoMov->setFocus();
        return false;
    }
    TipoMovChange();
    return true;
}

void TFImpEntSai::PLimpaCampos()
{
    for (QLineEdit* e : {static_cast<QLineEdit*>(Dt_Movimento), static_cast<QLineEdit*>(Dt_Movimento2), Documento, TipoMov})
        e->clear();
    MostraMovimento->setCurrentIndex(-1);
    ckTotProd->setChecked(false);
    ckTotProd->setEnabled(true);
    BarraProgresso->setValue(0);
    Dt_Movimento->setFocus();
}

void TFImpEntSai::BtOkClick()
{
    if (!FValidaDataIni() || !FValidaDataFim() || !FValidaTipoMov())
        return;
    TFiltroRelEntSai f;
    f.DataIni = Dt_Movimento->DataValor();
    f.DataFim = Dt_Movimento2->DataValor();
    f.Documento = Documento->text().trimmed();
    f.TipoMov = TipoMov->text().trimmed();
    f.OrdemProdutoDescricao = Ordem1->currentIndex() == 1;
    f.OrdemGradeDescricao = m_grade && Ordem2->currentIndex() == 1;
    const QVector<TLinhaRelEntSai> linhas = FMontaConsultaEntSai(ConexaoPrincipal(), LoginContext().CodEmpresa, f);
    if (linhas.isEmpty())
        MsgInformacao(QStringLiteral("Não há registros para serem impressos!"));
    else
        PImprime(linhas);
    PLimpaCampos();
}

void TFImpEntSai::PImprime(const QVector<TLinhaRelEntSai>& linhas)
{
    const auto& impressao = ImpressaoRelatorioPosto();
    const QString destino =
        impressao.PerguntaDestino ? impressao.PerguntaDestino(this, QStringLiteral("FImpEntSai")) : QStringLiteral("C");
    if (destino.isEmpty() || destino == QLatin1String("C") || !impressao.CriaSaida) {
        raise();
        activateWindow();
        return;
    }
    std::unique_ptr<TSaidaRelatorio> saida = impressao.CriaSaida(this);
    if (!saida)
        return;
    saida->Preview = destino == QLatin1String("V");
    saida->PageHeader = true;
    saida->PageWidth = 149;
    saida->Title1 = QStringLiteral("RELATORIO DE PRODUTOS ENTRADA/ SAIDA");
    saida->Left2 = LoginContext().NomeFilial;
    saida->Left3 = LoginContext().NomeSistema;
    if (!m_grade)
        saida->ColHeader1 = QStringLiteral("DATA,000;DOCUMENTO,012;CODIGO,024;PRODUTO,032;REFERENCIA,76;UNIDADE,97;"
                                           "TIPO,106;QUANT.,122;VALOR UN.,129;PRECO,144");
    if (!saida->Inicia(QStringLiteral("FImpEntSai")))
        return;
    m_painel->setEnabled(false);
    m_abortar = false;
    m_imprimindo = true;
    BarraProgresso->setRange(0, linhas.size());
    PGeraRelatorioEntSai(*saida, linhas, m_grade, m_grade && ckTotProd->isChecked(), [this](int i) {
        BarraProgresso->setValue(i + 1);
        QApplication::processEvents();
        return m_abortar;
    });
    saida->Finaliza();
    m_imprimindo = false;
    m_painel->setEnabled(true);
}

void TFImpEntSai::closeEvent(QCloseEvent* e)
{
    if (m_imprimindo) {
        if (MsgPergunta(QStringLiteral("Deseja abortar o relatório?")))
            m_abortar = true;
        e->ignore();
        return;
    }
    TFrmChildBasico::closeEvent(e);
}

bool TFImpEntSai::TrataTecla(QKeyEvent* e)
{
    QWidget* c = ControleDaTecla();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter) {
        if (c == Dt_Movimento) {
            if (FValidaDataIni())
                Dt_Movimento2->setFocus();
            return true;
        }
        if (c == Dt_Movimento2) {
            if (FValidaDataFim())
                Documento->setFocus();
            return true;
        }
        if (c == Documento) {
            TipoMov->setFocus();
            return true;
        }
        if (c == TipoMov || c == MostraMovimento) {
            if (FValidaTipoMov())
                (m_grade && ckTotProd->isEnabled() ? static_cast<QWidget*>(ckTotProd) : Ordem1)->setFocus();
            return true;
        }
    }
    if (e->key() == Qt::Key_Delete && c == MostraMovimento) {
        MostraMovimento->setCurrentIndex(-1);
        TipoMov->clear();
        TipoMovChange();
        return true;
    }
    return TFrmChildBasico::TrataTecla(e);
}
