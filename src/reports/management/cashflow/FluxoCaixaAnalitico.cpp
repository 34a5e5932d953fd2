/*
 * Loads and lays out the analytic cash flow. TCarregaFluxoAnalitico::Carrega runs four queries
 * (open receivables, open payables, cheques received and cheques issued but not posted), converts
 * foreign currency to "01" through the caching TConversorMoeda, sorts the rows and opens them in
 * the in-memory table. PSaldosIniciais fills the opening balances, which LinhasAbertura and
 * SaldoInicial then read, so it must run first. TContabilFluxo::Percorre walks the sorted table by
 * day and by document-or-cheque group, keeping a running balance and calling a TEscritorFluxo.
 * TLinhasFluxoAnalitico is one such writer, producing fixed-column text through TLinhaTexto.
 */
#include "reports/management/cashflow/FluxoCaixaAnalitico.h"

#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/consultas/ConsultasFinanceiro.h"
#include "core/db/Conexao.h"
#include "core/db/MemTable.h"
#include "core/db/Parametros.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Moeda.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Date parameters are sent as midnight of that day.
QVariant DataParamFluxoCaixaAnalitico(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// Opens without a record count; used where rows are only summed.
std::unique_ptr<TQueryBdeDbExpress> Abre(TConexao* conexao, const QString& sql, const QVariantList& valores)
{
    return FAbreRelatorio(conexao, sql, valores, false);
}

QString DiaFluxoCaixaAnalitico(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The open amount, with nulls taken as 0: for example, document 1000, discount 50 and paid 200
// give 750.
const QString kValorDocumento =
    QStringLiteral("COALESCE(VALORDOCTO, 0) - COALESCE(VALORDESC, 0) - COALESCE(VALORPAGO, 0)");

} // namespace

// Parameters are bound by position, so valores must follow the order of the placeholders in sql;
// their names play no part. comContagem makes the data set bidirectional so that RecordCount can
// be read.
std::unique_ptr<TQueryBdeDbExpress> FAbreRelatorio(TConexao* conexao, const QString& sql, const QVariantList& valores,
                                                   bool comContagem)
{
    auto q = std::make_unique<TQueryBdeDbExpress>(conexao);
    q->SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q->Params().Items(i).SetValue(valores[i]);
    if (comContagem)
        q->DataSet()->Unidirecional = false;
    q->Open();
    return q;
}

// Rebuilds the table from scratch and leaves it open and empty. Carrega fills the fields by
// position, so TLinhaCarga::Valores must keep this field order.
void PCriaFluxoCaixa(TMemTable& fluxo)
{
    fluxo.Close();
    fluxo.ClearFields();
    fluxo.AddField(QStringLiteral("Data"), TFieldType::Date);
    fluxo.AddField(QStringLiteral("DocCheque"), TFieldType::Integer);
    fluxo.AddField(QStringLiteral("CliFor"), TFieldType::String, 1);
    fluxo.AddField(QStringLiteral("CodEmpresa"), TFieldType::String, 2);
    fluxo.AddField(QStringLiteral("Nome"), TFieldType::String, 60);
    fluxo.AddField(QStringLiteral("TipoDocto"), TFieldType::String, 2);
    fluxo.AddField(QStringLiteral("CodDocto"), TFieldType::String, 15);
    fluxo.AddField(QStringLiteral("VlPagar"), TFieldType::Float);
    fluxo.AddField(QStringLiteral("VlReceber"), TFieldType::Float);
    fluxo.AddField(QStringLiteral("Historico"), TFieldType::String, 60);
    fluxo.Open();
}

void POrdenaFluxoCaixa(TMemTable& fluxo)
{
    // The same key order as TLinhaCarga::operator<, which Carrega uses to sort the rows before the
    // table opens.
    fluxo.SortOn(QStringLiteral("Data;DocCheque;CodEmpresa;CliFor;TipoDocto;CodDocto"));
}

// ---------------------------------------------------------------- currency

double TConversorMoeda::Converte(const QString& moeda, const QDate& data, double valor)
{
    const QString m = moeda.trimmed();
    // An empty code and "01" need no conversion.
    if (m.isEmpty() || m == QLatin1String("01"))
        return valor;
    // Without a date the conversion takes the movement date.
    if (!data.isValid())
        return valor * FConverteMoeda(m_conexao, m, QStringLiteral("01"), QString(), 1.0);
    // Factors are cached per currency and day, so the quote lookup runs once for each pair.
    const QString chave = m + QLatin1Char('|') + QString::number(data.toJulianDay());
    auto it = m_fatores.find(chave);
    if (it == m_fatores.end())
        it = m_fatores.insert(chave, Fator(m, data));
    return valor * it.value();
}

// The first request for a currency reads its multiply/divide flag and all its quotes in date
// order, and caches them. A currency with no row in the first query divides.
double TConversorMoeda::Fator(const QString& moeda, const QDate& data)
{
    auto it = m_cotacoes.find(moeda);
    if (it == m_cotacoes.end()) {
        TCotacoes c;
        auto q = Abre(m_conexao, Entidades::Moeda::SqlMultDivPorCodMoeda(), {moeda});
        c.Multiplica = !q->Eof() && q->FieldByName(QStringLiteral("MULTDIV")).AsString().trimmed() == QLatin1String("M");
        q = Abre(m_conexao,
                 QStringLiteral("SELECT DATACOTACAO, VALORCOTACAO FROM VLMOEDA WHERE CODMOEDA = :PCODMOEDA "
                                "ORDER BY DATACOTACAO"),
                 {moeda});
        TField* fData = &q->FieldByName(QStringLiteral("DATACOTACAO"));
        TField* fValor = &q->FieldByName(QStringLiteral("VALORCOTACAO"));
        for (; !q->Eof(); q->Next()) {
            c.Datas << fData->AsDateTime();
            c.Valores << fValor->AsFloat();
        }
        it = m_cotacoes.insert(moeda, c);
    }
    // The quote of the latest date not after the day (to its last second);
    // 1 when there is none or it rounds to 0 at four decimals.
    const TCotacoes& c = it.value();
    // upper_bound needs the dates in ascending order, which the ORDER BY gives; it returns the
    // first quote after the day's end. With quotes of 5.0 on day 1 and 5.5 on day 10, day 7 takes
    // 5.0, and any day before day 1 takes 1.
    const auto fim = std::upper_bound(c.Datas.cbegin(), c.Datas.cend(), QDateTime(data, QTime(23, 59, 59)));
    double cotacao = fim == c.Datas.cbegin() ? 1 : c.Valores[fim - c.Datas.cbegin() - 1];
    // A quote that rounds to zero becomes 1, so the division below never divides by zero.
    if (ArredondaCasas(4, cotacao) == 0)
        cotacao = 1;
    // A multiplying currency uses the quote as the factor; a dividing one uses its inverse, so a
    // quote of 4 gives 0.25.
    return c.Multiplica ? 1.0 * cotacao : 1.0 / cotacao;
}

// ---------------------------------------------------------------- loading

TCarregaFluxoAnalitico::TCarregaFluxoAnalitico(TConexao* conexao, const TFiltroFluxoAnalitico& filtro)
    : m_conexao(conexao), m_filtro(filtro), m_conversor(conexao)
{
}

namespace {

// The sources come in no order: the cash flow sorts its rows itself
// (POrdenaFluxoCaixa), and the balances only sum them.
struct TConsultaFonte {
    QString sql;
    QVariantList valores;
};

// Open receivables in situations 1, 3 and 5 whose portfolio is not marked 'N', with returned
// amounts also taken off the open value. The class filter is appended last, together with its
// parameter, so positional binding still lines up; once it is set, rows without a customer row
// drop out, because the filter sits in WHERE.
TConsultaFonte ConsultaReceber(const TFiltroFluxoAnalitico& f, const QDate& ini, const QDate& fim)
{
    TConsultaFonte c;
    c.sql = QStringLiteral(
                "SELECT CLIENTE.NOME, DOCUREC.CODEMPRESA, DOCUREC.CODCLIENTE, DOCUREC.TIPODOCTO, DOCUREC.CODDOCTO, "
                "DOCUREC.DT_VENCIMENTO, DOCUREC.CODMOEDA, DOCUREC.OBSERVACAO AS HISTORICO, ") +
            kValorDocumento +
            QStringLiteral(" - COALESCE(VALORDEVOL, 0) AS MVALOR FROM DOCUREC "
                           "INNER JOIN CARTEIR ON CARTEIR.CODCART = DOCUREC.CODCART "
                           "LEFT JOIN CLIENTE ON DOCUREC.CODCLIENTE = CLIENTE.CODCLIENTE "
                           "WHERE DOCUREC.CODEMPRESA BETWEEN :PCODEMPRESA1 AND :PCODEMPRESA2 "
                           "AND DOCUREC.DT_VENCIMENTO BETWEEN :PDATAINI AND :PDATAFIM "
                           "AND DOCUREC.SITUACAO IN ('1', '3', '5') AND CARTEIR.CONSIDERAREC <> 'N' ");
    c.valores = {f.CodEmpresa1, f.CodEmpresa2, DataParamFluxoCaixaAnalitico(ini), DataParamFluxoCaixaAnalitico(fim)};
    if (!f.CodClasCli.isEmpty()) {
        c.sql += QStringLiteral("AND CLIENTE.CODCLASCLI = :PCODCLASCLI ");
        c.valores << f.CodClasCli;
    }
    return c;
}

// Open payables in the same situations. There is no class filter, and the different parameter
// names do not matter because binding is by position.
TConsultaFonte ConsultaPagar(const TFiltroFluxoAnalitico& f, const QDate& ini, const QDate& fim)
{
    return {QStringLiteral("SELECT FORNECE.NOME, DOCUPAG.CODEMPRESA, DOCUPAG.TIPODOCTO, DOCUPAG.CODDOCTO, "
                           "DOCUPAG.DT_VENCIMENTO, DOCUPAG.CODMOEDA, DOCUPAG.HISTORICO, ") +
                kValorDocumento +
                QStringLiteral(" AS MVALOR FROM DOCUPAG LEFT JOIN FORNECE ON FORNECE.CODFORNEC = DOCUPAG.CODFORNEC "
                               "WHERE DOCUPAG.CODEMPRESA BETWEEN :EMPRESA1 AND :EMPRESA2 "
                               "AND DOCUPAG.DT_VENCIMENTO BETWEEN :DATAINI AND :DATAFIM "
                               "AND DOCUPAG.SITUACAO IN ('1', '3', '5')"),
            {f.CodEmpresa1, f.CodEmpresa2, DataParamFluxoCaixaAnalitico(ini), DataParamFluxoCaixaAnalitico(fim)}};
}

// With comCliente, the INNER JOIN keeps only cheques that have a customer row, and the class
// filter can apply. Without it, NOME is a null string column. The %2 text ends in a space, so
// WHERE still follows it correctly.
TConsultaFonte ConsultaChequesRecebidos(const TFiltroFluxoAnalitico& f, const QDate& ini, const QDate& fim,
                                        bool comCliente)
{
    TConsultaFonte c;
    c.sql = QStringLiteral("SELECT PRETERC.CODEMPRESA, PRETERC.NUMCHEQUE, PRETERC.CODAGEN, PRETERC.CONTA, "
                           "PRETERC.DT_ENTRADA, PRETERC.VLRCHEQUE, PRETERC.CODMOEDA, %1 AS NOME FROM PRETERC %2"
                           "WHERE PRETERC.CODEMPRESA BETWEEN :PEMPRESA1 AND :PEMPRESA2 "
                           "AND PRETERC.DT_ENTRADA BETWEEN :PDATAINI AND :PDATAFIM "
                           "AND (PRETERC.LANCADO <> 'S' OR PRETERC.LANCADO IS NULL) ")
                .arg(comCliente ? QStringLiteral("CLIENTE.NOME") : QStringLiteral("CAST(NULL AS VARCHAR(60))"),
                     comCliente ? QStringLiteral("INNER JOIN CLIENTE ON CLIENTE.CODCLIENTE = PRETERC.CODCLIENTE ")
                                : QString());
    c.valores = {f.CodEmpresa1, f.CodEmpresa2, DataParamFluxoCaixaAnalitico(ini), DataParamFluxoCaixaAnalitico(fim)};
    if (comCliente && !f.CodClasCli.isEmpty()) {
        c.sql += QStringLiteral("AND CLIENTE.CODCLASCLI = :PCODCLASCLI ");
        c.valores << f.CodClasCli;
    }
    return c;
}

// The date range here always comes from the filter, not from arguments.
TConsultaFonte ConsultaChequesEmitidos(const TFiltroFluxoAnalitico& f)
{
    // Cheques of the pseudo-branch "ZZ" belong to every range.
    return {QStringLiteral("SELECT PREDATA.*, FORNECE.NOME FROM PREDATA, FORNECE "
                           "WHERE FORNECE.CODFORNEC = PREDATA.CODFORNEC "
                           "AND (PREDATA.CODEMPRESA BETWEEN :PCODEMPRESA1 AND :PCODEMPRESA2 "
                           "OR PREDATA.CODEMPRESA = 'ZZ') "
                           "AND PREDATA.DT_ENTRADA BETWEEN :PDATAINI AND :PDATAFIM "
                           "AND (PREDATA.LANCADO = 'N' OR PREDATA.LANCADO IS NULL)"),
            {f.CodEmpresa1, f.CodEmpresa2, DataParamFluxoCaixaAnalitico(f.DataIni), DataParamFluxoCaixaAnalitico(f.DataFim)}};
}

} // namespace

namespace {

// One row of the cash flow as it is loaded; its order is that of
// POrdenaFluxoCaixa (a field never set is null and comes first).
struct TLinhaCarga {
    QDate Data;
    int DocCheque = 0;
    QString CliFor, CodEmpresa, Nome, TipoDocto, CodDocto, Historico;
    bool TemTipo = false, TemHistorico = false, Receber = false;
    double Valor = 0;

    // Compares in the POrdenaFluxoCaixa order. On the same day and group, company "01" with CliFor
    // "C" comes before "01" with "F". A row without a type sorts before one with a type, as a null
    // would.
    bool operator<(const TLinhaCarga& o) const
    {
        if (Data != o.Data)
            return Data < o.Data;
        if (DocCheque != o.DocCheque)
            return DocCheque < o.DocCheque;
        if (const int c = QString::compare(CodEmpresa, o.CodEmpresa))
            return c < 0;
        if (const int c = QString::compare(CliFor, o.CliFor))
            return c < 0;
        if (TemTipo != o.TemTipo)
            return !TemTipo;
        if (const int c = QString::compare(TipoDocto, o.TipoDocto))
            return c < 0;
        return QString::compare(CodDocto, o.CodDocto) < 0;
    }
    // The values in the order of the fields of PCriaFluxoCaixa.
    QVector<QVariant> Valores() const
    {
        // A receivable leaves VlPagar null and a payable leaves VlReceber null. Type and history
        // stay null when they were never set.
        return {QDateTime(Data, QTime(0, 0)), DocCheque,
                CliFor, CodEmpresa,
                Nome, TemTipo ? QVariant(TipoDocto) : QVariant(),
                CodDocto, Receber ? QVariant() : QVariant(Valor),
                Receber ? QVariant(Valor) : QVariant(), TemHistorico ? QVariant(Historico) : QVariant()};
    }
};

} // namespace

bool TCarregaFluxoAnalitico::Carrega(TMemTable& fluxo, const std::function<bool(int)>& inicioFonte,
                                     const std::function<bool()>& passo)
{
    // The table is rebuilt first, so even an early stop leaves it open.
    PCriaFluxoCaixa(fluxo);
    struct Fonte {
        TConsultaFonte consulta;
        int docCheque;
        QString cliFor;
        bool cheque;
    };
    QList<Fonte> fontes;
    // Receivables are not queried at all when the report hides them. DocCheque is 0 for documents
    // and 1 for cheques, and CliFor is "C" for the receiving side and "F" for the paying side.
    if (!m_filtro.NaoListarReceber)
        fontes << Fonte{ConsultaReceber(m_filtro, m_filtro.DataIni, m_filtro.DataFim), 0, QStringLiteral("C"), false};
    fontes << Fonte{ConsultaPagar(m_filtro, m_filtro.DataIni, m_filtro.DataFim), 0, QStringLiteral("F"), false};
    fontes << Fonte{ConsultaChequesRecebidos(m_filtro, m_filtro.DataIni, m_filtro.DataFim, true), 1,
                    QStringLiteral("C"), true};
    fontes << Fonte{ConsultaChequesEmitidos(m_filtro), 1, QStringLiteral("F"), true};
    // The rows are gathered as they are and sorted once, as
    // POrdenaFluxoCaixa sorts them, before the table opens on them.
    std::vector<TLinhaCarga> linhas;
    const auto fecha = [&] {
        // A stable sort keeps rows with equal keys in load order.
        std::stable_sort(linhas.begin(), linhas.end());
        QList<QVector<QVariant>> valores;
        valores.reserve(qsizetype(linhas.size()));
        for (TLinhaCarga& l : linhas)
            valores.append(l.Valores());
        fluxo.AbreComLinhas(std::move(valores));
    };
    for (const Fonte& fonte : fontes) {
        // A record count is asked for only when there is a per-source callback that will receive
        // it.
        auto q = FAbreRelatorio(m_conexao, fonte.consulta.sql, fonte.consulta.valores, bool(inicioFonte));
        // If this callback refuses, the load returns without calling fecha, so the table stays
        // open but empty.
        if (inicioFonte && !inicioFonte(q->DataSet()->RecordCount()))
            return false;
        const bool receber = fonte.cliFor == QLatin1String("C");
        const auto de = [&q](const char* nome) { return &q->FieldByName(QString::fromLatin1(nome)); };
        TField *qEmpresa = de("CODEMPRESA"), *qNome = de("NOME"), *qMoeda = de("CODMOEDA");
        TField *qData, *qValor, *qTipo = nullptr, *qDocto = nullptr, *qHistorico = nullptr, *qCheque = nullptr,
                               *qAgencia = nullptr, *qConta = nullptr;
        if (fonte.cheque) {
            qData = de("DT_ENTRADA");
            qValor = de("VLRCHEQUE");
            qCheque = de("NUMCHEQUE");
            qAgencia = de("CODAGEN");
            qConta = de("CONTA");
        } else {
            qData = de("DT_VENCIMENTO");
            qValor = de("MVALOR");
            qTipo = de("TIPODOCTO");
            qDocto = de("CODDOCTO");
            qHistorico = de("HISTORICO");
        }
        const QString ch = QStringLiteral("CH");
        for (; !q->Eof(); q->Next()) {
            // If the per-row callback refuses, the rows gathered so far are still sorted and
            // opened before returning false.
            if (passo && !passo()) {
                fecha();
                return false;
            }
            TLinhaCarga l;
            l.Data = qData->AsDate();
            // A cheque in another currency is counted in "01" at its entry date.
            l.Valor = m_conversor.Converte(qMoeda->AsString(), l.Data, qValor->AsFloat());
            l.Receber = receber;
            l.DocCheque = fonte.docCheque;
            l.CliFor = fonte.cliFor;
            l.CodEmpresa = qEmpresa->AsString();
            l.Nome = qNome->AsString();
            if (!fonte.cheque) {
                l.TemTipo = l.TemHistorico = true;
                l.TipoDocto = qTipo->AsString();
                l.CodDocto = qDocto->AsString();
                l.Historico = qHistorico->AsString();
            } else {
                // Received cheques are typed "CH"; issued cheques keep a null type.
                if (receber) {
                    l.TemTipo = true;
                    l.TipoDocto = ch;
                }
                // The cheque number, agency and account are joined and cut to the 15 characters of
                // the CodDocto field.
                l.CodDocto = (qCheque->AsString() + qAgencia->AsString() + qConta->AsString()).left(15);
            }
            linhas.push_back(std::move(l));
        }
    }
    fecha();
    return true;
}

// Uses the same receivable or payable query as the load, over a different date range, and sums the
// converted open values.
double TCarregaFluxoAnalitico::SomaDocumentos(bool receber, const QDate& ini, const QDate& fim)
{
    const TConsultaFonte c = receber ? ConsultaReceber(m_filtro, ini, fim) : ConsultaPagar(m_filtro, ini, fim);
    auto q = Abre(m_conexao, c.sql, c.valores);
    double soma = 0;
    for (; !q->Eof(); q->Next())
        soma += m_conversor.Converte(q->FieldByName(QStringLiteral("CODMOEDA")).AsString(),
                                     q->FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate(),
                                     q->FieldByName(QStringLiteral("MVALOR")).AsFloat());
    return soma;
}

void TCarregaFluxoAnalitico::PSaldoAnterior()
{
    // Everything due from 1900-01-01 up to the day before the report starts: with a report
    // starting on the 10th, the range ends on the 9th.
    const QDate ini(1900, 1, 1);
    const QDate fim = m_filtro.DataIni.addDays(-1);
    VlAntPagar = SomaDocumentos(false, ini, fim);
    VlAntReceber = SomaDocumentos(true, ini, fim);
    // Every cheque received counts here, with or without its customer row.
    VlAntCheques = 0;
    const TConsultaFonte c = ConsultaChequesRecebidos(m_filtro, ini, fim, false);
    auto q = Abre(m_conexao, c.sql, c.valores);
    for (; !q->Eof(); q->Next())
        VlAntCheques += m_conversor.Converte(q->FieldByName(QStringLiteral("CODMOEDA")).AsString(),
                                             q->FieldByName(QStringLiteral("DT_ENTRADA")).AsDate(),
                                             q->FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat());
}

// All five balances are reset first, so a second call replaces the values rather than adding to
// them.
void TCarregaFluxoAnalitico::PSaldosIniciais()
{
    VlAntReceber = VlAntPagar = VlAntCheques = 0;
    VlSaldoBanco = VlSaldoCaixa = 0;
    if (m_filtro.SaldoAnterior)
        PSaldoAnterior();
    if (m_filtro.SaldoBanco) {
        // Bank accounts are read twice: once for the chosen company range and once for the
        // pseudo-branch "ZZ".
        for (const QVariantList& faixa : {QVariantList{m_filtro.CodEmpresa1, m_filtro.CodEmpresa2},
                                          QVariantList{QStringLiteral("ZZ"), QStringLiteral("ZZ")}}) {
            auto q = Abre(m_conexao,
                          QStringLiteral("SELECT * FROM CONTAS WHERE CODEMPRESA BETWEEN :CODEMPRESAINI AND "
                                         ":CODEMPRESAFIM"),
                          faixa);
            for (; !q->Eof(); q->Next()) {
                double saldo = 0, conciliado = 0;
                // Each account's balance is taken at the movement date; only the first output
                // value is used.
                PSaldoContaBancaria(m_conexao, q->FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                                    q->FieldByName(QStringLiteral("CODBANCO")).AsString(),
                                    q->FieldByName(QStringLiteral("CODAGEN")).AsString(),
                                    q->FieldByName(QStringLiteral("CONTA")).AsString(), m_filtro.DataMovimento,
                                    QString(), saldo, conciliado);
                VlSaldoBanco += saldo;
            }
        }
    }
    if (m_filtro.SaldoCaixa) {
        auto q = Abre(m_conexao,
                      QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA BETWEEN :P1 AND :P2 "
                                     "ORDER BY CODEMPRESA"),
                      {m_filtro.CodEmpresa1, m_filtro.CodEmpresa2});
        // The cash balance adds each branch in FILIAIS within the range, taken at the movement
        // date.
        for (; !q->Eof(); q->Next())
            VlSaldoCaixa += FSaldoCaixaData(m_conexao, q->FieldByName(QStringLiteral("CODEMPRESA")).AsString(),
                                            m_filtro.DataMovimento);
    }
}

