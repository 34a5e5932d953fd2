/*
 * Writes, deletes and checks manual stock movements of kind E (entry), S (exit) and C (purchase),
 * along with their side records. TGravacaoMovEnSai::Grava and Exclui do their writing inside
 * ExecutaTransacaoEstoque. That covers the document rows in MVENTSAI, one ledger row per item
 * through PGRAVA_MVGERAL, serial numbers in CONTSER, and lots in LOTES or LOTEMOVBAIXA. It also
 * covers a cash entry for purchases, log rows and MVINTEG integration rows. The free functions
 * supply pieces shared with the screen: parsing typed numbers, mapping the kind to a ledger
 * movement code, converting entry units, finding the product whose stock is lowered, and checking
 * stock before a movement. Parameter switches are read through Parametro each time a step needs
 * them.
 */
#include "stock/GravaMovEnSai.h"

#include "core/EstoqueMvGeral.h"
#include "core/Escritores.h"
#include "core/LoginContext.h"
#include "core/RegrasEstoque.h"
#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/Procedimentos.h"
#include "core/ValorDigitado.h"
#include "core/db/Query.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "stock/LotesMovEnSai.h"
#include "core/entidades/CustoFilial.h"
#include "core/entidades/MovEntSai.h"
#include "core/entidades/Movimento.h"
#include "core/entidades/Produto.h"

#include <QLocale>
#include <QSet>

namespace {

// The cost of a product's stock row (0 when it has none).
double FCustoProdutoEnSai(TConexao* conexao, const QString& codEmpresa, const QString& codProd, const QString& codGrade)
{
    // A null cost converts to 0, which is how a product without a stock row gets 0.
    return Entidades::CustoFilial::PrecoCusto(conexao, codEmpresa, codProd, codGrade)
        .toDouble();
}

// Ledger, serial and integration keys written here use this agent kind and code.
const QString kAgente = QStringLiteral("A");
const QString kCodigoAgente = QStringLiteral("0000000000");

// Parameters are bound by position, so p must follow the order in which the placeholders appear in
// sql.
void Executa(TConexao* c, const QString& sql, const QVariantList& p)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.ExecSQL();
}

// Dates are keyed as timestamps at midnight, so every key built here goes through this function.
QDateTime Dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// Log key made of branch, date as dd/MM/yyyy, kind, document, product and grade, concatenated with
// no separators.
QString ChaveLog(const TDocMovEnSai& d, const TItemMovEnSai& i)
{
    return d.CodEmpresa + d.Data.toString(QStringLiteral("dd/MM/yyyy")) + d.TipoMov + d.Documento + i.CodProd +
           i.CodGrade;
}

} // namespace

// Only digits, commas and dots are accepted, so a sign makes the number invalid. A single dot with
// no comma is read as the decimal mark, so "12.5" becomes "12,5". In "1.234,5" the dot is a
// thousands separator. The integer part, with its dots removed, may have at most seven digits:
// "12345678" answers NumeroLongo, while "1.234.567" still goes on to FLeValorDigitado.
TNumeroCelula FLeNumeroCelula(const QString& texto, double& valor)
{
    valor = 0;
    QString t = texto.trimmed();
    for (const QChar ch : t)
        if (!ch.isDigit() && ch != QLatin1Char(',') && ch != QLatin1Char('.'))
            return NumeroInvalido;
    if (t.count(QLatin1Char(',')) > 1)
        return NumeroInvalido;
    if (!t.contains(QLatin1Char(',')) && t.count(QLatin1Char('.')) == 1)
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    QString inteira = t.left(t.contains(QLatin1Char(',')) ? t.indexOf(QLatin1Char(',')) : t.size());
    inteira.remove(QLatin1Char('.'));
    if (inteira.size() >= 8)
        return NumeroLongo;
    // The program's rule for typed values, without a sign.
    return FLeValorDigitado(t, -1, valor, false) ? NumeroValido : NumeroInvalido;
}

// The two texts differ only in the final punctuation, which tells a too-long number from a
// malformed one.
QString FMensagemNumeroCelula(TNumeroCelula resultado)
{
    return resultado == NumeroLongo ? QStringLiteral("Número inválido!") : QStringLiteral("Número inválido.");
}

// Ledger movement codes: entry 05, exit 54, purchase 13. Any other kind gives an empty code.
QString FTipoMvGeralEnSai(const QString& tipo)
{
    if (tipo == QLatin1String("E"))
        return QStringLiteral("05");
    if (tipo == QLatin1String("S"))
        return QStringLiteral("54");
    if (tipo == QLatin1String("C"))
        return QStringLiteral("13");
    return QString();
}

// Exits are already in the stock unit. For the other kinds the query only finds the product when
// its entry and exit units differ. M then multiplies by the factor and D divides by it: 2 boxes
// with factor 12 and M give 24. A D with factor 0, any other flag, no row, or a database exception
// leaves the quantity as typed.
double FQtdeConvertida(TConexao* conexao, const QString& codProd, const QString& tipo, double quantidade)
{
    if (tipo == QLatin1String("S"))
        return quantidade;
    try {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral(
            "select produto.codprod, produto.unidadeent, produto.unidadesaida, produto.multdivide, "
            "produto.fatorconversao from produto where produto.codprod = :PCodprod "
            "And Not (produto.unidadesaida = produto.unidadeent)"));
        q.ParamByName(QStringLiteral("PCodprod")).SetAsString(codProd);
        q.Open();
        if (q.IsEmpty())
            return quantidade;
        const QString md = q.FieldByName(QStringLiteral("MULTDIVIDE")).AsString().trimmed();
        const double fator = q.FieldByName(QStringLiteral("FATORCONVERSAO")).AsFloat();
        if (md == QLatin1String("M"))
            return quantidade * fator;
        if (md == QLatin1String("D") && fator != 0)
            return quantidade / fator;
    } catch (const Exception&) {
    }
    return quantidade;
}

// A product with a CODPRODBAIXA always lowers the other product on exits and purchases. On entries
// it does so only when BAIXAENTRADAPRODBAIXA is S.
bool FBaixaOutroProduto(TConexao* conexao, const QString& codProd, const QString& tipo)
{
    const QString outro =
        Entidades::Produto::CodProdBaixaValor(conexao, codProd).toString().trimmed();
    if (outro.isEmpty())
        return false;
    if (tipo != QLatin1String("E"))
        return true;
    return FParametroFat(conexao, QStringLiteral("BAIXAENTRADAPRODBAIXA")) ==
           QLatin1String("S");
}

// The product whose stock and ledger row the movement affects: the other product when
// FBaixaOutroProduto agrees, otherwise the product itself.
QString FProdutoDoLivro(TConexao* conexao, const QString& codProd, const QString& tipo)
{
    if (!FBaixaOutroProduto(conexao, codProd, tipo))
        return codProd;
    return Entidades::Produto::CodProdBaixaValor(conexao, codProd)
        .toString()
        .trimmed();
}

// Keeps the connection only. Every method queries through it and reads parameters again on each
// call.
TGravacaoMovEnSai::TGravacaoMovEnSai(TConexao* conexao) : m_conexao(conexao) {}

