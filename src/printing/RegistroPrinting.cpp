/*
 * Registers the printing and label screens by class name so the form registry can build them,
 * makes every basic register screen's Lista go through ImprimeListaCadastro, and registers the
 * preview. ImprimeListaCadastro shows the print-destination dialog and reads the answer after the
 * dialog is gone. Unless that answer cancels, it builds a TPrintFast on the stack and has the
 * screen write its listing through a TEscritorPrintFast. Any std::exception from that run is shown
 * as an error, and the screen is brought back to the front.
 */
#include "printing/RegistroPrinting.h"
#include "printing/EscritorPrintFast.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/ui/CadastroPadrao.h"
#include "core/ui/FormRegistry.h"
#include "core/Mensagens.h"
#include "printing/ConfigImp.h"
#include "printing/ConfiguraPrintFast.h"
#include "printing/PFPreview.h"
#include "printing/PrintFast.h"
#include "printing/TelaImp.h"
#include "printing/labels/EtqPro.h"
#include "printing/labels/EtqVend.h"
#include "printing/labels/TabEtqConfig.h"
#include "printing/labels/TabEtqConfigCliFor.h"

namespace {

// Lista of a register screen: the print-destination dialog, then the
// listing on the text-report printer (60 lines, Epson 9 pins and 80
// columns until the saved settings replace them).
void ImprimeListaCadastro(TFrmCadastroBasico& form)
{
    // Only a TCadastroPadrao has the NomeRelatorio and PGeraImpressao this listing needs; any
    // other screen prints through its own ImprimeRelatorio.
    auto* cadastro = dynamic_cast<TCadastroPadrao*>(&form);
    if (!cadastro) {
        form.ImprimeRelatorio();
        return;
    }
    TConexao* conexao = FLocalizaConexao(QStringLiteral("ZeZidivud"));
    {
        TTelaImp tela(&form, conexao);
        tela.setObjectName(QStringLiteral("TelaImp"));
        tela.NomeRelatorio = cadastro->NomeRelatorio;
        ExecutaDialogo(&tela);
    }
    const TRespostaImpressao resposta = FRespostaImpressao();
    if (resposta != TRespostaImpressao::Cancela) {
        TPrintFast pf;
        pf.setObjectName(QStringLiteral("PF") + form.objectName());
        pf.PrinterName = TPrinterName::pfEpson9pinos;
        pf.QtLines = 60;
        pf.PageWidth = 80;
        // Visualiza sends the report to the preview; any other answer that does not cancel prints
        // it.
        pf.Preview = resposta == TRespostaImpressao::Visualiza;
        pf.PageHeader = true;
        TEscritorPrintFast escritor(pf, cadastro->NomeRelatorio, conexao);
        // A failing listing is reported as an error message instead of leaving this function, so
        // the screen is still raised below.
        try {
            cadastro->PGeraImpressao(escritor);
        } catch (const std::exception& e) {
            MsgErro(QString::fromUtf8(e.what()));
        }
    }
    // Returns focus to the register screen once the dialog or preview has closed.
    form.raise();
    form.activateWindow();
}

} // namespace

void registerPrintingForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TTelaImp"), [](QWidget* pai) { return new TTelaImp(pai); });
    registro.Registra(QStringLiteral("TConfigImp"), [](QWidget* pai) {
        return new TConfigImp(pai, FLocalizaConexao(QStringLiteral("ZeZidivud")), QString());
    });
    registro.Registra(QStringLiteral("TFTabEtqConfig"), [](QWidget* pai) { return new TFTabEtqConfig(pai); });
    registro.Registra(QStringLiteral("TFEtqVend"), [](QWidget* pai) { return new TFEtqVend(pai); });
    registro.Registra(QStringLiteral("TFEtqPro"), [](QWidget* pai) { return new TFEtqPro(pai); });
    registro.Registra(QStringLiteral("TFTabEtqConfigCliFor"), [](QWidget* pai) { return new TFTabEtqConfigCliFor(pai); });
    // From here on, the Lista action of every basic register screen runs ImprimeListaCadastro.
    TFrmCadastroBasico::DefineExecutorLista(ImprimeListaCadastro);
    RegistraVisualizacao();
}
