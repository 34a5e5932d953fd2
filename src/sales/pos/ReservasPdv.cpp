/*
 * Reads and writes stock reservations, with headers in RESERVASC and items in RESERVASI, always
 * through m_conexao and never opening or confirming a transaction itself. Helpers in the unnamed
 * namespace bind parameters by position, and Condicao grows a WHERE chain whose parameter list
 * keeps the same order as its markers. Reservations are found with their items, marked as taken by
 * a sale, released again, deleted per quote, and rebuilt from a quote under a new code. Rebuilding
 * depends on a fixed order: the quote's old reservation is deleted, a fresh code is drawn with
 * FProximaReserva, then the header is inserted before its items.
 */
#include "sales/pos/ReservasPdv.h"

#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Orcamento.h"

#include <QDateTime>

namespace {

// Parameters bind by index, not by name, so the order of p must match the order in which the
// markers appear in sql.
void Prepara(TQueryBdeDbExpress& q, const QString& sql, const QVariantList& p)
{
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
}

// Runs one statement with its own query object, which ends when the function returns.
void ExecutaReservasPdv(TConexao* c, const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(c);
    Prepara(q, sql, p);
    q.ExecSQL();
}

// Every text field read through this helper is trimmed, so codes compare without padding blanks.
QString Str(TQueryBdeDbExpress& q, const char* campo) { return q.FieldByName(QLatin1String(campo)).AsString().trimmed(); }

// Adds one condition: the first after WHERE, the others after AND, each on
// its own line.
void Condicao(TSqlReserva& r, const QString& texto, const QVariant& valor, const char* primeiraReservasPdv = "WHERE",
              const char* outras = "AND")
{
    // The first condition is chosen by an empty parameter list, which works because each call adds
    // exactly one parameter. With empresa "001" and pedido "123", the result is "SELECT * FROM
    // RESERVASC\nWHERE (CODEMPRESA = :PCODEMPRESA)\nAND (CODPEDIDO = :PCODPEDIDO)" with parameters
    // ["001", "123"].
    r.Sql += QLatin1Char('\n') + QLatin1String(r.Parametros.isEmpty() ? primeiraReservasPdv : outras) + QLatin1Char(' ') + texto;
    r.Parametros << valor;
}

} // namespace

bool TReservaPdv::FAlgumItemBaixado() const
{
    // An empty item list answers false.
    for (const TItemReservaPdv& i : Itens)
        if (i.Baixado)
            return true;
    return false;
}

QString TReservasPdv::FCodigoReserva(const QString& digitado)
{
    // No digits left answers a null string. At most nine characters are kept, then the code is
    // padded to eight and only the last eight are kept: "1234" gives "00001234" and "123456789"
    // gives "23456789".
    const QString d = FSoNumeros(digitado).left(9);
    if (d.isEmpty())
        return QString();
    return FCompletaEsquerda(d, 8, QLatin1Char('0')).right(8);
}

TSqlReserva TReservasPdv::FMontaSqlReservaC(const QString& empresa, const QString& reserva, const QString& pedido,
                                            const QString& orcamento)
{
    // Blank arguments add no condition and filled ones are bound trimmed, so all four blank
    // selects every header.
    TSqlReserva r{QStringLiteral("SELECT * FROM RESERVASC"), {}};
    if (!empresa.trimmed().isEmpty())
        Condicao(r, QStringLiteral("(CODEMPRESA = :PCODEMPRESA)"), empresa.trimmed());
    if (!reserva.trimmed().isEmpty())
        Condicao(r, QStringLiteral("(CODRESERVA = :PCODRESERVA)"), reserva.trimmed());
    if (!pedido.trimmed().isEmpty())
        Condicao(r, QStringLiteral("(CODPEDIDO = :PCODPEDIDO)"), pedido.trimmed());
    if (!orcamento.trimmed().isEmpty())
        Condicao(r, QStringLiteral("(CODORC = :PCODORC)"), orcamento.trimmed());
    return r;
}