QString TGravacaoMovEnSai::ContaCompraUsado()
{
    return FPrimeiroValor(m_conexao, QStringLiteral("select first 1 CONTACOMPRAUSADO from PARACXA"), {}).toString().trimmed();
}

// dc D writes the purchase's cash entry and C its reversal. Nothing is written when no purchase
// account is set. The row takes the next order number, with the document prefixed by C as its
// origin.
void TGravacaoMovEnSai::PGravaCaixaCompraUsado(const TDocMovEnSai& d, double valor, const QString& dc)
{
    const QString conta = ContaCompraUsado();
    if (conta.isEmpty())
        return;
    const QString historico = (dc == QLatin1String("D") ? QStringLiteral("Ref. Compra Usado: ")
                                                        : QStringLiteral("Ref. Estorno Compra: ")) +
                              d.Documento + QStringLiteral(" do dia ") + d.Data.toString(QStringLiteral("dd/MM/yyyy"));
    const QString numOrd = FProximoNumOrdTexto(m_conexao);
    TQuery movimen;
    movimen.SetConnection(m_conexao);
    movimen.TableName = QStringLiteral("MOVIMEN");
    movimen.SQL().SetText(
        Entidades::Movimento::SqlLinhaPorCodEmpresaNumDocOrig());
    movimen.ParamByName(QStringLiteral("CODEMPRESA")).SetAsString(d.CodEmpresa);
    // The same "C" + document origin is passed to PGravaMovCaixa below.
    movimen.ParamByName(QStringLiteral("NUMDOCORIG")).SetAsString(QStringLiteral("C") + d.Documento);
    TTable saldost;
    saldost.SetConnection(m_conexao);
    saldost.TableName = QStringLiteral("SALDOST");
    PGravaMovCaixa(d.CodEmpresa, QString(), conta, historico, numOrd, dc, QStringLiteral("C") + d.Documento,
                   QStringLiteral("N"), valor, movimen, saldost, d.CodEmpresa, QStringLiteral("N"), QString());
    // The entry and its reversal alike are new cash rows for the integration.
    if (!LoginContext().UsarInteg)
        return;
    // The cash row is read back by the order number it was given, so the integration receives its
    // full contents.
    TQuery origem;
    origem.SetConnection(m_conexao);
    origem.setObjectName(QStringLiteral("MoviMen"));
    origem.TableName = QStringLiteral("MOVIMEN");
    origem.SQL().SetText(Entidades::Movimento::SqlLinhaPorCodEmpresaNumOrd());
    origem.Params().Items(0).SetValue(d.CodEmpresa);
    origem.Params().Items(1).SetValue(numOrd);
    origem.Open();
    TTable mvinteg;
    mvinteg.SetConnection(m_conexao);
    mvinteg.TableName = QStringLiteral("MVINTEG");
    PGravaMvIntegTabela(QStringLiteral("MOVIMEN"), numOrd, QStringLiteral("I"), origem, mvinteg);
}

// Re-reads the switch on every call, so a parameter is never cached between steps.
QString TGravacaoMovEnSai::Parametro(const QString& coluna) { return FParametroFat(m_conexao, coluna); }

bool TGravacaoMovEnSai::DataBloqueada(const QDate& data)
{
    const QVariant bloqueio = FPrimeiroValor(m_conexao, QStringLiteral("select first 1 DT_MOVBLOQUEIO from PARAFAT"), {});
    // A null DT_MOVBLOQUEIO means no closing. Otherwise any date on or before the closing day is
    // blocked.
    return !bloqueio.isNull() && data <= bloqueio.toDateTime().date();
}

// Builds one ledger row for the item and hands it to PGRAVA_MVGERAL with the operation I, A or E.
// The grade falls back to "0000". The quantity is converted to the stock unit. The cost is the
// typed unit value only when INFPCUSTOENTSAI is S, and 0 otherwise.
void TGravacaoMovEnSai::GravaLedger(const TDocMovEnSai& d, const TItemMovEnSai& item, const QString& operacao)
{
    TStoredProcBdeDbExpress sp(m_conexao);
    sp.SetStoredProcName(QStringLiteral("PGRAVA_MVGERAL"));
    TMvGeral mv;
    mv.CodEmpresa = d.CodEmpresa;
    mv.CodProd = item.CodProd;
    mv.CodGrade = item.CodGrade.isEmpty() ? QStringLiteral("0000") : item.CodGrade;
    mv.Dt_Movimento = d.Data.toString(QStringLiteral("dd/MM/yyyy"));
    mv.TipoAgente = kAgente;
    mv.CodigoAgente = kCodigoAgente;
    mv.TipoMov = FTipoMvGeralEnSai(d.TipoMov);
    mv.Documento = d.Documento;
    mv.Quantidade = FQtdeConvertida(m_conexao, item.CodProd, d.TipoMov, item.Quantidade);
    // The string test against "50" further down matches the entry and purchase codes (05, 13) and
    // not the exit code 54.
    mv.PrecoCusto = Parametro(QStringLiteral("INFPCUSTOENTSAI")) == QLatin1String("S") ? item.ValorUnit : 0;
    // An entry with no cost typed is valued at the product's cost in the
    // branch: stock that comes in without a cost would otherwise weigh 0 in
    // the average (and a product registered with its cost would show an
    // average of 0 until its first purchase).
    if (mv.PrecoCusto <= 0 && mv.TipoMov <= QLatin1String("50"))
        mv.PrecoCusto = FCustoProdutoEnSai(m_conexao, d.CodEmpresa, FProdutoDoLivro(m_conexao, item.CodProd, d.TipoMov),
                                           mv.CodGrade);
    // Tells the procedure to post the row under the other product. IntegraLedger reads this flag
    // back to find that row.
    mv.Baixar_Outro_Produto = FBaixaOutroProduto(m_conexao, item.CodProd, d.TipoMov) ? QStringLiteral("S")
                                                                                     : QStringLiteral("N");
    mv.Operacao = operacao;
    // Shared start of both failure messages, naming the item.
    const QString item_ = QStringLiteral("Não gravou o ítem \"") + item.CodProd + QStringLiteral("\" no arquivo MvGeral, ");
    try {
        if (!FGrava_MvGeral(&sp, mv))
            throw Exception(item_ + QStringLiteral("devido a ocorrência de um erro!"));
        // Integration runs inside the same try, so its database errors get the same wrapping.
        if (LoginContext().UsarInteg)
            IntegraLedger(mv);
    } catch (const EDatabaseError& e) {
        // A lock conflict goes up as it is: the whole transaction runs again.
        if (FConflitoDeBloqueio(e))
            throw;
        throw Exception(item_ + QStringLiteral("devido a ocorrência do seguinte erro:\r") + e.Message());
    }
}

