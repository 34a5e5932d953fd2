/*
 * Builds and prints the report of agreement sales: Linhas reads invoice headers joined with their
 * customers into plain records, and EscreveListagem turns those records into columns through the
 * caller's callback, adding a total. The filter's optional conditions are added to the statement
 * and bound under the same tests, so each placeholder present gets its value. FilialCadastrada and
 * ConvenioCadastrado check the filter's codes.
 */
#include "finance/ConsultasCliConveniado.h"

#include "core/FuncoesNumero.h"

#include "core/GravadorRegistro.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Filial.h"

#include <QDateTime>

bool TConsultasCliConveniado::FilialCadastrada(const QString& codigo) const
{
    return Entidades::Filial::Existe(m_conexao, codigo);
}

bool TConsultasCliConveniado::ConvenioCadastrado(const QString& codigo) const
{
    return FExisteLinha(m_conexao, QStringLiteral("select 1 from CARTCON where CODIGO = :P1"), {codigo});
}

QList<TLinhaCliConveniado> TConsultasCliConveniado::Linhas(const TFiltroCliConveniado& filtro) const
{
    QString sql = QStringLiteral(" select  e.codempresa, c.nome as cliente, e.vlrconvenio, e.Convenio, e.tipopedido, "
                                 "e.codpedido, e.conveniado, e.matricula, e.dt_movimento from encefat e ,cliente c "
                                 "where  c.codcliente = e.codcliente and e.vlrconvenio > 0 ");
    // The branch range applies only when both ends are given; a single end is ignored.
    const bool empresas = !filtro.empresaInicial.isEmpty() && !filtro.empresaFinal.isEmpty();
    if (filtro.periodo)
        sql += QStringLiteral(" and e.dt_movimento between :pdatini and :pdatafim ");
    if (empresas)
        sql += QStringLiteral(" and e.codempresa between :pempresa1 and :pempresa2 ");
    if (!filtro.convenio.isEmpty())
        sql += QStringLiteral(" and e.Convenio = :PConvenio ");
    // Rows come by movement date, then customer name, then the agreement holder.
    sql += QStringLiteral(" order by e.dt_movimento, c.nome, e.conveniado");
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    if (filtro.periodo) {
        // The period covers whole days: from 00:00 of the first day to 23:59:59 of the last.
        q.ParamByName(QStringLiteral("pdatini")).SetValue(QDateTime(filtro.inicio, QTime(0, 0)));
        q.ParamByName(QStringLiteral("pdatafim")).SetValue(QDateTime(filtro.fim, QTime(23, 59, 59)));
    }
    if (empresas) {
        q.ParamByName(QStringLiteral("pempresa1")).SetAsString(filtro.empresaInicial);
        q.ParamByName(QStringLiteral("pempresa2")).SetAsString(filtro.empresaFinal);
    }
    if (!filtro.convenio.isEmpty())
        q.ParamByName(QStringLiteral("PConvenio")).SetAsString(filtro.convenio);
    q.Open();
    QList<TLinhaCliConveniado> r;
    for (; !q.Eof(); q.Next()) {
        TLinhaCliConveniado l;
        l.empresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString();
        l.cliente = q.FieldByName(QStringLiteral("CLIENTE")).AsString();
        l.valor = q.FieldByName(QStringLiteral("VLRCONVENIO")).AsFloat();
        l.conveniado = q.FieldByName(QStringLiteral("CONVENIADO")).AsString();
        l.movimento = q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDate();
        l.matricula = q.FieldByName(QStringLiteral("MATRICULA")).AsString();
        l.tipoPedido = q.FieldByName(QStringLiteral("TIPOPEDIDO")).AsString();
        l.pedido = q.FieldByName(QStringLiteral("CODPEDIDO")).AsString();
        r << l;
    }
    return r;
}

void TConsultasCliConveniado::EscreveListagem(const QList<TLinhaCliConveniado>& linhas, const TColunaListagem& coluna)
{
    double total = 0;
    // An empty list prints the notice but still prints the rule and a zero total below it.
    if (linhas.isEmpty())
        coluna(QStringLiteral("Nenhum dado encontrado!"), 1, true);
    for (const TLinhaCliConveniado& l : linhas) {
        coluna(l.empresa, 0, false);
        coluna(l.cliente.left(40), 8, false);
        // The value is formatted with two decimals and thousands grouping, then padded on the left
        // to ten characters; longer texts are kept whole.
        coluna(FFormataValorMascara(QStringLiteral("###,##0.00"), l.valor).rightJustified(10), 52, false);
        coluna(l.conveniado.left(25), 68, false);
        coluna(l.movimento.isValid() ? l.movimento.toString(QStringLiteral("dd/MM/yyyy")) : QString(), 100, false);
        coluna(l.matricula, 115, false);
        coluna(l.tipoPedido, 130, false);
        coluna(l.pedido, 135, true);
        // The total adds the unrounded values, so it can differ from the sum of the printed ones
        // by rounding.
        total += l.valor;
    }
    coluna(QString(145, QLatin1Char('=')), 0, true);
    coluna(QStringLiteral("TOTAL: "), 40, false);
    coluna(FFormataValorMascara(QStringLiteral("###,##0.00"), total), 50, true);
}