TSqlReserva TReservasPdv::FMontaSqlReservaI(const QString& reserva, const QString& produto, const QString& grade,
                                            const QString& empresa)
{
    // Same scheme as the header select, with "And" as the joining word. SQL keywords ignore case,
    // so the result is the same.
    TSqlReserva r{QStringLiteral("SELECT * FROM RESERVASI"), {}};
    if (!reserva.trimmed().isEmpty())
        Condicao(r, QStringLiteral("(CODRESERVA = :PCODRESERVA)"), reserva.trimmed(), "WHERE", "And");
    if (!produto.trimmed().isEmpty())
        Condicao(r, QStringLiteral("(CODPROD = :PCODPROD)"), produto.trimmed(), "WHERE", "And");
    if (!grade.trimmed().isEmpty())
        Condicao(r, QStringLiteral("(CODGRADE = :PCODGRADE)"), grade.trimmed(), "WHERE", "And");
    // Reservation codes are numbered per branch: the items of one branch only.
    if (!empresa.trimmed().isEmpty())
        Condicao(r, QStringLiteral("(CODEMPRESA = :PCODEMPRESA)"), empresa.trimmed(), "WHERE", "And");
    return r;
}

bool TReservasPdv::FLocalizaReserva(const QString& empresa, const QString& codigo, TReservaPdv& reserva)
{
    // Reset first, so a caller that gets false holds an empty reservation rather than an earlier
    // one.
    reserva = TReservaPdv();
    TQueryBdeDbExpress c(m_conexao);
    // The LEFT JOIN still finds a reservation whose customer is missing, with NOME then empty.
    // Only the first row is read.
    Prepara(c,
            QStringLiteral("SELECT RESERVASC.*, CLIENTE.NOME FROM RESERVASC LEFT JOIN CLIENTE ON (RESERVASC.CODCLIENTE = "
                           "CLIENTE.CODCLIENTE) WHERE (RESERVASC.CODEMPRESA = :PCODEMPRESA) AND (RESERVASC.CODRESERVA = "
                           ":PCODRESERVA)"),
            {empresa, codigo});
    c.Open();
    if (c.IsEmpty())
        return false;
    reserva.CodEmpresa = Str(c, "CODEMPRESA");
    reserva.CodReserva = Str(c, "CODRESERVA");
    reserva.CodOrc = Str(c, "CODORC");
    reserva.CodCliente = Str(c, "CODCLIENTE");
    reserva.NomeCliente = Str(c, "NOME");
    reserva.CodVendedor = Str(c, "CODVENDEDOR");
    reserva.Usuario = Str(c, "USUARIO");
    reserva.CodPedido = Str(c, "CODPEDIDO");
    reserva.DataReserva = c.FieldByName(QStringLiteral("DATARESERVA")).AsDate();
    // Items are fetched for the same branch as the header.
    const TSqlReserva si = FMontaSqlReservaI(reserva.CodReserva, QString(), QString(), empresa);
    TQueryBdeDbExpress i(m_conexao);
    Prepara(i, si.Sql, si.Parametros);
    i.Open();
    for (i.First(); !i.Eof(); i.Next()) {
        TItemReservaPdv item;
        item.CodProd = Str(i, "CODPROD");
        const QString g = Str(i, "CODGRADE");
        // A blank grade becomes "0000", matching the struct default. Only "S" in BAIXADO counts as
        // taken.
        item.CodGrade = g.isEmpty() ? QStringLiteral("0000") : g;
        item.Quantidade = i.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        item.Preco = i.FieldByName(QStringLiteral("PRECO")).AsFloat();
        item.Baixado = Str(i, "BAIXADO") == QLatin1String("S");
        reserva.Itens << item;
    }
    return true;
}

void TReservasPdv::PMarcaReservaImportada(const QString& empresa, const QString& codigo, const QString& pedido)
{
    // A blank code does nothing. The code is trimmed before binding, while empresa and pedido are
    // bound as given.
    if (codigo.trimmed().isEmpty())
        return;
    TQueryBdeDbExpress q(m_conexao);
    Prepara(q, QStringLiteral("update RESERVASC set CODPEDIDO = :PCODPEDIDO where CODEMPRESA = :PCODEMPRESA and CODRESERVA = "
                              ":PCODRESERVA"),
            {pedido, empresa, codigo.trimmed()});
    q.ExecSQL();
    // The header is updated first, so a code that matches no header raises before any item is
    // marked.
    if (q.RowsAffected() < 1)
        throw Exception(QStringLiteral("A reserva %1 importada neste PDV não foi localizada.").arg(codigo.trimmed()));
    ExecutaReservasPdv(m_conexao,
            QStringLiteral("update RESERVASI set BAIXADO = 'S' where CODEMPRESA = :PCODEMPRESA and CODRESERVA = :PCODRESERVA"),
            {empresa, codigo.trimmed()});
}