void TGravacaoMovEnSai::IntegraLedger(const TMvGeral& mv)
{
    // The row as the writer left it, under the product it moved.
    QString produto = mv.CodProd;
    if (mv.Baixar_Outro_Produto == QLatin1String("S")) {
        const QString outro = Entidades::Produto::CodProdBaixaValor(m_conexao, mv.CodProd)
                                  .toString()
                                  .trimmed();
        if (!outro.isEmpty())
            produto = outro;
    }
    // The ledger date was formatted as dd/MM/yyyy, so it is parsed back the same way to build the
    // midnight key.
    const QDate dia = QDate::fromString(mv.Dt_Movimento, QStringLiteral("dd/MM/yyyy"));
    TQuery origem;
    origem.SetConnection(m_conexao);
    origem.setObjectName(QStringLiteral("MvGeral"));
    origem.TableName = QStringLiteral("MVGERAL");
    origem.SQL().SetText(QStringLiteral(
        "select * from MVGERAL where CODEMPRESA = :E and DOCUMENTO = :O and CODPROD = :P and CODGRADE = :G and "
        "DT_MOVIMENTO = :D and TIPOMOV = :T and TIPOAGENTE = :A and CODIGOAGENTE = :C"));
    const QVariantList chave{mv.CodEmpresa, mv.Documento, produto, mv.CodGrade, Dia(dia), mv.TipoMov, kAgente,
                             kCodigoAgente};
    for (int i = 0; i < chave.size(); ++i)
        origem.Params().Items(i).SetValue(chave[i]);
    origem.Open();
    if (origem.IsEmpty() && mv.Operacao != QLatin1String("E")) {
        MsgAviso(QStringLiteral("Não achou o registro do MVGeral para o produto '") + mv.CodProd +
                 QStringLiteral("' desta entrada!\rO sistema não irá gerar esta integração."));
        return;
    }
    TTable mvinteg;
    mvinteg.SetConnection(m_conexao);
    mvinteg.TableName = QStringLiteral("MVINTEG");
    // Integration key: branch;product;grade;date;agent kind;agent code;movement code;document.
    PGravaMvIntegTabela(QStringLiteral("MVGERAL"),
                        QStringList{mv.CodEmpresa, produto, mv.CodGrade, mv.Dt_Movimento, kAgente, kCodigoAgente,
                                    mv.TipoMov, mv.Documento}
                            .join(QLatin1Char(';')),
                        mv.Operacao, origem, mvinteg);
}

namespace {

QString MsgSerieMovimentada(const QString& numero, const QString& produto)
{
    return QStringLiteral("Não será possível excluir a série %1 do produto %2, pois ela já foi movimentada.")
        .arg(numero, produto);
}

} // namespace

// Deletes the document's serial numbers: those of one product, or all of them when codProd is
// empty. Every row is checked before any delete. A serial already moved on (MOVATUAL N) throws and
// leaves all of them in place.
void TGravacaoMovEnSai::PExcluiSeriesProduto(const TDocMovEnSai& d, const QString& codProd)
{
    TQueryBdeDbExpress q(m_conexao);
    QString sql = QStringLiteral("select CODPROD, NUMSERIE, MOVATUAL from CONTSER where CODEMPRESA = :E and TIPOMOV = :T "
                                 "and DOCUMENTO = :O and DT_MOVIMENTO = :D and CODIGOAGENTE = :A");
    if (!codProd.isEmpty())
        sql += QStringLiteral(" and CODPROD = :P");
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("E")).SetAsString(d.CodEmpresa);
    // CONTSER is keyed by the ledger movement code, not by the screen kind.
    q.ParamByName(QStringLiteral("T")).SetAsString(FTipoMvGeralEnSai(d.TipoMov));
    q.ParamByName(QStringLiteral("O")).SetAsString(d.Documento);
    q.ParamByName(QStringLiteral("D")).SetValue(Dia(d.Data));
    q.ParamByName(QStringLiteral("A")).SetAsString(kCodigoAgente);
    if (!codProd.isEmpty())
        q.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    q.Open();
    QList<QPair<QString, QString>> apagar;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString prod = q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        const QString num = q.FieldByName(QStringLiteral("NUMSERIE")).AsString().trimmed();
        if (q.FieldByName(QStringLiteral("MOVATUAL")).AsString() == QLatin1String("N"))
            throw Exception(MsgSerieMovimentada(num, prod));
        apagar.append({prod, num});
    }
    // The delete does not include the date, only the branch, code, agent, document, product and
    // number.
    for (const auto& [prod, num] : apagar)
        Executa(m_conexao,
                QStringLiteral("delete from CONTSER where CODEMPRESA = :E and TIPOMOV = :T and CODIGOAGENTE = :A and "
                               "DOCUMENTO = :O and CODPROD = :P and NUMSERIE = :N"),
                {d.CodEmpresa, FTipoMvGeralEnSai(d.TipoMov), kCodigoAgente, d.Documento, prod, num});
}

// Runs only when CONTROLESERIE is S, and brings CONTSER in line with d.Series. Stored pairs still
// listed are kept. Unlisted ones are deleted, unless one has moved on, which throws before
// anything changes. Listed pairs not yet stored are inserted and then queued for integration.
// Pairs are (product, serial number), compared after trimming the stored values.
void TGravacaoMovEnSai::PGravaSeries(const TDocMovEnSai& d)
{
    if (Parametro(QStringLiteral("CONTROLESERIE")) != QLatin1String("S"))
        return;
    const QString tipo = FTipoMvGeralEnSai(d.TipoMov);
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODPROD, NUMSERIE, MOVATUAL from CONTSER where CODEMPRESA = :E and "
                                   "TIPOMOV = :T and DOCUMENTO = :O and DT_MOVIMENTO = :D and CODIGOAGENTE = :A"));
    q.ParamByName(QStringLiteral("E")).SetAsString(d.CodEmpresa);
    q.ParamByName(QStringLiteral("T")).SetAsString(tipo);
    q.ParamByName(QStringLiteral("O")).SetAsString(d.Documento);
    q.ParamByName(QStringLiteral("D")).SetValue(Dia(d.Data));
    q.ParamByName(QStringLiteral("A")).SetAsString(kCodigoAgente);
    q.Open();
    QList<QPair<QString, QString>> gravadas, apagar;
    for (q.First(); !q.Eof(); q.Next()) {
        const QPair<QString, QString> s{q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                                        q.FieldByName(QStringLiteral("NUMSERIE")).AsString().trimmed()};
        // A listed pair that is already stored is left alone, so its movement state is kept.
        if (d.Series.contains(s)) {
            gravadas.append(s);
            continue;
        }
        if (q.FieldByName(QStringLiteral("MOVATUAL")).AsString() == QLatin1String("N"))
            throw Exception(MsgSerieMovimentada(s.second, s.first));
        apagar.append(s);
    }
    for (const auto& [prod, num] : apagar)
        Executa(m_conexao,
                QStringLiteral("delete from CONTSER where CODEMPRESA = :E and TIPOMOV = :T and CODIGOAGENTE = :A and "
                               "DOCUMENTO = :O and CODPROD = :P and NUMSERIE = :N"),
                {d.CodEmpresa, tipo, kCodigoAgente, d.Documento, prod, num});
    // All inserts are done before any integration read, so each read finds its row.
    for (const auto& s : d.Series)
        if (!gravadas.contains(s))
            Executa(m_conexao,
                    QStringLiteral("insert into CONTSER (NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE, "
                                   "DT_MOVIMENTO) values (:N, :P, :E, :T, :O, :A, :D)"),
                    {s.second, s.first, d.CodEmpresa, tipo, d.Documento, kCodigoAgente, Dia(d.Data)});
    for (const auto& s : d.Series)
        if (!gravadas.contains(s))
            Integra(QStringLiteral("CONTSER"), QStringLiteral("CONTSER"),
                    QStringLiteral("NUMSERIE = :N and CODPROD = :P and CODEMPRESA = :E and TIPOMOV = :T and "
                                   "DOCUMENTO = :O and CODIGOAGENTE = :A"),
                    {s.second, s.first, d.CodEmpresa, tipo, d.Documento, kCodigoAgente},
                    QStringList{s.second, s.first, d.CodEmpresa, tipo}.join(QLatin1Char(';')), QStringLiteral("I"));
}

