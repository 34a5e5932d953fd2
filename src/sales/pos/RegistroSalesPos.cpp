#include "sales/pos/RegistroSalesPos.h"
#include "sales/items/configpdv/CoPDVNF.h"
#include "sales/pos/FPDVNFisc.h"
#include "sales/pos/ImpOrcam.h"
#include "sales/pos/ImpressaoVendaPdv.h"
#include "sales/pos/InterfacesPdv.h"
#include "sales/pos/ListaVendasPdv.h"
#include "sales/pos/ParametrosPdv.h"
#include "sales/printing/daytotals/PdvToDia.h"
#include "core/Acessos.h"
#include "core/ui/AcessosTela.h"
#include "core/Mensagens.h"
#include "core/ui/AbreTela.h"
#include "core/db/Query.h"
#include "sales/items/configpdv/SenhaLParam.h"
#include "sales/pos/InfSenha.h"
#include "sales/pos/SenhaAlcada.h"

#include "core/ui/FormRegistry.h"

namespace {

// The open sales screen as its sale's print sees it.
class TTelaImpressaoPdv : public ITelaImpressaoVendaPdv
{
public:
    explicit TTelaImpressaoPdv(TFPDVNFisc& tela) : m_tela(tela) {}
    QWidget* JanelaVenda() override { return &m_tela; }
    TConexao* ConexaoVenda() override { return m_tela.ConexaoVenda(); }
    QString CodPedidoVenda() override { return m_tela.CodPedido->text(); }
    void DefineCodPedidoVenda(const QString& codigo) override { m_tela.CodPedido->setText(codigo); }
    TOpcao OpcaoVenda() override { return m_tela.Opcao(); }
    void PVendaImpressa() override { m_tela.VendaCarregada = false; }
    void PAbreGaveta() override { m_tela.AbreGavetaClick(); }
    void PEncerraVenda() override
    {
        m_tela.PCamposLimpa();
        m_tela.PFinalBotoesDesab();
        m_tela.show();
    }

private:
    TFPDVNFisc& m_tela;
};

} // namespace

void registerSalesPosForms(FormRegistry& registro)
{
    registro.Registra(QStringLiteral("TFPDVNFisc"), [](QWidget* pai) { return TFPDVNFisc::AbreDoMenu(pai); });
    RegistraSenhaLParam(registro);
    registro.Registra(QStringLiteral("TFImpOrcam"), [](QWidget* pai) { return new TFImpOrcam(0, pai); });
    DefineGanchoPdv(QStringLiteral("BtConfig"), [](QObject* tela) {
        if (auto* t = qobject_cast<TFPDVNFisc*>(tela))
            TFCoPDVNF::BtConfigClick(t, t->Parametros().ParaFat().Connection(), [t] {
                // The sales screen works from the stored rows again.
                t->Parametros().Abre();
                t->PAtualizaPar();
            });
    });
    // "S&omatória": the day totals, or the sales-closing report when serial
    // numbers are controlled and the totals are not asked for with them.
    DefineGanchoPdv(QStringLiteral("BtSomaDia"), [](QObject* tela) {
        auto* t = qobject_cast<TFPDVNFisc*>(tela);
        if (!t)
            return;
        if (t->Parametros().Fat(QStringLiteral("CONTROLESERIE")) != QLatin1String("S") ||
            t->Parametros().Pdv(QStringLiteral("TOTAISPDVCONTSER")) == QLatin1String("S"))
            TFPDVToDia::Abre();
        else if (!AbreTela(QStringLiteral("TFRelFechaVd")))
            MsgInformacao(QStringLiteral("Operação ainda não disponível nesta tela."));
    });
    // The print of a saved sale: after the save, after the closing, and "&Listagem".
    DefineGanchoPdv(QStringLiteral("Impressao"), [](QObject* tela) {
        auto* t = qobject_cast<TFPDVNFisc*>(tela);
        if (!t)
            return;
        if (TImpressaoVendaPdv::FImprimeDAVImpressoraFiscal(t->ConexaoVenda())) {
            MsgAviso(TImpressaoVendaPdv::TextoDAVImpressoraFiscal());
            return;
        }
        TTelaImpressaoPdv telaImpressao(*t);
        TImpressaoVendaPdv(telaImpressao).PPreparaImpressao();
    });
    // The choice of models and copies before the delivery slips of a closed sale.
    DefineGanchoPdv(QStringLiteral("EscolheImpressao"), [](QObject* tela) {
        if (auto* t = qobject_cast<TFPDVNFisc*>(tela)) {
            TTelaImpressaoPdv telaImpressao(*t);
            TImpressaoVendaPdv(telaImpressao).PEscolheImpressao();
        }
    });
    DefineGanchoPdv(QStringLiteral("BtImportaListaEscolar"), [](QObject* tela) {
        if (auto* t = qobject_cast<TFPDVNFisc*>(tela))
            PImportaListaEscolar(*t);
    });
    // "+" beside the customer: the customer register, unless the user has no
    // access on the sales screen.
    DefineGanchoPdv(QStringLiteral("BtIncluiClie"), [](QObject* tela) {
        if (NivelPermissaoForm(qobject_cast<QWidget*>(tela)) == QLatin1String("0")) {
            MsgAviso(QStringLiteral("Usuário sem acesso ao cadastro de clientes."));
            return;
        }
        AbreTela(QStringLiteral("TFCadClie"));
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
    registro.Registra(QStringLiteral("TFSenhaLiberacao"), [](QWidget* pai) {
        auto* d = new TFSenhaLiberacao(pai);
        d->setAttribute(Qt::WA_DeleteOnClose);
        return d;
    });
    registro.Registra(QStringLiteral("TFSenhaLib"), [](QWidget* pai) {
        auto* d = new TFSenhaLib(pai);
        d->setAttribute(Qt::WA_DeleteOnClose);
        return d;
    });
}