// Builds the opening lines with a running total. For example, previous 1000 - 400 = 600, cheques
// 50, bank 200 and cash 100 give accumulated values of 600, 650, 850 and 950. The cheque line
// appears only with both the previous balance and pre-received cheques switched on.
QList<TCarregaFluxoAnalitico::TLinhaAbertura> TCarregaFluxoAnalitico::LinhasAbertura() const
{
    QList<TLinhaAbertura> r;
    double acumulado = 0;
    if (m_filtro.SaldoAnterior) {
        acumulado += VlAntReceber - VlAntPagar;
        r << TLinhaAbertura{QStringLiteral("SALDO ANTERIOR (PAGAR E RECEBER) >>>>>>"), VlAntReceber, VlAntPagar,
                            VlAntReceber - VlAntPagar, acumulado, true, true};
        if (m_filtro.PreRecebidos) {
            acumulado += VlAntCheques;
            r << TLinhaAbertura{QStringLiteral("SALDO ANTERIOR (CH. PRE A RECEBER) >>>>"), VlAntCheques, 0,
                                VlAntCheques, acumulado, true, false,
                                QStringLiteral("SALDO ANTERIOR (CH. PRE A RECEBER) >>>>>>")};
        }
    }
    if (m_filtro.SaldoBanco) {
        acumulado += VlSaldoBanco;
        r << TLinhaAbertura{QStringLiteral("SALDO BANCARIO >>>>>>>>>>>>>>>>>>>>>>>>"), 0, 0, VlSaldoBanco, acumulado,
                            false, false};
    }
    if (m_filtro.SaldoCaixa) {
        acumulado += VlSaldoCaixa;
        r << TLinhaAbertura{QStringLiteral("SALDO DO CAIXA >>>>>>>>>>>>>>>>>>>>>>>>"), 0, 0, VlSaldoCaixa, acumulado,
                            false, false};
    }
    return r;
}

