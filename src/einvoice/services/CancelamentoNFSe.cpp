/*
 * Builds, signs, validates and sends an ABRASF cancellation request for one NFS-e, then records
 * the reply. TClassGeraXMLNFSe::PGeraCancelamento reads the branch data and the note's status. It
 * then writes the header and request XML into the PARANFSE temporary folder, has the external
 * certification program sign the request (unless CERTIFICADOA3 is "S"), and checks it against
 * schemas held in PARANFSE. TClassTransmiteNFSe runs the program again to send the request and get
 * the reply file, which TClassProcessaNFSe reads to set the LOTENFSE status, store the reply and
 * queue the note for synchronization. One shared progress window, driven by free functions, spans
 * the whole chain when a QApplication exists.
 */
#include "einvoice/services/CancelamentoNFSe.h"

#include "core/Catalogo.h"
#include "core/Excecoes.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "einvoice/bindings/ValidadorXsd.h"
#include "einvoice/bindings/XmlNode.h"
#include "einvoice/bindings/retornos/Retornos.h"
#include "einvoice/services/ExecutaComPipes.h"
#include "einvoice/services/SincronizacaoNFe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

#include <libxml/tree.h>

#include <memory>

namespace {

// Prepended by hand to every stored or written XML, because the documents are dumped from their
// root element only and so carry no declaration of their own.
const char* const DECLARACAO = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// QPointer turns null by itself when the window is deleted, so a null value means no window is
// open.
QPointer<TFrmProgressoNFSE> g_progresso;

// Binds the values in order to :P1, :P2 and so on; for example, {empresa, nota} binds :P1 to
// empresa and :P2 to nota. Reads the named column from the first row. Returns an empty string when
// there is no row, so a caller that must tell a missing row from an empty value passes achou.
QString Campo(TConexao* c, const QString& sql, const QStringList& valores, const QString& coluna, bool* achou = nullptr)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetAsString(valores[i]);
    q.Open();
    if (achou)
        *achou = !q.IsEmpty();
    return q.IsEmpty() ? QString() : q.FieldByName(coluna).AsString();
}

// The column name is pasted into the SQL; only the company code goes as a parameter. Gives an
// empty string when PARANFSE has no row for the company.
QString ParaNFSe(TConexao* c, const QString& empresa, const QString& coluna)
{
    return Campo(c, QStringLiteral("SELECT %1 FROM PARANFSE WHERE CODEMPRESA = :P1").arg(coluna), {empresa}, coluna);
}

// Grava o documento já no texto final: declaração colada à raiz.
void GravaDocumento(xmlDocPtr doc, const QString& arquivo)
{
    // The buffer is freed before the file is written, so a write failure in PGravaArquivoTexto
    // cannot leave it allocated.
    xmlBufferPtr buf = xmlBufferCreate();
    // Dumps only the root element, without indentation (format 0), so the output has no
    // declaration and no added whitespace between tags.
    xmlNodeDump(buf, doc, xmlDocGetRootElement(doc), 0, 0);
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    PGravaArquivoTexto(arquivo, QLatin1String(DECLARACAO) + TClassGeraXMLNFSe::RemoveXmlnsVazio(texto));
}

// The pointer lives only as long as the QByteArray. Callers pass a temporary, which stays alive
// until the end of the full expression that holds the libxml call.
const xmlChar* U(const QByteArray& b)
{
    return reinterpret_cast<const xmlChar*>(b.constData());
}

// Um elemento com a declaração do namespace do ABRASF repetida nele.
xmlNodePtr ComNamespace(xmlDocPtr doc, xmlNodePtr pai, const char* nome)
{
    // The namespace has no prefix, so it becomes the default namespace of this element, and every
    // element made here declares it again. With no parent the element becomes the document root.
    xmlNodePtr el = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>(nome), nullptr);
    xmlSetNs(el, xmlNewNs(el, reinterpret_cast<const xmlChar*>(retornos::NS_ABRASF), nullptr));
    if (pai)
        xmlAddChild(pai, el);
    else
        xmlDocSetRootElement(doc, el);
    return el;
}

