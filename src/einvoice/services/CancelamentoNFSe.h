#pragma once

// Cancelamento de NFS-e (leiaute ABRASF 1.00): o pedido e o cabeçalho são
// escritos com o libxml2; a assinatura e a transmissão ficam com o programa
// de certificação de fora (PARANFSE.ARQUIVOCERTIFICACAO, um por município),
// rodado por lista de argumentos; a resposta vai para LOTENFSE e o
// cancelamento entra na fila de sincronização, na transação de quem chama.

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class TConexao;

// Janela de progresso.
class TFrmProgressoNFSE : public QWidget
{
public:
    TFrmProgressoNFSE();
    QLabel* LbMensagem;
    QProgressBar* Progresso;

protected:
    void paintEvent(QPaintEvent* evento) override;
};

void PMostraProgressoNFSe();
void PMensagemProgressoNFSe(const QString& mensagem);
void PFechaProgressoNFSe();
// A janela aberta (nula quando fechada).
TFrmProgressoNFSE* ProgressoNFSe();

// O texto da coluna na primeira linha em que a coluna-chave vale o valor
// (a tabela toda sem coluna-chave); vazio sem linha. Tabela e colunas só de
// identificadores; o valor vai como parâmetro.
QString FValorCampo(TConexao* conexao, const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QString& valorChave);
QString FLeArquivoTexto(const QString& arquivo);
void PGravaArquivoTexto(const QString& arquivo, const QString& texto);
// Falha com o texto depois de "Erro Simplificado:" quando a saída o traz.
void PVerificaErroSimplificado(const QString& saida);

class TClassGeraXMLNFSe
{
public:
    TClassGeraXMLNFSe(TConexao* conexao, const QString& codEmpresa) : m_conexao(conexao), m_empresa(codEmpresa) {}
    void PGeraCancelamento(const QString& numeroNFSe, const QString& numNF, const QString& serieNF);
    void GeraCabecalho();
    QString AssinaXML(const QString& arquivo, const QString& elemento);
    void ValidaXML(const QString& arquivo);
    static QString RemoveXmlnsVazio(const QString& texto);

private:
    TConexao* m_conexao;
    QString m_empresa;
    QString m_cnpj, m_inscricao, m_municipio;
};

class TClassTransmiteNFSe
{
public:
    TClassTransmiteNFSe(TConexao* conexao, const QString& codEmpresa) : m_conexao(conexao), m_empresa(codEmpresa) {}
    bool TransmiteCancelamento(const QString& numeroNFSe, const QString& numNF, const QString& arquivo,
                               const QString& serieNF);

private:
    TConexao* m_conexao;
    QString m_empresa;
};

class TClassProcessaNFSe
{
public:
    TClassProcessaNFSe(TConexao* conexao, const QString& codEmpresa) : m_conexao(conexao), m_empresa(codEmpresa) {}
    void ProcessaRetornoCancelamento(const QString& numeroNFSe, const QString& numNF, const QString& arquivo,
                                     const QString& serieNF);
    void PForcaCancelamento(const QString& numeroNFSe, const QString& numNF, const QString& serieNF);
    void AlteraStatusLote(int lote, const QString& numeroRps, bool transacaoPropria, const QString& status,
                          const QString& tipoRps, const QString& serieRps);
    void AtualizaLoteNFSe(const QString& numeroRps, const QString& serieRps, const QString& cancelXml,
                          const QString& nfseGerada, const QString& codigoVerificacao, const QString& numeroNFSe,
                          const QString& serieNF, const QString& numNF, const QString& codPedido,
                          const QString& tipoPedido, const QString& codDocto, const QString& tipoDocto,
                          const QString& codCliente, const QString& tipoRps);

private:
    struct TRps
    {
        int lote = 0;
        QString numero, serie, tipo;
    };
    bool AchaRps(const QString& numeroNFSe, const QString& numNF, const QString& serieNF, TRps& rps);
    void Enfileira(const QString& numNF, const QString& serieNF);

    TConexao* m_conexao;
    QString m_empresa;
};
