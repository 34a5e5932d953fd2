/*
 * Binds the cancellation's service interface to the system's e-invoice routines. Each override
 * forwards to one routine or class and adapts only the shape of the call: an output parameter
 * becomes a return value, and a data record is built for the queue.
 * RegistraServicosNFeCancelamento hands one shared instance to DefineServicosNFeCancelamento, and
 * from then on ServicosNFeCancelamento() reaches these routines.
 */
#include "invoicing/cancellation/RegistroServicosNFe.h"

#include "einvoice/services/CancelamentoNFSe.h"
#include "einvoice/services/NFeRotinas.h"
#include "einvoice/services/SincronizacaoNFe.h"
#include "invoicing/cancellation/ServicosNFeCancelamento.h"

namespace {

// It holds no state, so one instance serves every call and every connection passed in.
class TServicosNFeDoSistema : public IServicosNFeCancelamento
{
public:
    int CodigoUF(const QString& uf) override { return FCodigoUF(uf); }

    void GeraPedidoCancelamento(const QString& versao, const QString& arquivo, const QString& chave,
                                const QString& ambiente, const QString& protocolo,
                                const QString& justificativa) override
    {
        GeraXMLCancNFe(versao, arquivo, chave, ambiente, protocolo, justificativa);
    }

    void ExecutaAssinador(const QStringList& argumentos, const QString& arquivo, const QString& empresa,
                          bool foraDaTela, TConexao* conexao) override
    {
        PExecutaAssinador(argumentos, arquivo, empresa, foraDaTela, conexao);
    }

    QString MotivoRejeicao(const QString& arquivoRetorno) override
    {
        // FMotivoRejeicaoCancNFe fills the reason through its output parameter. Its own return
        // value is not used; only the text is returned.
        QString motivo;
        FMotivoRejeicaoCancNFe(arquivoRetorno, motivo);
        return motivo;
    }

    void EnfileiraCancelamentoNFe(TConexao* conexao, const QString& empresa, const QString& numNF,
                                  const QString& serie) override
    {
        TDadosNFe dados;
        // The record is cleared first, so only the fields set below carry this cancellation's
        // data: NF-e type, cancellation sync, branch, number and series.
        dados.Limpa();
        dados.TipoNFe = tpNFe;
        dados.TipoSincNFe = tsCANCELAMENTO;
        dados.SetCodEmpresa(empresa);
        dados.SetNumNF(numNF);
        dados.SetSerie(serie);
        // The queue object is a temporary bound to the caller's connection. The entry is added
        // through it, inside whatever transaction that connection has open.
        TClassDisponibilizaNFeWSKiv(conexao).AdicionaFila(dados, false);
    }

    void IniciaSincronizacao(TConexao* conexao, const QString& empresa, const QString& dataMovimento) override
    {
        IniciaTransmissaoNFeWSKiv(conexao, empresa, dataMovimento);
    }

    QString FinalizaCancelamentoNFe(TConexao* conexao, const QString& empresa, const QString& numNF,
                                    const QString& serie) override
    {
        QString texto;
        // The text the routine writes into its output parameter is what the interface hands back.
        // It is shown to the user when it is not empty.
        PFinalizaCancelamentoNFe(conexao, empresa, numNF, serie, false, QString(), texto);
        return texto;
    }

    void CancelaNFSe(TConexao* conexao, const QString& empresa, const QString& numeroNFSe, const QString& numNF,
                     const QString& serie) override
    {
        TClassGeraXMLNFSe(conexao, empresa).PGeraCancelamento(numeroNFSe, numNF, serie);
    }

    void ForcaCancelamentoNFSe(TConexao* conexao, const QString& empresa, const QString& numeroNFSe,
                               const QString& numNF, const QString& serie) override
    {
        TClassProcessaNFSe(conexao, empresa).PForcaCancelamento(numeroNFSe, numNF, serie);
    }
};

} // namespace

void RegistraServicosNFeCancelamento()
{
    // The function-local static is created on the first call only. Each later call registers the
    // same instance again, and the previous registration that DefineServicosNFeCancelamento
    // returns is dropped.
    static const auto servicos = std::make_shared<TServicosNFeDoSistema>();
    DefineServicosNFeCancelamento(servicos);
}
