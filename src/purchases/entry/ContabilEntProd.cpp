/*
 * Posts the accounting of a purchase invoice. PIntegraContabil first deletes what the invoice had
 * posted (LANCCTB rows and deferred CONTABILIZACAOFUTURA rows found by NUMORD). Then, when the
 * operation's GeraCtb flag is "S", FGerarContabil evaluates each configuration row's formula
 * against the opened NFENTRC, NFENTRI, FORNECE, CDOPERC and COMPFORNECE tables. It builds every
 * entry in memory and only then writes them: as a credit/debit pair in LANCCTB when
 * TPCONTABPOSTERIOR is "1", or as one deferred row when it is "2". The freight of an FOB invoice's
 * bill is an extra pair; PGravaContabilFrete posts only that pair for an invoice already
 * finalised.
 */
#include "purchases/entry/ContabilEntProd.h"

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
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/ContaContabil.h"
#include "core/entidades/Fornecedor.h"
#include "core/entidades/HistoricoContabil.h"
#include "core/entidades/IntegracaoContabil.h"
#include "core/entidades/LancamentoContabil.h"
#include "core/entidades/NotaEntrada.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/TipoOperacao.h"
#include "core/entidades/Transportadora.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <map>
#include <memory>

namespace {

// An invalid date becomes a null QVariant, so the column is written as null and not as a bad
// timestamp.
QVariant DataContabilEntProd(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

// Values bind by position, so the order of `p` must match the order of the :Pn placeholders in
// `sql`.
void ExecutaContabilEntProd(TConexao* c, const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
}

// One entry worked out before anything is written.
struct TLancamentoEntProd {
    // The accounting company, two digits: the row's CODEMPRESAINTCTB or, when that is empty, the
    // invoice's branch.
    QString Empresa;
    // Reduced account numbers; 0 is what a missing account leaves.
    int ContaCredito = 0, ContaDebito = 0;
    // Historico is the history description after its markers were replaced; CodigoHis is
    // zero-filled to five digits.
    QString Historico, CodigoHis;
    double Valor = 0;
};

// One pair posted at once (credit row 0, debit row 1) under one entry number.
void GravaPar(TConexao* c, const TLancamentoEntProd& l, const QString& numero, const QDate& entrada,
              const QString& numOrd)
{
    // Movement date as ddMMyy followed by the current time as hhmmss, twelve characters in all.
    const QString dataHora =
        QDate::fromString(LoginContext().DataMovimento, QStringLiteral("dd/MM/yyyy")).toString(QStringLiteral("ddMMyy")) +
        QTime::currentTime().toString(QStringLiteral("hhmmss"));
    // One entry number is taken per pair, and both rows share it, told apart by sequence 0
    // (credit) and 1 (debit).
    const int lanc = FProximoLancContabil(c);
    const struct {
        int sequencia;
        int conta;
        const char* natureza;
    } lados[] = {{0, l.ContaCredito, "C"}, {1, l.ContaDebito, "D"}};
    // The parameter list follows the placeholder order of SqlInsereLancctb; the user is cut to 10
    // characters and the history to 250.
    for (const auto& lado : lados)
        ExecutaContabilEntProd(c,
                Entidades::LancamentoContabil::SqlInsereLancctb(),
                {l.Empresa, lanc, lado.sequencia, lado.conta,
                 Entidades::ContaContabil::ContaAnal(c, lado.conta)
                     .trimmed(),
                 numero, DataContabilEntProd(entrada), QString::fromLatin1(lado.natureza), l.Valor, l.CodigoHis,
                 LoginContext().Usuario.left(10), dataHora, numOrd, l.Historico.left(250)});
}

// The freight pair of an FOB invoice (the row of `nota`) that owns its
// freight bill: the one holding the carrier's payable or, when no invoice
// holds it, the bill's first invoice (so re-finalising it never loses the
// entry). A zero amount when the invoice owns nothing or an account is missing.
TLancamentoEntProd FLancamentoFrete(TConexao* c, TDataSet& nota, const QString& filial, const QString& numOrd,
                                    const QString& codigoHis)
{
    // A default Valor of 0 is the "post nothing" result the callers test for.
    TLancamentoEntProd frete;
    auto textoNota = [&nota](const char* campo) {
        return nota.FieldByName(QString::fromLatin1(campo)).AsString().trimmed();
    };
    const QString numeroConhec = textoNota("NUMEROCONHEC");
    const QString transpt = textoNota("CODTRANSPT");
    // Only an FOB invoice ("F") that carries a freight bill number can own freight.
    if (textoNota("CIFFOB") != QLatin1String("F") || numeroConhec.isEmpty())
        return frete;
    // `dono` is the NUMORD holding the carrier's payable for the bill, and `primeira` is the
    // bill's smallest NUMORD.
    const QString dono = TGravaEntProd(c).FDonoPagarFrete(filial, transpt, numeroConhec);
    const QString primeira =
        Entidades::NotaEntrada::MenorNumOrd(c, transpt, numeroConhec)
            .trimmed();
    // Example: with dono "A" and numOrd "B" this invoice owns nothing. With dono empty and
    // primeira equal to numOrd, it owns the bill.
    if (dono != numOrd && !(dono.isEmpty() && primeira == numOrd))
        return frete;
    const QString fornecTransp =
        Entidades::Transportadora::CodEmFornece(c, transpt).trimmed();
    frete.Empresa = filial;
    frete.Valor = nota.FieldByName(QStringLiteral("FRETECONHEC")).AsFloat();
    frete.CodigoHis = codigoHis;
    frete.Historico = QStringLiteral("Ref. Conhecimento ") + numeroConhec;
    // The credit is the account of the supplier linked to the carrier; the debit is PARACTB's
    // freight debit account.
    frete.ContaCredito =
        FPrimeiroValor(c, QStringLiteral("select CTCTBRED from FORNECE where CODFORNEC = :P1"), {fornecTransp}).toInt();
    frete.ContaDebito = FPrimeiroValor(c, QStringLiteral("select first 1 CONTADEBITOFRETE from PARACTB")).toInt();
    // A non-zero freight with either account missing is warned about and zeroed, so the callers
    // skip it.
    if (frete.Valor != 0 && (frete.ContaCredito <= 0 || frete.ContaDebito <= 0)) {
        MsgAviso(QStringLiteral("Atenção!\nNão foi possível gerar contabilidade do Frete ") + numeroConhec +
                 QStringLiteral("\n. Erro: conta contábil de crédito ou de débito não informada."));
        frete.Valor = 0;
    }
    return frete;
}

} // namespace

TContabilEntProd::TContabilEntProd(TConexao* conexao) : m_conexao(conexao) {}

// Key of the deferred rows, e.g. "01", "000123", "456" give "01$%$000123$%$456$%$". The delete and
// the insert must build it alike.
QString TContabilEntProd::FChave(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf)
{
    const QString s = QStringLiteral("$%$");
    return codEmpresa + s + codFornec + s + numeroNf + s;
}

void TContabilEntProd::PExcluiContabilidade(const QString& codEmpresa, const QString& codFornec,
                                            const QString& numeroNf, const QString& numOrd)
{
    // Both deletes key on NUMORD, so without it there is nothing to find. It is cut to 12
    // characters, as FGerarContabil stores it.
    if (numOrd.trimmed().isEmpty())
        return;
    ExecutaContabilEntProd(m_conexao, QStringLiteral("delete from LANCCTB where NUMORD = :P1 and CODDOCTO = :P2"),
            {numOrd.left(12), numeroNf});
    ExecutaContabilEntProd(m_conexao,
            QStringLiteral("delete from CONTABILIZACAOFUTURA where NUMORD = :P1 and ORIGEMLANCAMENTO = '01' and CHAVE "
                           "= :P2"),
            {numOrd.left(12), FChave(codEmpresa, codFornec, numeroNf)});
}

void TContabilEntProd::PIntegraContabil(const TCabecalhoEntProd& cab)
{
    // Pads the codes as stored, e.g. "1" becomes "01" and "123" becomes "000123".
    const QString empresa = cab.CodEmpresa.trimmed().rightJustified(2, QLatin1Char('0'));
    const QString fornec = cab.CodFornec.trimmed().rightJustified(6, QLatin1Char('0'));
    const QString numOrd =
        Entidades::NotaEntrada::NumOrdPorCodEmpresaCodFornecNumeroNf(m_conexao, empresa, fornec, cab.NumeroNf)
            .trimmed();
    // Deleting first keeps a repeated finalisation from doubling the entries. The delete runs even
    // when the operation no longer generates accounting.
    PExcluiContabilidade(empresa, fornec, cab.NumeroNf, numOrd);
    if (Entidades::TipoOperacao::GeraCtb(m_conexao, cab.CodOper)
            .trimmed() == QLatin1String("S"))
        FGerarContabil(cab);
}

bool TContabilEntProd::FGerarContabil(const TCabecalhoEntProd& cabecalho)
{
    const QString filial = cabecalho.CodEmpresa.trimmed().rightJustified(2, QLatin1Char('0'));
    const QString fornec = cabecalho.CodFornec.trimmed().rightJustified(6, QLatin1Char('0'));
    const QString numero = cabecalho.NumeroNf;
    TTabelasFormula t(m_conexao);
    t.Abre(QStringLiteral("NFENTRC"),
           Entidades::NotaEntrada::SqlLinhaPorCodEmpresaCodFornecNumeroNf(),
           {filial, fornec, numero});
    TDataSet* nota = t.Acha(QStringLiteral("NFENTRC"));
    // With no stored header, nothing is written and false is returned.
    if (nota->IsEmpty())
        return false;
    auto textoNota = [nota](const char* c) { return nota->FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    const QString codOper = textoNota("CODOPER");
    // Cut to 12 characters so PExcluiContabilidade later matches these rows.
    const QString numOrd = textoNota("NUMORD").left(12);
    const QDate entrada = nota->FieldByName(QStringLiteral("DT_ENTRADA")).AsDate();
    // Each table is opened under the name the formulas and history fields use to reach it through
    // `t`.
    t.Abre(QStringLiteral("NFENTRI"),
           QStringLiteral("select * from NFENTRI where CODEMPRESA = :P1 and NUMERONF = :P2 and CODFORNEC = :P3 order by "
                          "CODPROD, CODGRADE"),
           {filial, numero, fornec});
    t.Abre(QStringLiteral("FORNECE"), Entidades::Fornecedor::SqlLinhaPorCodFornec(), {fornec});
    t.Abre(QStringLiteral("CDOPERC"), QStringLiteral("select * from CDOPERC where CODOPER = :P1"), {codOper});

    // "1" posts now and "2" defers. With any other value the entries are built but only the
    // freight pair is written.
    const QString posterior =
        FPrimeiroTexto(m_conexao,
                       QStringLiteral("select TPCONTABPOSTERIOR from INTCONTABILC where CODEMPRESA = :P1 and CODOPER = "
                                      ":P2"),
                       {filial, codOper})
            .trimmed();
    const bool porFilial = Entidades::ParaCtb::ContasPorFilial(m_conexao)
                               .trimmed() == QLatin1String("S");
    const QString periodoFechado = QStringLiteral("Data de Emissão fora do período de lançamentos!\nNão será "
                                                  "realizada a integração contábil dessa liquidação.");
    const QString dataTexto = entrada.toString(QStringLiteral("dd/MM/yyyy"));

    TQueryBdeDbExpress linhas(m_conexao);
    linhas.SQL().SetText(Entidades::IntegracaoContabil::SqlLinhasDaOperacao());
    linhas.Params().Items(0).SetValue(filial);
    linhas.Params().Items(1).SetValue(codOper);
    linhas.Open();

    // The period of every row's accounting company comes before any work.
    QStringList empresas;
    // First pass: the distinct accounting companies of all rows. Each one's period is checked
    // before any formula runs, so a closed period writes nothing.
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        QString e = linhas.FieldByName(QStringLiteral("CODEMPRESAINTCTB")).AsString().trimmed();
        e = e.isEmpty() ? filial : e.left(2);
        if (!empresas.contains(e))
            empresas << e;
    }
    for (const QString& e : empresas)
        if (!FDataNoPeriodoContabil(m_conexao, e, dataTexto, periodoFechado))
            return false;

    QList<TLancamentoEntProd> lancamentos;
    QString ultimoCodigoHis;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        TLancamentoEntProd l;
        QString e = linhas.FieldByName(QStringLiteral("CODEMPRESAINTCTB")).AsString().trimmed();
        l.Empresa = e.isEmpty() ? filial : e.left(2);
        // COMPFORNECE is reopened per row for that row's company, so the formula sees that
        // company's supplier complement.
        t.Abre(QStringLiteral("COMPFORNECE"),
               QStringLiteral("select * from COMPFORNECE where CODEMPRESA = :P1 and CODFORNEC = :P2"), {l.Empresa, fornec});
        QString resultado;
        // A formula that fails stops the whole invoice before anything is written.
        try {
            FCalculaFormula(linhas.FieldByName(QStringLiteral("FORMULA")).AsString().trimmed(), resultado,
                            t.Identificador());
        } catch (const Exception& erro) {
            MsgInformacao(QStringLiteral("Não irá realizar integração Contábil para este documento !\nMotivo: Não "
                                         "conseguiu calcular o Valor do Lançamento Contábil (") +
                          erro.Message() +
                          QStringLiteral(").\nFavor verificar a validade dessa Fórmula no cadastro de Tipo de Operações."));
            return false;
        }
        // The result is read in Brazilian format, e.g. "1.234,56" gives 1234.56. Text that does
        // not parse gives 0, so that row is skipped.
        l.Valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(resultado);
        l.CodigoHis = linhas.FieldByName(QStringLiteral("CODIGOHIS")).AsString().trimmed().rightJustified(5, QLatin1Char('0'));
        // Taken before the zero test, so the freight pair uses the last row's history code even
        // when that row's value is 0.
        ultimoCodigoHis = l.CodigoHis;
        if (l.Valor == 0)
            continue;
        QStringList formulas;
        // Reads FORMULAHISTPD1, 2, … for as long as the field exists. Empty ones are dropped, so
        // the i-th non-empty formula fills the i-th marker.
        for (int n = 1; linhas.DataSet()->FindField(QStringLiteral("FORMULAHISTPD%1").arg(n)); ++n) {
            QString h = linhas.FieldByName(QStringLiteral("FORMULAHISTPD%1").arg(n)).AsString().trimmed();
            h.remove(QStringLiteral("TAB_"), Qt::CaseInsensitive);
            if (!h.isEmpty())
                formulas << h;
        }
        l.Historico =
            Entidades::HistoricoContabil::Descricao(m_conexao, l.CodigoHis)
                .trimmed();
        const QStringList marcadores = FMarcadoresHistorico(l.Historico);
        // Only as many markers as there are formulas are replaced; extra markers stay in the text.
        for (int i = 0; i < marcadores.size() && i < formulas.size(); ++i)
            l.Historico.replace(marcadores[i], t.Historico(formulas[i]));
        TQueryBdeDbExpress intContaCtI(m_conexao);
        // A failed account lookup aborts only when posting now. Otherwise the entry is kept with
        // whatever accounts the lookup left.
        if (!FConfereContasLancamento(*linhas.DataSet(), intContaCtI,
                                      [&t](const QString& nome) { return t.Acha(nome); }, l.Empresa, porFilial,
                                      posterior == QLatin1String("1"), l.ContaCredito, l.ContaDebito) &&
            posterior == QLatin1String("1")) {
            MsgAviso(QStringLiteral("Não irá gerar Lançamentos na Contabilidade, porque a Conta Contábil de Crédito ou "
                                    "a de Débito não foi encontrada."));
            return false;
        }
        lancamentos << l;
    }

