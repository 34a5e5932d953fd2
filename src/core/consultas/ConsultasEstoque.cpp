/*
 * Stock lookups and actions over the movement, lot, consignment and serial-number tables, plus the
 * unit-conversion procedure. The lookups close the query they are given and reopen it with new
 * text and bound values. FExcluiUltimoMovSerie and PListaSeriesDocumento borrow the caller's
 * query; a TEstadoConsulta made on entry restores its SQL text, parameter values, open state and
 * current row when the function returns. PPosicaoEstoqueData and FConverteUnidadeProduto catch
 * database errors, either zeroing their results or showing a message and returning false.
 */
#include "core/consultas/ConsultasEstoque.h"

#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/FuncoesData.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/consultas/CondicoesConsulta.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QVariantList>

using namespace CondicoesConsulta;

bool FExisteMvGeral(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& CodProd, const QString& CodGrade,
                    const QString& TipoAgente, const QString& CodigoAgente, const QString& Documento,
                    const QString& Dt_Movimento, const QString& TipoMov)
{
    q.Close();
    TCondicoes c;
    // The branch is padded to two digits and the product to six only when given ("7" gives "07",
    // "123" gives "000123"); a blank stays blank, so Igual adds no condition.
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
    // A date field that holds only its mask, slashes and blanks, counts as no date once the
    // slashes are removed and the text is trimmed.
    QString semMascara = Dt_Movimento;
    semMascara.remove(QLatin1Char('/'));
    if (!semMascara.trimmed().isEmpty()) {
        // The date must match dd/MM/yyyy exactly; any other non-blank text raises.
        data = QDate::fromString(Dt_Movimento.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid())
            throw Exception(QStringLiteral("'%1' não é uma data válida").arg(Dt_Movimento));
        // Appended after Where(), so this clause chooses " where " or " and " itself. The day runs
        // from its midnight up to the next day's midnight.
        sql += (c.textos.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and "))
               + QStringLiteral("(DT_MOVIMENTO >= :PDataIni and DT_MOVIMENTO < :PDataFim)");
    }
    q.SQL().SetText(sql);
    c.Aplica(q);
    // Bound after Aplica, because these two values are not in c.valores.
    if (data.isValid()) {
        q.ParamByName(QStringLiteral("PDataIni")).SetAsDate(data);
        q.ParamByName(QStringLiteral("PDataFim")).SetAsDate(data.addDays(1));
    }
    q.Open();
    return !q.IsEmpty();
}

double FSaldoConsignacao(TConexao* conexao, int idConsignacao)
{
    // Types 01 and 05 add and every other type subtracts; coalesce gives 0 when there are no rows.
    // A 01 of 10 and a 02 of 3 give 7.
    return FPrimeiroValor(conexao,
                          QStringLiteral("select coalesce(sum(case when TIPOMOV in ('01', '05') then QUANTIDADE else "
                                         "-QUANTIDADE end), 0) from MVCONSIGNACAO where IDCONSIGNACAO = :P1"),
                          {idConsignacao})
        .toDouble();
}

void PPosicaoEstoqueData(TConexao* conexao, const QString& CodEmpresa, const QString& CodProd,
                         const QString& CodGrade, const QDate& data, double& quantidade, double& precoMedio,
                         double& precoCusto)
{
    // Zeroed first, so they stay 0 when there is no movement up to the date and when any error
    // occurs.
    quantidade = precoMedio = precoCusto = 0;
    try {
        TQueryBdeDbExpress q(conexao);
        // The latest movement up to the end of the day, by date and then by SEQUENCIA.
        q.SQL().SetText(QStringLiteral(
            "select first 1 TIPOMOV, ESTOQANT, QUANTIDADE, PRECOMEDIO, PRECOCUSTO from MVGERAL "
            "where CODEMPRESA = :PCodEmpresa and CODPROD = :PCodProd and CODGRADE = :PCodGrade "
            "and DT_MOVIMENTO < :PDataFim order by DT_MOVIMENTO desc, SEQUENCIA desc"));
        q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(CodEmpresa);
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(CodProd);
        // An empty grade is read as "0000".
        q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(CodGrade.isEmpty() ? QStringLiteral("0000") : CodGrade);
        q.ParamByName(QStringLiteral("PDataFim")).SetAsDate(data.addDays(1));
        q.Open();
        if (q.IsEmpty())
            return;
        const double antes = q.FieldByName(QStringLiteral("ESTOQANT")).AsFloat();
        const double qtd = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        // The row holds the stock before the movement. Types that compare as text above "50" take
        // the quantity out and the rest add it: ESTOQANT 10, QUANTIDADE 3 and TIPOMOV "51" give 7,
        // while "01" gives 13.
        quantidade = q.FieldByName(QStringLiteral("TIPOMOV")).AsString() > QLatin1String("50") ? antes - qtd : antes + qtd;
        precoMedio = q.FieldByName(QStringLiteral("PRECOMEDIO")).AsFloat();
        precoCusto = q.FieldByName(QStringLiteral("PRECOCUSTO")).AsFloat();
    } catch (const std::exception&) {
        quantidade = precoMedio = precoCusto = 0;
    }
}

bool FAbreLotes(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& TipoMov, const QString& CodFornec,
                const QString& Documento, const QString& CodProd, const QString& CodLote, const QDate& Dt_Entrada)
{
    TCondicoes c;
    c.Igual(QStringLiteral("CODEMPRESA"), QStringLiteral("PCodEmpresa"), CodEmpresa);
    c.Igual(QStringLiteral("TIPOMOV"), QStringLiteral("PTipoMov"), TipoMov);
    c.Igual(QStringLiteral("CODFORNEC"), QStringLiteral("PCodFornec"), CodFornec);
    c.Igual(QStringLiteral("DOCUMENTO"), QStringLiteral("PDocumento"), Documento);
    c.Igual(QStringLiteral("CODPROD"), QStringLiteral("PCodProd"), CodProd);
    c.Igual(QStringLiteral("CODLOTE"), QStringLiteral("PCodLote"), CodLote);
    // Matches the whole day; an invalid date adds no condition.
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

bool FConverteUnidadeProduto(TStoredProcBdeDbExpress& sp, QString& CodProd, double& Quantidade, double& Preco,
                             double& Desconto, QString& UnidadeSaida, const QString& TipoMov,
                             const QString& Converter, const QString& BaixarOutroProduto)
{
    try {
        if (sp.StoredProcName() != QLatin1String("PCONV_BAIXA_QUANT_PRECO_DESC"))
            sp.SetStoredProcName(QStringLiteral("PCONV_BAIXA_QUANT_PRECO_DESC"));
        // Makes sure the input parameters exist before they are bound, whichever database layer
        // supplies them.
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
        // All five outputs are read into locals before any argument is changed, so an exception
        // while reading leaves the caller's values untouched.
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
        // Any error is shown with the product code as passed in, and false is returned.
        MsgErro(QStringLiteral("Ocorreu o seguinte erro ao tentar converter a quantidade do produto \"") + CodProd
                + QStringLiteral("\":\n") + QString::fromUtf8(e.what()));
        return false;
    }
}

namespace {

// SQL text, parameter values and position of a query, put back on leaving.
class TEstadoConsulta
{
public:
    // Saves the SQL text, each parameter's name and value, whether the query was open and the
    // values of its current row; it must be created before the caller's query is changed.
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
    // On leaving, the text and values are put back and the query is reopened if it was open. It
    // then reads forward to the first row with equal values, so among duplicate rows it lands on
    // the first, and with no match it stops at the end.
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
    // Every field value in field order, compared as one whole list.
    QVariantList Linha() const
    {
        QVariantList r;
        TDataSet* d = m_q.DataSet();
        for (int i = 0; i < d->FieldCount(); ++i)
            r << d->Fields(i).Value();
        return r;
    }

    // A reference, so the query must outlive this object.
    TQueryBdeDbExpress& m_q;
    QString m_sql;
    QList<QPair<QString, QVariant>> m_params;
    bool m_ativa = false;
    QVariantList m_linha;
};

} // namespace

bool FExcluiUltimoMovSerie(TQueryBdeDbExpress& q, const QString& NumSerie, const QString& CodProd, int UltimoMov)
{
    // 0 means there is no movement to remove; false is returned without touching the query.
    if (UltimoMov == 0)
        return false;
    // Created before the query is changed; its destructor restores the query on every return,
    // including the early false and the catch.
    TEstadoConsulta estado(q);
    try {
        q.Close();
        // The newest serial movement for that product and serial in the current branch.
        q.SQL().SetText(QStringLiteral("SELECT FIRST 1 CODEMPRESA, TIPOMOV, CODIGOAGENTE, DOCUMENTO, CODPROD, NUMSERIE, "
                                       "ULTIMOMOV FROM CONTSER WHERE CODEMPRESA = :PCodEmpresa AND CODPROD = :PCodProd "
                                       "AND NUMSERIE = :PNumSerie ORDER BY ULTIMOMOV DESC"));
        q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(LoginContext().CodEmpresa);
        q.ParamByName(QStringLiteral("PCodProd")).SetAsString(CodProd);
        q.ParamByName(QStringLiteral("PNumSerie")).SetAsString(NumSerie);
        q.Open();
        // Deletes only when the newest movement is the one given; otherwise returns false.
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("ULTIMOMOV")).AsInteger() != UltimoMov)
            return false;
        // The key is read while the row is still open, before Close.
        QVariantList chave;
        const QStringList colunas = {QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOMOV"),
                                     QStringLiteral("CODIGOAGENTE"), QStringLiteral("DOCUMENTO"),
                                     QStringLiteral("CODPROD"), QStringLiteral("NUMSERIE")};
        for (const QString& c : colunas)
            chave << q.FieldByName(c).Value();
        q.Close();
        q.SQL().SetText(QStringLiteral("DELETE FROM CONTSER WHERE CODEMPRESA = :P0 AND TIPOMOV = :P1 AND "
                                       "CODIGOAGENTE = :P2 AND DOCUMENTO = :P3 AND CODPROD = :P4 AND NUMSERIE = :P5"));
        // Bound by position as P0 to P5, in the order of colunas.
        for (int i = 0; i < chave.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i)).SetValue(chave.at(i));
        q.ExecSQL();
        // True when the DELETE removed at least one row; every row with that key is removed.
        return q.RowsAffected() > 0;
    } catch (const std::exception&) {
        // Any database error gives false, with no message.
        return false;
    }
}