double TCarregaFluxoAnalitico::SaldoInicial() const
{
    const auto linhas = LinhasAbertura();
    // The balance the walk starts from is the last opening line's accumulated value, or 0 when no
    // balance is chosen.
    return linhas.isEmpty() ? 0 : linhas.last().Acumulado;
}

// ---------------------------------------------------------------- counting

bool TContabilFluxo::Percorre(TMemTable& fluxo, double saldoInicial, TEscritorFluxo& escritor,
                              const std::function<bool()>& antesDaLinha)
{
    // Rows are grouped by day and, within a day, by DocCheque. The sub* amounts hold the current
    // group, the dia* amounts the current day and the tot* amounts the whole run.
    double saldo = saldoInicial;
    double subReceber = 0, subPagar = 0, diaReceber = 0, diaPagar = 0, totReceber = 0, totPagar = 0;
    QString dia;
    int grupo = -1;
    const auto fechaGrupo = [&] {
        // A group adds to its day and gets a subtotal line only when it has a positive amount;
        // FimGrupo is called either way.
        if (subReceber > 0 || subPagar > 0) {
            diaReceber += subReceber;
            diaPagar += subPagar;
            escritor.Subtotal(dia, grupo, subReceber, subPagar, saldo);
        }
        escritor.FimGrupo();
    };
    const auto fechaDia = [&] {
        // The day is added to the grand totals first. The day total line then appears once the
        // grand totals, not the day's own amounts, are above zero.
        totReceber += diaReceber;
        totPagar += diaPagar;
        if (totReceber > 0 || totPagar > 0)
            escritor.TotalDia(dia, diaReceber, diaPagar, saldo);
        escritor.FimDia();
    };
    const auto campo = [&fluxo](const char* nome) { return &fluxo.FieldByName(QString::fromLatin1(nome)); };
    TField *fData = campo("Data"), *fDocCheque = campo("DocCheque"), *fCliFor = campo("CliFor"),
           *fEmpresa = campo("CodEmpresa"), *fNome = campo("Nome"), *fTipo = campo("TipoDocto"),
           *fDocto = campo("CodDocto"), *fHistorico = campo("Historico"), *fReceber = campo("VlReceber"),
           *fPagar = campo("VlPagar");
    QDate dataAnterior;
    QString d;
    for (fluxo.First(); !fluxo.Eof(); fluxo.Next()) {
        if (antesDaLinha && !antesDaLinha())
            return false;
        const QDate data = fData->AsDate();
        // The day text is formatted again only when the date changes.
        if (d.isEmpty() || data != dataAnterior) {
            dataAnterior = data;
            d = DiaFluxoCaixaAnalitico(data);
        }
        const int tipo = fDocCheque->AsInteger();
        // A new day or a new group closes the open group (grupo is -1 before the first row); a new
        // day also closes the previous day.
        if (d != dia || tipo != grupo) {
            if (grupo >= 0)
                fechaGrupo();
            if (d != dia) {
                if (!dia.isEmpty())
                    fechaDia();
                dia = d;
                diaReceber = diaPagar = 0;
            }
            grupo = tipo;
            subReceber = subPagar = 0;
        }
        const bool receber = fCliFor->AsString() == QLatin1String("C");
        // With receivables hidden, such a row changes no sum and no balance; only FimLinha is
        // called.
        if (receber && m_filtro.NaoListarReceber) {
            escritor.FimLinha();
            continue;
        }
        const double vlReceber = fReceber->AsFloat();
        const double vlPagar = fPagar->AsFloat();
        bool mostra = true;
        // Documents always count toward the sums and the balance. A cheque counts only when its
        // side is switched on, and it is listed only with VisuCheques. For example, a received
        // cheque of 50 with pre-received cheques on and display off adds 50 to the balance but
        // prints no line.
        if (tipo == 0) {
            if (receber)
                subReceber += vlReceber;
            else
                subPagar += vlPagar;
            saldo += vlReceber - vlPagar;
        } else {
            if (receber && m_filtro.PreRecebidos) {
                subReceber += vlReceber;
                saldo += vlReceber;
            } else if (!receber && m_filtro.PreDatados) {
                subPagar += vlPagar;
                saldo -= vlPagar;
            }
            mostra = m_filtro.VisuCheques;
        }
        if (mostra)
            escritor.Detalhe(data, fNome->AsString(), fHistorico->AsString(), fEmpresa->AsString(), fTipo->AsString(),
                             fDocto->AsString(), receber, receber ? vlReceber : vlPagar, saldo);
        escritor.FimLinha();
    }
    // grupo >= 0 means at least one row was read, so an empty table writes only TotalGeral(0, 0).
    if (grupo >= 0) {
        fechaGrupo();
        fechaDia();
    }
    escritor.TotalGeral(totReceber, totPagar);
    return true;
}

