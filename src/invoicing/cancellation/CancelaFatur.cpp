/*
 * Checks whether an order or a multi-order NF can have its invoicing cancelled, and loads what
 * that invoicing produced. FPreparaCancelamento stores the keys, runs the chain of checks (each
 * shows its own message and returns false on refusal), then loads the NFs, receivables, cash
 * entries, cheques and credits for display. The queries go through Linhas, Valor, Executa and
 * Existe, which turn '?' placeholders into named parameters bound in order. Rows come back as maps
 * keyed by upper-cased column names. NF, order and receivable data may come from a second database
 * opened from caminho.ini, so m_conexaoNF can differ from m_conexao.
 */
#include "invoicing/cancellation/CancelaFatur.h"
#include "invoicing/cancellation/CamposLinha.h"

#include "core/Acessos.h"
#include "core/Catalogo.h"
#include "core/Escritores.h"
#include "core/EstoqueMvGeral.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/PastaPrograma.h"
#include "core/Procedimentos.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/DocumentoReceber.h"
#include "core/entidades/Filial.h"
#include "core/entidades/NotaSaida.h"
#include "sales/printing/delivery/ControleEntrega.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace {

using namespace campos_linha;

// Formats a date as day/month/year, e.g. "05/03/2024".
QString DataBr(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// Accepts a letter followed by up to 62 letters, digits, '_' or '$', so names of 1 to 63
// characters. FConsultaCampo relies on it because it pastes table and column names into its SQL.
bool Identificador(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re.match(nome).hasMatch();
}
// The same database, whatever the spelling of its path.
bool MesmoBanco(const QString& a, const QString& b)
{
    // Equal paths, ignoring case and surrounding blanks, count as the same database.
    if (a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    // A path containing ':' that is not an existing file (a host-prefixed path, for example) is
    // only ever equal to the other path by text, and that case was handled above.
    if (a.contains(QLatin1Char(':')) && !QFileInfo(a).exists())
        return false;
    // Otherwise both must resolve to the same existing file. canonicalFilePath is empty for a
    // missing file, and the emptiness test keeps two missing files from matching.
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath() &&
           !QFileInfo(a).canonicalFilePath().isEmpty();
}

} // namespace

// Replaces each '?' outside single quotes with :P1, :P2 and so on, in order. "A = ? AND B = '?'
// AND C = ?" becomes "A = :P1 AND B = '?' AND C = :P2". A doubled quote toggles the flag twice, so
// quoting stays in step.
QString FNomeiaParametros(const QString& sql)
{
    QString r;
    bool aspas = false;
    int n = 0;
    for (const QChar c : sql) {
        if (c == QLatin1Char('\''))
            aspas = !aspas;
        if (c == QLatin1Char('?') && !aspas)
            r += QStringLiteral(":P%1").arg(++n);
        else
            r += c;
    }
    return r;
}

// ------------------------------------------------------------------ creation

TCancelaFatur::TCancelaFatur(const TOpcoesCriacaoCancelaFatur& o)
    : m_conexao(o.Conexao), m_conexaoNF(o.Conexao), m_textoFinanceiro(o.TextoFinanceiro)
{
    // The NFs, orders, receivables and stock ledger may live in a database
    // of their own (caminho.ini, section DATABASENF). Naming the main
    // database, the section changes nothing.
    if (o.UsaConexaoPropria) {
        // caminho.ini is read from the program folder.
        QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("caminho.ini")), QSettings::IniFormat);
        const QString caminho = ini.value(QStringLiteral("DATABASENF/CAMINHO")).toString().trimmed();
        // A second connection is opened only when a path is configured, the main connection
        // exists, and the path is a different database.
        if (!caminho.isEmpty() && m_conexao && !MesmoBanco(caminho, m_conexao->Banco())) {
            m_conexaoPropria = std::make_unique<TSQLConnection>(QStringLiteral("IBConnection"));
            m_conexaoPropria->Configura(caminho, ini.value(QStringLiteral("DATABASENF/USUARIO")).toString().trimmed(),
                                        ini.value(QStringLiteral("DATABASENF/SENHA")).toString().trimmed());
            m_conexaoPropria->Open();
            // From here, the queries that use m_conexaoNF go to that database, while every other
            // query stays on the main one.
            m_conexaoNF = m_conexaoPropria.get();
        }
    }
    // The NFe and REDF flags are read from the main connection, whichever database holds the NFs.
    UsaNFe = FTipoAmbienteNFe(m_conexao);
    UtilizaREDF = FUtilizaREDF(m_conexao);
    // When the logged user has no row, m_cadUsua stays empty, and every permission read from it
    // gives an empty string.
    const QList<QVariantMap> u = Linhas(m_conexao, QStringLiteral("SELECT * FROM cadusua WHERE usuario = :PUsuario"),
                                        {LoginContext().Usuario});
    if (!u.isEmpty())
        m_cadUsua = u.first();
}

TCancelaFatur::~TCancelaFatur() = default;

// ------------------------------------------------------------------ helpers

QList<QVariantMap> TCancelaFatur::Linhas(TConexao* c, const QString& sql, const QVariantList& p)
{
    // The values are bound by position, matching the :P1, :P2… order produced by
    // FNomeiaParametros.
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(FNomeiaParametros(sql));
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    QList<QVariantMap> r;
    TQuery* d = q.DataSet();
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantMap m;
        for (int i = 0; i < d->FieldCount(); ++i)
            m.insert(d->Fields(i).FieldName().toUpper(), d->Fields(i).Value());
        r << m;
    }
    return r;
}

QVariant TCancelaFatur::Valor(TConexao* c, const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(FNomeiaParametros(sql));
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    // Gives the first column of the first row, or a null QVariant when there is no row. Callers'
    // toString() then gives an empty string.
    return q.IsEmpty() ? QVariant() : q.DataSet()->Fields(0).Value();
}

void TCancelaFatur::Executa(TConexao* c, const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(FNomeiaParametros(sql));
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
}

bool TCancelaFatur::Existe(TConexao* c, const QString& sql, const QVariantList& p)
{
    return !Linhas(c, sql, p).isEmpty();
}

QString TCancelaFatur::FConsultaCampo(const QString& Tabela, const QString& Campo, const QString& condicao,
                                      const QVariantList& valores)
{
    // Returns an empty string for a name that fails Identificador and for any exception. A
    // date-time result comes back in dd/MM/yyyy.
    if (!Identificador(Tabela) || !Identificador(Campo))
        return QString();
    try {
        QString sql = QStringLiteral("SELECT FIRST 1 ") + Campo + QStringLiteral(" FROM ") + Tabela;
        if (!condicao.isEmpty())
            sql += QStringLiteral(" WHERE ") + condicao;
        const QVariant v = Valor(m_conexao, sql, valores);
        if (v.metaType().id() == QMetaType::QDateTime)
            return DataBr(v.toDateTime().date());
        return v.toString();
    } catch (const std::exception&) {
        return QString();
    }
}