void Texto(xmlNodePtr pai, const char* nome, const QString& valor)
{
    // The child reuses the parent's namespace without declaring it again. The value goes in a
    // separate text node rather than as xmlNewChild content, so characters such as & are escaped
    // on output instead of being read as entity references.
    xmlNodePtr n = xmlNewChild(pai, pai->ns, reinterpret_cast<const xmlChar*>(nome), nullptr);
    xmlAddChild(n, xmlNewText(U(valor.toUtf8())));
}

// Gives whatever FNomeCertificadoNFe writes into the name, starting from an empty string.
QString Certificado(TConexao* c, const QString& empresa)
{
    QString nome;
    FNomeCertificadoNFe(c, empresa, nome);
    return nome;
}

} // namespace

// --- janela de progresso ---------------------------------------------------------------

TFrmProgressoNFSE::TFrmProgressoNFSE()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Frameless and always on top. Because of WA_DeleteOnClose, closing the window also deletes
    // it, which clears g_progresso.
    setObjectName(QStringLiteral("FrmProgressoNFSE"));
    setWindowTitle(QStringLiteral("Nota Fiscal de Serviço Eletrônica"));
    setFixedSize(327, 176);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    LbMensagem = new QLabel(this);
    LbMensagem->setObjectName(QStringLiteral("LbMensagem"));
    LbMensagem->setAlignment(Qt::AlignCenter);
    LbMensagem->setWordWrap(true);
    QFont f = LbMensagem->font();
    f.setBold(true);
    LbMensagem->setFont(f);
    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setRange(0, 100);
    // The bar is held full at 100 of 100 and is never updated; only the label text changes.
    Progresso->setValue(100);
    Progresso->setTextVisible(false);
    layout->addStretch();
    layout->addWidget(LbMensagem);
    layout->addWidget(Progresso);
    // Centres the fixed 327 by 176 window on the primary screen; if there is no primary screen it
    // keeps its default position.
    if (QScreen* tela = QApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
}

void TFrmProgressoNFSE::paintEvent(QPaintEvent*)
{
    // O fundo: um degradê no lugar da figura.
    QPainter p(this);
    // Vertical gradient from the top edge (0) to the bottom edge (height()).
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xE8, 0xF0, 0xF8));
    g.setColorAt(1, QColor(0x9C, 0xB8, 0xD8));
    p.fillRect(rect(), g);
    p.setPen(QColor(0x40, 0x60, 0x80));
    // Shrinking the rectangle by one pixel keeps the right and bottom border lines inside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PMostraProgressoNFSe()
{
    // Without a QApplication (a console or service process) no window is made, and the later
    // message and close calls do nothing because g_progresso stays null.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Reuses an open window, so nested callers (PGeraCancelamento, then TransmiteCancelamento)
    // share one window.
    if (!g_progresso)
        g_progresso = new TFrmProgressoNFSE;
    g_progresso->show();
}

void PMensagemProgressoNFSe(const QString& mensagem)
{
    if (!g_progresso)
        return;
    g_progresso->LbMensagem->setText(mensagem);
    // repaint draws at once. The work that follows blocks the GUI thread in external programs and
    // queries, so a deferred update would not show until the chain ended.
    g_progresso->repaint();
}

void PFechaProgressoNFSe()
{
    // Deleting through the QPointer clears it, so a second close, as when both PGeraCancelamento
    // and TransmiteCancelamento close the window, does nothing.
    if (g_progresso)
        delete g_progresso.data();
}

TFrmProgressoNFSE* ProgressoNFSe()
{
    return g_progresso.data();
}

// --- apoio ------------------------------------------------------------------------------

