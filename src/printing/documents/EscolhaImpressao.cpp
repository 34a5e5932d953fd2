/*
 * A modal dialog for PDV printing: the number of copies, which of two models to print, and a
 * validity date for model 1. PExecuta seeds the date and order date, runs the dialog and, only on
 * acceptance, copies the choices back to the caller's variables. AtualizaModelos keeps Ok and the
 * date field consistent with the boxes. The date is validated both on Ok and on Enter in the date
 * field. Escape unticks both models before rejecting.
 */
#include "printing/documents/EscolhaImpressao.h"
#include "printing/documents/ConsultasPdvLaser.h"

#include "core/FuncoesData.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/ui/Componentes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFEscolhaImpressao::TFEscolhaImpressao(QWidget* pai, TConexao* conexao) : TFrmBasico(pai)
{
    // The caller reads the choices after the dialog closes and frees it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("FEscolhaImpressao"));
    setWindowTitle(QStringLiteral("Impressão do PDV"));
    setModal(true);

    auto* principal = new QVBoxLayout(this);
    auto* linhaVias = new QFormLayout;
    SpinEditNCopias = new QSpinBox(this);
    SpinEditNCopias->setObjectName(QStringLiteral("SpinEditNCopias"));
    // From 1 to 100 copies, starting at 1.
    SpinEditNCopias->setRange(1, 100);
    SpinEditNCopias->setValue(1);
    linhaVias->addRow(QStringLiteral("N° de vias"), SpinEditNCopias);
    principal->addLayout(linhaVias);

    auto* grupo = new QGroupBox(QStringLiteral("Impressão Rave"), this);
    auto* lg = new QVBoxLayout(grupo);
    ckModelo1 = new QCheckBox(QStringLiteral("Modelo 1 - Orçamento"), grupo);
    ckModelo1->setObjectName(QStringLiteral("ckModelo1"));
    ckModelo1->setChecked(true);
    ckModelo2 = new QCheckBox(QStringLiteral("Modelo 2 - Contrato"), grupo);
    ckModelo2->setObjectName(QStringLiteral("ckModelo2"));
    ckModelo2->setChecked(true);
    lg->addWidget(ckModelo1);
    lg->addWidget(ckModelo2);
    principal->addWidget(grupo);

    auto* linhaData = new QFormLayout;
    DtValidade = new TEditData(this);
    DtValidade->setObjectName(QStringLiteral("DtValidade"));
    linhaData->addRow(QStringLiteral("Data de Validade"), DtValidade);
    principal->addLayout(linhaData);

    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtOk);
    principal->addLayout(botoes);

    connect(ckModelo1, &QCheckBox::toggled, this, [this] { AtualizaModelos(); });
    connect(ckModelo2, &QCheckBox::toggled, this, [this] { AtualizaModelos(); });
    connect(BtOk, &QPushButton::clicked, this, [this] { Ok(); });

    // The copies count can be changed only when the parameter allows it; because a failed read
    // counts as allowed, the spinner stays enabled then.
    SpinEditNCopias->setEnabled(TConsultasPdvLaser(conexao).AlteraNumeroCopias());
    // The boxes were ticked before their signals were connected, so the initial state is set by
    // hand here.
    AtualizaModelos();
}

// Ok needs at least one model. The date applies only to model 1 and is cleared whenever its field
// is disabled.
void TFEscolhaImpressao::AtualizaModelos()
{
    BtOk->setEnabled(ckModelo1->isChecked() || ckModelo2->isChecked());
    DtValidade->setEnabled(ckModelo1->isChecked());
    if (!DtValidade->isEnabled())
        DtValidade->clear();
}

// An empty date is refused. A partial date is completed with CompletaData and written back only if
// it changed. An invalid date is refused but kept for editing. A date before m_dataPedido is
// refused and cleared; the order date itself is accepted. Each refusal resets UltimaTecla to 0.
bool TFEscolhaImpressao::FValidaDataValidade()
{
    auto recusa = [this](const QString& texto, bool limpa) {
        UltimaTecla = 0;
        MsgAviso(texto);
        if (limpa)
            DtValidade->clear();
        DtValidade->setFocus();
        return false;
    };
    if (DtValidade->Vazia())
        return recusa(QStringLiteral("Informe a data de validade."), false);
    const QString completa = CompletaData(DtValidade->text());
    if (completa != DtValidade->text())
        DtValidade->setText(completa);
    const QDate data = FTextoParaData(DtValidade->text());
    if (!data.isValid())
        return recusa(QStringLiteral("Data inválida."), false);
    if (data < m_dataPedido)
        return recusa(QStringLiteral("Data de validade não pode ser inferior à data do pedido."), true);
    return true;
}

void TFEscolhaImpressao::Ok()
{
    // The date is checked only when model 1 is ticked; a contract alone needs no date.
    if (ckModelo1->isChecked() && !FValidaDataValidade())
        return;
    accept();
}

bool TFEscolhaImpressao::TrataTecla(QKeyEvent* evento)
{
    QWidget* controle = ControleDaTecla();
    const int k = evento->key();
    // Both models are unticked first, so any caller reading the boxes sees nothing chosen.
    if (k == Qt::Key_Escape) {
        ckModelo1->setChecked(false);
        ckModelo2->setChecked(false);
        reject();
        return true;
    }
    // The arrows belong to the spinner.
    if (k == Qt::Key_Up && controle == SpinEditNCopias)
        return false;
    // Enter in the date field is swallowed when the date fails, so focus stays there; a valid date
    // falls through to the base handling.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && controle == DtValidade && ckModelo1->isChecked()
        && !FValidaDataValidade())
        return true;
    return TFrmBasico::TrataTecla(evento);
}

void TFEscolhaImpressao::PExecuta(int& copias, bool& orcamento, const QDate& dataPedido, QString& dataValidade,
                                  bool& contrato)
{
    // Outputs are preset to "print nothing", with copies at the spinner's current value, so a
    // rejected dialog returns them unchanged. The incoming validity date only seeds the field.
    DtValidade->setText(dataValidade);
    m_dataPedido = dataPedido;
    copias = SpinEditNCopias->value();
    orcamento = false;
    contrato = false;
    dataValidade.clear();
    if (ExecutaDialogo(this) != QDialog::Accepted)
        return;
    // On acceptance the values are read again, since the user may have changed them. The date is
    // returned only for model 1.
    copias = SpinEditNCopias->value();
    orcamento = ckModelo1->isChecked();
    contrato = ckModelo2->isChecked();
    if (orcamento)
        dataValidade = DtValidade->Data();
}