// Queues one row of tabela for integration only when the login uses integration and
// PARAINT.IMPENTRADAS_SAIDAS is S. The placeholders in condicao are bound by position from chave.
// textoChave is the key text stored with the row, and acao is the operation.
void TGravacaoMovEnSai::Integra(const QString& nome, const QString& tabela, const QString& condicao,
                                const QVariantList& chave, const QString& textoChave, const QString& acao)
{
    if (!LoginContext().UsarInteg)
        return;
    try {
        if (FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 IMPENTRADAS_SAIDAS from PARAINT")).trimmed() !=
            QLatin1String("S"))
            return;
    } catch (const Exception&) {
        return; // an installation without the column does not integrate these rows
    }
    TQuery origem;
    origem.SetConnection(m_conexao);
    origem.setObjectName(nome);
    origem.TableName = tabela;
    // tabela and condicao become part of the SQL text itself. Every call in this file passes fixed
    // strings.
    origem.SQL().SetText(QStringLiteral("select * from %1 where %2").arg(tabela, condicao));
    for (int i = 0; i < chave.size(); ++i)
        origem.Params().Items(i).SetValue(chave[i]);
    origem.Open();
    TTable mvinteg;
    mvinteg.SetConnection(m_conexao);
    mvinteg.TableName = QStringLiteral("MVINTEG");
    PGravaMvIntegTabela(nome, textoChave, acao, origem, mvinteg);
}

// An exit's lots are in LOTEMOVBAIXA, keyed by DT_MOVIMENTO. The other kinds' lots are in LOTES,
// keyed by DT_ENTRADA. An empty codProd widens the delete to the whole document, and an empty lote
// widens it to the whole product.
void TGravacaoMovEnSai::PExcluiLotes(const TDocMovEnSai& d, const QString& codProd, const QString& lote)
{
    const bool saida = d.TipoMov == QLatin1String("S");
    QString sql = saida ? QStringLiteral("delete from LOTEMOVBAIXA where CODEMPRESA = :E and TIPOMOV = :T and "
                                         "DOCUMENTO = :O and DT_MOVIMENTO = :D")
                        : QStringLiteral("delete from LOTES where CODEMPRESA = :E and TIPOMOV = :T and DOCUMENTO = :O "
                                         "and DT_ENTRADA = :D");
    // Optional parameters are appended in the same order as their placeholders, as Executa binds
    // by position.
    QVariantList p{d.CodEmpresa, FTipoMvGeralEnSai(d.TipoMov), d.Documento, Dia(d.Data)};
    if (!codProd.isEmpty()) {
        sql += QStringLiteral(" and CODPROD = :P");
        p << codProd;
    }
    if (!lote.isEmpty()) {
        sql += QStringLiteral(" and CODLOTE = :L");
        p << lote;
    }
    Executa(m_conexao, sql, p);
}

// Rewrites the document's lots from scratch when CONTROLELOTE is S. All of them are deleted, then
// one row is inserted for each item whose product controls lots and has a non-empty lot in
// d.Lotes.
void TGravacaoMovEnSai::PGravaLotes(const TDocMovEnSai& d)
{
    if (Parametro(QStringLiteral("CONTROLELOTE")) != QLatin1String("S"))
        return;
    PExcluiLotes(d);
    const QString tipo = FTipoMvGeralEnSai(d.TipoMov);
    for (const TItemMovEnSai& i : d.Itens) {
        if (!FControlaLote(m_conexao, i.CodProd))
            continue;
        // When several lots name the same product, the last one wins, so each product gets at most
        // one lot row.
        const TLoteItem* l = nullptr;
        for (const TLoteItem& x : d.Lotes)
            if (x.CodProd == i.CodProd)
                l = &x;
        if (!l || l->Lote.isEmpty())
            continue;
        // An invalid date is stored as null instead of a timestamp.
        const auto data = [](const QDate& dt) { return dt.isValid() ? QVariant(Dia(dt)) : QVariant(); };
        // An exit records a lowering with a fixed client code and the document as its origin. The
        // other kinds record a lot entry with the product's main supplier, dates, unit price and
        // quantity already lowered.
        if (d.TipoMov == QLatin1String("S"))
            Executa(m_conexao,
                    QStringLiteral("insert into LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, "
                                   "CODCLIENTE, DT_MOVIMENTO, QUANTIDADE, DOCTOORIG) values (:E, :T, :O, :P, :L, "
                                   "'00000000', :D, :Q, :O2)"),
                    {d.CodEmpresa, tipo, d.Documento, i.CodProd, l->Lote, Dia(d.Data), i.Quantidade, d.Documento});
        else
            Executa(m_conexao,
                    QStringLiteral("insert into LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, "
                                   "DT_FABRICACAO, DT_VALIDADE, DT_ENTRADA, QUANTIDADE, PRECO, QTDEBAIXADA, CODFABR) "
                                   "values (:E, :T, :F, :O, :P, :L, :DF, :DV, :D, :Q, :V, :B, :FB)"),
                    {d.CodEmpresa, tipo,
                     FPrimeiroTexto(m_conexao, QStringLiteral("select PRINCIPALFORNEC from PRODUTO where CODPROD = :P1"),
                                    {i.CodProd})
                         .trimmed(),
                     d.Documento, i.CodProd, l->Lote, data(l->DtFabricacao), data(l->DtValidade), Dia(d.Data),
                     i.Quantidade, i.ValorUnit, l->QuantidadeBaixada, l->Fabricante.isEmpty() ? QVariant() : l->Fabricante});
    }
}