// ---------------------------------------------------------------- lines

QString FValorFluxo(double valor) { return FFormataValorMascara(QStringLiteral("###,###0.00"), valor); }

// Pads with spaces up to the column. When the line already reaches past it, the text is appended
// directly after. For example, from position 10, Em(16, "abc") adds 6 spaces and sets the position
// to 19.
TLinhaTexto& TLinhaTexto::Em(int coluna, const QString& texto)
{
    if (coluna > m_posicao)
        m_texto += QString(coluna - m_posicao, QLatin1Char(' '));
    m_texto += texto;
    m_posicao = coluna + int(texto.size());
    return *this;
}

// The receivable and payable columns appear only on the lines flagged for them. A blank line
// always follows the block.
void TLinhasFluxoAnalitico::Abertura(const QList<TCarregaFluxoAnalitico::TLinhaAbertura>& linhas)
{
    for (const auto& a : linhas) {
        TLinhaTexto l;
        l.Em(0, a.Texto);
        if (a.TemReceber)
            l.Em(110, FValorFluxo(a.Receber));
        if (a.TemPagar)
            l.Em(124, FValorFluxo(a.Pagar));
        l.Em(136, FValorFluxo(a.Saldo)).Em(149, FValorFluxo(a.Acumulado));
        m_linha(l.Texto());
    }
    // The 16-character label plus 131 dashes ends at column 146, before the value at 149.
    if (m_filtro.SaldoCaixa && !linhas.isEmpty())
        m_linha(TLinhaTexto()
                    .Em(0, QStringLiteral("SALDO ACUMULADO ") + QString(131, QLatin1Char('-')))
                    .Em(149, FValorFluxo(linhas.last().Acumulado))
                    .Texto());
    m_linha(QString());
}

