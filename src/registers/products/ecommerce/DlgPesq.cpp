/*
 * A modal dialog that lists the rows of any SQL query in a data grid and returns the key field of
 * the row the user picks. The static Pesquisa builds the dialog, binds the connection, the SQL and
 * the optional PCodComp parameter, opens the query, hands it to the grid and moves to the row
 * matching an initial key. It then runs the dialog modally, reads the key back and deletes the
 * dialog. Ok, the grid's Escolhido signal, or Enter under the conditions in TrataTecla accept;
 * Cancelar and Escape reject.
 */
#include "registers/products/ecommerce/DlgPesq.h"

#include "core/db/DataSetModel.h"
#include "core/db/Query.h"
#include "core/ui/Componentes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TFDlgPesq::TFDlgPesq(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FDlgPesq"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    m_qPesquisa = new TSQLQuery(this);
    m_qPesquisa->setObjectName(QStringLiteral("QPesquisa"));
    m_grade = new TGradeDados(this);
    m_grade->setObjectName(QStringLiteral("GridPesquisa"));
    m_btOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_btOk->setObjectName(QStringLiteral("BtOk"));
    m_btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_btCancelar->setObjectName(QStringLiteral("BtCancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_btOk);
    botoes->addWidget(m_btCancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_grade);
    l->addLayout(botoes);
    resize(420, 300);
    connect(m_btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grade, &TGradeDados::Escolhido, this, [this](int) { accept(); });
}

void TFDlgPesq::showEvent(QShowEvent* evento)
{
    TFrmBasico::showEvent(evento);
    m_grade->setFocus();
}

bool TFDlgPesq::TrataTecla(QKeyEvent* e)
{
    const int k = e->key();
    // Enter accepts here only when the focus is outside the grid and the Cancelar button is
    // hidden; otherwise it goes to the base handling.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && ControleDaTecla() != m_grade && !m_btCancelar->isVisible()) {
        accept();
        return true;
    }
    if (k == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}

bool TFDlgPesq::Pesquisa(TConexao* conexao, const QString& titulo, const QString& sql, const QString& campoChave,
                         const QString& chaveInicial, const QString& codComp, QString& resultado)
{
    resultado.clear();
    auto* d = new TFDlgPesq;
    // The dialog must outlive closing, because the key is read after ExecutaModal returns; the
    // explicit delete below is what frees it.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->setWindowTitle(titulo);
    d->m_qPesquisa->SetConnection(conexao);
    d->m_qPesquisa->SQL().SetText(sql);
    if (!codComp.isEmpty())
        d->m_qPesquisa->ParamByName(QStringLiteral("PCodComp")).SetAsString(codComp);
    d->m_qPesquisa->Open();
    d->m_grade->DefineDataSet(d->m_qPesquisa);
    // Row 0 is used whenever chaveInicial is empty or Locate finds no match.
    int linha = 0;
    if (!chaveInicial.isEmpty() && d->m_qPesquisa->Locate(campoChave, chaveInicial))
        linha = d->m_qPesquisa->RecNo();
    // An empty result sets no current index.
    if (!d->m_qPesquisa->IsEmpty())
        d->m_grade->setCurrentIndex(d->m_grade->model()->index(linha, 0));
    // Accepting an empty result still returns false, leaving resultado empty as cleared above.
    const bool ok = d->ExecutaModal() == QDialog::Accepted && !d->m_qPesquisa->IsEmpty();
    if (ok)
        resultado = d->m_qPesquisa->FieldByName(campoChave).AsString().trimmed();
    delete d;
    return ok;
}
