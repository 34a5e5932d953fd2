/*
 * Prints a point-of-sale order on the text printer by following a layout table (TABPDV or
 * TABPDV2), where each row gives a field's name, type, line advance, column, size, decimals and
 * source dataset. TFonteTabPdvBanco is the database source. It owns named queries keyed by
 * upper-case name, opens them with positional parameters, and answers the engine's lookups:
 * instalments, value in words, kit components and grade descriptions. Each PImprimeTabPDV call
 * builds a fresh TMotorTabPdv, which loads the layout, computes totals, opens the item query and
 * then prints page after page. A page prints header rows, then an item area of up to slotsPagina
 * items, resuming a split item on the next page through unidadeRetomada. Once the order's items
 * run out, the items of its exchange order can follow. Free helpers format CPF/CNPJ numbers,
 * decimal masks, the value in words and group-code lists.
 */
#include "printing/documents/TabPdv.h"

#include "core/Excecoes.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Parcelas.h"
#include "core/ValorExtenso.h"
#include "core/consultas/ConsultasPedidos.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/Mensagens.h"
#include "core/entidades/Cidade.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/Creditos.h"
#include "core/entidades/CustoFilial.h"
#include "core/entidades/EncerramentoFaturamento.h"
#include "core/entidades/Filial.h"
#include "core/entidades/Fornecedor.h"
#include "core/entidades/Orcamento.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/Pedido.h"
#include "core/entidades/Produto.h"
#include "printing/PrintFast.h"

#include <QLocale>
#include <cmath>