// Only items with a product code are written. With none, or with a date in a closed period,
// nothing starts. One transaction then does the rest. On a change (modo A) it first removes stored
// items missing from the screen. Each item is updated or inserted, logged, integrated and posted
// to the ledger. Serials, lots, the purchase cash entry and the optional ledger check follow. An
// Exception escaping the transaction is shown as cancelling the save and answers false.
bool TGravacaoMovEnSai::Grava(const TDocMovEnSai& d, const QString& modo)
{
    QVector<TItemMovEnSai> itens;
    for (const TItemMovEnSai& i : d.Itens)
        if (!i.CodProd.trimmed().isEmpty())
            itens.append(i);
    if (itens.isEmpty()) {
        MsgAviso(QStringLiteral("Atenção!\rÉ necessário ao menos um item selecionado para movimentação!"));
        return false;
    }
    // An invalid date skips the closing check here.
    if (d.Data.isValid() && DataBloqueada(d.Data)) {
        MsgAviso(QStringLiteral("Atenção!\rA data da movimentação atual está inferior a data do fechamento de "
                                "estoque.\rO sistema não irá gravar esta movimentação."));
        return false;
    }
    // A purchase whose cash entry could not be written is not saved at all.
    const bool compra = d.TipoMov == QLatin1String("C");
    // The cash balance is checked only when a purchase account exists, and its failure stops the
    // save before any write.
    if (compra && !ContaCompraUsado().isEmpty() && !FSaldoCaixaInicializado(m_conexao, d.CodEmpresa))
        return false;
    const QString acao = modo == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("I");
    try {
        ExecutaTransacaoEstoque(m_conexao, [&] {
            // USARLOG is read once per transaction run and applies to every item.
            const bool usarLog = FPrimeiroValor(m_conexao, QStringLiteral("select first 1 USARLOG from PARACAD"), {}).toString() ==
                                 QLatin1String("S");
            // Stored items no longer on the screen (a row emptied by "No" to
            // "Confirma este item?") leave the document as Del removes them.
            if (modo == QLatin1String("A"))
                for (const TItemMovEnSai& i : FItensRetiradosMovEnSai(m_conexao, d))
                    PRemoveItem(d, i);
            for (const TItemMovEnSai& i : itens) {
                // Six-value key in the order of the update's trailing placeholders and the
                // insert's leading ones, so the same list binds both statements.
                const QVariantList chave{d.CodEmpresa, Dia(d.Data), d.TipoMov, d.Documento, i.CodProd, i.CodGrade};
                // The having clause turns a zero count into no row at all, so a null first value
                // means the item is not stored yet.
                const bool existe =
                    !FPrimeiroValor(m_conexao,
                           QStringLiteral("select count(*) from MVENTSAI where CODEMPRESA = :P1 and DT_MOVIMENTO = :P2 "
                                          "and TIPOMOV = :P3 and DOCUMENTO = :P4 and CODPROD = :P5 and CODGRADE = :P6 "
                                          "having count(*) > 0"),
                           chave)
                         .isNull();
                if (existe)
                    Executa(m_conexao,
                            QStringLiteral("update MVENTSAI set QUANTIDADE = :Q, VALORUNIT = :V where CODEMPRESA = :E "
                                           "and DT_MOVIMENTO = :D and TIPOMOV = :T and DOCUMENTO = :O and CODPROD = :P "
                                           "and CODGRADE = :G"),
                            QVariantList{i.Quantidade, i.ValorUnit} + chave);
                else
                    Executa(m_conexao,
                            QStringLiteral("insert into MVENTSAI (CODEMPRESA, DT_MOVIMENTO, TIPOMOV, DOCUMENTO, CODPROD, "
                                           "CODGRADE, QUANTIDADE, VALORUNIT) values (:E, :D, :T, :O, :P, :G, :Q, :V)"),
                            chave + QVariantList{i.Quantidade, i.ValorUnit});
                if (usarLog)
                    GravaMovLog(m_conexao, QStringLiteral("MvEntSai"), ChaveLog(d, i), acao);
                // The name is "MvEntSai" on a change and "MVENTSAI" otherwise. The action, A or I,
                // follows whether the row already existed, not the mode. The key text ends with a
                // ';'.
                Integra(modo == QLatin1String("A") ? QStringLiteral("MvEntSai") : QStringLiteral("MVENTSAI"),
                        QStringLiteral("MVENTSAI"),
                        QStringLiteral("CODEMPRESA = :E and DT_MOVIMENTO = :D and TIPOMOV = :T and DOCUMENTO = :O and "
                                       "CODPROD = :P and CODGRADE = :G"),
                        chave,
                        QStringList{d.CodEmpresa, d.Data.toString(QStringLiteral("dd/MM/yyyy")), d.TipoMov, d.Documento,
                                    i.CodProd, i.CodGrade}
                                .join(QLatin1Char(';')) +
                            QLatin1Char(';'),
                        existe ? QStringLiteral("A") : QStringLiteral("I"));
                // The ledger operation also follows the row's existence, so an item added during a
                // change is posted as I.
                GravaLedger(d, i, existe ? QStringLiteral("A") : QStringLiteral("I"));
            }
            PGravaSeries(d);
            PGravaLotes(d);
            // The cash entry is written only on inclusion, and a change never adjusts it. The
            // total is quantity times unit value summed: 2 × 10,00 + 1 × 5,50 gives 25,50.
            if (compra && modo != QLatin1String("A")) {
                double total = 0;
                for (const TItemMovEnSai& i : itens)
                    total += i.Quantidade * i.ValorUnit;
                PGravaCaixaCompraUsado(d, total, QStringLiteral("D"));
            }
            // The ledger holds the quantity in the stock unit, under the product
            // the item actually moves.
            // The check is per product of the document: grades of one product and
            // products lowering the same one add up.
            if (Parametro(QStringLiteral("CHECAGRVESTENTSAI")) == QLatin1String("S")) {
                QMap<QString, double> esperado;
                // Serial numbers are counted for a product whose own rows these are.
                QSet<QString> comSerie;
                // A product's serial flag only counts when CONTROLESERIE is on as well.
                const bool serie = Parametro(QStringLiteral("CONTROLESERIE")) == QLatin1String("S");
                for (const TItemMovEnSai& i : itens) {
                    const QString livro = FProdutoDoLivro(m_conexao, i.CodProd, d.TipoMov);
                    esperado[livro] += FQtdeConvertida(m_conexao, i.CodProd, d.TipoMov, i.Quantidade);
                    // Only when the item's own product is the ledger product, meaning it lowers no
                    // other one.
                    if (serie && livro == i.CodProd &&
                        Entidades::Produto::ControleSerieValor(m_conexao, i.CodProd)
                                .toString()
                                .trimmed() == QLatin1String("S"))
                        comSerie.insert(livro);
                }
                // One check per ledger product against this document's rows of the movement code.
                // For example, grades of product X with 3 and 2 units expect 5 for X.
                for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
                    VerificaQtdeMvGeral(d.CodEmpresa, kAgente, kCodigoAgente, it.key(), FTipoMvGeralEnSai(d.TipoMov),
                                        d.Documento, it.value(), comSerie.contains(it.key()));
            }
        });
    } catch (const Exception& e) {
        MsgAviso(QStringLiteral("Atenção: Ocorreu o seguinte erro no banco de dados durante a %1:\r")
                     .arg(modo == QLatin1String("A") ? QStringLiteral("alteração") : QStringLiteral("inclusão")) +
                 e.Message() + QStringLiteral("\rToda gravação será cancelada!"));
        return false;
    }
    return true;
}