QString FValorCampo(TConexao* conexao, const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QString& valorChave)
{
    // Table and column names are pasted into the SQL, so they must be plain identifiers. For
    // example, "NOME" passes but "NOME DESC" throws because of the space. The key value always
    // goes as parameter :P1.
    static const QRegularExpression id(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    for (const QString& n : {tabela, coluna})
        if (!id.match(n).hasMatch())
            throw Exception(QStringLiteral("Nome inválido: %1").arg(n));
    // With an empty key column the first row of the whole table is read.
    if (colunaChave.isEmpty())
        return Campo(conexao, QStringLiteral("SELECT %1 FROM %2").arg(coluna, tabela), {}, coluna);
    if (!id.match(colunaChave).hasMatch())
        throw Exception(QStringLiteral("Nome inválido: %1").arg(colunaChave));
    return Campo(conexao, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :P1").arg(coluna, tabela, colunaChave),
                 {valorChave}, coluna);
}

QString FLeArquivoTexto(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivo));
    // The bytes are decoded as UTF-8 whatever the file declares.
    return QString::fromUtf8(f.readAll());
}

void PGravaArquivoTexto(const QString& arquivo, const QString& texto)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    // The file is truncated first, and every write ends with a CR LF pair after the UTF-8 text.
    f.write(texto.toUtf8() + "\r\n");
}

void PVerificaErroSimplificado(const QString& saida)
{
    static const QString marca = QStringLiteral("Erro Simplificado:");
    const int i = saida.indexOf(marca);
    // Everything after the marker, trimmed, becomes the message. For example, "ok Erro
    // Simplificado:  falha " throws "falha". Text before the marker is dropped.
    if (i >= 0)
        throw Exception(saida.mid(i + marca.size()).trimmed());
}

// --- pedido -----------------------------------------------------------------------------

QString TClassGeraXMLNFSe::RemoveXmlnsVazio(const QString& texto)
{
    QStringList linhas = texto.split(QLatin1Char('\n'));
    for (QString& l : linhas)
        l.remove(QStringLiteral(" xmlns=\"\"")).remove(QStringLiteral("xmlns=\"\""));
    return linhas.join(QLatin1Char('\n'));
}

void TClassGeraXMLNFSe::GeraCabecalho()
{
    nfexml::InicializaXml();
    xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    // The header file must exist before TransmiteCancelamento runs, because it passes the same
    // cabecalho_envio.xml path to the certification program.
    xmlNodePtr raiz = ComNamespace(doc, nullptr, "cabecalho");
    xmlNewProp(raiz, reinterpret_cast<const xmlChar*>("versao"), reinterpret_cast<const xmlChar*>("1.00"));
    Texto(raiz, "versaoDados", QStringLiteral("1.00"));
    const QString pasta = ParaNFSe(m_conexao, m_empresa, QStringLiteral("DIRETORIOTEMP")).trimmed();
    try {
        // The document is freed on both the error path and the normal path.
        GravaDocumento(doc, QDir(pasta).filePath(QStringLiteral("cabecalho_envio.xml")));
    } catch (...) {
        xmlFreeDoc(doc);
        throw;
    }
    xmlFreeDoc(doc);
}

QString TClassGeraXMLNFSe::AssinaXML(const QString& arquivo, const QString& elemento)
{
    const QString programa = ParaNFSe(m_conexao, m_empresa, QStringLiteral("ARQUIVOCERTIFICACAO")).trimmed();
    const QString exibir = ParaNFSe(m_conexao, m_empresa, QStringLiteral("EXIBIRJANELACERTIFICADO"));
    const bool a3 = ParaNFSe(m_conexao, m_empresa, QStringLiteral("CERTIFICADOA3")).trimmed() == QLatin1String("S");
    QByteArray saida, erro;
    // The same path is given as input and output, so the program signs the file in place and the
    // result is read back from it. The time limit 3600000 ms is one hour, and A3 mode places the
    // console at the off-screen position. Failure is detected only through the "Erro
    // Simplificado:" marker in standard output.
    ExecutaComPipes(programa, {QStringLiteral("assina"), elemento, arquivo, arquivo, Certificado(m_conexao, m_empresa)},
                    saida, erro, QByteArray(), exibir, a3, 3600000);
    PVerificaErroSimplificado(QString::fromUtf8(saida));
    return FLeArquivoTexto(arquivo);
}

