#include "sales/items/listaescolar/RetornaGrade.h"

#include "core/FuncoesTexto.h"
#include "core/Mensagens.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString DescricaoSubGrade(const QString& codigo, int divisao)
{
    TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
    q.SQL().SetText(QStringLiteral("select DescSubGrade from SubGrade where CodSubGrade = :PCodigo and TipoDivisao = :PDivisao"));
    q.ParamByName(QStringLiteral("PCodigo")).SetAsString(codigo);
    q.ParamByName(QStringLiteral("PDivisao")).SetAsInteger(divisao);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCSUBGRADE")).AsString().trimmed();
}
} // namespace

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

QString TFRetornaGrade::FRetornaGrade(const QString& codProd)
{
    m_codProd = codProd;
    int tipo = 0;
    {
        TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
        q.SQL().SetText(QStringLiteral("select Grade from Produto where CodProd = :PCodProd"));
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
        q.Open();
        if (q.IsEmpty()) {
            MsgInformacao(QStringLiteral("Produto não encontrado."));
            return QString();
        }
        tipo = q.FieldByName(QStringLiteral("GRADE")).AsInteger();
    }
    if (tipo == 0)
        return QStringLiteral("0000 - GRADE PADRÃO");
    CbGrade->clear();
    if (tipo == 1 || tipo == 2 || tipo == 3) {
        TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
        q.SQL().SetText(QStringLiteral("select PRODGRADE.CodGrade, GRADE.Descricao from PRODGRADE left join GRADE on "
                                       "GRADE.CodGrade = PRODGRADE.CodGrade where PRODGRADE.CodProd = :PCodProd "
                                       "order by PRODGRADE.CodGrade"));
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const QString codigo = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
            if (tipo == 3) {
                QStringList partes;
                for (const QString& d : {DescricaoSubGrade(codigo.mid(0, 2), 1), DescricaoSubGrade(codigo.mid(2, 2), 2)})
                    if (!d.isEmpty())
                        partes << d;
                CbGrade->addItem(partes.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + partes.join(QLatin1Char(' ')));
            } else {
                CbGrade->addItem(codigo + QStringLiteral(" - ") + q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed());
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
    for (int divisao : {1, 2}) {
        TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
        q.SQL().SetText(QStringLiteral("select S.CodSubGrade, S.DescSubGrade from SubGrade S where S.TipoDivisao = :PDivisao "
                                       "and exists (select 1 from ProdGrade P where P.CodProd = :PCodProd and "
                                       "substring(P.CodGrade from %1 for 2) = S.CodSubGrade)")
                            .arg(divisao == 1 ? 1 : 3));
        q.ParamByName(QStringLiteral("PDivisao")).SetAsInteger(divisao);
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(m_codProd);
        q.Open();
        for (; !q.Eof(); q.Next())
            (divisao == 1 ? ListaInicial : ListaFinal)
                ->addItem(q.FieldByName(QStringLiteral("DESCSUBGRADE")).AsString().trimmed() + QStringLiteral(" - ")
                          + q.FieldByName(QStringLiteral("CODSUBGRADE")).AsString().trimmed());
    }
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
    TQueryBdeDbExpress q(TFrmBasico::ConexaoPrincipal());
    q.SQL().SetText(QStringLiteral("select 1 from ProdGrade where CodProd = :PCodProd and CodGrade = :PCodGrade"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(m_codProd);
    q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(codigo);
    q.Open();
    if (q.IsEmpty()) {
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
