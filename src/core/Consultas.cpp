/*
 * Builds and opens the lookup queries for customers, orders, shifts, titles, lots and stock moves,
 * and checks typed codes against them, warning the user. It also wraps the stored procedures for
 * credit, unit conversion and bank balance. Most lookups go through TCondicoes: each filled filter
 * adds a parenthesised clause and its binding, and Where joins the clauses with "and".
 * AbreComCondicoes then closes the caller's query, sets the text, binds and opens it, and answers
 * whether rows came back. TEstadoConsulta lets the serial-number functions borrow the caller's
 * query and give it back as it was.
 */
#include "core/Consultas.h"
#include "core/FuncoesTexto.h"

#include "core/Excecoes.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QVariantList>
#include <cmath>

namespace {

// Holds clauses and the values for their named parameters. A blank filter adds neither, so the
// statement never has a placeholder left without a value.
struct TCondicoes {
    QStringList textos;
    QList<QPair<QString, QVariant>> valores;
    void Igual(const QString& coluna, const QString& parametro, const QString& valor)
    {
        if (valor.trimmed().isEmpty())
            return;
        textos << QStringLiteral("(%1 = :%2)").arg(coluna, parametro);
        valores.append({parametro, valor});
    }
    // Equality on a date column (TIMESTAMP): the whole day; only when the
    // text is a valid date.
    void Data(const QString& coluna, const QString& parametro, const QString& texto)
    {
        // A blank or unreadable text gives an invalid QDate, which the overload below skips.
        Data(coluna, parametro, FTextoParaData(texto.trimmed()));
    }
    void Data(const QString& coluna, const QString& parametro, const QDate& data)
    {
        if (!data.isValid())
            return;
        // Example: the date 05/03 with parameter PDt gives (col >= :PDtIni and col < :PDtFim),
        // bound to midnight of that day and of the next. Rows at any time of that day match.
        textos << QStringLiteral("(%1 >= :%2Ini and %1 < :%2Fim)").arg(coluna, parametro);
        valores.append({parametro + QStringLiteral("Ini"), QDateTime(data, QTime(0, 0))});
        valores.append({parametro + QStringLiteral("Fim"), QDateTime(data.addDays(1), QTime(0, 0))});
    }
    // The column begins with the value.
    void Prefixo(const QString& coluna, const QString& parametro, const QString& valor)
    {
        if (valor.trimmed().isEmpty())
            return;
        // Matches by prefix, and the value is bound trimmed, unlike Igual, which binds it as
        // given.
        textos << QStringLiteral("(%1 starting with :%2)").arg(coluna, parametro);
        valores.append({parametro, valor.trimmed()});
    }
    QString Where() const
    {
        // Empty when no filter was filled, so the statement then reads the whole table.
        return textos.isEmpty() ? QString() : QStringLiteral(" where ") + textos.join(QStringLiteral(" and "));
    }
    void Aplica(TQueryBdeDbExpress& q) const
    {
        for (const auto& [nome, valor] : valores)
            q.ParamByName(nome).SetValue(valor);
    }
};

} // namespace

QString FZeros(const QString& codigo, int largura)
{
    const QString c = codigo.trimmed();
    // Example: "12" at width 6 gives "000012". A code as long as the width, or longer, comes back
    // trimmed and otherwise unchanged.
    return c.size() >= largura ? c : c.rightJustified(largura, QLatin1Char('0'));
}

bool FAbreEncefat(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& TipoPedido,
                  const QString& CodPedido, const QString& CodCliente)
{
    // Closed first, because the text and parameters of the query are replaced below.
    q.Close();
    TCondicoes c;
    // The branch is zero-filled before Igual checks it for blank, so a blank branch becomes "00"
    // and is still filtered.
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"), FZeros(CodEmpresa, 2));
    c.Igual(QStringLiteral("TIPOPEDIDO"), QStringLiteral("PTipoPedido"), TipoPedido);
    c.Igual(QStringLiteral("CODPEDIDO"), QStringLiteral("PCodPedido"), CodPedido);
    c.Igual(QStringLiteral("CODCLIENTE"), QStringLiteral("PCodCliente"), CodCliente);
    q.SQL().SetText(QStringLiteral("SELECT * FROM ENCEFAT") + c.Where());
    c.Aplica(q);
    q.Open();
    return !q.IsEmpty();
}

bool FAbreProduto(TQueryBdeDbExpress& q, const QString& CodProd)
{
    q.Close();
    TCondicoes c;
    c.Igual(QStringLiteral("CODPROD"), QStringLiteral("PCodProd"), CodProd);
    q.SQL().SetText(QStringLiteral("Select * From Produto") + c.Where());
    c.Aplica(q);
    q.Open();
    return !q.IsEmpty();
}

bool FExisteMvGeral(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& CodProd, const QString& CodGrade,
                    const QString& TipoAgente, const QString& CodigoAgente, const QString& Documento,
                    const QString& Dt_Movimento, const QString& TipoMov)
{
    q.Close();
    TCondicoes c;
    // Here a blank branch or product stays blank and adds no filter. Filled ones are zero-filled
    // to 2 and 6 digits.
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"),
            CodEmpresa.trimmed().isEmpty() ? QString() : FZeros(CodEmpresa, 2));
    c.Igual(QStringLiteral("CODPROD"), QStringLiteral("PCodProd"),
            CodProd.trimmed().isEmpty() ? QString() : FZeros(CodProd, 6));
    c.Igual(QStringLiteral("CODGRADE"), QStringLiteral("PCodGrade"), CodGrade);
    c.Igual(QStringLiteral("TIPOAGENTE"), QStringLiteral("PTipoAgente"), TipoAgente);
    c.Igual(QStringLiteral("CODIGOAGENTE"), QStringLiteral("PCodigoAgente"), CodigoAgente);
    c.Igual(QStringLiteral("DOCUMENTO"), QStringLiteral("PDocumento"), Documento);
    c.Igual(QStringLiteral("TIPOMOV"), QStringLiteral("PTipoMov"), TipoMov);
    QString sql = QStringLiteral("Select * From MvGeral") + c.Where();
    QDate data;
    QString semMascara = Dt_Movimento;
    // An empty date mask leaves only slashes and spaces; with the slashes removed, a blank text
    // means no date filter.
    semMascara.remove(QLatin1Char('/'));
    if (!semMascara.trimmed().isEmpty()) {
        // Parsed strictly as dd/MM/yyyy, so any other filled text throws instead of being ignored.
        data = QDate::fromString(Dt_Movimento.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid())
            throw Exception(QStringLiteral("'%1' não é uma data válida").arg(Dt_Movimento));
        // The date clause is written here rather than through TCondicoes. The joining word
        // therefore depends on whether any equality filter was added.
        sql += (c.textos.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and "))
               + QStringLiteral("(DT_MOVIMENTO >= :PDataIni and DT_MOVIMENTO < :PDataFim)");
    }
    q.SQL().SetText(sql);
    c.Aplica(q);
    // Bound after Aplica, because these two parameter names are not in TCondicoes.
    if (data.isValid()) {
        q.ParamByName(QStringLiteral("PDataIni")).SetAsDate(data);
        q.ParamByName(QStringLiteral("PDataFim")).SetAsDate(data.addDays(1));
    }
    q.Open();
    return !q.IsEmpty();
}