void TCancelaFatur::PGravaLog(const QString& tabela, const QString& chave, const QString& acao)
{
    // A log line is written only when the login context has logging on.
    if (LoginContext().UsarLog)
        GravaMovLog(m_conexao, tabela, chave, acao);
}

QString TCancelaFatur::Chave() const
{
    // The key under which documents record their origin (NUMDOCORIG). Order type "55" with order
    // "1234" gives "551234"; an NF path with NF "789" gives "VP789".
    return !m_codPedido.isEmpty() ? m_tipoPedido + m_codPedido : QStringLiteral("VP") + m_numNF;
}

QString TCancelaFatur::FSerieServico()
{
    // A blank or missing service series falls back to "A".
    const QString s = FConsultaCampo(QStringLiteral("FILIAIS"), QStringLiteral("SERIEFILIAISSERVICO")).trimmed();
    return s.isEmpty() ? QStringLiteral("A") : s;
}

// ------------------------------------------------------------------ shared queries

bool TCancelaFatur::FAbreCreditos(const QString& CodEmpresa, const QString& TipoDocumento, const QString& Documento,
                                  const QString& CodCliente, const QString& TipoRegistro,
                                  const QString& TipoDocumentoBaixa, const QString& DocumentoBaixa)
{
    // Each empty argument drops its filter, so with every argument empty all CREDITOS rows are
    // read. Each call overwrites m_ultimosCreditos with its rows.
    QStringList cond;
    QVariantList p;
    auto add = [&](const QString& coluna, const QString& valor) {
        if (valor.isEmpty())
            return;
        cond << QStringLiteral("(%1 = ?)").arg(coluna);
        p << valor;
    };
    add(QStringLiteral("CODEMPRESA"), CodEmpresa);
    add(QStringLiteral("TIPODOCUMENTO"), TipoDocumento);
    add(QStringLiteral("DOCUMENTO"), Documento);
    add(QStringLiteral("CODCLIENTE"), CodCliente);
    add(QStringLiteral("TIPOREGISTRO"), TipoRegistro);
    add(QStringLiteral("TIPODOCUMENTOBAIXA"), TipoDocumentoBaixa);
    add(QStringLiteral("DOCUMENTOBAIXA"), DocumentoBaixa);
    QString sql = QStringLiteral("SELECT * FROM CREDITOS");
    if (!cond.isEmpty())
        sql += QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    m_ultimosCreditos = Linhas(m_conexao, sql, p);
    return !m_ultimosCreditos.isEmpty();
}

bool TCancelaFatur::FAbreNFSaidC(const QString& CodEmpresa, const QString& TipoPedido, const QString& CodPedido,
                                 const QString& NumNF, const QString& Serie, const QString& Cancelado)
{
    // The filters are appended as AND clauses to the text given by SqlLinhasFiltradas, and the
    // rows are read from m_conexaoNF.
    QString sql = Entidades::NotaSaida::SqlLinhasFiltradas();
    QVariantList p;
    auto add = [&](const char* coluna, const QString& valor) {
        if (valor.isEmpty())
            return;
        sql += QStringLiteral(" AND (%1 = ?)").arg(QString::fromLatin1(coluna));
        p << valor;
    };
    add("CODEMPRESA", CodEmpresa);
    add("TIPOPEDIDO", TipoPedido);
    add("CODPEDIDO", CodPedido);
    add("NUMNF", NumNF);
    add("SERIE", Serie);
    // Type "51" orders under NFe see only non-cancelled NFs, whatever Cancelado says. Otherwise
    // "N" and "S" filter, and any other value leaves cancelled ones in.
    if ((UsaNFe && TipoPedido == QLatin1String("51")) || Cancelado == QLatin1String("N"))
        sql += QStringLiteral(" AND (CANCELADO = 'N')");
    else if (Cancelado == QLatin1String("S"))
        sql += QStringLiteral(" AND (CANCELADO = 'S')");
    sql += QStringLiteral(" ORDER BY NUMNF, SERIE");
    m_notas = Linhas(m_conexaoNF, sql, p);
    return !m_notas.isEmpty();
}

QString TCancelaFatur::FSerieNotaPedido(const QString& CodEmpresa, const QString& TipoPedido, const QString& CodPedido)
{
    // Gives the series of the highest-numbered non-cancelled NF of the order, or an empty string
    // for a blank order.
    if (CodPedido.trimmed().isEmpty())
        return QString();
    return Valor(m_conexao,
                 QStringLiteral("SELECT FIRST 1 SERIE FROM NFSAIDC WHERE CODEMPRESA = ? AND CODPEDIDO = ? AND TIPOPEDIDO = ? "
                                "AND COALESCE(CANCELADO, 'N') <> 'S' ORDER BY NUMNF DESC"),
                 {CodEmpresa.trimmed(), CodPedido.trimmed(), TipoPedido.trimmed()})
        .toString()
        .trimmed();
}

QString TCancelaFatur::FClienteNota(const QString& NumNF, const QString& Serie)
{
    // The company is the login's, not one passed in.
    return Valor(m_conexao,
                 QStringLiteral("Select Codcliente from NfSaidC WHERE nfsaidc.codempresa = ? AND nfsaidc.numnf = ? AND "
                                "nfsaidc.serie = ?"),
                 {LoginContext().CodEmpresa, NumNF, Serie})
        .toString()
        .trimmed();
}

// Used only under NFSe. It looks for another NF of the same orders as this NF: not cancelled, not
// in the service series, and not in an NFSe batch. That NF's "VP" key is where the receivables
// were recorded, and an empty result means the caller keeps its own key.
QString TCancelaFatur::FDocumentoReceberServico(const QString& NumNF, const QString& Serie, const QString& CodEmpresa)
{
    if (!FTipoAmbienteNFSe(m_conexao))
        return QString();
    const QString nf =
        Valor(m_conexao,
              QStringLiteral("SELECT FIRST 1 N.NUMNF FROM NFEPEDI N JOIN NFSAIDC C ON C.CODEMPRESA = N.CODEMPRESA AND "
                             "C.NUMNF = N.NUMNF AND C.SERIE = N.SERIE WHERE N.CODEMPRESA = ? AND N.CODPEDIDO IN (SELECT "
                             "X.CODPEDIDO FROM NFEPEDI X WHERE X.CODEMPRESA = ? AND X.NUMNF = ? AND X.SERIE = ?) AND "
                             "COALESCE(C.CANCELADO, 'N') <> 'S' AND N.SERIE <> ? AND NOT EXISTS (SELECT 1 FROM LOTENFSE L "
                             "WHERE L.CODEMPRESA = C.CODEMPRESA AND L.NUMNF = C.NUMNF AND L.SERIENF = C.SERIE)"),
              {CodEmpresa, CodEmpresa, NumNF, Serie, FSerieServico()})
            .toString()
            .trimmed();
    return nf.isEmpty() ? QString() : QStringLiteral("VP") + nf;
}

// ------------------------------------------------------------------ preparation and checks

