/*
 * Checks and rewrites the CONTSER serial rows of a purchase invoice item. Rows are keyed by
 * branch, type "01", invoice number, supplier and product, with supplier and product zero-padded
 * to six digits. FParametroControlaSerie, FControlaSerie and FExigeSeries decide whether serials
 * are demanded at all. The static checks validate what the dialog typed, and FMontaBuffer turns it
 * into the in-memory TSerieEntrada buffer. FConfereSeries and FConfereSerieEstoque test that
 * buffer against the database, and PExcluiSeries then replaces the item's rows with it;
 * FApagaSerie, PExcluiSeriesNota and FVerificaSeriesMovimentadas serve reversal and deletion.
 */
#include "purchases/entry/SeriesEntProd.h"
#include "purchases/dialogs/ConsultasSeriesEntProd.h"

#include "core/Excecoes.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/consultas/ConsultasEstoque.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Produto.h"
#include "core/entidades/TipoOperacao.h"

#include <QDateTime>
#include <cmath>

namespace {

const QString kTipoEntradaSeriesEntProd = QStringLiteral("01");

// Trims, then left-pads with zeros to width n so codes match the fixed-width keys: "42" with n 6
// gives "000042". A text longer than n is kept whole, because rightJustified does not truncate by
// default.
QString ZerosSeriesEntProd(const QString& t, int n) { return t.trimmed().rightJustified(n, QLatin1Char('0')); }

// A valid date becomes midnight of that day. An invalid (default) QDate becomes a typed null
// QDateTime, so the insert writes NULL instead of a bad date.
QVariant DataOuNuloSeriesEntProd(const QDate& d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime));
}

// Blank or whitespace-only text becomes a typed null string, written as NULL; any other text is
// passed as given, without trimming.
QVariant TextoOuNulo(const QString& t)
{
    return t.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// The current row of a serial is blocked: a block date, a reservation or an exit.
const QString kSqlBloqueada = QStringLiteral(
    "select first 1 NUMSERIE from CONTSER where CODPROD = :P1 and NUMSERIE = :P2 and CODEMPRESA = :P3 and "
    "MOVATUAL = 'S' and (DATABLOQUEIO is not null or TIPODOCRESERVA is not null or TIPOMOV > '50')");

} // namespace

// The connection is stored for every non-static method; the static checks never touch the
// database.
TSeriesEntProd::TSeriesEntProd(TConexao* conexao) : m_conexao(conexao) {}

bool TSeriesEntProd::FParametroControlaSerie() const
{
    // Any value other than "S" after trimming, including an empty one, means serials are not
    // controlled.
    return Entidades::ParaFat::ControleSerie(m_conexao).trimmed() ==
           QLatin1String("S");
}

bool TSeriesEntProd::FControlaSerie(const QString& codProd) const
{
    // The product code is padded to six digits before the lookup; anything but "S" answers false.
    return Entidades::Produto::ControleSerie(m_conexao, ZerosSeriesEntProd(codProd, 6))
               .trimmed() == QLatin1String("S");
}

bool TSeriesEntProd::FExigeSeries(const QString& codProd, const QString& codOper) const
{
    // The parameter and the product are tested first, so the operation is read only when both say
    // "S". The operation code is padded to three digits: "5" becomes "005".
    if (!FParametroControlaSerie() || !FControlaSerie(codProd))
        return false;
    return Entidades::TipoOperacao::AtualEst(m_conexao, ZerosSeriesEntProd(codOper, 3))
               .trimmed() == QLatin1String("S");
}

bool TSeriesEntProd::FSerieEstaBloqueada(const QString& codEmpresa, const QString& codProd,
                                         const QString& numSerie) const
{
    // True when a current row of this serial in this branch has a block date, a reservation or a
    // movement type above "50".
    return FExisteLinha(m_conexao, kSqlBloqueada, {ZerosSeriesEntProd(codProd, 6), numSerie, codEmpresa});
}