void TClassGeraXMLNFSe::ValidaXML(const QString& arquivo)
{
    const QString pasta = ParaNFSe(m_conexao, m_empresa, QStringLiteral("DIRETORIOTEMP")).trimmed();
    const bool a3 = ParaNFSe(m_conexao, m_empresa, QStringLiteral("CERTIFICADOA3")).trimmed() == QLatin1String("S");
    const QString assinatura = QDir(pasta).filePath(QStringLiteral("temp_xsd_signature.xsd"));
    const QString nfse = QDir(pasta).filePath(QStringLiteral("temp_xsd_nfse.xsd"));
    // The schema texts are stored in PARANFSE and written to fixed names in the temporary folder,
    // which is also the base folder for resolving those names during validation.
    PGravaArquivoTexto(assinatura, ParaNFSe(m_conexao, m_empresa, QStringLiteral("XSD_SIGNATURE")));
    PGravaArquivoTexto(nfse, ParaNFSe(m_conexao, m_empresa, QStringLiteral("XSD_NFSE")));
    nfexml::TResultadoValidacao r;
    try {
        // A assinatura primeiro: o esquema da NFS-e não a importa de novo.
        r = nfexml::TValidadorXSD::ValidaArquivo(pasta,
                                                 {QStringLiteral("temp_xsd_signature.xsd"),
                                                  QStringLiteral("temp_xsd_nfse.xsd")},
                                                 QLatin1String(retornos::NS_ABRASF), arquivo);
    } catch (...) {
        // With an A3 certificate the temporary schema files are left in place on both paths;
        // otherwise they are removed whether validation succeeded or threw.
        if (!a3) {
            QFile::remove(assinatura);
            QFile::remove(nfse);
        }
        throw;
    }
    if (!a3) {
        QFile::remove(assinatura);
        QFile::remove(nfse);
    }
    if (!r.Valido)
        throw Exception(QStringLiteral("Ao validar o XML, foi encontrado o erro na linha %1, coluna %2: %3\r\n%4")
                            .arg(r.Linha)
                            .arg(r.Coluna)
                            .arg(r.Motivo, r.TextoLinha));
}