// Deletes the whole document in one transaction, in this order: ledger rows, the purchase
// reversal, log rows for each stored item, serials, lots, and finally the MVENTSAI rows. MVENTSAI
// goes last because the reversal total and the log keys are both read from it.
bool TGravacaoMovEnSai::Exclui(const TDocMovEnSai& d)
{
    if (DataBloqueada(d.Data)) {
        MsgAviso(QStringLiteral("Atenção!\rA data da movimentação atual está inferior a data do fechamento de "
                                "estoque.\rO sistema não irá excluir esta movimentação."));
        return false;
    }
    const bool compra = d.TipoMov == QLatin1String("C");
    if (compra && !ContaCompraUsado().isEmpty() && !FSaldoCaixaInicializado(m_conexao, d.CodEmpresa))
        return false;
    try {
        ExecutaTransacaoEstoque(m_conexao, [&] {
            const bool usarLog = FPrimeiroValor(m_conexao, QStringLiteral("select first 1 USARLOG from PARACAD"), {}).toString() ==
                                 QLatin1String("S");
            const QVariantList ledger{d.CodEmpresa, FTipoMvGeralEnSai(d.TipoMov), d.Documento, Dia(d.Data)};
            // Ledger rows are deleted directly by document key, not through PGRAVA_MVGERAL.
            Executa(m_conexao,
                    QStringLiteral("delete from MVGERAL where CODEMPRESA = :E and TIPOMOV = :T and DOCUMENTO = :O "
                                   "and DT_MOVIMENTO = :D"),
                    ledger);
            const QVariantList doc{d.CodEmpresa, Dia(d.Data), d.TipoMov, d.Documento};
            // The reversal uses the stored total, which coalesce makes 0 when no rows remain.
            if (compra)
                PGravaCaixaCompraUsado(
                    d,
                    FPrimeiroValor(m_conexao,
                          QStringLiteral("select coalesce(sum(QUANTIDADE * VALORUNIT), 0) from MVENTSAI where CODEMPRESA = :P1 "
                                         "and DT_MOVIMENTO = :P2 and TIPOMOV = :P3 and DOCUMENTO = :P4"),
                          doc)
                        .toDouble(),
                    QStringLiteral("C"));
            if (usarLog) {
                TQueryBdeDbExpress q(m_conexao);
                q.SQL().SetText(QStringLiteral("select CODPROD, CODGRADE from MVENTSAI where CODEMPRESA = :E and "
                                               "DT_MOVIMENTO = :D and TIPOMOV = :T and DOCUMENTO = :O"));
                for (int i = 0; i < doc.size(); ++i)
                    q.Params().Items(i).SetValue(doc[i]);
                q.Open();
                for (q.First(); !q.Eof(); q.Next()) {
                    TItemMovEnSai it;
                    it.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString();
                    it.CodGrade = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
                    GravaMovLog(m_conexao, QStringLiteral("MvEntSai"), ChaveLog(d, it), QStringLiteral("E"));
                }
            }
            if (Parametro(QStringLiteral("CONTROLESERIE")) == QLatin1String("S")) {
                // One whole-document check before PExcluiSeriesProduto, so the refusal names the
                // document rather than a single serial.
                if (FExisteLinha(m_conexao,
                                 QStringLiteral("select first 1 1 from CONTSER where CODEMPRESA = :P1 and TIPOMOV = :P2 and "
                                                "DOCUMENTO = :P3 and DT_MOVIMENTO = :P4 and CODIGOAGENTE = :P5 and MOVATUAL = "
                                                "'N'"),
                                 {d.CodEmpresa, FTipoMvGeralEnSai(d.TipoMov), d.Documento, Dia(d.Data), kCodigoAgente}))
                    throw Exception(QStringLiteral("Não será possível excluir este movimento, pois um ou mais de seus seriais "
                                                   "já foi(ram) movimentado(s)."));
                PExcluiSeriesProduto(d, QString());
            }
            // With no product and no lot, the delete covers every lot of the document.
            PExcluiLotes(d);
            Executa(m_conexao,
                    QStringLiteral("delete from MVENTSAI where CODEMPRESA = :E and DT_MOVIMENTO = :D and TIPOMOV = :T "
                                   "and DOCUMENTO = :O"),
                    doc);
        });
    } catch (const Exception& e) {
        MsgAviso(QStringLiteral("Atenção! Ocorreu o seguinte erro no banco de dados durante esta exclusão:\r") +
                 e.Message() + QStringLiteral("\rToda gravação será cancelada!"));
        return false;
    }
    return true;
}

// Reads the COMPPROD row for product, branch and grade, bound in that order. Without a row, Existe
// stays false and the other fields keep their defaults. Disponivel is what FEstoqueLivreDeReservas
// leaves of the stock, blocked amount and available figure, with emTransito passed through.
TEstoqueItemMovEnSai FEstoqueItemMovEnSai(TConexao* conexao, const QString& codEmpresa, const QString& codProd,
                                          const QString& codGrade, bool emTransito)
{
    TEstoqueItemMovEnSai r;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select coalesce(ESTOQUE, 0) as ESTOQUE, coalesce(QUANTBLOQUEADA, 0) as QUANTBLOQUEADA, "
                                   "coalesce(ESTOQUEDISPONIVEL, 0) as ESTOQUEDISPONIVEL, "
                                   "coalesce(PRECOCUSTO, 0) as PRECOCUSTO from COMPPROD where CODPROD = :P and CODEMPRESA = :E "
                                   "and CODGRADE = :G"));
    q.Params().Items(0).SetValue(codProd);
    q.Params().Items(1).SetValue(codEmpresa);
    q.Params().Items(2).SetValue(codGrade);
    q.Open();
    if (q.IsEmpty())
        return r;
    r.Existe = true;
    r.Atual = q.FieldByName(QStringLiteral("ESTOQUE")).AsFloat();
    TLinhaEstoque linha;
    linha.Estoque = r.Atual;
    linha.QuantBloqueada = q.FieldByName(QStringLiteral("QUANTBLOQUEADA")).AsFloat();
    linha.EstoqueDisponivel = q.FieldByName(QStringLiteral("ESTOQUEDISPONIVEL")).AsFloat();
    r.Disponivel = FEstoqueLivreDeReservas(linha, emTransito);
    r.PrecoCusto = q.FieldByName(QStringLiteral("PRECOCUSTO")).AsFloat();
    return r;
}

bool FEstoqueEmTransitoMovEnSai(TConexao* conexao)
{
    return FEstoqueEmTransito(conexao);
}

QString FErroEstoqueEmTransitoMovEnSai(const QString& motivo)
{
    return QStringLiteral("Ocorreu um erro na busca de dados.\rMotivo: ") + motivo + QStringLiteral("\r") +
           QStringLiteral("Atualize a Base de Dados.");
}

