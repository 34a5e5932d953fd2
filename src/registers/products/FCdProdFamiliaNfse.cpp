// Product register: service type and NFS-e activity of a service product.
#include "registers/products/FCdProd.h"
#include "registers/products/ConsultasCdProd.h"

#include "core/Catalogo.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "registers/products/nfse/FCadAtividadeNFSe.h"

#include <QLineEdit>
#include <QTabWidget>

// Shows and validates the service-type and NFS-e activity fields of a service product (kind S).
// The activity group is visible only for services in an NFS-e environment, and
// FValidaCodigoAtividadeNFSe and FValidaListaServicoNFSe skip their checks while it is hidden.
// Failures go through FalhaCampo, which clears the field only for codes that are not found, not
// for blanks.
void TFCdProd::MostraGrupoNfse()
{
    GroupBoxAtividadeNfse->setVisible(TipoProd->text().trimmed() == QLatin1String("S") && FTipoAmbienteNFSe(Conexao()));
}

bool TFCdProd::FValidaTipoServico()
{
    if (Consultas().ExisteTipoServico(CodTipoServico->text().trimmed()))
        return true;
    return FalhaCampo(CodTipoServico, QStringLiteral("Código da classificação do tipo de serviço não encontrado."), true);
}

// The service type is required only for services when UsaNFe holds; a blank code opens the first
// page and answers false.
bool TFCdProd::TipoServico()
{
    if (TipoProd->text().trimmed() != QLatin1String("S") || !CodTipoServico->text().trimmed().isEmpty() || !UsaNFe())
        return true;
    MsgInformacao(QStringLiteral("O campo Tipo Serviço não pode ficar em branco."), QStringLiteral("Alerta"));
    PageProdutos->setCurrentWidget(DadosIniciais);
    return false;
}

// Fails only when the product is a service in an NFS-e environment and the activity code, the list
// code and the shown activity are all empty.
bool TFCdProd::FValidaAtividadeNFSe()
{
    if (TipoProd->text().trimmed() != QLatin1String("S") || !CodigoAtividadeNFSe->text().trimmed().isEmpty()
        || !CodigoListaServicoNFSe->text().trimmed().isEmpty() || !MostraAtividadeNfse->text().isEmpty()
        || !FTipoAmbienteNFSe(Conexao()))
        return true;
    return FalhaCampo(CodigoAtividadeNFSe, QStringLiteral("Atividade NFS-e não pode ficar em branco."), false);
}

bool TFCdProd::FValidaCodigoAtividadeNFSe()
{
    if (GroupBoxAtividadeNfse->isHidden())
        return true;
    const QString atividade = CodigoAtividadeNFSe->text().trimmed();
    if (atividade.isEmpty())
        return FalhaCampo(CodigoAtividadeNFSe, QStringLiteral("Informe o código de atividade para o serviço."), false);
    if (!Consultas().ExisteAtividadeNfse(atividade))
        return FalhaCampo(CodigoAtividadeNFSe, QStringLiteral("Código de atividade não cadastrado."), true);
    return true;
}

// The list code is checked before the activity, and existence is checked for the pair, so a list
// code valid only for another activity fails.
bool TFCdProd::FValidaListaServicoNFSe()
{
    if (GroupBoxAtividadeNfse->isHidden())
        return true;
    const QString atividade = CodigoAtividadeNFSe->text().trimmed();
    const QString servico = CodigoListaServicoNFSe->text().trimmed();
    if (servico.isEmpty())
        return FalhaCampo(CodigoListaServicoNFSe, QStringLiteral("Informe o código da lista de serviços."), false);
    if (atividade.isEmpty())
        return FalhaCampo(CodigoAtividadeNFSe,
                          QStringLiteral("Informe o CNAE antes de informar o código da lista de serviços."), false);
    if (!Consultas().ExisteListaServicoNfse(atividade, servico))
        return FalhaCampo(CodigoListaServicoNFSe,
                          QStringLiteral("Código de lista de serviços não cadastrado para a atividade informada."), true);
    return true;
}

void TFCdProd::BtPesqAtividadeNFSeClick()
{
    // A cancelled pick leaves both codes as they were.
    QString atividade, servico;
    // The dialog fills both codes only when Selecionar answers true.
    if (!(new TFCadAtividadeNFSe(this))->Selecionar(atividade, servico))
        return;
    CodigoAtividadeNFSe->setText(atividade);
    CodigoListaServicoNFSe->setText(servico);
    if (CodFamilia->isEnabled())
        CodFamilia->setFocus();
}