void TLinhasFluxoAnalitico::Detalhe(const QDate& data, const QString& nome, const QString& historico,
                                    const QString& codEmpresa, const QString& tipoDocto, const QString& codDocto,
                                    bool receber, double valor, double saldo)
{
    // The formatted date is cached and rebuilt only when the date changes.
    if (m_dia.isEmpty() || data != m_data) {
        m_data = data;
        m_dia = DiaFluxoCaixaAnalitico(data);
    }
    // The name, history and document are cut to 30, 40 and 15 characters. The value goes to column
    // 110 for receivables and 124 for payables.
    m_linha(TLinhaTexto()
                .Em(0, m_dia)
                .Em(11, nome.left(30))
                .Em(44, historico.left(40))
                .Em(85, codEmpresa)
                .Em(89, tipoDocto)
                .Em(93, codDocto.left(15))
                .Em(receber ? 110 : 124, FValorFluxo(valor))
                .Em(149, FValorFluxo(saldo))
                .Texto());
}

void TLinhasFluxoAnalitico::Subtotal(const QString& dia, int tipo, double receber, double pagar, double saldo)
{
    TLinhaTexto l;
    // The dash counts differ so that both labels, with the 10-character date and a space, end at
    // column 108, just before the receivable column at 110.
    l.Em(0, tipo == 0 ? QStringLiteral("SUBTOTAL DOCUMENTOS DIA ") + dia + QLatin1Char(' ') + QString(74, QLatin1Char('-'))
                      : QStringLiteral("SUBTOTAL CHEQUES DIA ") + dia + QLatin1Char(' ') + QString(77, QLatin1Char('-')));
    if (!SemReceber())
        l.Em(110, FValorFluxo(receber));
    l.Em(124, FValorFluxo(pagar));
    // The difference column appears only when receivables are listed.
    if (!m_filtro.NaoListarReceber)
        l.Em(136, FValorFluxo(receber - pagar));
    l.Em(149, FValorFluxo(saldo));
    m_linha(l.Texto());
    m_linha(QString());
}