bool TCancelaFatur::FPreparaCancelamento(const QString& CodEmpresa, const QString& TipoPedido, const QString& CodPedido,
                                         const QString& NumNF, const QString& Serie)
{
    // The keys are trimmed once here, and every check and loader reads them from the members.
    m_codEmpresa = CodEmpresa.trimmed();
    m_tipoPedido = TipoPedido.trimmed();
    m_codPedido = CodPedido.trimmed();
    m_numNF = NumNF.trimmed();
    m_serie = Serie.trimmed();
    const QList<QVariantMap> f =
        Linhas(m_conexao, Entidades::Filial::SqlLinhaPorCodEmpresa(), {m_codEmpresa});
    m_filial = f.isEmpty() ? QVariantMap() : f.first();
    // Earlier results are dropped so that an object reused for another document does not show the
    // previous one's.
    m_gerouEstoque = m_temFinanciamento = false;
    m_nfGeradas.reset();
    m_receberGerado.reset();
    m_caixaGerado.reset();
    m_chequesGerados.reset();
    m_creditoGerado.reset();
    m_creditoUtilizado.reset();
    m_pedidosNF.reset();
    // The loaders run only after every check has passed.
    if (!FVerificaCancelamento())
        return false;
    PCarregaGeradosPedido();
    PCarregaGeradosNF();
    return true;
}

bool TCancelaFatur::FVerificaCancelamento()
{
    const QString chave = Chave();
    // The && chain stops at the first refusal, whose check has already shown its message. Order
    // matters: FVerificaPedido and FVerificaNota set m_codCliente, which later checks use.
    // FVerificaControleEntrega may ask the user.
    return FVerificaTipoPedido() && FVerificaPedido() && FVerificaNota() && FVerificaPeriodoContabil() &&
           FVerificaProjetos(chave) && FVerificaReceber(chave) && FDocumentosAgrupados(chave) &&
           FChequesBaixados(chave) && FPossuiDevolucao() && FPedidoImportado() && FVerificaControleEntrega() &&
           FVerificaCreditos() && FVerificaItensEntregues() && FVerificaLotes();
}

bool TCancelaFatur::FVerificaTipoPedido()
{
    // An empty type is allowed here, for the NF path.
    if (m_tipoPedido.isEmpty())
        return true;
    if (m_tipoPedido != QLatin1String("51") && m_tipoPedido != QLatin1String("55") && m_tipoPedido != QLatin1String("56")) {
        MsgAviso(QStringLiteral("Tipo de pedido inválido!"));
        return false;
    }
    // Type "51" under NFe or NFSe skips the user's permitted list. Any other type must appear in
    // the user's TIPOSPEDIDOCANCELA.
    if (!(m_tipoPedido == QLatin1String("51") && (UsaNFe || UsaNFSe)) &&
        !FContemTexto(m_tipoPedido, S(m_cadUsua, "TIPOSPEDIDOCANCELA"))) {
        MsgAviso(QStringLiteral("Este usuário não pode cancelar este tipo de pedido!"));
        return false;
    }
    return true;
}

