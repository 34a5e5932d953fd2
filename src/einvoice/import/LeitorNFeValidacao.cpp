/*
 * Checks a supplier's NF-e file before import. ValidaArquivoNFe rejects an empty name or one not
 * ending in XML, then reads the file once, up to the size limit plus one byte, into m_bytes.
 * FConfereBytesNFe checks those bytes and fills m_doc, and the root's versao attribute is kept.
 * Using the company's settings for that layout version, the same bytes are validated against the
 * ordered schema files, and then the signature and protocol are checked. Refusals show a message,
 * set m_mostrouAviso and return their text, except a failure loading the schemas; an empty return
 * means the file is accepted.
 */
#include "einvoice/import/LeitorNFeImporta.h"

#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/db/Comando.h"
#include "einvoice/bindings/ValidadorXsd.h"
#include "einvoice/bindings/XmlNode.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <libxml/tree.h>

#include <optional>

namespace {

// Heading of every refusal made through Recusa: shown alone as the warning, and put in front of
// the detail in the returned text.
const QString kNaoValida = QStringLiteral("NF escolhida para a importação não é válida!");

// Views a C string literal as libxml2's xmlChar pointer, for attribute lookups.
const xmlChar* XValidacaoNFe(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// Coluna do início da marca que falhou: a dada pelo libxml2 ou a do primeiro
// "<" da linha.
int ColunaDoErro(const nfexml::TResultadoValidacao& r)
{
    // A column of 0 or less means libxml2 gave none. The column then comes from the first '<' of
    // the reported line, counted from 1: the text "  <vProd>" gives 3, and a line with no '<'
    // gives 1.
    if (r.Coluna > 0)
        return r.Coluna;
    const int p = r.TextoLinha.indexOf(QLatin1Char('<'));
    return p >= 0 ? p + 1 : 1;
}

} // namespace

// Only the generic heading is shown as the warning; the returned text adds the detail on a new
// CRLF line after it, and an empty detail returns the heading alone.
QString TClassNFeImportaXML::Recusa(const QString& detalhe)
{
    m_mostrouAviso = true;
    MsgAviso(kNaoValida);
    return detalhe.isEmpty() ? kNaoValida : kNaoValida + QStringLiteral("\r\n") + detalhe;
}

QString TClassNFeImportaXML::ValidaArquivoNFe(TConexao* conexao, const QString& arquivo, const QString& codEmpresa,
                                              const QString& pasta)
{
    // Reset, so a reused reader does not report a warning from an earlier call.
    m_mostrouAviso = false;
    if (arquivo.isEmpty()) {
        const QString t = QStringLiteral("Nenhum arquivo informado para importação!");
        m_mostrouAviso = true;
        MsgAviso(t);
        return t;
    }
    // Only the last three characters are compared, ignoring case, so "nota.xml" and "NOTA.XML"
    // pass; no dot is required.
    if (arquivo.right(3).toUpper() != QLatin1String("XML")) {
        const QString t = QStringLiteral("Arquivo inválido para importação!\nFavor selecionar um arquivo válido (Extensão XML).");
        m_mostrouAviso = true;
        MsgAviso(t);
        return t;
    }
    // The name is joined to the folder; QDir::filePath returns an absolute name unchanged.
    m_arquivo = QDir(pasta).filePath(arquivo);
    const QFileInfo info(m_arquivo);
    if (!info.exists() || !info.isFile())
        return Recusa(QStringLiteral("Arquivo %1 não encontrado.").arg(m_arquivo));
    // The size is checked before reading, and the read below still asks for at most one byte over
    // the limit, which bounds the buffer even if the file changed in between.
    if (info.size() > TAMANHO_MAXIMO_NFE_IMPORTADA)
        return Recusa(QStringLiteral("Arquivo maior que %1 bytes.").arg(TAMANHO_MAXIMO_NFE_IMPORTADA));
    QFile f(m_arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return Recusa(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(m_arquivo));
    m_bytes = f.read(TAMANHO_MAXIMO_NFE_IMPORTADA + 1);
    f.close();
    // These very bytes are parsed and the tree is kept in m_doc, which the layout readers later
    // take over.
    const QString erro = FConfereBytesNFe(m_bytes, &m_doc);
    if (!erro.isEmpty())
        return Recusa(erro);
    {
        // xmlGetProp returns an allocated copy that must be freed with xmlFree; a missing
        // attribute gives null, and m_versao then becomes empty.
        xmlChar* v = xmlGetProp(xmlDocGetRootElement(m_doc->doc), XValidacaoNFe("versao"));
        m_versao = QString::fromUtf8(reinterpret_cast<const char*>(v));
        xmlFree(v);
    }

    // The namespace used for schema validation comes from the company's fiscal settings; when it
    // is blank, the NF-e namespace constant is used.
    QString portal = FPrimeiroTexto(conexao, QStringLiteral("select PORTALFISCAL from PARANFE where CODEMPRESA = :P1"),
                                    {codEmpresa})
                         .trimmed();
    if (portal.isEmpty())
        portal = QString::fromLatin1(nfexml::NS_NFE);
    const QVariant codigo =
        FPrimeiroValor(conexao,
                       QStringLiteral("select CODIGO from PARANFEIMP where CODEMPRESA = :P1 and VERSAOLAYOUT = :P2"),
                       {codEmpresa, m_versao});
    // A null CODIGO means the company has no import configuration for this layout version. The
    // returned text lacks the request suffix that the shown message has.
    if (codigo.isNull()) {
        const QString t = QStringLiteral("O sistema não esta configurado para importar NF-e na versão ") + m_versao;
        m_mostrouAviso = true;
        MsgAviso(t + QStringLiteral(". Favor realizar a configuração!"));
        return t;
    }
    QStringList arquivos;
    QString dirXsd;
    try {
        dirXsd = FPrimeiroTexto(conexao,
                                QStringLiteral("select DIRETORIOXSD from PARANFEIMP where CODEMPRESA = :P1 and CODIGO = :P2"),
                                {codEmpresa, codigo})
                     .trimmed();
        // Backslashes become slashes so that a Windows-style stored path works with QDir.
        dirXsd.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // A relative folder (the shipped packages) is under the program folder.
        dirXsd = QDir(PastaPrograma()).filePath(dirXsd);
        // The query object lives in q, owned by this scope, and r refers into it. Rows come in
        // ORDEM order, which is the order the validator receives the schema files in.
        std::optional<QSqlQuery> q;
        QSqlQuery& r = FExecutaNaConexao(conexao,
                                         QStringLiteral("select NOMEARQUIVO from PARANFEIMPXSD where CODEMPRESA = :P1 and "
                                                        "CODPARANFEIMP = :P2 order by ORDEM"),
                                         {codEmpresa, codigo}, q);
        while (r.next())
            arquivos << r.value(0).toString().trimmed();
        // The validator gets the same m_bytes checked above, not a fresh read of the file.
        nfexml::TResultadoValidacao v = nfexml::TValidadorXSD::ValidaTexto(dirXsd, arquivos, portal, m_bytes);
        if (!v.Valido) {
            m_mostrouAviso = true;
            MsgAviso(QStringLiteral("NF escolhida para importação não é válida."));
            // The warning shown is generic; the returned text carries the line, the column,
            // libxml2's reason and the text of the offending line.
            return QStringLiteral("Erro na linha %1, coluna %2: %3")
                       .arg(v.Linha)
                       .arg(ColunaDoErro(v))
                       .arg(v.Motivo) +
                   QStringLiteral("\r\n") + v.TextoLinha;
        }
    } catch (const Exception& e) {
        // A failure loading the schemas returns its text with no message shown, and m_mostrouAviso
        // stays false.
        return QStringLiteral("Erro ao carregar os XSD's: %1").arg(e.Message());
    }
    // Only the document as the issuer signed it and the authority authorised
    // it may feed costs, payables and the fiscal books.
    QString aviso;
    // A certificate not valid on the issue date only fills aviso. That warning is shown once every
    // check has passed, does not refuse the file and does not set m_mostrouAviso.
    const QString assinatura = FConfereAssinaturaNFe(m_bytes, &aviso);
    if (!assinatura.isEmpty()) {
        m_mostrouAviso = true;
        MsgAviso(assinatura);
        return assinatura;
    }
    if (!aviso.isEmpty())
        MsgAviso(aviso);
    return {};
}