    // The freight pair of an FOB invoice that owns its freight bill.
    const TLancamentoEntProd frete = FLancamentoFrete(m_conexao, *nota, filial, numOrd, ultimoCodigoHis);

    // Writes: a pair per entry posted at once, one row per deferred entry.
    auto gravaPar = [&](const TLancamentoEntProd& l) { GravaPar(m_conexao, l, numero, entrada, numOrd); };
    for (const TLancamentoEntProd& l : lancamentos) {
        // A deferred row stores the debit account before the credit one and keeps 100 characters
        // of history.
        if (posterior == QLatin1String("1"))
            gravaPar(l);
        else if (posterior == QLatin1String("2"))
            ExecutaContabilEntProd(m_conexao,
                    QStringLiteral("insert into CONTABILIZACAOFUTURA (CODEMPRESA, ORIGEMLANCAMENTO, CHAVE, CONTAREDUDEB, "
                                   "CONTAREDUCRED, HISTORICO, DATALANCAMENTO, VALORLANCAMENTO, USUARIO, NUMORD, SITUACAO) "
                                   "values (:P1, '01', :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, '')"),
                    {l.Empresa, FChave(filial, fornec, numero), l.ContaDebito, l.ContaCredito, l.Historico.left(100),
                     DataContabilEntProd(entrada), l.Valor, LoginContext().Usuario.left(10), numOrd});
    }
    // The freight pair is posted at once whatever `posterior` says.
    if (frete.Valor != 0)
        gravaPar(frete);
    return true;
}

