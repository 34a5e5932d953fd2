#pragma once

// What the invoicing undo asks of the e-invoice services: the request to the
// state authority (written, signed and sent, its reply read), the
// synchronisation queue and its sending, the end of an NF-e cancellation
// (its file and e-mail) and the city hall's NFS-e cancellation. The services
// show progress windows, so they live with the screens, which register them
// (RegistraServicosNFeCancelamento, at start-up and with the cancellation
// screen); the undo reaches them only through this interface.
#include <QString>
#include <QStringList>

#include <memory>

class TConexao;

class IServicosNFeCancelamento
{
public:
    virtual ~IServicosNFeCancelamento() = default;

    // The IBGE code of the state (UF).
    virtual int CodigoUF(const QString& uf) = 0;
    // The cancellation request of one NF-e, written to the file.
    virtual void GeraPedidoCancelamento(const QString& versao, const QString& arquivo, const QString& chave,
                                        const QString& ambiente, const QString& protocolo,
                                        const QString& justificativa) = 0;
    // Runs the signing and sending service; it leaves the file named.
    virtual void ExecutaAssinador(const QStringList& argumentos, const QString& arquivo, const QString& empresa,
                                  bool foraDaTela, TConexao* conexao) = 0;
    // The authority's reason for refusing the cancellation in its reply;
    // empty when accepted.
    virtual QString MotivoRejeicao(const QString& arquivoRetorno) = 0;
    // Queues the NF-e's cancellation for the synchronisation, in the
    // caller's transaction.
    virtual void EnfileiraCancelamentoNFe(TConexao* conexao, const QString& empresa, const QString& numNF,
                                          const QString& serie) = 0;
    // Wakes the background sending of the queue.
    virtual void IniciaSincronizacao(TConexao* conexao, const QString& empresa, const QString& dataMovimento) = 0;
    // The cancellation's file and e-mail; the text to show the user (empty
    // when there is nothing to say).
    virtual QString FinalizaCancelamentoNFe(TConexao* conexao, const QString& empresa, const QString& numNF,
                                            const QString& serie) = 0;
    // Request, signature, sending and reply of one NFS-e's cancellation.
    virtual void CancelaNFSe(TConexao* conexao, const QString& empresa, const QString& numeroNFSe,
                             const QString& numNF, const QString& serie) = 0;
    // The NFS-e recorded as cancelled in this system only.
    virtual void ForcaCancelamentoNFSe(TConexao* conexao, const QString& empresa, const QString& numeroNFSe,
                                       const QString& numNF, const QString& serie) = 0;
};

// The services registered; fails (Exception) when none is.
IServicosNFeCancelamento& ServicosNFeCancelamento();
// Registers the services; returns the ones registered before.
std::shared_ptr<IServicosNFeCancelamento> DefineServicosNFeCancelamento(
    std::shared_ptr<IServicosNFeCancelamento> servicos);