QString FTextoGravadoMovEnSai(const QString& modo, const QString& documento)
{
    const QString feito = modo == QLatin1String("I")   ? QStringLiteral("Movimento incluído")
                          : modo == QLatin1String("E") ? QStringLiteral("Movimento excluído")
                                                       : QStringLiteral("Movimento alterado");
    return feito + QStringLiteral(", documento ") + documento.trimmed() + QLatin1Char('.');
}

// Answers the refusal text for the first item whose product is inactive (ATIVO N), or an empty
// string when there is none. Blank item rows are skipped, and each product costs one query.
QString FProdutoBloqueadoMovEnSai(TConexao* conexao, const TDocMovEnSai& d)
{
    for (const TItemMovEnSai& i : d.Itens) {
        if (i.CodProd.trimmed().isEmpty())
            continue;
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("select DESCRICAO from PRODUTO where CODPROD = :P and ATIVO = 'N'"));
        q.Params().Items(0).SetValue(i.CodProd.trimmed());
        q.Open();
        if (!q.IsEmpty())
            return QStringLiteral("Não é possível alterar movimentos com produtos bloqueados.\rProduto bloqueado: ") +
                   i.CodProd.trimmed() + QStringLiteral(" - ") + q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed() +
                   QStringLiteral(".");
    }
    return QString();
}

// Stored items of the document whose "product;grade" key is not among the screen's non-blank
// items. Product codes are trimmed on both sides. Grade codes are compared as they are, without
// trimming.
QVector<TItemMovEnSai> FItensRetiradosMovEnSai(TConexao* conexao, const TDocMovEnSai& d)
{
    QSet<QString> naTela;
    for (const TItemMovEnSai& i : d.Itens)
        if (!i.CodProd.trimmed().isEmpty())
            naTela.insert(i.CodProd.trimmed() + QLatin1Char(';') + i.CodGrade);
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select CODPROD, CODGRADE, QUANTIDADE, VALORUNIT from MVENTSAI where CODEMPRESA = :E and "
                                   "DT_MOVIMENTO = :D and TIPOMOV = :T and DOCUMENTO = :O order by CODPROD, CODGRADE"));
    const QVariantList p{d.CodEmpresa, Dia(d.Data), d.TipoMov, d.Documento};
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    QVector<TItemMovEnSai> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TItemMovEnSai i;
        i.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
        i.CodGrade = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
        i.Quantidade = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        i.ValorUnit = q.FieldByName(QStringLiteral("VALORUNIT")).AsFloat();
        if (!naTela.contains(i.CodProd + QLatin1Char(';') + i.CodGrade))
            r.append(i);
    }
    return r;
}

// Answers why the item cannot be removed, or an empty string when it can. In order, it checks
// three things. A ledger row must exist under the product actually moved. For non-exits with lot
// control, no lot exit may have used the document's lot. With serial control, none of the item's
// serials may have moved on.
QString TGravacaoMovEnSai::FConfereRemocaoItem(const TDocMovEnSai& d, const TItemMovEnSai& item)
{
    const QString produto = FProdutoDoLivro(m_conexao, item.CodProd, d.TipoMov);
    const QVariant noLivro = FPrimeiroValor(m_conexao,
                                   QStringLiteral("select QUANTIDADE from MVGERAL where CODEMPRESA = :P1 and TIPOAGENTE = 'A' "
                                                  "and CODIGOAGENTE = '0000000000' and DOCUMENTO = :P2 and CODPROD = :P3 "
                                                  "and CODGRADE = :P4 and DT_MOVIMENTO = :P5 and TIPOMOV = :P6"),
                                   {d.CodEmpresa, d.Documento, produto, item.CodGrade, Dia(d.Data),
                                    FTipoMvGeralEnSai(d.TipoMov)});
    if (noLivro.isNull())
        return QStringLiteral("Atenção!!!\rA Exclusão deste ítem foi cancelada, pois o registro do mesmo não foi "
                              "localizado no MvGeral.");
    // An entry whose lot exits have already consumed cannot lose its item.
    const bool loteControlado = d.TipoMov != QLatin1String("S") &&
                                Parametro(QStringLiteral("CONTROLELOTE")) == QLatin1String("S") &&
                                FControlaLote(m_conexao, item.CodProd);
    // Both lot conditions must hold before FLoteComBaixa is queried.
    if (loteControlado && FLoteComBaixa(m_conexao, d.CodEmpresa, item.CodProd, d.Documento, d.TipoMov))
        return QStringLiteral("Este produto não pode ser excluído, pois possui movimentações para o lote informado no "
                              "documento!");
    // A serial number of the item that has moved since keeps it.
    if (Parametro(QStringLiteral("CONTROLESERIE")) == QLatin1String("S") &&
        FExisteLinha(m_conexao,
                     QStringLiteral("select first 1 1 from CONTSER where CODEMPRESA = :P1 and TIPOMOV = :P2 and DOCUMENTO = :P3 "
                                    "and DT_MOVIMENTO = :P4 and CODIGOAGENTE = :P5 and CODPROD = :P6 and MOVATUAL = 'N'"),
                     {d.CodEmpresa, FTipoMvGeralEnSai(d.TipoMov), d.Documento, Dia(d.Data), kCodigoAgente, item.CodProd}))
        return QStringLiteral("Atenção!!!\rEste Produto não pode ser excluído, pois um ou mais de seus nºs de série já "
                              "foram movimentados.");
    return QString();
}

// Removes one stored item inside the caller's transaction, and throws the refusal text when
// FConfereRemocaoItem refuses. Serials go first. The integration deletion is queued while the
// MVENTSAI row still exists. That row is deleted last, after the ledger, lots and log.
void TGravacaoMovEnSai::PRemoveItem(const TDocMovEnSai& d, const TItemMovEnSai& item)
{
    const QString recusa = FConfereRemocaoItem(d, item);
    if (!recusa.isEmpty())
        throw Exception(recusa);
    if (Parametro(QStringLiteral("CONTROLESERIE")) == QLatin1String("S"))
        PExcluiSeriesProduto(d, item.CodProd);
    const QVariantList chave{d.CodEmpresa, Dia(d.Data), d.TipoMov, d.Documento, item.CodProd, item.CodGrade};
    Integra(QStringLiteral("MVENTSAI"), QStringLiteral("MVENTSAI"),
            QStringLiteral("CODEMPRESA = :E and DT_MOVIMENTO = :D and TIPOMOV = :T and DOCUMENTO = :O and CODPROD = :P and "
                           "CODGRADE = :G"),
            chave,
            QStringList{d.CodEmpresa, d.Data.toString(QStringLiteral("dd/MM/yyyy")), d.TipoMov, d.Documento, item.CodProd,
                        item.CodGrade}
                    .join(QLatin1Char(';')) +
                QLatin1Char(';'),
            QStringLiteral("E"));
    // The ledger row holds the quantity in the stock unit: the whole row goes.
    GravaLedger(d, item, QStringLiteral("E"));
    if (Parametro(QStringLiteral("CONTROLELOTE")) == QLatin1String("S"))
        PExcluiLotes(d, item.CodProd);
    if (FPrimeiroValor(m_conexao, QStringLiteral("select first 1 USARLOG from PARACAD"), {}).toString() == QLatin1String("S"))
        GravaMovLog(m_conexao, QStringLiteral("MvEntSai"), ChaveLog(d, item), QStringLiteral("E"));
    Executa(m_conexao,
            QStringLiteral("delete from MVENTSAI where CODEMPRESA = :E and DT_MOVIMENTO = :D and TIPOMOV = :T "
                           "and DOCUMENTO = :O and CODPROD = :P and CODGRADE = :G"),
            chave);
}

