/*
 * Holds the delivery control's shared rules: the built-in status and event tables, status text and
 * colour lookups, and the updates that release, cancel and delete a document's delivery header
 * (ENTREGAC) and its items (ENTREGAI). A document is found by document, type and company through
 * FIdEntregaDocumento, and the later steps work on that IDENTREGAC. Items count as being delivered
 * when their status is non-empty and outside the free list, and that check guards cancelling and
 * deleting. The parameter readers get a single column of the parameter tables. Reads without a
 * given connection use the one located by name in Principal.
 */
#include "sales/printing/delivery/ControleEntrega.h"

#include "core/Excecoes.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTime>

namespace {

// One built-in status: its text, its colour as text in the form FCorDeTexto reads, and whether it
// counts as being in delivery.
struct TStatusFixo {
    const char* descricao;
    const char* cor;
    bool emEntrega;
};

// Position defines the code. Entry i gets the code i+1 as two digits, so the order of the rows
// must not change.
const TStatusFixo kStatus[] = {
    {"AGUARDANDO RETIRADA PELO CLIENTE", "$00DFFFDF", false},
    {"MERCADORIA EM CARREGAMENTO", "clWhite", false},
    {"AGUARDANDO LIBERAÇÃO DE VEÍCULO", "$E9E8FF", true},
    {"MERCADORIA EM TRANSITO", "$00CCE6FF", true},
    {"MERCADORIA RETIRADA PELO CLIENTE", "$E9E8FF", true},
    {"MERCADORIA ENTREGUE", "$E9E8FF", true},
    {"MERCADORIA ENTREGUE PARCIALMENTE", "$E9E8FF", true},
    {"MERCADORIA NÃO ENTREGUE", "$E9E8FF", true},
    {"DOCUMENTO CANCELADO/DEVOLVIDO PELO CLIENTE", "$E9E8FF", true},
    {"AGUARDANDO RETIRADA EM OUTRA FILIAL", "$00FFD7D7", false},
    {"MERCADORIA A COMPRAR", "$00FFD5FF", false},
    {"MERCADORIA DE SEPARAÇÃO", "$00D5FFFF", false},
    {"ITEM DE TROCA NÃO DEVOLVIDO", "$008AB6D7", false},
    {"ITEM DE TROCA DEVOLVIDO", "$0062D99A", true},
};
constexpr int kNumStatus = int(sizeof(kStatus) / sizeof(kStatus[0]));

// One built-in event: its name, group and function. The function is empty for most events.
struct TEventoFixo {
    const char* nome;
    const char* grupo;
    const char* funcao;
};

// As with the statuses, the two-digit code of an event is its position plus one.
const TEventoFixo kEventos[] = {
    {"ENTREGA DE PRODUTOS AO CLIENTE", "EXPEDIÇÃO INTERNA", "EXPEDIDOR"},
    {"SEPARA PRODUTOS PARA ENTREGA", "EXPEDIÇÃO INTERNA", "SEPARADOR"},
    {"ESTORNO DE MERCADORIA ENTREGUE", "EXPEDIÇÃO INTERNA", ""},
    {"ESTORNO DE MERCADORIA SEPARADA", "EXPEDIÇÃO INTERNA", ""},
    {"DEFINE ITEM DE COMPRA", "EXPEDIÇÃO INTERNA", ""},
    {"ESTORNA ITEM DE COMPRA", "EXPEDIÇÃO INTERNA", ""},
    {"RETIRADA EM OUTRA FILIAL", "EXPEDIÇÃO INTERNA", ""},
    {"CANCELAMENTO DE ENTREGA", "EXPEDIÇÃO INTERNA", ""},
    {"ESTORNO DE CANCELAMENTO DE ENTREGA", "EXPEDIÇÃO INTERNA", ""},
    {"LIBERA PESO SUPERIOR NO VEÍCULO", "MONTAGEM DE CARGAS", ""},
    {"LIBERA FRETE SUPERIOR", "MONTAGEM DE CARGAS", ""},
    {"DEFINIÇÃO DE VALOR DE FRETE", "MONTAGEM DE CARGAS", "PRANCHETEIRO"},
    {"MONTAGEM FÍSICA DE CARGAS", "MONTAGEM DE CARGAS", "MONTADOR"},
    {"DESMONTA CARGAS", "MONTAGEM DE CARGAS", ""},
    {"TROCA DE VEÍCULO", "MONTAGEM DE CARGAS", ""},
    {"LIBERA SAÍDA DE VEÍCULO", "LIBERAÇÃO DE VEÍCULOS", "CONFERENTE SAIDA"},
    {"CANCELA SAÍDA DE VEÍCULOS", "LIBERAÇÃO DE VEÍCULOS", ""},
    {"FINALIZAÇÃO DO TRANPORTE", "FECHAMENTO DE ENTREGAS", "CONFERENTE FINAL"},
    {"CANCELAMENTO DO TRANSPORTE", "FECHAMENTO DE ENTREGAS", ""},
    {"TROCA DE VEÍCULO LIBERADO", "FECHAMENTO DE ENTREGAS", ""},
    {"REEMISSÃO DE VALE FRETE", "CONTROLE DE ENTREGA", ""},
    {"REDISTRIBUIÇÃO E AGRUPAMENTO DE ITENS", "CONTROLE DE ENTREGA", ""},
    {"IMPRESSÃO DE NOTA FISCAL", "CONTROLE DE ENTREGA", ""},
    {"DEVOLUCAO DE PRODUTOS", "EXPEDIÇÃO INTERNA", ""},
    {"ESTORNO DE DEVOLUCAO DE PRODUTOS", "EXPEDIÇÃO INTERNA", "EXPEDIDOR"},
};
constexpr int kNumEventos = int(sizeof(kEventos) / sizeof(kEventos[0]));

// Statuses that leave a document free to be changed, deleted or cancelled.
const char* const kStatusLivres = "'01', '02', '10', '11', '12', '13'";

// The tables are stored as UTF-8 byte strings, and this turns them into QString.
QString U(const char* t) { return QString::fromUtf8(t); }

QObject* Principal() { return FLocalizaConexao(QStringLiteral("ZeZidivud")); }

// Index (0-based) of a code in a built-in table of n entries, or -1.
int IndiceCodigo(const QString& codigo, int n)
{
    bool ok = false;
    const int v = codigo.trimmed().toInt(&ok);
    return ok && v >= 1 && v <= n ? v - 1 : -1;
}

QString Hora() { return QTime::currentTime().toString(QStringLiteral("hh:mm")); }

// Accepts only plain identifiers, so that table and column names can be safely put into SQL text,
// where they cannot be bound parameters.
bool Identificador(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return re.match(nome).hasMatch();
}

// One PARAMENTREGA/PARAFAT/PARAPDV column as text; empty when there is no row.
QString LeParametro(const QString& tabela, const QString& coluna)
{
    // Both names are checked before they are joined into SQL. A bad name throws, and some callers
    // catch that.
    if (!Identificador(tabela) || !Identificador(coluna))
        throw Exception(QStringLiteral("Nome de coluna inválido: ") + coluna);
    TQueryBdeDbExpress q(Principal());
    // "first 1" reads only the first row of the parameter table.
    q.SQL().SetText(QStringLiteral("select first 1 ") + coluna + QStringLiteral(" as RES from ") + tabela);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("RES")).AsString();
}

} // namespace