void PPosicaoEstoqueData(TConexao* conexao, const QString& CodEmpresa, const QString& CodProd,
                         const QString& CodGrade, const QDate& data, double& quantidade, double& precoMedio,
                         double& precoCusto)
{
    // Zeroed first, so an early return for no rows leaves the outputs at zero.
    quantidade = precoMedio = precoCusto = 0;
    try {
        TQueryBdeDbExpress q(conexao);
        // The latest move up to the end of the given day, taking the highest SEQUENCIA within a
        // date, gives the position on that day.
        q.SQL().SetText(QStringLiteral(
            "select first 1 TIPOMOV, ESTOQANT, QUANTIDADE, PRECOMEDIO, PRECOCUSTO from MVGERAL "
            "where CODEMPRESA = :PCodEmpresa and CODPROD = :PCodProd and CODGRADE = :PCodGrade "
            "and DT_MOVIMENTO < :PDataFim order by DT_MOVIMENTO desc, SEQUENCIA desc"));
        q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(CodEmpresa);
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(CodProd);
        // A product with no grid is looked up under grid "0000".
        q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(CodGrade.isEmpty() ? QStringLiteral("0000") : CodGrade);
        q.ParamByName(QStringLiteral("PDataFim")).SetAsDate(data.addDays(1));
        q.Open();
        if (q.IsEmpty())
            return;
        const double antes = q.FieldByName(QStringLiteral("ESTOQANT")).AsFloat();
        const double qtd = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        // TIPOMOV is compared as text, and a type above "50" took stock out. Example: ESTOQANT 10
        // and QUANTIDADE 3 give 7 for type "51" and 13 for type "01".
        quantidade = q.FieldByName(QStringLiteral("TIPOMOV")).AsString() > QLatin1String("50") ? antes - qtd : antes + qtd;
        precoMedio = q.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat();
        precoCusto = q.FieldByName(QStringLiteral("PRECOCUSTO")).AsFloat();
    } catch (const std::exception&) {
        quantidade = precoMedio = precoCusto = 0;
    }
}

// ---------------------------------------------------------------------------
// Customers, orders, shifts, titles and lots

namespace {

// Reopens the query with the statement and the conditions.
// On the BDE layer a procedure's parameters are handed over by the caller;
// on dbExpress they come from the server. Either way they exist afterwards.
void GaranteParametros(TStoredProcBdeDbExpress& sp, const QStringList& entradas)
{
    // Only the first input name is looked up. When it exists, all are taken to exist; otherwise
    // every name in the list is added.
    if (sp.Params().FindParam(entradas.first()))
        return;
    for (const QString& nome : entradas)
        sp.AdicionaParametro(new TParam(nome));
}

// The shared tail of the lookups below; ordem is appended after the where clause exactly as given.
bool AbreComCondicoes(TQueryBdeDbExpress& q, const QString& select, const TCondicoes& c,
                      const QString& ordem = QString())
{
    q.Close();
    q.SQL().SetText(select + c.Where() + ordem);
    c.Aplica(q);
    q.Open();
    return !q.IsEmpty();
}

QString EmpresaZeros(const QString& CodEmpresa)
{
    // Blank stays blank, so no branch filter is added; anything else is zero-filled to two digits.
    return CodEmpresa.trimmed().isEmpty() ? QString() : FZeros(CodEmpresa, 2);
}

} // namespace

bool FAbreCliente(TQueryBdeDbExpress& q, const QString& CodCliente)
{
    TCondicoes c;
    c.Igual(QStringLiteral("CodCliente"), QStringLiteral("PCodCliente"), CodCliente);
    return AbreComCondicoes(q, QStringLiteral("Select * From Cliente"), c);
}

bool FAbrePedidoC(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& TipoPedido,
                  const QString& CodPedido, const QString& CodCliente)
{
    TCondicoes c;
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"), EmpresaZeros(CodEmpresa));
    c.Igual(QStringLiteral("TIPOPEDIDO"), QStringLiteral("PTipoPedido"), TipoPedido);
    c.Igual(QStringLiteral("CODPEDIDO"), QStringLiteral("PCodPedido"), CodPedido);
    c.Igual(QStringLiteral("CODCLIENTE"), QStringLiteral("PCodCliente"), CodCliente);
    return AbreComCondicoes(q, QStringLiteral("SELECT * FROM PEDIDOC"), c);
}

bool FAbrePedidoI(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& TipoPedido,
                  const QString& CodPedido, const QString& CodCliente, const QString& CodProd,
                  const QString& CodGrade)
{
    TCondicoes c;
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"), EmpresaZeros(CodEmpresa));
    c.Igual(QStringLiteral("TIPOPEDIDO"), QStringLiteral("PTipoPedido"), TipoPedido);
    c.Igual(QStringLiteral("CODPEDIDO"), QStringLiteral("PCodPedido"), CodPedido);
    c.Igual(QStringLiteral("CODCLIENTE"), QStringLiteral("PCodCliente"), CodCliente);
    c.Igual(QStringLiteral("CODPROD"), QStringLiteral("PCodProd"), CodProd);
    c.Igual(QStringLiteral("CODGRADE"), QStringLiteral("PCodGrade"), CodGrade);
    // The items come in order within each order.
    return AbreComCondicoes(q, QStringLiteral("SELECT * FROM PEDIDOI"), c,
                            QStringLiteral(" ORDER BY CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ITEM"));
}