bool TCancelaFatur::FVerificaPedido()
{
    // Either an order or an NF is needed. The NF path returns here and is checked by
    // FVerificaNota.
    if (m_codPedido.isEmpty() && m_numNF.isEmpty()) {
        MsgAviso(QStringLiteral("Código do pedido não pode ficar em branco!"));
        return false;
    }
    if (m_codPedido.isEmpty())
        return true;
    if (m_tipoPedido.isEmpty()) {
        MsgAviso(QStringLiteral("O tipo de pedido deve ser informado!"));
        return false;
    }
    // Authorisations (type "66" orders) made from this order.
    if (Valor(m_conexao, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PEDIDOI' AND "
                                        "RDB$FIELD_NAME = 'CODPEDIDOANT'"))
            .toInt() > 0) {
        const QList<QVariantMap> aut = Linhas(
            m_conexao,
            QStringLiteral("SELECT DISTINCT I.CODPEDIDO, I.CODPROD, P.DESCRICAO, I.QUANTIDADE FROM PEDIDOI I JOIN PEDIDOC C ON "
                           "C.CODEMPRESA = I.CODEMPRESA AND C.TIPOPEDIDO = I.TIPOPEDIDO AND C.CODPEDIDO = I.CODPEDIDO LEFT "
                           "JOIN PRODUTO P ON P.CODPROD = I.CODPROD WHERE I.TIPOPEDIDO = '66' AND I.CODPEDIDOANT = ? AND "
                           "I.CODEMPRESA = ? AND COALESCE(C.FATURADO, '') <> 'X'"),
            {m_codPedido, m_codEmpresa});
        if (!aut.isEmpty()) {
            MsgAviso(QStringLiteral("Não é possível cancelar o faturamento desse pedido pois já existe autorização para ele "
                                    "!\rVocê terá que cancelar as autorizações para depois cancelar o faturamento."));
            // One line per authorisation under a fixed header, with the description cut to 20
            // characters and the quantity right-aligned.
            QString lista = QStringLiteral("COD.PEDIDO COD.PROD    DESCRICAO                  QUANTIDADE\r") +
                            QString(87, QLatin1Char('-'));
            for (const QVariantMap& a : aut)
                lista += QStringLiteral("\r") + S(a, "CODPEDIDO").leftJustified(13) + QLatin1Char(' ') +
                         S(a, "CODPROD").leftJustified(15) + QLatin1Char(' ') +
                         S(a, "DESCRICAO").left(20).leftJustified(20) + QLatin1Char(' ') +
                         FFormataValorMascara(QStringLiteral("###,##0.00"), D(a, "QUANTIDADE")).rightJustified(25);
            MsgInformacao(lista);
            return false;
        }
    }
    const QList<QVariantMap> ped =
        Linhas(m_conexaoNF, QStringLiteral("SELECT * FROM PEDIDOC WHERE CODEMPRESA = ? AND TIPOPEDIDO = ? AND CODPEDIDO = ?"),
               {m_codEmpresa, m_tipoPedido, m_codPedido});
    if (ped.isEmpty()) {
        MsgAviso(QStringLiteral("Pedido não cadastrado!"));
        return false;
    }
    const QVariantMap& p = ped.first();
    m_codCliente = S(p, "CODCLIENTE");
    // An order not invoiced passes only for re-invoicing. That needs parameter REFATURAR = "1", a
    // user with total access and PODEMEXERDATA = "S", and an order that has a NUMCUPOM.
    if (S(p, "FATURADO") != QLatin1String("S")) {
        const bool refatura = Param(QStringLiteral("PARAPDV"), QStringLiteral("REFATURAR")) == QLatin1String("1") &&
                              FAlfaAcessoTotal(S(m_cadUsua, "ALFA")) &&
                              S(m_cadUsua, "PODEMEXERDATA") == QLatin1String("S") && !p.value(QStringLiteral("NUMCUPOM")).isNull();
        if (!refatura) {
            MsgAviso(QStringLiteral("Atenção! Pedido não faturado!"));
            return false;
        }
    }
    if (!S(p, "CODPEDIDOVENDA").isEmpty()) {
        MsgAviso(QStringLiteral("Este pedido que você digitou é apenas de controle\rinterno do sistema para a troca de "
                                "mercadorias,\rnão podendo, portanto, ser excluído diretamente."));
        return false;
    }
    const QDate fatura = Dt(p, "DATAFATURA");
    if (!fatura.isValid()) {
        MsgAviso(QStringLiteral("Este Pedido não pode ser cancelado por esta opção!\rDúvidas chamar suporte. "));
        return false;
    }
    const QDate bloqueio = QDate::fromString(Param(QStringLiteral("PARAFAT"), QStringLiteral("DT_MOVBLOQUEIO")),
                                             QStringLiteral("dd/MM/yyyy"));
    // A block date on or after the invoice date refuses. With a block on 31/01, an invoice of
    // 31/01 is refused and one of 01/02 passes.
    if (bloqueio.isValid() && bloqueio >= fatura) {
        MsgAviso(QStringLiteral("Atenção!\rA data da movimentação atual está inferior a data do fechamento de estoque.\rO "
                                "sistema não irá cancelar este pedido."));
        return false;
    }
    // With BLOQCANCFORADATA = "S", only orders dated on the current movement date can be
    // cancelled.
    if (Param(QStringLiteral("PARATLM"), QStringLiteral("BLOQCANCFORADATA")) == QLatin1String("S") &&
        Dt(p, "DATAPEDIDO") != LoginContext().DataMovimentoData()) {
        MsgAviso(QStringLiteral("Este Pedido não pode ser cancelado, pois a data do pedido é diferente da atual.\rDúvidas "
                                "chamar suporte. "));
        return false;
    }
    // With FINANCEIROSEMCAIXACHECKOUT = "S", a checkout already closed on the order's date
    // refuses.
    if (Param(QStringLiteral("PARAPDV"), QStringLiteral("FINANCEIROSEMCAIXACHECKOUT")) == QLatin1String("S") &&
        Existe(m_conexao,
               QStringLiteral("SELECT CODEMPRESA FROM FECHAMENTOCHECKOUT WHERE CODEMPRESA = ? AND CAST(DATAFECHAMENTO AS "
                              "DATE) = ?"),
               {m_codEmpresa, Dt(p, "DATAPEDIDO")})) {
        MsgInformacao(QStringLiteral("Este Pedido não poderá ser Cancelado pois seu Caixa já foi Fechado.\rCaso deseje "
                                     "Cancelar o Pedido, estorne o Caixa da respectiva Data. \rData do Pedido: ") +
                      DataBr(Dt(p, "DATAPEDIDO")));
        return false;
    }
    const QString troca =
        Valor(m_conexao,
              QStringLiteral("SELECT FIRST 1 CODPEDIDOVENDA FROM PEDIDOC WHERE CODEMPRESA = ? AND TIPOPEDIDO = ? AND "
                             "CODPEDIDOORIGINAL = ? AND COALESCE(CODPEDIDOVENDA, '') <> ? AND FATURADO = 'S'"),
              {m_codEmpresa, m_tipoPedido, m_codPedido, m_codPedido})
            .toString()
            .trimmed();
    // Refuses when another invoiced order of the same type names this one as its original, with a
    // CODPEDIDOVENDA other than this order. The message names the CODPEDIDOVENDA found.
    if (!troca.isEmpty() || Existe(m_conexao,
                                   QStringLiteral("SELECT 1 FROM PEDIDOC WHERE CODEMPRESA = ? AND TIPOPEDIDO = ? AND "
                                                  "CODPEDIDOORIGINAL = ? AND COALESCE(CODPEDIDOVENDA, '') <> ? AND FATURADO = "
                                                  "'S'"),
                                   {m_codEmpresa, m_tipoPedido, m_codPedido, m_codPedido})) {
        MsgAviso(QStringLiteral("O pedido não pode ser cancelado, pois o pedido: ") + troca +
                 QStringLiteral(" gerou troca para este pedido!\rPara cancelar o pedido: ") + m_codPedido +
                 QStringLiteral(" é preciso cancelar primeiro o pedido: ") + troca + QStringLiteral("!"));
        return false;
    }
    // An order linked to a non-cancelled NF in NFEPEDI belongs to a multi-order NF, and must be
    // cancelled through that NF.
    const QString nf = Valor(m_conexao,
                             QStringLiteral("SELECT FIRST 1 N.NUMNF FROM NFEPEDI N JOIN NFSAIDC C ON C.CODEMPRESA = "
                                            "N.CODEMPRESA AND C.NUMNF = N.NUMNF AND C.SERIE = N.SERIE WHERE N.CODEMPRESA = ? "
                                            "AND N.TIPOPEDIDO = ? AND N.CODPEDIDO = ? AND COALESCE(C.CANCELADO, 'N') = 'N'"),
                             {m_codEmpresa, m_tipoPedido, m_codPedido})
                           .toString()
                           .trimmed();
    if (!nf.isEmpty()) {
        MsgAviso(QStringLiteral("Esta venda foi faturada pela NF de Vários Pedidos!\rO cancelamento deverá ser feito "
                                "informando a NF ") +
                 nf + QStringLiteral("!"));
        return false;
    }
    return true;
}

bool TCancelaFatur::FVerificaNota()
{
    // Only the NF path is checked here.
    if (!m_codPedido.isEmpty())
        return true;
    if (m_numNF.isEmpty()) {
        MsgAviso(QStringLiteral("Informe o número da Nota Fiscal!"));
        return false;
    }
    if (m_serie.isEmpty()) {
        MsgAviso(QStringLiteral("A série não pode ficar em branco!"));
        return false;
    }
    if (!FAbreNFSaidC(m_codEmpresa, QString(), QString(), m_numNF, m_serie, QString())) {
        MsgAviso(QStringLiteral("Nota fiscal não encontrada!"));
        return false;
    }
    // ORDER BY NUMNF, SERIE makes this the first matching NF. Its client is kept for the later
    // checks.
    const QVariantMap nf = m_notas.first();
    if (S(nf, "CANCELADO") == QLatin1String("S")) {
        MsgInformacao(QStringLiteral("Nota fiscal já cancelada."));
        return false;
    }
    m_codCliente = S(nf, "CODCLIENTE");
    const QList<QVariantMap> links =
        Linhas(m_conexao, QStringLiteral("SELECT * FROM NFEPEDI WHERE CODEMPRESA = ? AND NUMNF = ? AND SERIE = ?"),
               {m_codEmpresa, m_numNF, m_serie});
    // The NF path serves only NFs linked to orders in NFEPEDI.
    if (links.isEmpty()) {
        MsgAviso(QStringLiteral("Este número não consiste em uma NF de vários pedidos, se for um pedido ou uma NF comum, "
                                "informe o Tipo de pedido e o Cod. Pedido!"));
        return false;
    }
    // For a "CE" link, a false BuscaItensEntregaNF means items have already been delivered.
    if (S(links.first(), "TIPOPEDIDO") == QLatin1String("CE") && !BuscaItensEntregaNF(m_numNF, m_codEmpresa)) {
        MsgAviso(QStringLiteral("Não é possivel cancelar essa NF, pois itens da NF já foram entregues!"));
        return false;
    }
    return true;
}

