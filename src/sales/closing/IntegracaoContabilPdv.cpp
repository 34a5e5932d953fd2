/*
 * Posts the accounting entries of a closed sale from its operation's integration rows.
 * PIntegracaoContabil stops early when the operation generates no accounting or the movement date
 * lies outside the period. It then walks the rows of SqlLinhasDaOperacao. For each row it opens
 * the named queries the formulas read and evaluates the value and history. It writes the result as
 * a credit and a debit row under one new entry number, or as one CONTABILIZACAOFUTURA row, as
 * TPCONTABPOSTERIOR says. A row whose formula names TAB_CONVENCEFAT is evaluated once per
 * agreement line, and finally the order is stamped with NumOrd.
 */
#include "sales/closing/IntegracaoContabilPdv.h"

#include "core/ContasLancamento.h"
#include "core/Excecoes.h"
#include "core/Formula.h"
#include "core/TabelasFormula.h"
#include "core/FuncoesContabil.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Cursor.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/ContaContabil.h"
#include "core/entidades/EncerramentoFaturamento.h"
#include "core/entidades/HistoricoContabil.h"
#include "core/entidades/IntegracaoContabil.h"
#include "core/entidades/LancamentoContabil.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/TipoOperacao.h"
#include "sales/closing/FinanciamentoPdv.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <map>
#include <memory>