void TReservasPdv::PLiberaReservaPedido(const QString& empresa, const QString& pedido)
{
    const TSqlReserva sc = FMontaSqlReservaC(empresa, QString(), pedido, QString());
    TQueryBdeDbExpress c(m_conexao);
    Prepara(c, sc.Sql, sc.Parametros);
    // Codes are collected before any update, because the updates clear the CODPEDIDO this query
    // filters on.
    c.Open();
    QStringList codigos;
    for (c.First(); !c.Eof(); c.Next())
        codigos << Str(c, "CODRESERVA");
    for (const QString& codigo : codigos) {
        ExecutaReservasPdv(m_conexao,
                QStringLiteral("update RESERVASC set CODPEDIDO = null where CODEMPRESA = :PCODEMPRESA and CODRESERVA = "
                               ":PCODRESERVA"),
                {empresa, codigo});
        ExecutaReservasPdv(m_conexao,
                QStringLiteral("update RESERVASI set BAIXADO = 'N' where CODEMPRESA = :PCODEMPRESA and CODRESERVA = "
                               ":PCODRESERVA"),
                {empresa, codigo});
    }
}

void TReservasPdv::PExcluiReservaOrc(const QString& empresa, const QString& orcamento)
{
    // A blank quote returns at once rather than building an unfiltered select.
    if (orcamento.trimmed().isEmpty())
        return;
    const TSqlReserva sc = FMontaSqlReservaC(empresa, QString(), QString(), orcamento);
    TQueryBdeDbExpress c(m_conexao);
    Prepara(c, sc.Sql, sc.Parametros);
    c.Open();
    QStringList codigos;
    for (c.First(); !c.Eof(); c.Next())
        codigos << Str(c, "CODRESERVA");
    for (const QString& codigo : codigos) {
        // Items are deleted before their header for each reservation.
        ExecutaReservasPdv(m_conexao, QStringLiteral("delete from RESERVASI where CODEMPRESA = :PCODEMPRESA and CODRESERVA = :PCODRESERVA"),
                {empresa, codigo});
        ExecutaReservasPdv(m_conexao, QStringLiteral("delete from RESERVASC where CODEMPRESA = :PCODEMPRESA and CODRESERVA = :PCODRESERVA"),
                {empresa, codigo});
    }
}