// Builds the default statuses from the table, with codes "01" upward, text, colour and the
// in-delivery flag.
QList<TStatusCE> StatusCEPadrao()
{
    QList<TStatusCE> r;
    for (int i = 0; i < kNumStatus; ++i)
        r << TStatusCE{QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), U(kStatus[i].descricao), U(kStatus[i].cor),
                       kStatus[i].emEntrega};
    return r;
}

// Builds the default events with codes "01" upward. The last field is always true.
QList<TEventoCE> NomeEventoCE()
{
    QList<TEventoCE> r;
    for (int i = 0; i < kNumEventos; ++i)
        r << TEventoCE{QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), U(kEventos[i].nome), U(kEventos[i].grupo),
                       U(kEventos[i].funcao), true};
    return r;
}

// STATUSCE wins over the built-in table. The code is looked up exactly as given, and only the
// fallback trims it and reads it as a number.
QString DescricaoStatusCE(const QString& codigo)
{
    TQueryBdeDbExpress q(Principal());
    q.SQL().SetText(QStringLiteral("select first 1 DESCRICAO from STATUSCE where EVENTO = :EVENTO"));
    q.ParamByName(QStringLiteral("EVENTO")).SetAsString(codigo);
    q.Open();
    if (!q.IsEmpty())
        return q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    const int i = IndiceCodigo(codigo, kNumStatus);
    return i < 0 ? QString() : U(kStatus[i].descricao);
}