// The refusal is checked before the transaction to give a plain warning, and again inside
// PRemoveItem.
bool TGravacaoMovEnSai::ExcluiItem(const TDocMovEnSai& d, const TItemMovEnSai& item)
{
    const QString recusa = FConfereRemocaoItem(d, item);
    if (!recusa.isEmpty()) {
        MsgAviso(recusa);
        return false;
    }
    try {
        ExecutaTransacaoEstoque(m_conexao, [&] { PRemoveItem(d, item); });
    } catch (const Exception& e) {
        MsgAviso(QStringLiteral("Atenção! Ocorreu o seguinte erro no banco de dados durante esta exclusão:\r") +
                 e.Message() + QStringLiteral("\re, por isso, ela será Cancelada!"));
        return false;
    }
    return true;
}

// A quantity in thousandths, the decimals the item grid keeps: stock and
// quantities are compared there, so that a fraction never rounds a short
// stock up to enough.
static qint64 FMilesimos(double quantidade) { return qRound64(quantidade * 1000); }

// Decides whether stock allows the movement. With VALIDARESTOQUE off, every movement passes. The
// quantity is converted to the stock unit. For a product that lowers another, it is also scaled by
// FATORCONVBAIXA, dividing for D and multiplying otherwise. Three cases follow: an entry being
// changed, a movement with no stored exit, and a stored exit being changed.
TVerificaEstoque FVerificaEstoque(TConexao* conexao, const TDocMovEnSai& d, const QString& modo,
                                  const QString& codProd, const QString& codGrade, double quantidade,
                                  const QString& celula, QString& mensagem, bool porItem)
{
    if (FParametroFat(conexao, QStringLiteral("VALIDARESTOQUE")) != QLatin1String("S"))
        return EstoquePassa;
    // Wording used in the messages: "exclusão" for mode E, "movimentação" for every other mode.
    const QString palavra = modo == QLatin1String("E") ? QStringLiteral("exclusão") : QStringLiteral("movimentação");
    TQueryBdeDbExpress p(conexao);
    p.SQL().SetText(QStringLiteral(
        "select DESCRICAO, CODPRODBAIXA, FATORCONVBAIXA, MULTDIVBAIXA from PRODUTO where CODPROD = :P"));
    p.ParamByName(QStringLiteral("P")).SetAsString(codProd);
    p.Open();
    const QString descricao = p.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    QString produto = codProd;
    // Entries are typed in the entry unit, the stock is kept in the stock unit.
    double qtd = FQtdeConvertida(conexao, codProd, d.TipoMov, quantidade);
    const QString outro = p.FieldByName(QStringLiteral("CODPRODBAIXA")).AsString().trimmed();
    const double fator = p.FieldByName(QStringLiteral("FATORCONVBAIXA")).AsFloat();
    // Without a factor, the error message is shown and the stock checked is the product's own.
    if (!outro.isEmpty() && fator != 0) {
        produto = outro;
        const QString md = p.FieldByName(QStringLiteral("MULTDIVBAIXA")).AsString().trimmed();
        qtd = md == QLatin1String("D") ? qtd / fator : qtd * fator;
    } else if (!outro.isEmpty()) {
        MsgErro(QStringLiteral("ATENÇÃO: você colocou um produto para dar baixa em outro, mas,\rnão informou o fator de "
                               "conversão. O sistema dará a baixa no produto PRINCIPAL"));
    }
    // Checked under the product whose stock is lowered, with the screen's grade.
    const double disponivel = FEstoqueLivreDeReservas(conexao, d.CodEmpresa, produto, codGrade);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto guardada = [&](const QString& tipo) {
        return Entidades::MovEntSai::Quantidade(conexao, d.CodEmpresa, Dia(d.Data), tipo, d.Documento, codProd, codGrade);
    };
    // The stored quantities are looked up under the typed product, not the lowered one. A stored
    // exit on this document marks a change of an exit.
    const QVariant saida = guardada(QStringLiteral("S"));
    if (saida.isNull()) {
        const bool alteracao = modo == QLatin1String("A") || modo == QLatin1String("C") || modo == QLatin1String("P") ||
                               (modo == QLatin1String("E") && porItem);
        // Changing an entry takes the old converted quantity out of stock and puts the new one in.
        // Available 4, old entry 10 and new entry 5 give 4 - 10 + 5 = -1, which is refused.
        if (alteracao && d.TipoMov == QLatin1String("E")) {
            const double antes =
                FQtdeConvertida(conexao, codProd, d.TipoMov, guardada(QStringLiteral("E")).toDouble());
            if (disponivel - antes + qtd >= 0)
                return EstoquePassa;
            mensagem = QStringLiteral("A quantidade máxima permitida para a alteração do produto ") + codProd +
                       QStringLiteral(" - ") + descricao + QStringLiteral(" é ") + br.toString(disponivel, 'f', 2) +
                       QStringLiteral(" pois o mesmo já sofreu Movimentação.");
            return EstoqueRecusa;
        }
        // Compared in thousandths, so an available 1,9996 rounds to 2000 and covers a quantity of
        // 2. Available stock of 0 or less answers EstoqueSemEstoque whatever the quantity.
        if (disponivel > 0) {
            if (FMilesimos(disponivel) >= FMilesimos(qtd))
                return EstoquePassa;
            mensagem = QStringLiteral("Estoque do produto ") + codProd + QStringLiteral(" - ") + descricao +
                       QStringLiteral(" não é suficiente para ") + palavra + QStringLiteral(" do documento.\rEstoque disponível: ") +
                       br.toString(disponivel, 'f', 2) + QStringLiteral(".\rQuantidade informada na ") + palavra +
                       QStringLiteral(" do documento: ") + celula + QStringLiteral(".");
            return EstoqueRecusa;
        }
        mensagem = QStringLiteral("Não há estoque para este produto!");
        return EstoqueSemEstoque;
    }
    // An exit being changed: what it already took counts as available.
    const qint64 antes = FMilesimos(saida.toDouble());
    // An old exit of 3 with 1 available gives 4000 thousandths, so a new exit of up to 4 passes
    // and 4,5 is refused.
    const qint64 total = antes + FMilesimos(disponivel);
    if (total <= 0) {
        mensagem = QStringLiteral("Não há estoque para este produto!");
        return EstoqueSemEstoque;
    }
    if (FMilesimos(qtd) <= total)
        return EstoquePassa;
    mensagem = QStringLiteral("Estoque do produto ") + codProd + QStringLiteral(" insuficiente!");
    return EstoqueRecusa;
}