bool TCancelaFatur::FVerificaPeriodoContabil()
{
    // Only orders are checked, and only when a non-cancelled NF whose operation has GERACTB = "S"
    // exists.
    if (m_tipoPedido.isEmpty() || m_codPedido.isEmpty())
        return true;
    const QList<QVariantMap> r = Linhas(
        m_conexao,
        QStringLiteral("SELECT FIRST 1 N.CODPEDIDO, N.NUMNF, N.DT_EMISSAO, O.GERACTB FROM NFSAIDC N LEFT JOIN CDOPERC O ON "
                       "O.CODOPER = N.CODOPER WHERE N.CODEMPRESA = ? AND N.TIPOPEDIDO = ? AND N.CODPEDIDO = ? AND "
                       "COALESCE(N.CANCELADO, 'N') <> 'S'"),
        {m_codEmpresa, m_tipoPedido, m_codPedido});
    if (r.isEmpty() || S(r.first(), "GERACTB") != QLatin1String("S"))
        return true;
    const QDate emissao = Dt(r.first(), "DT_EMISSAO");
    const QDate ini = Dt(m_filial, "ABERTOINICIO"), fim = Dt(m_filial, "ABERTOFIM");
    // An invalid bound leaves that side open. With an open period of 01/03 to 31/03, an NF issued
    // on 28/02 or on 01/04 is refused.
    if ((ini.isValid() && emissao < ini) || (fim.isValid() && emissao > fim)) {
        MsgAviso(QStringLiteral("Não será possível cancelar o faturamento do pedido ") + S(r.first(), "CODPEDIDO") +
                 QStringLiteral(", pois o mesmo gerou a N.F. ") + S(r.first(), "NUMNF") +
                 QStringLiteral(" e a data de emissão está fora do período contábil. Se necessário, altere o período de "
                                "recebimentos contábeis no cadastro da filial em questão."));
        return false;
    }
    return true;
}

bool TCancelaFatur::FVerificaProjetos(const QString& chave)
{
    // Checked only when project control is on. A finished project (one with DATACONCLUSAO) refuses
    // the cancellation.
    if (Param(QStringLiteral("PARAFAT"), QStringLiteral("USACONTROLEPROJETOS")) != QLatin1String("S"))
        return true;
    bool finalizado = false;
    if (!m_codPedido.isEmpty()) {
        finalizado = Existe(m_conexao,
                            QStringLiteral("SELECT 1 FROM PROJETOC P WHERE P.DATACONCLUSAO IS NOT NULL AND P.CODPROJ = (SELECT "
                                           "FIRST 1 D.CODPROJ FROM DOCUREC D WHERE D.CODEMPRESA = ? AND D.NUMDOCORIG = ?)"),
                            {m_codEmpresa, chave});
    } else {
        finalizado = Existe(m_conexao,
                            QStringLiteral("SELECT 1 FROM PROJETOC P JOIN PEDIDOC C ON C.CODEMPRESA = P.CODEMPRESA AND "
                                           "C.CODPROJ = P.CODPROJ JOIN NFEPEDI N ON N.CODEMPRESA = C.CODEMPRESA AND "
                                           "N.TIPOPEDIDO = C.TIPOPEDIDO AND N.CODPEDIDO = C.CODPEDIDO WHERE N.CODEMPRESA = ? "
                                           "AND N.NUMNF = ? AND P.DATACONCLUSAO IS NOT NULL"),
                            {m_codEmpresa, m_numNF});
    }
    if (finalizado) {
        MsgAviso(QStringLiteral("O projeto deste documento já foi finalizado!\rNão é permitido o cancelamento!"));
        return false;
    }
    return true;
}

// chave is taken by value because the NF path may replace it with the service NF's key.
// Receivables are then read by that key, and filtered by the NF's client when an NF is given.
bool TCancelaFatur::FVerificaReceber(QString chave)
{
    QString cliente;
    if (!m_numNF.isEmpty() && !m_serie.isEmpty()) {
        const QString servico = FDocumentoReceberServico(m_numNF, m_serie, m_codEmpresa);
        if (!servico.isEmpty())
            chave = servico;
        cliente = FClienteNota(m_numNF, m_serie);
    }
    QString sql = Entidades::DocumentoReceber::SqlLinhaPorCodEmpresaNumDocOrig();
    QVariantList p = {m_codEmpresa, chave};
    if (!m_numNF.isEmpty() && !m_serie.isEmpty()) {
        sql += QStringLiteral(" AND CODCLIENTE = ?");
        p << cliente;
    }
    const QDate movimento = LoginContext().DataMovimentoData();
    for (const QVariantMap& d : Linhas(m_conexaoNF, sql, p)) {
        const QString situacao = S(d, "SITUACAO");
        // Only documents with SITUACAO "2" or "3" are examined; the rest pass.
        if (situacao != QLatin1String("2") && situacao != QLatin1String("3"))
            continue;
        // Such a document is allowed only when it was issued and falls due on the movement date.
        // Issued and due on 10/03 while the movement date is 10/03 is allowed so far; due on 15/03
        // refuses.
        bool aceito = Dt(d, "DT_VENCIMENTO") == Dt(d, "DT_EMISSAO") && Dt(d, "DT_EMISSAO") == movimento;
        if (aceito) {
            const QString numOrd =
                Valor(m_conexaoNF,
                      QStringLiteral("SELECT FIRST 1 NUMORD FROM MOVIREC WHERE CODEMPRESA = ? AND TIPODOCTO = ? AND CODDOCTO = "
                                     "? AND CODCLIENTE = ? AND TIPOMOV IN ('04', '05')"),
                      {m_codEmpresa, S(d, "TIPODOCTO"), S(d, "CODDOCTO"), S(d, "CODCLIENTE")})
                    .toString()
                    .trimmed();
            // Even then, it is refused if the NUMORD of its "04"/"05" movement appears in MOVIBAN
            // or MOVIMEN.
            if (!numOrd.isEmpty())
                aceito = !Existe(m_conexao, QStringLiteral("SELECT 1 FROM MOVIBAN WHERE NUMORD = ?"), {numOrd}) &&
                         !Existe(m_conexao, QStringLiteral("SELECT 1 FROM MOVIMEN WHERE NUMORD = ?"), {numOrd});
        }
        if (!aceito) {
            MsgAviso(QStringLiteral("Não foi possível excluir o documento %1 %2 do cliente %3 da empresa %4, pois o mesmo está "
                                    "total ou parcialmente liquidado.")
                         .arg(S(d, "TIPODOCTO"), S(d, "CODDOCTO"), S(d, "CODCLIENTE"), S(d, "CODEMPRESA")));
            return false;
        }
    }
    return true;
}

bool TCancelaFatur::FDocumentosAgrupados(const QString& chave)
{
    // Refused when the client has grouped documents (DOCURECFATURA) with this key.
    if (!Existe(m_conexao,
                QStringLiteral("SELECT 1 FROM DOCURECFATURA WHERE CODEMPRESA = ? AND CODCLIENTE = ? AND NUMDOCORIG = ?"),
                {m_codEmpresa, m_codCliente, chave}))
        return true;
    MsgAviso(QStringLiteral("Não é possível cancelar ") +
             (m_numNF.isEmpty() ? QStringLiteral("esse pedido") : QStringLiteral("essa NF")) +
             QStringLiteral(" pois existem documentos agrupados!"));
    return false;
}

