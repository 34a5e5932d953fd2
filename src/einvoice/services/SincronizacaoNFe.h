#pragma once

// Sincronização das NF-e e NFS-e emitidas e canceladas com o serviço do
// fabricante: a fila é marcada nas linhas (COMPLNFE, LOTENFSE) e uma linha
// de execução de fundo envia os documentos marcados por SOAP 1.1
// (RPC/encoded) e grava o resultado em cada linha.

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <functional>

class TConexao;

enum class TSituacaoSinc { Nada = 0, NaFila = 1, Enviado = 2, Falhou = 3 };
enum TTipoAmbienteNFe { taHOMOLOGACAO = 0, taPRODUCAO = 1 };
enum TTipoNFe { tpNFe = 0, tpNFSe = 1 };
enum TTipoSincNFe { tsEMISSAO = 0, tsCANCELAMENTO = 1 };

class TLoginSinc
{
public:
    QString CNPJ() const { return m_cnpj; }
    QDateTime DataMov() const { return m_dataMov; }
    QString SenhaAcesso() const { return m_senha; }
    void SetCNPJ(const QString& valor);
    void SetDataMov(const QDateTime& valor);
    void SetSenhaAcesso(const QString& valor);

private:
    QString m_cnpj;
    QDateTime m_dataMov;
    QString m_senha;
};

class TDadosNFe
{
public:
    TTipoAmbienteNFe TipoAmbiente = taHOMOLOGACAO;
    TTipoNFe TipoNFe = tpNFe;
    TTipoSincNFe TipoSincNFe = tsEMISSAO;

    QString CodEmpresa() const { return m_codEmpresa; }
    QString NumNF() const { return m_numNF; }
    QString Serie() const { return m_serie; }
    QDateTime DataEmissao() const { return m_dataEmissao; }
    QString NumeroNFSe() const { return m_numeroNFSe; }
    QString Chave() const { return m_chave; }
    QString XML() const { return m_xml; }
    QString XML_CANCELAMENTO() const { return m_xmlCancelamento; }

    void SetCodEmpresa(const QString& valor);
    void SetNumNF(const QString& valor);
    void SetSerie(const QString& valor);
    void SetDataEmissao(const QDateTime& valor);
    void SetNumeroNFSe(const QString& valor);
    void SetChave(const QString& valor);
    void SetXML(const QString& valor);
    void SetXML_CANCELAMENTO(const QString& valor);

    // As chaves como vêm (sem as regras; AdicionaFila e Valida as aplicam).
    void DefineChaves(const QString& codEmpresa, const QString& numNF, const QString& serie);

    void Limpa();
    // Aplica as regras de novo: só as chaves (TipoAmbiente a Serie) ou todas.
    void Valida(bool somenteChaves) const;
    QString Tipo() const { return TipoNFe == tpNFSe ? QStringLiteral("NFS-e") : QStringLiteral("NF-e"); }

private:
    QString m_codEmpresa, m_numNF, m_serie, m_numeroNFSe, m_chave, m_xml, m_xmlCancelamento;
    QDateTime m_dataEmissao;
};

// A senha de acesso do serviço do fabricante: regra dele, trocável.
using TCalculoSenhaAcesso = std::function<QString(const TLoginSinc&)>;
QString CalculaSenhaAcesso(const TLoginSinc& login);
TCalculoSenhaAcesso DefineCalculoSenhaAcesso(TCalculoSenhaAcesso calculo);

// Escritor da fila.
class TClassDisponibilizaNFeWSKiv
{
public:
    explicit TClassDisponibilizaNFeWSKiv(TConexao* conexao) : m_conexao(conexao) {}
    void AdicionaFila(const TDadosNFe& dados, bool transacaoPropria);

private:
    TConexao* m_conexao;
};

// Cliente do serviço do fabricante (WSDL, FVerificaAtividade, FSincronizaNFe).
class TClienteDisponibilizaNFe
{
public:
    // Lê a descrição do serviço e acha o endereço do porto.
    explicit TClienteDisponibilizaNFe(const QString& urlWsdl, const QString& textoCertificado = QString());
    bool FVerificaAtividade();
    bool FSincronizaNFe(const TLoginSinc& login, const TDadosNFe& dados);
    QString Endereco() const { return m_endereco; }

private:
    QByteArray Chama(const QString& operacao, const QByteArray& corpo);
    QString m_endereco;
    QString m_proxy;
};

// A linha de execução que envia a fila.
class TClassTransmissaoNFeWSKiv : public QThread
{
public:
    void Inicia(TConexao* conexao, const QString& codEmpresa, const QString& dataMovimento);
    // Pede o fim, acorda e espera a linha terminar.
    void Encerra();

protected:
    void run() override;

private:
    void Passa(TConexao* conexao);
    void EnviaLinhas(TConexao* conexao, bool nfse);
    void EnviaDados(TConexao* conexao, bool nfse, const QVariantMap& linha, TTipoSincNFe tipo);
    void Transmite(TConexao* conexao, const TLoginSinc& login, const TDadosNFe& dados);
    void ConfirmaSincronizacao(TConexao* conexao, const TDadosNFe& dados, TSituacaoSinc situacao,
                               const QString& mensagem);
    void GravaSituacao(TConexao* conexao, const TDadosNFe& d, const QString& empresa, const QString& numNF,
                       const QString& serie, TSituacaoSinc situacao, const QString& mensagem);

    QMutex m_trava;
    QWaitCondition m_acorda;
    bool m_pendente = false;
    bool m_parar = false;
    QString m_banco, m_usuario, m_senha;
    QString m_codEmpresa, m_dataMovimento;
    QString m_url;
    bool m_ligado = false;
};

void IniciaTransmissaoNFeWSKiv(TConexao* conexao, const QString& codEmpresa, const QString& dataMovimento);
TClassTransmissaoNFeWSKiv* InstanciaTransmissaoNFeWSKiv();
// Fim do programa: pede o fim do envio, acorda e espera a linha.
void EncerraTransmissaoNFeWSKiv();
// A data de movimento da sessão, copiada sob trava para as NFS-e.
void DefineDataMovimentoSinc(const QString& data);