void TContabilEntProd::PGravaContabilFrete(const QString& codEmpresa, const QString& codFornec, const QString& numeroNf)
{
    // Same padding as FGerarContabil, so the header lookup matches the stored key.
    const QString filial = codEmpresa.trimmed().rightJustified(2, QLatin1Char('0'));
    TQueryBdeDbExpress nota(m_conexao);
    nota.SQL().SetText(
        Entidades::NotaEntrada::SqlLinhaPorCodEmpresaCodFornecNumeroNf());
    nota.Params().Items(0).SetValue(filial);
    nota.Params().Items(1).SetValue(codFornec.trimmed().rightJustified(6, QLatin1Char('0')));
    nota.Params().Items(2).SetValue(numeroNf);
    nota.Open();
    // An invoice not finalised yet gets the pair with its own accounting.
    if (nota.IsEmpty() || nota.FieldByName(QStringLiteral("FINALIZADO")).AsString().trimmed() != QLatin1String("S"))
        return;
    const QString codOper = nota.FieldByName(QStringLiteral("CODOPER")).AsString().trimmed();
    // An operation that does not generate accounting gets no freight pair either.
    if (Entidades::TipoOperacao::GeraCtb(m_conexao, codOper)
            .trimmed() != QLatin1String("S"))
        return;
    const QDate entrada = nota.FieldByName(QStringLiteral("DT_ENTRADA")).AsDate();
    // Only the branch's period is checked here, since the freight pair is always posted under the
    // branch.
    if (!FDataNoPeriodoContabil(m_conexao, filial, entrada.toString(QStringLiteral("dd/MM/yyyy")),
                                QStringLiteral("Data de Emissão fora do período de lançamentos!\nNão será realizada a "
                                               "integração contábil dessa liquidação.")))
        return;
    // The history code of the operation's last configuration row, as the finalisation takes it.
    QString codigoHis;
    TQueryBdeDbExpress linhas(m_conexao);
    linhas.SQL().SetText(QStringLiteral("select CODIGOHIS from INTCONTABILI where CODEMPRESA = :P1 and CODOPER = :P2 "
                                        "order by FORM, DEBITO, CREDITO"));
    linhas.Params().Items(0).SetValue(filial);
    linhas.Params().Items(1).SetValue(codOper);
    linhas.Open();
    // The loop keeps the last row's code; with no rows, `codigoHis` stays empty.
    for (linhas.First(); !linhas.Eof(); linhas.Next())
        codigoHis = linhas.FieldByName(QStringLiteral("CODIGOHIS")).AsString().trimmed().rightJustified(5, QLatin1Char('0'));
    const QString numOrd = nota.FieldByName(QStringLiteral("NUMORD")).AsString().trimmed().left(12);
    // Same ownership rule as the finalisation, so the pair is written once among the bill's
    // invoices.
    const TLancamentoEntProd frete = FLancamentoFrete(m_conexao, *nota.DataSet(), filial, numOrd, codigoHis);
    if (frete.Valor != 0)
        GravaPar(m_conexao, frete, numeroNf, entrada, numOrd);
}
