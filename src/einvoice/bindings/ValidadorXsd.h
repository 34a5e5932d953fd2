#pragma once

// Validação de XML contra os esquemas (XSD) de uma pasta, com o libxml2.
// Os arquivos de esquema dados, todos de um namespace, são reunidos num
// esquema que inclui cada um (ou o importa, quando o namespace dele é outro)
// e compilados uma vez por pasta e lista de arquivos. A validação é feita em
// fluxo, e a primeira falha diz a linha, a coluna e o texto daquela linha.
// Entidades externas e rede ficam desligadas; só se leem arquivos da pasta.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace nfexml {

struct TResultadoValidacao
{
    bool Valido = true;
    int Linha = 0;
    int Coluna = 0;
    QString Motivo;     // o motivo, em português
    QString TextoLinha; // o texto da linha do arquivo
    // "Erro na linha L, coluna C: motivo" (vazio quando válido).
    QString Mensagem() const;
};

class TValidadorXSD
{
public:
    // Falha (EXMLErro) quando os esquemas não compilam.
    static TResultadoValidacao ValidaArquivo(const QString& pasta, const QStringList& arquivos,
                                             const QString& ns, const QString& arquivoXml);
    static TResultadoValidacao ValidaTexto(const QString& pasta, const QStringList& arquivos,
                                           const QString& ns, const QByteArray& xml);
    // Esquemas compilados guardados (para conferir que não se recompila).
    static int EsquemasCompilados();
};

// Traduz para o português as frases comuns das falhas de esquema do libxml2.
QString TraduzMensagemEsquema(const QString& mensagem);

} // namespace nfexml