bool TCancelaFatur::FChequesBaixados(const QString& chave)
{
    // Refused when any cheque with this key has LANCADO = "S".
    if (!Existe(m_conexao, QStringLiteral("SELECT 1 FROM PRETERC WHERE NUMDOCORIG = ? AND CODEMPRESA = ? AND LANCADO = 'S'"),
                {chave, m_codEmpresa}))
        return true;
    MsgAviso(QStringLiteral("Atenção!\rNão é possível cancelar esse pedido pois o mesmo possui cheques que já foram "
                            "baixados,\rEstorne a baixa do (s) cheque (s) para cancelar o pedido."));
    return false;
}

bool TCancelaFatur::FPossuiDevolucao()
{
    // Only type "55" orders are checked for invoiced returns made against them.
    if (m_tipoPedido != QLatin1String("55"))
        return true;
    const QList<QVariantMap> dev =
        Linhas(m_conexao,
               QStringLiteral("SELECT CODPEDIDO FROM PEDIDOC WHERE CODEMPRESA = ? AND CODCLIENTE = ? AND CODPEDIDODEVOLUCAO = ? "
                              "AND TIPOPEDIDODEVOLUCAO = '55' AND FATURADO = 'S' ORDER BY CODPEDIDO"),
               {m_codEmpresa, m_codCliente, m_codPedido});
    if (dev.isEmpty())
        return true;
    QString lista;
    // The codes are separated by commas, with a line break before the 8th, 15th and so on: nine
    // codes give "a,b,c,d,e,f,g,\rh,i".
    for (int i = 0; i < dev.size(); ++i) {
        if (i > 0)
            lista += (i % 7 == 0) ? QStringLiteral(",\r") : QStringLiteral(",");
        lista += S(dev[i], "CODPEDIDO");
    }
    // With more than four codes, the list starts on a line of its own.
    if (dev.size() > 4)
        lista.prepend(QLatin1Char('\r'));
    MsgAviso(QStringLiteral("Atenção!\rNão é possível cancelar esse pedido pois o mesmo possui pedido(s) de "
                            "devolução.\rCancele primeiro o(s) pedido(s): ") +
             lista + QStringLiteral("."));
    return false;
}

bool TCancelaFatur::FPedidoImportado()
{
    // Skipped for NF paths, for types other than "55", and when PODECANCELARPEDIMPORTADO = "S".
    if (m_codPedido.isEmpty() || m_tipoPedido != QLatin1String("55") ||
        Param(QStringLiteral("PARAPDV"), QStringLiteral("PODECANCELARPEDIMPORTADO")) == QLatin1String("S"))
        return true;
    const QString gerado = Valor(m_conexao,
                                 QStringLiteral("SELECT FIRST 1 CODPEDIDO FROM PEDIDOC WHERE TIPOPEDIDO = '51' AND "
                                                "CODEMPRESAIMPORTADO = ? AND TIPOPEDIDOIMPORTADO = ? AND CODPEDIDOIMPORTADO = ?"),
                                 {m_codEmpresa, m_tipoPedido, m_codPedido})
                               .toString()
                               .trimmed();
    if (gerado.isEmpty())
        return true;
    MsgInformacao(QStringLiteral("Pedido já importado para Digitação/Emissão de N.F.\rNúmero do Pedido Gerado: ") + gerado +
                  QStringLiteral("\rCancelamento não permitido."));
    return false;
}

bool TCancelaFatur::FVerificaControleEntrega()
{
    const QString codigo = Valor(m_conexao,
                                 QStringLiteral("SELECT FIRST 1 CODCONTENTREGA FROM CONTROLEENTREGA WHERE CODEMPRESA = ? AND "
                                                "TIPOPEDIDO = ? AND CODPEDIDO = ?"),
                                 {m_codEmpresa, m_tipoPedido, m_codPedido})
                               .toString()
                               .trimmed();
    // Passes when there is no delivery control, or when the user has already confirmed.
    // ControleEntregaConfirmado keeps that answer, so a later run does not ask again.
    if (codigo.isEmpty() || ControleEntregaConfirmado)
        return true;
    const QString usuario = LoginContext().Usuario.trimmed().toUpper();
    // Only users MESTRE and ADMIN, or a user marked GERENTE, may go on. The others are refused
    // without the question.
    if (usuario != QLatin1String("MESTRE") && usuario != QLatin1String("ADMIN") &&
        S(m_cadUsua, "GERENTE") != QLatin1String("S")) {
        MsgAviso(QStringLiteral("Foi gerado controle de entregas para este pedido.\rSomente usuário MESTRE, ADMIN ou GERENTE "
                                "podem cancelar esse pedido."));
        return false;
    }
    if (!MsgPergunta(QStringLiteral("Ao cancelar o pedido o mesmo será retirado do Controle de Entrega número ") + codigo +
                     QStringLiteral(".\rCaso o Controle de Entrega possua apenas o pedido retirado o Controle de Entrega "
                                    "será apagado.\rDeseja realmente cancelar?")))
        return false;
    ControleEntregaConfirmado = true;
    return true;
}

bool TCancelaFatur::FVerificaCreditos()
{
    // Only orders are checked.
    if (!m_numNF.isEmpty())
        return true;
    // Looks at this order's own credit row (type "C", with the literal baixa values "0" and
    // "00000000"). Only its first row counts: no row, or VALORAPROVEITADO of zero or less, passes.
    if (!FAbreCreditos(m_codEmpresa, m_tipoPedido, m_codPedido, m_codCliente, QStringLiteral("C"), QStringLiteral("0"),
                       QStringLiteral("00000000")) ||
        D(m_ultimosCreditos.first(), "VALORAPROVEITADO") <= 0)
        return true;
    const bool todas = Param(QStringLiteral("PARATLM"), QStringLiteral("USARCREDITOTODASFILIAIS")) == QLatin1String("S");
    // Once the credit was used, the "M" rows of this order are listed, from every company when
    // USARCREDITOTODASFILIAIS = "S". The method always refuses after the listing.
    FAbreCreditos(todas ? QString() : m_codEmpresa, m_tipoPedido, m_codPedido, m_codCliente, QStringLiteral("M"),
                  QString(), QString());
    QStringList linhas;
    for (const QVariantMap& c : m_ultimosCreditos) {
        const QString doc = S(c, "DOCUMENTOBAIXA");
        if (doc.isEmpty())
            continue;
        const QString tipo = S(c, "TIPODOCUMENTOBAIXA");
        // Types "51", "55" and "56" get a label; other types show the bare document.
        const QString prefixo = tipo == QLatin1String("51")   ? QStringLiteral("Pedido nº ")
                                : tipo == QLatin1String("55") ? QStringLiteral("PDV nº ")
                                : tipo == QLatin1String("56") ? QStringLiteral("Cupom nº ")
                                                              : QString();
        linhas << prefixo + doc;
    }
    MsgInformacao(QStringLiteral("Este pedido gerou crédito para outros pedidos!\rPara cancelar este pedido você terá que "
                                 "cancelar antes os seguintes documentos:\r") +
                  linhas.join(QLatin1Char('\r')));
    return false;
}