void TClassGeraXMLNFSe::PGeraCancelamento(const QString& numeroNFSe, const QString& numNF, const QString& serieNF)
{
    {
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("SELECT F.CGC, F.INSCMUNICIPAL, C.CODMUNICIPIO FROM FILIAIS F LEFT JOIN CIDADES C "
                                       "ON C.CODCIDADE = F.CODCIDADE WHERE F.CODEMPRESA = :P1"));
        q.ParamByName(QStringLiteral("P1")).SetAsString(m_empresa);
        q.Open();
        // With no FILIAIS row, the CNPJ, registration and municipality fields keep whatever values
        // they held before; the blank checks run only when a row exists.
        if (!q.IsEmpty()) {
            m_cnpj = q.FieldByName(QStringLiteral("CGC")).AsString().trimmed();
            m_inscricao = q.FieldByName(QStringLiteral("INSCMUNICIPAL")).AsString().trimmed();
            m_municipio = q.FieldByName(QStringLiteral("CODMUNICIPIO")).AsString().trimmed();
            if (m_cnpj.isEmpty())
                throw Exception(QStringLiteral("CNPJ da FILIAL está em branco!"));
            if (m_inscricao.isEmpty())
                throw Exception(QStringLiteral("Inscrição Municipal da FILIAL está em branco!"));
            if (m_municipio.isEmpty())
                throw Exception(QStringLiteral("Código do Município da FILIAL está em branco!"));
        }
    }
    const bool a3 = ParaNFSe(m_conexao, m_empresa, QStringLiteral("CERTIFICADOA3")).trimmed() == QLatin1String("S");
    // A situação da própria nota: filial, número da NFS-e, NF e série.
    const int status = Campo(m_conexao,
                             QStringLiteral("SELECT STATUS FROM LOTENFSE WHERE CODEMPRESA = :P1 AND NUMERONFSE = :P2 AND "
                                            "NUMNF = :P3 AND SERIENF = :P4"),
                             {m_empresa, numeroNFSe, numNF, serieNF}, QStringLiteral("STATUS"))
                           .trimmed()
                           .toInt();
    // Only a status of 4 or 5 goes on. Any other value returns silently without writing anything.
    // toInt gives 0 for a missing row or non-numeric text, so that case returns too.
    if (status != 4 && status != 5)
        return;
    const QString pasta = ParaNFSe(m_conexao, m_empresa, QStringLiteral("DIRETORIOTEMP")).trimmed();
    // The NFS-e number names both the file and the Id. For example, "123" gives
    // temp_solicita_cancelamento_123.xml and Id "pedidocancelamento_123".
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("temp_solicita_cancelamento_%1.xml").arg(numeroNFSe));
    try {
        PMostraProgressoNFSe();
        PMensagemProgressoNFSe(QStringLiteral("Gerando Cabeçalho"));
        GeraCabecalho();
        xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
        xmlNodePtr raiz = ComNamespace(doc, nullptr, "CancelarNfseEnvio");
        xmlNodePtr pedido = ComNamespace(doc, raiz, "Pedido");
        xmlNodePtr inf = ComNamespace(doc, pedido, "InfPedidoCancelamento");
        xmlNewProp(inf, reinterpret_cast<const xmlChar*>("Id"),
                   U((QStringLiteral("pedidocancelamento_") + numeroNFSe).toUtf8()));
        // Made with xmlNewChild, so unlike the ComNamespace elements it shares its parent's
        // namespace without declaring it again; the same holds for the four Texto children.
        xmlNodePtr id = xmlNewChild(inf, inf->ns, reinterpret_cast<const xmlChar*>("IdentificacaoNfse"), nullptr);
        Texto(id, "Numero", numeroNFSe);
        Texto(id, "Cnpj", m_cnpj);
        Texto(id, "InscricaoMunicipal", m_inscricao);
        Texto(id, "CodigoMunicipio", m_municipio);
        xmlNodePtr codigo = ComNamespace(doc, inf, "CodigoCancelamento");
        xmlAddChild(codigo, xmlNewText(reinterpret_cast<const xmlChar*>("2")));
        try {
            GravaDocumento(doc, arquivo);
        } catch (...) {
            xmlFreeDoc(doc);
            throw;
        }
        xmlFreeDoc(doc);
        // With an A3 certificate the request is left unsigned here; TransmiteCancelamento then
        // uses the "cancelamentocompleto" command, which signs and sends in one run.
        if (!a3) {
            PMensagemProgressoNFSe(QStringLiteral("Assinando o XML"));
            AssinaXML(arquivo, QStringLiteral("InfPedidoCancelamento"));
        }
        // Validation runs after signing, so the schemas see the signature when one was added.
        ValidaXML(arquivo);
        TClassTransmiteNFSe(m_conexao, m_empresa).TransmiteCancelamento(numeroNFSe, numNF, arquivo, serieNF);
    } catch (...) {
        // The request file is removed and the window closed on every exit, whether it succeeds,
        // throws, or the transmission or reply processing fails.
        QFile::remove(arquivo);
        PFechaProgressoNFSe();
        throw;
    }
    QFile::remove(arquivo);
    PFechaProgressoNFSe();
}

// --- transmissão ------------------------------------------------------------------------