void PListaSeriesDocumento(TQueryBdeDbExpress& q, QStringList& series, QStringList& produtos, bool faixa,
                           int& quantidade, const QString& CodEmpresa, const QString& TipoMov,
                           const QString& CodigoAgente, const QString& Documento)
{
    TEstadoConsulta estado(q);
    // produtos is first read as a filter (blank entries ignored), then cleared to receive the
    // result, so the filter is copied before the clear.
    QStringList filtro;
    for (const QString& p : produtos)
        if (!p.trimmed().isEmpty())
            filtro << p.trimmed();
    series.clear();
    produtos.clear();
    quantidade = 0;

    QString sql = QStringLiteral("SELECT CODPROD, NUMSERIE, ULTIMOMOV, MOVATUAL FROM CONTSER WHERE CODEMPRESA = :PCodEmpresa "
                                 "AND TIPOMOV = :PTipoMov AND CODIGOAGENTE = :PCodigoAgente AND DOCUMENTO = :PDocumento");
    if (!filtro.isEmpty()) {
        QStringList nomes;
        // One named parameter per code, :PProd0, :PProd1 and so on, each bound below, so no code
        // is written into the SQL text.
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
    // Every row counts toward quantidade, but only some go into the lists.
    for (q.First(); !q.Eof(); q.Next()) {
        const QString serie = q.FieldByName(QStringLiteral("NUMSERIE")).AsString();
        if (faixa) {
            // A range is kept in one serial: the last number in characters
            // 28-35, the first in characters 18-25.
            quantidade += 1 + serie.mid(27, 8).trimmed().toInt() - serie.mid(17, 8).trimmed().toInt();
        } else {
            ++quantidade;
        }
        // Serials with no last movement, or whose current movement is not marked S, go into the
        // lists, trimmed.
        if (q.FieldByName(QStringLiteral("ULTIMOMOV")).AsInteger() == 0
            || q.FieldByName(QStringLiteral("MOVATUAL")).AsString().trimmed() != QLatin1String("S")) {
            series << serie.trimmed();
            produtos << q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        }
    }
}
