// The invoice model of the purchase entry's header: its check against the
// model register and the button that opens the register.
#include "purchases/entry/ConsultasEntProd.h"
#include "purchases/entry/FEntProd.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/ui/AbreTela.h"

#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

void TFEntProd::PCriaBotaoModelos(QFormLayout* layout)
{
    BtIncModelos = new QToolButton(TabCabecalho);
    BtIncModelos->setObjectName(QStringLiteral("BtIncModelos"));
    BtIncModelos->setText(QStringLiteral("..."));
    BtIncModelos->setToolTip(QStringLiteral("Pesquisar Modelos NF"));
    BtIncModelos->setFocusPolicy(Qt::NoFocus);
    layout->addRow(BtIncModelos);
    // The register opens beside the entry, not modally.
    connect(BtIncModelos, &QToolButton::clicked, this, [] { AbreTela(QStringLiteral("TCadModeloNF")); });
}

bool TFEntProd::FValidaModeloNF()
{
    QString modelo = ModeloNF->text().trimmed().toUpper();
    if (modelo.isEmpty()) {
        PageControl->setCurrentIndex(0);
        MsgAviso(QStringLiteral("Modelo de NF não pode ficar em branco."));
        ModeloNF->setFocus();
        return false;
    }
    modelo = ZeroEsquerda(modelo, 2);
    ModeloNF->setText(modelo);
    if (TConsultasEntProd(Conexao()).ModeloExiste(modelo))
        return true;
    ModeloNF->clear();
    ModeloNF->setFocus();
    MsgAviso(QStringLiteral("Modelo de NF não cadastrado."));
    return false;
}

bool TFEntProd::FLiberaSenhaAlcada()
{
    // The dialog accepts only when a user it allows signed.
    return AbreTelaModal(QStringLiteral("TFSenhaLiberacao"),
                         [](QWidget* w) { w->setProperty("SomenteGerentes", true); }) == QDialog::Accepted;
}