// Every column in the conditions is qualified with MVTURNO, because the joined tables share column
// names such as CODTURNO and CODVENDEDOR.
bool FAbreMvTurno(TQueryBdeDbExpress& q, const TFiltroMvTurno& f)
{
    TCondicoes c;
    c.Igual(QStringLiteral("MVTURNO.CODEMPRESA"), QStringLiteral("PCodEmpresa"), EmpresaZeros(f.CodEmpresa));
    // The dates are texts read through FTextoParaData; a blank or unreadable one adds no filter.
    c.Data(QStringLiteral("MVTURNO.DT_MOVIMENTO"), QStringLiteral("PDtMovimento"), f.Dt_Movimento);
    c.Igual(QStringLiteral("MVTURNO.CODTURNO"), QStringLiteral("PCodTurno"), f.CodTurno);
    c.Igual(QStringLiteral("MVTURNO.CODVENDEDOR"), QStringLiteral("PCodVendedor"), f.CodVendedor);
    c.Igual(QStringLiteral("MVTURNO.STATUS"), QStringLiteral("PStatus"), f.Status);
    c.Data(QStringLiteral("MVTURNO.DT_FECHAMENTO"), QStringLiteral("PDtFechamento"), f.Dt_Fechamento);
    c.Igual(QStringLiteral("MVTURNO.HRTERMINO"), QStringLiteral("PHrTermino"), f.HrTermino);
    // Written by hand rather than through Igual, because the value is bound as a number.
    if (!f.Controle.trimmed().isEmpty()) {
        bool ok = false;
        const int controle = f.Controle.trimmed().toInt(&ok);
        c.textos << QStringLiteral("(MVTURNO.CONTROLE = :PControle)");
        // A control number that is not a number matches no shift.
        c.valores.append({QStringLiteral("PControle"), ok ? controle : -1});
    }
    // Within one attendant the rows come in the order the shifts were opened,
    // which is the order FBuscaTurnoAberto looks for a window in.
    return AbreComCondicoes(
        q,
        QStringLiteral("SELECT MVTURNO.*, TURNOS.DESCRICAO, VENDEND.NOME FROM MVTURNO "
                       "LEFT JOIN TURNOS ON TURNOS.CODTURNO = MVTURNO.CODTURNO "
                       "LEFT JOIN VENDEND ON VENDEND.CODVENDEDOR = MVTURNO.CODVENDEDOR"),
        c,
        QStringLiteral(" ORDER BY MVTURNO.CODVENDEDOR, MVTURNO.CODEMPRESA, MVTURNO.DT_MOVIMENTO, "
                       "MVTURNO.HRABERTURA"));
}

namespace {

QTime FTextoParaHora(const QString& texto)
{
    const QString t = texto.trimmed();
    // Seconds are optional: "08:30" and "08:30:00" both parse.
    QTime h = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (!h.isValid())
        h = QTime::fromString(t, QStringLiteral("HH:mm"));
    return h;
}

} // namespace

bool FBuscaTurnoAberto(TQueryBdeDbExpress& q, const QString& CodVendedor, const QString& DataTexto,
                       const QString& HoraTexto)
{
    // The moment looked for is the given date and time. If either is unreadable, the search is
    // skipped and the function ends at the warning.
    const QDate dia = FTextoParaData(DataTexto.trimmed());
    const QTime hora = FTextoParaHora(HoraTexto);
    if (dia.isValid() && hora.isValid()) {
        TFiltroMvTurno f;
        f.CodEmpresa = LoginContext().CodEmpresa;
        f.CodVendedor = CodVendedor;
        // Only shifts with STATUS "N" are searched, for the signed-on branch and the given
        // attendant.
        f.Status = QStringLiteral("N");
        if (!f.CodEmpresa.trimmed().isEmpty() && !CodVendedor.trimmed().isEmpty() && FAbreMvTurno(q, f)) {
            const QDateTime momento(dia, hora);
            for (q.First(); !q.Eof(); q.Next()) {
                TField& fim = q.FieldByName(QStringLiteral("DT_FECHAMENTO"));
                const QTime horaFim = FTextoParaHora(q.FieldByName(QStringLiteral("HRTERMINO")).AsString());
                // A shift with no closing date, or with no readable end time, has no window and is
                // passed over.
                if (fim.IsNull() || !horaFim.isValid())
                    continue;
                const QTime horaIni = FTextoParaHora(q.FieldByName(QStringLiteral("HRABERTURA")).AsString());
                // A missing opening time counts from midnight of the move date.
                const QDateTime inicio(q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate(),
                                       horaIni.isValid() ? horaIni : QTime(0, 0));
                const QDateTime termino(fim.AsDate(), horaFim);
                // Both ends of the window are inclusive. The first shift, in the query's order,
                // whose window holds the moment wins.
                if (momento < inicio || momento > termino)
                    continue;
                // The match is written into the login context: the shift code, its caption with
                // the date as typed, and its control number.
                TLoginContext& ctx = LoginContext();
                ctx.CodTurno = q.FieldByName(QStringLiteral("CODTURNO")).AsString().trimmed();
                ctx.LegendaTurno = QStringLiteral("( TURNO: ") + ctx.CodTurno + QStringLiteral(" - ")
                                   + q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()
                                   + QStringLiteral("   ") + DataTexto.trimmed() + QStringLiteral(" )");
                ctx.ControleTurno = q.FieldByName(QStringLiteral("CONTROLE")).AsString().trimmed();
                return true;
            }
        }
    }
    // Every path without a match, including a blank branch or attendant, warns the user and
    // answers false.
    MsgAviso(QStringLiteral("Não há turno aberto para este usuário!"));
    return false;
}

bool FAbreFechamC(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& DtEncerra,
                  const QString& CodTurno, const QString& Ordem)
{
    QString ordem;
    if (!Ordem.trimmed().isEmpty()) {
        // The order is text from the caller: only column names, commas and
        // ASC/DESC are taken, so nothing else reaches the statement.
        static const QRegularExpression valida(QStringLiteral(
            R"(^\s*[A-Za-z_][A-Za-z0-9_$]*(\.[A-Za-z_][A-Za-z0-9_$]*)?(\s+(ASC|DESC))?)"
            R"((\s*,\s*[A-Za-z_][A-Za-z0-9_$]*(\.[A-Za-z_][A-Za-z0-9_$]*)?(\s+(ASC|DESC))?)*\s*$)"),
            QRegularExpression::CaseInsensitiveOption);
        // The pattern allows only identifiers, each optionally prefixed by a table name and
        // followed by ASC or DESC, separated by commas.
        if (!valida.match(Ordem).hasMatch())
            throw Exception(QStringLiteral("Ordem inválida: %1").arg(Ordem));
        // Appended only after the check has passed; an invalid order throws before any query runs.
        ordem = QStringLiteral(" ORDER BY ") + Ordem.trimmed();
    }
    TCondicoes c;
    c.Igual(QStringLiteral("FECHAMC.CODEMPRESA"), QStringLiteral("PCodEmpresa"), EmpresaZeros(CodEmpresa));
    c.Data(QStringLiteral("FECHAMC.DTENCERRA"), QStringLiteral("PDtEncerra"), DtEncerra);
    c.Igual(QStringLiteral("FECHAMC.CODTURNO"), QStringLiteral("PCodTurno"), CodTurno);
    return AbreComCondicoes(q,
                            QStringLiteral("SELECT FECHAMC.*, TURNOS.DESCRICAO FROM FECHAMC "
                                           "LEFT JOIN TURNOS ON TURNOS.CODTURNO = FECHAMC.CODTURNO"),
                            c, ordem);
}