void TLinhasFluxoAnalitico::TotalDia(const QString& dia, double receber, double pagar, double saldo)
{
    TLinhaTexto l;
    // As with the subtotals, the 10-character label, the date, a space and 88 dashes end at column
    // 108.
    l.Em(0, QStringLiteral("TOTAL DIA ") + dia + QLatin1Char(' ') + QString(88, QLatin1Char('-')));
    if (!SemReceber())
        l.Em(110, FValorFluxo(receber));
    l.Em(124, FValorFluxo(pagar));
    if (!m_filtro.NaoListarReceber)
        l.Em(136, FValorFluxo(receber - pagar));
    l.Em(149, FValorFluxo(saldo));
    m_linha(l.Texto());
    m_linha(QString());
}

void TLinhasFluxoAnalitico::TotalGeral(double receber, double pagar)
{
    // The 160 '=' characters span the analytic page width.
    m_linha(QString(160, QLatin1Char('=')));
    TLinhaTexto l;
    if (!SemReceber())
        l.Em(110, FValorFluxo(receber));
    l.Em(124, FValorFluxo(pagar));
    if (!SemReceber())
        l.Em(136, FValorFluxo(receber - pagar));
    m_linha(l.Texto());
    m_linha(QString(160, QLatin1Char('=')));
    m_linha(QStringLiteral("*** OBSERVACAO IMPORTANTE *** TITULOS DESCONTADOS/NEGOCIADOS NAO APARECEM NESTE RELATORIO"));
}
