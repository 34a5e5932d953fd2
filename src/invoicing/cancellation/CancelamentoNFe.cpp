// The electronic side of a cancellation: the NF-e cancelled at the state
// authority (the exchange runs before the undo's transaction, so that nothing
// stays locked while the authority answers; its record is written inside it),
// the NF number given back and the background synchronisation.
#include "invoicing/cancellation/CancelaFatur.h"
#include "invoicing/cancellation/CamposLinha.h"

#include "core/Catalogo.h"
#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/NotaSaida.h"
#include "invoicing/cancellation/ServicosNFeCancelamento.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

namespace {

using namespace campos_linha;


// The attempt count is one static value shared by every TCancelaFatur in the process, so a change
// made through DefineTentativasRetornoNFe reaches every later wait.
int& TentativasRetorno()
{
    static int n = 601;
    return n;
}

// Reads the whole file as UTF-8 and strips every CR and LF, so a reply spread over several lines
// becomes one line; a file that cannot be opened raises instead of answering empty.
QString LeLinhasJuntas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo ") + arquivo + QStringLiteral("."));
    QString t = QString::fromUtf8(f.readAll());
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t;
}

} // namespace

// Swaps the shared count and answers the one it replaced: the first call with 10 answers 601, and
// a caller can later pass that value back to restore the old wait.
int TCancelaFatur::DefineTentativasRetornoNFe(int tentativas)
{
    const int anterior = TentativasRetorno();
    TentativasRetorno() = tentativas;
    return anterior;
}

// All four conditions must hold: the NF-e is in use, the order is of type "51" or the NF covers
// several orders, fiscal documents are handled, and the caller allows the NF-e to be cancelled.
bool TCancelaFatur::FCondicaoNFe(const TOpcoesCancelaFaturamento& o) const
{
    return UsaNFe && (m_tipoPedido == QLatin1String("51") || o.NotaDeVariosPedidos) && o.TratarDocumentosFiscais &&
           o.PermitirCancelamentoNFe;
}

// Answers the NFs the cancellation works on, starting from the rows of the last FAbreNFSaidC; an
// empty list there gives an empty answer whatever the options.
QList<QVariantMap> TCancelaFatur::FNotasDoCancelamento(const TOpcoesCancelaFaturamento& o)
{
    // The list opened by PAbreNotasCancelar, widened as the NF step widens it.
    if (m_notas.isEmpty())
        return {};
    const QVariantMap primeira = m_notas.first();
    if (o.NotaDeVariosPedidos) {
        // For an NF of several orders that is linked in NFEPEDI, the list grows to every NF not
        // cancelled of any order linked to the first NF, so NFs issued for those orders apart are
        // cancelled as well.
        if (!m_numNF.isEmpty() &&
            Existe(m_conexaoNF, QStringLiteral("SELECT 1 FROM NFEPEDI WHERE CODEMPRESA = ? AND NUMNF = ? AND SERIE = ?"),
                   {S(primeira, "CODEMPRESA"), S(primeira, "NUMNF"), S(primeira, "SERIE")}))
            return Linhas(
                m_conexaoNF,
                QStringLiteral("SELECT DISTINCT C.* FROM NFSAIDC C JOIN NFEPEDI N ON N.CODEMPRESA = C.CODEMPRESA AND N.NUMNF "
                               "= C.NUMNF AND N.SERIE = C.SERIE WHERE N.CODEMPRESA = ? AND N.CODPEDIDO IN (SELECT X.CODPEDIDO "
                               "FROM NFEPEDI X WHERE X.CODEMPRESA = ? AND X.NUMNF = ? AND X.SERIE = ?) AND C.CANCELADO = 'N' "
                               "ORDER BY C.NUMNF, C.SERIE"),
                {S(primeira, "CODEMPRESA"), S(primeira, "CODEMPRESA"), S(primeira, "NUMNF"), S(primeira, "SERIE")});
        return m_notas;
    }
    // A filter is appended only for a key that is not empty. With a series given, rows of that
    // series or of the service series match; with none, only the service series matches.
    if (!UsaNFSe && m_nfServicoFormCont) {
        // The order's product NF with its service NF on a continuous form.
        QString sql = Entidades::NotaSaida::SqlLinhasFiltradas();
        QVariantList p;
        for (const auto& [coluna, valor] : {std::pair{"CODEMPRESA", m_codEmpresa}, std::pair{"TIPOPEDIDO", m_tipoPedido},
                                            std::pair{"CODPEDIDO", m_codPedido}})
            if (!valor.isEmpty()) {
                sql += QStringLiteral(" AND (%1 = ?)").arg(QString::fromLatin1(coluna));
                p << valor;
            }
        if (!m_serie.isEmpty()) {
            sql += QStringLiteral(" AND ((SERIE = ?) OR (SERIE = ?))");
            p << m_serie << FSerieServico();
        } else {
            sql += QStringLiteral(" AND (SERIE = ?)");
            p << FSerieServico();
        }
        return Linhas(m_conexaoNF, sql + QStringLiteral(" AND (CANCELADO = 'N') ORDER BY NUMNF, SERIE"), p);
    }
    return m_notas;
}