bool FLocalizaDocuRec(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& CodCliente,
                      const QString& TipoDocto, const QString& CodDocto, const QString& NossoNumero,
                      const QString& Dt_Emissao, const QString& NumDocOrig)
{
    TCondicoes c;
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"), EmpresaZeros(CodEmpresa));
    c.Igual(QStringLiteral("CODCLIENTE"), QStringLiteral("PCodCliente"), CodCliente);
    c.Igual(QStringLiteral("TIPODOCTO"), QStringLiteral("PTipoDocto"), TipoDocto);
    // The document code matches by prefix; every other filter here is exact.
    c.Prefixo(QStringLiteral("CODDOCTO"), QStringLiteral("PCodDocto"), CodDocto);
    c.Igual(QStringLiteral("NOSSONUMERO"), QStringLiteral("PNossoNumero"), NossoNumero);
    c.Data(QStringLiteral("DT_EMISSAO"), QStringLiteral("PDtEmissao"), Dt_Emissao);
    c.Igual(QStringLiteral("NUMDOCORIG"), QStringLiteral("PNumDocOrig"), NumDocOrig);
    return AbreComCondicoes(q, QStringLiteral("SELECT * FROM DOCUREC"), c,
                            QStringLiteral(" ORDER BY CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE"));
}

bool FLocalizaMoviRec(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& CodCliente,
                      const QString& TipoDocto, const QString& CodDocto, const QString& TipoMov,
                      const QString& Dt_Movimento, const QString& NumOrd)
{
    TCondicoes c;
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"), EmpresaZeros(CodEmpresa));
    c.Igual(QStringLiteral("CODCLIENTE"), QStringLiteral("PCodCliente"), CodCliente);
    c.Igual(QStringLiteral("TIPODOCTO"), QStringLiteral("PTipoDocto"), TipoDocto);
    c.Igual(QStringLiteral("CODDOCTO"), QStringLiteral("PCodDocto"), CodDocto);
    c.Igual(QStringLiteral("TIPOMOV"), QStringLiteral("PTipoMov"), TipoMov);
    c.Data(QStringLiteral("DT_MOVIMENTO"), QStringLiteral("PDtMovimento"), Dt_Movimento);
    c.Igual(QStringLiteral("NUMORD"), QStringLiteral("PNumOrd"), NumOrd);
    return AbreComCondicoes(q, QStringLiteral("SELECT * FROM MOVIREC"), c, QStringLiteral(" ORDER BY NUMORD"));
}

bool FAbreLotes(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& TipoMov, const QString& CodFornec,
                const QString& Documento, const QString& CodProd, const QString& CodLote, const QDate& Dt_Entrada)
{
    TCondicoes c;
    // Lots take the branch as given, with no zero-fill, unlike the order and title lookups.
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"), CodEmpresa);
    c.Igual(QStringLiteral("TIPOMOV"), QStringLiteral("PTipoMov"), TipoMov);
    c.Igual(QStringLiteral("CODFORNEC"), QStringLiteral("PCodFornec"), CodFornec);
    c.Igual(QStringLiteral("DOCUMENTO"), QStringLiteral("PDocumento"), Documento);
    c.Igual(QStringLiteral("CODPROD"), QStringLiteral("PCodProd"), CodProd);
    c.Igual(QStringLiteral("CODLOTE"), QStringLiteral("PCodLote"), CodLote);
    c.Data(QStringLiteral("DT_ENTRADA"), QStringLiteral("PDtEntrada"), Dt_Entrada);
    return AbreComCondicoes(q, QStringLiteral("SELECT * FROM LOTES"), c);
}

bool FAbreLoteMovBaixa(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& TipoMov,
                       const QString& Documento, const QString& CodProd, const QString& CodLote,
                       const QDate& Dt_Movimento)
{
    TCondicoes c;
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"), CodEmpresa);
    c.Igual(QStringLiteral("TIPOMOV"), QStringLiteral("PTipoMov"), TipoMov);
    c.Igual(QStringLiteral("DOCUMENTO"), QStringLiteral("PDocumento"), Documento);
    c.Igual(QStringLiteral("CODPROD"), QStringLiteral("PCodProd"), CodProd);
    c.Igual(QStringLiteral("CODLOTE"), QStringLiteral("PCodLote"), CodLote);
    c.Data(QStringLiteral("DT_MOVIMENTO"), QStringLiteral("PDtMovimento"), Dt_Movimento);
    return AbreComCondicoes(q, QStringLiteral("SELECT * FROM LOTEMOVBAIXA"), c);
}

// ---------------------------------------------------------------------------
// Checks of typed codes

namespace {

void LimpaCliente(QLineEdit& codigo, QLineEdit* nome)
{
    codigo.clear();
    // The name box is optional.
    if (nome)
        nome->clear();
}

bool Marcado(TQueryBdeDbExpress& q, const QString& campo, const QString& valor)
{
    // Compared trimmed and ignoring case, so "s" counts as "S".
    return q.FieldByName(campo).AsString().trimmed().compare(valor, Qt::CaseInsensitive) == 0;
}

} // namespace

bool FValidaCodCliente(QLineEdit& codigo, TQueryBdeDbExpress& q, QLineEdit* nome)
{
    // A disabled or blank box passes without any query.
    if (!codigo.isEnabled() || codigo.text().trimmed().isEmpty())
        return true;
    // The zero-filled code is written back into the box before the lookup.
    codigo.setText(FZeros(codigo.text(), 8));
    // A code not found keeps what was typed; a blocked or inactive customer clears the boxes.
    if (!FAbreCliente(q, codigo.text())) {
        MsgAviso(QStringLiteral("Cliente não cadastrado!"));
        return false;
    }
    if (Marcado(q, QStringLiteral("BLOQUEADO"), QStringLiteral("S"))) {
        MsgAviso(QStringLiteral("Cliente bloqueado!"));
        LimpaCliente(codigo, nome);
        return false;
    }
    if (Marcado(q, QStringLiteral("ATIVO"), QStringLiteral("N"))) {
        MsgAviso(QStringLiteral("Cliente inativo!"));
        LimpaCliente(codigo, nome);
        return false;
    }
    return true;
}

bool FValidaCodVendedor(QLineEdit& codigo, TDataSet& vendedores)
{
    // The code is zero-filled to four digits and written back, then searched for in the open
    // dataset. On failure the text is selected and focused for retyping.
    codigo.setText(FZeros(codigo.text(), 4));
    if (vendedores.Locate(QStringLiteral("CODVENDEDOR"), codigo.text()))
        return true;
    MsgAviso(QStringLiteral("Vendedor não cadastrado!"));
    codigo.selectAll();
    codigo.setFocus();
    return false;
}