QList<TSerieEntrada> TSeriesEntProd::FSerieBloqueada(const QString& codEmpresa, const QString& numeroNf,
                                                     const QString& codFornec, const QString& codProd) const
{
    // Builds one entry per saved row of this invoice, supplier and product, ordered by serial. The
    // correlated subquery counts blocked current rows of the same serial under any document, so
    // Bloqueado reflects the serial's state now.
    QList<TSerieEntrada> lista;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral(
        "select c.NUMSERIE, c.CODPROD, c.CODEMPRESA, c.TIPOMOV, c.DOCUMENTO, c.CODIGOAGENTE, c.SEQUENCIA, c.MOVATUAL, "
        "c.DT_MOVIMENTO, c.DATAGARANTIA, c.VALOR, c.PRECOCUSTO, c.ULTIMOMOV, c.DATABLOQUEIO, c.MOTIVOBLOQUEIO, "
        "c.USUARIOBLOQUEIO, c.TIPODOCRESERVA, c.DOCTORESERVA, (select count(*) from CONTSER b where b.CODPROD = "
        "c.CODPROD and b.NUMSERIE = c.NUMSERIE and b.CODEMPRESA = c.CODEMPRESA and b.MOVATUAL = 'S' and "
        "(b.DATABLOQUEIO is not null or b.TIPODOCRESERVA is not null or b.TIPOMOV > '50')) as BLOQUEADA from CONTSER c "
        "where c.CODEMPRESA = :E and c.DOCUMENTO = :D and c.CODPROD = :P and c.TIPOMOV = :T and c.CODIGOAGENTE = :A "
        "order by c.NUMSERIE"));
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("D")).SetAsString(numeroNf);
    q.ParamByName(QStringLiteral("P")).SetAsString(ZerosSeriesEntProd(codProd, 6));
    q.ParamByName(QStringLiteral("T")).SetAsString(kTipoEntradaSeriesEntProd);
    q.ParamByName(QStringLiteral("A")).SetAsString(ZerosSeriesEntProd(codFornec, 6));
    q.Open();
    // Text fields are trimmed before being kept. Null dates become an invalid QDate, which
    // DataOuNuloSeriesEntProd turns back into NULL when PExcluiSeries rewrites the row.
    auto texto = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    auto data = [&](const char* c) {
        return q.FieldByName(QString::fromLatin1(c)).IsNull() ? QDate()
                                                               : q.FieldByName(QString::fromLatin1(c)).AsDateTime().date();
    };
    for (q.First(); !q.Eof(); q.Next()) {
        TSerieEntrada s;
        s.NumSerie = texto("NUMSERIE");
        s.CodProd = texto("CODPROD");
        s.CodEmpresa = texto("CODEMPRESA");
        s.TipoMov = texto("TIPOMOV");
        s.Documento = texto("DOCUMENTO");
        s.CodigoAgente = texto("CODIGOAGENTE");
        s.Sequencia = q.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger();
        s.MovAtual = texto("MOVATUAL");
        s.DtMovimento = data("DT_MOVIMENTO");
        s.DataGarantia = data("DATAGARANTIA");
        s.Valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        s.PrecoCusto = q.FieldByName(QStringLiteral("PRECOCUSTO")).AsFloat();
        s.UltimoMov = q.FieldByName(QStringLiteral("ULTIMOMOV")).AsInteger();
        s.DataBloqueio = data("DATABLOQUEIO");
        s.MotivoBloqueio = texto("MOTIVOBLOQUEIO");
        s.UsuarioBloqueio = texto("USUARIOBLOQUEIO");
        s.TipoDocReserva = texto("TIPODOCRESERVA");
        s.DoctoReserva = texto("DOCTORESERVA");
        // Any count above zero marks the serial; FBloqueada later reads this flag from the buffer.
        s.Bloqueado = q.FieldByName(QStringLiteral("BLOQUEADA")).AsInteger() > 0;
        lista << s;
    }
    return lista;
}

