#pragma once

class QNetworkAccessManager;

// Rotinas partilhadas das NF-e: códigos e textos, os pedidos enviados à
// SEFAZ (cancelamento e situação do serviço), a validação por esquema, o
// endereço dos serviços, a consulta da situação do serviço pelo serviço
// interno de assinatura e transmissão, o aviso de um cancelamento e o
// arquivo de configuração do serviço. Pastas e arquivos são unidos com "/".

#include <QString>
#include <QStringList>

#include <functional>

class TConexao;

// --- pequenas rotinas ---------------------------------------------------------------
QString FCompletaZeros(const QString& texto, int n);
QString FAlinhaDireita(const QString& texto, int n);
QString FSomenteNumeros(const QString& texto);
int FCodigoUF(const QString& uf);
// O texto entre os marcadores; sem um deles, o resultado fica como estava.
void FTextoEntre(const QString& inicio, const QString& fim, const QString& texto, QString& resultado);
void FValorEntre(const QString& inicio, const QString& fim, const QString& texto, QString& resultado);
// O texto entre os marcadores, aparado; vazio sem um deles.
QString ValorEntre(const QString& inicio, const QString& fim, const QString& texto);
// O proxy do texto de configuração ("proxyURL=... proxyUsuario=... proxySenha=...
// serieCertificado=..."); sem endereço, nenhum proxy.
void DefineProxyNFe(QNetworkAccessManager& rede, const QString& proxy);
bool FCancelamentoAceito(const QString& xml);
// A versão do validador (libxml2).
QString FVersaoMSXML();

// --- parâmetros -----------------------------------------------------------------------
void URLWebServiceNFe(TConexao* conexao, const QString& estado, const QString& tipoWs, const QString& ambiente,
                      const QString& versaoXml, QString& url);
// Só aceita nomes de colunas de PARANFE (falha com outro nome).
void FCampoParaNFe(TConexao* conexao, const QString& empresa, const QString& coluna, QString& valor);
void FEstadoEmpresa(TConexao* conexao, const QString& empresa, QString& estado);
void FDescricaoAmbienteNFe(TConexao* conexao, const QString& empresa, QString& texto);

// --- arquivos e serviço de assinatura -------------------------------------------------
// Espera o arquivo; como o serviço interno responde antes de voltar, não
// há o que esperar depois dele: a espera em passos de 300 ms só ocorre
// enquanto outra coisa puder ainda gravar o arquivo.
bool FAguardaArquivo(const QString& arquivo);
void PApagaArquivo(const QString& arquivo);
// Roda o serviço interno com os argumentos e grava arquivo + ".txt" com a
// linha de comando e a saída.
void PExecutaAssinador(const QStringList& argumentos, const QString& arquivo, const QString& empresa,
                       bool foraDaTela, TConexao* conexao);
void FErroFatalAssinador(const QString& arquivo, QString& texto);

// --- pedidos ----------------------------------------------------------------------------
void GeraXMLCancNFe(const QString& versao, const QString& arquivo, const QString& chave, const QString& ambiente,
                    const QString& protocolo, const QString& justificativa);
void GeraXMLConsStatServ(const QString& estado, const QString& arquivo, const QString& versao,
                         const QString& ambiente);

// --- validação, situação do serviço, cancelamento --------------------------------------
// Erro vazio: documento válido.
void FValidarXML(TConexao* conexao, const QString& tipoXsd, const QString& arquivo, const QString& empresa,
                 QString& erro);
void ConsultaStatusServicoNFe(TConexao* conexao, const QString& sufixo, const QString& empresa, QString& mensagem);
void GravaIniNFe(TConexao* conexao, const QString& estado, const QString& ambiente, const QString& lote,
                 const QString& empresa, const QString& versaoStatus, const QString& versaoEnvia,
                 const QString& versaoResultado);
void PTextoCancelamentoNFe(TConexao* conexao, const QString& empresa, const QString& numNF, const QString& serie,
                           QString& texto);
void FMotivoRejeicaoCancNFe(const QString& arquivo, QString& motivo);

// --- fim do cancelamento e e-mail -------------------------------------------------------
// Um e-mail de NF-e pronto para o formulário de envio.
struct TEmailNFe
{
    QString destinatarios;
    QString assunto;
    QString mensagem;
    QString anexo;        // anexo único
    QStringList anexos;   // lista de anexos (XML e PDF)
};
// Quem envia; responde se o e-mail foi enviado. O padrão é o formulário de
// e-mail (TfEnviarEmail) com as configurações do ConfigMail.ini; sem
// enviador, nenhum e-mail sai.
using TEnviadorEmailNFe = std::function<bool(const TEmailNFe&)>;
TEnviadorEmailNFe DefineEnviadorEmailNFe(TEnviadorEmailNFe enviador);

void PGravaArquivoCancelamentoNFe(TConexao* conexao, const QString& empresa, const QString& numNF,
                                  const QString& serie, const QString& pasta, QString& arquivo);
void PFinalizaCancelamentoNFe(TConexao* conexao, const QString& empresa, const QString& numNF, const QString& serie,
                              bool paraEmpresa, const QString& pasta, QString& erro);
void EnviaEmailNFe(TConexao* conexao, const QString& empresa, const QString& numNF, const QString& serie,
                   const QString& anexo, bool cancelamento, bool paraEmpresa);
