#include "sales/items/listaescolar/RetornaGrade.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFRetornaGrade::TFRetornaGrade(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FRetornaGrade"));
    setWindowTitle(QStringLiteral("Grade do produto"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    CbGrade = new QComboBox(this);
    CbGrade->setObjectName(QStringLiteral("CbGrade"));
    CbGrade->setEditable(true);
    CbGrade->setMaxVisibleItems(7);
    layout->addWidget(CbGrade);
    auto* botoes = new QHBoxLayout;
    BtOk = new QPushButton(QStringLiteral("OK"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtF7 = new QPushButton(QStringLiteral("F7"), this);
    BtF7->setObjectName(QStringLiteral("BtF7"));
    BtF7->setToolTip(QStringLiteral("Formata a grade composta"));
    for (QPushButton* b : {BtOk, BtCancelar, BtF7})
        botoes->addWidget(b);
    layout->addLayout(botoes);
    PainelSubGrade = new QGroupBox(QStringLiteral("Grade Sub-Dividida"), this);
    PainelSubGrade->setObjectName(QStringLiteral("PainelSubGrade"));
    auto* painel = new QHBoxLayout(PainelSubGrade);
    ListaInicial = new QListWidget(PainelSubGrade);
    ListaInicial->setObjectName(QStringLiteral("ListaInicial"));
    ListaInicial->setSortingEnabled(true);
    ListaFinal = new QListWidget(PainelSubGrade);
    ListaFinal->setObjectName(QStringLiteral("ListaFinal"));
    ListaFinal->setSortingEnabled(true);
    auto* colIni = new QVBoxLayout;
    colIni->addWidget(new QLabel(QStringLiteral("Inicial"), PainelSubGrade));
    colIni->addWidget(ListaInicial);
    auto* colFim = new QVBoxLayout;
    colFim->addWidget(new QLabel(QStringLiteral("Final"), PainelSubGrade));
    colFim->addWidget(ListaFinal);
    painel->addLayout(colIni);
    painel->addLayout(colFim);
    BtOkSub = new QPushButton(QStringLiteral("OK"), PainelSubGrade);
    BtOkSub->setObjectName(QStringLiteral("BtOkSub"));
    BtCancelarSub = new QPushButton(QStringLiteral("Cancelar"), PainelSubGrade);
    BtCancelarSub->setObjectName(QStringLiteral("BtCancelarSub"));
    painel->addWidget(BtOkSub);
    painel->addWidget(BtCancelarSub);
    layout->addWidget(PainelSubGrade);
    PainelSubGrade->hide();
    BtF7->setEnabled(false);
    connect(BtOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtF7, &QPushButton::clicked, this, [this] { PMontaSubGrades(); });
    connect(BtOkSub, &QPushButton::clicked, this, [this] { OkSub(); });
    connect(BtCancelarSub, &QPushButton::clicked, this, [this] { CancelaSub(); });
}

TConsultasRetornaGrade TFRetornaGrade::Consultas() const { return TConsultasRetornaGrade(TFrmBasico::ConexaoPrincipal()); }

QString TFRetornaGrade::FRetornaGrade(const QString& codProd)
{
    m_codProd = codProd;
    const TConsultasRetornaGrade consultas = Consultas();
    int tipo = 0;
    if (!consultas.FTipoGrade(codProd, tipo)) {
        MsgInformacao(QStringLiteral("Produto não encontrado."));
        return QString();
    }
    if (tipo == 0)
        return QStringLiteral("0000 - GRADE PADRÃO");
    CbGrade->clear();
    if (tipo == 1 || tipo == 2 || tipo == 3) {
        for (const auto& [codigo, descricao] : consultas.FGradesProduto(codProd)) {
            if (tipo == 3) {
                QStringList partes;
                for (const QString& d : {consultas.FDescricaoSubGrade(codigo.mid(0, 2), 1),
                                         consultas.FDescricaoSubGrade(codigo.mid(2, 2), 2)})
                    if (!d.isEmpty())
                        partes << d;
                CbGrade->addItem(partes.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + partes.join(QLatin1Char(' ')));
            } else {
                CbGrade->addItem(codigo + QStringLiteral(" - ") + descricao);
            }
        }
    }
    BtF7->setEnabled(tipo == 3);
    if (CbGrade->count() > 0)
        CbGrade->setCurrentIndex(0);
    if (ExecutaDialogo(this) != QDialog::Accepted)
        return QString();
    return CbGrade->currentText();
}

void TFRetornaGrade::PMontaSubGrades()
{
    m_textoAnterior = CbGrade->currentText();
    m_div1.clear();
    m_desc1.clear();
    m_div2.clear();
    m_desc2.clear();
    ListaInicial->clear();
    ListaFinal->clear();
    for (int divisao : {1, 2})
        for (const auto& [codigo, descricao] : Consultas().FSubGradesProduto(m_codProd, divisao))
            (divisao == 1 ? ListaInicial : ListaFinal)->addItem(descricao + QStringLiteral(" - ") + codigo);
    PainelSubGrade->show();
    ListaInicial->setFocus();
}

void TFRetornaGrade::EscolheDivisao(QListWidget* lista)
{
    if (!lista->currentItem())
        return;
    const QString texto = lista->currentItem()->text();
    const int i = texto.lastIndexOf(QStringLiteral(" - "));
    const QString descricao = texto.left(i);
    const QString codigo = texto.mid(i + 3);
    if (lista == ListaInicial) {
        m_div1 = codigo;
        m_desc1 = descricao;
    } else {
        m_div2 = codigo;
        m_desc2 = descricao;
    }
    CbGrade->setEditText(m_div1 + m_div2 + QStringLiteral(" - ") + m_desc1 + QLatin1Char(' ') + m_desc2);
}

void TFRetornaGrade::OkSub()
{
    QString codigo = CbGrade->currentText().left(4).trimmed();
    codigo = codigo.isEmpty() ? QStringLiteral("0000") : ZeroEsquerda(codigo, 4);
    if (!Consultas().FExisteGradeProduto(m_codProd, codigo)) {
        MsgInformacao(QStringLiteral("Esta composição de grade não existe!"), QStringLiteral("Informação!"));
        ListaInicial->setFocus();
        return;
    }
    PainelSubGrade->hide();
    BtOk->setFocus();
}

void TFRetornaGrade::CancelaSub()
{
    CbGrade->setEditText(m_textoAnterior);
    PainelSubGrade->hide();
    CbGrade->setFocus();
}

bool TFRetornaGrade::TeclaFuncao(int numero)
{
    if (numero == 7 && BtF7->isEnabled()) {
        BtF7->click();
        return true;
    }
    return false;
}

bool TFRetornaGrade::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    QWidget* c = ControleDaTecla();
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && (c == ListaInicial || c == ListaFinal)) {
        auto* lista = static_cast<QListWidget*>(c);
        if (!lista->currentItem())
            return true;
        EscolheDivisao(lista);
        (c == ListaInicial ? static_cast<QWidget*>(ListaFinal) : static_cast<QWidget*>(BtOkSub))->setFocus();
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        if (PainelSubGrade->isVisible())
            CancelaSub();
        reject();
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}