bool TSeriesEntProd::FFaltaInformarNumSer(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                                          const QString& codProd, double quantidade) const
{
    // Counts every row of the item whatever its MOVATUAL, so superseded rows also count as
    // informed.
    const int gravadas =
        FPrimeiroValor(m_conexao,
                       QStringLiteral("select count(*) from CONTSER where CODEMPRESA = :P1 and TIPOMOV = :P2 and "
                                      "CODIGOAGENTE = :P3 and DOCUMENTO = :P4 and CODPROD = :P5"),
                       {codEmpresa, kTipoEntradaSeriesEntProd, ZerosSeriesEntProd(codFornec, 6), numeroNf, ZerosSeriesEntProd(codProd, 6)})
            .toInt();
    // The quantity is rounded before comparing. With 2.6 units it rounds to 3, so two saved rows
    // still report missing serials; 2.4 rounds to 2 and passes.
    return std::round(quantidade) > gravadas;
}

QString TSeriesEntProd::FConfereSeries(const QList<TSerieEntrada>& buffer, const QString& codEmpresa,
                                       const QString& numeroNf, const QString& codProd, double quantidade) const
{
    const QString prod = ZerosSeriesEntProd(codProd, 6);
    const QString falta = QStringLiteral("Informe os nºs de série do Produto \"") + prod + QStringLiteral("\".");
    int doProduto = 0;
    for (const TSerieEntrada& s : buffer)
        if (s.CodProd == prod)
            ++doProduto;
    // Unlike FFaltaInformarNumSer, this truncates: a quantity of 2.9 demands exactly 2 buffered
    // serials. A product with no buffered serial is refused even when the quantity truncates to 0.
    if (doProduto == 0 || doProduto != static_cast<int>(std::trunc(quantidade)))
        return falta;
    // Only rows already saved are checked for blocks; serials present only in the buffer are not
    // looked up. There is no type or supplier filter, so any current row of the product under this
    // document number is included.
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select NUMSERIE from CONTSER where CODEMPRESA = :E and DOCUMENTO = :D and "
                                   "CODPROD = :P and MOVATUAL = 'S' order by NUMSERIE"));
    q.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("D")).SetAsString(numeroNf);
    q.ParamByName(QStringLiteral("P")).SetAsString(prod);
    q.Open();
    QStringList series;
    for (q.First(); !q.Eof(); q.Next())
        series << q.FieldByName(QStringLiteral("NUMSERIE")).AsString().trimmed();
    // The list is read whole and the query closed before FSerieEstaBloqueada runs its own query
    // per serial. The first blocked serial decides the message.
    q.Close();
    for (const QString& s : series)
        if (FSerieEstaBloqueada(codEmpresa, prod, s))
            return QStringLiteral("O nº de série \"") + s + QStringLiteral("\", não está mais disponivel para alteração.");
    return {};
}

QString TSeriesEntProd::FConfereQuantidadeMinima(const QList<TSerieEntrada>& buffer, const QString& codProd,
                                                 double quantidade)
{
    const QString prod = ZerosSeriesEntProd(codProd, 6);
    int n = 0;
    for (const TSerieEntrada& s : buffer)
        if (s.CodProd == prod)
            ++n;
    // No serials typed means no minimum. With three serials buffered, quantities 3 and 4 pass
    // while 2.9 is refused.
    if (n == 0 || quantidade >= n)
        return {};
    return QStringLiteral("A quantidade mínima deste produto é %1, pois possui %1 nº(s) de série cadastrado(s).").arg(n);
}

