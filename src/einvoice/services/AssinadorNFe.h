#pragma once

// Serviço interno de assinatura e transmissão das NF-e: responde aos verbos
// "assina", "status" e "cancela" com os argumentos da linha de comando do
// antigo programa de assinatura e deixa os mesmos arquivos. Numa falha não
// grava arquivo de resposta e a saída traz a linha "Erro Fatal" seguida do
// motivo.
//
// O certificado (PKCS#12, A1) é aberto uma vez por sessão; a senha é pedida
// uma vez, escondida, e fica só na memória. A assinatura é XML-DSig
// envelopada (C14N 1.0, RSA-SHA1, SHA-1), feita aqui com o libxml2 e o
// OpenSSL. O transporte é SOAP 1.2 sobre HTTPS com o certificado do cliente;
// o servidor é conferido contra os certificados do sistema e os do arquivo
// [NFE] CertificadosCA do Dudorer.ini.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace nfexml {
struct TDocumentoXML;
}
struct evp_pkey_st;
struct x509_st;

// Um certificado A1 aberto: a chave e o certificado do titular.
class TCertificadoNFe
{
public:
    ~TCertificadoNFe();
    evp_pkey_st* Chave() const { return m_chave; }
    x509_st* Certificado() const { return m_cert; }
    QByteArray CertificadoDer() const;
    QByteArray CertificadoPem() const;
    QByteArray ChavePem() const;

    // Abre um arquivo PKCS#12 com a senha dada; falha (Exception) com a
    // causa: arquivo ausente, senha errada, certificado vencido.
    static std::shared_ptr<TCertificadoNFe> Abre(const QString& arquivo, const QString& senha);

private:
    evp_pkey_st* m_chave = nullptr;
    x509_st* m_cert = nullptr;
};

class TAssinadorNFe
{
public:
    // Roda um verbo; devolve o texto de saída (como o de um programa).
    static QByteArray Executa(const QStringList& argumentos);

    // Assina o elemento (pelo Id) do arquivo de entrada e grava a saída.
    static void Assina(const QString& elemento, const QString& entrada, const QString& saida,
                       const TCertificadoNFe& certificado);
    // O mesmo sobre um documento em memória (a assinatura vira o último
    // filho do pai do elemento).
    static void AssinaDocumento(nfexml::TDocumentoXML& documento, const QString& elemento,
                                const TCertificadoNFe& certificado);
    // O certificado da sessão para um nome (caminho absoluto ou arquivo da
    // pasta "certificados" ao lado do programa); pede a senha na primeira vez.
    static std::shared_ptr<TCertificadoNFe> CertificadoDaSessao(const QString& nome);
    // Esquece os certificados abertos (fim da sessão; testes).
    static void EncerraSessao();
    // Tempo-limite da transferência (padrão 60 s).
    static void DefineTempoLimite(int ms);
    // Proxy (texto de NfeCert: proxyURL=... proxyUsuario=... proxySenha=...).
    static void DefineProxy(const QString& textoCertificado);
    // Transmite um pedido SOAP e devolve o documento da resposta (UTF-8,
    // com declaração). Falha com o motivo (HTTP, TLS, SOAP, tempo).
    static QByteArray Transmite(const QString& verbo, const QString& url, const QString& cabecalho,
                                const QByteArray& pedido, const TCertificadoNFe& certificado);
};