bool FVerificaCreditoCliente(TQueryBdeDbExpress& q, QLineEdit& codigo, double valorVenda, QLineEdit* nome)
{
    if (!codigo.isEnabled() || codigo.text().trimmed().isEmpty())
        return true;
    // Zero-filled for the queries only; unlike FValidaCodCliente, the box keeps what was typed.
    const QString CodCliente = FZeros(codigo.text(), 8);
    if (!FAbreCliente(q, CodCliente)) {
        MsgAviso(QStringLiteral("Cliente não cadastrado!"));
        return false;
    }
    if (Marcado(q, QStringLiteral("BLOQUEADO"), QStringLiteral("S"))) {
        MsgAviso(QStringLiteral("Este cliente está bloqueado!"));
        LimpaCliente(codigo, nome);
        return false;
    }
    if (Marcado(q, QStringLiteral("ATIVO"), QStringLiteral("N"))) {
        MsgAviso(QStringLiteral("Este cliente está desativado!"));
        LimpaCliente(codigo, nome);
        return false;
    }
    // A null validity date gives an invalid QDate, which the check at the end ignores.
    const QDate validade = q.FieldByName(QStringLiteral("DT_VALCAD")).IsNull()
                               ? QDate()
                               : q.FieldByName(QStringLiteral("DT_VALCAD")).AsDate();
    TLoginContext& ctx = LoginContext();
    // The session's movement date stands for today when it is set; otherwise the clock's date is
    // used.
    const QDate hoje = ctx.DataMovimentoData().isValid() ? ctx.DataMovimentoData() : QDate::currentDate();

    // The credit limit is not checked when the session's system is "CXA".
    if (ctx.Sistema != QLatin1String("CXA")) {
        // The procedure runs on the connection of the caller's query, and its output parameters
        // PLIMITE and PCREDITO give the limit and the credit left.
        TStoredProcBdeDbExpress sp(q.Connection());
        sp.SetStoredProcName(QStringLiteral("PCREDITODISPONIVEL"));
        GaranteParametros(sp, {QStringLiteral("PCODEMPRESA"), QStringLiteral("PCODCLIENTE")});
        sp.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(ctx.CodEmpresa);
        sp.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(CodCliente);
        sp.ExecProc();
        const double limite = sp.ParamByName(QStringLiteral("PLIMITE")).AsFloat();
        const double credito = sp.ParamByName(QStringLiteral("PCREDITO")).AsFloat();
        // A limit of zero means no limit. Otherwise a sale above the credit left is refused.
        // Example: limit 500 and credit 120 refuse a sale of 150.
        if (limite > 0 && valorVenda > credito) {
            MsgAviso(QStringLiteral("Atenção!\rO saldo deste cliente irá ultrapassar o limite de crédito do mesmo.\r"
                                    "Esta venda será autorizada somente através da senha de liberação!"));
            return false;
        }
    }

    // A second query on the same connection, so the customer row stays in q for the caller.
    TQueryBdeDbExpress aux(q.Connection());
    aux.SQL().SetText(QStringLiteral("SELECT FIRST 1 BLOQCLIDEBITO FROM PARACAD"));
    aux.Open();
    // Overdue titles block the sale only when PARACAD's BLOQCLIDEBITO is "S".
    if (!aux.IsEmpty() && aux.FieldByName(QStringLiteral("BLOQCLIDEBITO")).AsString().trimmed() == QLatin1String("S")) {
        // Titles in situation 1 or 3 that fell due strictly before today count as overdue.
        aux.SQL().SetText(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM DOCUREC WHERE CODCLIENTE = :PCodCliente "
                                         "AND SITUACAO IN ('1', '3') AND DT_VENCIMENTO < :PHoje"));
        aux.ParamByName(QStringLiteral("PCodCliente")).SetAsString(CodCliente);
        aux.ParamByName(QStringLiteral("PHoje")).SetAsDate(hoje);
        aux.Open();
        if (aux.FieldByName(QStringLiteral("TOTAL")).AsInteger() > 0) {
            MsgAviso(QStringLiteral("Atenção: Este cliente possui título(s) em débito(s). Crédito bloqueado."));
            return false;
        }
    }
    // The registration has expired when the validity date is before today; on the day itself it
    // still passes.
    if (validade.isValid() && validade < hoje) {
        MsgAviso(QStringLiteral("Atenção: A data de validade do cadastro deste cliente acabou.\r"
                                "Para que o mesmo possa ter crédito é necessário renovar o cadastro!"));
        return false;
    }
    return true;
}