// Pads the code to two digits before the lookup, so "3" looks for "03". If STATUSCE has no row,
// the built-in colour is used.
QString CorStatusCE(const QString& codigo)
{
    const QString dois = codigo.trimmed().rightJustified(2, QLatin1Char('0'));
    TQueryBdeDbExpress q(Principal());
    q.SQL().SetText(QStringLiteral("select first 1 CORGRID from STATUSCE where EVENTO = :EVENTO"));
    q.ParamByName(QStringLiteral("EVENTO")).SetAsString(dois);
    q.Open();
    if (!q.IsEmpty())
        return q.FieldByName(QStringLiteral("CORGRID")).AsString();
    const int i = IndiceCodigo(codigo, kNumStatus);
    return i < 0 ? QString() : U(kStatus[i].cor);
}

// Turns a colour text into a QColor. A known colour name is matched after trimming and without
// regard to case. Otherwise the text must be "$" followed by 1 to 8 hex digits. Anything else
// gives an invalid QColor.
QColor FCorDeTexto(const QString& texto)
{
    static const QList<QPair<QString, QColor>> nomes = {
        {QStringLiteral("clBlack"), QColor(0, 0, 0)},         {QStringLiteral("clMaroon"), QColor(128, 0, 0)},
        {QStringLiteral("clGreen"), QColor(0, 128, 0)},       {QStringLiteral("clOlive"), QColor(128, 128, 0)},
        {QStringLiteral("clNavy"), QColor(0, 0, 128)},        {QStringLiteral("clPurple"), QColor(128, 0, 128)},
        {QStringLiteral("clTeal"), QColor(0, 128, 128)},      {QStringLiteral("clGray"), QColor(128, 128, 128)},
        {QStringLiteral("clSilver"), QColor(192, 192, 192)},  {QStringLiteral("clRed"), QColor(255, 0, 0)},
        {QStringLiteral("clLime"), QColor(0, 255, 0)},        {QStringLiteral("clYellow"), QColor(255, 255, 0)},
        {QStringLiteral("clBlue"), QColor(0, 0, 255)},        {QStringLiteral("clFuchsia"), QColor(255, 0, 255)},
        {QStringLiteral("clAqua"), QColor(0, 255, 255)},      {QStringLiteral("clWhite"), QColor(255, 255, 255)},
        {QStringLiteral("clMoneyGreen"), QColor(192, 220, 192)}, {QStringLiteral("clSkyBlue"), QColor(166, 202, 240)},
        {QStringLiteral("clCream"), QColor(255, 251, 240)},   {QStringLiteral("clMedGray"), QColor(160, 160, 164)},
        {QStringLiteral("clDkGray"), QColor(128, 128, 128)},  {QStringLiteral("clLtGray"), QColor(192, 192, 192)},
    };
    const QString t = texto.trimmed();
    for (const auto& [nome, cor] : nomes)
        if (t.compare(nome, Qt::CaseInsensitive) == 0)
            return cor;
    if (!t.startsWith(QLatin1Char('$')) || t.size() < 2 || t.size() > 9)
        return QColor();
    bool ok = false;
    const quint32 v = t.mid(1).toUInt(&ok, 16);
    if (!ok)
        return QColor();
    // The lowest byte is red, the next green and the third blue. Bits above the third byte are
    // dropped. "$0000FF" gives red 255, and "$FF0000" gives blue 255.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Asks for the password unless EVENTOSCE holds a value for the event other than empty or "S". A
// non-numeric code and a missing row both ask.
bool EventoPedeSenha(const QString& codigo)
{
    bool ok = false;
    const int numero = codigo.trimmed().toInt(&ok);
    if (!ok)
        return true;
    TQueryBdeDbExpress q(Principal());
    q.SQL().SetText(QStringLiteral("select first 1 PEDESENHA from EVENTOSCE where CODEVENTO = :COD"));
    q.ParamByName(QStringLiteral("COD")).SetAsInteger(numero);
    q.Open();
    if (q.IsEmpty())
        return true;
    const QString pede = q.FieldByName(QStringLiteral("PEDESENHA")).AsString();
    return pede.isEmpty() || pede == QLatin1String("S");
}

// Empty means no status and is not in delivery. Any other value is in delivery unless it matches
// one of the free codes exactly, quotes included. "01" is free, while "03" and "1" count as in
// delivery.
bool FStatusEmEntrega(const QString& status)
{
    if (status.isEmpty())
        return false;
    return !QString::fromLatin1(kStatusLivres).contains(QLatin1Char('\'') + status + QLatin1Char('\''));
}

// Releases a document for delivery. It stamps the login's movement date on the header and then
// sets each item's starting status from its delivery type, with the status date and time. Any
// Exception is rethrown with a prefix, after the override cursor is restored when the program runs
// as a GUI.
void LiberaEntrega(const QString& codEmpresa, const QString& documento, const QString& tipo, QObject* conexao)
{
    try {
        const QDate data = LoginContext().DataMovimentoData();
        const int id = FIdEntregaDocumento(documento, tipo, codEmpresa, conexao);
        const QString hora = Hora();
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("update ENTREGAC set LIBERADOPARAENTREGA = :DATA where DOCUMENTO = :DOC and TIPO = :TIPO "
                                    "and CODEMPRESA = :EMP"));
        q.ParamByName(QStringLiteral("DATA")).SetAsDate(data);
        q.ParamByName(QStringLiteral("DOC")).SetAsString(documento);
        q.ParamByName(QStringLiteral("TIPO")).SetAsString(tipo);
        q.ParamByName(QStringLiteral("EMP")).SetAsString(codEmpresa);
        q.ExecSQL();
        // Status by type, each with the status date and time restarted.
        const QString base = QStringLiteral("update ENTREGAI set STATUS = :STATUS, DATAINICIOSTATUS = :DATA, "
                                            "HORAINICIOSTATUS = :HORA where IDENTREGAC = :ID and CODEMPRESA = :EMP and ");
        // The four updates touch items by type. Items with no type or a type outside E, L, C and D
        // get "01". Type D items are left unchanged.
        const QList<QPair<QString, QString>> passos = {
            {QStringLiteral("01"), QStringLiteral("coalesce(TIPOENTREGA, '') not in ('E', 'L', 'C', 'D')")},
            {QStringLiteral("02"), QStringLiteral("TIPOENTREGA = 'E'")},
            {QStringLiteral("10"), QStringLiteral("TIPOENTREGA = 'L'")},
            {QStringLiteral("11"), QStringLiteral("TIPOENTREGA = 'C'")},
        };
        for (const auto& [status, condicao] : passos) {
            q.SQL().SetText(base + condicao);
            q.ParamByName(QStringLiteral("STATUS")).SetAsString(status);
            q.ParamByName(QStringLiteral("DATA")).SetAsDate(data);
            q.ParamByName(QStringLiteral("HORA")).SetAsString(hora);
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            q.ParamByName(QStringLiteral("EMP")).SetAsString(codEmpresa);
            q.ExecSQL();
        }
        // Picked up at the document's own branch: an ordinary pick-up.
        q.SQL().SetText(QStringLiteral("update ENTREGAI set TIPOENTREGA = 'R', STATUS = '01' where IDENTREGAC = :ID and "
                                    "CODEMPRESA = :EMP and TIPOENTREGA = 'L' and FILIALRETIRADA = :FILIAL"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("EMP")).SetAsString(codEmpresa);
        q.ParamByName(QStringLiteral("FILIAL")).SetAsString(codEmpresa);
        q.ExecSQL();
    } catch (const Exception& e) {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
        throw Exception(QStringLiteral("Erro ao liberar a entrega!\n") + e.Message());
    }
}

// Clears the header's release date and every item's status, status date and time, and delivery
// date. It returns true or throws with a prefixed message, and never returns false.
bool CancelaEntrega(int idEntregaC, const QString& codEmpresa, QObject* conexao)
{
    try {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("update ENTREGAC set LIBERADOPARAENTREGA = null where IDENTREGAC = :ID and CODEMPRESA = :EMP"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(idEntregaC);
        q.ParamByName(QStringLiteral("EMP")).SetAsString(codEmpresa);
        q.ExecSQL();
        q.SQL().SetText(QStringLiteral("update ENTREGAI set STATUS = null, DATAINICIOSTATUS = null, HORAINICIOSTATUS = null, "
                                    "DATAENTREGA = null where IDENTREGAC = :ID and CODEMPRESA = :EMP"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(idEntregaC);
        q.ParamByName(QStringLiteral("EMP")).SetAsString(codEmpresa);
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Ocorreu um erro ao cancelar a entrega. ") + e.Message());
    }
    return true;
}

// A null connection falls back to the main one. It returns 0 when the document has no delivery
// header, and callers use that 0 as "none".
int FIdEntregaDocumento(const QString& documento, const QString& tipo, const QString& codEmpresa, QObject* conexao)
{
    TQueryBdeDbExpress q(conexao ? conexao : Principal());
    q.SQL().SetText(QStringLiteral("select first 1 IDENTREGAC from ENTREGAC where DOCUMENTO = :DOC and TIPO = :TIPO and "
                                "CODEMPRESA = :EMP"));
    q.ParamByName(QStringLiteral("DOC")).SetAsString(documento);
    q.ParamByName(QStringLiteral("TIPO")).SetAsString(tipo);
    q.ParamByName(QStringLiteral("EMP")).SetAsString(codEmpresa);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("IDENTREGAC")).AsInteger();
}

// Refuses to cancel when any item is already in delivery. Otherwise it cancels by the id found,
// which can be 0.
bool BuscaIdEntregaC(const QString& documento, const QString& tipo, const QString& codEmpresa, QObject* conexao)
{
    const int id = FIdEntregaDocumento(documento, tipo, codEmpresa, conexao);
    if (FItensEmEntrega(id, codEmpresa))
        return false;
    return CancelaEntrega(id, codEmpresa, conexao);
}

// Counts items whose status is non-empty and outside the free list. In SQL a null status fails the
// comparison and is not counted.
bool FItensEmEntrega(int idEntregaC, const QString& codEmpresa)
{
    TQueryBdeDbExpress q(Principal());
    q.SQL().SetText(QStringLiteral("select count(*) as EMENTREGA from ENTREGAI where IDENTREGAC = :ID and CODEMPRESA = :EMP and "
                                "STATUS <> '' and STATUS not in (") +
                 QString::fromLatin1(kStatusLivres) + QStringLiteral(")"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(idEntregaC);
    q.ParamByName(QStringLiteral("EMP")).SetAsString(codEmpresa);
    q.Open();
    return q.FieldByName(QStringLiteral("EMENTREGA")).AsInteger() > 0;
}

// Reads one column of the first matching row. The key is bound as P0 and each extra condition as
// P1, P2 and so on. A key column K with one condition TIPO builds "where K = :P0 and TIPO = :P1".
// Every name is checked before it enters the SQL.
QVariant FBuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave, const QVariant& valor,
                     const QList<QPair<QString, QVariant>>& condicoes)
{
    for (const QString& nome : {tabela, campo, campoChave})
        if (!Identificador(nome))
            throw Exception(QStringLiteral("Nome inválido na consulta: ") + nome);
    QString sql = QStringLiteral("select first 1 ") + campo + QStringLiteral(" as RES from ") + tabela + QStringLiteral(" where ") +
                  campoChave + QStringLiteral(" = :P0");
    for (int i = 0; i < condicoes.size(); ++i) {
        if (!Identificador(condicoes[i].first))
            throw Exception(QStringLiteral("Nome inválido na consulta: ") + condicoes[i].first);
        sql += QStringLiteral(" and ") + condicoes[i].first + QStringLiteral(" = :P%1").arg(i + 1);
    }
    TQueryBdeDbExpress q(Principal());
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("P0")).SetValue(valor);
    for (int i = 0; i < condicoes.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(condicoes[i].second);
    q.Open();
    // With no row the result is the integer 0, which looks the same as a stored 0.
    if (q.IsEmpty())
        return 0;
    return q.FieldByName(QStringLiteral("RES")).Value();
}

// A document without a delivery header has nothing to delete and counts as done. With items in
// delivery, an error is shown and nothing is deleted.
bool FExcluiEntregaDocumento(const QString& documento, const QString& tipo, const QString& codEmpresa, QObject* conexao)
{
    const int id = FIdEntregaDocumento(documento, tipo, codEmpresa, conexao);
    if (id == 0)
        return true;
    if (FItensEmEntrega(id, codEmpresa)) {
        MsgErro(QStringLiteral("Existem itens entregues neste documento."));
        return false;
    }
    return ExcluiEntrega(id, codEmpresa, conexao);
}

// Each delete uses its own query. A failure shows an error and returns false at once.
bool ExcluiEntrega(int idEntregaC, const QString& codEmpresa, QObject* conexao)
{
    // The header goes only after its rows: a failed row delete keeps it.
    for (const char* tabela : {"ENTREGAI", "ENTREGAC"}) {
        try {
            TQueryBdeDbExpress q(conexao);
            q.SQL().SetText(QStringLiteral("delete from ") + QString::fromLatin1(tabela) +
                         QStringLiteral(" where IDENTREGAC = :ID and CODEMPRESA = :EMP"));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(idEntregaC);
            q.ParamByName(QStringLiteral("EMP")).SetAsString(codEmpresa);
            q.ExecSQL();
        } catch (const Exception& e) {
            MsgErro(QStringLiteral("Ocorreu um erro ao excluir os itens da entrega.") + e.Message());
            return false;
        }
    }
    return true;
}

// Returns true when no item of the invoice's orders has a status other than empty, "03" or "05".
// Items with a null status are not counted.
bool BuscaItensEntregaNF(const QString& numNf, const QString& codEmpresa)
{
    // The invoice's orders are its NFEPEDI rows; their delivery rows are
    // found through their header (document and branch of the order).
    TQueryBdeDbExpress q(Principal());
    q.SQL().SetText(QStringLiteral("select count(*) as QTD from NFEPEDI n join ENTREGAC c on c.DOCUMENTO = n.CODPEDIDO and "
                                "c.CODEMPRESA = n.CODEMPRESA join ENTREGAI i on i.IDENTREGAC = c.IDENTREGAC and "
                                "i.CODEMPRESA = c.CODEMPRESA where n.CODEMPRESA = :EMP and n.NUMNF = :NF and "
                                "i.STATUS <> '' and i.STATUS not in ('03', '05')"));
    q.ParamByName(QStringLiteral("EMP")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("NF")).SetAsString(numNf);
    q.Open();
    return q.FieldByName(QStringLiteral("QTD")).AsInteger() == 0;
}

// Detaches the cancelled invoice from every item of the company that points to it. Errors are
// rethrown with a prefix.
void LimpaNFEntrega(const QString& numNf, const QString& codEmpresa, QObject* conexao)
{
    try {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("update ENTREGAI set NUMNF = null where NUMNF = :NF and CODEMPRESA = :EMP"));
        q.ParamByName(QStringLiteral("NF")).SetAsString(numNf);
        q.ParamByName(QStringLiteral("EMP")).SetAsString(codEmpresa);
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Ocorreu um erro ao atualizar dados do cancelamento da NF na entrega. ") + e.Message());
    }
}

// Each call advances the Firebird generator by one, so a number is used up even if no row is ever
// written with it.
int ProximoIdEntregaC()
{
    TQueryBdeDbExpress q(Principal());
    q.SQL().SetText(QStringLiteral("select gen_id(GEN_ID_ENTREGA_C, 1) as IDENTREGAC from RDB$DATABASE"));
    q.Open();
    return q.FieldByName(QStringLiteral("IDENTREGAC")).AsInteger();
}

int ProximoIdEntregaI()
{
    TQueryBdeDbExpress q(Principal());
    q.SQL().SetText(QStringLiteral("select gen_id(GEN_ID_ENTREGA_I, 1) as IDENTREGAI from RDB$DATABASE"));
    q.Open();
    return q.FieldByName(QStringLiteral("IDENTREGAI")).AsInteger();
}

// Both the billing and the PDV parameter must be "S". The PDV parameter is read only when the
// billing one is.
bool FUtilizaControleEntrega()
{
    return LeParametro(QStringLiteral("PARAFAT"), QStringLiteral("UTILIZACONTROLEENTREGA")) == QLatin1String("S") &&
           LeParametro(QStringLiteral("PARAPDV"), QStringLiteral("CONTROLEENTREGAPDV")) == QLatin1String("S");
}

void PBuscaImprimeEntregaFinalPDV(QString& valor)
{
    valor = LeParametro(QStringLiteral("PARAMENTREGA"), QStringLiteral("IMPRIMEENTREGAFINALPDV"));
}

bool FImportaEntregaOrc()
{
    return LeParametro(QStringLiteral("PARAPDV"), QStringLiteral("IMPORTAENTREGAORC")) == QLatin1String("S");
}

bool FUtilizaTipoProduto()
{
    return LeParametro(QStringLiteral("PARAMENTREGA"), QStringLiteral("UTILIZATIPOPRODUTO")) == QLatin1String("S");
}

// Any Exception while reading, such as a bad column name, makes the answer false.
bool FEntregaItensOutraFilial()
{
    try {
        return LeParametro(QStringLiteral("PARAMENTREGA"), QStringLiteral("ENTREGAITENSOUTRAFILIAL")) == QLatin1String("S");
    } catch (const Exception&) {
        return false;
    }
}

// The truck unit is trimmed. Any Exception while reading leaves it empty.
void PBuscaUnidadeCaminhao(QString& unidade)
{
    try {
        unidade = LeParametro(QStringLiteral("PARAMENTREGA"), QStringLiteral("UNIDADECAMINHAO")).trimmed();
    } catch (const Exception&) {
        unidade.clear();
    }
}

// The column name comes from the caller and is checked by LeParametro. A bad name, like any other
// Exception, gives an empty value.
void PBuscaParamEntrega(const QString& coluna, QString& valor)
{
    try {
        valor = LeParametro(QStringLiteral("PARAMENTREGA"), coluna);
    } catch (const Exception&) {
        valor.clear();
    }
}