namespace {

// Order type bound into the PedidoC, PEDIDOI, EnceFat and item queries opened here, and prefixed
// to the order code to form DOCUREC's NUMDOCORIG.
const QString kTipo = QStringLiteral("55");

// Used to compare layout names without regard to case, e.g. "Forma de Pagamento" becomes "FORMA DE
// PAGAMENTO"; a name with accents must therefore carry its accented letters in the case the
// comparison string expects.
QString Maiusculas(const QString& texto)
{
    // Only the letters A to Z change: accented letters stay as written.
    QString r = texto;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

// ASCII-only lower case, used to match "texto reimpressão": "Texto Reimpressão" matches, but
// "TEXTO REIMPRESSÃO" becomes "texto reimpressÃo" and does not.
QString MinusculasTabPdv(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return r;
}

// A number as plain text: general format, decimal comma, no thousands.
QString TextoGeralTabPdv(double v)
{
    // Up to 15 significant digits with the decimal point turned into a comma, e.g. 1234.5 gives
    // "1234,5"; magnitudes of 1e15 or more come out in exponent form.
    QString t = QString::number(v, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// Applies a layout size: a positive size keeps the first characters ("ABCDEF" with 3 gives "ABC"),
// a negative one passes its absolute value to FDireita, and zero leaves the text whole.
QString Corta(const QString& valor, int tamanho)
{
    if (tamanho < 0)
        return FDireita(valor, -tamanho);
    if (tamanho > 0)
        return valor.left(tamanho);
    return valor;
}

// Returns an empty string for a null, closed or empty dataset, or for a field it lacks, so a
// layout row naming an absent column prints blank instead of throwing.
QString CampoTabPdv(TDataSet* ds, const QString& nome)
{
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QString();
    TField* f = ds->FindField(nome);
    return f ? f->AsString() : QString();
}

// Same guards as CampoTabPdv, and a null field also reads as 0, so sums and comparisons need no
// null checks.
double NumeroTabPdv(TDataSet* ds, const QString& nome)
{
    if (!ds || !ds->Active() || ds->IsEmpty())
        return 0;
    TField* f = ds->FindField(nome);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Runs a one-off query, binding the values to its parameters by position, and returns the first
// column of the first row. With no row the QVariant is invalid, which callers test with isValid()
// to pick a fallback.
QVariant ValorUnico(TConexao* conexao, const QString& sql, const QVariantList& valores)
{
    TQuery q;
    q.SetConnection(conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.Params().Items(i).SetValue(valores[i]);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

// Halves round to the even number, as the whole-unit count asks.
int UnidadesTabPdv(double quantidade) { return int(std::nearbyint(quantidade)); }

} // namespace

// Decimal mask for a layout row: 2 gives "###,###,##0.00", while 0 or a negative count leaves the
// mask ending in a bare point.
QString CasasDecimais(int decimais)
{
    return QStringLiteral("###,###,##0.") + QString(std::max(0, decimais), QLatin1Char('0'));
}

// Pessoa "F" takes the CPF mask and "J" the CNPJ mask; any other value returns the number
// untouched. The digits fill the mask's '9' places in order, a missing digit prints as '_', and
// extra digits are dropped: "12345" with "F" gives "123.45_.___-__".
QString FFormataCNPJCPF(const QString& pessoa, const QString& numero)
{
    QString mascara;
    if (pessoa == QLatin1String("F"))
        mascara = QStringLiteral("999.999.999-99");
    else if (pessoa == QLatin1String("J"))
        mascara = QStringLiteral("99.999.999/9999-99");
    else
        return numero;
    const QString digitos = FSoNumeros(numero);
    QString r;
    int k = 0;
    for (QChar c : mascara) {
        if (c == QLatin1Char('9'))
            r += k < digitos.size() ? digitos[k++] : QLatin1Char('_');
        else
            r += c;
    }
    return r;
}

// A width of zero or less (as when no "Extenso 1" row exists) falls back to 35 columns;
// FQuebraExtenso is asked for 3 lines.
QStringList FLinhasExtenso(double valor, int largura)
{
    return FQuebraExtenso(FValorExtenso(valor), largura > 0 ? largura : 35, 3);
}

namespace {
// The single slot for the registered order-print callback. DefineImpressaoPedido replaces it, and
// FImpressaoPedido returns a reference to it, which stays empty until something registers.
TImpressaoPedidoFn& ImpressaoPedidoRegistrada()
{
    static TImpressaoPedidoFn f;
    return f;
}
} // namespace

void DefineImpressaoPedido(TImpressaoPedidoFn impressao) { ImpressaoPedidoRegistrada() = std::move(impressao); }
const TImpressaoPedidoFn& FImpressaoPedido() { return ImpressaoPedidoRegistrada(); }

// ---- The database source -------------------------------------------------------

TFonteTabPdvBanco::TFonteTabPdvBanco(TConexao* conexao, TPrintFast& impressora)
    : m_conexao(conexao), m_impressora(impressora)
{
    // Every dataset a layout row may name is registered here once. PedidoI and EnceFat start
    // without SQL because FMontaSQLPedidoI, AbreItensOrdenados and AbreEncefat set their text
    // before opening. Abre binds values by position, so each caller's value list must follow the
    // parameter order of the SQL registered here.
    Consulta(QStringLiteral("PedidoC"), Entidades::Pedido::SqlLinhaDoPedidoNomeado());
    Consulta(QStringLiteral("PedidoI"), QString());
    Consulta(QStringLiteral("Cliente"), Entidades::Cliente::SqlLinhaPorCodClienteNomeado());
    Consulta(QStringLiteral("EnceFat"), QString());
    Consulta(QStringLiteral("Filiais"), Entidades::Filial::SqlLinhaPorCodEmpresaNomeado());
    Consulta(QStringLiteral("CdOperc"), QStringLiteral("select * from CDOPERC where CODOPER = :PCODOPER"));
    Consulta(QStringLiteral("Vendend"), QStringLiteral("select * from VENDEND order by CODVENDEDOR"));
    Consulta(QStringLiteral("Cidades"), Entidades::Cidade::SqlLinhas());
    Consulta(QStringLiteral("CondPag"), QStringLiteral("select * from CONDPAG order by CODPRAZO"));
    Consulta(QStringLiteral("CartCon"), QStringLiteral("select * from CARTCON"));
    Consulta(QStringLiteral("Produto"), Entidades::Produto::SqlLinhaPorCodProdNomeado());
    Consulta(QStringLiteral("Fornece"), Entidades::Fornecedor::SqlLinhaPorCodFornecNomeado());
    Consulta(QStringLiteral("CompProd"), Entidades::CustoFilial::SqlLinhaPorCodEmpresaCodProdCodGrade());
    Consulta(QStringLiteral("OrcCabe"), Entidades::Orcamento::SqlLinhaPorCodEmpresaCodOrcNomeado());
    // Header of the exchange order, looked up by company and code with the same order type as the
    // main order.
    Consulta(QStringLiteral("PedidoCTroca"), QStringLiteral("select * from PEDIDOC where CODEMPRESA = :PCODEMPRESA and "
                                                            "TIPOPEDIDO = '55' and CODPEDIDO = :PCODPEDIDO"));
}

TFonteTabPdvBanco::~TFonteTabPdvBanco() = default;

// The query is owned by m_donos for the source's lifetime, while m_datasets maps the upper-cased
// name to it. Registering a name twice repoints the map entry, and the earlier query stays in
// m_donos until destruction.
TQuery& TFonteTabPdvBanco::Consulta(const QString& nome, const QString& sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetConnection(m_conexao);
    q->SQL().SetText(sql);
    TQuery* p = q.get();
    m_donos.push_back(std::move(q));
    m_datasets.insert(nome.toUpper(), p);
    return *p;
}

// The query is closed first so that the new parameter values take effect on reopening; values are
// assigned to parameters in index order.
void TFonteTabPdvBanco::Abre(const QString& nome, const QVariantList& valores)
{
    TQuery* q = m_datasets.value(nome.toUpper());
    q->Close();
    for (int i = 0; i < valores.size(); ++i)
        q->Params().Items(i).SetValue(valores[i]);
    q->Open();
}

// Opens the order header and its lookup tables. The operation comes from the order's CODOPER, or
// from the first PARAFAT TPOPPAD when that is blank. Prazo, Data and Total are filled from the
// order only when the caller has not set them already, so values set before this call take
// precedence.
void TFonteTabPdvBanco::Carrega(const QString& codPedido)
{
    const QString empresa = LoginContext().CodEmpresa;
    // The order code is padded by ZeroEsquerda to 8 characters before it is bound, matching the
    // width the engine uses in Prepara.
    Pedido = ZeroEsquerda(codPedido, 8);
    Abre(QStringLiteral("PedidoC"), {empresa, kTipo, Pedido});
    TDataSet* c = Dataset(QStringLiteral("PedidoC"));
    const QString operacao = CampoTabPdv(c, QStringLiteral("CODOPER")).trimmed();
    Abre(QStringLiteral("CdOperc"),
         {operacao.isEmpty() ? ValorUnico(m_conexao, QStringLiteral("select first 1 TPOPPAD from PARAFAT"), {}) : operacao});
    // These lookup tables have no parameters and are reopened in full on each call.
    for (const char* nome : {"Vendend", "Cidades", "CondPag", "CartCon"})
        Abre(QString::fromLatin1(nome), {});
    if (Prazo.isEmpty())
        Prazo = CampoTabPdv(c, QStringLiteral("CODPRAZO"));
    // Data stays invalid when the order was not found, since the empty header yields QDate().
    if (!Data.isValid())
        Data = c->IsEmpty() ? QDate() : c->FieldByName(QStringLiteral("DATAPEDIDO")).AsDate();
    if (Total == 0)
        Total = NumeroTabPdv(c, QStringLiteral("TOTALPEDIDO"));
}

// The name is trimmed and upper-cased, so a layout row's " pedidoc " finds PEDIDOC; an
// unregistered name yields null, which the engine turns into an exception naming the row.
TDataSet* TFonteTabPdvBanco::Dataset(const QString& nome) { return m_datasets.value(nome.trimmed().toUpper()); }

// The item query, shared with the engine; its SQL text is rewritten by FMontaSQLPedidoI and by
// AbreItensOrdenados.
TQuery& TFonteTabPdvBanco::QueryItens() { return *m_datasets.value(QStringLiteral("PEDIDOI")); }

void TFonteTabPdvBanco::AbreCliente(const QString& codCliente) { Abre(QStringLiteral("Cliente"), {codCliente}); }

// The supplier is looked up by the product's PRINCIPALFORNEC; when the product is not found, an
// empty code is bound.
void TFonteTabPdvBanco::AbreProduto(const QString& codProd)
{
    Abre(QStringLiteral("Produto"), {codProd});
    Abre(QStringLiteral("Fornece"), {CampoTabPdv(Dataset(QStringLiteral("Produto")), QStringLiteral("PRINCIPALFORNEC"))});
}

// The SQL text is set again on each call and bound by name. The result tells the engine whether a
// closing record exists, which gates ENCEFAT rows, payment-form text and the X marks.
bool TFonteTabPdvBanco::AbreEncefat(const QString& empresa, const QString& tipo, const QString& pedido)
{
    TQuery* q = m_datasets.value(QStringLiteral("ENCEFAT"));
    q->Close();
    q->SQL().SetText(Entidades::EncerramentoFaturamento::SqlLinhaDoPedidoNomeado());
    q->ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(empresa);
    q->ParamByName(QStringLiteral("PTIPOPEDIDO")).SetAsString(tipo);
    q->ParamByName(QStringLiteral("PCODPEDIDO")).SetAsString(pedido);
    q->Open();
    return !q->IsEmpty();
}

void TFonteTabPdvBanco::AbrePedidoCTroca(const QString& empresa, const QString& pedido)
{
    Abre(QStringLiteral("PedidoCTroca"), {empresa, pedido});
}

void TFonteTabPdvBanco::PosicionaFilial(const QString& empresa) { Abre(QStringLiteral("Filiais"), {empresa}); }

// True only when the first PARAFAT row's flag is "S"; Prepara then takes the freight back out of
// the order total.
bool TFonteTabPdvBanco::NaoInsereFrete()
{
    return ValorUnico(m_conexao, Entidades::ParaFat::SqlPrimeiroNaoInsereFrete(), {}).toString() ==
           QLatin1String("S");
}

// The line width comes from the "Extenso 1" row of TABPDV, even when the engine prints TABPDV2.
// With no such row the invalid result converts to 0, and FLinhasExtenso then uses 35.
QStringList TFonteTabPdvBanco::ValorExtenso(double valor)
{
    const QVariant w = ValorUnico(m_conexao, QStringLiteral("select first 1 TAMANHO from TABPDV where NOME = 'Extenso 1'"), {});
    return FLinhasExtenso(valor, w.toInt());
}

// One entry per receivable whose NUMDOCORIG is the order type followed by the order code, in the
// order the database returns them. The due date reads "A VISTA" when it equals the issue date, and
// the value is VALORDOCTO minus VALORDESC, so 150 with a 20 discount prints as 130 in the mask.
QList<TParcelaTabPdv> TFonteTabPdvBanco::MatrizDocuRec(const QString& codPedido)
{
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODDOCTO, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, VALORDESC from DOCUREC where "
                                   "CODEMPRESA = :PCODEMPRESA and NUMDOCORIG = :PNUMDOCORIG"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(LoginContext().CodEmpresa);
    q.ParamByName(QStringLiteral("PNUMDOCORIG")).SetAsString(kTipo + codPedido);
    q.Open();
    QList<TParcelaTabPdv> r;
    for (; !q.Eof(); q.Next()) {
        const QString emissao = q.FieldByName(QStringLiteral("DT_EMISSAO")).AsString();
        const QString venc = q.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsString();
        r << TParcelaTabPdv{q.FieldByName(QStringLiteral("CODDOCTO")).AsString(),
                            emissao == venc ? QStringLiteral("A VISTA") : venc,
                            FFormataValorMascara(QStringLiteral("###,###,##0.00"),
                                                 q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat() -
                                                     q.FieldByName(QStringLiteral("VALORDESC")).AsFloat())
                                .trimmed()};
    }
    return r;
}

// Same entries built from an in-memory instalment table, which is rewound first. Here the value is
// VALORDOCTO alone, with no discount subtracted.
QList<TParcelaTabPdv> TFonteTabPdvBanco::MatrizDocuRecTmp(TDataSet& parcelas)
{
    QList<TParcelaTabPdv> r;
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
        const QString emissao = CampoTabPdv(&parcelas, QStringLiteral("DT_EMISSAO"));
        const QString venc = CampoTabPdv(&parcelas, QStringLiteral("DT_VENCIMENTO"));
        r << TParcelaTabPdv{CampoTabPdv(&parcelas, QStringLiteral("CODDOCTO")), emissao == venc ? QStringLiteral("A VISTA") : venc,
                            FFormataValorMascara(QStringLiteral("###,###,##0.00"),
                                                 parcelas.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat())
                                .trimmed()};
    }
    return r;
}

// True only when the loaded operation's GERAREC is "S"; Pagina uses it to choose between DOCUREC
// instalments and instalments computed from the payment term.
bool TFonteTabPdvBanco::FOperacaoGeraReceber()
{
    return CampoTabPdv(Dataset(QStringLiteral("CdOperc")), QStringLiteral("GERAREC")) == QLatin1String("S");
}

// Opens the items of one order in ITEM order; it serves both the order itself and its exchange
// order. A non-empty Grupos list adds a PRODUTO join and one bound parameter per code: {"01","07"}
// gives "in (cast(:PGRUPO1 as varchar(250)), cast(:PGRUPO2 as varchar(250)))".
void TFonteTabPdvBanco::FMontaSQLPedidoI(const QString& empresa, const QString& tipo, const QString& pedido)
{
    TQuery& q = QueryItens();
    // Closed before the text is replaced, so the next Open runs the new statement.
    q.Close();
    QString sql = QStringLiteral("select PEDIDOI.* from PEDIDOI ");
    QStringList marcas;
    for (int i = 0; i < Grupos.size(); ++i)
        marcas << QStringLiteral("cast(:PGRUPO%1 as varchar(250))").arg(i + 1);
    if (!Grupos.isEmpty())
        sql += QStringLiteral("inner join PRODUTO on (PRODUTO.CODPROD = PEDIDOI.CODPROD) where PRODUTO.CODGRUPO in (")
               + marcas.join(QStringLiteral(", ")) + QStringLiteral(") and ");
    else
        sql += QStringLiteral("where ");
    sql += QStringLiteral("PEDIDOI.CODEMPRESA = :PCODEMPRESA and PEDIDOI.TIPOPEDIDO = :PTIPOPEDIDO and PEDIDOI.CODPEDIDO = "
                          ":PCODPEDIDO order by PEDIDOI.ITEM");
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(empresa);
    q.ParamByName(QStringLiteral("PTIPOPEDIDO")).SetAsString(tipo);
    q.ParamByName(QStringLiteral("PCODPEDIDO")).SetAsString(pedido);
    for (int i = 0; i < Grupos.size(); ++i)
        q.ParamByName(QStringLiteral("PGRUPO%1").arg(i + 1)).SetAsString(Grupos.at(i));
    q.Open();
}

void TFonteTabPdvBanco::FMontaSqlOrcCabe(const QString& empresa, const QString& orcamento)
{
    Abre(QStringLiteral("OrcCabe"), {empresa, orcamento});
}

void TFonteTabPdvBanco::PAbreCompProd(const QString& empresa, const QString& codProd, const QString& codGrade)
{
    Abre(QStringLiteral("CompProd"), {empresa, codProd, codGrade});
}

// Falls back to the raw grade code when the procedure returns no row.
QString TFonteTabPdvBanco::FDescricaoGrade(const QString& codProd, const QString& codGrade)
{
    const QVariant v = ValorUnico(m_conexao,
                                  QStringLiteral("select DESCRICAOGRADE from PDESCRICAOGRADE(:PCODPROD, :PCODGRADE)"),
                                  {codProd, codGrade});
    return v.isValid() ? v.toString().trimmed() : codGrade;
}

// Prints one line per kit component under the current item: "- ", the description padded to 50,
// the quantity right-aligned in 7, the unit in 3, then an optional price. The order's own
// PEDIDOIKIT rows with unit prices are used when the PARAPDV price-kit flag is set and such rows
// exist. Otherwise the standard KITPADRAO quantities are printed, each multiplied by the item
// quantity and without a price.
void TFonteTabPdvBanco::PImprimeComponentesKit(int coluna)
{
    TQuery& it = QueryItens();
    const QString kit = CampoTabPdv(&it, QStringLiteral("CODPROD"));
    const double qtdItem = NumeroTabPdv(&it, QStringLiteral("QUANTIDADE"));
    // Zero when PARAPDV has no row, which skips straight to the standard kit.
    const int precoKit = ValorUnico(m_conexao, Entidades::ParaPdv::SqlPrimeiroPrecoKit(), {}).toInt();
    const QString mascPreco =
        ValorUnico(m_conexao, Entidades::ParaFat::SqlPrimeiroMascPreco(), {}).toString().trimmed();
    auto linha = [&](const QString& descricao, double qtd, const QString& unidade, const QString& resto) {
        m_impressora.PImprimeColuna(QString(),
                                    QStringLiteral("- ") + FAjustaEsquerda(descricao, 50) + QLatin1Char(' ') +
                                        FAjustaDireita(FDireita(TPrintFast::FFormataNumero(QStringLiteral("#,#00.00"), qtd), 7), 7) +
                                        QLatin1Char(' ') + FAjustaEsquerda(unidade, 3) + resto,
                                    coluna, true);
    };
    if (precoKit != 0) {
        TQuery q;
        q.SetConnection(m_conexao);
        q.SQL().SetText(QStringLiteral(
            "select K.PRECOUNIT, K.QUANTIDADE, P.DESCRICAO, P.UNIDADESAIDA from PEDIDOIKIT K inner join PRODUTO P on "
            "(P.CODPROD = K.CODPROD) where K.CODEMPRESA = :E and K.TIPOPEDIDO = :T and K.CODPEDIDO = :P and K.CODKIT = :K"));
        q.ParamByName(QStringLiteral("E")).SetAsString(LoginContext().CodEmpresa);
        q.ParamByName(QStringLiteral("T")).SetAsString(CampoTabPdv(&it, QStringLiteral("TIPOPEDIDO")));
        q.ParamByName(QStringLiteral("P")).SetAsString(CampoTabPdv(&it, QStringLiteral("CODPEDIDO")));
        q.ParamByName(QStringLiteral("K")).SetAsString(kit);
        q.Open();
        // An order without its own kit rows falls through to the standard kit below instead of
        // printing nothing.
        if (!q.IsEmpty()) {
            for (; !q.Eof(); q.Next())
                linha(CampoTabPdv(&q, QStringLiteral("DESCRICAO")), NumeroTabPdv(&q, QStringLiteral("QUANTIDADE")),
                      CampoTabPdv(&q, QStringLiteral("UNIDADESAIDA")),
                      QStringLiteral(" R$") + FFormataValorMascara(mascPreco.isEmpty() ? QStringLiteral("###,##0.00") : mascPreco,
                                                                   NumeroTabPdv(&q, QStringLiteral("PRECOUNIT"))));
            return;
        }
    }
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("select K.QUANTIDADE, P.DESCRICAO, P.UNIDADESAIDA from KITPADRAO K inner join PRODUTO P on "
                                   "(P.CODPROD = K.CODPROD) where K.CODKIT = :K"));
    q.ParamByName(QStringLiteral("K")).SetAsString(kit);
    q.Open();
    // Standard quantities are per kit unit: a component of 2 in an item of quantity 3 prints 6.
    for (; !q.Eof(); q.Next())
        linha(CampoTabPdv(&q, QStringLiteral("DESCRICAO")), NumeroTabPdv(&q, QStringLiteral("QUANTIDADE")) * qtdItem,
              CampoTabPdv(&q, QStringLiteral("UNIDADESAIDA")), QString());
}

// ---- The engine -------------------------------------------------------------------

TImprimeTabPdv::TImprimeTabPdv(IFonteTabPdv& fonte, const QString& tabela)
    : m_fonte(fonte), m_tabela(tabela.toUpper() == QLatin1String("TABPDV2") ? QStringLiteral("TABPDV2") : QStringLiteral("TABPDV"))
{
}

TImprimeTabPdv::~TImprimeTabPdv() = default;

// The engine's steps, kept in one class so that they share the run state.
class TMotorTabPdv
{
public:
    using TLinha = TImprimeTabPdv::TLinha;
    // The printer is taken from the source once, and every write of the run goes to it.
    TMotorTabPdv(IFonteTabPdv& fonte, const QString& tabela) : f(fonte), imp(fonte.Impressora()), m_tabela(tabela) {}

    void Executa();

private:
    IFonteTabPdv& f;
    TPrintFast& imp;
    QString m_tabela;
    // The item query shared with the source; the engine moves its cursor and the source reopens
    // it.
    TQuery& Itens() { return f.QueryItens(); }
    TDataSet* D(const char* nome) { return f.Dataset(QString::fromLatin1(nome)); }
    TDataSet* PedidoC() { return D("PedidoC"); }
    TConexao* Con() { return f.Conexao(); }

    // Run state.
    QList<TLinha> linhas;
    // Whether a closing record exists for the order. Without it, ENCEFAT rows are skipped and
    // payment fields read 0.
    bool encefat = false;
    // tipoAtual and pedidoAtual name the order whose items are being printed. They start as the
    // main order and switch to the exchange order in TrocaItens, and ItemDoPedido compares each
    // item row against them.
    QString empresa, codPedido, tipoAtual, pedidoAtual;
    // True only while the first page prints: DOCUREC instalments are loaded and the instalment
    // fields are printed on that page alone.
    bool primeira = true;
    // slotsPagina is the number of items per page and slot the 1-based position of the current
    // item in the item area. extras counts the extra lines taken by lot lines on this page, which
    // shrink the room left.
    int slotsPagina = 10, slot = 0, extras = 0;
    // trocaPermitida means the "ImpProdTroca" row is selected; trocaFeita means the items were
    // switched to the exchange order, which happens at most once; trocadosCarregados means the
    // trocados map was filled.
    bool trocaPermitida = false, trocaFeita = false, trocadosCarregados = false;
    QString pedidoOriginalTroca, tipoTroca;
    // Sum of the exchange items' quantities, each rounded to whole units, later added to
    // numeroItens.
    double qtdTroca = 0;
    double totalPedido = 0, totalItens = 0, somaQtd = 0, numeroItens = 0;
    // Exactly three lines after Pagina pads the list, indexed by the "Extenso 1" to "Extenso 3"
    // rows.
    QStringList extenso{QString(), QString(), QString()};
    QList<TParcelaTabPdv> parcelas;
    bool pularPagina = false, unitarioDesc = false;
    // Keyed "CODPROD|CODGRADE", holding the summed quantity and the last unit price seen among the
    // exchange order's items.
    QHash<QString, QPair<double, double>> trocados;
    // Unit index at which the current item resumes on the next page; 0 means it starts from its
    // first unit.
    int unidadeRetomada = 0;
    // Units printed on the current page. Executa reads it to detect a page that made no progress,
    // and AreaItens to let at least one unit onto every page.
    int unidadesNaPagina = 0;
    QString mascPreco;
    bool controleSerie = false;

    // First layout row whose name matches exactly, with case counted, whatever its selected and
    // fixed flags are. The returned pointer stays valid because linhas is filled only in
    // CarregaLayout.
    const TLinha* Fixo(const QString& nome) const
    {
        for (const TLinha& l : linhas)
            if (l.Nome == nome)
                return &l;
        return nullptr;
    }
    bool Marcado(const QString& nome) const
    {
        const TLinha* l = Fixo(nome);
        return l && l->Selecionado;
    }
    // Each step ends a line with no text; zero or a negative count prints nothing.
    void Avanca(int n)
    {
        for (int i = 0; i < n; ++i)
            imp.PImprimeColuna(QString(), QString(), 0, true);
    }
    // Writes at the column without ending the line, so further writes land on the same printed
    // line until Avanca moves on.
    void Escreve(const QString& texto, int coluna) { imp.PImprimeColuna(QString(), texto, coluna, false); }

    void CarregaLayout();
    void Prepara();
    void AbreItensOrdenados();
    void Pagina();
    void AreaItens(int& i);
    void TrocaItens();
    bool ItemDoPedido();
    void LinhaTabela(const TLinha& l);
    void ProdutoTabela(const TLinha& l);
    QString ValorTabela(const TLinha& l, TDataSet* ds, TDataSet* chave);
    void CampoMemoria(const TLinha& l);
    void CampoProduto(const TLinha& l, bool ultimo);
    void NumeroCabecalho(const TLinha& l, double valor, bool preenche = true);
    void NumeroItem(const TLinha& l, double valor, const QString& formatoBase);
    QString FormaPagamento();
    QString Lotes(bool comQuantidade);
};

// A new engine per call, so every print starts from fresh run state: first page, zero totals, no
// exchange switch.
void TImprimeTabPdv::PImprimeTabPDV()
{
    TMotorTabPdv motor(m_fonte, m_tabela);
    motor.Executa();
}

// Rows are read in POSICAO order, which Pagina depends on because it walks rows only until the
// first unselected or fixed one. Flags are true only for "S"; names and labels keep their spacing,
// while table and field names are trimmed.
void TMotorTabPdv::CarregaLayout()
{
    TQuery q;
    q.SetConnection(Con());
    q.SQL().SetText(QStringLiteral("select * from ") + m_tabela + QStringLiteral(" order by POSICAO"));
    q.Open();
    auto s = [&](const char* c) { return CampoTabPdv(&q, QString::fromLatin1(c)); };
    auto n = [&](const char* c) { return int(NumeroTabPdv(&q, QString::fromLatin1(c))); };
    for (; !q.Eof(); q.Next()) {
        TLinha l;
        l.Posicao = n("POSICAO");
        l.Linha = n("LINHA");
        l.Coluna = n("COLUNA");
        l.Tamanho = n("TAMANHO");
        l.Decimais = n("DECIMAIS");
        l.Nome = s("NOME");
        l.Tipo = s("TIPO");
        l.Rotulo = s("ROTULO");
        l.Tabela = s("TABELA").trimmed();
        l.Campo = s("CAMPO").trimmed();
        l.TabelaChave = s("TABELACHAVE").trimmed();
        l.CampoChave = s("CAMPOCHAVE").trimmed();
        l.Selecionado = s("SELECIONADO_IMPRESSO") == QLatin1String("S");
        l.Fixo = s("FIXO") == QLatin1String("S");
        l.Produto = s("DADOPRODUTO") == QLatin1String("S");
        l.UltimaPagina = s("DADOULTIMAPAGINA") == QLatin1String("S");
        linhas << l;
    }
}

// Compares the raw strings of the current item row with the company and the order being printed;
// on an empty or closed item query every field reads empty, so the test fails.
bool TMotorTabPdv::ItemDoPedido()
{
    TQuery& it = Itens();
    return CampoTabPdv(&it, QStringLiteral("CODEMPRESA")) == empresa && CampoTabPdv(&it, QStringLiteral("TIPOPEDIDO")) == tipoAtual &&
           CampoTabPdv(&it, QStringLiteral("CODPEDIDO")) == pedidoAtual;
}

// Sets up the run. It resolves the order code, reads the order header, opens the exchange data,
// sets the page width, computes totals and item counts, and leaves the item query open and rewound
// in print order. The exchange counting must come before the item query is reopened on the main
// order, because both use the same query.
void TMotorTabPdv::Prepara()
{
    empresa = LoginContext().CodEmpresa;
    // A blank order code is replaced by the source's stored one before it is padded.
    if (f.CodPedido().trimmed().isEmpty())
        f.DefineCodPedido(f.CodPedidoGuardado());
    codPedido = ZeroEsquerda(f.CodPedido(), 8);
    encefat = f.AbreEncefat(empresa, kTipo, codPedido);
    TDataSet* c = PedidoC();
    // Only a missing PedidoC dataset throws; a header that found no row leaves the fields below
    // empty.
    if (!c)
        throw Exception(QStringLiteral("Erro na tabulação: a tabela PedidoC não foi encontrada!"));
    tipoAtual = CampoTabPdv(c, QStringLiteral("TIPOPEDIDO"));
    pedidoAtual = CampoTabPdv(c, QStringLiteral("CODPEDIDO"));
    f.AbreCliente(CampoTabPdv(c, QStringLiteral("CODCLIENTE")));
    // OrcCabe is reopened on every run: with the order's budget company and code when CODORC is
    // filled, otherwise with the fixed keys below.
    const QString orc = CampoTabPdv(c, QStringLiteral("CODORC")).trimmed();
    if (!orc.isEmpty())
        f.FMontaSqlOrcCabe(CampoTabPdv(c, QStringLiteral("CODEMPRESAORC")), orc);
    else
        f.FMontaSqlOrcCabe(QStringLiteral("ZZ"), QStringLiteral("ZZZZZZZZ"));

    pularPagina = Marcado(QStringLiteral("Pular Pagina"));
    unitarioDesc = Marcado(QStringLiteral("Valor Unitario Desc"));
    const QString pedidoTroca = CampoTabPdv(c, QStringLiteral("CODPEDIDOTROCA")).trimmed();
    // The item query is opened on the exchange order only to add up its rounded unit counts;
    // PedidoCTroca supplies the original order code printed by the "CODPEDIDOTROCA" row.
    if (Marcado(QStringLiteral("ImpProdTroca"))) {
        trocaPermitida = true;
        if (!pedidoTroca.isEmpty()) {
            f.FMontaSQLPedidoI(empresa, kTipo, pedidoTroca);
            f.AbrePedidoCTroca(empresa, pedidoTroca);
            TQuery& it = Itens();
            for (it.First(); !it.Eof(); it.Next())
                qtdTroca += UnidadesTabPdv(NumeroTabPdv(&it, QStringLiteral("QUANTIDADE")));
            pedidoOriginalTroca = CampoTabPdv(D("PedidoCTroca"), QStringLiteral("CODPEDIDOORIGINAL"));
            tipoTroca = kTipo;
        }
    }
    // Filled only when a row needs the exchange quantities. CampoProduto subtracts them from the
    // main order's lines: an item of quantity 5 with 2 exchanged prints 3.
    if (Marcado(QStringLiteral("QtdeProdExcTroca")) || Marcado(QStringLiteral("TotalItemExcTroca"))) {
        TQuery q;
        q.SetConnection(Con());
        q.SQL().SetText(QStringLiteral(
            "select I.CODPROD, I.CODGRADE, I.QUANTIDADE, I.PRECOUNIT from PEDIDOC C inner join PEDIDOI I on (I.CODEMPRESA = "
            "C.CODEMPRESA and I.TIPOPEDIDO = C.TIPOPEDIDO and I.CODPEDIDO = C.CODPEDIDOTROCA) where C.CODEMPRESA = :E and "
            "C.TIPOPEDIDO = :T and C.CODPEDIDO = :P"));
        q.ParamByName(QStringLiteral("E")).SetAsString(CampoTabPdv(c, QStringLiteral("CODEMPRESA")));
        q.ParamByName(QStringLiteral("T")).SetAsString(tipoAtual);
        q.ParamByName(QStringLiteral("P")).SetAsString(pedidoAtual);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            auto& t = trocados[CampoTabPdv(&q, QStringLiteral("CODPROD")) + QLatin1Char('|') + CampoTabPdv(&q, QStringLiteral("CODGRADE"))];
            t.first += NumeroTabPdv(&q, QStringLiteral("QUANTIDADE"));
            t.second = NumeroTabPdv(&q, QStringLiteral("PRECOUNIT"));
        }
        trocadosCarregados = true;
    }
    imp.PageHeader = false;
    f.PosicionaFilial(empresa);
    const TLinha* largura = Fixo(QStringLiteral("Tamanho da Linha"));
    // Falls back to 160 columns when "Tamanho da Linha" is missing or has no positive size.
    imp.PageWidth = largura && largura->Tamanho > 0 ? largura->Tamanho : 160;

    // Totals.
    TQueryBdeDbExpress q(Con());
    TArgsTotalPedido a;
    a.CodEmpresa = CampoTabPdv(c, QStringLiteral("CODEMPRESA"));
    a.TipoPedido = tipoAtual;
    a.CodPedido = pedidoAtual;
    a.AplicaDesconto = true;
    a.PercDesconto = NumeroTabPdv(c, QStringLiteral("DESCONTOPERC"));
    a.ValorDesconto = NumeroTabPdv(c, QStringLiteral("DESCONTOVLR"));
    a.Seguro = NumeroTabPdv(c, QStringLiteral("SEGURO"));
    a.OutrasDespesas = NumeroTabPdv(c, QStringLiteral("OUTRASDESPESAS"));
    a.Frete = NumeroTabPdv(c, QStringLiteral("FRETE"));
    a.TipoFrete = CampoTabPdv(c, QStringLiteral("TIPOFRETE"));
    // Freight is taken out when PARAFAT asks for it, surcharge added, credit and exchange
    // discounts subtracted, and anything below 0.00001 clamps to 0. Example: 200 with 15 freight
    // removed, 5 surcharge and 10 credit gives 180.
    double total = ArredondaCasas(2, FTotalPedido(q, a));
    if (f.NaoInsereFrete())
        total -= NumeroTabPdv(c, QStringLiteral("FRETE"));
    total += NumeroTabPdv(c, QStringLiteral("VLRACRESCIMO"));
    total -= NumeroTabPdv(c, QStringLiteral("DESCCREDITO"));
    total -= NumeroTabPdv(c, QStringLiteral("DESCONTOTROCA"));
    totalPedido = total < 0.00001 ? 0 : total;
    f.DefineTotalPedido(totalPedido);
    // Second total with only the keys and TipoFrete "1" set, all other arguments left at
    // TArgsTotalPedido's defaults; it is the base for the discount percentage and "Soma dos
    // Itens".
    TArgsTotalPedido b;
    b.CodEmpresa = a.CodEmpresa;
    b.TipoPedido = a.TipoPedido;
    b.CodPedido = a.CodPedido;
    b.TipoFrete = QStringLiteral("1");
    totalItens = FTotalPedido(q, b);

    // Without a positive "Qtd. De Itens" size the page holds 10 items, and the user is warned
    // before printing.
    const TLinha* qtd = Fixo(QStringLiteral("Qtd. De Itens"));
    if (qtd && qtd->Tamanho > 0)
        slotsPagina = qtd->Tamanho;
    else {
        slotsPagina = 10;
        MsgAviso(QStringLiteral("Aviso: não achou a configuração para quantidade de itens no Pdv. \r"
                                "O sistema vai assumir 10 itens por Pdv!\r"
                                "Contacte o suporte da Kiv para acerto, ou vá na configuração do Pdv e o faça."));
    }
    // Counts whole units of the order's items, halves rounding to even, plus the exchange units;
    // the query is then reopened in print order for the real pass.
    f.FMontaSQLPedidoI(empresa, kTipo, codPedido);
    TQuery& it = Itens();
    for (it.First(); !it.Eof(); it.Next())
        numeroItens += UnidadesTabPdv(NumeroTabPdv(&it, QStringLiteral("QUANTIDADE")));
    numeroItens += qtdTroca;
    AbreItensOrdenados();
    // The unrounded quantity sum feeds "Soma Quantidade" and differs from numeroItens for
    // fractional quantities.
    for (it.First(); !it.Eof(); it.Next())
        somaQtd += NumeroTabPdv(&it, QStringLiteral("QUANTIDADE"));
    it.First();
    primeira = true;

    const QVariant masc = ValorUnico(Con(), Entidades::ParaFat::SqlPrimeiroMascPreco(), {});
    // A blank price mask falls back to "########0.00".
    mascPreco = masc.toString().trimmed().isEmpty() ? QStringLiteral("########0.00") : masc.toString().trimmed();
    controleSerie =
        ValorUnico(Con(), Entidades::ParaFat::SqlPrimeiroControleSerie(), {}).toString() == QLatin1String("S");
}

// The size of the "Ordem de Impressão" row picks the item order: 1 by product code, 2 by
// description, 3 by reference, 4 by location, each followed by ITEM. Any other value, or a missing
// row, falls back to FMontaSQLPedidoI. Orders 2 to 4 join PRODUTO, and a group filter joins it
// too, plus GRUPROD.
void TMotorTabPdv::AbreItensOrdenados()
{
    const TLinha* ordem = Fixo(QStringLiteral("Ordem de Impressão"));
    const int o = ordem ? ordem->Tamanho : 0;
    if (o < 1 || o > 4) {
        f.FMontaSQLPedidoI(empresa, kTipo, codPedido);
        return;
    }
    // One bound parameter per group code: the list never enters the text
    // (cast, so that a code longer than the column finds nothing instead of
    // failing the statement).
    const QStringList grupos = f.GruposFiltro();
    QStringList marcas;
    for (int i = 0; i < grupos.size(); ++i)
        marcas << QStringLiteral("cast(:PGRUPO%1 as varchar(250))").arg(i + 1);
    const QString filtro = grupos.isEmpty() ? QString()
                                            : QStringLiteral("PRODUTO.CODGRUPO In (") + marcas.join(QStringLiteral(", "))
                                                  + QLatin1Char(')');
    QStringList sql;
    if (o == 1)
        sql << QStringLiteral("Select PedidoI.* From PedidoI");
    else if (o == 4)
        sql << QStringLiteral("Select PedidoI.*, Produto.CodLocal  From PedidoI");
    else
        sql << QStringLiteral("Select PedidoI.*, Produto.Descricao From PedidoI");
    if (o >= 2 || !filtro.isEmpty())
        sql << QStringLiteral("Inner Join PRODUTO On (PRODUTO.CODPROD = PEDIDOI.CODPROD)");
    if (!filtro.isEmpty()) {
        sql << QStringLiteral("Inner Join GRUPROD On (GRUPROD.CODGRUPO = PRODUTO.CODGRUPO) ");
        sql << QStringLiteral("WHERE ") + filtro;
        sql << QStringLiteral("  AND PEDIDOI.CODEMPRESA = :PCODEMPRESA");
    } else
        sql << QStringLiteral("WHERE PEDIDOI.CODEMPRESA = :PCODEMPRESA");
    sql << QStringLiteral("AND  (PEDIDOI.TIPOPEDIDO  = :PTIPOPEDIDO)") << QStringLiteral("AND  (PEDIDOI.CODPEDIDO   = :PCODPEDIDO)");
    static const char* const ordens[] = {"ORDER BY PEDIDOI.CODPROD, PEDIDOI.ITEM", "Order By Produto.Descricao, PEDIDOI.ITEM",
                                         "Order By Produto.Referencia, PEDIDOI.ITEM", "Order By Produto.CodLocal, PEDIDOI.ITEM"};
    // o lies between 1 and 4 here, so it indexes one of the four clauses above.
    sql << QString::fromLatin1(ordens[o - 1]);
    TQuery& it = Itens();
    it.Close();
    it.SQL().SetText(sql.join(QLatin1Char('\n')));
    it.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(empresa);
    it.ParamByName(QStringLiteral("PTIPOPEDIDO")).SetAsString(kTipo);
    it.ParamByName(QStringLiteral("PCODPEDIDO")).SetAsString(codPedido);
    for (int i = 0; i < grupos.size(); ++i)
        it.ParamByName(QStringLiteral("PGRUPO%1").arg(i + 1)).SetAsString(grupos.at(i));
    it.Open();
}

// Loads the layout, prepares, then prints pages until the item query is at its end. An order with
// no item rows prints no page at all, because the end is tested before the first page.
void TMotorTabPdv::Executa()
{
    CarregaLayout();
    Prepara();
    // True when some selected, non-fixed row is a product row; without one, a single page is
    // printed and the loop ends.
    bool temProdutos = false;
    for (const TLinha& l : linhas)
        temProdutos = temProdutos || (l.Produto && l.Selecionado && !l.Fixo);
    TQuery& it = Itens();
    while (!it.Eof()) {
        // Cursor, order, resume point and units taken are recorded before the page so the check
        // below can tell whether the page made progress.
        const int antes = it.RecNo();
        const QString pedidoAntes = pedidoAtual;
        const int retomadaAntes = unidadeRetomada;
        Pagina();
        // A page that took no item (no product rows, or none reachable) ends
        // the print: the item query is moved past its last item.
        if (!temProdutos || (!it.Eof() && it.RecNo() == antes && pedidoAtual == pedidoAntes && unidadeRetomada == retomadaAntes &&
                             unidadesNaPagina == 0)) {
            it.Last();
            it.Next();
        }
    }
}

// Prints one page. It resets the per-page counters, then prepares the value in words and the
// instalments. It walks the layout rows in order while they are selected and not fixed, and ends
// with a line feed, an optional page break and a possible switch to the exchange items.
void TMotorTabPdv::Pagina()
{
    TDataSet* c = PedidoC();
    extras = 0;
    unidadesNaPagina = 0;
    // A zero total leaves the three value-in-words lines blank instead of spelling zero.
    extenso = totalPedido > 0 ? f.ValorExtenso(totalPedido) : QStringList{QString(), QString(), QString()};
    while (extenso.size() < 3)
        extenso << QString();
    const bool geraReceber = f.FOperacaoGeraReceber();
    // DOCUREC instalments are loaded only on the first page and kept for later pages.
    if (primeira && geraReceber)
        parcelas = f.MatrizDocuRec(codPedido);
    // When the operation makes no receivables but the source has a payment term, instalments are
    // computed in memory on each page. Their value is TotalGeral minus the exchange discount, e.g.
    // 300 with 50 exchanged splits 250. With neither source, parcelas stays empty.
    if (!f.CodPrazo().trimmed().isEmpty() && !geraReceber) {
        TMemTable tmp;
        tmp.AddField(QStringLiteral("CODDOCTO"), TFieldType::String, 20);
        tmp.AddField(QStringLiteral("DT_EMISSAO"), TFieldType::Date);
        tmp.AddField(QStringLiteral("DT_VENCIMENTO"), TFieldType::Date);
        tmp.AddField(QStringLiteral("VALORDOCTO"), TFieldType::Float);
        tmp.AddField(QStringLiteral("VALORDESC"), TFieldType::Float);
        tmp.Open();
        TDadosParcelas d;
        d.Documento = kTipo + codPedido;
        d.Valor = f.TotalGeral() - NumeroTabPdv(c, QStringLiteral("DESCONTOTROCA"));
        d.Data = f.DataVenda();
        d.CodPrazo = f.CodPrazo().trimmed();
        d.CodCliente = CampoTabPdv(c, QStringLiteral("CODCLIENTE"));
        d.LiquidarDocAVistaRec = QStringLiteral("N");
        PGeraParcelas(Con(), tmp, d);
        parcelas = f.MatrizDocuRecTmp(tmp);
    }
    TQuery& it = Itens();
    int i = 0;
    // The walk stops at the first unselected or fixed row, so rows after it are never printed.
    while (i < linhas.size() && linhas[i].Selecionado && !linhas[i].Fixo) {
        const TLinha& l = linhas[i];
        if (l.Produto) {
            // AreaItens takes the whole block of consecutive product rows and moves i past it, so
            // the loop continues without incrementing.
            AreaItens(i);
            continue;
        }
        // Rows flagged for the last page print only once the items are exhausted; earlier pages
        // still advance their lines so the rows below keep their vertical positions.
        const bool imprime = !l.UltimaPagina || it.Eof();
        if (l.Tipo != QLatin1String("A")) {
            Avanca(l.Linha);
            if (imprime) {
                // Names starting with "CampoLivre" in any ASCII case print just their label text.
                if (Maiusculas(l.Nome.left(10)) == QLatin1String("CAMPOLIVRE"))
                    Escreve(l.Rotulo.trimmed(), l.Coluna);
                else
                    CampoMemoria(l);
            }
        } else if (imprime)
            LinhaTabela(l);
        else
            Avanca(l.Linha);
        ++i;
    }
    Avanca(1);
    if (pularPagina)
        imp.PNovaPagina();
    primeira = false;
    // Called after the page so that the next page starts on the exchange items once the order's
    // own items are used up.
    TrocaItens();
}

// Switches the item query to the exchange order, at most once per run. Nothing happens while the
// current item still belongs to the order being printed, when the exchange row is not selected, or
// when the order has no exchange code. The exchange items are opened in ITEM order, without the
// chosen print order, and become the order that ItemDoPedido compares against.
void TMotorTabPdv::TrocaItens()
{
    TQuery& it = Itens();
    if (!it.Eof() && ItemDoPedido())
        return;
    const QString pedidoTroca = CampoTabPdv(PedidoC(), QStringLiteral("CODPEDIDOTROCA")).trimmed();
    if (!trocaPermitida || trocaFeita || pedidoTroca.isEmpty())
        return;
    // Set before the query runs, so an exchange order without items is not tried again; its empty
    // query then ends the print loop.
    trocaFeita = true;
    f.FMontaSQLPedidoI(empresa, kTipo, pedidoTroca);
    if (it.IsEmpty())
        return;
    if (TDataSet* t = D("PedidoCTroca"); t && t->Active())
        t->First();
    tipoAtual = CampoTabPdv(&it, QStringLiteral("TIPOPEDIDO"));
    pedidoAtual = CampoTabPdv(&it, QStringLiteral("CODPEDIDO"));
    // The exchange items start from their first unit.
    unidadeRetomada = 0;
}

// Prints the item area. It collects the run of selected product rows starting at i, leaving i past
// them, then takes up to slotsPagina items. Each item is printed once per whole unit, so an item
// of quantity 3 prints its product rows three times. slot moves per item, not per unit, so an item
// is split across pages only when lot lines (extras) overflow the area.
void TMotorTabPdv::AreaItens(int& i)
{
    QList<TLinha> produtos;
    while (i < linhas.size() && linhas[i].Produto && linhas[i].Selecionado)
        produtos << linhas[i++];
    if (slotsPagina < 1)
        return;
    slot = 1;
    int tomados = 0;
    TQuery& it = Itens();
    while (tomados < slotsPagina) {
        TrocaItens();
        if (it.Eof() || !ItemDoPedido())
            break;
        // Rounded to the nearest whole unit, halves to even; a quantity of 0 prints nothing but
        // still takes a slot.
        const int unidades = UnidadesTabPdv(NumeroTabPdv(&it, QStringLiteral("QUANTIDADE")));
        for (int u = unidadeRetomada; u < unidades; ++u) {
            // The page is full: the rest of the item goes on the next page.
            if (slot + extras > slotsPagina && unidadesNaPagina > 0) {
                unidadeRetomada = u;
                return;
            }
            const QString codProd = CampoTabPdv(&it, QStringLiteral("CODPROD"));
            f.AbreProduto(codProd);
            ++unidadesNaPagina;
            // A unit of a serial-controlled product with TIPOPROD "S" and a zero price still
            // counts as printed, but none of its rows are written.
            if (CampoTabPdv(D("Produto"), QStringLiteral("TIPOPROD")) == QLatin1String("S") && controleSerie &&
                NumeroTabPdv(&it, QStringLiteral("PRECOUNIT")) == 0)
                continue;
            for (int k = 0; k < produtos.size(); ++k) {
                const TLinha& p = produtos[k];
                QString nome = p.Nome.toUpper();
                // Two accented capitals are replaced by U and E so that an accented spelling
                // matches "NUMERO SERIE"; that row gets no line advance before it prints.
                nome.replace(QChar(0xDA), QLatin1Char('U')).replace(QChar(0xC9), QLatin1Char('E'));
                if (nome != QLatin1String("NUMERO SERIE"))
                    Avanca(p.Linha);
                if (p.Tipo != QLatin1String("A"))
                    CampoProduto(p, k == produtos.size() - 1);
                else
                    ProdutoTabela(p);
            }
        }
        // A finished item frees the resume point and takes the next slot.
        unidadeRetomada = 0;
        ++slot;
        ++tomados;
        it.Next();
    }
}

// With a key dataset, the CampoChave value of its current row is located in ds under the same
// field name, and the matching row's Campo is read; no match or a closed ds gives empty. Without a
// key, the current row of ds is read.
QString TMotorTabPdv::ValorTabela(const TLinha& l, TDataSet* ds, TDataSet* chave)
{
    if (chave) {
        const QString k = CampoTabPdv(chave, l.CampoChave);
        if (!ds->Active() || !ds->Locate(l.CampoChave, k))
            return QString();
        return ds->FieldByName(l.Campo).AsString();
    }
    if (!ds->Active() || ds->IsEmpty())
        return QString();
    return ds->FieldByName(l.Campo).AsString();
}

// Prints a header row read from a dataset. A missing table or key table throws with the row name.
// ENCEFAT rows are skipped entirely, with no line advance, when the order has no closing record.
// CGCCPF values are masked by the client's PESSOA_FJ, the text is cut to the size, and rows with
// decimals are re-formatted and right-aligned.
void TMotorTabPdv::LinhaTabela(const TLinha& l)
{
    TDataSet* ds = f.Dataset(l.Tabela);
    if (!ds)
        throw Exception(QStringLiteral("Erro na tabulação de %1: A tabela %2 não foi encontrada!").arg(l.Nome, l.Tabela));
    TDataSet* chave = nullptr;
    if (!l.TabelaChave.isEmpty()) {
        chave = f.Dataset(l.TabelaChave);
        if (!chave)
            throw Exception(
                QStringLiteral("Erro na tabulação de %1: A tabela chave %2 não foi encontrada!").arg(l.Nome, l.TabelaChave));
    }
    if (l.Tabela.toUpper() == QLatin1String("ENCEFAT") && !encefat)
        return;
    const QString mascara = l.Decimais != 0 ? CasasDecimais(l.Decimais) : QString();
    QString v = ValorTabela(l, ds, chave);
    if (l.Campo == QLatin1String("CGCCPF"))
        v = FFormataCNPJCPF(CampoTabPdv(D("Cliente"), QStringLiteral("PESSOA_FJ")), v);
    v = Corta(v, l.Tamanho);
    if (!mascara.isEmpty()) {
        // A blank value formats as zero instead of being skipped.
        if (v.trimmed().isEmpty())
            v = QStringLiteral("0");
        v = FEspacosEsquerda(l.Tamanho, TPrintFast::FFormataNumero(mascara, FTextoParaValor(v)).trimmed());
    }
    Avanca(l.Linha);
    // A non-blank label is followed by one space before the value.
    Escreve(l.Rotulo.trimmed().isEmpty() ? v : l.Rotulo.trimmed() + QLatin1Char(' ') + v, l.Coluna);
}

// Prints a product row read from a dataset for the current item; AreaItens has already advanced
// its lines. CompProd is reopened only when its open row belongs to another company, product or
// grade, so repeated units of one item reuse it. Without a key, QUANTIDADE prints "1" because each
// unit gets its own block.
void TMotorTabPdv::ProdutoTabela(const TLinha& l)
{
    TQuery& it = Itens();
    if (l.Tabela == QLatin1String("COMPPROD") || l.TabelaChave == QLatin1String("COMPPROD")) {
        TDataSet* cp = D("CompProd");
        const QString prod = CampoTabPdv(&it, QStringLiteral("CODPROD")), grade = CampoTabPdv(&it, QStringLiteral("CODGRADE"));
        if (!cp || !cp->Active() || CampoTabPdv(cp, QStringLiteral("CODEMPRESA")) != empresa ||
            CampoTabPdv(cp, QStringLiteral("CODPROD")) != prod || CampoTabPdv(cp, QStringLiteral("CODGRADE")) != grade)
            f.PAbreCompProd(empresa, prod, grade);
    }
    TDataSet* ds = f.Dataset(l.Tabela);
    if (!ds)
        throw Exception(QStringLiteral("Erro na tabulação de %1: A tabela %2 não foi encontrada!").arg(l.Nome, l.Tabela));
    TDataSet* chave = nullptr;
    if (!l.TabelaChave.isEmpty()) {
        chave = f.Dataset(l.TabelaChave);
        if (!chave)
            throw Exception(
                QStringLiteral("Erro na tabulação de %1: A tabela chave %2 não foi encontrada!").arg(l.Nome, l.TabelaChave));
    }
    f.AbreProduto(CampoTabPdv(&it, QStringLiteral("CODPROD")));
    QString v = !chave && l.Campo == QLatin1String("QUANTIDADE") ? QStringLiteral("1") : ValorTabela(l, ds, chave);
    v = Corta(v, l.Tamanho);
    if (l.Decimais != 0) {
        if (v.trimmed().isEmpty())
            v = QStringLiteral("0");
        v = FEspacosEsquerda(l.Tamanho, TPrintFast::FFormataNumero(CasasDecimais(l.Decimais), FTextoParaValor(v)).trimmed());
    }
    // The label is joined to the value with no space, unlike header rows.
    Escreve(l.Rotulo + v, l.Coluna);
}

// The number is cut as text to the size before formatting, so digits can be lost: 123456.78 with
// size 4 reads "1234" before the mask. Without preenche ("Total Pedido2") the result is not
// right-aligned.
void TMotorTabPdv::NumeroCabecalho(const TLinha& l, double valor, bool preenche)
{
    QString t = TextoGeralTabPdv(valor);
    if (l.Tamanho >= 1)
        t = t.left(l.Tamanho);
    t = TPrintFast::FFormataNumero(CasasDecimais(l.Decimais), FTextoParaValor(t)).trimmed();
    if (preenche)
        t = FEspacosEsquerda(l.Tamanho, t);
    if (!l.Rotulo.trimmed().isEmpty())
        t = l.Rotulo.trimmed() + QLatin1Char(' ') + t;
    Escreve(t, l.Coluna);
}

// Formats with the base mask, cuts to the size, strips every '.', and re-formats with the row's
// decimals when it has them; the result is right-aligned to the size.
void TMotorTabPdv::NumeroItem(const TLinha& l, double valor, const QString& formatoBase)
{
    QString t = FFormataValorMascara(formatoBase, valor).trimmed();
    t = Corta(t, l.Tamanho);
    t.remove(QLatin1Char('.'));
    if (l.Decimais != 0)
        t = TPrintFast::FFormataNumero(CasasDecimais(l.Decimais), FTextoParaValor(t)).trimmed();
    Escreve(FEspacosEsquerda(l.Tamanho, t), l.Coluna);
}

// With a closing record, builds " + " parts for each non-zero payment amount in a fixed order;
// convênios are named once per CONVENCEFAT row, or once from the closing's CONVENIO when there is
// none. DINHEIRO is added only after another form, and mid(3) drops the leading " + ": cheque plus
// cash gives "CHEQUE + DINHEIRO".
QString TMotorTabPdv::FormaPagamento()
{
    TDataSet* c = PedidoC();
    TDataSet* e = D("EnceFat");
    const QString prazo = CampoTabPdv(c, QStringLiteral("CODPRAZO")).trimmed();
    auto descricaoPrazo = [&]() -> QString {
        const QVariant v = ValorUnico(Con(), Entidades::CondicaoPagamento::SqlDescricaoPorCodPrazo(), {prazo});
        return v.isValid() ? v.toString().trimmed() : QString();
    };
    QString t;
    if (encefat) {
        if (NumeroTabPdv(e, QStringLiteral("VLRCHEQUE")) != 0)
            t += QStringLiteral(" + CHEQUE");
        if (NumeroTabPdv(e, QStringLiteral("VLRCHPREDATADO")) != 0)
            t += QStringLiteral(" + CHQ. PRE");
        if (NumeroTabPdv(e, QStringLiteral("VLRFINANC")) != 0)
            t += QStringLiteral(" + FINANCIAMENTO");
        if (NumeroTabPdv(e, QStringLiteral("VLRCONVENIO")) != 0) {
            auto nomeConvenio = [&](const QString& codigo) {
                const QVariant v = ValorUnico(Con(), QStringLiteral("select NOME from CARTCON where CODIGO = :C"), {codigo});
                return v.isValid() ? v.toString().trimmed() : QStringLiteral("CONVENIO");
            };
            TQuery q;
            q.SetConnection(Con());
            q.SQL().SetText(QStringLiteral("select CONVENIO from CONVENCEFAT where CODEMPRESA = :E and TIPOPEDIDO = :T and "
                                           "CODPEDIDO = :P"));
            q.ParamByName(QStringLiteral("E")).SetAsString(CampoTabPdv(c, QStringLiteral("CODEMPRESA")));
            q.ParamByName(QStringLiteral("T")).SetAsString(CampoTabPdv(c, QStringLiteral("TIPOPEDIDO")));
            q.ParamByName(QStringLiteral("P")).SetAsString(CampoTabPdv(c, QStringLiteral("CODPEDIDO")));
            q.Open();
            if (q.IsEmpty())
                t += QStringLiteral(" + ") + nomeConvenio(CampoTabPdv(e, QStringLiteral("CONVENIO")));
            for (; !q.Eof(); q.Next())
                t += QStringLiteral(" + ") + nomeConvenio(CampoTabPdv(&q, QStringLiteral("CONVENIO")));
        }
        if (NumeroTabPdv(e, QStringLiteral("VLRRECEBER")) != 0) {
            const QString d = descricaoPrazo();
            t += QStringLiteral(" + ") + (d.isEmpty() ? QStringLiteral("A PRAZO") : d);
        }
        if (NumeroTabPdv(e, QStringLiteral("VLRDINHEIRO")) != 0 && !t.isEmpty())
            t += QStringLiteral(" + DINHEIRO");
        t = t.mid(3);
    }
    // Cash alone, or no closing record, falls back to the term's description, then to "PRAZO "
    // with the code, and with no term to "A VISTA".
    if (t.isEmpty()) {
        if (!prazo.isEmpty()) {
            const QString d = descricaoPrazo();
            t = d.isEmpty() ? QStringLiteral("PRAZO ") + prazo : d;
        } else
            t = QStringLiteral("A VISTA");
    }
    return t;
}

// Prints a header field computed in memory and chosen by the row's name; some names compare
// exactly and others by ASCII upper case. Names not listed print nothing, and e stays null without
// a closing record, so its amounts read 0.
void TMotorTabPdv::CampoMemoria(const TLinha& l)
{
    TDataSet* c = PedidoC();
    TDataSet* e = encefat ? D("EnceFat") : nullptr;
    const QString& n = l.Nome;
    const QString u = Maiusculas(n);
    const QString rotulo = l.Rotulo.trimmed().isEmpty() ? QString() : l.Rotulo.trimmed() + QLatin1Char(' ');
    auto marca = [&](bool condicao) { Escreve(condicao ? QStringLiteral("X") : QStringLiteral(" "), l.Coluna); };
    auto soma = [&](const QString& sql) {
        const QVariant v = ValorUnico(Con(), sql, {empresa, CampoTabPdv(c, QStringLiteral("TIPOPEDIDO")), CampoTabPdv(c, QStringLiteral("CODPEDIDO"))});
        return v.isValid() ? v.toDouble() : 0.0;
    };
    // Percentage discount on the items total plus the value and exchange discounts: 10% of 200
    // plus 5 gives 25.
    const double desconto = NumeroTabPdv(c, QStringLiteral("DESCONTOPERC")) * totalItens / 100 + NumeroTabPdv(c, QStringLiteral("DESCONTOVLR")) +
                            NumeroTabPdv(c, QStringLiteral("DESCONTOTROCA"));
    const QString vencimento1 = parcelas.isEmpty() ? QString() : parcelas[0].Vencimento;

    if (n == QStringLiteral("Avanço Produtos")) {
        // Fills the unused item slots with blank lines: 10 slots after 3 items (slot 4) with 1
        // extra gives 6.
        const int k = slotsPagina - slot - extras + 1;
        if (k > 0)
            Avanca(k);
    } else if (n == QLatin1String("Numero de Vias"))
        NumeroCabecalho(l, f.NumeroVias());
    else if (n == QLatin1String("Numero da Via"))
        NumeroCabecalho(l, f.ViaAtual());
    else if (n == QLatin1String("Desconto"))
        NumeroCabecalho(l, desconto);
    else if (n == QLatin1String("TotalLiq") || n == QLatin1String("Soma dos Itens"))
        NumeroCabecalho(l, totalItens);
    else if (n == QLatin1String("Total Pedido"))
        NumeroCabecalho(l, totalPedido);
    else if (n == QLatin1String("Total Pedido2"))
        NumeroCabecalho(l, totalPedido, false);
    else if (n == QLatin1String("Soma Quantidade"))
        NumeroCabecalho(l, somaQtd);
    else if (u == QLatin1String("TOTAL QUANTIDADE"))
        NumeroCabecalho(l, soma(QStringLiteral("SELECT SUM(PEDIDOI.QUANTIDADE) AS TOTAL FROM PEDIDOI WHERE (PEDIDOI.CODEMPRESA = "
                                               ":PCODEMPRESA) AND   (PEDIDOI.TIPOPEDIDO = :PTIPOPEDIDO) AND   (PEDIDOI.CODPEDIDO  = "
                                               ":PCODPEDIDO)  ")));
    else if (u == QLatin1String("TOTAL PESO"))
        NumeroCabecalho(l, soma(QStringLiteral(
                               "SELECT SUM(PEDIDOI.QUANTIDADE*PRODUTO.PESO) AS TOTAL FROM PEDIDOI LEFT JOIN PRODUTO ON "
                               "(PEDIDOI.CODPROD = PRODUTO.CODPROD) WHERE (PEDIDOI.CODEMPRESA = :PCODEMPRESA) AND   "
                               "(PEDIDOI.TIPOPEDIDO = :PTIPOPEDIDO) AND   (PEDIDOI.CODPEDIDO  = :PCODPEDIDO)  ")));
    else if (u == QLatin1String("NUMERO ITENS"))
        NumeroCabecalho(l, numeroItens);
    else if (u == QLatin1String("DESCONTO EXCLUSO CRE"))
        NumeroCabecalho(l, ArredondaCasas(4, desconto));
    else if (u == QLatin1String("DESCONTO PERCENTUAL")) {
        const double d = ArredondaCasas(4, desconto);
        // Percent of the items total, e.g. 25 over 200 gives 12.5; when the total rounds to zero
        // at three decimals, the amount itself is printed.
        NumeroCabecalho(l, std::round(totalItens * 1000) == 0 ? d : ArredondaCasas(4, d * 100 / totalItens));
    } else if (u == QLatin1String("CREDITOS GERADOS")) {
        const QVariant v = ValorUnico(Con(), Entidades::Creditos::SqlSomaCreditosDoDocumento(),
                                      {CampoTabPdv(c, QStringLiteral("CODEMPRESA")), CampoTabPdv(c, QStringLiteral("TIPOPEDIDO")),
                                       CampoTabPdv(c, QStringLiteral("CODPEDIDO")), CampoTabPdv(c, QStringLiteral("CODCLIENTE"))});
        NumeroCabecalho(l, v.toDouble());
    } else if (n == QStringLiteral("X da Saída"))
        marca(FContemTexto(CampoTabPdv(D("CdOperc"), QStringLiteral("TPOPERACAO")).trimmed(), QStringLiteral("123")));
    else if (n == QLatin1String("X a Vista"))
        marca(f.CodPrazo() == QLatin1String("000") || vencimento1 == QLatin1String("A VISTA") ||
              NumeroTabPdv(e, QStringLiteral("VLRDINHEIRO")) != 0);
    else if (n == QLatin1String("X Com Cheque"))
        marca(NumeroTabPdv(e, QStringLiteral("VLRCHPREDATADO")) != 0 || NumeroTabPdv(e, QStringLiteral("VLRCHEQUE")) != 0);
    else if (n == QLatin1String("X Com Financeira"))
        marca(NumeroTabPdv(e, QStringLiteral("VLRFINANC")) != 0);
    else if (n == QLatin1String("X Com Cartao"))
        marca(NumeroTabPdv(e, QStringLiteral("VLRCARTAO")) != 0);
    else if (n == QLatin1String("X Com Duplicata"))
        marca(vencimento1 != QLatin1String("A VISTA") || NumeroTabPdv(e, QStringLiteral("VLRRECEBER")) != 0);
    else if (u == QLatin1String("NAO FATURADO"))
        Escreve(CampoTabPdv(c, QStringLiteral("FATURADO")) != QLatin1String("S") ? QStringLiteral("*** NAO FATURADO ***")
                                                                           : QString(20, QLatin1Char(' ')),
                l.Coluna);
    else if (n == QLatin1String("Data Emissao"))
        Escreve(LoginContext().DataMovimento, l.Coluna);
    else if (n == QLatin1String("Extenso 1") || n == QLatin1String("Extenso 2") || n == QLatin1String("Extenso 3")) {
        // The last character picks the line, and a shorter line is filled with '*' to the size: 30
        // characters with size 40 get 10 asterisks.
        QString t = extenso.value(n.right(1).toInt() - 1);
        if (t.size() < l.Tamanho)
            t += QString(l.Tamanho - t.size(), QLatin1Char('*'));
        Escreve(t, l.Coluna);
    } else if (n.startsWith(QLatin1String("Numero Duplicata ")) || n.startsWith(QLatin1String("Vencimento ")) ||
               n.startsWith(QLatin1String("Valor "))) {
        // The last word must be a number from 1 to 12, so "010" and "13" fail and names such as
        // "Valor Unitario" print nothing. Instalment fields print only on the first page and only
        // when that instalment exists.
        const QString numero = n.section(QLatin1Char(' '), -1);
        bool ok = false;
        const int k = numero.toInt(&ok);
        const bool valido = ok && k >= 1 && k <= 12 && (numero.size() == 1 || numero.startsWith(QLatin1Char('1')) || k <= 9) &&
                            n.section(QLatin1Char(' '), 0, -2) != QString();
        if (valido && primeira && k <= parcelas.size()) {
            const TParcelaTabPdv& p = parcelas[k - 1];
            if (n.startsWith(QLatin1String("Numero Duplicata ")))
                Escreve(p.CodDocto, l.Coluna);
            else if (n.startsWith(QLatin1String("Vencimento ")))
                Escreve(p.Vencimento, l.Coluna);
            else
                Escreve(FEspacosEsquerda(l.Tamanho, p.Valor), l.Coluna);
        }
    } else if (n == QStringLiteral("Cidade de Entrega") || n == QStringLiteral("Cidade de Cobrança")) {
        const QString coluna = n.endsWith(QLatin1String("Entrega")) ? QStringLiteral("CODCIDADEENT") : QStringLiteral("CODCIDADECOB");
        const QVariant v = ValorUnico(Con(), QStringLiteral("select CIDADE from CIDADES where CODCIDADE = :C"),
                                      {CampoTabPdv(D("Cliente"), coluna)});
        Escreve(v.isValid() ? v.toString().trimmed() : QStringLiteral("???????"), l.Coluna);
    } else if (u == QLatin1String("CODPEDIDOTROCA")) {
        if (!pedidoOriginalTroca.isEmpty())
            Escreve(rotulo + pedidoOriginalTroca, l.Coluna);
    } else if (MinusculasTabPdv(n) == QStringLiteral("texto reimpressão")) {
        // Printed only when the order has already been printed at least once.
        if (NumeroTabPdv(c, QStringLiteral("QTDEIMPRESSAO")) > 0)
            Escreve(rotulo + ValorUnico(Con(), QStringLiteral("select first 1 TEXTOREIMPRESSAO from PARAMPDV"), {}).toString(),
                    l.Coluna);
    } else if (u == QLatin1String("TIPOPEDIDOTROCA")) {
        if (!tipoTroca.isEmpty())
            Escreve(rotulo + tipoTroca, l.Coluna);
    } else if (u == QLatin1String("QTDEITENSTROCA")) {
        if (qtdTroca != 0)
            Escreve(rotulo + ZeroEsquerda(QString::number(qtdTroca, 'f', 0), 3), l.Coluna);
    } else if (u == QLatin1String("FORMA DE PAGAMENTO")) {
        const QString t = FormaPagamento();
        Escreve(l.Tamanho > 0 ? t.left(l.Tamanho) : t, l.Coluna);
    } else if (n.left(12) == QLatin1String("Dados Cheque") || n.left(13) == QLatin1String("Numero Cheque")) {
        const bool dados = n.left(12) == QLatin1String("Dados Cheque");
        // The number after the prefix ("Dados Cheque 2" gives 2) picks a cheque, which needs an
        // entry date. "Dados" prints date and value, "Numero" the cheque number.
        const int k = n.mid(dados ? 12 : 13).trimmed().toInt();
        const QList<TChequeTabPdv> cheques = f.Cheques();
        if (k >= 1 && k <= 100 && k <= cheques.size() && !cheques[k - 1].DtEntrada.isEmpty()) {
            const TChequeTabPdv& ch = cheques[k - 1];
            Escreve(dados ? ch.DtEntrada + QLatin1Char(' ') + FFormataValorMascara(QStringLiteral("##,###,##0.00"), ch.VlrCheque).trimmed()
                          : ch.NumCheque,
                    l.Coluna);
        }
    } else if (n == QLatin1String("Nome Vendedor 2")) {
        // Nothing prints when the order has no second salesperson or the code is not found.
        const QString v2 = CampoTabPdv(c, QStringLiteral("CODVENDEDOR2")).trimmed();
        if (!v2.isEmpty()) {
            const QVariant v = ValorUnico(Con(), QStringLiteral("select NOME from VENDEND where CODVENDEDOR = :V"), {v2});
            if (v.isValid())
                Escreve(l.Tamanho > 0 ? v.toString().left(l.Tamanho) : v.toString(), l.Coluna);
        }
    }
}

// Lot codes of the current item's product for its company, type and order, joined by ", "; with
// quantities they read like "L1 (3), L2 (2)", each quantity rounded to a whole number.
QString TMotorTabPdv::Lotes(bool comQuantidade)
{
    TQuery& it = Itens();
    TQuery q;
    q.SetConnection(Con());
    q.SQL().SetText(QStringLiteral("select CODLOTE, QUANTIDADE from MVLOTES where CODEMPRESA = :E and TIPOMOV = :T and "
                                   "DOCUMENTO = :D and CODPROD = :P order by CODLOTE"));
    q.ParamByName(QStringLiteral("E")).SetAsString(CampoTabPdv(&it, QStringLiteral("CODEMPRESA")));
    q.ParamByName(QStringLiteral("T")).SetAsString(CampoTabPdv(&it, QStringLiteral("TIPOPEDIDO")));
    q.ParamByName(QStringLiteral("D")).SetAsString(CampoTabPdv(&it, QStringLiteral("CODPEDIDO")));
    q.ParamByName(QStringLiteral("P")).SetAsString(CampoTabPdv(&it, QStringLiteral("CODPROD")));
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) {
        QString t = CampoTabPdv(&q, QStringLiteral("CODLOTE")).trimmed();
        if (comQuantidade)
            t += QStringLiteral(" (") + QString::number(qRound64(NumeroTabPdv(&q, QStringLiteral("QUANTIDADE")))) + QLatin1Char(')');
        r << t;
    }
    return r.join(QStringLiteral(", "));
}

// Prints a product field computed from the current item row, chosen by the row's name; names not
// listed print nothing. Exchange quantities are subtracted only until the switch to the exchange
// items.
void TMotorTabPdv::CampoProduto(const TLinha& l, bool ultimo)
{
    TQuery& it = Itens();
    const QString n = l.Nome;
    const QString u = Maiusculas(n);
    const double preco = NumeroTabPdv(&it, QStringLiteral("PRECOUNIT"));
    const double descVlr = NumeroTabPdv(&it, QStringLiteral("DESCONTOVLR"));
    const double qtd = NumeroTabPdv(&it, QStringLiteral("QUANTIDADE"));
    const QString prod = CampoTabPdv(&it, QStringLiteral("CODPROD")), grade = CampoTabPdv(&it, QStringLiteral("CODGRADE"));
    const QString chaveTroca = prod + QLatin1Char('|') + grade;
    TDataSet* produto = D("Produto");
    const double peso = NumeroTabPdv(produto, QStringLiteral("PESO"));
    // Net line total: price 10, discount 1 and quantity 3 give 27, repeated on every unit block of
    // the item.
    if (n == QLatin1String("Total Item"))
        NumeroItem(l, (preco - descVlr) * qtd, mascPreco);
    else if (n == QLatin1String("Valor Unitario"))
        NumeroItem(l, unitarioDesc ? preco : preco - descVlr, QStringLiteral("########0.00"));
    else if (n == QLatin1String("Lote Simples") || n == QLatin1String("Lote + Quantidade")) {
        const bool comQtd = n == QLatin1String("Lote + Quantidade");
        const QString lotes = Lotes(comQtd);
        // An empty lot list ends the line only on the last product row. The quantity form moves to
        // its own line and counts as an extra, taking room from the item area.
        if (lotes.isEmpty())
            imp.PImprimeColuna(QString(), QString(), l.Coluna, ultimo);
        else if (comQtd) {
            Avanca(1);
            ++extras;
            Escreve(QStringLiteral("LOTES: ") + lotes, l.Coluna);
        } else
            Escreve(lotes, l.Coluna);
    } else if (n == QLatin1String("QtdeProdExcTroca")) {
        double v = qtd;
        if (trocadosCarregados && !trocaFeita && trocados.contains(chaveTroca))
            v -= trocados.value(chaveTroca).first;
        NumeroItem(l, v, mascPreco);
    } else if (n == QLatin1String("TotalItemExcTroca")) {
        double v = (preco - descVlr) * qtd;
        if (trocadosCarregados && !trocaFeita && trocados.contains(chaveTroca))
            v -= trocados.value(chaveTroca).first * trocados.value(chaveTroca).second;
        NumeroItem(l, v, mascPreco);
    } else if (u == QLatin1String("PESO ITEM"))
        NumeroItem(l, peso != 0 ? peso * qtd : qtd, mascPreco);
    else if (u == QLatin1String("PRECO PESO"))
        NumeroItem(l, peso != 0 ? preco / peso : preco, mascPreco);
    else if (u == QLatin1String("GRADE")) {
        // Advances the row's lines again, on top of the advance done in AreaItens.
        Avanca(l.Linha);
        Escreve(f.FDescricaoGrade(prod, grade), l.Coluna);
    } else if (u == QLatin1String("MARCA TROCA")) {
        if (trocaFeita)
            Escreve(QStringLiteral("(*)"), l.Coluna);
    } else if (u == QLatin1String("DESCRICAO AVULSA")) {
        const QVariant v = ValorUnico(Con(), QStringLiteral("select LINHA1 from PRDNCAD where CODEMPRESA = :E and TIPOPEDIDO = :T "
                                                            "and CODPEDIDO = :P and CODPROD = :C"),
                                      {CampoTabPdv(&it, QStringLiteral("CODEMPRESA")), CampoTabPdv(&it, QStringLiteral("TIPOPEDIDO")),
                                       CampoTabPdv(&it, QStringLiteral("CODPEDIDO")), prod});
        // The order's free-text description for the product, or the catalogue description when
        // there is none.
        Escreve(v.isValid() ? v.toString() : CampoTabPdv(produto, QStringLiteral("DESCRICAO")), l.Coluna);
    } else if (u == QLatin1String("DESCRICAO GRUPO")) {
        const QVariant v = ValorUnico(Con(), QStringLiteral("select DESCRICAO from GRUPROD where CODGRUPO = :G"),
                                      {CampoTabPdv(produto, QStringLiteral("CODGRUPO"))});
        Escreve(v.toString(), l.Coluna);
    } else if (u == QLatin1String("DESCRICAO SUBGRUPO")) {
        const QVariant v = ValorUnico(Con(), QStringLiteral("select DESCRICAO from SUBGRUP where CODGRUPO = :G and CODSUBGRUPO = :S"),
                                      {CampoTabPdv(produto, QStringLiteral("CODGRUPO")), CampoTabPdv(produto, QStringLiteral("CODSUBGRUPO"))});
        Escreve(v.toString(), l.Coluna);
    } else if (u == QLatin1String("TIPO PRODUTO")) {
        const QVariant v = ValorUnico(Con(), QStringLiteral("Select TipoFor.DescTipo From TipoFor Inner Join Fornece On "
                                                            "TipoFor.CodTipo = Fornece.CodTipo Inner Join Produto On "
                                                            "Fornece.CodFornec = Produto.PrincipalFornec Where Produto.CodProd = "
                                                            ":PCodProd"),
                                      {prod});
        Escreve(v.toString(), l.Coluna);
    } else if (u == QLatin1String("COMPONENTES KIT"))
        f.PImprimeComponentesKit(l.Coluna);
}

// Turns a comma-separated list into group codes, stripping quotes and spaces and dropping empty
// entries: "'01', \"02\",,  03 " gives {"01","02","03"}.
QStringList FCodigosGrupoLista(const QString& lista)
{
    QStringList codigos;
    for (QString g : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        g.remove(QLatin1Char('\''));
        g.remove(QLatin1Char('"'));
        g = g.trimmed();
        if (!g.isEmpty())
            codigos << g;
    }
    return codigos;
}
