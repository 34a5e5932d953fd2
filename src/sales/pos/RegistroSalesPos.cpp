#include "sales/pos/RegistroSalesPos.h"
#include "sales/pos/FPDVEnc.h"
#include "sales/pos/CoPDVNF.h"
#include "sales/pos/FPDVNFisc.h"
#include "sales/pos/ImpOrcam.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/pos/ListaVendasPdv.h"
#include "sales/pos/SenhaLParam.h"
#include "sales/pos/InfSenha.h"
#include "sales/pos/SenhaAlcada.h"

#include "core/ui/FormRegistry.h"

void registerSalesPosForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFPDVNFisc"), [](QWidget* pai) { return TFPDVNFisc::AbreDoMenu(pai); });
    registro.Registra(QString::fromLatin1(kClasseFechamentoPdv), [](QWidget* pai) { return new TFPDVEnc(pai); });
    RegistraSenhaLParam(registro);
    registro.Registra(QStringLiteral("TFImpOrcam"), [](QWidget* pai) { return new TFImpOrcam(0, pai); });
    DefineGanchoPdv(QStringLiteral("BtConfig"), [](QObject* tela) {
        if (auto* t = qobject_cast<TFPDVNFisc*>(tela))
            TFCoPDVNF::BtConfigClick(t);
    });
    DefineGanchoPdv(QStringLiteral("BtImportaListaEscolar"), [](QObject* tela) {
        if (auto* t = qobject_cast<TFPDVNFisc*>(tela))
            PImportaListaEscolar(*t);
    });
    registro.Registra(QString::fromLatin1(kClasseInfSenha), [](QWidget* pai) { return new TFInfSenha(pai); });
    // The authority dialogs, opened by name from other subsystems too.
    registro.Registra(QStringLiteral("TFSenhaAlcada"), [](QWidget* pai) {
        auto* d = new TFSenhaAlcada(pai);
        d->setAttribute(Qt::WA_DeleteOnClose);
        return d;
    });
    registro.Registra(QStringLiteral("TFSenhaGerente"), [](QWidget* pai) {
        auto* d = new TFSenhaGerente(pai);
        d->setAttribute(Qt::WA_DeleteOnClose);
        return d;
    });
    registro.Registra(QStringLiteral("TFSenhaLib"), [](QWidget* pai) {
        auto* d = new TFSenhaLib(pai);
        d->setAttribute(Qt::WA_DeleteOnClose);
        return d;
    });
}