int TReservasPdv::FProximaReserva()
{
    // Codes come from the generator, so two stations never draw the same one;
    // codes written before it (digits kept in 8 characters) are stepped over.
    auto valor = [this](const QString& sql, const QVariantList& p = {}) {
        TQueryBdeDbExpress q(m_conexao);
        Prepara(q, sql, p);
        q.Open();
        // Reads the first column as a float and truncates it. An empty result gives 0.
        return q.IsEmpty() ? 0LL : qlonglong(q.DataSet()->Fields(0).AsFloat());
    };
    // Only all-digit codes are considered, so a code with letters never breaks the bigint cast.
    const qlonglong maior = valor(QStringLiteral("select coalesce(max(cast(CODRESERVA as bigint)), 0) from RESERVASC where "
                                                 "CODRESERVA similar to '[0-9]+'"));
    qlonglong n = valor(QStringLiteral("select gen_id(G_CODRESERVA, 1) from RDB$DATABASE"));
    // This moves the generator just past the largest code. With a largest code of 120 and a first
    // draw of 100, the step is 21 and the generator answers 121.
    if (n <= maior)
        n = valor(QStringLiteral("select gen_id(G_CODRESERVA, cast(:P1 as bigint)) from RDB$DATABASE"), {maior - n + 1});
    // Any code already stored in its eight-digit form is skipped by drawing again, one at a time.
    while (valor(QStringLiteral("select count(*) from RESERVASC where CODRESERVA = :P1"),
                 {QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'))}) > 0)
        n = valor(QStringLiteral("select gen_id(G_CODRESERVA, 1) from RDB$DATABASE"));
    return int(n);
}

void TReservasPdv::PRestauraReservaOrcamento(const QString& empresa, const QString& orcamento, const QString& usuario,
                                             const TEstoqueDisponivel& disponivel)
{
    if (orcamento.trimmed().isEmpty())
        return;
    TQueryBdeDbExpress cab(m_conexao);
    Prepara(cab, Entidades::Orcamento::SqlLinhaPorCodEmpresaCodOrcNomeado(),
            {empresa, orcamento.trimmed()});
    cab.Open();
    // Nothing happens unless the quote header exists and reserves its goods.
    if (cab.IsEmpty() || Str(cab, "GERARESERVA") != QLatin1String("S"))
        return;
    // The quote's current reservation is removed before the new one is made, so the quote never
    // holds two.
    PExcluiReservaOrc(empresa, orcamento);
    const QString codigo = QStringLiteral("%1").arg(FProximaReserva(), 8, 10, QLatin1Char('0'));
    const QDate data = cab.FieldByName(QStringLiteral("DATAORCAMENTO")).AsDate();
    // Empty texts are written as a typed null instead of an empty string. An invalid quote date is
    // also written as null, and a valid one at midnight.
    auto nulo = [](const QString& t) { return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t); };
    ExecutaReservasPdv(m_conexao,
            QStringLiteral("insert into RESERVASC (CODRESERVA, DATARESERVA, CODEMPRESA, CODVENDEDOR, CODCLIENTE, USUARIO, "
                           "CODORC) values (:P1, :P2, :P3, :P4, :P5, :P6, :P7)"),
            {codigo, data.isValid() ? QVariant(QDateTime(data, QTime(0, 0))) : QVariant(QMetaType::fromType<QDateTime>()),
             empresa, nulo(Str(cab, "CODVENDEDOR")), nulo(Str(cab, "CODCLIENTE")), nulo(usuario), orcamento.trimmed()});
    TQueryBdeDbExpress it(m_conexao);
    Prepara(it, QStringLiteral("select CODPROD, CODGRADE, QUANTIDADE, PRECOUNIT from ORCITEM where CODEMPRESA = :PCODEMPRESA "
                               "and CODORC = :PCODORC"),
            {empresa, orcamento.trimmed()});
    it.Open();
    for (it.First(); !it.Eof(); it.Next()) {
        const QString prod = Str(it, "CODPROD");
        // A blank grade becomes "0000", as in the reservation items.
        const QString grade = Str(it, "CODGRADE").isEmpty() ? QStringLiteral("0000") : Str(it, "CODGRADE");
        const double qtde = it.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        // With no disponivel the check is skipped. A shortfall raises after the header and any
        // earlier items have been written, leaving those writes to the caller's transaction.
        if (disponivel && disponivel(prod, grade) < qtde)
            throw Exception(QStringLiteral("Não há estoque para o produto ") + prod + QStringLiteral(".\rNão será possível "
                                                                                                  "cancelar o PDV, pois a "
                                                                                                  "reserva não poderá ser "
                                                                                                  "restaurada."));
        ExecutaReservasPdv(m_conexao,
                QStringLiteral("insert into RESERVASI (CODEMPRESA, CODRESERVA, CODPROD, QUANTIDADE, PRECO, BAIXADO, CODGRADE) "
                               "values (:P1, :P2, :P3, :P4, :P5, 'N', :P6)"),
                {empresa, codigo, prod, qtde, it.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat(), grade});
    }
}

QVector<TReservaPdv> TReservasPdv::FReservasAbertas(const QString& empresa)
{
    TQueryBdeDbExpress q(m_conexao);
    // The INNER JOIN leaves out reservations without a matching customer. An item whose BAIXADO is
    // null counts as not taken.
    q.SQL().SetText(QStringLiteral(
        "Select ReservasC.CodReserva, ReservasC.DataReserva, Cliente.Nome From ReservasC Inner Join Cliente On "
        "Cliente.CodCliente = ReservasC.CodCliente Where ReservasC.CodEmpresa = :CodEmpresa And Exists (Select * From "
        "ReservasI Where ReservasI.CodEmpresa = ReservasC.CodEmpresa And ReservasI.CodReserva = ReservasC.CodReserva And "
        "(ReservasI.Baixado <> 'S' Or ReservasI.Baixado Is Null)) ORDER BY Cliente.Nome"));
    q.ParamByName(QStringLiteral("CodEmpresa")).SetAsString(empresa);
    q.Open();
    QVector<TReservaPdv> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TReservaPdv reserva;
        // Only the branch, code, customer name and date are filled; items stay empty.
        reserva.CodEmpresa = empresa;
        reserva.CodReserva = q.FieldByName(QStringLiteral("CODRESERVA")).AsString().trimmed();
        reserva.NomeCliente = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
        reserva.DataReserva = q.FieldByName(QStringLiteral("DATARESERVA")).AsDate();
        r.push_back(reserva);
    }
    return r;
}