bool FValidaFracionado(TConexao* conexao, const QString& CodProd, const QString& QuantidadeTexto)
{
    QString texto = QuantidadeTexto.trimmed();
    // Read as a Brazilian number: thousands dots are dropped and the comma becomes the decimal
    // point, so "1.234,5" becomes 1234.5.
    texto.remove(QLatin1Char('.'));
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double quantidade = texto.toDouble(&ok);
    // Unreadable text and whole quantities pass; only a real fraction goes on to the checks.
    if (!ok || quantidade == std::floor(quantidade))
        return true;

    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT FIRST 1 CONTROLAPRODUTOFRACIONADO FROM PARAFAT"));
    q.Open();
    // Unless PARAFAT switches the control on, any fraction is accepted.
    if (q.IsEmpty()
        || q.FieldByName(QStringLiteral("CONTROLAPRODUTOFRACIONADO")).AsString().trimmed() != QLatin1String("S"))
        return true;
    // One statement reads the product and, through a self join, the product its stock is taken
    // from.
    q.SQL().SetText(QStringLiteral("SELECT P.FRACIONADO, P.CODPRODBAIXA, B.FRACIONADO AS FRACIONADOBAIXA "
                                   "FROM PRODUTO P LEFT JOIN PRODUTO B ON B.CODPROD = P.CODPRODBAIXA "
                                   "WHERE P.CODPROD = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(CodProd.trimmed());
    q.Open();
    // An unknown product passes this check.
    if (q.IsEmpty())
        return true;
    // When the product's stock is taken from another product, that other product's fraction
    // setting decides.
    const bool temBaixa = !q.FieldByName(QStringLiteral("CODPRODBAIXA")).AsString().trimmed().isEmpty();
    const QString fracionado =
        q.FieldByName(temBaixa ? QStringLiteral("FRACIONADOBAIXA") : QStringLiteral("FRACIONADO")).AsString().trimmed();
    if (fracionado == QLatin1String("S"))
        return true;
    MsgAviso(QStringLiteral("Esse produto não pode ser fracionado."));
    return false;
}

// ---------------------------------------------------------------------------
// Product statements and prices per branch

namespace {

// The columns that come from PRECOFILIAL when prices are kept per branch; shared by the select
// builder and the rewrite below.
const QStringList& ColunasPreco()
{
    static const QStringList colunas = {
        QStringLiteral("PRECO"),         QStringLiteral("PRECO2"),         QStringLiteral("PRECO3"),
        QStringLiteral("PRECO4"),        QStringLiteral("LUCRO"),          QStringLiteral("LUCRO2"),
        QStringLiteral("LUCRO3"),        QStringLiteral("LUCRO4"),         QStringLiteral("DESCPRECO"),
        QStringLiteral("DESCPRECO2"),    QStringLiteral("DESCPRECO3"),     QStringLiteral("DESCPRECO4"),
        QStringLiteral("PRECOPROMOCAO"), QStringLiteral("DT_INIPROMOCAO"), QStringLiteral("DT_FIMPROMOCAO")};
    return colunas;
}

} // namespace

QString FMontaSelectProduto(const QString& PrecoPorFilial)
{
    const bool porFilial = PrecoPorFilial.trimmed() == QLatin1String("S");
    QStringList colunas = {QStringLiteral("PRODUTO.CODPROD"),       QStringLiteral("PRODUTO.DESCRICAO"),
                           QStringLiteral("PRODUTO.UNIDADE"),       QStringLiteral("PRODUTO.REFERENCIA"),
                           QStringLiteral("PRODUTO.REFFABRICANTE"), QStringLiteral("PRODUTO.ATIVO"),
                           QStringLiteral("PRODUTO.FRACIONADO"),    QStringLiteral("PRODUTO.CODPRODBAIXA"),
                           QStringLiteral("PRODUTO.CODGRUPO"),      QStringLiteral("PRODUTO.CODSUBGRUPO"),
                           QStringLiteral("PRODUTO.TIPOPROD"),      QStringLiteral("PRODUTO.CONTROLESERIE"),
                           QStringLiteral("PRODUTO.PRODBLOQUEADO"), QStringLiteral("PRODUTO.UNIDADESAIDA")};
    for (const QString& c : ColunasPreco())
        colunas << (porFilial ? QStringLiteral("PRECOFILIAL.%1 AS %1") : QStringLiteral("PRODUTO.%1")).arg(c);
    QString sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM PRODUTO");
    if (porFilial) {
        // The branch is a code of two digits from the login context, checked
        // here before it goes into the join; callers bind only their own values.
        const QString empresa = FZeros(LoginContext().CodEmpresa, 2);
        // Example: branch "7" becomes "07" and passes; "123" stays three digits and throws.
        static const QRegularExpression digitos(QStringLiteral("^[0-9]{2}$"));
        if (!digitos.match(empresa).hasMatch())
            throw Exception(QStringLiteral("Filial inválida: %1").arg(LoginContext().CodEmpresa));
        // A left join keeps products that have no PRECOFILIAL row for the branch; their price
        // columns come back null.
        sql += QStringLiteral(" LEFT JOIN PRECOFILIAL ON PRECOFILIAL.CODPROD = PRODUTO.CODPROD AND "
                              "PRECOFILIAL.CODEMPRESA = '%1'")
                   .arg(empresa);
    }
    // The product with code "0" is always left out.
    return sql + QStringLiteral(" WHERE PRODUTO.CODPROD <> '0'");
}

void FMontaSelectProduto(const QString& PrecoPorFilial, QString& sql)
{
    sql = FMontaSelectProduto(PrecoPorFilial);
}

QString FTrocaPrecoProdutoPorFilial(const QString& sql)
{
    // Built once from ColunasPreco. Example: "PRODUTO.PRECO2" becomes "PRECOFILIAL.PRECO2",
    // because the trailing word boundary makes the alternation take the whole column name. Other
    // PRODUTO columns are left as they are.
    static const QRegularExpression preco(
        QStringLiteral(R"(\bPRODUTO\.(%1)\b)").arg(ColunasPreco().join(QLatin1Char('|'))),
        QRegularExpression::CaseInsensitiveOption);
    QString r = sql;
    // The matching ignores case, and the column name keeps the case it had in the input; only the
    // table prefix changes.
    r.replace(preco, QStringLiteral("PRECOFILIAL.\\1"));
    return r;
}

void PCriaPrecoFilial(const QString& CodProd, TQueryBdeDbExpress& q)
{
    const QString empresa = LoginContext().CodEmpresa;
    q.Close();
    // Counted first, so a branch that already has its row gets no second insert. The query is
    // closed after each step and is left closed on return.
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM PRECOFILIAL WHERE CODPROD = :PCodProd "
                                   "AND CODEMPRESA = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(CodProd);
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
    q.Open();
    const bool existe = q.FieldByName(QStringLiteral("TOTAL")).AsInteger() > 0;
    q.Close();
    if (existe)
        return;
    q.SQL().SetText(QStringLiteral("INSERT INTO PRECOFILIAL (CODPROD, CODEMPRESA) VALUES (:PCodProd, :PCodEmpresa)"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(CodProd);
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(empresa);
    q.ExecSQL();
    q.Close();
}

QString FOperacoesUsuario(TConexao* conexao)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT CODOPER FROM CDOPERC_CADUSUA WHERE USUARIO = :PUsuario ORDER BY CODOPER"));
    q.ParamByName(QStringLiteral("PUsuario")).SetAsString(LoginContext().Usuario);
    q.Open();
    QStringList codigos;
    for (q.First(); !q.Eof(); q.Next()) {
        // Stored values, but quoted as SQL literals all the same.
        codigos << QuotedStr(q.FieldByName(QStringLiteral("CODOPER")).AsString().trimmed());
    }
    if (codigos.isEmpty())
        return QString();
    // Example: operations A and B give " And CdOperC.CodOper In ('A','B')", to be appended to a
    // statement that reads CdOperC. With no operation the text is empty, which means no filter.
    return QStringLiteral(" And CdOperC.CodOper In (") + codigos.join(QLatin1Char(',')) + QLatin1Char(')');
}

// ---------------------------------------------------------------------------
// Orders

double FTotalPedido(TQueryBdeDbExpress& q, const TArgsTotalPedido& a)
{
    // The number of decimals comes from the argument when positive, else from PARAFAT, else it is
    // five.
    int casas = a.Decimais;
    if (casas <= 0) {
        TQueryBdeDbExpress p(q.Connection());
        p.SQL().SetText(QStringLiteral("SELECT FIRST 1 DECIMAISPRECOSPRODUTO FROM PARAFAT"));
        p.Open();
        casas = p.IsEmpty() ? 0 : p.FieldByName(QStringLiteral("DECIMAISPRECOSPRODUTO")).AsInteger();
        if (casas <= 0)
            casas = 5;
    }
    // The caller's query is reused for the items.
    q.Close();
    q.SQL().SetText(QStringLiteral("SELECT * FROM PEDIDOI WHERE CODEMPRESA = :PCodEmpresa AND TIPOPEDIDO = :PTipoPedido "
                                   "AND CODPEDIDO = :PCodPedido ORDER BY ITEM"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(FZeros(a.CodEmpresa, 2));
    q.ParamByName(QStringLiteral("PTipoPedido")).SetAsString(a.TipoPedido);
    q.ParamByName(QStringLiteral("PCodPedido")).SetAsString(a.CodPedido);
    q.Open();
    double itens = 0;
    double ipi = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        // Each item is (unit price minus unit discount) times quantity. The running total is
        // rounded at every step, and so is each item's IPI.
        const double valor = (q.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat()
                              - q.FieldByName(QStringLiteral("DESCONTOVLR")).AsFloat())
                             * q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        itens = FArredondaDecimais(casas, itens + valor);
        if (a.SomaIpi)
            ipi = FArredondaDecimais(casas,
                                     ipi + FArredondaDecimais(casas, valor * q.FieldByName(QStringLiteral("IPI")).AsFloat() / 100));
    }
    // The caller's query is left on its first item.
    q.First();
    double total = itens;
    if (a.AplicaDesconto) {
        // Example with two decimals: items of 18.00 and PercDesconto 10 give 16.20, and then
        // OutraDeducao and ValorDesconto are subtracted.
        total = FArredondaDecimais(casas, total * (100 - a.PercDesconto) / 100);
        total = FArredondaDecimais(casas, total - (a.OutraDeducao + a.ValorDesconto));
    }
    const QString frete = a.TipoFrete.trimmed();
    total += a.Seguro + a.OutrasDespesas;
    // Freight is added when TipoFrete is blank, "2" or "3"; any other type leaves it out.
    if (frete.isEmpty() || frete == QLatin1String("2") || frete == QLatin1String("3"))
        total += a.Frete;
    // The IPI is charged on the goods as sold; it comes after the discounts.
    total += ipi;
    // Example: items of 18.00 with 10 % IPI and no discount, freight or expenses give 18.00 + 1.80
    // = 19.80.
    return FArredondaDecimais(casas, total);
}

bool FConverteUnidadeProduto(TStoredProcBdeDbExpress& sp, QString& CodProd, double& Quantidade, double& Preco,
                             double& Desconto, QString& UnidadeSaida, const QString& TipoMov,
                             const QString& Converter, const QString& BaixarOutroProduto)
{
    try {
        // The name is set only when it differs, so a procedure already prepared keeps its
        // parameters.
        if (sp.StoredProcName() != QLatin1String("PCONV_BAIXA_QUANT_PRECO_DESC"))
            sp.SetStoredProcName(QStringLiteral("PCONV_BAIXA_QUANT_PRECO_DESC"));
        GaranteParametros(sp, {QStringLiteral("PCODPROD"), QStringLiteral("PQUANTIDADE"), QStringLiteral("PPRECO"),
                               QStringLiteral("PDESCONTO"), QStringLiteral("PUNIDADESAIDA"), QStringLiteral("PTIPOMOV"),
                               QStringLiteral("PCONVERTER_QUANT_PRECO_DESC"), QStringLiteral("PBAIXAR_OUTRO_PRODUTO")});
        sp.ParamByName(QStringLiteral("pCodProd")).SetAsString(CodProd);
        sp.ParamByName(QStringLiteral("pQuantidade")).SetAsFloat(Quantidade);
        sp.ParamByName(QStringLiteral("pPreco")).SetAsFloat(Preco);
        sp.ParamByName(QStringLiteral("pDesconto")).SetAsFloat(Desconto);
        sp.ParamByName(QStringLiteral("pUnidadeSaida")).SetAsString(UnidadeSaida);
        sp.ParamByName(QStringLiteral("pTipoMov")).SetAsString(TipoMov);
        sp.ParamByName(QStringLiteral("pConverter_Quant_Preco_Desc")).SetAsString(Converter);
        sp.ParamByName(QStringLiteral("pBaixar_Outro_Produto")).SetAsString(BaixarOutroProduto);
        sp.ExecProc();
        // Every output is read before any argument changes, so on an error the caller's values
        // stay as they were.
        const QString codigo = sp.ParamByName(QStringLiteral("psCodProd")).AsString();
        const double quantidade = sp.ParamByName(QStringLiteral("psQuantidade")).AsFloat();
        const double preco = sp.ParamByName(QStringLiteral("psPreco")).AsFloat();
        const double desconto = sp.ParamByName(QStringLiteral("psDesconto")).AsFloat();
        const QString unidade = sp.ParamByName(QStringLiteral("psUnidadeSaida")).AsString();
        CodProd = codigo;
        Quantidade = quantidade;
        Preco = preco;
        Desconto = desconto;
        UnidadeSaida = unidade;
        return true;
    } catch (const std::exception& e) {
        // Errors are shown to the user and answered with false instead of being thrown.
        MsgErro(QStringLiteral("Ocorreu o seguinte erro ao tentar converter a quantidade do produto \"") + CodProd
                + QStringLiteral("\":\n") + QString::fromUtf8(e.what()));
        return false;
    }
}

// ---------------------------------------------------------------------------
// Serial numbers (CONTSER)

namespace {

// SQL text, parameter values and position of a query, put back on leaving.
class TEstadoConsulta
{
public:
    // Copies the statement text, each parameter's name and value, whether the query was open and,
    // when it is on a row, that row's values.
    explicit TEstadoConsulta(TQueryBdeDbExpress& q) : m_q(q)
    {
        m_sql = q.SQL().Text();
        for (int i = 0; i < q.Params().Count(); ++i)
            m_params.append({q.Params().Items(i).Name(), q.Params().Items(i).Value()});
        m_ativa = q.DataSet()->Active();
        // The query may be forward-only: the position is kept as the values
        // of the current row, found again by reading forward.
        if (m_ativa && !q.IsEmpty() && !q.Eof())
            m_linha = Linha();
    }
    // Restores in order: close, the text, the saved values of the parameters the text still has,
    // reopen, then read forward to the first row equal to the saved one. With duplicate rows it
    // stops at the first of them; when no row is equal, the query ends at Eof.
    ~TEstadoConsulta()
    {
        try {
            m_q.Close();
            m_q.SQL().SetText(m_sql);
            for (const auto& [nome, valor] : m_params)
                if (TParam* p = m_q.Params().FindParam(nome))
                    p->SetValue(valor);
            if (m_ativa) {
                m_q.Open();
                if (!m_linha.isEmpty())
                    while (!m_q.Eof() && Linha() != m_linha)
                        m_q.Next();
            }
        } catch (const std::exception&) {
            // Nothing more can be done here: the caller's query stays closed.
        }
    }

private:
    // All fields of the current row in dataset order. The comparison in the destructor needs the
    // same column set after reopening.
    QVariantList Linha() const
    {
        QVariantList r;
        TDataSet* d = m_q.DataSet();
        for (int i = 0; i < d->FieldCount(); ++i)
            r << d->Fields(i).Value();
        return r;
    }

    TQueryBdeDbExpress& m_q;
    QString m_sql;
    QList<QPair<QString, QVariant>> m_params;
    bool m_ativa = false;
    QVariantList m_linha;
};

} // namespace

bool FExcluiUltimoMovSerie(TQueryBdeDbExpress& q, const QString& NumSerie, const QString& CodProd, int UltimoMov)
{
    // Zero means there is no move to undo, so nothing is read.
    if (UltimoMov == 0)
        return false;
    // Declared before the query is changed, so the caller's query is put back on every return,
    // thrown or not.
    TEstadoConsulta estado(q);
    try {
        q.Close();
        q.SQL().SetText(QStringLiteral("SELECT FIRST 1 CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, "
                                       "ULTIMOMOV FROM CONTSER WHERE CODEMPRESA = :PCodEmpresa AND CODPROD = :PCodProd "
                                       "AND NUMSERIE = :PNumSerie ORDER BY ULTIMOMOV DESC"));
        q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(LoginContext().CodEmpresa);
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(CodProd);
        q.ParamByName(QStringLiteral("PNumSerie")).SetAsString(NumSerie);
        q.Open();
        // Only the latest move of the serial may be deleted. When the newest ULTIMOMOV differs
        // from the one given, nothing is removed.
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("ULTIMOMOV")).AsInteger() != UltimoMov)
            return false;
        QVariantList chave;
        const QStringList colunas = {QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOMOV"),
                                     QStringLiteral("CODIGOAGENTE"), QStringLiteral("DOCUMENTO"),
                                     QStringLiteral("CODPROD"), QStringLiteral("NUMSERIE")};
        // The row's six key values are taken before the query is closed, then bound as P0 to P5 in
        // the same order.
        for (const QString& c : colunas)
            chave << q.FieldByName(c).Value();
        q.Close();
        q.SQL().SetText(QStringLiteral("DELETE FROM CONTSER WHERE CODEMPRESA = :P0 AND TIPOMOV = :P1 AND "
                                       "CODIGOAGENTE = :P2 AND DOCUMENTO = :P3 AND CODPROD = :P4 AND NUMSERIE = :P5"));
        for (int i = 0; i < chave.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i)).SetValue(chave.at(i));
        q.ExecSQL();
        // True only when the delete touched a row.
        return q.RowsAffected() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

void PListaSeriesDocumento(TQueryBdeDbExpress& q, QStringList& series, QStringList& produtos, bool faixa,
                           int& quantidade, const QString& CodEmpresa, const QString& TipoMov,
                           const QString& CodigoAgente, const QString& Documento)
{
    // produtos is the filter on entry and part of the result on return; blank entries in it are
    // ignored.
    TEstadoConsulta estado(q);
    QStringList filtro;
    for (const QString& p : produtos)
        if (!p.trimmed().isEmpty())
            filtro << p.trimmed();
    series.clear();
    // The outputs are cleared only after the filter has been copied out of produtos.
    produtos.clear();
    quantidade = 0;

    QString sql = QStringLiteral("SELECT CODPROD, NUMSERIE, ULTIMOMOV, MOVATUAL FROM CONTSER WHERE CODEMPRESA = :PCodEmpresa "
                                 "AND TIPOMOV = :PTipoMov AND CODIGOAGENTE = :PCodigoAgente AND DOCUMENTO = :PDocumento");
    // One placeholder per product (PProd0, PProd1 and so on), so the codes are bound rather than
    // written into the text.
    if (!filtro.isEmpty()) {
        QStringList nomes;
        for (int i = 0; i < filtro.size(); ++i)
            nomes << QStringLiteral(":PProd%1").arg(i);
        sql += QStringLiteral(" AND CODPROD IN (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY CODEMPRESA, TIPOMOV, CODPROD, NUMSERIE");
    q.Close();
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(CodEmpresa);
    q.ParamByName(QStringLiteral("PTipoMov")).SetAsString(TipoMov);
    q.ParamByName(QStringLiteral("PCodigoAgente")).SetAsString(CodigoAgente);
    q.ParamByName(QStringLiteral("PDocumento")).SetAsString(Documento);
    for (int i = 0; i < filtro.size(); ++i)
        q.ParamByName(QStringLiteral("PProd%1").arg(i)).SetAsString(filtro.at(i));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString serie = q.FieldByName(QStringLiteral("NUMSERIE")).AsString();
        // Example: a range serial with 100 in characters 18-25 and 104 in characters 28-35 counts
        // as 5.
        if (faixa) {
            // A range is kept in one serial: the last number in characters
            // 28-35, the first in characters 18-25.
            quantidade += 1 + serie.mid(27, 8).trimmed().toInt() - serie.mid(17, 8).trimmed().toInt();
        } else {
            ++quantidade;
        }
        // Every row counts in quantidade, but only rows never moved again (ULTIMOMOV 0), or not
        // marked as current, are listed, in the query's order.
        if (q.FieldByName(QStringLiteral("ULTIMOMOV")).AsInteger() == 0
            || q.FieldByName(QStringLiteral("MOVATUAL")).AsString().trimmed() != QLatin1String("S")) {
            series << serie.trimmed();
            produtos << q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        }
    }
}

// ---------------------------------------------------------------------------
// Cash and bank balances

double FSaldoCaixaData(TConexao* conexao, const QString& CodEmpresa, const QString& DataTexto)
{
    // An unreadable date answers zero without any query.
    const QDate data = FTextoParaData(DataTexto.trimmed());
    if (!data.isValid())
        return 0;
    TQueryBdeDbExpress q(conexao);
    // The latest balance dated on or before the given day; with none, the answer is zero.
    q.SQL().SetText(QStringLiteral("SELECT FIRST 1 SALDO FROM SALDOST WHERE CODEMPRESA = :PCodEmpresa "
                                   "AND DT_SALDO < :PDataFim ORDER BY DT_SALDO DESC"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(CodEmpresa);
    q.ParamByName(QStringLiteral("PDataFim")).SetAsDate(data.addDays(1));
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("SALDO")).AsFloat();
}

void PSaldoContaBancaria(TConexao* conexao, const QString& CodEmpresa, const QString& CodBanco,
                         const QString& CodAgen, const QString& Conta, const QString& DataTexto,
                         const QString& NumOrd, double& saldo, double& saldoConciliado)
{
    // Zeroed first, so an invalid date leaves both outputs at zero; errors from the procedure are
    // passed on.
    saldo = saldoConciliado = 0;
    const QDate data = FTextoParaData(DataTexto.trimmed());
    if (!data.isValid())
        return;
    TStoredProcBdeDbExpress sp(conexao);
    sp.SetStoredProcName(QStringLiteral("CALC_SALDO_ATUAL_MOVIBAN"));
    // Parameters are declared here when the layer has not fetched them. The outputs are read from
    // the same object after ExecProc.
    GaranteParametros(sp, {QStringLiteral("PCODEMPRESA"), QStringLiteral("PCODBANCO"), QStringLiteral("PCODAGEN"),
                           QStringLiteral("PCONTA"), QStringLiteral("PDATAMOV"), QStringLiteral("PNUMORD")});
    sp.ParamByName(QStringLiteral("pCodEmpresa")).SetAsString(CodEmpresa);
    sp.ParamByName(QStringLiteral("pCodBanco")).SetAsString(CodBanco);
    sp.ParamByName(QStringLiteral("pCodAgen")).SetAsString(CodAgen);
    sp.ParamByName(QStringLiteral("pConta")).SetAsString(Conta);
    sp.ParamByName(QStringLiteral("pDataMov")).SetAsDate(data);
    sp.ParamByName(QStringLiteral("pNumOrd")).SetAsString(NumOrd);
    sp.ExecProc();
    saldo = sp.ParamByName(QStringLiteral("pVlrSaldo")).AsFloat();
    saldoConciliado = sp.ParamByName(QStringLiteral("pVlrSaldoConciliado")).AsFloat();
}