void TSeriesEntProd::PExcluiSeries(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                                   const QString& codProd, double precoNf, const QList<TSerieEntrada>& buffer)
{
    const QString prod = ZerosSeriesEntProd(codProd, 6);
    const QString fornec = ZerosSeriesEntProd(codFornec, 6);
    // The buffer's last entry must belong to this product, or nothing is deleted or written.
    // FMontaBuffer appends the edited product's rows last, so this holds after the dialog whenever
    // at least one serial was typed.
    if (buffer.isEmpty() || buffer.last().CodProd != prod)
        return;
    {
        // Every row of the item for this supplier is deleted first. Inserts below then cannot meet
        // rows already saved, and serials removed in the dialog disappear from the table.
        TQueryBdeDbExpress d(m_conexao);
        d.SQL().SetText(QStringLiteral("delete from CONTSER where CODEMPRESA = :E and DOCUMENTO = :D and CODPROD = :P "
                                       "and TIPOMOV = :T and CODIGOAGENTE = :A"));
        d.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
        d.ParamByName(QStringLiteral("D")).SetAsString(numeroNf);
        d.ParamByName(QStringLiteral("P")).SetAsString(prod);
        d.ParamByName(QStringLiteral("T")).SetAsString(kTipoEntradaSeriesEntProd);
        d.ParamByName(QStringLiteral("A")).SetAsString(fornec);
        d.ExecSQL();
    }
    // The session's movement date, read as day/month/year, dates serials that carry no date of
    // their own. An unparsable value gives an invalid date, which is written as NULL.
    const QDate movimento = QDate::fromString(LoginContext().DataMovimento, QStringLiteral("dd/MM/yyyy"));
    TGravadorRegistro gravador(m_conexao, QStringLiteral("CONTSER"),
                               {QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOMOV"), QStringLiteral("CODIGOAGENTE"),
                                QStringLiteral("DOCUMENTO"), QStringLiteral("CODPROD"), QStringLiteral("NUMSERIE")});
    gravador.NomeIntegracao = QStringLiteral("CONTSER");
    // Each serial of the product is inserted under the invoice's keys rather than its own. An
    // empty MOVATUAL becomes "S", and PRECOCUSTO always takes precoNf whatever the buffer held.
    for (const TSerieEntrada& s : buffer) {
        if (s.CodProd != prod)
            continue;
        try {
            gravador.Inclui({{QStringLiteral("NUMSERIE"), s.NumSerie},
                             {QStringLiteral("CODPROD"), prod},
                             {QStringLiteral("CODEMPRESA"), codEmpresa},
                             {QStringLiteral("TIPOMOV"), kTipoEntradaSeriesEntProd},
                             {QStringLiteral("DOCUMENTO"), numeroNf},
                             {QStringLiteral("CODIGOAGENTE"), fornec},
                             {QStringLiteral("SEQUENCIA"), s.Sequencia},
                             {QStringLiteral("MOVATUAL"), s.MovAtual.isEmpty() ? QStringLiteral("S") : s.MovAtual},
                             {QStringLiteral("DT_MOVIMENTO"), DataOuNuloSeriesEntProd(s.DtMovimento.isValid() ? s.DtMovimento : movimento)},
                             {QStringLiteral("DATAGARANTIA"), DataOuNuloSeriesEntProd(s.DataGarantia)},
                             {QStringLiteral("VALOR"), s.Valor},
                             {QStringLiteral("PRECOCUSTO"), precoNf},
                             {QStringLiteral("ULTIMOMOV"), s.UltimoMov},
                             {QStringLiteral("DATABLOQUEIO"), DataOuNuloSeriesEntProd(s.DataBloqueio)},
                             {QStringLiteral("MOTIVOBLOQUEIO"), TextoOuNulo(s.MotivoBloqueio)},
                             {QStringLiteral("USUARIOBLOQUEIO"), TextoOuNulo(s.UsuarioBloqueio)},
                             {QStringLiteral("TIPODOCRESERVA"), TextoOuNulo(s.TipoDocReserva)},
                             {QStringLiteral("DOCTORESERVA"), TextoOuNulo(s.DoctoReserva)}});
        } catch (const Exception& e) {
            // A failed insert stops the loop, with the serial named ahead of the original message.
            // Rows inserted before it remain unless the caller's transaction is rolled back.
            throw Exception(QStringLiteral("Não foi possível gravar o número de série ") + s.NumSerie +
                            QLatin1Char('\r') + e.Message());
        }
    }
}