// Makes TentativasRetorno() checks, each followed by a 300 ms wait, plus one last check after the
// final wait. With 601 attempts the wait is about 180 s before it answers false.
bool TCancelaFatur::FAguardaArquivoCancelamento(const QString& arquivo)
{
    // The window keeps painting while it waits; the user's input waits too.
    for (int i = 0; i < TentativasRetorno(); ++i) {
        if (QFileInfo::exists(arquivo))
            return true;
        QEventLoop espera;
        QTimer::singleShot(300, &espera, &QEventLoop::quit);
        // The nested loop keeps delivering paint and timer events but holds back keyboard and
        // mouse input, so the user cannot start another action while the authority has not
        // answered.
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return QFileInfo::exists(arquivo);
}

void TCancelaFatur::PCancelaNFe(const QList<QPair<QString, QString>>& notas, const QString& Motivo)
{
    // The accepted list is cleared first. If a later NF throws, the list then holds only the NFs
    // the authority accepted earlier in this call, which is what PFalhaDepoisDaAutoridade records.
    m_nfeAceitas.clear();
    if (notas.isEmpty())
        return;
    const QList<QVariantMap> par =
        Linhas(m_conexao, QStringLiteral("SELECT * FROM PARANFE WHERE CODEMPRESA = ?"), {m_codEmpresa});
    const QVariantMap p = par.isEmpty() ? QVariantMap() : par.first();
    const QString ambiente = S(p, "TIPOAMBIENTE"), pasta = S(p, "DIRETORIOXML"), uf = S(p, "UFWS");
    const QString estado =
        Valor(m_conexao, QStringLiteral("SELECT ESTADO FROM FILIAIS WHERE CODEMPRESA = ?"), {m_codEmpresa}).toString().trimmed();
    // The header sent to the web service is the state code derived from the branch's state, a
    // semicolon, and the header version from PARANFE.
    const QString cabecalho = QString::number(ServicosNFeCancelamento().CodigoUF(estado)) + QLatin1Char(';') + S(p, "VERSAOCABECXML");
    const QString url = Valor(m_conexao,
                              QStringLiteral("SELECT FIRST 1 URLWS FROM PARANFEWS WHERE UFWS = ? AND TIPOWS = '4' AND TIPOAMB = ?"),
                              {uf, ambiente})
                            .toString()
                            .trimmed();
    // PARANFE.CERTIFICADOA3 "S" is passed to the signer as foraDaTela.
    const bool foraDaTela = S(p, "CERTIFICADOA3") == QLatin1String("S");
    bool ok = false;
    // Only the number of the first NF is tested. If it does not parse as an integer, the whole
    // call stops before any request is built, with the message about the series.
    notas.first().first.toLongLong(&ok);
    if (!ok)
        throw Exception(QStringLiteral("Erro ao selecionar a Nota Fiscal.\rA série da nota fiscal deverá ser \"U\"."));
    for (const auto& [num, serie] : notas) {
        const QList<QVariantMap> c =
            Linhas(m_conexao, QStringLiteral("SELECT CHAVEACESSO, PROTOCOLO FROM COMPLNFE WHERE CODEMPRESA = ? AND NUMNF = ? AND "
                                             "SERIE = ?"),
                   {m_codEmpresa, num.trimmed(), serie.trimmed()});
        const QString chave = c.isEmpty() ? QString() : S(c.first(), "CHAVEACESSO");
        const QString protocolo = c.isEmpty() ? QString() : S(c.first(), "PROTOCOLO");
        // Without both the access key and the authorisation protocol no request can name the NF,
        // so the call stops. NFs already accepted stay in m_nfeAceitas.
        if (chave.isEmpty() || protocolo.isEmpty())
            throw Exception(QStringLiteral("Chave de acesso ou número do protocolo não encontrado. Chave de acesso: %1, número "
                                           "do protocolo: %2.")
                                .arg(chave, protocolo));
        // The request, the signed request and the reply share one timestamp to the second, for
        // example Canc250624153012.xml, CancAssinada250624153012.xml and
        // RetCancela250624153012.xml, so each reply file can be matched to its request.
        const QString t = QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyhhmmss"));
        const QString pedido = QDir(pasta).filePath(QStringLiteral("Canc") + t + QStringLiteral(".xml"));
        const QString assinado = QDir(pasta).filePath(QStringLiteral("CancAssinada") + t + QStringLiteral(".xml"));
        const QString retorno = QDir(pasta).filePath(QStringLiteral("RetCancela") + t + QStringLiteral(".xml"));
        ServicosNFeCancelamento().GeraPedidoCancelamento(S(p, "VERSAOCANCXML"), pedido, chave, ambiente, protocolo,
                                                         Motivo);
        QString certificado;
        // The certificate name is read again before each run of the signer, once for the signing
        // and once for the sending.
        FNomeCertificadoNFe(m_conexao, m_codEmpresa, certificado);
        ServicosNFeCancelamento().ExecutaAssinador(
            {QStringLiteral("assina"), QStringLiteral("infCanc"), pedido, assinado, certificado}, assinado, m_codEmpresa,
            foraDaTela, m_conexao);
        FNomeCertificadoNFe(m_conexao, m_codEmpresa, certificado);
        ServicosNFeCancelamento().ExecutaAssinador(
            {QStringLiteral("cancela"), url, cabecalho, assinado, retorno, certificado}, retorno, m_codEmpresa, foraDaTela,
            m_conexao);
        // The reply is a file the signer writes into the XML folder; its absence after the whole
        // wait is treated as no answer, and nothing is recorded for this NF.
        if (!FAguardaArquivoCancelamento(retorno))
            throw Exception(QStringLiteral("Foi aguardado 3 minutos, mas sem retorno do arquivo de cancelamento pela Sefaz, "
                                           "tente novamente dentro de alguns minutos."));
        const QString rejeicao = ServicosNFeCancelamento().MotivoRejeicao(retorno);
        if (!rejeicao.isEmpty())
            throw Exception(rejeicao);
        // An NF is appended only after a reply without a rejection, so the list holds just the
        // cancellations the authority accepted.
        m_nfeAceitas.append({num, serie, retorno, assinado});
    }
}

void TCancelaFatur::PGravaCancelamentoNFe(const TNFeAceita& nfe, const QString& Motivo)
{
    try {
        const QList<QVariantMap> par = Linhas(
            m_conexao, QStringLiteral("SELECT PORTALFISCAL, VERSAOLAYOUT FROM PARANFE WHERE CODEMPRESA = ?"), {m_codEmpresa});
        const QString portal = par.isEmpty() ? QString() : S(par.first(), "PORTALFISCAL");
        // PARANFE.VERSAOPROCDISTXML sets the version of the distribution envelope; when it is
        // blank, the layout version read just above is used.
        QString versao = FConsultaCampo(QStringLiteral("PARANFE"), QStringLiteral("VERSAOPROCDISTXML"),
                                        QStringLiteral("CODEMPRESA = ?"), {m_codEmpresa})
                             .trimmed();
        if (versao.isEmpty() && !par.isEmpty())
            versao = S(par.first(), "VERSAOLAYOUT");
        const QString resposta = LeLinhasJuntas(nfe.Retorno);
        QString assinado = LeLinhasJuntas(nfe.Assinado);
        const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        // The declaration is 38 characters long, so dropping the first 38 removes it from the
        // signed request before that request is placed inside the envelope, which carries its own
        // declaration.
        if (assinado.contains(declaracao))
            assinado = assinado.mid(38);
        const QString fim = QStringLiteral("\r\n");
        const QString distribuicao = declaracao + QStringLiteral("<procCancNFe xmlns=\"") + portal +
                                     QStringLiteral("\" versao=\"") + versao + QStringLiteral("\">") + fim + assinado + fim +
                                     resposta + fim + QStringLiteral("</procCancNFe>") + fim;
        // The bare reply goes to CANCELXML and the envelope (declaration, procCancNFe with the
        // signed request and the reply) goes to CANCELASSINADAXML, both as UTF-8 bytes.
        Executa(m_conexao,
                QStringLiteral("UPDATE COMPLNFE SET CANCELXML = ?, CANCELASSINADAXML = ?, MOTIVOCANC = ? WHERE CODEMPRESA = ? "
                               "AND NUMNF = ? AND SERIE = ?"),
                {resposta.toUtf8(), distribuicao.toUtf8(), Motivo, m_codEmpresa, nfe.NumNF.trimmed(), nfe.Serie.trimmed()});
    } catch (const Exception& e) {
        // Any failure while reading the parameters or the files, or while writing, is raised again
        // with the prefix about COMPLNFE. The queueing below sits outside this try, so its errors
        // keep their own text.
        throw Exception(QStringLiteral("Erro ao gravar complnfe. Motivo: %1").arg(e.Message()));
    }
    ServicosNFeCancelamento().EnfileiraCancelamentoNFe(m_conexao, m_codEmpresa, nfe.NumNF, nfe.Serie);
}

void TCancelaFatur::PRetornaNumeroNF(QString& generatorDepois)
{
    // The counter goes down only over numbers whose NFs this cancellation
    // deleted, so that a number still in use is never handed out again; the
    // generator (outside any transaction) is changed only after the commit.
    QSet<qint64> excluidas;
    for (const QString& n : std::as_const(m_notasExcluidas))
        excluidas.insert(n.toLongLong());
    qint64 maior = 0;
    for (const qint64 n : std::as_const(excluidas))
        maior = qMax(maior, n);
    // The lowest number reached; the numbers above the counter's are left
    // behind by NFs issued after them.
    const auto devolve = [&](qint64 atual) {
        qint64 novo = atual;
        while (novo > 0 && excluidas.contains(novo))
            --novo;
        if (novo < atual)
            m_numeroDevolvido = QString::number(novo + 1).rightJustified(8, QLatin1Char('0'));
        else
            m_numeroPerdido = !excluidas.isEmpty() && atual > maior;
        return novo;
    };
    try {
        // With the generator option on, the generator is only read here (Gen_ID with step 0) and
        // the lowered value is handed back through generatorDepois for setting after the commit.
        if (Param(QStringLiteral("PARATLM"), QStringLiteral("USARGENERATORNUMNF")) == QLatin1String("S")) {
            const qint64 atual = Valor(m_conexao, QStringLiteral("Select Gen_ID(G_NumNF, 0) As NumNF From RDB$DATABASE"))
                                     .toLongLong();
            const qint64 novo = devolve(atual);
            if (novo < atual)
                generatorDepois = QString::number(novo);
            return;
        }
        const QString atual = Valor(m_conexao, Entidades::NotaSaida::SqlNumNfPorCodEmpresa(), {m_codEmpresa})
                                  .toString()
                                  .trimmed();
        // A branch with no counter row leaves everything unchanged.
        if (atual.isEmpty())
            return;
        const qint64 novo = devolve(atual.toLongLong());
        // The NUMERNF row is written inside the undo's transaction. The new value is padded to the
        // width of the old one, so "000106" becomes "000104".
        if (novo < atual.toLongLong())
            Executa(m_conexao, QStringLiteral("UPDATE NUMERNF SET NUMNF = ? WHERE CODEMPRESA = ?"),
                    {QString::number(novo).rightJustified(atual.size(), QLatin1Char('0')), m_codEmpresa});
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Ocorreu um erro ao retornoar o número da NF:\r") + e.Message());
    }
}

void TCancelaFatur::PIniciaSincronizacaoNFe()
{
    // The synchronisation uses the login's company and movement date, not the company of the
    // cancellation.
    ServicosNFeCancelamento().IniciaSincronizacao(m_conexao, LoginContext().CodEmpresa, LoginContext().DataMovimento);
}

void TCancelaFatur::PFinalizaNFe()
{
    for (const TNFeAceita& n : m_nfeAceitas) {
        // An accepted NF whose row the entity query no longer finds is skipped. For the others,
        // any text the finishing step answers is shown to the user.
        if (!Existe(m_conexao,
                    Entidades::NotaSaida::SqlNumNfPorCodEmpresaSerieNumNf(),
                    {m_codEmpresa, n.Serie.trimmed(), n.NumNF.trimmed()}))
            continue;
        const QString texto = ServicosNFeCancelamento().FinalizaCancelamentoNFe(m_conexao, m_codEmpresa, n.NumNF, n.Serie);
        if (!texto.isEmpty())
            MsgInformacao(texto);
    }
}

void TCancelaFatur::PFalhaDepoisDaAutoridade(const TOpcoesCancelaFaturamento& o)
{
    // The undo was rolled back after the authority or the city hall had
    // already accepted a cancellation: that cancellation stands there, so it
    // is recorded on its NF on its own (NF cancelled, the authorisation
    // protocol kept, the reply stored and queued), and the user is told what
    // is still to undo.
    if (m_nfeAceitas.isEmpty() && m_nfseAceitas.isEmpty())
        return;
    QStringList documentos;
    // An open transaction here belongs to the caller, whose rollback would drop any record written
    // now, so the user is only told which documents the authorities already cancelled.
    if (m_conexao->InTransaction()) {
        // Inside a caller's transaction nothing can be recorded apart.
        for (const TNFeAceita& a : std::as_const(m_nfeAceitas))
            documentos << QStringLiteral("NF-e %1 série %2").arg(a.NumNF, a.Serie);
        for (const TNFSeSistema& n : std::as_const(m_nfseAceitas))
            documentos << QStringLiteral("NFS-e %1 (NF %2 série %3)").arg(n.Numero, n.NumNF, n.Serie);
        MsgAviso(QStringLiteral("ATENÇÃO!\rJá foram canceladas junto ao órgão autorizador: ") +
                 documentos.join(QStringLiteral(", ")) +
                 QStringLiteral(".\rEste cancelamento não pôde ser registrado no sistema: registre-o pela tela de "
                                "Cancelamento de Faturamento."));
        return;
    }
    // The cancellation date is the login's movement date at midnight.
    const QDateTime dataCancelamento(LoginContext().DataMovimentoData(), QTime(0, 0));
    auto marcaCancelada = [&](const QString& num, const QString& serie) {
        Executa(m_conexao,
                QStringLiteral("UPDATE NFSAIDC SET CANCELADO = 'S', DT_CANCELAMENTO = ? WHERE CODEMPRESA = ? AND NUMNF = ? AND "
                               "SERIE = ?"),
                {dataCancelamento, m_codEmpresa, num.trimmed(), serie.trimmed()});
    };
    try {
        // The NF-e records and the NFS-e records are written in one transaction and confirmed
        // together. A failure in any of them leaves the user with the warning and returns before
        // PFinalizaNFe.
        TTransacao t(m_conexao);
        for (const TNFeAceita& a : std::as_const(m_nfeAceitas)) {
            PGravaCancelamentoNFe(a, o.Motivo);
            marcaCancelada(a.NumNF, a.Serie);
            QString protocolo;
            QFile f(a.Retorno);
            if (f.open(QIODevice::ReadOnly)) {
                const QString texto = QString::fromUtf8(f.readAll());
                // The cancellation protocol is the text between <nProt> and </nProt> in the reply,
                // skipping the 7 characters of the opening tag. A reply that cannot be read or has
                // no tag is listed without a protocol.
                const int i = texto.indexOf(QLatin1String("<nProt>")), j = texto.indexOf(QLatin1String("</nProt>"));
                if (i >= 0 && j > i)
                    protocolo = texto.mid(i + 7, j - i - 7).trimmed();
            }
            documentos << (protocolo.isEmpty() ? QStringLiteral("NF-e %1 série %2").arg(a.NumNF, a.Serie)
                                               : QStringLiteral("NF-e %1 série %2 (protocolo de cancelamento %3)")
                                                     .arg(a.NumNF, a.Serie, protocolo));
        }
        for (const TNFSeSistema& n : std::as_const(m_nfseAceitas)) {
            ServicosNFeCancelamento().ForcaCancelamentoNFSe(m_conexao, LoginContext().CodEmpresa, n.Numero, n.NumNF,
                                                            n.Serie);
            marcaCancelada(n.NumNF, n.Serie);
            documentos << QStringLiteral("NFS-e %1 (NF %2 série %3)").arg(n.Numero, n.NumNF, n.Serie);
        }
        t.Confirma();
    } catch (const Exception& e) {
        MsgAviso(QStringLiteral("ATENÇÃO!\rO cancelamento aceito pelo órgão autorizador não pôde ser registrado no sistema:\r") +
                 e.Message());
        return;
    }
    // The NF-e finishing step runs only after the commit, so its notices refer to cancellations
    // already recorded.
    PFinalizaNFe();
    // The notice for an NF named without an order lists the links, the receivables, the cash and
    // the accounting as still to undo. With an order, it tells the user to cancel that order's
    // invoicing again.
    const QString resta =
        m_codPedido.isEmpty()
            ? QStringLiteral("Ficaram por desfazer, da NF %1 série %2: os vínculos com os seus pedidos, as contas a receber, "
                             "o caixa e a contabilização.")
                  .arg(m_numNF, m_serie)
            : QStringLiteral("O pedido %1/%2 continua faturado: cancele o faturamento dele novamente para desfazer o restante "
                             "(a nota não será enviada de novo).")
                  .arg(m_tipoPedido, m_codPedido);
    MsgAviso(QStringLiteral("ATENÇÃO!\rJá canceladas junto ao órgão autorizador e registradas como canceladas neste sistema: ") +
             documentos.join(QStringLiteral(", ")) +
             QStringLiteral(".\rO restante do cancelamento do faturamento não foi gravado.\r") + resta);
}

// ------------------------------------------------------------------ NFS-e

QString TCancelaFatur::FNumeroNFSe(const QString& CodEmpresa, const QString& NumNF, const QString& Serie)
{
    // Answers empty when the NF has no row or no NFS-e number.
    return Valor(m_conexao, QStringLiteral("SELECT NUMERONFSE FROM NFSAIDC WHERE CODEMPRESA = ? AND NUMNF = ? AND SERIE = ?"),
                 {CodEmpresa, NumNF, Serie})
        .toString()
        .trimmed();
}

bool TCancelaFatur::FTomadorOutroMunicipio(const QString& CodEmpresa, const QString& NumNF, const QString& Serie)
{
    // The restriction is read from PARANFSE for the login's company, while the municipalities are
    // compared for the NF's own company.
    if (FConsultaCampo(QStringLiteral("PARANFSE"), QStringLiteral("RESTRINGECANCNFSE"), QStringLiteral("CODEMPRESA = ?"),
                       {LoginContext().CodEmpresa})
            .trimmed() != QLatin1String("S"))
        return false;
    const QList<QVariantMap> m = Linhas(
        m_conexao,
        QStringLiteral("SELECT CC.CODMUNICIPIO AS CLIENTE, CF.CODMUNICIPIO AS FILIAL FROM NFSAIDC N JOIN CLIENTE C ON "
                       "C.CODCLIENTE = N.CODCLIENTE JOIN FILIAIS F ON F.CODEMPRESA = N.CODEMPRESA LEFT JOIN CIDADES CC ON "
                       "CC.CODCIDADE = C.CODCIDADE LEFT JOIN CIDADES CF ON CF.CODCIDADE = F.CODCIDADE WHERE N.CODEMPRESA = ? "
                       "AND N.NUMNF = ? AND N.SERIE = ?"),
        {CodEmpresa, NumNF, Serie});
    if (m.isEmpty())
        return false;
    const QString cliente = S(m.first(), "CLIENTE"), filial = S(m.first(), "FILIAL");
    // A missing city on either side, or a customer without a municipality code, counts as the same
    // municipality, so the city hall is asked as usual.
    return !cliente.isEmpty() && !filial.isEmpty() && cliente != filial;
}

void TCancelaFatur::PCancelaNFSeNota(const QString& CodEmpresa, const QString& NumNF, const QString& Serie)
{
    // An NF without an NFS-e number has nothing to cancel at the city hall and is left untouched.
    const QString numero = FNumeroNFSe(CodEmpresa, NumNF, Serie);
    if (numero.isEmpty())
        return;
    if (FTomadorOutroMunicipio(CodEmpresa, NumNF, Serie)) {
        MsgInformacao(QStringLiteral("O cancelamento de NFS-e para Tomadores localizados em outro município\rdeve ser "
                                     "realizado por meio de um processo administrativo no Orgão Competente.\rO "
                                     "cancelamento desta NFS-e será realizado apenas neste sistema."));
        // The NF is only queued here. PCancelaNFSeSoNoSistema marks it cancelled later, inside the
        // undo's transaction, and the city hall is never called for it.
        m_nfseSoNoSistema << TNFSeSistema{NumNF, Serie, numero};
        return;
    }
    // Request, signature, sending and the city's reply; the reply is
    // recorded (LOTENFSE, the queue) in the undo's transaction, and kept
    // apart should that transaction fail later.
    ServicosNFeCancelamento().CancelaNFSe(m_conexao, LoginContext().CodEmpresa, numero, NumNF, Serie);
    // The NF is recorded as accepted right after the city hall's answer, so
    // PFalhaDepoisDaAutoridade can still record it if the undo's transaction is rolled back.
    m_nfseAceitas << TNFSeSistema{NumNF, Serie, numero};
}

bool TCancelaFatur::FNotaNFSe(QString& NumNF, QString& Serie) const
{
    // If either key is blank, both are replaced by the first NF generated, so an NF named with no
    // series still resolves to that first NF. The answer is false only when nothing was generated.
    if (NumNF.trimmed().isEmpty() || Serie.trimmed().isEmpty()) {
        if (!m_nfGeradas || m_nfGeradas->isEmpty())
            return false;
        NumNF = m_nfGeradas->first().NumNF;
        Serie = m_nfGeradas->first().Serie;
    }
    NumNF = NumNF.trimmed();
    Serie = Serie.trimmed();
    return true;
}

void TCancelaFatur::PCancelaNFSe(const QString& NumNF, const QString& Serie)
{
    // The list is rebuilt on each call, so a second cancellation with the same object does not
    // cancel earlier NFs in the system again.
    m_nfseSoNoSistema.clear();
    // Without a service order, only the NF named is sent. With one, every NF linked in NFEPEDI to
    // that order in the service series is sent, each on its own.
    if (m_pedidoServico.isEmpty()) {
        PCancelaNFSeNota(m_codEmpresa, NumNF, Serie);
        return;
    }
    const QList<QVariantMap> links =
        Linhas(m_conexao, QStringLiteral("SELECT CODEMPRESA, NUMNF, SERIE FROM NFEPEDI WHERE CODEMPRESA = ? AND CODPEDIDO = ? "
                                         "AND SERIE = ?"),
               {m_codEmpresa, m_pedidoServico, m_serieNotaServico});
    for (const QVariantMap& l : links)
        PCancelaNFSeNota(S(l, "CODEMPRESA"), S(l, "NUMNF"), S(l, "SERIE"));
}

void TCancelaFatur::PCancelaNFSeSoNoSistema()
{
    // Each NF that PCancelaNFSe set apart for another municipality is marked cancelled in this
    // system only. The loop must therefore follow PCancelaNFSe, which fills the list.
    for (const TNFSeSistema& n : m_nfseSoNoSistema)
        ServicosNFeCancelamento().ForcaCancelamentoNFSe(m_conexao, LoginContext().CodEmpresa, n.Numero, n.NumNF, n.Serie);
}