bool TClassTransmiteNFSe::TransmiteCancelamento(const QString& numeroNFSe, const QString& numNF, const QString& arquivo,
                                                const QString& serieNF)
{
    PMostraProgressoNFSe();
    const QString pasta = ParaNFSe(m_conexao, m_empresa, QStringLiteral("DIRETORIOTEMP")).trimmed();
    // The reply file is named by NFS-e number in the same temporary folder as the request and
    // header.
    const QString retorno = QDir(pasta).filePath(QStringLiteral("temp_resposta_sit_%1.xml").arg(numeroNFSe));
    try {
        const QString programa = ParaNFSe(m_conexao, m_empresa, QStringLiteral("ARQUIVOCERTIFICACAO")).trimmed();
        bool achou = false;
        const QString ambiente = Campo(m_conexao,
                                       QStringLiteral("SELECT TIPOAMBIENTE FROM LOTENFSE WHERE CODEMPRESA = :P1 AND "
                                                      "NUMERONFSE = :P2 AND NUMNF = :P3 AND SERIENF = :P4"),
                                       {m_empresa, numeroNFSe, numNF, serieNF}, QStringLiteral("TIPOAMBIENTE"), &achou)
                                     .trimmed();
        // achou tells a missing LOTENFSE row apart from an empty TIPOAMBIENTE; only the missing
        // row is an error here.
        if (!achou)
            throw Exception(QStringLiteral("Ao pesquisar o ambiente em que a nota foi/será emitida, não foi possível "
                                           "encontrar o registro especificado!"));
        // Only "1" picks the production URL; any other value, including an empty one, picks the
        // homologation URL.
        const QString url = ParaNFSe(m_conexao, m_empresa,
                                     ambiente == QLatin1String("1") ? QStringLiteral("URLWSPRODUCAO")
                                                                    : QStringLiteral("URLWSHOMOLOGACAO"))
                                .trimmed();
        if (url.isEmpty())
            throw Exception(QStringLiteral("A URL do WebService correspondente ao Tipo de Ambiente está vazia!"));
        const QString cabecalho = QDir(pasta).filePath(QStringLiteral("cabecalho_envio.xml"));
        const bool a3 = ParaNFSe(m_conexao, m_empresa, QStringLiteral("CERTIFICADOA3")).trimmed() == QLatin1String("S");
        try {
            PMensagemProgressoNFSe(a3 ? QStringLiteral("Assinando e transmitindo arquivo de Cancelamento")
                                      : QStringLiteral("Transmitindo arquivo de Cancelamento"));
            QByteArray saida, erro;
            // Arguments in order are command, URL, header file, request file, reply file and
            // certificate name. The program writes its reply to the reply file.
            ExecutaComPipes(programa,
                            {a3 ? QStringLiteral("cancelamentocompleto") : QStringLiteral("cancela"), url, cabecalho,
                             arquivo, retorno, Certificado(m_conexao, m_empresa)},
                            saida, erro, QByteArray(),
                            ParaNFSe(m_conexao, m_empresa, QStringLiteral("EXIBIRJANELACERTIFICADO")), a3, 3600000);
            PVerificaErroSimplificado(QString::fromUtf8(saida));
        } catch (const Exception& e) {
            // Only Exception is wrapped with the cancellation prefix; other exception types pass
            // through unchanged to the outer handler.
            throw Exception(QStringLiteral("Erro ao solicitar cancelamento de NFS-e: ") + e.Message());
        }
        PMensagemProgressoNFSe(QStringLiteral("Processando arquivo de Retorno do cancelamento de NFS-e"));
        // Must run before the reply file is removed below, since it reads that file.
        TClassProcessaNFSe(m_conexao, m_empresa).ProcessaRetornoCancelamento(numeroNFSe, numNF, retorno, serieNF);
    } catch (...) {
        QFile::remove(retorno);
        PFechaProgressoNFSe();
        throw;
    }
    QFile::remove(retorno);
    PFechaProgressoNFSe();
    // Every path that does not throw returns true.
    return true;
}

// --- resposta ---------------------------------------------------------------------------

bool TClassProcessaNFSe::AchaRps(const QString& numeroNFSe, const QString& numNF, const QString& serieNF, TRps& rps)
{
    // Uses the same four keys as the status and environment queries, and reads only the first
    // matching row.
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT LOTE, NUMERORPS, SERIERPS, TIPORPS FROM LOTENFSE WHERE CODEMPRESA = :P1 AND "
                                   "NUMERONFSE = :P2 AND NUMNF = :P3 AND SERIENF = :P4"));
    q.ParamByName(QStringLiteral("P1")).SetAsString(m_empresa);
    q.ParamByName(QStringLiteral("P2")).SetAsString(numeroNFSe);
    q.ParamByName(QStringLiteral("P3")).SetAsString(numNF);
    q.ParamByName(QStringLiteral("P4")).SetAsString(serieNF);
    q.Open();
    if (q.IsEmpty())
        return false;
    rps.lote = q.FieldByName(QStringLiteral("LOTE")).AsInteger();
    rps.numero = q.FieldByName(QStringLiteral("NUMERORPS")).AsString().trimmed();
    rps.serie = q.FieldByName(QStringLiteral("SERIERPS")).AsString().trimmed();
    rps.tipo = q.FieldByName(QStringLiteral("TIPORPS")).AsString().trimmed();
    return true;
}