QString TSeriesEntProd::FApagaSerie(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                                    const QString& codProd)
{
    // "*" selects every product of the invoice; it is not padded, and the product filter is left
    // out of the queries below.
    const bool todos = codProd == QLatin1String("*");
    const QString prod = todos ? codProd : ZerosSeriesEntProd(codProd, 6);
    const QString fornec = ZerosSeriesEntProd(codFornec, 6);
    TQueryBdeDbExpress q(m_conexao);
    QStringList series, produtos;
    int quantidade = 0;
    // q is filled here and reused by FExcluiUltimoMovSerie below. When quantidade comes back zero,
    // the method returns at once with nothing deleted and nothing refused.
    PListaSeriesDocumento(q, series, produtos, false, quantidade, codEmpresa, kTipoEntradaSeriesEntProd, fornec, numeroNf);
    if (quantidade == 0)
        return {};
    QStringList bloqueados;
    // Each matching product from `produtos` is quoted and kept once: "000042" becomes
    // "\"000042\"". The same quoted form is looked up when rows are filtered below.
    for (const QString& p : produtos)
        if ((todos || p == prod) && !bloqueados.contains(QLatin1Char('"') + p + QLatin1Char('"')))
            bloqueados << QLatin1Char('"') + p + QLatin1Char('"');
    // For a single product, being listed refuses the whole item: nothing is deleted, and its
    // quoted code is returned.
    if (!todos && !bloqueados.isEmpty())
        return bloqueados.first();
    // The rows are read into memory first, and the reading query is closed at the end of its block
    // before any deletion runs.
    QString sql = QStringLiteral("select CODPROD, NUMSERIE, ULTIMOMOV from CONTSER where CODEMPRESA = :E and TIPOMOV = :T "
                                 "and DOCUMENTO = :D and CODIGOAGENTE = :A");
    if (!todos)
        sql += QStringLiteral(" and CODPROD = :P");
    sql += QStringLiteral(" order by CODEMPRESA, TIPOMOV, CODPROD, NUMSERIE");
    struct TLinha {
        QString prod, serie;
        int ultimo;
    };
    QList<TLinha> linhas;
    {
        TQueryBdeDbExpress l(m_conexao);
        l.SQL().SetText(sql);
        l.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
        l.ParamByName(QStringLiteral("T")).SetAsString(kTipoEntradaSeriesEntProd);
        l.ParamByName(QStringLiteral("D")).SetAsString(numeroNf);
        l.ParamByName(QStringLiteral("A")).SetAsString(fornec);
        if (!todos)
            l.ParamByName(QStringLiteral("P")).SetAsString(prod);
        l.Open();
        for (l.First(); !l.Eof(); l.Next())
            linhas.append({l.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                           l.FieldByName(QStringLiteral("NUMSERIE")).AsString().trimmed(),
                           l.FieldByName(QStringLiteral("ULTIMOMOV")).AsInteger()});
    }
    // Under "*", listed products are skipped while the others still lose their movement. For a
    // single product, the early return above means this loop runs only when it was not listed.
    for (const TLinha& l : linhas) {
        if (bloqueados.contains(QLatin1Char('"') + l.prod + QLatin1Char('"')))
            continue;
        FExcluiUltimoMovSerie(q, l.serie, l.prod, l.ultimo);
    }
    // Zero or one product gives an empty string or the single quoted code. Three give "\"000001\",
    // \"000002\" e \"000003\"".
    if (bloqueados.size() <= 1)
        return bloqueados.join(QString());
    const QString ultimo = bloqueados.takeLast();
    return bloqueados.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

QString TSeriesEntProd::MensagemSerieMovimentada(const QString& produtos, bool alteracao)
{
    // alteracao true selects the wording for an alteration; false gives the wording for a
    // deletion.
    return produtos + (alteracao ? QStringLiteral(" não pode ser alterado, pois possui movimentos de venda ou nºs de série "
                                                  "desativados.")
                                 : QStringLiteral(" não pode ser excluído, pois possui movimentos de venda ou nºs de série "
                                                  "desativados."));
}

void TSeriesEntProd::PExcluiSeriesNota(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf,
                                       const QString& codProd)
{
    // With the parameter off, nothing is deleted even when CONTSER rows exist for the invoice.
    if (!FParametroControlaSerie())
        return;
    TQueryBdeDbExpress d(m_conexao);
    QString sql = QStringLiteral("delete from CONTSER where CODEMPRESA = :E and TIPOMOV = :T and DOCUMENTO = :D and "
                                 "CODIGOAGENTE = :A");
    // A blank product deletes the rows of every product of the invoice for this supplier. :P is
    // bound only when its filter was added, keeping the bound names in step with the SQL.
    if (!codProd.trimmed().isEmpty())
        sql += QStringLiteral(" and CODPROD = :P");
    d.SQL().SetText(sql);
    d.ParamByName(QStringLiteral("E")).SetAsString(codEmpresa);
    d.ParamByName(QStringLiteral("T")).SetAsString(kTipoEntradaSeriesEntProd);
    d.ParamByName(QStringLiteral("D")).SetAsString(numeroNf);
    d.ParamByName(QStringLiteral("A")).SetAsString(ZerosSeriesEntProd(codFornec, 6));
    if (!codProd.trimmed().isEmpty())
        d.ParamByName(QStringLiteral("P")).SetAsString(ZerosSeriesEntProd(codProd, 6));
    d.ExecSQL();
}

QString TSeriesEntProd::FVerificaSeriesMovimentadas(const QString& operacao, const QString& codEmpresa,
                                                    const QString& codFornec, const QString& numeroNf,
                                                    const QString& codProd) const
{
    // Only operation "E" is checked; any other letter, or the parameter off, answers empty.
    if (operacao != QLatin1String("E") || !FParametroControlaSerie())
        return {};
    // Rows whose MOVATUAL is not "S" have been superseded by a later movement; a single such row
    // refuses the deletion.
    QString sql = QStringLiteral("select count(*) from CONTSER where CODEMPRESA = :P1 and TIPOMOV = :P2 and "
                                 "DOCUMENTO = :P3 and CODIGOAGENTE = :P4 and MOVATUAL <> 'S'");
    QVariantList p{codEmpresa, kTipoEntradaSeriesEntProd, numeroNf, ZerosSeriesEntProd(codFornec, 6)};
    if (!codProd.trimmed().isEmpty()) {
        sql += QStringLiteral(" and CODPROD = :P5");
        p << ZerosSeriesEntProd(codProd, 6);
    }
    if (FPrimeiroValor(m_conexao, sql, p).toInt() <= 0)
        return {};
    // With a product, the warning names the padded product; without one, it refuses the whole
    // invoice.
    if (!codProd.trimmed().isEmpty())
        return QStringLiteral("Atenção!\rO Produto ") + ZerosSeriesEntProd(codProd, 6) +
               QStringLiteral(" não poderá ser excluído, pois possui movimentos de venda ou nºs de série desativados.");
    return QStringLiteral("Atenção!\rEsta N.F. não poderá ser excluída pois possuem movimentos de venda ou nºs de série "
                          "desativados.");
}

bool TSeriesEntProd::FNotaTemSerieBloqueada(const QString& codEmpresa, const QString& codProd,
                                            const QString& documento) const
{
    if (!FParametroControlaSerie())
        return false;
    // Unlike the item queries, there is no type or supplier filter here. Any current row under
    // this document number with a block, a reservation or a type above "50" counts, and :P3 is
    // added only when a product is given.
    QString sql = QStringLiteral("select first 1 1 from CONTSER where CODEMPRESA = :P1 and MOVATUAL = 'S' and "
                                 "DOCUMENTO = :P2 and (DATABLOQUEIO is not null or TIPODOCRESERVA is not null or "
                                 "TIPOMOV > '50')");
    QVariantList p{codEmpresa, documento};
    if (!codProd.trimmed().isEmpty()) {
        sql += QStringLiteral(" and CODPROD = :P3");
        p << ZerosSeriesEntProd(codProd, 6);
    }
    return FExisteLinha(m_conexao, sql, p);
}

QString TSeriesEntProd::FConfereSeriesDigitadas(const QStringList& series, int tamanho, int& linha, bool& limpa)
{
    // limpa is set only for an over-long serial. linha ends on the faulty row, or on -1 when every
    // row passes.
    limpa = false;
    QStringList vistas;
    // First pass checks length and duplicates in row order, so the first faulty row wins. Empty
    // rows are never taken as duplicates of one another.
    for (linha = 0; linha < series.size(); ++linha) {
        const QString& serie = series.at(linha);
        if (serie.size() > tamanho) {
            limpa = true;
            return QStringLiteral("Número de série inválido.\rO tamanho máximo deste campo é %1 caracteres.")
                .arg(tamanho);
        }
        if (!serie.isEmpty() && vistas.contains(serie))
            return QStringLiteral("O nº de série ") + serie + QStringLiteral(" já foi informado!");
        vistas << serie;
    }
    // Second pass, reached only when the first accepted every row: the first empty row is
    // reported.
    for (linha = 0; linha < series.size(); ++linha)
        if (series.at(linha).isEmpty())
            return QStringLiteral("Preencha todos os seriais antes de fechar o formulário.");
    linha = -1;
    return QString();
}

QString TSeriesEntProd::FNumeracaoSeries(const QString& inicio, QString fim, int linhas, int tamanho,
                                         QStringList& numeros, bool& limpa)
{
    numeros.clear();
    limpa = false;
    // Without an end, the grid's row count is used: start "1" with 5 rows gives end "5".
    if (fim.isEmpty())
        fim = QString::number(linhas);
    // Without a start there are no numbers and no message, so the caller has nothing to do.
    if (inicio.isEmpty())
        return QString();
    if (inicio.size() > tamanho || fim.size() > tamanho)
        return QStringLiteral("O tamanho do número informado excede o máximo de %1 caracteres permitidos.").arg(tamanho);
    if (!FSoDigitos(inicio) || !FSoDigitos(fim))
        return QStringLiteral("O preenchimento automático só é possível com séries que possuem somente números!");
    const qulonglong ini = inicio.toULongLong();
    qulonglong ult = fim.toULongLong();
    // A reversed range asks for both ends to be typed again, through limpa.
    if (ini > ult) {
        limpa = true;
        return QStringLiteral("Número inicial maior que número final!");
    }
    // Numbers take the width of the wider end: start "007" and end "12" give width 3, producing
    // "007" to "012".
    const int largura = std::max(inicio.size(), fim.size());
    // The range is cut to the grid: start 100, end 999 and 3 rows give 100, 101 and 102.
    if (ult - ini + 1 > qulonglong(linhas))
        ult = ini + qulonglong(linhas) - 1;
    // The linhas > 0 guard stops any number from being made when the grid has no rows.
    for (qulonglong k = ini; k <= ult && linhas > 0; ++k)
        numeros << QString::number(k).rightJustified(largura, QLatin1Char('0'));
    return QString();
}

QList<TSerieEntrada> TSeriesEntProd::FMontaBuffer(const QList<TSerieEntrada>& buffer, const QList<TSerieEntrada>& antes,
                                                  const QStringList& series, const TSerieEntrada& modelo,
                                                  const QDate& data, double precoNf)
{
    QList<TSerieEntrada> novo;
    // Rows of other products are copied first, in their order, so the edited product's rows always
    // end the buffer as PExcluiSeries requires.
    for (const TSerieEntrada& s : buffer)
        if (s.CodProd != modelo.CodProd)
            novo << s;
    for (const QString& serie : series) {
        TSerieEntrada s;
        bool achou = false;
        // A serial already known for the product keeps its saved fields, such as sequence, value,
        // blocks and reservation. Only the keys below are overwritten from modelo.
        for (const TSerieEntrada& c : antes)
            if (c.CodProd == modelo.CodProd && c.NumSerie == serie) {
                s = c;
                achou = true;
                break;
            }
        s.NumSerie = serie;
        s.CodProd = modelo.CodProd;
        s.CodEmpresa = modelo.CodEmpresa;
        s.Documento = modelo.Documento;
        s.CodigoAgente = modelo.CodigoAgente;
        // A new serial gets the dialog's date and the price rounded to four decimals: 12.345678
        // becomes 12.3457.
        if (!achou) {
            s.DtMovimento = data;
            s.PrecoCusto = std::round(precoNf * 10000) / 10000;
        }
        novo << s;
    }
    return novo;
}

QString TSeriesEntProd::FConfereSerieDigitada(const QStringList& series, int linha, int tamanho, const QString& codProd)
{
    // value() gives an empty string for a row outside the list, which is then refused as empty.
    const QString serie = series.value(linha);
    if (serie.isEmpty())
        return QStringLiteral("Número de série inválido.\rFavor digitar todos os números de séries corretamente.");
    if (serie.size() > tamanho)
        return QStringLiteral("Número de série inválido.\rO tamanho máximo deste campo é %1 caracteres.").arg(tamanho);
    // Only rows above are compared, and only by their first 20 characters. Two serials that differ
    // only after the 20th character count as the same.
    for (int l = 0; l < linha; ++l)
        if (series.value(l).left(20) == serie.left(20))
            return QStringLiteral("Este nº de série já existe na lista para o produto \"") + codProd +
                   QStringLiteral("\".");
    return QString();
}

QString TSeriesEntProd::FConfereSerieEstoque(const QString& serie, const QString& codProd, const QString& codEmpresa,
                                             const QString& numeroNf, const QString& codFornec) const
{
    // Both movements in one statement: the serial's current one in this
    // branch (its own entry by this invoice, the current movement when the
    // item is opened again, does not count) and a branch that has it in stock.
    const TSituacaoSerieEntProd situacao =
        TConsultasSeriesEntProd(m_conexao).Situacao(serie, codProd, codEmpresa, numeroNf, codFornec);
    const QString inicio = QStringLiteral("A série: ") + serie + QStringLiteral(" do produto: ") + codProd;
    // A current type below "50" is refused as already in stock, and one above as gone out. A type
    // of exactly "50", or none, falls through to the branch check.
    if (!situacao.TipoMov.isEmpty() && situacao.TipoMov < QLatin1String("50"))
        return inicio + QStringLiteral(" já consta no estoque.");
    if (!situacao.TipoMov.isEmpty() && situacao.TipoMov > QLatin1String("50"))
        return inicio + QStringLiteral(" já saiu do estoque.");
    // A branch name means another branch holds the serial in stock.
    if (!situacao.Filial.isEmpty())
        return inicio + QStringLiteral(" já consta na filial: ") + situacao.Filial + QLatin1Char('.');
    return QString();
}

QString TSeriesEntProd::FConfereSeriesEstoque(const QStringList& series, const QString& codProd,
                                              const QString& codEmpresa, const QString& numeroNf,
                                              const QString& codFornec, int& linha) const
{
    // One read transaction: the check's statement is prepared once.
    TTransacao leitura(m_conexao);
    // linha is left on the refused row. The read transaction is cancelled on both paths, since it
    // only reads.
    for (linha = 0; linha < series.size(); ++linha)
        if (const QString erro = FConfereSerieEstoque(series[linha], codProd, codEmpresa, numeroNf, codFornec);
            !erro.isEmpty()) {
            leitura.Cancela();
            return erro;
        }
    leitura.Cancela();
    linha = -1;
    return QString();
}

QStringList TSeriesEntProd::FSeriesDoProduto(const QList<TSerieEntrada>& buffer, const QString& codProd)
{
    // Codes are compared as given, so the caller must pass the same padded form the buffer holds.
    QStringList series;
    for (const TSerieEntrada& s : buffer)
        if (s.CodProd == codProd)
            series << s.NumSerie;
    return series;
}

bool TSeriesEntProd::FBloqueada(const QList<TSerieEntrada>& buffer, const QString& codProd, const QString& serie)
{
    // True only when the matching entry was flagged by FSerieBloqueada; serials added in the
    // dialog are never flagged.
    for (const TSerieEntrada& s : buffer)
        if (s.CodProd == codProd && s.NumSerie == serie && s.Bloqueado)
            return true;
    return false;
}