bool TCancelaFatur::FVerificaItensEntregues()
{
    // Only counts here: the release of the delivery runs inside the
    // cancellation's transaction (PLiberaEntrega).
    if (m_codPedido.isEmpty() || m_tipoPedido.isEmpty() ||
        Param(QStringLiteral("PARAFAT"), QStringLiteral("UTILIZACONTROLEENTREGA")) != QLatin1String("S"))
        return true;
    const int id = FIdEntregaDocumento(m_codPedido, m_tipoPedido, m_codEmpresa, m_conexao);
    if (id == 0 || !FItensEmEntrega(id, m_codEmpresa))
        return true;
    MsgAviso(QStringLiteral("O documento não poderá ser cancelado pois existem itens já retirados ou em transporte."));
    return false;
}

void TCancelaFatur::PLiberaEntrega()
{
    // Runs inside the cancellation's transaction. It checks the items again and throws, so that
    // transaction fails rather than cancelling a delivery whose items left after
    // FVerificaItensEntregues.
    if (m_codPedido.isEmpty() || m_tipoPedido.isEmpty() ||
        Param(QStringLiteral("PARAFAT"), QStringLiteral("UTILIZACONTROLEENTREGA")) != QLatin1String("S"))
        return;
    const int id = FIdEntregaDocumento(m_codPedido, m_tipoPedido, m_codEmpresa, m_conexao);
    if (id == 0)
        return;
    if (FItensEmEntrega(id, m_codEmpresa))
        throw Exception(QStringLiteral("O documento não poderá ser cancelado pois existem itens já retirados ou em "
                                       "transporte."));
    CancelaEntrega(id, m_codEmpresa, m_conexao);
}

bool TCancelaFatur::FVerificaLotes()
{
    QString pedido = m_codPedido, tipo = m_tipoPedido;
    // On the NF path, the order comes from the NF's own row. An unknown NF passes.
    if (pedido.isEmpty()) {
        const QList<QVariantMap> nf =
            Linhas(m_conexao, QStringLiteral("SELECT CODPEDIDO, TIPOPEDIDO FROM NFSAIDC WHERE CODEMPRESA = ? AND NUMNF = ? AND "
                                             "SERIE = ?"),
                   {m_codEmpresa, m_numNF, m_serie});
        if (nf.isEmpty())
            return true;
        pedido = S(nf.first(), "CODPEDIDO");
        tipo = S(nf.first(), "TIPOPEDIDO");
    }
    const QString operacao = Valor(m_conexao,
                                   QStringLiteral("SELECT FIRST 1 O.TPOPERACAO FROM PEDIDOC C JOIN CDOPERC O ON O.CODOPER = "
                                                  "C.CODOPER WHERE C.CODEMPRESA = ? AND C.TIPOPEDIDO = ? AND C.CODPEDIDO = ?"),
                                   {m_codEmpresa, tipo, pedido})
                                 .toString()
                                 .trimmed();
    // Only operations of type "A" are checked. Lot movements record the order followed by its
    // type, so order "1234" of type "55" is looked up as "123455".
    if (operacao != QLatin1String("A") ||
        !Existe(m_conexao, QStringLiteral("SELECT 1 FROM MVLOTES WHERE CODEMPRESA = ? AND DOCTOORIG = ?"),
                {m_codEmpresa, pedido + tipo}))
        return true;
    MsgAviso(QStringLiteral("Existem movimentos de lote deste documento."));
    return false;
}

// ------------------------------------------------------------------ loaders

void TCancelaFatur::PCaixaDe(const QString& chave)
{
    m_caixaGerado = std::make_unique<TCaixaGerado>();
    // When a central cash company is configured and the order is type "51", cash entries are
    // matched on CODEMPRESADESPESA instead of CODEMPRESA.
    const bool central = !Param(QStringLiteral("PARAFAT"), QStringLiteral("CODEMPCXANF")).isEmpty() &&
                         m_tipoPedido == QLatin1String("51");
    const QString sql = central ? QStringLiteral("SELECT * FROM MOVIMEN WHERE NUMDOCORIG = ? AND CODEMPRESADESPESA = ?")
                                : QStringLiteral("SELECT * FROM MOVIMEN WHERE NUMDOCORIG = ? AND CODEMPRESA = ?");
    for (const QVariantMap& m : Linhas(m_conexao, sql + QStringLiteral(" ORDER BY NUMORD"), {chave, m_codEmpresa})) {
        const QString c = S(m, "CONTACX");
        // The cash account is shown as 2.2.3 digits: "1010203" gives "10.10.203".
        m_caixaGerado->append({c.mid(0, 2) + QLatin1Char('.') + c.mid(2, 2) + QLatin1Char('.') + c.mid(4, 3),
                               DtH(m, "DT_MOVIMENTO"), D(m, "VALORMOV")});
    }
}