void TClassProcessaNFSe::Enfileira(const QString& numNF, const QString& serieNF)
{
    TDadosNFe d;
    d.Limpa();
    d.TipoNFe = tpNFSe;
    d.TipoSincNFe = tsCANCELAMENTO;
    d.DefineChaves(m_empresa, numNF, serieNF);
    // The item is queued for the company, note and series, marked as an NFS-e cancellation.
    TClassDisponibilizaNFeWSKiv(m_conexao).AdicionaFila(d, false);
}

void TClassProcessaNFSe::ProcessaRetornoCancelamento(const QString& numeroNFSe, const QString& numNF,
                                                     const QString& arquivo, const QString& serieNF)
{
    TRps rps;
    if (!AchaRps(numeroNFSe, numNF, serieNF, rps))
        throw Exception(QStringLiteral("Número da NFS-e não encontrado ao processar retorno de cancelamento!"));
    // Read before parsing, so a missing reply file throws here with the read error.
    const QString texto = FLeArquivoTexto(arquivo);
    auto resposta = retornos::LoadCancelarNfseResposta(arquivo);
    auto lista = resposta->Get_ListaMensagemRetorno();
    // Any message in the list counts as a failure. The text is "code - message" ending in CR for
    // each one; for example, two messages give "E1 - a\rE2 - b\r".
    if (lista->Count() > 0) {
        QString m;
        for (int i = 0; i < lista->Count(); ++i)
            m += lista->Get_MensagemRetorno(i)->Get_Codigo() + QStringLiteral(" - ") +
                 lista->Get_MensagemRetorno(i)->Get_Mensagem() + QLatin1Char('\r');
        throw Exception(m);
    }
    // Runs in the caller's transaction (transacaoPropria false) and limits the update to this RPS
    // because number, series and type are all passed.
    AlteraStatusLote(rps.lote, rps.numero, false, QStringLiteral("6"), rps.tipo, rps.serie);
    // A resposta como veio no arquivo, com a declaração na frente.
    QString corpo = texto.trimmed();
    // Drops any declaration up to the first "?>", so the stored text always starts with exactly
    // one UTF-8 declaration.
    if (corpo.startsWith(QLatin1String("<?xml"))) {
        const int f = corpo.indexOf(QLatin1String("?>"));
        corpo = corpo.mid(f + 2).trimmed();
    }
    // Only CANCELXML is non-empty among the values, so only that column is set, on the row keyed
    // by the RPS number, series and type.
    AtualizaLoteNFSe(rps.numero, rps.serie, QLatin1String(DECLARACAO) + corpo, QString(), QString(), QString(),
                     QString(), QString(), QString(), QString(), QString(), QString(), QString(), rps.tipo);
    Enfileira(numNF, serieNF);
}

// Sets the same status and queues the note as a real reply would, but sends nothing and stores no
// reply XML.
void TClassProcessaNFSe::PForcaCancelamento(const QString& numeroNFSe, const QString& numNF, const QString& serieNF)
{
    TRps rps;
    if (!AchaRps(numeroNFSe, numNF, serieNF, rps))
        throw Exception(QStringLiteral("NFS-e não encontrada ao forçar cancelamento"));
    AlteraStatusLote(rps.lote, rps.numero, false, QStringLiteral("6"), rps.tipo, rps.serie);
    Enfileira(numNF, serieNF);
}