namespace {

// Trims, then pads on the left with zeros without cutting: " 12" with 5 gives "00012", while a
// text longer than n stays whole.
QString Zeros(const QString& s, int n) { return s.trimmed().rightJustified(n, QLatin1Char('0')); }
// Date parameters are bound as a date-time at midnight of the movement day.
QVariant DataIntegracaoContabilPdv(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// One evaluated row: its accounts, history code, history text with markers filled, and value.
// calcula resets it to these defaults before each evaluation, so nothing carries over from the
// previous row.
struct TLancamento {
    int ContaCredito = 0, ContaDebito = 0;
    QString Historico, CodigoHis;
    double Valor = 0;
};

} // namespace

TIntegracaoContabilPdv::TIntegracaoContabilPdv(TConexao* conexao, const TDadosIntegracaoContabilPdv& dados)
    : m_con(conexao), D(dados)
{
}

bool TIntegracaoContabilPdv::PIntegracaoContabil()
{
    // Any value other than "S" after trimming, the empty one included, skips the integration and
    // still reports success.
    if (Entidades::TipoOperacao::GeraCtb(m_con, D.CodOper).trimmed() !=
        QLatin1String("S"))
        return true;
    if (!FDataNoPeriodoContabil(m_con, D.Empresa, D.DataMov.toString(QStringLiteral("dd/MM/yyyy")),
                                QStringLiteral("Data do Faturamento fora do período de lançamentos!\rNão será realizada a "
                                               "integração contábil desse pedido.")))
        return false;
    const bool porFilial =
        Entidades::ParaCtb::ContasPorFilial(m_con).trimmed() == QLatin1String("S");
    // "1" posts now and "2" queues in CONTABILIZACAOFUTURA. With any other value every formula is
    // still evaluated, but no entry is written.
    const QString posterior =
        FPrimeiroTexto(m_con,
                       QStringLiteral("select first 1 TPCONTABPOSTERIOR from INTCONTABILC where CODEMPRESA = :P1 and "
                                      "CODOPER = :P2"),
                       {D.Empresa, D.CodOper})
            .trimmed();
    // "55" prefixed to Pedido8, the same key the MoviBan query matches on NUMDOCORIG.
    const QString documento = QStringLiteral("55") + D.Pedido8;
    // The movement day as ddMMyy followed by the current time as hhmmss. It is twelve characters,
    // taken once, so every entry of this run carries the same stamp.
    const QString dataHora = D.DataMov.toString(QStringLiteral("ddMMyy")) + QTime::currentTime().toString(QStringLiteral("hhmmss"));

    // calcula reads FORMULA, CODIGOHIS and FORMULAHISTPD1-4 from whatever row this cursor is on,
    // and the account check reads its dataset too. The lambdas below therefore only make sense
    // inside the loop over it.
    TQueryBdeDbExpress linhas(m_con);
    linhas.SQL().SetText(Entidades::IntegracaoContabil::SqlLinhasDaOperacao());
    linhas.Params().Items(0).SetValue(D.Empresa);
    linhas.Params().Items(1).SetValue(D.CodOper);
    linhas.Open();

    // The queries of the formulas, for the row's integration company.
    auto abreTabelas = [this](TTabelasFormula& t, const QString& empresa) {
        // EnceFat, ConvEnceFat, MoviBan, Contas, Financiamento and Creditos are keyed by the
        // sale's own company. The Comp* account tables use the row's integration company passed
        // in.
        t.Abre(QStringLiteral("EnceFat"),
               Entidades::EncerramentoFaturamento::SqlLinhaDoPedido(),
               {D.Empresa, D.Pedido8});
        t.Abre(QStringLiteral("ConvEnceFat"),
               QStringLiteral("select CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CONVENIO, MATRICULA, CONVENIADO, VALOR from "
                              "CONVENCEFAT where CODEMPRESA = :P1 and TIPOPEDIDO = '55' and CODPEDIDO = :P2"),
               {D.Empresa, D.Pedido8});
        t.Abre(QStringLiteral("MoviBan"), QStringLiteral("select * from MOVIBAN where NUMDOCORIG = :P1"),
               {QStringLiteral("55") + D.Pedido8});
        t.Abre(QStringLiteral("Contas"),
               QStringLiteral("select * from CONTAS where CODBANCO = :P1 and CODAGEN = :P2 and CONTA = :P3"),
               {D.BancoDep, D.AgenciaDep, D.ContaDep});
        t.Abre(QStringLiteral("CompCliente"),
               QStringLiteral("select CONTAREDU from COMPCLIENTE where CODEMPRESA = :P1 and CODCLIENTE = :P2"),
               {empresa, D.CodCliente});
        t.Abre(QStringLiteral("CompCheque"),
               QStringLiteral("select CONTAREDU from COMPCHEQUE where CODEMPRESA = :P1 and PARCELA = :P2"),
               {empresa, D.ChequesPre});
        t.Abre(QStringLiteral("CompReceber"),
               QStringLiteral("select CONTAREDU from COMPRECEBER where CODEMPRESA = :P1 and PARCELA = :P2"),
               {empresa, D.ParcelasReceber});
        // The sale's financing and the account of its plan, by the form of
        // payment the financing was made in.
        t.Abre(QStringLiteral("Financiamento"),
               QStringLiteral("select * from FINANCIAMENTO where CODEMPRESA = :P1 and CODVENDA = :P2 and TIPOVENDA = '55'"),
               {D.Empresa, D.Pedido8});
        // When the sale has no financing, or its form of payment is not found, these codes stay
        // empty. CompPlanosFinanc is still opened with the empty keys.
        QString financeira, plano, forma;
        if (TDataSet* f = t.Acha(QStringLiteral("Financiamento")); f && !f->IsEmpty()) {
            financeira = f->FieldByName(QStringLiteral("CODFINANCEIRA")).AsString().trimmed();
            plano = f->FieldByName(QStringLiteral("CODPLANO")).AsString().trimmed();
            const int i = FFormaPgtoFinancDesc(f->FieldByName(QStringLiteral("DESCFORMAPGTO")).AsString());
            if (i >= 0)
                forma = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        }
        t.Abre(QStringLiteral("CompPlanosFinanc"),
               QStringLiteral("select CONTAREDU from COMPPLANOSFINANC where CODEMPRESA = :P1 and CODFINANCEIRA = :P2 and "
                              "CODPLANO = :P3 and CODFORMAPGTO = :P4"),
               {empresa, financeira, plano, forma});
        t.Abre(QStringLiteral("Creditos"),
               QStringLiteral("select * from CREDITOS where CODEMPRESA = :P1 and TIPODOCUMENTO = '55' and DOCUMENTO = :P2 and "
                              "CODCLIENTE = :P3 and TIPOREGISTRO = 'C'"),
               {D.Empresa, D.Pedido8, D.CodCliente});
    };

    // One integration row evaluated: false when it cannot be computed.
    auto calcula = [&](const TTabelasFormula& t, const QString& empresa, TLancamento& l) {
        // Returns false, after the warning, only when the formula raises; the loop then throws
        // erroCalculo.
        l = TLancamento();
        const QString formula = linhas.FieldByName(QStringLiteral("FORMULA")).AsString().trimmed();
        QString resultado;
        try {
            FCalculaFormula(formula, resultado, t.Identificador());
        } catch (const Exception& e) {
            MsgAviso(QStringLiteral("Não irá realizar integração Contábil para este documento!\rMotivo: Não conseguiu calcular o "
                                    "Valor do Lançamento Contábil (") +
                     e.Message() +
                     QStringLiteral(").\rFavor verificar a validade dessa Fórmula no cadastro de Tipo de Operações."));
            return false;
        }
        // Read with Brazilian separators, so "1.234,56" gives 1234.56. Text that does not parse
        // gives 0, which returns early as a row with nothing to post.
        l.Valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(resultado);
        // A zero value skips the history and accounts. The loop writes only values above zero, so
        // a negative result is computed but never posted.
        if (l.Valor == 0)
            return true;
        QStringList historicos;
        // Blank history formulas are dropped, so the i-th non-blank one fills the i-th marker.
        // "TAB_" is removed anywhere in the formula, not only at its start.
        for (int i = 1; i <= 4; ++i) {
            QString h = linhas.FieldByName(QStringLiteral("FORMULAHISTPD%1").arg(i)).AsString().trimmed();
            if (h.isEmpty())
                continue;
            h.remove(QStringLiteral("TAB_"), Qt::CaseInsensitive);
            historicos << h;
        }
        // The code is padded to five digits before the history lookup, so "7" is looked up as
        // "00007".
        l.CodigoHis = Zeros(linhas.FieldByName(QStringLiteral("CODIGOHIS")).AsString(), 5);
        l.Historico = Entidades::HistoricoContabil::Descricao(m_con, l.CodigoHis)
                          .trimmed();
        const QStringList marcadores = FMarcadoresHistorico(l.Historico);
        // Markers and formulas pair by position. Markers beyond the formulas stay in the text, and
        // formulas beyond the markers are ignored.
        for (int i = 0; i < marcadores.size() && i < historicos.size(); ++i) {
            // an unknown name raises
            l.Historico.replace(marcadores[i], t.Historico(historicos[i]));
        }
        TQueryBdeDbExpress intContaCtI(m_con);
        // A failed account check aborts only when posting now ("1"). Otherwise the row goes on
        // with whatever accounts the check left in l.
        if (!FConfereContasLancamento(*linhas.DataSet(), intContaCtI, [&t](const QString& nome) { return t.Acha(nome); },
                                      empresa, porFilial, posterior == QLatin1String("1"), l.ContaCredito, l.ContaDebito)) {
            if (posterior == QLatin1String("1")) {
                MsgAviso(QStringLiteral("Não irá gerar lançamentos na contabilidade, porque a conta contábil de crédito ou a de "
                                        "débito não foi encontrada!"));
                return false;
            }
        }
        return true;
    };

    auto executa = [this](const QString& sql, const QVariantList& p) {
        TQueryBdeDbExpress q(m_con);
        q.SQL().SetText(sql);
        for (int i = 0; i < p.size(); ++i)
            q.Params().Items(i).SetValue(p[i]);
        q.ExecSQL();
    };
    auto gravaPartidas = [&](const QString& empresa, const TLancamento& l) {
        // "1": both rows share one new entry number, sequence 0 for the credit and 1 for the
        // debit, with the same value, so the entry balances.
        if (posterior == QLatin1String("1")) {
            const int numero = FProximoLancContabil(m_con);
            const struct {
                int sequencia;
                int conta;
                const char* natureza;
            } lados[] = {{0, l.ContaCredito, "C"}, {1, l.ContaDebito, "D"}};
            for (const auto& lado : lados)
                executa(Entidades::LancamentoContabil::SqlInsereLancctb(),
                        {empresa, numero, lado.sequencia, lado.conta,
                         Entidades::ContaContabil::ContaAnal(m_con, lado.conta)
                             .trimmed(),
                         documento, DataIntegracaoContabilPdv(D.DataMov), QString::fromLatin1(lado.natureza), l.Valor, l.CodigoHis,
                         LoginContext().Usuario, dataHora, D.NumOrd, l.Historico});
        } else if (posterior == QLatin1String("2")) {
            // "2": one row holds both accounts. The key joins company, "55", order and client,
            // each followed by "$%$", and the history is cut to 100 characters.
            executa(QStringLiteral("insert into CONTABILIZACAOFUTURA (CODEMPRESA, ORIGEMLANCAMENTO, CHAVE, CONTAREDUDEB, "
                                   "CONTAREDUCRED, HISTORICO, DATALANCAMENTO, VALORLANCAMENTO, USUARIO, NUMORD, SITUACAO) "
                                   "values (:P1, '06', :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, '')"),
                    {empresa,
                     D.Empresa + QStringLiteral("$%$55$%$") + D.Pedido8 + QStringLiteral("$%$") + D.CodCliente +
                         QStringLiteral("$%$"),
                     l.ContaDebito, l.ContaCredito, l.Historico.left(100), DataIntegracaoContabilPdv(D.DataMov), l.Valor, LoginContext().Usuario,
                     D.NumOrd});
        }
    };
    const QString erroCalculo = QStringLiteral("Não foi possivel extrair os dados para a Contabilidade!");

    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        // An empty integration company falls back to the sale's company.
        QString empresa = linhas.FieldByName(QStringLiteral("CODEMPRESAINTCTB")).AsString().trimmed();
        if (empresa.isEmpty())
            empresa = D.Empresa;
        // Fresh tables per row, so the narrowed ConvEnceFat and the CompCartCon and CartCon
        // queries opened below never reach the next row.
        TTabelasFormula t(m_con);
        abreTabelas(t, empresa);
        TLancamento l;
        // Compared in upper case, so any spelling of TAB_CONVENCEFAT sends the row down the
        // per-agreement path.
        if (!linhas.FieldByName(QStringLiteral("FORMULA")).AsString().toUpper().contains(QLatin1String("TAB_CONVENCEFAT"))) {
            if (!calcula(t, empresa, l))
                throw Exception(erroCalculo);
            if (l.Valor > 0)
                gravaPartidas(empresa, l);
            continue;
        }
        // One entry per agreement line, each with its administrator's accounts.
        QList<QPair<QString, QString>> convenios;
        // The agreement and registration pairs are copied first because the loop below reopens
        // ConvEnceFat under the same name. An order without agreement lines posts nothing for this
        // row.
        for (TDataSet* c = t.Acha(QStringLiteral("ConvEnceFat")); c && !c->Eof(); c->Next())
            convenios << qMakePair(c->FieldByName(QStringLiteral("CONVENIO")).AsString(),
                                   c->FieldByName(QStringLiteral("MATRICULA")).AsString());
        for (const auto& [convenio, matricula] : convenios) {
            t.Abre(QStringLiteral("ConvEnceFat"),
                   QStringLiteral("select CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CONVENIO, MATRICULA, CONVENIADO, VALOR from "
                                  "CONVENCEFAT where CODEMPRESA = :P1 and TIPOPEDIDO = '55' and CODPEDIDO = :P2 and "
                                  "CONVENIO = :P3 and MATRICULA = :P4"),
                   {D.Empresa, D.Pedido8, convenio, matricula});
            t.Abre(QStringLiteral("CompCartCon"),
                   QStringLiteral("select CONTAREDUCRE, CONTAREDUDEB from COMPCARTCON where CODEMPRESA = :P1 and "
                                  "CODCARTCON = :P2"),
                   {empresa, convenio});
            t.Abre(QStringLiteral("CartCon"), QStringLiteral("select * from CARTCON where CODIGO = :P1"), {convenio});
            // Each agreement is evaluated with ConvEnceFat narrowed to its own line and its
            // CompCartCon and CartCon, so one row yields one entry per agreement.
            if (!calcula(t, empresa, l))
                throw Exception(erroCalculo);
            if (l.Valor > 0)
                gravaPartidas(empresa, l);
        }
    }
    try {
        // Runs only after every entry is written. A std::exception from the update is rethrown as
        // an Exception carrying this message.
        executa(QStringLiteral("update PEDIDOC set NUMORDCTB = :P1 where CODEMPRESA = :P2 and TIPOPEDIDO = '55' and CODPEDIDO = "
                               ":P3 and CODCLIENTE = :P4"),
                {D.NumOrd, D.Empresa, D.Pedido8, D.CodCliente});
    } catch (const std::exception&) {
        throw Exception(QStringLiteral("Não foi possivel gravar o NumOrdCtb no Pedido!"));
    }
    return true;
}