void TCancelaFatur::PCarregaGeradosPedido()
{
    if (m_codPedido.isEmpty())
        return;
    const QString chave = m_tipoPedido + m_codPedido;
    // Stock counts as moved when MVGERAL has a client-agent row with this order number as the
    // document.
    m_gerouEstoque = Existe(m_conexao,
                            QStringLiteral("SELECT FIRST 1 1 FROM MVGERAL WHERE CODEMPRESA = ? AND TIPOAGENTE = 'C' AND "
                                           "CODIGOAGENTE = ? AND DOCUMENTO = ?"),
                            {m_codEmpresa, m_codCliente, m_codPedido});
    m_temFinanciamento =
        Existe(m_conexao, QStringLiteral("SELECT 1 FROM FINANCIAMENTO WHERE CODEMPRESA = ? AND CODVENDA = ? AND TIPOVENDA = ?"),
               {m_codEmpresa, m_codPedido, m_tipoPedido});
    m_nfGeradas = std::make_unique<TNFGeradas>();
    // Only type "51" orders list their NFs, and cancelled ones are skipped.
    if (m_tipoPedido == QLatin1String("51") &&
        FAbreNFSaidC(m_codEmpresa, m_tipoPedido, m_codPedido, QString(), QString(), QString()))
        for (const QVariantMap& n : m_notas)
            if (S(n, "CANCELADO") != QLatin1String("S"))
                m_nfGeradas->append({S(n, "NUMNF"), S(n, "SERIE"), DtH(n, "DT_EMISSAO"), D(n, "TOTALNF")});
    const QList<QVariantMap> ped = Linhas(
        m_conexao,
        QStringLiteral("SELECT C.*, O.DEVVENDA FROM PEDIDOC C LEFT JOIN CDOPERC O ON O.CODOPER = C.CODOPER WHERE "
                       "C.CODEMPRESA = ? AND C.TIPOPEDIDO = ? AND C.CODPEDIDO = ?"),
        {m_codEmpresa, m_tipoPedido, m_codPedido});
    const bool devolucao = !ped.isEmpty() && S(ped.first(), "DEVVENDA") == QLatin1String("S");
    // For a sale-return operation, the receivables belong to the returned order, so they are read
    // under its type plus code.
    const QString chaveReceber =
        devolucao ? S(ped.first(), "TIPOPEDIDODEVOLUCAO") + S(ped.first(), "CODPEDIDODEVOLUCAO") : chave;
    m_receberGerado = std::make_unique<TReceberGerado>();
    for (const QVariantMap& d : Linhas(m_conexao,
                                       QStringLiteral("SELECT * FROM DOCUREC WHERE CODEMPRESA = ? AND NUMDOCORIG = ? ORDER BY "
                                                      "CODDOCTO"),
                                       {m_codEmpresa, chaveReceber})) {
        double valor = D(d, "VALORDOCTO");
        // For a return, the shown value is what was moved on the document, net of discount and
        // interest: movements of 100 with a 5 discount give 95.
        if (devolucao)
            valor = Valor(m_conexao,
                          QStringLiteral("SELECT COALESCE(SUM(VALORMOV - COALESCE(VALORDESC, 0) - COALESCE(JUROSMULTA, 0)), "
                                         "0) FROM MOVIREC WHERE CODEMPRESA = ? AND TIPODOCTO = ? AND CODDOCTO = ? AND "
                                         "CODCLIENTE = ?"),
                          {m_codEmpresa, S(d, "TIPODOCTO"), S(d, "CODDOCTO"), S(d, "CODCLIENTE")})
                        .toDouble();
        m_receberGerado->append({S(d, "TIPODOCTO"), S(d, "CODDOCTO"), DtH(d, "DT_VENCIMENTO"), valor});
    }
    PCaixaDe(chave);
    m_chequesGerados = std::make_unique<TChequesGerados>();
    for (const QVariantMap& c : Linhas(m_conexao, QStringLiteral("SELECT * FROM PRETERC WHERE NUMDOCORIG = ? AND CODEMPRESA = ?"),
                                       {chave, m_codEmpresa}))
        m_chequesGerados->append({S(c, "CODBANCO"), S(c, "CODAGEN"), S(c, "NUMCHEQUE"), D(c, "VLRCHEQUE")});
    m_creditoGerado = std::make_unique<TDadosCreditos>();
    m_creditoUtilizado = std::make_unique<TDadosCreditos>();
    // Credits are loaded only for an order. Each list takes the first row of its query: the credit
    // generated (type "C", no baixa) and the credit used by this order (type "M" whose baixa is
    // this order).
    if (m_numNF.isEmpty()) {
        auto copia = [&](TDadosCreditos& c) {
            const QVariantMap& r = m_ultimosCreditos.first();
            c = {S(r, "TIPODOCUMENTO"), S(r, "DOCUMENTO"), S(r, "CODCLIENTE"), S(r, "TIPOREGISTRO"), DtH(r, "DATAMOVIMENTO"),
                 D(r, "VALORMOVIMENTO")};
        };
        if (FAbreCreditos(m_codEmpresa, m_tipoPedido, m_codPedido, m_codCliente, QStringLiteral("C"), QStringLiteral("0"),
                          QStringLiteral("00000000")))
            copia(*m_creditoGerado);
        if (FAbreCreditos(m_codEmpresa, QString(), QString(), m_codCliente, QStringLiteral("M"), m_tipoPedido, m_codPedido))
            copia(*m_creditoUtilizado);
    }
}

void TCancelaFatur::PCarregaGeradosNF()
{
    if (m_numNF.isEmpty())
        return;
    m_nfGeradas = std::make_unique<TNFGeradas>();
    // Lists every non-cancelled NF of the orders linked to this NF, so the whole multi-order
    // invoicing is shown.
    const QList<QVariantMap> notas = Linhas(
        m_conexao,
        QStringLiteral("SELECT C.NUMNF, C.SERIE, C.DT_EMISSAO, C.TOTALNF FROM NFEPEDI N JOIN NFSAIDC C ON C.CODEMPRESA = "
                       "N.CODEMPRESA AND C.NUMNF = N.NUMNF AND C.SERIE = N.SERIE WHERE N.CODEMPRESA = ? AND "
                       "COALESCE(C.CANCELADO, 'N') = 'N' AND N.TIPOPEDIDO || N.CODPEDIDO IN (SELECT X.TIPOPEDIDO || X.CODPEDIDO "
                       "FROM NFEPEDI X WHERE X.CODEMPRESA = ? AND X.NUMNF = ? AND X.SERIE = ?) ORDER BY N.NUMNF, N.SERIE"),
        {m_codEmpresa, m_codEmpresa, m_numNF, m_serie});
    for (const QVariantMap& n : notas)
        m_nfGeradas->append({S(n, "NUMNF"), S(n, "SERIE"), DtH(n, "DT_EMISSAO"), D(n, "TOTALNF")});
    // When no linked NF is found, the NF itself is listed.
    if (notas.isEmpty() && FAbreNFSaidC(m_codEmpresa, QString(), QString(), m_numNF, m_serie, QString())) {
        const QVariantMap& n = m_notas.first();
        m_nfGeradas->append({S(n, "NUMNF"), S(n, "SERIE"), DtH(n, "DT_EMISSAO"), D(n, "TOTALNF")});
    }
    // Receivables and cash are looked up under the service NF's key when there is one, and under
    // "VP" plus the NF number otherwise.
    QString chave = FDocumentoReceberServico(m_numNF, m_serie, m_codEmpresa);
    if (chave.isEmpty())
        chave = QStringLiteral("VP") + m_numNF;
    QString sql = Entidades::DocumentoReceber::SqlLinhaPorCodEmpresaNumDocOrig();
    QVariantList p = {m_codEmpresa, chave};
    if (!m_serie.isEmpty()) {
        sql += QStringLiteral(" AND CODCLIENTE = ?");
        p << FClienteNota(m_numNF, m_serie);
    }
    m_receberGerado = std::make_unique<TReceberGerado>();
    for (const QVariantMap& d : Linhas(m_conexao, sql + QStringLiteral(" ORDER BY CODDOCTO"), p))
        m_receberGerado->append({S(d, "TIPODOCTO"), S(d, "CODDOCTO"), DtH(d, "DT_VENCIMENTO"), D(d, "VALORDOCTO")});
    PCaixaDe(chave);
    // The orders carried by this NF, taken from NFEPEDI.
    m_pedidosNF = std::make_unique<TPedidosNF>();
    for (const QVariantMap& n : Linhas(m_conexao,
                                       QStringLiteral("SELECT TIPOPEDIDO, CODPEDIDO FROM NFEPEDI WHERE CODEMPRESA = ? AND NUMNF = "
                                                      "? AND SERIE = ? ORDER BY TIPOPEDIDO, CODPEDIDO"),
                                       {m_codEmpresa, m_numNF, m_serie}))
        m_pedidosNF->append({S(n, "TIPOPEDIDO"), S(n, "CODPEDIDO")});
}
