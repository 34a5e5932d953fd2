/*
 * Implements the print-options dialog for prescriptions. It holds two radio groups: partial
 * (prescriptions only) or total (the whole sale order), and matrix text or graphic page.
 * PImprimeReceitas runs the dialog modally, narrows the list to the marked prescriptions, and
 * hands the work to one of four TdmImprimeReceitas print methods chosen by the two values. An
 * exception from that work is shown as a message instead of leaving the method.
 */
#include "optics/printing/FormConfigImpressaoReceita.h"

#include "core/Mensagens.h"
#include "core/ui/GrupoRadio.h"
#include "optics/printing/ImprimeReceitas.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TFormConfigImpressaoReceita::TFormConfigImpressaoReceita(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FormConfigImpressaoReceita"));
    setWindowTitle(QStringLiteral("Configuração de Impressão"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    rgParcialTotal = new TGrupoRadio(QStringLiteral("rgParcialTotal"), QStringLiteral("Impressão da(s) receita(s) de forma "),
                                     {QStringLiteral("Parcial"), QStringLiteral("Total")},
                                     {QStringLiteral("P"), QStringLiteral("T")}, this);
    rgMatricialGrafica = new TGrupoRadio(QStringLiteral("rgMatricialGrafica"), QStringLiteral("Opção de impressão"),
                                         {QStringLiteral("Matricial "), QStringLiteral("Gráfica")},
                                         {QStringLiteral("M"), QStringLiteral("G")}, this);
    // Each run of the dialog starts from the defaults: partial and matrix.
    rgParcialTotal->DefineValor(QStringLiteral("P"));
    rgMatricialGrafica->DefineValor(QStringLiteral("M"));
    layout->addWidget(rgParcialTotal);
    layout->addWidget(rgMatricialGrafica);
    auto* botoes = new QHBoxLayout;
    btOk = new QPushButton(QStringLiteral("&Ok"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setToolTip(QStringLiteral("Ok <Alt + O>"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    BtSair->setToolTip(QStringLiteral("Sair <Alt + S>"));
    botoes->addWidget(btOk);
    botoes->addWidget(BtSair);
    layout->addLayout(botoes);
    connect(btOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { reject(); });
}

bool TFormConfigImpressaoReceita::TrataTecla(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        // Escape is consumed even when Sair is disabled, so it never reaches TFrmBasico.
        if (BtSair->isEnabled())
            BtSair->click();
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}

void TFormConfigImpressaoReceita::PImprimeReceitas(QObject* conexao, const TColReceitas& lista, const QString& codPedido,
                                                   const QString& tipoPedido, const QString& codEmpresa,
                                                   const QString& codCliente, TDataSet* grade)
{
    if (ExecutaDialogo(this) != QDialog::Accepted)
        return;
    try {
        // A fresh print module is made for each print and bound to the caller's connection.
        TdmImprimeReceitas dm(conexao);
        const TColReceitas marcadas = TdmImprimeReceitas::FReceitasMarcadas(lista, grade);
        // Value pairs map as follows. P+M goes to the standalone prescriptions text report, with
        // its own options dialog. T+M goes to the sale text report. P+G goes to the prescriptions
        // page report. T+G goes to the sale page report.
        if (rgParcialTotal->Valor() == QLatin1String("P") && rgMatricialGrafica->Valor() == QLatin1String("M"))
            dm.PImprimeReceitasTexto(marcadas, true);
        else if (rgMatricialGrafica->Valor() == QLatin1String("M"))
            dm.PImprimeVendaTexto(codPedido, marcadas, codCliente, codEmpresa, tipoPedido);
        else if (rgParcialTotal->Valor() == QLatin1String("P"))
            dm.PImprimeReceitasGrafico(marcadas);
        else
            dm.PImprimeVendaGrafico(codPedido, marcadas, codCliente, codEmpresa, tipoPedido);
    } catch (const std::exception& e) {
        // Only std::exception is caught here. Its message is decoded as UTF-8.
        MsgInformacao(QString::fromUtf8(e.what()));
    }
}