void TClassProcessaNFSe::AlteraStatusLote(int lote, const QString& numeroRps, bool transacaoPropria,
                                          const QString& status, const QString& tipoRps, const QString& serieRps)
{
    std::unique_ptr<TTransacao> transacao;
    try {
        // With transacaoPropria the update is committed or rolled back here; otherwise it joins
        // whatever transaction the caller holds on the connection.
        if (transacaoPropria)
            transacao = std::make_unique<TTransacao>(m_conexao);
        TQueryBdeDbExpress q(m_conexao);
        // All three RPS values must be non-empty to narrow the update. For example, number "10"
        // with an empty series updates every row of the batch.
        const bool umRps = !numeroRps.isEmpty() && !serieRps.isEmpty() && !tipoRps.isEmpty();
        q.SQL().SetText(QStringLiteral("UPDATE LOTENFSE SET STATUS = :PStatus WHERE CODEMPRESA = :PEmpresa AND LOTE = :PLote") +
                        (umRps ? QStringLiteral(" AND NUMERORPS = :PNumero AND SERIERPS = :PSerie AND TIPORPS = :PTipo")
                               : QString()));
        q.ParamByName(QStringLiteral("PStatus")).SetAsString(status);
        q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(m_empresa);
        q.ParamByName(QStringLiteral("PLote")).SetAsInteger(lote);
        if (umRps) {
            q.ParamByName(QStringLiteral("PNumero")).SetAsString(numeroRps);
            q.ParamByName(QStringLiteral("PSerie")).SetAsString(serieRps);
            q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipoRps);
        }
        q.ExecSQL();
        if (transacao)
            transacao->Confirma();
    } catch (const Exception& e) {
        if (transacao)
            transacao->Cancela();
        throw Exception(QStringLiteral("Erro ao mudar o status: ") + e.Message());
    }
}

void TClassProcessaNFSe::AtualizaLoteNFSe(const QString& numeroRps, const QString& serieRps, const QString& cancelXml,
                                          const QString& nfseGerada, const QString& codigoVerificacao,
                                          const QString& numeroNFSe, const QString& serieNF, const QString& numNF,
                                          const QString& codPedido, const QString& tipoPedido, const QString& codDocto,
                                          const QString& tipoDocto, const QString& codCliente, const QString& tipoRps)
{
    // Cada argumento não vazio, na ordem, como parâmetro.
    const std::pair<const char*, QString> campos[] = {
        {"CODCLIENTE", codCliente}, {"TIPODOCTO", tipoDocto},         {"CODDOCTO", codDocto},
        {"TIPOPEDIDO", tipoPedido}, {"CODPEDIDO", codPedido},         {"NUMNF", numNF},
        {"SERIENF", serieNF},       {"NUMERONFSE", numeroNFSe},       {"CODIGOVERIFICACAO", codigoVerificacao},
        {"NFSEGERADA", nfseGerada}, {"CANCELXML", cancelXml}};
    QStringList sets;
    QList<QString> valores;
    // Placeholders are numbered by position among the non-empty values only. For example, with
    // just numNF and cancelXml set the clause is "NUMNF = :V0, CANCELXML = :V1". An empty argument
    // therefore can never clear a column.
    for (const auto& [coluna, valor] : campos)
        if (!valor.isEmpty()) {
            sets << QStringLiteral("%1 = :V%2").arg(QLatin1String(coluna)).arg(valores.size());
            valores << valor;
        }
    // With every value empty no statement runs at all.
    if (sets.isEmpty())
        return;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("UPDATE LOTENFSE SET %1 WHERE CODEMPRESA = :PEmpresa AND NUMERORPS = :PNumero AND "
                                   "SERIERPS = :PSerie AND TIPORPS = :PTipo")
                        .arg(sets.join(QStringLiteral(", "))));
    for (int i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("V%1").arg(i)).SetAsString(valores[i]);
    q.ParamByName(QStringLiteral("PEmpresa")).SetAsString(m_empresa);
    q.ParamByName(QStringLiteral("PNumero")).SetAsString(numeroRps);
    q.ParamByName(QStringLiteral("PSerie")).SetAsString(serieRps);
    q.ParamByName(QStringLiteral("PTipo")).SetAsString(tipoRps);
    // Matches by company and the RPS number, series and type; more than one row is updated if more
    // than one matches.
    q.ExecSQL();
}
